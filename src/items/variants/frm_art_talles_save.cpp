// frmArtTalles: the save of the variant grid ("Grabar"), in both its forms
// (codes, or procedence), the bar-code check it runs on every row, and the
// web-shop flag of the parent and its variants.
//
// A save is all or nothing: the rows' statements and the web flag's update run
// as one statement list in one transaction; a failure writes nothing, keeps
// the rows' keys and leaves the grid marked changed.
#include <QCheckBox>

#include <set>
#include <vector>

#include "database/db_dll.h"
#include "database/transaction_scope.h"
#include "items/variants/frm_art_talles_shared.h"
#include "items/variants/variant_editing.h"
#include "items/variants/variant_grid_save.h"
#include "items/variants/variant_records.h"
#include "items/variants/variant_save.h"
#include "session/formatting.h"
#include "session/progress_notice.h"
#include "platform/ui/operator.h"
#include "platform/vb/error.h"
#include "session/statement_runner.h"

namespace items::variantes {

using platform::suite::AnchoFijo;

namespace {


}  // namespace

// Copies one grid row, columns 0 to 10 in order, into the record that GrabaVariantes takes, so the
// values are fixed at the moment of the call.
FilaVariante FrmArtTalles::FilaDeGrilla(int fila) const {
    const ui::FlexGrid& g = *MSFlexGrid1;
    return {g.TextMatrix(fila, 0), g.TextMatrix(fila, 1), g.TextMatrix(fila, 2), g.TextMatrix(fila, 3),
            g.TextMatrix(fila, 4), g.TextMatrix(fila, 5), g.TextMatrix(fila, 6), g.TextMatrix(fila, 7),
            g.TextMatrix(fila, 8), g.TextMatrix(fila, 9), g.TextMatrix(fila, 10)};
}

// ---- Bar-code check ----

bool FrmArtTalles::validarCodigoBarra(const std::string& Barra, bool cierraCartel) {
    ui::FlexGrid& g = *MSFlexGrid1;
    const std::string barra = Trim(Barra);
    if (barra.empty()) return true;
    // Column 0 holds the key of a stored article and is empty until the row has been saved; a new
    // row is identified by its code in column 2.
    std::string articulo = Trim(g.TextMatrix(g.Row(), 0));
    if (articulo.empty()) articulo = Trim(g.TextMatrix(g.Row(), 2));

    std::string codigo, descripcion;
    std::vector<std::string> barras;
    // Index 0 of barras is grid row 1, because row 0 is skipped. A repeat reported at index 2 is
    // therefore read back from row 3, hence the + 1 below.
    for (int r = 1; r < g.Rows(); ++r) barras.push_back(g.TextMatrix(r, 7));
    const int repetida = BarraRepetida(barras);
    bool repetido = repetida >= 0;
    if (repetido) {
        codigo = Trim(g.TextMatrix(repetida + 1, 2));
        descripcion = Trim(g.TextMatrix(repetida + 1, 3));
    }
    // The table is queried only when the grid itself has no repeat. The row's own article is
    // excluded, otherwise a variant already stored with this bar code would clash with itself.
    if (!repetido) {
        auto& db = database::gDBPrincipal();
        auto& util = platform::suite::gUtilGeneral();
        ado::Recordset rs;
        db.AbrirRecordset("SELECT * FROM QUENDARIL WHERE LTRIM(CODIGOBARRA)=" + database::gDBPrincipal().SQLTexto(barra) +
                              " and IdArticulo <> " + database::gDBPrincipal().SQLTexto(AnchoFijo(articulo, 25)),
                          rs);
        if (rs.State() == ado::adStateOpen && !rs.Eof()) {
            repetido = true;
            codigo = Trim(util.ValorNoNulo(rs("IdArticulo")).AsText());
            descripcion = Trim(util.ValorNoNulo(rs("Descripcion")).AsText());
        }
        db.CierraRecordset(rs);
    }
    if (!repetido) return true;
    if (cierraCartel) session::gCartel().CartelCerrar();
    Aviso("Ya se informo el codigo de barras ingresado.\r\nArticulo : " + codigo + " - " + descripcion +
              "\r\nCodigo de Barra : " + barra,
          64);
    return false;
}

// ---- Save ----

void FrmArtTalles::cmdGrabarArticulos_Click() {
    // Set before anything can fail, so every early return leaves the grid marked changed; the
    // paths that end well clear it.
    hayCambios_ = true;
    session::gCartel().CartelInicio("Grabando", false);
    if (usaProcedencia()) {
        GrabarArtProcedencia();
        return;
    }
    ui::FlexGrid& g = *MSFlexGrid1;
    for (int r = 1; r < g.Rows(); ++r) {
        if (Trim(g.TextMatrix(r, 2)).empty()) continue;
        // validarCodigoBarra takes the article to exclude from the current row, so the selection
        // has to move along with the loop. When a check fails, the offending row stays selected.
        g.SetRow(r);
        if (!validarCodigoBarra(g.TextMatrix(r, 7), true)) return;
    }
    GrabaFilas(false);
}

void FrmArtTalles::GrabarArtProcedencia() { GrabaFilas(true); }

// Common body of both saves; procedencia selects the code column and whether the web flag's update
// joins the transaction. It returns true only when the save ended well or there was nothing to
// write.
bool FrmArtTalles::GrabaFilas(bool procedencia) {
    ui::FlexGrid& g = *MSFlexGrid1;
    auto& cartel = session::gCartel();

    // The rows: their code and the key their article is stored under; a row
    // with a code gets its procedence first.
    std::vector<VarianteAGrabar> filas;
    for (int r = 1; r < g.Rows(); ++r) {
        // The code comes from column 9 in the procedence form and from column 2 otherwise. The key
        // is the one in column 0 if the row has it, else the row's own code.
        std::string codigo = Trim(g.TextMatrix(r, procedencia ? 9 : 2));
        std::string clave = Trim(g.TextMatrix(r, 0));
        if (clave.empty()) clave = codigo;
        codigo = Trim(Corta(codigo, 25));
        if (!codigo.empty()) actualizarProcedencia(r);
        // FilaDeGrilla runs after actualizarProcedencia, so the copy includes whatever that call
        // changed in the row. Rows without a code are passed on too and are skipped again after
        // the save.
        filas.push_back({r, FilaDeGrilla(r), codigo, clave});
    }
    // leidas_ supplies the rows as last read, against which the save compares. An empty last
    // statement means that the web flag is not part of this transaction.
    const ResultadoGrabaVariantes r = GrabaVariantes(
        filas, leidas_, pCodArtPadre, procedencia, procedencia && cambioWeb_ ? SentenciaWeb() : std::string(),
        [&](const std::string& codigo) {
            bool cancelado = false;
            cartel.CartelMostrar(cancelado, ado::Value("Grabando"), ado::Value(codigo));
        });
    // The notice is closed here, ahead of the switch, so that it is gone before any of the
    // messages below appears.
    cartel.CartelCerrar();
    using Estado = ResultadoGrabaVariantes::Estado;
    switch (r.estado) {
        case Estado::SinFilas:
            // With no rows to save, a changed web flag still has to be written, here by its own
            // statement. If that fails, hayCambios_ stays true.
            if (cambioWeb_) {
                if (!grabarMostrarWeb()) return false;
                Aviso("Grabado correctamente!", 64);
            }
            hayCambios_ = false;
            return true;
        case Estado::SinPadre:
            Aviso("No se pudo encontrar el articulo base a copiar.", 16);
            return false;
        case Estado::Cambiada:
            return AvisaVarianteCambiada(r.texto);
        case Estado::Fallo:
            Aviso(r.texto, 16);
            return false;
        case Estado::Grabada:
            break;
    }
    // The pending mark is cleared only once the transaction that carried the flag has succeeded;
    // after a failure the next save sends it again.
    if (procedencia && cambioWeb_) WebGrabada();
    // Every listed article read again: the web flag may have rewritten any.
    std::vector<std::string> listados;
    for (const VarianteAGrabar& f : filas) {
        if (f.codigo.empty()) continue;
        // Keys reach column 0 only after success. From then on the row counts as stored, and the
        // next save uses this key even if the code cell is edited.
        g.SetTextMatrix(f.fila, 0, f.clave);
        listados.push_back(f.clave);
    }
    if (r.escribio) RecuerdaGuardadas(listados);
    // What the stored variants tick now.
    TildesDeGrilla(false);
    Aviso("Grabado correctamente!", 64);
    hayCambios_ = false;
    return true;
}

// ---- The rows as read ----

FrmArtTalles::FilaGrilla FrmArtTalles::RecuerdaLeida(ado::Recordset& rs) {
    auto& util = platform::suite::gUtilGeneral();
    VarianteLeida v;
    v.guardada = true;
    // valores follows the order of kColumnasEscritas, so an index here always means the same
    // database column.
    for (std::size_t i = 0; i < v.valores.size(); ++i)
        v.valores[i] = Trim(util.ValorNoNulo(rs(kColumnasEscritas[i])).AsText());
    FilaGrilla f = FilaDeRegistro(rs, sexoRegistro(rs), talleRegistro(rs), colorRegistro(rs));
    f[10] = TextoSuspendido(rs);
    // The remembered row differs from the returned one in column 9: it takes the ninth written
    // column as stored (valores[8]) instead of f[9].
    v.fila = {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], v.valores[8], f[10]};
    leidas_[ClaveVariante(util.ValorNoNulo(rs("IDARTICULO")).AsText())] = std::move(v);
    return f;
}

