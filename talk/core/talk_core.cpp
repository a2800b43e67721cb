/*
 * Builds and joins the parts of the message component: settings, colours, formatting, the
 * dispatcher with its groups of windows, and the calls to the host and the toolkit. Records and
 * nick changes from the engine pass through gate_ to the dispatcher, so work that would disturb a
 * running step can wait; whatever is queued there must therefore look up its group again when it
 * runs. Log lines are written by a thread timer that finds the core through a static pointer.
 * hideAll takes the windows down while the toolkit still exists, and the destructor only has the
 * menu and the timer left to release.
 */
#include "talk/core/talk_core.h"

#include <ctime>
#include <limits>
#include <utility>

#include "base/ascii.h"
#include "base/civil_time.h"
#include "richtext/html/html_import.h"
#include "sdk/medium_requests.h"
#include "sdk/message_api.h"
#include "sdk/nick_list.h"
#include "sdk/window_messages.h"
#include "talk/core/features/transfer_windows.h"
#include "talk/core/features/wired_features.h"
#include "talk/core/skin/skin_definitions.h"
#include "talk/core/window/message_window.h"
#include "talk/features/webcam/ini_webcam_settings.h"
#include "talk/features/webcam/webcam_dialog_windows.h"

namespace talk {
namespace {

// Windows gives the bias in minutes as UTC minus local time, so it is negated and turned into
// seconds. One hour east of UTC in summer time has Bias -60 and DaylightBias -60: together -120,
// hence an offset of +7200 seconds.
base::CivilTime localCivilTime(std::int64_t seconds) {
    TIME_ZONE_INFORMATION zone{};
    const DWORD kind = ::GetTimeZoneInformation(&zone);
    const long bias = zone.Bias + (kind == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightBias : 0);
    return base::civilFromUnix(seconds, -static_cast<std::int64_t>(bias) * 60);
}

/// The local time of a second, for time stamps: lines arrive many to a second, so the system is
/// asked for its time zone once for each new second.
class StampClock {
public:
    base::CivilTime operator()(std::int64_t seconds) {
        // The stored second starts at the smallest possible value, so the first call asks the
        // system.
        if (seconds != lastSeconds_) {
            lastSeconds_ = seconds;
            last_ = localCivilTime(seconds);
        }
        return last_;
    }

private:
    std::int64_t lastSeconds_ = std::numeric_limits<std::int64_t>::min();
    base::CivilTime last_{};
};

std::string windowsDirectory() {
    char path[MAX_PATH]{};
    ::GetWindowsDirectoryA(path, MAX_PATH);
    return path;
}

bool isBuiltInConnection(int connection) {
    return connection == kDccFolderConnection || connection == kMassMessagingConnection;
}

/// How long after the first kept line of a burst the logs are written: what a crash can lose.
constexpr UINT kLogFlushMilliseconds = 100;

// The thread timer that writes the logs finds its core here; there is one core per module.
TalkCore*& flushingCore() {
    // A timer callback without a window carries no pointer of ours, hence this static slot. It is
    // null before the first arming and after the core is destroyed.
    static TalkCore* core = nullptr;
    return core;
}

// Zero means that no timer is pending. The callback, the destructor and armLogFlush all keep to
// this.
UINT_PTR& logFlushTimer() {
    static UINT_PTR timer = 0;
    return timer;
}

void CALLBACK flushLogsOnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    // A Windows timer repeats until it is killed, so the callback ends it first and then clears
    // the id. The clearing comes before the flush, so that a timer armed during the flush would
    // keep its own id.
    logFlushTimer() = 0;
    if (TalkCore* core = flushingCore()) {
        core->logFlusher().flushAll();
    }
}

}  // namespace

