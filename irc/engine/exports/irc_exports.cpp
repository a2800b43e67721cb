// The 25 exports of irc.dll (sdk/exports/irc.def), all cdecl and called on the host's thread,
// and the library's entry point.

#include "irc/dialogs/irc_dialogs.h"
#include "irc/engine/exports/irc_plugin.h"

#include "sdk/exports.h"

namespace {

// DllMain calls this at load, so the plug-in is normally constructed before the host calls an
// export.
irc::IrcPlugin& plugin() {
    return irc::IrcPlugin::instance();
}

/// The plug-in's windows, made on the host's thread at the first `start` and attached to the plug-in.
void attachDialogs() {
    // A later `start` reuses these windows and just attaches them again. The plug-in is
    // constructed before them, so at exit the windows are destroyed first, while what they refer
    // to still exists.
    static irc::dialogs::IrcDialogs dialogs(
        irc::dialogs::IrcDialogsSetup{
            .environment = {plugin().module(), &plugin().hostRequests()},
            .userDirectory = [] { return plugin().userDirectory(); },
            .saveFiles = [] { plugin().hideAll(); },
            .importNotifyList = [](const char* iniFile) { plugin().importNotifyList(iniFile); }},
        plugin().engine());
    plugin().attachDialogs(dialogs);
}

}  // namespace

extern "C" {

std::int32_t SDK_CALL create() {
    return 1;
}

std::int32_t SDK_CALL getVersion() {
    return 1;
}

std::int32_t SDK_CALL getMinorVersion() {
    return 2;
}

const char* SDK_CALL getDllType() {
    return sdk::kIrcDllType;
}

const char* SDK_CALL getMediumName() {
    return "IRC";
}

const char* SDK_CALL getMediumDescription() {
    return "Internet Relay Chat";
}

const char* SDK_CALL getBuildTime() {
    return "Sep 26 2002";
}

sdk::WindowHandle SDK_CALL setWnd(sdk::WindowHandle window) {
    plugin().setWindow(static_cast<HWND>(window));
    return window;
}

// `start` hands both directories to the engine's configuration, so this call and setGlobal have to
// come before it.
void SDK_CALL setConfig(const char* directory) {
    plugin().setUserDirectory(directory);
}

void SDK_CALL setGlobal(const char* directory) {
    plugin().setSharedDirectory(directory);
}

// The engine thread uses the number as it starts up, so it too must be set before `start`.
std::int32_t SDK_CALL setNumber(std::int32_t instance) {
    plugin().setInstance(instance);
    return instance;
}

// The first two words are ignored; the third is stored and is also the result.
std::int32_t SDK_CALL initControl(std::int32_t, std::int32_t, std::int32_t third) {
    plugin().storeWord(third);
    return third;
}

void SDK_CALL setConstraints() {}

// The windows are attached before the engine thread is made, so it can't run ahead of them. A null
// handle tells the host that there is no engine thread.
sdk::ThreadHandle SDK_CALL start() {
    attachDialogs();
    return plugin().start();
}

std::int32_t SDK_CALL unload() {
    return plugin().unload();
}

std::int32_t SDK_CALL hideAll() {
    return plugin().hideAll();
}

std::int32_t SDK_CALL sendToEngine(std::int32_t connectionId, const char* windowName, const char* text) {
    return plugin().sendToEngine(connectionId, windowName, text);
}

void SDK_CALL fmmTrap(std::int32_t recordId) {
    plugin().fmmTrap(recordId);
}

std::intptr_t SDK_CALL addCompPtr(std::int32_t code, void* block) {
    return plugin().addCompPtr(code, block);
}

// This and the other wizard exports go straight to the attached windows, so `start` must have run
// before them.
std::int32_t SDK_CALL showConnectionWizard(std::int32_t type, sdk::WindowHandle parent) {
    return plugin().dialogs().showConnectionWizard(type, parent);
}

std::int32_t SDK_CALL connectionWizardOk() {
    return plugin().dialogs().connectionWizardOk();
}

std::int32_t SDK_CALL connectionWizardCancel() {
    return plugin().dialogs().connectionWizardCancel();
}

std::int32_t SDK_CALL buddyWizardShow(std::int32_t show, sdk::WindowHandle parent,
                                      const sdk::BuddyGroupLink* groups, std::int32_t import,
                                      std::int32_t value, const char* iniFile) {
    return plugin().dialogs().buddyWizardShow(show, parent, groups, import, value, iniFile);
}

std::int32_t SDK_CALL buddyWizardOk() {
    return plugin().dialogs().buddyWizardOk();
}

std::int32_t SDK_CALL buddyWizardCancel() {
    return plugin().dialogs().buddyWizardCancel();
}

// Windows may also call this as threads come and go; storing the module again then changes
// nothing. FALSE at process attach would make the load fail.
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    plugin().setModule(module);
    // After an `unload` the call below does nothing, because the phase is no longer Started.
    if (reason == DLL_PROCESS_DETACH) {
        // The host never called `unload`: save, but wait for nothing and open no window.
        plugin().onProcessDetach();
    }
    return TRUE;
}

}  // extern "C"
