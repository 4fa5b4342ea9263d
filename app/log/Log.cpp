// SPDX-License-Identifier: MIT
#include "Log.h"

Q_LOGGING_CATEGORY(lcSound, "forca.sound")
Q_LOGGING_CATEGORY(lcBanner, "forca.banner")
Q_LOGGING_CATEGORY(lcStart, "forca.start")
// Off unless asked for (QT_LOGGING_RULES="forca.banner.watch.info=true"): why a page was ended.
Q_LOGGING_CATEGORY(lcWatch, "forca.banner.watch", QtWarningMsg)

namespace forca {

void keepQtQuiet() {
    // Plain qWarning() is the category "default", so these rules reach it too: the engine greets
    // every start that way. Plain qCritical() is off too: Qt's modules use it for what the game
    // handles and reports in its own words.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n"
                                                    "*.info=false\n"
                                                    "*.warning=false\n"
                                                    "default.critical=false\n"
                                                    "forca.*.warning=true"));
}

} // namespace forca
