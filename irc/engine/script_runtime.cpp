#include "irc/engine/script_runtime.h"

#include "irc/engine/commands/intake.h"
#include "irc/engine/engine_contacts.h"

#include "base/ascii.h"

namespace irc {

namespace {

HookList engineList(script::HookList list) {
    switch (list) {
        case script::HookList::Server:
            return HookList::Server;
        case script::HookList::Ctcp:
            return HookList::Ctcp;
        case script::HookList::Dcc:
            return HookList::Dcc;
        case script::HookList::Raw:
            return HookList::Raw;
    }
    return HookList::Server;
}

bool counted(const ChannelMember& member, script::MemberFilter filter) {
    switch (filter) {
        case script::MemberFilter::All:
            return true;
        case script::MemberFilter::Operators:
            return member.op;
        case script::MemberFilter::NonOperators:
            return !member.op;
        case script::MemberFilter::Voiced:
            return member.voice;
        case script::MemberFilter::NonVoiced:
            return !member.voice;
    }
    return false;
}

}  // namespace

ScriptRuntime::ScriptRuntime() : interpreter_(std::make_unique<script::Interpreter>(*this)) {
    // The version does not wait for a server line: a script's main may read it at /load.
    interpreter_->setConstant(script::ScriptConstant::Version, std::string_view(kScriptVersionText));
}

void ScriptRuntime::attach(EngineState& state) {
    state_ = &state;
}

int ScriptRuntime::eventConnection() const {
    return state_->current.connection ? state_->current.connection->id : interpreter_->currentConnection();
}

void ScriptRuntime::runFunction(const std::string& function, const std::string& script) {
    interpreter_->runHook(eventConnection(), script::ScriptFunctionRef{script, function}, argList_);
}

bool ScriptRuntime::hasAlias(std::string_view upperName) const {
    return interpreter_->findAlias(upperName).has_value();
}

void ScriptRuntime::runAlias(std::string_view upperName, std::string_view arguments, int connectionId) {
    interpreter_->runAlias(connectionId, upperName, arguments);
}

void ScriptRuntime::setArgList(const std::vector<std::string>& words) {
    argList_ = words;
}

void ScriptRuntime::setArgText(std::string_view text) {
    argList_ = script::splitWords(text);
}

void ScriptRuntime::setConstant(script::ScriptConstant constant, const std::optional<std::string>& value) {
    interpreter_->setConstant(constant, value ? std::optional<std::string_view>(*value) : std::nullopt);
}

void ScriptRuntime::setConstant(script::ScriptConstant constant, long long value) {
    interpreter_->setConstant(constant, static_cast<std::int32_t>(value));
}

void ScriptRuntime::setCurrentConnection(int connectionId) {
    interpreter_->setCurrentConnection(connectionId);
}

void ScriptRuntime::load(int connectionId, std::string_view fileName) {
    interpreter_->load(connectionId, fileName);
}

void ScriptRuntime::unload(int connectionId, std::string_view fileName) {
    interpreter_->unload(connectionId, fileName);
}

std::vector<std::string> ScriptRuntime::loadedScripts() const {
    return interpreter_->loadedScripts();
}

std::vector<ScriptAlias> ScriptRuntime::aliases() const {
    std::vector<ScriptAlias> aliases;
    for (script::AliasInfo& alias : interpreter_->aliases()) {
        aliases.push_back({.name = std::move(alias.name), .functionName = std::move(alias.functionName)});
    }
    return aliases;
}

void ScriptRuntime::runTimer(int connectionId, const std::string& function, const std::string& script) {
    interpreter_->runTimer(connectionId, script::ScriptFunctionRef{script, function});
}

void ScriptRuntime::printStatus(script::ConnectionId connection, std::string_view text) {
    const std::size_t end = text.rfind('\n');
    state_->status(connection, std::string(end == std::string_view::npos ? text : text.substr(0, end)));
}

void ScriptRuntime::sendRaw(script::ConnectionId connection, std::string_view bytes) {
    if (Connection* live = state_->connections.find(connection)) {
        state_->sendServer(*live, std::string(bytes));
    }
}

void ScriptRuntime::runCommand(script::ConnectionId connection, std::string_view line) {
    if (Connection* live = state_->connections.find(connection)) {
        processLine(*state_, *live, "Console", line);
    }
}

std::optional<std::vector<std::string>> ScriptRuntime::members(script::ConnectionId connection,
                                                               std::string_view channel,
                                                               script::MemberFilter filter) const {
    ChannelRecord* record = state_->channels.find(connection, channel);
    if (!record) {
        return std::nullopt;
    }
    std::vector<std::string> nicks;
    for (const ChannelMember& member : record->members) {
        if (counted(member, filter)) {
            nicks.push_back(member.nick);
        }
    }
    return nicks;
}

std::optional<std::string> ScriptRuntime::channelMember(script::ConnectionId connection,
                                                        std::string_view channel, script::MemberFilter filter,
                                                        std::int32_t position) {
    const auto nicks = members(connection, channel, filter);
    if (!nicks || position < 1 || static_cast<std::size_t>(position) > nicks->size()) {
        return std::nullopt;
    }
    return (*nicks)[static_cast<std::size_t>(position) - 1];
}

std::optional<std::int32_t> ScriptRuntime::channelMemberCount(script::ConnectionId connection,
                                                              std::string_view channel,
                                                              script::MemberFilter filter) {
    const auto nicks = members(connection, channel, filter);
    return nicks ? std::optional<std::int32_t>(static_cast<std::int32_t>(nicks->size())) : std::nullopt;
}

bool ScriptRuntime::isOnChannel(script::ConnectionId connection, std::string_view channel,
                                std::string_view nick) {
    ChannelRecord* record = state_->channels.find(connection, channel);
    return record && record->members.find(nick) != nullptr;
}

std::optional<std::string> ScriptRuntime::friendMatchingMask(std::string_view mask) {
    const Friend* person = state_->book.friends.firstMatching(mask);
    return person ? std::optional<std::string>(person->nick) : std::nullopt;
}

script::FriendAccess ScriptRuntime::friendChannelAccess(std::string_view nick, std::string_view channel) {
    const Friend* person = state_->book.friends.find(nick);
    if (!person) {
        return {};
    }
    const FriendChannel* entry = person->channel(channel);
    if (!entry) {
        return {script::FriendAccess::Found::NoChannelEntry, 0};
    }
    return {script::FriendAccess::Found::ChannelEntry, entry->access};
}

bool ScriptRuntime::addHook(script::HookList list, std::string_view name, std::int32_t level,
                            const script::ScriptFunctionRef& function) {
    return state_->hooks.addScript(engineList(list), name, level, function.functionName,
                                   function.scriptName) != nullptr;
}

bool ScriptRuntime::removeHook(script::HookList list, std::string_view name, std::int32_t level) {
    return state_->hooks.remove(engineList(list), name, level);
}

void ScriptRuntime::removeScriptHooks(std::string_view scriptName) {
    state_->hooks.removeScript(scriptName);
}

void ScriptRuntime::haltHooks() {
    state_->hooks.halt();
}

void ScriptRuntime::addTimer(script::ConnectionId connection, const script::ScriptTimerRequest& timer) {
    EngineTimers runner(*state_);
    state_->timers.addScript(runner, state_->now(), timer.id, connection, timer.repetitions, timer.interval,
                             timer.function.functionName, timer.function.scriptName);
}

void ScriptRuntime::removeTimer(script::ConnectionId connection, std::int32_t id) {
    state_->timers.remove(id, connection);
}

void ScriptRuntime::removeScriptTimers(std::string_view scriptName) {
    state_->timers.removeScript(scriptName);
}

std::int64_t ScriptRuntime::now() {
    return state_->now();
}

std::int64_t ScriptRuntime::utcOffsetAt(std::int64_t unixSeconds) {
    return state_->network.localOffsetAt(unixSeconds);
}

}  // namespace irc
