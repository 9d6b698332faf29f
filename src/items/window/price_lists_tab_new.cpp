// The new purchase-list entry of both windows: the frame over the price-lists
// tab that puts the article on screen into a supplier's purchase list at once.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/services/supplier_list.h"
#include "items/window/item_window_base.h"
#include "items/forms/control_utility.h"
#include "items/window/price_list_view.h"
#include "items/window/window_variant.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"

namespace items::ventana {

namespace {

using platform::suite::gUtilGeneral;

using platform::text::Trim;
namespace ui = platform::ui;

}  // namespace

// Opens the entry prefilled from the article on screen. Every opening overwrites the three fields
// and refills the currency combo, so nothing typed earlier survives.
void FrmArticulosBase::cmdNuevaListaCompras_Click() {
    PonTextoControl(Campo("NLCCuentaProveedor"), TextoCampo("CUENTAPROVEEDOR"));
    PonTextoControl(Campo("NLCCodigoArt"), TextoCampo("CodigoArtProveedor"));
    PonTextoControl(Campo("NLCCosto"), TextoCampo("COSTO"));
    lblMensajeError->setText("...");
    cmbNLCMoneda->clear();
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM TA_MONEDAS", rs, std::nullopt, 0, 1, -1, true);
    // If the recordset is not open, the combo stays empty and the frame still appears; an entry
    // can then only be made without a currency.
    if (rs.State() == ado::adStateOpen) {
        // Each item is the description, 100 blanks and the code; cmdAltaNLC_Click reads the code
        // back from the end of that text.
        for (; !rs.Eof(); rs.MoveNext())
            cmbNLCMoneda->addItem(QString::fromStdString(Trim(gUtilGeneral().ValorNoNulo(rs("Descripcion")).AsText()) +
                                                         std::string(100, ' ') +
                                                         Trim(gUtilGeneral().ValorNoNulo(rs("codigo")).AsText())));
        db.CierraRecordset(rs);
    }
    // Adding to an empty combo selects its first item, so the selection is cleared; left so, the
    // currency code passed on is empty.
    cmbNLCMoneda->setCurrentIndex(-1);
    frmNLCFrame->show();
}

void FrmArticulosBase::cmdAltaNLC_Click() {
    std::string articulo = gUtilGeneral().AnchoFijo(TextoCampo("IdArticulo"), 25);
    std::string cuenta = Trim(TextoCampo("NLCCuentaProveedor"));
    std::string codigoProveedor = Trim(TextoCampo("NLCCodigoArt"));
    std::string costo = Trim(TextoCampo("NLCCosto"));
    const std::string moneda = Trim(cmbNLCMoneda->currentText().toStdString());

    // Only the first gap is reported, in the order account, supplier code, cost. A missing
    // currency does not stop the entry.
    const char* falta = cuenta.empty()            ? "Debe informar la cuenta del proveedor!"
                        : codigoProveedor.empty() ? Variante().listas->faltaCodigoProveedor
                        : !platform::suite::UtilGeneral::EsNumero(costo, false, false)        ? "Debe informar el costo del producto!"
                                                  : nullptr;
    if (falta) {
        ui::MsgBox(falta, ui::vbInformation, "Aviso");
        return;
    }
    // The last five characters, trimmed: "Peso", 100 blanks and "1" leave four blanks and "1",
    // hence "1".
    std::string codigoMoneda = moneda.empty() ? std::string() : Trim(moneda.size() > 5 ? moneda.substr(moneda.size() - 5) : moneda);
    std::string mensaje;
    if (!AgregaArticuloListaProveedor(articulo, costo, cuenta, codigoProveedor, codigoMoneda, mensaje, false)) {
        // The frame stays open with the typed values, ready for another try.
        lblMensajeError->setText(QString::fromStdString(mensaje));
        return;
    }
    lblMensajeError->setText({});
    ui::MsgBox("Articulo agregado correctamente!", ui::vbInformation, "Aviso");
    // The view is emptied first because loading adds or updates rows but removes none. Ticks the
    // user had cleared are lost: the load ends by ticking every purchase row.
    ColumnasListas(LvwCompras);
    CargarListasPrecios(LvwCompras);
    frmNLCFrame->hide();
}

void FrmArticulosBase::cmdNLCCancelar_Click() { frmNLCFrame->hide(); }

}  // namespace items::ventana
