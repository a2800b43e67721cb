#pragma once
/// What all evaluations share: the port, the symbol table, the loaded scripts, the aliases, the halt
/// flag and the connection that status lines go to. Guarded by the engine lock (see interpreter.h).

#include <array>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "script/interpreter.h"
#include "symbol_table.h"
#include "syntax_tree.h"

namespace script {

struct LoadedScript {
    std::string name;
    std::shared_ptr<const Program> program;
    int uses = 0;  ///< evaluations running in it, on any thread
    bool unloadPending = false;
};
using LoadedScriptPtr = std::shared_ptr<LoadedScript>;

struct Interpreter::State {
    explicit State(ScriptHost& host);

    void status(std::string_view text) { host.printStatus(currentConnection, text); }

    LoadedScriptPtr findScript(std::string_view name) const;
    /// Unloads the script now, or once the evaluations running in it have unwound.
    void unload(std::string_view name);
    /// Takes away everything the script made, and the script.
    void removeScript(const LoadedScriptPtr& script);

    /// Adds an alias unless one of that name exists; writes either outcome as a status line.
    void addAlias(std::string_view name, std::string_view functionName, std::string_view scriptName);

    ScriptHost& host;
    SymbolTable symbols;
    std::vector<LoadedScriptPtr> scripts;  ///< newest first
    std::vector<AliasInfo> aliasList;      ///< newest first
    bool halted = false;
    ConnectionId currentConnection = 0;
    std::mt19937 random;
    std::array<SymbolPtr, 12> constants;
};

using InterpreterState = Interpreter::State;

/// Marks a script as in use for the lifetime of the object; the last user of a script whose unload
/// was asked for carries the unload out.
class ScriptUse {
public:
    ScriptUse(InterpreterState& state, std::string_view scriptName);
    ~ScriptUse();
    ScriptUse(const ScriptUse&) = delete;
    ScriptUse& operator=(const ScriptUse&) = delete;
    /// False when the script is not loaded or is on its way out.
    bool live() const { return script_ && !script_->unloadPending; }

private:
    InterpreterState& state_;
    LoadedScriptPtr script_;
};

}  // namespace script
