// SPDX-License-Identifier: MIT
// A tiny web server on 127.0.0.1: serves the advertising page (or whatever a test puts at a
// path), answers anything else with 404, and records every request it gets.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

namespace forca::testing {

class PageServer : public QObject {
  public:
    static constexpr const char* kTitle = "Publicidade de teste";
    static constexpr const char* kPath = "/publicidadeline.html";

    struct Answer {
        QByteArray status = "200 OK";
        QByteArray body;
        QByteArray location; // for a redirect
    };

    PageServer() {
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // Answered once its head is in, however many reads that takes when many games
                // ask at once.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    QByteArray& request = pending_[socket];
                    request += socket->readAll();
                    if (request.contains("\r\n\r\n")) {
                        answer(socket, pending_.take(socket));
                    }
                });
                QObject::connect(socket, &QObject::destroyed, this,
                                 [this, socket] { pending_.remove(socket); });
            }
        });
        server_.listen(QHostAddress::LocalHost, 0);
        setPage(kTitle, "<a id=l href='https://www.example.com/oferta'>oferta</a>");
    }

    QUrl origin() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
    }
    QUrl page() const { return QUrl(origin().toString() + QLatin1String(kPath)); }

    // The advertising page from now on: a document with this title and body.
    void setPage(const QByteArray& title, const QByteArray& body) {
        set(kPath, {"200 OK",
                    "<!doctype html><html><head><meta charset=utf-8><title>" + title +
                        "</title></head><body style='margin:0'>" + body + "</body></html>",
                    {}});
    }
    void set(const QByteArray& path, Answer answer) { answers_.insert(path, std::move(answer)); }

    int pageRequests() const { return requests_.count(QByteArray("GET ") + kPath); }
    // "METHOD /path" of every request, in order.
    const QList<QByteArray>& requests() const { return requests_; }
    void stop() {
        port_ = server_.serverPort();
        server_.close();
    }
    // Back on the address it had before it stopped.
    bool listenAgain() { return server_.listen(QHostAddress::LocalHost, port_); }

  private:
    // Enough for the tests: a request's body, if any, is not read.
    void answer(QTcpSocket* socket, const QByteArray& request) {
        const QList<QByteArray> line = request.left(request.indexOf('\r')).split(' ');
        const QByteArray path = line.value(1);
        requests_.append(line.value(0) + ' ' + path);
        const Answer found = answers_.value(path, {"404 Not Found", {}, {}});
        QByteArray head = "HTTP/1.1 " + found.status +
                          "\r\nContent-Type: text/html\r\nContent-Length: " +
                          QByteArray::number(found.body.size()) + "\r\nConnection: close\r\n";
        if (!found.location.isEmpty()) {
            head += "Location: " + found.location + "\r\n";
        }
        socket->write(head + "\r\n" + found.body);
        socket->disconnectFromHost();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QHash<QByteArray, Answer> answers_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QList<QByteArray> requests_;
    quint16 port_ = 0;
    // Last, so it goes first: a connection still open at the end takes its request out of
    // pending_ as it goes.
    QTcpServer server_;
};

} // namespace forca::testing
