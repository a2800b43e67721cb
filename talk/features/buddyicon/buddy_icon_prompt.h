#pragma once
/// The question a message window asks when a contact's buddy icon arrives and the user wants to
/// be asked: a small skinned window, "Accept buddy icon from bob...", whose "Show" reveals the
/// picture, "Yes" keeps it for the contact, and "No" or closing the window drops it. A message
/// window has at most one open prompt.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/toolkit_table.h"
#include "sdk/window_records.h"
#include "talk/core/window/icon_window.h"

namespace talk::buddyicon {

/// The window size of a prompt, centred on the work area.
inline constexpr std::int32_t kPromptWidth = 374;
inline constexpr std::int32_t kPromptHeight = 76;
/// What a prompt needs of its message window.
using window::IconWindow;
using window::kNoPrompt;

class BuddyIconPrompts : public window::BuddyIcons {
public:
    explicit BuddyIconPrompts(const sdk::Toolkit& toolkit) : toolkit_(toolkit) {}
    /// Frees the prompt states; the host's windows are closed by `closeAll` before.
    ~BuddyIconPrompts() override;
    BuddyIconPrompts(const BuddyIconPrompts&) = delete;
    BuddyIconPrompts& operator=(const BuddyIconPrompts&) = delete;

    /// Asks about the picture at `path` (a file of the temporary directory) for `window`, named
    /// `windowName`, and returns the prompt's window id for the window's prompt field, or
    /// kNoPrompt when the toolkit made no window. A window that has a prompt already gets that
    /// one brought to the front, unchanged. `word` is kept with the prompt.
    std::int32_t ask(const std::string& path, std::int32_t word, const std::string& windowName,
                     IconWindow& window, const sdk::Rectangle& workArea);

    /// Closes the prompt of a message window that is going away, dropping the icon.
    void forget(IconWindow& window) override;
    unsigned savedIconDelay() const override;
    std::vector<settings::PersonalBuddyIcon> savedIcons(
        const settings::TalkSettings& settings, int mediumId,
        const std::optional<std::string>& connectionName) const override;
    /// Closes every prompt (before the toolkit goes away).
    void closeAll();

    std::size_t openCount() const { return prompts_.size(); }

    /// The toolkit's handler: "button-release" with non-zero data on the four buttons, and the
    /// window's own close request ("onAskClose"), which counts as "No".
    static std::intptr_t SDK_CALL onPromptEvent(std::intptr_t window, const char* control, const char* event,
                                                std::intptr_t data, void* context);

private:
    struct Prompt {
        BuddyIconPrompts* owner;
        IconWindow* window;
        std::string path;
        std::int32_t word;
        std::int32_t id = kNoPrompt;
        std::intptr_t handlers = sdk::kNoHandlerChain;
    };
    enum class Answer { show, yes, no };

    void answer(Prompt& prompt, Answer answer);
    /// Takes the prompt out of the list, disconnects and kills its window, and resets the
    /// message window's field.
    std::unique_ptr<Prompt> close(Prompt& prompt);
    Prompt* findFor(const IconWindow& window) const;

    const sdk::Toolkit& toolkit_;
    std::vector<std::unique_ptr<Prompt>> prompts_;
};

}  // namespace talk::buddyicon
