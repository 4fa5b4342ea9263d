// SPDX-License-Identifier: MIT
#include "BannerHost.h"
#include "DesignedLayout.h"
#include "Game.h"
#include "Harness.h"
#include "TestMain.h"
#include "UnplayableWords.h"
#include "WordList.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QPixmap>
#include <algorithm>
#include <stdexcept>

namespace forca::testing {

// Plays the game window through its own controls and checks what a player would see, hear or be
// refused after each step. A test that needs a window builds its own Harness, acts through its
// click, start and guess, then reads the controls through TestForm and the harness's records:
// sounds for the fake players' log, errors for message boxes, opened for followed links. Those
// records grow as the window works, so a test clears them just before the step it measures. Qt
// Test runs the private slots, and feeds a slot once per row from the slot of the same name ending
// in _data.
class WindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void resetLeavesAnIdleWindow();
    void playersOpenAtEveryResetAndCloseInOrder();
    void randomGameFromEmptyFields();
    void typedWordAndHint();
    void aTriedLetterIgnoresASecondClick();
    void winEndsTheGameWithTheLettersGreyed();
    void lossTakesTheFigureApart();
    void newWordAfterALossRestoresTheFigure();
    void refusedStartChangesNothing_data();
    void refusedStartChangesNothing();
    void errorBoxAddsAFullStop_data();
    void errorBoxAddsAFullStop();
    void anEscapedThrowStillGetsTheBox_data();
    void anEscapedThrowStillGetsTheBox();
    void siteLinkOpensOnlyWhileEnabled();
    void theMaskIsTightenedOnlyWhenItWouldNotFit_data();
    void theMaskIsTightenedOnlyWhenItWouldNotFit();
    void typingStopsAtTheLongestWord();
    void layout_data();
    void layout();
    void windowFrameAndTabOrder();
    void pictures_data();
    void pictures();
    void soundSwitchMutesCues();
};

namespace {

// The mask puts a space before each place, then five spaces and the word's length: J and S tried
// on "Jesus" show J, the third place and the fifth, with 5 at the end.
const QString kJesusAfterSJ = QStringLiteral(" J _ S _ S     5");

// What the fake players log for every clip, in the table's order.
QStringList everyClip(const char* what) {
    // The prefix brings its own trailing space, so "open " and "certa.wav" make "open certa.wav".
    // Order counts, since callers compare the whole list.
    QStringList log;
    for (const SoundClip& clip : kSoundClips) {
        log.append(QLatin1String(what) + QLatin1String(clip.file));
    }
    return log;
}

// With enabled true no label may be greyed, with false every one must be. A mixed window fails
// both, so one call is not the negation of the other. An empty list would pass either way, which
// is why the count of labels is checked first in the reset test.
bool allLabels(const TestForm& form, bool enabled) {
    return std::all_of(form.labels.begin(), form.labels.end(),
                       [enabled](const Label* l) { return l->greyed() != enabled; });
}

// With visible false all six parts must be gone, not just one, so a half taken figure fails both
// ways. Qt calls a widget visible only when its parents are shown too, so this needs a window on
// screen.
bool figureComplete(const TestForm& form, bool visible) {
    const QLabel* parts[] = {form.cabeca, form.corpo, form.brae, form.brad, form.pere, form.perd};
    return std::all_of(std::begin(parts), std::end(parts),
                       [&](const QLabel* p) { return p->isVisible() == visible; });
}

// What a refusal must leave as it found it.
struct Snapshot {
    // Held as values, so that they stay as they were while the window's controls change.
    QString word, hint, mask;
    bool startEnabled, editVisible, hintEnabled, labelsGreyed;
    std::u16string secret;

