/*
 * Supplies the preset tests with modules, processors in a known state and ways to compare them. A
 * test typically takes a module from allModules, sets up a source processor away from its
 * defaults, saves its state, and compares the parameter values of whatever restored it.
 */
#include "PresetTestSupport.h"


namespace halvek::test
{
std::vector<const ModuleIdentity*> allModules()
{
    std::vector<const ModuleIdentity*> modules;
    for (int variant = -1; variant <= 4; ++variant)
        modules.push_back (&moduleIdentityFor (variant));
    return modules;
}

std::unique_ptr<CorvaneFinish> processorAwayFromDefaults (const ModuleIdentity& module)
{
    auto processor = std::make_unique<CorvaneFinish> (module.variant);
    // Counts only the parameters that are not switches, which get 0.23, 0.60, 0.97, 0.34 and so
    // on: 0.23 + 0.37 * 3 is 1.34, and fmod keeps 0.34.
    auto index = 0;
    for (auto* parameter : processor->getParameters())
    {
        // Switches turned from their defaults; the rest spread over their ranges.
        const auto value = parameter->isBoolean() ? 1.0f - parameter->getDefaultValue()
                                                  : std::fmod (0.23f + 0.37f * static_cast<float> (index++), 1.0f);
        parameter->setValueNotifyingHost (value);
    }
    return processor;
}

std::map<juce::String, float> parameterValues (juce::AudioProcessor& processor)
{
    std::map<juce::String, float> values;
    // Keyed by name, so a host that lists the parameters in another order still compares equal.
    for (auto* parameter : processor.getParameters())
        values[parameter->getName (64)] = parameter->getValue();
    return values;
}

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

juce::Array<juce::File> factoryVst3Files (const ModuleIdentity& module)
{
    return juce::File (HALVEK_FACTORY_VST3_PRESETS_DIR)
        .getChildFile ("Halvek")
        .getChildFile (module.pluginName)
        .findChildFiles (juce::File::findFiles, false, "*.vstpreset");
}

} // namespace halvek::test
