/*
 * Runs the sending and the receiving side of a DCC transfer against files and peers in memory, and
 * checks the bytes moved, the events reported and how the transfer ended. The sender writes a
 * block and, unless fast send is on, waits until the peer has acknowledged all of it; the receiver
 * writes a piece to its file and then acknowledges the total so far. `ReceivingPeer` answers
 * whatever is written to it, while `ScriptedStream` replays queued chunks for split, partial or
 * wrong acknowledgements. Positions and acknowledgements count from the start of the file, also
 * after a resume.
 */
#include "irc/engine/dcc/file_transfer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "irc/engine/dcc/transfer_arithmetic.h"
#include "memory_stream.h"

namespace {

using namespace irc::dcc;
using dcc_test::ScriptedStream;

// Reads advance `at_`, while writes append to `bytes`, so a resumed receive needs the earlier part
// put in first. `at` must not exceed the size of `bytes`, because the subtraction in `read` is
// unsigned.
class MemoryFile : public FileSource, public FileSink {
public:
    explicit MemoryFile(std::string bytes = {}, std::size_t at = 0) : bytes(std::move(bytes)), at_(at) {}
    std::optional<std::size_t> read(std::span<char> into) override {
        const std::size_t count = std::min(into.size(), bytes.size() - at_);
        std::memcpy(into.data(), bytes.data() + at_, count);
        at_ += count;
        // At the end of the data this is 0, not an empty optional.
        return count;
    }
    bool write(std::string_view data) override {
        // A write that does not fit is refused whole; nothing of it is stored.
        if (bytes.size() + data.size() > capacity) {
            return false;
        }
        bytes.append(data);
        return true;
    }
    std::string bytes;
    std::size_t capacity = std::string::npos;

private:
    std::size_t at_;
};

class RecordedReport : public TransferReport {
public:
    void statusLine(const std::string& line) override { lines.push_back(line); }
    void started() override { events.push_back("status"); }
    void progress(std::size_t bytes) override { events.push_back("progress " + std::to_string(bytes)); }
    void completed(std::string_view sentence) override {
        events.push_back("complete " + std::string(sentence));
    }
    std::vector<std::string> lines;
    std::vector<std::string> events;
};

/// A receiving peer in memory: everything sent to it is acknowledged as it arrives.
class ReceivingPeer : public ByteStream {
public:
    // `start` is what the peer already holds. A resumed send needs it, since acknowledgements
    // include those bytes.
    explicit ReceivingPeer(std::uint64_t start = 0) : received_(start) {}
    ReadResult read(std::span<char> into, std::optional<std::chrono::milliseconds>) override {
        // With no acknowledgement waiting the stream reads as closed, so a sender that waits once
        // too often ends instead of hanging the test.
        if (acks_.empty()) {
            return ReadResult{ReadStatus::closed, 0, 0};
        }
        const std::size_t count = std::min(into.size(), acks_.size());
        std::memcpy(into.data(), acks_.data(), count);
        acks_.erase(0, count);
        return ReadResult{ReadStatus::data, count, 0};
    }
    bool write(std::string_view bytes) override {
        data.append(bytes);
        received_ += bytes.size();
        // Acknowledges the running total, not the size of this block.
        const WireAck ack = encodeAck(received_);
        acks_.append(reinterpret_cast<const char*>(ack.data()), ack.size());
        return true;
    }
    bool stopRequested() const override { return false; }
    std::string data;

private:
    std::uint64_t received_;
    std::string acks_;
};

// Multiplying by 7 alone would repeat every 256 bytes and make all 1024-byte blocks alike. The
// second term shifts them: byte 0 is 0 and byte 1024 is 4, so a repeated or swapped block is
// noticed.
std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    }
    return bytes;
}

std::string ackBytes(std::uint64_t count) {
    const WireAck ack = encodeAck(count);
    return std::string(reinterpret_cast<const char*>(ack.data()), ack.size());
}

// A clock that stands still at 100; the last value of a plan is the start time, so the elapsed
// time is known exactly.
const Clock kNow = [] { return std::int64_t{100}; };

