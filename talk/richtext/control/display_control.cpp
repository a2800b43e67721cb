/*
 * Shows a conversation bottom-up and adds selection, scrolling, a background and searching to the
 * shared control. Mouse input arrives through the overridden handlers: a drag moves one end of the
 * selection while the host holds new lines back, and letting go copies the text and releases them.
 * The scrolling paths move the line store and then redraw, so the store alone knows the position.
 * Line numbers grow toward older text, which is why reading order runs from high numbers to low.
 */
#include "richtext/control/display_control.h"

#include "richtext/layout/text_search.h"

namespace richtext {
namespace {

constexpr UINT kAutoScrollMs = 100;
constexpr DWORD kCaptureSettleMs = 100;
constexpr DWORD kCaptureStepMs = 10;

// RDW_UPDATENOW without an invalidating flag paints only what already waits to be painted.
// Returning TRUE keeps the enumeration going to the thread's next window.
BOOL CALLBACK paintNow(HWND window, LPARAM) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

}  // namespace

DisplayControl::DisplayControl(ControlHost& host, PictureCache& pictures, PictureAnimator& animator)
    : RichControl(LineOrder::BottomUp, host, pictures, animator) {
    margin_ = kDisplayMargin;
}

DisplayControl::~DisplayControl() {
    // Called here because the base destructor can no longer reach this override.
    cleanup();
}

void DisplayControl::cleanup() {
    captured_.reset();
    background_.reset();
    backgroundOn_ = false;
    // The dialog's search callback holds a pointer to this control, so the dialog goes before the
    // base releases the window.
    if (find_) {
        find_->destroy();
        find_.reset();
    }
    RichControl::cleanup();
}

void DisplayControl::placed(bool widthChanged) {
    // A new width makes the existing line breaks wrong, so the window must wrap its messages
    // again. Otherwise the breaks still hold and only the current position is applied anew.
    if (widthChanged) {
        host_.redrawHistory(false);
    } else {
        lines_.scrollTo(lines_.scrollPos());
    }
}

void DisplayControl::scrollPages(int pages) {
    const int view = clientHeight();
    // With a view of 200 and lines of 16, a page is 184, and two pages scroll by 368. A view no
    // taller than one line scrolls by its full height, since the subtraction would give zero or
    // less.
    const int page = view > lineHeight_ ? view - lineHeight_ : view;
    lines_.scrollTo(lines_.scrollPos() + pages * page);
    redraw();
}

// --- selection ---------------------------------------------------------------------------------

std::pair<LineCharacter, LineCharacter> DisplayControl::orderedSelection() const {
    return readsBefore(selectionEnd_, anchor_) ? std::pair{selectionEnd_, anchor_}
                                               : std::pair{anchor_, selectionEnd_};
}

std::optional<std::pair<LineCharacter, LineCharacter>> DisplayControl::selectionRange() const {
    // A press without a drag leaves both ends equal and counts as no selection.
    if (!selectionActive_ || anchor_ == selectionEnd_) {
        return std::nullopt;
    }
    return orderedSelection();
}

SelectionText DisplayControl::selectedText() const {
    SelectionText selection;
    const auto [first, last] = orderedSelection();
    for (int i = first.line; i >= last.line; --i) {
        if (const LineRecord* line = lines_.getLine(i)) {
            selection.lines.push_back(line->text);
        }
    }
    // The start belongs to the first collected line and the end to the last; the lines themselves
    // are handed over whole.
    selection.startCharacter = first.character;
    selection.endCharacter = last.character;
    return selection;
}

// Both ends begin at the same place, so there is no range until `extendSelection` moves one of
// them. The hold set here is released by `finishSelection`, or by a mouse move that finds the
// button up.
void DisplayControl::startSelection(const LineCharacter& start) {
    holding_ = true;
    host_.setHidden(true);
    anchor_ = start;
    selectionEnd_ = start;
}

void DisplayControl::extendSelection(const LineCharacter& end) {
    // Many mouse moves stay within one character; these cause no repaint.
    if (end != selectionEnd_) {
        selectionEnd_ = end;
        redraw();
    }
}

LRESULT DisplayControl::onMouseMove(int x, int y, const MouseMessage& message) {
    // The button came up outside the window: the held lines are drawn.
    if ((message.wParam & MK_LBUTTON) == 0 && holding_) {
        holding_ = false;
        host_.setHidden(false);
        redraw();
    }
    return RichControl::onMouseMove(x, y, message);
}

void DisplayControl::pressed(int, int, WPARAM) {
    if (selectionActive_) {
        selectionActive_ = false;
        redraw();
    }
}

bool DisplayControl::finishSelection() {
    // The copy comes first, while the selection is still active: `selectionRange` gives nothing
    // once the flag is cleared.
    copyToClipboard();
    selectionActive_ = false;
    holding_ = false;
    redraw();
    // Releasing the held lines calls into the host, so it comes last and no member is touched
    // after it.
    host_.setHidden(false);
    return true;
}

LRESULT DisplayControl::onRButtonUp(int x, int y) {
    // A right click in the middle of a drag is swallowed, so that no menu opens over the
    // unfinished selection.
    if (selectionActive_) {
        return 0;
    }
    return RichControl::onRButtonUp(x, y);
}

void DisplayControl::showOwnMenu(POINT screen) {
    // The conversation text has no menu of its own: the window's opens, as for any child window.
    ::SendMessageA(::GetParent(hwnd()), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd()),
                   MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
}

// --- scrolling ---------------------------------------------------------------------------------

LRESULT DisplayControl::onMouseWheel(int delta) {
    // The display scrolls under the pointer as well: current Windows sends the wheel there.
    scrollOneStep(delta > 0);
    return 0;
}

LRESULT DisplayControl::onTimer(UINT_PTR timer) {
    if (timer != kAutoScrollTimer) {
        return RichControl::onTimer(timer);
    }
    // `kScrollTowardFirstLine` makes the argument false, which steps down toward the newest line;
    // another direction steps up toward older ones.
    scrollOneStep(autoScrollDirection_ != kScrollTowardFirstLine);
    return 0;
}

void DisplayControl::scrollOneStep(bool up) {
    if (up) {
        lines_.scrollUpStep();
    } else {
        lines_.scrollDownStep();
    }
    // The scroll bars are placed after the store has moved, so that they reflect the new position.
    host_.layout();
    redraw();
}

// Setting a timer with an id already in use replaces it, so a second start changes the direction
// without doubling the speed.
void DisplayControl::startAutoScroll(int direction) {
    autoScrollDirection_ = direction;
    if (hwnd() != nullptr) {
        ::SetTimer(hwnd(), kAutoScrollTimer, kAutoScrollMs, nullptr);
    }
}

void DisplayControl::stopAutoScroll() {
    if (hwnd() != nullptr) {
        ::KillTimer(hwnd(), kAutoScrollTimer);
    }
}

// --- background --------------------------------------------------------------------------------

void DisplayControl::paintBackground(HDC dc, const RECT& client) {
    // The plain fill comes first because either bitmap may be smaller than the client area. The
    // loaded picture takes precedence over the captured screen.
    RichControl::paintBackground(dc, client);
    if (backgroundShown()) {
        // The picture at its own size in the corner; the back colour right of it and below it.
        BITMAP info{};
        ::GetObjectA(background_.get(), sizeof info, &info);
        win32::MemoryDc picture(dc);
        // Declared after the memory DC and so destroyed before it: the bitmap is out of the DC
        // when that goes.
        const win32::Selected selected(picture.get(), background_);
        ::BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, picture.get(), 0, 0, SRCCOPY);
    } else if (transparent_ && captured_) {
        win32::MemoryDc screen(dc);
        const win32::Selected selected(screen.get(), captured_);
        ::BitBlt(dc, 0, 0, client.right, client.bottom, screen.get(), 0, 0, SRCCOPY);
    }
}

