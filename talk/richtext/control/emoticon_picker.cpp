#include "richtext/control/emoticon_picker.h"

#include <commctrl.h>

#include <utility>

#include "richtext/control/edit_control.h"
#include "richtext/pictures/picture_drawing.h"
#include "win32/unique_handle.h"

namespace richtext {
namespace {

constexpr int kEnter = VK_RETURN;
constexpr int kMaxTipWidth = 300;
constexpr int kTipGap = 2;
constexpr WPARAM kCloseRequest = 1;

/// The open picker that watches the thread's clicks, and its hook.
EmoticonPicker* watching = nullptr;
win32::Hook watchHook;

bool isButtonDown(WPARAM message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
            return true;
        default:
            return false;
    }
}

}  // namespace

LRESULT CALLBACK EmoticonPicker::clickHook(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION && watching != nullptr && isButtonDown(message)) {
        const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(data);
        if (mouse->hwnd != watching->hwnd() && mouse->hwnd != watching->tooltip_.get()) {
            // Closed after the click has gone where it was aimed.
            ::PostMessageA(watching->hwnd(), kUserMessage, kCloseRequest, 0);
        }
    }
    return ::CallNextHookEx(nullptr, code, message, data);
}

void EmoticonPicker::watchClicks(bool on) {
    if (on) {
        if (watching != nullptr && watching != this) {
            watching->close();
        }
        watching = this;
        if (!watchHook) {
            watchHook.reset(::SetWindowsHookExA(WH_MOUSE, clickHook, nullptr, ::GetCurrentThreadId()));
        }
    } else if (watching == this) {
        watching = nullptr;
        watchHook.reset();
    }
}

EmoticonPicker::EmoticonPicker() {
    setClassName(RichControl::kClassName);
}

EmoticonPicker::~EmoticonPicker() {
    watchClicks(false);
}

void EmoticonPicker::show(EditControl& edit, HWND owner, HINSTANCE instance, int x, int y) {
    if (!closed_) {
        return;
    }
    edit_ = &edit;
    selected_.reset();
    grid_.layout(edit.host().emoticons(), edit.host().mediumName());
    if (grid_.cells().empty()) {
        return;
    }
    closed_ = false;
    RECT rect{x, y + 1 - grid_.height(), x + grid_.width(), y + 1};
    setParent(owner, instance);
    setRect(rect);
    if (!createPopup(false)) {
        closed_ = true;
        return;
    }
    ::SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    clampToMonitor(rect);
    setRect(rect);
    ::ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    buildTooltips();
    watchClicks(true);
}

void EmoticonPicker::close() {
    if (closed_) {
        return;  // destroying the window takes the focus away once more
    }
    closed_ = true;
    watchClicks(false);
    tooltip_.reset();
    destroyWindow();
}

