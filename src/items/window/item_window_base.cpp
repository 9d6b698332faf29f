// The item windows' common base: the two variants as data, the lookups of the
// field arrays, what the dialogs and the components tab read of a window, and
// the steps of the form builder both windows run.
#include "items/window/item_window_base.h"

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/codesearch/code_search.h"
#include "controls/commandbar/util_briv.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/forms/field_values.h"
#include "items/forms/price_fields.h"
#include "items/window/price_list_view.h"
#include "items/window/window_variant.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/pending_events.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "session/window_setup.h"

namespace items::ventana {

namespace {

// A looked-up description: as wide as its place lets it, and as many lines
// high as its text then needs, so that nothing of it is cut.
class EtiquetaDescripcion : public QLabel {
public:
    EtiquetaDescripcion() { setWordWrap(true); }
    QSize sizeHint() const override { return Alto(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return Alto(QLabel::minimumSizeHint()); }

protected:
    // The text's height depends on the width, so a change of width makes the layout ask for the
    // size hints again. A change of height alone is passed over: it is this label's own answer
    // coming back, and asking again for it would only repeat the layout pass.
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        if (e->size().width() != e->oldSize().width()) updateGeometry();
    }

private:
    // Raises the height of Qt's hint to what the wrapped text needs at the label's present width,
    // and never lowers it. Before the first layout the width may be zero, and an empty label has
    // nothing to wrap; both keep Qt's own hint.
    QSize Alto(QSize s) const {
        if (width() > 0 && !text().isEmpty()) s.setHeight(std::max(s.height(), heightForWidth(width())));
        return s;
    }
};

}  // namespace


void FrmArticulosBase::PonCodigoActual(const std::string& codigo) {
    CodigoActual = platform::suite::gUtilGeneral().AnchoFijo(codigo, 25);
}

// EsNuevo and ArticuloCargado are set as a pair by the three methods from here on: new is
// true/false, existing is false/true, no article is false/false. Change them through these methods
// so that neither flag keeps a value from the previous state.
void FrmArticulosBase::MarcaNuevo() {
    EsNuevo = true;
    ArticuloCargado = false;
}

void FrmArticulosBase::MarcaExistente() {
    EsNuevo = false;
    ArticuloCargado = true;
}

void FrmArticulosBase::MarcaSinArticulo() {
    EsNuevo = false;
    ArticuloCargado = false;
}

// Touches ArticuloCargado alone. Called after MarcaNuevo it leaves both flags true, a combination
// that none of the three methods above sets.
void FrmArticulosBase::MarcaCargado() { ArticuloCargado = true; }

void FrmArticulosBase::MarcaError() { HayError = true; }

void FrmArticulosBase::OlvidaError() { HayError = false; }

bool FrmArticulosBase::EsRetail() const { return variante_.retail; }

const VarianteVentana& VarianteEstandar() {
    // Filled by position, so the order here must follow the members of VarianteVentana. The retail
    // variant gives two values more at the end; here those members keep their defaults. Sizes are
    // in twips, 1440 to the inch: 12060 by 7425 is 804 by 495 pixels at 96 dpi. The static is
    // built on the first call and lives until the program ends, so the returned reference stays
    // valid.
    static const VarianteVentana v{
        false,
        "frmMA_Articulos",
        12060,
        7425,
        {" &Datos Generales", "&Observaciones", "Datos", "Listas ", "&Insumos", "&Planilla"},
        {" Datos &Generales", "Precios  (F12)", "Mas Datos"},
        "ARTICULO",
        {12, 0, false, false, false, false},
        "Imprime equivalencia en la moneda seleccionada",
        true,
    };
    return v;
}

const VarianteVentana& VarianteRetail() {
    // The leading true is what EsRetail() reports, and the builder steps choose indexes, columns
    // and the form of the components tab by it. The first caption list names the pages of SSTab1
    // and the second those of SSTab2; both are read by position, so reordering them renames the
    // pages.
    static const VarianteVentana v{
        true,
        "FrmMA_ArticulosSuper",
        11985,
        10185,
        {" &Datos Generales", "&Observaciones", "Datos", "Listas", "&Insumos", "Otras", "Planilla"},
        {" &Datos Generales", "&Precios ", "&Mas Datos"},
        "Articulo",
        {18, 500, true, true, true, true},
        "Imprime equivalencia en la moneda seleccionada",
        false,
        {"ATENCION!", false, false, true},
        &DisenoListasRetail(),
    };
    return v;
}

FrmArticulosBase::FrmArticulosBase(const VarianteVentana& variante, QWidget* parent)
    : FormularioBase(parent), variante_(variante) {
    // Default names until something else is stored: class n sits at position n - 1, so
    // NOM_PCLASE(1) gives "Clase 1" and NOM_PCLASE(8) gives "Clase 8".
    for (int n = 1; n <= 8; ++n) NOM_PCLASEn[static_cast<size_t>(n - 1)] = "Clase " + std::to_string(n);
}

FrmArticulosBase::~FrmArticulosBase() {
    // The shared controls' event filter reaches this window's handlers.
    delete findChild<QObject*>("FiltroReacciones", Qt::FindDirectChildrenOnly);
    // The controls are destroyed after this class is gone: the events and
    // signals of their destruction (a focused field's focus-out, a text
    // cleared) must reach none of the window's handlers.
    for (QObject* hijo : findChildren<QObject*>()) {
        // findChildren searches the whole tree, so controls nested in pages and frames are
        // detached as well. The null signal and null slot in the next call cut every connection
        // from that child to this window, lambdas connected with the window as context included.
        hijo->removeEventFilter(this);
        QObject::disconnect(hijo, nullptr, this, nullptr);
    }
    // IsNothing is asked first so that State is not read from an unset recordset, and the state is
    // checked because ADO raises an error when a recordset that is not open is closed.
    if (!rcsArticulo.IsNothing() && rcsArticulo.State() == ado::adStateOpen) rcsArticulo.Close();
}

// ---- Lookups of the window's controls and what the dialogs read ----

template <class T>
void FrmArticulosBase::IndexaColumnas(const std::vector<T*>& controles, IndicePorColumna* primero) {
    // Records the column of each control and, where `primero` is given, the array position of each
    // column. Null entries are gaps in the array and are skipped. try_emplace keeps the first
    // position it sees: if entries 3 and 9 carry the same column, the lookup by column gives 3,
    // while both controls still find their column. Columns are read here once, so a DataField
    // changed later is not noticed by the maps.
    for (size_t i = 0; i < controles.size(); ++i) {
        if (!controles[i]) continue;
        const std::string columna = DataFieldDe(controles[i]);
        columnaDe_[controles[i]] = columna;
        if (primero) primero->try_emplace(columna, static_cast<int>(i));
    }
}

// The map holds positions and not pointers; -1 stands for a column that no indexed field carries,
// and Campo turns it into a null pointer. Callers of Campo and Check must be ready for null, since
// the two variants do not have to show the same columns.
int FrmArticulosBase::IndiceDeColumna(const std::string& columna) const {
    const auto f = campoPorColumna_.find(columna);
    return f == campoPorColumna_.end() ? -1 : f->second;
}

QWidget* FrmArticulosBase::Campo(const std::string& columna) const {
    const int i = IndiceDeColumna(columna);
    return i < 0 ? nullptr : txtFields[static_cast<size_t>(i)];
}

QCheckBox* FrmArticulosBase::Check(const std::string& columna) const {
    const auto f = checkPorColumna_.find(columna);
    return f == checkPorColumna_.end() ? nullptr : ChkFields[static_cast<size_t>(f->second)];
}

// Indexed controls are answered from the map built by IndexaColumnas. Others, such as the
// coefficient boxes, which are not indexed by the builder steps here, have their DataField read on
// the spot.
std::string FrmArticulosBase::ColumnaDe(const QWidget* control) const {
    const auto c = columnaDe_.find(control);
    return c != columnaDe_.end() ? c->second : DataFieldDe(control);
}

std::string FrmArticulosBase::NOM_PCLASE(int n) const {
    return n >= 1 && n <= 8 ? NOM_PCLASEn[static_cast<size_t>(n - 1)] : std::string();
}

std::string FrmArticulosBase::TextoCampo(const std::string& columna) const { return TextoControl(Campo(columna)); }

std::optional<int> FrmArticulosBase::DecimalesMostrados(const std::string& columna) const {
    using platform::text::IEquals;
    using platform::text::IStartsWith;
    // Matches the prefix followed by exactly one digit from 1 to `hasta`. The length is compared
    // first, so columna[n] is read only when it exists. "Dto9" matches with '9' as the limit,
    // "Dto10" fails by its length and "Rec4" by its digit.
    const auto numerada = [&](const char* prefijo, char hasta) {
        const std::size_t n = std::char_traits<char>::length(prefijo);
        return columna.size() == n + 1 && IStartsWith(columna, prefijo) && columna[n] >= '1' && columna[n] <= hasta;
    };
    if (numerada("Utl_P", '8') || IEquals(columna, "Utilidad")) return DecimalesDeMargen();
    // The last character is the class number: for "precio3", '3' - '0' gives 3, and the decimals
    // are those of class 3. Prices can therefore differ in decimals from one class to another,
    // unlike the discounts and costs below, which share CantidadDecimales.
    if (numerada("precio", '8')) return DecimalesDeClase(columna.back() - '0');
    if (numerada("Dto", '9') || numerada("Rec", '3')) return static_cast<int>(CantidadDecimales);
    for (const char* c : {"Costo", "CostoInsumos", "Impuestos", "ITC", "PorcSeguro"})
        if (IEquals(columna, c)) return static_cast<int>(CantidadDecimales);
    // No value means that the column is not shown as an amount. TextoMostrado,
    // MuestraImporteAdmitido and MuestraImportes rely on this to leave codes, names and other
    // texts untouched.
    return std::nullopt;
}

std::string FrmArticulosBase::TextoMostrado(const std::string& columna, const std::string& texto) const {
    const std::optional<int> decimales = DecimalesMostrados(columna);
    // A blank amount stays blank and is not turned into a zero, so an empty field can still be
    // told from one holding 0.
    if (!decimales || platform::text::Trim(texto).empty()) return texto;
    // Read as the save reads it: a text it would refuse stays as it is.
    const std::optional<ado::Currency> importe = LeeNumeroDeCampo(texto, columna, ColumnaDeImporte(columna)).valor;
    return importe ? TextoArticuloExacto(*importe, *decimales) : texto;
}

// Rewrites one field in its display form without making that look like an edit by the user. Fields
// that are not amounts, or that already have the right form, are left before anything is written.
void FrmArticulosBase::MuestraImporteAdmitido(QWidget* campo) {
    const std::string columna = ColumnaDe(campo);
    if (!DecimalesMostrados(columna)) return;
    const std::string texto = TextoControl(campo), forma = TextoMostrado(columna, texto);
    if (forma == texto) return;
    // Must be asked before the text is replaced, because the new text could itself count as a
    // change. If the field was unchanged, its new form is accepted as the reference afterwards; if
    // it had a pending change, that change stays pending.
    const bool aceptado = CampoSinCambios(campo);
    PonTextoControl(campo, forma);
    if (aceptado) AceptaCampo(campo);
}

// Puts every amount field of the array into its display form. Unlike MuestraImporteAdmitido it
// neither asks CampoSinCambios nor calls AceptaCampo, and it writes the text even when the form is
// the same.
void FrmArticulosBase::MuestraImportes() {
    for (QWidget* c : txtFields) {
        if (!c) continue;
        const std::string columna = ColumnaDe(c);
        if (DecimalesMostrados(columna)) PonTextoControl(c, TextoMostrado(columna, TextoControl(c)));
    }
}

std::string FrmArticulosBase::TextoMoneda() const { return CmbMoneda->currentText().toStdString(); }

int FrmArticulosBase::CantidadMonedas() const { return CmbMoneda->count(); }

std::string FrmArticulosBase::TextoEntradaMoneda(int i) const { return CmbMoneda->itemText(i).toStdString(); }

const std::vector<QWidget*>& FrmArticulosBase::CamposConEventos() const { return txtFields; }

// ---- What the components tab reaches of the window ----

void FrmArticulosBase::ValidaCampo(QWidget* control) { CampoValida(control); }

bool FrmArticulosBase::ErrorDeValidacion() const { return HayError; }

// Runs the field's validation on behalf of the components tab and answers with HayError as
// CampoValida leaves it. The hold on input is a named local on purpose: it lasts until the method
// returns, whereas an unnamed temporary would end before the validation began.
bool FrmArticulosBase::ValidaAlSalir(QWidget* control) {
    // The click that moved the focus is still being delivered.
    const platform::ui::RetieneEntrada retenida;
    // Raised only around the call, so that code reached from CampoValida can tell a validation on
    // leaving the field from one asked for through ValidaCampo.
    validandoAlSalir_ = true;
    CampoValida(control);
    validandoAlSalir_ = false;
    return HayError;
}

void FrmArticulosBase::PonCampoActual(QWidget* control) { CampoActual = control; }

void FrmArticulosBase::HabilitaConsulta(bool habilitada) { UtilBriv1->SetConsultaEnabled(habilitada); }

void FrmArticulosBase::VistaPreviaTecla(int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); }

