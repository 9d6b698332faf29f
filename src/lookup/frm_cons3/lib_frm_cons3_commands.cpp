// Lib_FrmCons3: accept, cancel, new search, marking every row, the missing
// article report (F12) and the programs launched from the dialog.
#include <QComboBox>
#include <QTreeWidget>

#include <functional>

#include "database/db_dll.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "session/launcher.h"

namespace lookup {

using platform::text::IEquals;
using platform::text::Trim;
namespace ui = platform::ui;

namespace {

// The Windows virtual-key number, which differs from Qt::Key_F12, so KeyCode must arrive in that
// numbering.
constexpr int kF12 = 123;

// Passes local copies, so whatever MenuExes does to them stays here; the task value is dropped.
void Lanza(const std::string& destino, const std::string& parametro) {
    std::string d = destino, p = parametro;
    long tarea = 0;
    session::MenuExes(d, p, tarea);
}

}  // namespace

// On a visible dialog done() hides it and ends the modal loop. When it is not showing, only the
// result is recorded.
void Lib_FrmCons3::Cierra(int resultado) {
    if (isVisible()) done(resultado);
    else setResult(resultado);
}

// With check boxes, each ticked row adds one value to Valores. Otherwise the selected row alone
// fills Valores, from CmpsDevueltos, and ValorDevuelto, from CampoDevuelto. Closing is a step of
// its own after either case.
void Lib_FrmCons3::CmdAceptar_Click() {
    // A name that matches no column gives empty text.
    auto valor = [&](QTreeWidgetItem& fila, const std::string& nombre) {
        const int c = IndiceColumna(nombre);
        return c > 0 ? TextoColumna(fila, c) : std::string();
    };
    const auto fin = vb::RunSteps(
        {
            [&] {
                // A collection handed in by the caller is kept and added to, not emptied.
                if (!Valores) Valores = std::make_shared<Coleccion>();
                if (CheckBoxes) {
                    if (CampoDevuelto.empty() && ListView1->columnCount() > 0)
                        CampoDevuelto = NombreDeColumna(0);
                    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
                        QTreeWidgetItem* fila = ListView1->topLevelItem(i);
                        if (fila->checkState(0) == Qt::Checked) Valores->push_back(valor(*fila, CampoDevuelto));
                    }
                    return;
                }
                QTreeWidgetItem* fila = ListView1->currentItem();
                // Leaves only this step: with no row selected the dialog still closes as accepted,
                // and ValorDevuelto stays as it was.
                if (!fila || !fila->isSelected()) return;
                // A name without a column still adds an empty text, so the values keep the same
                // positions as the names.
                if (CmpsDevueltos)
                    for (const auto& nombre : *CmpsDevueltos) Valores->push_back(valor(*fila, nombre));
                if (!Trim(CampoDevuelto).empty()) ValorDevuelto = valor(*fila, CampoDevuelto);
            },
            [&] { Cierra(QDialog::Accepted); },
        },
        [](const vb::ErrObject& e) -> vb::Resume { return session::RegistraError(e, 18, "CmdAceptar_Click"); });
    (void)fin;
}

// Each part is wrapped separately, so a failure in one does not keep the dialog from closing.
void Lib_FrmCons3::CmdCancelar_Click() {
    vb::ResumeNext([&] { ValorDevuelto.clear(); });
    vb::ResumeNext([&] {
        // Lets go of the dialog's references only; a collection that someone else also holds is
        // not emptied.
        CmpsDevueltos = nullptr;
        Valores = nullptr;
    });
    vb::ResumeNext([&] { Cierra(QDialog::Rejected); });
}

void Lib_FrmCons3::CmdNueva_Click() {
    vb::ResumeNext([&] {
        // Must come before Form_Load, which rebuilds the list from sql. The date order is kept
        // apart from sql and has to be cleared separately.
        sql = SentenciaOriginal;
        ordenFecha_.clear();
    });
    vb::ResumeNext([&] { Form_Load(); });
    vb::ResumeNext([&] {
        // Done last, since the opening rebuilds the search boxes; with no fields there is no first
        // box.
        if (!CmbSearch.empty() && CmbSearch[0]) CmbSearch[0]->setFocus();
    });
}

// Turns each row's mark over instead of ticking them all: with 2 of 5 rows ticked, the other 3 end
// up ticked.
void Lib_FrmCons3::CmdTodos_Click() {
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* fila = ListView1->topLevelItem(i);
        fila->setCheckState(0, fila->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void Lib_FrmCons3::CmdNuevo_Click() {
    // The trimmed name only chooses the program; where the table is passed on, it goes as stored.
    // Customers and suppliers share one program, told apart by "1" and "0".
    const std::string t = Trim(TablaConsultada);
    if (IEquals(t, "V_TA_RUBROS") || IEquals(t, "V_TA_UNIDAD")) Lanza("SHELL:Quornesh", TablaConsultada);
    else if (IEquals(t, "VT_CLIENTES")) Lanza("SHELL:Ombrisel", "1");
    else if (IEquals(t, "VT_PROVEEDORES")) Lanza("SHELL:Ombrisel", "0");
    else if (IEquals(t, "Halvorest")) Lanza("SHELL:Halvorest", "");
    else if (IEquals(t, "Merquino")) Lanza("SHELL:Merquino", "");
    else if (IEquals(t, "Quendaril") || IEquals(t, "VT_MA_ARTICULOS")) Lanza("SHELL:Quendaril", "");
    else Lanza("SHELL:Quornesh", TablaConsultada);
}

void Lib_FrmCons3::CmdConfigurar_Click() { Lanza("SHELL:CfgConsBV", "*" + TablaConsultada); }

bool Lib_FrmCons3::Form_KeyDown(int KeyCode, int /*Shift*/) {
    // Other keys, and F12 outside an article lookup, are left to the controls.
    if (KeyCode != kF12 || !ConsultaDeArticulos) return false;
    QTreeWidgetItem* fila = ListView1->currentItem();
    // The key counts as consumed even with no row selected, or when the question is not answered
    // with yes.
    if (!fila || !fila->isSelected()) return true;
    // Columns are found by caption. These names have no underscores, so their captions equal the
    // field names; a missing column gives 0 and then an empty text.
    const int cCodigo = IndiceColumna("idarticulo");
    const int cDescripcion = IndiceColumna("Descripcion");
    const std::string codigo = Trim(cCodigo > 0 ? TextoColumna(*fila, cCodigo) : std::string());
    const std::string descripcion = Trim(cDescripcion > 0 ? TextoColumna(*fila, cDescripcion) : std::string());
    if (ui::MsgBox("Desea informar el articulo " + codigo + " " + descripcion + "\n" + "como un faltante de stock?",
                   ui::vbYesNo + ui::vbQuestion, "Atención!") != ui::vbYes)
        return true;
    auto& db = database::gDBPrincipal();
    db.EjecutaConsultaSQL(
        "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values(" +
        db.SQLTexto(ado::DateTime::Now()) + "," +
        db.SQLTexto(platform::suite::gUtilGeneral().AnchoFijo(codigo, 25)) + "," +
        db.SQLTexto(descripcion) + "," + db.SQLTexto(db.gUsuario) + ")");
    return true;
}

}  // namespace lookup
