#include "talk/core/window/message_window.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "base/ascii.h"
#include "sdk/list_protocol.h"
#include "sdk/medium_requests.h"
#include "sdk/message_api.h"
#include "sdk/window_records.h"
#include "talk/core/log/log_path.h"
#include "talk/core/log/mass_message_log.h"
#include "talk/core/settings/ini_store.h"
#include "talk/core/talk_core.h"
#include "talk/core/text/irc_codes.h"
#include "talk/core/window/intro_dialog.h"
#include "talk/core/window/mention.h"
#include "talk/core/window/outgoing_line.h"
#include "talk/core/window/received_line.h"
#include "talk/features/buddyicon/saved_icons.h"

namespace talk {
namespace {

constexpr std::string_view kAwayContainer = "Away";
constexpr const char* kPendingEvent = "Message: Pending Event";
constexpr const char* kWindowCreationAlert = "Message: IM Window Creation";
constexpr std::string_view kAwayNoticeTitle = "Messages Received While Away";
constexpr std::string_view kAwayNoticeText =
    "Velloran is currently in an \"away\" mode.  While in this mode, all new chat windows will appear inside "
    "a centralized container window.  You may choose to drag individual windows out of the container or turn "
    "this option off entirely by visiting Preferences -> General -> Windows.";
constexpr std::string_view kAwayNoticeKey = "Container: Away first time";

constexpr int kFocusLineCode = 2004;
constexpr int kInformationCode = 2002;
constexpr int kOwnLineCode = 2001;
constexpr const char* kMassMessageSender = "MassMessage";
constexpr std::size_t kMaxLinkText = 1024;
constexpr int kTimerInterval = 333;

const char* templateOf(WindowType type) {
    switch (type) {
        case WindowType::Channel:
        case WindowType::DccConference:
        case WindowType::EncryptedDccConference:
            return "channel";
        case WindowType::Console:
            return "console";
        default:
            return "privmsg";
    }
}

/// The setup kind of the initial window setup: 1 consoles, 3 channels, 2 every other window.
int setupKindOf(WindowType type) {
    return type == WindowType::Console ? 1 : type == WindowType::Channel ? 3 : 2;
}

std::intptr_t SDK_CALL windowCallback(std::intptr_t, const char* control, const char* event,
                                      std::intptr_t data, void* context) {
    return static_cast<MessageWindow*>(context)->onWindowEvent(control, event, data);
}

std::intptr_t SDK_CALL timerCallback(std::intptr_t, const char*, const char*, std::intptr_t data,
                                     void* context) {
    return static_cast<MessageWindow*>(context)->onTimer(data);
}

/// Milliseconds since the start of the month, UTC.
std::uint32_t clockMillis() {
    SYSTEMTIME now{};
    ::GetSystemTime(&now);
    return static_cast<std::uint32_t>(
        ((now.wDay * 86400u + now.wHour * 3600u + now.wMinute * 60u + now.wSecond) * 1000u) +
        now.wMilliseconds);
}

std::string elapsedText(std::uint32_t millis) {
    const unsigned days = millis / 86400000u;
    const unsigned hours = millis / 3600000u % 24;
    const unsigned minutes = millis / 60000u % 60;
    const unsigned seconds = millis / 1000u % 60;
    char text[48];
    if (days > 0) {
        std::snprintf(text, sizeof text, "%ud:%02u:%02u:%02u", days, hours, minutes, seconds);
    } else {
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", hours, minutes, seconds);
    }
    return text;
}

richtext::SendKeyAction keyAction(int value) {
    return value == 0   ? richtext::SendKeyAction::NewLine
           : value == 1 ? richtext::SendKeyAction::Send
                        : richtext::SendKeyAction::Nothing;
}

constexpr std::pair<const char*, const char*> kConsoleButtons[] = {
    {"irctoolbar-join", "Join Channel"},
    {"irctoolbar-list", "List Channels"},
    {"irctoolbar-privmsg", "Send Private Message"},
    {"irctoolbar-dccfile", "DCC Send"},
    {"irctoolbar-dccchat", "DCC Chat"},
    {"irctoolbar-edccchat", "Encrypted DCC Chat"},
    {"irctoolbar-finger", "Finger"},
};
constexpr std::pair<const char*, const char*> kEditBarButtons[] = {
    {"editbar-bold", "Bold"},
    {"editbar-italics", "Italics"},
    {"editbar-underline", "Underline"},
    {"editbar-sizeSmaller", "Decrease Font Size"},
    {"editbar-sizeNormal", "Normal Font Size"},
    {"editbar-sizeLarger", "Increase Font Size"},
    {"editbar-backcolor", "Set Background Color"},
    {"editbar-forecolor", "Set Foreground Color"},
    {"editbar-link", "Send URL"},
    {"editbar-emoticon", "Emoticons"},
};
constexpr std::pair<const char*, const char*> kToolbarButtons[] = {
    {"toolbar-sendfile", "Send File"},
    {"toolbar-directim", "Direct Connect"},
    {"toolbar-info", "Get Contact Information"},
    {"toolbar-add", "Add Contact"},
    {"toolbar-warn", "Warn Contact"},
    {"toolbar-block", "Block Contact"},
    {"toolbar-invite", "Invite User"},
    {"toolbar-history", "Message History"},
};
constexpr const char* kChannelDisabled[] = {"editbar-sizeSmaller", "editbar-sizeNormal", "editbar-sizeLarger",
                                            "editbar-italics",     "editbar-link",       "toolbar-directim"};

}  // namespace

MessageWindow::MessageWindow(TalkCore& core, ConnectionGroup& group, const WindowEntry& entry)
    : core_(core),
      group_(group),
      entryNumber_(entry.number),
      connectionId_(entry.type == WindowType::Console ? group.connectionId() : entry.connection),
      type_(entry.type),
      name_(entry.name),
      renderer_(*this, core.pipeline()),
      log_([] {
          const std::time_t now = std::time(nullptr);
          TIME_ZONE_INFORMATION zone{};
          const DWORD kind = ::GetTimeZoneInformation(&zone);
          const long bias = zone.Bias + (kind == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightBias : 0);
          return base::civilFromUnix(static_cast<std::int64_t>(now), -static_cast<std::int64_t>(bias) * 60);
      }) {
    log_.setFlusher(&core_.logFlusher());
    // A log that cannot be written says so once, in the window whose log it is.
    log_.setFailureSink([this](std::string line) {
        auto record = std::make_unique<MessageRecord>();
        record->time = static_cast<std::int64_t>(std::time(nullptr));
        record->textLength = static_cast<int>(line.size());
        record->text = std::move(line);
        record->code = sdk::of(sdk::EventCode::information);
        addMessage(std::move(record));
    });
    const settings::TalkSettings& settings = core_.settings();
    history_.setCapacity(settings.bufferSize);
    inputHistory_.setCapacity(settings.historySize);
    // A console's settings live under the connection's name as it was when the window opened.
    settingsName_ = type_ == WindowType::Console ? group.connectionName().value_or(name_) : name_;
    if (const settings::FontSettings* font = settings.fontFor(group.mediumId())) {
        font_.face = font->face;
        font_.size = font->pointSize;
    }
    markLive(true);
}

const richtext::EditSettings& MessageWindow::editSettings() const {
    // Read at each use: the Edit page changes them while the window is open.
    const settings::TalkSettings& settings = core_.settings();
    editSettings_.enter = keyAction(settings.enter);
    editSettings_.shiftEnter = keyAction(settings.shiftEnter);
    editSettings_.ctrlEnter = keyAction(settings.ctrlEnter);
    editSettings_.altEnter = keyAction(settings.altEnter);
    editSettings_.altS = keyAction(settings.altS);
    editSettings_.ctrlS = keyAction(settings.ctrlS);
    editSettings_.ctrlEEmoticon = settings.ctrlEEmoticon != 0;
    editSettings_.controlUClear = settings.controlUClears != 0;
    editSettings_.upHistoryAlways = settings.upHistoryAlways != 0;
    editSettings_.convertTabs = settings.convertTabs != 0;
    editSettings_.convertTabsAmount = settings.tabWidth;
    return editSettings_;
}

MessageWindow::~MessageWindow() {
    markLive(false);
    destroying_ = true;
    // The alert's data is this window: the host must not offer it once the window is gone.
    if (alertId_ != -1) {
        core_.events().cancel(alertId_);
        alertId_ = -1;
    }
    core_.iconPrompts().forget(*this);
    if (!saved_ && !killed_) {
        saveSettings();
    }
    log_.close();
    nickList_.reset();
    shutDown();
    for (RichTextControl* control : {display_, edit_}) {
        if (control != nullptr) {
            control->owner->setWindow(nullptr);
            control->control->setInputHistory(nullptr);
        }
    }
    freeMenus();
}

std::intptr_t MessageWindow::send(const char* control, const char* verb, std::intptr_t argument) const {
    return core_.toolkit().send(toolkitWindow_, control, verb, argument);
}

void MessageWindow::registerEvent(const char* control, const char* event) {
    chain_ = core_.toolkit().registerHandler(toolkitWindow_, control, event, windowCallback, this, chain_);
}

void MessageWindow::setSlide(const char* control, const char* first, const char* second, int delay) {
    sdk::SlideRequest slide{first, second, delay, 0};
    send(control, "setSlide", &slide);
}

void MessageWindow::loadPlacement(bool show, RECT& rect, bool& visible) {
    settings::WindowSettingsFile file(core_.ini(), settingsName_);
    const settings::TalkSettings& settings = core_.settings();
    const std::optional<settings::Location> saved = file.location();
    visible = true;
    if (saved) {
        const settings::Location& v = *saved;
        location_ = v;
        rect = RECT{v[settings::kLeft], v[settings::kTop], v[settings::kLeft] + v[settings::kWidth],
                    v[settings::kTop] + v[settings::kHeight]};
        if (v[settings::kLoggingChoice] != -1) {
            loggingChoice_ = v[settings::kLoggingChoice] < 0 || v[settings::kLoggingChoice] > 2
                                 ? 2
                                 : v[settings::kLoggingChoice];
        }
        if (v[settings::kAlwaysOnTopChoice] != -1) {
            alwaysOnTopChoice_ = v[settings::kAlwaysOnTopChoice] < 0 || v[settings::kAlwaysOnTopChoice] > 2
                                     ? 2
                                     : v[settings::kAlwaysOnTopChoice];
        }
        if (v[settings::kTimeStampChoice] != -1) {
            timeStampChoice_ = v[settings::kTimeStampChoice];
        }
        if (v[settings::kConsoleHidden] != 0 && type_ == WindowType::Console) {
            visible = false;
        }
    }
    const std::optional<settings::WindowTypeSetup> setup =
        settings.windowTypeSetup(group_.mediumId(), setupKindOf(type_));
    if (!saved || settings.dontRememberPositions != 0) {
        const settings::WindowTypeSetup fallback = setup.value_or(settings::WindowTypeSetup{});
        rect =
            RECT{fallback.left, fallback.top, fallback.left + fallback.width, fallback.top + fallback.height};
        if (fallback.inContainer != 0 && fallback.containerName) {
            container_ = fallback.containerName;
        }
        visible = type_ == WindowType::Console ? fallback.showStatusWindows != 0 : true;
        alwaysOnTopChoice_ = 2;
    }
    const std::string saveContainer = settings::readText(core_.ini(), "Container", file.key(), "desktop");
    if (!base::equalsFolded(saveContainer, "desktop") && !container_) {
        container_ = saveContainer;
    }
    if (const settings::MediumWindowSetup* medium = settings.windowSetupFor(group_.mediumId())) {
        autoMinimize_ = medium->aimMode != 0 && medium->autoMinimize != 0;
        icqMode_ = medium->icqMode != 0;
    }
    if (settings.awayContainer != 0 && group_.away() && !show) {
        container_ = std::string(kAwayContainer);
    }
    features_ = file.features();
    soundsOff_ = features_[settings::kSounds] != 1;
    // The window's own font and background picture.
    if (std::optional<std::string> face = file.read(settings::WindowSection::ChannelFont);
        face && !face->empty()) {
        ownFontFace_ = std::move(face);
        font_.face = *ownFontFace_;
        const int size = settings::readInt(
            core_.ini(), settings::sectionName(settings::WindowSection::ChannelFontSize), file.key(), -1);
        if (size > 0) {
            ownFontSize_ = size;
            font_.size = size;
        }
    }
    if (saved && (*saved)[settings::kBackgroundMode] == settings::kBackgroundPicture) {
        backgroundFile_ = file.read(settings::WindowSection::BitmapLocation);
    }
    // Keep the window on the work area.
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const LONG width = std::min<LONG>(rect.right - rect.left, work.right - work.left);
    const LONG height = std::min<LONG>(rect.bottom - rect.top, work.bottom - work.top);
    rect.left = std::clamp<LONG>(rect.left, work.left, work.right - width);
    rect.top = std::clamp<LONG>(rect.top, work.top, work.bottom - height);
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
}

void MessageWindow::create(bool show) {
    shownCounters_ = {-1, -1};  // a new window shows no counters yet
    RECT rect{};
    bool visible = true;
    loadPlacement(show, rect, visible);
    updateTitle(true);

    const std::string medium = core_.mediumName(group_.mediumId());
    char container[256] = "desktop";
    if (container_) {
        sdk::copyName(container, *container_);
    }
    sdk::WindowDescription description{};
    description.medium = medium.c_str();
    const WindowEntry* own = entry();
    description.templateName =
        own != nullptr && !own->templateName.empty() ? own->templateName.c_str() : templateOf(type_);
    description.left = rect.left;
    description.top = rect.top;
    description.width = rect.right - rect.left;
    description.height = rect.bottom - rect.top;
    description.container = container;
    description.isQuery = type_ == WindowType::Query ? 1 : 0;
    description.alwaysOnTop =
        alwaysOnTopChoice_ == 0 || (alwaysOnTopChoice_ == 2 && core_.alwaysOnTop()) ? 1 : 0;
    description.title = title_.c_str();
    sdk::CreatedWindow answer{};
    core_.toolkit().createWindow(answer, description);
    toolkitWindow_ = answer.windowId;
    native_ = reinterpret_cast<HWND>(send(nullptr, "getMainWnd"));

    // Only the window's own controls: another window's would be drawn into, and destroyed with
    // this one, while that window still draws through it.
    display_ = core_.findControl(send("display", "getID"), toolkitWindow_, richtext::ControlKind::Display);
    edit_ = core_.findControl(send("edit", "getID"), toolkitWindow_, richtext::ControlKind::Edit);
    registerMenuBar();
    for (RichTextControl* control : {display_, edit_}) {
        if (control != nullptr) {
            control->owner->setWindow(this);
            control->control->setFont(font_.face, font_.size);
            ::ShowWindow(control->control->hwnd(), SW_SHOWNA);
        }
    }
    if (display_ != nullptr && backgroundFile_ && !display_->control->loadBackgroundImage(*backgroundFile_)) {
        backgroundFile_.reset();
    } else if (display_ != nullptr && backgroundFile_) {
        display_->control->showBackgroundImage(true);
    }
    if (edit_ != nullptr) {
        edit_->control->setTooltipText("Type your message here");
        edit_->control->setInputHistory(&inputHistory_);
        for (const std::optional<std::string>& word : {group_.ownNick(), std::optional<std::string>(name_)}) {
            if (word && !word->empty()) {
                edit_->control->completion().addWord(*word);
            }
        }
    }

    registerEvent(nullptr, "containerKillWindow");
    registerEvent(nullptr, "onKillWindow");
    registerEvent(nullptr, "onContainerChange");
    switch (type_) {
        case WindowType::Console:
            setSlide("send", "off");
            setSlide("recv", "off");
            setSlide("away", "off");
            send("timer", "setText", "");
            send("timer", "setTooltip", "Time Online");
            send("nick", "setText", "-");
            for (const auto& [button, tip] : kConsoleButtons) {
                registerEvent(button, "button-release");
                send(button, "setToolTip", tip);
            }
            break;
        case WindowType::Query:
            setSlide("typing_icon", "off");
            setSlide("encrypted_icon", "off");
            send("status", "setText", static_cast<std::intptr_t>(0));
            registerEvent(nullptr, "onDragAndDrop");
            break;
        case WindowType::Channel: {
            send("nonopnum", "setText", "0");
            send("nonopnum", "setTooltip", "Non-Operators");
            send("opnum", "setText", "0");
            send("opnum", "setTooltip", "Operators");
            nickList_ = std::make_unique<window::NickList>(
                *this, [this] { return core_.settings().nicklistGroups != 0; });
            send("nick_scrollbar", "setVertical", 1);
            nickListId_ = static_cast<int>(send("nicklist", "getID"));
            for (const char* control : {"nick_scrolldown", "nick_scrollup"}) {
                registerEvent(control, "button-push");
                registerEvent(control, "button-release");
            }
            registerEvent("nick_scrollbar", "setLocation");
            core_.bar().registerList(nickListId_, sdk::kNickListStyle, core_.listCallback());
            break;
        }
        default:
            break;
    }
    // The engine carries bold, underline and the two colours, but neither italics nor sizes.
    if (type_ == WindowType::Channel ||
        (group_.mediumId() == kEngineMedium && type_ != WindowType::Console)) {
        sdk::EditCapabilities irc{};
        irc.bold = 1;
        irc.underline = 1;
        irc.backColour = 1;
        irc.textColour = 1;
        irc.pictureAllowance = -1;
        irc.lock = -1;
        core_.enableEditBar(*this, irc);
        for (const char* control : kChannelDisabled) {
            send(control, "enable", static_cast<std::intptr_t>(0));
        }
    }
    send("channel", "setText", name_.c_str());
    registerEvent("send_message", "button-release");
    send("send_message", "setToolTip", "Send Message");
    send("buddy-icon", "setAutoResize", 1);
    for (const char* control : {"scrollup", "scrolldown"}) {
        registerEvent(control, "button-push");
        registerEvent(control, "button-release");
    }
    registerEvent("scrollbar", "setLocation");
    for (const char* event :
         {"onContextMenu", "onExitContextMenu", "onMenu", "onFocus", "onActivate", "onAskClose"}) {
        registerEvent(nullptr, event);
    }
    for (const char* control : {"close", "hide", "remove-connection"}) {
        registerEvent(control, "button-release");
    }
    send("hide", "setToolTip", "Hide");
    send("minimize", "setToolTip", "Minimize");
    send("maximize", "setToolTip", "Maximize/Restore");
    send("remove-connection", "setToolTip", "Remove Connection");
    send("close", "setToolTip", "Close");
    for (const char* event : {"onMinimize", "onHide", "onShow"}) {
        registerEvent(nullptr, event);
    }
    chain_ = core_.toolkit().registerHandler(
        toolkitWindow_, nullptr, "onWindowDestroyed",
        [](std::intptr_t first, const char* name, const char* event, std::intptr_t data, void* context) {
            auto* window = static_cast<MessageWindow*>(context);
            return window->core_.onToolkitEvent(first, name, event, data, window);
        },
        this, chain_);
    for (const auto& [button, tip] : kEditBarButtons) {
        registerEvent(button, "button-release");
        send(button, "setToolTip", tip);
    }
    send("toolbar-mute", "setHolder", 1);
    registerEvent("toolbar-mute", "button-release");
    send("toolbar-mute", "setToolTip", soundsOff_ ? "Turn sounds on" : "Turn sounds off");
    send("toolbar-mute", "setState", soundsOff_ ? 1 : 0);
    for (const auto& [button, tip] : kToolbarButtons) {
        registerEvent(button, "button-release");
        send(button, "setToolTip", tip);
    }
    const std::string mediumId = std::to_string(group_.mediumId());
    setSlide("medium", mediumId.c_str());

    configureLog();
    if (logs()) {
        log_.open();
    }
    updateTitle(false);
    TalkCore::OneTimeNotices& notices = core_.oneTimeNotices();
    bool introDue = false;
    if (type_ == WindowType::Query && !notices.introOffered && (!icqMode_ || show) && !autoMinimize_) {
        notices.introOffered = true;
        introDue = settings::readInt(core_.ini(), window::kIntroSection, window::kIntroKey, 0) == 0;
    }
    if (core_.settings().autoHistory != 0) {
        replayLog();
    }
    if (inAwayContainer() && !icqMode_ && !notices.awayNoticeShown) {
        showAwayNotice();
    }
    showFirstTime(show, visible);
    if (introDue) {
        // Made once the window is up, so that the window's showing does not cover it.
        window::showIntroDialog(core_.instance(), native_, core_.iniPath(), core_);
    }
}

bool MessageWindow::inAwayContainer() const {
    return container_ && base::equalsFolded(*container_, kAwayContainer);
}

void MessageWindow::showAwayNotice() {
    core_.oneTimeNotices().awayNoticeShown = true;
    auto record = std::make_unique<sdk::OneTimeWindowRecord>();
    const auto copy = [](auto& field, std::string_view text) {
        text.copy(field, std::min(text.size(), sizeof field - 1));
    };
    copy(record->title, kAwayNoticeTitle);
    copy(record->text, kAwayNoticeText);
    copy(record->button, "OK");
    copy(record->keyName, kAwayNoticeKey);
    copy(record->settingsPath, core_.iniPath());
    record->owner = reinterpret_cast<sdk::WindowHandle>(native_);
    core_.toolkit().send(-1, nullptr, "oneTimeWindow", record.get());
}

void MessageWindow::showFirstTime(bool show, bool visible) {
    const int barItem = entry() != nullptr ? entry()->barItem : -1;
    const std::string alertText = "New message from " + name_;
    if (type_ == WindowType::Query && !show) {
        if (icqMode_) {
            core_.events().fire(sdk::FireMode::now, kPendingEvent);
            alertId_ = core_.events().fire(sdk::FireMode::pending, kWindowCreationAlert,
                                           reinterpret_cast<std::intptr_t>(this), alertText.c_str());
            core_.bar().showMinimised(barItem, true);
            return;
        }
        core_.events().fire(sdk::FireMode::now, kWindowCreationAlert, reinterpret_cast<std::intptr_t>(this),
                            alertText.c_str());
        if (autoMinimize_) {
            if (container_ && !container_->empty()) {
                send(nullptr, "setVisible", 1);
            }
            send(nullptr, "setMinimize", 1);
            flashOnArrival();
            return;
        }
    }
    if (type_ == WindowType::MultipleRecipients) {
        features_[settings::kCloseAfterSend] = 0;
        loggingChoice_ = 1;
    }
    if (!visible) {
        core_.bar().showMinimised(barItem, true);
        return;
    }
    send(nullptr, "setVisible", 1);
    if (show) {
        bringToFront();
        return;
    }
    flashOnArrival();
}

void MessageWindow::flashOnArrival() {
    const settings::TalkSettings& settings = core_.settings();
    if (settings.flashWindows != 0) {
        send(nullptr, "flashWindow", settings.flashWindowsStop != 0 ? 10 : 0);
    }
}

void MessageWindow::configureLog() {
    if (!keepsSessionLog(type_)) {
        return;  // no path: nothing is written, replayed or shown
    }
    const settings::TalkSettings& settings = core_.settings();
    const std::string_view typeDirectory = type_ == WindowType::Channel   ? "Channel"
                                           : type_ == WindowType::Console ? "Console"
                                           : type_ == WindowType::Query   ? "Query"
                                                                          : "";
    log::createLogDirectories(settings, group_.mediumId(), typeDirectory);
    const std::string directory = log::logDirectory(settings, group_.mediumId(), typeDirectory);
    const log::LogKind kind = type_ == WindowType::Console ? log::LogKind::Console
                              : type_ == WindowType::Channel || type_ == WindowType::Query
                                  ? log::LogKind::Conversation
                                  : log::LogKind::Other;
    // A console's log is named for its connection, every other window's for its contact.
    const std::string logName =
        type_ == WindowType::Console ? group_.connectionName().value_or(name_) : name_;
    const auto taken = [this](std::string_view path) {
        for (const auto& record : core_.groups().groups()) {
            for (const auto& entry : record.group->entries()) {
                const auto* other = static_cast<const MessageWindow*>(entry->window.get());
                if (other != nullptr && other != this && base::equalsFolded(other->log_.path(), path)) {
                    return true;
                }
            }
        }
        return false;
    };
    log_.configure(log::uniqueLogPath(directory, logName, taken), kind, group_.connectionName().value_or(""),
                   name_);
}

bool MessageWindow::logs() const {
    if (!keepsSessionLog(type_)) {
        return false;
    }
    if (loggingChoice_ == 0 || loggingChoice_ == window::kDefaultLogging) {
        return true;
    }
    if (loggingChoice_ == 1 || loggingChoice_ == window::kDefaultNotLogging) {
        return false;
    }
    if (!logsByMediumRecord(type_)) {
        return false;
    }
    const settings::TalkSettings& settings = core_.settings();
    const settings::MediumLogSettings* record =
        settings.logRecord(settings.logForAll != 0 ? settings::kDefaultMedium : group_.mediumId());
    if (record == nullptr) {
        record = settings.logRecord(settings::kDefaultMedium);
    }
    if (record == nullptr) {
        return false;
    }
    switch (type_) {
        case WindowType::Console:
            return record->consoles != 0;
        case WindowType::Channel:
            return record->channels != 0;
        default:
            return record->queries != 0;
    }
}

void MessageWindow::replayLog() {
    if (log_.path().empty()) {
        return;
    }
    log_.flush();
    // Binary, so that the line ends and bytes come back as they were written.
    std::FILE* file = std::fopen(log_.path().c_str(), "rb");
    if (file == nullptr) {
        return;
    }
    const long buffer = core_.settings().autoHistoryBuffer;
    if (std::fseek(file, -buffer, SEEK_END) != 0) {
        std::fseek(file, 0, SEEK_SET);
    }
    char line[1024];
    bool first = true;
    std::vector<std::string> lines;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::exchange(first, false)) {
            continue;
        }
        std::string text = line;
        if (base::startsWithFolded(text, "Session Close") || base::startsWithFolded(text, "Session Start") ||
            text.find("***") != std::string::npos || text.empty() || text.front() == '\n' ||
            text.front() == '\r') {
            continue;
        }
        std::erase(text, '\n');
        std::erase(text, '\r');
        if (text.empty()) {
            continue;
        }
        lines.push_back(std::move(text));
    }
    std::fclose(file);
    for (std::string& text : lines) {
        auto record = std::make_unique<MessageRecord>();
        record->time = static_cast<std::int64_t>(std::time(nullptr));
        record->sender = std::string();
        record->textLength = static_cast<int>(text.size()) + 1;
        record->text = std::move(text);
        record->code = 2005;
        emoticonSoundPlayed_ = renderer_.arrive(history_, std::move(record), true, hidden_);
    }
    layout();
}

