// The DCC workers of irc.dll against a peer on loopback: the test plays the other client, with
// plain Winsock calls, while the engine talks to a scripted server.
#include "../conversation.h"

#include "irc/engine/bridge/transfer_requests.h"
#include "irc/engine/dcc/echat_cipher.h"
#include "irc/engine/dcc/key_exchange.h"
#include "irc/engine/exports/dcc_workers.h"
#include "irc/engine/net/win32_dcc_socket.h"

#include "sdk/transfer_records.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

namespace irc::testing {
namespace {

// Loopback in host byte order, so it needs htonl before it goes into a socket address. DCC offers
// write the same value in decimal: 0x7F000001 is 2130706433.
constexpr std::uint32_t kLoopback = 0x7F000001;
// An upper bound for a wait that fails, not a delay: the waits end as soon as their condition
// holds.
constexpr auto kPatience = std::chrono::seconds(30);

/// Waits until `done` holds; false when it never does.
template <typename Done>
bool waitUntil(Done done) {
    // The condition is tested before the clock, so one that already holds costs no sleep. It runs
    // on the test's thread about every five milliseconds and has to take whatever lock guards the
    // data it reads.
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

/// `talk` as the workers reach it: its events, and an immediate answer to an offer.
class RecordingTalk final : public sdk::RequestPort {
public:
    // Workers call this from their own threads while the test reads the results, so the recorded
    // state is touched only under lock_.
    std::intptr_t request(sdk::Component, std::int32_t code, std::int32_t, void* block) override {
        const std::lock_guard guard(lock_);
        switch (static_cast<sdk::TalkCode>(code)) {
            case sdk::TalkCode::transferOffer: {
                auto& record = *static_cast<sdk::TransferRecord*>(block);
                record.accepted = acceptAtOnce ? 1 : 0;
                record.resume = resume ? 1 : 0;
                // The record receives a pointer into answerPath, not a copy. Assigning answerPath
                // while a transfer may still read the record would leave that pointer dangling.
                record.path = answerPath.c_str();
                // This becomes the transfer's id: the cancel test names a received file by 7.
                return 7;
            }
            case sdk::TalkCode::transferEvent: {
                const auto& event = *static_cast<const sdk::TransferEvent*>(block);
                // The number of progress events depends on how the data happens to be split. They
                // are left out so that tests can compare the event list exactly.
                if (std::string_view(event.kind) != sdk::kTransferProgress) {
                    // Stored as kind, colon, text. A null text becomes an empty one, since
                    // appending a null pointer to a string is undefined.
                    events_.push_back(std::string(event.kind) + ":" + (event.text ? event.text : ""));
                }
                return 0;
            }
            case sdk::TalkCode::transferInfo:
                resumedAt_ = static_cast<const sdk::TransferInfo*>(block)->resumePosition;
                return 0;
            default:
                return 0;
        }
    }
    // Hands out a copy, so the caller can walk it without the lock while workers go on adding
    // events.
    std::vector<std::string> events() {
        const std::lock_guard guard(lock_);
        return events_;
    }
    bool saw(const std::string& event) {
        // Goes through events() and takes no lock itself; std::mutex is not recursive, so locking
        // here as well would deadlock.
        const auto all = events();
        return std::find(all.begin(), all.end(), event) != all.end();
    }
    std::uint32_t resumedAt() {
        const std::lock_guard guard(lock_);
        return resumedAt_;
    }

    // These three answers are read under lock_ but set by the test without it. Set them before the
    // server sends the offer that will use them, or while no session is running.
    std::string answerPath;
    bool acceptAtOnce = true;
    bool resume = false;

private:
    std::mutex lock_;
    std::vector<std::string> events_;
    std::uint32_t resumedAt_ = 0;
};

/// A plain blocking socket of the test's own peer.
class PeerSocket {
public:
    explicit PeerSocket(SOCKET socket) : socket_(socket) {}
    ~PeerSocket() { close(); }
    void close() {
        // Clearing the handle lets a test close early and the destructor run later without closing
        // the same handle twice.
        if (socket_ != INVALID_SOCKET) {
            closesocket(socket_);
            socket_ = INVALID_SOCKET;
        }
    }
    // The class owns its handle, so copies are ruled out, and no move exists either. Returning it
    // from connectTo and accept still works because both return a temporary, which is built
    // directly in the caller's variable.
    PeerSocket(const PeerSocket&) = delete;
    PeerSocket& operator=(const PeerSocket&) = delete;

    static PeerSocket connectTo(std::uint16_t port) {
        const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(kLoopback);
        address.sin_port = htons(port);
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return PeerSocket(socket);
    }
    void sendAll(std::string_view bytes) {
        while (!bytes.empty()) {
            // send may take fewer bytes than offered, so the view shrinks by what was taken until
            // nothing is left.
            const int sent = ::send(socket_, bytes.data(), static_cast<int>(bytes.size()), 0);
            ASSERT_GT(sent, 0);
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
    }
    /// Up to `most` bytes; empty when the other side closed.
    std::string receive(std::size_t most) {
        std::string bytes(most, '\0');
        const int got = ::recv(socket_, bytes.data(), static_cast<int>(most), 0);
        // recv gives 0 for an orderly close and a negative value for an error; both come back as
        // an empty string.
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return bytes;
    }
    std::uint32_t receiveAck() {
        std::string ack;
        // TCP may split even four bytes, so they are collected first. Zero means the connection
        // ended before a whole ack was there, and the callers' loops use that to stop.
        while (ack.size() < 4) {
            const std::string more = receive(4 - ack.size());
            if (more.empty()) {
                return 0;
            }
            ack += more;
        }
        // Read as unsigned, because a negative char would spread its sign over the higher bytes.
        // The bytes 00 00 13 88 give 0x13 * 256 + 0x88 = 4864 + 136 = 5000.
        const auto* b = reinterpret_cast<const unsigned char*>(ack.data());
        return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    }
    void sendAck(std::uint32_t count) {
        const char bytes[4] = {static_cast<char>(count >> 24), static_cast<char>(count >> 16),
                               static_cast<char>(count >> 8), static_cast<char>(count)};
        sendAll(std::string_view(bytes, 4));
    }

private:
    SOCKET socket_;
};

/// A listening socket of the test's peer, on an ephemeral loopback port.
class PeerListener {
public:
    PeerListener() : socket_(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(kLoopback);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket_, 1);
        // The address was bound with port 0, so the system picked a free port, and getsockname is
        // the way to learn which. It arrives in network order.
        int length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~PeerListener() { closesocket(socket_); }
    // Blocks with no time limit. Where the connection itself is in question, ask connectionWaits
    // first.
    PeerSocket accept() { return PeerSocket(::accept(socket_, nullptr, nullptr)); }
    /// Whether a connection is there to take within the patience of the tests.
    bool connectionWaits() {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(socket_, &readable);
        timeval wait{static_cast<long>(kPatience.count()), 0};
        // Windows ignores the first argument of select. One ready socket gives 1; a timeout gives
        // 0 and an error a negative value, and both count as no connection.
        return ::select(0, &readable, nullptr, nullptr, &wait) == 1;
    }

    std::uint16_t port = 0;

private:
    SOCKET socket_;
};

std::string randomBytes(std::size_t size) {
    // The fixed seed yields the same bytes on every run, so a failing comparison can be repeated.
    std::mt19937 generator(12345);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator());
    }
    return bytes;
}

std::string readFile(const std::string& path) {
    // Binary mode keeps Windows from translating line ends. A file that is missing or cannot be
    // opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, std::string_view bytes) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class DccWorkersOnLoopback : public Conversation {
protected:
    DccWorkersOnLoopback() {
        WSADATA data{};
        WSAStartup(MAKEWORD(2, 2), &data);
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        // The process id keeps test processes that run at the same time out of each other's files.
        folder = std::string(temp) + "velloran-dcc-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(folder.c_str(), nullptr);
        // The port and the settings are in place before the connection is made, so no command or
        // offer can reach an engine without workers.
        engine.withState([this](EngineState& state) {
            state.dccPort = &workers;
            state.settings.setInt(Var::DccPortFirst, 41000);
            state.settings.setInt(Var::DccPortLast, 41200);
            state.settings.setInt(Var::DccBlocksize, 2048);
            state.settings.setInt(Var::StripSpaces, 1);
        });
        connect();
        registerAs("vellouser");
    }
    ~DccWorkersOnLoopback() override {
        // The workers end first, while the engine, Winsock and their files are still there.
        // stopAll stays outside withState: a worker waiting for the engine's lock could not finish
        // while the test held it.
        workers.stopAll();
        engine.withState([](EngineState& state) { state.dccPort = nullptr; });
        WSACleanup();
        std::error_code ignored;
        // The overload with an error code does not throw, which matters in a destructor.
        std::filesystem::remove_all(folder, ignored);
    }

    /// The next line the engine wrote to the server that begins with `prefix`, read under the
    /// engine's lock since the workers write too.
    std::string serverLine(const std::string& prefix) {
        std::string found;
        EXPECT_TRUE(waitUntil([&] {
            return engine.withState([&](EngineState&) {
                const std::string& sent = network.sockets[server.socket].sent;
                // Each try scans everything sent since the start, so the first match of the whole
                // test is returned, even if a later line has the same prefix. Text without its
                // line feed yet does not count.
                for (std::size_t start = 0, end; (end = sent.find('\n', start)) != std::string::npos;
                     start = end + 1) {
                    if (sent.compare(start, prefix.size(), prefix) == 0) {
                        found = sent.substr(start, end - start);
                        return true;
                    }
                }
                return false;
            });
        })) << "no line "
            << prefix;
        return found;
    }
    /// The number after the last blank of an offer line, or the one before it.
    static std::uint16_t portOf(std::string line, bool last) {
        // The search for the closing \001 starts at DCC, because another one stands before it. For
        // an offer ending in "2130706433 41000 300000", the size is cut off first and 41000
        // remains; a chat offer has no size, so there the port is last. An empty line makes stoul
        // throw.
        line = line.substr(0, line.find('\001', line.find("DCC")));
        if (!last) {
            line = line.substr(0, line.rfind(' '));
        }
        return static_cast<std::uint16_t>(std::stoul(line.substr(line.rfind(' ') + 1)));
    }
    bool noSessions() {
        return engine.withState([](EngineState& state) { return state.dccSessions.all().empty(); });
    }
    /// Ends every worker, so that the host's records can be read without a race.
    void finishWorkers() {
        // The sessions get the chance to end by themselves first, so that stopping the workers
        // does not cut off events a test is about to check.
        ASSERT_TRUE(waitUntil([&] { return noSessions(); }));
        workers.stopAll();
    }

    std::string folder;
    RecordingTalk talk;
    // Declared after talk, which it uses, and so destroyed before it.
    DccWorkers workers{engine, talk, nullptr};
};

TEST_F(DccWorkersOnLoopback, ASentFileArrivesIdenticalAndCompletes) {
    const std::string bytes = randomBytes(300000);
    const std::string path = folder + "a b.bin";
    writeFile(path, bytes);
    type("Console", "/dcc asend 3 bob \"" + path + "\"");
    const std::string offer = serverLine("PRIVMSG bob :\001DCC SEND ");
    // The blank in the file name goes out as an underscore, since blanks separate the fields of an
    // offer.
    EXPECT_TRUE(offer.starts_with("PRIVMSG bob :\001DCC SEND a_b.bin 2130706433 ")) << offer;
    EXPECT_TRUE(offer.ends_with(" 300000\001")) << offer;

    PeerSocket peer = PeerSocket::connectTo(portOf(offer, false));
    std::string received;
    while (received.size() < bytes.size()) {
        const std::string piece = peer.receive(4096);
        ASSERT_FALSE(piece.empty()) << "lost after " << received.size();
        received += piece;
        // An ack carries the total received so far, not the size of the last piece, so the final
        // one says 300000.
        peer.sendAck(static_cast<std::uint32_t>(received.size()));
    }
    EXPECT_EQ(received, bytes);
    // The error event follows the complete one even for a transfer that succeeded. Being the last
    // of the three, it is the one to wait for; after waiting for "complete" the list could still
    // be one short.
    ASSERT_TRUE(waitUntil([&] { return talk.saw("error:Error during file transfer."); }));
    EXPECT_EQ(talk.events(), (std::vector<std::string>{"status:File transfer active.",
                                                       "complete:File transfer completed successfully.",
                                                       "error:Error during file transfer."}));
    finishWorkers();
    std::vector<std::string> console;
    for (const std::string& line : host.statusLines()) {
        if (line.starts_with("*** Sent DCC SEND") || line.starts_with("*** DCC SEND")) {
            // What follows " completed " is left out of the comparison. Lines without it are kept
            // whole, because substr takes everything when find has no match.
            console.push_back(line.substr(0, line.find(" completed ")));
        }
    }
    EXPECT_EQ(console, (std::vector<std::string>{
                           "*** Sent DCC SEND request to bob",
                           "*** DCC SEND connection to bob[127.0.0.1," +
                               std::to_string(portOf(offer, false)) + "] established",
                           "*** DCC SEND:" + path + " to bob",
                       }));
}

TEST_F(DccWorkersOnLoopback, APeersResumeGetsAcceptAndOnlyTheRest) {
    const std::string bytes = randomBytes(5000);
    const std::string path = folder + "r.bin";
    writeFile(path, bytes);
    type("Console", "/dcc asend 4 bob \"" + path + "\"");
    const std::string offer = serverLine("PRIVMSG bob :\001DCC SEND ");
    const std::uint16_t port = portOf(offer, false);
    // The resume has to arrive before the peer connects, while the file is still only on offer.
    // The sender is Bob and the offer went to bob, so nicks are matched without regard to case.
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC RESUME r.bin " + std::to_string(port) + " 4900\001");
    // The answer carries the fixed name file.ext instead of r.bin; the port is what ties it to the
    // offer.
    EXPECT_EQ(serverLine("PRIVMSG bob :\001DCC ACCEPT"),
              "PRIVMSG bob :\001DCC ACCEPT file.ext " + std::to_string(port) + " 4900\001");

    PeerSocket peer = PeerSocket::connectTo(port);
    std::string received;
    while (received.size() < 100) {
        const std::string piece = peer.receive(4096);
        ASSERT_FALSE(piece.empty());
        received += piece;
        // Acks count from the start of the file, not from the resume point: 4900 + 100 = 5000 at
        // the end.
        peer.sendAck(static_cast<std::uint32_t>(4900 + received.size()));
    }
    EXPECT_EQ(received, bytes.substr(4900));
    ASSERT_TRUE(waitUntil([&] { return talk.saw("complete:File transfer completed successfully."); }));
    finishWorkers();
}

TEST_F(DccWorkersOnLoopback, AnOfferedFileIsReceivedWithRunningAcksAndAHalfFileResumes) {
    const std::string bytes = randomBytes(123457);
    PeerListener listener;
    talk.answerPath = folder + "got.bin";
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC SEND got.bin 2130706433 " +
                std::to_string(listener.port) + " 123457\001");
    {
        PeerSocket peer = listener.accept();
        peer.sendAll(std::string_view(bytes).substr(0, 70000));
        peer.sendAll(std::string_view(bytes).substr(70000));
        std::uint32_t ack = 0;
        // Acks come as the data is taken in, so the loop reads on until one reaches the full size;
        // a 0 means the connection ended early.
        while (ack < bytes.size() && (ack = peer.receiveAck()) != 0) {
        }
        EXPECT_EQ(ack, bytes.size()) << "acks are the running count, big-endian";
    }
    // Only the sessions are waited for, since the workers are needed again for the second offer.
    // The file is read after that, when its transfer is over.
    ASSERT_TRUE(waitUntil([&] { return noSessions(); }));
    EXPECT_EQ(readFile(talk.answerPath), bytes);

