// The shipped skin: every icon the plug-ins and the host ask for by name has a drawing, the
// emoticons can all be found in a message, and the colour table is named.
#include "host/toolkit/skin_template.h"
#include "host/xml/xml_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The build must define the macro as a string naming the skin's directory. No trailing slash is
// needed: the fixture appends "/skin.xml" itself and the other paths are joined with fs::path.
const std::string kSkin = VELLORAN_SOURCE_SKIN;

// Looks at the direct children alone, so an element nested deeper is not found and callers descend
// one level at a time. Document order is kept, which the emoticon tests depend on. The pointers
// belong to the tree and stay valid only as long as it does. The name must match in case too.
std::vector<const host::XmlNode*> elements(const host::XmlNode& parent, std::string_view name) {
    std::vector<const host::XmlNode*> found;
    for (const host::ChainLink* link = parent.children; link != nullptr; link = link->next) {
        const auto* node = static_cast<const host::XmlNode*>(link->value);
        // The chain also holds nodes that are not elements, so the kind is tested before the name
        // is looked at.
        if (node->kind == host::XmlNodeKind::element && name == node->name) {
            found.push_back(node);
        }
    }
    return found;
}

// A missing attribute and an empty one look the same to callers. The null check is needed because
// a std::string must not be built from a null pointer.
std::string attribute(const host::XmlNode& node, std::string_view name) {
    const char* value = host::xmlAttribute(node, name);
    return value != nullptr ? value : "";
}

// The extension is added before the path is joined, so "history" becomes icons/history.svg;
// joining ".svg" with a slash would make it a component of its own. It tests that the file is
// there and does not open it.
bool hasIcon(const std::string& name) {
    return fs::exists(fs::path(kSkin) / "icons" / (name + ".svg"));
}

// Parses skin.xml afresh for each test, so no test sees another's tree. A failed assertion in
// SetUp keeps the test body from running, which is why the tests use tree_ without checking it
// again.
class SkinFile : public testing::Test {
protected:
    void SetUp() override {
        tree_ = host::XmlTree::parseFile(kSkin + "/skin.xml");
        ASSERT_NE(tree_, nullptr);
    }
    std::unique_ptr<host::XmlTree> tree_;
};

// The names are a literal list that is not gathered from the code asking for them, so a newly
// requested icon is covered only once its name is added here.
TEST(SkinIcons, EveryNameThatIsAskedForHasADrawing) {
    const char* const names[] = {
        // Message windows' menus and the display's and edit box's menus.
        "text-clear", "text-save", "text-find", "history", "close", "connection-prefs", "connection-remove",
        "help", "about", "check", "buddy-icon-set", "buddy-icon-clear", "link-open", "link-open-new",
        "link-copy", "image-save", "edit-cut", "edit-copy", "edit-paste", "edit-paste-special", "edit-delete",
        "edit-select-all", "edit-clear-all", "edit-insert-picture", "edit-formatting-bold",
        "edit-formatting-italics", "edit-formatting-underline", "edit-formatting-color-foreground",
        "edit-formatting-color-background", "edit-formatting-font-smaller", "edit-formatting-font-normal",
        "edit-formatting-font-larger",
        // The edit bar and the toolbars.
        "editbar-bold", "editbar-italics", "editbar-underline", "editbar-sizeSmaller", "editbar-sizeNormal",
        "editbar-sizeLarger", "editbar-backcolor", "editbar-forecolor", "editbar-link", "editbar-emoticon",
        "editbar-images", "toolbar-mute", "toolbar-sendfile", "toolbar-directim", "toolbar-info",
        "toolbar-add", "toolbar-warn", "toolbar-block", "toolbar-invite", "toolbar-history",
        "irctoolbar-join", "irctoolbar-list", "irctoolbar-privmsg", "irctoolbar-dccfile",
        "irctoolbar-dccchat", "irctoolbar-edccchat", "irctoolbar-finger",
        // The channel bar, nick lists, file transfers, webcams and contacts.
        "connected", "disconnected", "privmsg", "channel", "edcc", "dcc", "edccconf", "dccconf", "multiple",
        "channelgroup", "privmsggroup", "containergroup", "container", "minimize", "textglow", "nickglow",
        "op", "voice", "normal", "file_folder", "file_pending", "filetransfer-close", "filetransfer-execute",
        "filetransfer-openfolder", "video", "video_folder", "webcam-explore", "webcam-close",
        "webcam-viewers", "webcam-capture", "webcam-restart", "webcam-hide", "online", "offline", "away",
        // The engine's menus.
        "irc-disconnect", "irc-reconnect", "irc-setstatus", "irc-setaway", "irc-setback", "irc-joinchannel",
        "irc-display", "irc-list", "irc-motd", "irc-time", "irc-misc", "irc-whois", "irc-query", "irc-chnick",
        "irc-idlewhois", "irc-ignore", "irc-unignore", "irc-ctcp", "irc-ping", "irc-version", "irc-dcc",
        "irc-dccsend", "irc-dccchat", "irc-dccechat", "irc-addcontact", "irc-channelmanager", "irc-control",
        "irc-op", "irc-deop", "irc-voice", "irc-devoice", "irc-kick", "irc-ban", "irc-sendmessage"};
    for (const char* name : names) {
        // An expectation rather than an assertion, so one run reports all the missing drawings
        // together.
        EXPECT_TRUE(hasIcon(name)) << name;
    }
}

