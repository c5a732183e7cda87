#include "pictures/PicturesDecodedAhead.h"

#include "pictures/EmbeddedArtwork.h"

#include <system_error>

namespace halvek
{
PicturesDecodedAhead::PicturesDecodedAhead (const std::vector<const char*>& names)
{
    decodings.reserve (names.size());

    for (const auto* name : names)
    {
        if (isEmbeddedImageCached (name))
            continue;

        try
        {
            decodings.push_back ({ name, std::async (std::launch::async, decodeEmbeddedImage, name) });
        }
        catch (const std::system_error&)
        {
            // No thread to spare: the message thread decodes it when it is first loaded.
        }
    }
}

void PicturesDecodedAhead::finish()
{
    for (auto& decoding : decodings)
        cacheEmbeddedImage (decoding.name, decoding.picture.get());
    decodings.clear();
}
} // namespace halvek
