// The stock-movement row of one element of a voucher's article line: every
// column of Drelkamor with its source, as finished SQL literals.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/util/text.h"
#include "session/formatting.h"
#include "session/session_config.h"
#include "session/startup_values.h"
#include "session/statement_builder.h"
#include "vouchers/numbering/statements.h"
#include "vouchers/numbering/stock_helpers.h"
#include "vouchers/stock/stock_posting.h"

namespace vouchers::posteo_stock {

std::string Ancho(const std::string& texto, int ancho) {
    return platform::suite::AnchoFijo(platform::text::Trim(texto), ancho);
}

std::string SinApostrofes(const std::string& texto) {
    return platform::suite::gUtilGeneral().Reemplaza(texto, "'", "");
}

std::string Texto(const std::string& valor) { return database::gDBPrincipal().SQLTexto(valor); }

std::string LiteralCodigo(const Codigo& c) { return c.nulo ? std::string("NULL") : Texto(c.valor); }

namespace {

using platform::text::IEquals;
using platform::text::Trim;

std::string Numero(ado::Currency valor) { return database::gDBPrincipal().SQLImporte(ado::Value(valor)); }

// The whole number of a cell (Val): its leading number, rounded half to even.
double Entero(const std::string& celda) {
    return std::nearbyint(platform::suite::gUtilGeneral().ConvierteDoble(Trim(celda)));
}

// One row under construction: the element, the line's cells and what the
// columns before have worked out.
struct Movimiento {
    Movimiento(platform::ui::GrillaCeldas& g, const Comprobante& cpte, Estado& est, const Elemento& elemento)
        : grid(g), c(cpte), e(est), el(elemento), signo(ado::Currency::FromInt(elemento.signo)) {}

    platform::ui::GrillaCeldas& grid;
    const Comprobante& c;
    Estado& e;
    const Elemento& el;
    ado::Currency signo;
    std::string articulo;
    bool hayLote = false, haySerie = false;
    std::string despachoControl, despachoOrigen;  // the lot's import dispatch
    std::string unidad;                           // column 5, trimmed
    double lineaC = 0;                            // the line's quantity
    double Q = 0;                                 // the row's quantity, unsigned
    ado::Currency cantidad;                       // the row's quantity, signed
    std::string idUnidadBase;                     // worked out with CantidadUD; empty: not written

