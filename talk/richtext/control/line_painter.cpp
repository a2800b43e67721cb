/*
 * Walks a line's markup once from left to right, collecting plain characters into a run and
 * drawing that run whenever a code may change how text looks or where it goes. A pen position
 * moves on by measured widths, so drawing agrees with the measurer that layout uses. Runs are
 * split at the selection's bounds, while pictures and emoticons are placed whole. Links and
 * picture files leave hot zones in the shared context as they are passed. Colours, style and link
 * state start afresh with each line, but the indent lives in the context and carries over.
 */
#include "richtext/control/line_painter.h"

#include <vector>

#include "richtext/layout/line_measure.h"
#include "richtext/markup/markup_parameters.h"
#include "richtext/markup/markup_plain.h"
#include "richtext/markup/markup_scanner.h"
#include "richtext/markup/percent_encoding.h"
#include "richtext/pictures/picture_drawing.h"

namespace richtext {
namespace {

constexpr const char* kImageTooltip = "Right click to save";
constexpr COLORREF kSelectionText = RGB(255, 255, 255);
constexpr COLORREF kSelectionBack = RGB(0, 0, 0);

/// Draws text with each character placed at the advance that measuring gives it. Plain text output
/// may set glyphs wider than the measured extent, so that a run's last glyph reaches into the next
/// run and a blank between the two vanishes; placed one by one, runs meet where they were measured.
void drawMeasuredText(HDC dc, int x, int y, std::string_view text) {
    const int length = static_cast<int>(text.size());
    // Painting happens on the user-interface thread only: one buffer serves every run.
    static std::vector<INT> advances;
    // Sized before the call, since GDI writes one entry per character into it.
    advances.resize(text.size());
    SIZE size{};
    // The empty test comes first: it also keeps the loop below from computing size() - 1 on zero.
    // With a null fit count GDI ignores the width limit of 0 and fills in all the extents.
    if (text.empty() ||
        !::GetTextExtentExPointA(dc, text.data(), length, 0, nullptr, advances.data(), &size)) {
        ::TextOutA(dc, x, y, text.data(), length);
        return;
    }
    // The extents of the first 1, 2, 3... characters, made the advance of each, from the back.
    for (std::size_t i = text.size() - 1; i > 0; --i) {
        // Extents of 7, 12 and 20 become advances of 7, 5 and 8. Going from the back keeps each
        // left neighbour a running total until it has been subtracted; from the front, the last
        // entry would become 20 - 5 = 15.
        advances[i] -= advances[i - 1];
    }
    ::ExtTextOutA(dc, x, y, 0, nullptr, text.data(), static_cast<UINT>(length), advances.data());
}

}  // namespace

void LinePainter::drawRule(int middle) {
    const win32::Pen pen(::CreatePen(PS_SOLID, 1, context_.textColour));
    // Declared after the pen and therefore destroyed before it, so the selection ends while the
    // pen still exists.
    const win32::Selected selected(context_.dc, pen);
    ::MoveToEx(context_.dc, context_.margin, middle, nullptr);
    ::LineTo(context_.dc, context_.margin + context_.usableWidth, middle);
}

int LinePainter::drawLine(std::string_view markup, int bottom, std::optional<LineSelection> selection) {
    style_ = context_.baseStyle;
    colour_ = context_.textColour;
    // Starting with the line's default colour lets a restore without an earlier remember return to
    // that colour.
    remembered_ = context_.textColour;
    back_.reset();
    x_ = context_.margin;
    tallest_ = 0;
    selection_ = selection;
    linkOpen_ = false;

    std::string run;
    std::vector<std::size_t> positions;  // the markup position of each character of `run`
    bool invisible = false;
    // Ends the pending run under the style, colour and visibility still in force. Hidden text
    // moves the pen by its measured width but draws nothing and doesn't count towards the tallest
    // height.
    auto flush = [&] {
        if (!run.empty()) {
            if (invisible) {
                x_ += context_.measurer.measureText(run, style_).width;
            } else {
                drawRun(run, positions, bottom);
            }
            run.clear();
            positions.clear();
        }
    };
    for (std::size_t pos = 0; pos < markup.size();) {
        const Code code = readCode(markup, pos);
        const std::size_t at = pos;
        pos += code.length;
        if (code.type == CodeType::Plain || code.type == CodeType::Literal) {
            // A literal code stands for one '<' and is recorded at the position where the code
            // starts, so `run` and `positions` keep the same length.
            run += code.type == CodeType::Literal ? '<' : markup[at];
            positions.push_back(at);
            continue;
        }
        if (code.type == CodeType::SoftBreak || code.type == CodeType::ParagraphEnd || code.cut) {
            // These codes draw nothing and leave the style alone, so the run goes on across them
            // without a flush.
            continue;
        }
        // Has to come before the code takes effect, or text already collected would be drawn in
        // the new style or colour. It also brings x_ up to date for links and pictures.
        flush();
        if (applyTextStyle(code, style_)) {
            continue;
        }
        switch (code.type) {
            case CodeType::TextColour:
                // The two special numbers are tested before the cast, as they are commands and not
                // colours to be set.
                if (code.number == kColourRestore) {
                    colour_ = remembered_;
                } else if (code.number == kColourRemember) {
                    remembered_ = colour_;
                } else {
                    colour_ = static_cast<COLORREF>(code.number);
                }
                break;
            case CodeType::BackColour:
                if (code.number == kColourRestore) {
                    back_.reset();
                } else {
                    back_ = static_cast<COLORREF>(code.number);
                }
                break;
            case CodeType::Tab:
                if (x_ < context_.indent) {
                    x_ += context_.indent;
                }
                break;
            case CodeType::SetIndent:
                context_.indent = x_;
                break;
            case CodeType::Invisible:
                invisible = true;
                break;
            case CodeType::Normal:
                invisible = false;
                break;
            case CodeType::NickLink:
            case CodeType::Link:
                // A link that opens while another is open replaces it, and the first gets no zone.
                // Zones are added only at the link's end code.
                linkOpen_ = true;
                nickLink_ = code.type == CodeType::NickLink;
                linkStart_ = x_;
                linkHeight_ = 0;
                linkParameter_ = std::string(code.parameter);
                break;
            case CodeType::LinkEnd:
                if (linkOpen_) {
                    linkOpen_ = false;
                    // linkHeight_ is still 0 if the link drew no text, for instance when it holds
                    // only a picture. The zone is then as tall as a blank in the current style:
                    // with bottom 100 and height 13 it spans 87 to 100.
                    const int height =
                        linkHeight_ != 0 ? linkHeight_ : context_.measurer.measureText(" ", style_).height;
                    HotZone zone;
                    zone.left = linkStart_;
                    zone.right = x_;
                    zone.top = bottom - height;
                    zone.bottom = bottom;
                    if (nickLink_) {
                        zone.kind = "nick";
                        zone.value = stripMarkup(linkParameter_);
                        zone.tooltip = zone.value;
                        // Only this branch and the next add the zone, so a link whose parameter
                        // can't be parsed is drawn but doesn't respond to the mouse.
                        context_.zones.add(std::move(zone));
                    } else if (const auto link = parseLinkParameter(linkParameter_)) {
                        zone.kind = link->kind;
                        zone.value = link->value;
                        zone.tooltip = link->tooltip;
                        zone.spare = link->spare;
                        zone.hand = link->hand;
                        context_.zones.add(std::move(zone));
                    }
                }
                break;
            case CodeType::Picture:
                tallest_ = std::max(tallest_, drawPicture(code.parameter, bottom, at));
                break;
            default:
                break;
        }
    }
    // Text after the last code has nothing behind it to trigger its drawing.
    flush();
    return tallest_;
}

void LinePainter::drawRun(std::string_view text, const std::vector<std::size_t>& positions, int bottom) {
    const HDC dc = context_.dc;
    ::SelectObject(dc, context_.fonts.font(style_));
    const Extent extent = context_.measurer.measureText(text, style_);
    const int top = bottom - extent.height;
    // The first run drawn inside a link sets its zone height; later runs in other sizes don't
    // change it.
    if (linkOpen_ && linkHeight_ == 0) {
        linkHeight_ = extent.height;
    }
    tallest_ = std::max(tallest_, extent.height);
    // Split the run at the selection's bounds; each part starts where the last one ended.
    std::size_t start = 0;
    while (start < text.size()) {
        // With markup positions 10 to 14 for "hello" and a selection of [12, 14), the parts are
        // "he", "ll" and "o". Positions rather than run indexes are compared, because codes
        // between characters take up markup but no place in the run.
        const bool selected =
            selection_ && positions[start] >= selection_->from && positions[start] < selection_->to;
        std::size_t end = start + 1;
        while (end < text.size() && (selection_ && positions[end] >= selection_->from &&
                                     positions[end] < selection_->to) == selected) {
            ++end;
        }
        const std::string_view part = text.substr(start, end - start);
        // Unselected text without a background colour is drawn transparently, so what lies behind
        // it stays visible. Selected text is white on black, or black on white where its own
        // background is already black.
        const bool opaque = selected || back_.has_value();
        ::SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
        ::SetBkColor(dc, selected ? (back_ == kSelectionBack ? kSelectionText : kSelectionBack)
                                  : back_.value_or(context_.backColour));
        ::SetTextColor(dc, selected ? (back_ == kSelectionBack ? kSelectionBack : kSelectionText) : colour_);
        drawMeasuredText(dc, x_, top, part);
        // Advances by the measurer's width, not by anything the drawing reports, so the next part
        // starts where layout expects it.
        x_ += context_.measurer.measureText(part, style_).width;
        start = end;
    }
}

int LinePainter::drawEmoticon(std::string_view text, int bottom, std::size_t position) {
    const auto found = context_.skinPicture ? context_.skinPicture(text) : std::nullopt;
    if (!found) {
        return 0;
    }
    const EmoticonSource& source = found->source;
    // A source rectangle with its edges reversed would give a negative size, so it counts as
    // empty.
    const int width = std::max(0, source.width());
    const int height = std::max(0, source.height());
    const int top = bottom - height;
    const HDC dc = context_.dc;
    if (back_) {
        const win32::Brush brush(::CreateSolidBrush(*back_));
        const RECT area{x_, top, x_ + width, bottom};
        ::FillRect(dc, &area, brush.get());
    }
    // Without a usable picture the emoticon still takes up its source size and shows its
    // background, so the rest of the line doesn't shift.
    if (const CachedPicture* cached = found->picture; cached != nullptr && !cached->picture.frames.empty()) {
        int frame = 0;
        if (cached->picture.frames.size() > 1) {
            context_.animator.addAnimation(&cached->animation, context_.window, {x_, bottom, width, height},
                                           back_.value_or(context_.backColour), nullptr);
            // Asked for after the animation is registered, and held at 0 or above because the
            // result is used as a frame index.
            frame = std::max(0, context_.animator.getAnimationFrame(&cached->animation, context_.window));
        }
        drawPictureRegion(dc, cached->picture, frame, source.left, source.top, width, height, x_, top);
    }
    if (selection_ && position >= selection_->from && position < selection_->to) {
        // PATINVERT combines brush and picture by exclusive or: over a white background, red (255,
        // 0, 0) turns into cyan (0, 255, 255). The test above looks only at where the code starts,
        // so an emoticon is selected whole or not at all.
        const win32::Brush brush(::CreateSolidBrush(back_.value_or(context_.backColour)));
        const win32::Selected selected(dc, brush);
        ::PatBlt(dc, x_, top, width, height, PATINVERT);
    }
    x_ += width;
    return height;
}

int LinePainter::drawPicture(std::string_view parameter, int bottom, std::size_t position) {
    const auto picture = parsePictureParameter(parameter);
    if (!picture) {
        return 0;
    }
    if (picture->source == PictureSource::Skin) {
        return drawEmoticon(picture->text, bottom, position);
    }
    const std::string path = percentDecode(picture->text);
    const CachedPicture* cached = context_.pictures.get(path);
    if (cached == nullptr || cached->picture.frames.empty()) {
        // A picture that isn't available takes no room: x_ stays where it was and the height is 0.
        return 0;
    }
    const DecodedPicture& decoded = cached->picture;
    int frame = 0;
    if (decoded.frames.size() > 1) {
        context_.animator.addAnimation(&cached->animation, context_.window,
                                       {x_, bottom, decoded.width, decoded.height},
                                       back_.value_or(context_.backColour), nullptr);
        frame = std::max(0, context_.animator.getAnimationFrame(&cached->animation, context_.window));
    }
    int width = decoded.width;
    if (context_.stretchImages && x_ + width > context_.usableWidth + context_.margin) {
        // With margin 4, usable width 200 and x_ at 104, a picture 150 wide would end at 254, past
        // 204, and is drawn 100 wide. The minimum of 1 covers a pen already at or beyond the right
        // edge.
        width = std::max(1, context_.usableWidth + context_.margin - x_);
    }
    drawPictureFrame(context_.dc, decoded, frame, x_, bottom - decoded.height, width);
    HotZone zone;
    zone.kind = "image";
    zone.value = path;
    zone.tooltip = kImageTooltip;
    zone.spare = 0;
    zone.hand = 0;
    zone.left = x_;
    zone.top = bottom - decoded.height;
    zone.right = x_ + decoded.width;
    zone.bottom = bottom;
    context_.zones.add(std::move(zone));
    x_ += decoded.width;
    return decoded.height;
}

}  // namespace richtext
