// SPDX-License-Identifier: MIT
#include "PulseLink.h"

#include "KeptAlive.h"
#include "Log.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/scache.h>
#include <pulse/stream.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <sys/time.h>
#include <utility>
#include <vector>

namespace forca {

namespace {

// Longer than any server takes to let a new client in; a server that takes longer never will.
constexpr qint64 kConnectMs = 3000;
// How often the server is looked for while it is away: every second at first, as when it is
// being restarted; then seldom, so a desktop without one does not wake the game for nothing. A cue
// asked meanwhile looks at once.
constexpr pa_usec_t kRetryUs = 1'000'000;
constexpr qint64 kRestartMs = 10'000;
constexpr pa_usec_t kSeldomRetryUs = 30'000'000;
// How long a kept stream runs on, dry, after its clip has run out before it is paused. While a game
// goes on it stays running: unpausing costs the server a step of its own at the click, which shows
// in the click's time. Idle this long, an output would not have gone to sleep yet anyway (servers
// wait 5 s), and a pause then never cuts what is still on its way to the speakers.
constexpr qint64 kRestMs = 5000;

std::atomic<bool> lost{false};

// Ended, for good or to be made again: nothing can be asked of it.
bool gone(pa_context* context) {
    return !context || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context));
}

void dropOperation(pa_operation* op) {
    if (op) {
        pa_operation_unref(op);
    }
}

} // namespace

void soundLost() {
    if (!lost.exchange(true)) {
        qCWarning(lcSound, "sem saída de áudio: o jogo segue sem som");
    }
}

void soundBack() {
    if (lost.exchange(false)) {
        qCWarning(lcSound, "o som voltou");
    }
}

qint64 PulseLink::steadyMs() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

