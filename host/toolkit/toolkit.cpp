#include "host/toolkit/toolkit.h"
#include "host/toolkit/toolkit_state.h"
#include "win32/module_code.h"

#include "base/ascii.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace host {

namespace {

constexpr UINT kRelayoutMessage = WM_APP + 1;
constexpr int kFirstControlId = 1000;
constexpr int kToolkitItself = sdk::kToolkitItself;

bool same(std::string_view a, const char* b) {
    return base::equalsFolded(a, b != nullptr ? b : "");
}

LRESULT CALLBACK skinWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* window = reinterpret_cast<Toolkit::Window*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (window == nullptr) {
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
    // The first messages arrive before CreateWindowEx has returned the handle.
    window->native = hwnd;
    return Toolkit::instance().windowProcedure(*window, message, wParam, lParam);
}

constexpr UINT_PTR kHeldButtonSubclass = 0x7e12;
// The button that is handling its own mouse release, during which its click arrives.
HWND gReleasingButton = nullptr;

// Tells the toolkit when the mouse presses a push button and when it lets go: a button whose push
// is listened for raises it then, so that what the press starts (a scroll) lasts the hold.
LRESULT CALLBACK heldButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR window) {
    const int id = static_cast<int>(window);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            const LRESULT result = ::DefSubclassProc(button, message, wParam, lParam);
            Toolkit::instance().buttonHeld(id, button, true);
            return result;
        }
        case WM_LBUTTONUP: {
            // The click, when the mouse is still over the button, arrives in here and ends the hold.
            gReleasingButton = button;
            const LRESULT result = ::DefSubclassProc(button, message, wParam, lParam);
            gReleasingButton = nullptr;
            Toolkit::instance().buttonHeld(id, button, false);
            return result;
        }
        case WM_CAPTURECHANGED:
            if (button != gReleasingButton) {
                Toolkit::instance().buttonHeld(id, button, false);
            }
            break;
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(button, heldButtonProcedure, kHeldButtonSubclass);
            break;
        default:
            break;
    }
    return ::DefSubclassProc(button, message, wParam, lParam);
}

// The C table has no context: each slot reaches the one toolkit.
CreatedWindow* SDK_CALL tableCreateWindow(CreatedWindow* answer, const WindowDescription* record) {
    return record != nullptr ? Toolkit::instance().createWindow(answer, *record) : nullptr;
}
std::intptr_t SDK_CALL tableSend(std::int32_t window, const char* control, const char* verb,
                                 std::intptr_t argument) {
    return verb != nullptr ? Toolkit::instance().send(window, control, verb, argument) : 0;
}
std::intptr_t SDK_CALL tableRegister(std::int32_t window, const char* control, const char* event,
                                     ToolkitCallback callback, void* context, std::intptr_t previous) {
    return Toolkit::instance().registerHandler(window, control, event, callback, context, previous);
}
std::intptr_t SDK_CALL tableRegisterType(const char* type, std::int32_t flag, ToolkitCallback callback,
                                         void* context) {
    return Toolkit::instance().registerControlType(type, flag, callback, context);
}
void SDK_CALL tableUnregister(std::intptr_t handle) {
    Toolkit::instance().unregisterHandler(handle);
}

}  // namespace

Toolkit& Toolkit::instance() {
    static Toolkit toolkit;
    return toolkit;
}

Toolkit::Toolkit() {
    table_.createWindow = tableCreateWindow;
    table_.sendControlMessage = tableSend;
    table_.registerHandler = tableRegister;
    table_.registerControlType = tableRegisterType;
    table_.unregisterHandler = tableUnregister;
}

void Toolkit::setSkin(XmlTree* tree, const SkinTemplates* templates, HINSTANCE module) {
    tree_ = tree;
    templates_ = templates;
    module_ = module;
    WNDCLASSEXA windowClass{sizeof windowClass};
    windowClass.lpfnWndProc = skinWindowProcedure;
    windowClass.hInstance = module;
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    windowClass.hIcon = ::LoadIcon(module, MAKEINTRESOURCE(1));
    windowClass.lpszClassName = kSkinWindowClass;
    ::RegisterClassExA(&windowClass);
    windowClass.lpszClassName = kContainerClass;
    ::RegisterClassExA(&windowClass);
    NONCLIENTMETRICSA metrics{sizeof metrics};
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font_ = ::CreateFontIndirectA(&metrics.lfMessageFont);
}

