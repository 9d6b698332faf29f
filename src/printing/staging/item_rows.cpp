// The voucher's item rows ('IN'), the dispatch ('XX') and lot list ('ZZ')
// rows that go with them, and the pending lines of the order a delivery note
// was made from.
#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "printing/staging/staging.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "session/series_batches.h"
#include "session/session_config.h"
#include "session/statement_builder.h"

namespace printing::staging {

using database::gDBPrincipal;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

constexpr const char* kTituloPendientes = "Insumos - Materiales Utilizados - Productos (Sin Preparacion)";

const platform::suite::UtilGeneral& Util() { return platform::suite::gUtilGeneral(); }

// An amount as plain number text in the station's number format.
std::string NumeroLocal(const std::string& texto) {
    // Going through ConvierteMoneda first brings the text to a currency value, so the loop below
    // has just its "." to change: with a comma as the station's separator, 1500.25 becomes
    // "1500,25".
    std::string numero = ado::Value(Util().ConvierteMoneda(texto)).AsText();
    for (char& c : numero)
        if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
    return numero;
}

// At most `largo` bytes, never cutting a character in two.
std::string Corta(const std::string& texto, size_t largo) {
    if (texto.size() <= largo) return texto;
    // In UTF-8 the bytes after a character's first one have the bits 10xxxxxx, so the cut moves
    // back until it stands on a first byte. "año" cut to 2 bytes would split the "ñ" (bytes 1 and
    // 2); `fin` goes from 2 to 1 and "a" is returned. Reading texto[fin] is within bounds because
    // the text is longer than `largo` here.
    size_t fin = largo;
    while (fin > 0 && (static_cast<unsigned char>(texto[fin]) & 0xC0) == 0x80) --fin;
    return texto.substr(0, fin);
}

// The columns every 'IN' row starts with: the station, the voucher, the kind
// and the article.
void ParesDeLaFila(const Preparacion& p, const std::string& idArticulo) {
    // IniciaFila opens the row, the Par calls add its columns and InsertaPares writes it. The row
    // being built is not passed along, so these calls must stay in that order, with no other row
    // begun in between.
    IniciaFila(p, "IN");
    Par("IDARTICULO", idArticulo);
    Par("Columna1", Trim(idArticulo));
}

// Series to units of the base unit (Columna9 to Columna15), alike on item and
// pending rows.
void ParesDeSerieAUnidades(const database::FilaLeida& l) {
    std::string series = Texto(l, "Nro_Serie");
    Par("Columna9", Util().QuitaCaracteres(series, "|"));
    Par("Columna10", Texto(l, "PorcDto"));
    Par("Columna11", Texto(l, "Impuestos"));
    // ControladoPor is treated as a number on a voucher line, whereas the dispatch's column of the
    // same name is joined into the lot text as it stands.
    Par("Columna12", NumeroLocal(Texto(l, "ControladoPor")));
    Par("Columna13", Texto(l, "CantidadUd"));
    Par("Columna14", Texto(l, "IdUnidadBase"));
    Par("Columna15", Texto(l, "Equiv_UDBase"));
}

// Both sides are trimmed, so padding in the table or in the lot text does not prevent a match.
std::string ConsultaDespacho(const std::string& lote) {
    return "select * from stk_despachos where ltrim(rtrim(NroLote)) = " + gDBPrincipal().SQLTexto(Trim(lote));
}

// Whether the IVA goes into the line's printed price and total.
bool SumaIva(const Preparacion& p, const database::FilaLeida& cpte, const database::FilaLeida& l) {
    // Equal amounts with and without IVA mean the line does not carry the tax yet; when they
    // differ, adding it again would count it twice.
    const auto iguales = [&] { return Importe(l, "Importe") == Importe(l, "Importe_S_IVA"); };
    const auto conTasa = [&] { return Importe(l, "AlicIVA") > ado::Currency(); };
    const std::string tipo = Texto(l, "TC");
    // The proforma case needs the option, one of the three types and a CondicionIva of "1",
    // besides the amount and rate tests.
    if (p.robaIvaProforma && EsUnoDe(tipo, {"FP", "NCFP", "NDFP"}) &&
        Trim(Texto(cpte, "CondicionIva")) == "1" && iguales() && conTasa())
        return true;
    // The letter is the last character of the voucher number, as in 000100001234B; an empty number
    // is ruled out before back() is called on it.
    const std::string numero = Trim(Texto(l, "IdComprobante"));
    return EsUnoDe(tipo, {"FC", "NC"}) && !numero.empty() && (numero.back() == 'B' || numero.back() == 'b') &&
           iguales() && conTasa();
}

}  // namespace

// ---- Lots and dispatches ----

