#pragma once
/// The host's own variables that the "Windows" page edits (what happens to a window that loses
/// the focus), read and set through the host's toolkit.

#include "sdk/host_request.h"

namespace talk::prefs {

/// The variable's value; a variable the host does not know reads as the request's answer (0
/// without a handler).
int readHostVariable(sdk::RequestPort& host, const char* name);
void setHostVariable(sdk::RequestPort& host, const char* name, int value);

}  // namespace talk::prefs
