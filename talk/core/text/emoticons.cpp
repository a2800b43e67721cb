#include "talk/core/text/emoticons.h"

#include <array>
#include <vector>

#include "talk/core/text/markup_reader.h"

namespace talk::text {
namespace {

bool servesMedium(const EmoticonDefinition& definition, std::string_view mediumName) {
    return definition.serves(mediumName);
}

bool isUsable(const EmoticonDefinition& definition) {
    return !definition.text.empty() && definition.text.find(kParameterEnd) == std::string::npos &&
           definition.text.find('"') == std::string::npos;
}

// The markup length of `text` read as plain characters from `pos`, or 0 when it does not match.
std::size_t plainMatchLength(std::string_view markup, std::size_t pos, std::string_view text) {
    std::size_t at = pos;
    for (const char wanted : text) {
        if (at >= markup.size()) {
            return 0;
        }
        const MarkupStep step = stepMarkup(markup, at);
        if (step.element != MarkupElement::Plain || step.plain != wanted) {
            return 0;
        }
        at += step.length;
    }
    return at - pos;
}

}  // namespace

std::string emoticonPicture(std::string_view text) {
    std::string code = "<p:1.0:skin:\"";
    code += text;
    code += "\":\"";
    code += text;
    code += '"';
    code += kParameterEnd;
    return code;
}

EmoticonResult insertEmoticons(std::string_view markup, std::span<const EmoticonDefinition> definitions,
                               std::string_view mediumName, EmoticonSounds* sounds) {
    std::vector<const EmoticonDefinition*> usable;
    // Most characters start no emoticon: only at those that do are the definitions tried.
    std::array<bool, 256> starts{};
    for (const EmoticonDefinition& definition : definitions) {
        if (isUsable(definition) && servesMedium(definition, mediumName)) {
            usable.push_back(&definition);
            starts[static_cast<unsigned char>(definition.text.front())] = true;
        }
    }
    EmoticonResult result;
    if (usable.empty()) {
        result.markup = std::string(markup);
        return result;
    }
    std::vector<bool> matched(usable.size(), false);
    std::string& out = result.markup;
    out.reserve(markup.size());
    bool inLink = false;
    for (std::size_t pos = 0; pos < markup.size();) {
        const MarkupStep step = stepMarkup(markup, pos);
        if (step.element == MarkupElement::Code) {
            if (step.opensLink()) {
                inLink = true;
            } else if (step.endsLink()) {
                inLink = false;
            }
        } else if (step.element == MarkupElement::Plain && !inLink &&
                   starts[static_cast<unsigned char>(step.plain)]) {
            bool replaced = false;
            for (std::size_t i = 0; i < usable.size() && !replaced; ++i) {
                if (usable[i]->text.front() != step.plain) {
                    continue;
                }
                const std::size_t length = plainMatchLength(markup, pos, usable[i]->text);
                if (length > 0) {
                    out += emoticonPicture(usable[i]->text);
                    matched[i] = true;
                    pos += length;
                    replaced = true;
                }
            }
            if (replaced) {
                continue;
            }
        }
        out.append(markup, pos, step.length);
        pos += step.length;
    }
    if (sounds != nullptr) {
        for (std::size_t i = 0; i < usable.size(); ++i) {
            if (matched[i] && !usable[i]->sound.empty() && sounds->soundsAllowed()) {
                sounds->playSound(usable[i]->sound);
                result.soundPlayed = true;
            }
        }
    }
    return result;
}

}  // namespace talk::text
