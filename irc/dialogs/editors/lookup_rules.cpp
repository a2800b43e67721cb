#include "irc/dialogs/editors/lookup_rules.h"

#include "base/ascii.h"
#include "irc/engine/contacts/contact_masks.h"

#include <algorithm>

namespace irc::dialogs {

std::optional<LookupShown> lookupShown(const EditorLookupAnswer& answer) {
    if (!answer.userHost) {
        return LookupShown{std::nullopt, "User not on IRC."};
    }
    const std::string& userHost = *answer.userHost;
    const std::size_t at = userHost.find('@');
    if (at != std::string::npos) {
        const std::string_view host = std::string_view(userHost).substr(at + 1);
        if (!host.empty() &&
            std::all_of(host.begin(), host.end(), [](char c) { return base::isAsciiDigit(c); })) {
            return std::nullopt;
        }
    }
    if (const std::optional<std::string> mask = userHostMask(userHost)) {
        return LookupShown{*mask, "Name resolved."};
    }
    return LookupShown{std::string("Error"), "Error resolving name."};
}

}  // namespace irc::dialogs
