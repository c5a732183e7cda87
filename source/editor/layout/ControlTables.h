/*
 * Holds the fixed names, text colours and positions of the dials and faders, in tables read by
 * index. Their order has to match the other tables indexed by dial or section.
 */
#pragma once

#include "layout/DesignCanvas.h"

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
// By dial index: INPUT, OUTPUT, then the section dials in section-table order.
struct DialIdentity
{
    const char* name;
    juce::uint32 textColour;
};

inline constexpr DialIdentity dialIdentities[dialCount] = {
    { "INPUT", 0xff33271b },  { "OUTPUT", 0xff33271b }, { "BODY", 0xfff9e6c6 },    { "TAPE", 0xfff9e6c6 },
    { "GLISK", 0xfff9e6c6 }, { "ATTACK", 0xfff9e6c6 }, { "DENSITY", 0xfff9e6c6 },
};

// Added to a section row to get its dial index: GLISK is row 2, so its dial is 4.
inline constexpr int firstSectionDial = 2;
inline constexpr int sectionDialWidth = 158;
inline constexpr int sectionDialBottom = 556;
inline constexpr int fullPanelSectionDialTop = 402;
inline constexpr int fullPanelSectionDialHeight = 151;
// In design units, each within one unit of the middle of that section's knobAreas entry: for
// GLISK, 963 + 92 / 2 = 1009.
inline constexpr int fullPanelSectionDialCentreX[sectionCount] = { 482, 746, 1009, 1257, 1514 };

struct FaderIdentity
{
    const char* name;
    const char* parameterId;
    const char* tooltip;
};

inline constexpr FaderIdentity faderIdentities[2] = {
    { "Threshold", "limiter_threshold", "Threshold (dB)" },
    { "Release", "limiter_release", "Release (original Brantell control)" },
};
} // namespace halvek
