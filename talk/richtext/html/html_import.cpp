/*
 * Turns HTML into markup in one pass from left to right, then decodes the entities in the result.
 * Each "<" with a known tag goes to a handler that adds codes to the output; one that starts no
 * known tag stays as text. Pictures take two steps that share a map: an IMG element reserves a
 * file and notes its ID, and a later DATA element with that ID fills the file from the raw bytes
 * behind it. DATA must therefore come after its IMG, and it moves the scan past its bytes so that
 * they are never read as HTML.
 */
#include "richtext/html/html_import.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>

#include "base/ascii.h"
#include "richtext/markup/markup_parameters.h"
#include "richtext/markup/markup_scanner.h"
#include "richtext/markup/percent_encoding.h"

namespace richtext {
namespace {

// Times ten this is 9990, the most that fits the four digits of a size code.
constexpr int kMaxPoints = 999;

enum class TagAction {
    Picture,
    Data,
    Font,
    Body,
    // Removes the tag alone; the text between an opening and a closing tag is still read.
    Drop,
    Title,
    EndTitle,
    Break,
    Bold,
    Underline,
    Italic,
    Anchor,
    EndAnchor,
    EndBold,
    EndUnderline,
    EndItalic,
};

struct TagRule {
    std::string_view name;
    // True when the whole tag text must equal the name, so "HEAD" is dropped but "HEADER" is no
    // match and stays as text.
    bool exact;
    TagAction action;
};

/// Tried in order; the first that matches wins. Most rules match the tag's beginning, so "UL"
/// underlines and "BIG" is bold, as the media that send them expect.
constexpr std::array kTagRules = {
    TagRule{"IMG", false, TagAction::Picture},     TagRule{"DATA", false, TagAction::Data},
    TagRule{"FONT", false, TagAction::Font},       TagRule{"BODY", false, TagAction::Body},
    TagRule{"HTML", false, TagAction::Drop},       TagRule{"!DOCTYPE", false, TagAction::Drop},
    TagRule{"CENTER", false, TagAction::Drop},     TagRule{"P", false, TagAction::Drop},
    TagRule{"TR", false, TagAction::Drop},         TagRule{"TD", false, TagAction::Drop},
    TagRule{"HEAD", true, TagAction::Drop},        TagRule{"TITLE", false, TagAction::Title},
    TagRule{"!--", false, TagAction::Drop},        TagRule{"TABLE", false, TagAction::Drop},
    TagRule{"SCRIPT", false, TagAction::Drop},     TagRule{"STYLE", false, TagAction::Drop},
    TagRule{"TBODY", false, TagAction::Drop},      TagRule{"SPAN", false, TagAction::Drop},
    TagRule{"LINK", false, TagAction::Drop},       TagRule{"DIV", false, TagAction::Drop},
    TagRule{"BR", false, TagAction::Break},        TagRule{"BINARY", false, TagAction::Drop},
    TagRule{"B", false, TagAction::Bold},          TagRule{"STRONG", false, TagAction::Bold},
    TagRule{"U", false, TagAction::Underline},     TagRule{"I", false, TagAction::Italic},
    TagRule{"EM", false, TagAction::Italic},       TagRule{"A", false, TagAction::Anchor},
    TagRule{"/HTML", false, TagAction::Drop},      TagRule{"/HEAD", false, TagAction::Drop},
    TagRule{"/TITLE", false, TagAction::EndTitle}, TagRule{"/DATA", false, TagAction::Drop},
    TagRule{"/BINARY", false, TagAction::Drop},    TagRule{"/BODY", false, TagAction::Drop},
    TagRule{"/CENTE", false, TagAction::Drop},     TagRule{"/FONT", false, TagAction::Drop},
    TagRule{"/SCRIPT", false, TagAction::Drop},    TagRule{"/STYLE", false, TagAction::Drop},
    TagRule{"/SPAN", false, TagAction::Drop},      TagRule{"/LINK", false, TagAction::Drop},
    TagRule{"/DIV", false, TagAction::Drop},       TagRule{"/P", false, TagAction::Drop},
    TagRule{"/TD", true, TagAction::Drop},         TagRule{"/TBODY", false, TagAction::Drop},
    TagRule{"/TR", false, TagAction::Drop},        TagRule{"/TABLE", false, TagAction::Drop},
    TagRule{"/PRE", false, TagAction::Drop},       TagRule{"/A", false, TagAction::EndAnchor},
    TagRule{"/B", false, TagAction::EndBold},      TagRule{"/STRONG", false, TagAction::EndBold},
    TagRule{"/U", false, TagAction::EndUnderline}, TagRule{"/I", false, TagAction::EndItalic},
    TagRule{"/EM", false, TagAction::EndItalic},
};

// Decides between showing a received file as a picture and offering it as a link; compared without
// regard to case.
constexpr std::array<std::string_view, 5> kPictureExtensions = {"gif", "jpg", "jpeg", "ico", "bmp"};

bool isBlank(char c, bool lineBreaksToo) {
    return c == ' ' || (lineBreaksToo && (c == '\r' || c == '\n'));
}

// Gives null for an unknown tag. Table order matters because names match as beginnings: "BR",
// "BODY" and "BINARY" stand before "B" and "IMG" before "I", or a line break would turn into bold.
const TagRule* matchTag(std::string_view tag) {
    std::size_t start = 0;
    while (start < tag.size() && isBlank(tag[start], true)) {
        ++start;
    }
    const std::string_view name = tag.substr(start);
    for (const TagRule& rule : kTagRules) {
        if (rule.exact ? base::equalsFolded(name, rule.name) : base::startsWithFolded(name, rule.name)) {
            return &rule;
        }
    }
    return nullptr;
}

struct Attribute {
    std::string name;
    std::string value;
};

/// The attributes after the first blank of the tag text, in order.
std::vector<Attribute> attributesOf(std::string_view tag, bool lineBreaksToo) {
    std::vector<Attribute> attributes;
    // The tag name ends at the first blank, so a tag without one has no attributes. FONT
    // COLOR="red" SIZE=3 gives COLOR with red, then SIZE with 3.
    std::size_t pos = tag.find(' ');
    if (lineBreaksToo) {
        pos = tag.find_first_of(" \r\n");
    }
    if (pos == std::string_view::npos) {
        return attributes;
    }
    while (pos < tag.size()) {
        while (pos < tag.size() && isBlank(tag[pos], lineBreaksToo)) {
            ++pos;
        }
        const std::size_t nameStart = pos;
        while (pos < tag.size() && tag[pos] != '=' && !isBlank(tag[pos], lineBreaksToo)) {
            ++pos;
        }
        // A name without "=" is kept with an empty value.
        Attribute attribute{std::string(tag.substr(nameStart, pos - nameStart)), {}};
        while (pos < tag.size() && isBlank(tag[pos], lineBreaksToo)) {
            ++pos;
        }
        if (pos < tag.size() && tag[pos] == '=') {
            ++pos;
            while (pos < tag.size() && isBlank(tag[pos], lineBreaksToo)) {
                ++pos;
            }
            if (pos < tag.size() && tag[pos] == '"') {
                const std::size_t end = tag.find('"', pos + 1);
                // A quote that is never closed takes the rest of the tag; pos then lands past the
                // end, which ends the loop.
                const std::size_t stop = end == std::string_view::npos ? tag.size() : end;
                attribute.value = tag.substr(pos + 1, stop - pos - 1);
                pos = stop + 1;
            } else {
                const std::size_t valueStart = pos;
                while (pos < tag.size() && tag[pos] != ' ') {
                    ++pos;
                }
                attribute.value = tag.substr(valueStart, pos - valueStart);
            }
        }
        if (!attribute.name.empty()) {
            attributes.push_back(std::move(attribute));
        } else if (pos < tag.size()) {
            ++pos;  // a lone "=" or the like: step on
        }
    }
    return attributes;
}

// Reads as far as the digits go: "12pt" gives 12. No digits or an overflow gives 0, and a minus
// sign is kept, so callers must check the range.
long long decimalOf(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') {
        ++start;
    }
    // from_chars does not accept a plus sign, so "+2" would otherwise give 0.
    if (start < text.size() && text[start] == '+') {
        ++start;
    }
    long long value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (result.ec != std::errc()) {
        return 0;
    }
    return value;
}

/// One conversion: the output and the files reserved for the IMG elements seen so far.
class HtmlReader {
public:
    // Keeps a view and a reference, not copies: the HTML and the options must outlive the reader.
    HtmlReader(std::string_view html, const HtmlImportOptions& options) : html_(html), options_(options) {
        out_.reserve(html.size() + 1);
    }

