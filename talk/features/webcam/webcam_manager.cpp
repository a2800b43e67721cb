#include "talk/features/webcam/webcam_manager.h"

#include <algorithm>
#include <system_error>

#include "base/ascii.h"
#include "base/file_replace.h"
#include "talk/features/webcam/jpeg_encoder.h"
#include "talk/features/webcam/webcam_commands.h"
#include "talk/features/webcam/webcam_texts.h"

namespace talk::webcam {
namespace {

constexpr const char* kUnknownGrabError = "Unknown fatal error.";

/// The JPEG quality of a request's level: eight times it, kept in range of int.
int qualityOf(std::int32_t level) {
    return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(level) * 8, -1, 101));
}

}  // namespace

WebcamManager::WebcamManager(WebcamHost& host, WebcamSettings& settings,
                             std::unique_ptr<CaptureDriver> driver, WebcamDialogs* dialogs)
    : host_(host),
      settings_(settings),
      driver_(std::move(driver)),
      dialogs_(dialogs),
      capture_(*driver_, settings),
      list_(host),
      ownWindow_(*this, host, settings, list_) {}

WebcamManager::~WebcamManager() {
    if (keptReleaseDeferred_) {
        JpegBlock::free(kept_);
    }
}

// ---------------------------------------------------------------- frames

void WebcamManager::serveFrameRequest(sdk::FrameRequest& request) {
    switch (request.state) {
        case sdk::FrameState::endSession:
            removeSession(request.connectionId);
            if (sessions_.empty()) {
                closeOwnCamera();
            }
            return;
        case sdk::FrameState::startSession:
            ownWindow_.openMyWebcamWindow();
            if (!capture_.hasWindow()) {
                request.state = sdk::FrameState::unavailable;
                return;
            }
            if (!online_) {
                online_ = true;
                ownWindow_.updateBroadcastControls(online_);
                updateWebcamStatus();
            }
            if (std::find(sessions_.begin(), sessions_.end(), request.connectionId) == sessions_.end()) {
                sessions_.push_back(request.connectionId);
            }
            return;
        default:
            grab(request);
            return;
    }
}

void WebcamManager::grab(sdk::FrameRequest& request) {
    if (!capture_.hasWindow()) {
        request.state = sdk::FrameState::endSession;
        removeSession(request.connectionId);
        return;
    }
    if (paused_) {
        request.data = nullptr;
        request.state = sdk::FrameState::paused;
        return;
    }
    serving_ = &request;
    servedData_ = false;
    const bool grabbed = capture_.grab();
    serving_ = nullptr;
    if (!grabbed && !servedData_) {
        request.data = nullptr;
        request.size = 0;
        ownWindow_.showStatus(kUnknownGrabError);
        if (++failedGrabs_ >= kMaxFailedGrabs) {
            request.state = sdk::FrameState::unavailable;
        }
        return;
    }
    if (!servedData_) {
        request.data = nullptr;
        request.size = 0;
    }
    keepFrame(request.data, request.size);
    if (!online_) {
        request.state = sdk::FrameState::endSession;
    }
}

void WebcamManager::keepFrame(std::uint8_t* data, std::int32_t size) {
    if (keptReleaseDeferred_ && kept_ != data) {
        JpegBlock::free(kept_);
    }
    kept_ = data;
    keptSize_ = data != nullptr ? size : 0;
    keptReleaseDeferred_ = false;
}

void WebcamManager::onFrame(const FrameFormat& format, std::span<const std::uint8_t> bits) {
    const int quality = serving_ != nullptr ? qualityOf(serving_->quality) : kUnrequestedQuality;
    JpegBlock jpeg = encodeFrameJpeg(format, bits, quality);
    if (serving_ == nullptr) {
        return;  // nobody asked: the block goes with `jpeg`
    }
    if (servedData_) {
        JpegBlock::free(serving_->data);  // a second frame in one grab replaces the first
    }
    serving_->size = static_cast<std::int32_t>(jpeg.size());
    serving_->data = jpeg.release();
    servedData_ = true;
}

