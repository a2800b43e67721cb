// The floor of the speed figures: a bare program that passes window messages between two threads
// and does nothing else. A worker posts COUNT messages, each carrying a line on the heap as the
// engine hands its lines to the windows, to a window on the main thread, which frees them.
//   floor COUNT
// Prints the seconds from the first post to the last message handled.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr UINT kLineMessage = WM_APP + 1;

long gExpected = 0;
long gHandled = 0;

LRESULT CALLBACK floorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kLineMessage) {
        delete reinterpret_cast<std::string*>(lParam);
        if (++gHandled == gExpected) {
            ::PostQuitMessage(0);
        }
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::atol(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: floor COUNT\n");
        return 2;
    }
    gExpected = std::atol(argv[1]);
    WNDCLASSA type{};
    type.lpfnWndProc = floorProcedure;
    type.hInstance = ::GetModuleHandleA(nullptr);
    type.lpszClassName = "velloran floor";
    ::RegisterClassA(&type);
    HWND window = ::CreateWindowA(type.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  type.hInstance, nullptr);
    const auto start = std::chrono::steady_clock::now();
    std::thread poster([window] {
        for (long i = 0; i < gExpected; ++i) {
            auto* line = new std::string(":member" + std::to_string(i % 500) +
                                         "!user@127.0.0.1 PRIVMSG #flood :line " + std::to_string(i));
            // A full queue refuses a post: wait for the window to drain it, as the engine does.
            while (!::PostMessageA(window, kLineMessage, 0, reinterpret_cast<LPARAM>(line))) {
                ::Sleep(1);
            }
        }
    });
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageA(&message);
    }
    poster.join();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.3f\n", took.count());
    return 0;
}
