// SPDX-License-Identifier: MIT
// The advertising strip: a web view in a window of its own inside the game's window, so the
// game's window never has to be rebuilt for the engine's drawing. The page is untrusted: only a
// person's click leaves the strip, and the strip never leaves the banner's origin.
#pragma once

#include "BannerView.h"
#include "LinkPolicy.h"
#include "RendererWatch.h"
#include "ScratchFolder.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QQuickView;

namespace forca {

class BannerStrip : public QWidget, public BannerView {
    Q_OBJECT
  public:
    BannerStrip(BannerClient& client, QWidget* parent);

    QWidget* widget() override { return this; }
    void navigate(const QUrl& address) override;
    void setMuted(bool muted) override;

    // Asked by the page (Banner.qml).
    Q_INVOKABLE bool mayNavigate(const QUrl& url, bool mainFrame, bool linkClicked);
    Q_INVOKABLE void newWindow(const QUrl& url, bool userInitiated);
    Q_INVOKABLE void loaded(bool ok, const QUrl& url);
    Q_INVOKABLE void stopped(const QString& origin);
    Q_INVOKABLE void ended();

  private Q_SLOTS:
    void ignore() {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void dropPage();
    // The page failed, was refused or ended: it goes with its process, and the strip is plain.
    void pageGone();
    // A person clicked the strip here: the link under the pointer, if any, is followed.
    void follow(QPointF at);

    BannerClient& client_;
    QQuickView* view_ = nullptr;
    QPointer<QWidget> container_;
    QUrl origin_;
    OneClick click_;
    bool muted_ = false;
    ScratchFolder scratch_;
    RendererWatch watch_;
};

} // namespace forca
