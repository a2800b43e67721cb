#include "richtext/control/clipboard.h"

#include <cstring>

#include "win32/unique_handle.h"

namespace richtext {
namespace {

win32::GlobalMemory blockOf(std::string_view text) {
    win32::GlobalMemory block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1));
    auto* bytes = block ? static_cast<char*>(::GlobalLock(block.get())) : nullptr;
    if (bytes == nullptr) {
        return {};
    }
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = '\0';
    ::GlobalUnlock(block.get());
    return block;
}

/// Hands the block to the clipboard, which owns it from then on; a refused block is freed.
void offer(UINT format, win32::GlobalMemory block) {
    if (block && ::SetClipboardData(format, block.get()) != nullptr) {
        block.release();
    }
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
    offer(CF_TEXT, blockOf(plain));
    if (aolMail) {
        offer(registeredFormat(kAolMailFormat), blockOf(*aolMail));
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
