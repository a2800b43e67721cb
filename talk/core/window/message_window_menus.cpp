// A message window's menus and what their commands do: the menu bar, the context menu, the
// medium's menus, the Options choices, the log viewer, the buffer file, fonts and background,
// and the window state that the channel bar mirrors.

#include <commdlg.h>
#include <shellapi.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <unordered_set>

#include "base/ascii.h"
#include "base/civil_time.h"
#include "sdk/list_protocol.h"
#include "sdk/medium_requests.h"
#include "sdk/window_records.h"
#include "talk/core/talk_core.h"
#include "talk/core/window/message_window.h"

namespace talk {
namespace {

using namespace window;

constexpr const char* kNoLogText =
    "Unable to find the requested log file.  If logging is off, you may turn it on in "
    "Preferences->Message History.";
constexpr const char* kNoLogCaption = "Log File Not Found";
constexpr const char* kViewerErrorCaption = "Error opening Log";

/// The host's own commands that Help and About stand for.
constexpr WPARAM kHostHelpCommand = 40012;
constexpr WPARAM kHostAboutCommand = 40011;

/// The flags of the open-file dialogs: explorer style, the path must exist, no read-only box.
constexpr DWORD kOpenFlags = 0x881000;

constexpr std::array<std::pair<const char*, MenuRoot>, 3> kMenuBar = {{
    {"&File", MenuRoot::file},
    {"&Edit", MenuRoot::edit},
    {"&Help", MenuRoot::help},
}};

std::unordered_set<const void*>& liveWindows() {
    static std::unordered_set<const void*> windows;
    return windows;
}

/// The edit box's own commands, which its menu hands back to it.
bool isControlCommand(int command) {
    return (command >= richtext::kCommandLinkOpen && command <= richtext::kCommandLinkOpenNew) ||
           (command >= richtext::kCommandBold && command <= richtext::kCommandLarger) ||
           command == richtext::kCommandSaveImage;
}

std::optional<std::string> askForFile(HWND owner, const char* filter, bool save) {
    char file[MAX_PATH] = "";
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH - 1;
    dialog.Flags = save ? (OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING) : kOpenFlags;
    const BOOL chosen = save ? ::GetSaveFileNameA(&dialog) : ::GetOpenFileNameA(&dialog);
    if (!chosen) {
        return std::nullopt;
    }
    return std::string(file);
}

/// A member's menu as the nick list keeps it: a copy of the medium's chain, freed with it.
window::NickMenu copyNickMenu(const sdk::MenuNode* root) {
    if (root == nullptr) {
        return {};
    }
    return window::NickMenu(sdk::menuCopy(root), [](const void* chain) {
        sdk::menuFree(static_cast<sdk::MenuNode*>(const_cast<void*>(chain)));
    });
}

std::string localCtime() {
    const std::time_t now = std::time(nullptr);
    TIME_ZONE_INFORMATION zone{};
    const DWORD kind = ::GetTimeZoneInformation(&zone);
    const long bias = zone.Bias + (kind == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightBias : 0);
    return base::formatCtime(
        base::civilFromUnix(static_cast<std::int64_t>(now), -static_cast<std::int64_t>(bias) * 60));
}

}  // namespace

bool MessageWindow::isLive(const void* window) {
    return window != nullptr && liveWindows().contains(window);
}

void MessageWindow::markLive(bool live) {
    if (live) {
        liveWindows().insert(static_cast<const void*>(this));
    } else {
        liveWindows().erase(static_cast<const void*>(this));
    }
}

std::intptr_t SDK_CALL MessageWindow::menuCallback(std::intptr_t, std::intptr_t, const char* event,
                                                   sdk::MenuNode* node, void* data) {
    auto* cookie = static_cast<sdk::MenuCookie*>(data);
    MessageWindow* owner =
        cookie != nullptr && isLive(cookie->context) ? static_cast<MessageWindow*>(cookie->context) : nullptr;
    if (owner != nullptr && owner->destroying_) {
        owner = nullptr;
    }
    return sdk::handleMenuEvent<sdk::MenuCookie>(owner, event, node, data);
}

void MessageWindow::registerMenuBar() {
    for (const auto& [label, root] : kMenuBar) {
        sdk::MenuNode* node = sdk::menuNodeNew();
        node->kind = sdk::MenuKind::root;
        node->callback = menuCallback;
        auto* cookie = sdk::newMenuCookie(static_cast<void*>(this), static_cast<std::int32_t>(root));
        node->data = cookie;
        sdk::MenuBarEntry entry{label, node, -1, {}};
        if (send("menu", "addMenuItem", &entry) < 0) {
            delete cookie;
        }
        node->data = nullptr;
        sdk::menuFree(node);
    }
    contextRoot_ = sdk::menuNodeNew();
    contextRoot_->kind = sdk::MenuKind::root;
    contextRoot_->callback = menuCallback;
    contextRoot_->data =
        sdk::newMenuCookie(static_cast<void*>(this), static_cast<std::int32_t>(MenuRoot::context));
}

void MessageWindow::freeMenus() {
    if (contextRoot_ != nullptr) {
        delete static_cast<sdk::MenuCookie*>(contextRoot_->data);
        contextRoot_->data = nullptr;
        sdk::menuFree(contextRoot_);
        contextRoot_ = nullptr;
    }
    if (mediumMenu_ != nullptr) {
        sdk::menuFreeWithItemData<sdk::MenuCookie>(std::exchange(mediumMenu_, nullptr));
    }
}

OptionsState MessageWindow::optionsState() const {
    OptionsState state;
    state.type = type_;
    state.alwaysOnTop = alwaysOnTopChoice_;
    state.flashing = features_[settings::kFlashing];
    state.logging = loggingChoice_;
    state.timeStamp = timeStampChoice_;
    state.textFormatting = features_[settings::kTextFormatting];
    state.closeAfterSend = features_[settings::kCloseAfterSend];
    state.emoticons = features_[settings::kEmoticons];
    state.smileChimes = features_[settings::kSmileChimes];
    state.soundsOff = soundsOff_;
    state.ownFont = ownFontFace_.has_value();
    state.backgroundPicture = display_ != nullptr && display_->control->backgroundShown();
    state.transparent = display_ != nullptr && display_->control->transparent();
    return state;
}

MessageWindow* MessageWindow::groupConsole() const {
    WindowEntry* console = group_.console();
    if (console == nullptr || console->window == nullptr) {
        return nullptr;
    }
    auto* window = static_cast<MessageWindow*>(console->window.get());
    return window != this ? window : nullptr;
}

sdk::MenuNode* MessageWindow::buildContextMenu() {
    if (!hasContextMenu(type_)) {
        return nullptr;
    }
    sdk::MenuNode* chain = nullptr;
    if (mediumMenu_ != nullptr) {
        sdk::menuAppendCopy(&chain, mediumMenu_, true);
    }
    sdk::MenuNode* text = buildTextMenu(optionsState(), menuTarget());
    if (chain != nullptr) {
        sdk::menuAddItem(&chain, sdk::MenuKind::separator, nullptr, nullptr, nullptr, true, nullptr, nullptr);
    }
    sdk::menuAppendNode(&chain, text);
    if (type_ == WindowType::Query || type_ == WindowType::Channel) {
        if (MessageWindow* console = groupConsole()) {
            sdk::menuAddSubmenu(
                &chain, "Console",
                console->mediumMenu_ != nullptr ? sdk::menuCopy(console->mediumMenu_) : nullptr);
        }
    }
    return chain;
}

sdk::MenuNode* MessageWindow::openMenu(sdk::MenuNode&, sdk::MenuCookie& cookie) {
    switch (static_cast<MenuRoot>(cookie.command)) {
        case MenuRoot::context:
            return buildContextMenu();
        case MenuRoot::file:
            return buildFileMenu(optionsState(), menuTarget());
        case MenuRoot::edit: {
            if (edit_ == nullptr) {
                return nullptr;
            }
            const richtext::EditText& text = edit_->control->edit();
            const richtext::ClipboardOffer offer{richtext::DisplayControl::canPasteText(),
                                                 richtext::DisplayControl::canPasteHtml()};
            return buildEditMenu(richtext::editMenu(text.capabilities(), text.hasSelection(), offer),
                                 menuTarget());
        }
        case MenuRoot::help:
            return buildHelpMenu(menuTarget());
    }
    return nullptr;
}

void MessageWindow::selectItem(sdk::MenuNode&, sdk::MenuCookie& cookie) {
    if (isControlCommand(cookie.command)) {
        if (edit_ != nullptr) {
            edit_->control->onMenuCommand(cookie.command);
        }
        return;
    }
    onMenuCommand(cookie.command);
}

namespace {

/// A popup with the control's items; submenus become popups of their own, which the parent owns.
HMENU popupOf(const richtext::ContextMenu& items) {
    HMENU popup = ::CreatePopupMenu();
    for (const richtext::ContextMenuItem& item : items) {
        const UINT grayed = item.enabled ? 0 : MF_GRAYED;
        switch (item.kind) {
            case richtext::MenuItemKind::Separator:
                ::AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
                break;
            case richtext::MenuItemKind::Command:
                ::AppendMenuA(popup, MF_STRING | grayed, static_cast<UINT_PTR>(item.command),
                              item.text.c_str());
                break;
            case richtext::MenuItemKind::Submenu:
                ::AppendMenuA(popup, MF_POPUP | grayed, reinterpret_cast<UINT_PTR>(popupOf(item.children)),
                              item.text.c_str());
                break;
        }
    }
    return popup;
}

}  // namespace

void MessageWindow::showContextMenu(const richtext::ContextMenu& menu, int screenX, int screenY) {
    // The control's own menus (a link's, the edit box's) go back to the control under the point.
    HMENU popup = popupOf(menu);
    const HWND under = ::WindowFromPoint(POINT{screenX, screenY});
    const int command = ::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screenX,
                                         screenY, 0, native_, nullptr);
    ::DestroyMenu(popup);
    if (command == 0) {
        return;
    }
    for (RichTextControl* control : {edit_, display_}) {
        if (control != nullptr && control->control->hwnd() == under) {
            control->control->onMenuCommand(command);
            return;
        }
    }
    onMenuCommand(command);
}

