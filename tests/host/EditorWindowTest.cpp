// Every bundle's editor in a real window, through JUCE's VST3 hosting, on the display the tests
// run on (a virtual one under CI): its size, its limits and a real click on the Glisk knob.

#include "BundleTable.h"
#include "host/OwnedEditor.h"
#include "host/ParameterAccess.h"
#include "host/PluginLoader.h"

#include <gtest/gtest.h>

// Last: Xlib's macros would clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace
{
using namespace halvek::test;
using halvek::host::PluginLoader;

// A bare virtual display lacks what a desktop provides (window manager, some atoms); the
// errors that provokes must not end the test.
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

// Each JUCE in the process (the host's and the plug-in's) sets and restores its own handler as
// its windowing starts and stops, so ours goes back in before every turn of the loop.
void pump (int milliseconds = 200)
{
    XSetErrorHandler (ignoreXError);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

struct GestureCount final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { begins += starting ? 1 : 0; }
    int begins = 0;
};

// The host's side: the plug-in loaded as a DAW loads it and its editor on the desktop.
struct HostedEditor
{
    explicit HostedEditor (const BuiltBundle& bundle)
    {
        juce::String error;
        plugin = PluginLoader::load (bundleFile (bundle), 48000.0, 512, error);
        if (plugin == nullptr)
            return;

        editor = halvek::host::openEditor (*plugin);
        if (editor == nullptr)
            return;

        XSetErrorHandler (ignoreXError);
        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pump (500);
    }

    ~HostedEditor()
    {
        editor.reset();
        pump (50);
    }

    juce::Rectangle<int> sizeAfterAsking (int width, int height)
    {
        editor->setSize (width, height);
        pump();
        return editor->getLocalBounds();
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    halvek::host::OwnedEditor editor;
};

bool haveDisplay()
{
    if (auto* display = XOpenDisplay (nullptr))
    {
        XCloseDisplay (display);
        return true;
    }
    return false;
}

struct WindowShape
{
    const char* pluginName;
    int width, height, minWidth, minHeight, maxWidth, maxHeight;
};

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
        HostedEditor hosted (bundle);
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

    const auto& glisk = *std::find_if (builtBundles().begin(), builtBundles().end(),
                                       [] (const auto& b) { return juce::String (b.pluginName) == "Halvek Vantry Glisk"; });
    HostedEditor hosted (glisk);
    ASSERT_NE (hosted.editor, nullptr);
    ASSERT_EQ (hosted.editor->getWidth(), 330);

    auto* enabled = halvek::host::findParameter (*hosted.plugin, "glisk_enabled");
    auto* amount = halvek::host::findParameter (*hosted.plugin, "air");
    ASSERT_NE (enabled, nullptr);
    ASSERT_NE (amount, nullptr);
    ASSERT_EQ (enabled->getValue(), 1.0f);
    GestureCount gestures;
    enabled->addListener (&gestures);

    // The knob's centre at 330 x 440: dial (100, 233) plus knob (27, 4, 77, 77).
    const auto centre = hosted.editor->getScreenPosition() + juce::Point<int> (166, 276);
    auto* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);

    const auto click = [&] {
        XTestFakeMotionEvent (display, -1, centre.x, centre.y, CurrentTime);
        XFlush (display);
        pump (100);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XFlush (display);
        pump (60);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
        XFlush (display);
        pump (300);
    };

    click();
    EXPECT_EQ (enabled->getValue(), 0.0f);
    EXPECT_EQ (amount->getValue(), 0.0f) << "a click leaves the amount";
    EXPECT_EQ (gestures.begins, 1);

    // A second click, well after the first so it is no double-click, switches it back on.
    pump (600);
    click();
    EXPECT_EQ (enabled->getValue(), 1.0f);

    enabled->removeListener (&gestures);
    XCloseDisplay (display);
}
