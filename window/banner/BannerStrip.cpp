#include "BannerStrip.h"

#include <QQuickItem>
#include <QQuickView>
#include <QVBoxLayout>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

namespace forca {

BannerStrip::BannerStrip(LinkOpener openLink, QWidget* parent)
    : QWidget(parent), view_(new QQuickView), openLink_(std::move(openLink)) {
    view_->setResizeMode(QQuickView::SizeRootObjectToView);
    view_->setInitialProperties({{QStringLiteral("strip"), QVariant::fromValue<QObject*>(this)}});
    view_->setSource(QUrl(QStringLiteral("qrc:/forca/Banner.qml")));
    if (QQuickItem* page = view_->rootObject()) {
        connect(page, SIGNAL(finished(bool)), this, SIGNAL(loadFinished(bool)));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* container = QWidget::createWindowContainer(view_, this);
    container->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(container);
}

void BannerStrip::navigate(const QUrl& address) {
    if (QQuickItem* page = view_->rootObject()) {
        page->setProperty("url", address);
    }
}

QString BannerStrip::title() const {
    QQuickItem* page = view_->rootObject();
    return page ? page->property("title").toString() : QString();
}

QUrl BannerStrip::url() const {
    QQuickItem* page = view_->rootObject();
    return page ? page->property("url").toUrl() : QUrl();
}

void BannerStrip::runJavaScript(const QString& script) {
    if (QQuickItem* page = view_->rootObject()) {
        QMetaObject::invokeMethod(page, "run", Q_ARG(QVariant, script));
    }
}

void BannerStrip::openLink(const QUrl& url) {
    openLink_(url);
}

} // namespace forca

// The module's one entry point, resolved by name when the window loads the banner.
extern "C" Q_DECL_EXPORT QWidget*
forca_create_banner(QWidget* parent, void (*openLink)(const QUrl&, void*), void* context) {
    // Late on purpose: the shared GL context the engine wants is made now, not at the game's
    // start, so only players who see the banner pay for it.
    QtWebEngineQuick::initialize();
    return new forca::BannerStrip([openLink, context](const QUrl& url) { openLink(url, context); },
                                  parent);
}
