#pragma once
/// What the list editors' lookup dialogs show when the server answers a nick lookup.

#include "irc/engine/state/editor_lookups.h"

#include <optional>
#include <string>

namespace irc::dialogs {

struct LookupShown {
    /// The text for the mask field; none leaves it as it is.
    std::optional<std::string> mask;
    std::string status;
};

/// "Name resolved." with the mask made from the user@host; "Error" and "Error resolving name." for
/// a user@host no mask can be made from; "User not on IRC." when the server does not know the nick.
/// None for a numeric host without a dot, which changes nothing.
std::optional<LookupShown> lookupShown(const EditorLookupAnswer& answer);

}  // namespace irc::dialogs
