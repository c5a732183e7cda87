# Runs the artwork generator twice and fails unless both runs write the same files, byte for byte.
# cmake -DGENERATOR=<executable> -DWORK_DIR=<scratch directory> -P CompareArtworkRuns.cmake

foreach(run IN ITEMS first second)
    file(REMOVE_RECURSE "${WORK_DIR}/${run}")
    execute_process(COMMAND "${GENERATOR}" "${WORK_DIR}/${run}" RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the ${run} run of ${GENERATOR} failed: ${result}")
    endif()
    file(GLOB ${run}_files RELATIVE "${WORK_DIR}/${run}" "${WORK_DIR}/${run}/*")
endforeach()

list(LENGTH first_files count)
if(NOT count EQUAL 9 OR NOT first_files STREQUAL second_files)
    message(FATAL_ERROR "the runs wrote different sets of pictures: [${first_files}] and [${second_files}]")
endif()

set(differing)
foreach(name IN LISTS first_files)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/first/${name}" "${WORK_DIR}/second/${name}"
                    RESULT_VARIABLE different)
    if(different)
        list(APPEND differing "${name}")
    endif()
endforeach()

if(differing)
    message(FATAL_ERROR "two runs wrote different bytes for: ${differing} (kept in ${WORK_DIR})")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
