#include "irc/dialogs/irc_dialogs.h"

#include "irc/engine/engine.h"
#include "sdk/message_api.h"
#include "sdk/request_codes.h"

namespace irc::dialogs {
namespace {

PromptKind promptKindOf(irc::PromptKind kind) {
    switch (kind) {
        case irc::PromptKind::JoinChannel:
            return PromptKind::JoinChannel;
        case irc::PromptKind::Query:
            return PromptKind::Query;
        case irc::PromptKind::DccSend:
            return PromptKind::DccSend;
        case irc::PromptKind::DccChat:
            return PromptKind::DccChat;
        case irc::PromptKind::DccEChat:
            return PromptKind::DccEchat;
    }
    return PromptKind::JoinChannel;
}

ContactBook& bookOf(Engine& engine) {
    return *engine.withState([](EngineState& state) { return &state.book; });
}

}  // namespace

IrcDialogs::IrcDialogs(const IrcDialogsSetup& setup, Engine& engine)
    : environment_(setup.environment),
      engine_(engine),
      book_(bookOf(engine)),
      port_(setup.environment, engine),
      menus_(engine, port_, &book_),
      serverManagers_(setup.environment, engine),
      preferences_(setup.environment, engine, &book_, serverManagers_, setup.saveFiles),
      finger_(setup.environment, engine, &book_),
      channelList_(setup.environment, engine, setup.userDirectory),
      editors_(setup.environment, engine),
      wizards_(setup.environment, engine, setup.importNotifyList),
      mailbox_(setup.environment.module) {
    initialiseCommonControls();
    port_.setMenus(&menus_);
    port_.channelList = [this] { channelList_.open(); };
    port_.bringQueryToFront = [this](int connectionId, int, const std::string& nick) {
        if (environment_.host == nullptr) {
            return;
        }
        sdk::WindowRequest request{};
        request.window.connectionId = connectionId;
        request.window.windowName = nick.c_str();
        environment_.host->request(sdk::Component::talk,
                                   static_cast<std::int32_t>(sdk::TalkCode::bringToFront), sdk::kHostInstance,
                                   &request);
    };
    preferences_.setEditors(&editors_);
    setActiveMenus(&menus_);
    engine_.withState([this](EngineState& state) {
        state.editorLookups = this;
        state.dialogOpener = this;
    });
}

IrcDialogs::~IrcDialogs() {
    // This may run as the library goes, after the engine thread was ended: never wait for the lock.
    engine_.tryWithState([](EngineState& state) {
        state.editorLookups = nullptr;
        state.dialogOpener = nullptr;
    });
    setActiveMenus(nullptr);
}

sdk::MenuNode* IrcDialogs::buildMenu(const MenuAttach& request) {
    return makeMenuRoot(request);
}

void IrcDialogs::runMenuCommand(const sdk::MenuCommandRecord& command) {
    if (const std::optional<MenuCommand> chosen = menuCommandFromRecord(command)) {
        menus_.run(*chosen);
    }
}

void IrcDialogs::openPrompt(irc::PromptKind kind, sdk::WindowHandle parent, int connectionId) {
    port_.openPrompt(
        PromptRequest{.kind = promptKindOf(kind), .connectionId = connectionId, .ownerWindow = parent});
}

void IrcDialogs::showDccPrompt(sdk::DccPromptKind, int, const std::string&) {
    // The plug-in shows the DCC accept prompt itself, whichever dialogs are attached: this is never asked.
}

void IrcDialogs::openServerManager(sdk::WindowHandle parent) {
    serverManagers_.open(static_cast<HWND>(parent));
}

void IrcDialogs::openPreferences(const std::string& profileName, sdk::WindowHandle parent) {
    preferences_.open(profileName, static_cast<HWND>(parent));
}

void IrcDialogs::closePreferences() {
    preferences_.close();
}

void IrcDialogs::openFinger(sdk::WindowHandle, int) {
    finger_.open();
}

void IrcDialogs::openChannelList() {
    // The toolbar asks on this thread, the LIST command on any: both go through the mailbox.
    mailbox_.post([this] { channelList_.open(); });
}

void IrcDialogs::openChannelManager(int connectionId, const std::string& channel) {
    mailbox_.post([this, connectionId, channel] { port_.openChannelManager(connectionId, channel); });
}

void IrcDialogs::openFinger() {
    mailbox_.post([this] { finger_.open(); });
}

void IrcDialogs::messageBox(const std::string& text, const std::string& caption) {
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK);
}

void IrcDialogs::closeAll() {
    wizards_.closeAll();
    editors_.closeAll();
    channelList_.close();
    // The finger threads end here, while Windows Sockets are still there and the library stays.
    finger_.shutDown();
    preferences_.close();
    serverManagers_.closeAll();
    port_.channelManager().close();
    port_.prompts().closeAll();
}

int IrcDialogs::showConnectionWizard(int type, sdk::WindowHandle parent) {
    return wizards_.showConnectionWizard(type, static_cast<HWND>(parent));
}

int IrcDialogs::connectionWizardOk() {
    return wizards_.connectionWizardOk();
}

int IrcDialogs::connectionWizardCancel() {
    return wizards_.connectionWizardCancel();
}

int IrcDialogs::buddyWizardShow(int show, sdk::WindowHandle parent, const void* groups, int import, int,
                                const char* iniFile) {
    return wizards_.buddyWizardShow(show, static_cast<HWND>(parent), groups, import, iniFile);
}

int IrcDialogs::buddyWizardOk() {
    return wizards_.buddyWizardOk();
}

int IrcDialogs::buddyWizardCancel() {
    return wizards_.buddyWizardCancel();
}

void IrcDialogs::editorLookupAnswered(const EditorLookupAnswer& answer) {
    editors_.lookupAnswered(answer);
}

}  // namespace irc::dialogs
