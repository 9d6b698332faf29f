/*
 * Runs an item save as a fixed sequence and turns its outcome into done, failed or retry. The
 * caller fills a Pasos with callbacks: Ejecuta calls the one before the transaction, opens it,
 * calls the one inside, commits and then calls the one for committed work. Steps inside report
 * trouble by throwing, and the handlers roll back before the operator sees a message. The helpers
 * share the main connection and treat its error list as the sign of failure, so it has to be empty
 * when a save begins. The remaining functions copy window controls and stored rows into plain
 * structures for the statement builders.
 */
#include "items/window/save_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <optional>

#include "database/db_dll.h"
#include "database/transaction_scope.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/forms/price_fields.h"
#include "items/variants/size_colour_lists.h"
#include "items/window/field_map.h"
#include "items/window/item_window_base.h"
#include "items/forms/control_utility.h"
#include "items/window/price_list_view.h"
#include "items/window/window_variant.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "session/value_helpers.h"
#include "platform/vb/resume.h"
#include "session/statement_runner.h"

namespace items::ventana::grabacion {

using database::gDBPrincipal;
using platform::text::Trim;

// The first error on the connection wins; the name passed in serves when a step failed without
// leaving one. Call it before a rollback or a clear, since both can change the list it reads.
vb::ErrObject ErrorDeLaConexion(const std::string& sentencia) {
    const ado::Errors& errs = gDBPrincipal().gCnn.GetErrors();
    if (errs.Count() > 0) return {errs[0].nativeError, errs[0].description, errs[0].source};
    return {vb::err::kInvalidProcedureCall, "La base de datos rechazo la sentencia: " + sentencia, "GrabarRegistro"};
}

// An error left by an earlier statement also throws here, whatever step is named. No field goes
// with it, so the explanation moves no focus.
void VerificaConexion(const std::string& paso) {
    if (gDBPrincipal().gCnn.GetErrors().Count() > 0) throw PasoFallido{ErrorDeLaConexion(paso), {}};
}

// The list is checked first so that an older error isn't blamed on this statement's field.
// Afterwards either sign counts as failure: the data layer's flag or an error on the connection.
void Ejecuta(const std::string& sentencia, const std::string& campo) {
    auto& db = gDBPrincipal();
    VerificaConexion(sentencia);
    db.EjecutaConsultaSQL(sentencia);
    if (db.UltimaSentenciaFallo() || db.gCnn.GetErrors().Count() > 0)
        throw PasoFallido{ErrorDeLaConexion(sentencia), campo};
}

// The executed batch comes back in lote, which the save keeps and replicates after the commit. The
// error number travels in ListaFallida so that the window can tell a duplicate key (2627 or 2601)
// from other failures.
void EjecutaLista(const std::vector<std::string>& sentencias, std::string& lote) {
    VerificaConexion("GrabarRegistro");
    bool fallo = false;
    long numero = 0;
    std::string texto;
    session::GActualizarDatoScript(sentencias, fallo, numero, false, false, lote, texto, false);
    if (fallo) throw ListaFallida{numero};
}

// Without a callback there is no work and the step passes. Returning true isn't enough: errors the
// work left on the connection fail the step too.
void EjecutaTrabajoAutorizado(const FrmArticulosBase& w) {
    if (w.TrabajoAutorizado && !w.TrabajoAutorizado())
        throw PasoFallido{{vb::err::kInvalidProcedureCall,
                           "No se pudo actualizar el costo de los articulos dependientes", "GrabarRegistro"},
                          {}};
    VerificaConexion("TrabajoAutorizado");
}

// The code is escaped here because it lands between quotes; pass it raw, or it would be escaped
// twice.
std::string CondicionArticulo(const std::string& codigo) {
    return "IDARTICULO = '" + database::DB_Dll::DentroDeLiteral(codigo) + "'";
}

// Compares the stored row with the one read at load, so a save can't overwrite another station's
// change. FilaCambiada carries false when the row is gone and true when it is there but differs.
void VerificaFilaCargada(const std::string& tabla, const std::string& codigo, const database::FilaLeida& cargada) {
    auto& db = gDBPrincipal();
    ado::Recordset rs;
    // UPDLOCK holds the row until the transaction ends, so it can't change between this check and
    // the write. Outside a transaction the lock would end with the statement and the check would
    // prove nothing.
    db.AbrirRecordset("SELECT * FROM " + tabla + " WITH (UPDLOCK, ROWLOCK) WHERE " + CondicionArticulo(codigo), rs);
    VerificaConexion("SELECT " + tabla);
    // A recordset that didn't open is a failed read, not a deleted article, so it mustn't reach
    // the Eof test below.
    if (rs.State() != ado::adStateOpen) throw PasoFallido{ErrorDeLaConexion("SELECT " + tabla), {}};
    if (rs.Eof()) {
        db.CierraRecordset(rs);
        throw FilaCambiada{false};
    }
    // The result is kept so that the recordset is closed before the throw.
    const bool igual = database::MismaFila(cargada, rs.GetFields());
    db.CierraRecordset(rs);
    if (!igual) throw FilaCambiada{true};
}

// The same check for a set of rows. The text in condicion follows the table hints as it stands, so
// it brings its own WHERE. With alMenosUna, an empty set that matches an empty snapshot still
// counts as changed.
void VerificaFilasCargadas(const std::string& tabla, const std::string& condicion, const std::string& clave,
                           const database::FilasLeidas& cargadas, bool alMenosUna,
                           const std::vector<std::string>& columnas, std::vector<std::string>* claves) {
    auto& db = gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM " + tabla + " WITH (UPDLOCK, ROWLOCK) " + condicion, rs);
    VerificaConexion("SELECT " + tabla);
    if (rs.State() != ado::adStateOpen) throw PasoFallido{ErrorDeLaConexion("SELECT " + tabla), {}};
    const std::optional<size_t> n = database::MismasFilas(cargadas, rs, clave, columnas);
    // Keys are handed out when the rows matched and there is at least one. The comparison has used
    // the cursor, hence the rewind, and ADO refuses MoveFirst on an empty recordset.
    if (claves && n && *n > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) claves->push_back(rs(clave).GetValue().AsText());
    db.CierraRecordset(rs);
    if (!n || (alMenosUna && *n == 0)) throw FilaCambiada{true};
}

// Takes no lock, as it serves to refresh a snapshot rather than to guard a write. When no row is
// found the result is a default FilaLeida.
database::FilaLeida LeeFilaGrabada(const std::string& tabla, const std::string& codigo) {
    auto& db = gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM " + tabla + " WHERE " + CondicionArticulo(codigo), rs);
    VerificaConexion("SELECT " + tabla);
    database::FilaLeida fila;
    if (rs.State() == ado::adStateOpen && !rs.Eof()) fila = database::LeeFila(rs);
    db.CierraRecordset(rs);
    return fila;
}

// For tables that hold several rows per article; the result has the form VerificaFilasCargadas
// compares against.
database::FilasLeidas LeeFilasGrabadas(const std::string& tabla, const std::string& codigo) {
    auto& db = gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM " + tabla + " WHERE " + CondicionArticulo(codigo), rs);
    VerificaConexion("SELECT " + tabla);
    database::FilasLeidas filas = database::LeeFilas(rs);
    db.CierraRecordset(rs);
    return filas;
}

// Call it after the rollback, since it waits for the operator. Both branches return Fallo, not
// Reintentar: a repeat would compare against the same old snapshot and fail again, so the way out
// is a reload.
Resultado ExplicaFilaCambiada(FrmArticulosBase& w, const FilaCambiada& f, bool borrado, const std::string& codigo,
                              const std::function<void()>& recarga) {
    namespace ui = platform::ui;
    w.MarcaError();
    // Ejecuta doesn't call descartado for a changed row, so the deletion mark is dropped here;
    // otherwise the next save could be taken for a deletion.
    if (borrado) w.EsBaja = false;
    if (!f.existe) {
        ui::MsgBox("El artículo " + codigo + " ya no existe: otra estación lo borró después de que se cargó en " +
                       "esta ventana. No se grabó nada.",
                   ui::vbOKOnly + ui::vbExclamation, "Artículo modificado por otra estación");
        return Resultado::Fallo;
    }
    const std::string accion = borrado ? "No se borró" : "No se grabó";
    if (ui::MsgBox("Otra estación modificó el artículo " + codigo + " después de que se cargó en esta ventana. " +
                       accion + " nada.\r\n¿Desea volver a cargarlo? Se perderán los cambios hechos aquí.",
                   ui::vbYesNo + ui::vbExclamation, "Artículo modificado por otra estación") == ui::vbYes) {
        recarga();
        // Marked again because the reload runs window code after the first mark, and the save has
        // still failed.
        w.MarcaError();
    }
    return Resultado::Fallo;
}

// Throws when the read fails, so a failure isn't mistaken for a free code. The answer can go
// stale: another station may insert the code before this save does, and then the duplicate shows
// up as a ListaFallida.
bool CodigoYaGrabado(const std::string& tabla, const std::string& codigo) {
    auto& db = gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT IDARTICULO FROM " + tabla + " WHERE " + CondicionArticulo(codigo), rs);
    VerificaConexion("SELECT " + tabla);
    if (rs.State() != ado::adStateOpen) throw PasoFallido{ErrorDeLaConexion("SELECT " + tabla), {}};
    const bool existe = !rs.Eof();
    db.CierraRecordset(rs);
    return existe;
}

const char* const kTituloCodigoTomado = "Código ya grabado";

std::string MensajeCodigoTomado(const std::string& codigo) {
    return "El código " + codigo + " pertenece ahora a un artículo grabado mientras se cargaba este. No se grabó nada.";
}

// Returns nothing because the result is already settled: the save calls it from its step before
// the transaction, which then returns false. The window is marked before the box and again after a
// possible load.
void ExplicaCodigoTomado(FrmArticulosBase& w, const std::string& codigo, const std::function<void()>& carga) {
    namespace ui = platform::ui;
    w.MarcaError();
    if (ui::MsgBox(MensajeCodigoTomado(codigo) + "\r\n¿Desea cargarlo? Se perderán los datos ingresados aquí.",
                   ui::vbYesNo + ui::vbExclamation, kTituloCodigoTomado) == ui::vbYes)
        carga();
    w.MarcaError();
}

// Answer 4 asks for another attempt. With 3 or 5 the focus stays where it is; other answers move
// it to the failing field when one is named and its control can take it. The errors are cleared
// once told, so they can't fail the next attempt.
Resultado ExplicaPaso(FrmArticulosBase& w, const PasoFallido& f) {
    auto& db = gDBPrincipal();
    const int respuesta = session::ExplicaErrorGrabacion(f.error, f.campo);
    db.gCnn.GetErrors().Clear();
    if (respuesta == 4) return Resultado::Reintentar;
    if (respuesta != 3 && respuesta != 5 && !f.campo.empty()) {
        if (QWidget* c = w.Campo(f.campo); c && c->isEnabled() && !c->isHidden()) c->setFocus();
    }
    return Resultado::Fallo;
}

// A failed step: rolled back, the window's flags, the explanation.
Resultado Falla(FrmArticulosBase& w, const Pasos& p, const PasoFallido& f) {
    auto& db = gDBPrincipal();
    // The connection keeps the errors for the explanation.
    const ado::Errors errores = db.gCnn.GetErrors();
    // The copy above is by value because GetErrors refers to the live list, which the rollback may
    // change. Explanations that read the connection depend on the list put back below.
    db.DeshaceTransaccion();
    db.gCnn.GetErrors() = errores;
    // Undone before the box appears, so prepared pictures and the deletion mark are already
    // dropped while the operator reads the message.
    if (p.descartado) p.descartado();
    w.MarcaError();
    return p.explica ? p.explica(f) : ExplicaPaso(w, f);
}

// Hecho means committed and confirmado finished. A callback left empty is skipped, and failures
// without their own explanation go to ExplicaPaso.
Resultado Ejecuta(FrmArticulosBase& w, const Pasos& p) {
    auto& db = gDBPrincipal();
    w.OlvidaError();
    try {
        // False means the step stopped the save and has told the operator itself, so no box
        // follows. No transaction is open yet, so nothing needs rolling back.
        if (p.antes && !p.antes()) return Resultado::Fallo;
    } catch (const PasoFallido& f) {
        // A step before the transaction (a value its column refuses): nothing written.
        w.MarcaError();
        return p.explica ? p.explica(f) : ExplicaPaso(w, f);
    } catch (...) {
        // Has to come first: an exception that unwinds the program must pass through, not be shown
        // as a save error.
        vb::RethrowIfUnwind();
        w.MarcaError();
        const vb::ErrObject e = vb::CurrentError(std::current_exception());
        return session::ExplicaErrorGrabacion(e, {}) == 4 ? Resultado::Reintentar : Resultado::Fallo;
    }

    try {
        // An error left by an earlier read would otherwise trip the first VerificaConexion, or the
        // check before the commit, and fail a sound save.
        db.gCnn.GetErrors().Clear();
        db.IniciaTransaccion();
    } catch (...) {
        vb::RethrowIfUnwind();
        w.MarcaError();
        // The first step has already run and may have prepared something, so it is undone. There
        // is no rollback, since opening the transaction is what failed.
        if (p.descartado) p.descartado();
        const vb::ErrObject e = vb::CurrentError(std::current_exception());
        return session::ExplicaErrorGrabacion(e, {}) == 4 ? Resultado::Reintentar : Resultado::Fallo;
    }

    // No box while the transaction is open: the data layer's own error boxes
    // are held back and every failure is told after the rollback.
    std::optional<database::SinCajasAcotado> sinCajas(std::in_place, db);
    try {
        if (p.enTransaccion) p.enTransaccion();
        // An error some step passed over still fails the save.
        if (db.gCnn.GetErrors().Count() > 0) throw PasoFallido{ErrorDeLaConexion("GrabarRegistro"), {}};
        // Inside the try, so a commit that fails is rolled back and explained like a failed step.
        db.gCnn.CommitTrans();
        // The data layer's boxes return before confirmado, whose file and replication work may
        // have something to tell. The handlers do the same before they show a message.
        sinCajas.reset();
    } catch (const ListaFallida& f) {
        // The runner rolled back; its errors stay on the connection.
        sinCajas.reset();
        // Goes before Falla so that the window's flags, such as the duplicate code, are set before
        // the explanation runs.
        if (p.listaFallida) p.listaFallida(f.numero);
        // The argument is built before Falla starts, so it holds the connection's error from
        // before the rollback.
        return Falla(w, p, {ErrorDeLaConexion("GActualizarDatoScript"), {}});
    } catch (const PasoFallido& f) {
        sinCajas.reset();
        return Falla(w, p, f);
    } catch (const FilaCambiada& f) {
        sinCajas.reset();
        if (!p.filaCambiada) return Falla(w, p, {vb::CurrentError(std::current_exception()), {}});
        // This path skips Falla, so filaCambiada itself has to discard prepared work and mark the
        // window, as FilaCambiadaExplicada does.
        db.DeshaceTransaccion();
        return p.filaCambiada(f);
    } catch (...) {
        sinCajas.reset();
        try {
            // The inner try catches the unwinding exception just long enough to roll back, then
            // throws it on. If the call returns, the error is an ordinary one and goes to Falla.
            vb::RethrowIfUnwind();
        } catch (...) {
            // The program ends (or a test stops): nothing stays half written.
            db.DeshaceTransaccion();
            if (p.descartado) p.descartado();
            throw;
        }
        return Falla(w, p, {vb::CurrentError(std::current_exception()), {}});
    }
    // Outside the try on purpose of order: the data is committed, so an exception from here goes
    // up to the caller and undoes nothing.
    if (p.confirmado) p.confirmado();
    return Resultado::Hecho;
}

// Joins a transaction already open, or opens and commits its own. In a joined one, false leaves
// the rollback to whoever opened it, so the caller must not ignore the result. No message is shown
// here.
bool GrabaListas(FrmArticulosBase& w, const std::function<void()>& pasada) {
    auto& db = database::gDBPrincipal();
    const bool propia = !db.gCnn.InTransaction();
    try {
        if (propia) db.IniciaTransaccion();
        pasada();
        if (propia) db.gCnn.CommitTrans();
    } catch (...) {
        vb::RethrowIfUnwind();
        if (propia) db.DeshaceTransaccion();
        w.MarcaError();
        return false;
    }
    return true;
}

// Each turn should start from fresh state: GrabarRegistro builds a new Grabacion per attempt, so
// the fields and flags are read again. There is no limit on attempts; the operator ends them.
void RepiteMientrasReintente(const std::function<Resultado()>& unaVez) {
    while (unaVez() == Resultado::Reintentar) {
    }
}

std::string CamposDeGrabacion::T(const std::string& col) const { return ventana_.TextoCampo(col); }
// Changes the control, not the row. The row is read from the controls later, so a rule that sets a
// field has to run before EntradaFila.
void CamposDeGrabacion::Pon(const std::string& col, const std::string& texto) {
    PonTextoControl(ventana_.Campo(col), texto);
}
bool CamposDeGrabacion::Marcado(const std::string& col) const { return grabacion::Marcado(ventana_, col); }

// ---- What both windows read of themselves ----

bool Marcado(const FrmArticulosBase& w, const std::string& columna) {
    const QCheckBox* c = w.Check(columna);
    // A partly checked box counts as ticked, and a column without a check box as not ticked.
    return c && c->checkState() != Qt::Unchecked;
}

// Values stay as the text on screen. Arrays count from 0 and columns from 1, so precios[0] comes
// from PRECIO1.
ArticuloEnListas ArticuloParaListas(const FrmArticulosBase& w, const std::string& codigo) {
    auto t = [&w](const std::string& col) { return w.TextoCampo(col); };
    ArticuloEnListas a;
    a.codigo = codigo;
    a.costo = t("COSTO");
    for (size_t i = 0; i < a.precios.size(); ++i) a.precios[i] = t("PRECIO" + std::to_string(i + 1));
    a.politica = t("POLITICAPRECIOS");
    a.cuentaProveedor = t("CUENTAPROVEEDOR");
    a.descripcion = t("DESCRIPCION");
    a.rubro = t("IDRUBRO");
    a.tipo = t("IDTIPO");
    a.unidad = t("IDUNIDAD");
    a.utilidad = t("UTILIDAD");
    // The window variant sets how many discounts there are: with 3, DTO1 to DTO3 are read. It must
    // be sized before the loop, which runs over its length.
    a.dto.resize(w.Variante().listas->fila->descuentos);
    for (size_t i = 0; i < a.dto.size(); ++i) a.dto[i] = t("DTO" + std::to_string(i + 1));
    for (size_t i = 0; i < a.rec.size(); ++i) a.rec[i] = t("REC" + std::to_string(i + 1));
    a.codigoProveedor = t("CodigoArtProveedor");
    return a;
}

EntradaFilaArticulo EntradaFila(const FrmArticulosBase& w, const std::string& codigo, bool alta, bool modificacion,
                                const ado::Currency& costoAnterior) {
    auto marcado = [&](const char* col) { return Marcado(w, col); };
    EntradaFilaArticulo e;
    e.tabla = w.TablaActiva.empty() ? std::string("Quendaril") : w.TablaActiva;
    e.codigo = codigo;
    e.alta = alta;
    e.modificacion = modificacion;
    // The control lists can hold null entries, which are skipped.
    for (QWidget* c : w.txtFields)
        if (c) e.campos.push_back({w.ColumnaDe(c), TextoControl(c)});
    // In Qt, isHidden speaks of the control's own state, so a check on a tab page that isn't in
    // front still counts as visible.
    for (QCheckBox* c : w.ChkFields)
        if (c) e.checks.push_back({w.ColumnaDe(c), !c->isHidden(), c->checkState() != Qt::Unchecked});
    if (w.MSFlexGrid5)
        for (int r = 1; r < w.MSFlexGrid5->Rows(); ++r)
            e.personalizados.push_back({w.MSFlexGrid5->TextMatrix(r, 0), w.MSFlexGrid5->TextMatrix(r, 1)});
    e.cuentaVentasDefecto = w.CuentaContableDefecto;
    e.cuentaComprasDefecto = w.CuentaContableCDefecto;
    e.perecedero = marcado("Perecedero");
    e.diasCaducidad = TextoControl(w.TxtDiasCaducidad);
    e.usuario = database::gUsuarioSistema();
    e.actualizaCosto = w.chkCosto && w.chkCosto->isChecked();
    e.insumosPorPorcentaje = w.ChkInsumosPorPorcentaje && w.ChkInsumosPorPorcentaje->isChecked();
    e.usaTalle = marcado("UsaTalle");
    // Without sizes these three stay unset; the standard window then fills colour and sex from its
    // conditional price boxes.
    if (e.usaTalle) {
        e.talle = w.dpdTalle ? variantes::ValorTalleOColor(w.dpdTalle) : std::string();
        e.color = w.dpdColor ? variantes::ValorTalleOColor(w.dpdColor) : std::string();
        e.sexo = w.dpdSexo ? variantes::ClaveSexoElegida(w.dpdSexo) : std::string();
    }
    e.monedaVisible = w.CmbMoneda && !w.CmbMoneda->isHidden();
    // The combo counts from 0 and gives -1 with no choice, so the first entry becomes 1 and no
    // choice becomes 0, the value tested below.
    if (e.monedaVisible) e.moneda = w.CmbMoneda->currentIndex() + 1;
    // No currency stored and none chosen: the column stays empty.
    const ado::Recordset& rs = w.rcsArticulo;
    // The tests run from recordset to row to field, because reading the column needs an open
    // recordset standing on a row.
    if (e.monedaVisible && modificacion && e.moneda == 0 && !rs.IsNothing() && rs.State() == ado::adStateOpen &&
        !rs.Eof() && !rs.Bof() && rs("Moneda").GetValue().IsNull())
        e.monedaVisible = false;
    e.costoNuevo = platform::suite::gUtilGeneral().ConvierteMoneda(w.TextoCampo("costo"));
    e.costoAnterior = costoAnterior;
    e.fechaServidor = session::FechaServidor();
    e.retail = w.EsRetail();
    return e;
}

// Drops the columns that still hold what was loaded, so the update doesn't write them. Meant for a
// stored article: a new one needs its columns written. With no loaded texts there is nothing to
// compare and the entry stays whole.
void SoloLoCambiado(EntradaFilaArticulo& e, const FrmArticulosBase& w) {
    if (w.TextosCargados.empty()) return;
    auto clave = [](const std::string& c) { return platform::text::UCase(platform::text::Trim(c)); };
    std::erase_if(e.campos, [&](const CampoFila& c) {
        // The code stays in even when unchanged.
        if (platform::text::IEquals(platform::text::Trim(c.columna), "IdArticulo")) return false;
        const auto it = w.TextosCargados.find(clave(c.columna));
        // A column without a remembered text is kept, as nothing proves it unchanged. Outer blanks
        // don't count: "ABC " against a loaded "ABC" is dropped.
        return it != w.TextosCargados.end() && platform::text::Trim(it->second) == platform::text::Trim(c.texto);
    });
    std::erase_if(e.checks, [&](const CheckFila& c) {
        const auto it = w.ChecksCargados.find(clave(c.columna));
        return it != w.ChecksCargados.end() && it->second == c.marcado;
    });
}

namespace {
std::string TextoDe(const QLineEdit* e) { return e ? e->text().toStdString() : std::string(); }
}  // namespace

// Position pairs a unit with its coefficient box: UD_CPRA with 0, UD_STOCK with 1, UD_Tte with 2.
// Reordering one side means reordering the other.
std::array<UnidadCoeficiente, 3> UnidadesDeTrabajo(const FrmArticulosBase& w) {
    return {UnidadCoeficiente{w.TextoCampo("UD_CPRA"), TextoDe(w.TxtCoeficiente[0])},
            UnidadCoeficiente{w.TextoCampo("UD_STOCK"), TextoDe(w.TxtCoeficiente[1])},
            UnidadCoeficiente{w.TextoCampo("UD_Tte"), TextoDe(w.TxtCoeficiente[2])}};
}

std::array<UnidadCoeficiente, 4> UnidadesCodigosBarra(const FrmArticulosBase& w) {
    std::array<UnidadCoeficiente, 4> barras;
    for (int n = 0; n < 4; ++n) {
        // The box for a coefficient depends on whether the window is retail, so its index is
        // looked up. An index outside 0 to 3 gives an empty coefficient while the unit is still
        // read.
        const int i = IndiceCoefEAN("COEFEAN" + std::to_string(n + 1), w.EsRetail());
        barras[static_cast<size_t>(n)] = {w.TextoCampo("UMCB" + std::to_string(n + 1)),
                                          i >= 0 && i < 4 ? TextoDe(w.txtCoefEAN[static_cast<size_t>(i)]) : std::string()};
    }
    return barras;
}

// Row 0 is left out, and a window without the grid gives an empty list. The fifth value is read
// when the grid has that column, and is empty otherwise.
std::vector<LineaInsumo> LineasInsumos(const FrmArticulosBase& w) {
    std::vector<LineaInsumo> r;
    if (const platform::ui::FlexGrid* g = w.MSFlexGrid2)
        for (int f = 1; f < g->Rows(); ++f)
            r.push_back({g->TextMatrix(f, 0), g->TextMatrix(f, 1), g->TextMatrix(f, 2), g->TextMatrix(f, 3),
                         g->Cols() > 4 ? g->TextMatrix(f, 4) : std::string()});
    return r;
}

std::vector<LineaTarea> LineasTareas(const FrmArticulosBase& w) {
    std::vector<LineaTarea> r;
    if (const platform::ui::FlexGrid* g = w.MSFlexGrid4)
        for (int f = 1; f < g->Rows(); ++f)
            r.push_back({g->TextMatrix(f, 0), g->TextMatrix(f, 1), g->TextMatrix(f, 2), g->TextMatrix(f, 3)});
    return r;
}

// Rebuilds the stored components in the shape of the grid's lines, so the save can compare both
// and rewrite them when they differ. With soloArticulos, components whose code isn't in the item
// table are left out.
InsumosGuardados LeeInsumosGuardados(const std::string& codigo, bool soloArticulos) {
    auto& db = gDBPrincipal();
    InsumosGuardados r;
    const std::string c = db.SQLTexto(codigo);
    // Null and empty values become empty text, so they compare equal to a blank grid cell.
    auto texto = [](const ado::Recordset& rs, const char* columna) {
        const ado::Value v = rs(columna).GetValue();
        return v.IsNull() || v.IsEmpty() ? std::string() : v.AsText();
    };
    ado::Recordset rs;
    db.AbrirRecordset("SELECT Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR FROM V_MA_INSUMOS WHERE "
                      "IDARTICULO = " +
                          c + (soloArticulos ? " AND IDARTICULOINSUMO IN (SELECT IDARTICULO FROM Quendaril)" : "") +
                          " ORDER BY Renglon",
                      rs);
    VerificaConexion("SELECT V_MA_INSUMOS");
    if (rs.State() == ado::adStateOpen)
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::string componente = Trim(texto(rs, "IdArticuloInsumo"));
            InsumoGuardado g;
            LineaInsumo& l = g.linea;
            // A leading asterisk marks a line of free text stored in the code column: "*Flete"
            // becomes code "*" with description "Flete". Other components keep their code and get
            // no description here.
            if (!componente.empty() && componente[0] == '*') {
                l.codigo = "*";
                l.descripcion = componente.substr(1);
            } else {
                l.codigo = componente;
            }
            l.unidad = texto(rs, "IdUnidadInsumo");
            l.cantidad = texto(rs, "Cantidad");
            l.clase = texto(rs, "ClasePR");
            g.renglon = texto(rs, "Renglon");
            r.insumos.push_back(g);
        }
    db.CierraRecordset(rs);
    ado::Recordset tareas;
    db.AbrirRecordset("SELECT IdTarea, Descripcion, Minutos, Segundos FROM V_MA_INSUMOSTAREAS WHERE IDARTICULO = " + c,
                      tareas);
    VerificaConexion("SELECT V_MA_INSUMOSTAREAS");
    if (tareas.State() == ado::adStateOpen)
        for (; !tareas.Eof(); tareas.MoveNext())
            r.tareas.push_back({texto(tareas, "IdTarea"), texto(tareas, "Descripcion"), texto(tareas, "Minutos"),
                                texto(tareas, "Segundos")});
    db.CierraRecordset(tareas);
    return r;
}

// The standard window reads these before its transaction and adds them to the statement list
// later, so the values are copied out before the recordset closes.
std::vector<EquivalenciaCompartida> LeeEquivalenciasCompartidas(const std::string& codigo, const std::string& unidad) {
    auto& db = gDBPrincipal();
    std::vector<EquivalenciaCompartida> r;
    ado::Recordset rs;
    db.AbrirRecordset(ConsultaEquivalenciasCompartidas(codigo, unidad), rs);
    if (rs.State() == ado::adStateOpen)
        for (; !rs.Eof(); rs.MoveNext())
            r.push_back({rs("IDUNIDAD").GetValue(), rs("IDUNIDAD_EQUIV").GetValue(), rs("COEFICIENTE").GetValue()});
    db.CierraRecordset(rs);
    return r;
}

}  // namespace items::ventana::grabacion
