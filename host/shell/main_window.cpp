#include "host/shell/main_window.h"

#include "host/events/events_component.h"
#include "host/frames/frames.h"
#include "host/proxy/proxy_component.h"
#include "host/shell/host_application.h"
#include "host/toolkit/toolkit.h"

#include "sdk/medium_requests.h"
#include "sdk/message_api.h"

#include <span>
#include <string>

namespace host {

namespace {

enum MainCommand : int {
    commandConnectAll = 41001,
    commandDisconnectAll,
    commandServerManager,
    commandJoin,
    commandQuery,
    commandAway,
    commandBack,
    commandAlwaysOnTop,
    commandPreferences,
    commandExit,
    commandProxy,
    commandConnectionWizard,
    commandContactWizard,
    commandWindows,
};

/// The main window's events the host listens for. Each row is its handler's context, so the
/// answer runs without looking the event up again.
struct MainWindowEvent {
    const char* control;  ///< null for the window's own events
    const char* event;
    std::intptr_t (*run)(HostApplication& host, std::intptr_t data);
};

constexpr MainWindowEvent kMainWindowEvents[] = {
    {nullptr, "onAskClose",
     [](HostApplication& host, std::intptr_t) -> std::intptr_t {
         host.closeMain();
         return 1;
     }},
    {nullptr, "onMenu",
     [](HostApplication& host, std::intptr_t data) -> std::intptr_t {
         host.mainWindow().runCommand(static_cast<int>(data));
         return 0;
     }},
    {"alerts", "button-release",
     [](HostApplication& host, std::intptr_t) -> std::intptr_t {
         host.mainWindow().showAlerts();
         return 0;
     }},
    {nullptr, "onMenuPopup",
     [](HostApplication& host, std::intptr_t data) -> std::intptr_t {
         host.mainWindow().menuPopup(reinterpret_cast<HMENU>(data));
         return 0;
     }},
    {nullptr, "onFocus",
     [](HostApplication& host, std::intptr_t) -> std::intptr_t {
         host.mainWindow().focusFirstControl();
         return 0;
     }},
};

std::intptr_t SDK_CALL onMainWindowEvent(std::intptr_t, const char*, const char*, std::intptr_t data,
                                         void* context) {
    return static_cast<const MainWindowEvent*>(context)->run(HostApplication::instance(), data);
}

/// The main window's menu bar: each menu's entries, in order.
enum class MenuEntry { item, separator, accounts };
struct MainMenuItem {
    MenuEntry entry;
    int command;
    const char* label;
};
constexpr MainMenuItem kFileMenu[] = {
    {MenuEntry::item, commandConnectAll, "&Reconnect All"},
    {MenuEntry::item, commandDisconnectAll, "&Disconnect All"},
    {MenuEntry::item, commandServerManager, "&Server Manager..."},
    {MenuEntry::accounts, 0, "A&ccounts"},
    {MenuEntry::item, commandConnectionWizard, "Connection &Wizard..."},
    {MenuEntry::item, commandContactWizard, "Add a C&ontact..."},
    {MenuEntry::separator, 0, nullptr},
    {MenuEntry::item, commandExit, "E&xit"},
};
constexpr MainMenuItem kChatMenu[] = {
    {MenuEntry::item, commandJoin, "&Join Channel..."},
    {MenuEntry::item, commandQuery, "&Private Message..."},
    {MenuEntry::separator, 0, nullptr},
    {MenuEntry::item, commandAway, "&Away"},
    {MenuEntry::item, commandBack, "&Back"},
};
constexpr MainMenuItem kViewMenu[] = {
    {MenuEntry::item, commandWindows, "&Windows..."},
    {MenuEntry::item, commandAlwaysOnTop, "Always on &Top"},
    {MenuEntry::item, commandPreferences, "&Preferences..."},
    {MenuEntry::item, commandProxy, "P&roxy Settings..."},
};
constexpr MainMenuItem kHelpMenu[] = {
    {MenuEntry::item, HostApplication::helpCommand, "&Help..."},
    {MenuEntry::item, HostApplication::aboutCommand, "&About Velloran..."},
};
struct MainMenu {
    const char* label;
    std::span<const MainMenuItem> items;
};
constexpr MainMenu kMainMenus[] = {
    {"&File", kFileMenu},
    {"&Chat", kChatMenu},
    {"&View", kViewMenu},
    {"&Help", kHelpMenu},
};

}  // namespace

void MainWindow::open() {
    Toolkit& toolkit = Toolkit::instance();
    const sdk::WindowDescription record{.templateName = "main", .visible = 1};
    sdk::CreatedWindow answer{};
    toolkit.createWindow(&answer, record);
    id_ = answer.windowId;
    std::intptr_t chain = sdk::kNoHandlerChain;
    for (const MainWindowEvent& row : kMainWindowEvents) {
        // The row's address is its handler's context: the table lives as long as the program.
        chain = toolkit.registerHandler(id_, row.control, row.event, onMainWindowEvent,
                                        const_cast<MainWindowEvent*>(&row), chain);
    }
    EventsComponent::instance().setAlertsChanged([this] { showAlertCount(); });
    showAlertCount();
    ::SetMenu(native(), makeMenuBar().release());
}

HWND MainWindow::native() const {
    return reinterpret_cast<HWND>(Toolkit::instance().send(id_, nullptr, "getMainWnd", 0));
}

win32::Menu MainWindow::makeMenuBar() {
    win32::Menu bar(::CreateMenu());
    for (const MainMenu& menu : kMainMenus) {
        HMENU popup = ::CreatePopupMenu();
        for (const MainMenuItem& item : menu.items) {
            switch (item.entry) {
                case MenuEntry::item:
                    ::AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(item.command), item.label);
                    break;
                case MenuEntry::separator:
                    ::AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
                    break;
                case MenuEntry::accounts: {
                    HMENU accounts = ::CreatePopupMenu();
                    ::AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(accounts), item.label);
                    accounts_.attach(accounts);
                    break;
                }
            }
        }
        // Each popup belongs to the bar from here on.
        ::AppendMenuA(bar.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup), menu.label);
    }
    return bar;
}

