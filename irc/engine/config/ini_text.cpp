/*
 * Parses ini text into sections with ordered keys, and separately edits one key within raw text.
 * The parser skips lines it can't use instead of failing, and the lookups go through find,
 * ignoring letter case. withIniValue doesn't use IniText, because that drops comments and layout
 * which an edit has to keep.
 */
#include "irc/engine/config/ini_text.h"

#include "base/ascii.h"

#include <algorithm>

namespace irc {

namespace {

// Strips blanks and tabs only, so callers must remove a CR first. Text of blanks alone gives an
// empty view.
std::string_view trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

}  // namespace

IniText IniText::parse(std::string_view text) {
    IniText ini;
    Section* current = nullptr;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The smaller of the two guards a last line without a newline, where end + 1 would pass
        // the end of the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        line = trimmed(line);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // Without a closing bracket the rest of the line is the name, so "[irc" and "[irc]"
            // open the same section; text after the bracket is ignored.
            const std::string_view name =
                trimmed(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            const auto found =
                std::find_if(ini.sections_.begin(), ini.sections_.end(),
                             [&](const Section& s) { return base::equalsFolded(s.name, name); });
            // A section that appears again continues the first one. The pointer is set anew
            // whenever a section is added, so it stays valid if the addition moves the others.
            current = found != ini.sections_.end()
                          ? &*found
                          : &ini.sections_.emplace_back(Section{.name = std::string(name)});
            continue;
        }
        const std::size_t equals = line.find('=');
        // Keys ahead of the first section header and lines without "=" are dropped.
        if (current == nullptr || equals == std::string_view::npos) {
            continue;
        }
        // Splits at the first "=", so "a=b=c" has the value "b=c". Repeated keys are all kept.
        current->keys.emplace_back(std::string(trimmed(line.substr(0, equals))),
                                   std::string(trimmed(line.substr(equals + 1))));
    }
    return ini;
}

const IniText::Section* IniText::find(std::string_view section) const {
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [&](const Section& s) { return base::equalsFolded(s.name, section); });
    return found == sections_.end() ? nullptr : &*found;
}

bool IniText::hasSection(std::string_view section) const {
    return find(section) != nullptr;
}

// The first of several equal keys wins. A key with nothing after "=" gives an empty string, while
// a missing key or section gives nullopt.
std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
    const Section* found = find(section);
    if (!found) {
        return std::nullopt;
    }
    for (const auto& [name, value] : found->keys) {
        if (base::equalsFolded(name, key)) {
            return value;
        }
    }
    return std::nullopt;
}

std::vector<std::string> IniText::keys(std::string_view section) const {
    std::vector<std::string> names;
    if (const Section* found = find(section)) {
        for (const auto& [name, value] : found->keys) {
            names.push_back(name);
        }
    }
    return names;
}

// Has three outcomes: the first matching key line is replaced where it stands, a missing key is
// inserted into its section, or a missing section is added at the end.
std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
    const std::string line = std::string(key) + "=" + std::string(value) + "\r\n";
    std::string result;
    bool inSection = false;
    bool done = false;
    // Where a key of the section may still be added: after its last key line.
    std::size_t insertAt = std::string::npos;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Keeps the line ending, so lines that aren't touched are copied byte for byte.
        const std::string_view raw = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(raw.size());
        std::string_view content = raw;
        while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) {
            content.remove_suffix(1);
        }
        const std::string_view bare = trimmed(content);
        if (!done && !bare.empty() && bare.front() == '[') {
            const std::size_t close = bare.find(']');
            const std::string_view name =
                trimmed(bare.substr(1, close == std::string_view::npos ? bare.size() - 1 : close - 1));
            inSection = base::equalsFolded(name, section);
            if (inSection) {
                result += raw;
                // A last line without a newline gets one, or an inserted key would run on from it.
                if (raw.back() != '\n') {
                    result += "\r\n";
                }
                // Lets a section without keys take the new one right below its header.
                insertAt = result.size();
                continue;
            }
        } else if (!done && inSection && !bare.empty() && bare.front() != ';') {
            const std::size_t equals = bare.find('=');
            if (equals != std::string_view::npos &&
                base::equalsFolded(trimmed(bare.substr(0, equals)), key)) {
                result += line;
                done = true;
                continue;
            }
        }
        result += raw;
        // Blank lines don't move the insertion point, but comments do. Adding y=2 to "[a]", "x=1",
        // a blank line and "[b]" puts it directly below x=1, ahead of the blank line.
        if (inSection && !bare.empty()) {
            if (raw.back() != '\n') {
                result += "\r\n";
            }
            insertAt = result.size();
        }
    }
    if (done) {
        return result;
    }
    if (insertAt != std::string::npos) {
        result.insert(insertAt, line);
        return result;
    }
    // Closes an unfinished last line so that the header starts on its own; empty text yields just
    // the section and the key.
    if (!result.empty() && result.back() != '\n') {
        result += "\r\n";
    }
    return result + "[" + std::string(section) + "]\r\n" + line;
}

}  // namespace irc
