; Pixmerle's installer and uninstaller (NSIS 3). scripts/installer.sh builds it with:
;   VERSION, FILE_VERSION   from core/product_version.h
;   ARCH                    x64 or x86: the stub, the programs and the folder for all users
;   PAYLOAD                 the folder holding pixmerle.exe and pixwipe.exe
;   OUTFILE, ICON           what to write, the program's icon
;   SIGN (optional)         a command that signs the file given as its argument
; Switches: /S silent, /ALLUSERS, /NORUN, /D=folder (last); the uninstaller: /S, /WIPE.
; Exit codes: see README.md ("Installing").

Unicode true
!if ${ARCH} == x64
  Target amd64-unicode
!else
  Target x86-unicode
!endif
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define NAME "Pixmerle"
!define PUBLISHER "Pixmerle"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pixmerle"
!define SETTINGS_KEY "Software\Pixmerle"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define APP_CLASS "PixmerleApp"
!define QUIT_MESSAGE "PixmerleQuitRequest"

; Exit codes besides NSIS's own (1 cancelled by the user, 2 aborted).
!define EXIT_NO_ADMIN 3
!define EXIT_STILL_RUNNING 4
!define EXIT_NOT_WRITTEN 5
!define EXIT_SETTINGS_KEPT 6

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
BrandingText "${NAME} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow
AllowSkipFiles off

VIProductVersion ${FILE_VERSION}
VIFileVersion ${FILE_VERSION}
VIAddVersionKey /LANG=1033 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${NAME} ${VERSION} setup (${ARCH})"
VIAddVersionKey /LANG=1033 "FileVersion" "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

!ifdef SIGN
  !finalize '"${SIGN}" "%1"' = 0
  !uninstfinalize '"${SIGN}" "%1"' = 0
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh
!include nsDialogs.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

Var AllUsers      ; 1: for every user (HKLM, Program Files, the common Start menu)
Var IsAdmin       ; 1: the installer runs with administrator rights
Var NoRun         ; 1: /NORUN
Var Wipe          ; 1: /WIPE (the uninstaller)
Var ScopeUser
Var ScopeAll

Page custom ScopePage ScopePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartPixmerle
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishShow
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"
!include "texts.nsh"

; The program's language: its stored choice while its settings exist, otherwise Russian
; exactly when the system's default language is named "Russian" or "Русский".
!macro ChooseLanguage
  StrCpy $LANGUAGE ${LANG_ENGLISH}
  ClearErrors
  EnumRegValue $0 HKCU "${SETTINGS_KEY}" 0
  ${If} ${Errors}
    System::Call 'kernel32::GetSystemDefaultLangID() i.r1'
    System::Call 'kernel32::VerLanguageNameW(i r1, w .r2, i 100) i'
    ${If} $2 S== "Russian"
    ${OrIf} $2 S== "Русский"
      StrCpy $LANGUAGE ${LANG_RUSSIAN}
    ${EndIf}
  ${Else}
    ReadRegDWORD $1 HKCU "${SETTINGS_KEY}" "Language"
    ${If} $1 == 1
      StrCpy $LANGUAGE ${LANG_RUSSIAN}
    ${EndIf}
  ${EndIf}
!macroend

!macro CheckAdmin
  StrCpy $IsAdmin 0
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $IsAdmin 1
  ${EndIf}
!macroend

; Asks every running Pixmerle of this session to quit (without its question) and waits for
; it: $R9 = 0 when none runs any more. A build that knows no request gets a close of its
; hidden main window instead, which ends it as well.
!macro CloseRunning un
Function ${un}CloseRunning
  System::Call 'user32::RegisterWindowMessageW(w "${QUIT_MESSAGE}") i.R1'
  StrCpy $R2 0
  ${Do}
    FindWindow $R0 "${APP_CLASS}"
    ${If} $R0 == 0
      StrCpy $R9 0
      Return
    ${EndIf}
    ${If} $R2 == 0
      System::Call 'user32::PostMessageW(p ${HWND_BROADCAST}, i R1, p 0, p 0)'
    ${ElseIf} $R2 < 3
      ; Its main window is the top-level "TForm2" owned by the application window.
      StrCpy $R3 0
      ${Do}
        FindWindow $R3 "TForm2" "" "" $R3
        ${If} $R3 == 0
          ${ExitDo}
        ${EndIf}
        ; Disabled, it has a box of its own open (the quit question, a save dialog): left alone.
        System::Call 'user32::GetWindow(p R3, i 4) p.R4'
        System::Call 'user32::IsWindowEnabled(p R3) i.R5'
        ${If} $R4 == $R0
        ${AndIf} $R5 != 0
          System::Call 'user32::PostMessageW(p R3, i ${WM_CLOSE}, p 0, p 0)'
        ${EndIf}
      ${Loop}
    ${Else}
      StrCpy $R9 1
      Return
    ${EndIf}
    IntOp $R2 $R2 + 1
    StrCpy $R3 0
    ${Do}
      Sleep 100
      IntOp $R3 $R3 + 1
      FindWindow $R0 "${APP_CLASS}"
      ${If} $R3 >= 100
        ${ExitDo}
      ${EndIf}
    ${LoopUntil} $R0 == 0
  ${Loop}
