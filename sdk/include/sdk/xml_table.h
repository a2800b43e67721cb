#pragma once
/// The host's XML reader as `talk` receives it with `addCompPtr` code 313 "xml", and the node tree
/// it answers. The same tree describes the skin elements that the toolkit's "getControl" gives.

#include <memory>

#include "sdk/chain_link.h"
#include "sdk/layout.h"

namespace sdk {

struct XmlAttribute {
    Text name = nullptr;
    Text value = nullptr;
};
SDK_LAYOUT(XmlAttribute, 8);

enum class XmlNodeKind : std::int32_t {
    element = 0,
    skipped = 1,  ///< a node that readers pass over
};

/// One node; its chains hold `XmlAttribute`s and child `XmlNode`s.
struct XmlNode {
    std::intptr_t reserved = 0;
    ChainLink* attributes = nullptr;
    ChainLink* children = nullptr;
    Text name = nullptr;  ///< null for a node without a name
    XmlNodeKind kind = XmlNodeKind::element;
};
SDK_LAYOUT(XmlNode, 20);
SDK_OFFSET(XmlNode, attributes, 4);
SDK_OFFSET(XmlNode, children, 8);
SDK_OFFSET(XmlNode, name, 12);
SDK_OFFSET(XmlNode, kind, 16);

/// A parsed file; `handle` is what `freeDocument` takes back.
struct XmlDocument {
    std::intptr_t reserved = 0;
    void* handle = nullptr;
    XmlNode* root = nullptr;
};
SDK_LAYOUT(XmlDocument, 12);
SDK_OFFSET(XmlDocument, handle, 4);
SDK_OFFSET(XmlDocument, root, 8);

/// The xml component's three slots, in the host's order.
struct XmlTable {
    XmlDocument*(SDK_CALL* parseFile)(const char* path) = nullptr;
    void(SDK_CALL* freeDocument)(void* handle) = nullptr;
    void(SDK_CALL* slot3)() = nullptr;
};
SDK_LAYOUT(XmlTable, 12);

/// Gives a parsed document back to the host that made it.
struct XmlRelease {
    void(SDK_CALL* freeDocument)(void* handle) = nullptr;
    void operator()(XmlDocument* document) const {
        if (document != nullptr && freeDocument != nullptr) {
            freeDocument(document->handle);
        }
    }
};
using XmlDocumentPtr = std::unique_ptr<XmlDocument, XmlRelease>;

/// A plug-in's copy of the xml table; parsing answers nothing while its slot is empty.
class Xml {
public:
    void take(const XmlTable* table) {
        if (table != nullptr) {
            slots_ = *table;
        }
    }
    void clear() { slots_ = {}; }
    bool present() const { return slots_.parseFile != nullptr; }

    /// The document, or null when the file cannot be read or parsed.
    XmlDocumentPtr parse(const char* path) const {
        XmlDocument* document = slots_.parseFile ? slots_.parseFile(path) : nullptr;
        return XmlDocumentPtr(document, XmlRelease{slots_.freeDocument});
    }

private:
    XmlTable slots_{};
};

}  // namespace sdk
