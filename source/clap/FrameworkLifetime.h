#pragma once

#include <memory>

namespace halvek::clap
{
/** The framework as a plug-in instance needs it: initialised, and on Linux a message thread of its own until
    an editor hands the messages to the host. Shared by every instance of the module. */
class FrameworkLifetime
{
public:
    FrameworkLifetime();
    ~FrameworkLifetime();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
} // namespace halvek::clap
