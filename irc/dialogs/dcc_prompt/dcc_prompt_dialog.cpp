/*
 * Asks whether to accept a peer's DCC chat offer and passes the answer to the engine.
 * openDccPrompt makes one self-owned window per offer and lists its handle; the offer's nick,
 * connection and kind live in controls of that window and are read back when a button is pressed.
 * Closing a prompt takes its handle off the list, which closeDccPrompts uses to end those still
 * open.
 */
#include "irc/dialogs/dcc_prompt/dcc_prompt_dialog.h"

#include "irc/dialogs/dcc_prompt/dcc_prompt_ids.h"
#include "irc/dialogs/dcc_prompt/dcc_prompt_rules.h"
#include "irc/engine/engine.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace irc::dialogs {
namespace {

/// The longest text read back from a hidden static.
constexpr std::size_t kLongestField = 512;

std::vector<HWND>& openPrompts() {
    static std::vector<HWND> prompts;
    return prompts;
}

class DccPromptDialog final : public ModelessDialog {
public:
    DccPromptDialog(const DialogEnvironment& environment, Engine& engine)
        : ModelessDialog(environment), engine_(engine) {}

    bool open(sdk::DccPromptKind kind, int connectionId, const std::string& nick) {
        if (!create(IRC_IDD_DCC_PROMPT, nullptr)) {
            return false;
        }
        setItemText(IRC_IDC_DCC_QUESTION, dccPromptQuestion(kind, nick));
        setItemText(IRC_IDC_DCC_NICK, nick);
        setItemText(IRC_IDC_DCC_CONNECTION, std::to_string(connectionId));
        setItemText(IRC_IDC_DCC_KIND, std::to_string(static_cast<int>(kind)));
        centreAndShow(nullptr);
        return true;
    }

private:
    bool onCommand(int control, int notification) override {
        if (control != IDOK && control != IDCANCEL) {
            return ModelessDialog::onCommand(control, notification);
        }
        // The answer is read back from the window, as the window is all the prompt keeps.
        const std::string nick = itemText(IRC_IDC_DCC_NICK, kLongestField);
        const int connectionId = std::atoi(itemText(IRC_IDC_DCC_CONNECTION, kLongestField).c_str());
        // open stores the kind as its number, so this test relies on encryptedChat having the
        // value 1; other text counts as a plain chat.
        const auto kind = itemText(IRC_IDC_DCC_KIND, kLongestField) == "1" ? sdk::DccPromptKind::encryptedChat
                                                                           : sdk::DccPromptKind::chat;
        const bool accepted = control == IDOK;
        // engine_ is a member and cannot be read once close() has ended the object, so the
        // reference is taken out first, like the other values above.
        Engine& engine = engine_;
        close();  // the object ends here
        engine.withState(
            [&](EngineState& state) { answerDccPrompt(state, kind, connectionId, nick, accepted); });
        return true;
    }

    Engine& engine_;
};

}  // namespace

HWND openDccPrompt(const DialogEnvironment& environment, Engine& engine, sdk::DccPromptKind kind,
                   int connectionId, const std::string& nick) {
    auto* dialog = new DccPromptDialog(environment, engine);
    if (!dialog->open(kind, connectionId, nick)) {
        delete dialog;
        return nullptr;
    }
    const HWND window = dialog->window();
    openPrompts().push_back(window);
    // The handle is captured by value, so the removal does not need the dialog.
    dialog->onEnd = [window] { std::erase(openPrompts(), window); };
    return window;
}

void closeDccPrompts() {
    // Works on a copy, because each destroyed prompt erases itself from the real list and would
    // invalidate the loop's iterators.
    const std::vector<HWND> prompts = openPrompts();
    for (const HWND prompt : prompts) {
        DestroyWindow(prompt);  // each prompt owns itself and leaves the list as it goes
    }
}

}  // namespace irc::dialogs
