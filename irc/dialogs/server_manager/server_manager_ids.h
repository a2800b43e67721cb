#pragma once
// Template and control numbers of the IRC Server Manager, its pages and its two server editors
// (also read by server_manager.rc).

#define IRC_IDD_SERVER_MANAGER 206
#define IRC_IDD_PERSONAL_PAGE 166
#define IRC_IDD_IDENTD_PAGE 168
#define IRC_IDD_PERFORM_PAGE 167
#define IRC_IDD_ADD_SERVER 106
#define IRC_IDD_EDIT_SERVER 107

#define IRC_IDI_CONNECTED 182

// The manager.
#define IRC_IDC_SM_SERVER 1000
#define IRC_IDC_SM_PORT 1001
#define IRC_IDC_SM_ADD 1049
#define IRC_IDC_SM_EDIT 1050
#define IRC_IDC_SM_DELETE 1051
#define IRC_IDC_SM_TREE 1138
#define IRC_IDC_SM_TABS 1216
#define IRC_IDC_SM_CONNECT 3
#define IRC_IDC_SM_SERVERS_LABEL 1240
#define IRC_IDC_SM_SERVER_LABEL 1241
#define IRC_IDC_SM_PORT_LABEL 1242

// Personal Information.
#define IRC_IDC_PI_NICKNAME 1044
#define IRC_IDC_PI_ALTERNATE 1046
#define IRC_IDC_PI_USER_INFORMATION 1002
#define IRC_IDC_PI_USERNAME 1047
#define IRC_IDC_PI_SAVE 1055
#define IRC_IDC_PI_NICK_ALL 1056
#define IRC_IDC_PI_NICK_GROUP 1057

// Identd.
#define IRC_IDC_ID_ENABLE 1053
#define IRC_IDC_ID_USERID 1217
#define IRC_IDC_ID_SYSTEM 1218
#define IRC_IDC_ID_PORT 1047

// Perform Buffer.
#define IRC_IDC_PB_ENABLE 1207
#define IRC_IDC_PB_COMMANDS 1000
#define IRC_IDC_PB_ALL 1219
#define IRC_IDC_PB_GROUP 1220

// The editors; the country and group boxes differ between the two templates.
#define IRC_IDC_SE_DESCRIPTION 1000
#define IRC_IDC_SE_HOST 1001
#define IRC_IDC_SE_PORT 1002
#define IRC_IDC_SE_PASSWORD 1056
#define IRC_IDC_ADD_COUNTRY 1164
#define IRC_IDC_ADD_GROUP 1165
#define IRC_IDC_EDIT_COUNTRY 1165
#define IRC_IDC_EDIT_GROUP 1166
#define IRC_IDC_EDIT_OK 3
