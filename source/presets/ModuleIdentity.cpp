/*
 * Keeps the fixed table of modules and derives from a row the ids that hosts know the module by.
 * Both lookups search that table and hand out its own rows, so callers neither own nor free what
 * they get.
 */
#include "ModuleIdentity.h"

#include <array>
#include <stdexcept>

namespace halvek
{
namespace
{
    // As cmake/HalvekModule.cmake builds them; published, so never to change.
    constexpr std::array<ModuleIdentity, 6> modules { {
        { 2, "Halvek Vantry Glisk", "HVgl", "vantry-glisk", "HVGlisk" },
        { 0, "Halvek Vantry Body", "HVbd", "vantry-body", "HVBody" },
        { 1, "Halvek Vantry Tape", "HVtp", "vantry-tape", "HVTape" },
        { 3, "Halvek Vantry Attack", "HVat", "vantry-attack", "HVAttack" },
        { 4, "Halvek Vantry Density", "HVdn", "vantry-density", "HVDensity" },
        { -1, "Halvek Vantry Tamsel Master", "HVms", "vantry-tamsel-master", "CorvaneFinish" },
    } };

    constexpr const char* manufacturerCode = "Hlvk";

    juce::String codeAsHex (const char* code)
    {
        // The first letter lands in the highest byte, so "HVgl" gives 4856676c. The code must have
        // at least four characters.
        juce::uint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char> (code[i]);
        // Padding holds the result at eight digits even when the leading byte is small; the class
        // id needs 16 + 8 + 8 digits.
        return juce::String::toHexString (static_cast<juce::int64> (value)).paddedLeft ('0', 8);
    }
} // namespace

juce::String ModuleIdentity::vst3ClassId() const
{
    // JUCE's VST3 wrapper makes the component's id of two constants of its own and the two codes.
    return ("ABCDEF01" "9182FAEB" + codeAsHex (manufacturerCode) + codeAsHex (pluginCode)).toUpperCase();
}

juce::String ModuleIdentity::lv2Uri() const
{
    return juce::String ("https://halvek.audio/plugins/") + slug;
}

const ModuleIdentity& moduleIdentityFor (int variant)
{
    for (const auto& module : modules)
        if (module.variant == variant)
            return module;
    throw std::invalid_argument ("no module of variant " + std::to_string (variant));
}

const ModuleIdentity* moduleIdentityNamed (const juce::String& pluginName)
{
    for (const auto& module : modules)
        if (pluginName == module.pluginName)
            return &module;
    // An unknown name gives null, which callers must test for, while an unknown variant throws.
    return nullptr;
}
} // namespace halvek
