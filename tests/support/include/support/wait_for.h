#pragma once

#include <chrono>
#include <functional>

namespace support {

/// How long the rig waits for something a test expects before it fails the test. Generous, since
/// tests run side by side and under Wine; a passing test never waits this long.
inline constexpr std::chrono::milliseconds kDefaultTimeout{std::chrono::seconds(20)};

/// Checks `condition` until it holds or `timeout` has passed, and says whether it came to hold.
/// For conditions nothing signals (a file appearing, a process ending); the rig's own objects
/// wait on their own signals instead.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kDefaultTimeout);

}  // namespace support
