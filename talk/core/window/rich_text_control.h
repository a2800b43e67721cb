#pragma once
/// A rich-text control made for a "display" or "chat-edit" control of a skinned window: talk owns
/// it, and its message window draws into it while the window stands.

#include <cstdint>
#include <memory>
#include <string>

#include "richtext/control/display_control.h"
#include "richtext/control/edit_control.h"
#include "talk/core/window/control_owner.h"

namespace talk {

struct RichTextControl {
    int id = 0;
    richtext::ControlKind kind = richtext::ControlKind::Display;
    int toolkitWindow = -1;
    std::string name;               ///< the control's name in its window's template
    std::intptr_t skinEvents = -1;  ///< the chain of its "onMenu" and "onCleanup" handlers
    std::unique_ptr<window::ControlOwner> owner;
    std::unique_ptr<richtext::RichControl> control;
    /// The same control as its kind; the other is null.
    richtext::DisplayControl* display = nullptr;
    richtext::EditControl* editBox = nullptr;
};

}  // namespace talk