void CompletaLoteConDespacho(std::string& TextoLote) {
    // Without a dispatch the caller's text stays as it was, untrimmed. With one, lot "L1",
    // ControladoPor "X" and Descripcion "China" give "L1 /X/Orig.China", and a blank part is left
    // out together with its prefix.
    const database::FilasLeidas despacho = Lee(ConsultaDespacho(TextoLote));
    if (despacho.empty()) return;
    std::string texto = Trim(TextoLote);
    const std::string controlado = Trim(Texto(despacho.front(), "ControladoPor"));
    if (!controlado.empty()) texto += " /" + controlado;
    const std::string origen = Trim(Texto(despacho.front(), "Descripcion"));
    if (!origen.empty()) texto += "/Orig." + origen;
    TextoLote = texto;
}

void AgregaFilaDespacho(const Preparacion& p, std::string& TextoLote) {
    const database::FilasLeidas despacho = Lee(ConsultaDespacho(TextoLote));
    if (despacho.empty()) return;
    // The caller's text is extended even when the row turns out to exist already, since the
    // extended text is what the search below compares.
    TextoLote += " - " + Trim(Texto(despacho.front(), "ControladoPor")) + " Orig." +
                 Trim(Texto(despacho.front(), "Descripcion"));
    const auto& db = gDBPrincipal();
    const database::FilasLeidas ya =
        Lee("select Usuario from Aux_MV_Cpte where Usuario = " + db.SQLTexto(p.estacion) + " and TC = " +
            db.SQLTexto(p.tc) + " and IdComprobante = " + db.SQLTexto(p.cpte.clave) +
            " and IdComplemento = " + db.SQLTexto(p.cpte.complemento) + " and Tipo = 'XX' and SECCION = " +
            db.SQLTexto(TextoLote));
    // Several lines of a voucher can share a lot; the same text is stored once per station,
    // voucher and complement.
    if (ya.empty()) p.InsertaFila("XX", "SECCION", TextoLote);
}

void AgregaFilaLotes(const Preparacion& p, const std::string& LotesComprobante) {
    p.InsertaFila("ZZ", "SECCION", LotesComprobante);
}

// ---- Item rows ----

void AgregaFilasInsumos(Preparacion& p, const database::FilaLeida& cpte) {
    if (p.ConFiltroTarea()) return;
    std::string LotesComprobante;
    const database::FilasLeidas lineas = Lee("SELECT * FROM V_MV_CPTEINSUMOS " + p.cpte.condicion + " ORDER BY ID");
    // Leaving before the title is added keeps a voucher without items from getting an empty
    // section.
    if (lineas.empty()) return;
    // The title has to be set before AgregaTituloSeccion, which receives it through `p`.
    p.tituloSeccion = EsUnoDe(p.tc, {"PR", "OT"}) ? "Insumos - Materiales a Utilizar - Productos"
                                                    : "Insumos - Materiales Utilizados - Productos";
    AgregaTituloSeccion(p);
    const auto& db = gDBPrincipal();
    for (const database::FilaLeida& l : lineas) {
        const std::string idArticulo = Texto(l, "IdArticulo");
        ParesDeLaFila(p, idArticulo);

        std::string descripcion = Trim(Texto(l, "Descripcion"));
        const std::string entregado = Texto(l, "EntregadoMOstrador");
        if (p.entregadoMostrador && Util().ConvierteMoneda(entregado) > ado::Currency())
            descripcion += " *** ENTREGADO : " + db.SQLImporte(ado::Value(entregado)) + " ***";
        Par("Columna2", descripcion);
        Par("Columna3", Texto(l, "IdUnidad"));
        Par("Columna4", Texto(l, "Cantidad"));

        ado::Currency precio = Importe(l, "Importe");
        ado::Currency total = Importe(l, "Total");
        // With a price of 100, a total of 300 and a rate of 21, the printed values become 121 and
        // 363. The product is taken before the division so that the rate is not rounded first.
        // Columna7 keeps the amount without IVA in either case.
        if (SumaIva(p, cpte, l)) {
            const ado::Currency tasa = Importe(l, "AlicIVA");
            const ado::Currency cien = ado::Currency::FromInt(100);
            precio = precio + precio * tasa / cien;
            total = total + total * tasa / cien;
        }
        Par("Columna5", Formateado(precio));
        Par("Columna6", Formateado(total));
        Par("Columna7", Formateado(Importe(l, "Importe_S_IVA")));

        // Lots: the ones with a quantity, completed with their dispatch; a
        // credit note lists them as the line holds them.
        const std::string nroLote = Texto(l, "Nro_Lote");
        // Cuenta_Series_Lotes works on copies, as the stored lot text is needed again below.
        std::string nombres = nroLote;
        std::string cantidades = Texto(l, "Nro_Serie");
        std::string LotesConCantidad = session::Cuenta_Series_Lotes(nombres, cantidades);
        // From here two texts part: TextoLote feeds Columna8 and the dispatch row,
        // LotesConCantidad the voucher's lot list. The copy must come before the credit-note
        // replacement, which concerns the list alone.
        std::string TextoLote = LotesConCantidad;
        if (IEquals(Trim(p.tc), "nc")) LotesConCantidad = Util().Reemplaza(nroLote, platform::suite::kCaracter255, "|");
        if (Trim(LotesConCantidad).size() > 50) LotesConCantidad = Corta(Trim(LotesConCantidad), 50);
        if (!Trim(TextoLote).empty()) CompletaLoteConDespacho(TextoLote);
        else TextoLote = nroLote;
        // The cut applies to the column; TextoLote itself stays whole for the dispatch row.
        Par("Columna8", Corta(Trim(TextoLote), 50));
        LotesComprobante += " " + Trim(LotesConCantidad);

        ParesDeSerieAUnidades(l);
        Par("CANTIDAD_ORIGEN", Texto(l, "CANTIDAD_ORIGEN"), session::kImporte);
        // Columns 16 and 17 change meaning with this setting: Ud_Pr and Importe_Ud, or else the
        // description and the IVA rate. Any form reading them depends on it.
        if (session::gMaderera) {
            Par("COLUMNA16", Texto(l, "Ud_Pr"));
            Par("COLUMNA17", Texto(l, "Importe_Ud"), session::kImporte);
        } else {
            Par("COLUMNA17", Texto(l, "AlicIVA"), session::kImporte);
            // This is the description as stored, without the delivered note that Columna2 may
            // carry.
            Par("Columna16", Corta(Trim(Texto(l, "Descripcion")), 50));
            const database::FilasLeidas proveedor =
                Lee("SELECT CodigoArtProveedor FROM Quendaril WHERE idarticulo = " + db.SQLTexto(idArticulo));
            Par("PiedePagina", proveedor.empty() ? std::string() : Trim(Texto(proveedor.front(), "CodigoArtProveedor")));
        }
        InsertaPares();

        // A lone separator is left when there is no lot to name, and must not lead to a dispatch
        // search.
        if (Trim(TextoLote) == "|") TextoLote.clear();
        if (!Trim(TextoLote).empty()) AgregaFilaDespacho(p, TextoLote);
    }
    // Lines without lots add just a blank each, so trimming leaves nothing when no line had one,
    // and then no 'ZZ' row is written.
    LotesComprobante = Trim(LotesComprobante);
    if (!LotesComprobante.empty()) AgregaFilaLotes(p, LotesComprobante);
}

