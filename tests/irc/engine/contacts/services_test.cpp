#include "irc/engine/services/error_texts.h"
#include "irc/engine/services/finger_client.h"
#include "irc/engine/services/identd.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

namespace irc {
namespace {

/// A peer that hands over its pieces one read at a time and then closes.
class ScriptedStream : public ByteStream {
public:
    explicit ScriptedStream(std::deque<std::string> pieces, std::function<void()> onRead = {})
        : pieces_(std::move(pieces)), onRead_(std::move(onRead)) {}

    StreamRead read(std::string& bytes) override {
        if (closed || pieces_.empty()) {
            return StreamRead::Closed;
        }
        if (onRead_) {
            onRead_();
        }
        bytes += pieces_.front();
        pieces_.pop_front();
        return StreamRead::Data;
    }
    bool write(std::string_view bytes) override {
        written += bytes;
        return true;
    }
    void close() override { closed = true; }

    std::string written;
    bool closed = false;

private:
    std::deque<std::string> pieces_;
    std::function<void()> onRead_;
};

TEST(Identd, AnswersTheRequestWithoutItsLineEnd) {
    const IdentIdentity ann{.system = "UNIX", .userId = "ann"};
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"6193, 23\r\n", "6193, 23 : USERID : UNIX : ann\r\n"},
        {"6193, 23\n", "6193, 23 : USERID : UNIX : ann\r\n"},
        {"\n", " : USERID : UNIX : ann\r\n"},
        {"6193, 23", "6193, 23 : USERID : UNIX : ann\r\n"},
    };
    for (const auto& [request, reply] : cases) {
        EXPECT_EQ(identReply(request, ann), reply);
    }
}

TEST(Identd, ServesOneRequestPerConnection) {
    ScriptedStream client({"6193, ", "23\r\n", "1, 2\r\n"});
    serveIdentRequest(client, IdentIdentity{});
    EXPECT_EQ(client.written, "6193, 23 : USERID : UNIX : vellouser\r\n");
    EXPECT_TRUE(client.closed);

    ScriptedStream silent({"6193"});
    serveIdentRequest(silent, IdentIdentity{});
    EXPECT_EQ(silent.written, "");
    EXPECT_TRUE(silent.closed);

    ScriptedStream flood({std::string(kMaxIdentRequest + 1, 'x'), "\n"});
    serveIdentRequest(flood, IdentIdentity{});
    EXPECT_EQ(flood.written, "");
}

TEST(Identd, PortComesFromItsSetting) {
    EXPECT_EQ(identPort("113"), 113);
    EXPECT_EQ(identPort("11300"), 11300);
    EXPECT_EQ(identPort("0"), std::nullopt);
    EXPECT_EQ(identPort("70000"), std::nullopt);
    EXPECT_EQ(identPort("11a"), std::nullopt);
}

/// Hands the client a stream that the test can still read after the client has dropped it.
class Borrowed : public ByteStream {
public:
    explicit Borrowed(ByteStream& stream) : stream_(stream) {}
    StreamRead read(std::string& bytes) override { return stream_.read(bytes); }
    bool write(std::string_view bytes) override { return stream_.write(bytes); }
    void close() override { stream_.close(); }

private:
    ByteStream& stream_;
};

class FakeFinger : public FingerTransport, public FingerView {
public:
    std::unique_ptr<ScriptedStream> owned;
    std::map<std::string, std::deque<std::string>> hosts;
    ScriptedStream* stream = nullptr;
    std::string host;
    std::uint16_t port = 0;
    bool refuse = false;
    bool isOpen = true;
    bool abortFlag = false;
    std::vector<std::string> outputs;
    std::vector<std::string> statuses;
    /// Runs before each read of the answer.
    std::function<void()> beforeRead;

    FingerConnection connect(std::string_view name, std::uint16_t to) override {
        host = name;
        port = to;
        const auto found = hosts.find(std::string(name));
        if (found == hosts.end()) {
            return {.status = FingerConnectStatus::Unresolved};
        }
        if (refuse) {
            return {.status = FingerConnectStatus::Refused};
        }
        owned = std::make_unique<ScriptedStream>(found->second, [this] {
            if (beforeRead) {
                beforeRead();
            }
        });
        stream = owned.get();
        return {.status = FingerConnectStatus::Connected, .stream = std::make_unique<Borrowed>(*owned)};
    }
    bool open() override { return isOpen; }
    bool aborted() override { return abortFlag; }
    void clearAbort() override { abortFlag = false; }
    void showOutput(const std::string& text) override { outputs.push_back(text); }
    void showStatus(std::string_view text) override { statuses.emplace_back(text); }
};

