/*
 * Builds trees from XML text and walks them through their raw chains of links, the form in which
 * children and attributes are stored. Lookups by name ignore case, and input that cannot be read
 * gives a null tree.
 */
#include "host/xml/xml_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Skipped nodes, such as comments and loose text, keep their place in the chain, so a reader must
// check the kind before using a child as an element.
std::vector<std::string> childNames(const host::XmlNode& node) {
    std::vector<std::string> names;
    for (host::ChainLink* link = node.children; link != nullptr; link = link->next) {
        const auto* child = static_cast<const host::XmlNode*>(link->value);
        names.push_back(child->kind == host::XmlNodeKind::skipped ? "(text)" : child->name);
    }
    return names;
}

TEST(XmlTree, GivesTheNodeLayoutThePluginsRead) {
    const auto tree = host::XmlTree::parseText(
        R"xml(<skin><!-- note --><emoticons><emoticon text=":)" button="yes" text=";)"/>hi</emoticons><colors/></skin>)xml");
    ASSERT_TRUE(tree);
    host::XmlDocument* document = tree->document();
    // The handle leads from the document back to the tree object that holds it.
    EXPECT_EQ(document->handle, tree.get());
    ASSERT_NE(document->root, nullptr);
    EXPECT_STREQ(document->root->name, "skin");
    EXPECT_EQ(childNames(*document->root), (std::vector<std::string>{"(text)", "emoticons", "colors"}));

    const host::XmlNode* emoticons = tree->findTopElement("EMOTICONS");
    ASSERT_NE(emoticons, nullptr);
    EXPECT_EQ(childNames(*emoticons), (std::vector<std::string>{"emoticon", "(text)"}));
    const auto* emoticon = static_cast<const host::XmlNode*>(emoticons->children->value);
    // Attributes in document order; a repeated name is kept for the reader to decide.
    std::vector<std::string> attributes;
    for (host::ChainLink* link = emoticon->attributes; link != nullptr; link = link->next) {
        const auto* attribute = static_cast<const host::XmlAttribute*>(link->value);
        attributes.push_back(std::string(attribute->name) + "=" + attribute->value);
    }
    // Both "text" entries survive, so code walking the chain can meet the same name twice.
    EXPECT_EQ(attributes, (std::vector<std::string>{"text=:)", "button=yes", "text=;)"}));
    EXPECT_STREQ(host::xmlAttribute(*emoticon, "Button"), "yes");
    EXPECT_EQ(host::xmlAttribute(*emoticon, "sound"), nullptr);
}

TEST(XmlTree, RefusesBrokenFiles) {
    // An unclosed element, empty text and a missing file are all reported in the same way, by a
    // null result.
    EXPECT_FALSE(host::XmlTree::parseText("<skin><template></skin>"));
    EXPECT_FALSE(host::XmlTree::parseText(""));
    EXPECT_FALSE(host::XmlTree::parseFile("/nonexistent/skin.xml"));
}

}  // namespace
