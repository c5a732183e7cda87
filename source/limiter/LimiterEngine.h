#pragma once

#include "DitherGenerator.h"
#include "LimiterControls.h"
#include "Resampler.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Model of a hardware peak limiter working in place on interleaved mono or stereo
// frames: input trim, optional 2x soft-knee stage, 50:1 main stage, make-up,
// hard ceiling and optional dither. Everything except prepare() is real-time safe.
class LimiterEngine
{
public:
    LimiterEngine();

    void prepare(double fs, std::uint32_t channelCount, std::uint64_t frameCapacity);

    void setControl(std::size_t index, std::int32_t value);
    std::int32_t getControl(std::size_t index) const;

    void reset();
    void resetMeters() noexcept { lowestGain = 1.0f; }

    // Lowest gain applied since the meters were last restarted; 1 = no reduction.
    float minGain() const noexcept { return lowestGain; }

    void process(float* audio, std::uint64_t frames);

private:
    using GainPair = std::array<float, 2>;
    using WorkingSignal = std::array<float*, 2>;

    void computeDerivedValues();
    double kneeGain(double envelope) const;
    void deinterleave(const float* audio, std::uint64_t frames) noexcept;
    WorkingSignal upsample(std::uint64_t frames);
    double mainGain(double envelope) const;
    // One level stage: trim, peak envelope, gain law, half the make-up, gain trace.
    template <typename GainLaw>
    void runStage(const WorkingSignal& signal, std::uint64_t count, const std::array<double, 2>& trim,
                  double& envelope, double rise, GainLaw gainOf);
    void downsample(std::uint64_t frames);
    void applyMakeupHalf(std::uint64_t frames) noexcept;
    void clipAndInterleave(float* audio, std::uint64_t frames) noexcept;
    void updateMeter(std::uint64_t frames) noexcept;

    std::array<std::int32_t, LimiterControl::count> controls {};
    double sampleRate = 44100.0;
    std::uint32_t channels = 1;
    std::array<double, 2> trimGain {};
    double limitLevel = 0.0;
    double kneeCentre = 0.0;
    double riseReconstruct = 0.0;
    double riseMain = 0.0;
    double limitScale = 0.0;
    double kneeLow = 0.0;
    double kneeHigh = 0.0;
    double makeupHalf = 0.0;
    float ceilingGain = 0.0f;
    double envelopeReconstruct = 0.0;
    double envelopeMain = 0.0;
    float lowestGain = 1.0f;
    std::array<Resampler, 2> upsamplers;
    std::array<Resampler, 2> downsamplers;
    DitherGenerator dither;
    bool coefficientsDirty = true;
    bool prepared = false;
    std::uint64_t maxFrames = 0;
    std::array<std::vector<float>, 2> channelBuffers;
    std::array<std::vector<float>, 2> oversampledBuffers;
    std::vector<GainPair> gainTrace;
};
