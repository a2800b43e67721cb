#include "irc/engine/dcc/file_transfer.h"

#include <array>

#include "irc/engine/dcc/transfer_arithmetic.h"

namespace irc::dcc {
namespace {

std::string sendLostLine(const SendPlan& plan) {
    return "*** DCC SEND:" + plan.argument + " connection to " + plan.peerNick + " lost\n";
}

std::string receiveLostLine(const ReceivePlan& plan) {
    return "*** DCC GET connection to " + plan.peerNick + " lost\n";
}

/// The sending end: bytes sent so far and the block that goes next.
class Sender {
public:
    Sender(ByteStream& stream, FileSource& file, TransferReport& report, const SendPlan& plan)
        : stream_(stream), file_(file), report_(report), plan_(plan), sent_(plan.start), acks_(plan.start) {}

    TransferEnd run(const Clock& now) {
        if (sendBlockSize(plan_.blockSize, plan_.fileSize - sent_) == 0) {
            report_.statusLine(sendLostLine(plan_));
            return TransferEnd::lost;
        }
        if (const auto end = sendNextBlock()) {
            return *end;
        }
        report_.started();
        WireAck wire{};
        while (true) {
            const ReadResult got = readExactly(
                stream_, std::span(reinterpret_cast<char*>(wire.data()), wire.size()), std::nullopt);
            if (got.status == ReadStatus::stopped) {
                return TransferEnd::stopped;
            }
            if (got.status != ReadStatus::data) {
                report_.statusLine(sendLostLine(plan_));
                return TransferEnd::lost;
            }
            const std::uint64_t acknowledged = acks_.widen(decodeAck(wire));
            if (acknowledged > sent_) {
                report_.statusLine("*** DCC SEND:" + plan_.argument + " connection to " + plan_.peerNick +
                                   " lost (short mismatch)\n");
                return TransferEnd::mismatch;
            }
            if (acknowledged == plan_.fileSize) {
                report_.completed(kTransferCompleteText);
                report_.statusLine(
                    "*** DCC SEND:" + plan_.argument + " to " + plan_.peerNick + " completed " +
                    completionRate(sent_ - plan_.start, now() - plan_.createdAt) + " kb/sec\n");
                return TransferEnd::complete;
            }
            const bool releases = acknowledged == sent_ || plan_.fastSend;
            if (releases && sent_ < plan_.fileSize) {
                if (const auto end = sendNextBlock()) {
                    return *end;
                }
            }
        }
    }

private:
    std::optional<TransferEnd> sendNextBlock() {
        const std::size_t block = sendBlockSize(plan_.blockSize, plan_.fileSize - sent_);
        const auto read = file_.read(std::span(buffer_.data(), block));
        if (!read || *read != block) {
            return TransferEnd::fileFailed;
        }
        if (!stream_.write(std::string_view(buffer_.data(), block))) {
            if (stream_.stopRequested()) {
                return TransferEnd::stopped;
            }
            report_.statusLine(sendLostLine(plan_));
            return TransferEnd::lost;
        }
        sent_ += block;
        report_.progress(block);
        return std::nullopt;
    }

    ByteStream& stream_;
    FileSource& file_;
    TransferReport& report_;
    const SendPlan& plan_;
    std::uint64_t sent_;
    AckTracker acks_;
    std::array<char, kSendBufferSize> buffer_{};
};

}  // namespace

TransferEnd runSend(ByteStream& stream, FileSource& file, TransferReport& report, const SendPlan& plan,
                    const Clock& now) {
    if (plan.start >= plan.fileSize) {
        report.statusLine(sendLostLine(plan));
        return TransferEnd::lost;
    }
    Sender sender(stream, file, report, plan);
    return sender.run(now);
}

TransferEnd runReceive(ByteStream& stream, FileSink& file, TransferReport& report, const ReceivePlan& plan,
                       const Clock& now) {
    report.started();
    std::uint64_t received = plan.start;
    std::array<char, kReceiveBufferSize> buffer{};
    while (received < plan.offeredSize) {
        const ReadResult got =
            stream.read(std::span(buffer.data(), receiveLimit(plan.offeredSize, received)), std::nullopt);
        if (got.status == ReadStatus::stopped) {
            return TransferEnd::stopped;
        }
        if (got.status != ReadStatus::data) {
            report.statusLine(receiveLostLine(plan));
            return TransferEnd::lost;
        }
        if (!file.write(std::string_view(buffer.data(), got.count))) {
            return TransferEnd::fileFailed;
        }
        received += got.count;
        report.progress(got.count);
        const WireAck ack = encodeAck(received);
        if (!stream.write(std::string_view(reinterpret_cast<const char*>(ack.data()), ack.size()))) {
            if (stream.stopRequested()) {
                return TransferEnd::stopped;
            }
            report.statusLine(receiveLostLine(plan));
            return TransferEnd::lost;
        }
    }
    report.completed(kTransferCompleteText);
    report.statusLine("*** DCC GET:" + plan.argument + " from " + plan.peerNick + " completed " +
                      completionRate(received - plan.start, now() - plan.createdAt) + " kb/sec\n");
    return TransferEnd::complete;
}

}  // namespace irc::dcc
