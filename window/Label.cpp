#include "Label.h"

#include <QMouseEvent>

namespace forca {

Label::Label(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    QLabel::setText(text);
}

void Label::setText(const QString& text) {
    QLabel::setText(text);
    // An empty display leaves no blank patch over the picture beneath it.
    setAutoFillBackground(!text.isEmpty());
    adjustSize();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

} // namespace forca
