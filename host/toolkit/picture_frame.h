#pragma once
/// Where a picture goes inside the control that shows it.

namespace host {

/// The picture's place relative to the box's corner.
struct PictureFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// A picture of that size centred in a box of that size: at its own size (it may overhang and be
/// clipped), or fitted, as large as the box holds with the picture's shape kept. Empty when either
/// size is empty.
PictureFrame pictureFrame(int width, int height, int boxWidth, int boxHeight, bool fit);

}  // namespace host
