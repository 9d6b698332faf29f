// What the two item windows share: the standard window FrmMA_Articulos and
// the retail window FrmMA_ArticulosSuper derive from this base. It holds the
// controls, window state, public flags and routines both have; each window
// adds only what is its own. What differs as data (its name, size, tab
// captions, a box's text) is read from the window's VarianteVentana and the
// field map; what differs as an algorithm is a virtual member each window
// writes once.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "items/components/components_window.h"
#include "items/forms/form_base.h"
#include "items/forms/item_window_iface.h"
#include "items/window/form_layout.h"
#include "platform/ado/ado.h"
#include "platform/util/text.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace controls {
class UtilBriv;
}
namespace items {
class PreciosDeLista;
}
namespace items::imagenes {
class PanelImagen;
}
namespace items::componentes {
class PestanaInsumos;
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

namespace itemstest {
struct InteriorBase;  // the tests' way into the window's own members
}

namespace items::ventana {

struct VarianteVentana;  // items/window/window_variant.h
class FrmArticulosBase;
// What the save frame of both windows (items/window/save_frame.h) reads of them.
struct EntradaFilaArticulo;
struct UnidadCoeficiente;
struct LineaInsumo;
struct LineaTarea;
struct PoliticaPrecios;  // items/window/price_policy.h
namespace grabacion {
enum class Resultado;
struct FilaCambiada;
struct PasoFallido;
struct Pasos;
void EjecutaTrabajoAutorizado(const FrmArticulosBase& w);
Resultado ExplicaFilaCambiada(FrmArticulosBase& w, const FilaCambiada& f, bool Borrado, const std::string& Codigo,
                              const std::function<void()>& Recarga);
void ExplicaCodigoTomado(FrmArticulosBase& w, const std::string& Codigo, const std::function<void()>& Carga);
Resultado ExplicaPaso(FrmArticulosBase& w, const PasoFallido& f);
Resultado Falla(FrmArticulosBase& w, const Pasos& p, const PasoFallido& f);
Resultado Ejecuta(FrmArticulosBase& w, const Pasos& p);
EntradaFilaArticulo EntradaFila(const FrmArticulosBase& w, const std::string& Codigo, bool Alta, bool Modificacion,
                                const ado::Currency& CostoAnterior);
std::array<UnidadCoeficiente, 3> UnidadesDeTrabajo(const FrmArticulosBase& w);
std::array<UnidadCoeficiente, 4> UnidadesCodigosBarra(const FrmArticulosBase& w);
std::vector<LineaInsumo> LineasInsumos(const FrmArticulosBase& w);
std::vector<LineaTarea> LineasTareas(const FrmArticulosBase& w);
void SoloLoCambiado(EntradaFilaArticulo& Entrada, const FrmArticulosBase& w);
bool GrabaListas(FrmArticulosBase& w, const std::function<void()>& Pasada);
}  // namespace grabacion
// The price block seen by the window-free price routines (price_fields_window.h).
class CamposVentana;
struct AjustesPrecios;
AjustesPrecios AjustesVentana(const FrmArticulosBase& ventana, AjustesPrecios Leidos);

// A piece of window state whose changes carry a meaning: it reads as a plain
// value, and only its owner's named members change it (and the tests, through
// the owner's access struct `Interior`).
template <class T, class Dueno, class Interior>
class EstadoGuardado {
public:
    operator const T&() const { return valor_; }
    const T& operator()() const { return valor_; }
    const T* operator->() const { return &valor_; }

private:
    friend Dueno;
    friend Interior;
    EstadoGuardado& operator=(T valor) {
        valor_ = std::move(valor);
        return *this;
    }
    T valor_{};
};

class FrmArticulosBase : public FormularioBase, public VentanaArticulos, public componentes::VentanaInsumos {
public:
    FrmArticulosBase(const VarianteVentana& variante, QWidget* parent);
    ~FrmArticulosBase() override;

    const VarianteVentana& Variante() const { return variante_; }
    bool EsRetail() const;

    // ---- Public variables ----
    bool pLlamadaInterna = false;
    bool pLlamadaPrecios = false;
    bool pCancelar = false;
    bool pAceptar = false;
    bool pBorrador = false;
    std::array<std::string, 8> NOM_PCLASEn;  // NOM_PCLASE1 .. NOM_PCLASE8

    // ---- Public operations, and what other code calls ----
    // Start-up and activation (startup.cpp); the start-up routine loads the
    // window, and in draft mode activates it itself.
    void Form_Load();
    void Form_Activate();
    void AbrirRecordset(const std::string& tablaActiva);
    void DatosUsuario();
    // Blank page and the two working states (clearing.cpp).
    virtual void Inicializa() = 0;
    void DetalleOn(bool Off);
    void InicializaDetalle();
    void InicializaGrids();
    void CargaMoneda();
    void CargaMonedaCotizacion();  // currency.cpp
    // The peso equivalent of the sale price; a window without it shows nothing.
    virtual void ValorEnPesos() {}
    // Focus helpers (events.cpp) and the relation check (relation.cpp).
    void EnfocaProveedor();
    void Enfocar(const std::string& Cual);
    void VerRelacion();
    // The side bar's click: the window's commands by item key (any case) (commands.cpp).
    void UtilBriv1_click(const std::string& BTag);
    // The field check of a control: the frame, with the window's table of
    // branches by column (the first row naming the column runs; a column no
    // row names passes unchecked) (validation.cpp).
    void CampoValida(QWidget* control);
    // The whole-record check before a save, each window's own.
    virtual bool DatosValidos() = 0;
    // The browse grid: loaded once (again while it holds at most one item);
    // the item of its current row opened (browse.cpp).
    void CargaTabArti();
    void EDITAR();
    // A price-list view's row found by the layout's key (price_lists_tab.cpp).
    bool ExisteEnList(QTreeWidget* Lvw, const std::string& Clave, const std::string& Articulo, int& Posicion);
    // In-place grid editing and the custom-fields grid (custom_fields.cpp).
    void AsignarPersonalizados(platform::ui::FlexGrid* MSFlexGrid1, ado::Recordset& LRCS, bool ConValores);
    void MsflexGridEdt(platform::ui::FlexGrid* Grid, QLineEdit* Editor, int KeyAscii);
    void TextPropiedades(QLineEdit* Editor, int Columna);
    void EditKeyCode(platform::ui::FlexGrid* Grid, QLineEdit* Editor, int KeyCode, int Shift);
    void MsflexKey(platform::ui::FlexGrid* Grid, int KeyCode);

