/*
 * Keeps the summed height of the wrapped lines and maps a pixel position, counted from the index 0
 * edge, to the first drawn line and the offset into it. scrollTo derives these scroll values
 * together. removeLine leaves them alone, so the removals by id finish with a new scrollTo. Around
 * a rebuild, clearLines saves an anchor id that restoreScrollAnchor looks up again.
 */
#include "richtext/layout/line_buffer.h"

#include <algorithm>

namespace richtext {
namespace {

constexpr int kStepEighths = 8;  // a scroll step is an eighth of the view

}  // namespace

void LineBuffer::afterInsertion(int height) {
    totalHeight_ += height;
    if (firstLine_ != 0) {
        scrollTo(scrollPos_ + height);
    }
}

void LineBuffer::addLine(LineRecord line) {
    const int height = line.height;
    lines_.push_front(std::move(line));
    afterInsertion(height);
}

void LineBuffer::appendLine(LineRecord line) {
    const int height = line.height;
    lines_.push_back(std::move(line));
    afterInsertion(height);
}

void LineBuffer::insertLineAt(int index, LineRecord line) {
    const int height = line.height;
    // Index -1 gives 0; index 5 among 3 lines gives 6, clamped to 3, the end.
    const int at = std::clamp(index + 1, 0, getLineCount());
    lines_.insert(lines_.begin() + at, std::move(line));
    afterInsertion(height);
}

const LineRecord* LineBuffer::getLine(int index) const {
    if (index < 0 || index >= getLineCount()) {
        return nullptr;
    }
    return &lines_[static_cast<std::size_t>(index)];
}

void LineBuffer::setLineText(int index, std::string text) {
    if (index >= 0 && index < getLineCount()) {
        lines_[static_cast<std::size_t>(index)].text = std::move(text);
    }
}

void LineBuffer::setLineHeight(int index, int height) {
    if (index >= 0 && index < getLineCount()) {
        LineRecord& line = lines_[static_cast<std::size_t>(index)];
        totalHeight_ += height - line.height;
        line.height = height;
    }
}

void LineBuffer::removeLine(int index) {
    if (index >= 0 && index < getLineCount()) {
        totalHeight_ -= lines_[static_cast<std::size_t>(index)].height;
        lines_.erase(lines_.begin() + index);
    }
}

void LineBuffer::clearLines() {
    if (firstLine_ != 0) {
        // An index past the end, which seekLine can leave behind, finds no line here and keeps the
        // earlier anchor.
        if (const LineRecord* anchor = getLine(firstLine_)) {
            anchorId_ = anchor->id;
        }
    } else {
        anchorId_ = -1;
    }
    lines_.clear();
    totalHeight_ = 0;
    scrollToBottom();
}

void LineBuffer::scrollToBottom() {
    firstLine_ = 0;
    firstLineOffset_ = 0;
    scrollPos_ = 0;
}

void LineBuffer::scrollTo(int position) {
    scrollToBottom();
    const int total = totalHeight_;
    // The upper clamp comes first: 100 pixels of lines in a view of 300 give -200, which the next
    // step lifts to 0.
    if (visibleHeight_ && position > total - *visibleHeight_) {
        position = total - *visibleHeight_;
    }
    position = std::max(position, 0);
    if (position < total / 2) {
        int sum = 0;
        for (int i = 0; i < getLineCount(); ++i) {
            const int height = lines_[static_cast<std::size_t>(i)].height;
            if (sum + height > position) {
                firstLine_ = i;
                scrollPos_ = position;
                firstLineOffset_ = position - sum;
                return;
            }
            sum += height;
        }
        return;
    }
    int remainder = total;
    for (int i = getLineCount() - 1; i >= 0; --i) {
        remainder -= lines_[static_cast<std::size_t>(i)].height;
        if (remainder < position) {
            firstLine_ = i;
            scrollPos_ = position;
            firstLineOffset_ = position - remainder;
            return;
        }
    }
}

void LineBuffer::scrollUpStep() {
    scrollTo(scrollPos_ + visibleHeight_.value_or(0) / kStepEighths);
}

void LineBuffer::scrollDownStep() {
    scrollTo(scrollPos_ - visibleHeight_.value_or(0) / kStepEighths);
}

void LineBuffer::seekLine(int index) {
    firstLine_ = std::max(index, 0);
    int sum = 0;
    for (int i = 0; i < std::min(firstLine_, getLineCount()); ++i) {
        sum += lines_[static_cast<std::size_t>(i)].height;
    }
    scrollPos_ = sum;
    firstLineOffset_ = 0;
}

void LineBuffer::removeLineById(int id) {
    for (int i = getLineCount() - 1; i >= 0; --i) {
        if (lines_[static_cast<std::size_t>(i)].id == id) {
            removeLine(i);
            break;
        }
    }
    scrollTo(scrollPos_);
}

void LineBuffer::trimLinesBefore(int limit) {
    // Relies on ids growing toward index 0: the loop stops as soon as the last line's id is at
    // least `limit`.
    while (!lines_.empty() && lines_.back().id < limit) {
        removeLine(getLineCount() - 1);
    }
    scrollTo(scrollPos_);
}

void LineBuffer::restoreScrollAnchor(int offset) {
    if (anchorId_ == -1) {
        scrollToBottom();
        return;
    }
    int sum = 0;
    for (const LineRecord& line : lines_) {
        if (line.id == anchorId_) {
            scrollTo(sum + offset);
            return;
        }
        sum += line.height;
    }
    scrollToBottom();
}

const HotZone* HotZoneList::findAt(int x, int y) const {
    for (auto it = zones_.rbegin(); it != zones_.rend(); ++it) {
        if (it->contains(x, y)) {
            return &*it;
        }
    }
    return nullptr;
}

bool HotZoneList::isHandAt(int x, int y) const {
    // Just the topmost zone counts, so one with hand 0 hides the hand of a zone beneath it.
    const HotZone* zone = findAt(x, y);
    return zone != nullptr && zone->hand != 0;
}

}  // namespace richtext
