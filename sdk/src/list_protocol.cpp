#include "sdk/list_protocol.h"

namespace sdk {

ListItem newListEntry() {
    ListItem item{};
    item.adding = 1;
    item.position = kPositionLast;
    item.parent = kNoEntry;
    item.entryId = kNoEntry;
    item.adding48 = 1;
    item.secondText = "";
    item.changedSet = -1;
    item.reserved84 = -1;
    item.expanded = 1;
    for (std::int32_t& word : item.minusOnes) {
        word = -1;
    }
    item.adding160 = 1;
    return item;
}

}  // namespace sdk
