#pragma once
/// Host masks of users whose traffic is dropped, each with the kind of traffic. One list serves
/// every connection; a mask may be listed once per kind.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

enum class IgnoreType { All = 0, Msgs = 1, Public = 2, Wallops = 3, Invites = 4, Notices = 5, Ctcps = 6 };

/// "ALL", "MSGS", ... or "UNKNOWN" for a value outside the table.
const char* ignoreTypeName(int type);

struct IgnoreEntry {
    int type = 0;
    std::string mask;
};

class IgnoreList {
public:
    /// The mask as it will be stored: a bare nick (none of "*%!@.") becomes "nick!*@*".
    static std::string normalise(std::string_view text);
    /// False when an entry of that mask and type exists already.
    bool add(std::string_view text, int type);
    const IgnoreEntry* find(std::string_view mask) const;
    bool contains(std::string_view mask, int type) const;
    bool remove(std::string_view mask, int type);
    /// Removes every entry of exactly that mask, whatever its type; how many went.
    std::size_t removeMask(std::string_view mask);
    /// True when an entry of exactly that type matches the sender's mask.
    bool isIgnored(std::string_view senderMask, IgnoreType type) const;
    /// Entries newest first.
    const std::vector<IgnoreEntry>& entries() const { return entries_; }
    /// The status lines of a listing.
    std::vector<std::string> listing() const;
    void clear() { entries_.clear(); }

private:
    std::vector<IgnoreEntry> entries_;
};

}  // namespace irc
