/*
 * Places the processor's editor inside a window the CLAP host owns and converts between the host's
 * pixels and the editor's unscaled units. create() first takes over message handling and then
 * builds the Frame that holds the editor; setParent() attaches that Frame to the host's native
 * window. The scale is kept here, so it may arrive before or after create(). Sizes travel both
 * ways: setSize() passes the host's size down to the editor, and a resize that starts in the
 * editor comes back through Frame::childBoundsChanged() as a request to the host.
 */
#include "EditorWindow.h"

#include <cmath>
#include <cstring>

namespace halvek::clap
{
namespace
{
#if JUCE_WINDOWS
    constexpr const char* windowApi = CLAP_WINDOW_API_WIN32;
#else
    constexpr const char* windowApi = CLAP_WINDOW_API_X11;
#endif

    // Rounds to the nearest pixel: 333 units at scale 1.5 are 499.5, which gives 500.
    uint32_t toPixels (int size, double scale)
    {
        return static_cast<uint32_t> (std::lround (size * scale));
    }

    // The way back from toPixels(): 500 pixels at 1.5 are 333.33, which gives 333 again. The scale
    // must not be zero, which setScale() ensures.
    int toEditorSize (uint32_t pixels, double scale)
    {
        return static_cast<int> (std::lround (pixels / scale));
    }
} // namespace

/** Holds the editor at the host's scale and tells the host when the editor resizes itself. */
class EditorWindow::Frame : public juce::Component
{
public:
    Frame (juce::AudioProcessor& processorIn, const clap_host_t& hostIn)
        : processor (processorIn), host (hostIn), editor (processorIn.createEditorIfNeeded())
    {
        setOpaque (true);

        if (editor != nullptr)
        {
            addAndMakeVisible (editor);
            fitToEditor();
        }
    }

    // The Frame owns the editor despite the raw pointer. The processor is told before the delete,
    // as it would otherwise keep a pointer to a dead editor and hand it out from the next
    // createEditorIfNeeded().
    ~Frame() override
    {
        if (editor != nullptr)
        {
            removeChildComponent (editor);
            processor.editorBeingDeleted (editor);
            delete editor;
        }
    }

    juce::AudioProcessorEditor* getEditor() const noexcept { return editor; }

    void setEditorScale (double newScale)
    {
        if (editor != nullptr)
            editor->setScaleFactor (static_cast<float> (newScale));
        fitToEditor();
    }

