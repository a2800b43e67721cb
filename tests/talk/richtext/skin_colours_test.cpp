// The colours a control's skin element gives it.
#include "richtext/control/skin_colours.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

namespace richtext {
namespace {

/// Colour elements as children of one control element, as the host's tree holds them.
class ControlElement {
public:
    using Attributes = std::vector<std::pair<const char*, const char*>>;

    // Each tail points at the empty pointer where the next link belongs, so children and
    // attributes keep the order in which they are given, duplicates included.
    ControlElement& child(const char* name, Attributes attributes) {
        sdk::XmlNode& node = nodes_.emplace_back();
        node.name = name;
        sdk::ChainLink** tail = &node.attributes;
        for (const auto& [key, value] : attributes) {
            sdk::XmlAttribute& attribute = attributes_.emplace_back(sdk::XmlAttribute{key, value});
            *tail = &links_.emplace_back(sdk::ChainLink{nullptr, 0, &attribute});
            tail = &(*tail)->next;
        }
        *childTail_ = &links_.emplace_back(sdk::ChainLink{nullptr, 0, &node});
        childTail_ = &(*childTail_)->next;
        return *this;
    }
    const sdk::XmlNode* get() const { return &element_; }

private:
    // The links hold addresses of elements in the deques, which stay valid as more are added at
    // the end; a vector could move them. childTail_ may point into this very object, so do not
    // copy or move it.
    sdk::XmlNode element_;
    sdk::ChainLink** childTail_ = &element_.children;
    std::deque<sdk::XmlNode> nodes_;
    std::deque<sdk::XmlAttribute> attributes_;
    std::deque<sdk::ChainLink> links_;
};

TEST(SkinColours, PlainChildrenSetTextAndBackAndNamedOnesOnlyTheirOwn) {
    ControlElement element;
    element.child("BackColor", {{"red", "0"}, {"green", "0"}, {"blue", "128"}})
        .child("color", {{"red", "255"}, {"green", "255"}, {"blue", "255"}});
    // Colours have red in the lowest byte, so blue 128 gives 0x800000.
    EXPECT_EQ(skinColours(element.get()).back, 0x800000u);  // navy
    EXPECT_EQ(skinColours(element.get()).text, 0xffffffu);

    ControlElement named;
    // The name attribute outweighs the tag: this forecolor sets the back colour. Case is ignored,
    // and the link entry must change neither colour, or its blue 9 would show.
    named.child("forecolor", {{"name", "normal-back"}, {"red", "1"}})
        .child("color", {{"name", "Normal-Fore"}, {"green", "258"}})
        .child("color", {{"name", "link"}, {"blue", "9"}});
    EXPECT_EQ(skinColours(named.get()).back, 0x000001u);
    EXPECT_EQ(skinColours(named.get()).text, 0x000200u);  // each value taken modulo 256

    // Without an element the defaults are black text on white.
    EXPECT_EQ(skinColours(nullptr).text, 0u);
    EXPECT_EQ(skinColours(nullptr).back, 0xffffffu);
}

TEST(SkinColours, ALaterAttributeWinsAndANumberIsItsLeadingDigits) {
    ControlElement element;
    element.child("color",
                  {{"red", "3"}, {"red", "12abc"}, {"green", "green"}, {"name", "a"}, {"name", "b"}});
    // The first link under the element holds the node that child() has just added.
    const NamedRecord record =
        readColorElement(*static_cast<const sdk::XmlNode*>(element.get()->children->value));
    EXPECT_EQ(record.red, 12);
    EXPECT_EQ(record.green, 0);
    EXPECT_EQ(record.name, "b");
}

}  // namespace
}  // namespace richtext