bool MessageWindow::applyMediumMenu(const sdk::MenuAttachRequest& request) {
    switch (window::mediumMenuPlace(type_, request.kind)) {
        case window::MediumMenuPlace::none:
            return false;
        case window::MediumMenuPlace::actionsEntry: {
            // A chat window used again for the same nick keeps the entry it shows: the bar has no
            // way to take an entry back, and the nick's actions are the same.
            if (request.root == nullptr || actionsMenuShown_) {
                return false;
            }
            // The toolkit copies the entry during the call; refused, it is the caller's to give back.
            sdk::MenuBarEntry entry{request.label, request.root, 2, {}};
            actionsMenuShown_ = send("menu", "addMenuItem", &entry) >= 0;
            return actionsMenuShown_;
        }
        case window::MediumMenuPlace::memberList:
            if (nickList_ == nullptr || request.name == nullptr || !nickList_->contains(request.name)) {
                return false;
            }
            return nickList_->setMenu(request.name, copyNickMenu(request.root));
        case window::MediumMenuPlace::contextMenu:
            break;
    }
    if (mediumMenu_ != nullptr) {
        sdk::menuFreeWithItemData<sdk::MenuCookie>(std::exchange(mediumMenu_, nullptr));
    }
    mediumMenu_ = sdk::menuCopy(request.root);
    sdk::MenuNode* close = buildCloseMenu(type_, menuTarget());
    if (mediumMenu_ != nullptr) {
        sdk::menuAddItem(&mediumMenu_, sdk::MenuKind::separator, nullptr, nullptr, nullptr, true, nullptr,
                         nullptr);
    }
    sdk::menuAppendNode(&mediumMenu_, close);
    if (WindowEntry* own = entry(); own != nullptr && own->barItem != -1) {
        core_.bar().setMenu(own->barItem, mediumMenu_);
    }
    return true;
}

