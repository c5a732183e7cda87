#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace halvek
{
// The areas one clock tick found changed, in the coordinates of the component to repaint.
// Fixed capacity: a tick allocates nothing.
class RepaintList
{
public:
    struct Request
    {
        juce::Component* component;
        juce::Rectangle<int> area;
    };

    void clear() noexcept { count = 0; }

    void add (juce::Component& component, juce::Rectangle<int> area) noexcept
    {
        jassert (count < (int) requests.size());
        if (! area.isEmpty() && count < (int) requests.size())
            requests[(size_t) count++] = { &component, area };
    }

    void addWhole (juce::Component& component) noexcept { add (component, component.getLocalBounds()); }

    void repaintAll() const
    {
        for (const auto& request : *this)
            request.component->repaint (request.area);
    }

    bool isEmpty() const noexcept { return count == 0; }
    int size() const noexcept { return count; }
    const Request* begin() const noexcept { return requests.data(); }
    const Request* end() const noexcept { return requests.data() + count; }

private:
    std::array<Request, 48> requests {};
    int count = 0;
};
} // namespace halvek
