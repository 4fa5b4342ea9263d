// The banner in a real web engine, against a page served from loopback.
#include "Application.h"
#include "BannerHost.h"
#include "Harness.h"
#include "PageServer.h"

#include <QSignalSpy>

namespace forca::testing {

// Each test builds a window whose banner settings name a page and a module, and loadAndWait()
// brings the engine's view to a settled state before anything is checked. The view is known here
// only as a QWidget, so its title, address and scripts are reached by method name through Qt's
// meta-object system. Page requests are counted by the local server, and links that leave the page
// are collected in the harness's opened list.
class BannerTest : public QObject {
    Q_OBJECT
  private:
    static FormSettings withBanner(const QUrl& page) {
        FormSettings s;
        s.bannerPage = page;
        s.bannerModule = QStringLiteral(FORCA_BANNER_MODULE);
        return s;
    }

    // Loads the module and waits for the page to settle; true when it loaded.
    static bool loadAndWait(Harness& h) {
        h.form->loadBanner();
        QWidget* view = h.form->WebBrowser1->view();
        // No view means that the module did not load, so there is nothing to wait for.
        if (!view) {
            return false;
        }
        // The signal is named as a string because the view's real class is unknown here. The spy
        // is attached after loading has begun and relies on the result arriving later, through the
        // event loop.
        QSignalSpy finished(view, SIGNAL(loadFinished(bool)));
        if (!finished.wait(30000)) {
            return false;
        }
        return finished.takeFirst().at(0).toBool();
    }

    static QString title(QWidget* view) {
        QString answer;
        // If the view has no such method the call fails and the answer stays empty, which the
        // comparison in the test then reports.
        QMetaObject::invokeMethod(view, "title", Q_RETURN_ARG(QString, answer));
        return answer;
    }

    static QUrl url(QWidget* view) {
        QUrl answer;
        QMetaObject::invokeMethod(view, "url", Q_RETURN_ARG(QUrl, answer));
        return answer;
    }

    // The script's result is not handed back, so callers wait for its effects instead.
    static void run(QWidget* view, const QString& script) {
        QMetaObject::invokeMethod(view, "runJavaScript", Q_ARG(QString, script));
    }

  private Q_SLOTS:
    void showsThePageAndReloadsItOnNewWord() {
        PageServer server;
        Harness h(withBanner(server.page()));
        QVERIFY(loadAndWait(h));
        QWidget* view = h.form->WebBrowser1->view();
        QCOMPARE(title(view), QString::fromUtf8(PageServer::kTitle));
        QVERIFY(view->isVisible());
        // The view fills its host from corner to corner; the coordinates are relative to the
        // strip, not to the window.
        QCOMPARE(view->geometry(), QRect(0, 0, 753, 124));
        QCOMPARE(server.pageRequests(), 1);
        h.click(h.form->Button2);
        // The reload runs asynchronously, so the request count is polled until it reaches two.
        QTRY_COMPARE_WITH_TIMEOUT(server.pageRequests(), 2, 30000);
    }

    void linksGoToTheUsersBrowser() {
        PageServer server;
        Harness h(withBanner(server.page()));
        QVERIFY(loadAndWait(h));
        QWidget* view = h.form->WebBrowser1->view();
        run(view, QStringLiteral("document.getElementById('l').click()"));
        QTRY_COMPARE_WITH_TIMEOUT(h.opened.size(), 1, 15000);
        QCOMPARE(h.opened.first(), QUrl(QStringLiteral("https://www.example.com/oferta")));
        // The file address must be dropped silently. The https one after it proves this: if both
        // were passed on, the second entry in the list would be the file and the comparison of the
        // last would fail.
        run(view, QStringLiteral("window.open('file:///etc/passwd')"));
        run(view, QStringLiteral("window.open('https://www.example.com/janela')"));
        QTRY_COMPARE_WITH_TIMEOUT(h.opened.size(), 2, 15000);
        QCOMPARE(h.opened.last(), QUrl(QStringLiteral("https://www.example.com/janela")));
        // Gives a stray navigation time to show before the view is checked to be still on the
        // original page.
        QTest::qWait(500);
        QCOMPARE(url(view), server.page());
    }

    void aFailedLoadLeavesTheGameAlone() {
        PageServer server;
        const QUrl page = server.page();
        // The address is taken while the server still runs; once it has stopped, nothing answers
        // there and the load fails.
        server.stop();
        Harness h(withBanner(page));
        QVERIFY(!loadAndWait(h));
        QVERIFY(!h.form->WebBrowser1->view()->isVisible()); // no engine error page
        h.start(QStringLiteral("Noé"), QStringLiteral("arca"));
        // E is a hit and the six letters after it are misses, so the game is played to a loss and
        // the word is shown, without its accent.
        h.guess(u"EABCDFG");
        QCOMPARE(h.form->Label4->text(), QStringLiteral("NOE"));
        QVERIFY(h.errors.isEmpty());
    }

    void withoutTheModuleTheStripStaysEmpty() {
        FormSettings s;
        // A path that does not exist makes the module fail to load, so no view is created, yet a
        // game must still run to its win.
        s.bannerModule = QStringLiteral("/nonexistent/libforca_banner.so");
        Harness h(std::move(s));
        h.form->loadBanner();
        QVERIFY(!h.form->WebBrowser1->view());
        h.start(QStringLiteral("Jesus"), QStringLiteral("dica"));
        h.guess(u"JESU");
        QCOMPARE(h.form->Label8->text(), QStringLiteral("Você ganhou está livre da forca."));
    }
};

} // namespace forca::testing

int main(int argc, char** argv) {
    forca::Application application(argc, argv);
    forca::testing::BannerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BannerTest.moc"
