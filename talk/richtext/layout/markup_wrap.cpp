#include "richtext/layout/markup_wrap.h"

#include <algorithm>
#include <optional>

#include "richtext/layout/line_measure.h"
#include "richtext/markup/markup_plain.h"
#include "richtext/markup/markup_scanner.h"

namespace richtext {
namespace {

constexpr std::string_view kRememberColour = "<fc998000000";
constexpr std::string_view kRestoreColour = "<fc999000000";

/// Whether `text` holds a code, a line end or a TAB: a loop of compares, where the library's
/// search of a set calls memchr for each byte.
bool holdsCodeOrBreak(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return c == '<' || c == '\n' || c == kParagraphEnd; });
}

/// One wrap: the style and codes in force, the finished lines and the line being filled.
class Wrapper {
public:
    Wrapper(const WrapRequest& request, TextMeasurer& measurer)
        : request_(request), measurer_(measurer), style_(request.baseStyle) {
        // Most lines fit on one: the first holds nearly all of the input, less its marks.
        line_.markup.reserve(request.input.size());
        line_.plain.reserve(request.input.size());
    }

    ChunkMeasure placeChunk(std::string_view chunk, ChunkMeasure cached);
    std::vector<WrappedLine> finish() {
        lines_.push_back(std::move(line_));
        return std::move(lines_);
    }

private:
    int x() const { return line_.width + pictureWidth_; }
    void raiseHeight(int height) {
        line_.height = std::max(line_.height, height);
        chunkHeight_ = std::max(chunkHeight_, height);
    }
    int measure(std::string_view text) {
        const Extent extent = measurer_.measureText(text, style_);
        raiseHeight(extent.height);
        return extent.width;
    }
    int measureChunkText(std::string_view chunk);
    void placeItems(std::string_view chunk, bool measuring);
    void placeCode(std::string_view chunk, std::size_t pos, const Code& code, bool measuring);
    /// Breaks before an item of `width` that does not fit, unless the line holds no item yet.
    void breakIfOver(int width) {
        if (itemsOnLine_ > 0 && x() + width > request_.usableWidth) {
            breakLine();
        }
    }
    void breakLine();
    std::string reopenedColours() const;

    const WrapRequest& request_;
    TextMeasurer& measurer_;
    TextStyle style_;
    std::string textColour_;
    std::string rememberedColour_;
    bool sawRemember_ = false;
    std::string backColour_;
    std::string openLink_;
    int pictureWidth_ = 0;
    int itemsOnLine_ = 0;
    int chunkHeight_ = 0;
    bool broke_ = false;
    WrappedLine line_;
    std::vector<WrappedLine> lines_;
    std::string drawable_;                    ///< the drawable text of the chunk being measured
    std::optional<std::string> prefixPlain_;  ///< the continuation prefix's text, once a line broke
    Extent prefixExtent_;
};

int Wrapper::measureChunkText(std::string_view chunk) {
    // Codes start with "<"; a chunk holds no soft break mark outside one, and TAB is not drawn.
    if (!holdsCodeOrBreak(chunk)) {
        return measure(chunk);
    }
    drawable_.clear();
    for (std::size_t pos = 0; pos < chunk.size();) {
        const Code code = readCode(chunk, pos);
        if (code.type == CodeType::Plain) {
            drawable_ += chunk[pos];
        } else if (code.type == CodeType::Literal) {
            drawable_ += '<';
        }
        pos += code.length;
    }
    return drawable_.empty() ? 0 : measure(drawable_);
}

ChunkMeasure Wrapper::placeChunk(std::string_view chunk, ChunkMeasure cached) {
    broke_ = false;
    chunkHeight_ = 0;
    const int startX = x();
    const bool fromCache = cached.width != 0;
    int width = cached.width;
    if (fromCache) {
        raiseHeight(cached.height);
    } else {
        width = measureChunkText(chunk);
    }
    const bool plainText = !holdsCodeOrBreak(chunk);
    if (x() + width > request_.usableWidth) {
        if (width <= request_.usableWidth && itemsOnLine_ > 0) {
            breakLine();
        }
        placeItems(chunk, true);
    } else if (plainText) {
        line_.markup += chunk;
        line_.plain += chunk;
        line_.width += width;
        itemsOnLine_ += static_cast<int>(chunk.size());
    } else if (fromCache) {
        placeItems(chunk, false);
        line_.width += width;
    } else {
        placeItems(chunk, true);
    }
    if (broke_) {
        return {};
    }
    return {.width = x() - startX, .height = chunkHeight_};
}

void Wrapper::placeItems(std::string_view chunk, bool measuring) {
    for (std::size_t pos = 0; pos < chunk.size();) {
        const Code code = readCode(chunk, pos);
        placeCode(chunk, pos, code, measuring);
        pos += code.length;
    }
}

