// Every bundle's editor in a real window, through JUCE's VST3 hosting, on the display the tests
// run on (a virtual one under CI): its size, its limits and a real click on the Glisk knob, which
// the CLAP module's editor must report as the VST3's does.

#include "BundleTable.h"
#include "HostedEditorWindow.h"
#include "host/DemoProgramme.h"
#include "host/EditorScreenshot.h"
#include "host/ParameterAccess.h"
#include "host/PluginLoader.h"
#include "host/WindowCapture.h"

#include <gtest/gtest.h>

// Last: Xlib's macros would clash with names in the headers above.
#include "HaveDisplay.h"

namespace
{
using namespace halvek::test;
using halvek::host::PluginLoader;

struct GestureCount final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { begins += starting ? 1 : 0; }
    int begins = 0;
};

// The host's side, for the bundle of a module.
struct HostedBundle : HostedEditor
{
    explicit HostedBundle (const BuiltBundle& bundle) : HostedEditor (bundleFile (bundle)) {}
};

struct WindowShape
{
    const char* pluginName;
    int width, height, minWidth, minHeight, maxWidth, maxHeight;
};

// What the hosted editor's window shows after the demo has played through the plug-in.
juce::Image photograph (juce::AudioPluginInstance& plugin, double seconds, float scale = 1.0f)
{
    static const auto programme = halvek::host::makeDemoProgramme (48000.0, 4.0);
    const auto file = juce::File::createTempFile (".png");
    halvek::host::ScreenshotRequest request;
    request.file = file;
    request.programme = &programme;
    request.seconds = seconds;
    request.scale = scale;

    juce::String error;
    EXPECT_TRUE (halvek::host::takeEditorScreenshot (plugin, request, error)) << error;
    const auto image = juce::ImageFileFormat::loadFrom (file);
    file.deleteFile();
    return image;
}

// Loaded and prepared for stereo as a host does before it plays.
std::unique_ptr<juce::AudioPluginInstance> loadPrepared (const char* pluginName)
{
    juce::String error;
    auto plugin = PluginLoader::load (bundleFile (bundleNamed (pluginName)), 48000.0, 512, error);
    EXPECT_NE (plugin, nullptr) << error;
    if (plugin != nullptr && ! PluginLoader::prepare (*plugin, juce::AudioChannelSet::stereo(), 48000.0, 512))
        ADD_FAILURE() << pluginName << " refuses stereo";
    return plugin;
}

void set (juce::AudioPluginInstance& plugin, const char* id, const char* text)
{
    auto* parameter = halvek::host::findParameter (plugin, id);
    ASSERT_NE (parameter, nullptr) << id;
    ASSERT_TRUE (halvek::host::setParameterFromText (*parameter, text)) << id;
    PluginLoader::settleMessages();
}

struct Tone
{
    int r = 0, g = 0, b = 0;
};

// The Glisk knob's centre at 330 x 440: dial (100, 233) plus knob (27, 4, 77, 77).
const juce::Point<int> gliskKnobCentre (166, 276);

// How much neighbouring pixels differ on average across an area: fine texture drawn from a
// full-resolution picture differs more than the same texture enlarged from a smaller copy.
double detailOf (const juce::Image& image, juce::Rectangle<int> area)
{
    double sum = 0.0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x + 1 < area.getRight(); ++x)
            sum += std::abs (image.getPixelAt (x, y).getGreen() - image.getPixelAt (x + 1, y).getGreen());
    return sum / ((area.getWidth() - 1) * area.getHeight());
}

Tone meanTone (const juce::Image& image, juce::Rectangle<int> area)
{
    Tone sum;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            sum.r += c.getRed();
            sum.g += c.getGreen();
            sum.b += c.getBlue();
        }
    const auto n = area.getWidth() * area.getHeight();
    return { sum.r / n, sum.g / n, sum.b / n };
}

