#pragma once
/// Drawing decoded frames into a device context: plain, stretched, with a key colour left out (the
/// masked blit), and the grey conversion of the black-and-white mode.

#include <windows.h>

#include "richtext/pictures/decoded_picture.h"
#include "win32/unique_handle.h"

namespace richtext {

/// A 32-bit top-down DIB section holding one frame's pixels; null for an empty frame.
win32::Bitmap frameBitmap(const DecodedPicture& picture, int frame);

/// Draws `bitmap` with `keyColour` (a COLORREF) transparent, its source rectangle at (x, y),
/// stretched to `stretchWidth` x `stretchHeight` when `stretch`. False for a negative size.
bool drawMaskedBitmap(HBITMAP bitmap, int width, int height, COLORREF keyColour, HDC dc, int x, int y,
                      int sourceX, int sourceY, bool stretch, int stretchWidth, int stretchHeight);

/// Draws a frame with its top left at (x, y), `width` wide (squeezed or stretched) and at its own
/// height; the transparent pixels of GIF and icon frames are left out.
void drawPictureFrame(HDC dc, const DecodedPicture& picture, int frame, int x, int y, int width);

/// Draws the part (sourceX, sourceY, width, height) of a frame at (x, y) with the key colour of the
/// picture's kind left out: how an emoticon is cut from the skin's strip.
void drawPictureRegion(HDC dc, const DecodedPicture& picture, int frame, int sourceX, int sourceY, int width,
                       int height, int x, int y);

/// Turns a rectangle of a device context grey in place.
void drawBitmapGray(HDC dc, int x, int y, int width, int height);

}  // namespace richtext
