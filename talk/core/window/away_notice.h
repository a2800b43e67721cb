#pragma once
/// The "Away" container, where new chat windows gather while the user is away, and the notice
/// that tells of it once while `talk` is loaded.

#include <windows.h>

#include <optional>
#include <string>

#include "talk/core/window/window_host.h"

namespace talk::window {

/// True for the "Away" container (any case).
bool isAwayContainer(const std::optional<std::string>& container);
/// Shows the notice, owned by `owner`, and notes that it has been shown.
void showAwayNotice(WindowHost& host, HWND owner);

}  // namespace talk::window
