// The rules of the item window's in-place grid editing that need no widget:
// which grid a control name is, what an editor is bound to on each column,
// whether a key typed on a components cell opens the editor, where Enter
// takes the selection, the column widths, and the custom-fields rows.
#pragma once

#include <optional>
#include <string>

#include "platform/ado/ado.h"

namespace items::ventana {

enum class GrillaEditable { Componentes, Tareas, Personalizados, Ventas, Otra };
// By the grid's control name, letter case ignored: MSFlexGrid2, MSFlexGrid4,
// MSFlexGrid5, MSFlexGrid6 (the retail sale-price-lists grid).
GrillaEditable GrillaPorNombre(const std::string& nombre);

// An editor's binding on one column: its field (the name the field check
// dispatches on), its lookup Tag ("" for none) and its length limit (0: none).
struct Vinculo {
    std::string dataField;
    std::string tag;
    int maxLength = 0;
};
// The binding of the editor named `editor` (TxtEdit2, txtEdit3) on column
// `col`; none when the editor or column has no entry (its binding stays). The
// retail form looks codes up in "Quendaril_Insumos", limits no description
// and has no price class.
std::optional<Vinculo> VinculoDeColumna(const std::string& editor, int col, bool retail = false);

// The sale grid's editor on a column of that title: bound to the title, the
// offer dates ("Oferta_Desde", "Oferta_Hasta", any case) limited to 10
// characters with the lookup Tag "Fecha", "PoliticaPrecios" to 4 with
// "V_Ta_PoliticaPrecios", any other column unlimited without Tag.
Vinculo VinculoVentas(const std::string& titulo);
bool EsFechaOferta(const std::string& titulo);

// A key typed on a cell: open the editor, move the selection one cell right,
// or do nothing. A column without an editor binding never opens.
enum class Apertura { Editar, MoverDerecha, Nada };
Apertura AperturaComponentes(int col, bool porcentaje, const std::string& codigoFila, bool retail = false);
Apertura AperturaCelda(GrillaEditable grilla, int col, bool porcentaje, const std::string& codigoFila,
                       bool retail = false);

// The key filter of the components and tasks editors: from column 1 on, the
// decimal separator rule; the retail editors drop Enter.
int TeclaEditorInsumos(int keyAscii, int col, const std::string& texto, char sep, bool retail);

// Enter in an open editor: the column the selection goes to on the same row,
// or the next row (column 0), or nowhere.
struct DestinoEnter {
    enum class Tipo { Columna, FilaSiguiente, Quieto } tipo = Tipo::Quieto;
    int col = 0;
};
// `codigoFila` is the text of the row's code cell (components: "*" marks a
// free-text line, whose description is typed next in the standard form).
DestinoEnter DestinoDeEnter(GrillaEditable grilla, int col, int cols, const std::string& codigoFila,
                            bool retail = false);
// The column after which Enter goes to the next row.
int ColumnaFinDeFila(GrillaEditable grilla, int cols);

// Column widths in twips from the grid's width W and its column count C:
// narrow W / C - 500, wide W / C + 1500, to the nearest whole twip.
long AnchoAngosto(double W, int C);
long AnchoAncho(double W, int C);

// ---- Custom fields ----
// A column of the item view whose name begins with "P_" (any case).
bool EsCampoPersonalizado(const std::string& columna);
// The name the grid shows: trimmed, without its first two characters.
std::string NombrePersonalizado(const std::string& columna);
// The value as the grid shows it: Null empty, trimmed; a bit, or the words
// "Verdadero"/"Falso" (any case), as 1 or 0.
std::string TextoPersonalizado(const ado::Value& valor);

}  // namespace items::ventana
