#pragma once
/// An ini file read from its text, answering as the profile functions do: section and key names
/// compared without case, the first of two equal keys wins, blanks around names and values cut.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

/// The longest value that is read; the rest of a longer one is dropped.
inline constexpr std::size_t kMaxIniValue = 1023;

class IniText {
public:
    /// Lines may end in CR LF or LF.
    static IniText parse(std::string_view text);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    const Section* find(std::string_view section) const;

    std::vector<Section> sections_;
};

}  // namespace irc
