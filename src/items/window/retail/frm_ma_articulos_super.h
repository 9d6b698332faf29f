// FrmMA_ArticulosSuper, the retail item window: the shared base with the
// retail layout (seven tabs, the cost panel, the sale-price-lists panel at the
// bottom with its hidden "Ocultos" frame of class prices 4 to 8). Its code is
// split by concern in this folder: layout.cpp builds the controls from the
// field map; startup.cpp the window's own start-up steps and keys;
// clearing.cpp the blank page and its own steps of the working states;
// field_checks.cpp the table of the field check; sale_grid.cpp the
// sale-price-lists grid and the freight charge; record_load.cpp the load of
// an article; check_boxes.cpp the check boxes' reactions; prices_tab.cpp the
// prices sub-tab with its draft comparison.
#pragma once

#include <QGroupBox>  // PanelBajoPlanilla hands FrmPrecios on as a QWidget

#include <array>
#include <memory>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "database/loaded_row.h"
#include "items/window/draft_marks.h"
#include "items/window/item_window_base.h"
#include "items/window/price_policy.h"
#include "items/window/retail/sale_grid_logic.h"

class QColor;
class QPlainTextEdit;

namespace itemstest {
struct InteriorRetail;  // the tests' way into the window's own members
}

namespace items {
struct FilaListaPrecios;
}

namespace items::ventana {

class PestanaFlete;  // freight_tab.h

class FrmMA_ArticulosSuper : public FrmArticulosBase {
public:
    explicit FrmMA_ArticulosSuper(QWidget* parent = nullptr);
    ~FrmMA_ArticulosSuper() override;

    // ---- Public variables (the shared ones are the base's) ----
    // Opened from a cost program; nothing in this program sets it.
    bool pLlamadaDesdeCostos = false;

    // ---- Public operations (the shared ones are the base's) ----
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Inicializa() override;
    // The whole-record check before a save (field_checks_record.cpp): every
    // field and coefficient box through CampoValida (stops at the first
    // refusal), the final pass, the family's base mark-up against the sale
    // lists and the component percentages. The caller holds Grabando set.
    bool DatosValidos() override;
    // Locks the cost and the eight class prices by the policy typed in
    // "PoliticaPrecios" (no row: all open); the row read stays in RsPolitica
    // (price_rules.cpp).
    void PoliticaEnabled();
    // The statement writing the supplier's item code into the article's
    // purchase rows of the supplier in "CuentaProveedor".
    std::string UpdatearListasP(const std::string& articulo, const std::string& codigoProveedor) const;
    // The variation text of one history cell (see price_history_rules.h).
    std::string ObtenerPorcentajeVariacion(std::string& IdArticulo, std::string& Columna, std::string& Id,
                                           std::string& Valor, std::string& Lista) const;
    // The sale-price-lists grid and the freight charge (sale_grid.cpp):
    // MSFlexGrid6 filled with the main layout for an empty Grupo, else that
    // group's lists with the other groups collapsed.
    void CargarListasDeVentas(std::string& Grupo);
    // The grid read again (no group), the cells the clerk typed and has not
    // saved put back into their rows.
    void ReleeListasDeVentas();
    int IndiceGrid6(std::string& Titulo) const;
    int ColGrid(const std::string& Titulo) const;
    void CalculaUtilidadGrid();
    void CalculaFlete();
    void DatosTab1();
    // The sale grid's cell editor (sale_grid_editor.cpp): txtEditV set up for
    // a column of MSFlexGrid6; one cell of the grid's current row as a
    // field/value pair of its price row.
    void TextPropiedadesV(QLineEdit* Texto, long& Columna);
    void UpdateaCampo(QLineEdit* Texto, bool& Reiniciar);
    bool ColEdit(platform::ui::FlexGrid* MsFlexGrid, long& Columna, long& Fila) override;

private:
    // The rest is the window's own; the tests reach it through
    // itemstest::InteriorRetail.
    friend struct ::itemstest::InteriorRetail;

    // Record load (record_load.cpp): the window from the current row of
    // rcsArticulo, its steps in the retail order.
    void CargarRegistro() override;

