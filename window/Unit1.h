// SPDX-License-Identifier: MIT
// The game window: its controls, the handlers that reset it, start a game and pass letters to
// the rules, and the binding of the rules' display to the controls.
#pragma once

#include "BannerView.h"
#include "Display.h"
#include "Game.h"
#include "Shrink.h"
#include "SoundLoader.h"
#include "SoundPlayer.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <random>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forca {

class Announcer;
class BannerHost;
class Label;

inline const QString kFixedHint = QStringLiteral("Única dica é uma Palavra da Bíblia");
inline const QString kHintMissing = QStringLiteral("Você deve informar uma dica");
inline const QString kWordUnplayable =
    QStringLiteral("A palavra deve ter só letras de A a Z, com ou sem acento, exceto W e Y");

// What the window takes from outside; the start-up gives the real thing, tests replace it.
struct FormSettings {
    unsigned seed = 0;
    QString soundDir;
    QUrl bannerPage;
    QUrl site;
    // The two modules, asked for a moment after the window is first on screen so that neither
    // delays the first frame; either may give nothing, and the game goes on without it.
    std::function<SoundFactory*()> loadSound;
    std::function<BannerFactory*()> loadBanner;
    std::function<void(const QUrl&)> openUrl;
};

// The window's controls keep the names the game was designed with; what each one is:
//   TForm1        the game's one window
//   Label1, Edit1 the "Palavra" caption and the secret word's field (hidden while a game runs)
//   Label2, Edit2 the "Dica" caption and the hint's field
//   Label3        the mask: the word's letters found so far, and its length
//   Label6        the error count;  Label7 its "Erros" heading
//   Label5        the wrong letters tried so far
//   Label8        the outcome message after a win or a loss
//   Label4        the answer shown after a loss
//   Label9        the site link at the bottom right
//   letters       the 24 letter labels A to Z (no W, no Y), clicked to guess
//   Button1       "Iniciar", starts a game;  Button2 "Nova Palavra", resets the window
//   CheckBox1     "Som", the sound switch
//   Image1        the gallows;  cabeca, corpo, brae, brad, pere, perd the figure's six parts
//   WebBrowser1   the advertising strip
//   media_certo, media_errado, media_aplausos, media_vaia  the players of the four cues
class TForm1 : public QWidget, private Display {
    Q_OBJECT
  public:
    explicit TForm1(FormSettings settings, QWidget* parent = nullptr);
    ~TForm1() override;

  protected:
    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Label9Click(QObject* Sender);
    // One handler for the 24 letters; each passes the letter its board place gives it.
    void LetterClick(Label* letter, char16_t Key);
    void AtivaLabels();
    void DesativaLabels();

    // Each module is brought in once the window is on screen (the banner's once its page's origin
    // answers); loadBanner is true when there is a banner module to ask for.
    void loadSound();
    bool loadBanner();

    const Game& game() const { return game_; }

    // The controls, in the order the window holds them. The tables in Unit1Tables.h name some of
    // them by member pointer.
    friend struct FormTables;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    Label* Label1;
    Label* Label2;
    Label* Label3;
    QPushButton* Button1;
    Label* Label6;
    Label* Label7;
    QLabel* Image1;
    QLabel* cabeca;
    QLabel* corpo;
    QLabel* brad;
    QLabel* perd;
    QLabel* pere;
    QLabel* brae;
    Label* Label5;
    QPushButton* Button2;
    std::vector<Label*> letters;
    std::unique_ptr<SoundPlayer> media_certo;
    std::unique_ptr<SoundPlayer> media_errado;
    Label* Label4;
    Label* Label8;
    QCheckBox* CheckBox1;
    BannerHost* WebBrowser1;
    Label* Label9;
    std::unique_ptr<SoundPlayer> media_aplausos;
    std::unique_ptr<SoundPlayer> media_vaia;

    // Every label the window owns, in that order (taken from the window itself: the labels are
    // created in it); the pictures are not labels.
    std::vector<Label*> labels;

    // What a screen reader is told after a start and each guess.
    Announcer* announcer;

    // The factor the layout is drawn at: 1 wherever the window fits its screen.
    Shrink shrink;

    void paintEvent(QPaintEvent* event) override;

  private:
    void CreateControls();
    // Names and roles for assistive technology; nothing visible.
    void DescribeControls();
    int maskRoom() const;
    int maskWidth(const QString& text, const QFont& font) const;
    // Keeps the mask inside the window, tightening its letters if it would run past the edge.
    void fitMask();
    SoundPlayer& player(Cue cue);
    void grey(const std::vector<Label*>& controls);
    void focusAfter(QWidget* control);
    // During a guess, greying the board waits until its verdict has been told.
    void afterVerdict(std::function<void()> change);

    // Display
    void setMask(const std::u16string& text) override;
    std::u16string mask() const override;
    void hideMask() override;
    void setErrorCount(const std::u16string& text) override;
    std::u16string wrongLetters() const override;
    void setWrongLetters(const std::u16string& text) override;
    void showErrorsHeading() override;
    void hideFigurePart(FigurePart part) override;
    void setOutcome(const std::u16string& text) override;
    void setAnswer(const std::u16string& text) override;
    void showAnswer() override;
    void disableLabels() override;
    void disableLetters() override;
    bool soundOn() const override;
    void playCue(Cue cue) override;

    FormSettings settings_;
    // Made before the players it hands out, so it outlives them.
    SoundLoader voices_;
    std::mt19937 generator_;
    Game game_;
    bool bannerRequested_ = false;
    bool guessing_ = false;
    std::vector<std::function<void()>> afterVerdict_;
};

} // namespace forca
