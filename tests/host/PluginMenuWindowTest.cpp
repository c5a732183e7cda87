// The plug-in's own menu in a real window, as a user reaches it: a right-click on the panel, then the keys.
// What it changes is read back as the host sees it: parameters, the window's size and the files it writes.

#include "BundleTable.h"
#include "HostedEditorWindow.h"
#include "PluginMenuLayout.h"
#include "TemporaryHome.h"
#include "host/ParameterAccess.h"
#include "host/PluginLoader.h"

#include <gtest/gtest.h>

// Last: Xlib's macros would clash with names in the headers above.
#include "HaveDisplay.h"

namespace
{
using namespace halvek::test;

// The formats a host loads a module in: the menu must work alike in each.
struct Format
{
    const char* name;
    std::unique_ptr<juce::AudioPluginInstance> (*load) (const BuiltBundle&);
};

std::unique_ptr<juce::AudioPluginInstance> loadFile (const juce::File& file)
{
    juce::String error;
    auto plugin = halvek::host::PluginLoader::load (file, 48000.0, 512, error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

const Format asVst3 { "VST3", [] (const BuiltBundle& bundle) { return loadFile (bundleFile (bundle)); } };
const Format asClap { "CLAP", [] (const BuiltBundle& bundle) { return loadFile (clapFile (bundle)); } };
#if JUCE_PLUGINHOST_LV2
const Format asLv2 { "LV2", [] (const BuiltBundle& bundle) {
                      juce::String error;
                      auto plugin = loadLv2 (bundle, 48000.0, 512, error);
                      EXPECT_NE (plugin, nullptr) << error;
                      return plugin;
                  } };
#endif

// JUCE's LV2 hosting runs a UI's events only when its host's idle timer comes round, and a menu there may take
// its keys a menu late: the LV2 UI is held to what a single menu does. The sanitized builds make no LV2 bundles.
const Format* const everyFormat[] {
    &asVst3,
    &asClap,
#if JUCE_PLUGINHOST_LV2
    &asLv2,
#endif
};
const Format* const eventLoopFormats[] { &asVst3, &asClap };

struct MenuInWindow
{
    explicit MenuInWindow (const char* pluginName, const Format& format = asVst3)
        : hosted (format.load (bundleNamed (pluginName)))
    {
        if (hosted.plugin != nullptr)
            hosted.plugin->prepareToPlay (48000.0, blockSize);
    }

    // A click on the panel gives it the keys, as it does for a user.
    void focusPanel() { input.clickAt (hosted.editor->getScreenPosition() + offTheControls); }

    void set (const char* id, float value)
    {
        halvek::host::findParameter (*hosted.plugin, id)->setValueNotifyingHost (value);
        pump (200);
    }

    void openMenu()
    {
        input.clickAt (hosted.editor->getScreenPosition() + offTheControls, 3);
        pump (300);
    }

    void choose (int item, int subItem = 0)
    {
        input.choose (item, subItem);
        pump (500);
    }

    // The plug-in's own state, as a host saves it: the settings to the last bit.
    juce::MemoryBlock state()
    {
        juce::MemoryBlock block;
        hosted.plugin->getStateInformation (block);
        return block;
    }

    // As the host sees it while it plays: an LV2 plug-in's changes reach its host with the audio.
    float value (const char* id)
    {
        // The editor's change is sent on its message loop, then taken up with the next blocks.
        pump (100);
        juce::AudioBuffer<float> silence (2, blockSize);
        juce::MidiBuffer midi;
        for (int block = 0; block < 4; ++block)
        {
            silence.clear();
            hosted.plugin->processBlock (silence, midi);
        }
        pump (100);
        return halvek::host::findParameter (*hosted.plugin, id)->getValue();
    }

    // Whether the value reaches what is expected within a few seconds of playing: hosts take up an editor's
    // change at their own pace.
    bool settlesAt (const char* id, float expected)
    {
        for (int tries = 0; tries < 20; ++tries)
            if (std::abs (value (id) - expected) < 1.0e-6f)
                return true;
        return false;
    }

    static constexpr int blockSize = 512;

    HostedEditor hosted;
    TestInput input { pump };
};

} // namespace

TEST (PluginMenuWindow, ARightClickLoadsAFactoryPresetThatUndoTakesBackAndRedoBringsAgain)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    for (const auto* format : eventLoopFormats)
    {
        SCOPED_TRACE (format->name);
        TemporaryHome home;
        MenuInWindow glisk ("Halvek Vantry Glisk", *format);
        ASSERT_NE (glisk.hosted.editor, nullptr);
        ASSERT_TRUE (glisk.input.isOpen());
        ASSERT_EQ (glisk.value ("air"), 0.0f);

        // Presets, then its first preset: "Gentle Air" at 15 %.
        glisk.openMenu();
        glisk.choose (presets, 1);
        EXPECT_TRUE (glisk.settlesAt ("air", 0.15f));

        // With one step made, Undo follows the slots; once it is taken, Redo stands in its place.
        glisk.openMenu();
        glisk.choose (undoOrRedo);
        EXPECT_TRUE (glisk.settlesAt ("air", 0.0f));
        glisk.openMenu();
        glisk.choose (undoOrRedo);
        EXPECT_TRUE (glisk.settlesAt ("air", 0.15f));

        glisk.focusPanel();
        glisk.input.press ("z", true);
        EXPECT_TRUE (glisk.settlesAt ("air", 0.0f));
        glisk.input.press ("z", true, true);
        EXPECT_TRUE (glisk.settlesAt ("air", 0.15f));

        // The next preset on its key.
        glisk.input.press ("Next");
        EXPECT_TRUE (glisk.settlesAt ("air", 0.35f));
    }
}

TEST (PluginMenuWindow, ASavedPresetIsWrittenInBothFormatsListedUnderTheUsersOwnAndDeletedAgain)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    TemporaryHome home;
    MenuInWindow glisk ("Halvek Vantry Glisk");
    ASSERT_NE (glisk.hosted.editor, nullptr);
    glisk.set ("air", 0.42f);

