/*
 * Sends the user's CTCP requests, matches the replies to them and answers the requests of peers.
 * ctcpCommand notes a request in state.ctcpRequests and sends it; handleCtcp first looks there for
 * the request an incoming message settles, and removes it when found. What is left passes the
 * cloaking flag, and then an unasked reply is only displayed while a request goes to the CTCP
 * hooks. The hook registry calls back into runCtcpBuiltin, which finds the sender and arguments in
 * state.current, so handleCtcp has to fill that in before it dispatches.
 */
#include "irc/engine/protocol/ctcp.h"

#include "irc/engine/commands/intake.h"
#include "irc/engine/protocol/mask_match.h"
#include "irc/engine/protocol/tokens.h"

#include "base/civil_time.h"

#include <cstdlib>

namespace irc {

namespace {

// Frames a CTCP message at both ends. The closing one stays on the arguments through most of the
// code below and is trimmed where they are shown or compared; answerFriend relies on finding it.
constexpr char kDelimiter = '\1';

// Notes what was asked so that handleCtcp can pair the reply with it. Replies come from nicks and
// not from channels, so a request to a channel is stored as one entry per member. With no record
// of the channel nothing is stored.
void recordRequest(EngineState& state, Connection& connection, const std::string& target,
                   const std::string& type, std::int64_t now) {
    if (target.starts_with("#")) {
        if (ChannelRecord* record = state.channels.find(connection.id, target)) {
            for (const ChannelMember& member : record->members) {
                state.ctcpRequests.add(CtcpRequest{
                    .connectionId = connection.id, .sent = now, .type = type, .target = member.nick});
            }
        }
        return;
    }
    state.ctcpRequests.add(
        CtcpRequest{.connectionId = connection.id, .sent = now, .type = type, .target = target});
}

/// Whether an automatic answer may go out now. The first answer a flood holds back says so.
bool answerAllowed(EngineState& state, const Connection& connection) {
    // RefuseFirst and Refuse both hold the answer back; only the first prints, so a flood of
    // requests does not become a flood of status lines.
    switch (state.flood.takeAnswer(connection.id, state.now())) {
        case RateBound::Verdict::Allow:
            return true;
        case RateBound::Verdict::RefuseFirst:
            state.status(connection, "*** Flood detected: too many CTCP requests. Some are left unanswered.");
            return false;
        case RateBound::Verdict::Refuse:
            break;
    }
    return false;
}

/// The coloured line for a request nobody hooked or a reply nobody asked for.
void showUnhandled(EngineState& state, Connection& connection, std::string_view nick, std::string_view target,
                   std::string_view type, std::string_view arguments, bool hasArguments) {
    // The literal is split because a hex escape takes every hex digit after it: "\x034" would be
    // the single character 0x34, not the colour code followed by a 4. For nick Bob, target #chan
    // and type FOO the visible text is "[Bob:#chan FOO]".
    std::string text =
        "\x03"
        "4[" +
        std::string(nick);
    if (!target.empty() && !base::equalsFolded(target, connection.nick)) {
        text += ":" + std::string(target);
    }
    text += " " + std::string(type) + "]";
    // Goes by whether a blank followed the type, so a request with a blank and nothing after it
    // still shows the trailing space.
    if (hasArguments) {
        text += " " + std::string(arguments);
    }
    state.status(connection, std::move(text));
}

}  // namespace

void ctcpCommand(EngineState& state, Connection& connection, std::string_view verb,
                 std::string_view arguments) {
    // One reading of the clock serves both the stored entry and the PING text. handleCtcp accepts
    // a ping reply only if the echoed number equals the stored one, so two readings could make
    // them differ.
    const std::int64_t now = state.now();
    if (verb == "PING") {
        const std::string target(arguments);
        recordRequest(state, connection, target, "PING", now);
        state.sendServer(connection, "PRIVMSG " + target + " :\1PING " + std::to_string(now) + "\1\n");
        return;
    }
    std::string_view rest = arguments;
    const auto target = splitToken(rest);
    if (!target) {
        printSyntax(state, &connection, verb, "[dest] [type] {args}");
        return;
    }
    // In place of a target, "cloak" in any case is a switch: it flips the flag handleCtcp checks
    // and sends nothing.
    if (base::equalsFolded(*target, "cloak")) {
        if (state.settings.getBool(Var::CloakingFlag)) {
            state.settings.setInt(Var::CloakingFlag, 0);
            state.status(connection, "*** CTCP cloaking disabled.\n");
        } else {
            state.status(connection, "*** CTCP cloaking activated. *ALL* CTCP requests being ignored!\n");
            state.settings.setInt(Var::CloakingFlag, 1);
        }
        return;
    }
    const auto typeWord = splitToken(rest);
    // Upper case is needed because handleCtcp raises the incoming type to upper case and then
    // compares exactly. "Bob time" asks for TIME, and "Bob" alone asks for VERSION.
    const std::string type = typeWord ? base::toAsciiUpper(*typeWord) : "VERSION";
    const std::string targetText(*target);
    // Without a channel record there are no members to store, so no reply could be matched; the
    // request is dropped before it is sent.
    if (targetText.starts_with("#") && state.channels.find(connection.id, targetText) == nullptr) {
        return;
    }
    recordRequest(state, connection, targetText, type, now);
    if (!rest.empty()) {
        state.sendServer(connection,
                         "PRIVMSG " + targetText + " :\1" + type + " " + std::string(rest) + "\1\n");
    } else {
        state.sendServer(connection, "PRIVMSG " + targetText + " :\1" + type + "\1\n");
    }
}

void handleCtcp(EngineState& state, Connection& connection, std::string_view senderMask,
                std::string_view senderNick, std::string_view text, std::string_view target,
                CtcpDirection direction) {
    // The leading delimiter is optional here. "\1PING 123\1" gives the type PING and the arguments
    // "123\1", closing delimiter included.
    std::string_view body = text;
    if (!body.empty() && body.front() == kDelimiter) {
        body.remove_prefix(1);
    }
    const std::size_t blank = body.find(' ');
    std::string_view typeWord = body.substr(0, blank);
    // Without arguments the closing delimiter sits on the type itself: "VERSION\1" becomes
    // "VERSION".
    typeWord = typeWord.substr(0, typeWord.find(kDelimiter));
    if (typeWord.empty()) {
        return;
    }
    const std::string type = base::toAsciiUpper(typeWord);
    const bool hasArguments = blank != std::string_view::npos;
    std::string arguments = hasArguments ? std::string(body.substr(blank + 1)) : std::string();

    // A reply comes as a NOTICE; the user's own request to the own nick comes back as a request.
    const bool toSelf = base::equalsFolded(senderNick, connection.nick);
    if (direction == CtcpDirection::Reply || toSelf) {
        auto& requests = state.ctcpRequests.entries();
        for (auto it = requests.begin(); it != requests.end(); ++it) {
            if (it->connectionId != connection.id || !base::equalsFolded(it->target, senderNick)) {
                continue;
            }
            // A ping must also carry the right stamp. From "1700000000\1" the first word is taken,
            // its delimiter removed and the number compared with the time sent.
            if (it->type == "PING" && type == "PING") {
                std::string_view rest = arguments;
                const auto word = splitToken(rest);
                std::string stamp = word ? std::string(*word) : std::string();
                if (!stamp.empty() && stamp.back() == kDelimiter) {
                    stamp.pop_back();
                }
                // A missing or different stamp ends the search and leaves the entry pending; the
                // message then goes on below as one that matched nothing.
                if (!word || std::atoll(stamp.c_str()) != it->sent) {
                    break;
                }
                // The event is filled before the erase, which invalidates the iterator. Sent at
                // 1700000000 and answered at 1700000003 reads "3 seconds".
                HostEvent event = makeEvent(connection.id, Event::CtcpPingReply);
                event.nick = it->target;
                event.formattedText = std::to_string(state.now() - it->sent) + " seconds\n";
                requests.erase(it);
                state.post(std::move(event));
                return;
            }
            // Requests of several types may be pending for one nick: a TIME reply passes over a
            // VERSION entry and takes the TIME one.
            if (it->type != type) {
                continue;
            }
            // Copied out because the entry is gone after the erase and the nick is still needed.
            const std::string requested = it->target;
            requests.erase(it);
            if (!arguments.empty() && arguments.back() == kDelimiter) {
                arguments.pop_back();
            }
            // For a reply from someone else the event carries the type in mask and the reply text
            // in windowKey. A request to the own nick has only come back as it was sent, so there
            // is no reply text and the outcome is made up here.
            if (!base::equalsFolded(requested, connection.nick)) {
                HostEvent event = makeEvent(connection.id, Event::CtcpReply);
                event.nick = requested;
                event.mask = type;
                event.windowKey = arguments;
                state.post(std::move(event));
            } else if (type == "VERSION") {
                HostEvent event = makeEvent(connection.id, Event::CtcpReply);
                event.nick = requested;
                event.mask = type;
                event.windowKey = "Velloran";
                state.post(std::move(event));
            } else if (type == "CHOPS" || type == "INVITE" || type == "OP" || type == "UNBAN" ||
                       type == "MYINFO") {
                state.status(connection, "*** Talking to yourself?\n");
            }
            return;
        }
    }
    // Cloaking answers nobody.
    if (state.settings.getBool(Var::CloakingFlag)) {
        // Stands after the matching above, so the user still gets the answers to own requests
        // while cloaked. Other messages end here, before display and hooks.
        return;
    }
    // Replies never reach the hooks. The built-in answers are themselves sent as NOTICE, so
    // answering a reply could set two clients answering each other without end.
    if (direction == CtcpDirection::Reply) {
        // A reply nobody asked for counts against its sender as a notice would.
        const bool toChannel = !target.empty() && !base::equalsFolded(target, connection.nick);
        if (state.floodAdmits(connection.id, std::string(senderNick),
                              toChannel ? std::optional<std::string_view>(target) : std::nullopt,
                              state.now())) {
            showUnhandled(state, connection, senderNick, target, type, arguments, hasArguments);
        }
        return;
    }
    // The line end comes off in reverse order, '\n' and then '\r': "123\1\r\n" becomes "123\1".
    // The closing delimiter stays for the built-in answers.
    std::string cleaned = arguments;
    if (!cleaned.empty() && cleaned.back() == '\n') {
        cleaned.pop_back();
    }
    if (!cleaned.empty() && cleaned.back() == '\r') {
        cleaned.pop_back();
    }
    state.scripts.setArgText(cleaned);
    // The line context is shared state. It is put back after the dispatch, so whoever set it
    // earlier finds it unchanged.
    const LineContext saved = state.current;
    state.current.connection = &connection;
    state.current.ctcpMask = std::string(senderMask);
    state.current.ctcpNick = std::string(senderNick);
    state.current.ctcpArguments = cleaned;
    // True once a hook was run, even if its built-in chose to send nothing; such a request is not
    // displayed as unhandled.
    const bool handled =
        state.hooks.dispatchCtcp(type, [&](BuiltinHook hook) { runCtcpBuiltin(state, hook); });
    state.current = saved;
    if (!handled) {
        std::string shown = cleaned;
        if (!shown.empty() && shown.back() == kDelimiter) {
            shown.pop_back();
        }
        showUnhandled(state, connection, senderNick, target, type, shown, hasArguments);
    }
}

namespace {

// One request a friend may make about a channel: the access bit it needs, the letter naming that
// permission in a refusal, and the words for the status line.
struct FriendRequest {
    const char* type;
    int letter;
    char letterName;
    const char* deniedStatus;
};

// runCtcpBuiltin picks rows by position, so a change of order here must be made in kFriendHooks
// too.
constexpr FriendRequest kFriendRequests[] = {
    {"CHOPS", kAccessChops, 'c', "requested a CHOPS display for"},
    {"INVITE", kAccessInvite, 'i', "requested an INVITE to"},
    {"OP", kAccessOp, 'o', "requested ops on"},
    {"VOICE", kAccessVoice, 'v', "requested voice on"},
    {"UNBAN", kAccessUnban, 'u', "requested to be unbanned on"},
};

// Answers one channel request from the line in state.current. The checks run from silent to
// spoken: malformed arguments and strangers get nothing, while a friend is told which condition
// failed.
void answerFriend(EngineState& state, Connection& connection, const FriendRequest& request) {
    const std::string& nick = state.current.ctcpNick;
    const std::string& mask = state.current.ctcpMask;
    std::string channel = state.current.ctcpArguments;
    // The channel name ends at the closing delimiter, "#chan\1" giving "#chan"; arguments without
    // one are ignored.
    const std::size_t end = channel.find(kDelimiter);
    if (end == std::string::npos) {
        return;
    }
    channel.resize(end);
    if (channel.empty() || !(base::isAsciiAlpha(channel.front()) || channel.front() == '#')) {
        return;
    }
    const auto found = state.contacts.firstFriend(mask, channel);
    // The friend lookup comes first, so requests from strangers are not counted as answers by the
    // flood bound.
    if (!found || !answerAllowed(state, connection)) {
        return;
    }
    const std::string type = request.type;
    auto answer = [&](const std::string& text) {
        state.sendServer(connection, "NOTICE " + nick + " :\1" + type + " " + text + "\1\n");
    };
    // A friend can be known without having access for this channel; this is a different case from
    // access that lacks the needed bit, tested below.
    if (!found->access) {
        answer("You don't have access to " + channel);
        state.status(connection, "*** CTCP: " + nick + " " + request.deniedStatus + " " + channel +
                                     ", but doesn't have access for that channel.  Notifying user...\n");
        return;
    }
    ChannelRecord* record = state.channels.find(connection.id, channel);
    if (record == nullptr) {
        answer("I'm not on " + channel + "!");
        return;
    }
    if ((*found->access & request.letter) == 0) {
        answer("You don't have +" + std::string(1, request.letterName) + " permissions for " + channel + "!");
        return;
    }
    // CHOPS only reads the member list; the other requests send a channel command that needs
    // operator status.
    if (type != "CHOPS" && !record->op) {
        answer("I'm not opped on " + channel);
        return;
    }
    if (type == "CHOPS") {
        // Gives text such as "#chan (No key): @Ann @Bob ", with the channel's key in the brackets
        // when one is recorded.
        std::string text = record->name + " (" + record->key.value_or("No key") + "): ";
        for (const ChannelMember& member : record->members) {
            if (member.op) {
                text += "@" + member.nick + " ";
            }
        }
        answer(text);
    } else if (type == "INVITE") {
        answer("Inviting you to " + channel);
        state.sendServer(connection, "INVITE " + nick + " " + channel + "\n");
    } else if (type == "OP" || type == "VOICE") {
        answer(std::string(type == "OP" ? "Opping" : "Voicing") + " you on " + channel);
        state.sendServer(connection, "MODE " + channel + (type == "OP" ? " +o " : " +v ") + nick + "\n");
    } else {
        answer("Unbanning you on " + channel);
        // Several bans can cover the same mask, so the loop does not stop at the first match and
        // sends a MODE line for each.
        for (const BanEntry& ban : record->bans.entries()) {
            if (matchMask(ban.mask, mask)) {
                state.sendServer(connection, "MODE " + channel + " -b " + ban.mask + "\n");
            }
        }
    }
}

}  // namespace

// Works on state.current, so it has a line to answer only during a dispatch such as the one in
// handleCtcp; without a connection it does nothing.
void runCtcpBuiltin(EngineState& state, BuiltinHook hook) {
    Connection* connection = state.current.connection;
    if (connection == nullptr) {
        return;
    }
    const std::string& nick = state.current.ctcpNick;
    const std::string& arguments = state.current.ctcpArguments;
    // Every built-in answer goes back to the sender: a server or a malformed prefix gets none.
    if (!isValidNick(nick)) {
        return;
    }
    switch (hook) {
        case BuiltinHook::CtcpPing:
            // The argument must start with a number other than 0. "123\1" reads as 123, since the
            // parse stops at the delimiter; "abc" reads as 0 and is dropped before the flood bound
            // is asked.
            if (std::atoll(arguments.c_str()) != 0 && answerAllowed(state, *connection)) {
                state.status(*connection, "*** CTCP: " + nick + " pinged you.\n");
                // The argument goes back unchanged so that the sender can recognise its own stamp;
                // a closing delimiter is added only if it is missing.
                std::string echo = arguments;
                if (echo.empty() || echo.back() != kDelimiter) {
                    echo.push_back(kDelimiter);
                }
                state.sendServer(*connection, "NOTICE " + nick + " :\1PING " + echo + "\n");
            }
            return;
        case BuiltinHook::CtcpVersion:
            if (!answerAllowed(state, *connection)) {
                return;
            }
            state.status(*connection, "*** CTCP: " + nick + " requested your version.\n");
            state.sendServer(*connection, "NOTICE " + nick + " :\1VERSION Velloran\1\n");
            return;
        case BuiltinHook::CtcpTime:
            if (!answerAllowed(state, *connection)) {
                return;
            }
            state.status(*connection, "*** CTCP: " + nick + " requested the time.");
            state.sendServer(*connection, "NOTICE " + nick + " :\1TIME " +
                                              base::formatCtime(base::civilFromUnix(
                                                  state.now(), state.network.localOffset())) +
                                              "\1\n");
            return;
        default:
            break;
    }
    // Pairs each friend hook with its row in kFriendRequests. The enum has other values between
    // these, so the row cannot be had by subtraction. A hook that is not listed falls through
    // without an answer.
    constexpr std::pair<BuiltinHook, int> kFriendHooks[] = {{BuiltinHook::CtcpChops, 0},
                                                            {BuiltinHook::CtcpInvite, 1},
                                                            {BuiltinHook::CtcpOp, 2},
                                                            {BuiltinHook::CtcpVoice, 3},
                                                            {BuiltinHook::CtcpUnban, 4}};
    for (const auto& [builtin, index] : kFriendHooks) {
        if (builtin == hook) {
            answerFriend(state, *connection, kFriendRequests[index]);
        }
    }
}

}  // namespace irc
