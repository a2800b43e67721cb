#include "irc/engine/commands/intake.h"
#include "irc/engine/commands/outgoing_text.h"
#include "irc/engine/engine_contacts.h"
#include "irc/engine/protocol/message_handlers.h"
#include "irc/engine/state/channel_changes.h"

#include "base/civil_time.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>

namespace irc {

namespace {

struct Reply {
    EngineState& state;
    Connection& connection;
    const ServerLine& line;
    int numeric;

    std::optional<std::string> p(std::size_t index) const {
        return index < line.params.size() ? std::optional<std::string>(line.params[index]) : std::nullopt;
    }
    std::string pOr(std::size_t index) const { return p(index).value_or(""); }
    bool has(std::size_t index) const { return index < line.params.size(); }
    /// Parameters from `first` on, each followed by one blank.
    std::string joined(std::size_t first, std::size_t last = kMaxServerParams) const {
        std::string text;
        for (std::size_t i = first; i < line.params.size() && i <= last; ++i) {
            text += line.params[i] + " ";
        }
        return text;
    }
    HostEvent event() const {
        HostEvent result = makeEvent(connection.id, numericEvent(numeric));
        result.nick = line.sender;
        result.mask = line.userHost;
        return result;
    }
    void post(HostEvent result) const { state.post(std::move(result)); }
    void send(std::string text) const { state.sendServer(connection, std::move(text)); }
};

using Handler = void (*)(const Reply&);

std::string ctimeText(EngineState& state, std::int64_t seconds) {
    return base::formatCtime(base::civilFromUnix(seconds, state.network.localOffsetAt(seconds)));
}

// Replies that only give an event.

/// Where an event field comes from: a parameter's number, the last parameter, or nowhere.
constexpr int kNowhere = -1;
constexpr int kLastParam = -2;

/// An event made of the reply's own parameters, each field naming the parameter it shows.
struct Picks {
    int windowKey = kNowhere;
    int text = kNowhere;
    int formattedText = kNowhere;
    /// A fixed formatted text in place of a parameter.
    const char* fixed = nullptr;
    /// The reply gives no event when it has fewer parameters than this.
    std::size_t needs = 0;
};

/// A field that names a parameter the server left out is an empty text: the window's line shows
/// nothing in its place.
std::optional<std::string> picked(const Reply& r, int pick) {
    if (pick == kLastParam) {
        return r.line.params.empty() ? std::string() : r.line.params.back();
    }
    return pick == kNowhere ? std::nullopt : std::optional(r.pOr(static_cast<std::size_t>(pick)));
}

void postPicks(const Reply& r, const Picks& picks) {
    if (r.line.params.size() < picks.needs) {
        return;
    }
    HostEvent e = r.event();
    e.windowKey = picked(r, picks.windowKey);
    e.text = picked(r, picks.text);
    e.formattedText =
        picks.fixed != nullptr ? std::optional<std::string>(picks.fixed) : picked(r, picks.formattedText);
    r.post(std::move(e));
}

constexpr Picks kFormattedParam1{.formattedText = 1};
constexpr Picks kMotdText{.text = 1, .needs = 2};

/// The server's features, each word without its leading ":"; past the tenth word a server's words
/// arrive unsplit in the last parameter, whose closing text then still begins with one. The ranks
/// and channel modes among them are kept for the connection.
void isupport(const Reply& r) {
    std::string text;
    for (std::size_t i = 1; i < r.line.params.size(); ++i) {
        std::string_view rest = r.line.params[i];
        do {
            const std::size_t blank = rest.find(' ');
            std::string_view word = rest.substr(0, blank);
            rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
            if (!word.empty() && word.front() == ':') {
                word.remove_prefix(1);
            }
            r.connection.channelSyntax.readFeature(word);
            text += std::string(word) + " ";
        } while (!rest.empty());
    }
    HostEvent e = r.event();
    e.text = text;
    r.post(std::move(e));
}

void serverVersionText(const Reply& r) {
    HostEvent e = r.event();
    e.text = r.joined(1);
    r.post(std::move(e));
}

void traceLink(const Reply& r) {
    HostEvent e = r.event();
    e.windowKey = r.pOr(1);
    e.text = r.pOr(2);
    e.formattedText = r.pOr(3) + " " + r.pOr(4);
    r.post(std::move(e));
}

/// A formatted text of parameters 1 to `count` joined by `separator`, between a lead and a tail.
void formattedJoin(const Reply& r, const char* lead, std::size_t count, const char* separator) {
    std::string text = lead;
    for (std::size_t i = 1; i <= count; ++i) {
        text += r.pOr(i) + (i < count ? separator : "");
    }
    HostEvent e = r.event();
    e.formattedText = text + "\n";
    r.post(std::move(e));
}

void traceBlanks6(const Reply& r) {
    formattedJoin(r, "*** ", 6, " ");
}
void statsBlanks7(const Reply& r) {
    formattedJoin(r, "*** ", 7, " ");
}
void statsColons6(const Reply& r) {
    formattedJoin(r, "*** ", 6, ":");
}
void statsBlanks5(const Reply& r) {
    formattedJoin(r, "*** ", 5, " ");
}

void statsKline(const Reply& r) {
    HostEvent e = r.event();
    e.formattedText =
        r.pOr(1) + ":" + r.pOr(2) + ":" + r.pOr(3) + ":" + r.pOr(4) + ":" + r.joined(5, 9) + "\n";
    r.post(std::move(e));
}

void statsLine(const Reply& r) {
    HostEvent e = r.event();
    e.formattedText = "*** " + r.pOr(1) + "\n";
    r.post(std::move(e));
}

void channelCreated(const Reply& r) {
    HostEvent e = r.event();
    e.text = r.pOr(1);
    e.formattedText = r.has(2) ? ctimeText(r.state, std::atoll(r.pOr(2).c_str())) + "\n" : std::string();
    r.post(std::move(e));
}

void topicSetBy(const Reply& r) {
    std::string setter = r.pOr(2);
    std::string time;
    if (r.has(3)) {
        time = r.pOr(3);
    } else {
        const std::size_t blank = setter.find(' ');
        if (blank == std::string::npos) {
            return;
        }
        time = setter.substr(blank + 1);
        setter.resize(blank);
    }
    HostEvent e = r.event();
    e.nick = setter;
    e.formattedText = std::to_string((r.state.now() - std::atoll(time.c_str())) / 60) + " minutes ago";
    r.post(std::move(e));
}

void links(const Reply& r) {
    if (!r.has(3)) {
        return;
    }
    HostEvent e = r.event();
    e.text = r.pOr(1) + " -> " + r.pOr(2) + " (" + r.pOr(3) + ")";
    r.post(std::move(e));
}

void unavailable(const Reply& r) {
    postPicks(r, Picks{.text = 1, .formattedText = 2});
    r.state.status(r.connection, r.pOr(1) + " " + r.pOr(2));
}

void ignoredReply(const Reply&) {}

// Replies that drive the engine.

void welcome(const Reply& r) {
    if (!r.has(1)) {
        return;
    }
    Connection& c = r.connection;
    if (r.state.servers.find(c.host) == nullptr) {
        r.state.servers.add(NewServer{.host = c.host,
                                      .ports = c.portText.empty() ? std::nullopt : std::optional(c.portText),
                                      .password = c.password,
                                      .group = "User defined",
                                      .description = c.host,
                                      .region = "Unknown",
                                      .userDefined = true},
                            r.state.settings.getString(Var::Nickname));
    }
    HostEvent e = r.event();
    e.text = r.pOr(1);
    r.post(std::move(e));
    c.nick = r.pOr(0);
    r.state.settings.setString(Var::Nickname, c.nick);
    HostEvent own = makeEvent(c.id, Event::OwnNick);
    own.text = c.nick;
    r.state.post(std::move(own));
    if (c.profile && c.profile->ipDetection == static_cast<int>(IpDetection::UserhostQuery)) {
        c.lookups.queue(LookupEntry{.kind = kLookupForOwnAddress, .subject = c.nick});
        r.send("USERHOST " + c.nick + "\n");
    }
}

void myInfo(const Reply& r) {
    if (!r.has(2)) {
        return;
    }
    HostEvent e = r.event();
    e.windowKey = r.pOr(1);
    e.formattedText = r.pOr(1) + " " + r.pOr(2) + " " + r.pOr(3) + " " + r.pOr(4);
    r.post(std::move(e));
    r.connection.serverName = r.p(1);
    r.connection.serverVersion = r.p(2);
    r.connection.serverKind = serverKindFromVersion(r.pOr(2));
}

/// Tells the List Channels dialog, once the lock is released, that the feed has something for it.
void tellChannelList(EngineState& state) {
    if (ChannelListSink* sink = state.channelList.sink()) {
        state.later([sink](Outside&) { sink->channelListWaiting(); });
    }
}

void listEntry(const Reply& r) {
    if (!r.has(3)) {
        return;
    }
    if (r.state.channelList.addRow(r.connection.id, r.line.params[1], r.line.params[2],
                                   stripFormattingCodes(r.line.params[3]))) {
        tellChannelList(r.state);
    }
}

void listEnd(const Reply& r) {
    if (r.state.channelList.finish(r.connection.id, "List complete.")) {
        tellChannelList(r.state);
    }
}

void tryAgain(const Reply& r) {
    if (r.state.channelList.finish(r.connection.id, r.pOr(1))) {
        tellChannelList(r.state);
    }
    HostEvent e = r.event();
    e.formattedText = r.pOr(1);
    r.post(std::move(e));
}

void completeUserhostLookup(EngineState& state, Connection& connection, const LookupEntry& lookup,
                            const std::string& userHost) {
    if ((lookup.kind & kLookupForBan) != 0) {
        banAfterLookup(state, connection, lookup, userHost);
    } else if (lookup.kind == kLookupForUnban) {
        unbanAfterLookup(state, connection, lookup, userHost);
    } else if (lookup.kind == kLookupForDns || lookup.kind == kLookupForOwnAddress) {
        lookupNameDone(state, connection, lookup, userHost);
    }
}

void userhostReply(const Reply& r) {
    if (!r.has(1)) {
        return;
    }
    Connection& c = r.connection;
    const std::string& list = r.line.params[1];
    if (list.find_first_not_of(' ') == std::string::npos) {
        r.state.status(c, LookupQueue::noSuchUserText(c.lookups.takeUnanswered()));
        return;
    }
    const int id = c.id;
    std::string_view rest = list;
    while (true) {
        const std::size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            return;
        }
        rest.remove_prefix(start);
        const std::size_t blank = rest.find(' ');
        std::string_view entry = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank);
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos) {
            return;
        }
        std::string nick(entry.substr(0, equals));
        const bool oper = !nick.empty() && nick.back() == '*';
        if (oper) {
            nick.pop_back();
        }
        std::string_view after = entry.substr(equals + 1);
        const bool away = !after.empty() && after.front() == '-';
        if (!after.empty() && (after.front() == '-' || after.front() == '+')) {
            after.remove_prefix(1);
        }
        const std::string userHost(after);
        // An answer completes only the entries waiting for its own nick, oldest first.
        const std::vector<LookupEntry> taken = c.lookups.takeUserhostAnswers(nick);
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
            if (Connection* live = r.state.connections.find(id)) {
                completeUserhostLookup(r.state, *live, *it, userHost);
            }
        }
        if (taken.empty()) {
            HostEvent e = r.event();
            e.nick = nick;
            e.formattedText =
                "is " + userHost + (oper ? " (Is an IRC operator)" : "") + (away ? " (Is away)" : "") + "\n";
            r.post(std::move(e));
        }
    }
}