void MainWindow::runCommand(int command) {
    Relay& relay = application_.relay();
    const auto toEngine = [&](sdk::ConnectCode code, void* block) {
        HostRequest frame = makeRequest("connect", static_cast<int>(code), HostApplication::kEngineInstance);
        relay.route(frame, block);
    };
    const auto toTalk = [&](sdk::TalkCode code) {
        HostRequest frame = makeRequest("talk", static_cast<int>(code));
        relay.route(frame, nullptr);
    };
    HINSTANCE module = application_.module();
    switch (command) {
        case commandConnectAll:
            toEngine(sdk::ConnectCode::connectAll, reinterpret_cast<void*>(1));
            break;
        case commandDisconnectAll:
            toEngine(sdk::ConnectCode::connectAll, nullptr);
            break;
        case commandServerManager: {
            sdk::ProfileRequest block{};
            block.mediumName = "IRC";
            block.parentWindow = native();
            toEngine(sdk::ConnectCode::serverManager, &block);
            break;
        }
        case commandJoin:
            toTalk(sdk::TalkCode::joinDialog);
            break;
        case commandQuery:
            toTalk(sdk::TalkCode::queryDialog);
            break;
        case commandAway:
            EventsComponent::instance().runStatusAction("Away", "I am away from the keyboard.");
            break;
        case commandBack:
            EventsComponent::instance().runStatusAction("Back", "");
            break;
        case commandAlwaysOnTop:
            alwaysOnTop_ = !alwaysOnTop_;
            if (TalkModule* talk = application_.talk()) {
                talk->setVariableBool("always_on_top", alwaysOnTop_ ? 1 : 0);
            }
            break;
        case commandExit:
            application_.closeMain();
            break;
        case commandWindows:
            showTaskMenu();
            break;
        case commandPreferences:
            if (TalkModule* talk = application_.talk()) {
                frames::showPreferences(module, native(), *talk);
            }
            break;
        case commandConnectionWizard:
            if (EngineModule* engine = application_.engine()) {
                frames::showConnectionWizard(module, native(), *engine);
            }
            break;
        case commandContactWizard:
            if (EngineModule* engine = application_.engine()) {
                frames::showContactWizard(module, native(), *engine);
            }
            break;
        case commandProxy:
            proxy::ProxyComponent::instance().editSettings(module, native());
            break;
        case HostApplication::aboutCommand:
        case HostApplication::helpCommand:
            ::SendMessageA(application_.window(), WM_COMMAND, static_cast<WPARAM>(command), 0);
            break;
        default:
            if (const std::optional<AccountMenu::Choice> choice = accounts_.choice(command)) {
                sdk::ProfileRequest block{};
                block.mediumName = choice->medium.c_str();
                block.profileName = choice->profile.c_str();
                block.parentWindow = native();
                toEngine(choice->code, &block);
            }
            break;
    }
}

