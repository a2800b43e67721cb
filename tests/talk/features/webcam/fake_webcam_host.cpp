/*
 * Stands in for the toolkit, the list and the camera medium that the webcam code talks to. Calls
 * from the code under test arrive through the toolkit table or through `request`, and are recorded
 * in public containers that tests read. In the other direction `fire`, `tick` and `useMenu` call
 * the callbacks registered earlier, as a user or a timer would. The table holds plain functions
 * without a host argument, so they find their host through one static pointer, which allows one
 * live host at a time.
 */
#include "fake_webcam_host.h"

#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "sdk/medium_requests.h"
#include "sdk/menu_events.h"

namespace talk::webcam::testing {

// Set by the constructor and cleared by the destructor; a second host made meanwhile would receive
// the first one's toolkit calls.
FakeWebcamHost* FakeWebcamHost::current_ = nullptr;

std::optional<int> MemorySettings::readInt(std::string_view section, std::string_view key) const {
    // The map is keyed by owning strings, so the views are copied for the lookup. A missing key
    // gives no value, which differs from a stored 0.
    const auto found = values.find({std::string(section), std::string(key)});
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MemorySettings::writeInt(std::string_view section, std::string_view key, int value) {
    values[{std::string(section), std::string(key)}] = value;
}

FakeWebcamHost::FakeWebcamHost() {
    current_ = this;
    // Value initialisation leaves the entries not assigned below null.
    sdk::ToolkitTable table{};
    table.createWindow = createWindow;
    table.sendControlMessage = sendControlMessage;
    table.registerHandler = registerHandler;
    toolkit_.take(&table);
    // The process id and the object's address keep test processes running side by side out of each
    // other's folders.
    directory =
        std::filesystem::temp_directory_path() / ("velloran-webcam-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(directory / "temp");
    std::filesystem::create_directories(directory / "config");
}

FakeWebcamHost::~FakeWebcamHost() {
    // Windows go first, while `current_` is still set, because freeing their menus runs menu
    // callbacks.
    for (auto& [id, window] : windows) {
        killWindow(window);
    }
    // With an error code a failed removal is reported instead of thrown; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    current_ = nullptr;
}

sdk::CreatedWindow* FakeWebcamHost::createWindow(sdk::CreatedWindow* answer,
                                                 const sdk::WindowDescription* description) {
    // The answer says -1 unless a window is really made, so `refuseWindows` looks like a toolkit
    // that failed.
    answer->windowId = -1;
    if (!current_->refuseWindows) {
        const std::int32_t id = current_->nextWindow_++;
        current_->windows[id].description = *description;
        answer->windowId = id;
    }
    return answer;
}

std::intptr_t FakeWebcamHost::sendControlMessage(std::int32_t window, const char* control, const char* verb,
                                                 std::intptr_t argument) {
    return current_->control(window, control, verb, argument);
}

std::intptr_t FakeWebcamHost::registerHandler(std::int32_t window, const char* control, const char* event,
                                              sdk::ToolkitCallback callback, void* context, std::intptr_t) {
    FakeWebcamHost& host = *current_;
    // A null control means the window itself and is stored as "", the same form `fire` compares
    // with.
    host.handlers.push_back({window, control != nullptr ? control : "", event, callback, context});
    // Registering for the timer event is what starts the timer; `tick` does nothing until then.
    if (std::string_view(event) == "onTimer") {
        host.windows.at(window).timerRunning = true;
    }
    return static_cast<std::intptr_t>(host.handlers.size());
}

// The entry stays in `windows`, marked dead, so tests can still inspect it and late messages are
// noticed. Clearing the menus lets the destructor kill the window again without freeing them
// twice.
void FakeWebcamHost::killWindow(ToolkitWindow& window) {
    for (sdk::MenuNode* menu : window.menus) {
        sdk::menuFree(menu);  // its "menu-destroy" frees the root's cookie
    }
    window.menus.clear();
    window.alive = false;
}

// The meaning of `argument` depends on the verb: a text pointer, a number or a pointer to a
// description. Unknown verbs are accepted and answer 0, like the others.
std::intptr_t FakeWebcamHost::control(std::int32_t id, const char* control, const char* verb,
                                      std::intptr_t argument) {
    ToolkitWindow& window = windows.at(id);
    EXPECT_TRUE(window.alive) << verb << " sent to a killed window";
    const std::string name = control != nullptr ? control : "";
    const std::string_view command = verb;
    if (command == "setText") {
        window.texts[name] = reinterpret_cast<const char*>(argument);
    } else if (command == "enable") {
        window.enabled[name] = argument;
    } else if (command == "setVisible") {
        window.visible = argument != 0;
    } else if (command == "createControl") {
        const auto* description = reinterpret_cast<const sdk::ControlDescription*>(argument);
        window.controls.push_back(description->name);
        // The manager gets its capture window inside this call, before the creator of the control
        // continues. The bounds are edges, not sizes: left 10 and width 160 give right 170.
        if (std::string_view(description->type) == "webcam" && manager != nullptr) {
            CaptureControl capture;
            capture.toolkitWindow = id;
            capture.bounds = {description->left, description->top, description->left + description->width,
                              description->top + description->height};
            capture.visible = true;
            manager->createCaptureWindow(capture);
        }
    } else if (command == "addMenuItem") {
        const auto* entry = reinterpret_cast<const sdk::MenuBarEntry*>(argument);
        // The window owns this copy, and `killWindow` frees it.
        window.menus.push_back(sdk::menuCopy(static_cast<const sdk::MenuNode*>(entry->node)));
    } else if (command == "stopTimer") {
        window.timerRunning = false;
    } else if (command == "signalDisconnect") {
        // Drops all handlers of the window, the timer's included, so a later `fire` on it fails
        // the test.
        std::erase_if(handlers, [&](const Handler& handler) { return handler.window == id; });
        window.timerRunning = false;
    } else if (command == "killWindow") {
        killWindow(window);
    } else if (command == "setSlideByFile") {
        const auto* slide = reinterpret_cast<const sdk::SlideRequest*>(argument);
        window.slides.push_back(slide->first != nullptr ? slide->first : "");
    }
    return 0;
}

void FakeWebcamHost::fire(std::int32_t window, const char* control, const char* event, std::intptr_t data) {
    // Looping over the copy keeps the iteration valid when the callback adds or erases handlers.
    // Only the first match is called.
    const std::vector<Handler> listening = handlers;  // a handler may close the window
    for (const Handler& handler : listening) {
        if (handler.window == window && handler.event == event &&
            handler.control == (control ? control : "")) {
            handler.callback(window, control, event, data, handler.context);
            return;
        }
    }
    ADD_FAILURE() << "nobody listens to " << event << " of " << (control ? control : "the window");
}

// A stopped timer makes this a quiet no-op, and a missing handler is no failure either, unlike in
// `fire`.
void FakeWebcamHost::tick(std::int32_t id) {
    if (!windows.at(id).timerRunning) {
        return;
    }
    const std::vector<Handler> listening = handlers;
    for (const Handler& handler : listening) {
        if (handler.window == id && handler.event == "onTimer") {
            handler.callback(id, nullptr, "onTimer", 1, handler.context);
            return;
        }
    }
}

std::vector<std::string> FakeWebcamHost::useMenu(std::int32_t id, int menu, const char* choose) {
    sdk::MenuNode* root = windows.at(id).menus.at(static_cast<std::size_t>(menu));
    // Opening the root builds the items and returns the first one as an integer; the others follow
    // through `next`.
    auto* chain = reinterpret_cast<sdk::MenuNode*>(root->callback(-1, 0, sdk::kMenuOpen, root, root->data));
    std::vector<std::string> lines;
    sdk::MenuNode* chosen = nullptr;
    for (sdk::MenuNode* node = chain; node != nullptr; node = node->next) {
        if (node->kind == sdk::MenuKind::separator) {
            lines.push_back("-");
            continue;
        }
        lines.push_back(std::string(node->text) +
                        (node->icon != nullptr && std::string_view(node->icon) == "check" ? " [x]" : ""));
        // The match uses the bare text, without the " [x]" added to the returned line. If two
        // items share a text, the last one is chosen.
        if (choose != nullptr && std::string_view(node->text) == choose) {
            chosen = node;
        }
    }
    if (chosen != nullptr) {
        // The chosen node belongs to the chain, so it must be called before the chain is handed
        // back below.
        chosen->callback(-1, 0, sdk::kMenuSelect, chosen, chosen->data);
    }
    root->callback(-1, 0, sdk::kMenuOpenFinish, chain, nullptr);
    return lines;
}

std::intptr_t FakeWebcamHost::request(sdk::Component target, std::int32_t code, std::int32_t instance,
                                      void* block) {
    // List requests are answered here and never appear in `sent`.
    if (target == sdk::Component::list) {
        return list(code, *static_cast<const sdk::ListRequest*>(block));
    }
    // Some codes pass a number in place of a pointer, so the block is kept as a number and read
    // only for the codes below. Their names are copied, so the record does not depend on the
    // sender's memory later.
    SentRequest record{target, code, instance, reinterpret_cast<std::intptr_t>(block), {}};
    if (code == static_cast<std::int32_t>(sdk::ConnectCode::webcamRemoveViewer)) {
        record.name = static_cast<const char*>(block);
    } else if (code == static_cast<std::int32_t>(sdk::ConnectCode::webcamRemoteWindowClosed) ||
               code == static_cast<std::int32_t>(sdk::ConnectCode::webcamRestart)) {
        record.name = static_cast<const sdk::RemoteCameraRequest*>(block)->userName;
    }
    // Recording comes before the hook, so requests sent from inside it land after this one. The
    // hook gets the local record, because a nested request may reallocate `sent`.
    sent.push_back(record);
    if (onMediumRequest) {
        onMediumRequest(record);
    }
    return 0;
}

std::intptr_t FakeWebcamHost::list(std::int32_t code, const sdk::ListRequest& request) {
    EXPECT_EQ(request.listId, 7);
    if (code == static_cast<std::int32_t>(sdk::ListCode::countChildren)) {
        const auto* item = reinterpret_cast<const sdk::ListItem*>(request.argument);
        // Counts direct children only, not their descendants.
        return std::count_if(listEntries.begin(), listEntries.end(),
                             [&](const auto& entry) { return entry.second.parent == item->entryId; });
    }
    switch (static_cast<sdk::ListOperation>(request.operation)) {
        case sdk::ListOperation::add: {
            const auto* item = reinterpret_cast<const sdk::ListItem*>(request.argument);
            // Ids only grow and are not reused, so an id kept after its removal cannot hit a newer
            // entry.
            const std::int32_t id = nextEntry_++;
            listEntries[id] = {item->parent, item->text, item->stateName, item->owner, item->clickCallback};
            return id;
        }
        case sdk::ListOperation::update: {
            const auto* item = reinterpret_cast<const sdk::ListItem*>(request.argument);
            EXPECT_TRUE(listEntries.contains(item->entryId));
            // Only the button state is taken over. The second `contains` is needed because a
            // failed expectation does not stop the function, and indexing would create the missing
            // entry.
            if (item->buttonSet != nullptr && listEntries.contains(item->entryId)) {
                listEntries[item->entryId].buttonState = item->buttonSet->shownState;
            }
            return 0;
        }
        case sdk::ListOperation::remove: {
            // Here the argument points to a bare id, not to a list item.
            const std::int32_t id = *reinterpret_cast<const std::int32_t*>(request.argument);
            EXPECT_TRUE(listEntries.contains(id)) << "entry " << id << " removed twice";
            listEntries.erase(id);
            return 0;
        }
        default:
            return 0;
    }
}

// Returns copies in sending order, so the result stays valid when more requests arrive.
std::vector<SentRequest> FakeWebcamHost::sentToMedium(std::int32_t code) const {
    std::vector<SentRequest> matching;
    for (const SentRequest& request : sent) {
        if (request.target == sdk::Component::connect && request.code == code) {
            matching.push_back(request);
        }
    }
    return matching;
}

}  // namespace talk::webcam::testing