    std::string Cel(int col) const { return grid.TextMatrix(el.fila, col); }
    ado::Currency Imp(int col) const { return platform::suite::gUtilGeneral().ConvierteMoneda(Cel(col)); }
    void Pon(int col, const std::string& texto) { grid.SetTextMatrix(el.fila, col, texto); }
};

using Literal = std::optional<std::string>;  // nothing: the column is not written

// A code argument of the posting at the width of its column.
std::string LiteralAncho(const Codigo& c, int ancho) { return LiteralCodigo({false, c.nulo, Ancho(c.valor, ancho)}); }

// A deposit of the line: "ELDELGRID" is its own (column 6, else the default).
std::string DepositoDeLinea(const Movimiento& m, const Codigo& argumento) {
    std::string d = Trim(m.Cel(kDeposito));
    if (d.empty()) {
        if (!argumento.delGrid) return LiteralAncho(argumento, 4);
        d = m.c.depositoDefault;
    }
    return Texto(Ancho(d, 4));
}

std::string DepositoDestinoArgumento(const Movimiento& m) {
    return m.c.destino.delGrid ? DepositoDeLinea(m, m.c.destino) : LiteralAncho(m.c.destino, 4);
}

Literal Secuencia(Movimiento& m) {
    const double s = m.el.secuencia;
    if (s == std::floor(s)) return std::to_string(static_cast<long long>(s));
    return database::gDBPrincipal().SQLImporte(ado::Value(s));
}

// Pass 1 leaves the line's origin for the destination of pass 2.
Literal IdDeposito(Movimiento& m) {
    if (m.el.pasada != 1) return DepositoDestinoArgumento(m);
    const Comprobante& c = m.c;
    const std::string origen = (c.signoRemota == 1 && !c.deposito.delGrid) ? LiteralAncho(c.deposito, 4)
                                                                           : DepositoDeLinea(m, c.deposito);
    m.e.origenPorFila[m.el.fila] = origen;
    return origen;
}

Literal DepositoDestino(Movimiento& m) {
    if (!m.c.transferencia) return std::nullopt;
    if (m.el.pasada == 1) return DepositoDestinoArgumento(m);
    const auto it = m.e.origenPorFila.find(m.el.fila);
    return it == m.e.origenPorFila.end() ? std::string("NULL") : it->second;
}

// Column 90, else the dispatch of the lot when neither column 40 nor the
// argument names a customs office.
Literal ControladoPor(Movimiento& m) {
    const std::string col90 = Trim(m.Cel(kControladoPor));
    const std::string col40 = Trim(m.Cel(kLoteAduana));
    const std::string aduana = Trim(m.c.aduana);
    if (!col90.empty()) return Texto(col90);
    if (col40.empty() && aduana.empty()) return Texto(m.despachoControl);
    if (col40.empty()) return Texto(aduana);
    return Texto(col40);
}

Literal IdOrigen(Movimiento& m) {
    const std::string col39 = Trim(m.Cel(kLoteOrigen));
    const std::string origen = !col39.empty()                  ? col39
                               : !Trim(m.c.loteOrigen).empty() ? Trim(m.c.loteOrigen)
                                                               : Trim(m.despachoOrigen);
    return origen.empty() ? std::string("NULL") : Texto(Ancho(origen, 4));
}

// A transfer's entry of an article that asks no series takes none.
Literal NroSerie(Movimiento& m) {
    if (m.c.transferencia && m.el.signo == 1 && !m.el.pideSerie) return std::string("NULL");
    return m.haySerie ? Texto(platform::suite::gUtilGeneral().LargoMaximo(m.el.serie, 25)) : std::string("NULL");
}

// The element's quantity, or the line's; an exit in the base unit (or with
// coefficient 1) keeps its element quantity in column 77.
Literal Cantidad(Movimiento& m) {
    const Elemento& el = m.el;
    const double E = el.cantidad;
    m.Q = m.lineaC;
    if (el.signo == 1) {
        if (session::TextoABooleano(Trim(m.Cel(kTalle)), true))
            m.Q = E;
        else if (m.haySerie && !m.hayLote)
            m.Q = E;
        else if (!(el.pideSerie && (m.hayLote || m.haySerie)))
            m.Q = E;
        else if (el.elementos > 1)
            m.Q = 1;
    } else {
        // An empty or non-numeric coefficient counts as 1.
        const std::string coef = Trim(m.Cel(kCoeficiente));
        const bool coefUno = !platform::suite::UtilGeneral::EsNumero(coef, false) ||
                             platform::suite::gUtilGeneral().ConvierteDoble(coef) == 1;
        if ((E > 0 || m.hayLote || m.haySerie) && (IEquals(m.unidad, Trim(m.Cel(kUnidadBase))) || coefUno)) {
            m.Q = E;
            m.Pon(kCantElemento, ado::Value(E).AsText());
        }
    }
    m.cantidad = ado::Currency::FromDouble(m.Q) * m.signo;
    return Numero(m.cantidad);
}

// The quantity in the article's base unit, with the unit it is in.
Literal CantidadUD(Movimiento& m) {
    m.Pon(kUDEquiv, Ancho(m.Cel(kUDEquiv), 4));
    if (Trim(m.Cel(kUsaCantUD)).empty()) m.Pon(kUsaCantUD, "0");
    const std::string unidadBase = Trim(m.Cel(kUnidadBase));
    const bool lista = m.hayLote || m.haySerie;
    if (session::TextoABooleano(Trim(m.Cel(kUsaCantUD)), true)) {
        if (unidadBase.empty()) return std::nullopt;
        m.idUnidadBase = Texto(Ancho(unidadBase, 4));
        return Numero(m.Imp(kCantElemento) * m.signo);
    }
    if (m.c.confirmaUDEquiv) {
        m.idUnidadBase = Texto(Ancho(m.Cel(kUDEquiv), 4));
        return Numero(m.Imp(kCantEquiv) * m.signo);
    }
    if (!unidadBase.empty()) {
        m.idUnidadBase = Texto(Ancho(unidadBase, 4));
        if (lista || (m.el.signo == 1 && m.Q != 0 && m.Imp(kCantElemento) == ado::Currency()))
            return Numero(m.cantidad);
        return Numero(m.Imp(kCantElemento) * m.signo);
    }
    m.idUnidadBase = Texto(Ancho(m.unidad, 4));
    return Numero(lista ? m.cantidad : ado::Currency::FromDouble(m.lineaC) * m.signo);
}

Literal IdUnidadBase(Movimiento& m) {
    if (m.idUnidadBase.empty()) return std::nullopt;
    return m.idUnidadBase;
}

// The argument, or with "PorDefault" each article's supplier; kept for the
// rows after.
Literal CuentaProveedor(Movimiento& m) {
    std::string cuenta = Trim(m.c.cuenta);
    if (IEquals(cuenta, "PorDefault")) {
        ado::Value tipo = 8;
        cuenta = Trim(platform::suite::gUtilGeneral()
                          .ValorNoNulo(database::gDBPrincipal().DatosTabla("Quendaril", m.articulo, "CUENTAPROVEEDOR",
                                                                           "IDARTICULO", &tipo, {}, true, false))
                          .AsText());
        if (cuenta.empty()) cuenta = "NULL";
    }
    m.e.cuenta = cuenta;
    if (IEquals(cuenta, "NULL")) return std::nullopt;
    return Texto(cuenta);
}

Literal IdMotivoStock(Movimiento& m) {
    Codigo motivo = m.c.motivo;
    if (motivo.delGrid) motivo = {false, false, Ancho(m.Cel(kMotivo), 4)};
    motivo.valor = SinApostrofes(motivo.valor);
    m.e.motivo = motivo.nulo ? "NULL" : Ancho(motivo.valor, 4);
    return motivo.nulo ? std::string("NULL") : Texto(Ancho(motivo.valor, 4));
}

// Column 41, else the article's cost.
Literal Costo(Movimiento& m) {
    ado::Currency costo = m.Imp(kCosto);
    if (costo == ado::Currency()) {
        auto& util = platform::suite::gUtilGeneral();
        ado::Value tipo = 8;
        costo = util.ConvierteMoneda(
            util.ValorNoNulo(
                    database::gDBPrincipal().DatosTabla("Quendaril", m.articulo, "Costo", "idarticulo", &tipo, {},
                                                        false, false))
                .AsText());
    }
    return Numero(costo);
}

// The origin voucher: "ELDELGRID" reads column 37 (type, then number).
Literal TcOrigen(Movimiento& m) {
    Codigo tipo = m.c.tcOrigen;
    if (tipo.delGrid) tipo = {false, false, Trim(m.Cel(kCpteOrigen).substr(0, 4))};
    tipo.valor = SinApostrofes(tipo.valor);
    m.e.tcOrigen = tipo.nulo ? "NULL" : tipo.valor;
    return LiteralCodigo(tipo);
}

Literal CpteOrigen(Movimiento& m) {
    Codigo numero = m.c.cpteOrigen;
    if (numero.delGrid) {
        const std::string col37 = m.Cel(kCpteOrigen);
        numero = {false, false, Trim(col37.size() > 4 ? col37.substr(4, 13) : std::string())};
    }
    m.e.cpteOrigen = numero.nulo ? "NULL" : numero.valor;
    return LiteralCodigo(numero);
}

// Column 36, else the voucher's rate unless the line is exempt (-1).
Literal IVARI(Movimiento& m) {
    ado::Currency iva = m.Imp(kIVA);
    if (iva == ado::Currency() && Entero(m.Cel(kExento)) != -1) iva = ado::Currency::FromDouble(m.c.piva);
    return Numero(iva);
}

Literal IdTecnico(Movimiento& m) {
    if (IEquals(Trim(m.c.idTecnico), "NULL")) return std::nullopt;
    return Texto(Ancho(m.c.idTecnico, 4));
}

// An empty coefficient becomes 1 in the line.
Literal EquivUDBase(Movimiento& m) {
    if (Trim(m.Cel(kCoeficiente)).empty()) m.Pon(kCoeficiente, "1");
    return Numero(m.Imp(kCoeficiente));
}

// A line on loan (1) marks the voucher's.
Literal EnComodato(Movimiento& m) {
    const std::string literal = Numero(m.Imp(kComodato));
    if (!m.e.comodato && Entero(m.Cel(kComodato)) == 1) m.e.comodato = true;
    return literal;
}

// Packages to whole ones (halves to the even).
Literal CantBultos(Movimiento& m) {
    const double bultos = std::nearbyint(platform::suite::gUtilGeneral().ConvierteDoble(Trim(m.Cel(kBultos))));
    return Numero(ado::Currency::FromDouble(bultos) * m.signo);
}

// A column read from the line as an amount, times the row's sign or not.
template <int col>
Literal Importe(Movimiento& m) {
    return Numero(m.Imp(col));
}
template <int col>
Literal ImporteConSigno(Movimiento& m) {
    return Numero(m.Imp(col) * m.signo);
}
// A text column of the line at a fixed width.
template <int col, int ancho>
Literal TextoAncho(Movimiento& m) {
    return Texto(Ancho(m.Cel(col), ancho));
}

struct Columna {
    const char* campo;
    Literal (*fuente)(Movimiento&);
};

// Every column of Drelkamor in the order written, with its source. A source
// may read what the ones before it worked out (the quantities, the base unit).
const Columna kColumnas[] = {
    {"TC", [](Movimiento& m) -> Literal { return Texto(Ancho(m.c.tc, 4)); }},
    {"IdComprobante",
     [](Movimiento& m) -> Literal {
         return m.c.marcaNumero.empty() ? Texto(m.c.sucNroLetra) : std::string("IDCOMPROBANTE");
     }},
    {"IdComplemento", [](Movimiento& m) -> Literal { return m.c.compras ? Literal() : m.c.complemento; }},
    {"Secuencia", Secuencia},
    {"Fecha", [](Movimiento& m) -> Literal { return Texto(m.c.fecha); }},
    {"IdCaja",
     [](Movimiento&) -> Literal {
         return Trim(session::gCaja).empty() ? Literal() : Texto(Ancho(session::gCaja, 4));
     }},
    {"IdDeposito", IdDeposito},
    {"IDDEPOSITO_DESTINO", DepositoDestino},
    {"IdPosicion", [](Movimiento& m) -> Literal { return Texto(Trim(m.Cel(kPosicion))); }},
    {"IdArticulo", [](Movimiento& m) -> Literal { return Texto(m.articulo); }},
    {"Descripcion",
     [](Movimiento& m) -> Literal {
         return Texto(platform::suite::gUtilGeneral().LargoMaximo(Trim(m.Cel(kDescripcion)), m.c.lenDesc));
     }},
    {"NroLote",
     [](Movimiento& m) -> Literal {
         return m.hayLote ? Texto(platform::suite::gUtilGeneral().LargoMaximo(m.el.lote, 25)) : "NULL";
     }},
    {"ControladoPor", ControladoPor},
    {"IdOrigen", IdOrigen},
    {"NroSerie", NroSerie},
    {"IdUnidad", [](Movimiento& m) -> Literal { return m.unidad.empty() ? "NULL" : Texto(Ancho(m.unidad, 4)); }},
    {"Cantidad", Cantidad},
    {"CantidadUD", CantidadUD},
    {"IdUnidadBase", IdUnidadBase},
    {"CuentaProveedor", CuentaProveedor},
    {"IdMotivoStock", IdMotivoStock},
    {"PrecioVenta", Importe<kImporte>},
    {"Importe_S_Iva", Importe<kSinIVA>},
    {"Costo", Costo},
    {"Impuestos", [](Movimiento& m) -> Literal { return Numero(m.Imp(kImpuestos) + m.Imp(kITC)); }},
    {"DtoItem", Importe<kDto>},
    {"Tc_Origen", TcOrigen},
    {"IdComprobante_Origen", CpteOrigen},
    {"Id_Origen", Importe<kIdCpteOrigen>},
    {"IVARI", IVARI},
    {"IVARNI", Importe<kIVARNI>},
    {"IdTecnico", IdTecnico},
    {"EQUIV_UDBASE", EquivUDBase},
    {"IDINSERT", Importe<kIdInsert>},
    {"IDCOMPULSA", Importe<kIdCompulsa>},
    {"Oferta", Importe<kOferta>},
    {"IdVendedor", [](Movimiento& m) -> Literal { return Texto(m.c.idVendedor); }},
    {"Importe_Ud", Importe<kImporteUd>},
    {"Ud_Pr", TextoAncho<kUDP, 4>},
    {"UNEGOCIO", [](Movimiento&) -> Literal { return Texto(Ancho(session::gUnidadNegocio, 4)); }},
    {"ARTMONEDA", [](Movimiento& m) -> Literal { return Texto(Ancho(m.c.artMoneda, 4)); }},
    {"ARTCOTIZACION", [](Movimiento& m) -> Literal { return Numero(m.c.artCotizacion); }},
    {"EnComodato", EnComodato},
    // Kilograms and cubic metres to four decimals.
    {"CANT_BL", CantBultos},
    {"CANT_KG", ImporteConSigno<kKg>},
    {"CANT_M3", ImporteConSigno<kM3>},
};

}  // namespace

std::string SentenciaMovimiento(platform::ui::GrillaCeldas& grid, const Comprobante& c, Estado& e,
                                const Elemento& el) {
    Movimiento m(grid, c, e, el);
    m.articulo = Ancho(Trim(m.Cel(kCodigo)), 25);
    m.hayLote = !Trim(el.lote).empty();
    m.haySerie = !Trim(el.serie).empty();
    if (m.hayLote) numeracion::DatosDespachoLote(el.lote, m.despachoControl, m.despachoOrigen);
    m.unidad = Trim(m.Cel(kUnidad));
    m.lineaC = m.Imp(kCantidad).ToDouble();

    std::vector<session::ParCampoValor>& pares = session::gParesCampoValor();
    pares.clear();
    for (const Columna& columna : kColumnas)
        if (Literal literal = columna.fuente(m)) pares.push_back({columna.campo, std::move(*literal)});
    std::string sentencia = "INSERT INTO Drelkamor";
    if (c.marcaNumero.empty()) {
        session::ArmaValores(sentencia, pares, true);
        return sentencia;
    }
    session::ArmaSeleccion(sentencia, pares, true);
    return sentencia + numeracion::sql::DelNumeroDeLote(Ancho(c.tc, 4), c.marcaNumero);
}

}  // namespace vouchers::posteo_stock
