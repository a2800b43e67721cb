/*
 * Holds the nick lookups waiting for a server reply, newest first and without duplicates, and
 * hands them out as replies arrive. The kind of an entry decides which reply it waits for, and
 * whether the nick is matched against its key or its subject. Taking an entry removes it, so one
 * reply cannot serve it twice.
 */
#include "irc/engine/state/lookup_queue.h"

#include "base/ascii.h"

#include <algorithm>

namespace irc {

// Ban is tested as a bit, so a kind that combines it with other bits counts too; the other kinds
// must match exactly.
bool isUserhostKind(int kind) {
    return (kind & kLookupForBan) != 0 || kind == kLookupForDns || kind == kLookupForUnban ||
           kind == kLookupForOwnAddress;
}

namespace {

// Two entries are the same request when kind, key and subject agree, the last two without regard
// to case.
bool sameEntry(const LookupEntry& a, const LookupEntry& b) {
    return a.kind == b.kind && base::equalsFolded(a.key, b.key) && base::equalsFolded(a.subject, b.subject);
}

}  // namespace

bool LookupQueue::contains(const LookupEntry& entry) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LookupEntry& e) { return sameEntry(e, entry); });
}

bool LookupQueue::queue(LookupEntry entry) {
    if (contains(entry)) {
        return false;
    }
    entries_.insert(entries_.begin(), std::move(entry));
    return true;
}

bool LookupQueue::remove(const LookupEntry& entry) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const LookupEntry& e) { return sameEntry(e, entry); });
    if (found == entries_.end()) {
        return false;
    }
    entries_.erase(found);
    return true;
}

template <class Test>
std::vector<LookupEntry> LookupQueue::take(Test test) {
    std::vector<LookupEntry> taken;
    // Copying inside the predicate is sound because `erase_if` tests each entry once and in order,
    // so the result keeps the queue's newest-first order.
    std::erase_if(entries_, [&](const LookupEntry& e) {
        if (!test(e)) {
            return false;
        }
        taken.push_back(e);
        return true;
    });
    return taken;
}

std::vector<LookupEntry> LookupQueue::takeWhoisAnswers(std::string_view nick) {
    return take([&](const LookupEntry& e) {
        // These entries carry the nick in `key`, the userhost kinds in `subject`.
        // `kLookupForKnown` entries are left in the queue here.
        return !isUserhostKind(e.kind) && e.kind != kLookupForKnown && base::equalsFolded(e.key, nick);
    });
}

std::vector<LookupEntry> LookupQueue::takeUserhostAnswers(std::string_view nick) {
    return take(
        [&](const LookupEntry& e) { return isUserhostKind(e.kind) && base::equalsFolded(e.subject, nick); });
}

// Gives up the newest userhost entry without matching a nick, or nothing when no such entry waits.
std::optional<LookupEntry> LookupQueue::takeUnanswered() {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [](const LookupEntry& e) { return isUserhostKind(e.kind); });
    if (found == entries_.end()) {
        return std::nullopt;
    }
    // Copied before the erase, which invalidates `found`.
    LookupEntry entry = *found;
    entries_.erase(found);
    return entry;
}

std::string LookupQueue::noSuchUserText(const std::optional<LookupEntry>& entry) {
    if (!entry) {
        return "*** /userhost: No such user.\n";
    }
    // The same bit test as in `isUserhostKind`, made first so that combined ban kinds get the ban
    // text. Kinds matched by neither test fall through to the last text.
    if ((entry->kind & kLookupForBan) != 0) {
        return "*** /ban: No such user.\n";
    }
    if (entry->kind == kLookupForUnban) {
        return "*** /unban: Couldn't locate user " + entry->subject + "\n";
    }
    return "*** /dns: Couldn't locate user " + entry->subject + "\n";
}

}  // namespace irc
