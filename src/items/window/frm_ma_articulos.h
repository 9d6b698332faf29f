// frmMA_Articulos, the standard item window. Its code is split by concern:
// form_builder.cpp builds the controls from the field map, load.cpp holds the
// start-up, activation, window keys and closing, clearing.cpp the new-item
// initialisation and the two working states, events.cpp the field events and
// the field check, currency.cpp the currency and size/colour combos.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <array>
#include <string>
#include <vector>

#include "items/window/form_base.h"
#include "items/window/item_window_iface.h"
#include "platform/ado/ado.h"

namespace controls {
class UtilBriv;
}
namespace controls::codesearch {
class BusquedaCodigo;
}
namespace controls::pagedgrid {
class BvDbGrid;
}
namespace platform::ui {
class FlexGrid;
}
namespace session {
class BarraEstado;
}

namespace items::ventana {

class FrmMA_Articulos : public FormularioBase, public VentanaArticulos {
public:
    explicit FrmMA_Articulos(QWidget* parent = nullptr);
    ~FrmMA_Articulos() override;

    // ---- Public variables ----
    bool pLlamadaInterna = false;
    bool pLlamadaPrecios = false;
    bool pCancelar = false;
    bool pAceptar = false;
    bool pBorrador = false;
    std::array<std::string, 8> NOM_PCLASEn;  // NOM_PCLASE1 .. NOM_PCLASE8
    bool UsaProcedenciaComoId = false;

    // ---- Public operations ----
    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int& KeyCode, int Shift);
    void Form_Unload(int& Cancel);
    void AbrirRecordset(const std::string& tablaActiva);
    void DatosUsuario();
    void Inicializa();
    void DetalleOn(bool Off);
    void InicializaDetalle();
    void CampoValida(QWidget* control);
    void CargaMoneda();
    void CargaCombosTalleColor();
    void EnfocaProveedor();

    // Record load (record_load.cpp): the window from the current row of
    // rcsArticulo, and the unit coefficients.
    void CargarRegistro();
    void CargaCoeficientesUnidades();
    void AsignarFoto(const std::string& ruta);

    // Check boxes, currency combo and buttons (buttons.cpp).
    void ChkFields_Click(int Index);
    void ChkLimpiar_Click();
    void VerSiProduccion();
    void ChkInsumosPorPorcentaje_Click();
    void CargaMonedaCotizacion();
    void CmbMoneda_Click();
    void ValorEnPesos();
    void cmdDV_Click();

    // Relation check of the code fields (relation.cpp).
    void VerRelacion();

    // Field events (the element's index first).
    void txtFields_GotFocus(int Index);
    void txtFields_KeyDown(int Index, int& KeyCode, int Shift);
    void txtFields_KeyPress(int Index, int& KeyAscii);
    void txtFields_KeyUp(int Index, int& KeyCode, int Shift);
    void txtFields_Change(int Index);
    void txtFields_Validate(int Index, bool& Cancel);
    void txtFields_LostFocus(int Index);
    void BusquedaCodigo1_LostFocus();
    void BusquedaCodigo1_CodigoSeleccionado();

    // The field bound to a column (letter case ignored); null when none.
    QWidget* Campo(const std::string& columna) const;
    QCheckBox* Check(const std::string& columna) const;

    // VentanaArticulos
    std::string NOM_PCLASE(int n) const override;
    std::string TextoCampo(const std::string& columna) const override;
    std::string TextoMoneda() const override;
    int CantidadMonedas() const override;
    std::string TextoEntradaMoneda(int i) const override;

