// SPDX-License-Identifier: MIT
#include "Modules.h"

#include "Log.h"

#include <QPluginLoader>

#include <memory>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace forca {

namespace {

// Turns a plugin's path into a callable that loads it on the first call and hands back the same
// pointer, or null, from then on. The two functions below only choose the interface, log category
// and failure text, so making a callable loads nothing.
template <class Interface>
std::function<Interface*()> moduleAt(const QString& path, const QLoggingCategory& category,
                                     const QString& failure) {
    struct Loaded {
        QPluginLoader loader;
        bool tried = false;
        Interface* object = nullptr;
    };
    // Shared, since std::function needs a copyable target and QPluginLoader is not one; copies of
    // the callable also share the single attempt.
    auto loaded = std::make_shared<Loaded>();
    loaded->loader.setFileName(path);
    return [loaded, &category, failure] {
        // Marked as tried before loading, so a failure is logged once and later calls just return
        // null.
        if (!std::exchange(loaded->tried, true)) {
            loaded->object = qobject_cast<Interface*>(loaded->loader.instance());
            if (!loaded->object) {
                qCWarning(category).noquote() << failure.arg(loaded->loader.errorString());
            }
        }
        return loaded->object;
    };
}

} // namespace

std::function<SoundFactory*()> soundModule(const QString& path) {
    return moduleAt<SoundFactory>(
        path, lcSound(),
        QStringLiteral("o módulo de som não pôde ser carregado, o jogo segue sem som (%1)"));
}

std::function<BannerFactory*()> bannerModule(const QString& path) {
#ifdef Q_OS_UNIX
    // Said at once, and no module: the banner's origin is not even asked.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qCWarning(lcBanner, "sem publicidade para o administrador (root)");
        // An empty function tests false, so BannerHost::load stores nothing and returns false.
        return {};
    }
#endif
    return moduleAt<BannerFactory>(path, lcBanner(),
                                   QStringLiteral("a publicidade não pôde ser carregada (%1)"));
}

} // namespace forca