FunctionEnd

; Until Pixmerle is gone: asks again when shown (Retry/Cancel), ends with its exit code when silent.
Function ${un}MakeSureNotRunning
  ${Do}
    Call ${un}CloseRunning
    ${If} $R9 == 0
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel ${EXIT_STILL_RUNNING}
    Quit
    retry:
  ${Loop}
FunctionEnd

; A program just ended may hold its file a moment longer: deleted with a bound of 10 s.
Function ${un}DeleteProgram
  Pop $R0
  StrCpy $R1 0
  ${Do}
    ClearErrors
    Delete "$R0"
    ${IfNot} ${Errors}
      Return
    ${EndIf}
    IntOp $R1 $R1 + 1
    ${If} $R1 >= 100
      SetErrorLevel ${EXIT_NOT_WRITTEN}
      MessageBox MB_OK|MB_ICONSTOP "$(NotWritable)" /SD IDOK
      Quit
    ${EndIf}
    Sleep 100
  ${Loop}
FunctionEnd
!macroend
!insertmacro CloseRunning ""
!insertmacro CloseRunning "un."

Function .onInit
  !insertmacro ChooseLanguage
  !insertmacro CheckAdmin
  ${GetParameters} $R0
  StrCpy $AllUsers 0
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
  ${EndIf}
  StrCpy $NoRun 0
  ClearErrors
  ${GetOptions} $R0 "/NORUN" $R1
  ${IfNot} ${Errors}
    StrCpy $NoRun 1
  ${EndIf}
  ${If} $AllUsers == 1
  ${AndIf} $IsAdmin != 1
    MessageBox MB_OK|MB_ICONSTOP "$(NoAdminRights)" /SD IDOK
    SetErrorLevel ${EXIT_NO_ADMIN}
    Quit
  ${EndIf}
  Call ApplyScope
FunctionEnd

; The folder, the Start menu and the registry root of the chosen scope. /D= and the folder
; page keep the user's own folder; an earlier installation's folder is taken over otherwise.
Function ApplyScope
  SetShellVarContext current
  StrCpy $R1 "$LOCALAPPDATA\Programs\${NAME}"  ; the user's default, read before the switch
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${EndIf}
  ${If} $INSTDIR != $R1
  ${AndIf} $INSTDIR != "$PROGRAMFILES64\${NAME}"
  ${AndIf} $INSTDIR != "$PROGRAMFILES\${NAME}"
  ${AndIf} $INSTDIR != ""
    Return  ; the user's own choice (/D=)
  ${EndIf}
  ReadRegStr $R0 SHCTX "${UNINST_KEY}" "InstallLocation"
  ${If} $R0 != ""
    StrCpy $INSTDIR $R0
  ${ElseIf} $AllUsers == 1
    !if ${ARCH} == x64
      StrCpy $INSTDIR "$PROGRAMFILES64\${NAME}"
    !else
      StrCpy $INSTDIR "$PROGRAMFILES\${NAME}"
    !endif
  ${Else}
    StrCpy $INSTDIR $R1
  ${EndIf}
FunctionEnd

Function ScopePage
  !insertmacro MUI_HEADER_TEXT "$(ScopeTitle)" "$(ScopeSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 10u 100% 12u "$(ScopeUser)"
  Pop $ScopeUser
  ${NSD_CreateRadioButton} 0 30u 100% 12u "$(ScopeAll)"
  Pop $ScopeAll
  ${If} $AllUsers == 1
    ${NSD_Check} $ScopeAll
  ${Else}
    ${NSD_Check} $ScopeUser
  ${EndIf}
  ${If} $IsAdmin != 1
    EnableWindow $ScopeAll 0
    ${NSD_CreateLabel} 12u 46u 95% 24u "$(ScopeNeedsAdmin)"
    Pop $0
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ScopePageLeave
  ${NSD_GetState} $ScopeAll $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call ApplyScope
