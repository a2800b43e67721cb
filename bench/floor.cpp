// The floors of the speed figures: bare programs that do only the Windows work a workload cannot
// do without, and nothing else.
//   floor COUNT                    a worker posts COUNT messages, each carrying a line on the heap
//                                  as the engine hands its lines to the windows, to a window on the
//                                  main thread, which frees them; prints the seconds from the first
//                                  post to the last message handled
//   floor steps COUNT:KINDS...     passes messages in the order given, each argument its KINDS
//                                  COUNT times over: "p" a line posted as above, "s" one sent and
//                                  waited for, as the engine's synchronous records and requests
//                                  are; prints the seconds from the first to the last handled
//   floor receive PORT SIZE FILE   connects to 127.0.0.1:PORT and receives SIZE bytes into FILE as a
//                                  DCC receiver does: reads of at most 4096 bytes, each written to
//                                  the file, told to the main thread's window in a sent message
//                                  that waits for it, and acknowledged with the running count
//   floor send PORT FILE BLOCK     listens on 127.0.0.1:PORT, takes one connection and sends FILE as
//                                  a DCC sender does: a block of BLOCK bytes, told to the window in
//                                  a sent message, then the acknowledgement of everything sent
//                                  before the next
// A transfer tells the windows of each block synchronously, so the DCC floors send where the line
// floor posts. They are timed by the peer on the other end of the socket.

#include <windows.h>
#include <winsock2.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UINT kRecordMessage = WM_APP + 1;
constexpr UINT kBlockMessage = WM_APP + 2;
constexpr std::size_t kReceiveBlock = 4096;

LRESULT CALLBACK floorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRecordMessage) {
        delete reinterpret_cast<std::string*>(lParam);
        // Every floor ends at its worker's closing post.
        if (wParam == 1) {
            ::PostQuitMessage(0);
        }
        return 0;
    }
    if (message == kBlockMessage) {
        return static_cast<LRESULT>(reinterpret_cast<const std::string*>(lParam)->size());
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

HWND makeWindow() {
    WNDCLASSA type{};
    type.lpfnWndProc = floorProcedure;
    type.hInstance = ::GetModuleHandleA(nullptr);
    type.lpszClassName = "velloran floor";
    ::RegisterClassA(&type);
    return ::CreateWindowA(type.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, type.hInstance,
                           nullptr);
}

/// Posts a record to the window; a full queue refuses a post, so wait for the window to drain it,
/// as the engine does. `last` marks the worker's final message.
void post(HWND window, std::string* record, bool last = false) {
    while (!::PostMessageA(window, kRecordMessage, last ? 1 : 0, reinterpret_cast<LPARAM>(record))) {
        ::Sleep(1);
    }
}

/// Hands a block's record to the window and waits until it has been handled, as a transfer's
/// report does.
void tell(HWND window) {
    std::string record("progress");
    ::SendMessageA(window, kBlockMessage, 0, reinterpret_cast<LPARAM>(&record));
}

void runMessageLoop() {
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageA(&message);
    }
}

struct Step {
    long count = 0;
    std::string kinds;  ///< "p" posted, "s" sent
};

