/*
 * Packs file transfer calls into SDK records and sends them through the host's request port. Each
 * method first checks `open_`, so after `close` it returns without sending. The records borrow
 * their texts from the caller or from locals that outlast the send. `offerFile` obtains the
 * transfer id that later events and resume positions refer to; those two skip `dcc::kNoTransfer`.
 */
#include "irc/engine/bridge/dcc_talk.h"

#include "sdk/transfer_records.h"

namespace irc {
namespace {

constexpr const char* kMedium = "IRC";

}  // namespace

DccPort::FileAnswer TalkTransfers::offerFile(const FileOffer& session) {
    if (!open_) {
        return {};
    }
    sdk::TransferRecord record;
    record.connectionId = session.connectionId;
    record.incoming = 1;
    record.resumeSupported = 1;
    record.askOrPick = 1;
    record.medium = kMedium;
    // The size travels as two 32-bit halves: 5368709120 bytes give a low part of 1073741824 and a
    // high part of 1.
    record.fileSize = static_cast<std::uint32_t>(session.fileSize);
    record.fileSizeHigh = static_cast<std::uint32_t>(static_cast<std::uint64_t>(session.fileSize) >> 32);
    record.localNick = session.ownNick.c_str();
    record.remoteNick = session.peerNick.c_str();
    record.path = session.name.c_str();
    const auto result = sdk::HostSender(port_).send(record);
    DccPort::FileAnswer answer;
    // A negative result means no transfer, so the default answer goes back. Otherwise the result
    // is the id, and the host's decisions are read from the same record.
    if (result < 0) {
        return answer;
    }
    answer.transferId = static_cast<std::int32_t>(result);
    answer.accepted = record.accepted != 0;
    answer.resume = record.resume != 0;
    // `talk` may have put its chosen path in place of ours; it lives for the call only.
    if (record.path != nullptr && record.path != session.name.c_str()) {
        answer.path = std::string(record.path);
    }
    return answer;
}

void TalkTransfers::requestSend(std::int32_t connectionId, const std::string& nick, const std::string& file) {
    if (!open_) {
        return;
    }
    sdk::TransferRecord record;
    record.connectionId = connectionId;
    record.resumeSupported = 1;
    // The flag and the path go together: without a file it is 1 with a null path, with one it is
    // 0.
    record.askOrPick = file.empty() ? 1 : 0;
    record.isContact = 1;
    record.medium = kMedium;
    record.remoteNick = nick.c_str();
    record.path = file.empty() ? nullptr : file.c_str();
    sdk::HostSender(port_).send(record);
}

void TalkTransfers::event(std::int32_t connectionId, std::int32_t transferId, std::string_view kind,
                          std::string_view text, std::int32_t delta) {
    if (!open_ || transferId == dcc::kNoTransfer) {
        return;
    }
    // A view need not end in a null character, so both texts are copied to get C strings.
    const std::string kindText(kind);
    const std::string sentence(text);
    sdk::TransferEvent event{
        connectionId, transferId, kMedium, kindText.c_str(), sentence.empty() ? nullptr : sentence.c_str(),
        delta};
    sdk::HostSender(port_).send(event);
}

void TalkTransfers::resumePosition(std::int32_t transferId, std::uint64_t position) {
    if (!open_ || transferId == dcc::kNoTransfer) {
        return;
    }
    sdk::TransferInfo info;
    info.transferId = transferId;
    info.mask = sdk::kInfoResumePosition;
    info.resumePosition = static_cast<std::uint32_t>(position);
    sdk::HostSender(port_).send(info);
}

}  // namespace irc