    // ---- The field check's types (validation.cpp) ----
    // One field check under way: what the frame took at entry and what a
    // branch leaves for it. A branch refuses with Rechaza (or, when the
    // operator was told already, MarcaError) and returns; it ends the call
    // without the common tail by setting `termina`.
    struct ValidacionCampo {
        QWidget* control = nullptr;  // the field or cell editor checked
        std::string valor;           // its text, trimmed, taken at entry; a branch may replace it
        std::string columna;         // its DataField, taken at entry
        std::string mensaje;         // pending message for the operator
        bool termina = false;        // the branch ended the call: no common tail
    };
    // The check refused: its message for the operator, HayError set.
    void Rechaza(ValidacionCampo& v, std::string mensaje) {
        v.mensaje = std::move(mensaje);
        MarcaError();
    }
    using RamaCampoValida = void (FrmArticulosBase::*)(ValidacionCampo&);
    struct FilaRamaCampoValida {
        std::vector<std::string> columnas;  // compared without regard to case
        RamaCampoValida rama;
    };
    template <class Ventana>
    static RamaCampoValida Rama(void (Ventana::*rama)(ValidacionCampo&)) {
        return static_cast<RamaCampoValida>(rama);
    }
    // How the shared field checks run in each window.
    struct ReglasCampos {
        bool clienteComoProveedor;  // a customer account ("CL") accepted as the supplier
        bool claseEnInsumos;        // a component priced at the class of its column 4 (else class 0)
        bool pasaCostoInsumos;      // a costed component row carries the total into the cost
        bool enfocaUnidad;          // an accepted base unit takes the focus
        bool tareaConDecimales;     // a task row's cost in the article decimals (else the station's)
        bool preguntaCodigoBarra;   // a wrong check digit with "VALIDACODIGOBARRA" off is asked about
        const char* codigoBarraInvalido;
        const char* codigoBarraRepetido;
        const char* codigoBarraDeOtro;  // then the other article's code, " - " and its description
    };

    // The field bound to a column (letter case ignored); null when none.
    QWidget* Campo(const std::string& columna) const;
    QCheckBox* Check(const std::string& columna) const;
    // Its index in txtFields; -1 when none.
    int IndiceDeColumna(const std::string& columna) const;
    // The column a control is bound to (its DataField): the window's fields,
    // their captions and descriptions and its check boxes are bound once, as
    // the form is built, and answered from what was read then; any other
    // control (a grid's editor takes the column of its cell) is read now.
    std::string ColumnaDe(const QWidget* control) const;
    // Why the field is locked (BloqueaCampo); empty when it is not.
    static std::string MotivoBloqueo(const QWidget* campo);
    // A field the clerk may type into: enabled and not locked.
    static bool CampoAbierto(const QWidget* campo);

    // VentanaArticulos
    std::string NOM_PCLASE(int n) const override;
    std::string TextoCampo(const std::string& columna) const override;
    std::string TextoMoneda() const override;
    int CantidadMonedas() const override;
    std::string TextoEntradaMoneda(int i) const override;

    // VentanaInsumos: what the components tab reaches of the window.
    void ValidaCampo(QWidget* control) override;
    bool ErrorDeValidacion() const override;
    bool ValidaAlSalir(QWidget* control) override;
    void PonCampoActual(QWidget* control) override;
    void HabilitaConsulta(bool habilitada) override;
    void VistaPreviaTecla(int& KeyCode, int Shift) override;
    QWidget* CampoEnlazado(const std::string& columna) const override;
    std::string CodigoArticulo() const override;
    long DecimalesArticulo() const override;
    std::string ClaseListaProveedor() const override;

    // The controls other code reaches: the fields (the start-up routine
    // writes the code), the keep-values box and the tabs draft mode hides,
    // the currency combo.
    std::vector<QWidget*> txtFields;    // QLineEdit, or QPlainTextEdit for the multi-line ones
    QCheckBox* ChkLimpiar = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QTabWidget* SSTab2 = nullptr;
    QComboBox* CmbMoneda = nullptr;  // the cost confirmation and the price-list dialogs read it

protected:
    // The rest is the window's own, reached by the two windows; the tests
    // reach it through itemstest::InteriorBase.
    friend struct ::itemstest::InteriorBase;
    // The save frame's readers and steps.
    friend void grabacion::EjecutaTrabajoAutorizado(const FrmArticulosBase& w);
    friend grabacion::Resultado grabacion::ExplicaFilaCambiada(FrmArticulosBase& w, const grabacion::FilaCambiada& f,
                                                               bool Borrado, const std::string& Codigo,
                                                               const std::function<void()>& Recarga);
    friend void grabacion::ExplicaCodigoTomado(FrmArticulosBase& w, const std::string& Codigo,
                                               const std::function<void()>& Carga);
    friend grabacion::Resultado grabacion::ExplicaPaso(FrmArticulosBase& w, const grabacion::PasoFallido& f);
    friend grabacion::Resultado grabacion::Falla(FrmArticulosBase& w, const grabacion::Pasos& p,
                                                 const grabacion::PasoFallido& f);
    friend grabacion::Resultado grabacion::Ejecuta(FrmArticulosBase& w, const grabacion::Pasos& p);
    friend EntradaFilaArticulo grabacion::EntradaFila(const FrmArticulosBase& w, const std::string& Codigo, bool Alta,
                                                      bool Modificacion, const ado::Currency& CostoAnterior);
    friend std::array<UnidadCoeficiente, 3> grabacion::UnidadesDeTrabajo(const FrmArticulosBase& w);
    friend std::array<UnidadCoeficiente, 4> grabacion::UnidadesCodigosBarra(const FrmArticulosBase& w);
    friend std::vector<LineaInsumo> grabacion::LineasInsumos(const FrmArticulosBase& w);
    friend std::vector<LineaTarea> grabacion::LineasTareas(const FrmArticulosBase& w);
    friend void grabacion::SoloLoCambiado(EntradaFilaArticulo& Entrada, const FrmArticulosBase& w);
    friend bool grabacion::GrabaListas(FrmArticulosBase& w, const std::function<void()>& Pasada);
    // The price block's view of the window and the price settings it holds.
    friend class CamposVentana;
    friend AjustesPrecios AjustesVentana(const FrmArticulosBase& ventana, AjustesPrecios Leidos);
    // The window's adaptors for the picture panel and the currency combo's keys.
    friend class AnfitrionVentana;
    friend class TeclasMoneda;

