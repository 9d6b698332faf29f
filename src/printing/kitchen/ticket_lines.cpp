/*
 * Builds the ticket's text lines from amounts and descriptions, with columns counted in bytes.
 * Free text passes through TextoImprimible before it is cut or filled; control bytes are replaced
 * one for one, so positions hold. NumeroPuertoComandera stands apart and turns the configured port
 * text into a number.
 */
#include "printing/kitchen/ticket_lines.h"

#include <cstddef>

#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/formatting.h"

namespace printing {
namespace {

// Two decimals, the station's decimal sign, no grouping; a half goes to the
// even neighbour.
std::string DosDecimales(const ado::Currency& c) { return session::FmtMoneda(c, 2, false); }

// Right-aligned in `ancho`; a longer text is kept whole.
std::string ADerecha(const std::string& texto, std::size_t ancho) {
    // Returning longer text early also keeps the unsigned subtraction from wrapping.
    return texto.size() >= ancho ? texto : std::string(ancho - texto.size(), ' ') + texto;
}

// Cut or filled with blanks to `ancho` bytes.
std::string Fijo(std::string texto, std::size_t ancho) {
    texto.resize(ancho, ' ');
    return texto;
}

}  // namespace

std::string TextoImprimible(std::string_view texto) {
    std::string r(texto);
    for (char& c : r) {
        // Unsigned so that bytes from 0x80 up, such as accented letters, are not negative and
        // taken for control bytes.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = ' ';
    }
    return r;
}

std::string LineaImporte(const std::string& Texto, const ado::Currency& Importe, int Ancho) {
    // With Ancho 40 the text gets 31 bytes, "$ " 2 and the amount 7; at 9 or less no text is left.
    const int largo = Ancho > 9 ? Ancho - 9 : 0;
    return Fijo(TextoImprimible(Texto), static_cast<std::size_t>(largo)) + "$ " + ADerecha(DosDecimales(Importe), 7);
}

std::string CorcheteRenglon(const ado::Currency& Cantidad, const ado::Currency& Unitario) {
    return "[" + DosDecimales(Cantidad) + " X $ " + DosDecimales(Unitario) + "]";
}

std::string LineaTotal(const ado::Currency& Importe) { return "TOTAL $" + ADerecha(DosDecimales(Importe), 9); }

std::vector<std::string> LineasDePreparacion(const std::string& Descripcion, const ado::Currency& Cantidad) {
    const std::string descripcion = TextoImprimible(Descripcion);
    std::vector<std::string> lineas{DosDecimales(Cantidad) + "  " + descripcion.substr(0, 27) + "\n"};
    // A description of 60 bytes gives pieces of 27, 27 and 6; bytes after the 81st are dropped.
    if (descripcion.size() >= 28) lineas.push_back("      " + descripcion.substr(27, 27) + "\n");
    if (descripcion.size() >= 55) lineas.push_back("      " + descripcion.substr(54, 27) + "\n");
    return lineas;
}

int NumeroPuertoComandera(const std::string& PuertoSerie) {
    const std::string numero = platform::text::Trim(platform::text::IReplace(PuertoSerie, "COM", ""));
    const auto invalido = [&] { return vb::Error(13, "Puerto de comandera no valido: " + PuertoSerie, "ImprimeEnComandera"); };
    // Nine digits reach at most 999999999, so `n` cannot overflow an int below.
    if (numero.empty() || numero.size() > 9) throw invalido();
    int n = 0;
    for (const char c : numero) {
        if (c < '0' || c > '9') throw invalido();
        n = n * 10 + (c - '0');
    }
    if (n < 1) throw invalido();
    return n;
}

}  // namespace printing
