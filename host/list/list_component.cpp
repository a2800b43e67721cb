/*
 * Keeps lists by number, each with a tree of entries, a callback and, for part of its life, a
 * window that draws it. Plug-ins reach a list through request, the host through tree, changed and
 * registerOwn. Item changes alter the tree at once but share one delayed refresh, while scrolling,
 * selecting and resizing refresh directly. A refresh limits the top row, sets the scroll bar and
 * reports a new size or position; mouse and keyboard input travels back through notify or an
 * entry's own click callback.
 */
#include "host/list/list_component.h"

#include "host/toolkit/icon_store.h"
#include "win32/module_code.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>

namespace host {

namespace {

using sdk::ListCode;
using sdk::ListItem;
using sdk::ListNotice;
using sdk::ListOperation;
using sdk::ListRequest;
using sdk::ScrollOperation;

constexpr char kListClass[] = "VelloranList";
// Rows share one height, so hit testing, page size and painting all turn pixels into rows by
// dividing by it. They must keep using the same value.
constexpr int kRowHeight = 22;
constexpr int kIndent = 16;
constexpr int kIconSize = 16;
constexpr int kPadding = 6;
constexpr int kTooltipWidth = 360;
// Both timers belong to the list's window and WM_TIMER tells them apart by this id, so it must
// differ from kRefreshTimer.
constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT kScrollInterval = 60;
/// Set when a list's items change: one refresh for a whole burst of changes, and at most one for
/// each frame while a crowd keeps changing them.
constexpr UINT_PTR kRefreshTimer = 2;
constexpr UINT kRefreshDelay = 30;
// The skin's colours: one accent, a soft hover and a warm mark for mentions.
constexpr COLORREF kAccent = RGB(0x1f, 0x6f, 0xd1);
constexpr COLORREF kHover = RGB(0xe8, 0xf0, 0xfb);
constexpr COLORREF kText = RGB(0x1d, 0x23, 0x2b);
constexpr COLORREF kSecondText = RGB(0x6b, 0x74, 0x80);
constexpr COLORREF kMention = RGB(0xd1, 0x4b, 0x1f);
constexpr COLORREF kBackground = RGB(0xff, 0xff, 0xff);

// Building a std::string from a null pointer is undefined, so null becomes the empty string.
std::string text(const char* value) {
    return value != nullptr ? value : "";
}

/// The image an icon set shows: with six states (a console) the shown index picks a group of three.
std::vector<std::string> imagesOf(const sdk::IconStateSet* set) {
    std::vector<std::string> images;
    if (set == nullptr || set->imageNames == nullptr || set->count <= 0) {
        return images;
    }
    // Six names give images 0 and 3; three names or fewer give only image 0. The shown state then
    // indexes this shorter vector.
    for (int i = 0; i < set->count; i += 3) {
        images.push_back(text(set->imageNames[i]));
    }
    return images;
}

/// Whether two states of a scroll bar draw the same: its place, its thumb and its parts' states.
bool drawsAlike(const SCROLLBARINFO& a, const SCROLLBARINFO& b) {
    return ::EqualRect(&a.rcScrollBar, &b.rcScrollBar) && a.xyThumbTop == b.xyThumbTop &&
           a.xyThumbBottom == b.xyThumbBottom &&
           std::equal(std::begin(a.rgstate), std::end(a.rgstate), b.rgstate);
}

/// Gives a list's scroll bar its range, page and position. Drawing the bar costs about as much as
/// painting the rows, and a crowd joining changes the range with every refresh while the thumb
/// stays where it is: the bar is drawn again only when it would look different.
void setScrollBar(HWND window, const SCROLLINFO& info) {
    SCROLLBARINFO before{sizeof before};
    // When the bar can't be read there is nothing to compare, and the frame is redrawn with the
    // rows.
    const bool known = ::GetScrollBarInfo(window, OBJID_VSCROLL, &before) != 0;
    ::SetScrollInfo(window, SB_VERT, &info, FALSE);
    // Read after the new values were set without drawing, so the two records compare the bar on
    // screen with the one now due. The rows are invalidated either way; only the frame is spared.
    SCROLLBARINFO after{sizeof after};
    if (known && ::GetScrollBarInfo(window, OBJID_VSCROLL, &after) != 0 && drawsAlike(before, after)) {
        ::InvalidateRect(window, nullptr, FALSE);
    } else {
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOERASE);
    }
}

LRESULT CALLBACK listWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // CreateWindowExA passes the List here, and keeping it in the window's user data ties later
    // messages to their list.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* list = reinterpret_cast<ListComponent::List*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    // Holds for messages sent before WM_NCCREATE and for those after WM_DESTROY has cleared the
    // pointer.
    if (list == nullptr) {
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    return ListComponent::instance().windowProcedure(*list, window, message, wParam, lParam);
}

}  // namespace

