/*
 * Shows the small windows that ask for one line of text or for a connection, and hands the result
 * on. PromptDialogs makes each PromptDialog on the heap and tracks it by raw pointer; the dialog
 * owns itself, and its onEnd hook takes the pointer out of the tracking again. On OK a prompt
 * reads its edit box first and then runs acceptPrompt under the engine lock, so that message boxes
 * come after the lock is released. ChooseConnectionDialog is not tracked: it turns the selected
 * line into a connection id and passes that to the menus.
 */
#include "irc/dialogs/prompt/prompt_dialogs.h"

#include "irc/dialogs/menus/irc_menus.h"
#include "irc/dialogs/prompt/prompt_ids.h"
#include "irc/dialogs/prompt/prompt_table.h"
#include "irc/engine/engine.h"

#include <algorithm>

namespace irc::dialogs {
namespace {

/// The longest answer read from the edit box.
constexpr std::size_t kLongestAnswer = 1024;

// Keeps its own copy of the request, since the window outlives the call that asked for it.
class PromptDialog final : public ModelessDialog {
public:
    PromptDialog(const DialogEnvironment& environment, Engine& engine, PromptRequest request)
        : ModelessDialog(environment), engine_(engine), request_(std::move(request)) {}

    // False means that create() failed; the caller then looks at window() to decide whether it
    // must delete the object itself.
    bool open() {
        if (!create(IRC_IDD_PROMPT, static_cast<HWND>(request_.ownerWindow))) {
            return false;
        }
        const PromptText& text = promptText(request_.kind);
        SetWindowTextA(window(), text.caption);
        setItemText(IRC_IDC_PROMPT_LABEL, text.label);
        // The box takes no more typing than onCommand reads back, both being kLongestAnswer.
        SendMessageA(item(IRC_IDC_PROMPT_ANSWER), EM_LIMITTEXT, kLongestAnswer, 0);
        centreAndShow(static_cast<HWND>(request_.ownerWindow));
        SetFocus(item(IRC_IDC_PROMPT_ANSWER));
        return true;
    }

private:
    // Nothing is filled in here: open() sets the texts and the focus once create() has returned.
    bool onInit() override { return false; }

    bool onCommand(int control, int notification) override {
        if (control != IDOK) {
            return ModelessDialog::onCommand(control, notification);
        }
        const std::string answer = itemText(IRC_IDC_PROMPT_ANSWER, kLongestAnswer);
        const PromptOutcome outcome =
            engine_.withState([&](EngineState& state) { return acceptPrompt(state, request_, answer); });
        // An empty answer leaves the window and its request as they were, for another try. The
        // other outcome closes the prompt, also when its connection is gone.
        if (outcome == PromptOutcome::NeedsAnswer) {
            tell(kPromptEmptyAnswer, "Error");
            SetFocus(item(IRC_IDC_PROMPT_ANSWER));
            return true;
        }
        close();
        return true;
    }

    Engine& engine_;
    PromptRequest request_;
};

// The choices are a snapshot: a connection may drop while the window is open and still be listed.
class ChooseConnectionDialog final : public ModelessDialog {
public:
    ChooseConnectionDialog(const DialogEnvironment& environment, IrcMenus& menus, std::string nick,
                           std::vector<ConnectionChoice> choices)
        : ModelessDialog(environment), menus_(menus), nick_(std::move(nick)), choices_(std::move(choices)) {}

    bool open() {
        if (!create(IRC_IDD_CHOOSE_CONNECTION, nullptr)) {
            return false;
        }
        centreAndShow(nullptr);
        return true;
    }

private:
    bool onInit() override {
        // Lines keep the list's order, so that a line's number finds its connection.
        for (const ConnectionChoice& choice : choices_) {
            SendMessageA(item(IRC_IDC_CHOOSE_LIST), LB_INSERTSTRING, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(choice.text.c_str()));
        }
        return true;
    }

    bool onCommand(int control, int notification) override {
        if (control != IDOK) {
            return ModelessDialog::onCommand(control, notification);
        }
        const LRESULT selected = SendMessageA(item(IRC_IDC_CHOOSE_LIST), LB_GETCURSEL, 0, 0);
        // LB_ERR is negative, so it is tested before the cast to an unsigned type.
        if (selected == LB_ERR || static_cast<std::size_t>(selected) >= choices_.size()) {
            tell("Please select a connection!", "Error");
            return true;
        }
        const int connectionId = choices_[static_cast<std::size_t>(selected)].connectionId;
        const std::string nick = nick_;
        IrcMenus& menus = menus_;
        close();  // the object ends here; only locals are used below
        menus.sendMessageFrom(connectionId, nick);
        return true;
    }

    IrcMenus& menus_;
    std::string nick_;
    std::vector<ConnectionChoice> choices_;
};

}  // namespace

PromptDialogs::~PromptDialogs() {
    closeAll();
}

// A second request of a single kind is dropped while the first is open; the open prompt keeps the
// connection it was made for.
void PromptDialogs::open(const PromptRequest& request) {
    const bool single = promptText(request.kind).single;
    if (single && slots_.contains(request.kind)) {
        return;
    }
    auto* dialog = new PromptDialog(environment_, engine_, request);
    if (single) {
        slots_[request.kind] = dialog;
        dialog->onEnd = [this, kind = request.kind] { slots_.erase(kind); };
    } else {
        // Several kick prompts can be open together, so they are told apart by pointer instead of
        // by kind.
        kickPrompts_.push_back(dialog);
        dialog->onEnd = [this, dialog] { std::erase(kickPrompts_, dialog); };
    }
    if (!dialog->open() && dialog->window() == nullptr) {
        // No window was made, so no end will come: forget the dialog here.
        if (dialog->onEnd) {
            // Running the hook by hand clears the slot or list entry before the pointer goes bad.
            dialog->onEnd();
        }
        delete dialog;
    }
}

HWND PromptDialogs::find(PromptKind kind) const {
    const auto found = slots_.find(kind);
    return found == slots_.end() ? nullptr : found->second->window();
}

std::vector<HWND> PromptDialogs::all() const {
    std::vector<HWND> windows;
    for (const auto& [kind, dialog] : slots_) {
        windows.push_back(dialog->window());
    }
    for (const ModelessDialog* dialog : kickPrompts_) {
        windows.push_back(dialog->window());
    }
    return windows;
}

void PromptDialogs::closeAll() {
    // all() returns a copy, which this loop needs: destroying a window removes its dialog from
    // slots_ or kickPrompts_.
    for (HWND window : all()) {
        DestroyWindow(window);  // each prompt owns itself and leaves its slot as it goes
    }
}

HWND openChooseConnection(const DialogEnvironment& environment, IrcMenus& menus, const std::string& nick,
                          std::vector<ConnectionChoice> choices) {
    auto* dialog = new ChooseConnectionDialog(environment, menus, nick, std::move(choices));
    if (!dialog->open()) {
        if (dialog->window() == nullptr) {
            delete dialog;
        }
        return nullptr;
    }
    return dialog->window();
}

}  // namespace irc::dialogs
