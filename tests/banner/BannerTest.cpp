// SPDX-License-Identifier: MIT
// The banner in a real web engine, against a page served from loopback. Hostile pages are driven
// through the real window under a real X server in tests/e2e.
#include "Application.h"
#include "BannerHost.h"
#include "Harness.h"
#include "Modules.h"
#include "OriginProbe.h"
#include "PageServer.h"
#include "PageTitle.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMultiHash>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSignalSpy>

namespace forca::testing {

// Drives the game's window with the banner module against a local PageServer, and checks both what
// the strip shows and that the game plays on without it. Most window tests go the same way:
// settings from withBanner, a Harness built on them, loadAndWait, then the page's title, the
// view's geometry or the server's request count. The proxy test needs no window: it calls firstHop
// directly with an environment made up for each row.
class BannerTest : public QObject {
    Q_OBJECT
  private:
    static FormSettings withBanner(const QUrl& page) {
        FormSettings s;
        s.bannerPage = page;
        s.loadBanner = bannerModule(QStringLiteral(FORCA_BANNER_MODULE));
        return s;
    }

    // Loads the module and waits for the page to settle; true when it is shown.
    static bool loadAndWait(Harness& h) {
        // The spy is connected before the load starts, so that no signal slips by. False covers
        // three cases: the load was not started, nothing was signalled within 30 s, or the page
        // was signalled as not shown.
        QSignalSpy shown(h.form->WebBrowser1, &BannerHost::pageShown);
        if (!h.form->loadBanner() || !shown.wait(30000)) {
            return false;
        }
        return shown.takeFirst().at(0).toBool();
    }

    // The engine's processes that draw a page, among this process's descendants.
    static int pageProcesses() {
        // Parent to children, gathered in one pass over /proc and walked afterwards, since each
        // stat file names the parent alone.
        QMultiHash<qint64, qint64> children;
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            // Names that are not numbers convert to 0 and are skipped; a process that ended since
            // the listing fails to open.
            if (entry.toLongLong() > 0 && stat.open(QIODevice::ReadOnly)) {
                const QByteArray line = stat.readAll();
                // The process name stands in parentheses and may itself hold spaces or
                // parentheses, so fields are split after the last one: "42 (a b) S 7 1" leaves "S
                // 7 1", whose field 1 is the parent, 7.
                const qint64 parent =
                    line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
                children.insert(parent, entry.toLongLong());
            }
        }
        int pages = 0;
        QList<qint64> todo{QCoreApplication::applicationPid()};
        // Goes down through grandchildren as well, as a renderer need not be a direct child of
        // this process.
        while (!todo.isEmpty()) {
            const qint64 pid = todo.takeLast();
            todo += children.values(pid);
            QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (command.open(QIODevice::ReadOnly) &&
                command.readAll().contains("--type=renderer")) {
                ++pages;
            }
        }
        return pages;
    }

  private Q_SLOTS:
    // Behind a proxy the engine reaches only the proxy: that is what the origin probe must ask.
    void theOriginProbeAsksWhereTheEngineWouldConnect_data() {
        // Each row gives the page, the environment as NAME=value entries, and the host:port
        // expected to be asked.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("asked");
        const QString page = QStringLiteral("https://ads.example.com/strip");
        QTest::newRow("no proxy") << page << QStringList{} << "ads.example.com:443";
        QTest::newRow("https_proxy")
            << page << QStringList{"https_proxy=http://proxy.school:3128"} << "proxy.school:3128";
        QTest::newRow("upper case, host:port")
            << page << QStringList{"HTTPS_PROXY=proxy.school:8080"} << "proxy.school:8080";
        QTest::newRow("http_proxy is not for https")
            << page << QStringList{"http_proxy=proxy.school:3128"} << "ads.example.com:443";
        QTest::newRow("http page")
            << "http://ads.example.com/" << QStringList{"http_proxy=p:3128"} << "p:3128";
        // The 1080 must come from firstHop itself: the test's own fallback port for a scheme other
        // than https is 80.
        QTest::newRow("all_proxy, socks without a port")
            << page << QStringList{"all_proxy=socks5://gate"} << "gate:1080";
        QTest::newRow("no_proxy, a suffix")
            << page << QStringList{"https_proxy=p:3128", "no_proxy=localhost,.example.com"}
            << "ads.example.com:443";
        QTest::newRow("no_proxy, another host")
            << page << QStringList{"https_proxy=p:3128", "no_proxy=example.org"} << "p:3128";
        QTest::newRow("no_proxy, all")
            << page << QStringList{"https_proxy=p:3128", "NO_PROXY=*"} << "ads.example.com:443";
        // With no host to go to, the proxy is passed over and the page's own origin is asked.
        QTest::newRow("a proxy that names no host")
            << page << QStringList{"https_proxy=http://"} << "ads.example.com:443";
    }
    void theOriginProbeAsksWhereTheEngineWouldConnect() {
        QFETCH(QString, page);
        QFETCH(QStringList, environment);
        QFETCH(QString, asked);
        // Starts empty, so the proxy settings of the machine running the test cannot change a
        // row's result.
        QProcessEnvironment variables;
        for (const QString& entry : environment) {
            // The name ends at the first '='; the value is all the rest, with any further '='
            // kept.
            variables.insert(entry.section(QLatin1Char('='), 0, 0),
                             entry.section(QLatin1Char('='), 1));
        }
        const QUrl hop = firstHop(QUrl(page), variables);
        const int port = hop.port(hop.scheme() == QLatin1String("https") ? 443 : 80);
        QCOMPARE(hop.host() + QLatin1Char(':') + QString::number(port), asked);
    }

