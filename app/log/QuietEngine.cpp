// SPDX-License-Identifier: MIT
#include "QuietEngine.h"

#include <QtGlobal>

#include <cstring>

namespace forca {

namespace {
// Only the GUI thread makes and ends these; the handler itself runs on any thread.
int depth = 0;
QtMessageHandler outer = nullptr;

void onlyOurs(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && std::strncmp(context.category, "forca.", 6) == 0) {
        outer(type, context, message);
    }
}
} // namespace

QuietEngine::QuietEngine() {
    if (depth++ == 0) {
        outer = qInstallMessageHandler(onlyOurs);
    }
}

QuietEngine::~QuietEngine() {
    if (--depth == 0) {
        qInstallMessageHandler(outer);
    }
}

} // namespace forca
