#pragma once
/// The dialog templates of talk.dll and their controls (talk_dialogs.rc).

#define IDD_SERVER_CHOOSER 153
#define IDD_JOIN_QUERY 154
#define IDD_RESUME 180

#define IDC_SERVER_LIST 1011
#define IDC_JOIN_TEXT 1015
#define IDC_JOIN_LABEL 1016

#define IDC_RESUME_NICK 1011
#define IDC_RESUME_FILE 1012
#define IDC_RESUME_OVERWRITE 1019
#define IDC_RESUME_LOCAL_SIZE 1020
#define IDC_RESUME_REMOTE_SIZE 1021

#define IDD_INTRO 188
#define IDC_INTRO_DONT_SHOW 1158
