#include "irc/engine/services/finger_client.h"

#include <algorithm>
#include <optional>

namespace irc {

namespace {

/// Cuts the stream's bytes into lines of at most `kMaxFingerLine` bytes; the rest of a line that
/// the peer left without its end is a last line.
class LineReader {
public:
    explicit LineReader(ByteStream& stream) : stream_(stream) {}

    std::optional<std::string> next() {
        while (true) {
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos && end < kMaxFingerLine) {
                return cut(end + 1);
            }
            if (buffer_.size() >= kMaxFingerLine) {
                return cut(kMaxFingerLine);
            }
            if (ended_ || stream_.read(buffer_) != StreamRead::Data) {
                ended_ = true;
                if (buffer_.empty()) {
                    return std::nullopt;
                }
                return cut(buffer_.size());
            }
        }
    }

private:
    std::string cut(std::size_t length) {
        std::string line = buffer_.substr(0, length);
        buffer_.erase(0, length);
        return line;
    }

    ByteStream& stream_;
    std::string buffer_;
    bool ended_ = false;
};

enum class Ending { ResetStatus, Silent };

Ending exchange(std::string_view address, FingerTransport& transport, FingerView& view, std::uint16_t port) {
    address = address.substr(0, kMaxFingerAddress);
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos) {
        return Ending::ResetStatus;
    }
    const std::string user(address.substr(0, at));
    const std::string host(address.substr(at + 1));
    FingerConnection connection = transport.connect(host, port);
    if (connection.status != FingerConnectStatus::Connected || !connection.stream) {
        if (!view.aborted()) {
            view.showOutput(connection.status == FingerConnectStatus::Unresolved
                                ? "*** Error: couldn't resolve " + host + "!"
                                : "*** Error: couldn't connect to " + host + "!");
        }
        return Ending::ResetStatus;
    }
    ByteStream& stream = *connection.stream;
    stream.write(user + "\n");
    std::size_t shown = 0;
    LineReader reader(stream);
    while (const auto line = reader.next()) {
        if (!view.open()) {
            stream.close();
            return Ending::Silent;
        }
        const std::string text = fingerLine(*line);
        if (shown + text.size() > kMaxFingerAnswer) {
            stream.close();
            view.appendOutput(std::string(kFingerTruncatedText) + "\r\n");
            return Ending::ResetStatus;
        }
        shown += text.size();
        if (view.aborted()) {
            view.clearAbort();
            stream.close();
            view.appendOutput(text + std::string(kFingerAbortedText));
            return Ending::ResetStatus;
        }
        view.appendOutput(text);
    }
    stream.close();
    return Ending::ResetStatus;
}

}  // namespace

std::string fingerLine(std::string_view line) {
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    std::string text(line);
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text + "\r\n";
}

void runFinger(std::string_view address, FingerTransport& transport, FingerView& view, std::uint16_t port) {
    if (exchange(address, transport, view, port) == Ending::ResetStatus && view.open()) {
        view.showStatus(kFingerStatusIdle);
    }
}

}  // namespace irc