    // The article of the code field read again from the database (after
    // another station changed it, or stored a new article's code).
    void RecargaArticulo();

    // ---- Side-bar commands (commands.cpp) ----
    // GRABAR's steps once the open grid editors are stored: the whole-record
    // check, the code in its 25-character form, the cost-change confirmation
    // (none in draft mode), the save; Grabando set while they run. True only
    // after a completed save; the window is neither cleared nor closed.
    bool PasosDeGrabacion();
    // PasosDeGrabacion runs (unlike Grabando, which a stale state may leave
    // set): the side bar takes no command meanwhile.
    bool grabacionEnCurso_ = false;
    // The save, each window's own (the caller holds Grabando set for the
    // whole-record check before it).
    virtual void GrabarRegistro() = 0;
    // The code of the save under way, 25 characters (PonCodigoActual).
    EstadoGuardado<std::string, FrmArticulosBase, itemstest::InteriorBase> CodigoActual;
    void PonCodigoActual(const std::string& codigo);
    // Work that a confirmation authorised before the save (the cost cascade of
    // the dependent articles, the quotations' re-costing): the save runs it in
    // its transaction after its statements; false fails the whole save.
    std::function<bool()> TrabajoAutorizado;

    // ---- Start-up, activation and closing (startup.cpp) ----
    void Form_Unload(int& Cancel);
    // ---- Blank page and the two working states (clearing.cpp) ----
    void CargaCombosTalleColor();
    // ---- Field events and focus helpers (events.cpp) ----
    void txtFields_GotFocus(int Index) override;
    void txtFields_KeyDown(int Index, int& KeyCode, int Shift) override;
    void txtFields_KeyPress(int Index, int& KeyAscii) override;
    void txtFields_KeyUp(int Index, int& KeyCode, int Shift) override;
    void txtFields_Change(int Index);
    void txtFields_Validate(int Index, bool& Cancel) override;
    void txtFields_LostFocus(int Index) override;
    void BusquedaCodigo1_LostFocus();
    void BusquedaCodigo1_CodigoSeleccionado();
    // The key preview's hand-over to the side bar (KeyAnalisis); a key whose
    // press ran a command there, F5 aside, opens no code search on release.
    void TeclaALaBarra(int KeyCode);
    // ---- Relation check of the code fields (relation.cpp) ----

    virtual const std::vector<FilaRamaCampoValida>& TablaCampoValida() const = 0;
    // The price chain a field's branch runs after it changed a value.
    virtual void CadenaPreciosCampo(ValidacionCampo& v) = 0;
    // The article of a typed code (any of its forms) into rcsArticulo; the
    // code becomes the stored one.
    bool BuscaArticuloPorCodigo(std::string& codigo);
    // The code branch's shared steps: an empty code (refused while saving,
    // else the check ends quietly), true when it was empty; a code not found
    // (not while saving: brought to its width, the notice when values are
    // kept, the detail cleared), the article marked new.
    bool CodigoVacio(ValidacionCampo& v);
    // The policy branch's shared step: a typed policy that does not exist is
    // refused; a known one runs `Paso` (the window's price step). True when
    // the check goes on to the window's locks.
    bool PoliticaDelCampo(ValidacionCampo& v, const std::function<void()>& Paso);
    void ArticuloNuevo(ValidacionCampo& v);

    // The price history of the article on screen into MSFlexGrid1, laid out
    // as the window's variant says; and the grid emptied to its two rows.
    void CmdPreciosHis_Click();
    void VaciaHistorialPrecios();
    // The global price increase: the sibling program Ostrelma started with
    // the launch parameter string, not waited for.
    void CmdAumentoGlobal_Click();
    // The F-key lookup of the field last focused (CampoActual), chosen by its
    // Tag, written back and validated (fkey_lookup.cpp).
    void ConsultaCampo();

    // Amounts are shown in one form: the cost, the class prices, the margins,
    // discounts, surcharges and taxes with the station's decimal sign and
    // their configured decimals (TextoArticuloExacto). nullopt: the column is
    // no such amount.
    std::optional<int> DecimalesMostrados(const std::string& columna) const;
    // The text in that form of an amount field; a blank text, one that is no
    // number and any other column's text come back as they are.
    std::string TextoMostrado(const std::string& columna, const std::string& texto) const;
    // Every amount field of the window rewritten in that form.
    void MuestraImportes();
    // An amount field whose check passed, in that form; accepted as before.
    void MuestraImporteAdmitido(QWidget* campo);
    // Decimals the margins are shown with.
    virtual int DecimalesDeMargen() const { return static_cast<int>(CantidadDecimales); }
    // Decimals the price of class `clase` (1 to 8) is shown with.
    virtual int DecimalesDeClase(int clase) const {
        (void)clase;
        return static_cast<int>(CantidadDecimales);
    }

