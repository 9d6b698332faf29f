/*
 * Decides whether a cell typed into the sale grid may stand, and turns the grid's rows into the
 * UPDATE statements that store them. The check converts a typed number with the same
 * LiteralDePrecio that later builds the statements, so both agree on what a field can hold. The
 * two statement builders share RecorreFilas, which picks the rows and hands AgregaFila the field
 * and value pairs a lambda supplies. FilaLeida finds a row in the grid as it was read, which tells
 * edited cells from untouched ones both when saving and when a reread grid gets its typed text
 * back.
 */
#include "items/window/retail/sale_grid_checks_logic.h"

#include "database/db_dll.h"
#include "items/forms/field_values.h"
#include "items/window/retail/price_row_pairs.h"
#include "items/window/retail/survey_panel_logic.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/formatting.h"
#include "session/statement_builder.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

const char* const kOrdenFechas = "Fecha Oferta desde mayor a hasta, corrija el campo y vuelva a intentarlo";

std::string Incorrecto(const std::string& columna) { return "El valor del campo " + columna + " es Incorrecto"; }

// The date of a cell, or none (blank, or not a date).
std::optional<ado::DateTime> FechaCelda(const std::string& texto) {
    const std::string t = Trim(texto);
    if (t.empty()) return std::nullopt;
    const std::optional<ado::DateTime> f = session::TextoAFecha(t);
    if (!f) return std::nullopt;
    // Dropping the time of day makes two cells with the same day compare as equal, so a one-day
    // offer is in order.
    return f->DatePart();
}

// The refusal of a cell's number as the save would write it into the
// field (empty is 0); empty when the save can write it.
std::string NumeroDeCelda(const std::string& texto, const std::string& columna, const std::string& campo) {
    try {
        // The literal is thrown away: the conversion is run only to see whether it fails.
        LiteralDePrecio(CampoPrecio{campo}, texto, columna);
        return {};
    } catch (const vb::Error& e) {
        // Only a type mismatch means bad input from the clerk; another error number is passed on
        // rather than shown as a refusal of the cell.
        if (e.Number() != vb::err::kTypeMismatch) throw;
        return e.Description();
    }
}

bool EsClase(const std::string& columna, const std::array<std::string, 8>& nombres) {
    // Unconfigured class names are skipped, because a blank name would otherwise match a blank
    // column title.
    for (const std::string& n : nombres)
        if (!Trim(n).empty() && IEquals(columna, Trim(n))) return true;
    return false;
}

}  // namespace