    // The field check's branches by column (field_checks.cpp).
    static const std::vector<FilaRamaCampoValida>& RamasCampoValida();
    const std::vector<FilaRamaCampoValida>& TablaCampoValida() const override { return RamasCampoValida(); }
    // How the shared field checks run here (field_checks_record.cpp): only a
    // supplier account as the supplier; components at class 0, their cost
    // applied when "Calcular Costo Automáticamente." is ticked; task costs in
    // the article decimals; the base unit focused; a wrong check digit passes
    // with "VALIDACODIGOBARRA" off.
    const ReglasCampos& Reglas() const override;
    // The code (field_checks_code.cpp): the article loaded or a new one begun,
    // limits per depot, the prices sub-tab, quick creation of a long code; a
    // used code refused when a new article is saved.
    void CampoValida_IDArticulo(ValidacionCampo& v);
    // Stock limit, freight tariff, discount window (field_checks_general.cpp).
    void CampoValida_PuntoMaximo(ValidacionCampo& v);
    void CampoValida_IdTarifaFlete(ValidacionCampo& v);
    void CampoValida_FhDtoDesde(ValidacionCampo& v);
    void CampoValida_FhDtoHasta(ValidacionCampo& v);
    // The price chain, then a date's refusal (a refusal of the chain's own
    // stands instead).
    void CadenaYRechazo(ValidacionCampo& v, const std::string& rechazo);
    // Description, VAT rate, price policy and a component's article
    // (field_checks_items.cpp).
    void CampoValida_Descripcion(ValidacionCampo& v);
    void CampoValida_TasaIVA(ValidacionCampo& v);
    void CampoValida_PoliticaPrecios(ValidacionCampo& v);
    void CampoValida_InsumoIDArticulo(ValidacionCampo& v);

    // ---- The price chain (price_chain.cpp) ----
    // Cost, class prices and internal taxes, insurance, the sale-class margin.
    void CampoValida_Costo(ValidacionCampo& v);
    void CampoValida_Precio(ValidacionCampo& v);  // PRECIO1..PRECIO8, IMPUESTOS
    void CampoValida_PorcSeguro(ValidacionCampo& v);
    void CampoValida_Utilidad(ValidacionCampo& v);
    // A branch's chain: prices, the cost accepted, the margin; the final
    // pass: prices and margin.
    void CadenaPreciosCampo(ValidacionCampo& v) override;
    void RecalculoFinal(ValidacionCampo& v) override;
    // The two blocks; both do nothing during a save's sweep. A refused
    // formula sets HayError and v.mensaje, the fields as they were.
    void RecalculaPrecios(ValidacionCampo& v);
    void RecalculaUtilidad(ValidacionCampo& v);
    void RecalculaMargenes();  // the sale class's margin and the grid rows' mark-ups
    // The sale price and margin a save gives, shown now.
    void VentaAlMargen(const ado::Currency& costoAntes, bool margenesAlDia = false);
    // The price settings of the chain: the classes and decimals as the window
    // holds them, "piva" as read at start-up.
    AjustesPrecios AjustesCadena() const;
    void ConstruyePrecioNeto(QLayout& donde);  // the net price label, in the cost panel
    ado::Currency ImporteDescuento;  // the last recalculation's discount on the list price
    // and its net price, four decimals: none until a recalculation ran; the
    // save takes class 1 back from it
    std::optional<ado::Currency> ImporteNeto;
    QLabel* PrecioNeto = nullptr;    // the net price shown

    // ---- Price rules (price_rules.cpp) and price history (price_history.cpp) ----
    std::optional<PoliticaPrecios> RsPolitica;
    // The supplier in "CuentaProveedor", as typed, is shared by the group.
    bool EsProveedorCompartido() const;
    void cmdexcelprecios_Click();
    QPushButton* cmdexcelprecios = nullptr;  // "Excel" over the history grid
    QLabel* lblHistorial = nullptr;          // "Historial Cambios de Precios"
    void cmdDesagrupar_Click();
    void MSFlexGrid6_RowColChange();

