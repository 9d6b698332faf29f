// frmMA_Articulos, the standard item window. Its code is split by concern:
// form_builder.cpp builds the controls from the field map, load.cpp holds its
// own start-up steps and window keys (the start-up, activation and closing are
// the base's, startup.cpp), clearing.cpp the new-item initialisation and the
// two working states, events.cpp the field events, relation.cpp the relation
// check (the last three shared with the retail window through the base),
// record_load.cpp the load of an article, validation.cpp (the frame, shared)
// and field_checks*.cpp the field checks, commands.cpp the side-bar commands, save*.cpp the save and
// deletion, and the sections below name the files of each other concern.
// Public are the window's public variables and operations, what the base
// calls through its virtual members and what other code reads; the rest is
// the window's own.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/loaded_row.h"
#include "items/components/related_documents.h"
#include "items/window/item_window_base.h"
#include "platform/ado/ado.h"

// The widget classes are declared by the base's header.
class QVariant;

namespace items {
class PreciosDeLista;
struct FilaListaPrecios;
}
namespace items::imagenes {
class PanelImagen;
}
// The tests' way into the window's own members.
namespace itemstest {
struct InteriorEstandar;
}

namespace items::ventana {

struct AjustesPrecios;
class CamposVentana;
class EstadoVentana;  // price_fields_window.cpp
class Grabacion;      // save.cpp

class FrmMA_Articulos : public FrmArticulosBase {
public:
    explicit FrmMA_Articulos(QWidget* parent = nullptr);
    ~FrmMA_Articulos() override;

    // ---- Public variables ----
    bool UsaProcedenciaComoId = false;

    // ---- Public operations (start-up, working states, field events, the
    // relation check and the field-check frame are the base's) ----
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Inicializa() override;

    // Production and currency (buttons.cpp, currency.cpp).
    void VerSiProduccion();
    void ValorEnPesos() override;

    // Components and related documents (components_host.cpp, record_load.cpp).
    void CalculaCostoConInsumos();
    void CargarComprobantesRelacionados();

    // The price fields' locks (price_fields_window.cpp).
    void PoliticaEnabled();
    void UtilidadEnabled();

    // The whole-record check before a save (field_checks_record.cpp): every
    // txtFields element through CampoValida (stops at the first refusal), then
    // the conditional prices and the component percentages. The caller holds
    // Grabando set.
    bool DatosValidos() override;

    // The first free number of a gap in the numeric codes, into the code field (free_code.cpp).
    void cmdBuscaHuecos();

    // Called by the save with the 25-character code when a changed article's
    // rubro, main bar code or description differ from the loaded ones. Empty.
    void NovedadPreciosHis(const std::string& Codigo);

protected:
    // Record load (record_load.cpp): the window from the current row of rcsArticulo.
    void CargarRegistro() override;
    // The field-check frame's table and the price chain (validation.cpp, price_fields_window.cpp).
    const std::vector<FilaRamaCampoValida>& TablaCampoValida() const override { return RamasCampoValida(); }
    void CadenaPreciosCampo(ValidacionCampo& v) override;
    // How the shared field checks run here (field_checks_units.cpp).
    const ReglasCampos& Reglas() const override;
    // Writes the article on screen (new or changed) with its related rows, or
    // deletes it when EsBaja is set, in one transaction of the main connection,
    // then replays what committed on the points of sale. Shows no box while the
    // transaction is open. A failure leaves nothing written and sets HayError
    // (CodigoDuplicado and MantenerValores too on a duplicate key); a failed
    // deletion also clears EsBaja. A successful save clears MantenerValores
    // (save*.cpp).
    void GrabarRegistro() override;
    // The base's routines, this window's way (load.cpp, clearing.cpp, events.cpp, relation.cpp).
    void PreparaBusquedaCodigo() override;
    void LeeConfiguracionVentana() override;
    void OcultaDescuentos() override;
    void TerminaFormLoad() override;
    void ActivacionPrecios(bool llamadaPrecios) override;
    void DetalleOnBotones(bool on) override;
    void DetalleOnPrecios() override;
    void CampoEnfocado(QWidget* campo, const std::string& dataField) override;
    std::string DescripcionFamilia(const std::string& tabla, const std::string& codigo,
                                   const std::string& columna) override;
    bool ReportaInexistente(const std::string& clave) const override;
    ado::Currency TasaIvaDeLaEstacion() const override;
    // Tab changes, this window's steps (tabs.cpp).
    void PestanaElegida(int Tab) override;
    void SubpestanaPrecios() override;
    void OlvidaCamposPrecios() override;

private:
    friend struct ::itemstest::InteriorEstandar;
    // The window's price fields, settings and state as the price routines
    // see them, and its save.
    friend class CamposVentana;
    friend AjustesPrecios AjustesVentana(const FrmMA_Articulos& ventana);
    friend class EstadoVentana;
    friend class Grabacion;

