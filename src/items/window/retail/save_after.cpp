/*
 * Runs the tail of the retail save around its one transaction. PreparaGrilla builds and checks the
 * grid's statements before anything is written. EnTransaccion then writes the picture row, the
 * supplier's list, those statements and the picture flag, in that order. What it leaves in the
 * pending pictures, the replay flag and the grid's batch text is used up by Confirmado after the
 * commit or dropped by Descartado after a rollback.
 */
#include "items/window/retail/save_after.h"

#include "database/db_dll.h"
#include "items/pictures/picture_panel.h"
#include "items/services/supplier_list.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/sale_grid_checks_logic.h"
#include "items/window/retail/save_drafts_logic.h"
#include "items/window/save_frame.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "session/broadcast.h"
#include "session/config_store.h"
#include "session/replication.h"

namespace items::ventana {

using database::gDBPrincipal;
using platform::suite::gUtilGeneral;
using platform::text::Trim;
using namespace grabacion;

PasosPosterioresRetail::PasosPosterioresRetail(FrmMA_ArticulosSuper& w)
    : w_(w), ofertaPorDescuento_(session::CfgSi("OfertaPorDescuento")) {}

// The picture folder is set first because Imagen prepares its files through imagenes_.
void PasosPosterioresRetail::EnTransaccion(const std::string& codigo) {
    codigo_ = codigo;
    imagenes_.carpeta = w_.RutaImagenes;
    Imagen();
    ListaProveedor();
    GrillaVentas();
    if (w_.ImagenModificada) Ejecuta(SentenciaModificoImagen(codigo_), "RutaImagen");
}

// Only while the picture box shows a picture the save writes: the named file
// copied with its thumbnails (after the commit) and the row pointed at it, or,
// with no file named, the article's pictures removed (after the commit).
void PasosPosterioresRetail::Imagen() {
    if (!w_.PanelImagen1 || !w_.PanelImagen1->HayImagen() || !w_.ImagenPorGrabar()) return;
    auto& db = gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = " + db.SQLTexto(ado::Value(codigo_)), rs,
                      std::nullopt, 2, 3, -1);
    VerificaConexion("SELECT Quendaril");
    // With no stored row for the code, no file is prepared and no picture replay is requested.
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        rs.MoveFirst();
        const std::string ruta = Trim(w_.TextoCampo("RutaImagen"));
        if (ruta.empty()) {
            imagenes_.borrar = true;
        } else if (imagenes_.PorGrabar(ruta, codigo_, w_.ImagenModificada) &&
                   imagenes_.Prepara(ruta, Trim(codigo_))) {
            // The row is touched only when the files were prepared, and it stores the prepared
            // destination, not the path shown in the field.
            rs("Imagen") = ado::Value(ado::Value::Null);
            rs("desdetrigger") = ado::Value(1);
            rs("RutaImagen") = ado::Value(imagenes_.preparadas.Destino);
            rs.Update();
        }
        replicaImagen_ = true;
    }
    db.CierraRecordset(rs);
    VerificaConexion("Imagen");
}

// The article into its supplier's purchase list, when the supplier has one.
void PasosPosterioresRetail::ListaProveedor() {
    auto& u = gUtilGeneral();
    std::string articulo = u.AnchoFijo(Trim(w_.TextoCampo("IDARTICULO")), 25);
    std::string costo = u.ConvierteMoneda(w_.TextoCampo("costo")).ToString();
    std::string cuenta = Trim(w_.TextoCampo("CuentaProveedor"));
    std::string codigoProveedor = u.AnchoFijo(Trim(w_.TextoCampo("CodigoArtProveedor")), 25);
    std::string moneda = "1";
    std::string mensaje;
    auto& db = gDBPrincipal();
    const bool agregado = AgregaArticuloListaProveedor(articulo, costo, cuenta, codigoProveedor, moneda, mensaje, true);
    // A false result alone does not stop the save. It throws only when the last statement failed
    // or the connection holds errors, and names CuentaProveedor as the field concerned.
    if (!agregado && (db.UltimaSentenciaFallo() || db.gCnn.GetErrors().Count() > 0))
        throw PasoFallido{ErrorDeLaConexion("AgregaArticuloListaProveedor"), "CuentaProveedor"};
}

