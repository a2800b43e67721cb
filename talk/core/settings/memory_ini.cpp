/*
 * Parses ini text into a list of sections, each a list of key and value pairs, and answers lookups
 * by linear search. The constructor feeds every pair through write, so parsed text and later
 * changes obey the same rules for duplicates. Setting `full` makes write and remove record a
 * failure in failed_, which takeWriteFailure reports once.
 */
#include "talk/core/settings/memory_ini.h"

#include <algorithm>
#include <utility>

#include "base/ascii.h"

namespace talk::settings {
namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && base::isAsciiSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && base::isAsciiSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

MemoryIni::MemoryIni(std::string_view text) {
    std::string section;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // When no line feed is left, `end` is npos and substr takes the whole rest, so a last line
        // without a line end still counts.
        const std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        // One character cannot be both brackets, so the line has at least two here and size() - 2
        // cannot wrap.
        if (line.front() == '[' && line.back() == ']') {
            section = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        // Only the first equals sign separates: "a=b=c" stores "b=c" under "a". Pairs before the
        // first section line are dropped.
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && !section.empty()) {
            write(section, trim(line.substr(0, equals)), trim(line.substr(equals + 1)));
        }
    }
}

// The pointer refers into sections_ and holds only until a section is added.
const MemoryIni::Section* MemoryIni::findSection(std::string_view name) const {
    const auto it = std::find_if(sections_.begin(), sections_.end(),
                                 [&](const Section& s) { return base::equalsFolded(s.name, name); });
    return it == sections_.end() ? nullptr : &*it;
}

std::optional<std::string> MemoryIni::read(std::string_view section, std::string_view key) const {
    if (const Section* found = findSection(section)) {
        for (const auto& [name, value] : found->keys) {
            if (base::equalsFolded(name, key)) {
                return value;
            }
        }
    }
    return std::nullopt;
}

void MemoryIni::write(std::string_view section, std::string_view key, std::string_view value) {
    if (full) {
        failed_ = true;
        return;
    }
    auto* found = const_cast<Section*>(findSection(section));
    if (found == nullptr) {
        found = &sections_.emplace_back(Section{std::string(section), {}});
    }
    for (auto& [name, stored] : found->keys) {
        if (base::equalsFolded(name, key)) {
            // A repeated key replaces the value but keeps its first position, so text() shows it
            // where it was first written.
            stored = value;
            return;
        }
    }
    found->keys.emplace_back(std::string(key), std::string(value));
}

void MemoryIni::remove(std::string_view section, std::string_view key) {
    if (full) {
        failed_ = true;
        return;
    }
    if (auto* found = const_cast<Section*>(findSection(section))) {
        // The section itself stays even when its last key goes: hasSection then says false, while
        // text() still prints its heading.
        std::erase_if(found->keys, [&](const auto& entry) { return base::equalsFolded(entry.first, key); });
    }
}

std::optional<std::string> MemoryIni::takeWriteFailure() {
    return std::exchange(failed_, false) ? std::optional<std::string>("disk full") : std::nullopt;
}

bool MemoryIni::hasSection(std::string_view section) const {
    const Section* found = findSection(section);
    return found != nullptr && !found->keys.empty();
}

std::string MemoryIni::text() const {
    std::string out;
    for (const Section& section : sections_) {
        out += "[" + section.name + "]\r\n";
        for (const auto& [name, value] : section.keys) {
            out += name + "=" + value + "\r\n";
        }
    }
    return out;
}

}  // namespace talk::settings