    // Check boxes and buttons (buttons.cpp).
    void ChkFields_Click(int Index);
    void ChkInsumosPorPorcentaje_Click();

    // ---- In-place grid editing and the custom-fields grid (custom_fields.cpp). ----
    // The components and tasks grids are the tab's (Insumos); these routines
    // hand them to it and edit the custom-fields grid themselves.
    void ConstruyeEditoresGrilla();  // form_builder.cpp calls it once the grids exist

    // ---- Components tab, related documents, categories and the remaining load steps (components_host.cpp, record_load.cpp, buttons.cpp). ----
    // The components tab (items/components/components_tab.h) and the related
    // documents (items/components/related_documents.h); the routines
    // below hand their work to them.
    componentes::PanelDocumentos* Documentos = nullptr;
    void SumaPorcentajeInsumos();
    // Coefficient and shelf-life fields, dialog and launch buttons (buttons.cpp).
    // "Talles / Colores" ("Lados"): the variants window of the stored article.
    void cmdTalles_Click();
    void ToolbarCodigo_ButtonClick(int Button);  // buttons counted from 1
    void FichaStock();
    QWidget* ToolbarCodigo = nullptr;       // a QToolBar beside the code field

    // ---- The field-check frame, price fields, margins and currency (validation.cpp, price_fields_window.cpp, currency.cpp). ----
    // The branches in dispatch order (validation.cpp): the first row naming
    // the column runs; a column no row names passes unchecked.
    static const std::vector<FilaRamaCampoValida>& RamasCampoValida();
    // Price-block branches (price_fields_window.cpp).
    void CampoValida_Costo(ValidacionCampo& v);
    void CampoValida_Precio(ValidacionCampo& v);   // PRECIO1..PRECIO8, IMPUESTOS
    void CampoValida_UtlP(ValidacionCampo& v);     // UTL_P1..UTL_P8
    void CampoValida_TasaIVA(ValidacionCampo& v);
    void CampoValida_Utilidad(ValidacionCampo& v);
    // Price services of the window over its fields (price_fields_window.cpp).
    // AplicaPolitica: a refused formula sets HayError and v.mensaje and leaves
    // cost and class prices as they were.
    void AplicaPolitica(ValidacionCampo& v);
    void CalculaUtilidades(const std::string& columna);
    // The price chain of a branch (CadenaPreciosCampo): the policy applied,
    // then (unless it was refused) the cost accepted and the margins.
    void CalculaUtilidadClase(const std::string& columna, const std::string& valor, bool desdeMargen);
    void RecalculaUtilidades();
    void RedondeaPrecios();
    void ChkRespetaPorcentaje_Click();
    // One price check run over the window, its result shown.
    template <typename Paso>
    void ChequeoPrecios(ValidacionCampo* v, bool alSalir, Paso paso, bool delCampo = true);
    // Labels "Precio s/iva" of classes 1..8 (element 0 unused) and the tip of
    // a cost taken from the supplier's list; built with the price panel.
    std::array<QLabel*, 9> lblPrecioSinIVA{};
    QLabel* lblTipPrecioProv = nullptr;
    void ConstruyePanelPrecios();
    // The cost field is being validated again by the policy's formula phase.
    bool CostoDesdeFormula = false;

