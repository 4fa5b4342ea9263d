// SPDX-License-Identifier: MIT
// The yardstick for a click's sound: one button, and one playback stream opened at start and kept
// running; a click writes the whole clip into it at once. Nothing is opened, read or asked of the
// server at the click but that one write, which is the least a program can do to be heard.
//
// Usage: open_stream CLIP.wav [X Y]   (the window's place on the screen)
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// What the stream asks of the sink: above the benchmark's recorder, so it sets the sink's pace
// for neither program.
constexpr pa_usec_t kTargetUs = 10'000;

struct Clip {
    pa_sample_spec layout{};
    QByteArray samples;
};

std::uint32_t little(const char* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | std::uint8_t(at[i]);
    }
    return value;
}

// Plain PCM, 8 or 16 bits: what the game's clips are.
std::optional<Clip> readWav(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    Clip clip;
    bool described = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = little(bytes.constData() + at + 4, 4);
        const qsizetype body = at + 8;
        if (body + size > bytes.size()) {
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            const char* fmt = bytes.constData() + body;
            const auto bits = little(fmt + 14, 2);
            if (little(fmt, 2) != 1 || (bits != 8 && bits != 16)) {
                return std::nullopt;
            }
            clip.layout.format = bits == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
            clip.layout.channels = std::uint8_t(little(fmt + 2, 2));
            clip.layout.rate = little(fmt + 4, 4);
            described = pa_sample_spec_valid(&clip.layout) != 0;
        } else if (id == "data" && described) {
            clip.samples = bytes.mid(body, size - size % qsizetype(pa_frame_size(&clip.layout)));
            return clip;
        }
        at = body + size + size % 2;
    }
    return std::nullopt;
}

class OpenStream {
  public:
    // The stream runs from here on, fed or not.
    bool open(const pa_sample_spec& layout) {
        loop_ = pa_threaded_mainloop_new();
        if (!loop_) {
            return false;
        }
        pa_threaded_mainloop_lock(loop_);
        const bool ready = connect(layout);
        pa_threaded_mainloop_unlock(loop_);
        return ready;
    }

    void play(const QByteArray& samples) {
        pa_threaded_mainloop_lock(loop_);
        // At the read index: the stream has run dry since the last clip, and its write index lies
        // behind what the server has read, where the start of the clip would be skipped.
        if (pa_stream_write(stream_, samples.constData(), size_t(samples.size()), nullptr, 0,
                            PA_SEEK_RELATIVE_ON_READ) < 0) {
            std::fprintf(stderr, "open_stream: the write failed\n");
        }
        pa_threaded_mainloop_unlock(loop_);
    }

  private:
    static void signal(void* loop) {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
    }

    bool connect(const pa_sample_spec& layout) {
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
        if (pa_stream_connect_playback(stream_, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY,
                                       nullptr, nullptr) < 0) {
            return false;
        }
        pa_stream_state_t streamState;
        while ((streamState = pa_stream_get_state(stream_)) != PA_STREAM_READY) {
            if (!PA_STREAM_IS_GOOD(streamState)) {
                return false;
            }
            pa_threaded_mainloop_wait(loop_);
        }
        return true;
    }

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
};

// A button that says clicked() at the release, as the game's letters do, and nothing before it:
// QPushButton repaints itself in its released state first, and waits for that drawing to go.
class Button : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

  Q_SIGNALS:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            Q_EMIT clicked();
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Tocar"));
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: open_stream CLIP.wav [X Y]\n");
        return 2;
    }
    const std::optional<Clip> clip = readWav(argv[1]);
    if (!clip) {
        std::fprintf(stderr, "open_stream: %s is not a PCM WAV clip\n", argv[1]);
        return 2;
    }
    // Never freed: the process's end takes the connection.
    auto* stream = new OpenStream;
    if (!stream->open(clip->layout)) {
        std::fprintf(stderr, "open_stream: no sound server to open a stream on\n");
        return 1;
    }
    Button button;
    button.setWindowTitle(QStringLiteral("Open stream"));
    button.setFixedSize(160, 60);
    if (argc == 4) {
        button.move(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    QObject::connect(&button, &Button::clicked, [stream, &clip] { stream->play(clip->samples); });
    button.show();
    return application.exec();
}

#include "open_stream.moc"
