/*
 * Defines the workloads the benchmarks run and the table that names them. Each workload owns its
 * processor and a Programme, which hands it the same input for every block. The table holds
 * factories rather than workloads, so nothing is built until a caller picks a block size and rate,
 * and each call of make starts from a new processor. Lookups return pointers into that one table.
 */
#include "Scenarios.h"

#include "CorvaneFinish.h"

#include <LimiterControls.h>
#include <LimiterEngine.h>
#include <juce_dsp/juce_dsp.h>

#include <algorithm>

namespace halvek::bench
{
namespace
{
    /** A steady, music-like stereo signal, refreshed before every block so the workload never drifts. */
    class Programme
    {
    public:
        explicit Programme (int blockSize) : source (2, blockSize), work (2, blockSize)
        {
            // The fixed seed gives the same signal in every run, so figures can be compared
            // between runs.
            juce::Random random (3);
            for (int i = 0; i < blockSize; ++i)
            {
                // The sines reach at most 0.45 and the noise adds less than 0.05, so samples stay
                // within 0.5 either way. The channels differ in level and noise, so the signal is
                // not plain mono.
                const auto tone = static_cast<float> (0.3 * std::sin (0.031 * i) + 0.15 * std::sin (0.7 * i));
                source.setSample (0, i, tone + 0.05f * random.nextFloat());
                source.setSample (1, i, 0.9f * tone - 0.05f * random.nextFloat());
            }
        }

        // The workloads process in place, so without this copy each block would take the last
        // one's output as its input. The returned buffer is overwritten by the next call. The copy
        // is part of every timed block, the baseline's included.
        juce::AudioBuffer<float>& fresh()
        {
            for (int c = 0; c < 2; ++c)
                work.copyFrom (c, 0, source, c, 0, source.getNumSamples());
            return work;
        }

    private:
        juce::AudioBuffer<float> source, work;
    };

    class OversamplerRoundTrip : public Workload
    {
    public:
        explicit OversamplerRoundTrip (int blockSize) : programme (blockSize)
        {
            oversampler.initProcessing (static_cast<size_t> (blockSize));
        }

        void processBlock() override
        {
            juce::dsp::AudioBlock<float> block (programme.fresh());
            // The upsampled audio stays in the oversampler's own buffers; the second call filters
            // it back down into `block`.
            oversampler.processSamplesUp (block);
            oversampler.processSamplesDown (block);
        }

    private:
        Programme programme;
        // Two channels and two doubling stages, hence 2 * 2 = 4 times the rate.
        juce::dsp::Oversampling<float> oversampler { 2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true };
    };

    class PluginWorkload : public Workload
    {
    public:
        using Setting = std::pair<const char*, float>;

        PluginWorkload (int variant, int blockSize, double sampleRate, std::vector<Setting> settings, bool rampEveryBlock)
            : processor (variant), programme (blockSize), ramping (rampEveryBlock)
        {
            // Set before prepareToPlay, so the processor is prepared with the scenario's values
            // already in place.
            for (const auto& [id, value] : settings)
                set (id, value);
            processor.prepareToPlay (sampleRate, blockSize);
        }

        void processBlock() override
        {
            // Gives every parameter that isn't boolean a new normalised value from 0.3 up to 0.7,
            // also those the scenario never set. Switches keep their state, so the same sections
            // stay on throughout. The cost of the changes counts as part of the block.
            if (ramping)
                for (auto* parameter : processor.getParameters())
                    if (! parameter->isBoolean())
                        parameter->setValueNotifyingHost (0.3f + 0.4f * random.nextFloat());

            processor.processBlock (programme.fresh(), midi);
        }

    private:
        // Takes the value in the parameter's own units and converts it to the 0 to 1 range that
        // setValueNotifyingHost expects. The id must name a parameter of the processor.
        void set (const char* id, float plain)
        {
            auto* parameter = processor.getParameterState().getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
        }

        CorvaneFinish processor;
        Programme programme;
        juce::MidiBuffer midi;
        juce::Random random { 11 };
        bool ramping;
    };

