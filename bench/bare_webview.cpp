// SPDX-License-Identifier: MIT
// The floor for a page at rest: a web view drawn as the game's strip draws it (a QQuickView on
// Qt Quick's software back-end, in a widget window through a window container), the strip's
// size, and nothing else.
// Usage: bare_webview PAGE_URL
#include "Geometry.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QVBoxLayout>
#include <QWidget>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PAGE_URL\n", argv[0]);
        return 2;
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QtWebEngineQuick::initialize();
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare web view"));
    window.setFixedSize(forca::kBannerStrip.size());
    auto* view = new QQuickView;
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/bench/BareWebView.qml")));
    if (!view->rootObject()) {
        return 1;
    }
    view->rootObject()->setProperty("url", QUrl(QString::fromLocal8Bit(argv[1])));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(QWidget::createWindowContainer(view, &window));
    window.show();
    return application.exec();
}
