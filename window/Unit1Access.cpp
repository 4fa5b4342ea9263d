// SPDX-License-Identifier: MIT
// What a listener hears the controls called; nothing here shows on screen.
#include "Label.h"
#include "Unit1Tables.h"

#include <QLineEdit>

namespace forca {

void TForm1::DescribeControls() {
    // The captions name their fields.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    const std::pair<Label*, const char16_t*> displays[] = {
        {Label3, u"Palavra a adivinhar"}, {Label6, u"Número de erros"},
        {Label5, u"Letras erradas"},      {Label4, u"Resposta"},
        {Label8, u"Resultado"},
    };
    for (const auto& [display, caption] : displays) {
        display->setAccessibleName(QString::fromUtf16(caption));
    }
    for (Label* letter : letters) {
        letter->setKind(Label::Kind::Button);
    }
    Label9->setKind(Label::Kind::Link);
    Image1->setAccessibleName(QStringLiteral("Forca"));
    for (const FigurePicture& part : kFigure) {
        (this->*part.picture)->setAccessibleName(QString::fromUtf16(part.name));
    }
}

} // namespace forca
