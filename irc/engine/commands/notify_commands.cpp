// The notify list commands and the settings of auto-rejoin and chat offers.

#include "irc/engine/commands/contact_commands.h"

#include "base/ascii.h"
#include "irc/engine/protocol/tokens.h"

namespace irc {

namespace {

void print(const ContactCommandCall& call, std::string text) {
    call.env.status(call.connectionId, text);
}

// A connection id that finds no connection counts as a server without WATCH.
bool onWatchServer(const ContactCommandCall& call) {
    const auto connection = call.env.connection(call.connectionId);
    return connection && connection->watch;
}

}  // namespace

// Any first word that starts with "-" clears the list; everything else, including no word at all,
// shows who is present.
void cmdNotify(const ContactCommandCall& call) {
    std::string_view rest = call.arguments;
    const auto word = splitToken(rest);
    if (word && word->front() == '-') {
        call.book.notify.clear();
        print(call, "*** Notify list cleared.\n");
        // The server holds a watch list of its own, so emptying the local list alone would leave
        // it reporting the old nicks.
        if (onWatchServer(call)) {
            call.env.sendServer(call.connectionId, "WATCH c\n");
        }
        return;
    }
    for (std::string& line : call.book.notify.showNotifyPresence()) {
        print(call, std::move(line));
    }
}

// Keeps two records in step: the entry made for this connection and the global entry for the nick.
// Both get the same contact text, so "bob *!*@host" stores "bob:1:*!*@host" in each.
void cmdNotifyAdd(const ContactCommandCall& call) {
    std::string_view rest = call.arguments;
    const auto nick = splitToken(rest);
    if (!nick) {
        contactSyntax(call, "[nick] {mask}");
        return;
    }
    // Kept as an optional because a mask left out and a mask typed take different paths below,
    // although the mask string itself falls back to kAnyMask.
    const auto given = splitToken(rest);
    const std::string mask(given.value_or(kAnyMask));
    const std::string contactText = std::string(*nick) + ":1:" + mask;

    NotifyList& notify = call.book.notify;
    // Read before addNotify, so that it tells whether the nick was listed before this command.
    const bool listed = notify.findNotify(*nick, call.connectionId) != nullptr;
    NotifyEntry& entry = notify.addNotify(call.env, call.connectionId, *nick, given);
    // A listed nick typed again without a mask keeps its contact text and its global entry;
    // falling through would replace the text with one for kAnyMask.
    if (listed && !given) {
        print(call, std::string(*nick) + " added to your notification list.");
        return;
    }
    if (!listed) {
        entry.masks.insert(entry.masks.begin(), mask);
    }
    entry.contactText = contactText;

    GlobalNotifyEntry* global = notify.findGlobalNotify(*nick);
    // Must be taken before newGlobalNotify, after which the pointer is no longer null for a new
    // nick.
    const bool announced = global != nullptr;
    if (!global) {
        global = &notify.newGlobalNotify(*nick);
    }
    NotifyList::addGlobalNotifyMask(*global, mask);
    global->contactText = contactText;
    // A nick new to the notify list shows in the contact list at once, offline until reported.
    if (!announced) {
        call.env.announceContact(contactText, std::string(*nick));
    }
    print(call, std::string(*nick) + " added to your notification list.");
}

// The nick is split off first, so the second splitToken yields the optional mask, or nothing when
// only a nick was typed.
void cmdNotifyRemove(const ContactCommandCall& call) {
    std::string_view rest = call.arguments;
    const auto nick = splitToken(rest);
    if (!nick) {
        contactSyntax(call, "[nick] {mask}");
        return;
    }
    // The global entry stays: the host keeps its contacts.
    call.book.notify.removeNotify(call.env, call.connectionId, *nick, splitToken(rest));
}

void cmdNotifyList(const ContactCommandCall& call) {
    for (std::string& line : call.book.notify.listNotify()) {
        print(call, std::move(line));
    }
}

// Without a word it reports the setting; with one it sets it. Only "on", in any letter case,
// switches it on, so "off" and "yes" both store "0".
void cmdAutoRejoin(const ContactCommandCall& call) {
    std::string_view rest = call.arguments;
    const auto word = splitToken(rest);
    if (!word) {
        const bool on = call.env.settingValue("AUTO_REJOIN") == 1;
        print(call, std::string("*** Auto-rejoin on kick is currently ") + (on ? "on" : "off") + ".\n");
        return;
    }
    const bool on = base::equalsFolded(*word, "on");
    print(call, std::string("*** Auto-rejoin on kick set to ") + (on ? "on" : "off") + ".\n");
    call.env.setSetting("AUTO_REJOIN", on ? "1" : "0");
}

// Serves both CREQ and EREQ; the verb selects the setting and the wording. "EREQ auto" stores "2"
// under EREQ and prints the ECHAT line.
void cmdChatRequests(const ContactCommandCall& call) {
    struct Choice {
        const char* word;
        const char* value;
        const char* chat;
        const char* encrypted;
    };
    static constexpr Choice kChoices[] = {
        {"ask", "1", "*** You will be asked before accepting DCC CHATs.\n",
         "*** You will be asked before accepting DCC ECHATs.\n"},
        {"auto", "2", "*** DCC CHATs will be automatically accepted.\n",
         "*** DCC ECHATs will be automatically accepted.\n"},
        {"ignore", "3", "*** DCC CHATs will be ignored.\n", "*** DCC ECHATs will be ignored.\n"},
    };
    if (call.arguments.empty()) {
        contactSyntax(call, "[ask|auto|ignore]");
        return;
    }
    const bool encrypted = call.verb == "EREQ";
    // The whole argument text is compared, not its first word, so "auto now" matches no row and
    // changes nothing.
    for (const Choice& choice : kChoices) {
        if (base::equalsFolded(call.arguments, choice.word)) {
            call.env.setSetting(encrypted ? "EREQ" : "CREQ", choice.value);
            print(call, encrypted ? choice.encrypted : choice.chat);
            return;
        }
    }
}

}  // namespace irc
