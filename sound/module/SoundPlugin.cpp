// SPDX-License-Identifier: MIT
// The sound module: the only piece that links Qt Multimedia. The game loads it once its window
// is painted, so neither the library nor the connection to the sound server delays the start.
#include "Log.h"
#include "SinkPlayer.h"

#include <QCoreApplication>
#include <QMediaDevices>
#include <QThread>

namespace forca {

namespace {

QtMessageHandler passOn = nullptr;

// Qt's PulseAudio backend says on standard error, in its own words, that it found no server.
// While the module looks for an output, what Qt says on this thread is held back; the game says
// it once, in its own voice.
void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (QThread::currentThread() != qApp->thread() && passOn) {
        passOn(type, context, text);
    }
}

QAudioDevice findOutput() {
    passOn = qInstallMessageHandler(holdBack);
    QAudioDevice output = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(passOn);
    return output;
}

// Qt Multimedia repeats its warnings for every stream; the game's own line says what matters.
// Rules for it that the user sets in QT_LOGGING_RULES still win.
QLoggingCategory::CategoryFilter previousFilter = nullptr;
void quietMultimedia(QLoggingCategory* category) {
    if (previousFilter) { // null while Qt first runs the new filter over every category
        previousFilter(category);
    }
    if (qstrncmp(category->categoryName(), "qt.multimedia", 13) == 0 &&
        !qgetenv("QT_LOGGING_RULES").contains("qt.multimedia")) {
        category->setEnabled(QtWarningMsg, false);
    }
}

class SinkFactory : public QObject, public SoundFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FORCA_SOUND_FACTORY_IID)
    Q_INTERFACES(forca::SoundFactory)

  public:
    SinkFactory() {
        previousFilter = QLoggingCategory::installFilter(quietMultimedia);
        output_ = findOutput();
        if (output_.isNull()) {
            qCWarning(lcSound, "sem saída de áudio: o jogo segue sem som");
        }
    }

    // Without an output the players still check their clips, and stay silent.
    std::unique_ptr<SoundPlayer> makePlayer() override {
        return std::make_unique<SinkPlayer>(output_);
    }

  private:
    QAudioDevice output_;
};

} // namespace

} // namespace forca

#include "SoundPlugin.moc"
