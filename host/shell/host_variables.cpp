#include "host/shell/host_variables.h"

#include "base/ascii.h"

#include <charconv>

namespace host {

int HostVariables::get(const std::string& name) const {
    const auto found = values_.find(base::toAsciiLower(name));
    return found != values_.end() ? found->second : 0;
}

void HostVariables::set(const std::string& name, int value) {
    values_[base::toAsciiLower(name)] = value;
}

std::map<std::string, std::string> HostVariables::keys() const {
    std::map<std::string, std::string> out;
    for (const auto& [name, value] : values_) {
        out[name] = std::to_string(value);
    }
    return out;
}

void HostVariables::load(const std::map<std::string, std::string>& keys) {
    values_.clear();
    for (const auto& [name, text] : keys) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size()) {
            set(name, value);
        }
    }
}

}  // namespace host
