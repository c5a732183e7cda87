/*
 * Adapts CLAP's state streams to memory: each function passes a local object through the stream's
 * ctx to a captureless callback, so the stream is valid only until that function returns.
 */
#include "ClapStateStreams.h"

#include <cstring>

namespace halvek::host::clap
{
bool saveClapState (const clap_plugin& plugin, const clap_plugin_state& state, juce::MemoryBlock& block)
{
    juce::MemoryOutputStream out (block, false);
    const clap_ostream stream { &out, [] (const clap_ostream* self, const void* buffer, uint64_t size) -> int64_t {
        auto& target = *static_cast<juce::MemoryOutputStream*> (self->ctx);
        return target.write (buffer, static_cast<size_t> (size)) ? static_cast<int64_t> (size) : -1;
    } };
    const auto saved = state.save (&plugin, &stream);
    // Trims the block, which grows ahead of the data, to the bytes written.
    out.flush();
    return saved;
}

bool loadClapState (const clap_plugin& plugin, const clap_plugin_state& state, const void* data, size_t size)
{
    struct Reader
    {
        const char* data;
        size_t size, position;
    } reader { static_cast<const char*> (data), size, 0 };

    const clap_istream stream { &reader, [] (const clap_istream* self, void* buffer, uint64_t wanted) -> int64_t {
        auto& source = *static_cast<Reader*> (self->ctx);
        // Reads come up short at the end: with 10 bytes and position 8, a request for 4 gets 2 and
        // the next gets 0, CLAP's end of stream.
        const auto count = static_cast<size_t> (std::min<uint64_t> (wanted, source.size - source.position));
        if (count > 0)
            std::memcpy (buffer, source.data + source.position, count);
        source.position += count;
        return static_cast<int64_t> (count);
    } };
    return state.load (&plugin, &stream);
}
} // namespace halvek::host::clap
