#pragma once
/// The DCC accept prompt ("Accept a DCC..."), one window per offer, centred on the screen: Yes
/// accepts the peer's chat offer, No closes it, and either ends the window.

#include "irc/dialogs/framework/modeless_dialog.h"

#include "sdk/medium_requests.h"

#include <string>

namespace irc {
class Engine;
}

namespace irc::dialogs {

/// The new prompt's window, or null when it could not be made.
HWND openDccPrompt(const DialogEnvironment& environment, Engine& engine, sdk::DccPromptKind kind,
                   int connectionId, const std::string& nick);

/// Ends every open prompt (the plug-in is unloading).
void closeDccPrompts();

}  // namespace irc::dialogs
