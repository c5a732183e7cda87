/*
 * Limits the level of interleaved audio blocks and records the gain given to each sample.
 * process() splits the channels, optionally runs a knee stage at twice the rate, then the main
 * stage, completes the make-up gain, clips at the ceiling and interleaves again. Both stages share
 * runStage() and differ in gain law, envelope and rise speed. A control change only marks the
 * derived values as stale; the next process() or reset() recomputes them, which also zeroes both
 * envelopes. gainTrace starts each block at 1, collects the gains of stages and clipper, and
 * finally feeds the meter.
 */
#include "LimiterEngine.h"

#include "SampleRateCheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace
{
// Applied once per sample whatever the rate: without new peaks the envelope falls to 1/e in about
// 5400 samples, or 0.11 s at 48 kHz.
constexpr double envelopeFall = 0.9998158235439828;
constexpr double gainExponent = -0.98; // 50:1 above the limit level
constexpr std::uint64_t frameLimit = 0x100000;

constexpr double riseScale = 0.025;
constexpr double riseDecibels = -301.0301;
constexpr double releaseSlope = 0.00482143;
constexpr double reconstructReleaseFactor = 4.0; // the 2x stage rises more slowly
constexpr double kneeHalfWidthDb = 5.0;

constexpr std::array<float, 2> unityGains { 1.0f, 1.0f };

double hundredthsToGain(double hundredthsDb)
{
    // The factor is 1 / (100 * 20): -600 stands for -6 dB and gives 10^-0.3, about 0.501.
    return std::pow(10.0, hundredthsDb * 0.0005);
}

double riseCoefficient(double fs, double releaseScaled)
{
    // A larger release value enlarges the divisor, so the power nears 1 and the coefficient nears
    // 0; it cannot exceed riseScale. A value of 100 at 48 kHz gives about 2.6e-5 per sample.
    return riseScale * (1.0 - std::pow(10.0, riseDecibels / (0.5 * fs * std::pow(1000.0, releaseScaled * releaseSlope))));
}

double followEnvelope(double envelope, double peak, double rise) noexcept
{
    // The rise covers a fraction of the distance to the peak: from 0.5 towards 1.0 with rise 0.025
    // it reaches 0.5125. The fall ignores the peak's size and is a fixed factor.
    return peak > envelope ? envelope + (peak - envelope) * rise : envelope * envelopeFall;
}

// Any sample with all exponent bits set (infinity or NaN). Read as bits so
// that fast-math settings cannot optimise the test away.
bool containsNonFinite(const float* samples, std::uint64_t count) noexcept
{
    constexpr std::uint32_t exponentMask = 0x7F800000u;
    bool found = false;
    for (std::uint64_t i = 0; i < count; ++i)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, samples + i, sizeof bits);
        found |= (bits & exponentMask) == exponentMask;
    }
    return found;
}
}

LimiterEngine::LimiterEngine()
{
    for (std::size_t i = 0; i < LimiterControl::count; ++i)
        controls[i] = limiterControlRanges[i].defaultValue;
}

void LimiterEngine::prepare(double fs, std::uint32_t channelCount, std::uint64_t frameCapacity)
{
    if (channelCount != 1 && channelCount != 2)
        throw std::invalid_argument("channels");
    if (frameCapacity == 0 || frameCapacity > frameLimit)
        throw std::invalid_argument("maximum frames");
    const double rate = checkSampleRate(fs);

    // Build everything aside first so that a failure leaves the engine as it was.
    std::array<std::vector<float>, 2> newChannelBuffers;
    std::array<std::vector<float>, 2> newOversampledBuffers;
    std::array<Resampler, 2> newUpsamplers;
    std::array<Resampler, 2> newDownsamplers;
    for (std::size_t c = 0; c < 2; ++c)
    {
        newChannelBuffers[c].assign(2 * frameCapacity, 0.0f);
        newOversampledBuffers[c].assign(2 * frameCapacity, 0.0f);
        newUpsamplers[c].prepare(rate, true);
        newDownsamplers[c].prepare(rate, false);
    }
    // One entry per oversampled position, because the stages record 2 * frames gains when
    // reconstruction is on.
    std::vector<GainPair> newGainTrace(2 * frameCapacity, unityGains);
    DitherGenerator newDither;
    newDither.prepare(rate, frameCapacity);

    sampleRate = rate;
    channels = channelCount;
    maxFrames = frameCapacity;
    channelBuffers.swap(newChannelBuffers);
    oversampledBuffers.swap(newOversampledBuffers);
    gainTrace.swap(newGainTrace);
    upsamplers.swap(newUpsamplers);
    downsamplers.swap(newDownsamplers);
    dither = std::move(newDither);

    coefficientsDirty = true;
    prepared = true;
    // Reads the sampleRate stored above, and zeroes the envelopes, so the first block starts
    // without gain reduction left from before.
    computeDerivedValues();
    lowestGain = 1.0f;
}