void MessageWindow::updateTitle(bool quiet) {
    const std::optional<std::string>& connection = group_.connectionName();
    const auto& nick = group_.ownNick();
    std::string title;
    std::optional<std::string> topicText;
    switch (type_) {
        case WindowType::Query:
            title = connection ? name_ + " : " + *connection : name_;
            break;
        case WindowType::Channel: {
            // The header is a plain text: a topic's colours and styles would show as boxes.
            const std::string topic = topic_ ? text::stripIrcCodes(*topic_) : "No Topic";
            const bool hasTopic = topic_.has_value();
            if (connection) {
                title = channelMode_ && hasTopic   ? name_ + " (" + *channelMode_ + ") - " + *connection
                        : channelMode_ || hasTopic ? name_ + " - " + *connection
                                                   : name_;
                topicText = *connection + " " + name_ + (channelMode_ ? " (" + *channelMode_ + ")" : "") +
                            " : " + topic;
            } else {
                title = name_;
                topicText = channelMode_ && !hasTopic ? name_ + " (" + *channelMode_ + "): No Topic"
                                                      : name_ + " : " + topic;
            }
            break;
        }
        case WindowType::Console:
            title = connection ? *connection + " - Console" : "Console";
            break;
        case WindowType::EncryptedDccChat:
            title = name_ + " : encrypted dcc chat";
            break;
        case WindowType::DccChat:
            title = name_ + " : dcc chat";
            break;
        case WindowType::MultipleRecipients:
            title = "Multiple Recipients";
            break;
        default:
            break;
    }
    title_ = title;
    if (quiet) {
        return;
    }
    if (type_ == WindowType::Channel) {
        send("topic", "setText", topicText->c_str());
    }
    if (type_ == WindowType::Console) {
        if (connection) {
            send("server", "setText", connection->c_str());
        }
        if (nick) {
            send("nick", "setText", nick->c_str());
        }
    } else if (type_ != WindowType::DccChat) {
        send("channel", "setText", name_.c_str());
    }
    send(nullptr, "setText", title_.c_str());
}

