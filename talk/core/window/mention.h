#pragma once
/// Whether a line mentions the user: the nick as a word of its own, with only non-letters
/// around it within a blank-separated word ("alice:" and "(alice)" do, "malice" does not).

#include <string_view>

namespace talk::window {

/// True when some blank-separated word of `text` holds `nick` with no letter touching it.
bool containsWord(std::string_view text, std::string_view nick);

}  // namespace talk::window
