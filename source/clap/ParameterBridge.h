#pragma once

#include <clap/events.h>
#include <clap/ext/params.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

namespace halvek::clap
{
/** The plug-in's parameters as a CLAP host sees them: fixed ids, and values from 0 to 1 with the text the VST3 shows.
    A host's change takes effect on the audio thread without a lock and reaches the editor and the saved state later,
    on the main thread; the editor's changes wait in a queue until the host collects them. */
class ParameterBridge : private juce::AudioProcessorParameter::Listener
{
public:
    /** The bypass is the wrapper's, listed last as the VST3 lists its own. onEditorChange is called, on the thread
        that made it, when a change for the host is queued. */
    ParameterBridge (juce::AudioProcessorValueTreeState& state, juce::AudioProcessorParameter& bypass,
                     std::function<void()> onEditorChange);
    ~ParameterBridge() override;

    uint32_t count() const noexcept { return static_cast<uint32_t> (entries.size()); }
    bool describe (uint32_t index, clap_param_info_t& info) const;
    bool valueOf (clap_id id, double& value) const;
    bool textFor (clap_id id, double value, char* text, uint32_t size) const;
    bool valueFor (clap_id id, const char* text, double& value) const;

    /** A parameter event from the host, on the audio thread (or the main thread while not processing). True when
        it changed a value that the main thread must still pass on (deliverHostChanges). */
    bool applyHostEvent (const clap_event_header_t& event);

    /** The editor's changes since the last call, as events for the host. */
    void collectEditorChanges (const clap_output_events_t& out);

    /** Main thread: the editor and the saved state learn the values the host set. */
    void deliverHostChanges();

    /** Changes made while one lives (a state being restored) are not the editor's: the host rescans instead. */
    class NotFromEditor
    {
    public:
        explicit NotFromEditor (ParameterBridge& b) : bridge (b) { ++bridge.notFromEditor; }
        ~NotFromEditor() { --bridge.notFromEditor; }

    private:
        ParameterBridge& bridge;
    };

private:
    struct Entry
    {
        juce::AudioProcessorParameter* parameter;
        clap_id id;
        std::atomic<float>* liveValue; // the value the audio reads; none for the bypass
        juce::Value savedValue;        // the value the state saves; none for the bypass
        bool stepped;
    };

    struct EditorChange
    {
        uint16_t type;
        clap_id id;
        double value;
    };

    const Entry* find (clap_id id) const;
    void queue (const EditorChange& change);

    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    const Entry* entryFor (int parameterIndex) const;

    std::vector<Entry> entries;
    std::function<void()> onEditorChange;
    std::atomic<uint32_t> pendingForMainThread { 0 };
    std::atomic<int> notFromEditor { 0 };

    juce::AbstractFifo editorQueue { 512 };
    std::array<EditorChange, 512> editorChanges {};
};
} // namespace halvek::clap
