// The stored-voucher loader's working parts: the state one
// AsignarDatosComprobante call shares between its stages, the statements it
// reads the stored voucher with, and the stages themselves. Every stage runs
// its cell writes and statements as steps under the loader's handler (the
// error box under "AsignarDatosComprobante": retry runs the step again, ignore
// goes on with the next one, any other answer ends the load).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ado/ado.h"
#include "platform/vb/resume.h"

namespace platform::ui {
class GrillaCeldas;
}
namespace vouchers {
class ClsCmnCptes;
}

namespace vouchers::carga {

inline constexpr const char* kRutinaCarga = "AsignarDatosComprobante";

// One load: the caller's arguments, the settings read once, and what the
// stages hand each other.
struct EstadoCarga {
    // Arguments.
    std::string& TC;
    std::string& SucNroLetra;
    std::string& IdComplemento;
    platform::ui::GrillaCeldas& MSFlexGrid1;  // tasks
    platform::ui::GrillaCeldas& MSFlexGrid2;  // articles
    platform::ui::GrillaCeldas& MSFlexGrid3;  // other concepts
    bool Compras;
    std::string& Proveedor;
    int16_t& IdRepartoRM;
    bool ConvertirMoneda;
    std::string& WhrTareas;
    std::string& CpteDestino;
    std::string& LetraDestino;
    bool esModificacion;
    std::string& WhrInsumos;

    // Settings of group DATOS, on when "SI" (letter case ignored).
    bool PideBultosAPP = false;
    bool NoConvertirBLaKG = false;
    bool FacturaNPPreparadas = false;
    bool PreciosFinales = false;
    bool DescargaStockRemitos = false;
    bool EntregaParcialRemito = true;

    // Shared by the stages.
    std::string Complemento;  // the complement's digits (sales)
    bool EsDevolucion = false;
    int16_t LimiteLineas = 9999;
    std::string PrefijoTablas;
    std::string FiltroCpte;
    std::string OrdenCpte;
    bool EsSistemaCompras = false;
    ado::Recordset LrcsCabecera;
    ado::Recordset LrcsTareas;
    ado::Recordset LrcsInsumos;
    ado::Recordset LrcsOtrosConceptos;
    ado::Recordset LrcsArticulo = ado::Recordset::Nothing();
    int16_t LineasCargadas = 0;
    bool PrimeraFila = false;
    int16_t EstadoUnidadNegocio = 1;
    // The class the load runs for (NPP_Cliente, CantRepartoPend, the IVA rate).
    ClsCmnCptes* Clase = nullptr;

    // The article line being loaded: its quantities, the deposit setting read
    // for it, and what later stages read of its article after the lookup.
    double Aplicada = 0;
    double Pendiente = 0;
    bool PideDeposito = false;
    bool ArticuloEncontrado = false;
    std::string DescripAbrevArticulo;
    std::string ProcedenciaArticulo;
};

// One step under the loader's handler; leaving ends the load (vb::ExitRoutine).
void Paso(const vb::Step& paso);
// The operator's answer to an error of the load.
int InformaError(const vb::ErrObject& error);

// ---- Statements ----

// The whole number a complement reads as, written as its digits; nullopt for
// an empty text or anything else.
std::optional<std::string> ComplementoEntero(const std::string& complemento);
// "SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC=… AND LETRA=… ORDER BY ID".
std::string SentenciaLimiteLineas(const std::string& CpteDestino, const std::string& LetraDestino);
// The WHERE text of the stored voucher's rows: type (4 characters) and number,
// then the complement (sales, its digits) or the supplier (purchases).
std::string FiltroComprobante(const std::string& TC, const std::string& SucNroLetra, const std::string& Complemento,
                              bool Compras, const std::string& Proveedor);
inline constexpr const char* kOrdenCpte = " ORDER BY ID ";
// "SELECT * FROM " + prefix + table + "  " + filter: the head of every read.
std::string Desde(const std::string& Prefijo, const std::string& Tabla, const std::string& Filtro);

// The two choices of the article-lines statement.
struct OpcionesInsumos {
    bool FacturaNPPreparadas = false;
    bool OrdenaPorCodigo = false;
    bool EsPedido = false;  // TC is "NP"
    bool EsSistemaCompras = false;
};
// The first article-lines statement, read with the caller's WhrInsumos.
std::string SentenciaInsumos(const std::string& Q, const std::string& WhrInsumos, const OpcionesInsumos& o);
// The second one, for an order made into an invoice: never WhrInsumos.
std::string SentenciaInsumosFactura(const std::string& Q, const OpcionesInsumos& o);
// An order ("NP") made into an invoice ("FC", "FP").
bool PedidoAFactura(const std::string& TC, const std::string& CpteDestino);

// ---- Stages ----

// Lines per sheet of the destination: 9999 without a row.
void LeeLimiteLineas(EstadoCarga& s);
// The table prefix, filter and order.
void ArmaFiltro(EstadoCarga& s);
// The repair of a stored order of branch 9999, all or nothing.
void ReparaPedido(EstadoCarga& s);
// The header, tasks, article lines and other concepts.
void AbreOrigen(EstadoCarga& s);
// The tasks grid.
void CargaTareas(EstadoCarga& s);
// The other-concepts grid.
void CargaOtrosConceptos(EstadoCarga& s);

}  // namespace vouchers::carga
