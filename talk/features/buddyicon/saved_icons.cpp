/*
 * Picks from the saved icons those that fit one connection, by medium and by connection name, and
 * returns copies in the settings' order.
 */
#include "talk/features/buddyicon/saved_icons.h"

#include "base/ascii.h"

namespace talk::buddyicon {

std::vector<settings::PersonalBuddyIcon> savedIconsFor(const settings::TalkSettings& settings, int mediumId,
                                                       const std::optional<std::string>& connectionName) {
    const bool oneForAll = settings.oneIconForAll != 0;
    const int wantedMedium = oneForAll ? settings::kDefaultMedium : mediumId;
    const std::optional<std::string> wantedName = oneForAll ? std::nullopt : connectionName;
    std::vector<settings::PersonalBuddyIcon> chosen;
    for (const settings::PersonalBuddyIcon& icon : settings.personalIcons) {
        // Two names are compared without regard to case; otherwise both must be absent. For a
        // connection "Bob", a record "bob" fits and a record without a name does not.
        const bool sameName = icon.realname && wantedName ? base::equalsFolded(*icon.realname, *wantedName)
                                                          : !icon.realname && !wantedName;
        if (icon.mediumId == wantedMedium && sameName) {
            chosen.push_back(icon);
        }
    }
    return chosen;
}

}  // namespace talk::buddyicon
