// SPDX-License-Identifier: MIT
// The banner strip. The browser behind it lives in a module of its own, loaded once the window
// is up and the page's origin answers, so that starting the game never waits for a web engine and
// an offline game never starts one.
#pragma once

#include "BannerView.h"
#include "OriginProbe.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace forca {

class BannerHost : public QWidget, private BannerClient {
    Q_OBJECT
  public:
    using ModuleLoader = std::function<BannerFactory*()>;
    using LinkOpener = std::function<void(const QUrl&)>;

    explicit BannerHost(QWidget* parent);

    // Remembers the address until a view exists; a view always shows the last one asked.
    void navigate(const QUrl& address);
    // Silences the page, now and on every page after it, until told otherwise.
    void setMuted(bool muted);
    // The factor the window draws itself at, which the page is drawn at too.
    void setZoom(qreal factor);

    // From now on the strip shows pages: the module is loaded and its view made once a page's
    // origin first answers. True when there is a module to ask for.
    bool load(ModuleLoader module, LinkOpener openLink);

    BannerView* view() const { return widget_ ? view_ : nullptr; }

  Q_SIGNALS:
    void pageShown(bool showing);

  private:
    void openLink(const QUrl& url) override;
    void showPage(bool showing) override;
    void originAnswered(bool reachable);

    QUrl address_;
    bool muted_ = false;
    qreal zoom_ = 1;
    ModuleLoader module_;
    LinkOpener openLink_;
    OriginProbe origin_;
    BannerView* view_ = nullptr;
    QPointer<QWidget> widget_;
};

} // namespace forca
