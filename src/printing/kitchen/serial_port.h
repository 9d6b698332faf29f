// The serial port of the order tickets, with the three properties the ticket
// uses: the port number, opening and closing, and the bytes to send. Port n is
// the device named by the family INI's [Comanderas] key "COM<n>", by default
// /dev/ttyS<n-1>. Every opening sets 9600 baud, 8 data bits, no parity, one
// stop bit and no flow control.
#pragma once

#include <memory>
#include <string>

class QSerialPort;

namespace printing {

class MSComm {
public:
    // Failures raised as vb::Error, with these numbers.
    static constexpr long kPuertoInvalido = 8002;   // no such device, or a port number below 1
    static constexpr long kPuertoEnUso = 8005;      // already open here, or held by another program
    static constexpr long kPuertoCerrado = 8018;    // sending while closed
    static constexpr long kErrorEnvio = 8020;       // the device refused the bytes, or they did not leave in time

    MSComm();
    ~MSComm();
    MSComm(const MSComm&) = delete;
    MSComm& operator=(const MSComm&) = delete;

    int CommPort() const { return puerto_; }
    // Changes the port of the next opening; not while open.
    void CommPort(int puerto);

    bool PortOpen() const;
    // Opens the device of CommPort, or closes it once every byte sent has left
    // (up to 10 seconds; then the port is closed and the delay is a failure).
    void PortOpen(bool abrir);

    // Sends the bytes as they are; returns when the driver holds them all
    // (waiting up to 10 seconds while its queue is full).
    void Output(const std::string& bytes);

    // The device of a port number, from the family INI file.
    static std::string Dispositivo(int puerto);

private:
    std::unique_ptr<QSerialPort> puerto_serie_;
    int puerto_ = 1;
};

}  // namespace printing
