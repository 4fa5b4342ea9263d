// SPDX-License-Identifier: MIT
#include "WholeRepaint.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cmath>

namespace forca {

namespace {
class WholeRepaint : public QObject {
  public:
    explicit WholeRepaint(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    // Marked dirty before the pending update runs, so no further update is asked for.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest) {
            const qreal ratio = window_.devicePixelRatioF();
            if (ratio != std::floor(ratio)) {
                window_.update();
            }
        }
        return false;
    }

  private:
    QWidget& window_;
};
} // namespace

void repaintWholeOnFractionalScale(QWidget& window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        new WholeRepaint(window);
    }
}

} // namespace forca
