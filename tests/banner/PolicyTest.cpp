// SPDX-License-Identifier: MIT
// The strip's rules as plain functions: where a page may go, what reaches the player's browser,
// and when a page is a runaway. No engine, no display.
#include "LinkPolicy.h"
#include "Runaway.h"

#include <QTest>

#include <algorithm>
#include <chrono>
#include <vector>

namespace forca::testing {
// A page's processes, each with its own record.
using Processes = std::vector<CpuRecord>;
} // namespace forca::testing

// Before any row names them: a later declaration would follow QTest's own use of the type, which
// an optimised build refuses.
Q_DECLARE_METATYPE(forca::testing::Processes)
Q_DECLARE_METATYPE(forca::CpuRecord)
Q_DECLARE_METATYPE(forca::Runaway)

namespace forca::testing {

namespace {
using namespace std::chrono_literals;

// Between two samples: the share of a core the process took, and the share of the time each
// of its threads wanted one (on a CPU or waiting for one); the process's time is shared among its
// threads as they wanted it; and how often each thread slept per second. Unsaid, one thread
// wanted what the process took, nothing else was running, and it never slept.
struct Load {
    double cpu;
    std::vector<double> wanted = {};
    double sleeps = 0;
};

// One process sampled every 500 ms for `seconds`, as load(t) says, t in ms since the first.
template <typename LoadAt> CpuRecord sampled(int seconds, LoadAt load) {
    CpuRecord record;
    double cpu = 0;
    std::vector<double> wanted;
    std::vector<double> ran;
    double sleeps = 0;
    for (std::int64_t t = 0; t <= seconds * 1000; t += 500) {
        CpuSample sample{1000 + t, std::int64_t(cpu)};
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            sample.threads.push_back({std::int64_t(i) + 1, std::int64_t(wanted[i]),
                                      std::int64_t(ran[i]), std::int64_t(sleeps)});
        }
        record.push_back(sample);
        const Load now = load(t);
        const std::vector<double> shares = now.wanted.empty() ? std::vector{now.cpu} : now.wanted;
        double all = 0;
        for (const double share : shares) {
            all += share;
        }
        wanted.resize(shares.size());
        ran.resize(shares.size());
        for (std::size_t i = 0; i < shares.size(); ++i) {
            wanted[i] += 500 * shares[i];
            ran[i] += all > 0 ? 500 * now.cpu * shares[i] / all : 0;
        }
        cpu += 500 * now.cpu;
        sleeps += now.sleeps / 2;
    }
    return record;
}
CpuRecord steady(Load load, int seconds = 10) {
    return sampled(seconds, [=](std::int64_t) { return load; });
}
} // namespace

class PolicyTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void originOf_data() {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QUrl>("origin");
        const QUrl banner(QStringLiteral("https://publicidade.example.com"));
        QTest::newRow("page") << QUrl(QStringLiteral("https://publicidade.example.com/p.html?q#f"))
                              << banner;
        QTest::newRow("user info dropped")
            << QUrl(QStringLiteral("https://a:b@publicidade.example.com/x")) << banner;
        QTest::newRow("port kept") << QUrl(QStringLiteral("http://127.0.0.1:8080/x"))
                                   << QUrl(QStringLiteral("http://127.0.0.1:8080"));
        QTest::newRow("host case folded")
            << QUrl(QStringLiteral("https://PUBLICIDADE.example.com/")) << banner;
    }
    void originOf() {
        QFETCH(QUrl, url);
        QFETCH(QUrl, origin);
        QCOMPARE(forca::originOf(url), origin);
    }

    // What a person's clicks open, from the engine's reports of the link under the pointer: each
    // row a sequence of steps, and what is opened along the way.
    void clickedLink_data() {
        // m:X@T the pointer moves to X, T ms; h:URL@T a report (h: none); p:X@T a press at X;
        // r:X@T a release; e@T the strip's timer, if the release waits
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("opened");
        const QStringList onOk{"m:10@0", "h:ok@20"};
        QTest::newRow("a click on a link")
            << onOk + QStringList{"p:10@500", "r:10@580"} << QStringList{"ok"};
        QTest::newRow("a click on blank space")
            << QStringList{"m:10@0", "h:@20", "p:10@500", "r:10@580"} << QStringList{};
        QTest::newRow("the pointer left the link")
            << onOk + QStringList{"m:30@100", "h:@120", "p:30@500", "r:30@580"} << QStringList{};
        QTest::newRow("onto a link and a click, the report in between")
            << QStringList{"m:10@0", "h:@5", "m:40@1000", "h:ok@1015", "p:40@1100", "r:40@1150"}
            << QStringList{"ok"};
        QTest::newRow("a double click")
            << onOk + QStringList{"p:10@500", "r:10@580", "p:11@700", "r:11@780"}
            << QStringList{"ok"};
        QTest::newRow("a triple click") << onOk + QStringList{"p:10@500", "r:10@580", "p:10@730",
                                                              "r:10@800", "p:10@950", "r:10@1020"}
                                        << QStringList{"ok"};
        QTest::newRow("two clicks slower than a double click")
            << onOk + QStringList{"p:10@500", "r:10@580", "p:10@1100", "r:10@1180"}
            << QStringList{"ok", "ok"};
        QTest::newRow("a quick click farther away than a double click")
            << onOk + QStringList{"p:10@500",  "r:10@580", "m:40@650",
                                  "h:two@660", "p:40@700", "r:40@760"}
            << QStringList{"ok", "two"};
        // A pointer that jumped and clicked at once: the report comes after the release.
        QTest::newRow("a jump onto a link and a click at once")
            << QStringList{"m:10@0", "h:@5", "m:40@1000", "p:40@1000", "r:40@1001", "h:ok@1015"}
            << QStringList{"ok"};
        QTest::newRow("a jump from a link onto another and a click at once")
            << onOk + QStringList{"m:40@1000", "p:40@1000", "r:40@1001", "h:two@1015"}
            << QStringList{"two"};
        QTest::newRow("a jump from a link onto blank space and a click at once")
            << onOk + QStringList{"m:40@1000", "p:40@1000", "r:40@1001", "h:@1015", "e@1400"}
            << QStringList{};
        QTest::newRow("a double click at once, the report after both")
            << QStringList{"m:40@1000", "p:40@1000", "r:40@1001",
                           "p:40@1100", "r:40@1101", "h:ok@1115"}
            << QStringList{"ok"};
        // No report after a move: the pointer is still over what was reported last.
        QTest::newRow("a move along the link and a click: opened when the wait ends")
            << onOk + QStringList{"m:12@1000", "p:12@1100", "r:12@1150", "e@1399", "e@1400"}
            << QStringList{"ok"};
        QTest::newRow("a move along the link, a click, and away at once")
            << onOk + QStringList{"m:12@1000", "p:12@1100", "r:12@1150", "m:60@1200", "h:@1210"}
            << QStringList{"ok"};
        QTest::newRow("a report after the pointer moved on")
            << QStringList{"m:10@0",    "h:@5",      "m:40@1000", "p:40@1000",
                           "r:40@1001", "m:60@1010", "h:ok@1020", "e@1400"}
            << QStringList{};
        QTest::newRow("a report long after a click at rest")
            << QStringList{"m:10@0", "h:@5", "p:10@500", "r:10@520", "h:ok@1000"} << QStringList{};
        QTest::newRow("reports with no click")
            << QStringList{"m:10@0", "h:ok@5", "h:two@10", "h:"} << QStringList{};
    }
    void clickedLink() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, opened);
        ClickedLink clicked({400ms, 5});
        const auto t0 = ClickedLink::Clock::time_point(10s);
        QStringList reached;
        for (const QString& step : steps) {
            const QString kind =
                step.section(QLatin1Char(':'), 0, 0).section(QLatin1Char('@'), 0, 0);
            const QString what = step.section(QLatin1Char(':'), 1).section(QLatin1Char('@'), 0, 0);
            const auto at =
                t0 + std::chrono::milliseconds(step.section(QLatin1Char('@'), 1).toInt());
            const QPointF place(what.toDouble(), 20);
            QUrl link;
            if (kind == QLatin1String("h")) {
                link = clicked.hovered(what.isEmpty() ? QUrl() : QUrl(what));
            } else if (kind == QLatin1String("m")) {
                link = clicked.moved(place, at);
            } else if (kind == QLatin1String("p")) {
                clicked.pressed(place, at);
            } else if (kind == QLatin1String("r")) {
                link = clicked.released(place, at);
            } else {
                link = clicked.expired(at);
            }
            if (!link.isEmpty()) {
                reached.append(link.toString());
            }
        }
        QCOMPARE(reached, opened);
        clicked.forget(); // a fresh page: nothing reported, nothing waited for
        QCOMPARE(clicked.released({10, 20}, t0 + 5s), QUrl());
        QVERIFY(!clicked.waitingUntil());
    }

    void mayNavigate_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("mainFrame");
        QTest::addColumn<bool>("linkClicked");
        QTest::addColumn<bool>("go");
        const QString home = QStringLiteral("http://127.0.0.1:8080/outra.html");
        const QString away = QStringLiteral("https://elsewhere.example.com/x");
        QTest::newRow("own page") << home << true << false << true;
        QTest::newRow("own page, another port")
            << QStringLiteral("http://127.0.0.1:9090/") << true << false << false;
        QTest::newRow("script goes elsewhere") << away << true << false << false;
        QTest::newRow("a frame goes elsewhere") << away << false << false << true;
        QTest::newRow("the page follows a link elsewhere") << away << true << true << false;
        QTest::newRow("the page follows its own link") << home << true << true << false;
        QTest::newRow("a frame follows a link") << away << false << true << false;
    }
    void mayNavigate() {
        QFETCH(QString, url);
        QFETCH(bool, mainFrame);
        QFETCH(bool, linkClicked);
        QFETCH(bool, go);
        QCOMPARE(forca::mayNavigate(QUrl(url), QUrl(QStringLiteral("http://127.0.0.1:8080")),
                                    mainFrame, linkClicked),
                 go);
    }

    void pageBusy_data() {
        QTest::addColumn<Processes>("processes");
        QTest::addColumn<bool>("busy");
        QTest::newRow("drawing every frame at 14 % of a core, runnable at every sample")
            << Processes{steady({0.14})} << false;
        QTest::newRow("a core") << Processes{steady({1.0})} << true;
        QTest::newRow("most of a core") << Processes{steady({0.8})} << true;
        QTest::newRow("half a core") << Processes{steady({0.5})} << false;
        QTest::newRow("a core, not yet watched a whole window")
            << Processes{steady({1.0}, 3)} << false;
        QTest::newRow("a burst at load, then quiet")
            << Processes{sampled(10, [](std::int64_t t) { return Load{t < 2000 ? 1.0 : 0.05}; })}
            << false;
        QTest::newRow("bursts of a second in every two")
            << Processes{sampled(10,
                                 [](std::int64_t t) { return Load{t % 2000 < 1000 ? 1.0 : 0.0}; })}
            << false;
        QTest::newRow("quiet, then a core from the fifth second")
            << Processes{sampled(14, [](std::int64_t t) { return Load{t < 5000 ? 0.0 : 1.0}; })}
            << true;
        // Busy threads that sleep, as a page's own work does: judged by CPU time alone.
        QTest::newRow("quiet, then a core in sleeping threads from the fifth second")
            << Processes{sampled(14,
                                 [](std::int64_t t) {
                                     return t < 5000 ? Load{0.0} : Load{1.0, {0.6, 0.6}, 100};
                                 })}
            << true;
        QTest::newRow("quiet, then a core in sleeping threads for five seconds")
            << Processes{sampled(
                   14,
                   [](std::int64_t t) {
                       return t >= 5000 && t < 10000 ? Load{1.0, {0.6, 0.6}, 100} : Load{0.0};
                   })}
            << false;
        // A page just come, on a crowded machine: its renderer and the compositor take more than
        // three quarters of a core together for four seconds, each drawing and sleeping; then
        // the animation's steady share.
        QTest::newRow("a page's first seconds, then drawing every frame")
            << Processes{sampled(
                             10,
                             [](std::int64_t t) {
                                 return t < 4000 ? Load{0.5, {1.0}, 200} : Load{0.1, {0.3}, 200};
                             }),
                         sampled(
                             10,
                             [](std::int64_t t) {
                                 return t < 4000 ? Load{0.35, {0.9}, 100} : Load{0.05, {0.1}, 100};
                             })}
            << false;
        // A crowded machine: what a thread gets is a part of what it wants.
        QTest::newRow("crowded: spinning on a third of a core")
            << Processes{steady({0.3, {1.0, 0.01}})} << true;
        QTest::newRow("crowded: drawing every frame, waiting half the time")
            << Processes{steady({0.14, {0.5, 0.1, 0.1}})} << false;
        QTest::newRow("very crowded: drawing every frame, in the queue the rest of each frame")
            << Processes{steady({0.14, {1.0}, 220})} << false;
        QTest::newRow("very crowded: drawing every frame on a third of a core, always in the queue")
            << Processes{steady({0.35, {1.0}, 220})} << false;
        QTest::newRow("very crowded: drawing a few frames a second on half a core")
            << Processes{steady({0.5, {1.0}, 10})} << false;
        QTest::newRow("crowded: spinning, sleeping now and then (collecting garbage)")
            << Processes{steady({0.3, {1.0}, 2})} << true;
        QTest::newRow("very crowded: three threads spinning on a seventh of a core each")
            << Processes{steady({0.42, {1.0, 1.0, 1.0}})} << true;
        QTest::newRow("very crowded: waiting its turn, hardly run")
            << Processes{steady({0.02, {1.0}})} << false;
        QTest::newRow("crowded: a spin for two seconds")
            << Processes{sampled(10,
                                 [](std::int64_t t) {
                                     return t >= 4000 && t < 6000 ? Load{0.3, {1.0}} : Load{0.05};
                                 })}
            << false;
        QTest::newRow("three processes at 14 %")
            << Processes{steady({0.14}), steady({0.14}), steady({0.14})} << false;
        QTest::newRow("two processes at half a core each")
            << Processes{steady({0.5}), steady({0.45})} << true;
        QTest::newRow("one of several spins")
            << Processes{steady({0.02}), steady({0.3, {0.2, 1.0}}), CpuRecord{}} << true;
        QTest::newRow("two workers of one process") << Processes{steady({2.0, {1.0, 1.0}})} << true;
        QTest::newRow("no page processes") << Processes{} << false;
    }
    void pageBusy() {
        QFETCH(Processes, processes);
        QFETCH(bool, busy);
        const Runaway runaway = judgedAtEverySample(processes, {});
        QCOMPARE(runaway == Runaway::Busy || runaway == Runaway::Spinning, busy);
    }

    // The rule's other clauses: the game's own CPU time counted with the page's, the memory of one
    // of the page's processes, and the game's growth.
    void runaway_data() {
        QTest::addColumn<Processes>("processes");
        QTest::addColumn<CpuRecord>("game");
        QTest::addColumn<qint64>("largestProcessMiB");
        QTest::addColumn<qint64>("gameGrowthMiB");
        QTest::addColumn<Runaway>("runaway");
        const Processes quiet{steady({0.02})};
        QTest::newRow("a quiet page, a quiet game")
            << quiet << steady({0.02}) << qint64(80) << qint64(2) << Runaway::No;
        // A title changed thousands of times a second: the engine's work for it is the game's.
        QTest::newRow("the game at 60 % for the page, the page at 25 %")
            << Processes{steady({0.25})} << steady({0.6, {0.4, 0.2}, 1000}) << qint64(80)
            << qint64(2) << Runaway::Busy;
        QTest::newRow("the game at a core for the page")
            << quiet << steady({1.0}) << qint64(80) << qint64(2) << Runaway::Busy;
        QTest::newRow("the game at 40 %, the page quiet")
            << quiet << steady({0.4}) << qint64(80) << qint64(2) << Runaway::No;
        // The game's threads are not the page's: busy ones that never sleep are no spinner.
        QTest::newRow("the game crowded, wanting a core on a third of one")
            << quiet << steady({0.3, {1.0}}) << qint64(80) << qint64(2) << Runaway::No;
        QTest::newRow("the game busy while the page starts, then quiet")
            << quiet << sampled(10, [](std::int64_t t) { return Load{t < 3000 ? 1.0 : 0.05}; })
            << qint64(80) << qint64(2) << Runaway::No;
        QTest::newRow("a process over its memory")
            << quiet << steady({0.02}) << qint64(301) << qint64(2) << Runaway::ProcessMemory;
        QTest::newRow("a process just under it")
            << quiet << steady({0.02}) << qint64(299) << qint64(2) << Runaway::No;
        QTest::newRow("the game grew too much")
            << quiet << steady({0.02}) << qint64(80) << qint64(65) << Runaway::GameGrowth;
        QTest::newRow("the game grew a little less")
            << quiet << steady({0.02}) << qint64(80) << qint64(63) << Runaway::No;
        QTest::newRow("the game shrank")
            << quiet << steady({0.02}) << qint64(80) << qint64(-40) << Runaway::No;
        QTest::newRow("no page process, the game grew")
            << Processes{} << CpuRecord{} << qint64(0) << qint64(65) << Runaway::GameGrowth;
    }
    void runaway() {
        QFETCH(Processes, processes);
        QFETCH(CpuRecord, game);
        QFETCH(qint64, largestProcessMiB);
        QFETCH(qint64, gameGrowthMiB);
        QFETCH(Runaway, runaway);
        constexpr std::int64_t MiB = 1024 * 1024;
        QCOMPARE(judgedAtEverySample(processes, game, largestProcessMiB * MiB, gameGrowthMiB * MiB),
                 runaway);
    }

  private:
    // Judged at every sample, as the watch judges it, on the samples it keeps: those of the last
    // two windows. The first verdict that is not "no".
    static Runaway judgedAtEverySample(const Processes& processes, const CpuRecord& game,
                                       std::int64_t largestProcessBytes = 0,
                                       std::int64_t gameGrowthBytes = 0) {
        const RunawayLimits limits;
        std::size_t samples = game.size();
        for (const CpuRecord& record : processes) {
            samples = std::max(samples, record.size());
        }
        const auto upTo = [&](const CpuRecord& record, std::size_t n) {
            CpuRecord some(record.begin(), record.begin() + std::min(n, record.size()));
            keepWindows(some, limits.windowMs);
            return some;
        };
        for (std::size_t n = 1; n <= std::max<std::size_t>(samples, 1); ++n) {
            Processes kept;
            for (const CpuRecord& record : processes) {
                kept.push_back(upTo(record, n));
                if (!kept.back().empty()) {
                    const std::int64_t span = kept.back().back().atMs - kept.back().front().atMs;
                    if (span > 2 * limits.windowMs + 500) {
                        qFatal("keepWindows kept %lld ms", static_cast<long long>(span));
                    }
                }
            }
            const CpuRecord keptGame = upTo(game, n);
            const Runaway verdict =
                judgeRunaway({kept, keptGame, largestProcessBytes, gameGrowthBytes}, limits)
                    .runaway;
            if (verdict != Runaway::No) {
                return verdict;
            }
        }
        return Runaway::No;
    }
};

} // namespace forca::testing

QTEST_APPLESS_MAIN(forca::testing::PolicyTest)

#include "PolicyTest.moc"
