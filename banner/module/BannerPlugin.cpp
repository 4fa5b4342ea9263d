// SPDX-License-Identifier: MIT
#include "BannerPlugin.h"

#include "BannerStrip.h"
#include "ClipboardGuard.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

namespace forca {

namespace {
// Before the engine starts: it reads these once.
void prepareEngine() {
    // Nothing written to the player's home (or to / when HOME is unset): no compiled QML, no
    // shader caches from Qt or Mesa.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
    // Where the GL driver cannot load, Mesa says so on stderr; the strip draws without it.
    if (!qEnvironmentVariableIsSet("LIBGL_DEBUG")) {
        qputenv("LIBGL_DEBUG", "quiet");
    }
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    // Qt Quick's software back-end draws the strip without GL, so a missing or broken GL driver
    // cannot end the game (the engine still asks for a GL context at start, and goes on without
    // one); a 753 x 124 strip costs next to nothing to draw this way.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Late on purpose: only players who see the banner pay for the engine.
    QtWebEngineQuick::initialize();
    new ClipboardGuard(QCoreApplication::instance());
}
} // namespace

BannerView* BannerPlugin::create(QWidget* parent, BannerClient& client) {
    static const bool prepared = (prepareEngine(), true);
    Q_UNUSED(prepared);
    return new BannerStrip(client, parent);
}

} // namespace forca
