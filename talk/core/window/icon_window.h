#pragma once
/// What a message window and the buddy-icon feature ask of each other. Both sides are declared
/// here, so that the feature and the window reach each other without knowing each other.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "talk/core/settings/talk_settings.h"

namespace talk::window {

/// The field a message window keeps for "no prompt".
inline constexpr std::int32_t kNoPrompt = -1;

class IconWindow {
public:
    virtual ~IconWindow() = default;
    /// The prompt's toolkit window id while one is open, else kNoPrompt.
    virtual std::int32_t promptId() const = 0;
    virtual void setPromptId(std::int32_t id) = 0;
    /// Keeps the picture for the contact and shows it in the window.
    virtual void showBuddyIcon(const std::string& path) = 0;
};

/// What a message window needs of the buddy icons.
class BuddyIcons {
public:
    virtual ~BuddyIcons() = default;
    /// Closes the icon question of a window that is going away, dropping the icon.
    virtual void forget(IconWindow& window) = 0;
    /// How long a console stands before it hands its medium the user's saved icons, in ms.
    virtual unsigned savedIconDelay() const = 0;
    /// The user's saved icons that a connection hands its medium, in order.
    virtual std::vector<settings::PersonalBuddyIcon> savedIcons(
        const settings::TalkSettings& settings, int mediumId,
        const std::optional<std::string>& connectionName) const = 0;
};

}  // namespace talk::window
