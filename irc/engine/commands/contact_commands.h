#pragma once
/// The slash commands that show and edit the friend, enemy and notify lists, the three settings
/// beside them, the command timers and the loaded scripts. Each handler is given the text after the
/// command word and the row's verb; the engine's command table calls them through one adapter.

#include "irc/engine/contacts/contact_book.h"
#include "irc/engine/protocol/script_port.h"
#include "irc/engine/state/timer_list.h"

#include <cstdint>
#include <string_view>

namespace irc {

struct ContactCommandCall {
    ContactEnvironment& env;
    ContactBook& book;
    TimerList& timers;
    TimerRunner& runner;
    /// Null where the commands run without the engine's scripts.
    ScriptPort* scripts;
    /// 0 without a connection.
    int connectionId;
    std::string_view verb;
    std::string_view arguments;
};

using ContactCommandHandler = void (*)(const ContactCommandCall&);

struct ContactCommandRow {
    const char* name;
    ContactCommandHandler handler;
};

/// The rows these handlers fill in the command table, in its order; each row's verb is its name
/// except NLIST and NOTIFY, which have none.
extern const ContactCommandRow kContactCommands[];
extern const std::size_t kContactCommandCount;
const ContactCommandRow* findContactCommand(std::string_view name);

/// "*** Syntax: " with the verb and the hint.
void contactSyntax(const ContactCommandCall& call, std::string_view hint);
/// The decimal value of a text as the C library reads it: leading blanks, a sign, digits.
int decimalValue(std::string_view text);

// Friends.
void cmdFriend(const ContactCommandCall& call);
void cmdAddFriend(const ContactCommandCall& call);
void cmdAddHostMask(const ContactCommandCall& call);
void cmdAddChannelAccess(const ContactCommandCall& call);
void cmdChangeFlags(const ContactCommandCall& call);
void cmdRemoveFriend(const ContactCommandCall& call);
void cmdRemoveHostMask(const ContactCommandCall& call);
void cmdRemoveChannelAccess(const ContactCommandCall& call);
// Enemies.
void cmdEnemy(const ContactCommandCall& call);
void cmdAddEnemy(const ContactCommandCall& call);
void cmdAddEnemyChannel(const ContactCommandCall& call);
void cmdRemoveEnemy(const ContactCommandCall& call);
void cmdRemoveEnemyChannel(const ContactCommandCall& call);
// Notify and settings.
void cmdNotify(const ContactCommandCall& call);
void cmdNotifyAdd(const ContactCommandCall& call);
void cmdNotifyRemove(const ContactCommandCall& call);
void cmdNotifyList(const ContactCommandCall& call);
void cmdAutoRejoin(const ContactCommandCall& call);
void cmdChatRequests(const ContactCommandCall& call);
// Timers and scripts.
void cmdTimer(const ContactCommandCall& call);
void cmdLoad(const ContactCommandCall& call);
void cmdUnload(const ContactCommandCall& call);
void cmdScripts(const ContactCommandCall& call);
void cmdAlias(const ContactCommandCall& call);

}  // namespace irc
