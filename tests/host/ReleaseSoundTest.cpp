// Every module's sound, held to the last release's to the bit: an optimisation may make the audio
// path cheaper but never change what a user hears.

#include "BundleTable.h"
#include "ToolRun.h"
#include "WrittenAudio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

namespace
{
using namespace halvek::test;

// The values travel to the host tool as command-line words, so rate and block stay text and are
// never parsed here.
struct ReleasedRender
{
    const char* module;
    const char* rate;
    const char* block;
    // Written as name=value, each handed over behind its own --set.
    std::vector<const char*> settings;
    std::uint64_t samplesHash; // FNV-1a over the float samples as a WAV interleaves them
};

// A hash holds only for the exact render that made it: six seconds of the demo at this rate, block
// size and settings. Changing one of these here or in the command below needs a new hash.
const ReleasedRender releasedRenders[] = {
    { "Glisk", "44100", "512", { "Glisk=0.35" }, 0xc29e9d0bb7542df8 },
    { "Glisk", "96000", "512", { "Glisk=1" }, 0x72a12ac01dd422d8 },
    { "Body", "44100", "512", { "Body=1" }, 0xb71aa6e53a9a3e21 },
    { "Body", "96000", "512", { "Body=0.35" }, 0x6c7e8f6561c66dca },
    { "Tape", "44100", "512", { "Tape=0.35" }, 0x032b0ba691dbf84c },
    { "Tape", "96000", "512", { "Tape=1" }, 0xd5fc9ed2abc19e57 },
    { "Attack", "44100", "512", { "Attack=1" }, 0x7d174e50ace5a386 },
    { "Attack", "96000", "512", { "Attack=0.35" }, 0x491e7f0f8e614c23 },
    { "Density", "44100", "512", { "Density=0.35" }, 0x857d62092a526dae },
    { "Density", "96000", "512", { "Density=1" }, 0x5baed22c320aa3a2 },
    { "Tamsel Master", "44100", "333",
      { "Input (dB)=4", "Body=0.5", "Density=0.6", "Tape=0.4", "Glisk=0.7", "Attack=0.8", "Limiter Enabled=on" },
      0x92ce09cd97619349 },
    { "Tamsel Master", "96000", "333",
      { "Input (dB)=4", "Body=0.5", "Density=0.6", "Tape=0.4", "Glisk=0.7", "Attack=0.8", "Limiter Enabled=on" },
      0x22cfc7e706337d4d },
    { "Tamsel Master", "44100", "64", { "Body=0.3", "Density=0.2", "Tape=0.9", "Glisk=0.2", "Attack=0.3" }, 0xe5ffbb2ff5ff371c },
    { "Tamsel Master", "96000", "64", { "Body=0.3", "Density=0.2", "Tape=0.9", "Glisk=0.2", "Attack=0.3" }, 0x7065a69264a6ec89 },
};

// Frames are the outer loop and channels the inner, so a stereo buffer is hashed as L0, R0, L1,
// R1.
std::uint64_t samplesHash (const juce::AudioBuffer<float>& audio)
{
    // An empty buffer hashes to this starting value, which no row holds, so an output file that
    // cannot be read fails the comparison.
    std::uint64_t hash = 0xcbf29ce484222325;
    for (int i = 0; i < audio.getNumSamples(); ++i)
        for (int c = 0; c < audio.getNumChannels(); ++c)
        {
            const float sample = audio.getSample (c, i);
            unsigned char bytes[sizeof (float)];
            // Hashing the bytes and not the value makes the check bit-exact: 0.0 and -0.0 compare
            // equal as floats but hash differently.
            std::memcpy (bytes, &sample, sizeof (float));
            for (auto byte : bytes)
                hash = (hash ^ byte) * 0x100000001b3;
        }
    return hash;
}

/** Renders every case of the table through the module file `fileOf` gives, as a user would with halvek-host. */
void expectReleasedSound (const std::function<juce::File (const BuiltBundle&)>& fileOf)
{
    const juce::TemporaryFile output (".wav");

    for (const auto& render : releasedRenders)
    {
        SCOPED_TRACE (testing::Message() << render.module << " at " << render.rate << " Hz, blocks of " << render.block);
        juce::StringArray command { HALVEK_HOST_TOOL,
                                    fileOf (bundleNamed (juce::String ("Halvek Vantry ") + render.module)).getFullPathName(),
                                    "--demo", "6", "--rate", render.rate, "--block", render.block,
                                    "--output", output.getFile().getFullPathName() };
        for (const auto* setting : render.settings)
            command.addArray ({ "--set", setting });

        const auto run = runProgram (command);
        ASSERT_EQ (run.exitCode, 0) << run.output;
        EXPECT_EQ (samplesHash (readWrittenAudio (output.getFile()).audio), render.samplesHash);
    }
}

TEST (ReleaseSound, EveryModuleRendersTheDemoAsTheLastReleaseDid)
{
    expectReleasedSound (bundleFile);
}

// The same processor behind another format: the same bits, settings and block cuts included.
TEST (ReleaseSound, EveryClapModuleRendersTheDemoAsItsVst3Does)
{
    expectReleasedSound (clapFile);
}
} // namespace
