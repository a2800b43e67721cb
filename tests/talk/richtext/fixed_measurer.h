#pragma once
/// A fixed-pitch measurer: every character 6 pixels wide (7 in bold), 16 high (a size code sets
/// the height to its points + 4), and pictures of the sizes the test names.

#include <map>
#include <string>

#include "richtext/layout/text_measurer.h"

namespace richtext {

class FixedMeasurer : public TextMeasurer {
public:
    Extent measureText(std::string_view text, const TextStyle& style) override {
        ++calls;
        if (text.empty()) {
            return {};
        }
        const int width = static_cast<int>(text.size()) * (style.bold ? 7 : 6);
        return {width, style.size != 0 ? style.size / 10 + 4 : 16};
    }
    Extent pictureSize(const PictureParameter& picture) override {
        const auto found = pictures.find(picture.text);
        return found == pictures.end() ? Extent{} : found->second;
    }

    std::map<std::string, Extent> pictures;
    int calls = 0;
};

}  // namespace richtext