// The parameter is moved into directories_, so the later initialisers and the body must read the
// member; the parameter is empty by then.
TalkCore::TalkCore(HWND hostWindow, HINSTANCE instance, Directories directories)
    : hostWindow_(hostWindow),
      logFlusher_([this] { armLogFlush(); }),
      instance_(instance),
      directories_(std::move(directories)),
      ini_(std::make_unique<settings::ProfileIni>(settings::settingsPath(directories_.config))),
      bar_(*this, [this] { return settings_.expandTaskList != 0; }),
      dispatcher_(*this) {
    settings::SettingsEnvironment environment;
    environment.configDirectory = directories_.config;
    environment.windowsDirectory = windowsDirectory();
    environment.now = static_cast<std::int64_t>(std::time(nullptr));
    // Has to come before everything below that reads settings_: the time stamp values are copied
    // into format_ here, and the choice of the colour table depends on it too.
    settings_ = settings::loadSettings(*ini_, environment);
    format_.timeStampsOn = settings_.timeStamps != 0;
    format_.timeStampFormat = settings_.timeStampFormat;
    format_.localTime = StampClock{};
    // Looks the record up at each call, so a changed display setting takes effect without further
    // work. A medium without a record counts as having formatting on.
    format_.mediumTextFormatting = [this](int mediumId) {
        const settings::MediumDisplaySettings* display = settings_.displayFor(mediumId);
        return display == nullptr || display->textFormatting != 0;
    };
    // Loaded before chooseColourTable, which forms the link colour from the chosen table's
    // contents.
    userColours_.load(*ini_);
    chooseColourTable();
    format_.importHtml = [](std::string_view html, int mediumId, bool formatting) {
        return richtext::htmlToMarkup(html, {.sizeMode = richtext::sizeModeOfMedium(mediumId),
                                             .takeFormatting = formatting,
                                             .breakMark = true});
    };
    // The pipeline keeps addresses of members, so these members must live as long as it does and
    // the core must not be moved.
    pipeline_.format = &format_;
    pipeline_.urls = &urlEvents_;
    pipeline_.charset = &charset_;
    if (!directories_.temp.empty()) {
        pipeline_.pictureDirectory = std::filesystem::path(directories_.temp);
    }
    pipeline_.mediumName = "IRC";
    pictures_.setReleaseHandler([](const richtext::AnimatedPicture*) {});
    createFeatures();
    makeTaskMenu();
}

TalkCore::~TalkCore() {
    freeTaskMenu();
    // A pending timer must not outlive the core. exchange hands the id to KillTimer and leaves
    // zero behind.
    if (logFlushTimer() != 0) {
        ::KillTimer(nullptr, std::exchange(logFlushTimer(), 0));
    }
    flushingCore() = nullptr;
}

void TalkCore::armLogFlush() {
    // Set before the timer starts, so that the callback finds its core. With a null window the
    // timer belongs to this thread and fires only while the thread handles messages.
    flushingCore() = this;
    logFlushTimer() = ::SetTimer(nullptr, 0, kLogFlushMilliseconds, flushLogsOnTimer);
    if (logFlushTimer() == 0) {
        logFlusher_.flushAll();  // without a timer every line is written at once
    }
}

std::intptr_t TalkCore::request(sdk::Component target, std::int32_t code, std::int32_t instance,
                                void* block) {
    // The frame lives on the stack. That is enough because SendMessage returns only after the host
    // has handled the request.
    sdk::HostRequest frame = sdk::makeHostRequest(target, code, instance);
    return static_cast<std::intptr_t>(
        ::SendMessageA(hostWindow_, static_cast<UINT>(sdk::HostMessage::componentRequest),
                       reinterpret_cast<WPARAM>(&frame), reinterpret_cast<LPARAM>(block)));
}

// A string_view need not end in a zero, which the Windows call needs, so both texts are copied.
void TalkCore::messageBox(std::string_view text, std::string_view caption) {
    ::MessageBoxA(hostWindow_, std::string(text).c_str(), std::string(caption).c_str(), MB_OK);
}

void TalkCore::initControl(int kind, std::intptr_t third) {
    // Kept for every kind; only kind -1 goes on to create the built-in groups.
    initValue_ = third;
    if (kind == -1) {
        dispatcher_.createBuiltInGroups();
    }
}

void TalkCore::addStuff(const AddStuffArguments& arguments) {
    // The engine's strings are lent for this call only: the record copies them now.
    gate_.admit([this, record = std::make_shared<RecordPtr>(recordFromAddStuff(arguments))] {
        // Moves the record out of the shared pointer, so this work may run only once. The shared
        // pointer lets the closure be copied even though the record is handed on by move.
        dispatcher_.dispatch(std::move(*record));
    });
}

