#include "talk/features/prefs/word_match_editors.h"

#include <algorithm>
#include <array>

#include "base/ascii.h"
#include "sdk/preference_records.h"
#include "talk/features/prefs/page_control_ids.h"
#include "talk/features/prefs/system_pickers.h"
#include "talk/richtext/pictures/decoded_picture.h"
#include "win32/registered_dialog.h"
#include "win32/unique_handle.h"

namespace talk::prefs {

using wordmatch::EditorOutcome;
using wordmatch::EntryColour;
using wordmatch::MatchScope;
using wordmatch::WordMatchEntry;

struct WordMatchEditors::Editor {
    WordMatchEditors* owner = nullptr;
    WordEntryKey key = 0;
    wordmatch::EntryEditor logic;
    HWND window = nullptr;
    bool saved = false;
};

namespace {

constexpr const char* kScopeNames[] = {"Message and Nick", "Message Only", "Nick Only"};

/// Where the two swatches sit, in dialog units.
constexpr RECT kTextSwatch = {76, 99, 111, 113};
constexpr RECT kBackSwatch = {76, 115, 111, 129};

/// The controls that follow a check box, and whether the swatches repaint with it.
struct DependentControls {
    int box;
    std::array<int, 4> controls;
};
constexpr DependentControls kDependents[] = {
    {WORD_EDITOR_HIGHLIGHT,
     {WORD_EDITOR_FORE_LABEL, WORD_EDITOR_FORE_CHANGE, WORD_EDITOR_BACK_LABEL, WORD_EDITOR_BACK_CHANGE}},
    {WORD_EDITOR_TOOLTIP, {WORD_EDITOR_TOOLTIP_TEXT}},
    {WORD_EDITOR_REPLACE, {WORD_EDITOR_REPLACE_TEXT}},
    {WORD_EDITOR_EVENT, {WORD_EDITOR_EVENT_LABEL, WORD_EDITOR_EVENT_TYPE, WORD_EDITOR_ADD_EVENT}},
};

std::string controlText(HWND dialog, int control) {
    HWND window = ::GetDlgItem(dialog, control);
    const int length = ::GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    const int copied = ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

bool checked(HWND dialog, int control) {
    return ::IsDlgButtonChecked(dialog, control) == BST_CHECKED;
}

void check(HWND dialog, int control, bool on) {
    ::CheckDlgButton(dialog, control, on ? BST_CHECKED : BST_UNCHECKED);
}

RECT pixels(HWND dialog, RECT units) {
    ::MapDialogRect(dialog, &units);
    return units;
}

/// Fills a swatch with its colour (grey while highlighting is off), or hatches it when unset.
void paintSwatch(HDC dc, const RECT& area, int red, int green, int blue, bool active) {
    win32::Brush fill;
    if (red == wordmatch::kNoColour) {
        fill.reset(::CreateHatchBrush(HS_FDIAGONAL, RGB(0, 0, 0)));
    } else {
        COLORREF colour = RGB(red, green, blue);
        if (!active) {
            colour = static_cast<COLORREF>(richtext::grayColor(colour));
        }
        fill.reset(::CreateSolidBrush(colour));
    }
    ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::FillRect(dc, &area, fill.get());
    ::FrameRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}

}  // namespace

WordMatchEditors::WordMatchEditors(WordMatchEditorHost host) : host_(std::move(host)) {}

WordMatchEditors::~WordMatchEditors() {
    hostGone_ = true;
    closeAll();
}

bool WordMatchEditors::showAgain(WordEntryKey key) {
    for (const auto& editor : editors_) {
        if (editor->key == key && editor->window != nullptr) {
            ::ShowWindow(editor->window, SW_SHOW);
            ::SetForegroundWindow(editor->window);
            return true;
        }
    }
    return false;
}

void WordMatchEditors::open(WordEntryKey key, bool addMode) {
    if (host_.book == nullptr || host_.host == nullptr) {
        return;
    }
    auto declare = [this](std::string_view name) {
        if (host_.events) {
            host_.events().declare(std::string(name).c_str());
        }
    };
    auto markDirty = [this] {
        if (host_.markDirty) {
            host_.markDirty();
        }
    };
    auto editor = std::unique_ptr<Editor>(new Editor{
        this, key, wordmatch::EntryEditor(addMode, host_.book->editorServices(key, declare, markDirty)),
        nullptr, false});
    Editor* made = editor.get();
    editors_.push_back(std::move(editor));
    HWND parent = host_.page ? host_.page() : nullptr;
    HWND window = win32::createRegisteredDialog(host_.module, WORD_EDITOR_DIALOG, parent, wordMatchDialogProc,
                                                reinterpret_cast<LPARAM>(made), *host_.host);
    if (window == nullptr) {
        made->logic.cancel();
        forget(*made);
        return;
    }
    ::SetWindowTextA(window, std::string(made->logic.title()).c_str());
    ::ShowWindow(window, SW_SHOW);
}

void WordMatchEditors::closeAll() {
    std::vector<HWND> windows;
    for (const auto& editor : editors_) {
        if (editor->window != nullptr) {
            windows.push_back(editor->window);
        }
    }
    for (HWND window : windows) {
        ::DestroyWindow(window);  // an editor's window owns it: WM_DESTROY forgets the editor
    }
    editors_.clear();
}

void WordMatchEditors::forget(Editor& editor) {
    std::erase_if(editors_, [&](const std::unique_ptr<Editor>& listed) { return listed.get() == &editor; });
}

INT_PTR CALLBACK WordMatchEditors::wordMatchDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                                       LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
        auto* editor = reinterpret_cast<Editor*>(lParam);
        editor->window = dialog;
        editor->owner->fill(*editor);
        return TRUE;
    }
    auto* editor = reinterpret_cast<Editor*>(::GetWindowLongPtrA(dialog, GWLP_USERDATA));
    return editor != nullptr ? editor->owner->onMessage(*editor, message, wParam, lParam) : FALSE;
}

