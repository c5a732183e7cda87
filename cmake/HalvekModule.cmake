# One module of the product family: the shared processor with a fixed variant, as a VST3 bundle, an LV2
# bundle and, for some, a standalone program.

# JUCE writes an LV2 bundle's description by loading the module it has just built, so LV2 needs a build that
# can run what it builds outside a sanitized host. The sanitizer trees test the shared code through VST3 alone.
if(HALVEK_ADDRESS_SANITIZER OR HALVEK_THREAD_SANITIZER)
    set(halvek_lv2_default OFF)
    set(halvek_standalone_default OFF)
else()
    set(halvek_lv2_default ON)
    set(halvek_standalone_default ON)
    if(CMAKE_CROSSCOMPILING)
        set(halvek_lv2_default OFF)
    endif()
endif()
option(HALVEK_LV2 "Build an LV2 bundle of every module" ${halvek_lv2_default})
option(HALVEK_STANDALONE "Build the standalone programs" ${halvek_standalone_default})

if(HALVEK_LV2)
    # The tests play the LV2 bundles through JUCE's LV2 hosting, as JUCE-based hosts do. It is compiled in whether
    # or not the tests are built, so a release's modules are the same bytes either way.
    target_compile_definitions(halvek_juce PUBLIC JUCE_PLUGINHOST_LV2=1)
endif()
if(HALVEK_STANDALONE)
    # The standalone wrapper's audio devices and their settings.
    target_link_libraries(halvek_juce PRIVATE juce::juce_audio_devices juce::juce_audio_utils)
endif()

# Every LV2 URI lives under this prefix; a module's URI must never change once published.
set(HALVEK_LV2_URI_PREFIX "https://halvek.audio/plugins/")
# Every CLAP id is this prefix and the module's slug; published, so never to change.
set(HALVEK_CLAP_ID_PREFIX "audio.halvek.")

set(HALVEK_MODULES_DIR "${CMAKE_BINARY_DIR}/modules")
set_property(GLOBAL PROPERTY HALVEK_MODULE_TARGETS "")

function(halvek_export_only target format)
    set(map "${PROJECT_SOURCE_DIR}/cmake/exports/${format}.map")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map}")
endfunction()

# A module's CLAP plug-in: one file of our own entry over the module's shared code, its id fixed by the slug.
function(halvek_add_clap_entry target name variant slug)
    set(clap_target ${target}_CLAP)
    set(entry "${CMAKE_CURRENT_BINARY_DIR}/${target}ClapEntry.cpp")
    file(GENERATE OUTPUT "${entry}" CONTENT "#include \"${PROJECT_SOURCE_DIR}/source/clap/ClapEntry.cpp\"\n")
    add_library(${clap_target} MODULE "${entry}")
    target_compile_definitions(${clap_target} PRIVATE HALVEK_VARIANT_INDEX=${variant}
                                                      HALVEK_CLAP_ID="${HALVEK_CLAP_ID_PREFIX}${slug}")
    # The entry library first: it calls the module's processor factory, which the module's shared code holds.
    target_link_libraries(${clap_target} PRIVATE halvek_clap ${target} halvek_warnings)
    set_target_properties(${clap_target} PROPERTIES
        PREFIX "" SUFFIX ".clap" OUTPUT_NAME "${name}"
        LIBRARY_OUTPUT_DIRECTORY "${HALVEK_MODULES_DIR}/CLAP" RUNTIME_OUTPUT_DIRECTORY "${HALVEK_MODULES_DIR}/CLAP")
    if(HALVEK_ADDRESS_SANITIZER)
        target_link_options(${clap_target} PRIVATE "-Wl,-z,undefs")
    endif()
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        halvek_export_only(${clap_target} clap)
        if(NOT HALVEK_ADDRESS_SANITIZER AND NOT HALVEK_THREAD_SANITIZER)
            # A symbol left for the host to supply would only show when a host loads the file.
            target_link_options(${clap_target} PRIVATE "LINKER:--no-undefined")
            target_link_options(${clap_target} PRIVATE -static-libstdc++ -static-libgcc)
            target_sources(${clap_target} PRIVATE "${PROJECT_SOURCE_DIR}/source/processor/KernelRandom.cpp")
        endif()
    endif()
    halvek_install(clap "$<TARGET_FILE:${clap_target}>")
    set_target_properties(${target} PROPERTIES HALVEK_CLAP_FILE "$<TARGET_FILE:${clap_target}>")