void TalkCore::dispatchPtr(int connectionId, int kind, void* record) {
    if (record == nullptr) {
        return;
    }
    if (kind == static_cast<int>(sdk::NickChange::openQuery)) {
        // Only asks the host to open the query, with a name lent for this call.
        ConnectionGroup* group = dispatcher_.findEngineGroup(connectionId);
        if (group == nullptr) {
            return;
        }
        sdk::OpenQueryRequest open{};
        open.connectionId = group->connectionId();
        open.nick = static_cast<const char*>(record);
        open.mediumId = group->mediumId();
        open.openMode = 1;
        open.flag28 = 1;
        sdk::HostSender(*this).send(open, group->engineNumber());
        return;
    }
    // The engine's nick records stay its own until their ids are given back, which the change does.
    gate_.admit([this, connectionId, kind, record] {
        // Searched for inside the queued work and not before it: the group may be gone when the
        // work runs, and then the change is dropped.
        if (ConnectionGroup* group = dispatcher_.findEngineGroup(connectionId)) {
            applyNickChange(*group, static_cast<sdk::NickChange>(kind), record);
        }
    });
}

void TalkCore::setGroupConstraints(int a, int b, int c, int d) {
    constraints_[0] = a;
    constraints_[1] = b;
    constraints_[2] = c;
    constraints_[3] = d;
}

void TalkCore::setAlwaysOnTop(int value) {
    // Only the low byte counts: 256 becomes 0 and 257 becomes 1.
    alwaysOnTop_ = value & 0xff;
    for (const auto& record : dispatcher_.groups()) {
        for (const auto& entry : record.group->entries()) {
            // An entry can exist without a window, for instance while one is still being made.
            if (auto* window = static_cast<MessageWindow*>(entry->window.get())) {
                toolkit_.send(window->toolkitWindow(), nullptr, "setAlwaysOnTop",
                              static_cast<std::intptr_t>(alwaysOnTop_));
            }
        }
    }
}

std::unique_ptr<ChatWindow> TalkCore::openWindow(ConnectionGroup& group, WindowEntry& entry) {
    // The template has to be in the entry before MessageWindow is built from it. An unset or empty
    // console template leaves the entry's own name.
    if (entry.type == WindowType::Console && consoleTemplate_ && !consoleTemplate_->empty()) {
        entry.templateName = *consoleTemplate_;
    }
    auto window = std::make_unique<MessageWindow>(*this, group, entry);
    window->create(true);
    if (entry.type != WindowType::Channel && entry.type != WindowType::Console) {
        window->startTimer();
    }
    return window;
}

void UrlEvents::urlFound(std::string_view address) {
    const std::string text(address);
    // Both places hold the same address. The pointers lead into text, which lives until the event
    // has been fired.
    const char* const addresses[2] = {text.c_str(), text.c_str()};
    events_.fire(sdk::FireMode::now, "Message: URL", addresses);
}

void TalkCore::fireEvent(std::string_view name) {
    events_.fire(sdk::FireMode::now, std::string(name).c_str());
}

void TalkCore::listResult(std::string_view channel, std::string_view users, int count) {
    if (callbacks_.listResults != nullptr) {
        callbacks_.listResults("testserver", std::string(channel).c_str(), std::string(users).c_str(), count);
    }
}

bool TalkCore::returnRecord(int recordId) {
    // False tells the caller that nobody took the record, so it still has to deal with it.
    if (callbacks_.fmmTrap == nullptr) {
        return false;
    }
    callbacks_.fmmTrap(recordId);
    return true;
}

int TalkCore::engineNumber(int mediumId, int connectionId) {
    // The result is 0 when no group fits, so a caller cannot tell that from a group whose number
    // is 0.
    ConnectionGroup* group = dispatcher_.findGroup(connectionId, mediumId);
    return group != nullptr ? group->engineNumber() : 0;
}

RichTextControl* TalkCore::findControl(std::intptr_t id) {
    // Ids of zero and below never name a control, so they are turned away without a search.
    if (id <= 0) {
        return nullptr;
    }
    for (const auto& control : controls_) {
        if (control->id == id) {
            return control.get();
        }
    }
    return nullptr;
}

RichTextControl* TalkCore::findControl(std::intptr_t id, int toolkitWindow, richtext::ControlKind kind) {
    RichTextControl* control = findControl(id);
    // The id alone is not enough here: a control of another window or another kind gives null,
    // just like an unknown id.
    if (control == nullptr || control->toolkitWindow != toolkitWindow || control->kind != kind) {
        return nullptr;
    }
    return control;
}