QWidget* FrmArticulosBase::CampoEnlazado(const std::string& columna) const { return Campo(columna); }

// Position 0 must hold the article code in both variants, so the field map may not move it. The
// access is unchecked: call this after ConstruyeCampos has filled the array.
std::string FrmArticulosBase::CodigoArticulo() const { return TextoControl(txtFields[0]); }

long FrmArticulosBase::DecimalesArticulo() const { return CantidadDecimales; }

std::string FrmArticulosBase::ClaseListaProveedor() const { return ClasePrecioListaProv; }

// ---- The form builder's shared steps ----

void Contenedor::Agrega(QWidget* leyenda, QWidget* campo, QWidget* descripcion) {
    // Each pair takes three grid columns: one for the caption and two for the field. With two
    // pairs to a row, the fourth pair (n = 3) lands on row 1 with its caption in column 3 and its
    // field across columns 4 and 5.
    const int fila = n / columnas, col = (n % columnas) * 3;
    grilla->addWidget(leyenda, fila, col);
    if (descripcion) {
        auto* caja = new QWidget;
        auto* h = new QHBoxLayout(caja);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        // A code is as wide as its longest form (ten characters at most);
        // the description of what it names takes the rest.
        if (auto* e = qobject_cast<QLineEdit*>(campo)) {
            // The field's maximum length must already be set, as the width is fixed here once. A
            // limit of 2 is given room for 4 characters and a limit of 25 room for 10; a QLineEdit
            // without a limit of its own reports 32767 and also gets 10.
            const int caracteres = std::clamp(e->maxLength(), 4, 10);
            const int marco = 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) + 2 * 2 + 2;
            e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(caracteres, '0')) + marco);
            h->addWidget(campo);
        } else {
            // A field that is not a QLineEdit has no length to measure, so it shares the box with
            // the description at one part to two.
            h->addWidget(campo, 1);
        }
        h->addWidget(descripcion, 2);
        grilla->addWidget(caja, fila, col + 1, 1, 2);
    } else {
        grilla->addWidget(campo, fila, col + 1, 1, 2);
    }
    ++n;
}

