// SPDX-License-Identifier: MIT
#include "Label.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace forca {

Label::Label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void Label::setText(const QString& text) {
    if (text == QLabel::text()) {
        return;
    }
    QLabel::setText(text);
    adjustSize();
    // QLabel tells assistive technology only while the label has no name of its own; ours
    // carries the text in its name either way.
    if (!accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void Label::setGreyed(bool greyed) {
    if (kind_ != Kind::Text) {
        setEnabled(!greyed);
    } else if (greyed_ != greyed) {
        greyed_ = greyed;
        // In the disabled text's colour, as QLabel draws a disabled label.
        if (greyed) {
            shown_ = palette();
            QPalette grey = shown_;
            for (const auto group : {QPalette::Active, QPalette::Inactive}) {
                grey.setBrush(group, foregroundRole(),
                              shown_.brush(QPalette::Disabled, foregroundRole()));
            }
            setPalette(grey);
        } else {
            setPalette(shown_);
        }
    }
}

void Label::setKind(Kind kind) {
    kind_ = kind;
    // Tab only: a click must leave the focus where the player keeps it.
    setFocusPolicy(kind == Kind::Text ? Qt::NoFocus : Qt::TabFocus);
}

void Label::paintEvent(QPaintEvent* event) {
    // Filled here, not by autoFillBackground: Qt takes an auto-filled widget for opaque and skips
    // what lies beneath it, and on Wayland, where Qt draws the title bar itself, the first frames
    // then leave such a widget see-through.
    if (!text().isEmpty()) {
        QPainter(this).fillRect(rect(), palette().brush(QPalette::Window));
    }
    QLabel::paintEvent(event);
    if (hasFocus()) {
        // The focus mark: a navy frame like the "Erros" heading's ink, inside the label's box.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x00, 0x00, 0x80), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    }
}

void Label::press() {
    if (isEnabled() && isVisible()) {
        Q_EMIT clicked();
    }
}

void Label::keyPressEvent(QKeyEvent* event) {
    const bool pressKey = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                          event->key() == Qt::Key_Enter;
    if (kind_ == Kind::Text || !pressKey || event->modifiers() & ~Qt::KeypadModifier) {
        QLabel::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat()) {
        press();
    }
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

} // namespace forca