TEST(DccSend, StreamsBlocksToAnAcknowledgingPeer) {
    const std::string content = pattern(2500);
    MemoryFile file(content);
    ReceivingPeer peer;
    RecordedReport report;
    // 2500 bytes in blocks of 1024 go out as 1024, 1024 and 452. From 99 to 100 is one second,
    // which gives 2500 / 1024 = 2.441 kb/sec.
    const SendPlan plan{"C:\\a b.bin", "bob", content.size(), 0, 1024, false, 99};
    EXPECT_EQ(runSend(peer, file, report, plan, kNow), TransferEnd::complete);
    EXPECT_EQ(peer.data, content);
    EXPECT_EQ(report.events,
              (std::vector<std::string>{"progress 1024", "status", "progress 1024", "progress 452",
                                        "complete File transfer completed successfully."}));
    EXPECT_EQ(report.lines,
              (std::vector<std::string>{"*** DCC SEND:C:\\a b.bin to bob completed 2.441 kb/sec\n"}));
}

TEST(DccSend, AResumedSendStartsAtThePositionAndLimitsTheFirstBlock) {
    const std::string content = pattern(5000);
    MemoryFile file(content, 4900);
    ReceivingPeer peer(4900);
    RecordedReport report;
    // File, peer and plan must all begin at 4900. Only 100 bytes are left, so the first block is
    // 100 long despite the block size of 8192.
    const SendPlan plan{"f", "bob", content.size(), 4900, 8192, false, 100};
    EXPECT_EQ(runSend(peer, file, report, plan, kNow), TransferEnd::complete);
    EXPECT_EQ(peer.data, content.substr(4900));
    EXPECT_EQ(report.events.front(), "progress 100");
}

TEST(DccSend, AcknowledgementsBeyondTheBytesSentEndIt) {
    MemoryFile file(pattern(3000));
    ScriptedStream peer;
    peer.receive(ackBytes(1024));
    // After the second block 2048 bytes are out, so 2049 claims a byte that was not sent.
    peer.receive(ackBytes(2049));
    RecordedReport report;
    const SendPlan plan{"f", "bob", 3000, 0, 1024, false, 100};
    EXPECT_EQ(runSend(peer, file, report, plan, kNow), TransferEnd::mismatch);
    EXPECT_EQ(report.lines.back(), "*** DCC SEND:f connection to bob lost (short mismatch)\n");
}

TEST(DccSend, PartialAcknowledgementsWaitUnlessFastSendIsOn) {
    for (const bool fast : {false, true}) {
        MemoryFile file(pattern(3000));
        ScriptedStream peer;
        peer.receive(ackBytes(500));
        peer.receive(ackBytes(1024));
        RecordedReport report;
        const SendPlan plan{"f", "bob", 3000, 0, 1024, fast, 100};
        EXPECT_EQ(runSend(peer, file, report, plan, kNow), TransferEnd::lost);
        // Without fast send, 500 releases nothing and 1024 releases the second block: 2048 bytes.
        // With it, each acknowledgement releases a block: 1024 + 1024 + 952 = 3000. In both cases
        // the full size is not acknowledged before the script runs out, so the transfer counts as
        // lost.
        EXPECT_EQ(peer.written.size(), fast ? 3000u : 2048u) << fast;
        EXPECT_EQ(report.lines.back(), "*** DCC SEND:f connection to bob lost\n");
    }
}

TEST(DccSend, AcknowledgementsSplitAcrossReceivesAreJoined) {
    MemoryFile file(pattern(10));
    ScriptedStream peer;
    const std::string ack = ackBytes(10);
    // The count may be decoded only once all its bytes are there; a single receive can hold just a
    // part of it.
    peer.receive(ack.substr(0, 1));
    peer.receive(ack.substr(1, 2));
    peer.receive(ack.substr(3));
    RecordedReport report;
    EXPECT_EQ(runSend(peer, file, report, SendPlan{"f", "bob", 10, 0, 1024, false, 100}, kNow),
              TransferEnd::complete);
}

TEST(DccSend, ABlockSizeBelowOneLosesTheConnection) {
    MemoryFile file(pattern(10));
    ScriptedStream peer;
    RecordedReport report;
    // Blocks of 0 bytes could not move the transfer on, so it ends before anything is written.
    EXPECT_EQ(runSend(peer, file, report, SendPlan{"f", "bob", 10, 0, 0, false, 100}, kNow),
              TransferEnd::lost);
    EXPECT_TRUE(peer.written.empty());
}

TEST(DccSend, AcknowledgementsPast4GiBStillComplete) {
    // A sparse source: only the size matters, and the peer acknowledges the running count.
    class Zeros : public FileSource {
    public:
        std::optional<std::size_t> read(std::span<char> into) override {
            std::memset(into.data(), 0, into.size());
            return into.size();
        }
    } zeros;
    // The send starts 17000 bytes below 2^32 and ends 3000 above it, so the running count passes
    // what a four-byte acknowledgement can hold.
    const std::uint64_t size = (1ull << 32) + 3000;
    const std::uint64_t start = size - 20000;
    ReceivingPeer peer(start);
    RecordedReport report;
    EXPECT_EQ(runSend(peer, zeros, report, SendPlan{"f", "bob", size, start, 8192, false, 100}, kNow),
              TransferEnd::complete);
    EXPECT_EQ(peer.data.size(), 20000u);
}

