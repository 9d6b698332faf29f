// FrmSimilares: in-place editing of the left list. One hidden text box, the
// cell editor, is laid over the current cell while a code is typed; the keys
// that end the edit check the code and move between cells; Insert and Delete
// add and remove rows.
#include <QApplication>
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/components/frm_similares.h"
#include "items/forms/control_utility.h"
#include "items/services/article_lookup.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"

namespace items {

namespace ui = platform::ui;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

constexpr long kErrorLlamada = 5;  // invalid procedure call: passed over by the grid routines

// The error box of the data layer under the routine's name; error 5 is passed over.
vb::ErrorHandler Manejador(const char* rutina) {
    // Only the pointer is captured, so rutina has to outlive the handler; the callers here pass
    // string literals. Resume::Next goes on with the step after the failed one, so in EditKeyCode
    // an error 5 in the move still lets the scrolling step run.
    return [rutina](const vb::ErrObject& e) -> vb::Resume {
        if (e.Number == kErrorLlamada) return vb::Resume::Next();
        return database::gDBPrincipal().TratamientoErrores(e, {}, std::string(rutina));
    };
}

}  // namespace

void FrmSimilares::TextPropiedades(QLineEdit* Editor, long Columna) {
    // The binding set here decides what CampoValida does with the text. A column other than 1
    // leaves the former binding in place instead of clearing it.
    if (!Editor || !IEquals(Editor->objectName().toStdString(), "txtEdit")) return;
    if (Columna == 1) {
        // CampoValida looks the text up only while the editor's field is this one, letter case
        // ignored; with another field it accepts the text unchecked.
        Editor->setProperty("DataField", QStringLiteral("IdArticulo"));
        Editor->setProperty("Tag", QStringLiteral("Quendaril"));  // the lookup table of the column
    }
}

void FrmSimilares::MsflexGridEdt(ui::FlexGrid* Grid, QLineEdit* Editor, int KeyAscii) {
    if (Grid->Col() == 2) return;  // descriptions are never typed
    vb::RunSteps(
        {
            [&] {
                // The cell is noted before the editor opens, because DejaEditor writes to this
                // cell and not to the grid's current one, which may have moved by then.
                filaEditor_ = Grid->Row();
                colEditor_ = Grid->Col();
                ui::AbreEditorEnCelda(*Grid, *Editor, KeyAscii, [&] { TextPropiedades(Editor, Grid->Col()); });
            },
        },
        Manejador("MSFLEXGRIDEDT"));
}

// Runs after CampoValida has accepted the text. For a checked code the row is then already filled,
// an empty one added and made current, so an arrow key moves from that new last row and not from
// the row that was edited.
void FrmSimilares::EditKeyCode(ui::FlexGrid* Grid, QLineEdit* Editor, int KeyCode, int /*Shift*/) {
    vb::RunSteps(
        {
            [&] {
                switch (KeyCode) {
                    case ui::vbKey::Return: ui::DevuelveFocoAGrilla(*Grid); break;
                    case ui::vbKey::Escape: ui::CancelaEditor(*Grid, *Editor); break;
                    case ui::vbKey::Up:
                    case ui::vbKey::Down: ui::MueveFilaConFlecha(*Grid, KeyCode, 1); break;
                    default:
                        break;
                }
            },
            [&] { ui::DesplazaSiCortada(*Grid); },
        },
        Manejador("EditKeyCode"));
}

void FrmSimilares::MsflexKey(ui::FlexGrid* Grid, int KeyCode) {
    vb::RunSteps(
        {
            [&] {
                if (KeyCode == ui::vbKey::Insert) {
                    // With row 2 current the new row gets index 3, and the rows from there on
                    // shift down by one.
                    Grid->AddItem("", Grid->Row() + 1);
                } else if (KeyCode == ui::vbKey::Delete) {
                    // Rows() counts the header: at 3 a Delete leaves the header and one row, at 2
                    // the last data row stays with its text.
                    if (Grid->Rows() > 2) Grid->RemoveItem(Grid->Row());
                }
            },
        },
        [](const vb::ErrObject& e) -> vb::Resume {
            // Unlike Manejador, this handler does not pass over error 5.
            return database::gDBPrincipal().TratamientoErrores(e, {}, std::string("MSFlexGrid1_KeyDown"));
        });
}