// Values outside the control's range are clamped, not refused: a ceiling of 50 is stored as 0.
// Only an unknown index throws.
void LimiterEngine::setControl(std::size_t index, std::int32_t value)
{
    if (index >= LimiterControl::count)
        throw std::out_of_range("parameter ID");

    const LimiterControlRange& range = limiterControlRanges[index];
    controls[index] = std::clamp(value, range.minimum, range.maximum);
    coefficientsDirty = true;
}

std::int32_t LimiterEngine::getControl(std::size_t index) const
{
    if (index >= LimiterControl::count)
        throw std::out_of_range("parameter ID");

    return controls[index];
}

// Clears envelopes and meter. The resampler histories and the dither generator keep their state;
// prepare() is what restarts those.
void LimiterEngine::reset()
{
    if (coefficientsDirty)
        computeDerivedValues();

    envelopeReconstruct = 0.0;
    envelopeMain = 0.0;
    lowestGain = 1.0f;
}

void LimiterEngine::process(float* audio, std::uint64_t frames)
{
    if (!prepared)
        throw std::logic_error("prepare must be called");
    if (frames == 0)
        return;
    if (audio == nullptr)
        throw std::invalid_argument("null audio");
    if (frames > maxFrames)
        throw std::length_error("audio block exceeds prepared capacity");
    // An infinity taken into an envelope would stay there, as multiplying by the fall factor
    // cannot lower it. All checks come before the first change, so a refused block leaves audio
    // and engine state untouched.
    if (containsNonFinite(audio, frames * channels))
        throw std::invalid_argument("finite audio required");

    if (coefficientsDirty)
        computeDerivedValues();

    deinterleave(audio, frames);

    const bool reconstruct = controls[LimiterControl::reconstruction] == 1;
    const WorkingSignal signal = reconstruct ? upsample(frames)
                                             : WorkingSignal { channelBuffers[0].data(), channelBuffers[1].data() };
    const std::uint64_t count = reconstruct ? 2 * frames : frames;
    std::fill_n(gainTrace.begin(), count, unityGains);

    // The output of this stage already carries half the make-up when the main stage measures it.
    if (reconstruct)
        runStage(signal, count, trimGain, envelopeReconstruct, riseReconstruct,
                 [this](double envelope) { return kneeGain(envelope); });
    // With reconstruction the trim has already been applied at twice the rate.
    const std::array<double, 2> mainTrim = reconstruct ? std::array<double, 2> { 1.0, 1.0 } : trimGain;
    runStage(signal, count, mainTrim, envelopeMain, riseMain, [this](double envelope) { return mainGain(envelope); });

    // Each stage run applies half the make-up. When only the main stage has run, the other half is
    // added here.
    if (reconstruct)
        downsample(frames);
    else
        applyMakeupHalf(frames);

    clipAndInterleave(audio, frames);

    if (controls[LimiterControl::ditherOff] == 0)
        dither.apply(audio, frames, channels);

    // Has to follow clipAndInterleave(), which lowers the trace wherever it clips.
    updateMeter(frames);
}

void LimiterEngine::computeDerivedValues()
{
    const double fs = checkSampleRate(sampleRate);
    const double thresholdHundredths = controls[LimiterControl::threshold];
    const double ceilingHundredths = controls[LimiterControl::ceiling];
    const double releaseValue = controls[LimiterControl::release];

    trimGain[0] = hundredthsToGain(controls[LimiterControl::trimLeft]);
    trimGain[1] = hundredthsToGain(controls[LimiterControl::trimRight]);
    // With the default threshold of -200 the limit level is -4 dB (about 0.631) and the knee
    // centre -6 dB (about 0.501).
    limitLevel = hundredthsToGain(2.0 * thresholdHundredths);
    kneeCentre = hundredthsToGain(3.0 * thresholdHundredths);
    riseReconstruct = riseCoefficient(fs, releaseValue * reconstructReleaseFactor);
    riseMain = riseCoefficient(fs, releaseValue);
    // Makes the law in mainGain() meet 1 at the limit level, since limitLevel^0.98 *
    // limitLevel^-0.98 = 1.
    limitScale = std::pow(limitLevel, 0.98);

    const double kneeCentreDb = 20.0 * std::log10(kneeCentre);
    // The edges lie 5 dB either side of the centre: a centre of -6 dB gives -11 dB and -1 dB,
    // about 0.282 and 0.891.
    kneeLow = std::pow(10.0, (kneeCentreDb - kneeHalfWidthDb) * 0.05);
    kneeHigh = std::pow(10.0, (kneeCentreDb + kneeHalfWidthDb) * 0.05);

    // Applied twice, so a level at the threshold comes out at the ceiling.
    makeupHalf = std::pow(10.0, (ceilingHundredths * 0.01 - thresholdHundredths * 0.01) * 0.025);
    ceilingGain = static_cast<float>(hundredthsToGain(ceilingHundredths));

    envelopeReconstruct = 0.0;
    envelopeMain = 0.0;
    coefficientsDirty = false;
}