    // ---- Record load (record_load_shared.cpp): the steps both windows' loads
    // run, each on its own; a failing step is abandoned and the load goes on.
    // The window from the current row of rcsArticulo.
    virtual void CargarRegistro() = 0;
    // Cost and the eight class prices from the row: the article decimals
    // (0: the station's currency digits), every stored decimal kept.
    void CargaCostoYPrecios();
    // The production flag from the origin; another origin is written back
    // after the box's reaction emptied the field.
    void CargaProduccion();
    // The stored currency selected in CmbMoneda (its reaction loads the
    // article again); skipped while the combo is hidden or a currency change
    // reloads, and for a Null currency.
    void CargaMonedaDelArticulo();
    // Default size, colour and sex of an article that uses sizes; true when it does.
    bool CargaTalleColorSexo();
    // A ticked box among Perecedero, UsaLote and UsaTalle unticks the other two.
    void ExcluyeLotePerecederoTalle(const std::string& Columna);
    // Each check box from its column, in index order, each change running its reaction.
    void CargaCasillas();
    // Units of the bar codes (4 wide), the four extra bar codes, and the
    // main bar code beside the picture.
    void CargaBarrasAdicionales();
    // "Por Porcentaje" and "Calcular Costo Automáticamente." from the row
    // (Null: unticked, else the text read as a yes/no with yes by default).
    void CargaInsumosPorPorcentaje();
    void CargaActualizaCosto();
    // Categories: codes into Categorias (empty entries at both ends), their
    // descriptions, each followed by ", ", into the field IdCategoria.
    void CargaCategorias();
    // The price controls closed to a user without the price right.
    void CierraPreciosSinDerecho(const std::vector<QWidget*>& Controles);
    // Unit coefficients from S_TA_EQUIV: the direct pair of each unit; a
    // reversed pair shows its inverse. `TodasInversas`: every one of the three
    // units reads its reversed pair, "1" when neither exists; otherwise only
    // the purchase unit does, empty when neither exists.
    void CargaCoeficientesUnidades(bool TodasInversas = false);
    // Order point and maximum stock: the sums over the deposits, when any.
    void CargaStockMinimoMaximo();
    // The picture of the article: the largest thumbnail when a path is
    // stored, else the picture of its code in the picture folder (its path
    // into RutaImagen). `LimpiaSinImagen`: nothing found clears the panel.
    void CargaImagenArticulo(bool LimpiaSinImagen);
    // Loads run since the window opened (a nested one counts too).
    long CargasDeRegistro = 0;
    // The enabled sizes and colours (each list ends with an empty entry).
    std::vector<std::string> ListaTalles, ListaColores;
    // The picture panel (items/pictures/picture_panel.h).
    imagenes::PanelImagen* PanelImagen1 = nullptr;

    // ---- Currency combo reactions (currency.cpp) ----
    // Only a change of currency shows the stored article again.
    void CmbMoneda_Click();
    void CmbMoneda_KeyDown(int& KeyCode, int Shift);
    void CmbMoneda_KeyPress(int& KeyAscii);
    // The combo's entry is the shown currency; its peso equivalent where the
    // window's variant shows one.
    void MuestraEquivalenciaPesos();
    // A currency change loads the article again (RecargaPorMoneda).
    bool CambiandoMoneda = false;
    // Currency position whose prices the window shows; a click elsewhere reloads.
    int posicionMonedaMostrada_ = -1;

    // ---- Components and tasks rows costed (record_load_shared.cpp) ----
    // The cost of the tasks grid's current row: its time in hours times the
    // task's hourly cost (empty minutes or seconds count 0); then the
    // components cost, never applied to the article's cost.
    void CostoTarea();
    // The line cost of the components grid's current row: the component's
    // class price (`ConClase`: from column 4, else class 0) in the row's unit
    // times the quantity; then the components cost, applied with `Pasar`.
    // False with `Mensaje` when the row's unit has no equivalence.
    bool CostoInsumo(std::string& Mensaje, bool ConClase, bool Pasar);
    // The check of a component row's quantity (the current row; a row
    // without a code passes): a number, or in percentage mode the total of
    // 100 %, then the row costed. A refusal sets HayError and `Mensaje`.
    void ValidaCantidadInsumo(const std::string& Valor, std::string& Mensaje, bool ConClase, bool Pasar);
    // The check of a task row's minutes: a number (empty is 0) into column 2,
    // then the row costed.
    void ValidaMinutosTarea(const std::string& Valor, std::string& Mensaje);
    // The window's own price services, created on first use.
    items::PreciosDeLista& TotalesVentana();

    // ---- Field checks both windows share (field_checks_accounts.cpp,
    // field_checks_units.cpp, field_checks_components.cpp); where they differ,
    // the window's ReglasCampos says how.
    virtual const ReglasCampos& Reglas() const = 0;
    void CampoValida_CuentaProveedor(ValidacionCampo& v);
    void CampoValida_CuentaContable(ValidacionCampo& v);
    // Refused when another article holds the code for the same supplier.
    void CampoValida_CodigoArtProveedor(ValidacionCampo& v);
    // A new article's rubro says whether it is weighed.
    void CampoValida_IdRubro(ValidacionCampo& v);
    void CampoValida_IdUnidad(ValidacionCampo& v);
    // Components and tasks grids' cells; each row cost ends with the
    // components cost recomputed.
    void CampoValida_InsumoIDUnidad(ValidacionCampo& v);
    void CampoValida_InsumoCantidad(ValidacionCampo& v);
    void CampoValida_TareaIDArticulo(ValidacionCampo& v);
    void CampoValida_TareaMinutos(ValidacionCampo& v);
    void CampoValida_TareaSegundos(ValidacionCampo& v);
    // Working units and coefficients, bar codes. ControlDigitoEAN and
    // ControlCodigosBarra answer False when they refused.
    void ActualizaCoeficientes();
    void CampoValida_Unidades(ValidacionCampo& v);
    void CampoValida_Coeficientes(ValidacionCampo& v);
    void CampoValida_CoefEAN(ValidacionCampo& v);
    void CampoValida_CodigosBarra(ValidacionCampo& v);
    bool ControlDigitoEAN(ValidacionCampo& v);
    bool ControlCodigosBarra(ValidacionCampo& v);
    // The code branch's found article: the stored code, the article marked
    // loaded and, not while saving, loaded (field_checks_code.cpp).
    void ArticuloExistente(ValidacionCampo& v);
    // The whole-record check's sweep: every txtFields element, then the
    // coefficient boxes (stored with the article too), through CampoValida,
    // up to the first refusal (field_checks_record.cpp).
    void BarridoDeCampos();
    // The components' percentages of a kit by percentage sum 100; otherwise
    // the message, the focus on the components grid, HayError set and false.
    bool PorcentajesInsumosValidos();
    // The focus put on a refused field or grid, its page shown; the field the
    // focus leaves is not checked on the way.
    void EnfocaRechazado(QWidget* control);

