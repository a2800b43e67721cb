#pragma once
/// The Finger window: one at a time. Each Finger press runs a request on a thread of its own; only
/// the newest request writes to the window.

#include "irc/dialogs/framework/modeless_dialog.h"

namespace irc {
class Engine;
class ContactBook;
class FingerTransport;
}  // namespace irc

namespace irc::dialogs {

class FingerWindow {
public:
    /// `transport` connects the requests' threads; it must outlive every request. `book` holds the
    /// common fingers (may be null).
    FingerWindow(const DialogEnvironment& environment, Engine& engine, ContactBook* book,
                 FingerTransport& transport)
        : environment_(environment), engine_(engine), book_(book), transport_(transport) {}
    ~FingerWindow() { close(); }
    FingerWindow(const FingerWindow&) = delete;
    FingerWindow& operator=(const FingerWindow&) = delete;

    /// The open window, or a new one centred on the screen.
    HWND open();
    HWND window() const { return slot_ ? slot_->window() : nullptr; }
    void close();

private:
    DialogEnvironment environment_;
    Engine& engine_;
    ContactBook* book_;
    FingerTransport& transport_;
    ModelessDialog* slot_ = nullptr;
};

}  // namespace irc::dialogs
