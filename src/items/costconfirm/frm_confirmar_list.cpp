// The list of the dialog: the quotations or the dependent articles of the
// edited article, built on load and again each time the dialog is shown.
#include <QTreeWidget>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

#include "database/db_dll.h"
#include "items/costconfirm/frm_confirmar.h"
#include "items/forms/item_window_iface.h"
#include "platform/suite/util_general.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/theme.h"
#include "platform/util/text.h"

namespace items {
namespace {

using database::gDBPrincipal;
using platform::suite::gUtilGeneral;

// The state is tested first because a failed opening, once its error has been shown, can leave the
// recordset closed.
bool HayFilas(const ado::Recordset& rs) { return rs.State() == ado::adStateOpen && !rs.Eof(); }
vb::Resume Dialogo(const vb::ErrObject& e) { return gUtilGeneral().DialogoError(e); }

}  // namespace

// Gives one level only: the articles that use codigo directly. An article without ActualizaCosto =
// 1 is left out, and with it whatever depends on the edited article only through it, since
// BuscaInsumos goes on from the returned rows alone.
std::string FrmConfirmar::SentenciaInsumos(const std::string& codigo) {
    return "SELECT v_ma_insumos.*, Quendaril.DESCRIPCION AS Descripcion, Quendaril.COSTO AS Costo "
           "FROM V_MA_INSUMOS INNER JOIN Quendaril ON V_MA_INSUMOS.IdArticulo = Quendaril.IDARTICULO"
           " where V_MA_INSUMOS.idarticuloINSUMO = " +
           gDBPrincipal().SQLTexto(codigo) + " and Quendaril.ActualizaCosto = 1";
}

// The list is built first because HayDatos, which decides on the skin, comes out of it.
void FrmConfirmar::Form_Load() {
    Form_Activate();
    gCancelo = false;
    // Nothing to list: the dialog is never shown, so it takes no skin.
    if (HayDatos) session::AplicarSkin(*this);
}

// Works on its arguments alone, so that the check without a dialog and the dialog itself ask
// exactly the same question. Each step shows its own error, after which rs may still be closed;
// callers test it with HayFilas.
void FrmConfirmar::AbreLista(VentanaArticulos& ventana, bool Insumos, std::string& Codigo, ado::Recordset& rs) {
    vb::RunStep([&] { Codigo = gUtilGeneral().AnchoFijo(platform::text::Trim(ventana.TextoCampo("IdArticulo")), 25); },
                Dialogo);
    // A quotation counts when any of its ten article columns names the code. This recordset is
    // opened for optimistic updating because AutorizaCotizaciones writes its rows back; the one
    // for dependent articles is only read.
    if (!Insumos) {
        const std::string c = gDBPrincipal().SQLTexto(Codigo);
        vb::RunStep(
            [&] {
                gDBPrincipal().AbrirRecordset("Select * from v_mv_cotizar where Cot_Material= " + c +
                                                  " or Cot_CodImpresion= " + c + " or Cot_Extrusion= " + c +
                                                  " or Cot_Otros1= " + c + " or Cot_Otros2= " + c + " or Cot_Otros3= " +
                                                  c + " or Cot_Otros4= " + c + " or Cot_Otros5= " + c +
                                                  " or Cot_Otros6= " + c + " or Cot_Otros7= " + c,
                                              rs, std::nullopt, ado::adOpenDynamic, ado::adLockOptimistic);
            },
            Dialogo);
    } else {
        vb::RunStep([&] { gDBPrincipal().AbrirRecordset(SentenciaInsumos(Codigo), rs); }, Dialogo);
    }
}

// Answers from a recordset of its own, closed before returning, so the usual case costs one query
// and no window. If the opening fails, hay stays false and the save goes on as with nothing to
// confirm.
bool FrmConfirmar::HayQueConfirmar(VentanaArticulos& ventana, bool Insumos) {
    bool hay = false;
    vb::Routine([&] {
        std::string codigo;
        ado::Recordset rs;
        AbreLista(ventana, Insumos, codigo, rs);
        hay = HayFilas(rs);
        if (rs.State() == ado::adStateOpen) gDBPrincipal().CierraRecordset(rs);
    });
    return hay;
}

// Reopens rsLista and leaves it open, since AutorizaCotizaciones later walks and updates it.
// finales stays empty unless the levels are configured for dependent articles;
// AgregaArticulosLista then lists the rows of rsLista instead.
void FrmConfirmar::Form_Activate() {
    std::string finales;
    // The steps of the list building, each under the error dialog.
    vb::Routine([&] {
        AbreLista(ventana_, Insumos, CodigoArticulo, rsLista);
        if (!HayFilas(rsLista)) {
            HayDatos = false;
            hide();
            return;
        }
        if (Insumos && session::CfgSi("ActualizaNivelesInsumos"))
            vb::RunStep([&] { BuscaInsumos(SentenciaInsumos(CodigoArticulo), finales); }, Dialogo);
        HayDatos = true;
        vb::RunStep([&] { InicializaLista(); }, Dialogo);
        vb::RunStep([&] { AgregaArticulosLista(finales); }, Dialogo);
    });
}

// Collects the dependents level by level and then orders them for re-costing. If C and B use the
// edited article and C also uses B, the levels are C,B and then C; the sequence C,B,C keeps the
// last place of each and gives "B,C", so B has its new cost before C is calculated.
void FrmConfirmar::BuscaInsumos(const std::string& Sentencia, std::string& Finales) {
    if (Sentencia.empty()) return;
    auto dependientes = [](const std::string& sentencia) {
        std::vector<std::string> r;
        ado::Recordset rs;
        gDBPrincipal().AbrirRecordset(sentencia, rs);
        for (; HayFilas(rs); rs.MoveNext()) r.push_back(platform::text::Trim(gUtilGeneral().ValorNoNulo(rs("IdArticulo")).AsText()));
        gDBPrincipal().CierraRecordset(rs);
        return r;
    };

    // The levels, one after the other; an article may appear in several.
    std::vector<std::string> secuencia;
    std::set<std::string> distintos;
    std::vector<std::string> nivel = dependientes(Sentencia);
    // Counts levels to end a cycle. If X uses the edited article and X and Y use each other, the
    // levels are X, Y, X: the third exceeds the two distinct codes and the loop stops.
    std::size_t niveles = 0;
    while (!nivel.empty()) {
        ++niveles;
        for (const std::string& c : nivel) {
            secuencia.push_back(c);
            distintos.insert(platform::text::UCase(c));
        }
        // Only a cycle makes the levels outnumber the articles.
        if (niveles > distintos.size()) break;
        std::vector<std::string> siguiente;
        std::set<std::string> expandidos;
        for (const std::string& c : nivel) {
            // A code repeated within one level is expanded once, as its dependents would be the
            // same. Its place in the sequence has already been recorded above.
            if (!expandidos.insert(platform::text::UCase(c)).second) continue;
            // The codes were trimmed when read, so they are brought back to the width of 25 for
            // the query.
            for (std::string& d : dependientes(SentenciaInsumos(gUtilGeneral().AnchoFijo(c, 25)))) siguiente.push_back(d);
        }
        nivel = std::move(siguiente);
    }

    // Each article at its last place: re-costed after everything it uses.
    std::unordered_map<std::string, std::size_t> ultima;
    // A later index overwrites an earlier one, which leaves the last place of each code, letter
    // case ignored.
    for (std::size_t i = 0; i < secuencia.size(); ++i) ultima[platform::text::UCase(secuencia[i])] = i;
    Finales.clear();
    for (std::size_t i = 0; i < secuencia.size(); ++i) {
        if (ultima[platform::text::UCase(secuencia[i])] != i) continue;
        if (!Finales.empty()) Finales += ",";
        Finales += secuencia[i];
    }
}

// A non-empty Codigos takes precedence and its order is kept, because AutorizaInsumos processes
// the rows in that order. Codes are shown trimmed and widened only to look up the description.
void FrmConfirmar::AgregaArticulosLista(const std::string& Codigos) {
    ado::Value tipo(8);
    auto descripcion = [&](const std::string& codigo) {
        return QString::fromStdString(gDBPrincipal().DatosTabla("Quendaril", codigo, "Descripcion", "IdArticulo", &tipo, {},
                                                      true, false)
                                          .AsText());
    };
    auto agrega = [&](const std::string& codigo, const QString& desc) {
        auto* item = new QTreeWidgetItem(LvwActualizar);
        item->setText(1, QString::fromStdString(codigo));
        item->setText(2, desc);
    };
    if (!Codigos.empty()) {
        for (const std::string& c : platform::text::Partes(Codigos)) agrega(c, descripcion(gUtilGeneral().AnchoFijo(c, 25)));
        return;
    }
    if (!HayFilas(rsLista)) return;
    // Ends with rsLista past its last row, which is why AutorizaCotizaciones begins with
    // MoveFirst. An article with several quotations gets a row for each.
    for (rsLista.MoveFirst(); !rsLista.Eof(); rsLista.MoveNext()) {
        const std::string codigo = gUtilGeneral().ValorNoNulo(rsLista("IdArticulo")).AsText();
        agrega(codigo, descripcion(codigo));
    }
}

}  // namespace items
