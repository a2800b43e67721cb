#include "host/toolkit/picture_frame.h"

#include <gtest/gtest.h>

namespace {

struct Frame {
    int left, top, width, height;
};

void expectFrame(const host::PictureFrame& got, const Frame& want) {
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
}

TEST(PictureFrame, FittedPicturesKeepTheirShape) {
    // A camera picture in a square buddy-icon box, a tall picture, one that is already the size.
    expectFrame(host::pictureFrame(160, 120, 48, 48, true), {0, 6, 48, 36});
    expectFrame(host::pictureFrame(30, 90, 48, 48, true), {16, 0, 16, 48});
    expectFrame(host::pictureFrame(48, 48, 48, 48, true), {0, 0, 48, 48});
    // A small picture grows to the box.
    expectFrame(host::pictureFrame(16, 16, 48, 32, true), {8, 0, 32, 32});
}

TEST(PictureFrame, UnfittedPicturesKeepTheirSizeCentred) {
    expectFrame(host::pictureFrame(160, 120, 160, 120, false), {0, 0, 160, 120});
    expectFrame(host::pictureFrame(16, 16, 48, 48, false), {16, 16, 16, 16});
    // Larger than the box: it overhangs on both sides and is clipped there.
    expectFrame(host::pictureFrame(100, 20, 50, 20, false), {-25, 0, 100, 20});
}

TEST(PictureFrame, EmptySizesDrawNothing) {
    expectFrame(host::pictureFrame(0, 10, 48, 48, true), {0, 0, 0, 0});
    expectFrame(host::pictureFrame(10, 10, 0, 48, false), {0, 0, 0, 0});
    // An extreme shape still shows one pixel line.
    expectFrame(host::pictureFrame(10000, 1, 48, 48, true), {0, 23, 48, 1});
}

}  // namespace
