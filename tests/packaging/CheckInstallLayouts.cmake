# Installs the build twice into a scratch folder, as a user and as a package does, and fails unless each layout puts
# the plug-ins, programs and their desktop files where hosts and desktops look.
# cmake -DBUILD=<build tree> -DHOME_PREFIX=<the prefix that means the user's folders> -DVST3_DIR=... -DLV2_DIR=...
#       -DCLAP_DIR=... -DPROGRAMS_DIR=... -DDATA_DIR=... -DVST3_PRESETS_DIR=... -DWORK_DIR=<scratch>
#       -P CheckInstallLayouts.cmake

function(install_into destdir)
    file(REMOVE_RECURSE "${destdir}")
    set(ENV{DESTDIR} "${destdir}")
    execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" ${ARGN}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
    unset(ENV{DESTDIR})
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake --install ${ARGN} failed: ${errors}")
    endif()
endfunction()

function(expect_files root)
    foreach(path IN LISTS ARGN)
        if(NOT EXISTS "${root}${path}")
            message(FATAL_ERROR "${path} is not installed (looked in ${root})")
        endif()
    endforeach()
endfunction()

function(expect_no_files root)
    foreach(path IN LISTS ARGN)
        if(EXISTS "${root}${path}")
            message(FATAL_ERROR "${path} is installed, but this layout has no place for it")
        endif()
    endforeach()
endfunction()

set(glisk_vst3 "Halvek Vantry Glisk.vst3/Contents/x86_64-linux/Halvek Vantry Glisk.so")
set(glisk_preset "Halvek/Halvek Vantry Glisk/Bright Air.vstpreset")
set(master_clap "Halvek Vantry Tamsel Master.clap")

install_into("${WORK_DIR}/user" --prefix "${HOME_PREFIX}")
expect_files("${WORK_DIR}/user"
    "${VST3_DIR}/${glisk_vst3}"
    "${VST3_PRESETS_DIR}/${glisk_preset}"
    "${LV2_DIR}/Halvek Vantry Tamsel Master.lv2/manifest.ttl"
    "${LV2_DIR}/Halvek Vantry Tamsel Master.lv2/presets/club-loud.ttl"
    "${CLAP_DIR}/${master_clap}"
    "${PROGRAMS_DIR}/halvek-vantry-glisk"
    "${PROGRAMS_DIR}/halvek-host"
    "${DATA_DIR}/applications/halvek-vantry-tamsel-master.desktop"
    "${DATA_DIR}/icons/hicolor/48x48/apps/halvek-vantry-glisk.png"
    "${DATA_DIR}/man/man1/halvek-host.1.gz")
expect_no_files("${WORK_DIR}/user" "${HOME_PREFIX}/share/doc/halvek-vantry/copyright" "${HOME_PREFIX}/lib/vst3"
    "${HOME_PREFIX}/lib/clap"
    "${HOME_PREFIX}/share/doc/halvek-vantry/manual/index.html")

install_into("${WORK_DIR}/system" --prefix /usr --strip)
expect_files("${WORK_DIR}/system"
    "/usr/lib/vst3/${glisk_vst3}"
    "/usr/share/vst3/presets/${glisk_preset}"
    "/usr/lib/lv2/Halvek Vantry Tamsel Master.lv2/manifest.ttl"
    "/usr/lib/lv2/Halvek Vantry Tamsel Master.lv2/presets/club-loud.ttl"
    "/usr/lib/clap/${master_clap}"
    "/usr/bin/halvek-vantry-tamsel-master"
    "/usr/bin/halvek-host"
    "/usr/share/applications/halvek-vantry-glisk.desktop"
    "/usr/share/icons/hicolor/256x256/apps/halvek-vantry-tamsel-master.png"
    "/usr/share/man/man1/halvek-vantry-glisk.1.gz"
    "/usr/share/doc/halvek-vantry/copyright"
    "/usr/share/doc/halvek-vantry/changelog.gz"
    "/usr/share/doc/halvek-vantry/manual/index.html"
    "/usr/share/doc/halvek-vantry/manual/manual.css"
    "/usr/share/doc/halvek-vantry/manual/pictures/tamsel-master.png")
expect_no_files("${WORK_DIR}/system" "${VST3_DIR}" "${VST3_PRESETS_DIR}" "${CLAP_DIR}")

file(REMOVE_RECURSE "${WORK_DIR}")
