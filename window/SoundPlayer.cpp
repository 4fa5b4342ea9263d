/*
 * Plays one clip through a sound effect that exists from an open() that passes its file check
 * until the next close(); without it, play() does nothing. Failures found at once or during
 * loading share one report per path.
 */
#include "SoundPlayer.h"

#include <QFileInfo>
#include <QSet>
#include <QSoundEffect>
#include <QUrl>

#include <cstdio>

namespace forca {

void reportUnopenedClip(const QString& path) {
    static QSet<QString> reported;
    if (!reported.contains(path)) {
        reported.insert(path);
        std::fprintf(stderr, "forca: não foi possível abrir o som %s\n", qUtf8Printable(path));
    }
}

// Defined here because unique_ptr needs the complete QSoundEffect to delete it.
EffectPlayer::EffectPlayer() = default;
EffectPlayer::~EffectPlayer() = default;

void EffectPlayer::open(const QString& path) {
    close();
    // Only the fixed folder counts: a relative name would depend on where the game was started.
    if (const QFileInfo file(path); !file.isAbsolute() || !file.isReadable()) {
        reportUnopenedClip(path);
        return;
    }
    effect_ = std::make_unique<QSoundEffect>();
    // Loading can fail after open() returns. The effect is also the connection's context, so the
    // captured pointer cannot outlive it.
    QObject::connect(effect_.get(), &QSoundEffect::statusChanged, effect_.get(),
                     [effect = effect_.get(), path] {
                         if (effect->status() == QSoundEffect::Error) {
                             reportUnopenedClip(path);
                         }
                     });
    effect_->setSource(QUrl::fromLocalFile(path));
}

void EffectPlayer::play() {
    if (effect_ && !effect_->isPlaying() && effect_->status() != QSoundEffect::Error) {
        effect_->play();
    }
}

void EffectPlayer::close() {
    if (effect_) {
        effect_->stop();
        effect_.reset();
    }
}

} // namespace forca
