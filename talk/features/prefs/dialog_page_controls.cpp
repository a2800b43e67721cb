/*
 * Carries out the page operations as Win32 messages to the dialog's child windows, and keeps no
 * copy of what they show. Tree nodes and list rows carry their identity in lParam: a tree node
 * holds its entry index plus one, a list row its key. Selection, search, removal and sorting go by
 * these values, so they hold when rows change position.
 */
#include "talk/features/prefs/dialog_page_controls.h"

#include <commctrl.h>

namespace talk::prefs {
namespace {

/// A tree node's data is kept one above its index, so that 0 marks a heading.
constexpr LPARAM kHeading = 0;

// LVM_SORTITEMS passes the lParam of two rows, here their keys, and as third argument the address
// of the caller's function.
int CALLBACK compareRows(LPARAM first, LPARAM second, LPARAM compare) {
    const auto& function = *reinterpret_cast<const std::function<int(RowKey, RowKey)>*>(compare);
    return function(static_cast<RowKey>(first), static_cast<RowKey>(second));
}

// The start value -1 searches from the first row. The result is -1 when no row has the key.
int rowOf(HWND list, RowKey key) {
    LVFINDINFOA find{};
    find.flags = LVFI_PARAM;
    find.lParam = static_cast<LPARAM>(key);
    return static_cast<int>(
        ::SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

}  // namespace

bool DialogPageControls::checked(int control) const {
    return ::IsDlgButtonChecked(dialog_, control) == BST_CHECKED;
}

void DialogPageControls::setChecked(int control, bool on) {
    ::CheckDlgButton(dialog_, control, on ? BST_CHECKED : BST_UNCHECKED);
}

std::string DialogPageControls::text(int control, std::size_t limit) const {
    // One byte more than the limit leaves room for the terminating null. With a limit of 5, the
    // text "abcdefg" is read into 6 bytes and comes back as "abcde".
    std::string buffer(limit + 1, '\0');
    const UINT length = ::GetDlgItemTextA(dialog_, control, buffer.data(), static_cast<int>(buffer.size()));
    // The returned length excludes the null and is 0 for an empty text or a failed call, so the
    // result is then empty.
    buffer.resize(length);
    return buffer;
}

void DialogPageControls::setText(int control, std::string_view text) {
    ::SetDlgItemTextA(dialog_, control, std::string(text).c_str());
}

void DialogPageControls::enable(int control, bool on) {
    ::EnableWindow(item(control), on ? TRUE : FALSE);
}

void DialogPageControls::setItems(int control, const std::vector<std::string>& items) {
    // The old items are removed first, so a second call replaces the list and does not append to
    // it.
    HWND combo = item(control);
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& text : items) {
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

int DialogPageControls::selected(int control) const {
    const LRESULT index = ::SendMessageA(item(control), CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

void DialogPageControls::select(int control, int index) {
    ::SendMessageA(item(control), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Each node's parent must stand before it in nodes, since its handle is looked up among those
// already made. A negative parent puts the node at the root.
void DialogPageControls::setTree(int control, const std::vector<TreeNode>& nodes) {
    HWND tree = item(control);
    ::SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    std::vector<HTREEITEM> made;
    made.reserve(nodes.size());
    for (const TreeNode& node : nodes) {
        TVINSERTSTRUCTA insert{};
        insert.hParent = node.parent >= 0 ? made[static_cast<std::size_t>(node.parent)] : TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
        insert.item.pszText = const_cast<char*>(node.text.c_str());
        // Entry 0 is stored as 1 and entry 4 as 5, which leaves 0 free for headings; treeSelection
        // subtracts the one again.
        insert.item.lParam = node.data ? static_cast<LPARAM>(*node.data + 1) : kHeading;
        insert.item.stateMask = TVIS_BOLD;
        insert.item.state = node.data ? 0 : TVIS_BOLD;
        made.push_back(reinterpret_cast<HTREEITEM>(
            ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert))));
    }
    // Expanding waits until all nodes are in, because an item without children cannot be expanded.
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        if (!nodes[index].data) {
            ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(made[index]));
        }
    }
    // Expanding may have scrolled the tree, so the first node is brought back into view.
    if (!made.empty()) {
        ::SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(made.front()));
    }
}

std::optional<std::size_t> DialogPageControls::treeSelection(int control) const {
    HWND tree = item(control);
    const auto chosen = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (chosen == nullptr) {
        return std::nullopt;
    }
    TVITEMA node{};
    node.mask = TVIF_PARAM | TVIF_HANDLE;
    node.hItem = chosen;
    // A heading counts as no selection, so callers get an index only for a real entry.
    if (::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&node)) == FALSE ||
        node.lParam == kHeading) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(node.lParam - 1);
}

void DialogPageControls::setColumns(int control, const std::vector<ListColumn>& columns) {
    HWND list = item(control);
    ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (std::size_t index = 0; index < columns.size(); ++index) {
        // The heading is copied to get a null-terminated string, which the message needs; it has
        // to live until the column is inserted.
        const std::string heading(columns[index].heading);
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<char*>(heading.c_str());
        column.cx = columns[index].width;
        column.iSubItem = static_cast<int>(index);
        ::SendMessageA(list, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
    }
}

void DialogPageControls::insertRowAtTop(int control, RowKey key, const std::vector<std::string>& texts) {
    HWND list = item(control);
    LVITEMA row{};
    row.mask = LVIF_TEXT | LVIF_PARAM;
    row.iItem = 0;
    row.pszText = const_cast<char*>(texts.empty() ? "" : texts[0].c_str());
    row.lParam = static_cast<LPARAM>(key);
    // The message returns the row's actual position, which the cell texts below need; a list that
    // sorts itself may not put it at 0.
    const auto index =
        static_cast<int>(::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row)));
    // Column 0 was filled by the insertion, so the remaining texts start at 1.
    for (std::size_t column = 1; column < texts.size(); ++column) {
        LVITEMA cell{};
        cell.iSubItem = static_cast<int>(column);
        cell.pszText = const_cast<char*>(texts[column].c_str());
        ::SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&cell));
    }
}