QPushButton* Boton(const char* nombre, const char* texto, QWidget* padre) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(nombre);
    return b;
}

QWidget* Pagina(QTabWidget* tab, const QString& leyenda) {
    // Created without a parent because addTab hands the page over to the tab widget, which then
    // owns it.
    auto* w = new QWidget;
    tab->addTab(w, leyenda);
    return w;
}

// The container's pairs laid out again in their order, the pair holding
// one of `campos` on a row of its own with its field and description across it (a
// supplier's name needs more than a third of the frame).
void PonEnFilaEntera(Contenedor& c, const std::vector<const QWidget*>& campos, bool rellenaHueco) {
    // Expects pairs as Agrega lays them: captions in columns 0, 3, 6 and so on, with the field or
    // its box starting one cell to the right. It works in three passes: collect the pairs, take
    // them out of the grid, and place them again counting from zero.
    QGridLayout* g = c.grilla;
    struct Par {
        int fila, col;
        QWidget* leyenda;
        QWidget* caja = nullptr;
    };
    std::vector<Par> pares;
    for (int i = 0; i < g->count(); ++i) {
        int fila = 0, col = 0, filas = 0, cols = 0;
        g->getItemPosition(i, &fila, &col, &filas, &cols);
        QWidget* w = g->itemAt(i)->widget();
        // A nested layout has no widget and is not collected, so it keeps its cell while the pairs
        // move. Add such rows after this rearrangement.
        if (w && col % 3 == 0) pares.push_back({fila, col, w});
    }
    for (Par& p : pares)
        if (QLayoutItem* item = g->itemAtPosition(p.fila, p.col + 1)) p.caja = item->widget();
    // The grid lists its items in its own internal order, so the reading order is restored from
    // their positions, by row and then by column.
    std::sort(pares.begin(), pares.end(),
              [](const Par& a, const Par& b) { return a.fila != b.fila ? a.fila < b.fila : a.col < b.col; });
    // Every pair is taken out before the first is put back; otherwise a pair could be placed in a
    // cell that a later one still occupies. removeWidget drops only the layout's hold: the widgets
    // live on with their parent.
    for (const Par& p : pares) {
        g->removeWidget(p.leyenda);
        if (p.caja) g->removeWidget(p.caja);
    }
    auto entera = [&](const Par& p) {
        bool e = false;
        // The field may be the cell's widget itself or, when it has a description, sit inside the
        // box made by Agrega, hence the ancestor test. Null entries in `campos` are ignored, and a
        // caption without a field never counts as whole-row.
        for (const QWidget* campo : campos) e = e || (campo && p.caja && (p.caja == campo || p.caja->isAncestorOf(campo)));
        return e;
    };
    int n = 0;
    // Places a pair at the running count. A whole-row pair spans all the columns beside its
    // caption, 8 of 9 with three pairs to a row, and advances the count by a full row. It must
    // therefore start on a multiple of c.columnas, which the loop below ensures.
    auto pon = [&](const Par& p, bool fila) {
        const int f = n / c.columnas, col = (n % c.columnas) * 3;
        g->addWidget(p.leyenda, f, col);
        if (p.caja) g->addWidget(p.caja, f, col + 1, 1, fila ? c.columnas * 3 - 1 : 2);
        n += fila ? c.columnas : 1;
    };
    // A row left short by a whole-row pair takes the pairs after it first
    // (`rellenaHueco`); otherwise it stays short.
    std::vector<const Par*> esperan;
    // Take pairs A, B, C, D with B whole-row and three to a row. With `rellenaHueco`, A, C and D
    // fill row 0 and B follows on row 1. Without it, A stays alone on row 0, B takes row 1, and C
    // and D go to row 2.
    for (const Par& p : pares) {
        if (entera(p) && n % c.columnas != 0) {
            if (rellenaHueco) {
                // The stored pointers stay valid because `pares` no longer grows or moves after
                // the sort.
                esperan.push_back(&p);
                continue;
            }
            n += c.columnas - n % c.columnas;
        }
        pon(p, entera(p));
        // The row has just been completed, so the waiting pairs go in now, in their original order
        // and each on its own row, before the next ordinary pair starts another.
        if (n % c.columnas == 0) {
            for (const Par* e : esperan) pon(*e, true);
            esperan.clear();
        }
    }
    // The pairs ran out before the row was full. The count jumps to the next row start so that the
    // waiting ones do not overlap the short row.
    if (!esperan.empty() && n % c.columnas != 0) n += c.columnas - n % c.columnas;
    for (const Par* e : esperan) pon(*e, true);
    // The container's count follows the new layout, so a later Agrega continues after the last
    // pair and not on top of one.
    c.n = n;
}