    class LimiterWorkload : public Workload
    {
    public:
        LimiterWorkload (int blockSize, double sampleRate, bool reconstruction)
            : programme (blockSize), interleaved (2 * static_cast<size_t> (blockSize))
        {
            limiter.prepare (sampleRate, 2, static_cast<std::uint64_t> (blockSize));
            limiter.setControl (LimiterControl::reconstruction, reconstruction ? 1 : 0);
            limiter.setControl (LimiterControl::threshold, -600);
            limiter.reset();
        }

        void processBlock() override
        {
            const auto& audio = programme.fresh();
            // The engine takes interleaved samples, so channel c of frame i goes to 2 * i + c.
            // Doubling the level brings the programme's limit of 0.5 up to 1.0.
            for (int i = 0; i < audio.getNumSamples(); ++i)
                for (int c = 0; c < 2; ++c)
                    interleaved[static_cast<size_t> (2 * i + c)] = 2.0f * audio.getSample (c, i);
            limiter.process (interleaved.data(), static_cast<std::uint64_t> (audio.getNumSamples()));
        }

    private:
        Programme programme;
        std::vector<float> interleaved;
        LimiterEngine limiter;
    };

    std::function<std::unique_ptr<Workload> (int, double)> plugin (int variant, std::vector<PluginWorkload::Setting> settings,
                                                                   bool ramping = false)
    {
        // Captures by value, because the variant and settings are gone once plugin() has returned,
        // while the table calls this function later and repeatedly.
        return [=] (int blockSize, double sampleRate) {
            return std::make_unique<PluginWorkload> (variant, blockSize, sampleRate, settings, ramping);
        };
    }
} // namespace

const std::vector<Scenario>& scenarios()
{
    // Built on the first call and never changed, so pointers and references to its entries hold
    // until the program ends. Callers take the front entry as the baseline, so new scenarios go
    // after it.
    static const std::vector<Scenario> all {
        { "oversampler", "bare 4x oversampler round trip (baseline)",
          [] (int blockSize, double) { return std::make_unique<OversamplerRoundTrip> (blockSize); } },
        { "glisk", "Glisk plug-in, air 0.6, steady", plugin (2, { { "air", 0.6f } }) },
        { "glisk-ramping", "Glisk plug-in, air moving every block", plugin (2, { { "air", 0.6f } }, true) },
        { "body", "Body plug-in, 0.6", plugin (0, { { "weight", 0.6f } }) },
        { "tape", "Tape plug-in, 0.6", plugin (1, { { "heat", 0.6f } }) },
        { "attack", "Attack plug-in, 0.6", plugin (3, { { "punch", 0.6f } }) },
        { "density", "Density plug-in, 0.6", plugin (4, { { "ignite", 0.6f } }) },
        { "full-chain", "full finisher, five sections at 0.6, limiter off",
          plugin (-1, { { "weight", 0.6f }, { "ignite", 0.6f }, { "heat", 0.6f }, { "air", 0.6f }, { "punch", 0.6f } }) },
        { "full-chain-limited", "full finisher, five sections at 0.6, limiter on",
          plugin (-1, { { "weight", 0.6f }, { "ignite", 0.6f }, { "heat", 0.6f }, { "air", 0.6f }, { "punch", 0.6f },
                        { "limiter_enabled", 1.0f } }) },
        { "limiter", "limiter engine alone, reconstruction off",
          [] (int blockSize, double sampleRate) { return std::make_unique<LimiterWorkload> (blockSize, sampleRate, false); } },
        { "limiter-reconstruction", "limiter engine alone, reconstruction on",
          [] (int blockSize, double sampleRate) { return std::make_unique<LimiterWorkload> (blockSize, sampleRate, true); } },
    };
    return all;
}

const Scenario* findScenario (const std::string& name)
{
    // Has to stay a reference: the returned pointer would dangle if this were a copy. The name
    // must match exactly, including case.
    const auto& all = scenarios();
    const auto found = std::find_if (all.begin(), all.end(), [&] (const Scenario& s) { return s.name == name; });
    return found == all.end() ? nullptr : &*found;
}
} // namespace halvek::bench
