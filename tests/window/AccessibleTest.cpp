// SPDX-License-Identifier: MIT
#include "Harness.h"
#include "TestMain.h"

#include <QAccessible>

namespace forca::testing {

// The window as assistive technology sees it, through Qt's accessibility interfaces.
class AccessibleTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void theWindowIsAFrameNamedByItsCaption();
    void lettersAreButtonsThatPlayLikeClicks();
    void aGreyedLetterIgnoresItsAction();
    void fieldsAndDisplaysAreNamed();
    void siteLinkActsOnlyWhileEnabled();
    void theHiddenWordIsNotReadable();
    // Qt Test pairs this with the slot of the same name without _data: it runs first to fill the
    // rows, and the slot then runs once for each row.
    void aListenerIsToldEachTurn_data();
    void aListenerIsToldEachTurn();
};

namespace {

QAccessibleInterface* of(QObject* object) {
    // The interface belongs to Qt's accessibility cache, so callers must not delete it. The result
    // is null for an object that has no interface.
    return QAccessible::queryAccessibleInterface(object);
}

QString name(QObject* object) {
    // Dereferences without a check, so it is meant for widgets known to have an interface; an
    // event filter that meets arbitrary widgets has to test for null first.
    return of(object)->text(QAccessible::Name);
}

// Every interface under `root`, depth first, as a client walking the tree finds them.
QList<QAccessibleInterface*> descendants(QAccessibleInterface* root) {
    // The root itself is not in the list. Each child is followed by its whole subtree before its
    // next sibling.
    QList<QAccessibleInterface*> found;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        found.append(child);
        found.append(descendants(child));
    }
    return found;
}

// Gives the first match in tree order, or null, which press() turns into a test failure. The name
// must match exactly, so "A" finds the letter and not a longer caption containing it. The
// const_cast is there because Qt's query takes a non-const QObject; nothing is changed through it.
QAccessibleInterface* find(const TestForm& form, QAccessible::Role role, const QString& name) {
    for (QAccessibleInterface* i : descendants(of(const_cast<TestForm*>(&form)))) {
        if (i->role() == role && i->text(QAccessible::Name) == name) {
            return i;
        }
    }
    return nullptr;
}

// A failed QVERIFY returns from this function alone, so a caller that goes on to further steps
// must ask QTest::currentTestFailed(). The control's state is deliberately not looked at: tests
// press greyed controls to see that nothing happens, and these must still list the press action.
void press(QAccessibleInterface* control) {
    QVERIFY(control);
    QAccessibleActionInterface* actions = control->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Nothing waits after this call and the callers compare results straight away, so the action
    // must have had its effect by the time it returns.
    actions->doAction(QAccessibleActionInterface::pressAction());
}

void pressLetters(const Harness& h, QStringView keys) {
    for (const QChar key : keys) {
        // Looked up afresh for each key. A key with no button of that name gives null and ends the
        // run at the check below.
        press(find(*h.form, QAccessible::Button, key));
        if (QTest::currentTestFailed()) {
            return;
        }
    }
}

// What a player can see and hear of a game so far.
QStringList outcome(const Harness& h) {
    // Each value has a fixed place in the list, so two games can be compared with one QCOMPARE and
    // a mismatch reports the index that differs.
    const TestForm& f = *h.form;
    QStringList seen = {f.Label3->text(), f.Label4->text(), f.Label5->text(),
                        f.Label6->text(), f.Label8->text(), h.sounds->join(u',')};
    for (const Label* letter : f.letters) {
        // A greyed letter becomes "-", so the list records which letters are still open as well as
        // their captions.
        seen.append(letter->isEnabled() ? letter->text() : QStringLiteral("-"));
    }
    for (const FigurePicture& part : kFigure) {
        seen.append((f.*part.picture)->isVisible() ? QStringLiteral("+") : QStringLiteral("-"));
    }
    return seen;
}

