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

struct Match {
    std::size_t index = 0;   ///< of the definition
    std::size_t length = 0;  ///< bytes of markup its text takes; 0 for no match
};

// The first definition in skin order, usable and of this medium, whose text starts at `pos`, a
// plain `first`.
Match firstMatch(std::string_view markup, std::size_t pos, char first,
                 std::span<const EmoticonDefinition> definitions, std::string_view mediumName) {
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const EmoticonDefinition& definition = definitions[i];
        if (definition.text.empty() || definition.text.front() != first) {
            continue;
        }
        const std::size_t length = plainMatchLength(markup, pos, definition.text);
        if (length > 0 && isUsable(definition) && servesMedium(definition, mediumName)) {
            return {i, length};
        }
    }
    return {};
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

EmoticonResult insertEmoticons(std::string markup, std::span<const EmoticonDefinition> definitions,
                               std::string_view mediumName, EmoticonSounds* sounds) {
    // Most characters start no emoticon, and only "<" can change what the next ones are: the
    // bytes in between are passed over without being read as markup.
    std::array<bool, 256> starts{};
    std::array<bool, 256> stops{};
    stops['<'] = true;
    for (const EmoticonDefinition& definition : definitions) {
        if (!definition.text.empty()) {
            starts[static_cast<unsigned char>(definition.text.front())] = true;
            stops[static_cast<unsigned char>(definition.text.front())] = true;
        }
    }
    // The line is copied only once a picture replaces a text in it.
    std::string out;
    std::size_t copied = 0;
    std::vector<bool> matched;
    bool inLink = false;
    for (std::size_t pos = 0; pos < markup.size();) {
        if (!stops[static_cast<unsigned char>(markup[pos])]) {
            ++pos;
            continue;
        }
        const MarkupStep step = stepMarkup(markup, pos);
        if (step.element == MarkupElement::Code) {
            if (step.opensLink()) {
                inLink = true;
            } else if (step.endsLink()) {
                inLink = false;
            }
        } else if (step.element == MarkupElement::Plain && !inLink &&
                   starts[static_cast<unsigned char>(step.plain)]) {
            const Match match = firstMatch(markup, pos, step.plain, definitions, mediumName);
            if (match.length > 0) {
                out.append(markup, copied, pos - copied);
                out += emoticonPicture(definitions[match.index].text);
                matched.resize(definitions.size());
                matched[match.index] = true;
                pos += match.length;
                copied = pos;
                continue;
            }
        }
        pos += step.length;
    }
    EmoticonResult result;
    if (matched.empty()) {
        result.markup = std::move(markup);
        return result;
    }
    out.append(markup, copied);
    result.markup = std::move(out);
    if (sounds != nullptr) {
        for (std::size_t i = 0; i < matched.size(); ++i) {
            if (matched[i] && !definitions[i].sound.empty() && sounds->soundsAllowed()) {
                sounds->playSound(definitions[i].sound);
                result.soundPlayed = true;
            }
        }
    }
    return result;
}

}  // namespace talk::text
