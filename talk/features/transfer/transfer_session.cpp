#include "talk/features/transfer/transfer_session.h"

#include "base/ascii.h"
#include "talk/features/transfer/progress_text.h"
#include "talk/features/transfer/transfer_paths.h"

namespace talk::transfer {
namespace {

constexpr float kFractionPerPercent = 0.01f;

std::string copied(sdk::Text text) {
    return text ? std::string(text) : std::string();
}

std::optional<std::string> copiedOptional(sdk::Text text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

ControlUpdate text(std::string control, std::string value, ControlVerb verb = ControlVerb::setText) {
    return ControlUpdate{std::move(control), verb, std::move(value), 0};
}

ControlUpdate button(std::string control, bool enabled) {
    return ControlUpdate{std::move(control), enabled ? ControlVerb::enable : ControlVerb::disable, {}, 0};
}

}  // namespace

TransferSession::TransferSession(const sdk::TransferRecord& record, std::int32_t assigned)
    : number(assigned),
      incoming(record.incoming != 0),
      resumeSupported(record.resumeSupported != 0),
      resume(record.resume != 0),
      isContact(record.isContact != 0),
      connection(record.connectionId),
      windowId(record.windowId),
      medium(copied(record.medium)),
      size(static_cast<std::uint64_t>(record.fileSizeHigh) << 32 | record.fileSize),
      resumeOffset(record.resumeOffset),
      localPath(copied(record.path)),
      description(copied(record.description)),
      localNick(copiedOptional(record.localNick)),
      remoteNick(copied(record.remoteNick)),
      contactString(copiedOptional(record.contactString)),
      fileCount(record.fileCount),
      privateValue(record.privateValue),
      privateShort(record.privateShort),
      statusSentence(incoming ? kWaitingIncoming : kWaitingOutgoing),
      bytesDone(record.resumeOffset) {
    for (const sdk::FileNameNode* node = record.fileNames; node != nullptr; node = node->next) {
        fileNames.push_back(copied(node->name));
    }
    if (record.privateData != nullptr && record.privateLength > 0) {
        privateBlock.assign(static_cast<const char*>(record.privateData),
                            static_cast<std::size_t>(record.privateLength));
    }
}

sdk::TransferRecord TransferSession::toRecord(bool accepted) {
    nameNodes_.assign(fileNames.size(), sdk::FileNameNode{});
    for (std::size_t i = 0; i < fileNames.size(); ++i) {
        nameNodes_[i].name = fileNames[i].c_str();
        nameNodes_[i].previous = i > 0 ? &nameNodes_[i - 1] : nullptr;
        nameNodes_[i].next = i + 1 < fileNames.size() ? &nameNodes_[i + 1] : nullptr;
    }
    sdk::TransferRecord record{};
    record.connectionId = connection;
    record.transferId = number;
    record.accepted = accepted ? 1 : 0;
    record.resume = resume ? 1 : 0;
    record.incoming = incoming ? 1 : 0;
    record.isContact = isContact ? 1 : 0;
    record.medium = medium.c_str();
    record.fileSize = sizeUnreadable ? kUnreadableSize : static_cast<std::uint32_t>(size);
    record.fileSizeHigh = sizeUnreadable ? 0 : static_cast<std::uint32_t>(size >> 32);
    record.resumeOffset = static_cast<std::uint32_t>(resumeOffset);
    record.localNick = localNick ? localNick->c_str() : nullptr;
    record.remoteNick = remoteNick.c_str();
    record.path = localPath.c_str();
    record.description = description.c_str();
    record.fileCount = fileCount;
    record.fileNames = nameNodes_.empty() ? nullptr : nameNodes_.data();
    record.privateLength = static_cast<std::int32_t>(privateBlock.size());
    record.privateData = privateBlock.empty() ? nullptr : privateBlock.data();
    record.privateValue = privateValue;
    record.privateShort = privateShort;
    record.contactString = contactString ? contactString->c_str() : nullptr;
    return record;
}

const std::string& TransferSession::listEntryText() {
    listText_ =
        "(" + percentText(lastPercent) + ") " + remoteNick + " - " + std::string(pathBaseName(localPath));
    return listText_;
}

ControlUpdates TransferSession::counts(ControlVerb verb) const {
    return {text("bytesProgress", formatThousands(bytesDone), verb),
            text("bytesRemaining", formatThousands(size > bytesDone ? size - bytesDone : 0), verb)};
}

ControlUpdates TransferSession::nickControls() const {
    const std::string local = localNick.value_or("");
    ControlUpdates updates{text("localScreenName", local), text("remoteScreenName", remoteNick)};
    updates.push_back(text("sender", incoming ? remoteNick : local));
    updates.push_back(text("recipient", incoming ? local : remoteNick));
    return updates;
}

ControlUpdates TransferSession::statusFill(FillMode mode, const std::optional<TimeOfDay>& startClock) {
    const bool ended =
        status == StatusWord::complete || status == StatusWord::error || status == StatusWord::close;
    const bool showEnd = mode == FillMode::open && ended;
    if (mode == FillMode::resend || status == StatusWord::pending) {
        bytesDone = resumeOffset;
        statusSentence = kTrying;
    }
    lastPercent = shownPercent(bytesDone, size);
    ControlUpdates updates{text("filename", localPath), text("description", description)};
    for (ControlUpdate& update : nickControls()) {
        updates.push_back(std::move(update));
    }
    updates.push_back(text("fileSize", formatThousands(size)));
    for (ControlUpdate& update : counts(ControlVerb::setText)) {
        updates.push_back(std::move(update));
    }
    updates.push_back(text("percentage", percentText(lastPercent)));
    updates.push_back(ControlUpdate{
        "progress", ControlVerb::setProgress, {}, static_cast<float>(lastPercent) * kFractionPerPercent});
    updates.push_back(
        text("startTime", startClock ? clockText(startClock->hour, startClock->minute) : "N/a"));
    updates.push_back(text("kbytesPerSecond", "0"));
    updates.push_back(text("endTime", "-"));
    updates.push_back(text("status", statusSentence));
    const bool complete = showEnd && status == StatusWord::complete;
    const bool resendable = showEnd && !complete;
    for (const auto& [control, label, enabled] : {
             std::tuple{"cancel", "Cancel", !complete},
             std::tuple{"explore", "Open Folder", complete},
             std::tuple{"execute", "Execute", complete},
             std::tuple{"close", "Close", true},
             std::tuple{"resend", "Resend", resendable},
         }) {
        updates.push_back(text(control, label));
        updates.push_back(button(control, enabled));
    }
    return updates;
}

TransferSession::Progress TransferSession::onProgress(std::int64_t delta, std::int64_t now,
                                                      const TimeOfDay& clock) {
    Progress progress;
    // A count still on its way when the transfer ended changes nothing: taking the transfer for a
    // running one again would let a later error stand over "aborted" or "complete".
    if (status == StatusWord::close || status == StatusWord::complete) {
        return progress;
    }
    status = StatusWord::transferring;
    bytesDone = delta < 0 && static_cast<std::uint64_t>(-delta) > bytesDone ? 0 : bytesDone + delta;
    const int percent = shownPercent(bytesDone, size);
    if (percent != lastPercent) {
        lastPercent = percent;
        progress.percentChanged = true;
        progress.updates.push_back(ControlUpdate{
            "progress", ControlVerb::setProgress, {}, static_cast<float>(percent) * kFractionPerPercent});
        progress.updates.push_back(text("percentage", percentText(percent), ControlVerb::setTextDelay));
    }
    for (ControlUpdate& update : counts(ControlVerb::setTextDelay)) {
        progress.updates.push_back(std::move(update));
    }
    if (startTime == 0) {
        startTime = now;
        progress.updates.push_back(text("startTime", clockText(clock.hour, clock.minute)));
    }
    if (const auto rate = kilobytesPerSecond(bytesDone, resumeOffset, now - startTime)) {
        progress.updates.push_back(text("kbytesPerSecond", rateText(*rate), ControlVerb::setTextDelay));
        progress.updates.push_back(
            text("kbytesPerSecondNoLabel", rateNumberText(*rate), ControlVerb::setTextDelay));
        progress.updates.push_back(
            text("endTime", remainingText(size, bytesDone, *rate), ControlVerb::setTextDelay));
    }
    return progress;
}

ControlUpdates TransferSession::onStatusEvent(std::string_view kind, sdk::Text sentence) {
    ControlUpdates updates;
    const auto setSentence = [&](bool always) {
        if (always || sentence != nullptr) {
            statusSentence = copied(sentence);
            updates.push_back(text("status", statusSentence));
        }
    };
    if (base::equalsFolded(kind, sdk::kTransferStatus)) {
        setSentence(true);
    } else if (base::equalsFolded(kind, sdk::kTransferError)) {
        if (status == StatusWord::complete || status == StatusWord::close) {
            return updates;
        }
        status = StatusWord::error;
        updates.push_back(button("resend", true));
        setSentence(true);
    } else if (base::equalsFolded(kind, sdk::kTransferComplete)) {
        status = StatusWord::complete;
        setSentence(false);
        updates.push_back(button("explore", true));
        updates.push_back(button("execute", true));
        updates.push_back(button("cancel", false));
    } else if (base::equalsFolded(kind, sdk::kTransferClose)) {
        status = StatusWord::close;
        updates.push_back(button("resend", true));
        updates.push_back(button("cancel", false));
        setSentence(false);
    }
    return updates;
}

ControlUpdates TransferSession::onInfo(const sdk::TransferInfo& info) {
    ControlUpdates updates;
    if (info.mask & sdk::kInfoFileSize) {
        size = info.fileSize;
        sizeUnreadable = false;
        updates.push_back(text("fileSize", formatThousands(size)));
        updates.push_back(counts(ControlVerb::setText)[1]);
    }
    if (info.mask & sdk::kInfoResumePosition) {
        resumeOffset = bytesDone = info.resumePosition;
        for (ControlUpdate& update : counts(ControlVerb::setText)) {
            updates.push_back(std::move(update));
        }
    }
    if (info.mask & sdk::kInfoLocalNick) {
        localNick = copiedOptional(info.localNick);
    }
    if (info.mask & sdk::kInfoRemoteNick) {
        remoteNick = copied(info.remoteNick);
    }
    if (info.mask & (sdk::kInfoLocalNick | sdk::kInfoRemoteNick)) {
        for (ControlUpdate& update : nickControls()) {
            updates.push_back(std::move(update));
        }
    }
    if (info.mask & sdk::kInfoPath) {
        localPath = copied(info.path);
        updates.push_back(text("filename", localPath));
    }
    return updates;
}

void TransferSession::takeLocalSize(std::optional<std::uint64_t> localSize) {
    size = localSize.value_or(0);
    sizeUnreadable = !localSize.has_value();
}

void TransferSession::restartAs(std::int32_t newNumber, std::int64_t now) {
    number = newNumber;
    resumeOffset = 0;
    startTime = now;
}

}  // namespace talk::transfer