// What a screen reader is sent, in the order sent: each showing of the notification, by the text
// it then carries, where the focus goes, and letters greying (a run of them as one line).
// (Offscreen, Qt has no bridge to pass its accessibility events to; the events behind them are
// watched instead.)
class Listener : public QObject {
  public:
    static inline const QString kGreyed = QStringLiteral("greyed");
    QStringList heard;

    // A filter on the application sees the events of every widget, but only from this moment on.
    // Whatever the window did while being built and shown before is not recorded.
    Listener() { qApp->installEventFilter(this); }
    ~Listener() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        QAccessibleInterface* i = widget ? of(widget) : nullptr;
        if (!i) {
            // False lets the event go on to its receiver, here and at the end: listening must not
            // change how the game behaves.
            return false;
        }
        if (event->type() == QEvent::Show && i->role() == QAccessible::Notification) {
            // The text is read as the widget is shown. A notification that changed its text while
            // already visible would leave no entry.
            heard.append(i->text(QAccessible::Name));
        } else if (event->type() == QEvent::FocusIn) {
            heard.append(QStringLiteral("focus ") + i->text(QAccessible::Name));
        } else if (event->type() == QEvent::EnabledChange && !widget->isEnabled() &&
                   i->role() == QAccessible::Button && i->text(QAccessible::Name).size() == 1 &&
                   heard.value(heard.size() - 1) != kGreyed) {
            // The one-character name keeps "Iniciar" and "Nova Palavra" out. Only the last entry
            // is compared, so a focus change or a notification between two greyings splits them
            // into two entries. On an empty list value(-1) gives an empty string, and the first
            // greying is recorded.
            heard.append(kGreyed);
        }
        return false;
    }
};

} // namespace

