// SPDX-License-Identifier: MIT
// The sound module: the only piece that links Qt Multimedia. The game loads it once its window
// is painted, so neither the library nor the connection to the sound server delays the start.
#include "Log.h"
#include "SinkPlayer.h"

#include <QMediaDevices>

namespace forca {

namespace {

class SinkFactory : public QObject, public SoundFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FORCA_SOUND_FACTORY_IID)
    Q_INTERFACES(forca::SoundFactory)

  public:
    SinkFactory() {
        output_ = QMediaDevices::defaultAudioOutput();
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
