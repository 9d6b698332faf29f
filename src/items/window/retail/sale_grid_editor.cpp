// The in-place editor txtEditV of the sale-price-lists grid MSFlexGrid6: the
// grid's and the editor's events, the editor's set-up for a column, which
// cells open, and the recalculation after a committed value. Placing the
// editor, committing and moving are the window's shared grid-editing
// routines'.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "items/components/grid_edit_logic.h"
#include "items/forms/control_utility.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/sale_grid_editor_logic.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"

namespace items::ventana {

namespace ui = platform::ui;
using platform::text::IEquals;
using platform::text::Trim;

void FrmMA_ArticulosSuper::TextPropiedadesV(QLineEdit* Texto, long& Columna) {
    const Vinculo v = VinculoVentas(MSFlexGrid6->TextMatrix(0, static_cast<int>(Columna)));
    Texto->setProperty("DataField", QString::fromStdString(v.dataField));
    // Set only when it changes: setting it drops the selection being typed over.
    if (const int largo = v.maxLength > 0 ? v.maxLength : 32767; Texto->maxLength() != largo) Texto->setMaxLength(largo);
    Texto->setProperty("Tag", QString::fromStdString(v.tag));
}

bool FrmMA_ArticulosSuper::ColEdit(platform::ui::FlexGrid* MsFlexGrid, long& Columna, long& Fila) {
    (void)Columna;
    // The editor's binding, set by the handler that ran just before, names the column.
    const std::string campo = Trim(DataFieldDe(txtEditV));
    txtEditV->setProperty("DataField", QString::fromStdString(campo));
    return CeldaVentasEditable(MsFlexGrid->TextMatrix(static_cast<int>(Fila), 0), campo);
}

void FrmMA_ArticulosSuper::CeldaVentasConfirmada(const std::string& titulo) {
    // The committed amount in the grid's one form.
    vb::ResumeNext([&] { PonCeldasGrilla(CeldasGrilla()); });
    if (IEquals(Trim(titulo), "MK REAL")) {
        CalculaUtilidadGrid();
    } else if (!Trim(titulo).empty() && IEquals(Trim(titulo), Trim(ClasesVentas.tituloVenta))) {
        // A typed sale price keeps itself when "RespetarVentaSobreMKUP" says so.
        MkDesdePrecio = RespetarVentaSobreMKUP;
        vb::ResumeNext([&] { CalculaUtilidadGrid(); });
        MkDesdePrecio = false;
    }
}

// ---- The grid's events ----

void FrmMA_ArticulosSuper::MSFlexGrid6_Click() {
    GrillaVentasActiva = true;
    CampoActual = txtEditV;
    long col = MSFlexGrid6->Col();
    vb::ResumeNext([&] { TextPropiedadesV(txtEditV, col); });
}

void FrmMA_ArticulosSuper::MSFlexGrid6_DblClick() {
    CampoActual = txtEditV;
    MsflexGridEdt(MSFlexGrid6, txtEditV, 32);
}

void FrmMA_ArticulosSuper::MSFlexGrid6_EnterCell() {
    CampoActual = txtEditV;
    vb::ResumeNext([&] { TextPropiedades(txtEditV, MSFlexGrid6->Col()); });
    MostrarCompulsaOferta();
}

void FrmMA_ArticulosSuper::MSFlexGrid6_GotFocus() {
    CampoActual = txtEditV;
    vb::ResumeNext([&] { TextPropiedades(txtEditV, MSFlexGrid6->Col()); });
    if (!reteniendoV_) ui::GuardaEditorEnCelda(*MSFlexGrid6, *txtEditV);
}

void FrmMA_ArticulosSuper::MSFlexGrid6_KeyDown(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
    CampoActual = txtEditV;
    vb::ResumeNext([&] { TextPropiedades(txtEditV, MSFlexGrid6->Col()); });
}

void FrmMA_ArticulosSuper::MSFlexGrid6_KeyPress(int& KeyAscii) {
    CampoActual = txtEditV;
    vb::ResumeNext([&] { TextPropiedades(txtEditV, MSFlexGrid6->Col()); });
    MsflexGridEdt(MSFlexGrid6, txtEditV, KeyAscii);
}

void FrmMA_ArticulosSuper::MSFlexGrid6_LeaveCell() {
    if (!reteniendoV_) ui::GuardaEditorEnCelda(*MSFlexGrid6, *txtEditV);
}

// ---- The editor's events ----

void FrmMA_ArticulosSuper::txtEditV_GotFocus() {
    vb::ResumeNext([&] { TextPropiedades(txtEditV, MSFlexGrid6->Col()); });
    CampoActual = txtEditV;
}

void FrmMA_ArticulosSuper::txtEditV_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    CampoActual = txtEditV;
    long col = MSFlexGrid6->Col();
    vb::ResumeNext([&] { TextPropiedadesV(txtEditV, col); });
    if (!EsTeclaNavegacion(KeyCode, true)) return;
    // The key is handled here: it goes no further.
    const int tecla = KeyCode;
    KeyCode = 0;
    EditandoMkReal = IEquals(Trim(DataFieldDe(txtEditV)), "MK REAL");
    // Escape drops the typed text: nothing to check.
    if (tecla != ui::vbKey::Escape) CampoValida(txtEditV);
    if (tecla == ui::vbKey::Escape || !HayError) {
        // The value just checked is not checked again as the focus goes back to the grid.
        confirmandoV_ = true;
        EditKeyCode(MSFlexGrid6, txtEditV, tecla, 0);
        confirmandoV_ = false;
    }
    EditandoMkReal = false;
}

