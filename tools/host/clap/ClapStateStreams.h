#pragma once

#include <clap/ext/state.h>

#include <juce_core/juce_core.h>

namespace halvek::host::clap
{
/** The plug-in's state written into a block through a clap_ostream; false when it refuses. */
bool saveClapState (const clap_plugin& plugin, const clap_plugin_state& state, juce::MemoryBlock& block);

/** A block handed to the plug-in through a clap_istream; false when it refuses it. */
bool loadClapState (const clap_plugin& plugin, const clap_plugin_state& state, const void* data, size_t size);
} // namespace halvek::host::clap