    // The bool fields have no defaults, so a field added to the struct must be filled here as well
    // or the comparison reads an unset value.
    explicit Snapshot(const TestForm& f)
        : word(f.Edit1->text()), hint(f.Edit2->text()), mask(f.Label3->text()),
          startEnabled(f.Button1->isEnabled()), editVisible(f.Edit1->isVisible()),
          hintEnabled(f.Edit2->isEnabled()), labelsGreyed(allLabels(f, false)),
          secret(f.game().PalavraSecreta()) {}
    // Compares every field, so a newly added one counts in the refusal test with no change here.
    bool operator==(const Snapshot&) const = default;
};

} // namespace

void WindowTest::resetLeavesAnIdleWindow() {
    Harness h;
    const TestForm& f = *h.form;
    // Six labels before the letters, 24 letters and three after them make 33; the ordered list at
    // the end of this test is built from the same three groups.
    QCOMPARE(f.labels.size(), std::size_t{33});
    QVERIFY(allLabels(f, false));
    QVERIFY(f.Button1->isEnabled());
    QVERIFY(figureComplete(f, true));
    QVERIFY(f.Edit1->isVisible() && f.Edit2->isEnabled());
    QVERIFY(!f.Label4->isVisible());
    QVERIFY(!f.Label7->isVisible());
    QVERIFY(f.CheckBox1->isChecked());
    QCOMPARE(f.Label3->text(), QString());
    QCOMPARE(QApplication::focusWidget(), f.Edit1);
    // Each clip is opened once by the time the harness hands over the window, in the order of
    // kSoundClips.
    QCOMPARE(*h.sounds, everyClip("open "));
    // In the window's order, whatever order they lie on screen in.
    std::vector<Label*> inOrder = {f.Label1, f.Label2, f.Label3, f.Label6, f.Label7, f.Label5};
    inOrder.insert(inOrder.end(), f.letters.begin(), f.letters.end());
    inOrder.insert(inOrder.end(), {f.Label4, f.Label8, f.Label9});
    QVERIFY(f.labels == inOrder);
}

// Counts the opens and closes of the players over a window's whole life: a reset of an idle
// window, a reset after a lost game, then the window's end.
void WindowTest::playersOpenAtEveryResetAndCloseInOrder() {
    Harness h;
    // Drops the opens logged while the window was built, leaving those of the click alone.
    h.sounds->clear();
    h.click(h.form->Button2);
    QCOMPARE(*h.sounds, everyClip("open "));
    h.start(QStringLiteral("Noé"), QStringLiteral("arca"));
    // None of these six letters is in the word, so the game is lost and the next reset starts from
    // a finished game.
    h.guess(u"ABCDFG");
    h.sounds->clear();
    h.click(h.form->Button2);
    QCOMPARE(*h.sounds, everyClip("open "));
    h.sounds->clear();
    // Destroys the window while the harness and its log live on. The form pointer is null from
    // here, so nothing below may touch a control. Each clip must be closed once, though it was
    // opened three times.
    h.form.reset();
    QCOMPARE(*h.sounds, everyClip("close "));
    // The clips the window asks for are the ones the game ships.
    for (const SoundClip& clip : kSoundClips) {
        // The macro has to be a string literal, since it is joined to the slash at compile time. A
        // failure prints the name of the absent clip.
        QVERIFY2(
            QFileInfo::exists(QStringLiteral(FORCA_SOURCE_SOUNDS "/") + QLatin1String(clip.file)),
            clip.file);
    }
}

void WindowTest::anEscapedThrowStillGetsTheBox_data() {
    QTest::addColumn<bool>("standard");
    QTest::addColumn<bool>("posted");
    QTest::addColumn<QString>("shown");
    // The recorded box is its title, a bar and its text. The thrown message has no full stop and
    // the shown one does, so these rows also cover the stop being added.
    const QString title = QStringLiteral("Forca Turma da Zubeca|");
    QTest::newRow("error, sent") << true << false << title + QStringLiteral("falha no evento.");
    QTest::newRow("error, posted") << true << true << title + QStringLiteral("falha no evento.");
    QTest::newRow("anything else") << false << true << title + QStringLiteral("Erro inesperado.");
}

