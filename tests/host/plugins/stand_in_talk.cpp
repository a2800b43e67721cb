/// A stand-in for the message-window plug-in: it records every export the host calls, builds a
/// channel window from the skin with two plain edit controls behind its "display" and "chat-edit"
/// types, and asks the engine a question while it handles an event, so that requests nest.

#include "tests/host/plugins/journal.h"

#include "sdk/events_table.h"
#include "sdk/exports.h"
#include "sdk/host_request.h"
#include "sdk/list_protocol.h"
#include "sdk/menu_events.h"
#include "sdk/message_api.h"
#include "sdk/nick_list.h"
#include "sdk/preference_records.h"
#include "sdk/toolkit_table.h"
#include "sdk/window_messages.h"
#include "sdk/window_records.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

// Exports that answer a plug-in host and write most of what they are told to a journal. Control
// runs in a loop: create stores the host's window, addCompPtr hands over the events and toolkit
// tables, and initControl then makes the windows through the toolkit, which calls back into
// onControl, onMenu and the other handlers here. List entries and engine questions go through
// askHost, a synchronous message to the stored window, so create has to run before a list is
// filled. The handlers share the toolkit, the channel window's id and the menu owner, whose counts
// unload writes down.
#define EXPORT extern "C" __declspec(dllexport)

namespace {

using plugins::journal;
using plugins::text;

// The window askHost sends to. It is null until create runs, so addStuff, fillNickList and
// fillChannelBar depend on create having come first.
HWND hostWindow = nullptr;
sdk::Toolkit toolkit;
sdk::Events events;
// Stays -1 until createShownWindow has returned in openChannelWindow. A callback made during that
// creation has to take the window from its own arguments, as fillChannelBar does.
int channelWindow = -1;
// Number for the next edit control that onControl makes. Counting starts at 0 and setLocation
// reads 0 as the display, so the display has to be created before the edit box.
int nextControl = 0;

std::intptr_t askHost(sdk::Component target, std::int32_t code, std::int32_t instance, void* block);
void fillChannelBar(std::intptr_t window);
// Declared ahead because registerList hands this export to a list as its callback; the body stands
// among the exports further down.
extern "C" std::int32_t SDK_CALL statusUpdate(std::intptr_t, std::intptr_t, std::int32_t, sdk::ListItem*,
                                              std::intptr_t);

// The meaning of first depends on the event: a window id for finishedCreation and for create on
// channels, but for setLocation the number returned here when the control was made. The type of
// data changes in the same way, so each branch casts it for itself.
std::intptr_t SDK_CALL onControl(std::intptr_t first, const char* type, const char* event, std::intptr_t data,
                                 void*) {
    const std::string name = event != nullptr ? event : "";
    // This test must come before the general create branch, or the channel bar would get an edit
    // control too. No window is made here: the bar is filled later, when finishedCreation comes
    // back to this same function for the window.
    if (name == "create" && type != nullptr && std::string(type) == "channels") {
        toolkit.registerHandler(static_cast<std::int32_t>(first), nullptr, "finishedCreation", onControl,
                                nullptr, sdk::kNoHandlerChain);
        return 1;
    }
    if (name == "finishedCreation") {
        fillChannelBar(first);
        return 0;
    }
    if (name == "create") {
        const auto* creation = reinterpret_cast<const sdk::ControlCreation*>(data);
        const bool display = type != nullptr && std::string(type) == "display";
        // Both kinds take several lines of text; the display is also read-only and has a scroll
        // bar.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL |
                            (display ? ES_READONLY | WS_VSCROLL : 0);
        const char* sample =
            display ? "* Now talking on #velloran\r\n<ada> good morning\r\n<bob> hello, ada" : "typed text";
        // Bounds are edges, while CreateWindowExA wants a size: left 10 and right 210 make a width
        // of 200. The handle is then kept as a property of the parent, named display or edit,
        // because setLocation gets a number and no handle.
        HWND control = ::CreateWindowExA(0, "EDIT", sample, style, creation->bounds.left,
                                         creation->bounds.top, creation->bounds.right - creation->bounds.left,
                                         creation->bounds.bottom - creation->bounds.top,
                                         static_cast<HWND>(creation->parent), nullptr, nullptr, nullptr);
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), 0);
        ::SetPropA(static_cast<HWND>(creation->parent), display ? "display" : "edit", control);
        journal("talk:create " + text(type));
        // The first control gets 0 and the second 1; the toolkit passes this number back as first
        // in setLocation.
        return nextControl++;
    }
    if (name == "setLocation" && data != 0) {
        const auto* edges = reinterpret_cast<const sdk::Rectangle*>(data);
        // The property lookup below succeeds only if this is the same window that create was given
        // as the parent.
        HWND parent = reinterpret_cast<HWND>(toolkit.send(channelWindow, nullptr, "getMainWnd"));
        HWND control = static_cast<HWND>(::GetPropA(parent, first == 0 ? "display" : "edit"));
        ::MoveWindow(control, edges->left, edges->top, edges->right - edges->left, edges->bottom - edges->top,
                     TRUE);
        return 1;
    }
    return 0;
}