ListComponent& ListComponent::instance() {
    static ListComponent component;
    return component;
}

// The new list has a number and no entries yet; makeWindow gives it something to draw in.
int ListComponent::newList(HWND) {
    const int id = nextList_++;
    lists_[id].id = id;
    return id;
}

// Null for an unknown list. Whoever alters the tree through this pointer must call changed
// afterwards, since the tree itself refreshes nothing here.
ListTree* ListComponent::tree(int listId) {
    const auto found = lists_.find(listId);
    return found != lists_.end() ? &found->second.tree : nullptr;
}

// Clears the list callbacks that point into this module's code, so that notify, which skips a null
// callback, does not call into it any more. The lists and their entries stay.
void ListComponent::forgetModule(HMODULE module) {
    for (auto& [id, list] : lists_) {
        if (win32::isCodeOf(module, list.callback)) {
            list.callback = nullptr;
        }
    }
}

// The host's counterpart of the registerList operation. It ignores an unknown list, asks for no
// refresh and leaves the last notified values alone.
void ListComponent::registerOwn(int listId, sdk::ListCallback callback, bool sorted) {
    if (const auto found = lists_.find(listId); found != lists_.end()) {
        found->second.callback = callback;
        found->second.tree.setSorted(sorted);
    }
}

// Refreshes at once instead of waiting for the timer.
void ListComponent::changed(int listId) {
    if (const auto found = lists_.find(listId); found != lists_.end()) {
        refresh(found->second);
    }
}

HWND ListComponent::makeWindow(int listId, HWND parent) {
    // Runs on the first call only, and its result is kept: a failed registration is not tried
    // again.
    static const bool registered = [] {
        WNDCLASSEXA windowClass{sizeof windowClass};
        // Without this style Windows sends no WM_LBUTTONDBLCLK.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = listWindowProcedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kListClass;
        return ::RegisterClassExA(&windowClass) != 0;
    }();
    if (!registered) {
        return nullptr;
    }
    // Made with the first window and shared by the lists; the bold face differs from the plain one
    // only in weight.
    if (!font_) {
        NONCLIENTMETRICSA metrics{sizeof metrics};
        ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        font_.reset(::CreateFontIndirectA(&metrics.lfMessageFont));
        metrics.lfMessageFont.lfWeight = FW_BOLD;
        bold_.reset(::CreateFontIndirectA(&metrics.lfMessageFont));
    }
    // Creates the list if the number is new. A list that already has entries keeps them and shows
    // them in the new window.
    List& list = lists_[listId];
    list.id = listId;
    // The address of the list travels as the creation parameter to WM_NCCREATE. list.window is
    // assigned only when this call returns, so messages sent during creation still find its
    // earlier value.
    list.window = ::CreateWindowExA(0, kListClass, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP,
                                    0, 0, 0, 0, parent, nullptr, ::GetModuleHandleA(nullptr), &list);
    if (list.window != nullptr) {
        // One tip for the whole list; its text follows the entry under the mouse.
        list.tooltip.reset(::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, list.window,
                                             nullptr, ::GetModuleHandleA(nullptr), nullptr));
        TOOLINFOA tool{};
        // The shorter, older structure size, which common controls before version 6 accept as
        // well.
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        // uId holds a window handle, and the tip subclasses that window to see its mouse messages
        // without being sent them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = list.window;
        tool.uId = reinterpret_cast<UINT_PTR>(list.window);
        tool.lpszText = list.tooltipText.data();
        ::SendMessageA(list.tooltip.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        // Contact tips may run over several lines.
        ::SendMessageA(list.tooltip.get(), TTM_SETMAXTIPWIDTH, 0, kTooltipWidth);
        ::SendMessageA(list.tooltip.get(), TTM_ACTIVATE, FALSE, 0);
    }
    // Entries added before there was a window get their scroll range here, and the registrant
    // hears of the size.
    refresh(list);
    return list.window;
}

// Counts whole rows only: a height of 100 gives 4. A window without height still counts as one
// row, so that paging moves.
int ListComponent::pageRows(const List& list) const {
    RECT client{};
    ::GetClientRect(list.window, &client);
    return std::max(1, static_cast<int>(client.bottom) / kRowHeight);
}