void MessageWindow::onMenuCommand(int command) {
    if (command >= kFirstMediumCommand && command <= kLastMediumCommand) {
        forwardMenuCommand(command, group_.ownNick().value_or(""));
        return;
    }
    const auto feature = [&](settings::FeatureValue which, int choice) { features_[which] = choice; };
    switch (command) {
        case kBackgroundTransparent:
        case kBackgroundNone:
            if (display_ != nullptr) {
                display_->control->showBackgroundImage(false);
                display_->control->setTransparent(command == kBackgroundTransparent);
            }
            return;
        case kBackgroundBitmap:
            chooseBackground();
            return;
        case kClearBuffer:
            clearHistory();
            return;
        case kSaveBuffer:
            saveBuffer();
            return;
        case kCloseWindow:
            close();
            return;
        case kLoggingOn:
            chooseLogging(LoggingChoice::on);
            return;
        case kLoggingOff:
            chooseLogging(LoggingChoice::off);
            return;
        case kLoggingDefault:
            chooseLogging(LoggingChoice::byDefault);
            return;
        case kFontChoose:
            chooseFont();
            return;
        case kFontDefault:
            ownFontFace_.reset();
            ownFontSize_ = -1;
            applyFont();
            return;
        case kOnTopOn:
        case kOnTopOff:
        case kOnTopDefault:
            alwaysOnTopChoice_ = command - kOnTopOn;
            applyAlwaysOnTop();
            return;
        case kTimeStampOn:
        case kTimeStampOff:
        case kTimeStampDefault:
            chooseTimeStamp(command - kTimeStampOn);
            return;
        case kShowLog:
            showLog();
            return;
        case kRemoveConnection:
            if (type_ == WindowType::Console) {
                closeConsole();
            } else if (MessageWindow* console = groupConsole()) {
                console->onMenuCommand(kRemoveConnection);
            }
            return;
        case kBuddyIconClear:
            clearBuddyIcon();
            return;
        case kBuddyIconSet:
            if (const auto file = askForFile(native_,
                                             "Graphic File Formats (*.gif,*.jpg,*.bmp,*.ico)\0"
                                             "*.gif;*.jpg;*.bmp;*.ico\0",
                                             false)) {
                showBuddyIcon(*file);
            }
            return;
        case kFlashingOn:
        case kFlashingOff:
        case kFlashingDefault:
            feature(settings::kFlashing, command - kFlashingOn);
            return;
        case kEmoticonsOn:
        case kEmoticonsOff:
        case kEmoticonsDefault:
            feature(settings::kEmoticons, command - kEmoticonsOn);
            return;
        case kSmileChimesOn:
            feature(settings::kSmileChimes, 0);
            return;
        case kSmileChimesOff:
            feature(settings::kSmileChimes, 1);
            return;
        case kSmileChimesDefault:
            feature(settings::kSmileChimes, 2);
            return;
        case kSoundsOn:
        case kSoundsOff:
            soundsOff_ = command == kSoundsOff;
            features_[settings::kSounds] = soundsOff_ ? 0 : 1;
            send("toolbar-mute", "setToolTip", soundsOff_ ? "Turn sounds on" : "Turn sounds off");
            send("toolbar-mute", "setState", soundsOff_ ? 1 : 0);
            return;
        case kTextFormattingOn:
        case kTextFormattingOff:
        case kTextFormattingDefault:
            feature(settings::kTextFormatting, command - kTextFormattingOn);
            return;
        case kCloseAfterSendOn:
        case kCloseAfterSendOff:
        case kCloseAfterSendDefault:
            feature(settings::kCloseAfterSend, command - kCloseAfterSendOn);
            return;
        case kHelp:
            ::SendMessageA(core_.hostWindow(), WM_COMMAND, kHostHelpCommand, 0);
            return;
        case kAbout:
            ::SendMessageA(core_.hostWindow(), WM_COMMAND, kHostAboutCommand, 0);
            return;
        case kFind:
            showFind();
            return;
        case kAccountPreferences:
            openAccountPreferences();
            return;
        default:
            return;
    }
}