void awayChanged(const Reply& r) {
    const bool back = r.numeric == 305;
    const int id = r.connection.id;
    const std::string host = r.connection.host;
    r.state.later([id, back, host](Outside& outside) {
        outside.host.awayState(id, back);
        outside.host.connectionStatus(id, host, back ? BuddyStatus::Online : BuddyStatus::Away);
    });
    HostEvent e = r.event();
    e.formattedText =
        back ? "*** You are no longer marked as being away.\n" : "*** You have been marked as being away.\n";
    r.post(std::move(e));
    r.connection.away = !back;
}

bool isEditorLookup(int kind) {
    return kind == kLookupForFriendEditor || kind == kLookupForEnemyEditor || kind == kLookupForIgnoreEditor;
}

/// A list editor's lookup has its answer: its dialog shows it, if it is still open.
void answerEditor(EngineState& state, EditorLookupAnswer answer) {
    if (EditorLookupSink* sink = state.editorLookups) {
        state.later([sink, answer = std::move(answer)](Outside&) { sink->editorLookupAnswered(answer); });
    }
}

/// Lookups that waited for this WHOIS take it; the rest of its reply is then hidden.
void answerWhoisLookups(const Reply& r) {
    if (!r.has(3)) {
        return;
    }
    std::string_view user = r.line.params[2];
    if (user.starts_with("~")) {
        user.remove_prefix(1);
    }
    EngineContacts env(r.state);
    WhoisOutcome outcome = r.state.book.onWhoisUser(env, r.connection.id, r.pOr(1), user, r.pOr(3));
    if (outcome.answered) {
        if (Connection* live = r.state.connections.find(r.connection.id)) {
            ++live->hiddenWhois;
        }
    }
    const std::string userHost = std::string(user) + "@" + r.pOr(3);
    for (const LookupEntry& lookup : outcome.editorLookups) {
        answerEditor(r.state, EditorLookupAnswer{lookup.kind, r.connection.id, r.pOr(1), userHost});
    }
}