void MainWindow::menuPopup(HMENU menu) {
    if (accounts_.shows(menu)) {
        // Every profile's present state rebuilds the list before it shows.
        askProfileStatus();
    }
}

void MainWindow::askProfileStatus() {
    // The engine answers with "velloran" 11.
    HostRequest frame = makeRequest("connect", static_cast<int>(sdk::ConnectCode::profileStatus),
                                    HostApplication::kEngineInstance);
    application_.relay().route(frame, nullptr);
}

void MainWindow::showAlertCount() {
    const std::size_t count = EventsComponent::instance().pendingAlerts().size();
    const std::string label = count == 0   ? "No pending alerts"
                              : count == 1 ? "1 pending alert..."
                                           : std::to_string(count) + " pending alerts...";
    Toolkit::instance().send(id_, "alerts", "setText", reinterpret_cast<std::intptr_t>(label.c_str()));
}

void MainWindow::showAlerts() {
    // The pending alerts, newest last; the one chosen is opened.
    const auto alerts = EventsComponent::instance().pendingAlerts();
    if (alerts.empty()) {
        return;
    }
    const win32::Menu menu(::CreatePopupMenu());
    for (std::size_t i = 0; i < alerts.size(); ++i) {
        std::string label = alerts[i].text.empty() ? alerts[i].event : alerts[i].text;
        for (char& c : label) {
            c = c == '&' ? '+' : c;
        }
        ::AppendMenuA(menu.get(), MF_STRING, i + 1, label.c_str());
    }
    RECT edges{};
    Toolkit::instance().send(id_, "alerts", "getDesktopConstraints", reinterpret_cast<std::intptr_t>(&edges));
    const UINT chosen =
        static_cast<UINT>(::TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_BOTTOMALIGN | TPM_LEFTALIGN,
                                           edges.left, edges.top, 0, native(), nullptr));
    if (chosen > 0 && chosen <= alerts.size()) {
        EventsComponent::instance().openAlert(alerts[chosen - 1].id);
    }
}

void MainWindow::showTaskMenu() {
    // talk's menu of every window it has open, at the mouse; it brings the chosen one forward.
    sdk::ValueQuery query{.name = "task_menu"};
    HostRequest frame = makeRequest("talk", static_cast<int>(sdk::TalkCode::valueQuery));
    auto* root = reinterpret_cast<sdk::MenuNode*>(application_.relay().route(frame, &query));
    if (root == nullptr) {
        return;
    }
    POINT at{};
    ::GetCursorPos(&at);
    Toolkit::instance().showMenu(native(), root, at);
}

bool MainWindow::tabs(const MSG& message) {
    // Tab and Shift+Tab step through the channel bar, the contacts and the alerts button; a
    // message window keeps its Tab for its edit box.
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB ||
        (::GetKeyState(VK_CONTROL) & 0x8000) != 0 || (::GetKeyState(VK_MENU) & 0x8000) != 0 || id_ == -1) {
        return false;
    }
    HWND main = native();
    if (main == nullptr || (message.hwnd != main && !::IsChild(main, message.hwnd))) {
        return false;
    }
    const bool backwards = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    HWND from = message.hwnd != main ? message.hwnd : nullptr;
    if (HWND next = ::GetNextDlgTabItem(main, from, backwards ? TRUE : FALSE)) {
        ::SetFocus(next);
    }
    return true;
}

void MainWindow::focusFirstControl() {
    // Activated, the main window has the keys itself: they go on to its first control.
    HWND main = native();
    HWND focus = ::GetFocus();
    if (main != nullptr && (focus == main || focus == nullptr)) {
        if (HWND first = ::GetNextDlgTabItem(main, nullptr, FALSE)) {
            ::SetFocus(first);
        }
    }
}

}  // namespace host
