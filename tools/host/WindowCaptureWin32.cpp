/*
 * Copies a window's client area into a juce::Image through GDI: from the screen into a bitmap,
 * from there into an array of 32-bit pixels, and then pixel by pixel into the image. Failure at a
 * checked step yields an invalid image.
 */
#include "WindowCapture.h"

#include <windows.h>

namespace halvek::host
{
juce::Image captureWindow (juce::Component& topLevel)
{
    auto* peer = topLevel.getPeer();
    if (peer == nullptr)
        return {};

    auto* window = static_cast<HWND> (peer->getNativeHandle());
    RECT client {};
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height. An
    // empty one, as a minimised window may have, gives no picture.
    if (! GetClientRect (window, &client) || client.right <= 0 || client.bottom <= 0)
        return {};

    const int width = client.right;
    const int height = client.bottom;

    // Copies what the window shows on screen, so the plug-in's own child window is included.
    HDC windowDC = GetDC (window);
    HDC memoryDC = CreateCompatibleDC (windowDC);
    HBITMAP bitmap = CreateCompatibleBitmap (windowDC, width, height);
    auto* previous = SelectObject (memoryDC, bitmap);
    const bool copied = BitBlt (memoryDC, 0, 0, width, height, windowDC, 0, 0, SRCCOPY) != 0;
    // The bitmap has to leave the memory context first: GetDIBits requires one that is not
    // selected, and a selected bitmap cannot be deleted.
    SelectObject (memoryDC, previous);

    juce::Image image;
    if (copied)
    {
        BITMAPINFO format {};
        format.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
        format.bmiHeader.biWidth = width;
        format.bmiHeader.biHeight = -height; // top row first, as juce::Image stores it
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;

        juce::HeapBlock<juce::uint32> rows (static_cast<size_t> (width) * static_cast<size_t> (height));
        // The result is the number of rows copied, so a partial copy leaves the image invalid.
        if (GetDIBits (memoryDC, bitmap, 0, static_cast<UINT> (height), rows.get(), &format, DIB_RGB_COLORS) == height)
        {
            image = juce::Image (juce::Image::RGB, width, height, false);
            const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                {
                    // At 32 bits a pixel the rows need no padding, so the index is simply y *
                    // width + x. Red sits in bits 16 to 23: 0x00336699 splits into 0x33, 0x66 and
                    // 0x99.
                    const auto pixel = rows[static_cast<size_t> (y * width + x)];
                    pixels.setPixelColour (x, y, juce::Colour (static_cast<juce::uint8> (pixel >> 16), static_cast<juce::uint8> (pixel >> 8),
                                                               static_cast<juce::uint8> (pixel)));
                }
        }
    }

    // Reached whether or not the copy worked. A context from GetDC is released, while one that was
    // created is deleted.
    DeleteObject (bitmap);
    DeleteDC (memoryDC);
    ReleaseDC (window, windowDC);
    return image;
}

// Windows reports window-system errors to the caller; nothing ends the process.
void keepGoingOnWindowSystemErrors() {}
} // namespace halvek::host