    // ---- Custom-fields grid and in-place editing (custom_fields.cpp) ----
    // The components and tasks grids are the tab's (Insumos); these routines
    // hand them to it and edit the custom-fields grid themselves.
    // The custom fields ("P_" columns of the item view) as rows of the grid.
    // The custom fields' values emptied, their names kept: a cleared window
    // starts a new article without the last one's values.
    void VaciaPersonalizados();
    // The sale-price-lists grid in the routines above (the retail window's
    // MSFlexGrid6 and its editor; no other window has them): whether a cell
    // may be edited, and the recalculation after a value was committed into
    // the column of that title.
    virtual platform::ui::FlexGrid* GrillaVentas() const { return nullptr; }
    virtual QLineEdit* EditorVentas() const { return nullptr; }
    virtual bool ColEdit(platform::ui::FlexGrid* MsFlexGrid, long& Columna, long& Fila);
    virtual void CeldaVentasConfirmada(const std::string& titulo) { (void)titulo; }
    void MSFlexGrid5_Click();
    void MSFlexGrid5_DblClick();
    void MSFlexGrid5_EnterCell();
    void MSFlexGrid5_GotFocus();
    void MSFlexGrid5_KeyDown(int& KeyCode, int Shift);
    void MSFlexGrid5_KeyPress(int& KeyAscii);
    void MSFlexGrid5_LeaveCell();
    void txtEdit_GotFocus();
    void txtEdit_KeyDown(int& KeyCode, int Shift);
    // The separator rule; the retail editor also drops Enter.
    void txtEdit_KeyPress(int& KeyAscii);
    void ConectaPersonalizados();  // the custom-fields grid's and editor's events

    // ---- Browse tab and tab switching (browse.cpp) ----
    // Tab changes of SSTab1 and SSTab2 (also those made in code).
    void SSTab1_Click();
    void SSTab2_Click();
    // The browse grid: loaded once (again while it holds at most one item);
    // the item of its current row opened.
    void BvDbGrid1_MsFlexGridDblClick();
    void BvDbGrid1_MSFlexGridKeyPress(int& KeyAscii);
    // Connects the tabs and the browse grid to the handlers above.
    void ConectaPestanas();

    // ---- The free-code scan (free_code.cpp) ----
    // How a scan ended: at a gap, with no gap (the field holds the fallback),
    // or cancelled in the notice (the field keeps the last candidate).
    enum class FinHuecos { Hueco, SinHueco, Cancelado };
    struct PedidoHuecos {
        std::string cota;            // lower bound as typed ("1", "010000"); empty: none
        QWidget* campo = nullptr;    // where the candidates go
        bool conCartel = false;      // the notice shows the codes and may cancel
        bool soloLibres = false;     // a gap counts only when no item uses its candidate
        bool respaldo = false;       // no gap: the greatest numeric code + 1
        long long minimo = 0;        // a result at most this is no gap; the fallback is above it
    };
    // Reads the numeric codes above the bound in code order and writes the
    // candidate of the first gap into the field; the field and the notice are
    // refreshed and events pumped at least every 50 ms. `rs` is the scan's
    // recordset, left for the caller to close.
    FinHuecos EscaneaHuecos(const PedidoHuecos& p, ado::Recordset& rs);
    // The scan into the code field under the notice "Buscando Numero
    // disponible", which can cancel (the field then keeps the last candidate);
    // after it the code zero filled when `rellena`, and the field focused.
    void EscaneaHuecosConCartel(PedidoHuecos p, bool rellena);
    // The code field zero filled to AnchoCodigo when RellenarCodigo is set.
    void RellenaCodigo(QWidget* campo);

    // ---- Shared small controls (shared_buttons.cpp) ----
    // Connects the handlers below to their controls (once they exist) and
    // gives the shelf-life field its look.
    void ConectaBotonesComunes();
    // The keep-values choice into the station's INI.
    void ChkLimpiar_Click();
    // The bar code with the leading 7 and its EAN-13 check digit.
    void cmdDV_Click();
    void TxtCoeficiente_GotFocus(int Index);
    void TxtCoeficiente_KeyDown(int Index, int& KeyCode, int Shift);
    void TxtCoeficiente_LostFocus(int Index);
    void txtCoefEAN_GotFocus(int Index);
    void txtCoefEAN_KeyDown(int Index, int& KeyCode, int Shift);
    void txtCoefEAN_LostFocus(int Index);
    // A navigation key in a coefficient box: the box checked and, accepted,
    // the focus on to the next control.
    void TeclaEnCoeficiente(QLineEdit* e, int KeyCode);
    void TxtDiasCaducidad_GotFocus();
    void TxtDiasCaducidad_LostFocus();
    void CmdArtSimilares_Click();
    void CmdBaseMaestra_Click();
    void CmdUnidadesDeMedida_Click();
    QPushButton* CmdBaseMaestra = nullptr;  // "CARGA RAPIDA", hidden
    QPushButton* cmdDV = nullptr;           // "DV", beside the bar codes

    // ---- Price-lists tab (price_lists_tab.cpp, price_lists_tab_new.cpp), in
    // the layout of the window's variant ----
    // The views' columns; a view filled from the database ("LvwCompras" or
    // "LvwVentas"); a row found by the layout's key (ticked when `Articulo` is
    // the article saved last); every row ticked or unticked.
    void ColumnasListas(QTreeWidget* Lvw);
    void CargarListasPrecios(QTreeWidget* Lvw);
    void MarcarLista(QTreeWidget* Lvw, bool Marca);
    // A row's check changed: only the user's tick reaches the window's reaction.
    void Lvw_ItemCheck(QTreeWidget* Lvw, QTreeWidgetItem* Item);
    void Lvw_ColumnClick(QTreeWidget* Lvw, int Columna);
    // New purchase-list entry.
    void cmdNuevaListaCompras_Click();
    void cmdAltaNLC_Click();
    void cmdNLCCancelar_Click();
    QPushButton* cmdAltaNLC = nullptr;
    QPushButton* cmdNLCCancelar = nullptr;
    QLabel* lblMensajeError = nullptr;
    bool MarcandoListas = false;  // checks set by the program: no reaction
    // (CodigoActual, above: the article whose lists the window saved last.)

