// The clock's cheaper answer to "is the editor on screen" against JUCE's own, on a real window.

#include <clock/ShowingWatch.h>
#include <host/WindowCapture.h>

#include <gtest/gtest.h>

namespace halvek::test
{
namespace
{
    bool haveDisplay()
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
    }

    // A window with a child, as a host's window holds an editor.
    struct WindowWithChild
    {
        WindowWithChild()
        {
            window.setSize (200, 100);
            child.setSize (100, 50);
            window.addAndMakeVisible (child);
        }

        ~WindowWithChild() { window.removeFromDesktop(); }

        void show()
        {
            // A bare virtual display has no window manager to take the properties JUCE sets.
            halvek::host::keepGoingOnWindowSystemErrors();
            window.addToDesktop (0);
            window.setVisible (true);
        }

        juce::Component window, child;
    };

    // Every change of what shows is seen at the tick that follows it, well within the quarter of
    // a second for which the window system's own answer is kept.
    TEST (ShowingWatch, AgreesWithJuceAtEveryTickAsTheWindowAndItsChildComeAndGo)
    {
        if (! haveDisplay())
            GTEST_SKIP() << "no display";

        WindowWithChild shown;
        ShowingWatch watch;
        double nowMs = 1000.0;
        const auto expectAgreement = [&] (const char* step) {
            nowMs += 1000.0 / 60.0;
            EXPECT_EQ (watch.isShowing (shown.child, nowMs), shown.child.isShowing()) << step;
        };

        expectAgreement ("never on the desktop");
        shown.show();
        ASSERT_TRUE (shown.child.isShowing());
        expectAgreement ("on the desktop");
        shown.child.setVisible (false);
        expectAgreement ("child hidden");
        shown.child.setVisible (true);
        expectAgreement ("child shown again");
        shown.window.setVisible (false);
        expectAgreement ("window hidden");
        shown.window.setVisible (true);
        expectAgreement ("window shown again");
        shown.window.removeFromDesktop();
        expectAgreement ("window taken off the desktop");
        shown.show();
        expectAgreement ("window back on the desktop, in a new native window");
    }
} // namespace
} // namespace halvek::test
