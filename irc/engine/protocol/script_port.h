#pragma once
/// What the engine asks of the script language: run a hook's or timer's function, run an alias, and
/// keep the per-line constants and argument list current. Until a script runtime is attached the
/// engine uses `NoScripts`, which knows no alias and runs nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

class ScriptPort {
public:
    virtual ~ScriptPort() = default;
    virtual void runFunction(const std::string& function, const std::string& script) = 0;
    virtual bool hasAlias(std::string_view upperName) const = 0;
    virtual void runAlias(std::string_view upperName, std::string_view arguments, int connectionId) = 0;
    virtual void setArgList(const std::vector<std::string>& words) = 0;
    /// Sets a string constant such as "CONST_FROM"; nothing clears its value.
    virtual void setConstant(std::string_view name, const std::optional<std::string>& value) = 0;
    virtual void setConstant(std::string_view name, long long value) = 0;
    /// The connection whose console script output goes to.
    virtual void setCurrentConnection(int connectionId) = 0;
};

class NoScripts final : public ScriptPort {
public:
    void runFunction(const std::string&, const std::string&) override {}
    bool hasAlias(std::string_view) const override { return false; }
    void runAlias(std::string_view, std::string_view, int) override {}
    void setArgList(const std::vector<std::string>&) override {}
    void setConstant(std::string_view, const std::optional<std::string>&) override {}
    void setConstant(std::string_view, long long) override {}
    void setCurrentConnection(int) override {}
};

}  // namespace irc
