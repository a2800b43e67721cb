#pragma once
/// The user's own icons saved in the settings, handed to a medium once its console has stood for
/// two seconds: after a restart the medium learns the icon without the user choosing it again.

#include <optional>
#include <string>
#include <vector>

#include "talk/core/settings/talk_settings.h"

namespace talk::buddyicon {

/// How long a console stands before it sends the saved icons, in milliseconds.
inline constexpr unsigned kSavedIconDelay = 2000;

/// The records a connection sends, in order. With one icon for all connections only the records
/// of every medium without a connection name; else those of the connection's medium whose name
/// equals its name in any case, or that have no name when the connection has none.
std::vector<settings::PersonalBuddyIcon> savedIconsFor(const settings::TalkSettings& settings, int mediumId,
                                                       const std::optional<std::string>& connectionName);

}  // namespace talk::buddyicon
