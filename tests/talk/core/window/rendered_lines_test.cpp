// What a line looks like at the end of the road: the log line and the display lines that one
// arriving record gives, for a table of texts that exercise each step (escaping, links, emoticons,
// colour and style codes, the character set, the template and the display normalisation). Any
// change to a step must leave every byte of these the same.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "renderer_window.h"
#include "talk/core/settings/colour_table.h"
#include "talk/core/text/charset.h"
#include "talk/core/window/history_renderer.h"

namespace talk::window {
namespace {

/// A channel window that logs, with stamps and formatting as the global settings have them, 50
/// characters wide.
struct Window : RecordingWindow {
    // Replaces two defaults of RecordingWindow, whose stamps are off and whose width is 600.
    Window() {
        // Defers to the format environment, where the test below turns stamps on; this is why the
        // expected rows start with "[22:13]".
        stampChoice = 2;
        // At six pixels a character this makes 50 to a row. In "a long line" the first row shows
        // 48 characters up to "after ", and "that" would take it to 52, so it wraps. The second
        // row, with its "*** " in front and the space at its end, fills exactly 50. The measure
        // counts bytes, so an accented letter in UTF-8 is as wide as two characters.
        width = 300;
    }
};

/// What the listeners heard, each name followed by ";".
class Sounds : public text::EmoticonSounds {
public:
    // Sounds are allowed throughout, so an empty result means that none was asked for, not that
    // one was held back.
    bool soundsAllowed() override { return true; }
    // In the "emoticons" case ":)" appears twice, first and last, yet the expected result is
    // "smile;heart;": a sound is heard once for a line, however many times its picture is drawn.
    void playSound(std::string_view name) override { played += std::string(name) + ";"; }
    std::string played;
};

class Urls : public text::UrlListener {
public:
    void urlFound(std::string_view address) override { found += std::string(address) + ";"; }
    std::string found;
};

// One record and its four results. The fields down to utf8 fill the record; the others are what
// the window and the two listeners must have got from it.
struct Case {
    const char* name;
    // Picks the template around the text: a message gives "<bob> ", an action "* bob " and a join
    // a whole sentence after "*** ".
    sdk::EventCode code;
    // The sender goes through the text steps too. ":)" in a name draws a picture and plays its
    // sound, and "<op>" has its "<" doubled. A plain name is wrapped in a "<lb" code, while the
    // name with a picture and bold in it is not.
    const char* nick;
    // Null and "" are both tried and must give the same log line and the same row. A "<" is
    // doubled for the display, where it would otherwise start a code, and stays single in the log.
    const char* text;
    // Codes in here count as well: in the topic case the bold opened by "#c\x02x" runs on into the
    // rest of the sentence, and the log shows "#cx".
    const char* windowKey;
    // Given in some cases, but no expected log line or row contains it.
    const char* mask;
    // With true, C3 A9 turns into the single byte E9, and a character outside Latin-1 into "?".
    // The wide "<" before "h" thus becomes "?h" and can't turn into a bold code. With false the
    // same bytes pass unchanged.
    bool utf8;
    // One line without colour and style codes, in which a link is written twice: "(Link: address)"
    // and then the address as it stood in the text.
    const char* log;
    // One string for each row, top row first. A continued row sets the colours again and starts
    // with "*** " in italics. Some strings are split, as in "\x01" "ftp": without the split the
    // compiler would read the "f" as part of the hex number.
    std::vector<std::string> shown;
    // A ";" follows each address, in the order they stand in the text; "" means the listener was
    // not called.
    const char* urls;
    const char* sounds;
};

// clang-format off
const Case kCases[] = {
    {"plain words",
     sdk::EventCode::channelMessage, "bob", "m18 the build is green again", "#c", "bob@bob.example", false,
     "[22:13] <bob> m18 the build is green again",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000m18 the build is green again\x09"},
     "", ""},
    {"empty text",
     sdk::EventCode::channelMessage, "bob", "", "#c", nullptr, false,
     "[22:13] <bob> ",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000\x09"},
     "", ""},
    {"no text",
     sdk::EventCode::channelMessage, "bob", nullptr, "#c", nullptr, false,
     "[22:13] <bob> ",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000\x09"},
     "", ""},
    {"markup characters",
     sdk::EventCode::channelMessage, "bob", "a<b <<c> < <h<\\h <", "#c", nullptr, false,
     "[22:13] <bob> a<b <<c> < <h<\\h <",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000a<<b <<<<c> << <<h<<\\h <<\x09"},
     "", ""},
    {"a link",
     sdk::EventCode::channelMessage, "bob", "m2 see http://example.com/a?b=1 now", "#c", nullptr, false,
     "[22:13] <bob> m2 see (Link: http://example.com/a?b=1)http://example.com/a?b=1 now",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000m2 see <fc998000000<fc000000255<u<lc1.0:web:\"http%3A%2F%2Fexample%2Ecom%2Fa%3Fb%3D1\":1:1:http%3A%2F%2Fexample%2Ecom%2Fa%3Fb%3D1\x01http://example.com/a?b=1<\\l<fc999000000<\\u now\x09"},
     "http://example.com/a?b=1;", ""},
    {"links of each prefix",
     sdk::EventCode::channelMessage, "bob", "HTTPS://X.Y/z) ftp://f.g/h FTP://I \"www.a.b\" WWW.c.d", "#c", nullptr, false,
     "[22:13] <bob> (Link: HTTPS://X.Y/z)HTTPS://X.Y/z) (Link: ftp://f.g/h)ftp://f.g/h (Link: FTP://I)FTP://I \"(Link: www.a.b)www.a.b\" (Link: WWW.c.d)WWW.c.d",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000<fc998000000<fc000000255<u<lc1.0:web:\"HTTPS%3A%2F%2FX%2EY%2Fz\":1:1:HTTPS%3A%2F%2FX%2EY%2Fz\x01HTTPS://X.Y/z<\\l<fc999000000<\\u) <fc998000000<fc000000255<u<lc1.0:web:\"ftp%3A%2F%2Ff%2Eg%2Fh\":1:1:ftp%3A%2F%2Ff%2Eg%2Fh\x01" "ftp://f.g/h<\\l<fc999000000<\\u <fc998000000<fc000000255<u<lc1.0:web:\"FTP%3A%2F%2FI\":1:1:FTP%3A%2F%2FI\x01" "FTP://I<\\l<fc999000000<\\u ",
      "<bc999000000<fc198255000<i*** <n<fc000000000<bc999000000\"<fc998000000<fc000000255<u<lc1.0:web:\"www%2Ea%2Eb\":1:1:www%2Ea%2Eb\x01www.a.b<\\l<fc999000000<\\u\" <fc998000000<fc000000255<u<lc1.0:web:\"WWW%2Ec%2Ed\":1:1:WWW%2Ec%2Ed\x01WWW.c.d<\\l<fc999000000<\\u\x09"},
     "HTTPS://X.Y/z;ftp://f.g/h;FTP://I;www.a.b;WWW.c.d;", ""},
    {"a scheme before a host",
     sdk::EventCode::channelMessage, "bob", "go http://www.example.com/p?q=a%20b&c", "#c", nullptr, false,
     "[22:13] <bob> go (Link: http://www.example.com/p?q=a%20b&c)http://www.example.com/p?q=a%20b&c",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000go ",
      "<bc999000000<fc198255000<i*** <n<fc000000000<bc999000000<fc998000000<fc000000255<u<lc1.0:web:\"http%3A%2F%2Fwww%2Eexample%2Ecom%2Fp%3Fq%3Da%2520b%26c\":1:1:http%3A%2F%2Fwww%2Eexample%2Ecom%2Fp%3Fq%3Da%2520b%26c\x01http://www.example.com/p?q=a%20b&c<\\l<fc999000000<\\u\x09"},
     "http://www.example.com/p?q=a%20b&c;", ""},
    {"hosts that are no link",
     sdk::EventCode::channelMessage, "bob", "www. www.-x www.a", "#c", nullptr, false,
     "[22:13] <bob> www. www.-x (Link: www.a)www.a",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000www. www.-x <fc998000000<fc000000255<u<lc1.0:web:\"www%2Ea\":1:1:www%2Ea\x01www.a<\\l<fc999000000<\\u\x09"},
     "www.a;", ""},
    {"a link against codes",
     sdk::EventCode::channelMessage, "bob", "http://a.b/\x02x\x02y http://c.d/<e>", "#c", nullptr, false,
     "[22:13] <bob> (Link: http://a.b/)http://a.b/xy (Link: http://c.d/<e>)http://c.d/<e>",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000<fc998000000<fc000000255<u<lc1.0:web:\"http%3A%2F%2Fa%2Eb%2F\":1:1:http%3A%2F%2Fa%2Eb%2F\x01http://a.b/<\\l<fc999000000<\\u<hx<\\hy <fc998000000<fc000000255<u<lc1.0:web:\"http%3A%2F%2Fc%2Ed%2F%3Ce%3E\":1:1:http%3A%2F%2Fc%2Ed%2F%3Ce%3E\x01http://c.d/<<e><\\l<fc999000000<\\u\x09"},
     "http://a.b/;http://c.d/<e>;", ""},
    {"a written link code",
     sdk::EventCode::channelMessage, "bob", "<lc1.0:web: http://x.y", "#c", nullptr, false,
     "[22:13] <bob> <lc1.0:web: http://x.y",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000<<lc1.0:web: http://x.y\x09"},
     "", ""},
    {"colours and styles",
     sdk::EventCode::channelMessage, "bob", "m3 \x03" "04red\x03 \x02" "bold\x02 \x1funder\x1f \x0f" "end", "#c", nullptr, false,
     "[22:13] <bob> m3 red bold under \x0f" "end",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000m3 <fc255000000red<fc999000000<bc999000000 <hbold<\\h <uunder<\\u \x0f" "end\x09"},
     "", ""},
    {"colour pairs",
     sdk::EventCode::channelMessage, "bob", "\x03" "4,12bg\x03,5 x\x03" "99,99y\x03" "123 \x03" "1,", "#c", nullptr, false,
     "[22:13] <bob> bg,5 xy3 ,",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000<fc255000000<bc000000255bg<fc999000000<bc999000000,5 x<fc999000000<bc999000000y<fc0000002553 <fc000000000,\x09"},
     "", ""},
    {"emoticons",
     sdk::EventCode::channelMessage, "bob", ":) :-) ;) :D 8-) :'( :| <3 done:)", "#c", nullptr, false,
     "[22:13] <bob> :) :-) ;) :D 8-) :'( :| <3 done:)",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000<p:1.0:skin:\":)\":\":)\"\x01 <p:1.0:skin:\":-)\":\":-)\"\x01 <p:1.0:skin:\";)\":\";)\"\x01 <p:1.0:skin:\":D\":\":D\"\x01 <p:1.0:skin:\"8-)\":\"8-)\"\x01 <p:1.0:skin:\":'(\":\":'(\"\x01 <p:1.0:skin:\":|\":\":|\"\x01 <p:1.0:skin:\"<3\":\"<3\"\x01 done<p:1.0:skin:\":)\":\":)\"\x01\x09"},
     "", "smile;heart;"},
    {"emoticons beside links",
     sdk::EventCode::channelMessage, "bob", ":)http://a.b/c:) www.d.e/:)", "#c", nullptr, false,
     "[22:13] <bob> :)(Link: http://a.b/c:)http://a.b/c:) (Link: www.d.e/:)www.d.e/:)",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000<p:1.0:skin:\":)\":\":)\"\x01<fc998000000<fc000000255<u<lc1.0:web:\"http%3A%2F%2Fa%2Eb%2Fc%3A\":1:1:http%3A%2F%2Fa%2Eb%2Fc%3A\x01http://a.b/c:<\\l<fc999000000<\\u) <fc998000000<fc000000255<u<lc1.0:web:\"www%2Ed%2Ee%2F%3A\":1:1:www%2Ed%2Ee%2F%3A\x01www.d.e/:<\\l<fc999000000<\\u)\x09"},
     "http://a.b/c:;www.d.e/:;", "smile;"},
    {"an emoticon across a code",
     sdk::EventCode::channelMessage, "bob", ":\x02)\x02 :\x06) 8\x03" "4-)", "#c", nullptr, false,
     "[22:13] <bob> :) :) 8-)",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000:<h)<\\h :) 8<fc255000000-)\x09"},
     "", ""},
    {"UTF-8 kept as bytes",
     sdk::EventCode::channelMessage, "bob", "caf\xc3\xa9 \xe2\x82\xac", "#c", nullptr, false,
     "[22:13] <bob> caf\xc3\xa9 \xe2\x82\xac",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000caf\xc3\xa9 \xe2\x82\xac\x09"},
     "", ""},
    {"UTF-8 converted",
     sdk::EventCode::channelMessage, "bob", "caf\xc3\xa9 \xe2\x82\xac \xef\xbc\x9ch", "#c", nullptr, true,
     "[22:13] <bob> caf\xe9 ? ?h",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000caf\xe9 ? ?h\x09"},
     "", ""},
    {"tabs and line ends",
     sdk::EventCode::channelMessage, "bob", "a\x09" "b\x09" "cc\x09" "d x\x0dy\x08z\x0aw", "#c", nullptr, false,
     "[22:13] <bob> a b       cc      d x y z w",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000a b       cc      d x y z w\x09"},
     "", ""},
    {"control bytes",
     sdk::EventCode::channelMessage, "bob", "x\x01y\x06z\x16w\x7f", "#c", nullptr, false,
     "[22:13] <bob> x\x01yz\x16w\x7f",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000x\x01yz\x16w\x7f\x09"},
     "", ""},
    {"a long line",
     sdk::EventCode::channelMessage, "bob", "m4 the build is green again after that patch to the parser but nobody knows why it was slow on tuesday and then again on wednesday when it rained", "#c", nullptr, false,
     "[22:13] <bob> m4 the build is green again after that patch to the parser but nobody knows why it was slow on tuesday and then again on wednesday when it rained",
     {"<bc999000000<fc000128255[22:13] <lbbob\x01<<bob><\\l <fc000000000m4 the build is green again after ",
      "<bc999000000<fc198255000<i*** <n<fc000000000<bc999000000that patch to the parser but nobody knows why ",
      "<bc999000000<fc198255000<i*** <n<fc000000000<bc999000000it was slow on tuesday and then again on ",
      "<bc999000000<fc198255000<i*** <n<fc000000000<bc999000000wednesday when it rained\x09"},
     "", ""},
    {"a sender with an emoticon and bold",
     sdk::EventCode::channelMessage, ":)\x02z\x02", "hi", "#c", nullptr, false,
     "[22:13] <:)z> hi",
     {"<bc999000000<fc000128255[22:13] <<<p:1.0:skin:\":)\":\":)\"\x01<hz<\\h> <fc000000000hi\x09"},
     "", "smile;"},
    {"a sender with markup",
     sdk::EventCode::channelMessage, "<op>", "hi", "#c", nullptr, false,
     "[22:13] <<op>> hi",
     {"<bc999000000<fc000128255[22:13] <lb<<op>\x01<<<<op>><\\l <fc000000000hi\x09"},
     "", ""},
    {"an action",
     sdk::EventCode::channelAction, "bob", "waves :) at http://a.b/", "#c", nullptr, false,
     "[22:13] * bob waves :) at (Link: http://a.b/)http://a.b/",
     {"<bc999000000<fc156000156[22:13] * bob waves <p:1.0:skin:\":)\":\":)\"\x01 at <fc998000000<fc000000255<u<lc1.0:web:\"http%3A%2F%2Fa%2Eb%2F\":1:1:http%3A%2F%2Fa%2Eb%2F\x01http://a.b/<\\l<fc999000000<\\u\x09"},
     "http://a.b/;", "smile;"},
    {"a private message",
     sdk::EventCode::privateMessage, "eve", "psst <3", "eve", "eve@e.example", false,
     "[22:13] <eve> psst <3",
     {"<bc999000000<fc000128255[22:13] <lbeve\x01<<eve><\\l <fc000000000psst <p:1.0:skin:\"<3\":\"<3\"\x01\x09"},
     "", "heart;"},
    {"a join",
     sdk::EventCode::otherJoined, "bob", "#c", "#c", "bob@b<x>.example", false,
     "[22:13] *** bob (#c) has joined channel #c",
     {"<bc999000000<fc000146000[22:13] *** bob (#c) has joined channel #c\x09"},
     "", ""},
    {"a topic with codes",
     sdk::EventCode::topicChanged, "bob", "\x02new\x02 topic http://t.example/", "#c\x02x", nullptr, false,
     "[22:13] *** bob has changed the topic on channel #cx to new topic (Link: http://t.example/)http://t.example/",
     {"<bc999000000<fc255000000[22:13] *** bob has changed the topic on channel ",
      "<i*** <n<fc255000000<bc999000000#c<hx to <hnew<\\h topic <fc998000000<fc000000255<u<lc1.0:web:\"http%3A%2F%2Ft%2Eexample%2F\":1:1:http%3A%2F%2Ft%2Eexample%2F\x01http://t.example/<\\l<fc999000000<\\u\x09"},
     "http://t.example/;", ""},
};
// clang-format on