    // ---- Save and delete (save.cpp; the statements without a window in save_logic.h) ----
    // Writes the article on screen (new or changed) with its categories, unit
    // equivalences, components, tasks and list memberships, or deletes it
    // (suspends it when it has stock movements) when EsBaja is set, in one
    // transaction of the main connection; then replays what committed on the
    // points of sale. An empty code is refused with nothing written. A failure
    // writes nothing, sets HayError (CodigoDuplicado on a duplicate key) and
    // keeps the window; a failed deletion also clears EsBaja.
    void GrabarRegistro() override;
    // The statements of the last save.
    std::vector<std::string> Sentencias;
    // The stored row of the article on screen as the load read it; the save
    // writes only while the table still holds it.
    database::FilaLeida FilaCargada;
    // The article's price rows (Tormiral) as the sale grid loaded them; none
    // while the grid has not loaded. A row the save rewrites must still hold
    // what is kept here.
    std::optional<database::FilasLeidas> PreciosCargados;
    // The grid's sale prices that only a rounding changed, shown as stored.
    void PreciosComoGuardados(TablaCeldas& t) const;
    // The mark-up and sale-class price of a new sale-list row as the grid
    // shows the row once loaded (`conIva`: the list's prices include VAT):
    // the row stores what it shows. A price only the rounding would change
    // stays as given.
    void ComoLoMuestraLaGrilla(std::string& utilidad, std::string& precioVenta, bool conIva) const;
    // What the window showed once the article was loaded (or saved), besides
    // the text fields and check boxes the base keeps: the days box, the
    // currency, the sale grid as read. The save of a loaded article writes
    // only what differs from it, and the price chain re-derives nothing while
    // none of its fields does.
    std::string DiasCargados;  // the expiry-days box
    int MonedaCargada = -1;    // the currency combo's entry
    TablaCeldas CeldasCargadas;
    bool CargandoRegistro = false;
    void RecuerdaLoCargado();
    void OlvidaLoCargado();
    // The cost, prices, discounts, taxes and supplier as loaded (always while
    // loading; never for an article not loaded).
    bool CadenaPreciosIntacta() const;

    // ---- The prices sub-tab (prices_tab.cpp) ----
    // DatosTab1 (above): the cost panel's header lines, the supplier's
    // discounts, the freight, the sale lists checked again, the focus; in
    // draft mode the draft prices compared, differences marked and summed up
    // in txtToolsTips. The hint icon shows or hides the summary.
    void ImgToolTips_Click();
    // Draft mode's part of it: the marks of the article shown before taken
    // off, then the base row and every sale list of the grid compared.
    void ComparaBorrador();
    MarcasBorrador MarcasBorradorPrecios;  // the draft marks on the fields of the article shown
    // ---- Price-lists tab (price_lists_tab.cpp, price_lists_writer.cpp; the
    // views, lookup, check-all and new purchase-list entry are the base's) ----
    // One view's ticks into the price rows of CodigoActual, in the main
    // connection's open transaction or else in one of its own; false (HayError
    // set, nothing of the pass kept) on a failure, false with nothing written
    // for a blank CodigoActual. No command calls it: the save writes the lists.
    bool GrabarListasPrecios(QTreeWidget* Lvw);
    // The hint of the lists tab on that background.
    void PintaMensajeLista(const QColor& fondo);

    // Check boxes (check_boxes.cpp): the exclusions, the VAT rate of an exempt
    // article, the unit of a weighed one, the size frame.
    void ChkFields_Click(int Index);

    // ---- Controls (the retail window's own) ----
    QWidget* FrmTalleColorSexo = nullptr;  // size, colour and sex combos; hidden
    QGroupBox* FrmCosto = nullptr;         // the cost panel of "&Precios "
    std::array<QLabel*, 5> LblDesc1{};     // header lines of the cost panel
    QGroupBox* FrmCompulsa = nullptr;      // competitor survey; hidden
    QPlainTextEdit* txtToolsTips = nullptr;  // the draft summary; hidden
    QLabel* ImgToolTips = nullptr;         // hidden
    QGroupBox* FrmPrecios = nullptr;       // bottom panel "   Listas de Precios de Ventas"
    platform::ui::FlexGrid* MSFlexGrid6 = nullptr;  // sale price lists, margins and offers
    QLineEdit* txtEditV = nullptr;         // MSFlexGrid6's in-place editor
    QGroupBox* FrmOcultos = nullptr;       // "Ocultos": fields code fills and reads; hidden
    platform::ui::FlexGrid* MSFlexGrid3 = nullptr;  // stock card "Ficha de Movimientos"
    QLineEdit* TxtDesde = nullptr;         // the stock card's first date
    // ---- The stock card on "Datos" (stock_card.cpp; without a window in
    // stock_card_logic.h): movements since TxtDesde, balances, reservations ----
    QLabel* LblInsumos2 = nullptr;              // "Ficha de Movimientos"
    QPushButton* CmdFicha = nullptr;            // "Cargar >>>"
    QPushButton* cmdVerComprobante = nullptr;   // the voucher of the current row
    QPushButton* cmdExcelfh = nullptr;          // "Excel"
    void ConstruyeFichaStock(QVBoxLayout& v, QWidget* pagina);
    void CmdFicha_Click();
    void cmdVerComprobante_Click();
    void cmdExcelfh_Click();
    QPushButton* cmdlibre = nullptr;       // "1 &libre"
    QPushButton* cmdBuscaHuecos = nullptr; // "> 10000"
    QLabel* LblMensajeLista = nullptr;     // hint of the lists tab
    QLabel* LblPrecioInsert = nullptr;
    QLabel* LblArt = nullptr;
    QGroupBox* FrmFlete = nullptr;         // "Calculo de Fleto y/o seguro" on "Otras"
    controls::codesearch::BusquedaCodigo* BusquedaCodigo2 = nullptr;  // the freight tab's code fields
    // The freight and insurance tab (freight_tab.cpp): it drives the window
    // through the code field, PorcSeguro and GRABAR, and reads the cancel flag.
    friend class PestanaFlete;
    std::unique_ptr<PestanaFlete> FleteSeguro;
    QPushButton* cmdDesagrupar = nullptr;  // over a group row's name in MSFlexGrid6
    QLabel* LblDescFlete = nullptr;        // the freight calculation, beside the tariff code
    std::array<QLabel*, 2> lblClase{};     // column titles of the cost panel: classes 1 and 2