// Shared by the buttons, the close question, the pending alert and the skin's parse event. It only
// leaves a line, so the order of lines in the journal is the order in which the events came.
std::intptr_t SDK_CALL onWindow(std::intptr_t, const char* control, const char* event, std::intptr_t, void*) {
    journal("talk:event " + text(event) + " " + text(control));
    return 0;
}

void addWindowMenu();
void fillNickList();

// Registered for both creation and destruction of a container, and reads data as the same record
// for both. The record may be null, and its name is then passed on as null.
std::intptr_t SDK_CALL onContainer(std::intptr_t, const char*, const char* event, std::intptr_t data, void*) {
    const auto* record = reinterpret_cast<const sdk::ContainerCreation*>(data);
    journal("talk:container " + text(event) + " " + text(record != nullptr ? record->name : nullptr));
    return 0;
}

std::intptr_t SDK_CALL onHeldWindow(std::intptr_t, const char*, const char* event, std::intptr_t data,
                                    void*) {
    // Only onContainerChange has its data read as a string. For containerKillWindow the value is
    // left alone, since nothing here says that it points to text.
    const bool named = std::string(event) == "onContainerChange";
    journal("talk:held " + text(event) + (named ? " " + text(reinterpret_cast<const char*>(data)) : ""));
    return 0;
}

// Width and height are sizes, not edges: 300, 20, 720, 460 asks for a window that reaches from 300
// to 1020 across and from 20 to 480 down.
struct Placement {
    std::int32_t left, top, width, height;
};

/// A visible IRC window of `templateName` in the container named `containerName`.
sdk::CreatedWindow createShownWindow(const char* templateName, const char* containerName, const char* title,
                                     Placement place) {
    // Zeroed first, so a field not set below reaches the toolkit as zero or null.
    sdk::WindowDescription description{};
    description.medium = "IRC";
    description.templateName = templateName;
    description.left = place.left;
    description.top = place.top;
    description.width = place.width;
    description.height = place.height;
    // The array starts as zeros and at most 255 characters are copied, so a longer name is cut but
    // still ends in a zero byte. It lives until this function returns, which covers the
    // createWindow call that reads it.
    std::array<char, 256> container{};
    std::strncpy(container.data(), containerName, container.size() - 1);
    description.container = container.data();
    description.visible = 1;
    description.title = title;
    sdk::CreatedWindow answer{};
    toolkit.createWindow(answer, description);
    return answer;
}

/// A second window, held in a container from the start.
void openHeldWindow() {
    // Both container handlers are registered before the window is made, so that container events
    // raised by its creation reach the journal.
    toolkit.registerHandler(sdk::kToolkitItself, nullptr, "onContainerCreation", onContainer, nullptr,
                            sdk::kNoHandlerChain);
    toolkit.registerHandler(sdk::kToolkitItself, nullptr, "onContainerDestroy", onContainer, nullptr,
                            sdk::kNoHandlerChain);
    const sdk::CreatedWindow answer =
        createShownWindow("privmsg", "Main Container", "held query", Placement{340, 60, 640, 420});
    // Each registration returns a chain value that goes into the next one; the first starts from
    // kNoHandlerChain. Dropping the returned value would leave the second handler outside the
    // chain.
    std::intptr_t chain = sdk::kNoHandlerChain;
    for (const char* event : {"containerKillWindow", "onContainerChange"}) {
        chain = toolkit.registerHandler(answer.windowId, nullptr, event, onHeldWindow, nullptr, chain);
    }
}

