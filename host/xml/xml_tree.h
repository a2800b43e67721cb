#pragma once
/// A parsed XML file in the node layout the plug-ins read: a document whose second word is the
/// handle to free and whose third is the root; nodes with chains of attributes and children.
/// Character data and comments are nodes of kind `skipped`. The tree owns every node and text
/// until it is freed.

#include "sdk/xml_table.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace host {

using sdk::ChainLink;
using sdk::XmlAttribute;
using sdk::XmlDocument;
using sdk::XmlNode;
using sdk::XmlNodeKind;

class XmlTree {
public:
    /// Null when the file cannot be read or is not well-formed XML.
    static std::unique_ptr<XmlTree> parseFile(const std::string& path);
    static std::unique_ptr<XmlTree> parseText(std::string_view text);

    XmlDocument* document() { return &document_; }
    /// The first element child of the root with this name (any case), or null.
    XmlNode* findTopElement(std::string_view name) const;

private:
    XmlTree() = default;
    XmlNode* convert(const pugi::xml_node& source);
    const char* keep(std::string_view text);

    XmlDocument document_{};
    std::deque<XmlNode> nodes_;
    std::deque<ChainLink> links_;
    std::deque<XmlAttribute> attributes_;
    std::deque<std::string> texts_;
};

/// The value of an attribute (any case) of a node in the layout above, or null.
const char* xmlAttribute(const XmlNode& node, std::string_view name);

}  // namespace host
