#pragma once
/// A console's "Time Online" clock and its byte counters. The toolkit ticks the clock three times
/// a second while the connection stands; when it stops, the time is added to the statistics. Once
/// the console has stood for the buddy icons' delay, the medium is handed the user's saved icons.

#include <cstdint>

#include "talk/core/routing/connection_group.h"
#include "talk/core/window/skin_window.h"
#include "talk/core/window/window_host.h"

namespace talk::window {

class ConsoleClock {
public:
    ConsoleClock(WindowHost& host, SkinWindow& window, ConnectionGroup& group, int connectionId)
        : host_(host), window_(window), group_(group), connectionId_(connectionId) {}
    ConsoleClock(const ConsoleClock&) = delete;
    ConsoleClock& operator=(const ConsoleClock&) = delete;

    /// Starts counting from now (a channel keeps no clock); only a console shows it.
    void start(bool shown);
    /// Stops the toolkit's timer and counts the time.
    void stop();
    /// Counts the time without touching the toolkit's timer (the window is going).
    void stopCounting();

    void resetBytes();
    void addBytesSent(int bytes);
    void addBytesReceived(int bytes);

private:
    static std::intptr_t SDK_CALL onTick(std::intptr_t, const char*, const char*, std::intptr_t data,
                                         void* context);
    void tick();
    void sendSavedIcons();

    WindowHost& host_;
    SkinWindow& window_;
    ConnectionGroup& group_;
    int connectionId_;
    std::uint32_t startedAt_ = 0;
    bool running_ = false;
    bool shown_ = false;
    bool savedIconsSent_ = false;  ///< a console sends the user's saved icons once
    int bytesSent_ = 0;
    int bytesReceived_ = 0;
};

}  // namespace talk::window
