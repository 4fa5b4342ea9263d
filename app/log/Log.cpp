// SPDX-License-Identifier: MIT
#include "Log.h"

Q_LOGGING_CATEGORY(lcSound, "forca.sound")
Q_LOGGING_CATEGORY(lcBanner, "forca.banner")
Q_LOGGING_CATEGORY(lcStart, "forca.start")
// Off unless asked for (QT_LOGGING_RULES="forca.banner.watch.info=true"): why a page was ended.
Q_LOGGING_CATEGORY(lcWatch, "forca.banner.watch", QtWarningMsg)

namespace forca {

void keepQtQuiet() {
    // Plain qWarning() is the category "default", so these rules reach it too: Qt Multimedia
    // reports a lost sound server that way, once per stream, and the engine greets every start.
    // Its PulseAudio connection says "Connection failure" as a plain qCritical(), at every retry
    // while the server is away: that one category's critical lines are off too.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n"
                                                    "*.info=false\n"
                                                    "*.warning=false\n"
                                                    "default.critical=false\n"
                                                    "forca.*.warning=true"));
}

} // namespace forca
