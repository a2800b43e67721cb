// The toolkit's calls into `talk`: the life of talk's control types, the channel bar's window,
// the windows' "onWindowDestroyed" notice and the events `talk` subscribed.

#include <algorithm>

#include "base/ascii.h"
#include "sdk/message_api.h"
#include "sdk/window_records.h"
#include "talk/core/talk_core.h"
#include "talk/core/window/message_window.h"

namespace talk {
namespace {

bool same(std::string_view a, std::string_view b) {
    return base::equalsFolded(a, b);
}

// The toolkit takes a plain function, so the object travels as the context. It is also handed on
// as the last argument, by which onToolkitEvent knows a registration of the core itself from one
// made for a message window.
std::intptr_t SDK_CALL channelBarCallback(std::intptr_t first, const char* name, const char* event,
                                          std::intptr_t data, void* context) {
    return static_cast<TalkCore*>(context)->onToolkitEvent(first, name, event, data, context);
}

// The values go to the list as the argument of a scroll request, so they are part of that call and
// not free to renumber.
enum class ScrollDirection : std::intptr_t { up = 1, down = -1 };

/// A rich-text control hears the commands of its window's own menu and its own "onCleanup". The
/// handlers are unregistered before the control goes, so the context is always live.
std::intptr_t SDK_CALL richTextSkinEvent(std::intptr_t, const char*, const char* event, std::intptr_t data,
                                         void* context) {
    auto* control = static_cast<RichTextControl*>(context);
    if (event == nullptr || control == nullptr) {
        return 0;
    }
    if (same(event, "onMenu")) {
        control->control->onMenuCommand(static_cast<int>(data));
    } else if (same(event, "onCleanup")) {
        // controlEvent calls cleanup() again when the toolkit sends the control's "cleanup", so
        // the control has to bear a second call.
        control->control->cleanup();
    }
    return 0;
}

/// The skin's outline of the control (or none: a rectangle), asked whenever it is placed.
void applySkinRegion(const sdk::Toolkit& toolkit, RichTextControl& control) {
    control.control->applySkinRegion(reinterpret_cast<HRGN>(
        toolkit.send(control.toolkitWindow, control.name.c_str(), "getRegion", std::intptr_t{0})));
}

}  // namespace

// What `first` means depends on the event. At "create" of a channel bar control it is the toolkit
// window; for a rich-text control it is the id that "create" returned, by which later events find
// the control. The result differs too: in the rich-text branches 1 mostly means done and -1 that
// there was no control or no data.
std::intptr_t TalkCore::controlEvent(std::intptr_t first, const std::string& type, const std::string& event,
                                     std::intptr_t data) {
    if (same(type, "webcam")) {
        return webcamControlEvent(first, event, data);
    }
    const bool richText = same(type, "display") || same(type, "chat-edit");
    const bool channelBar = same(type, "channels") || same(type, "scrollup-channels") ||
                            same(type, "scrolldown-channels") || same(type, "scrollbar-channels");
    if (same(event, "create")) {
        const auto* creation = reinterpret_cast<const sdk::ControlCreation*>(data);
        if (channelBar) {
            // The scroll controls register for "finishedCreation" each time, but the channel list
            // only while no list id is known.
            if (!same(type, "channels") || bar_.listId() == -1) {
                toolkit_.registerHandler(static_cast<std::int32_t>(first), nullptr, "finishedCreation",
                                         channelBarCallback, this, sdk::kNoHandlerChain);
            }
            // The list id is known while the control is made: the bar is attached at once, and
            // "finishedCreation", when the toolkit sends it, finds it attached.
            if (same(type, "channels") && bar_.listId() == -1) {
                finishChannelBar(static_cast<int>(first));
            }
            return 1;
        }
        if (!richText || creation == nullptr) {
            return 0;
        }
        // The control lives on the heap because its address is given to the handlers below as
        // their context; moving the unique_ptr into controls_, or growing that vector, leaves the
        // address unchanged.
        auto control = std::make_unique<RichTextControl>();
        control->id = nextControlId_++;
        control->kind =
            same(type, "chat-edit") ? richtext::ControlKind::Edit : richtext::ControlKind::Display;
        control->toolkitWindow = creation->toolkitWindow;
        control->name = creation->name != nullptr ? creation->name : "";
        control->owner = std::make_unique<window::ControlOwner>();
        if (control->kind == richtext::ControlKind::Edit) {
            auto edit = std::make_unique<richtext::EditControl>(*control->owner, pictures_, animator_);
            // The typed pointer is borrowed and must be taken before the move, which leaves `edit`
            // empty. Ownership stays with control->control.
            control->editBox = edit.get();
            control->control = std::move(edit);
        } else {
            auto display = std::make_unique<richtext::DisplayControl>(*control->owner, pictures_, animator_);
            control->display = display.get();
            control->control = std::move(display);
        }
        // The skin's attributes are applied before the window is created.
        control->control->applySkinAttributes(static_cast<const sdk::XmlNode*>(creation->skinElement));
        const RECT bounds{creation->bounds.left, creation->bounds.top, creation->bounds.right,
                          creation->bounds.bottom};
        control->skinEvents =
            toolkit_.registerHandler(control->toolkitWindow, nullptr, "onMenu", richTextSkinEvent,
                                     control.get(), sdk::kNoHandlerChain);
        // The first registration's result is passed in as the chain of the second, and the one
        // value kept afterwards is what "cleanup" hands to unregisterHandler.
        control->skinEvents =
            toolkit_.registerHandler(control->toolkitWindow, control->name.c_str(), "onCleanup",
                                     richTextSkinEvent, control.get(), control->skinEvents);
        // The outline is applied only once a window exists. If creation fails, the control is
        // still listed and its id returned, so a later "cleanup" can find and release it.
        if (control->control->createWindow(static_cast<HWND>(creation->parent), instance_, bounds)) {
            applySkinRegion(toolkit_, *control);
        }
        // Read before the move, after which `control` is null.
        const int id = control->id;
        controls_.push_back(std::move(control));
        return id;
    }
    if (same(event, "cleanup")) {
        if (!richText) {
            return 0;
        }
        // Taken out of the list before anything is called: destroying its window lets the host's
        // thread be re-entered, and a window made then adds controls to the list.
        const auto found = std::find_if(controls_.begin(), controls_.end(),
                                        [&](const auto& control) { return control->id == first; });
        if (found == controls_.end()) {
            return 0;
        }
        std::unique_ptr<RichTextControl> control = std::move(*found);
        controls_.erase(found);
        // The handlers carry the raw address of this control, so they go first. The exchange
        // leaves -1 behind, so the record no longer names a registration.
        toolkit_.unregisterHandler(std::exchange(control->skinEvents, -1));
        // The message window drops its pointer while the control still exists; the control itself
        // is destroyed when this branch returns. A control that no window has adopted has no one
        // to tell.
        if (auto* owner = static_cast<MessageWindow*>(control->owner->window())) {
            owner->forgetControl(control.get());
        }
        // Called explicitly, before the unique_ptr destroys the control, and only after the window
        // has let go of it.
        control->control->cleanup();
        return 0;
    }
    if (same(event, "finishedCreation")) {
        finishChannelBar(static_cast<int>(first));
        return 0;
    }
    if (same(event, "button-push") || same(event, "button-release")) {
        const bool up = same(type, "scrollup-channels");
        if (!up && !same(type, "scrolldown-channels")) {
            return 0;
        }
        const bool push = same(event, "button-push");
        // Pressing a button starts scrolling, with 1 for up and -1 for down; releasing it sends
        // stop with 0. The list therefore scrolls for as long as the button is held.
        sdk::ListRequest request{
            bar_.listId(),
            static_cast<std::int32_t>(push ? sdk::ScrollOperation::start : sdk::ScrollOperation::stop),
            push ? static_cast<std::intptr_t>(up ? ScrollDirection::up : ScrollDirection::down) : 0, 0};
        this->request(sdk::Component::list, static_cast<std::int32_t>(sdk::ListCode::scroll),
                      sdk::kHostInstance, &request);
        return 0;
    }
    // Only rich-text controls are looked up. For other types this stays null, and the branches
    // below answer -1.
    RichTextControl* control = richText ? findControl(first) : nullptr;
    if (same(event, "setVisible")) {
        // `data` is the address of an int here, not the flag itself, so zero means that no value
        // was given and not "hide".
        if (!richText || data == 0) {
            return richText || same(type, "webcam") ? (same(type, "webcam") ? 0 : -1) : -1;
        }
        if (control == nullptr) {
            return -1;
        }
        ::ShowWindow(control->control->hwnd(),
                     *reinterpret_cast<const int*>(data) != 0 ? SW_SHOWNA : SW_HIDE);
        return 1;
    }
    if (same(event, "setBlackAndWhite")) {
        if (control == nullptr) {
            return -1;
        }
        // Unlike "setVisible", this event carries the flag in `data` itself.
        control->control->setBlackAndWhite(data != 0);
        return 1;
    }
    if (same(event, "redraw")) {
        if (control == nullptr) {
            return -1;
        }
        control->control->redraw();
        return 1;
    }
    if (same(event, "setLocation")) {
        // The bar's scrollbar reports its new position by the same event that places other
        // controls, so `data` is a position here and not a rectangle. It is passed to the list as
        // it came.
        if (same(type, "scrollbar-channels")) {
            sdk::ListRequest request{bar_.listId(),
                                     static_cast<std::int32_t>(sdk::ScrollOperation::setPosition), data, 0};
            this->request(sdk::Component::list, static_cast<std::int32_t>(sdk::ListCode::scroll),
                          sdk::kHostInstance, &request);
            return -1;
        }
        if (same(type, "webcam")) {
            return 0;
        }
        if (control == nullptr || data == 0) {
            return -1;
        }
        const auto* edges = reinterpret_cast<const sdk::Rectangle*>(data);
        control->control->setLocation(RECT{edges->left, edges->top, edges->right, edges->bottom});
        // The skin is asked for its outline again after every move, since the earlier one was made
        // for the old place. The owning window then lays itself out around the new bounds.
        applySkinRegion(toolkit_, *control);
        if (auto* owner = static_cast<MessageWindow*>(control->owner->window())) {
            owner->layout();
        }
        return 1;
    }
    if (same(event, "setWindowConstraints")) {
        // The scrollbar's page is the visible height of the channel list: edges from 10 to 210
        // give a page of 200. Notices from any other window are ignored.
        if (first == channelBarWindow_ && data != 0) {
            const auto* edges = reinterpret_cast<const sdk::Rectangle*>(data);
            toolkit_.send(channelBarWindow_, "scrollbar-channels", "setPageSize",
                          static_cast<std::intptr_t>(edges->bottom - edges->top));
        }
        return 0;
    }
    return 0;
}

// Can run twice for one bar: from "create", while the list id is still -1, and again from
// "finishedCreation". The second call finds the id and the same window and returns, so the
// handlers are not registered twice. A different window gets its own handlers while the known list
// is kept.
void TalkCore::finishChannelBar(int window) {
    if (bar_.listId() != -1 && channelBarWindow_ == window) {
        return;
    }
    channelBarWindow_ = window;
    toolkit_.send(window, "scrollbar-channels", "setVertical", std::intptr_t{1});
    // The list is registered once only; the id stored here is what the scroll requests in
    // controlEvent send along.
    if (bar_.listId() == -1) {
        const auto listId = static_cast<int>(toolkit_.send(window, "channels", "getID", std::intptr_t{0}));
        bar_.setListId(listId);
        bar_.registerList(listId, sdk::kChannelBarStyle, listCallback_);
    }
    for (const auto& [control, event] :
         {std::pair{"scrollup-channels", "button-push"}, std::pair{"scrollup-channels", "button-release"},
          std::pair{"scrolldown-channels", "button-push"}, std::pair{"scrolldown-channels", "button-release"},
          std::pair{"scrollbar-channels", "setLocation"}, std::pair{"channels", "setWindowConstraints"}}) {
        toolkit_.registerHandler(window, control, event, channelBarCallback, this, sdk::kNoHandlerChain);
    }
    // Later size changes arrive as "setWindowConstraints", but the first page size has to be asked
    // for. The rectangle starts zeroed, so a call that fills nothing in gives a page of 0.
    sdk::Rectangle edges{};
    toolkit_.send(window, "channels", "getWindowConstraints", &edges);
    toolkit_.send(window, "scrollbar-channels", "setPageSize",
                  static_cast<std::intptr_t>(edges.bottom - edges.top));
}

// Sorts the toolkit's notices by event name. Names not handled here go on to controlEvent, with
// `name` as the control's type; this also works for the handlers of finishChannelBar, because they
// are registered under names such as "scrollup-channels" that controlEvent tests as types.
std::intptr_t TalkCore::onToolkitEvent(std::intptr_t first, const char* name, const char* event,
                                       std::intptr_t data, void* context) {
    if (event == nullptr) {
        return 0;
    }
    const std::string eventName = event;
    const std::string typeName = name != nullptr ? name : "";
    if (same(eventName, "onWindowDestroyed")) {
        // Only a registration made for a message window has that window as its context. With the
        // core itself as context the cast would be wrong, so the notice is dropped.
        if (context != this) {
            windowDestroyed(static_cast<MessageWindow*>(context));
        }
        return 0;
    }
    if (same(eventName, "onXMLParseCompletion")) {
        loadSkinDefinitions();
        registerAimLinks();
        return 0;
    }
    if (same(eventName, "onContainerCreation")) {
        if (data != 0) {
            onContainerCreated(*reinterpret_cast<const sdk::ContainerCreation*>(data));
        }
        return 0;
    }
    if (same(eventName, "http-complete") || same(eventName, "http-error")) {
        if (data != 0) {
            const auto& download = *reinterpret_cast<const sdk::DownloadNotice*>(data);
            if (same(eventName, "http-complete")) {
                onIconDownloaded(download);
            } else {
                onDownloadFailed(download);
            }
        }
        return 0;
    }
    if (same(eventName, "Message: IM Window Creation")) {
        // Only a window that is still ours is brought forward.
        WindowEntry* entry = nullptr;
        auto* window = reinterpret_cast<MessageWindow*>(data);
        // The pointer comes from the event and may be out of date, so the lookup has to stand
        // before the call that uses the window.
        if (first == 1 && window != nullptr && groupOfWindow(window, &entry) != nullptr) {
            window->bringToFront();
        }
        return 0;
    }
    if (same(eventName, "File Transfer: Initial Visibility")) {
        if (first == 1) {
            transferAlertOpened(static_cast<std::int32_t>(data));
        }
        return 0;
    }
    if (same(eventName, "onContainerDestroy")) {
        return 0;  // a container's own "onWindowDestroyed" removes its entry
    }
    return controlEvent(first, typeName, eventName, data);
}

}  // namespace talk
