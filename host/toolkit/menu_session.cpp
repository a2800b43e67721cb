/*
 * Flattens a menu chain into the entries to show, numbers them, and reports the choice and the
 * ending to the nodes' callbacks. The calls run in order: entries fills opened_, commandOf fills
 * commands_, select looks a number up, and finish empties both. A select after finish therefore
 * finds no item and returns -1.
 */
#include "host/toolkit/menu_session.h"

namespace host {

namespace {

// A chain whose roots keep opening further roots stops here.
constexpr int kDeepestOpening = 8;

}  // namespace

std::vector<sdk::MenuNode*> MenuSession::entries(sdk::MenuNode* chain) {
    std::vector<sdk::MenuNode*> out;
    for (sdk::MenuNode* node = chain; node != nullptr; node = node->next) {
        if (node->kind == sdk::MenuKind::root) {
            openInPlace(node, out, 0);
        } else {
            out.push_back(node);
        }
    }
    return out;
}

void MenuSession::openInPlace(sdk::MenuNode* root, std::vector<sdk::MenuNode*>& out, int depth) {
    // Depth counts nesting, not roots: levels 0 to 7 are opened, and a root at level 8 adds no
    // entries.
    if (root->callback == nullptr || depth >= kDeepestOpening) {
        return;
    }
    auto* opened = reinterpret_cast<sdk::MenuNode*>(root->callback(-1, 0, sdk::kMenuOpen, root, root->data));
    if (opened == nullptr) {
        return;
    }
    // Recorded before the inner roots are opened, so opened_ runs from outer to inner and finish
    // can work from its back.
    opened_.emplace_back(root, opened);
    for (sdk::MenuNode* node = opened; node != nullptr; node = node->next) {
        if (node->kind == sdk::MenuKind::root) {
            openInPlace(node, out, depth + 1);
        } else {
            out.push_back(node);
        }
    }
}

std::uint32_t MenuSession::commandOf(sdk::MenuNode* item) {
    for (const auto& [command, node] : commands_) {
        if (node == item) {
            return command;
        }
    }
    const std::uint32_t command = next_++;
    commands_[command] = item;
    return command;
}

int MenuSession::select(std::uint32_t command) {
    const auto chosen = commands_.find(command);
    if (chosen == commands_.end()) {
        return -1;
    }
    sdk::MenuNode* node = chosen->second;
    if (node->callback == nullptr) {
        return node->id;
    }
    node->callback(-1, 0, sdk::kMenuSelect, node, node->data);
    return -1;
}

void MenuSession::reportDestroyed(sdk::MenuNode* chain) {
    for (sdk::MenuNode* node = chain; node != nullptr; node = node->next) {
        reportDestroyed(node->children);
        // Children are visited even when their parent is skipped here; a report needs depth 0, a
        // callback and a datum.
        if (node->depth != 0 || node->callback == nullptr || node->data == nullptr) {
            continue;
        }
        sdk::MenuNode copy = *node;
        copy.children = nullptr;
        copy.next = nullptr;
        copy.callback(-1, 0, sdk::kMenuDestroy, &copy, copy.data);
        copy.data = nullptr;
    }
}

void MenuSession::finish() {
    commands_.clear();
    // Innermost first: an inner chain's root is a node of the chain that opened it.
    while (!opened_.empty()) {
        // The pair is copied out and popped before the callbacks run, so no chain is ended twice,
        // and the destructor's later call finds nothing left.
        const auto [root, chain] = opened_.back();
        opened_.pop_back();
        reportDestroyed(chain);
        if (root->callback != nullptr) {
            root->callback(-1, 0, sdk::kMenuOpenFinish, chain, root->data);
        }
    }
}

}  // namespace host
