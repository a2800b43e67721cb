#pragma once
/// The introduction shown with the first query after `talk` is loaded, until the user asks for it
/// no more ("Intro Window" of section "Message Window" in talk.ini).

#include <windows.h>

#include <string>

#include "sdk/host_request.h"

namespace talk::window {

inline constexpr const char* kIntroSection = "Message Window";
inline constexpr const char* kIntroKey = "Intro Window";

/// Opens the modeless dialog over `parent`, registered with the host so that Tab and Enter work in
/// it. It remembers `iniPath` itself, so the window that opened it may go first; `host` must outlive
/// the dialog.
void showIntroDialog(HINSTANCE instance, HWND parent, const std::string& iniPath, sdk::RequestPort& host);

}  // namespace talk::window
