// A proxy's replies to the SOCKS4, SOCKS5 and HTTP CONNECT handshakes, as any peer may send them.
// The first byte picks the reply and how the bytes are cut into reads; each reply is read to its
// end and judged, and is never read further than its own length says.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "host/proxy/proxy_handshake.h"
#include "host/proxy/proxy_steps.h"

namespace {

using namespace host::proxy;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

/// The proxy's bytes in pieces; every other read would block, and a read never takes more than
/// asked.
class Peer final : public ByteStream {
public:
    Peer(std::span<const std::uint8_t> bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
    bool sendAll(std::span<const std::uint8_t>) override { return true; }
    Read receive(std::span<std::uint8_t> buffer) override {
        if ((stall_ = !stall_)) {
            return {Status::wouldBlock};
        }
        if (at_ == bytes_.size()) {
            return {Status::closed};
        }
        const std::size_t size = std::min({buffer.size(), piece_, bytes_.size() - at_});
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), size, buffer.begin());
        at_ += size;
        return {Status::data, size};
    }
    std::size_t taken() const { return at_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t piece_;
    std::size_t at_ = 0;
    bool stall_ = false;
};

/// The longest each reply may be.
std::size_t longest(Reply reply) {
    switch (reply) {
        case Reply::socks4:
            return 8;
        case Reply::socks5Method:
        case Reply::socks5Password:
            return 2;
        case Reply::socks5Connect:
            return 4 + 1 + 255 + 2;
        case Reply::httpConnect:
            return 8192;
    }
    return 0;
}

void readReply(Reply reply, std::span<const std::uint8_t> bytes, std::size_t piece) {
    Peer peer(bytes, piece);
    ReplyReader reader(reply);
    ReplyReader::Progress progress = ReplyReader::Progress::incomplete;
    while (progress == ReplyReader::Progress::incomplete) {
        progress = reader.readFrom(peer);
    }
    require(reader.bytes().size() == peer.taken());
    require(reader.bytes().size() <= longest(reply));
    if (progress == ReplyReader::Progress::complete) {
        require(bytesStillNeeded(reply, reader.bytes()) == 0);
    }
    switch (reply) {
        case Reply::socks4:
            socks4Granted(reader.bytes());
            break;
        case Reply::socks5Method:
            socks5MethodChosen(reader.bytes());
            break;
        case Reply::socks5Password:
            socks5PasswordAccepted(reader.bytes());
            break;
        case Reply::socks5Connect:
            if (socks5Connected(reader.bytes())) {
                require(progress == ReplyReader::Progress::complete);
            }
            break;
        case Reply::httpConnect:
            if (httpConnected(reader.bytes())) {
                require(progress == ReplyReader::Progress::complete);
            }
            break;
    }
}

/// The steps as the engine calls them, over the same bytes.
void runSteps(std::span<const std::uint8_t> bytes, std::size_t piece) {
    ProxySteps steps([] {
        ProxyConfig config;
        config.authenticate = true;
        config.user = "ann";
        config.password = "secret";
        return config;
    });
    Peer peer(bytes, piece);
    const Destination destination{0x7f000001, 6667};
    steps.socks5GreetingReply(peer);
    steps.socks5AuthReply(peer);
    steps.socks5ConnectRequest(1, peer, destination);
    for (int i = 0; i < 4 && steps.socks5ConnectReply(1, peer) == ConnectProgress::incomplete; ++i) {
    }
    steps.socks4Reply(peer);
    steps.httpConnectReply(peer);
    require(peer.taken() <= bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    const std::size_t piece = 1 + (data[0] >> 3);
    switch (data[0] % 6) {
        case 0:
            readReply(Reply::socks4, bytes, piece);
            break;
        case 1:
            readReply(Reply::socks5Method, bytes, piece);
            break;
        case 2:
            readReply(Reply::socks5Password, bytes, piece);
            break;
        case 3:
            readReply(Reply::socks5Connect, bytes, piece);
            break;
        case 4:
            readReply(Reply::httpConnect, bytes, piece);
            break;
        default:
            runSteps(bytes, piece);
            break;
    }
    return 0;
}
