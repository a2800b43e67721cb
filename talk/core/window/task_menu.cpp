/*
 * Builds the host's task menu as a linked chain of nodes: connection submenus first, then the
 * titled sections. Each submenu is collected in its own chain and attached only if it received an
 * entry, so empty groups and sections leave no trace. Window and section entries carry a cookie
 * with a context pointer and its TaskContext, from which the callback can tell what was chosen.
 */
#include "talk/core/window/task_menu.h"

#include "sdk/menu_events.h"

namespace talk::window {
namespace {

// A title of 80 bytes stays whole; one of 81 becomes 74 bytes plus three dots, 77 in all.
constexpr std::size_t kLongestLabel = 80;
constexpr std::size_t kCutLabel = 74;

void addItem(sdk::MenuNode** head, const char* icon, const std::string& text, void* context, TaskContext kind,
             sdk::MenuCallback callback) {
    sdk::menuAddItem(head, sdk::MenuKind::item, icon, text.c_str(), nullptr, true,
                     sdk::newMenuCookie(context, static_cast<std::int32_t>(kind)), callback);
}

void addSeparator(sdk::MenuNode** head) {
    sdk::menuAddItem(head, sdk::MenuKind::separator, nullptr, nullptr, nullptr, true, nullptr, nullptr);
}

}  // namespace

std::string containerLabel(std::string_view title) {
    if (title.size() > kLongestLabel) {
        return std::string(title.substr(0, kCutLabel)) + "...";
    }
    return std::string(title);
}

sdk::MenuNode* buildTaskMenu(const std::vector<TaskGroup>& groups, const std::vector<TaskSection>& sections,
                             sdk::MenuCallback callback) {
    sdk::MenuNode* chain = nullptr;
    for (const TaskGroup& group : groups) {
        sdk::MenuNode* windows = nullptr;
        // Status windows, then queries, then every other window; a separator between passes.
        const auto pass = [](WindowType type) {
            return type == WindowType::Console ? 0 : type == WindowType::Query ? 1 : 2;
        };
        // `earlier` records that a previous pass added something. With a console and a channel but
        // no query, pass 1 adds nothing and pass 2 still puts exactly one separator before the
        // channel.
        bool earlier = false;
        for (int current = 0; current < 3; ++current) {
            bool added = false;
            for (const TaskWindow& window : group.windows) {
                if (pass(window.type) != current) {
                    continue;
                }
                if (!added && earlier) {
                    addSeparator(&windows);
                }
                added = true;
                addItem(&windows, nullptr, current == 0 ? std::string("Status Window") : window.label,
                        window.window, TaskContext::window, callback);
            }
            earlier = earlier || added;
        }
        if (windows != nullptr) {
            sdk::menuAddSubmenu(&chain, group.connectionName.c_str(), windows);
        }
    }
    for (const TaskSection& section : sections) {
        sdk::MenuNode* items = nullptr;
        for (const TaskItem& item : section.items) {
            // A separator asked for before the first item is dropped, so a section never opens
            // with one.
            if (item.separatorBefore && items != nullptr) {
                addSeparator(&items);
            }
            addItem(&items, nullptr, item.text, item.context, item.kind, callback);
        }
        if (items != nullptr) {
            sdk::menuAddSubmenu(&chain, section.title.c_str(), items);
        }
    }
    if (chain == nullptr) {
        // This entry has a null cookie although it carries the callback, so there is no context or
        // kind to read from it.
        sdk::menuAddItem(&chain, sdk::MenuKind::item, "error", "No Windows Available", nullptr, true, nullptr,
                         callback);
    }
    return chain;
}

}  // namespace talk::window
