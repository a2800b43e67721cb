#pragma once
/// The common dialogs in which the user picks a file to open or to write.

#include <windows.h>

#include <optional>
#include <string>

namespace talk::window {

/// The chosen path, or none when the user cancelled. `filter` is the dialog's list of pairs of
/// label and pattern, each ended by a null character.
std::optional<std::string> askForFile(HWND owner, const char* filter, bool save);

}  // namespace talk::window
