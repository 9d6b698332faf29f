// The stock posting's movement row: what the rows of one posting share, what
// they change as they go, and the INSERT of one element of a grid line.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/ado/value.h"

namespace platform::ui {
class FlexGrid;
}

namespace vouchers::posteo_stock {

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

// The INSERT INTO Drelkamor of the element. Writes back into the grid's line:
// column 77 (an exit's element quantity), 11 (width 4), 79 ("0" when empty),
// 10 ("1" when empty). Reads the article's supplier account, cost and the
// lot's dispatch through the main connection.
std::string SentenciaMovimiento(platform::ui::FlexGrid& grid, const Comprobante& c, Estado& e, const Elemento& el);

// The keyword NULL or the value as an SQL text literal.
std::string LiteralCodigo(const Codigo& c);
// The code trimmed at the fixed width of its column (AnchoFijo).
std::string Ancho(const std::string& texto, int ancho);
// The text without apostrophes (the codes a caller may pass quoted).
std::string SinApostrofes(const std::string& texto);
// The value as an SQL text literal of the main connection.
std::string Texto(const std::string& valor);

}  // namespace vouchers::posteo_stock
