#pragma once

#include "clock/AnimationState.h"
#include "clock/InteractionWatch.h"
#include "clock/RepaintList.h"
#include "clock/ShowingWatch.h"
#include "controls/Dial.h"
#include "controls/Fader.h"
#include "controls/LimiterSwitch.h"
#include "controls/MetalLook.h"
#include "faces/SectionPageFrame.h"
#include "faces/Underlay.h"
#include "layout/DesignCanvas.h"
#include "menu/PluginMenu.h"
#include "pictures/EditorPictures.h"

#include <DisplayFeed.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

namespace halvek
{
class CorvaneFinish;
struct ClockRates;

// The editor of every plug-in of the family: a portrait page with one section dial for a
// single-section variant, the landscape panel with every control for the full finisher.
class TamselEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    using Dial = tamsel::Dial;
    using Fader = tamsel::Fader;
    using LimiterSwitch = tamsel::LimiterSwitch;
    using MetalLook = tamsel::MetalLook;

    TamselEditor (CorvaneFinish& owner, juce::AudioProcessorValueTreeState& parameters,
                  const std::atomic<float>* gainReductionSource, DisplayFeed* feed, int variantIndex);
    ~TamselEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The plug-in's menu opens on a right-click off the controls; undo, redo and the presets are on keys too.
    void mouseDown (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;
    PluginMenu& getMenu() noexcept { return menu; }

    // The host's scale, with the window size the user chose on top.
    void setScaleFactor (float newScale) override;
    void setWindowScale (float scale);
    float getWindowScale() const noexcept { return windowScale; }

    // A design-canvas rectangle in editor pixels for the current size and layout.
    juce::Rectangle<int> mapDesignRect (int x, int y, int w, int h) const;
    juce::Rectangle<int> mapDesignRect (const DesignRect& r) const;

    // One clock tick at the given time, without repainting: the areas it found changed.
    const RepaintList& advanceClock (double nowMs, bool showing);

    // One tick as the clock's timer runs it: advances the clock, paints what changed and sets
    // the pace of the next tick, 60 a second while anything moves, a look now and then at rest.
    void tickClock (double nowMs, bool showing);
    bool isClockResting() const noexcept { return clockPace == ClockPace::resting; }
    int getClockIntervalMs() const noexcept { return getTimerInterval(); }

    int getVariantIndex() const noexcept { return variantIndex; }
    Dial& getDial (int dialIndex) noexcept { return dials[(size_t) dialIndex]; }
    Fader& getFader (int index) noexcept { return faders[(size_t) index]; }
    LimiterSwitch& getLimiterSwitch() noexcept { return limiterSwitch; }
    const MetalLook& getMetalLook() const noexcept { return metalLook; }
    const EditorPictures& getPictures() const noexcept { return pictures; }
    const AnimationState& getAnimation() const noexcept { return animation; }
    AnimationState& getAnimation() noexcept { return animation; }
    juce::Rectangle<int> getSectionArtBounds (int row) const noexcept { return sectionArtBounds[(size_t) row]; }
    juce::Rectangle<int> getLimiterMeterBounds() const noexcept { return limiterMeterBounds; }
    juce::Rectangle<int> getLimiterPanelBounds() const noexcept { return limiterPanelBounds; }

private:
    // Every value the clock eases, bit for bit: a tick that changes none of them and repaints
    // nothing leaves the face at rest.
    struct EasedValues
    {
        std::array<float, 14 + 4 * dialCount + 2 + 2> levels;
        bool operator!= (const EasedValues& other) const noexcept;
    };

    enum class ClockPace
    {
        running,
        resting,
        resuming // woken from rest, its first tick still to come
    };

    void startClock();
    void timerCallback() override;
    void wakeClock();
    void runClock();
    void restClock (double nowMs);
    int msUntilScheduledMotion (double nowMs) const;
    EasedValues easedValues() const;
    void parentHierarchyChanged() override;
    void visibilityChanged() override;

    void applyScale();
    void closeDialogs();

    void configureDial (int dialIndex, juce::AudioProcessorValueTreeState& parameters, const juce::Image& knobPicture);
    void setUpLimiterSwitch (juce::AudioProcessorValueTreeState& parameters);
    void setUpFader (int index, juce::AudioProcessorValueTreeState& parameters);
    void setWindowShape (int minWidth, int minHeight, int maxWidth, int maxHeight, double aspect, int width, int height);

    void layOutSectionPage();
    void layOutFullPanel();
    void placeKnob (Dial& dial, const DesignRect& knobArea);
    void styleValueLabel (Dial& dial, float fontHeight);

    void refreshUnderlay (juce::Graphics& g);
    void paintSingleSectionPage (juce::Graphics& g, int section);
    void paintSectionUnderlay (juce::Graphics& g, int section, const SectionPageFrame& frame, float enabledLevel);
    void paintFullPanelUnderlay (juce::Graphics& g);
    void paintSectionArt (juce::Graphics& g, int section);
    void paintFullPanel (juce::Graphics& g);
    void paintBrandPlate (juce::Graphics& g);
    void paintCard (juce::Graphics& g);
    void drawCardPose (juce::Graphics& g, const juce::Image& card, float dx, float dy, float tilt, float rotation,
                       float opacity, float shrink);
    void paintLimiterMeter (juce::Graphics& g);

    // The clock's stages, in the order a tick runs them.
    bool readFeed (double nowMs);
    void copyHistory();
    void tickFullPanelLights (double nowMs, float dt, const ClockRates& rates, float mid, float lo, float hi);
    void tickLimiterControls (const ClockRates& rates);
    void tickDials (const ClockRates& rates);
    void tickArtClocks (float dt, const ClockRates& rates, float beatRate, bool newUpdate, bool signalChanged,
                        bool pulseChanged, bool lowChanged);
    void tickMeter (float dt);
    bool isOnLayout (int dialIndex) const noexcept;

    const int variantIndex;
    MetalLook metalLook;
    std::array<Dial, dialCount> dials;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, dialCount> dialAttachments;
    std::array<std::unique_ptr<juce::ParameterAttachment>, sectionCount> switchAttachments;
    EditorPictures pictures;
    Underlay<sectionCount + 1> underlay; // follows the section switches, then the limiter switch
    std::array<juce::Rectangle<int>, sectionCount> sectionArtBounds;
    juce::Rectangle<int> limiterMeterBounds;
    juce::Rectangle<int> limiterPanelBounds;
    const std::atomic<float>* const gainReductionSource;
    DisplayFeed* const feed;
    AnimationState animation;
    RepaintList repaints;
    ShowingWatch showingWatch;
    InteractionWatch interactionWatch { [this] { wakeClock(); } };
    ClockPace clockPace = ClockPace::running;
    int stillTicks = 0;
    LimiterSwitch limiterSwitch;
    std::array<Fader, 2> faders;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> limiterSwitchAttachment;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 2> faderAttachments;
    PluginMenu menu;
    float hostScale = 1.0f;
    float windowScale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TamselEditor)
};
} // namespace halvek