/// 311 tells who a nick is, 314 who it was.
void whoisUser(const Reply& r) {
    HostEvent e = r.event();
    e.nick = r.pOr(1);
    e.formattedText =
        (r.numeric == 314 ? "was " : "is ") + r.pOr(2) + "@" + r.pOr(3) + " (" + r.pOr(5) + ")\n";
    r.post(std::move(e));
}

void whoisIdle(const Reply& r) {
    if (!r.has(3)) {
        return;
    }
    const long idle = std::atol(r.pOr(2).c_str());
    const bool minutes = idle > 60;
    HostEvent e = r.event();
    e.nick = r.pOr(1);
    e.formattedText = "has been idle " + std::to_string(minutes ? idle / 60 : idle) +
                      (minutes ? " minutes" : " seconds") + ", signed on at " +
                      ctimeText(r.state, std::atoll(r.pOr(3).c_str()));
    r.post(std::move(e));
}

void endOfWhois(const Reply& r) {
    if (r.connection.hiddenWhois > 0) {
        --r.connection.hiddenWhois;
    }
}

void listStart(const Reply& r) {
    HostEvent e = r.event();
    e.formattedText = "*** Channel\tUsers\tTopic\n";
    r.post(std::move(e));
}

void reportJoinComplete(EngineState& state, Connection& connection, ChannelRecord& record) {
    if (record.sync == kSyncComplete && !record.joinReported) {
        record.joinReported = true;
        state.status(connection, "*** Join to " + record.name + " completed in " +
                                     std::to_string(state.now() - record.created) + " seconds.\n");
    }
}

