/*
 * Looks up pictures built into the binary by name and hands them out as raw bytes or decoded
 * images.
 */
#include "EmbeddedArtwork.h"

#include <HalvekArtwork.h>

#include <cstring>

namespace halvek
{
const char* const* artworkResourceNames()
{
    return HalvekArtwork::namedResourceList;
}

const char* const* artworkFileNames()
{
    return HalvekArtwork::originalFilenames;
}

const void* getNamedResource (const char* name, int& sizeOut)
{
    // Cleared first, so a failed lookup reports zero bytes.
    sizeOut = 0;
    if (name == nullptr)
        return nullptr;

    // The generated lookup switches on a string hash, so a foreign name could collide.
    for (int i = 0; i < HalvekArtwork::namedResourceListSize; ++i)
        if (std::strcmp (HalvekArtwork::namedResourceList[i], name) == 0)
            return HalvekArtwork::getNamedResource (name, sizeOut);

    return nullptr;
}

juce::Image loadEmbeddedImage (const char* name)
{
    int size = 0;
    const auto* data = getNamedResource (name, size);
    if (data == nullptr || size < 5)
        return {};

    // The cache keys on the data's address, so repeated calls can share one decoded image.
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace halvek
