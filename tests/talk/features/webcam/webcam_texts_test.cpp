/*
 * Checks the functions that build the webcam's status lines and file names, with fixed times and
 * names and without a host or a window.
 */
#include "talk/features/webcam/webcam_texts.h"

#include <gtest/gtest.h>

namespace talk::webcam {
namespace {

base::CivilTime at(std::int64_t year, int month, int day, int hour, int minute, int second) {
    return base::CivilTime{year, month, day, hour, minute, second, 0};
}

// The first case that applies wins: an error text, then offline, then paused, then the count. Only
// a count of 1 takes the singular.
TEST(WebcamTexts, OwnStatusLine) {
    EXPECT_EQ(ownStatusText("", true, false, 0), "0 users connected.");
    EXPECT_EQ(ownStatusText("", true, false, 1), "1 user connected.");
    EXPECT_EQ(ownStatusText("", true, false, 2), "2 users connected.");
    EXPECT_EQ(ownStatusText("", true, true, 2), "Paused.");
    EXPECT_EQ(ownStatusText("", false, true, 2), "Offline.");
    EXPECT_EQ(ownStatusText("No webcam found.", false, true, 2), "No webcam found.");
}

// Hours 0 and 12 both read 12, and 23 becomes 11 PM.
TEST(WebcamTexts, LastImageOnTheTwelveHourClock) {
    EXPECT_EQ(lastImageText(at(2002, 7, 3, 0, 5, 9)), "Last image at (12:05:09 AM)");
    EXPECT_EQ(lastImageText(at(2002, 7, 3, 12, 30, 0)), "Last image at (12:30:00 PM)");
    EXPECT_EQ(lastImageText(at(2002, 7, 3, 23, 59, 59)), "Last image at (11:59:59 PM)");
    EXPECT_EQ(lastImageText(at(2002, 7, 3, 9, 4, 5)), "Last image at (09:04:05 AM)");
}

// File names keep the 24-hour clock: 21 stays 21.
TEST(WebcamTexts, CapturedPictureNames) {
    EXPECT_EQ(ownCaptureFileName(at(2002, 7, 3, 9, 4, 5)), "MyWebCam - 07-03-2002 - 09-04-05.jpg");
    EXPECT_EQ(remoteCaptureFileName("a/b:c", at(2002, 7, 3, 21, 4, 5)), "abc - 07-03-2002 - 21-04-05.jpg");
    EXPECT_EQ(remotePictureFileName("a/b:c"), "webcam-abc");
}

// Separators are dropped, so four dots remain; each control character becomes an underscore.
// Windows reserves "con" and ignores trailing dots and spaces. A name left empty becomes "_".
TEST(WebcamTexts, UserNamesCannotLeaveTheirFolder) {
    EXPECT_EQ(userFileName("..\\..\\evil"), "....evil");
    EXPECT_EQ(userFileName("line\r\nbreak"), "line__break");
    EXPECT_EQ(userFileName("con"), "_con");
    EXPECT_EQ(userFileName("trailing. "), "trailing");
    EXPECT_EQ(userFileName("/"), "_");
}

}  // namespace
}  // namespace talk::webcam
