// Paints the nine embedded pictures and writes them into the directory given as argument.

#include "Painters.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <iostream>

namespace
{
enum class Codec
{
    png,
    jpeg
};

struct Asset
{
    const char* fileName;
    Codec codec;
    std::function<juce::Image()> paint;
};

bool write (const juce::Image& image, Codec codec, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk())
        return false;

    if (codec == Codec::png)
        return juce::PNGImageFormat().writeImageToStream (image, out);

    // JUCE's JPEG writer only produces baseline files, so the sunspot photograph is baseline too.
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality (0.92f);
    return jpeg.writeImageToStream (image, out);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: halvek_artwork_generator <output directory>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File directory (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    directory.createDirectory();

    using namespace halvek::art;
    // Largest first, so the two workers finish together.
    const Asset assets[] = {
        { "OstrelBackdrop.png", Codec::png, paintBackdrop },
        { "TamselPokerCard.png", Codec::png, paintPokerCard },
        { "TamselSolarFootage.png", Codec::png, [] { return paintSolarFilm (false); } },
        { "TamselSolarPale.png", Codec::png, [] { return paintSolarFilm (true); } },
        { "OstrelSprites.png", Codec::png, paintSpriteSheet },
        { "TamselSunspots.jpg", Codec::jpeg, paintSunspotPhoto },
        { "TamselKnob.png", Codec::png, paintKnob },
        { "TamselLed.png", Codec::png, paintLampSheet },
        { "TamselKestrune.jpg", Codec::jpeg, paintMakerLogo },
    };

    const auto start = juce::Time::getMillisecondCounterHiRes();
    std::atomic<int> failures { 0 };
    {
        // Two workers; the painters that set text take turns on the text lock.
        juce::ThreadPool pool (2);
        for (const auto& asset : assets)
            pool.addJob ([&asset, &directory, &failures] {
                const auto began = juce::Time::getMillisecondCounterHiRes();
                if (! write (asset.paint(), asset.codec, directory.getChildFile (asset.fileName)))
                    ++failures;
                std::cout << asset.fileName << ": " << juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - began) << " ms\n";
            });

        while (pool.getNumJobs() > 0)
            juce::Thread::sleep (20);
    }

    std::cout << "artwork: " << juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - start) << " ms\n";
    return failures == 0 ? 0 : 1;
}
