/*
 * Builds small element trees in the host's form and checks what the skin readers take from them:
 * emoticon definitions, the name of the colour file, and the path joined from directory and file
 * name. The tree helper owns the nodes and links, so it must outlive any root it returns. Both
 * readers accept a null root and then return nothing.
 */
#include "talk/core/skin/skin_definitions.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <utility>

namespace {

using talk::skin::colourFileName;
using talk::skin::readEmoticons;
using talk::skin::skinFilePath;

// Builds element trees of the host's form; every node, attribute and link lives as long as it.
class Tree {
public:
    using Attributes = std::initializer_list<std::pair<const char*, const char*>>;

    sdk::XmlNode* element(const char* name, Attributes attributes,
                          std::initializer_list<sdk::XmlNode*> children = {}) {
        sdk::XmlNode& node = nodes_.emplace_back();
        node.name = name;
        node.attributes = chain(attributes);
        // Points at the slot the next link goes into, first the head and then the last link's next
        // field, so children stay in order and an empty list leaves the head null.
        sdk::ChainLink** tail = &node.children;
        for (sdk::XmlNode* child : children) {
            *tail = &links_.emplace_back(sdk::ChainLink{nullptr, 0, child});
            tail = &(*tail)->next;
        }
        return &node;
    }

private:
    sdk::ChainLink* chain(Attributes attributes) {
        sdk::ChainLink* head = nullptr;
        sdk::ChainLink** tail = &head;
        for (const auto& [name, value] : attributes) {
            sdk::XmlAttribute& attribute = attributes_.emplace_back(sdk::XmlAttribute{name, value});
            *tail = &links_.emplace_back(sdk::ChainLink{nullptr, 0, &attribute});
            tail = &(*tail)->next;
        }
        return head;
    }

    // Deques, because adding at the end leaves existing elements where they are; a vector could
    // move them and break the pointers held by the links.
    std::deque<sdk::XmlNode> nodes_;
    std::deque<sdk::XmlAttribute> attributes_;
    std::deque<sdk::ChainLink> links_;
};

TEST(SkinDefinitions, ReadsEmoticonsInDocumentOrder) {
    Tree tree;
    sdk::XmlNode* root = tree.element(
        "emoticons", {},
        {tree.element("EMOTICON", {{"text", ">:)"}, {"button", "Yes"}, {"sound", "evil"}, {"medium", "AIM"}},
                      {tree.element("source", {{"name", "first"}, {"left", "1"}}),
                       tree.element("Source", {{"name", "smileys"}, {"left", "19x"}, {"top", "2"}})}),
         tree.element("other", {{"text", "ignored"}}),
         tree.element("emoticon", {{"text", ":)"}, {"text", ":-)"}, {"button", "1"}, {"display", "Smile"}})});
    const auto definitions = readEmoticons(root);
    // Element names match in any case, and the child named "other" is skipped.
    ASSERT_EQ(definitions.size(), 2u);
    EXPECT_EQ(definitions[0].text, ">:)");
    EXPECT_TRUE(definitions[0].inPicker);
    EXPECT_EQ(definitions[0].sound, "evil");
    EXPECT_EQ(definitions[0].medium, "AIM");
    ASSERT_TRUE(definitions[0].source);
    // When an emoticon has several sources, the last one counts.
    EXPECT_EQ(definitions[0].source->name, "smileys");
    // Reading stops at the first character that is no digit, so "19x" gives 19; the absent right
    // edge gives 0.
    EXPECT_EQ(definitions[0].source->left, 19);
    EXPECT_EQ(definitions[0].source->top, 2);
    EXPECT_EQ(definitions[0].source->right, 0);
    // A repeated attribute takes its last value.
    EXPECT_EQ(definitions[1].text, ":-)");
    // "Yes" puts an emoticon in the picker, while "1" does not.
    EXPECT_FALSE(definitions[1].inPicker);
    EXPECT_EQ(definitions[1].display, "Smile");
    EXPECT_TRUE(definitions[1].medium.empty());
    EXPECT_FALSE(definitions[1].source);
    EXPECT_TRUE(readEmoticons(nullptr).empty());
}

TEST(SkinDefinitions, TheLastFileOfTheColourChildrenNamesTheColourFile) {
    Tree tree;
    sdk::XmlNode* root = tree.element(
        "colors", {},
        {tree.element("colors", {{"file", "a.ini"}, {"FILE", "b.ini"}}),
         tree.element("color", {{"file", "not.ini"}}), tree.element("Colors", {{"file", "colors.ini"}})});
    // The name passes from a.ini to b.ini and ends at colors.ini; not.ini never counts, as its
    // element is "color".
    EXPECT_EQ(colourFileName(root), "colors.ini");
    EXPECT_FALSE(colourFileName(tree.element("colors", {}, {tree.element("colors", {{"name", "x"}})})));
    EXPECT_FALSE(colourFileName(nullptr));
}

TEST(SkinDefinitions, JoinsTheSkinDirectoryOnce) {
    EXPECT_EQ(skinFilePath("C:\\skin", "colors.ini"), "C:\\skin\\colors.ini");
    EXPECT_EQ(skinFilePath("C:\\skin\\", "colors.ini"), "C:\\skin\\colors.ini");
    // With the separator, 250 and 10 characters make 261, which is still accepted; one more is
    // refused.
    EXPECT_TRUE(skinFilePath(std::string(250, 'd'), std::string(10, 'n')));
    EXPECT_FALSE(skinFilePath(std::string(250, 'd'), std::string(11, 'n')));
}

}  // namespace