// Sent and posted events reach the object by different routes, one inside the caller's own call
// and one from the event queue, but both are dispatched by the application object that
// FORCA_TEST_MAIN creates, where the throw has to be stopped.
void WindowTest::anEscapedThrowStillGetsTheBox() {
    QFETCH(bool, standard);
    QFETCH(bool, posted);
    QFETCH(QString, shown);
    // An object whose event handler throws past every handler of the game's own.
    class Thrower : public QObject {
      public:
        bool standard = true;
        bool event(QEvent* e) override {
            // Other events go on to QObject, so that only the event this test delivers can throw.
            if (e->type() != QEvent::User) {
                return QObject::event(e);
            }
            if (standard) {
                throw std::runtime_error("falha no evento");
            }
            // An int is no std::exception and carries no message, so the box has to fall back on a
            // general text.
            throw 42;
        }
    };
    Harness h;
    Thrower thrower;
    thrower.standard = standard;
    if (posted) {
        // The queue takes ownership of a posted event and deletes it, hence the new; the sent one
        // below can live on the stack. Processing events delivers it now, before the check.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
    } else {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &event);
    }
    QCOMPARE(h.errors, QStringList{shown});
    // And the game goes on.
    h.start(QStringLiteral("Jesus"), QStringLiteral("dica"));
    h.guess(u"S");
    QCOMPARE(h.form->Label3->text(), QStringLiteral(" _ _ S _ S     5"));
}

// With the word field empty the game draws a word itself, and the fixed hint replaces whatever
// hint was typed.
void WindowTest::randomGameFromEmptyFields() {
    Harness h;
    h.form->Edit2->setText(QStringLiteral("uma dica digitada"));
    h.click(h.form->Button1);
    const TestForm& f = *h.form;
    // The start hides this field but leaves the drawn word in it, which is how the test learns the
    // word.
    const QString word = f.Edit1->text();
    QVERIFY(std::find(kPalavras.begin(), kPalavras.end(), word.toStdU16String()) !=
            kPalavras.end());
    QVERIFY(!f.Edit1->isVisible() && !f.Label1->isVisible());
    QCOMPARE(f.Edit2->text(), kFixedHint);
    QVERIFY(!f.Edit2->isEnabled());
    QVERIFY(!f.Button1->isEnabled());
    QVERIFY(allLabels(f, true));
    // The word differs from run to run, so the expected mask is built from it rather than written
    // out.
    QCOMPARE(f.Label3->text(), QString::fromStdU16String(BuildMask(word.toStdU16String())));
    QCOMPARE(QString::fromStdU16String(f.game().PalavraSecreta()), word);
}

void WindowTest::typedWordAndHint() {
    Harness h;
    h.start(QStringLiteral("Jesus"), QStringLiteral("O Filho"));
    QVERIFY(h.errors.isEmpty());
    QCOMPARE(h.form->Label3->text(), QStringLiteral(" _ _ _ _ _     5"));
    QCOMPARE(h.form->Edit2->text(), QStringLiteral("O Filho"));
    QVERIFY(h.form->Edit2->isVisible() && !h.form->Edit2->isEnabled());
    // Two clicks fill three places, as S stands twice in the word.
    h.guess(u"SJ");
    QCOMPARE(h.form->Label3->text(), kJesusAfterSJ);
    h.guess(u"A");
    QVERIFY(h.form->Label7->isVisible());
    QCOMPARE(h.form->Label7->text(), QStringLiteral("Erros"));
    QCOMPARE(h.form->Label6->text(), QStringLiteral("1"));
    QCOMPARE(h.form->Label5->text(), QStringLiteral("A, "));
    // The first error takes away perd alone; pere must still be there.
    QVERIFY(!h.form->perd->isVisible() && h.form->pere->isVisible());
}

