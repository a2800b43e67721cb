#pragma once
/// The finger client's exchange: asks a host's finger service about a user and shows the answer,
/// line by line, in the Finger dialog, until the peer closes, the user presses Stop or the dialog
/// goes. It runs on a finger thread of its own; the dialog is reached through `FingerView`.

#include "irc/engine/services/byte_stream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace irc {

/// The port of the finger service.
inline constexpr std::uint16_t kFingerPort = 79;
/// The longest line read before it is cut.
inline constexpr std::size_t kMaxFingerLine = 2048;
/// The longest address taken.
inline constexpr std::size_t kMaxFingerAddress = 1023;
/// The most of an answer kept; the rest is cut with `kFingerTruncatedText` and the link closed, so
/// that a server sending without end fills neither the memory nor the box.
inline constexpr std::size_t kMaxFingerAnswer = 256 * 1024;

inline constexpr std::string_view kFingerTruncatedText = "*** Finger answer truncated.";
inline constexpr std::string_view kFingerAbortedText = "*** Finger aborted by user.";

inline constexpr std::string_view kFingerStatusIdle = "Velloran Finger Client";

enum class FingerConnectStatus { Connected, Unresolved, Refused };

struct FingerConnection {
    FingerConnectStatus status = FingerConnectStatus::Refused;
    std::unique_ptr<ByteStream> stream;
};

class FingerTransport {
public:
    virtual ~FingerTransport() = default;
    /// Resolves the host and connects to the port.
    virtual FingerConnection connect(std::string_view host, std::uint16_t port) = 0;
};

/// The Finger dialog as the finger thread sees it.
class FingerView {
public:
    virtual ~FingerView() = default;
    /// False once the dialog has gone; nothing more is shown then.
    virtual bool open() = 0;
    /// The user pressed Stop.
    virtual bool aborted() = 0;
    virtual void clearAbort() = 0;
    /// Replaces the whole text of the output box.
    virtual void showOutput(const std::string& text) = 0;
    /// Adds the text at the end of the output box.
    virtual void appendOutput(std::string_view text) = 0;
    virtual void showStatus(std::string_view text) = 0;
};

/// A line of the answer as shown: without its line end, with CR LF, and with each NUL byte as a
/// blank, since the box would end its text at the first one.
std::string fingerLine(std::string_view line);

/// Fingers "user@host" (an empty user asks for the host's user list) on `port`.
void runFinger(std::string_view address, FingerTransport& transport, FingerView& view,
               std::uint16_t port = kFingerPort);

}  // namespace irc
