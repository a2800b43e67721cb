// The wizard pages' decisions: leaving the Configure IRC page, storing it, and the add-buddy
// page's masks and contact text.

#include "dialog_conversation.h"

#include "irc/dialogs/wizards/wizard_rules.h"

namespace irc::dialogs::testing {
namespace {

// Four empty fields count as a page left alone and give no refusal. Once one field is filled, the
// first gap is named: with just "ann" the nickname passes and the alternate is refused.
TEST(WizardRules, TheConfigurePageStopsAtTheFirstEmptyFieldUnlessAllAreEmpty) {
    EXPECT_EQ(configureIrcRefusal({}), std::nullopt);
    const auto onlyNick = configureIrcRefusal({.nickname = "ann"});
    ASSERT_TRUE(onlyNick);
    EXPECT_STREQ(*onlyNick, "Please supply an alternate nickname!");
    EXPECT_EQ(
        configureIrcRefusal({.nickname = "a", .alternate = "b", .username = "c", .userInformation = "d"}),
        std::nullopt);
}

// The mask list is edited in place, so each call works on what the calls before it left. The text
// is the name, the number of masks and the masks joined by commas.
TEST(WizardRules, AFirstOwnMaskReplacesTheDefaultAndTheTextCountsTheMasks) {
    std::vector<std::string> masks{kAnyMask};
    EXPECT_EQ(buddyContactText("ann", masks), "ann:1:*!*@*");
    EXPECT_EQ(addBuddyMask(masks, "*!*ann@*.example.com"), MaskAdd::Added);
    // This mask differs from the stored one in case alone and still counts as a duplicate, so the
    // list stays at one entry.
    EXPECT_EQ(addBuddyMask(masks, "*!*ANN@*.example.com"), MaskAdd::Exists);
    EXPECT_EQ(addBuddyMask(masks, ""), MaskAdd::Empty);
    EXPECT_EQ(addBuddyMask(masks, "*!*@ann.example.org"), MaskAdd::Added);
    EXPECT_EQ(buddyContactText("ann", masks), "ann:2:*!*ann@*.example.com,*!*@ann.example.org");
}

class WizardStore : public EngineConversation {};

TEST_F(WizardStore, EmptyFieldsLeaveTheirSettingsAndTheNicknameReachesEveryServer) {
    engine.withState([](EngineState& state) {
        // The server has to be listed before the page is stored, because storing writes the
        // nickname into the servers it finds.
        state.servers.add(NewServer{.host = "irc.example.net"}, nullptr);
        state.settings.set(Var::Username, "kept");
        storeConfigureIrc(state, {.nickname = "ann", .alternate = "ann_"});
        EXPECT_EQ(*state.settings.getString(Var::Nickname), "ann");
        EXPECT_EQ(*state.settings.getString(Var::NicknameAlt), "ann_");
        EXPECT_EQ(*state.settings.getString(Var::Username), "kept");
        EXPECT_EQ(state.servers.find("irc.example.net")->nick, "ann");
        EXPECT_FALSE(state.settings.getBool(Var::IdentServer));
    });
}

}  // namespace
}  // namespace irc::dialogs::testing