void WindowTest::aTriedLetterIgnoresASecondClick() {
    Harness h;
    h.start(QStringLiteral("Jesus"), QStringLiteral("dica"));
    // The first click greys the letter, so the second must add neither an error nor another entry
    // to the list of misses.
    h.guess(u"AA");
    QCOMPARE(h.form->game().NumErros(), 1);
    QVERIFY(!h.letter(u'A')->isEnabled());
    QCOMPARE(h.form->Label5->text(), QStringLiteral("A, "));
}

void WindowTest::winEndsTheGameWithTheLettersGreyed() {
    Harness h;
    h.start(QStringLiteral("Jesus"), QStringLiteral("dica"));
    h.sounds->clear();
    // Four different letters fill the five places, so there are four hit cues, and the applause
    // follows the last of them.
    h.guess(u"JESU");
    const TestForm& f = *h.form;
    QCOMPARE(f.Label8->text(), QStringLiteral("Você ganhou está livre da forca."));
    QVERIFY(!f.Label8->greyed());
    // After a win only the letters have to be greyed: the message in Label8 stays lit, unlike
    // after a loss, when every label is greyed.
    QVERIFY(std::none_of(f.letters.begin(), f.letters.end(),
                         [](const Label* l) { return l->isEnabled(); }));
    QCOMPARE(*h.sounds, (QStringList{"play certa.wav", "play certa.wav", "play certa.wav",
                                     "play certa.wav", "play aplausos5.wav"}));
    h.guess(u"B"); // greyed: ignored
    QCOMPARE(f.game().NumErros(), 0);
    QVERIFY(figureComplete(f, true));
}

// Six errors end the game. The word is shown without its accent and in capitals, "Noé" as "NOE",
// and the mask gives way to it.
void WindowTest::lossTakesTheFigureApart() {
    Harness h;
    h.start(QStringLiteral("Noé"), QStringLiteral("arca"));
    h.sounds->clear();
    // Five misses leave the head on; the sixth, below, takes it and ends the game.
    h.guess(u"ABCDF");
    QVERIFY(h.form->cabeca->isVisible());
    h.guess(u"G");
    const TestForm& f = *h.form;
    QVERIFY(figureComplete(f, false));
    QVERIFY(!f.Label3->isVisible());
    QVERIFY(f.Label4->isVisible());
    QCOMPARE(f.Label4->text(), QStringLiteral("NOE"));
    QCOMPARE(f.Label8->text(), QStringLiteral("Você perdeu a cabeça.A palavra correta era:"));
    QCOMPARE(f.Label6->text(), QStringLiteral("6"));
    QCOMPARE(f.Label5->text(), QStringLiteral("A, B, C, D, F, G, "));
    QVERIFY(allLabels(f, false));
    // Each of the six misses has its own cue, the losing one included, and the jeer comes after
    // them all.
    QCOMPARE(h.sounds->count(QStringLiteral("play erro.wav")), 6);
    QCOMPARE(h.sounds->last(), QStringLiteral("play vaia2.wav"));
}

// A loss changes more of the window than a win does, so this reset has the most to put back:
// figure, mask, answer, error count and both fields.
void WindowTest::newWordAfterALossRestoresTheFigure() {
    Harness h;
    h.start(QStringLiteral("Noé"), QStringLiteral("arca"));
    h.guess(u"ABCDFG");
    h.click(h.form->Button2);
    const TestForm& f = *h.form;
    QVERIFY(figureComplete(f, true));
    QVERIFY(!f.Label4->isVisible() && !f.Label7->isVisible());
    QVERIFY(f.Label3->isVisible());
    QCOMPARE(f.Label3->text(), QString());
    QVERIFY(allLabels(f, false));
    QVERIFY(f.Button1->isEnabled() && f.Edit1->isVisible() && f.Edit2->isEnabled());
    QCOMPARE(f.Edit1->text(), QString());
    QCOMPARE(f.game().NumErros(), 0);
    // And the next game plays.
    h.start(QStringLiteral("Maria"), QStringLiteral("mãe"));
    h.guess(u"A");
    QCOMPARE(f.Label3->text(), QStringLiteral(" _ A _ _ A     5"));
}

