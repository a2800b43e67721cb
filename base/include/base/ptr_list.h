#pragma once
/// An ordered list of borrowed pointers with one cursor, for the places that want the cursor. The
/// list never owns its values: the caller frees them before or after removing them.

#include <cstddef>
#include <vector>

namespace base {

template <class T>
class PtrList {
public:
    /// The number of values, as a signed count.
    int count() const { return static_cast<int>(values_.size()); }
    bool empty() const { return values_.empty(); }

    /// The index the cursor is on, -1 when the list is empty.
    int cursor() const { return cursor_; }

    /// Adds a value at the tail; the cursor ends on it. Always 0.
    int append(T* value) {
        values_.push_back(value);
        cursor_ = count() - 1;
        return 0;
    }

    /// Inserts after index `index`. -1 puts the value first and answers 0, the cursor staying on
    /// the old head; an index of the list answers `index + 1`, the cursor on `index`; an empty list
    /// or an index at or past the end appends and answers 0.
    int insertAfter(T* value, int index) {
        if (values_.empty() || index >= count() || index < -1) {
            // An index below -1 never matches a step of the walk, so it lands at the tail too.
            return append(value);
        }
        if (index == -1) {
            values_.insert(values_.begin(), value);
            cursor_ = 1;
            return 0;
        }
        values_.insert(values_.begin() + index + 1, value);
        cursor_ = index;
        return index + 1;
    }

    /// The value at `index`, or null when there is none. The cursor ends on `index`, on the last
    /// value when `index` is past the end and on the head when it is negative.
    T* get(int index) {
        if (values_.empty()) {
            return nullptr;
        }
        if (index < 0) {
            cursor_ = 0;
            return nullptr;
        }
        if (index >= count()) {
            cursor_ = count() - 1;
            return nullptr;
        }
        cursor_ = index;
        return values_[static_cast<std::size_t>(index)];
    }

    /// Removes the value at `index` (not freeing it) and answers the index; -1 and no change for an
    /// index that is not in the list. The cursor ends on the predecessor, or on the successor when
    /// the head was removed.
    int removeAt(int index) {
        if (index < 0 || index >= count()) {
            if (!values_.empty()) {
                cursor_ = 0;
            }
            return -1;
        }
        values_.erase(values_.begin() + index);
        cursor_ = values_.empty() ? -1 : (index > 0 ? index - 1 : 0);
        return index;
    }

    /// Removes the first occurrence of `value`: 1 when found, else 0.
    int removeValue(const T* value) {
        for (int index = 0; index < count(); ++index) {
            if (values_[static_cast<std::size_t>(index)] == value) {
                removeAt(index);
                return 1;
            }
        }
        return 0;
    }

    /// Moves the cursor to the head; the head value, or null when empty.
    T* rewind() {
        if (values_.empty()) {
            return nullptr;
        }
        cursor_ = 0;
        return values_.front();
    }

    /// Moves the cursor to the tail; the tail value, or null when empty.
    T* seekTail() {
        if (values_.empty()) {
            return nullptr;
        }
        cursor_ = count() - 1;
        return values_.back();
    }

    auto begin() const { return values_.begin(); }
    auto end() const { return values_.end(); }

private:
    std::vector<T*> values_;
    int cursor_ = -1;
};

}  // namespace base