FunctionEnd

Function FinishShow
  ${If} $NoRun == 1
    SendMessage $mui.FinishPage.Run ${BM_SETCHECK} ${BST_UNCHECKED} 0
  ${EndIf}
FunctionEnd

; Started as the user: from an elevated installer through the desktop's shell, so that the
; program does not run elevated.
Function StartPixmerle
  ${If} $AllUsers == 1
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\pixmerle.exe"'
  ${Else}
    Exec '"$INSTDIR\pixmerle.exe"'
  ${EndIf}
FunctionEnd

Section "Pixmerle"
  ; An update: the running program quits (saving its settings), its files are replaced; the
  ; settings key stays as it is. Nothing is written before it has quit.
  Call MakeSureNotRunning
  SetOutPath "$INSTDIR"
  Push "$INSTDIR\pixmerle.exe"
  Call DeleteProgram
  Push "$INSTDIR\pixwipe.exe"
  Call DeleteProgram
  ClearErrors
  File "${PAYLOAD}\pixmerle.exe"
  File "${PAYLOAD}\pixwipe.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ${If} ${Errors}
    SetErrorLevel ${EXIT_NOT_WRITTEN}
    MessageBox MB_OK|MB_ICONSTOP "$(NotWritable)" /SD IDOK
    Quit
  ${EndIf}

  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\pixmerle.exe" "" "$INSTDIR\pixmerle.exe" 0

  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINST_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayIcon" '"$INSTDIR\pixmerle.exe",0'
  WriteRegStr SHCTX "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr SHCTX "${UNINST_KEY}" "URLInfoAbout" "https://pixmerle.app"
  WriteRegDWORD SHCTX "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINST_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINST_KEY}" "EstimatedSize" $0

  ; Shown: the finish page's check box starts it.
  ${If} ${Silent}
  ${AndIf} $NoRun != 1
    Call StartPixmerle
  ${EndIf}
SectionEnd

Function un.onInit
  !insertmacro ChooseLanguage
  !insertmacro CheckAdmin
  ${GetParameters} $R0
  StrCpy $Wipe 0
  ClearErrors
  ${GetOptions} $R0 "/WIPE" $R1
  ${IfNot} ${Errors}
    StrCpy $Wipe 1
  ${EndIf}
  ; Installed for all users when the machine's entry names this folder.
  StrCpy $AllUsers 0
  ReadRegStr $R1 HKLM "${UNINST_KEY}" "InstallLocation"
  ${If} $R1 == $INSTDIR
    StrCpy $AllUsers 1
    ${If} $IsAdmin != 1
      MessageBox MB_OK|MB_ICONSTOP "$(NoAdminRights)" /SD IDOK
      SetErrorLevel ${EXIT_NO_ADMIN}
      Quit
    ${EndIf}
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Call un.MakeSureNotRunning
  ; The settings, when asked for, go as pixwipe removes them (it needs the program gone).
  ${IfNot} ${Silent}
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(RemoveSettings)" IDNO keep
    StrCpy $Wipe 1
    keep:
  ${EndIf}
  StrCpy $R8 0
  ${If} $Wipe == 1
  ${AndIf} ${FileExists} "$INSTDIR\pixwipe.exe"
    ExecWait '"$INSTDIR\pixwipe.exe" /S' $0
    ${If} $0 != 0
      StrCpy $R8 1
      MessageBox MB_OK|MB_ICONEXCLAMATION "$(SettingsKept)" /SD IDOK
    ${EndIf}
  ${EndIf}

  ; The autorun values the program wrote, under either root (the machine's where the rights allow).
  DeleteRegValue HKCU "${RUN_KEY}" "${NAME}"
  DeleteRegValue HKLM "${RUN_KEY}" "${NAME}"

  Delete "$SMPROGRAMS\${NAME}.lnk"
  Push "$INSTDIR\pixmerle.exe"
  Call un.DeleteProgram
  Push "$INSTDIR\pixwipe.exe"
  Call un.DeleteProgram
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINST_KEY}"
  ${If} $R8 == 1
    SetErrorLevel ${EXIT_SETTINGS_KEPT}
  ${EndIf}
SectionEnd