// With row 5 at the top, y = 50 gives 5 + 50 / 22 = 7. Below the last entry the answer is -1.
int ListComponent::rowAt(const List& list, int y) const {
    const int row = list.top + y / kRowHeight;
    return row >= 0 && row < list.tree.visibleCount() ? row : -1;
}

// Does nothing without a window, so callers need not test for one.
void ListComponent::refresh(List& list) {
    if (list.window == nullptr) {
        return;
    }
    const int rows = list.tree.visibleCount();
    const int page = pageRows(list);
    // With 50 rows and a page of 10 a top of 45 becomes 40; with fewer rows than a page it becomes
    // 0. Callers may therefore set list.top without checking it.
    list.top = std::clamp(list.top, 0, std::max(0, rows - page));
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS};
    // The range includes its last value, so 50 rows end at 49. With a page of 10 the thumb then
    // stops at 40, the same limit as the clamp above.
    info.nMax = std::max(0, rows - 1);
    info.nPage = static_cast<UINT>(page);
    info.nPos = list.top;
    setScrollBar(list.window, info);
    // The registering plug-in keeps its own scroll bar in step.
    if (list.lastNotifiedSize != rows) {
        // Stored before the callback runs: if that leads to another refresh, the same size is not
        // reported twice.
        list.lastNotifiedSize = rows;
        notify(list, ListNotice::size, sdk::kNoEntry, rows);
    }
    if (list.lastNotifiedTop != list.top) {
        list.lastNotifiedTop = list.top;
        notify(list, ListNotice::scrollPosition, sdk::kNoEntry, list.top);
    }
}

void ListComponent::refreshSoon(List& list) {
    // A channel's names come one item at a time: refreshing and painting after each would cost
    // more than the change, so the burst is refreshed once, when its frame is due.
    if (list.refreshPosted) {
        return;
    }
    // Without a window, or when no timer can be had, refresh is called directly; with no window it
    // returns at once. The flag stays set until the timer fires or the window goes.
    if (list.window != nullptr && ::SetTimer(list.window, kRefreshTimer, kRefreshDelay, nullptr) != 0) {
        list.refreshPosted = true;
    } else {
        refresh(list);
    }
}

void ListComponent::notify(List& list, ListNotice kind, int entryId, std::intptr_t value) {
    // A list nobody has registered for, or whose module was forgotten, stays silent.
    if (list.callback == nullptr) {
        return;
    }
    ListItem item{};
    item.entryId = entryId;
    item.parent = sdk::kNoEntry;
    // A copy, because the callback may change or remove the entry while it still reads item.text.
    // The pointer holds only for the length of the call.
    std::string shownText;
    // Size and scroll notices pass kNoEntry, and an entry may be gone by now; without a match the
    // item keeps its neutral values.
    if (const ListEntry* entry = list.tree.find(entryId)) {
        item.parent = entry->spec.parent;
        shownText = entry->spec.text;
        item.owner = entry->spec.owner;
        item.folder = entry->spec.folder ? 1 : 0;
    }
    item.text = shownText.c_str();
    // The first host value is the list id.
    list.callback(list.id, 0, static_cast<std::int32_t>(kind), &item, value);
}

// Answers 0 for a null block, an unknown list or an unknown code. What request->argument means, a
// number or a pointer, depends on the code and the operation.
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
    switch (static_cast<ListCode>(code)) {
        case ListCode::items:
            return items(list, static_cast<ListOperation>(request->operation), request->argument);
        case ListCode::countChildren: {
            const auto* item = reinterpret_cast<const ListItem*>(request->argument);
            // A null item asks for the number of entries at the top level.
            return list.tree.childCount(item != nullptr ? item->entryId : kListTop);
        }
        case ListCode::scroll:
            switch (static_cast<ScrollOperation>(request->operation)) {
                case ScrollOperation::start:
                    // A positive argument scrolls towards row 0, anything else towards the end.
                    // The first step is taken at once and the timer repeats it until stop arrives.
                    list.scrollStep = request->argument > 0 ? -1 : 1;
                    scrollTo(list, list.top + list.scrollStep);
                    if (list.window != nullptr) {
                        ::SetTimer(list.window, kScrollTimer, kScrollInterval, nullptr);
                    }
                    return 0;
                case ScrollOperation::stop:
                    list.scrollStep = 0;
                    if (list.window != nullptr) {
                        ::KillTimer(list.window, kScrollTimer);
                    }
                    return 0;
                case ScrollOperation::setPosition:
                    if (request->argument != 0) {
                        // The argument points to a 32-bit row number; refresh brings one that is
                        // out of range back in.
                        scrollTo(list, *reinterpret_cast<const std::int32_t*>(request->argument));
                    }
                    return 0;
            }
            return 0;
        default:
            return 0;
    }
}

