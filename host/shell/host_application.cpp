#include "host/shell/host_application.h"

#include "host/contacts/contacts_component.h"
#include "host/list/list_component.h"
#include "host/proxy/proxy_component.h"
#include "host/shell/command_line.h"
#include "host/shell/new_profile.h"
#include "host/toolkit/icon_store.h"
#include "host/toolkit/toolkit.h"

#include "sdk/buddy_records.h"
#include "sdk/medium_requests.h"
#include "sdk/window_messages.h"
#include "sdk/xml_table.h"
#include "win32/ini_file.h"
#include "win32/leftover_copies.h"

#include <cstring>
#include <utility>

namespace host {

namespace {

constexpr char kHostClass[] = "VelloranHost";
constexpr UINT kRunOnUiThread = WM_APP + 40;
/// The tag of a WM_COPYDATA that carries a link from a second start of the program.
constexpr ULONG_PTR kLinkCopyData = 0x564c4e4b;
constexpr std::size_t kLongestLink = 2048;
constexpr int kEngineMediumId = 0;
/// The medium plug-in that tests load beside the engine (VELLORAN_TEST_MEDIUM names its file).
constexpr char kTestMediumVariable[] = "VELLORAN_TEST_MEDIUM";
constexpr int kTestMediumInstance = 1;
constexpr int kTestMediumId = 1;

void SDK_CALL xmlFreeDocument(void* handle) {
    delete static_cast<XmlTree*>(handle);
}

XmlDocument* SDK_CALL xmlParseFileKept(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    XmlTree* tree = XmlTree::parseFile(path).release();
    return tree != nullptr ? tree->document() : nullptr;
}

const sdk::XmlTable kXmlTable{xmlParseFileKept, xmlFreeDocument, nullptr};

std::int32_t SDK_CALL sendToEngine(std::int32_t connectionId, const char* windowName, const char* text) {
    EngineModule* engine = HostApplication::instance().engine();
    return engine != nullptr ? engine->sendToEngine(connectionId, windowName, text) : 0;
}

std::int32_t SDK_CALL listResults(const char*, const char*, const char*, std::int32_t) {
    return 0;
}

void SDK_CALL fmmTrap(std::int32_t recordId) {
    if (EngineModule* engine = HostApplication::instance().engine()) {
        engine->fmmTrap(recordId);
    }
}

LRESULT CALLBACK hostWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return HostApplication::instance().windowProcedure(window, message, wParam, lParam);
}

void messageBox(const std::string& text) {
    ::MessageBoxA(nullptr, text.c_str(), "Velloran", MB_OK | MB_ICONERROR);
}

sdk::ComponentTableRecord tableRecord(const char* name, const void* table) {
    sdk::ComponentTableRecord record{};
    sdk::copyName(record.name, name);
    record.table = table;
    return record;
}

}  // namespace

bool HostApplication::forwardLink(const std::string& link) {
    HWND running = ::FindWindowA(kHostClass, nullptr);
    if (running == nullptr) {
        return false;
    }
    COPYDATASTRUCT data{kLinkCopyData, static_cast<DWORD>(link.size()), const_cast<char*>(link.data())};
    DWORD_PTR answer = 0;
    return ::SendMessageTimeoutA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                                 10000, &answer) != 0;
}

void HostApplication::openLink(const std::string& link) {
    if (HWND main = mainWindow_.native()) {
        ::ShowWindow(main, ::IsIconic(main) ? SW_RESTORE : SW_SHOW);
        ::SetForegroundWindow(main);
    }
    const std::optional<LinkAction> action = parseLink(link);
    if (!action) {
        return;
    }
    // Started by the link: it waits for the first connection to come online.
    pendingLinkNick_ = action->nick;
    if (const std::optional<int> connection = ContactsComponent::instance().onlineConnection()) {
        openPendingLink(*connection);
    }
}

void HostApplication::openPendingLink(int connectionId) {
    if (!pendingLinkNick_ || !engine_ || shutDown_) {
        return;
    }
    const std::string line = "/query " + *std::exchange(pendingLinkNick_, std::nullopt);
    engine_->sendToEngine(connectionId, "Console", line.c_str());
}

HostApplication& HostApplication::instance() {
    static HostApplication application;
    return application;
}

