// Components (bill of materials) and tasks of the standard item window: the
// production flag, the percentage mode, the cost and percentage totals, and
// the event handlers of the components grid MSFlexGrid2 (editor TxtEdit2) and
// the tasks grid MSFlexGrid4 (editor txtEdit3), which hand their work to the
// generic in-place editing routines.
#include <QLineEdit>
#include <QSignalBlocker>

#include "controls/commandbar/util_briv.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "session/formatting.h"

namespace items::ventana {

using platform::text::Trim;
using platform::ui::FlexGrid;

namespace {

// The sum of one column over the data rows, each cell read as an amount.
ado::Currency SumaColumna(const FlexGrid& grilla, int columna) {
    auto& ug = platform::suite::gUtilGeneral();
    ado::Currency suma;
    if (columna >= grilla.Cols()) return suma;
    for (int f = 1; f < grilla.Rows(); ++f) {
        std::string t = grilla.TextMatrix(f, columna);
        suma += ug.ConvierteMoneda(t);
    }
    return suma;
}

// The grid's handlers around a visible editor: its text into the current
// cell, and the editor hidden.
void GuardaEditor(FlexGrid& grilla, QLineEdit& editor) {
    if (editor.isHidden()) return;
    grilla.SetText(editor.text().toStdString());
    editor.hide();
}

}  // namespace

void FrmMA_Articulos::VerSiProduccion() {
    QWidget* campo = Campo("Procedencia");
    if (!campo) return;
    if (ChkProduccion->isChecked()) {
        PonTextoControl(campo, "PRODUCCION");
        campo->setEnabled(false);
    } else {
        PonTextoControl(campo, "");
        campo->setEnabled(true);
    }
}

void FrmMA_Articulos::ChkInsumosPorPorcentaje_Click() {
    const bool porPorcentaje = ChkInsumosPorPorcentaje->isChecked();
    lblAcumPorcentaje->setVisible(porPorcentaje);
    if (porPorcentaje) SumaPorcentajeInsumos();
    InicializaGrids();
}

void FrmMA_Articulos::SumaPorcentajeInsumos() {
    if (!ChkInsumosPorPorcentaje->isChecked()) return;
    const ado::Currency suma = SumaColumna(*MSFlexGrid2, 3);
    lblAcumPorcentaje->setText(QString::fromStdString(suma.ToString(SeparadorDecimal()[0]) + " %"));
    lblAcumPorcentaje->setVisible(true);
}

void FrmMA_Articulos::CalculaCostoConInsumos() {
    ado::Currency total;
    if (!ChkInsumosPorPorcentaje->isChecked()) total += SumaColumna(*MSFlexGrid2, 5);
    total += SumaColumna(*MSFlexGrid4, 4);
    const std::string texto = session::FmtMoneda(total, static_cast<int>(CantidadDecimales), false);
    lblCosto->setText(QString::fromStdString(texto));
    if (QWidget* c = Campo("COSTOINSUMOS")) {
        // A display field (the user never types into it): its length limit
        // must not cut the amount.
        if (auto* e = qobject_cast<QLineEdit*>(c); e && e->maxLength() < static_cast<int>(texto.size()))
            e->setMaxLength(static_cast<int>(texto.size()));
        PonTextoControl(c, texto);
    }
    if (chkCosto->isChecked())
        if (QWidget* c = Campo("COSTO")) PonTextoControl(c, lblCosto->text().toStdString());
}

// ---- Grid handlers ----

void FrmMA_Articulos::ConectaGrillasInsumos() {
    struct Par {
        FlexGrid* grilla;
        QLineEdit* editor;
    };
    for (const Par p : {Par{MSFlexGrid2, TxtEdit2}, Par{MSFlexGrid4, txtEdit3}}) {
        FlexGrid* g = p.grilla;
        QLineEdit* e = p.editor;
        if (!g || !e) continue;
        // Click, EnterCell, GotFocus and KeyDown bind the editor to the column.
        auto enlaza = [this, g, e] {
            CampoActual = e;
            TextPropiedades(e, g->Col());
        };
        connect(g, &FlexGrid::Click, this, enlaza);
        connect(g, &FlexGrid::GotFocus, this, [this, g, e, enlaza] {
            enlaza();
            GuardaEditor(*g, *e);
        });
        connect(g, &FlexGrid::LeaveCell, this, [this, g, e] {
            UtilBriv1->SetConsultaEnabled(true);
            GuardaEditor(*g, *e);
        });
        connect(g, &FlexGrid::EnterCell, this, [e, enlaza] {
            if (e->isHidden()) {
                // Emptied quietly: the emptying is no typing to copy into the new cell.
                const QSignalBlocker quieto(e);
                e->clear();
            }
            enlaza();
        });
        connect(g, &FlexGrid::KeyPress, this, [this, g, e](int& KeyAscii) {
            MsflexGridEdt(g, e, KeyAscii);
            KeyAscii = 0;  // the editor took the key
        });
        connect(g, &FlexGrid::DblClick, this, [this, g, e] { MsflexGridEdt(g, e, 32); });
        connect(g, &FlexGrid::KeyDown, this, [this, g, enlaza](int& KeyCode, int Shift) {
            Form_KeyDown(KeyCode, Shift);  // key preview
            if (KeyCode == 0) return;
            enlaza();
            MsflexKey(g, KeyCode);
        });
        platform::ui::EventosEditor* ev = platform::ui::EventosDe(e);
        connect(ev, &platform::ui::EventosEditor::GotFocus, this, [this, g, e] {
            CampoActual = e;
            TextPropiedades(e, g->Col());
            UtilBriv1->SetConsultaEnabled(!Trim(e->property("Tag").toString().toStdString()).empty());
        });
        connect(ev, &platform::ui::EventosEditor::KeyDown, this, [this, g, e](int& KeyCode, int Shift) {
            Form_KeyDown(KeyCode, Shift);  // key preview
            if (KeyCode == 0) return;
            if (g == MSFlexGrid2) TxtEdit2_KeyDown(KeyCode, Shift);
            else txtEdit3_KeyDown(KeyCode, Shift);
        });
    }
    // What is typed into the tasks editor goes straight into the grid's
    // current cell (not while the load hands a row's minutes to the check).
    if (txtEdit3)
        connect(txtEdit3, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (ActualizaGrillaTareas) MSFlexGrid4->SetText(t.toStdString());
        });
}

// Escape drops the typed text without checking it (the check would write it
// into the cell); the other navigation keys check the cell first.
void FrmMA_Articulos::TxtEdit2_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (!EsTeclaNavegacion(KeyCode, true)) return;
    // The key is handled here: it goes no further (not to the window again).
    const int tecla = KeyCode;
    KeyCode = 0;
    if (tecla != 27) {
        CampoValida(TxtEdit2);
        if (HayError) return;
    }
    EditKeyCode(MSFlexGrid2, TxtEdit2, tecla, 0);
    SumaPorcentajeInsumos();
}

void FrmMA_Articulos::txtEdit3_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (!EsTeclaNavegacion(KeyCode, true)) return;
    // The key is handled here: it goes no further (not to the window again).
    const int tecla = KeyCode;
    KeyCode = 0;
    if (tecla != 27) {
        CampoValida(txtEdit3);
        if (HayError) return;
    }
    EditKeyCode(MSFlexGrid4, txtEdit3, tecla, 0);
}

}  // namespace items::ventana
