// SPDX-License-Identifier: MIT
// The floor for a page at rest: a web view drawn as the game's strip draws it (a QQuickView on
// Qt Quick's software back-end, in a widget window through a window container), the strip's
// size, and nothing else. With --late its window is shown empty first and the engine started
// 400 ms after its first frame, as the game starts it: the floor for the engine's start.
// Usage: bare_webview [--late] PAGE_URL
#include "Geometry.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {
void addView(QWidget& window, const QUrl& page) {
    auto* view = new QQuickView;
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/bench/BareWebView.qml")));
    if (!view->rootObject()) {
        std::exit(1);
    }
    view->rootObject()->setProperty("url", page);
    window.layout()->addWidget(QWidget::createWindowContainer(view, &window));
}

// Tells when its window has painted once.
class FirstFrame : public QWidget {
  public:
    std::function<void()> painted;

  protected:
    void paintEvent(QPaintEvent*) override {
        if (painted) {
            QTimer::singleShot(std::chrono::milliseconds(400), this, painted);
            painted = nullptr;
        }
    }
};
} // namespace

int main(int argc, char** argv) {
    const bool late = argc == 3 && std::strcmp(argv[1], "--late") == 0;
    if (argc != 2 && !late) {
        std::fprintf(stderr, "usage: %s [--late] PAGE_URL\n", argv[0]);
        return 2;
    }
    const QUrl page(QString::fromLocal8Bit(argv[argc - 1]));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (!late) {
        QtWebEngineQuick::initialize();
    }
    QApplication application(argc, argv);
    FirstFrame window;
    window.setWindowTitle(QStringLiteral("Bare web view"));
    window.setFixedSize(forca::kBannerStrip.size());
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    if (late) {
        window.painted = [&window, page] {
            QtWebEngineQuick::initialize();
            addView(window, page);
        };
    } else {
        addView(window, page);
    }
    window.show();
    return application.exec();
}
