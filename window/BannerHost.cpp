// SPDX-License-Identifier: MIT
#include "BannerHost.h"

namespace forca {

BannerHost::BannerHost(QWidget* parent) : QWidget(parent) {}

void BannerHost::navigate(const QUrl& address) {
    address_ = address;
    if (view()) {
        widget_->hide();
        view_->navigate(address_);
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

bool BannerHost::load(BannerFactory* module, LinkOpener openLink) {
    if (view() || !module) {
        return view() != nullptr;
    }
    openLink_ = std::move(openLink);
    view_ = module->create(this, *this);
    if (!view_) {
        return false;
    }
    widget_ = view_->widget();
    widget_->setGeometry(rect());
    widget_->hide();
    view_->setMuted(muted_);
    view_->setZoom(zoom_);
    if (!address_.isEmpty()) {
        view_->navigate(address_);
    }
    return true;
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
