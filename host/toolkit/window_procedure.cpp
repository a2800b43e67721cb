// The window procedure of skinned windows: sizes, closes, clicks, scrolls, drops, context menus,
// owner-drawn controls and timers become the toolkit's events.
#include "host/toolkit/toolkit.h"
#include "host/toolkit/toolkit_state.h"

#include "base/ascii.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace host {

namespace {

bool same(std::string_view a, const char* b) {
    return base::equalsFolded(a, b);
}

}  // namespace

LRESULT Toolkit::windowProcedure(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int id = window.id;
    if (message == WM_SIZE) {
        // "onMinimize" says 1 on the way down and 0 on the way back.
        const bool minimized = wParam == SIZE_MINIMIZED;
        if (minimized != window.minimized) {
            window.minimized = minimized;
            raise(id, nullptr, "onMinimize", minimized ? 1 : 0);
        }
    }
    if (message == WM_SHOWWINDOW && !switchingTabs_) {
        raise(id, nullptr, wParam != 0 ? "onShow" : "onHide", 0);
    }
    if (window.isContainer) {
        return containerProcedure(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_SIZE:
            if (Window* still = find(id)) {
                layout(*still);
            }
            return 0;
        case kRelayoutMessage:
            layout(window);
            return 0;
        case WM_GETMINMAXINFO:
            if (window.spec != nullptr) {
                RECT frame{0, 0, window.spec->minWidth, window.spec->minHeight};
                ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, ::GetMenu(window.native) != nullptr, 0);
                auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
                info->ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
            }
            return 0;
        case WM_CLOSE:
            if (raise(id, nullptr, "onAskClose", 0) == 0 && find(id) != nullptr) {
                ::ShowWindow(window.native, SW_HIDE);
                raise(id, nullptr, "onHide", 0);
            }
            return 0;
        case WM_INITMENUPOPUP:
            // The owner may bring a menu of its window bar up to date before it shows.
            raise(id, nullptr, "onMenuPopup", static_cast<std::intptr_t>(wParam));
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                // The default gives the keys to the window itself: first, so that the handlers can
                // move them on (a message window to its edit box).
                ::DefWindowProcA(window.native, message, wParam, lParam);
                raise(id, nullptr, "onActivate", 1);
                raise(id, nullptr, "onFocus", 1);
                return 0;
            }
            break;
        case WM_COMMAND: {
            const int commandId = LOWORD(wParam);
            if (commandId >= kMenuBarFirstCommand && commandId <= kMenuBarLastCommand && lParam == 0) {
                const auto index = static_cast<std::size_t>(commandId - kMenuBarFirstCommand);
                if (index < window.menuBar.size()) {
                    RECT item{};
                    HWND frame = menuFrame(window);
                    ::GetMenuItemRect(frame, ::GetMenu(frame), static_cast<UINT>(index), &item);
                    showMenu(window.native, window.menuBar[index], POINT{item.left, item.bottom});
                }
                return 0;
            }
            for (auto& control : window.controls) {
                if (control->commandId == commandId && HIWORD(wParam) == BN_CLICKED) {
                    const std::string name = control->spec.name;
                    if (same(control->spec.type, "menubar")) {
                        break;
                    }
                    // The tip has said what the button does: it goes now, rather than stay over
                    // the window the button opens.
                    if (control->tooltip != nullptr) {
                        ::SendMessageA(control->tooltip, TTM_POP, 0, 0);
                    }
                    if (control->holder) {
                        // A holder goes in on one press and out on the next.
                        control->state = control->state == 0 ? 1 : 0;
                        ::InvalidateRect(control->native, nullptr, TRUE);
                    }
                    // A mouse click raised its push when the button went down; a key raises both now.
                    if (!std::exchange(control->mouseHeld, false)) {
                        raise(id, name.c_str(), "button-push", 1);
                        if (find(id) == nullptr) {
                            return 0;
                        }
                    }
                    raise(id, name.c_str(), "button-release", 1);
                    return 0;
                }
            }
            if (HIWORD(wParam) == 0 && lParam == 0) {
                raise(id, nullptr, "onMenu", commandId);
            }
            return 0;
        }
        case WM_VSCROLL:
        case WM_HSCROLL:
            for (auto& control : window.controls) {
                if (control->native != reinterpret_cast<HWND>(lParam)) {
                    continue;
                }
                SCROLLINFO info{sizeof info, SIF_ALL};
                ::GetScrollInfo(control->native, SB_CTL, &info);
                int position = info.nPos;
                switch (LOWORD(wParam)) {
                    case SB_LINEUP:
                        position -= 16;
                        break;
                    case SB_LINEDOWN:
                        position += 16;
                        break;
                    case SB_PAGEUP:
                        position -= static_cast<int>(info.nPage);
                        break;
                    case SB_PAGEDOWN:
                        position += static_cast<int>(info.nPage);
                        break;
                    case SB_THUMBTRACK:
                    case SB_THUMBPOSITION:
                        position = info.nTrackPos;
                        break;
                    case SB_TOP:
                        position = info.nMin;
                        break;
                    case SB_BOTTOM:
                        position = info.nMax;
                        break;
                    default:
                        break;
                }
                position = std::clamp(position, info.nMin,
                                      std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1));
                ::SetScrollPos(control->native, SB_CTL, position, TRUE);
                const std::string name = control->spec.name;
                raise(id, name.c_str(), "setLocation", position);
                return 0;
            }
            return 0;
        case WM_DROPFILES: {
            // Each dropped file is raised on its own, with its path as the data.
            const auto drop = reinterpret_cast<HDROP>(wParam);
            const UINT files = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
            std::vector<std::string> paths;
            for (UINT file = 0; file < files; ++file) {
                std::string path(::DragQueryFileA(drop, file, nullptr, 0) + 1, '\0');
                path.resize(::DragQueryFileA(drop, file, path.data(), static_cast<UINT>(path.size())));
                paths.push_back(std::move(path));
            }
            ::DragFinish(drop);
            for (const std::string& path : paths) {
                if (find(id) == nullptr) {
                    break;
                }
                raise(id, nullptr, "onDragAndDrop", reinterpret_cast<std::intptr_t>(path.c_str()));
            }
            return 0;
        }
        case WM_CONTEXTMENU: {
            auto* menu = reinterpret_cast<MenuNode*>(raise(id, nullptr, "onContextMenu", 0));
            if (menu != nullptr) {
                POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                if (at.x == -1 && at.y == -1) {
                    ::GetCursorPos(&at);
                }
                showMenu(window.native, menu, at);
                raise(id, nullptr, "onExitContextMenu", 0);
            }
            return 0;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            for (auto& control : window.controls) {
                if (control->native == item->hwndItem) {
                    if (same(control->spec.type, "icon-button")) {
                        drawIconButton(*control, *item);
                    } else {
                        drawSlide(*control, *item);
                    }
                    return TRUE;
                }
            }
            break;
        }
        case WM_TIMER: {
            if (wParam >= kSlideTimerBase && wParam <= kSlideTimerLast) {
                ::KillTimer(window.native, wParam);
                const std::size_t index = wParam - kSlideTimerBase;
                if (index < window.controls.size()) {
                    Control& control = *window.controls[index];
                    control.slide = std::exchange(control.slideFallback, {});
                    control.slideIsFile = false;
                    if (control.native != nullptr) {
                        ::InvalidateRect(control.native, nullptr, TRUE);
                    }
                }
                return 0;
            }
            if (wParam == kTextDelayTimer) {
                ::KillTimer(window.native, wParam);
                window.textTimerRunning = false;
                for (auto& control : window.controls) {
                    if (control->delayedText && control->native != nullptr) {
                        control->text = *std::exchange(control->delayedText, std::nullopt);
                        ::SetWindowTextA(control->native, control->text.c_str());
                    }
                }
                return 0;
            }
            const int timerId = static_cast<int>(wParam);
            const auto timer = std::find_if(window.timers.begin(), window.timers.end(),
                                            [&](const TimerRegistration& t) { return t.timerId == timerId; });
            if (timer == window.timers.end()) {
                ::KillTimer(window.native, wParam);
                return 0;
            }
            if (timer->repeat == 0) {
                ::KillTimer(window.native, wParam);
                window.timers.erase(timer);
            }
            const std::string key = "#timer" + std::to_string(timerId);
            raise(id, key.c_str(), "onTimer", 1);
            return 0;
        }
        default:
            break;
    }
    return ::DefWindowProcA(window.native, message, wParam, lParam);
}

}  // namespace host
