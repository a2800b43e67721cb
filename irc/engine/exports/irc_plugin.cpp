/*
 * Joins the engine, its network, the DCC workers and the dialogs into one object that moves
 * through the phases Loaded, Started and Stopped. `start` opens Windows Sockets and the network
 * and makes the engine thread, which runs passes until stop_ is set; `unload` sets it, wakes the
 * network, waits and shuts everything down in a fixed order. Code here touches the engine's state
 * inside withState or tryWithState. The wait for the engine thread keeps serving sent messages,
 * since that thread may be inside one.
 */
#include "irc/engine/exports/irc_plugin.h"

#include "irc/engine/engine_contacts.h"

#include "irc/dialogs/dcc_prompt/dcc_prompt_dialog.h"

#include "sdk/medium_requests.h"
#include "sdk/message_api.h"
#include "win32/ini_file.h"

#include <cstdlib>

namespace irc {

namespace {

/// The longest a pass waits when nothing arrives; a wake-up ends it at once.
constexpr std::chrono::milliseconds kPassTimeout{250};
/// How long `unload` waits for the engine thread before ending it.
constexpr DWORD kEngineStopWait = 4000;
/// How long the shutdown waits for resolver threads still asking a name server.
constexpr DWORD kWorkerStopWait = 2000;
// The engine thread returns 0 when it ends by itself, so this code marks one that was terminated.
constexpr DWORD kTerminatedExitCode = 0xFFFFFFFF;

}  // namespace

// The static callbacks and ForwardingDialogs are given no pointer to the plug-in and find it here.
IrcPlugin& IrcPlugin::instance() {
    static IrcPlugin plugin;
    return plugin;
}

IrcPlugin::IrcPlugin()
    : proxy_([this](SocketId socket) { return network_.handleOf(socket); }),
      bridge_(window_, window_, forwarding_),
      engine_(bridge_, network_, &proxy_),
      identd_([this](std::string text) {
          engine_.withState([&](EngineState& state) { state.status(0, std::move(text)); });
      }),
      requests_{.engine = engine_,
                .dialogs = forwarding_,
                .host = sdk::HostSender(window_),
                .proxy = proxy_,
                .events = events_,
                .statusAction = &IrcPlugin::onStatusAction,
                .dccPromptEvent = &IrcPlugin::onDccPromptEvent,
                .transfers = &dccWorkers_.talk(),
                .dccProxy = &dccProxy_} {
    engine_.setIdentService(identd_);
    // The workers are built on the engine, and the engine calls them through dccPort, so this half
    // of the link has to wait until both exist.
    engine_.withState([this](EngineState& state) { state.dccPort = &dccWorkers_; });
}

void ForwardingDialogs::showDccPrompt(sdk::DccPromptKind kind, int connectionId, const std::string& nick) {
    IrcPlugin& plugin = IrcPlugin::instance();
    dialogs::openDccPrompt(dialogs::DialogEnvironment{plugin.module(), &plugin.hostPort()}, plugin.engine(),
                           kind, connectionId, nick);
}

// A chat offer is shown in one of two ways. If the host answers the query with a nonzero value, it
// gets a prompt request and the work ends there. Otherwise a pending alert is queued, whose text
// of kind, colon and nick onDccPromptEvent takes apart later.
void IrcPlugin::askDccAccept(const dcc::SessionPtr& session) {
    const auto kind = session->kind == dcc::SessionKind::echat ? sdk::DccPromptKind::encryptedChat
                                                               : sdk::DccPromptKind::chat;
    sdk::ValueQuery query{.name = "aimicq_mode", .mediumName = "IRC"};
    if (sdk::HostSender(window_).send(query) != 0) {
        sdk::DccPromptRequest request{
            .kind = kind, .connectionId = session->connectionId, .nick = session->peerNick.c_str()};
        sdk::HostSender(window_).send(request, instance_);
        return;
    }
    // The alert's text is the data of its event; the handler that opens it frees it.
    const std::string text = std::to_string(static_cast<int>(kind)) + ":" + session->peerNick;
    // malloc, because onDccPromptEvent releases the text with std::free. The extra byte is for the
    // terminating null.
    char* data = static_cast<char*>(std::malloc(text.size() + 1));
    if (data == nullptr) {
        return;
    }
    std::memcpy(data, text.c_str(), text.size() + 1);
    const std::intptr_t alert =
        events_.fire(sdk::FireMode::pending, "IRC: Inbound DCC CHAT", data,
                     kind == sdk::DccPromptKind::chat ? "Incoming DCC CHAT" : "Incoming DCC ECHAT");
    // onDccPromptEvent cancels the alert by this id once the prompt is open.
    engine_.withState([&](EngineState& state) {
        state.dccSessions.update(*session, [&](dcc::Session& s) { s.alertId = alert; });
    });
    // Fired after the id is stored, so a handler that runs at once and looks at the session finds
    // it.
    events_.fire(sdk::FireMode::now, "IRC: Pending DCC Event");
}

// The result tells who has the text: every return of 0 leaves it untouched, while 1 means that it
// was freed here and must not be used again.
std::intptr_t SDK_CALL IrcPlugin::onDccPromptEvent(std::intptr_t mode, const char*, const char*,
                                                   std::intptr_t data, void*) {
    char* text = reinterpret_cast<char*>(data);
    if (mode != 1 || text == nullptr) {
        return 0;
    }
    // Copied because the text is freed before the kind and the nick are cut out.
    const std::string value = text;
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos) {
        return 0;
    }
    std::free(text);
    // "1:anna" gives an encrypted chat with "anna"; any other number before the first colon gives
    // a plain chat.
    const auto kind = value.substr(0, colon) == "1" ? dcc::SessionKind::echat : dcc::SessionKind::chat;
    const std::string nick = value.substr(colon + 1);
    IrcPlugin& plugin = instance();
    // The session may have ended since the alert was queued. Then no prompt opens, but the event
    // still counts as handled.
    const dcc::SessionPtr session =
        plugin.engine_.withState([&](EngineState& state) { return state.dccSessions.find(kind, nick); });
    if (session) {
        plugin.forwarding_.showDccPrompt(
            kind == dcc::SessionKind::echat ? sdk::DccPromptKind::encryptedChat : sdk::DccPromptKind::chat,
            session->connectionId, nick);
        plugin.events_.cancel(session->alertId);
    }
    return 1;
}

