// The field map of the two item windows: for every column the windows edit,
// the index and place of its control in each window, its lookup table (Tag),
// its length limit and its caption. One table drives the form builder and the
// look-up of a field by column.
#pragma once

#include <string>
#include <vector>

namespace items::ventana {

// Where a control sits (the standard window's containers; the retail ones are
// kept for the index table only).
enum class Lugar {
    Ninguno,
    GeneralDatos,       // G/G: the general-data frame
    Precios,            // G/P: the prices sub-tab
    MasDatos,           // G/M: the "Mas Datos" sub-tab
    CodigosBarra,       // G/B: the bar-code frame of "Mas Datos"
    Imputacion,         // G/G/A: tab "Imputación Contable" of SSTab3
    Medidas,            // G/G/M: tab "Pide Medidas" of SSTab3
    GeneralRetail,      // G: the retail first tab itself
    Observaciones,      // O
    Insumos,            // I
    NuevaListaCompras,  // L/N
    Ocultos,            // B/H: the retail hidden frame
};

struct CampoMapa {
    const char* dataField;
    const char* leyenda;   // caption beside the field
    const char* tag;       // standard window's lookup Tag ("" none)
    const char* tagRetail; // retail window's lookup Tag
    int maxLength;         // 0: unlimited
    int indice;            // standard index, -1 not in the window
    Lugar lugar;
    int indiceRetail;      // retail index, -1 not in the window
    Lugar lugarRetail;
    bool multilinea;
};

struct CheckMapa {
    const char* dataField;
    const char* leyenda;
    int indice;
    Lugar lugar;
    int indiceRetail;
    Lugar lugarRetail;
};

// txtFields of both windows, in standard index order (retail-only fields last).
const std::vector<CampoMapa>& MapaCampos();
// ChkFields of both windows.
const std::vector<CheckMapa>& MapaChecks();

// The element of the map bound to the column (letter case ignored); null when none.
const CampoMapa* CampoDeColumna(const std::string& columna);

// The index of the txtFields element bound to the column in the standard or
// the retail window; -1 when the window has none.
int IndiceTxtFields(const std::string& columna, bool retail = false);
int IndiceChkFields(const std::string& columna, bool retail = false);

// txtCoefEAN: the column of element i (0 to 3) and the element of a column.
std::string ColumnaCoefEAN(int indice, bool retail = false);
int IndiceCoefEAN(const std::string& columna, bool retail = false);

// Every column of the item view the map binds: the DataFields of txtFields
// and ChkFields of both windows, without the window-only ones (the
// "Nueva Lista de Compras" fields), each once.
std::vector<std::string> ColumnasDelMapa();

}  // namespace items::ventana
