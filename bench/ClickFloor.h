// SPDX-License-Identifier: MIT
// What the click-to-sound floors share: how they are started, the clip as its file holds it, and
// a button that says clicked() at the release and nothing before it (a QPushButton repaints itself
// in its released state first, and waits for that drawing to go).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace floors {

struct WavClip {
    int bits = 0;
    int channels = 0;
    int rate = 0;
    QByteArray samples;
};

inline std::uint32_t little(const char* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | std::uint8_t(at[i]);
    }
    return value;
}

// Plain PCM, 8 or 16 bits: what the game's clips are.
inline std::optional<WavClip> readWav(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    WavClip clip;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = little(bytes.constData() + at + 4, 4);
        const qsizetype body = at + 8;
        if (body + size > bytes.size()) {
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            const char* fmt = bytes.constData() + body;
            clip.bits = int(little(fmt + 14, 2));
            if (little(fmt, 2) != 1 || (clip.bits != 8 && clip.bits != 16)) {
                return std::nullopt;
            }
            clip.channels = int(little(fmt + 2, 2));
            clip.rate = int(little(fmt + 4, 4));
        } else if (id == "data" && clip.channels > 0 && clip.rate > 0) {
            const qsizetype frame = qsizetype(clip.channels) * clip.bits / 8;
            clip.samples = bytes.mid(body, size - size % frame);
            return clip;
        }
        at = body + size + size % 2;
    }
    return std::nullopt;
}

// A floor's arguments: CLIP.wav [X Y], X Y being its window's place on the screen.
struct Start {
    WavClip clip;
    std::optional<QPoint> place;
};

inline std::optional<Start> readStart(int argc, char** argv, const char* usage) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return std::nullopt;
    }
    std::optional<WavClip> clip = readWav(argv[1]);
    if (!clip) {
        std::fprintf(stderr, "%s is not a PCM WAV clip\n", argv[1]);
        return std::nullopt;
    }
    Start start{std::move(*clip), std::nullopt};
    if (argc == 4) {
        start.place = QPoint(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    return start;
}

class Button : public QWidget {
  public:
    Button(const QString& title, const std::optional<QPoint>& place, std::function<void()> clicked)
        : clicked_(std::move(clicked)) {
        setWindowTitle(title);
        setFixedSize(160, 60);
        if (place) {
            move(*place);
        }
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            clicked_();
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Tocar"));
    }

  private:
    std::function<void()> clicked_;
};

} // namespace floors