// Runs from initControl and needs the toolkit table already taken, with the control types
// registered, since making the window can call onControl. The id must be stored before the texts,
// handlers, menu and nick list, which all address the window by it.
void openChannelWindow() {
    channelWindow =
        createShownWindow("channel", "desktop", "#velloran", Placement{300, 20, 720, 460}).windowId;
    journal("talk:window " + std::to_string(channelWindow));
    toolkit.send(channelWindow, "channel", "setText", "#velloran");
    toolkit.send(channelWindow, "topic", "setText", "Welcome to the Velloran test channel");
    // Fixed texts, not counted from the nick list: fillNickList puts one nick under Ops and five
    // under Normal, and changing it leaves these as they are.
    toolkit.send(channelWindow, "opnum", "setText", "1");
    toolkit.send(channelWindow, "nonopnum", "setText", "2");
    // The release, push and close handlers are linked into one chain, each taking the value that
    // the registration before it returned.
    std::intptr_t chain = toolkit.registerHandler(channelWindow, "send_message", "button-release", onWindow,
                                                  nullptr, sdk::kNoHandlerChain);
    chain = toolkit.registerHandler(channelWindow, "send_message", "button-push", onWindow, nullptr, chain);
    toolkit.registerHandler(channelWindow, nullptr, "onAskClose", onWindow, nullptr, chain);
    addWindowMenu();
    // The size a window tells is the size it is made with, menu bar or not.
    sdk::Rectangle edges{};
    toolkit.send(channelWindow, nullptr, "getWindowConstraints", &edges);
    // The answer holds edges, so the size is a difference: left 300 and right 1020, top 20 and
    // bottom 480 are written as 720x460.
    journal("talk:size " + std::to_string(edges.right - edges.left) + "x" +
            std::to_string(edges.bottom - edges.top));
    fillNickList();
    openHeldWindow();
}

/// Lists as talk fills them: registered with `statusUpdate`, then entries with icon sets.
int registerList(std::intptr_t listId, std::int32_t style) {
    sdk::ListItem item{};
    item.handler.callback = statusUpdate;
    item.style = style;
    // At registration the glow field carries a flag; in the updates made by fillChannelBar the
    // same field switches a glow on.
    item.glow = sdk::kRegisterFlag;
    // The request points to item on this stack frame. That holds because askHost does not return
    // before the message has been handled.
    sdk::ListRequest request{static_cast<std::int32_t>(listId),
                             static_cast<std::int32_t>(sdk::ListOperation::registerList),
                             reinterpret_cast<std::intptr_t>(&item)};
    askHost(sdk::Component::list, static_cast<std::int32_t>(sdk::ListCode::items), 0, &request);
    // Gives back the id it was handed, not the host's answer, so that callers can register a list
    // and name it in one step.
    return static_cast<int>(listId);
}

// Adds one row and returns the host's answer as the row's id, which callers pass on as the parent
// or position of later rows. A parent of -1 puts the row at the top level.
int addEntry(int listId, const char* text, int parent, int position, bool folder, const char* image,
             const char* second = "", sdk::ListCallback onClick = nullptr, void* owner = nullptr) {
    // One name for each of the three icon states, all the same picture. These arrays and the sets
    // that point to them are locals, valid until the synchronous request is done.
    const char* images[3] = {image, image, image};
    std::int32_t zeros[3]{};
    std::int32_t ones[3] = {1, 1, 1};
    char blocks[48]{};
    sdk::IconStateSet set{};
    set.count = 3;
    set.zeroWords = zeros;
    set.zeroBlocks = blocks;
    set.oneWords = ones;
    set.imageNames = images;
    set.stateNames = sdk::kIconStates;
    const char* minimizeImages[3] = {"minimize", "minimize", "minimize"};
    // A copy that shares the zero and one arrays with set; only the pictures and the shown state
    // differ. State -1 leaves the minimise mark off until fillChannelBar sends state 0 for one
    // entry.
    sdk::IconStateSet button = set;
    button.imageNames = minimizeImages;
    button.shownState = -1;
    sdk::ListItem item = sdk::newListEntry();
    item.imageSetCount = 1;
    item.imageSet = &set;
    // A folder gets no minimise button: the count of 0 tells the list so, although the pointer
    // below is filled in either way.
    item.buttonSetCount = folder ? 0 : 1;
    item.buttonSet = &button;
    item.text = text;
    item.secondText = second;
    item.parent = parent;
    // Takes one of the position constants, -1, or the id of another entry, as fillNickList does
    // for Voice.
    item.position = position;
    item.folder = folder ? 1 : 0;
    item.clickCallback = onClick;
    item.owner = owner;
    sdk::ListRequest request{listId, static_cast<std::int32_t>(sdk::ListOperation::add),
                             reinterpret_cast<std::intptr_t>(&item)};
    return static_cast<int>(
        askHost(sdk::Component::list, static_cast<std::int32_t>(sdk::ListCode::items), 0, &request));
}

