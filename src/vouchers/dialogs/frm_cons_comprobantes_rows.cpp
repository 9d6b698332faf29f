// The voucher chooser's column layouts and the row of each record.
#include "vouchers/dialogs/frm_cons_comprobantes_rows.h"

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/formatting.h"

namespace vouchers::conscptes {

namespace text = platform::text;

namespace {

// In the layouts below, the order of the columns is the order in which ArmaFila fills celdas:
// cells are matched to headers by position alone. Moving, adding or dropping a column here needs
// the same change in the row kind that uses the layout, or values end up under the wrong header.
const std::vector<Columna> kColTransporte = {{"ID", 5}, {"COMPROBANTE", 18}, {"COMPLEMENTO", 6}, {"FECHA", 20},
                                          {"CUENTA", 13}};
const std::vector<Columna> kColVentas = {{"FECHA", 20}, {"COMPROBANTE", 18}, {"ID", 5},
                                      {"NOMBRE", 21}, {"Referencia", 15},  {"IMPORTE", 14}};
const std::vector<Columna> kColCompras = {{"FECHA", 13},  {"COMPROBANTE", 18}, {"PROVEEDOR", 15},
                                       {"NOMBRE", 21}, {"CONCEPTO", 21},    {"IMPORTE", 14}};
const std::vector<Columna> kColPresupuestos = {{"FECHA", 13}, {"COMPROBANTE", 18}, {"NOMBRE", 21},
                                            {"ID", 5},     {"Referencia", 21},  {"IMPORTE", 14}};
const std::vector<Columna> kColTerceros = {{"Nº Int.", 7}, {"FECHA", 13},    {"COMPROBANTE", 18},
                                        {"ID", 4},      {"FH Envio", 10}, {"FH Recep", 10}};
const std::vector<Columna> kColOrdenes = {{"FECHA", 13},   {"PROVEEDOR", 13},   {"COMPROBANTE", 20},
                                       {"IMPORTE", 13}, {"COMENTARIOS", 15}, {"Inf. Recepción", 15}};
const std::vector<Columna> kColOtros = {{"FECHA", 13},  {"COMPROBANTE", 18}, {"CUENTA", 15},
                                     {"NOMBRE", 21}, {"CONCEPTO", 21},    {"IMPORTE", 14}};

// The record's fields as the row reads them: a missing field gives nothing
// (its cell stays empty) and passes every test made on it.
class Registro {
public:
    // Only a reference to the caller's function is kept, so that function must outlive the
    // Registro; ArmaFila keeps it as a local for the length of one row.
    explicit Registro(const Campo& campo) : campo_(campo) {}
    // Null as empty.
    std::optional<ado::Value> Valor(const std::string& nombre) const {
        // Null turns into empty text here, while a missing field stays nullopt, so callers can
        // still tell the two apart.
        auto v = campo_(nombre);
        if (v && v->IsNull()) return ado::Value(std::string());
        return v;
    }
    std::string Plano(const std::string& nombre) const {
        auto v = Valor(nombre);
        return v ? platform::suite::TextoRegional(*v, database::DB_Dll::SeparadorDecimalRegional()) : std::string();
    }
    // Formats in three steps: a value of type Date directly, a text that reads as a date after
    // conversion, and a text that does not read as one unchanged through Plano. Missing, Null and
    // empty values give an empty cell.
    std::string Fecha(const std::string& nombre, const std::string& patron) const {
        auto v = Valor(nombre);
        if (!v || v->AsText().empty()) return {};
        if (v->type() == ado::Value::Type::Date) return session::FormateaFechaHora(v->ToDate(), patron);
        if (auto f = session::TextoAFecha(v->AsText())) return session::FormateaFechaHora(*f, patron);
        return Plano(nombre);
    }
    // A Boolean field, Null false; a missing one counts as true.
    bool Verdadero(const std::string& nombre) const {
        auto v = campo_(nombre);
        if (!v) return true;
        if (v->IsNull() || v->IsEmpty()) return false;
        try {
            return v->ToBool();
        } catch (...) {
            vb::RethrowIfUnwind();
            return true;
        }
    }
    // Asks the record directly: a field that is present but Null is not missing.
    bool Falta(const std::string& nombre) const { return !campo_(nombre).has_value(); }

private:
    const Campo& campo_;
};

}  // namespace

// Expects the result of Disposicion(), not the bare type: "RM" gives the sales columns and only
// "RM-T" the transport ones. A type found in none of the lists gets kColOtros, so the caller
// always has a layout.
const std::vector<Columna>& Columnas(const std::string& disposicion) {
    const std::string& tc = disposicion;
    if (EsTipo(tc, {"RM-T"})) return kColTransporte;
    if (EsTipo(tc, {"OT", "FC", "RM", "ND", "NC", "NCFP", "OP", "NP", "FP", "GF"})) return kColVentas;
    if (EsTipo(tc, {"FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "RMC", "NCPE", "NDPR"})) return kColCompras;
    if (EsTipo(tc, {"PR"})) return kColPresupuestos;
    if (EsTipo(tc, {"T3"})) return kColTerceros;
    if (EsTipo(tc, {"OC"})) return kColOrdenes;
    return kColOtros;
}

// Has to stay in step with Columnas, since the kind decides the cells and the layout their
// headers. Kinds C and D share kColCompras, while G fills both kColVentas and kColOtros. An "RM"
// outside transport falls through to G.
Clase ClaseDeFila(const TipoLista& tipo) {
    const std::string& tc = tipo.tc;
    if (EsTipo(tc, {"RM"}) && tipo.esTransporte) return Clase::A;
    if (EsTipo(tc, {"T3"})) return Clase::B;
    if (EsTipo(tc, {"FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "RMC"})) return Clase::C;
    if (EsTipo(tc, {"NCPE", "NDPR"})) return Clase::D;
    if (EsTipo(tc, {"PR"})) return Clase::E;
    if (EsTipo(tc, {"OC"})) return Clase::F;
    return Clase::G;
}

Fila ArmaFila(const TipoLista& tipo, const Campo& campo, const Busquedas& busquedas) {
    const Registro r(campo);
    const std::string corta = session::FormatoFecha();
    const std::string& tc = tipo.tc;
    Fila f;
    auto& c = f.celdas;
    switch (ClaseDeFila(tipo)) {
        case Clase::A:
            // Kinds A and B leave estado empty and use the small icon only.
            f.iconoGrande = false;
            c = {"", r.Plano("IdComprobante"), r.Plano("IdComplemento"), r.Fecha("fecha", corta),
                 r.Plano("CuentaProveedor")};
            break;
        case Clase::B:
            f.iconoGrande = false;
            c = {r.Plano("id"),           r.Fecha("fecha", corta),      r.Plano("IdComprobante"),
                 r.Plano("IdComplemento"), r.Plano("FECHAENVIADO"), r.Plano("FECHARECIBIDO")};
            break;
        case Clase::C:
            f.estado = r.Verdadero("anulada") ? "Anulado" : tc;
            c = {r.Fecha("fecha", corta), r.Plano("IdComprobante"), r.Plano("Cuenta"), r.Plano("Nombre"), "",
                 r.Plano("Importe")};
            break;
        case Clase::D: {
            f.estado = tc;
            const std::string cuenta = r.Plano("Cuenta");
            // The voucher number is joined from three fields without separators: "0001",
            // "00001234" and "A" give "000100001234A". The supplier's name comes from the lookup;
            // without one the cell stays empty, because calling an empty std::function would
            // throw.
            c = {r.Fecha("fecha", corta), r.Plano("Sucursal") + r.Plano("Numero") + r.Plano("Letra"), cuenta,
                 busquedas.proveedor ? busquedas.proveedor(cuenta) : std::string(), r.Plano("Detalle"),
                 r.Plano("Importe")};
            break;
        }
        case Clase::E:
            f.estado = r.Verdadero("anulada") ? "Anulado" : tc;
            c = {r.Fecha("fecha", corta), r.Plano("IdComprobante"), r.Plano("Nombre"), "", r.Plano("comentarios"),
                 r.Plano("Importe")};
            break;
        case Clase::F: {
            f.estado = tc;
            // The later test wins: an order that is both under Garantia and cancelled ends as
            // "Anulado", not "OCG".
            if (r.Verdadero("Garantia")) f.estado = "OCG";
            if (r.Verdadero("anulada")) f.estado = "Anulado";
            const std::string nro = r.Plano("IdComprobante");
            c = {r.Fecha("fecha", corta), r.Plano("Cuenta") + " " + r.Plano("Nombre"), nro, r.Plano("Importe"),
                 r.Plano("comentarios"), busquedas.recepcion ? busquedas.recepcion(nro) : std::string()};
            break;
        }
        case Clase::G: {
            f.estado = tc;
            // Cancelled is tested before approved, so a voucher with both flags shows "Anulado".
            if (r.Verdadero("anulada"))
                f.estado = "Anulado";
            else if (r.Verdadero("APROBADO"))
                f.estado = "Aprobado";
            // In the pending list, an order whose FechaPreparacion is Null is left out: the row
            // returns with listada false and no cells, so listada must be checked before celdas is
            // read. One that stays gets "Aprobado", whatever the flags above gave.
            if (EsTipo(tc, {"NP"}) && tipo.soloPendientes && (r.Falta("TC") || EsTipo(text::Trim(r.Plano("TC")), {"NP"}))) {
                // Read through campo and not through Registro, which would turn the Null tested
                // here into empty text.
                auto prep = campo("FechaPreparacion");
                if (prep && prep->IsNull()) {
                    f.listada = false;
                    return f;
                }
                f.estado = "Aprobado";
            }
            // The recording moment, shown with its time, is preferred; when it is missing, Null or
            // blank, the voucher's own date is shown in the session's short format.
            const std::string grabacion = text::Trim(r.Plano("FechaHora_Grabacion"));
            std::string fecha = grabacion.empty() ? r.Fecha("fecha", corta)
                                                  : r.Fecha("FechaHora_Grabacion", "dd/mm/yyyy hh:mm:ss");
            std::string referencia;
            if (EsTipo(tc, {"NP", "FC", "RM"})) {
                const bool sinComentario = r.Falta("comentarios") || r.Plano("comentarios").empty();
                // Observaciones stands in when comentarios is missing, Null or empty.
                referencia = sinComentario ? r.Plano("Observaciones") : r.Plano("comentarios");
                // Set for "NP" and "FC" even when the text turns out empty.
                f.referenciaDestacada = !EsTipo(tc, {"RM"});
            }
            // Types other than "OT", "FC" and "NP" keep an empty third cell, so that Nombre stays
            // under its header.
            c = {fecha, r.Plano("IdComprobante"), EsTipo(tc, {"OT", "FC", "NP"}) ? r.Plano("IdComplemento") : "",
                 r.Plano("Nombre"), referencia, r.Plano("Importe")};
            break;
        }
    }
    return f;
}

}  // namespace vouchers::conscptes