// Only the Loaded phase starts anything: a second call returns the handle already held, and a
// stopped plug-in can't be started again. A failure of Windows Sockets or the network leaves the
// phase at Loaded, so the host may try once more.
HANDLE IrcPlugin::start() {
    if (phase_.load() != Phase::Loaded) {
        return thread_.get();
    }
    winsock_ = std::make_unique<win32::WinsockSession>();
    if (!winsock_->ok()) {
        winsock_.reset();
        ::MessageBoxA(
            nullptr,
            "Velloran requires at least WinSock 2.0.  Please upgrade your version of WinSock before "
            "continuing!  Thanks.",
            "Fatal Winsock Error", MB_OK | MB_ICONERROR);
        return nullptr;
    }
    if (!network_.open()) {
        winsock_.reset();
        ::MessageBoxA(nullptr, "Couldn't create mutex!  Resource problem?", "Fatal Error",
                      MB_OK | MB_ICONERROR);
        return nullptr;
    }
    engine_.setConfigFiles(disk_, ConfigPaths{userDirectory_, sharedDirectory_});
    engine_.start();
    // Cleared before the thread exists; otherwise runLoop could see an old stop and leave without
    // a single pass.
    stop_.store(false);
    phase_.store(Phase::Started);
    thread_.reset(::CreateThread(nullptr, 0, engineThread, this, 0, nullptr));
    return thread_.get();
}

DWORD WINAPI IrcPlugin::engineThread(void* parameter) {
    static_cast<IrcPlugin*>(parameter)->runLoop();
    return 0;
}

void IrcPlugin::runLoop() {
    engine_.startUp(instance_);
    // The flag is read only between passes, so a stop takes effect when the current pass returns.
    // That is why `unload` also wakes the network and doesn't sit out the 250 ms.
    while (!stop_.load()) {
        engine_.runPass(kPassTimeout);
    }
}

