// The articles stage of the stored-voucher loader: the driver that walks the
// stored article lines into the articles grid, and the rules each line's row
// is worked out by. The rules are plain functions over the stored values (raw
// where a Null matters), the settings and the running program's name; they
// answer the quantities and the cells to write, in the order they are written
// (a later write of the same column replaces an earlier one). Numbers in cells
// are plain text with the station's decimal separator.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/ado/value.h"

namespace vouchers {
class ClsCmnCptes;
}
namespace platform::ui {
class GrillaCeldas;
}

namespace vouchers::carga {

struct EstadoCarga;

// One cell of the row being filled: column and text.
using Celda = std::pair<int, std::string>;
using Celdas = std::vector<Celda>;

// A stored quantity as read raw: nullopt for a Null.
using CantidadCruda = std::optional<double>;

// A number as a cell holds it ("6", "-2,5" with a comma station).
std::string TextoCelda(double numero);
// A field's value as a cell holds it, trimmed; "" for a Null.
std::string TextoCelda(const ado::Value& valor);

// A stored value that is Null or Empty.
bool Nulo(const ado::Value& v);
// A field's raw value.
const ado::Value& Crudo(const ado::Recordset& rs, const char* campo);
// A cell's text read as a number; anything else raises error 13.
double NumeroDeCelda(const std::string& texto);
// The cells of a rule into the grid's last row, each one step.
void EscribeFila(platform::ui::GrillaCeldas& g, const Celdas& celdas);

// What every rule reads of the load.
struct ContextoLinea {
    std::string TC;           // stored voucher's type, as passed
    std::string CpteDestino;  // type of the voucher being made
    std::string Programa;     // running program's name
};

// ---- Applied and pending quantities ----

struct DatosAplicacion : ContextoLinea {
    bool Compras = false;
    bool EntregaParcialRemito = false;
    bool DescargaStockRemitos = false;
    CantidadCruda IdReparto;  // the header's, raw
    CantidadCruda Cantidad, Cantidadpreparada, CANTIDADAFACTURAR;
};

struct Cantidades {
    double Aplicada = 0;
    double Pendiente = 0;
};

// What is still to deliver of the line's article (CantRepartoPend), handing
// back what was delivered.
using PendientePorReparto = std::function<double(double& entregado)>;
// What other vouchers already took of the line's article (the application view).
using AplicadaDeVista = std::function<double()>;

// The line's applied and pending quantities. A Null Cantidad or
// Cantidadpreparada taken as a quantity raises error 94.
Cantidades AplicadaYPendiente(const DatosAplicacion& d, const PendientePorReparto& porReparto,
                              const AplicadaDeVista& deVista);

// "SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION WHERE ..." for the
// stored voucher's type and number and the article.
std::string SentenciaAplicada(const std::string& TC, const std::string& SucNroLetra, const std::string& IdArticulo);

// ---- Identity, units and quantities ----

struct DatosIdentidad : ContextoLinea {
    bool esModificacion = false;
    bool NoConvertirBLaKG = false;
    bool FacturaNPPreparadas = false;
    std::string UnidadKG;  // gUnidadMedidaKG
    // The stored line.
    ado::Value IdArticulo, Descripcion, TCLinea, IdUnidad, IdUnidadBase, Secuencia;
    ado::Value Cantidad, CANT_KG, CANTIDADAFACTURAR, CantidadUd;
    double Pendiente = 0;
    // Column 12 as the row holds it before the line.
    std::string EquivalentePrevio;
};

// An order line in kilograms sold in another unit, neither modified nor kept
// out of the conversion by the setting.
bool CasoKilos(const ado::Value& TCLinea, const ado::Value& IdUnidadBase, const ado::Value& IdUnidad,
               const std::string& UnidadKG, bool esModificacion, bool NoConvertirBLaKG);

// Columns 0, 1, 5, 70, 98, 8, 11 and 12. Sets EsDevolucion for a delivery
// note made into a credit note; in return mode the applied quantity comes
// back negated. A Null Cantidad used in a sum raises error 13.
Celdas IdentidadYCantidades(const DatosIdentidad& d, bool& EsDevolucion, double& Aplicada);

// ---- Amounts, discount, list, loan and deposit ----

struct DatosImportes {
    bool ConvertirMoneda = false;
    bool PreciosFinales = false;
    bool EsSistemaCompras = false;
    bool PideDeposito = false;
    // The stored line, raw.
    ado::Value Importe, Importe_S_IVA, Impuestos, Exento, PorcDto, idLista, IdDeposito;
    // The header, raw.
    ado::Value Cotizacion, CondicionIva, EnComodato;
};

// Columns 17, 30, 14, 2, 91 and 6 as their conditions allow. `letra` gives
// the voucher letter from the company's and the header's IVA conditions; it
// is asked only for a taxed line.
Celdas ImportesDeLinea(const DatosImportes& d, const std::function<std::string()>& letra);

// ---- The article's master data ----

struct DatosArticulo : ContextoLinea {
    bool LoteAutomatico = false;  // either automatic-lot setting
    double IVAGeneral = 0;        // the voucher class's general rate
    // The article, raw.
    ado::Value UsaSerie, UsaLote, Perecedero, UsaTalle, PIDEEQUIVALENCIA, pesable;
    ado::Value Presentacion, codigobarra, CuentaContable, CodigoArtProveedor, TasaIVA;
    std::string TipoDescripcion;  // the type's description, "" without one
    // The stored line, raw.
    ado::Value AlicIVA, Importe_S_IVA;
};

// Columns 22 and 23 and then those of the master data and the IVA rate.
Celdas DatosMaestros(const DatosArticulo& d);

// ---- The stage ----

// The stored article lines into the articles grid.
void CargaLineasArticulos(EstadoCarga& s);

}  // namespace vouchers::carga
