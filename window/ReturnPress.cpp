// SPDX-License-Identifier: MIT
#include "ReturnPress.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace forca {

namespace {
// A child of the button, so it is deleted with it and needs no other owner.
class ReturnPress : public QObject {
  public:
    explicit ReturnPress(QAbstractButton& button) : QObject(&button), button_(button) {
        button.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter arrives with KeypadModifier set, so that bit is ignored; Ctrl+Return still
        // passes through.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            key->modifiers() & ~Qt::KeypadModifier) {
            return false;
        }
        // Repeats click nothing but are consumed all the same, so holding Return clicks once.
        if (!key->isAutoRepeat() && button_.isEnabled()) {
            button_.click();
        }
        return true;
    }

  private:
    QAbstractButton& button_;
};
} // namespace

void pressOnReturn(QAbstractButton& button) {
    new ReturnPress(button);
}

} // namespace forca
