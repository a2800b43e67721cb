// The verbs of "sendControlMessage": one small function each, found by name in a table. Plug-ins
// send them for every line they show, so the name is hashed once and nothing is allocated.
#include "host/toolkit/toolkit.h"
#include "host/toolkit/toolkit_state.h"

#include "base/ascii.h"
#include "win32/ini_file.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace host {

namespace {

constexpr std::size_t kLongestTitle = 255;

bool same(const std::string& a, const char* b) {
    return base::equalsFolded(a, b);
}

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

/// A menu bar that appears, or wraps onto a further line, takes its height from the client area:
/// the frame grows instead, so that the controls laid out for that size keep their room.
void keepClientHeight(HWND window, const RECT& before) {
    if (::IsZoomed(window) || ::IsIconic(window)) {
        return;
    }
    RECT after{};
    ::GetClientRect(window, &after);
    const int lost = (before.bottom - before.top) - (after.bottom - after.top);
    if (lost <= 0) {
        return;
    }
    RECT frame{};
    ::GetWindowRect(window, &frame);
    ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + lost,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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

}  // namespace

struct Toolkit::Verbs {
    /// One verb sent: to the toolkit itself (no window), a window, or a control of a window.
    struct Call {
        Toolkit& toolkit;
        Window* window;
        Control* control;
        HWND target;  ///< the control's native window, else the window's
        std::intptr_t argument;
    };
    using Run = std::intptr_t (*)(const Call&);
    struct Row {
        std::string_view name;
        Run run;
        HeldVerb held = HeldVerb::none;  ///< what the container does instead for a window it holds
    };
    using Index = std::unordered_map<std::string_view, const Row*, base::FoldedHash, base::FoldedEqual>;
    /// Which rectangle a constraints verb answers; a control answers its own.
    enum class Frame { window, client, desktop };
    /// Which figure of a scroll bar a verb sets; each sets the range again.
    enum class Scroll { page, size, location };

    static const Row* lookup(std::string_view name, bool toolkitItself);

    // The toolkit itself.
    static std::intptr_t getControl(const Call& call) {
        XmlTree* tree = call.toolkit.tree_;
        return tree != nullptr
                   ? reinterpret_cast<std::intptr_t>(tree->findTopElement(textArgument(call.argument)))
                   : 0;
    }
    static std::intptr_t nothing(const Call&) { return 0; }
    static std::intptr_t skinSound(const Call& call) {
        // A sound of the skin's "sounds" folder.
        return reinterpret_cast<std::intptr_t>(
            call.toolkit.skinFile("sounds\\" + std::string(textArgument(call.argument)), {".wav"}));
    }
    static std::intptr_t skinPicture(const Call& call) {
        // A picture of the skin by name (the emoticons' strip), in a format the plug-ins decode.
        return reinterpret_cast<std::intptr_t>(
            call.toolkit.skinFile(textArgument(call.argument), {".bmp", ".gif", ".jpg", ".ico", ""}));
    }
    static std::intptr_t oneTimeWindow(const Call& call) {
        if (call.argument == 0) {
            return 0;
        }
        // Shown once: the settings file remembers that the user has seen it.
        const auto* record = reinterpret_cast<const sdk::OneTimeWindowRecord*>(call.argument);
        const std::string key(record->keyName, ::strnlen(record->keyName, sizeof record->keyName));
        const std::string file(record->settingsPath,
                               ::strnlen(record->settingsPath, sizeof record->settingsPath));
        constexpr char kSection[] = "One Time Windows";
        if (key.empty() || file.empty() ||
            ::GetPrivateProfileIntA(kSection, key.c_str(), 0, file.c_str()) != 0) {
            return 0;
        }
        win32::IniFile(file).write(kSection, key, "1");
        const std::string title(record->title, ::strnlen(record->title, sizeof record->title));
        const std::string text(record->text, ::strnlen(record->text, sizeof record->text));
        ::MessageBoxA(static_cast<HWND>(record->owner), text.c_str(), title.c_str(),
                      MB_OK | MB_ICONINFORMATION);
        return 0;
    }

