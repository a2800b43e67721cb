/*
 * Builds sample settings and word matches, wires them to the real page dialogs, and runs a small
 * frame window that drives the pages as a host would. `makeFrame` hands the pages to `frameProc`,
 * which keeps them in a `FrameState` attached to the window. A tree selection or a `showPage` call
 * ends in `showEntry`, which hides the other topics, shows the page and has the header repainted
 * from the filled info block. OK, Cancel and Apply go straight to the pages. The pages must
 * outlive the frame, which holds only a pointer to them.
 */
#include "sample_talk.h"

#include <commctrl.h>

#include "preview_frame_ids.h"
#include "talk/features/prefs/page_table.h"
#include "talk/features/prefs/word_matching_page.h"

namespace talk::prefs::testing {
namespace {

settings::TalkSettings sampleSettings() {
    settings::TalkSettings s;
    s.displayForAll = 0;
    // Just the leading members are given for the first two records; the rest keep their defaults.
    // The medium numbers, -1 for "Default", 0 for "IRC" and 1 for "AIM", are the same in the font
    // and log records.
    s.displayRecords = {{"Default", -1}, {"IRC", 0}, {"AIM", 1, 0, 1, 0}};
    s.fontRecords.resize(3);
    s.fontRecords[0].name = "Default";
    s.fontRecords[1].name = "IRC";
    s.fontRecords[1].mediumId = 0;
    s.fontRecords[1].face = "Tahoma";
    s.fontRecords[1].foreground = 0x00804020;
    s.fontRecords[2].name = "AIM";
    s.fontRecords[2].mediumId = 1;
    s.fontsForAll = 0;
    s.logRecords = {{"Default", -1}, {"IRC", 0}, {"AIM", 1}};
    s.logForAll = 0;
    s.logDirectory = "C:\\Velloran\\logs";
    s.windowSetupRecords.resize(3);
    s.windowSetupRecords[0].name = "Default";
    s.windowSetupRecords[1].name = "IRC";
    s.windowSetupRecords[2].name = "AIM";
    s.windowSetupRecords[1].types[1].transparency = 20;
    s.windowSetupForAll = 0;
    s.downloadDirectory = "C:\\Velloran\\downloads";
    s.oneIconForAll = 0;
    s.useSkinColours = 0;
    return s;
}

// The order matters to the tests: the word list shows it reversed, so "deadline" comes out as row
// 0 and "velloran" as row 2.
std::vector<wordmatch::WordMatchEntry> sampleWords() {
    std::vector<wordmatch::WordMatchEntry> entries(3);
    entries[0].word = "velloran";
    entries[1].word = "lunch";
    entries[1].medium = "IRC";
    entries[2].word = "deadline";
    entries[2].enabled = false;
    return entries;
}

// Made at WM_INITDIALOG, kept in the window's user data and freed at WM_NCDESTROY. `pages` is
// borrowed from the caller, and `info` holds what the last shown page filled in for the header.
struct FrameState {
    PreferencePages* pages = nullptr;
    sdk::PrefInfoBlock info{};
    std::string topic;
};

void fillTopics(HWND tree, PreferencePages& pages) {
    for (int index = 0; index < PreferencePages::topicCount(); ++index) {
        const char* topic = PreferencePages::topicName(index);
        TVINSERTSTRUCTA insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<char*>(topic);
        auto* node = reinterpret_cast<HTREEITEM>(
            ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
        // A topic without sub-entries gives null and stays a single node. The same insert
        // structure serves the children: only parent and text change, and TVI_LAST keeps them in
        // list order.
        for (sdk::PrefEntryNode* entry = pages.entriesOf(topic); entry != nullptr; entry = entry->next) {
            insert.hParent = node;
            insert.item.pszText = const_cast<char*>(entry->name);
            ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
        }
        ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node));
    }
}

// Paints page name, description and banner from the info block. BeginPaint and EndPaint have to be
// paired here, since they mark the area as painted; without them Windows would keep sending
// WM_PAINT.
void paintHeader(HWND frame, const FrameState& state) {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(frame, &paint);
    // Dialog units, turned into pixels below. Only the left and top of `banner` are used, as its
    // size comes from the bitmap itself.
    RECT name{7, 6, 318, 16};
    RECT description{7, 18, 318, 40};
    RECT banner{322, 7, 0, 0};
    ::MapDialogRect(frame, &name);
    ::MapDialogRect(frame, &description);
    ::MapDialogRect(frame, &banner);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(frame, WM_GETFONT, 0, 0));
    // The bold font is the frame's own font with another weight, so it follows the face and size
    // of the dialog template.
    LOGFONTA bold{};
    ::GetObjectA(font, sizeof bold, &bold);
    bold.lfWeight = FW_BOLD;
    HFONT boldFont = ::CreateFontIndirectA(&bold);
    ::SetBkMode(dc, TRANSPARENT);
    // The device context's first font is kept and selected back before `boldFont` is deleted,
    // because a font must not be deleted while it is selected.
    HGDIOBJ previous = ::SelectObject(dc, boldFont);
    ::DrawTextA(dc, state.info.pageName, -1, &name, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, font);
    ::DrawTextA(dc, state.info.description, -1, &description, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(dc, previous);
    ::DeleteObject(boldFont);
    if (state.info.banner != nullptr) {
        HDC memory = ::CreateCompatibleDC(dc);
        // A bitmap can be selected into one device context at a time, so the old one is put back
        // before the context is deleted. The banner is borrowed and not deleted here.
        HGDIOBJ old = ::SelectObject(memory, static_cast<HBITMAP>(state.info.banner));
        BITMAP size{};
        ::GetObjectA(static_cast<HBITMAP>(state.info.banner), sizeof size, &size);
        ::BitBlt(dc, banner.left, banner.top, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
    }
    ::EndPaint(frame, &paint);
}

/// Shows an entry's page as the host does: the pages of the other topics are hidden first.
void showEntry(HWND frame, FrameState& state, const std::string& topic, const char* entry) {
    for (const std::string_view other : kTopics) {
        // The comparison is exact, unlike the lookup by the pages, so a topic in other letter case
        // is hidden here too before it is shown below.
        if (other != topic) {
            state.pages->show(false, frame, other, nullptr, nullptr);
        }
    }
    state.pages->show(true, frame, topic, entry, &state.info);
    ::InvalidateRect(frame, nullptr, TRUE);
}

std::string nodeText(HWND tree, HTREEITEM node) {
    // Text beyond 127 characters is cut off, and such a name would no longer match a page.
    char text[128]{};
    TVITEMA item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = node;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return text;
}

/// The topic and entry of a tree node: a top node is its topic's own page.
void showChosen(HWND frame, FrameState& state, HWND tree, HTREEITEM node) {
    const std::string entry = nodeText(tree, node);
    auto* parent = reinterpret_cast<HTREEITEM>(
        ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(node)));
    // For "Fonts" below "Windows" this passes "Windows" and "Fonts". A top node such as "Message
    // History" has no parent and passes its own text twice.
    showEntry(frame, state, parent != nullptr ? nodeText(tree, parent) : entry, entry.c_str());
}

INT_PTR CALLBACK frameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* state = new FrameState{reinterpret_cast<PreferencePages*>(lParam)};
        ::SetWindowLongPtrA(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
        fillTopics(::GetDlgItem(frame, PREVIEW_FRAME_TOPICS), *state->pages);
        return TRUE;
    }
    // Null for messages that arrive before WM_INITDIALOG, such as WM_SETFONT, and for any after
    // WM_NCDESTROY; those are left to the default handling.
    auto* state = reinterpret_cast<FrameState*>(::GetWindowLongPtrA(frame, GWLP_USERDATA));
    if (state == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_APP:  // showPage: lParam holds the entry, wParam the topic
            showEntry(frame, *state, reinterpret_cast<const char*>(wParam),
                      reinterpret_cast<const char*>(lParam));
            return TRUE;
        case WM_PAINT:
            paintHeader(frame, *state);
            return TRUE;
        case WM_NOTIFY: {
            // Other controls send smaller structures, so nothing but the common header is read
            // until sender and code have both matched.
            const auto* notice = reinterpret_cast<const NMTREEVIEWA*>(lParam);
            if (notice->hdr.idFrom == PREVIEW_FRAME_TOPICS && notice->hdr.code == TVN_SELCHANGEDA) {
                showChosen(frame, *state, notice->hdr.hwndFrom, notice->itemNew.hItem);
            }
            return FALSE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    // The pages are stored and destroyed while the frame, their parent, still
                    // exists. Cancel keeps the same order but stores nothing.
                    state->pages->ok();
                    ::DestroyWindow(frame);
                    return TRUE;
                case IDCANCEL:
                    state->pages->destroyAll();
                    ::DestroyWindow(frame);
                    return TRUE;
                case PREVIEW_FRAME_APPLY:
                    state->pages->applyAll();
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_NCDESTROY:
            ::SetWindowLongPtrA(frame, GWLP_USERDATA, 0);
            // WM_NCDESTROY is the last message a window gets. The user data is cleared first, so
            // no later call can find the freed state.
            delete state;
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

std::optional<std::int64_t> SampleIcons::fileSize(const std::string& path) const {
    // The overload with an error code does not throw, so a missing or unreadable file gives no
    // value instead of ending the test.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? std::nullopt : std::optional<std::int64_t>(static_cast<std::int64_t>(size));
}

void InstantEditors::open(WordEntryKey key, bool addMode) {
    ++opened;
    // Only a new entry that is still in the book is changed. Opening an existing entry is just
    // counted.
    if (addMode && book != nullptr && book->find(key) != nullptr) {
        book->find(key)->word = "new entry";
        if (dialogs != nullptr) {
            dialogs->refreshWordMatchRow(key);
        }
    }
}

// Members are built in the order of the header, not of this list: settings, flags, effects and
// services come before the dialogs that use them, and the dialogs before the pages.
SampleTalk::SampleTalk(HINSTANCE module)
    : settings(sampleSettings()),
      dialogs(module, settings, dirty, effects, services),
      pages(dialogs, [this] { ++saves; }) {
    // Pages and dialogs need each other. The pages got the dialogs in their constructor, and this
    // closes the circle.
    dialogs.attach(pages);
    // Replaces the whole book, so it has to come before `setEditors`, which would otherwise be set
    // on the book being overwritten.
    services.words = WordMatchBook(sampleWords());
    services.words.setEditors(&editors);
    // Points into this same object, so a `SampleTalk` must not be copied or moved once built.
    editors.book = &services.words;
    editors.dialogs = &dialogs;
}

HWND makeFrame(HINSTANCE module, PreferencePages& pages) {
    // The window classes of the template's controls must be registered before the dialog is made,
    // or its creation fails and the result is null.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    return ::CreateDialogParamA(module, MAKEINTRESOURCEA(PREVIEW_FRAME_DIALOG), nullptr, frameProc,
                                reinterpret_cast<LPARAM>(&pages));
}

void showPage(HWND frame, PreferencePages&, std::string_view topic, const char* entry) {
    // Keeps a terminated copy of the topic. SendMessageA returns after the frame has handled the
    // message, so the pointers stay valid for as long as they are used; posting it would leave
    // them dangling.
    const std::string topicText(topic);
    ::SendMessageA(frame, WM_APP, reinterpret_cast<WPARAM>(topicText.c_str()),
                   reinterpret_cast<LPARAM>(entry));
}

}  // namespace talk::prefs::testing
