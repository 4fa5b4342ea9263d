// SPDX-License-Identifier: MIT
#include "WholePixels.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace forca {

int wholePixelEdge(int from, int step, int limit, double toCompositor, int bufferScale) {
    // Under half a buffer pixel off a whole compositor pixel, the window's rounding lands on the
    // buffer pixel the backing store's does; under a quarter of a compositor pixel at both ends,
    // the width it rounds on its own does too.
    const double near = std::min(0.45 / bufferScale, 0.24);
    int edge = std::clamp(from, 0, limit);
    for (; edge > 0 && edge < limit; edge += step) {
        const double at = edge * toCompositor;
        if (std::abs(at - std::round(at)) <= near) {
            break;
        }
    }
    return edge;
}

namespace {
// Qt's own hook for what an update of a widget covers: a pass-through effect, drawing the widget
// as it is, whose bounds are the update grown to whole pixels.
class WholePixelUpdates : public QGraphicsEffect {
  public:
    WholePixelUpdates(QWidget& widget, double qtFactor)
        : QGraphicsEffect(&widget), widget_(widget), qtFactor_(qtFactor) {}

    QRectF boundingRectFor(const QRectF& rect) const override {
        const QWidget* window = widget_.window();
        const double ratio = window->devicePixelRatioF();
        const int buffer = std::max(1, static_cast<int>(std::lround(ratio / qtFactor_)));
        if (buffer == 1 || window == &widget_) {
            return rect;
        }
        // Qt asks in the widget's own coordinates for its updates, which lie within it, and in
        // its parent's for the place it leaves when it moves or shrinks.
        const bool own = QRectF(widget_.rect()).contains(rect);
        const QWidget* frame = own ? &widget_ : widget_.parentWidget();
        const QPoint offset = frame->mapTo(window, QPoint());
        const QRect in = rect.toAlignedRect().translated(offset);
        const double toCompositor = ratio / buffer;
        const int width = window->width();
        const int height = window->height();
        const int left = wholePixelEdge(in.left(), -1, width, toCompositor, buffer);
        const int top = wholePixelEdge(in.top(), -1, height, toCompositor, buffer);
        const int right = wholePixelEdge(in.left() + in.width(), 1, width, toCompositor, buffer);
        const int bottom = wholePixelEdge(in.top() + in.height(), 1, height, toCompositor, buffer);
        return QRectF(QRect(left, top, right - left, bottom - top).translated(-offset)) | rect;
    }

  protected:
    void draw(QPainter* painter) override { drawSource(painter); }

  private:
    QWidget& widget_;
    double qtFactor_;
};

// A control that gets a window of its own (the banner's, for its web view) is drawn apart from
// the window's buffer, and an effect would draw it through the window's painter: it goes.
class NativeWatch : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WinIdChange) {
            auto* widget = static_cast<QWidget*>(watched);
            widget->setGraphicsEffect(nullptr);
            widget->removeEventFilter(this);
        }
        return false;
    }
};
} // namespace

void alignUpdatesToWholePixels(QWidget& window) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    // Qt's own factor, which the start-up may have set to fit the screen; the rest of the
    // window's ratio is the buffer's whole scale.
    bool set = false;
    double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    if (!set || factor <= 0) {
        factor = 1;
    }
    // Not the window itself: Qt draws no effect on a window's own buffer. It only ever repaints
    // itself whole, or where a control left, which the control's effect answers for.
    auto* watch = new NativeWatch(&window);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->internalWinId()) {
            control->setGraphicsEffect(new WholePixelUpdates(*control, factor));
            control->installEventFilter(watch);
        }
    }
}

} // namespace forca
