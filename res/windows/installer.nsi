; The Pomelk installer: the program for the user who runs it, in that user's
; %LOCALAPPDATA%\Programs\Pomelk, with a Start-menu entry and an uninstaller. It asks for no
; administrator rights: an elevated installer would start the clock from its finish page as
; the administrator who typed the password, with that account's files. The marker file beside
; the program tells it that it was installed, so that it keeps the settings and memo in
; %APPDATA%\Pomelk. tools/windows/pack.sh runs makensis with VERSION (x.y.z), SOURCE (the
; portable folder), ICON and OUTFILE defined.
; A 64-bit installer, as the program is one: it runs wherever the program can.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

Name "Pomelk"
OutFile "${OUTFILE}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pomelk"
InstallDir "$LOCALAPPDATA\Programs\Pomelk"
; An update goes where the last install went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel user

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Pomelk"
VIAddVersionKey /LANG=1033 "FileDescription" "Pomelk installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 The Pomelk developers, MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Pomelk.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${SOURCE}/Pomelk.exe"
    File "${SOURCE}/AlarmSound.mp3"
    File "${SOURCE}/LICENSE.txt"
    File "${SOURCE}/THIRD-PARTY-NOTICES.txt"
    File "${SOURCE}/README-ja.txt"
    File "${SOURCE}/README-en.txt"
    FileOpen $0 "$INSTDIR\installed-copy" w
    FileWrite $0 "This copy of Pomelk was installed. It keeps no files of its own here: the$\r$\n"
    FileWrite $0 "settings and the memo live in %APPDATA%\Pomelk.$\r$\n"
    FileClose $0
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Pomelk.lnk" "$INSTDIR\Pomelk.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Pomelk"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Pomelk developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Pomelk.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The settings and the memo in %APPDATA%\Pomelk stay: they are the user's.
Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\Pomelk.lnk"
    Delete "$INSTDIR\Pomelk.exe"
    Delete "$INSTDIR\AlarmSound.mp3"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "$INSTDIR\README-ja.txt"
    Delete "$INSTDIR\README-en.txt"
    Delete "$INSTDIR\installed-copy"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