std::intptr_t ListComponent::items(List& list, ListOperation operation, std::intptr_t argument) {
    // Valid only for add, update and registerList. For remove the same argument points to an entry
    // id, and clear does not use it.
    const auto* item = reinterpret_cast<const ListItem*>(argument);
    switch (operation) {
        case ListOperation::clear:
            list.tree.clear();
            // The old ids mean nothing once the tree is empty; -1 stands for no entry.
            list.selected = list.hover = -1;
            refreshSoon(list);
            return 0;
        case ListOperation::add: {
            if (item == nullptr) {
                return -1;
            }
            // Text and image names are copied into the spec, so the list does not depend on the
            // caller's strings after the call.
            ListEntrySpec spec;
            spec.parent = item->parent;
            spec.position = item->position;
            spec.folder = item->folder != 0;
            spec.text = text(item->text);
            spec.secondText = text(item->secondText);
            spec.owner = item->owner;
            spec.expanded = item->expanded != 0;
            spec.onClick = item->clickCallback;
            if (item->imageSetCount > 0 && item->imageSet != nullptr) {
                spec.images = imagesOf(item->imageSet);
                // The state later serves as an index into images, so a negative one is raised to
                // 0.
                spec.shownImage = std::max(0, item->imageSet->shownState);
            }
            if (item->buttonSetCount > 0 && item->buttonSet != nullptr) {
                spec.buttonState = item->buttonSet->shownState;
            }
            const int id = list.tree.add(std::move(spec));
            // Only a positive id names an entry that can be looked up. The entry keeps a copy of
            // the menu made by menuCopy, not the caller's pointer.
            if (id > 0 && item->handler.menu != nullptr) {
                list.tree.find(id)->menu.reset(sdk::menuCopy(item->handler.menu));
            }
            refreshSoon(list);
            return id;
        }
        case ListOperation::update:
            if (item != nullptr) {
                update(list, *item);
                refreshSoon(list);
            }
            return 0;
        case ListOperation::remove: {
            if (argument == 0) {
                return 0;
            }
            const int id = *reinterpret_cast<const std::int32_t*>(argument);
            // One removal may report several ids. The selection and the hover are compared with
            // each, so that neither keeps naming an entry that is gone.
            for (const int gone : list.tree.remove(id)) {
                if (gone == list.selected) {
                    list.selected = -1;
                }
                if (gone == list.hover) {
                    list.hover = -1;
                }
            }
            refreshSoon(list);
            return 0;
        }
        case ListOperation::registerList:
            if (item != nullptr) {
                list.callback = item->handler.callback;
                list.tree.setSorted(item->style == sdk::kNickListStyle);
                // Neither a row count nor a top row is -1, so the next refresh reports both to the
                // new registrant.
                list.lastNotifiedSize = list.lastNotifiedTop = -1;
                refreshSoon(list);
            }
            return 0;
    }
    return 0;
}

// Touches only what the item's masks and markers name; an unknown entry is ignored. The caller
// schedules the refresh.
void ListComponent::update(List& list, const ListItem& item) {
    ListEntry* entry = list.tree.find(item.entryId);
    if (entry == nullptr) {
        return;
    }
    const int id = entry->id;
    if ((item.changeMask & sdk::kChangeText) != 0 && item.text != nullptr) {
        // The second text changes only together with the first, and a null one leaves it as it
        // was.
        if (item.secondText != nullptr) {
            entry->spec.secondText = item.secondText;
        }
        list.tree.setText(id, item.text);
        // Looked up again so that the lines below do not rely on the old pointer surviving
        // setText.
        entry = list.tree.find(id);
    }
    if ((item.changeMask & sdk::kChangeGlow) != 0) {
        entry->glowing = item.glow != 0;
        // Only a glow whose state is named "nickglow" counts as a mention, which paint shows in
        // its own colour.
        entry->mention =
            entry->glowing && item.stateName != nullptr && std::strcmp(item.stateName, "nickglow") == 0;
    }
    // Tested after the start of a glow, so an item that carries both flags ends up not glowing.
    if ((item.changeMask & (sdk::kChangeGlowEnd | sdk::kChangeGlowEndState)) != 0) {
        entry->glowing = entry->mention = false;
    }
    // The position field serves as a marker here: this value says that the item brings new image
    // or button states.
    if (item.position == sdk::kStateSetsChange) {
        if ((item.changedSet & sdk::kImageSetChanged) != 0 && item.imageSet != nullptr) {
            // A count of 0 keeps the images the entry has and changes only which one is shown.
            if (item.imageSetCount > 0) {
                entry->spec.images = imagesOf(item.imageSet);
            }
            entry->spec.shownImage = std::max(0, item.imageSet->shownState);
        }
        if ((item.changedSet & sdk::kButtonSetChanged) != 0 && item.buttonSet != nullptr) {
            entry->spec.buttonState = item.buttonSet->shownState;
        }
    }
    if ((item.updateMask & sdk::kUpdateExpanded) != 0) {
        list.tree.setExpanded(id, item.expanded != 0);
    }
    if ((item.updateMask & sdk::kUpdateMenu) != 0) {
        // The flag with a null menu takes the entry's menu away.
        entry->menu.reset(item.handler.menu != nullptr ? sdk::menuCopy(item.handler.menu) : nullptr);
    }
}