INT_PTR WordMatchEditors::onMessage(Editor& editor, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    HWND dialog = editor.window;
    switch (message) {
        case WM_PAINT:
            paintSwatches(editor);
            return TRUE;
        case WM_CLOSE:
            ::DestroyWindow(dialog);  // the editor closes itself
            return TRUE;
        case WM_DESTROY:
            ::SetWindowLongPtrA(dialog, GWLP_USERDATA, 0);
            if (!editor.saved) {
                editor.logic.cancel();
            }
            if (!hostGone_) {
                win32::unregisterDialog(dialog, *host_.host);
            }
            forget(editor);
            return TRUE;
        case WM_COMMAND:
            break;
        default:
            return FALSE;
    }
    if (HIWORD(wParam) != BN_CLICKED) {
        return FALSE;
    }
    switch (LOWORD(wParam)) {
        case WORD_EDITOR_HIGHLIGHT:
        case WORD_EDITOR_TOOLTIP:
        case WORD_EDITOR_REPLACE:
        case WORD_EDITOR_EVENT:
            enableDependents(editor);
            if (LOWORD(wParam) == WORD_EDITOR_HIGHLIGHT) {
                ::InvalidateRect(dialog, nullptr, TRUE);
            }
            return TRUE;
        case WORD_EDITOR_FORE_CHANGE:
            changeColour(editor, true);
            return TRUE;
        case WORD_EDITOR_BACK_CHANGE:
            changeColour(editor, false);
            return TRUE;
        case WORD_EDITOR_ADD_EVENT:
            addEvent(editor);
            return TRUE;
        case IDOK: {
            readFields(editor);
            const EditorOutcome outcome = editor.logic.save();
            if (!outcome.close) {
                ::MessageBoxA(dialog, outcome.message.c_str(), outcome.caption.c_str(), MB_OK);
                return TRUE;
            }
            editor.saved = true;
            if (host_.refreshRow) {
                host_.refreshRow(editor.key);
            }
            ::DestroyWindow(dialog);  // the editor closes itself
            return TRUE;
        }
        case IDCANCEL:
            ::DestroyWindow(dialog);  // the editor closes itself
            return TRUE;
        default:
            return FALSE;
    }
}

