#pragma once
/// The task menu that the host shows for `talk` as a whole: a submenu per connection with its
/// status window, its queries and its other windows, then the containers, the file transfers and
/// the cameras, or the one entry "No Windows Available".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/menu_node.h"
#include "talk/core/routing/chat_window.h"

namespace talk::window {

/// What a task-menu cookie's context is, by its command.
enum class TaskContext : std::int32_t {
    window = 0,
    container = 1,
    transfer = 2,
    ownCamera = 3,
    remoteCamera = 4
};

struct TaskWindow {
    WindowType type = WindowType::Query;
    std::string label;  ///< the entry's display name
    void* window = nullptr;
};

struct TaskGroup {
    std::string connectionName;
    std::vector<TaskWindow> windows;  ///< in entry order, only entries that have a window
};

struct TaskItem {
    std::string text;
    void* context = nullptr;
    TaskContext kind = TaskContext::container;
    bool separatorBefore = false;
};

/// A titled submenu after the connections ("Containers", "File Transfers", "Webcam").
struct TaskSection {
    std::string title;
    std::vector<TaskItem> items;
};

/// A container's title as the menu shows it: over 80 characters it is cut to 74 and "...".
std::string containerLabel(std::string_view title);

sdk::MenuNode* buildTaskMenu(const std::vector<TaskGroup>& groups, const std::vector<TaskSection>& sections,
                             sdk::MenuCallback callback);

}  // namespace talk::window
