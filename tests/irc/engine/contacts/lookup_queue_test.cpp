/*
 * Checks how waiting lookups are stored, matched to answers and given up. Entries are added with
 * queue(), then leave by a USERHOST answer, a WHOIS answer or a "no such user" reply. Each route
 * must leave the other entries in place, since several requests can wait at once.
 */
#include "irc/engine/state/lookup_queue.h"

#include <gtest/gtest.h>

namespace irc {
namespace {

LookupEntry ban(std::string channel, std::string nick) {
    // The kind is a base value with a number added. The /ban text expected further down shows that
    // such a kind is still recognised as a ban.
    return {.kind = kLookupForBan + 3, .key = std::move(channel), .subject = std::move(nick)};
}

TEST(LookupQueue, AnAnswerCompletesOnlyTheEntriesForItsNick) {
    LookupQueue queue;
    EXPECT_TRUE(queue.queue(ban("#a", "x")));
    EXPECT_TRUE(queue.queue(ban("#a", "y")));
    EXPECT_TRUE(queue.queue({.kind = kLookupForDns, .key = "", .subject = "y"}));
    EXPECT_TRUE(queue.queue({.kind = kLookupForFriend, .key = "y", .subject = "y"}));

    const std::vector<LookupEntry> forY = queue.takeUserhostAnswers("Y");
    // Newest first, and "Y" finds "y". The friend entry has the same nick but stays, because it
    // waits for a WHOIS answer.
    EXPECT_EQ(forY,
              (std::vector<LookupEntry>{{.kind = kLookupForDns, .key = "", .subject = "y"}, ban("#a", "y")}));
    EXPECT_EQ(queue.takeUserhostAnswers("y"), std::vector<LookupEntry>{});
    EXPECT_EQ(queue.takeUserhostAnswers("x"), std::vector<LookupEntry>{ban("#a", "x")});
    // The WHOIS entry waited through all of it.
    EXPECT_EQ(queue.takeWhoisAnswers("nobody"), std::vector<LookupEntry>{});
    EXPECT_EQ(queue.takeWhoisAnswers("y").size(), 1u);
    EXPECT_TRUE(queue.empty());
}

TEST(LookupQueue, ADuplicateIsTheSameKindKeyAndSubject) {
    LookupQueue queue;
    EXPECT_TRUE(queue.queue({.kind = kLookupForFriendMask, .key = "someone", .subject = "ann"}));
    // Key and subject are both compared without regard to case, so this repeats the entry above.
    EXPECT_FALSE(queue.queue({.kind = kLookupForFriendMask, .key = "SOMEONE", .subject = "Ann"}));
    EXPECT_TRUE(queue.queue({.kind = kLookupForFriendMask, .key = "someone", .subject = "bob"}));
    EXPECT_TRUE(queue.queue({.kind = kLookupForFriend, .key = "someone", .subject = "someone"}));
    // The two DNS entries share kind and empty key, and their subjects alone keep them apart.
    EXPECT_TRUE(queue.queue({.kind = kLookupForDns, .key = "", .subject = "a"}));
    EXPECT_TRUE(queue.queue({.kind = kLookupForDns, .key = "", .subject = "b"}));
    // Six calls, one of them refused.
    EXPECT_EQ(queue.entries().size(), 5u);
}

TEST(LookupQueue, NoSuchUserReportsTheNewestUserhostEntry) {
    LookupQueue queue;
    // With nothing waiting, the text falls back to /userhost.
    EXPECT_EQ(LookupQueue::noSuchUserText(queue.takeUnanswered()), "*** /userhost: No such user.\n");
    queue.queue(ban("#a", "x"));
    queue.queue({.kind = kLookupForDns, .key = "", .subject = "d"});
    queue.queue({.kind = kLookupForFriend, .key = "f", .subject = "f"});
    // The friend entry is newer but waits for a WHOIS, so it is passed over and the DNS entry is
    // reported.
    EXPECT_EQ(LookupQueue::noSuchUserText(queue.takeUnanswered()), "*** /dns: Couldn't locate user d\n");
    EXPECT_EQ(LookupQueue::noSuchUserText(queue.takeUnanswered()), "*** /ban: No such user.\n");
    queue.queue({.kind = kLookupForUnban, .key = "#a", .subject = "u"});
    EXPECT_EQ(LookupQueue::noSuchUserText(queue.takeUnanswered()), "*** /unban: Couldn't locate user u\n");
    // The friend entry has outlasted all the failures.
    EXPECT_EQ(queue.entries().size(), 1u);
}

}  // namespace
}  // namespace irc