    // The same offer again with half the file here: RESUME at the local size, ACCEPT, the rest.
    writeFile(talk.answerPath, std::string_view(bytes).substr(0, 60000));
    talk.resume = true;
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC SEND got.bin 2130706433 " +
                std::to_string(listener.port) + " 123457\001");
    EXPECT_EQ(serverLine("PRIVMSG bob :\001DCC RESUME"),
              "PRIVMSG bob :\001DCC RESUME got.bin " + std::to_string(listener.port) + " 60000\001");
    // Read without waiting, so the engine has to report the resume position to talk before it
    // writes the RESUME line.
    EXPECT_EQ(talk.resumedAt(), 60000u);
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC ACCEPT got.bin " + std::to_string(listener.port) +
                " 60000\001");
    {
        PeerSocket peer = listener.accept();
        // Just 63457 bytes cross this time, yet the acks must still climb to 123457, because they
        // include the 60000 already on disk.
        peer.sendAll(std::string_view(bytes).substr(60000));
        std::uint32_t ack = 0;
        while (ack < bytes.size() && (ack = peer.receiveAck()) != 0) {
        }
        EXPECT_EQ(ack, bytes.size());
    }
    finishWorkers();
    EXPECT_EQ(readFile(talk.answerPath), bytes);
}

TEST_F(DccWorkersOnLoopback, AReceiveWithoutAChosenPathNeverReplacesAFile) {
    writeFile(folder + "taken.bin", "mine");
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    // With no path chosen the file lands in the current directory, so the test moves there to make
    // the names collide. The directory belongs to the whole process, hence the restore once the
    // workers are done; Windows would also not delete the folder while it is current.
    SetCurrentDirectoryA(folder.c_str());
    PeerListener listener;
    // The offer stays pending until the user types /dcc get, which is the route that has no chosen
    // path.
    talk.acceptAtOnce = false;
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC SEND taken.bin 2130706433 " +
                std::to_string(listener.port) + " 10\001");
    type("Console", "/dcc get Bob");
    finishWorkers();
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(readFile(folder + "taken.bin"), "mine");
    EXPECT_TRUE(
        host.showedStatus("*** DCC Error: Couldn't open file!  Please check the name and try again."));
}

