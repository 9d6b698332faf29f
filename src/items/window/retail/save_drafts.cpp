/*
 * Finds which prices changed in draft mode and carries them through the save. GrabaBorradores
 * compares the window's fields and grid with the stored rows and keeps the differing values in
 * memory. Graba writes those values inside the transaction, and Replica sends the accepted rows
 * after the commit. When GrabaBorradores was not called or found no change, the other two do
 * nothing.
 */
#include "items/window/retail/save_drafts.h"

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/save_drafts_logic.h"
#include "items/window/retail/save_logic.h"
#include "items/window/save_frame.h"
#include "items/window/window_variant.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/replication.h"

namespace items::ventana {

namespace ui = platform::ui;
using database::gDBPrincipal;
using grabacion::VerificaConexion;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

// The rows a read finds, column values by name.
void PorFila(const std::string& consulta, const std::function<void(ado::Recordset&)>& fila) {
    auto& db = gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset(consulta, rs);
    VerificaConexion(consulta);
    // A recordset that did not open is a failure, not an empty result; otherwise a failed read
    // would pass for unchanged prices.
    if (rs.State() != ado::adStateOpen) throw grabacion::PasoFallido{grabacion::ErrorDeLaConexion(consulta), {}};
    // The callback may throw, so the recordset is closed before the error goes on.
    try {
        for (; !rs.Eof(); rs.MoveNext()) fila(rs);
    } catch (...) {
        db.CierraRecordset(rs);
        throw;
    }
    db.CierraRecordset(rs);
}

}  // namespace

// The save calls this after it has worked out the class 1 price, so the fields read here already
// hold the final value.
void BorradoresRetail::GrabaBorradores(FrmMA_ArticulosSuper& w, const std::string& Codigo) {
    codigo_ = Codigo;
    articulo_.reset();
    listas_.clear();
    const auto texto = [&w](const std::string& campo) { return w.TextoCampo(campo); };

    // The article's own prices against its stored row.
    PorFila(ConsultaArticuloBorrador(Codigo), [&](ado::Recordset& rs) {
        // Only the first differing row sets the values. articulo_ stays empty when nothing
        // changed, and Graba then skips the article.
        if (!articulo_ && HuboCambiosPrecios(texto, [&rs](const std::string& c) { return rs(c).GetValue(); }))
            articulo_ = ValoresPreciosArticulo(Codigo, texto, static_cast<int>(w.Variante().listas->fila->descuentos));
    });

    // Every grid row against the stored price row of its list.
    const platform::ui::FlexGrid* g = w.MSFlexGrid6;
    // Row 0 holds the titles, so a grid needs a second row to have data. Two columns are the
    // minimum because the last two are read by position below.
    if (g && g->Rows() > 1 && g->Cols() >= 2) {
        std::vector<std::string> titulos(static_cast<size_t>(g->Cols()));
        for (int c = 0; c < g->Cols(); ++c) titulos[static_cast<size_t>(c)] = g->TextMatrix(0, c);
        const std::vector<CeldaComparada> celdas =
            CeldasComparadas(w.ClasesVentas, TitulosClases::Lee(w.ClasesVentas),
                             session::CfgSi("OfertaPorDescuento"));
        VerificaConexion("Cfg");
        const std::string usuario = database::gUsuarioSistema();
        for (int r = 1; r < g->Rows(); ++r) {
            std::vector<std::string> fila(titulos.size());
            for (int c = 0; c < g->Cols(); ++c) fila[static_cast<size_t>(c)] = g->TextMatrix(r, c);
            if (Trim(fila[0]).empty()) continue;
            // One list's stored row against the grid row: its draft when they differ.
            auto compara = [&](ado::Recordset& real, const std::string& nombre) {
                // Reads from the open recordset, so it is valid only during this callback. The
                // draft therefore keeps its keys as text and its values already worked out.
                const auto guardado = [&real](const std::string& c) { return real(c).GetValue(); };
                if (!HuboCambiosPrecios(celdas, titulos, fila, guardado)) return;
                EntradaBorradorLista e{celdas, titulos, fila, nombre, guardado, texto, usuario};
                listas_.push_back({guardado("IDARTICULO").AsText(), guardado("TIPOLISTA").AsText(),
                                   guardado("IDLISTA").AsText(), ValoresBorradorLista(e), false});
            };
            // The last column but one marks a group row and the last one identifies the stored
            // price row: with 12 columns, indexes 10 and 11. On a group row the first column is
            // the group to look up.
            if (IEquals(Trim(fila[fila.size() - 2]), "G")) {
                // A group row stands for each of its lists.
                std::vector<std::pair<std::string, std::string>> listas;
                // The lists are collected first, so the group's recordset is closed before each
                // list's row is read.
                PorFila(ConsultaListasDelGrupo(fila[0]), [&](ado::Recordset& rs) {
                    listas.emplace_back(rs("IDLISTA").GetValue().AsText(), rs("NOMBRE").GetValue().AsText());
                });
                for (const auto& lista : listas) {
                    const std::string nombre = lista.second;
                    // A list without this article returns no row and gets no draft. A group of
                    // three lists where one already holds the same prices gives two drafts.
                    PorFila(ConsultaArticuloEnLista("V", Codigo, lista.first),
                            [&](ado::Recordset& rs) { compara(rs, nombre); });
                }
            } else {
                PorFila(ConsultaFilaVentas(fila.back()), [&](ado::Recordset& rs) { compara(rs, fila[0]); });
            }
        }
    }

    // A supplier the group shares: each draft row is offered to its companies.
    if (listas_.empty()) return;
    // Reached only when there are drafts, so a save without changed lists asks nothing. For a
    // supplier that is not shared, every draft keeps replica false.
    const bool compartido = w.EsProveedorCompartido();
    VerificaConexion("SELECT MA_CUENTASADIC");
    if (!compartido) return;
    for (Borrador& b : listas_)
        b.replica = ui::MsgBox(PreguntaEmpresaCompartida(b.idLista), ui::vbYesNo + ui::vbQuestion, "ATENCION") ==
                    ui::vbYes;
}

void BorradoresRetail::Graba() const {
    // GrabaPreciosArticulo, then GrabaBorradorLista for each list.
    if (articulo_) EscribeFila(ConsultaArticuloBorrador(codigo_), *articulo_);
    // Each draft is located by the article and list codes taken from the stored price row, not
    // from the grid's text.
    for (const Borrador& b : listas_) EscribeFila(ConsultaBorradorLista(b.idArticulo, b.idLista), b.valores);
}

// Sends only the list drafts answered Yes; the article's own prices are not sent from here.
void BorradoresRetail::Replica() const {
    for (const Borrador& b : listas_)
        if (b.replica)
            session::ActualizaGEmpresas("Tormiral_BORRADOR", 1, "", "", "", "", "", "",
                                        CondicionBorradorLista(b.idArticulo, b.tipoLista, b.idLista));
}

}  // namespace items::ventana
