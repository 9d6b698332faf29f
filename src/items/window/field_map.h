// The field map of the two item windows: for every column the windows edit,
// the index and place of its control in each window, its lookup table (Tag),
// its length limit and its caption. One table drives the form builder and the
// look-up of a field by column.
#pragma once

#include <string>
#include <vector>

namespace items::ventana {

// Where a control sits; each window's layout hands ConstruyeCampos a
// container per place it has.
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

// A control's state as the window is built.
enum class Diseno {
    Normal,
    Oculto,               // hidden
    Deshabilitado,        // disabled
    Bloqueado,            // read-only
    OcultoDeshabilitado,  // hidden and disabled; code still fills and reads it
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
    // The retail window's length limit and multi-line flag; whether each
    // window has a description label (lblDesc) beside the field; the state
    // each window builds it in.
    int maxLengthRetail;
    bool multilineaRetail;
    bool descripcion;
    bool descripcionRetail;
    Diseno diseno;
    Diseno disenoRetail;
    // The retail window's caption where it differs; null: the same.
    const char* leyendaRetail = nullptr;
};

struct CheckMapa {
    const char* dataField;
    const char* leyenda;
    int indice;
    Lugar lugar;
    int indiceRetail;
    Lugar lugarRetail;
    Diseno diseno = Diseno::Normal;
    Diseno disenoRetail = Diseno::Normal;
};

// One window's view of an element of the map.
struct CampoEnVentana {
    int indice;  // -1: not in the window
    const char* leyenda;
    Lugar lugar;
    std::string tag;
    int maxLength;
    bool multilinea;
    bool descripcion;
    Diseno diseno;
};
CampoEnVentana EnVentana(const CampoMapa& c, bool retail);
struct CheckEnVentana {
    int indice;  // -1: not in the window
    Lugar lugar;
    Diseno diseno;
};
CheckEnVentana EnVentana(const CheckMapa& c, bool retail);
// The number of txtFields and ChkFields elements of a window.
int CantidadTxtFields(bool retail);
int CantidadChkFields(bool retail);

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