// ---- Pending order lines ----

void AgregaFilasInsumosPendientes(Preparacion& p, const database::FilaLeida& cpte) {
    const ado::Value origen = database::ValorDe(cpte, "ComprobanteOrigen");
    if (origen.IsNull()) return;
    if (!IEquals(Trim(Texto(cpte, "TcOrigen")), "NP")) return;
    const auto& db = gDBPrincipal();
    const database::FilasLeidas lineas = Lee("SELECT * FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = " +
                                             db.SQLTexto(origen.AsText()) + "  ORDER BY ID");
    if (lineas.empty()) return;
    p.tituloSeccion = kTituloPendientes;
    AgregaTituloSeccion(p);
    for (const database::FilaLeida& l : lineas) {
        const std::string idArticulo = Texto(l, "IdArticulo");
        // The row found serves as a test that the article is still pending; the printed values
        // come from the order line. Lines of one order with the same article therefore pass or
        // fail together.
        const database::FilasLeidas pendiente =
            Lee("SELECT TOP 1 * FROM VT_V_MV_Insumos_NPPendiente WHERE TC = 'NP' AND IDCOMPROBANTE = " +
                db.SQLTexto(Texto(l, "IdComprobante")) + " AND IDARTICULO = " + db.SQLTexto(idArticulo));
        if (pendiente.empty()) continue;
        ParesDeLaFila(p, idArticulo);
        Par("Columna2", Trim(Texto(l, "Descripcion")));
        Par("Columna3", Texto(l, "IdUnidad"));
        // Nothing of these lines is on the delivery note, hence quantity 0; the ordered quantity
        // goes to CANTIDAD_ORIGEN below.
        Par("Columna4", "0");
        // Price and total are printed as stored: SumaIva is not applied to order lines.
        Par("Columna5", Formateado(Importe(l, "Importe")));
        Par("Columna6", Formateado(Importe(l, "Total")));
        Par("Columna7", Formateado(Importe(l, "Importe_S_IVA")));
        std::string lote = Texto(l, "Nro_Lote");
        // Unlike on item rows, the lot is neither completed with its dispatch nor added to the
        // voucher's lot list.
        Par("Columna8", Trim(Util().QuitaCaracteres(lote, "|")));
        ParesDeSerieAUnidades(l);
        Par("CANTIDAD_ORIGEN", Texto(l, "Cantidad"), session::kImporte);
        InsertaPares();
    }
}

}  // namespace printing::staging