    // A window or its control.
    static std::intptr_t getMainWnd(const Call& call) {
        return reinterpret_cast<std::intptr_t>(call.window->native);
    }
    static std::intptr_t getId(const Call& call) {
        if (call.control == nullptr) {
            return call.window->id;
        }
        return call.control->listId >= 0 ? call.control->listId : call.control->pluginId;
    }
    static std::intptr_t setContainer(const Call& call) {
        // 0 takes the window out of its container; a name puts it into that one.
        if (call.control == nullptr) {
            call.toolkit.placeWindow(*call.window, textArgument(call.argument), true);
        }
        return 0;
    }
    static std::intptr_t killWindow(const Call& call) {
        if (call.control != nullptr) {
            return 0;
        }
        // Hidden at once and told "onKillWindow"; "onWindowDestroyed" follows once the plug-in's
        // call has returned.
        Toolkit& toolkit = call.toolkit;
        ::ShowWindow(call.window->native, SW_HIDE);
        const int id = call.window->id;
        toolkit.raise(id, nullptr, "onKillWindow", 0);
        if (Window* still = toolkit.find(id)) {
            still->killed = true;
            toolkit.destroyedPending_.push_back(id);
        }
        return 0;
    }
    static std::intptr_t muteEvents(const Call& call) {
        call.window->muted = call.argument == 0;
        return 0;
    }
    static std::intptr_t setText(const Call& call) {
        const char* text = textArgument(call.argument);
        Control* control = call.control;
        if (control != nullptr) {
            control->text = text;
        }
        // A label that already says it is left alone: a clock set three times a second would
        // otherwise repaint for the two that change nothing.
        const bool label =
            control != nullptr && (same(control->spec.type, "text") || same(control->spec.type, "topic"));
        if (call.target != nullptr && !(label && windowText(call.target) == text)) {
            ::SetWindowTextA(
                call.target,
                std::string(text).substr(0, control == nullptr ? kLongestTitle : std::string::npos).c_str());
        }
        return 0;
    }
    static std::intptr_t setTextDelay(const Call& call) {
        // Only stored; a timer paints it. A text that keeps changing is still painted four times
        // a second: a running timer is left to run rather than started again.
        if (call.control != nullptr) {
            Window& window = *call.window;
            call.control->delayedText = textArgument(call.argument);
            if (!window.textTimerRunning) {
                window.textTimerRunning = ::SetTimer(window.native, kTextDelayTimer, 250, nullptr) != 0;
            }
        }
        return 0;
    }
    static std::intptr_t getText(const Call& call) {
        const Control* control = call.control;
        std::string text =
            call.target != nullptr ? windowText(call.target) : (control != nullptr ? control->text : "");
        if (control != nullptr && control->native == nullptr) {
            text = control->text;
        }
        // Answers a text and fills a buffer when given one.
        static std::string answer;
        answer = text;
        if (call.argument != 0 && call.argument != -1) {
            std::strcpy(reinterpret_cast<char*>(call.argument), answer.c_str());
        }
        return reinterpret_cast<std::intptr_t>(answer.c_str());
    }
    static std::intptr_t setTooltip(const Call& call) {
        if (call.control != nullptr) {
            call.control->spec.tooltip = textArgument(call.argument);
            call.toolkit.applyTooltip(*call.window, *call.control);
        }
        return 0;
    }
    static std::intptr_t setVisible(const Call& call) {
        Control* control = call.control;
        if (control != nullptr) {
            if (control->pluginType != nullptr && control->listId < 0) {
                int flag = call.argument != 0 ? 1 : 0;
                control->pluginType->callback(control->pluginId, control->spec.type.c_str(), "setVisible",
                                              reinterpret_cast<std::intptr_t>(&flag),
                                              control->pluginType->context);
            } else if (call.target != nullptr) {
                ::ShowWindow(call.target, call.argument != 0 ? SW_SHOWNA : SW_HIDE);
            }
            return 0;
        }
        call.toolkit.layout(*call.window);
        ::ShowWindow(call.window->native, call.argument != 0 ? SW_SHOW : SW_HIDE);
        return 0;
    }
    static std::intptr_t isVisible(const Call& call) {
        return call.target != nullptr && ::IsWindowVisible(call.target) && !::IsIconic(call.target) ? 1 : 0;
    }
    static std::intptr_t toggleMinimize(const Call& call) {
        HWND native = call.window->native;
        // A hidden window is shown.
        if (!::IsWindowVisible(native) || ::IsIconic(native)) {
            ::ShowWindow(native, ::IsIconic(native) ? SW_RESTORE : SW_SHOW);
            ::SetForegroundWindow(native);
            return 1;
        }
        ::ShowWindow(native, SW_MINIMIZE);
        return 0;
    }
    static std::intptr_t toggleVisible(const Call& call) {
        const bool show = !::IsWindowVisible(call.window->native);
        ::ShowWindow(call.window->native, show ? SW_SHOW : SW_HIDE);
        return show ? 1 : 0;
    }
    static std::intptr_t setMinimize(const Call& call) {
        ::ShowWindow(call.window->native, call.argument != 0 ? SW_SHOWMINNOACTIVE : SW_RESTORE);
        return 0;
    }
    static std::intptr_t bringToFront(const Call& call) {
        HWND native = call.window->native;
        if (::IsIconic(native)) {
            ::ShowWindow(native, SW_RESTORE);
        } else if (!::IsWindowVisible(native)) {
            ::ShowWindow(native, SW_SHOW);
        }
        // Raised as well as activated: a window manager may refuse the activation of a window
        // that is not the one the user last clicked, and the window must come up all the same.
        ::BringWindowToTop(native);
        ::SetForegroundWindow(native);
        return 0;
    }
    static std::intptr_t setAlwaysOnTop(const Call& call) {
        ::SetWindowPos(call.window->native, call.argument != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    }
    static std::intptr_t flashWindow(const Call& call) {
        // A count flashes that often; 0 flashes until the window comes to the front; -1 marks only
        // the taskbar button until then.
        const auto count = static_cast<int>(call.argument);
        FLASHWINFO flash{sizeof flash, call.window->native, FLASHW_ALL, static_cast<UINT>(std::max(0, count)),
                         0};
        if (count == 0) {
            flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
        } else if (count < 0) {
            flash.dwFlags = FLASHW_TRAY | FLASHW_TIMERNOFG;
            flash.uCount = 0;
        }
        ::FlashWindowEx(&flash);
        return 0;
    }
    static std::intptr_t enable(const Call& call) {
        if (call.target != nullptr) {
            ::EnableWindow(call.target, call.argument != 0);
        }
        return 0;
    }
    static std::intptr_t setResizing(const Call& call) {
        Window& window = *call.window;
        window.resizable = call.argument != 0;
        LONG_PTR style = ::GetWindowLongPtrA(window.native, GWL_STYLE);
        style = call.argument != 0 ? (style | WS_THICKFRAME | WS_MAXIMIZEBOX)
                                   : (style & ~(WS_THICKFRAME | WS_MAXIMIZEBOX));
        ::SetWindowLongPtrA(window.native, GWL_STYLE, style);
        ::SetWindowPos(window.native, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        return 0;
    }
    static std::intptr_t setReadOnly(const Call& call) {
        if (call.target != nullptr) {
            ::SendMessageA(call.target, EM_SETREADONLY, call.argument != 0, 0);
        }
        return 0;
    }
    static std::intptr_t setState(const Call& call) {
        if (call.control != nullptr && same(call.control->spec.type, "icon-button")) {
            call.control->state = static_cast<int>(call.argument);
            ::InvalidateRect(call.target, nullptr, TRUE);
        } else if (call.target != nullptr) {
            ::SendMessageA(call.target, BM_SETSTATE, call.argument != 0, 0);
        }
        return 0;
    }
    static std::intptr_t setHolder(const Call& call) {
        // A holder button shows its state 1 as pushed in (sounds off, a style on).
        if (call.control != nullptr) {
            call.control->holder = call.argument != 0;
            ::InvalidateRect(call.target, nullptr, TRUE);
        }
        return 0;
    }
    static std::intptr_t setProgress(const Call& call) {
        if (call.target != nullptr && call.argument != 0) {
            const float fraction = *reinterpret_cast<const float*>(call.argument);
            ::SendMessageA(call.target, PBM_SETPOS,
                           static_cast<WPARAM>(std::clamp(fraction, 0.0f, 1.0f) * 100.0f), 0);
        }
        return 0;
    }
    template <Frame kFrame>
    static std::intptr_t getConstraints(const Call& call) {
        const Window& window = *call.window;
        RECT rect{};
        if (const Control* control = call.control) {
            rect = {control->rect.left, control->rect.top, control->rect.right, control->rect.bottom};
            if (kFrame == Frame::desktop) {
                ::MapWindowPoints(window.native, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
            }
        } else {
            ::GetWindowRect(window.native, &rect);
            if (kFrame == Frame::client) {
                // In the terms a window is made in: where its frame stands, and the size of what
                // it holds. A window saved this way and made again comes back the same.
                RECT client{};
                ::GetClientRect(window.native, &client);
                rect.right = rect.left + client.right;
                rect.bottom = rect.top + client.bottom;
            }
        }
        writeRect(call.argument, rect);
        return 0;
    }
    template <Scroll kScroll>
    static std::intptr_t setScroll(const Call& call) {
        Control* control = call.control;
        if (control == nullptr || control->native == nullptr || control->listId >= 0) {
            return 0;
        }
        if (kScroll == Scroll::page) {
            control->scrollPage = static_cast<int>(call.argument);
        } else if (kScroll == Scroll::size) {
            control->scrollSize = static_cast<int>(call.argument);
        }
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL};
        info.nMin = 0;
        info.nMax = std::max(0, control->scrollSize + control->scrollPage - 1);
        info.nPage = static_cast<UINT>(std::max(0, control->scrollPage));
        if (kScroll == Scroll::location) {
            // The position counts from the newest line up; the bar from the top down.
            info.fMask |= SIF_POS;
            info.nPos = std::max(0, control->scrollSize - static_cast<int>(call.argument));
        }
        ::SetScrollInfo(control->native, SB_CTL, &info, TRUE);
        return 0;
    }
    template <bool kByFile>
    static std::intptr_t setSlide(const Call& call) {
        if (call.control != nullptr && call.argument != 0) {
            SlideRequest slide = *reinterpret_cast<const SlideRequest*>(call.argument);
            slide.byFile = kByFile ? 1 : slide.byFile;
            call.toolkit.setSlide(*call.window, *call.control, slide);
        }
        return 0;
    }
    template <const char* kAttribute>
    static std::intptr_t elementFile(const Call& call) {
        // Asked of a window's control: the file its skin element names.
        const XmlNode* element = call.control != nullptr ? call.control->spec.element : nullptr;
        const char* value = element != nullptr ? xmlAttribute(*element, kAttribute) : nullptr;
        return value != nullptr ? reinterpret_cast<std::intptr_t>(call.toolkit.skinFile(value, {""})) : 0;
    }
    static std::intptr_t addMenuItem(const Call& call) {
        if (call.argument == 0) {
            return -1;
        }
        const auto* block = reinterpret_cast<const MenuBarEntry*>(call.argument);
        if (block->node == nullptr || call.control == nullptr) {
            return -1;
        }
        Toolkit& toolkit = call.toolkit;
        Window& window = *call.window;
        // The toolkit's own copy is one level deeper: its end reports the root's "menu-destroy".
        MenuNode single = *static_cast<const MenuNode*>(block->node);
        single.next = nullptr;
        MenuNode* copy = sdk::menuCopy(&single);
        window.menuBar.push_back(copy);
        const bool held = window.container >= 0;
        RECT client{};
        ::GetClientRect(window.native, &client);
        HMENU bar = held ? window.heldMenu.get() : ::GetMenu(window.native);
        if (bar == nullptr) {
            bar = ::CreateMenu();
            if (held) {
                window.heldMenu.reset(bar);
            } else {
                ::SetMenu(window.native, bar);
            }
        }
        const int index = static_cast<int>(window.menuBar.size() - 1);
        ::AppendMenuA(bar, MF_STRING, static_cast<UINT_PTR>(kMenuBarFirstCommand + index),
                      block->label != nullptr ? block->label : "");
        if (held && ::GetMenu(toolkit.menuFrame(window)) != bar && ::IsWindowVisible(window.native)) {
            ::SetMenu(toolkit.menuFrame(window), bar);
        }
        ::DrawMenuBar(toolkit.menuFrame(window));
        if (!held) {
            keepClientHeight(window.native, client);
        }
        ::SendMessageA(window.native, WM_SIZE, SIZE_RESTORED, 0);
        return index;
    }
    static std::intptr_t initMenu(const Call& call) {
        // A rich-text control's popup: the root opens in place, the choice goes to its callback.
        if (call.argument != 0) {
            const auto* request = reinterpret_cast<const sdk::PopupMenuRequest*>(call.argument);
            if (request->root != nullptr) {
                call.toolkit.showMenu(call.toolkit.menuFrame(*call.window),
                                      static_cast<MenuNode*>(request->root), POINT{request->x, request->y});
            }
        }
        return 0;
    }
    static std::intptr_t createControl(const Call& call) {
        if (call.argument == 0) {
            return -1;
        }
        const auto* description = reinterpret_cast<const ControlDescription*>(call.argument);
        ControlTemplate spec;
        spec.name = description->name != nullptr ? description->name : "";
        spec.type = description->type != nullptr ? description->type : "";
        spec.horizontal = {description->left, {}, description->width};
        spec.vertical = {description->top, {}, description->height};
        call.toolkit.applyControlTemplate(description->templateName, spec);
        call.toolkit.addControl(*call.window, spec);
        call.toolkit.layout(*call.window);
        return 0;
    }
    static std::intptr_t stopTimer(const Call& call) {
        if (call.argument != 0) {
            Window& window = *call.window;
            const int timerId = reinterpret_cast<const TimerRegistration*>(call.argument)->timerId;
            ::KillTimer(window.native, static_cast<UINT_PTR>(timerId));
            std::erase_if(window.timers, [&](const TimerRegistration& t) { return t.timerId == timerId; });
        }
        return 0;
    }
    static std::intptr_t setVertical(const Call& call) {
        // A scroll bar stands up (1) or lies down (0).
        Control* control = call.control;
        if (control != nullptr && control->native != nullptr && same(control->spec.type, "scrollbar")) {
            control->vertical = call.argument != 0;
            LONG_PTR style = ::GetWindowLongPtrA(control->native, GWL_STYLE);
            style = control->vertical ? (style | SBS_VERT) : (style & ~static_cast<LONG_PTR>(SBS_VERT));
            ::SetWindowLongPtrA(control->native, GWL_STYLE, style);
            ::SetWindowPos(control->native, nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            ::InvalidateRect(control->native, nullptr, TRUE);
        }
        return 0;
    }
    static std::intptr_t setAutoResize(const Call& call) {
        // A picture given by file is fitted to its control (1) or shown at its own size (0).
        if (call.control != nullptr) {
            call.control->autoResize = call.argument != 0;
            if (call.control->native != nullptr) {
                ::InvalidateRect(call.control->native, nullptr, TRUE);
            }
        }
        return 0;
    }

    static constexpr char kSound[] = "sound";
    static constexpr char kBackground[] = "background";
};

const Toolkit::Verbs::Row* Toolkit::Verbs::lookup(std::string_view name, bool toolkitItself) {
    static constexpr Row kToolkitRows[] = {
        {"getControl", getControl}, {"freeControl", nothing},  // elements belong to the skin tree
        {"getSound", skinSound},    {"getBackgroundFilename", skinPicture},
        {"getRegion", nothing},     {"oneTimeWindow", oneTimeWindow},
    };
    static constexpr Row kWindowRows[] = {
        // A held window's own, which the container does not take.
        {"getMainWnd", getMainWnd},
        {"getID", getId},
        {"setContainer", setContainer},
        {"killWindow", killWindow},
        {"muteEvents", muteEvents},
        {"setText", setText, HeldVerb::setText},
        {"setTextStruct", setText, HeldVerb::setText},
        {"setTextDelay", setTextDelay},
        {"getText", getText},
        {"setToolTip", setTooltip},
        {"setTooltip", setTooltip},
        {"setTooltipText", setTooltip},
        {"setVisible", setVisible, HeldVerb::setVisible},
        {"isVisible", isVisible, HeldVerb::isVisible},
        {"toggleMinimize", toggleMinimize, HeldVerb::toggleMinimize},
        {"toggleVisible", toggleVisible, HeldVerb::toggleVisible},
        {"setMinimize", setMinimize, HeldVerb::setMinimize},
        {"bringToFront", bringToFront, HeldVerb::bringToFront},
        {"setAlwaysOnTop", setAlwaysOnTop, HeldVerb::setAlwaysOnTop},
        {"flashWindow", flashWindow, HeldVerb::flashWindow},
        {"enable", enable},
        {"setResizing", setResizing, HeldVerb::setResizing},
        {"setReadOnly", setReadOnly},
        {"setState", setState},
        {"setHolder", setHolder},
        {"setProgress", setProgress},
        {"getConstraints", getConstraints<Frame::window>},
        {"getWindowConstraints", getConstraints<Frame::client>},
        {"getDesktopConstraints", getConstraints<Frame::desktop>},
        {"setPageSize", setScroll<Scroll::page>},
        {"setSize", setScroll<Scroll::size>},
        {"setAbsLocation", setScroll<Scroll::location>},
        {"setSlide", setSlide<false>},
        {"setSlideByFile", setSlide<true>},
        {"getSound", elementFile<kSound>},
        {"getBackgroundFilename", elementFile<kBackground>},
        {"getRegion", nothing},  // every control of this skin is rectangular
        {"addMenuItem", addMenuItem},
        {"initMenu", initMenu},
        {"createControl", createControl},
        {"stopTimer", stopTimer},
        {"setVertical", setVertical},
        {"setAutoResize", setAutoResize},
    };
    const auto indexOf = [](const auto& rows) {
        Index index;
        for (const Row& row : rows) {
            index.emplace(row.name, &row);
        }
        return index;
    };
    static const Index kToolkitIndex = indexOf(kToolkitRows);
    static const Index kWindowIndex = indexOf(kWindowRows);
    const Index& index = toolkitItself ? kToolkitIndex : kWindowIndex;
    const auto found = index.find(name);
    return found != index.end() ? found->second : nullptr;
}

std::intptr_t Toolkit::verb(Window* window, Control* control, std::string_view name, std::intptr_t argument) {
    const Verbs::Row* row = Verbs::lookup(name, window == nullptr);
    if (row == nullptr) {
        return 0;
    }
    if (window != nullptr && control == nullptr && window->container >= 0 && row->held != HeldVerb::none) {
        if (Window* holder = find(window->container)) {
            if (const auto answer = heldWindowVerb(*window, *holder, row->held, argument)) {
                return *answer;
            }
        }
    }
    HWND target = control != nullptr ? control->native : (window != nullptr ? window->native : nullptr);
    return row->run(Verbs::Call{*this, window, control, target, argument});
}

const char* Toolkit::skinFile(const std::string& name, std::initializer_list<const char*> extensions) {
    if (name.empty() || name.find("..") != std::string::npos ||
        name.find_first_of(":/\\") != std::string::npos) {
        return nullptr;
    }
    for (const char* extension : extensions) {
        const std::string path = skinFolder_ + name + extension;
        if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
            auto& kept = skinFiles_[base::toAsciiLower(path)];
            kept = path;
            return kept.c_str();
        }
    }
    return nullptr;
}

}  // namespace host
