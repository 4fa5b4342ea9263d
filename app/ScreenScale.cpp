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

// Room for a title bar and borders, in window pixels at the desktop's scale: a window manager
// adds them only once the window is shown, too late to choose the scale by, and a compositor that
// scales its outputs draws them at the output's scale, whatever factor the game takes for itself.
// Twice a title bar's height (sway's is 27, Breeze's about 30): sway centres the window's content
// on the output and puts the title bar above it, so the room above must hold all of it.
constexpr QSize kFrameAllowance(8, 60);

// The screens the window may open on: the one at its designed place; where the compositor picks
// the output (Wayland tells a client neither where its window goes nor which output has the
// focus), any of them.
QList<QScreen*> screensToFit(QPoint designed) {
    const QList<QScreen*> all = QGuiApplication::screens();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) || all.size() < 2) {
        return all;
    }
    if (QScreen* at = QGuiApplication::screenAt(designed)) {
        return {at};
    }
    return {QGuiApplication::primaryScreen()};
}
} // namespace

double shrinkingFactor(QSize window, QSize frame, QSize available) {
    const QSizeF room = QSizeF(available) - QSizeF(frame);
    const double fits = std::min(room.width() / window.width(), room.height() / window.height());
    // In hundredths, like the scale Qt is given.
    return std::clamp(std::floor(fits * 100) / 100, kSmallestShrink, 1.0);
}

double shrinkToFitScreen(QSize window, QPoint designed) {
    double factor = 1;
    for (const QScreen* screen : screensToFit(designed)) {
        factor = std::min(
            factor, shrinkingFactor(window, kFrameAllowance, screen->availableGeometry().size()));
    }
    return factor;
}

double fittingScale(double asked, QSize window, QSize frame, QSize available) {
    const QSizeF room = QSizeF(available) - QSizeF(frame) * asked;
    const double fits = std::min(room.width() / window.width(), room.height() / window.height());
    if (fits >= asked) {
        return asked;
    }
    // In hundredths, so that the factor Qt is given reads as it is meant; never below the
    // smallest Qt paints, nor below an asked scale that is already smaller.
    return std::max(std::floor(fits * 100) / 100, std::min(asked, kSmallestFittedScale));
}

bool scaleToFitScreen(QSize window, QPoint designed) {
    // The largest share of the desktop's scale that fits every screen the window may open on.
    double share = 1;
    for (const QScreen* screen : screensToFit(designed)) {
        const double asked = screen->devicePixelRatio();
        const QSize available = (QSizeF(screen->availableGeometry().size()) * asked).toSize();
        share = std::min(share, fittingScale(asked, window, kFrameAllowance, available) / asked);
    }
    if (share >= 1) {
        return false;
    }
    bool set = false;
    double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    factor = (set ? factor : 1.0) * share;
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
