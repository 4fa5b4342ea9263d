// SPDX-License-Identifier: MIT
#include "ScreenScale.h"

#include "Log.h"

#include <QByteArray>
#include <QList>

#include <utility>

namespace forca {

namespace {
bool saneFactor(const QByteArray& text) {
    bool ok = false;
    const double factor = text.trimmed().toDouble(&ok);
    return ok && factor >= kSmallestScale && factor <= kLargestScale; // false for nan too
}

// QT_SCREEN_SCALE_FACTORS is "f1;f2" or "screen=f1;screen2=f2".
bool saneFactors(const QByteArray& list) {
    for (const QByteArray& entry : list.split(';')) {
        const qsizetype equals = entry.lastIndexOf('=');
        if (!entry.isEmpty() && !saneFactor(equals < 0 ? entry : entry.mid(equals + 1))) {
            return false;
        }
    }
    return true;
}
} // namespace

void keepScaleSane() {
    for (const auto& [name, sane] : {std::pair{"QT_SCALE_FACTOR", &saneFactor},
                                     std::pair{"QT_SCREEN_SCALE_FACTORS", &saneFactors}}) {
        if (qEnvironmentVariableIsSet(name) && !sane(qgetenv(name))) {
            qCWarning(lcStart, "%s=%s ignorado: a escala deve ser um número de 0,25 a 8", name,
                      qgetenv(name).constData());
            qunsetenv(name);
        }
    }
}

} // namespace forca
