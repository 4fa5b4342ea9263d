// SPDX-License-Identifier: MIT
#include "Label.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace forca {

Label::Label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void Label::setText(const QString& text) {
    QLabel::setText(text);
    adjustSize();
    // QLabel tells assistive technology only while the label has no name of its own; ours
    // carries the text in its name either way.
    if (!accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void Label::paintEvent(QPaintEvent* event) {
    // Filled here, not by autoFillBackground: Qt takes an auto-filled widget for opaque and skips
    // what lies beneath it, and on Wayland, where Qt draws the title bar itself, the first frames
    // then leave such a widget see-through.
    if (!text().isEmpty()) {
        QPainter(this).fillRect(rect(), palette().brush(QPalette::Window));
    }
    QLabel::paintEvent(event);
}

void Label::press() {
    if (isEnabled() && isVisible()) {
        Q_EMIT clicked();
    }
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

} // namespace forca