TEST_F(DccWorkersOnLoopback, AFileOf4GiBOrMoreIsRefusedRatherThanSentCutShort) {
    const std::string path = folder + "huge.bin";
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size{};
    // 0x100000000 is 4294967296, one more than 32 bits can hold; cut to 32 bits it would become 0.
    // Setting the end of the file gives it this size without writing the data.
    size.QuadPart = 0x100000000LL;  // sparse where the file system allows it
    SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
    ASSERT_TRUE(SetEndOfFile(file));
    // The handle was opened without sharing. Left open, it would make the engine fail to open the
    // file for that reason, and the test would pass without checking the size.
    CloseHandle(file);
    type("Console", "/dcc asend 5 bob \"" + path + "\"");
    finishWorkers();
    EXPECT_TRUE(
        host.showedStatus("*** DCC Error: Couldn't open file!  Please check the name and try again."));
    // The whole list is compared, so a status event, which would mean a transfer had started,
    // fails the test too.
    EXPECT_EQ(talk.events(), std::vector<std::string>{"error:Error during file transfer."});
    const std::string sent = network.sockets[server.socket].sent;
    EXPECT_EQ(sent.find("DCC SEND"), std::string::npos) << "no offer goes out";
}

TEST_F(DccWorkersOnLoopback, AChatCarriesLinesBothWaysUntilThePeerCloses) {
    type("Console", "/dcc chat bob");
    const std::string offer = serverLine("PRIVMSG bob :\001DCC CHAT chat 2130706433 ");
    PeerSocket peer = PeerSocket::connectTo(portOf(offer, true));
    // The first piece has no line feed, so the engine must hold it until the second piece
    // completes the line.
    peer.sendAll("hello ");
    peer.sendAll("there\n");
    ASSERT_TRUE(waitUntil([&] {
        return engine.withState([](EngineState& state) {
            const auto session = state.dccSessions.find(dcc::SessionKind::chat, "bob");
            return session && session->bytesRead > 0;
        });
    }));
    type("Console", "/msg =bob hi");
    EXPECT_EQ(peer.receive(100), "hi\n");
    // Closing is what ends the chat session; finishWorkers would otherwise wait for it until its
    // time ran out.
    peer.close();
    finishWorkers();
    const auto lines = host.withCode(Event::DccChatLine);
    ASSERT_EQ(lines.size(), 1u) << "a line in two segments shows once";
    EXPECT_EQ(lines.front().text, "hello there\n");
    bool lost = false;
    for (const std::string& line : host.statusLines()) {
        // Just the start is compared, because the error code at the end depends on how the
        // connection went down.
        lost |= line.starts_with("*** DCC CHAT connection to bob lost.  Error code");
    }
    EXPECT_TRUE(lost);
    EXPECT_EQ(host.withCode(Event::DccClosed).size(), 1u);
    // The chat's window has a query window's menus, in the DCC group with the server's items.
    std::vector<std::string> menus;
    for (const MenuAttach& menu : host.menus) {
        if (menu.windowGroup == -1) {
            menus.push_back(menu.name + "/" + std::to_string(static_cast<int>(menu.kind)) + "/" +
                            std::to_string(menu.connectionId == connectionId()));
        }
    }
    EXPECT_EQ(menus, (std::vector<std::string>{"bob/1/1", "bob/12/1"}));
}

