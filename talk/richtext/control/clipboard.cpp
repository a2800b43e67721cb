#include "richtext/control/clipboard.h"

#include <cstring>

namespace richtext {
namespace {

HGLOBAL blockOf(std::string_view text) {
    const HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (block == nullptr) {
        return nullptr;
    }
    auto* bytes = static_cast<char*>(::GlobalLock(block));
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = '\0';
    ::GlobalUnlock(block);
    return block;
}

/// Opens the clipboard for the call and closes it again.
class OpenClipboard {
public:
    explicit OpenClipboard(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
    OpenClipboard(const OpenClipboard&) = delete;
    OpenClipboard& operator=(const OpenClipboard&) = delete;
    ~OpenClipboard() {
        if (open_) {
            ::CloseClipboard();
        }
    }
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

}  // namespace

UINT registeredFormat(const char* name) {
    return ::RegisterClipboardFormatA(name);
}

bool clipboardHasFormat(UINT format) {
    return ::IsClipboardFormatAvailable(format) != FALSE;
}

std::string globalBlockText(HGLOBAL block) {
    if (block == nullptr) {
        return {};
    }
    const SIZE_T size = ::GlobalSize(block);
    const auto* bytes = static_cast<const char*>(::GlobalLock(block));
    if (bytes == nullptr) {
        return {};
    }
    const void* zero = std::memchr(bytes, 0, size);
    std::string text(bytes, zero != nullptr ? static_cast<const char*>(zero) - bytes : size);
    ::GlobalUnlock(block);
    return text;
}

bool putClipboardText(HWND owner, std::string_view plain, std::optional<std::string_view> aolMail) {
    const OpenClipboard clipboard(owner);
    if (!clipboard) {
        return false;
    }
    ::EmptyClipboard();
    if (const HGLOBAL block = blockOf(plain);
        block != nullptr && ::SetClipboardData(CF_TEXT, block) == nullptr) {
        ::GlobalFree(block);
    }
    if (aolMail) {
        if (const HGLOBAL block = blockOf(*aolMail);
            block != nullptr && ::SetClipboardData(registeredFormat(kAolMailFormat), block) == nullptr) {
            ::GlobalFree(block);
        }
    }
    return true;
}

std::optional<std::string> readClipboardFormat(HWND owner, UINT format) {
    const OpenClipboard clipboard(owner);
    if (!clipboard) {
        return std::nullopt;
    }
    const HANDLE data = ::GetClipboardData(format);
    if (data == nullptr) {
        return std::nullopt;
    }
    return globalBlockText(static_cast<HGLOBAL>(data));
}

}  // namespace richtext
