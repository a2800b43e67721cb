#pragma once
/// The List Channels window, one at a time, with its "Which server?" and help windows. It keeps the
/// list's connection, count and source as its own state. A list from a server arrives through the
/// engine's channel-list feed, which this window's owner answers by posting to the window; a list
/// file is read on a thread of its own, which the window stops and waits for before it goes.

#include "irc/dialogs/framework/help_window.h"
#include "irc/dialogs/framework/modeless_dialog.h"
#include "irc/engine/state/channel_list_feed.h"

#include <atomic>
#include <functional>
#include <string>

namespace irc {
class Engine;
}

namespace irc::dialogs {

class ChannelListWindow final : public ChannelListSink {
public:
    /// `userDirectory` gives the directory the list files live in, ending in its separator.
    ChannelListWindow(const DialogEnvironment& environment, Engine& engine,
                      std::function<std::string()> userDirectory);
    ~ChannelListWindow() override;
    ChannelListWindow(const ChannelListWindow&) = delete;
    ChannelListWindow& operator=(const ChannelListWindow&) = delete;

    /// Opens the window centred on the screen; nothing when it is open.
    void open();
    HWND window() const;
    HWND whichServerWindow() const;
    void close();

    /// The engine thread: rows or the list's end wait in the feed.
    void channelListWaiting() override;

private:
    friend class ChannelListDialog;
    void openWhichServer(HWND around, std::string channel);

    DialogEnvironment environment_;
    Engine& engine_;
    std::function<std::string()> userDirectory_;
    ModelessDialog* slot_ = nullptr;
    ModelessDialog* whichServer_ = nullptr;
    HelpWindow help_;
    std::atomic<HWND> target_{nullptr};
};

}  // namespace irc::dialogs
