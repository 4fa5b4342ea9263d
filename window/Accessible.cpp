// SPDX-License-Identifier: MIT
#include "Accessible.h"

#include "Announcer.h"
#include "Label.h"

#include <QAccessibleWidget>

namespace forca {

namespace {

// The class name of the game's main window, told once by the window itself.
const char* mainWindowClass = nullptr;

QAccessible::Role roleOf(Label::Kind kind) {
    // Indexed by the kind, in its order.
    constexpr QAccessible::Role roles[] = {QAccessible::StaticText, QAccessible::Button,
                                           QAccessible::Link};
    return roles[static_cast<int>(kind)];
}

class AccessibleLabel : public QAccessibleWidget {
  public:
    explicit AccessibleLabel(Label* label) : QAccessibleWidget(label) {}

    // Asked afresh: the window may name a label's kind after Qt first asked about it.
    QAccessible::Role role() const override { return roleOf(label()->kind()); }

    // "Caption, text", or either alone; line breaks and runs of blanks read as one space. No
    // colon: a screen reader reads it out as a word.
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) {
            return QAccessibleWidget::text(t);
        }
        const QString shown = label()->text().simplified().remove(QLatin1Char(':'));
        const QString caption = label()->accessibleName();
        if (caption.isEmpty() || shown.isEmpty()) {
            return caption.isEmpty() ? shown : caption;
        }
        return caption + QStringLiteral(", ") + shown;
    }

    QStringList actionNames() const override {
        if (label()->kind() == Label::Kind::Text) {
            return QAccessibleWidget::actionNames();
        }
        return {pressAction()};
    }

    void doAction(const QString& action) override {
        if (label()->kind() != Label::Kind::Text && action == pressAction()) {
            label()->press();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy()) {
            found.append(
                {QAccessible::queryAccessibleInterface(label()->buddy()), QAccessible::Labelled});
        }
        return found;
    }

  private:
    Label* label() const { return static_cast<Label*>(widget()); }
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(Label::staticMetaObject.className())) {
        return new AccessibleLabel(static_cast<Label*>(object));
    }
    if (className == QLatin1String(Announcer::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    // A plain widget would pass for a filler; this one is the game's main window.
    if (mainWindowClass && className == QLatin1String(mainWindowClass)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installAccessibility(const QMetaObject& mainWindow) {
    mainWindowClass = mainWindow.className();
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    (void)installed;
}

} // namespace forca