bool HostApplication::start(HINSTANCE module, const Directories& directories) {
    module_ = module;
    directories_ = directories;
    WNDCLASSEXA windowClass{sizeof windowClass};
    windowClass.lpfnWndProc = hostWindowProcedure;
    windowClass.hInstance = module;
    windowClass.lpszClassName = kHostClass;
    ::RegisterClassExA(&windowClass);
    // The window the plug-ins talk to: never shown, the owner of their dialogs.
    window_ = ::CreateWindowExA(0, kHostClass, "Velloran", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                                module, nullptr);
    if (window_ == nullptr || !loadSkin()) {
        return false;
    }
    dialogs_.hookModalLoops();
    EventsComponent& events = EventsComponent::instance();
    events.setUiThread(::GetCurrentThreadId());
    events.setMarshal([this](std::function<void()> work) { later(std::move(work)); });
    relay_.addComponent("events", events);
    relay_.addComponent("list", ListComponent::instance());
    relay_.addComponent("velloran", *this);
    relay_.addComponent("buddy", ContactsComponent::instance());
    relay_.addComponent("toolkit", variablesComponent_);
    relay_.addComponent("dcc", noTransfers_);
    // A run killed while saving leaves its copy beside the file it was replacing: gone before
    // anything reads the profile.
    win32::removeLeftoverCopies(directories_.profile);
    {
        const win32::IniFile ini(directories_.profile + "velloran.ini");
        std::map<std::string, std::string> keys;
        for (const std::string& key : ini.keys(kVariablesSection)) {
            keys[key] = ini.read(kVariablesSection, key);
        }
        variables_.load(keys);
    }
    relay_.setSettle([] { Toolkit::instance().settle(); });
    Toolkit& toolkit = Toolkit::instance();
    toolkit.setSkin(skinTree_.get(), &templates_, module);
    toolkit.setSkinFolder(directories_.skin);
    toolkit.setListFactory([](HWND owner) { return ListComponent::instance().newList(owner); });
    ListComponent::instance().setMenuShower([](HWND owner, sdk::MenuNode* menu, POINT at) {
        return Toolkit::instance().showMenu(owner, menu, at);
    });
    IconStore::instance().setFolder(directories_.skin + "icons\\");
    toolkit.setListWindowMaker(
        [](int id, HWND parent) { return ListComponent::instance().makeWindow(id, parent); });
    return loadPlugins();
}

void HostApplication::later(std::function<void()> work) {
    auto owned = std::make_unique<std::function<void()>>(std::move(work));
    if (::PostMessageA(window_, kRunOnUiThread, 0, reinterpret_cast<LPARAM>(owned.get()))) {
        owned.release();  // the message owns it now
    }
}

bool HostApplication::loadSkin() {
    const std::string path = directories_.skin + "skin.xml";
    if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        messageBox("The skin is missing: " + path + " was not found.");
        return false;
    }
    skinTree_ = XmlTree::parseFile(path);
    if (!skinTree_) {
        messageBox("The skin file " + path + " is broken: it is not well-formed XML.");
        return false;
    }
    templates_.load(*skinTree_->document()->root);
    for (const char* name : {"console", "channel", "privmsg", "template", "main"}) {
        if (templates_.find(name) == nullptr) {
            messageBox("The skin file " + path + " has no template \"" + name + "\".");
            return false;
        }
    }
    return true;
}