ResultadoCeldaVentas ChequeaCeldaVentas(const CeldaVentas& c, const std::function<ado::DateTime()>& ahora) {
    ResultadoCeldaVentas r;
    const std::string columna = Trim(c.columna);
    const std::string texto = Trim(c.texto);

    // Looked up before the branches because both the class columns and the closing numeric check
    // need the field.
    const std::optional<CampoPrecio> campo = CampoDePrecio(columna, c.nombresClases);
    if (EsClase(columna, c.nombresClases)) {
        // An emptied class price is accepted at once, before the number check and without the
        // insert notice.
        if (texto.empty()) return r;
        // When the title maps to no field, the title itself stands in as the field name for the
        // trial conversion.
        r.mensaje = NumeroDeCelda(texto, columna, campo ? campo->campo : columna);
        if (!r.mensaje.empty()) return r;
        const std::string insert = Trim(c.nombreClaseInsert);
        if (!insert.empty() && IEquals(columna, insert) && c.precioInsert > ado::Currency()) {
            // An offer end that cannot be read gives no notice.
            const std::string hasta = Trim(c.hasta);
            if (const std::optional<ado::DateTime> h = hasta.empty() ? std::nullopt : session::TextoAFecha(hasta))
                r.avisoInsert = h->Ole() > ahora().Ole();
        }
        return r;
    }

    if (IEquals(columna, "Oferta_Desde")) {
        if (texto.empty()) {
            // Clearing the start ends the offer, so the caller is told to clear the end too; an
            // end left alone would have nothing to run from.
            r.vaciaHasta = true;
            return r;
        }
        const std::optional<ado::DateTime> desde = FechaCelda(texto);
        if (!desde) {
            r.mensaje = Incorrecto(columna);
            return r;
        }
        // A start may be typed before its end, so a blank end is accepted here.
        if (Trim(c.hasta).empty()) return r;
        const std::optional<ado::DateTime> hasta = FechaCelda(c.hasta);
        if (!hasta || hasta->Ole() < desde->Ole()) r.mensaje = kOrdenFechas;
        return r;
    }

    if (IEquals(columna, "Oferta_Hasta")) {
        if (texto.empty()) {
            // An end cannot be emptied while a start is present. To remove the offer the clerk
            // clears the start, which empties both cells.
            if (!Trim(c.desde).empty()) r.mensaje = "Debe informar la Fecha Hasta";
            return r;
        }
        const std::optional<ado::DateTime> hasta = FechaCelda(texto);
        if (!hasta) {
            r.mensaje = Incorrecto(columna);
            return r;
        }
        // Without an offer start there is nothing to compare with.
        if (const std::optional<ado::DateTime> desde = FechaCelda(c.desde); desde && hasta->Ole() < desde->Ole())
            r.mensaje = kOrdenFechas;
        return r;
    }

    if (IEquals(columna, "MKTEORICO")) {
        // A text that is no number is refused, not taken as 0.
        r.mensaje = NumeroDeCelda(texto, columna, columna);
        if (!r.mensaje.empty()) return r;
        // The text has passed the number check by now, so the fallback to 0 serves the blank cell.
        const ado::Currency mk = LeeImporte(texto).value_or(ado::Currency());
        // Both limits are allowed: 0 and 100 pass, while -1 and 101 are refused.
        if (mk < ado::Currency() || mk > ado::Currency::FromInt(100))
            r.mensaje = "El valor ingresado para el Mk Teórico debe ser entre 0 y 100.";
        return r;
    }

    // The other numeric columns of the price row: the save must be able to write them.
    if (campo && campo->clase == ClaseCampoPrecio::Numero) r.mensaje = NumeroDeCelda(texto, columna, campo->campo);
    return r;
}

// The result feeds CampoDePrecio, so the flag decides which field a cell lands in: with it on,
// "Cant. 2" is written as CantidadOf3; with it off, the title is looked up unchanged. Matching
// ignores case and outer spaces.
std::string TituloDeEscritura(const std::string& titulo, bool ofertaPorDescuento) {
    if (!ofertaPorDescuento) return titulo;
    const std::string t = Trim(titulo);
    if (IEquals(t, "Cant. 1")) return "CantidadOf2";
    if (IEquals(t, "Cant. 2")) return "CantidadOf3";
    if (IEquals(t, "% Desc. 1")) return "precio9";
    if (IEquals(t, "% Desc. 2")) return "precio10";
    return titulo;
}

