/*
 * Turns markup into text for different uses: drawable characters alone, readable text with
 * emoticons and optional links, and the copy of a selection as markup or plain text. Each
 * conversion steps through the items that readCode reports and decides by type what to write.
 * Apart from the drawable form, they track whether text is hidden and leave hidden text out. Both
 * selection copies share one walk, which passes the items before the selection to a separate
 * callback so that the state at its start is known.
 */
#include "richtext/markup/markup_plain.h"

#include "richtext/markup/markup_parameters.h"
#include "richtext/markup/markup_scanner.h"
#include "richtext/markup/percent_encoding.h"

namespace richtext {

std::string markupToPlain(std::string_view markup) {
    std::string out;
    out.reserve(markup.size());
    for (std::size_t pos = 0; pos < markup.size();) {
        const Code code = readCode(markup, pos);
        // Hidden text is kept here, since the codes that hide and show are skipped like the
        // others. Paragraph ends and soft break marks are dropped.
        if (code.type == CodeType::Plain) {
            out += markup[pos];
        } else if (code.type == CodeType::Literal) {
            out += '<';
        }
        pos += code.length;
    }
    return out;
}

std::string emoticonTextOf(std::string_view pictureParameter) {
    const auto picture = parsePictureParameter(pictureParameter);
    // A file picture's text is an encoded path, not something to read, so it yields an empty
    // string, as does a parameter that fails to parse.
    if (picture && picture->source == PictureSource::Skin) {
        return picture->text;
    }
    return {};
}

std::string stripMarkup(std::string_view markup, bool withLinks) {
    std::string out;
    appendStripped(out, markup, withLinks);
    return out;
}

// Adds to what `out` already holds. Paragraph ends are not written, so a caller joining several
// lines must supply its own separators.
void appendStripped(std::string& out, std::string_view markup, bool withLinks) {
    out.reserve(out.size() + markup.size());
    bool hidden = false;
    for (std::size_t pos = 0; pos < markup.size();) {
        // A stretch without codes is copied in one piece, or skipped whole while hidden; readCode
        // is needed only where no such run starts.
        if (const std::size_t end = plainRunEnd(markup, pos); end > pos) {
            if (!hidden) {
                out.append(markup, pos, end - pos);
            }
            pos = end;
            continue;
        }
        const Code code = readCode(markup, pos);
        pos += code.length;
        // This must come before the hidden test, or the code that ends hiding would itself be
        // skipped and the rest of the markup lost.
        if (code.type == CodeType::Normal) {
            hidden = false;
        }
        if (hidden) {
            continue;
        }
        switch (code.type) {
            case CodeType::Plain:
                // `pos` has already moved past the item, and a plain item is one byte, so its byte
                // is at pos - 1.
                out += markup[pos - 1];
                break;
            case CodeType::Literal:
                out += '<';
                break;
            case CodeType::Invisible:
                hidden = true;
                break;
            case CodeType::Link:
                if (withLinks) {
                    const auto link = parseLinkParameter(code.parameter);
                    // The target is written where the link opens, ahead of the link's own text. A
                    // link of kind "tooltip" or with a parameter that does not parse adds nothing.
                    if (link && link->kind != "tooltip") {
                        out += "(Link: " + percentDecode(link->value) + ")";
                    }
                }
                break;
            case CodeType::Picture:
                out += emoticonTextOf(code.parameter);
                break;
            default:
                break;
        }
    }
}

namespace {

/// The style codes in force, as the selection copy restates them.
struct StyleInForce {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Tracked for the copy but not restated by codes(), because hidden text is left out of the
    // result.
    bool hidden = false;
    // The views point into the selection's lines, which must outlive this object.
    std::string_view textColour;  ///< the whole code, or empty
    std::string_view backColour;
    std::string_view size;

    void apply(const Code& code, std::string_view text) {
        switch (code.type) {
            case CodeType::BoldOn:
            case CodeType::BoldOff:
                bold = code.type == CodeType::BoldOn;
                break;
            case CodeType::ItalicOn:
            case CodeType::ItalicOff:
                italic = code.type == CodeType::ItalicOn;
                break;
            case CodeType::UnderlineOn:
            case CodeType::UnderlineOff:
                underline = code.type == CodeType::UnderlineOn;
                break;
            case CodeType::Invisible:
            case CodeType::Normal:
                hidden = code.type == CodeType::Invisible;
                break;
            case CodeType::TextColour:
                textColour = text;
                break;
            case CodeType::BackColour:
                backColour = text;
                break;
            case CodeType::Size:
                // Size 0 means the default size, so there is nothing to restate and an earlier
                // size is forgotten.
                size = code.number != 0 ? text : std::string_view{};
                break;
            default:
                break;
        }
    }

