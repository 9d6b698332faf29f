/*
 * Builds SQL texts and a list of column values for the draft prices; nothing here runs a statement
 * or writes a row. The query builders return text for the caller to execute. ValoresBorradorLista
 * merges three sources, the grid cells, the stored price row (through e.real) and the window's
 * fields (through e.textoVentana), into one ordered list of column and value pairs. An unusable
 * cell stops the whole list with an exception, so a caller never receives half of it.
 */
#include "items/window/retail/save_drafts_logic.h"

#include <optional>

#include "database/db_dll.h"
#include "items/forms/field_values.h"
#include "items/window/retail/survey_panel_logic.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/formatting.h"

namespace items::ventana {

using database::gDBPrincipal;
using platform::text::Trim;

namespace {

// A class number as a number; 0 when it is none.
int NumeroClase(const std::string& clase) {
    const std::string t = Trim(clase);
    // The two-figure limit keeps std::stoi from overflowing, and the digit test keeps it from
    // throwing: " 7 " gives 7, while "", "-1" and "123" give 0.
    if (t.empty() || t.size() > 2 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(t);
}

}  // namespace

std::string ConsultaArticuloBorrador(const std::string& Codigo) {
    // The code goes in as received, so the caller must already have fitted it to its stored width.
    return "SELECT * FROM Quendaril WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(Codigo);
}

std::string ConsultaFilaVentas(const std::string& Id) {
    const std::optional<std::string> id = IdentificadorFilaPrecio(Id);
    // The ID is joined without quotes, as a number, so the throw has to come before the statement
    // is built.
    if (!id) throw ValorBorradorIncorrecto("ID");
    return "SELECT * FROM Tormiral WHERE ID = " + *id;
}

std::string ConsultaListasDelGrupo(const std::string& Grupo) {
    return "SELECT IDLISTA, NOMBRE FROM TormiralCAB WHERE GRUPO = " + gDBPrincipal().SQLTexto(Trim(Grupo)) +
           " AND TIPOLISTA = 'V' ORDER BY IDLISTA";
}

std::string ConsultaBorradorLista(const std::string& IdArticulo, const std::string& IdLista) {
    return "SELECT * FROM Tormiral_BORRADOR WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(IdArticulo) +
           " AND TIPOLISTA = 'V' and idlista =" + gDBPrincipal().SQLTexto(IdLista);
}

std::string CondicionBorradorLista(const std::string& IdArticulo, const std::string& TipoLista,
                                   const std::string& IdLista) {
    // A bare condition without WHERE, starting with a space so it can be appended. Unlike the
    // query above, the list kind is a parameter here.
    return " IDARTICULO = " + gDBPrincipal().SQLTexto(IdArticulo) +
           " AND TIPOLISTA = " + gDBPrincipal().SQLTexto(TipoLista) +
           " and idlista =" + gDBPrincipal().SQLTexto(IdLista);
}

std::string PreguntaEmpresaCompartida(const std::string& IdLista) {
    return "¿Desea actualizar la Empresa Compartida sobre la lista de precios " + IdLista + "?";
}

ValoresFila ValoresBorradorLista(const EntradaBorradorLista& e) {
    // The cell under a title; nullopt when the grid has no such column.
    auto celda = [&](const std::string& titulo) -> std::optional<std::string> {
        const int c = ColGrid(e.titulos, titulo);
        if (c < 0) return std::nullopt;
        // A row shorter than the titles reads as empty text, which is not the same as nullopt:
        // empty text is still converted as a cell, while nullopt falls back to the stored value.
        return static_cast<size_t>(c) < e.fila.size() ? e.fila[static_cast<size_t>(c)] : std::string();
    };
    auto importeCelda = [&](const std::string& titulo, const std::string& columna) {
        const std::optional<std::string> t = celda(titulo);
        return t ? ado::Value(ImporteBorrador(*t, titulo)) : e.real(columna);
    };
    auto fechaCelda = [&](const CeldaComparada& c) {
        const std::optional<std::string> t = celda(c.titulo);
        if (!t) return e.real(c.columna);
        const std::string texto = Trim(*t);
        // An emptied date clears the stored one with NULL; only a missing column keeps it.
        if (texto.empty()) return ado::Value(ado::Value::Null);
        const std::optional<ado::DateTime> f = session::TextoAFecha(texto);
        if (!f) throw ValorBorradorIncorrecto(c.titulo);
        return ado::Value(f->DatePart());
    };
    auto ventana = [&](const std::string& campo) { return ado::Value(ImporteBorrador(e.textoVentana(campo), campo)); };

    ValoresFila v;
    v.emplace_back("idLista", e.real("IDLISTA"));
    v.emplace_back("Nombre", ado::Value(e.nombre));
    v.emplace_back("IdArticulo", e.real("IDARTICULO"));
    v.emplace_back("Costo", ventana("costo"));
    // Indexed by class number 1 to 8; position 0 stays unused.
    bool configurada[9] = {};
    for (size_t k = 0; k < 4 && k < e.celdas.size(); ++k) {
        // substr(6) cuts the six letters of "Precio", so "Precio3" gives 3. A column name shorter
        // than six letters would make substr throw.
        const int n = NumeroClase(e.celdas[k].columna.substr(6));
        if (n >= 1 && n <= 8) configurada[n] = true;
    }
    for (int j = 1; j <= 8; ++j)
        if (!configurada[j]) v.emplace_back("Precio" + std::to_string(j), e.real("PRECIO" + std::to_string(j)));
    // With classes 1, 2, 2 and 4 configured, the loop above adds Precio3 and Precio5 to Precio8
    // from the stored row, and this one adds Precio1, Precio2, Precio2, Precio4. The repeated
    // class stays in the list twice, so the order of entries matters.
    for (size_t k = 0; k < 4 && k < e.celdas.size(); ++k)
        v.emplace_back(e.celdas[k].columna, importeCelda(e.celdas[k].titulo, e.celdas[k].columna));
    for (size_t k = 4; k < 6 && k < e.celdas.size(); ++k) v.emplace_back(e.celdas[k].columna, fechaCelda(e.celdas[k]));
    v.emplace_back("descripcionArticulo", e.real("descripcionarticulo"));
    v.emplace_back("Impuestos", ventana("Impuestos"));
    v.emplace_back("TasaIVA", ventana("TasaIva"));
    // precio9, precio10, CantidadOf2, CantidadOf3.
    for (size_t k : {7u, 9u, 6u, 8u})
        if (k < e.celdas.size()) v.emplace_back(e.celdas[k].columna, importeCelda(e.celdas[k].titulo, e.celdas[k].columna));
    v.emplace_back("desdetrigger", ado::Value(0));
    v.emplace_back("Utilidad", importeCelda("MK REAL", "Utilidad"));
    v.emplace_back("TipoLista", ado::Value("V"));
    v.emplace_back("Usuario", ado::Value(e.usuario));
    return v;
}

}  // namespace items::ventana
