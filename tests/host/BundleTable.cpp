#include "BundleTable.h"

namespace halvek::test
{
const std::vector<BuiltBundle>& builtBundles()
{
    static const std::vector<BuiltBundle> bundles {
        { "Halvek Vantry Glisk", "HVgl", "HVGlisk", { "Glisk", "Glisk Enabled" } },
        { "Halvek Vantry Body", "HVbd", "HVBody", { "Body", "Body Enabled" } },
        { "Halvek Vantry Tape", "HVtp", "HVTape", { "Tape", "Tape Enabled" } },
        { "Halvek Vantry Attack", "HVat", "HVAttack", { "Attack", "Attack Enabled" } },
        { "Halvek Vantry Density", "HVdn", "HVDensity", { "Density", "Density Enabled" } },
        { "Halvek Vantry Tamsel Master", "HVms", "CorvaneFinish",
          { "Input (dB)", "Body", "Density", "Tape", "Glisk", "Attack", "Output (dB)", "Body Enabled",
            "Density Enabled", "Tape Enabled", "Glisk Enabled", "Attack Enabled", "Limiter Enabled",
            "Limiter Threshold", "Limiter Release" } },
    };
    return bundles;
}

juce::File bundleFile (const BuiltBundle& bundle)
{
    return juce::File (HALVEK_MODULES_DIR).getChildFile (juce::String (bundle.pluginName) + ".vst3");
}
} // namespace halvek::test
