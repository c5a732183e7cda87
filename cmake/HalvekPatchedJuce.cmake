# JUCE with our fixes to it: the installed JUCE's modules (or a JUCE checkout's, with HALVEK_JUCE_DIR) copied into the
# build tree and patched there. Every build, native, sanitized or cross, compiles that copy and nothing else of JUCE.
# The copy is made again whenever a patch, the set of patches or the JUCE it comes from changes.

set(halvek_juce_patch_dir "${PROJECT_SOURCE_DIR}/third_party/juce/patches")
file(GLOB halvek_juce_patches CONFIGURE_DEPENDS "${halvek_juce_patch_dir}/*.patch")
list(SORT halvek_juce_patches)
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${halvek_juce_patches})

set(halvek_juce_copy "${CMAKE_BINARY_DIR}/juce")

if(HALVEK_JUCE_DIR)
    set(halvek_juce_source "${HALVEK_JUCE_DIR}")
    set(halvek_juce_parts CMakeLists.txt modules extras/Build)
else()
    # The installed package names the folder of its modules; a cross build passes the package as JUCE_DIR.
    file(GLOB halvek_juce_configs "${JUCE_DIR}/JUCEConfig.cmake" "/usr/lib/*/cmake/JUCE-7.0.5/JUCEConfig.cmake"
                                  "/usr/lib/cmake/JUCE-7.0.5/JUCEConfig.cmake" "/usr/local/lib/cmake/JUCE-7.0.5/JUCEConfig.cmake")
    list(GET halvek_juce_configs 0 halvek_juce_config)
    if(NOT EXISTS "${halvek_juce_config}")
        message(FATAL_ERROR "JUCE 7.0.5 is not installed (Debian: juce-modules-source), or give -DHALVEK_JUCE_DIR=")
    endif()
    get_filename_component(halvek_juce_package "${halvek_juce_config}" DIRECTORY)
    file(STRINGS "${halvek_juce_config}" halvek_juce_modules_line REGEX "^set\\(JUCE_MODULES_DIR \"")
    string(REGEX REPLACE "^set\\(JUCE_MODULES_DIR \"([^\"]+)\".*" "\\1" halvek_juce_modules "${halvek_juce_modules_line}")
    get_filename_component(halvek_juce_source "${halvek_juce_modules}" DIRECTORY)
    set(halvek_juce_parts modules)
endif()

# What the copy is made of: the patches' contents in order, and where JUCE comes from.
set(halvek_juce_recipe "${halvek_juce_source};${halvek_juce_parts}")
foreach(patch IN LISTS halvek_juce_patches)
    file(SHA256 "${patch}" digest)
    get_filename_component(name "${patch}" NAME)
    string(APPEND halvek_juce_recipe ";${name}=${digest}")
endforeach()
string(SHA256 halvek_juce_recipe_digest "${halvek_juce_recipe}")
set(halvek_juce_stamp "${halvek_juce_copy}/patched.stamp")

set(halvek_juce_stamped "")
if(EXISTS "${halvek_juce_stamp}")
    file(READ "${halvek_juce_stamp}" halvek_juce_stamped)
endif()

if(NOT halvek_juce_stamped STREQUAL halvek_juce_recipe_digest)
    message(STATUS "Copying JUCE from ${halvek_juce_source} and applying ${halvek_juce_patch_dir}")
    find_program(HALVEK_PATCH_PROGRAM patch REQUIRED)
    file(REMOVE_RECURSE "${halvek_juce_copy}")
    foreach(part IN LISTS halvek_juce_parts)
        get_filename_component(parent "${halvek_juce_copy}/${part}" DIRECTORY)
        # Timestamps are kept, so only what a patch touches is compiled again.
        file(COPY "${halvek_juce_source}/${part}" DESTINATION "${parent}")
    endforeach()
    foreach(patch IN LISTS halvek_juce_patches)
        execute_process(COMMAND "${HALVEK_PATCH_PROGRAM}" -p1 --forward --batch --quiet -i "${patch}"
                        WORKING_DIRECTORY "${halvek_juce_copy}" RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "${patch} does not apply to the JUCE in ${halvek_juce_source}")
        endif()
    endforeach()
    file(WRITE "${halvek_juce_stamp}" "${halvek_juce_recipe_digest}")
endif()

# The copy's path stays out of the binaries (JUCE names its source files in exception reports), so that the same
# commit builds the same bytes wherever it is built.
if(NOT MSVC)
    add_compile_options("-ffile-prefix-map=${halvek_juce_copy}/=juce/")
endif()

if(HALVEK_JUCE_DIR)
    add_subdirectory("${halvek_juce_copy}" juce EXCLUDE_FROM_ALL)
else()
    # The installed package, pointed at the patched modules.
    set(halvek_juce_package_copy "${halvek_juce_copy}/cmake")
    file(GLOB halvek_juce_package_files "${halvek_juce_package}/LV2_HELPER*.cmake")
    file(COPY ${halvek_juce_package_files} DESTINATION "${halvek_juce_package_copy}")
    file(READ "${halvek_juce_config}" halvek_juce_config_text)
    string(REPLACE "${halvek_juce_modules}" "${halvek_juce_copy}/modules" halvek_juce_config_text "${halvek_juce_config_text}")
    file(WRITE "${halvek_juce_package_copy}/JUCEConfig.cmake" "${halvek_juce_config_text}")
    # Included rather than found: a JUCE_DIR given for a cross build would otherwise win over the copy.
    include("${halvek_juce_package_copy}/JUCEConfig.cmake")
endif()
