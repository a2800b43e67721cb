#pragma once
/// The controls of a message window's skinned window, per window type: which events of which
/// controls the window handles, and the texts, tooltips and pictures they start with.

#include <string_view>

#include "sdk/toolkit_table.h"
#include "talk/core/routing/chat_window.h"
#include "talk/core/window/skin_window.h"

namespace talk::window {

/// Sets up the controls a window of `type` has (the nick list and the edit bar's capabilities
/// aside); every event the window handles goes to `handler` with `context`.
void setUpControls(SkinWindow& skin, WindowType type, bool soundsOff, sdk::ToolkitCallback handler,
                   void* context);

/// The buttons that stand for a contact's toolbar and are handed to the medium when pressed.
bool isContactToolbarButton(std::string_view control);

/// The edit-bar buttons a line to the engine cannot carry (the engine has neither italics nor
/// sizes, nor links of its own).
inline constexpr const char* kEngineDisabledButtons[] = {"editbar-sizeSmaller", "editbar-sizeNormal",
                                                         "editbar-sizeLarger",  "editbar-italics",
                                                         "editbar-link",        "toolbar-directim"};

}  // namespace talk::window
