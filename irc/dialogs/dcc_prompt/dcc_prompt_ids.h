#pragma once
// Template and control numbers of the DCC accept prompt (also read by dcc_prompt.rc).

#define IRC_IDD_DCC_PROMPT 169

#define IRC_IDC_DCC_QUESTION 1268
#define IRC_IDC_DCC_NICK 1270
#define IRC_IDC_DCC_CONNECTION 1184
#define IRC_IDC_DCC_KIND 1269
