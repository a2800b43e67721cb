/*
 * Turns the host's transfer records into /dcc word lists run on the connection they name, and
 * answers whether a send may start. Engine state is touched only inside withState; what is needed
 * afterwards is copied out, so the calls to the talk side and the message box happen outside it.
 * The handlers return 0 in every case, so a query's outcome travels in its record.
 */
#include "irc/engine/bridge/transfer_requests.h"

#include "irc/engine/dcc/file_transfer.h"
#include "irc/engine/engine_dcc.h"

#include "base/ascii.h"

#include <optional>
#include <string>

namespace irc {
namespace {

// The comparison is exact, including case, and a null medium counts as foreign.
bool isOurs(sdk::Text medium) {
    return medium != nullptr && std::string_view(medium) == "IRC";
}

// A null text becomes an empty string, which std::string could not be built from directly.
std::string textOf(sdk::Text text) {
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

std::intptr_t transferReply(Engine& engine, const sdk::TransferRecord& record) {
    if (!isOurs(record.medium)) {
        return 0;
    }
    const std::string nick = textOf(record.remoteNick);
    const std::string path = textOf(record.path);
    engine.withState([&](EngineState& state) {
        Connection* connection = state.connections.find(record.connectionId);
        if (connection == nullptr) {
            return;
        }
        dcc::DccWords words;
        if (record.incoming != 0) {
            // An incoming transfer must still have its session; without one there is nothing to
            // answer and the reply is dropped.
            const dcc::SessionPtr session = state.dccSessions.findByTransfer(record.transferId);
            if (!session) {
                return;
            }
            std::string name;
            // The name comes from the session, not from the host's record, so the command names
            // the file as the session knows it.
            state.dccSessions.update(*session, [&](dcc::Session& s) { name = s.argument; });
            if (record.accepted == 0) {
                words = {"close", "get", nick, name};
            } else {
                // Each value is one element, so spaces survive: a resume from bob gives "resume",
                // "bob", "my file.txt" and then the path, if there is one.
                words = {record.resume != 0 ? "resume" : "get", nick, name};
                if (!path.empty()) {
                    words.push_back(path);
                }
            }
        } else if (record.accepted == 1) {
            // An outgoing send starts only on exactly 1, whereas an incoming offer is refused only
            // on 0.
            words = {"asend", std::to_string(record.transferId), nick, path};
        } else {
            return;
        }
        runDccWords(state, *connection, words);
    });
    return 0;
}

std::intptr_t transferCancel(Engine& engine, TalkTransfers& talk, const sdk::TransferEvent& event) {
    if (!isOurs(event.medium) || event.kind == nullptr ||
        !base::equalsFolded(event.kind, sdk::kTransferCancel)) {
        return 0;
    }
    // Copies of the session's values, so they stay usable after the first withState has returned.
    struct Found {
        dcc::SessionKind kind;
        std::string peerNick;
        std::string argument;
    };
    const auto found = engine.withState([&](EngineState& state) -> std::optional<Found> {
        if (state.connections.find(event.connectionId) == nullptr) {
            return std::nullopt;
        }
        const dcc::SessionPtr session = state.dccSessions.findByTransfer(event.transferId);
        if (!session) {
            return std::nullopt;
        }
        Found copy;
        state.dccSessions.update(*session, [&](dcc::Session& s) { copy = {s.kind, s.peerNick, s.argument}; });
        // The "close" below is how this transfer ends for `talk`: its teardown reports no error
        // after it, which would show in the window in place of the abort.
        session->endReported = true;
        return copy;
    });
    if (!found) {
        return 0;
    }
    // The window hears of the abort before the session is closed below.
    talk.event(event.connectionId, event.transferId, sdk::kTransferClose, dcc::kAbortedLocallyText);
    // A resume waiting for the peer's ACCEPT is closed as a receive, so that it never starts.
    const dcc::DccWords words = {"close", found->kind == dcc::SessionKind::send ? "send" : "get",
                                 found->peerNick, found->argument};
    engine.withState([&](EngineState& state) {
        // Looked up again, since the connection may have gone between the two withState calls.
        if (Connection* connection = state.connections.find(event.connectionId)) {
            runDccWords(state, *connection, words);
        }
    });
    return 0;
}

std::intptr_t transferQuery(Engine& engine, PluginDialogs& dialogs, sdk::TransferQuery& query) {
    if (!isOurs(query.medium)) {
        return 0;
    }
    query.answer = 0;
    enum class Verdict { refuse, allow, toSelf };
    const Verdict verdict = engine.withState([&](EngineState& state) {
        const Connection* connection = state.connections.find(query.connectionId);
        if (connection == nullptr) {
            return Verdict::refuse;
        }
        // With a contact string the send is allowed without looking at the window or comparing
        // nicks.
        if (query.contactString != nullptr) {
            return Verdict::allow;
        }
        const QueryWindow* window = state.queries.findById(query.windowId);
        if (window == nullptr) {
            return Verdict::refuse;
        }
        // Case is ignored, so a window for "Bob" counts as the user's own when the connection's
        // nick is "bob".
        return base::equalsFolded(window->nick, connection->nick) ? Verdict::toSelf : Verdict::allow;
    });
    if (verdict == Verdict::toSelf) {
        dialogs.messageBox("File Transfer Error: You cannot send files to yourself.", "File Transfer Error");
    }
    // Both refuse and toSelf give 0; only toSelf also shows a message.
    query.result = verdict == Verdict::allow ? 1 : 0;
    return 0;
}

}  // namespace irc
