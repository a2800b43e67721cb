#pragma once
/// The two plug-ins as the host loads them: each library's exports, looked up by name, behind
/// the relay's ports. A plug-in is known only through these exports.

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

/// A library and the exports found in it; `missing` names the first one that is absent.
class PluginLibrary {
public:
    /// Loads `path`; `error` tells why when that fails.
    bool load(const std::string& path, std::string& error);
    FARPROC find(const char* name) const;
    HMODULE module() const { return module_; }
    void unloadLibrary();
    ~PluginLibrary() { unloadLibrary(); }

private:
    HMODULE module_ = nullptr;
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
    void free() { library_.unloadLibrary(); }
    void setVariableBool(const char* name, int value);
    int statusUpdate(std::intptr_t a, std::intptr_t b, int kind, void* item, std::intptr_t value);
    HMODULE module() const { return library_.module(); }
    FARPROC find(const char* name) const { return library_.find(name); }

private:
    PluginLibrary library_;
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
    void free() { library_.unloadLibrary(); }
    std::string mediumName() const;
    FARPROC find(const char* name) const { return library_.find(name); }

private:
    PluginLibrary library_;
    std::string type_ = "connect";
    int instance_ = 0;
};

}  // namespace host
