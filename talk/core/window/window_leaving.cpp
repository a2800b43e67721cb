/*
 * Takes a closing window's entry out of the channel bar and reports the close, either as a slash
 * command through the caller's `engine` function or as a request to the medium, depending on the
 * group's medium and the window's type. Bar item numbers are kept in the group and its window
 * entries, with -1 for no item, so a number is reset as soon as its item is removed. The
 * conversation report ignores consoles, which have a report of their own.
 */
#include "talk/core/window/window_leaving.h"

#include <cstdint>

#include "sdk/medium_requests.h"

namespace talk::window {

void leaveBar(WindowHost& host, ConnectionGroup& group, WindowEntry& own, WindowType type) {
    ChannelBarList& bar = host.bar();
    if (type == WindowType::Console && group.mediumId() == kEngineMedium) {
        for (int* header : {&group.channelHeaderItem, &group.privateHeaderItem}) {
            if (*header != -1) {
                bar.removeItem(*header);
                *header = -1;
            }
        }
    }
    if (!own.removedFromBar && own.barItem != -1) {
        bar.removeItem(own.barItem);
        own.barItem = -1;
    }
    own.removedFromBar = true;
    // Must run after the window's own item is gone, or the window would count itself. With two
    // chats under the console's item, the first to leave finds one child and keeps the folder, the
    // second finds none and removes it.
    if (type != WindowType::Console && type != WindowType::Query && type != WindowType::Channel) {
        if (WindowEntry* folder = group.console(); folder != nullptr && folder->barItem != -1) {
            if (bar.countChildren(folder->barItem) == 0) {
                bar.removeItem(folder->barItem);
                folder->barItem = -1;
            }
        }
    }
}

// `window.name` is a reference that is read again after the first engine call, so the string
// behind it must outlive the window, which such a call may destroy.
void tellConversationClosed(WindowHost& host, ConnectionGroup& group, const LeavingWindow& window,
                            const std::function<void(const std::string&)>& engine) {
    const auto tellMedium = [&] {
        sdk::WindowClosedRequest closed{window.connectionId, window.name.c_str(), window.entryNumber};
        sdk::HostSender(host.requests()).send(closed, group.engineNumber());
    };
    switch (window.type) {
        case WindowType::Channel:
            if (group.mediumId() == kEngineMedium) {
                engine("/part " + window.name);
            } else {
                tellMedium();
            }
            return;
        case WindowType::DccChat:
        case WindowType::EncryptedDccChat:
        case WindowType::DccConference:
        case WindowType::EncryptedDccConference: {
            const char* kind = window.type == WindowType::DccChat            ? "chat"
                               : window.type == WindowType::EncryptedDccChat ? "echat"
                                                                             : "conf";
            engine("/dcc close " + std::string(kind) + " " + window.name);
            // The group learns of the coming close before `/closedccwindow` goes out.
            group.expectDccWindowClosed(window.name);
            engine("/closedccwindow " + window.name);
            return;
        }
        case WindowType::Query:
            tellMedium();
            return;
        case WindowType::Console:
        case WindowType::MultipleRecipients:
            return;
    }
}

// With the engine's medium both reports go out, the command first; another medium gets the request
// alone.
void tellConsoleClosed(WindowHost& host, ConnectionGroup& group, const LeavingWindow& window,
                       const std::function<void(const std::string&)>& engine) {
    if (group.mediumId() == kEngineMedium) {
        engine("/killconsole");
    }
    sdk::ConsoleClosedRequest closed{
        .connectionId = window.connectionId, .windowName = window.name.c_str(), .mediumId = group.mediumId()};
    host.requests().request(closed.kTarget, static_cast<std::int32_t>(closed.kCode), group.engineNumber(),
                            &closed);
    host.updateConnectionState();
}

}  // namespace talk::window