Toolkit::Window* Toolkit::find(int id) {
    for (auto& window : windows_) {
        if (window->id == id && !window->killed) {
            return window.get();
        }
    }
    return nullptr;
}

Toolkit::Control* Toolkit::findControl(Window& window, const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    for (auto& control : window.controls) {
        if (same(control->spec.name, name)) {
            return control.get();
        }
    }
    return nullptr;
}

CreatedWindow* Toolkit::createWindow(CreatedWindow* answer, const WindowDescription& record) {
    CreatedWindow* out = answer != nullptr ? answer : &lastAnswer_;
    *out = {};
    const WindowTemplate* spec = templates_ != nullptr && record.templateName != nullptr
                                     ? templates_->find(record.templateName)
                                     : nullptr;
    if (spec == nullptr) {
        return out;
    }
    auto window = std::make_unique<Window>();
    window->id = nextWindowId_++;
    window->spec = spec;
    window->resizable = spec->resizable;
    // A size asked for is never smaller than the template allows, so no control is squeezed.
    const int width = std::max(record.width > 0 ? record.width : spec->width, spec->minWidth);
    const int height = std::max(record.height > 0 ? record.height : spec->height, spec->minHeight);
    RECT frame{0, 0, width, height};
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    // Sizes given to the toolkit are client sizes.
    ::AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int x = record.width > 0 ? record.left : CW_USEDEFAULT;
    const int y = record.width > 0 ? record.top : CW_USEDEFAULT;
    const char* title = record.title != nullptr ? record.title : spec->title.c_str();
    Window* raw = window.get();
    windows_.push_back(std::move(window));
    raw->native =
        ::CreateWindowExA(record.alwaysOnTop != 0 ? WS_EX_TOPMOST : 0, kSkinWindowClass, title, style, x, y,
                          frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, module_, raw);
    if (raw->native == nullptr) {
        windows_.pop_back();
        return out;
    }
    for (const ControlTemplate& control : spec->controls) {
        addControl(*raw, control);
    }
    layout(*raw);
    const int id = raw->id;
    const std::string container = record.container != nullptr ? record.container : "";
    placeWindow(*raw, container, false);
    raw = find(id);
    if (raw == nullptr) {
        return out;
    }
    if (record.visible != 0) {
        if (Window* holder = raw->container >= 0 ? find(raw->container) : nullptr) {
            selectMember(*holder, id);
        } else {
            ::ShowWindow(raw->native, SW_SHOW);
        }
    }
    // The plug-ins make their controls' native windows after this call: place them again then.
    ::PostMessageA(raw->native, kRelayoutMessage, 0, 0);
    out->windowId = raw->id;
    raise(raw->id, nullptr, "finishedCreation", 0);
    return out;
}

void Toolkit::makePluginControl(Window& window, Control& control) {
    RECT client;
    ::GetClientRect(window.native, &client);
    const ControlTemplate& spec = control.spec;
    const Rect place = placeControl(spec, client.right, client.bottom);
    ControlCreation creation{};
    creation.parent = window.native;
    creation.toolkitWindow = window.id;
    creation.bounds = {place.left, place.top, place.right, place.bottom};
    creation.skinElement = spec.element;
    creation.name = spec.name.c_str();
    creation.visible = spec.hidden ? 0 : 1;
    control.pluginId =
        control.pluginType->callback(window.id, spec.type.c_str(), "create",
                                     reinterpret_cast<std::intptr_t>(&creation), control.pluginType->context);
}

