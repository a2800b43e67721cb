#pragma once
/// The dialogs that slash commands open (LIST, CHANNEL, FINGER). The commands run on the engine
/// thread or the host's; they call this outside the engine lock, and the implementation hands the
/// opening to the user-interface thread.

#include <string>

namespace irc {

class DialogOpener {
public:
    virtual ~DialogOpener() = default;
    virtual void openChannelList() = 0;
    virtual void openChannelManager(int connectionId, const std::string& channel) = 0;
    virtual void openFinger() = 0;
};

}  // namespace irc
