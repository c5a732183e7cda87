// The plug-in's own menu in a real window, as a user reaches it: a right-click on the panel, then the keys.
// What it changes is read back as the host sees it: parameters, the window's size and the files it writes.

#include "BundleTable.h"
#include "HostedEditorWindow.h"
#include "host/ParameterAccess.h"

#include <gtest/gtest.h>

// Last: Xlib's macros would clash with names in the headers above.
#include "HaveDisplay.h"

namespace
{
using namespace halvek::test;

// A point of the panel that no control covers, at the top of the page above the art.
const juce::Point<int> offTheControls (20, 20);

// Every test gets a home of its own, so that what it saves and chooses reaches no other test or user.
struct PrivateHome
{
    PrivateHome()
        : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {})),
          home (juce::File::createTempFile ("-home"))
    {
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        unsetenv ("XDG_CONFIG_HOME");
    }

    ~PrivateHome()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    juce::String previous;
    juce::File home;
};

struct MenuInWindow
{
    explicit MenuInWindow (const char* pluginName) : hosted (bundleFile (bundleNamed (pluginName))) {}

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

    // Down to the menu's nth item, then into it, or into its submenu's kth item.
    void choose (int item, int subItem = 0)
    {
        for (int i = 0; i < item; ++i)
            input.press ("Down");
        if (subItem > 0)
        {
            input.press ("Right");
            for (int k = 1; k < subItem; ++k)
                input.press ("Down");
        }
        input.press ("Return");
        pump (500);
    }

    // The plug-in's own state, as a host saves it: the settings to the last bit.
    juce::MemoryBlock state()
    {
        juce::MemoryBlock block;
        hosted.plugin->getStateInformation (block);
        return block;
    }

    float value (const char* id) { return halvek::host::findParameter (*hosted.plugin, id)->getValue(); }

    HostedEditor hosted;
    TestInput input;
};

// The menu's items from the top as the keys count them, which pass over what cannot be chosen: before the user has
// presets of their own and with nothing to undo.
enum TopItem
{
    presets = 1,
    savePreset = 2,
    slotA = 4,
    slotB = 5,
    windowSize = 8
};
} // namespace

TEST (PluginMenuWindow, ARightClickLoadsAFactoryPresetThatCtrlZTakesBackAndCtrlShiftZBringsAgain)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    PrivateHome home;
    MenuInWindow glisk ("Halvek Vantry Glisk");
    ASSERT_NE (glisk.hosted.editor, nullptr);
    ASSERT_TRUE (glisk.input.isOpen());
    ASSERT_EQ (glisk.value ("air"), 0.0f);

    // Presets, then its first preset: "Gentle Air" at 15 %.
    glisk.openMenu();
    glisk.choose (presets, 1);
    EXPECT_FLOAT_EQ (glisk.value ("air"), 0.15f);

    glisk.focusPanel();
    glisk.input.press ("z", true);
    EXPECT_EQ (glisk.value ("air"), 0.0f);
    glisk.input.press ("z", true, true);
    EXPECT_FLOAT_EQ (glisk.value ("air"), 0.15f);

    // The next preset on its key.
    glisk.input.press ("Next");
    EXPECT_FLOAT_EQ (glisk.value ("air"), 0.35f);
}

TEST (PluginMenuWindow, ASavedPresetIsWrittenInBothFormatsAndListedUnderTheUsersOwn)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    PrivateHome home;
    MenuInWindow glisk ("Halvek Vantry Glisk");
    ASSERT_NE (glisk.hosted.editor, nullptr);
    glisk.set ("air", 0.42f);

    glisk.focusPanel();
    glisk.openMenu();
    glisk.choose (savePreset);
    glisk.input.type ("My Air");
    glisk.input.press ("Return");
    pump (300);

    const auto vst3 = home.home.getChildFile (".vst3/presets/Halvek/Halvek Vantry Glisk/My Air.vstpreset");
    const auto lv2 = home.home.getChildFile (".lv2/Halvek Vantry Glisk - My Air.lv2");
    EXPECT_TRUE (vst3.existsAsFile());
    EXPECT_TRUE (lv2.getChildFile ("manifest.ttl").existsAsFile());

    // Loaded back from the menu after a change: the user's presets follow the four factory ones.
    glisk.set ("air", 0.0f);
    glisk.openMenu();
    glisk.choose (presets, 5);
    EXPECT_NEAR (glisk.value ("air"), 0.42f, 1.0e-6f);
}

TEST (PluginMenuWindow, EachSlotComesBackExactlyAsItWasLeft)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    PrivateHome home;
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

    PrivateHome home;
    {
        MenuInWindow glisk ("Halvek Vantry Glisk");
        ASSERT_NE (glisk.hosted.editor, nullptr);
        glisk.openMenu();
        glisk.choose (windowSize, 3); // 150 %
        EXPECT_EQ (glisk.hosted.editor->getWidth(), 495);
        EXPECT_EQ (glisk.hosted.editor->getHeight(), 660);
    }

    EXPECT_TRUE (home.home.getChildFile (".config/Halvek/Vantry.settings").existsAsFile());
    HostedEditor again (bundleFile (bundleNamed ("Halvek Vantry Glisk")));
    ASSERT_NE (again.editor, nullptr);
    EXPECT_EQ (again.editor->getWidth(), 495);
}
