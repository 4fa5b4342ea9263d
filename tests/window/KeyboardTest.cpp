// SPDX-License-Identifier: MIT
#include "Harness.h"
#include "TestMain.h"

#include <QWindow>

namespace forca::testing {
// One key event of a held key, at a time in ms; repeat: marked as a repeat.
struct KeyStep {
    QEvent::Type type;
    quint64 at;
    bool repeat;
};
} // namespace forca::testing
// Lets a QList<KeyStep> be a test data column. It has to stand at global scope because it
// specialises a template of Qt's own.
Q_DECLARE_METATYPE(forca::testing::KeyStep)

namespace forca::testing {

// Whole games by keyboard alone, through the window's own key handling: Tab, Space, Return and
// the keypad's Enter, as a player without a mouse plays.
class KeyboardTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void keys_data();
    void keys();
    void aHeldKeyActsOnce_data();
    void aHeldKeyActsOnce();
    void tabGoesThroughTheBoardInItsOrder();
    void theFocusMarkIsDrawn();
};

namespace {

// What a player hears the focused control called.
QString focusName(const TestForm& f) {
    QWidget* w = QApplication::focusWidget();
    if (w == f.Edit1) {
        return QStringLiteral("Palavra");
    }
    if (w == f.Edit2) {
        return QStringLiteral("Dica");
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // The text is returned untrimmed, so the link's label keeps its closing line break and the
        // expected values must carry it too.
        return label->text();
    }
    // A control of another kind gives its class name, so that a failed comparison still tells
    // where the focus went.
    return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("nothing");
}

// A person's keys are milliseconds apart: a release and a press of one key in the same millisecond
// are a held key's repeat.
constexpr int kKeyGap = 2;

// Keys through the window, as the platform hands them in: "<Tab>", "<Backtab>", "<Space>",
// "<Return>", "<Enter>" (the keypad's), "@X" (Tab until the letter X has the focus); anything
// else is typed.
void play(const TestForm& f, const QStringList& keys) {
    QWindow* window = f.windowHandle();
    const auto click = [window](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Waiting before the click separates this press from the release of the key before it,
        // which matters when the same key comes twice, as in the row with seven Spaces.
        QTest::qWait(kKeyGap);
        QTest::keyClick(window, Qt::Key(key), modifiers);
    };
    const std::pair<const char*, std::pair<Qt::Key, Qt::KeyboardModifiers>> named[] = {
        {"<Tab>", {Qt::Key_Tab, Qt::NoModifier}},
        {"<Backtab>", {Qt::Key_Backtab, Qt::ShiftModifier}},
        {"<Space>", {Qt::Key_Space, Qt::NoModifier}},
        {"<Return>", {Qt::Key_Return, Qt::NoModifier}},
        {"<Enter>", {Qt::Key_Enter, Qt::KeypadModifier}},
    };
    for (const QString& key : keys) {
        const auto found = std::find_if(std::begin(named), std::end(named), [&](const auto& n) {
            return key == QLatin1String(n.first);
        });
        if (found != std::end(named)) {
            click(found->second.first, found->second.second);
        } else if (key.startsWith(QLatin1Char('@'))) {
            const QString letter = key.mid(1);
            // Forty Tabs bound the search, so a letter that is greyed or missing ends in a failure
            // and not in an endless loop. With the focus on A, "@E" takes four Tabs; with the
            // focus already on the letter, none.
            for (int i = 0; i < 40 && focusName(f) != letter; ++i) {
                click(Qt::Key_Tab);
            }
            // A failure here returns from play() alone, so a caller that goes on has to ask
            // currentTestFailed() itself.
            QVERIFY2(focusName(f) == letter,
                     qPrintable(QStringLiteral("Tab never reached ") + letter));
        } else {
            for (const QChar c : key) {
                QTest::qWait(kKeyGap);
                QTest::keyClick(window, c.toLatin1());
            }
        }
    }
}

// The Return in the hint field starts the game and puts the focus on A, so keys appended to this
// list begin there.
const QStringList kJesusTyped = {QStringLiteral("Jesus"), QStringLiteral("<Tab>"),
                                 QStringLiteral("O Filho"), QStringLiteral("<Return>")};
// A mask is a space and a sign for each letter, five spaces, then the word's length. The number
// stays the same as letters are found: "Davi" solved is " D A V I     4".
const QString kJesusFresh = QStringLiteral(" _ _ _ _ _     5");

} // namespace

