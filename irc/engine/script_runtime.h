#pragma once
/// The script language inside the engine: the engine's `ScriptPort` over the interpreter, and the
/// interpreter's `ScriptHost` over the engine's state. The interpreter has no lock of its own; it
/// is only ever called within an engine call, and its port calls never leave the lock, since what
/// they make for the host and the sockets waits in the call's outbox.

#include "irc/engine/engine_state.h"
#include "script/interpreter.h"
#include "script/script_host.h"

#include <memory>
#include <string>
#include <vector>

namespace irc {

/// What scripts read as CONST_VERSION, from the first script on.
inline constexpr const char* kScriptVersionText = "Velloran v1.0 [encryption]";

class ScriptRuntime final : public ScriptPort, public script::ScriptHost {
public:
    ScriptRuntime();
    /// Binds the runtime to the state it serves.
    void attach(EngineState& state);
    script::Interpreter& interpreter() { return *interpreter_; }

    // ScriptPort: what the engine asks of the scripts.
    void runFunction(const std::string& function, const std::string& script) override;
    bool hasAlias(std::string_view upperName) const override;
    void runAlias(std::string_view upperName, std::string_view arguments, int connectionId) override;
    void setArgList(const std::vector<std::string>& words) override;
    void setArgText(std::string_view text) override;
    void setConstant(script::ScriptConstant constant, const std::optional<std::string>& value) override;
    void setConstant(script::ScriptConstant constant, long long value) override;
    void setCurrentConnection(int connectionId) override;
    void load(int connectionId, std::string_view fileName) override;
    void unload(int connectionId, std::string_view fileName) override;
    std::vector<std::string> loadedScripts() const override;
    std::vector<ScriptAlias> aliases() const override;
    void runTimer(int connectionId, const std::string& function, const std::string& script) override;

    // ScriptHost: what the scripts ask of the engine.
    void printStatus(script::ConnectionId connection, std::string_view text) override;
    void sendRaw(script::ConnectionId connection, std::string_view bytes) override;
    void runCommand(script::ConnectionId connection, std::string_view line) override;
    std::optional<std::string> channelMember(script::ConnectionId connection, std::string_view channel,
                                             script::MemberFilter filter, std::int32_t position) override;
    std::optional<std::int32_t> channelMemberCount(script::ConnectionId connection, std::string_view channel,
                                                   script::MemberFilter filter) override;
    bool isOnChannel(script::ConnectionId connection, std::string_view channel,
                     std::string_view nick) override;
    std::optional<std::string> friendMatchingMask(std::string_view mask) override;
    script::FriendAccess friendChannelAccess(std::string_view nick, std::string_view channel) override;
    bool addHook(script::HookList list, std::string_view name, std::int32_t level,
                 const script::ScriptFunctionRef& function) override;
    bool removeHook(script::HookList list, std::string_view name, std::int32_t level) override;
    void removeScriptHooks(std::string_view scriptName) override;
    void haltHooks() override;
    void addTimer(script::ConnectionId connection, const script::ScriptTimerRequest& timer) override;
    void removeTimer(script::ConnectionId connection, std::int32_t id) override;
    void removeScriptTimers(std::string_view scriptName) override;
    std::int64_t now() override;
    std::int64_t utcOffsetAt(std::int64_t unixSeconds) override;

private:
    /// The connection whose line is being dispatched, else the one last typed on.
    int eventConnection() const;
    /// The members the filter counts, in the channel's order; none for an unknown channel.
    std::optional<std::vector<std::string>> members(script::ConnectionId connection, std::string_view channel,
                                                    script::MemberFilter filter) const;

    EngineState* state_ = nullptr;
    std::unique_ptr<script::Interpreter> interpreter_;
    std::vector<std::string> argList_;
};

}  // namespace irc