std::string HostApplication::locate(const char* folder, const char* file) const {
    const std::string beside = directories_.program + file;
    // In the build tree each plug-in lies in its own folder beside the host's.
    const std::string built = directories_.program + "..\\" + folder + "\\" + file;
    if (::GetFileAttributesA(beside.c_str()) == INVALID_FILE_ATTRIBUTES &&
        ::GetFileAttributesA(built.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return built;
    }
    // Where it belongs, and what a missing one is reported as.
    return beside;
}

bool HostApplication::loadTalk(std::string& error) {
    talk_ = std::make_unique<TalkModule>();
    const std::string talkPath = locate("talk", "talk.dll");
    if (!talk_->load(talkPath, error)) {
        messageBox("The message-window plug-in talk.dll could not be loaded (" + error + "): " + talkPath);
        talk_.reset();
        return false;
    }
    relay_.addPlugin(*talk_);
    relay_.setTalk(talk_.get());
    return true;
}

void HostApplication::startTalk() {
    // Directories, the central object, callbacks, tables, the media, then its built-in groups.
    talk_->setDirectories(directories_.skin, directories_.profile, directories_.temp);
    talk_->create(window_);
    talk_->setCallbacks(sendToEngine, listResults, fmmTrap);
    handOverTables();
    const sdk::MediumRecord irc{"IRC", kEngineMediumId};
    const std::string testMediumName = testMedium_ ? testMedium_->mediumName() : std::string();
    const sdk::MediumRecord test{testMediumName.c_str(), kTestMediumId};
    sdk::MediumLink testLink{nullptr, &test};
    sdk::MediumLink media{testMedium_ ? &testLink : nullptr, &irc};
    talk_->request(static_cast<int>(sdk::TalkCode::media), &media);
    talk_->initControl();
    // Controls of talk's types in windows that outlived an earlier talk are made again.
    Toolkit::instance().remakePluginControls();
}

void HostApplication::stopTalk() {
    talk_->hideAll();
    // The windows talk killed end before it is unloaded.
    Toolkit::instance().settle();
    // From here on nothing reaches talk: the engine's threads may still send to it while the
    // engine stops.
    relay_.removePlugin(*talk_);
    talk_->unload();
    // Whatever talk left with the host's components points into its code: it goes while that
    // code is still there.
    const HMODULE module = talk_->module();
    Toolkit::instance().forgetModule(module);
    EventsComponent::instance().forgetModule(module);
    ListComponent::instance().forgetModule(module);
}

void HostApplication::freeTalk() {
    if (!talk_) {
        return;
    }
    stopTalk();
    talk_->free();
    talk_.reset();
}

bool HostApplication::restartTalk() {
    std::string error;
    if (talk_ || shutDown_ || !loadTalk(error)) {
        return false;
    }
    startTalk();
    return true;
}

bool HostApplication::loadPlugins() {
    std::string error;
    if (!loadTalk(error)) {
        return false;
    }
    engine_ = std::make_unique<EngineModule>();
    const std::string ircPath = locate("irc", "irc.dll");
    if (!engine_->load(ircPath, error)) {
        messageBox("The IRC plug-in irc.dll could not be loaded (" + error + "): " + ircPath);
        return false;
    }
    relay_.addPlugin(*engine_);
    if (!loadTestMedium()) {
        return false;
    }
    relay_.setEngine(engine_.get());
    prepareNewProfile(directories_.profile);
    startTalk();

    // Then the engine: window, directories, number, its tables, and start.
    engine_->setUp(window_, directories_.profile, directories_.program, kEngineInstance);
    sdk::ComponentTableRecord events = tableRecord("events", EventsComponent::instance().table());
    engine_->request(static_cast<int>(sdk::ConnectCode::componentTable), &events);
    // The proxy before `start`: the first connection may already go through it.
    proxy::ProxyComponent::instance().load(directories_.profile + "velloran.ini");
    sdk::ComponentTableRecord proxyTable = tableRecord("proxy", proxy::ProxyComponent::instance().table());
    engine_->request(static_cast<int>(sdk::ConnectCode::componentTable), &proxyTable);
    // The engine keeps no contact list: it has the host's before its first connection.
    ContactsComponent& contacts = ContactsComponent::instance();
    contacts.load(directories_.profile + "velloran.ini", relay_, kEngineInstance);
    contacts.setConnectionOnline([this](int connectionId) {
        // The engine reports from inside its own call: open the window once that has returned.
        later([this, connectionId] { openPendingLink(connectionId); });
    });
    // Handed over once started, when the engine's menus exist for them, and still long before its
    // first connection registers and takes them on.
    engine_->start();
    contacts.replayToEngine();
    if (testMedium_) {
        testMedium_->setUp(window_, directories_.profile, directories_.program, kTestMediumInstance);
        // The events table too, so that a test can hear the events the plug-ins raise.
        sdk::ComponentTableRecord testEvents = tableRecord("events", EventsComponent::instance().table());
        testMedium_->request(static_cast<int>(sdk::ConnectCode::componentTable), &testEvents);
        testMedium_->start();
    }
    mainWindow_.open();
    contacts.attachList(static_cast<int>(Toolkit::instance().send(mainWindow_.id(), "contacts", "getID", 0)));
    mainWindow_.askProfileStatus();
    return true;
}

bool HostApplication::loadTestMedium() {
    char path[MAX_PATH]{};
    if (::GetEnvironmentVariableA(kTestMediumVariable, path, sizeof path) == 0) {
        return true;
    }
    std::string error;
    testMedium_ = std::make_unique<EngineModule>();
    if (!testMedium_->load(path, error)) {
        messageBox("The test medium could not be loaded (" + error + "): " + path);
        return false;
    }
    relay_.addPlugin(*testMedium_);
    return true;
}

void HostApplication::closeMain() {
    shutDown();
}

void HostApplication::handOverTables() {
    constexpr int kTable = static_cast<int>(sdk::TalkCode::componentTable);
    sdk::ComponentTableRecord toolkit = tableRecord("toolkit", Toolkit::instance().table());
    talk_->request(kTable, &toolkit);
    // "xml" before "events": the word-match events are declared from what the xml table reads.
    sdk::ComponentTableRecord xml = tableRecord("xml", &kXmlTable);
    talk_->request(kTable, &xml);
    sdk::ComponentTableRecord events = tableRecord("events", EventsComponent::instance().table());
    talk_->request(kTable, &events);
    // The skin was parsed before the toolkit table arrived: say so once.
    Toolkit::instance().raise(-1, nullptr, "onXMLParseCompletion", 0);
}

void HostApplication::drainPostedRelayMessages() {
    // Sent messages overtake posted ones: handle the posted relay messages queued before this one.
    // Only those: the messages handled here must not drain again (each would nest one level deeper),
    // and what the engine posts meanwhile waits for the message loop, or a flood would keep the
    // loop from ever seeing a quit or a typed line again.
    if (draining_) {
        return;
    }
    draining_ = true;
    const DWORD started = ::GetTickCount();
    MSG message;
    while (::PeekMessageA(&message, window_, static_cast<UINT>(sdk::HostMessage::engineEvent),
                          static_cast<UINT>(sdk::HostMessage::nickListOperation), PM_REMOVE)) {
        windowProcedure(message.hwnd, message.message, message.wParam, message.lParam);
        if (static_cast<LONG>(message.time - started) > 0) {
            break;
        }
    }
    draining_ = false;
}

LRESULT HostApplication::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto relayed = static_cast<sdk::HostMessage>(message);
    if (relayed == sdk::HostMessage::engineEvent || relayed == sdk::HostMessage::nickListOperation ||
        relayed == sdk::HostMessage::componentRequest) {
        // Inside another relayed message the posted ones that follow it must wait for it to end:
        // draining them here would hand them over ahead of the one still being handled.
        struct Depth {
            int& depth;
            explicit Depth(int& counter) : depth(++counter) {}
            ~Depth() { --depth; }
        } inside{relayDepth_};
        if (relayDepth_ == 1 && (::InSendMessageEx(nullptr) & ISMEX_SEND) != 0) {
            drainPostedRelayMessages();
        }
        switch (relayed) {
            case sdk::HostMessage::engineEvent:
                if (wParam != 0) {
                    relay_.relayEvent(*reinterpret_cast<const EventRecord*>(wParam));
                }
                return 0;
            case sdk::HostMessage::nickListOperation:
                if (wParam != 0) {
                    relay_.relayNickList(*reinterpret_cast<const NickListOperation*>(wParam),
                                         reinterpret_cast<void*>(lParam));
                }
                return 0;
            case sdk::HostMessage::componentRequest:
                return wParam != 0 ? relay_.route(*reinterpret_cast<const HostRequest*>(wParam),
                                                  reinterpret_cast<void*>(lParam))
                                   : 0;
        }
    }
    switch (message) {
        case kRunOnUiThread: {
            std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lParam));
            (*work)();
            return 0;
        }
        case WM_COPYDATA: {
            // A link from a second start; it is acted on after the sender has its answer.
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            if (data == nullptr || data->dwData != kLinkCopyData || data->lpData == nullptr ||
                data->cbData > kLongestLink) {
                return FALSE;
            }
            std::string link(static_cast<const char*>(data->lpData), data->cbData);
            later([this, link = std::move(link)] { openLink(link); });
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == aboutCommand) {
                ::MessageBoxA(nullptr, "Velloran 0.1\nAn IRC client.", "About Velloran",
                              MB_OK | MB_ICONINFORMATION);
                return 0;
            }
            if (LOWORD(wParam) == helpCommand) {
                ::MessageBoxA(
                    nullptr,
                    "Type /server HOST to connect, /join #channel to join a channel, and text to talk.",
                    "Velloran Help", MB_OK | MB_ICONINFORMATION);
                return 0;
            }
            return 0;
        case WM_CLOSE:
            // The plug-ins' window lasts as long as the program: a close asked of it from outside
            // would leave them without it and the program running on.
            return 0;
        default:
            break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

