/*
 * Walks markup code by code and writes HTML, keeping one style state for the whole document so
 * that a tag goes out only when a code changes something. A writer serves one document, in the
 * order constructor, preamble, write for each piece, finish. The preamble fills the same state
 * that later codes are compared with, and sets the colours that a restore falls back to. Picture
 * bytes wait until finish, because they follow the closing HTML tag in a BINARY block tied to the
 * IMG elements by ID.
 */
#include "richtext/html/html_export.h"

#include <array>
#include <cstdio>

#include "richtext/markup/markup_parameters.h"
#include "richtext/markup/markup_plain.h"
#include "richtext/markup/markup_scanner.h"
#include "richtext/markup/percent_encoding.h"

namespace richtext {
namespace {

constexpr int kHtmlSizesMedium = 1;
constexpr int kTransparentScale = 0;
constexpr int kNoColour = -1;
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xffffff;

// The lowest byte of `colour` is red and is written first: 0x0000ff gives "#ff0000".
std::string colourAttribute(std::string_view name, int colour) {
    char text[64];
    std::snprintf(text, sizeof text, "<font %.*s=\"#%02x%02x%02x\">", static_cast<int>(name.size()),
                  name.data(), colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
    return text;
}

struct Picture {
    std::string path;
    HtmlPicture data;
};

/// One writer's state while walking the markup.
class HtmlWriter {
public:
    HtmlWriter(HtmlSizeScale scale, bool withPictures, const PictureReader* readPicture)
        : scale_(scale), withPictures_(withPictures), readPicture_(readPicture) {
        out_ = "<HTML><BODY BGCOLOR=\"#ffffff\">";
    }

    void preamble(const FontPreamble& font);
    void write(std::string_view markup);
    std::optional<std::string> finish();

private:
    void textColour(const Code& code);
    void backColour(const Code& code);
    void picture(const Code& code);

    HtmlSizeScale scale_;
    bool withPictures_;
    // Not owned: it points at the caller's reader, or is null when pictures are off.
    const PictureReader* readPicture_;
    std::string out_;
    // Set by text, paragraph ends and embedded pictures; codes alone leave it false, and finish()
    // then gives nothing.
    bool written_ = false;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool hidden_ = false;
    int size_ = 0;
    // The colour last written, or kNoColour while the reader's own is in force.
    int colour_ = kNoColour;
    // Kept after a restore, so a second restore gives the same colour again.
    std::optional<int> remembered_;
    int back_ = kNoColour;
    int defaultColour_ = kBlack;
    int defaultBack_ = kWhite;
    // Tells a back colour set by the preamble from the built-in white.
    bool hasDefaultBack_ = false;
    // In the order of their IMG elements: index i has ID i + 1.
    std::vector<Picture> pictures_;
};

void HtmlWriter::preamble(const FontPreamble& font) {
    if (font.sendFace) {
        out_ += "<font face=\"" + font.face + "\">";
    }
    if (font.sendSize) {
        out_ += "<font size=\"" + std::to_string(htmlSizeOf(font.size, scale_)) + "\">";
    }
    if (font.sendStyle) {
        // The state must match the tags written here; otherwise a bold code in the text would open
        // a second <b>, or a closing code would be taken for no change.
        bold_ = font.style.bold;
        italic_ = font.style.italic;
        underline_ = font.style.underline;
        out_ += bold_ ? "<b>" : "";
        out_ += italic_ ? "<i>" : "";
        out_ += underline_ ? "<u>" : "";
    }
    if (font.sendBack && font.backColour != kNoColour) {
        out_ += colourAttribute("back", font.backColour);
        // The colour becomes both the current one and the one a restore returns to.
        back_ = defaultBack_ = font.backColour;
        hasDefaultBack_ = true;
    }
    if (font.sendFore && font.textColour != kNoColour) {
        out_ += colourAttribute("color", font.textColour);
        colour_ = defaultColour_ = font.textColour;
    }
}

void HtmlWriter::textColour(const Code& code) {
    int colour = code.number;
    if (code.number == kColourRemember) {
        // With no colour written yet there is nothing to remember, and an earlier remembered
        // colour stays.
        if (colour_ != kNoColour) {
            remembered_ = colour_;
        }
        return;
    }
    // Example without a preamble colour: remember stores nothing, 0x0000ff is written, and restore
    // then finds no remembered colour but a written one, so it writes the default black.
    if (code.number == kColourRestore) {
        if (remembered_) {
            colour = *remembered_;
        } else if (colour_ == kNoColour) {
            return;  // no colour was written yet: the reader's own is in force
        } else {
            colour = defaultColour_;
        }
    }
    if (colour != colour_) {
        out_ += colourAttribute("color", colour);
        colour_ = colour;
    }
}

void HtmlWriter::backColour(const Code& code) {
    // A back colour is never remembered; a restore goes straight to the default.
    if (code.number == kColourRemember) {
        return;
    }
    if (code.number == kColourRestore) {
        // With scale 0 and no preamble colour the restored back is transparent, written only if
        // some back colour is in force. Other scales return to white, and write it even when no
        // back colour came before.
        if (!hasDefaultBack_ && scale_ == kTransparentScale) {
            if (back_ != kNoColour) {
                out_ += "<font back=\"transparent\">";
                back_ = kNoColour;
            }
            return;
        }
        if (defaultBack_ != back_) {
            out_ += colourAttribute("back", defaultBack_);
            back_ = defaultBack_;
        }
        return;
    }
    if (code.number != back_) {
        out_ += colourAttribute("back", code.number);
        back_ = code.number;
    }
}

void HtmlWriter::picture(const Code& code) {
    const auto parameter = parsePictureParameter(code.parameter);
    if (!withPictures_) {
        // In the clipboard form only a skin picture leaves something behind, its text; a file
        // picture leaves nothing.
        if (parameter && parameter->source == PictureSource::Skin) {
            out_ += parameter->text;
        }
        return;
    }
    if (!parameter || parameter->source != PictureSource::File || readPicture_ == nullptr) {
        return;
    }
    // The parameter holds the path percent-encoded, while the reader and the SRC attribute get it
    // decoded.
    const std::string path = percentDecode(parameter->text);
    std::optional<HtmlPicture> data = (*readPicture_)(path);
    if (!data) {
        return;  // unreadable: left out, so the BINARY block's framing stays exact
    }
    char element[96];
    // The ID is the place the picture is about to take in pictures_, and DATASIZE is the same byte
    // count that finish() writes as SIZE.
    std::snprintf(element, sizeof element, "\" ID=\"%zu\" WIDTH=\"%d\" HEIGHT=\"%d\" DATASIZE=\"%zu\">",
                  pictures_.size() + 1, data->width, data->height, data->bytes.size());
    out_ += "<IMG SRC=\"file:///" + path + element;
    pictures_.push_back({path, std::move(*data)});
    written_ = true;
}

void HtmlWriter::write(std::string_view markup) {
    for (std::size_t pos = 0; pos < markup.size();) {
        const Code code = readCode(markup, pos);
        switch (code.type) {
            case CodeType::Plain:
                if (!hidden_) {
                    // "&" is escaped so that typed text such as "&lt;" is not read back as an
                    // entity.
                    out_ += markup[pos] == '&' ? std::string_view("&amp;") : markup.substr(pos, 1);
                    written_ = true;
                }
                break;
            case CodeType::ParagraphEnd:
                out_ += "<br>";
                written_ = true;
                break;
            case CodeType::Literal:
                out_ += "&lt;";
                written_ = true;
                break;
            case CodeType::BoldOn:
            case CodeType::BoldOff:
                // Off codes for a style that is not on, and repeated on codes, write nothing, so
                // <b> and </b> alternate.
                if (bold_ != (code.type == CodeType::BoldOn)) {
                    bold_ = !bold_;
                    out_ += bold_ ? "<b>" : "</b>";
                }
                break;
            case CodeType::ItalicOn:
            case CodeType::ItalicOff:
                if (italic_ != (code.type == CodeType::ItalicOn)) {
                    italic_ = !italic_;
                    out_ += italic_ ? "<i>" : "</i>";
                }
                break;
            case CodeType::UnderlineOn:
            case CodeType::UnderlineOff:
                if (underline_ != (code.type == CodeType::UnderlineOn)) {
                    underline_ = !underline_;
                    out_ += underline_ ? "<u>" : "</u>";
                }
                break;
            case CodeType::TextColour:
                textColour(code);
                break;
            case CodeType::BackColour:
                backColour(code);
                break;
            case CodeType::Size:
                // Converted sizes are compared, not the markup's: on scale 1, 90 and 100 both
                // become 2, so the change between them writes nothing.
                if (htmlSizeOf(code.number, scale_) != size_) {
                    size_ = htmlSizeOf(code.number, scale_);
                    out_ += "<font size=\"" + std::to_string(size_) + "\">";
                }
                break;
            case CodeType::Invisible:
            case CodeType::Normal:
                // Text is hidden only in the clipboard form; a message with pictures includes it.
                hidden_ = !withPictures_ && code.type == CodeType::Invisible;
                break;
            case CodeType::Picture:
                picture(code);
                break;
            default:
                break;  // links, soft breaks and the rest carry nothing into HTML
        }
        pos += code.length;
    }
}

std::optional<std::string> HtmlWriter::finish() {
    if (!written_) {
        return std::nullopt;
    }
    out_ += "</BODY></HTML>";
    if (!pictures_.empty()) {
        // The block comes after </HTML> and holds raw bytes, zeros included, so a reader must step
        // over them by SIZE and not search for </DATA>.
        out_ += "<BINARY>";
        for (std::size_t i = 0; i < pictures_.size(); ++i) {
            out_ += "<DATA ID=\"" + std::to_string(i + 1) + "\" SIZE=\"" +
                    std::to_string(pictures_[i].data.bytes.size()) + "\">";
            out_ += pictures_[i].data.bytes;
            out_ += "</DATA>";
        }
        out_ += "</BINARY>";
    }
    // A member is not moved by a plain return; the move spares a copy of all picture bytes and
    // leaves the writer used up.
    return std::move(out_);
}

}  // namespace

int htmlSizeOf(int size, HtmlSizeScale scale) {
    // Whole points, rounded down: 125 gives 12.
    if (scale != kHtmlSizesMedium) {
        return size / 10;
    }
    // The upper bound of HTML sizes 1 to 6, each inclusive: 100 gives 2, 101 gives 3, and anything
    // above 240 gives 7. They equal the first six sizes the import writes, so an HTML size
    // survives the trip both ways.
    constexpr std::array<int, 6> kUpTo = {80, 100, 120, 140, 180, 240};
    for (std::size_t i = 0; i < kUpTo.size(); ++i) {
        if (size <= kUpTo[i]) {
            return static_cast<int>(i) + 1;
        }
    }
    return 7;
}

std::optional<std::string> exportHtml(const std::vector<std::string>& paragraphs,
                                      const FontPreamble& preamble, HtmlSizeScale scale,
                                      const PictureReader& readPicture) {
    // One writer takes all paragraphs, so a style left on in one is still known in the next.
    HtmlWriter writer(scale, true, &readPicture);
    writer.preamble(preamble);
    for (const std::string& paragraph : paragraphs) {
        writer.write(paragraph);
    }
    return writer.finish();
}

std::optional<std::string> markupToHtml(std::string_view markup, const FontPreamble& preamble,
                                        HtmlSizeScale scale) {
    // The null reader is never called, as picture() returns early when pictures are off.
    HtmlWriter writer(scale, false, nullptr);
    writer.preamble(preamble);
    writer.write(markup);
    return writer.finish();
}

}  // namespace richtext
