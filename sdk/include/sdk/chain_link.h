#pragma once
/// The three-word link of the singly linked chains that cross modules: nick lists, recipients,
/// media, XML children and attributes.

#include "sdk/layout.h"

namespace sdk {

/// One link of a chain; the chain and its values belong to whoever built them.
struct ChainLink {
    ChainLink* next = nullptr;
    std::intptr_t reserved = 0;
    void* value = nullptr;
};
SDK_LAYOUT(ChainLink, 12);
SDK_OFFSET(ChainLink, next, 0);
SDK_OFFSET(ChainLink, value, 8);

/// Calls `visit` with each value of a chain, in order.
template <class Value, class Visit>
void forEachInChain(const ChainLink* link, Visit visit) {
    for (; link != nullptr; link = link->next) {
        visit(static_cast<Value*>(link->value));
    }
}

}  // namespace sdk
