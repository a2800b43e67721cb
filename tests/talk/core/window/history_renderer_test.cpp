/*
 * Drives a HistoryRenderer against a recording window, with services that note sounds, addresses
 * and matched texts. Preparing turns a record's raw fields into markup once, and formatting makes
 * a line of it. Arrival combines these with logging, storing and drawing, while held records wait
 * in the history until drawHeld. The last tests cover a line that is logged without being shown
 * and the buffer written to a file.
 */
#include "talk/core/window/history_renderer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "renderer_window.h"
#include "richtext/markup/markup_plain.h"

namespace talk::window {
namespace {

using Window = RecordingWindow;

class Sounds : public text::EmoticonSounds {
public:
    bool soundsAllowed() override { return true; }
    void playSound(std::string_view name) override { played.emplace_back(name); }
    std::vector<std::string> played;
};

class Urls : public text::UrlListener {
public:
    void urlFound(std::string_view address) override { found.emplace_back(address); }
    std::vector<std::string> found;
};

RecordPtr message(const char* sender, const char* text,
                  sdk::EventCode code = sdk::EventCode::channelMessage) {
    auto record = std::make_unique<MessageRecord>();
    record->code = code;
    record->windowKey = "#c";
    record->nick = optionalText(sender);
    record->text = optionalText(text);
    return record;
}

class Renderer : public ::testing::Test {
protected:
    // The renderer member is already constructed when this body runs. It still works with what is
    // set here, and with what single tests change later, so it must look at the shared services
    // and not at a copy taken early.
    Renderer() {
        services.format = &format;
        services.emoticons = emoticons;
        services.sounds = &sounds;
        services.urls = &urls;
        // Notes only the text, not the sender, so a test can see how often matching ran and on
        // what.
        services.wordMatch = [this](std::optional<std::string>&, std::optional<std::string>& text) {
            matched.push_back(text.value_or(""));
        };
    }

    text::FormatEnvironment format;
    std::vector<text::EmoticonDefinition> emoticons = {{":)", "smile", ""}};
    Sounds sounds;
    Urls urls;
    std::vector<std::string> matched;
    // Services and window must stay declared before the renderer, since members are initialised in
    // order of declaration and the renderer is given both.
    PipelineServices services;
    Window window;
    HistoryRenderer renderer{window, services};
    MessageHistory history;
};

TEST_F(Renderer, PreparesARecordOnceAndMatchesWordsInTheTransformedText) {
    RecordPtr record = message("bob", "a<b :) http://a.example/x");
    // In these tests the result is true where a smiley's sound is played, not merely where the
    // record changed.
    EXPECT_TRUE(renderer.prepare(*record, false));
    const std::string once = *record->text;
    EXPECT_NE(once.find("a<<b"), std::string::npos);
    // A second run must leave the text alone. Escaping again would turn "a<<b" into "a<<<<b", and
    // the address and sound would be reported twice.
    EXPECT_FALSE(renderer.prepare(*record, false));
    EXPECT_EQ(*record->text, once);
    ASSERT_EQ(matched.size(), 1u);
    EXPECT_EQ(matched[0], once);  // word matching sees the links and pictures in place
    EXPECT_EQ(urls.found, (std::vector<std::string>{"http://a.example/x"}));
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"smile"}));

    RecordPtr join = message("bob", "#c", sdk::EventCode::otherJoined);
    renderer.prepare(*join, false);
    EXPECT_EQ(matched.size(), 1u);  // only messages are matched
}

TEST_F(Renderer, ReadsAHostMediumsMessageAsHtmlWithItsPicture) {
    // The clock value in the name keeps runs apart, so a picture left by an earlier run cannot
    // satisfy the check.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("renderer-pictures-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    services.pictureDirectory = folder;
    // This medium makes the renderer read the text as HTML instead of escaping its tags.
    window.medium = 2;
    // The image and its data are tied together by ID "1", and SIZE gives the four bytes of "GIF8".
    // The "..\\" in the source must not lead out of the folder: the file is expected as x.gif
    // directly inside it.
    const std::string html =
        "<HTML><BODY><B>a&lt;b</B> <A HREF=\"http://b.example/\">b</A><IMG SRC=\"..\\x.gif\" ID=\"1\">"
        "</BODY></HTML><BINARY><DATA ID=\"1\" SIZE=\"4\">GIF8</DATA></BINARY>";
    RecordPtr record = message("bob", html.c_str());
    renderer.prepare(*record, false);
    // "&lt;" is decoded to "<" and then escaped as "<<", so it stays text within the bold codes.
    EXPECT_NE(record->text->find("<ha<<b<\\h"), std::string::npos) << *record->text;
    EXPECT_EQ(urls.found, (std::vector<std::string>{"http://b.example/"}));
    std::ifstream picture(folder / "x.gif", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(picture), {}), "GIF8");
    // Closed first, because Windows does not delete a file that is still open.
    picture.close();
    std::filesystem::remove_all(folder);
}

TEST_F(Renderer, AReplayedTextPlaysNoSoundButItsSenderDoes) {
    RecordPtr record = message("bob", ":)");
    // The smiley is in the replayed text, so it stays silent. Below, the smiley is in the sender's
    // name and the result is true even on replay.
    EXPECT_FALSE(renderer.prepare(*record, true));
    EXPECT_TRUE(sounds.played.empty());
    RecordPtr fromSmiley = message(":)", "hi");
    EXPECT_TRUE(renderer.prepare(*fromSmiley, true));
}

