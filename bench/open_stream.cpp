// SPDX-License-Identifier: MIT
// The yardstick for a click's sound: one button, and one playback stream opened at start and kept
// running; a click writes the whole clip into it at once. Nothing is opened, read or asked of the
// server at the click but that one write, which is the least a program can do to be heard.
//
// With --sample-cache the clip is put in the server's sample cache at start instead, and a click
// has the server play it from there, which makes a new input on the output at each click: the
// game's own way, with the least code.
//
// With --corked the stream is kept, but paused (corked) a moment after its clip has played, so
// that nothing runs on the output at rest: a click writes the clip and lets the stream go on.
//
// Usage: open_stream [--sample-cache | --corked] CLIP.wav [X Y]   (X Y: the window's place)
#include "ClickFloor.h"

#include <QApplication>
#include <QTimer>

#include <pulse/context.h>
#include <pulse/scache.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// What the stream asks of the sink: above the benchmark's recorder, so it sets the sink's pace
// for neither program.
constexpr pa_usec_t kTargetUs = 10'000;

class OpenStream {
  public:
    // The connection, and with `withStream` the stream, which runs from here on, fed or not.
    bool open(const pa_sample_spec& layout, bool withStream, bool corked) {
        loop_ = pa_threaded_mainloop_new();
        if (!loop_) {
            return false;
        }
        corked_ = corked;
        pa_threaded_mainloop_lock(loop_);
        const bool ready = connect(layout, withStream);
        pa_threaded_mainloop_unlock(loop_);
        return ready;
    }

    // Into the server's cache, as the clip the button plays.
    bool cache(const pa_sample_spec& layout, const QByteArray& samples) {
        pa_threaded_mainloop_lock(loop_);
        pa_stream* upload = pa_stream_new(context_, kCached, &layout, nullptr);
        bool done = upload && pa_stream_connect_upload(upload, size_t(samples.size())) == 0;
        if (done) {
            pa_stream_set_state_callback(
                upload, [](pa_stream*, void* loop) { signal(loop); }, loop_);
            done = wait(upload, PA_STREAM_READY) &&
                   pa_stream_write(upload, samples.constData(), size_t(samples.size()), nullptr, 0,
                                   PA_SEEK_RELATIVE) == 0 &&
                   pa_stream_finish_upload(upload) == 0 && wait(upload, PA_STREAM_TERMINATED);
        }
        if (upload) {
            pa_stream_unref(upload);
        }
        cached_ = done;
        pa_threaded_mainloop_unlock(loop_);
        return done;
    }

    void play(const QByteArray& samples) {
        pa_threaded_mainloop_lock(loop_);
        if (cached_) {
            if (pa_operation* op = pa_context_play_sample(context_, kCached, nullptr,
                                                          PA_VOLUME_NORM, nullptr, nullptr)) {
                pa_operation_unref(op);
            }
            pa_threaded_mainloop_unlock(loop_);
            return;
        }
        // At the read index: the stream has run dry since the last clip, and its write index lies
        // behind what the server has read, where the start of the clip would be skipped.
        if (pa_stream_write(stream_, samples.constData(), size_t(samples.size()), nullptr, 0,
                            PA_SEEK_RELATIVE_ON_READ) < 0) {
            std::fprintf(stderr, "open_stream: the write failed\n");
        }
        if (corked_) {
            forget(pa_stream_cork(stream_, 0, nullptr, nullptr));
        }
        pa_threaded_mainloop_unlock(loop_);
    }

    // Once the clip has played: nothing of this program runs on the output at rest.
    void pause() {
        pa_threaded_mainloop_lock(loop_);
        forget(pa_stream_cork(stream_, 1, nullptr, nullptr));
        pa_threaded_mainloop_unlock(loop_);
    }

  private:
    static constexpr const char* kCached = "open-stream-clip";

    static void forget(pa_operation* op) {
        if (op) {
            pa_operation_unref(op);
        }
    }