Contenedor Grilla(QWidget* padre, int columnas) {
    // Constructing the layout with `padre` installs it there, so `padre` must not have a layout
    // yet. The grid belongs to that widget; the returned Contenedor only points to it and starts
    // its count of pairs at 0.
    auto* g = new QGridLayout(padre);
    g->setContentsMargins(4, 4, 4, 4);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    // The fields of every column share the width alike; captions take theirs.
    for (int c = 0; c < columnas * 3; ++c) g->setColumnStretch(c, c % 3 == 0 ? 0 : 1);
    return Contenedor{g, columnas, 0};
}

namespace {

// The description column a lookup table's label shows.
const char* ColumnaDescripcion(const std::string& tag) {
    return platform::text::IEquals(tag, "vt_proveedores") ? "Razon_Social" : "descripcion";
}

void AplicaDiseno(QWidget* control, Diseno d) {
    switch (d) {
        case Diseno::Normal: break;
        case Diseno::Oculto: control->hide(); break;
        case Diseno::Deshabilitado: control->setEnabled(false); break;
        case Diseno::Bloqueado:
            // Read-only instead of disabled, so the text can still be focused, selected and
            // copied. Controls of another kind, such as check boxes, are not changed by this case.
            if (auto* e = qobject_cast<QLineEdit*>(control)) e->setReadOnly(true);
            if (auto* p = qobject_cast<QPlainTextEdit*>(control)) p->setReadOnly(true);
            break;
        case Diseno::OcultoDeshabilitado:
            control->hide();
            control->setEnabled(false);
            break;
    }
}

}  // namespace

