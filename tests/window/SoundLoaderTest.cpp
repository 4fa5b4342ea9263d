// SPDX-License-Identifier: MIT
// The players the window holds before the sound module is loaded: a cue asked that early reaches
// the module once, after its clip, and the module is loaded once whatever asks for it.
#include "SoundLoader.h"
#include "FakePlayer.h"
#include "TestMain.h"

namespace forca::testing {

class SoundLoaderTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void anEarlyCueGoesToTheModuleOnce_data() {
        QTest::addColumn<bool>("module");
        QTest::newRow("module loaded by the cue") << true;
        QTest::newRow("no module") << false;
    }

    void anEarlyCueGoesToTheModuleOnce() {
        QFETCH(bool, module);
        auto log = std::make_shared<QStringList>();
        FakeSound fake(log);
        int loads = 0;
        SoundLoader loader([&]() -> SoundFactory* {
            ++loads;
            return module ? &fake : nullptr;
        });
        const auto hit = loader.makePlayer();
        const auto miss = loader.makePlayer();
        hit->open(QStringLiteral("certa.wav"));
        miss->open(QStringLiteral("erro.wav"));
        QCOMPARE(loads, 0); // opening a clip waits for the module
        hit->play();
        QCOMPARE(loads, 1);
        // Asked of the module at once, so that it alone times the cue.
        QCOMPARE(*log, module ? QStringList({"open certa.wav", "open erro.wav", "play certa.wav"})
                              : QStringList());
        loader.load(); // the window's own load, a moment after its first frame
        miss->play();
        const auto late = loader.makePlayer();
        late->open(QStringLiteral("vaia2.wav"));
        QCOMPARE(loads, 1);
        QCOMPARE(*log, module ? QStringList({"open certa.wav", "open erro.wav", "play certa.wav",
                                             "play erro.wav", "open vaia2.wav"})
                              : QStringList());
    }
};

} // namespace forca::testing

FORCA_TEST_MAIN(forca::testing::SoundLoaderTest)

#include "SoundLoaderTest.moc"