void HostApplication::saveVariables() const {
    const win32::IniFile ini(directories_.profile + "velloran.ini");
    for (const auto& [key, value] : variables_.keys()) {
        ini.write(kVariablesSection, key, value);
    }
}

std::intptr_t HostApplication::VariablesComponent::request(int code, void* block) {
    // Both carry {name, value}; the answer of 222 is the value.
    struct Variable {
        const char* name;
        std::int32_t value;
    };
    const auto* variable = static_cast<const Variable*>(block);
    if (variable == nullptr || variable->name == nullptr) {
        return 0;
    }
    switch (static_cast<sdk::ToolkitCode>(code)) {
        case sdk::ToolkitCode::hostVariable:
            return application_.variables_.get(variable->name);
        case sdk::ToolkitCode::setHostVariable:
            application_.variables_.set(variable->name, variable->value);
            application_.saveVariables();
            return 0;
    }
    return 0;
}

std::intptr_t HostApplication::request(int code, void* block) {
    switch (static_cast<sdk::VelloranCode>(code)) {
        case sdk::VelloranCode::profileStatus:
            mainWindow_.accounts().update(static_cast<const sdk::MediumStatusRecord*>(block));
            return 0;
        case sdk::VelloranCode::profileDeleted:
            if (const auto* record = static_cast<const sdk::MediumStatusRecord*>(block); record != nullptr) {
                mainWindow_.accounts().remove(record->profile);
            }
            return 0;
        case sdk::VelloranCode::registerDialog:
            dialogs_.add(static_cast<HWND>(block));
            return 0;
        case sdk::VelloranCode::unregisterDialog:
            dialogs_.remove(static_cast<HWND>(block));
            return 0;
        default:
            return 0;
    }
}

