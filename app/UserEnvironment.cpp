// SPDX-License-Identifier: MIT
#include "UserEnvironment.h"

#include <QByteArray>
#include <QHash>

#include <optional>
#include <unistd.h>

namespace forca {

namespace {

using Environment = QHash<QByteArray, QByteArray>;

std::optional<Environment> user;

Environment current() {
    Environment found;
    for (char** entry = environ; *entry; ++entry) {
        const QByteArray line(*entry);
        const qsizetype equals = line.indexOf('=');
        if (equals > 0) {
            found.insert(line.left(equals), line.mid(equals + 1));
        }
    }
    return found;
}

// Both name this start of the game alone: Qt takes them when it starts, and a child handed one
// would claim a launch that is over.
bool belongsToThisStart(const QByteArray& name) {
    return name == "DESKTOP_STARTUP_ID" || name == "XDG_ACTIVATION_TOKEN";
}

// Makes the environment `wanted`, but for what names this start alone.
void put(const Environment& wanted) {
    const Environment now = current();
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it) {
        const auto was = now.constFind(it.key());
        if (!belongsToThisStart(it.key()) && (was == now.constEnd() || *was != it.value())) {
            qputenv(it.key().constData(), it.value());
        }
    }
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        if (!belongsToThisStart(it.key()) && !wanted.contains(it.key())) {
            qunsetenv(it.key().constData());
        }
    }
}

} // namespace

void rememberUserEnvironment() {
    user = current();
}

void withUserEnvironment(const std::function<void()>& start) {
    if (!user) {
        start();
        return;
    }
    const Environment game = current();
    put(*user);
    start();
    put(game);
}

} // namespace forca
