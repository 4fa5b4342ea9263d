#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace forca {

namespace {
int placeAlong(int wanted, int length, int areaStart, int areaLength) {
    if (length >= areaLength) {
        return areaStart;
    }
    return std::clamp(wanted, areaStart, areaStart + areaLength - length);
}
} // namespace

QPoint placeInside(const QRect& frame, const QRect& available) {
    return {placeAlong(frame.x(), frame.width(), available.x(), available.width()),
            placeAlong(frame.y(), frame.height(), available.y(), available.height())};
}

void placeOnScreen(QWidget& window, const QPoint& designed) {
    const QScreen* screen = QGuiApplication::screenAt(designed);
    if (!screen) {
        screen = window.screen();
    }
    // Before the window is shown its frame is not known yet: the client area stands for it.
    const QRect frame(designed, window.frameGeometry().size());
    window.move(screen ? placeInside(frame, screen->availableGeometry()) : designed);
}

} // namespace forca