// Puts a blank entry in place of any old one, without the guardada mark that RecuerdaLeida sets,
// so stale values cannot be compared later.
void FrmArtTalles::RecuerdaNoGuardada(const std::string& Codigo) { leidas_[ClaveVariante(Codigo)] = VarianteLeida{}; }

// Reads the codes in blocks of kPorConsulta to bound the length of each IN list. With a block of
// 100, for example, 250 codes would take three queries, starting at 0, 100 and 200. An empty list
// runs none.
void FrmArtTalles::RecuerdaGuardadas(const std::vector<std::string>& Codigos) {
    auto& db = database::gDBPrincipal();
    std::set<std::string> leidos;
    for (std::size_t i = 0; i < Codigos.size(); i += kPorConsulta) {
        ado::Recordset rs;
        db.AbrirRecordset("SELECT " + ColumnasEscritas() + " FROM QUENDARIL WHERE IDARTICULO IN (" +
                              ListaCodigos(Codigos, i) + ")",
                          rs);
        if (rs.State() == ado::adStateOpen)
            for (; !rs.Eof(); rs.MoveNext()) {
                RecuerdaLeida(rs);
                leidos.insert(ClaveVariante(rs("IDARTICULO").GetValue().AsText()));
            }
        db.CierraRecordset(rs);
    }
    // Codes that no query returned are recorded as not stored. Both sides go through
    // ClaveVariante, so differences it evens out do not count as missing.
    for (const std::string& c : Codigos)
        if (!leidos.count(ClaveVariante(c))) RecuerdaNoGuardada(c);
}

