#pragma once

#include <juce_core/juce_core.h>

namespace halvek::bench
{
// What a loaded plug-in costs while nothing happens, in halvek-host's real-time player: the wake-ups and CPU of the
// threads the plug-in's module starts (everything but the audio thread), with its editor closed and open, the
// transport stopped and playing. With the editor open, the plug-in's events run on the host's main thread, so its
// figures stand beside them. Rounds take every module in turn; the figure is their median. Modules whose name starts
// with "Halvek Vantry " and then `only`, or all when it is empty; through their VST3 bundles, or their CLAP files when
// `format` is "clap".
void reportPluginThreads (const juce::File& modulesFolder, int rounds, const juce::String& only, const juce::String& format);
} // namespace halvek::bench
