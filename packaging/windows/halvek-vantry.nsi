; The Windows installer: the six VST3 plug-ins, one component each, the six CLAP plug-ins as one component,
; and the two programs, installed per machine.
; makensis gets VERSION, STAGE (a system-layout install of build-windows), MANUAL (the user manual's folder),
; PRESETS (the VST3 factory presets' folder), PRESET_LIST (a PRESETS macro naming each of them) and OUTFILE from
; scripts/package.sh.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; One dictionary spans several plug-ins, which share most of their bytes (the pictures).
SetCompressorDictSize 64
RequestExecutionLevel admin
ManifestSupportedOS all

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define PRODUCT "Halvek Vantry"
!define PUBLISHER "Halvek"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\HalvekVantry"
!define MENU_FOLDER "$SMPROGRAMS\${PRODUCT}"
!define VST3_FOLDER "$COMMONFILES64\VST3"
!define CLAP_FOLDER "$COMMONFILES64\CLAP"
!define MANUAL_SHORTCUT "${MENU_FOLDER}\${PRODUCT} Manual.lnk"
; Where VST3 hosts look for factory presets: C:\ProgramData\VST3 Presets (the machine's, under SetShellVarContext all).
!define PRESETS_FOLDER "$APPDATA\VST3 Presets\${PUBLISHER}"

!include "${PRESET_LIST}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Halvek\Vantry"
BrandingText "${PUBLISHER}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "2026 ${PUBLISHER}"

!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The installed files are stamped with the time they are installed, not the build's.
SetDateSave off

; Every plug-in in the family, as the bundle's name.
!macro PLUGINS DO
    !insertmacro ${DO} "Halvek Vantry Glisk"
    !insertmacro ${DO} "Halvek Vantry Body"
    !insertmacro ${DO} "Halvek Vantry Tape"
    !insertmacro ${DO} "Halvek Vantry Attack"
    !insertmacro ${DO} "Halvek Vantry Density"
    !insertmacro ${DO} "Halvek Vantry Tamsel Master"
!macroend

!macro PROGRAMS DO
    !insertmacro ${DO} "Halvek Vantry Glisk"
    !insertmacro ${DO} "Halvek Vantry Tamsel Master"
!macroend

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} needs a 64-bit Windows. This Windows is 32-bit, so nothing was installed." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
    ; An upgrade goes where the installed release is.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        StrCpy $INSTDIR $0
    ${EndIf}
FunctionEnd

; An earlier release is removed first, by its own uninstaller, so an upgrade leaves no file of it behind.
Section "-Remove the installed release"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\Uninstall.exe"
        ExecWait '"$0\Uninstall.exe" /S _?=$0'
        Delete "$0\Uninstall.exe"
        RMDir "$0"
    ${EndIf}
SectionEnd

!macro PLUGIN_SECTION NAME
    Section "${NAME}"
        SectionIn 1
        SetOutPath "${VST3_FOLDER}"
        File /r "${STAGE}/lib/vst3/${NAME}.vst3"
        SetOutPath "${PRESETS_FOLDER}\${NAME}"
        File /r "${PRESETS}/Halvek/${NAME}/*"
    SectionEnd
!macroend

SectionGroup /e "VST3 plug-ins (in ${VST3_FOLDER})"
    !insertmacro PLUGINS PLUGIN_SECTION
SectionGroupEnd

!macro CLAP_FILE NAME
    File "${STAGE}/lib/clap/${NAME}.clap"
!macroend

Section "CLAP plug-ins (in ${CLAP_FOLDER})"
    SectionIn 1
    SetOutPath "${CLAP_FOLDER}"
    !insertmacro PLUGINS CLAP_FILE
SectionEnd

!macro PROGRAM_FILES NAME
    File "${STAGE}/bin/${NAME}.exe"
    CreateShortcut "${MENU_FOLDER}\${NAME}.lnk" "$INSTDIR\${NAME}.exe"
!macroend

Section "Programs and Start-menu shortcuts"
    SectionIn 1
    SetOutPath "$INSTDIR"
    CreateDirectory "${MENU_FOLDER}"
    !insertmacro PROGRAMS PROGRAM_FILES
    File "${STAGE}/bin/halvek-host.exe"
SectionEnd

Section "User manual and its Start-menu shortcut"
    SectionIn 1
    SetOutPath "$INSTDIR\manual"
    File /r "${MANUAL}/*"
    CreateDirectory "${MENU_FOLDER}"
    CreateShortcut "${MANUAL_SHORTCUT}" "$INSTDIR\manual\index.html"
SectionEnd

!macro ADD_PLUGIN_SIZE NAME
    ${GetSize} "${VST3_FOLDER}\${NAME}.vst3" "/S=0K" $1 $2 $3
    IntOp $0 $0 + $1
    ${GetSize} "${CLAP_FOLDER}" "/M=${NAME}.clap /S=0K /G=0" $1 $2 $3
    IntOp $0 $0 + $1
!macroend

Section "-Register the uninstaller"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    ${GetSize} "$INSTDIR" "/S=0K" $0 $2 $3
    !insertmacro PLUGINS ADD_PLUGIN_SIZE

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Uninstall.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

!macro REMOVE_PLUGIN NAME
    RMDir /r "${VST3_FOLDER}\${NAME}.vst3"
    Delete "${CLAP_FOLDER}\${NAME}.clap"
!macroend

; Our presets by name, then their folders only if empty: a user's own presets beside them stay.
!macro REMOVE_PRESET PLUGIN PRESET
    Delete "${PRESETS_FOLDER}\${PLUGIN}\${PRESET}.vstpreset"
!macroend

!macro REMOVE_PRESET_FOLDER NAME
    RMDir "${PRESETS_FOLDER}\${NAME}"
!macroend

!macro REMOVE_PROGRAM NAME
    Delete "$INSTDIR\${NAME}.exe"
    Delete "${MENU_FOLDER}\${NAME}.lnk"
!macroend

Section "Uninstall"
    !insertmacro PLUGINS REMOVE_PLUGIN
    ; The plug-in folders go only if no other maker's plug-in is left in them.
    RMDir "${VST3_FOLDER}"
    RMDir "${CLAP_FOLDER}"
    !insertmacro PRESETS REMOVE_PRESET
    !insertmacro PLUGINS REMOVE_PRESET_FOLDER
    RMDir "${PRESETS_FOLDER}"
    RMDir "$APPDATA\VST3 Presets"
    !insertmacro PROGRAMS REMOVE_PROGRAM
    Delete "$INSTDIR\halvek-host.exe"
    RMDir /r "$INSTDIR\manual"
    Delete "${MANUAL_SHORTCUT}"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "${MENU_FOLDER}"
    RMDir "$INSTDIR"
    RMDir "$PROGRAMFILES64\Halvek"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
