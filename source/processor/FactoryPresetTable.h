#pragma once

#include <array>

namespace halvek
{
/** A single-section module's preset: its amount, the section on. Variant = row of the section table. */
struct SectionPresetRow
{
    int variant;
    const char* name;
    const char* description;
    float amount;
};

/** A Tamsel Master preset. A section at 0 is switched off, so its lamp shows it is not used. */
struct MasterPresetRow
{
    const char* name;
    const char* description;
    float inputDb, body, density, tape, glisk, attack, outputDb;
    bool limiter;
    float thresholdDb, releaseMs;
};

// Chosen by --report on the demo at -14 LUFS, each apart from its neighbours in loudness or peak level. A Tamsel
// Master preset without its limiter keeps that mix under full scale; a single section has no output trim, so
// its strong settings expect headroom or a limiter after it.
inline constexpr std::array<SectionPresetRow, 20> sectionPresetRows { {
    { 2, "Gentle Air", "a light lift of the top octave for a mix that is nearly there", 0.15f },
    { 2, "Open Top", "more openness and detail for a mix that sounds closed in", 0.35f },
    { 2, "Bright Air", "clear, present highs for a dull or dark master", 0.6f },
    { 2, "Sparkle", "strong excitement of the highs, for dark stems and old recordings", 0.85f },
    { 0, "Subtle Warmth", "a little weight under the mix without more boom", 0.2f },
    { 0, "Full Low End", "a fuller, rounder bottom for a lean mix", 0.45f },
    { 0, "Heavy Weight", "a big, solid low end for electronic and hip-hop masters", 0.7f },
    { 0, "Thin Mix Rescue", "as much body as it has, for a mix that lacks it badly", 0.95f },
    { 1, "Light Saturation", "a hint of tape: softer edges, a little glue", 0.2f },
    { 1, "Warm Tape", "the warmth and rounding of a well-driven tape machine", 0.45f },
    { 1, "Hot Tape", "tape pushed hard: thicker, darker, audibly saturated", 0.7f },
    { 1, "Driven", "saturation as an effect, for rock and lo-fi masters", 0.95f },
    { 3, "Soft Transients", "a touch more definition on drums without harshness", 0.2f },
    { 3, "Punchy Drums", "drums that hit harder and come forward", 0.45f },
    { 3, "Snap", "sharp, fast attacks for dance and pop masters", 0.7f },
    { 3, "Hard Attack", "transients pushed as far as they go", 0.95f },
    { 4, "Glue", "light density that holds a mix together", 0.2f },
    { 4, "Dense Mix", "a thicker, more compact sound with more sustain", 0.45f },
    { 4, "Thick", "a dense wall of sound for loud genres", 0.7f },
    { 4, "Crushed", "density as an effect: everything up front", 0.95f },
} };

inline constexpr std::array<MasterPresetRow, 10> masterPresetRows { {
    { "Gentle Polish", "a little of every section for a mix that is almost finished", 0.0f, 0.15f, 0.1f, 0.15f, 0.25f, 0.1f, -2.0f, false, -1.0f, 100.0f },
    { "Bright Air", "open, airy highs with the limiter catching the peaks", 0.0f, 0.1f, 0.0f, 0.1f, 0.6f, 0.0f, 0.0f, true, -1.0f, 100.0f },
    { "Warm Tape", "tape warmth and a rounder low end for a vintage colour", 0.0f, 0.3f, 0.0f, 0.55f, 0.1f, 0.0f, -1.0f, true, -1.0f, 150.0f },
    { "Loud and Punchy", "driven into the limiter with punch and density kept", 6.0f, 0.3f, 0.45f, 0.2f, 0.3f, 0.5f, 0.0f, true, -1.0f, 60.0f },
    { "Streaming Ready", "a clean, moderate lift into a gently working limiter", 3.0f, 0.15f, 0.15f, 0.1f, 0.2f, 0.15f, 0.0f, true, -1.0f, 150.0f },
    { "Club Loud", "heavy low end and density for club playback, pushed hard", 9.0f, 0.5f, 0.6f, 0.3f, 0.25f, 0.35f, 0.0f, true, -0.3f, 40.0f },
    { "Acoustic Clarity", "detail and definition for acoustic music, no limiting", 0.0f, 0.1f, 0.0f, 0.0f, 0.35f, 0.15f, -3.0f, false, -1.0f, 100.0f },
    { "Dense Glue", "density and tape that bind a busy mix together", 0.0f, 0.0f, 0.5f, 0.25f, 0.0f, 0.0f, -1.0f, true, -1.0f, 120.0f },
    { "Low-End Weight", "more weight and size below 200 Hz", 0.0f, 0.6f, 0.2f, 0.0f, 0.0f, 0.0f, -1.0f, true, -1.0f, 120.0f },
    { "Transparent Limit", "the limiter alone, sections off: louder with the sound unchanged", 4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, true, -1.0f, 200.0f },
} };
} // namespace halvek
