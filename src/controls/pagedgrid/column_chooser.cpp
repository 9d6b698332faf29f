/*
 * Turns stored column-choice strings into a list of checkable rows and back again.
 * ArmarListaCampos puts the selected columns first, in their chosen order, then the rest
 * unchecked, and takes the last row off as a withheld column. SubirFila and BajarFila reorder the
 * rows. AplicarCampos writes the strings again, with the withheld column last, which is the layout
 * ArmarListaCampos relies on. Nothing is kept between calls.
 */
#include "controls/pagedgrid/column_chooser.h"

#include <utility>

#include "database/db_dll.h"
#include "platform/util/text.h"

namespace controls::pagedgrid {

using platform::text::Trim;

namespace {

std::string SinCorchetes(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != '[' && c != ']') r += c;
    return r;
}

// The text up to the first `sep` (all of it when there is none); `resto`
// keeps what follows the separator.
std::string Corta(const std::string& s, char sep, std::string& resto) {
    const size_t p = s.find(sep);
    if (p == std::string::npos) {
        resto.clear();
        return s;
    }
    // `resto` is written before `s` is read again, so the two must be different strings; callers
    // pass a temporary.
    resto = s.substr(p + 1);
    return s.substr(0, p);
}

}  // namespace

ListaDeCampos ArmarListaCampos(std::string gCampos, const std::string& gCamposSel, const std::string& gOrdinalSel,
                               const std::string& gCamposCheck) {
    ListaDeCampos l;
    std::string seleccion = gCamposSel;
    std::string ordinales = gOrdinalSel;
    // Only the number of positions counts here, not their values: "1|3|" with "[A], [C], [ID]"
    // checks A and C and leaves "[ID]" in `seleccion`.
    if (!Trim(seleccion).empty() && !Trim(ordinales).empty()) {
        // One selected column per position; what remains is the withheld one.
        while (!Trim(ordinales).empty()) {
            std::string resto;
            const std::string entrada = Corta(seleccion, ',', resto);
            l.filas.push_back({Trim(SinCorchetes(entrada)), true});
            std::string restoOrd;
            Corta(ordinales, '|', restoOrd);
            ordinales = restoOrd;
            seleccion = resto;
        }
    } else if (Trim(gOrdinalSel).empty() && !Trim(gCamposSel).empty()) {
        // A selection without positions: every entry but the last, checked.
        const std::vector<std::string> piezas = platform::text::Partes(gCamposSel, "|,");
        for (size_t i = 0; i + 1 < piezas.size(); ++i)
            if (!Trim(piezas[i]).empty()) l.filas.push_back({Trim(SinCorchetes(piezas[i])), true});
        seleccion = piezas.back();
    }
    const std::string retenida = Trim(seleccion);
    while (!Trim(gCampos).empty()) {
        std::string resto;
        const std::string entrada = Corta(gCampos, '|', resto);
        gCampos = resto;
        // The entry is compared with its brackets on, so both strings must write names alike. A
        // selected column is skipped because it already has its row; the withheld one is let
        // through.
        if (Trim(entrada) == retenida || gCamposSel.find(entrada) == std::string::npos)
            l.filas.push_back({SinCorchetes(entrada), false});
    }
    if (!gCamposCheck.empty()) {
        const std::vector<std::string> lista = platform::text::Partes(SinCorchetes(gCamposCheck));
        for (auto& f : l.filas)
            for (const auto& n : lista)
                if (Trim(f.texto) == n) f.marcada = true;
    }
    // Comes after the marking, so a check on the withheld row is dropped with it.
    if (!l.filas.empty()) {
        l.ultimoCampo = l.filas.back().texto;
        l.filas.pop_back();
    }
    return l;
}

RespuestaCampos AplicarCampos(const std::vector<FilaCampo>& filas, const std::string& ultimoCampo,
                              const std::string& ordenPrevio) {
    RespuestaCampos r;
    r.gCamposOrden = ordenPrevio;
    auto agrega = [](std::string& lista, const std::string& nombre) {
        if (!lista.empty()) lista += ", ";
        lista += database::DB_Dll::NombreEntreCorchetes(nombre);
    };
    for (size_t i = 0; i < filas.size(); ++i) {
        if (filas[i].marcada) {
            agrega(r.gCamposSel, filas[i].texto);
            if (!r.gOrdinalSel.empty()) r.gOrdinalSel += "|";
            r.gOrdinalSel += std::to_string(i + 1);
        }
        agrega(r.gCamposOrden, filas[i].texto);
    }
    // With no row checked the selection stays empty instead of naming the withheld column alone.
    if (!Trim(r.gCamposSel).empty()) agrega(r.gCamposSel, ultimoCampo);
    agrega(r.gCamposOrden, ultimoCampo);
    // The closing bar adds no position: rows 1 and 3 checked give "1|3|", one fewer than the names
    // in gCamposSel.
    if (!r.gOrdinalSel.empty()) r.gOrdinalSel += "|";
    return r;
}

// Returns the row's new index, so the caller can keep it selected; the first row or an index out
// of range comes back unchanged.
int SubirFila(std::vector<FilaCampo>& filas, int fila) {
    if (fila <= 0 || fila >= static_cast<int>(filas.size())) return fila;
    std::swap(filas[static_cast<size_t>(fila)], filas[static_cast<size_t>(fila - 1)]);
    return fila - 1;
}

// The last row stays put: with three rows, 1 gives 2 and 2 gives 2.
int BajarFila(std::vector<FilaCampo>& filas, int fila) {
    if (fila < 0 || fila + 1 >= static_cast<int>(filas.size())) return fila;
    std::swap(filas[static_cast<size_t>(fila)], filas[static_cast<size_t>(fila + 1)]);
    return fila + 1;
}

}  // namespace controls::pagedgrid
