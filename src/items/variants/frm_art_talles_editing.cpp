// frmArtTalles: in-place editing of the variant grid (the editor txtEdit over
// a cell, its keys, the grid's keys and double click) and the drag fill of
// procedence mode. The editor's common steps are platform::ui's
// (cell_editor.h); this grid keeps its own rules (variant_editing.h).
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/variants/frm_art_talles_shared.h"
#include "items/variants/variant_editing.h"
#include "items/variants/variant_records.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/keys.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"

namespace items::variantes {

namespace {

// An error with this number does not stop EditKeyCode: its handler goes on to the next step
// without showing anything.
constexpr int kErrorIgnorado = 5;
// VB keeps red in the lowest byte of a colour, so 255 is pure red.
constexpr long kRojo = 255;
// Compared as a whole value on press and release, but as a bit while moving, when several buttons
// may be held.
constexpr int kBotonIzquierdo = 1;

}  // namespace

// Call it once for the window: Qt does not merge repeated connections to lambdas, so a second call
// would run each handler twice for one event. Keys arrive by reference, and a handler that sets
// one to 0 has consumed it.
void FrmArtTalles::ConectaGrilla() {
    ui::FlexGrid* g = MSFlexGrid1;
    connect(g, &ui::FlexGrid::KeyPress, this, [this, g](int& KeyAscii) {
        Evento("MSFlexGrid1_KeyPress", [&] { MsflexGridEdt(g, txtEdit, KeyAscii); });
        KeyAscii = 0;  // the editor took the key
    });
    connect(g, &ui::FlexGrid::KeyDown, this, [this, g](int& KeyCode, int /*Shift*/) {
        TextPropiedades(txtEdit, g->Col());
        MsflexKey(g, KeyCode);
    });
    connect(g, &ui::FlexGrid::DblClick, this, [this] { Evento("MSFlexGrid1_DblClick", [&] { MSFlexGrid1_DblClick(); }); });
    connect(g, &ui::FlexGrid::GotFocus, this, [this] { MSFlexGrid1_GotFocus(); });
    connect(g, &ui::FlexGrid::LeaveCell, this, [this] { Evento("MSFlexGrid1_LeaveCell", [&] { MSFlexGrid1_LeaveCell(); }); });
    connect(g, &ui::FlexGrid::EnterCell, this, [this] { MSFlexGrid1_EnterCell(); });
    connect(g, &ui::FlexGrid::Click, this, [this, g] { TextPropiedades(txtEdit, g->Col()); });
    connect(g, &ui::FlexGrid::MouseDown, this, [this](int b, int s, float x, float y) {
        Evento("MSFlexGrid1_MouseDown", [&] { MSFlexGrid1_MouseDown(b, s, x, y); });
    });
    connect(g, &ui::FlexGrid::MouseMove, this, [this](int b, int s, float x, float y) {
        Evento("MSFlexGrid1_MouseMove", [&] { MSFlexGrid1_MouseMove(b, s, x, y); });
    });
    connect(g, &ui::FlexGrid::MouseUp, this, [this](int b, int s, float x, float y) {
        Evento("MSFlexGrid1_MouseUp", [&] { MSFlexGrid1_MouseUp(b, s, x, y); });
    });
    // QLineEdit has no signals for single keys, so they come from a separate event object tied to
    // the editor.
    ui::EventosEditor* ev = ui::EventosDe(txtEdit);
    connect(ev, &ui::EventosEditor::KeyDown, this, [this](int& KeyCode, int Shift) { txtEdit_KeyDown(KeyCode, Shift); });
    connect(ev, &ui::EventosEditor::KeyPress, this, [this](int& KeyAscii) { txtEdit_KeyPress(KeyAscii); });
}

void FrmArtTalles::TextPropiedades(QLineEdit* /*texto*/, int /*Columna*/) {}

// Typing in the grid and double clicking both open the editor through here, so the check for
// editable columns covers both. A refused column leaves the editor as it is.
void FrmArtTalles::MsflexGridEdt(ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyAscii) {
    if (!ColumnaEditable(MsFlexGrid->Col(), usaProcedencia())) return;
    ui::AbreEditorEnCelda(*MsFlexGrid, *Edt, KeyAscii, [&] { TextPropiedades(Edt, MsFlexGrid->Col()); });
}

void FrmArtTalles::txtEdit_KeyDown(int& KeyCode, int /*Shift*/) {
    // Other keys keep their code and go on to the editor as ordinary typing.
    if (!items::EsTeclaNavegacion(KeyCode, true)) return;
    // The key is this handler's: it goes no further.
    const int tecla = KeyCode;
    KeyCode = 0;
    ui::FlexGrid& g = *MSFlexGrid1;
    // A bar code that fails the check keeps the editor on its cell. The key was already set to 0,
    // so it has no further effect.
    if (g.Col() == 7 && !validarCodigoBarra(txtEdit->text().toStdString(), false)) return;
    EditKeyCode(&g, txtEdit, tecla, 0);
}

void FrmArtTalles::txtEdit_KeyPress(int& KeyAscii) {
    // Every column here holds text: "." and "," stay as typed.
    if (KeyAscii != 0 && MSFlexGrid1->Col() > 0) hayCambios_ = true;
}

void FrmArtTalles::EditKeyCode(ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyCode, int /*Shift*/) {
    ui::FlexGrid& g = *MsFlexGrid;
    const bool procedencia = usaProcedencia();
    // Scrolling is a step of its own, so it still runs when the key's step fails with the ignored
    // error: Resume::Next continues with the step after the failed one.
    vb::RunSteps(
        {
            [&] {
                switch (KeyCode) {
                    case ui::vbKey::Escape: ui::CancelaEditor(g, *Edt); break;
                    case ui::vbKey::Return: {
                        // Focus goes back while the grid still stands on the edited cell.
                        // MSFlexGrid1_GotFocus stores the editor's text in the current cell, so
                        // moving first could put it in the wrong one.
                        ui::DevuelveFocoAGrilla(g);
                        // The target depends on the column and the mode: another column of this
                        // row, a column of the next row, or neither, which leaves the cell where
                        // it is. With 4 rows the last is row 3; there 3 < 3 fails, so Enter goes
                        // on only if column 2 has a code.
                        const DestinoEnterVariante d = DestinoEnter(g.Col(), procedencia);
                        if (d.tipo == DestinoEnterVariante::Tipo::Columna) {
                            g.SetCol(d.col);
                        } else if (d.tipo == DestinoEnterVariante::Tipo::FilaSiguiente) {
                            // A last row without a code gets no row after it.
                            if (g.Row() < g.Rows() - 1 || !Trim(g.TextMatrix(g.Row(), 2)).empty())
                                ui::PasaAFilaSiguiente(g, d.col);
                        }
                        break;
                    }
                    case ui::vbKey::Up:
                    case ui::vbKey::Down: ui::MueveFilaConFlecha(g, KeyCode, 0); break;
                    default: break;
                }
            },
            [&] { ui::DesplazaSiCortada(g); },
        },
        [](const vb::ErrObject& e) -> vb::Resume {
            if (e.Number == kErrorIgnorado) return vb::Resume::Next();
            return platform::suite::gUtilGeneral().DialogoError(e, {}, "EditKeyCode");
        });
}

void FrmArtTalles::MsflexKey(ui::FlexGrid* MsFlexGrid, int KeyCode) {
    ui::FlexGrid& g = *MsFlexGrid;
    auto& db = database::gDBPrincipal();
    std::string codigo;
    bool suspende = false;
    // The first step reads the key and fills codigo and suspende, which the other two use. The
    // order matters for Delete: the code is read, the article is updated, and only then does the
    // row leave the grid.
    vb::RunSteps(
        {
            [&] {
                if (KeyCode == ui::vbKey::Delete) {
                    codigo = Trim(g.TextMatrix(g.Row(), 2));
                    // Row 0 is the heading, so with Rows() at 2 only one variant row is left and
                    // Delete does nothing. It does nothing on a row without a code either.
                    suspende = g.Rows() > 2 && !codigo.empty();
                } else if (KeyCode == ui::vbKey::End) {
                    items::AvanzarFoco(g);
                } else if (KeyCode == ui::vbKey::Insert) {
                    // The empty row takes the current position and the present row moves down by
                    // one.
                    g.AddItem("", g.Row());
                }
            },
            // The article of exactly the row's code, its three flags at once.
            [&] {
                if (!suspende) return;
                // Delete keeps the article in the table and marks it as suspended. The code is
                // brought to a fixed width of 25 before it is compared with IDARTICULO.
                db.EjecutaConsultaSQL(
                    "UPDATE QUENDARIL SET SUSPENDIDO = 1, SuspendidoC = 1, SuspendidoV = 1 WHERE IDARTICULO = " +
                    db.SQLTexto(platform::suite::gUtilGeneral().AnchoFijo(codigo, 25)));
                // The call reports failure through a flag, so it is turned into an exception here.
                // That brings the handler in before the step that removes the row.
                if (db.UltimaSentenciaFallo()) {
                    // The error list can be empty even after a failure, and then the column's name
                    // serves as the message.
                    const std::string error =
                        db.gCnn.GetErrors().Count() > 0 ? db.gCnn.GetErrors()[0].description : "SUSPENDIDO";
                    throw vb::Error(vb::err::kInvalidProcedureCall, error);
                }
            },
            [&] {
                if (suspende) g.RemoveItem(g.Row());
            },
        },
        [](const vb::ErrObject& e) -> vb::Resume {
            return platform::suite::gUtilGeneral().DialogoError(e, {}, "MSFlexGrid1_KeyDown");
        });
}

void FrmArtTalles::MSFlexGrid1_DblClick() {
    ui::FlexGrid& g = *MSFlexGrid1;
    // Cells with a red background do not react to a double click, neither to open the editor nor
    // to switch the value.
    if (g.CellBackColor() == kRojo) return;
    const bool procedencia = usaProcedencia();
    // Outside procedence mode a row needs a code in column 2 before it can be changed this way.
    if (!procedencia && Trim(g.TextMatrix(g.Row(), 2)).empty()) return;
    if (g.Col() != 1) {
        // Opens the editor as if the space bar had been pressed on the cell.
        MsflexGridEdt(&g, txtEdit, ui::vbKey::Space);
        return;
    }
    const int fila = g.Row();
    // Column 1 switches in place without the editor. Text that textoSiNo does not turn into "SI"
    // counts as no, so it becomes "SI".
    g.SetTextMatrix(fila, 1, textoSiNo(g.TextMatrix(fila, 1)) == "SI" ? "NO" : "SI");
    colorearCeldaWeb(fila);
    hayCambios_ = true;
}

void FrmArtTalles::MSFlexGrid1_GotFocus() {
    // Each call has its own ResumeNext, so a failure while storing the text does not keep the
    // second one from running.
    vb::ResumeNext([&] { ui::GuardaEditorEnCelda(*MSFlexGrid1, *txtEdit); });
    vb::ResumeNext([&] { TextPropiedades(txtEdit, MSFlexGrid1->Col()); });
}

void FrmArtTalles::MSFlexGrid1_LeaveCell() {
    ui::FlexGrid& g = *MSFlexGrid1;
    // Nothing stored means nothing to normalise or update. The event comes before the grid moves,
    // so Row and Col still name the cell being left.
    if (!ui::GuardaEditorEnCelda(g, *txtEdit)) return;
    const int fila = g.Row();
    if (g.Col() == 1) {
        // The editor lets free text into column 1, so it is brought to the normal yes or no form
        // before the cell is coloured from it.
        g.SetText(textoSiNo(g.Text()));
        colorearCeldaWeb(fila);
    }
    if (usaProcedencia()) actualizarProcedencia(fila);
}

void FrmArtTalles::MSFlexGrid1_EnterCell() {
    // A visible editor keeps its text, which may not be in the grid yet.
    if (txtEdit->isHidden()) {
        // Emptied quietly: the emptying is no typing.
        const QSignalBlocker quieto(txtEdit);
        txtEdit->clear();
    }
    TextPropiedades(txtEdit, MSFlexGrid1->Col());
}

// ---- Drag fill ----

void FrmArtTalles::MSFlexGrid1_MouseDown(int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
    ui::FlexGrid& g = *MSFlexGrid1;
    // The drag state is reset before the button is looked at, so a press with another button also
    // ends a drag in progress.
    colArrastre = -1;
    filaArrastre = 0;
    arrastrando = false;
    if (Button != kBotonIzquierdo) return;
    // Row 0 is the heading, so a drag can start neither there nor in a column that cannot be
    // filled.
    if (!columnaRellenable(g.MouseCol(), usaProcedencia()) || g.MouseRow() < 1) return;
    arrastrando = true;
    colArrastre = g.MouseCol();
    filaArrastre = g.MouseRow();
    // The selection starts as this single cell. filaArrastre stays fixed during the drag and is
    // the row the fill value is read from.
    g.SetRow(filaArrastre);
    g.SetCol(colArrastre);
    g.SetRowSel(filaArrastre);
    g.SetColSel(colArrastre);
}

void FrmArtTalles::MSFlexGrid1_MouseMove(int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
    ui::FlexGrid& g = *MSFlexGrid1;
    if (!arrastrando || !(Button & kBotonIzquierdo)) return;
    // Straying into another column or over the heading leaves the selection as it last was; the
    // drag goes on when the pointer returns.
    if (g.MouseCol() == colArrastre && g.MouseRow() >= 1) extenderSeleccion(g.MouseRow());
}

void FrmArtTalles::MSFlexGrid1_MouseUp(int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
    ui::FlexGrid& g = *MSFlexGrid1;
    if (!arrastrando) return;
    // The drag ends however the fill goes.
    struct Fin {
        FrmArtTalles& w;
        // A destructor runs on each way out, exceptions included. It also runs after
        // rellenarSeleccion, which still needs the starting row and column.
        ~Fin() {
            w.arrastrando = false;
            w.colArrastre = -1;
            w.filaArrastre = 0;
        }
    } fin{*this};
    if (Button == kBotonIzquierdo && g.MouseCol() == colArrastre && g.MouseRow() >= 1) {
        // Extended once more because the last move event may have reported a row before the one
        // where the button was released.
        extenderSeleccion(g.MouseRow());
        rellenarSeleccion();
    }
}

void FrmArtTalles::extenderSeleccion(int Fila) {
    ui::FlexGrid& g = *MSFlexGrid1;
    // std::clamp needs its lower bound not to exceed the upper one. That holds here because a drag
    // only starts on a row of at least 1, so the grid has two rows or more.
    Fila = std::clamp(Fila, 1, g.Rows() - 1);
    g.SetRow(filaArrastre);
    g.SetCol(colArrastre);
    g.SetColSel(colArrastre);
    // The starting cell is the anchor and Fila the far end: from row 3 with Fila 6, rows 3 to 6 of
    // the one column are selected. Fila may also lie above the anchor.
    g.SetRowSel(Fila);
}

void FrmArtTalles::rellenarSeleccion() {
    ui::FlexGrid& g = *MSFlexGrid1;
    if (!columnaRellenable(colArrastre, usaProcedencia())) return;
    // A drag upwards leaves RowSel below Row in number. From row 6 to row 3 this gives desde 3 and
    // hasta 6, the same range as dragging down.
    const int desde = std::min(g.Row(), g.RowSel());
    const int hasta = std::max(g.Row(), g.RowSel());
    // A plain click selects one row, so it fills nothing and does not mark the window as changed.
    if (desde == hasta) return;
    const std::string valor = Trim(g.TextMatrix(filaArrastre, colArrastre));
    // Text still in the editor is stored before the loop, so it cannot be written over a filled
    // cell afterwards.
    ui::GuardaEditorEnCelda(g, *txtEdit);
    for (int r = desde; r <= hasta; ++r) {
        g.SetTextMatrix(r, colArrastre, valor);
        // Called row by row after the new value is in the grid, the same order
        // MSFlexGrid1_LeaveCell follows for a typed value.
        actualizarProcedencia(r);
    }
    // Filled cells are the operator's change: leaving asks, a tab change saves.
    hayCambios_ = true;
}

}  // namespace items::variantes
