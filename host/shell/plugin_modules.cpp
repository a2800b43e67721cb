#include "host/shell/plugin_modules.h"

namespace host {

namespace {

template <typename Function>
Function exported(const PluginLibrary& library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(library.find(name)));
}

using VoidFn = void(HOST_CALL*)();
using TextFn = const char*(HOST_CALL*)();
using SetTextFn = void(HOST_CALL*)(const char*);
using RequestFn = std::intptr_t(HOST_CALL*)(int, void*);
using CallbackSetterFn = void*(HOST_CALL*)(void*);

template <typename... Args>
void call(const PluginLibrary& library, const char* name, Args... args) {
    if (auto function = exported<void(HOST_CALL*)(Args...)>(library, name)) {
        function(args...);
    }
}

}  // namespace

bool PluginLibrary::load(const std::string& path, std::string& error) {
    module_ = ::LoadLibraryA(path.c_str());
    if (module_ == nullptr) {
        error = "error " + std::to_string(::GetLastError());
        return false;
    }
    return true;
}

FARPROC PluginLibrary::find(const char* name) const {
    return module_ != nullptr ? ::GetProcAddress(module_, name) : nullptr;
}

void PluginLibrary::unloadLibrary() {
    if (module_ != nullptr) {
        ::FreeLibrary(module_);
        module_ = nullptr;
    }
}

bool TalkModule::load(const std::string& path, std::string& error) {
    if (!library_.load(path, error)) {
        return false;
    }
    for (const char* name :
         {"create", "addStuff", "addPtr", "addCompPtr", "setSkin", "setConfig", "setDirectory"}) {
        if (library_.find(name) == nullptr) {
            error = std::string("it has no export ") + name;
            return false;
        }
    }
    return true;
}

std::intptr_t TalkModule::request(int code, void* block) {
    auto function = exported<RequestFn>(library_, "addCompPtr");
    return function != nullptr ? function(code, block) : 0;
}

void TalkModule::addStuff(const EventRecord& event) {
    using AddStuffFn =
        void(HOST_CALL*)(int, const char*, const char*, const char*, const char*, int, int, const char*, int);
    if (auto function = exported<AddStuffFn>(library_, "addStuff")) {
        // The second extra string is the engine's mask; the record is prepared by `talk` itself.
        function(event.connectionId, event.nick, event.windowKey, event.text, event.formattedText, event.code,
                 event.time, event.mask, 0);
    }
}

void TalkModule::addPtr(int connectionId, int kind, void* record) {
    call(library_, "addPtr", connectionId, kind, record);
}

void TalkModule::setDirectories(const std::string& skin, const std::string& config, const std::string& temp) {
    call(library_, "setSkin", skin.c_str());
    call(library_, "setConfig", config.c_str());
    if (auto function = exported<int(HOST_CALL*)(const char*, const char*)>(library_, "setDirectory")) {
        function("temp", temp.c_str());
    }
}

void TalkModule::create(HWND hostWindow) {
    call(library_, "create", hostWindow, std::intptr_t{0});
}

void TalkModule::setCallbacks(SendToEngineFn send, ListResultsFn results, FmmTrapFn trap) {
    // The host keeps no list of its own for the three callbacks `talk` never calls.
    for (const char* name : {"setGetList", "setInitList", "setChannelList"}) {
        if (auto setter = exported<CallbackSetterFn>(library_, name)) {
            setter(nullptr);
        }
    }
    if (auto setter = exported<CallbackSetterFn>(library_, "setSendToEngine")) {
        setter(reinterpret_cast<void*>(send));
    }
    if (auto setter = exported<CallbackSetterFn>(library_, "setListResults")) {
        setter(reinterpret_cast<void*>(results));
    }
    if (auto setter = exported<CallbackSetterFn>(library_, "setFmmTrap")) {
        setter(reinterpret_cast<void*>(trap));
    }
    call(library_, "setMConstraints", 0, 0, 0, 0);
}

void TalkModule::initControl() {
    call(library_, "initControl", -1, 0, 0);
}

void TalkModule::hideAll() {
    call(library_, "hideAll");
}

void TalkModule::unload() {
    call(library_, "unload");
}

void TalkModule::setVariableBool(const char* name, int value) {
    call(library_, "setVariableBool", name, value);
}

int TalkModule::statusUpdate(std::intptr_t a, std::intptr_t b, int kind, void* item, std::intptr_t value) {
    using StatusFn = int(HOST_CALL*)(std::intptr_t, std::intptr_t, int, void*, std::intptr_t);
    auto function = exported<StatusFn>(library_, "statusUpdate");
    return function != nullptr ? function(a, b, kind, item, value) : 0;
}

std::uintptr_t TalkModule::statusUpdateAddress() const {
    return reinterpret_cast<std::uintptr_t>(library_.find("statusUpdate"));
}

bool EngineModule::load(const std::string& path, std::string& error) {
    if (!library_.load(path, error)) {
        return false;
    }
    for (const char* name : {"setWnd", "start", "sendToEngine", "fmmTrap", "addCompPtr"}) {
        if (library_.find(name) == nullptr) {
            error = std::string("it has no export ") + name;
            return false;
        }
    }
    if (auto type = exported<TextFn>(library_, "getDllType")) {
        type_ = type();
    }
    return true;
}

std::intptr_t EngineModule::request(int code, void* block) {
    auto function = exported<RequestFn>(library_, "addCompPtr");
    return function != nullptr ? function(code, block) : 0;
}

void EngineModule::fmmTrap(int recordId) {
    call(library_, "fmmTrap", recordId);
}

void EngineModule::setUp(HWND hostWindow, const std::string& config, const std::string& global,
                         int instance) {
    instance_ = instance;
    call(library_, "setWnd", hostWindow);
    call(library_, "setConfig", config.c_str());
    call(library_, "setGlobal", global.c_str());
    call(library_, "setNumber", instance);
    call(library_, "initControl", 0, 0, 0);
}

void EngineModule::start() {
    if (auto function = exported<HANDLE(HOST_CALL*)()>(library_, "start")) {
        function();
    }
}

int EngineModule::sendToEngine(int connectionId, const char* windowName, const char* text) {
    auto function = exported<SendToEngineFn>(library_, "sendToEngine");
    return function != nullptr ? function(connectionId, windowName, text) : 0;
}

void EngineModule::hideAll() {
    call(library_, "hideAll");
}

void EngineModule::unload() {
    call(library_, "unload");
}

std::string EngineModule::mediumName() const {
    auto function = exported<TextFn>(library_, "getMediumName");
    const char* name = function != nullptr ? function() : nullptr;
    return name != nullptr ? name : "IRC";
}

}  // namespace host