void Toolkit::forgetModule(HMODULE module) {
    const auto inModule = [module](ToolkitCallback callback) { return win32::isCodeOf(module, callback); };
    // Its controls give up their part while its code is still there; the places stay, to be
    // filled again when the type comes back.
    for (const int id : windowIds()) {
        Window* window = find(id);
        for (std::size_t i = 0; window != nullptr && i < window->controls.size(); ++i) {
            Control& control = *window->controls[i];
            if (control.pluginType == nullptr || !inModule(control.pluginType->callback)) {
                continue;
            }
            const ControlType type = *std::exchange(control.pluginType, nullptr);
            type.callback(std::exchange(control.pluginId, -1), control.spec.type.c_str(), "cleanup", 0,
                          type.context);
            control.orphaned = true;
            window = find(id);
        }
    }
    std::erase_if(types_, [&](const auto& entry) { return inModule(entry.second.callback); });
    for (Handler& handler : handlers_) {
        if (inModule(handler.callback)) {
            handler.live = false;
        }
    }
    if (raiseDepth_ == 0) {
        settle();
    }
}

void Toolkit::remakePluginControls() {
    for (const int id : windowIds()) {
        Window* window = find(id);
        for (std::size_t i = 0; window != nullptr && i < window->controls.size(); ++i) {
            Control& control = *window->controls[i];
            const auto registered = types_.find(base::toAsciiLower(control.spec.type));
            if (!control.orphaned || registered == types_.end()) {
                continue;
            }
            control.orphaned = false;
            control.pluginType = &registered->second;
            makePluginControl(*window, control);
            window = find(id);
        }
        if (window != nullptr) {
            layout(*window);
        }
    }
}

std::vector<int> Toolkit::windowIds() const {
    std::vector<int> ids;
    for (const auto& window : windows_) {
        if (!window->killed) {
            ids.push_back(window->id);
        }
    }
    return ids;
}