void WebcamManager::releaseFrame(sdk::FrameRequest& request) {
    if (request.data == nullptr) {
        return;
    }
    if (request.data == kept_) {
        keptReleaseDeferred_ = true;
        return;
    }
    JpegBlock::free(request.data);
    request.data = nullptr;
}

std::span<const std::uint8_t> WebcamManager::lastFrame() const {
    if (kept_ == nullptr) {
        return {};
    }
    return {kept_, static_cast<std::size_t>(keptSize_)};
}

void WebcamManager::previewTick() {
    ownWindow_.stopPreviewTimer();
    if (!capture_.hasWindow()) {
        return;
    }
    sdk::FrameRequest own{};
    grab(own);
    releaseFrame(own);
    if (own.state == sdk::FrameState::endSession) {
        ownWindow_.startPreviewTimer();
    }
}

void WebcamManager::removeSession(std::int32_t connectionId) {
    std::erase(sessions_, connectionId);
}

// ---------------------------------------------------------------- the device

void WebcamManager::createCaptureWindow(const CaptureControl& control) {
    if (capture_.isOpen() || !ownWindow_.isOpen() || control.toolkitWindow != ownWindow_.id()) {
        return;
    }
    setOverride({});
    const CaptureProblem problem = capture_.open(control, *this);
    if (problem != CaptureProblem::none) {
        setOverride(problemText(problem));
        return;
    }
    failedGrabs_ = 0;
}

void WebcamManager::showCaptureWindow(bool shown) {
    if (capture_.hasWindow()) {
        driver_->showWindow(shown);
    }
}

void WebcamManager::moveCaptureWindow(const sdk::Rectangle& bounds) {
    if (capture_.hasWindow()) {
        driver_->moveWindow(bounds);
    }
}

void WebcamManager::switchCaptureDriver(int index) {
    const std::optional<CaptureProblem> problem = capture_.switchDriver(index);
    if (!problem) {
        return;
    }
    if (*problem == CaptureProblem::none) {
        setOverride({});
        failedGrabs_ = 0;
    } else {
        setOverride(problemText(*problem));
    }
}

void WebcamManager::closeCapture() {
    viewers_.clear();
    if (dialogs_ != nullptr) {
        dialogs_->closeAll();
    }
    capture_.close();
}

void WebcamManager::closeOwnCamera() {
    closeCapture();
    ownWindow_.closeMyWebcamWindow();
}

void WebcamManager::showDialog(WebcamDialog dialog) {
    switch (dialog) {
        case WebcamDialog::driverSource:
            if (capture_.hasWindow()) {
                driver_->showSourceDialog();
            }
            break;
        case WebcamDialog::driverFormat:
            if (capture_.hasWindow()) {
                driver_->showFormatDialog();
            }
            break;
        case WebcamDialog::chooseSource:
            if (dialogs_ != nullptr) {
                dialogs_->showSource();
            }
            break;
    }
}

void WebcamManager::showViewers() {
    if (dialogs_ != nullptr) {
        dialogs_->showViewers();
    }
}

// ---------------------------------------------------------------- viewers and state

void WebcamManager::addViewer(const sdk::WebcamViewer& viewer) {
    if (viewer.name == nullptr) {
        return;
    }
    const bool present = std::any_of(viewers_.begin(), viewers_.end(), [&](const Viewer& known) {
        return known.connectionId == viewer.connectionId && base::equalsFolded(known.name, viewer.name);
    });
    if (!present) {
        viewers_.push_back({viewer.connectionId, viewer.name});
    }
    viewersChanged();
}

void WebcamManager::removeViewer(const sdk::WebcamViewer& viewer) {
    if (viewer.name != nullptr) {
        const auto found = std::find_if(viewers_.begin(), viewers_.end(), [&](const Viewer& known) {
            return known.connectionId == viewer.connectionId && base::equalsFolded(known.name, viewer.name);
        });
        if (found != viewers_.end()) {
            viewers_.erase(found);
        }
    }
    viewersChanged();
}

void WebcamManager::dropViewer(const Viewer& viewer) {
    sdk::HostSender(host_.requests())
        .sendValue(sdk::Component::connect, sdk::ConnectCode::webcamRemoveViewer,
                   reinterpret_cast<std::intptr_t>(viewer.name.c_str()),
                   host_.engineNumber(sdk::kOwnCameraMedium, viewer.connectionId));
}