void MessageWindow::applyAlwaysOnTop() {
    const bool on = alwaysOnTopChoice_ == 0 || (alwaysOnTopChoice_ == 2 && core_.alwaysOnTop());
    send(nullptr, "setAlwaysOnTop", on ? 1 : 0);
}

void MessageWindow::chooseTimeStamp(int chosen) {
    const auto change = window::chooseTimeStamp(timeStampChoice_, chosen, core_.settings().timeStamps != 0);
    if (!change) {
        return;
    }
    timeStampChoice_ = change->choice;
    if (change->redraw) {
        redrawHistory(true);
    }
}

void MessageWindow::startLogging() {
    if (loggingChoice_ == 2) {
        loggingChoice_ = logs() ? kDefaultLogging : kDefaultNotLogging;
    }
    if (loggingChoice_ == 0 || loggingChoice_ == kDefaultLogging) {
        configureLog();
        log_.open();
    }
}

void MessageWindow::chooseLogging(LoggingChoice chosen) {
    const auto change = window::chooseLogging(loggingChoice_, chosen);
    if (!change) {
        return;
    }
    loggingChoice_ = change->choice;
    if (change->start) {
        startLogging();
        if (change->closeIfOff && loggingChoice_ == kDefaultNotLogging) {
            log_.close();
        }
    }
    if (change->close) {
        log_.close();
    }
}