    // The title tells which page is in, and the request count shows that one load, then one click,
    // each fetched it once.
    void showsThePageAndReloadsItOnNewWord() {
        PageServer server;
        Harness h(withBanner(server.page()));
        QVERIFY(loadAndWait(h));
        BannerView* view = h.form->WebBrowser1->view();
        QTRY_COMPARE(pageTitle(h.form.get()), QString::fromUtf8(PageServer::kTitle));
        QVERIFY(view->widget()->isVisible());
        QCOMPARE(view->widget()->geometry(), QRect(0, 0, 753, 124));
        QCOMPARE(server.pageRequests(), 1);

        // Changed before the click, so that the reload finds the new page; the old title could not
        // pass for it.
        server.setPage("Outra publicidade", "nova");
        QSignalSpy shown(h.form->WebBrowser1, &BannerHost::pageShown);
        h.click(h.form->Button2);
        QVERIFY(!view->widget()->isVisible()); // until the fresh page is in
        QVERIFY(shown.wait(30000));
        QCOMPARE(shown.first().at(0).toBool(), true);
        QTRY_COMPARE(pageTitle(h.form.get()), QStringLiteral("Outra publicidade"));
        QCOMPARE(server.pageRequests(), 2);
    }

    // Run on a screen that fits the window and on one that shrinks it: the page is laid out in
    // the designed strip's 753x124 either way, drawn at the window's factor.
    void thePageKeepsTheDesignedStripsLayout() {
        // The page writes its inner size into its title, at once and at each resize, which lets
        // the test read the layout from outside the engine.
        PageServer server;
        server.setPage("", "<script>const size = () => document.title = innerWidth + 'x' + "
                           "innerHeight; size(); onresize = size</script>");
        Harness h(withBanner(server.page()));
        QVERIFY(loadAndWait(h));
        const double factor = h.form->shrink.factor();
        QCOMPARE(h.form->WebBrowser1->view()->widget()->size(),
                 QSize(qRound(753 * factor), qRound(124 * factor)));
        // The title follows the page's size as the strip settles.
        const auto laidOut = [&h] {
            // A title not yet in the form "753x124" counts as not settled. One pixel either way
            // allows for rounding: at a factor of 0.5 the view is 377 wide, which is 754 of the
            // page's pixels.
            const QStringList size = pageTitle(h.form.get()).split(QLatin1Char('x'));
            return size.size() == 2 && qAbs(size.at(0).toInt() - 753) <= 1 &&
                   qAbs(size.at(1).toInt() - 124) <= 1;
        };
        QTRY_VERIFY2(laidOut(), qPrintable(pageTitle(h.form.get()) + QStringLiteral(" at ") +
                                           QString::number(factor)));
    }

    // The address is taken while the server listens, then the server is stopped, so the load meets
    // a port where nobody answers.
    void aFailedLoadLeavesTheGameAlone() {
        PageServer server;
        const QUrl page = server.page();
        server.stop();
        Harness h(withBanner(page));
        QVERIFY(!loadAndWait(h));
        // No engine at all for a page that cannot come: an offline player's game stays small.
        QVERIFY(!h.form->WebBrowser1->view());
        QCOMPARE(pageProcesses(), 0);
        h.start(QStringLiteral("Noé"), QStringLiteral("arca"));
        // E is in the word and the other six letters are not. The label must then read the whole
        // word, without its accent, though N and O were never guessed.
        h.guess(u"EABCDFG");
        QCOMPARE(h.form->Label4->text(), QStringLiteral("NOE"));
        QVERIFY(h.errors.isEmpty());

        // Back online: the next "Nova Palavra" asks again.
        QVERIFY(server.listenAgain());
        // A new spy on the same window: this load has to come from the click alone, as
        // loadBanner() is not called again here.
        QSignalSpy shown(h.form->WebBrowser1, &BannerHost::pageShown);
        h.click(h.form->Button2);
        QVERIFY(shown.wait(30000));
        QCOMPARE(shown.first().at(0).toBool(), true);
        QTRY_COMPARE(pageTitle(h.form.get()), QString::fromUtf8(PageServer::kTitle));
    }

    // One path that does not exist, and one real library that is no plugin of the game.
    void withoutTheModuleTheStripStaysEmpty_data() {
        QTest::addColumn<QString>("module");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/libforca_banner.so");
        QTest::newRow("not a module")
            << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
    }

    // The page's server is up here, so the module is the one thing lacking. The warning is
    // required as well: QTest fails a test whose ignored message never arrives.
    void withoutTheModuleTheStripStaysEmpty() {
        QFETCH(QString, module);
        PageServer server;
        FormSettings s;
        s.bannerPage = server.page();
        s.loadBanner = bannerModule(module);
        Harness h(std::move(s));
        // Asked for once the page's origin answers.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^a publicidade não pôde ser carregada")));
        QVERIFY(!loadAndWait(h));
        QVERIFY(!h.form->WebBrowser1->view());
        // The origin was asked whether it answers, yet that must not count as a request for the
        // page.
        QCOMPARE(server.pageRequests(), 0);
        h.start(QStringLiteral("Jesus"), QStringLiteral("dica"));
        // Four letters win a five-letter word, as S uncovers both of its places.
        h.guess(u"JESU");
        QCOMPARE(h.form->Label8->text(), QStringLiteral("Você ganhou está livre da forca."));
    }
};

} // namespace forca::testing

FORCA_TEST_MAIN(forca::testing::BannerTest)

#include "BannerTest.moc"
