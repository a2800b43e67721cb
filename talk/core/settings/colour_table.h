#pragma once
/// The colour of every kind of line: 162 built-in entries, overridden by the "Colors" section of
/// talk.ini (the user's table) or of the skin's colour file (the skin's table).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "talk/core/settings/ini_store.h"

namespace talk::settings {

/// The group under which the Colors page lists an entry.
enum class ColourCategory {
    Notice = 0,
    Nicks,
    Text,
    Join,
    Quit,
    Other,
    Unknown,
    ServerMessages,
    ErrorMessages,
    ImMessages,
    Dcc,
};

struct ColourEntry {
    std::string text;  ///< display name
    int red = 0;
    int green = 0;
    int blue = 0;
    int part = 0;
    int kind = 0;  ///< the event code (or 32 action, 35 link, -1 status line)
    bool changed = false;
    ColourCategory category = ColourCategory::Unknown;
};

inline constexpr std::string_view kColorsSection = "Colors";

/// The kinds of the table that are no event code: every action line, and links.
inline constexpr int kActionColourKind = 32;
inline constexpr int kLinkColourKind = 35;

class ColourTable {
public:
    /// The built-in entries with their built-in colours and names.
    ColourTable();

    /// Builds the table from the defaults and the "Colors" section of `ini`. Returns false, and
    /// leaves the table as it was, when the section holds no key at all.
    bool load(const IniStore& ini);
    /// Writes the two keys of every changed entry.
    void save(IniStore& ini) const;

    /// The first entry of this kind and part, or null.
    const ColourEntry* find(int kind, int part) const;
    std::vector<ColourEntry>& entries() { return entries_; }
    const std::vector<ColourEntry>& entries() const { return entries_; }

    static std::string colourKey(int kind, int part);
    static std::string textKey(int kind, int part);

private:
    void reindex();
    std::vector<ColourEntry> entries_;
    std::unordered_map<std::int64_t, std::size_t> index_;
};

}  // namespace talk::settings