TEST(Finger, ShowsTheAnswerLineByLine) {
    FakeFinger finger;
    finger.hosts["host.example.org"] = {"Login: ann\r\nName: A", "nn\n", "Plan:"};
    runFinger("ann@host.example.org", finger, finger, 10079);
    EXPECT_EQ(finger.port, 10079);
    EXPECT_EQ(finger.stream->written, "ann\n");
    EXPECT_EQ(finger.outputs, (std::vector<std::string>{"Login: ann\r\n", "Login: ann\r\nName: Ann\r\n",
                                                        "Login: ann\r\nName: Ann\r\nPlan:\r\n"}));
    EXPECT_TRUE(finger.stream->closed);
    EXPECT_EQ(finger.statuses, std::vector<std::string>{"Velloran Finger Client"});
}

TEST(Finger, ReportsHostsItCannotReach) {
    FakeFinger finger;
    runFinger("ann@nowhere.example", finger, finger);
    EXPECT_EQ(finger.port, kFingerPort);
    EXPECT_EQ(finger.outputs, std::vector<std::string>{"*** Error: couldn't resolve nowhere.example!"});
    EXPECT_EQ(finger.statuses, std::vector<std::string>{"Velloran Finger Client"});

    finger.hosts["closed.example.org"] = {};
    finger.refuse = true;
    finger.outputs.clear();
    runFinger("@closed.example.org", finger, finger);
    EXPECT_EQ(finger.outputs, std::vector<std::string>{"*** Error: couldn't connect to closed.example.org!"});

    finger.outputs.clear();
    finger.statuses.clear();
    finger.host.clear();
    runFinger("nobody", finger, finger);
    EXPECT_EQ(finger.host, "");
    EXPECT_TRUE(finger.outputs.empty());
    EXPECT_EQ(finger.statuses, std::vector<std::string>{"Velloran Finger Client"});
}

TEST(Finger, StopsAfterTheNextLineWhenAskedOrWhenTheDialogHasGone) {
    FakeFinger finger;
    finger.hosts["host.example.org"] = {"one\n", "two\n", "three\n"};
    finger.beforeRead = [&] {
        finger.abortFlag = finger.stream->written.size() > 0 && finger.outputs.size() == 1;
    };
    runFinger("@host.example.org", finger, finger);
    EXPECT_EQ(finger.stream->written, "\n");
    EXPECT_EQ(finger.outputs.back(), "one\r\ntwo\r\n*** Finger aborted by user.");
    EXPECT_FALSE(finger.abortFlag);

    FakeFinger gone;
    gone.hosts["host.example.org"] = {"one\n", "two\n"};
    gone.beforeRead = [&] { gone.isOpen = gone.outputs.empty(); };
    runFinger("@host.example.org", gone, gone);
    EXPECT_EQ(gone.outputs, std::vector<std::string>{"one\r\n"});
    EXPECT_TRUE(gone.statuses.empty());
    EXPECT_TRUE(gone.stream->closed);
}

TEST(ErrorTexts, NameTheErrorAndWhereToReportIt) {
    EXPECT_FALSE(errorText(3, 0));
    EXPECT_FALSE(errorText(7, 0));
    const auto unknown = errorText(42, 0);
    EXPECT_TRUE(unknown->onEmptyConsole);
    EXPECT_EQ(unknown->text, "*** err default (code 42)");
    EXPECT_EQ(errorText(kErrorSelect, 10004)->text, "*** Error: Failure in select().  Error code 10004.");
    EXPECT_EQ(errorText(kErrorListen, 5)->text,
              std::string("*** Error: A socket failed to listen().  Please notify ") + kSupportAddress +
                  " and let us know what you were doing.  Error code 5.");
    EXPECT_EQ(errorText(kErrorEmptyFile, 5)->text, "*** Error: Tried to open a zero byte file");
}

}  // namespace
}  // namespace irc
