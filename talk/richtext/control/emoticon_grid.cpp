#include "richtext/control/emoticon_grid.h"

#include <algorithm>
#include <cmath>

namespace richtext {

void EmoticonGrid::layout(std::span<const EmoticonDef> definitions, std::string_view mediumName) {
    cells_.clear();
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        if (offeredInPicker(definitions[i], mediumName)) {
            cells_.push_back({.index = i, .emoticon = &definitions[i]});
        }
    }
    const int count = static_cast<int>(cells_.size());
    columns_ = count == 0 ? 0 : std::max(1, static_cast<int>(std::floor(std::sqrt(double(count)) + 0.5)));
    rows_ = count == 0 ? 0 : (count + columns_ - 1) / columns_;
    std::vector<int> columnWidths(static_cast<std::size_t>(columns_), 0);
    for (int i = 0; i < count; ++i) {
        int& widest = columnWidths[static_cast<std::size_t>(i % columns_)];
        widest = std::max(widest, cells_[static_cast<std::size_t>(i)].emoticon->source->width());
    }
    int x = kGap;
    int y = kGap;
    int rowHeight = 0;
    for (int i = 0; i < count; ++i) {
        GridCell& cell = cells_[static_cast<std::size_t>(i)];
        const EmoticonSource& source = *cell.emoticon->source;
        const int column = i % columns_;
        const int columnWidth = columnWidths[static_cast<std::size_t>(column)];
        cell.left = x;
        cell.top = y;
        cell.right = x + columnWidth;
        cell.bottom = y + source.height();
        cell.pictureX = x + (columnWidth - source.width()) / 2;
        x += columnWidth + kGap;
        rowHeight = std::max(rowHeight, source.height());
        if (column + 1 == columns_) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
    }
    width_ = kGap;
    for (const int columnWidth : columnWidths) {
        width_ += columnWidth + kGap;
    }
    height_ = y + rowHeight + 1;
}

std::optional<std::size_t> EmoticonGrid::cellAt(int x, int y) const {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i].contains(x, y)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> EmoticonGrid::cellAtPlace(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_) {
        return std::nullopt;
    }
    const auto position = static_cast<std::size_t>(row * columns_ + column);
    return position < cells_.size() ? std::optional(position) : std::nullopt;
}

std::optional<std::size_t> EmoticonGrid::move(std::optional<std::size_t> selected, GridKey key) const {
    if (cells_.empty()) {
        return std::nullopt;
    }
    if (!selected || *selected >= cells_.size()) {
        return std::size_t{0};
    }
    const std::size_t count = cells_.size();
    const int column = static_cast<int>(*selected) % columns_;
    const int row = static_cast<int>(*selected) / columns_;
    switch (key) {
        case GridKey::Left:
            return (*selected + count - 1) % count;
        case GridKey::Right:
            return (*selected + 1) % count;
        case GridKey::Up:
            return cellAtPlace(column, row == 0 ? rows_ - 1 : row - 1).value_or(*selected);
        case GridKey::Down:
            return cellAtPlace(column, row + 1 == rows_ ? 0 : row + 1).value_or(*selected);
    }
    return selected;
}

}  // namespace richtext
