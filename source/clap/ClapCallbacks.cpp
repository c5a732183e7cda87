/*
 * Defines the function tables through which a host drives a plug-in, and the lookup that finds an
 * extension's table by its id. The entries are lambdas without captures, so they convert to plain
 * function pointers; those that need the instance find it from the host's handle and forward the
 * call. Editor, timer and descriptor calls that reach the instance first check for the main thread
 * and otherwise do nothing or return false. pluginCallbacks gives out the main table, which each
 * ClapPlugin copies and completes with its own descriptor and data pointer.
 */
#include "ClapPlugin.h"
#include "PosixFdSupport.h"

#include <clap/ext/timer-support.h>

#include <cstring>

// The C tables a host calls through. Every call comes back to the instance, and no exception leaves it.
namespace halvek::clap
{
namespace
{
    // Unwinding into a host's C frames would be undefined, so an exception ends here and becomes
    // the value in `failed`. The type of that value is also the return type: passing false makes
    // the whole call a bool.
    template <typename Result, typename Call>
    Result guarded (Result failed, Call&& call) noexcept
    {
        try
        {
            return call();
        }
        catch (...)
        {
            return failed;
        }
    }

    ClapPlugin& self (const clap_plugin_t* plugin) { return ClapPlugin::of (plugin); }

    // Entries test this before they reach for the editor, so a call from another thread is refused
    // without touching it.
    bool mainThread (const clap_plugin_t* plugin) { return self (plugin).threads().onMainThread(); }

    const clap_plugin_audio_ports_t audioPorts {
        [] (const clap_plugin_t* p, bool) { return self (p).audioPortCount(); },
        [] (const clap_plugin_t* p, uint32_t index, bool isInput, clap_audio_port_info_t* info) {
            // The null test has to come first, because the instance takes the struct by reference.
            return info != nullptr && self (p).audioPortInfo (index, isInput, *info);
        },
    };

    // In the order count, get, select. The get entry takes an index into the list, while select
    // takes a config's id.
    const clap_plugin_audio_ports_config_t audioPortsConfig {
        [] (const clap_plugin_t* p) { return self (p).audioPortsConfigCount(); },
        [] (const clap_plugin_t* p, uint32_t index, clap_audio_ports_config_t* config) {
            return config != nullptr && self (p).audioPortsConfig (index, *config);
        },
        [] (const clap_plugin_t* p, clap_id id) { return guarded (false, [&] { return self (p).selectAudioPortsConfig (id); }); },
    };

    const clap_plugin_params_t params {
        [] (const clap_plugin_t* p) { return self (p).parameters().count(); },
        [] (const clap_plugin_t* p, uint32_t index, clap_param_info_t* info) {
            return info != nullptr && self (p).parameters().describe (index, *info);
        },
        [] (const clap_plugin_t* p, clap_id id, double* value) {
            return value != nullptr && self (p).parameters().valueOf (id, *value);
        },
        [] (const clap_plugin_t* p, clap_id id, double value, char* text, uint32_t size) {
            // An exception while converting tells the host that there is no text for this value.
            return guarded (false, [&] { return self (p).parameters().textFor (id, value, text, size); });
        },
        [] (const clap_plugin_t* p, clap_id id, const char* text, double* value) {
            return value != nullptr && guarded (false, [&] { return self (p).parameters().valueFor (id, text, *value); });
        },
        [] (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out) {
            // Either list may be null; flushParameters tests each one before using it.
            self (p).flushParameters (in, out);
        },
    };

    // ClapPlugin::activate tells the host to ask here again when the figure has changed.
    const clap_plugin_latency_t latency {
        [] (const clap_plugin_t* p) { return self (p).latency(); },
    };

    // Save comes first, then load. A null stream or an exception is reported as a failed save or
    // load.
    const clap_plugin_state_t state {
        [] (const clap_plugin_t* p, const clap_ostream_t* stream) {
            return stream != nullptr && guarded (false, [&] { return self (p).saveState (*stream); });
        },
        [] (const clap_plugin_t* p, const clap_istream_t* stream) {
            return stream != nullptr && guarded (false, [&] { return self (p).loadState (*stream); });
        },
    };

