#pragma once
// Ini files kept in memory; a path listed in `locked` cannot be replaced.

#include "irc/engine/config/text_files.h"

#include <map>
#include <set>
#include <string>

namespace irc {

class MemoryFiles final : public TextFiles {
public:
    std::optional<std::string> read(const std::string& path) override {
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    }
    bool replace(const std::string& path, std::string_view text) override {
        if (locked.count(path)) {
            return false;
        }
        files[path] = std::string(text);
        return true;
    }
    std::map<std::string, std::string> files;
    std::set<std::string> locked;
};

}  // namespace irc
