// A label that sizes itself to its text, like the form labels the game was laid out with, and
// that can be clicked. Disabled, it gets no mouse events, so it ignores clicks.
#pragma once

#include <QLabel>

namespace forca {

class Label : public QLabel {
    Q_OBJECT
  public:
    explicit Label(const QString& text, QWidget* parent);

    // Hides QLabel::setText so that every change of text resizes from the top-left corner.
    void setText(const QString& text);

  Q_SIGNALS:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace forca
