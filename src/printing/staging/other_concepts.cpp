// The voucher's other concepts ('OC'): free-text concepts with their amounts
// and travel data.
#include "database/db_dll.h"
#include "platform/util/text.h"
#include "printing/staging/staging.h"

namespace printing::staging {

using platform::text::Trim;

namespace {

constexpr const char* kTituloOtrosConceptos = "Otros Conceptos - Observaciones - Comentarios";

// The amount as the forms show it; '' for a zero amount when the call leaves
// zero amounts out.
std::string TextoImporte(const Preparacion& p, const database::FilaLeida& fila, const std::string& columna) {
    const ado::Currency importe = Importe(fila, columna);
    if (importe == ado::Currency() && p.ignoraImportesCeroEnOC) return {};
    return Formateado(importe);
}

// The column's text, or Null when the concept has none.
void ParONulo(const database::FilaLeida& fila, const std::string& columna, const std::string& destino) {
    const ado::Value v = database::ValorDe(fila, columna);
    if (v.IsNull()) Par(destino, "Null", session::kLiteral);
    else Par(destino, v.AsText());
}

}  // namespace

void AgregaFilasOtrosConceptos(Preparacion& p) {
    if (p.ConFiltroTarea()) return;
    const database::FilasLeidas conceptos =
        Lee("SELECT * FROM V_MV_CPTE_Observ " + p.cpte.condicion + " AND Tipo_Obs = 'OC'  ORDER BY ID");
    if (conceptos.empty()) return;
    p.tituloSeccion = kTituloOtrosConceptos;
    AgregaTituloSeccion(p);
    for (const database::FilaLeida& c : conceptos) {
        const std::string id = Trim(Texto(c, "IdComprobante"));
        const bool letraA = !id.empty() && (id.back() == 'A' || id.back() == 'a');
        IniciaFila(p, "OC");
        Par("Columna1", "");
        Par("Columna2", Trim(Texto(c, "Observacion")));
        for (const char* col : {"Columna3", "Columna4", "Columna5"}) Par(col, "0");
        Par("Columna6", TextoImporte(p, c, letraA ? "Importe_S_IVA" : "Importe"));
        Par("Columna7", TextoImporte(p, c, "Importe_S_IVA"));
        Par("Columna8", "0");
        ParONulo(c, "fechavj", "Columna12");
        ParONulo(c, "NroViaje", "Columna13");
        InsertaPares();
    }
}

}  // namespace printing::staging
