// SPDX-License-Identifier: MIT
#include "BannerHost.h"

#include <QTimer>

#include <utility>

namespace forca {

BannerHost::BannerHost(QWidget* parent) : QWidget(parent) {
    connect(&origin_, &OriginProbe::answered, this, &BannerHost::originAnswered);
}

void BannerHost::navigate(const QUrl& address) {
    address_ = address;
    if (view()) {
        widget_->hide();
        view_->navigate(address_);
    } else if (module_ && !address_.isEmpty()) {
        origin_.ask(address_);
    }
}

void BannerHost::setMuted(bool muted) {
    muted_ = muted;
    if (view()) {
        view_->setMuted(muted_);
    }
}

void BannerHost::setZoom(qreal factor) {
    zoom_ = factor;
    if (view()) {
        view_->setZoom(zoom_);
    }
}

bool BannerHost::load(ModuleLoader module, LinkOpener openLink) {
    if (view() || module_ || !module) {
        return view() || module_;
    }
    module_ = std::move(module);
    openLink_ = std::move(openLink);
    if (!address_.isEmpty()) {
        origin_.ask(address_);
    }
    return true;
}

// Once started the engine stays for the game's life (it cannot be let go): it is started only
// for a page whose origin answered, and then shows every page after it.
void BannerHost::originAnswered(bool reachable) {
    if (view() || view_ || !module_) {
        return;
    }
    BannerFactory* module = reachable ? module_() : nullptr;
    view_ = module ? module->create(this, *this) : nullptr;
    if (!view_) {
        if (reachable) {
            module_ = nullptr; // said once why, and never asked again
        }
        Q_EMIT pageShown(false);
        return;
    }
    // The first page's view starts the engine's own work in the game, a few hundred
    // milliseconds on the window's thread: in a turn of its own, so that a click waiting since
    // the module and the engine were loaded is answered first.
    QTimer::singleShot(0, this, [this] {
        widget_ = view_->widget();
        widget_->setGeometry(rect());
        widget_->hide();
        view_->setMuted(muted_);
        view_->setZoom(zoom_);
        view_->navigate(address_);
    });
}

// Only web links leave the strip: an advertising page must not reach the desktop's handlers for
// files or other schemes.
void BannerHost::openLink(const QUrl& url) {
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) {
        openLink_(url);
    }
}

// A page that failed, was refused or was ended is not shown: the strip stays plain rather than
// showing the engine's error page to a family without a connection.
void BannerHost::showPage(bool showing) {
    if (widget_) {
        widget_->setVisible(showing);
    }
    Q_EMIT pageShown(showing);
}

} // namespace forca
