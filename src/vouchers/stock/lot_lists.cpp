/*
 * Takes bar-delimited lists apart, counts and searches their elements, and marks their bars,
 * keeping no state between calls. Two readers are at work: the session splitter, whose arrays end
 * in one extra empty element, and the local pair Cuerpo and Cerrados, which gives just the
 * elements closed by a bar. Counts taken from the splitter therefore subtract one, while positions
 * found through Cerrados need no such correction. Several routines run as steps whose errors go to
 * the error box under the routine's name; the extractors and the marking of bars leave errors to
 * their caller.
 */
#include "vouchers/stock/lot_lists.h"

#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/series_batches.h"
#include "vouchers/stock/error_box.h"

namespace vouchers::stock {

namespace {

using platform::text::IEquals;
using platform::text::Trim;

// The list trimmed, without one leading bar.
std::string Cuerpo(const std::string& lista) {
    std::string texto = Trim(lista);
    // One bar goes and no more: "||A|" becomes "|A|", whose first element is empty, so A keeps
    // position 2.
    if (!texto.empty() && texto[0] == '|') texto.erase(0, 1);
    return texto;
}

// The elements closed by a bar, as they lie between their bars.
std::vector<std::string> Cerrados(const std::string& cuerpo) {
    std::vector<std::string> elementos;
    size_t desde = 0;
    // Text after the last bar is not an element: "A|B" gives A alone, and a text without a bar
    // gives nothing.
    for (auto barra = cuerpo.find('|'); barra != std::string::npos; barra = cuerpo.find('|', desde)) {
        elementos.push_back(cuerpo.substr(desde, barra - desde));
        desde = barra + 1;
        if (Trim(cuerpo.substr(desde)).empty()) break;
    }
    return elementos;
}

}  // namespace

std::string StrSerieLote(std::string& Serie_Lote) {
    std::string resultado;
    std::vector<std::string> tomados;
    std::string cuerpo;
    vb::RunSteps(
        {
            [&] { cuerpo = Cuerpo(Serie_Lote); },
            [&] {
                for (const auto& crudo : Cerrados(cuerpo)) {
                    const std::string e = Trim(crudo);
                    if (e.empty()) continue;
                    bool repetido = false;
                    // The first spelling met is the one kept; later ones that differ just in
                    // letter case are dropped.
                    for (const auto& t : tomados) repetido = repetido || IEquals(t, e);
                    if (repetido) continue;
                    tomados.push_back(e);
                    resultado += " " + e;
                }
            },
        },
        AlCuadroDeErrores("StrSerieLote"));
    return resultado;
}

void DescomponeSerieLote(std::string& Serie_Lote, std::vector<std::string>& arreglo) {
    session::Cuenta_Series_Y_Lotes(Serie_Lote, arreglo);
}

void DescomponePosicionCantidadLote(std::string& Posicion_Lote, std::string& PIPELotes,
                                    std::vector<std::string>& ArrPosiciones, std::vector<std::string>& ArrCantidades,
                                    std::vector<std::string>& ArrLote) {
    vb::RunSteps(
        {
            [&] {
                // The arrays start with one empty element each, so a caller finds the closing
                // element even when no position is read.
                ArrPosiciones.assign(1, std::string());
                ArrCantidades.assign(1, std::string());
                ArrLote.assign(1, std::string());
            },
            [&] {
                // A bare position (no bar) is not read.
                if (Cuerpo(Posicion_Lote).find('|') == std::string::npos) return;
                session::Cuenta_Series_Y_Lotes(Posicion_Lote, ArrPosiciones);
                // The quantities grow in step with the positions: the last entry is filled, then a
                // new empty one is added, so both arrays end at the same size. "|R1*2|R2|" leaves
                // R1, R2 and "" beside 2, "" and "".
                for (size_t i = 0; i + 1 < ArrPosiciones.size(); ++i) {
                    std::string& e = ArrPosiciones[i];
                    const auto asterisco = e.find('*');
                    if (asterisco == std::string::npos) {
                        ArrCantidades.back().clear();
                    } else {
                        // The quantity is copied before the position is cut at the asterisk, since
                        // e is the array's own element. A second asterisk stays in the quantity:
                        // "R1*2*3" gives "2*3".
                        ArrCantidades.back() = e.substr(asterisco + 1);
                        e.erase(asterisco);
                    }
                    ArrCantidades.emplace_back();
                }
            },
            [&] { session::Cuenta_Series_Y_Lotes(PIPELotes, ArrLote); },
        },
        AlCuadroDeErrores("DescomponePosicionCantidadLote"));
}

int32_t Cuenta_Series_Lotes(std::string& PipeSeries, std::string& PIPELotes, bool SinConsolidar) {
    std::vector<std::string> series;
    std::vector<std::string> lotes;
    int32_t cuenta = 0;
    vb::RunSteps(
        {
            [&] {
                session::Cuenta_Series_Y_Lotes(PipeSeries, series);
                session::Cuenta_Series_Y_Lotes(PIPELotes, lotes);
            },
            [&] {
                // Series win over lots: the list not counted is replaced by blanks of the same
                // length. Both arrays then have one size, and the count below can use
                // series.size() even when just lots were given.
                if (!PipeSeries.empty())
                    lotes.assign(series.size(), std::string());
                else if (!PIPELotes.empty())
                    series.assign(lotes.size(), std::string());
            },
            [&] {
                if (SinConsolidar) {
                    // The closing empty element is taken off. "|A|a||B|" counts 4 here, against 2
                    // when repeated and empty elements are left out.
                    cuenta = static_cast<int32_t>(series.size()) - 1;
                    throw vb::ExitRoutine{};
                }
            },
            [&] {
                std::vector<std::string> pares;
                for (size_t i = 0; i < series.size() && i < lotes.size(); ++i) {
                    const std::string s = Trim(series[i]);
                    const std::string l = Trim(lotes[i]);
                    // This also passes over the closing element, which is why the distinct count
                    // needs no subtraction.
                    if (Trim(s + l).empty()) continue;
                    // An element cannot contain a bar, so joining with one keeps the two halves of
                    // the pair apart when pairs are compared.
                    const std::string par = s + "|" + l;
                    bool repetido = false;
                    for (const auto& p : pares) repetido = repetido || IEquals(p, par);
                    if (!repetido) pares.push_back(par);
                }
                cuenta = static_cast<int32_t>(pares.size());
            },
        },
        AlCuadroDeErrores("Cuenta_Series_Lotes"));
    return cuenta;
}

std::string ExtraeSerieLoteConValor(std::string& Serie, std::string& Lote) {
    auto& util = platform::suite::gUtilGeneral();
    Lote = util.QuitaCaracteres(Lote, platform::suite::kCaracter255);
    Serie = util.QuitaCaracteres(Serie, platform::suite::kCaracter255);
    std::vector<std::string> importes;
    std::vector<std::string> lotes;
    session::Cuenta_Series_Y_Lotes(Serie, importes);
    session::Cuenta_Series_Y_Lotes(Lote, lotes);
    // The two lists are matched by position: amounts "|0|5|3|" with lots "|L1|L2|L3|" give L2. A
    // lot list too short for that position gives "", the same answer as when no amount is above
    // zero.
    for (size_t i = 0; i < importes.size(); ++i) {
        if (util.ConvierteMoneda(Trim(importes[i])) > ado::Currency())
            return i < lotes.size() ? lotes[i] : std::string();
    }
    return {};
}

std::string ExtraeSerieLote(std::string& Serie_Lote, int16_t QuePosicion) {
    std::string cuerpo = Cuerpo(Serie_Lote);
    // Cerrados ignores unclosed text, so a bare value is closed here first. A list that already
    // has a bar is left alone, and an unclosed tail in it cannot be reached by position.
    if (!cuerpo.empty() && cuerpo.find('|') == std::string::npos) cuerpo += "|";
    const auto elementos = Cerrados(cuerpo);
    // The test for values below 1 comes first, because a negative position cast to size_t would
    // turn into a huge number.
    if (QuePosicion < 1 || static_cast<size_t>(QuePosicion) > elementos.size()) return {};
    return elementos[static_cast<size_t>(QuePosicion) - 1];
}

int32_t Cantidad_Series_Lotes(std::string& Pipes) {
    if (Pipes.empty()) return 0;
    std::vector<std::string> elementos;
    int32_t cuenta = 0;
    vb::RunSteps({[&] { session::Cuenta_Series_Y_Lotes(Pipes, elementos); },
                  [&] { cuenta = static_cast<int32_t>(elementos.size()) - 1; }},
                 AlCuadroDeErrores("Cantidad_Series_Lotes"));
    return cuenta;
}

std::string InsertaCHR255(std::string& iPipe) {
    // The first character, whole: a UTF-8 lead byte and its continuation bytes.
    size_t primero = iPipe.empty() ? 0 : 1;
    while (primero < iPipe.size() && (static_cast<unsigned char>(iPipe[primero]) & 0xC0) == 0x80) ++primero;
    // The opening bar is added after the replacement and so carries no mark. An empty list comes
    // back as a lone "|".
    return "|" + platform::text::IReplace(iPipe.substr(primero), "|", std::string(platform::suite::kCaracter255) + "|");
}

int32_t Busca_Lotes_Series(std::string& PipeSeriesLotes, std::string& QueSerieLote) {
    int32_t posicion = 0;
    std::string cuerpo;
    vb::RunSteps(
        {
            [&] { cuerpo = Cuerpo(PipeSeriesLotes); },
            [&] {
                if (cuerpo.find('|') == std::string::npos) throw vb::ExitRoutine{};
            },
            [&] {
                const std::string buscado = Trim(QueSerieLote);
                const auto elementos = Cerrados(cuerpo);
                for (size_t i = 0; i < elementos.size(); ++i) {
                    // Looking for an empty text finds the first empty element, if the list has
                    // one. The return ends this step before the value for an absent element is
                    // set.
                    if (IEquals(Trim(elementos[i]), buscado)) {
                        posicion = static_cast<int32_t>(i) + 1;
                        return;
                    }
                }
                // In "|A7|B3|" a search for b3 gives 2 and one for C1 gives 3.
                posicion = static_cast<int32_t>(elementos.size()) + 1;
            },
        },
        AlCuadroDeErrores("Busca_Lotes_Series"));
    return posicion;
}

}  // namespace vouchers::stock
