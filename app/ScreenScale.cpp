// SPDX-License-Identifier: MIT
#include "ScreenScale.h"

#include "Log.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QScreen>

#include <algorithm>
#include <cmath>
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

// Room for a title bar and borders, in device pixels: a window manager adds them only once the
// window is shown, too late to choose the scale by.
constexpr QSize kFrameAllowance(8, 40);
} // namespace

double fittingScale(double asked, QSize window, QSize frame, QSize available) {
    const double fits = std::min(double(available.width() - frame.width()) / window.width(),
                                 double(available.height() - frame.height()) / window.height());
    if (fits >= asked) {
        return asked;
    }
    // In hundredths, so that the factor Qt is given reads as it is meant.
    return std::max(std::floor(fits * 100) / 100, std::min(asked, 1.0));
}

bool scaleToFitScreen(QSize window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return false;
    }
    const double asked = screen->devicePixelRatio();
    const QSize available = (QSizeF(screen->availableGeometry().size()) * asked).toSize();
    const double scale = fittingScale(asked, window, kFrameAllowance, available);
    if (scale >= asked) {
        return false;
    }
    bool set = false;
    double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    factor = (set ? factor : 1.0) * scale / asked;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 6));
    return true;
}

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