// The grid's rows back into their price rows: every column in full mode
// (the grid shown and enabled), the theoretical mark-up alone in draft mode.
// Each row a statement rewrites must still hold what the grid loaded.
void PasosPosterioresRetail::PreparaGrilla(const std::string& codigo, const ado::Currency& costoGrabado,
                                           const database::FilasLeidas* cargadas) {
    codigo_ = codigo;
    // Cleared before the early returns, so a missing or disabled grid leaves GrillaVentas with
    // nothing to run.
    sentenciasGrilla_.clear();
    idsReescritos_.clear();
    const platform::ui::FlexGrid* g = w_.MSFlexGrid6;
    if (!g) return;
    const bool borrador = w_.pBorrador;
    // Both tests look at the grid's own state: a grid inside a hidden or disabled parent still
    // counts as shown and enabled. Draft mode goes on whatever they say.
    const bool completa = !g->isHidden() && !g->testAttribute(Qt::WA_ForceDisabled);
    if (!borrador && !completa) return;
    const TablaCeldas celdas = w_.CeldasGrilla();
    EscrituraVentas e;
    e.celdas = &celdas;
    if (!w_.CeldasCargadas.empty()) e.cargadas = &w_.CeldasCargadas;
    e.nombresClases = w_.NOM_PCLASEn;
    e.ofertaPorDescuento = ofertaPorDescuento_;
    e.codigo = codigo_;
    const ado::Currency costoNuevo = gUtilGeneral().ConvierteMoneda(w_.TextoCampo("costo"));
    // The cost is passed on only when it changed: stored 100 and typed 100 leave it unset, typed
    // 120 passes 120. A new article compares with zero.
    if (costoNuevo != costoGrabado) e.costo = costoNuevo;
    auto& db = gDBPrincipal();
    const ListasDelGrupo listas = [&](const std::string& grupo) {
        std::vector<std::string> r;
        ado::Recordset rs;
        db.AbrirRecordset(ConsultaListasDelGrupo(grupo), rs);
        VerificaConexion("SELECT TormiralCAB");
        // A group whose lists cannot be read must fail the save rather than pass for a group
        // without lists.
        if (rs.State() != ado::adStateOpen) throw PasoFallido{ErrorDeLaConexion("SELECT TormiralCAB"), {}};
        for (; !rs.Eof(); rs.MoveNext()) r.push_back(rs("idLista").GetValue().AsText());
        db.CierraRecordset(rs);
        return r;
    };
    std::vector<EscrituraVentas::Filas> reescritas;
    // The builder records here which rows its statements rewrite, and the check below needs that.
    // The entry holds pointers to locals, so it must not outlive this call.
    e.reescritas = &reescritas;
    sentenciasGrilla_ = borrador ? SentenciasMkTeorico(e, listas) : SentenciasGrillaVentas(e, listas);
    // Without loaded rows there is nothing to compare with, and idsReescritos_ stays empty.
    if (!cargadas) return;
    for (const EscrituraVentas::Filas& f : reescritas)
        VerificaFilasCargadas("Tormiral", f.condicion, "ID", *cargadas, f.porId, f.columnas, &idsReescritos_);
}

void PasosPosterioresRetail::GrillaVentas() {
    if (!sentenciasGrilla_.empty()) EjecutaLista(sentenciasGrilla_, loteGrilla_);
}

// The picture and grid replays are dropped too, since nothing they describe was stored.
void PasosPosterioresRetail::Descartado() {
    imagenes_.Descarta();
    sentenciasGrilla_.clear();
    replicaImagen_ = false;
    loteGrilla_.clear();
}

// Runs when the rows are already committed, so a failure here can no longer undo them.
void PasosPosterioresRetail::Confirmado() {
    imagenes_.Aplica(Trim(codigo_));
    imagenes_.Informa();
    if (replicaImagen_)
        session::ActualizaGEmpresas("Quendaril", 2, "'" + database::DB_Dll::DentroDeLiteral(codigo_) + "'");
    if (!Trim(loteGrilla_).empty()) session::ActualizaPuntosDeVenta("Tormiral", loteGrilla_);
    // Reset only after the commit: after a rollback the flag is still set, and a retried save
    // handles the picture again.
    w_.ImagenModificada = false;
    // What the rows hold now is what the next save compares with.
    if (w_.MSFlexGrid6 && !w_.CeldasCargadas.empty()) w_.CeldasCargadas = w_.CeldasGrilla();
}

}  // namespace items::ventana
