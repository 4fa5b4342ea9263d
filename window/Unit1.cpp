// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "Accessible.h"
#include "Announcer.h"
#include "Application.h"
#include "BannerHost.h"
#include "Geometry.h"
#include "HeldKeys.h"
#include "Label.h"
#include "Placement.h"
#include "ReturnPress.h"
#include "ScreenScale.h"
#include "Spoken.h"
#include "Unit1Tables.h"
#include "WholePixels.h"
#include "WindowPalette.h"
#include "WordList.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace forca {

namespace {
[[noreturn]] void refuse(const QString& message) {
    throw std::runtime_error(message.toStdString());
}
} // namespace

TForm1::TForm1(FormSettings settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      settings_(std::move(settings)), voices_(settings_.loadSound), generator_(settings_.seed),
      game_(*this) {
    setWindowTitle(QStringLiteral("Forca da Zubeca"));
    shrink = Shrink(shrinkToFitScreen(kWindowSize, kDesignedPlace));
    setFixedSize(shrink(kWindowSize));
    placeOnScreen(*this, kDesignedPlace);
    setPalette(windowPalette());
    setAutoFillBackground(true);

    installAccessibility(staticMetaObject);
    CreateControls();
    DescribeControls();
    for (const SoundClip& clip : kSoundClips) {
        this->*clip.player = voices_.makePlayer();
    }

    const auto handle = [this](auto* control, auto signal, auto handler) {
        connect(control, signal, this, [handler] { Application::dispatch(handler); });
    };
    handle(Button1, &QPushButton::clicked, [this] { Button1Click(Button1); });
    handle(Button2, &QPushButton::clicked, [this] { Button2Click(Button2); });
    handle(Label9, &Label::clicked, [this] { Label9Click(Label9); });
    // Return in either field is "Iniciar" while it can be pressed.
    for (QLineEdit* field : {Edit1, Edit2}) {
        handle(field, &QLineEdit::returnPressed, [this] {
            if (Button1->isEnabled()) {
                Button1Click(Button1);
            }
        });
    }
    pressOnReturn(*Button1);
    pressOnReturn(*Button2);
    dropHeldKeys(*this);
    alignUpdatesToWholePixels(*this);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        handle(letters[i], &Label::clicked,
               [this, letter = letters[i], key = kLetterBoard[i].letter] {
                   LetterClick(letter, key);
               });
    }

    FormCreate(this);
    Edit1->setFocus();
}

TForm1::~TForm1() {
    FormDestroy(this);
}

void TForm1::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!bannerRequested_) {
        bannerRequested_ = true;
        // A moment after the window is on screen, so neither the sound libraries nor the browser
        // compete with the first frame; no cue can be asked before "Iniciar" anyway, and one that
        // is loads the sound module itself.
        constexpr std::chrono::milliseconds kMoment(400);
        QTimer::singleShot(kMoment, this, [this] {
            loadSound();
            loadBanner();
        });
    }
}

void TForm1::loadSound() {
    voices_.load();
}

bool TForm1::loadBanner() {
    return WebBrowser1->load(settings_.loadBanner, settings_.openUrl);
}

void TForm1::FormCreate(QObject*) {
    WebBrowser1->navigate(settings_.bannerPage);
    Button1->setEnabled(true);
    game_.Reset();
    Label3->setText({});
    Edit1->show();
    Edit2->setEnabled(true);
    Edit1->clear();
    Edit1->setEchoMode(QLineEdit::Normal);
    Edit2->clear();
    Label1->show();
    DesativaLabels();
    const QDir sounds(settings_.soundDir);
    for (const SoundClip& clip : kSoundClips) {
        (this->*clip.player)->open(sounds.filePath(QLatin1String(clip.file)));
    }
    for (const FigurePicture& part : kFigure) {
        (this->*part.picture)->show();
    }
    Label8->setText({});
    Label3->show();
    Label5->setText({});
    Label6->setText({});
    Label7->hide();
    Label4->hide();
}

void TForm1::FormDestroy(QObject*) {
    for (const SoundClip& clip : kSoundClips) {
        if (const auto& player = this->*clip.player) {
            player->close();
        }
    }
}