// The first test also catches an envelope of 0, which would otherwise be raised to a negative
// power.
double LimiterEngine::kneeGain(double envelope) const
{
    if (envelope <= kneeLow)
        return 1.0;
    if (envelope >= kneeHigh)
        return limitScale * std::pow(envelope, gainExponent);

    // The ratio runs from 1 at the lower edge of the knee to 50 at the upper.
    const double t = (envelope - kneeLow) / (kneeHigh - kneeLow);
    // Halfway through the knee, t = 0.5 gives (49 * 3.162 - 40) / 9, a ratio of about 12.8.
    const double ratio = (49.0 * std::pow(10.0, t) - 40.0) / 9.0;
    // Maps the envelope to kneeCentre * (envelope / kneeCentre)^(1 / ratio). The extra -1 in the
    // second exponent divides by the envelope, because a gain is wanted and not a level.
    return std::pow(kneeCentre, (ratio - 1.0) / ratio) * std::pow(envelope, 1.0 / ratio - 1.0);
}

void LimiterEngine::deinterleave(const float* audio, std::uint64_t frames) noexcept
{
    for (std::uint32_t c = 0; c < channels; ++c)
    {
        float* destination = channelBuffers[c].data();
        for (std::uint64_t i = 0; i < frames; ++i)
            destination[i] = audio[i * channels + c];
    }
}

LimiterEngine::WorkingSignal LimiterEngine::upsample(std::uint64_t frames)
{
    for (std::uint32_t c = 0; c < channels; ++c)
        upsamplers[c].process(channelBuffers[c].data(), frames, oversampledBuffers[c].data(), oversampledBuffers[c].size());

    return { oversampledBuffers[0].data(), oversampledBuffers[1].data() };
}

double LimiterEngine::mainGain(double envelope) const
{
    return envelope > limitLevel ? limitScale * std::pow(envelope, gainExponent) : 1.0;
}

// The louder channel drives a single envelope, and both channels get the same gain, so limiting
// does not shift the stereo balance. The gain comes from the envelope after the current sample has
// updated it; there is no look-ahead. The trace receives the stage gain alone, without trim or
// make-up.
template <typename GainLaw>
void LimiterEngine::runStage(const WorkingSignal& signal, std::uint64_t count, const std::array<double, 2>& trim,
                             double& envelope, double rise, GainLaw gainOf)
{
    double level = envelope;
    std::array<double, 2> x {};
    for (std::uint64_t i = 0; i < count; ++i)
    {
        double peak = 0.0;
        for (std::uint32_t c = 0; c < channels; ++c)
        {
            x[c] = signal[c][i] * trim[c];
            peak = std::max(peak, std::fabs(x[c]));
        }

        level = followEnvelope(level, peak, rise);
        const double gain = gainOf(level);

        for (std::uint32_t c = 0; c < channels; ++c)
        {
            signal[c][i] = static_cast<float>(gain * x[c] * makeupHalf);
            gainTrace[i][c] = static_cast<float>(gainTrace[i][c] * gain);
        }
    }
    envelope = level;
}

// An even input count makes the decimator return exactly one sample per frame; any other count is
// treated as a logic error. The trace is thinned in place, which works front to back because entry
// i is read from 2 * i, never from an entry already overwritten.
void LimiterEngine::downsample(std::uint64_t frames)
{
    for (std::uint32_t c = 0; c < channels; ++c)
    {
        const std::uint64_t produced = downsamplers[c].process(oversampledBuffers[c].data(), 2 * frames,
                                                               channelBuffers[c].data(), channelBuffers[c].size());
        if (produced != frames)
            throw std::logic_error("unexpected resampler frame count");
    }

    // The meter follows the oversampled positions that coincide with base-rate frames.
    for (std::uint64_t i = 0; i < frames; ++i)
        gainTrace[i] = gainTrace[2 * i];
}

void LimiterEngine::applyMakeupHalf(std::uint64_t frames) noexcept
{
    for (std::uint32_t c = 0; c < channels; ++c)
    {
        float* samples = channelBuffers[c].data();
        for (std::uint64_t i = 0; i < frames; ++i)
            samples[i] = static_cast<float>(samples[i] * makeupHalf);
    }
}

void LimiterEngine::clipAndInterleave(float* audio, std::uint64_t frames) noexcept
{
    for (std::uint64_t i = 0; i < frames; ++i)
        for (std::uint32_t c = 0; c < channels; ++c)
        {
            float value = channelBuffers[c][i];
            const float magnitude = std::fabs(value);
            // The ceiling is always above 0, so the division is defined. With a ceiling of 0.5, a
            // sample of 0.8 and a recorded gain of 0.5, the trace becomes 0.5 * 0.5 / 0.8 =
            // 0.3125.
            if (magnitude > ceilingGain)
            {
                gainTrace[i][c] = static_cast<float>(static_cast<double>(gainTrace[i][c]) * ceilingGain / magnitude);
                value = std::copysign(ceilingGain, value);
            }
            audio[i * channels + c] = value;
        }
}

// Keeps a running minimum across blocks and channels, so a short dip stays visible until the meter
// is restarted.
void LimiterEngine::updateMeter(std::uint64_t frames) noexcept
{
    for (std::uint64_t i = 0; i < frames; ++i)
        for (std::uint32_t c = 0; c < channels; ++c)
            lowestGain = std::min(lowestGain, gainTrace[i][c]);
}
