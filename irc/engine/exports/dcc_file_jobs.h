#pragma once
/// The worker jobs of DCC file transfers: a confirmed send (listen, offer, wait for the peer,
/// stream the file) and a receive (open the local file, connect, write what arrives), also
/// continuing a partial file after the peer's ACCEPT. Each returns once its transfer has ended;
/// the teardown is the worker's.

#include "irc/engine/bridge/dcc_talk.h"
#include "irc/engine/exports/dcc_engine_reach.h"
#include "irc/engine/net/win32_dcc_socket.h"

#include <functional>
#include <optional>
#include <string>

namespace irc {

/// Binds the first free port of the range, names it in the line `offer` makes and sends that on
/// the server connection; the listener, or nothing after the failure line was printed.
std::optional<win32dcc::OwnedSocket> listenAndOffer(
    EngineReach& reach, std::uint32_t bindAddress,
    const std::function<std::string(std::uint32_t, std::uint16_t)>& offer);

void runSendJob(EngineReach& reach, TalkTransfers& talk, const dcc::SessionPtr& session,
                const win32dcc::StopSignal& stop);

/// `resuming`: the session asked the peer to continue at the local file's size and got its ACCEPT.
void runReceiveJob(EngineReach& reach, TalkTransfers& talk, const dcc::SessionPtr& session,
                   const win32dcc::StopSignal& stop, bool resuming);

}  // namespace irc