    // Entries are matched to the struct by position. Show and hide, for example, share a
    // signature, so swapping them would compile and misroute the host. The entries for a transient
    // parent and a suggested title concern floating windows and have no effect here.
    const clap_plugin_gui_t gui {
        [] (const clap_plugin_t*, const char* api, bool isFloating) { return EditorWindow::isApiSupported (api, isFloating); },
        [] (const clap_plugin_t*, const char** api, bool* isFloating) {
            // Both pointers are tested before either is written, so a refused call leaves the
            // host's variables as they were.
            if (api == nullptr || isFloating == nullptr)
                return false;
            *api = EditorWindow::preferredApi();
            *isFloating = false;
            return true;
        },
        [] (const clap_plugin_t* p, const char* api, bool isFloating) {
            return mainThread (p) && guarded (false, [&] { return self (p).editor().create (api, isFloating); });
        },
        [] (const clap_plugin_t* p) {
            if (mainThread (p))
                self (p).editor().destroy();
        },
        [] (const clap_plugin_t* p, double scale) { return mainThread (p) && self (p).editor().setScale (scale); },
        [] (const clap_plugin_t* p, uint32_t* width, uint32_t* height) {
            return width != nullptr && height != nullptr && mainThread (p) && self (p).editor().getSize (*width, *height);
        },
        [] (const clap_plugin_t* p) { return mainThread (p) && self (p).editor().canResize(); },
        [] (const clap_plugin_t* p, clap_gui_resize_hints_t* hints) {
            return hints != nullptr && mainThread (p) && self (p).editor().getResizeHints (*hints);
        },
        [] (const clap_plugin_t* p, uint32_t* width, uint32_t* height) {
            return width != nullptr && height != nullptr && mainThread (p) && self (p).editor().adjustSize (*width, *height);
        },
        [] (const clap_plugin_t* p, uint32_t width, uint32_t height) {
            return mainThread (p) && self (p).editor().setSize (width, height);
        },
        [] (const clap_plugin_t* p, const clap_window_t* window) {
            return window != nullptr && mainThread (p) && self (p).editor().setParent (*window);
        },
        [] (const clap_plugin_t*, const clap_window_t*) { return false; },
        [] (const clap_plugin_t*, const char*) {},
        [] (const clap_plugin_t* p) { return mainThread (p) && self (p).editor().show(); },
        [] (const clap_plugin_t* p) { return mainThread (p) && self (p).editor().hide(); },
    };

    const clap_plugin_timer_support_t timers {
        [] (const clap_plugin_t* p, clap_id timerId) {
            if (mainThread (p))
                self (p).editor().onTimer (timerId);
        },
    };

    const clap_plugin_posix_fd_support_t fileDescriptors {
        [] (const clap_plugin_t* p, int, clap_posix_fd_flags_t) {
            // The descriptor and its flags are dropped: the editor is told only that something is
            // ready.
            if (mainThread (p))
                self (p).editor().onFileDescriptor();
        },
    };

    // Answers the same for every instance. Null is how a host learns that an extension is not
    // supported.
    const void* extension (const clap_plugin_t*, const char* id)
    {
        if (id == nullptr)
            return nullptr;

        // Only this list of pairs is local. The tables it points to are constants at namespace
        // scope, so a host may keep the returned pointer after the call.
        const struct
        {
            const char* id;
            const void* table;
        } extensions[] {
            { CLAP_EXT_AUDIO_PORTS, &audioPorts },
            { CLAP_EXT_AUDIO_PORTS_CONFIG, &audioPortsConfig },
            { CLAP_EXT_PARAMS, &params },
            { CLAP_EXT_LATENCY, &latency },
            { CLAP_EXT_STATE, &state },
            { CLAP_EXT_GUI, &gui },
            { CLAP_EXT_TIMER_SUPPORT, &timers },
            { CLAP_EXT_POSIX_FD_SUPPORT, &fileDescriptors },
        };

        // Compares the text, since the host's id string is normally a different pointer from the
        // one here.
        for (const auto& known : extensions)
            if (std::strcmp (known.id, id) == 0)
                return known.table;

        return nullptr;
    }

    // The first two slots are the descriptor and the data pointer, null here because the
    // ClapPlugin constructor fills them in its own copy. Destroy deletes the whole instance, and
    // that copy of the table goes with it. Starting to process always succeeds and stopping does
    // nothing, as activate and deactivate do the preparing and releasing.
    const clap_plugin_t pluginTable {
        nullptr,
        nullptr,
        [] (const clap_plugin_t* p) { return guarded (false, [&] { return self (p).init(); }); },
        [] (const clap_plugin_t* p) { delete &self (p); },
        [] (const clap_plugin_t* p, double sampleRate, uint32_t, uint32_t maxFrames) {
            // The host's minimum block size is dropped; only the largest one is passed on.
            return guarded (false, [&] { return self (p).activate (sampleRate, maxFrames); });
        },
        [] (const clap_plugin_t* p) { self (p).deactivate(); },
        [] (const clap_plugin_t*) { return true; },
        [] (const clap_plugin_t*) {},
        [] (const clap_plugin_t* p) { self (p).reset(); },
        [] (const clap_plugin_t* p, const clap_process_t* process) {
            // The cast gives both branches the same type.
            return process != nullptr ? self (p).process (*process) : static_cast<clap_process_status> (CLAP_PROCESS_ERROR);
        },
        extension,
        [] (const clap_plugin_t* p) { self (p).onMainThread(); },
    };
} // namespace

const clap_plugin_t& pluginCallbacks()
{
    return pluginTable;
}
} // namespace halvek::clap