// Takes any row number, even a negative one; the clamp in refresh does the limiting.
void ListComponent::scrollTo(List& list, int top) {
    list.top = top;
    refresh(list);
}

void ListComponent::clicked(List& list, int entryId) {
    // Looked up again: the activation may have removed the entry.
    const ListEntry* entry = list.tree.find(entryId);
    if (entry == nullptr || entry->spec.onClick == nullptr) {
        return;
    }
    // The callback and the text are copied out first, because the callback may remove the entry
    // they came from.
    const sdk::ListCallback onClick = entry->spec.onClick;
    ListItem item{};
    item.entryId = entryId;
    item.parent = entry->spec.parent;
    item.owner = entry->spec.owner;
    const std::string shownText = entry->spec.text;
    item.text = shownText.c_str();
    onClick(list.id, 0, static_cast<std::int32_t>(ListNotice::activated), &item, 0);
}

// Mouse clicks pass activate as true; the arrow and paging keys pass false and only move the
// selection. A row out of range is ignored, which covers an empty list.
void ListComponent::select(List& list, int row, bool activate) {
    const auto& rows = list.tree.rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return;
    }
    // The selection is kept as an id, not as a row, so it stays with its entry when rows are added
    // or closed above it.
    const int id = rows[static_cast<std::size_t>(row)].id;
    list.selected = id;
    const int page = pageRows(list);
    if (row < list.top) {
        list.top = row;
    } else if (row >= list.top + page) {
        // Scrolls just far enough to make the row the last whole one: row 15 with a page of 10
        // gives a top of 6.
        list.top = row - page + 1;
    }
    refresh(list);
    if (activate) {
        notify(list, ListNotice::activated, id, 0);
    }
}

void ListComponent::openMenu(List& list, int entryId, POINT at) {
    ListEntry* entry = list.tree.find(entryId);
    if (entry == nullptr || !showMenu_) {
        return;
    }
    if (!entry->menu) {
        return;
    }
    // An item without a callback of its own is the list's registrant's: a menu command.
    const int command = showMenu_(list.window, entry->menu.get(), at);
    // A negative result means there is no command to report. Otherwise only the low 16 bits are
    // passed on, so 0x10005 arrives as 5.
    if (command >= 0) {
        notify(lists_.at(list.id), ListNotice::menuCommand, entryId, command & 0xffff);
    }
}

