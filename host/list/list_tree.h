#pragma once
/// The entries of one tree list (the channel bar, a nick list, the contacts): where each entry
/// stands among its siblings, what it shows, and the rows that are visible. Adding, finding and
/// removing an entry cost no walk over the others: siblings are linked lists reached through
/// stored positions, and a sorted list keeps its plain entries in an ordered set. The flat list of
/// visible rows is rebuilt only when asked for after a change.

#include "sdk/exports.h"
#include "sdk/menu_node.h"

#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

/// The position of a new entry: first or last among its siblings, or after the sibling of that id.
inline constexpr int kListFirst = -2;
inline constexpr int kListLast = -1;
inline constexpr int kListTop = -1;  ///< the parent of a top-level entry

struct ListEntrySpec {
    int parent = kListTop;
    int position = kListLast;
    bool folder = false;
    std::string text;
    std::string secondText;
    void* owner = nullptr;
    std::vector<std::string> images;  ///< one image name per icon state
    int shownImage = 0;
    int buttonState = -1;  ///< the minimised mark's state, -1 none
    bool expanded = true;
    sdk::ListCallback onClick = nullptr;  ///< the entry's own callback, told when it is clicked
};

struct ListEntry {
    int id = 0;
    int depth = 0;
    ListEntrySpec spec;
    bool glowing = false;
    bool mention = false;  ///< the glow is "nickglow"
    std::string tooltip;
    sdk::MenuChain menu;  ///< the list's own copy of the entry's menu (one level deeper: it ends silently)
};

class ListTree {
public:
    /// A sorted list orders its plain (non-folder) entries by text, without regard to case, after
    /// its folders, which keep their positions.
    explicit ListTree(bool sorted = false) : sorted_(sorted) {}

    void setSorted(bool sorted) { sorted_ = sorted; }
    bool sorted() const { return sorted_; }

    /// The new entry's id (never reused); -1 when the parent is unknown.
    int add(ListEntrySpec spec);
    /// Removes the entry with all its children; the ids that went, children first.
    std::vector<int> remove(int id);
    /// Every id, in no particular order, and an empty tree after.
    std::vector<int> clear();

    ListEntry* find(int id);
    const ListEntry* find(int id) const;
    int childCount(int id) const;
    std::size_t size() const { return entries_.size(); }

    /// A new text moves a plain entry of a sorted list to its new place.
    void setText(int id, std::string text);
    void setExpanded(int id, bool expanded);

    /// Visible rows in order: each entry whose ancestors are all expanded.
    struct Row {
        int id;
        int depth;
    };
    const std::vector<Row>& rows() const;
    /// The row index of an entry, or -1 when it is not visible.
    int rowOf(int id) const;
    /// How many rows are visible, kept up to date as entries change: no rows are laid out.
    int visibleCount() const { return visible_; }
    /// Up to `count` visible rows from row `first` on, walked from the top without laying out the
    /// others: what a paint needs while a crowd of entries changes between two paints.
    std::vector<Row> rowsFrom(int first, int count) const;

private:
    struct Key {
        std::string folded;
        int id;
        bool operator<(const Key& other) const {
            return folded != other.folded ? folded < other.folded : id < other.id;
        }
    };
    struct Siblings {
        std::list<int> placed;  ///< folders (sorted lists) or every entry
        std::set<Key> ordered;  ///< plain entries of a sorted list
    };
    struct Node {
        ListEntry entry;
        std::list<int>::iterator placed;
        bool inOrdered = false;
        Siblings children;
    };

    Siblings* siblingsOf(int parent);
    void link(Node& node);
    void unlink(Node& node);
    void collect(int id, std::vector<int>& out);
    void appendRows(const Siblings& siblings, int depth) const;
    /// Every ancestor is expanded.
    bool shown(const Node& node) const;
    /// The rows below an entry that show when it is expanded.
    int shownChildren(const Node& node) const;
    template <typename Visit>
    bool visitRows(const Siblings& siblings, int depth, Visit& visit) const;

    bool sorted_;
    /// Ids are unique across every tree, so that one callback serving several lists (the channel bar
    /// and the nick lists) can tell whose entry it is told of.
    static inline int nextId_ = 1;
    Siblings top_;
    std::unordered_map<int, Node> entries_;
    mutable std::vector<Row> rows_;
    mutable std::unordered_map<int, int> rowIndex_;
    mutable bool rowsDirty_ = true;
    int visible_ = 0;
};

}  // namespace host
