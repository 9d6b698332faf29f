// The repair of a stored order of branch 9999 before it is loaded: the
// article's internal tax where the line has none, the IVA-inclusive amounts
// of a letter A customer when prices are final, and the quantity to invoice
// cut to what was prepared. Everything is read first; the changes are then
// written in one transaction, so either every line is repaired or none.
#include <optional>
#include <vector>

#include "database/db_dll.h"
#include "items/services/article_lookup.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/statement_runner.h"
#include "vouchers/cmn_cptes/voucher_load.h"
#include "vouchers/numbering/numbering.h"

namespace vouchers::carga {

using database::TextoNoNulo;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

// A stored number; nullopt for a Null (a comparison with it is false).
std::optional<ado::Currency> Numero(const ado::Recordset& rs, const char* campo) {
    const ado::Value& v = rs(campo).GetValue();
    if (v.IsNull() || v.IsEmpty()) return std::nullopt;
    return v.ToCurrency();
}

std::string Literal(const ado::Currency& v) { return database::gDBPrincipal().SQLImporte(ado::Value(v)); }

// What one pass reads and the statements it would run.
struct Pasada {
    std::vector<std::string> sentencias;
    std::optional<std::string> letra;  // the customer's letter, worked out once
};

void RevisaLinea(EstadoCarga& s, Pasada& p) {
    auto& db = database::gDBPrincipal();
    const auto& rs = s.LrcsInsumos;
    const std::string tabla = s.PrefijoTablas + "MV_CPTEINSUMOS";
    std::string id;
    Paso([&] { id = db.SQLImporte(rs("id").GetValue()); });

    // The article's internal tax on a line stored with 0.
    Paso([&] {
        std::string codigo = platform::suite::gUtilGeneral().AnchoFijo(Trim(TextoNoNulo(rs, "IdArticulo")), 25);
        bool directo = false;
        std::string descripcion, unidad, lote;
        double cantidad = 0;
        ado::Currency total;
        int aviso = 0;
        if (!items::ExisteArticulo(codigo, s.LrcsArticulo, true, directo, descripcion, "", unidad, "", cantidad,
                                   total, lote, "", aviso))
            return;
        const auto delArticulo = Numero(s.LrcsArticulo, "Impuestos");
        const auto deLaLinea = Numero(rs, "Impuestos");
        if (delArticulo && *delArticulo > ado::Currency{} && deLaLinea && *deLaLinea == ado::Currency{})
            p.sentencias.push_back("update " + tabla + " set impuestos = " + Literal(*delArticulo) +
                                   " where id = " + id);
    });

    // Final prices: an amount stored without IVA gets it, for letter A.
    if (s.PreciosFinales)
        Paso([&] {
            const ado::Value& exento = rs("Exento").GetValue();
            if (exento.IsNull() || exento.ToBool()) return;
            if (!p.letra)
                p.letra = numeracion::ObtieneLetraComprobante(session::Cfg("CONDIVA"),
                                                              TextoNoNulo(s.LrcsCabecera, "CondicionIva"));
            if (!IEquals(*p.letra, "A")) return;
            const auto sinIva = Numero(rs, "Importe_S_IVA");
            const auto importe = Numero(rs, "Importe");
            const auto alicuota = Numero(rs, "AlicIVA");
            const auto cantidad = Numero(rs, "Cantidad");
            // A line without rate or quantity keeps what it has.
            if (!sinIva || !importe || *sinIva != *importe || !alicuota || !cantidad) return;
            const ado::Currency conIva = *sinIva + *sinIva * *alicuota / ado::Currency::FromInt(100);
            p.sentencias.push_back("update " + tabla + " set IMPORTE = " + Literal(conIva) +
                                   ", TOTAL = " + Literal(conIva * *cantidad) + " where id = " + id);
        });

    // Invoicing by preparation: never more than the first preparation row.
    Paso([&] {
        const std::string tc = TextoNoNulo(rs, "TC");
        if (!IEquals(Trim(tc), "NP") || !s.FacturaNPPreparadas || s.esModificacion) return;
        ado::Recordset preparacion;
        db.AbrirRecordset("select * from MV_PREPARACION_DETALLES  where tc = " + db.SQLTexto(tc) +
                              " and idcomprobante = " + db.SQLTexto(TextoNoNulo(rs, "IdComprobante")) +
                              " and idarticulo = " + db.SQLTexto(TextoNoNulo(rs, "IdArticulo")),
                          preparacion);
        if (preparacion.Bof()) return;
        const auto preparada = Numero(preparacion, "Cantidadpreparada");
        const auto aFacturar = Numero(rs, "CANTIDADAFACTURAR");
        if (preparada && aFacturar && *preparada < *aFacturar)
            p.sentencias.push_back("update " + tabla + " set cantidadafacturar = " + Literal(*preparada) +
                                   " where id = " + id);
        db.CierraRecordset(preparacion);
    });
}

}  // namespace

void ReparaPedido(EstadoCarga& s) {
    auto& db = database::gDBPrincipal();
    for (;;) {
        Pasada p;
        Paso([&] {
            db.AbrirRecordset(Desde(s.PrefijoTablas, "MV_CPTE", s.FiltroCpte) + s.OrdenCpte, s.LrcsCabecera);
            if (!s.LrcsCabecera.Bof()) s.LrcsCabecera.MoveFirst();
        });
        Paso([&] { db.AbrirRecordset(Desde(s.PrefijoTablas, "MV_CPTEINSUMOS", s.FiltroCpte), s.LrcsInsumos); });
        bool fin = true;
        Paso([&] { fin = s.LrcsInsumos.Eof(); });
        while (!fin) {
            RevisaLinea(s, p);
            fin = true;
            Paso([&] {
                s.LrcsInsumos.MoveNext();
                fin = s.LrcsInsumos.Eof();
            });
        }
        if (p.sentencias.empty()) return;

        bool fallo = false;
        long numero = 0;
        std::string lote, texto;
        session::GActualizarDatoScript(p.sentencias, fallo, numero, false, false, lote, texto, false);
        if (!fallo) return;
        // One report for the whole pass: retry repairs again from the reads,
        // ignore loads the order as stored.
        const int respuesta = InformaError(vb::ErrObject{numero != 0 ? numero : vb::err::kInvalidProcedureCall,
                                                         Trim(texto), kRutinaCarga});
        if (respuesta == vb::kAnswerRetry) continue;
        if (respuesta == vb::kAnswerIgnore) return;
        throw vb::ExitRoutine{};
    }
}

}  // namespace vouchers::carga
