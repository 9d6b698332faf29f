// A pseudo-terminal standing in for the serial printer: the program opens the
// slave as its port, the test reads what reached the master.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace kitchentest {

class Terminal {
public:
    Terminal() {
        int maestro = -1;
        int esclavo = -1;
        char nombre[256] = {};
        if (::openpty(&maestro, &esclavo, nombre, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
        esclavo_ = nombre;
        ::close(esclavo);
        ::fcntl(maestro, F_SETFL, ::fcntl(maestro, F_GETFL) | O_NONBLOCK);
        maestro_ = maestro;
    }
    ~Terminal() {
        Detiene();
        CierraMaestro();
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // The slave device, the path the program opens.
    const std::string& Esclavo() const { return esclavo_; }
    // The master's descriptor (its line settings are the slave's).
    int Maestro() const { return maestro_; }

    // Reads in a thread of its own, for tickets larger than the terminal's
    // buffer; after `cerrarTras` bytes (0: never) it closes the master, as a
    // printer switched off.
    void LeeEnParalelo(std::size_t cerrarTras = 0) {
        cerrarTras_ = cerrarTras;
        lector_ = std::thread([this] {
            while (!parar_) {
                if (!LeeDisponible(50)) continue;
                if (cerrarTras_ > 0 && Leidos() >= cerrarTras_) {
                    CierraMaestro();
                    return;
                }
            }
        });
    }

    // What reached the master since the last call (the reading thread, if
    // any, stopped first).
    std::string Recibido() {
        Detiene();
        while (maestro_ >= 0 && LeeDisponible(0)) {
        }
        std::lock_guard<std::mutex> l(m_);
        std::string r;
        r.swap(recibido_);
        return r;
    }

private:
    std::size_t Leidos() {
        std::lock_guard<std::mutex> l(m_);
        return recibido_.size();
    }

    // True when bytes were read.
    bool LeeDisponible(int esperaMs) {
        pollfd p{maestro_, POLLIN, 0};
        if (::poll(&p, 1, esperaMs) <= 0) return false;
        if (!(p.revents & POLLIN)) {
            // No slave open: the master hangs up until the program opens it.
            if (esperaMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        }
        char buf[4096];
        const ssize_t n = ::read(maestro_, buf, sizeof buf);
        if (n <= 0) return false;
        std::lock_guard<std::mutex> l(m_);
        recibido_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    void Detiene() {
        parar_ = true;
        if (lector_.joinable()) lector_.join();
        parar_ = false;
    }

    void CierraMaestro() {
        const int fd = maestro_.exchange(-1);
        if (fd >= 0) ::close(fd);
    }

    std::atomic<int> maestro_{-1};
    std::string esclavo_;
    std::thread lector_;
    std::atomic<bool> parar_{false};
    std::size_t cerrarTras_ = 0;
    std::mutex m_;
    std::string recibido_;
};

}  // namespace kitchentest
