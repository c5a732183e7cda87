/*
 * Moves the editor's face forward by one tick and gathers the areas that changed; painting them is
 * left to the caller. advanceClock turns the elapsed time into easing rates, reads the audio feed,
 * then runs the stages for lights, limiter controls, dials, art and meter. The stages share
 * animation and repaints, and later ones use values eased earlier in the same tick, so their order
 * matters. msUntilScheduledMotion serves the resting clock, telling it how soon to look again.
 */
#include "TamselEditor.h"

#include "clock/Easing.h"
#include "layout/ControlTables.h"

#include <cmath>

namespace halvek
{
namespace
{
    // With no new update for this long the levels read as zero, so the lamps fade instead of
    // holding the last sound.
    constexpr double freshForMs = 125.0;
    constexpr float twoPi = 6.2831855f;
    constexpr float asleep = 0.001f; // an eased level at or below this counts as off
    constexpr double cyclePeriod = 24.780000686645508;
    constexpr int bodyDial = 2, tapeDial = 3, gliskDial = 4, attackDial = 5, densityDial = 6;
    constexpr int bodyRow = 0, tapeRow = 1, gliskRow = 2, attackRow = 3, densityRow = 4;

    // The card turns over around 20 s into its cycle and settles back towards its end.
    bool cardIsMoving (float t)
    {
        // Moving from 20.00 to 20.64, still until 24.14, then moving until the cycle wraps at
        // about 24.78. msUntilScheduledMotion uses the same limits, so change both together.
        const auto s = t - 20.0f;
        return (s >= 0.0f && s < 0.64f) || s >= 4.14f;
    }