void WordMatchEditors::fill(Editor& editor) {
    HWND dialog = editor.window;
    const WordMatchEntry& entry = editor.logic.draft();
    ::SetDlgItemTextA(dialog, WORD_EDITOR_WORD, entry.word.c_str());
    check(dialog, WORD_EDITOR_CASE, entry.caseSensitive);
    check(dialog, WORD_EDITOR_WHOLE_WORD, entry.entireWord);
    check(dialog, WORD_EDITOR_ENABLED, entry.enabled);

    HWND media = ::GetDlgItem(dialog, WORD_EDITOR_MEDIUM);
    std::vector<std::string> names = host_.media ? host_.media() : std::vector<std::string>{"All"};
    const auto listed = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
        return base::equalsFolded(name, entry.medium);
    });
    if (listed == names.end()) {
        names.push_back(entry.medium);  // a medium not loaded now keeps its name
    }
    for (const std::string& name : names) {
        const auto item = ::SendMessageA(media, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        if (base::equalsFolded(name, entry.medium)) {
            ::SendMessageA(media, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        }
    }

    HWND scopes = ::GetDlgItem(dialog, WORD_EDITOR_MATCH);
    for (const char* name : kScopeNames) {
        ::SendMessageA(scopes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    ::SendMessageA(scopes, CB_SETCURSEL, static_cast<WPARAM>(entry.scope), 0);

    check(dialog, WORD_EDITOR_HIGHLIGHT, entry.highlight);
    check(dialog, WORD_EDITOR_TOOLTIP, entry.tooltip);
    ::SetDlgItemTextA(dialog, WORD_EDITOR_TOOLTIP_TEXT, entry.tooltipText.c_str());
    check(dialog, WORD_EDITOR_REPLACE, entry.replace);
    ::SetDlgItemTextA(dialog, WORD_EDITOR_REPLACE_TEXT, entry.replaceText.c_str());
    check(dialog, WORD_EDITOR_EVENT, entry.event);
    ::SetDlgItemTextA(dialog, WORD_EDITOR_EVENT_TYPE, entry.eventType.c_str());
    enableDependents(editor);

    RECT area{};
    ::GetWindowRect(dialog, &area);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    ::SetWindowPos(dialog, nullptr, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                   (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void WordMatchEditors::readFields(Editor& editor) {
    HWND dialog = editor.window;
    WordMatchEntry& entry = editor.logic.draft();
    entry.word = controlText(dialog, WORD_EDITOR_WORD);
    entry.enabled = checked(dialog, WORD_EDITOR_ENABLED);
    entry.caseSensitive = checked(dialog, WORD_EDITOR_CASE);
    const auto scope = ::SendDlgItemMessageA(dialog, WORD_EDITOR_MATCH, CB_GETCURSEL, 0, 0);
    entry.scope = scope >= 0 && scope <= static_cast<LRESULT>(MatchScope::NickOnly)
                      ? static_cast<MatchScope>(scope)
                      : MatchScope::MessageAndNick;
    entry.entireWord = checked(dialog, WORD_EDITOR_WHOLE_WORD);
    entry.medium = controlText(dialog, WORD_EDITOR_MEDIUM);
    entry.highlight = checked(dialog, WORD_EDITOR_HIGHLIGHT);
    entry.tooltip = checked(dialog, WORD_EDITOR_TOOLTIP);
    entry.tooltipText = controlText(dialog, WORD_EDITOR_TOOLTIP_TEXT);
    entry.replace = checked(dialog, WORD_EDITOR_REPLACE);
    entry.replaceText = controlText(dialog, WORD_EDITOR_REPLACE_TEXT);
    entry.event = checked(dialog, WORD_EDITOR_EVENT);
    entry.eventType = controlText(dialog, WORD_EDITOR_EVENT_TYPE);
}

void WordMatchEditors::enableDependents(Editor& editor) {
    for (const DependentControls& group : kDependents) {
        const bool on = checked(editor.window, group.box);
        for (const int control : group.controls) {
            if (control != 0) {
                ::EnableWindow(::GetDlgItem(editor.window, control), on ? TRUE : FALSE);
            }
        }
    }
}

void WordMatchEditors::paintSwatches(Editor& editor) {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(editor.window, &paint);
    const WordMatchEntry& entry = editor.logic.draft();
    const bool active = checked(editor.window, WORD_EDITOR_HIGHLIGHT);
    paintSwatch(dc, pixels(editor.window, kTextSwatch), entry.textRed, entry.textGreen, entry.textBlue,
                active);
    paintSwatch(dc, pixels(editor.window, kBackSwatch), entry.backRed, entry.backGreen, entry.backBlue,
                active);
    ::EndPaint(editor.window, &paint);
}

void WordMatchEditors::changeColour(Editor& editor, bool text) {
    HWND dialog = editor.window;
    SystemPickers pickers(dialog);
    const std::optional<ChosenColour> chosen = pickers.chooseColour(Rgb{0, 0, 0}, ColourBox::transparent);
    // The chooser is modal: the editor may have been closed under it.
    if (!chosen || ::GetWindowLongPtrA(dialog, GWLP_USERDATA) != reinterpret_cast<LONG_PTR>(&editor)) {
        return;
    }
    const EntryColour colour =
        chosen->boxChecked ? EntryColour{}
                           : EntryColour{chosen->colour.red, chosen->colour.green, chosen->colour.blue};
    if (text) {
        editor.logic.changeTextColour(colour);
    } else {
        editor.logic.changeBackColour(colour);
    }
    ::InvalidateRect(dialog, nullptr, TRUE);
}

void WordMatchEditors::addEvent(Editor& editor) {
    HWND dialog = editor.window;
    editor.logic.draft().eventType = controlText(dialog, WORD_EDITOR_EVENT_TYPE);
    const EditorOutcome outcome = editor.logic.addEvent();
    if (!outcome.message.empty()) {
        ::MessageBoxA(dialog, outcome.message.c_str(), outcome.caption.c_str(), MB_OK);
        return;
    }
    if (!host_.events) {
        return;
    }
    const std::string name = wordmatch::userEventName(editor.logic.draft().eventType);
    sdk::NewEventRecord record;
    record.name = name.c_str();
    record.page = host_.page ? host_.page() : nullptr;
    host_.events().fire(sdk::FireMode::now, "Events: New Event", &record);
}

}  // namespace talk::prefs
