// The dialog's work: load, locks, the "&Aceptar" rule, the class-1 / class-2
// rule, the buttons, and the opener.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>
#include <optional>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/item_window_iface.h"
#include "items/forms/price_fields.h"
#include "items/forms/price_list_columns.h"
#include "items/pricelistrow/frm_precios_lp.h"
#include "items/services/number_reader.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "session/theme.h"
#include "session/value_helpers.h"
#include "platform/util/text.h"

namespace items {
namespace {

using database::gDBPrincipal;
using platform::suite::gUtilGeneral;

using ado::Currency;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Callers use the result without a null check, so the names they pass must match a "DataField" set
// in the constructor. Both "COSTO" and "Costo" are passed, which works only because letter case is
// ignored.
QLineEdit* FrmPreciosLP::Caja(const std::string& columna) const { return CampoPorColumna(*this, "txtFields", columna); }

// Needs Lvw, Item and frmMA_Articulos already set, as each step reads through them. The row's
// values go in before LlenaMonedas, because that step takes the currency text now showing and puts
// it back after filling the list.
void FrmPreciosLP::Form_Load() {
    for (int n = 1; n <= 8; ++n) lblPrecio[n - 1]->setText(Q(frmMA_Articulos->NOM_PCLASE(n)));
    mDecimales = static_cast<int16_t>(
        std::nearbyint(gUtilGeneral().ConvierteMoneda(session::Cfg("CantidadDecimalesArticulos")).ToDouble()));
    MuestraDatosLista();
    LlenaMonedas();
    BloqueaPreciosLista();
    session::AplicarSkin(*this);
}

// Filling a box re-runs ControlaAceptar through textChanged, but a box whose text does not change
// emits nothing, and neither does the currency set by code. The closing call therefore settles the
// state of "&Aceptar".
void FrmPreciosLP::MuestraDatosLista() {
    Caja("COSTO")->setText(Item->text(collista::kCosto));
    // Relies on the eight class columns of the view standing next to each other: Precio3 is read
    // from kClase1 + 2.
    for (int n = 1; n <= 8; ++n) Caja("Precio" + std::to_string(n))->setText(Item->text(collista::kClase1 + n - 1));
    cboMoneda->setEditText(Item->text(collista::kMoneda));
    ControlaAceptar();
}

// Clearing the list also empties the edit text, and so does setting index -1 when the row's
// currency is not in the list. The text is therefore saved first and written back last, which
// keeps an unlisted currency visible.
void FrmPreciosLP::LlenaMonedas() {
    const QString texto = cboMoneda->currentText();
    const QSignalBlocker bloqueo(cboMoneda);
    cboMoneda->clear();
    const int n = frmMA_Articulos->CantidadMonedas();
    for (int i = 0; i < n; ++i) cboMoneda->addItem(Q(frmMA_Articulos->TextoEntradaMoneda(i)));
    cboMoneda->setCurrentIndex(cboMoneda->findText(texto, Qt::MatchExactly));
    cboMoneda->setEditText(texto);
}

// The stored lock text names the locked classes by digit: "138" disables Precio1, Precio3 and
// Precio8. Boxes are only ever disabled for the classes, which suffices because MostrarPreciosLP
// builds a new dialog for each row.
void FrmPreciosLP::BloqueaPreciosLista() {
    const bool compras = Lvw->objectName() == "LvwCompras";
    const std::string tipo = compras ? "C" : "V";
    const std::string articulo = gUtilGeneral().AnchoFijo(frmMA_Articulos->TextoCampo("IDARTICULO"), 25);
    const std::string lista = gUtilGeneral().AnchoFijo(Item->text(collista::kCodigo).toStdString(), 4);

    ado::Value texto = 8;
    const ado::Value valor = database::gDBPrincipal().DatosTabla(
        "Tormiral", lista, "ModificaPrecios", "IDLISTA", &texto,
        " IDLISTA = " + gDBPrincipal().SQLTexto(lista) + " AND IDARTICULO = " + gDBPrincipal().SQLTexto(articulo) + " AND TIPOLISTA = " + gDBPrincipal().SQLTexto(tipo),
        true, false);
    const std::string bloqueadas = valor.AsText();

    // The cost can be edited only in a purchase list; in a sale list it is shown but disabled.
    Caja("Costo")->setEnabled(compras);
    for (int n = 1; n <= 8; ++n)
        if (bloqueadas.find(static_cast<char>('0' + n)) != std::string::npos)
            Caja("Precio" + std::to_string(n))->setEnabled(false);
}

// Only emptiness is tested: one empty box among the nine, or an empty currency, disables
// "&Aceptar". A text that is no number still counts as filled.
void FrmPreciosLP::ControlaAceptar() {
    for (QLineEdit* caja : txtFields) {
        if (caja->text().isEmpty()) {
            cmdAceptar->setEnabled(false);
            return;
        }
    }
    cmdAceptar->setEnabled(!cboMoneda->currentText().isEmpty());
}

// Keeps class 2 equal to class 1 plus IVA when "Clase2ConIVA" is on. With a rate of 21 the factor
// is 1.21: leaving Precio1 with 100 puts 121 in Precio2, and leaving Precio2 with 121 puts 100 in
// Precio1. The other seven boxes are ignored.
void FrmPreciosLP::CampoValida(QLineEdit& campo) {
    if (!session::CfgSi("Clase2ConIVA")) return;
    const std::string columna = platform::text::UCase(campo.property("DataField").toString().toStdString());
    if (columna != "PRECIO1" && columna != "PRECIO2") return;

    double tasa = gUtilGeneral().ConvierteMoneda(session::Cfg("PIVA")).ToDouble();
    // The article's own rate wins only when it is above zero; an article with rate 0 is worked out
    // with the general "PIVA" rate.
    if (TasaIVAArt > Currency()) tasa = TasaIVAArt.ToDouble();
    const Currency p = gUtilGeneral().ConvierteMoneda(campo.text().toStdString());
    // With no rate or a zero price, the other box keeps what it had.
    if (tasa == 0 || p == Currency()) return;

    const Currency factor = Currency::FromDouble(tasa / 100 + 1);
    const bool desdeClase2 = columna == "PRECIO2";
    const Currency resultado = desdeClase2 ? Currency::FromDouble(p.ToDouble() / factor.ToDouble()) : p * factor;
    QLineEdit* otra = Caja(desdeClase2 ? "PRECIO1" : "PRECIO2");
    // Writing the other box does not start the rule again in the opposite direction, since the
    // rule hangs on the focus leaving a box and not on its text changing.
    otra->setText(Q(session::FmtMoneda(resultado.ToString(database::DB_Dll::SeparadorDecimalRegional()),
                                       mDecimales, false)));
}

void FrmPreciosLP::CmdAceptar_Click() {
    Item->setText(collista::kCosto, Caja("COSTO")->text());
    for (int n = 1; n <= 8; ++n) Item->setText(collista::kClase1 + n - 1, Caja("Precio" + std::to_string(n))->text());
    Item->setText(collista::kMoneda, cboMoneda->currentText());
    accept();
}

// Unchecking the row may bring the check handler round again; MostrarPreciosLP returns at once for
// a row that is not checked, so no second dialog opens.
void FrmPreciosLP::CmdCancelar_Click() {
    Item->setCheckState(0, Qt::Unchecked);
    reject();
}

// Replaces the contents of the boxes with the item window's own cost, prices and currency. The row
// itself is untouched until "&Aceptar".
void FrmPreciosLP::cmdDatosAct_Click() {
    std::vector<std::string> columnas = {"Costo"};
    for (int n = 1; n <= 8; ++n) columnas.push_back("Precio" + std::to_string(n));
    // The window's amounts in the form the window shows them; a text that is
    // no number is copied as it stands, never as 0.
    for (const std::string& c : columnas) {
        const std::string texto = frmMA_Articulos->TextoCampo(c);
        const std::optional<Currency> importe = LeeImporte(texto);
        Caja(c)->setText(Q(importe ? ventana::TextoArticuloExacto(*importe, mDecimales) : texto));
    }
    cboMoneda->setEditText(Q(frmMA_Articulos->TextoMoneda()));
    // Setting the currency text by code does not raise the activated signal, so the button state
    // has to be worked out again here.
    ControlaAceptar();
}

// The dialog lives only for this call and keeps plain pointers to the window, the view and the
// row, so all three must outlast the modal run. They are set before Form_Load, which dereferences
// them.
void MostrarPreciosLP(VentanaArticulos& ventana, QTreeWidget& Lvw, QTreeWidgetItem& Item) {
    if (Item.checkState(0) != Qt::Checked) return;
    FrmPreciosLP dialogo;
    dialogo.TasaIVAArt = gUtilGeneral().ConvierteMoneda(ventana.TextoCampo("tasaiva"));
    dialogo.frmMA_Articulos = &ventana;
    dialogo.Lvw = &Lvw;
    dialogo.Item = &Item;
    dialogo.lblTitulo->setText("Ingrese las clases de precios para la lista de precios " +
                               Item.text(collista::kNombre));
    dialogo.Form_Load();
    platform::ui::ShowModal(dialogo, "FrmPreciosLP");
}

}  // namespace items