// First step of the form: it installs the root layout and puts the command bar at its top. The
// layout is returned so that the caller can add the rest below, ending with
// ConstruyeBusquedaYBarraEstado.
QVBoxLayout& FrmArticulosBase::ConstruyeMarcoVentana() {
    using platform::ui::TwipsToPixels;
    setObjectName(variante_.nombre);
    setWindowTitle("Ferravonte");
    setProperty("BorderStyle", 1);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(TwipsToPixels(variante_.anchoTwips), TwipsToPixels(variante_.altoTwips));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    // Side command bar across the top.
    UtilBriv1 = new controls::UtilBriv(this);
    UtilBriv1->setObjectName("UtilBriv1");
    UtilBriv1->ClearItems();
    UtilBriv1->AddItem("NUEVO", "Nuevo", "Nuevo (F3)");
    UtilBriv1->AddItem("BORRAR", "Borrar", "Borrar (F10)");
    UtilBriv1->AddItem("REPORTE", "Reporte", "Reporte (F4)");
    UtilBriv1->AddItem("CONSULTAR", "Consultar", "Consultar (F5)");
    UtilBriv1->AddItem("PLANILLA", "Planilla", "Planilla (F6)");
    // The item is added and then hidden, which keeps its place between CONSULTAR and CANCELAR for
    // when it is made visible.
    UtilBriv1->SetItemVisible("PLANILLA", false);
    UtilBriv1->AddItem("CANCELAR", "Cancelar", "Cancelar (Esc)");
    UtilBriv1->AddItem("GRABAR", "Grabar", "Grabar (F2)");
    UtilBriv1->AddItem("CERRAR", "Cerrar", "Cerrar");
    UtilBriv1->SetItemHeight(600);
    UtilBriv1->setFixedHeight(TwipsToPixels(975));
    raiz->addWidget(UtilBriv1);
    connect(UtilBriv1, &controls::UtilBriv::click, this,
            [this](const QString& tag) {
                // The key is noted before the click handler runs, because the handler is called
                // directly on the next line. With 0 or 116 in teclaEnLaBarra_, teclaDeComando_
                // keeps its earlier value.
                if (teclaEnLaBarra_ != 0 && teclaEnLaBarra_ != 116) teclaDeComando_ = teclaEnLaBarra_;
                UtilBriv1_click(tag.toStdString());
            });
    return *raiz;
}

