#include "host/toolkit/picture_frame.h"

#include <algorithm>

namespace host {

PictureFrame pictureFrame(int width, int height, int boxWidth, int boxHeight, bool fit) {
    if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0) {
        return {};
    }
    if (fit) {
        // The largest size of the same shape that the box holds; the side that touches the box
        // first decides, and the other keeps at least a pixel.
        const long long across = static_cast<long long>(width) * boxHeight;
        const long long down = static_cast<long long>(height) * boxWidth;
        if (across >= down) {
            height = std::max(1, static_cast<int>(down / width));
            width = boxWidth;
        } else {
            width = std::max(1, static_cast<int>(across / height));
            height = boxHeight;
        }
    }
    return {(boxWidth - width) / 2, (boxHeight - height) / 2, width, height};
}

}  // namespace host
