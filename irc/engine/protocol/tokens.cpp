#include "irc/engine/protocol/tokens.h"

#include "base/ascii.h"

#include <algorithm>

namespace irc {

std::optional<std::string_view> splitToken(std::string_view& rest) {
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        rest = {};
        return std::nullopt;
    }
    rest.remove_prefix(start);
    const std::size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    return word;
}

bool isValidNick(std::string_view text) {
    constexpr std::string_view kSpecial = "[]\\`_^{|}";
    const auto leading = [&](char c) {
        return base::isAsciiAlpha(c) || kSpecial.find(c) != std::string_view::npos;
    };
    return !text.empty() && leading(text.front()) && std::all_of(text.begin() + 1, text.end(), [&](char c) {
        return leading(c) || base::isAsciiDigit(c) || c == '-';
    });
}

UserHostSplit maskFromUserHost(std::string_view userHost, UserHostParts& parts) {
    const std::size_t at = userHost.find('@');
    if (at == std::string_view::npos) {
        return UserHostSplit::BadMask;
    }
    parts.user = std::string(userHost.substr(0, at));
    parts.leadingLabels.clear();
    parts.domain.clear();
    const std::string_view host = userHost.substr(at + 1);
    if (host.empty() ||
        std::none_of(host.begin(), host.end(), [](char c) { return base::isAsciiAlpha(c); })) {
        return UserHostSplit::NumericHost;
    }
    const std::size_t last = host.rfind('.');
    if (last == std::string_view::npos) {
        return UserHostSplit::BadMask;
    }
    const std::size_t before = last == 0 ? std::string_view::npos : host.rfind('.', last - 1);
    if (before == std::string_view::npos) {
        parts.domain = std::string(host);
    } else {
        parts.domain = std::string(host.substr(before + 1));
        parts.leadingLabels = std::string(host.substr(0, before));
    }
    return UserHostSplit::Ok;
}

std::string banUserPart(std::string_view user) {
    if (!user.empty() && user.front() == '~') {
        user.remove_prefix(1);
    }
    if (user.size() > 9) {
        user = user.substr(user.size() - 9);
    }
    return std::string(user);
}

std::string wildcardDomain(const UserHostParts& parts) {
    return (parts.leadingLabels.empty() ? "*" : "*.") + parts.domain;
}

}  // namespace irc
