/*
 * Tests the small network services around the client: the ident replies, the finger client and the
 * error texts. No sockets are opened. Ident requests are fed in as strings with explicit times,
 * and the finger client talks to a scripted stream through a fake that is both its transport and
 * its view. That fake can act just before a read, which is how the tests abort a transfer or close
 * the dialog halfway.
 */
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
        // Runs before the piece is handed over, so whatever the hook changes is already in force
        // when the reader gets these bytes. It does not run for the read that reports the end.
        if (onRead_) {
            onRead_();
        }
        // Adds to the caller's buffer, so an unfinished line from the read before is kept.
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
    // The line end may be CR LF, LF alone or missing, and the reply still ends in CR LF. An empty
    // request is answered too, with nothing before the colon.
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

TEST(Identd, AnswersEachClientOnceItsLineIsWhole) {
    using Outcome = IdentClients::Fed::Outcome;
    IdentClients clients(IdentIdentity{});
    const auto now = IdentClients::Clock::now();
    clients.admit(1, now);
    clients.admit(2, now);
    // Half a line is held for client 1 while client 2 is answered, so each client needs a buffer
    // of its own.
    EXPECT_EQ(clients.feed(1, "6193, ").outcome, Outcome::Waiting);
    EXPECT_EQ(clients.feed(2, "1, 2\r\n").reply, "1, 2 : USERID : UNIX : vellouser\r\n");
    const IdentClients::Fed first = clients.feed(1, "23\r\n1, 2\r\n");
    EXPECT_EQ(first.outcome, Outcome::Answer);
    EXPECT_EQ(first.reply, "6193, 23 : USERID : UNIX : vellouser\r\n") << "one request per connection";
    // Both clients have had their answer, and answering takes a client off the list.
    EXPECT_EQ(clients.size(), 0u);
    EXPECT_EQ(clients.feed(1, "1, 2\r\n").outcome, Outcome::Drop) << "an answered client is done";

    clients.admit(3, now);
    // A request of exactly the largest size may still wait for its line end. The next bytes go
    // past the limit, so the client is dropped although the line is now complete.
    EXPECT_EQ(clients.feed(3, std::string(kMaxIdentRequest, 'x')).outcome, Outcome::Waiting);
    EXPECT_EQ(clients.feed(3, "xx\n").outcome, Outcome::Drop);
    EXPECT_EQ(clients.size(), 0u);
}

TEST(Identd, SilentClientsGiveWayAndRunOutOfTime) {
    const auto start = IdentClients::Clock::now();
    // Room for three clients, each with ten seconds to send its line.
    IdentClients clients(IdentIdentity{}, 3, std::chrono::seconds(10));
    for (IdentClients::Key key = 1; key <= 3; ++key) {
        EXPECT_EQ(clients.admit(key, start), std::nullopt);
    }
    // admit() returns the client that had to make way, so the caller can close its connection.
    EXPECT_EQ(clients.admit(4, start + std::chrono::seconds(1)), IdentClients::Key{1}) << "the oldest goes";
    EXPECT_EQ(clients.feed(4, "6193, 23\n").outcome, IdentClients::Fed::Outcome::Answer);
    EXPECT_EQ(clients.expire(start + std::chrono::seconds(9)), std::vector<IdentClients::Key>{});
    // The limit is inclusive: at ten seconds clients 2 and 3 are out of time, at nine they were
    // not. Client 4 is missing because it was answered.
    EXPECT_EQ(clients.expire(start + std::chrono::seconds(10)), (std::vector<IdentClients::Key>{2, 3}));
    EXPECT_EQ(clients.size(), 0u);
}