bool MessageWindow::focused() const {
    return editFocused() || (native_ != nullptr && core_.focus().foreground() == native_);
}

bool MessageWindow::editFocused() const {
    window::FocusSnapshot& focus = core_.focus();
    return edit_ != nullptr && focus.focus() == edit_->control->hwnd() && focus.foregroundIsOurs();
}

void MessageWindow::broadcast(const MessageRecord& record) {
    if (type_ != WindowType::Query && type_ != WindowType::Channel &&
        type_ != WindowType::MultipleRecipients) {
        return;
    }
    const auto fields = window::broadcastFields(record, type_ == WindowType::Channel);
    if (!fields) {
        return;
    }
    const std::string medium = core_.mediumName(group_.mediumId());
    const std::string kind(fields->kind);
    sdk::BroadcastItem item;
    item.medium = medium.c_str();
    item.connectionId = group_.connectionId();
    item.otherParty = *fields->otherParty ? (*fields->otherParty)->c_str() : nullptr;
    item.kind = kind.c_str();
    item.text = *fields->text ? (*fields->text)->c_str() : nullptr;
    item.channel = type_ == WindowType::Channel ? name_.c_str() : nullptr;
    core_.broadcastMessage(&item);
}

void MessageWindow::addMessage(RecordPtr record) {
    if (record == nullptr) {
        return;
    }
    broadcast(*record);
    if (display_ == nullptr) {
        return;  // the record is destroyed
    }
    emoticonSoundPlayed_ = false;
    if (record->code != 2000 && record->code != kOwnLineCode && record->text) {
        record->textLength = static_cast<int>(record->text->size()) + 1;
    }
    const bool isFocused = focused();
    const settings::TalkSettings& settings = core_.settings();
    if (isFocused) {
        focusedSinceFocusLine_ = true;
        trayFlashing_ = false;
    } else if (focusedSinceFocusLine_) {
        if (focusLine_) {
            history_.removeBySequence(*focusLine_);
            lines().removeLineById(static_cast<int>(*focusLine_));
            focusLine_.reset();
        }
        if (settings.focusLine != 0) {
            auto rule = std::make_unique<MessageRecord>();
            rule->code = kFocusLineCode;
            renderer_.arrive(history_, std::move(rule), false, hidden_);
            focusLine_ = history_.lastAssigned();
        }
        focusedSinceFocusLine_ = false;
    }
    if (!isFocused && type_ != WindowType::Console) {
        if (WindowEntry* own = entry()) {
            bool mention = false;
            if (const auto& nick = group_.ownNick(); nick && !nick->empty()) {
                for (const auto* field : {&record->text, &record->extra1, &record->key, &record->sender}) {
                    mention = mention || (*field && window::containsWord(**field, *nick));
                }
            }
            if (settings.highlightTaskItem != 0) {
                core_.bar().glow(*own, mention);
            }
        }
    }
    const int flashing = features_[settings::kFlashing];
    if (!isFocused && record->code != kInformationCode &&
        (flashing == 0 || (flashing == 2 && settings.flashWindows != 0))) {
        if (type_ == WindowType::Query) {
            send(nullptr, "flashWindow", settings.flashWindowsStop != 0 ? 10 : 0);
        } else if (type_ == WindowType::Channel && !trayFlashing_) {
            send(nullptr, "flashWindow", -1);
            trayFlashing_ = true;
        }
    }
    window::convertMeAction(*record);
    // Without its display control (not made yet, or gone) a line is kept and drawn with the
    // history once there is one.
    const bool drawable = display_ != nullptr;
    emoticonSoundPlayed_ = renderer_.arrive(history_, std::move(record), false, hidden_ || !drawable);
    if (!drawable) {
        return;
    }
    lines().trimLinesBefore(static_cast<int>(history_.firstRetained()));
    display_->control->redrawWithLayout();
}

