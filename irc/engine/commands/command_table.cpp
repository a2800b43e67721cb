/*
 * Keeps the sorted table of slash commands, finds rows in it, and holds the small adapters that
 * fit other families of handlers to the table's one function type. A typed word goes through
 * lookupCommand, which bisects the table, widens the hit to the whole run of rows sharing that
 * prefix, and reports the first row with a signed count. The caller then runs the row's handler
 * with a CommandCall. Handlers reach the server through send and the console through print, both
 * of which accept a call without a connection. Dialogs are not opened directly but queued with
 * state.later.
 */
#include "irc/engine/commands/command_table.h"

#include "irc/engine/commands/command_handlers.h"
#include "irc/engine/commands/contact_commands.h"
#include "irc/engine/commands/intake.h"
#include "irc/engine/engine_contacts.h"
#include "irc/engine/engine_dcc.h"
#include "irc/engine/protocol/tokens.h"

#include <cstring>

namespace irc {

// Handlers need no connection check of their own before calling this, as long as they don't read
// the connection themselves. The text must bring its own line end, since none is added here.
void send(const CommandCall& call, std::string text) {
    if (call.connection != nullptr) {
        call.state.sendServer(*call.connection, std::move(text));
    }
}

void print(const CommandCall& call, std::string text) {
    call.state.status(call.connection ? call.connection->id : 0, std::move(text));
}

void doNothing(const CommandCall&) {}

namespace {

void cmdDcc(const CommandCall& call) {
    runDccCommand(call.state, call.connection, call.arguments);
}

void cmdDccCloseId(const CommandCall& call) {
    // An empty argument never reaches closeDccById, so the bare command does nothing and prints no
    // syntax line.
    if (!call.arguments.empty()) {
        closeDccById(call.state, call.arguments);
    }
}

void cmdCloseDccWindow(const CommandCall& call) {
    std::string_view rest = call.arguments;
    const auto nick = splitToken(rest);
    if (!nick) {
        printSyntax(call.state, call.connection, call.verb, "[nick]");
        return;
    }
    // Only an event is posted here; no DCC session is looked up or ended. Without a connection the
    // event carries id 0, and the nick is copied because the arguments are only a view.
    HostEvent event;
    event.connectionId = call.connection != nullptr ? call.connection->id : 0;
    event.code = Event::DccCloseWindow;
    event.nick = std::string(*nick);
    call.state.post(std::move(event));
}

/// A row of the list, timer and script commands, with the engine's state as their surroundings.
template <ContactCommandHandler Handler>
void contactRow(const CommandCall& call) {
    // Both adapters live on this stack frame, so a handler must not keep a pointer or reference to
    // them after it returns. The book, timers and scripts belong to the engine state, so changes
    // made to them outlast the call. Since the handler is a template argument, every instance is a
    // plain function that fits CommandHandler.
    EngineContacts env(call.state);
    EngineTimers runner(call.state);
    Handler(ContactCommandCall{.env = env,
                               .book = call.state.book,
                               .timers = call.state.timers,
                               .runner = runner,
                               .scripts = &call.state.scripts,
                               .connectionId = call.connection ? call.connection->id : 0,
                               .verb = call.verb,
                               .arguments = call.arguments});
}

/// Opens a dialog on the user-interface thread once this call has released the lock.
template <class Open>
void openDialog(const CommandCall& call, Open open) {
    // Without an opener the command silently does nothing. The queued lambda runs after the
    // handler has returned, so it holds copies of the pointer and of the callable; whatever the
    // callable captures must own its data.
    if (DialogOpener* opener = call.state.dialogOpener) {
        call.state.later([opener, open](Outside&) { open(*opener); });
    }
}

// Nothing is sent to the server from here, and arguments are ignored; the handler only opens the
// dialog.
void cmdList(const CommandCall& call) {
    openDialog(call, [](DialogOpener& opener) { opener.openChannelList(); });
}

void cmdFinger(const CommandCall& call) {
    openDialog(call, [](DialogOpener& opener) { opener.openFinger(); });
}

/// CHANNEL [channel]: the Channel Manager of a channel of this connection; nothing without one.
void cmdChannel(const CommandCall& call) {
    std::string_view rest = call.arguments;
    const auto channel = splitToken(rest);
    if (!channel || call.connection == nullptr) {
        return;
    }
    // The id and an owned copy of the name are captured, not the connection pointer or the view
    // into the arguments, because neither is sure to be valid when the dialog opens later.
    openDialog(call, [id = call.connection->id, name = std::string(*channel)](DialogOpener& opener) {
        opener.openChannelManager(id, name);
    });
}

// Sorted by name in byte order; rows whose families are not built yet do nothing.
constexpr CommandEntry kCommands[] = {
    {"#", nullptr, doNothing, 0},
    {":", nullptr, doNothing, 0},
    {"ABOUT", "ABOUT", cmdAbout, 0},
    {"ACTION", "ME", cmdMe, 0},
    {"ADDC", "ADDC", contactRow<cmdAddChannelAccess>, 0},
    {"ADDE", "ADDE", contactRow<cmdAddEnemy>, 0},
    {"ADDECHAN", "ADDECHAN", contactRow<cmdAddEnemyChannel>, 0},
    {"ADDF", "ADDF", contactRow<cmdAddFriend>, 0},
    {"ADDH", "ADDH", contactRow<cmdAddHostMask>, 0},
    {"ADMIN", "ADMIN", cmdFirstWord, 0},
    {"ALIAS", "ALIAS", contactRow<cmdAlias>, 0},
    {"AME", "AME", cmdAmsg, 0},
    {"AMSG", "AMSG", cmdAmsg, 0},
    {"AREJ", "AREJ", contactRow<cmdAutoRejoin>, 0},
    {"AWAY", "AWAY", cmdAway, 0},
    {"BACK", "AWAY", cmdBack, 0},
    {"BAN", "BAN", cmdBan, 0},
    {"BYE", "QUIT", cmdQuit, 0},
    {"CHANNEL", nullptr, cmdChannel, 0},
    {"CHFLAG", "CHFLAG", contactRow<cmdChangeFlags>, 0},
    {"CLOSEDCCWINDOW", "CLOSEDCCWINDOW", cmdCloseDccWindow, 0},
    {"CONNECT", "CONNECT", cmdConnect, 0},
    {"CREQ", "CREQ", contactRow<cmdChatRequests>, 0},
    {"CTCP", "CTCP", cmdCtcp, 0},
    {"CYCLE", "CYCLE", cmdCycle, 0},
    {"DATE", "TIME", cmdFirstWord, 0},
    {"DCC", "DCC", cmdDcc, 0},
    {"DCCCLOSEID", "DCCCLOSEID", cmdDccCloseId, 0},
    {"DEOP", "DEOP", cmdOpVoice, 0},
    {"DESCRIBE", nullptr, cmdDescribe, 0},
    {"DIE", "DIE", cmdFirstWord, 0},
    {"DISCONNECT", "DISCON", cmdDisconnect, 0},
    {"DISCONNECTALL", "DISCONNECTALL", cmdDisconnectAll, 0},
    {"DNS", "DNS", cmdDns, 0},
    {"DVOICE", "DVOICE", cmdOpVoice, 0},
    {"ECHO", "ECHO", cmdEcho, 0},
    {"ENEMY", "ENEMY", contactRow<cmdEnemy>, 0},
    {"EREQ", "EREQ", contactRow<cmdChatRequests>, 0},
    {"EXIT", "QUIT", cmdQuit, 0},
    {"FINGER", "FINGER", cmdFinger, 0},
    {"FRIEND", "FRIEND", contactRow<cmdFriend>, 0},
    {"IDENTDSTART", "IDENTDSTART", cmdIdentdStart, 0},
    {"IDENTDSTOP", "IDENTDSTOP", cmdIdentdStop, 0},
    {"IGNORE", "IGNORE", cmdIgnore, 0},
    {"INFO", "INFO", cmdFirstWord, 0},
    {"INVITE", "INVITE", cmdInvite, 0},
    {"JOIN", "JOIN", cmdJoin, 0},
    {"KICK", "K", cmdKick, 0},
    {"KILL", "KILL", cmdTrailing, 0},
    {"KILLCONSOLE", "KILLCONSLE", cmdKillConsole, 0},
    {"KLINE", "KLINE", cmdTrailing, 0},
    {"KNOCK", "KNOCK", cmdFirstWord, 0},
    {"L", "PART", cmdPart, 0},
    {"LEAVE", "PART", cmdPart, 0},
    {"LINKS", "LINKS", cmdFirstWord, 0},
    {"LIST", "LIST", cmdList, 0},
    {"LOAD", "LOAD", contactRow<cmdLoad>, 0},
    {"LUSERS", "LUSERS", cmdTrailing, 0},
    {"MDOP", "MDOP", cmdMassMode, 0},
    {"MDV", "MDV", cmdMassMode, 0},
    {"ME", nullptr, cmdMe, 0},
    {"MODE", "MODE", cmdMode, 0},
    {"MOP", "MOP", cmdMassMode, 0},
    {"MOTD", "MOTD", cmdFirstWord, 0},
    {"MSG", "PRIVMSG", cmdMsg, 0},
    {"MV", "MV", cmdMassMode, 0},
    {"N", "NOTICE", cmdMsg, 0},
    {"NADD", "NADD", contactRow<cmdNotifyAdd>, 0},
    {"NAMES", "NAMES", cmdFirstWord, 0},
    {"NEWSERVER", "NEWSERVER", cmdNewServer, 0},
    {"NICK", "NICK", cmdNick, 0},
    {"NLIST", nullptr, contactRow<cmdNotifyList>, 0},
    {"NOTICE", "NOTICE", cmdMsg, 0},
    {"NOTIFY", nullptr, contactRow<cmdNotify>, 0},
    {"NREM", "NREM", contactRow<cmdNotifyRemove>, 0},
    {"OMSG", "OMSG", cmdOmsg, 0},
    {"ONOTICE", "ONOTICE", cmdOmsg, 0},
    {"OP", "OP", cmdOpVoice, 0},
    {"OPER", "OPER", cmdTrailing, 0},
    {"PART", "PART", cmdPart, 0},
    {"PARTALL", nullptr, cmdPartAll, 0},
    {"PING", "PING", cmdCtcp, 0},
    {"QUERY", "QUERY", cmdQuery, 0},
    {"QUIT", "QUIT", cmdQuit, 0},
    {"QUOTE", nullptr, cmdQuote, 0},
    {"RAW", nullptr, cmdQuote, 0},
    {"REHASH", "REHASH", cmdFirstWord, 0},
    {"REMC", "REMC", contactRow<cmdRemoveChannelAccess>, 0},
    {"REME", "REME", contactRow<cmdRemoveEnemy>, 0},
    {"REMECHAN", "REMECHAN", contactRow<cmdRemoveEnemyChannel>, 0},
    {"REMF", "REMF", contactRow<cmdRemoveFriend>, 0},
    {"REMH", "REMH", contactRow<cmdRemoveHostMask>, 0},
    {"RESTART", "RESTART", cmdFirstWord, 0},
    {"SCRIPTS", "SCRIPTS", contactRow<cmdScripts>, 0},
    {"SERVER", "SERVER", cmdServer, 0},
    {"SQUIT", "SQUIT", cmdTrailing, 0},
    {"STATS", "STATS", cmdTrailing, 0},
    {"T", "TOPIC", cmdTrailing, 0},
    {"TIME", "TIME", cmdFirstWord, 0},
    {"TIMER", "TIMER", contactRow<cmdTimer>, 0},
    {"TOPIC", "TOPIC", cmdTrailing, 0},
    {"TRACE", "TRACE", cmdFirstWord, 0},
    {"UNBAN", "UNBAN", cmdUnban, 0},
    {"UNLOAD", "UNLOAD", contactRow<cmdUnload>, 0},
    {"USERHOST", nullptr, cmdUserhost, 0},
    {"USERS", "USERS", cmdFirstWord, 0},
    {"VERSION", "VERSION", cmdFirstWord, 0},
    {"VOICE", "VOICE", cmdOpVoice, 0},
    {"WALLOPS", "WALLOPS", cmdWallops, 0},
    {"WHO", "WHO", cmdWho, 0},
    {"WHOIS", "WHOIS", cmdWhois, 0},
    {"WHOWAS", "WHOWAS", cmdTrailing, 0},
};

constexpr int kRows = static_cast<int>(std::size(kCommands));
// A row added or removed without changing this number stops the build. Only the count is checked:
// the byte order of the names has to be kept by hand, and lookupCommand relies on it.
static_assert(kRows == 112);

// The word is a view that need not end in a null byte, so the comparison is bounded by its size.
bool beginsWith(const char* name, std::string_view word) {
    return std::strncmp(name, word.data(), word.size()) == 0 && std::strlen(name) >= word.size();
}

/// Compares the name's first `word.size()` bytes with the word.
int comparePrefix(const char* name, std::string_view word) {
    const std::size_t length = std::strlen(name);
    const std::size_t common = std::min(length, word.size());
    const int compared = std::memcmp(name, word.data(), common);
    // Zero therefore means that the name begins with the word, not that the two are equal: WHOIS
    // against WHO gives 0, while WHO against WHOIS falls through to -1.
    if (compared != 0 || common == word.size()) {
        return compared;
    }
    return -1;  // the name is shorter than the word and equal so far: it sorts first
}

}  // namespace

// Takes exact upper-case names only and scans every row, including the first one, which
// lookupCommand reaches only through an empty word. Returns null when nothing matches.
const CommandEntry* findCommand(std::string_view name) {
    for (const CommandEntry& entry : kCommands) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

CommandLookup lookupCommand(EngineState& state, const Connection* connection, std::string_view word) {
    if (word.empty()) {
        // An empty word gets the first row, whose handler does nothing, with the negative count of
        // an exact match.
        return {.row = &kCommands[0], .count = -1};
    }
    // Starting at 1 keeps row 0 out of the search, so the word # finds nothing here.
    int low = 1;
    int high = kRows;
    int probe = -1;
    // Bisection over rows 1 to the last for a row that begins with the word.
    while (low < high) {
        const int middle = (low + high) / 2;
        // The bounds move to the probe itself, not past it, so a repeated probe is what ends a
        // failed search. A word sorting after every name probes 56, 84, 98, 105, 108, 110, 111 and
        // then 111 again, and gives up.
        if (middle == probe) {
            return {};
        }
        probe = middle;
        if (probe >= kRows) {
            return {};
        }
        const int compared = comparePrefix(kCommands[probe].name, word);
        if (compared == 0) {
            break;
        }
        if (compared < 0) {
            low = probe;
        } else {
            high = probe;
        }
    }
    // The loop can also end without a hit, when the upper bound has come down to 1, so the row
    // last probed is checked once more.
    if (probe < 1 || probe >= kRows || !beginsWith(kCommands[probe].name, word)) {
        return {};
    }
    // Bisection may land anywhere in the run of matching rows. Because the table is sorted, the
    // run is contiguous, and walking both ways finds its ends; row 0 stays excluded here too.
    int first = probe;
    while (first - 1 > 0 && beginsWith(kCommands[first - 1].name, word)) {
        --first;
    }
    int last = probe;
    while (last + 1 < kRows && beginsWith(kCommands[last + 1].name, word)) {
        ++last;
    }
    const int count = last - first + 1;
    const CommandEntry& row = kCommands[first];
    // An exact name is the shortest of its run and so sorts first, which is why checking the first
    // row is enough. WHO matches WHO, WHOIS and WHOWAS and returns the WHO row with count -3, so
    // it is not taken for an ambiguous abbreviation.
    if (std::strlen(row.name) == word.size()) {
        return {.row = &row, .count = -count};
    }
    if (count == 1 && (row.flags & kNoAbbreviation) != 0) {
        state.status(connection ? connection->id : 0,
                     std::string("You are not allowed to abbreviate /") + row.name + "!\n");
        return {};
    }
    // A count of 1 is a unique abbreviation, such as WHOI for WHOIS. A higher one is ambiguous:
    // DIS returns the DISCONNECT row with count 2, and the caller has to look at the count before
    // running it.
    return {.row = &row, .count = count};
}

}  // namespace irc
