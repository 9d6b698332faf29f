#include "items/window/retail/save_logic.h"

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/formatting.h"
#include "session/statement_builder.h"

namespace items::ventana {

using platform::text::Trim;
using session::AgregaCampoValor;
using session::kImporte;
using session::kTexto;

namespace {

using database::gDBPrincipal;
using platform::suite::AnchoFijo;
using platform::suite::gUtilGeneral;


}  // namespace

// ---- Class-1 price from the net price ----

bool OfertaVigente(const std::string& desde, const std::string& hasta, const ado::DateTime& hoy) {
    const std::optional<ado::DateTime> d = session::TextoAFecha(Trim(desde));
    const std::optional<ado::DateTime> h = session::TextoAFecha(Trim(hasta));
    if (d && h) {
        const ado::DateTime dia = hoy.DatePart();
        return !(h->DatePart() < d->DatePart()) && !(dia < d->DatePart()) && !(h->DatePart() < dia);
    }
    return Trim(desde).empty() && Trim(hasta).empty();
}

std::optional<ado::Currency> Precio1DesdeNeto(ado::Currency neto, const DescuentosArticulo& d, bool vigente) {
    const ado::Currency cero;
    double v = (neto - d.impuestos).ToDouble();
    auto guarda = [&](double x) { v = ado::Currency::FromDouble(x).ToDouble(); };
    for (int i = 2; i >= 0; --i) {
        const ado::Currency r = d.rec[static_cast<size_t>(i)];
        if (r > cero) guarda(v / (1 + r.ToDouble() / 100));
    }
    auto descuentos = [&](int desde, int hasta) {
        for (int i = desde; i >= hasta; --i) {
            const ado::Currency x = d.dto[static_cast<size_t>(i)];
            if (!(x > cero)) continue;
            if (x >= ado::Currency::FromInt(100)) return false;
            guarda(v * 100 / (100 - x.ToDouble()));
        }
        return true;
    };
    if (!descuentos(8, 6)) return std::nullopt;
    if (vigente && !descuentos(5, 3)) return std::nullopt;
    if (!descuentos(2, 0)) return std::nullopt;
    return ado::Currency::FromDouble(v);
}

// ---- Purchase and sale list membership ----

std::string CodigoLista(const std::string& codigo) { return AnchoFijo(Trim(codigo), 4); }

std::string ConsultaArticuloEnLista(const std::string& tipo, const std::string& codigo, const std::string& lista) {
    return "Select * from Tormiral where tipolista = " + gDBPrincipal().SQLTexto(tipo) +
           " and idarticulo = " + gDBPrincipal().SQLTexto(codigo) +
           " and idlista = " + gDBPrincipal().SQLTexto(CodigoLista(lista));
}

std::string ConsultaFilaDeLista(const std::string& tipo, const std::string& lista) {
    return "Select top 1 * from Tormiral where tipolista = " + gDBPrincipal().SQLTexto(tipo) +
           " and idlista = " + gDBPrincipal().SQLTexto(CodigoLista(lista));
}

void AgregaArticuloEnLista(std::vector<std::string>& s, const ListaDeVista& l, const std::string& tipo, int conIva,
                           const ArticuloParaLista& a) {
    AgregaCampoValor("IDLISTA", CodigoLista(l.codigo), kTexto, true);
    AgregaCampoValor("NOMBRE", l.nombre, kTexto, false);
    AgregaCampoValor("TIPOLISTA", tipo, kTexto, false);
    AgregaCampoValor("ConIVA", conIva ? "1" : "0", kImporte, false);
    if (tipo == "V") AgregaCampoValor("ModificaPrecios", "0123", kTexto, false);
    AgregaCampoValor("IDARTICULO", AnchoFijo(a.codigo, 25), kTexto, false);
    auto importe = [](const std::string& t) {
        return Trim(t).empty() ? std::string("Null") : gUtilGeneral().ConvierteMoneda(t).ToString();
    };
    const bool venta = tipo == "V";
    if (venta) AgregaCampoValor("COSTO", importe(a.costo), kImporte, false);
    // The list price, freight and insurance (classes 1 to 3) are the purchase side's.
    for (size_t i = venta ? 3 : 0; i < a.precios.size(); ++i)
        AgregaCampoValor("PRECIO" + std::to_string(i + 1), importe(a.precios[i]), kImporte, false);
    AgregaCampoValor("POLITICAPRECIOS", AnchoFijo(a.politica, 4), kTexto, false);
    AgregaCampoValor("CUENTAPROVEEDOR", a.cuentaProveedor, kTexto, false);
    AgregaCampoValor("DESCRIPCIONARTICULO", a.descripcion, kTexto, false);
    AgregaCampoValor("RUBRO", AnchoFijo(a.rubro, 4), kTexto, false);
    AgregaCampoValor("TIPO", AnchoFijo(a.tipo, 4), kTexto, false);
    AgregaCampoValor("IDUNIDAD", AnchoFijo(a.unidad, 4), kTexto, false);
    AgregaCampoValor("DESDETRIGGER", "0", kImporte, false);
    AgregaCampoValor("UTILIDAD", importe(a.utilidad), kImporte, false);
    for (size_t i = 0; i < a.dto.size(); ++i)
        AgregaCampoValor("DTO" + std::to_string(i + 1), gUtilGeneral().ConvierteMoneda(a.dto[i]).ToString(), kImporte,
                         false);
    for (size_t i = 0; i < a.rec.size(); ++i)
        AgregaCampoValor("REC" + std::to_string(i + 1), gUtilGeneral().ConvierteMoneda(a.rec[i]).ToString(), kImporte,
                         false);
    AgregaCampoValor("IDARTICULOPROVEEDOR", AnchoFijo(a.codigoProveedor, 25), kTexto, false);
    std::string sinCondicion;
    session::ArmaSentenciaSQL(session::gParesCampoValor(), s, "Tormiral", false, sinCondicion, false);
}

std::string SentenciaQuitaDeLista(const std::string& tipo, const std::string& codigo, const std::string& lista) {
    return "DELETE Tormiral where tipolista=" + gDBPrincipal().SQLTexto(tipo) +
           " and idarticulo = " + gDBPrincipal().SQLTexto(codigo) +
           " and idlista = " + gDBPrincipal().SQLTexto(CodigoLista(lista));
}

// ---- Deletion and suspension ----

std::array<std::string, 4> SentenciasBajaRelacionadas(const std::string& codigo) {
    const std::string c = gDBPrincipal().SQLTexto(codigo);
    return {"Delete S_TA_EQUIV  WHERE IDARTICULO = " + c, "Delete Tormiral  WHERE IDARTICULO = " + c,
            "Delete V_MA_ARTCATREL  WHERE IDARTICULO = " + c, "Delete Tormiral_BORRADOR  WHERE IDARTICULO = " + c};
}

std::string ConsultaMovimientosArticulo(const std::string& codigo) {
    return "SELECT TOP 1 * FROM Drelkamor WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(codigo);
}

std::string SentenciaBorraArticulo(const std::string& codigo) {
    return "Delete Quendaril  WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(codigo);
}

std::string SentenciaSuspendeArticulo(const std::string& codigo) {
    return "update Quendaril  set SUSPENDIDO = 1 WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(codigo);
}

}  // namespace items::ventana
