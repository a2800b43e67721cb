/*
 * Runs the typed and the ready-split forms of the DCC command against the session table. A typed
 * line is trimmed, split and stripped of its command word, then joins the ready-split path, where
 * a table of names picks the handler. Handlers look up or create a session, fill in its fields and
 * only then start a worker, so the worker never begins with a half-described session. Closing is
 * driven by a second table, of match and message functions. Messages go out through the side
 * interface, on the connection the command came from.
 */
#include "irc/engine/dcc/dcc_command.h"

#include <cstdlib>
#include <functional>

#include "base/ascii.h"
#include "irc/engine/dcc/command_words.h"
#include "irc/engine/dcc/file_transfer.h"
#include "irc/engine/dcc/offer.h"
#include "irc/engine/dcc/request_handler.h"
#include "irc/engine/dcc/transfer_arithmetic.h"

namespace irc::dcc {
namespace {

// Bundles the arguments of one command for the handlers. It holds references only, so it must not
// outlive the call that built it.
struct Call {
    SessionTable& table;
    DccSide& side;
    const DccSettings& settings;
    std::int32_t connectionId;
    const DccWords& words;  ///< words[0] is the subcommand

    void status(const std::string& line) const { side.status(connectionId, line); }
    bool has(std::size_t index) const { return words.size() > index; }
    // Unchecked: test the same index with has() first.
    const std::string& word(std::size_t index) const { return words[index]; }
};

// Lets a handler report and return in one statement.
CommandResult fail(const Call& call, const std::string& line) {
    call.status(line);
    return CommandResult::failed;
}

/// chat and echat: accept the peer's waiting offer, or make our own.
CommandResult offerOrAcceptChat(const Call& call, SessionKind kind, std::string_view name,
                                std::string_view argument) {
    const std::string upper = base::toAsciiUpper(name);
    if (!call.has(1)) {
        return fail(call, "*** You must supply a nickname for DCC " + upper + ".\n");
    }
    const std::string& nick = call.word(1);
    // The first session of this kind that involves the nick decides, so table order matters. Other
    // kinds are skipped: an open echat does not block a chat.
    for (const SessionPtr& session : call.table.all()) {
        if (session->kind != kind) {
            continue;
        }
        // Only an offer that came from the nick and is neither active nor being worked on can be
        // accepted; any other match falls through to the refusal below.
        if (base::equalsFolded(session->fromNick, nick) && !session->active && !session->hasWorker) {
            startAdmitted(call.table, call.side, session, WorkerJob::connectChat);
            return CommandResult::done;
        }
        if (base::equalsFolded(session->fromNick, nick) || base::equalsFolded(session->toNick, nick)) {
            return fail(call, "*** DCC " + upper + " (any) exists for " + nick + "\n");
        }
    }
    const std::string ownNick = call.side.ownNick(call.connectionId);
    SessionPtr session = call.table.create(kind, call.connectionId, call.side.now());
    // In our own offer the peer is toNick and we are fromNick, the reverse of an incoming one. The
    // refusal check above therefore has to look at both fields.
    call.table.update(*session, [&](Session& s) {
        s.toNick = nick;
        s.peerNick = nick;
        s.fromNick = ownNick;
        s.ownNick = ownNick;
        s.status = std::string(kStatusWaiting);
        s.argument = std::string(argument);
    });
    call.status("*** Sent DCC " + upper + " request to " + nick + "\n");
    startOnce(call.side, session, WorkerJob::offerChat);
    return CommandResult::done;
}

CommandResult cmdChat(const Call& call) {
    return offerOrAcceptChat(call, SessionKind::chat, "chat", "chat");
}

CommandResult cmdEchat(const Call& call) {
    if (!call.settings.encryption) {
        return fail(call, "*** Encryption is disabled!\n");
    }
    return offerOrAcceptChat(call, SessionKind::echat, "echat", "echat");
}

// Finds an incoming file nobody has started on; a null name accepts any file of that nick. A
// session that requestResume has turned into a resume no longer has kind get, so a second get or
// resume command does not find it.
SessionPtr findOffered(const Call& call, const std::string& nick, const std::string* name) {
    return call.table.findIf([&](const Session& s) {
        return s.kind == SessionKind::get && base::equalsFolded(s.fromNick, nick) && !s.hasWorker &&
               (!name || base::equalsFolded(s.argument, *name));
    });
}

void noOffer(const Call& call, const std::string& nick, const std::string* name) {
    call.status(name ? "*** No file (" + *name + ") offered in SEND mode by " + nick + "\n"
                     : "*** No file offered in SEND mode by " + nick + "\n");
}

// Words are the nick, then optionally the offered name and a local path. A missing offer is told
// to the user but still counts as done, not failed.
CommandResult cmdGet(const Call& call) {
    if (!call.has(1)) {
        return fail(call, "*** You must supply a nickname for DCC GET.\n");
    }
    const std::string* name = call.has(2) ? &call.word(2) : nullptr;
    const SessionPtr session = findOffered(call, call.word(1), name);
    if (!session) {
        noOffer(call, call.word(1), name);
        return CommandResult::done;
    }
    // The path has to be stored before the worker starts, or the file could be opened under the
    // earlier name.
    if (call.has(3)) {
        call.table.update(*session, [&](Session& s) { s.localPath = call.word(3); });
    }
    startAdmitted(call.table, call.side, session, WorkerJob::receive);
    return CommandResult::done;
}

// Unlike get, the file name is required here. No worker starts; the command only leads to a
// request to the peer.
CommandResult cmdResume(const Call& call) {
    if (!call.has(2)) {
        return fail(call, "*** You must supply a nickname and filename for DCC RESUME.\n");
    }
    const SessionPtr session = findOffered(call, call.word(1), &call.word(2));
    if (!session) {
        noOffer(call, call.word(1), &call.word(2));
        return CommandResult::done;
    }
    // requestResume measures the file at this path, so the path is set first.
    if (call.has(3)) {
        call.table.update(*session, [&](Session& s) { s.localPath = call.word(3); });
    }
    requestResume(call.table, call.side, session);
    return CommandResult::done;
}

CommandResult cmdSend(const Call& call) {
    if (!call.has(1)) {
        return fail(call, "*** You must supply a nickname and filename for DCC SEND.\n");
    }
    // No session is created at this point: the request goes to the side, with an empty string for
    // a path that was not given.
    call.side.requestSend(call.connectionId, call.word(1), call.has(2) ? call.word(2) : std::string());
    return CommandResult::done;
}

// Accepts both separators, and a path without one is returned whole.
std::string baseName(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Words are the transfer id, the nick and the path. This is the handler that creates the send
// session, recording the id in it.
CommandResult cmdAsend(const Call& call) {
    if (!call.has(3)) {
        return fail(call, "*** You must supply a nickname and filename for DCC SEND.\n");
    }
    char* end = nullptr;
    const long transfer = std::strtol(call.word(1).c_str(), &end, 10);
    const std::string& nick = call.word(2);
    const std::string& path = call.word(3);
    // Duplicates are judged by nick and last path component, ignoring case: C:\a\x.txt and
    // D:/b/X.TXT to the same nick clash.
    const SessionPtr existing = call.table.findIf([&](const Session& s) {
        return s.kind == SessionKind::send && base::equalsFolded(s.toNick, nick) &&
               base::equalsFolded(baseName(s.argument), baseName(path));
    });
    if (existing) {
        return fail(call, "*** DCC SEND (" + existing->argument + ") exists for " + nick + "\n");
    }
    const std::string ownNick = call.side.ownNick(call.connectionId);
    SessionPtr session = call.table.create(SessionKind::send, call.connectionId, call.side.now());
    call.table.update(*session, [&](Session& s) {
        s.toNick = nick;
        s.peerNick = nick;
        s.fromNick = ownNick;
        s.ownNick = ownNick;
        s.status = std::string(kStatusOffered);
        s.blockSize = call.settings.blockSize;
        s.argument = path;
        s.transferId = static_cast<std::int32_t>(transfer);
    });
    startOnce(call.side, session, WorkerJob::offerSend);
    return CommandResult::done;
}

/// One row of the close table: the session looked for and the line printed.
struct CloseRule {
    std::string_view type;
    // Both functions may read word(2) unchecked, because cmdClose has already required it.
    std::function<bool(const Call&, const Session&)> match;
    std::function<std::string(const Call&, const Session&)> line;
    // Set for the chat kinds, which have no file name to narrow the search.
    bool oneNickOnly = false;
};

// Without a fourth word every name matches. The comparison is exact, whereas findOffered ignores
// case.
bool nameMatches(const Call& call, const Session& s) {
    return !call.has(3) || s.argument == call.word(3);
}

const std::vector<CloseRule>& closeRules() {
    static const std::vector<CloseRule> rules = {
        {"chat",
         [](const Call& c, const Session& s) {
             return s.kind == SessionKind::chat && base::equalsFolded(s.peerNick, c.word(2));
         },
         [](const Call& c, const Session&) { return "*** DCC chat:<any> to " + c.word(2) + " closed\n"; },
         true},
        {"echat",
         [](const Call& c, const Session& s) {
             return s.kind == SessionKind::echat && base::equalsFolded(s.peerNick, c.word(2));
         },
         [](const Call& c, const Session&) { return "*** DCC echat:<any> to " + c.word(2) + " closed\n"; },
         true},
        // A resume waiting for ACCEPT is closed as a get, so that a cancelled resume never starts.
        {"get",
         [](const Call& c, const Session& s) {
             // The nick is compared with peerNick when a file name is given and with fromNick when
             // it is not.
             return (s.kind == SessionKind::get || s.kind == SessionKind::resume) &&
                    base::equalsFolded(c.has(3) ? s.peerNick : s.fromNick, c.word(2)) && nameMatches(c, s);
         },
         [](const Call& c, const Session&) {
             return c.has(3) ? "*** DCC get:" + c.word(3) + " to " + c.word(2) + " closed\n"
                             : "*** DCC get:<any> from " + c.word(2) + " closed\n";
         }},
        {"send",
         [](const Call& c, const Session& s) {
             return s.kind == SessionKind::send && base::equalsFolded(s.toNick, c.word(2)) &&
                    nameMatches(c, s);
         },
         [](const Call& c, const Session&) { return "*** DCC send:<any> to " + c.word(2) + " closed\n"; }},
        {"confjoin",
         [](const Call& c, const Session& s) {
             // A conference join matches its peer name exactly, case included, unlike the nick
             // comparisons above.
             return (s.kind == SessionKind::confJoin || s.kind == SessionKind::econfJoin) &&
                    s.peerNick == c.word(2) && (!c.has(3) || s.argument == c.word(3));
         },
         [](const Call&, const Session& s) {
             return "*** DCC CONFJOIN:<" + s.peerNick + " " + std::to_string(s.conferenceId) + "> closed\n";
         }},
        {"confhost",
         [](const Call& c, const Session& s) {
             // Ids are compared as text, so 7 matches conference 7 but 07 does not.
             return s.kind == SessionKind::confHost && std::to_string(s.conferenceId) == c.word(2);
         },
         [](const Call&, const Session& s) {
             return "*** DCC CONFHOST:<" + std::to_string(s.conferenceId) + "> closed\n";
         }},
        {"econfhost",
         [](const Call& c, const Session& s) {
             return s.kind == SessionKind::econfHost && std::to_string(s.conferenceId) == c.word(2);
         },
         [](const Call&, const Session& s) {
             return "*** DCC ECONFHOST:<" + std::to_string(s.conferenceId) + "> closed\n";
         }},
    };
    return rules;
}

// Closes at most one session per command. A known type with no matching session prints nothing and
// still returns done; only a missing word or an unknown type fails.
CommandResult cmdClose(const Call& call) {
    if (!call.has(2)) {
        return fail(call, "*** You must specify a type and nick for DCC CLOSE\n");
    }
    for (const CloseRule& rule : closeRules()) {
        if (!base::equalsFolded(rule.type, call.word(1))) {
            continue;
        }
        // A chat type followed by an extra word ends here, with no session closed and no message.
        if (rule.oneNickOnly && call.has(3)) {
            return CommandResult::done;
        }
        const SessionPtr session = call.table.findIf([&](const Session& s) { return rule.match(call, s); });
        if (session) {
            // The line is built from the session's fields, so it is composed before the session is
            // closed.
            call.status(rule.line(call, *session));
            closeSession(call.table, call.side, session);
        }
        return CommandResult::done;
    }
    return fail(call, "*** Unknown DCC type: " + call.word(1) + "\n");
}

struct Subcommand {
    std::string_view name;
    CommandResult (*run)(const Call&);
};

// Names are compared without regard to case, and every handler takes the same Call, so a new
// subcommand needs only a row here.
constexpr Subcommand kSubcommands[] = {
    {"chat", cmdChat}, {"echat", cmdEchat}, {"get", cmdGet},     {"resume", cmdResume},
    {"send", cmdSend}, {"asend", cmdAsend}, {"close", cmdClose},
};

}  // namespace

// Compares the local file with the offer and either ends the session or turns it from a get into a
// resume that waits for the peer.
void requestResume(SessionTable& table, DccSide& side, const SessionPtr& session) {
    const std::string path = session->localPath.value_or(session->argument);
    const auto localSize = side.localFileSize(path);
    // A file whose size cannot be had is treated like one that is too large: both report that it
    // couldn't be opened. The later uses of *localSize are reached only when there is a size.
    const ResumeStart start =
        localSize ? decideResume(*localSize, session->fileSize) : ResumeStart::localLarger;
    switch (start) {
        case ResumeStart::localLarger:
            side.status(session->connectionId, "*** DCC RESUME: couldn't open " + path + "\n");
            tearDown(table, side, *session);
            return;
        case ResumeStart::alreadyComplete:
            side.completed(session, kAlreadyCompleteText);
            tearDown(table, side, *session);
            return;
        case ResumeStart::request:
            break;
    }
    // The state changes before the request is sent, so a quick answer cannot meet a session that
    // is still a get. With 4000 local bytes, resumePosition, bytesRead and the request all carry
    // 4000.
    table.update(*session, [&](Session& s) {
        s.kind = SessionKind::resume;
        s.resumePosition = *localSize;
        s.bytesRead = *localSize;
    });
    side.resumePosition(session, *localSize);
    // If the line cannot be sent no answer will come, so the session is removed rather than left
    // waiting.
    if (!side.sendServer(session->connectionId, resumeRequestLine(session->peerNick, session->argument,
                                                                  session->peerPort, *localSize))) {
        tearDown(table, side, *session);
    }
}

// Here words[0] is the subcommand itself, without the leading command word that a typed line has.
CommandResult runDccWords(SessionTable& table, DccSide& side, const DccSettings& settings,
                          std::int32_t connectionId, const DccWords& words) {
    const Call call{table, side, settings, connectionId, words};
    if (words.empty()) {
        return fail(call, "*** No arguments specified.");
    }
    for (const Subcommand& subcommand : kSubcommands) {
        if (base::equalsFolded(subcommand.name, words.front())) {
            return subcommand.run(call);
        }
    }
    return fail(call, "*** Unknown DCC command: " + words.front() + "\n");
}

CommandResult runDccCommand(SessionTable& table, DccSide& side, const DccSettings& settings,
                            std::int32_t connectionId, std::string_view text) {
    // The line feed goes first so that the carriage return of a CR LF pair is then last. The
    // splitter breaks only at blanks, so either one left in place would stick to the final word.
    if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    if (text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    auto words = splitDccArgs(text);
    // An unclosed quote fails without a status line.
    if (!words) {
        return CommandResult::failed;
    }
    // The command word used one of the ten places, so the unsplit rest, tenth in the typed line,
    // ends up at index 8. A line holding only the command word leaves an empty list, which
    // runDccWords reports.
    if (!words->empty()) {
        words->erase(words->begin());  // "/dcc"
    }
    return runDccWords(table, side, settings, connectionId, *words);
}

}  // namespace irc::dcc
