#pragma once
/// Requests waiting for a nick's user@host, one queue per connection. The caller asks the server
/// itself (WHOIS or USERHOST) after queueing; the reply handling takes out the entries the answer is
/// for and completes them. An answer only ever completes entries for its own nick.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

/// What is done with the answer. A ban carries its ban type (0 to 9) with `kLookupForBan` added.
enum LookupPurpose : int {
    kLookupForFriend = 0,
    kLookupForFriendMask = 1,
    kLookupForSignon = 2,
    kLookupForDns = 3,
    kLookupForUnban = 4,
    kLookupForKnown = 5,
    kLookupForFriendEditor = 6,
    kLookupForEnemyEditor = 7,
    kLookupForIgnoreEditor = 8,
    kLookupForOwnAddress = 9,
    kLookupForBan = 32,
};

/// Kinds answered by USERHOST; every other kind that waits is answered by WHOIS.
bool isUserhostKind(int kind);

struct LookupEntry {
    int kind = 0;
    /// The nick asked for; the channel of a ban or unban; empty for a DNS lookup.
    std::string key;
    /// The nick (or the friend) the completion acts on.
    std::string subject;

    /// The nick whose answer completes the entry: the subject of a USERHOST kind, else the key.
    const std::string& answerNick() const { return isUserhostKind(kind) ? subject : key; }
    bool operator==(const LookupEntry&) const = default;
};

class LookupQueue {
public:
    /// False, and nothing queued, when an entry of the same kind, key and subject waits already
    /// (compared without case).
    bool queue(LookupEntry entry);
    bool contains(const LookupEntry& entry) const;
    /// Removes one entry equal to this one; false when there is none.
    bool remove(const LookupEntry& entry);

    /// Takes out, newest first, the entries a WHOIS user reply for the nick completes.
    std::vector<LookupEntry> takeWhoisAnswers(std::string_view nick);
    /// Takes out, newest first, the entries a USERHOST answer for the nick completes.
    std::vector<LookupEntry> takeUserhostAnswers(std::string_view nick);
    /// A USERHOST reply without an answer: takes out the newest USERHOST entry, if any.
    std::optional<LookupEntry> takeUnanswered();
    /// The status line that reports an unanswered entry, or "*** /userhost: No such user." without one.
    static std::string noSuchUserText(const std::optional<LookupEntry>& entry);

    /// Newest first.
    const std::vector<LookupEntry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    template <class Test>
    std::vector<LookupEntry> take(Test test);

    std::vector<LookupEntry> entries_;
};

}  // namespace irc