void channelModeIs(const Reply& r) {
    if (!r.has(1)) {
        return;
    }
    const std::string modeText = r.joined(2, 9);
    if (ChannelRecord* record = r.state.channels.find(r.connection.id, r.pOr(1))) {
        record->sync |= kSyncModes;
        applyChannelMode(r.state, r.connection, r.pOr(1), modeText, r.line.sender);
    }
    // The window shows the modes between quotes, without the blank each of them is given.
    HostEvent e = r.event();
    e.windowKey = r.pOr(1);
    e.text = modeText.substr(0, modeText.find_last_not_of(' ') + 1);
    r.post(std::move(e));
}

void topicIs(const Reply& r) {
    HostEvent e = r.event();
    e.windowKey = r.pOr(1);
    e.text = r.pOr(2);
    r.post(std::move(e));
    if (ChannelRecord* record = r.state.channels.find(r.connection.id, r.pOr(1));
        record != nullptr && r.has(2)) {
        record->topic = r.p(2);
    }
}

void whoEntry(const Reply& r) {
    if (!r.has(1)) {
        return;
    }
    ChannelRecord* record = r.state.channels.find(r.connection.id, r.pOr(1));
    if (record == nullptr || (record->sync & kSyncWho) != 0) {
        HostEvent e = r.event();
        e.nick = r.pOr(4);
        e.windowKey = r.pOr(5);
        e.formattedText = "\t" + r.pOr(6) + "\t" + r.pOr(2) + "@" + r.pOr(3) + " (" + r.pOr(7) + ")\n";
        r.post(std::move(e));
    }
    if (record != nullptr && r.has(3) && r.has(5)) {
        if (ChannelMember* member = record->members.find(r.pOr(5))) {
            member->userHost = r.pOr(2) + "@" + r.pOr(3);
        }
    }
}