    void setEditorSize (int width, int height)
    {
        // Resizing the editor calls childBoundsChanged() before setSize() returns. The flag,
        // restored on leaving this method, stops the host's own resize from going back to it as a
        // new request.
        const juce::ScopedValueSetter<bool> fromHost (resizingForHost, true);
        if (editor != nullptr)
            editor->setSize (width, height);
        fitToEditor();

        // A host may have grown its window first: the native window must follow, or it stays clipped and unpainted.
        if (auto* peer = getPeer())
            peer->updateBounds();
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    void childBoundsChanged (juce::Component*) override
    {
        fitToEditor();

        if (resizingForHost)
            return;

        if (const auto* gui = static_cast<const clap_host_gui_t*> (host.get_extension (&host, CLAP_EXT_GUI));
            gui != nullptr && gui->request_resize != nullptr)
            gui->request_resize (&host, static_cast<uint32_t> (getWidth()), static_cast<uint32_t> (getHeight()));
    }

private:
    // The bounds in the parent include the editor's scale transform, so the Frame's size is in
    // host pixels: an 800 x 600 editor at 1.5 makes a 1200 x 900 Frame.
    void fitToEditor()
    {
        if (editor != nullptr)
        {
            const auto bounds = editor->getBoundsInParent();
            setSize (bounds.getWidth(), bounds.getHeight());
            editor->setTopLeftPosition (0, 0);
        }
    }

    juce::AudioProcessor& processor;
    const clap_host_t& host;
    juce::AudioProcessorEditor* editor;
    bool resizingForHost = false;
};

EditorWindow::EditorWindow (juce::AudioProcessor& processorIn, const clap_host_t& hostIn)
    : processor (processorIn), host (hostIn)
{
}

EditorWindow::~EditorWindow()
{
    destroy();
}

bool EditorWindow::isApiSupported (const char* api, bool isFloating)
{
    return ! isFloating && api != nullptr && std::strcmp (api, windowApi) == 0;
}

const char* EditorWindow::preferredApi()
{
    return windowApi;
}

bool EditorWindow::create (const char* api, bool isFloating)
{
    // A second create() without a destroy() in between fails and leaves the open editor as it is.
    if (frame != nullptr || ! isApiSupported (api, isFloating) || ! HostDrivenMessages::hostCanDrive (host))
        return false;

    // Messages come before the Frame, so the editor is built with the host already driving them.
    messages = std::make_unique<HostDrivenMessages> (host);
    frame = std::make_unique<Frame> (processor, host);

    // A processor may have no editor to give; the message handling just taken over is then
    // released again.
    if (frame->getEditor() == nullptr)
    {
        destroy();
        return false;
    }

    frame->setEditorScale (scale);
    return true;
}

// Reverse order of create(): the editor goes while its messages are still being driven. Calling
// this with nothing open does nothing.
void EditorWindow::destroy()
{
    frame.reset();
    messages.reset();
}

bool EditorWindow::setScale (double newScale)
{
    // NaN, infinity, zero and negative scales are refused because sizes are later divided by this
    // value.
    if (! std::isfinite (newScale) || newScale <= 0.0)
        return false;

    scale = newScale;
    if (frame != nullptr)
        frame->setEditorScale (scale);
    return true;
}

bool EditorWindow::getSize (uint32_t& width, uint32_t& height) const
{
    if (frame == nullptr)
        return false;

    width = static_cast<uint32_t> (frame->getWidth());
    height = static_cast<uint32_t> (frame->getHeight());
    return true;
}

bool EditorWindow::canResize() const
{
    // The editor needs no null check, since create() never keeps a Frame without one.
    return frame != nullptr && frame->getEditor()->isResizable();
}

bool EditorWindow::getResizeHints (clap_gui_resize_hints_t& hints) const
{
    if (! canResize())
        return false;

    const auto* constrainer = frame->getEditor()->getConstrainer();
    const auto aspect = constrainer != nullptr ? constrainer->getFixedAspectRatio() : 0.0;
    hints.can_resize_horizontally = true;
    hints.can_resize_vertically = true;
    hints.preserve_aspect_ratio = aspect > 0.0;
    // CLAP wants the ratio as two integers, so width over height is given in ten-thousandths: 1.5
    // becomes 15000 to 10000. A ratio of zero means that none is fixed.
    hints.aspect_ratio_width = aspect > 0.0 ? static_cast<uint32_t> (std::lround (aspect * 10000.0)) : 0;
    hints.aspect_ratio_height = aspect > 0.0 ? 10000 : 0;
    return true;
}

bool EditorWindow::adjustSize (uint32_t& width, uint32_t& height) const
{
    if (! canResize())
        return false;

    auto* editor = frame->getEditor();
    // Limits apply in editor units, and the result is converted back. At scale 2 a width of 1001
    // pixels becomes 501 units and returns as 1002, if the constrainer leaves it alone.
    juce::Rectangle<int> wanted (toEditorSize (width, scale), toEditorSize (height, scale));

    if (auto* constrainer = editor->getConstrainer())
        constrainer->checkBounds (wanted, editor->getLocalBounds(), {}, false, false, true, true);

    width = toPixels (wanted.getWidth(), scale);
    height = toPixels (wanted.getHeight(), scale);
    return true;
}

bool EditorWindow::setSize (uint32_t width, uint32_t height)
{
    if (frame == nullptr)
        return false;

    auto adjustedWidth = width;
    auto adjustedHeight = height;

    // An editor that cannot be resized skips the limits and gets the host's size as given.
    if (canResize())
        adjustSize (adjustedWidth, adjustedHeight);

    frame->setEditorSize (toEditorSize (adjustedWidth, scale), toEditorSize (adjustedHeight, scale));
    return true;
}

bool EditorWindow::setParent (const clap_window_t& window)
{
    // The handle sits in a union, so the API name must match before the member for this platform
    // is read.
    if (frame == nullptr || window.api == nullptr || std::strcmp (window.api, windowApi) != 0)
        return false;

#if JUCE_WINDOWS
    auto* native = window.win32;
#else
    auto* native = reinterpret_cast<void*> (window.x11);
#endif
    // Style flags of zero ask for no title bar or border, as the Frame is a child of the host's
    // window.
    frame->addToDesktop (0, native);
    frame->setVisible (true);
    return true;
}

bool EditorWindow::show()
{
    if (frame == nullptr)
        return false;

    frame->setVisible (true);
    return true;
}

bool EditorWindow::hide()
{
    if (frame == nullptr)
        return false;

    frame->setVisible (false);
    return true;
}

void EditorWindow::onTimer (clap_id timerId)
{
    // A call that arrives with no editor open is ignored.
    if (messages != nullptr)
        messages->onTimer (timerId);
}

void EditorWindow::onFileDescriptor()
{
    if (messages != nullptr)
        messages->onFileDescriptor();
}
} // namespace halvek::clap
