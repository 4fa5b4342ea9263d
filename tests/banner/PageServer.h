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
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { answer(socket); });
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
    void stop() { server_.close(); }

  private:
    void answer(QTcpSocket* socket) {
        // Enough for the tests: every request fits in one read and is answered whole.
        const QByteArray request = socket->readAll();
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

    QTcpServer server_;
    QHash<QByteArray, Answer> answers_;
    QList<QByteArray> requests_;
};

} // namespace forca::testing
