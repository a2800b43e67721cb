#include "talk/core/window/console_clock.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sdk/medium_requests.h"
#include "talk/core/settings/profile_ini.h"

namespace talk::window {
namespace {

constexpr int kTickInterval = 333;

/// Milliseconds since the start of the month, UTC.
std::uint32_t clockMillis() {
    SYSTEMTIME now{};
    ::GetSystemTime(&now);
    return static_cast<std::uint32_t>(
        ((now.wDay * 86400u + now.wHour * 3600u + now.wMinute * 60u + now.wSecond) * 1000u) +
        now.wMilliseconds);
}

/// The clock starts again with each month: a negative span counts as nothing.
std::uint32_t since(std::uint32_t start) {
    const std::uint32_t now = clockMillis();
    return now >= start ? now - start : 0;
}

std::string elapsedText(std::uint32_t millis) {
    const unsigned days = millis / 86400000u;
    const unsigned hours = millis / 3600000u % 24;
    const unsigned minutes = millis / 60000u % 60;
    const unsigned seconds = millis / 1000u % 60;
    char text[48];
    if (days > 0) {
        std::snprintf(text, sizeof text, "%ud:%02u:%02u:%02u", days, hours, minutes, seconds);
    } else {
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", hours, minutes, seconds);
    }
    return text;
}

}  // namespace

void ConsoleClock::start(bool shown) {
    shown_ = shown;
    startedAt_ = clockMillis();
    sdk::TimerRegistration registration{kTickInterval, connectionId_ + 1, 1, this};
    window_.listen(nullptr, "onTimer", onTick, &registration);
    running_ = true;
}

void ConsoleClock::stopCounting() {
    if (!running_) {
        return;
    }
    running_ = false;
    const std::uint32_t elapsed = since(startedAt_);
    settings::ProfileIni statistics(host_.configDirectory() + "Velloran.ini");
    const std::string key = "Time on Medium " + std::to_string(group_.mediumId());
    const int total = settings::readInt(statistics, "Statistics", key, 0);
    settings::writeInt(statistics, "Statistics", key, total + static_cast<int>(elapsed / 1000));
}

void ConsoleClock::stop() {
    stopCounting();
    sdk::TimerRegistration registration{0, connectionId_ + 1, 0, this};
    window_.send(nullptr, "stopTimer", &registration);
}

std::intptr_t SDK_CALL ConsoleClock::onTick(std::intptr_t, const char*, const char*, std::intptr_t,
                                            void* context) {
    static_cast<ConsoleClock*>(context)->tick();
    return 0;
}

void ConsoleClock::tick() {
    if (!shown_ || !running_) {
        return;
    }
    const std::uint32_t elapsed = since(startedAt_);
    window_.send("timer", "setText", elapsedText(elapsed).c_str());
    if (!savedIconsSent_ && elapsed > host_.buddyIcons().savedIconDelay()) {
        savedIconsSent_ = true;
        sendSavedIcons();
    }
}

void ConsoleClock::sendSavedIcons() {
    // A medium may answer inside a request and close this console: what the loop needs is copied.
    const std::vector<settings::PersonalBuddyIcon> icons =
        host_.buddyIcons().savedIcons(host_.settings(), group_.mediumId(), group_.connectionName());
    const int connection = connectionId_;
    const int medium = group_.mediumId();
    const int engine = group_.engineNumber();
    sdk::RequestPort& requests = host_.requests();
    for (const settings::PersonalBuddyIcon& icon : icons) {
        sdk::OwnBuddyIconRequest request{};
        request.connectionId = connection;
        request.mediumId = medium;
        request.path = icon.fileName.empty() ? nullptr : icon.fileName.c_str();
        request.timeStamp = static_cast<std::int32_t>(icon.timestamp);
        sdk::HostSender(requests).send(request, engine);
    }
}

void ConsoleClock::resetBytes() {
    bytesSent_ = 0;
    bytesReceived_ = 0;
    window_.send("recv", "setTooltip", "0 Bytes Received");
    window_.send("send", "setTooltip", "0 Bytes Sent");
}

void ConsoleClock::addBytesSent(int bytes) {
    bytesSent_ += bytes;
    window_.setSlide("send", "on", "off", 200);
    window_.send("send", "setTooltip", (std::to_string(bytesSent_) + " Byts Sent").c_str());
}

void ConsoleClock::addBytesReceived(int bytes) {
    bytesReceived_ += bytes;
    window_.setSlide("recv", "on", "off", 200);
    window_.send("recv", "setTooltip", (std::to_string(bytesReceived_) + " Bytes Received").c_str());
}

}  // namespace talk::window
