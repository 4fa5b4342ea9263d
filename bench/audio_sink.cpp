// SPDX-License-Identifier: MIT
// The click's yardstick as Qt Multimedia gives it: one QAudioSink on the default output, started
// at start and never stopped; a click writes the clip into it, as much as the sink takes at once
// and the rest as it takes more. What a Qt program that keeps its stream open does.
//
// Usage: audio_sink CLIP.wav [X Y]   (the window's place on the screen)
#include "ClickFloor.h"

#include <QApplication>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: audio_sink CLIP.wav [X Y]\n");
        return 2;
    }
    const std::optional<floors::WavClip> clip = floors::readWav(argv[1]);
    if (!clip) {
        std::fprintf(stderr, "audio_sink: %s is not a PCM WAV clip\n", argv[1]);
        return 2;
    }
    QAudioFormat format;
    format.setSampleRate(clip->rate);
    format.setChannelCount(clip->channels);
    format.setSampleFormat(clip->bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    QAudioSink sink(QMediaDevices::defaultAudioOutput(), format);
    QIODevice* device = sink.start();
    if (!device) {
        std::fprintf(stderr, "audio_sink: the sink would not start\n");
        return 1;
    }
    qsizetype written = clip->samples.size();
    const auto feed = [&] {
        if (written < clip->samples.size()) {
            written += qsizetype(
                device->write(clip->samples.constData() + written, clip->samples.size() - written));
        }
    };
    QTimer more;
    more.setInterval(5);
    QObject::connect(&more, &QTimer::timeout, [&] {
        feed();
        if (written >= clip->samples.size()) {
            more.stop();
        }
    });
    floors::Button button(QStringLiteral("Audio sink"), [&] {
        written = 0;
        feed();
        more.start();
    });
    if (argc == 4) {
        button.move(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    button.show();
    return application.exec();
}