namespace {

// The row's ID as a whole number; blank: none; anything else fails.
std::optional<std::string> IdDeFila(const std::string& texto) {
    // A blank ID makes the caller skip the row, whereas an unreadable one throws and abandons the
    // whole build, so no partial list of statements is returned.
    if (Trim(texto).empty()) return std::nullopt;
    std::optional<std::string> id = IdentificadorFilaPrecio(texto);
    if (!id) throw vb::Error(vb::err::kTypeMismatch, "El ID de la lista de precios no es valido: " + Trim(texto),
                             "GrabarRegistro");
    return id;
}

// One UPDATE per price row the grid row stands for.
void AgregaFila(std::vector<std::string>& s, std::vector<session::ParCampoValor>& pares, const std::string& nombre,
                const std::string& tipo, const std::string& id, const EscrituraVentas& e, const ListasDelGrupo& listas) {
    auto& db = database::gDBPrincipal();
    std::vector<std::string> columnas;
    // The field names are gathered once, before the pairs are used, since a group row records the
    // same names for each of its lists.
    for (const session::ParCampoValor& p : pares) columnas.push_back(p.Campo);
    if (IEquals(Trim(tipo), "G")) {
        // One set of pairs serves all the lists and is cleared after the loop. A group with two
        // lists gives two UPDATEs, and a group with none gives no UPDATE.
        for (const std::string& lista : listas(Trim(nombre))) {
            std::string condicion = " WHERE IDLISTA = " + db.SQLTexto(ado::Value(lista)) +
                                    " AND IDARTICULO = " + db.SQLTexto(ado::Value(e.codigo)) + " AND TIPOLISTA = 'V'";
            if (e.reescritas) e.reescritas->push_back({condicion, false, columnas});
            session::ArmaSentenciaSQL(pares, s, "Tormiral", true, condicion, true);
        }
        pares.clear();
        return;
    }
    // The ID is joined in unquoted, which relies on IdDeFila having let through nothing but a
    // whole number.
    std::string condicion = " Where Id = " + id;
    if (e.reescritas) e.reescritas->push_back({condicion, true, columnas});
    session::ArmaSentenciaSQL(pares, s, "Tormiral", true, condicion, false);
    pares.clear();
}

// The row of the grid as read that stands for the same price row (same
// titles, name, kind and ID); none when the grid was laid out otherwise.
const std::vector<std::string>* FilaLeida(const TablaCeldas& leidas, const std::vector<std::string>& titulos,
                                          const std::vector<std::string>& fila) {
    // Cells are later compared by position, so the titles must be identical and in the same order
    // before a row match means anything.
    if (leidas.empty() || leidas[0] != titulos) return nullptr;
    const size_t cols = titulos.size();
    for (size_t r = 1; r < leidas.size(); ++r) {
        const auto& l = leidas[r];
        // The width is tested before the last two cells are indexed. The given row must itself be
        // at least as wide as the titles, which both callers check first. The first match wins.
        if (l.size() == cols && cols >= 2 && Trim(l[0]) == Trim(fila[0]) && Trim(l[cols - 1]) == Trim(fila[cols - 1]) &&
            Trim(l[cols - 2]) == Trim(fila[cols - 2]))
            return &l;
    }
    return nullptr;
}

template <class Pares>
std::vector<std::string> RecorreFilas(const EscrituraVentas& e, const ListasDelGrupo& listas, const Pares& paresDeFila) {
    // The list starts with one empty string, so a grid with nothing to write returns that single
    // blank entry, not an empty list.
    std::vector<std::string> s(1);
    const TablaCeldas& t = *e.celdas;
    if (t.empty()) return s;
    const size_t cols = t[0].size();
    // Name, kind and ID need three columns; the test also keeps the unsigned subtractions below
    // from wrapping.
    if (cols < 3) return s;
    for (size_t r = 1; r < t.size(); ++r) {
        const auto& fila = t[r];
        // The blank name is tested before the ID is parsed, so an unreadable ID on an unnamed row
        // does not stop the save.
        if (fila.size() < cols || Trim(fila[0]).empty()) continue;
        const std::optional<std::string> id = IdDeFila(fila[cols - 1]);
        if (!id) continue;
        std::vector<session::ParCampoValor> pares = paresDeFila(fila, cols);
        if (pares.empty()) continue;
        AgregaFila(s, pares, fila[0], fila[cols - 2], *id, e, listas);
    }
    return s;
}

}  // namespace

