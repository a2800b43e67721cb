// A finger server's answer and an identd client's query, as a peer may send them. The first byte
// picks which; the second how the bytes are cut into reads and, for the finger answer, how often
// the Finger dialog takes what waits for it. (Where a long answer is cut, the unit tests show.)

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "irc/dialogs/finger/finger_requests.h"
#include "irc/engine/services/finger_client.h"
#include "irc/engine/services/identd.h"

namespace {

using namespace irc;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class Pieces final : public ByteStream {
public:
    explicit Pieces(std::deque<std::string> pieces) : pieces_(std::move(pieces)) {}
    StreamRead read(std::string& bytes) override {
        if (closed_ || pieces_.empty()) {
            return StreamRead::Closed;
        }
        bytes += pieces_.front();
        pieces_.pop_front();
        return StreamRead::Data;
    }
    bool write(std::string_view) override { return true; }
    void close() override { closed_ = true; }

private:
    std::deque<std::string> pieces_;
    bool closed_ = false;
};

/// The finger service over the pieces, shown through the Finger dialog's queue of updates, which
/// the dialog takes now and then as its messages come.
class Finger final : public FingerTransport {
public:
    explicit Finger(std::deque<std::string> pieces) : pieces_(std::move(pieces)) {}
    FingerConnection connect(std::string_view, std::uint16_t) override {
        return {.status = FingerConnectStatus::Connected, .stream = std::make_unique<Pieces>(pieces_)};
    }

private:
    std::deque<std::string> pieces_;
};

/// The view that records what the client hands over, and passes it on to the dialog's queue.
class Recorder final : public FingerView {
public:
    Recorder(std::unique_ptr<FingerView> queue, std::function<void()> between)
        : queue_(std::move(queue)), between_(std::move(between)) {}
    bool open() override { return queue_->open(); }
    bool aborted() override { return queue_->aborted(); }
    void clearAbort() override { queue_->clearAbort(); }
    void showOutput(const std::string& text) override {
        shown = text;
        queue_->showOutput(text);
        between_();
    }
    void appendOutput(std::string_view text) override {
        shown += text;
        handed += text.size();
        queue_->appendOutput(text);
        between_();
    }
    void showStatus(std::string_view text) override { queue_->showStatus(text); }

    std::string shown;
    std::size_t handed = 0;

private:
    std::unique_ptr<FingerView> queue_;
    std::function<void()> between_;
};

std::deque<std::string> cut(std::string_view bytes, std::size_t piece) {
    std::deque<std::string> pieces;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        pieces.emplace_back(bytes.substr(at, piece));
    }
    return pieces;
}

void fingerAnswer(std::uint8_t shape, std::string_view bytes) {
    const std::size_t piece = 1 + (shape & 0x0f);
    Finger finger(cut(bytes, piece));
    auto requests = std::make_shared<irc::dialogs::FingerRequests>([] {});
    // What the dialog's box would hold, from the updates it takes every few of them.
    std::string box;
    const auto take = [&] {
        for (const irc::dialogs::FingerUpdate& update : requests->take()) {
            if (update.field == irc::dialogs::FingerUpdate::Field::Output) {
                box = update.text;
            } else if (update.field == irc::dialogs::FingerUpdate::Field::Append) {
                box += update.text;
            }
        }
    };
    std::size_t calls = 0;
    Recorder view(requests->start(), [&] {
        if (++calls % (1 + (shape >> 4)) == 0) {
            take();
        }
    });
    runFinger("user@host", finger, view);
    take();
    require(view.handed == view.shown.size());
    require(box == view.shown);
    require(view.shown.size() <= kMaxFingerAnswer + kFingerTruncatedText.size() + 2);
    require(view.shown.find('\0') == std::string::npos);
    require(view.shown.empty() || view.shown.ends_with("\r\n"));
}

void identQuery(std::uint8_t shape, std::string_view bytes) {
    constexpr std::size_t kLimit = 3;
    const IdentIdentity identity{.system = "UNIX", .userId = "ann"};
    IdentClients clients(identity, kLimit, std::chrono::seconds(10));
    auto now = IdentClients::Clock::time_point{};
    const std::size_t piece = 1 + (shape & 0x0f);
    IdentClients::Key next = 1;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        // A new client now and then, the clock moving on, and each piece to one of them.
        const auto byte = static_cast<std::uint8_t>(bytes[at]);
        if (byte % 5 == 0 || clients.size() == 0) {
            clients.admit(next++, now);
        }
        now += std::chrono::milliseconds(byte * 20);
        clients.expire(now);
        const std::vector<IdentClients::Key> keys = clients.keys();
        if (keys.empty()) {
            continue;
        }
        const IdentClients::Fed fed = clients.feed(keys[byte % keys.size()], bytes.substr(at, piece));
        if (fed.outcome == IdentClients::Fed::Outcome::Answer) {
            require(fed.reply.ends_with(" : USERID : UNIX : ann\r\n"));
            require(fed.reply.size() <= kMaxIdentRequest + 30);
        } else {
            require(fed.reply.empty());
        }
        require(clients.size() <= kLimit);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    if (data[0] % 2 == 0) {
        fingerAnswer(data[1], bytes);
    } else {
        identQuery(data[1], bytes);
    }
    return 0;
}