void WebcamManager::viewersChanged() {
    if (dialogs_ != nullptr) {
        dialogs_->refreshViewers();
    }
    updateWebcamStatus();
}

void WebcamManager::toggleOnline() {
    online_ = !online_;
    if (!online_) {
        viewers_.clear();
        if (dialogs_ != nullptr) {
            dialogs_->refreshViewers();
        }
    } else {
        const std::vector<std::int32_t> sessions = sessions_;  // a request may change the list
        for (const std::int32_t connectionId : sessions) {
            sdk::HostSender(host_.requests())
                .sendValue(sdk::Component::connect, sdk::ConnectCode::webcamGoOnline, connectionId,
                           host_.engineNumber(sdk::kOwnCameraMedium, connectionId));
        }
    }
    ownWindow_.updateBroadcastControls(online_);
    updateWebcamStatus();
}

void WebcamManager::togglePause() {
    paused_ = !paused_;
    ownWindow_.setPauseText(paused_);
    updateWebcamStatus();
}

std::string WebcamManager::statusText() const {
    return ownStatusText(override_, online_, paused_, static_cast<int>(viewers_.size()));
}

void WebcamManager::updateWebcamStatus() const {
    ownWindow_.showStatus(statusText());
}

void WebcamManager::setOverride(std::string text) {
    override_ = std::move(text);
    if (!override_.empty()) {
        ownWindow_.showStatus(override_);
    }
}

void WebcamManager::saveCapturedImage() {
    if (kept_ == nullptr || keptSize_ <= 0) {
        return;
    }
    const std::filesystem::path folder = host_.configDirectory() / kCapturedImagesFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    base::replaceFile(
        folder / ownCaptureFileName(host_.localTime()),
        std::string_view(reinterpret_cast<const char*>(kept_), static_cast<std::size_t>(keptSize_)));
}

void WebcamManager::bringToFront() const {
    if (ownWindow_.isOpen()) {
        ownWindow_.bringToFront();
    }
}

void WebcamManager::shutdown() {
    closeOwnCamera();
    while (!remoteViews_.empty()) {
        closeRemoteCamera(*remoteViews_.front());
    }
}

// ---------------------------------------------------------------- remote cameras

RemoteCameraView* WebcamManager::findRemoteView(std::int32_t mediumId, std::string_view name) const {
    for (const auto& view : remoteViews_) {
        if (view->mediumId() == mediumId && !view->userName().empty() &&
            base::equalsFolded(view->userName(), name)) {
            return view.get();
        }
    }
    return nullptr;
}

std::int32_t WebcamManager::routeRemoteCamera(sdk::RemoteFrame& record) {
    // A record must name its user: the name is the window's title, its file and its ini key.
    if (record.userName == nullptr || record.userName[0] == '\0') {
        record.status = sdk::RemoteFrameStatus::closed;
        return -1;
    }
    if (RemoteCameraView* view = findRemoteView(record.mediumId, record.userName)) {
        view->showRemoteFrame(record);
        return 0;
    }
    if (record.status != sdk::RemoteFrameStatus::opened) {
        record.status = sdk::RemoteFrameStatus::closed;
        return -1;
    }
    auto view = std::make_unique<RemoteCameraView>(*this, host_, settings_, list_);
    RemoteCameraView& added = *view;
    view->showRemoteFrame(record);
    remoteViews_.push_back(std::move(view));
    added.addListEntry();
    return 0;
}

void WebcamManager::closeRemoteCamera(RemoteCameraView& view) {
    const auto found =
        std::find_if(remoteViews_.begin(), remoteViews_.end(),
                     [&](const std::unique_ptr<RemoteCameraView>& listed) { return listed.get() == &view; });
    if (found == remoteViews_.end()) {
        return;
    }
    const std::unique_ptr<RemoteCameraView> closing = std::move(*found);
    remoteViews_.erase(found);
    closing->finishClose();
}

}  // namespace talk::webcam