// Creates the tab widget empty and in no layout; the caller places it. It has to exist before
// ConstruyeCabeceraGeneral, which adds the first page to it.
void FrmArticulosBase::ConstruyeSSTab1(QWidget* padre) {
    SSTab1 = new QTabWidget(padre);
    SSTab1->setObjectName("SSTab1");
    SSTab1->setProperty("Tag", "Tormiral");
}

void FrmArticulosBase::ConstruyePestanaPlanilla(QWidget* pestana) {
    auto* v = new QVBoxLayout(pestana);
    BvDbGrid1 = new controls::pagedgrid::BvDbGrid(pestana);
    BvDbGrid1->setObjectName("BvDbGrid1");
    BvDbGrid1->hide();
    v->addWidget(BvDbGrid1);
}

QWidget* FrmArticulosBase::ConstruyePestanaInsumos(QWidget* pestana) {
    // The components tab owns its controls; the window's members name them.
    Insumos = new componentes::PestanaInsumos(
        EsRetail() ? componentes::FormaPestana::Retail : componentes::FormaPestana::Estandar, pestana, *this);
    // These members are second names for the tab's controls and own nothing. They hold good only
    // while those controls exist, and must be set again if the tab is ever rebuilt.
    MSFlexGrid2 = Insumos->MSFlexGrid2;
    MSFlexGrid4 = Insumos->MSFlexGrid4;
    TxtEdit2 = Insumos->TxtEdit2;
    txtEdit3 = Insumos->txtEdit3;
    lblTareas = Insumos->lblTareas;
    ChkInsumosPorPorcentaje = Insumos->ChkInsumosPorPorcentaje;
    ChkProduccion = Insumos->ChkProduccion;
    chkCosto = Insumos->chkCosto;
    lblCosto = Insumos->lblCosto;
    lblAcumPorcentaje = Insumos->lblAcumPorcentaje;
    return Insumos->MarcoCampos;
}

void FrmArticulosBase::ConstruyeCampos(LugaresFormulario& lugares) {
    using platform::ui::TwipsToPixels;
    const bool retail = EsRetail();
    const auto n = static_cast<size_t>(CantidadTxtFields(retail));
    txtFields.assign(n, nullptr);
    lblDesc.assign(n, nullptr);
    lblLabels.assign(n, nullptr);
    std::vector<const CampoMapa*> porIndice(n, nullptr);
    // Turns the map around, from its own order to the index order of this variant. A negative
    // index means that the column has no field here. The loop below dereferences every position,
    // so each index from 0 to n - 1 needs an entry in the map; on a repeated index the later entry
    // wins.
    for (const auto& c : MapaCampos())
        if (const int i = EnVentana(c, retail).indice; i >= 0) porIndice[static_cast<size_t>(i)] = &c;
    for (size_t i = 0; i < n; ++i) {
        const CampoMapa& c = *porIndice[i];
        const CampoEnVentana e = EnVentana(c, retail);
        QWidget* campo = nullptr;
        if (e.multilinea) {
            auto* p = new QPlainTextEdit;
            // By default a QPlainTextEdit takes Tab as text, which would trap the keyboard in the
            // field.
            p->setTabChangesFocus(true);
            p->setFixedHeight(TwipsToPixels(e.lugar == Lugar::Observaciones ? 1500 : 600));
            campo = p;
        } else {
            auto* l = new QLineEdit;
            // Without a positive length in the map, QLineEdit's own limit stays. Setting it here,
            // before Agrega runs, matters because Agrega derives the width of a code field from
            // it.
            if (e.maxLength > 0) l->setMaxLength(e.maxLength);
            campo = l;
        }
        campo->setObjectName(Indexado("txtFields", static_cast<int>(i)));
        campo->setProperty("DataField", c.dataField);
        campo->setProperty("Tag", QString::fromStdString(e.tag));
        campo->setProperty("CausesValidation", true);
        // The field's events pass through the window's eventFilter from here on; the destructor
        // takes the filter off again.
        campo->installEventFilter(this);
        txtFields[i] = campo;

        auto* leyenda = new QLabel(QString::fromUtf8(e.leyenda));
        leyenda->setObjectName(Indexado("lblLabels", static_cast<int>(i)));
        leyenda->setProperty("DataField", c.dataField);
        lblLabels[i] = leyenda;
        QLabel* descripcion = nullptr;
        if (e.descripcion) {
            descripcion = new EtiquetaDescripcion;
            // What a lookup finds is shown in the room the layout gives; a
            // long description must not take the field's width.
            descripcion->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            descripcion->setObjectName(Indexado("lblDesc", static_cast<int>(i)));
            descripcion->setProperty("DataField", c.dataField);
            descripcion->setProperty("Tag", ColumnaDescripcion(e.tag));
            lblDesc[i] = descripcion;
        }
        // `lugares` must already hold a container for every place that the map uses. Pairs enter
        // each container in index order, and a hidden field still uses up its position, so hiding
        // one does not move the pairs after it.
        lugares.at(e.lugar).Agrega(leyenda, campo, descripcion);
        AplicaDiseno(campo, e.diseno);
        // A hidden field's caption goes with it.
        if (e.diseno == Diseno::Oculto || e.diseno == Diseno::OcultoDeshabilitado) leyenda->hide();
    }
    // Done once the arrays are complete and every DataField is set; until then Campo finds
    // nothing. Captions and descriptions are given no column map, so a lookup by column leads to
    // the field, while ColumnaDe works for all three.
    IndexaColumnas(txtFields, &campoPorColumna_);
    IndexaColumnas(lblLabels, nullptr);
    IndexaColumnas(lblDesc, nullptr);
}

