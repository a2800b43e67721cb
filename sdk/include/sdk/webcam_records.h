#pragma once
/// The records a camera medium exchanges with `talk`'s webcam: frame requests for the own camera,
/// frames of remote cameras, and the viewers watching.

#include "sdk/layout.h"
#include "sdk/request_codes.h"

namespace sdk {

enum class FrameState : std::int32_t {
    grab = 0,        ///< in: grab a frame; out: a frame was delivered
    endSession = 1,  ///< in; out: no camera, or the camera is offline
    startSession = 2,
    paused = 3,
    unavailable = 4,  ///< no camera, or too many failed grabs
};

/// Codes 62 and 63: a frame of the own camera, asked for by the medium and given back.
struct FrameRequest {
    static constexpr Component kTarget = Component::talk;

    std::int32_t quality = 0;  ///< the JPEG quality is eight times this
    std::int32_t reserved = 0;
    std::int32_t size = 0;  ///< out
    FrameState state = FrameState::grab;
    std::int32_t connectionId = 0;  ///< the viewing session
    std::uint8_t* data = nullptr;   ///< out: `talk`'s JPEG data, handed back with code 63
};
SDK_LAYOUT(FrameRequest, 24);
SDK_OFFSET(FrameRequest, state, 12);
SDK_OFFSET(FrameRequest, data, 20);

enum class RemoteFrameStatus : std::int32_t {
    picture = 0,
    closed = 1,  ///< also what `talk` writes when it refuses the record
    opened = 2,
    paused = 3,
    stopped = 6,
};

/// Code 69: a frame, or a state change, of another user's camera.
struct RemoteFrame {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::webcamRemoteFrame;

    std::int32_t connectionId = 0;
    std::int32_t mediumId = 0;
    std::int32_t reserved = 0;
    Text userName = nullptr;
    RemoteFrameStatus status = RemoteFrameStatus::picture;
    std::int32_t size = 0;
    const std::uint8_t* data = nullptr;  ///< the medium's JPEG data
};
SDK_LAYOUT(RemoteFrame, 28);
SDK_OFFSET(RemoteFrame, userName, 12);
SDK_OFFSET(RemoteFrame, status, 16);
SDK_OFFSET(RemoteFrame, data, 24);

/// Codes 67 and 68: a viewer of the own camera.
struct WebcamViewer {
    static constexpr Component kTarget = Component::talk;

    std::int32_t connectionId = 0;
    Text name = nullptr;
};
SDK_LAYOUT(WebcamViewer, 8);

/// The medium id of the own camera in `talk`'s requests to the camera medium.
inline constexpr std::int32_t kOwnCameraMedium = 4;

}  // namespace sdk
