// SPDX-License-Identifier: MIT
// The advertising strip: a web view in a window of its own inside the game's window, so the
// game's window never has to be rebuilt for the engine's drawing. The page is untrusted: only the
// link a person clicked leaves the strip, the strip never leaves the banner's origin, and the
// keyboard stays with the game.
#pragma once

#include "BannerView.h"
#include "LinkPolicy.h"
#include "RendererWatch.h"
#include "ScratchFolder.h"

#include <QPointer>
#include <QTimer>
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
    void setZoom(qreal factor) override;

    // Asked by the page (Banner.qml).
    Q_INVOKABLE bool mayNavigate(const QUrl& url, bool mainFrame, bool linkClicked);
    Q_INVOKABLE void loaded(bool ok, const QUrl& url);
    Q_INVOKABLE void stopped(const QString& origin);
    Q_INVOKABLE void ended();
    // The link that holds the page's keyboard focus, when `asked`.
    Q_INVOKABLE void focused(int asked, const QString& link);

  private Q_SLOTS:
    void ignore() {}
    // The engine's own report of the link under the pointer.
    void hovered(const QUrl& link);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void dropPage();
    // The page failed, was refused or ended: it goes with its process, and the strip is plain.
    void pageGone();
    // Opens `link` once the page's focus is known not to be on it.
    void open(const QUrl& link);
    // The pointer is over the page at `at`, though it has not moved there.
    void handOverPointer(QPointF at);
    // A person let go of the button on the strip: sound may play from now on.
    void heardAClick();

    BannerClient& client_;
    QQuickView* view_ = nullptr;
    QPointer<QWidget> container_;
    QUrl origin_;
    ClickedLink clicked_;
    QTimer decision_; // a release waiting for the engine stops waiting
    // The link a click opens once the page's focus is known not to be on it, and which asking.
    QUrl opening_;
    int asked_ = 0;
    bool muted_ = false;
    qreal zoom_ = 1;
    bool handingOver_ = false;
    ScratchFolder scratch_;
    RendererWatch watch_;
};

} // namespace forca
