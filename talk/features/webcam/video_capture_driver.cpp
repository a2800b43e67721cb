#include "talk/features/webcam/video_capture_driver.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "talk/features/webcam/frame_conversion.h"

namespace talk::webcam {
namespace {

/// The child id of the capture window inside its control.
constexpr int kCaptureWindowId = 1000;
/// The codec type of video decompressors, "vidc".
constexpr DWORD kVideoCodecType = mmioFOURCC('v', 'i', 'd', 'c');
/// The length of the driver name and version buffers.
constexpr int kDescriptionLength = 1024;

static_assert(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) == sizeof(DeviceFormat));
static_assert(offsetof(BITMAPINFOHEADER, biBitCount) == offsetof(DeviceFormat, bitCount));
static_assert(offsetof(BITMAPINFOHEADER, biCompression) == offsetof(DeviceFormat, compression));
static_assert(offsetof(BITMAPINFOHEADER, biClrImportant) == offsetof(DeviceFormat, coloursImportant));

LRESULT CALLBACK onCaptureStream(HWND, VIDEOHDR*) {
    return 0;
}
LRESULT CALLBACK onCaptureStatus(HWND, int, LPCSTR) {
    return 0;
}

/// An open codec, closed with its owner.
class Codec {
public:
    Codec(DWORD handler, UINT mode) : codec_(::ICOpen(kVideoCodecType, handler, mode)) {}
    Codec(const Codec&) = delete;
    Codec& operator=(const Codec&) = delete;
    ~Codec() {
        if (codec_ != nullptr) {
            ::ICClose(codec_);
        }
    }
    HIC get() const { return codec_; }

private:
    HIC codec_;
};

/// The frame's whole format: its header and colour table, in the size the device reports.
std::vector<std::uint8_t> readFullFormat(HWND window) {
    const auto size = static_cast<DWORD>(::SendMessageA(window, WM_CAP_GET_VIDEOFORMAT, 0, 0));
    if (size < sizeof(BITMAPINFOHEADER)) {
        return {};
    }
    std::vector<std::uint8_t> format(size);
    if (::SendMessageA(window, WM_CAP_GET_VIDEOFORMAT, size, reinterpret_cast<LPARAM>(format.data())) == 0) {
        return {};
    }
    return format;
}

/// Unpacks a compressed frame into 5-5-5 rows of the frame's own size (each padded to four bytes),
/// with both the output header and the buffer taken from that size.
bool decodeToRgb555(const BITMAPINFOHEADER& input, const void* bits, std::vector<std::uint8_t>& output,
                    FrameFormat& outputFormat) {
    const LONG width = input.biWidth;
    const LONG height = input.biHeight < 0 ? -input.biHeight : input.biHeight;
    if (width <= 0 || height <= 0) {
        return false;
    }
    outputFormat = FrameFormat{static_cast<int>(width), static_cast<int>(height), 16, kUncompressed, {}};
    const std::size_t rowLength = sourceRowLength(outputFormat).value_or(0);
    BITMAPINFOHEADER unpacked{};
    unpacked.biSize = sizeof unpacked;
    unpacked.biWidth = width;
    unpacked.biHeight = height;
    unpacked.biPlanes = 1;
    unpacked.biBitCount = 16;
    unpacked.biCompression = BI_RGB;
    unpacked.biSizeImage = static_cast<DWORD>(rowLength * static_cast<std::size_t>(height));

    Codec codec(input.biCompression, ICMODE_DECOMPRESS);
    if (codec.get() == nullptr) {
        return false;
    }
    auto* in = const_cast<BITMAPINFOHEADER*>(&input);
    const auto query = [&](UINT message) {
        return ::ICSendMessage(codec.get(), message, reinterpret_cast<DWORD_PTR>(in),
                               reinterpret_cast<DWORD_PTR>(&unpacked)) == ICERR_OK;
    };
    if (!query(ICM_DECOMPRESS_QUERY) || !query(ICM_DECOMPRESS_BEGIN)) {
        return false;
    }
    output.assign(unpacked.biSizeImage, 0);
    const DWORD result = ::ICDecompress(codec.get(), ICDECOMPRESS_NOTKEYFRAME, in, const_cast<void*>(bits),
                                        &unpacked, output.data());
    ::ICSendMessage(codec.get(), ICM_DECOMPRESS_END, 0, 0);
    return result == ICERR_OK;
}

}  // namespace

VideoCaptureDriver::~VideoCaptureDriver() {
    destroyWindow();
}

std::optional<std::string> VideoCaptureDriver::driverDescription(int index) const {
    char name[kDescriptionLength]{};
    char version[kDescriptionLength]{};
    if (!::capGetDriverDescriptionA(static_cast<WORD>(index), name, sizeof name, version, sizeof version)) {
        return std::nullopt;
    }
    return std::string(name) + " - " + version;
}

