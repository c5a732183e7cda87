#pragma once

#include <juce_graphics/juce_graphics.h>

#include <future>
#include <vector>

namespace halvek
{
/** Decoding is most of an editor's first opening, so the named pictures that are not cached yet
    decode on threads of their own while the message thread prepares the rest. finish() hands them
    to the cache, where loadEmbeddedImage finds them; leaving the scope waits for every one. */
class PicturesDecodedAhead
{
public:
    explicit PicturesDecodedAhead (const std::vector<const char*>& names);

    void finish();

private:
    struct Decoding
    {
        const char* name;
        std::future<juce::Image> picture;
    };

    std::vector<Decoding> decodings;
};
} // namespace halvek