void MessageWindow::showLog() {
    log_.flush();
    const std::string path = log_.path();
    if (std::FILE* test = path.empty() ? nullptr : std::fopen(path.c_str(), "r")) {
        std::fclose(test);
    } else {
        ::MessageBoxA(native_, kNoLogText, kNoLogCaption, MB_OK);
        return;
    }
    const std::string quoted = "\"" + path + "\"";
    const settings::TalkSettings& settings = core_.settings();
    const auto result = reinterpret_cast<std::intptr_t>(
        settings.viewerByAssociation == 0
            ? ::ShellExecuteA(native_, "open", settings.logViewer.c_str(), quoted.c_str(), nullptr, SW_SHOW)
            : ::ShellExecuteA(native_, "open", quoted.c_str(), nullptr, nullptr, SW_SHOW));
    if (result >= 32) {
        return;
    }
    switch (result) {
        case 0:
        case SE_ERR_OOM:
            ::MessageBoxA(native_, "There was not enough memory to complete the operation.",
                          kViewerErrorCaption, MB_OK);
            break;
        case SE_ERR_FNF:
        case SE_ERR_PNF:
            ::MessageBoxA(native_, kNoLogText, kNoLogCaption, MB_OK);
            break;
        case SE_ERR_SHARE:
            ::MessageBoxA(native_, "A sharing violation occurred.", kViewerErrorCaption, MB_OK);
            break;
        case SE_ERR_NOASSOC:
            ::MessageBoxA(
                native_,
                "Unable to find an external program to view log files.  You can specify one within the "
                "preferences.  A future version of Velloran will have a built in viewer, sorry for the "
                "inconvenience.",
                kViewerErrorCaption, MB_OK);
            break;
        default:
            break;
    }
}

void MessageWindow::saveBuffer() {
    std::string filter;
    for (const auto& [label, pattern] : kBufferFilters) {
        filter.append(label).push_back('\0');
        filter.append(pattern).push_back('\0');
    }
    const auto file = askForFile(native_, filter.c_str(), true);
    if (!file) {
        return;
    }
    if (!appendBufferFile(*file, renderer_.bufferText(history_, localCtime()))) {
        ::MessageBoxA(native_, std::string(kBufferWriteError).c_str(),
                      std::string(kBufferWriteErrorCaption).c_str(), MB_OK);
    }
}

void MessageWindow::chooseFont() {
    LOGFONTA font{};
    HDC screen = ::GetDC(nullptr);
    const std::string face = ownFontFace_.value_or(font_.face);
    const int size = ownFontSize_ > 0 ? ownFontSize_ : font_.size;
    font.lfHeight = -::MulDiv(size, ::GetDeviceCaps(screen, LOGPIXELSY), 720);
    ::ReleaseDC(nullptr, screen);
    lstrcpynA(font.lfFaceName, face.c_str(), LF_FACESIZE);
    CHOOSEFONTA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = native_;
    dialog.lpLogFont = &font;
    dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!::ChooseFontA(&dialog)) {
        return;
    }
    ownFontFace_ = std::string(font.lfFaceName);
    ownFontSize_ = dialog.iPointSize;
    applyFont();
}

void MessageWindow::applyFont() {
    font_ = richtext::FontSettings{};
    if (const settings::FontSettings* medium = core_.settings().fontFor(group_.mediumId())) {
        font_.face = medium->face;
        font_.size = medium->pointSize;
    }
    if (ownFontFace_) {
        font_.face = *ownFontFace_;
        if (ownFontSize_ > 0) {
            font_.size = ownFontSize_;
        }
    }
    for (RichTextControl* control : {display_, edit_}) {
        if (control != nullptr) {
            control->control->setFont(font_.face, font_.size);
        }
    }
    redrawHistory(true);
}

void MessageWindow::chooseBackground() {
    const auto file = askForFile(native_, "Graphic File Formats (*.bmp)\0*.bmp\0", false);
    if (!file || display_ == nullptr) {
        return;
    }
    // A picture that does not load leaves the background and its stored name as they were.
    if (display_->control->loadBackgroundImage(*file)) {
        backgroundFile_ = *file;
        display_->control->setTransparent(false);
        display_->control->showBackgroundImage(true);
    }
}