void WindowTest::refusedStartChangesNothing_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("focusOnWord");
    // The box adds a full stop to these messages, so the expected text carries it.
    const QString unplayable = kWordUnplayable + QLatin1Char('.');
    QTest::newRow("no hint") << "Jesus"
                             << "" << kHintMissing + QLatin1Char('.') << false;
    for (const auto& [why, word] : kUnplayableWords) {
        QTest::newRow(why) << QString::fromStdU16String(std::u16string(word)) << "dica"
                           << unplayable << true;
    }
    // Both fields are wrong here, and the complaint must be about the word, which shows the order
    // of the checks.
    QTest::newRow("word checked before hint") << "Y"
                                              << "" << unplayable << true;
}

void WindowTest::refusedStartChangesNothing() {
    QFETCH(QString, word);
    QFETCH(QString, hint);
    QFETCH(QString, message);
    QFETCH(bool, focusOnWord);
    Harness h;
    h.form->Edit1->setText(word);
    h.form->Edit2->setText(hint);
    // Taken after the fields are filled and before the click, so that the typed text is part of
    // what the refusal must keep.
    const Snapshot before(*h.form);
    h.click(h.form->Button1);
    // Comparing the whole list also proves that one box came up and no more.
    QCOMPARE(h.errors, QStringList{QStringLiteral("Forca Turma da Zubeca|") + message});
    QVERIFY(Snapshot(*h.form) == before);
    QCOMPARE(QApplication::focusWidget(),
             focusOnWord ? static_cast<QWidget*>(h.form->Edit1) : h.form->Edit2);
    // The refused word is left selected, so that typing replaces it.
    if (focusOnWord) {
        QCOMPARE(h.form->Edit1->selectedText(), word);
    }
    // The player mends the field and goes on.
    h.errors.clear();
    h.start(QStringLiteral("Jesus"), QStringLiteral("dica"));
    QVERIFY(h.errors.isEmpty());
    QCOMPARE(h.form->Label3->text(), QStringLiteral(" _ _ _ _ _     5"));
}

// The stop is added when the last character sorts after the full stop, U+002E, whatever kind of
// character it is. So "1" (U+0031) and "?" (U+003F) get one, while "!" (U+0021), "," (U+002C) and
// the stop itself do not. An empty text has no last character and stays empty.
void WindowTest::errorBoxAddsAFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Você deve informar uma dica"
                            << "Você deve informar uma dica.";
    QTest::newRow("full stop") << "Fim."
                               << "Fim.";
    QTest::newRow("digit sorts after") << "erro 1"
                                       << "erro 1.";
    QTest::newRow("question sorts after") << "dica?"
                                          << "dica?.";
    QTest::newRow("bang sorts before") << "Ops!"
                                       << "Ops!";
    QTest::newRow("comma sorts before") << "a,"
                                        << "a,";
    QTest::newRow("empty") << ""
                           << "";
}

void WindowTest::errorBoxAddsAFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