void endOfWho(const Reply& r) {
    ChannelRecord* record = r.state.channels.find(r.connection.id, r.pOr(1));
    if (record == nullptr || (record->sync & kSyncWho) != 0) {
        return;
    }
    record->sync |= kSyncWho;
    reportJoinComplete(r.state, r.connection, *record);
}

void namesEntry(const Reply& r) {
    HostEvent e = r.event();
    e.windowKey = r.pOr(2);
    e.text = r.pOr(3);
    r.post(std::move(e));
    if (r.has(3)) {
        handleNamesReply(r.state, r.connection, r.pOr(2), r.pOr(3));
    }
}

void banEntry(const Reply& r) {
    if (!r.has(2)) {
        return;
    }
    ChannelRecord* record = r.state.channels.find(r.connection.id, r.pOr(1));
    if (record != nullptr && (record->sync & kSyncBans) == 0) {
        record->bans.add(r.pOr(2), r.p(3), r.has(4) ? std::atoll(r.pOr(4).c_str()) : -1);
        return;
    }
    HostEvent e = r.event();
    e.windowKey = r.pOr(1);
    e.formattedText = r.pOr(2);
    r.post(std::move(e));
}

void endOfBans(const Reply& r) {
    ChannelRecord* record = r.state.channels.find(r.connection.id, r.pOr(1));
    if (record == nullptr) {
        return;
    }
    record->sync |= kSyncBans;
    reportJoinComplete(r.state, r.connection, *record);
}

void motdLine(const Reply& r) {
    if ((r.connection.profile && r.connection.profile->showMotd != 0) || r.connection.registered) {
        postPicks(r, kMotdText);
    }
}

void endOfMotd(const Reply& r) {
    Connection& c = r.connection;
    if (!c.registered) {
        c.registered = true;
        if (c.profile) {
            c.profile->lastConnect = r.state.now();
            if (c.profile->initialUserMode && !c.profile->initialUserMode->empty()) {
                r.send("MODE " + c.nick + " +" + *c.profile->initialUserMode + "\n");
            }
        }
        if (c.serverKind == kWatchServerKind) {
            EngineContacts env(r.state);
            r.state.book.notify.watchAll(env, c.id);
        }
        if (const ServerEntry* entry = r.state.servers.find(c.host);
            entry != nullptr && entry->performFlag != 0 && entry->perform) {
            const int id = c.id;
            for (const std::string& line : performLines(*entry->perform)) {
                processEngineInput(r.state, id, "Console", line);
            }
        }
    }
    if (r.numeric == 422) {
        postPicks(r, kFormattedParam1);
    }
}

// The notify list's answers: ISON, and WATCH's logon/online and logoff/offline.

void isonReply(const Reply& r) {
    EngineContacts env(r.state);
    r.state.book.notify.processIsonReply(env, r.connection.id, r.pOr(1),
                                         r.state.settings.getBool(Var::NotifyMasks));
}

void watchOn(const Reply& r) {
    if (!r.has(3)) {
        return;
    }
    EngineContacts env(r.state);
    r.state.book.notify.notifyWatchOn(env, r.connection.id, r.pOr(1), r.pOr(2), r.pOr(3));
}

void watchOff(const Reply& r) {
    if (!r.has(1)) {
        return;
    }
    EngineContacts env(r.state);
    r.state.book.notify.notifyWatchOff(env, r.connection.id, r.pOr(1));
}