    // ---- Field values against their columns, price fields left as accepted, the row as loaded (field_values_window.cpp). ----
    // The price fields (cost, taxes, VAT rate, class prices and margins,
    // general margin) as the window last accepted them: after a load, a check
    // or a value it derived. A field left untyped, with what it held, derives
    // nothing.
    void AceptaCamposPrecios();
    // The marks of the price fields, put back after a refused check (what it
    // derived before the refusal is not accepted).
    std::vector<QVariant> MarcasCamposPrecios() const;
    void RestauraMarcasCamposPrecios(const std::vector<QVariant>& marcas);
    // The stored row of the article on screen as the load read it (column,
    // value); the save writes only while the table still holds it.
    database::FilaLeida FilaCargada;
    // A loaded article whose cost is missing (stored NULL, not typed since):
    // its price policy prices nothing from it.
    bool CostoAusente();
    void TomaFilaCargada(const ado::Recordset& rs);
    // The stored amount of a column of the row as loaded; nullopt for a new article.
    std::optional<ado::Currency> ImporteCargado(const std::string& columna) const;

    // ---- Field checks: code, accounts, family, component and task cells, units, bar codes, discounts
    // (field_checks*.cpp). ---- Article code (field_checks_code.cpp): variant codes refused, the article loaded or a
    // new one begun, a used code refused when a new one is saved.
    void CampoValida_IDArticulo(ValidacionCampo& v);
    // Accounts, family (field_checks_accounts.cpp).
    void CampoValida_NLCCuentaProveedor(ValidacionCampo& v);
    void CampoValida_IDFamilia(ValidacionCampo& v);
    // Components and tasks grids' cells, their row costs; description, unit,
    // price policy (field_checks_components.cpp). The rows are the grids'
    // current rows; each row cost ends with CalculaCostoConInsumos.
    void CampoValida_InsumoIDArticulo(ValidacionCampo& v);
    void CampoValida_InsumoDescripcion(ValidacionCampo& v);
    void CampoValida_InsumoClasePr(ValidacionCampo& v);
    void CampoValida_Descripcion(ValidacionCampo& v);
    void CampoValida_PoliticaPrecios(ValidacionCampo& v);
    // The article's units (field_checks_units.cpp): the base unit, the working
    // units and the bar-code units through their shared checks, and a code
    // the unit table does not hold refused as the relation check names it,
    // so that no equivalence is written for it.
    void CampoValida_UnidadArticulo(ValidacionCampo& v);
    void CampoValida_UnidadesDeTrabajo(ValidacionCampo& v);
    void CampoValida_UnidadCodigoBarra(ValidacionCampo& v);
    bool UnidadExistente(ValidacionCampo& v);

    // ---- Free-code search (free_code.cpp; the side bar, browse tab and F-key lookups are the base's). ----
    void BuscaNumeroDisponible();

    // ---- Save and delete (save*.cpp). ----
    // Keep the typed values when the window is next cleared.
    bool MantenerValores = false;
    // The statements of the last save, and the script its last run sent.
    std::vector<std::string> Sentencias;
    std::string ScriptEjecutado;