/// The steps of "COUNT:KINDS" arguments; none when one is malformed.
std::vector<Step> parseSteps(int argc, char** argv) {
    std::vector<Step> steps;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t colon = argument.find(':');
        Step step{colon == std::string::npos ? 0 : std::atol(argument.substr(0, colon).c_str()),
                  colon == std::string::npos ? "" : argument.substr(colon + 1)};
        if (step.count <= 0 || step.kinds.empty() ||
            step.kinds.find_first_not_of("ps") != std::string::npos) {
            return {};
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

int passSteps(const std::vector<Step>& steps) {
    HWND window = makeWindow();
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([&] {
        long line = 0;
        for (const Step& step : steps) {
            for (long i = 0; i < step.count; ++i) {
                for (const char kind : step.kinds) {
                    auto* record =
                        new std::string(":member" + std::to_string(line % 500) +
                                        "!user@127.0.0.1 PRIVMSG #flood :line " + std::to_string(line));
                    ++line;
                    if (kind == 'p') {
                        post(window, record);
                    } else {
                        ::SendMessageA(window, kBlockMessage, 0, reinterpret_cast<LPARAM>(record));
                        delete record;
                    }
                }
            }
        }
        post(window, new std::string("done"), true);
    });
    runMessageLoop();
    worker.join();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.3f\n", took.count());
    return 0;
}

std::array<char, 4> ackOf(std::uint64_t count) {
    const auto low = static_cast<std::uint32_t>(count);
    return {static_cast<char>(low >> 24), static_cast<char>(low >> 16), static_cast<char>(low >> 8),
            static_cast<char>(low)};
}

std::uint32_t readAck(const std::array<unsigned char, 4>& bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

bool sendAll(SOCKET peer, const char* data, std::size_t size) {
    while (size > 0) {
        const int sent = ::send(peer, data, static_cast<int>(size), 0);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool receiveAll(SOCKET peer, unsigned char* data, std::size_t size) {
    while (size > 0) {
        const int got = ::recv(peer, reinterpret_cast<char*>(data), static_cast<int>(size), 0);
        if (got <= 0) {
            return false;
        }
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    return address;
}

/// The receiver's work on the worker thread; false when the connection or the file failed.
bool receiveFile(HWND window, int port, std::uint64_t size, const char* path) {
    const SOCKET peer = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const sockaddr_in address = loopback(port);
    HANDLE file =
        ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool whole = peer != INVALID_SOCKET && file != INVALID_HANDLE_VALUE &&
                 ::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    std::vector<char> buffer(kReceiveBlock);
    std::uint64_t received = 0;
    while (whole && received < size) {
        const int limit = static_cast<int>(std::min<std::uint64_t>(kReceiveBlock, size - received));
        const int got = ::recv(peer, buffer.data(), limit, 0);
        DWORD written = 0;
        whole = got > 0 && ::WriteFile(file, buffer.data(), static_cast<DWORD>(got), &written, nullptr) &&
                written == static_cast<DWORD>(got);
        if (whole) {
            received += static_cast<std::uint64_t>(got);
            tell(window);
            const auto ack = ackOf(received);
            whole = sendAll(peer, ack.data(), ack.size());
        }
    }
    if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
    }
    if (peer != INVALID_SOCKET) {
        ::closesocket(peer);
    }
    return whole;
}

/// The sender's work on the worker thread; false when the connection or the file failed.
bool sendFile(HWND window, int port, const char* path, std::size_t block) {
    HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER length{};
    if (file == INVALID_HANDLE_VALUE || !::GetFileSizeEx(file, &length)) {
        return false;
    }
    const SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const sockaddr_in address = loopback(port);
    SOCKET peer = INVALID_SOCKET;
    if (listener != INVALID_SOCKET &&
        ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(listener, 1) == 0) {
        peer = ::accept(listener, nullptr, nullptr);
    }
    const auto size = static_cast<std::uint64_t>(length.QuadPart);
    bool whole = peer != INVALID_SOCKET;
    std::vector<char> buffer(block);
    std::uint64_t sent = 0;
    while (whole && sent < size) {
        const auto piece = static_cast<DWORD>(std::min<std::uint64_t>(block, size - sent));
        DWORD read = 0;
        whole = ::ReadFile(file, buffer.data(), piece, &read, nullptr) && read == piece &&
                sendAll(peer, buffer.data(), piece);
        if (!whole) {
            break;
        }
        sent += piece;
        tell(window);
        // The next block goes once everything sent so far is acknowledged.
        std::array<unsigned char, 4> ack{};
        do {
            whole = receiveAll(peer, ack.data(), ack.size());
        } while (whole && readAck(ack) != static_cast<std::uint32_t>(sent));
    }
    ::CloseHandle(file);
    if (peer != INVALID_SOCKET) {
        ::closesocket(peer);
    }
    if (listener != INVALID_SOCKET) {
        ::closesocket(listener);
    }
    return whole;
}

template <typename Work>
int moveFile(Work work) {
    WSADATA sockets{};
    if (::WSAStartup(MAKEWORD(2, 2), &sockets) != 0) {
        return 1;
    }
    HWND window = makeWindow();
    bool whole = false;
    std::thread worker([&] {
        whole = work(window);
        post(window, new std::string("done"), true);
    });
    runMessageLoop();
    worker.join();
    ::WSACleanup();
    return whole ? 0 : 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: floor COUNT | floor steps COUNT:KINDS... | floor receive PORT SIZE FILE | "
                 "floor send PORT FILE BLOCK\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 5 && mode == "receive") {
        const int port = std::atoi(argv[2]);
        const std::uint64_t size = std::strtoull(argv[3], nullptr, 10);
        const char* path = argv[4];
        return moveFile([=](HWND window) { return receiveFile(window, port, size, path); });
    }
    if (argc == 5 && mode == "send" && std::atol(argv[4]) > 0) {
        const int port = std::atoi(argv[2]);
        const char* path = argv[3];
        const auto block = static_cast<std::size_t>(std::atol(argv[4]));
        return moveFile([=](HWND window) { return sendFile(window, port, path, block); });
    }
    if (argc > 2 && mode == "steps") {
        const std::vector<Step> steps = parseSteps(argc, argv);
        return steps.empty() ? usage() : passSteps(steps);
    }
    if (argc == 2 && std::atol(argv[1]) > 0) {
        return passSteps({Step{std::atol(argv[1]), "p"}});
    }
    return usage();
}
