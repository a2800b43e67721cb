/*
 * Carries one DCC file transfer from start to end on the calling thread. The send job opens and
 * measures its file before anything goes out, then listens, sends the offer line, waits for the
 * peer and streams from the agreed position; the receive job connects first and opens its local
 * file afterwards. Both then hand the loop to runSend or runReceive, with a report object that
 * turns its callbacks into session counters and records for `talk`. A job that fails early just
 * returns and leaves the cleanup to its caller.
 */
#include "irc/engine/exports/dcc_file_jobs.h"

#include "irc/engine/dcc/file_names.h"
#include "irc/engine/dcc/offer.h"
#include "irc/engine/dcc/transfer_arithmetic.h"
#include "irc/engine/net/win32_dcc_file.h"

#include "sdk/transfer_records.h"

#include <ctime>

namespace irc {
namespace {

using win32dcc::DccFile;
using win32dcc::FileOpen;

// Printed by both directions: for a send whose file can't be opened, measured or is too large, and
// for a fresh receive that can't open its target.
constexpr std::string_view kCouldNotOpen =
    "*** DCC Error: Couldn't open file!  Please check the name and try again.";

/// A transfer's progress as the console and `talk`'s window show it.
class TalkReport final : public dcc::TransferReport {
public:
    // The transfer id is read once and kept, so that the records of this transfer carry one id.
    // `sending` picks the byte counter that progress() adds to.
    TalkReport(EngineReach& reach, TalkTransfers& talk, const dcc::Session& session, bool sending)
        : reach_(reach),
          talk_(talk),
          session_(session),
          connectionId_(session.connectionId),
          transferId_(reach.read([](const dcc::Session& s) { return s.transferId; })),
          sending_(sending) {}

