// The advertising strip: a web view in a window of its own inside the game's window, so the
// game's window never has to be rebuilt for the engine's drawing.
#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class QQuickView;

namespace forca {

class BannerStrip : public QWidget {
    Q_OBJECT
  public:
    using LinkOpener = std::function<void(const QUrl&)>;
    BannerStrip(LinkOpener openLink, QWidget* parent);

    Q_INVOKABLE void navigate(const QUrl& address);
    Q_INVOKABLE QString title() const;
    Q_INVOKABLE QUrl url() const;
    Q_INVOKABLE void runJavaScript(const QString& script);
    // Called by the page for every link it would open.
    Q_INVOKABLE void openLink(const QUrl& url);

  Q_SIGNALS:
    void loadFinished(bool ok);

  private:
    QQuickView* view_;
    LinkOpener openLink_;
};

} // namespace forca
