#pragma once

#include <juce_core/juce_core.h>

namespace halvek
{
/** Text as juce::String's number reader should read it. That reader overflows on an exponent of
    ten or more digits, so such an exponent is cut to six nines: beyond any double either way, it
    reads as the same infinite or vanishing value. Everything else is returned as it came. */
inline juce::String withBoundedExponents (const juce::String& text)
{
    constexpr int longestExponent = 6;

    if (! text.containsAnyOf ("eE"))
        return text;

    juce::String bounded;
    auto rest = text.getCharPointer();

    while (! rest.isEmpty())
    {
        const auto c = rest.getAndAdvance();
        bounded += juce::String::charToString (c);

        if (c != 'e' && c != 'E')
            continue;

        if (*rest == '+' || *rest == '-')
            bounded += juce::String::charToString (rest.getAndAdvance());

        const auto digitsStart = rest;
        int significant = 0;
        for (bool leading = true; rest.isDigit(); ++rest)
            if (! (leading && *rest == '0'))
            {
                leading = false;
                ++significant;
            }

        bounded += significant > longestExponent ? juce::String::repeatedString ("9", longestExponent)
                                                 : juce::String (digitsStart, rest);
    }

    return bounded;
}
} // namespace halvek