const EditAlias* TalkCore::findEditAlias(std::string_view command) const {
    for (const EditAlias& alias : editAliases_) {
        // An alias without a command is passed over, and the first match in the list wins.
        if (alias.command && base::equalsFolded(*alias.command, command)) {
            return &alias;
        }
    }
    return nullptr;
}

void TalkCore::fireKeyboardAliases(char character, bool alt, bool ctrl, bool shift,
                                   const std::function<void(std::string_view)>& insert) {
    // A callback may register or remove aliases: walk a copy.
    const std::vector<sdk::KeyboardAliasRegistration> aliases = keyboardAliases_;
    for (const sdk::KeyboardAliasRegistration& alias : aliases) {
        const char key = static_cast<char>(alias.key & 0xFF);
        // The letter matches in either case, but the modifiers must agree exactly: an alias for
        // Ctrl+K does not answer Ctrl+Shift+K. The flags are compared with 1 and 0, so an alias
        // must hold just these values.
        if (base::toAsciiLower(key) != base::toAsciiLower(character) || alias.alt != (alt ? 1 : 0) ||
            alias.ctrl != (ctrl ? 1 : 0) || alias.shift != (shift ? 1 : 0) || alias.callback == nullptr) {
            continue;
        }
        sdk::KeyboardAliasRequest request{0,           alias.aliasId, alias.alt, alias.ctrl,
                                          alias.shift, alias.key,     nullptr};
        alias.callback(alias.aliasId, 0, "keyboard_aliasRequest", &request, alias.context);
        if (request.result != nullptr) {
            // The text belongs to the alias's owner and must be used before the
            // "keyboard_aliasFree" call below gives it back.
            insert(request.result);
        }
        // Sent even when the request left no result, so the callback has to accept a null pointer.
        // The loop then goes on, and several aliases on one key all get their turn.
        alias.callback(alias.aliasId, 0, "keyboard_aliasFree", const_cast<char*>(request.result),
                       alias.context);
    }
}

void TalkCore::broadcastMessage(const void* item) {
    // Walks a copy, so a listener that adds or removes listeners does not upset the loop.
    const std::vector<BroadcastListener> listeners = listeners_;
    for (const BroadcastListener& listener : listeners) {
        if (listener.callback != nullptr) {
            listener.callback(0, nullptr, "message_broadcast", reinterpret_cast<std::intptr_t>(item),
                              listener.context);
        }
    }
}

void TalkCore::updateConnectionState() {
    int total = 0;
    int connected = 0;
    for (const auto& record : dispatcher_.groups()) {
        if (isBuiltInConnection(record.connectionId)) {
            continue;
        }
        ++total;
        connected += record.group->connected() ? 1 : 0;
    }
    // Tested before the equal case, so with no real connection at all the event is "All
    // Disconnected" with 0. With three groups, none connected sends 3, all connected sends 3, and
    // two connected sends "Partially Disconnected" with 2, the number still connected.
    if (connected == 0) {
        events_.fire(sdk::FireMode::now, "Connection: All Disconnected", total);
    } else if (connected == total) {
        events_.fire(sdk::FireMode::now, "Connection: All Connected", total);
    } else {
        events_.fire(sdk::FireMode::now, "Connection: Partially Disconnected", connected);
    }
}

// found is written only on a match; on null the caller's pointer is left as it was.
ConnectionGroup* TalkCore::groupOfWindow(const MessageWindow* window, WindowEntry** found) {
    for (const auto& record : dispatcher_.groups()) {
        for (const auto& entry : record.group->entries()) {
            if (entry->window.get() == window) {
                *found = entry.get();
                return record.group.get();
            }
        }
    }
    return nullptr;
}

void TalkCore::windowDestroyed(MessageWindow* window) {
    WindowEntry* entry = nullptr;
    if (groupOfWindow(window, &entry) == nullptr) {
        return;
    }
    // The toolkit tells at the end of whatever event it raised next, which may be in the middle of
    // routing a record or making a window: the entry (a console's with its group) goes once that
    // is done. Until then the window lives on without its controls, which the toolkit takes now.
    gate_.admit([this, number = entry->number] {
        for (const auto& record : dispatcher_.groups()) {
            ConnectionGroup& group = *record.group;
            const WindowEntry* found = group.findEntryByNumber(number);
            if (found == nullptr) {
                continue;
            }
            // Read now, because removeEntry leaves found pointing at a destroyed entry.
            const bool console = found->type == WindowType::Console;
            group.removeEntry(number);
            if (console) {
                dispatcher_.removeGroup(group);
            }
            updateConnectionState();
            // Leaving at once is required: removeGroup may have changed the list that this loop
            // walks.
            return;
        }
    });
}

