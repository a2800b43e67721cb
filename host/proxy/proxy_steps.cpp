#include "host/proxy/proxy_steps.h"

namespace host::proxy {

namespace {

bool readWhole(ByteStream& stream, ReplyReader& reader) {
    return reader.readFrom(stream) == ReplyReader::Progress::complete;
}

}  // namespace

bool ProxySteps::send(ByteStream& stream, const Bytes& request) {
    return !request.empty() && stream.sendAll(request);
}

bool ProxySteps::socks4Request(ByteStream& stream, Destination destination) {
    const ProxyConfig config = config_();
    return send(stream, proxy::socks4Request(destination, config.authenticate ? config.user : ""));
}

bool ProxySteps::socks4Reply(ByteStream& stream) {
    ReplyReader reader(Reply::socks4);
    return readWhole(stream, reader) && socks4Granted(reader.bytes());
}

bool ProxySteps::socks5Greeting(ByteStream& stream) {
    const ProxyConfig config = config_();
    return send(stream, proxy::socks5Greeting(config.authenticate && !config.user.empty()));
}

GreetingAnswer ProxySteps::socks5GreetingReply(ByteStream& stream) {
    ReplyReader reader(Reply::socks5Method);
    if (!readWhole(stream, reader)) {
        return GreetingAnswer::failed;
    }
    switch (socks5MethodChosen(reader.bytes())) {
        case Socks5Method::none:
            return GreetingAnswer::noAuthentication;
        case Socks5Method::password:
            return GreetingAnswer::password;
        case Socks5Method::refused:
            return GreetingAnswer::failed;
    }
    return GreetingAnswer::failed;
}

bool ProxySteps::socks5AuthRequest(ByteStream& stream) {
    const ProxyConfig config = config_();
    return send(stream, socks5PasswordRequest({config.user, config.password}));
}

bool ProxySteps::socks5AuthReply(ByteStream& stream) {
    ReplyReader reader(Reply::socks5Password);
    return readWhole(stream, reader) && socks5PasswordAccepted(reader.bytes());
}

bool ProxySteps::socks5ConnectRequest(SocketKey socket, ByteStream& stream, Destination destination) {
    {
        const std::lock_guard lock(mutex_);
        pending_.erase(socket);
    }
    return send(stream, proxy::socks5ConnectRequest(destination));
}

ConnectProgress ProxySteps::socks5ConnectReply(SocketKey socket, ByteStream& stream) {
    ReplyReader reader(Reply::socks5Connect);
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = pending_.find(socket); found != pending_.end()) {
            reader = found->second;
            pending_.erase(found);
        }
    }
    // Read outside the lock: another connection's step must not wait for this socket.
    switch (reader.readFrom(stream)) {
        case ReplyReader::Progress::complete:
            return socks5Connected(reader.bytes()) ? ConnectProgress::connected : ConnectProgress::failed;
        case ReplyReader::Progress::incomplete: {
            const std::lock_guard lock(mutex_);
            pending_.insert_or_assign(socket, reader);
            return ConnectProgress::incomplete;
        }
        case ReplyReader::Progress::failed:
            return ConnectProgress::failed;
    }
    return ConnectProgress::failed;
}

bool ProxySteps::httpConnectRequest(ByteStream& stream, Destination destination) {
    const ProxyConfig config = config_();
    const Credentials credentials{config.user, config.password};
    return send(stream, proxy::httpConnectRequest(destination, config.authenticate ? &credentials : nullptr));
}

bool ProxySteps::httpConnectReply(ByteStream& stream) {
    ReplyReader reader(Reply::httpConnect);
    return readWhole(stream, reader) && httpConnected(reader.bytes());
}

}  // namespace host::proxy