    glisk.focusPanel();
    glisk.openMenu();
    glisk.choose (savePreset);
    glisk.input.type ("My Air");
    glisk.input.press ("Return");
    pump (300);

    const auto vst3 = home.folder().getChildFile (".vst3/presets/Halvek/Halvek Vantry Glisk/My Air.vstpreset");
    const auto lv2 = home.folder().getChildFile (".lv2/Halvek Vantry Glisk - My Air.lv2");
    EXPECT_TRUE (vst3.existsAsFile());
    EXPECT_TRUE (lv2.getChildFile ("manifest.ttl").existsAsFile());

    // Loaded back from the menu after a change: the user's presets follow the four factory ones.
    glisk.set ("air", 0.0f);
    glisk.openMenu();
    glisk.choose (presets, 5);
    EXPECT_TRUE (glisk.settlesAt ("air", 0.42f));

    // Deleted from the menu once its question is answered with Return: both files go.
    glisk.openMenu();
    glisk.choose (deletePreset, 1);
    glisk.input.press ("Return");
    pump (300);
    EXPECT_FALSE (vst3.exists());
    EXPECT_FALSE (lv2.exists());
}

TEST (PluginMenuWindow, EachSlotComesBackExactlyAsItWasLeft)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    TemporaryHome home;
    MenuInWindow master ("Halvek Vantry Tamsel Master");
    ASSERT_NE (master.hosted.editor, nullptr);
    master.set ("air", 0.3f);
    master.set ("limiter_enabled", 1.0f);
    const auto a = master.state();

    master.openMenu();
    master.choose (slotB);
    EXPECT_EQ (master.state(), a) << "B starts as A";
    master.set ("air", 0.7f);
    master.set ("in", 0.9f);
    const auto b = master.state();
    ASSERT_NE (b, a);

    master.openMenu();
    master.choose (slotA);
    EXPECT_EQ (master.state(), a);
    master.openMenu();
    master.choose (slotB);
    EXPECT_EQ (master.state(), b);
}

TEST (PluginMenuWindow, TheWindowSizeChangesTheWindowAsTheHostSeesItAndIsKeptForTheNextEditor)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    for (const auto* format : everyFormat)
    {
        SCOPED_TRACE (format->name);
        TemporaryHome home;
        {
            MenuInWindow glisk ("Halvek Vantry Glisk", *format);
            ASSERT_NE (glisk.hosted.editor, nullptr);
            glisk.openMenu();
            glisk.choose (windowSize, at150Percent);
            EXPECT_EQ (glisk.hosted.editor->getWidth(), 495);
            EXPECT_EQ (glisk.hosted.editor->getHeight(), 660);
        }
        EXPECT_TRUE (home.folder().getChildFile (".config/Halvek/Vantry.settings").existsAsFile());

        MenuInWindow again ("Halvek Vantry Glisk", *format);
        ASSERT_NE (again.hosted.editor, nullptr);
        EXPECT_EQ (again.hosted.editor->getWidth(), 495);
        again.openMenu();
        again.choose (windowSize, at100Percent);
        EXPECT_EQ (again.hosted.editor->getWidth(), 330);
        EXPECT_EQ (again.hosted.editor->getHeight(), 440);
    }
}
