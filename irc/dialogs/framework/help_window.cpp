/*
 * Keeps at most one help dialog in a slot that the dialog itself clears through `onEnd` when its
 * window goes, whichever side closes it.
 */
#include "irc/dialogs/framework/help_window.h"

namespace irc::dialogs {
namespace {

class HelpDialog final : public ModelessDialog {
public:
    explicit HelpDialog(const DialogEnvironment& environment) : ModelessDialog(environment) {}

    bool open(int templateId, HWND parent, HWND around) {
        if (!create(templateId, parent)) {
            return false;
        }
        centreAndShow(around);
        return true;
    }

private:
    bool onCommand(int control, int notification) override {
        if (control == IDOK) {
            // This deletes the object, so no member may be touched afterwards. Escape comes as
            // IDCANCEL and is left to the base.
            close();
            return true;
        }
        return ModelessDialog::onCommand(control, notification);
    }
};

}  // namespace

void HelpWindow::open(HWND parent, HWND around) {
    if (slot_ != nullptr) {
        return;
    }
    auto* dialog = new HelpDialog(environment_);
    slot_ = dialog;
    dialog->onEnd = [this] { slot_ = nullptr; };
    // Without a window no WM_NCDESTROY will come to delete the object, so it is deleted here.
    if (!dialog->open(templateId_, parent, around) && dialog->window() == nullptr) {
        slot_ = nullptr;
        delete dialog;
    }
}

void HelpWindow::close() {
    if (slot_ != nullptr) {
        slot_->close();
    }
}

}  // namespace irc::dialogs