// True only if the thread has ended. The time left is worked out anew each turn, as sent messages
// end a wait early. Unsigned subtraction survives the wrap of the tick count: a start of
// 0xFFFFFFF0 and a present count of 0x10 give 32 ms.
bool IrcPlugin::waitForEngineThread(DWORD timeout) {
    const HANDLE thread = thread_.get();
    const DWORD start = ::GetTickCount();
    for (;;) {
        const DWORD spent = ::GetTickCount() - start;
        if (spent >= timeout) {
            // Out of time: one last look, for a thread that ended while a message was being
            // handled.
            return ::WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
        }
        // The engine thread may be inside a sent message to this thread: handle those meanwhile.
        const DWORD woke = ::MsgWaitForMultipleObjects(1, &thread, FALSE, timeout - spent, QS_SENDMESSAGE);
        if (woke == WAIT_OBJECT_0) {
            return true;
        }
        // Neither the thread nor a message: the wait timed out or failed, and both count as no
        // answer.
        if (woke != WAIT_OBJECT_0 + 1) {
            return false;
        }
        MSG message;
        ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

int IrcPlugin::unload() {
    dialogs_->closeAll();
    dialogs::closeDccPrompts();
    if (phase_.load() != Phase::Started) {
        // Never started, or already stopped: nothing is saved, and the shutdown has run or never will.
        return 0;
    }
    stop_.store(true);
    network_.wake();
    // Without a thread handle, as when CreateThread failed, there is nothing to wait for and the
    // shutdown goes the full way.
    bool answered = !thread_ || waitForEngineThread(kEngineStopWait);
    if (!answered) {
        ::TerminateThread(thread_.get(), kTerminatedExitCode);
    }
    thread_.reset();
    shutDown(answered);
    return 0;
}

// Called once the engine thread is gone. The phase changes first, so hideAll, importNotifyList and
// onProcessDetach do nothing from here on.
void IrcPlugin::shutDown(bool engineAnswered) {
    phase_.store(Phase::Stopped);
    if (engineAnswered) {
        // The sign-off goes out first, while the sockets and Windows Sockets are still there.
        bridge_.close();
        dccWorkers_.talk().close();
        // The workers' last reports go nowhere now; each ends by itself once asked.
        dccWorkers_.stopAll();
        engine_.signOff();
        engine_.closeConfig();
    } else {
        // The thread was ended, perhaps holding the lock: sign off and save only if it is free.
        bridge_.close();
        dccWorkers_.talk().close();
        // A lock held by the terminated thread is never released; waiting for it would hang the
        // host, so the sign-off is skipped then.
        engine_.tryWithState([&](EngineState& state) {
            // A Signoff of `bye` gives `QUIT :bye` and a newline; without one, nothing follows the
            // colon.
            const std::string quit = "QUIT :" + state.settings.stringOr(Var::Signoff, "") + "\n";
            for (Connection* connection : state.connections.snapshot()) {
                if (connection->state == LinkState::Connected && connection->socket != kNoSocket) {
                    network_.send(connection->socket, quit);
                }
            }
        });
        engine_.closeConfigWithoutWaiting();
    }
    // Both branches meet here. The ident service and the resolver threads each get a limit of 2000
    // ms, so neither can hold up the unload for long.
    identd_.shutDown(kWorkerStopWait);
    network_.closeAll();
    network_.stopWorkers(kWorkerStopWait);
    events_.clear();
    proxy_.clear();
    dccProxy_.clear();
    // Windows Sockets go last.
    winsock_.reset();
}

// Saves the configuration: 1 when that worked, 0 when it failed or the plug-in isn't started.
int IrcPlugin::hideAll() {
    if (phase_.load() != Phase::Started) {
        return 0;
    }
    return engine_.saveConfig() ? 1 : 0;
}

int IrcPlugin::importNotifyList(const char* iniFile) {
    if (iniFile == nullptr || phase_.load() != Phase::Started) {
        return 0;
    }
    const win32::IniFile ini(iniFile);
    std::vector<std::string> nicks;
    // The number of nicks so far is the next key's index, and the first missing key ends the list:
    // with n0, n1 and n3 in the file, two nicks are taken.
    while (const auto nick = ini.find("notify", "n" + std::to_string(nicks.size()))) {
        nicks.push_back(*nick);
    }
    // The file has been read by now, so the engine's state isn't held during disk access.
    engine_.withState([&](EngineState& state) { irc::importNotifyList(state, nicks); });
    return 0;
}

// At process exit the engine thread may have been ended while holding the lock, so the
// configuration is closed without waiting for it.
void IrcPlugin::onProcessDetach() {
    if (phase_.load() != Phase::Started) {
        return;
    }
    engine_.closeConfigWithoutWaiting();
    phase_.store(Phase::Stopped);
}

int IrcPlugin::sendToEngine(int connectionId, const char* window, const char* text) {
    engine_.sendToEngine(connectionId, window != nullptr ? window : "", text != nullptr ? text : "");
    return 0;
}

// The engine handles the record before the bridge releases it; the other way round it would be
// given an id already let go.
void IrcPlugin::fmmTrap(int recordId) {
    engine_.fmmTrap(recordId);
    bridge_.release(recordId);
}

std::intptr_t IrcPlugin::addCompPtr(int code, void* block) {
    return handleComponentRequest(requests_, code, block);
}

// An action without a medium or a label is dropped, while a missing away text is passed on as
// empty. Only a value of exactly 1 counts as automatic.
std::intptr_t SDK_CALL IrcPlugin::onStatusAction(std::intptr_t, std::intptr_t, std::intptr_t,
                                                 const sdk::StatusActionRecord* action) {
    if (action == nullptr || action->medium == nullptr || action->label == nullptr) {
        return 0;
    }
    instance().engine_.statusAction(action->medium, action->label,
                                    action->awayText != nullptr ? action->awayText : "",
                                    action->automatic == 1);
    return 0;
}

}  // namespace irc