void youreOper(const Reply& r) {
    postPicks(r, kFormattedParam1);
    r.connection.ircOperator = r.numeric == 381;
}

void noSuchNick(const Reply& r) {
    if (!r.has(1)) {
        return;
    }
    Connection& c = r.connection;
    for (const LookupEntry& entry : c.lookups.entries()) {
        if (base::equalsFolded(entry.answerNick(), r.pOr(1))) {
            const LookupEntry gone = entry;
            if (isEditorLookup(gone.kind)) {
                answerEditor(r.state, EditorLookupAnswer{gone.kind, c.id, gone.key, std::nullopt});
            } else {
                r.state.status(c, "*** The friend you tried to add does not have a valid nick on IRC.");
                r.state.status(
                    c, "*** Try adding a specific hostmask, or use \"none\" to not set an initial mask.");
            }
            c.lookups.remove(gone);
            break;
        }
    }
    postPicks(r, kFormattedParam1);
}

void nickInUse(const Reply& r) {
    postPicks(r, kFormattedParam1);
    Connection& c = r.connection;
    auto exhausted = [&]() {
        r.state.status(c, "*** Nickname already in use.  Please choose another (/nick {name}).");
        r.state.post(makeEvent(c.id, Event::NickInUse));
    };
    auto tryNick = [&](const std::string& nick) {
        c.nick = nick;
        r.send("NICK " + nick + "\n");
        HostEvent own = makeEvent(c.id, Event::OwnNick);
        own.text = nick;
        r.state.post(std::move(own));
    };
    if (c.registered) {
        exhausted();
        return;
    }
    if (c.nickRetryStage == 0) {
        tryNick(r.state.settings.stringOr(Var::NicknameAlt, ""));
        c.nickRetryStage = 1;
        return;
    }
    if (c.nickRetryStage == 1) {
        c.nick = r.state.settings.stringOr(Var::Nickname, "");
        c.nickRetryStage = 2;
    }
    constexpr std::size_t kLongNickLimit = 1000;
    if (c.nick.size() >= kLongNickLimit) {
        return;
    }
    const std::string candidate = c.nick + "_";
    const std::size_t limit = c.serverKind == kWatchServerKind ? 30 : 9;
    if (candidate.size() <= limit) {
        tryNick(candidate);
        return;
    }
    exhausted();
    c.nickRetriesExhausted = true;
}

/// An erroneous nick during registration is passed over as one in use is: else an alternate nick
/// longer than the server allows would leave registration waiting for ever. Registered, it is
/// only shown.
void erroneousNick(const Reply& r) {
    if (r.connection.registered) {
        postPicks(r, kFormattedParam1);
        return;
    }
    nickInUse(r);
}

/// Shown as a status line: "*** " and parameters 1 onwards.
void statusReply(const Reply& r) {
    r.state.status(r.connection, "*** " + r.joined(1));
}

/// Replies whose event only shows some of their parameters.
struct PickRow {
    std::initializer_list<int> numerics;
    Picks picks;
};

const PickRow kPickRows[] = {
    {{2, 3, 250, 251, 255}, {.text = 1, .needs = 2}},
    // Servers that put the counts before the text send it last; older ones send only the text.
    {{265, 266}, {.text = kLastParam, .needs = 2}},
    {{201, 202, 203, 204, 205, 208}, {.windowKey = 1, .text = 2, .formattedText = 3}},
    {{221, 256, 257, 258, 259, 371, 402, 403, 404, 405, 406, 411, 414, 421,
      442, 461, 462, 463, 464, 465, 471, 472, 473, 474, 475, 479, 491},
     kFormattedParam1},
    {{212, 252, 253, 254, 262, 313, 341, 382, 391, 407, 413, 441, 443, 482}, {.text = 1, .formattedText = 2}},
    {{312}, {.text = 2, .formattedText = 3}},
    {{451}, {.text = 0, .formattedText = 1}},
    {{301, 307}, {.windowKey = 2, .text = 1}},
    {{328}, {.windowKey = 0, .text = 1, .formattedText = 1}},
    {{319}, {.formattedText = 2}},
    {{331}, {.windowKey = 1, .fixed = "*** No topic is set."}},
    {{366}, {.fixed = "End of /NAMES list."}},
    {{412}, {.fixed = "*** No text to send.\n"}},
    {{431}, {.fixed = "*** No nickname given.\n"}},
    {{501}, {.fixed = "*** Unknown MODE flag."}},
    {{502}, {.fixed = "*** Can't change mode for other users!"}},
};

