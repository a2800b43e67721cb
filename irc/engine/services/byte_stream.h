#pragma once
/// A connected byte stream as the identd server and the finger client use it: a TCP socket on the
/// service threads, an in-memory script in tests. Reads block until something arrives.

#include <string>
#include <string_view>

namespace irc {

enum class StreamRead { Data, Closed, Error };

class ByteStream {
public:
    virtual ~ByteStream() = default;
    /// Appends what has arrived to `bytes`.
    virtual StreamRead read(std::string& bytes) = 0;
    /// Sends the whole text unless the link fails.
    virtual bool write(std::string_view bytes) = 0;
    /// Shuts the stream down both ways.
    virtual void close() = 0;
};

}  // namespace irc
