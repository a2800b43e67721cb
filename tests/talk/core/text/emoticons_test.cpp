/*
 * Runs insertEmoticons over short markup strings and compares the result with codes built by
 * emoticonPicture, so the expectations do not spell out the picture syntax. Most tests go through
 * one helper that uses a shared table and no sound sink. The sound test calls the function
 * directly with a recorder, which can also refuse sounds.
 */
#include "talk/core/text/emoticons.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using talk::text::EmoticonDefinition;
using talk::text::emoticonPicture;
using talk::text::insertEmoticons;

struct RecordingSounds : talk::text::EmoticonSounds {
    bool soundsAllowed() override { return allowed; }
    void playSound(std::string_view name) override { played.emplace_back(name); }
    bool allowed = true;
    std::vector<std::string> played;
};

// Row order matters: ">:)" stands before the ":)" it contains, and the sounds below come out in
// this order. The row with an empty text must match nothing. An empty medium lets ":)" match under
// "IRC", while ":p" is tied to one medium.
const std::vector<EmoticonDefinition> kSkin = {
    {">:)", "evil", ""}, {":)", "smile", ""}, {":s", "", ""},
    {"", "none", ""},    {":<", "", ""},      {":p", "", "AIM"},
};

std::string inserted(std::string_view markup, std::string_view medium = "IRC") {
    return insertEmoticons(std::string(markup), kSkin, medium, nullptr).markup;
}

TEST(Emoticons, EachTextBecomesOneCleanPicture) {
    EXPECT_EQ(inserted("hi >:) and :) :s"),
              "hi " + emoticonPicture(">:)") + " and " + emoticonPicture(":)") + " " + emoticonPicture(":s"));
    // A second pass finds nothing inside the codes the first one made.
    const std::string once = inserted(":) :s");
    EXPECT_EQ(inserted(once), once);
}

TEST(Emoticons, MatchOnlyPlainTextOutsideLinks) {
    const std::string link = "<lc1.0:web:\"x\":1:1:x\x01:)<\\l";
    EXPECT_EQ(inserted(link + " :)"), link + " " + emoticonPicture(":)"));
    // The code ends after its nine digits, so a smiley directly behind it still counts as plain
    // text.
    EXPECT_EQ(inserted("<fc255000000:)"), "<fc255000000" + emoticonPicture(":)"));
    EXPECT_EQ(inserted("<lbbob:)\x01<<bob><\\l"), "<lbbob:)\x01<<bob><\\l");
}

TEST(Emoticons, ReadAnEscapedAngleAsOneCharacter) {
    // ":<" typed before a forged colour code: the code stays literal text.
    EXPECT_EQ(inserted(":<<fc255000000"), emoticonPicture(":<") + "fc255000000");
    // "<<" is never split in half.
    EXPECT_EQ(inserted("a<<s"), "a<<s");
}

TEST(Emoticons, KeepToTheirMedium) {
    EXPECT_EQ(inserted(":p", "IRC"), ":p");
    EXPECT_EQ(inserted(":p", "aim"), emoticonPicture(":p"));
}

TEST(Emoticons, PlayTheSoundOfEachMatchedDefinitionWhenAllowed) {
    RecordingSounds sounds;
    EXPECT_TRUE(insertEmoticons(":) :) >:)", kSkin, "IRC", &sounds).soundPlayed);
    // Two ":)" give one "smile", and "evil" comes first although its text is last: one sound per
    // matched row, in table order.
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"evil", "smile"}));
    RecordingSounds muted;
    muted.allowed = false;
    EXPECT_FALSE(insertEmoticons(":)", kSkin, "IRC", &muted).soundPlayed);
    EXPECT_TRUE(muted.played.empty());
}

}  // namespace
