#pragma once
// The host's dialog resources and their controls; read by the resource script too.

#define kProxyDialog 200
#define kProxyTypeBox 201
#define kProxyHostBox 202
#define kProxyPortBox 203
#define kProxyAuthenticateBox 204
#define kProxyUserBox 205
#define kProxyPasswordBox 206
