#pragma once
// Template and control numbers of the Finger dialog (also read by finger.rc).

#define IRC_IDD_FINGER 123

#define IRC_IDC_FG_ADDRESS 1003
#define IRC_IDC_FG_DELETE 1155
#define IRC_IDC_FG_ANSWER 1000
#define IRC_IDC_FG_STATUS 1119
#define IRC_IDC_FG_FINGER 1114
#define IRC_IDC_FG_STOP 3
#define IRC_IDC_FG_ADDRESS_LABEL 1120