void KeyboardTest::keys_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("mask"); // "fresh": the drawn word's untouched mask
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("errorBoxes");
    // A braced list cannot be an operand of +, so this function turns it into a QStringList first.
    const auto after = [](const QStringList& first, const QStringList& then) {
        return first + then;
    };
    QTest::newRow("word Tab hint Return") << kJesusTyped << kJesusFresh << ""
                                          << "A" << 0;
    QTest::newRow("word Tab hint keypad Enter")
        << QStringList{"Jesus", "<Tab>", "O Filho", "<Enter>"} << kJesusFresh << ""
        << "A" << 0;
    // The focus starts in Palavra, so Tab and Backtab fill the hint first and come back for the
    // word.
    QTest::newRow("Return in Palavra")
        << QStringList{"<Tab>", "dica", "<Backtab>", "Jesus", "<Return>"} << kJesusFresh << ""
        << "A" << 0;
    QTest::newRow("Tab to Iniciar, Return")
        << QStringList{"Jesus", "<Tab>", "dica", "<Tab>", "<Return>"} << kJesusFresh << ""
        << "A" << 0;
    // With both fields empty the game draws the word itself, so the row cannot spell out its mask
    // and says "fresh" instead.
    QTest::newRow("Tab to Iniciar, Return, both fields empty")
        << QStringList{"<Tab>", "<Tab>", "<Return>"} << "fresh"
        << ""
        << "A" << 0;
    QTest::newRow("Tab to Iniciar, Space") << QStringList{"<Tab>", "<Tab>", "<Space>"} << "fresh"
                                           << ""
                                           << "A" << 0;
    // A refusal leaves the mask empty, shows one error box and puts the focus on the field at
    // fault: here the missing hint, further down the unplayable word.
    QTest::newRow("Return in Palavra without a hint is refused")
        << QStringList{"Jesus", "<Return>"} << ""
        << ""
        << "Dica" << 1;
    QTest::newRow("Return on Iniciar without a hint is refused")
        << QStringList{"Jesus", "<Tab>", "<Tab>", "<Return>"} << ""
        << ""
        << "Dica" << 1;
    QTest::newRow("an unplayable word is refused")
        << QStringList{"Wesley", "<Tab>", "dica", "<Return>"} << ""
        << ""
        << "Palavra" << 1;
    // A guessed letter is greyed and hands the focus to the next one, which is why guessing E ends
    // on F.
    QTest::newRow("Tab to a letter, Space")
        << after(kJesusTyped, {"@E", "<Space>"}) << " _ E _ _ _     5"
        << ""
        << "F" << 0;
    // One guess uncovers both places of the S in the word.
    QTest::newRow("a letter by Return")
        << after(kJesusTyped, {"@S", "<Return>"}) << " _ _ S _ S     5"
        << ""
        << "T" << 0;
    // Nothing moves the focus first, so Enter falls on A, which is not in the word and joins the
    // wrong letters.
    QTest::newRow("a letter by keypad Enter")
        << after(kJesusTyped, {"<Enter>"}) << kJesusFresh << "A, "
        << "B" << 0;
    QTest::newRow("typed letters make no guess")
        << after(kJesusTyped, {"JESUS", "jesus", "A"}) << kJesusFresh << ""
        << "A" << 0;
    // Space guesses A and moves on to B. Backtab then skips the greyed A and lands on Som, the
    // control before the letters.
    QTest::newRow("a greyed letter leaves the chain")
        << after(kJesusTyped, {"<Space>", "<Backtab>"}) << kJesusFresh << "A, "
        << "Som" << 0;
    QTest::newRow("the last letter goes on to the link")
        << after(kJesusTyped, {"@Z", "<Space>"}) << kJesusFresh << "Z, "
        << "www.example.com\r\n"
        << 0;
    // D leaves the focus on E, so "@A" has to go on past Z and the link, round through Nova
    // Palavra and Som, and back to A.
    QTest::newRow("a win leaves the focus on Nova Palavra")
        << QStringList{"Davi", "<Tab>",   "rei", "<Return>", "@D", "<Space>",
                       "@A",   "<Space>", "@V",  "<Space>",  "@I", "<Space>"}
        << " D A V I     4"
        << ""
        << "Nova Palavra" << 0;
    // Each Space guesses the focused letter and moves on: A, B, C and D miss, E hits, F and G
    // miss. The sixth miss ends the game, with the other letters still hidden.
    QTest::newRow("a loss leaves the focus on Nova Palavra")
        << QStringList{"Noe",     "<Tab>",   "arca",    "<Return>", "<Space>", "<Space>",
                       "<Space>", "<Space>", "<Space>", "<Space>",  "<Space>"}
        << " _ _ E     3"
        << "A, B, C, D, F, G, "
        << "Nova Palavra" << 0;
    // Backwards from A come Som and then Nova Palavra, where Return clears the mask.
    QTest::newRow("Nova Palavra by Return goes back to Palavra")
        << after(kJesusTyped, {"<Backtab>", "<Backtab>", "<Return>"}) << ""
        << ""
        << "Palavra" << 0;
}

