/*
 * Computes the class-1 price that lies behind a net price and builds the statements that look up,
 * add or remove an article in a price list. The price part is plain arithmetic: OfertaVigente
 * gives the flag that Precio1DesdeNeto takes to include or leave out the middle three discounts.
 * The list part only produces SQL text, and passes each list code through CodigoLista so that
 * lookup, insert and delete name the same row.
 */
#include "items/window/retail/save_logic.h"

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/formatting.h"

namespace items::ventana {

using platform::text::Trim;

namespace {

using database::gDBPrincipal;
using platform::suite::AnchoFijo;


}  // namespace

// ---- Class-1 price from the net price ----

bool OfertaVigente(const std::string& desde, const std::string& hasta, const ado::DateTime& hoy) {
    const std::optional<ado::DateTime> d = session::TextoAFecha(Trim(desde));
    const std::optional<ado::DateTime> h = session::TextoAFecha(Trim(hasta));
    if (d && h) {
        const ado::DateTime dia = hoy.DatePart();
        // Whole days are compared and both ends count, so an offer from the 1st to the 10th still
        // holds on the 10th at any hour.
        return !(h->DatePart() < d->DatePart()) && !(dia < d->DatePart()) && !(h->DatePart() < dia);
    }
    return Trim(desde).empty() && Trim(hasta).empty();
}

std::optional<ado::Currency> Precio1DesdeNeto(ado::Currency neto, const DescuentosArticulo& d, bool vigente) {
    const ado::Currency cero;
    double v = (neto - d.impuestos).ToDouble();
    // Each step goes through Currency and back, so rounding happens step by step. Net 121 with
    // Rec1 10 and Dto1 10 gives 121 / 1.1 = 110, then 110 * 100 / 90 = 122.2222.
    auto guarda = [&](double x) { v = ado::Currency::FromDouble(x).ToDouble(); };
    for (int i = 2; i >= 0; --i) {
        const ado::Currency r = d.rec[static_cast<size_t>(i)];
        if (r > cero) guarda(v / (1 + r.ToDouble() / 100));
    }
    auto descuentos = [&](int desde, int hasta) {
        for (int i = desde; i >= hasta; --i) {
            const ado::Currency x = d.dto[static_cast<size_t>(i)];
            if (!(x > cero)) continue;
            // Undoing 100 percent would divide by zero, and more than that would turn the price
            // negative.
            if (x >= ado::Currency::FromInt(100)) return false;
            guarda(v * 100 / (100 - x.ToDouble()));
        }
        return true;
    };
    if (!descuentos(8, 6)) return std::nullopt;
    // Outside the offer these three are not even looked at, so a 100 among them does not block the
    // result.
    if (vigente && !descuentos(5, 3)) return std::nullopt;
    if (!descuentos(2, 0)) return std::nullopt;
    return ado::Currency::FromDouble(v);
}

// ---- Purchase and sale list membership ----

std::string CodigoLista(const std::string& codigo) { return AnchoFijo(Trim(codigo), 4); }

std::string ConsultaArticuloEnLista(const std::string& tipo, const std::string& codigo, const std::string& lista) {
    // Only the list code is fitted here; the article code is used as it comes and must already
    // have its stored width.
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
    AgregaFilaArticuloLista(s, {CodigoLista(l.codigo), l.nombre, tipo, conIva != 0}, a, kFilaListaRetail);
}

std::string SentenciaQuitaDeLista(const std::string& tipo, const std::string& codigo, const std::string& lista) {
    return "DELETE Tormiral where tipolista=" + gDBPrincipal().SQLTexto(tipo) +
           " and idarticulo = " + gDBPrincipal().SQLTexto(codigo) +
           " and idlista = " + gDBPrincipal().SQLTexto(CodigoLista(lista));
}

}  // namespace items::ventana