richtext::LineBuffer& MessageWindow::lines() {
    static richtext::LineBuffer none;
    return display_ != nullptr ? display_->control->lines() : none;
}

richtext::TextMeasurer& MessageWindow::measurer() {
    return display_->control->measurer();
}

int MessageWindow::usableWidth() const {
    return display_ != nullptr ? display_->control->textWidth() : 0;
}

void MessageWindow::layout() {
    showCounters();
    if (display_ == nullptr) {
        return;
    }
    const richtext::LineBuffer& buffer = display_->control->lines();
    send("scrollbar", "setSize", buffer.getTotalHeight());
    send("scrollbar", "setAbsLocation", buffer.scrollPos());
}

void MessageWindow::setHidden(bool hidden) {
    if (hidden == hidden_) {
        return;
    }
    hidden_ = hidden;
    if (!hidden_) {
        renderer_.drawHeld(history_);
        layout();
        if (display_ != nullptr) {
            display_->control->redraw();
        }
    }
}

void MessageWindow::redrawHistory(bool discardLayouts) {
    if (display_ == nullptr) {
        return;
    }
    if (discardLayouts) {
        history_.forEachOldestFirst(
            [](const MessageRecord& record) { const_cast<MessageRecord&>(record).layouts.clear(); });
    }
    renderer_.redrawAll(history_);
    layout();
    display_->control->redraw();
}

