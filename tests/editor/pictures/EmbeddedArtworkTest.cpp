/*
 * Checks the artwork built into the program, from the raw bytes up to the decoded pictures. A
 * resource is found by its exact name, its bytes are decoded, and the result is shared through
 * JUCE's image cache, which PicturesDecodedAhead can fill in advance. The last suite reads the
 * file headers directly as well as the decoded image, so a picture re-saved in another format,
 * size or channel layout is noticed.
 */
#include "pictures/EmbeddedArtwork.h"
#include "pictures/PicturesDecodedAhead.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace halvek
{
namespace
{
    TEST (NamedResources, ListNamesAndFilesInTheirFixedOrder)
    {
        const char* const names[] = { "OstrelBackdrop_png", "OstrelSprites_png", "TamselKestrune_jpg", "TamselLed_png", "TamselKnob_png",
                                      "TamselSolarFootage_png", "TamselSolarPale_png", "TamselSunspots_jpg", "TamselPokerCard_png" };
        const char* const files[] = { "OstrelBackdrop.png", "OstrelSprites.png", "TamselKestrune.jpg", "TamselLed.png", "TamselKnob.png",
                                      "TamselSolarFootage.png", "TamselSolarPale.png", "TamselSunspots.jpg", "TamselPokerCard.png" };
        // The two lists run in parallel and the loop goes up to artworkCount, so a new picture
        // needs an entry at the same position in both tables here. The resource name is the file
        // name with its dot turned into an underscore.
        for (int i = 0; i < artworkCount; ++i)
        {
            EXPECT_STREQ (artworkResourceNames()[i], names[i]);
            EXPECT_STREQ (artworkFileNames()[i], files[i]);
        }
    }

    TEST (NamedResources, AreFoundByTheirExactName)
    {
        int size = 0;
        EXPECT_NE (getNamedResource ("TamselKnob_png", size), nullptr);
        EXPECT_GT (size, 1000);
    }

    class ForeignNames : public ::testing::TestWithParam<const char*>
    {
    };

    TEST_P (ForeignNames, GiveNullAndSizeZero)
    {
        // Starting from a nonzero size shows that a failed lookup writes the zero itself and does
        // not just leave the variable alone.
        int size = 1234;
        EXPECT_EQ (getNamedResource (GetParam(), size), nullptr);
        EXPECT_EQ (size, 0);
    }

    // Near misses of real names are included: a dot for the underscore, lower case, a trailing
    // space and a missing suffix. None of them may match, and a null name must be accepted without
    // a crash.
    INSTANTIATE_TEST_SUITE_P (Names, ForeignNames,
                              ::testing::Values (nullptr, "", "TamselKnob.png", "tamselknob_png", "TamselKnob_png ", "OstrelBackdrop"));

    TEST (EmbeddedImages, ForeignNamesDecodeToEmptyPictures)
    {
        EXPECT_FALSE (loadEmbeddedImage ("nothing_png").isValid());
        EXPECT_FALSE (loadEmbeddedImage (nullptr).isValid());
    }

    TEST (EmbeddedImages, AreSharedThroughTheImageCache)
    {
        EXPECT_TRUE (loadEmbeddedImage ("TamselKnob_png") == loadEmbeddedImage ("TamselKnob_png"));
    }

    TEST (EmbeddedImages, PicturesDecodedAheadAreTheOnesEveryLoadThenShares)
    {
        const std::vector<const char*> names { "TamselLed_png", "TamselSunspots_jpg" };
        // Other tests in the same process may have loaded these pictures already. Dropping the
        // unused ones, then asserting that both are gone, makes sure the later cache hits come
        // from the decoding ahead.
        juce::ImageCache::releaseUnusedImages();
        for (const auto* name : names)
            ASSERT_FALSE (isEmbeddedImageCached (name)) << name;

        PicturesDecodedAhead ahead (names);
        // The cache is only checked after finish(), the point from which the pictures must be
        // available.
        ahead.finish();

        for (const auto* name : names)
        {
            // This has to be asked before loadEmbeddedImage, because loading would put the picture
            // into the cache by itself.
            EXPECT_TRUE (isEmbeddedImageCached (name)) << name;
            const auto shared = loadEmbeddedImage (name);
            EXPECT_TRUE (shared == loadEmbeddedImage (name)) << name;
            EXPECT_TRUE (test::samePixels (shared, decodeEmbeddedImage (name))) << name;
        }
    }

    enum class Codec
    {
        png,
        baselineJpeg
    };

    struct AssetCase
    {
        const char* name;
        Codec codec;
        int width, height;
        bool alpha;
    };

    class EmbeddedAsset : public ::testing::TestWithParam<AssetCase>
    {
    protected:
        const unsigned char* bytes = nullptr;
        int size = 0;

        // A missing resource leaves bytes null, so the test asserts on it before any header is
        // read.
        void SetUp() override { bytes = static_cast<const unsigned char*> (getNamedResource (GetParam().name, size)); }

        // The colour type of the PNG header: 2 is 8-bit RGB, 6 is 8-bit RGBA.
        int pngColourType() const { return bytes[25]; }

        // Start-of-frame marker and component count of a JPEG file.
        std::pair<int, int> jpegFrame() const
        {
            // The walk starts after the two-byte start marker. A frame header has its component
            // count 9 bytes from its marker, and the loop condition keeps that read, and the
            // shorter ones, inside the data.
            for (int i = 2; i + 9 < size;)
            {
                // Each segment must begin with 0xff; anything else means the walk has lost its
                // place, and the result is the same { -1, 0 } as when no frame is found.
                if (bytes[i] != 0xff)
                    return { -1, 0 };
                const auto marker = bytes[i + 1];
                // 0xc0 marks a baseline frame, 0xc1 an extended and 0xc2 a progressive one. All
                // three are returned, so a progressive file fails the test with its real marker.
                if (marker >= 0xc0 && marker <= 0xc2)
                    return { marker, bytes[i + 9] };
                // The big-endian length counts its own two bytes but not the marker, hence the
                // extra 2. A first segment of length 16 moves i from 2 to 20.
                i += 2 + (bytes[i + 2] << 8 | bytes[i + 3]);
            }
            return { -1, 0 };
        }
    };

    TEST_P (EmbeddedAsset, HasItsFormatSizeAndChannels)
    {
        const auto& c = GetParam();
        ASSERT_NE (bytes, nullptr);

        if (c.codec == Codec::png)
        {
            ASSERT_EQ (std::memcmp (bytes, "\x89PNG", 4), 0);
            // The PNG signature takes 8 bytes, the header chunk's length and type 8 more, and
            // width and height another 8, so the bit depth is byte 24 and the colour type follows
            // it.
            EXPECT_EQ (bytes[24], 8); // bits per channel
            EXPECT_EQ (pngColourType(), c.alpha ? 6 : 2);
        }
        else
        {
            ASSERT_TRUE (bytes[0] == 0xff && bytes[1] == 0xd8);
            EXPECT_EQ (jpegFrame(), std::make_pair (0xc0, 3));
        }

        const auto image = loadEmbeddedImage (c.name);
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
        EXPECT_EQ (image.hasAlphaChannel(), c.alpha);
    }

    // The two sheets must keep the same 2172 by 724 size that the cuts in ArtworkCutsTest are
    // worked out for. The parameter's name becomes part of the test name, so each must be unique
    // and free of spaces and dots.
    INSTANTIATE_TEST_SUITE_P (
        Artwork, EmbeddedAsset,
        ::testing::Values (AssetCase { "OstrelBackdrop_png", Codec::png, 2172, 724, false },
                           AssetCase { "OstrelSprites_png", Codec::png, 2172, 724, true },
                           AssetCase { "TamselKestrune_jpg", Codec::baselineJpeg, 627, 494, false },
                           AssetCase { "TamselLed_png", Codec::png, 384, 384, true },
                           AssetCase { "TamselKnob_png", Codec::png, 384, 384, true },
                           AssetCase { "TamselSolarFootage_png", Codec::png, 1152, 1152, true },
                           AssetCase { "TamselSolarPale_png", Codec::png, 1152, 1152, true },
                           AssetCase { "TamselSunspots_jpg", Codec::baselineJpeg, 768, 768, false },
                           AssetCase { "TamselPokerCard_png", Codec::png, 1060, 1484, true }),
        [] (const auto& testCase) { return std::string (testCase.param.name); });
} // namespace
} // namespace halvek
