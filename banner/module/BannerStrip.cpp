// SPDX-License-Identifier: MIT
#include "BannerStrip.h"

#include "Log.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QVBoxLayout>

#include <utility>

namespace forca {

namespace {
// The window's own category, by name: the module cannot reach the program's symbols.

// Long enough for the engine to turn a click into a request, short enough that a page cannot
// save a click for later.
constexpr int kClickLifeMs = 1500;

QUrl originOf(const QUrl& url) {
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                        QUrl::RemoveUserInfo);
}
} // namespace

BannerStrip::BannerStrip(BannerClient& client, QWidget* parent)
    : QWidget(parent), client_(client), watch_(this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&watch_, &RendererWatch::runaway, this, [this] {
        dropPage();
        client_.showPage(false);
    });
}

void BannerStrip::navigate(const QUrl& address) {
    // A new view every time: the old page goes with its processes, whatever it was doing, and
    // cannot hold the new one back with an unload handler or a busy renderer.
    dropPage();
    origin_ = originOf(address);
    click_ = QDeadlineTimer();
    watch_.restart();

    view_ = new QQuickView;
    view_->setResizeMode(QQuickView::SizeRootObjectToView);
    view_->setInitialProperties({{QStringLiteral("strip"), QVariant::fromValue<QObject*>(this)}});
    // Without a way to draw, Qt Quick would end the process; the strip goes empty instead.
    connect(view_, &QQuickWindow::sceneGraphError, this, [this](auto, const QString& why) {
        static bool told = false;
        if (!std::exchange(told, true)) {
            qCWarning(lcBanner, "a publicidade não pode ser desenhada aqui (%s)",
                      qUtf8Printable(why));
        }
        dropPage();
        client_.showPage(false);
    });
    view_->setSource(QUrl(QStringLiteral("qrc:/forca/Banner.qml")));
    view_->installEventFilter(this);
    container_ = QWidget::createWindowContainer(view_, this);
    container_->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(container_);
    if (QQuickItem* page = view_->rootObject()) {
        page->setProperty("url", address);
    }
}

QString BannerStrip::title() const {
    QQuickItem* page = container_ ? view_->rootObject() : nullptr;
    return page ? page->property("title").toString() : QString();
}

void BannerStrip::dropPage() {
    if (container_) {
        // Later, not now: the page may be the one calling.
        container_->hide();
        container_->deleteLater();
        container_ = nullptr;
        view_ = nullptr;
    }
}

bool BannerStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        click_ = QDeadlineTimer(kClickLifeMs);
    }
    return QWidget::eventFilter(watched, event);
}

// One click, one address: whatever the page asks for afterwards goes nowhere.
bool BannerStrip::takeClick() {
    const bool clicked = !click_.hasExpired() && !click_.isForever();
    click_ = QDeadlineTimer();
    return clicked;
}

bool BannerStrip::mayNavigate(const QUrl& url, bool mainFrame, bool linkClicked) {
    if (linkClicked) {
        // In the page or any of its frames, a link goes to the user's browser or nowhere.
        if (takeClick()) {
            client_.openLink(url);
        }
        return false;
    }
    return !mainFrame || originOf(url) == origin_;
}

void BannerStrip::newWindow(const QUrl& url, bool userInitiated) {
    if (userInitiated && takeClick()) {
        client_.openLink(url);
    }
}

void BannerStrip::loaded(bool ok, const QUrl& url) {
    // A refused trip elsewhere leaves the page where it was.
    if (ok || originOf(url) == origin_) {
        client_.showPage(ok);
    }
}

void BannerStrip::stopped(const QString& origin) {
    client_.showPage(QUrl(origin) == origin_);
}

void BannerStrip::ended() {
    dropPage();
    client_.showPage(false);
}

} // namespace forca
