; The Windows installer of Tolvane-Ultimate: for the current user, without
; administrator rights, into a folder of the player's own (the game writes its
; saves, settings and screenshots beside itself), with a Start-menu entry and
; an uninstaller that keeps what the player made.
;   makensis -DVERSION=0.1 -DGAME=path/to/game-folder -DOUT=installer.exe installer.nsi
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

Name "Tolvane-Ultimate"
OutFile "${OUT}"
InstallDir "$LOCALAPPDATA\Programs\Tolvane-Ultimate"
InstallDirRegKey HKCU "Software\Tolvane-Ultimate" "InstallFolder"
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Tolvane-Ultimate"
VIAddVersionKey "FileDescription" "Tolvane-Ultimate installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane-Ultimate"

; The licence first: shown, and accepted with a click, before anything is
; installed.
LicenseData "${GAME}\LICENSE.txt"
Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Tolvane-Ultimate"
    SetOutPath "$INSTDIR"
    File "${GAME}\Tolvane-Ultimate.exe"
    File "${GAME}\README.md"
    File "${GAME}\README.zh.md"
    File "${GAME}\LICENSE.txt"
    ; The shipped settings only when there are none: the player's own stay.
    SetOverwrite off
    File "${GAME}\Config.ini"
    SetOverwrite on
    ; The pictures, sounds and manual are the game's: replaced by a new version.
    RMDir /r "$INSTDIR\RESOURCE"
    RMDir /r "$INSTDIR\manual"
    File /r "${GAME}\RESOURCE"
    File /r "${GAME}\manual"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Tolvane-Ultimate.lnk" "$INSTDIR\Tolvane-Ultimate.exe" "" \
        "$INSTDIR\Tolvane-Ultimate.exe" 0
    WriteRegStr HKCU "Software\Tolvane-Ultimate" "InstallFolder" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tolvane-Ultimate"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tolvane-Ultimate.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; What the installer put there goes; the player's saves (User_*.ini and the
; journal), settings (Config.ini), screenshots and log stay, and so does the
; folder while they are in it.
Section "Uninstall"
    Delete "$INSTDIR\Tolvane-Ultimate.exe"
    Delete "$INSTDIR\README.md"
    Delete "$INSTDIR\README.zh.md"
    Delete "$INSTDIR\LICENSE.txt"
    RMDir /r "$INSTDIR\RESOURCE"
    RMDir /r "$INSTDIR\manual"
    Delete "$SMPROGRAMS\Tolvane-Ultimate.lnk"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "Software\Tolvane-Ultimate"
SectionEnd
