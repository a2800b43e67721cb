// The ranks and channel modes a server announces in its 005 reply: NAMES entries, mode changes,
// messages to the members of one rank, and friends and enemies whose ident is unconfirmed.

#include "conversation.h"
#include "memory_files.h"

#include <algorithm>

namespace irc::testing {
namespace {

constexpr const char* kInspircdFeatures =
    "PREFIX=(qaohv)~&@%+ CHANMODES=IXbeg,k,Hfjl,ACKMNOPQRSTcimnprstz STATUSMSG=~&@%+ :are supported";

/// Joins #c as its operator after the server's features, if any.
template <class Base>
class RankedChannel : public Base {
protected:
    using Base::Base;
    using Base::server;

    void joinAfter(const std::string& features) {
        this->connect();
        this->registerAs("vellouser");
        if (!features.empty()) {
            server.send(":hub 005 vellouser " + features);
        }
        server.send(":vellouser!~v@me.example.com JOIN :#c");
        server.expect("MODE #c");
        server.expect("MODE #c b");
        server.expect("WHO #c");
    }
    /// The members of #c as "nick" with "@" for an operator and "+" for voice, sorted.
    std::string members() {
        const int id = this->connectionId();
        return this->engine.withState([&](EngineState& state) {
            std::vector<std::string> shown;
            if (ChannelRecord* record = state.channels.find(id, "#c")) {
                for (const ChannelMember& member : record->members) {
                    shown.push_back(member.nick + (member.op ? "@" : "") + (member.voice ? "+" : ""));
                }
            }
            std::sort(shown.begin(), shown.end());
            std::string text;
            for (const std::string& one : shown) {
                text += (text.empty() ? "" : " ") + one;
            }
            return text;
        });
    }
    /// What the host's nick list was told by NAMES replies, in the same form, in order.
    std::string listed() {
        std::string text;
        for (const NamesBatch& batch : this->host.names) {
            for (const NamesEntry& entry : batch.entries) {
                text +=
                    (text.empty() ? "" : " ") + entry.nick + (entry.op ? "@" : "") + (entry.voice ? "+" : "");
            }
        }
        return text;
    }
};

struct RankCase {
    const char* name;
    const char* features;
    const char* names;
    const char* mode;
    const char* members;
};

class Ranks : public RankedChannel<Conversation>, public ::testing::WithParamInterface<RankCase> {};

TEST_P(Ranks, NamesAndModesFollowWhatTheServerAnnounced) {
    const RankCase& row = GetParam();
    joinAfter(row.features);
    server.send(std::string(":hub 353 vellouser = #c :") + row.names);
    server.send(std::string(":op!o@h MODE #c ") + row.mode);
    EXPECT_EQ(members(), row.members);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, Ranks,
    ::testing::Values(
        // Without a word from the server: operator, half-operator (neither) and voice; "h" takes a nick.
        RankCase{"none", "", "@op +voice %half plain", "+hv plain newbie",
                 "half newbie+ op@ plain vellouser voice+"},
        RankCase{"inspircd", kInspircdFeatures, "~owner &admin @op %half +voice plain",
                 "+qvH newbie plain 10:1d", "admin@ half newbie@ op@ owner@ plain+ vellouser voice+"},
        // Only operator and voice: "h" is a channel mode without a parameter here.
        RankCase{"two ranks", "PREFIX=(ov)@+ :are supported", "@op", "+hv bob", "bob+ op@ vellouser"},
        // Several symbols per name, as servers send them to clients that asked for all ranks.
        RankCase{"multi-prefix", kInspircdFeatures, "~@owner @+both", "+v-q owner owner",
                 "both@+ owner@+ vellouser"},
        // A type B letter always takes a parameter, a type C one only when set.
        RankCase{"modes only", "CHANMODES=beI,kL,lj,imnpst :are supported", "bob carol",
                 "+Ljv #over 5:10 bob", "bob+ carol vellouser"},
        RankCase{"type C unset", "CHANMODES=beI,kL,lj,imnpst :are supported", "+bob carol", "-jv bob",
                 "bob carol vellouser"},
        // A server without ranks at all: nothing is stripped and no letter takes a nick.
        RankCase{"no ranks", "PREFIX= :are supported", "@op", "+o bob", "@op vellouser"}),
    [](const ::testing::TestParamInfo<RankCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

class RankEvents : public RankedChannel<Conversation> {};

TEST_F(RankEvents, TheNickListHearsNamesWithoutSymbolsAndOneOpEventPerOperator) {
    joinAfter(kInspircdFeatures);
    server.send(":hub 353 vellouser = #c :~owner &admin @op %half +voice plain ~vellouser");
    EXPECT_EQ(listed(), "owner@ admin@ op@ half voice+ plain");
    // The user's own rank above operator makes the user the channel's operator.
    const int id = connectionId();
    EXPECT_TRUE(engine.withState([&](EngineState& state) { return state.channels.find(id, "#c")->op; }));
    EXPECT_EQ(host.withCode(Event::Opped).back().nick, "vellouser");

    const auto opEvents = [&](Event code) { return host.withCode(code).size(); };
    const std::size_t opped = opEvents(Event::Opped);
    server.send(":op!o@h MODE #c +o owner");  // already an operator by a higher rank
    EXPECT_EQ(opEvents(Event::Opped), opped);
    server.send(":op!o@h MODE #c -q owner");  // still an operator by "o"
    EXPECT_EQ(opEvents(Event::Deopped), 0u);
    server.send(":op!o@h MODE #c -o owner");
    ASSERT_EQ(opEvents(Event::Deopped), 1u);
    EXPECT_EQ(host.withCode(Event::Deopped).back().nick, "owner");
    // A half-operator stays out of the operators, and their messages reach them by name.
    server.send(":op!o@h MODE #c -h+a half half");
    EXPECT_EQ(host.withCode(Event::Opped).back().nick, "half");
    EXPECT_EQ(members(), "admin@ half@ op@ owner plain vellouser@ voice+");
    // A nick copied with its rank symbol opens the query of the nick.
    type("#c", "/query ~owner");
    ASSERT_EQ(host.queries.size(), 1u);
    EXPECT_EQ(host.queries[0].nick, "owner");
}

TEST_F(RankEvents, AMessageToTheMembersOfOneRankShowsInTheChannelMarked) {
    joinAfter(kInspircdFeatures);
    server.send(":alice!a@h PRIVMSG @#c :ops only");
    server.send(":alice!a@h PRIVMSG ~#c :\1ACTION waves\1");
    server.send(":alice!a@h NOTICE &#c :admins");
    server.send(":alice!a@h PRIVMSG #c :everyone");
    const auto messages = host.withCode(Event::ChannelMessage);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].windowKey, "#c");
    EXPECT_EQ(messages[0].nick, "alice:@#c");
    EXPECT_EQ(messages[0].text, "ops only");
    EXPECT_EQ(messages[1].nick, "alice");
    ASSERT_EQ(host.withCode(Event::ChannelAction).size(), 1u);
    EXPECT_EQ(host.withCode(Event::ChannelAction)[0].windowKey, "#c");
    EXPECT_EQ(host.withCode(Event::ChannelAction)[0].nick, "alice:~#c");
    ASSERT_EQ(host.withCode(Event::ChannelNotice).size(), 1u);
    EXPECT_EQ(host.withCode(Event::ChannelNotice)[0].windowKey, "#c");
}

TEST_F(RankEvents, WithoutFeaturesOperatorsAndVoicedMembersCanBeAddressed) {
    joinAfter("");
    server.send(":alice!a@h PRIVMSG +#c :voiced");
    server.send(":alice!a@h PRIVMSG +modeless :a channel of its own kind");
    const auto messages = host.withCode(Event::ChannelMessage);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].windowKey, "#c");
    EXPECT_EQ(messages[0].nick, "alice:+#c");
    EXPECT_EQ(messages[1].windowKey, "+modeless");
    EXPECT_EQ(messages[1].nick, "alice");
}