    // ---- Controls ----
    QTabWidget* SSTab1 = nullptr;
    QTabWidget* SSTab2 = nullptr;
    QTabWidget* SSTab3 = nullptr;
    std::vector<QWidget*> txtFields;        // 0 to 74: QLineEdit, or QPlainTextEdit for the multi-line ones
    std::vector<QCheckBox*> ChkFields;      // 0 to 14
    std::vector<QLabel*> lblDesc;           // indexed like txtFields; null where a field has none
    std::vector<QLabel*> lblLabels;         // caption of each field, indexed like txtFields
    std::array<QLineEdit*, 4> txtCoefEAN{};
    std::array<QLineEdit*, 3> TxtCoeficiente{};
    std::array<QLabel*, 8> lblClase{};
    std::array<QLabel*, 2> LBLMONEDAPESOS{};
    QCheckBox* ChkLimpiar = nullptr;
    QCheckBox* ChkRespetaPorcentaje = nullptr;
    QCheckBox* ChkProduccion = nullptr;
    QCheckBox* chkCosto = nullptr;
    QCheckBox* ChkInsumosPorPorcentaje = nullptr;
    QCheckBox* ChkIVA0 = nullptr;
    QLabel* LblUsuario = nullptr;
    QLabel* lblPreciosIva = nullptr;
    QLabel* lbltitulo = nullptr;
    QLabel* lblNombreArticulo = nullptr;
    QLabel* lbRubro = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* LblDescuentos = nullptr;
    QLabel* LblRecargos = nullptr;
    QLabel* lblCosto = nullptr;
    QLabel* lblTareas = nullptr;
    QLabel* lblAcumPorcentaje = nullptr;
    QLabel* LblMensaje = nullptr;
    QLabel* PicLogo = nullptr;
    QLabel* imglogo = nullptr;
    QPushButton* cmdTalles = nullptr;
    QPushButton* CmdUnidadesDeMedida = nullptr;
    QPushButton* CmdAumentoGlobal = nullptr;
    QPushButton* CmdArtSimilares = nullptr;
    QPushButton* CmdCotizar = nullptr;
    QPushButton* CmdPreciosHis = nullptr;
    QPushButton* cmdDV = nullptr;
    QComboBox* CmbMoneda = nullptr;
    QComboBox* cmbNLCMoneda = nullptr;
    QComboBox* dpdTalle = nullptr;
    QComboBox* dpdColor = nullptr;
    QComboBox* dpdSexo = nullptr;
    QLineEdit* TxtDiasCaducidad = nullptr;
    QLineEdit* TxtCondicionMayor = nullptr;
    QLineEdit* TxtCondicionClase = nullptr;
    QLineEdit* TxtCondicionMayor1 = nullptr;
    QLineEdit* TxtCondicionClase1 = nullptr;
    QLineEdit* txtCodigoBarra = nullptr;
    QGroupBox* FrmPrecios = nullptr;
    QGroupBox* frmNLCFrame = nullptr;
    platform::ui::FlexGrid* MSFlexGrid1 = nullptr;
    platform::ui::FlexGrid* MSFlexGrid2 = nullptr;
    platform::ui::FlexGrid* MSFlexGrid4 = nullptr;
    platform::ui::FlexGrid* MSFlexGrid5 = nullptr;
    QTreeWidget* LvwCompras = nullptr;
    QTreeWidget* LvwVentas = nullptr;
    QTreeWidget* ListView1 = nullptr;
    controls::UtilBriv* UtilBriv1 = nullptr;
    controls::codesearch::BusquedaCodigo* BusquedaCodigo1 = nullptr;
    controls::pagedgrid::BvDbGrid* BvDbGrid1 = nullptr;
    session::BarraEstado* sbStatusBar = nullptr;

    // ---- Window state ----
    ado::Recordset rcsArticulo = ado::Recordset::Nothing();
    std::string TablaActiva;
    bool EsNuevo = false;
    bool EsBaja = false;
    bool EsModificacion = false;
    bool Grabando = false;
    bool HayError = false;
    bool ModificaPrecios = false;
    bool UsaConsultaPorCodigo = false;
    std::vector<std::string> Categorias;
    int IndiceCampo = 0;
    QWidget* CampoActual = nullptr;
    ado::Currency CostoAnterior, CostoOriginal, CostoCargado;
    std::string PoliticaAnterior;
    bool ImagenModificada = false;
    bool CodigoDuplicado = false;
    std::string NumeroMoneda;
    std::string ClaseVenta;
    long PasadasRecalculo = 0;
    std::string ValidaFamilia;
    bool CambiandoMoneda = false;
    std::string CodigoActual;
    std::vector<std::string> ListaTalles, ListaColores;
    struct DocumentoRelacionado {
        std::string ruta, observaciones;
    };
    std::vector<DocumentoRelacionado> DocumentosRelacionados;
    bool CostoConIva = false;
    std::string PrecioVentaAnterior;
    bool YaActivada = false;
    // Values as loaded, compared by the save.
    std::string UnidadOriginal, RubroOriginal, CodigoBarraOriginal, DescripcionOriginal;
    // Loads run since the window opened (a nested one counts too).
    long CargasDeRegistro = 0;

    // Configuration cached at start-up.
    std::string RutaImagenes;
    long CantidadDecimales = 0;
    int DigitosCodigoBalanza = 5;
    std::string ClasePrecioListaProv;
    std::string NoModPreciosDesdeMaestro;
    std::string CuentaContableDefecto, CuentaContableCDefecto;
    bool RellenarCodigo = false;
    long AnchoCodigo = 0;
    bool UsaComodato = false;
    bool Clase2ConIVA = false;
    bool CotizaBolsas = false;
    long ClasePrecioCigarrillo = 0;
    std::string UrlWSArticulos;
    bool Clase2ConIvaAuto = false;
    bool MaestroConIva = false;
    bool CodigoBarraAutomatico = false;
    std::string ClaseListaProv;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ConstruyeFormulario();  // form_builder.cpp
    int IndiceDe(const QObject* obj) const;
    void EnterEnCodigo();        // txtFields_KeyDown(0, 13, 0)
    void ConectaReacciones();    // buttons.cpp
    void CargaImagenArticulo();  // record_load.cpp
    bool validandoAlSalir_ = false;
    bool cerrando_ = false;
};

}  // namespace items::ventana
