/*
 * Keeps JUCE initialised for as long as the object lives, with the framework's types hidden from
 * the header.
 */
#include "FrameworkLifetime.h"

// The framework's own message thread opens its X display.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_audio_processors/juce_audio_processors.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>
#endif

namespace halvek::clap
{
struct FrameworkLifetime::Parts
{
    juce::ScopedJuceInitialiser_GUI initialised;
#if JUCE_LINUX || JUCE_BSD
    // Declared after the initialiser, so it is released before the framework can shut down.
    juce::SharedResourcePointer<juce::MessageThread> messageThread;
#endif
};

FrameworkLifetime::FrameworkLifetime() : parts (std::make_unique<Parts>())
{
}

// Defaulted here because unique_ptr needs the complete Parts to delete it.
FrameworkLifetime::~FrameworkLifetime() = default;
} // namespace halvek::clap
