#include "irc/dialogs/menus/ban_mask.h"

#include "irc/engine/protocol/tokens.h"

namespace irc::dialogs {

std::optional<std::string> menuBanMask(std::string_view userHost) {
    UserHostParts parts;
    switch (maskFromUserHost(userHost, parts)) {
        case UserHostSplit::BadMask:
            return std::nullopt;
        case UserHostSplit::NumericHost: {
            const std::size_t lastDot = userHost.rfind('.');
            const std::size_t at = userHost.find('@');
            if (lastDot == std::string_view::npos || lastDot < at) {
                return std::nullopt;
            }
            return "*!" + std::string(userHost.substr(0, lastDot)) + ".*";
        }
        case UserHostSplit::Ok:
            break;
    }
    return "*!*" + banUserPart(parts.user) + "@" + wildcardDomain(parts);
}

}  // namespace irc::dialogs
