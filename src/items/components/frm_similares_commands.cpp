// FrmSimilares: the article lookup for the current row (F5), the save in one
// transaction and the exit.
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/components/frm_similares.h"
#include "lookup/like_subquery.h"
#include "lookup/lookup_engine.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"

namespace items {

namespace ui = platform::ui;
using platform::text::Trim;

namespace {

constexpr int kF5 = 116;

// Said when the failed batch left no error of its own to show (a truncation's are cleared).
const char* const kNoSeGrabo = "No se pudieron grabar los articulos similares.";

}  // namespace

std::string SentenciaGrabarSimilares(const std::string& Codigo, const std::vector<std::string>& Similares) {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    auto literal = [&](const std::string& c) { return db.SQLTexto(util.AnchoFijo(c, 25)); };
    const std::string propio = literal(Codigo);
    std::string sentencia = "DELETE FROM b_articulos_equivalencias WHERE IDARTICULO1=" + propio;
    for (const std::string& s : Similares)
        sentencia += " INSERT INTO b_articulos_equivalencias (IDARTICULO1,IDARTICULO2) VALUES (" + propio + "," +
                     literal(s) + ")";
    return sentencia;
}

bool FrmSimilares::Form_KeyDown(int KeyCode, int /*Shift*/) {
    if (KeyCode != kF5) return false;
    CmdConsultar_Click();
    return true;
}

void FrmSimilares::CmdConsultar_Click() {
    auto& util = platform::suite::gUtilGeneral();
    std::string valor;
    vb::RunSteps(
        {
            [&] {
                std::string tabla = "Quendaril";
                std::string texto = txtEdit->text().toStdString();
                std::string elegido, dato1, dato2, dato3;
                lookup::SubConsultaLike(tabla, texto, elegido, false, false, "", dato1, dato2, dato3);
            },
            [&] { valor = lookup::gConsultas().ValorDevuelto; },
            [&] {
                if (Trim(valor).empty()) throw vb::ExitRoutine();  // cancelled
            },
            [&] {
                txtEdit->setText(QString::fromStdString(valor));
                txtEdit_KeyDown(ui::vbKey::Return, 0);
            },
        },
        [&](const vb::ErrObject& e) -> vb::Resume { return util.DialogoError(e); });
}

void FrmSimilares::CmdGrabar_Click() {
    auto& db = database::gDBPrincipal();
    std::vector<std::string> codigos;
    for (int r = 1; r < MSFlexGrid5->Rows(); ++r) {
        const std::string c = MSFlexGrid5->TextMatrix(r, 1);
        if (!Trim(c).empty()) codigos.push_back(c);
    }
    // Saved under the code the headings show.
    const std::string sentencia = SentenciaGrabarSimilares(codigoCargado_, codigos);

    // The delete and the inserts stand or fall together: a failure keeps the old relations.
    std::string error;
    try {
        db.IniciaTransaccion();
        db.gCnn.GetErrors().Clear();  // the entries read below are this batch's
        db.EjecutaConsultaSQL(sentencia);
        if (db.UltimaSentenciaFallo()) {
            const ado::Errors& errores = db.gCnn.GetErrors();
            error = errores.Count() > 0 ? errores[0].description : std::string(kNoSeGrabo);
        } else {
            db.gCnn.CommitTrans();
        }
    } catch (...) {
        vb::RethrowIfUnwind();
        error = vb::CurrentError(std::current_exception()).Description;
        if (error.empty()) error = kNoSeGrabo;
    }
    if (!error.empty()) {
        if (db.gCnn.InTransaction()) db.DeshaceTransaccion();
        ui::MsgBox(error, ui::vbOKOnly);
        return;  // the dialog stays open with its lists
    }
    close();
}

void FrmSimilares::CmdSalir_Click() { close(); }

}  // namespace items
