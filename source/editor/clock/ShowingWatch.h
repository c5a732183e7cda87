#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvek
{
// Whether a component is on screen, as juce::Component::isShowing answers, for a clock that asks
// every tick. isShowing asks the window system whether the window is minimised, which on X11 is a
// round trip to the server: at 60 ticks a second that cost the message thread more than an idle
// tick's work. That one answer is asked again only after a quarter of a second; the visibility of
// the component and its parents and whether it has a window are read every time.
class ShowingWatch
{
public:
    bool isShowing (const juce::Component& component, double nowMs)
    {
        for (auto* c = &component; c != nullptr; c = c->getParentComponent())
            if (! c->isVisible())
                return forget();

        auto* peer = component.getPeer();
        if (peer == nullptr)
            return forget();

        if (peer != askedPeer || nowMs >= nextAskMs)
        {
            minimised = peer->isMinimised();
            askedPeer = peer;
            nextAskMs = nowMs + askEveryMs;
        }
        return ! minimised;
    }

private:
    static constexpr double askEveryMs = 250.0;

    bool forget() noexcept
    {
        askedPeer = nullptr;
        return false;
    }

    const juce::ComponentPeer* askedPeer = nullptr;
    double nextAskMs = 0.0;
    bool minimised = false;
};
} // namespace halvek
