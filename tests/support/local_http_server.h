// A small HTTP server on 127.0.0.1 for the tests of the program's web clients:
// it answers each request with the next scripted (status, body) and keeps what
// it received. Runs on the test's thread: the client's wait drives it.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct Pedido {
    std::string metodo, ruta, cuerpo;
    std::map<std::string, std::string> cabeceras;  // names in lower case
};

class ServidorLocal {
public:
    ServidorLocal() {
        servidor_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, [this, s, buffer] {
                    buffer->append(s->readAll());
                    Atiende(*s, *buffer);
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(servidor_.serverPort()); }
    void Responde(int status, std::string cuerpo) { respuestas_.push_back({status, std::move(cuerpo)}); }
    // The answer to a request nothing was scripted for (500 "sin guion" unless set).
    void PorDefecto(int status, std::string cuerpo) { defecto_ = {status, std::move(cuerpo)}; }
    // Each answer sent `ms` after its request came, as a slow service gives it.
    void Demora(int ms) { demora_ = ms; }
    std::vector<Pedido> pedidos;

private:
    void Atiende(QTcpSocket& s, QByteArray& buffer) {
        const qsizetype fin = buffer.indexOf("\r\n\r\n");
        if (fin < 0) return;
        Pedido p;
        const QList<QByteArray> lineas = buffer.left(fin).split('\n');
        const QList<QByteArray> primera = lineas.front().trimmed().split(' ');
        p.metodo = primera.value(0).toStdString();
        p.ruta = primera.value(1).toStdString();
        for (qsizetype i = 1; i < lineas.size(); ++i) {
            const qsizetype dos = lineas[i].indexOf(':');
            if (dos > 0)
                p.cabeceras[lineas[i].left(dos).trimmed().toLower().toStdString()] =
                    lineas[i].mid(dos + 1).trimmed().toStdString();
        }
        const qsizetype largo = QByteArray::fromStdString(p.cabeceras["content-length"]).toLongLong();
        if (buffer.size() < fin + 4 + largo) return;
        p.cuerpo = buffer.mid(fin + 4, largo).toStdString();
        buffer.clear();
        pedidos.push_back(p);

        auto [status, cuerpo] = respuestas_.empty() ? defecto_ : respuestas_.front();
        if (!respuestas_.empty()) respuestas_.pop_front();
        const std::string r = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: text/plain\r\n"
                              "Content-Length: " + std::to_string(cuerpo.size()) +
                              "\r\nConnection: close\r\n\r\n" + cuerpo;
        auto envia = [r, socket = QPointer<QTcpSocket>(&s)] {
            if (!socket) return;
            socket->write(r.data(), static_cast<qint64>(r.size()));
            socket->disconnectFromHost();
        };
        if (demora_ > 0) QTimer::singleShot(demora_, &servidor_, envia);
        else envia();
    }

    QTcpServer servidor_;
    std::deque<std::pair<int, std::string>> respuestas_;
    std::pair<int, std::string> defecto_{500, "sin guion"};
    int demora_ = 0;
};

}  // namespace testsupport