endfunction()

# SLUG names the module for good: its LV2 URI and, on Linux, its program's command.
# STANDALONE adds a program of its own.
function(halvek_add_module target)
    cmake_parse_arguments(ARG "STANDALONE" "VARIANT;NAME;CODE;SLUG" "" ${ARGN})

    set(lv2_uri "${HALVEK_LV2_URI_PREFIX}${ARG_SLUG}")
    set(formats VST3)
    if(HALVEK_LV2)
        list(APPEND formats LV2)
    endif()
    if(HALVEK_STANDALONE AND ARG_STANDALONE)
        list(APPEND formats Standalone)
    endif()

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
        FORMATS ${formats}
        VST3_CATEGORIES Fx
        LV2URI "${lv2_uri}"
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
    # Debian's JUCE names an LV2 plug-in after its product (not a URI) in every file that sees no URI before
    # its settings check, the LV2 wrapper included: give them all the URI up front.
    target_compile_definitions(${target} PUBLIC JucePlugin_LV2URI="${lv2_uri}")

    if(HALVEK_ADDRESS_SANITIZER)
        # The sanitizer runtime comes with the (sanitized) host that loads the bundle.
        target_link_options(${target}_VST3 PRIVATE "-Wl,-z,undefs")
    endif()
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        # The host sees the entry points alone. JUCE's bundled lilv, serd and sord and the C++ library's templates
        # inside stay ours: exported, they could stand in for the host's own copies of other versions, and its
        # for ours.
        halvek_export_only(${target}_VST3 vst3)
        if(TARGET ${target}_LV2)
            halvek_export_only(${target}_LV2 lv2)
        endif()
        # The C++ runtime comes inside, so a module runs beside a host's or a distribution's older or newer one; the
        # export maps keep it private. The sanitizers replace the allocator and interpose the runtime's functions,
        # which a private static copy would bypass, so their builds keep the system's.
        if(NOT HALVEK_ADDRESS_SANITIZER AND NOT HALVEK_THREAD_SANITIZER)
            foreach(wrapper VST3 LV2 Standalone)
                if(TARGET ${target}_${wrapper})
                    target_link_options(${target}_${wrapper} PRIVATE -static-libstdc++ -static-libgcc)
                    target_sources(${target}_${wrapper} PRIVATE "${PROJECT_SOURCE_DIR}/source/processor/KernelRandom.cpp")
                endif()
            endforeach()
        endif()
    endif()

    halvek_add_clap_entry(${target} "${ARG_NAME}" "${ARG_VARIANT}" "${ARG_SLUG}")

    # All bundles and programs side by side, where the tests and the command-line host find them.
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${HALVEK_MODULES_DIR}"
                                               RUNTIME_OUTPUT_DIRECTORY "${HALVEK_MODULES_DIR}")

    halvek_install(vst3 "$<GENEX_EVAL:$<TARGET_PROPERTY:${target}_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
    if(TARGET ${target}_LV2)
        halvek_install(lv2 "$<GENEX_EVAL:$<TARGET_PROPERTY:${target}_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>")
    endif()
    if(TARGET ${target}_Standalone)
        halvek_add_program(${target} "${ARG_NAME}")
        if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
            set_target_properties(${target}_Standalone PROPERTIES OUTPUT_NAME "halvek-${ARG_SLUG}")
        endif()
        if(APPLE)
            halvek_install(programs "$<TARGET_BUNDLE_DIR:${target}_Standalone>")
        else()
            halvek_install(programs "$<TARGET_FILE:${target}_Standalone>")
        endif()
    endif()

    set_target_properties(${target} PROPERTIES HALVEK_PLUGIN_NAME "${ARG_NAME}" HALVEK_LV2_URI "${lv2_uri}")
    set_property(GLOBAL APPEND PROPERTY HALVEK_MODULE_TARGETS ${target})
endfunction()
