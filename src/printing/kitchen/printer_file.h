// The station's kitchen or bar printer, as the suite's configuring program
// keeps it in Comanderas.cfg of the data folder: fixed records of 910 bytes,
// every field Windows-1252 text filled with blanks (or NULs) on the right.
// This program only reads the file.
#pragma once

#include <string>

namespace printing {

// One record. Every field holds exactly its width in characters, NUL fill read
// as blanks; Valor gives a field without its fill, Marca tells whether a flag
// field is set ("S" in either case).
struct RegistroComandera {
    static constexpr int kLargo = 910;

    std::string ClaveEstacion;       // 254: computer name "|" user name
    std::string ImpresoraComandera;  // 150
    std::string PuertoSerie;         // 5: "COM" and the port number
    std::string Reservado1;          // 2
    std::string ImprimeNombre;       // 1
    std::string TextoNombre;         // 150
    std::string ImprimeDireccion;    // 1
    std::string TextoDireccion;      // 150
    std::string ImprimeNumero;       // 1
    std::string ImprimeCliente;      // 1
    std::string ImprimePie;          // 1
    std::string TextoPie;            // 150
    std::string Reservado2;          // 1
    std::string Reservado3;          // 20
    std::string Reservado4;          // 20
    std::string DetalleDosLineas;    // 1
    std::string Reservado5;          // 2

    // The record from its 910 bytes.
    static RegistroComandera DesdeBytes(const char* bytes);

    static std::string Valor(const std::string& campo);
    static bool Marca(const std::string& campo);
};

// The record of the last lookup (every field empty before the first one).
RegistroComandera& gComandera();

// Looks for this station's record (computer and user name joined by "|",
// letter case ignored) with a printer name, of the printer asked for when
// `Impresora` is not blank (letter case ignored), in file order; the first
// match goes to gComandera and sets `Encontrada`, which is never cleared. A
// file that is missing or cannot be read gives no match; bytes past the last
// whole record are ignored.
void ObtieneComandera(bool& Encontrada, const std::string& Impresora);

}  // namespace printing