void TalkCore::hideAll() {
    // The camera, its windows, the icon prompts and the transfer windows go while the toolkit is
    // still there; afterwards nothing of theirs calls the host.
    closeFeatureWindows();
    // The handler goes before the windows are shut down, and the id is reset so that the old chain
    // is not used again.
    toolkit_.unregisterHandler(handlerChain_);
    handlerChain_ = sdk::kNoHandlerChain;
    // Takes groups from the back until none is left, which works only because removeGroup shortens
    // the list each time. The windows of a group are shut down first, as they go with it.
    while (!dispatcher_.groups().empty()) {
        ConnectionGroup& group = *dispatcher_.groups().back().group;
        for (const auto& entry : group.entries()) {
            if (auto* window = static_cast<MessageWindow*>(entry->window.get())) {
                window->shutDown();
            }
        }
        dispatcher_.removeGroup(group);
    }
    toolkit_.clear();
    events_.clear();
}

void TalkCore::saveSettings() {
    settings::SaveCompanions companions{[this] { saveWordMatch(); }, &userColours_};
    if (const auto failure = settings::saveSettings(settings_, dirty_, *ini_, companions)) {
        // Said once; the changes stay marked and go with the next save.
        if (!settingsFailureTold_) {
            // Becomes true only if a console took the line. With no console open, the next failed
            // save tries to tell it again.
            settingsFailureTold_ = tellInAConsole("Could not write " + ini_->path() + ": " + *failure);
        }
    } else {
        // A save that succeeds resets the flag, so a later failure is told anew.
        settingsFailureTold_ = false;
    }
    // The choice between skin and user colours may have changed along with the settings, and it
    // applies even when the file could not be written.
    chooseColourTable();
}

bool TalkCore::tellInAConsole(std::string line) {
    for (const auto& group : dispatcher_.groups()) {
        for (const auto& entry : group.group->entries()) {
            auto* window = static_cast<MessageWindow*>(entry->window.get());
            if (window != nullptr && window->type() == WindowType::Console) {
                auto record = std::make_unique<MessageRecord>();
                record->time = static_cast<std::int64_t>(std::time(nullptr));
                // The length must be taken before the text is moved into the record on the next
                // step.
                record->textLength = static_cast<int>(line.size());
                record->text = std::move(line);
                record->code = sdk::EventCode::information;
                window->addMessage(std::move(record));
                return true;
            }
        }
    }
    return false;
}

void TalkCore::chooseColourTable() {
    // The table is held by pointer, but the link colour below is a tag formed once. After a table
    // is loaded or switched this method must run again, or links keep the old colour.
    format_.colours = settings_.useSkinColours != 0 ? &skinColours_ : &userColours_;
    // Links take the colour of their own kind of line.
    pipeline_.linkColour = text::colourTag(format_.colours, settings::kLinkColourKind, 0);
}

void TalkCore::loadSkinDefinitions() {
    // The toolkit returns the address of its XML node as a number, 0 when the skin has none. The
    // node is lent: it is read completely before "freeControl" returns it, and it must be returned
    // even if nothing useful was in it.
    if (const auto emoticons = toolkit_.send(-1, nullptr, "getControl", "emoticons"); emoticons != 0) {
        auto definitions = skin::readEmoticons(reinterpret_cast<const sdk::XmlNode*>(emoticons));
        // A skin whose element defines no emoticon leaves the present set in place.
        if (!definitions.empty()) {
            emoticons_ = std::move(definitions);
            pipeline_.emoticons = emoticons_;
        }
        toolkit_.send(-1, nullptr, "freeControl", "emoticons");
    }
    if (const auto colors = toolkit_.send(-1, nullptr, "getControl", "colors"); colors != 0) {
        const auto name = skin::colourFileName(reinterpret_cast<const sdk::XmlNode*>(colors));
        // Without a file name, or with a path that is too long, the skin colours stay as they are.
        if (const auto path = name ? skin::skinFilePath(directories_.skin, *name) : std::nullopt) {
            skinColours_.load(settings::ProfileIni(*path));
        }
        toolkit_.send(-1, nullptr, "freeControl", "colors");
    }
    chooseColourTable();
}

}  // namespace talk
