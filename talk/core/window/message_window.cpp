/*
 * Runs one conversation window: it creates the toolkit window, finds its display and edit
 * controls, and passes lines, commands and settings between the parts it owns. A line to be shown
 * goes through addMessage to the broadcast, the alerts and the renderer with the history, while a
 * typed line goes from submitEditLine to the sender, which calls back here. The parts reach the
 * controls through lambdas that read display_ and edit_ at each call, as either may become null.
 * create() must run before the window is used, and settings are saved before the toolkit window is
 * killed.
 */
#include "talk/core/window/message_window.h"

#include <algorithm>
#include <ctime>
#include <unordered_set>

#include "base/ascii.h"
#include "sdk/list_protocol.h"
#include "sdk/message_api.h"
#include "sdk/window_records.h"
#include "talk/core/settings/ini_store.h"
#include "talk/core/window/away_notice.h"
#include "talk/core/window/control_set.h"
#include "talk/core/window/control_settings.h"
#include "talk/core/window/intro_dialog.h"
#include "talk/core/window/line_broadcast.h"
#include "talk/core/window/medium_requests.h"
#include "talk/core/window/member_list.h"
#include "talk/core/window/outgoing_line.h"
#include "talk/core/window/own_settings.h"
#include "talk/core/window/received_line.h"
#include "talk/core/window/rich_text_control.h"
#include "talk/core/window/window_leaving.h"
#include "talk/core/window/window_title.h"

