#pragma once
// The items of markup with the style in force at each: what the edit box's paragraphs and its
// wrapped lines must agree on.

#include <string>
#include <string_view>
#include <vector>

#include "richtext/edit/edit_style.h"
#include "richtext/markup/markup_scanner.h"

namespace richtext {

struct StyledItem {
    std::string text;
    EditStyle style;
    bool operator==(const StyledItem&) const = default;
};

/// Every item of a self-contained piece of markup with the style in force at it.
inline void appendItems(std::string_view markup, std::vector<StyledItem>& out) {
    for (std::size_t pos = 0; pos < markup.size();) {
        const Code code = readCode(markup, pos);
        if (code.isItem()) {
            out.push_back({std::string(markup.substr(pos, code.length)), getStyleInText(markup, pos)});
        }
        pos += code.length;
    }
}

}  // namespace richtext