TEST_F(DccWorkersOnLoopback, AFailedKeyExchangeShowsInTheChatsWindowAndEndsIt) {
    engine.withState([](EngineState& state) { state.settings.setInt(Var::EncryptionFlag, 1); });
    type("Console", "/dcc echat bob");
    const std::string offer = serverLine("PRIVMSG bob :\001DCC ECHAT echat 2130706433 ");
    PeerSocket peer = PeerSocket::connectTo(portOf(offer, true));
    // The window opens on the connection, before the prime and key arrive.
    ASSERT_TRUE(waitUntil([&] { return !host.withCode(Event::DccEchatOpen).empty(); }));
    std::string digits;
    // The dash merely gets the loop started: the body replaces it before the step adds anything to
    // digits. The loop stops at 64 digits or when the engine closes.
    for (std::string more = "-"; digits.size() < 64 && !more.empty(); digits += more) {
        more = peer.receive(64 - digits.size());
    }
    EXPECT_EQ(digits.size(), 64u) << "prime and key, 32 digits each";
    // Exactly 32 characters, so the engine has a key of full length and must refuse it for its
    // content instead of waiting for more.
    peer.sendAll("not a public key, but 32 bytes!!");
    finishWorkers();
    bool refused = false;
    for (const std::string& line : host.statusLines()) {
        refused |= line.starts_with("*** Error in Diffie-Hellman exchange.");
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(host.withCode(Event::DccClosed).size(), 1u);
    EXPECT_TRUE(host.withCode(Event::DccEchatLine).empty());
}

TEST_F(DccWorkersOnLoopback, AnEncryptedChatAgreesOnAKeyAndNothingCrossesInClear) {
    engine.withState([](EngineState& state) { state.settings.setInt(Var::EncryptionFlag, 1); });
    type("Console", "/dcc echat bob");
    const std::string offer = serverLine("PRIVMSG bob :\001DCC ECHAT echat 2130706433 ");

    // The peer: its own turn of the exchange, since it stands for another process.
    std::atomic<bool> peerClose{false};
    win32dcc::WakeUp peerWake;
    const win32dcc::StopSignal peerStop{peerClose, peerWake};
    int error = 0;
    auto connected = win32dcc::connectPeer(kLoopback, portOf(offer, true), peerStop, error);
    ASSERT_TRUE(connected) << error;
    std::optional<win32dcc::WinsockStream> stream;
    // Held in an optional so that the test can close the connection midway with reset(). The
    // reference peer is dead from then on.
    stream.emplace(std::move(*connected), peerStop);
    win32dcc::WinsockStream& peer = *stream;
    dcc::ExchangeTurn peerTurn;
    // Two similar names: peerIv belongs to the test's side and encrypts what it sends, while
    // setup.peerIv came from the engine and decrypts what the engine sends. Swapping them would
    // garble the text.
    const dcc::WireIv peerIv = dcc::makeOwnIv().value();
    const dcc::EchatSetup setup =
        dcc::setUpEchat(peer, dcc::EchatRole::accepting, peerIv, dcc::kExchangeTimeLimit, peerTurn);
    ASSERT_TRUE(setup.key) << setup.failureLine;
    // The peer can finish the exchange before the engine has marked its side active, so a line
    // typed at once might come too early.
    ASSERT_TRUE(waitUntil([&] {
        return engine.withState([](EngineState& state) {
            const auto session = state.dccSessions.find(dcc::SessionKind::echat, "bob");
            return session && session->active.load();
        });
    }));

    type("Console", "/msg ^bob hi");
    // A frame is a two-byte length, low byte first, then the encrypted text and a zero byte. For
    // "hi\n" the length is 3 + 1 = 4 and the frame 2 + 4 = 6 bytes.
    std::array<char, 6> frame{};
    ASSERT_EQ(dcc::readExactly(peer, frame, std::chrono::milliseconds(kPatience)).count, frame.size());
    EXPECT_EQ(frame[0], 4);
    EXPECT_EQ(frame[1], 0);
    EXPECT_EQ(frame[5], 0);
    EXPECT_EQ(dcc::decryptEchatBody(std::string_view(frame.data() + 2, 4), *setup.key, setup.peerIv), "hi\n");
    // A line typed in the encrypted chat's own window ends in two line feeds.
    engine.sendToEngine(-1, "^bob", "yes");
    // "yes" with two line feeds is 5 characters, so the length is 6 and the frame 8 bytes.
    std::array<char, 8> typed{};
    ASSERT_EQ(dcc::readExactly(peer, typed, std::chrono::milliseconds(kPatience)).count, typed.size());
    EXPECT_EQ(typed[0], 6);
    EXPECT_EQ(dcc::decryptEchatBody(std::string_view(typed.data() + 2, 6), *setup.key, setup.peerIv),
              "yes\n\n");

    ASSERT_TRUE(peer.write(*dcc::encryptEchatLine("yo\n", *setup.key, peerIv)));
    // The line must have been read before the peer closes, or the end of the connection could
    // overtake it.
    ASSERT_TRUE(waitUntil([&] {
        return engine.withState([](EngineState& state) {
            const auto session = state.dccSessions.find(dcc::SessionKind::echat, "bob");
            return session && session->bytesRead > 0;
        });
    }));
    stream.reset();
    finishWorkers();
    const auto lines = host.withCode(Event::DccEchatLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().text, "yo\n");
}

TEST_F(DccWorkersOnLoopback, AReceiveThatCannotConnectLeavesNoFileBehind) {
    std::uint16_t nobody = 0;
    {
        // Opening and closing a listener yields a port that was free a moment ago, where a
        // connection should be refused.
        const PeerListener gone;
        nobody = gone.port;
    }
    talk.answerPath = folder + "never.bin";
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC SEND never.bin 2130706433 " + std::to_string(nobody) +
                " 10\001");
    finishWorkers();
    EXPECT_FALSE(std::filesystem::exists(talk.answerPath));
}

