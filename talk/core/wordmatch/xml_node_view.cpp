/*
 * Presents the host's linked XML nodes as XmlElement. The constructor builds the views of the
 * whole subtree at once, one level per recursion, and drops child nodes that are not elements.
 */
#include "talk/core/wordmatch/xml_node_view.h"

#include "sdk/chain_link.h"

namespace talk::wordmatch {

XmlNodeView::XmlNodeView(const sdk::XmlNode& node) : node_(node) {
    sdk::forEachInChain<const sdk::XmlNode>(node.children, [&](const sdk::XmlNode* child) {
        if (child != nullptr && child->kind == sdk::XmlNodeKind::element) {
            children_.push_back(std::make_unique<XmlNodeView>(*child));
        }
    });
}

std::string_view XmlNodeView::name() const {
    return node_.name != nullptr ? node_.name : "";
}

std::vector<std::pair<std::string, std::string>> XmlNodeView::attributes() const {
    std::vector<std::pair<std::string, std::string>> pairs;
    sdk::forEachInChain<const sdk::XmlAttribute>(node_.attributes, [&](const sdk::XmlAttribute* attribute) {
        if (attribute != nullptr && attribute->name != nullptr) {
            // An attribute without a value is kept with an empty string; one without a name is
            // left out.
            pairs.emplace_back(attribute->name, attribute->value != nullptr ? attribute->value : "");
        }
    });
    return pairs;
}

// The pointers are borrowed from children_, so they must not be used after this view is destroyed.
std::vector<const XmlElement*> XmlNodeView::children() const {
    std::vector<const XmlElement*> views;
    for (const auto& child : children_) {
        views.push_back(child.get());
    }
    return views;
}

}  // namespace talk::wordmatch
