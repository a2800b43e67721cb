#pragma once
/// The two plug-ins as the host loads them: each library's exports, looked up by name once at load,
/// behind the relay's ports. A plug-in is known only through these exports.

#include "host/relay/relay.h"
#include "sdk/exports.h"
#include "sdk/list_protocol.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace host {

using SendToEngineFn = sdk::host::SendToEngine;
using ListResultsFn = sdk::host::ListResults;
using FmmTrapFn = sdk::host::FmmTrap;

/// A loaded library, freed with the object; one owner, so it cannot be copied.
class PluginLibrary {
public:
    PluginLibrary() = default;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    ~PluginLibrary() { unloadLibrary(); }

    /// Loads `path`; `error` tells why when that fails.
    bool load(const std::string& path, std::string& error);
    /// An export by name as the sdk types it, or null: looked up once, when a module loads.
    template <typename Function>
    void resolve(const char* name, Function& slot) const {
        slot = module_ != nullptr
                   ? reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module_, name)))
                   : nullptr;
    }
    HMODULE module() const { return module_; }
    void unloadLibrary();

private:
    HMODULE module_ = nullptr;
};

/// `talk`'s exports, each resolved once when the library loads; one the library lacks stays null.
struct TalkExports {
    sdk::talk_exports::Create create = nullptr;
    sdk::talk_exports::InitControl initControl = nullptr;
    sdk::talk_exports::AddStuff addStuff = nullptr;
    sdk::talk_exports::AddPtr addPtr = nullptr;
    sdk::talk_exports::AddCompPtr addCompPtr = nullptr;
    sdk::talk_exports::SetSkin setSkin = nullptr;
    sdk::talk_exports::SetConfig setConfig = nullptr;
    sdk::talk_exports::SetDirectory setDirectory = nullptr;
    sdk::talk_exports::SetGetList setGetList = nullptr;
    sdk::talk_exports::SetInitList setInitList = nullptr;
    sdk::talk_exports::SetChannelList setChannelList = nullptr;
    sdk::talk_exports::SetSendToEngine setSendToEngine = nullptr;
    sdk::talk_exports::SetListResults setListResults = nullptr;
    sdk::talk_exports::SetFmmTrap setFmmTrap = nullptr;
    sdk::talk_exports::SetMConstraints setMConstraints = nullptr;
    sdk::talk_exports::HideAll hideAll = nullptr;
    sdk::talk_exports::Unload unload = nullptr;
    sdk::talk_exports::SetVariableBool setVariableBool = nullptr;
    sdk::talk_exports::StatusUpdate statusUpdate = nullptr;
    // The preference frame's.
    sdk::talk_exports::GetNumTopicEntries getNumTopicEntries = nullptr;
    sdk::talk_exports::GetPrefName getPrefName = nullptr;
    sdk::talk_exports::GetPrefEntries getPrefEntries = nullptr;
    sdk::talk_exports::ShowPrefsPtr showPrefsPtr = nullptr;
    sdk::talk_exports::PrefApply prefApply = nullptr;
    sdk::talk_exports::PrefOk prefOk = nullptr;
    sdk::talk_exports::PrefCancel prefCancel = nullptr;
};

/// The engine's exports, resolved in the same way.
struct EngineExports {
    sdk::irc_exports::SetWnd setWnd = nullptr;
    sdk::irc_exports::SetConfig setConfig = nullptr;
    sdk::irc_exports::SetGlobal setGlobal = nullptr;
    sdk::irc_exports::SetNumber setNumber = nullptr;
    sdk::irc_exports::InitControl initControl = nullptr;
    sdk::irc_exports::Start start = nullptr;
    sdk::irc_exports::SendToEngine sendToEngine = nullptr;
    sdk::irc_exports::FmmTrap fmmTrap = nullptr;
    sdk::irc_exports::AddCompPtr addCompPtr = nullptr;
    sdk::irc_exports::GetDllType getDllType = nullptr;
    sdk::irc_exports::GetMediumName getMediumName = nullptr;
    sdk::irc_exports::HideAll hideAll = nullptr;
    sdk::irc_exports::Unload unload = nullptr;
    // The wizard frame's.
    sdk::irc_exports::ShowConnectionWizard showConnectionWizard = nullptr;
    sdk::irc_exports::ConnectionWizardOk connectionWizardOk = nullptr;
    sdk::irc_exports::ConnectionWizardCancel connectionWizardCancel = nullptr;
    sdk::irc_exports::BuddyWizardShow buddyWizardShow = nullptr;
    sdk::irc_exports::BuddyWizardOk buddyWizardOk = nullptr;
    sdk::irc_exports::BuddyWizardCancel buddyWizardCancel = nullptr;
};

/// The message-window plug-in ("talk").
class TalkModule : public TalkPort {
public:
    bool load(const std::string& path, std::string& error);
    std::string_view dllType() const override { return "talk"; }
    int instance() const override { return 0; }
    std::intptr_t request(int code, void* block) override;
    void addStuff(const EventRecord& event) override;
    void addPtr(int connectionId, int kind, void* record) override;

    /// Start-up, in the order the plug-in relies on.
    void setDirectories(const std::string& skin, const std::string& config, const std::string& temp);
    void create(HWND hostWindow);
    void setCallbacks(SendToEngineFn send, ListResultsFn results, FmmTrapFn trap);
    void initControl();
    void hideAll();
    void unload();
    /// Library detach writes back the plug-in's settings.
    void free() {
        exports_ = {};
        library_.unloadLibrary();
    }
    void setVariableBool(const char* name, int value);
    int statusUpdate(std::intptr_t a, std::intptr_t b, int kind, void* item, std::intptr_t value);
    HMODULE module() const { return library_.module(); }
    const TalkExports& exports() const { return exports_; }

private:
    PluginLibrary library_;
    TalkExports exports_;
};

/// The medium plug-in ("connect", the engine).
class EngineModule : public EnginePort {
public:
    bool load(const std::string& path, std::string& error);
    std::string_view dllType() const override { return type_; }
    int instance() const override { return instance_; }
    std::intptr_t request(int code, void* block) override;
    void fmmTrap(int recordId) override;

    void setUp(HWND hostWindow, const std::string& config, const std::string& global, int instance);
    void start();
    int sendToEngine(int connectionId, const char* windowName, const char* text);
    void hideAll();
    void unload();
    void free() {
        exports_ = {};
        library_.unloadLibrary();
    }
    std::string mediumName() const;
    const EngineExports& exports() const { return exports_; }

private:
    PluginLibrary library_;
    EngineExports exports_;
    std::string type_ = "connect";
    int instance_ = 0;
};

}  // namespace host
