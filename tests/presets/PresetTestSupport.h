#pragma once

#include "CorvaneFinish.h"
#include "TemporaryHome.h"
#include "ModuleIdentity.h"

#include <map>
#include <memory>
#include <vector>

namespace halvek::test
{
/** Every module, as the tests go through them. */
std::vector<const ModuleIdentity*> allModules();

/** The module's processor with every parameter away from its default, each at a value of its own. */
std::unique_ptr<CorvaneFinish> processorAwayFromDefaults (const ModuleIdentity& module);

/** Every parameter's normalised value, by the parameter's name. */
std::map<juce::String, float> parameterValues (juce::AudioProcessor& processor);

juce::MemoryBlock stateOf (juce::AudioProcessor& processor);

/** The module's factory .vstpreset files, as the build writes them. */
juce::Array<juce::File> factoryVst3Files (const ModuleIdentity& module);

} // namespace halvek::test
