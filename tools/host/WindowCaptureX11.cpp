/*
 * Reads a window's pixels from the X server over a short-lived connection and converts them to a
 * juce::Image, using the colour masks the server reports. It also installs an error handler for
 * the whole process, under which a failed request comes back to its caller as a failed result
 * instead of ending the program.
 */
#include "WindowCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace halvek::host
{
juce::Image captureWindow (juce::Component& topLevel)
{
    auto* peer = topLevel.getPeer();
    if (peer == nullptr)
        return {};

    // A connection of our own: JUCE's is private to it, and window IDs are the server's.
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};

    // The native handle is the window's ID carried in a pointer, not an address to follow.
    const auto window = static_cast<::Window> (reinterpret_cast<juce::pointer_sized_uint> (peer->getNativeHandle()));
    XWindowAttributes attributes {};
    juce::Image image;

    if (XGetWindowAttributes (display, window, &attributes) != 0 && attributes.width > 0 && attributes.height > 0)
    {
        if (XImage* shot = XGetImage (display, window, 0, 0, static_cast<unsigned> (attributes.width),
                                      static_cast<unsigned> (attributes.height), AllPlanes, ZPixmap))
        {
            image = juce::Image (juce::Image::RGB, attributes.width, attributes.height, false);
            const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
            // Moves the colour's field down to bit 0 and stretches it to 0..255. For the mask
            // 0xf800 the shift is 11 and the mask becomes 0x1f, so a field of 31 gives 255 and one
            // of 16 gives 131. An empty mask gives 0, with jmax preventing a division by zero.
            const auto channel = [] (unsigned long pixel, unsigned long mask) {
                int shift = 0;
                while (mask != 0 && (mask & 1) == 0)
                {
                    mask >>= 1;
                    ++shift;
                }
                return static_cast<juce::uint8> (((pixel >> shift) & mask) * 255 / juce::jmax (1ul, mask));
            };

            for (int y = 0; y < attributes.height; ++y)
                for (int x = 0; x < attributes.width; ++x)
                {
                    const auto pixel = XGetPixel (shot, x, y);
                    pixels.setPixelColour (x, y, juce::Colour (channel (pixel, shot->red_mask), channel (pixel, shot->green_mask),
                                                               channel (pixel, shot->blue_mask)));
                }
            XDestroyImage (shot);
        }
    }

    XCloseDisplay (display);
    return image;
}

void keepGoingOnWindowSystemErrors()
{
    // Xlib keeps one handler per process, so this covers JUCE's connection too, and a later
    // XSetErrorHandler call replaces it.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
}
} // namespace halvek::host
