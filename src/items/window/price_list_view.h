// The purchase and sale price-list views of the standard item window
// (LvwCompras, LvwVentas): one checkable row per price list; and the
// window-free rules of the price-lists tab and of the draft prices.
#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/ado.h"
#include "items/forms/price_list_columns.h"
#include "platform/ado/value.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace items {

class VentanaArticulos;

namespace ventana {
struct FormaFilaLista;
}

// The separator of list name and supplier code in a purchase row: blank, broken bar, blank.
inline const QString kSeparadorProveedor = QStringLiteral(" \u00A6 ");

// How a window lays out its price-list views: the columns of the cost, the
// first class and the currency (no cost: -1), the purchase rows' separator,
// the column the row lookup compares (the name, or the code trimmed), and
// whether the lookup gives the row's position only for the article saved last.
struct DisenoListas {
    int columnas;
    int costo;
    int clase1;
    int moneda;
    const char16_t* separador;
    int clave;
    bool posicionSoloDelArticulo;
    // A row of the article's own query without a list in the view comes in ticked.
    bool marcaFilaNueva;
    // The pass of the sale-list headers looks each list up before adding it
    // (else it only adds).
    bool buscaCabeceras;
    // A loaded purchase row shows the window's prices and currency (else what
    // its list stores).
    bool compraMuestraVentana;
    // The new purchase-list entry's message for a missing supplier code.
    const char* faltaCodigoProveedor;
    // How the save writes the article's row of a list.
    const ventana::FormaFilaLista* fila;
    QString Separador() const { return QString::fromUtf16(separador); }
};
// The standard window's (14 columns, COSTO at 3, " ¦ ") and the retail
// window's (13 columns, no cost, classes at 3 to 10, currency at 11, " – ").
const DisenoListas& DisenoListasEstandar();
const DisenoListas& DisenoListasRetail();

// The columns of a price-list view: a check column without heading, "Lista de
// Precios", "Codigo", "COSTO" where the layout has it, the eight class names
// of the window, "Moneda" and a last column of width 0 (widths in twips at 15
// per pixel).
void ColumnasListaPrecios(QTreeWidget& Lvw, const VentanaArticulos& ventana,
                          const DisenoListas& diseno = DisenoListasEstandar());

// The index (from 0) of the first row whose list name equals `nombre`, letter
// case ignored; -1 when none.
int FilaPorNombre(const QTreeWidget& Lvw, const QString& nombre);
// The row of a list by the layout's key: its name (as FilaPorNombre), or its
// code, both sides trimmed and letter case ignored; -1 when none.
int FilaDeLista(const QTreeWidget& Lvw, const DisenoListas& diseno, const QString& clave);

// The rows of a view by the layout's key, for a pass that only adds rows at
// the view's end: Busca gives the row FilaDeLista gives, without walking the
// view for each list.
class FilasPorClave {
public:
    FilasPorClave(const QTreeWidget& Lvw, const DisenoListas& diseno);
    int Busca(const QString& clave) const;
    // The row just added at the view's end.
    void Agregada();

private:
    QString Clave(const QString& texto) const;
    const QTreeWidget& lvw_;
    const DisenoListas& diseno_;
    QHash<QString, int> filas_;  // the first row of each key
};

// The supplier's code of a purchase row's name: the text after the first mark
// of the separator (its non-blank part), trimmed; nullopt when the name holds none.
std::optional<std::string> CodigoProveedorDeNombre(const QString& nombre,
                                                   const QString& separador = kSeparadorProveedor);

// The code of the currency whose trimmed description equals the text, in the
// 4-character form price rows keep it ("   1"); empty when none (read on the
// main connection, inside its transaction if open).
std::string CodigoMoneda(const std::string& descripcion);
// A result of the price rows on the main connection, updatable unless
// `lectura`; the first row of a query removed, when there is one. Failures raise.
ado::Recordset AbreFilasLista(const std::string& sql, bool lectura = false);
void BorraPrimeraFila(const std::string& sql);
// A new price row of a list (AddNew on `rs`): the list, its name, the article,
// and the VAT flag and currency of another row of that list; with none, no VAT
// and the currency whose description the view shows.
void NuevaFilaLista(ado::Recordset& rs, const std::string& lista, const std::string& tipo, const std::string& nombre,
                    const std::string& articulo, const std::string& moneda);

