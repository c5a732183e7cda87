#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace halvek::test
{
/** A home of the test's own, made empty and given to HOME while it lives, so that nothing a test saves or
    chooses reaches another test or the user: the user's presets and the settings under ~/.config alike. */
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();

    juce::File folder() const { return home; }

    /** Every file under the home, with its bytes: what a refused change must leave as it was. */
    std::map<juce::String, juce::MemoryBlock> snapshot() const;

private:
    juce::String previous, previousConfig;
    juce::File home;
};
} // namespace halvek::test
