#include "irc/engine/engine_dcc.h"

#include "irc/engine/dcc/dcc_command.h"
#include "irc/engine/dcc/request_handler.h"
#include "irc/engine/dcc_port.h"

#include <memory>

namespace irc {
namespace {

DccPort& portOf(EngineState& state) {
    static NoDccPort none;
    return state.dccPort != nullptr ? *state.dccPort : none;
}

/// Runs `step` with the port outside the engine lock.
template <typename Step>
void withPort(EngineState& state, Step step) {
    DccPort* port = &portOf(state);
    state.later([port, step = std::move(step)](Outside&) { step(*port); });
}

/// `talk`'s immediate answer to an incoming file offer, applied under a fresh call.
void applyFileAnswer(EngineState& state, const dcc::SessionPtr& session, const DccPort::FileAnswer& answer) {
    EngineDccSide side(state);
    if (answer.transferId == dcc::kNoTransfer) {
        dcc::tearDown(state.dccSessions, side, *session);
        return;
    }
    state.dccSessions.update(*session, [&](dcc::Session& s) {
        s.transferId = answer.transferId;
        if (answer.path) {
            s.localPath = answer.path;
        }
    });
    if (!answer.accepted) {
        return;
    }
    if (answer.resume) {
        dcc::requestResume(state.dccSessions, side, session);
    } else {
        dcc::startOnce(side, session, dcc::WorkerJob::receive);
    }
}

}  // namespace

dcc::DccSettings dccSettings(const Settings& settings) {
    const auto text = [&](Var var) {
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
    session->closeRequested = true;
    withPort(state_, [session](DccPort& port) { port.stopWorker(session); });
}

void EngineDccSide::askToAccept(const dcc::SessionPtr& session) {
    withPort(state_, [session](DccPort& port) { port.askToAccept(session); });
}

bool EngineDccSide::offerFile(const dcc::SessionPtr& session) {
    DccPort* port = &portOf(state_);
    state_.later([port, session](Outside& outside) {
        const DccPort::FileAnswer answer = port->offerFile(session);
        outside.reenter([session, answer](EngineState& state) { applyFileAnswer(state, session, answer); });
    });
    return false;
}

void EngineDccSide::resumePosition(const dcc::SessionPtr& session, std::uint64_t position) {
    withPort(state_, [session, position](DccPort& port) { port.resumePosition(session, position); });
}

std::optional<std::uint64_t> EngineDccSide::localFileSize(const std::string& path) {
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
    if (connection == nullptr) {
        return -1;
    }
    EngineDccSide side(state);
    const std::string line = "/dcc " + std::string(arguments);
    return static_cast<int>(
        dcc::runDccCommand(state.dccSessions, side, dccSettings(state.settings), connection->id, line));
}

}  // namespace irc
