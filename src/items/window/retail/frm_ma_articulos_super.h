// FrmMA_ArticulosSuper, the retail item window: the shared base with the
// retail layout (seven tabs, the cost panel, the sale-price-lists panel at the
// bottom with its hidden "Ocultos" frame of class prices 4 to 8). Its code is
// split by concern in this folder: layout.cpp builds the controls from the
// field map; field_checks.cpp holds the field check; record_load.cpp the load
// of an article; check_boxes.cpp the check boxes' reactions.
#pragma once

#include <array>
#include <string>

#include "items/window/item_window_base.h"

namespace items::ventana {

class FrmMA_ArticulosSuper : public FrmArticulosBase {
public:
    explicit FrmMA_ArticulosSuper(QWidget* parent = nullptr);
    ~FrmMA_ArticulosSuper() override;

    // ---- Public variables (the shared ones are the base's) ----
    // Opened from a cost program; nothing in this program sets it.
    bool pLlamadaDesdeCostos = false;

    void CampoValida(QWidget* control) override;

    // Record load (record_load.cpp): the window from the current row of
    // rcsArticulo, its steps in the retail order.
    void CargarRegistro() override;
    // The prices sub-tab's header lines from the fields.
    void DatosTab1();
    // Check boxes (check_boxes.cpp): the exclusions, the VAT rate of an exempt
    // article, the unit of a weighed one, the size frame.
    void ChkFields_Click(int Index);
    // The component and task rows' checks, costed the retail way (no class
    // column: class 0; a component's cost applied when "Calcular Costo
    // Automáticamente." is ticked).
    void CampoValida_InsumoCantidad(const std::string& Valor, std::string& Mensaje);
    void CampoValida_TareaMinutos(const std::string& Valor, std::string& Mensaje);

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

    // ---- Window state (the retail window's own) ----
    std::string CodigoArtProveedorCargado;  // supplier's item code as loaded
    // Unit, rubro, main bar code and description as loaded (the save compares them).
    std::string UnidadCargada, RubroCargado, CodigoBarraCargado, DescripcionCargada;
    ado::Currency MKBaseFamilia;            // base mark-up of the item's family
    bool ListasCargadas = false;            // the price-list tab was filled for this item
    bool InsumosCargados = false;           // the components grid was loaded for this item
    bool EscapePulsado = false;             // Esc stops the freight tab's apply loop
    bool EditandoListaVenta = false;        // the sale-lists grid editor is in use
    bool EditandoMkReal = false;
    bool RespetarMKUP = false;              // "RespetarMKUP"
    bool RespetarVentaEnCalculo = false;    // the sale-lists recalculation keeps the sale price

protected:
    void ConstruyeFormulario() override;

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
