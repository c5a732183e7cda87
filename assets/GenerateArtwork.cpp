// Paints the nine embedded pictures into the directory given as argument, or, with --icons, the programs' desktop
// icons from those pictures.

#include "AppIcons.h"
#include "Painters.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <iostream>

namespace
{
enum class Codec
{
    png,
    jpeg
};

// One row of the picture table; paint is called later, on a pool thread.
struct Asset
{
    const char* fileName;
    Codec codec;
    std::function<juce::Image()> paint;
};

// Returns false when the file can't be opened or the encoder reports failure.
bool write (const juce::Image& image, Codec codec, const juce::File& file)
{
    // FileOutputStream starts at the end of an existing file, so the old picture has to go first
    // or the new data would be appended to it.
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

// Returns the process exit code: 0 when all pictures were written, 1 otherwise. A failed picture
// is counted and the remaining ones are still painted.
int paintPictures (const juce::File& directory)
{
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
    // Atomic because jobs on both workers may increment it at once.
    std::atomic<int> failures { 0 };
    {
        // Two workers; the painters that set text take turns on the text lock.
        juce::ThreadPool pool (2);
        // The jobs hold references to the table row, the directory and the counter, which all
        // outlive the pool because its block closes first.
        for (const auto& asset : assets)
            pool.addJob ([&asset, &directory, &failures] {
                const auto began = juce::Time::getMillisecondCounterHiRes();
                if (! write (asset.paint(), asset.codec, directory.getChildFile (asset.fileName)))
                    ++failures;
                std::cout << asset.fileName << ": " << juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - began) << " ms\n";
            });

        // Destroying the pool would drop jobs still queued, so the block stays open until none is
        // waiting or running.
        while (pool.getNumJobs() > 0)
            juce::Thread::sleep (20);
    }

    std::cout << "artwork: " << juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - start) << " ms\n";
    return failures == 0 ? 0 : 1;
}

// The freedesktop icon theme's layout: hicolor/<size>x<size>/apps/<program>.png.
int paintIcons (const juce::File& artwork, const juce::File& directory)
{
    using namespace halvek::art;
    const struct
    {
        const char* program;
        AppIcon icon;
    } programs[] = {
        { "halvek-vantry-glisk", AppIcon::glisk },
        { "halvek-vantry-tamsel-master", AppIcon::tamselMaster },
    };

    for (const auto size : { 16, 24, 32, 48, 64, 128, 256, 512 })
        for (const auto& program : programs)
        {
            // For size 48 and the first program this gives
            // hicolor/48x48/apps/halvek-vantry-glisk.png under the output directory.
            const auto file = directory.getChildFile ("hicolor/" + juce::String (size) + "x" + juce::String (size) + "/apps")
                                  .getChildFile (juce::String (program.program) + ".png");
            const auto icon = paintAppIcon (program.icon, artwork, size);
            // The order matters: the folder must exist before write opens the file, and an invalid
            // icon stops the test before anything is created. Unlike paintPictures, the first
            // failure ends the run, leaving the icons already written.
            if (! icon.isValid() || ! file.getParentDirectory().createDirectory() || ! write (icon, Codec::png, file))
            {
                std::cerr << "cannot paint " << file.getFullPathName() << " from the pictures in " << artwork.getFullPathName() << "\n";
                return 1;
            }
        }
    return 0;
}
} // namespace

// Exits with 2 for wrong arguments, otherwise with the result of the chosen painting mode.
int main (int argc, char* argv[])
{
    // getChildFile resolves relative arguments against this directory and takes absolute paths as
    // they are.
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // The count is tested first, so argv[1] is read only when it exists.
    const bool icons = argc == 4 && std::strcmp (argv[1], "--icons") == 0;
    if (argc != 2 && ! icons)
    {
        std::cerr << "usage: halvek_artwork_generator <output directory>\n"
                     "       halvek_artwork_generator --icons <pictures directory> <output directory>\n";
        return 2;
    }

    // Must live until painting returns, since it shuts JUCE down when it goes out of scope.
    juce::ScopedJuceInitialiser_GUI juce;
    if (icons)
        return paintIcons (cwd.getChildFile (argv[2]), cwd.getChildFile (argv[3]));
    return paintPictures (cwd.getChildFile (argv[1]));
}
