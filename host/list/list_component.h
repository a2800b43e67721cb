#pragma once
/// The "list" component: the tree lists of the channel bar, the nick lists and the contacts. Each
/// list's entries live in a `ListTree`; its window is an owned-drawn control that paints only the
/// visible rows (icon, text, glow, the minimised mark), scrolls, follows the keyboard, shows an
/// entry's menu, and tells the list's registered callback what the user did.

#include "host/list/list_tree.h"
#include "host/relay/relay.h"
#include "sdk/list_protocol.h"
#include "win32/unique_handle.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace host {

class ListComponent : public Component {
public:
    static ListComponent& instance();
    std::intptr_t request(int code, void* block) override;
    int newList(HWND owner);
    HWND makeWindow(int listId, HWND parent);
    /// Shows a menu chain for a list (the toolkit's menus).
    void setMenuShower(std::function<int(HWND, sdk::MenuNode*, POINT)> shower) {
        showMenu_ = std::move(shower);
    }

    /// A list of the host's own (the contacts), with the host's callback.
    void registerOwn(int listId, sdk::ListCallback callback, bool sorted);
    ListTree* tree(int listId);
    /// A plug-in's library is about to be freed: the lists it registered tell it nothing more.
    void forgetModule(HMODULE module);
    void changed(int listId);

    struct List {
        int id = 0;
        HWND window = nullptr;
        ListTree tree;
        sdk::ListCallback callback = nullptr;
        int top = 0;  ///< the first row shown
        int selected = -1;
        int hover = -1;
        int scrollStep = 0;  ///< rows per tick while a scroll button is held
        int lastNotifiedTop = -1;
        int lastNotifiedSize = -1;
        win32::Window tooltip;
        std::string tooltipText;
        bool refreshPosted = false;  ///< a refresh is due when its timer fires
    };
    LRESULT windowProcedure(List& list, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    ListComponent() = default;
    std::intptr_t items(List& list, sdk::ListOperation operation, std::intptr_t argument);
    void update(List& list, const sdk::ListItem& item);
    void notify(List& list, sdk::ListNotice kind, int entryId, std::intptr_t value);
    void paint(List& list, HDC dc, const RECT& client);
    void scrollTo(List& list, int top);
    void select(List& list, int row, bool activate);
    /// A click on an entry that has a callback of its own tells that callback.
    void clicked(List& list, int entryId);
    void openMenu(List& list, int entryId, POINT at);
    int rowAt(const List& list, int y) const;
    int pageRows(const List& list) const;
    void refresh(List& list);
    void refreshSoon(List& list);

    std::map<int, List> lists_;
    std::function<int(HWND, sdk::MenuNode*, POINT)> showMenu_;
    int nextList_ = 1;
    win32::Font font_;
    win32::Font bold_;
};

}  // namespace host
