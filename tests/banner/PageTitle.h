// SPDX-License-Identifier: MIT
// The title of the page the strip shows, read from the engine's view where Qt Quick keeps it:
// only the tests ask for it, so the banner's interface does not carry it.
#pragma once

#include <QWidget>
#include <QWindow>

namespace forca::testing {

inline QString pageTitle(QWidget* window) {
    QString title;
    // The strip's view is a window inside the game's window; the newest one is the page shown.
    for (QObject* o : window->windowHandle()->findChildren<QObject*>()) {
        if (o->inherits("QQuickWebEngineView")) {
            title = o->property("title").toString();
        }
    }
    return title;
}

} // namespace forca::testing
