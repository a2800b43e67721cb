#pragma once
// The host's dialog resources and their controls; read by the resource script too.

#define kProxyDialog 200
#define kProxyTypeBox 201
#define kProxyHostBox 202
#define kProxyPortBox 203
#define kProxyAuthenticateBox 204
#define kProxyUserBox 205
#define kProxyPasswordBox 206

#define kPreferencesDialog 210
#define kPreferencesTree 211
#define kPreferencesBanner 212
#define kPreferencesApply 213

#define kWizardDialog 220
#define kWizardBanner 221
#define kWizardBack 222
#define kWizardNext 223
#define kWizardIntro 224
#define kWizardAddContact 225
#define kWizardImport 226
#define kWizardImportFile 227
#define kWizardBrowse 228
