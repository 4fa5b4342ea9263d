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
#include <optional>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const std::optional<floors::Start> start =
        floors::readStart(argc, argv, "audio_sink CLIP.wav [X Y]");
    if (!start) {
        return 2;
    }
    const floors::WavClip* clip = &start->clip;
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
    floors::Button button(QStringLiteral("Audio sink"), start->place, [&] {
        written = 0;
        feed();
        more.start();
    });
    button.show();
    return application.exec();
}
