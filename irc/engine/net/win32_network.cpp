#include "irc/engine/net/win32_network.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <limits>

namespace irc {

namespace {

/// One read takes at most this many bytes; a pass reads a few blocks of a busy socket.
constexpr int kReadBlock = 16384;
constexpr std::size_t kMostPerPass = 4 * kReadBlock;
/// A send the socket keeps refusing gives up after this long.
constexpr long kSendStallSeconds = 15;
/// select takes at most this many sockets per set; one place is the wake-up socket's.
constexpr std::size_t kMostPerSet = FD_SETSIZE - 1;
/// A watched socket that select has not reported for this long is asked itself whether its link
/// still stands: select does not report a reset link on every socket layer, and a link that is
/// gone must end at once, not when the user next types into it.
constexpr DWORD kProbeMilliseconds = 1000;

thread_local int lastSocketError = 0;

/// File times count 100 ns ticks from 1601.
constexpr std::int64_t kEpochSeconds = 11644473600;
constexpr std::int64_t kTicksPerSecond = 10000000;

/// Kept as a socket's failure when the peer closed the link in the middle of a read.
constexpr int kClosedByPeer = -1;

bool wouldBlock(int error) {
    return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS;
}

sockaddr_in ipv4(Ipv4Address address, std::uint16_t port) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = ::htons(port);
    result.sin_addr.s_addr = ::htonl(address.address);
    return result;
}

void setNonBlocking(SOCKET socket) {
    u_long on = 1;
    ::ioctlsocket(socket, FIONBIO, &on);
}

}  // namespace

struct Win32Network::Job {
    enum class Kind { Resolve, NameToAddress, AddressToName };
    Win32Network* network;
    std::uint64_t ticket;
    std::string name;
    Kind kind = Kind::Resolve;
};

namespace {

std::optional<Ipv4Address> addressOf(const std::string& name) {
    std::optional<Ipv4Address> address = parseDottedAddress(name);
    if (address || name.empty()) {
        return address;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) == 0 && found != nullptr) {
        const auto* first = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
        address = Ipv4Address{::ntohl(first->sin_addr.s_addr)};
        ::freeaddrinfo(found);
    }
    return address;
}

std::optional<std::string> hostNameOf(const std::string& dotted) {
    const auto address = parseDottedAddress(dotted);
    if (!address) {
        return std::nullopt;
    }
    const sockaddr_in socketAddress = ipv4(*address, 0);
    char host[NI_MAXHOST]{};
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress, host,
                      sizeof host, nullptr, 0, NI_NAMEREQD) != 0) {
        return std::nullopt;
    }
    return std::string(host);
}

}  // namespace

Win32Network::~Win32Network() {
    stopWorkers(INFINITE);
}