void WindowTest::siteLinkOpensOnlyWhileEnabled() {
    Harness h;
    // The line break is part of the label's text but must not reach the opened address.
    QCOMPARE(h.form->Label9->text(), QStringLiteral("www.example.com\r\n"));
    // Before a game starts the link is greyed, so this click has to open nothing.
    h.click(h.form->Label9);
    QVERIFY(h.opened.isEmpty());
    h.start(QStringLiteral("Jesus"), QStringLiteral("dica"));
    h.click(h.form->Label9);
    QCOMPARE(h.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.example.com/"))});
    // Calls the handler directly with the form as sender, past the click that a greyed label would
    // swallow; the count stays at the one opening from before.
    h.form->Label9Click(h.form.get()); // only a label may ask
    QCOMPARE(h.opened.size(), 1);
}

void WindowTest::theMaskIsTightenedOnlyWhenItWouldNotFit_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("pixels"); // the mask's font; a font found wider than ours stands at 48
    QTest::addColumn<int>("tightened"); // -1: either way, as long as it fits
    const QString widest(15, QLatin1Char('M'));
    QTest::newRow("widest letters, our font") << widest << "M" << 32 << -1;
    QTest::newRow("widest letters, a wider font") << widest << "M" << 48 << 1;
    // The nine keys are the word's different letters, enough to fill its 15 places and win.
    QTest::newRow("longest built-in word, a wider font") << "tessalonicenses"
                                                         << "TESALONIC" << 48 << 1;
    QTest::newRow("short word, a wider font") << "Jesus"
                                              << "JESU" << 48 << 0;
    QTest::newRow("short word of wide letters") << "MMMMM"
                                                << "M" << 32 << 0;
}

// A mask too wide for the window may only have its letters drawn closer together; its font size
// and its text must stay as they were.
void WindowTest::theMaskIsTightenedOnlyWhenItWouldNotFit() {
    QFETCH(QString, word);
    QFETCH(QString, keys);
    QFETCH(int, pixels);
    QFETCH(int, tightened);
    Harness h;
    Label* mask = h.form->Label3;
    // Measured in the game's own font, whatever else the machine has.
    QCOMPARE(QFontInfo(mask->font()).family(), QStringLiteral("DejaVu Sans"));
    QFont font = mask->font();
    // A larger size stands for a font that draws wider, such as 48 pixels in place of 32.
    font.setPixelSize(pixels);
    mask->setFont(font);
    // A long mask first, so that a short one must undo its tightening.
    h.start(QString(15, QLatin1Char('M')), QStringLiteral("dica"));
    h.guess(u"M");
    h.click(h.form->Button2);
    h.start(word, QStringLiteral("dica"));
    // First the mask as blanks, then with the word filled in, since letters and blanks differ in
    // width and both must fit.
    for (const bool revealed : {false, true}) {
        if (revealed) {
            h.guess(keys);
        }
        // right() is the last pixel inside the label, so it may be at most the window's width less
        // one.
        QVERIFY(mask->geometry().right() < h.form->width());
        QCOMPARE(mask->font().pixelSize(), pixels);
        if (tightened >= 0) {
            // 100 per cent is a font's natural spacing, and anything lower is tightened. Checked
            // on both passes, so a row's expectation must hold before and after the letters
            // appear.
            QCOMPARE(mask->font().letterSpacing() < 100, tightened == 1);
        }
        QCOMPARE(mask->text(), QString::fromStdU16String(h.form->game().Mascara()));
    }
    // The row's keys have to complete the word; a letter left out of them fails here.
    QCOMPARE(h.form->Label8->text(), QString::fromStdU16String(std::u16string(kWinText)));
}

void WindowTest::typingStopsAtTheLongestWord() {
    Harness h;
    // Real key presses, because a line edit's length limit is for the player's typing; 40 is well
    // past it.
    QTest::keyClicks(h.form->Edit1, QString(40, QLatin1Char('a')));
    QCOMPARE(h.form->Edit1->text().size(), static_cast<int>(kLongestBuiltInWord));
}

void WindowTest::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("visible");
    for (const DesignedControl& control : designedLayout()) {
        QTest::newRow(qPrintable(control.name))
            << control.name << control.box << control.pixels << control.visible;
    }
}

void WindowTest::layout() {
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(int, pixels);
    QFETCH(bool, visible);
    Harness h;
    QWidget* w = designedControl(*h.form, name);
    QVERIFY(w);
    // A control designed without a size has only its corner checked, as with a label that takes
    // its size from its text.
    if (box.size().isEmpty()) {
        QCOMPARE(w->pos(), box.topLeft());
    } else {
        QCOMPARE(w->geometry(), box);
    }
    // Zero pixels means that the design gives no font size for this control.
    if (pixels) {
        QCOMPARE(w->font().pixelSize(), pixels);
    }
    QCOMPARE(w->isVisible(), visible);
}