void MessageWindow::forwardMenuCommand(int command, const std::string& nick) {
    sdk::MenuCommandRecord record{};
    record.connectionId = connectionId_;
    record.mediumId = group_.mediumId();
    record.name = nick.c_str();
    record.windowId = entryNumber_;
    record.command = command;
    record.target = name_.c_str();
    record.ownerWindow = native_;
    sdk::HostSender(core_).send(record, group_.engineNumber());
}

void MessageWindow::toolbarRequest(const char* control, bool ircButton) {
    sdk::ToolbarButtonRequest request{};
    request.parentWindow = native_;
    request.connectionId = connectionId_;
    request.mediumId = group_.mediumId();
    request.entryNumber = ircButton ? 0 : entryNumber_;
    request.buttonName = control;
    sdk::HostSender(core_).send(request, group_.engineNumber());
}

void MessageWindow::offerDroppedFile(const char* path) {
    // Only a medium that talk keeps settings for sends files.
    if (path == nullptr || *path == '\0' || core_.settings().logRecord(group_.mediumId()) == nullptr) {
        return;
    }
    const std::string medium = mediumName();
    const std::string file = path;
    const std::optional<std::string> ownNick = group_.ownNick();
    const std::string remoteNick = name_;
    const std::optional<std::string> contact = buddyString_;
    sdk::TransferRecord record{};
    record.connectionId = connectionId_;
    record.accepted = 1;
    record.showSendWindow = 1;
    record.queryFirst = 1;
    record.medium = medium.c_str();
    record.localNick = ownNick ? ownNick->c_str() : nullptr;
    record.remoteNick = remoteNick.c_str();
    record.path = file.c_str();
    record.windowId = entryNumber_;
    record.contactString = contact ? contact->c_str() : nullptr;
    // The medium is asked first, which may close this window: nothing of it is used after.
    core_.offerFile(record);
}

void MessageWindow::clearBuddyIcon() {
    send("buddy-icon", "setSlide", static_cast<std::intptr_t>(0));
    sdk::ClearBuddyIconRequest request{};
    request.connectionId = connectionId_;
    request.mediumId = group_.mediumId();
    request.entryNumber = entryNumber_;
    request.windowName = name_.c_str();
    sdk::HostSender(core_).send(request, group_.engineNumber());
}

void MessageWindow::openAccountPreferences() {
    const std::string medium = core_.mediumName(group_.mediumId());
    const std::string profile = group_.mediumId() == kEngineMedium ? group_.connectionName().value_or("")
                                                                   : group_.ownNick().value_or("");
    sdk::ProfileRequest request{};
    request.mediumName = medium.c_str();
    request.profileName = profile.c_str();
    request.parentWindow = native_;
    sdk::HostSender(core_).send(sdk::ConnectCode::accountPreferences, request, -1);
}

bool MessageWindow::onNickListNotice(int kind, int itemId, std::intptr_t value) {
    if (nickList_ == nullptr || !nickList_->hasItem(itemId)) {
        return false;
    }
    const std::optional<std::string> nick = nickList_->nickOfItem(itemId);
    if (!nick) {
        return true;
    }
    if (kind == static_cast<int>(sdk::ListNotice::doubleClicked)) {
        if (group_.mediumId() == kEngineMedium) {
            sendToEngine("/query " + *nick);
        } else {
            sdk::OpenQueryRequest open{};
            open.connectionId = group_.connectionId();
            open.nick = nick->c_str();
            open.mediumId = group_.mediumId();
            open.openMode = 1;
            open.flag28 = 1;
            sdk::HostSender(core_).send(open, group_.engineNumber());
        }
    } else if (kind == static_cast<int>(sdk::ListNotice::menuCommand)) {
        forwardMenuCommand(static_cast<int>(value & 0xffff), *nick);
    }
    return true;
}

void MessageWindow::notifyBarVisibility(bool hidden) {
    if (WindowEntry* own = entry()) {
        core_.bar().showMinimised(own->barItem, hidden);
    }
}

void MessageWindow::toggleMinimize() {
    notifyBarVisibility(send(nullptr, "toggleMinimize", static_cast<std::intptr_t>(0)) == 0);
}

void MessageWindow::toggleVisible() {
    const std::intptr_t shown = send(nullptr, "toggleVisible", static_cast<std::intptr_t>(0));
    if (shown != 0) {
        bringToFront();
    }
    notifyBarVisibility(shown == 0);
}

void MessageWindow::hideWindow() {
    send(nullptr, "setVisible", static_cast<std::intptr_t>(0));
    notifyBarVisibility(true);
}

}  // namespace talk
