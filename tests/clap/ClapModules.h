#pragma once

#include "ClapTestHost.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace halvek::test
{
/** A built CLAP module and what its descriptor must say. */
struct ClapModule
{
    const char* name;
    const char* id; // published: never to change
    int variant;
};

const std::vector<ClapModule>& clapModules();
const ClapModule& clapModuleNamed (const char* name);
juce::File clapFile (const ClapModule& module);
} // namespace halvek::test
