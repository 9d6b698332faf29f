// The new-item initialisation and the window's two working states: waiting
// for a code, and editing an item.
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "controls/commandbar/util_briv.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "database/db_dll.h"
#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/forms/price_fields.h"
#include "items/pictures/picture_panel.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_logic.h"
#include "platform/suite/ini_reader.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "session/startup.h"

namespace items::ventana {

using platform::text::Trim;
using session::Cfg;

void FrmMA_Articulos::Inicializa() {
    // 1.
    PasadasPolitica = 0;
    MarcaSinArticulo();
    EsBaja = ImagenModificada = CodigoDuplicado = false;
    FilaCargada.clear();
    OlvidaTextosCargados();
    OlvidaCamposPrecios();
    // 2. The item recordset and the user's price right.
    TablaActiva = "Quendaril";
    AbrirRecordset(TablaActiva);
    DatosUsuario();
    // 3, 4.
    ChkRespetaPorcentaje->setChecked(session::CfgSi("RespetaPorcentaje"));
    MaestroArticuloCostoConIVA = session::CfgSi("MaestroArticuloCostoConIVA");
    // 5.
    BvDbGrid1->setVisible(false);
    // 6. Keep-values decision on the box as it stands now. Kept prices are
    // what the next article starts from: its save derives nothing from them
    // until the clerk changes one.
    MantenerValoresAlLimpiar();
    if (ChkLimpiar->checkState() != Qt::Unchecked) AceptaCamposPrecios();
    // 7. Field preparation reads nothing back.
    // 8.
    CostoCargado = ado::Currency();
    InicializaDetalle();
    // 9.-13. Check boxes, family check, captions, sale class and margin field.
    MuestraCamposSegunConfiguracion();
    // 14.
    TxtDiasCaducidad->clear();
    ChkProduccion->setChecked(false);
    // 15.-16. Captions of the classes with IVA, of the global rise and of the rubro.
    RotulosSegunConfiguracion();
    // 17. Only the code field open; both grids empty.
    DetalleOn(false);
    InicializaGrids();
    // 18. The stored keep-values choice.
    RestauraMantenerValores();
    // 19. The unit default goes to a new article when it begins (ArticuloNuevo):
    // the page waiting for a code shows no unit of an article it does not hold.
    // 20.
    Campo("TasaIVA")->setToolTip(
        QString::fromStdString("Si no se informa una Alicuota, se tomará el " + Cfg("PIVA") + " %"));
    // 21.
    CostoAnterior = ado::Currency();
    PoliticaAnterior.clear();
    // 22.-28. Price colour, tabs, picture, grids, coefficients, tasks and inner tabs.
    LimpiaPestanas();
    // 29.
    if (RellenarCodigo && AnchoCodigo > 0)
        if (auto* codigo = qobject_cast<QLineEdit*>(txtFields[0])) codigo->setMaxLength(static_cast<int>(AnchoCodigo));
    // 30.
    Documentos->Reinicia();
    // 31.
    ChkIVA0->setChecked(false);
    // 32.
    const long clase = ValorEntero(ClasePrecioListaProv);
    if (clase > 0 && clase <= 8)
        if (QWidget* utl = Campo("Utl_P" + Trim(ClasePrecioListaProv)); utl && !utl->isHidden())
            utl->setVisible(false);
}

// The check boxes the settings show, the family check, the code's caption, the
// sale class with its margin field and the class captions.
void FrmMA_Articulos::MuestraCamposSegunConfiguracion() {
    // 9. Check boxes shown by configuration.
    MuestraChecksSegunConfiguracion();
    // 10.
    ValidaFamilia = Trim(Cfg("ValidaFamilia"));
    if (ValidaFamilia.empty()) ValidaFamilia = "SI";
    // 11.
    std::string nombre = Trim(Cfg("NombreArticulos"));
    lblNombreArticulo->setText(QString::fromStdString(platform::text::PCase(nombre.empty() ? "Código" : nombre)));
    // 12. Sale class and the margin field.
    ClasePrecioVenta = Trim(Cfg("ClasePrecioVenta"));
    QWidget* utilidad = Campo("UTILIDAD");
    QLabel* lblUtilidad = lblLabels[static_cast<size_t>(IndiceDeColumna("UTILIDAD"))];
    if (ClasePrecioVenta.empty()) {
        utilidad->setEnabled(false);
        utilidad->setVisible(false);
        lblUtilidad->setVisible(false);
    } else {
        utilidad->setEnabled(true);
        utilidad->setVisible(true);
        lblUtilidad->setVisible(true);
    }
    // 13. Class captions.
    for (int n = 0; n < 8; ++n)
        lblClase[static_cast<size_t>(n)]->setText(
            QString::fromStdString(std::to_string(n + 1) + ": " + NOM_PCLASEn[static_cast<size_t>(n)]));
}

// The classes' captions with IVA, and the captions the settings name.
void FrmMA_Articulos::RotulosSegunConfiguracion() {
    // 15.
    if (Clase2ConIVA) {
        lblClase[0]->setText(QString::fromStdString(Trim(lblClase[0]->text().toStdString()) + " NETO"));
        lblClase[1]->setText(QString::fromStdString(Trim(lblClase[1]->text().toStdString()) + " C/IVA"));
    }
    // 16.
    std::string nombre = Trim(Cfg("NombreAumentoGlobal"));
    CmdAumentoGlobal->setText(QString::fromStdString(platform::text::PCase(nombre.empty() ? "Aumento Global" : nombre)));
    nombre = Trim(Cfg("NombreRubro"));
    lbRubro->setText(QString::fromStdString(platform::text::PCase(nombre.empty() ? "Rubro" : nombre)));
}

// The tabs as a blank page shows them: the price colour, the first tabs, no
// picture, empty grids and boxes, the tasks grid and the inner tabs by the
// settings.
void FrmMA_Articulos::LimpiaPestanas() {
    // 22.
    ResaltaPrecio1();
    // 23.
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    // 24.
    PanelImagen1->LimpiaImagen();
    MSFlexGrid1->Clear();
    Insumos->Inicializa();
    // 25.
    CmdCotizar->setVisible(CotizaBolsas);
    // 26.
    for (QLineEdit* t : TxtCoeficiente) t->setText("0");
    TxtCondicionMayor->clear();
    TxtCondicionClase->clear();
    PanelImagen1->txtCodigoBarra->clear();
    // 27. Tasks.
    if (!session::CfgSi("UsaTareasEnArticulos")) {
        lblTareas->setVisible(false);
        MSFlexGrid4->setVisible(false);
        MSFlexGrid2->setMinimumHeight(platform::ui::TwipsToPixels(7425 - 2800) / 2);
    }
    // 28. Inner tabs.
    SSTab3->setTabEnabled(1, false);
    SSTab3->setTabEnabled(2, false);
    SSTab3->setCurrentIndex(0);
    if (!session::gMaderera) {
        SSTab3->setTabVisible(2, false);
        Check("PIDEMEDIDAS")->setVisible(false);
    }
}

// ---- Shared by both windows ----

void FrmArticulosBase::MantenerValoresAlLimpiar() {
    if (ChkLimpiar->checkState() == Qt::Unchecked) {
        for (QCheckBox* c : ChkFields) c->setChecked(false);
        LimpiarCampos(txtFields, lblDesc);
        VaciaPersonalizados();
        // The title shows the emptied code and description, whichever the clearing emptied last.
        txtFields_Change(1);
        Categorias.assign(1, std::string());  // no hidden categories for the next article
        if (!CmbMoneda->isHidden() && CmbMoneda->count() > 0) CmbMoneda->setCurrentIndex(0);
    } else {
        for (const char* c : {"CODIGOBARRA", "CodigoBarraDun", "CodigoArtProveedor"}) PonTextoControl(Campo(c), "");
    }
}

void FrmArticulosBase::RestauraMantenerValores() {
    // Not a number: 0.
    const std::string valor = platform::suite::gLectorIni().LeeValor(
        platform::suite::kIniFamilia, session::gSeccionIni + "LimpiarPantallaDeArticulos", "Valor", "0");
    ChkLimpiar->setChecked(ValorEntero(valor) != 0);
}

void FrmArticulosBase::UnidadPorDefecto(bool siempre) {
    QWidget* unidad = Campo("IdUnidad");
    if (siempre || Trim(TextoControl(unidad)).empty()) PonTextoControl(unidad, Trim(Cfg("UNIDADDEMEDIDADEFAULT")));
}

void FrmArticulosBase::TasaIvaDeAlta() {
    QWidget* tasa = Campo("TasaIVA");
    const QCheckBox* exento = Check("Exento");
    if (!tasa || !Trim(TextoControl(tasa)).empty() || (exento && exento->checkState() != Qt::Unchecked)) return;
    PonTextoControl(tasa, TextoPlano(TasaIvaDeLaEstacion()));
}

ado::Currency FrmMA_Articulos::TasaIvaDeLaEstacion() const {
    return platform::suite::gUtilGeneral().ConvierteMoneda(Cfg("PIVA"));
}

void FrmArticulosBase::MuestraChecksSegunConfiguracion() {
    Check("UsaSerie")->setVisible(!session::CfgNo("UsaNroSerie"));
    Check("UsaLote")->setVisible(!session::CfgNo("UsaNroLote"));
    Check("Exento")->setVisible(!session::CfgNo("UsaProductosExentos"));
}

void FrmArticulosBase::ResaltaPrecio1() {
    if (!Clase2ConIVA) return;
    QWidget* p1 = Campo("PRECIO1");
    QPalette pal = p1->palette();
    pal.setColor(QPalette::Base, QColor(0, 255, 255));
    p1->setPalette(pal);
}

void FrmArticulosBase::DetalleOn(bool Off) {
    const bool on = Off;
    vb::RunStepsResumeNext({
        [&] {
            for (QWidget* c : txtFields) c->setEnabled(on);
            // A production item's origin stays locked ("PRODUCCION", set by its box).
            if (on && ChkProduccion->isChecked())
                if (QWidget* p = Campo("Procedencia")) p->setEnabled(false);
        },
        [&] { DetalleOnBotones(on); },
        [&] {
            for (QCheckBox* c : ChkFields) c->setEnabled(on);
        },
        [&] { MSFlexGrid2->setEnabled(on); },
        [&] {
            const EstadoBarra b = BarraSegunDetalle(on, ModificaPrecios);
            txtFields[0]->setEnabled(!on);
            UtilBriv1->SetNuevoEnabled(b.nuevo);
            UtilBriv1->SetCancelarEnabled(b.cancelar);
            UtilBriv1->SetBorrarEnabled(b.borrar);
            UtilBriv1->SetGrabarEnabled(b.grabar);
            UtilBriv1->SetCerrarEnabled(b.cerrar);
        },
        [&] { CmbMoneda->setEnabled(on); },
        [&] { CmdUnidadesDeMedida->setEnabled(on && ArticuloCargado); },
        [&] {
            // A tab about to close shows the first one first: closed while it
            // is shown, it would hand the window to the next open tab, whose
            // page would then be filled for no article (the lists tab marks
            // its lists as the article's, and a save writes them).
            if (!on && SSTab1->currentIndex() >= 1 && SSTab1->currentIndex() <= 4) SSTab1->setCurrentIndex(0);
            if (!on && SSTab2->currentIndex() != 0) SSTab2->setCurrentIndex(0);
            for (int t = 1; t <= 4; ++t)
                // Tab "Datos" stays closed to a user without the price right.
                SSTab1->setTabEnabled(t, t == 2 ? on && ModificaPrecios : on);
            SSTab2->setTabEnabled(1, on);
            SSTab2->setTabEnabled(2, on);
        },
        [&] { DetalleOnPrecios(); },
        [&] {
            for (const char* c : {"COSTOINSUMOS", "FhUltimoCosto", "FhAlta"})
                if (QWidget* w = Campo(c)) w->setEnabled(false);
        },
    });
}

void FrmArticulosBase::InicializaDetalle() {
    InicializaDetalleAntes();
    if (CodigoDuplicado) return;
    if (ChkLimpiar->checkState() == Qt::Unchecked) {
        LimpiarCampos(txtFields, lblDesc, 1);
        VaciaPersonalizados();
        Categorias.assign(1, std::string());
        OlvidaCamposPrecios();
        return;
    }
    for (const char* c : {"FhUltimoCosto", "FhAlta"})
        if (QWidget* w = Campo(c)) PonTextoControl(w, "");
}

// ---- The standard window's own steps ----

void FrmMA_Articulos::DetalleOnBotones(bool on) {
    cmdTalles->setEnabled(on);
    CmdCotizar->setEnabled(on);
}

void FrmMA_Articulos::DetalleOnPrecios() {
    if (session::ValorSi(NoModPreciosDesdeMaestro)) FrmPrecios->setEnabled(false);
}

}  // namespace items::ventana
