/*
 * Holds the fixed table that ties item columns to text fields and check boxes in the standard and
 * retail windows, with the searches that read it. The two tables are built on first use and never
 * change afterwards, so the functions here share no other state and may be called in any order.
 * Callers go from a column name to a row or a control index, or from a row to the view of one
 * window, and index -1 marks a control that window lacks. The bar-code coefficients have their own
 * small pair of arrays, because their boxes are numbered apart from the fields. The column list at
 * the end merges both tables without duplicates.
 */
#include "items/window/field_map.h"

#include <algorithm>

#include "platform/util/text.h"

namespace items::ventana {

namespace {
using L = Lugar;
using D = Diseno;
// Index of a control the window does not have; the rows pair it with L::Ninguno. It must stay -1,
// because the counts add 1 to each index and the index searches use the same -1 for "none".
constexpr int N = -1;
}  // namespace

// Column, caption, Tag (standard, retail), MaxLength, standard index and
// place, retail index and place, multi-line; then the retail MaxLength and
// multi-line, the description label (standard, retail) and the design state
// (standard, retail); last, the retail caption where it differs.
const std::vector<CampoMapa>& MapaCampos() {
    // Rows fill CampoMapa by position, so a member added or moved in the struct shifts the meaning
    // of every value after it. Within one window the indexes are unique and run without gaps, 0 to
    // 74 in the standard window and 0 to 69 in the retail one; a new row should take the next free
    // number. The same number often means different columns: 12 is precio3 in the standard window
    // but IdTarifaFlete in the retail one, where precio3 is 55. A static local lives until the
    // program ends, so references and pointers to its rows stay valid.
    static const std::vector<CampoMapa> mapa = {
        {"IdArticulo", "Código Interno:", "Quendaril", "Quendaril", 25, 0, L::GeneralDatos, 0, L::GeneralRetail, false, 25, false, false, false, D::Normal, D::Normal},
        {"descripcion", "Descripción:", "", "", 100, 1, L::GeneralDatos, 1, L::GeneralRetail, false, 100, false, false, false, D::Normal, D::Normal},
        {"CodigoBarra", "EAN 13", "", "", 25, 2, L::CodigosBarra, 2, L::CodigosBarra, false, 25, false, false, false, D::Normal, D::Normal},
        {"IdRubro", "Rubro:", "v_ta_rubros", "v_ta_rubros", 4, 3, L::GeneralDatos, 3, L::GeneralDatos, false, 4, false, true, true, D::Normal, D::Normal},
        {"IdTipo", "Marca", "V_ta_tipoarticulo", "V_ta_tipoarticulo", 4, 4, L::GeneralDatos, 4, L::GeneralDatos, false, 4, false, true, true, D::Normal, D::Normal},
        {"PuntoPedido", "Stock Mínimo :", "", "", 0, 5, L::GeneralDatos, 5, L::GeneralDatos, false, 0, false, false, false, D::Normal, D::Normal},
        {"CuentaProveedor", "Proveedor:", "vt_proveedores", "vt_proveedores", 15, 6, L::GeneralDatos, 6, L::GeneralDatos, false, 15, false, true, true, D::Normal, D::Normal},
        {"IdUnidad", "Unid de Medida:", "V_ta_unidad", "V_ta_unidad", 4, 7, L::GeneralDatos, 7, L::GeneralDatos, false, 4, false, true, true, D::Normal, D::Normal},
        {"Costo", "Costo:", "", "", 0, 8, L::Precios, 8, L::Precios, false, 0, false, false, false, D::Normal, D::Bloqueado},
        {"Impuestos", "Impuestos:", "", "", 0, 9, L::Precios, 9, L::Precios, false, 0, false, false, false, D::Normal, D::Normal},
        {"precio1", "", "", "", 0, 10, L::Precios, 10, L::Precios, false, 0, false, false, false, D::Normal, D::Normal, "P.L. Proveed."},
        {"precio2", "", "", "", 0, 11, L::Precios, 11, L::Precios, false, 0, false, false, false, D::Normal, D::Normal, "Flete"},
        {"precio3", "", "", "", 0, 12, L::Precios, 55, L::Precios, false, 0, false, false, false, D::Normal, D::Bloqueado, "Seguro"},
        {"precio4", "", "", "", 0, 13, L::Precios, 56, L::Ocultos, false, 0, false, false, false, D::Normal, D::OcultoDeshabilitado},
        {"precio5", "", "", "", 0, 14, L::Precios, 57, L::Ocultos, false, 0, false, false, false, D::Normal, D::OcultoDeshabilitado},
        {"PuntoMaximo", "Stock Máximo:", "", "", 0, 15, L::GeneralDatos, 15, L::GeneralDatos, false, 0, false, false, false, D::Normal, D::Normal},
        {"Notas", "Especificaciones de Calidad / Recepcion", "", "", 0, 16, L::Observaciones, 16, L::Observaciones, true, 0, true, false, false, D::Normal, D::Normal},
        {"PoliticaPrecios", "Politica de Precios", "V_ta_PoliticaPrecios", "", 0, 17, L::Precios, 61, L::Ocultos, false, 0, false, true, false, D::Normal, D::OcultoDeshabilitado},
        {"TasaIVA", "Alicuota de IVA", "", "", 0, 18, L::Precios, 18, L::Precios, false, 0, false, false, false, D::Normal, D::Normal},
        {"RutaImagen", "Ubicacion de la Imagen", "", "", 100, 19, L::Observaciones, 19, L::Observaciones, false, 100, false, false, false, D::Normal, D::Normal},
        {"Observaciones", "Observaciones", "", "Quendaril", 0, 20, L::Observaciones, 20, L::Precios, true, 0, false, false, false, D::Normal, D::Normal},
        {"CuentaContable", "Ventas", "MA_CUENTAS", "MA_CUENTAS", 15, 21, L::Imputacion, 21, L::MasDatos, false, 15, false, true, true, D::Normal, D::Normal},
        {"CuentaContableC", "Compras", "MA_CUENTAS", "MA_CUENTAS", 15, 22, L::Imputacion, 22, L::MasDatos, false, 15, false, true, true, D::Normal, D::Normal},
        {"IdFamilia", "Familia:", "V_TA_FAMILIAS", "V_TA_FAMILIAS", 15, 23, L::GeneralDatos, 23, L::GeneralDatos, false, 15, false, true, true, D::Normal, D::Normal},
        {"UD_CPRA", "Compra:", "V_ta_unidad", "V_ta_unidad", 4, 24, L::MasDatos, 24, L::MasDatos, false, 4, false, true, true, D::Normal, D::Normal},
        {"UD_STOCK", "Stock:", "V_ta_unidad", "V_ta_unidad", 4, 25, L::MasDatos, 25, L::MasDatos, false, 4, false, true, true, D::Normal, D::Normal},
        {"CodigoBarraDun", "DUN14", "", "", 25, 26, L::CodigosBarra, 26, L::CodigosBarra, false, 25, false, false, false, D::Normal, D::Normal},
        {"UD_Tte", "Pedido/Tte", "V_ta_unidad", "V_ta_unidad", 4, 27, L::MasDatos, 27, L::MasDatos, false, 4, false, true, true, D::Normal, D::Normal},
        {"DescripAbrev", "Abreviada:", "", "", 100, 28, L::GeneralDatos, 28, L::GeneralDatos, false, 100, false, false, false, D::Normal, D::Normal},
        {"CostoInsumos", "Costo de Insumos:", "", "", 4, 29, L::Insumos, 29, L::Insumos, false, 4, false, false, false, D::Deshabilitado, D::Deshabilitado},
        {"precio6", "", "", "", 0, 30, L::Precios, 58, L::Ocultos, false, 0, false, false, false, D::Normal, D::OcultoDeshabilitado},
        {"precio7", "", "", "", 0, 31, L::Precios, 59, L::Ocultos, false, 0, false, false, false, D::Normal, D::OcultoDeshabilitado},
        {"UTILIDAD", "Utilidad (Mark UP) ", "", "", 0, 32, L::Precios, 62, L::Ocultos, false, 0, false, false, false, D::Normal, D::OcultoDeshabilitado},
        {"IdCategoria", "Categorías:", "V_TA_CATEGORIAarticulo", "V_TA_CATEGORIAarticulo", 0, 33, L::Precios, 33, L::GeneralDatos, true, 0, true, false, false, D::Normal, D::Normal},
        {"CodigoBarra4", "Código 4", "", "", 25, 34, L::CodigosBarra, 40, L::CodigosBarra, false, 25, false, false, false, D::Oculto, D::Normal},
        {"UMCB4", "Venta:", "V_ta_unidad", "V_ta_unidad", 4, 35, L::MasDatos, 41, L::CodigosBarra, false, 4, false, true, true, D::Normal, D::Normal, "Unidad 4"},
        {"CodigoBarra2", "Código 2", "", "", 25, 36, L::CodigosBarra, 36, L::CodigosBarra, false, 25, false, false, false, D::Normal, D::Normal},
        {"UMCB2", "Unidad 2", "V_ta_unidad", "V_ta_unidad", 4, 37, L::CodigosBarra, 37, L::CodigosBarra, false, 4, false, true, true, D::Normal, D::Normal},
        {"CodigoBarra3", "Código 3", "", "", 25, 38, L::CodigosBarra, 38, L::CodigosBarra, false, 25, false, false, false, D::Normal, D::Normal},
        {"UMCB3", "Unidad 3", "V_ta_unidad", "V_ta_unidad", 4, 39, L::CodigosBarra, 39, L::CodigosBarra, false, 4, false, true, true, D::Normal, D::Normal},
        {"CodigoBarra1", "Código 1", "", "", 25, 40, L::CodigosBarra, 34, L::CodigosBarra, false, 25, false, false, false, D::Normal, D::Normal},
        {"UMCB1", "Unidad 1", "V_ta_unidad", "V_ta_unidad", 4, 41, L::CodigosBarra, 35, L::CodigosBarra, false, 4, false, true, true, D::Normal, D::Normal},
        {"Kilos", "Kilos", "", "", 0, 42, L::GeneralDatos, 42, L::GeneralDatos, false, 0, false, false, false, D::Normal, D::Normal},
        {"M3", "M3", "", "", 0, 43, L::GeneralDatos, 43, L::GeneralDatos, false, 0, false, false, false, D::Normal, D::Normal},
        {"precio8", "", "", "", 0, 44, L::Precios, 60, L::Ocultos, false, 0, false, false, false, D::Normal, D::OcultoDeshabilitado},
        {"Dto1", "Descuentos %.", "", "", 0, 45, L::Precios, 45, L::Precios, false, 0, false, false, false, D::Normal, D::Normal, "1"},
        {"Dto2", "", "", "", 0, 46, L::Precios, 46, L::Precios, false, 0, false, false, false, D::Normal, D::Normal, "2"},
        {"Dto3", "", "", "", 0, 47, L::Precios, 47, L::Precios, false, 0, false, false, false, D::Normal, D::Normal, "3"},
        {"Dto4", "", "", "", 0, 48, L::Precios, 32, L::Precios, false, 0, false, false, false, D::Normal, D::Normal, "4"},
        {"Dto5", "", "", "", 0, 49, L::Precios, 31, L::Precios, false, 0, false, false, false, D::Normal, D::Normal, "5"},
        {"Rec1", "Recargos %.", "", "", 0, 50, L::Precios, 50, L::Precios, false, 0, false, false, false, D::Normal, D::Normal, "1"},
        {"Rec2", "", "", "", 0, 51, L::Precios, 51, L::Precios, false, 0, false, false, false, D::Normal, D::Normal, "2"},
        {"Rec3", "", "", "", 0, 52, L::Precios, 52, L::Precios, false, 0, false, false, false, D::Normal, D::Normal, "3"},
        {"Presentacion", "Presentacion:", "", "", 100, 53, L::GeneralDatos, 53, L::GeneralDatos, false, 100, false, false, false, D::Normal, D::Normal},
        {"CodigoArtProveedor", "Codigo Proveedor:", "", "", 15, 54, L::GeneralDatos, 63, L::GeneralDatos, false, 15, false, false, false, D::Normal, D::Normal},
        {"Ancho", "Ancho", "", "", 0, 55, L::Medidas, N, L::Ninguno, false, 0, false, false, false, D::Normal, D::Normal},
        {"Espesor", "Espesor", "", "", 0, 56, L::Medidas, N, L::Ninguno, false, 0, false, false, false, D::Normal, D::Normal},
        {"Largo", "Largo ML", "", "", 0, 57, L::Medidas, N, L::Ninguno, false, 0, false, false, false, D::Normal, D::Normal},
        {"Utl_P1", "% Utilidad 1:", "", "", 0, 58, L::Precios, N, L::Ninguno, false, 0, false, false, false, D::Normal, D::Normal},
        {"Utl_P2", "% Utilidad 2:", "", "", 0, 59, L::Precios, N, L::Ninguno, false, 0, false, false, false, D::Normal, D::Normal},
        {"Utl_P3", "% Utilidad 3:", "", "", 0, 60, L::Precios, N, L::Ninguno, false, 0, false, false, false, D::Normal, D::Normal},
        {"Utl_P4", "% Utilidad 4:", "", "", 0, 61, L::Precios, N, L::Ninguno, false, 0, false, false, false, D::Normal, D::Normal},
        {"Utl_P5", "% Utilidad 5:", "", "", 0, 62, L::Precios, N, L::Ninguno, false, 0, false, false, false, D::Normal, D::Normal},
        {"Utl_P6", "% Utilidad 6:", "", "", 0, 63, L::Precios, N, L::Ninguno, false, 0, false, false, false, D::Normal, D::Normal},
        {"Utl_P7", "% Utilidad 7:", "", "", 0, 64, L::Precios, N, L::Ninguno, false, 0, false, false, false, D::Normal, D::Normal},
        {"Utl_P8", "% Utilidad 8:", "", "", 0, 65, L::Precios, N, L::Ninguno, false, 0, false, false, false, D::Normal, D::Normal},
        {"ITC", "ITC:", "", "", 0, 66, L::Precios, N, L::Ninguno, false, 0, false, false, false, D::Normal, D::Normal},
        {"Ubicacion_Habitual", "Ubicación:", "", "", 15, 67, L::GeneralDatos, 66, L::GeneralDatos, false, 15, false, false, false, D::Normal, D::Normal},
        {"Procedencia", "Procedencia", "", "v_ta_rubros", 15, 68, L::GeneralDatos, 64, L::Observaciones, false, 4, false, false, false, D::Normal, D::Normal},
        {"URL1", "Información del producto en la web", "", "", 100, 69, L::Observaciones, N, L::Ninguno, false, 100, false, false, false, D::Normal, D::Normal},
        {"FhUltimoCosto", "Ult. Costo", "", "", 0, 70, L::Precios, 54, L::Precios, false, 0, false, false, false, D::Deshabilitado, D::Deshabilitado},
        {"FhAlta", "Alta", "", "", 0, 71, L::Precios, N, L::Ninguno, false, 0, false, false, false, D::Deshabilitado, D::Normal},
        {"NLCCuentaProveedor", "Cuenta Proveedor", "vt_proveedores", "vt_proveedores", 15, 72, L::NuevaListaCompras, 67, L::NuevaListaCompras, false, 15, false, true, false, D::Normal, D::Normal},
        {"NLCCodigoArt", "Código Articulo Proveedor", "", "", 25, 73, L::NuevaListaCompras, 68, L::NuevaListaCompras, false, 25, false, false, false, D::Normal, D::Normal},
        {"NLCCosto", "Costo", "", "", 0, 74, L::NuevaListaCompras, 69, L::NuevaListaCompras, false, 0, false, false, false, D::Normal, D::Normal},
        {"IdTarifaFlete", "Tarifa Flete", "", "V_TA_TARIFAFLETE", 0, N, L::Ninguno, 12, L::Precios, false, 0, false, false, false, D::Normal, D::Normal},
        {"Dto9", "", "", "", 0, N, L::Ninguno, 13, L::Precios, false, 0, false, false, false, D::Normal, D::Normal, "9"},
        {"Dto8", "", "", "", 0, N, L::Ninguno, 14, L::Precios, false, 0, false, false, false, D::Normal, D::Normal, "8"},
        {"Dto7", "", "", "", 0, N, L::Ninguno, 17, L::Precios, false, 0, false, false, false, D::Normal, D::Normal, "7"},
        {"Dto6", "", "", "", 0, N, L::Ninguno, 30, L::Precios, false, 0, false, false, false, D::Normal, D::Normal, "6"},
        {"FhDtoDesde", "Fecha Desde/Hasta", "", "fecha", 10, N, L::Ninguno, 44, L::Precios, false, 10, false, false, false, D::Normal, D::Normal},
        {"FhDtoHasta", "Hasta", "", "fecha", 10, N, L::Ninguno, 48, L::Precios, false, 10, false, false, false, D::Normal, D::Normal},
        {"PorcSeguro", "Seguro %", "", "", 0, N, L::Ninguno, 49, L::Precios, false, 0, false, false, false, D::Normal, D::Normal},
        {"StockOferta", "Stock Oferta", "", "", 0, N, L::Ninguno, 65, L::Precios, false, 0, false, false, false, D::Normal, D::Normal},
    };
    return mapa;
}

// Check boxes are numbered separately from the text fields, so index 3 here (Exento) has nothing
// to do with field 3 (IdRubro). The indexes run 0 to 14 in the standard window and 0 to 11 in the
// retail one; because PideMedidas is missing from retail, the boxes after it move down, as
// EnComodato does from 10 to 9.
const std::vector<CheckMapa>& MapaChecks() {
    // The last two values, the design states, may be left out and then default to Normal. The url1
    // row names the same column as the text field URL1, differing only in letter case, so that
    // column has an entry in both tables.
    static const std::vector<CheckMapa> mapa = {
        {"Suspendido", "De Baja / Bloqueado", 0, L::GeneralDatos, 0, L::GeneralDatos},
        {"UsaSerie", "Usa Nº Serie", 1, L::GeneralDatos, 1, L::GeneralDatos},
        {"UsaLote", "Usa Lote", 2, L::GeneralDatos, 2, L::GeneralDatos},
        {"Exento", "Es Exento de IVA", 3, L::Precios, 3, L::Precios},
        {"Perecedero", "Perecedero", 4, L::GeneralDatos, 4, L::GeneralDatos},
        {"Pesable", "Producto para Balanza", 5, L::GeneralDatos, 5, L::GeneralDatos},
        {"SuspendidoV", "Bloquear para Ventas", 6, L::GeneralDatos, 6, L::GeneralDatos},
        {"SuspendidoC", "Bloquear para Compras", 7, L::GeneralDatos, 7, L::GeneralDatos},
        {"UsaTalle", "Usa Talle", 8, L::GeneralDatos, 8, L::GeneralDatos, D::Oculto, D::Normal},
        {"PideMedidas", "Pide Medidas", 9, L::GeneralDatos, N, L::Ninguno},
        {"EnComodato", "En Comodato", 10, L::GeneralDatos, 9, L::GeneralDatos},
        {"PideEquivalencia", "Pide Equivalencia", 11, L::GeneralDatos, 10, L::GeneralDatos},
        {"NO_CONTROLA_STOCK", "NO Controla Stock", 12, L::GeneralDatos, 11, L::GeneralDatos},
        {"InsertaObserv", "Insertar al cargar un presupuesto", 13, L::Observaciones, N, L::Ninguno},
        {"url1", "Mostrar en tienda web", 14, L::GeneralDatos, N, L::Ninguno, D::Oculto, D::Normal},
    };
    return mapa;
}

// Walks the table from the top and returns the first match, so a column entered twice would hide
// its second row. Ignoring case matters because callers spell names differently: "UD_TTE" finds
// the row written "UD_Tte". The pointer refers into the static table and must not be deleted.
const CampoMapa* CampoDeColumna(const std::string& columna) {
    for (const auto& c : MapaCampos())
        if (platform::text::IEquals(c.dataField, columna)) return &c;
    // Columns bound only to a check box or to a coefficient box also end here, since neither is in
    // this table; a caller must test for null before using the row.
    return nullptr;
}

// Copies one window's half of the row into a common shape, so that callers need not choose between
// the paired members themselves. A row the window lacks still gives a result: Ancho in retail
// comes back with index -1 and place Ninguno but keeps its caption, so the index has to be tested
// first.
CampoEnVentana EnVentana(const CampoMapa& c, bool retail) {
    // The caption falls back to the shared one only when the retail caption is null, not when it
    // is an empty string; an empty one would blank the label. UMCB4 thus reads "Venta:" in the
    // standard window and "Unidad 4" in retail, while UMCB2 reads "Unidad 2" in both. The values
    // are positional and must follow the member order of CampoEnVentana.
    if (retail)
        return {c.indiceRetail, c.leyendaRetail ? c.leyendaRetail : c.leyenda, c.lugarRetail, c.tagRetail, c.maxLengthRetail, c.multilineaRetail, c.descripcionRetail,
                c.disenoRetail};
    // The same member order as the retail branch; a member added to CampoEnVentana has to be added
    // to both lists.
    return {c.indice, c.leyenda, c.lugar, c.tag, c.maxLength, c.multilinea, c.descripcion, c.diseno};
}

// The check box view carries no caption, because CheckMapa has a single one that serves both
// windows; it is read from the row itself.
CheckEnVentana EnVentana(const CheckMapa& c, bool retail) {
    if (retail) return {c.indiceRetail, c.lugarRetail, c.disenoRetail};
    return {c.indice, c.lugar, c.diseno};
}

// The size an array needs to be indexed by the map, taken as the highest index plus one rather
// than as a count of rows. The table has 84 rows, but the standard window gets 74 + 1 = 75 and the
// retail window 69 + 1 = 70. A gap in the numbering would be counted as an element too.
int CantidadTxtFields(bool retail) {
    int n = 0;
    // An absent field contributes -1 + 1 = 0, which can never raise the maximum, so no separate
    // test for it is needed.
    for (const auto& c : MapaCampos()) n = std::max(n, EnVentana(c, retail).indice + 1);
    return n;
}

// Works as CantidadTxtFields does, over the check boxes: 14 + 1 = 15 for the standard window and
// 11 + 1 = 12 for retail.
int CantidadChkFields(bool retail) {
    int n = 0;
    for (const auto& c : MapaChecks()) n = std::max(n, EnVentana(c, retail).indice + 1);
    return n;
}

// The result is only good for the window named by `retail`: Dto4 is 48 in the standard window and
// 32 in retail, where 48 is FhDtoHasta. Passing the wrong flag therefore gives another column's
// field instead of an error.
int IndiceTxtFields(const std::string& columna, bool retail) {
    const CampoMapa* c = CampoDeColumna(columna);
    // An unknown column gives the same -1 as a column the other window alone has, such as Ancho
    // asked for with `retail` set; callers cannot tell the two apart.
    if (!c) return -1;
    return retail ? c->indiceRetail : c->indice;
}

// Searches the check boxes only. For the column both tables hold, "URL1" gives 14 here and 69 from
// IndiceTxtFields, both in the standard window, so the caller has to know which kind of control it
// wants.
int IndiceChkFields(const std::string& columna, bool retail) {
    for (const auto& c : MapaChecks())
        if (platform::text::IEquals(c.dataField, columna)) return retail ? c.indiceRetail : c.indice;
    // Reached only when no row has the column; a row the window lacks has already returned its own
    // -1.
    return -1;
}

namespace {
// The first and last entries are swapped against the retail order, in step with the bar-code
// fields. In both windows coefficient i belongs to the code at field 34 + 2i and the unit at 35 +
// 2i: standard element 0 goes with CodigoBarra4 (34) and UMCB4 (35), element 3 with CodigoBarra1
// (40) and UMCB1 (41). Renumbering those fields means reordering these arrays.
const char* const kCoefEstandar[4] = {"CoefEAN4", "CoefEAN2", "CoefEAN3", "CoefEAN1"};
// Retail puts CodigoBarra1 at field 34 and CodigoBarra4 at 40, so here the order is the natural
// one.
const char* const kCoefRetail[4] = {"CoefEAN1", "CoefEAN2", "CoefEAN3", "CoefEAN4"};
}  // namespace

// Element 0 is CoefEAN4 in the standard window and CoefEAN1 in retail, while elements 1 and 2 are
// the same in both.
std::string ColumnaCoefEAN(int indice, bool retail) {
    // The bounds check keeps the array access within its four entries; an index outside 0 to 3
    // gives an empty name.
    if (indice < 0 || indice > 3) return {};
    return retail ? kCoefRetail[indice] : kCoefEstandar[indice];
}

// The inverse of ColumnaCoefEAN, made by asking it for each element in turn, so the two cannot
// disagree when the arrays change. "CoefEAN1" gives 3 in the standard window and 0 in retail; a
// name that is not one of the four, the empty one included, gives -1.
int IndiceCoefEAN(const std::string& columna, bool retail) {
    for (int i = 0; i < 4; ++i)
        if (platform::text::IEquals(ColumnaCoefEAN(i, retail), columna)) return i;
    return -1;
}

// The list follows table order, text fields first and then check boxes, and takes in columns that
// only one window shows. The coefficient columns are not in either table, so they are not in the
// list.
std::vector<std::string> ColumnasDelMapa() {
    std::vector<std::string> columnas;
    // Adds a column unless it is already listed in any letter case. This is what keeps URL1 and
    // url1 from appearing as two columns: the text field comes first, so its spelling stays and
    // the check box's is dropped. The search is linear, which is enough for a list of about a
    // hundred names.
    auto agrega = [&](const std::string& c) {
        for (const auto& ya : columnas)
            if (platform::text::IEquals(ya, c)) return;
        columnas.push_back(c);
    };
    // The filter looks at the standard place only, which suffices because the three NLC rows have
    // that place in both windows. Retail-only rows have Ninguno there and so pass.
    for (const auto& c : MapaCampos())
        if (c.lugar != Lugar::NuevaListaCompras) agrega(c.dataField);
    // Check boxes need no filter, since none of them sits in NuevaListaCompras.
    for (const auto& c : MapaChecks()) agrega(c.dataField);
    return columnas;
}

}  // namespace items::ventana
