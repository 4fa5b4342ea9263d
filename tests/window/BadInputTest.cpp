// SPDX-License-Identifier: MIT
#include "Harness.h"
#include "TestMain.h"
#include "UnplayableWords.h"

#include <algorithm>

namespace forca::testing {

// Whatever the player types, pastes or clicks, the window stays whole.
class BadInputTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void typedInput_data();
    void typedInput();
    void clicksOnGreyedControlsDoNothing();
    void startPressedManyTimes();
    void newWordMidGameAndAfterARefusal();
};

namespace {

// Either an idle window after a reset or refusal, or a started game, and nothing in between.
void expectWhole(const TestForm& f) {
    // The start button is the witness for the state: it is greyed while a game is going, and
    // everything else must agree with it.
    const bool started = !f.Button1->isEnabled();
    // Tried letters are greyed one by one; every other label is on while a game is going.
    const bool labelsOn = std::all_of(f.labels.begin(), f.labels.end(), [&](const Label* l) {
        // A greyed label is accepted only when it is one of the board's letters, so a single other
        // greyed label makes labelsOn false.
        return !l->greyed() || std::find(f.letters.begin(), f.letters.end(), l) != f.letters.end();
    });
    const bool labelsOff =
        std::none_of(f.labels.begin(), f.labels.end(), [](const Label* l) { return !l->greyed(); });
    if (started) {
        QVERIFY(labelsOn);
        QVERIFY(!f.Edit1->isVisible() && !f.Edit2->isEnabled());
        QCOMPARE(f.Label3->text().toStdU16String(), f.game().Mascara());
        // Same shape as a fresh mask; only the placeholders may have been revealed.
        const std::u16string fresh = BuildMask(f.game().PalavraSecreta());
        // The fresh mask is rebuilt from the secret word as a reference. Where it holds an
        // underscore the shown mask may hold anything; all other positions, such as the spaces and
        // the length at the end of " J _ _ _ _     5", must be unchanged.
        const std::u16string& mask = f.game().Mascara();
        QCOMPARE(mask.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            QVERIFY(fresh[i] == u'_' || mask[i] == fresh[i]);
        }
        QCOMPARE(QString::fromStdU16String(f.game().PalavraSecreta()), f.Edit1->text());
        // The mask's label grows with its text, so even the longest word must still end inside the
        // window.
        QVERIFY(f.Label3->geometry().right() < f.width());
    } else {
        QVERIFY(labelsOff);
        QVERIFY(f.Edit1->isVisible() && f.Edit2->isEnabled());
        QVERIFY(f.game().PalavraSecreta().empty());
        QVERIFY(f.Label3->text().isEmpty());
    }
    // Each miss has taken exactly one part, in the figure's order.
    const QLabel* stages[] = {f.perd, f.pere, f.brad, f.brae, f.corpo, f.cabeca};
    // Parts disappear as misses add up: after two misses perd and pere are hidden and the other
    // four still show.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(stages[i]->isVisible(), i >= f.game().NumErros());
    }
}

} // namespace

void BadInputTest::typedInput_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("error");  // what the box says, empty when the game starts
    QTest::addColumn<QString>("secret"); // the word the game is played on
    const QString unplayable = kWordUnplayable + QLatin1Char('.');
    const QString noHint = kHintMissing + QLatin1Char('.');
    const QString longText(10000, QLatin1Char('a'));
    // Each word in the shared table gets a row of its own, paired with a valid hint so that the
    // word alone can cause the refusal.
    for (const auto& [why, word] : kUnplayableWords) {
        QTest::newRow(why) << QString::fromStdU16String(std::u16string(word)) << "dica"
                           << unplayable << "";
    }
    QTest::newRow("no hint") << "Jesus"
                             << "" << noHint << "";
    QTest::newRow("pasted 10000 characters is cut to the field's length")
        << longText << "dica"
        << "" << QString(15, QLatin1Char('a'));
    // Only an empty hint is refused; one made of spaces starts the game.
    QTest::newRow("hint of spaces") << "Jesus"
                                    << "   "
                                    << ""
                                    << "Jesus";
    QTest::newRow("hint of 10000 characters") << "Jesus" << longText << ""
                                              << "Jesus";
    // The secret must keep the accents and the case exactly as typed.
    QTest::newRow("accents and case") << QStringLiteral("ÁgUa") << "dica"
                                      << "" << QStringLiteral("ÁgUa");
}