void KeyboardTest::keys() {
    QFETCH(QStringList, keys);
    QFETCH(QString, mask);
    QFETCH(QString, wrong);
    QFETCH(QString, focus);
    QFETCH(int, errorBoxes);
    Harness h;
    const TestForm& f = *h.form;
    QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
    play(f, keys);
    // play() may have given up on a letter, and comparing the board after that would only add
    // misleading failures.
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(h.errors.size(), errorBoxes);
    // The word is known only once the game has drawn it, so the expected mask is built from it
    // here. The disabled Button1 shows that a game did start.
    if (mask == QLatin1String("fresh")) {
        QVERIFY(!f.Button1->isEnabled());
        mask = QString::fromStdU16String(BuildMask(f.game().PalavraSecreta()));
    }
    QCOMPARE(f.Label3->text(), mask);
    QCOMPARE(f.Label5->text(), wrong);
    QCOMPARE(focusName(f), focus);
}

namespace {

// A key held from `from` to `to` ms as a platform delivers it, its repeats every 40 ms after the
// first 660: "x11" a release and a press with one time, unmarked; "marked" the same pairs marked
// as repeats (Wayland, and X11 where Qt sees them); "presses" repeats as presses alone.
QList<KeyStep> held(quint64 from, quint64 to, const QString& how) {
    // held(1000, 2500, how) presses at 1000, repeats at 1660, 1700 and so on to 2460, 21 times in
    // all, and releases at 2500. A repeat due exactly at the release is left out.
    QList<KeyStep> steps{{QEvent::KeyPress, from, false}};
    for (quint64 at = from + 660; at < to; at += 40) {
        if (how != QLatin1String("presses")) {
            steps.append({QEvent::KeyRelease, at, how == QLatin1String("marked")});
        }
        steps.append({QEvent::KeyPress, at, how != QLatin1String("x11")});
    }
    steps.append({QEvent::KeyRelease, to, false});
    return steps;
}

} // namespace

void KeyboardTest::aHeldKeyActsOnce_data() {
    QTest::addColumn<QStringList>("before"); // played as in keys()
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<KeyStep>>("steps");
    QTest::addColumn<int>("guesses"); // in the whole game
    QTest::addColumn<QString>("focus");
    const QStringList davi = {"Davi", "<Tab>", "rei", "<Return>"};
    for (const QString how : {"x11", "marked", "presses"}) {
        const QByteArray on = " (" + how.toLatin1() + ")";
        QTest::newRow("Space held 1.5 s on A" + on)
            << davi << int(Qt::Key_Space) << held(1000, 2500, how) << 1 << "B";
        QTest::newRow("Return held 1.5 s on A" + on)
            << davi << int(Qt::Key_Return) << held(1000, 2500, how) << 1 << "B";
        // The held key itself starts the game here. Its repeats arrive with the focus already on A
        // and must not guess it, hence no guesses.
        QTest::newRow("Return held in Dica starts, guesses nothing" + on)
            << QStringList{"Davi", "<Tab>", "rei"} << int(Qt::Key_Return) << held(1000, 2500, how)
            << 0 << "A";
        // A, D and V are guessed beforehand and the held key adds I, which makes four. The win
        // moves the focus to Nova Palavra, and a repeat acting there would take the focus away
        // again.
        QTest::newRow("Space held on the winning letter leaves Nova Palavra alone" + on)
            << QStringList{"Davi", "<Tab>",   "rei", "<Return>", "<Space>",
                           "@D",   "<Space>", "@V",  "<Space>",  "@I"}
            << int(Qt::Key_Space) << held(1000, 2500, how) << 4 << "Nova Palavra";
    }
    // A key already down when the focus came: pressed on A, which a click took meanwhile.
    QTest::newRow("Space already down, released on B")
        << davi << int(Qt::Key_Space)
        << QList<KeyStep>{{QEvent::KeyPress, 1000, false},
                          {QEvent::KeyRelease, 1700, false},
                          {QEvent::KeyPress, 1700, false},
                          {QEvent::KeyRelease, 1900, false}}
        << 1 << "B";
    // Release and next press are 60 ms apart, so these are three real presses: A, B and C are
    // guessed and the focus ends on D.
    QTest::newRow("three quick separate Spaces")
        << davi << int(Qt::Key_Space)
        << QList<KeyStep>{{QEvent::KeyPress, 1000, false}, {QEvent::KeyRelease, 1060, false},
                          {QEvent::KeyPress, 1120, false}, {QEvent::KeyRelease, 1180, false},
                          {QEvent::KeyPress, 1240, false}, {QEvent::KeyRelease, 1300, false}}
        << 3 << "D";
    QTest::newRow("keypad Enter, once")
        << davi << int(Qt::Key_Enter)
        << QList<KeyStep>{{QEvent::KeyPress, 1000, false}, {QEvent::KeyRelease, 1090, false}} << 1
        << "B";
}