void MessageWindow::scrollDisplay(int steps) {
    if (display_ == nullptr) {
        return;
    }
    for (int i = 0; i < std::abs(steps); ++i) {
        steps > 0 ? display_->control->lines().scrollUpStep() : display_->control->lines().scrollDownStep();
    }
    layout();
    display_->control->redraw();
}

void MessageWindow::scrollDisplayPages(int pages) {
    if (display_ == nullptr) {
        return;
    }
    display_->control->scrollPages(pages);
    layout();
}

void MessageWindow::clearHistory() {
    history_.clear();
    focusLine_.reset();
    send("scrollbar", "setSize", static_cast<std::intptr_t>(0));
    if (display_ != nullptr) {
        display_->control->lines().clearLines();
        display_->control->redraw();
    }
}

void MessageWindow::submitEditLine(const richtext::SubmittedLine& submitted) {
    if (display_ != nullptr) {
        display_->control->lines().scrollToBottom();
        layout();
        display_->control->redraw();
    }
    if (submitted.html.empty() && submitted.plainText.empty()) {
        return;
    }
    window::TypedLine line{submitted.html, submitted.plainText, submitted.command};
    std::optional<std::string> replacement;
    const EditAlias* alias = core_.findEditAlias(submitted.command);
    const std::int32_t aliasId = alias != nullptr ? alias->id : 0;
    sdk::ToolkitCallback aliasCallback = alias != nullptr ? alias->callback : nullptr;
    void* aliasContext = alias != nullptr ? alias->context : nullptr;
    if (aliasCallback != nullptr) {
        sdk::EditAliasRequest request{0, aliasId, submitted.command.c_str(), submitted.plainText.c_str()};
        const char* original = request.text;
        if (aliasCallback(aliasId, nullptr, "edit_aliasRequest", reinterpret_cast<std::intptr_t>(&request),
                          aliasContext) != 0) {
            return;
        }
        if (request.text == original) {
            line.text = submitted.plainText;
        } else if (request.text != nullptr) {
            replacement = request.text;
            line = window::applyAliasReplacement(*replacement);
        }
    }
    const auto giveBack = [&] {
        if (replacement && aliasCallback != nullptr) {
            aliasCallback(aliasId, nullptr, "edit_aliasFree",
                          reinterpret_cast<std::intptr_t>(replacement->c_str()), aliasContext);
        }
    };
    switch (window::windowCommandOf(line)) {
        case window::WindowCommand::ClearInputHistory:
            inputHistory_.clear();
            giveBack();
            return;
        case window::WindowCommand::ClearHistory:
            clearHistory();
            giveBack();
            return;
        case window::WindowCommand::Detach:
            send(nullptr, "setContainer", static_cast<std::intptr_t>(0));
            giveBack();
            return;
        case window::WindowCommand::WordWrapTest:
            giveBack();
            return;
        case window::WindowCommand::None:
            break;
    }
    const std::string_view event = window::outboundEvent(type_, line, group_.mediumId(), soundsOff_);
    if (!event.empty()) {
        core_.events().fire(sdk::FireMode::now, std::string(event).c_str(),
                            reinterpret_cast<std::intptr_t>(line.text.c_str()));
    }
    // Sending may destroy this window ("/server", "/part"): everything it needs is copied first.
    const WindowType type = type_;
    const bool closeAfter = window::closesAfterSend(type, line, closesAfterSending());
    const int entryNumber = entryNumber_;
    ConnectionGroup& group = group_;
    sendLine(line.text, line.plain, line.commandWord);
    giveBack();
    if (closeAfter && group.findEntryByNumber(entryNumber) != nullptr) {
        close();
    }
}

void MessageWindow::sendLine(const std::string& text, const std::string& plain,
                             const std::optional<std::string>& command) {
    if (type_ == WindowType::MultipleRecipients) {
        sendToRecipients(text);
        return;
    }
    if (group_.mediumId() == kEngineMedium) {
        window::TypedLine line{text, plain, command};
        const auto send = core_.callbacks().sendToEngine;
        const int connection = connectionId_;
        for (const window::EnginePiece& piece : window::planEngineSend(type_, line, name_)) {
            if (send != nullptr) {
                send(connection, piece.target.c_str(), piece.text.c_str());
            }
        }
        return;
    }
    // Another medium: the line goes whole, and the window shows it itself.
    const std::string sent = window::textForMedium(group_.mediumId(), text, core_.pipeline().charset);
    sdk::MessageApiImItem item{};
    item.connectionId = connectionId_;
    item.windowName = name_.c_str();
    item.text = sent.c_str();
    item.textLength = static_cast<std::int32_t>(sent.size()) + 1;
    item.mediumId = group_.mediumId();
    item.listEntry = entryNumber_;
    const int engine = group_.engineNumber();
    echoOwnMessage(text);
    core_.sendRequest(sdk::Component::connect, static_cast<std::int32_t>(sdk::ConnectCode::sendText), engine,
                      &item);
}

void MessageWindow::sendToRecipients(const std::string& text) {
    // A delivery reaches the host and may close this window: what it needs is copied first.
    const std::vector<Recipient> recipients = recipients_;
    const int entryNumber = entryNumber_;
    TalkCore& core = core_;
    bool echoed = false;
    for (const Recipient& to : recipients) {
        if (to.mediumId == kEngineMedium) {
            continue;  // the engine takes no line from this window
        }
        core.sendMassMessage(to.mediumId, to.connectionId, to.windowName, kOwnLineCode, text,
                             kMassMessageSender);
        if (!echoed) {
            if (!MessageWindow::isLive(this)) {
                return;
            }
            echoOwnMessage(text);
            echoed = true;
        }
        const std::string sent = window::textForMedium(to.mediumId, text, core.pipeline().charset);
        sdk::MessageApiImItem item{};
        item.connectionId = to.connectionId;
        item.windowName = to.windowName.c_str();
        item.text = sent.c_str();
        item.textLength = static_cast<std::int32_t>(sent.size()) + 1;
        item.mediumId = to.mediumId;
        item.listEntry = entryNumber;
        core.sendRequest(sdk::Component::connect,
                         static_cast<std::int32_t>(sdk::ConnectCode::sendTextToRecipient),
                         core.engineNumber(to.mediumId, to.connectionId), &item);
    }
}

void MessageWindow::sendUrl(std::string_view address, std::string_view text) {
    std::string link = "<a href=\"" + std::string(address) + "\">" + std::string(text) + "</a>";
    if (link.size() > kMaxLinkText) {
        link.resize(kMaxLinkText);
    }
    if (type_ == WindowType::Query || type_ == WindowType::MultipleRecipients) {
        core_.events().fire(sdk::FireMode::now, "Message: IM Outbound",
                            reinterpret_cast<std::intptr_t>(link.c_str()));
    }
    const std::string addressText(address);
    const std::string linkText(text);
    sdk::EditBarTextRequest request;
    request.connectionId = connectionId_;
    request.mediumId = group_.mediumId();
    request.listEntry = entryNumber_;
    request.text = addressText.c_str();
    request.linkText = linkText.c_str();
    sdk::HostSender(core_).send(request, group_.engineNumber());
    if (MessageWindow::isLive(this)) {
        echoOwnMessage(link);
    }
}

bool MessageWindow::closesAfterSending() const {
    const int choice = features_[settings::kCloseAfterSend];
    return choice == 0 || (choice == 2 && core_.settings().oneTimeUse != 0);
}