TEST_F(Renderer, ConvertsUtf8WithoutMakingALiveCode) {
    const text::Latin1Converter latin1;
    services.charset = &latin1;
    // The first three bytes are a fullwidth "<" (U+FF1C), which Latin-1 lacks. Converting it to a
    // plain "<" would form the live code "<fc255000000", so a "?" is expected.
    RecordPtr record = message("bob",
                               "\xEF\xBC\x9C"
                               "fc255000000 caf\xC3\xA9");
    record->utf8 = true;
    renderer.prepare(*record, false);
    EXPECT_EQ(*record->text, "?fc255000000 caf\xE9");
    EXPECT_EQ(richtext::stripMarkup(*record->text), "?fc255000000 caf\xE9");
}

TEST_F(Renderer, TheEchoOfAnOwnActionShowsItsBoldAsBold) {
    // The engine's echo of "/me" carries the action's text where other lines have the sender.
    RecordPtr echo = message("\x02waves\x02", "me", sdk::EventCode::ownAction);
    renderer.prepare(*echo, false);
    // The style bytes are converted in the nick field too, because this echo holds its action text
    // there and the own nick in the text field.
    EXPECT_EQ(*echo->nick, "<hwaves<\\h");
    EXPECT_EQ(richtext::stripMarkup(renderer.formatRecord(*echo).line), "* me waves")
        << "no control byte is drawn";
}

TEST_F(Renderer, LogsEachRecordOnArrivalAndDrawsHeldOnesOnceInOrder) {
    // The first flag marks a replayed record, the second a held one. Replayed records and focus
    // lines are not logged, and held ones are logged at once but not drawn.
    renderer.arrive(history, message("bob", "one"), false, false);
    renderer.arrive(history, message("bob", "two"), false, true);
    renderer.arrive(history, message("bob", "three"), false, true);
    renderer.arrive(history, message(nullptr, nullptr, sdk::EventCode::focusLine), false, true);
    renderer.arrive(history, message("bob", "old"), true, true);
    EXPECT_EQ(window.log, (std::vector<std::string>{"<bob> one", "<bob> two", "<bob> three"}));
    EXPECT_EQ(window.shown(), (std::vector<std::string>{"<bob> one"}));

    renderer.redrawAll(history);  // the held records wait for the hold to end
    EXPECT_EQ(window.shown(), (std::vector<std::string>{"<bob> one"}));
    renderer.drawHeld(history);
    // The second call must add nothing, since the held records are already drawn.
    renderer.drawHeld(history);
    const std::vector<std::string> all = window.shown();
    ASSERT_EQ(all.size(), 5u);  // the focus rule has a line of its own
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 3),
              (std::vector<std::string>{"<bob> one", "<bob> two", "<bob> three"}));
    EXPECT_EQ(all.back(), "<bob> old");
    // The rule is the fourth line, index 3, between "three" and "old", which is its place in the
    // order of arrival.
    EXPECT_EQ(window.rules(), std::vector<int>{3});
    renderer.redrawAll(history);
    EXPECT_EQ(window.shown(), all);
    EXPECT_EQ(window.rules(), std::vector<int>{3});
    // Redrawing does not log again, so the count is still the three live messages.
    EXPECT_EQ(window.log.size(), 3u);
}

TEST_F(Renderer, AnOwnLineOfAWindowThatClosesIsLoggedButNotShown) {
    RecordPtr own = message("me", "bye <b :)", sdk::EventCode::ownMessage);
    renderer.logWithoutShowing(*own);
    ASSERT_EQ(window.log.size(), 1u);
    // The log holds plain text: "<b" is neither doubled nor taken for a code, and the smiley stays
    // as typed.
    EXPECT_NE(window.log[0].find("bye <b :)"), std::string::npos) << window.log[0];
    EXPECT_TRUE(window.shown().empty());
    EXPECT_EQ(history.size(), 0);
}

TEST_F(Renderer, WritesTheBufferOldestFirstBetweenItsHeadLines) {
    renderer.arrive(history, message("bob", "hi"), false, false);
    renderer.arrive(history, message("eve", "yo"), false, false);
    const std::string stamp = "Thu Jan 01 13:30:00 1970";
    const std::string block = renderer.bufferText(history, stamp);
    // The caller supplies the stamp, which appears unchanged in both the start and the end line.
    EXPECT_EQ(block, std::string(48, '-') + "\nStart of #c buffer: " + stamp +
                         "\n<bob> hi\n<eve> yo\nEnd of #c buffer: " + stamp + "\n");

    const std::filesystem::path path = std::filesystem::temp_directory_path() / "velloran_buffer_test.log";
    // The function appends, so a file left by an earlier run would raise the number of blocks
    // above two.
    std::filesystem::remove(path);
    ASSERT_TRUE(appendBufferFile(path.string(), block));
    ASSERT_TRUE(appendBufferFile(path.string(), block));
    std::stringstream content;
    {
        std::ifstream file(path, std::ios::binary);
        content << file.rdbuf();
    }
    const std::string text = content.str();
    std::size_t blocks = 0;
    // Each search starts one past the last hit, so every start line is counted once.
    for (std::size_t at = text.find("Start of #c buffer"); at != std::string::npos;
         at = text.find("Start of", at + 1)) {
        ++blocks;
    }
    EXPECT_EQ(blocks, 2u);
    std::filesystem::remove(path);
    // The path was just removed, so its subfolder does not exist. Failure to open is reported as
    // false, not thrown.
    EXPECT_FALSE(appendBufferFile((path / "no" / "such").string(), block));
}

}  // namespace
}  // namespace talk::window
