/*
 * Stores ignore masks with a type and tests senders against them. Text is normalised once, when
 * added; the other methods take masks as stored and compare them exactly, case included. Only
 * `isIgnored` treats a mask as a pattern.
 */
#include "irc/engine/state/ignore_list.h"

#include "irc/engine/protocol/mask_match.h"

#include <algorithm>
#include <array>

namespace irc {

namespace {

// Indexed by the value of `IgnoreType`, so the order here must follow the enum.
constexpr std::array<const char*, 7> kTypeNames = {"ALL",     "MSGS",    "PUBLIC", "WALLOPS",
                                                   "INVITES", "NOTICES", "CTCPS"};

}  // namespace

const char* ignoreTypeName(int type) {
    return type >= 0 && type < static_cast<int>(kTypeNames.size()) ? kTypeNames[type] : "UNKNOWN";
}

// "bob" becomes "bob!*@*", while "*.example.org" stays as it is. An empty text has none of the
// characters either and becomes "!*@*".
std::string IgnoreList::normalise(std::string_view text) {
    if (text.find_first_of("*%!@.") == std::string_view::npos) {
        return std::string(text) + "!*@*";
    }
    return std::string(text);
}

bool IgnoreList::contains(std::string_view mask, int type) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const IgnoreEntry& entry) { return entry.type == type && entry.mask == mask; });
}

bool IgnoreList::add(std::string_view text, int type) {
    if (contains(text, type)) {
        return false;
    }
    const std::string mask = normalise(text);
    // Tests the stored form, so that adding "bob" twice is refused although the list holds
    // "bob!*@*".
    if (contains(mask, type)) {
        return false;
    }
    entries_.insert(entries_.begin(), IgnoreEntry{.type = type, .mask = mask});
    return true;
}

std::size_t IgnoreList::removeMask(std::string_view mask) {
    return std::erase_if(entries_, [&](const IgnoreEntry& entry) { return entry.mask == mask; });
}

// A mask may be listed under several types; the newest of them is returned. Here and in both
// removals "bob" does not match a stored "bob!*@*", so a caller with a bare nick has to normalise
// it first.
const IgnoreEntry* IgnoreList::find(std::string_view mask) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const IgnoreEntry& entry) { return entry.mask == mask; });
    return found == entries_.end() ? nullptr : &*found;
}

bool IgnoreList::remove(std::string_view mask, int type) {
    return std::erase_if(entries_, [&](const IgnoreEntry& entry) {
               return entry.type == type && entry.mask == mask;
           }) > 0;
}

// An entry of type `All` counts only when `All` is asked for. A caller that wants it to cover
// messages too has to ask for both types.
bool IgnoreList::isIgnored(std::string_view senderMask, IgnoreType type) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const IgnoreEntry& entry) {
        return entry.type == static_cast<int>(type) && matchMask(entry.mask, senderMask);
    });
}

std::vector<std::string> IgnoreList::listing() const {
    if (entries_.empty()) {
        return {"*** Ignore list currently empty.\n"};
    }
    std::vector<std::string> lines = {"*** Ignorance list:\n"};
    for (const IgnoreEntry& entry : entries_) {
        lines.push_back("***\t" + entry.mask + "\t" + ignoreTypeName(entry.type) + "\n");
    }
    return lines;
}

}  // namespace irc
