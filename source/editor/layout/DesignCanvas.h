#pragma once

// Rectangles of the panel in design-canvas units (the backdrop's coordinate system,
// 2048 x 683); the editor, the artwork generator and the preview all register to these.
namespace halvek
{
struct DesignRect
{
    int x, y, w, h;
};

struct DesignSpan
{
    int xa, xb, ya, yb; // ends exclusive
};

inline constexpr int designWidth = 2048;
inline constexpr int designHeight = 683;

inline constexpr int sectionCount = 5;
inline constexpr int dialCount = 7;

inline constexpr int sectionColumnTop = 195;
inline constexpr int sectionColumnHeight = 364;
inline constexpr int sectionColumnX[sectionCount] = { 365, 605, 893, 1135, 1390 };
inline constexpr int sectionColumnWidth[sectionCount] = { 229, 276, 231, 245, 245 };

constexpr DesignRect sectionColumnArea (int row)
{
    return { sectionColumnX[row], sectionColumnTop, sectionColumnWidth[row], sectionColumnHeight };
}

// By dial index: INPUT, OUTPUT, then one per section row.
inline constexpr DesignRect knobAreas[dialCount] = {
    { 104, 481, 68, 68 }, { 240, 481, 68, 68 }, { 434, 402, 94, 94 }, { 702, 419, 86, 86 },
    { 963, 405, 92, 92 }, { 1210, 403, 94, 94 }, { 1468, 403, 94, 94 },
};

inline constexpr DesignRect sectionArtAreas[sectionCount] = {
    { 377, 233, 211, 170 }, { 614, 246, 263, 165 }, { 900, 233, 222, 167 },
    { 1144, 234, 228, 163 }, { 1399, 233, 231, 165 },
};

inline constexpr const char* sectionLabels[sectionCount] = { "BODY", "TAPE", "GLISK", "ATTACK", "DENSITY" };

inline constexpr DesignRect sectionLabelAreas[sectionCount] = {
    { 385, 198, 188, 39 }, { 631, 198, 224, 39 }, { 913, 198, 191, 39 },
    { 1155, 198, 205, 39 }, { 1410, 198, 205, 39 },
};

inline constexpr DesignRect reelAreas[2] = { { 617, 249, 126, 125 }, { 748, 249, 125, 125 } };
inline constexpr DesignRect faderCapArea { 1696, 346, 45, 44 };

inline constexpr int tapeLampCentreX[2] = { 652, 841 };
inline constexpr int tapeLampTop = 377;
inline constexpr int tapeLampSize = 36;

inline constexpr DesignRect inputDialArea { 94, 446, 88, 105 };
inline constexpr DesignRect outputDialArea { 230, 446, 88, 105 };
inline constexpr DesignRect limiterPanelArea { 1662, 196, 302, 362 };
inline constexpr DesignRect limiterSwitchArea { 1891, 203, 60, 30 };
inline constexpr DesignRect faderAreas[2] = { { 1674, 285, 89, 253 }, { 1785, 285, 88, 253 } };
// The faders' value boxes lie across the feet of their areas and scale with the panel (48 x 17
// pixels at 1200 x 400); the faders' slots end above them, so the values read on the plate.
inline constexpr int faderValueBoxWidth = 82, faderValueBoxHeight = 29;
inline constexpr DesignRect limiterMeterArea { 1893, 253, 61, 281 };
inline constexpr DesignRect thresholdCaptionArea { 1666, 250, 109, 31 };
inline constexpr DesignRect releaseCaptionArea { 1787, 250, 92, 31 };

inline constexpr DesignRect brandPlateArea { 1447, 580, 136, 30 };
inline constexpr DesignRect brandMarkArea { 1467, 586, 19, 18 };
inline constexpr DesignRect brandTextArea { 1490, 583, 72, 24 };
inline constexpr DesignRect brandLampArea { 1561, 587, 16, 16 };
inline constexpr DesignRect clipLampArea { 187, 543, 39, 38 };
inline constexpr DesignRect cardWindowArea { 115, 163, 185, 216 };
inline constexpr DesignRect cardRestArea { 146, 190, 125, 175 };

inline constexpr int labelStripTop = 198;
inline constexpr int labelStripBottom = 237;

// Painted captions the editor removes from its copy of the backdrop: the five section
// labels, the limiter's THRESHOLD caption, and the playing card with the maker lines.
inline constexpr int erasureRegionCount = 7;
inline constexpr DesignSpan erasureRegions[erasureRegionCount] = {
    { 385, 385 + 188, labelStripTop, labelStripBottom },
    { 631, 631 + 224, labelStripTop, labelStripBottom },
    { 913, 913 + 191, labelStripTop, labelStripBottom },
    { 1155, 1155 + 205, labelStripTop, labelStripBottom },
    { 1410, 1410 + 205, labelStripTop, labelStripBottom },
    { 1665, 1776, 246, 284 },
    { 132, 286, 185, 371 },
};
} // namespace halvek
