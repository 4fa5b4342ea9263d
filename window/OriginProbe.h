// SPDX-License-Identifier: MIT
// Whether a page's origin answers at all, asked without the web engine: a connection to its host
// and port, opened and closed at once off the window's thread, with nothing sent on it. An
// offline player's game never starts the engine for a page that cannot come.
#pragma once

#include <QObject>
#include <QProcessEnvironment>
#include <QUrl>

namespace forca {

// Where a connection to `page`'s origin really goes: the proxy the environment names for its
// scheme (as the engine would use it), unless `no_proxy` exempts the host; else the origin.
QUrl firstHop(const QUrl& page, const QProcessEnvironment& environment);

class OriginProbe : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // Asks about `address`'s origin; only the answer to the last ask is told.
    void ask(const QUrl& address);

  Q_SIGNALS:
    void answered(bool reachable);

  private:
    void start(const QUrl& address);

    bool asking_ = false;
    QUrl next_; // asked while an earlier ask is still out: one at a time
};

} // namespace forca