std::vector<std::string> SentenciasGrillaVentas(const EscrituraVentas& e, const ListasDelGrupo& listas) {
    const TablaCeldas& t = *e.celdas;
    return RecorreFilas(e, listas, [&](const std::vector<std::string>& fila, size_t cols) {
        std::vector<session::ParCampoValor> pares;
        // Without a grid as read, or without a matching row in it, this stays null and the row's
        // cells all count as changed.
        const std::vector<std::string>* leida = e.cargadas ? FilaLeida(*e.cargadas, t[0], fila) : nullptr;
        // The kind and the ID are the last two columns.
        for (size_t c = 1; c + 2 < cols; ++c) {
            const std::string titulo = Trim(TituloDeEscritura(t[0][c], e.ofertaPorDescuento));
            const std::optional<CampoPrecio> campo = CampoDePrecio(titulo, e.nombresClases);
            if (!campo) continue;
            // A cell as read is left as stored; a new cost rewrites the mark-ups
            // shown (a blank one is missing, not 0).
            const bool comoLeida = leida && c < leida->size() && Trim((*leida)[c]) == Trim(fila[c]);
            // Example: with a new cost, an "MK REAL" cell still showing 35 as read is written
            // again, while an untouched price beside it is left out.
            const bool mkDelCosto = e.costo && IEquals(titulo, "MK REAL") && !Trim(fila[c]).empty();
            if (comoLeida && !mkDelCosto) continue;
            pares.push_back({campo->campo, LiteralDePrecio(*campo, fila[c], titulo)});
        }
        // This must come before DesdeTrigger is added, or an untouched row would no longer be
        // empty and would get an UPDATE. With a new cost the row is written even if no cell
        // changed.
        if (pares.empty() && !e.costo) return pares;
        pares.push_back({"DesdeTrigger", "0"});
        if (e.costo) pares.push_back({"Costo", database::gDBPrincipal().SQLImporte(ado::Value(*e.costo))});
        return pares;
    });
}

// Unlike the full write-back, this does not consult the grid as read: a named row with an ID is
// written even when its mark-up is unchanged.
std::vector<std::string> SentenciasMkTeorico(const EscrituraVentas& e, const ListasDelGrupo& listas) {
    const TablaCeldas& t = *e.celdas;
    const int col = t.empty() ? -1 : ColGrid(t[0], "MKTEORICO");
    // Returns the same single blank entry that RecorreFilas gives for a grid with nothing to
    // write.
    if (col < 0) return std::vector<std::string>(1);
    const CampoPrecio campo{"MKTEORICO"};
    return RecorreFilas(e, listas, [&](const std::vector<std::string>& fila, size_t) {
        // The column index is in range because RecorreFilas has already skipped rows shorter than
        // the titles.
        return std::vector<session::ParCampoValor>{
            {campo.campo, LiteralDePrecio(campo, fila[static_cast<size_t>(col)], "MKTEORICO")}};
    });
}

std::string SentenciaModificoImagen(const std::string& codigo) {
    return "UPDATE Quendaril SET ModificoImagen='1' WHERE IDARTICULO=" +
           database::gDBPrincipal().SQLTexto(ado::Value(codigo));
}

// Merges three grids cell by cell. If a cell was read as 10, typed as 12 and now rereads as 11,
// the 12 goes back; had it not been typed over, the 11 would stay.
bool ConservaCeldasTecleadas(const TablaCeldas& antes, const TablaCeldas& leidas, TablaCeldas& nueva) {
    if (nueva.empty() || antes.empty() || antes[0] != nueva[0]) return false;
    const size_t cols = nueva[0].size();
    bool puestas = false;
    for (size_t r = 1; r < nueva.size(); ++r) {
        auto& fila = nueva[r];
        if (fila.size() != cols || Trim(fila[0]).empty()) continue;
        const std::vector<std::string>* tecleada = FilaLeida(antes, nueva[0], fila);
        const std::vector<std::string>* leida = FilaLeida(leidas, nueva[0], fila);
        // A row has to be found in both older grids: without the one as read, there is no telling
        // typed text from stored text.
        if (!tecleada || !leida) continue;
        // The kind and the ID are the last two columns.
        for (size_t c = 1; c + 2 < cols; ++c)
            if (Trim((*tecleada)[c]) != Trim((*leida)[c]) && fila[c] != (*tecleada)[c]) {
                // The comparison with the grid as read ignores outer spaces, but the text goes
                // back exactly as typed. A cell that already holds that text is not counted as put
                // back.
                fila[c] = (*tecleada)[c];
                puestas = true;
            }
    }
    return puestas;
}

}  // namespace items::ventana
