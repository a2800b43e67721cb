#pragma once
/// What the wizard pages decide without a window: the Configure IRC page's check and store, and the
/// add-buddy page's masks and contact text.

#include "irc/engine/engine_state.h"

#include <optional>
#include <string>
#include <vector>

namespace irc::dialogs {

struct ConfigureIrcFields {
    std::string nickname;
    std::string alternate;
    std::string username;
    std::string userInformation;
    bool identd = false;
};

/// The message of the first empty field, or none when the page may be left (all filled, or all
/// empty).
std::optional<const char*> configureIrcRefusal(const ConfigureIrcFields& fields);

/// The page's OK: identd, and each non-empty field into its setting (the nickname also into every
/// server entry).
void storeConfigureIrc(EngineState& state, const ConfigureIrcFields& fields);

/// The masks a new buddy starts with.
inline constexpr const char* kAnyMask = "*!*@*";

/// The add-buddy page's mask list: a first own mask replaces "*!*@*"; a mask already listed (without
/// regard to case) is refused.
enum class MaskAdd { Added, Empty, Exists };
MaskAdd addBuddyMask(std::vector<std::string>& masks, const std::string& mask);
const char* maskAddText(MaskAdd outcome);

/// The contact text: name, ":", the mask count, ":" and the masks separated by ",".
std::string buddyContactText(const std::string& name, const std::vector<std::string>& masks);

}  // namespace irc::dialogs
