#include "host/xml/xml_tree.h"

#include "base/ascii.h"

#include <pugixml.hpp>

namespace host {

namespace {

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments;

}  // namespace

std::unique_ptr<XmlTree> XmlTree::parseFile(const std::string& path) {
    pugi::xml_document source;
    if (!source.load_file(path.c_str(), kParseOptions)) {
        return nullptr;
    }
    std::unique_ptr<XmlTree> tree(new XmlTree);
    tree->document_.handle = tree.get();
    tree->document_.root = tree->convert(source.document_element());
    return tree->document_.root != nullptr ? std::move(tree) : nullptr;
}

std::unique_ptr<XmlTree> XmlTree::parseText(std::string_view text) {
    pugi::xml_document source;
    if (!source.load_buffer(text.data(), text.size(), kParseOptions)) {
        return nullptr;
    }
    std::unique_ptr<XmlTree> tree(new XmlTree);
    tree->document_.handle = tree.get();
    tree->document_.root = tree->convert(source.document_element());
    return tree->document_.root != nullptr ? std::move(tree) : nullptr;
}

const char* XmlTree::keep(std::string_view text) {
    return texts_.emplace_back(text).c_str();
}

XmlNode* XmlTree::convert(const pugi::xml_node& source) {
    if (!source) {
        return nullptr;
    }
    XmlNode& node = nodes_.emplace_back();
    if (source.type() == pugi::node_element) {
        node.kind = XmlNodeKind::element;
        node.name = keep(source.name());
    } else {
        node.kind = XmlNodeKind::skipped;
    }
    ChainLink** attributeTail = &node.attributes;
    for (const pugi::xml_attribute& attribute : source.attributes()) {
        XmlAttribute& item =
            attributes_.emplace_back(XmlAttribute{keep(attribute.name()), keep(attribute.value())});
        ChainLink& link = links_.emplace_back(ChainLink{nullptr, 0, &item});
        *attributeTail = &link;
        attributeTail = &link.next;
    }
    ChainLink** childTail = &node.children;
    for (const pugi::xml_node& child : source.children()) {
        const auto type = child.type();
        if (type != pugi::node_element && type != pugi::node_pcdata && type != pugi::node_cdata &&
            type != pugi::node_comment) {
            continue;
        }
        ChainLink& link = links_.emplace_back(ChainLink{nullptr, 0, convert(child)});
        *childTail = &link;
        childTail = &link.next;
    }
    return &node;
}

XmlNode* XmlTree::findTopElement(std::string_view name) const {
    if (document_.root == nullptr) {
        return nullptr;
    }
    for (ChainLink* link = document_.root->children; link != nullptr; link = link->next) {
        auto* child = static_cast<XmlNode*>(link->value);
        if (child->kind == XmlNodeKind::element && base::equalsFolded(child->name, name)) {
            return child;
        }
    }
    return nullptr;
}

const char* xmlAttribute(const XmlNode& node, std::string_view name) {
    for (ChainLink* link = node.attributes; link != nullptr; link = link->next) {
        const auto* attribute = static_cast<const XmlAttribute*>(link->value);
        if (base::equalsFolded(attribute->name, name)) {
            return attribute->value;
        }
    }
    return nullptr;
}

}  // namespace host