// Changes the existing entry named by item.entryId; the item itself says which part changes. The
// host's answer is dropped, unlike in addEntry.
void updateEntry(int listId, sdk::ListItem& item) {
    sdk::ListRequest request{listId, static_cast<std::int32_t>(sdk::ListOperation::update),
                             reinterpret_cast<std::intptr_t>(&item)};
    askHost(sdk::Component::list, static_cast<std::int32_t>(sdk::ListCode::items), 0, &request);
}

/// A camera's entry has a callback of its own, which a click on it tells, with its owner.
int cameraOwner = 0;
std::int32_t SDK_CALL onCameraClick(std::intptr_t, std::intptr_t, std::int32_t, sdk::ListItem* item,
                                    std::intptr_t) {
    // The address of cameraOwner is the mark, its value is not used. Comparing it shows that the
    // owner given to addEntry came back unchanged; a click with another owner leaves no line.
    if (item != nullptr && item->owner == &cameraOwner) {
        journal("talk:camera clicked " + text(item->text));
    }
    return 0;
}

// Runs when the channel window reports finishedCreation, before channelWindow is set, so it works
// from the window id it is given.
void fillChannelBar(std::intptr_t window) {
    const int list = registerList(toolkit.send(static_cast<std::int32_t>(window), "channels", "getID"),
                                  sdk::kChannelBarStyle);
    // The returned ids build the tree: the console at the top level, the channel and query folders
    // under it, and the single windows under those. A parent therefore has to be added before its
    // children.
    const int console = addEntry(list, "irc.example.net", -1, sdk::kPositionLast, true, "connected");
    const int channels = addEntry(list, "channel", console, sdk::kPositionLast, true, "channelgroup");
    const int queries = addEntry(list, "privmsg", console, sdk::kPositionLast, true, "privmsggroup");
    addEntry(list, "#velloran", channels, sdk::kPositionLast, false, "channel");
    const int busy = addEntry(list, "#busy", channels, sdk::kPositionLast, false, "channel");
    const int hidden = addEntry(list, "#quiet", channels, sdk::kPositionLast, false, "channel");
    const int ada = addEntry(list, "ada", queries, sdk::kPositionLast, false, "privmsg");
    addEntry(list, "Dcc Folder", -1, sdk::kPositionFolder, true, "dcc");
    // First of all, so that it is the top row.
    addEntry(list, "My Webcam", -1, sdk::kPositionFolder, false, "video", "", onCameraClick, &cameraOwner);
    // An update that touches the glow alone: entryId picks the row and changeMask names the part,
    // so the zeroed fields are not meant as new values.
    sdk::ListItem glow{};
    glow.entryId = busy;
    glow.glow = 1;
    glow.stateName = "textglow";
    glow.glowForeName = "textglow-fore";
    glow.changeMask = sdk::kChangeGlow;
    updateEntry(list, glow);
    // The item is used again for the second row. Its glow and changeMask still hold from the first
    // update; only the row and the two style names change.
    glow.entryId = ada;
    glow.stateName = "nickglow";
    glow.glowForeName = "nickglow-fore";
    updateEntry(list, glow);
    // A hidden window's entry shows the minimised mark.
    sdk::IconStateSet mark{};
    // Only the shown state is given. The minimise pictures were sent by addEntry, which left this
    // state at -1.
    mark.shownState = 0;
    sdk::ListItem minimised{};
    minimised.entryId = hidden;
    // Position holds no place here but the code for a change of state sets, and changedSet then
    // says that the button set is the one to change.
    minimised.position = sdk::kStateSetsChange;
    minimised.changedSet = sdk::kButtonSetChanged;
    minimised.buttonSet = &mark;
    updateEntry(list, minimised);
    journal("talk:channel bar " + std::to_string(list));
}