// The outcome goes to errorCampo_, which txtEdit_KeyDown reads to decide whether the edit may end.
// It is reset first, so an earlier refusal does not hold back a good code.
void FrmSimilares::CampoValida(QLineEdit* Editor) {
    auto& util = platform::suite::gUtilGeneral();
    errorCampo_ = false;
    std::string texto;
    std::string mensaje;
    const auto fin = vb::RunSteps(
        {
            [&] { texto = Trim(Editor->text().toStdString()); },
            [&] {
                // A return inside a step ends that step alone. The message step still runs, finds
                // no message, and the text counts as accepted.
                if (!IEquals(DataFieldDe(Editor), "IDArticulo")) return;
                if (texto.empty()) {
                    mensaje = " Debe informar el Codigo!";
                    errorCampo_ = true;
                    return;
                }
                // codigo goes in as typed and is read back after the call, which may have replaced
                // it.
                std::string codigo = texto, descripcion, unidad, lote;
                ado::Recordset rs = ado::Recordset::Nothing();
                bool directo = true;
                double cantidad = 0;
                ado::Currency importe;
                int aviso = 0;
                if (!ExisteArticulo(codigo, rs, true, directo, descripcion, "", unidad, "", cantidad, importe, lote, "",
                                    aviso)) {
                    mensaje = "El Articulo Informado No existe";
                    errorCampo_ = true;
                    return;
                }
                // A bar code, scale label or supplier code becomes the article's own code.
                texto = Trim(codigo);
                // The editor gets the final code before the current row changes. If that move
                // raises LeaveCell, DejaEditor copies the editor's text into the cell, and the
                // text as typed would overwrite the article's code.
                Editor->setText(QString::fromStdString(texto));
                // The grid's current row is used, not filaEditor_: after an F5 lookup the code
                // arrives without MsflexGridEdt having run, so the noted cell can be an older one.
                // It must be read before SetRow below changes it.
                const int fila = MSFlexGrid5->Row();
                MSFlexGrid5->SetTextMatrix(fila, 1, texto);
                MSFlexGrid5->SetTextMatrix(
                    fila, 2,
                    database::gDBPrincipal().DatosTabla("Quendaril", texto, "DESCRIPCION", "IDARTICULO").AsText());
                // A list with the header and row 1 has 2 rows; accepting a code makes it 3 and row
                // 2 current. This also happens when a row in the middle was edited; rows left
                // blank are skipped by CmdGrabar_Click.
                MSFlexGrid5->SetRows(MSFlexGrid5->Rows() + 1);
                MSFlexGrid5->SetRow(MSFlexGrid5->Rows() - 1);
                // Once the editor is hidden, LeaveCell and GotFocus of the grid find no open edit
                // and write nothing.
                Editor->hide();
            },
            [&] {
                if (mensaje.empty()) return;
                ui::MsgBox(mensaje, ui::vbInformation, "Aviso al operador...");
                mensaje.clear();
                // A failure to set the focus is ignored; the refusal is already recorded in
                // errorCampo_.
                vb::ResumeNext([&] { Editor->setFocus(); });
            },
        },
        [&](const vb::ErrObject& e) -> vb::Resume { return util.DialogoError(e); });
    // A check cut short by an error counts as a refusal, so txtEdit_KeyDown does not go on to
    // EditKeyCode.
    if (!fin.completed) errorCampo_ = true;
}

void FrmSimilares::DejaEditor() {
    // The grid may have lost rows since the editor opened. With the editor opened on row 5 and 5
    // rows left (0 to 4), nothing is written and the text is dropped.
    if (filaEditor_ < MSFlexGrid5->Rows() && colEditor_ < MSFlexGrid5->Cols())
        MSFlexGrid5->SetTextMatrix(filaEditor_, colEditor_, txtEdit->text().toStdString());
    txtEdit->hide();
}

// ---- Events of the left list and of the editor ----

void FrmSimilares::MSFlexGrid5_Click() { TextPropiedades(txtEdit, MSFlexGrid5->Col()); }

void FrmSimilares::MSFlexGrid5_DblClick() { MsflexGridEdt(MSFlexGrid5, txtEdit, ui::vbKey::Space); }

void FrmSimilares::MSFlexGrid5_EnterCell() {
    // An open editor still holds text that is not in the grid, so only a hidden one is cleared.
    // CmdConsultar_Click passes this text to the lookup, and a leftover from another cell would go
    // with it.
    if (txtEdit->isHidden()) txtEdit->clear();
    TextPropiedades(txtEdit, MSFlexGrid5->Col());
}

void FrmSimilares::MSFlexGrid5_LeaveCell() {
    // Written as typed: no check and no description.
    if (!txtEdit->isHidden()) DejaEditor();
}

void FrmSimilares::MSFlexGrid5_GotFocus() {
    // Two separate guards: if storing the text fails, the editor is still bound to the current
    // column.
    vb::ResumeNext([&] {
        if (!txtEdit->isHidden()) DejaEditor();
    });
    vb::ResumeNext([&] { TextPropiedades(txtEdit, MSFlexGrid5->Col()); });
}

void FrmSimilares::MSFlexGrid5_KeyDown(int KeyCode, int /*Shift*/) {
    TextPropiedades(txtEdit, MSFlexGrid5->Col());
    MsflexKey(MSFlexGrid5, KeyCode);
}

void FrmSimilares::MSFlexGrid5_KeyPress(int KeyAscii) { MsflexGridEdt(MSFlexGrid5, txtEdit, KeyAscii); }

void FrmSimilares::txtEdit_GotFocus() { TextPropiedades(txtEdit, MSFlexGrid5->Col()); }

// CmdConsultar_Click also calls this, with Return, so a code picked in the lookup goes through the
// same check as a typed one.
void FrmSimilares::txtEdit_KeyDown(int KeyCode, int /*Shift*/) {
    if (!EsTeclaNavegacion(KeyCode, true)) return;
    CampoValida(txtEdit);
    if (errorCampo_) return;  // the editor keeps its text and the focus
    EditKeyCode(MSFlexGrid5, txtEdit, KeyCode, 0);
}

int FrmSimilares::txtEdit_KeyPress(int KeyAscii) {
    // Codes keep "." and "," as typed.
    return KeyAscii == ui::vbKey::Return ? 0 : KeyAscii;
}

}  // namespace items