void Toolkit::addControl(Window& window, const ControlTemplate& spec) {
    auto control = std::make_unique<Control>();
    control->spec = spec;
    control->text = spec.text;
    control->commandId = kFirstControlId + static_cast<int>(window.controls.size());
    control->rect = placeControl(spec, 100, 100);
    const std::string& type = spec.type;
    const auto registered = types_.find(base::toAsciiLower(type));
    if (registered != types_.end()) {
        control->pluginType = &registered->second;
        Control* raw = control.get();
        window.controls.push_back(std::move(control));
        if (same(type, "channels") && listFactory_) {
            raw->listId = listFactory_(window.native);
        }
        makePluginControl(window, *raw);
        if (raw->listId >= 0 && listWindowMaker_) {
            raw->native = listWindowMaker_(raw->listId, window.native);
        }
        return;
    }
    const DWORD child = WS_CHILD | (spec.hidden ? 0 : WS_VISIBLE);
    const char* className = nullptr;
    DWORD style = child;
    DWORD exStyle = 0;
    if (same(type, "button") || same(type, "resizeable-button")) {
        className = WC_BUTTONA;
        style |= BS_PUSHBUTTON | WS_TABSTOP;
    } else if (same(type, "icon-button")) {
        // A flat toolbar button that shows the skin's icon of its name; drawn by the toolkit.
        className = WC_BUTTONA;
        style |= BS_OWNERDRAW | WS_TABSTOP;
    } else if (same(type, "check")) {
        className = WC_BUTTONA;
        style |= BS_AUTOCHECKBOX | WS_TABSTOP;
    } else if (same(type, "slide") || same(type, "switcher")) {
        // Drawn by the toolkit: a state's icon or a picture.
        className = WC_STATICA;
        style |= SS_OWNERDRAW | SS_NOTIFY;
    } else if (same(type, "text") || same(type, "topic")) {
        className = WC_STATICA;
        style |= SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS | SS_NOTIFY;
    } else if (same(type, "edit")) {
        className = WC_EDITA;
        style |= ES_AUTOHSCROLL | WS_TABSTOP;
        exStyle = WS_EX_CLIENTEDGE;
    } else if (same(type, "edit-multiline")) {
        className = WC_EDITA;
        style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP;
        exStyle = WS_EX_CLIENTEDGE;
    } else if (same(type, "scrollbar")) {
        className = WC_SCROLLBARA;
        style |= SBS_VERT;
    } else if (same(type, "progress")) {
        className = PROGRESS_CLASSA;
        style |= PBS_SMOOTH;
    } else if (same(type, "menubar")) {
        className = WC_STATICA;
        style |= SS_LEFT;
    } else if (same(type, "list")) {
        if (listFactory_) {
            control->listId = listFactory_(window.native);
        }
    } else {
        className = WC_STATICA;
    }
    if (control->listId >= 0 && listWindowMaker_) {
        control->native = listWindowMaker_(control->listId, window.native);
    } else if (className != nullptr) {
        control->native = ::CreateWindowExA(
            exStyle, className, control->text.c_str(), style, 0, 0, 0, 0, window.native,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(control->commandId)), module_, nullptr);
    }
    if (control->native != nullptr) {
        ::SendMessageA(control->native, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    const bool pushButton =
        same(type, "button") || same(type, "resizeable-button") || same(type, "icon-button");
    if (control->native != nullptr && pushButton) {
        ::SetWindowSubclass(control->native, heldButtonProcedure, kHeldButtonSubclass,
                            static_cast<DWORD_PTR>(window.id));
    }
    Control& added = *control;
    window.controls.push_back(std::move(control));
    if (!added.spec.tooltip.empty()) {
        applyTooltip(window, added);
    }
}

void Toolkit::layout(Window& window) {
    RECT client;
    ::GetClientRect(window.native, &client);
    for (auto& control : window.controls) {
        const Rect place = placeControl(control->spec, client.right, client.bottom);
        control->rect = place;
        if (control->pluginType != nullptr && control->listId < 0) {
            sdk::Rectangle edges{place.left, place.top, place.right, place.bottom};
            control->pluginType->callback(control->pluginId, control->spec.type.c_str(), "setLocation",
                                          reinterpret_cast<std::intptr_t>(&edges),
                                          control->pluginType->context);
        } else if (control->native != nullptr) {
            ::MoveWindow(control->native, place.left, place.top, place.width(), place.height(), TRUE);
        }
    }
}

void Toolkit::buttonHeld(int window, HWND button, bool down) {
    Window* target = find(window);
    if (target == nullptr) {
        return;
    }
    for (auto& control : target->controls) {
        if (control->native != button) {
            continue;
        }
        const std::string name = control->spec.name;
        if (control->mouseHeld == down || (down && !listens(window, name, "button-push"))) {
            return;
        }
        control->mouseHeld = down;
        // Let go away from the button, the hold ends without a click: the release carries 0.
        raise(window, name.c_str(), down ? "button-push" : "button-release", down ? 1 : 0);
        return;
    }
}

bool Toolkit::listens(int window, const std::string& control, const char* event) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [&](const Handler& handler) {
        return handler.live && handler.window == window && same(handler.control, control.c_str()) &&
               same(handler.event, event);
    });
}

std::intptr_t Toolkit::raise(int window, const char* control, const char* event, std::intptr_t data) {
    Window* target = find(window);
    if (target != nullptr && target->muted) {
        return 0;
    }
    ++raiseDepth_;
    std::intptr_t answer = 0;
    // Handlers may register or unregister others while they run: walk a snapshot of indices.
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count && i < handlers_.size(); ++i) {
        const Handler handler = handlers_[i];
        if (!handler.live || !same(handler.event, event)) {
            continue;
        }
        if (handler.window != kToolkitItself && handler.window != window) {
            continue;
        }
        const bool controlMatches = handler.control.empty()
                                        ? (control == nullptr || *control == '\0')
                                        : (control != nullptr && same(handler.control, control));
        if (!controlMatches) {
            continue;
        }
        // Timers travel under a private control key; their handlers see no control.
        const char* shown = control != nullptr && control[0] == '#' ? nullptr : control;
        const std::intptr_t result = handler.callback(window, shown, event, data, handler.context);
        if (answer == 0) {
            answer = result;
        }
    }
    --raiseDepth_;
    if (raiseDepth_ == 0) {
        settle();
    }
    return answer;
}

