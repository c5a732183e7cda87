/*
 * Builds the parameter list the processor's state is made from. A single-section variant gets an
 * amount and a switch; the full finisher gets the chain's controls in slot order, then the section
 * switches, then the limiter. IDs and names come from the section and chain tables, which the
 * factory presets use too, and the small makers keep number parsing and the version hint the same
 * throughout.
 */
#include "ParameterLayout.h"

#include "NumberText.h"
#include "SectionTable.h"
#include "Variant.h"

namespace halvek
{
namespace
{
    constexpr int parameterVersionHint = 1;

    // Typed text is bounded before it is parsed: "1e9999999999" is read as "1e999999", which is
    // infinite as well but does not overflow the reader.
    std::unique_ptr<juce::AudioParameterFloat> makeFloat (const juce::String& id, const juce::String& name,
                                                          juce::NormalisableRange<float> range, float defaultValue)
    {
        // Hosts pass on whatever text their users type.
        const auto attributes = juce::AudioParameterFloatAttributes().withValueFromStringFunction (
            [] (const juce::String& text) { return withBoundedExponents (text).getFloatValue(); });
        return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, parameterVersionHint },
                                                            name, range, defaultValue, attributes);
    }

    std::unique_ptr<juce::AudioParameterBool> makeSwitch (const juce::String& id, const juce::String& name, bool defaultValue)
    {
        return std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, parameterVersionHint },
                                                           name, defaultValue);
    }

    std::unique_ptr<juce::AudioParameterBool> makeSectionSwitch (const SectionInfo& section)
    {
        return makeSwitch (section.enabledId, juce::String (section.displayName) + " Enabled", true);
    }

    const juce::NormalisableRange<float> amountRange { 0.0f, 1.0f, 0.001f };
    const juce::NormalisableRange<float> gainRange { -24.0f, 24.0f, 0.001f };
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (int variantIndex)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // The check has to come first: 5 or more throws here, so the table lookup below sees only 0 to
    // 4.
    if (! Variant::isFullFinisher (Variant::validated (variantIndex)))
    {
        const auto& section = sectionTable[static_cast<size_t> (variantIndex)];
        layout.add (makeFloat (section.amountId, section.displayName, amountRange, 0.0f));
        layout.add (makeSectionSwitch (section));
        return layout;
    }

    // Gains start at 0 dB and amounts at 0, so the section switches can default to on.
    for (int slot = 0; slot < ChainSlot::count; ++slot)
    {
        const bool isGain = ! ChainSlot::isSection (slot);
        const auto& info = chainSlots[static_cast<size_t> (slot)];
        layout.add (makeFloat (info.parameterId, info.parameterName, isGain ? gainRange : amountRange, 0.0f));
    }

    for (int slot = ChainSlot::body; slot <= ChainSlot::attack; ++slot)
        layout.add (makeSectionSwitch (sectionForChainSlot (slot)));

    layout.add (makeSwitch (limiterEnabledId, "Limiter Enabled", false));
    layout.add (makeFloat (limiterThresholdId, "Limiter Threshold", { -30.0f, 0.0f, 0.01f }, -2.0f));
    // The skew of 0.35 gives short times more of the travel: the middle of the control is 1 + 999
    // * 0.5^(1/0.35), about 139 ms.
    layout.add (makeFloat (limiterReleaseId, "Limiter Release", { 1.0f, 1000.0f, 1.0f, 0.35f }, 100.0f));
    return layout;
}
} // namespace halvek
