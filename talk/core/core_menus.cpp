// The task menu of `talk` as a whole, and the menus a medium attaches to windows ("talk" request
// 100). Cookies are checked against the live objects before use: a window can close while its
// menu is open.

#include "base/ascii.h"
#include "sdk/menu_events.h"
#include "talk/core/talk_core.h"
#include "talk/core/window/message_window.h"
#include "talk/core/window/task_menu.h"

namespace talk {
namespace {

TalkCore*& liveCore() {
    static TalkCore* core = nullptr;
    return core;
}

}  // namespace

void TalkCore::makeTaskMenu() {
    liveCore() = this;
    taskMenu_ = sdk::menuNodeNew();
    taskMenu_->kind = sdk::MenuKind::root;
    taskMenu_->depth = 1;
    taskMenu_->callback = onTaskMenu;
    taskMenu_->data = sdk::newMenuCookie(this, static_cast<std::int32_t>(window::TaskContext::window));
}

void TalkCore::freeTaskMenu() {
    if (liveCore() == this) {
        liveCore() = nullptr;
    }
    if (taskMenu_ != nullptr) {
        delete static_cast<sdk::MenuCookie*>(taskMenu_->data);
        taskMenu_->data = nullptr;
        taskMenu_->callback = nullptr;
        sdk::menuFree(std::exchange(taskMenu_, nullptr));
    }
}

MessageWindow* TalkCore::findLiveWindow(const void* window) {
    if (!MessageWindow::isLive(window)) {
        return nullptr;
    }
    for (const auto& record : dispatcher_.groups()) {
        for (const auto& entry : record.group->entries()) {
            if (static_cast<const void*>(static_cast<MessageWindow*>(entry->window.get())) == window) {
                return static_cast<MessageWindow*>(entry->window.get());
            }
        }
    }
    return nullptr;
}

sdk::MenuNode* TalkCore::buildTaskMenu() {
    std::vector<window::TaskGroup> groups;
    for (const auto& record : dispatcher_.groups()) {
        window::TaskGroup group;
        group.connectionName = record.group->connectionName().value_or("");
        for (const auto& entry : record.group->entries()) {
            if (entry->window != nullptr) {
                group.windows.push_back(
                    {entry->type, entry->shownName(), static_cast<MessageWindow*>(entry->window.get())});
            }
        }
        groups.push_back(std::move(group));
    }
    std::vector<window::TaskSection> sections;
    window::TaskSection containers{"Containers", {}};
    for (const auto& container : containers_) {
        const auto title = toolkit_.send(container->window, nullptr, "getText", std::intptr_t{0});
        if (title != 0 && title != -1) {
            containers.items.push_back({window::containerLabel(reinterpret_cast<const char*>(title)),
                                        container.get(), window::TaskContext::container});
        }
    }
    if (!containers.items.empty()) {
        sections.push_back(std::move(containers));
    }
    addFeatureTaskSections(sections);
    return window::buildTaskMenu(groups, sections, onTaskMenu);
}

void TalkCore::selectTaskItem(const sdk::MenuCookie& cookie) {
    // Every context is looked up in its list first: it may have gone while the menu was open.
    switch (static_cast<window::TaskContext>(cookie.command)) {
        case window::TaskContext::window:
            if (MessageWindow* window = findLiveWindow(cookie.context)) {
                window->bringToFront();
            }
            break;
        case window::TaskContext::container:
            for (const auto& container : containers_) {
                if (container.get() == cookie.context) {
                    toolkit_.send(container->window, nullptr, "bringToFront", std::intptr_t{1});
                }
            }
            break;
        case window::TaskContext::transfer:
        case window::TaskContext::ownCamera:
        case window::TaskContext::remoteCamera:
            selectFeatureTaskItem(cookie);
            break;
    }
}

std::intptr_t SDK_CALL TalkCore::onTaskMenu(std::intptr_t, std::intptr_t, const char* event,
                                            sdk::MenuNode* node, void* data) {
    auto* cookie = static_cast<sdk::MenuCookie*>(data);
    TalkCore* core = liveCore();
    switch (sdk::menuEventNamed(event)) {
        case sdk::MenuEvent::open:
            if (core != nullptr && cookie != nullptr && cookie->context == core) {
                return reinterpret_cast<std::intptr_t>(core->buildTaskMenu());
            }
            return 0;
        case sdk::MenuEvent::openFinish:
            sdk::menuFreeWithItemData<sdk::MenuCookie>(node);
            return 0;
        case sdk::MenuEvent::select:
            if (core != nullptr && cookie != nullptr && cookie->context != nullptr) {
                core->selectTaskItem(*cookie);
            }
            return 0;
        case sdk::MenuEvent::destroy:
            // Only the root's copy reports its end here; the items' cookies go with their chain.
            if (node != nullptr && node->kind == sdk::MenuKind::root && cookie != nullptr &&
                (core == nullptr || cookie->context != core)) {
                delete cookie;
            }
            return 0;
        case sdk::MenuEvent::other:
            return 0;
    }
    return 0;
}

std::intptr_t TalkCore::attachMenu(const sdk::MenuAttachRequest& request) {
    bool taken = false;
    for (const auto& record : dispatcher_.groups()) {
        if (record.connectionId != request.connectionId || record.mediumId != request.mediumId) {
            continue;
        }
        ConnectionGroup& group = *record.group;
        WindowEntry* entry =
            request.listEntry != sdk::kFindByName ? group.findEntryByNumber(request.listEntry) : nullptr;
        const char* name = request.kind == sdk::MenuAttachKind::member ? request.extra : request.name;
        if (entry == nullptr && name != nullptr) {
            // A DCC chat and an encrypted one share their peer's name: the menus belong to the
            // window that was just opened.
            entry = group.lastUsed(name);
        }
        if (entry == nullptr) {
            continue;
        }
        // One copy at most: the end of each copy reports the end of the root's one datum.
        if (auto* window = static_cast<MessageWindow*>(entry->window.get());
            window != nullptr && window->applyMediumMenu(request)) {
            taken = true;
            break;
        }
    }
    if (!taken && request.root != nullptr) {
        // A root that no window keeps is given back at once, which reports "menu-destroy".
        sdk::menuFree(sdk::menuCopy(request.root));
    }
    return 0;
}

}  // namespace talk
