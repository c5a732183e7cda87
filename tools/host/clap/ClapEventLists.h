#pragma once

#include <clap/events.h>

#include <functional>
#include <vector>

namespace halvek::host::clap
{
/** The parameter values a block or a flush hands the plug-in; room for them is made before any audio runs. */
class ClapInputEvents
{
public:
    explicit ClapInputEvents (size_t capacity);

    void clear() noexcept { used = 0; }
    void addParameterValue (clap_id id, void* cookie, double value) noexcept;
    const clap_input_events* list() const noexcept { return &clapList; }

private:
    std::vector<clap_event_param_value> events;
    uint32_t used = 0;
    clap_input_events clapList;
};

/** Hands every event the plug-in pushes to a receiver, which must not allocate on the audio thread. */
class ClapOutputEvents
{
public:
    explicit ClapOutputEvents (std::function<void (const clap_event_header&)> receiver);

    const clap_output_events* list() const noexcept { return &clapList; }

private:
    std::function<void (const clap_event_header&)> receive;
    clap_output_events clapList;
};
} // namespace halvek::host::clap