    // ---- Price-lists tab, draft prices, new purchase-list entry, price history (price_lists_tab*.cpp, price_history.cpp). ----
    // The views, the row lookup (by list name), check-all and the new
    // purchase-list entry are the base's; a user's tick opens FrmPreciosLP.
    // One view's rows into Tormiral, inside the save's open transaction on the
    // main connection (else one of its own), showing nothing; false (HayError
    // set) on a failure.
    bool GrabarListasPrecios(QTreeWidget* Lvw);
    void EscribeListasPrecios(const std::vector<FilaListaPrecios>& Filas, bool Compras);
    // Draft mode: do the window's prices differ from the stored article; the
    // draft base row written inside the save's transaction (false on a
    // failure), and replicated after the commit.
    bool HuboCambiosPrecios(ado::Recordset& rs);
    bool GrabarBorradorPrecios();
    void ReplicaBorradorPrecios();
    std::string CondicionBorradorGrabado;  // the row the last draft step wrote; empty when none
    QLabel* lblListasCompras = nullptr;
    QLabel* lblListasVentas = nullptr;
    QLabel* lblHistorial = nullptr;
    void ConstruyePestanaListas();  // form_builder.cpp calls it once the tab exists

    // ---- Controls (the standard window's own; the shared ones are the base's) ----
    QTabWidget* SSTab3 = nullptr;
    std::array<QLabel*, 8> lblClase{};
    std::array<QLabel*, 2> LBLMONEDAPESOS{};
    QCheckBox* ChkRespetaPorcentaje = nullptr;
    QCheckBox* ChkIVA0 = nullptr;
    QLabel* lblPreciosIva = nullptr;
    QLabel* lblNombreArticulo = nullptr;
    QLabel* lbRubro = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* LblDescuentos = nullptr;
    QLabel* LblRecargos = nullptr;
    QPushButton* cmdTalles = nullptr;
    QPushButton* CmdCotizar = nullptr;
    QLineEdit* TxtCondicionMayor = nullptr;
    QLineEdit* TxtCondicionClase = nullptr;
    QLineEdit* TxtCondicionMayor1 = nullptr;
    QLineEdit* TxtCondicionClase1 = nullptr;
    QGroupBox* FrmPrecios = nullptr;
    QTreeWidget* ListView1 = nullptr;

    // ---- Window state (the standard window's own) ----
    int32_t PasadasPolitica = 0;   // formula passes of the price policy since the last reset
    std::string ValidaFamilia;
    bool MaestroArticuloCostoConIVA = false;
    std::string PrecioVentaAnterior;
    // Values as loaded, compared by the save.
    std::string UnidadOriginal, RubroOriginal, CodigoBarraOriginal, DescripcionOriginal;

    // Configuration cached at start-up (the standard window's own).
    std::string UrlWSArticulos;
    bool Clase2ConIvaAuto = false;
    bool MaestroConIva = false;
    bool CodigoBarraAutomatico = false;
    std::string ClaseListaProv;

    void ConstruyeFormulario() override;  // form_builder.cpp, tab by tab:
    struct ArmadoFormulario;
    void ConstruyePanelImagen(QHBoxLayout& cuerpo);
    void ConstruyePestanaGeneral(ArmadoFormulario& a);
    void ConstruyePestanaDatos(QWidget* pestana);
    void ConstruyePestanaListasDeArticulo(ArmadoFormulario& a, QWidget* pestana);
    void NombraCampos();
    void ConstruyeExtrasPrecios(ArmadoFormulario& a);
    void ConstruyeExtrasCoeficientes(ArmadoFormulario& a);
    void ConectaReacciones();    // buttons.cpp
    void ConstruyeBotones();
    // The price-lists tab's own steps (price_lists_tab.cpp).
    ConsultasListas ConsultasListasPrecios(const std::string& codigo) const override;
    void LlenaFilaMarcada(QTreeWidgetItem* fila) override;
    void TildeDelUsuario(QTreeWidget* Lvw, QTreeWidgetItem* Item) override;
    // Inicializa's groups of steps (clearing.cpp).
    void MuestraCamposSegunConfiguracion();
    void RotulosSegunConfiguracion();
    void LimpiaPestanas();
    // CargarRegistro's groups of steps (record_load.cpp).
    void CargaPreciosYFechas();
    void CargaUnidadesYCodigosBarra();
    void CargaInsumosCategoriasYTareas();
    void OcultaUtilidadesDeClases();
    void CargaUbicacionHabitual();
};

}  // namespace items::ventana