    void statusLine(const std::string& line) override { reach_.status(line); }
    // Once `talk` was told the transfer ended, it hears nothing more of it: a late status or
    // progress would show in place of the end.
    void started() override {
        if (session_.endReported) {
            return;
        }
        talk_.event(connectionId_, transferId_, sdk::kTransferStatus, dcc::kTransferActiveText);
    }
    // `bytes` is an increment, not a total: chunks of 4096 and 1000 while sending take bytesSent
    // from 0 to 5096, and `talk` gets 4096, then 1000. The counter grows even after the end was
    // reported; just the record is held back.
    void progress(std::size_t bytes) override {
        reach_.update([&](dcc::Session& s) { (sending_ ? s.bytesSent : s.bytesRead) += bytes; });
        if (session_.endReported) {
            return;
        }
        talk_.event(connectionId_, transferId_, sdk::kTransferProgress, {}, static_cast<std::int32_t>(bytes));
    }
    // endReported is only read in this class, not set, so the check keeps a second end from
    // reaching `talk` after one reported elsewhere.
    void completed(std::string_view sentence) override {
        if (session_.endReported) {
            return;
        }
        talk_.event(connectionId_, transferId_, sdk::kTransferComplete, sentence);
    }

private:
    EngineReach& reach_;
    TalkTransfers& talk_;
    // Held by reference, so a change of endReported during the transfer is seen here; the session
    // must outlive the report.
    const dcc::Session& session_;
    std::int32_t connectionId_;
    std::int32_t transferId_;
    bool sending_;
};

std::int64_t secondsNow() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

// The port is known only once the listener is bound, so binding comes before the line is made. A
// failed bind prints its line; a failed send to the server returns nothing and prints nothing
// here.
std::optional<win32dcc::OwnedSocket> listenAndOffer(
    EngineReach& reach, std::uint32_t bindAddress,
    const std::function<std::string(std::uint32_t, std::uint16_t)>& offer) {
    const auto [first, last] = reach.portRange();
    win32dcc::ListenResult listened = win32dcc::listenOnRange(first, last, bindAddress);
    if (!listened.listening) {
        reach.status(listened.failureLine);
        return std::nullopt;
    }
    const std::uint32_t own = reach.offeredAddress();
    const std::uint16_t port = listened.listening->port;
    // For an offer these fields hold our own side, the address and port the peer is told to
    // connect to; the "established" line is later made from them.
    reach.update([&](dcc::Session& s) {
        s.peerAddress = own;
        s.peerPort = port;
    });
    if (!reach.sendServer(offer(own, port))) {
        return std::nullopt;
    }
    return std::move(listened.listening->socket);
}

void runSendJob(EngineReach& reach, TalkTransfers& talk, const dcc::SessionPtr& session,
                const win32dcc::StopSignal& stop) {
    // For a send, `argument` holds the local path; the offer carries just the name that
    // offeredFileName makes from it.
    const std::string path = reach.read([](const dcc::Session& s) { return s.argument; });
    const std::unique_ptr<DccFile> file = DccFile::open(path, FileOpen::read);
    // A file that can't be opened and one whose size can't be read both leave `size` empty, so one
    // test covers both.
    const auto size = file ? file->size() : std::nullopt;
    // A peer counts sizes and acknowledgements in 32 bits: a larger file would arrive cut short.
    if (!size || *size > dcc::kLargestSendable) {
        reach.status(std::string(kCouldNotOpen));
        return;
    }
    // An empty file is not offered: the job ends before a listener exists.
    if (*size == 0) {
        return;
    }
    reach.update([&](dcc::Session& s) { s.fileSize = *size; });
    const std::string name = dcc::offeredFileName(path, reach.setting(Var::StripSpaces));
    const auto listener =
        listenAndOffer(reach, htonl(reach.localAddress()), [&](std::uint32_t own, std::uint16_t port) {
            return dcc::fileOfferLine(session->toNick, name, own, port, *size);
        });
    if (!listener) {
        return;
    }
    reach.status("*** Sent DCC SEND request to " + session->peerNick + "\n");
    int error = 0;
    auto data = win32dcc::acceptPeer(*listener, stop, error);
    if (!data) {
        return;
    }
    // From here a RESUME no longer moves the start: it is read together with the flag.
    struct Start {
        std::uint64_t position = 0;
        std::uint32_t address = 0;
        std::uint16_t port = 0;
        std::int64_t blockSize = 0;
    };
    // Flag and position go in one step. Were the position read first, a RESUME could still move it
    // before the flag is set, and the stream would start at the old place.
    const Start start = reach.read([](dcc::Session& s) {
        s.peerConnected = true;
        return Start{s.resumePosition, s.peerAddress, s.peerPort, s.blockSize};
    });
    reach.status("*** DCC SEND connection to " + session->peerNick + "[" + dottedAddress(start.address) +
                 "," + std::to_string(start.port) + "] established\n");
    session->active = true;
    reach.update([](dcc::Session& s) { s.status = std::string(dcc::kStatusActive); });
    dcc::SendPlan plan{path,
                       session->peerNick,
                       *size,
                       start.position,
                       start.blockSize,
                       reach.setting(Var::FastDccSend),
                       session->created};
    // The file must stand where the plan says it starts: a resume at 4096 of a 10000-byte file
    // leaves 5904 bytes from there to the end.
    if (!file->seek(start.position)) {
        reach.status("*** DCC SEND:" + path + " connection to " + session->peerNick + " lost\n");
        return;
    }
    win32dcc::WinsockStream stream(std::move(*data), stop);
    TalkReport report(reach, talk, *session, true);
    if (dcc::runSend(stream, *file, report, plan, secondsNow) == dcc::TransferEnd::fileFailed) {
        reach.status("*** DCC SEND:" + path + " connection to " + session->peerNick + " lost\n");
    }
}

void runReceiveJob(EngineReach& reach, TalkTransfers& talk, const dcc::SessionPtr& session,
                   const win32dcc::StopSignal& stop, bool resuming) {
    // A copy taken before connecting, so that path, size and address stay the same through the
    // wait.
    struct Plan {
        std::string path;
        bool chosen = false;
        std::uint64_t offered = 0;
        std::uint64_t start = 0;
        std::uint32_t address = 0;
        std::uint16_t port = 0;
    };
    // `chosen` remembers whether the path came from localPath or from the peer's offer, because
    // the open mode depends on it.
    const Plan plan = reach.read([](const dcc::Session& s) {
        return Plan{s.localPath.value_or(s.argument),
                    s.localPath.has_value(),
                    s.fileSize,
                    s.resumePosition,
                    s.peerAddress,
                    s.peerPort};
    });
    int error = 0;
    auto data = reach.connectOut(plan.address, plan.port, stop, error);
    if (!data) {
        return;
    }
    // Only once the peer is there: a receive that never connects leaves no empty file behind.
    // Without a path the user chose, the peer's name never replaces a file that is there.
    const FileOpen mode = resuming ? FileOpen::append : plan.chosen ? FileOpen::replace : FileOpen::createNew;
    const std::unique_ptr<DccFile> file = DccFile::open(plan.path, mode);
    if (!file) {
        reach.status(resuming ? "*** DCC RESUME: couldn't open " + plan.path + "\n"
                              : std::string(kCouldNotOpen));
        return;
    }
    session->active = true;
    session->peerConnected = true;
    // `argument` now names the file really opened, which differs from the offered name when the
    // user chose a path.
    reach.update([&](dcc::Session& s) {
        s.kind = dcc::SessionKind::get;
        s.status = std::string(dcc::kStatusActive);
        s.argument = plan.path;
    });
    reach.status("*** DCC GET connection with " + session->peerNick + "[" + dottedAddress(plan.address) +
                 " " + std::to_string(plan.port) + "] established\n");
    win32dcc::WinsockStream stream(std::move(*data), stop);
    TalkReport report(reach, talk, *session, false);
    // The start counts only for a resume; otherwise a position left in the session is ignored and
    // the receive begins at 0.
    const dcc::ReceivePlan receive{plan.path, session->peerNick, plan.offered, resuming ? plan.start : 0,
                                   session->created};
    if (dcc::runReceive(stream, *file, report, receive, secondsNow) == dcc::TransferEnd::fileFailed) {
        // A full disk: what had arrived stays in the file.
        reach.status("*** DCC GET connection to " + session->peerNick + " lost\n");
    }
}

}  // namespace irc