const WindowShape shapes[] {
    { "Halvek Vantry Glisk", 330, 440, 240, 320, 660, 880 },
    { "Halvek Vantry Body", 330, 440, 240, 320, 660, 880 },
    { "Halvek Vantry Tape", 330, 440, 240, 320, 660, 880 },
    { "Halvek Vantry Attack", 330, 440, 240, 320, 660, 880 },
    { "Halvek Vantry Density", 330, 440, 240, 320, 660, 880 },
    { "Halvek Vantry Tamsel Master", 1200, 400, 820, 273, 1920, 640 },
};
} // namespace

TEST (EditorWindow, EveryBundleOpensAtItsSizeAndResizesOnlyWithinItsLimits)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    for (const auto& bundle : builtBundles())
    {
        SCOPED_TRACE (bundle.pluginName);
        const auto& shape = *std::find_if (std::begin (shapes), std::end (shapes),
                                           [&] (const auto& s) { return juce::String (s.pluginName) == bundle.pluginName; });
        HostedBundle hosted (bundle);
        ASSERT_NE (hosted.editor, nullptr);

        EXPECT_EQ (hosted.editor->getWidth(), shape.width);
        EXPECT_EQ (hosted.editor->getHeight(), shape.height);

        const auto aspect = (double) shape.width / shape.height;
        const auto large = hosted.sizeAfterAsking (4000, 3000);
        EXPECT_EQ (large.getWidth(), shape.maxWidth);
        EXPECT_EQ (large.getHeight(), shape.maxHeight);

        const auto small = hosted.sizeAfterAsking (100, 100);
        EXPECT_GE (small.getWidth(), shape.minWidth);
        EXPECT_GE (small.getHeight(), shape.minHeight);
        EXPECT_NEAR ((double) small.getWidth() / small.getHeight(), aspect, 0.01);

        const auto between = hosted.sizeAfterAsking (shape.width + 60, shape.height);
        EXPECT_NEAR ((double) between.getWidth() / between.getHeight(), aspect, 0.01);
        EXPECT_LE (between.getWidth(), shape.maxWidth);
    }
}

TEST (EditorWindow, AClickOnTheGliskKnobSwitchesTheSectionAsTheHostSeesIt)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    // The CLAP plug-in reports its editor's change through its parameter events, the VST3 through its controller.
    for (const auto& fileOf : { bundleFile, clapFile })
    {
        const auto file = fileOf (bundleNamed ("Halvek Vantry Glisk"));
        SCOPED_TRACE (file.getFileName());
        HostedEditor hosted (file);
        ASSERT_NE (hosted.editor, nullptr);
        ASSERT_EQ (hosted.editor->getWidth(), 330);

        auto* enabled = halvek::host::findParameter (*hosted.plugin, "glisk_enabled");
        auto* amount = halvek::host::findParameter (*hosted.plugin, "air");
        ASSERT_NE (enabled, nullptr);
        ASSERT_NE (amount, nullptr);
        ASSERT_EQ (enabled->getValue(), 1.0f);
        GestureCount gestures;
        enabled->addListener (&gestures);

        const auto centre = hosted.editor->getScreenPosition() + gliskKnobCentre;
        TestInput input { pump };
        ASSERT_TRUE (input.isOpen());
        const auto click = [&] { input.clickAt (centre); };

        click();
        EXPECT_EQ (enabled->getValue(), 0.0f);
        EXPECT_EQ (amount->getValue(), 0.0f) << "a click leaves the amount";
        EXPECT_EQ (gestures.begins, 1);

        // A second click, well after the first so it is no double-click, switches it back on.
        pump (600);
        click();
        EXPECT_EQ (enabled->getValue(), 1.0f);

        enabled->removeListener (&gestures);
    }
}