// Asks whether to reload after another station changed a variant. Yes discards the edits and
// rebuilds the grid from the database; No keeps them and the changed mark. The result is false
// either way, because nothing was saved.
bool FrmArtTalles::AvisaVarianteCambiada(const std::string& Motivo) {
    if (ui::MsgBox(Motivo, ui::vbYesNo + ui::vbExclamation, "Variante modificada por otra estación") == ui::vbYes) {
        InicializaGrid();
        cargarArticulos();
        cargarMostrarWeb();
        TildesDeGrilla(false);
        hayCambios_ = false;
    }
    return false;
}

// ---- Web-shop flag ----

std::string FrmArtTalles::SentenciaWeb() const {
    return std::string("UPDATE QUENDARIL SET URL1 = ") + (chkMostrarWeb->isChecked() ? "1" : "0") +
           " WHERE IDARTICULO = " + database::gDBPrincipal().SQLTexto(AnchoFijo(pCodArtPadre, 25)) + " OR " +
           condicionVariantes(pCodArtPadre, usaProcedencia());
}

void FrmArtTalles::PintaLeyendaWeb(long color) {
    chkMostrarWeb->setStyleSheet(QStringLiteral("QCheckBox { color: %1; }").arg(ui::ColorDeVB(color).name()));
    chkMostrarWeb->setProperty("ColorLeyenda", static_cast<qlonglong>(color));
}

