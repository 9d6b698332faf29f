#include "items/services/supplier_list.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <vector>

#include "database/db_dll.h"
#include "platform/ui/pending_events.h"
#include "platform/vb/error.h"
#include "platform/suite/util_general.h"
#include "session/statement_builder.h"
#include "session/value_helpers.h"
#include "platform/util/text.h"

namespace items {
namespace {

using database::gDBPrincipal;

std::string Ultimos(const std::string& s, size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

}  // namespace

std::string CodigoListaPorReloj(int minuto, int segundo) {
    const int n = minuto + segundo;
    char b[8];
    if (n <= 99) std::snprintf(b, sizeof b, "LC%02d", n);
    else std::snprintf(b, sizeof b, "L%03d", n % 1000);
    return b;
}

std::string CodigoListaLibreDesde(int numero, const std::function<bool(const std::string&)>& ocupado) {
    for (int i = 0; i < 1000; ++i) {
        const int n = (numero + i) % 1000;
        const std::string codigo = CodigoListaPorReloj(n, 0);
        if (!ocupado(codigo)) return codigo;
    }
    return CodigoListaPorReloj(numero, 0);
}

std::string CodigoListaDeCuenta(const std::string& cuenta) {
    const std::string u = Ultimos(cuenta, 4);
    bool digitos = !u.empty();
    for (unsigned char c : u) digitos = digitos && std::isdigit(c);
    if (!digitos) return u;
    return std::string(4 - u.size(), '0') + u;
}

namespace {

// The supplier's own list and name; without an own list, the list of any
// purchase row of the supplier unless only its own list is wanted.
struct ListaDelProveedor {
    std::string lista, nombre;
};
ListaDelProveedor ListaYNombreDelProveedor(const std::string& cuenta, bool soloListaPropia) {
    auto& db = database::gDBPrincipal();
    ListaDelProveedor r;
    ado::Recordset rs;
    if (db.ExisteEnTabla("VT_PROVEEDORES", cuenta, "Codigo", &rs, 8, {}, true)) {
        r.lista = platform::text::Trim(database::TextoNoNulo(rs("idLista")));
        r.nombre = platform::text::Trim(database::TextoNoNulo(rs("razon_social")));
    }
    db.CierraRecordset(rs);
    if (soloListaPropia || !r.lista.empty()) return r;
    ado::Recordset filas;
    db.AbrirRecordset("select top 1 * from Tormiral where cuentaproveedor = " + gDBPrincipal().SQLTexto(cuenta) +
                          " and TipoLista = 'C'",
                      filas);
    if (filas.State() == ado::adStateOpen && !filas.Eof()) r.lista = database::TextoNoNulo(filas("idLista"));
    db.CierraRecordset(filas);
    return r;
}

// The code of a new purchase list: the account's last four characters, or
// when a list has them, a code from the server's clock (five tries), then the
// next free one.
std::string CodigoDeListaNueva(const std::string& cuenta) {
    auto& db = database::gDBPrincipal();
    ado::Recordset existente;
    db.AbrirRecordset("SELECT * FROM TormiralCAB WHERE TipoLista='C' AND IdLista=" +
                          gDBPrincipal().SQLTexto(Ultimos(cuenta, 4)),
                      existente);
    const bool ocupada = existente.State() == ado::adStateOpen && !existente.Eof();
    db.CierraRecordset(existente);
    if (!ocupada) return CodigoListaDeCuenta(cuenta);
    auto ocupado = [&](const std::string& c) {
        return db.ExisteEnTabla("TormiralCAB", c, "IdLista", nullptr, 8,
                                " TipoLista='C' AND IDLISTA=" + gDBPrincipal().SQLTexto(c), true);
    };
    std::string codigo;
    int intentos = 0;
    int numero = 0;
    for (;;) {
        const int minuto = session::FechaServidor().ToParts().minute;
        const int segundo = session::FechaServidor().ToParts().second;
        numero = minuto + segundo;
        codigo = CodigoListaPorReloj(minuto, segundo);
        platform::ui::DejaCorrerEventos();
        if (++intentos > 5) break;
        if (!ocupado(codigo)) break;
    }
    // Five clock codes in use: the next free one after the last, not one
    // already taken (its header would break the key).
    if (intentos > 5) codigo = CodigoListaLibreDesde(numero, ocupado);
    return codigo;
}

// The INSERT of the article's row in the purchase list.
std::string SentenciaFilaDeCompra(const std::string& lista, const std::string& nombre, const std::string& articulo,
                                  const std::string& costo, const std::string& moneda, const std::string& cuenta,
                                  const std::string& articuloProveedor) {
    auto& util = platform::suite::gUtilGeneral();
    session::AgregaCampoValor("IDLISTA", lista, session::kTexto, true);
    session::AgregaCampoValor("NOMBRE", nombre, session::kTexto, false);
    session::AgregaCampoValor("IDARTICULO", articulo, session::kTexto, false);
    session::AgregaCampoValor("CONIVA", "0", session::kImporte, false);
    session::AgregaCampoValor("TIPOLISTA", "C", session::kTexto, false);
    session::AgregaCampoValor("COSTO", util.ConvierteMoneda(costo).ToString('.'), session::kImporte, false);
    session::AgregaCampoValor("IDMONEDA", util.AnchoFijo(moneda, 4), session::kTexto, false);
    session::AgregaCampoValor("CUENTAPROVEEDOR", cuenta, session::kTexto, false);
    session::AgregaCampoValor("IDARTICULOPROVEEDOR", articuloProveedor, session::kTexto, false);
    std::vector<std::string> sentencias(1);
    std::string sinCondicion;
    session::ArmaSentenciaSQL(session::gParesCampoValor(), sentencias, "Tormiral", false, sinCondicion, false);
    return sentencias.at(1);
}

// The list's header (when new) and the row, all or nothing: a failure rolls
// back (a broken link has already dropped the transaction) and answers the
// database's error; "" when both were written. Inside the caller's
// transaction they join it: the caller commits, or rolls back on the failure
// answered here.
std::string GrabaCabeceraYFila(const std::string& cabecera, const std::string& fila) {
    auto& db = database::gDBPrincipal();
    const auto fallo = [&db]() -> std::string {
        const auto& errores = db.gCnn.GetErrors();
        if (errores.Count() > 0) return errores[0].description;
        if (db.UltimaSentenciaFallo()) return "No se pudo grabar el articulo en la lista";
        return {};
    };
    const auto falloDelProveedor = [&db](const std::string& otro) {
        const auto& errores = db.gCnn.GetErrors();
        return errores.Count() > 0 ? errores[0].description : otro;
    };
    // Inside the caller's transaction a read above that failed answered
    // nothing (it is not run again): no row is written on it.
    if (const auto& errores = db.gCnn.GetErrors(); db.gCnn.InTransaction() && errores.Count() > 0)
        return errores[0].description;
    db.gCnn.GetErrors().Clear();
    const bool propia = !db.gCnn.InTransaction();
    try {
        if (propia) db.IniciaTransaccion();
    } catch (...) {
        vb::RethrowIfUnwind();
        return falloDelProveedor(vb::CurrentError(std::current_exception()).Description);
    }
    std::string error;
    if (!cabecera.empty()) {
        db.EjecutaConsultaSQL(cabecera);
        error = fallo();
    }
    if (error.empty()) {
        db.EjecutaConsultaSQL(fila);
        error = fallo();
    }
    if (error.empty() && propia) {
        try {
            db.gCnn.CommitTrans();
        } catch (...) {
            vb::RethrowIfUnwind();
            error = falloDelProveedor(vb::CurrentError(std::current_exception()).Description);
        }
    }
    if (!error.empty() && propia) db.DeshaceTransaccion();
    return error;
}

}  // namespace

bool AgregaArticuloListaProveedor(std::string& IdArticulo, std::string& Costo, std::string& CuentaProveedor,
                                  std::string& IdArticuloProveedor, std::string& IdMoneda, std::string& Mensaje,
                                  bool SoloListaPropia) {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();

    ListaDelProveedor p = ListaYNombreDelProveedor(CuentaProveedor, SoloListaPropia);
    if (SoloListaPropia && p.lista.empty()) return false;

    // Key forms.
    std::string lista = util.AnchoFijo(platform::text::Trim(p.lista), 4);
    IdArticulo = util.AnchoFijo(platform::text::Trim(IdArticulo), 25);
    IdArticuloProveedor = util.AnchoFijo(platform::text::Trim(IdArticuloProveedor), 25);
    CuentaProveedor = platform::text::Trim(CuentaProveedor);

    // A new list.
    std::string cabecera;
    if (platform::text::Trim(lista).empty()) {
        lista = util.AnchoFijo(CodigoDeListaNueva(CuentaProveedor), 4);
        cabecera = "INSERT INTO TormiralCAB (IDLISTA,NOMBRE,TIPOLISTA) VALUES (" + gDBPrincipal().SQLTexto(lista) +
                   "," + gDBPrincipal().SQLTexto(p.nombre) + ",'C')";
    }

    // Already in the list.
    if (db.ExisteEnTabla("Tormiral", IdArticulo, "IdArticulo", nullptr, 8,
                         " IDLISTA=" + gDBPrincipal().SQLTexto(lista) + " AND TipoLista='C' AND CUENTAPROVEEDOR=" +
                             gDBPrincipal().SQLTexto(CuentaProveedor) + " and idarticulo=" +
                             gDBPrincipal().SQLTexto(IdArticulo),
                         true)) {
        Mensaje = "El articulo ya existe en la lista " + platform::text::Trim(lista) + " del proveedor " + CuentaProveedor;
        return false;
    }

    const std::string fila =
        SentenciaFilaDeCompra(lista, p.nombre, IdArticulo, Costo, IdMoneda, CuentaProveedor, IdArticuloProveedor);
    const std::string error = GrabaCabeceraYFila(cabecera, fila);
    Mensaje = error.empty() ? "OK" : error;
    return error.empty();
}

}  // namespace items
