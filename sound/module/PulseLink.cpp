// SPDX-License-Identifier: MIT
#include "PulseLink.h"

#include "ClipFile.h"
#include "Log.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/scache.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <QDeadlineTimer>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <sys/time.h>
#include <thread>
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

qint64 nowMs() {
    return QDeadlineTimer::current().deadline();
}

// A cue later than a second after its click no longer belongs to it: the one place that says so.
bool fresh(qint64 askedMs) {
    return nowMs() - askedMs <= 1000;
}

void drop(pa_operation* op) {
    if (op) {
        pa_operation_unref(op);
    }
}

// Ended, for good or to be made again: nothing can be asked of it.
bool gone(pa_context* context) {
    return !context || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context));
}

} // namespace

struct PulseLink::Inside {
    // One clip file, read once per run: a reset only looks it up.
    struct File {
        bool read = false; // false while its reader is at it
        std::optional<Clip> clip;
    };
    struct Player {
        QString path;
        int opened = 0;        // how often it was opened or closed: a cue of an earlier one is over
        qint64 waitingMs = -1; // a cue asked before its clip was ready on the server
        bool again = false;    // that cue was asked once and its clip put back in the cache
        qint64 playedMs = -1;  // its last cue, asked of the server
        std::uint32_t input = PA_INVALID_INDEX; // the server's number for it, once answered
    };
    struct Ask {
        int player, opened;
        qint64 askedMs;
        bool again;
    };

    pa_threaded_mainloop* loop = nullptr;
    pa_mainloop_api* api = nullptr;
    pa_context* context = nullptr;
    pa_proplist* properties = nullptr; // the connection's, and each cue's
    pa_time_event* retry = nullptr;
    qint64 connectingSince = 0;
    qint64 awaySince = -1;
    bool lost = false; // "sem saída de áudio" said, and not yet "o som voltou"
    std::map<QString, File> files;
    std::map<int, Player> players;
    int nextPlayer = 0;
    // On this connection: the clips in the server's cache, those on their way there, and the
    // cues asked and not yet answered.
    std::set<QByteArray> cached;
    std::map<pa_stream*, const Clip*> uploads;
    std::map<quint64, Ask> asks;
    quint64 nextAsk = 0;

    const Clip* clipOf(const Player& player) const {
        const auto file = files.find(player.path);
        return file != files.end() && file->second.clip ? &*file->second.clip : nullptr;
    }

    // The one place that says whether a player's clip still plays: by its own length since the
    // cue was asked, so a click before it ends leaves it going on.
    bool playing(const Player& player) const {
        const Clip* clip = clipOf(player);
        return clip && player.playedMs >= 0 &&
               pa_usec_t(nowMs() - player.playedMs) * PA_USEC_PER_MSEC <
                   pa_bytes_to_usec(std::uint64_t(clip->samples.size()), &clip->layout);
    }

    // Once when the server has no output for a cue, and once when one is heard again.
    void sayLost(bool now) {
        if (std::exchange(lost, now) != now) {
            qCWarning(lcSound, "%s",
                      now ? "sem saída de áudio: o jogo segue sem som" : "o som voltou");
        }
    }

    void connect();
    void retryLater();
    static void onRetry(pa_mainloop_api*, pa_time_event* event, const timeval*, void* data);
    static void onState(pa_context* context, void* data);
    void read(const QString& path);
    void upload(const Clip& clip);
    static void onUploadState(pa_stream* stream, void* data);
    void serve(int id, Player& player);
    void serveAll();
    static void onPlayed(pa_context* context, std::uint32_t input, void* data);
    void silence(Player& player);
    static void onInputInfo(pa_context* context, const pa_sink_input_info* info, int eol, void*);
};

void PulseLink::Inside::connect() {
    context = pa_context_new_with_proplist(api, nullptr, properties);
    connectingSince = nowMs();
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
        awaySince = nowMs();
    }
    timeval when{};
    pa_timeval_add(pa_gettimeofday(&when),
                   nowMs() - awaySince < kRestartMs ? kRetryUs : kSeldomRetryUs);
    if (retry) {
        api->time_restart(retry, &when);
    } else {
        retry = api->time_new(api, &when, onRetry, this);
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
        for (const auto& [path, file] : self->files) {
            if (file.clip) {
                self->upload(*file.clip);
            }
        }
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // The uploads end with their own failure; what was asked is forgotten, and a cue
        // waiting for the server says there is none.
        self->cached.clear();
        self->asks.clear();
        for (auto& [id, player] : self->players) {
            player.input = PA_INVALID_INDEX;
        }
        self->retryLater();
        self->serveAll();
        break;
    default:
        break;
    }
}