    // ---- Window state (the retail window's own) ----
    std::string CodigoArtProveedorCargado;  // supplier's item code as loaded
    // Unit, rubro, main bar code and description as loaded (the save compares them).
    std::string UnidadCargada, RubroCargado, CodigoBarraCargado, DescripcionCargada;
    ado::Currency MKBaseFamilia;            // base mark-up of the item's family
    EstadoGuardado<bool, FrmMA_ArticulosSuper, itemstest::InteriorRetail> ListasCargadas;  // the price-list tab was filled for this item
    bool EscapePulsado = false;             // Esc stops the freight tab's apply loop
    bool EditandoListaVenta = false;        // the sale-lists grid editor is in use
    bool EditandoMkReal = false;
    bool RespetarMKUP = false;              // "RespetarMKUP"
    bool MkDesdePrecio = false;             // the grid's recalculation takes mark-ups from prices
    ClasesGrilla ClasesVentas;              // the grid's four classes and the sale title
    AjustesPrecios AjustesVentas;           // article decimals and "piva" of the grid's recalculation
    ado::Recordset RsConsulta;              // the lookup row several routines share (the tariff)

    // Configuration cached at start-up (the retail window's own).
    std::string ClasePrecioCompulsa, ClasePrecioSugerido, ClasePrecioOferta;
    std::string NombreClaseVenta;           // "NOM_PCLASE" & the sale class, as read
    bool MarkUpBase = false;
    bool RespetarVentaSobreMKUP = false;    // loaded rows of the sale-lists grid keep their sale price
    long CantidadDecimalesMarkup = 0;
    double PorcIva = 0;                     // "piva"
    int DecimalesDeMargen() const override { return static_cast<int>(CantidadDecimalesMarkup); }
    // Class 3 holds the insurance amount, worked out to three decimals.
    int DecimalesDeClase(int clase) const override {
        return clase == 3 ? 3 : FrmArticulosBase::DecimalesDeClase(clase);
    }

    // ---- The sale grid's cell editor (sale_grid_editor.cpp), the survey and
    // offer panel (survey_panel.cpp), the price-row pairs (price_row_update.cpp) ----
    platform::ui::FlexGrid* GrillaVentas() const override { return MSFlexGrid6; }
    QLineEdit* EditorVentas() const override { return txtEditV; }
    void CeldaVentasConfirmada(const std::string& titulo) override;
    void MSFlexGrid6_Click();
    void MSFlexGrid6_DblClick();
    void MSFlexGrid6_EnterCell();
    void MSFlexGrid6_GotFocus();
    void MSFlexGrid6_KeyDown(int& KeyCode, int Shift);
    void MSFlexGrid6_KeyPress(int& KeyAscii);
    void MSFlexGrid6_LeaveCell();
    void txtEditV_GotFocus();
    void txtEditV_KeyDown(int& KeyCode, int Shift);
    void txtEditV_KeyPress(int& KeyAscii);
    // The editor left for another control: checked; a refusal keeps it open on its cell.
    void txtEditV_Validate();
    // The check of a cell typed into txtEditV (sale_grid_checks.cpp): a
    // refusal keeps the editor on its cell; the insert notice never blocks.
    void CampoValida_GrillaVentas(ValidacionCampo& v) override;
    void lblOcultarCompulsa_Click();
    bool GrillaVentasActiva = false;        // a click in MSFlexGrid6 since a general-data field had the focus
    // The panel FrmCompulsa's labels.
    QLabel* lblOcultarCompulsa = nullptr;
    QLabel* lblNumeroCompulsa = nullptr;
    QLabel* lblFechaCargaCompulsa = nullptr;
    QLabel* lblUsuarioCompulsa = nullptr;
    std::array<QLabel*, 3> lblCompetidor{};  // lblCompetidor1 .. 3
    std::array<QLabel*, 3> lblCompulsa{};    // lblCompulsa1 .. 3
    QLabel* LBLObservacionesCompulsa = nullptr;
    QLabel* lblOfertDesde = nullptr;
    QLabel* lblOfertHasta = nullptr;

