/*
 * Splits a scale-label bar code into article code, quantity and amount by fixed positions.
 * DecodificaEtiqueta first decides by length, prefix and characters whether the code can be a
 * label, then works out the start position and the sign, and finally applies the row of kFilas
 * whose mask equals gTipoEAN. AjustaCantidadEtiqueta belongs after it, once the article's unit is
 * known, and relies on the same mask still being configured. Both work on the caller's variables,
 * and gTipoEAN is the state they share.
 */
#include "items/services/scale_labels.h"

#include <array>
#include <cctype>

#include "platform/suite/util_general.h"
#include "session/session_config.h"
#include "platform/util/text.h"

namespace items {

std::string gTipoEAN;

namespace {

using platform::suite::gUtilGeneral;

using platform::text::IEquals;
using platform::text::Trim;

using D = MascaraEtiqueta::Destino;
using S = MascaraEtiqueta::Signo;

// Rows 1, 3 and 4 read their value only from a 12- or 13-character code, and
// take the article code only when they read it; row 4 reads five digits one
// position further on in a 13-character code.
struct Fila {
    MascaraEtiqueta m;
    bool soloLargo12o13;
    // This offset and the length below are read only for rows with the flag set, and then only for
    // a 13-character code.
    int desplazamientoValor13;
    int largoValor13;
};

// The mask is matched as a whole text and its letters are not parsed; the numbers beside it decide
// what is cut. With "CCCCCCPPPPP", the code 2123456012345 starts at position 2: six characters
// give article 123456, and five from position 8 give 01234, a quantity of 1.234. The last digit is
// not read.
constexpr Fila kFilas[] = {
    {{"2CCCCCTTTTTT0", D::Importe, 5, 6, 0, 5, S::CantidadEsSignoImporteConSigno}, true, 5, 6},
    {{"0CCCCCPPPPPP", D::CantidadMiles, 5, 6, 0, 5, S::CantidadPorSigno}, false, 5, 6},
    {{"0CCCCCTTTTT", D::Importe, 6, 5, 1, 5, S::CantidadEsSignoImporteConSigno}, true, 6, 5},
    {{"CCCCCTTTTTT", D::Importe, 5, 6, 0, 5, S::CantidadEsSignoImporteConSigno}, true, 6, 5},
    {{"CCCC0TTTTTT", D::Ninguno, 0, 0, 0, 4, S::CantidadEsSigno}, false, 0, 0},
    {{"CCCCCCTTTTT", D::Importe, 6, 5, 0, 6, S::CantidadEsSigno}, false, 6, 5},
    {{"CCCCC0PPPPP", D::Ninguno, 0, 0, 0, 5, S::Ninguno}, false, 0, 0},
    {{"CCCCC0QQQQQ", D::Ninguno, 0, 0, 0, 5, S::Ninguno}, false, 0, 0},
    {{"CCCCCCPPPPP", D::CantidadMiles, 6, 5, 0, 6, S::CantidadPorSigno}, false, 6, 5},
    {{"CCCCCTTTTT", D::Importe, 6, 5, 1, 5, S::CantidadEsSigno}, false, 6, 5},
    {{"CCCCTTTTT", D::Importe, 6, 5, 2, 4, S::CantidadEsSigno}, false, 6, 5},
    {{"CCCCCCQQQQQ", D::Cantidad, 6, 5, 0, 6, S::CantidadPorSigno}, false, 6, 5},
    {{"00CCCCPPPPP", D::CantidadMiles, 6, 5, 2, 4, S::CantidadPorSigno}, false, 6, 5},
    {{"00CCCCQQQQQ", D::Cantidad, 6, 5, 2, 4, S::CantidadPorSigno}, false, 6, 5},
    {{"0CCCCCPPPPP", D::CantidadMiles, 6, 5, 1, 5, S::CantidadPorSigno}, false, 6, 5},
    {{"0CCCCCQQQQQ", D::Cantidad, 6, 5, 1, 5, S::CantidadPorSigno}, false, 6, 5},
    {{"7CCCPPPPPP", D::CantidadMiles, 6, 5, 1, 3, S::CantidadPorSigno}, false, 6, 5},
    {{"CCCCCPPPPPP", D::CantidadMiles, 6, 5, 1, 5, S::CantidadPorSigno}, false, 6, 5},
};
constexpr int kCantidadFilas = static_cast<int>(sizeof kFilas / sizeof kFilas[0]);

// Characters from the 1-based position `desde`, at most `largo` of them.
std::string Medio(const std::string& s, int desde, int largo) {
    // A start beyond the end gives an empty text, where substr could throw; a field that runs past
    // the end comes back shorter.
    if (desde < 1 || static_cast<size_t>(desde) > s.size()) return {};
    return s.substr(static_cast<size_t>(desde - 1), static_cast<size_t>(largo));
}


const Fila* FilaDeMascara(const std::string& mascara) {
    for (const Fila& f : kFilas)
        if (IEquals(f.m.mascara, mascara)) return &f;
    return nullptr;
}

}  // namespace

const MascaraEtiqueta* MascarasEtiqueta(int& cantidad) {
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid and the caller must not free it.
    static const auto tabla = [] {
        std::array<MascaraEtiqueta, kCantidadFilas> t{};
        for (int i = 0; i < kCantidadFilas; ++i) t[i] = kFilas[i].m;
        return t;
    }();
    cantidad = kCantidadFilas;
    return tabla.data();
}

bool DecodificaEtiqueta(std::string& Codigo, double& Cantidad, ado::Currency& ImporteTotal, bool& Etiqueta,
                        int& Signo) {
    std::string codigo = Codigo;
    if (codigo.size() > 12 && codigo.compare(0, 2, "77") == 0) Etiqueta = false;
    if (codigo.find_first_of("./$*") != std::string::npos) Etiqueta = false;
    // The search starts at the second character because a leading minus is allowed: it marks a
    // negative label.
    if (codigo.find('-', 1) != std::string::npos) Etiqueta = false;
    if (!Etiqueta) return false;

    const size_t largo = codigo.size();
    const size_t largoRecortado = Trim(codigo).size();
    const bool numerico = platform::suite::EsEntero(codigo);
    const char primero = codigo.empty() ? '\0' : codigo[0];
    // A code of 12 characters after trimming passes without the numeric test; the longer forms
    // need it as well as their prefix.
    const bool forma = largoRecortado == 12 ||
                       (largoRecortado == 13 && (primero == '0' || primero == '7') && numerico) ||
                       (largoRecortado == 13 && codigo.compare(0, 2, "-0") == 0 && numerico) ||
                       (largo == 13 && primero == '2' && numerico) ||
                       (largo == 14 && codigo.compare(0, 2, "-2") == 0 && numerico);
    if (!forma) {
        Etiqueta = false;
        return false;
    }

    // Start position and sign. The code as typed stays untouched unless a mask
    // row is applied below.
    int p = 2;
    // The caller's sign stands unless a branch below replaces it, as for a 13-digit code starting
    // with 2 or 7.
    int s = Signo;
    // A minus and 12 characters: without the minus the code is read from its first position. The
    // 14-character form below keeps 13 and so still skips its leading digit.
    if (Trim(codigo).size() == 13 && codigo[0] == '-') {
        codigo.erase(0, 1);
        p = 1;
        s = -1;
    }
    if (Trim(codigo).size() == 13 && !codigo.empty() && codigo[0] == '0') {
        p = 2;
        s = 1;
    }
    if (Trim(codigo).size() == 14 && codigo[0] == '-') {
        codigo.erase(0, 1);
        p = 2;
        s = -1;
    }
    if (codigo.size() == 12) p = 1;

    // With no mask or an unknown one the result is False but Etiqueta stays set, unlike the
    // rejections above, which clear it.
    if (gTipoEAN.empty()) return false;
    const Fila* fila = FilaDeMascara(gTipoEAN);
    if (!fila) return false;
    const MascaraEtiqueta& m = fila->m;

    bool leido = false;
    ado::Currency valor;
    if (m.destino != D::Ninguno) {
        if (!fila->soloLargo12o13) {
            valor = gUtilGeneral().ConvierteMoneda(Medio(codigo, p + m.desplazamientoValor, m.largoValor));
            leido = true;
        } else if (codigo.size() == 12) {
            valor = gUtilGeneral().ConvierteMoneda(Medio(codigo, p + m.desplazamientoValor, m.largoValor));
            leido = true;
        } else if (codigo.size() == 13) {
            valor = gUtilGeneral().ConvierteMoneda(Medio(codigo, p + fila->desplazamientoValor13, fila->largoValor13));
            leido = true;
        }
    }
    if (leido) {
        switch (m.destino) {
        case D::Importe: ImporteTotal = valor; break;
        case D::CantidadMiles: Cantidad = valor.ToDouble() / 1000.0; break;
        case D::Cantidad: Cantidad = valor.ToDouble(); break;
        case D::Ninguno: break;
        }
    }
    // A row that demands 12 or 13 characters and got another length, for instance through trailing
    // blanks, yields no article field; the code is then handed back whole, without any minus
    // removed above.
    if (leido || !fila->soloLargo12o13) Codigo = Medio(codigo, p + m.desplazamientoCodigo, m.largoCodigo);
    else Codigo = codigo;

    switch (m.signo) {
    case S::CantidadEsSigno: Cantidad = s; break;
    case S::CantidadEsSignoImporteConSigno:
        Cantidad = s;
        // For "2CCCCCTTTTTT0", the code -2123450012506 gives article 12345, quantity -1 and amount
        // -1250. Rows with CantidadEsSigno leave the amount positive and carry the sign in the
        // quantity alone.
        if (s < 0) ImporteTotal = -ImporteTotal;
        break;
    case S::CantidadPorSigno: Cantidad = Cantidad * s; break;
    case S::Ninguno: break;
    }
    Signo = s;
    return true;
}

void AjustaCantidadEtiqueta(bool Etiqueta, int Signo, const std::string& Unidad, double& Cantidad) {
    if (!Etiqueta) return;
    const bool otraUnidad = !IEquals(Trim(Unidad), Trim(session::gUnidadMedidaKG));
    if (!otraUnidad) return;
    // Undoes the division by 1000 made while decoding: a printed 00012 was read as 0.012 and
    // becomes 12 again for an article not kept in kilograms. A second call would multiply once
    // more, so it must run once per label.
    if (IEquals(gTipoEAN, "0CCCCCPPPPPP") || IEquals(gTipoEAN, "0CCCCCPPPPP"))
        Cantidad = Cantidad * 1000.0;
    else if (IEquals(gTipoEAN, "0CCCCCQQQQQ"))
        Cantidad = Signo;
}

}  // namespace items
