// The own buddy icon: the connection lines, the record of the picture on screen, the size limit,
// and the requests that tell the media.
#include "talk/features/prefs/own_icon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sdk/medium_requests.h"

namespace talk::prefs {
namespace {

// Tests the own-icon functions with a host that is its own request port and keeps a copy of what
// is sent. Control runs from a connection line, through the key made from it, to a record in
// `personalIcons` and a request to the connections concerned. The tests compare both ends: which
// instances were told, and which record holds the file and time. The fake clock moves at each
// reading, so equal times in a record and a request mean that both came from one reading.
struct Sent {
    std::int32_t instance;
    sdk::OwnBuddyIconRequest request;
    std::string path;
};

// The host hands itself out as the port, so the requests arrive in request() below. `live` can be
// changed in the middle of a test to imitate connections that open or close.
struct FakeIconHost : OwnIconHost, sdk::RequestPort {
    std::vector<LiveConnection> connections() const override { return live; }
    std::string mediumName(int mediumId) const override { return mediumId == 0 ? "IRC" : "AIM"; }
    std::optional<std::int64_t> fileSize(const std::string&) const override { return std::nullopt; }
    // Counts up before returning, so the first reading is 1001. The clock is mutable because the
    // interface makes now() const.
    std::int64_t now() const override { return ++clock; }
    sdk::RequestPort& requests() override { return *this; }
    std::intptr_t request(sdk::Component target, std::int32_t code, std::int32_t instance,
                          void* block) override {
        EXPECT_EQ(target, sdk::Component::connect);
        EXPECT_EQ(code, 45);
        const auto& request = *static_cast<const sdk::OwnBuddyIconRequest*>(block);
        // The path is copied because the block and its string belong to the caller, and the checks
        // run after the call returns. A null path is written as "(null)" so that it differs from
        // an empty one.
        sent.push_back({instance, request, request.path != nullptr ? request.path : "(null)"});
        return 0;
    }
    std::vector<LiveConnection> live;
    std::vector<Sent> sent;
    mutable std::int64_t clock = 1000;
};

class OwnIcon : public ::testing::Test {
protected:
    FakeIconHost host;
    settings::TalkSettings settings;
};

TEST_F(OwnIcon, ConnectionLinesNameTheConnectionAndFindItAgainOrNot) {
    EXPECT_EQ(connectionChoices(host).size(), 1u);
    EXPECT_EQ(connectionChoices(host)[0].text, "No Active Connections");
    // The placeholder line stands for no connection and gives no key. The temporary vector lives
    // until the full expression ends, long enough for the pointer into it.
    EXPECT_FALSE(iconKey(host, false, &connectionChoices(host)[0]));

    host.live = {{0, -1, "console", "net", 9}, {0, 1, "vello", "EFnet", 11}, {1, 2, "aimer", "AIM", 12}};
    const std::vector<ConnectionChoice> choices = connectionChoices(host);
    // The first live item has connection number -1 and gets no line, which leaves two of the
    // three.
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].text, "vello (IRC)");
    EXPECT_EQ(choices[1].text, "aimer (AIM)");
    // The key uses the connection's name, "AIM", and not the "aimer" shown in the line.
    EXPECT_EQ(iconKey(host, false, &choices[1])->connectionName, "AIM");

    // Index 1 is "vello"; the item with -1 at index 0 stays. `choices` was built earlier and still
    // holds a line for the lost connection.
    host.live.erase(host.live.begin() + 1);  // the console of EFnet closed while the page is open
    EXPECT_FALSE(iconKey(host, false, &choices[0]));
    // The key is looked up before anything is done, so a lost connection means false and no
    // request.
    EXPECT_FALSE(setOwnIcon(settings, host, false, &choices[0], "me.gif"));
    EXPECT_TRUE(host.sent.empty());
}