void MessageWindow::echoOwnMessage(const std::string& text) {
    if (group_.mediumId() == kEngineMedium || type_ == WindowType::Console) {
        return;  // the engine echoes its own lines as events
    }
    auto echo = std::make_unique<MessageRecord>();
    echo->time = static_cast<std::int64_t>(std::time(nullptr));
    echo->code = kOwnLineCode;
    echo->sender = group_.ownNick();
    echo->text = text;
    echo->textLength = static_cast<int>(text.size()) + 1;
    if (closesAfterSending()) {
        // The window is about to go (a channel stays): the line reaches only the log.
        renderer_.logWithoutShowing(*echo);
        return;
    }
    addMessage(std::move(echo));
}

void MessageWindow::fireKeyboardAliases(char character, bool alt, bool ctrl, bool shift,
                                        const std::function<void(std::string_view)>& insert) {
    core_.fireKeyboardAliases(character, alt, ctrl, shift, insert);
}

void MessageWindow::sendToEngine(std::string_view text) {
    if (const auto send = core_.callbacks().sendToEngine) {
        send(connectionId_, name_.c_str(), std::string(text).c_str());
    }
}

void MessageWindow::unregisterWindow() {
    WindowEntry* own = entry();
    if (own == nullptr) {
        return;
    }
    // The group takes the entry (a console's with its headers, a folder's last child with the
    // folder) out of the bar once.
    ChannelBarList& bar = core_.bar();
    if (type_ == WindowType::Console && group_.mediumId() == kEngineMedium) {
        for (int* header : {&group_.channelHeaderItem, &group_.privateHeaderItem}) {
            if (*header != -1) {
                bar.removeItem(*header);
                *header = -1;
            }
        }
    }
    if (!own->removedFromBar && own->barItem != -1) {
        bar.removeItem(own->barItem);
        own->barItem = -1;
    }
    own->removedFromBar = true;
    if (alertId_ != -1) {
        core_.events().cancel(alertId_);
        alertId_ = -1;
    }
    if (type_ != WindowType::Console && type_ != WindowType::Query && type_ != WindowType::Channel) {
        if (WindowEntry* folder = group_.console(); folder != nullptr && folder->barItem != -1) {
            if (bar.countChildren(folder->barItem) == 0) {
                bar.removeItem(folder->barItem);
                folder->barItem = -1;
            }
        }
    }
}

void MessageWindow::close() {
    const auto engine = [&](const std::string& command) { sendToEngine(command); };
    switch (type_) {
        case WindowType::Console:
            consoleHidden_ = true;
            send(nullptr, "setVisible", static_cast<std::intptr_t>(0));
            return;
        case WindowType::Channel:
            unregisterWindow();
            if (group_.mediumId() == kEngineMedium) {
                engine("/part " + name_);
            } else {
                sdk::WindowClosedRequest closed{connectionId_, name_.c_str(), entryNumber_};
                sdk::HostSender(core_).send(closed, group_.engineNumber());
            }
            break;
        case WindowType::DccChat:
        case WindowType::EncryptedDccChat:
        case WindowType::DccConference:
        case WindowType::EncryptedDccConference: {
            unregisterWindow();
            const char* kind = type_ == WindowType::DccChat            ? "chat"
                               : type_ == WindowType::EncryptedDccChat ? "echat"
                                                                       : "conf";
            engine("/dcc close " + std::string(kind) + " " + name_);
            group_.expectDccWindowClosed(name_);
            engine("/closedccwindow " + name_);
            break;
        }
        case WindowType::Query: {
            unregisterWindow();
            sdk::WindowClosedRequest closed{connectionId_, name_.c_str(), entryNumber_};
            sdk::HostSender(core_).send(closed, group_.engineNumber());
            break;
        }
        case WindowType::MultipleRecipients:
            unregisterWindow();
            break;
    }
    kill();
}

void MessageWindow::closeConsole() {
    if (type_ != WindowType::Console) {
        return;
    }
    unregisterWindow();
    if (group_.mediumId() == kEngineMedium) {
        sendToEngine("/killconsole");
    }
    sdk::ConsoleClosedRequest closed{
        .connectionId = connectionId_, .windowName = name_.c_str(), .mediumId = group_.mediumId()};
    core_.sendRequest(closed.kTarget, static_cast<std::int32_t>(closed.kCode), group_.engineNumber(),
                      &closed);
    core_.updateConnectionState();
    kill();
}

void MessageWindow::kill() {
    if (killed_) {
        return;
    }
    saveSettings();
    stopTimerCounting();
    for (RichTextControl* control : {display_, edit_}) {
        if (control != nullptr) {
            control->control->cleanup();
        }
    }
    killed_ = true;
    send(nullptr, "killWindow", static_cast<std::intptr_t>(0));
}

void MessageWindow::shutDown() {
    if (picker_) {
        picker_->close();
    }
    if (toolkitWindow_ == -1) {
        return;
    }
    if (!saved_) {
        saveSettings();
    }
    send(nullptr, "muteEvents", static_cast<std::intptr_t>(0));
    core_.toolkit().unregisterHandler(chain_);
    chain_ = -1;
    stopTimerCounting();
    if (!killed_) {
        killed_ = true;
        send(nullptr, "killWindow", static_cast<std::intptr_t>(0));
    }
    toolkitWindow_ = -1;
}

void MessageWindow::forgetControl(const RichTextControl* control) {
    if (control == display_) {
        display_ = nullptr;
    }
    if (control == edit_) {
        edit_ = nullptr;
    }
}

void MessageWindow::applyHistorySizes() {
    const settings::TalkSettings& settings = core_.settings();
    inputHistory_.setCapacity(settings.historySize);
    if (history_.setCapacity(settings.bufferSize)) {
        redrawHistory(true);
    }
}

void MessageWindow::saveSettings() {
    if (toolkitWindow_ == -1 || saved_) {
        return;
    }
    saved_ = true;
    settings::WindowSettingsFile file(core_.ini(), settingsName_);
    settings::SavedWindowSettings saved;
    sdk::Rectangle edges{};
    send(nullptr, "getWindowConstraints", &edges);
    saved.location = location_;
    saved.location[settings::kLeft] = edges.left;
    saved.location[settings::kTop] = edges.top;
    saved.location[settings::kWidth] = edges.right - edges.left;
    saved.location[settings::kHeight] = edges.bottom - edges.top;
    saved.location[settings::kLoggingChoice] = loggingChoice_;
    saved.location[settings::kAlwaysOnTopChoice] = alwaysOnTopChoice_;
    saved.location[settings::kTimeStampChoice] = timeStampChoice_;
    const bool picture = display_ != nullptr && display_->control->backgroundShown();
    saved.location[settings::kBackgroundMode] =
        picture ? settings::kBackgroundPicture : settings::kBackgroundNone;
    saved.backgroundFile = backgroundFile_;
    saved.location[settings::kConsoleHidden] = type_ == WindowType::Console && consoleHidden_ ? 1 : 0;
    saved.features = features_;
    saved.container = container_;
    saved.ownFontFace = ownFontFace_;
    saved.ownFontSize = ownFontSize_;
    settings::saveWindowSettings(file, saved);
}

void MessageWindow::startTimer() {
    if (type_ == WindowType::Channel) {
        return;
    }
    timerStart_ = clockMillis();
    sdk::TimerRegistration registration{kTimerInterval, connectionId_ + 1, 1, this};
    chain_ = core_.toolkit().registerHandler(toolkitWindow_, nullptr, "onTimer", timerCallback, &registration,
                                             chain_);
    timerRunning_ = true;
}

void MessageWindow::stopTimerCounting() {
    if (!timerRunning_) {
        return;
    }
    timerRunning_ = false;
    const std::uint32_t now = clockMillis();
    // The clock starts again with each month: a negative span counts as nothing.
    const std::uint32_t elapsed = now >= timerStart_ ? now - timerStart_ : 0;
    settings::ProfileIni statistics(core_.directories().config + "Velloran.ini");
    const std::string key = "Time on Medium " + std::to_string(group_.mediumId());
    const int total = settings::readInt(statistics, "Statistics", key, 0);
    settings::writeInt(statistics, "Statistics", key, total + static_cast<int>(elapsed / 1000));
}

void MessageWindow::stopTimer() {
    stopTimerCounting();
    sdk::TimerRegistration registration{0, connectionId_ + 1, 0, this};
    send(nullptr, "stopTimer", &registration);
}

