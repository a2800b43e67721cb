#pragma once
/// The script interpreter as the engine sees it: loading and unloading scripts, running aliases,
/// hook and timer functions, and keeping the script constants current.
///
/// Not locked by itself: the engine calls it under its engine lock only. That lock may be given up
/// inside a port call, so every evaluation keeps its own context (script, function, words and
/// connection), syntax trees are shared and immutable, and a script that is unloaded while one of
/// its functions runs goes only once every evaluation of it has unwound.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_constant.h"
#include "script/script_host.h"

namespace script {

/// One script-defined slash command.
struct AliasInfo {
    std::string name;  ///< upper case
    std::string functionName;
    std::string scriptName;
};

/// The script owner name of the constants, refused as a script file name.
inline constexpr std::string_view kConstantsOwner = "internal_VelloranVariable";

/// Splits a text at blanks into at most ten words; runs of blanks count as one, and the tenth
/// word keeps the rest of the text with its blanks.
std::vector<std::string> splitWords(std::string_view text);

class Interpreter {
public:
    explicit Interpreter(ScriptHost& host);
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    /// The connection the user last typed on; the status lines of scripts go there.
    void setCurrentConnection(ConnectionId connection);
    ConnectionId currentConnection() const;

    /// /LOAD with a file name (opened as given): parses, registers and runs it.
    void load(ConnectionId connection, std::string_view fileName);
    /// /LOAD with the script's text in hand, as though read from `fileName`.
    void loadText(ConnectionId connection, std::string_view fileName, std::string_view text);
    /// /UNLOAD: removes the script and all it registered.
    void unload(ConnectionId connection, std::string_view fileName);
    /// The loaded scripts' names, newest first.
    std::vector<std::string> loadedScripts() const;

    /// The alias of exactly that (upper-case) name, if any.
    std::optional<AliasInfo> findAlias(std::string_view name) const;
    /// All aliases, newest first.
    std::vector<AliasInfo> aliases() const;
    /// Runs the alias with the text after the command word; false when there is no such alias.
    bool runAlias(ConnectionId connection, std::string_view name, std::string_view arguments);

    /// Calls a hook's function for an event of the connection with the event's words.
    void runHook(ConnectionId connection, const ScriptFunctionRef& function, std::vector<std::string> words);
    /// Calls a script timer's function for its connection.
    void runTimer(ConnectionId connection, const ScriptFunctionRef& function);

    /// True from an undeclared-symbol read until the next load: no script code runs.
    bool halted() const;

    void setConstant(ScriptConstant constant, std::optional<std::string_view> text);
    void setConstant(ScriptConstant constant, std::int32_t value);

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace script