bool Win32Network::open() {
    win32::Socket receiver(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
    win32::Socket sender(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
    if (!receiver || !sender) {
        return false;
    }
    sockaddr_in local = ipv4(Ipv4Address{INADDR_LOOPBACK}, 0);
    int length = sizeof local;
    if (::bind(receiver.get(), reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::getsockname(receiver.get(), reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        ::connect(sender.get(), reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        return false;
    }
    setNonBlocking(receiver.get());
    setNonBlocking(sender.get());
    wakeReceiver_ = std::move(receiver);
    wakeSender_ = std::move(sender);
    return true;
}

void Win32Network::closeAll() {
    std::unordered_map<SocketId, std::shared_ptr<win32::Socket>> closing;
    {
        const std::lock_guard lock(mutex_);
        closing.swap(sockets_);
        failures_.clear();
    }
    for (auto& [id, socket] : closing) {
        ::shutdown(socket->get(), SD_BOTH);
    }
}

void Win32Network::stopWorkers(DWORD timeout) {
    std::vector<win32::Handle> workers;
    {
        const std::lock_guard lock(resolvedMutex_);
        workers.swap(workers_);
    }
    const DWORD start = ::GetTickCount();
    for (const win32::Handle& worker : workers) {
        DWORD left = timeout;
        if (timeout != INFINITE) {
            const DWORD spent = ::GetTickCount() - start;
            left = spent >= timeout ? 0 : timeout - spent;
        }
        if (::WaitForSingleObject(worker.get(), left) != WAIT_OBJECT_0) {
            // A name server that never answers: the thread is ended only after the time-out.
            ::TerminateThread(worker.get(), 1);
        }
    }
}

std::shared_ptr<win32::Socket> Win32Network::find(SocketId socket) {
    const std::lock_guard lock(mutex_);
    const auto found = sockets_.find(socket);
    return found != sockets_.end() ? found->second : nullptr;
}

sdk::SocketHandle Win32Network::handleOf(SocketId socket) {
    const auto found = find(socket);
    return found ? static_cast<sdk::SocketHandle>(found->get()) : 0;
}

SocketId Win32Network::openTcp() {
    auto socket = std::make_shared<win32::Socket>(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!*socket) {
        lastSocketError = ::WSAGetLastError();
        return kNoSocket;
    }
    setNonBlocking(socket->get());
    const std::lock_guard lock(mutex_);
    const SocketId id = ++lastId_;
    sockets_.emplace(id, std::move(socket));
    return id;
}

int Win32Network::lastError() const {
    return lastSocketError;
}

ConnectOutcome Win32Network::connect(SocketId id, Ipv4Address address, std::uint16_t port) {
    const auto socket = find(id);
    if (!socket) {
        return {ConnectStart::Failed, WSAENOTSOCK};
    }
    const sockaddr_in target = ipv4(address, port);
    if (::connect(socket->get(), reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
        // Done at once: the write set reports it like any other completion.
        return {};
    }
    const int error = ::WSAGetLastError();
    if (wouldBlock(error)) {
        return {};
    }
    return {ConnectStart::Failed, error};
}

int Win32Network::failureOf(SocketId socket) {
    const std::lock_guard lock(mutex_);
    const auto found = failures_.find(socket);
    return found != failures_.end() ? found->second : 0;
}

void Win32Network::markFailed(SocketId socket, int error) {
    {
        const std::lock_guard lock(mutex_);
        if (!sockets_.contains(socket)) {
            return;
        }
        failures_.emplace(socket, error);
    }
    // The loop may be waiting on this very socket, which select need not report.
    wake();
}

bool Win32Network::linkGone(SOCKET socket) {
    char byte = 0;
    const int got = ::recv(socket, &byte, 1, MSG_PEEK);
    return got == 0 || (got < 0 && !wouldBlock(::WSAGetLastError()));
}

ReceiveOutcome Win32Network::receive(SocketId id) {
    const auto socket = find(id);
    if (!socket) {
        return {.status = ReceiveStatus::Error, .error = WSAENOTSOCK};
    }
    if (const int error = failureOf(id); error != 0) {
        return error == kClosedByPeer ? ReceiveOutcome{.status = ReceiveStatus::Closed}
                                      : ReceiveOutcome{.status = ReceiveStatus::Error, .error = error};
    }
    ReceiveOutcome outcome;
    char block[kReadBlock];
    while (outcome.bytes.size() < kMostPerPass) {
        const int got = ::recv(socket->get(), block, sizeof block, 0);
        if (got > 0) {
            outcome.bytes.append(block, static_cast<std::size_t>(got));
            continue;
        }
        const int error = got == 0 ? 0 : ::WSAGetLastError();
        if (!outcome.bytes.empty()) {
            // What came first is handed over; the end of the link is kept for the next read,
            // since select need not report it again.
            if (got == 0 || !wouldBlock(error)) {
                markFailed(id, got == 0 ? kClosedByPeer : error);
            }
            break;
        }
        if (got == 0) {
            outcome.status = ReceiveStatus::Closed;
            return outcome;
        }
        outcome.status = wouldBlock(error) ? ReceiveStatus::WouldBlock : ReceiveStatus::Error;
        outcome.error = error;
        return outcome;
    }
    outcome.status = ReceiveStatus::Data;
    return outcome;
}

std::size_t Win32Network::send(SocketId id, std::string_view bytes) {
    const auto socket = find(id);
    if (!socket) {
        return 0;
    }
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const int chunk = static_cast<int>(std::min<std::size_t>(bytes.size() - sent, 1 << 20));
        const int result = ::send(socket->get(), bytes.data() + sent, chunk, 0);
        if (result > 0) {
            sent += static_cast<std::size_t>(result);
            continue;
        }
        if (const int error = ::WSAGetLastError(); !wouldBlock(error)) {
            // A reset or any other error ends the link at once, whichever thread saw it.
            markFailed(id, error);
            break;
        }
        // The socket's buffer is full: wait until it takes the remainder.
        fd_set writable;
        FD_ZERO(&writable);
        FD_SET(socket->get(), &writable);
        timeval stall{kSendStallSeconds, 0};
        if (::select(0, nullptr, &writable, nullptr, &stall) <= 0) {
            break;
        }
    }
    return sent;
}

void Win32Network::close(SocketId id) {
    std::shared_ptr<win32::Socket> socket;
    {
        const std::lock_guard lock(mutex_);
        const auto found = sockets_.find(id);
        if (found == sockets_.end()) {
            return;
        }
        socket = std::move(found->second);
        sockets_.erase(found);
        failures_.erase(id);
    }
    // Closed when the last user lets go; the id is dead from here on.
    ::shutdown(socket->get(), SD_BOTH);
}

std::string Win32Network::localAddress(SocketId id) {
    const auto socket = find(id);
    sockaddr_in local{};
    int length = sizeof local;
    if (!socket || ::getsockname(socket->get(), reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return "0.0.0.0";
    }
    return dottedAddress(Ipv4Address{::ntohl(local.sin_addr.s_addr)});
}

std::vector<Ready> Win32Network::wait(const std::vector<Watch>& watches, std::chrono::milliseconds timeout) {
    fd_set readable;
    fd_set writable;
    fd_set failed;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    if (wakeReceiver_) {
        FD_SET(wakeReceiver_.get(), &readable);
    }
    struct Watched {
        Watch watch;
        std::shared_ptr<win32::Socket> socket;
    };
    std::vector<Watched> watched;
    for (const Watch& watch : watches) {
        if (watched.size() == kMostPerSet) {
            break;  // the rest is served in a later pass
        }
        auto socket = find(watch.socket);
        if (!socket) {
            continue;
        }
        if (watch.interest == Interest::Read) {
            FD_SET(socket->get(), &readable);
        } else {
            FD_SET(socket->get(), &writable);
            FD_SET(socket->get(), &failed);
        }
        watched.push_back({watch, std::move(socket)});
    }
    std::vector<Ready> ready;
    // A link that failed on an earlier call is reported at once, as readable: its read ends it.
    std::vector<SocketId> failedBefore;
    for (const Watched& entry : watched) {
        if (entry.watch.interest == Interest::Read && failureOf(entry.watch.socket) != 0) {
            failedBefore.push_back(entry.watch.socket);
        }
    }
    const auto limitMilliseconds = failedBefore.empty() ? timeout.count() : 0;
    timeval limit{static_cast<long>(limitMilliseconds / 1000),
                  static_cast<long>((limitMilliseconds % 1000) * 1000)};
    if (!wakeReceiver_ && watched.empty()) {
        ::Sleep(static_cast<DWORD>(timeout.count()));
        return ready;
    }
    const int result = ::select(0, &readable, &writable, &failed, &limit);
    if (result < 0) {
        return ready;
    }
    if (result == 0) {
        FD_ZERO(&readable);
        FD_ZERO(&writable);
        FD_ZERO(&failed);
    }
    if (wakeReceiver_ && FD_ISSET(wakeReceiver_.get(), &readable)) {
        char drain[64];
        while (::recv(wakeReceiver_.get(), drain, sizeof drain, 0) > 0) {
        }
    }
    const DWORD now = ::GetTickCount();
    std::unordered_map<SocketId, DWORD> probed;
    for (const Watched& entry : watched) {
        const SOCKET handle = entry.socket->get();
        if (entry.watch.interest == Interest::Read) {
            const SocketId id = entry.watch.socket;
            const auto last = probed_.find(id);
            DWORD seen = last != probed_.end() ? last->second : now;
            bool readableNow = FD_ISSET(handle, &readable) || std::ranges::count(failedBefore, id) != 0;
            if (readableNow) {
                seen = now;
            } else if (now - seen >= kProbeMilliseconds) {
                seen = now;
                readableNow = linkGone(handle);
            }
            probed.emplace(id, seen);
            if (readableNow) {
                ready.push_back({id, Readiness::Readable, 0});
            }
        } else if (FD_ISSET(handle, &failed)) {
            int error = 0;
            int length = sizeof error;
            ::getsockopt(handle, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length);
            ready.push_back({entry.watch.socket, Readiness::ConnectFailed, error});
        } else if (FD_ISSET(handle, &writable)) {
            ready.push_back({entry.watch.socket, Readiness::Connected, 0});
        }
    }
    // Only the sockets watched now are remembered, so closed ones are forgotten.
    probed_.swap(probed);
    return ready;
}

void Win32Network::wake() {
    if (wakeSender_) {
        const char byte = 1;
        ::send(wakeSender_.get(), &byte, 1, 0);
    }
}

void Win32Network::resolve(std::uint64_t ticket, std::string name) {
    startWorker(new Job{this, ticket, std::move(name), Job::Kind::Resolve});
}

void Win32Network::lookUp(std::uint64_t ticket, std::string text, bool reverse) {
    startWorker(new Job{this, ticket, std::move(text),
                        reverse ? Job::Kind::AddressToName : Job::Kind::NameToAddress});
}

void Win32Network::startWorker(Job* job) {
    win32::Handle worker(::CreateThread(nullptr, 0, resolveWorker, job, 0, nullptr));
    if (!worker) {
        const std::unique_ptr<Job> failed(job);
        if (job->kind == Job::Kind::Resolve) {
            finished(job->ticket, std::nullopt);
        } else {
            answered(job->ticket, std::nullopt);
        }
        return;
    }
    const std::lock_guard lock(resolvedMutex_);
    // Workers that have ended are let go here, so the list stays as long as the running ones.
    std::erase_if(workers_, [](const win32::Handle& running) {
        return ::WaitForSingleObject(running.get(), 0) == WAIT_OBJECT_0;
    });
    workers_.push_back(std::move(worker));
}

DWORD WINAPI Win32Network::resolveWorker(void* parameter) {
    const std::unique_ptr<Job> job(static_cast<Job*>(parameter));
    switch (job->kind) {
        case Job::Kind::Resolve: {
            const auto address = addressOf(job->name);
            job->network->finished(job->ticket, address);
            return address ? 0 : 1;
        }
        case Job::Kind::NameToAddress: {
            const auto address = addressOf(job->name);
            job->network->answered(job->ticket,
                                   address ? std::optional(dottedAddress(*address)) : std::nullopt);
            return address ? 0 : 1;
        }
        case Job::Kind::AddressToName: {
            auto name = hostNameOf(job->name);
            const bool found = name.has_value();
            job->network->answered(job->ticket, std::move(name));
            return found ? 0 : 1;
        }
    }
    return 1;
}

void Win32Network::finished(std::uint64_t ticket, std::optional<Ipv4Address> address) {
    {
        const std::lock_guard lock(resolvedMutex_);
        resolved_.push_back(Resolved{ticket, address});
    }
    wake();
}

void Win32Network::answered(std::uint64_t ticket, std::optional<std::string> answer) {
    {
        const std::lock_guard lock(resolvedMutex_);
        lookedUp_.push_back(LookedUp{ticket, std::move(answer)});
    }
    wake();
}

std::vector<LookedUp> Win32Network::takeLookedUp() {
    const std::lock_guard lock(resolvedMutex_);
    std::vector<LookedUp> taken;
    taken.swap(lookedUp_);
    return taken;
}

std::vector<Resolved> Win32Network::takeResolved() {
    const std::lock_guard lock(resolvedMutex_);
    std::vector<Resolved> taken;
    taken.swap(resolved_);
    return taken;
}

std::int64_t Win32Network::now() {
    // Read for every line. The C library's time() looks the time zone up on each call, which
    // under Wine reads the zone's file twice: the system clock is read directly instead.
    FILETIME file{};
    ::GetSystemTimeAsFileTime(&file);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    return static_cast<std::int64_t>(ticks / kTicksPerSecond) - kEpochSeconds;
}

std::int64_t Win32Network::localOffset() {
    TIME_ZONE_INFORMATION zone{};
    const DWORD kind = ::GetTimeZoneInformation(&zone);
    long bias = zone.Bias;
    if (kind == TIME_ZONE_ID_DAYLIGHT) {
        bias += zone.DaylightBias;
    } else if (kind == TIME_ZONE_ID_STANDARD) {
        bias += zone.StandardBias;
    }
    return -static_cast<std::int64_t>(bias) * 60;
}

std::int64_t Win32Network::localOffsetAt(std::int64_t unixSeconds) {
    if (unixSeconds < -kEpochSeconds ||
        unixSeconds > std::numeric_limits<std::int64_t>::max() / kTicksPerSecond - kEpochSeconds) {
        return localOffset();
    }
    const auto ticks = static_cast<ULONGLONG>(unixSeconds + kEpochSeconds) * kTicksPerSecond;
    const FILETIME utcFile{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    FILETIME localFile{};
    // The zone's own rules for that date decide whether daylight time was in force.
    if (!::FileTimeToSystemTime(&utcFile, &utc) ||
        !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local) ||
        !::SystemTimeToFileTime(&local, &localFile)) {
        return localOffset();
    }
    const ULONGLONG localTicks =
        (static_cast<ULONGLONG>(localFile.dwHighDateTime) << 32) | localFile.dwLowDateTime;
    return (static_cast<std::int64_t>(localTicks) - static_cast<std::int64_t>(ticks)) / kTicksPerSecond;
}

}  // namespace irc
