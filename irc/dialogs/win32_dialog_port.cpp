#include "irc/dialogs/win32_dialog_port.h"

#include "irc/dialogs/menus/irc_menus.h"
#include "irc/dialogs/prompt/prompt_dialogs.h"
#include "irc/engine/engine.h"
#include "sdk/medium_requests.h"

namespace irc::dialogs {

Win32DialogPort::Win32DialogPort(const DialogEnvironment& environment, Engine& engine)
    : environment_(environment),
      engine_(engine),
      prompts_(environment, engine),
      channelManager_(environment, engine) {}

void Win32DialogPort::openChannelList() {
    if (channelList) {
        channelList();
    }
}

void Win32DialogPort::openChannelManager(int connectionId, const std::string& channel) {
    channelManager_.open(connectionId, channel);
}

void Win32DialogPort::chooseConnection(const std::string& nick) {
    if (menus_ == nullptr) {
        return;
    }
    openChooseConnection(environment_, *menus_, nick, engine_.withState([](EngineState& state) {
        return connectionChoices(state, ChoiceName::Host);
    }));
}

void Win32DialogPort::messageBox(const std::string& text, const std::string& caption) {
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK);
}

void Win32DialogPort::addContact(const std::string& nick, const std::string& contactText) {
    if (environment_.host == nullptr) {
        return;
    }
    sdk::ContactAddRequest request{.contactText = contactText.c_str(), .nick = nick.c_str()};
    environment_.host->request(sdk::Component::buddy,
                               static_cast<std::int32_t>(sdk::BuddyCode::addContactFromMenu),
                               sdk::kHostInstance, &request);
}

void Win32DialogPort::focusQueryWindow(int connectionId, int windowId, const std::string& nick) {
    if (bringQueryToFront) {
        bringQueryToFront(connectionId, windowId, nick);
    }
}

}  // namespace irc::dialogs
