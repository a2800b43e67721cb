#pragma once
/// An ini file held in memory, with the text form of a real one: sections in the order first
/// written, keys in order within them.

#include <string>
#include <utility>
#include <vector>

#include "talk/core/settings/ini_store.h"

namespace talk::settings {

class MemoryIni : public IniStore {
public:
    MemoryIni() = default;
    /// Reads the text of an ini file ("[section]" lines and "key=value" lines).
    explicit MemoryIni(std::string_view text);

    std::optional<std::string> read(std::string_view section, std::string_view key) const override;
    void write(std::string_view section, std::string_view key, std::string_view value) override;
    void remove(std::string_view section, std::string_view key) override;
    bool hasSection(std::string_view section) const override;

    std::optional<std::string> takeWriteFailure() override;

    /// The file's text, lines ending in CR LF.
    std::string text() const;
    /// While set, writes and removals change nothing and are told as failures, as on a full disk.
    bool full = false;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    const Section* findSection(std::string_view name) const;
    std::vector<Section> sections_;
    bool failed_ = false;
};

}  // namespace talk::settings