void FrmMA_ArticulosSuper::txtEditV_KeyPress(int& KeyAscii) {
    const bool fecha = EsFechaOferta(DataFieldDe(txtEditV));
    const TeclaEditorVentas t = TeclaEnEditorVentas(KeyAscii, txtEditV->text().toStdString(), fecha);
    if (t.texto != txtEditV->text().toStdString()) {
        txtEditV->setText(QString::fromStdString(t.texto));
        txtEditV->end(false);
    }
    KeyAscii = t.tecla;
    if (!fecha && KeyAscii != 0) FiltroGeneralTeclas(*txtEditV, KeyAscii);
}

void FrmMA_ArticulosSuper::txtEditV_Validate() {
    if (txtEditV->isHidden() || reteniendoV_ || confirmandoV_) return;
    QWidget* nuevo = QApplication::focusWidget();
    // Only a move to another control of the window; a message box leaves the editor as it is.
    if (!nuevo || nuevo == txtEditV || nuevo->window() != window()) return;
    if (!ValidaAlSalir(txtEditV)) return;
    // Refused: the editor keeps its cell, its text and the focus; the grid stores nothing meanwhile.
    const int fila = MSFlexGrid6->Row(), col = MSFlexGrid6->Col();
    reteniendoV_ = true;
    QTimer::singleShot(0, this, [this, fila, col] {
        vb::ResumeNext([&] {
            MSFlexGrid6->SetRow(fila);
            MSFlexGrid6->SetCol(col);
        });
        txtEditV->show();
        txtEditV->setFocus();
        reteniendoV_ = false;
    });
}

void FrmMA_ArticulosSuper::ConstruyeEditorVentasYCompulsa() {
    ConstruyePanelCompulsa();
    auto* g = MSFlexGrid6;
    // Every key reaches the window's key handler first (key preview).
    connect(g, &ui::FlexGrid::KeyDown, this, [this](int& KeyCode, int Shift) {
        Form_KeyDown(KeyCode, Shift);
        if (KeyCode != 0) MSFlexGrid6_KeyDown(KeyCode, Shift);
    });
    connect(g, &ui::FlexGrid::KeyPress, this, [this](int& KeyAscii) { MSFlexGrid6_KeyPress(KeyAscii); });
    connect(g, &ui::FlexGrid::Click, this, [this] { MSFlexGrid6_Click(); });
    connect(g, &ui::FlexGrid::DblClick, this, [this] { MSFlexGrid6_DblClick(); });
    connect(g, &ui::FlexGrid::EnterCell, this, [this] { MSFlexGrid6_EnterCell(); });
    connect(g, &ui::FlexGrid::LeaveCell, this, [this] { MSFlexGrid6_LeaveCell(); });
    connect(g, &ui::FlexGrid::GotFocus, this, [this] { MSFlexGrid6_GotFocus(); });
    auto* e = ui::EventosDe(txtEditV);
    connect(e, &ui::EventosEditor::KeyDown, this, [this](int& KeyCode, int Shift) {
        Form_KeyDown(KeyCode, Shift);
        if (KeyCode != 0) txtEditV_KeyDown(KeyCode, Shift);
    });
    ui::MarcaVistaPrevia(g);
    ui::MarcaVistaPrevia(txtEditV);
    connect(e, &ui::EventosEditor::KeyPress, this, [this](int& KeyAscii) { txtEditV_KeyPress(KeyAscii); });
    connect(e, &ui::EventosEditor::GotFocus, this, [this] { txtEditV_GotFocus(); });
    connect(e, &ui::EventosEditor::LostFocus, this, [this] { txtEditV_Validate(); });
}

}  // namespace items::ventana
