#pragma once

namespace halvek::bench
{
// Xvfb reports no refresh rate, and without a window manager's work area JUCE does not even look
// for one, so its windows pace their frames at a 100 Hz fallback where a user's desktop runs at
// 60 Hz. On a virtual display of our own, this gives the screen a 60 Hz mode of its own size and
// the work area a window manager would publish; any other display is left as it is.
void makeOwnVirtualDisplayLikeADesktop();
} // namespace halvek::bench
