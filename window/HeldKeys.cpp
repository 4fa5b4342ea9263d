// SPDX-License-Identifier: MIT
#include "HeldKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <map>

namespace forca {

namespace {

class HeldKeys : public QObject {
  public:
    explicit HeldKeys(QObject& owner) : QObject(&owner) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::ApplicationDeactivate) {
            // Released elsewhere, perhaps: the next press here is a new one.
            keys_.clear();
            return false;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Space && key->key() != Qt::Key_Return &&
             key->key() != Qt::Key_Enter) ||
            !firstStop(receiver)) {
            return false;
        }
        Key& state = keys_[key->key()];
        if (event->type() == QEvent::KeyRelease) {
            if (!key->isAutoRepeat()) {
                state = {false, key->timestamp()};
            }
            return false;
        }
        // A time of 0 is no time: events made inside the program carry it.
        const bool repeated = key->isAutoRepeat() || state.down ||
                              (key->timestamp() != 0 && key->timestamp() == state.releasedAt);
        if (!repeated) {
            state.down = true;
            return false;
        }
        return !(key->key() == Qt::Key_Space && qobject_cast<QLineEdit*>(receiver));
    }

  private:
    struct Key {
        bool down = false;
        quint64 releasedAt = 0;
    };

    // A key event goes to the focus (the window when nothing has it), then up through its parents,
    // each of which passes here: it is judged once, where it lands first.
    static bool firstStop(QObject* receiver) {
        const auto* widget = qobject_cast<QWidget*>(receiver);
        const QWidget* focus = QApplication::focusWidget();
        return widget && (widget == focus || (!focus && widget->isWindow()));
    }
    std::map<int, Key> keys_;
};

} // namespace

void dropHeldKeys(QObject& owner) {
    new HeldKeys(owner);
}

} // namespace forca