// On its own thread, which lives as long as the read: a file held by the disk holds nothing else.
void PulseLink::Inside::read(const QString& path) {
    if (files.contains(path)) {
        return;
    }
    files[path] = {};
    std::thread([this, path] {
        std::optional<Clip> clip = readClip(path);
        pa_threaded_mainloop_lock(loop);
        File& file = files[path];
        file.read = true;
        file.clip = std::move(clip);
        if (file.clip && context && pa_context_get_state(context) == PA_CONTEXT_READY) {
            upload(*file.clip);
        }
        serveAll();
        pa_threaded_mainloop_unlock(loop);
    }).detach();
}

void PulseLink::Inside::upload(const Clip& clip) {
    if (cached.contains(clip.name) ||
        std::any_of(uploads.begin(), uploads.end(),
                    [&](const auto& up) { return up.second->name == clip.name; })) {
        return;
    }
    pa_stream* stream = pa_stream_new(context, clip.name.constData(), &clip.layout, nullptr);
    if (!stream) {
        return;
    }
    uploads[stream] = &clip;
    pa_stream_set_state_callback(stream, onUploadState, this);
    if (pa_stream_connect_upload(stream, size_t(clip.samples.size())) < 0) {
        uploads.erase(stream);
        pa_stream_unref(stream);
    }
}

// Ready, the server takes the whole clip at once; finished, it ends, and the cues waiting for it
// go. One that failed is sent again at the next cue for it, or the next connection.
void PulseLink::Inside::onUploadState(pa_stream* stream, void* data) {
    auto* self = static_cast<Inside*>(data);
    const Clip* clip = self->uploads[stream];
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY &&
        pa_stream_write(stream, clip->samples.constData(), size_t(clip->samples.size()), nullptr, 0,
                        PA_SEEK_RELATIVE) == 0) {
        pa_stream_finish_upload(stream);
    }
    if (state != PA_STREAM_TERMINATED && state != PA_STREAM_FAILED) {
        return;
    }
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    self->uploads.erase(stream);
    pa_stream_unref(stream);
    if (state == PA_STREAM_TERMINATED) {
        self->cached.insert(clip->name);
        self->serveAll();
    }
}

// The one place a cue goes to the server: once its clip is read and in the server's cache, if it
// is still in time. Whatever it waits for calls again when it comes: the read, the upload, the
// connection.
void PulseLink::Inside::serve(int id, Player& player) {
    if (player.waitingMs < 0 || (files.contains(player.path) && !files[player.path].read)) {
        return;
    }
    const Clip* clip = clipOf(player);
    const qint64 askedMs = std::exchange(player.waitingMs, -1);
    const bool again = std::exchange(player.again, false);
    const auto wait = [&] {
        player.waitingMs = askedMs;
        player.again = again;
    };
    if (!clip || !fresh(askedMs)) {
        return;
    }
    if (gone(context)) {
        if (retry) { // looked for at once
            timeval now{};
            api->time_restart(retry, pa_gettimeofday(&now));
        }
        sayLost(true);
        return;
    }
    if (pa_context_get_state(context) != PA_CONTEXT_READY) {
        if (nowMs() - connectingSince > kConnectMs) {
            sayLost(true);
        } else {
            wait();
        }
        return;
    }
    // An answer late beyond its cue's time: the server is there but does not answer.
    if (std::any_of(asks.begin(), asks.end(),
                    [](auto& ask) { return !fresh(ask.second.askedMs); })) {
        return;
    }
    if (!cached.contains(clip->name)) {
        wait();
        upload(*clip);
        return;
    }
    const quint64 key = nextAsk++;
    pa_operation* op = pa_context_play_sample_with_proplist(
        context, clip->name.constData(), nullptr, PA_VOLUME_NORM, properties, onPlayed,
        reinterpret_cast<void*>(quintptr(key)));
    if (!op) {
        sayLost(true);
        return;
    }
    pa_operation_unref(op);
    asks[key] = {id, player.opened, askedMs, again};
    player.playedMs = askedMs;
    player.input = PA_INVALID_INDEX;
}

void PulseLink::Inside::serveAll() {
    for (auto& [id, player] : players) {
        serve(id, player);
    }
}