bool DisplayControl::loadBackgroundImage(const std::string& file) {
    // Loading into a local leaves the present picture and its file name untouched on failure. The
    // zero sizes ask for the bitmap's own dimensions.
    win32::Bitmap loaded(static_cast<HBITMAP>(
        ::LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    if (!loaded) {
        return false;
    }
    background_ = std::move(loaded);
    backgroundFile_ = file;
    // Loading does not turn the picture on; `showBackgroundImage` decides whether it is drawn.
    return true;
}

void DisplayControl::showBackgroundImage(bool on) {
    backgroundOn_ = on;
    redraw();
}

void DisplayControl::setTransparent(bool on) {
    if (on == transparent_) {
        return;
    }
    // The flag is set before the capture, which returns at once while it is off. Turning
    // transparency off keeps the old capture, but painting ignores it.
    transparent_ = on;
    captureBackground();
    redraw();
}

void DisplayControl::captureBackground() {
    if (!transparent_ || hwnd() == nullptr) {
        return;
    }
    // The position is read before the window is hidden, and later says which part of the screen to
    // copy.
    RECT onScreen{};
    ::GetWindowRect(hwnd(), &onScreen);
    RECT client{};
    ::GetClientRect(hwnd(), &client);
    // What lies under the window shows once the window is out of the way and the rest has painted.
    const HWND frame = ::GetAncestor(hwnd(), GA_ROOT);
    ::ShowWindow(frame, SW_HIDE);
    // This thread's own windows (and the menu that chose transparency) cannot repaint while it
    // waits: it lets their exposures in and paints them, until the time to settle is up.
    const DWORD settled = ::GetTickCount() + kCaptureSettleMs;
    // The body runs at least once, so there is always one round of painting. The signed difference
    // survives the tick counter's wrap to zero: with an end at 40 and the counter 16 ticks before
    // the wrap, it gives 56 and the loop goes on; at 41 it gives -1 and the loop ends.
    do {
        MSG pending;
        ::PeekMessageA(&pending, nullptr, 0, 0, PM_NOREMOVE | PM_QS_PAINT);
        ::EnumThreadWindows(::GetCurrentThreadId(), paintNow, 0);
        ::Sleep(kCaptureStepMs);
    } while (static_cast<LONG>(settled - ::GetTickCount()) > 0);
    const win32::DeviceContext screen(::CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
    captured_.reset(::CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
    {
        // The inner block takes the bitmap out of its DC before the window shows again, since
        // painting selects it into another and a bitmap can be in only one DC at a time.
        win32::MemoryDc memory(screen.get());
        const win32::Selected selected(memory.get(), captured_);
        ::BitBlt(memory.get(), 0, 0, client.right, client.bottom, screen.get(), onScreen.left, onScreen.top,
                 SRCCOPY);
    }
    ::ShowWindow(frame, SW_SHOWNOACTIVATE);
}

// --- find --------------------------------------------------------------------------------------

bool DisplayControl::findNext(const std::string& text, bool matchCase, bool up) {
    const auto line = findNextLine(lines_, text, matchCase, up);
    // Without a match the view stays where it was.
    if (!line) {
        return false;
    }
    lines_.seekLine(*line);
    host_.layout();
    redraw();
    return true;
}

void DisplayControl::showFindDialog(HWND hostWindow) {
    // The dialog object is made on first use and kept for later calls until `cleanup`.
    if (!find_) {
        find_ = std::make_unique<FindDialog>();
    }
    find_->show(
        hwnd(), instance(),
        [this](const std::string& text, bool matchCase, bool up) { return findNext(text, matchCase, up); },
        hostWindow);
}

}  // namespace richtext
