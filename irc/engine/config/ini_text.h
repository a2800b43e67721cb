#pragma once
/// An ini file read from its text, answering as the profile functions do: section and key names
/// compared without case, the first of two equal keys wins, blanks around names and values cut.
/// Values are read whole, however long.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

class IniText {
public:
    /// Lines may end in CR LF or LF.
    static IniText parse(std::string_view text);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;

    /// The names of the keys of a section, in file order.
    std::vector<std::string> keys(std::string_view section) const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    const Section* find(std::string_view section) const;

    std::vector<Section> sections_;
};

/// The text with one key set as a profile-file write sets it: the first such key of the section
/// gets the value, else the key is added at the end of the section, else the section is added at
/// the end of the text. Every other line stays as it is; new lines end in CR LF.
std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

}  // namespace irc
