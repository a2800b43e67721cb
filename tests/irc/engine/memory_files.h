#pragma once
// Ini files kept in memory; a path listed in `locked` cannot be replaced, as on a full disk.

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
    std::error_code replaceReporting(const std::string& path, std::string_view text) override {
        if (locked.count(path)) {
            return std::make_error_code(std::errc::no_space_on_device);
        }
        files[path] = std::string(text);
        return {};
    }
    std::map<std::string, std::string> files;
    std::set<std::string> locked;
};

}  // namespace irc