void EmoticonPicker::buildTooltips() {
    if (!tooltip_) {
        // Owned by no window: a popup that owns a shown popup is handed to the window manager,
        // which then moves the focus, and a picker that loses the focus closes.
        tooltip_.reset(::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                         nullptr, instance(), nullptr));
        if (!tooltip_) {
            return;
        }
        ::SetWindowPos(tooltip_.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // The tools of an earlier opening point at its destroyed window.
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    while (::SendMessageA(tooltip_.get(), TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool)) != 0) {
        ::SendMessageA(tooltip_.get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        tool = {};
        tool.cbSize = sizeof(tool);
    }
    for (const GridCell& cell : grid_.cells()) {
        tool = {};
        tool.cbSize = sizeof(tool);
        tool.hwnd = hwnd();
        tool.uId = cell.index;
        tool.rect = {cell.left, cell.top, cell.right, cell.bottom};
        tool.hinst = instance();
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        ::SendMessageA(tooltip_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void EmoticonPicker::drawCell(HDC dc, std::size_t position, bool highlighted) {
    const GridCell& cell = grid_.cells()[position];
    const EmoticonSource& source = *cell.emoticon->source;
    const win32::Brush back(::CreateSolidBrush(kBackColour));
    const RECT area{cell.left, cell.top, cell.right, cell.bottom};
    ::FillRect(dc, &area, back.get());
    if (const auto picture = edit_ != nullptr ? edit_->skinPictureOf(*cell.emoticon) : std::nullopt;
        picture && picture->picture != nullptr) {
        drawPictureRegion(dc, picture->picture->picture, 0, source.left, source.top, source.width(),
                          source.height(), cell.pictureX, cell.top);
    }
    if (highlighted) {
        const win32::Selected brush(dc, back);
        ::SetBkMode(dc, TRANSPARENT);
        ::PatBlt(dc, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, PATINVERT);
    }
}

void EmoticonPicker::onPaint(HDC windowDc) {
    RECT client{};
    ::GetClientRect(hwnd(), &client);
    win32::MemoryDc memory(windowDc);
    const win32::Bitmap buffer(::CreateCompatibleBitmap(windowDc, client.right, client.bottom));
    const win32::Selected selected(memory.get(), buffer);
    const win32::Brush back(::CreateSolidBrush(kBackColour));
    ::FillRect(memory.get(), &client, back.get());
    ::FrameRect(memory.get(), &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    for (std::size_t i = 0; i < grid_.cells().size(); ++i) {
        drawCell(memory.get(), i, selected_ == i);
    }
    ::BitBlt(windowDc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
}

LRESULT EmoticonPicker::onMouseMove(int x, int y, const MouseMessage& message) {
    if (tooltip_) {
        MSG relayed{message.window, message.message, message.wParam, message.lParam, 0, {}};
        ::SendMessageA(tooltip_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    const auto previous = selected_;
    selected_ = grid_.cellAt(x, y);
    if (selected_ == previous) {
        return 0;
    }
    // Only the cell left and the cell entered are drawn again.
    for (const auto cell : {previous, selected_}) {
        if (cell) {
            const GridCell& place = grid_.cells()[*cell];
            const RECT area{place.left, place.top, place.right, place.bottom};
            ::InvalidateRect(hwnd(), &area, FALSE);
        }
    }
    ::UpdateWindow(hwnd());
    return 0;
}

LRESULT EmoticonPicker::onSetCursor(int, int) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return 1;
}

LRESULT EmoticonPicker::onMouseActivate() {
    return MA_NOACTIVATE;  // the edit box keeps the focus while the pointer chooses
}

LRESULT EmoticonPicker::onLButtonUp(int x, int y, const MouseMessage&) {
    choose(grid_.cellAt(x, y));
    return 0;
}

LRESULT EmoticonPicker::onKeyDown(WPARAM key, LPARAM) {
    const int code = static_cast<int>(LOWORD(key));
    if (code == kEnter) {
        if (selected_) {
            choose(selected_);
        }
        return 0;
    }
    std::optional<GridKey> move;
    switch (code) {
        case VK_LEFT:
            move = GridKey::Left;
            break;
        case VK_RIGHT:
            move = GridKey::Right;
            break;
        case VK_UP:
            move = GridKey::Up;
            break;
        case VK_DOWN:
            move = GridKey::Down;
            break;
        default:
            return 0;
    }
    const auto previous = selected_;
    selected_ = grid_.move(selected_, *move);
    if (selected_ != previous && hwnd() != nullptr) {
        ::InvalidateRect(hwnd(), nullptr, FALSE);
        ::UpdateWindow(hwnd());
    }
    return 0;
}

LRESULT EmoticonPicker::onNotify(LPARAM header) {
    auto* notice = reinterpret_cast<NMTTDISPINFOA*>(header);
    if (notice->hdr.code == TTN_SHOW) {
        // Both are topmost and neither owns the other, so the picker may be stacked over its tip:
        // the tip shows just over the picker's top edge (or under its bottom one), clear of it.
        RECT tip{};
        RECT own{};
        ::GetWindowRect(notice->hdr.hwndFrom, &tip);
        ::GetWindowRect(hwnd(), &own);
        const int height = tip.bottom - tip.top;
        RECT placed{own.left, own.top - kTipGap - height, own.left + tip.right - tip.left, own.top - kTipGap};
        if (placed.top < ::GetSystemMetrics(SM_YVIRTUALSCREEN)) {
            ::OffsetRect(&placed, 0, own.bottom + kTipGap - placed.top);
        }
        ::SetWindowPos(notice->hdr.hwndFrom, HWND_TOPMOST, placed.left, placed.top, 0, 0,
                       SWP_NOSIZE | SWP_NOACTIVATE);
        return TRUE;  // placed here
    }
    if (notice->hdr.code != TTN_GETDISPINFOA) {
        return 0;
    }
    ::SendMessageA(notice->hdr.hwndFrom, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    notice->lpszText = nullptr;
    if (selected_) {
        const EmoticonDef& emoticon = *grid_.cells()[*selected_].emoticon;
        tooltipText_ = emoticon.display.empty() ? emoticon.text : emoticon.display;
        notice->lpszText = const_cast<char*>(tooltipText_.c_str());
    }
    return 0;
}

LRESULT EmoticonPicker::onKillFocus() {
    close();
    return 0;
}

LRESULT EmoticonPicker::onActivateApp(bool active) {
    if (!active) {
        close();
    }
    return 0;
}

LRESULT EmoticonPicker::onUserMessage(UINT, WPARAM request, LPARAM) {
    if (request == kCloseRequest) {
        close();
    }
    return 0;
}

void EmoticonPicker::choose(std::optional<std::size_t> cell) {
    EditControl* edit = edit_;
    const std::string text = cell ? grid_.cells()[*cell].emoticon->text : std::string();
    close();
    if (edit != nullptr) {
        if (!text.empty()) {
            edit->insertPlain(text);
        }
        edit->focus();
    }
}

}  // namespace richtext
