// SPDX-License-Identifier: MIT
// Another game on the same desktop, with the advertising page it is given, for the table's rows
// of several games at once. Says "shown" on standard output when its page is in, "not shown" when
// it could not be, and "ended" when its page is taken away; ends when STOP_FILE appears. Started
// detached by the table, so that it is not the table's descendant, any more than one player's game
// is another's.
// Usage: banner_game PAGE_URL STOP_FILE
#include "BannerHost.h"
#include "Harness.h"
#include "Modules.h"

#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace {

void say(const char* word) {
    std::printf("%s\n", word);
    std::fflush(stdout);
}

int run(int argc, char** argv) {
    forca::Application application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        return 2;
    }
    forca::FormSettings settings;
    settings.bannerPage = QUrl(arguments.at(1));
    settings.loadBanner = forca::bannerModule(QStringLiteral(FORCA_BANNER_MODULE));
    forca::testing::Harness h(std::move(settings));
    // Beside the table's window, which is clicked by where it is on the screen.
    h.form->move(1280, 0);
    forca::BannerHost* strip = h.form->WebBrowser1;
    bool shown = false;
    bool ended = false;
    QObject::connect(strip, &forca::BannerHost::pageShown, strip, [&](bool showing) {
        if (showing && !shown) {
            shown = true;
            say("shown");
        } else if (!showing) {
            say("not shown");
        }
    });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, strip, [&] {
        if (QFileInfo::exists(arguments.at(2))) {
            QCoreApplication::quit();
        } else if (shown && !ended && strip->view() && !strip->view()->widget()->isVisible()) {
            ended = true;
            say("ended");
        }
    });
    watch.start(100);
    return application.exec();
}

} // namespace

int main(int argc, char** argv) {
    forca::endProcess(run(argc, argv));
}
