// The stock posting's movement row: what the rows of one posting share, what
// they change as they go, and the INSERT of one element of a grid line.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/ado/value.h"

namespace platform::ui {
class GrillaCeldas;
}

namespace vouchers::posteo_stock {

// The columns of a voucher's articles grid the rows read or write.
enum Col : int {
    kCodigo = 0, kDescripcion = 1, kPosicion = 4, kUnidad = 5, kDeposito = 6, kCantidad = 8,
    kCoeficiente = 10, kUDEquiv = 11, kCantEquiv = 12, kDto = 14, kUDP = 15, kImporteUd = 16,
    kImporte = 17, kExento = 19, kSinIVA = 20, kPideSerie = 22, kPideLote = 23, kLotes = 24, kSeries = 25,
    kIVA = 36, kCpteOrigen = 37, kIdCpteOrigen = 38, kLoteOrigen = 39, kLoteAduana = 40, kCosto = 41,
    kProducido = 31, kImpuestos = 43, kUnidadBase = 44, kIVARNI = 48, kPerecedero = 49, kTalle = 64, kM3 = 65, kBultos = 66,
    kKg = 67, kCantElemento = 77, kUsaCantUD = 79, kIdInsert = 83, kIdCompulsa = 84, kOferta = 88,
    kMotivo = 89, kControladoPor = 90, kComodato = 91, kITC = 96,
};

// A code argument as the posting keeps it: taken from each grid line
// ("ELDELGRID"), the keyword NULL, or a value (without quotes).
struct Codigo {
    bool delGrid = false;
    bool nulo = false;
    std::string valor;
};

// The voucher-level values every row reads, prepared by the posting.
struct Comprobante {
    std::string tc;           // as passed
    std::string sucNroLetra;  // 13 characters
    // As statements, with a number the program handed out: the mark under
    // which the batch takes the voucher's number as it runs, its rows reading
    // it back; "" when the rows carry sucNroLetra itself.
    std::string marcaNumero;
    std::string complemento;  // a whole number; written unless `compras`
    std::string fecha;        // YYYYMMDD
    bool compras = false;     // the type's system is "COMPRAS"
    bool transferencia = false;
    bool confirmaUDEquiv = false;
    int16_t signoRemota = 0;
    Codigo deposito, destino, motivo, tcOrigen, cpteOrigen;
    std::string depositoDefault;  // for a line without its own under "ELDELGRID"
    std::string cuenta;           // the argument Cuenta
    std::string idTecnico, aduana, loteOrigen, idVendedor, artMoneda;
    ado::Currency artCotizacion;
    int lenDesc = 100;
    double piva = 0;
    bool muestraCartel = false;
};

// What the rows change as they go.
struct Estado {
    std::string cuenta;                         // the supplier account last resolved
    bool comodato = false;                      // a line on loan was written
    std::map<int, std::string> origenPorFila;   // each line's deposit literal of pass 1
    std::string motivo, tcOrigen, cpteOrigen;   // as the last row wrote them ("NULL" for none)
};

// One element of a grid line.
struct Elemento {
    int fila = 0;
    int pasada = 1;
    int signo = 1;
    double secuencia = 0;
    std::string lote, serie;
    double cantidad = 0;
    int32_t elementos = 1;  // the line's element count
    bool pideSerie = false;
};

// What a pass reads of the j-th element of a grid line: the j-th entries of
// its lot list (column 24) and of its series or quantity list (column 25).
struct Lectura {
    int fila = 0;
    std::string e24, e25;
    int32_t elementos = 1;  // the line's element count
    bool transferencia = false;
    std::string loteFijo;   // the argument LoteFijo
};

// The element as its row is written; `salta` when it writes none.
struct Leido {
    std::string lote, serie;
    double cantidad = 0;
    bool salta = false;
};

// An entry: a perishable line takes its lot (else the fixed lot); a size line
// the lot and quantity of each size; a series line the series, one each (a
// transfer's "lot<255>series" with its quantity); a lot line each lot's
// quantity, a quantity 0 writing nothing when the article asks for lots and
// the line's quantity when it does not.
Leido ElementoDeEntrada(const platform::ui::GrillaCeldas& grid, const Lectura& l);
// An exit: the lot (a size line's without its closing mark) or
// "lot<255>series" split, with its quantity; a quantity 0 writes nothing. A
// blank size cell (64) becomes "0".
Leido ElementoDeSalida(platform::ui::GrillaCeldas& grid, const Lectura& l);
// Whether the line has another element after the j-th: an entry's lots also
// stop at the line's quantity.
bool OtroElemento(const platform::ui::GrillaCeldas& grid, int fila, int signo, int j, int32_t elementos);

// The INSERT INTO Drelkamor of the element (an INSERT … SELECT of the
// number taken under `c.marcaNumero` when there is one). Writes back into the grid's line:
// column 77 (an exit's element quantity), 11 (width 4), 79 ("0" when empty),
// 10 ("1" when empty). Reads the article's supplier account, cost and the
// lot's dispatch through the main connection.
std::string SentenciaMovimiento(platform::ui::GrillaCeldas& grid, const Comprobante& c, Estado& e,
                                const Elemento& el);

// The keyword NULL or the value as an SQL text literal.
std::string LiteralCodigo(const Codigo& c);
// The code trimmed at the fixed width of its column (AnchoFijo).
std::string Ancho(const std::string& texto, int ancho);
// The text without apostrophes (the codes a caller may pass quoted).
std::string SinApostrofes(const std::string& texto);
// The value as an SQL text literal of the main connection.
std::string Texto(const std::string& valor);

}  // namespace vouchers::posteo_stock
