#pragma once
/// The wrapped lines of a rich-text control with its scroll state. A display keeps its newest line
/// at index 0 (drawn at the bottom); the edit box keeps its top line at index 0.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace richtext {

/// What a stored line shows: its markup, or a rule across the usable width (a window's focus line).
enum class LineKind { Ordinary, Rule };

struct LineRecord {
    std::string text;  ///< markup
    int height = 0;
    std::uint32_t flags = 0;
    int id = 0;  ///< the message a display line was wrapped from; ids grow toward index 0
    LineKind kind = LineKind::Ordinary;
};

class LineBuffer {
public:
    /// The height of the view; without one nothing is clamped to it.
    void setVisibleHeight(std::optional<int> height) { visibleHeight_ = height; }
    std::optional<int> visibleHeight() const { return visibleHeight_; }

    /// Insert at index 0, at the end, or after `index` (-1: at index 0; past the end: at the end).
    /// A view scrolled away from line 0 keeps showing the same lines.
    void addLine(LineRecord line);
    void appendLine(LineRecord line);

    const LineRecord* getLine(int index) const;
    int getLineCount() const { return static_cast<int>(lines_.size()); }
    int getTotalHeight() const { return totalHeight_; }

    /// Sets a line's height in place, keeping the total height right.
    void setLineHeight(int index, int height);
    void removeLine(int index);

    /// Remembers the first drawn line's id as the anchor, then empties the store.
    void clearLines();
    void scrollToBottom();
    /// Clamps `position` to the lines and derives the first drawn line and its offset.
    void scrollTo(int position);
    void scrollUpStep();
    void scrollDownStep();
    /// Makes line `index` the first drawn line, flush with the edge (not clamped).
    void seekLine(int index);
    void removeLineById(int id);
    /// Drops the oldest lines while their id is below `limit`.
    void trimLinesBefore(int limit);
    /// After a rebuild, brings the remembered anchor line back to the edge, `offset` pixels beyond it.
    void restoreScrollAnchor(int offset);

    int firstLine() const { return firstLine_; }
    int firstLineOffset() const { return firstLineOffset_; }
    int scrollPos() const { return scrollPos_; }

private:
    void afterInsertion(int height);

    std::deque<LineRecord> lines_;
    std::optional<int> visibleHeight_;
    int firstLine_ = 0;
    int firstLineOffset_ = 0;
    int scrollPos_ = 0;
    int anchorId_ = -1;
    int totalHeight_ = 0;
};

/// A clickable or hover area that painting registers. Right and bottom are exclusive.
struct HotZone {
    std::string kind;
    std::string value;
    std::optional<std::string> tooltip;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int spare = 1;
    int hand = 1;

    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

/// The zones on screen; the one painted last wins.
class HotZoneList {
public:
    void add(HotZone zone) { zones_.push_back(std::move(zone)); }
    const HotZone* findAt(int x, int y) const;
    bool isHandAt(int x, int y) const;
    void clear() { zones_.clear(); }
    const std::deque<HotZone>& zones() const { return zones_; }

private:
    std::deque<HotZone> zones_;
};

}  // namespace richtext