TEST_F(DccWorkersOnLoopback, CancellingARunningTransferEndsItAsAbortedInEitherDirection) {
    const std::string bytes = randomBytes(100000);
    const auto cancel = [&](std::int32_t transferId) {
        // The event carries a bare pointer, so the kind is copied into a string that ends in a
        // zero and lives until the call is over.
        const std::string kind(sdk::kTransferCancel);
        const sdk::TransferEvent event{connectionId(), transferId, "IRC", kind.c_str(), nullptr, 0};
        transferCancel(engine, workers.talk(), event);
        ASSERT_TRUE(waitUntil([&] { return noSessions(); }));
        const auto events = talk.events();
        // Both directions add to the same event list, so the abort is looked for at its end, while
        // the count of errors covers everything recorded so far.
        EXPECT_EQ(events.back(), "close:File transfer aborted locally.") << "nothing reports it otherwise";
        EXPECT_EQ(std::count(events.begin(), events.end(), "error:Error during file transfer."), 0);
    };
    {
        // Receiving: the peer sends part of the file, then the user cancels.
        PeerListener listener;
        talk.answerPath = folder + "in.bin";
        server.send(":Bob!b@h PRIVMSG vellouser :\001DCC SEND in.bin 2130706433 " +
                    std::to_string(listener.port) + " 100000\001");
        PeerSocket peer = listener.accept();
        peer.sendAll(std::string_view(bytes).substr(0, 5000));
        // An ack of 5000 proves that the transfer is running and has taken the data before it is
        // cancelled.
        while (peer.receiveAck() < 5000) {
        }
        cancel(7);
    }
    {
        // Sending: the peer has part of the file and holds back its acknowledgement.
        const std::string path = folder + "out.bin";
        writeFile(path, bytes);
        type("Console", "/dcc asend 8 bob \"" + path + "\"");
        PeerSocket peer =
            PeerSocket::connectTo(portOf(serverLine("PRIVMSG bob :\001DCC SEND out.bin"), false));
        ASSERT_FALSE(peer.receive(4096).empty());
        // A sent file goes by the number typed in the command, here 8; a received one by the
        // number talk returned.
        cancel(8);
    }
}

