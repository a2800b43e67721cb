#pragma once
/// The "Webcam" group of the host's list and one entry per camera window under it: the group is
/// added with the first entry and removed with the last.

#include <cstdint>
#include <string>

#include "sdk/list_protocol.h"
#include "talk/features/webcam/webcam_host.h"

namespace talk::webcam {

class CameraList {
public:
    explicit CameraList(WebcamHost& host) : host_(host) {}

    /// A new entry under the group (added first when missing); the host's id, -1 when none.
    std::int32_t addEntry(const std::string& text, void* owner, sdk::ListCallback onClick);
    /// Removes the entry, sets its id to -1, and removes the group when it is left empty.
    void removeEntry(std::int32_t& entryId);
    /// Shows the entry's window as shown, or as hidden or minimized.
    void setWindowShown(std::int32_t entryId, bool shown);

    std::int32_t groupId() const { return groupId_; }

private:
    void ensureGroup();
    std::intptr_t send(sdk::ListCode code, std::int32_t operation, std::intptr_t argument);

    WebcamHost& host_;
    std::int32_t groupId_ = -1;
};

}  // namespace talk::webcam
