// RecosteaCotizacion: weight-based, per-length and per-quantity costs of a
// quotation of bags.
#include "items/services/quotation_recost.h"

#include "database/db_dll.h"
#include "items/services/list_price.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "platform/util/text.h"

namespace items {
namespace {

using platform::suite::gUtilGeneral;

using ado::Currency;

// The column's value; a Null fails as the arithmetic on it would.
ado::Value Requerido(const ado::Recordset& rs, const char* columna) {
    const ado::Value v = rs(columna).GetValue();
    // Names the column in the error, so that a quotation with a missing figure stops instead of
    // being costed with 0.
    if (v.IsNull()) throw vb::Error(vb::err::kInvalidUseOfNull, std::string("Uso no valido de Null (") + columna + ")");
    return v;
}
std::string TextoDe(const ado::Value& v) {
    return platform::suite::TextoRegional(v, database::DB_Dll::SeparadorDecimalRegional());
}
// Val: the leading number of the text ("." as decimal point).
double Val(const ado::Value& v) {
    // Text goes through the leading-number reader here and through the currency converter in Cy,
    // so the same column may be read by two sets of rules, as cot_colorpor is below.
    if (v.type() == ado::Value::Type::String) return platform::suite::LecturaNumerica(v.ToString());
    return v.ToDouble();
}
double Val(const ado::Recordset& rs, const char* columna) { return Val(Requerido(rs, columna)); }
// The column as an amount, text read by the utility library.
Currency Cy(const ado::Value& v) {
    if (v.type() == ado::Value::Type::String) {
        return gUtilGeneral().ConvierteMoneda(v.ToString());
    }
    return v.ToCurrency();
}
Currency Cy(const ado::Recordset& rs, const char* columna) { return Cy(Requerido(rs, columna)); }

// Rounded to the configured decimals, as FmtMoneda writes it.
Currency R(const Currency& c) {
    // The rounding comes from writing the amount with the configured decimals and reading it back.
    return gUtilGeneral().ConvierteMoneda(session::FmtMoneda(c, -1, false));
}
Currency Porcentaje(const Currency& c, double p) { return Currency::FromDouble(c.ToDouble() * p / 100); }

}  // namespace

// Works out a weight and a length, prices ten articles through ImporteLista, and adds up the costs
// by weight, by length and by quantity. Unit costs are written into the row along the way, but
// nothing here saves it: an error halfway leaves the earlier assignments in place for the caller
// to deal with. A blank currency is returned to the caller as "1".
CotizacionRecosteada RecosteaCotizacion(ado::Recordset& fila, PreciosDeLista& Totales, std::string& MonedaOriginal) {
    if (platform::text::Trim(MonedaOriginal).empty()) MonedaOriginal = "1";

    const double largo = Requerido(fila, "Cot_Largo").ToDouble();
    // Multiplied as doubles and turned into an amount once, at the end. 50 x 40 x 100 x 0.92 is
    // 184000, which gives a weight of 18.4.
    const Currency W = Currency::FromDouble(largo * Requerido(fila, "Cot_Ancho").ToDouble() *
                                            Requerido(fila, "Cot_micrones").ToDouble() *
                                            Requerido(fila, "Cot_Pesoesp").ToDouble() / 10000);
    const ado::Value vLista = fila("cot_lista").GetValue();
    // A Null list becomes an empty id, which makes ImporteLista use the article's own prices.
    const std::string lista = vLista.IsNull() ? std::string() : vLista.AsText();
    double M = platform::suite::LecturaNumerica(session::Cfg("CotizarCostoImpresionMts"));
    // The printing prices are divided by this number, so a missing or zero setting counts as 1.
    if (M == 0) M = 1;
    const Currency L = R(Currency::FromDouble(largo * Requerido(fila, "Cot_Bolsas").ToDouble() / 100));

    auto precio = [&](const char* columna) {
        // Fresh arguments for each article, because ImporteLista writes its results into them and
        // may change the class. Class 0 asks for the cost, and a blank code is priced at 0.
        ArgsImporteLista a;
        a.idLista = lista;
        a.ClasePR = 0;
        a.CodArticulo = gUtilGeneral().ValorNoNulo(fila(columna)).AsText();
        a.TipoLista = "V";
        a.FechaCPte = TextoDe(Requerido(fila, "Cot_fecha"));
        a.MonedaCpte = MonedaOriginal;
        const Currency p = Totales.ImporteLista(a);
        // Must be checked after each call, since the next one clears the flag; otherwise a partial
        // amount would enter the cost.
        if (Totales.ImporteListaAbandonada())
            throw vb::Error(vb::err::kInvalidProcedureCall,
                            "No se obtuvo el precio de " + platform::text::Trim(a.CodArticulo) + ".");
        return p;
    };
    const Currency pMaterial = precio("Cot_Material");
    const Currency pImpresion = precio("Cot_CodImpresion");
    const Currency pExtrusion = precio("Cot_Extrusion");
    // Position 0 is unused so that the index matches the number in the column name. All prices are
    // read before the row is first written, so a failed price leaves it untouched.
    Currency pOtros[8];
    for (int i = 1; i <= 7; ++i) pOtros[i] = precio(("Cot_Otros" + std::to_string(i)).c_str());

    Currency CM = R(pMaterial * W);
    Currency CC;
    const double color = Val(fila, "cot_colorpor");
    if (color > 0) {
        // Colour takes the place of part of the material. With a weight of 18.4, material at 2 and
        // 5 percent colour at 10, 36.8 drops to 34.96 and the colour costs 9.2. Without colour its
        // price per kilo is not read and may be Null.
        CM = CM - Porcentaje(CM, color);
        CC = Currency::FromDouble((W * Cy(fila, "Cot_ColorValorKg")).ToDouble() *
                                  Cy(fila, "cot_colorpor").ToDouble() / 100);
    }
    const Currency CE = R(pExtrusion * W);
    const Currency O1 = pOtros[1] * W;
    const Currency O2 = pOtros[2] * W;
    // These columns keep the price per unit of weight, not the cost multiplied by it.
    fila("Cot_CostoExtrusion") = ado::Value(pExtrusion);
    fila("cot_costootros1") = ado::Value(pOtros[1]);
    fila("cot_costootros2") = ado::Value(pOtros[2]);
    const Currency S = R(CM + CE + CC + O1 + O2);

    // The quotient becomes an amount before it is multiplied by the length, so it is already cut
    // to the amount's four decimals.
    const Currency PI = Currency::FromDouble(pImpresion.ToDouble() / M);
    const Currency P3 = Currency::FromDouble(pOtros[3].ToDouble() / M);
    const Currency P4 = Currency::FromDouble(pOtros[4].ToDouble() / M);
    const Currency CI = PI * L;
    const Currency O3 = P3 * L;
    const Currency O4 = P4 * L;
    fila("cot_costoimp") = ado::Value(PI);
    Currency C2;
    if (Val(fila, "cot_caras") == 2) {
        const Currency v = Currency::FromDouble(platform::suite::LecturaNumerica(session::Cfg("cotizarporcentajeimpresion")));
        // A second side costs the first plus the configured percentage: with 100 and 50 percent it
        // is 150, and both sides come to 250.
        C2 = CI + Currency::FromDouble(CI.ToDouble() * v.ToDouble() / 100);
    }
    fila("cot_costoimpresion") = ado::Value(session::FmtMoneda(CI + C2 + O3 + O4, -1, false));

    // The quantities are required even when the article's price is 0: a Null one stops the
    // calculation.
    const Currency O5 = pOtros[5] * Cy(fila, "Cot_Cant5");
    const Currency O6 = pOtros[6] * Cy(fila, "Cot_Cant6");
    const Currency O7 = pOtros[7] * Cy(fila, "Cot_Cant7");
    fila("cot_CostoOtros5") = ado::Value(pOtros[5]);
    fila("cot_CostoOtros6") = ado::Value(pOtros[6]);
    fila("cot_CostoOtros7") = ado::Value(pOtros[7]);

    const Currency T = (S + CI) + (O5 + O6 + O7);
    CotizacionRecosteada r;
    // The surcharge goes in first and the margin is taken on the result: 100 with 10 percent costs
    // 110, and a margin of 20 gives a price of 132. A margin of zero or below leaves the price
    // equal to the cost.
    r.Costo = T + Porcentaje(T, Val(fila, "Cot_PorRecargo"));
    const Currency m = Cy(fila, "Cot_porutilidad");
    r.Precio = m > Currency() ? r.Costo + Currency::FromDouble((r.Costo * m).ToDouble() / 100) : r.Costo;
    return r;
}

}  // namespace items
