// Saved state from anywhere: a block is restored completely or refused with nothing changed, by the processor and
// through the CLAP plug-in's state extension, which also reads the framework's private data after the block.

#include "ClapTestHost.h"
#include "CorvaneFinish.h"
#include "FuzzFailure.h"
#include "FuzzVariants.h"
#include "InProcessClap.h"
#include "JuceFuzzing.h"
#include "StateBlock.h"

#include <cmath>
#include <cstring>
#include <cstdint>
#include <vector>

namespace
{
using namespace halvek;

// Normalised values in the processor's own parameter order, so two snapshots can be compared
// position by position.
std::vector<float> valuesOf (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

// Compares bytes rather than numbers: a NaN equals the same NaN, and 0.0 differs from -0.0, so no
// change slips through.
bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}

/** A processor of one variant with what it saves at its defaults. */
struct Instance
{
    explicit Instance (int variant) : processor (variant)
    {
        processor.getStateInformation (defaults);
    }

    void restore (const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }

    CorvaneFinish processor;
    juce::MemoryBlock defaults;
};

// Decides apart from the processor's own behaviour whether a block should be refused: it does not
// read as XML, or its root tag, case ignored, is not the state's type.
bool isForeign (CorvaneFinish& processor, const std::uint8_t* data, int size)
{
    const auto xml = StateBlock::read (data, size);
    return xml == nullptr
           || ! xml->getTagName().equalsIgnoreCase (processor.getParameterState().state.getType().toString());
}

void checkRestore (Instance& instance, const std::uint8_t* data, int size)
{
    auto& processor = instance.processor;
    const auto before = valuesOf (processor);

    processor.setStateInformation (data, size);
    const auto after = valuesOf (processor);

    if (isForeign (processor, data, size))
    {
        if (! sameBits (before, after))
            fuzz::fail ("a refused block changed a parameter");
        return;
    }

    // Written as a negation so that NaN fails too, as each comparison with it is false.
    for (const float value : after)
        if (! (value >= 0.0f && value <= 1.0f))
            fuzz::fail ("a restored parameter lies outside 0..1");

    // What was accepted must save and restore as itself.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    // Back to the defaults first, so the values compared below must come from the saved block and
    // not be left over from the first restore.
    instance.restore (instance.defaults);
    instance.restore (saved);

    if (! sameBits (after, valuesOf (processor)))
        fuzz::fail ("a restored state does not survive a save and restore");
}

// Here the plug-in's own answer decides which rule applies: refused means unchanged values,
// accepted means values in range that survive a save.
void checkClapRestore (int variant, const std::uint8_t* data, int size)
{
    const auto make = [variant] (const clap_host_t* host) { return test::InProcessClap::create (host, variant); };
    test::ClapTestHost host (make);
    const auto before = host.allValues();
    const bool taken = host.loadState (juce::MemoryBlock (data, static_cast<size_t> (size)));
    const auto after = host.allValues();

    if (! taken)
    {
        if (before != after)
            fuzz::fail ("a refused CLAP state changed a parameter");
        return;
    }

    for (const double value : after)
        if (! (value >= 0.0 && value <= 1.0))
            fuzz::fail ("a restored CLAP parameter lies outside 0..1");

    // A second, fresh plug-in loads the saved state, so matching values can only have travelled
    // through it.
    test::ClapTestHost again (make);
    if (! again.loadState (host.saveState()) || again.allValues() != after)
        fuzz::fail ("a CLAP state does not survive a save and restore");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Returning -1 keeps the input out of libFuzzer's corpus. One byte is needed to choose the
    // variant, and the 1 MiB cap keeps the casts to int in range.
    if (size < 1 || size > (1u << 20))
        return -1;

    try
    {
        // A first byte of 7 gives 7 % 6 = 1, which is variant 0. The remaining bytes are the state
        // block, empty when the input is a single byte.
        const auto variant = fuzz::variants[data[0] % fuzz::variants.size()];
        Instance instance (variant);
        checkRestore (instance, data + 1, static_cast<int> (size - 1));
        checkClapRestore (variant, data + 1, static_cast<int> (size - 1));
    }
    catch (...)
    {
        fuzz::fail ("an exception escaped a state restore");
    }
    fuzz::shutDownJuceAtExit();
    return 0;
}
