#include "host/shell/plugin_modules.h"

#include <span>

namespace host {

namespace {

/// Calls an export when the library has it.
template <typename Function, typename... Args>
void call(Function function, Args... args) {
    if (function != nullptr) {
        function(args...);
    }
}

/// One export of a plug-in: its name, the member it is kept in, and whether the plug-in is of no
/// use without it.
template <class Exports>
struct ExportRow {
    const char* name;
    /// Looks the export up into its member; false when the library lacks it.
    bool (*resolve)(const PluginLibrary& library, const char* name, Exports& exports);
    bool required = false;
};

template <class>
struct MemberOf;
template <class Owner, class Type>
struct MemberOf<Type Owner::*> {
    using Class = Owner;
};

template <auto Member>
bool into(const PluginLibrary& library, const char* name,
          typename MemberOf<decltype(Member)>::Class& exports) {
    library.resolve(name, exports.*Member);
    return exports.*Member != nullptr;
}

constexpr bool kRequired = true;

constexpr ExportRow<TalkExports> kTalkExports[] = {
    {"create", into<&TalkExports::create>, kRequired},
    {"initControl", into<&TalkExports::initControl>},
    {"addStuff", into<&TalkExports::addStuff>, kRequired},
    {"addPtr", into<&TalkExports::addPtr>, kRequired},
    {"addCompPtr", into<&TalkExports::addCompPtr>, kRequired},
    {"setSkin", into<&TalkExports::setSkin>, kRequired},
    {"setConfig", into<&TalkExports::setConfig>, kRequired},
    {"setDirectory", into<&TalkExports::setDirectory>, kRequired},
    {"setGetList", into<&TalkExports::setGetList>},
    {"setInitList", into<&TalkExports::setInitList>},
    {"setChannelList", into<&TalkExports::setChannelList>},
    {"setSendToEngine", into<&TalkExports::setSendToEngine>},
    {"setListResults", into<&TalkExports::setListResults>},
    {"setFmmTrap", into<&TalkExports::setFmmTrap>},
    {"setMConstraints", into<&TalkExports::setMConstraints>},
    {"hideAll", into<&TalkExports::hideAll>},
    {"unload", into<&TalkExports::unload>},
    {"setVariableBool", into<&TalkExports::setVariableBool>},
    {"statusUpdate", into<&TalkExports::statusUpdate>},
    {"getNumTopicEntries", into<&TalkExports::getNumTopicEntries>},
    {"getPrefName", into<&TalkExports::getPrefName>},
    {"getPrefEntries", into<&TalkExports::getPrefEntries>},
    {"showPrefsPtr", into<&TalkExports::showPrefsPtr>},
    {"prefApply", into<&TalkExports::prefApply>},
    {"prefOk", into<&TalkExports::prefOk>},
    {"prefCancel", into<&TalkExports::prefCancel>},
};

constexpr ExportRow<EngineExports> kEngineExports[] = {
    {"setWnd", into<&EngineExports::setWnd>, kRequired},
    {"setConfig", into<&EngineExports::setConfig>},
    {"setGlobal", into<&EngineExports::setGlobal>},
    {"setNumber", into<&EngineExports::setNumber>},
    {"initControl", into<&EngineExports::initControl>},
    {"start", into<&EngineExports::start>, kRequired},
    {"sendToEngine", into<&EngineExports::sendToEngine>, kRequired},
    {"fmmTrap", into<&EngineExports::fmmTrap>, kRequired},
    {"addCompPtr", into<&EngineExports::addCompPtr>, kRequired},
    {"getDllType", into<&EngineExports::getDllType>},
    {"getMediumName", into<&EngineExports::getMediumName>},
    {"hideAll", into<&EngineExports::hideAll>},
    {"unload", into<&EngineExports::unload>},
    {"showConnectionWizard", into<&EngineExports::showConnectionWizard>},
    {"connectionWizardOk", into<&EngineExports::connectionWizardOk>},
    {"connectionWizardCancel", into<&EngineExports::connectionWizardCancel>},
    {"buddyWizardShow", into<&EngineExports::buddyWizardShow>},
    {"buddyWizardOk", into<&EngineExports::buddyWizardOk>},
    {"buddyWizardCancel", into<&EngineExports::buddyWizardCancel>},
};

/// Resolves every export of the table; false, with the first required one missing named in
/// `error`, when the library lacks one.
template <class Exports>
bool resolveAll(const PluginLibrary& library, std::span<const ExportRow<Exports>> rows, Exports& exports,
                std::string& error) {
    exports = {};
    for (const ExportRow<Exports>& row : rows) {
        if (!row.resolve(library, row.name, exports) && row.required) {
            error = std::string("it has no export ") + row.name;
            return false;
        }
    }
    return true;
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
    return resolveAll<TalkExports>(library_, kTalkExports, exports_, error);
}

std::intptr_t TalkModule::request(int code, void* block) {
    return exports_.addCompPtr != nullptr ? exports_.addCompPtr(code, block) : 0;
}

void TalkModule::addStuff(const EventRecord& event) {
    if (exports_.addStuff != nullptr) {
        // The record is prepared by `talk` itself.
        exports_.addStuff(event.connectionId, event.nick, event.windowKey, event.text, event.formattedText,
                          event.code, event.time, event.mask, 0);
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
    if (!resolveAll<EngineExports>(library_, kEngineExports, exports_, error)) {
        return false;
    }
    if (exports_.getDllType != nullptr) {
        type_ = exports_.getDllType();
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
