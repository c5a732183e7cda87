#pragma once

namespace halvek::bench
{
// Xvfb reports no refresh rate, and without a window manager's work area JUCE does not even look
// for one, so its windows pace their frames at a 100 Hz fallback where a user's desktop runs at
// 60 Hz. On a virtual display of our own, this gives the screen a mode of its own size at that rate
// (or another, 0 for none, as a faster monitor or a display that reports no rate) and the work area
// a window manager would publish; any other display is left as it is.
void makeOwnVirtualDisplayLikeADesktop (int refreshHz);
} // namespace halvek::bench
