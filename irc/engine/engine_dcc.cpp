/*
 * Connects the DCC code to the engine: EngineDccSide carries its requests to the servers, the host
 * and the DccPort, and the free functions start DCC work from server requests and user commands.
 * They run under the engine lock, so port calls that may block are queued with state.later and
 * made once the lock is free. Where a port's answer must change the state, the step comes back
 * through outside.reenter as a new engine call. Queued steps hold a SessionPtr and copied strings,
 * since the caller's arguments may be gone by then.
 */
#include "irc/engine/engine_dcc.h"

#include "irc/engine/dcc/dcc_command.h"
#include "irc/engine/dcc/request_handler.h"
#include "irc/engine/dcc/session_listing.h"
#include "irc/engine/dcc_port.h"

#include "base/civil_time.h"

#include <cstdlib>
#include <memory>

namespace irc {
namespace {

DccPort& portOf(EngineState& state) {
    // Without a configured port a NoDccPort takes its place, so callers need no null check. It is
    // static because queued steps keep its address after this function has returned.
    static NoDccPort none;
    return state.dccPort != nullptr ? *state.dccPort : none;
}

/// Runs `step` with the port outside the engine lock.
template <typename Step>
void withPort(EngineState& state, Step step) {
    // The port is looked up now, under the lock, and only its address travels with the step. The
    // port must therefore outlive the queued steps.
    DccPort* port = &portOf(state);
    state.later([port, step = std::move(step)](Outside&) { step(*port); });
}

/// `talk`'s immediate answer to an incoming file offer, applied under a fresh call.
void applyFileAnswer(EngineState& state, const dcc::SessionPtr& session, const DccPort::FileAnswer& answer) {
    EngineDccSide side(state);
    // No transfer id means there is nothing to wait for or receive, so the session is torn down.
    if (answer.transferId == dcc::kNoTransfer) {
        dcc::tearDown(state.dccSessions, side, *session);
        return;
    }
    // The id and path are stored before accepted is looked at, so an offer that is not accepted
    // yet still keeps its transfer id. Without a path in the answer, localPath stays as it was.
    state.dccSessions.update(*session, [&](dcc::Session& s) {
        s.transferId = answer.transferId;
        if (answer.path) {
            s.localPath = answer.path;
        }
    });
    if (!answer.accepted) {
        return;
    }
    // A resume first has to be requested from the peer; otherwise the receiving worker starts
    // right away.
    if (answer.resume) {
        dcc::requestResume(state.dccSessions, side, session);
    } else {
        dcc::startAdmitted(state.dccSessions, side, session, dcc::WorkerJob::receive);
    }
}

}  // namespace

dcc::DccSettings dccSettings(const Settings& settings) {
    const auto text = [&](Var var) {
        // getString may return null, which becomes an empty string here, so the DCC code never
        // sees a null text.
        const std::string* value = settings.getString(var);
        return value != nullptr ? *value : std::string();
    };
    dcc::DccSettings result;
    result.chatRequests = settings.getInt(Var::Creq);
    result.echatRequests = settings.getInt(Var::Ereq);
    result.encryption = settings.getBool(Var::EncryptionFlag);
    result.stripSpaces = settings.getBool(Var::StripSpaces);
    result.blockSize = settings.getInt(Var::DccBlocksize);
    result.chat = {settings.getBool(Var::DccFrwdChat), text(Var::DccFrwdChatN)};
    result.echat = {settings.getBool(Var::DccFrwdEchat), text(Var::DccFrwdEchatN)};
    result.send = {settings.getBool(Var::DccFrwdSend), text(Var::DccFrwdSendN)};
    result.invite = {settings.getBool(Var::DccFrwdInv), text(Var::DccFwrdInvN)};
    return result;
}

void EngineDccSide::status(std::int32_t connectionId, const std::string& line) {
    state_.status(connectionId, line);
}

bool EngineDccSide::sendServer(std::int32_t connectionId, const std::string& text) {
    Connection* connection = state_.connections.find(connectionId);
    // The caller learns at once that the line cannot go out. True means only that it was handed to
    // the engine's sending path, not that the server has received it.
    if (connection == nullptr || connection->state != LinkState::Connected) {
        return false;
    }
    state_.sendServer(*connection, text);
    return true;
}

std::string EngineDccSide::ownNick(std::int32_t connectionId) {
    const Connection* connection = state_.connections.find(connectionId);
    return connection != nullptr ? connection->nick : std::string();
}

void EngineDccSide::startWorker(const dcc::SessionPtr& session, dcc::WorkerJob job) {
    withPort(state_, [session, job](DccPort& port) { port.startWorker(session, job); });
}

void EngineDccSide::stopWorker(const dcc::SessionPtr& session) {
    // The flag is set at once, while the port hears of the stop only after the lock is released.
    // Code that looks at the session in between already sees that it is closing.
    session->closeRequested = true;
    withPort(state_, [session](DccPort& port) { port.stopWorker(session); });
}

void EngineDccSide::askToAccept(const dcc::SessionPtr& session) {
    withPort(state_, [session](DccPort& port) { port.askToAccept(session); });
}

bool EngineDccSide::offerFile(const dcc::SessionPtr& session) {
    DccPort* port = &portOf(state_);
    // The port is asked outside the lock, since its answer may take time; applyFileAnswer then
    // works on the state in a fresh call.
    state_.later([port, session](Outside& outside) {
        const DccPort::FileAnswer answer = port->offerFile(session);
        outside.reenter([session, answer](EngineState& state) { applyFileAnswer(state, session, answer); });
    });
    // No answer exists yet at this point, so the result is false for every offer, including those
    // accepted a moment later.
    return false;
}

void EngineDccSide::resumePosition(const dcc::SessionPtr& session, std::uint64_t position) {
    withPort(state_, [session, position](DccPort& port) { port.resumePosition(session, position); });
}

std::optional<std::uint64_t> EngineDccSide::localFileSize(const std::string& path) {
    // This is a direct port call under the engine lock, because the caller needs the size as a
    // return value. A port must not call back into the engine from here: the mutex is not
    // recursive.
    return portOf(state_).localFileSize(path);
}

void EngineDccSide::completed(const dcc::SessionPtr& session, std::string_view sentence) {
    withPort(state_,
             [session, text = std::string(sentence)](DccPort& port) { port.completed(session, text); });
}

void EngineDccSide::requestSend(std::int32_t connectionId, const std::string& nick, const std::string& file) {
    withPort(state_,
             [connectionId, nick, file](DccPort& port) { port.requestSend(connectionId, nick, file); });
}

void EngineDccSide::ended(const dcc::Teardown& teardown) {
    HostEvent event;
    event.connectionId = teardown.connectionId;
    event.code = Event::DccClosed;
    event.nick = teardown.peerNick;
    event.text = teardown.numberText;
    state_.post(std::move(event));
    // The host hears of every ended session, but the port only of those that had been given a
    // transfer id.
    if (teardown.transferId) {
        withPort(state_, [connection = teardown.connectionId, transfer = *teardown.transferId](
                             DccPort& port) { port.transferEnded(connection, transfer); });
    }
}

int handleDccRequest(EngineState& state, Connection& connection, std::string_view sender,
                     std::string_view text) {
    EngineDccSide side(state);
    return static_cast<int>(dcc::handleDccRequest(state.dccSessions, side, dccSettings(state.settings),
                                                  connection.id, sender, text));
}

int runDccCommand(EngineState& state, Connection* connection, std::string_view arguments) {
    // Arguments of nothing but spaces and line ends ask for the listing, which works without a
    // connection and then goes to console 0. Anything else needs a connection and gives -1 without
    // one.
    if (arguments.find_first_not_of(" \r\n") == std::string_view::npos) {
        const int console = connection != nullptr ? connection->id : 0;
        state.status(console, std::string(dcc::kListingHeader));
        for (const dcc::SessionPtr& session : state.dccSessions.all()) {
            const std::string started =
                base::formatCtime(base::civilFromUnix(session->created, state.network.localOffset()));
            std::string line;
            // The line is built inside update and shown after it returns, so no status call is
            // made from within the callback.
            state.dccSessions.update(*session, [&](dcc::Session& s) { line = dcc::listingLine(s, started); });
            state.status(console, line);
        }
        return 0;
    }
    if (connection == nullptr) {
        return -1;
    }
    EngineDccSide side(state);
    // The command parser gets the line as typed: "send bob a.txt" becomes "/dcc send bob a.txt"
    // again.
    const std::string line = "/dcc " + std::string(arguments);
    return static_cast<int>(
        dcc::runDccCommand(state.dccSessions, side, dccSettings(state.settings), connection->id, line));
}

int runDccWords(EngineState& state, Connection& connection, const dcc::DccWords& words) {
    EngineDccSide side(state);
    return static_cast<int>(
        dcc::runDccWords(state.dccSessions, side, dccSettings(state.settings), connection.id, words));
}

void closeDccById(EngineState& state, std::string_view arguments) {
    // strtol needs a terminated string, which a view does not promise.
    const std::string text(arguments);
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // No digits were read, so "abc" closes nothing. Trailing text is ignored: "12 x" means session
    // 12.
    if (end == text.c_str()) {
        return;
    }
    const dcc::SessionPtr session = state.dccSessions.findIf(
        [&](const dcc::Session& s) { return static_cast<long>(s.number) == number; });
    if (!session) {
        return;
    }
    EngineDccSide side(state);
    // Only an active session is announced to the host here, and before closeSession changes it.
    if (session->active) {
        HostEvent event;
        event.connectionId = session->connectionId;
        event.code = Event::DccClosed;
        event.nick = session->peerNick;
        event.text = session->numberText;
        state.post(std::move(event));
    }
    dcc::closeSession(state.dccSessions, side, session);
}

void sendDccChatLine(EngineState& state, bool encrypted, std::string_view nick, std::string_view text) {
    const dcc::SessionPtr session =
        state.dccSessions.find(encrypted ? dcc::SessionKind::echat : dcc::SessionKind::chat, nick);
    if (!session) {
        return;
    }
    std::string bytes(text);
    if (encrypted) {
        // Plain chat has no such check here; for it the port's notConnected answer ends the
        // attempt without a message.
        if (!session->active) {
            state.status(session->connectionId,
                         "*** No active DCC ECHAT:echat connection for " + std::string(nick) + "\n");
            return;
        }
        std::optional<dcc::SessionKey> key;
        dcc::WireIv ownIv{};
        state.dccSessions.update(*session, [&](dcc::Session& s) {
            key = s.key;
            ownIv = s.ownIv;
        });
        // Until the session has a key the line is refused with a message, and is not sent
        // unencrypted instead.
        if (!key) {
            state.status(session->connectionId, "*** Key exchange not yet finished.  Please wait.\n");
            return;
        }
        const auto frame = dcc::encryptEchatLine(text, *key, ownIv);
        if (!frame) {
            return;
        }
        // From here on bytes is what goes over the wire, while text remains the typed line for the
        // echo.
        bytes = *frame;
    }
    DccPort* port = &portOf(state);
    // The write is queued because a socket may block. The echo follows only once the port reports
    // the line as sent, so a failed line does not appear as said.
    state.later(
        [port, session, bytes = std::move(bytes), line = std::string(text), encrypted](Outside& outside) {
            switch (port->writeChat(session, bytes)) {
                case DccPort::ChatWrite::notConnected:
                    return;
                case DccPort::ChatWrite::failed:
                    // The port can be called directly because this step already runs outside the
                    // lock.
                    port->stopWorker(session);
                    return;
                case DccPort::ChatWrite::sent:
                    break;
            }
            outside.reenter([session, line, encrypted](EngineState& state) {
                // Time has passed since the line was typed, so the connection is looked up again.
                // If it has gone, the session's last known ownNick is used.
                const Connection* connection = state.connections.find(session->connectionId);
                std::string ownNick;
                state.dccSessions.update(*session, [&](dcc::Session& s) {
                    if (connection != nullptr) {
                        s.ownNick = connection->nick;
                    }
                    // Only plain chat is counted here: "hello" adds 5 to bytesSent, an encrypted
                    // line adds nothing.
                    if (!encrypted) {
                        s.bytesSent += line.size();
                    }
                    ownNick = s.ownNick;
                });
                HostEvent event;
                event.connectionId = session->connectionId;
                event.code = Event::DccOwnLine;
                event.nick = session->peerNick;
                // The session's number text, not the nick, is the window key, so the echo is tied
                // to this session.
                event.windowKey = session->numberText;
                event.text = line;
                // The sender's extra field: the user's nick, which the echo shows.
                event.mask = ownNick;
                state.post(std::move(event));
            });
        });
}

}  // namespace irc
