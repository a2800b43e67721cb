#pragma once
/// The layout of the emoticon picker: the offered emoticons of a medium in a near-square grid,
/// each centred in its column and aligned to the top of its row, with 4 pixels of margin and gap,
/// and the moves of the arrow keys over it. Painting, hit tests, tooltips and keys all use it.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "richtext/pictures/emoticon_def.h"

namespace richtext {

struct GridCell {
    std::size_t index = 0;  ///< the emoticon's place in the skin's list
    const EmoticonDef* emoticon = nullptr;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int pictureX = 0;  ///< where the picture is drawn, centred in the column

    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

enum class GridKey { Left, Right, Up, Down };

class EmoticonGrid {
public:
    static constexpr int kGap = 4;

    /// Lays out the definitions that the picker offers for `mediumName`.
    void layout(std::span<const EmoticonDef> definitions, std::string_view mediumName);

    const std::vector<GridCell>& cells() const { return cells_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    /// The window's size: the cells with their margins, and one pixel more in height.
    int width() const { return width_; }
    int height() const { return height_; }

    /// The cell (a position in `cells`) under a client point.
    std::optional<std::size_t> cellAt(int x, int y) const;
    /// The cell at a column and row; nothing where the unfinished last row has no emoticon.
    std::optional<std::size_t> cellAtPlace(int column, int row) const;
    /// The selection after an arrow key: from nothing the first cell; Left and Right step through
    /// the list and wrap; Up and Down wrap the row and keep the selection where the place is empty.
    std::optional<std::size_t> move(std::optional<std::size_t> selected, GridKey key) const;

private:
    std::vector<GridCell> cells_;
    int columns_ = 0;
    int rows_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace richtext
