#pragma once
/// The Channel Manager window: one at a time, for one channel of one connection, which it keeps as
/// its own state.

#include "irc/dialogs/framework/modeless_dialog.h"

#include <string>

namespace irc {
class Engine;
}

namespace irc::dialogs {

class ChannelManagerWindow {
public:
    ChannelManagerWindow(const DialogEnvironment& environment, Engine& engine)
        : environment_(environment), engine_(engine) {}
    ~ChannelManagerWindow() { close(); }
    ChannelManagerWindow(const ChannelManagerWindow&) = delete;
    ChannelManagerWindow& operator=(const ChannelManagerWindow&) = delete;

    /// Nothing when the dialog is open already.
    void open(int connectionId, const std::string& channel);
    HWND window() const;
    void close();

private:
    DialogEnvironment environment_;
    Engine& engine_;
    ModelessDialog* slot_ = nullptr;
};

}  // namespace irc::dialogs
