# One VST3 module of the product family: the shared processor with a fixed variant.
set(HALVEK_VST3_INSTALL_DIR "" CACHE PATH "Where 'cmake --install' puts the VST3 bundles")
if(NOT HALVEK_VST3_INSTALL_DIR)
    if(WIN32)
        set(HALVEK_VST3_INSTALL_DIR "$ENV{CommonProgramFiles}/VST3")
    elseif(APPLE)
        set(HALVEK_VST3_INSTALL_DIR "$ENV{HOME}/Library/Audio/Plug-Ins/VST3")
    else()
        set(HALVEK_VST3_INSTALL_DIR "$ENV{HOME}/.vst3")
    endif()
endif()

set(HALVEK_MODULES_DIR "${CMAKE_BINARY_DIR}/modules")
set_property(GLOBAL PROPERTY HALVEK_MODULE_TARGETS "")

function(halvek_add_module target)
    cmake_parse_arguments(ARG "" "VARIANT;NAME;CODE" "" ${ARGN})

    juce_add_plugin(${target}
        PRODUCT_NAME "${ARG_NAME}"
        PLUGIN_NAME "${ARG_NAME}"
        DESCRIPTION "${ARG_NAME}"
        COMPANY_NAME "Halvek"
        COMPANY_WEBSITE ""
        COMPANY_EMAIL ""
        VERSION "1.0"
        PLUGIN_MANUFACTURER_CODE Hlvk
        PLUGIN_CODE ${ARG_CODE}
        FORMATS VST3
        VST3_CATEGORIES Fx
        IS_SYNTH FALSE
        NEEDS_MIDI_INPUT FALSE
        NEEDS_MIDI_OUTPUT FALSE
        IS_MIDI_EFFECT FALSE
        EDITOR_WANTS_KEYBOARD_FOCUS TRUE
        COPY_PLUGIN_AFTER_BUILD FALSE)

    # Each module compiles the entry point through its own file, so the variant is defined for
    # that one translation unit and nothing else of the module.
    set(entry "${CMAKE_CURRENT_BINARY_DIR}/${target}Entry.cpp")
    file(GENERATE OUTPUT "${entry}" CONTENT "#include \"${PROJECT_SOURCE_DIR}/source/processor/PluginEntry.cpp\"\n")
    set_source_files_properties("${entry}" PROPERTIES COMPILE_DEFINITIONS HALVEK_VARIANT_INDEX=${ARG_VARIANT})
    target_sources(${target} PRIVATE "${entry}")
    target_link_libraries(${target} PUBLIC halvek_plugin PRIVATE halvek_warnings)

    if(HALVEK_ADDRESS_SANITIZER)
        # The sanitizer runtime comes with the (sanitized) host that loads the bundle.
        target_link_options(${target}_VST3 PRIVATE "-Wl,-z,undefs")
    endif()

    # All bundles side by side, where the tests and the command-line host find them.
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${HALVEK_MODULES_DIR}")

    install(DIRECTORY "$<GENEX_EVAL:$<TARGET_PROPERTY:${target}_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
            DESTINATION "${HALVEK_VST3_INSTALL_DIR}" USE_SOURCE_PERMISSIONS)

    set_property(GLOBAL APPEND PROPERTY HALVEK_MODULE_TARGETS ${target})
endfunction()