void AccessibleTest::theWindowIsAFrameNamedByItsCaption() {
    Harness h;
    QAccessibleInterface* window = of(h.form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Forca da Zubeca"));
}

void AccessibleTest::lettersAreButtonsThatPlayLikeClicks() {
    // Every letter is found by its role and name, and only the two push buttons besides.
    Harness h;
    QStringList buttons;
    for (QAccessibleInterface* i : descendants(of(h.form.get()))) {
        if (i->role() == QAccessible::Button) {
            buttons.append(i->text(QAccessible::Name));
        }
    }
    // The tree order need not be the order of kLetterBoard, so both lists are sorted. Comparing
    // whole lists also catches a duplicate or an unexpected button.
    buttons.sort();
    QStringList expected = {QStringLiteral("Iniciar"), QStringLiteral("Nova Palavra")};
    for (const LetterPlace& place : kLetterBoard) {
        expected.append(QChar(place.letter));
    }
    expected.sort();
    QCOMPARE(buttons, expected);

    // A lost game, a won game and a game after a refused start, by clicks and by actions.
    const QStringList games[][2] = {
        {{QStringLiteral("Noé"), QStringLiteral("arca")}, {QStringLiteral("EABCDFGH")}},
        {{QStringLiteral("Jesus"), QStringLiteral("dica")}, {QStringLiteral("JAESBUC")}},
        {{QStringLiteral("Jesus"), QString()}, {QStringLiteral("JESU")}},
    };
    // Some keys go past the end of the game. With "Noé", E hits, A B C D F G are the six misses
    // that lose, and H comes after the loss. With "Jesus", U completes the word and C comes after
    // the win. Both ways of playing must treat these late keys alike.
    for (const auto& game : games) {
        const QString keys = game[1].front();
        Harness clicked;
        clicked.start(game[0][0], game[0][1]);
        clicked.guess(keys);
        Harness acted;
        acted.start(game[0][0], game[0][1]);
        pressLetters(acted, keys);
        QCOMPARE(outcome(acted), outcome(clicked));
        QCOMPARE(acted.form->game().NumErros(), clicked.form->game().NumErros());
    }
}

void AccessibleTest::aGreyedLetterIgnoresItsAction() {
    Harness h;
    QAccessibleInterface* a = find(*h.form, QAccessible::Button, QStringLiteral("A"));
    QVERIFY(a);
    QVERIFY(a->state().disabled);
    // No game has started yet, so this press must neither count an error nor list a wrong letter.
    press(a);
    QCOMPARE(h.form->game().NumErros(), 0);
    QVERIFY(h.form->Label5->text().isEmpty());

    h.start(QStringLiteral("Jesus"), QStringLiteral("dica"));
    QVERIFY(!a->state().disabled);
    // The first press is a miss and greys the letter; the second then meets a greyed letter. One
    // error and a single "A, " show that it was ignored.
    press(a);
    press(a);
    QCOMPARE(h.form->game().NumErros(), 1);
    QCOMPARE(h.form->Label5->text(), QStringLiteral("A, "));
    QVERIFY(a->state().disabled);
}

void AccessibleTest::fieldsAndDisplaysAreNamed() {
    Harness h;
    const TestForm& f = *h.form;
    QCOMPARE(name(f.Edit1), QStringLiteral("Palavra"));
    QCOMPARE(name(f.Edit2), QStringLiteral("Dica"));
    for (const FigurePicture& part : kFigure) {
        QCOMPARE(name(f.*part.picture), QString::fromUtf16(part.name));
    }
    // With nothing on display the name is the description alone; once there is text, it follows
    // after a comma.
    QCOMPARE(name(f.Label3), QStringLiteral("Palavra a adivinhar"));

    h.start(QStringLiteral("Noé"), QStringLiteral("arca"));
    h.guess(u"EA");
    QCOMPARE(name(f.Label3), QStringLiteral("Palavra a adivinhar, _ _ E 3"));
    // The label's own text ends in a space, "A, ", which the name drops.
    QCOMPARE(name(f.Label5), QStringLiteral("Letras erradas, A,"));
    QCOMPARE(name(f.Label6), QStringLiteral("Número de erros, 1"));
    QCOMPARE(name(f.Label7), QStringLiteral("Erros"));
    // A listener tells the parts left from those taken by their state.
    QVERIFY(of(f.perd)->state().invisible);
    QVERIFY(!of(f.pere)->state().invisible);

    // A was already the first miss; these five bring the errors to six and lose the game.
    h.guess(u"BCDFG");
    QCOMPARE(name(f.Label8),
             QStringLiteral("Resultado, Você perdeu a cabeça.A palavra correta era"));
    QCOMPARE(name(f.Label4), QStringLiteral("Resposta, NOE"));

    h.click(f.Button2);
    h.start(QStringLiteral("Davi"), QStringLiteral("rei"));
    h.guess(u"DAVI");
    QCOMPARE(name(f.Label8), QStringLiteral("Resultado, Você ganhou está livre da forca."));
}

void AccessibleTest::siteLinkActsOnlyWhileEnabled() {
    Harness h;
    QAccessibleInterface* link =
        find(*h.form, QAccessible::Link, QStringLiteral("www.example.com"));
    QVERIFY(link);
    // Ties the link found by name to the label it stands for, not some other widget with the same
    // text.
    QCOMPARE(link->object(), h.form->Label9);
    press(link);
    QVERIFY(h.opened.isEmpty());
    h.start(QStringLiteral("Jesus"), QStringLiteral("dica"));
    press(link);
    // Exactly one address: the press made before the game started was dropped, not kept for later.
    QCOMPARE(h.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.example.com/"))});
}

void AccessibleTest::theHiddenWordIsNotReadable() {
    for (const QString& word : {QStringLiteral("Jesus"), QString()}) {
        Harness h;
        QAccessibleInterface* field = of(h.form->Edit1);
        h.start(word, QStringLiteral("dica"));
        // Without text in the field the empty results below would prove nothing. This must hold
        // for the empty word too.
        QVERIFY(!h.form->Edit1->text().isEmpty());
        QCOMPARE(field->text(QAccessible::Value), QString());
        QAccessibleTextInterface* text = field->textInterface();
        QVERIFY(text);
        // The number of characters may be given away; what they are may not.
        QCOMPARE(text->text(0, text->characterCount()), QString());
        // Qt needs somewhere to write the bounds of the line; their values are not compared.
        int start = 0, end = 0;
        QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QString());
        QCOMPARE(name(h.form->Edit1), QStringLiteral("Palavra"));

        // The next word is typed in the open again.
        h.click(h.form->Button2);
        h.form->Edit1->setText(QStringLiteral("Davi"));
        // The same interface now gives the text, so the blanks above came from hiding the word and
        // not from a field that never reports its value.
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("Davi"));
    }
}

