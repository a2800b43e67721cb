#include "richtext/control/link_scheme.h"

#include "base/ascii.h"

namespace richtext {

std::string linkScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !base::isAsciiAlpha(url[0])) {
        return {};
    }
    const std::string_view scheme = url.substr(0, colon);
    for (const char c : scheme) {
        if (!base::isAsciiAlpha(c) && !base::isAsciiDigit(c) && c != '+' && c != '-' && c != '.') {
            return {};
        }
    }
    if (base::toAsciiLower(url.substr(0, 4)) == "www.") {
        return {};
    }
    return std::string(scheme);
}

LinkTarget linkTarget(std::string_view url) {
    LinkTarget target;
    target.scheme = base::toAsciiLower(linkScheme(url));
    if (target.scheme.empty()) {
        target.url = "http://" + std::string(url);
        target.scheme = "http";
    } else {
        target.url = std::string(url);
    }
    target.needsConfirmation = target.scheme != "http" && target.scheme != "https";
    return target;
}

std::string commandProgram(std::string_view openCommand) {
    std::string upper(openCommand);
    for (char& c : upper) {
        c = base::toAsciiUpper(c);
    }
    const std::size_t exe = upper.find(".EXE");
    if (exe == std::string::npos || exe + 4 >= upper.size()) {
        return upper;
    }
    std::size_t end = exe + 4;
    if (upper[end] == '"') {
        ++end;
    }
    return upper.substr(0, end);
}

std::string quotedArgument(std::string_view url) {
    std::string out = "\"";
    for (const char c : url) {
        if (c == '"') {
            out += "%22";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace richtext