void FrmArticulosBase::ConstruyeCasillas(LugaresFormulario& lugares, QWidget* general, int porFila) {
    const bool retail = EsRetail();
    ChkFields.assign(static_cast<size_t>(CantidadChkFields(retail)), nullptr);
    auto* gChecks = new QGridLayout(general);
    gChecks->setContentsMargins(4, 0, 4, 0);
    int enGeneral = 0;
    for (const auto& c : MapaChecks()) {
        const CheckEnVentana e = EnVentana(c, retail);
        if (e.indice < 0) continue;
        auto* chk = new QCheckBox(c.leyenda);
        chk->setObjectName(Indexado("ChkFields", e.indice));
        chk->setProperty("DataField", c.dataField);
        ChkFields[static_cast<size_t>(e.indice)] = chk;
        if (e.lugar == Lugar::GeneralDatos) {
            // Check boxes of the general frame fill it row by row: with four to a row, the sixth
            // (enGeneral = 5) goes to row 1, column 1. `porFila` must be above zero.
            gChecks->addWidget(chk, enGeneral / porFila, enGeneral % porFila);
            ++enGeneral;
        } else {
            auto& dest = lugares.at(e.lugar);
            // Elsewhere each check box gets a new row under what the grid already has. The
            // container's count of pairs is not advanced, so the fields have to be added before
            // the check boxes, or a later pair could land on the same row.
            dest.grilla->addWidget(chk, dest.grilla->rowCount(), 0, 1, 3);
        }
        AplicaDiseno(chk, e.diseno);
    }
    IndexaColumnas(ChkFields, &checkPorColumna_);
}

void FrmArticulosBase::ConstruyeCoeficientes(Contenedor& unidades, QWidget* padreUnidades, Contenedor& barras,
                                             QWidget* padreBarras) {
    // Each coefficient with its caption, on a row of their own under the units.
    const auto conLeyenda = [](QHBoxLayout* fila, QWidget* padre, const QString& texto, QLineEdit* e) {
        auto* l = new QLabel(texto, padre);
        // The caption's name is derived from the field's, so a field must have its object name
        // before it is passed in.
        l->setObjectName("lbl" + e->objectName());
        fila->addWidget(l);
        fila->addWidget(e, 1);
    };
    const int fila = unidades.grilla->rowCount();
    const char* const columnas[3] = {"CoefCpra", "CoefStk", "CoefTTe"};
    const char* const leyendas[3] = {"Coef. Compra:", "Coef. Stock:", "Coef. Pedido/Tte:"};
    auto* filaUnidades = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* e = new QLineEdit("0.00", padreUnidades);
        e->setObjectName(Indexado("TxtCoeficiente", i));
        e->setProperty("DataField", columnas[i]);
        TxtCoeficiente[static_cast<size_t>(i)] = e;
        conLeyenda(filaUnidades, padreUnidades, QString::fromUtf8(leyendas[i]), e);
    }
    unidades.grilla->addLayout(filaUnidades, fila, 0, 1, unidades.grilla->columnCount());
    const int filaB = barras.grilla->rowCount();
    auto* filaBarras = new QHBoxLayout;
    // Spans one column less than the grid has, leaving the last column of this row free.
    barras.grilla->addLayout(filaBarras, filaB, 0, 1, barras.grilla->columnCount() - 1);
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit("0.00", padreBarras);
        e->setObjectName(Indexado("txtCoefEAN", i));
        // The column depends on the variant. The caption drops its first four characters, so a
        // column CoefX would read "Coef. X:"; a name shorter than four characters would make
        // substr throw.
        const std::string columna = ColumnaCoefEAN(i, EsRetail());
        conLeyenda(filaBarras, padreBarras, QString("Coef. %1:").arg(QString::fromStdString(columna.substr(4))), e);
        e->setProperty("DataField", QString::fromStdString(columna));
        // Four characters hold exactly the form of the initial "0.00". The three unit coefficients
        // above have no such limit.
        e->setMaxLength(4);
        txtCoefEAN[static_cast<size_t>(i)] = e;
    }
}