void ListComponent::paint(List& list, HDC dc, const RECT& client) {
    {
        const win32::Brush background(::CreateSolidBrush(kBackground));
        ::FillRect(dc, &client, background.get());
    }
    ::SetBkMode(dc, TRANSPARENT);
    // One row more than fits, for the one cut off at the bottom edge: a height of 100 asks for 5
    // rows.
    const int page = static_cast<int>(client.bottom) / kRowHeight + 1;
    const bool focused = ::GetFocus() == list.window;
    // Only the rows that can be seen are drawn.
    const std::vector<ListTree::Row> shownRows = list.tree.rowsFrom(list.top, page);
    // Bounded by the rows received, which may be fewer than a page. Row numbers count from the
    // start of the list, hence the subtraction of list.top.
    for (int row = list.top; row < list.top + static_cast<int>(shownRows.size()); ++row) {
        const ListTree::Row& shown = shownRows[static_cast<std::size_t>(row - list.top)];
        const ListEntry& entry = *list.tree.find(shown.id);
        const int top = (row - list.top) * kRowHeight;
        RECT line{0, top, client.right, top + kRowHeight};
        const bool selected = entry.id == list.selected;
        // Selection wins over hover, and a selected row turns grey when the window has no focus.
        if (selected || entry.id == list.hover) {
            const win32::Brush brush(
                ::CreateSolidBrush(selected ? (focused ? kAccent : RGB(0xd5, 0xdd, 0xe8)) : kHover));
            ::FillRect(dc, &line, brush.get());
        }
        // An entry at depth 2 starts at 6 + 2 * 16 = 38.
        int x = kPadding + shown.depth * kIndent;
        // A folder with children shows whether it is open.
        if (entry.spec.folder && list.tree.childCount(entry.id) > 0) {
            const int cx = x + 4;
            const int cy = top + kRowHeight / 2;
            const win32::Pen pen(
                ::CreatePen(PS_SOLID, 2, selected && focused ? RGB(255, 255, 255) : kSecondText));
            // Declared after the pen and therefore destroyed before it.
            const win32::Selected drawing(dc, pen);
            if (entry.spec.expanded) {
                ::MoveToEx(dc, cx - 3, cy - 2, nullptr);
                ::LineTo(dc, cx, cy + 1);
                ::LineTo(dc, cx + 4, cy - 3);
            } else {
                ::MoveToEx(dc, cx - 2, cy - 4, nullptr);
                ::LineTo(dc, cx + 1, cy);
                ::LineTo(dc, cx - 3, cy + 4);
            }
        }
        // The room for the open mark is kept for plain entries too, so that labels at one depth
        // line up.
        x += 12;
        const auto image = static_cast<std::size_t>(entry.spec.shownImage);
        // An index past the images draws nothing. The label moves right only when a picture was
        // really drawn.
        if (image < entry.spec.images.size() &&
            IconStore::instance().draw(dc, entry.spec.images[image], x, top + (kRowHeight - kIconSize) / 2,
                                       kIconSize)) {
            x += kIconSize + kPadding;
        }
        COLORREF colour = kText;
        // White on the accent colour comes first: a glowing entry that is selected and focused
        // shows its glow only in the bold face.
        if (selected && focused) {
            colour = RGB(255, 255, 255);
        } else if (entry.glowing) {
            colour = entry.mention ? kMention : kAccent;
        }
        ::SetTextColor(dc, colour);
        ::SelectObject(dc, (entry.glowing || entry.spec.folder ? bold_ : font_).get());
        int right = client.right - kPadding;
        // The minimised mark: the window of this entry is hidden.
        if (entry.spec.buttonState >= 0) {
            // The mark takes its room from the right edge before the label is drawn, so a long
            // text ends in an ellipsis instead of running under it. An underscore stands in when
            // the icon can't be drawn.
            right -= kIconSize;
            if (!IconStore::instance().draw(dc, "minimize", right, top + (kRowHeight - kIconSize) / 2,
                                            kIconSize)) {
                RECT mark{right, top, right + kIconSize, top + kRowHeight};
                ::DrawTextA(dc, "_", 1, &mark, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
            right -= kPadding;
        }
        RECT label{x, top, right, top + kRowHeight};
        std::string shownText = entry.spec.text;
        ::DrawTextA(dc, shownText.c_str(), static_cast<int>(shownText.size()), &label,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        if (!entry.spec.secondText.empty()) {
            // Measured while the label's font is still selected; the second text is drawn in the
            // plain font, and measuring after that switch would misplace it beside a bold label.
            RECT measured = label;
            ::DrawTextA(dc, shownText.c_str(), static_cast<int>(shownText.size()), &measured,
                        DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            RECT second{measured.right + kPadding, top, right, top + kRowHeight};
            ::SetTextColor(dc, selected && focused ? RGB(230, 236, 245) : kSecondText);
            ::SelectObject(dc, font_.get());
            ::DrawTextA(dc, entry.spec.secondText.c_str(), static_cast<int>(entry.spec.secondText.size()),
                        &second, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
    }
}

// Handled messages return from the switch; those that break out of it get the default treatment at
// the end.
LRESULT ListComponent::windowProcedure(List& list, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The rows are laid out only for the messages that look at them: while a channel's names
    // arrive, most messages to the list come and go between two changes of its items.
    const auto rows = [&list]() -> const std::vector<ListTree::Row>& { return list.tree.rows(); };
    const auto selectedRow = [&list] { return list.tree.rowOf(list.selected); };
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paintStruct;
            HDC dc = ::BeginPaint(window, &paintStruct);
            RECT client;
            ::GetClientRect(window, &client);
            // Drawn off screen first: no flicker.
            {
                const win32::MemoryDc memory(dc);
                // Made from the window's context, because a new memory context holds a monochrome
                // bitmap and would give no colours. The size is kept to at least one pixel each
                // way.
                const win32::Bitmap bitmap(::CreateCompatibleBitmap(dc, std::max<LONG>(1, client.right),
                                                                    std::max<LONG>(1, client.bottom)));
                const win32::Selected drawn(memory.get(), bitmap);
                paint(list, memory.get(), client);
                ::BitBlt(dc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
            }
            ::EndPaint(window, &paintStruct);
            return 0;
        }
        case WM_ERASEBKGND:
            // Claims the background as erased, since paint fills the whole client area itself.
            return 1;
        case WM_DESTROY:
            // The list outlives its window (a plug-in may still remove entries): it draws no more.
            ::KillTimer(window, kScrollTimer);
            ::KillTimer(window, kRefreshTimer);
            // Left set, it would make refreshSoon return early for a later window of this list,
            // and no timer would start.
            list.refreshPosted = false;
            list.tooltip.reset();
            list.window = nullptr;
            ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            return 0;
        case WM_SIZE:
            // A new height changes the page, and with it the range and the highest possible top
            // row.
            refresh(list);
            return 0;
        case WM_SETFOCUS:
        // The colour of the selected row depends on the focus, so both messages repaint.
        case WM_KILLFOCUS:
            ::InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_GETDLGCODE:
            // Inside a dialog the arrow keys would otherwise move the focus to another control.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_MOUSEMOVE: {
            const int row = rowAt(list, GET_Y_LPARAM(lParam));
            const int hover = row >= 0 ? rows()[static_cast<std::size_t>(row)].id : -1;
            // Moves within one row end here without a repaint or a tip update.
            if (hover != list.hover) {
                list.hover = hover;
                if (list.tooltip) {
                    // The tip follows the entry under the mouse.
                    const ListEntry* entry = list.tree.find(hover);
                    // Copied into the list, which holds the buffer that lpszText points to. An
                    // entry without a tip switches the tooltip off.
                    list.tooltipText = entry != nullptr ? entry->tooltip : "";
                    TOOLINFOA tool{};
                    tool.cbSize = TTTOOLINFOA_V1_SIZE;
                    tool.hwnd = window;
                    tool.uId = reinterpret_cast<UINT_PTR>(window);
                    tool.lpszText = list.tooltipText.data();
                    ::SendMessageA(list.tooltip.get(), TTM_POP, 0, 0);
                    ::SendMessageA(list.tooltip.get(), TTM_UPDATETIPTEXTA, 0,
                                   reinterpret_cast<LPARAM>(&tool));
                    ::SendMessageA(list.tooltip.get(), TTM_ACTIVATE, list.tooltipText.empty() ? FALSE : TRUE,
                                   0);
                }
                ::InvalidateRect(window, nullptr, FALSE);
                // Windows reports the leaving only once for each request. WM_MOUSELEAVE sets the
                // hover to -1, so coming back onto a row differs from it and asks again.
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
                ::TrackMouseEvent(&track);
            }
            return 0;
        }
        case WM_MOUSELEAVE:
            list.hover = -1;
            ::InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN: {
            ::SetFocus(window);
            const int row = rowAt(list, GET_Y_LPARAM(lParam));
            if (row < 0) {
                return 0;
            }
            const int id = rows()[static_cast<std::size_t>(row)].id;
            const ListEntry* entry = list.tree.find(id);
            const int depth = rows()[static_cast<std::size_t>(row)].depth;
            // At depth 1 a click left of 6 + 16 + 14 = 36 counts as on the mark.
            const int x = GET_X_LPARAM(lParam);
            // The open/closed mark of a folder toggles it.
            if (entry->spec.folder && x < kPadding + depth * kIndent + 14) {
                list.tree.setExpanded(id, !entry->spec.expanded);
                // Toggling selects the folder without an activated notice or a click callback.
                list.selected = id;
                refresh(list);
                return 0;
            }
            // The registrant's notice goes out before the entry's own callback. The id was copied
            // above, because that notice may change the rows.
            select(list, row, true);
            clicked(list, id);
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            const int row = rowAt(list, GET_Y_LPARAM(lParam));
            if (row >= 0) {
                const int id = rows()[static_cast<std::size_t>(row)].id;
                // The first press of a double click has already arrived as WM_LBUTTONDOWN, so the
                // entry was handled as clicked before this notice.
                if (const ListEntry* entry = list.tree.find(id); entry != nullptr && entry->spec.folder) {
                    list.tree.setExpanded(id, !entry->spec.expanded);
                    refresh(list);
                }
                notify(list, ListNotice::doubleClicked, id, 0);
            }
            return 0;
        }
        case WM_RBUTTONDOWN: {
            ::SetFocus(window);
            const int row = rowAt(list, GET_Y_LPARAM(lParam));
            if (row >= 0) {
                // Selects without activating, so that the WM_CONTEXTMENU that follows the release
                // finds this entry selected.
                select(list, row, false);
            }
            return 0;
        }
        case WM_CONTEXTMENU: {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // Both coordinates are -1 when the menu was asked for by keyboard. It then opens below
            // the selected row: row 7 with row 5 on top gives y = 3 * 22 = 66.
            if (at.x == -1 && at.y == -1 && selectedRow() >= 0) {
                at = {kPadding * 4, (selectedRow() - list.top + 1) * kRowHeight};
                ::ClientToScreen(window, &at);
            }
            openMenu(list, list.selected, at);
            return 0;
        }
        case WM_MOUSEWHEEL: {
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            // Turning the wheel away from the user gives a positive count and moves up, three rows
            // a notch.
            scrollTo(list, list.top - notches * 3);
            return 0;
        }
        case WM_VSCROLL: {
            // The message itself carries only 16 bits of the thumb's position; nTrackPos has the
            // full value.
            SCROLLINFO info{sizeof info, SIF_ALL};
            ::GetScrollInfo(window, SB_VERT, &info);
            int top = list.top;
            switch (LOWORD(wParam)) {
                case SB_LINEUP:
                    --top;
                    break;
                case SB_LINEDOWN:
                    ++top;
                    break;
                case SB_PAGEUP:
                    top -= pageRows(list);
                    break;
                case SB_PAGEDOWN:
                    top += pageRows(list);
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION:
                    top = info.nTrackPos;
                    break;
                case SB_TOP:
                    top = 0;
                    break;
                case SB_BOTTOM:
                    // Past the end on purpose; the clamp in refresh turns it into the last full
                    // page.
                    top = static_cast<int>(rows().size());
                    break;
                default:
                    break;
            }
            scrollTo(list, top);
            return 0;
        }
        case WM_TIMER:
            if (wParam == kRefreshTimer) {
                ::KillTimer(window, kRefreshTimer);
                // Cleared before the refresh, so that a change made by a callback during it can
                // start the timer again. The timer is stopped first because it would otherwise
                // repeat.
                list.refreshPosted = false;
                refresh(list);
            } else if (wParam == kScrollTimer && list.scrollStep != 0) {
                // A tick already queued when stop arrives still gets here, and the step of 0
                // tested above makes it harmless.
                scrollTo(list, list.top + list.scrollStep);
            }
            return 0;
        case WM_KEYDOWN: {
            const int last = static_cast<int>(rows().size()) - 1;
            const int current = selectedRow();
            switch (wParam) {
                case VK_UP:
                    // At the first row this selects row 0 again, and in an empty list select
                    // refuses it.
                    select(list, std::max(0, current - 1), false);
                    return 0;
                case VK_DOWN:
                    select(list, std::min(last, current + 1), false);
                    return 0;
                case VK_HOME:
                    select(list, 0, false);
                    return 0;
                case VK_END:
                    select(list, last, false);
                    return 0;
                case VK_PRIOR:
                    select(list, std::max(0, current - pageRows(list)), false);
                    return 0;
                case VK_NEXT:
                    // Having no selected row counts as being on row 0, and the last row is the
                    // limit.
                    select(list, std::min(last, std::max(0, current) + pageRows(list)), false);
                    return 0;
                case VK_LEFT:
                case VK_RIGHT:
                    if (const ListEntry* entry = list.tree.find(list.selected); entry != nullptr) {
                        // Right opens a closed folder and Left closes an open one. Left on
                        // anything else goes to the parent, unless the entry is at the top level.
                        if (entry->spec.folder && entry->spec.expanded != (wParam == VK_RIGHT)) {
                            list.tree.setExpanded(entry->id, wParam == VK_RIGHT);
                            refresh(list);
                        } else if (wParam == VK_LEFT && entry->spec.parent != kListTop) {
                            select(list, list.tree.rowOf(entry->spec.parent), false);
                        }
                    }
                    return 0;
                case VK_RETURN:
                    // Enter opens the entry like a double click; only Space and a click toggle it, so
                    // that Enter on the window in front does not minimise it.
                    if (list.selected > 0) {
                        notify(list, ListNotice::doubleClicked, list.selected, 0);
                    }
                    return 0;
                case VK_SPACE:
                    // Entry ids are positive, so this is false when nothing is selected.
                    if (list.selected > 0) {
                        notify(list, ListNotice::activated, list.selected, 0);
                    }
                    return 0;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace host