void Wrapper::placeCode(std::string_view chunk, std::size_t pos, const Code& code, bool measuring) {
    const std::string_view text = chunk.substr(pos, code.length);
    switch (code.type) {
        case CodeType::Plain: {
            if (text == "\n") {
                line_.markup += kParagraphEnd;
                breakLine();
                return;
            }
            int width = 0;
            if (measuring) {
                width = measure(text);
                if (text != " ") {  // a blank at a line's end takes no room that is seen
                    breakIfOver(width);
                }
            }
            line_.markup += text;
            line_.plain += text;
            line_.width += width;
            ++itemsOnLine_;
            return;
        }
        case CodeType::Literal: {
            int width = 0;
            if (measuring) {
                width = measure("<");
                breakIfOver(width);
            }
            line_.markup += text;
            line_.plain += '<';
            line_.width += width;
            ++itemsOnLine_;
            return;
        }
        case CodeType::Picture: {
            if (measuring) {
                const auto picture = parsePictureParameter(code.parameter);
                const Extent size = picture ? measurer_.pictureSize(*picture) : Extent{};
                breakIfOver(size.width);
                pictureWidth_ += size.width;
                raiseHeight(size.height);
            }
            line_.markup += text;
            ++itemsOnLine_;
            return;
        }
        case CodeType::TextColour:
            if (text == kRememberColour) {
                sawRemember_ = true;
                // A remember right after a restore keeps what the restore gave: an earlier remembered
                // colour, or else the restore itself, which a continuation line repeats before
                // remembering again (its prefix may have set a colour of its own).
                if (!textColour_.empty() && (textColour_ != kRestoreColour || rememberedColour_.empty())) {
                    rememberedColour_ = textColour_;
                }
            }
            textColour_ = text;
            break;
        case CodeType::BackColour:
            backColour_ = text;
            break;
        case CodeType::NickLink:
        case CodeType::Link:
            openLink_ = text;
            break;
        case CodeType::LinkEnd:
            openLink_.clear();
            break;
        default:
            // Styles are followed; TAB, "<n", "<t" and codes the wrap does not place are copied as
            // they stand.
            applyTextStyle(code, style_);
            break;
    }
    line_.markup += text;
}

std::string Wrapper::reopenedColours() const {
    if (textColour_.empty()) {
        return {};
    }
    if (!rememberedColour_.empty()) {
        if (textColour_ == kRestoreColour) {
            return rememberedColour_;
        }
        return rememberedColour_ + std::string(kRememberColour) + textColour_;
    }
    // A restore is repeated as it stands: the continuation prefix may set a colour of its own
    // (a remember code here would take that one), and only the code returns to the colour the
    // painter remembered.
    if (textColour_ == kRestoreColour) {
        return textColour_;
    }
    if (sawRemember_ && textColour_ != kRememberColour) {
        return std::string(kRememberColour) + textColour_;
    }
    return textColour_;
}

void Wrapper::breakLine() {
    broke_ = true;
    if (style_.bold) {
        line_.markup += "<\\h";
    }
    if (style_.italic) {
        line_.markup += "<\\e";
    }
    if (style_.underline) {
        line_.markup += "<\\u";
    }
    if (!openLink_.empty()) {
        line_.markup += "<\\l";
    }
    lines_.push_back(std::move(line_));
    line_ = WrappedLine{};
    if (!prefixPlain_) {
        prefixPlain_ = markupToPlain(request_.prefix);
        prefixExtent_ = prefixPlain_->empty() ? Extent{} : measurer_.measureText(*prefixPlain_, TextStyle{});
    }
    line_.markup = request_.prefix;
    line_.plain = *prefixPlain_;
    line_.markup += reopenedColours();
    line_.markup += backColour_;
    if (style_.bold) {
        line_.markup += "<h";
    }
    if (style_.italic) {
        line_.markup += "<e";
    }
    if (style_.underline) {
        line_.markup += "<u";
    }
    if (style_.size != 0) {
        line_.markup += sizeCode(style_.size);
    }
    line_.markup += openLink_;
    line_.width = prefixExtent_.width;
    line_.height = prefixExtent_.height;
    pictureWidth_ = 0;
    itemsOnLine_ = 0;
}

/// Hands each chunk of the input to `place`: the stretches between soft break marks that stand
/// outside codes.
template <typename Place>
void forEachChunk(std::string_view input, Place&& place) {
    std::size_t start = 0;
    // Every byte but "<" is an item of its own, so only marks and codes need reading.
    for (std::size_t pos = 0; pos < input.size();) {
        const char c = input[pos];
        if (c != '<' && c != kSoftBreak) {
            ++pos;
            continue;
        }
        const Code code = readCode(input, pos);
        if (code.type == CodeType::SoftBreak) {
            if (pos > start) {
                place(input.substr(start, pos - start));
            }
            start = pos + 1;
        }
        pos += code.length;
    }
    if (start < input.size()) {
        place(input.substr(start));
    }
}

}  // namespace

std::vector<WrappedLine> wrapMarkupLine(const WrapRequest& request, TextMeasurer& measurer,
                                        std::vector<ChunkMeasure>& layouts) {
    if (request.usableWidth <= 0) {
        return {};
    }
    Wrapper wrapper(request, measurer);
    // A chunk ends at a mark, so the marks bound their number: the measures grow once.
    layouts.reserve(
        static_cast<std::size_t>(std::count(request.input.begin(), request.input.end(), kSoftBreak)) + 1);
    std::size_t index = 0;
    forEachChunk(request.input, [&](std::string_view chunk) {
        if (index == layouts.size()) {
            layouts.emplace_back();
        }
        layouts[index] = wrapper.placeChunk(chunk, layouts[index]);
        ++index;
    });
    return wrapper.finish();
}

}  // namespace richtext