void TForm1::Button1Click(QObject*) {
    // Checked before anything changes, so a refused start leaves the window as it was.
    if (!Edit1->text().isEmpty()) {
        if (!isPlayable(Edit1->text().toStdU16String())) {
            Edit1->setFocus();
            Edit1->selectAll();
            refuse(kWordUnplayable);
        }
        if (Edit2->text().isEmpty()) {
            Edit2->setFocus();
            refuse(kHintMissing);
        }
    }
    // Taken off the control it is on, which the start hides or greys: Qt would pass it along the
    // chain, and a screen reader would name each control it passes.
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    Button1->setEnabled(false);
    // From here the field is hidden; it must not hand the word to assistive technology either.
    Edit1->setEchoMode(QLineEdit::NoEcho);
    if (Edit1->text().isEmpty()) {
        Edit1->setText(QString::fromStdU16String(Palvraaleatoria(generator_)));
        Edit2->setText(kFixedHint);
    }
    Edit1->hide();
    Label1->hide();
    Edit2->setEnabled(false);
    game_.Start(Edit1->text().toStdU16String());
    // Told before the focus lands, which a screen reader would name first.
    announcer->say(spokenStart(Edit2->text(), Label3->text()));
    // The board's first letter: where a keyboard player guesses from. The rest of the board is
    // lit after it: a screen reader that has fallen behind the typing drops what waits in its
    // queue (the notification among it) when a focus arrives behind more than 50 events.
    letters.front()->setGreyed(false);
    letters.front()->setFocus(Qt::TabFocusReason);
    AtivaLabels();
}

void TForm1::Button2Click(QObject*) {
    FormCreate(this);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::Label9Click(QObject* Sender) {
    if (qobject_cast<QLabel*>(Sender)) {
        settings_.openUrl(settings_.site);
    }
}

void TForm1::LetterClick(Label* letter, char16_t Key) {
    const bool wasOver = game_.over();
    const std::int32_t errorsBefore = game_.NumErros();
    // The verdict is told first, then the board greys, then the focus moves on: a screen reader
    // names the next control only once it has the whole turn, so a player who presses on at once
    // neither misses the verdict nor finds the reader still busy with the board.
    guessing_ = true;
    game_.Verifica(Key);
    if (!wasOver) {
        announcer->say(spokenTurn({QChar(Key), game_.NumErros() > errorsBefore, game_.NumErros(),
                                   Label3->text(), Label8->text(),
                                   QString::fromStdU16String(game_.PalavraSecreta())}));
    }
    for (const auto& change : std::exchange(afterVerdict_, {})) {
        change();
    }
    guessing_ = false;
    QWidget* const focused = focusWidget();
    if (game_.over()) {
        Button2->setFocus(Qt::OtherFocusReason);
    } else if (letter->hasFocus()) {
        focusAfter(letter);
    }
    letter->setEnabled(false);
    // The letter the greying spared, now that the focus has left it.
    if (game_.over() && std::find(letters.begin(), letters.end(), focused) != letters.end()) {
        focused->setEnabled(false);
    }
}

void TForm1::afterVerdict(std::function<void()> change) {
    if (guessing_) {
        afterVerdict_.push_back(std::move(change));
    } else {
        change();
    }
}

void TForm1::focusAfter(QWidget* control) {
    // As Tab would go from it: to the next control that takes the focus.
    for (QWidget* next = control->nextInFocusChain(); next != control;
         next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(this)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TForm1::grey(const std::vector<Label*>& controls) {
    // Greying the control with the focus passes the focus on, letter after letter: during a guess
    // that control waits for the guess to move the focus, otherwise the focus goes first.
    QWidget* const focused = focusWidget();
    const bool onThem = std::find(controls.begin(), controls.end(), focused) != controls.end();
    if (onThem && !guessing_) {
        Button2->setFocus(Qt::OtherFocusReason);
    }
    for (Label* control : controls) {
        if (!guessing_ || control != focused) {
            control->setGreyed(true);
        }
    }
}

void TForm1::AtivaLabels() {
    for (Label* label : labels) {
        label->setGreyed(false);
    }
}

void TForm1::DesativaLabels() {
    grey(labels);
}

} // namespace forca
