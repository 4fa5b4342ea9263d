// SPDX-License-Identifier: MIT
// A label that sizes itself to its text, like the form labels the game was laid out with, and
// that can be clicked. Disabled, it gets no mouse events, so it ignores clicks. One that acts (a
// letter, the link) is also reached by Tab and pressed by Space or Return, never by its letter.
#pragma once

#include <QLabel>

namespace forca {

class Label : public QLabel {
    Q_OBJECT
  public:
    // What assistive technology takes it for; a click works the same on every kind.
    enum class Kind { Text, Button, Link };

    explicit Label(QWidget* parent);

    // The one way to give it text: it resizes from its top-left corner, and an empty label
    // leaves no blank patch over the picture beneath it (only a label with text is filled).
    // (QLabel::setText is not virtual: the window only ever holds its labels as Label.)
    void setText(const QString& text);

    Kind kind() const { return kind_; }
    void setKind(Kind kind);

    // What a left click does, and only when a click could reach the label.
    void press();

    // Greyed, as the whole board is between games. A label that acts is disabled; one that only
    // shows text is drawn grey and stays enabled, as greying it tells assistive technology
    // nothing: a start or a reset then sends a screen reader only the states that matter.
    void setGreyed(bool greyed);
    bool greyed() const { return kind_ == Kind::Text ? greyed_ : !isEnabled(); }

  Q_SIGNALS:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind kind_ = Kind::Text;
    bool greyed_ = false;
    QPalette shown_;
};

} // namespace forca
