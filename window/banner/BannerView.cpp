#include "BannerView.h"

#include <QWebEngineProfile>

namespace forca {

namespace {
// Stands in for a window the page asked for: its first address goes to the user's browser.
class HandOffPage : public QWebEnginePage {
  public:
    HandOffPage(QWebEngineProfile* profile, BannerPage::LinkOpener openLink, QObject* parent)
        : QWebEnginePage(profile, parent), openLink_(std::move(openLink)) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (!handedOff_) {
            handedOff_ = true;
            openLink_(url);
            deleteLater();
        }
        return false;
    }

  private:
    BannerPage::LinkOpener openLink_;
    bool handedOff_ = false;
};
} // namespace

BannerPage::BannerPage(QWebEngineProfile* profile, LinkOpener openLink, QObject* parent)
    : QWebEnginePage(profile, parent), openLink_(std::move(openLink)) {}

bool BannerPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (type == NavigationTypeLinkClicked && isMainFrame) {
        openLink_(url);
        return false;
    }
    return true;
}

QWebEnginePage* BannerPage::createWindow(WebWindowType) {
    return new HandOffPage(profile(), openLink_, this);
}

BannerView::BannerView(BannerPage::LinkOpener openLink, QWidget* parent) : QWebEngineView(parent) {
    // A profile of its own and off the record: the game keeps nothing between runs.
    auto* profile = new QWebEngineProfile(this);
    setPage(new BannerPage(profile, std::move(openLink), this));
    setContextMenuPolicy(Qt::NoContextMenu);
}

// The page goes before its profile, which the engine insists on.
BannerView::~BannerView() { delete page(); }

void BannerView::navigate(const QUrl& address) { load(address); }

} // namespace forca

// The module's one entry point, resolved by name when the window loads the banner.
extern "C" Q_DECL_EXPORT QWidget* forca_create_banner(QWidget* parent,
                                                      void (*openLink)(const QUrl&, void*),
                                                      void* context) {
    return new forca::BannerView([openLink, context](const QUrl& url) { openLink(url, context); },
                                 parent);
}
