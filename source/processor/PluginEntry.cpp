/*
 * Hands the plug-in wrapper a new processor of the compiled-in variant.
 */
#include "CorvaneFinish.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new halvek::CorvaneFinish (HALVEK_VARIANT_INDEX);
}