// Everything here is used with the loop's lock held: the loop's own thread holds it while it calls
// back, the game's sound threads take it for each call.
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
    // A clip's own playback stream, kept open on the output between its cues and paused (corked)
    // once a cue has been heard: a cue is then a write and an unpause, with no new input for the
    // server to make, and a paused stream lets the output sleep. The sample cache plays a cue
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

    std::map<pa_stream*, Kept> kept;
    QByteArray output; // the server's default output, as it last said; empty until it has
    pa_time_event* pauser = nullptr;
    std::map<QByteArray, Last> last; // each clip's last cue
    quint64 nextAsk = 0;

    void connect() {
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Forca");
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
        context = pa_context_new_with_proplist(api, nullptr, properties);
        pa_proplist_free(properties);
        connectingSince = steadyMs();
        if (!context) {
            retryLater();
            return;
        }
        pa_context_set_state_callback(context, onState, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            retryLater();
        }
    }

    void retryLater() {
        if (awaySince < 0) {
            awaySince = steadyMs();
        }
        timeval when{};
        pa_timeval_add(pa_gettimeofday(&when),
                       steadyMs() - awaySince < kRestartMs ? kRetryUs : kSeldomRetryUs);
        if (retry) {
            api->time_restart(retry, &when);
        } else {
            retry = api->time_new(api, &when, onRetry, this);
        }
    }

    void retryNow() {
        if (retry) {
            timeval now{};
            api->time_restart(retry, pa_gettimeofday(&now));
        }
    }

    // Not from the context's own callback, which may not free it.
    static void onRetry(pa_mainloop_api*, pa_time_event* event, const timeval*, void* data) {
        auto* self = static_cast<Inside*>(data);
        self->api->time_free(event);
        self->retry = nullptr;
        if (self->context) {
            pa_context_set_state_callback(self->context, nullptr, nullptr);
            pa_context_disconnect(self->context);
            pa_context_unref(self->context);
            self->context = nullptr;
        }
        self->connect();
    }

    static void onState(pa_context* context, void* data) {
        auto* self = static_cast<Inside*>(data);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            self->awaySince = -1;
            for (const auto& [name, clip] : self->clips) {
                self->upload(clip);
            }
            // The kept streams follow the default output: made once it is known, made again
            // when it changes.
            pa_context_set_subscribe_callback(context, onEvent, self);
            dropOperation(
                pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr));
            self->askOutput();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            // The uploads end with their own failure; what was asked is forgotten.
            self->cached.clear();
            self->waiting.clear();
            self->asks.clear();
            self->last.clear();
            self->output.clear();
            self->retryLater();
            break;
        default:
            break;
        }
    }

    void upload(const CachedClip& clip) {
        if (cached.contains(clip.name)) {
            return;
        }
        for (const auto& [stream, on] : uploads) {
            if (on.name == clip.name) {
                return;
            }
        }
        pa_stream* stream = pa_stream_new(context, clip.name.constData(), &clip.layout, nullptr);
        if (!stream) {
            return;
        }
        uploads[stream] = {clip.name};
        pa_stream_set_state_callback(stream, onUploadState, this);
        pa_stream_set_write_callback(stream, onUploadWrite, this);
        if (pa_stream_connect_upload(stream, size_t(clip.samples.size())) < 0) {
            forgetUpload(stream);
        }
    }

    void forgetUpload(pa_stream* stream) {
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        uploads.erase(stream);
        pa_stream_unref(stream);
    }

    static void onUploadWrite(pa_stream* stream, size_t room, void* data) {
        auto* self = static_cast<Inside*>(data);
        const auto upload = self->uploads.find(stream);
        const auto clip = upload == self->uploads.end() ? self->clips.end()
                                                        : self->clips.find(upload->second.name);
        if (clip == self->clips.end()) {
            return;
        }
        const QByteArray& samples = clip->second.samples;
        qsizetype& sent = upload->second.sent;
        const qsizetype count = std::min(qsizetype(room), samples.size() - sent);
        if (count <= 0) {
            return;
        }
        if (pa_stream_write(stream, samples.constData() + sent, size_t(count), nullptr, 0,
                            PA_SEEK_RELATIVE) < 0) {
            return; // the stream fails, and the clip is put in the cache again at the next try
        }
        sent += count;
        if (sent == samples.size()) {
            pa_stream_finish_upload(stream);
        }
    }

    static void onUploadState(pa_stream* stream, void* data) {
        auto* self = static_cast<Inside*>(data);
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state != PA_STREAM_TERMINATED && state != PA_STREAM_FAILED) {
            return;
        }
        const QByteArray name = self->uploads[stream].name;
        const bool sent = self->uploads[stream].sent > 0 && state == PA_STREAM_TERMINATED;
        self->forgetUpload(stream);
        const auto cue = self->waiting.find(name);
        if (!sent) {
            self->waiting.erase(name);
            return;
        }
        self->cached.insert(name);
        if (cue != self->waiting.end()) {
            const Ask ask = cue->second;
            self->waiting.erase(cue);
            if (steadyMs() - ask.askedMs <= kFreshMs) {
                self->request(ask);
            }
        }
    }

    static void onEvent(pa_context*, pa_subscription_event_type_t event, std::uint32_t,
                        void* data) {
        if ((event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SERVER) {
            static_cast<Inside*>(data)->askOutput();
        }
    }

    void askOutput() { dropOperation(pa_context_get_server_info(context, onServerInfo, this)); }

    static void onServerInfo(pa_context*, const pa_server_info* info, void* data) {
        auto* self = static_cast<Inside*>(data);
        if (!info || gone(self->context)) {
            return;
        }
        self->output = info->default_sink_name ? info->default_sink_name : "";
        // A stream the server did not move with the default is made again on it.
        std::vector<pa_stream*> elsewhere;
        for (const auto& [stream, on] : self->kept) {
            if (pa_stream_get_state(stream) == PA_STREAM_READY && !self->onOutput(stream)) {
                elsewhere.push_back(stream);
            }
        }
        for (pa_stream* stream : elsewhere) {
            self->forgetKept(stream);
        }
        for (const auto& [name, clip] : self->clips) {
            self->keepStream(clip);
        }
    }

    bool onOutput(pa_stream* stream) const {
        const char* device = pa_stream_get_device_name(stream);
        return !output.isEmpty() && device && output == device;
    }

    void keepStream(const CachedClip& clip) {
        if (output.isEmpty()) {
            return;
        }
        for (const auto& [stream, on] : kept) {
            if (on.name == clip.name) {
                return;
            }
        }
        pa_stream* stream = pa_stream_new(context, clip.name.constData(), &clip.layout, nullptr);
        if (!stream) {
            return;
        }
        kept[stream] = {
            clip.name,
            qint64(pa_bytes_to_usec(std::uint64_t(clip.samples.size()), &clip.layout) / 1000)};
        pa_stream_set_state_callback(stream, onKeptState, this);
        // No pre-buffer, so a write plays at once and the server never holds the stream when it
        // runs dry; the rest as the server likes, which asks no shorter delay of the output.
        pa_buffer_attr attributes{};
        attributes.maxlength = std::uint32_t(-1);
        attributes.tlength = std::uint32_t(-1);
        attributes.prebuf = 0;
        attributes.minreq = std::uint32_t(-1);
        attributes.fragsize = std::uint32_t(-1);
        if (pa_stream_connect_playback(stream, nullptr, &attributes, PA_STREAM_START_CORKED,
                                       nullptr, nullptr) < 0) {
            forgetKept(stream);
        }
    }

    // Only a stream that is ready or ended: one still being made would be left on the server.
    void forgetKept(pa_stream* stream) {
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        if (pa_stream_get_state(stream) == PA_STREAM_READY) {
            pa_stream_disconnect(stream);
        }
        kept.erase(stream);
        // Its requests are dropped unanswered: a cue still in time is played from the cache.
        std::vector<Ask> orphans;
        for (auto ask = asks.begin(); ask != asks.end();) {
            if (ask->second.kept == stream) {
                orphans.push_back(ask->second);
                ask = asks.erase(ask);
            } else {
                ++ask;
            }
        }
        pa_stream_unref(stream);
        for (Ask& ask : orphans) {
            ask.kept = nullptr;
            if (steadyMs() - ask.askedMs <= kFreshMs && !gone(context)) {
                request(ask);
            }
        }
    }

    static void onKeptState(pa_stream* stream, void* data) {
        auto* self = static_cast<Inside*>(data);
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
            self->forgetKept(stream); // made again at the next cue, or when the output changes
        }
    }

    // The clip's own stream, when it is ready on the default output and its last cue is over.
    // One the server made on an output that stopped being the default meanwhile is made again.
    pa_stream* keptFor(const QByteArray& name, qint64 atMs) {
        for (auto& [stream, on] : kept) {
            if (on.name != name) {
                continue;
            }
            const bool ready = pa_stream_get_state(stream) == PA_STREAM_READY;
            if (!ready || atMs < on.busyUntilMs) {
                return nullptr;
            }
            if (onOutput(stream)) {
                return stream;
            }
            forgetKept(stream);
            break;
        }
        if (const auto clip = clips.find(name); clip != clips.end()) {
            keepStream(clip->second);
        }
        return nullptr;
    }

    // Written where the server reads, over what is left of the last cue, then unpaused; the
    // server's answer to the unpause says when it started.
    bool playKept(const Ask& ask) {
        pa_stream* stream = keptFor(ask.name, ask.askedMs);
        const auto clip = clips.find(ask.name);
        if (!stream || clip == clips.end()) {
            return false;
        }
        const QByteArray& samples = clip->second.samples;
        if (pa_stream_write(stream, samples.constData(), size_t(samples.size()), nullptr, 0,
                            PA_SEEK_RELATIVE_ON_READ) < 0) {
            return false;
        }
        const quint64 key = nextAsk++;
        pa_operation* op =
            pa_stream_cork(stream, 0, onStarted, reinterpret_cast<void*>(quintptr(key)));
        if (!op) {
            return false;
        }
        pa_operation_unref(op);
        asks[key] = ask;
        asks[key].kept = stream;
        Kept& on = kept[stream];
        on.busyUntilMs = ask.askedMs + on.lengthMs;
        on.pauseAtMs = -1;
        last[ask.name] = {true};
        return true;
    }

    // What it plays is dropped at once; the stream itself rests as after a cue, so that a new
    // game's first cue finds it running.
    void silence(pa_stream* stream, Kept& on) {
        dropOperation(pa_stream_flush(stream, nullptr, nullptr));
        on.busyUntilMs = -1;
        on.pauseAtMs = steadyMs() + kRestMs;
        schedulePause();
    }

    static void onStarted(pa_stream* stream, int success, void* data) {
        Inside* self = instance().inside_;
        const auto found = self->asks.find(quint64(reinterpret_cast<quintptr>(data)));
        if (found == self->asks.end()) {
            return;
        }
        const Ask ask = found->second;
        self->asks.erase(found);
        const auto on = self->kept.find(stream);
        if (!success || on == self->kept.end()) {
            // The stream went with its cue: the cache plays it, if it is still in time.
            if (steadyMs() - ask.askedMs <= kFreshMs && !self->request(ask)) {
                soundLost();
            }
            return;
        }
        if (steadyMs() - ask.askedMs > kFreshMs) {
            self->silence(stream, on->second); // a stopped server's backlog
            return;
        }
        on->second.pauseAtMs = steadyMs() + on->second.lengthMs + kRestMs;
        self->schedulePause();
        self->last[ask.name] = {true};
        soundBack();
    }

    // One timer for all kept streams, set for the first to pause.
    void schedulePause() {
        qint64 first = -1;
        for (const auto& [stream, on] : kept) {
            if (on.pauseAtMs >= 0 && (first < 0 || on.pauseAtMs < first)) {
                first = on.pauseAtMs;
            }
        }
        if (first < 0) {
            return;
        }
        timeval when{};
        pa_timeval_add(pa_gettimeofday(&when),
                       pa_usec_t(std::max<qint64>(0, first - steadyMs())) * PA_USEC_PER_MSEC);
        if (pauser) {
            api->time_restart(pauser, &when);
        } else {
            pauser = api->time_new(api, &when, onPause, this);
        }
    }

    static void onPause(pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
        auto* self = static_cast<Inside*>(data);
        const qint64 now = steadyMs();
        for (auto& [stream, on] : self->kept) {
            if (on.pauseAtMs >= 0 && on.pauseAtMs <= now) {
                dropOperation(pa_stream_cork(stream, 1, nullptr, nullptr));
                on.pauseAtMs = -1;
            }
        }
        self->schedulePause();
    }

    bool request(const Ask& ask) {
        const quint64 key = nextAsk++;
        pa_operation* op = pa_context_play_sample_with_proplist(
            context, ask.name.constData(), nullptr, PA_VOLUME_NORM, nullptr, onPlayed,
            reinterpret_cast<void*>(quintptr(key)));
        if (!op) {
            return false;
        }
        asks[key] = ask;
        pa_operation_unref(op);
        return true;
    }

    static void onPlayed(pa_context* context, std::uint32_t input, void* data) {
        // The link lives for good; a lost connection's requests never answer.
        Inside* self = instance().inside_;
        const auto found = self->asks.find(quint64(reinterpret_cast<quintptr>(data)));
        if (found == self->asks.end()) {
            return;
        }
        Ask ask = found->second;
        self->asks.erase(found);
        if (input == PA_INVALID_INDEX) {
            // Gone from the cache (a server's cache is shared, and can be emptied): put it back
            // once. Else the server has no output to play on.
            if (pa_context_errno(context) == PA_ERR_NOENTITY && !ask.again &&
                self->clips.contains(ask.name)) {
                ask.again = true;
                self->cached.erase(ask.name);
                self->waiting[ask.name] = ask;
                self->upload(self->clips[ask.name]);
            } else {
                soundLost();
            }
            return;
        }
        if (steadyMs() - ask.askedMs > kFreshMs) {
            // A server that was stopped plays its backlog when it goes on.
            dropOperation(pa_context_kill_sink_input(context, input, nullptr, nullptr));
            return;
        }
        self->last[ask.name] = {false, input};
        soundBack();
    }

    // What an answer late beyond a cue's time says: the server is there but does not answer.
    bool answering() const {
        const qint64 now = steadyMs();
        for (const auto& [key, ask] : asks) {
            if (now - ask.askedMs > kFreshMs) {
                return false;
            }
        }
        return true;
    }

    // Only one of ours, since the server may give its number to another's: a stream this
    // connection started, or a clip of ours the server plays from its cache, which it plays as
    // nobody's stream.
    static void onInputInfo(pa_context* context, const pa_sink_input_info* info, int eol, void*) {
        if (eol != 0 || !info) {
            return;
        }
        const char* clip = pa_proplist_gets(info->proplist, PA_PROP_MEDIA_NAME);
        const bool ours = info->client == pa_context_get_index(context) ||
                          (info->client == PA_INVALID_INDEX && clip &&
                           instance().inside_->clips.contains(QByteArray(clip)));
        if (ours) {
            dropOperation(pa_context_kill_sink_input(context, info->index, nullptr, nullptr));
        }
    }
};

