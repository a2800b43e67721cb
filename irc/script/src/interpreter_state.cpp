/*
 * Keeps the books on loaded scripts and aliases. A ScriptUse counts the runs inside a script;
 * unload removes a script at once when that count is zero and otherwise marks it, and the last
 * ScriptUse to be destroyed then calls removeScript.
 */
#include "interpreter_state.h"

#include <algorithm>
#include <chrono>

#include "base/ascii.h"
#include "message.h"

namespace script {

Interpreter::State::State(ScriptHost& scriptHost)
    : host(scriptHost),
      symbols([this](std::string_view line) { status(line); }),
      random(static_cast<std::mt19937::result_type>(
          std::random_device{}() ^
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()))) {}

LoadedScriptPtr Interpreter::State::findScript(std::string_view name) const {
    for (const LoadedScriptPtr& script : scripts) {
        if (script->name == name) {
            return script;
        }
    }
    return nullptr;
}

void Interpreter::State::unload(std::string_view name) {
    const LoadedScriptPtr script = findScript(name);
    if (!script) {
        return;
    }
    if (script->uses > 0) {
        script->unloadPending = true;
        return;
    }
    removeScript(script);
}

void Interpreter::State::removeScript(const LoadedScriptPtr& script) {
    const std::string name = script->name;
    symbols.removeScript(name);
    // A run that still holds its own pointer to the program keeps the tree alive past this point.
    script->program.reset();
    host.removeScriptTimers(name);
    std::erase_if(aliasList, [&](const AliasInfo& alias) { return alias.scriptName == name; });
    host.removeScriptHooks(name);
    std::erase(scripts, script);
    status(formatMessage("*** \"%s\" unloaded.", {name}));
}

// Names are stored in ASCII upper case, so "Hi" and "HI" clash; the first one added stays.
void Interpreter::State::addAlias(std::string_view name, std::string_view functionName,
                                  std::string_view scriptName) {
    std::string upper = base::toAsciiUpper(name);
    const bool taken = std::any_of(aliasList.begin(), aliasList.end(),
                                   [&](const AliasInfo& alias) { return alias.name == upper; });
    if (taken) {
        status(formatMessage("*** Alias \"%s\" already exists.", {upper}));
        return;
    }
    status(formatMessage("*** Alias \"%s\" added.", {upper}));
    aliasList.insert(aliasList.begin(),
                     {std::move(upper), std::string(functionName), std::string(scriptName)});
}

// An unknown name leaves script_ null; live() is then false and the destructor does nothing.
ScriptUse::ScriptUse(InterpreterState& state, std::string_view scriptName)
    : state_(state), script_(state.findScript(scriptName)) {
    if (script_) {
        ++script_->uses;
    }
}

ScriptUse::~ScriptUse() {
    if (!script_) {
        return;
    }
    // The pointer check skips a script that has already been taken off the list, or whose name now
    // belongs to another.
    if (--script_->uses == 0 && script_->unloadPending && state_.findScript(script_->name) == script_) {
        state_.removeScript(script_);
    }
}

}  // namespace script
