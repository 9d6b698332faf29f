/*
 * Saves the rows of the variant grid all together or not at all. The statements are prepared
 * first; then a transaction opens, the stored variants are read again under update locks and
 * compared with what the window read, and only if they agree do the statements run and commit. The
 * outcome goes back as a state with a text, so the caller does the talking to the user.
 */
#include "items/variants/variant_grid_save.h"

#include <set>

#include "database/db_dll.h"
#include "database/transaction_scope.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/statement_runner.h"

namespace items::variantes {

using platform::text::Trim;

namespace {

// The description of the first error of a statement list's error text
// ("<native> : <description>" lines).
std::string PrimerErrorDeLista(const std::string& texto) {
    // Only the first line counts: "12 : Falta valor\r\n15 : Otro" gives "Falta valor". A line
    // without the separator is returned whole, which also suits the plain exception texts passed
    // in by GrabaVariantes.
    std::string linea = texto.substr(0, texto.find_first_of("\r\n"));
    const std::size_t sep = linea.find(" : ");
    return sep == std::string::npos ? linea : linea.substr(sep + 3);
}

using Estado = ResultadoGrabaVariantes::Estado;

ResultadoGrabaVariantes Resultado(Estado estado, std::string texto = {}) { return {estado, std::move(texto), false}; }

// The statements of the rows with a code; the rows written by their code
// take it as their key.
std::vector<std::string> SentenciasDeFilas(std::vector<VarianteAGrabar*>& filas, const VariantesLeidas& leidas,
                                           const std::string& padre, bool procedencia, bool& hayAltas) {
    std::vector<std::string> todas;
    for (const VarianteAGrabar* f : filas) todas.push_back(f->clave);
    const std::set<std::string> guardados = ArticulosGuardados(todas);
    std::vector<std::string> sentencias;
    for (VarianteAGrabar* f : filas) {
        std::string sentencia;
        // ArticulosGuardados decides between update and insert, not the flag the window read. If
        // the two disagree, VarianteCambiada finds it inside the transaction and the statements
        // built here are dropped.
        if (guardados.count(ClaveVariante(f->clave))) {
            const auto leida = leidas.find(ClaveVariante(f->clave));
            // Null when the window did not read this variant as stored: there is then no earlier
            // row to compare the cells with.
            const FilaVariante* comoLeida =
                leida != leidas.end() && leida->second.guardada ? &leida->second.fila : nullptr;
            sentencia = ActualizaVariante(f->celdas, f->codigo, f->clave, procedencia ? padre : std::string(), comoLeida);
            // A row written by its code is stored under it afterwards.
            if (!procedencia && !sentencia.empty()) f->clave = f->codigo;
        } else {
            // One insert is enough for the caller to require a stored parent, since new rows are
            // copied from it.
            hayAltas = true;
            sentencia = InsertaVariante(f->celdas, f->codigo, padre, procedencia);
            f->clave = f->codigo;
        }
        // An empty statement means the row has nothing to write; it is left out, so a grid without
        // changes can end with an empty list.
        if (!sentencia.empty()) sentencias.push_back(std::move(sentencia));
    }
    return sentencias;
}

}  // namespace

// Reads the current values of all the keys in batches, then compares them in the order of Claves,
// so the change told is the first in the caller's order. It must run inside the transaction that
// saves: the update locks last until that ends, and without it another station could write between
// the check and the save.
std::string VarianteCambiada(const VariantesLeidas& Leidas, const std::vector<std::string>& Claves,
                             std::string& Motivo) {
    Motivo.clear();
    std::vector<std::string> vistas;
    for (const std::string& c : Claves)
        if (Leidas.count(ClaveVariante(c))) vistas.push_back(c);
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    std::map<std::string, std::array<std::string, 9>> actuales;
    // Each query takes the codes from index i on, in batches of kPorConsulta, which keeps the IN
    // list bounded however many rows the grid has.
    for (std::size_t i = 0; i < vistas.size(); i += kPorConsulta) {
        ado::Recordset rs;
        db.AbrirRecordset("SELECT " + ColumnasEscritas() + " FROM QUENDARIL WITH (UPDLOCK, ROWLOCK) WHERE IDARTICULO IN (" +
                              ListaCodigos(vistas, i) + ")",
                          rs);
        // A refused read must not pass for an empty one: every stored variant of the batch would
        // then be reported as deleted.
        if (rs.State() != ado::adStateOpen) {
            const std::string error =
                db.gCnn.GetErrors().Count() > 0 ? db.gCnn.GetErrors()[0].description : std::string("QUENDARIL");
            db.CierraRecordset(rs);
            throw vb::Error(vb::err::kInvalidProcedureCall, error);
        }
        for (; !rs.Eof(); rs.MoveNext()) {
            std::array<std::string, 9> v;
            // NULL and surrounding blanks are evened out before the comparison, which is by exact
            // text; the values in Leidas have to be formed the same way or unchanged variants
            // would count as modified.
            for (std::size_t k = 0; k < v.size(); ++k) v[k] = Trim(util.ValorNoNulo(rs(kColumnasEscritas[k])).AsText());
            actuales[ClaveVariante(rs("IDARTICULO").GetValue().AsText())] = std::move(v);
        }
        db.CierraRecordset(rs);
    }
    const std::string pie = " No se grabó nada.\r\n¿Desea volver a cargar las variantes? Se perderán los cambios hechos aquí.";
    for (const std::string& c : vistas) {
        const VarianteLeida& leida = Leidas.at(ClaveVariante(c));
        const auto actual = actuales.find(ClaveVariante(c));
        const std::string codigo = Trim(c);
        // The order of the tests matters: once a missing row is dealt with here, the last test can
        // use actual->second. A code that was not stored when read and still is not counts as
        // unchanged.
        if (leida.guardada && actual == actuales.end())
            Motivo = "La variante " + codigo + " ya no existe: otra estación la borró después de que se cargó en esta ventana." + pie;
        else if (!leida.guardada && actual != actuales.end())
            Motivo = "Otra estación grabó la variante " + codigo + " después de que se generó en esta ventana." + pie;
        else if (leida.guardada && actual->second != leida.valores)
            Motivo = "Otra estación modificó la variante " + codigo + " después de que se cargó en esta ventana." + pie;
        if (!Motivo.empty()) return codigo;
    }
    return {};
}

ResultadoGrabaVariantes GrabaVariantes(std::vector<VarianteAGrabar>& Filas, const VariantesLeidas& Leidas,
                                       const std::string& CodigoPadre, bool Procedencia,
                                       const std::string& SentenciaWeb,
                                       const std::function<void(const std::string&)>& Avance) {
    std::vector<VarianteAGrabar*> escritas;
    for (VarianteAGrabar& f : Filas) {
        if (Avance) Avance(f.codigo);
        if (!f.codigo.empty()) escritas.push_back(&f);
    }
    std::vector<std::string> todas;
    // The keys are copied before SentenciasDeFilas, which may replace them with the new codes; the
    // check has to look the rows up under the keys the window read.
    for (const VarianteAGrabar* f : escritas) todas.push_back(f->clave);
    bool hayAltas = false;
    std::vector<std::string> sentencias = SentenciasDeFilas(escritas, Leidas, CodigoPadre, Procedencia, hayAltas);
    if (escritas.empty()) return Resultado(Estado::SinFilas);
    // New variants copy the parent's row: without it they would be no rows at all.
    if (hayAltas && !ArticuloGuardado(CodigoPadre)) return Resultado(Estado::SinPadre);
    // Placed last, so it runs after the rows it follows, and it is sent even when no row has
    // changes.
    if (!SentenciaWeb.empty()) sentencias.push_back(SentenciaWeb);

    auto& db = database::gDBPrincipal();
    try {
        // This has its own try because a failure here leaves no transaction to roll back, unlike
        // the ones further down.
        db.IniciaTransaccion();
    } catch (...) {
        vb::RethrowIfUnwind();
        return Resultado(Estado::Fallo, vb::CurrentError(std::current_exception()).Description);
    }
    std::string motivo;
    // The check's refusal is told by the caller, once the transaction is rolled back.
    try {
        // The object lives only as long as this try block, so it covers the check and not the run
        // of the statements.
        const database::SinCajasAcotado sinCajas(db);
        // Every listed row, written or not: a grid another station made stale
        // is offered again rather than saved in part.
        VarianteCambiada(Leidas, todas, motivo);
    } catch (...) {
        vb::RethrowIfUnwind();
        db.DeshaceTransaccion();
        return Resultado(Estado::Fallo, vb::CurrentError(std::current_exception()).Description);
    }
    if (!motivo.empty()) {
        // Rolling back before returning frees the update locks, so other stations do not wait
        // while the user reads the message and answers.
        db.DeshaceTransaccion();
        return Resultado(Estado::Cambiada, motivo);
    }
    bool fallo = false;
    long numero = 0;
    std::string lote, texto;
    try {
        // Every row as stored writes nothing.
        if (!sentencias.empty())
            session::GActualizarDatoScript(sentencias, fallo, numero, false, false, lote, texto, false);
        // The commit also happens when there was nothing to run; it ends the transaction and lets
        // go of the locks taken by the check.
        if (!fallo) db.gCnn.CommitTrans();
    } catch (...) {
        vb::RethrowIfUnwind();
        db.DeshaceTransaccion();
        fallo = true;
        texto = vb::CurrentError(std::current_exception()).Description;
    }
    if (fallo) return Resultado(Estado::Fallo, PrimerErrorDeLista(texto));
    // The last value tells a real write from a save that found every row as stored; the web
    // statement alone also counts as a write.
    return {Estado::Grabada, {}, !sentencias.empty()};
}

}  // namespace items::variantes
