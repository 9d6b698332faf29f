// The stock-movement row of one element of a voucher's article line: every
// column of Drelkamor with its source, as finished SQL literals.
#include <cmath>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "session/formatting.h"
#include "session/session_config.h"
#include "session/startup_values.h"
#include "session/statement_builder.h"
#include "vouchers/numbering/stock_helpers.h"
#include "vouchers/stock/stock_posting.h"

namespace vouchers::posteo_stock {

namespace {

using platform::text::IEquals;
using platform::text::Trim;

// Grid columns the row reads or writes.
enum Col : int {
    kCodigo = 0, kDescripcion = 1, kPosicion = 4, kUnidad = 5, kDeposito = 6, kCantidad = 8,
    kCoeficiente = 10, kUDEquiv = 11, kCantEquiv = 12, kDto = 14, kUDP = 15, kImporteUd = 16,
    kImporte = 17, kExento = 19, kSinIVA = 20, kIVA = 36, kCpteOrigen = 37, kIdCpteOrigen = 38,
    kLoteOrigen = 39, kLoteAduana = 40, kCosto = 41, kImpuestos = 43, kUnidadBase = 44, kIVARNI = 48,
    kTalle = 64, kM3 = 65, kBultos = 66, kKg = 67, kCantElemento = 77, kUsaCantUD = 79, kIdInsert = 83,
    kIdCompulsa = 84, kOferta = 88, kMotivo = 89, kControladoPor = 90, kComodato = 91, kITC = 96,
};

std::string Numero(ado::Currency valor) { return database::gDBPrincipal().SQLImporte(ado::Value(valor)); }

// The whole number of a cell (Val): its leading number, rounded half to even.
double Entero(const std::string& celda) {
    return std::nearbyint(platform::suite::gUtilGeneral().ConvierteDoble(Trim(celda)));
}

}  // namespace

std::string Ancho(const std::string& texto, int ancho) { return platform::suite::AnchoFijo(Trim(texto), ancho); }

std::string SinApostrofes(const std::string& texto) {
    return platform::suite::gUtilGeneral().Reemplaza(texto, "'", "");
}

std::string Texto(const std::string& valor) { return database::gDBPrincipal().SQLTexto(valor); }

std::string LiteralCodigo(const Codigo& c) { return c.nulo ? std::string("NULL") : Texto(c.valor); }

std::string SentenciaMovimiento(platform::ui::FlexGrid& grid, const Comprobante& c, Estado& e, const Elemento& el) {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    const int f = el.fila;
    auto cel = [&](int col) { return grid.TextMatrix(f, col); };
    auto imp = [&](int col) { return util.ConvierteMoneda(cel(col)); };
    const ado::Currency signo = ado::Currency::FromInt(el.signo);

    std::vector<session::ParCampoValor>& pares = session::gParesCampoValor();
    pares.clear();
    auto agrega = [&](const char* campo, std::string literal) { pares.push_back({campo, std::move(literal)}); };

    const std::string codigo = Trim(cel(kCodigo));
    const std::string articulo = Ancho(codigo, 25);

    agrega("TC", Texto(Ancho(c.tc, 4)));
    agrega("IdComprobante", Texto(c.sucNroLetra));
    if (!c.compras) agrega("IdComplemento", c.complemento);
    {
        const double s = el.secuencia;
        agrega("Secuencia", s == std::floor(s) ? std::to_string(static_cast<long long>(s))
                                               : db.SQLImporte(ado::Value(s)));
    }
    agrega("Fecha", Texto(c.fecha));
    if (!Trim(session::gCaja).empty()) agrega("IdCaja", Texto(Ancho(session::gCaja, 4)));

    // Deposits: "ELDELGRID" is each line's own (column 6, else the default).
    auto depositoDeLinea = [&](const Codigo& argumento) {
        std::string d = Trim(cel(kDeposito));
        if (d.empty()) {
            if (!argumento.delGrid) return LiteralCodigo({false, argumento.nulo, Ancho(argumento.valor, 4)});
            d = c.depositoDefault;
        }
        return Texto(Ancho(d, 4));
    };
    if (el.pasada == 1) {
        const std::string origen = (c.signoRemota == 1 && !c.deposito.delGrid)
                                       ? LiteralCodigo({false, c.deposito.nulo, Ancho(c.deposito.valor, 4)})
                                       : depositoDeLinea(c.deposito);
        e.origenPorFila[f] = origen;
        agrega("IdDeposito", origen);
    } else {
        agrega("IdDeposito", c.destino.delGrid ? depositoDeLinea(c.destino)
                                               : LiteralCodigo({false, c.destino.nulo, Ancho(c.destino.valor, 4)}));
    }
    if (c.transferencia) {
        if (el.pasada == 1) {
            agrega("IDDEPOSITO_DESTINO", c.destino.delGrid
                                             ? depositoDeLinea(c.destino)
                                             : LiteralCodigo({false, c.destino.nulo, Ancho(c.destino.valor, 4)}));
        } else {
            const auto it = e.origenPorFila.find(f);
            agrega("IDDEPOSITO_DESTINO", it == e.origenPorFila.end() ? std::string("NULL") : it->second);
        }
    }

    agrega("IdPosicion", Texto(Trim(cel(kPosicion))));
    agrega("IdArticulo", Texto(articulo));
    agrega("Descripcion", Texto(util.LargoMaximo(Trim(cel(kDescripcion)), c.lenDesc)));

    // Lot, series and the lot's import dispatch.
    const bool hayLote = !Trim(el.lote).empty();
    const bool haySerie = !Trim(el.serie).empty();
    agrega("NroLote", hayLote ? Texto(util.LargoMaximo(el.lote, 25)) : std::string("NULL"));
    std::string despachoControl, despachoOrigen;
    if (hayLote) numeracion::DatosDespachoLote(el.lote, despachoControl, despachoOrigen);
    {
        const std::string col90 = Trim(cel(kControladoPor));
        const std::string col40 = Trim(cel(kLoteAduana));
        const std::string aduana = Trim(c.aduana);
        if (!col90.empty())
            agrega("ControladoPor", Texto(col90));
        else if (col40.empty() && aduana.empty())
            agrega("ControladoPor", Texto(despachoControl));
        else if (col40.empty())
            agrega("ControladoPor", Texto(aduana));
        else
            agrega("ControladoPor", Texto(col40));
    }
    {
        const std::string col39 = Trim(cel(kLoteOrigen));
        const std::string origen = !col39.empty()                ? col39
                                   : !Trim(c.loteOrigen).empty() ? Trim(c.loteOrigen)
                                                                 : Trim(despachoOrigen);
        agrega("IdOrigen", origen.empty() ? std::string("NULL") : Texto(Ancho(origen, 4)));
    }
    if (c.transferencia && el.signo == 1 && !el.pideSerie)
        agrega("NroSerie", "NULL");
    else
        agrega("NroSerie", haySerie ? Texto(util.LargoMaximo(el.serie, 25)) : std::string("NULL"));
    const std::string unidad = Trim(cel(kUnidad));
    agrega("IdUnidad", unidad.empty() ? std::string("NULL") : Texto(Ancho(unidad, 4)));

    // Quantities: Q the element's (or the line's) signed quantity.
    const double lineaC = util.ConvierteMoneda(cel(kCantidad)).ToDouble();
    double E = el.cantidad;
    double Q = lineaC;
    if (el.signo == 1) {
        if (session::TextoABooleano(Trim(cel(kTalle)), true))
            Q = E;
        else if (haySerie && !hayLote)
            Q = E;
        else if (!(el.pideSerie && (hayLote || haySerie)))
            Q = E;
        else if (el.elementos > 1)
            Q = 1;
    } else {
        // An empty or non-numeric coefficient counts as 1.
        const std::string coef = Trim(cel(kCoeficiente));
        const bool coefUno = !platform::suite::UtilGeneral::EsNumero(coef, false) || util.ConvierteDoble(coef) == 1;
        if ((E > 0 || hayLote || haySerie) && (IEquals(unidad, Trim(cel(kUnidadBase))) || coefUno)) {
            Q = E;
            grid.SetTextMatrix(f, kCantElemento, ado::Value(E).AsText());
        }
    }
    const ado::Currency cantidad = ado::Currency::FromDouble(Q) * signo;
    agrega("Cantidad", Numero(cantidad));

    // The quantity in the article's base unit.
    grid.SetTextMatrix(f, kUDEquiv, Ancho(cel(kUDEquiv), 4));
    if (Trim(cel(kUsaCantUD)).empty()) grid.SetTextMatrix(f, kUsaCantUD, "0");
    const std::string unidadBase = Trim(cel(kUnidadBase));
    if (session::TextoABooleano(Trim(cel(kUsaCantUD)), true)) {
        if (!unidadBase.empty()) {
            agrega("CantidadUD", Numero(imp(kCantElemento) * signo));
            agrega("IdUnidadBase", Texto(Ancho(unidadBase, 4)));
        }
    } else if (c.confirmaUDEquiv) {
        agrega("CantidadUD", Numero(imp(kCantEquiv) * signo));
        agrega("IdUnidadBase", Texto(Ancho(cel(kUDEquiv), 4)));
    } else if (!unidadBase.empty()) {
        ado::Currency ud;
        if (hayLote || haySerie)
            ud = cantidad;
        else if (el.signo == 1 && Q != 0 && imp(kCantElemento) == ado::Currency())
            ud = cantidad;
        else
            ud = imp(kCantElemento) * signo;
        agrega("CantidadUD", Numero(ud));
        agrega("IdUnidadBase", Texto(Ancho(unidadBase, 4)));
    } else {
        agrega("CantidadUD",
               Numero((hayLote || haySerie) ? cantidad : ado::Currency::FromDouble(lineaC) * signo));
        agrega("IdUnidadBase", Texto(Ancho(unidad, 4)));
    }

    // The supplier account: the argument, or each article's supplier.
    {
        std::string cuenta = Trim(c.cuenta);
        if (IEquals(cuenta, "PorDefault")) {
            ado::Value tipo = 8;
            cuenta = Trim(util.ValorNoNulo(db.DatosTabla("Quendaril", articulo, "CUENTAPROVEEDOR", "IDARTICULO",
                                                         &tipo, {}, true, false))
                              .AsText());
            if (cuenta.empty()) cuenta = "NULL";
        }
        e.cuenta = cuenta;
        if (!IEquals(cuenta, "NULL")) agrega("CuentaProveedor", Texto(cuenta));
    }

    // The stock motive.
    {
        Codigo motivo = c.motivo;
        if (motivo.delGrid) motivo = {false, false, Ancho(cel(kMotivo), 4)};
        motivo.valor = SinApostrofes(motivo.valor);
        e.motivo = motivo.nulo ? "NULL" : Ancho(motivo.valor, 4);
        agrega("IdMotivoStock", motivo.nulo ? std::string("NULL") : Texto(Ancho(motivo.valor, 4)));
    }

    agrega("PrecioVenta", Numero(imp(kImporte)));
    agrega("Importe_S_Iva", Numero(imp(kSinIVA)));
    {
        ado::Currency costo = imp(kCosto);
        if (costo == ado::Currency()) {
            ado::Value tipo = 8;
            costo = util.ConvierteMoneda(
                util.ValorNoNulo(db.DatosTabla("Quendaril", articulo, "Costo", "idarticulo", &tipo, {}, false, false))
                    .AsText());
        }
        agrega("Costo", Numero(costo));
    }
    agrega("Impuestos", Numero(imp(kImpuestos) + imp(kITC)));
    agrega("DtoItem", Numero(imp(kDto)));

    // The origin voucher.
    {
        Codigo tipo = c.tcOrigen;
        if (tipo.delGrid) tipo = {false, false, Trim(cel(kCpteOrigen).substr(0, 4))};
        tipo.valor = SinApostrofes(tipo.valor);
        e.tcOrigen = tipo.nulo ? "NULL" : tipo.valor;
        agrega("Tc_Origen", LiteralCodigo(tipo));
        Codigo numero = c.cpteOrigen;
        if (numero.delGrid) {
            const std::string col37 = cel(kCpteOrigen);
            numero = {false, false, Trim(col37.size() > 4 ? col37.substr(4, 13) : std::string())};
        }
        e.cpteOrigen = numero.nulo ? "NULL" : numero.valor;
        agrega("IdComprobante_Origen", LiteralCodigo(numero));
    }
    agrega("Id_Origen", Numero(imp(kIdCpteOrigen)));
    {
        ado::Currency iva = imp(kIVA);
        if (iva == ado::Currency() && Entero(cel(kExento)) != -1) iva = ado::Currency::FromDouble(c.piva);
        agrega("IVARI", Numero(iva));
    }
    agrega("IVARNI", Numero(imp(kIVARNI)));
    if (!IEquals(Trim(c.idTecnico), "NULL")) agrega("IdTecnico", Texto(Ancho(c.idTecnico, 4)));
    if (Trim(cel(kCoeficiente)).empty()) grid.SetTextMatrix(f, kCoeficiente, "1");
    agrega("EQUIV_UDBASE", Numero(imp(kCoeficiente)));
    agrega("IDINSERT", Numero(imp(kIdInsert)));
    agrega("IDCOMPULSA", Numero(imp(kIdCompulsa)));
    agrega("Oferta", Numero(imp(kOferta)));
    agrega("IdVendedor", Texto(c.idVendedor));
    agrega("Importe_Ud", Numero(imp(kImporteUd)));
    agrega("Ud_Pr", Texto(Ancho(cel(kUDP), 4)));
    agrega("UNEGOCIO", Texto(Ancho(session::gUnidadNegocio, 4)));
    agrega("ARTMONEDA", Texto(Ancho(c.artMoneda, 4)));
    agrega("ARTCOTIZACION", Numero(c.artCotizacion));
    agrega("EnComodato", Numero(imp(kComodato)));
    if (!e.comodato && Entero(cel(kComodato)) == 1) e.comodato = true;

    // Packages to whole ones (halves to the even); kilograms and cubic
    // metres to four decimals.
    const double bultos = std::nearbyint(util.ConvierteDoble(Trim(cel(kBultos))));
    agrega("CANT_BL", Numero(ado::Currency::FromDouble(bultos) * signo));
    agrega("CANT_KG", Numero(imp(kKg) * signo));
    agrega("CANT_M3", Numero(imp(kM3) * signo));

    std::string sentencia = "INSERT INTO Drelkamor";
    session::ArmaValores(sentencia, pares, true);
    return sentencia;
}

}  // namespace vouchers::posteo_stock
