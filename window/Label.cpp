// SPDX-License-Identifier: MIT
#include "Label.h"

#include <QAccessible>
#include <QMouseEvent>

namespace forca {

Label::Label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void Label::setText(const QString& text) {
    QLabel::setText(text);
    setAutoFillBackground(!text.isEmpty());
    adjustSize();
    // QLabel tells assistive technology only while the label has no name of its own; ours
    // carries the text in its name either way.
    if (!accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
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