TEST (EditorWindow, TheGliskPageShowsAMovingSunWhileMusicPlaysAndShadesItsColumnWhenOff)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    const auto plugin = loadPrepared ("Halvek Vantry Glisk");
    ASSERT_NE (plugin, nullptr);
    set (*plugin, "air", "0.7");

    // At 330 x 440 the art window is (75, 93, 185, 139); the sun sits on its centre.
    const juce::Rectangle<int> art (75, 93, 185, 139);
    const auto disc = juce::Rectangle<int> (15, 15).withCentre (art.getCentre());
    const juce::Rectangle<int> columnStrip (238, 280, 16, 30); // the column's wood beside the dial

    const auto first = photograph (*plugin, 1.0);
    const auto later = photograph (*plugin, 1.6);
    ASSERT_TRUE (first.isValid() && later.isValid());
    const auto sun = meanTone (first, disc);
    EXPECT_GT (sun.r, 150);
    EXPECT_LT (sun.g, sun.r * 3 / 4) << "a red sun";

    int moved = 0;
    for (int y = disc.getY(); y < disc.getBottom(); ++y)
        for (int x = disc.getX(); x < disc.getRight(); ++x)
            moved += first.getPixelAt (x, y) != later.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (moved, disc.getWidth() * disc.getHeight() / 2) << "the film turns";

    set (*plugin, "glisk_enabled", "off");
    const auto off = photograph (*plugin, 1.0);
    const auto dark = meanTone (off, disc);
    EXPECT_LT (std::abs (dark.r - dark.g), 10) << "no sun, only the grey of OFF over the shade";

    const auto litColumn = meanTone (first, columnStrip), shadedColumn = meanTone (off, columnStrip);
    EXPECT_LT (shadedColumn.r - shadedColumn.b + 10, litColumn.r - litColumn.b) << "greyed";
}

TEST (EditorWindow, TheFullPanelLightsItsMeterWhileTheLimiterWorks)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    const auto plugin = loadPrepared ("Halvek Vantry Tamsel Master");
    ASSERT_NE (plugin, nullptr);
    set (*plugin, "in", "12");

    // The bottom segment of the meter at 1200 x 400 (meter 1109, 148, 36, 165).
    const auto bottomSegment = juce::Rectangle<int> (9, 5).withCentre ({ 1127, 296 });

    set (*plugin, "limiter_enabled", "on");
    const auto limiting = meanTone (photograph (*plugin, 2.0), bottomSegment);
    set (*plugin, "limiter_enabled", "off");
    const auto bypassed = meanTone (photograph (*plugin, 2.0), bottomSegment);

    EXPECT_GT (limiting.r + limiting.g, bypassed.r + bypassed.g + 120) << "lit while limiting";
    EXPECT_GT (limiting.r, 180);
}

TEST (EditorWindow, AtADisplayScaleTheWindowGrowsAndTheGliskKnobAnswersWhereItIsDrawn)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    for (const auto scale : { 1.5f, 2.0f })
    {
        SCOPED_TRACE (scale);
        HostedBundle hosted (bundleNamed ("Halvek Vantry Glisk"));
        ASSERT_NE (hosted.editor, nullptr);
        hosted.editor->setScaleFactor (scale);
        pump (400);
        EXPECT_EQ (hosted.editor->getWidth(), juce::roundToInt (330 * scale));
        EXPECT_EQ (hosted.editor->getHeight(), juce::roundToInt (440 * scale));

        auto* enabled = halvek::host::findParameter (*hosted.plugin, "glisk_enabled");
        ASSERT_NE (enabled, nullptr);
        TestInput input { pump };
        ASSERT_TRUE (input.isOpen());

        // Where the scaled window draws the knob's centre.
        input.clickAt (hosted.editor->getScreenPosition() + (gliskKnobCentre.toFloat() * scale).roundToInt());
        EXPECT_EQ (enabled->getValue(), 0.0f);
    }
}

TEST (EditorWindow, AtScaleTwoThePanelIsDrawnFromItsFullResolutionPictures)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    const auto plugin = loadPrepared ("Halvek Vantry Tamsel Master");
    ASSERT_NE (plugin, nullptr);
    const auto one = photograph (*plugin, 0.5), two = photograph (*plugin, 0.5, 2.0f);
    ASSERT_EQ (two.getBounds(), one.getBounds() * 2);

    // The plate's paper grain above the sections. Enlarged from a picture at the 1x size it keeps
    // well under half its detail per pixel; drawn from the 2048-pixel backdrop, well over half.
    const juce::Rectangle<int> plate (300, 10, 300, 40);
    EXPECT_GT (detailOf (two, plate * 2), 0.5 * detailOf (one, plate));
}
