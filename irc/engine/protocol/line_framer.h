#pragma once
/// Cuts a socket's bytes into lines, one framer per connection. Only whole lines come out, so a
/// server that stalls half-way through a line holds up nobody. A line longer than the limit keeps its
/// first `kMaxLine - 1` bytes and its line feed; the rest of it, up to its own line feed, is discarded,
/// so that message text can never pose as a server command.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace irc {

class LineFramer {
public:
    /// The longest line handed out, its line feed included.
    static constexpr std::size_t kMaxLine = 2048;

    void feed(std::string_view bytes);
    /// The next whole line with its line feed, or nothing while none is complete.
    std::optional<std::string> next();
    /// Forgets everything buffered (a reconnect starts afresh).
    void reset();

private:
    std::deque<std::string> complete_;
    std::string partial_;
    bool discarding_ = false;
};

}  // namespace irc
