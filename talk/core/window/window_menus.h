#pragma once
/// The menus of a message window as `MenuNode` chains: the File, Edit and Help entries of the
/// menu bar, the text and close menus of the context menu, and the Options menu whose three-way
/// choices carry check marks. Every item's data is a new `MenuCookie` {window, command}; what
/// frees it is menu_events.h's rule.

#include <cstdint>

#include "richtext/control/control_menus.h"
#include "sdk/menu_events.h"
#include "sdk/menu_node.h"
#include "sdk/message_api.h"
#include "talk/core/routing/chat_window.h"

namespace talk::window {

/// The commands of a window's menus; 4000 to 4999 belong to the medium.
enum MenuCommand : std::int32_t {
    kFirstMediumCommand = 4000,
    kLastMediumCommand = 4999,
    kBackgroundTransparent = 40001,
    kBackgroundBitmap = 40002,
    kBackgroundNone = 40004,
    kClearBuffer = 40009,
    kSaveBuffer = 40010,
    kCloseWindow = 40011,
    kLoggingOn = 40015,
    kLoggingOff = 40016,
    kLoggingDefault = 40017,
    kFontChoose = 40018,
    kFontDefault = 40019,
    kOnTopOn = 40020,
    kOnTopOff = 40021,
    kOnTopDefault = 40022,
    kTimeStampOn = 40024,
    kTimeStampOff = 40025,
    kTimeStampDefault = 40026,
    kShowLog = 40027,
    kRemoveConnection = 40028,
    kBuddyIconClear = 40054,
    kBuddyIconSet = 40055,
    kFlashingOn = 40056,
    kFlashingOff = 40057,
    kFlashingDefault = 40058,
    kEmoticonsOn = 40059,
    kEmoticonsOff = 40060,
    kEmoticonsDefault = 40061,
    kSmileChimesOn = 40062,
    kSmileChimesDefault = 40063,
    kSoundsOn = 40064,
    kSoundsOff = 40065,
    kSmileChimesOff = 40066,
    kTextFormattingOn = 40067,
    kTextFormattingOff = 40068,
    kTextFormattingDefault = 40069,
    kCloseAfterSendOn = 40071,
    kCloseAfterSendOff = 40072,
    kCloseAfterSendDefault = 40073,
    kHelp = 40075,
    kAbout = 40076,
    kFind = 40077,
    kAccountPreferences = 40078,
};

/// The roots a window hands to the toolkit, by their cookie's command.
enum class MenuRoot : std::int32_t { context = 0, file = 1, edit = 2, help = 3 };

/// The state the Options menu shows. Choices are tri-states (0 on, 1 off, 2 default); the
/// logging choice adds 3 and 4 for a default already resolved.
struct OptionsState {
    WindowType type = WindowType::Query;
    int alwaysOnTop = 2;
    int flashing = 2;
    int logging = 2;
    int timeStamp = 2;
    int textFormatting = 2;
    int closeAfterSend = 2;
    int emoticons = 2;
    int smileChimes = 2;
    bool soundsOff = false;
    bool ownFont = false;
    bool backgroundPicture = false;
    bool transparent = false;  ///< the display shows the screen beneath it
};

/// Who the items of a built chain report to.
struct MenuTarget {
    void* window = nullptr;
    sdk::MenuCallback callback = nullptr;
};

sdk::MenuNode* buildOptionsMenu(const OptionsState& state, const MenuTarget& target);
/// "Show Log..." (not for a mass-message window), the "Text" submenu and the Options submenu.
sdk::MenuNode* buildTextMenu(const OptionsState& state, const MenuTarget& target);
/// "&Close"; for a console "Account Preferences" and "Remove Connection".
sdk::MenuNode* buildCloseMenu(WindowType type, const MenuTarget& target);
sdk::MenuNode* buildFileMenu(const OptionsState& state, const MenuTarget& target);
sdk::MenuNode* buildHelpMenu(const MenuTarget& target);
/// The edit box's menu as items of this window.
sdk::MenuNode* buildEditMenu(const richtext::ContextMenu& menu, const MenuTarget& target);

/// Whether the window kind has a context menu at all (not an encrypted DCC chat or a conference).
bool hasContextMenu(WindowType type);

/// Where a window shows a menu its medium attaches: as its context menu, as the "Actions" entry of
/// its menu bar (queries and chats, the encrypted ones too), in its member list, or not at all.
enum class MediumMenuPlace { none, contextMenu, actionsEntry, memberList };
MediumMenuPlace mediumMenuPlace(WindowType type, sdk::MenuAttachKind kind);

}  // namespace talk::window