namespace talk {
namespace {

// Supplies the skin template when the window's entry names none. Both DCC conference types look
// like a channel; types without a case of their own, such as Query, get the private message
// template.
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

// The toolkit takes a plain function, so the window travels as the context pointer that create()
// hands to setUpControls and is cast back here.
std::intptr_t SDK_CALL windowCallback(std::intptr_t, const char* control, const char* event,
                                      std::intptr_t data, void* context) {
    return static_cast<MessageWindow*>(context)->onWindowEvent(control, event, data);
}

// Addresses of the windows between the end of their constructor and the start of their destructor.
// Lookups compare the address without following it, so a pointer to a destroyed window can be
// tested.
std::unordered_set<const void*>& liveWindows() {
    static std::unordered_set<const void*> windows;
    return windows;
}

}  // namespace

// Only prepares the parts; the toolkit window appears in create(). A console takes its connection
// id from the group, other types from their entry.
MessageWindow::MessageWindow(WindowHost& host, ConnectionGroup& group, const WindowEntry& entry)
    : host_(host),
      group_(group),
      entryNumber_(entry.number),
      connectionId_(entry.type == WindowType::Console ? group.connectionId() : entry.connection),
      type_(entry.type),
      name_(entry.name),
      skin_(host.toolkit()),
      renderer_(*this, host.pipeline()),
      log_(
          host, group, entry.type, entry.name,
          [this](std::string_view path) {
              // Tells the log whether another window of any group has the same log path. This
              // window is skipped, since it would match itself, and so are entries that have no
              // window.
              for (const auto& record : host_.groups().groups()) {
                  for (const auto& other : record.group->entries()) {
                      const auto* window = static_cast<const MessageWindow*>(other->window.get());
                      if (window != nullptr && window != this &&
                          base::equalsFolded(window->log_.path(), path)) {
                          return true;
                      }
                  }
              }
              return false;
          },
          // A log that cannot be written says so once, in the window whose log it is.
          [this](std::string line) {
              auto record = std::make_unique<MessageRecord>();
              record->time = static_cast<std::int64_t>(std::time(nullptr));
              // Taken before the move below empties the string. addMessage later replaces it with
              // size plus one, as it does for codes other than the two chat message codes.
              record->textLength = static_cast<int>(line.size());
              record->text = std::move(line);
              record->code = sdk::EventCode::information;
              addMessage(std::move(record));
          }),
      look_(host, group.mediumId(), own_),
      icon_(host, skin_, entry.name),
      alerts_(host, skin_, group, entry.number, entry.type, history_, renderer_, this),
      sender_(host, group, entry.number, connectionId_, entry.type, entry.name,
              {.stillOpen = [this] { return MessageWindow::isLive(this); },
               .echo = [this](const std::string& text) { echoOwnMessage(text); },
               .command = [this](window::WindowCommand command) { runWindowCommand(command); },
               .closesAfterSending = [this] { return closesAfterSending(); },
               .soundsOff = [this] { return own_.soundsOff; },
               .close = [this] { close(); }}),
      clock_(host, skin_, group, connectionId_),
      medium_(host, group, entry.number, connectionId_, entry.name),
      menus_(host, skin_, entry.type, this,
             {.options = [this] { return commands_.optionsState(); },
              .edit = [this] { return edit_ != nullptr ? edit_->editBox : nullptr; },
              .display = [this] { return display_ != nullptr ? display_->display : nullptr; },
              .command = [this](int command) { onMenuCommand(command); },
              .console = [this]() -> const window::MenuHolder* {
                  // Null when this window is itself the console, so a console's menus are not
                  // referred back to themselves.
                  const MessageWindow* console = groupConsole();
                  return console != nullptr ? &console->menus_ : nullptr;
              },
              .nickList = [this] { return nickList(); },
              .barItem = [this] { return this->entry() != nullptr ? this->entry()->barItem : -1; },
              .native = [this] { return native_; }}),
      commands_(
          host, skin_, group, entry.type, own_, log_, look_, medium_, icon_,
          {.display = [this] { return display_ != nullptr ? display_->display : nullptr; },
           .edit = [this] { return edit_ != nullptr ? edit_->editBox : nullptr; },
           .native = [this] { return native_; },
           .redraw = [this](bool discardLayouts) { redrawHistory(discardLayouts); },
           .bufferText = [this](const std::string& stamp) { return renderer_.bufferText(history_, stamp); },
           .clearHistory = [this] { clearHistory(); },
           .close = [this] { close(); },
           .removeConnection = [this] { removeConnection(); },
           .showFind = [this] { showFind(); }}) {
    const settings::TalkSettings& settings = host_.settings();
    history_.setCapacity(settings.bufferSize);
    inputHistory_.setCapacity(settings.historySize);
    // A console's settings live under the connection's name as it was when the window opened.
    settingsName_ = type_ == WindowType::Console ? group.connectionName().value_or(name_) : name_;
    markLive(true);
}

// The order matters: the window leaves the live set first, so a stillOpen check made from here on
// fails, and settings are saved while the toolkit window still exists. shutDown then silences and
// kills that window before the members are destroyed.
MessageWindow::~MessageWindow() {
    markLive(false);
    menus_.stopReporting();
    destroying_ = true;
    alerts_.cancelAnnouncement();
    host_.buddyIcons().forget(*this);
    // kill() has saved already when killed_ is set.
    if (!saved_ && !killed_) {
        saveSettings();
    }
    log_.close();
    members_.reset();
    shutDown();
    // A control still known here points at this window and its input history, both about to be
    // destroyed, so the links are cut. Controls reported through forgetControl are null by now and
    // skipped.
    for (RichTextControl* control : {display_, edit_}) {
        if (control != nullptr) {
            control->owner->setWindow(nullptr);
            if (control->editBox != nullptr) {
                control->editBox->setInputHistory(nullptr);
            }
        }
    }
    menus_.close();
}

std::intptr_t MessageWindow::send(const char* control, const char* verb, std::intptr_t argument) const {
    return skin_.send(control, verb, argument);
}

// Own settings are loaded first because the placement, logging choice, look and container below
// depend on them. The controls are looked up only after createWindow has returned an id, and the
// window is shown last, when its text and replayed lines are in place.
void MessageWindow::create(bool show) {
    const window::Placement placement =
        window::loadOwnSettings(host_, group_, type_, settingsName_, show, own_);
    const RECT& rect = placement.rect;
    const bool visible = placement.visible;
    if (own_.loggingChoice) {
        log_.setChoice(*own_.loggingChoice);
    }
    look_.refresh();
    // Quiet, since there is no toolkit window to send to yet: it just fills title_ for the
    // description below. The call after log_.start() sends the texts to the controls.
    updateTitle(true);

    const std::string medium = host_.mediumName(group_.mediumId());
    char container[256] = "desktop";
    if (own_.container) {
        sdk::copyName(container, *own_.container);
    }
    sdk::WindowDescription description{};
    description.medium = medium.c_str();
    const WindowEntry* own = entry();
    // A template named by the entry wins over the one derived from the type.
    description.templateName =
        own != nullptr && !own->templateName.empty() ? own->templateName.c_str() : templateOf(type_);
    description.left = rect.left;
    description.top = rect.top;
    description.width = rect.right - rect.left;
    description.height = rect.bottom - rect.top;
    description.container = container;
    description.isQuery = type_ == WindowType::Query ? 1 : 0;
    // 0 means on top, 2 follows the host's general setting and other values mean not on top. So 2
    // with the general setting off gives 0, as does 1.
    description.alwaysOnTop = own_.alwaysOnTop == 0 || (own_.alwaysOnTop == 2 && host_.alwaysOnTop()) ? 1 : 0;
    description.title = title_.c_str();
    sdk::CreatedWindow answer{};
    host_.toolkit().createWindow(answer, description);
    // Must come before the first send, which goes through skin_ to the window with this id.
    skin_.setId(answer.windowId);
    native_ = reinterpret_cast<HWND>(send(nullptr, "getMainWnd"));

    // Only the window's own controls: another window's would be drawn into, and destroyed with
    // this one, while that window still draws through it.
    display_ = host_.findControl(send("display", "getID"), skin_.id(), richtext::ControlKind::Display);
    edit_ = host_.findControl(send("edit", "getID"), skin_.id(), richtext::ControlKind::Edit);
    menus_.registerMenuBar();
    for (RichTextControl* control : {display_, edit_}) {
        if (control != nullptr) {
            // Lets the control call back into this window; the destructor takes the link away
            // again.
            control->owner->setWindow(this);
            ::ShowWindow(control->control->hwnd(), SW_SHOWNA);
        }
    }
    look_.dress(display_ != nullptr ? display_->display : nullptr,
                edit_ != nullptr ? edit_->editBox : nullptr);
    if (edit_ != nullptr) {
        edit_->control->setTooltipText("Type your message here");
        edit_->editBox->setInputHistory(&inputHistory_);
        // Seeds word completion with the user's own nick and the window's name. An unknown nick or
        // an empty word is left out.
        for (const std::optional<std::string>& word : {group_.ownNick(), std::optional<std::string>(name_)}) {
            if (word && !word->empty()) {
                edit_->editBox->completion().addWord(*word);
            }
        }
    }

    window::setUpControls(skin_, type_, own_.soundsOff, windowCallback, this);
    // The lambda captures nothing so that it converts to a plain function pointer; the window
    // comes in as the context given after it.
    skin_.listen(
        nullptr, "onWindowDestroyed",
        [](std::intptr_t first, const char* name, const char* event, std::intptr_t data, void* context) {
            auto* window = static_cast<MessageWindow*>(context);
            return window->host_.onToolkitEvent(first, name, event, data, window);
        },
        this);
    // Other window types keep members_ null, and the code that uses the list tests for that. The
    // list gets functions instead of control pointers, so it sees a control vanish.
    if (type_ == WindowType::Channel) {
        members_ = std::make_unique<window::MemberList>(
            host_, skin_, this, [this] { return display_ != nullptr ? display_->display : nullptr; },
            [this] { return edit_ != nullptr ? edit_->editBox : nullptr; });
    }
    // The engine carries bold, underline and the two colours, but neither italics nor sizes.
    if (type_ == WindowType::Channel ||
        (group_.mediumId() == kEngineMedium && type_ != WindowType::Console)) {
        // Applies to channels of any medium and to the engine's other windows except the console.
        // Fields not set here stay zero, and the loop below disables the matching buttons.
        sdk::EditCapabilities irc{};
        irc.bold = 1;
        irc.underline = 1;
        irc.backColour = 1;
        irc.textColour = 1;
        irc.pictureAllowance = -1;
        irc.lock = -1;
        host_.enableEditBar(*this, irc);
        for (const char* control : window::kEngineDisabledButtons) {
            send(control, "enable", static_cast<std::intptr_t>(0));
        }
    }
    send("channel", "setText", name_.c_str());
    const std::string mediumId = std::to_string(group_.mediumId());
    skin_.setSlide("medium", mediumId.c_str());

    log_.start();
    updateTitle(false);
    OneTimeNotices& notices = host_.oneTimeNotices();
    bool introDue = false;
    // introOffered is set even when the ini value then suppresses the dialog, so the ini is
    // consulted for one query only. Queries that start minimised do not use up the offer.
    if (type_ == WindowType::Query && !notices.introOffered && (!own_.icqMode || show) &&
        !own_.autoMinimize) {
        notices.introOffered = true;
        introDue = settings::readInt(host_.ini(), window::kIntroSection, window::kIntroKey, 0) == 0;
    }
    // Runs before the window is shown, and after log_.start() has had the logging choice.
    if (host_.settings().autoHistory != 0) {
        replayLog();
    }
    if (inAwayContainer() && !own_.icqMode && !notices.awayNoticeShown) {
        window::showAwayNotice(host_, native_);
    }
    showFirstTime(show, visible);
    if (introDue) {
        // Made once the window is up, so that the window's showing does not cover it.
        window::showIntroDialog(host_.instance(), native_, host_.iniPath(), host_.requests());
    }
}

bool MessageWindow::inAwayContainer() const {
    return window::isAwayContainer(own_.container);
}

// Picks how the new window appears. A query opened without show is announced first, then may stay
// as a minimised bar item or start minimised and flashing; otherwise it falls through to the
// general rules. Those are: not visible gives a bar item, show brings the window forward, and the
// rest flash.
void MessageWindow::showFirstTime(bool show, bool visible) {
    // An entry that is no longer found gives -1 as the bar item.
    const int barItem = entry() != nullptr ? entry()->barItem : -1;
    if (type_ == WindowType::Query && !show) {
        alerts_.announceWindow(name_, own_.icqMode);
        if (own_.icqMode) {
            host_.bar().showMinimised(barItem, true);
            return;
        }
        if (own_.autoMinimize) {
            if (own_.container && !own_.container->empty()) {
                send(nullptr, "setVisible", 1);
            }
            send(nullptr, "setMinimize", 1);
            alerts_.flash();
            return;
        }
    }
    if (type_ == WindowType::MultipleRecipients) {
        // 0 is the value closesAfterSending() takes as yes regardless of the general setting, so
        // this window closes after its message.
        own_.features[settings::kCloseAfterSend] = 0;
        log_.setChoice(1);
    }
    if (!visible) {
        host_.bar().showMinimised(barItem, true);
        return;
    }
    send(nullptr, "setVisible", 1);
    if (show) {
        bringToFront();
        return;
    }
    alerts_.flash();
}

// Goes straight to the renderer and not through addMessage, so old lines are not broadcast again
// and raise no alerts. The records carry the present time, not that of the original line.
void MessageWindow::replayLog() {
    for (std::string& text : log_.replayLines()) {
        auto record = std::make_unique<MessageRecord>();
        record->time = static_cast<std::int64_t>(std::time(nullptr));
        record->nick = std::string();
        // Measured before the text is moved away, with one added: "hello" gives 6.
        record->textLength = static_cast<int>(text.size()) + 1;
        record->text = std::move(text);
        record->code = sdk::EventCode::replayedLine;
        emoticonSoundPlayed_ = renderer_.arrive(history_, std::move(record), true, hidden_);
    }
    // Once after the loop is enough, as the scrollbar needs only the final height.
    layout();
}

void MessageWindow::updateTitle(bool quiet) {
    const std::optional<std::string>& connection = group_.connectionName();
    window::WindowTitle texts = window::windowTitle(type_, name_, connection, topic_, channelMode_);
    title_ = std::move(texts.title);
    if (quiet) {
        return;
    }
    // Without a header the topic control keeps the text it has.
    if (texts.header) {
        send("topic", "setText", texts.header->c_str());
    }
    // A console shows server and nick, each left alone while unknown. Other types show their name,
    // except a DCC chat, which gets only the window title.
    if (type_ == WindowType::Console) {
        if (connection) {
            send("server", "setText", connection->c_str());
        }
        if (const auto& nick = group_.ownNick()) {
            send("nick", "setText", nick->c_str());
        }
    } else if (type_ != WindowType::DccChat) {
        send("channel", "setText", name_.c_str());
    }
    send(nullptr, "setText", title_.c_str());
}

bool MessageWindow::focused() const {
    // The null test matters before the window exists: if no window were in the foreground, two
    // nulls would compare equal and count as focus.
    return editFocused() || (native_ != nullptr && host_.focus().foreground() == native_);
}

bool MessageWindow::editFocused() const {
    window::FocusSnapshot& focus = host_.focus();
    return edit_ != nullptr && focus.focus() == edit_->control->hwnd() && focus.foregroundIsOurs();
}

// Takes ownership of the record and carries it through in a fixed order, because the renderer
// receives it by move and nothing may read it afterwards.
void MessageWindow::addMessage(RecordPtr record) {
    if (record == nullptr) {
        return;
    }
    // Comes before the display test, so the line is broadcast even when this window has no display
    // to draw it in.
    window::broadcastLine(host_, group_, type_, name_, *record);
    if (display_ == nullptr) {
        return;  // the record is destroyed
    }
    emoticonSoundPlayed_ = false;
    // Chat messages keep the length they came with; other lines are measured here with one added,
    // so "done" gives 5.
    if (record->code != sdk::EventCode::incomingMessage && record->code != sdk::EventCode::ownMessage &&
        record->text) {
        record->textLength = static_cast<int>(record->text->size()) + 1;
    }
    // Must precede the two steps below: convertMeAction may change the record, and arrive takes it
    // away.
    alerts_.lineArrived(*record, focused(), hidden_, lines(), own_.features[settings::kFlashing]);
    window::convertMeAction(*record);
    emoticonSoundPlayed_ = renderer_.arrive(history_, std::move(record), false, hidden_);
    // Keeps the display in step with the history. With capacity 100 and records 0 to 99 held,
    // record 100 pushes out 0, firstRetained becomes 1 and the line of record 0 goes too.
    lines().trimLinesBefore(static_cast<int>(history_.firstRetained()));
    display_->control->redrawWithLayout();
}

// Returns a shared empty buffer when there is no display, so callers need no null test. The
// reference should not be kept, as the display can go away between calls.
richtext::LineBuffer& MessageWindow::lines() {
    static richtext::LineBuffer none;
    return display_ != nullptr ? display_->control->lines() : none;
}

// Call only while display_ is set; unlike lines() it has no substitute to return.
richtext::TextMeasurer& MessageWindow::measurer() {
    return display_->control->measurer();
}

int MessageWindow::usableWidth() const {
    return display_ != nullptr ? display_->control->textWidth() : 0;
}

// Brings the scrollbar in line with the buffer, so it is called after each change to the lines or
// the scroll position. The member counters come first because they do not depend on the display.
void MessageWindow::layout() {
    if (members_) {
        members_->showCounters();
    }
    if (display_ == nullptr) {
        return;
    }
    const richtext::LineBuffer& buffer = display_->control->lines();
    send("scrollbar", "setSize", buffer.getTotalHeight());
    send("scrollbar", "setAbsLocation", buffer.scrollPos());
}

// Lines that arrive while hidden are passed to the renderer with that flag and drawn by drawHeld
// on return. An unchanged state returns early, so nothing is drawn twice.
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

// Pass true when stored layouts no longer fit, so that they are built anew; false reuses them.
void MessageWindow::redrawHistory(bool discardLayouts) {
    if (display_ == nullptr) {
        return;
    }
    if (discardLayouts) {
        // The walk hands out const records, but they were created non-const, so casting that away
        // to empty the layouts is legal.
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
    // Positive steps scroll up and negative ones down: -3 makes three steps down.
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
    display_->display->scrollPages(pages);
    layout();
}

// History, remembered focus line, scrollbar and drawn lines must go together, or the display would
// show lines whose records are gone. Numbering goes on from where it was.
void MessageWindow::clearHistory() {
    history_.clear();
    alerts_.forgetFocusLine();
    send("scrollbar", "setSize", static_cast<std::intptr_t>(0));
    if (display_ != nullptr) {
        display_->control->lines().clearLines();
        display_->control->redraw();
    }
}

// Scrolls to the newest line even when nothing was typed, so submitting an empty line is a way
// back to the bottom.
void MessageWindow::submitEditLine(const richtext::SubmittedLine& submitted) {
    if (display_ != nullptr) {
        display_->control->lines().scrollToBottom();
        layout();
        display_->control->redraw();
    }
    if (submitted.html.empty() && submitted.plainText.empty()) {
        return;
    }
    // Stays the last statement, because the sender may close this window through its callback.
    sender_.submit(submitted);
}

void MessageWindow::runWindowCommand(window::WindowCommand command) {
    switch (command) {
        case window::WindowCommand::ClearInputHistory:
            inputHistory_.clear();
            return;
        case window::WindowCommand::ClearHistory:
            clearHistory();
            return;
        case window::WindowCommand::Detach:
            // Takes the window out of its container and leaves it open, unlike the method
            // detach(), which takes it off the bar.
            send(nullptr, "setContainer", static_cast<std::intptr_t>(0));
            return;
        case window::WindowCommand::WordWrapTest:
        case window::WindowCommand::None:
            return;
    }
}

// 0 means yes, 2 follows the general one-time-use setting and other values mean no.
bool MessageWindow::closesAfterSending() const {
    const int choice = own_.features[settings::kCloseAfterSend];
    return choice == 0 || (choice == 2 && host_.settings().oneTimeUse != 0);
}

void MessageWindow::echoOwnMessage(const std::string& text) {
    if (group_.mediumId() == kEngineMedium || type_ == WindowType::Console) {
        return;  // the engine echoes its own lines as events
    }
    auto echo = std::make_unique<MessageRecord>();
    echo->time = static_cast<std::int64_t>(std::time(nullptr));
    echo->code = sdk::EventCode::ownMessage;
    echo->nick = group_.ownNick();
    echo->text = text;
    // addMessage leaves the length of an own message alone, so the extra one is added here: "hi"
    // gives 3.
    echo->textLength = static_cast<int>(text.size()) + 1;
    if (closesAfterSending()) {
        // The window is about to go (a channel stays): the line reaches only the log.
        renderer_.logWithoutShowing(*echo);
        return;
    }
    addMessage(std::move(echo));
}

// Saves first, because the window's position is asked from the toolkit window while it exists. The
// id is left in place, so shutDown can still finish later without killing a second time.
void MessageWindow::kill() {
    if (killed_) {
        return;
    }
    saveSettings();
    clock_.stopCounting();
    for (RichTextControl* control : {display_, edit_}) {
        if (control != nullptr) {
            control->control->cleanup();
        }
    }
    // Set before the send, so that a call coming back in during killWindow returns at once.
    killed_ = true;
    send(nullptr, "killWindow", static_cast<std::intptr_t>(0));
}

void MessageWindow::shutDown() {
    if (picker_) {
        picker_->close();
    }
    // An id of -1 marks a window already shut down, which makes a second call harmless. The picker
    // is closed before this test as it does not depend on the id.
    if (skin_.id() == -1) {
        return;
    }
    if (!saved_) {
        saveSettings();
    }
    // Events are muted and listeners removed before the kill, since they carry a pointer to this
    // object, which the destructor is about to end.
    send(nullptr, "muteEvents", static_cast<std::intptr_t>(0));
    skin_.stopListening();
    clock_.stopCounting();
    if (!killed_) {
        killed_ = true;
        send(nullptr, "killWindow", static_cast<std::intptr_t>(0));
    }
    // Last, because the sends above need the id.
    skin_.setId(-1);
}

// Called for a control that is going away. The lambdas given to the parts read these members anew,
// so they return null from then on.
void MessageWindow::forgetControl(const RichTextControl* control) {
    if (control == display_) {
        display_ = nullptr;
    }
    if (control == edit_) {
        edit_ = nullptr;
    }
}

void MessageWindow::applyHistorySizes() {
    const settings::TalkSettings& settings = host_.settings();
    inputHistory_.setCapacity(settings.historySize);
    // Redraws only if records were dropped. Going from 100 to 50 with 80 records removes 30 and
    // redraws, while with 40 records nothing changes on screen.
    if (history_.setCapacity(settings.bufferSize)) {
        redrawHistory(true);
    }
}

// Writes once, and only while the toolkit window exists, because it supplies the edges.
// settingsName_ is the name create() loaded from, so a connection renamed since still saves to the
// same place.
void MessageWindow::saveSettings() {
    if (skin_.id() == -1 || saved_) {
        return;
    }
    saved_ = true;
    window::ClosingState closing;
    send(nullptr, "getWindowConstraints", &closing.edges);
    closing.loggingChoice = log_.choice();
    closing.backgroundShown = display_ != nullptr && display_->display->backgroundShown();
    window::saveOwnSettings(host_, type_, settingsName_, own_, closing);
}

// Channels run no clock; the flag tells the clock whether it serves a console.
void MessageWindow::startTimer() {
    if (type_ != WindowType::Channel) {
        clock_.start(type_ == WindowType::Console);
    }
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
    // A string_view need not end in a null character, so a copy supplies one for the toolkit.
    send("server", "setText", std::string(name).c_str());
}

void MessageWindow::setNickText(std::string_view text) {
    send("nick", "setText", std::string(text).c_str());
}

void MessageWindow::bringToFront() {
    // create() passes over the notice for a window in ICQ mode, so it can still be due when the
    // window first comes forward.
    if (inAwayContainer() && !host_.oneTimeNotices().awayNoticeShown) {
        window::showAwayNotice(host_, native_);
    }
    send(nullptr, "bringToFront", 1);
    // Drops the remembered focus, which the line above has just made out of date.
    host_.focus().forget();
}

// Leaves the bar untouched; hideWindow() also marks the bar item as minimised.
void MessageWindow::hide() {
    send(nullptr, "setVisible", static_cast<std::intptr_t>(0));
}

void MessageWindow::detach() {
    unregisterWindow();
}

bool MessageWindow::doubleClickLinks() const {
    return host_.settings().doubleClickLinks != 0;
}
bool MessageWindow::linksInNewBrowser() const {
    return host_.settings().linksInNewBrowser != 0;
}
bool MessageWindow::stretchImages() const {
    return host_.settings().stretchImages != 0;
}

const richtext::EditSettings& MessageWindow::editSettings() const {
    // Read at each use: the Edit page changes them while the window is open.
    editSettings_ = window::editSettingsOf(host_.settings());
    // The reference is to a member that the next call overwrites, so copy what must be kept.
    return editSettings_;
}

richtext::FontPreamble MessageWindow::sentFont() const {
    // Read at each message, so that the Fonts page takes effect for the next one.
    return window::sentFontOf(host_.settings().fontFor(group_.mediumId()));
}

std::string MessageWindow::mediumName() const {
    return host_.mediumName(group_.mediumId());
}

std::span<const richtext::EmoticonDef> MessageWindow::emoticons() const {
    return host_.emoticons();
}

void MessageWindow::enableButton(std::string_view button, bool enabled) {
    const std::string name(button);
    send(name.c_str(), "enable", static_cast<std::intptr_t>(enabled ? 1 : 0));
}

// Stored in the host's ini and not in the window, so windows share the last picture and it
// outlasts them.
std::string MessageWindow::lastPictureFile() const {
    return settings::readText(host_.ini(), "Edit", "InsertPicture", "");
}

void MessageWindow::setLastPictureFile(std::string_view path) {
    host_.ini().write("Edit", "InsertPicture", path);
}

std::string MessageWindow::skinPictureFile(std::string_view name) const {
    const std::string picture(name);
    // Asked of the toolkit in general, with -1 in place of this window's id. The answer is an
    // address passed as an integer; 0 becomes an empty string and anything else is copied.
    const auto file = host_.toolkit().send(-1, "NULL", "getBackgroundFilename", picture.c_str());
    return file != 0 ? std::string(reinterpret_cast<const char*>(file)) : std::string();
}

void MessageWindow::showFind() {
    if (display_ != nullptr) {
        display_->display->showFindDialog(host_.hostWindow());
    }
}

// The picker is made on first use and kept for later ones. It needs a real edit control, since it
// works on that edit box.
void MessageWindow::openEmoticonPicker(bool fromKeyboard) {
    if (edit_ == nullptr || edit_->control->hwnd() == nullptr) {
        return;
    }
    if (!picker_) {
        picker_ = std::make_unique<richtext::EmoticonPicker>();
    }
    LONG button[4]{};
    send("editbar-emoticon", "getDesktopConstraints", button);
    // Aims at the middle of the button's top edge: left 100, top 40 and right 120 give (110, 40).
    // A button without width, as when the array stays zero, falls back to the corner of the edit
    // control.
    POINT at{(button[0] + button[2]) / 2, button[1]};
    if (button[2] <= button[0]) {
        RECT box{};
        ::GetWindowRect(edit_->control->hwnd(), &box);
        at = {box.left, box.top};
    }
    picker_->show(*edit_->editBox, native_, host_.instance(), at.x, at.y);
    // Opened with the mouse, the picker is not given the focus here.
    if (fromKeyboard && picker_->isOpen()) {
        ::SetFocus(picker_->hwnd());
    }
}

void MessageWindow::activateZone(std::string_view kind, std::string_view value) {
    medium_.activateLink(kind, value, display_ != nullptr ? display_->control->hwnd() : nullptr);
}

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

// Null when the group has no console, when its window is not there, or when it is this window.
MessageWindow* MessageWindow::groupConsole() const {
    WindowEntry* console = group_.console();
    if (console == nullptr || console->window == nullptr) {
        return nullptr;
    }
    auto* window = static_cast<MessageWindow*>(console->window.get());
    return window != this ? window : nullptr;
}

// Closes the connection's console for good, from whichever window asks. A console must handle
// itself, as groupConsole() would return null for it; with no console nothing happens.
void MessageWindow::removeConnection() {
    if (type_ == WindowType::Console) {
        closeConsole();
    } else if (MessageWindow* console = groupConsole()) {
        console->closeConsole();
    }
}

// Returns true when the item belongs to this window's member list, even if nothing was done with
// it, and false so that the caller can look elsewhere.
bool MessageWindow::onNickListNotice(int kind, int itemId, std::intptr_t value) {
    if (!members_ || !members_->list().hasItem(itemId)) {
        return false;
    }
    const std::optional<std::string> nick = members_->list().nickOfItem(itemId);
    if (!nick) {
        return true;
    }
    if (kind == static_cast<int>(sdk::ListNotice::doubleClicked)) {
        // The engine is asked by a typed command, other media through their own request.
        if (group_.mediumId() == kEngineMedium) {
            sendToEngine("/query " + *nick);
        } else {
            medium_.openQuery(*nick);
        }
    } else if (kind == static_cast<int>(sdk::ListNotice::menuCommand)) {
        // The command is in the low 16 bits of the value: 0x00010005 gives 5.
        medium_.menuCommand(static_cast<int>(value & 0xffff), *nick, native_);
    }
    return true;
}

void MessageWindow::notifyBarVisibility(bool hidden) {
    if (WindowEntry* own = entry()) {
        host_.bar().showMinimised(own->barItem, hidden);
    }
}

void MessageWindow::toggleMinimize() {
    // The toolkit's answer is the new state, where 0 means no longer shown.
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

// Does nothing once the group has no entry for this window, so the closing paths may call it after
// detach().
void MessageWindow::unregisterWindow() {
    if (WindowEntry* own = entry()) {
        window::leaveBar(host_, group_, *own, type_);
        alerts_.cancelAnnouncement();
    }
}

// Closing a console only hides it and records that in own_, so its connection goes on. Other
// windows leave the bar, report the end of the conversation and are killed last, while the
// callback can still send to the engine.
void MessageWindow::close() {
    if (type_ == WindowType::Console) {
        own_.consoleHidden = true;
        send(nullptr, "setVisible", static_cast<std::intptr_t>(0));
        return;
    }
    unregisterWindow();
    window::tellConversationClosed(host_, group_, {type_, name_, connectionId_, entryNumber_},
                                   [this](const std::string& command) { sendToEngine(command); });
    kill();
}

// The real end of a console, reached through removeConnection(), where close() would merely hide
// it.
void MessageWindow::closeConsole() {
    if (type_ != WindowType::Console) {
        return;
    }
    unregisterWindow();
    window::tellConsoleClosed(host_, group_, {type_, name_, connectionId_, entryNumber_},
                              [this](const std::string& command) { sendToEngine(command); });
    kill();
}

}  // namespace talk
