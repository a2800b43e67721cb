#pragma once
/// The fill, click and store of the pages whose controls map to settings one to one: "Display"
/// (its global part), "Edit", "Windows", "File Transfer" and the options of "Buddy Icons". Each
/// store marks its page's settings group.

#include <string_view>

#include "talk/core/settings/talk_settings.h"
#include "talk/features/prefs/page_controls.h"
#include "talk/features/prefs/page_services.h"
#include "talk/features/prefs/preference_pages.h"

namespace talk::prefs {

/// What a store does beyond the settings block.
class PageEffects {
public:
    virtual ~PageEffects() = default;
    /// Tells every message window ("Timestamp", "Timestamp Format", "Logging", "Font").
    virtual void preferenceChanged(std::string_view name) = 0;
    /// Applies History Size and Buffer Size to the open windows.
    virtual void applyHistorySizes() = 0;
    /// The host's focus variables ("toolkit" requests 222 and 223).
    virtual int hostVariable(const char* name) = 0;
    virtual void setHostVariable(const char* name, int value) = 0;
    virtual bool layeredWindowsAvailable() const = 0;
};

struct PageContext {
    PageControls& controls;
    settings::TalkSettings& settings;
    settings::DirtyFlags& dirty;
    PageEffects& effects;
    /// What the pages beyond the one-to-one bindings also need; their code requires all three.
    PageState* state = nullptr;
    PagePickers* pickers = nullptr;
    PageServices* services = nullptr;
};

void fillDisplay(PageContext& page);
void clickDisplay(PageContext& page, int control);
void storeDisplay(PageContext& page);

void fillEdit(PageContext& page);
void clickEdit(PageContext& page, int control);
void storeEdit(PageContext& page);

void fillWindows(PageContext& page);
void clickWindows(PageContext& page, int control);
/// The "% Visible" box changed: a value outside 0 to 100 is replaced.
void editWindows(PageContext& page, int control);
void storeWindows(PageContext& page);

void fillFileTransfer(PageContext& page);
void clickFileTransfer(PageContext& page, int control);
void storeFileTransfer(PageContext& page);

void fillBuddyIconOptions(PageContext& page);
void clickBuddyIconOptions(PageContext& page, int control);
void storeBuddyIconOptions(PageContext& page);

}  // namespace talk::prefs