void FrmArtTalles::WebGrabada() {
    PintaLeyendaWeb(ui::vbBlack);
    cambioWeb_ = false;
}

// Loads the check box from the stored flags of the parent and its variants. Outside the procedence
// form it only hides the box.
void FrmArtTalles::cargarMostrarWeb() {
    const bool procedencia = usaProcedencia();
    chkMostrarWeb->setVisible(procedencia);
    if (!procedencia) return;
    // While this is set, chkMostrarWeb_Click returns at once, so the setChecked calls here cannot
    // mark the grid changed or overwrite column 1.
    cargandoWeb_ = true;
    PintaLeyendaWeb(ui::vbBlack);
    chkMostrarWeb->setChecked(false);
    cambioWeb_ = false;
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT URL1 FROM QUENDARIL WHERE IDARTICULO = " + database::gDBPrincipal().SQLTexto(AnchoFijo(pCodArtPadre, 25)) + " OR " +
                          condicionVariantes(pCodArtPadre, true),
                      rs);
    // The box shows the first record's value and the legend colour tells whether the others agree.
    // Values 1, 1, 0 give a ticked box with colour 255; 1, 1, 1 a ticked box in black. With no
    // records it stays unticked and black.
    bool leida = false, primero = false, distintos = false;
    if (rs.State() == ado::adStateOpen) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const bool valor = session::TextoABooleano(util.ValorNoNulo(rs("URL1")).AsText(), false);
            if (!leida) primero = valor;
            else if (valor != primero) distintos = true;
            leida = true;
        }
    }
    db.CierraRecordset(rs);
    if (leida) {
        chkMostrarWeb->setChecked(primero);
        PintaLeyendaWeb(distintos ? 255 : ui::vbBlack);
    }
    cargandoWeb_ = false;
}

// A user's click settles one value for all variants, so the mixed colour goes away. Only the grid
// and the pending marks change here; the database waits for the save.
void FrmArtTalles::chkMostrarWeb_Click() {
    if (cargandoWeb_) return;
    PintaLeyendaWeb(ui::vbBlack);
    marcarMostrarWeb(chkMostrarWeb->isChecked());
    cambioWeb_ = true;
    hayCambios_ = true;
}

void FrmArtTalles::marcarMostrarWeb(bool valor) {
    ui::FlexGrid& g = *MSFlexGrid1;
    const SinRedibujo pausa(g);
    for (int r = 1; r < g.Rows(); ++r) {
        if (Trim(g.TextMatrix(r, 2)).empty()) continue;
        g.SetTextMatrix(r, 1, valor ? "SI" : "NO");
        colorearCeldaWeb(r);
    }
}

// Writes the flag on its own, for a save that has no rows. It returns true when nothing is
// pending, and on failure leaves cambioWeb_ set so the update can be retried.
bool FrmArtTalles::grabarMostrarWeb() {
    if (!usaProcedencia() || !cambioWeb_) return true;
    auto& db = database::gDBPrincipal();
    // Old errors are cleared first, since the test below counts any error on the connection as a
    // failure of this update.
    db.gCnn.GetErrors().Clear();
    db.EjecutaConsultaSQL(SentenciaWeb());
    if (db.UltimaSentenciaFallo() || db.gCnn.GetErrors().Count() > 0) {
        const std::string error =
            db.gCnn.GetErrors().Count() > 0 ? db.gCnn.GetErrors()[0].description : std::string("URL1");
        Aviso(error, 16);
        return false;
    }
    WebGrabada();
    // Every listed variant holds the flag now: what the next save compares.
    std::vector<std::string> claves;
    // Only rows with a key in column 0 are read again; the others have not been stored yet.
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        if (!Trim(MSFlexGrid1->TextMatrix(r, 0)).empty()) claves.push_back(MSFlexGrid1->TextMatrix(r, 0));
    RecuerdaGuardadas(claves);
    return true;
}

}  // namespace items::variantes
