#pragma once
/// The requests the host delivers to the engine through `addCompPtr`: the code's argument block
/// is read here, the work runs as engine calls, and anything the engine sends back to the host
/// (status chains, a console to close) goes out after the call's lock is released.

#include "irc/engine/bridge/dcc_talk.h"
#include "irc/engine/bridge/host_proxy.h"
#include "irc/engine/engine.h"
#include "irc/engine/plugin_dialogs.h"

#include "sdk/events_table.h"
#include "sdk/host_request.h"

#include <cstdint>

namespace irc {

/// What the requests work with; the plug-in owns all of it.
struct RequestContext {
    Engine& engine;
    PluginDialogs& dialogs;
    sdk::HostSender host;
    HostProxy& proxy;
    sdk::Events& events;
    /// The host's status actions and the DCC prompt's event call these.
    sdk::StatusActionCallback statusAction = nullptr;
    sdk::EventCallback dccPromptEvent = nullptr;
    /// Where the answers to `talk`'s cancels go; none before the plug-in attaches them.
    TalkTransfers* transfers = nullptr;
    /// The same proxy for the DCC connections, which take the table too.
    HostProxy* dccProxy = nullptr;
    /// The word `initControl` and code 311 store; never read.
    std::intptr_t storedWord = 0;
};

std::intptr_t handleComponentRequest(RequestContext& context, std::int32_t code, void* block);

}  // namespace irc
