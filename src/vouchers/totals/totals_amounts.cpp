// The amount helpers of clsTotales: VAT and VAT surcharge of an amount, amounts
// with or without VAT by voucher letter, discounts, currency conversion at the
// day's rate, perceptions per line, the card-surcharge rows and what the
// voucher window shows of its total.
#include "database/db_dll.h"
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_holder.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "session/value_helpers.h"

namespace vouchers {
namespace {

using ado::Currency;
using platform::text::IEquals;
using platform::suite::SoloDigitos;
using platform::text::Trim;

// The amount column of each voucher grid: tasks, articles, other concepts.
constexpr int kTotalTarea = 4;
constexpr int kTotalArticulo = 18;
constexpr int kConIvaOtros = 2;
// Not an amount: EliminaRecargoTjt recognises its rows by this account column.
constexpr int kCuentaOtros = 3;

}  // namespace

// A rate of 0 means the company rate, so a true zero rate cannot be requested. It uses gAlicIVA as
// last read: 200 at 21 gives 42.
double clsTotales::ImporteIVA(const Currency& Importe, double TasaIVA) const {
    const double tasa = TasaIVA == 0 ? gAlicIVA : TasaIVA;
    return Importe.ToDouble() * tasa / 100;
}

Currency clsTotales::ImporteIVAREC(const Currency& Importe, const Currency& AlicuotaIREC) {
    // Asking for the condition creates the holder when there is none, which is why this method is
    // not const.
    const std::string condicion = Trim(FrmMvVTotales().pCondicionIVA());
    if (condicion != "2" && condicion != "6") return {};
    // Only a positive rate replaces the company's; 1000 at 5 gives 50. Zero or a negative value
    // falls through to gAlicIvaRec.
    if (AlicuotaIREC > Currency()) return Importe * AlicuotaIREC / Currency::FromInt(100);
    return Currency::FromDouble(Importe.ToDouble() * gAlicIvaRec / 100);
}

Currency clsTotales::ImporteSinIvaSegunLetra(const Currency& Importe, std::string& Letra, bool Exento,
                                             bool ClienteExento, double Alic) {
    VerAlicIVA();
    const double tasa = Alic == 0 ? gAlicIVA : Alic;
    const bool conIva = IEquals(Letra, "B") || IEquals(Letra, "C");
    // The letter must change before the next test: with final prices an "A" becomes "B" here and
    // so goes on to have its VAT removed instead of returning at once.
    if (!conIva && mPreciosFinales) Letra = "B";
    if (!IEquals(Letra, "B") && !IEquals(Letra, "C")) return Importe;
    // An exempt customer keeps the amount only without final prices; with them the VAT is still
    // taken out. Exento and mPreciosFinalesNeto keep it in either case.
    if (Exento || mPreciosFinalesNeto || (ClienteExento && !mPreciosFinales)) return Importe;
    return ImporteSinAlicIva(Importe, tasa);
}

Currency clsTotales::ImporteConIvaSegunLetra(const Currency& Importe, const std::string& Letra, bool,
                                             bool ClienteExentoIVA, double Alic) const {
    // Being const, this uses the rate from the last VerAlicIVA and does not refresh it.
    const double tasa = Alic == 0 ? gAlicIVA : Alic;
    if (IEquals(Letra, "B") && !ClienteExentoIVA) return ImporteConIva(Importe, tasa);
    return Importe;
}

Currency clsTotales::ImporteMenosPorcDto(const Currency& Importe, double PorcDto) {
    // Returning early keeps the amount exact, with no passage through double. Otherwise the
    // discount becomes Currency before it is subtracted: 200 less 15 percent is 200 - 30 = 170.
    if (PorcDto == 0 || Importe == Currency()) return Importe;
    return Importe - Currency::FromDouble(Importe.ToDouble() * PorcDto / 100);
}

// The shares are equal, whatever each line's amount: perceptions of 90 over three positive lines
// give 30 for each. Row 0 of each grid is not counted.
Currency clsTotales::ImporteProporcionalPercep(const platform::ui::GrillaCeldas& MSFlexGrid1,
                                               const platform::ui::GrillaCeldas& MSFlexGrid2,
                                               const platform::ui::GrillaCeldas& MSFlexGrid3) const {
    const Currency suma = mPercepcionIVA + mPercepcionOTRAS + mPercepcionIBrutos + mPercepcionGanancias +
                          mRetencionGanancias;
    if (suma == Currency()) return {};
    auto& util = platform::suite::gUtilGeneral();
    int64_t lineas = 0;
    for (const auto& [grilla, columna] : {std::pair{&MSFlexGrid1, kTotalTarea}, std::pair{&MSFlexGrid2, kTotalArticulo},
                                          std::pair{&MSFlexGrid3, kConIvaOtros}})
        for (int r = 1; r < grilla->Rows(); ++r)
            if (util.ConvierteMoneda(grilla->TextMatrix(r, columna)) > Currency()) ++lineas;
    // Without a positive line there is nothing to divide by, so the share is 0.
    if (lineas == 0) return {};
    return suma / Currency::FromInt(lineas);
}

Currency clsTotales::ImporteMoneda(const Currency& Importe, bool& lHayError, const std::string& Moneda) {
    // The -1 asks for the stored rate and the blank date for the latest one. The rate, its ID and
    // the date are dropped afterwards, so lHayError is the caller's only sign of failure.
    Currency cotizacion = Currency::FromInt(-1);
    int32_t id = 0;
    std::string fecha;
    return ImporteMoneda(Importe, lHayError, Moneda, cotizacion, id, fecha);
}

// lHayError is set on failure but never cleared, so the caller must start it at false. A blank
// fecha is filled in even when no stored rate is needed.
Currency clsTotales::ImporteMoneda(const Currency& Importe, bool& lHayError, std::string Moneda,
                                   Currency& Cotizacion, int32_t& IdCotizacion, std::string& fecha) {
    // With no date, the rate in force at the server's clock.
    const bool vigente = Trim(fecha).empty();
    std::optional<ado::DateTime> momento;
    if (vigente) {
        // The clock is read once, so the query and the text given back to the caller refer to the
        // same moment.
        momento = session::FechaServidor();
        fecha = momento->ToDisplay();
    }
    const std::string moneda = Trim(Moneda);
    // Currency "1" overrides whatever rate the caller passed.
    if (moneda == "1") Cotizacion = Currency::FromInt(1);
    // A rate supplied by the caller is used without a query and leaves IdCotizacion as it was: 250
    // at 4 gives 1000.
    if (Cotizacion != Currency::FromInt(-1) || moneda == "1") return Importe * Cotizacion;

    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    // The currency names a column: digits only, one of the rate columns.
    const char* columna = nullptr;
    // The checks come before stoi so that letters or an overlong number cannot make it throw; such
    // a code leaves columna null and ends in the message below.
    if (SoloDigitos(moneda) && moneda.size() <= 2) columna = session::ColumnaCotizacion(std::stoi(moneda));
    if (!vigente) momento = session::TextoAFecha(fecha);
    if (columna && momento) {
        const std::string cuando = db.SQLTexto(ado::Value(*momento));
        ado::Recordset rs;
        // With rates at 9:00 and 12:00, a clock at 13:00 takes the 12:00 one. A date given by the
        // caller must match exactly, so 10:00 finds no row.
        db.AbrirRecordset(vigente ? "SELECT TOP 1 * FROM TA_COTIZACION  with(nolock)  WHERE FECHA_HORA <= " + cuando +
                                        " ORDER BY FECHA_HORA DESC"
                                  : "SELECT * FROM TA_COTIZACION  with(nolock)  WHERE FECHA_HORA = " + cuando + " ",
                          rs);
        if (rs.State() == ado::adStateOpen && !rs.Eof()) {
            const ado::Value tasa = util.ValorNoNulo(rs(columna));
            // A blank or Null rate becomes 0 and then 1, so the row still counts as found and the
            // amount comes back unchanged.
            Cotizacion = tasa.AsText().empty() ? Currency() : tasa.ToCurrency();
            if (Cotizacion == Currency()) Cotizacion = Currency::FromInt(1);
            const Currency resultado = Importe * Cotizacion;
            IdCotizacion = util.ConvierteEntero(util.ValorNoNulo(rs("id")).AsText());
            db.CierraRecordset(rs);
            return resultado;
        }
        db.CierraRecordset(rs);
    }

    // An unknown currency column, a date without a value and a missing row all end here.
    // Cotizacion keeps its -1.
    IdCotizacion = 0;
    const std::string descripcion = db.DatosTabla("TA_MONEDAS", Moneda, "DESCRIPCION", "CODIGO").AsText();
    platform::ui::MsgBox("No se ha informado la cotizacion de " + descripcion + ", para el dia " + fecha +
                             " por favor carguelo y vuelvalo a intentar!!!",
                         platform::ui::vbCritical + platform::ui::vbOKOnly, "Aviso al operador!!!");
    lHayError = true;
    return {};
}

void clsTotales::EliminaRecargoTjt(platform::ui::GrillaCeldas& MSFlexGrid3) {
    std::string cuenta;
    vb::ResumeNext([&] { cuenta = Trim(session::Cfg("CtaRecargo")); });
    if (cuenta.empty()) cuenta = "43101";
    int filas = 0;
    vb::ResumeNext([&] { filas = MSFlexGrid3.Rows(); });
    // Each row has its own error scope, so a failure leaves that row as it stands and the loop
    // goes on. If the row count could not be read, filas is 0 and nothing is touched.
    for (int r = 1; r < filas; ++r)
        vb::ResumeNext([&] {
            // This return leaves only the lambda, moving on to the next row.
            if (!IEquals(Trim(MSFlexGrid3.TextMatrix(r, kCuentaOtros)), cuenta)) return;
            for (int c = 0; c < MSFlexGrid3.Cols(); ++c) MSFlexGrid3.SetTextMatrix(r, c, "");
        });
}

clsTotales::ImporteEnPantalla clsTotales::ImporteAMostrar(const std::string& Importe,
                                                        const std::vector<std::string>& clavesPaneles,
                                                        const std::string& neto) const {
    ImporteEnPantalla r;
    const int ultimo = static_cast<int>(clavesPaneles.size());
    r.paneles.resize(clavesPaneles.size());
    // Positions count from 1, and those outside the panels are ignored. With three panels the
    // amount goes to the third, or to the second when a net is given; with one panel and a net the
    // position is 0 and no panel receives it.
    auto escribe = [&](int posicion, const std::string& texto) {
        if (posicion >= 1 && posicion <= ultimo) r.paneles[posicion - 1] = texto;
    };
    for (int i = 1; i <= ultimo; ++i) {
        const std::string& clave = clavesPaneles[i - 1];
        if (IEquals(clave, "M3")) escribe(i, "M3: " + session::FmtMoneda(mTotalM3, -1, false));
        else if (IEquals(clave, "BL")) escribe(i, "BL: " + session::FmtMoneda(mTotalBL, -1, false));
        else if (IEquals(clave, "KG")) escribe(i, "KG: " + session::FmtMoneda(mTotalKG, -1, false));
        else if (IEquals(clave, "NETO")) escribe(i, "NETO: " + session::FmtMoneda(neto, -1, false));
    }
    // The amount's own panel over whatever key it has.
    escribe(Trim(neto).empty() ? ultimo : ultimo - 1, session::FmtMoneda(Importe, -1, false));
    r.etiqueta = session::FmtMoneda(Importe, 2, true);
    return r;
}

void clsTotales::AsignaTotalExacto(Currency Importe) {
    // The holder is obtained inside the error scope, so a failure to create it is passed over just
    // like a failure to store the total.
    vb::ResumeNext([&] { FrmMvVTotales().pTotalExacto(Importe); });
}

}  // namespace vouchers
