// The factory presets' groups against the manual's presets page, as the build writes it.

#include "FactoryPresetGroups.h"
#include "FactoryPresets.h"
#include "Variant.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
using namespace halvek;

/** The page's plug-in headings and preset names, in its order; a heading marked "# ". */
std::vector<std::string> headingsAndPresetsOnThePage()
{
    const auto page = juce::File (HALVEK_MANUAL_PRESETS_PAGE).loadFileAsString().toStdString();
    const std::regex item (R"(<h3 id="[^"]*">([^<]*)</h3>|<td><strong>([^<]*)</strong></td>)");
    std::vector<std::string> items;
    for (auto it = std::sregex_iterator (page.begin(), page.end(), item); it != std::sregex_iterator(); ++it)
        items.push_back ((*it)[1].matched ? "# " + (*it)[1].str() : (*it)[2].str());
    return items;
}

TEST (FactoryPresetGroups, FollowTheManualsPresetsPage)
{
    ASSERT_TRUE (juce::File (HALVEK_MANUAL_PRESETS_PAGE).existsAsFile()) << "the manual is built with the modules";

    std::vector<std::string> expected;
    for (const auto& group : factoryPresetGroups)
    {
        EXPECT_EQ (Variant::pluginName (group.variant), group.heading);
        expected.push_back (std::string ("# ") + group.heading);
        for (const auto& preset : factoryPresetsFor (group.heading))
            expected.push_back (preset.name);
    }
    EXPECT_EQ (headingsAndPresetsOnThePage(), expected);
}
} // namespace
