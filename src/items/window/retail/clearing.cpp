// The retail item window's blank page (Inicializa) and its own steps of the
// two working states; the shared steps are the base's (clearing.cpp).
#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/commandbar/util_briv.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/pictures/picture_panel.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_logic.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "session/config_store.h"

namespace items::ventana {

using platform::text::Trim;
using session::Cfg;

void FrmMA_ArticulosSuper::Inicializa() {
    // 1. State.
    MarcaSinArticulo();
    EsBaja = ImagenModificada = CodigoDuplicado = false;
    ListasCargadas = EditandoMkReal = false;
    MKBaseFamilia = ado::Currency();
    FilaCargada.clear();
    PreciosCargados.reset();
    OlvidaLoCargado();
    CeldasCargadas.clear();
    OlvidaCamposPrecios();
    // 2. The item recordset.
    TablaActiva = "Quendaril";
    AbrirRecordset(TablaActiva);
    // 3. Browse grid, size frame, cost panel header, sale lists, then the price right.
    BvDbGrid1->setVisible(false);
    FrmTalleColorSexo->setVisible(false);
    LblDesc1[0]->setText("Cod: ");
    LblDesc1[1]->setText("EAN: ");
    for (size_t i = 2; i < LblDesc1.size(); ++i) LblDesc1[i]->clear();
    MSFlexGrid6->Clear();
    MSFlexGrid6->SetRows(2);
    MSFlexGrid6->SetCols(10);
    txtToolsTips->clear();
    TxtDiasCaducidad->clear();
    PanelImagen1->txtCodigoBarra->clear();
    // No draft marks, summary or hint of the article shown before.
    MarcasBorradorPrecios.Quita();
    txtToolsTips->hide();
    ImgToolTips->hide();
    FrmCompulsa->hide();
    ChkProduccion->setChecked(false);
    DatosUsuario();
    // 4. Keep-values decision, a cleared detail, check boxes and the code's caption.
    MantenerValoresAlLimpiar();
    CostoCargado = ado::Currency();
    InicializaDetalle();
    MuestraChecksSegunConfiguracion();
    const std::string nombre = Trim(Cfg("NombreArticulos"));
    lblLabels[0]->setText(QString::fromStdString(platform::text::PCase(nombre.empty() ? "Codigo" : nombre)));
    // 5. Sale class: without one the (hidden) margin field stays closed.
    ClasePrecioVenta = Trim(Cfg("ClasePrecioVenta"));
    if (ClasePrecioVenta.empty())
        if (QWidget* utilidad = Campo("UTILIDAD")) {
            utilidad->setEnabled(false);
            utilidad->setVisible(false);
        }
    // 6. The cost panel's class titles.
    lblClase[0]->setText(QString::fromStdString(NOM_PCLASEn[0]));
    lblClase[1]->setText(QString::fromStdString(NOM_PCLASEn[1]));
    if (Clase2ConIVA) {
        lblClase[0]->setText(QString::fromStdString(Trim(lblClase[0]->text().toStdString()) + " NETO"));
        lblClase[1]->setText(QString::fromStdString(Trim(lblClase[1]->text().toStdString()) + " C/IVA"));
    }
    // 7. Global rise caption, the waiting state, grids, the stored keep-values choice.
    const std::string aumento = Trim(Cfg("NombreAumentoGlobal"));
    CmdAumentoGlobal->setText(QString::fromStdString(platform::text::PCase(aumento.empty() ? "Aumento Global" : aumento)));
    DetalleOn(false);
    InicializaGrids();
    RestauraMantenerValores();
    // 8. The default unit, also over a kept one.
    UnidadPorDefecto(true);
    // 9.
    Campo("TasaIVA")->setToolTip(QString::fromStdString("Si no se informa una Alicuota, se tomará el " +
                                                        ado::Currency::FromDouble(PorcIva).ToString() + " %"));
    // 10.
    CostoAnterior = ado::Currency();
    ImporteDescuento = ado::Currency();
    ImporteNeto.reset();
    PoliticaAnterior.clear();
    ResaltaPrecio1();
    SSTab1->setCurrentIndex(0);
    // 11. No picture; history, stock card, components' labels and boxes.
    PanelImagen1->LimpiaImagen();
    MSFlexGrid1->Clear();
    Insumos->Inicializa();
    LblArt->clear();
    MSFlexGrid3->Clear();
    // 12.
    for (QLineEdit* t : TxtCoeficiente) t->setText("0");
    LblPrecioInsert->setText("0.00");
    // 13. Tasks.
    if (!session::CfgSi("UsaTareasEnArticulos")) {
        lblTareas->setVisible(false);
        MSFlexGrid4->setVisible(false);
        MSFlexGrid2->setMinimumHeight(platform::ui::TwipsToPixels(4170) / 2);
    }
    // 14. Mark-up rule, the supplier lists' class ("1" when none: the window
    // keeps one behaviour after every new page), cost and that class's price open.
    RespetarMKUP = session::CfgSi("RespetarMKUP");
    ClasePrecioListaProv = Trim(Cfg("ClasePrecioListaProv"));
    if (ClasePrecioListaProv.empty()) ClasePrecioListaProv = "1";
    BloqueaCampo("COSTO", "");
    BloqueaCampo("PRECIO" + ClasePrecioListaProv, "");
}

void FrmMA_ArticulosSuper::DetalleOnBotones(bool on) { (void)on; }

void FrmMA_ArticulosSuper::DetalleOnPrecios() {
    if (!session::ValorSi(NoModPreciosDesdeMaestro)) return;
    // In price-draft mode the prices stay open (also when the draft mode came
    // after a start-up that closed them).
    if (pBorrador) {
        FrmPrecios->setEnabled(true);
        FrmCosto->setEnabled(true);
        return;
    }
    FrmPrecios->setEnabled(false);
    FrmCosto->setEnabled(false);
    if (pLlamadaDesdeCostos) FrmCosto->setEnabled(true);
}

void FrmMA_ArticulosSuper::InicializaDetalleAntes() { FrmTalleColorSexo->setVisible(false); }

void FrmMA_ArticulosSuper::CampoEnfocado(QWidget* campo, const std::string& dataField) {
    (void)dataField;
    EditandoListaVenta = false;
    GrillaVentasActiva = false;
    campo->raise();
}

}  // namespace items::ventana
