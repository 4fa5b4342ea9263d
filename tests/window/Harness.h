// SPDX-License-Identifier: MIT
// A game window with fake sound players, a recorded link opener and a recorded error box.
#pragma once

#include "Application.h"
#include "FakePlayer.h"
#include "Label.h"
#include "TestForm.h"
#include "Unit1Tables.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace forca::testing {

// Shows a TestForm whose sounds, opened links and error boxes end up in lists a test can read
// afterwards. The constructor wires the hooks first, then builds, loads and shows the form, and
// the helpers drive it with mouse clicks. The hooks capture this, so the object must stay where it
// was built; form is declared last and so is destroyed before the lists.
struct Harness {
    std::shared_ptr<QStringList> sounds = std::make_shared<QStringList>();
    FakeSound fakeSound{sounds};
    QList<QUrl> opened;
    QStringList errors; // "title|text"
    std::unique_ptr<TestForm> form;

    explicit Harness(FormSettings settings = {}) {
        // The seed and the link opener replace what the caller passed; the site and the sound
        // loader are filled in only when left empty.
        settings.seed = 7;
        if (settings.site.isEmpty()) {
            settings.site = QUrl(QStringLiteral("https://www.example.com/"));
        }
        if (!settings.loadSound) {
            settings.loadSound = [this] { return &fakeSound; };
        }
        settings.openUrl = [this](const QUrl& url) { opened.append(url); };
        static_cast<Application*>(qApp)->setErrorBox(
            [this](const QString& title, const QString& text) {
                errors.append(title + QLatin1Char('|') + text);
            });
        form = std::make_unique<TestForm>(std::move(settings));
        // At once rather than after the first frame, so that every cue a test asks is heard.
        form->loadSound();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    ~Harness() {
        // The application outlives this object, so the hook that captured this is swapped for one
        // that does nothing.
        static_cast<Application*>(qApp)->setErrorBox([](auto&&...) {});
    }

    Label* letter(char16_t key) const {
        const auto place = kBoardLetters.find(key);
        // A key's position in kBoardLetters is also its index in letters.
        return place == std::u16string_view::npos ? nullptr : form->letters.at(place);
    }

    void click(QWidget* w) const { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    void guess(QStringView keys) const {
        for (const QChar key : keys) {
            click(letter(key.unicode()));
        }
    }

    void start(const QString& word, const QString& hint) {
        form->Edit1->setText(word);
        form->Edit2->setText(hint);
        click(form->Button1);
    }

    QString mask() const { return QString::fromStdU16String(form->game().Mascara()); }
};

} // namespace forca::testing