// The size is read as plain text from the head of each SVG; nothing is rendered. The width, height
// and viewBox must therefore stand next to each other, in this order and with this spacing, within
// the first 200 bytes.
TEST(SkinIcons, EachDrawingIsASquareOfAMenuOrToolbarSize) {
    for (const auto& entry : fs::directory_iterator(fs::path(kSkin) / "icons")) {
        std::ifstream file(entry.path());
        // The buffer starts out filled with NULs, so a drawing shorter than 200 bytes just leaves
        // NULs at the end, and these cannot match either search text.
        std::string head(200, '\0');
        file.read(head.data(), static_cast<std::streamsize>(head.size()));
        const std::string name = entry.path().filename().string();
        const bool menu = head.find(R"(width="16" height="16" viewBox="0 0 16 16")") != std::string::npos;
        const bool toolbar = head.find(R"(width="24" height="24" viewBox="0 0 24 24")") != std::string::npos;
        EXPECT_TRUE(menu || toolbar) << name;
        // Works in both directions: toolbar-mute.svg must be 24 by 24, and editbar-bold.svg must
        // not be, which together with the check above leaves 16 by 16 for it. The second prefix
        // has to be tested separately, because "irctoolbar-" does not start with "toolbar-".
        EXPECT_EQ(toolbar, name.starts_with("toolbar-") || name.starts_with("irctoolbar-")) << name;
    }
}

// Covers the icons that controls name explicitly, in every template at the top level of the skin.
// A control without an icon attribute passes here; the icon buttons of the message windows are
// also checked under their own names further down.
TEST_F(SkinFile, TemplatesNameOnlyIconsThatExist) {
    for (const host::XmlNode* window : elements(*tree_->document()->root, "template")) {
        for (const host::XmlNode* control : elements(*window, "control")) {
            const std::string icon = attribute(*control, "icon");
            EXPECT_TRUE(icon.empty() || hasIcon(icon)) << attribute(*window, "name") << ": " << icon;
        }
    }
}

// The plain window that talk's prompts and camera windows are made from opens at the size they ask
// for: the buddy-icon prompt is 76 high and a camera window 160 wide.
TEST_F(SkinFile, ThePlainTemplateTakesTheSmallestFeatureWindow) {
    host::SkinTemplates templates;
    templates.load(*tree_->document()->root);
    // "template" is here the value of a template's name attribute, not the tag.
    const host::WindowTemplate* window = templates.find("template");
    ASSERT_NE(window, nullptr);
    // The minimum is a floor for the window's size, so it has to be no larger than the smallest
    // size asked for; equal values still pass.
    EXPECT_LE(window->minWidth, 160);
    EXPECT_LE(window->minHeight, 76);
}

