/*
 * Rewrites text byte by byte for two uses: `safeFileName` replaces what a file name cannot hold,
 * losing the original characters, while `iniKey` keeps their values as hex escapes. Neither
 * reports failure; an empty text becomes "_" as a file name but stays empty as a key.
 */
#include "base/safe_name.h"

#include <array>

#include "base/ascii.h"

namespace base {
namespace {

constexpr std::string_view kForbidden = "/\\:*?\"<>|";

constexpr std::array<std::string_view, 4> kPlainDevices = {"CON", "PRN", "AUX", "NUL"};
constexpr std::array<std::string_view, 2> kNumberedDevices = {"COM", "LPT"};

bool isDeviceName(std::string_view name) {
    // Only the part before the first dot counts, so "con.tar.gz" is matched as "con".
    const std::string_view stem = name.substr(0, name.find('.'));
    for (const std::string_view device : kPlainDevices) {
        if (equalsFolded(stem, device)) {
            return true;
        }
    }
    // A digit from 1 to 9 is required: "COM1" matches, "COM0" and "COM10" do not.
    if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9') {
        for (const std::string_view device : kNumberedDevices) {
            if (equalsFolded(stem.substr(0, 3), device)) {
                return true;
            }
        }
    }
    return false;
}

void appendEscaped(std::string& out, char c) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    // High half first: '=' is 0x3D and becomes "%3D".
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0f];
}

}  // namespace

std::string safeFileName(std::string_view text) {
    std::string name;
    name.reserve(text.size() + 1);
    for (const char c : text) {
        name += (isControlByte(c) || kForbidden.find(c) != std::string_view::npos) ? '_' : c;
    }
    // Trimming comes before the checks below because it can expose a device name or leave nothing:
    // "NUL. " ends as "_NUL", ".." as "_".
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) {
        name.pop_back();
    }
    if (name.empty() || isDeviceName(name)) {
        name.insert(name.begin(), '_');
    }
    return name;
}

std::string iniKey(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool leadingMark = i == 0 && (c == '[' || c == ';');
        if (leadingMark || c == '=' || isControlByte(c)) {
            appendEscaped(key, c);
        } else {
            key += c;
        }
    }
    return key;
}

}  // namespace base
