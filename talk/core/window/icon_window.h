#pragma once
/// What a message window offers the buddy-icon question it may have open. The window declares
/// it here so that the prompt, a feature, can reach the window without the window knowing it.

#include <cstdint>
#include <string>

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

}  // namespace talk::window
