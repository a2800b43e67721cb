// Which of the user's saved icons a connection hands its medium when its console has stood.
#include "talk/features/buddyicon/saved_icons.h"

#include <gtest/gtest.h>

namespace talk::buddyicon {
namespace {

// Builds one saved record. A name of nullopt makes it an unnamed record, which is distinct from
// one tied to a connection.
settings::PersonalBuddyIcon icon(int medium, std::optional<std::string> name, std::string file) {
    settings::PersonalBuddyIcon made;
    made.mediumId = medium;
    made.realname = std::move(name);
    made.fileName = std::move(file);
    return made;
}

// Runs the choice over a fixed set of five records and returns the file names, in the order
// chosen.
std::vector<std::string> filesSent(bool oneForAll, int medium, std::optional<std::string> connection) {
    settings::TalkSettings settings;
    settings.oneIconForAll = oneForAll ? 1 : 0;
    // Medium -1 marks a record for every medium. The set mixes named and unnamed records, so a
    // choice that ignores either the medium or the name would return extra files.
    settings.personalIcons = {icon(-1, std::nullopt, "all.gif"), icon(-1, "Testnet", "all-named.gif"),
                              icon(1, "TESTNET", "medium-one.gif"),
                              icon(1, std::nullopt, "medium-one-unnamed.gif"),
                              icon(2, "Testnet", "medium-two.gif")};
    std::vector<std::string> files;
    for (const settings::PersonalBuddyIcon& chosen : savedIconsFor(settings, medium, connection)) {
        files.push_back(chosen.fileName);
    }
    return files;
}

TEST(SavedIcons, OneIconForAllSendsOnlyTheUnnamedRecordOfEveryMedium) {
    // Medium one has a record matching this name, but the single icon takes precedence over it,
    // and the named record for every medium is left out.
    EXPECT_EQ(filesSent(true, 1, "Testnet"), std::vector<std::string>{"all.gif"});
}

TEST(SavedIcons, OwnIconsMatchTheMediumAndTheNameInAnyCase) {
    EXPECT_EQ(filesSent(false, 1, "Testnet"), std::vector<std::string>{"medium-one.gif"});
    // A connection without a name gets the unnamed record, not each record of its medium.
    EXPECT_EQ(filesSent(false, 1, std::nullopt), std::vector<std::string>{"medium-one-unnamed.gif"});
    // A medium without records gets nothing: the records for every medium are no fallback.
    EXPECT_TRUE(filesSent(false, 3, "Testnet").empty());
}

}  // namespace
}  // namespace talk::buddyicon
