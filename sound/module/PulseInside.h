// SPDX-License-Identifier: MIT
// What the link to the sound server holds, shared by its two halves: the connection and the sample
// cache (PulseLink.cpp), and each clip's kept stream (KeptStreams.cpp). Everything here is used
// with the loop's lock held: the loop's own thread holds it while it calls back, the game's sound
// threads take it for each call.
#pragma once

#include "PulseLink.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop-api.h>
#include <pulse/operation.h>
#include <pulse/stream.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

#include <QByteArray>

#include <cstdint>
#include <map>
#include <set>

namespace forca {

// Ended, for good or to be made again: nothing can be asked of it.
inline bool gone(pa_context* context) {
    return !context || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context));
}

inline void dropOperation(pa_operation* op) {
    if (op) {
        pa_operation_unref(op);
    }
}

struct PulseLink::Inside {
    struct Upload {
        QByteArray name;
        qsizetype sent = 0;
    };
    struct Ask {
        QByteArray name;
        qint64 askedMs = 0;
        bool again = false;        // asked once more after the clip was put back in the cache
        pa_stream* kept = nullptr; // the clip's own stream it was written into, if any
    };

    // A clip's own playback stream, kept open on the output between its cues and paused (corked)
    // at rest: a cue is then a write and an unpause, with no new input for the server to make,
    // and a paused stream lets the output sleep. The sample cache plays a cue
    // while its stream is being made, busy, or on an output that is no longer the default.
    struct Kept {
        QByteArray name;
        qint64 lengthMs = 0;
        qint64 busyUntilMs = -1; // its last cue's end, by when it was asked
        qint64 pauseAtMs = -1;   // once the server started that cue
    };
    struct Last {
        bool kept = false;
        std::uint32_t input = PA_INVALID_INDEX; // the server's number of a cue from the cache
    };

    pa_threaded_mainloop* loop = nullptr;
    pa_mainloop_api* api = nullptr;
    pa_context* context = nullptr;
    pa_time_event* retry = nullptr;
    qint64 connectingSince = 0;
    qint64 awaySince = -1;
    std::map<QByteArray, CachedClip> clips; // every clip kept, for each new connection
    std::set<QByteArray> cached;            // in the server's cache on this connection
    std::map<pa_stream*, Upload> uploads;   // on their way there
    std::map<QByteArray, Ask> waiting;      // cues for a clip still on its way
    std::map<quint64, Ask> asks;            // requests not answered yet
    std::map<pa_stream*, Kept> kept;        // one per clip, on this connection
    QByteArray output; // the server's default output, as it last said; empty until it has
    pa_time_event* pauser = nullptr;
    std::map<QByteArray, Last> last; // each clip's last cue
    quint64 nextAsk = 0;

    // The connection, and the clips in the server's cache.
    void connect();
    void retryLater();
    void retryNow();
    // Set to call back `after` from now, made the first time.
    void arm(pa_time_event*& event, pa_usec_t after, pa_time_event_cb_t callback);
    static void onRetry(pa_mainloop_api*, pa_time_event* event, const timeval*, void* data);
    static void onState(pa_context* context, void* data);
    void upload(const CachedClip& clip);
    void forgetUpload(pa_stream* stream);
    static void onUploadWrite(pa_stream* stream, size_t room, void* data);
    static void onUploadState(pa_stream* stream, void* data);
    bool request(const Ask& ask);
    static void onPlayed(pa_context* context, std::uint32_t input, void* data);
    bool answering() const;
    static void onInputInfo(pa_context* context, const pa_sink_input_info* info, int eol, void*);

    // Each clip's own stream.
    static void onEvent(pa_context*, pa_subscription_event_type_t event, std::uint32_t, void* data);
    void askOutput();
    static void onServerInfo(pa_context*, const pa_server_info* info, void* data);
    bool onOutput(pa_stream* stream) const;
    void keepStream(const CachedClip& clip);
    void forgetKept(pa_stream* stream);
    static void onKeptState(pa_stream* stream, void* data);
    pa_stream* keptFor(const QByteArray& name, qint64 atMs);
    bool playKept(const Ask& ask);
    void silence(pa_stream* stream, Kept& on);
    static void onStarted(pa_stream* stream, int success, void* data);
    void schedulePause();
    static void onPause(pa_mainloop_api*, pa_time_event*, const timeval*, void* data);
};

} // namespace forca
