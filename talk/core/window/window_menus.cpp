/*
 * Builds a window's menus as linked chains of toolkit nodes and tells where a medium's own menu
 * attaches. Each menu function fills a `ChainBuilder` and hands the finished chain to its caller,
 * and the larger menus take in the chains of the smaller ones. A command item carries a cookie
 * made from the target's window and the command number, along with the target's callback, which is
 * how a click finds its window. Check marks are fixed when a menu is built, so a changed choice
 * shows only in a newly built chain.
 */
#include "talk/core/window/window_menus.h"

#include <utility>

namespace talk::window {
namespace {

using sdk::MenuKind;
using sdk::MenuNode;

constexpr const char* kCheck = "check";

// Collects nodes behind `head_`, whose address goes to the toolkit helpers because the first node
// added has to set it. There is no destructor to release the chain, so a builder should end with
// `take`. The target is held by reference and must outlive the builder.
class ChainBuilder {
public:
    explicit ChainBuilder(const MenuTarget& target) : target_(target) {}

    void item(const char* icon, const char* text, std::int32_t command, bool enabled = true) {
        sdk::menuAddItem(&head_, MenuKind::item, icon, text, nullptr, enabled,
                         sdk::newMenuCookie(target_.window, command), target_.callback);
    }
    // The check mark takes the place of the item's icon, so a checkable entry has no picture of
    // its own.
    void check(const char* text, std::int32_t command, bool checked) {
        item(checked ? kCheck : nullptr, text, command);
    }
    void separator() {
        sdk::menuAddItem(&head_, MenuKind::separator, nullptr, nullptr, nullptr, true, nullptr, nullptr);
    }
    void submenu(const char* text, MenuNode* children) { sdk::menuAddSubmenu(&head_, text, children); }
    /// A chain made by another builder of this window joins this one, after a separator when
    /// the chain is not empty.
    void append(MenuNode* chain, bool separated) {
        // An empty chain returns before the separator is added, so no separator is left with
        // nothing after it.
        if (chain == nullptr) {
            return;
        }
        if (separated && head_ != nullptr) {
            separator();
        }
        sdk::menuAppendNode(&head_, chain);
    }
    // Empties the builder while handing over the chain, so the nodes belong to the caller and
    // cannot be taken twice.
    MenuNode* take() { return std::exchange(head_, nullptr); }

private:
    const MenuTarget& target_;
    MenuNode* head_ = nullptr;
};

/// A three-way choice: "On", "Off" and "Default" with the commands given and a check on the
/// entry that matches the choice.
MenuNode* triState(const MenuTarget& target, int choice, std::int32_t on, std::int32_t off,
                   std::int32_t byDefault) {
    // A choice of 0 means on, 1 off and 2 the default. With 1 only "Off" is checked; a number
    // outside this range checks nothing.
    ChainBuilder chain(target);
    chain.check("On", on, choice == 0);
    chain.check("Off", off, choice == 1);
    chain.check("Default", byDefault, choice == 2);
    return chain.take();
}

bool isMass(WindowType type) {
    return type == WindowType::MultipleRecipients;
}

/// Mass windows write into their recipients' logs, and encrypted chats keep none.
bool offersLog(WindowType type) {
    return !isMass(type) && keepsSessionLog(type);
}

}  // namespace

// `mediumMenuPlace` relies on this answer too: adding the encrypted chat here would also give it
// the medium's query menu.
bool hasContextMenu(WindowType type) {
    switch (type) {
        case WindowType::Query:
        case WindowType::Channel:
        case WindowType::Console:
        case WindowType::DccChat:
        case WindowType::MultipleRecipients:
            return true;
        default:
            return false;
    }
}

MenuNode* buildOptionsMenu(const OptionsState& state, const MenuTarget& target) {
    ChainBuilder chain(target);
    chain.submenu("Always On Top", triState(target, state.alwaysOnTop, kOnTopOn, kOnTopOff, kOnTopDefault));
    chain.submenu("Flashing", triState(target, state.flashing, kFlashingOn, kFlashingOff, kFlashingDefault));
    chain.separator();
    {
        ChainBuilder fonts(target);
        fonts.check("Choose...", kFontChoose, state.ownFont);
        fonts.check("Default", kFontDefault, !state.ownFont);
        chain.submenu("Fonts", fonts.take());
    }
    if (offersLog(state.type)) {
        ChainBuilder logging(target);
        logging.check("On", kLoggingOn, state.logging == 0);
        logging.check("Off", kLoggingOff, state.logging == 1);
        // The logging choice can hold further values once the default was read. `triState` checks
        // "Default" for exactly 2 and would leave the menu without a check for those, so this
        // submenu is built by hand.
        logging.check("Default", kLoggingDefault, state.logging >= 2);
        chain.submenu("Logging", logging.take());
    }
    chain.submenu("TimeStamp",
                  triState(target, state.timeStamp, kTimeStampOn, kTimeStampOff, kTimeStampDefault));
    chain.submenu("Text Formatting", triState(target, state.textFormatting, kTextFormattingOn,
                                              kTextFormattingOff, kTextFormattingDefault));
    {
        ChainBuilder background(target);
        background.check("Bitmap...", kBackgroundBitmap, state.backgroundPicture);
        // A picture takes precedence over transparency. With both flags set only "Bitmap..." is
        // checked, with `transparent` alone only "Transparent", so exactly one of the three
        // entries carries the check.
        background.check("Transparent", kBackgroundTransparent,
                         !state.backgroundPicture && state.transparent);
        background.check("None", kBackgroundNone, !state.backgroundPicture && !state.transparent);
        chain.submenu("Background", background.take());
    }
    {
        ChainBuilder icon(target);
        icon.item("buddy-icon-set", "Set", kBuddyIconSet);
        icon.item("buddy-icon-clear", "Clear", kBuddyIconClear);
        chain.submenu("Buddy Icon", icon.take());
    }
    // `closeAfterSend` is read only here, so it has no effect on the menu of other window types.
    if (state.type == WindowType::Query || isMass(state.type)) {
        chain.submenu("Close after send", triState(target, state.closeAfterSend, kCloseAfterSendOn,
                                                   kCloseAfterSendOff, kCloseAfterSendDefault));
    }
    chain.separator();
    chain.submenu("Emoticons",
                  triState(target, state.emoticons, kEmoticonsOn, kEmoticonsOff, kEmoticonsDefault));
    chain.submenu("SmileChimes",
                  triState(target, state.smileChimes, kSmileChimesOn, kSmileChimesOff, kSmileChimesDefault));
    {
        ChainBuilder sounds(target);
        sounds.check("On", kSoundsOn, !state.soundsOff);
        sounds.check("Off", kSoundsOff, state.soundsOff);
        chain.submenu("Sounds", sounds.take());
    }
    return chain.take();
}

MenuNode* buildTextMenu(const OptionsState& state, const MenuTarget& target) {
    ChainBuilder chain(target);
    // The separator shares the log entry's condition; otherwise a window that offers no log would
    // get a menu that starts with a bare line.
    if (offersLog(state.type)) {
        chain.item("history", "Show Log...", kShowLog);
        chain.separator();
    }
    ChainBuilder text(target);
    text.item("text-save", "Save As...", kSaveBuffer);
    text.item("text-find", "Find...", kFind);
    text.separator();
    text.item("text-clear", "Clear", kClearBuffer);
    chain.submenu("Text", text.take());
    chain.submenu("Options", buildOptionsMenu(state, target));
    return chain.take();
}

MenuNode* buildCloseMenu(WindowType type, const MenuTarget& target) {
    ChainBuilder chain(target);
    // The File menu ends with these same entries, joined directly to its chain rather than as a
    // submenu, so a change here shows there as well.
    if (type != WindowType::Console) {
        chain.item("close", "&Close", kCloseWindow);
    } else {
        chain.item("connection-prefs", "Account Preferences", kAccountPreferences);
        chain.item("connection-remove", "Remove Connection", kRemoveConnection);
    }
    return chain.take();
}

MenuNode* buildFileMenu(const OptionsState& state, const MenuTarget& target) {
    ChainBuilder chain(target);
    chain.item("text-clear", "Clear", kClearBuffer);
    chain.item("text-save", "Save As...", kSaveBuffer);
    chain.separator();
    if (offersLog(state.type)) {
        chain.item("history", "Show Log...", kShowLog);
        chain.separator();
    }
    chain.submenu("Options", buildOptionsMenu(state, target));
    chain.separator();
    // The separator is already in place, so `append` is told not to add a second one.
    chain.append(buildCloseMenu(state.type, target), false);
    return chain.take();
}

MenuNode* buildHelpMenu(const MenuTarget& target) {
    ChainBuilder chain(target);
    chain.item("help", "Help...", kHelp);
    chain.separator();
    chain.item("about", "About...", kAbout);
    return chain.take();
}

// Turns a rich text control's menu description into toolkit nodes, calling itself for each
// submenu; an empty description gives null. Command numbers pass through unchanged and reach the
// same callback as the window's own commands, so the two sets of numbers have to stay distinct.
MenuNode* buildEditMenu(const richtext::ContextMenu& menu, const MenuTarget& target) {
    ChainBuilder chain(target);
    for (const richtext::ContextMenuItem& entry : menu) {
        switch (entry.kind) {
            case richtext::MenuItemKind::Separator:
                chain.separator();
                break;
            case richtext::MenuItemKind::Submenu:
                chain.submenu(entry.text.c_str(), buildEditMenu(entry.children, target));
                break;
            case richtext::MenuItemKind::Command:
                chain.item(entry.name.c_str(), entry.text.c_str(), entry.command, entry.enabled);
                break;
        }
    }
    return chain.take();
}

// Pairs a window type with an attach kind and answers `none` for a pair that does not fit. For an
// encrypted chat `queryActions` gives `actionsEntry` but `query` gives `none`, while a plain chat
// takes the latter in its context menu. A channel accepts two kinds in different places: `channel`
// in the context menu and `member` in the member list.
MediumMenuPlace mediumMenuPlace(WindowType type, sdk::MenuAttachKind kind) {
    using Kind = sdk::MenuAttachKind;
    const bool chat = type == WindowType::DccChat || type == WindowType::EncryptedDccChat;
    switch (kind) {
        case Kind::queryActions:
            return type == WindowType::Query || chat ? MediumMenuPlace::actionsEntry : MediumMenuPlace::none;
        case Kind::query:
            // An encrypted chat has no context menu of its own to take it.
            return (type == WindowType::Query || chat) && hasContextMenu(type) ? MediumMenuPlace::contextMenu
                                                                               : MediumMenuPlace::none;
        case Kind::channel:
            return type == WindowType::Channel ? MediumMenuPlace::contextMenu : MediumMenuPlace::none;
        case Kind::member:
            return type == WindowType::Channel ? MediumMenuPlace::memberList : MediumMenuPlace::none;
        case Kind::console:
            return type == WindowType::Console ? MediumMenuPlace::contextMenu : MediumMenuPlace::none;
        default:
            return MediumMenuPlace::none;
    }
}

}  // namespace talk::window
