// SPDX-License-Identifier: MIT
#include "PulseInside.h"

#include "KeptAlive.h"
#include "Log.h"

#include <pulse/error.h>
#include <pulse/scache.h>
#include <pulse/timeval.h>

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <sys/time.h>
#include <utility>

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

std::atomic<bool> lost{false};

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

void PulseLink::Inside::connect() {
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

void PulseLink::Inside::retryLater() {
    if (awaySince < 0) {
        awaySince = steadyMs();
    }
    arm(retry, steadyMs() - awaySince < kRestartMs ? kRetryUs : kSeldomRetryUs, onRetry);
}

void PulseLink::Inside::arm(pa_time_event*& event, pa_usec_t after, pa_time_event_cb_t callback) {
    timeval when{};
    pa_timeval_add(pa_gettimeofday(&when), after);
    if (event) {
        api->time_restart(event, &when);
    } else {
        event = api->time_new(api, &when, callback, this);
    }
}

void PulseLink::Inside::retryNow() {
    if (retry) {
        timeval now{};
        api->time_restart(retry, pa_gettimeofday(&now));
    }
}

// Not from the context's own callback, which may not free it.
void PulseLink::Inside::onRetry(pa_mainloop_api*, pa_time_event* event, const timeval*,
                                void* data) {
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

void PulseLink::Inside::onState(pa_context* context, void* data) {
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
        dropOperation(pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr));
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

void PulseLink::Inside::upload(const CachedClip& clip) {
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

void PulseLink::Inside::forgetUpload(pa_stream* stream) {
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    uploads.erase(stream);
    pa_stream_unref(stream);
}

void PulseLink::Inside::onUploadWrite(pa_stream* stream, size_t room, void* data) {
    auto* self = static_cast<Inside*>(data);
    const auto upload = self->uploads.find(stream);
    const auto clip =
        upload == self->uploads.end() ? self->clips.end() : self->clips.find(upload->second.name);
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

void PulseLink::Inside::onUploadState(pa_stream* stream, void* data) {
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

bool PulseLink::Inside::request(const Ask& ask) {
    const quint64 key = nextAsk++;
    pa_operation* op = pa_context_play_sample_with_proplist(context, ask.name.constData(), nullptr,
                                                            PA_VOLUME_NORM, nullptr, onPlayed,
                                                            reinterpret_cast<void*>(quintptr(key)));
    if (!op) {
        return false;
    }
    asks[key] = ask;
    pa_operation_unref(op);
    return true;
}

void PulseLink::Inside::onPlayed(pa_context* context, std::uint32_t input, void* data) {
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
bool PulseLink::Inside::answering() const {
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
void PulseLink::Inside::onInputInfo(pa_context* context, const pa_sink_input_info* info, int eol,
                                    void*) {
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