    // ---- Controls ----
    std::vector<QCheckBox*> ChkFields;
    std::vector<QLabel*> lblDesc;       // indexed like txtFields; null where a field has none
    std::vector<QLabel*> lblLabels;     // caption of each field, indexed like txtFields
    std::array<QLineEdit*, 4> txtCoefEAN{};
    std::array<QLineEdit*, 3> TxtCoeficiente{};
    QLabel* LblUsuario = nullptr;
    QPushButton* CmdUnidadesDeMedida = nullptr;
    QPushButton* CmdAumentoGlobal = nullptr;
    QPushButton* CmdArtSimilares = nullptr;
    QPushButton* CmdPreciosHis = nullptr;
    QComboBox* cmbNLCMoneda = nullptr;
    QComboBox* dpdTalle = nullptr;
    QComboBox* dpdColor = nullptr;
    QComboBox* dpdSexo = nullptr;
    QGroupBox* frmNLCFrame = nullptr;
    platform::ui::FlexGrid* MSFlexGrid1 = nullptr;
    platform::ui::FlexGrid* MSFlexGrid2 = nullptr;
    platform::ui::FlexGrid* MSFlexGrid4 = nullptr;
    platform::ui::FlexGrid* MSFlexGrid5 = nullptr;
    QTreeWidget* LvwCompras = nullptr;
    QTreeWidget* LvwVentas = nullptr;
    QPushButton* cmdMarcarC = nullptr;
    QPushButton* cmdDesMarcarC = nullptr;
    QPushButton* cmdMarcarV = nullptr;
    QPushButton* cmdDesMarcarV = nullptr;
    QPushButton* cmdNuevaListaCompras = nullptr;
    controls::UtilBriv* UtilBriv1 = nullptr;
    controls::codesearch::BusquedaCodigo* BusquedaCodigo1 = nullptr;
    controls::pagedgrid::BvDbGrid* BvDbGrid1 = nullptr;
    session::BarraEstado* sbStatusBar = nullptr;
    // The components tab (items/components/components_tab.h) and the
    // window's names of its controls.
    componentes::PestanaInsumos* Insumos = nullptr;
    QLineEdit* TxtEdit2 = nullptr;  // components grid MSFlexGrid2
    QLineEdit* txtEdit3 = nullptr;  // tasks grid MSFlexGrid4
    QLineEdit* txtEdit = nullptr;   // custom-fields grid MSFlexGrid5
    QCheckBox* ChkProduccion = nullptr;
    QCheckBox* chkCosto = nullptr;
    QCheckBox* ChkInsumosPorPorcentaje = nullptr;
    QLabel* lblCosto = nullptr;
    QLabel* lblTareas = nullptr;
    QLabel* lblAcumPorcentaje = nullptr;
    QLineEdit* TxtDiasCaducidad = nullptr;  // shelf life in days (the item column Largo)

    // ---- Window state ----
    ado::Recordset rcsArticulo = ado::Recordset::Nothing();
    std::string TablaActiva;
    // What is on screen (EsNuevo, ArticuloCargado: never both) and whether a
    // check refused or a save runs change only through the members below.
    EstadoGuardado<bool, FrmArticulosBase, itemstest::InteriorBase> EsNuevo;
    bool EsBaja = false;
    EstadoGuardado<bool, FrmArticulosBase, itemstest::InteriorBase> ArticuloCargado;  // an existing item is on screen (EsModificacion)
    EstadoGuardado<bool, FrmArticulosBase, itemstest::InteriorBase> Grabando;  // a save runs (PasosDeGrabacion)
    EstadoGuardado<bool, FrmArticulosBase, itemstest::InteriorBase> HayError;  // the last check refused
    // A new article begun, an existing one found (or kept after a failed
    // deletion), none on screen; the load marks the article it shows loaded.
    void MarcaNuevo();
    void MarcaExistente();
    void MarcaSinArticulo();
    void MarcaCargado();
    // A check or a save refused (the operator told already), or a check
    // about to run.
    void MarcaError();
    void OlvidaError();
    bool ModificaPrecios = false;
    bool UsaConsultaPorCodigo = false;
    std::vector<std::string> Categorias;
    int IndiceCampo = 0;
    QWidget* CampoActual = nullptr;
    ado::Currency CostoAnterior, CostoOriginal, CostoCargado;
    std::string PoliticaAnterior;
    bool ImagenModificada = false;
    bool CodigoDuplicado = false;
    // What the window showed once the article was loaded (or saved): the
    // text fields and check boxes by column in capitals. The save of a loaded
    // article writes only what differs from it (save_frame.cpp).
    std::map<std::string, std::string> TextosCargados;
    std::map<std::string, bool> ChecksCargados;
    void RecuerdaTextosCargados();
    void OlvidaTextosCargados();
    // The field bound to the column shows what the load left in it.
    bool ComoCargado(const std::string& columna) const;
    // Whether a save writes the article's picture and its thumbnails: a new
    // article, a picture the clerk chose in the panel, or a path edited; the
    // picture a load found and only shows is left as it is.
    bool ImagenPorGrabar() const;
    std::string NumeroMoneda;
    std::string ClasePrecioVenta;  // "ClasePrecioVenta", trimmed; empty: no sale class
    // ---- Price chain of the field check (validation.cpp, field_checks_discounts.cpp) ----
    // The final pass of a save's whole-record check is under way: the frame
    // runs RecalculoFinal after the branch.
    bool ValidacionFinal = false;
    // Discounts and surcharges: a number, then the window's price chain.
    void CampoValida_Descuentos(ValidacionCampo& v);
    // The frame's steps a window may fill: the final pass's recalculation;
    // the sale-grid cell editor's check (a control named "txtEditV"), after
    // which only the closing step runs.
    virtual void RecalculoFinal(ValidacionCampo& v) { (void)v; }
    virtual void CampoValida_GrillaVentas(ValidacionCampo& v) { (void)v; }
    std::string FechaElegida;
    bool YaActivada = false;
    QLabel* lbltitulo = nullptr;  // title of the picture panel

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