// The message windows at their smallest, their first and a large size: every control inside the
// window, no two of them on top of each other, and each icon button drawn by the icon of its name.
TEST_F(SkinFile, MessageWindowsKeepTheirControlsApartAtEverySize) {
    host::SkinTemplates templates;
    templates.load(*tree_->document()->root);
    for (const char* name : {"console", "channel", "privmsg", "main"}) {
        const host::WindowTemplate* window = templates.find(name);
        ASSERT_NE(window, nullptr) << name;
        // The minimum size brings out controls that collide or shrink away when space is short,
        // and the doubled size those that drift apart from the edges they should follow. Both come
        // from the template, so changing its sizes changes what is tested.
        const std::pair<int, int> sizes[] = {{window->minWidth, window->minHeight},
                                             {window->width, window->height},
                                             {window->width * 2, window->height * 2}};
        for (const auto& [width, height] : sizes) {
            std::vector<std::pair<std::string, host::Rect>> placed;
            for (const host::ControlTemplate& control : window->controls) {
                const host::Rect place = host::placeControl(control, width, height);
                if (control.type == "menubar") {
                    continue;  // the window's own menu bar, outside the client area
                }
                // Each failure below is reported with the window, the size and the control it
                // concerns, since the same checks run for many combinations. The trace ends with
                // this pass of the loop.
                SCOPED_TRACE(std::string(name) + " " + std::to_string(width) + "x" + std::to_string(height) +
                             ": " + control.name);
                // A control whose edges cross is placed with no extent instead of a negative one,
                // so a zero width or height is the sign that the window is too small for it.
                EXPECT_GT(place.width(), 0);
                EXPECT_GT(place.height(), 0);
                EXPECT_GE(place.left, 0);
                EXPECT_GE(place.top, 0);
                EXPECT_LE(place.right, width);
                EXPECT_LE(place.bottom, height);
                // Each control is compared with those placed before it, which covers every pair
                // once. A menu bar never gets into the list because it is skipped above.
                for (const auto& [other, rect] : placed) {
                    // Touching edges count as apart: a control ending at 100 and another starting
                    // at 100 do not overlap. Being clear of each other on one axis is enough.
                    const bool apart = place.right <= rect.left || rect.right <= place.left ||
                                       place.bottom <= rect.top || rect.bottom <= place.top;
                    EXPECT_TRUE(apart) << "overlaps " << other;
                }
                // Added after the comparison, or the control would be found to overlap itself.
                placed.emplace_back(control.name, place);
                if (control.type == "icon-button") {
                    // A button without an icon of its own is drawn by the icon that bears its
                    // control name, so renaming such a control also calls for a drawing under the
                    // new name.
                    EXPECT_TRUE(hasIcon(control.icon.empty() ? control.name : control.icon));
                    EXPECT_FALSE(control.tooltip.empty());
                }
            }
        }
    }
}

// What the message-window plug-in enables, greys and handles by name is there in every window.
TEST_F(SkinFile, MessageWindowsCarryTheEditBarAndTheirToolbars) {
    host::SkinTemplates templates;
    templates.load(*tree_->document()->root);
    // The window must exist in the skin, because the result of find is used directly; find gives
    // null for an unknown name. Control names are compared exactly, including their case.
    const auto has = [&](const char* window, const std::string& control) {
        for (const host::ControlTemplate& item : templates.find(window)->controls) {
            if (item.name == control) {
                return true;
            }
        }
        return false;
    };
    // Required in the console, channel and privmsg windows alike. Renaming one of these controls
    // in a single template is enough to fail the test, and the message then names both the window
    // and the control.
    const char* const editBar[] = {"editbar-bold",
                                   "editbar-italics",
                                   "editbar-underline",
                                   "editbar-sizeSmaller",
                                   "editbar-sizeNormal",
                                   "editbar-sizeLarger",
                                   "editbar-backcolor",
                                   "editbar-forecolor",
                                   "editbar-link",
                                   "editbar-emoticon",
                                   "editbar-images",
                                   "toolbar-mute",
                                   "display",
                                   "edit",
                                   "send_message"};
    for (const char* window : {"console", "channel", "privmsg"}) {
        for (const char* control : editBar) {
            EXPECT_TRUE(has(window, control)) << window << ": " << control;
        }
    }
    // These buttons are required of the console window alone.
    for (const char* control :
         {"irctoolbar-join", "irctoolbar-list", "irctoolbar-privmsg", "irctoolbar-dccfile",
          "irctoolbar-dccchat", "irctoolbar-edccchat", "irctoolbar-finger"}) {
        EXPECT_TRUE(has("console", control)) << control;
    }
    // The nick list and the topic are required of channel windows, while the history button is
    // required of channel and privmsg windows but not of the console.
    EXPECT_TRUE(has("channel", "nicklist"));
    EXPECT_TRUE(
        has("channel", "topic"));  // the header, which reads "<connection> <channel> (<modes>) : <topic>"
    EXPECT_TRUE(has("channel", "toolbar-history"));
    EXPECT_TRUE(has("privmsg", "toolbar-history"));
}

