/*
 * Keeps one Ticker per registered timer in a map keyed by id, and passes its callback through tick
 * to the plug-in's on_timer. Ticks before attach reach nothing, and add and remove refuse calls
 * from outside the message thread.
 */
#include "ClapTimers.h"

namespace halvek::host::clap
{
struct ClapTimers::Ticker final : juce::Timer
{
    Ticker (ClapTimers& ownerToCall, clap_id timerId) : owner (ownerToCall), id (timerId) {}

    void timerCallback() override { owner.tick (id); }

    ClapTimers& owner;
    const clap_id id;
};

ClapTimers::ClapTimers() = default;
ClapTimers::~ClapTimers() = default;

void ClapTimers::attach (const clap_plugin& clapPlugin)
{
    plugin = &clapPlugin;
}

void ClapTimers::detach()
{
    // Destroying the tickers stops them, so none is left to fire once the pointers are null.
    tickers.clear();
    plugin = nullptr;
    support = nullptr;
}

void ClapTimers::tick (clap_id id)
{
    // Asked at the first tick: a plug-in answers for its extensions once initialised.
    if (support == nullptr && plugin != nullptr)
        support = static_cast<const clap_plugin_timer_support*> (plugin->get_extension (plugin, CLAP_EXT_TIMER_SUPPORT));
    if (support != nullptr)
        support->on_timer (plugin, id);
}

bool ClapTimers::add (uint32_t periodMs, clap_id& id)
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return false;

    id = nextId++;
    auto ticker = std::make_unique<Ticker> (*this, id);
    // A period of 0 becomes 1 ms, and 90000 becomes 60000.
    ticker->startTimer (static_cast<int> (juce::jlimit<uint32_t> (1, 60000, periodMs)));
    tickers[id] = std::move (ticker);
    return true;
}

// Erasing destroys the Ticker and so stops it; an unknown id gives false.
bool ClapTimers::remove (clap_id id)
{
    return juce::MessageManager::existsAndIsCurrentThread() && tickers.erase (id) > 0;
}
} // namespace halvek::host::clap