bool DialogPageControls::removeRow(int control, RowKey key) {
    HWND list = item(control);
    const int index = rowOf(list, key);
    // An unknown key gives index -1 and returns false without sending the delete message.
    return index >= 0 && ::SendMessageA(list, LVM_DELETEITEM, static_cast<WPARAM>(index), 0) != FALSE;
}

// Goes by the selection mark, which is a property of the list apart from the rows' selected state;
// markFirstRow therefore sets both.
std::optional<RowKey> DialogPageControls::markedRow(int control) const {
    HWND list = item(control);
    const auto index = static_cast<int>(::SendMessageA(list, LVM_GETSELECTIONMARK, 0, 0));
    if (index < 0) {
        return std::nullopt;
    }
    LVITEMA row{};
    row.mask = LVIF_PARAM;
    row.iItem = index;
    if (::SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&row)) == FALSE) {
        return std::nullopt;
    }
    return static_cast<RowKey>(row.lParam);
}

void DialogPageControls::markFirstRow(int control) {
    HWND list = item(control);
    // An empty list has no row 0 to select, so nothing is marked.
    if (::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 0) {
        return;
    }
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    ::SendMessageA(list, LVM_SETSELECTIONMARK, 0, 0);
}

// SendMessage returns only when the sort is finished, so the address of compare stays valid for
// every comparison.
void DialogPageControls::sortRows(int control, const std::function<int(RowKey, RowKey)>& compare) {
    ::SendMessageA(item(control), LVM_SORTITEMS, reinterpret_cast<WPARAM>(&compare),
                   reinterpret_cast<LPARAM>(&compareRows));
}

// Only marks the whole dialog for repainting, background included; the painting itself comes with
// a later WM_PAINT.
void DialogPageControls::repaint() {
    ::InvalidateRect(dialog_, nullptr, TRUE);
}

}  // namespace talk::prefs
