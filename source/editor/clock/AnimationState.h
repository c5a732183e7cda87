/*
 * Carries the clock's values from tick to tick: eased levels, running phases and angles, and
 * deadlines in the same milliseconds as nowMs.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace halvek
{
// Everything the clock eases or advances between frames; painting only reads it.
struct AnimationState
{
    explicit AnimationState (double nowMs) : lastTickMs (nowMs) {}

    double lastTickMs;
    int lastSeenUpdate = 0;
    // Far enough back that the levels count as stale until the feed's first update.
    double lastUpdateMs = -1000.0;
    std::array<float, 256> historyCopy {};
    float signalGlow = 0.0f;
    float signalPeak = 0.0f;
    float pulsePhase = 0.0f;
    float pulseGlow = 0.0f;
    float tapeSpeed = 0.0f;
    float gliskDrift = 0.0f;
    float highGlow = 0.0f;
    float beatKick = 0.0f;
    float densityTravel = 0.0f;
    float clipGlow = 0.0f;
    float lowGlow = 0.0f;
    float midSmooth = 0.0f;
    float midFlash = 0.0f;
    float gliskTurn = -0.45f;
    float cycleTime = 0.0f;
    float gliskSpin = 0.0f;
    double clipUntilMs = 0.0;
    float tapeAngle = 0.0f;
    float grShown = 0.0f;
    // Zero means unset; the first full-panel tick fills it in.
    double cycleStartMs = 0.0;
    juce::Random blinkRandom;
    double nextBlinkMs = 0.0;
    double blinkUntilMs = 0.0;
    float blinkGlow = 0.0f;
};
} // namespace halvek
