// The currency and rate dialog: its controls, the currency list, the exchange
// with the keypad and the ending.
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/services/number_reader.h"
#include "platform/suite/util_general.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/formatting.h"
#include "vouchers/dialogs/dialog_fields.h"
#include "vouchers/dialogs/frm_cotiz.h"
#include "vouchers/dialogs/uc_teclado_num.h"

namespace vouchers {

namespace ui = platform::ui;
using platform::text::Trim;

namespace {

constexpr const char* kAvisoCotizacion = "Aviso al operador";
constexpr const char* kNoNumerica = "El campo cotización debe ser numérico";

// Skips the write when nothing changes, because setText moves the cursor to the end and clears the
// selection and undo history. It also keeps a box and the keypad from passing the same text back
// and forth.
void PonTextoCambiado(QLineEdit* caja, const QString& texto) {
    if (caja->text() != texto) caja->setText(texto);
}

}  // namespace

// Gives either a valor above zero or a mensaje, never both. The order matters: blank and
// non-numeric texts get the general message, other unreadable ones the reader's own, and only then
// may l.valor be dereferenced for the zero and sign tests. A value of 0 is refused as zero, -2 as
// negative, and 2.5 is accepted.
ChequeoCotizacion ChequeaCotizacion(const std::string& texto) {
    ChequeoCotizacion c;
    const items::LecturaNumero l = items::LeeNumeroDeCampo(texto, "Cotización");
    if (Trim(texto).empty() || l.noEsNumero) {
        c.mensaje = kNoNumerica;
    } else if (!l.valor) {
        c.mensaje = l.mensaje;
    } else if (*l.valor == ado::Currency()) {
        c.mensaje = "La cotización no puede ser un Cero (0)";
    } else if (*l.valor < ado::Currency()) {
        c.mensaje = "La cotización no puede ser negativa";
    } else {
        c.valor = l.valor;
    }
    return c;
}

// Quantity times rate: 10 at 2.5 gives 25. The result is nullopt when either text cannot be read
// as an amount or when the product overflows, so callers need a single test for both cases.
std::optional<ado::Currency> ImporteCotizado(const std::string& cantidad, const std::string& cotizacion) {
    const std::optional<ado::Currency> q = items::LeeImporte(cantidad), r = items::LeeImporte(cotizacion);
    if (!q || !r) return std::nullopt;
    try {
        return *q * *r;
    } catch (const vb::Error&) {
        return std::nullopt;  // beyond the amount's range
    }
}

FrmCotiz::FrmCotiz(QWidget* parent) : DialogoModal("FrmCotiz", parent) {
    setObjectName("FrmCotiz");
    setWindowTitle("Ingrese Moneda y Cotización");
    // With CustomizeWindowHint only the hints named here are requested: a title bar, without a
    // close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Tall enough for the whole keypad beside the fields.
    setFixedSize(ui::RectTwips(0, 0, 6885, 3480).size());

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(ui::RectTwips(0, 0, 3015, 1575));
    auto etiqueta = [&](int i, const char* texto, double y) {
        auto* l = new QLabel(texto, Frame1);
        l->setObjectName(QString("Label1(%1)").arg(i));
        // Wide enough for "Cotización:" in the station's font.
        l->setGeometry(ui::RectTwips(120, y, 830, 240));
    };
    auto caja = [&](const char* nombre, double y) {
        auto* c = new QLineEdit(Frame1);
        c->setObjectName(nombre);
        // The rows are 240 apart: the boxes fit between them.
        c->setGeometry(ui::RectTwips(960, y, 1695, 240));
        return c;
    };
    etiqueta(0, "Moneda:", 240);
    CmbMoneda = new QComboBox(Frame1);
    CmbMoneda->setObjectName("CmbMoneda");
    // Being editable gives the combo the lineEdit that eventFilter relies on. NoInsert keeps typed
    // text from becoming an item, which would upset the positions that CmdOK_Click turns into
    // Moneda.
    CmbMoneda->setEditable(true);
    CmbMoneda->setInsertPolicy(QComboBox::NoInsert);
    CmbMoneda->setGeometry(ui::RectTwips(960, 240, 1935, 315));
    etiqueta(1, "Cotización:", 720);
    TxtCotiz = caja("TxtCotiz", 720);
    etiqueta(2, "Cantidad", 960);
    TxtCantidad = caja("TxtCantidad", 960);
    etiqueta(3, "Importe", 1200);
    TxtImporte = caja("TxtImporte", 1200);
    // Light cyan whatever the window's theme gives the other boxes.
    TxtImporte->setStyleSheet("QLineEdit { background: #c0ffff; }");

    CmdOK = Boton("CmdOK", "&Aceptar", 120, 1680, 1215, 615);
    CmdCancelar = Boton("CmdCancelar", "&Cancelar", 1680, 1680, 1215, 615);

    UCTecladoNum1 = new UCTecladoNum(this);
    UCTecladoNum1->setObjectName("UCTecladoNum1");
    UCTecladoNum1->setGeometry(ui::RectTwips(3120, 0, 3720, 3420));

    // The chain starts at the quantity and goes straight to the accept button, leaving the rate
    // and the currency for later. The seven controls are linked in six consecutive pairs.
    const std::vector<QWidget*> orden = {TxtCantidad, CmdOK, TxtCotiz, CmbMoneda, TxtImporte, CmdCancelar, UCTecladoNum1};
    for (size_t i = 0; i + 1 < orden.size(); ++i) QWidget::setTabOrder(orden[i], orden[i + 1]);

    // This order fixes the Index of the txtFields handlers: 0 rate, 1 quantity, 2 amount.
    // ImporteCambiado depends on it too, through campoActivo_, and GotFocus casts the entries to
    // QLineEdit, so only such boxes belong here.
    campos_ = {TxtCotiz, TxtCantidad, TxtImporte};
    for (QWidget* c : campos_) c->installEventFilter(this);
    CmbMoneda->installEventFilter(this);
    if (CmbMoneda->lineEdit()) CmbMoneda->lineEdit()->installEventFilter(this);

    // textChanged also fires for changes made by code, so the keypad follows the box whichever way
    // its text was set. The amount box has no such link, being a calculated value.
    connect(TxtCotiz, &QLineEdit::textChanged, this, [this](const QString& t) { UCTecladoNum1->setImporte(t); });
    connect(TxtCantidad, &QLineEdit::textChanged, this, [this](const QString& t) { UCTecladoNum1->setImporte(t); });
    connect(CmbMoneda, &QComboBox::activated, this, [this](int i) { CargarCotizacionMoneda(i + 1); });
    connect(UCTecladoNum1, &UCTecladoNum::ImporteCambiado, this, [this](QString& s) { ImporteCambiado(s); });
    connect(UCTecladoNum1, &UCTecladoNum::ImporteAceptado, this, [this] { ImporteAceptado(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

// The currencies are loaded before the focus goes to the quantity, so the list is ready when the
// operator starts. A database error in CargarMonedas is absorbed there and does not stop the
// opening.
void FrmCotiz::Form_Load() {
    cargado_ = true;
    platform::suite::gUtilGeneral().PreparaVentana(*this, 0);
    CargarMonedas();
    Cancelar = false;
    AplicaTema(true);
    TxtCantidad->setFocus();
}

// ---- The currency list ----

void FrmCotiz::CargarMonedas() {
    // Declared outside the try so that it can still be closed after a failure halfway through the
    // rows.
    ado::Recordset rs;
    try {
        // The ORDER BY matters beyond display: CmdOK_Click returns the position in this list,
        // counted from 1, so another order would change the number that stands for a currency.
        database::gDBPrincipal().AbrirRecordset("SELECT * FROM TA_MONEDAS  with(nolock)  ORDER BY CODIGO", rs);
        // Cleared only once the query has opened; if opening fails, the list stays as it was.
        CmbMoneda->clear();
        auto& util = platform::suite::gUtilGeneral();
        for (; !rs.Eof(); rs.MoveNext())
            CmbMoneda->addItem(QString::fromStdString(Trim(util.ValorNoNulo(rs("Descripcion")).AsText())));
        // With no rows nothing is chosen.
        if (CmbMoneda->count() > 0) {
            CmbMoneda->setCurrentIndex(0);
            CargarCotizacionMoneda(CmbMoneda->currentIndex() + 1);
        }
    } catch (const vb::Error&) {
        // The dialog opens with what was loaded.
    }
    // Reached on success and after a caught error alike; the state is checked because the
    // recordset may never have opened.
    if (rs.State() == ado::adStateOpen) rs.Close();
}

void FrmCotiz::CargarCotizacionMoneda(int /*Indice*/) {}

// ---- Fields and keypad ----

void FrmCotiz::txtFields_GotFocus(int Index) {
    // Stored as 1 to 3 and not reset when the box loses focus, so the keypad keeps writing to the
    // last box entered while the focus is on the keypad itself. It is set before setImporte, so
    // that a change signalled from there reaches the right box.
    campoActivo_ = Index + 1;
    auto* campo = static_cast<QLineEdit*>(campos_[static_cast<size_t>(Index)]);
    if (campo != TxtImporte) dialogos::ColoresConFoco(*campo);
    UCTecladoNum1->setImporte(campo->text());
}

// The amount box is passed over, which keeps its own colour; leaving the rate or the quantity
// recalculates the amount.
void FrmCotiz::txtFields_LostFocus(int Index) {
    QWidget* campo = campos_[static_cast<size_t>(Index)];
    if (campo == TxtImporte) return;
    dialogos::ColoresSinFoco(*campo);
    ObtieneTxtImporte();
}

// Acts on navigation keys in the rate and quantity boxes only. KeyCode goes back as 0 once the key
// has moved the focus.
void FrmCotiz::txtFields_KeyDown(int Index, int& KeyCode, int /*Shift*/) {
    QWidget* campo = campos_[static_cast<size_t>(Index)];
    if (campo == TxtImporte || !items::EsTeclaNavegacion(KeyCode)) return;
    if (campo == TxtCantidad) ObtieneTxtImporte();
    items::AvanzarFoco(*campo);
    KeyCode = 0;
}

// Apart from Tab and Shift+Tab, key presses on the currency list end here: returning true stops
// them, so nothing can be typed into the editable combo. Navigation keys move the focus on
// instead.
bool FrmCotiz::eventFilter(QObject* obj, QEvent* e) {
    if ((obj == CmbMoneda || obj == CmbMoneda->lineEdit()) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Tab and Shift+Tab still move through the dialog.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return FormularioBase::eventFilter(obj, e);
        // The move starts from the list's own text box, the combo's last part.
        if (items::EsTeclaNavegacion(ui::KeyCodeOf(*k))) items::AvanzarFoco(*CmbMoneda->lineEdit());
        return true;
    }
    return FormularioBase::eventFilter(obj, e);
}

// Writes the keypad's text to the box last entered, or to none if campoActivo_ is outside 1 to 3,
// then recalculates. The amount therefore always ends as the product: with 10 at 2.5, keying 30
// into it brings back 25.
void FrmCotiz::ImporteCambiado(QString& Importe) {
    switch (campoActivo_) {
        case 1: PonTextoCambiado(TxtCotiz, Importe); break;
        case 2: PonTextoCambiado(TxtCantidad, Importe); break;
        case 3: PonTextoCambiado(TxtImporte, Importe); break;
        default: break;
    }
    ObtieneTxtImporte();
}

void FrmCotiz::ImporteAceptado() {
    // From the keypad's last control: the next one after the keypad, round to
    // the first of the dialog.
    items::AvanzarFoco(*UCTecladoNum1->TxtImporte);
    ObtieneTxtImporte();
}

void FrmCotiz::ObtieneTxtImporte() {
    // A quantity or rate that is no number shows no amount rather than one of 0.
    const std::optional<ado::Currency> importe =
        ImporteCotizado(TxtCantidad->text().toStdString(), TxtCotiz->text().toStdString());
    PonTextoCambiado(TxtImporte, importe ? QString::fromStdString(session::FmtMoneda(*importe, -1, false)) : QString());
}

// ---- Ending ----

void FrmCotiz::CmdOK_Click() {
    ObtieneTxtImporte();
    auto rechaza = [](const std::string& mensaje) {
        ui::MsgBox(mensaje, ui::vbCritical + ui::vbOKOnly, kAvisoCotizacion);
    };
    const ChequeoCotizacion cotiz = ChequeaCotizacion(TxtCotiz->text().toStdString());
    if (!cotiz.valor) return rechaza(cotiz.mensaje);
    // The caller reads the quantity and the amount as they stand: numbers too.
    const std::string cantidad = TxtCantidad->text().toStdString();
    if (const items::LecturaNumero l = items::LeeNumeroDeCampo(cantidad, "Cantidad"); !l.valor)
        return rechaza(l.mensaje);
    // Two numbers that are each valid can still multiply to more than an amount holds, so the
    // product needs its own test.
    if (!ImporteCotizado(cantidad, TxtCotiz->text().toStdString()))
        return rechaza("Importe: la cantidad por la cotización está fuera de lo que admite un importe.");
    // The first currency gives "1"; with nothing chosen currentIndex is -1 and the result is "0".
    Moneda = std::to_string(CmbMoneda->currentIndex() + 1);
    Cotizacion = *cotiz.valor;
    Cancelar = false;
    // Comes last, so the results are in place when the dialog ends.
    Termina(Accepted);
}

// Moneda and Cotizacion are left as they stood; Cancelar tells the caller not to use them.
void FrmCotiz::CmdCancelar_Click() {
    Cancelar = true;
    Termina(Rejected);
}

}  // namespace vouchers
