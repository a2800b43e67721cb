#pragma once
/// The engine's DCC: peers' requests from PRIVMSG and the /dcc command, over the session table in
/// `EngineState` and the `DccPort` the plug-in attaches.

#include "irc/engine/dcc/dcc_command.h"
#include "irc/engine/dcc/dcc_side.h"
#include "irc/engine/engine_state.h"

#include <string_view>

namespace irc {

dcc::DccSettings dccSettings(const Settings& settings);

/// The DCC outside of one engine call: status lines, server lines and events go through the
/// state; what reaches the port is queued to run outside the lock.
class EngineDccSide final : public dcc::DccSide {
public:
    explicit EngineDccSide(EngineState& state) : state_(state) {}

    void status(std::int32_t connectionId, const std::string& line) override;
    bool sendServer(std::int32_t connectionId, const std::string& text) override;
    std::string ownNick(std::int32_t connectionId) override;
    void startWorker(const dcc::SessionPtr& session, dcc::WorkerJob job) override;
    void stopWorker(const dcc::SessionPtr& session) override;
    void askToAccept(const dcc::SessionPtr& session) override;
    /// Always false here: `talk` is asked outside the lock, and its immediate answer is applied
    /// when it comes.
    bool offerFile(const dcc::SessionPtr& session) override;
    void resumePosition(const dcc::SessionPtr& session, std::uint64_t position) override;
    std::optional<std::uint64_t> localFileSize(const std::string& path) override;
    void completed(const dcc::SessionPtr& session, std::string_view sentence) override;
    void requestSend(std::int32_t connectionId, const std::string& nick, const std::string& file) override;
    void ended(const dcc::Teardown& teardown) override;
    std::int64_t now() override { return state_.now(); }

private:
    EngineState& state_;
};

/// A PRIVMSG text that begins with "\001DCC".
int handleDccRequest(EngineState& state, Connection& connection, std::string_view sender,
                     std::string_view text);

/// "/dcc ..." as typed; `arguments` are the words after the command. Without arguments, the
/// listing of every session.
int runDccCommand(EngineState& state, Connection* connection, std::string_view arguments);

/// A /dcc subcommand whose words are values (`talk`'s answers), for the connection.
int runDccWords(EngineState& state, Connection& connection, const dcc::DccWords& words);

/// "/dcccloseid number": ends the session whose number has that decimal value.
void closeDccById(EngineState& state, std::string_view arguments);

/// A line typed for a DCC chat ("=nick") or an encrypted chat ("^nick"), its line end included.
/// It goes to the data socket outside the lock; `DccOwnLine` follows once it was written.
void sendDccChatLine(EngineState& state, bool encrypted, std::string_view nick, std::string_view text);

}  // namespace irc
