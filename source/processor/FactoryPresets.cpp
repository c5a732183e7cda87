/*
 * Expands the preset tables into lists of parameter IDs and plain values for one plug-in, picked
 * by its full name, and turns preset names into slugs. The IDs come from the tables the parameter
 * layout also reads, so both use the same ones. The plug-in names are put together separately from
 * Variant::pluginName and must match it exactly, or the list comes back empty.
 */
#include "FactoryPresets.h"

#include "FactoryPresetTable.h"
#include "SectionTable.h"

#include <cctype>

namespace halvek
{
namespace
{
    const std::string familyPrefix = "Halvek Vantry ";
    const std::string masterModule = "Tamsel Master";

    float onOff (bool on) { return on ? 1.0f : 0.0f; }

    FactoryPreset sectionPreset (const SectionPresetRow& row)
    {
        const auto& section = sectionTable[static_cast<size_t> (row.variant)];
        return { row.name, row.description, { { section.amountId, row.amount }, { section.enabledId, 1.0f } } };
    }

    FactoryPreset masterPreset (const MasterPresetRow& row)
    {
        // Must stay in chain slot order, since the loop below pairs each value with its parameter
        // by index alone.
        const std::array<float, ChainSlot::count> slotValues { row.inputDb, row.body, row.density, row.tape,
                                                               row.glisk, row.attack, row.outputDb };
        FactoryPreset preset { row.name, row.description, {} };
        for (int slot = 0; slot < ChainSlot::count; ++slot)
            preset.settings.push_back ({ chainSlots[static_cast<size_t> (slot)].parameterId, slotValues[static_cast<size_t> (slot)] });

        // "Acoustic Clarity" has density and tape at 0.0, so those two switches are stored as 0
        // and the other three as 1.
        for (int slot = ChainSlot::body; slot <= ChainSlot::attack; ++slot)
            preset.settings.push_back ({ sectionForChainSlot (slot).enabledId, onOff (slotValues[static_cast<size_t> (slot)] > 0.0f) });

        preset.settings.push_back ({ limiterEnabledId, onOff (row.limiter) });
        preset.settings.push_back ({ limiterThresholdId, row.thresholdDb });
        preset.settings.push_back ({ limiterReleaseId, row.releaseMs });
        return preset;
    }
} // namespace

std::vector<FactoryPreset> factoryPresetsFor (const std::string& pluginName)
{
    std::vector<FactoryPreset> presets;
    if (pluginName == familyPrefix + masterModule)
    {
        for (const auto& row : masterPresetRows)
            presets.push_back (masterPreset (row));
        return presets;
    }

    for (const auto& row : sectionPresetRows)
        if (pluginName == familyPrefix + sectionTable[static_cast<size_t> (row.variant)].displayName)
            presets.push_back (sectionPreset (row));
    return presets;
}

std::string presetSlug (const std::string& presetName)
{
    std::string slug;
    for (const auto c : presetName)
    {
        // A run of other characters gives one hyphen, and none at the start: "Low-End Weight"
        // becomes "low-end-weight". The cast matters because std::isalnum is undefined for
        // negative char values.
        if (std::isalnum (static_cast<unsigned char> (c)) != 0)
            slug += static_cast<char> (std::tolower (static_cast<unsigned char> (c)));
        else if (! slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (! slug.empty() && slug.back() == '-')
        slug.pop_back();
    return slug;
}
} // namespace halvek
