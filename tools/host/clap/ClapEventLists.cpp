/*
 * Backs CLAP's C event lists with C++ objects: each constructor stores `this` in ctx, and lambdas
 * without captures cast it back to reach the members. The input side fills a vector sized once and
 * counts the slots in use, so a round of clear, add and hand-over allocates nothing. Neither
 * object may be copied or moved once its list is in use, since ctx would still point to the old
 * one.
 */
#include "ClapEventLists.h"

namespace halvek::host::clap
{
ClapInputEvents::ClapInputEvents (size_t capacity) : events (capacity)
{
    clapList.ctx = this;
    clapList.size = [] (const clap_input_events* list) { return static_cast<const ClapInputEvents*> (list->ctx)->used; };
    clapList.get = [] (const clap_input_events* list, uint32_t index) -> const clap_event_header* {
        const auto& self = *static_cast<const ClapInputEvents*> (list->ctx);
        return index < self.used ? &self.events[index].header : nullptr;
    };
}

void ClapInputEvents::addParameterValue (clap_id id, void* cookie, double value) noexcept
{
    // A full list drops the value: with capacity 2, a third call before clear() changes nothing.
    if (used == events.size())
        return;

    auto& event = events[used++];
    event = {};
    event.header = { sizeof (clap_event_param_value), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
    event.param_id = id;
    event.cookie = cookie;
    // -1 is CLAP's wildcard: the value addresses the whole parameter, not one note, port, channel
    // or key.
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;
}

ClapOutputEvents::ClapOutputEvents (std::function<void (const clap_event_header&)> receiver) : receive (std::move (receiver))
{
    clapList.ctx = this;
    clapList.try_push = [] (const clap_output_events* list, const clap_event_header* event) {
        if (event != nullptr)
            static_cast<const ClapOutputEvents*> (list->ctx)->receive (*event);
        return true;
    };
}
} // namespace halvek::host::clap