PulseLink& PulseLink::instance() {
    static PulseLink* const link = keptAlive(new PulseLink);
    return *link;
}

PulseLink::PulseLink() : inside_(new Inside) {
    inside_->loop = pa_threaded_mainloop_new();
    if (!inside_->loop) {
        return;
    }
    pa_threaded_mainloop_set_name(inside_->loop, "forca pulse");
    inside_->api = pa_threaded_mainloop_get_api(inside_->loop);
    pa_threaded_mainloop_lock(inside_->loop);
    inside_->connect();
    pa_threaded_mainloop_unlock(inside_->loop);
    if (pa_threaded_mainloop_start(inside_->loop) < 0) {
        keptAlive(std::exchange(inside_->loop, nullptr)); // as silent as no server
    }
}

namespace {

class Locked {
  public:
    explicit Locked(pa_threaded_mainloop* loop) : loop_(loop) {
        if (loop_) {
            pa_threaded_mainloop_lock(loop_);
        }
    }
    ~Locked() {
        if (loop_) {
            pa_threaded_mainloop_unlock(loop_);
        }
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

  private:
    pa_threaded_mainloop* loop_;
};

} // namespace

void PulseLink::keep(const CachedClip& clip) {
    const Locked lock(inside_->loop);
    if (!inside_->loop) {
        return;
    }
    inside_->clips[clip.name] = clip;
    if (inside_->context && pa_context_get_state(inside_->context) == PA_CONTEXT_READY) {
        inside_->upload(clip);
        inside_->keepStream(clip);
    }
}

PulseLink::Cue PulseLink::play(const QByteArray& name, qint64 askedMs) {
    const Locked lock(inside_->loop);
    Inside& in = *inside_;
    if (!in.loop || gone(in.context)) {
        in.retryNow();
        return Cue::Lost;
    }
    if (pa_context_get_state(in.context) != PA_CONTEXT_READY) {
        return steadyMs() - in.connectingSince > kConnectMs ? Cue::Lost : Cue::Quiet;
    }
    if (!in.answering()) {
        return Cue::Quiet;
    }
    const Inside::Ask ask{name, askedMs};
    if (in.playKept(ask)) {
        return Cue::Asked;
    }
    if (!in.cached.contains(name)) {
        if (!in.clips.contains(name)) {
            return Cue::Quiet;
        }
        in.waiting[name] = ask;
        in.upload(in.clips[name]);
        return Cue::Asked;
    }
    return in.request(ask) ? Cue::Asked : Cue::Lost;
}

void PulseLink::stop(const QByteArray& name) {
    const Locked lock(inside_->loop);
    Inside& in = *inside_;
    in.waiting.erase(name);
    const auto found = in.last.find(name);
    if (found == in.last.end()) {
        return;
    }
    const Inside::Last cue = found->second;
    in.last.erase(found);
    if (cue.kept) {
        for (auto& [stream, on] : in.kept) {
            if (on.name == name) {
                in.silence(stream, on);
            }
        }
        return;
    }
    const std::uint32_t input = cue.input;
    if (in.loop && !gone(in.context)) {
        dropOperation(
            pa_context_get_sink_input_info(in.context, input, Inside::onInputInfo, nullptr));
    }
}

} // namespace forca