TEST_F(DccWorkersOnLoopback, OffersNameTheProfilesAddressWhileFilesListenLocally) {
    engine.withState([](EngineState& state) {
        const auto& profile = state.connections.all().front()->profile;
        ASSERT_TRUE(profile);
        profile->ipAddress = "203.0.113.7";  // a typed address, as behind a NAT
    });
    type("Console", "/dcc chat bob");
    // Called for its check alone. The four bytes of the typed address make 203 * 16777216 + 113 *
    // 256 + 7 = 3405803783.
    serverLine("PRIVMSG bob :\001DCC CHAT chat 3405803783 ");
    const std::string path = folder + "n.bin";
    writeFile(path, "0123456789");
    type("Console", "/dcc asend 9 bob \"" + path + "\"");
    const std::string offer = serverLine("PRIVMSG bob :\001DCC SEND n.bin ");
    EXPECT_TRUE(offer.starts_with("PRIVMSG bob :\001DCC SEND n.bin 3405803783 ")) << offer;
    // The peer still connects over loopback, which works only if the address in the offer is not
    // the one the listener is bound to.
    PeerSocket peer = PeerSocket::connectTo(portOf(offer, false));
    EXPECT_EQ(peer.receive(4096), "0123456789") << "the listener is on the local address";
    peer.sendAck(10);
    ASSERT_TRUE(waitUntil([&] { return talk.saw("complete:File transfer completed successfully."); }));
    // Nobody ever connected to this chat, so it has to be closed by command before finishWorkers
    // can see all sessions gone.
    type("Console", "/dcc close chat bob");
    finishWorkers();
}

