/*
 * Decides whether values entered for an article are acceptable, from plain texts and amounts and
 * without touching a control. The results are flags, enumerations, optionals or message texts; in
 * the Regla functions that return a text, an empty one means no objection, and showing the message
 * is left to the caller. Most numbers are read with Importe, while ValorInicial takes just the
 * number a text begins with. No state is kept, so the checks can run in any order, both during
 * editing and on saving.
 */
#include "items/forms/field_checks_logic.h"

#include <cmath>
#include <cstdlib>

#include "items/services/cost_propagation.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/value_helpers.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

bool EsNumeroTexto(const std::string& texto) { return platform::suite::UtilGeneral::EsNumero(texto, false); }

// Reads as far as the text looks like a number and ignores the rest: "12abc" gives 12, "1,5" gives
// 1 because only a point counts as decimal sign, and "1e3" gives 1. A text without a leading
// number gives 0, so a caller that must tell this from a real zero tests with EsNumeroTexto first.
double ValorInicial(const std::string& texto) {
    std::string t = platform::text::LTrim(texto);
    size_t i = 0;
    std::string numero;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) numero += t[i++];
    bool punto = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9')
            numero += c;
        else if (c == '.' && !punto) {
            punto = true;
            numero += c;
        } else
            break;
    }
    if (numero.empty() || numero == "-" || numero == "+") return 0;
    return std::strtod(numero.c_str(), nullptr);
}

// A variant code has exactly four parts, that is three bars. primera receives the first part
// without any of its spaces, so "AB 1|x|y|z" gives "AB1"; it is left untouched when the answer is
// false.
bool EsCodigoVariante(const std::string& valor, std::string& primera) {
    if (valor.find('|') == std::string::npos) return false;
    size_t partes = 1;
    for (char c : valor)
        if (c == '|') ++partes;
    if (partes != 4) return false;
    primera.clear();
    for (char c : valor.substr(0, valor.find('|')))
        if (c != ' ') primera += c;
    return true;
}

std::string MensajeCodigoVariante(const std::string& valor, const std::string& primera) {
    return " CODIGO " + valor + " NO MODIFICABLE, SOLO PUEDE MODIFICAR EL CODIGO PRINCIPAL " + primera;
}

// The length must exceed 12: a text of 13 opens the quick entry and one of 12 does not. grabando
// keeps it from opening in the middle of a save.
bool AbreAltaRapida(const std::string& direccionWS, const std::string& valor, bool esNuevo, bool grabando) {
    return !direccionWS.empty() && platform::text::CharCount(valor) > 12 && esNuevo && !grabando;
}

bool EsCuentaDeProveedor(const std::string& tipoVista, bool conClientes) {
    const std::string t = Trim(tipoVista);
    return IEquals(t, "PR") || (conClientes && IEquals(t, "CL"));
}

// Null and empty count as no. A number counts only when it is exactly 1, so -1 is no, while a
// boolean answers by its own value.
bool EsCuentaTitulo(const ado::Value& titulo) {
    if (titulo.IsNull() || titulo.IsEmpty()) return false;
    if (titulo.type() == ado::Value::Type::Bool) return titulo.ToBool();
    if (!titulo.IsNumeric()) return false;
    return titulo.ToDouble() == 1.0;
}

bool ClaseInsumoValida(const std::string& texto) {
    // Needed before the range test, because ValorInicial turns plain words into 0, which lies
    // within 0 to 8.
    if (!EsNumeroTexto(texto)) return false;
    const double v = ValorInicial(texto);
    return v >= 0 && v <= 8;
}

int ClaseDeCelda(const std::string& texto) {
    const ado::Currency c = Importe(texto);
    return static_cast<int>(ado::Value(c).ToInt());
}

ado::Currency CostoLineaInsumo(ado::Currency precioUnitario, ado::Currency cantidad) {
    return precioUnitario * cantidad;
}

// Row 0 is never compared, nor is the row being edited, which would match itself. With "A1" in row
// 1 and "a1 " in row 3, checking row 3 returns 1, as spaces at the ends and letter case are
// ignored. An empty value matches an empty cell.
int FilaConValor(const std::vector<std::string>& celdas, int filaActual, const std::string& valor) {
    const std::string buscado = Trim(valor);
    for (size_t r = 1; r < celdas.size(); ++r) {
        if (static_cast<int>(r) == filaActual) continue;
        if (IEquals(Trim(celdas[r]), buscado)) return static_cast<int>(r);
    }
    return -1;
}

// A total below 100 is accepted while lines are still being entered and objected to only on
// saving: 60 gives Correcta during editing and Menor with grabando. Above 100 is objected to in
// both cases.
SumaPorcentaje EvaluaPorcentajes(ado::Currency total, bool grabando) {
    const ado::Currency cien = ado::Currency::FromInt(100);
    if (total > cien) return SumaPorcentaje::Mayor;
    if (total < cien && grabando) return SumaPorcentaje::Menor;
    return SumaPorcentaje::Correcta;
}

// An empty text means zero seconds, whereas no value means that the text is not acceptable;
// callers must keep the two apart. Both ends of the range, 0 and 60, are accepted.
std::optional<int> SegundosTarea(const std::string& texto) {
    const std::string t = Trim(texto);
    if (t.empty()) return 0;
    if (!EsNumeroTexto(t)) return std::nullopt;
    const ado::Currency s = Importe(t);
    if (s < ado::Currency::FromInt(0) || s > ado::Currency::FromInt(60)) return std::nullopt;
    return static_cast<int>(ado::Value(s).ToInt());
}

// Follows the same convention as SegundosTarea for empty and non-numeric texts, but sets no limits
// on the amount.
std::optional<ado::Currency> MinutosTarea(const std::string& texto) {
    const std::string t = Trim(texto);
    if (t.empty()) return ado::Currency::FromInt(0);
    if (!EsNumeroTexto(t)) return std::nullopt;
    return Importe(t);
}