TEST_F(SkinFile, NamesItsColourTable) {
    // The colour table is described by a "colors" element inside another of the same name: the
    // outer one is found at the top of the skin, and the inner one carries the file attribute.
    const host::XmlNode* colors = tree_->findTopElement("colors");
    ASSERT_NE(colors, nullptr);
    const auto tables = elements(*colors, "colors");
    // Has to stop the test when the count is wrong, since the next line indexes the first entry.
    // The file it names is looked up relative to the skin's directory.
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_TRUE(fs::exists(fs::path(kSkin) / attribute(*tables[0], "file")));
}

TEST_F(SkinFile, EmoticonsHaveDrawingsAndOneCellOfTheStripEach) {
    const host::XmlNode* emoticons = tree_->findTopElement("emoticons");
    ASSERT_NE(emoticons, nullptr);
    const auto all = elements(*emoticons, "emoticon");
    int offered = 0;
    for (const host::XmlNode* emoticon : all) {
        const std::string picture = attribute(*emoticon, "picture");
        EXPECT_TRUE(fs::exists(fs::path(kSkin) / "emoticons" / (picture + ".svg"))) << picture;
        const auto sources = elements(*emoticon, "source");
        // Fatal because the lines below index the first source without asking whether there is
        // one.
        ASSERT_EQ(sources.size(), 1u) << picture;
        EXPECT_EQ(attribute(*sources[0], "name"), "emoticons");
        // A missing coordinate arrives as an empty string, on which std::stoi throws, and that
        // ends the test.
        const int left = std::stoi(attribute(*sources[0], "left"));
        // The strip is a single row of cells 19 pixels square, so valid left edges are 0, 19, 38
        // and so on; a cell starting at 38 must end at 57.
        EXPECT_EQ(left % 19, 0) << picture;
        EXPECT_EQ(std::stoi(attribute(*sources[0], "right")) - left, 19) << picture;
        // Compared as text, so the attributes must be written exactly as "0" and "19".
        EXPECT_EQ(attribute(*sources[0], "top"), "0");
        EXPECT_EQ(attribute(*sources[0], "bottom"), "19");
        // One cell per picture, and each picture offered once in the picker.
        for (const host::XmlNode* other : all) {
            // Several texts may share one picture and then must point to the same cell, while
            // different pictures must point to different cells. The emoticon also meets itself
            // here and passes through the first branch. The left edges are compared as text, so
            // they have to be written without leading zeros.
            if (attribute(*other, "picture") == picture) {
                EXPECT_EQ(attribute(*elements(*other, "source")[0], "left"), std::to_string(left));
            } else {
                EXPECT_NE(attribute(*elements(*other, "source")[0], "left"), std::to_string(left));
            }
        }
        // Emoticons without button="yes" go through all the checks above but do not count towards
        // the twelve that must be offered.
        offered += attribute(*emoticon, "button") == "yes" ? 1 : 0;
    }
    EXPECT_GE(offered, 12);
}

// Each emoticon in turn replaces its text, also inside the pictures that earlier ones put in its
// place; a text inside an earlier picture, or one holding an earlier text, would break one of them.
TEST_F(SkinFile, EveryEmoticonTextSurvivesTheOnesBeforeIt) {
    const host::XmlNode* emoticons = tree_->findTopElement("emoticons");
    ASSERT_NE(emoticons, nullptr);
    std::vector<std::string> earlier;
    for (const host::XmlNode* emoticon : elements(*emoticons, "emoticon")) {
        const std::string text = attribute(*emoticon, "text");
        // An empty text is found at position 0 of any string, so it would fail against every
        // earlier emoticon; stopping here names the real cause.
        ASSERT_FALSE(text.empty());
        for (const std::string& before : earlier) {
            // Rebuilds what an earlier emoticon leaves in the message: for ":)" it is
            // <p:1.0:skin:":)":":)" followed by the byte 1. The fixed part counts as well, so a
            // later text such as "p:" would be found in it and spoil the picture.
            const std::string picture = "<p:1.0:skin:\"" + before + "\":\"" + before + "\"\x01";
            EXPECT_EQ(picture.find(text), std::string::npos) << text << " inside the picture of " << before;
            // With both checks, no text may contain another, whichever comes first. If ":)"
            // precedes ":))", it is found inside the longer text here; in the opposite order ":)"
            // is found inside the picture of ":))" above. A text listed twice fails both.
            EXPECT_EQ(text.find(before), std::string::npos) << before << " inside " << text;
        }
        earlier.push_back(text);
    }
}

}  // namespace