/// Made before the engine, which reads its files at start.
struct Files {
    MemoryFiles files;
};

/// The engine's own friend and enemy lists, with joe!~joe@dial.example.com in #c: his server could
/// not confirm his ident.
class UnconfirmedIdent : public Files, public RankedChannel<Conversation> {
protected:
    UnconfirmedIdent() : RankedChannel(Files::files) {}

    void SetUp() override {
        joinAfter(kInspircdFeatures);
        server.send(":hub 353 vellouser = #c :@vellouser");
        server.send(":joe!~joe@dial.example.com JOIN :#c");
    }
};

TEST_F(UnconfirmedIdent, AFriendAddedByNickIsRecognisedOnRejoin) {
    type("#c", "/addf joe");
    EXPECT_TRUE(host.showedStatus("*** joe (*!joe@*.example.com) has been added to your friends list."));
    type("#c", "/addc joe #c +a");
    server.send(":joe!~joe@dial.example.com PART #c");
    server.send(":joe!~joe@dial.example.com JOIN :#c");
    EXPECT_TRUE(server.skipTo("MODE #c +o joe"));
}

TEST_F(UnconfirmedIdent, AnEnemyAddedWhilePresentIsKicked) {
    type("#c", "/adde *!joe@*.example.com #c 1");
    EXPECT_TRUE(server.skipTo("KICK #c joe :enemy (No reason)"));
}

}  // namespace
}  // namespace irc::testing
