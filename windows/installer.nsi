; The Windows installer of the game, made by the build's windows_packages target (`./run windows`):
;   makensis -DVERSION=1.0.0 -DSOURCE=<folder of zelbrin.exe and readme.txt> -DICON=<zelbrin.ico>
;            -DOUTFILE=<setup.exe> installer.nsi
; A 64-bit installer (Debian's Wine runs only 64-bit programs) for all users; /S installs silently, and
; the uninstaller registered in Add/Remove Programs takes /S too. Neither replaces nor removes the game
; while it runs: the player is asked to close it (Retry/Cancel), and a silent run ends with exit code 2.

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define PRODUCT "Zelbrin"
!define PUBLISHER "Varnholt"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelbrin"
; The game holds this mutex while it runs: "Global\" and the identity that app/main.cpp gives it.
!define RUNNING_MUTEX "Global\com.example.Zelbrin"
; An uninstaller started in place holds this one until it ends; the copy that does the work waits for it.
!define HANDOVER_MUTEX "Local\Zelbrin uninstaller"
!define SYNCHRONIZE 0x00100000
!define ERROR_ACCESS_DENIED 5

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first is the default; the system's language picks the other.
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_LANGUAGE "English"

LangString GameRunning ${LANG_POLISH} "Gra ${PRODUCT} jest uruchomiona. Zamknij ją i spróbuj ponownie."
LangString GameRunning ${LANG_ENGLISH} "${PRODUCT} is running. Close the game and try again."

; Whether the game runs, in $0 (1 or 0): its mutex exists (one that another user's copy made may refuse
; access, but it exists), or the installed zelbrin.exe cannot be opened for writing, which a copy started
; from the folder does: in the moment between the mutex's end and the process's, and a game older than
; the mutex.
!macro CLOSE_GAME_FUNCTIONS un
  Function ${un}GameRuns
    StrCpy $0 1
    System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${RUNNING_MUTEX}") p.r1 ?e'
    Pop $2
    ${If} $1 P<> 0
      System::Call 'kernel32::CloseHandle(p r1)'
      Return
    ${ElseIf} $2 = ${ERROR_ACCESS_DENIED}
      Return
    ${EndIf}
    ${If} ${FileExists} "$INSTDIR\zelbrin.exe"
      ClearErrors
      FileOpen $1 "$INSTDIR\zelbrin.exe" a
      ${If} ${Errors}
        Return
      ${EndIf}
      FileClose $1
    ${EndIf}
    StrCpy $0 0
  FunctionEnd

  ; Asks the player to close the game while it runs (Retry/Cancel); a cancel, or a silent run, stops the
  ; installer or the uninstaller with exit code 2 before it changes anything.
  Function ${un}CloseGame
    Call ${un}GameRuns
    ${DoWhile} $0 = 1
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(GameRunning)" /SD IDCANCEL IDRETRY retry
      DetailPrint "$(GameRunning)"
      Abort "$(GameRunning)"
      retry:
      Call ${un}GameRuns
    ${Loop}
  FunctionEnd
!macroend
!insertmacro CLOSE_GAME_FUNCTIONS ""
!insertmacro CLOSE_GAME_FUNCTIONS "un."

; Started in place (the quiet uninstall command's "_?="), the uninstaller answers for the game with its
; exit code, then hands the removal to a copy of itself in the temporary folder, which NSIS makes when
; the uninstaller starts without "_?=", and which waits for this process to end, to remove its file.
Function un.onInit
  Call un.CloseGame
  ${If} $EXEDIR == $INSTDIR
    System::Call 'kernel32::CreateMutexW(p 0, i 1, w "${HANDOVER_MUTEX}") p.r0'
    ClearErrors
    ${If} ${Silent}
      Exec '"$EXEPATH" /S'
    ${Else}
      Exec '"$EXEPATH"'
    ${EndIf}
    ${If} ${Errors}
      Abort
    ${EndIf}
    SetErrorLevel 0
    Quit
  ${EndIf}
  System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${HANDOVER_MUTEX}") p.r0'
  ${If} $0 P<> 0
    System::Call 'kernel32::WaitForSingleObject(p r0, i 60000)'
    System::Call 'kernel32::CloseHandle(p r0)'
  ${EndIf}
FunctionEnd

Section "Zelbrin"
  SetShellVarContext all
  Call CloseGame
  SetOutPath "$INSTDIR"
  File "${SOURCE}\zelbrin.exe"
  File "${SOURCE}\readme.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\zelbrin.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zelbrin.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes exactly what the installer put there. The TOP 10, wyniki.dat in the public documents folder
; (Varnholt\Zelbrin), belongs to the players and is never deleted, nor its folder.
Section "Uninstall"
  SetShellVarContext all
  ; The game may have started while the confirmation page was shown.
  Call un.CloseGame
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\zelbrin.exe"
  Delete "$INSTDIR\readme.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
