/*
 * Handles the commands that open, end and talk over server connections, and starts or stops the
 * identd server. Each handler takes words off a view of the arguments in order, then writes
 * protocol lines with send and console lines with print. cmdServer reuses the connection of the
 * call, while cmdNewServer makes another one with its own console; both fill in host, port, nick,
 * password and profile before startAttempt. Ending a link is mostly a matter of setting request
 * flags on the connection and telling the host through events. Work for the host that has to wait
 * is queued with state.later, capturing ids and copies instead of references.
 */
#include "irc/engine/commands/command_handlers.h"
#include "irc/engine/commands/intake.h"
#include "irc/engine/net/link.h"
#include "irc/engine/net/name_lookups.h"
#include "irc/engine/protocol/tokens.h"
#include "irc/engine/services/error_texts.h"

#include <cstdlib>

namespace irc {

namespace {

// Turns a missing word into an empty string, so cmdServer can test for a missing host with empty()
// alone.
std::string optionalText(std::optional<std::string_view> word) {
    return word ? std::string(*word) : std::string();
}

}  // namespace

// Points this console's connection at a server, dropping whatever link it had. Words are read by
// position: with "host:7000 pw nick" the port comes from the colon and pw is the password, whereas
// in "host 7000 pw nick" the second word is the port. A password therefore needs a port before it,
// in either form.
void cmdServer(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    EngineState& state = call.state;
    Connection& c = *call.connection;
    std::string_view rest = call.arguments;
    std::string host = optionalText(splitToken(rest));
    // Without a host word the last server is reached again as it was: its port and password too.
    const bool again = host.empty() && !c.lastHost.empty();
    if (host.empty()) {
        // When this connection has no last host, the saved server name is used instead, but as a
        // new choice: the port then defaults to 6667 and no earlier password is carried over.
        host = again ? c.lastHost : state.settings.stringOr(Var::LastServer, "");
    }
    std::string portText;
    // A port after the colon wins and leaves the next word unread, so that word becomes the
    // password. The host is cut at the colon because it serves below as the name in menus, server
    // list and profiles.
    if (const std::size_t colon = host.find(':'); colon != std::string::npos) {
        portText = host.substr(colon + 1);
        host.resize(colon);
    } else if (const auto word = splitToken(rest)) {
        portText = std::string(*word);
    } else if (again && c.lastPort != 0) {
        portText = std::to_string(c.lastPort);
    } else {
        portText = "6667";
    }
    const auto passwordWord = splitToken(rest);
    const auto nickname = passwordWord ? splitToken(rest) : std::nullopt;
    std::optional<std::string> password = passwordWord ? std::optional<std::string>(*passwordWord)
                                          : again      ? c.lastPassword
                                                       : std::nullopt;

    state.userChoseServer = true;
    // The old link's state is read and reported before dropConnection and before host and port are
    // overwritten. An idle connection gets neither a message nor a Disconnected event.
    if (c.state == LinkState::Connected) {
        print(call, "*** Disconnected.");
    } else if (c.state != LinkState::Idle) {
        print(call, "*** Aborted connection attempt.");
    }
    if (c.state != LinkState::Idle) {
        state.send(makeEvent(c.id, Event::Disconnected));
    }
    dropConnection(state, c);
    c.host = host;
    // Conversion stops at the first character that is no digit, so "6667,7000" gives port 6667,
    // while portText keeps the whole text.
    c.port = static_cast<std::uint16_t>(std::atoi(portText.c_str()));
    const std::string nick = nickname ? std::string(*nickname) : state.settings.stringOr(Var::Nickname, "");
    HostEvent connecting = makeEvent(c.id, Event::Connecting);
    // The Connecting event carries the host in its nick field and the nick in its windowKey field;
    // code reading the event has to know this.
    connecting.nick = host;
    connecting.windowKey = nick;
    state.send(std::move(connecting));
    // The id and host are copied because this runs later, when the connection may have changed.
    state.later([id = c.id, host](Outside& outside) {
        outside.host.connectionStatus(id, host, BuddyStatus::Online);
    });
    state.attachMenu(MenuAttach{.connectionId = c.id, .name = "Console", .kind = MenuKind::Console});
    print(call, "*** Connecting to port " + std::to_string(c.port) + " of server " + host);
    c.nick = nick;
    state.attachMenu(MenuAttach{.connectionId = c.id, .name = host, .kind = MenuKind::ServerItem}, true);
    c.portText = portText;
    if (password) {
        c.password = std::move(password);
    }
    // The list entry takes its password from the connection, so this has to come after the
    // assignment above for a typed password to be recorded.
    state.servers.add(NewServer{.host = host,
                                .ports = portText,
                                .password = c.password,
                                .group = "User defined",
                                .description = host,
                                .region = "Unknown",
                                .userDefined = true},
                      nullptr);
    // Another server goes by its own profile: its address for DCC offers, its reconnection policy.
    if (!c.profile || state.profiles.find(host) != c.profile) {
        c.profile = state.profiles.findOrAdd(host);
    }
    // Comes last because the attempt works on the connection just filled in. The result is not
    // needed: the connecting line has already been printed.
    startAttempt(state, c, false);
}

// Opens a further connection beside the existing ones, so the call itself may have none; its
// connection is used only for the syntax message.
void cmdNewServer(const CommandCall& call) {
    EngineState& state = call.state;
    const int id = state.connections.takeId();
    std::string_view rest = call.arguments;
    const auto first = splitToken(rest);
    if (!first) {
        printSyntax(state, call.connection, call.verb, "[server:port] {password} {nickname}");
        return;
    }
    std::string host(*first);
    std::optional<std::string> portText;
    if (const std::size_t colon = host.find(':'); colon != std::string::npos) {
        portText = host.substr(colon + 1);
        host.resize(colon);
    }
    // The server list is searched by the bare host, after the colon has been cut, and before the
    // port is settled, because a listed server can supply it. The order is: port after the colon,
    // next word, the entry's ports, then 6667.
    ServerEntry* entry = state.servers.find(host);
    if (!portText) {
        if (const auto word = splitToken(rest)) {
            portText = std::string(*word);
        } else {
            portText = entry != nullptr ? entry->ports : "6667";
        }
    }
    const auto passwordWord = splitToken(rest);
    const auto nickname = passwordWord ? splitToken(rest) : std::nullopt;
    // An unlisted host is added first, so the steps below can treat new and known servers alike.
    if (entry == nullptr) {
        entry = state.servers.add(
            NewServer{.host = host,
                      .ports = portText,
                      .password = passwordWord ? std::optional<std::string>(*passwordWord) : std::nullopt,
                      .group = "User defined",
                      .description = host,
                      .region = "Unknown",
                      .userDefined = true},
            nullptr);
    }
    // A typed nick wins, then the entry's own, then the setting. The typed one is not written to
    // an entry here.
    std::string nick;
    if (nickname) {
        nick = std::string(*nickname);
    } else if (entry != nullptr && entry->nick) {
        nick = *entry->nick;
    } else {
        nick = state.settings.stringOr(Var::Nickname, "");
        if (entry != nullptr) {
            // The default nick is stored in the entry, so a later call for this server uses it
            // even if the setting has changed since.
            entry->nick = nick;
        }
    }
    // The console is announced before the connection is made and before anything is printed under
    // the new id. As with Connecting, nick holds the host and windowKey the nick; text holds the
    // instance number.
    HostEvent console = makeEvent(id, Event::NewConsole);
    console.nick = host;
    console.windowKey = nick;
    console.text = std::to_string(state.instanceNumber);
    state.send(std::move(console));
    state.attachMenu(MenuAttach{.connectionId = id, .name = "Console", .kind = MenuKind::Console});
    state.attachMenu(MenuAttach{.connectionId = id, .name = host, .kind = MenuKind::ServerItem}, true);

    state.userChoseServer = true;
    Connection& c = newConnection(state, id, host);
    c.port = static_cast<std::uint16_t>(std::atoi(portText->c_str()));
    // The nick shown in the new console is the one the connection registers with.
    c.nick = nick;
    c.profile = state.profiles.find(host);
    if (!c.profile) {
        c.profile = state.profiles.findOrAdd(host);
        // Only a newly made profile takes over the entry's group; one that already existed keeps
        // its own.
        if (entry != nullptr && !entry->group.empty()) {
            c.profile->group = entry->group;
        }
    }
    c.portText = *portText;
    // Without a password word the listed server's own password is used, as on reconnect.
    if (passwordWord) {
        c.password = std::string(*passwordWord);
    } else if (entry != nullptr && entry->password) {
        c.password = entry->password;
    }
    state.later(
        [id, host](Outside& outside) { outside.host.connectionStatus(id, host, BuddyStatus::Online); });
    // A failed start returns at once, so the connecting line is not printed for it.
    if (!startAttempt(state, c, false)) {
        return;
    }
    // Prints on the new connection's console; print(call, ...) would write to the one where the
    // command was typed.
    state.status(c, "*** Connecting to port " + std::to_string(c.port) + " of server " + host);
}

namespace {

// Shared by DISCONNECT and KILLCONSOLE. With kill the link is dropped in whatever state it is,
// arguments are ignored and this routine sends no QUIT; otherwise the link's state decides between
// a clean quit, an abort and a mere message.
void disconnectRoutine(const CommandCall& call, bool kill) {
    if (call.connection == nullptr) {
        return;
    }
    EngineState& state = call.state;
    Connection& c = *call.connection;
    if (kill) {
        state.post(makeEvent(c.id, Event::Closing));
        dropConnection(state, c);
        // The connection is still written to after dropConnection, so that call has to leave the
        // object alive. The flag asks for the closing; nothing is destroyed here.
        c.closeRequest = true;
        return;
    }
    // The plain form acts only without arguments.
    if (!call.arguments.empty()) {
        return;
    }
    bool abort = false;
    // A registered link is left open here: QUIT is sent and userQuit marks the end as the user's
    // wish. Before registration, or while still connecting, there is no clean goodbye, so the
    // abort branch below is taken. An idle link only gets the message.
    if (c.state == LinkState::Connected && c.registered) {
        print(call, "*** Disconnecting from server (clean disconnect)...");
        c.userQuit = true;
        send(call, "QUIT :" + state.settings.stringOr(Var::Signoff, "") + "\n");
    } else if (c.state == LinkState::Connected) {
        print(call, "*** Disconnecting from server (aborting connection)...");
        abort = true;
    } else if (c.state == LinkState::Idle) {
        print(call, "*** Already disconnected.");
    } else {
        print(call, "*** Cancelled connection to " + c.host);
        abort = true;
    }
    if (abort) {
        // Only the aborted cases set the flag, post Disconnected and report the server offline
        // from here; the clean quit does none of these.
        c.abortRequest = true;
        state.post(makeEvent(c.id, Event::Disconnected));
        state.later([id = c.id, host = c.host](Outside& outside) {
            outside.host.connectionStatus(id, host, BuddyStatus::Offline);
        });
    }
}

}  // namespace

void cmdDisconnect(const CommandCall& call) {
    disconnectRoutine(call, false);
}

void cmdKillConsole(const CommandCall& call) {
    disconnectRoutine(call, true);
}

void cmdDisconnectAll(const CommandCall& call) {
    EngineState& state = call.state;
    if (state.connections.empty()) {
        print(call, "*** You're not on any servers!");
        return;
    }
    print(call, "*** Disconnecting from all active server connections.");
    // The loop walks a snapshot instead of the live collection. Only links in the Connected state
    // get a QUIT; idle ones and running attempts are left as they are.
    for (Connection* c : state.connections.snapshot()) {
        if (c->state == LinkState::Connected) {
            state.post(makeEvent(c->id, Event::Disconnected));
            state.sendServer(*c, "QUIT :" + state.settings.stringOr(Var::Signoff, "") + "\n");
            c->userQuit = true;
        }
    }
}

// Sends the typed text, or the Signoff setting when there is none: "bye" gives "QUIT :bye". The
// link is not closed here, only marked with userQuit.
void cmdQuit(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    const std::string message =
        call.arguments.empty() ? call.state.settings.stringOr(Var::Signoff, "") : std::string(call.arguments);
    print(call, "*** Signoff: " + call.connection->nick + " (" + message + ")");
    send(call, "QUIT :" + message + "\n");
    call.connection->userQuit = true;
}

// Without a word it prints the current nick. With one it asks the server for the change and
// normally leaves c.nick alone, since the server may refuse.
void cmdNick(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    Connection& c = *call.connection;
    std::string_view rest = call.arguments;
    const auto nick = splitToken(rest);
    if (!nick) {
        print(call, "*** Your nickname is " + c.nick + "\n");
        return;
    }
    send(call, "NICK " + std::string(*nick) + "\n");
    // Once the nick retries are used up, the typed nick is adopted at once: it goes into the
    // connection, to the host as an OwnNick event and into the settings. Clearing the flag returns
    // later calls to the normal path.
    if (c.nickRetriesExhausted) {
        c.nick = std::string(*nick);
        HostEvent own = makeEvent(c.id, Event::OwnNick);
        own.text = c.nick;
        call.state.post(std::move(own));
        call.state.settings.setString(Var::Nickname, c.nick);
        c.nickRetriesExhausted = false;
    }
}

void cmdAway(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    // The command toggles: while away it sends a bare AWAY, which in IRC ends the away state, and
    // any text typed is ignored. The away field is only read here, not changed.
    if (call.connection->away) {
        send(call, "AWAY\n");
        return;
    }
    send(call,
         "AWAY :" + (call.arguments.empty() ? std::string("gone") : std::string(call.arguments)) + "\n");
}

// Unlike cmdAway it does not look at the away field, so it never sets an away message by mistake.
void cmdBack(const CommandCall& call) {
    send(call, "AWAY\n");
}

void cmdConnect(const CommandCall& call) {
    std::string_view rest = call.arguments;
    const auto first = splitToken(rest);
    if (!first) {
        printSyntax(call.state, call.connection, call.verb, "[you should know]");
        return;
    }
    const std::string verb(call.verb);
    // What follows the first word is split at its first blank, and the last part gets a colon,
    // which in IRC lets a final parameter contain spaces.
    if (const std::size_t blank = rest.find(' '); blank != std::string_view::npos) {
        send(call, verb + " " + std::string(*first) + " " + std::string(rest.substr(0, blank)) + " :" +
                       std::string(rest.substr(blank + 1)) + "\n");
    } else {
        send(call, verb + " " + std::string(*first) + " " + std::string(rest) + "\n");
    }
}

// Words after the first are dropped: MOTD with "a b" sends "MOTD :a". The verb comes from the row,
// so /DATE sends TIME.
void cmdFirstWord(const CommandCall& call) {
    std::string_view rest = call.arguments;
    if (const auto word = splitToken(rest)) {
        send(call, std::string(call.verb) + " :" + std::string(*word) + "\n");
    } else {
        send(call, std::string(call.verb) + "\n");
    }
}

// Sends the first word as it is and the remainder as one trailing parameter. /T with "#c new
// topic" becomes "TOPIC #c :new topic", and with "#c" alone "TOPIC #c". Without a blank, substr(0,
// npos) yields the whole text.
void cmdTrailing(const CommandCall& call) {
    const std::string verb(call.verb);
    const std::size_t blank = call.arguments.find(' ');
    const std::string_view first = call.arguments.substr(0, blank);
    const std::string_view after =
        blank == std::string_view::npos ? std::string_view{} : call.arguments.substr(blank + 1);
    if (!after.empty()) {
        send(call, verb + " " + std::string(first) + " :" + std::string(after) + "\n");
    } else if (!call.arguments.empty()) {
        send(call, verb + " " + std::string(call.arguments) + "\n");
    } else {
        send(call, verb + "\n");
    }
}

// The text goes out unchanged with no verb in front; an empty one sends nothing.
void cmdQuote(const CommandCall& call) {
    if (!call.arguments.empty()) {
        send(call, std::string(call.arguments) + "\n");
    }
}

void cmdWho(const CommandCall& call) {
    if (call.arguments.empty()) {
        printSyntax(call.state, call.connection, call.verb, "[{nick}|{wildcard}]");
        return;
    }
    send(call, "WHO " + std::string(call.arguments) + "\n");
}

// Without arguments it asks about the user's own nick, which is why a connection is required
// before anything else.
void cmdWhois(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    send(call,
         "WHOIS " + (call.arguments.empty() ? call.connection->nick : std::string(call.arguments)) + "\n");
}

void cmdWallops(const CommandCall& call) {
    if (call.arguments.empty()) {
        printSyntax(call.state, call.connection, call.verb, "[msg]");
        return;
    }
    send(call, "WALLOPS :" + std::string(call.arguments) + "\n");
}

void cmdUserhost(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    if (call.arguments.empty()) {
        send(call, "USERHOST " + call.connection->nick + "\n");
        return;
    }
    constexpr int kNicksPerLine = 5;
    std::string line = "USERHOST :";
    int nicks = 0;
    std::string_view rest = call.arguments;
    while (const auto nick = splitToken(rest)) {
        // A full line is sent only when a sixth nick turns up. Seven nicks give a line of five and
        // a line of two; exactly five go out once, by the send after the loop.
        if (nicks == kNicksPerLine) {
            send(call, line + "\n");
            line = "USERHOST :";
            nicks = 0;
        }
        // The extra 1 counts the blank added after the nick. At the first nick that would not fit,
        // the loop ends: the line so far is still sent, and the remaining nicks are not asked for.
        if (line.size() + nick->size() + 1 > kMaxTypedText) {
            break;
        }
        line += std::string(*nick) + " ";
        ++nicks;
    }
    send(call, line + "\n");
}

void cmdDns(const CommandCall& call) {
    std::string_view rest = call.arguments;
    const auto word = splitToken(rest);
    if (!word) {
        printSyntax(call.state, call.connection, call.verb, "[nick|hostname|ip]");
        return;
    }
    // The syntax message works without a connection, but a lookup is kept per connection and so
    // needs one.
    if (call.connection == nullptr) {
        return;
    }
    const std::string text(*word);
    // A dot is what tells a host name or address from a nick, so a host name without one, such as
    // localhost, is handled as a nick.
    if (text.find('.') == std::string::npos) {
        // A nick seen in a channel is resolved at once; any other's host comes with the USERHOST
        // answer, which completes the lookup.
        if (const auto known = call.state.channels.findMemberUserHost(call.connection->id, text)) {
            lookupNameDone(call.state, *call.connection,
                           LookupEntry{.kind = kLookupForKnown, .subject = text}, *known);
            return;
        }
        // The entry is queued before the question is sent, so it is in place when the answer
        // arrives. If the queue does not take it, no USERHOST goes out.
        if (call.connection->lookups.queue(LookupEntry{.kind = kLookupForDns, .subject = text})) {
            send(call, "USERHOST " + text + "\n");
        }
        return;
    }
    // The numeric test only chooses the wording; the same text goes to startNameLookup either way.
    print(call, (looksNumeric(text) ? "*** Attempting reverse lookup of " : "*** Attempting to resolve ") +
                    text + ".");
    startNameLookup(call.state, *call.connection, text, false);
}

// Purely local: the text is shown on the console and nothing is sent.
void cmdEcho(const CommandCall& call) {
    print(call, std::string(call.arguments));
}

void cmdAbout(const CommandCall& call) {
    print(call, "*** This is Velloran Prime 1.0");
    print(call, "*** Written by the Velloran developers; free to use and share.");
}

void startIdentd(EngineState& state) {
    if (state.identd == nullptr) {
        return;
    }
    const auto port = identPort(state.settings.stringOr(Var::IdentPort, ""));
    if (!port) {
        // The report goes to console id 0, because starting identd belongs to no connection.
        if (const auto report = errorText(kErrorBind, 0)) {
            state.status(0, report->text);
        }
        return;
    }
    IdentIdentity identity;
    // The defaults of IdentIdentity serve as fallbacks, so a setting that is absent leaves the
    // field as the type initialises it.
    identity.system = state.settings.stringOr(Var::IdentSystem, identity.system);
    identity.userId = state.settings.stringOr(Var::IdentUserid, identity.userId);
    state.identd->start(IdentStart{.port = *port, .identity = std::move(identity)});
}

void stopIdentd(EngineState& state) {
    // An engine state without an identd object is allowed; starting and stopping then do nothing.
    if (state.identd != nullptr) {
        state.identd->stop();
    }
}

void cmdIdentdStart(const CommandCall& call) {
    startIdentd(call.state);
}

void cmdIdentdStop(const CommandCall& call) {
    stopIdentd(call.state);
}

}  // namespace irc
