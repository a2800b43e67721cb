#pragma once
/// The clipboard as the controls use it: text out (plain, and the host media's "AOLMAIL" HTML),
/// text in, every block read only as far as its own size.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace richtext {

inline constexpr const char* kAolMailFormat = "AOLMAIL";
inline constexpr const char* kHtmlFormat = "HTML Format";

/// Replaces the clipboard's contents; false when it could not be opened.
bool putClipboardText(HWND owner, std::string_view plain, std::optional<std::string_view> aolMail = {});

/// The bytes of one format, up to its first zero byte or the block's end.
std::optional<std::string> readClipboardFormat(HWND owner, UINT format);
bool clipboardHasFormat(UINT format);
UINT registeredFormat(const char* name);

/// The bytes of a global block, bounded by its size and its first zero byte.
std::string globalBlockText(HGLOBAL block);

}  // namespace richtext
