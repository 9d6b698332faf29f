// The values of a staged voucher as a whole (authorisation code, credit-invoice
// flag, currency, amount in words) and the updates that write the amount in
// words and the payment form into every row of the voucher.
#include <exception>
#include <optional>

#include "database/db_dll.h"
#include "platform/ado/ado.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "printing/staging/staging.h"
#include "printing/vouchers/amount_words.h"
#include "session/config_store.h"

namespace printing::staging {

using database::gDBPrincipal;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

constexpr int kLargoFormaDePago = 250;

bool EsCodigoFCE(long long codigo) {
    for (long long c : {201, 202, 203, 206, 207, 208, 211, 212, 213})
        if (codigo == c) return true;
    return false;
}

// The amount as the station writes it ("1500", "1500,25"); nothing when the
// value is Null or no amount.
std::optional<std::string> TextoDelImporte(const ado::Value& importe) {
    if (importe.IsNull() || importe.IsEmpty()) return std::nullopt;
    try {
        return importe.ToCurrency().ToString(platform::RegionalEstacion().separadorDecimal);
    } catch (...) {
        vb::RethrowIfUnwind();
        return std::nullopt;
    }
}

// The amount in words with its currency word; empty when it cannot be
// worked out (a currency or an amount that is no number).
std::string ImporteEnLetras(const database::FilaLeida& fila) {
    const std::string moneda = Trim(Texto(fila, "Moneda"));
    const ado::Value importe = database::ValorDe(fila, "Importe");
    std::optional<ado::Currency> numeroMoneda = ado::Currency();
    if (!moneda.empty()) numeroMoneda = ado::Currency::Parse(moneda, platform::RegionalEstacion().separadorDecimal);
    if (!numeroMoneda) return {};
    if (*numeroMoneda > ado::Currency::FromInt(1)) {
        const database::FilasLeidas filas =
            Lee("SELECT TOP 1 DESCRIPCION FROM TA_MONEDAS WHERE LTRIM(RTRIM(CODIGO)) = " +
                gDBPrincipal().SQLTexto(Trim(platform::suite::AnchoFijo(moneda, 4))));
        const std::string palabra = filas.empty() ? std::string() : Texto(filas.front(), "DESCRIPCION");
        const std::optional<std::string> texto = TextoDelImporte(importe);
        return texto ? NumeroEnLetras(*texto, 0, palabra, "Centavos") : std::string();
    }
    const std::optional<std::string> texto = importe.IsNull() || importe.IsEmpty()
                                                  ? std::optional<std::string>("0")
                                                  : TextoDelImporte(importe);
    return texto ? NumeroEnLetras(*texto, 0, "Pesos", "Centavos") : std::string();
}

}  // namespace

void ValoresCabecera(const database::FilaLeida& fila, const std::string& tc, Comprobante& c) {
    const std::string id = Trim(Texto(fila, "IdComprobante"));
    const std::string tipo = Trim(tc);
    c.cae.clear();
    if (IEquals(tipo, "FC") || IEquals(tipo, "NC") || IEquals(tipo, "ND")) {
        const auto& db = gDBPrincipal();
        const database::FilasLeidas filas = Lee("SELECT TOP 1 CAE FROM V_MV_CPTE_ELECTRONICOS WHERE TC = " +
                                                db.SQLTexto(tc) + " AND IDCOMPROBANTE = " + db.SQLTexto(id));
        if (!filas.empty()) c.cae = Texto(filas.front(), "CAE");
    }
    c.esFCE = EsCodigoFCE(static_cast<long long>(platform::suite::LecturaNumerica(Texto(fila, "CodCpteAfip"))));
    c.moneda = Trim(Texto(fila, "Moneda"));
    if (c.moneda.empty()) c.moneda = "1";
    c.importeEnLetras = ImporteEnLetras(fila);
    c.unidadNegocio = Texto(fila, "UNEGOCIO");
}

void ActualizaImporteEnLetras(const Preparacion& p) {
    Ejecuta("UPDATE AUX_MV_CPTE SET IMPORTEENLETRAS = " + gDBPrincipal().SQLTexto(" " + p.cpte.importeEnLetras) +
            p.CondicionFilas());
}

void ActualizaFormaDePago(const Preparacion& p) {
    const std::string unidad = Trim(p.cpte.unidadNegocio);
    if (unidad.empty()) return;
    // Read as CfgAux reads it, but a refusal rolls the call back rather than
    // showing the configuration module's own box inside the transaction.
    const auto& db = gDBPrincipal();
    const std::string tabla = Trim(session::gTablaConfiguracion).empty() ? "TA_CONFIGURACION"
                                                                          : session::gTablaConfiguracion;
    const database::FilasLeidas filas = Lee("SELECT valoraux FROM " + tabla + " with(nolock)  WHERE CLAVE = " +
                                            db.SQLTexto("FormaDePago_UN_" + unidad));
    const std::string texto = filas.empty() ? std::string() : Texto(filas.front(), "valoraux");
    const std::string forma =
        platform::text::RTrim(platform::suite::gUtilGeneral().LargoFijo(Trim(texto), kLargoFormaDePago));
    if (forma.empty()) return;
    Ejecuta("UPDATE Aux_MV_Cpte SET FormaDePago=" + gDBPrincipal().SQLTexto(forma) + p.CondicionFilas());
}

}  // namespace printing::staging
