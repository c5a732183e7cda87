#pragma once

#include <clap/ext/timer-support.h>

#include <juce_events/juce_events.h>

#include <map>
#include <memory>

namespace halvek::host::clap
{
/** The timers a plug-in registers: each a juce::Timer on the message thread that calls the plug-in's on_timer. */
class ClapTimers
{
public:
    ClapTimers();
    ~ClapTimers();

    /** The plug-in the timers call, once it exists: it may register one while it initialises. */
    void attach (const clap_plugin& plugin);

    /** Stops every timer: the plug-in is going. */
    void detach();

    bool add (uint32_t periodMs, clap_id& id);
    bool remove (clap_id id);

private:
    struct Ticker;
    void tick (clap_id id);

    const clap_plugin* plugin = nullptr;
    const clap_plugin_timer_support* support = nullptr;
    std::map<clap_id, std::unique_ptr<Ticker>> tickers;
    clap_id nextId = 1;
};
} // namespace halvek::host::clap
