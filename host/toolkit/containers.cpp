// Container windows: one top-level window that holds several message windows, one tab each.
// Talk names the container of a window when it creates it, takes a window out again with
// "setContainer" 0, and hears of each change through "onContainerChange".
#include "host/toolkit/toolkit.h"
#include "host/toolkit/toolkit_state.h"

#include "base/ascii.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace host {

namespace {

constexpr char kDesktop[] = "desktop";
constexpr int kTabsId = 1;
constexpr int kContainerWidth = 820;
constexpr int kContainerHeight = 560;
constexpr int kTabRowHeight = 26;
constexpr DWORD kTopLevelStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kHeldStyle = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

std::string titleOf(HWND window) {
    char text[256]{};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

/// The tab index that shows a member, or -1.
int tabOf(const Toolkit::Window& container, int memberId) {
    const auto found = std::find(container.members.begin(), container.members.end(), memberId);
    return found != container.members.end() ? static_cast<int>(found - container.members.begin()) : -1;
}

}  // namespace

Toolkit::Window* Toolkit::findContainer(const std::string& name) {
    for (auto& window : windows_) {
        if (window->isContainer && !window->killed && base::equalsFolded(window->containerName, name)) {
            return window.get();
        }
    }
    return nullptr;
}

Toolkit::Window* Toolkit::makeContainer(const std::string& name, HWND first) {
    auto window = std::make_unique<Window>();
    window->id = nextWindowId_++;
    window->isContainer = true;
    window->containerName = name;
    Window* raw = window.get();
    windows_.push_back(std::move(window));
    const std::string title = name + " - Velloran";
    // Where the first window it holds was to go, a tab row taller.
    RECT place{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + kContainerWidth,
               CW_USEDEFAULT + kContainerHeight};
    if (first != nullptr) {
        ::GetWindowRect(first, &place);
        place.bottom += kTabRowHeight;
    }
    raw->native = ::CreateWindowExA(WS_EX_CONTROLPARENT, kContainerClass, title.c_str(), kTopLevelStyle,
                                    place.left, place.top, place.right - place.left, place.bottom - place.top,
                                    nullptr, nullptr, module_, raw);
    if (raw->native == nullptr) {
        windows_.pop_back();
        return nullptr;
    }
    raw->tabs = ::CreateWindowExA(
        0, WC_TABCONTROLA, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_FOCUSNEVER, 0,
        0, 0, 0, raw->native, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabsId)), module_, nullptr);
    ::SendMessageA(raw->tabs, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    ::ShowWindow(raw->native, SW_SHOWNOACTIVATE);
    // Told to every window: talk lists the container in its channel bar.
    sdk::ContainerCreation record{};
    record.name = raw->containerName.c_str();
    record.toolkitWindow = raw->id;
    raise(-1, nullptr, "onContainerCreation", reinterpret_cast<std::intptr_t>(&record));
    return find(raw->id);
}

void Toolkit::placeWindow(Window& window, const std::string& containerName, bool announce) {
    const bool desktop = containerName.empty() || base::equalsFolded(containerName, kDesktop);
    Window* target = desktop ? nullptr : findContainer(containerName);
    if (!desktop && target == nullptr) {
        const int id = window.id;
        target = makeContainer(containerName, window.native);
        if (find(id) == nullptr) {
            return;  // a handler of the container's creation ended the window
        }
    }
    const Window* current = window.container >= 0 ? find(window.container) : nullptr;
    if (current == target) {
        return;
    }
    if (current != nullptr) {
        leaveContainer(window, true);
    }
    if (target != nullptr) {
        enterContainer(window, *target);
    }
    if (announce) {
        const std::string name = target != nullptr ? target->containerName : std::string();
        raise(window.id, nullptr, "onContainerChange",
              target != nullptr ? reinterpret_cast<std::intptr_t>(name.c_str()) : 0);
    }
}