TEST(RenderedLines, EachStepLeavesEveryByteOfTheLogAndTheDisplayAsItWas) {
    // Declared ahead of format, which keeps a pointer to it, so that it is destroyed later.
    const settings::ColourTable colours;
    text::FormatEnvironment format;
    format.colours = &colours;
    // The global setting that the window's stamp choice falls back on.
    format.timeStampsOn = true;
    std::vector<text::EmoticonDefinition> emoticons;
    // "<3" starts with the markup character, so it shows that doubling a "<" doesn't break up an
    // emoticon. The order matters below, where sounds are set on the first and the last.
    for (const char* emoticon : {":)", ":-)", ";)", ":D", "8-)", ":'(", ":|", "<3"}) {
        emoticons.push_back({.text = emoticon});
    }
    // Just ":)" and "<3" get a sound. The six between them draw a picture and stay silent, as ":D"
    // does.
    emoticons.front().sound = "smile";
    emoticons.back().sound = "heart";
    // Offered to all cases, yet it may change a text only where the record is marked as UTF-8;
    // "UTF-8 kept as bytes" would fail otherwise.
    const text::Latin1Converter latin1;
    for (const Case& c : kCases) {
        // Puts the name of the case into the failure message, as all cases share the same
        // expectations.
        SCOPED_TRACE(c.name);
        // The listeners and the window are new for each case, so no sounds, addresses or rows
        // carry over from the one before.
        Sounds sounds;
        Urls urls;
        Window window;
        PipelineServices services;
        // The services refer to the objects by pointer. Those objects are declared before the
        // renderer and so outlast it.
        services.format = &format;
        services.emoticons = emoticons;
        services.sounds = &sounds;
        services.urls = &urls;
        // A piece of markup, not a number: it is written as it stands before the underline code of
        // each link, as "<fc000000255<u" in the expected rows.
        services.linkColour = "<fc000000255";
        services.charset = &latin1;
        // Comes after the services are filled in, since it is built from them.
        HistoryRenderer renderer(window, services);
        MessageHistory history;
        auto record = std::make_unique<MessageRecord>();
        record->code = c.code;
        // The table uses null for a missing field, and a std::string must not be made from a null
        // pointer, so these four go through optionalText.
        record->nick = optionalText(c.nick);
        record->text = optionalText(c.text);
        record->windowKey = optionalText(c.windowKey);
        record->mask = optionalText(c.mask);
        record->utf8 = c.utf8;
        // Fixed, so that the stamp is the same on each run. The seconds left over after whole days
        // are 80000, which is 22:13:20 in UTC, hence "[22:13]".
        record->time = 1700000000;
        // Takes over the record, so record must not be used after this. The log, the rows and both
        // listeners are checked straight afterwards, which means that the call has to finish all
        // steps itself.
        renderer.arrive(history, std::move(record), false, false);
        // The log gets exactly one line, even when the display needs four rows.
        EXPECT_EQ(window.log, std::vector<std::string>{c.log});
        // Compares the markup, not the plain text, so a colour or style code that moves by one
        // place fails the test.
        EXPECT_EQ(window.shownMarkup(), c.shown);
        EXPECT_EQ(urls.found, c.urls);
        EXPECT_EQ(sounds.played, c.sounds);
    }
}

}  // namespace
}  // namespace talk::window
