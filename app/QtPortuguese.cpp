// SPDX-License-Identifier: MIT
#include "QtPortuguese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace forca {

bool installQtPortuguese(QCoreApplication& application) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Owned by the application, so it goes with it, and an application made anew needs its own.
    auto* translator = new QTranslator(&application);
    for (const char* name : {"qtbase_pt_BR", "qtbase_pt"}) {
        if (translator->load(QLatin1String(name), folder)) {
            return QCoreApplication::installTranslator(translator);
        }
    }
    // Neither file loaded, so the empty translator is not left on the application.
    delete translator;
    return false;
}

} // namespace forca
