#pragma once
/// What the webcam needs of the rest of `talk` and of the host: requests to the camera medium and
/// the host's list, the toolkit, the engine numbers of connections, the directories, the clock and
/// the desktop. `TalkCore` provides it; tests provide a recording fake.

#include <cstdint>
#include <filesystem>

#include "base/civil_time.h"
#include "sdk/host_request.h"
#include "sdk/toolkit_table.h"
#include "sdk/window_records.h"

namespace talk::webcam {

class WebcamHost {
public:
    virtual ~WebcamHost() = default;

    /// Where requests to "connect" and "list" go.
    virtual sdk::RequestPort& requests() = 0;
    virtual const sdk::Toolkit& toolkit() const = 0;
    /// The instance of a "connect" request for a connection of a medium; 0 when there is none.
    virtual std::int32_t engineNumber(std::int32_t mediumId, std::int32_t connectionId) = 0;
    /// The host list that carries the "Webcam" group.
    virtual std::int32_t channelBarListId() const = 0;

    virtual std::filesystem::path configDirectory() const = 0;
    virtual std::filesystem::path temporaryDirectory() const = 0;
    virtual base::CivilTime localTime() const = 0;
    /// The desktop's work area.
    virtual sdk::Rectangle workArea() const = 0;

    /// Opens a folder for the user to browse.
    virtual void openFolder(const std::filesystem::path& folder) = 0;
    /// One of the host window's own commands (help, about).
    virtual void hostCommand(std::int32_t command) = 0;
};

/// The dialogs of the own camera, which are Windows dialogs of the plug-in.
class WebcamDialogs {
public:
    virtual ~WebcamDialogs() = default;
    /// "Webcam Viewers": made once, shown without taking the focus.
    virtual void showViewers() = 0;
    /// Refills an open "Webcam Viewers" list; nothing when it is closed.
    virtual void refreshViewers() = 0;
    /// "Webcam Source": made once.
    virtual void showSource() = 0;
    virtual void closeAll() = 0;
};

}  // namespace talk::webcam