/// The host's SOCKS4 steps, as its proxy table runs them on the socket's system handle.
class Socks4Steps final : public ProxyPort {
public:
    explicit Socks4Steps(std::uint16_t proxyPort) : port_(proxyPort) {}
    ProxySettings settings() override {
        return ProxySettings{ProxyType::Socks4, true, false, "127.0.0.1", std::to_string(port_)};
    }
    bool socks4Request(SocketId socket, Ipv4Address server, std::uint16_t port) override {
        // A SOCKS4 connect request: version 4, command 1, then port and address with the high byte
        // first, and a zero that ends an empty user id.
        const char request[9] = {4,
                                 1,
                                 static_cast<char>(port >> 8),
                                 static_cast<char>(port),
                                 static_cast<char>(server.address >> 24),
                                 static_cast<char>(server.address >> 16),
                                 static_cast<char>(server.address >> 8),
                                 static_cast<char>(server.address),
                                 0};
        return ::send(static_cast<SOCKET>(socket), request, sizeof request, 0) == sizeof request;
    }
    bool socks4Reply(SocketId socket) override {
        char reply[8] = {};
        // Takes exactly the eight bytes of the reply, so file data that follows it at once stays
        // in the socket for the transfer. 0x5A means the request was granted.
        return ::recv(static_cast<SOCKET>(socket), reply, sizeof reply, MSG_WAITALL) == sizeof reply &&
               reply[1] == 0x5A;
    }
    // The steps of the other proxy kinds all fail, so a receive that took the wrong route could
    // not complete.
    bool socks5Greeting(SocketId) override { return false; }
    int socks5GreetingReply(SocketId) override { return 0; }
    bool socks5ConnectRequest(SocketId, Ipv4Address, std::uint16_t) override { return false; }
    Socks5Reply socks5ConnectReply(SocketId) override { return Socks5Reply::Failed; }
    bool socks5AuthRequest(SocketId, Ipv4Address, std::uint16_t) override { return false; }
    bool socks5AuthReply(SocketId) override { return false; }
    bool httpConnectRequest(SocketId, Ipv4Address, std::uint16_t) override { return false; }
    bool httpConnectReply(SocketId) override { return false; }

private:
    std::uint16_t port_;
};

