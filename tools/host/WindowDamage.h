#pragma once

#include <memory>

namespace halvek::host
{
// What the X server is asked to draw into a window and every window inside it (a hosted editor
// draws into a child window of its own): how many frames, and how many pixels in all, each counted
// once. Watched on a connection of its own, so it costs the watched program nothing but the reading.
class WindowDamage
{
public:
    explicit WindowDamage (unsigned long topLevelWindow);
    ~WindowDamage();

    // Reads what has been drawn since the last call: a frame is a burst of drawing with no gap of
    // two milliseconds or more inside it.
    void collect();

    long frames() const noexcept { return frameCount; }
    double pixels() const noexcept { return pixelCount; }

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
    long frameCount = 0;
    double pixelCount = 0.0;
    unsigned long lastDrawnMs = 0;
};
} // namespace halvek::host
