// The verbs of "sendControlMessage" and the menus the toolkit shows.
#include "host/toolkit/toolkit.h"
#include "host/toolkit/toolkit_state.h"

#include "base/ascii.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace host {

namespace {

constexpr int kFirstMenuCommand = 100;
constexpr std::size_t kLongestTitle = 255;

std::string windowText(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

const char* textArgument(std::intptr_t argument) {
    return argument != 0 && argument != -1 ? reinterpret_cast<const char*>(argument) : "";
}

void writeRect(std::intptr_t argument, const RECT& rect) {
    if (argument == 0) {
        return;
    }
    auto* edges = reinterpret_cast<LONG*>(argument);
    edges[0] = rect.left;
    edges[1] = rect.top;
    edges[2] = rect.right;
    edges[3] = rect.bottom;
}

void setTooltip(HWND owner, HWND& tooltip, HWND tool, const std::string& text, HINSTANCE module) {
    if (tool == nullptr) {
        return;
    }
    if (tooltip == nullptr) {
        tooltip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, module, nullptr);
    }
    TOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = const_cast<char*>(text.c_str());
    ::SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    ::SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

/// One shown menu: the Windows menu built from a chain, and what each command stands for.
class MenuRun {
public:
    explicit MenuRun(HWND owner) : owner_(owner) {}

    HMENU build(MenuNode* chain) {
        HMENU menu = ::CreatePopupMenu();
        for (MenuNode* node = chain; node != nullptr; node = node->next) {
            if (node->kind == MenuKind::root && node->callback != nullptr) {
                // A kind-4 node inside a chain is expanded in place through its "menu-open".
                auto* opened =
                    reinterpret_cast<MenuNode*>(node->callback(-1, 0, "menu-open", node, node->data));
                if (opened != nullptr) {
                    opened_.push_back({node, opened});
                    append(menu, opened);
                }
                continue;
            }
            appendOne(menu, node);
        }
        return menu;
    }

    void run(MenuNode* chain, POINT at) {
        HMENU menu = build(chain);
        roots_.push_back(chain);
        const UINT command = static_cast<UINT>(::TrackPopupMenu(
            menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner_, nullptr));
        ::DestroyMenu(menu);
        // A popup choice is reported by "menu-select" only.
        if (const auto chosen = commands_.find(command); chosen != commands_.end()) {
            MenuNode* node = chosen->second;
            if (node->callback != nullptr) {
                node->callback(-1, 0, "menu-select", node, node->data);
            }
        }
        finish();
    }

    /// "menu-open-finish" for every chain a "menu-open" gave: the chain and its items' data go
    /// back to the module that made them.
    void finish() {
        for (auto& [root, opened] : opened_) {
            if (root->callback != nullptr) {
                root->callback(-1, 0, "menu-open-finish", opened, root->data);
            }
        }
        opened_.clear();
    }

private:
    void append(HMENU menu, MenuNode* chain) {
        for (MenuNode* node = chain; node != nullptr; node = node->next) {
            appendOne(menu, node);
        }
    }

    void appendOne(HMENU menu, MenuNode* node) {
        std::string label = node->text != nullptr ? node->text : "";
        if (node->secondText != nullptr && *node->secondText != '\0') {
            label += '\t';
            label += node->secondText;
        }
        const UINT state = node->disabled != 0 ? MF_GRAYED : 0;
        const bool checked = node->icon != nullptr && base::equalsFolded(node->icon, "check");
        switch (node->kind) {
            case MenuKind::separator:
                ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
                break;
            case MenuKind::submenu:
                ::AppendMenuA(menu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(build(node->children)),
                              label.c_str());
                break;
            case MenuKind::root: {
                auto* opened =
                    node->callback != nullptr
                        ? reinterpret_cast<MenuNode*>(node->callback(-1, 0, "menu-open", node, node->data))
                        : nullptr;
                if (opened != nullptr) {
                    opened_.push_back({node, opened});
                }
                HMENU sub = ::CreatePopupMenu();
                append(sub, opened);
                ::AppendMenuA(menu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(sub), label.c_str());
                break;
            }
            default: {
                const UINT command = next_++;
                commands_[command] = node;
                ::AppendMenuA(menu, MF_STRING | state | (checked ? MF_CHECKED : 0), command, label.c_str());
                break;
            }
        }
    }

    HWND owner_;
    UINT next_ = kFirstMenuCommand;
    std::map<UINT, MenuNode*> commands_;
    std::vector<std::pair<MenuNode*, MenuNode*>> opened_;
    std::vector<MenuNode*> roots_;
};

}  // namespace

void Toolkit::showMenu(HWND owner, MenuNode* chain, POINT at) {
    MenuRun(owner).run(chain, at);
}

std::intptr_t Toolkit::verb(Window* window, Control* control, const std::string& name,
                            std::intptr_t argument) {
    const auto is = [&](const char* verb) { return base::equalsFolded(name, verb); };
    HWND target = control != nullptr ? control->native : (window != nullptr ? window->native : nullptr);

    // Verbs of the toolkit itself (window -1).
    if (window == nullptr) {
        if (is("getControl")) {
            return tree_ != nullptr
                       ? reinterpret_cast<std::intptr_t>(tree_->findTopElement(textArgument(argument)))
                       : 0;
        }
        if (is("freeControl")) {
            return 0;  // elements belong to the skin tree
        }
        if (is("oneTimeWindow")) {
            return 0;
        }
        return 0;
    }

    if (is("getMainWnd")) {
        return reinterpret_cast<std::intptr_t>(window->native);
    }
    if (is("getID")) {
        if (control == nullptr) {
            return window->id;
        }
        return control->listId >= 0 ? control->listId : control->pluginId;
    }
    if (is("killWindow")) {
        if (control != nullptr) {
            return 0;
        }
        // Hidden at once and told "onKillWindow"; "onWindowDestroyed" follows once the plug-in's
        // call has returned.
        ::ShowWindow(window->native, SW_HIDE);
        const int id = window->id;
        raise(id, nullptr, "onKillWindow", 0);
        if (Window* still = find(id)) {
            still->killed = true;
            destroyedPending_.push_back(id);
        }
        return 0;
    }
    if (is("muteEvents")) {
        window->muted = argument == 0;
        return 0;
    }
    if (is("setText") || is("setTextStruct")) {
        const char* text = textArgument(argument);
        if (control != nullptr) {
            control->text = text;
        }
        if (target != nullptr) {
            ::SetWindowTextA(
                target,
                std::string(text).substr(0, control == nullptr ? kLongestTitle : std::string::npos).c_str());
        }
        return 0;
    }
    if (is("setTextDelay")) {
        // Only stored; a timer paints it.
        if (control != nullptr) {
            control->delayedText = textArgument(argument);
            ::SetTimer(window->native, kTextDelayTimer, 250, nullptr);
        }
        return 0;
    }
    if (is("getText")) {
        std::string text = target != nullptr ? windowText(target) : (control != nullptr ? control->text : "");
        if (control != nullptr && control->native == nullptr) {
            text = control->text;
        }
        // Answers a text and fills a buffer when given one.
        static std::string answer;
        answer = text;
        if (argument != 0 && argument != -1) {
            std::strcpy(reinterpret_cast<char*>(argument), answer.c_str());
        }
        return reinterpret_cast<std::intptr_t>(answer.c_str());
    }
    if (is("setToolTip") || is("setTooltip") || is("setTooltipText")) {
        if (control != nullptr) {
            control->spec.tooltip = textArgument(argument);
            setTooltip(window->native, control->tooltip, control->native, control->spec.tooltip, module_);
        }
        return 0;
    }
    if (is("setVisible")) {
        if (control != nullptr) {
            if (control->pluginType != nullptr && control->listId < 0) {
                int flag = argument != 0 ? 1 : 0;
                control->pluginType->callback(control->pluginId, control->spec.type.c_str(), "setVisible",
                                              reinterpret_cast<std::intptr_t>(&flag),
                                              control->pluginType->context);
            } else if (target != nullptr) {
                ::ShowWindow(target, argument != 0 ? SW_SHOWNA : SW_HIDE);
            }
            return 0;
        }
        layout(*window);
        ::ShowWindow(window->native, argument != 0 ? SW_SHOW : SW_HIDE);
        return 0;
    }
    if (is("isVisible")) {
        return target != nullptr && ::IsWindowVisible(target) && !::IsIconic(target) ? 1 : 0;
    }
    if (is("toggleMinimize")) {
        // A hidden window is shown.
        if (!::IsWindowVisible(window->native) || ::IsIconic(window->native)) {
            ::ShowWindow(window->native, ::IsIconic(window->native) ? SW_RESTORE : SW_SHOW);
            ::SetForegroundWindow(window->native);
            return 1;
        }
        ::ShowWindow(window->native, SW_MINIMIZE);
        return 0;
    }
    if (is("toggleVisible")) {
        const bool show = !::IsWindowVisible(window->native);
        ::ShowWindow(window->native, show ? SW_SHOW : SW_HIDE);
        return show ? 1 : 0;
    }
    if (is("setMinimize")) {
        ::ShowWindow(window->native, argument != 0 ? SW_SHOWMINNOACTIVE : SW_RESTORE);
        return 0;
    }
    if (is("bringToFront")) {
        if (::IsIconic(window->native)) {
            ::ShowWindow(window->native, SW_RESTORE);
        } else if (!::IsWindowVisible(window->native)) {
            ::ShowWindow(window->native, SW_SHOW);
        }
        ::SetForegroundWindow(window->native);
        return 0;
    }
    if (is("setAlwaysOnTop")) {
        ::SetWindowPos(window->native, argument != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    }
    if (is("flashWindow")) {
        FLASHWINFO flash{sizeof flash, window->native, FLASHW_ALL | FLASHW_TIMERNOFG,
                         static_cast<UINT>(argument), 0};
        ::FlashWindowEx(&flash);
        return 0;
    }
    if (is("enable")) {
        if (target != nullptr) {
            ::EnableWindow(target, argument != 0);
        }
        return 0;
    }
    if (is("setResizing")) {
        window->resizable = argument != 0;
        LONG_PTR style = ::GetWindowLongPtrA(window->native, GWL_STYLE);
        style = argument != 0 ? (style | WS_THICKFRAME | WS_MAXIMIZEBOX)
                              : (style & ~(WS_THICKFRAME | WS_MAXIMIZEBOX));
        ::SetWindowLongPtrA(window->native, GWL_STYLE, style);
        ::SetWindowPos(window->native, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        return 0;
    }
    if (is("setReadOnly")) {
        if (target != nullptr) {
            ::SendMessageA(target, EM_SETREADONLY, argument != 0, 0);
        }
        return 0;
    }
    if (is("setState")) {
        if (target != nullptr) {
            ::SendMessageA(target, BM_SETSTATE, argument != 0, 0);
        }
        return 0;
    }
    if (is("setProgress")) {
        if (target != nullptr && argument != 0) {
            const float fraction = *reinterpret_cast<const float*>(argument);
            ::SendMessageA(target, PBM_SETPOS, static_cast<WPARAM>(std::clamp(fraction, 0.0f, 1.0f) * 100.0f),
                           0);
        }
        return 0;
    }
    if (is("getConstraints") || is("getWindowConstraints") || is("getDesktopConstraints")) {
        RECT rect{};
        if (control != nullptr) {
            rect = {control->rect.left, control->rect.top, control->rect.right, control->rect.bottom};
            if (is("getDesktopConstraints")) {
                ::MapWindowPoints(window->native, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
            }
        } else {
            ::GetWindowRect(window->native, &rect);
        }
        writeRect(argument, rect);
        return 0;
    }
    if (is("setPageSize") || is("setSize") || is("setAbsLocation")) {
        if (control == nullptr || control->native == nullptr || control->listId >= 0) {
            return 0;
        }
        if (is("setPageSize")) {
            control->scrollPage = static_cast<int>(argument);
        } else if (is("setSize")) {
            control->scrollSize = static_cast<int>(argument);
        }
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL};
        info.nMin = 0;
        info.nMax = std::max(0, control->scrollSize + control->scrollPage - 1);
        info.nPage = static_cast<UINT>(std::max(0, control->scrollPage));
        if (is("setAbsLocation")) {
            // The position counts from the newest line up; the bar from the top down.
            info.fMask |= SIF_POS;
            info.nPos = std::max(0, control->scrollSize - static_cast<int>(argument));
        }
        ::SetScrollInfo(control->native, SB_CTL, &info, TRUE);
        return 0;
    }
    if (is("setSlide") || is("setSlideByFile")) {
        if (control != nullptr && argument != 0) {
            const auto* slide = reinterpret_cast<const SlideRequest*>(argument);
            control->text = slide->first != nullptr ? slide->first : "";
        }
        return 0;
    }
    if (is("addMenuItem")) {
        if (argument == 0) {
            return -1;
        }
        const auto* block = reinterpret_cast<const MenuBarEntry*>(argument);
        if (block->node == nullptr || control == nullptr) {
            return -1;
        }
        // The window keeps a copy one level deeper: freeing it with the window reports
        // "menu-destroy", which is the end of the root's data for the module that made it.
        MenuNode root = *static_cast<const MenuNode*>(block->node);
        root.next = nullptr;
        window->menuBar.push_back(sdk::menuCopy(&root));
        HMENU bar = ::GetMenu(window->native);
        if (bar == nullptr) {
            bar = ::CreateMenu();
            ::SetMenu(window->native, bar);
        }
        const int index = static_cast<int>(window->menuBar.size() - 1);
        ::AppendMenuA(bar, MF_STRING, static_cast<UINT_PTR>(kMenuBarFirstCommand + index),
                      block->label != nullptr ? block->label : "");
        ::DrawMenuBar(window->native);
        ::SendMessageA(window->native, WM_SIZE, SIZE_RESTORED, 0);
        return index;
    }
    if (is("createControl")) {
        if (argument == 0) {
            return -1;
        }
        const auto* description = reinterpret_cast<const ControlDescription*>(argument);
        ControlTemplate spec;
        spec.name = description->name != nullptr ? description->name : "";
        spec.type = description->type != nullptr ? description->type : "";
        spec.horizontal = {description->left, {}, description->width};
        spec.vertical = {description->top, {}, description->height};
        addControl(*window, spec);
        layout(*window);
        return 0;
    }
    if (is("stopTimer")) {
        if (argument != 0) {
            const int timerId = reinterpret_cast<const TimerRegistration*>(argument)->timerId;
            ::KillTimer(window->native, static_cast<UINT_PTR>(timerId));
            std::erase_if(window->timers, [&](const TimerRegistration& t) { return t.timerId == timerId; });
        }
        return 0;
    }
    // "setVertical", "setAutoResize", "setHolder", "setContainer", "initMenu" and the getters of
    // sounds, backgrounds and regions have nothing to do in this skin.
    return 0;
}

}  // namespace host