// Needs channelWindow, so it runs after the window is made. The three groups come first because
// the nicks name a group's id as their parent.
void fillNickList() {
    const int list = registerList(toolkit.send(channelWindow, "nicklist", "getID"), sdk::kNickListStyle);
    const int normal = addEntry(list, "Normal", -1, -1, true, "normal");
    const int ops = addEntry(list, "Ops", -1, sdk::kPositionFolder, true, "op", "Channel Operators");
    // The position is the id of the Ops entry instead of a constant, so Voice is placed by
    // reference to that row.
    addEntry(list, "Voice", -1, ops, true, "voice");
    // The nicks are neither in alphabetical order nor of one case, so a sorted list on screen owes
    // its order to the list and not to the adding.
    for (const char* nick : {"zoe", "bob", "Carol", "dave", "erin"}) {
        addEntry(list, nick, normal, -1, false, "");
    }
    addEntry(list, "ada", ops, -1, false, "");
    journal("talk:nick list " + std::to_string(list));
}

/// The channel window's "Window" menu as a plug-in makes it: a root whose cookie the toolkit's
/// copy ends, and on each opening three items, a submenu and a nested root, each with a cookie of
/// its own. The count of live cookies shows every leak and double free.
struct Cookie {
    // Goes up in the constructor and down in the destructor. Unload writes it, and a value above 0
    // there means that some Cookie has not been deleted yet.
    static inline int alive = 0;
    explicit Cookie(int command) : command(command) { ++alive; }
    ~Cookie() { --alive; }
    int command;
};
// Must differ from the other commands used here (0, 1, 2, 3 and 30), because openMenu tells the
// two roots apart by this number alone.
constexpr int kNestedRoot = 20;

std::intptr_t SDK_CALL onMenu(std::intptr_t, std::intptr_t, const char* event, sdk::MenuNode* node,
                              void* data);

// The chain pointer must start as null; menuAddItem gets its address so that it can set it. The
// new Cookie is reachable only through the node, so whoever ends the node's data has to delete it.
void addMenuNode(sdk::MenuNode** chain, sdk::MenuKind kind, const char* text, int command,
                 const char* icon = nullptr) {
    sdk::menuAddItem(chain, kind, icon, text, nullptr, true, new Cookie(command), onMenu);
}

class WindowMenu : public sdk::MenuOwner<Cookie> {
public:
    // Builds a fresh chain at each call and gives it to the caller, keeping no pointer. One
    // opening of the main menu makes four cookies, for Clear, Save, Inner and Nested root; opening
    // the nested root makes one more.
    sdk::MenuNode* openMenu(sdk::MenuNode&, Cookie& cookie) override {
        sdk::MenuNode* chain = nullptr;
        if (cookie.command == kNestedRoot) {
            addMenuNode(&chain, sdk::MenuKind::item, "Nested", 30);
            return chain;
        }
        addMenuNode(&chain, sdk::MenuKind::item, "Clear", 1, "text-clear");
        addMenuNode(&chain, sdk::MenuKind::item, "Save", 2, "text-save");
        // The submenu's rows are gathered in a chain of their own, which is then hung under More
        // as a whole.
        sdk::MenuNode* children = nullptr;
        addMenuNode(&children, sdk::MenuKind::item, "Inner", 3);
        sdk::menuAddSubmenu(&chain, "More", children);
        addMenuNode(&chain, sdk::MenuKind::root, "Nested root", kNestedRoot);
        // The nested root returns earlier, so this counts openings of the main menu only.
        ++opened;
        return chain;
    }
    void selectItem(sdk::MenuNode&, Cookie& cookie) override {
        journal("talk:menu-select " + std::to_string(cookie.command));
    }
    int opened = 0;
};
WindowMenu windowMenu;

