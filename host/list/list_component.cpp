#include "host/list/list_component.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

using sdk::ListCode;
using sdk::ListItem;
using sdk::ListOperation;
using sdk::ListRequest;

}  // namespace

ListComponent& ListComponent::instance() {
    static ListComponent component;
    return component;
}

int ListComponent::newList(HWND) {
    const int id = nextList_++;
    lists_[id];
    return id;
}

HWND ListComponent::makeWindow(int listId, HWND parent) {
    List& list = lists_[listId];
    list.window =
        ::CreateWindowExA(0, "LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0,
                          0, 0, 0, parent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    refresh(list);
    return list.window;
}

void ListComponent::refresh(List& list) {
    if (list.window == nullptr) {
        return;
    }
    ::SendMessageA(list.window, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(list.window, LB_RESETCONTENT, 0, 0);
    for (const Entry& entry : list.entries) {
        const std::string shown = std::string(static_cast<std::size_t>(entry.depth) * 4, ' ') + entry.text;
        ::SendMessageA(list.window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    }
    ::SendMessageA(list.window, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list.window, nullptr, TRUE);
}

std::intptr_t ListComponent::request(int code, void* block) {
    if (block == nullptr) {
        return 0;
    }
    const auto* request = static_cast<const ListRequest*>(block);
    const auto found = lists_.find(request->listId);
    if (found == lists_.end()) {
        return 0;
    }
    List& list = found->second;
    const auto operation = static_cast<ListOperation>(request->operation);
    const auto* item = reinterpret_cast<const ListItem*>(request->argument);
    if (static_cast<ListCode>(code) == ListCode::countChildren) {
        const int parent = item != nullptr ? item->entryId : -1;
        return std::count_if(list.entries.begin(), list.entries.end(),
                             [&](const Entry& e) { return e.parent == parent; });
    }
    if (static_cast<ListCode>(code) != ListCode::items) {
        return 0;
    }
    switch (operation) {
        case ListOperation::clear:
            list.entries.clear();
            break;
        case ListOperation::add: {
            if (item == nullptr) {
                return -1;
            }
            Entry entry{nextEntry_++, item->parent, "", 0};
            const char* text = item->text;
            entry.text = text != nullptr ? text : "";
            const int position = item->position;
            auto parent = std::find_if(list.entries.begin(), list.entries.end(),
                                       [&](const Entry& e) { return e.id == entry.parent; });
            if (parent != list.entries.end()) {
                entry.depth = parent->depth + 1;
            }
            auto at = list.entries.end();
            if (position == sdk::kPositionFolder) {
                at = parent != list.entries.end() ? parent + 1 : list.entries.begin();
            } else if (position == sdk::kPositionLast && parent != list.entries.end()) {
                at = parent + 1;
                while (at != list.entries.end() && at->depth > parent->depth) {
                    ++at;
                }
            } else if (position >= 0) {
                at = std::find_if(list.entries.begin(), list.entries.end(),
                                  [&](const Entry& e) { return e.id == position; });
                if (at != list.entries.end()) {
                    const int depth = at->depth;
                    ++at;
                    while (at != list.entries.end() && at->depth > depth) {
                        ++at;
                    }
                }
            }
            const int id = entry.id;
            list.entries.insert(at, std::move(entry));
            refresh(list);
            return id;
        }
        case ListOperation::update: {
            if (item == nullptr) {
                return 0;
            }
            const int id = item->entryId;
            const int mask = item->changeMask;
            const auto entry = std::find_if(list.entries.begin(), list.entries.end(),
                                            [&](const Entry& e) { return e.id == id; });
            if (entry != list.entries.end() && (mask & sdk::kChangeText) != 0) {
                const char* text = item->text;
                entry->text = text != nullptr ? text : "";
                refresh(list);
            }
            break;
        }
        case ListOperation::remove: {
            if (item == nullptr) {
                return 0;
            }
            const int id = *reinterpret_cast<const std::int32_t*>(request->argument);
            const auto entry = std::find_if(list.entries.begin(), list.entries.end(),
                                            [&](const Entry& e) { return e.id == id; });
            if (entry != list.entries.end()) {
                // Removing a parent removes its children.
                auto end = entry + 1;
                while (end != list.entries.end() && end->depth > entry->depth) {
                    ++end;
                }
                list.entries.erase(entry, end);
                refresh(list);
            }
            break;
        }
        case ListOperation::registerList:
            if (item != nullptr) {
                list.callback = item->handler.callback;
            }
            break;
    }
    return 0;
}

}  // namespace host