std::intptr_t MessageWindow::onTimer(std::intptr_t) {
    if (type_ != WindowType::Console || !timerRunning_) {
        return 0;
    }
    const std::uint32_t now = clockMillis();
    const std::uint32_t elapsed = now >= timerStart_ ? now - timerStart_ : 0;
    send("timer", "setText", elapsedText(elapsed).c_str());
    if (!savedIconsSent_ && elapsed > buddyicon::kSavedIconDelay) {
        savedIconsSent_ = true;
        sendSavedIcons();
    }
    return 0;
}

void MessageWindow::sendSavedIcons() {
    // A medium may answer inside a request and close this console: what the loop needs is copied.
    const std::vector<settings::PersonalBuddyIcon> icons =
        buddyicon::savedIconsFor(core_.settings(), group_.mediumId(), group_.connectionName());
    const int connection = connectionId_;
    const int medium = group_.mediumId();
    const int engine = group_.engineNumber();
    TalkCore& core = core_;
    for (const settings::PersonalBuddyIcon& icon : icons) {
        sdk::OwnBuddyIconRequest request{};
        request.connectionId = connection;
        request.mediumId = medium;
        request.path = icon.fileName.empty() ? nullptr : icon.fileName.c_str();
        request.timeStamp = static_cast<std::int32_t>(icon.timestamp);
        sdk::HostSender(core).send(request, engine);
    }
}

void MessageWindow::resetByteCounters() {
    bytesSent_ = 0;
    bytesReceived_ = 0;
    send("recv", "setTooltip", "0 Bytes Received");
    send("send", "setTooltip", "0 Bytes Sent");
}

void MessageWindow::setBytesSent(int bytes) {
    bytesSent_ += bytes;
    setSlide("send", "on", "off", 200);
    send("send", "setTooltip", (std::to_string(bytesSent_) + " Byts Sent").c_str());
}

void MessageWindow::setBytesReceived(int bytes) {
    bytesReceived_ += bytes;
    setSlide("recv", "on", "off", 200);
    send("recv", "setTooltip", (std::to_string(bytesReceived_) + " Bytes Received").c_str());
}

void MessageWindow::setTopic(std::string_view topic) {
    topic_ = std::string(topic);
    updateTitle(false);
}

void MessageWindow::setChannelMode(std::string_view mode) {
    channelMode_ = std::string(mode);
    updateTitle(false);
}

void MessageWindow::setServerText(std::string_view name) {
    send("server", "setText", std::string(name).c_str());
}

void MessageWindow::setNickText(std::string_view text) {
    send("nick", "setText", std::string(text).c_str());
}

void MessageWindow::bringToFront() {
    if (inAwayContainer() && !core_.oneTimeNotices().awayNoticeShown) {
        showAwayNotice();
    }
    send(nullptr, "bringToFront", 1);
    core_.focus().forget();
}

void MessageWindow::hide() {
    send(nullptr, "setVisible", static_cast<std::intptr_t>(0));
}

void MessageWindow::detach() {
    unregisterWindow();
}

bool MessageWindow::doubleClickLinks() const {
    return core_.settings().doubleClickLinks != 0;
}
bool MessageWindow::linksInNewBrowser() const {
    return core_.settings().linksInNewBrowser != 0;
}
bool MessageWindow::stretchImages() const {
    return core_.settings().stretchImages != 0;
}

richtext::FontPreamble MessageWindow::sentFont() const {
    richtext::FontPreamble sent;
    // Read at each message, so that the Fonts page takes effect for the next one.
    const settings::FontSettings* font = core_.settings().fontFor(group_.mediumId());
    if (font == nullptr) {
        return sent;
    }
    sent.sendFace = font->faceSent != 0;
    sent.face = font->face;
    sent.sendSize = font->pointSizeSent != 0;
    sent.sendStyle = font->styleSent != 0;
    sent.style.bold = font->bold != 0;
    sent.style.italic = font->italics != 0;
    sent.style.underline = font->underline != 0;
    sent.sendBack = font->backgroundSent != 0;
    sent.backColour = font->background;
    sent.sendFore = font->foregroundSent != 0;
    sent.textColour = font->foreground;
    return sent;
}

std::string MessageWindow::mediumName() const {
    return core_.mediumName(group_.mediumId());
}

std::span<const richtext::EmoticonDef> MessageWindow::emoticons() const {
    return core_.emoticons();
}

void MessageWindow::enableButton(std::string_view button, bool enabled) {
    const std::string name(button);
    send(name.c_str(), "enable", static_cast<std::intptr_t>(enabled ? 1 : 0));
}

std::string MessageWindow::lastPictureFile() const {
    return settings::readText(core_.ini(), "Edit", "InsertPicture", "");
}

void MessageWindow::setLastPictureFile(std::string_view path) {
    core_.ini().write("Edit", "InsertPicture", path);
}

std::string MessageWindow::skinPictureFile(std::string_view name) const {
    const std::string picture(name);
    const auto file = core_.toolkit().send(-1, "NULL", "getBackgroundFilename", picture.c_str());
    return file != 0 ? std::string(reinterpret_cast<const char*>(file)) : std::string();
}

void MessageWindow::showFind() {
    if (display_ != nullptr) {
        display_->control->showFindDialog(core_.hostWindow());
    }
}

void MessageWindow::openEmoticonPicker(bool fromKeyboard) {
    if (edit_ == nullptr || edit_->control->hwnd() == nullptr) {
        return;
    }
    if (!picker_) {
        picker_ = std::make_unique<richtext::EmoticonPicker>();
    }
    LONG button[4]{};
    send("editbar-emoticon", "getDesktopConstraints", button);
    POINT at{(button[0] + button[2]) / 2, button[1]};
    if (button[2] <= button[0]) {
        RECT box{};
        ::GetWindowRect(edit_->control->hwnd(), &box);
        at = {box.left, box.top};
    }
    picker_->show(*edit_->control, native_, core_.instance(), at.x, at.y);
    if (fromKeyboard && picker_->isOpen()) {
        ::SetFocus(picker_->hwnd());
    }
}

void MessageWindow::activateZone(std::string_view kind, std::string_view value) {
    // A link of a kind talk does not open itself belongs to the medium; the answer is not used.
    const std::string kindText(kind);
    const std::string valueText(value);
    sdk::LinkClickRequest request;
    request.linkKind = kindText.c_str();
    request.linkValue = valueText.c_str();
    request.controlWindow = display_ != nullptr ? display_->control->hwnd() : nullptr;
    request.ownerEntry = entryNumber_;
    request.ownerConnection = connectionId_;
    sdk::HostSender(core_).send(request, sdk::kAnyInstance);
}

void MessageWindow::sendTypingNotice() {
    if (group_.mediumId() == kEngineMedium) {
        return;
    }
    std::int32_t block[7]{connectionId_, 0, 0, 0, group_.mediumId(), 0, entryNumber_};
    core_.sendRequest(sdk::Component::connect, static_cast<std::int32_t>(sdk::ConnectCode::typingStarted),
                      group_.engineNumber(), block);
}

namespace {

/// Edit-bar buttons and the edit box command each stands for; all but bold want non-zero data.
constexpr std::pair<const char*, int> kEditBarCommands[] = {
    {"editbar-bold", richtext::kCommandBold},
    {"editbar-italics", richtext::kCommandItalics},
    {"editbar-underline", richtext::kCommandUnderline},
    {"editbar-sizeSmaller", richtext::kCommandSmaller},
    {"editbar-sizeNormal", richtext::kCommandNormalSize},
    {"editbar-sizeLarger", richtext::kCommandLarger},
    {"editbar-backcolor", richtext::kCommandBackground},
    {"editbar-forecolor", richtext::kCommandForeground},
};

}  // namespace

void MessageWindow::scrollNickList(sdk::ScrollOperation operation, std::intptr_t value) {
    sdk::ListRequest request{nickListId_, static_cast<std::int32_t>(operation), value, 0};
    core_.sendRequest(sdk::Component::list, static_cast<std::int32_t>(sdk::ListCode::scroll),
                      sdk::kHostInstance, &request);
}