void BadInputTest::typedInput() {
    QFETCH(QString, word);
    QFETCH(QString, hint);
    QFETCH(QString, error);
    QFETCH(QString, secret);
    Harness h;
    h.start(word, hint);
    // Each recorded error is the box's title and its text joined by a bar. An empty expectation
    // means that no box may appear at all, and a refusal must show exactly one.
    QCOMPARE(h.errors, error.isEmpty()
                           ? QStringList()
                           : QStringList{QStringLiteral("Forca Turma da Zubeca|") + error});
    QCOMPARE(QString::fromStdU16String(h.form->game().PalavraSecreta()), secret);
    expectWhole(*h.form);
    if (!secret.isEmpty()) {
        // The field cuts a long hint at its own maxLength, so the expectation is cut the same way;
        // shorter hints come through whole.
        QCOMPARE(h.form->Edit2->text(), hint.left(h.form->Edit2->maxLength()));
        // A is a hit in the row of fifteen a's and a miss in Jesus, so the window is checked again
        // after both outcomes.
        h.guess(u"A");
        expectWhole(*h.form);
    }
}

void BadInputTest::clicksOnGreyedControlsDoNothing() {
    Harness h;
    // No game has started, so the whole board is greyed and none of these clicks may count as a
    // guess or a miss.
    h.guess(u"ABCDEFGHIJKLMNOPQRSTUVXZ");
    h.click(h.form->Label9);
    QCOMPARE(h.form->game().NumErros(), 0);
    QVERIFY(h.form->Label5->text().isEmpty());
    QVERIFY(h.opened.isEmpty());
    expectWhole(*h.form);

    h.start(QStringLiteral("Jesus"), QStringLiteral("dica"));
    h.guess(u"JESU"); // won: the board is greyed
    // Six letters that are not in the word: were they still accepted after the win, they would add
    // up to a loss and replace the message.
    h.guess(u"ABCDFG");
    QCOMPARE(h.form->game().NumErros(), 0);
    QCOMPARE(h.form->Label8->text(), QStringLiteral("Você ganhou está livre da forca."));
}

void BadInputTest::startPressedManyTimes() {
    Harness h;
    h.start(QStringLiteral("Jesus"), QStringLiteral("dica"));
    h.guess(u"J");
    // With a game going the button is greyed, so the clicks must neither deal the word again,
    // which would hide the J, nor raise an error box.
    for (int i = 0; i < 20; ++i) {
        h.click(h.form->Button1);
    }
    QVERIFY(h.errors.isEmpty());
    QCOMPARE(h.form->Label3->text(), QStringLiteral(" J _ _ _ _     5"));
    expectWhole(*h.form);
}

void BadInputTest::newWordMidGameAndAfterARefusal() {
    Harness h;
    h.start(QStringLiteral("Jesus"), QStringLiteral("dica"));
    // One hit and two misses give the reset something to undo: a revealed letter, tried letters
    // and two missing parts.
    h.guess(u"JAB");
    h.click(h.form->Button2);
    expectWhole(*h.form);
    QVERIFY(h.form->Label5->text().isEmpty() && h.form->Label6->text().isEmpty());
    QCOMPARE(h.form->game().NumErros(), 0);

    // The empty hint is refused with one box, which leaves the window idle with the word still
    // typed in; Button2 must then clear that too.
    h.start(QStringLiteral("Jesus"), QString());
    QCOMPARE(h.errors.size(), 1);
    h.click(h.form->Button2);
    expectWhole(*h.form);
    QVERIFY(h.form->Edit1->text().isEmpty() && h.form->Edit2->text().isEmpty());
    // With both fields empty the game picks the word itself and fills in the fixed hint, where one
    // empty field alone is an error.
    h.click(h.form->Button1); // a random word now
    expectWhole(*h.form);
    QCOMPARE(h.form->Edit2->text(), kFixedHint);
}

} // namespace forca::testing

FORCA_TEST_MAIN(forca::testing::BadInputTest)
#include "BadInputTest.moc"
