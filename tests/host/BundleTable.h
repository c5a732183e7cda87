#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace halvek::test
{
/** One built module of the family and what a host must see of it. */
struct BuiltBundle
{
    const char* pluginName;
    const char* pluginCode;
    const char* stateRoot;
    std::vector<const char*> parameterNames;
};

const std::vector<BuiltBundle>& builtBundles();

juce::File bundleFile (const BuiltBundle& bundle);
} // namespace halvek::test
