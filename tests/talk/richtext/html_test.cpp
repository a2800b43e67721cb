/*
 * Checks the way of a message from markup to HTML and back. Export turns lines of markup into a
 * page and asks a reader callback for the bytes of each picture, which travel in a block behind
 * the text. Import turns HTML into markup again, writes such pictures into a directory under names
 * not yet taken, and makes a link of a file that is no picture. The clipboard tests cut the marked
 * fragment out of a block with byte offsets before it is imported. Tests that write files share a
 * fixture with a directory of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "richtext/html/html_clipboard.h"
#include "richtext/html/html_export.h"
#include "richtext/html/html_import.h"
#include "richtext/markup/markup_parameters.h"
#include "richtext/markup/percent_encoding.h"

namespace richtext {
namespace {

// Binary mode keeps line ends and zero bytes as they are, which the comparison with the exported
// bytes needs. A file that can't be opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The directory carries the name of the running test, so tests of this fixture that run side by
// side don't remove each other's files.
class HtmlTest : public ::testing::Test {
protected:
    HtmlTest() {
        directory =
            std::filesystem::temp_directory_path() /
            ("richtext-html-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by a run that was broken off would take the plain names and shift the
        // numbered ones that the tests expect.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
    }
    ~HtmlTest() override { std::filesystem::remove_all(directory); }

    std::string import(std::string_view html) {
        HtmlImportOptions options;
        options.pictureDirectory = directory;
        options.linkColour = "<fc000000255";
        return htmlToMarkup(html, options);
    }

    std::filesystem::path directory;
};

TEST(HtmlExport, WritesTextStylesAndSizes) {
    const PictureReader none = [](const std::string&) { return std::nullopt; };
    // Markup that shows nothing gives no page at all, whether it is empty or consists of codes
    // alone.
    EXPECT_FALSE(exportHtml({""}, {}, 0, none).has_value());
    EXPECT_FALSE(exportHtml({"<h<\\h"}, {}, 0, none).has_value());
    // The doubled bracket is one "<" of text and the TAB at the end of the first line becomes
    // <br>. The second bold code changes nothing and writes no tag. The size 0090 counts tenths of
    // a point and is written as 9.
    const auto text = exportHtml({"a << b & c\t", "<hx<h<\\h<x0090y"}, {}, 0, none);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text,
              std::string("<HTML><BODY BGCOLOR=\"#ffffff\">a &lt; b &amp; c<br><b>x</b><font size=\"9\">y"
                          "</BODY></HTML>"));
    EXPECT_EQ(htmlSizeOf(90, 1), 2);
    EXPECT_EQ(htmlSizeOf(250, 1), 7);
    // The soft break mark never leaves with the message.
    EXPECT_EQ(*markupToHtml("a\x06"
                            "b",
                            {}, 2),
              "<HTML><BODY BGCOLOR=\"#ffffff\">ab</BODY></HTML>");
}

TEST(HtmlExport, RemembersAndRestoresTheColourAroundALink) {
    // The digits are decimal triples of red, green and blue: 255000000 is #ff0000. 998 stores the
    // colour in force and 999 brings it back, so the text behind the link is red again.
    const auto html = markupToHtml("<fc255000000a<fc998000000<fc000000255link<fc999000000b", {}, 2);
    EXPECT_EQ(*html,
              "<HTML><BODY BGCOLOR=\"#ffffff\"><font color=\"#ff0000\">a<font color=\"#0000ff\">link"
              "<font color=\"#ff0000\">b</BODY></HTML>");
    EXPECT_EQ(*markupToHtml("<bc999000000x", {}, 0), "<HTML><BODY BGCOLOR=\"#ffffff\">x</BODY></HTML>");
    EXPECT_EQ(*markupToHtml("a<p:1.0:skin:\":)\":\":)\"\x01", {}, 2),
              "<HTML><BODY BGCOLOR=\"#ffffff\">a:)</BODY></HTML>");
}

TEST_F(HtmlTest, PicturesTravelInTheBinaryBlockAndComeBackIdentical) {
    // The length is given because the bytes contain a zero, at which a plain literal would end. 16
    // counts the 15 written characters and the literal's own terminator, so the picture also ends
    // in a zero.
    const std::string bytes("GIF89a\0\x01\x02<>\"end", 16);
    const PictureReader reader = [&](const std::string& path) -> std::optional<HtmlPicture> {
        if (path == "C:\\pics\\smile.gif") {
            return HtmlPicture{bytes, 19, 19};
        }
        return std::nullopt;  // a vanished file
    };
    const std::string smile = pictureCode(PictureSource::File, "x", percentEncode("C:\\pics\\smile.gif"));
    const std::string gone = pictureCode(PictureSource::File, "x", percentEncode("C:\\gone.gif"));
    // The vanished picture between the two others uses up no number: the smiles get 1 and 2, and
    // there is no 3.
    const auto html = exportHtml({"see " + smile + gone + smile}, {}, 0, reader);
    ASSERT_TRUE(html.has_value());
    EXPECT_NE(
        html->find(
            "<IMG SRC=\"file:///C:\\pics\\smile.gif\" ID=\"1\" WIDTH=\"19\" HEIGHT=\"19\" DATASIZE=\"16\">"),
        std::string::npos);
    EXPECT_NE(html->find("<BINARY><DATA ID=\"1\" SIZE=\"16\">" + bytes + "</DATA><DATA ID=\"2\""),
              std::string::npos);
    EXPECT_EQ(html->find("ID=\"3\""), std::string::npos);

    // A medium's text may carry its terminator: the text ends there, the pictures' zeros aside.
    for (int round = 0; round < 2; ++round) {
        // The zero is built with a count because the literal "\0" would append nothing. The zeros
        // inside the picture data stand before this one and must not end the text early.
        const std::string markup = import(*html + std::string(1, '\0') + "after the end");
        EXPECT_EQ(markup.find("</"), std::string::npos);
        EXPECT_EQ(markup.find('\0'), std::string::npos);
        EXPECT_EQ(markup.find("after"), std::string::npos);
    }
    // Two rounds with two pictures each ask for the same name four times. Each picture gets a file
    // of its own, with a number before the extension, instead of replacing an earlier one.
    EXPECT_EQ(readFile(directory / "smile.gif"), bytes);
    EXPECT_EQ(readFile(directory / "smile.1.gif"), bytes);
    EXPECT_EQ(readFile(directory / "smile.2.gif"), bytes);
    EXPECT_EQ(readFile(directory / "smile.3.gif"), bytes);
}

TEST_F(HtmlTest, HostileNamesAndSizesStayInsideTheDirectory) {
    import("<IMG SRC=\"..\\..\\NUL\" ID=\"1\"><BINARY><DATA ID=\"1\" SIZE=\"999999\">abc</DATA>");
    import("<IMG SRC=\"x/CON.gif\" ID=\"1\"><DATA ID=\"1\" SIZE=\"-1\">abc");
    import("<IMG SRC=\"..\" ID=\"1\"><IMG SRC=\"a\\\"b. . \" ID=\"2\">");
    // Of a path just the last part counts, and the Windows device names NUL and CON get an
    // underscore in front. The sizes 999999 and -1 don't fit the data behind them, so no bytes are
    // written and the files stay empty.
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "_NUL" || name == "_CON.gif" || name == "_" || name == "_1") << name;
        EXPECT_EQ(std::filesystem::file_size(entry.path()), 0u) << name;
    }
    // Sizes are held between 1 and 999 points, which keeps them within the four digits of the
    // code: 999 points are 9990 tenths, 1 point is 0010.
    const std::string font = htmlToMarkup("<FONT SIZE=\"99999\">a<FONT SIZE=\"-4\">b", {});
    EXPECT_EQ(font, "<x9990a<x0010b");
    const std::string longName(400, 'n');
    const auto reserved = reservePictureFile(directory, longName + ".gif");
    ASSERT_TRUE(reserved.has_value());
    // The limit holds for the whole path, directory included, so the name of 400 letters must be
    // shortened. 259 characters and a terminator fill the 260 of MAX_PATH.
    EXPECT_LE(reserved->string().size(), 259u);
}

TEST_F(HtmlTest, AFileThatIsNoPictureBecomesASaveLink) {
    const std::string markup = import("<IMG SRC=\"file:///C:\\x.zip\" ID=\"1\">");
    EXPECT_NE(markup.find("New file received, click to save (" + (directory / "x.zip").string() + ")"),
              std::string::npos);
    EXPECT_NE(markup.find("<lc1.0:file:"), std::string::npos);
}

TEST(HtmlImport, ReadsTheVocabularyOfTheMedia) {
    struct Case {
        const char* html;
        const char* markup;
    };
    // Entities are decoded once, so "&amp;lt;" stays "&lt;" as text. An unknown tag is kept as
    // text with its bracket doubled, while a script tag goes and its content stays. A comment ends
    // at the first ">", even inside it. A colour name is ignored, unreadable digits give black,
    // and a white background becomes the restore code. The byte 0x01 is dropped because it ends
    // link and picture codes in markup.
    const Case cases[] = {
        {"a &lt;b&gt;", "a <<b>"},
        {"&amp;lt;", "&lt;"},
        {"<b>x</b>", "<hx<\\h"},
        {"<UL>u</UL>", "<uu<\\u"},
        {"<FONT COLOR=\"#ff8000\" BACK=\"#ffffff\">c", "<fc255128000<bc999999999c"},
        {"<font color=\"#zzzzzz\">c", "<fc000000000c"},
        {"<font color=\"teal\">c", "c"},
        {"x<br>y", "x\ny"},
        {"a<!-- x > y -->b", "a y -->b"},
        {"<SCRIPT>s</SCRIPT>", "s"},
        {"a < b", "a << b"},
        {"<q>", "<<q>"},
        {"a\x01"
         "b",
         "ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(htmlToMarkup(c.html, {}), c.markup) << c.html;
    }
    EXPECT_EQ(htmlToMarkup("<b>x</b>", {.takeFormatting = false}), "x");
    // In this mode the number is an HTML size and not points: 7 becomes 38 points and "+1" becomes
    // 8.
    EXPECT_EQ(htmlToMarkup("<FONT SIZE=\"7\">a<FONT SIZE=\"+1\">b", {.sizeMode = HtmlSizeMode::HtmlSizes}),
              "<x0380a<x0080b");
    EXPECT_EQ(htmlToMarkup("<TITLE>t</TITLE>x", {.dropTitle = true}), "x");
}

TEST(HtmlImport, DecodesEntitiesInALinkBeforeEncodingIt) {
    std::string announced;
    HtmlImportOptions options;
    options.announceLink = [&](std::string_view url) { announced = url; };
    const std::string markup = htmlToMarkup("<A HREF=\"http://x/?a=1&amp;b=2\">site</A>", options);
    EXPECT_EQ(announced, "http://x/?a=1&b=2");
    const std::string encoded = percentEncode("http://x/?a=1&b=2");
    // Encoding first would carry "&amp;" into the address. The colour is remembered before the
    // link colour is set and restored last, after link and underline have been closed, so the text
    // behind keeps its own colour.
    EXPECT_EQ(markup, "<fc998000000<fc000000255<u<lc1.0:web:\"" + encoded + "\":1:1:" + encoded +
                          "\x01site<\\l<\\u<fc999000000");
}

TEST(HtmlImport, StaysLinearOnManyOpenBrackets) {
    // Looking for a ">" from each bracket to the end would take about 20 billion steps here, so a
    // search that starts over shows in the running time. Each bracket comes out doubled, hence
    // 400000.
    const std::string hostile(200000, '<');
    EXPECT_EQ(htmlToMarkup(hostile, {}).size(), 400000u);
}

TEST(PasteSpecial, InsertsOnlyTheFragmentInItsSurroundingColour) {
    const std::string html =
        "<html><body><font color=\"#ff0000\">before <!--StartFragment-->inside<!--EndFragment--> "
        "after</body></html>";
    const std::string header =
        "Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:" + std::to_string(105 + html.size()) + "\r\n";
    // The offsets count from the start of the block, so blanks fill the header up to byte 105,
    // where the HTML begins. The header must stay shorter than that, or the unsigned subtraction
    // wraps.
    std::string block = header + std::string(105 - header.size(), ' ') + html;
    // The font tag stands before the fragment, yet its colour is put in front of the text;
    // "before" and "after" are left out.
    EXPECT_EQ(*pasteSpecialMarkup(block), "<fc255000000inside");
    // In turn: a negative start, an end before the start, and an end beyond the block.
    for (const char* bad :
         {"StartHTML:-5\nEndHTML:10\n", "StartHTML:50\nEndHTML:10\n", "StartHTML:0\nEndHTML:999\n"}) {
        EXPECT_FALSE(htmlFromClipboardBlock(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace richtext