    // The windows' own steps inside the shared routines.
    // The window's controls, built by its constructor.
    virtual void ConstruyeFormulario() = 0;

    // What each window does its own way inside the shared routines.
    // Form_Load: the code-search box(es); the settings it reads; the
    // discount fields hidden; the last steps (loan box, side bar and theme).
    virtual void PreparaBusquedaCodigo() = 0;
    virtual void LeeConfiguracionVentana() = 0;
    virtual void OcultaDescuentos() = 0;
    virtual void TerminaFormLoad() = 0;
    // Form_Activate: a prices call once the item is loaded, or none.
    virtual void ActivacionPrecios(bool llamadaPrecios) = 0;
    // DetalleOn: the window's own buttons; the price frames.
    virtual void DetalleOnBotones(bool on) = 0;
    virtual void DetalleOnPrecios() = 0;
    // InicializaDetalle: what goes first, even after a duplicate code.
    virtual void InicializaDetalleAntes() {}
    // Tab changes: the window's own steps for a tab of SSTab1 (the browse
    // tab is the base's), and for the prices sub-tab of SSTab2; the panel
    // the browse grid covers too, below the tabs (none: the tab area only);
    // the code-search boxes the F-key lookup hides.
    virtual void PestanaElegida(int Tab) = 0;
    virtual void SubpestanaPrecios() = 0;
    virtual QWidget* PanelBajoPlanilla() const { return nullptr; }
    virtual void OcultaBusquedasCodigo();
    // CargaMoneda: the combo's keys, once filled.
    void TeclasMonedaCargadas();
    // The field events' own steps: on focus, after the shared ones.
    virtual void CampoEnfocado(QWidget* campo, const std::string& dataField) = 0;
    // VerRelacion: the description of a family code (and what it sets);
    // whether a code not found is reported.
    virtual std::string DescripcionFamilia(const std::string& tabla, const std::string& codigo,
                                           const std::string& columna) = 0;
    virtual bool ReportaInexistente(const std::string& clave) const = 0;
    // Before any branch of the field check: a value the field's column cannot
    // store (a number that is none, out of range, with more decimals than it
    // keeps or below zero where the field has no meaning there; a text too
    // long or holding a NUL) is refused with a message naming the field, the
    // text kept; an accepted number written in another form is shown plain
    // (what the field shows is what the save stores) (field_values_window.cpp).
    bool ValorAdmitido(ValidacionCampo& v);
    // The name a message gives the field bound to a column: the caption the
    // window shows beside it (LeyendaDeCampo), else a name of its own.
    std::string NombreCampo(const std::string& columna) const;
    // That caption, without the colon or dot that ends it; empty when the
    // field has none or only a column's number.
    std::string LeyendaDeCampo(const std::string& columna) const;
    // A key a field's filter refused: a beep, and why beside the field.
    static void AvisaTeclaRechazada(QWidget* campo, const std::string& motivo);
    // The field bound to the column locked because the window works its value
    // out (a price policy, the supplier's list price), `motivo` saying so: it
    // is read-only with the read-only look and out of the Tab order, a click
    // still gives it the focus, and typing there is refused, the first key of
    // a visit telling `motivo` in a box. An empty `motivo` opens it again.
    void BloqueaCampo(const std::string& columna, const std::string& motivo);
    // The field locked when `abierto` is false, telling that `politica`
    // works it out; opened otherwise.
    void BloqueaPorPolitica(const std::string& columna, bool abierto, const std::optional<PoliticaPrecios>& politica);
    // A field left as the window last accepted it (not typed into since), and
    // the mark that it is.
    static bool CampoSinCambios(const QWidget* campo);
    static void AceptaCampo(QWidget* campo);
    // The price fields as last accepted, forgotten (a new page).
    virtual void OlvidaCamposPrecios() {}
    // Keep-values steps of Inicializa: the decision on ChkLimpiar as it
    // stands; the stored choice restored; the default unit (`siempre`: also
    // over a unit the page kept).
    void MantenerValoresAlLimpiar();
    void RestauraMantenerValores();
    void UnidadPorDefecto(bool siempre);
    // A new article's VAT rate: the station's (TasaIvaDeLaEstacion) in an
    // empty field, unless the article is exempt; what the field shows is what
    // the save stores.
    void TasaIvaDeAlta();
    virtual ado::Currency TasaIvaDeLaEstacion() const = 0;
    // The check boxes the settings show; class 1's price in cyan when class 2
    // includes IVA.
    void MuestraChecksSegunConfiguracion();
    void ResaltaPrecio1();
    // Settings both windows read alike: the picture folder (written with its
    // default when missing) and the scale-label mask.
    void LeeRutaImagenes();
    void LeeMascaraBalanza();
    // Enter on the code field, as if typed.
    void EnterEnCodigo();
    // The code-search box's and the fields' change events to their routines;
    // each window's constructor calls it once its controls exist.
    void ConectaEventosCampos();
    // Every text field bound to a text column of the item table takes the
    // column's width as its length limit (once the item recordset is open).
    void LimitaLargosDeCampos();
    bool ValidaAlSalirHacia(const QWidget* nuevo) const override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool enfocandoRechazo_ = false;  // the field check puts the focus on a refused field
    bool cerrando_ = false;
    // Steps of both windows' builders. The window itself (name, caption,
    // border, design size) with its root layout and the side bar across the top.
    QVBoxLayout& ConstruyeMarcoVentana();
    // SSTab1, a child of `padre`.
    void ConstruyeSSTab1(QWidget* padre);
    void ConstruyePestanaPlanilla(QWidget* pestana);
    // The field map's txtFields of this window, each with its caption and its
    // description label, into the container of its place, in index order,
    // in the state the map gives it.
    void ConstruyeCampos(LugaresFormulario& lugares);
    // The check boxes: those of the general-data frame in rows of `porFila`
    // on `general`, the others at the end of their place's container.
    void ConstruyeCasillas(LugaresFormulario& lugares, QWidget* general, int porFila);
    // The bar-code units' coefficients (txtCoefEAN) in a row of `barras`, and
    // the other units' (TxtCoeficiente) in one of `unidades`; `padre*` own them.
    void ConstruyeCoeficientes(Contenedor& unidades, QWidget* padreUnidades, Contenedor& barras,
                               QWidget* padreBarras);
    // The components tab in the window's form on `pestana`; its fields'
    // container is returned.
    QWidget* ConstruyePestanaInsumos(QWidget* pestana);
    // The general tab's page on SSTab1, its column (2-pixel margins) and the
    // header row over the sub-tabs, with the keep-values check box (checked)
    // and the user's name made; each window adds its own widgets to the row,
    // puts the row in the column and then makes the sub-tabs.
    struct PestanaGeneral {
        QWidget* pagina;
        QVBoxLayout* columna;
        QHBoxLayout* cabecera;
    };
    PestanaGeneral ConstruyeCabeceraGeneral();
    // SSTab2 below what the column holds, taking the room left, with its three
    // pages (general data, prices, more) and the general data page's column
    // (no margins).
    struct Subpestanas {
        QWidget* general;
        QWidget* precios;
        QWidget* mas;
        QVBoxLayout* columnaGeneral;
    };
    Subpestanas ConstruyeSubpestanasGenerales(const PestanaGeneral& g);
    // The default size, colour and sex combos in a row of their own on
    // `padre`; the row is returned for what a window adds to it.
    QHBoxLayout& ConstruyeCombosTalleColorSexo(QWidget* padre);
    // The custom-fields grid's in-place editor (its name column fixed).
    void ConstruyeEditorPersonalizados();
    // The code-search box over the window and the status bar at the bottom of `raiz`.
    void ConstruyeBusquedaYBarraEstado(QVBoxLayout& raiz);