TEST_F(OwnIcon, OneIconForAllTellsEveryConnectionAndKeepsOneRecord) {
    host.live = {
        {0, 1, "a", "EFnet", 11}, {0, 2, "b", "DALnet", 12}, {1, 3, "c", "AIM", 13}, {0, -1, "x", "", 9}};
    // Emptied so that the count of one below can only be the record this call makes.
    settings.personalIcons.clear();
    // With one icon for all no line is needed, so the null choice is valid here.
    ASSERT_TRUE(setOwnIcon(settings, host, true, nullptr, "me.gif"));
    ASSERT_EQ(host.sent.size(), 3u);
    EXPECT_EQ(host.sent[0].instance, 11);
    EXPECT_EQ(host.sent[2].instance, 13);
    EXPECT_EQ(host.sent[2].request.mediumId, 1);
    EXPECT_EQ(host.sent[2].path, "me.gif");
    ASSERT_EQ(settings.personalIcons.size(), 1u);
    // A medium of -1 marks the record that serves every medium.
    EXPECT_EQ(settings.personalIcons[0].mediumId, -1);
    EXPECT_FALSE(settings.personalIcons[0].realname);
    EXPECT_EQ(settings.personalIcons[0].timestamp, host.sent[2].request.timeStamp);

    host.sent.clear();
    const std::vector<ConnectionChoice> choices = connectionChoices(host);
    ASSERT_TRUE(setOwnIcon(settings, host, false, &choices[1], ""));  // "&Clear" for DALnet alone
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].instance, 12);
    EXPECT_EQ(host.sent[0].path, "(null)");
    // The record for DALnet is added beside the general one, which stays for the other
    // connections.
    EXPECT_EQ(settings.personalIcons.size(), 2u);
    // The lookup ignores case: "dalnet" finds "DALnet". The equal time proves that the new record
    // was found, as the general one carries an earlier time.
    EXPECT_EQ(iconRecord(settings, {0, std::string("dalnet")}).timestamp, host.sent[0].request.timeStamp);
}

TEST_F(OwnIcon, TheSizeLimitIsSevenKilobytesAndAnUnreadableSizeChangesNothing) {
    EXPECT_EQ(checkChosenIcon(7168), IconCheck::accepted);
    EXPECT_EQ(checkChosenIcon(7169), IconCheck::tooLarge);
    // An empty file passes, so a size of 0 must not be confused with a size that could not be
    // read.
    EXPECT_EQ(checkChosenIcon(0), IconCheck::accepted);
    EXPECT_EQ(checkChosenIcon(std::nullopt), IconCheck::unreadable);
}

TEST_F(OwnIcon, ADownloadedIconServesEveryConnectionUnlessTheLastRecordIsOneMediumOrTheCopyFails) {
    namespace fs = std::filesystem;
    const fs::path config =
        fs::temp_directory_path() /
        ("own_icon_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(config);
    const fs::path downloaded = config / "download.gif";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the file is copied.
    std::ofstream(downloaded, std::ios::binary) << "GIF89a";
    host.live = {{0, -1, "dcc", "DCC", 9}, {0, 1, "vello", "EFnet", 11}, {1, 2, "aimer", "AIM", 12}};

    // No record yet: one for every medium is made and filled, and every connection but -1 is told.
    ASSERT_TRUE(adoptDownloadedIcon(settings, host, downloaded.string(), config));
    ASSERT_EQ(settings.personalIcons.size(), 1u);
    const fs::path kept = config / "buddyicons" / "mybuddyicon";
    // The record names the copy under the config folder and not the download, so the icon no
    // longer depends on the downloaded file.
    EXPECT_EQ(settings.personalIcons[0].fileName, kept.string());
    EXPECT_EQ(settings.personalIcons[0].timestamp, 1001);
    EXPECT_TRUE(fs::exists(kept));
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[0].instance, 11);
    EXPECT_EQ(host.sent[1].request.mediumId, 1);
    EXPECT_EQ(host.sent[1].path, kept.string());

    // A missing download changes nothing and tells nobody; nor does a last record of one medium.
    host.sent.clear();
    EXPECT_FALSE(adoptDownloadedIcon(settings, host, (config / "missing.gif").string(), config));
    // The time is still 1001, so a failed copy leaves the existing record as it was.
    EXPECT_EQ(settings.personalIcons[0].timestamp, 1001);
    // Only the last record decides. The general one is still first in the list, yet this one for
    // medium 1 is enough to refuse the icon.
    settings.personalIcons.push_back({1, 5, 0, std::string("AIM"), "aim.gif"});
    EXPECT_FALSE(adoptDownloadedIcon(settings, host, downloaded.string(), config));
    EXPECT_EQ(settings.personalIcons.back().fileName, "aim.gif");
    EXPECT_TRUE(host.sent.empty());
    settings::TalkSettings empty;
    EXPECT_FALSE(adoptDownloadedIcon(empty, host, (config / "missing.gif").string(), config));
    // With no record to start from, a failed copy must not leave a new, empty one behind.
    EXPECT_TRUE(empty.personalIcons.empty());

    std::error_code ignored;
    // With an error code given, a folder that cannot be removed does not throw and so does not
    // fail the test.
    fs::remove_all(config, ignored);
}

}  // namespace
}  // namespace talk::prefs
