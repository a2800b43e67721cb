#include "host/shell/plugin_modules.h"

namespace host {

namespace {

/// Calls an export when the library has it.
template <typename Function, typename... Args>
void call(Function function, Args... args) {
    if (function != nullptr) {
        function(args...);
    }
}

TalkExports resolveTalk(const PluginLibrary& library) {
    TalkExports e;
    library.resolve("create", e.create);
    library.resolve("initControl", e.initControl);
    library.resolve("addStuff", e.addStuff);
    library.resolve("addPtr", e.addPtr);
    library.resolve("addCompPtr", e.addCompPtr);
    library.resolve("setSkin", e.setSkin);
    library.resolve("setConfig", e.setConfig);
    library.resolve("setDirectory", e.setDirectory);
    library.resolve("setGetList", e.setGetList);
    library.resolve("setInitList", e.setInitList);
    library.resolve("setChannelList", e.setChannelList);
    library.resolve("setSendToEngine", e.setSendToEngine);
    library.resolve("setListResults", e.setListResults);
    library.resolve("setFmmTrap", e.setFmmTrap);
    library.resolve("setMConstraints", e.setMConstraints);
    library.resolve("hideAll", e.hideAll);
    library.resolve("unload", e.unload);
    library.resolve("setVariableBool", e.setVariableBool);
    library.resolve("statusUpdate", e.statusUpdate);
    library.resolve("getNumTopicEntries", e.getNumTopicEntries);
    library.resolve("getPrefName", e.getPrefName);
    library.resolve("getPrefEntries", e.getPrefEntries);
    library.resolve("showPrefsPtr", e.showPrefsPtr);
    library.resolve("prefApply", e.prefApply);
    library.resolve("prefOk", e.prefOk);
    library.resolve("prefCancel", e.prefCancel);
    return e;
}

EngineExports resolveEngine(const PluginLibrary& library) {
    EngineExports e;
    library.resolve("setWnd", e.setWnd);
    library.resolve("setConfig", e.setConfig);
    library.resolve("setGlobal", e.setGlobal);
    library.resolve("setNumber", e.setNumber);
    library.resolve("initControl", e.initControl);
    library.resolve("start", e.start);
    library.resolve("sendToEngine", e.sendToEngine);
    library.resolve("fmmTrap", e.fmmTrap);
    library.resolve("addCompPtr", e.addCompPtr);
    library.resolve("getDllType", e.getDllType);
    library.resolve("getMediumName", e.getMediumName);
    library.resolve("hideAll", e.hideAll);
    library.resolve("unload", e.unload);
    library.resolve("showConnectionWizard", e.showConnectionWizard);
    library.resolve("connectionWizardOk", e.connectionWizardOk);
    library.resolve("connectionWizardCancel", e.connectionWizardCancel);
    library.resolve("buddyWizardShow", e.buddyWizardShow);
    library.resolve("buddyWizardOk", e.buddyWizardOk);
    library.resolve("buddyWizardCancel", e.buddyWizardCancel);
    return e;
}

/// The first of the named exports that is missing, or null when all are there.
const char* firstMissing(std::initializer_list<std::pair<const char*, bool>> required) {
    for (const auto& [name, present] : required) {
        if (!present) {
            return name;
        }
    }
    return nullptr;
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
    exports_ = resolveTalk(library_);
    const TalkExports& e = exports_;
    if (const char* missing = firstMissing({{"create", e.create != nullptr},
                                            {"addStuff", e.addStuff != nullptr},
                                            {"addPtr", e.addPtr != nullptr},
                                            {"addCompPtr", e.addCompPtr != nullptr},
                                            {"setSkin", e.setSkin != nullptr},
                                            {"setConfig", e.setConfig != nullptr},
                                            {"setDirectory", e.setDirectory != nullptr}})) {
        error = std::string("it has no export ") + missing;
        return false;
    }
    return true;
}

std::intptr_t TalkModule::request(int code, void* block) {
    return exports_.addCompPtr != nullptr ? exports_.addCompPtr(code, block) : 0;
}

void TalkModule::addStuff(const EventRecord& event) {
    if (exports_.addStuff != nullptr) {
        // The second extra string is the engine's mask; the record is prepared by `talk` itself.
        exports_.addStuff(event.connectionId, event.nick, event.windowKey, event.text, event.formattedText,
                          static_cast<std::int32_t>(event.code), event.time, event.mask, 0);
    }
}

void TalkModule::addPtr(int connectionId, int kind, void* record) {
    call(exports_.addPtr, connectionId, kind, record);
}

void TalkModule::setDirectories(const std::string& skin, const std::string& config, const std::string& temp) {
    call(exports_.setSkin, skin.c_str());
    call(exports_.setConfig, config.c_str());
    call(exports_.setDirectory, "temp", temp.c_str());
}

void TalkModule::create(HWND hostWindow) {
    call(exports_.create, static_cast<sdk::WindowHandle>(hostWindow), std::intptr_t{0});
}

void TalkModule::setCallbacks(SendToEngineFn send, ListResultsFn results, FmmTrapFn trap) {
    // The host keeps no list of its own for the three callbacks `talk` never calls.
    call(exports_.setGetList, sdk::host::GetList{});
    call(exports_.setInitList, sdk::host::InitList{});
    call(exports_.setChannelList, sdk::host::ChannelList{});
    call(exports_.setSendToEngine, send);
    call(exports_.setListResults, results);
    call(exports_.setFmmTrap, trap);
    call(exports_.setMConstraints, 0, 0, 0, 0);
}

void TalkModule::initControl() {
    call(exports_.initControl, -1, std::intptr_t{0}, std::intptr_t{0});
}

void TalkModule::hideAll() {
    call(exports_.hideAll);
}

void TalkModule::unload() {
    call(exports_.unload);
}

void TalkModule::setVariableBool(const char* name, int value) {
    call(exports_.setVariableBool, name, value);
}

int TalkModule::statusUpdate(std::intptr_t a, std::intptr_t b, int kind, void* item, std::intptr_t value) {
    return exports_.statusUpdate != nullptr
               ? exports_.statusUpdate(a, b, kind, static_cast<sdk::ListItem*>(item), value)
               : 0;
}

bool EngineModule::load(const std::string& path, std::string& error) {
    if (!library_.load(path, error)) {
        return false;
    }
    exports_ = resolveEngine(library_);
    const EngineExports& e = exports_;
    if (const char* missing = firstMissing({{"setWnd", e.setWnd != nullptr},
                                            {"start", e.start != nullptr},
                                            {"sendToEngine", e.sendToEngine != nullptr},
                                            {"fmmTrap", e.fmmTrap != nullptr},
                                            {"addCompPtr", e.addCompPtr != nullptr}})) {
        error = std::string("it has no export ") + missing;
        return false;
    }
    if (e.getDllType != nullptr) {
        type_ = e.getDllType();
    }
    return true;
}

std::intptr_t EngineModule::request(int code, void* block) {
    return exports_.addCompPtr != nullptr ? exports_.addCompPtr(code, block) : 0;
}

void EngineModule::fmmTrap(int recordId) {
    call(exports_.fmmTrap, recordId);
}

void EngineModule::setUp(HWND hostWindow, const std::string& config, const std::string& global,
                         int instance) {
    instance_ = instance;
    call(exports_.setWnd, static_cast<sdk::WindowHandle>(hostWindow));
    call(exports_.setConfig, config.c_str());
    call(exports_.setGlobal, global.c_str());
    call(exports_.setNumber, instance);
    call(exports_.initControl, 0, 0, 0);
}

void EngineModule::start() {
    call(exports_.start);
}

int EngineModule::sendToEngine(int connectionId, const char* windowName, const char* text) {
    return exports_.sendToEngine != nullptr ? exports_.sendToEngine(connectionId, windowName, text) : 0;
}

void EngineModule::hideAll() {
    call(exports_.hideAll);
}

void EngineModule::unload() {
    call(exports_.unload);
}

std::string EngineModule::mediumName() const {
    const char* name = exports_.getMediumName != nullptr ? exports_.getMediumName() : nullptr;
    return name != nullptr ? name : "IRC";
}

}  // namespace host
