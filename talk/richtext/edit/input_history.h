#pragma once
/// A window's sent lines, recalled with Up and Down. Each line is the edit box's whole markup with
/// paragraph ends as line feeds. One spare line is kept: the list holds up to capacity + 1 lines.

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace richtext {

class InputHistory {
public:
    static constexpr int kDefaultCapacity = 100;

    void clear();
    /// Lowering the capacity drops the oldest lines; a negative capacity counts as 0.
    void setCapacity(int capacity);
    int capacity() const { return capacity_; }
    /// Ignores an empty text; the cursor goes past the newest line.
    void add(std::string_view text);
    /// Sending a recalled line unchanged makes it the newest instead of storing it twice.
    void moveCurrentToEnd();
    std::optional<std::string_view> current() const;
    void older();
    void newer();

    int cursor() const { return cursor_; }
    int size() const { return static_cast<int>(lines_.size()); }
    const std::string& line(int index) const { return lines_[static_cast<std::size_t>(index)]; }

private:
    void dropOldestBeyond(int limit);

    std::deque<std::string> lines_;
    int cursor_ = -1;
    int capacity_ = kDefaultCapacity;
};

}  // namespace richtext