void AccessibleTest::aListenerIsToldEachTurn_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("heard");
    const QString blank3 = QStringLiteral("3 letras, traço, traço, traço.");
    // miss('B', 1) gives "B não tem na palavra. 1 erro. " and then blank3; from two errors on the
    // plural is used. It ends with blank3, so it suits only a three-letter word with nothing found
    // yet.
    const auto miss = [&](char letter, int errors) {
        return QStringLiteral("%1 não tem na palavra. %2. ")
                   .arg(QLatin1Char(letter))
                   .arg(errors == 1 ? QStringLiteral("1 erro")
                                    : QStringLiteral("%1 erros").arg(errors)) +
               blank3;
    };
    // The letters are pressed by their action, as a screen reader's user may: only the one that
    // has the focus passes it on when it greys. Each verdict comes before the focus moves on; at
    // the end the board greys in between, all but the letter with the focus.
    const QString greyed = Listener::kGreyed;
    // The focus starts on A, so X and D grey without moving it. Pressing A sends it to B before A
    // greys. B is never pressed and still has the focus at the win, so it greys last, after the
    // focus has gone to "Nova Palavra".
    QTest::newRow("a miss, hits, a win")
        << "Davi"
        << "XDAVI"
        << QStringList{"focus Iniciar",
                       "Jogo iniciado. Dica, dica. 4 letras, traço, traço, traço, traço.",
                       "focus A",
                       "X não tem na palavra. 1 erro. 4 letras, traço, traço, traço, traço.",
                       greyed,
                       "D tem na palavra. 4 letras, D, traço, traço, traço.",
                       greyed,
                       "A tem na palavra. 4 letras, D, A, traço, traço.",
                       "focus B",
                       greyed,
                       "V tem na palavra. 4 letras, D, A, V, traço.",
                       greyed,
                       "I tem na palavra. Você ganhou está livre da forca. A palavra era Davi.",
                       greyed,
                       "focus Nova Palavra",
                       greyed};
    // Misses one to five share one form. The sixth loses the game and is written out in the row,
    // as its text carries the result instead of the blanks.
    QStringList misses;
    for (const auto& [letter, errors] :
         {std::pair{'B', 1}, {'C', 2}, {'D', 3}, {'F', 4}, {'G', 5}}) {
        misses << miss(letter, errors) << greyed;
    }
    // Neither A nor a letter of the word is among the keys, so the focus stays on A until the end
    // and every miss reads out the same three blanks.
    QTest::newRow("misses, a loss")
        << "Noé"
        << "BCDFGH"
        << QStringList{"focus Iniciar", "Jogo iniciado. Dica, dica. " + blank3, "focus A"} +
               misses +
               QStringList{"H não tem na palavra. 6 erros. Você perdeu a cabeça. A palavra correta "
                           "era Noé.",
                           greyed, "focus Nova Palavra", greyed};
}

void AccessibleTest::aListenerIsToldEachTurn() {
    QFETCH(QString, word);
    QFETCH(QString, keys);
    QFETCH(QStringList, heard);
    Harness h;
    // Declared after the harness so that the first entry comes from start(), and destroyed before
    // it, so that closing the window is not heard.
    Listener listener;
    h.start(word, QStringLiteral("dica"));
    pressLetters(h, keys);
    // The whole list must match in order: an extra, missing or early announcement fails the row.
    QCOMPARE(listener.heard, heard);
}

} // namespace forca::testing

FORCA_TEST_MAIN(forca::testing::AccessibleTest)
#include "AccessibleTest.moc"
