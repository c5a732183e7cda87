#include "EditorScreenshot.h"

#include "OwnedEditor.h"
#include "WindowCapture.h"

namespace halvek::host
{
namespace
{
/** Plays a programme through the plug-in on a thread of its own at the pace of real time, as a host's audio thread would. */
class RealTimePlayer : private juce::Thread
{
public:
    RealTimePlayer (juce::AudioPluginInstance& pluginToPlay, const juce::AudioBuffer<float>& programmeToLoop,
                    double rate, int size)
        : juce::Thread ("halvek-host audio"), plugin (pluginToPlay), programme (programmeToLoop), sampleRate (rate),
          blockSize (size), block (programmeToLoop.getNumChannels(), size)
    {
        startThread (juce::Thread::Priority::high);
    }

    ~RealTimePlayer() override { stopThread (2000); }

private:
    void run() override
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        juce::MidiBuffer midi;

        for (juce::int64 played = 0; ! threadShouldExit(); played += blockSize)
        {
            for (int c = 0; c < block.getNumChannels(); ++c)
                for (int i = 0; i < blockSize; ++i)
                    block.setSample (c, i, programme.getSample (c, static_cast<int> ((played + i) % programme.getNumSamples())));

            plugin.processBlock (block, midi);
            midi.clear();

            const auto due = start + 1000.0 * static_cast<double> (played + blockSize) / sampleRate;
            const auto ahead = due - juce::Time::getMillisecondCounterHiRes();
            if (ahead > 0.0)
                wait (static_cast<int> (ahead));
        }
    }

    juce::AudioPluginInstance& plugin;
    const juce::AudioBuffer<float>& programme;
    const double sampleRate;
    const int blockSize;
    juce::AudioBuffer<float> block;
};

void runMessageLoopFor (double seconds)
{
    // Each JUCE in the process (ours and the plug-in's) sets its own handler as its windowing
    // starts, so ours goes back in before every turn of the loop.
    keepGoingOnWindowSystemErrors();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (juce::roundToInt (seconds * 1000.0));
}
} // namespace

bool takeEditorScreenshot (juce::AudioPluginInstance& plugin, const ScreenshotRequest& request, juce::String& error)
{
    auto editor = openEditor (plugin);
    if (editor == nullptr)
    {
        error = "the plug-in has no editor";
        return false;
    }

    keepGoingOnWindowSystemErrors();
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    editor->setVisible (true);
    runMessageLoopFor (0.3);

    if (request.size)
    {
        editor->setSize (request.size->getWidth(), request.size->getHeight());
        runMessageLoopFor (0.3);
    }

    // As a host on a high-density display: the plug-in is told the scale and its window grows.
    if (request.scale != 1.0f)
    {
        editor->setScaleFactor (request.scale);
        runMessageLoopFor (0.3);
    }

    {
        std::unique_ptr<RealTimePlayer> player;
        if (request.programme != nullptr && request.programme->getNumSamples() > 0)
            player = std::make_unique<RealTimePlayer> (plugin, *request.programme, request.sampleRate, request.blockSize);

        // The panel eases towards what it shows; give it time to arrive even without programme.
        runMessageLoopFor (juce::jmax (request.seconds, 1.0));
    }

    const auto shot = captureWindow (*editor);
    editor.reset();

    if (! shot.isValid())
    {
        error = "cannot read the window's pixels on this platform";
        return false;
    }

    request.file.getParentDirectory().createDirectory();
    request.file.deleteFile();
    juce::FileOutputStream out (request.file);
    juce::PNGImageFormat png;
    if (! out.openedOk() || ! png.writeImageToStream (shot, out))
    {
        error = "cannot write " + request.file.getFullPathName();
        return false;
    }
    return true;
}
} // namespace halvek::host