TEST(DccReceive, WritesAndAcknowledgesTheRunningCount) {
    const std::string content = pattern(10000);
    ScriptedStream peer;
    peer.receive(content.substr(0, 3000));
    peer.receive(content.substr(3000));
    MemoryFile file;
    RecordedReport report;
    const ReceivePlan plan{"C:\\dl\\a.bin", "bob", content.size(), 0, 100};
    EXPECT_EQ(runReceive(peer, file, report, plan, kNow), TransferEnd::complete);
    EXPECT_EQ(file.bytes, content);
    // 3000, then 4096-byte pieces of the rest: 7096, 10000.
    EXPECT_EQ(peer.written, ackBytes(3000) + ackBytes(7096) + ackBytes(10000));
    EXPECT_EQ(report.events.back(), "complete File transfer completed successfully.");
    // Start and end are both 100, yet the rate is 10000 / 1024 = 9.766, as if one second had
    // passed.
    EXPECT_EQ(report.lines.back(), "*** DCC GET:C:\\dl\\a.bin from bob completed 9.766 kb/sec\n");
}

TEST(DccReceive, AResumeContinuesAtTheLocalSizeWithRunningAcks) {
    const std::string content = pattern(6000);
    ScriptedStream peer;
    // The peer sends only the missing 1000 bytes, but the acknowledgement is 6000, because it
    // includes the 5000 already on disk.
    peer.receive(content.substr(5000));
    MemoryFile file(content.substr(0, 5000));
    RecordedReport report;
    EXPECT_EQ(runReceive(peer, file, report, ReceivePlan{"a", "bob", 6000, 5000, 100}, kNow),
              TransferEnd::complete);
    EXPECT_EQ(file.bytes, content);
    EXPECT_EQ(peer.written, ackBytes(6000));
}

TEST(DccReceive, SizeZeroCompletesWithoutReading) {
    ScriptedStream peer;
    // Must stay unread: a receiver that read before looking at the size would put these bytes in
    // the file.
    peer.receive("unexpected");
    MemoryFile file;
    RecordedReport report;
    EXPECT_EQ(runReceive(peer, file, report, ReceivePlan{"a", "bob", 0, 0, 100}, kNow),
              TransferEnd::complete);
    EXPECT_TRUE(file.bytes.empty());
    EXPECT_EQ(report.events,
              (std::vector<std::string>{"status", "complete File transfer completed successfully."}));
}

TEST(DccReceive, ALostPeerOrAFullDiskKeepsWhatArrived) {
    {
        ScriptedStream peer;
        peer.receive("12345");
        MemoryFile file;
        RecordedReport report;
        EXPECT_EQ(runReceive(peer, file, report, ReceivePlan{"a", "bob", 100, 0, 100}, kNow),
                  TransferEnd::lost);
        EXPECT_EQ(file.bytes, "12345");
        EXPECT_EQ(report.lines.back(), "*** DCC GET connection to bob lost\n");
    }
    {
        ScriptedStream peer;
        peer.receive("12345");
        peer.receive("67890");
        MemoryFile file;
        // The first 5 bytes fit; the next 5 would make 10, so that write fails and the file keeps
        // the first piece. Writing has to come before acknowledging, or the peer would be told of
        // bytes that were not stored.
        file.capacity = 7;
        RecordedReport report;
        EXPECT_EQ(runReceive(peer, file, report, ReceivePlan{"a", "bob", 100, 0, 100}, kNow),
                  TransferEnd::fileFailed);
        EXPECT_EQ(file.bytes, "12345");
        EXPECT_EQ(peer.written, ackBytes(5)) << "nothing is acknowledged that was not written";
    }
}

TEST(DccReceive, ACloseRequestStopsIt) {
    ScriptedStream peer;
    // A requested stop is an end of its own: unlike a lost peer, it leaves no status line.
    peer.stop = true;
    MemoryFile file;
    RecordedReport report;
    EXPECT_EQ(runReceive(peer, file, report, ReceivePlan{"a", "bob", 100, 0, 100}, kNow),
              TransferEnd::stopped);
    EXPECT_TRUE(report.lines.empty());
}

}  // namespace
