#pragma once
/// The engine as the contact lists and the timer list see it: adapters over `EngineState`, made
/// for the length of one engine call. Server lines and host reports go to the call's outbox.

#include "irc/engine/contacts/contact_environment.h"
#include "irc/engine/engine_state.h"
#include "irc/engine/state/timer_list.h"

namespace irc {

class EngineContacts final : public ContactEnvironment {
public:
    explicit EngineContacts(EngineState& state) : state_(state) {}

    void status(int connectionId, std::string_view text) override;
    void sendServer(int connectionId, std::string line) override;
    std::vector<ContactConnection> connections() override;
    bool isOnChannel(int connectionId, std::string_view channel) override;
    std::vector<ChannelPerson> channelMembers(int connectionId, std::string_view channel) override;
    std::optional<std::string> memberUserHost(int connectionId, std::string_view nick) override;
    LookupQueue* lookups(int connectionId) override;
    void reportContact(const ContactReport& report) override;
    void announceContact(const std::string& contactText, const std::string& nick) override;
    int settingValue(std::string_view name) override;
    void setSetting(std::string_view name, std::string_view value) override;
    std::int64_t now() override;
    std::int64_t localOffset() override;

private:
    EngineState& state_;
};

/// Command timers run their lines as typed on their connection's console; script timers call the
/// interpreter.
class EngineTimers final : public TimerRunner {
public:
    explicit EngineTimers(EngineState& state) : state_(state) {}

    bool connectionExists(int connectionId) override;
    void status(int connectionId, std::string_view text) override;
    void runCommand(int connectionId, std::string_view line) override;
    void runScript(int connectionId, const std::string& functionName, const std::string& scriptName) override;

private:
    EngineState& state_;
};

/// Another program's notify list: each nick becomes a global notify entry with the mask "*!*@*", an
/// entry of every registered connection and a contact of the host.
void importNotifyList(EngineState& state, const std::vector<std::string>& nicks);

/// A contact the host kept ("nick:count:masks"), handed back before the first connection: a global
/// notify entry with up to count of the masks, and the contact's menu. The entry's nick, or null
/// when the text names no nick or the nick is already followed.
const std::string* addStoredContact(EngineState& state, const std::string& contactText);

/// A contact the user added through the host: a global notify entry with the mask "*!*@*", the
/// contact's menu, and an entry of every registered connection.
void addNewContact(EngineState& state, const std::string& contactText);

/// The host removed a contact: its notify entries go everywhere, unwatched on WATCH servers.
void removeContact(EngineState& state, const std::string& contactText);

/// The notify poll of every registered connection, as the loop runs it every ten seconds.
void pollNotify(EngineState& state);

}  // namespace irc
