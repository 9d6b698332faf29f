// FrmMA_ArticulosSuper, the retail item window: the shared base with the
// retail layout (seven tabs, the cost panel, the sale-price-lists panel at the
// bottom with its hidden "Ocultos" frame of class prices 4 to 8). Its code is
// split by concern in this folder: layout.cpp builds the controls from the
// field map; startup.cpp the window's own start-up steps and keys;
// clearing.cpp the blank page and its own steps of the working states;
// field_checks.cpp the table of the field check.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "items/window/item_window_base.h"

namespace items::ventana {

class FrmMA_ArticulosSuper : public FrmArticulosBase {
public:
    explicit FrmMA_ArticulosSuper(QWidget* parent = nullptr);
    ~FrmMA_ArticulosSuper() override;

    // ---- Public variables (the shared ones are the base's) ----
    // Opened from a cost program; nothing in this program sets it.
    bool pLlamadaDesdeCostos = false;

    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Inicializa() override;
    void CargarRegistro() override;

    // The field check's branches by column (field_checks.cpp).
    static const std::vector<FilaRamaCampoValida>& RamasCampoValida();
    const std::vector<FilaRamaCampoValida>& TablaCampoValida() const override { return RamasCampoValida(); }
    void CampoValida_IDArticulo(ValidacionCampo& v);

    // ---- Controls (the retail window's own) ----
    QWidget* FrmTalleColorSexo = nullptr;  // size, colour and sex combos; hidden
    QGroupBox* FrmCosto = nullptr;         // the cost panel of "&Precios "
    std::array<QLabel*, 5> LblDesc1{};     // header lines of the cost panel
    QGroupBox* FrmCompulsa = nullptr;      // competitor survey; hidden
    QLineEdit* txtToolsTips = nullptr;     // hidden
    QLabel* ImgToolTips = nullptr;         // hidden
    QGroupBox* FrmPrecios = nullptr;       // bottom panel "   Listas de Precios de Ventas"
    platform::ui::FlexGrid* MSFlexGrid6 = nullptr;  // sale price lists, margins and offers
    QLineEdit* txtEditV = nullptr;         // MSFlexGrid6's in-place editor
    QGroupBox* FrmOcultos = nullptr;       // "Ocultos": fields code fills and reads; hidden
    platform::ui::FlexGrid* MSFlexGrid3 = nullptr;  // stock card "Ficha de Movimientos"
    QLineEdit* TxtDesde = nullptr;         // the stock card's first date
    QPushButton* cmdlibre = nullptr;       // "1 &libre"
    QPushButton* cmdBuscaHuecos = nullptr; // "> 10000"
    QLabel* LblMensajeLista = nullptr;     // hint of the lists tab
    QLabel* LblPrecioInsert = nullptr;
    QLabel* LblArt = nullptr;
    QGroupBox* FrmFlete = nullptr;         // "Calculo de Fleto y/o seguro" on "Otras"
    controls::codesearch::BusquedaCodigo* BusquedaCodigo2 = nullptr;  // the freight tab's code fields
    std::array<QLabel*, 2> lblClase{};     // column titles of the cost panel: classes 1 and 2

    // ---- Window state (the retail window's own) ----
    std::string CodigoArtProveedorCargado;  // supplier's item code as loaded
    ado::Currency MKBaseFamilia;            // base mark-up of the item's family
    bool ListasCargadas = false;            // the price-list tab was filled for this item
    bool InsumosCargados = false;           // the components grid was loaded for this item
    bool EscapePulsado = false;             // Esc stops the freight tab's apply loop
    bool EditandoListaVenta = false;        // the sale-lists grid editor is in use
    bool EditandoMkReal = false;
    bool RespetarMKUP = false;              // "RespetarMKUP"
    bool RespetarVentaEnCalculo = false;    // the sale-lists recalculation keeps the sale price

    // Configuration cached at start-up (the retail window's own).
    std::string ClasePrecioCompulsa, ClasePrecioSugerido, ClasePrecioOferta;
    std::string NombreClaseVenta;           // "NOM_PCLASE" & the sale class, as read
    bool MarkUpBase = false;
    bool RespetarVentaSobreMKUP = false;
    long CantidadDecimalesMarkup = 0;
    double PorcIva = 0;                     // "piva"

protected:
    void ConstruyeFormulario() override;
    // The base's routines, this window's way (startup.cpp, clearing.cpp, field_checks.cpp).
    void PreparaBusquedaCodigo() override;
    void LeeConfiguracionVentana() override;
    void OcultaDescuentos() override;
    void TerminaFormLoad() override;
    void ActivacionPrecios(bool llamadaPrecios) override;
    void DetalleOnBotones(bool on) override;
    void DetalleOnPrecios() override;
    void InicializaDetalleAntes() override;
    void CampoEnfocado(QWidget* campo, const std::string& dataField) override;
    std::string DescripcionFamilia(const std::string& tabla, const std::string& codigo,
                                   const std::string& columna) override;
    bool ReportaInexistente(const std::string& clave) const override;

private:
    struct ArmadoFormulario;
    void ConstruyeGeneralYCodigo(ArmadoFormulario& a);
    void ConstruyePestanaCosto(ArmadoFormulario& a, QWidget* pagina);
    void ConstruyePestanaMasDatos(ArmadoFormulario& a, QWidget* pagina);
    void ConstruyeHistorialYFicha(QWidget* pagina);
    void ConstruyeListasDelArticulo(ArmadoFormulario& a, QWidget* pagina);
    void ConstruyePanelListasVenta(QVBoxLayout& raiz);
};

}  // namespace items::ventana
