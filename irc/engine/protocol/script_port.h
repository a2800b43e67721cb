#pragma once
/// What the engine asks of the script language: run a hook's or timer's function, run an alias, load
/// and unload script files, and keep the per-line constants and argument list current. Until a script
/// runtime is attached the engine uses `NoScripts`, which knows no alias and runs nothing.

#include "script/script_constant.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

/// A script-defined slash command, as /ALIAS lists it.
struct ScriptAlias {
    std::string name;  ///< upper case
    std::string functionName;
};

class ScriptPort {
public:
    virtual ~ScriptPort() = default;
    virtual void runFunction(const std::string& function, const std::string& script) = 0;
    virtual bool hasAlias(std::string_view upperName) const = 0;
    virtual void runAlias(std::string_view upperName, std::string_view arguments, int connectionId) = 0;
    virtual void setArgList(const std::vector<std::string>& words) = 0;
    /// Sets the argument list from a text, cut into words as the script language cuts them.
    virtual void setArgText(std::string_view text) = 0;
    /// Sets a string constant such as `From` ("CONST_FROM"); nothing clears its value.
    virtual void setConstant(script::ScriptConstant constant, const std::optional<std::string>& value) = 0;
    virtual void setConstant(script::ScriptConstant constant, long long value) = 0;
    /// The connection whose console script output goes to.
    virtual void setCurrentConnection(int connectionId) = 0;

    /// /LOAD and /UNLOAD of a script file; what goes wrong is told on the connection.
    virtual void load(int connectionId, std::string_view fileName) = 0;
    virtual void unload(int connectionId, std::string_view fileName) = 0;
    /// The loaded scripts' names, newest first.
    virtual std::vector<std::string> loadedScripts() const = 0;
    /// All aliases, newest first.
    virtual std::vector<ScriptAlias> aliases() const = 0;
    /// Calls a script timer's function for its connection.
    virtual void runTimer(int connectionId, const std::string& function, const std::string& script) = 0;
};

class NoScripts : public ScriptPort {
public:
    void runFunction(const std::string&, const std::string&) override {}
    bool hasAlias(std::string_view) const override { return false; }
    void runAlias(std::string_view, std::string_view, int) override {}
    void setArgList(const std::vector<std::string>&) override {}
    void setArgText(std::string_view) override {}
    void setConstant(script::ScriptConstant, const std::optional<std::string>&) override {}
    void setConstant(script::ScriptConstant, long long) override {}
    void setCurrentConnection(int) override {}
    void load(int, std::string_view) override {}
    void unload(int, std::string_view) override {}
    std::vector<std::string> loadedScripts() const override { return {}; }
    std::vector<ScriptAlias> aliases() const override { return {}; }
    void runTimer(int, const std::string&, const std::string&) override {}
};

}  // namespace irc
