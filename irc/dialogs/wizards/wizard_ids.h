#pragma once
// Template and control numbers of the wizard pages (also read by wizards.rc).

#define IRC_IDD_CONFIGURE_IRC 157
#define IRC_IDD_ADD_BUDDY 159
#define IRC_IDD_ADD_HOSTMASK 160
#define IRC_IDD_IMPORT_RESULT 161

// Configure IRC.
#define IRC_IDC_CI_NICKNAME 1178
#define IRC_IDC_CI_ALTERNATE 1179
#define IRC_IDC_CI_USERNAME 1180
#define IRC_IDC_CI_USER_INFORMATION 1181
#define IRC_IDC_CI_IDENTD 1182

// Add buddy.
#define IRC_IDC_AB_NAME 1063
#define IRC_IDC_AB_ADD_BUDDY 1017
#define IRC_IDC_AB_MASKS 1187
#define IRC_IDC_AB_ADD 1188
#define IRC_IDC_AB_REMOVE 1189

// Add Hostmask.
#define IRC_IDC_AH_MASK 1000

// The import result.
#define IRC_IDC_IR_DONE 1106
#define IRC_IDC_IR_FAILED 1115