void KeyboardTest::aHeldKeyActsOnce() {
    QFETCH(QStringList, before);
    QFETCH(int, key);
    QFETCH(QList<KeyStep>, steps);
    QFETCH(int, guesses);
    QFETCH(QString, focus);
    Harness h;
    const TestForm& f = *h.form;
    QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
    play(f, before);
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    // Times far past those of the keys before, as the platform's clock would have them.
    constexpr quint64 kLater = 1'000'000'000;
    for (const KeyStep& step : steps) {
        // The events are built by hand because a test needs to choose both the repeat mark and the
        // time, the two things that tell a held key from a fresh press.
        QKeyEvent event(step.type, key, modifiers,
                        key == Qt::Key_Space ? QStringLiteral(" ") : QString(), step.repeat);
        event.setTimestamp(kLater + step.at);
        // Sent to the window and not to a control, so that the window's own handling picks the
        // receiver. sendEvent returns after delivery, so the results can be read straight after
        // the loop.
        QCoreApplication::sendEvent(f.windowHandle(), &event);
    }
    // Each guess sounds once, a hit or a miss.
    const auto guessed = h.sounds->count(QStringLiteral("play certa.wav")) +
                         h.sounds->count(QStringLiteral("play erro.wav"));
    // The log runs from the start of the game, so guesses made by the keys in before are counted
    // as well.
    QCOMPARE(guessed, guesses);
    QCOMPARE(focusName(f), focus);
    QCOMPARE(h.errors.size(), 0);
}

void KeyboardTest::tabGoesThroughTheBoardInItsOrder() {
    // The chain Tab follows, as Qt walks it: hidden and greyed controls are passed over.
    const auto chain = [](const TestForm& f) {
        QStringList order;
        QWidget* w = f.Edit1;
        // The chain is a ring, so the walk ends on coming back to Edit1. The test stands at the
        // bottom because it would be true at once at the top.
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()) {
                order.append(qobject_cast<QLineEdit*>(w) ? w->accessibleName() : [&] {
                    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                        return b->text();
                    }
                    // Whatever is neither a field nor a button is taken to be a label; a new kind
                    // of control in the chain needs its own case before this cast. Trimming drops
                    // the line break after the link's address.
                    return static_cast<QLabel*>(w)->text().trimmed();
                }());
            }
            w = w->nextInFocusChain();
        } while (w != f.Edit1);
        return order;
    };
    Harness h;
    // The fields have no caption to list them by, so the test gives them names of its own.
    h.form->Edit1->setAccessibleName(QStringLiteral("Palavra"));
    h.form->Edit2->setAccessibleName(QStringLiteral("Dica"));
    const QStringList idle = {"Palavra", "Dica", "Iniciar", "Nova Palavra", "Som"};
    QCOMPARE(chain(*h.form), idle);
    h.start(QStringLiteral("Jesus"), QStringLiteral("dica"));
    // During a game both fields and Iniciar drop out of the chain, while the letters and the link
    // join it.
    QStringList playing = {"Nova Palavra", "Som"};
    for (const QChar letter : kBoardLetters) {
        playing.append(letter);
    }
    playing.append(QStringLiteral("www.example.com"));
    QCOMPARE(chain(*h.form), playing);
    // Both letters are in the word, so this shows that hits, too, leave the chain.
    h.guess(u"EJ");
    playing.removeOne(QStringLiteral("E"));
    playing.removeOne(QStringLiteral("J"));
    QCOMPARE(chain(*h.form), playing);
}

void KeyboardTest::theFocusMarkIsDrawn() {
    // The focused letter shows the game's navy around it; the one beside it does not.
    Harness h;
    h.start(QStringLiteral("Jesus"), QStringLiteral("dica"));
    const auto navy = [](QWidget* w) {
        const QImage image = w->grab().toImage();
        int found = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Adds one for each pixel that is clearly blue with little red or green; the
                // margins let the edges' blended shades count as well.
                found += c.blue() > 0x60 && c.red() < 0x40 && c.green() < 0x40;
            }
        }
        return found;
    };
    Label* a = h.letter(u'A');
    Label* b = h.letter(u'B');
    QCOMPARE(QApplication::focusWidget(), a);
    // More pixels than the label is high means more than a single one-pixel line down one side, so
    // a few stray dots do not pass for a mark.
    QVERIFY(navy(a) > a->height());
    QCOMPARE(navy(b), 0);
}

} // namespace forca::testing

FORCA_TEST_MAIN(forca::testing::KeyboardTest)
#include "KeyboardTest.moc"
