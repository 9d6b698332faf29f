// The components tab's controls, laid out on the window's "&Insumos" page,
// and their events wired to the tab's routines.
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "items/components/components_tab.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/util/text.h"

namespace items::componentes {

using platform::text::Trim;
using platform::ui::FlexGrid;

// The page becomes the QObject parent, so the tab is deleted with it, while the window is held by
// reference and must outlive the tab. Construye has to run before Conecta, which dereferences the
// controls it creates.
PestanaInsumos::PestanaInsumos(FormaPestana forma, QWidget* pagina, VentanaInsumos& ventana)
    : QObject(pagina), forma_(forma), ventana_(ventana) {
    setObjectName("PestanaInsumos");
    Construye(pagina);
    Conecta();
}

// Deletes no control itself: they are children of the page, which owns them, and the members are
// plain pointers.
PestanaInsumos::~PestanaInsumos() = default;

// Creates every control as a child of the page and stacks them from top to bottom. It reads
// EsRetail, so forma_ must be set before the call.
void PestanaInsumos::Construye(QWidget* t) {
    auto* v = new QVBoxLayout(t);
    MSFlexGrid2 = new FlexGrid(t);
    MSFlexGrid2->setObjectName("MSFlexGrid2");
    lblTareas = new QLabel("Tareas", t);
    lblTareas->setObjectName("lblTareas");
    MSFlexGrid4 = new FlexGrid(t);
    MSFlexGrid4->setObjectName("MSFlexGrid4");
    // Components and tasks: one fixed row and no fixed column, so that every
    // column can be selected.
    MSFlexGrid2->SetFixedCols(0);
    MSFlexGrid4->SetFixedCols(0);
    // The editors are put in no layout and start hidden, because they open over a grid cell
    // instead of holding a place of their own on the page.
    auto editor = [t](const char* nombre) {
        auto* e = new QLineEdit(t);
        e->setObjectName(nombre);
        e->setFrame(false);
        e->hide();
        return e;
    };
    TxtEdit2 = editor("TxtEdit2");
    txtEdit3 = editor("txtEdit3");

    auto* h = new QHBoxLayout;
    ChkInsumosPorPorcentaje = new QCheckBox("Por Porcentaje", t);
    ChkInsumosPorPorcentaje->setObjectName("ChkInsumosPorPorcentaje");
    ChkProduccion = new QCheckBox("Estos insumos dscuentan Stock solo por produccion", t);
    ChkProduccion->setObjectName("ChkProduccion");
    chkCosto = new QCheckBox("Calcular Costo Automáticamente.", t);
    chkCosto->setObjectName("chkCosto");
    h->addWidget(ChkInsumosPorPorcentaje);
    h->addWidget(ChkProduccion);
    h->addWidget(chkCosto);
    h->addStretch(1);

    auto* h2 = new QHBoxLayout;
    LblCostoTitulo = new QLabel("Costo:", t);
    LblCostoTitulo->setObjectName("LblCostoTitulo");
    // The title and lblCosto stay hidden until chkCosto is ticked; chkCosto_Click then shows both.
    LblCostoTitulo->hide();
    lblCosto = new QLabel(t);
    lblCosto->setObjectName("lblCosto");
    lblCosto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCosto->setMinimumWidth(90);
    lblCosto->hide();
    lblAcumPorcentaje = new QLabel(t);
    lblAcumPorcentaje->setObjectName("lblAcumPorcentaje");
    lblAcumPorcentaje->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAcumPorcentaje->setMinimumWidth(70);
    lblAcumPorcentaje->hide();
    CmdCopiarInsumos = new QPushButton("Copiar de...", t);
    CmdCopiarInsumos->setObjectName("CmdCopiarInsumos");
    CmdCopiarInsumos->setToolTip("Permite copiar los insumos de otro producto terminado");
    h2->addWidget(LblCostoTitulo);
    h2->addWidget(lblCosto);
    h2->addWidget(lblAcumPorcentaje);
    h2->addStretch(1);
    // In the standard form these two pointers stay null, so code that uses them must first test
    // EsRetail or the pointer itself.
    if (EsRetail()) {
        // The window may lay the label beside its cost field; until then it stands here.
        LblCalculoInsumos = new QLabel("...", t);
        LblCalculoInsumos->setObjectName("LblCalculoInsumos");
        CmdAplicarCostosInsumos = new QPushButton("Aplicar", t);
        CmdAplicarCostosInsumos->setObjectName("CmdAplicarCostosInsumos");
        h2->addWidget(LblCalculoInsumos);
        h2->addWidget(CmdAplicarCostosInsumos);
    }
    h2->addWidget(CmdCopiarInsumos);

    MarcoCampos = new QWidget(t);
    MarcoCampos->setObjectName("MarcoCamposInsumos");
    // Stretch factors 2 here and 1 for the tasks grid share the spare height two to one: of 300
    // spare pixels, about 200 go to the components.
    v->addWidget(MSFlexGrid2, 2);
    v->addLayout(h);
    v->addLayout(h2);
    v->addWidget(MarcoCampos);
    v->addWidget(lblTareas);
    v->addWidget(MSFlexGrid4, 1);
}

// Gives both grid and editor pairs the same wiring. The handlers copy the two pointers, since the
// loop's pair is gone by the time an event arrives, and with the tab as context object the
// connections end when it is destroyed.
void PestanaInsumos::Conecta() {
    struct Par {
        FlexGrid* grilla;
        QLineEdit* editor;
    };
    for (const Par p : {Par{MSFlexGrid2, TxtEdit2}, Par{MSFlexGrid4, txtEdit3}}) {
        FlexGrid* g = p.grilla;
        QLineEdit* e = p.editor;
        // Click, GotFocus and KeyDown bind the editor to the column.
        auto enlaza = [this, g, e] {
            ventana_.PonCampoActual(e);
            TextPropiedades(e, g->Col());
        };
        connect(g, &FlexGrid::Click, this, enlaza);
        connect(g, &FlexGrid::GotFocus, this, [this, g, e, enlaza] {
            enlaza();
            // A refused value keeps its editor open over its cell.
            if (!reteniendo_) platform::ui::GuardaEditorEnCelda(*g, *e);
        });
        connect(g, &FlexGrid::LeaveCell, this, [this, g, e] {
            ventana_.HabilitaConsulta(true);
            if (!reteniendo_) platform::ui::GuardaEditorEnCelda(*g, *e);
        });
        connect(g, &FlexGrid::EnterCell, this, [this, g, e, enlaza] {
            // Only a hidden editor is emptied; one still open over a refused value keeps its text.
            // For the tasks editor an unblocked clear would also fire textChanged, and the handler
            // below would blank the cell just entered.
            if (e->isHidden()) {
                // Emptied quietly: the emptying is no typing to copy into the new cell.
                const QSignalBlocker quieto(e);
                e->clear();
            }
            enlaza();
            if (EsRetail() && g == MSFlexGrid2) ventana_.HabilitaConsulta(true);
        });
        connect(g, &FlexGrid::KeyPress, this, [this, g, e](int& KeyAscii) {
            MsflexGridEdt(g, e, KeyAscii);
            KeyAscii = 0;  // the editor took the key
        });
        // A double click opens the editor by the same route as a typed key, passing character code
        // 32, the space.
        connect(g, &FlexGrid::DblClick, this, [this, g, e] { MsflexGridEdt(g, e, 32); });
        connect(g, &FlexGrid::KeyDown, this, [this, g, enlaza](int& KeyCode, int Shift) {
            // The window sees the key first and may set KeyCode to 0 to take it; the grid then
            // neither binds the editor nor moves.
            ventana_.VistaPreviaTecla(KeyCode, Shift);
            if (KeyCode == 0) return;
            enlaza();
            MsflexKey(g, KeyCode);
        });
        platform::ui::MarcaVistaPrevia(g);
        platform::ui::MarcaVistaPrevia(e);
        platform::ui::EventosEditor* ev = platform::ui::EventosDe(e);
        connect(ev, &platform::ui::EventosEditor::GotFocus, this, [this, g, e] {
            ventana_.PonCampoActual(e);
            TextPropiedades(e, g->Col());
            // Read after TextPropiedades has run for the current column. A Tag holding nothing but
            // blanks trims to empty and passes false.
            ventana_.HabilitaConsulta(!Trim(e->property("Tag").toString().toStdString()).empty());
        });
        connect(ev, &platform::ui::EventosEditor::KeyDown, this, [this, g](int& KeyCode, int Shift) {
            // Same order as in the grid: a key the window has taken never confirms the cell.
            ventana_.VistaPreviaTecla(KeyCode, Shift);
            if (KeyCode == 0) return;
            if (g == MSFlexGrid2) TxtEdit2_KeyDown(KeyCode, Shift);
            else txtEdit3_KeyDown(KeyCode, Shift);
        });
        connect(ev, &platform::ui::EventosEditor::KeyPress, this,
                [this, e](int& KeyAscii) { Editor_KeyPress(e, KeyAscii); });
        // The result is dropped because focus has already gone; a refusal is dealt with inside
        // Editor_Validate.
        connect(ev, &platform::ui::EventosEditor::LostFocus, this, [this, e] { Editor_Validate(e); });
    }
    // What is typed into the tasks editor goes straight into the grid's
    // current cell (not while the load hands a row's minutes to the check).
    connect(txtEdit3, &QLineEdit::textChanged, this, [this](const QString& t) {
        // CargaGrillaTareas lowers the flag around its own setText. Without that, a task's 15
        // minutes would land in whichever column is current, replacing the task code if that were
        // column 0.
        if (ActualizaGrillaTareas) MSFlexGrid4->SetText(t.toStdString());
    });
    // A change of value, by the user or by code, runs the box's reaction.
    connect(chkCosto, &QCheckBox::toggled, this, [this] { chkCosto_Click(); });
    // Changes made by code count too: when Inicializa unticks a ticked box, VerSiProduccion blanks
    // the Procedencia field and enables it again. Setting a box to the value it already has emits
    // nothing.
    connect(ChkProduccion, &QCheckBox::toggled, this, [this] { VerSiProduccion(); });
    // Any change of this box empties both grids through InicializaGrids, so code that sets it must
    // do so before filling rows.
    connect(ChkInsumosPorPorcentaje, &QCheckBox::toggled, this, [this] { ChkInsumosPorPorcentaje_Click(); });
    connect(CmdCopiarInsumos, &QPushButton::clicked, this, [this] { CmdCopiarInsumos_Click(); });
    // Null in the standard form, where connecting it would fail.
    if (CmdAplicarCostosInsumos)
        connect(CmdAplicarCostosInsumos, &QPushButton::clicked, this, [this] { CmdAplicarCostosInsumos_Click(); });
}

}  // namespace items::componentes
