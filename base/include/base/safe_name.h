#pragma once
/// The two gates through which outside text becomes part of a path or an ini key.

#include <string>
#include <string_view>

namespace base {

/// Makes `text` usable as one file name: path separators, `: * ? " < > |` and control bytes become
/// `_`, trailing dots and blanks are dropped, and a device name (CON, NUL, COM1, also with an
/// extension) or an empty result gets a leading `_`. The result never names another directory.
std::string safeFileName(std::string_view text);

/// Makes `text` usable as an ini key: a leading `[` or `;`, any `=` and control bytes are written
/// as `%XX`, so that the text can neither start a section or comment nor end the key early.
std::string iniKey(std::string_view text);

}  // namespace base