void Toolkit::settle() {
    while (!destroyedPending_.empty()) {
        const int id = destroyedPending_.front();
        destroyedPending_.erase(destroyedPending_.begin());
        const auto found =
            std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->id == id; });
        if (found == windows_.end()) {
            continue;
        }
        Window& window = **found;
        // The notice goes to the window's handlers although the window is already killed.
        window.killed = false;
        window.muted = false;
        ++raiseDepth_;
        raise(id, nullptr, "onWindowDestroyed", 0);
        --raiseDepth_;
        destroyWindow(window);
        windows_.erase(
            std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->id == id; }));
    }
    // Every relayed line settles: the list is walked only when a handler went.
    if (std::exchange(deadHandlers_, false)) {
        handlers_.erase(
            std::remove_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return !h.live; }),
            handlers_.end());
    }
}

void Toolkit::destroyWindow(Window& window) {
    if (window.container >= 0) {
        forgetMember(window);
    }
    if (window.isContainer) {
        // Whatever it still holds goes back to the desktop first.
        for (const int member : std::vector<int>(window.members)) {
            if (Window* held = find(member)) {
                leaveContainer(*held, false);
            }
        }
        sdk::ContainerCreation record{};
        record.name = window.containerName.c_str();
        record.toolkitWindow = window.id;
        raise(kToolkitItself, nullptr, "onContainerDestroy", reinterpret_cast<std::intptr_t>(&record));
    }
    for (auto& control : window.controls) {
        if (control->pluginType != nullptr) {
            control->pluginType->callback(control->pluginId, control->spec.type.c_str(), "cleanup", 0,
                                          control->pluginType->context);
        }
    }
    for (Handler& handler : handlers_) {
        if (handler.window == window.id) {
            handler.live = false;
            deadHandlers_ = true;
        }
    }
    ::SetWindowLongPtrA(window.native, GWLP_USERDATA, 0);
    ::DestroyWindow(window.native);
    for (MenuNode* root : std::exchange(window.menuBar, {})) {
        sdk::menuFree(root);
    }
}

std::intptr_t Toolkit::registerHandler(int window, const char* control, const char* event,
                                       ToolkitCallback callback, void* context, std::intptr_t previous) {
    if (event == nullptr || callback == nullptr) {
        return previous;
    }
    const std::intptr_t chain = previous != sdk::kNoHandlerChain ? previous : nextChain_++;
    handlers_.push_back({chain, window, control != nullptr ? control : "", event, callback, context});
    if (same("onTimer", event) && context != nullptr) {
        if (Window* target = find(window)) {
            const auto timer = *static_cast<const TimerRegistration*>(context);
            // A second timer of the same window and id replaces the first.
            std::erase_if(target->timers,
                          [&](const TimerRegistration& t) { return t.timerId == timer.timerId; });
            target->timers.push_back(timer);
            handlers_.back().context = timer.userData;
            handlers_.back().control = "#timer" + std::to_string(timer.timerId);
            ::SetTimer(target->native, static_cast<UINT_PTR>(timer.timerId),
                       static_cast<UINT>(timer.interval), nullptr);
        }
    }
    if (same("onDragAndDrop", event)) {
        if (Window* target = find(window); target != nullptr && target->native != nullptr) {
            ::DragAcceptFiles(target->native, TRUE);
        }
    }
    return chain;
}

std::intptr_t Toolkit::registerControlType(const char* type, int flag, ToolkitCallback callback,
                                           void* context) {
    if (type == nullptr || callback == nullptr) {
        return -1;
    }
    types_[base::toAsciiLower(type)] = ControlType{flag, callback, context};
    return 0;
}

void Toolkit::unregisterHandler(std::intptr_t handle) {
    for (Handler& handler : handlers_) {
        if (handler.chain == handle) {
            handler.live = false;
            deadHandlers_ = true;
        }
    }
    if (raiseDepth_ == 0) {
        settle();
    }
}

std::intptr_t Toolkit::send(int window, const char* control, const char* verbName, std::intptr_t argument) {
    if (window == kToolkitItself) {
        return verb(nullptr, nullptr, verbName, argument);
    }
    Window* target = find(window);
    if (target == nullptr) {
        return 0;
    }
    Control* item = findControl(*target, control);
    if (control != nullptr && *control != '\0' && item == nullptr) {
        return 0;
    }
    return verb(target, item, verbName, argument);
}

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
