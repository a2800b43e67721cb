#pragma once
/// `talk`'s file-transfer requests to the engine (codes 500, 501 and 502 to "connect"): its
/// answers to offers and its confirmed sends become /dcc subcommands whose nick, name and path are
/// values, never words of a line that is split again; its cancels and its question before a send.
/// Records of another medium are left alone.

#include "irc/engine/bridge/dcc_talk.h"
#include "irc/engine/engine.h"
#include "irc/engine/plugin_dialogs.h"

#include "sdk/transfer_records.h"

#include <cstdint>

namespace irc {

std::intptr_t transferReply(Engine& engine, const sdk::TransferRecord& record);
std::intptr_t transferCancel(Engine& engine, TalkTransfers& talk, const sdk::TransferEvent& event);
std::intptr_t transferQuery(Engine& engine, PluginDialogs& dialogs, sdk::TransferQuery& query);

}  // namespace irc
