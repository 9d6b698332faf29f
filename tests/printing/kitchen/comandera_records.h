// Comanderas.cfg records written byte by byte, as the configuring program
// leaves them, for the tests of the printer lookup and the order ticket.
#pragma once

#include <fstream>
#include <string>

#include "platform/suite/system_info.h"

namespace kitchentest {

// The fields of one record as text in the file's code page; every field is
// filled on the right with `relleno` to its width (too long a text is cut).
struct Registro {
    std::string estacion;
    std::string impresora;
    std::string puerto;
    std::string imprimeNombre;
    std::string textoNombre;
    std::string imprimeDireccion;
    std::string textoDireccion;
    std::string imprimeNumero;
    std::string imprimeCliente;
    std::string imprimePie;
    std::string textoPie;
    std::string dosLineas;
    char relleno = ' ';

    std::string Bytes() const {
        std::string r;
        auto campo = [&](const std::string& texto, std::size_t ancho) {
            std::string c = texto.substr(0, ancho);
            c.resize(ancho, relleno);
            r += c;
        };
        campo(estacion, 254);
        campo(impresora, 150);
        campo(puerto, 5);
        campo("xx", 2);
        campo(imprimeNombre, 1);
        campo(textoNombre, 150);
        campo(imprimeDireccion, 1);
        campo(textoDireccion, 150);
        campo(imprimeNumero, 1);
        campo(imprimeCliente, 1);
        campo(imprimePie, 1);
        campo(textoPie, 150);
        campo("R", 1);
        campo("reservado tres", 20);
        campo("reservado cuatro", 20);
        campo(dosLineas, 1);
        campo("zz", 2);
        return r;
    }
};

// This station's key as the lookup builds it.
inline std::string EstaEstacion() {
    const auto& info = platform::suite::gInfoSistema();
    return info.NombreEquipo() + "|" + info.UsuarioWindows();
}

inline void Escribe(const std::string& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kitchentest
