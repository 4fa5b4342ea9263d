// SPDX-License-Identifier: MIT
#include "Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace forca {

namespace {
int placeAlong(int wanted, int length, int areaStart, int areaLength) {
    if (length >= areaLength) {
        return areaStart;
    }
    return std::clamp(wanted, areaStart, areaStart + areaLength - length);
}

void place(QWidget& window, const QPoint& designed) {
    const QScreen* screen = QGuiApplication::screenAt(designed);
    if (!screen) {
        screen = window.screen();
    }
    const QRect frame(designed, window.frameGeometry().size());
    QRect available = screen ? screen->availableGeometry() : QRect();
    // Where a fractional scale does not divide the screen, Qt rounds it up to whole window
    // pixels: a window on that far edge would hang a device pixel over it.
    if (screen) {
        const qreal ratio = screen->devicePixelRatio();
        const auto roundedUp = [ratio](int length) {
            const qreal device = length * ratio;
            return std::abs(device - std::round(device)) > 1e-6;
        };
        available.adjust(0, 0, roundedUp(available.width()) ? -1 : 0,
                         roundedUp(available.height()) ? -1 : 0);
    }
    const QPoint target = screen ? placeInside(frame, available) : designed;
    if (window.pos() != target) {
        window.move(target);
    }
}

// A window manager adds its frame only once the window is shown. The first time the frame is
// known, the window is placed again so that the frame, title bar included, lies on the screen
// too. Without a window manager no frame ever comes; then it gives up soon after the window shows.
class FrameWatch : public QObject {
  public:
    FrameWatch(QWidget& window, QPoint designed)
        : QObject(&window), window_(window), designed_(designed) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            QTimer::singleShot(std::chrono::seconds(3), this, &QObject::deleteLater);
            // A platform that draws the frame itself may know it already.
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::Resize:
            if (window_.isVisible() && window_.frameGeometry() != window_.geometry()) {
                window_.removeEventFilter(this);
                place(window_, designed_);
                deleteLater();
            }
            break;
        default:
            break;
        }
        return false;
    }

  private:
    QWidget& window_;
    QPoint designed_;
};
} // namespace

QPoint placeInside(const QRect& frame, const QRect& available) {
    return {placeAlong(frame.x(), frame.width(), available.x(), available.width()),
            placeAlong(frame.y(), frame.height(), available.y(), available.height())};
}

void placeOnScreen(QWidget& window, const QPoint& designed) {
    // Before the window is shown its frame is not known yet: the client area stands for it.
    place(window, designed);
    new FrameWatch(window, designed);
}

} // namespace forca
