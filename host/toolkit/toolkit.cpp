#include "host/toolkit/toolkit.h"
#include "host/toolkit/toolkit_state.h"
#include "win32/module_code.h"

#include "base/ascii.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace host {

namespace {

constexpr int kFirstControlId = 1000;
constexpr int kToolkitItself = sdk::kToolkitItself;

bool same(std::string_view a, const char* b) {
    return base::equalsFolded(a, b != nullptr ? b : "");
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

/// The native control that each of the skin's control types is made as.
struct NativeKind {
    std::string_view type;
    const char* className;
    DWORD style;  ///< besides WS_CHILD, and WS_VISIBLE unless hidden
    DWORD exStyle = 0;
    bool pushButton = false;  ///< tells the toolkit when the mouse holds it down
    bool list = false;        ///< made by the list component
};

constexpr NativeKind kNativeKinds[] = {
    {"button", WC_BUTTONA, BS_PUSHBUTTON | WS_TABSTOP, 0, true},
    {"resizeable-button", WC_BUTTONA, BS_PUSHBUTTON | WS_TABSTOP, 0, true},
    // A flat toolbar button that shows the skin's icon of its name; drawn by the toolkit.
    {"icon-button", WC_BUTTONA, BS_OWNERDRAW | WS_TABSTOP, 0, true},
    {"check", WC_BUTTONA, BS_AUTOCHECKBOX | WS_TABSTOP},
    // Drawn by the toolkit: a state's icon or a picture.
    {"slide", WC_STATICA, SS_OWNERDRAW | SS_NOTIFY},
    {"switcher", WC_STATICA, SS_OWNERDRAW | SS_NOTIFY},
    {"text", WC_STATICA, SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS | SS_NOTIFY},
    {"topic", WC_STATICA, SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS | SS_NOTIFY},
    {"edit", WC_EDITA, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {"edit-multiline", WC_EDITA, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {"scrollbar", WC_SCROLLBARA, SBS_VERT},
    {"progress", PROGRESS_CLASSA, PBS_SMOOTH},
    {"menubar", WC_STATICA, SS_LEFT},
    {"list", nullptr, 0, 0, false, true},
};
/// Any other type is a plain static control.
constexpr NativeKind kPlainKind{"", WC_STATICA, 0};

const NativeKind& nativeKindOf(std::string_view type) {
    const auto found =
        std::find_if(std::begin(kNativeKinds), std::end(kNativeKinds),
                     [&](const NativeKind& kind) { return base::equalsFolded(kind.type, type); });
    return found != std::end(kNativeKinds) ? *found : kPlainKind;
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
    font_.reset(::CreateFontIndirectA(&metrics.lfMessageFont));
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
    const NativeKind& kind = nativeKindOf(type);
    if (kind.list && listFactory_) {
        control->listId = listFactory_(window.native);
    }
    const DWORD style = WS_CHILD | (spec.hidden ? 0 : WS_VISIBLE) | kind.style;
    if (control->listId >= 0 && listWindowMaker_) {
        control->native = listWindowMaker_(control->listId, window.native);
    } else if (kind.className != nullptr) {
        control->native = ::CreateWindowExA(
            kind.exStyle, kind.className, control->text.c_str(), style, 0, 0, 0, 0, window.native,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(control->commandId)), module_, nullptr);
    }
    if (control->native != nullptr) {
        ::SendMessageA(control->native, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    }
    if (control->native != nullptr && kind.pushButton) {
        ::SetWindowSubclass(control->native, heldButtonProcedure, kHeldButtonSubclass,
                            static_cast<DWORD_PTR>(window.id));
    }
    Control& added = *control;
    window.controls.push_back(std::move(control));
    if (!added.spec.tooltip.empty()) {
        applyTooltip(window, added);
    }
}

void Toolkit::applyTooltip(Window& window, Control& control) {
    setTooltip(window.native, control.tooltip, control.native, control.spec.tooltip, module_);
}

void Toolkit::applyControlTemplate(const char* templateName, ControlTemplate& spec) const {
    // The skin's template of that name may style a control of this name: its type (an icon
    // button for a button that has no text), icon and tooltip.
    const WindowTemplate* look =
        templates_ != nullptr && templateName != nullptr ? templates_->find(templateName) : nullptr;
    if (look == nullptr) {
        return;
    }
    for (const ControlTemplate& styled : look->controls) {
        if (!same(styled.name, spec.name.c_str())) {
            continue;
        }
        if (!styled.type.empty()) {
            spec.type = styled.type;
        }
        spec.icon = styled.icon;
        if (!styled.text.empty()) {
            spec.text = styled.text;
        }
        spec.tooltip = styled.tooltip;
        spec.element = styled.element;
        return;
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

}  // namespace host
