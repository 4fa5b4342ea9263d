// SPDX-License-Identifier: MIT
#include "ClipboardGuard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include <utility>

namespace forca {

namespace {
bool owned(const QClipboard& clipboard, QClipboard::Mode mode) {
    return mode == QClipboard::Clipboard ? clipboard.ownsClipboard() : clipboard.ownsSelection();
}

// A text field of the game copies exactly the text selected in it, at the moment it copies (a cut
// removes it only afterwards). A page that wrote the same text would hand the player nothing new.
bool fromGameField(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    const auto widgets = QApplication::allWidgets();
    for (const QWidget* widget : widgets) {
        if (widget->testAttribute(Qt::WA_InputMethodEnabled) &&
            widget->inputMethodQuery(Qt::ImCurrentSelection).toString() == text) {
            return true;
        }
    }
    return false;
}
} // namespace

ClipboardGuard::ClipboardGuard(QObject* parent) : QObject(parent) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Read only while the game holds it: reading another program's would wait on that program.
    for (const auto mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (owned(*clipboard, mode)) {
            kept_[mode] = clipboard->text(mode);
        }
    }
    connect(clipboard, &QClipboard::changed, this, &ClipboardGuard::changed);
}

void ClipboardGuard::changed(QClipboard::Mode mode) {
    if (mode != QClipboard::Clipboard && mode != QClipboard::Selection) {
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (restoring_) {
        return;
    }
    if (!owned(*clipboard, mode)) {
        kept_[mode].reset(); // another program's now, and none of the game's business
        return;
    }
    const QMimeData* data = clipboard->mimeData(mode);
    const QString text = data ? data->text() : QString();
    if (fromGameField(text)) {
        kept_[mode] = text;
        return;
    }
    // The page's: what the game had put there comes back; what another program had is gone with
    // the engine's write, and the place is left empty rather than holding the page's words.
    restoring_ = true;
    if (kept_[mode]) {
        clipboard->setText(*kept_[mode], mode);
    } else {
        clipboard->clear(mode);
    }
    restoring_ = false;
}

} // namespace forca