TEST_F(DccWorkersOnLoopback, AnAcceptedFileComesThroughTheHostsProxy) {
    PeerListener proxy;
    Socks4Steps steps(proxy.port);
    RecordingTalk proxiedTalk;
    proxiedTalk.answerPath = folder + "via.bin";
    DccWorkers proxied{engine, proxiedTalk, nullptr, &steps};
    engine.withState([&](EngineState& state) { state.dccPort = &proxied; });
    // The fixture's workers come back however the test ends.
    const std::unique_ptr<DccWorkers, std::function<void(DccWorkers*)>> restore(
        &proxied, [this](DccWorkers* used) {
            // restore is declared after proxied, so this runs while proxied still exists: its
            // workers stop, then the engine's pointer moves back. Nothing is deleted, as the
            // object lives on the stack.
            used->stopAll();
            engine.withState([&](EngineState& state) { state.dccPort = &workers; });
        });
    // The peer is named as 10.1.2.3:4567, which only the proxy is asked to reach.
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC SEND via.bin 167838211 4567 5\001");
    // Asked before accept, which would block for good if the engine had tried to reach the peer
    // directly.
    ASSERT_TRUE(proxy.connectionWaits()) << "the receive did not go to the proxy";
    PeerSocket relay = proxy.accept();
    std::string request;
    while (request.size() < 9) {
        const std::string more = relay.receive(9 - request.size());
        ASSERT_FALSE(more.empty());
        request += more;
    }
    // Port 4567 is 0x11D7, as 17 * 256 + 215, and 167838211 is 0x0A010203. The length is given
    // because the text contains a zero byte, where a plain literal would end.
    EXPECT_EQ(request, std::string("\x04\x01\x11\xD7\x0A\x01\x02\x03\x00", 9));
    relay.sendAll(std::string("\x00\x5A\x00\x00\x00\x00\x00\x00", 8));
    relay.sendAll("hello");
    EXPECT_EQ(relay.receiveAck(), 5u);
    ASSERT_TRUE(waitUntil([&] { return proxiedTalk.saw("complete:File transfer completed successfully."); }));
    // finishWorkers would stop the fixture's workers, not the ones used here, so the test waits
    // for the sessions alone before it reads the file.
    ASSERT_TRUE(waitUntil([&] { return noSessions(); }));
    EXPECT_EQ(readFile(proxiedTalk.answerPath), "hello");
}

}  // namespace
}  // namespace irc::testing
