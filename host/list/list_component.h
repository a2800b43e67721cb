#pragma once
/// The "list" component: tree lists for the channel bar and the nick lists. Entries keep their
/// place by position (-2 first, -1 last, otherwise after the named entry); removing a parent
/// removes its children. Each list shows in a native list box.

#include "host/relay/relay.h"
#include "sdk/list_protocol.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {

class ListComponent : public Component {
public:
    static ListComponent& instance();
    std::intptr_t request(int code, void* block) override;
    int newList(HWND owner);
    HWND makeWindow(int listId, HWND parent);

private:
    struct Entry {
        int id;
        int parent;
        std::string text;
        int depth;
    };
    struct List {
        HWND window = nullptr;
        std::vector<Entry> entries;  // in shown order
        sdk::ListCallback callback = nullptr;
    };
    void refresh(List& list);

    std::map<int, List> lists_;
    int nextList_ = 1;
    int nextEntry_ = 1;
};

}  // namespace host
