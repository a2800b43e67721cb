#pragma once
/// Hands a clicked address to the system's browser, asking first about any scheme but http and
/// https, and saves a linked or shown file through the save dialog with its overwrite prompt.

#include <windows.h>

#include <string>

namespace richtext {

/// True when the user answered Yes for `scheme`.
bool confirmLinkScheme(HWND owner, const std::string& scheme);
void openLink(HWND owner, const std::string& url, bool newBrowser);
/// Offers `path` in the save dialog and copies it where the user chose; reports a failed copy.
void saveFileAs(HWND owner, const std::string& path);

}  // namespace richtext
