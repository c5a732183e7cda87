/*
 * Finds embedded pictures by their exact resource name and decodes them, with JUCE's image cache
 * in between. The address of a picture's data is its cache key, so loading, checking and storing
 * by name all meet at the same entry. decodeEmbeddedImage bypasses the cache, which lets another
 * thread do the decoding.
 */
#include "pictures/EmbeddedArtwork.h"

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
    sizeOut = 0;
    if (name == nullptr)
        return nullptr;

    // The generated lookup switches on a string hash, so a foreign name could collide.
    for (int i = 0; i < HalvekArtwork::namedResourceListSize; ++i)
        if (std::strcmp (HalvekArtwork::namedResourceList[i], name) == 0)
            return HalvekArtwork::getNamedResource (name, sizeOut);

    return nullptr;
}

namespace
{
    // Embedded data keeps its address while the module is loaded, so the address identifies a
    // picture without hashing its bytes.
    juce::int64 cacheKey (const void* data)
    {
        return static_cast<juce::int64> (reinterpret_cast<juce::pointer_sized_int> (data));
    }

    const void* pictureBytes (const char* name, int& size)
    {
        const auto* data = getNamedResource (name, size);
        // An unknown name leaves the size at 0 and fails this test as well, so callers only need
        // to check for null.
        return size >= 5 ? data : nullptr;
    }
} // namespace

juce::Image loadEmbeddedImage (const char* name)
{
    int size = 0;
    const auto* data = pictureBytes (name, size);
    if (data == nullptr)
        return {};

    // The cache lets go of pictures that nobody else has used for a while, so a null result can
    // also mean one that was decoded before.
    auto image = juce::ImageCache::getFromHashCode (cacheKey (data));
    if (image.isNull())
    {
        image = juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (size));
        juce::ImageCache::addImageToCache (image, cacheKey (data));
    }
    return image;
}

bool isEmbeddedImageCached (const char* name)
{
    int size = 0;
    const auto* data = pictureBytes (name, size);
    return data != nullptr && juce::ImageCache::getFromHashCode (cacheKey (data)).isValid();
}

juce::Image decodeEmbeddedImage (const char* name)
{
    int size = 0;
    const auto* data = pictureBytes (name, size);
    return data != nullptr ? juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (size)) : juce::Image();
}

void cacheEmbeddedImage (const char* name, const juce::Image& decoded)
{
    int size = 0;
    // A failed decode is not stored, so the next loadEmbeddedImage tries the data again itself.
    if (const auto* data = pictureBytes (name, size); data != nullptr && decoded.isValid())
        juce::ImageCache::addImageToCache (decoded, cacheKey (data));
}
} // namespace halvek