    const std::vector<QWidget*>& CamposConEventos() const override;

    // The price-lists tab's own steps of each window: its statements for the
    // 25-wide code (purchase rows, sale-list headers, sale rows); the values
    // a row takes when ticked by MarcarLista; a user's tick or untick.
    struct ConsultasListas {
        std::string compras, cabecerasVenta, ventas;
    };
    virtual ConsultasListas ConsultasListasPrecios(const std::string& codigo) const = 0;
    virtual void LlenaFilaMarcada(QTreeWidgetItem* fila) = 0;
    virtual void TildeDelUsuario(QTreeWidget* Lvw, QTreeWidgetItem* Item) = 0;
    QString ImporteDeLista(const ado::Recordset& rs, const char* columna) const;
    void LlenaFilaLista(QTreeWidgetItem* fila, const ado::Recordset& rs);
    void AgregaFilasListas(QTreeWidget* Lvw, ado::Recordset& rs, bool conPrecios);
    bool ExisteEnFila(QTreeWidget* Lvw, int i, const std::string& Articulo, int& Posicion);
    void MarcaFilas(QTreeWidget* Lvw, bool Marca, bool llena);
    // The new purchase-list frame's message and buttons under its entries
    // (price_lists_tab_layout.cpp); the views', check-all buttons' and
    // frame's reactions, once the controls exist.
    void ConstruyeBotonesNuevaLista();
    void ConectaPestanaListas();

    // ---- Side-bar commands (commands.cpp) ----
    // The open grid editors' text into their cells before a save; false: a
    // refused cell stops the save.
    virtual bool GuardaEditoresAbiertos();
    void ComandoNuevo();
    void ComandoBorrar();
    void ComandoGrabar();
    void ComandoPlanilla();
    void ComandoReporte();
    void ComandoCerrar();
    void ComandoCancelar();
    // Before a key (Esc) or the window's close box ends the program: asked,
    // No by default; true to go on.
    bool ConfirmaSalida();
    void SeleccionaCodigo();
    // The save's cost confirmation: when the cost on screen differs from the
    // loaded one (and this is no draft), the quotations' pass and the
    // components' pass of FrmConfirmar. `cancelado`: "&Cancelar" in either
    // pass; `trabajo`: what they authorised, empty when nothing.
    struct ConfirmacionCosto {
        bool cancelado = false;
        std::function<bool()> trabajo;
    };
    ConfirmacionCosto ConfirmaCostoParaGrabar();

private:
    const VarianteVentana& variante_;
    int teclaEnLaBarra_ = 0;  // the key the side bar is analysing
    int teclaDeComando_ = 0;  // the last key that ran a side-bar command
    int teclaDeAtajo_ = 0;    // the last key a field took with Ctrl or Alt held
    // Each key held down and the field that heard its press (its release
    // reaches that field's key-up routine, and no other field's).
    std::map<int, const QObject*> teclaPulsadaEn_;
    // The locked field whose box the clerk saw in this visit of it.
    const QWidget* bloqueoAvisado_ = nullptr;
    // A key typed into a locked field: refused, and told once per visit.
    bool RehusaTecleo(QWidget* campo);
    std::shared_ptr<items::PreciosDeLista> totalesVentana_;
    // The columns of the controls bound as the form is built (ColumnaDe), and
    // the index of the first field and check box of each column, its letter
    // case ignored as IndiceDeCampo ignores it.
    using IndicePorColumna =
        std::unordered_map<std::string, int, platform::text::HashSinCaso, platform::text::IgualSinCaso>;
    std::unordered_map<const QWidget*, std::string> columnaDe_;
    IndicePorColumna campoPorColumna_, checkPorColumna_;
    // Those of `controles` recorded; their first of each column into `primero`.
    template <class T>
    void IndexaColumnas(const std::vector<T*>& controles, IndicePorColumna* primero);
};

}  // namespace items::ventana
