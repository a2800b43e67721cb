// The timer and script commands, and the rows of the contact and tool commands.

#include "irc/engine/commands/contact_commands.h"

#include "base/ascii.h"
#include "irc/engine/protocol/tokens.h"

#include <algorithm>
#include <cstring>

namespace irc {

namespace {

void print(const ContactCommandCall& call, std::string text) {
    call.env.status(call.connectionId, text);
}

}  // namespace

// Skips leading blanks, takes one sign and stops at the first character that is no digit: "12abc"
// gives 12, "-5" gives -5, and text without digits gives 0.
int decimalValue(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && base::isAsciiSpace(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && base::isAsciiDigit(text[at]); ++at) {
        // Capped at every step, so value * 10 can't overflow however long the number is, and the
        // result fits an int: "99999999999" gives 2147483647.
        value = std::min<long long>(value * 10 + (text[at] - '0'), 0x7fffffff);
    }
    return static_cast<int>(negative ? -value : value);
}

void contactSyntax(const ContactCommandCall& call, std::string_view hint) {
    print(call, "*** Syntax: " + std::string(call.verb) + " " + std::string(hint));
}

// Three forms: no argument lists the timers, "-5" removes timer 5, and anything else is read as
// id, repetitions, interval and commands.
void cmdTimer(const ContactCommandCall& call) {
    std::string_view rest = call.arguments;
    const auto first = splitToken(rest);
    const std::int64_t now = call.env.now();
    if (!first) {
        for (std::string& line : call.timers.listing(now)) {
            print(call, std::move(line));
        }
        return;
    }
    if (first->front() == '-') {
        // Needs a digit after the dash; "-" or "-x" ends here without a message.
        if (first->size() > 1 && base::isAsciiDigit((*first)[1])) {
            // The dash is cut off first, since decimalValue would read it as a minus sign.
            const int id = decimalValue(first->substr(1));
            if (call.timers.remove(id, call.connectionId)) {
                print(call, "*** Timer " + std::to_string(id) + " removed.");
            }
        }
        return;
    }
    // Separate statements keep the order: each splitToken takes the next word off the same rest.
    const auto repetitions = splitToken(rest);
    const auto interval = splitToken(rest);
    // Scripts alone make timers that run for ever; a count or interval below 1 is a typing error.
    if (!repetitions || !interval || decimalValue(*repetitions) <= 0 || decimalValue(*interval) <= 0) {
        contactSyntax(call, "[id] [reps] [interval] [command{|command...}]");
        return;
    }
    // What is left after three words is the command text, with "|" parting the commands. "1 5 10
    // JOIN #a|JOIN #b" makes timer 1 with 5 repetitions, interval 10 and two command lines, so a
    // command can't contain a "|" of its own.
    std::string commands(rest);
    std::replace(commands.begin(), commands.end(), '|', '\n');
    call.timers.addCommands(call.runner, now, decimalValue(*first), call.connectionId,
                            decimalValue(*repetitions), decimalValue(*interval), commands);
}

/// /LOAD and /UNLOAD: the first word names the script file.
template <typename Action>
void onScriptFile(const ContactCommandCall& call, Action action) {
    // The action is a pointer to a ScriptPort member, which lets both commands share the parsing
    // and the syntax message.
    std::string_view rest = call.arguments;
    const auto name = splitToken(rest);
    if (!name) {
        contactSyntax(call, "[filename]");
        return;
    }
    // The script port may be null; a valid file name then has no effect and gives no message.
    if (call.scripts) {
        (call.scripts->*action)(call.connectionId, *name);
    }
}

void cmdLoad(const ContactCommandCall& call) {
    onScriptFile(call, &ScriptPort::load);
}

void cmdUnload(const ContactCommandCall& call) {
    onScriptFile(call, &ScriptPort::unload);
}

// The heading comes before the test for a script port, so without one it stands alone, just as
// with no scripts loaded.
void cmdScripts(const ContactCommandCall& call) {
    print(call, "*** Currently loaded scripts:");
    if (!call.scripts) {
        return;
    }
    for (const std::string& name : call.scripts->loadedScripts()) {
        print(call, "*** " + name);
    }
}

void cmdAlias(const ContactCommandCall& call) {
    // A null port yields an empty list, so one message covers both cases.
    const std::vector<ScriptAlias> aliases =
        call.scripts ? call.scripts->aliases() : std::vector<ScriptAlias>{};
    if (aliases.empty()) {
        print(call, "*** You have no aliases set.\n");
        return;
    }
    print(call, "*** Aliases:\n");
    for (const ScriptAlias& alias : aliases) {
        print(call, "***\t" + alias.name + "\t\t" + alias.functionName + "\n");
    }
}

// Maps each verb to its handler; a handler may serve several verbs and tell them apart by
// call.verb, as cmdChatRequests does. The lookup is linear and doesn't depend on the alphabetical
// order.
const ContactCommandRow kContactCommands[] = {
    {"ADDC", cmdAddChannelAccess},
    {"ADDE", cmdAddEnemy},
    {"ADDECHAN", cmdAddEnemyChannel},
    {"ADDF", cmdAddFriend},
    {"ADDH", cmdAddHostMask},
    {"ALIAS", cmdAlias},
    {"AREJ", cmdAutoRejoin},
    {"CHFLAG", cmdChangeFlags},
    {"CREQ", cmdChatRequests},
    {"ENEMY", cmdEnemy},
    {"EREQ", cmdChatRequests},
    {"FRIEND", cmdFriend},
    {"LOAD", cmdLoad},
    {"NADD", cmdNotifyAdd},
    {"NLIST", cmdNotifyList},
    {"NOTIFY", cmdNotify},
    {"NREM", cmdNotifyRemove},
    {"REMC", cmdRemoveChannelAccess},
    {"REME", cmdRemoveEnemy},
    {"REMECHAN", cmdRemoveEnemyChannel},
    {"REMF", cmdRemoveFriend},
    {"REMH", cmdRemoveHostMask},
    {"SCRIPTS", cmdScripts},
    {"TIMER", cmdTimer},
    {"UNLOAD", cmdUnload},
};
const std::size_t kContactCommandCount = std::size(kContactCommands);

// The name must match in exact upper case. The result points into the static table, so it stays
// valid and isn't the caller's to free; an unknown name gives null.
const ContactCommandRow* findContactCommand(std::string_view name) {
    for (const ContactCommandRow& row : kContactCommands) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace irc
