#pragma once

#include "DryPath.h"
#include "EditSession.h"
#include "LiveControls.h"
#include "ProcessingFrame.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek
{
/** The processor of every plug-in of the family; the variant picks the section or the full finisher. */
class CorvaneFinish : public juce::AudioProcessor
{
public:
    /** Negative builds the full finisher, 0..4 a single section; above 4 throws std::invalid_argument. */
    explicit CorvaneFinish (int variantIndex);
    ~CorvaneFinish() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    /** The host's bypass: the input, delayed by the latency the plug-in keeps reporting. */
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    /** As setStateInformation, and whether the state was taken: anything else leaves every parameter as it was. */
    bool restoreState (const void* data, int sizeInBytes);
    /** The settings a state block would restore, without applying them; none where restoreState would refuse it. */
    std::optional<ParameterSnapshot> settingsInState (const void* data, int sizeInBytes) const;

    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    juce::AudioProcessorValueTreeState& getParameterState() noexcept { return parameterState; }
    EditSession& getEditSession() noexcept { return editSession; }
    int getVariantIndex() const noexcept { return variantIndex; }

    /** What the editor shows: the analysis feed and the limiter's gain reduction. */
    DisplayFeed& getDisplayFeed() noexcept { return frame.getDisplayFeed(); }
    const std::atomic<float>& getGainReduction() const noexcept { return frame.getGainReduction(); }

private:
    static BusesProperties stereoInOut();
    LiveControls bindLiveValues() const;
    std::optional<juce::ValueTree> readState (const void* data, int sizeInBytes) const;
    void completeParameterChildren (juce::ValueTree& newState) const;

    const int variantIndex;
    juce::AudioProcessorValueTreeState parameterState;
    const LiveControls liveControls;
    ProcessingFrame frame;
    DryPath dryPath;
    EditSession editSession { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvaneFinish)
};
} // namespace halvek
