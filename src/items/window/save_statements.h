// The statements of an article's save, built from plain values (the window
// reads its controls into these and appends the results to its list). Each
// Agrega… appends, in order, to the statement list of one save; a list element
// per statement. Texts placed between apostrophes by hand have theirs doubled;
// numbers go through SQLValue "@" (a decimal point, at most four decimals).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ado/ado.h"

namespace items::ventana {

// The article code of one save: the text trimmed and brought to 25 characters
// by the suite's fixed-width routine.
std::string CodigoDeGrabacion(const std::string& texto);

// ---- Item row ----

struct CampoFila {
    std::string columna;  // the field's DataField
    std::string texto;    // the field's text as shown
};
struct CheckFila {
    std::string columna;
    bool visible = true;
    bool marcado = false;  // ticked or greyed
};

struct EntradaFilaArticulo {
    std::string tabla = "Quendaril";
    std::string codigo;                    // the save's code (25 characters)
    bool alta = false, modificacion = false;
    std::vector<CampoFila> campos;         // the text fields, in element order
    std::vector<CheckFila> checks;         // the check boxes, in element order
    std::vector<CampoFila> personalizados; // the custom-field grid: name without "P_", value
    std::string cuentaVentasDefecto, cuentaComprasDefecto;
    bool usaProcedenciaComoId = false;
    bool perecedero = false;
    std::string diasCaducidad;
    std::string usuario;
    bool actualizaCosto = false, insumosPorPorcentaje = false;
    bool usaTalle = false;
    std::string talle, color, sexo;        // closing values already chosen by the window
    bool monedaVisible = false;
    int moneda = 0;                        // position of the chosen currency from 1; 0 none
    ado::Currency costoNuevo, costoAnterior;
    ado::DateTime fechaServidor;
    // The retail window's row: Largo from the days box always (after the text
    // fields), Ubicacion_Habitual only for a new article, a hidden check box
    // writes 0, the size, colour and sex defaults only with "Usa Talle".
    bool retail = false;
    bool escribeDias = true;  // the retail days box into Largo
};

// Appends the INSERT (new article) or UPDATE (changed article) of the item
// row; nothing when neither flag is set. Rs gives each column's type (the
// literal "by column type"). ColumnaEnCurso names the column being written,
// for the failure report of a value its column refuses (a date that is none).
void AgregaFilaArticulo(std::vector<std::string>& Sentencias, const ado::Recordset& Rs,
                        const EntradaFilaArticulo& e, std::string& ColumnaEnCurso);

// ---- Window rules on the item row ----

struct EntradaReglasFila {
    bool usaTalle = false, pideMedidas = false, pesable = false, produccion = false;
    std::string condicionMayor, condicionClase;  // the conditional price boxes as typed
    std::string codigo;                          // the code field as typed
    std::string codigoBarra, procedencia;        // the fields as typed
    long digitosBalanza = 0;                     // width of a scale article's code
    bool condicionales = true;                   // the window has the conditional price boxes
};

// The fields the window's rules change before the row is read, in order:
// without sizes or measures the conditional prices go into Ancho and Espesor;
// a weighed article without a bar code takes its code of digits, zero-filled
// to the scale's width; the production box writes "PRODUCCION" into
// Procedencia, and clears one that says so when it is not ticked.
std::vector<CampoFila> ReglasDeLaFila(const EntradaReglasFila& e);

// ---- Price-list rows of the lists tab ----

// The update of a list row: the cost, the eight class prices (a Null amount
// written as Null) and the currency code, for the article (25 characters),
// list type ("C" or "V") and list.
std::string SentenciaActualizaListaPrecios(const std::string& Codigo, const std::string& Tipo,
                                           const std::string& Lista, const ado::Value& Costo,
                                           const std::array<ado::Value, 8>& Precios, const std::string& Moneda);
// The row of a supplier's list that names the supplier's article code.
std::string ConsultaFilaListaProveedor(const std::string& Proveedor, const std::string& Tipo,
                                       const std::string& Lista, const std::string& Codigo);
// The article's row of a list, to delete it when the list is unticked.
std::string ConsultaFilaListaABorrar(const std::string& Codigo, const std::string& Tipo, const std::string& Lista);
// The article's row of a list, to update it or add it.
std::string ConsultaFilaLista(const std::string& Codigo, const std::string& Lista, const std::string& Tipo);
// Any row of the list, whose IVA flag and currency a new row takes.
std::string ConsultaOtraFilaLista(const std::string& Lista, const std::string& Tipo);

// ---- Categories ----

// The delete of the article's category rows and one insert per non-blank
// element from 1 on (element 0 is never used); a code listed twice is written once.
void AgregaCategorias(std::vector<std::string>& Sentencias, const std::string& Codigo,
                      const std::vector<std::string>& Categorias);

// ---- Unit equivalences ----

struct UnidadCoeficiente {
    std::string unidad;       // the unit field's text, untrimmed
    std::string coeficiente;  // the coefficient field's text
};

// The literal of a coefficient text: "1" when it reads as zero (empty, not a
// number), else the amount with a decimal point.
std::string LiteralCoeficiente(const std::string& texto);

// Purchase, stock and transport units against the base unit: delete and insert
// per unit that is filled and differs from the base unit (letter case ignored).
void AgregaEquivalenciasUnidades(std::vector<std::string>& Sentencias, const std::string& Codigo,
                                 const std::string& UnidadBase, const std::array<UnidadCoeficiente, 3>& Unidades);

// The four bar-code units likewise (their insert names the columns with a blank
// after each comma), then the identity row of the base unit when missing.
void AgregaEquivalenciasCodigosBarra(std::vector<std::string>& Sentencias, const std::string& Codigo,
                                     const std::string& UnidadBase, const std::array<UnidadCoeficiente, 4>& Unidades);

// ---- Shared equivalences ----

// True when the base unit must fetch the shared equivalences: a new article,
// or a changed one whose unit (padded to 4) differs from the loaded one.
bool PideEquivalenciasCompartidas(bool Alta, bool Modificacion, const std::string& UnidadBase,
                                  const std::string& UnidadCargada);

// The query of the other articles' shared equivalences of the base unit. The
// code is the code field's text brought to 25 characters untrimmed.
std::string ConsultaEquivalenciasCompartidas(const std::string& Codigo, const std::string& UnidadBase);

struct EquivalenciaCompartida {
    ado::Value unidad, equivalente, coeficiente;
};

// The pair of units (unit, equivalent) that a save's own unit rows write.
struct ParUnidades {
    std::string unidad, equivalente;
};
// The pairs the unit steps write for these units against the base unit: each
// filled unit that is not the base unit, and the base unit's own row.
std::vector<ParUnidades> ParesPropios(const std::string& UnidadBase, const std::vector<std::string>& Unidades);

// An insert (PARATODOS 1) per pair of units found: each pair once (the first
// row found), none that the article's own units write in this save
// (`Propias`, the typed coefficient wins), and none over a pair the article
// already holds when the statements run (its stored row stays as it is).
void AgregaEquivalenciasCompartidas(std::vector<std::string>& Sentencias, const std::string& Codigo,
                                    const std::vector<EquivalenciaCompartida>& Filas,
                                    const std::vector<ParUnidades>& Propias = {});

// ---- Components and tasks ----

struct LineaInsumo {
    std::string codigo, descripcion, unidad, cantidad, clase;  // grid columns 0 to 4 as shown
};
struct LineaTarea {
    std::string codigo, descripcion, minutos, segundos;  // grid columns 0 to 3 as shown
};

// What a window's components rows carry: the price class column, and the
// first cost of the stock movements written with them (the retail window: neither).
struct FormaInsumos {
    bool clase = true;
    bool costoMovimientos = true;
    // The rows whose component is no article of the item view (a free-text
    // component) stay: a window whose grid does not show them cannot keep them.
    bool conservaAjenos = false;
};

// The component and task rows of a stored article, in the grids' form (a
// free-text component as "*" and its text), read inside the save's transaction.
struct InsumoGuardado {
    LineaInsumo linea;
    std::string renglon;  // the row's key (Renglon)
};
struct InsumosGuardados {
    std::vector<InsumoGuardado> insumos;  // in the order of their keys
    std::vector<LineaTarea> tareas;
};

// Whether the task grid's lines (those with a code) are the stored rows, as a
// set, each compared as the save writes it: the task code at its key width and
// without regard to case, the description, and the minutes and seconds as
// numbers (empty as 0).
bool MismasTareas(const std::vector<LineaTarea>& Grilla, const std::vector<LineaTarea>& Guardadas);

// The component delete and inserts, the task delete and inserts, and the first
// cost of the stock movements of a changed article loaded with cost 0. With
// the rows as stored (`Guardados`), the grid's component lines are written
// over the rows they come from, under their keys: a line as stored writes
// nothing, a changed line updates its row (the row of its component, else a
// row of no line, in their order), a line left over is inserted and a row left
// over deleted; tasks as stored are not written again.
void AgregaInsumosYTareas(std::vector<std::string>& Sentencias, const std::string& Codigo,
                          const std::vector<LineaInsumo>& Insumos, const std::vector<LineaTarea>& Tareas,
                          bool Modificacion, const ado::Currency& CostoCargado, const ado::Currency& CostoNuevo,
                          const FormaInsumos& Forma = {}, const InsumosGuardados* Guardados = nullptr);

// ---- The article's row of a price list ----

// What the two windows' rows of a price list differ in.
struct FormaFilaLista {
    size_t descuentos = 5;  // Dto1 to Dto<descuentos>
    // The row opens with the list's kind, its VAT flag and (a sale list) the
    // classes it keeps, before the article; else the kind closes the row.
    bool tipoAlFrente = false;
    // The first class a sale list takes (those before it are the purchase side's).
    size_t primeraClaseVenta = 1;
    bool codigoProveedor = false;  // the supplier's item code closes the row
};
inline constexpr FormaFilaLista kFilaListaEstandar{};
inline constexpr FormaFilaLista kFilaListaRetail{9, true, 4, true};

// The list a row goes into: its code as stored, its name, its kind ("C" or
// "V") and its VAT flag.
struct ListaDeFila {
    std::string codigo, nombre, tipo;
    bool conIva = false;
};
// The window's values as shown (texts); amounts are converted by the data
// layer's literal. Discounts beyond those given are empty.
struct ArticuloEnListas {
    std::string codigo;  // the code field's text as shown
    std::string costo;
    std::array<std::string, 8> precios;
    std::string politica, cuentaProveedor, descripcion, rubro, tipo, unidad, utilidad;
    std::vector<std::string> dto;
    std::array<std::string, 3> rec;
    std::string codigoProveedor;
};

// The INSERT into Tormiral of the article's row of one list: the list's
// code and name, "0123" as the classes a sale list keeps, the article's code
// (25 wide), a sale list's cost and prices (from `primeraClaseVenta`), a
// purchase list's eight prices, the policy, supplier, description, rubro,
// type and unit, desdetrigger 0, the margin, the discounts and surcharges.
void AgregaFilaArticuloLista(std::vector<std::string>& Sentencias, const ListaDeFila& Lista,
                             const ArticuloEnListas& a, const FormaFilaLista& Forma);

struct ListaVenta {
    ado::Value idLista, nombre;
};

// The query of the sale-list headers.
inline constexpr const char* kConsultaListasVenta = "SELECT * FROM TormiralCAB WHERE TIPOLISTA = 'V'";

// The standard window's new article in every sale list: one INSERT into
// Tormiral per list, of kind 'V'.
void AgregaArticuloEnListasVenta(std::vector<std::string>& Sentencias, const std::vector<ListaVenta>& Listas,
                                 const ArticuloEnListas& a);

// ---- Statements of their own ----

// The reset of the trigger marker after the list ran.
std::string SentenciaMarcaTrigger(const std::string& Codigo, const std::string& Usuario);

// After-save updates.
std::string SentenciaFamiliaNueva(const std::string& Familia);
std::string SentenciaCostoListasVenta(const std::string& Codigo, const std::string& Costo);
std::string SentenciaBorraDocumentos(const std::string& Codigo);
std::string SentenciaDocumento(const std::string& Codigo, const std::string& Ruta, const std::string& Observaciones);
std::string SentenciaImagenModificada(const std::string& Codigo, const std::string& Usuario);

}  // namespace items::ventana
