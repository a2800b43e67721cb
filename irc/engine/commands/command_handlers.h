#pragma once
/// The handlers of the command table, by family.

#include "irc/engine/commands/command_table.h"

namespace irc {

// Connection and server commands.
void cmdServer(const CommandCall& call);
void cmdDns(const CommandCall& call);
void cmdNewServer(const CommandCall& call);
void cmdDisconnect(const CommandCall& call);
void cmdKillConsole(const CommandCall& call);
void cmdDisconnectAll(const CommandCall& call);
void cmdQuit(const CommandCall& call);
void cmdNick(const CommandCall& call);
void cmdAway(const CommandCall& call);
void cmdBack(const CommandCall& call);
void cmdConnect(const CommandCall& call);
void cmdFirstWord(const CommandCall& call);
void cmdTrailing(const CommandCall& call);
void cmdQuote(const CommandCall& call);
void cmdWho(const CommandCall& call);
void cmdWhois(const CommandCall& call);
void cmdWallops(const CommandCall& call);
void cmdUserhost(const CommandCall& call);
void cmdEcho(const CommandCall& call);
void cmdAbout(const CommandCall& call);
void cmdIdentdStart(const CommandCall& call);
void cmdIdentdStop(const CommandCall& call);

/// Starts the identd server with the settings as they stand, unless one runs; a port setting that is
/// no port number is reported as a failed bind.
void startIdentd(EngineState& state);
/// Asks a running identd server to end.
void stopIdentd(EngineState& state);

// Channel commands.
void cmdJoin(const CommandCall& call);
void cmdPart(const CommandCall& call);
void cmdPartAll(const CommandCall& call);
void cmdCycle(const CommandCall& call);
void cmdKick(const CommandCall& call);
void cmdMode(const CommandCall& call);
void cmdOpVoice(const CommandCall& call);
void cmdMassMode(const CommandCall& call);
void cmdBan(const CommandCall& call);
void cmdUnban(const CommandCall& call);
void cmdInvite(const CommandCall& call);

// Message commands.
void cmdMsg(const CommandCall& call);
void cmdMe(const CommandCall& call);
void cmdDescribe(const CommandCall& call);
void cmdAmsg(const CommandCall& call);
void cmdOmsg(const CommandCall& call);
void cmdQuery(const CommandCall& call);
void cmdCtcp(const CommandCall& call);

// List commands.
void cmdIgnore(const CommandCall& call);

}  // namespace irc