// Each node made by addMenuNode carries this callback. It passes the event to windowMenu, where
// openMenu or selectItem gets the node's data as a Cookie.
std::intptr_t SDK_CALL onMenu(std::intptr_t, std::intptr_t, const char* event, sdk::MenuNode* node,
                              void* data) {
    return sdk::handleMenuEvent<Cookie>(&windowMenu, event, node, data);
}

void addWindowMenu() {
    sdk::MenuNode* root = nullptr;
    addMenuNode(&root, sdk::MenuKind::root, "Window", 0);
    sdk::MenuBarEntry entry{.label = "&Window", .node = root, .placement = -1};
    // With a negative answer no copy took over the Cookie, so it is deleted here. This has to come
    // before menuFree, which ends the node that holds the pointer. After success the toolkit's
    // copy ends the Cookie, and deleting it here too would free it twice.
    if (toolkit.send(channelWindow, "menu", "addMenuItem", &entry) < 0) {
        delete static_cast<Cookie*>(root->data);
    }
    sdk::menuFree(root);
}

// SendMessageA returns only after the host's window procedure has handled the message, so frame
// and block may live on the stack. The host can call into these exports before it returns, which
// is how requests nest.
std::intptr_t askHost(sdk::Component target, std::int32_t code, std::int32_t instance, void* block) {
    sdk::HostRequest frame = sdk::makeHostRequest(target, code, instance);
    return static_cast<std::intptr_t>(
        ::SendMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::componentRequest),
                       reinterpret_cast<WPARAM>(&frame), reinterpret_cast<LPARAM>(block)));
}

}  // namespace

