/*
 * Runs the preferences dialog as a frame around pages supplied by the `talk` plug-in.
 * showPreferences() holds the state and hands it to the dialog procedure, which fills the tree
 * from the plug-in's topics. Selecting an item leads through WM_NOTIFY to showPage(), which swaps
 * the plug-in's pages and asks for the new page's description, and drawBanner() then paints that.
 * The buttons pass the user's choice on to the plug-in, and OK and Cancel also close the dialog.
 */
#include "host/frames/frames.h"
#include "host/shell/resource_ids.h"

#include "sdk/exports.h"
#include "sdk/preference_records.h"
#include "win32/unique_handle.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace host::frames {

namespace {

constexpr COLORREF kAccent = RGB(0x1f, 0x6f, 0xd1);

/// One open preferences frame: `talk`'s exports and the page shown.
struct Preferences {
    const TalkExports* talk = nullptr;
    struct Item {
        std::string topic;
        std::string entry;
    };
    std::vector<Item> items;  ///< by tree item parameter
    // Empty until a page has been shown, which tells showPage() that there is nothing to hide yet.
    std::string shownTopic;
    sdk::PrefInfoBlock info{};
    win32::Font bold;  ///< the banner's title face, while the dialog is up
};

void showPage(HWND dialog, Preferences& frame, const Preferences::Item& item) {
    // The topic shown before hides its pages; then the chosen page is shown and described.
    if (!frame.shownTopic.empty()) {
        frame.talk->showPrefsPtr(0, dialog, frame.shownTopic.c_str(), nullptr, nullptr);
    }
    // Cleared first, so a field the new page leaves unset does not keep the title or picture of
    // the page before.
    frame.info = {};
    frame.talk->showPrefsPtr(1, dialog, item.topic.c_str(), item.entry.c_str(), &frame.info);
    frame.shownTopic = item.topic;
    ::InvalidateRect(::GetDlgItem(dialog, kPreferencesBanner), nullptr, TRUE);
}

void fillTree(HWND dialog, Preferences& frame) {
    HWND tree = ::GetDlgItem(dialog, kPreferencesTree);
    const int topics = frame.talk->getNumTopicEntries();
    const auto insert = [&](HTREEITEM parent, const std::string& text, Preferences::Item item) {
        TVINSERTSTRUCTA insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        // The structure asks for a non-const pointer, but the tree copies the text on insertion,
        // so a string that lives only for this call is enough.
        insert.item.pszText = const_cast<char*>(text.c_str());
        // The parameter is the item's place in `items`, so it is read before the push. If the
        // first topic has two entries, the topic gets 0 and the entries 1 and 2.
        insert.item.lParam = static_cast<LPARAM>(frame.items.size());
        frame.items.push_back(std::move(item));
        return reinterpret_cast<HTREEITEM>(
            ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    };
    HTREEITEM first = nullptr;
    for (int i = 0; i < topics; ++i) {
        const char* name = frame.talk->getPrefName(i);
        if (name == nullptr) {
            continue;
        }
        // The topic's name doubles as its entry name, and showPage() passes it as both when the
        // heading itself is selected.
        HTREEITEM topic = insert(TVI_ROOT, name, {name, name});
        // Remembers the first topic really inserted, which is not number 0 when that one has no
        // name.
        first = first != nullptr ? first : topic;
        for (const sdk::PrefEntryNode* node = frame.talk->getPrefEntries(name); node != nullptr;
             node = node->next) {
            if (node->name != nullptr) {
                insert(topic, node->name, {name, node->name});
            }
        }
        ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(topic));
    }
    // The selection sends TVN_SELCHANGED to the dialog procedure, which shows the first page. It
    // waits until the loop is done because showPage() holds a reference into `items`, which must
    // not grow meanwhile.
    if (first != nullptr) {
        ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
    }
}

void drawBanner(const Preferences& frame, const DRAWITEMSTRUCT& item) {
    RECT box = item.rcItem;
    const win32::Brush background(::CreateSolidBrush(RGB(0xf3, 0xf6, 0xfb)));
    ::FillRect(item.hDC, &box, background.get());
    RECT accent{box.left, box.bottom - 2, box.right, box.bottom};
    const win32::Brush line(::CreateSolidBrush(kAccent));
    ::FillRect(item.hDC, &accent, line.get());
    int left = box.left + 8;
    // The page's own banner picture, drawn as it is at the left.
    if (auto* banner = static_cast<HBITMAP>(frame.info.banner)) {
        BITMAP size{};
        ::GetObjectA(banner, sizeof size, &size);
        const win32::MemoryDc memory(item.hDC);
        const win32::Selected shown(memory.get(), banner);
        // Keeps the picture clear of the accent line. In a banner 60 high at most 56 rows are
        // drawn, from row 1 to row 56, and the line starts at row 58.
        const int height = std::min<int>(size.bmHeight, box.bottom - box.top - 4);
        ::BitBlt(item.hDC, left, box.top + 1, size.bmWidth, height, memory.get(), 0, 0, SRCCOPY);
        // The text moves right of the picture: one 48 wide starts at 8, so the text starts at 8 +
        // 48 + 8 = 64. Without a picture it starts at 8.
        left += size.bmWidth + 8;
    }
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, RGB(0x1d, 0x23, 0x2b));
    // The font that was selected at the start is kept so that it can be put back at the end; the
    // device context belongs to the caller.
    HGDIOBJ old = ::SelectObject(item.hDC, frame.bold.get());
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(item.hDC, &metrics);
    constexpr int kMargin = 3;
    RECT title{left, box.top + kMargin, box.right - 6, box.top + kMargin + metrics.tmHeight};
    ::DrawTextA(item.hDC, frame.info.pageName, -1, &title,
                DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The description is wrapped to the banner's width: its own line breaks would waste a line, and
    // a text that still does not fit is set in a smaller face until it does.
    std::string description = frame.info.description;
    // A line break becomes one space: "a\r\nb" turns into "a\r b" here and into "a b" once the
    // carriage return is erased.
    std::replace(description.begin(), description.end(), '\n', ' ');
    std::erase(description, '\r');
    const RECT room{left, title.bottom, box.right - 6, box.bottom - kMargin};
    auto* dialogFont = reinterpret_cast<HFONT>(::SendMessageA(item.hwndItem, WM_GETFONT, 0, 0));
    LOGFONTA face{};
    ::GetObjectA(dialogFont, sizeof face, &face);
    // Lives outside the loop because the last face made is still needed for the final drawing. It
    // is deleted on return, after the old font has been selected back.
    win32::Font smaller;
    ::SelectObject(item.hDC, dialogFont);
    constexpr int kSmallestHeight = 9;
    // DT_CALCRECT only measures, moving `needed.bottom` to where the wrapped text would end. Each
    // pass that overruns `room` makes the face one unit smaller, until the text fits or the height
    // is down to 9. What is still too long then is cut with an ellipsis by the last DrawTextA.
    for (;;) {
        RECT needed = room;
        ::DrawTextA(item.hDC, description.c_str(), -1, &needed,
                    DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        const int height = face.lfHeight < 0 ? -face.lfHeight : face.lfHeight;
        if (needed.bottom <= room.bottom || height <= kSmallestHeight) {
            break;
        }
        // lfHeight may be negative (character height) or positive (cell height), so the step goes
        // toward zero from either side: -12 becomes -11, and 12 becomes 11.
        face.lfHeight = face.lfHeight < 0 ? face.lfHeight + 1 : face.lfHeight - 1;
        // The face before goes once the next one is selected in its place.
        win32::Font next(::CreateFontIndirectA(&face));
        ::SelectObject(item.hDC, next.get());
        smaller = std::move(next);
    }
    ::SetTextColor(item.hDC, RGB(0x4a, 0x55, 0x66));
    RECT text = room;
    ::DrawTextA(item.hDC, description.c_str(), -1, &text,
                DT_LEFT | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SelectObject(item.hDC, old);
}

INT_PTR CALLBACK preferencesProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored it. A dialog gets messages such as WM_SETFONT before
    // that, so the cases below check it.
    auto* frame = reinterpret_cast<Preferences*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            frame = reinterpret_cast<Preferences*>(lParam);
            LOGFONTA font{};
            ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font,
                         &font);
            // The title face is the dialog's own font with only the weight changed, so it follows
            // the size and family set for the dialog.
            font.lfWeight = FW_BOLD;
            frame->bold.reset(::CreateFontIndirectA(&font));
            // Has to come after the pointer is stored: selecting the first topic calls this
            // procedure again with WM_NOTIFY, which would find no frame and show no page.
            fillTree(dialog, *frame);
            return TRUE;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (frame != nullptr && header->idFrom == kPreferencesTree && header->code == TVN_SELCHANGEDA) {
                const auto* change = reinterpret_cast<const NMTREEVIEWA*>(lParam);
                const auto index = static_cast<std::size_t>(change->itemNew.lParam);
                if (index < frame->items.size()) {
                    showPage(dialog, *frame, frame->items[index]);
                }
                return TRUE;
            }
            return FALSE;
        }
        case WM_DRAWITEM:
            if (frame != nullptr && wParam == kPreferencesBanner) {
                drawBanner(*frame, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            }
            return FALSE;
        case WM_COMMAND:
            if (frame == nullptr) {
                return FALSE;
            }
            switch (LOWORD(wParam)) {
                // Apply leaves the dialog open, so it may be pressed repeatedly before OK or
                // Cancel.
                case kPreferencesApply:
                    frame->talk->prefApply(0);
                    return TRUE;
                case IDOK:
                    frame->talk->prefOk(0);
                    ::EndDialog(dialog, IDOK);
                    return TRUE;
                // Escape and the title bar's close button arrive here as well, because the dialog
                // manager turns them into IDCANCEL. The plug-in thus hears of those too.
                case IDCANCEL:
                    frame->talk->prefCancel();
                    ::EndDialog(dialog, IDCANCEL);
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_DESTROY:
            if (frame != nullptr) {
                frame->bold.reset();
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

void showPreferences(HINSTANCE module, HWND owner, TalkModule& talk) {
    // A local is enough, because DialogBoxParamA returns only after the dialog has closed. A
    // modeless dialog would outlive it.
    Preferences frame;
    const TalkExports& exports = talk.exports();
    frame.talk = &exports;
    // These seven exports are called without a further check once the dialog is up, so a single
    // missing one keeps it from opening.
    if (!exports.getNumTopicEntries || !exports.getPrefName || !exports.getPrefEntries ||
        !exports.showPrefsPtr || !exports.prefApply || !exports.prefOk || !exports.prefCancel) {
        ::MessageBoxA(owner, "The message-window plug-in offers no preference pages.", "Velloran Preferences",
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    ::DialogBoxParamA(module, MAKEINTRESOURCEA(kPreferencesDialog), owner, preferencesProcedure,
                      reinterpret_cast<LPARAM>(&frame));
}

}  // namespace host::frames
