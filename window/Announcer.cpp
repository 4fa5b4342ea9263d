// SPDX-License-Identifier: MIT
#include "Announcer.h"

namespace forca {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    // Nothing to see or click: it exists for the accessibility tree alone.
    setFixedSize(0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QWidget::hide();
}

void Announcer::say(const QString& text) {
    QWidget::hide();
    setAccessibleName(text);
    QWidget::show();
}

} // namespace forca
