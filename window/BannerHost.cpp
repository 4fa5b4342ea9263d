#include "BannerHost.h"

#include <QLibrary>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace forca {

namespace {
// The one entry point the module exports; see window/banner.
using CreateBanner = QWidget* (*)(QWidget* parent, void (*openLink)(const QUrl&, void*),
                                  void* context);

// Only web links leave the strip: an advertising page must not reach the desktop's handlers for
// files or other schemes.
void openThrough(const QUrl& url, void* context) {
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) {
        (*static_cast<BannerHost::LinkOpener*>(context))(url);
    }
}
} // namespace

BannerHost::BannerHost(QWidget* parent) : QWidget(parent) {}

void BannerHost::navigate(const QUrl& address) {
    address_ = address;
    if (view_) {
        QMetaObject::invokeMethod(view_, "navigate", Q_ARG(QUrl, address_));
    }
}

bool BannerHost::load(const QString& modulePath, LinkOpener openLink) {
    if (view_ || modulePath.isEmpty()) {
        return view_ != nullptr;
    }
#ifdef Q_OS_UNIX
    // The engine ends the whole process when it must run as root with its sandbox on.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        std::fprintf(stderr, "forca: sem publicidade para o administrador (root)\n");
        return false;
    }
#endif
    QLibrary module(modulePath);
    const auto create = reinterpret_cast<CreateBanner>(module.resolve("forca_create_banner"));
    if (!create) {
        std::fprintf(stderr, "forca: a publicidade não pôde ser carregada (%s)\n",
                     qUtf8Printable(module.errorString()));
        return false;
    }
    // Owned by the view, so it lives exactly as long as the links it serves.
    auto* opener = new LinkOpener(std::move(openLink));
    view_ = create(this, &openThrough, opener);
    if (!view_) {
        delete opener;
        return false;
    }
    connect(view_, &QObject::destroyed, [opener] { delete opener; });
    view_->setGeometry(rect());
    // A page that failed to load is not shown: the strip stays plain rather than showing the
    // engine's error page to a family without a connection.
    connect(view_, SIGNAL(loadFinished(bool)), view_, SLOT(setVisible(bool)));
    view_->hide();
    if (!address_.isEmpty()) {
        navigate(address_);
    }
    return true;
}

} // namespace forca