/// Replies with a handler of their own.
struct Row {
    std::initializer_list<int> numerics;
    Handler handler;
};

const Row kRows[] = {
    {{5}, isupport},
    {{351}, serverVersionText},
    {{200}, traceLink},
    {{206}, traceBlanks6},
    {{211}, statsBlanks7},
    {{213, 214, 215, 217, 218, 243}, statsColons6},
    {{216}, statsKline},
    {{241}, statsBlanks5},
    {{249}, statsLine},
    {{329}, channelCreated},
    {{333}, topicSetBy},
    {{364}, links},
    {{437}, unavailable},
    {{219, 365, 369, 374, 607}, ignoredReply},
    {{323}, listEnd},
    {{303}, isonReply},
    {{600, 604}, watchOn},
    {{601, 605}, watchOff},
    {{1}, welcome},
    {{4}, myInfo},
    {{263}, tryAgain},
    {{302}, userhostReply},
    {{305, 306}, awayChanged},
    {{311, 314}, whoisUser},
    {{317}, whoisIdle},
    {{318}, endOfWhois},
    {{321}, listStart},
    {{322}, listEntry},  // channel-list rows go to the List Channels dialog only
    {{324}, channelModeIs},
    {{332}, topicIs},
    {{352}, whoEntry},
    {{315}, endOfWho},
    {{353}, namesEntry},
    {{367}, banEntry},
    {{368}, endOfBans},
    {{372, 375}, motdLine},
    {{376, 422}, endOfMotd},
    {{381, 481}, youreOper},
    {{401}, noSuchNick},
    {{433}, nickInUse},
    {{432}, erroneousNick},
};

/// What a numeric does: its picks when it has them, else its handler.
struct Action {
    Handler handler = statusReply;
    const Picks* picks = nullptr;
};

constexpr int kNumericCount = 1000;

const std::array<Action, kNumericCount>& actions() {
    static const std::array<Action, kNumericCount> table = [] {
        std::array<Action, kNumericCount> built{};
        for (const Row& row : kRows) {
            for (const int numeric : row.numerics) {
                built[static_cast<std::size_t>(numeric)].handler = row.handler;
            }
        }
        for (const PickRow& row : kPickRows) {
            for (const int numeric : row.numerics) {
                built[static_cast<std::size_t>(numeric)].picks = &row.picks;
            }
        }
        return built;
    }();
    return table;
}

/// The numerics of a WHOIS reply, hidden while the engine's own WHOIS is answered.
bool isWhoisNumeric(int numeric) {
    constexpr int kWhois[] = {276, 301, 307, 310, 311, 312, 313, 317, 318, 319, 320, 330, 338, 378, 379, 671};
    return std::find(std::begin(kWhois), std::end(kWhois), numeric) != std::end(kWhois);
}

}  // namespace

void onNumeric(EngineState& state, Connection& connection, const ServerLine& line, int numeric) {
    if (numeric <= 0 || numeric >= kNumericCount) {
        return;
    }
    const Reply reply{state, connection, line, numeric};
    if (numeric == 311) {
        answerWhoisLookups(reply);
    }
    // Only the numerics of a WHOIS the engine asked for itself are kept from the windows.
    const bool wasHiding = state.hideCodedEvents;
    state.hideCodedEvents = wasHiding || (connection.hiddenWhois > 0 && isWhoisNumeric(numeric));
    const Action& action = actions()[static_cast<std::size_t>(numeric)];
    if (action.picks != nullptr) {
        postPicks(reply, *action.picks);
    } else {
        action.handler(reply);
    }
    state.hideCodedEvents = wasHiding;
}

}  // namespace irc
