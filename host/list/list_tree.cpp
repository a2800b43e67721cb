#include "host/list/list_tree.h"

#include "base/ascii.h"

#include <algorithm>

namespace host {

ListTree::Siblings* ListTree::siblingsOf(int parent) {
    if (parent == kListTop) {
        return &top_;
    }
    const auto found = entries_.find(parent);
    return found != entries_.end() ? &found->second.children : nullptr;
}

void ListTree::link(Node& node) {
    Siblings& siblings = *siblingsOf(node.entry.spec.parent);
    const ListEntrySpec& spec = node.entry.spec;
    if (sorted_ && !spec.folder) {
        siblings.ordered.insert(Key{base::toAsciiLower(spec.text), node.entry.id});
        node.inOrdered = true;
        return;
    }
    node.inOrdered = false;
    auto at = siblings.placed.end();
    if (spec.position == kListFirst) {
        at = siblings.placed.begin();
    } else if (spec.position >= 0) {
        // After the named sibling; a position that names no sibling puts the entry last.
        const auto after = entries_.find(spec.position);
        if (after != entries_.end() && !after->second.inOrdered &&
            after->second.entry.spec.parent == spec.parent) {
            at = std::next(after->second.placed);
        }
    }
    node.placed = siblings.placed.insert(at, node.entry.id);
}

void ListTree::unlink(Node& node) {
    Siblings* siblings = siblingsOf(node.entry.spec.parent);
    if (siblings == nullptr) {
        return;
    }
    if (node.inOrdered) {
        siblings->ordered.erase(Key{base::toAsciiLower(node.entry.spec.text), node.entry.id});
    } else {
        siblings->placed.erase(node.placed);
    }
}

int ListTree::add(ListEntrySpec spec) {
    int depth = 0;
    if (spec.parent != kListTop) {
        const ListEntry* parent = find(spec.parent);
        if (parent == nullptr) {
            return -1;
        }
        depth = parent->depth + 1;
    }
    const int id = nextId_++;
    Node& node = entries_[id];
    node.entry.id = id;
    node.entry.depth = depth;
    node.entry.spec = std::move(spec);
    link(node);
    if (shown(node)) {
        ++visible_;
    }
    rowsDirty_ = true;
    return id;
}

void ListTree::collect(int id, std::vector<int>& out) {
    // Reached from a window procedure: a missing id is passed over rather than thrown.
    const auto found = entries_.find(id);
    if (found == entries_.end()) {
        return;
    }
    const Node& node = found->second;
    for (const int child : node.children.placed) {
        collect(child, out);
    }
    for (const Key& child : node.children.ordered) {
        collect(child.id, out);
    }
    out.push_back(id);
}

std::vector<int> ListTree::remove(int id) {
    std::vector<int> gone;
    const auto found = entries_.find(id);
    if (found == entries_.end()) {
        return gone;
    }
    collect(id, gone);
    if (const Node& node = found->second; shown(node)) {
        visible_ -= 1 + (node.entry.spec.expanded ? shownChildren(node) : 0);
    }
    unlink(found->second);
    for (const int each : gone) {
        entries_.erase(each);
    }
    rowsDirty_ = true;
    return gone;
}

std::vector<int> ListTree::clear() {
    std::vector<int> gone;
    gone.reserve(entries_.size());
    for (const auto& [id, node] : entries_) {
        gone.push_back(id);
    }
    entries_.clear();
    top_ = {};
    visible_ = 0;
    rowsDirty_ = true;
    return gone;
}

ListEntry* ListTree::find(int id) {
    const auto found = entries_.find(id);
    return found != entries_.end() ? &found->second.entry : nullptr;
}

const ListEntry* ListTree::find(int id) const {
    const auto found = entries_.find(id);
    return found != entries_.end() ? &found->second.entry : nullptr;
}

int ListTree::childCount(int id) const {
    const Siblings* siblings = nullptr;
    if (id == kListTop) {
        siblings = &top_;
    } else if (const auto found = entries_.find(id); found != entries_.end()) {
        siblings = &found->second.children;
    }
    return siblings != nullptr ? static_cast<int>(siblings->placed.size() + siblings->ordered.size()) : 0;
}

void ListTree::setText(int id, std::string text) {
    const auto found = entries_.find(id);
    if (found == entries_.end()) {
        return;
    }
    Node& node = found->second;
    if (node.inOrdered) {
        unlink(node);
        node.entry.spec.text = std::move(text);
        link(node);
    } else {
        node.entry.spec.text = std::move(text);
    }
    rowsDirty_ = true;
}

void ListTree::setExpanded(int id, bool expanded) {
    const auto found = entries_.find(id);
    if (found == entries_.end() || found->second.entry.spec.expanded == expanded) {
        return;
    }
    Node& node = found->second;
    if (shown(node)) {
        const int children = shownChildren(node);
        visible_ += expanded ? children : -children;
    }
    node.entry.spec.expanded = expanded;
    rowsDirty_ = true;
}

bool ListTree::shown(const Node& node) const {
    for (int parent = node.entry.spec.parent; parent != kListTop;) {
        const ListEntry& above = entries_.at(parent).entry;
        if (!above.spec.expanded) {
            return false;
        }
        parent = above.spec.parent;
    }
    return true;
}

int ListTree::shownChildren(const Node& node) const {
    int count = 0;
    const auto visit = [&](int id) {
        const Node& child = entries_.at(id);
        count += 1 + (child.entry.spec.expanded ? shownChildren(child) : 0);
    };
    for (const int id : node.children.placed) {
        visit(id);
    }
    for (const Key& key : node.children.ordered) {
        visit(key.id);
    }
    return count;
}

template <typename Visit>
bool ListTree::visitRows(const Siblings& siblings, int depth, Visit& visit) const {
    const auto one = [&](int id) {
        const Node& node = entries_.at(id);
        return visit(Row{id, depth}) &&
               (!node.entry.spec.expanded || visitRows(node.children, depth + 1, visit));
    };
    for (const int id : siblings.placed) {
        if (!one(id)) {
            return false;
        }
    }
    for (const Key& key : siblings.ordered) {
        if (!one(key.id)) {
            return false;
        }
    }
    return true;
}

std::vector<ListTree::Row> ListTree::rowsFrom(int first, int count) const {
    std::vector<Row> out;
    if (count <= 0) {
        return out;
    }
    if (!rowsDirty_) {
        const int begin = std::clamp(first, 0, static_cast<int>(rows_.size()));
        const int end = std::min(static_cast<int>(rows_.size()), begin + count);
        return {rows_.begin() + begin, rows_.begin() + end};
    }
    int index = 0;
    auto visit = [&](const Row& row) {
        if (index++ >= first) {
            out.push_back(row);
        }
        return static_cast<int>(out.size()) < count;
    };
    visitRows(top_, 0, visit);
    return out;
}

void ListTree::appendRows(const Siblings& siblings, int depth) const {
    const auto visit = [&](int id) {
        const auto found = entries_.find(id);
        if (found == entries_.end()) {
            return;
        }
        const Node& node = found->second;
        rowIndex_[id] = static_cast<int>(rows_.size());
        rows_.push_back({id, depth});
        if (node.entry.spec.expanded) {
            appendRows(node.children, depth + 1);
        }
    };
    for (const int id : siblings.placed) {
        visit(id);
    }
    for (const Key& key : siblings.ordered) {
        visit(key.id);
    }
}

const std::vector<ListTree::Row>& ListTree::rows() const {
    if (rowsDirty_) {
        rows_.clear();
        rowIndex_.clear();
        appendRows(top_, 0);
        rowsDirty_ = false;
    }
    return rows_;
}

int ListTree::rowOf(int id) const {
    rows();
    const auto found = rowIndex_.find(id);
    return found != rowIndex_.end() ? found->second : -1;
}

}  // namespace host
