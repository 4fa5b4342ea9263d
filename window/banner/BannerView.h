// The advertising strip's browser. It shows one page and sends every link the page opens to the
// user's own browser, so the strip never wanders off its page.
#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

namespace forca {

class BannerPage : public QWebEnginePage {
    Q_OBJECT
  public:
    using LinkOpener = std::function<void(const QUrl&)>;
    BannerPage(QWebEngineProfile* profile, LinkOpener openLink, QObject* parent);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

  private:
    LinkOpener openLink_;
};

class BannerView : public QWebEngineView {
    Q_OBJECT
  public:
    BannerView(BannerPage::LinkOpener openLink, QWidget* parent);
    ~BannerView() override;

    Q_INVOKABLE void navigate(const QUrl& address);
};

} // namespace forca
