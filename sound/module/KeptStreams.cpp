// SPDX-License-Identifier: MIT
// Each clip's own playback stream: made once the default output is known, made again on the new
// one when it changes, written into at a cue and paused at rest.
#include "PulseInside.h"

#include <pulse/timeval.h>

#include <algorithm>
#include <sys/time.h>
#include <vector>

namespace forca {

namespace {

// How long a kept stream runs on, dry, after its clip has run out before it is paused. While a game
// goes on it stays running: unpausing costs the server a step of its own at the click, which shows
// in the click's time. Idle this long, an output would not have gone to sleep yet anyway (servers
// wait 5 s), and a pause then never cuts what is still on its way to the speakers.
constexpr qint64 kRestMs = 5000;

} // namespace

void PulseLink::Inside::onEvent(pa_context*, pa_subscription_event_type_t event, std::uint32_t,
                                void* data) {
    if ((event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SERVER) {
        static_cast<Inside*>(data)->askOutput();
    }
}

void PulseLink::Inside::askOutput() {
    dropOperation(pa_context_get_server_info(context, onServerInfo, this));
}

void PulseLink::Inside::onServerInfo(pa_context*, const pa_server_info* info, void* data) {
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

bool PulseLink::Inside::onOutput(pa_stream* stream) const {
    const char* device = pa_stream_get_device_name(stream);
    return !output.isEmpty() && device && output == device;
}

void PulseLink::Inside::keepStream(const CachedClip& clip) {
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
    kept[stream] = {clip.name, clip.lengthMs()};
    pa_stream_set_state_callback(stream, onKeptState, this);
    // No pre-buffer, so a write plays at once and the server never holds the stream when it
    // runs dry; the rest as the server likes, which asks no shorter delay of the output.
    pa_buffer_attr attributes{};
    attributes.maxlength = std::uint32_t(-1);
    attributes.tlength = std::uint32_t(-1);
    attributes.prebuf = 0;
    attributes.minreq = std::uint32_t(-1);
    attributes.fragsize = std::uint32_t(-1);
    if (pa_stream_connect_playback(stream, nullptr, &attributes, PA_STREAM_START_CORKED, nullptr,
                                   nullptr) < 0) {
        forgetKept(stream);
    }
}

// Only a stream that is ready or ended: one still being made would be left on the server.
void PulseLink::Inside::forgetKept(pa_stream* stream) {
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

void PulseLink::Inside::onKeptState(pa_stream* stream, void* data) {
    auto* self = static_cast<Inside*>(data);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
        self->forgetKept(stream); // made again at the next cue, or when the output changes
    }
}

// The clip's own stream, when it is ready on the default output and its last cue is over.
// One the server made on an output that stopped being the default meanwhile is made again.
pa_stream* PulseLink::Inside::keptFor(const QByteArray& name, qint64 atMs) {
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
bool PulseLink::Inside::playKept(const Ask& ask) {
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
    pa_operation* op = pa_stream_cork(stream, 0, onStarted, reinterpret_cast<void*>(quintptr(key)));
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
void PulseLink::Inside::silence(pa_stream* stream, Kept& on) {
    dropOperation(pa_stream_flush(stream, nullptr, nullptr));
    on.busyUntilMs = -1;
    on.pauseAtMs = steadyMs() + kRestMs;
    schedulePause();
}

void PulseLink::Inside::onStarted(pa_stream* stream, int success, void* data) {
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
    soundBack();
}

// One timer for all kept streams, set for the first to pause.
void PulseLink::Inside::schedulePause() {
    qint64 first = -1;
    for (const auto& [stream, on] : kept) {
        if (on.pauseAtMs >= 0 && (first < 0 || on.pauseAtMs < first)) {
            first = on.pauseAtMs;
        }
    }
    if (first < 0) {
        return;
    }
    arm(pauser, pa_usec_t(std::max<qint64>(0, first - steadyMs())) * PA_USEC_PER_MSEC, onPause);
}

void PulseLink::Inside::onPause(pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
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

} // namespace forca