std::intptr_t MessageWindow::onWindowEvent(const char* control, const char* event, std::intptr_t data) {
    if (event == nullptr) {
        return 0;
    }
    const std::string_view name = event;
    const std::string_view source = control != nullptr ? control : "";
    const auto is = [&](std::string_view what) { return base::equalsFolded(name, what); };
    const auto from = [&](std::string_view what) { return base::equalsFolded(source, what); };
    if (is("button-push")) {
        if (from("scrolldown") || from("scrollup")) {
            // One step at once, then one every 100 ms while the button is held.
            scrollDisplay(from("scrollup") ? 1 : -1);
            if (display_ != nullptr) {
                display_->control->startAutoScroll(
                    from("scrolldown") ? richtext::DisplayControl::kScrollTowardFirstLine : -1);
            }
        } else if ((from("nick_scrollup") || from("nick_scrolldown")) && data != 0 && nickList_ != nullptr) {
            scrollNickList(sdk::ScrollOperation::start, from("nick_scrollup") ? 1 : -1);
        }
        return 0;
    }
    if (is("button-release")) {
        if (from("send_message")) {
            if (data != 0 && edit_ != nullptr) {
                ::SetFocus(edit_->control->hwnd());
                edit_->control->sendText();
            }
        } else if (from("close")) {
            if (data != 0) {
                close();
            }
        } else if (from("hide")) {
            if (data != 0) {
                hideWindow();
            }
        } else if (from("remove-connection")) {
            if (type_ == WindowType::Console) {
                closeConsole();
            } else if (MessageWindow* console = groupConsole()) {
                console->closeConsole();
            }
        } else if (from("nick_scrollup") || from("nick_scrolldown")) {
            if (nickList_ != nullptr) {
                scrollNickList(sdk::ScrollOperation::stop, 0);
            }
        } else if (from("scrollup") || from("scrolldown")) {
            if (display_ != nullptr) {
                display_->control->stopAutoScroll();
            }
        } else if (from("toolbar-mute")) {
            if (data != 0) {
                onMenuCommand(soundsOff_ ? window::kSoundsOn : window::kSoundsOff);
            }
        } else if (from("toolbar-history")) {
            if (data != 0) {
                onMenuCommand(window::kShowLog);
            }
        } else if (from("editbar-emoticon")) {
            if (data != 0) {
                openEmoticonPicker(false);
            }
        } else if (from("editbar-link")) {
            if (data != 0 && edit_ != nullptr) {
                edit_->control->showHyperlinkDialog();
            }
        } else if (base::startsWithFolded(source, "irctoolbar-")) {
            if (data != 0) {
                toolbarRequest(control, true);
            }
        } else {
            for (const auto& [button, tip] : kToolbarButtons) {
                if (from(button) && data != 0) {
                    toolbarRequest(control, false);
                    return 0;
                }
            }
            for (const auto& [button, command] : kEditBarCommands) {
                if (from(button) && edit_ != nullptr && (data != 0 || command == richtext::kCommandBold)) {
                    edit_->control->onMenuCommand(command);
                    ::SetFocus(edit_->control->hwnd());
                    return 0;
                }
            }
        }
        return 0;
    }
    if (is("setLocation")) {
        if (from("nick_scrollbar")) {
            if (nickList_ != nullptr) {
                scrollNickList(sdk::ScrollOperation::setPosition, data);
            }
        } else if (from("scrollbar") && display_ != nullptr) {
            display_->control->lines().scrollTo(static_cast<int>(data));
            display_->control->redraw();
        }
        return 0;
    }
    if (is("onContextMenu")) {
        return reinterpret_cast<std::intptr_t>(contextRoot_);
    }
    if (is("onAskClose")) {
        close();
        return 1;
    }
    if (is("onFocus") || is("onActivate")) {
        core_.focus().forget();
        focusedSinceFocusLine_ = true;
        trayFlashing_ = false;
        group_.setActiveWindow(name_);
        if (is("onFocus")) {
            focusedOnce_ = true;
        }
        if (WindowEntry* own = entry()) {
            core_.bar().unglow(*own);
        }
        if (edit_ != nullptr && focusedOnce_) {
            ::SetFocus(edit_->control->hwnd());
        }
        if (alertId_ != -1) {
            core_.events().cancel(alertId_);
            alertId_ = -1;
        }
        return 0;
    }
    if (is("onKillWindow")) {
        saveSettings();
        killed_ = true;
        return 0;
    }
    if (is("containerKillWindow")) {
        if (type_ == WindowType::Query) {
            close();
        } else if (type_ == WindowType::Console) {
            hideWindow();
        }
        return 0;
    }
    if (is("onContainerChange")) {
        container_ = data != 0 ? std::string(reinterpret_cast<const char*>(data)) : std::string("Desktop");
        return 0;
    }
    if (is("onMinimize")) {
        notifyBarVisibility(data != 0);
        return 0;
    }
    if (is("onHide")) {
        notifyBarVisibility(true);
        return 0;
    }
    if (is("onShow")) {
        if (type_ == WindowType::Console) {
            consoleHidden_ = false;
        }
        notifyBarVisibility(false);
        return 0;
    }
    if (is("onMenu")) {
        onMenuCommand(static_cast<int>(data));
        return 0;
    }
    if (is("onDragAndDrop")) {
        offerDroppedFile(reinterpret_cast<const char*>(data));
        return 0;
    }
    return 0;
}

int MessageWindow::addItem(const window::NickItem& item) {
    sdk::ListItem entry = sdk::newListEntry();
    entry.parent = item.parent;
    entry.position = item.position;
    entry.folder = item.isGroup ? 1 : 0;
    entry.text = item.text.c_str();
    entry.secondText = item.secondText.c_str();
    entry.owner = this;
    entry.handler.menu = static_cast<sdk::MenuNode*>(const_cast<void*>(item.menu.get()));
    sdk::ListRequest request{nickListId_, static_cast<std::int32_t>(sdk::ListOperation::add),
                             reinterpret_cast<std::intptr_t>(&entry), 0};
    return static_cast<int>(core_.sendRequest(
        sdk::Component::list, static_cast<std::int32_t>(sdk::ListCode::items), sdk::kHostInstance, &request));
}

void MessageWindow::updateMenu(int itemId, const window::NickMenu& menu) {
    // The host keeps its own copy: a member who joined after the names gets a menu only this way.
    sdk::ListItem entry{};
    entry.entryId = itemId;
    entry.updateMask = sdk::kUpdateMenu;
    entry.handler.menu = static_cast<sdk::MenuNode*>(const_cast<void*>(menu.get()));
    sdk::ListRequest request{nickListId_, static_cast<std::int32_t>(sdk::ListOperation::update),
                             reinterpret_cast<std::intptr_t>(&entry), 0};
    core_.sendRequest(sdk::Component::list, static_cast<std::int32_t>(sdk::ListCode::items),
                      sdk::kHostInstance, &request);
}

void MessageWindow::removeItem(int itemId) {
    std::int32_t id = itemId;
    sdk::ListRequest request{nickListId_, static_cast<std::int32_t>(sdk::ListOperation::remove),
                             reinterpret_cast<std::intptr_t>(&id), 0};
    core_.sendRequest(sdk::Component::list, static_cast<std::int32_t>(sdk::ListCode::items),
                      sdk::kHostInstance, &request);
}

void MessageWindow::clear() {
    sdk::ListRequest request{nickListId_, static_cast<std::int32_t>(sdk::ListOperation::clear), 0, 0};
    core_.sendRequest(sdk::Component::list, static_cast<std::int32_t>(sdk::ListCode::items),
                      sdk::kHostInstance, &request);
}

void MessageWindow::setCounters(int operators, int nonOperators) {
    dueCounters_ = {operators, nonOperators};
    if (display_ != nullptr) {
        display_->control->redrawWithLayout();
    } else {
        showCounters();
    }
}

void MessageWindow::showCounters() {
    constexpr std::array<const char*, 2> kControls{"opnum", "nonopnum"};
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (dueCounters_[i] != shownCounters_[i]) {
            shownCounters_[i] = dueCounters_[i];
            send(kControls[i], "setText", std::to_string(dueCounters_[i]).c_str());
        }
    }
}

void MessageWindow::addCompletionWord(const std::string& nick) {
    if (edit_ != nullptr) {
        edit_->control->completion().addWord(nick);
    }
}

void MessageWindow::removeCompletionWord(const std::string& nick) {
    if (edit_ != nullptr) {
        edit_->control->completion().removeWord(nick);
    }
}

}  // namespace talk
