/*
 * Drives a serial printer through a QSerialPort that opens, configures and closes the device,
 * while the bytes themselves go out by direct writes to its descriptor. The port number is set
 * while the port is closed, then the port is opened, Output is called as often as needed, and
 * closing waits for the driver's queue to drain. Failures are thrown as vb::Error with the class's
 * own numbers, and the waits for the device work against 10-second deadlines.
 */
#include "printing/kitchen/serial_port.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <termios.h>

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QThread>

#include "platform/suite/ini_reader.h"
#include "platform/vb/error.h"

namespace printing {
namespace {

constexpr int kEsperaCierreMs = 10000;
constexpr int kEsperaEnvioMs = 10000;

[[noreturn]] void Falla(long numero, const std::string& texto, const QSerialPort& p) {
    throw vb::Error(numero, texto + " (" + p.portName().toStdString() + ": " + p.errorString().toStdString() + ")",
                    "MSComm");
}

// Takes the reason as text because a failed direct write or poll reports through errno, not
// through Qt's error string.
[[noreturn]] void FallaEnvio(const QSerialPort& p, const std::string& porque) {
    throw vb::Error(MSComm::kErrorEnvio, "The bytes were not sent (" + p.portName().toStdString() + ": " + porque + ")",
                    "MSComm");
}

// Waits until Qt's buffer is empty and the driver's queue has left the
// device, until the deadline.
bool Vacia(QSerialPort& p, const QDeadlineTimer& limite) {
    while (p.bytesToWrite() > 0) {
        if (limite.hasExpired() || !p.waitForBytesWritten(static_cast<int>(limite.remainingTime()))) return false;
    }
    // The driver's queue, looked at after 0.2 ms at first, then less often
    // (at 9600 baud a byte takes about 1 ms).
    for (unsigned long espera = 200;; espera = std::min(espera * 2, 5000UL)) {
        // TIOCOUTQ gives the bytes still held by the driver. A device that refuses the query
        // counts as drained, so closing does not fail on it.
        int pendientes = 0;
        if (::ioctl(static_cast<int>(p.handle()), TIOCOUTQ, &pendientes) != 0 || pendientes <= 0) return true;
        if (limite.hasExpired()) return false;
        QThread::usleep(espera);
    }
}

}  // namespace

MSComm::MSComm() : puerto_serie_(std::make_unique<QSerialPort>()) {}
// Defined here, where QSerialPort is a complete type, because unique_ptr needs that to delete it;
// the header only declares the class.
MSComm::~MSComm() = default;

std::string MSComm::Dispositivo(int puerto) {
    const std::string porDefecto = "/dev/ttyS" + std::to_string(puerto - 1);
    return platform::suite::gLectorIni().LeeValor(platform::suite::kIniFamilia, "Comanderas",
                                                 "COM" + std::to_string(puerto), porDefecto);
}

void MSComm::CommPort(int puerto) {
    if (puerto < 1) throw vb::Error(kPuertoInvalido, "Invalid port number", "MSComm");
    // A change while open would make CommPort name another device than the one in use.
    if (PortOpen()) throw vb::Error(kPuertoEnUso, "Port already open", "MSComm");
    puerto_ = puerto;
}

bool MSComm::PortOpen() const { return puerto_serie_->isOpen(); }

void MSComm::PortOpen(bool abrir) {
    QSerialPort& p = *puerto_serie_;
    if (!abrir) {
        if (!p.isOpen()) return;
        // The port is closed even when the wait runs out, and only then is the failure thrown, so
        // a later opening is not refused as already open.
        const bool vacia = Vacia(p, QDeadlineTimer(kEsperaCierreMs));
        p.close();
        if (!vacia) throw vb::Error(kErrorEnvio, "The bytes sent did not leave the port in time", "MSComm");
        return;
    }
    if (p.isOpen()) throw vb::Error(kPuertoEnUso, "Port already open", "MSComm");
    p.setPortName(QString::fromStdString(Dispositivo(puerto_)));
    if (!p.open(QIODevice::ReadWrite)) {
        const long numero = p.error() == QSerialPort::DeviceNotFoundError ? kPuertoInvalido : kPuertoEnUso;
        Falla(numero, "The port cannot be opened", p);
    }
    const bool fijado = p.setBaudRate(QSerialPort::Baud9600) && p.setDataBits(QSerialPort::Data8) &&
                        p.setParity(QSerialPort::NoParity) && p.setStopBits(QSerialPort::OneStop) &&
                        p.setFlowControl(QSerialPort::NoFlowControl);
    if (!fijado) {
        // Copied first because closing resets Qt's error text.
        const std::string porque = p.errorString().toStdString();
        p.close();
        throw vb::Error(kPuertoInvalido, "The line settings were refused (" + porque + ")", "MSComm");
    }
}

void MSComm::Output(const std::string& bytes) {
    QSerialPort& p = *puerto_serie_;
    if (!p.isOpen()) throw vb::Error(kPuertoCerrado, "Operation valid only when the port is open", "MSComm");
    // Straight to the device (Qt's buffer stays empty): a write returns once
    // the driver holds every byte, waiting while its queue is full.
    const int fd = static_cast<int>(p.handle());
    // Set once for the whole call, so partial writes do not extend it.
    const QDeadlineTimer limite(kEsperaEnvioMs);
    std::size_t hecho = 0;
    while (hecho < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
        if (n > 0) {
            hecho += static_cast<std::size_t>(n);
            continue;
        }
        // After a signal the same remaining bytes are tried again. EAGAIN means the driver's queue
        // is full, so that case goes on to poll until there is room.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) FallaEnvio(p, std::strerror(errno));
        pollfd espera{fd, POLLOUT, 0};
        const int r = ::poll(&espera, 1, static_cast<int>(limite.remainingTime()));
        if (r == 0) FallaEnvio(p, "the device took nothing for 10 seconds");
        if (r < 0 && errno != EINTR) FallaEnvio(p, std::strerror(errno));
        if (r > 0 && (espera.revents & (POLLERR | POLLHUP | POLLNVAL))) FallaEnvio(p, "the device hung up");
    }
}

}  // namespace printing
