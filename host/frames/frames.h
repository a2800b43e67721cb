#pragma once
/// The host's frames around the plug-ins' pages: the preferences (a topic tree, a banner, Apply, OK
/// and Cancel around `talk`'s pages) and the connection and contact wizards around the engine's.

#include "host/shell/plugin_modules.h"

#include <windows.h>

namespace host::frames {

void showPreferences(HINSTANCE module, HWND owner, TalkModule& talk);
void showConnectionWizard(HINSTANCE module, HWND owner, EngineModule& engine);
void showContactWizard(HINSTANCE module, HWND owner, EngineModule& engine);

}  // namespace host::frames