    // ---- Tab changes' own steps (tabs.cpp) and the free-code buttons (free_code.cpp) ----
    // "1 &libre": the window cleared, then the first free number of a gap
    // above 1; "> 10000": the first one above 10000. Zero filled as configured.
    void cmdlibre_Click();
    void cmdBuscaHuecos_Click();
    void ConectaBotonesCodigo();
    // Another stored article loaded: the lists tab no longer shows the lists
    // of the article on screen; filled again now when it is showing, else on
    // its next visit, and until then no save writes lists.
    void ListasDeOtroArticulo();

protected:
    void PestanaElegida(int Tab) override;
    void SubpestanaPrecios() override;
    QWidget* PanelBajoPlanilla() const override { return FrmPrecios; }
    void OcultaBusquedasCodigo() override;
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
    ado::Currency TasaIvaDeLaEstacion() const override { return ado::Currency::FromDouble(PorcIva); }
    // The shared grid editors, then the sale grid's: its cell checked first
    // (commands.cpp).
    bool GuardaEditoresAbiertos() override;

    ConsultasListas ConsultasListasPrecios(const std::string& codigo) const override;
    void LlenaFilaMarcada(QTreeWidgetItem* fila) override;
    void TildeDelUsuario(QTreeWidget* Lvw, QTreeWidgetItem* Item) override;

private:
    // The hint icon's and the global increase button's events (prices_tab.cpp).
    void ConectaPestanaPrecios();
    friend class PasosPosterioresRetail;  // the save's grid write-back reads CeldasGrilla
    friend class GrabacionRetail;         // the save reads the window's own state
    friend class BorradoresRetail;        // the save's draft rows read the sale grid
    friend class ClickIconoAyuda;         // the hint icon's click
    void PreparaPestanaListas();  // the hint, the new-entry frame's buttons, the reactions
    void EscribeListasPrecios(const std::vector<FilaListaPrecios>& filas, bool compras);
    void GrabaFilaListaVenta(const FilaListaPrecios& fila);
    struct ArmadoFormulario;
    void ConstruyeGeneralYCodigo(ArmadoFormulario& a);
    void OrdenaPanelCosto(QWidget* marco);
    void ConstruyePestanaCosto(ArmadoFormulario& a, QWidget* pagina);
    void ConstruyePestanaMasDatos(ArmadoFormulario& a, QWidget* pagina);
    void ConstruyeHistorialYFicha(QWidget* pagina);
    // The history's caption, Excel button and button handlers.
    void PreparaHistorialPrecios();
    void ConstruyeListasDelArticulo(ArmadoFormulario& a, QWidget* pagina);
    void ConstruyePanelListasVenta(QVBoxLayout& raiz);
    // The ungroup button, the freight label and the grid's settings.
    void ConstruyeGrillaVentas();
    void AnchoColumnasListasVentas();
    void RedondeaPreciosListas();
    TablaCeldas CeldasGrilla() const;
    // The cells written, amounts in the window's one form (MuestraImportesGrilla).
    void PonCeldasGrilla(const TablaCeldas& t);
    CalculoGrilla ContextoCalculo() const;
    // The panel's labels, the editor's and the grid's events.
    void ConstruyeEditorVentasYCompulsa();
    void ConstruyePanelCompulsa();
    void AcomodaPanelCompulsa();  // each label after the text before it on its line
    std::array<QLabel*, 4> lblCaptionCompulsa{};  // "Nro:", "Fecha Carga:", "Usuario:", "Observaciones.:"
    void MostrarCompulsaOferta();
    bool reteniendoV_ = false;  // a refused value keeps the editor open
    bool confirmandoV_ = false;  // a checked value goes into its cell: no second check
};

}  // namespace items::ventana