bool VideoCaptureDriver::createWindow(const CaptureControl& control, FrameSink& sink) {
    const DWORD style = WS_CHILD | (control.visible ? WS_VISIBLE : 0);
    window_.reset(::capCreateCaptureWindowA("Capture Window", style, control.bounds.left, control.bounds.top,
                                            control.bounds.right - control.bounds.left,
                                            control.bounds.bottom - control.bounds.top,
                                            static_cast<HWND>(control.parent), kCaptureWindowId));
    if (!window_) {
        return false;
    }
    sink_ = &sink;
    ::SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

void VideoCaptureDriver::destroyWindow() {
    if (window_) {
        installCallbacks(false);
        ::SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
    }
    window_.reset();
    sink_ = nullptr;
}

void VideoCaptureDriver::showWindow(bool shown) {
    ::ShowWindow(window_.get(), shown ? SW_SHOWNA : SW_HIDE);
}

void VideoCaptureDriver::moveWindow(const sdk::Rectangle& bounds) {
    ::SetWindowPos(window_.get(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                   bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool VideoCaptureDriver::connect(int index) {
    if (!window_ ||
        ::SendMessageA(window_.get(), WM_CAP_DRIVER_CONNECT, static_cast<WPARAM>(index), 0) == 0) {
        return false;
    }
    static const char kNowhere[] = "NUL";
    ::SendMessageA(window_.get(), WM_CAP_FILE_SET_CAPTURE_FILEA, 0, reinterpret_cast<LPARAM>(kNowhere));
    installCallbacks(true);
    return true;
}

void VideoCaptureDriver::installCallbacks(bool install) {
    HWND window = window_.get();
    ::SendMessageA(window, WM_CAP_SET_CALLBACK_VIDEOSTREAM, 0,
                   install ? reinterpret_cast<LPARAM>(&onCaptureStream) : 0);
    ::SendMessageA(window, WM_CAP_SET_CALLBACK_ERRORA, 0,
                   install ? reinterpret_cast<LPARAM>(&onCaptureStatus) : 0);
    ::SendMessageA(window, WM_CAP_SET_CALLBACK_STATUSA, 0,
                   install ? reinterpret_cast<LPARAM>(&onCaptureStatus) : 0);
    ::SendMessageA(window, WM_CAP_SET_CALLBACK_FRAME, 0,
                   install ? reinterpret_cast<LPARAM>(&onCaptureFrame) : 0);
}

void VideoCaptureDriver::disconnect() {
    if (window_) {
        ::SendMessageA(window_.get(), WM_CAP_DRIVER_DISCONNECT, 0, 0);
    }
}

std::optional<DeviceFormat> VideoCaptureDriver::videoFormat() {
    if (!window_) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> full = readFullFormat(window_.get());
    if (full.empty()) {
        return std::nullopt;
    }
    DeviceFormat format{};
    std::memcpy(&format, full.data(), std::min(full.size(), sizeof format));
    return format;
}

bool VideoCaptureDriver::setVideoFormat(const DeviceFormat& format) {
    DeviceFormat copy = format;
    return window_ && ::SendMessageA(window_.get(), WM_CAP_SET_VIDEOFORMAT, sizeof copy,
                                     reinterpret_cast<LPARAM>(&copy)) != 0;
}

void VideoCaptureDriver::openSingleFrame() {
    ::SendMessageA(window_.get(), WM_CAP_SINGLE_FRAME_OPEN, 0, 0);
}

void VideoCaptureDriver::closeSingleFrame() {
    ::SendMessageA(window_.get(), WM_CAP_SINGLE_FRAME_CLOSE, 0, 0);
}

bool VideoCaptureDriver::grabFrame() {
    return window_ && ::SendMessageA(window_.get(), WM_CAP_SINGLE_FRAME, 0, 0) != 0;
}

void VideoCaptureDriver::showSourceDialog() {
    ::SendMessageA(window_.get(), WM_CAP_DLG_VIDEOSOURCE, 0, 0);
}

void VideoCaptureDriver::showFormatDialog() {
    ::SendMessageA(window_.get(), WM_CAP_DLG_VIDEOFORMAT, 0, 0);
}

LRESULT CALLBACK VideoCaptureDriver::onCaptureFrame(HWND window, VIDEOHDR* header) {
    auto* driver = reinterpret_cast<VideoCaptureDriver*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (driver != nullptr && header != nullptr && header->lpData != nullptr) {
        driver->deliver(*header);
    }
    return 0;
}

void VideoCaptureDriver::deliver(const VIDEOHDR& header) {
    if (sink_ == nullptr) {
        return;
    }
    const std::vector<std::uint8_t> full = readFullFormat(window_.get());
    if (full.empty()) {
        return;
    }
    BITMAPINFOHEADER info;
    std::memcpy(&info, full.data(), sizeof info);
    const DWORD used = header.dwBytesUsed != 0 ? header.dwBytesUsed : header.dwBufferLength;
    const std::span<const std::uint8_t> bits(header.lpData, used);

    FrameFormat format{static_cast<int>(info.biWidth),
                       static_cast<int>(info.biHeight),
                       static_cast<int>(info.biBitCount),
                       info.biCompression,
                       {}};
    if (sourceRowLength(format)) {
        // The colour table follows the header; a palette layout reads at most its 2^bits entries.
        const std::size_t tableOffset = std::min<std::size_t>(info.biSize, full.size());
        std::vector<PaletteEntry> palette((full.size() - tableOffset) / sizeof(PaletteEntry));
        if (!palette.empty()) {
            std::memcpy(palette.data(), full.data() + tableOffset, palette.size() * sizeof(PaletteEntry));
        }
        format.palette = palette;
        sink_->onFrame(format, bits);
        return;
    }
    std::vector<std::uint8_t> unpacked;
    FrameFormat unpackedFormat;
    if (decodeToRgb555(info, header.lpData, unpacked, unpackedFormat)) {
        sink_->onFrame(unpackedFormat, unpacked);
    }
}

}  // namespace talk::webcam