bool HostApplication::isDialogMessage(MSG& message) {
    return Toolkit::instance().switchesTab(message) || dialogs_.take(message) || mainWindow_.tabs(message);
}

int HostApplication::run() {
    MSG message;
    for (;;) {
        const auto now = InputPacer::Clock::now();
        if (pacer_.due(now)) {
            // Posted relay messages come before input and painting: serve those now and then.
            while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT | PM_QS_PAINT)) {
                if (message.message == WM_QUIT) {
                    return static_cast<int>(message.wParam);
                }
                if (!isDialogMessage(message)) {
                    ::TranslateMessage(&message);
                    ::DispatchMessageA(&message);
                }
                if (shutDown_) {
                    return 0;
                }
            }
            pacer_.served(now);
        }
        const BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            return got == 0 ? static_cast<int>(message.wParam) : 1;
        }
        if (!isDialogMessage(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        if (shutDown_) {
            return 0;
        }
        Toolkit::instance().settle();
    }
}

void HostApplication::shutDown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    if (talk_) {
        stopTalk();
    }
    // The engine's menus end while its code is still there.
    ContactsComponent::instance().releaseMenus();
    if (engine_) {
        engine_->hideAll();
        engine_->unload();
        relay_.removePlugin(*engine_);
    }
    if (testMedium_) {
        testMedium_->hideAll();
        testMedium_->unload();
        relay_.removePlugin(*testMedium_);
    }
    dialogs_.unhookModalLoops();
    // A menu loop that is running (the menu bar chosen with the keyboard and left selected) would
    // take the quit message for its own and run on: end it, and let the loop below stop by itself.
    ::EndMenu();
    ::PostQuitMessage(0);
}

}  // namespace host
