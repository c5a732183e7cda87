# Two layouts from one set of rules. A plain 'cmake --install build' fills the user's own folders, where hosts
# look without root; any other prefix ('--prefix /usr', as the packages are made) gets the system layout under
# it. DESTDIR is honoured by both. The prefix is only known when installing, so the layout is chosen then.

if(CMAKE_CROSSCOMPILING)
    # This machine's folders mean nothing on the target: a cross build installs the system layout only.
    set(halvek_home "")
elseif(WIN32)
    set(halvek_home "$ENV{USERPROFILE}")
else()
    set(halvek_home "$ENV{HOME}")
endif()

# The user's home stands for the per-user folders, so no prefix a packager would name means them.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND halvek_home)
    set(CMAKE_INSTALL_PREFIX "${halvek_home}" CACHE PATH
        "Where 'cmake --install' puts everything: your home means your own folders, another prefix the system layout"
        FORCE)
endif()

# The per-user folder of one kind of artefact: the cache variable if given, else this platform's own.
function(halvek_user_dir variable description windows apple other)
    set(${variable} "" CACHE PATH "Where a per-user install puts ${description}")
    if(NOT ${variable})
        if(WIN32)
            set(${variable} "${windows}" PARENT_SCOPE)
        elseif(APPLE)
            set(${variable} "${apple}" PARENT_SCOPE)
        else()
            set(${variable} "${other}" PARENT_SCOPE)
        endif()
    endif()
endfunction()

halvek_user_dir(HALVEK_VST3_INSTALL_DIR "the VST3 bundles"
    "$ENV{CommonProgramFiles}/VST3" "${halvek_home}/Library/Audio/Plug-Ins/VST3" "${halvek_home}/.vst3")
halvek_user_dir(HALVEK_LV2_INSTALL_DIR "the LV2 bundles"
    "$ENV{APPDATA}/LV2" "${halvek_home}/Library/Audio/Plug-Ins/LV2" "${halvek_home}/.lv2")
halvek_user_dir(HALVEK_CLAP_INSTALL_DIR "the CLAP plug-ins"
    "$ENV{LOCALAPPDATA}/Programs/Common/CLAP" "${halvek_home}/Library/Audio/Plug-Ins/CLAP" "${halvek_home}/.clap")
halvek_user_dir(HALVEK_VST3_PRESETS_INSTALL_DIR "the VST3 factory presets"
    "$ENV{USERPROFILE}/Documents/VST3 Presets" "${halvek_home}/Library/Audio/Presets" "${halvek_home}/.vst3/presets")
halvek_user_dir(HALVEK_STANDALONE_INSTALL_DIR "the programs"
    "$ENV{LOCALAPPDATA}/Programs/Halvek" "${halvek_home}/Applications" "${halvek_home}/.local/bin")
halvek_user_dir(HALVEK_DATA_INSTALL_DIR "desktop entries, icons and manual pages"
    "" "" "${halvek_home}/.local/share")

# Every kind of artefact, its folder in the per-user layout and below the prefix in the system layout. Documents
# only come with a system install, where a package manager owns them.
set(halvek_install_kinds
    "vst3|${HALVEK_VST3_INSTALL_DIR}|lib/vst3"
    "lv2|${HALVEK_LV2_INSTALL_DIR}|lib/lv2"
    "clap|${HALVEK_CLAP_INSTALL_DIR}|lib/clap"
    "vst3_presets|${HALVEK_VST3_PRESETS_INSTALL_DIR}|share/vst3/presets"
    "programs|${HALVEK_STANDALONE_INSTALL_DIR}|bin"
    "applications|${HALVEK_DATA_INSTALL_DIR}/applications|share/applications"
    "icons|${HALVEK_DATA_INSTALL_DIR}/icons|share/icons"
    "manual|${HALVEK_DATA_INSTALL_DIR}/man/man1|share/man/man1"
    "documents||share/doc/halvek-vantry"
    "user_manual||share/doc/halvek-vantry/manual")

set(halvek_layout_code "if(NOT \"${halvek_home}\" STREQUAL \"\" AND CMAKE_INSTALL_PREFIX STREQUAL \"${halvek_home}\")\n")
foreach(entry IN LISTS halvek_install_kinds)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 kind)
    list(GET entry 1 user)
    string(APPEND halvek_layout_code "    set(halvek_${kind}_dir \"${user}\")\n")
endforeach()
string(APPEND halvek_layout_code "else()\n")
foreach(entry IN LISTS halvek_install_kinds)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 kind)
    list(GET entry 2 system)
    string(APPEND halvek_layout_code "    set(halvek_${kind}_dir \"\${CMAKE_INSTALL_PREFIX}/${system}\")\n")
endforeach()
string(APPEND halvek_layout_code "endif()\nset(halvek_strip \"${CMAKE_STRIP}\")\n")

# Runs before every other install rule (rules run in the order they are declared).
install(CODE "${halvek_layout_code}")
install(CODE [[
# Copies a file or a bundle into the folder of its kind, if the layout has one; a stripped install strips the
# binaries it copied, the bundles' shared objects included, of their symbols and the compiler's notes.
function(halvek_install_into kind source)
    set(destination "${halvek_${kind}_dir}")
    if(NOT destination)
        return()
    endif()
    file(INSTALL "${source}" DESTINATION "${destination}" USE_SOURCE_PERMISSIONS)
    if(NOT CMAKE_INSTALL_DO_STRIP OR NOT halvek_strip OR NOT kind MATCHES "^(vst3|lv2|clap|programs)$")
        return()
    endif()
    get_filename_component(name "${source}" NAME)
    set(installed "$ENV{DESTDIR}${destination}/${name}")
    if(IS_DIRECTORY "${installed}")
        file(GLOB_RECURSE binaries "${installed}/*.so")
    else()
        set(binaries "${installed}")
    endif()
    foreach(binary IN LISTS binaries)
        execute_process(COMMAND "${halvek_strip}" --remove-section=.comment "${binary}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endfunction()
]])

# Installs built files or bundles (generator expressions allowed) as one kind of artefact.
function(halvek_install kind)
    foreach(source IN LISTS ARGN)
        install(CODE "halvek_install_into(${kind} \"${source}\")")
    endforeach()
endfunction()
