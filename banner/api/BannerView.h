// SPDX-License-Identifier: MIT
// The boundary between the window and the banner module: the window knows only these classes,
// the module implements them, so every call across is checked when either side is built.
#pragma once

#include <QtGlobal>
#include <QtPlugin>

class QString;
class QUrl;
class QWidget;

namespace forca {

// What the strip tells the window.
class BannerClient {
  public:
    // A person clicked a link in the page: at most one address per click, a double or triple
    // click being one.
    virtual void openLink(const QUrl& url) = 0;
    // The page is there to be shown (true), or it failed, was refused or was ended (false).
    virtual void showPage(bool showing) = 0;

  protected:
    ~BannerClient() = default;
};

// The strip itself; its widget belongs to the parent it was made with.
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual QWidget* widget() = 0;
    // Always a fresh page, whatever the last one is doing.
    virtual void navigate(const QUrl& address) = 0;
    // Silences the page, the one it shows now and every one after it.
    virtual void setMuted(bool muted) = 0;
    // Draws the page, now and every one after it, at this factor of its own pixels: a window
    // shrunk to fit a small screen shows the page laid out as in the full-size strip.
    virtual void setZoom(qreal factor) = 0;
};

// The module's one object, handed out by QPluginLoader.
class BannerFactory {
  public:
    virtual ~BannerFactory() = default;
    virtual BannerView* create(QWidget* parent, BannerClient& client) = 0;
};

} // namespace forca

#define FORCA_BANNER_FACTORY_IID "forca.BannerFactory/2"
Q_DECLARE_INTERFACE(forca::BannerFactory, FORCA_BANNER_FACTORY_IID)
