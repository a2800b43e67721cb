#pragma once
/// Named numbers the plug-ins read and set through the host ("toolkit" 222 and 223): window focus
/// choices and the like. Unknown names read as 0; the values outlive a restart in the settings file.

#include <functional>
#include <map>
#include <string>

namespace host {

class HostVariables {
public:
    int get(const std::string& name) const;
    void set(const std::string& name, int value);
    std::map<std::string, std::string> keys() const;
    /// Reads back what `keys` wrote, given every key of the section.
    void load(const std::map<std::string, std::string>& keys);

private:
    std::map<std::string, int> values_;  ///< by folded name
};

inline constexpr char kVariablesSection[] = "Variables";

}  // namespace host