    std::string run();

private:
    void onTag(const TagRule& rule, std::string_view tag, std::size_t& resume);
    void onFont(std::string_view tag);
    void onPicture(std::string_view tag);
    bool onData(std::string_view tag, std::size_t& resume);
    void onAnchor(std::string_view tag);
    void backColour(std::string_view value) {
        if (const auto digits = htmlColorToMarkup(value)) {
            out_ += "<bc";
            // White, "#ffffff", would give 255255255 and is written as 999999999 instead; other
            // colours keep their digits.
            out_ += *digits == "255255255" ? "999999999" : *digits;
        }
    }

    std::string_view html_;
    const HtmlImportOptions& options_;
    std::string out_;
    bool inTitle_ = false;
    // Set when a DATA size cannot be met; the loop in run() ends and what was converted so far is
    // still returned.
    bool stop_ = false;
    // The reserved file for each picture ID, filled by onPicture and looked up by onData.
    std::map<long long, std::filesystem::path> pictures_;
};

std::string HtmlReader::run() {
    std::size_t nextClose = 0;  // the first ">" at or after the scan position, or npos
    bool closeKnown = false;
    for (std::size_t pos = 0; pos < html_.size() && !stop_;) {
        const char c = html_[pos];
        if (c == '\0') {
            break;  // the text ends at a zero byte that is not a picture's: the sender's terminator
        }
        if (c != '<') {
            // Text inside a title is dropped on request, and a kParameterEnd character is never
            // copied from the text into the markup.
            if (!(inTitle_ && options_.dropTitle) && c != kParameterEnd) {
                out_ += c;
            }
            ++pos;
            continue;
        }
        // The search is repeated only once the scan has passed the last hit. A text with many "<"
        // and no ">" is thus searched once, not from every "<" to the end.
        if (!closeKnown || (nextClose != std::string_view::npos && nextClose < pos)) {
            nextClose = html_.find('>', pos);
            closeKnown = true;
        }
        if (nextClose == std::string_view::npos) {
            // With no ">" left nothing can be a tag any more. A literal "<" is doubled, because a
            // single one begins a code in markup.
            out_ += "<<";
            ++pos;
            continue;
        }
        // The first ">" ends the tag, even one inside a quoted value.
        const std::string_view tag = html_.substr(pos + 1, nextClose - pos - 1);
        const TagRule* rule = matchTag(tag);
        if (rule == nullptr) {
            // Only the "<" is consumed, so the rest is read as text: "<foo>" becomes "<<foo>".
            out_ += "<<";
            ++pos;
            continue;
        }
        // Handlers get this by reference; onData moves it past the picture's bytes.
        std::size_t resume = nextClose + 1;
        onTag(*rule, tag, resume);
        pos = resume;
    }
    // Decoding comes after the scan, so "&lt;b&gt;" ends as the text "<<b>" and can't be taken for
    // a tag. "<<" keeps the decoded sign a literal in the markup.
    return decodeEntities(out_, "<<");
}

void HtmlReader::onTag(const TagRule& rule, std::string_view tag, std::size_t& resume) {
    const bool formatting = options_.takeFormatting;
    switch (rule.action) {
        case TagAction::Picture:
            onPicture(tag);
            break;
        case TagAction::Data:
            // onData gives false only for a size that cannot be met.
            stop_ = !onData(tag, resume);
            break;
        case TagAction::Font:
            if (formatting) {
                onFont(tag);
            }
            break;
        case TagAction::Body:
            if (formatting) {
                for (const Attribute& attribute : attributesOf(tag, true)) {
                    if (base::equalsFolded(attribute.name, "BGCOLOR")) {
                        backColour(attribute.value);
                    }
                }
            }
            break;
        case TagAction::Title:
            // Stays set until a closing title tag; with dropTitle an unclosed title drops all text
            // after it.
            inTitle_ = true;
            break;
        case TagAction::EndTitle:
            inTitle_ = false;
            break;
        case TagAction::Break:
            // The mark follows the line feed and a blank, for callers that ask for it.
            out_ += options_.breakMark ? "\n \x06" : "\n";
            break;
        case TagAction::Bold:
            out_ += formatting ? "<h" : "";
            break;
        case TagAction::Underline:
            out_ += formatting ? "<u" : "";
            break;
        case TagAction::Italic:
            out_ += formatting ? "<e" : "";
            break;
        case TagAction::EndBold:
            out_ += formatting ? "<\\h" : "";
            break;
        case TagAction::EndUnderline:
            out_ += formatting ? "<\\u" : "";
            break;
        case TagAction::EndItalic:
            out_ += formatting ? "<\\e" : "";
            break;
        case TagAction::Anchor:
            onAnchor(tag);
            break;
        case TagAction::EndAnchor:
            // Ends link and underline and then writes the last colour code, undoing onAnchor's
            // codes in reverse order. Like those, it does not depend on takeFormatting.
            out_ += "<\\l<\\u<fc999000000";
            break;
        case TagAction::Drop:
            break;
    }
}

// Codes follow the order of the attributes, and other attributes such as FACE are ignored. The
// closing FONT tag is dropped, so a colour or size holds until the next one.
void HtmlReader::onFont(std::string_view tag) {
    for (const Attribute& attribute : attributesOf(tag, true)) {
        if (base::equalsFolded(attribute.name, "COLOR")) {
            // An unknown colour name writes no code at all, which leaves the colour in force.
            if (const auto digits = htmlColorToMarkup(attribute.value)) {
                out_ += "<fc" + *digits;
            }
        } else if (base::equalsFolded(attribute.name, "SIZE")) {
            out_ += "<x" + htmlSizeToMarkup(attribute.value, options_.sizeMode);
        } else if (base::equalsFolded(attribute.name, "BACK")) {
            backColour(attribute.value);
        }
    }
}

void HtmlReader::onAnchor(std::string_view tag) {
    for (const Attribute& attribute : attributesOf(tag, true)) {
        if (!base::equalsFolded(attribute.name, "HREF")) {
            continue;
        }
        // A single "<" here, as the target is percent-encoded below and not written as markup
        // text.
        const std::string target = decodeEntities(attribute.value, "<");
        const std::string encoded = percentEncode(target);
        out_ += "<fc998000000" + options_.linkColour + "<u";
        out_ += linkCode({.kind = "web", .tooltip = encoded, .spare = 1, .hand = 1, .value = encoded});
        // The callback gets the decoded address, not the encoded form in the link code.
        if (options_.announceLink) {
            options_.announceLink(target);
        }
        // The first HREF counts; an anchor without one writes nothing here.
        return;
    }
}

void HtmlReader::onPicture(std::string_view tag) {
    // Without a directory IMG writes nothing and notes no ID, so its DATA element finds no entry
    // later.
    if (!options_.pictureDirectory) {
        return;
    }
    // Set by SRC and needed by ID, so SRC must come first in the element for its bytes to be
    // saved.
    std::optional<std::filesystem::path> reserved;
    for (const Attribute& attribute : attributesOf(tag, false)) {
        if (base::equalsFolded(attribute.name, "SRC")) {
            std::string_view name = attribute.value;
            name = name.substr(name.find_last_of('\\') == std::string_view::npos ? 0 : name.rfind('\\') + 1);
            name = name.substr(name.find_last_of('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
            const std::size_t dot = name.rfind('.');
            // A name without a dot counts as a picture; with one, the part after the last dot must
            // be in the list, so "a.zip" is offered as a link.
            bool picture = dot == std::string_view::npos;
            for (const std::string_view extension : kPictureExtensions) {
                picture = picture || (dot != std::string_view::npos &&
                                      base::equalsFolded(name.substr(dot + 1), extension));
            }
            reserved = reservePictureFile(*options_.pictureDirectory, name);
            if (!reserved) {
                // The element then writes nothing, and a following ID is ignored because
                // `reserved` is empty.
                continue;
            }
            const std::string path = reserved->string();
            const std::string encoded = percentEncode(path);
            if (picture) {
                out_ += pictureCode(PictureSource::File, "tooltip", encoded);
            } else {
                out_ += "<fc998000000" + options_.linkColour + "<u";
                out_ +=
                    linkCode({.kind = "file", .tooltip = encoded, .spare = 1, .hand = 1, .value = encoded});
                // The path is escaped here because it is shown as text; in the link code it is
                // percent-encoded.
                out_ += "New file received, click to save (" + escapeMarkup(path) + ")<\\l<\\u<fc999000000";
            }
        } else if (base::equalsFolded(attribute.name, "ID") && reserved) {
            // A repeated ID replaces the earlier file. An ID that is no number becomes 0, the same
            // as in onData.
            pictures_[decimalOf(attribute.value)] = *reserved;
        }
    }
}

bool HtmlReader::onData(std::string_view tag, std::size_t& resume) {
    // Empty until an ID is seen, so a SIZE that comes before it is skipped.
    std::optional<long long> id;
    for (const Attribute& attribute : attributesOf(tag, false)) {
        if (base::equalsFolded(attribute.name, "ID")) {
            id = decimalOf(attribute.value);
        } else if (base::equalsFolded(attribute.name, "SIZE") && id) {
            const auto found = pictures_.find(*id);
            if (found == pictures_.end()) {
                return true;  // not ours: the bytes are read as text
            }
            const long long size = decimalOf(attribute.value);
            // `resume` is just behind the tag's ">", so this is the number of bytes that can
            // follow. For a text of 100 bytes with the tag ending at 40, a SIZE up to 60 is
            // accepted.
            const std::size_t left = html_.size() - resume;
            // The sign is tested first, since a negative size would turn into a huge unsigned one.
            if (size < 0 || static_cast<unsigned long long>(size) > left) {
                return false;  // a size the bytes cannot back ends the scan
            }
            std::ofstream file(found->second, std::ios::binary | std::ios::trunc);
            file.write(html_.data() + resume, static_cast<std::streamsize>(size));
            // Picture bytes may hold "<" or zero bytes, so the scan has to go on behind them.
            resume += static_cast<std::size_t>(size);
            return true;
        }
    }
    return true;
}

}  // namespace

std::string htmlToMarkup(std::string_view html, const HtmlImportOptions& options) {
    return HtmlReader(html, options).run();
}

// Nine decimal digits, three each for red, green and blue: "#ff8000" gives 255128000. Callers
// write no code when this gives nothing.
std::optional<std::string> htmlColorToMarkup(std::string_view colour) {
    char digits[16];
    if (!colour.empty() && colour.front() == '#') {
        if (colour.size() != 7) {
            // A "#" with the wrong number of digits gives black, not an unknown colour.
            return std::string("000000000");
        }
        // Two hex digits give at most 255, so each part fills exactly three places.
        std::snprintf(digits, sizeof digits, "%03d%03d%03d", parseHexNumber(colour.substr(1, 2)),
                      parseHexNumber(colour.substr(3, 2)), parseHexNumber(colour.substr(5, 2)));
        return std::string(digits);
    }
    if (base::equalsFolded(colour, "red")) {
        return std::string("255000000");
    }
    if (base::equalsFolded(colour, "green")) {
        return std::string("000255000");
    }
    if (base::equalsFolded(colour, "blue")) {
        return std::string("000000255");
    }
    return std::nullopt;
}

std::string htmlSizeToMarkup(std::string_view size, HtmlSizeMode mode) {
    const long long number = decimalOf(size);
    if (mode == HtmlSizeMode::HtmlSizes) {
        // Sizes 1 to 7 in order: "3" takes index 2, "0120". Anything out of range, including text
        // that reads as 0, gets that same middle size.
        constexpr std::array<std::string_view, 7> kSizes = {"0080", "0100", "0120", "0140",
                                                            "0180", "0240", "0380"};
        return number >= 1 && number <= 7 ? std::string(kSizes[static_cast<std::size_t>(number - 1)])
                                          : "0120";
    }
    char digits[16];
    // Points become tenths in four digits: "12" gives 0120, "0" is raised to 1 and gives 0010,
    // "5000" is cut to 999 and gives 9990.
    std::snprintf(digits, sizeof digits, "%04d",
                  static_cast<int>(std::clamp<long long>(number, 1, kMaxPoints)) * 10);
    return digits;
}

// A character that is no hex digit counts as 0 but keeps its place: "g1" gives 1. Nothing checks
// for overflow, so the text must stay short, as the two digits passed here.
int parseHexNumber(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        int digit = 0;
        if (base::isAsciiDigit(c)) {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        value = value * 16 + digit;
    }
    return value;
}

// `lessThan` is the caller's form of "<": doubled for markup text, single for a plain value.
std::string decodeEntities(std::string_view text, std::string_view lessThan) {
    struct Entity {
        std::string_view name;
        std::string_view text;
    };
    // One pass over the text for each entity, in this order. "&amp;" must be last: "&amp;lt;" then
    // ends as the text "&lt;", while an earlier turn would let it be decoded again to "<".
    const std::array<Entity, 6> entities = {Entity{"&lt;", lessThan}, Entity{"&gt;", ">"},
                                            Entity{"&quot;", "\""},   Entity{"&copy;", "\xA9"},
                                            Entity{"&#146;", "'"},    Entity{"&amp;", "&"}};
    std::string current(text);
    for (const Entity& entity : entities) {
        std::string next;
        next.reserve(current.size());
        std::size_t from = 0;
        for (std::size_t found; (found = current.find(entity.name, from)) != std::string::npos;) {
            next.append(current, from, found - from);
            next += entity.text;
            from = found + entity.name.size();
        }
        next.append(current, from);
        current = std::move(next);
    }
    return current;
}

}  // namespace richtext
