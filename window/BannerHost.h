// SPDX-License-Identifier: MIT
// The banner strip. The browser behind it lives in a module of its own, loaded once the window
// is up, so that starting the game never waits for a web engine.
#pragma once

#include "BannerView.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace forca {

class BannerHost : public QWidget, private BannerClient {
    Q_OBJECT
  public:
    using LinkOpener = std::function<void(const QUrl&)>;

    explicit BannerHost(QWidget* parent);

    // Remembers the address until a view exists; a view always shows the last one asked.
    void navigate(const QUrl& address);
    // Silences the page, now and on every page after it, until told otherwise.
    void setMuted(bool muted);
    // The factor the window draws itself at, which the page is drawn at too.
    void setZoom(qreal factor);

    // Puts the browser module's view in the strip. Without a module the strip stays empty.
    bool load(BannerFactory* module, LinkOpener openLink);

    BannerView* view() const { return widget_ ? view_ : nullptr; }

  Q_SIGNALS:
    void pageShown(bool showing);

  private:
    void openLink(const QUrl& url) override;
    void showPage(bool showing) override;

    QUrl address_;
    bool muted_ = false;
    qreal zoom_ = 1;
    LinkOpener openLink_;
    BannerView* view_ = nullptr;
    QPointer<QWidget> widget_;
};

} // namespace forca
