/*
 * Keeps the one list of CLAP modules under test, from which a test takes a module by its exact
 * name and derives the path of its built file.
 */
#include "ClapModules.h"

#include <cstring>
#include <stdexcept>

namespace halvek::test
{
const std::vector<ClapModule>& clapModules()
{
    // Built on the first call and kept until the program ends, so references into it, such as
    // those clapModuleNamed returns, stay valid.
    static const std::vector<ClapModule> modules {
        { "Halvek Vantry Glisk", "audio.halvek.vantry-glisk", 2 },
        { "Halvek Vantry Body", "audio.halvek.vantry-body", 0 },
        { "Halvek Vantry Tape", "audio.halvek.vantry-tape", 1 },
        { "Halvek Vantry Attack", "audio.halvek.vantry-attack", 3 },
        { "Halvek Vantry Density", "audio.halvek.vantry-density", 4 },
        { "Halvek Vantry Tamsel Master", "audio.halvek.vantry-tamsel-master", -1 },
    };
    return modules;
}

const ClapModule& clapModuleNamed (const char* name)
{
    for (const auto& module : clapModules())
        if (std::strcmp (module.name, name) == 0)
            return module;
    // An unknown name throws, because the returned reference has to refer to a real entry.
    throw std::logic_error (std::string ("no CLAP module ") + name);
}

juce::File clapFile (const ClapModule& module)
{
    return juce::File (HALVEK_CLAP_DIR).getChildFile (juce::String (module.name) + ".clap");
}
} // namespace halvek::test
