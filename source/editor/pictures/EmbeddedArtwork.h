#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
inline constexpr int artworkCount = 9;

// Resource names and source file names of the embedded pictures, in their fixed order.
const char* const* artworkResourceNames();
const char* const* artworkFileNames();

// The bytes of the picture with exactly this resource name; null and size 0 for anything else.
const void* getNamedResource (const char* name, int& sizeOut);

// Decoded once per data address by the shared image cache; callers copy before editing pixels.
juce::Image loadEmbeddedImage (const char* name);

// The cache is the message thread's: another thread may decode a picture, and the message
// thread then hands it to the cache, where loadEmbeddedImage finds it.
bool isEmbeddedImageCached (const char* name);
juce::Image decodeEmbeddedImage (const char* name);
void cacheEmbeddedImage (const char* name, const juce::Image& decoded);
} // namespace halvek