void PulseLink::Inside::onPlayed(pa_context* context, std::uint32_t input, void* data) {
    // The link lives for good; a lost connection's requests never answer.
    Inside* self = instance().inside_;
    const auto found = self->asks.find(quint64(reinterpret_cast<quintptr>(data)));
    if (found == self->asks.end()) {
        return;
    }
    const Ask ask = found->second;
    self->asks.erase(found);
    const auto player = self->players.find(ask.player);
    const bool current = player != self->players.end() && player->second.opened == ask.opened;
    if (input == PA_INVALID_INDEX) {
        // Gone from the cache (a server's cache is shared, and can be emptied): put back and
        // asked once more. Else the server has no output to play on.
        const Clip* clip = current ? self->clipOf(player->second) : nullptr;
        if (clip && pa_context_errno(context) == PA_ERR_NOENTITY && !ask.again) {
            self->cached.erase(clip->name);
            player->second.playedMs = -1;
            player->second.waitingMs = ask.askedMs;
            player->second.again = true;
            self->serve(ask.player, player->second);
        } else if (current) {
            self->sayLost(true);
        }
        return;
    }
    // Silenced by a new game meanwhile, or a stopped server's backlog played when it goes on.
    if (!current || !fresh(ask.askedMs)) {
        drop(pa_context_kill_sink_input(context, input, nullptr, nullptr));
        return;
    }
    player->second.input = input;
    self->sayLost(false);
}

void PulseLink::Inside::silence(Player& player) {
    if (player.input != PA_INVALID_INDEX && playing(player) && !gone(context)) {
        drop(pa_context_get_sink_input_info(context, player.input, onInputInfo, nullptr));
    }
    ++player.opened; // a cue not yet answered is stopped when it is
    player.waitingMs = -1;
    player.again = false;
    player.playedMs = -1;
    player.input = PA_INVALID_INDEX;
}

// Only one of ours, since the server may have given its number to another's meanwhile: a clip of
// ours the server plays from its cache, as nobody's stream or as this connection's.
void PulseLink::Inside::onInputInfo(pa_context* context, const pa_sink_input_info* info, int eol,
                                    void*) {
    if (eol != 0 || !info) {
        return;
    }
    const char* name = pa_proplist_gets(info->proplist, PA_PROP_MEDIA_NAME);
    const Inside* self = instance().inside_;
    const bool ours =
        name &&
        (info->client == PA_INVALID_INDEX || info->client == pa_context_get_index(context)) &&
        std::any_of(self->files.begin(), self->files.end(), [&](const auto& file) {
            return file.second.clip && file.second.clip->name == name;
        });
    if (ours) {
        drop(pa_context_kill_sink_input(context, info->index, nullptr, nullptr));
    }
}

PulseLink& PulseLink::instance() {
    static PulseLink* const link = new PulseLink;
    return *link;
}

PulseLink::PulseLink() : inside_(new Inside) {
    Inside& in = *inside_;
    in.loop = pa_threaded_mainloop_new();
    if (!in.loop) {
        return;
    }
    pa_threaded_mainloop_set_name(in.loop, "forca pulse");
    in.api = pa_threaded_mainloop_get_api(in.loop);
    in.properties = pa_proplist_new();
    pa_proplist_sets(in.properties, PA_PROP_APPLICATION_NAME, "Forca");
    pa_proplist_sets(in.properties, PA_PROP_MEDIA_ROLE, "game");
    in.connect();
    if (pa_threaded_mainloop_start(in.loop) < 0) {
        in.loop = nullptr; // as silent as no server
    }
}

namespace {

// Every call from the players' side: under the loop's lock; nothing at all without a loop.
template <typename Call> void locked(pa_threaded_mainloop* loop, Call call) {
    if (loop) {
        pa_threaded_mainloop_lock(loop);
        call();
        pa_threaded_mainloop_unlock(loop);
    }
}

} // namespace

int PulseLink::join() {
    int id = -1;
    locked(inside_->loop, [&] {
        id = inside_->nextPlayer++;
        inside_->players[id] = {};
    });
    return id;
}

void PulseLink::open(int player, const QString& path) {
    locked(inside_->loop, [&] {
        Inside::Player& on = inside_->players[player];
        inside_->silence(on);
        on.path = path;
        if (!path.isEmpty()) {
            inside_->read(path);
        }
    });
}

void PulseLink::play(int player) {
    locked(inside_->loop, [&] {
        Inside::Player& on = inside_->players[player];
        if (!on.path.isEmpty() && !inside_->playing(on) && on.waitingMs < 0) {
            on.waitingMs = nowMs();
        }
        // Every waiting cue: one whose time ran out meanwhile goes without a sound.
        inside_->serveAll();
    });
}

void PulseLink::leave(int player) {
    locked(inside_->loop, [&] {
        inside_->silence(inside_->players[player]);
        inside_->players.erase(player);
    });
}

} // namespace forca