    float onOff (bool on)
    {
        return on ? 1.0f : 0.0f;
    }
} // namespace

const RepaintList& TamselEditor::advanceClock (double nowMs, bool showing)
{
    auto& a = animation;
    repaints.clear();

    // A stall counts as at most 50 ms and a clock stepping back as none, so nothing leaps.
    const auto dt = (float) juce::jlimit (0.0, 0.05, (nowMs - a.lastTickMs) * 0.001);
    a.lastTickMs = nowMs;

    feed->editorShowing.store (showing);
    if (! showing)
        return repaints;

    const ClockRates rates (dt);
    const auto newUpdate = readFeed (nowMs);
    const auto fresh = nowMs - a.lastUpdateMs < freshForMs;
    const auto level = [fresh] (const std::atomic<float>& value) {
        return fresh ? value.load (std::memory_order_relaxed) : 0.0f;
    };
    const auto sig = level (feed->signalLevel), hi = level (feed->highBandLevel);
    const auto lo = level (feed->lowBandLevel), mid = level (feed->midBandLevel);

    const auto lampTarget = juce::jlimit (0.0f, 1.0f, std::sqrt (std::max (sig - 0.0006f, 0.0f)) * 1.75f);
    // Uses the glow from before the ease below; afterwards the gap to the target would already be
    // smaller.
    a.signalPeak = std::max (a.signalPeak * std::exp (-dt / 0.11f), std::max (lampTarget - a.signalGlow, 0.0f));
    const auto signalChanged = ease (a.signalGlow, lampTarget, lampTarget > a.signalGlow ? rates.mid : rates.slow);

    const auto highTarget = juce::jlimit (0.0f, 1.0f, (hi - 0.0015f) * 8.0f);
    ease (a.highGlow, highTarget, highTarget > a.highGlow ? rates.fast : rates.slow);

    if (variantIndex < 0)
        tickFullPanelLights (nowMs, dt, rates, mid, lo, hi);

    // The host's beat when it gives one, free-running between updates and without a transport.
    const auto bpm = feed->hostBpm.load (std::memory_order_relaxed);
    // 120 bpm gives 2 beats a second; the limits correspond to 15 and 300 bpm.
    const auto beatRate = bpm > 0.0f ? juce::jlimit (0.25f, 5.0f, bpm / 60.0f) : 0.9f;
    // After an update with a host phase, readFeed has already placed pulsePhase, so adding dt
    // would run it ahead.
    if (! newUpdate || feed->beatPhase.load (std::memory_order_relaxed) < 0.0f)
        a.pulsePhase = std::fmod (a.pulsePhase + beatRate * dt, 1.0f);

    // p is 1 on the beat and 0 halfway between beats, so the pulse target swings from the full
    // signalGlow down to 0.14 of it.
    const auto p = 0.5f * std::cos (twoPi * a.pulsePhase) + 0.5f;
    const auto pulseChanged = ease (a.pulseGlow, (0.86f * p * p + 0.14f) * a.signalGlow, rates.mid);
    const auto lowChanged =
        ease (a.lowGlow, (0.72f * p * p + 0.28f) * juce::jlimit (0.0f, 1.0f, (lo - 0.002f) * 5.5f), rates.mid);
    ease (a.beatKick, std::exp (-8.0f * a.pulsePhase) * a.signalGlow, rates.fast);

    if (variantIndex < 0)
        tickLimiterControls (rates);

    // Before the art, which reads the enabledLevel and shownValue eased here.
    tickDials (rates);
    tickArtClocks (dt, rates, beatRate, newUpdate, signalChanged, pulseChanged, lowChanged);

    if (variantIndex < 0)
        tickMeter (dt);

    return repaints;
}

bool TamselEditor::readFeed (double nowMs)
{
    auto& a = animation;
    // Acquire keeps the relaxed reads below from being done ahead of the count.
    const auto count = feed->updateCount.load (std::memory_order_acquire);

    if (count == a.lastSeenUpdate)
        return false;

    a.lastSeenUpdate = count;
    a.lastUpdateMs = nowMs;

    if (const auto phase = feed->beatPhase.load (std::memory_order_relaxed); phase >= 0.0f)
        a.pulsePhase = phase;

    if (variantIndex < 0 || variantIndex == attackRow)
        copyHistory();

    return true;
}

void TamselEditor::copyHistory()
{
    // Oldest first, zeros in front until the ring has filled once.
    constexpr auto size = DisplayFeed::historySize;
    const auto written = feed->historyCount.load (std::memory_order_relaxed);
    // With a size of 256 and 100 written, entries 0 to 155 are zero, entry 156 reads slot 0, the
    // oldest, and entry 255 reads slot 99.
    const auto n = std::min (written, size);

    for (std::uint32_t i = 0; i < size; ++i)
        animation.historyCopy[i] = i < size - n ? 0.0f : feed->history[(written + i) % size].load (std::memory_order_relaxed);
}

void TamselEditor::tickFullPanelLights (double nowMs, float dt, const ClockRates& rates, float mid, float lo, float hi)
{
    auto& a = animation;

    // The middle band must hold up against the low band, beat the high one and exceed 1.55 times
    // its recent average: 0.2 against an average of 0.1 gives (0.2 - 0.155) * 10 = 0.45. midSmooth
    // is updated only afterwards, or the new level would raise its own threshold.
    const auto flash = mid > 0.025f && mid > 0.85f * lo && mid > 1.15f * hi
                           ? juce::jlimit (0.0f, 1.0f, (mid - 1.55f * a.midSmooth) * 10.0f)
                           : 0.0f;
    ease (a.midSmooth, mid, easeRate (dt, 0.13f));
    auto plateChanged = ease (a.midFlash, flash, flash > a.midFlash ? rates.fast : rates.slow);

    // Zero marks an unset time: the first blink comes 3.3 to 5.6 s later, the next ones are set
    // 6.5 to 15.5 s ahead.
    if (a.nextBlinkMs <= 0.0)
        a.nextBlinkMs = nowMs + 3300.0 + 2300.0 * a.blinkRandom.nextDouble();
    if (nowMs >= a.nextBlinkMs)
    {
        a.blinkUntilMs = nowMs + 110.0;
        a.nextBlinkMs = nowMs + 6500.0 + 9000.0 * a.blinkRandom.nextDouble();
    }
    const auto blinking = nowMs < a.blinkUntilMs;
    // ease stands to the left of || so that it runs even when plateChanged is already true.
    plateChanged = ease (a.blinkGlow, onOff (blinking), blinking ? rates.fast : rates.slow) || plateChanged;

    if (plateChanged)
        repaints.add (*this, mapDesignRect (brandPlateArea));

    if (a.cycleStartMs <= 0.0)
        a.cycleStartMs = nowMs;
    const auto previous = a.cycleTime;
    a.cycleTime = (float) std::fmod ((nowMs - a.cycleStartMs) * 0.001, cyclePeriod);
    // The last test catches a jump over the whole turn, such as 19.9 to 21.0 after a hidden spell:
    // neither time is moving, yet the card has turned in between.
    if (cardIsMoving (previous) || cardIsMoving (a.cycleTime) || (previous >= 20.64f) != (a.cycleTime >= 20.64f))
        repaints.add (*this, mapDesignRect (cardWindowArea));

    if (feed->takeClipEvent())
        a.clipUntilMs = nowMs + 180.0;
    const auto clipping = nowMs < a.clipUntilMs;
    if (ease (a.clipGlow, onOff (clipping), clipping ? rates.fast : rates.slow))
        repaints.add (*this, mapDesignRect (clipLampArea));
}

void TamselEditor::tickLimiterControls (const ClockRates& rates)
{
    if (ease (limiterSwitch.onLevel, onOff (limiterSwitch.getToggleState()), rates.slow))
    {
        metalLook.limiterOnLevel = limiterSwitch.onLevel;
        repaints.add (*this, limiterPanelBounds);
    }

    if (ease (limiterSwitch.pressGlow, onOff (limiterSwitch.isDown()), rates.fast))
        repaints.addWhole (limiterSwitch);

    for (auto& fader : faders)
        if (ease (fader.shownValue, (float) fader.getValue(), rates.fast))
            repaints.addWhole (fader);
}

int TamselEditor::msUntilScheduledMotion (double nowMs) const
{
    // A face at rest looks this often for a feed that has started to move.
    constexpr double lookEveryMs = 100.0;
    auto untilMs = lookEveryMs;
    const auto& a = animation;

    if (variantIndex < 0)
    {
        if (a.nextBlinkMs > 0.0)
            untilMs = std::min (untilMs, a.nextBlinkMs - nowMs);

        if (a.cycleStartMs > 0.0)
        {
            // At t = 19.95 the card is due in about 50 ms; at 22.0 it is 2140 ms off and the 100
            // ms look wins. Inside a moving stretch the wait is 0, which the return raises to 1
            // ms.
            const auto t = std::fmod ((nowMs - a.cycleStartMs) * 0.001, cyclePeriod);
            const auto untilCardMoves = t < 20.0 ? 20.0 - t : (t >= 20.64 && t < 24.14 ? 24.14 - t : 0.0);
            untilMs = std::min (untilMs, untilCardMoves * 1000.0);
        }
    }

    return juce::jlimit (1, (int) lookEveryMs, (int) std::ceil (untilMs));
}

bool TamselEditor::isOnLayout (int dialIndex) const noexcept
{
    // Variant 1, for example, keeps only dial 3, as tapeRow and tapeDial pair up.
    return variantIndex < 0 || dialIndex == variantIndex + firstSectionDial;
}

void TamselEditor::tickDials (const ClockRates& rates)
{
    for (int d = 0; d < dialCount; ++d)
    {
        if (! isOnLayout (d))
            continue;

        auto& dial = dials[(size_t) d];
        const auto pressChanged = ease (dial.pressGlow, onOff (dial.pressed), rates.fast);
        const auto turned = ease (dial.shownProportion, (float) dial.valueToProportionOfLength (dial.getValue()), rates.fast);

        if (d < firstSectionDial)
        {
            if (pressChanged || turned)
                repaints.addWhole (dial);
            continue;
        }

        const auto row = d - firstSectionDial;
        const auto switched = dial.enabledParameter != nullptr
                              && ease (dial.enabledLevel, dial.enabledParameter->getValue(), rates.slow);
        const auto amountMoved = ease (dial.shownValue, (float) dial.getValue(), rates.mid);

        // The whole column darkens or brightens with the switch; the amount only moves the art.
        if (switched)
            repaints.add (*this, mapDesignRect (sectionColumnArea (row)));
        else if (amountMoved)
            repaints.add (*this, sectionArtBounds[(size_t) row]);

        if (pressChanged || turned)
            repaints.add (*this, dial.getBounds());
    }
}

void TamselEditor::tickArtClocks (float dt, const ClockRates& rates, float beatRate, bool newUpdate,
                                  bool signalChanged, bool pulseChanged, bool lowChanged)
{
    auto& a = animation;
    // A section switched fully off freezes its art where it was.
    const auto awake = [this] (int dialIndex) { return dials[(size_t) dialIndex].enabledLevel > asleep; };
    const auto repaintArt = [this] (int row) { repaints.add (*this, sectionArtBounds[(size_t) row]); };

    if (awake (bodyDial) && lowChanged)
        repaintArt (bodyRow);

    if (awake (attackDial) && (signalChanged || (newUpdate && a.signalGlow > 0.003f)))
        repaintArt (attackRow);

    if (const auto v = dials[gliskDial].shownValue; awake (gliskDial) && v > asleep)
    {
        // With v = 1 and no high band it drifts 4.5 units a second, with a full highGlow 6.5; the
        // wrap keeps the float small enough to take fine steps.
        a.gliskDrift = std::fmod (a.gliskDrift + (2.0f * v + 2.5f + 2.0f * a.highGlow) * dt, 32.0f);
        a.gliskSpin = std::fmod (a.gliskSpin + (0.017f * v + 0.005f) * dt, twoPi);
        a.gliskTurn = std::fmod (a.gliskTurn + 0.22f * dt, twoPi);
        repaintArt (gliskRow);
    }

    if (awake (densityDial) && dials[densityDial].shownValue > asleep)
    {
        // The 0.24 keeps it travelling in silence, so the clock does not rest while this section
        // is on with an amount.
        a.densityTravel += (1.15f * a.signalGlow + 0.24f + 0.55f * a.beatKick) * dt;
        repaintArt (densityRow);
    }

    const auto& tape = dials[tapeDial];
    // Eased outside the awake test, so the speed still runs down after the section is switched
    // off. With the levels at 1 and 2 beats a second the target is 9.5 radians a second.
    ease (a.tapeSpeed, tape.enabledLevel * tape.shownValue * a.signalGlow * (3.0f * beatRate + 3.5f), rates.slow);
    if (awake (tapeDial) && (a.tapeSpeed > asleep || signalChanged || pulseChanged))
    {
        a.tapeAngle = std::fmod (a.tapeAngle + a.tapeSpeed * dt, twoPi);
        repaintArt (tapeRow);
    }
}

void TamselEditor::tickMeter (float dt)
{
    auto& shown = animation.grShown;
    const auto target = gainReductionSource != nullptr ? gainReductionSource->load (std::memory_order_relaxed) : 0.0f;
    const auto distance = target - shown;

    // Differences too small to see are dropped while the limiter works; at rest the meter
    // lands on zero.
    if (distance == 0.0f || (std::abs (distance) <= 0.003f && target != 0.0f))
        return;

    // Rises use a 19 ms time constant, falls 105 ms. With 0.01 left to fall, a 60 Hz tick gives a
    // step of about 0.0015, so the minimum of 0.003 applies.
    const auto step = distance * easeRate (dt, target > shown ? 0.019f : 0.105f);

    // The last stretch moves at least 0.003 a tick, so the meter cannot stall just above its
    // target, as it would if every small step were dropped.
    if (std::abs (distance) <= 0.003f)
        shown = target;
    else
        shown += std::abs (step) > 0.003f ? step : std::copysign (0.003f, distance);

    repaints.add (*this, limiterMeterBounds);
}
} // namespace halvek
