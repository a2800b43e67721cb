#pragma once
/// How a request names one message window of `talk`: by its connection and medium, and by its list
/// entry number or, when that is -1, by its name.

#include "sdk/layout.h"

namespace sdk {

/// The list entry of a `WindowAddress` that means "find the window by its name".
inline constexpr std::int32_t kFindByName = -1;

/// The head of every request that names a window. The entry defaults to -1, because entry 0 is a
/// real window: a sender that names a window by its name needs to set nothing more.
struct WindowAddress {
    std::int32_t connectionId = 0;
    std::int32_t mediumId = 0;  ///< 0 is the IRC engine
    std::int32_t listEntry = kFindByName;
    Text windowName = nullptr;  ///< null means "Console"
};
SDK_LAYOUT(WindowAddress, 16);
SDK_OFFSET(WindowAddress, connectionId, 0);
SDK_OFFSET(WindowAddress, mediumId, 4);
SDK_OFFSET(WindowAddress, listEntry, 8);
SDK_OFFSET(WindowAddress, windowName, 12);

}  // namespace sdk
