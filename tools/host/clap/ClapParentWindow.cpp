/*
 * Wraps a platform window in a JUCE component and describes it to the plug-in as a clap_window.
 * Each platform branch defines a Native with the same handle(), follow() and release(), so the
 * shared code calls them without knowing the platform. Where neither branch applies, Native is an
 * empty component whose handle is null.
 */
#include "ClapParentWindow.h"

namespace halvek::host::clap
{
#if JUCE_WINDOWS
// A desktop window of our own, held as a child: the plug-in draws into it wherever the editor sits.
struct ClapParentWindow::Native final : juce::HWNDComponent
{
    Native()
    {
        setOpaque (true);
        // `inner` gets a native peer only by being put on the desktop, so this has to precede
        // getPeer().
        inner.addToDesktop (0);
        if (auto* peer = inner.getPeer())
            setHWND (peer->getNativeHandle());
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    void* handle() { return getHWND(); }
    void follow() { updateHWNDBounds(); }
    void release() {}

    struct Inner final : juce::Component
    {
        Inner() { setOpaque (true); }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    } inner;
};
#elif JUCE_LINUX || JUCE_BSD
struct ClapParentWindow::Native final : juce::XEmbedComponent
{
    // Takes keyboard focus, but doesn't let the embedded window resize this component.
    Native() : juce::XEmbedComponent (true, false) {}

    unsigned long handle() { return getHostWindowID(); }
    void follow() { updateEmbeddedBounds(); }
    void release() { removeClient(); }
};
#else
struct ClapParentWindow::Native final : juce::Component
{
    void* handle() { return nullptr; }
    void follow() {}
    void release() {}
};
#endif

ClapParentWindow::ClapParentWindow() : native (std::make_unique<Native>())
{
    addAndMakeVisible (*native);
}

ClapParentWindow::~ClapParentWindow() = default;

const char* ClapParentWindow::api() noexcept
{
   #if JUCE_WINDOWS
    return CLAP_WINDOW_API_WIN32;
   #elif JUCE_MAC
    return CLAP_WINDOW_API_COCOA;
   #else
    return CLAP_WINDOW_API_X11;
   #endif
}

clap_window ClapParentWindow::window()
{
    clap_window window {};
    window.api = api();
   #if JUCE_LINUX || JUCE_BSD
    // clap_window keeps its handle in a union: X11 uses the integer member, the others a pointer.
    window.x11 = native->handle();
   #else
    window.ptr = native->handle();
   #endif
    return window;
}

void ClapParentWindow::followBounds()
{
    native->setBounds (getLocalBounds());
    // Called explicitly because setBounds() does nothing for unchanged bounds, while the native
    // window may still have to follow a parent that moved.
    native->follow();
}

void ClapParentWindow::releaseClient()
{
    native->release();
}

void ClapParentWindow::resized()
{
    followBounds();
}
} // namespace halvek::host::clap
