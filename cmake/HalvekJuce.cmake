# JUCE is compiled once into halvek_juce; every plug-in, test and tool links it.
add_library(halvek_juce STATIC)

target_link_libraries(halvek_juce
    PRIVATE
        juce::juce_audio_basics
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_core
        juce::juce_data_structures
        juce::juce_dsp
        juce::juce_events
        juce::juce_graphics
        juce::juce_gui_basics
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

# JUCE's own sources trip GCC 12's dangling-pointer heuristics; they are not ours to fix.
target_compile_options(halvek_juce PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer>)

target_compile_definitions(halvek_juce PUBLIC
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_PLUGINHOST_VST3=1
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

if(HALVEK_ADDRESS_SANITIZER)
    # JUCE's leak detector reports through a logged assertion, which the sanitized tests fail on.
    target_compile_definitions(halvek_juce PUBLIC JUCE_CHECK_MEMORY_LEAKS=1 JUCE_LOG_ASSERTIONS=1)
endif()

# JUCE compiles its build date in (juce::Time::getCompilationDate). Dated by the commit, the same commit builds the
# same bytes on any day; the compilers take the date from SOURCE_DATE_EPOCH.
set(halvek_source_date "$ENV{SOURCE_DATE_EPOCH}")
if(NOT halvek_source_date)
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
                        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                        OUTPUT_VARIABLE halvek_source_date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
endif()
if(halvek_source_date)
    foreach(language C CXX)
        set(launcher "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${halvek_source_date}" ${CMAKE_${language}_COMPILER_LAUNCHER})
        set_target_properties(halvek_juce PROPERTIES ${language}_COMPILER_LAUNCHER "${launcher}")
    endforeach()
endif()

# Consumers see JUCE's headers and definitions without recompiling the modules.
target_include_directories(halvek_juce SYSTEM INTERFACE
    $<TARGET_PROPERTY:halvek_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(halvek_juce INTERFACE
    $<TARGET_PROPERTY:halvek_juce,COMPILE_DEFINITIONS>)

if(NOT HALVEK_JUCE_DIR AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING)
    # Debian's JUCE leaves out its bundled codecs. Other distributions ship other libjpeg and libpng sonames, so
    # the modules carry their own, built once from Debian's sources into a cache the clones share.
    if(DEFINED ENV{XDG_CACHE_HOME})
        set(halvek_cache_default "$ENV{XDG_CACHE_HOME}/halvek-vantry")
    elseif(DEFINED ENV{HOME})
        set(halvek_cache_default "$ENV{HOME}/.cache/halvek-vantry")
    else()
        set(halvek_cache_default "${CMAKE_BINARY_DIR}/codecs")
    endif()
    set(HALVEK_CODECS_CACHE_DIR "${halvek_cache_default}" CACHE PATH
        "Where the static libpng and libjpeg-turbo the Linux modules link are built and kept")
    set(halvek_codecs_script "${PROJECT_SOURCE_DIR}/scripts/linux/build-codecs.sh")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${halvek_codecs_script}")
    message(STATUS "Static libpng and libjpeg-turbo in ${HALVEK_CODECS_CACHE_DIR} (built once, about a minute)")
    execute_process(COMMAND "${halvek_codecs_script}" "${HALVEK_CODECS_CACHE_DIR}"
                    OUTPUT_VARIABLE halvek_codecs OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE halvek_codecs_failed)
    if(halvek_codecs_failed)
        message(FATAL_ERROR "Building the static image codecs failed (see above)")
    endif()

    find_package(ZLIB REQUIRED)
    add_library(halvek_png STATIC IMPORTED)
    set_target_properties(halvek_png PROPERTIES
        IMPORTED_LOCATION "${halvek_codecs}/lib/libpng16.a"
        INTERFACE_LINK_LIBRARIES "ZLIB::ZLIB;m")
    add_library(halvek_jpeg STATIC IMPORTED)
    set_target_properties(halvek_jpeg PROPERTIES
        IMPORTED_LOCATION "${halvek_codecs}/lib/libjpeg.a")
    target_link_libraries(halvek_juce PUBLIC halvek_png halvek_jpeg ZLIB::ZLIB)
    # FreeType's compile flags bring the system's libpng headers too: ours come first (as -I, which -isystem
    # would not).
    target_include_directories(halvek_juce BEFORE PRIVATE "${halvek_codecs}/include")
    # JUCE's CMake support links every target it makes with the system's libpng and libjpeg: it gets ours alone.
    if(TARGET pkgconfig_JUCE_IMG_LINUX_DEPS)
        set_target_properties(pkgconfig_JUCE_IMG_LINUX_DEPS PROPERTIES
            INTERFACE_INCLUDE_DIRECTORIES "" INTERFACE_COMPILE_OPTIONS "" INTERFACE_LINK_OPTIONS ""
            INTERFACE_LINK_LIBRARIES "halvek_png;halvek_jpeg")
    endif()
elseif(NOT HALVEK_JUCE_DIR)
    # Debian's JUCE leaves out its bundled codecs and decodes images with these libraries; a cross build finds
    # the ones built for its target.
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    find_package(ZLIB REQUIRED)
    target_link_libraries(halvek_juce PUBLIC PNG::PNG JPEG::JPEG ZLIB::ZLIB)
endif()
