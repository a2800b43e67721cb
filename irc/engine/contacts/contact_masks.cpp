/*
 * Builds friend and enemy masks from a user@host text. Both public builders first drop the ident
 * mark and send numeric hosts through numericMask; they differ in how named hosts are widened and
 * in whether a failure carries a reason.
 */
#include "irc/engine/contacts/contact_masks.h"

#include "base/ascii.h"
#include "irc/engine/protocol/tokens.h"

#include <algorithm>

namespace irc {

namespace {

/// "*!user@" and the numeric host without its last number and dot, then ".*".
std::optional<std::string> numericMask(std::string_view user, std::string_view host) {
    const std::size_t last = host.rfind('.');
    if (last == std::string_view::npos) {
        return std::nullopt;
    }
    return "*!" + std::string(user) + "@" + std::string(host.substr(0, last)) + ".*";
}

}  // namespace

// Removes one "~" at most. The result points into the caller's text, so it must not outlive it.
std::string_view withoutIdentMark(std::string_view userHost) {
    if (!userHost.empty() && userHost.front() == '~') {
        userHost.remove_prefix(1);
    }
    return userHost;
}

std::optional<std::string> userHostMask(std::string_view userHost) {
    userHost = withoutIdentMark(userHost);
    UserHostParts parts;
    switch (maskFromUserHost(userHost, parts)) {
        case UserHostSplit::BadMask:
            return std::nullopt;
        case UserHostSplit::NumericHost:
            return numericMask(parts.user, userHost.substr(userHost.find('@') + 1));
        case UserHostSplit::Ok:
            break;
    }
    // Without leading labels "*." would ask for one more label than the host has.
    return "*!*" + parts.user + (parts.leadingLabels.empty() ? "@" : "@*.") + parts.domain;
}

FriendMaskResult friendAddMask(std::string_view userHost) {
    userHost = withoutIdentMark(userHost);
    const std::size_t at = userHost.find('@');
    if (at == std::string_view::npos) {
        return {.refusal = FriendMaskRefusal::NoAt};
    }
    const std::string_view user = userHost.substr(0, at);
    const std::string_view host = userHost.substr(at + 1);
    // A host without ASCII letters counts as numeric. That includes an empty host, which has no
    // dot and is refused with NoDot.
    if (std::none_of(host.begin(), host.end(), [](char c) { return base::isAsciiAlpha(c); })) {
        if (auto mask = numericMask(user, host)) {
            return {.mask = std::move(mask)};
        }
        return {.refusal = FriendMaskRefusal::NoDot};
    }
    const std::size_t last = host.rfind('.');
    if (last == std::string_view::npos) {
        return {.refusal = FriendMaskRefusal::BadHost};
    }
    // For a host whose only dot comes first, last - 1 would wrap around and the search would find
    // that same dot again.
    const std::size_t before = last == 0 ? std::string_view::npos : host.rfind('.', last - 1);
    if (before == std::string_view::npos) {
        return {.mask = "*!" + std::string(userHost)};
    }
    return {.mask = "*!" + std::string(user) + "@*." + std::string(host.substr(before + 1))};
}

}  // namespace irc