// Starts the first page of SSTab1. The heading row is returned still unattached, and the check box
// and the user label are children of the page but in no layout yet; the caller arranges them and
// adds the row to the page's column.
FrmArticulosBase::PestanaGeneral FrmArticulosBase::ConstruyeCabeceraGeneral() {
    auto* t0 = Pagina(SSTab1, Variante().pestanas[0]);
    auto* v0 = new QVBoxLayout(t0);
    v0->setContentsMargins(2, 2, 2, 2);
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(2);
    ChkLimpiar = new QCheckBox("&Mantener valores", t0);
    ChkLimpiar->setObjectName("ChkLimpiar");
    ChkLimpiar->setChecked(true);
    LblUsuario = new QLabel(t0);
    LblUsuario->setObjectName("LblUsuario");
    // The user's name is read whole; the row's free room goes to it.
    LblUsuario->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return {t0, v0, cabecera};
}

FrmArticulosBase::Subpestanas FrmArticulosBase::ConstruyeSubpestanasGenerales(const PestanaGeneral& g) {
    SSTab2 = new QTabWidget(g.pagina);
    SSTab2->setObjectName("SSTab2");
    g.columna->addWidget(SSTab2, 1);
    const VarianteVentana& v = Variante();
    // Values in braces are evaluated from left to right, so the three pages are added in the order
    // of their captions. The fourth member is filled just below, once the general page exists to
    // carry the layout.
    Subpestanas p{Pagina(SSTab2, v.subpestanas[0]), Pagina(SSTab2, v.subpestanas[1]),
                  Pagina(SSTab2, v.subpestanas[2]), nullptr};
    p.columnaGeneral = new QVBoxLayout(p.general);
    p.columnaGeneral->setContentsMargins(0, 0, 0, 0);
    return p;
}

QHBoxLayout& FrmArticulosBase::ConstruyeCombosTalleColorSexo(QWidget* padre) {
    auto* h = new QHBoxLayout(padre);
    dpdTalle = new QComboBox(padre);
    dpdTalle->setObjectName("dpdTalle");
    dpdColor = new QComboBox(padre);
    dpdColor->setObjectName("dpdColor");
    dpdSexo = new QComboBox(padre);
    dpdSexo->setObjectName("dpdSexo");
    for (QComboBox* c : {dpdTalle, dpdColor, dpdSexo}) h->addWidget(c);
    return *h;
}

void FrmArticulosBase::ConstruyeEditorPersonalizados() {
    // The editor shares the grid's parent, so both use the same coordinates and it can be laid
    // over a cell. MSFlexGrid5 must therefore exist before this step.
    txtEdit = new QLineEdit(MSFlexGrid5->parentWidget());
    txtEdit->setObjectName("txtEdit");
    txtEdit->setFrame(false);
    txtEdit->hide();
    // The name column is fixed.
    MSFlexGrid5->SetCols(2);
    MSFlexGrid5->SetFixedCols(1);
}

void FrmArticulosBase::ConstruyeBusquedaYBarraEstado(QVBoxLayout& raiz) {
    // The code-search box floats over the window; status bar at the bottom.
    BusquedaCodigo1 = new controls::codesearch::BusquedaCodigo(this);
    BusquedaCodigo1->setObjectName("BusquedaCodigo1");
    BusquedaCodigo1->hide();
    sbStatusBar = session::BarraEstado::Estandar(this);
    sbStatusBar->setObjectName("sbStatusBar");
    // Added at the end of the root layout, so this step has to come after everything that belongs
    // above the status bar.
    raiz.addWidget(sbStatusBar);
}

}  // namespace items::ventana