void WindowTest::windowFrameAndTabOrder() {
    Harness h;
    TestForm& f = *h.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Forca da Zubeca"));
    QCOMPARE(f.size(), QSize(768, 618));
    // Equal limits are what keep the player from resizing the window.
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(f.pos(), QPoint(309, 225));
    QCOMPARE(f.palette().color(QPalette::Window), f.palette().color(QPalette::Light));

    QList<QWidget*> order;
    QWidget* w = f.Edit1;
    // The focus chain is a ring through the window's widgets, so the walk starts at the word field
    // and ends on returning to it. The test comes last so that the first field is counted too.
    do {
        // Leaves out widgets the Tab key would pass over: those without tab focus and those
        // disabled.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
            order.append(w);
        }
        w = w->nextInFocusChain();
    } while (w != f.Edit1);
    QCOMPARE(order, (QList<QWidget*>{f.Edit1, f.Edit2, f.Button1, f.Button2, f.CheckBox1}));

    // A greyed label is drawn in the style's grey, not in its own red.
    const QPalette p = f.letters.front()->palette();
    // The enabled colour is read first, to show that red was really set and the disabled one
    // departs from it.
    QCOMPARE(p.color(QPalette::Active, QPalette::WindowText), QColor(Qt::red));
    QVERIFY(p.color(QPalette::Disabled, QPalette::WindowText) != QColor(Qt::red));
}

void WindowTest::pictures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    // Stored at the size of their boxes, drawn there without stretching.
    QTest::newRow("gallows") << ":/forca.png" << QSize(543, 385) << false;
    QTest::newRow("cabeca") << ":/cabeca.png" << QSize(97, 89) << true;
    QTest::newRow("corpo") << ":/corpo.png" << QSize(127, 89) << true;
    QTest::newRow("brae") << ":/brae.png" << QSize(50, 43) << true;
    QTest::newRow("brad") << ":/brad.png" << QSize(47, 59) << true;
    QTest::newRow("pere") << ":/pere.png" << QSize(49, 57) << true;
    QTest::newRow("perd") << ":/perd.png" << QSize(57, 57) << true;
    QTest::newRow("icon") << ":/forca-icon.png" << QSize(128, 128) << true;
}

void WindowTest::pictures() {
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);
    Harness h; // loads the pictures
    const QImage image(file);
    // A picture that failed to load is a null image of size 0x0, so it fails here.
    QCOMPARE(image.size(), size);
    QCOMPARE(image.hasAlphaChannel(), alpha);
}

} // namespace forca::testing

namespace forca::testing {

void WindowTest::soundSwitchMutesCues() {
    Harness h;
    h.form->CheckBox1->setChecked(false);
    h.click(h.form->Button2);
    // The reset puts the fields and figure back, but the sound switch is the player's choice and
    // outlasts it.
    QVERIFY(!h.form->CheckBox1->isChecked()); // no reset ticks it again
    h.sounds->clear();
    h.start(QStringLiteral("Noé"), QStringLiteral("arca"));
    // One hit and then six misses, so with sound on there would be a hit cue, six miss cues and
    // the jeer. The answer and the misses checked below prove that the silent game was played to
    // its end.
    h.guess(u"EABCDFG");
    QCOMPARE(*h.sounds, QStringList());
    QCOMPARE(h.form->Label4->text(), QStringLiteral("NOE"));
    QCOMPARE(h.form->Label5->text(), QStringLiteral("A, B, C, D, F, G, "));
}

} // namespace forca::testing

// Creates the application before the test object, since no widget can be made without one.
FORCA_TEST_MAIN(forca::testing::WindowTest)
#include "WindowTest.moc"
