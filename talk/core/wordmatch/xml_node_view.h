#pragma once
/// The host's parsed XML node tree as the word-match reader sees it: element children only, every
/// attribute with a name. The view borrows the tree, which must outlive it.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/xml_table.h"
#include "talk/core/wordmatch/word_match.h"

namespace talk::wordmatch {

class XmlNodeView : public XmlElement {
public:
    explicit XmlNodeView(const sdk::XmlNode& node);
    std::string_view name() const override;
    std::vector<std::pair<std::string, std::string>> attributes() const override;
    std::vector<const XmlElement*> children() const override;

private:
    const sdk::XmlNode& node_;
    std::vector<std::unique_ptr<XmlNodeView>> children_;
};

}  // namespace talk::wordmatch
