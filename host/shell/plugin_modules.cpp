#include "host/shell/plugin_modules.h"

namespace host {

namespace {

namespace talk = sdk::talk_exports;
namespace irc = sdk::irc_exports;

/// An export by name as the sdk types it, or null.
template <typename Function>
Function exported(const PluginLibrary& library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(library.find(name)));
}

/// Calls an export when the library has it.
template <typename Function, typename... Args>
void call(const PluginLibrary& library, const char* name, Args... args) {
    if (auto function = exported<Function>(library, name)) {
        function(args...);
    }
}

}  // namespace

bool PluginLibrary::load(const std::string& path, std::string& error) {
    module_ = ::LoadLibraryA(path.c_str());
    if (module_ == nullptr) {
        const DWORD code = ::GetLastError();
        // The system's own words for the cause, without their closing line break.
        char text[256] = {};
        const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                              nullptr, code, 0, text, sizeof text, nullptr);
        std::string cause(text, length);
        while (!cause.empty() && (cause.back() == '\r' || cause.back() == '\n' || cause.back() == '.')) {
            cause.pop_back();
        }
        error = cause.empty() ? "error " + std::to_string(code) : cause + ", error " + std::to_string(code);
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
    auto function = exported<talk::AddCompPtr>(library_, "addCompPtr");
    return function != nullptr ? function(code, block) : 0;
}

void TalkModule::addStuff(const EventRecord& event) {
    if (auto function = exported<talk::AddStuff>(library_, "addStuff")) {
        // The second extra string is the engine's mask; the record is prepared by `talk` itself.
        function(event.connectionId, event.nick, event.windowKey, event.text, event.formattedText,
                 static_cast<std::int32_t>(event.code), event.time, event.mask, 0);
    }
}

void TalkModule::addPtr(int connectionId, int kind, void* record) {
    call<talk::AddPtr>(library_, "addPtr", connectionId, kind, record);
}

void TalkModule::setDirectories(const std::string& skin, const std::string& config, const std::string& temp) {
    call<talk::SetSkin>(library_, "setSkin", skin.c_str());
    call<talk::SetConfig>(library_, "setConfig", config.c_str());
    call<talk::SetDirectory>(library_, "setDirectory", "temp", temp.c_str());
}

void TalkModule::create(HWND hostWindow) {
    call<talk::Create>(library_, "create", static_cast<sdk::WindowHandle>(hostWindow), std::intptr_t{0});
}

void TalkModule::setCallbacks(SendToEngineFn send, ListResultsFn results, FmmTrapFn trap) {
    // The host keeps no list of its own for the three callbacks `talk` never calls.
    call<talk::SetGetList>(library_, "setGetList", sdk::host::GetList{});
    call<talk::SetInitList>(library_, "setInitList", sdk::host::InitList{});
    call<talk::SetChannelList>(library_, "setChannelList", sdk::host::ChannelList{});
    call<talk::SetSendToEngine>(library_, "setSendToEngine", send);
    call<talk::SetListResults>(library_, "setListResults", results);
    call<talk::SetFmmTrap>(library_, "setFmmTrap", trap);
    call<talk::SetMConstraints>(library_, "setMConstraints", 0, 0, 0, 0);
}

void TalkModule::initControl() {
    call<talk::InitControl>(library_, "initControl", -1, std::intptr_t{0}, std::intptr_t{0});
}

void TalkModule::hideAll() {
    call<talk::HideAll>(library_, "hideAll");
}

void TalkModule::unload() {
    call<talk::Unload>(library_, "unload");
}

void TalkModule::setVariableBool(const char* name, int value) {
    call<talk::SetVariableBool>(library_, "setVariableBool", name, value);
}

int TalkModule::statusUpdate(std::intptr_t a, std::intptr_t b, int kind, void* item, std::intptr_t value) {
    auto function = exported<talk::StatusUpdate>(library_, "statusUpdate");
    return function != nullptr ? function(a, b, kind, static_cast<sdk::ListItem*>(item), value) : 0;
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
    if (auto type = exported<irc::GetDllType>(library_, "getDllType")) {
        type_ = type();
    }
    return true;
}

std::intptr_t EngineModule::request(int code, void* block) {
    auto function = exported<irc::AddCompPtr>(library_, "addCompPtr");
    return function != nullptr ? function(code, block) : 0;
}

void EngineModule::fmmTrap(int recordId) {
    call<irc::FmmTrap>(library_, "fmmTrap", recordId);
}

void EngineModule::setUp(HWND hostWindow, const std::string& config, const std::string& global,
                         int instance) {
    instance_ = instance;
    call<irc::SetWnd>(library_, "setWnd", static_cast<sdk::WindowHandle>(hostWindow));
    call<irc::SetConfig>(library_, "setConfig", config.c_str());
    call<irc::SetGlobal>(library_, "setGlobal", global.c_str());
    call<irc::SetNumber>(library_, "setNumber", instance);
    call<irc::InitControl>(library_, "initControl", 0, 0, 0);
}

void EngineModule::start() {
    if (auto function = exported<irc::Start>(library_, "start")) {
        function();
    }
}

int EngineModule::sendToEngine(int connectionId, const char* windowName, const char* text) {
    auto function = exported<irc::SendToEngine>(library_, "sendToEngine");
    return function != nullptr ? function(connectionId, windowName, text) : 0;
}

void EngineModule::hideAll() {
    call<irc::HideAll>(library_, "hideAll");
}

void EngineModule::unload() {
    call<irc::Unload>(library_, "unload");
}

std::string EngineModule::mediumName() const {
    auto function = exported<irc::GetMediumName>(library_, "getMediumName");
    const char* name = function != nullptr ? function() : nullptr;
    return name != nullptr ? name : "IRC";
}

}  // namespace host