    static void signal(void* loop) {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
    }

    // Until the stream is in `state`; false if it failed first.
    bool wait(pa_stream* stream, pa_stream_state_t state) {
        pa_stream_state_t now;
        while ((now = pa_stream_get_state(stream)) != state) {
            if (!PA_STREAM_IS_GOOD(now)) {
                return false;
            }
            pa_threaded_mainloop_wait(loop_);
        }
        return true;
    }

    bool connect(const pa_sample_spec& layout, bool withStream) {
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "open stream");
        pa_context_set_state_callback(
            context_, [](pa_context*, void* loop) { signal(loop); }, loop_);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
            pa_threaded_mainloop_start(loop_) < 0) {
            return false;
        }
        pa_context_state_t state;
        while ((state = pa_context_get_state(context_)) != PA_CONTEXT_READY) {
            if (!PA_CONTEXT_IS_GOOD(state)) {
                return false;
            }
            pa_threaded_mainloop_wait(loop_);
        }
        if (!withStream) {
            return true;
        }
        stream_ = pa_stream_new(context_, "clip", &layout, nullptr);
        if (!stream_) {
            return false;
        }
        pa_stream_set_state_callback(
            stream_, [](pa_stream*, void* loop) { signal(loop); }, loop_);
        // No pre-buffer: the server never stops the stream when it runs dry, so a write is played
        // at the next block the sink mixes, with no restart to wait for.
        pa_buffer_attr attributes{};
        attributes.maxlength = std::uint32_t(-1);
        attributes.tlength = std::uint32_t(pa_usec_to_bytes(kTargetUs, &layout));
        attributes.prebuf = 0;
        attributes.minreq = std::uint32_t(-1);
        attributes.fragsize = std::uint32_t(-1);
        const auto flags =
            pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | (corked_ ? PA_STREAM_START_CORKED : 0));
        if (pa_stream_connect_playback(stream_, nullptr, &attributes, flags, nullptr, nullptr) <
            0) {
            return false;
        }
        return wait(stream_, PA_STREAM_READY);
    }

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    bool cached_ = false;
    bool corked_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool sampleCache = argc > 1 && std::strcmp(argv[1], "--sample-cache") == 0;
    const bool corked = argc > 1 && std::strcmp(argv[1], "--corked") == 0;
    if (sampleCache || corked) {
        --argc;
        ++argv;
    }
    const std::optional<floors::Start> start =
        floors::readStart(argc, argv, "open_stream [--sample-cache | --corked] CLIP.wav [X Y]");
    if (!start) {
        return 2;
    }
    const floors::WavClip& clip = start->clip;
    pa_sample_spec layout{};
    layout.format = clip.bits == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    layout.channels = std::uint8_t(clip.channels);
    layout.rate = std::uint32_t(clip.rate);
    // Never freed: the process's end takes the connection.
    auto* stream = new OpenStream;
    if (!pa_sample_spec_valid(&layout) || !stream->open(layout, !sampleCache, corked) ||
        (sampleCache && !stream->cache(layout, clip.samples))) {
        std::fprintf(stderr, "open_stream: no sound server to open a stream on\n");
        return 1;
    }
    // The clip's length and a tenth of a second; a click meanwhile puts the pause off.
    QTimer pause;
    pause.setSingleShot(true);
    pause.setInterval(int(qint64(clip.samples.size()) * 1000 /
                          (qint64(layout.rate) * qint64(pa_frame_size(&layout)))) +
                      100);
    QObject::connect(&pause, &QTimer::timeout, [stream] { stream->pause(); });
    floors::Button button(sampleCache ? QStringLiteral("Sample cache")
                          : corked    ? QStringLiteral("Corked stream")
                                      : QStringLiteral("Open stream"),
                          start->place, [stream, &clip, &pause, corked] {
                              stream->play(clip.samples);
                              if (corked) {
                                  pause.start();
                              }
                          });
    button.show();
    return application.exec();
}
