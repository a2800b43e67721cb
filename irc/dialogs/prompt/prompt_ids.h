#pragma once
// Template and control numbers of the prompt and choose-connection dialogs (also read by prompt.rc).

#define IRC_IDD_PROMPT 158
#define IRC_IDD_CHOOSE_CONNECTION 155

#define IRC_IDC_PROMPT_ANSWER 1000
#define IRC_IDC_PROMPT_LABEL 1183
#define IRC_IDC_CHOOSE_LABEL 1191
#define IRC_IDC_CHOOSE_LIST 1024