TEST(Identd, PortComesFromItsSetting) {
    EXPECT_EQ(identPort("113"), 113);
    EXPECT_EQ(identPort("11300"), 11300);
    // Zero, a number above 65535 and digits followed by a letter each give no port, rather than a
    // cut or partly read one.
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
    // Must outlive this object; FakeFinger keeps the real stream in owned for that reason.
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
    /// The output box as shown, each part handed to it, and the bytes handed over in all.
    std::string shown;
    std::vector<std::string> outputs;
    std::size_t handed = 0;
    std::vector<std::string> statuses;
    /// Runs before each read of the answer.
    std::function<void()> beforeRead;

    FingerConnection connect(std::string_view name, std::uint16_t to) override {
        // Name and port are noted before the outcome is chosen, so failed attempts can be checked,
        // and an empty host shows that connect() was not called.
        host = name;
        port = to;
        const auto found = hosts.find(std::string(name));
        if (found == hosts.end()) {
            return {.status = FingerConnectStatus::Unresolved};
        }
        if (refuse) {
            return {.status = FingerConnectStatus::Refused};
        }
        // beforeRead is looked up at each read and not copied here, so a test may set it at any
        // time. The pieces are copied, and hosts stays as it was.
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
    void showOutput(const std::string& text) override {
        // Replaces what is shown but still adds to handed, so handed equals the size of shown as
        // long as no text is sent a second time.
        shown = text;
        outputs.push_back(text);
        handed += text.size();
    }
    void appendOutput(std::string_view text) override {
        shown += text;
        outputs.emplace_back(text);
        handed += text.size();
    }
    void showStatus(std::string_view text) override { statuses.emplace_back(text); }
};

TEST(Finger, ShowsTheAnswerLineByLine) {
    FakeFinger finger;
    // The pieces cut a line in two: "Name: A" and "nn" must come out as one line. "Plan:" has no
    // line end and is shown when the peer closes.
    finger.hosts["host.example.org"] = {"Login: ann\r\nName: A", "nn\n", "Plan:"};
    runFinger("ann@host.example.org", finger, finger, 10079);
    EXPECT_EQ(finger.port, 10079);
    // Just the part before "@" is sent, followed by a line end.
    EXPECT_EQ(finger.stream->written, "ann\n");
    EXPECT_EQ(finger.outputs, (std::vector<std::string>{"Login: ann\r\n", "Name: Ann\r\n", "Plan:\r\n"}));
    EXPECT_TRUE(finger.stream->closed);
    EXPECT_EQ(finger.statuses, std::vector<std::string>{"Velloran Finger Client"});
}

TEST(Finger, ReportsHostsItCannotReach) {
    FakeFinger finger;
    runFinger("ann@nowhere.example", finger, finger);
    EXPECT_EQ(finger.port, kFingerPort);
    EXPECT_EQ(finger.outputs, std::vector<std::string>{"*** Error: couldn't resolve nowhere.example!"});
    EXPECT_EQ(finger.statuses, std::vector<std::string>{"Velloran Finger Client"});

    // An empty entry makes the name resolve, so that the refusal is what gets tested.
    finger.hosts["closed.example.org"] = {};
    finger.refuse = true;
    finger.outputs.clear();
    runFinger("@closed.example.org", finger, finger);
    EXPECT_EQ(finger.outputs, std::vector<std::string>{"*** Error: couldn't connect to closed.example.org!"});

    finger.outputs.clear();
    finger.statuses.clear();
    finger.host.clear();
    // Without "@" there is no host, so no connection is tried and no error shown, but the closing
    // status still appears.
    runFinger("nobody", finger, finger);
    EXPECT_EQ(finger.host, "");
    EXPECT_TRUE(finger.outputs.empty());
    EXPECT_EQ(finger.statuses, std::vector<std::string>{"Velloran Finger Client"});
}

TEST(Finger, StopsAfterTheNextLineWhenAskedOrWhenTheDialogHasGone) {
    FakeFinger finger;
    finger.hosts["host.example.org"] = {"one\n", "two\n", "three\n"};
    // One part has been shown just before the second read, so the flag goes up there. That read
    // still delivers "two", which is shown before the abort takes effect; "three" is not read.
    finger.beforeRead = [&] {
        finger.abortFlag = finger.stream->written.size() > 0 && finger.outputs.size() == 1;
    };
    runFinger("@host.example.org", finger, finger);
    EXPECT_EQ(finger.stream->written, "\n");
    EXPECT_EQ(finger.shown, "one\r\ntwo\r\n*** Finger aborted by user.");
    // The client resets the flag, so the next finger does not stop at once.
    EXPECT_FALSE(finger.abortFlag);

    FakeFinger gone;
    gone.hosts["host.example.org"] = {"one\n", "two\n"};
    // The dialog counts as gone from the second read on. "two" arrives but is not shown and no
    // status is written, yet the stream is still closed.
    gone.beforeRead = [&] { gone.isOpen = gone.outputs.empty(); };
    runFinger("@host.example.org", gone, gone);
    EXPECT_EQ(gone.outputs, std::vector<std::string>{"one\r\n"});
    EXPECT_TRUE(gone.statuses.empty());
    EXPECT_TRUE(gone.stream->closed);
}

TEST(Finger, AnEndlessAnswerIsCutAndEachPartIsHandedOverOnce) {
    FakeFinger finger;
    std::deque<std::string> lines;
    // Comes to about 2.5 million bytes, in lines of at most 43.
    for (int i = 0; i < 60000; ++i) {
        lines.push_back("line " + std::to_string(i) + " of a server that does not stop\r\n");
    }
    finger.hosts["host.example.org"] = lines;
    runFinger("@host.example.org", finger, finger);
    // The extra 2 is the line end after the truncation text.
    EXPECT_LE(finger.shown.size(), kMaxFingerAnswer + kFingerTruncatedText.size() + 2);
    // Whole lines are kept up to the limit, so less than one line is lost and 100 bytes leave
    // ample room.
    EXPECT_GT(finger.shown.size(), kMaxFingerAnswer - 100);
    EXPECT_TRUE(finger.shown.starts_with("line 0 of"));
    EXPECT_TRUE(finger.shown.ends_with("stop\r\n*** Finger answer truncated.\r\n"));
    EXPECT_EQ(finger.handed, finger.shown.size()) << "nothing is handed over twice";
    EXPECT_TRUE(finger.stream->closed);
    EXPECT_EQ(finger.statuses, std::vector<std::string>{"Velloran Finger Client"});
}

TEST(Finger, ShowsWhatFollowsANulByte) {
    // The length is given because a string_view made from the bare literal would end at the NUL.
    // The NUL becomes a space, so the text after it stays visible.
    EXPECT_EQ(fingerLine(std::string_view("Plan:\0hidden\r\n", 14)), "Plan: hidden\r\n");
    EXPECT_EQ(fingerLine("no end"), "no end\r\n");
    EXPECT_EQ(fingerLine("\n"), "\r\n");
}

TEST(ErrorTexts, NameTheErrorAndWhereToReportIt) {
    // Codes 3 and 7 have no text, so the caller gets an empty result and not the default message
    // that an unknown code such as 42 receives.
    EXPECT_FALSE(errorText(3, 0));
    EXPECT_FALSE(errorText(7, 0));
    const auto unknown = errorText(42, 0);
    EXPECT_TRUE(unknown->onEmptyConsole);
    EXPECT_EQ(unknown->text, "*** err default (code 42)");
    EXPECT_EQ(errorText(kErrorSelect, 10004)->text, "*** Error: Failure in select().  Error code 10004.");
    EXPECT_EQ(errorText(kErrorListen, 5)->text,
              std::string("*** Error: A socket failed to listen().  Please notify ") + kSupportAddress +
                  " and let us know what you were doing.  Error code 5.");
    // The second argument does not appear in this text, unlike in the socket errors above.
    EXPECT_EQ(errorText(kErrorEmptyFile, 5)->text, "*** Error: Tried to open a zero byte file");
}

}  // namespace
}  // namespace irc
