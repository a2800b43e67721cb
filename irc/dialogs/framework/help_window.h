#pragma once
/// The plain help windows (ban types, channel list help, friend access letters): a template of
/// static texts that OK or Escape closes, one window per kind.

#include "irc/dialogs/framework/modeless_dialog.h"

namespace irc::dialogs {

class HelpWindow {
public:
    HelpWindow(const DialogEnvironment& environment, int templateId)
        : environment_(environment), templateId_(templateId) {}
    ~HelpWindow() { close(); }
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    /// Opens the window centred on `around`, owned by `parent`; nothing when it is open.
    void open(HWND parent, HWND around);
    HWND window() const { return slot_ ? slot_->window() : nullptr; }
    void close();

private:
    DialogEnvironment environment_;
    int templateId_;
    ModelessDialog* slot_ = nullptr;
};

}  // namespace irc::dialogs
