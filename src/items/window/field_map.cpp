#include "items/window/field_map.h"

#include "platform/util/text.h"

namespace items::ventana {

namespace {
using L = Lugar;
constexpr int N = -1;
}  // namespace

const std::vector<CampoMapa>& MapaCampos() {
    static const std::vector<CampoMapa> mapa = {
        {"IdArticulo", "Código Interno:", "Quendaril", "Quendaril", 25, 0, L::GeneralDatos, 0, L::GeneralRetail, false},
        {"descripcion", "Descripción:", "", "", 100, 1, L::GeneralDatos, 1, L::GeneralRetail, false},
        {"CodigoBarra", "EAN 13", "", "", 25, 2, L::CodigosBarra, 2, L::CodigosBarra, false},
        {"IdRubro", "Rubro:", "v_ta_rubros", "v_ta_rubros", 4, 3, L::GeneralDatos, 3, L::GeneralDatos, false},
        {"IdTipo", "Marca", "V_ta_tipoarticulo", "V_ta_tipoarticulo", 4, 4, L::GeneralDatos, 4, L::GeneralDatos, false},
        {"PuntoPedido", "Stock Mínimo :", "", "", 0, 5, L::GeneralDatos, 5, L::GeneralDatos, false},
        {"CuentaProveedor", "Proveedor:", "vt_proveedores", "vt_proveedores", 15, 6, L::GeneralDatos, 6, L::GeneralDatos, false},
        {"IdUnidad", "Unid de Medida:", "V_ta_unidad", "V_ta_unidad", 4, 7, L::GeneralDatos, 7, L::GeneralDatos, false},
        {"Costo", "Costo:", "", "", 0, 8, L::Precios, 8, L::Precios, false},
        {"Impuestos", "Impuestos:", "", "", 0, 9, L::Precios, 9, L::Precios, false},
        {"precio1", "", "", "", 0, 10, L::Precios, 10, L::Precios, false},
        {"precio2", "", "", "", 0, 11, L::Precios, 11, L::Precios, false},
        {"precio3", "", "", "", 0, 12, L::Precios, 55, L::Precios, false},
        {"precio4", "", "", "", 0, 13, L::Precios, 56, L::Ocultos, false},
        {"precio5", "", "", "", 0, 14, L::Precios, 57, L::Ocultos, false},
        {"PuntoMaximo", "Stock Máximo:", "", "", 0, 15, L::GeneralDatos, 15, L::GeneralDatos, false},
        {"Notas", "Especificaciones de Calidad / Recepcion", "", "", 0, 16, L::Observaciones, 16, L::Observaciones, true},
        {"PoliticaPrecios", "Politica de Precios", "V_ta_PoliticaPrecios", "", 0, 17, L::Precios, 61, L::Ocultos, false},
        {"TasaIVA", "Alicuota de IVA", "", "", 0, 18, L::Precios, 18, L::Precios, false},
        {"RutaImagen", "Ubicacion de la Imagen", "", "", 100, 19, L::Observaciones, 19, L::Observaciones, false},
        {"Observaciones", "Observaciones", "", "Quendaril", 0, 20, L::Observaciones, 20, L::Precios, true},
        {"CuentaContable", "Ventas", "MA_CUENTAS", "MA_CUENTAS", 15, 21, L::Imputacion, 21, L::MasDatos, false},
        {"CuentaContableC", "Compras", "MA_CUENTAS", "MA_CUENTAS", 15, 22, L::Imputacion, 22, L::MasDatos, false},
        {"IdFamilia", "Familia:", "V_TA_FAMILIAS", "V_TA_FAMILIAS", 15, 23, L::GeneralDatos, 23, L::GeneralDatos, false},
        {"UD_CPRA", "Compra:", "V_ta_unidad", "V_ta_unidad", 4, 24, L::MasDatos, 24, L::MasDatos, false},
        {"UD_STOCK", "Stock:", "V_ta_unidad", "V_ta_unidad", 4, 25, L::MasDatos, 25, L::MasDatos, false},
        {"CodigoBarraDun", "DUN14", "", "", 25, 26, L::CodigosBarra, 26, L::CodigosBarra, false},
        {"UD_Tte", "Pedido/Tte", "V_ta_unidad", "V_ta_unidad", 4, 27, L::MasDatos, 27, L::MasDatos, false},
        {"DescripAbrev", "Abreviada:", "", "", 100, 28, L::GeneralDatos, 28, L::GeneralDatos, false},
        {"CostoInsumos", "Costo de Insumos:", "", "", 4, 29, L::Insumos, 29, L::Insumos, false},
        {"precio6", "", "", "", 0, 30, L::Precios, 58, L::Ocultos, false},
        {"precio7", "", "", "", 0, 31, L::Precios, 59, L::Ocultos, false},
        {"UTILIDAD", "Utilidad (Mark UP) ", "", "", 0, 32, L::Precios, 62, L::Ocultos, false},
        {"IdCategoria", "Categorías:", "V_TA_CATEGORIAarticulo", "V_TA_CATEGORIAarticulo", 0, 33, L::Precios, 33, L::GeneralDatos, true},
        {"CodigoBarra4", "Código 4", "", "", 25, 34, L::CodigosBarra, 40, L::CodigosBarra, false},
        {"UMCB4", "Venta:", "V_ta_unidad", "V_ta_unidad", 4, 35, L::MasDatos, 41, L::CodigosBarra, false},
        {"CodigoBarra2", "Código 2", "", "", 25, 36, L::CodigosBarra, 36, L::CodigosBarra, false},
        {"UMCB2", "Unidad 2", "V_ta_unidad", "V_ta_unidad", 4, 37, L::CodigosBarra, 37, L::CodigosBarra, false},
        {"CodigoBarra3", "Código 3", "", "", 25, 38, L::CodigosBarra, 38, L::CodigosBarra, false},
        {"UMCB3", "Unidad 3", "V_ta_unidad", "V_ta_unidad", 4, 39, L::CodigosBarra, 39, L::CodigosBarra, false},
        {"CodigoBarra1", "Código 1", "", "", 25, 40, L::CodigosBarra, 34, L::CodigosBarra, false},
        {"UMCB1", "Unidad 1", "V_ta_unidad", "V_ta_unidad", 4, 41, L::CodigosBarra, 35, L::CodigosBarra, false},
        {"Kilos", "Kilos", "", "", 0, 42, L::GeneralDatos, 42, L::GeneralDatos, false},
        {"M3", "M3", "", "", 0, 43, L::GeneralDatos, 43, L::GeneralDatos, false},
        {"precio8", "", "", "", 0, 44, L::Precios, 60, L::Ocultos, false},
        {"Dto1", "Descuentos %.", "", "", 0, 45, L::Precios, 45, L::Precios, false},
        {"Dto2", "", "", "", 0, 46, L::Precios, 46, L::Precios, false},
        {"Dto3", "", "", "", 0, 47, L::Precios, 47, L::Precios, false},
        {"Dto4", "", "", "", 0, 48, L::Precios, 32, L::Precios, false},
        {"Dto5", "", "", "", 0, 49, L::Precios, 31, L::Precios, false},
        {"Rec1", "Recargos %.", "", "", 0, 50, L::Precios, 50, L::Precios, false},
        {"Rec2", "", "", "", 0, 51, L::Precios, 51, L::Precios, false},
        {"Rec3", "", "", "", 0, 52, L::Precios, 52, L::Precios, false},
        {"Presentacion", "Presentacion:", "", "", 100, 53, L::GeneralDatos, 53, L::GeneralDatos, false},
        {"CodigoArtProveedor", "Codigo Proveedor:", "", "", 15, 54, L::GeneralDatos, 63, L::GeneralDatos, false},
        {"Ancho", "Ancho", "", "", 0, 55, L::Medidas, N, L::Ninguno, false},
        {"Espesor", "Espesor", "", "", 0, 56, L::Medidas, N, L::Ninguno, false},
        {"Largo", "Largo ML", "", "", 0, 57, L::Medidas, N, L::Ninguno, false},
        {"Utl_P1", "", "", "", 0, 58, L::Precios, N, L::Ninguno, false},
        {"Utl_P2", "", "", "", 0, 59, L::Precios, N, L::Ninguno, false},
        {"Utl_P3", "", "", "", 0, 60, L::Precios, N, L::Ninguno, false},
        {"Utl_P4", "", "", "", 0, 61, L::Precios, N, L::Ninguno, false},
        {"Utl_P5", "", "", "", 0, 62, L::Precios, N, L::Ninguno, false},
        {"Utl_P6", "", "", "", 0, 63, L::Precios, N, L::Ninguno, false},
        {"Utl_P7", "", "", "", 0, 64, L::Precios, N, L::Ninguno, false},
        {"Utl_P8", "", "", "", 0, 65, L::Precios, N, L::Ninguno, false},
        {"ITC", "ITC:", "", "", 0, 66, L::Precios, N, L::Ninguno, false},
        {"Ubicacion_Habitual", "Ubicación:", "", "", 15, 67, L::GeneralDatos, 66, L::GeneralDatos, false},
        {"Procedencia", "Procedencia", "", "v_ta_rubros", 15, 68, L::GeneralDatos, 64, L::Observaciones, false},
        {"URL1", "Información del producto en la web", "", "", 100, 69, L::Observaciones, N, L::Ninguno, false},
        {"FhUltimoCosto", "Ult. Costo", "", "", 0, 70, L::Precios, 54, L::Precios, false},
        {"FhAlta", "Alta", "", "", 0, 71, L::Precios, N, L::Ninguno, false},
        {"NLCCuentaProveedor", "Cuenta Proveedor", "vt_proveedores", "vt_proveedores", 15, 72, L::NuevaListaCompras, 67, L::NuevaListaCompras, false},
        {"NLCCodigoArt", "Código Articulo Proveedor", "", "", 25, 73, L::NuevaListaCompras, 68, L::NuevaListaCompras, false},
        {"NLCCosto", "Costo", "", "", 0, 74, L::NuevaListaCompras, 69, L::NuevaListaCompras, false},
        {"IdTarifaFlete", "Tarifa Flete", "", "V_TA_TARIFAFLETE", 0, N, L::Ninguno, 12, L::Precios, false},
        {"Dto9", "", "", "", 0, N, L::Ninguno, 13, L::Precios, false},
        {"Dto8", "", "", "", 0, N, L::Ninguno, 14, L::Precios, false},
        {"Dto7", "", "", "", 0, N, L::Ninguno, 17, L::Precios, false},
        {"Dto6", "", "", "", 0, N, L::Ninguno, 30, L::Precios, false},
        {"FhDtoDesde", "Fecha Desde/Hasta", "", "fecha", 10, N, L::Ninguno, 44, L::Precios, false},
        {"FhDtoHasta", "", "", "fecha", 10, N, L::Ninguno, 48, L::Precios, false},
        {"PorcSeguro", "Seguro %", "", "", 0, N, L::Ninguno, 49, L::Precios, false},
        {"StockOferta", "Stock Oferta", "", "", 0, N, L::Ninguno, 65, L::Precios, false},
    };
    return mapa;
}

const std::vector<CheckMapa>& MapaChecks() {
    static const std::vector<CheckMapa> mapa = {
        {"Suspendido", "De Baja / Bloqueado", 0, L::GeneralDatos, 0, L::GeneralDatos},
        {"UsaSerie", "Usa Nº Serie", 1, L::GeneralDatos, 1, L::GeneralDatos},
        {"UsaLote", "Usa Lote", 2, L::GeneralDatos, 2, L::GeneralDatos},
        {"Exento", "Es Exento de IVA", 3, L::Precios, 3, L::Precios},
        {"Perecedero", "Perecedero", 4, L::GeneralDatos, 4, L::GeneralDatos},
        {"Pesable", "Producto para Balanza", 5, L::GeneralDatos, 5, L::GeneralDatos},
        {"SuspendidoV", "Bloquear para Ventas", 6, L::GeneralDatos, 6, L::GeneralDatos},
        {"SuspendidoC", "Bloquear para Compras", 7, L::GeneralDatos, 7, L::GeneralDatos},
        {"UsaTalle", "Usa Talle", 8, L::GeneralDatos, 8, L::GeneralDatos},
        {"PideMedidas", "Pide Medidas", 9, L::GeneralDatos, N, L::Ninguno},
        {"EnComodato", "En Comodato", 10, L::GeneralDatos, 9, L::GeneralDatos},
        {"PideEquivalencia", "Pide Equivalencia", 11, L::GeneralDatos, 10, L::GeneralDatos},
        {"NO_CONTROLA_STOCK", "NO Controla Stock", 12, L::GeneralDatos, 11, L::GeneralDatos},
        {"InsertaObserv", "Insertar al cargar un presupuesto", 13, L::Observaciones, N, L::Ninguno},
        {"url1", "Mostrar en tienda web", 14, L::GeneralDatos, N, L::Ninguno},
    };
    return mapa;
}

const CampoMapa* CampoDeColumna(const std::string& columna) {
    for (const auto& c : MapaCampos())
        if (platform::text::IEquals(c.dataField, columna)) return &c;
    return nullptr;
}

int IndiceTxtFields(const std::string& columna, bool retail) {
    const CampoMapa* c = CampoDeColumna(columna);
    if (!c) return -1;
    return retail ? c->indiceRetail : c->indice;
}

int IndiceChkFields(const std::string& columna, bool retail) {
    for (const auto& c : MapaChecks())
        if (platform::text::IEquals(c.dataField, columna)) return retail ? c.indiceRetail : c.indice;
    return -1;
}

namespace {
const char* const kCoefEstandar[4] = {"CoefEAN4", "CoefEAN2", "CoefEAN3", "CoefEAN1"};
const char* const kCoefRetail[4] = {"CoefEAN1", "CoefEAN2", "CoefEAN3", "CoefEAN4"};
}  // namespace

std::string ColumnaCoefEAN(int indice, bool retail) {
    if (indice < 0 || indice > 3) return {};
    return retail ? kCoefRetail[indice] : kCoefEstandar[indice];
}

int IndiceCoefEAN(const std::string& columna, bool retail) {
    for (int i = 0; i < 4; ++i)
        if (platform::text::IEquals(ColumnaCoefEAN(i, retail), columna)) return i;
    return -1;
}

std::vector<std::string> ColumnasDelMapa() {
    std::vector<std::string> columnas;
    auto agrega = [&](const std::string& c) {
        for (const auto& ya : columnas)
            if (platform::text::IEquals(ya, c)) return;
        columnas.push_back(c);
    };
    for (const auto& c : MapaCampos())
        if (c.lugar != Lugar::NuevaListaCompras) agrega(c.dataField);
    for (const auto& c : MapaChecks()) agrega(c.dataField);
    return columnas;
}

}  // namespace items::ventana