ado::Currency CostoTareaImporte(ado::Currency minutos, int segundos, ado::Currency valorCosto) {
    // The narrowing to 16 bits holds for the 0 to 60 that SegundosTarea lets through.
    const int16_t s = static_cast<int16_t>(segundos);
    const ado::Currency horas = items::MinutosAHoras(minutos, s);
    return horas * valorCosto;
}

// The order matters: units equal to the base become "1" first, so the copies below take settled
// values. With base UN, and CJ for purchase, stock and transport, a purchase coefficient of "12"
// passes to stock and then to transport. A coefficient whose unit equals no other stays as given.
Coeficientes ActualizaCoeficientesTexto(const UnidadesArticulo& u, Coeficientes c) {
    auto igual = [](const std::string& a, const std::string& b) { return IEquals(Trim(a), Trim(b)); };
    if (igual(u.compra, u.base)) c.compra = "1";
    if (igual(u.stock, u.base)) c.stock = "1";
    if (igual(u.transporte, u.base)) c.transporte = "1";
    if (igual(u.stock, u.compra)) c.stock = c.compra;
    if (igual(u.transporte, u.compra)) c.transporte = c.compra;
    if (igual(u.transporte, u.stock)) c.transporte = c.stock;
    return c;
}

// Empty and weighable codes pass without a check of the digit. For a wrong digit validaCodigoBarra
// outranks pregunta: with both set the code is rejected and nothing is asked.
DigitoCodigoBarra ReglaDigitoCodigoBarra(const std::string& codigo, bool pesable, bool validaCodigoBarra,
                                         bool pregunta) {
    if (codigo.empty() || pesable || session::DigitoVerificadorEAN(codigo)) return DigitoCodigoBarra::Valido;
    if (validaCodigoBarra) return DigitoCodigoBarra::Rechazado;
    return pregunta ? DigitoCodigoBarra::Preguntar : DigitoCodigoBarra::Valido;
}

const char* MensajeCodigoBarraInvalido(bool retail) {
    return retail ? "El Codigo de barra ingresado no es valido." : "El Código de barra ingresado no es válido.";
}

// otros must not include the field being checked, or the value would match itself. An empty code
// never counts as repeated.
bool CodigoBarraRepetido(const std::string& valor, const std::vector<std::string>& otros) {
    if (valor.empty()) return false;
    for (const std::string& o : otros)
        if (IEquals(valor, o)) return true;
    return false;
}

std::string MensajeCodigoBarraDeOtro(const std::string& idArticulo, const std::string& descripcion,
                                     const std::string& inicio) {
    return inicio + Trim(idArticulo) + " - " + descripcion;
}

std::string NombreCoeficiente(const std::string& columna) {
    if (IEquals(columna, "CoefCpra")) return "Coeficiente de la unidad de compra";
    if (IEquals(columna, "CoefStk")) return "Coeficiente de la unidad de stock";
    if (IEquals(columna, "CoefTTe")) return "Coeficiente de la unidad de pedido";
    // Covers "CoefEAN1" to "CoefEAN9". The length is tested first, so that position 7 exists when
    // it is read; an unknown column gives an empty name.
    if (columna.size() == 8 && platform::text::IStartsWith(columna, "CoefEAN") && columna[7] >= '1' &&
        columna[7] <= '9')
        return "Coeficiente del código " + std::string(1, columna[7]);
    return {};
}

// The second quantity is checked first, and only when it is above zero. It must be strictly
// greater than the first: 10 after 10 is refused. A quantity of zero needs no price class.
std::string ReglaPreciosCondicionales(const std::string& mayor, const std::string& clase,
                                      const std::string& mayor1, const std::string& clase1) {
    const ado::Currency cero;
    const ado::Currency m = Importe(mayor), m1 = Importe(mayor1);
    if (m1 > cero) {
        if (m1 <= m) return " La cantidad condicional 1  debe ser mayor a la anterior";
        if (Importe(clase1) <= cero) return " La cantidad condicional 1  debe tener una clase de precios asociada";
    }
    if (m > cero && Importe(clase) <= cero)
        return " La cantidad condicional   debe tener una clase de precios asociada";
    return {};
}

// Unlike EvaluaPorcentajes, it objects to any total other than 100, and a list without lines
// passes. The sum is made in Currency and compared exactly: 33.33 three times gives 99.99 and is
// reported as less than 100.
std::string ReglaPorcentajesInsumos(bool porPorcentaje, const std::vector<std::string>& porcentajes) {
    if (!porPorcentaje || porcentajes.empty()) return {};
    ado::Currency total;
    for (const std::string& p : porcentajes) total += Importe(p);
    const ado::Currency cien = ado::Currency::FromInt(100);
    if (total > cien) return " La Suma de los porcentajes de Insumos es Mayor a 100 %";
    if (total < cien) return " La Suma de los porcentajes de Insumos es Menor a 100 %";
    return {};
}

// A blank text and a rate of 0 pass without asking habilitada, so zero need not be among the
// enabled rates. The range is tested before that call, which therefore receives only rates above 0
// and up to 100.
std::string ReglaTasaIVA(const std::string& texto, const std::function<bool(float)>& habilitada) {
    if (platform::text::Trim(texto).empty()) return {};
    const ado::Currency tasa = Importe(texto);
    if (tasa == ado::Currency()) return {};
    if (tasa > ado::Currency::FromInt(100) || tasa < ado::Currency())
        return "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100";
    if (!habilitada(static_cast<float>(tasa.ToDouble()))) return "Alicuota de IVA no habilitada en configuración";
    return {};
}

}  // namespace items::ventana
