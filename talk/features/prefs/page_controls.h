#pragma once
/// A page's controls by id, as the page's fill and store code reads and writes them: the Windows
/// dialog implements it over its child windows, tests over a table.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talk::prefs {

/// A node of a tree control, given in the order it is shown: a node follows its parent, and
/// nodes without data (the headings) are drawn bold and expanded.
struct TreeNode {
    std::string text;
    int parent = -1;  ///< index of the parent node, -1 at the root
    std::optional<std::size_t> data;
};

/// A column of a report list: its heading and width in pixels.
struct ListColumn {
    std::string_view heading;
    int width;
};

/// The key a list row is known by.
using RowKey = std::uint64_t;

class PageControls {
public:
    virtual ~PageControls() = default;
    virtual bool checked(int control) const = 0;
    virtual void setChecked(int control, bool on) = 0;
    /// At most `limit` characters.
    virtual std::string text(int control, std::size_t limit) const = 0;
    virtual void setText(int control, std::string_view text) = 0;
    virtual void enable(int control, bool on) = 0;

    /// Replaces a drop-down list's items; none is selected afterwards.
    virtual void setItems(int control, const std::vector<std::string>& items) = 0;
    /// The selected item's index, or -1.
    virtual int selected(int control) const = 0;
    virtual void select(int control, int index) = 0;

    /// Replaces a tree's nodes.
    virtual void setTree(int control, const std::vector<TreeNode>& nodes) = 0;
    /// The data of the selected tree node: nothing for a heading or no selection.
    virtual std::optional<std::size_t> treeSelection(int control) const = 0;

    virtual void setColumns(int control, const std::vector<ListColumn>& columns) = 0;
    /// Inserts a row above all others.
    virtual void insertRowAtTop(int control, RowKey key, const std::vector<std::string>& texts) = 0;
    /// False when no row has that key.
    virtual bool removeRow(int control, RowKey key) = 0;
    /// The row at the selection mark, if any.
    virtual std::optional<RowKey> markedRow(int control) const = 0;
    /// Selects the first row and puts the selection mark on it.
    virtual void markFirstRow(int control) = 0;
    /// Sorts the rows ascending by `compare` (negative, zero or positive, like `strcmp`).
    virtual void sortRows(int control, const std::function<int(RowKey, RowKey)>& compare) = 0;

    /// Draws the page's own painting again (swatches, preview).
    virtual void repaint() = 0;
};

}  // namespace talk::prefs
