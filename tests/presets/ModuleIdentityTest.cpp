// Each module's identity against what the built bundles and the processor give hosts.

#include "BundleTable.h"
#include "ModuleIdentity.h"
#include "Variant.h"

#include <gtest/gtest.h>

namespace
{
using namespace halvek;

TEST (ModuleIdentity, NamesEachBuiltModuleAsItsBundlesAndProcessorDo)
{
    // Six bundles match the six variants from -1 to 4 tried below, so a new module needs both
    // numbers changed.
    ASSERT_EQ (test::builtBundles().size(), 6u);
    for (const auto& bundle : test::builtBundles())
    {
        const auto variant = [&bundle] {
            for (int v = -1; v <= 4; ++v)
                if (Variant::pluginName (v) == bundle.pluginName)
                    return v;
            // -2 lies outside the range tried, so it cannot be taken for a variant that was found.
            return -2;
        }();
        const auto& module = moduleIdentityFor (variant);
        EXPECT_STREQ (module.pluginName, bundle.pluginName);
        EXPECT_STREQ (module.pluginCode, bundle.pluginCode);
        EXPECT_STREQ (module.stateRoot, bundle.stateRoot);
        EXPECT_EQ (juce::String (module.stateRoot), Variant::stateType (variant).toString());
        EXPECT_EQ (module.lv2Uri(), bundle.lv2Uri);
    }
    // 5 is the first number past the last variant and must throw rather than give some other
    // module's identity.
    EXPECT_THROW (moduleIdentityFor (5), std::invalid_argument);
}
} // namespace