    std::string codes() const {
        std::string out;
        out += bold ? "<h" : "";
        out += italic ? "<e" : "";
        out += underline ? "<u" : "";
        out += size;
        out += textColour;
        out += backColour;
        return out;
    }
};

/// Walks the selected items: `visit(line, code, pos, isLastLine)` for each item inside the range,
/// after `before(code, pos)` for the items of the first line that precede it.
template <typename Before, typename Visit>
void walkSelection(const SelectionText& selection, Before before, Visit visit) {
    const std::size_t count = selection.lines.size();
    for (std::size_t index = 0; index < count; ++index) {
        const std::string_view line = selection.lines[index];
        const bool last = index + 1 == count;
        // The end offset counts on the last line alone, and one beyond the line is cut to its
        // length. An item that starts before the end is visited whole, even if the offset falls
        // inside its code.
        const std::size_t end = last ? std::min(selection.endCharacter, line.size()) : line.size();
        for (std::size_t pos = 0; pos < end;) {
            const Code code = readCode(line, pos);
            // The start offset counts on the first line alone. With a start of 5, a two-byte code
            // at 4 goes to `before` in full, so its style still reaches the selected text.
            if (index == 0 && pos < selection.startCharacter) {
                before(code, line.substr(pos, code.length));
            } else {
                visit(line, code, pos, last);
            }
            pos += code.length;
        }
    }
}

}  // namespace

std::string selectionToMarkup(const SelectionText& selection) {
    StyleInForce style;
    std::string out;
    bool started = false;
    walkSelection(
        selection, [&](const Code& code, std::string_view text) { style.apply(code, text); },
        [&](std::string_view line, const Code& code, std::size_t pos, bool last) {
            // The styles gathered ahead of the selection are written once, before its first item.
            // Later style codes are copied where they stand, so from here on only `hidden` has to
            // be followed.
            if (!started) {
                started = true;
                out += style.codes();
            }
            if (code.type == CodeType::Invisible || code.type == CodeType::Normal) {
                style.hidden = code.type == CodeType::Invisible;
                return;
            }
            if (style.hidden || code.type == CodeType::SoftBreak) {
                return;
            }
            // The paragraph end closing the last line is dropped so that the copy does not end in
            // an extra line break; those of earlier lines stay.
            if (code.type == CodeType::ParagraphEnd && last && pos + 1 == line.size()) {
                return;
            }
            out.append(line.substr(pos, code.length));
        });
    return out;
}

std::string selectionToPlainText(const SelectionText& selection) {
    bool hidden = false;
    std::string out;
    walkSelection(
        selection,
        [&](const Code& code, std::string_view) {
            // Plain text carries no styles, so whether the selection starts inside hidden text is
            // all that matters from the items before it.
            if (code.type == CodeType::Invisible || code.type == CodeType::Normal) {
                hidden = code.type == CodeType::Invisible;
            }
        },
        [&](std::string_view line, const Code& code, std::size_t pos, bool last) {
            if (code.type == CodeType::Invisible || code.type == CodeType::Normal) {
                hidden = code.type == CodeType::Invisible;
                return;
            }
            if (hidden) {
                return;
            }
            switch (code.type) {
                case CodeType::Plain:
                    out += line[pos];
                    break;
                case CodeType::Literal:
                    out += '<';
                    break;
                case CodeType::ParagraphEnd:
                    // Line breaks come from paragraph ends, not from the step to the next line:
                    // "ab" and "cd", each closed by a paragraph end and fully selected, give
                    // "ab\r\ncd". A line without one runs straight into the next.
                    if (!(last && pos + 1 == line.size())) {
                        out += "\r\n";
                    }
                    break;
                case CodeType::Picture:
                    out += emoticonTextOf(code.parameter);
                    break;
                default:
                    break;
            }
        });
    return out;
}

}  // namespace richtext