EXPORT const char* SDK_CALL getDllType() {
    return sdk::kTalkDllType;
}
EXPORT void SDK_CALL setSkin(const char* path) {
    journal("talk:setSkin " + text(path));
}
EXPORT void SDK_CALL setConfig(const char* path) {
    journal("talk:setConfig " + text(path));
}
EXPORT std::int32_t SDK_CALL setDirectory(const char* name, const char* path) {
    journal("talk:setDirectory " + text(name) + " " + text(path));
    return 0;
}
EXPORT void SDK_CALL create(sdk::WindowHandle window, std::intptr_t) {
    hostWindow = static_cast<HWND>(window);
    journal("talk:create");
}
// This and the other callback setters hand back the pointer they are given and keep nothing; the
// plug-in reaches the host through askHost and the tables.
EXPORT sdk::host::GetList SDK_CALL setGetList(sdk::host::GetList callback) {
    return callback;
}
EXPORT sdk::host::InitList SDK_CALL setInitList(sdk::host::InitList callback) {
    return callback;
}
EXPORT sdk::host::ChannelList SDK_CALL setChannelList(sdk::host::ChannelList callback) {
    return callback;
}
EXPORT sdk::host::SendToEngine SDK_CALL setSendToEngine(sdk::host::SendToEngine callback) {
    journal(std::string("talk:setSendToEngine ") + (callback != nullptr ? "set" : "none"));
    return callback;
}
EXPORT sdk::host::ListResults SDK_CALL setListResults(sdk::host::ListResults callback) {
    return callback;
}
EXPORT sdk::host::FmmTrap SDK_CALL setFmmTrap(sdk::host::FmmTrap callback) {
    journal(std::string("talk:setFmmTrap ") + (callback != nullptr ? "set" : "none"));
    return callback;
}
EXPORT void SDK_CALL setMConstraints(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
EXPORT void SDK_CALL setVariableBool(const char* name, std::int32_t value) {
    journal("talk:setVariableBool " + text(name) + " " + std::to_string(value));
}
constexpr std::int32_t kMenuAttachment = static_cast<std::int32_t>(sdk::TalkCode::attachMenu);
// Set at the end of unload. From then on addCompPtr also writes menu attachments and marks the
// line; table and media records return before that check.
bool unloaded = false;

// The code decides what block points to. A table or media code with a null block skips its branch
// and is written as a plain request.
EXPORT std::intptr_t SDK_CALL addCompPtr(std::int32_t code, void* block) {
    if (code == static_cast<std::int32_t>(sdk::TalkCode::componentTable) && block != nullptr) {
        const auto* record = static_cast<const sdk::ComponentTableRecord*>(block);
        const std::string name(sdk::fieldText(record->name));
        journal("talk:table " + name);
        if (name == "events") {
            // A pending alert waits in the host's list until the user opens it.
            events.take(static_cast<const sdk::EventsTable*>(record->table));
            // Subscribed before the alert is fired, and both need the table taken just above.
            events.subscribe("Message: Pending Event", onWindow, nullptr);
            events.fire(sdk::FireMode::pending, "Message: Pending Event", 0, "ada wants to chat");
        }
        if (name == "toolkit") {
            // The table must be taken before the registrations that use it, and these must be done
            // before initControl opens a window with such controls.
            toolkit.take(static_cast<const sdk::ToolkitTable*>(record->table));
            toolkit.registerControlType("display", 0, onControl, nullptr);
            toolkit.registerControlType("chat-edit", 0, onControl, nullptr);
            toolkit.registerControlType("channels", 0, onControl, nullptr);
            toolkit.registerHandler(sdk::kToolkitItself, nullptr, "onXMLParseCompletion", onWindow, nullptr,
                                    sdk::kNoHandlerChain);
        }
        return 0;
    }
    if (code == static_cast<std::int32_t>(sdk::TalkCode::media) && block != nullptr) {
        const auto* link = static_cast<const sdk::MediumLink*>(block);
        journal("talk:media " + text(link->medium->name) + " " + std::to_string(link->medium->mediumId));
        return 0;
    }
    // The engine's burst of menu attachments is counted only where it must not come: after unload.
    if (code != kMenuAttachment || unloaded) {
        journal("talk:request " + std::to_string(code) + (unloaded ? " after unload" : ""));
    }
    return 0;
}
EXPORT void SDK_CALL initControl(std::int32_t kind, std::intptr_t, std::intptr_t) {
    journal("talk:initControl " + std::to_string(kind));
    openChannelWindow();
}
constexpr char kFirstOfTwo[] = "first of two";
constexpr DWORD kSentMessageWait = 1000;

EXPORT void SDK_CALL addStuff(std::int32_t connectionId, const char*, const char* windowKey,
                              const char* message, const char*, std::int32_t code, std::int32_t, const char*,
                              std::int32_t) {
    journal("talk:addStuff " + std::to_string(connectionId) + " " + std::to_string(code) + " " +
            text(windowKey) + " " + text(message));
    if (text(message) == kFirstOfTwo) {
        // A sent request comes in while this event is handled, as when talk waits on a window of
        // another thread: the event posted after this one must still come after it.
        const auto limit = ::GetTickCount() + kSentMessageWait;
        // The high word tells what is waiting in the queue now, without taking it out. If no sent
        // message arrives within 1000 ms the loop gives up and handling goes on.
        while ((HIWORD(::GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) == 0 && ::GetTickCount() < limit) {
            ::Sleep(1);
        }
        // Peeking lets the waiting sent message be delivered. The PM_QS_SENDMESSAGE filter keeps
        // posted messages out, so the next posted event stays queued until this one is finished.
        MSG pending;
        ::PeekMessageA(&pending, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        journal("talk:finished " + std::string(kFirstOfTwo));
    }
    // A request made while the host is relaying: it must come back through the relay at once.
    const std::intptr_t answer =
        askHost(sdk::Component::connect, static_cast<std::int32_t>(sdk::ConnectCode::probe),
                sdk::kAnyInstance, nullptr);
    journal("talk:probe answered " + std::to_string(answer));
}
EXPORT void SDK_CALL addPtr(std::int32_t connectionId, std::int32_t kind, void* record) {
    const auto* nick = static_cast<const sdk::NickRecord*>(record);
    journal("talk:addPtr " + std::to_string(connectionId) + " " + std::to_string(kind) + " " +
            text(nick != nullptr ? nick->nick : nullptr));
}
// Callback of both lists made by registerList. Two kinds of notice are written and others pass in
// silence; item may be null.
EXPORT std::int32_t SDK_CALL statusUpdate(std::intptr_t list, std::intptr_t, std::int32_t kind,
                                          sdk::ListItem* item, std::intptr_t value) {
    if (kind == static_cast<std::int32_t>(sdk::ListNotice::activated) ||
        kind == static_cast<std::int32_t>(sdk::ListNotice::doubleClicked)) {
        journal("talk:statusUpdate " + std::to_string(kind) + " list " + std::to_string(list) + " " +
                text(item != nullptr ? item->text : nullptr));
    }
    (void)value;
    return 0;
}
EXPORT void SDK_CALL hideAll() {
    journal("talk:hideAll");
    // Sent while the toolkit still has its table, so clear has to come after it.
    toolkit.send(channelWindow, nullptr, "killWindow");
    toolkit.clear();
}
EXPORT void SDK_CALL unload() {
    journal("talk:menus opened " + std::to_string(windowMenu.opened) + ", cookies alive " +
            std::to_string(Cookie::alive));
    journal("talk:unload");
    unloaded = true;
}

// Two topics of preference pages, each page a plain child window with one check box.
namespace {
// Defined before display, which stores its address; getPrefEntries hands out display as the head
// and edit is reached from there.
sdk::PrefEntryNode edit{nullptr, nullptr, "Edit"};
sdk::PrefEntryNode display{&edit, nullptr, "Display"};
// The page on show, or null. Keeping it here lets the next showPrefsPtr destroy it.
HWND page = nullptr;
}  // namespace

// Must match the indexes for which getPrefName returns a name, 0 and 1.
EXPORT std::int32_t SDK_CALL getNumTopicEntries() {
    return 2;
}
EXPORT const char* SDK_CALL getPrefName(std::int32_t index) {
    return index == 0 ? "Windows" : index == 1 ? "Message History" : nullptr;
}
EXPORT sdk::PrefEntryNode* SDK_CALL getPrefEntries(const char* topic) {
    return topic != nullptr && std::string(topic) == "Windows" ? &display : nullptr;
}
// Removes the old page first, so at most one exists. A show of 0 or a null entry stops after that.
EXPORT void SDK_CALL showPrefsPtr(std::int32_t show, sdk::WindowHandle parent, const char* topic,
                                  const char* entry, sdk::PrefInfoBlock* info) {
    journal("talk:showPrefs " + std::to_string(show) + " " + text(topic) + " " + text(entry));
    if (page != nullptr) {
        ::DestroyWindow(page);
        page = nullptr;
    }
    if (show == 0 || entry == nullptr) {
        return;
    }
    if (info != nullptr) {
        // The size given to lstrcpynA includes the closing zero, so a long entry name is cut to
        // fit and still ends properly.
        lstrcpynA(info->pageName, entry, sizeof info->pageName);
        lstrcpynA(info->description, "Settings of this page, as the plug-in describes them.",
                  sizeof info->description);
    }
    // Dialog units, turned into pixels in place by MapDialogRect, which needs parent to be a
    // dialog. The edges span 256 by 251 units before the change.
    RECT place{98, 43, 354, 294};
    ::MapDialogRect(static_cast<HWND>(parent), &place);
    page = ::CreateWindowExA(WS_EX_CONTROLPARENT, "STATIC", nullptr, WS_CHILD | WS_VISIBLE, place.left,
                             place.top, place.right - place.left, place.bottom - place.top,
                             static_cast<HWND>(parent), nullptr, nullptr, nullptr);
    // A child of page, so destroying page removes it too. WS_EX_CONTROLPARENT on the page lets the
    // Tab key reach it.
    HWND box = ::CreateWindowExA(0, "BUTTON", (std::string("Use ") + entry + " settings of the skin").c_str(),
                                 WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 8, 8, 300, 20, page,
                                 nullptr, nullptr, nullptr);
    ::SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), 0);
}
// The check box is not stored anywhere, so apply, OK and cancel leave a line and the page stays as
// it is.
EXPORT void SDK_CALL prefApply(std::intptr_t) {
    journal("talk:prefApply");
}
EXPORT void SDK_CALL prefOk(std::intptr_t) {
    journal("talk:prefOk");
}
EXPORT void SDK_CALL prefCancel() {
    journal("talk:prefCancel");
}
