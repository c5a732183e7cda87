#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace halvek::test
{
/** One built module of the family and what a host must see of it. */
struct BuiltBundle
{
    const char* pluginName;
    const char* pluginCode;
    const char* stateRoot;
    const char* lv2Uri; // published: never to change
    std::vector<const char*> parameterNames;
};

const std::vector<BuiltBundle>& builtBundles();

/** The built module of this plug-in name; a name outside the table is a fault of the test. */
const BuiltBundle& bundleNamed (const juce::String& pluginName);

/** What a host must see of a parameter, whichever bundle shows it: the ID a user types, the values at the ends
    of its range and its default, as its text reads them (0 and 1 for a switch). */
struct ExpectedParameter
{
    const char* name;
    const char* id;
    double low, high, defaultValue;
    bool isSwitch;
};

/** The expected facts of the parameter a bundle lists under this name. */
const ExpectedParameter& expectedParameter (const juce::String& name);

/** The module's VST3 bundle. */
juce::File bundleFile (const BuiltBundle& bundle);

/** The module's CLAP plug-in, the same processor as its VST3 bundle. */
juce::File clapFile (const BuiltBundle& bundle);

/** The module's LV2 plug-in through JUCE's LV2 hosting (lilv underneath), as JUCE-based hosts load it; null, and
    why in `error`, when it cannot be made or the build has no LV2 (JUCE_PLUGINHOST_LV2). */
std::unique_ptr<juce::AudioPluginInstance> loadLv2 (const BuiltBundle& bundle, double sampleRate, int blockSize,
                                                    juce::String& error);
} // namespace halvek::test