void Toolkit::enterContainer(Window& window, Window& container) {
    const bool visible = ::IsWindowVisible(window.native) != FALSE;
    ::ShowWindow(window.native, SW_HIDE);
    // A child has no menu bar: the container shows it while the window's tab is chosen.
    window.heldMenu.reset(::GetMenu(window.native));
    ::SetMenu(window.native, nullptr);
    ::SetWindowLongPtrA(window.native, GWL_STYLE, kHeldStyle);
    ::SetParent(window.native, container.native);
    ::SetWindowPos(window.native, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
    window.container = container.id;
    window.hiddenInContainer = false;
    container.members.push_back(window.id);
    const std::string title = titleOf(window.native);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(title.c_str());
    ::SendMessageA(container.tabs, TCM_INSERTITEMA, container.members.size() - 1,
                   reinterpret_cast<LPARAM>(&item));
    layoutContainer(container);
    if (visible || container.members.size() == 1) {
        selectMember(container, window.id);
    }
}

void Toolkit::leaveContainer(Window& window, bool show) {
    Window* container = window.container >= 0 ? find(window.container) : nullptr;
    window.container = -1;
    RECT place{};
    ::GetWindowRect(window.native, &place);
    ::ShowWindow(window.native, SW_HIDE);
    if (container != nullptr) {
        takeMenuFrom(*container, window);
    }
    ::SetParent(window.native, nullptr);
    ::SetWindowLongPtrA(window.native, GWL_STYLE, kTopLevelStyle);
    ::SetMenu(window.native, window.heldMenu.release());
    // The same client area, now with a frame of its own.
    RECT frame{0, 0, place.right - place.left, place.bottom - place.top};
    ::AdjustWindowRectEx(&frame, kTopLevelStyle, ::GetMenu(window.native) != nullptr, 0);
    ::SetWindowPos(window.native, nullptr, place.left, place.top, frame.right - frame.left,
                   frame.bottom - frame.top, SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
    if (show) {
        ::ShowWindow(window.native, SW_SHOW);
    }
    if (container != nullptr) {
        forgetMember(window);
    }
}

void Toolkit::forgetMember(Window& window) {
    for (auto& held : windows_) {
        if (!held->isContainer) {
            continue;
        }
        const int index = tabOf(*held, window.id);
        if (index < 0) {
            continue;
        }
        Window& container = *held;
        takeMenuFrom(container, window);
        // A tab that goes from behind the chosen one leaves the choice as it is.
        const auto chosen = static_cast<std::size_t>(::SendMessageA(container.tabs, TCM_GETCURSEL, 0, 0));
        const int kept = chosen < container.members.size() && chosen != static_cast<std::size_t>(index)
                             ? container.members[chosen]
                             : -1;
        container.members.erase(container.members.begin() + index);
        ::SendMessageA(container.tabs, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
        window.container = -1;
        if (container.members.empty()) {
            // An empty container goes; its end is told like any window's.
            if (!container.killed) {
                ::ShowWindow(container.native, SW_HIDE);
                container.killed = true;
                destroyedPending_.push_back(container.id);
            }
        } else if (kept >= 0) {
            selectMember(container, kept);
        } else {
            const int next = std::min<int>(index, static_cast<int>(container.members.size()) - 1);
            selectMember(container, container.members[static_cast<std::size_t>(next)]);
        }
        return;
    }
}

void Toolkit::takeMenuFrom(Window& container, const Window& window) {
    // A bar the window owns must not end with the container, nor outlive the window on it.
    if (window.heldMenu && ::GetMenu(container.native) == window.heldMenu.get()) {
        ::SetMenu(container.native, nullptr);
    }
}

HWND Toolkit::menuFrame(const Window& window) {
    if (window.container >= 0) {
        if (const Window* holder = find(window.container)) {
            return holder->native;
        }
    }
    return window.native;
}

void Toolkit::layoutContainer(Window& container) {
    RECT client;
    ::GetClientRect(container.native, &client);
    ::MoveWindow(container.tabs, 0, 0, client.right, client.bottom, TRUE);
    RECT inside = client;
    ::SendMessageA(container.tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&inside));
    for (const int id : container.members) {
        if (Window* member = find(id)) {
            ::SetWindowPos(member->native, HWND_TOP, inside.left, inside.top, inside.right - inside.left,
                           inside.bottom - inside.top, SWP_NOACTIVATE);
        }
    }
}

void Toolkit::selectMember(Window& container, int memberId) {
    const int index = tabOf(container, memberId);
    if (index < 0) {
        return;
    }
    if (Window* chosen = find(memberId)) {
        chosen->hiddenInContainer = false;
    }
    ::SendMessageA(container.tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Another tab is no hiding: the held windows hear nothing of it.
    switchingTabs_ = true;
    for (const int id : container.members) {
        if (Window* member = find(id); member != nullptr && id != memberId) {
            ::ShowWindow(member->native, SW_HIDE);
        }
    }
    if (Window* member = find(memberId)) {
        ::ShowWindow(member->native, SW_SHOW);
        ::RedrawWindow(member->native, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    switchingTabs_ = false;
    if (Window* shown = find(memberId)) {
        ::SetWindowTextA(container.native,
                         (titleOf(shown->native) + " - " + container.containerName).c_str());
        if (::GetMenu(container.native) != shown->heldMenu.get()) {
            ::SetMenu(container.native, shown->heldMenu.get());
            layoutContainer(container);
        }
    }
}

void Toolkit::closeContainer(Window& container) {
    const int id = container.id;
    // Each held window hears that its container closes: queries close, status windows hide.
    for (const int member : std::vector<int>(container.members)) {
        raise(member, nullptr, "containerKillWindow", 0);
    }
    // What is left goes back to the desktop, which ends the container.
    Window* still = find(id);
    if (still == nullptr) {
        return;
    }
    for (const int member : std::vector<int>(still->members)) {
        if (Window* window = find(member)) {
            // A window its container's end has hidden stays hidden on the desktop.
            leaveContainer(*window, !window->hiddenInContainer);
            raise(member, nullptr, "onContainerChange", 0);
        }
    }
    if (Window* empty = find(id); empty != nullptr && empty->members.empty() && !empty->killed) {
        ::ShowWindow(empty->native, SW_HIDE);
        empty->killed = true;
        destroyedPending_.push_back(id);
    }
}

std::optional<std::intptr_t> Toolkit::heldWindowVerb(Window& window, Window& holder, HeldVerb verb,
                                                     std::intptr_t argument) {
    const auto selected = [&] {
        const auto index = static_cast<std::size_t>(::SendMessageA(holder.tabs, TCM_GETCURSEL, 0, 0));
        return index < holder.members.size() && holder.members[index] == window.id;
    };
    const auto bringForward = [&] {
        selectMember(holder, window.id);
        if (::IsIconic(holder.native)) {
            ::ShowWindow(holder.native, SW_RESTORE);
        } else if (!::IsWindowVisible(holder.native)) {
            ::ShowWindow(holder.native, SW_SHOW);
        }
    };
    switch (verb) {
        case HeldVerb::none:
            return std::nullopt;
        case HeldVerb::bringToFront:
            bringForward();
            ::SetForegroundWindow(holder.native);
            return 0;
        case HeldVerb::setVisible:
            if (argument != 0) {
                bringForward();
                return 0;
            }
            window.hiddenInContainer = true;
            ::ShowWindow(window.native, SW_HIDE);
            return 0;
        case HeldVerb::setMinimize:
            if (argument == 0) {
                bringForward();
                return 0;
            }
            ::ShowWindow(holder.native, SW_SHOWMINNOACTIVE);
            return 0;
        case HeldVerb::isVisible:
            return selected() && ::IsWindowVisible(holder.native) && !::IsIconic(holder.native) ? 1 : 0;
        case HeldVerb::toggleMinimize:
        case HeldVerb::toggleVisible:
            // Shown in front, or the container folds away.
            if (!selected() || !::IsWindowVisible(holder.native) || ::IsIconic(holder.native)) {
                selectMember(holder, window.id);
                ::ShowWindow(holder.native, ::IsIconic(holder.native) ? SW_RESTORE : SW_SHOW);
                ::SetForegroundWindow(holder.native);
                return 1;
            }
            ::ShowWindow(holder.native, verb == HeldVerb::toggleMinimize ? SW_MINIMIZE : SW_HIDE);
            return 0;
        case HeldVerb::setText: {
            const char* text = argument != 0 && argument != -1 ? reinterpret_cast<const char*>(argument) : "";
            ::SetWindowTextA(window.native, text);
            std::string label(text);
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = label.data();
            ::SendMessageA(holder.tabs, TCM_SETITEMA, static_cast<WPARAM>(tabOf(holder, window.id)),
                           reinterpret_cast<LPARAM>(&item));
            if (selected()) {
                ::SetWindowTextA(holder.native, (label + " - " + holder.containerName).c_str());
            }
            return 0;
        }
        case HeldVerb::flashWindow: {
            FLASHWINFO flash{sizeof flash, holder.native, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
            ::FlashWindowEx(&flash);
            return 0;
        }
        case HeldVerb::setAlwaysOnTop:
            ::SetWindowPos(holder.native, argument != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return 0;
        case HeldVerb::setResizing:
            // The container keeps its own frame.
            return 0;
    }
    return std::nullopt;
}

void Toolkit::activateChosen(Window& container) {
    // The chosen window is the active one, as a window of its own would be when activated: its
    // owner moves the keys to it.
    const auto index = static_cast<std::size_t>(::SendMessageA(container.tabs, TCM_GETCURSEL, 0, 0));
    if (index < container.members.size()) {
        const int member = container.members[index];
        raise(member, nullptr, "onActivate", 1);
        raise(member, nullptr, "onFocus", 1);
    }
}

bool Toolkit::switchesTab(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB ||
        (::GetKeyState(VK_CONTROL) & 0x8000) == 0) {
        return false;
    }
    for (auto& window : windows_) {
        if (!window->isContainer || window->killed || window->members.empty() ||
            (message.hwnd != window->native && !::IsChild(window->native, message.hwnd))) {
            continue;
        }
        const int count = static_cast<int>(window->members.size());
        const int current = static_cast<int>(::SendMessageA(window->tabs, TCM_GETCURSEL, 0, 0));
        const int step = (::GetKeyState(VK_SHIFT) & 0x8000) != 0 ? count - 1 : 1;
        const int next = ((current < 0 ? 0 : current) + step) % count;
        const int id = window->id;
        selectMember(*window, window->members[static_cast<std::size_t>(next)]);
        if (Window* container = find(id)) {
            activateChosen(*container);
        }
        return true;
    }
    return false;
}

LRESULT Toolkit::containerProcedure(Window& container, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            layoutContainer(container);
            return 0;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->hwndFrom == container.tabs && header->code == TCN_SELCHANGE) {
                const auto index =
                    static_cast<std::size_t>(::SendMessageA(container.tabs, TCM_GETCURSEL, 0, 0));
                if (index < container.members.size()) {
                    const int id = container.id;
                    selectMember(container, container.members[index]);
                    if (Window* still = find(id)) {
                        activateChosen(*still);
                    }
                }
                return 0;
            }
            break;
        }
        case WM_COMMAND: {
            // The menu bar is the chosen window's: so are its commands.
            const auto index = static_cast<std::size_t>(::SendMessageA(container.tabs, TCM_GETCURSEL, 0, 0));
            if (lParam == 0 && index < container.members.size()) {
                if (Window* member = find(container.members[index])) {
                    return ::SendMessageA(member->native, WM_COMMAND, wParam, lParam);
                }
            }
            break;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                // As for a window of its own: the default first, then the chosen window's owner.
                ::DefWindowProcA(container.native, message, wParam, lParam);
                activateChosen(container);
                return 0;
            }
            break;
        case WM_CLOSE:
            closeContainer(container);
            settle();
            return 0;
        default:
            break;
    }
    return ::DefWindowProcA(container.native, message, wParam, lParam);
}

}  // namespace host