// The values a row was loaded with (cost, eight prices, currency) are kept in
// the row; a row whose values are still those is unchanged. A row never
// loaded from the database is always changed.
void RecuerdaValoresCargados(QTreeWidgetItem& fila);
bool FilaSinCambios(const QTreeWidgetItem& fila);
// A row whose values the user accepted in the row dialog.
void MarcaEditadaEnDialogo(QTreeWidgetItem& fila, bool editada);
bool EditadaEnDialogo(const QTreeWidgetItem& fila);
// The check state the program last saw for the row: tells a change of the
// check box from a change of another value of the row.
bool MarcaConocida(const QTreeWidgetItem& fila);
void RecuerdaMarca(QTreeWidgetItem& fila);
// Whether the program ever recorded the row's check state.
bool MarcaRegistrada(const QTreeWidgetItem& fila);
// A row that the article's own price row brought in unticked (a list without
// a header): a save leaves that price row as it is until the user ticks or
// unticks the row, or marks the whole view.
void ConservaFilaSinTilde(QTreeWidgetItem& fila, bool conserva);
bool FilaSinTildeConservada(const QTreeWidgetItem& fila);

// One row of a price-list view as the list writers read it.
struct FilaListaPrecios {
    std::string nombre, codigo;  // as shown
    bool marcada = false;
    std::string costo;  // empty where the layout has no cost
    std::array<std::string, 8> clases;
    std::string moneda;  // the currency's description
    std::optional<std::string> proveedor;  // the supplier code the name shows (CodigoProveedorDeNombre)
    bool sinCambios = false;               // FilaSinCambios
    bool editadaEnDialogo = false;         // EditadaEnDialogo
    bool sinTildeConservada = false;       // FilaSinTildeConservada
};
// Every row of a view, in order, read as the layout places its columns.
std::vector<FilaListaPrecios> FilasDeVista(const QTreeWidget& Lvw, const DisenoListas& diseno);
// An amount of a row as its cell shows it: Null where the cell is empty (a
// price the row does not show is stored as none, never as 0), else the
// suite's currency conversion of the text.
ado::Value ImporteDeCelda(const std::string& texto);

// A click on a column heading: the rows sorted by that column's text, the
// order flipping each time (ascending first unless the view was ascending).
// The order is kept in the view ("SortOrder": 0 ascending, 1 descending).
void OrdenaPorColumna(QTreeWidget& Lvw, int columna);

// ---- Price-change detection of the draft prices ----
enum class ModoComparacion {
    Importe,           // window text as an amount against the stored amount
    Texto,             // as texts, letter case ignored
    ImporteSiNumeros,  // as amounts when both read as numbers; otherwise a change
};
struct LineaComparacion {
    const char* campo;    // the window field's column
    const char* columna;  // the stored column
    ModoComparacion modo;
};
// The 22 lines, in the order they are compared.
const std::vector<LineaComparacion>& ComparacionPrecios();
// Whether a line finds a difference. A stored NULL is never a difference.
// Amounts of the window are read by the suite's currency conversion.
bool DifiereLinea(const LineaComparacion& linea, const std::string& textoVentana, const ado::Value& guardado);
// The position (from 1) of the first line that differs; 0 when none does.
int PrimeraDiferenciaPrecios(const std::function<std::string(const std::string&)>& textoVentana,
                             const std::function<ado::Value(const std::string&)>& valorGuardado);
// The same over a table of lines of the caller's (a window's own selection
// of ComparacionPrecios).
int PrimeraDiferenciaPrecios(const std::vector<LineaComparacion>& lineas,
                             const std::function<std::string(const std::string&)>& textoVentana,
                             const std::function<ado::Value(const std::string&)>& valorGuardado);

}  // namespace items
