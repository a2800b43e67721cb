// The exports of talk.dll, named and numbered by talk.def. The host calls them on its
// user-interface thread, one at a time; every one that needs the central object finds it here.

#include <windows.h>

#include <memory>
#include <string>

#include "base/ascii.h"
#include "richtext/control/native_window.h"
#include "sdk/exports.h"
#include "talk/core/talk_core.h"
#include "talk/features/prefs/preference_pages.h"

namespace {

HINSTANCE moduleInstance = nullptr;
talk::Directories directories;
talk::TalkCore* core = nullptr;

/// The host gives paths of at most 259 characters; a longer one is cut, as its buffer would.
std::string directory(const char* path) {
    std::string text = path != nullptr ? path : "";
    if (text.size() > 259) {
        text.resize(259);
    }
    return text;
}

}  // namespace

#define TALK_EXPORT extern "C" __declspec(dllexport)

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    moduleInstance = instance;
    if (reason != DLL_PROCESS_DETACH) {
        return TRUE;
    }
    if (core != nullptr) {
        // At detach only the settings are written: the windows and the host's tables may be gone
        // already, so the object is not taken apart here.
        core->saveSettingsOnExit();
    }
    // Freed while the process goes on (the host may load the library again): the window classes
    // go with the code their procedure lies in. At process exit there is nothing to give back.
    if (reserved == nullptr) {
        richtext::unregisterWindowClasses(instance);
    }
    return TRUE;
}

TALK_EXPORT void SDK_CALL initControl(std::int32_t kind, std::intptr_t, std::intptr_t third) {
    if (core != nullptr) {
        core->initControl(kind, third);
    }
}

TALK_EXPORT std::int32_t SDK_CALL statusUpdate(std::intptr_t, std::intptr_t, std::int32_t kind,
                                               sdk::ListItem* item, std::intptr_t value) {
    if (core != nullptr) {
        core->onListEvent(kind, item, value);
    }
    return 0;
}

/// The host's value that comes with the window is not needed: talk reaches the host by its window.
TALK_EXPORT void SDK_CALL create(sdk::WindowHandle hostWindow, std::intptr_t) {
    if (core != nullptr) {
        return;
    }
    core = new talk::TalkCore(static_cast<HWND>(hostWindow), moduleInstance, directories);
    core->setListCallback(statusUpdate);
}

TALK_EXPORT void SDK_CALL unload() {}

TALK_EXPORT void SDK_CALL addStuff(std::int32_t connectionId, const char* nick, const char* windowKey,
                                   const char* text, const char* formattedText, sdk::EventCode code,
                                   std::int32_t time, const char* mask, std::int32_t prepared) {
    if (core != nullptr) {
        core->addStuff({connectionId, nick, windowKey, text, formattedText, code, time, mask, prepared});
    }
}

TALK_EXPORT const char* SDK_CALL getDllType() {
    return sdk::kTalkDllType;
}

TALK_EXPORT sdk::host::GetList SDK_CALL setGetList(sdk::host::GetList callback) {
    if (core != nullptr) {
        core->callbacks().getList = callback;
    }
    return callback;
}
TALK_EXPORT sdk::host::ChannelList SDK_CALL setChannelList(sdk::host::ChannelList callback) {
    if (core != nullptr) {
        core->callbacks().channelList = callback;
    }
    return callback;
}
TALK_EXPORT sdk::host::InitList SDK_CALL setInitList(sdk::host::InitList callback) {
    if (core != nullptr) {
        core->callbacks().initList = callback;
    }
    return callback;
}
TALK_EXPORT sdk::host::SendToEngine SDK_CALL setSendToEngine(sdk::host::SendToEngine callback) {
    if (core != nullptr) {
        core->callbacks().sendToEngine = callback;
    }
    return callback;
}
TALK_EXPORT sdk::host::ListResults SDK_CALL setListResults(sdk::host::ListResults callback) {
    if (core != nullptr) {
        core->callbacks().listResults = callback;
    }
    return callback;
}
TALK_EXPORT sdk::host::FmmTrap SDK_CALL setFmmTrap(sdk::host::FmmTrap callback) {
    if (core != nullptr) {
        core->callbacks().fmmTrap = callback;
    }
    return callback;
}

TALK_EXPORT void SDK_CALL addPtr(std::int32_t connectionId, std::int32_t kind, void* record) {
    if (core != nullptr) {
        core->dispatchPtr(connectionId, kind, record);
    }
}

TALK_EXPORT void SDK_CALL setMConstraints(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    if (core != nullptr) {
        core->setGroupConstraints(a, b, c, d);
    }
}

TALK_EXPORT std::int32_t SDK_CALL getNumTopicEntries() {
    return talk::prefs::PreferencePages::topicCount();
}

TALK_EXPORT void* SDK_CALL getPrefEntries(const char* topic) {
    return core != nullptr && topic != nullptr ? core->preferences().entriesOf(topic) : nullptr;
}

TALK_EXPORT void SDK_CALL showPrefsPtr(std::int32_t show, sdk::WindowHandle parent, const char* topic,
                                       const char* entry, void* information) {
    if (core != nullptr) {
        core->preferences().show(show != 0, parent, topic != nullptr ? topic : "", entry,
                                 static_cast<sdk::PrefInfoBlock*>(information));
    }
}

TALK_EXPORT void SDK_CALL showPrefs(std::int32_t show, sdk::WindowHandle parent, const char* topic,
                                    const char* entry) {
    showPrefsPtr(show, parent, topic, entry, nullptr);
}

TALK_EXPORT const char* SDK_CALL getPrefName(std::int32_t index) {
    return talk::prefs::PreferencePages::topicName(index);
}

TALK_EXPORT std::intptr_t SDK_CALL addCompPtr(std::int32_t code, void* block) {
    return core != nullptr ? core->addCompPtr(code, block) : 0;
}

TALK_EXPORT void SDK_CALL setSkin(const char* path) {
    directories.skin = directory(path);
}

TALK_EXPORT void SDK_CALL setConfig(const char* path) {
    directories.config = directory(path);
}

TALK_EXPORT void SDK_CALL setVariableBool(const char* name, std::int32_t value) {
    if (core != nullptr && name != nullptr && base::equalsFolded(name, "always_on_top")) {
        core->setAlwaysOnTop(value);
    }
}

TALK_EXPORT const char* SDK_CALL getBuildTime() {
    return "Sep 26 2002";
}

TALK_EXPORT void SDK_CALL prefApply(std::intptr_t) {
    if (core != nullptr) {
        core->preferences().applyAll();
    }
}

TALK_EXPORT void SDK_CALL prefOk(std::intptr_t) {
    if (core != nullptr) {
        core->preferences().ok();
    }
}

TALK_EXPORT void SDK_CALL prefCancel() {
    if (core != nullptr) {
        core->preferences().destroyAll();
    }
}

TALK_EXPORT void SDK_CALL hideAll() {
    if (core != nullptr) {
        core->hideAll();
    }
}

TALK_EXPORT std::int32_t SDK_CALL setDirectory(const char* name, const char* path) {
    if (name == nullptr || !base::equalsFolded(name, "temp")) {
        return 1;
    }
    directories.temp = directory(path);
    return 0;
}

TALK_EXPORT std::int32_t SDK_CALL getMinorVersion() {
    return 1;
}
