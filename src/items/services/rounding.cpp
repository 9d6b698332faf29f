/*
 * Rounds amounts to the configured price step and decimals, and finds or creates the price policy
 * that holds eight class values. RedondeaPrecio takes the two settings LeeRedondeoArticulos left
 * in globals and passes them to RedondeoConDecimales, which keeps an amount that is already a
 * result and otherwise applies the step first and the decimals second. Until the settings are
 * loaded the step is 0 and prices pass through unchanged. BuscaPoliticaPrecios searches by value
 * and, finding nothing, takes a code from NuevoCodigoPolitica, which tries one series after
 * another through CandidatoSerie, and inserts the new row.
 */
#include "items/services/rounding.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "session/config_store.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"

namespace items {

float gRedondeo = 0;
float gCantDecimalesArticulos = 0;

namespace {

using database::gDBPrincipal;

using ado::Currency;

// The candidate code a series gives, or empty: L the series character.
std::string CandidatoSerie(char L) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    // The highest code is a text maximum. It agrees with the numeric order because
    // NuevoCodigoPolitica pads the number to three digits: "A009" sorts below "A010", while "A9"
    // would sort above it.
    db.AbrirRecordset(std::string("SELECT MAX(Codigo) AS Maximo From v_ta_politicaprecios WHERE (SUBSTRING(Codigo, 1, 1) = '") +
                          L + "') ",
                      rs);
    ado::Value maximo;
    if (rs.State() == ado::adStateOpen && !rs.Eof()) maximo = rs("Maximo").GetValue();
    db.CierraRecordset(rs);

    const bool hay = !maximo.IsNull() && !maximo.IsEmpty();
    std::string candidato;
    if (L == ' ') {
        if (!hay) return {};
        const std::string resto = maximo.ToString().substr(1);
        candidato = " " + std::to_string(ado::Value(resto).ToInt() + 1);
    } else if (L >= '1' && L <= '9') {
        // In a digit series the whole code is the number, so "1999" gives "2000", which belongs to
        // the next series; NuevoCodigoPolitica detects that by the first character.
        candidato = hay ? std::to_string(ado::Value(maximo.ToString()).ToInt() + 1) : std::string(1, L) + "000";
    } else {
        candidato = hay ? std::string(1, L) + std::to_string(ado::Value(maximo.ToString().substr(1)).ToInt() + 1)
                        : std::string(1, L) + "1";
    }
    // Codes have four characters. After "A999" comes "A1000", five long, so the series counts as
    // full.
    if (candidato.size() > 4) return {};
    return candidato;
}

}  // namespace

void LeeRedondeoArticulos() {
    auto& util = platform::suite::gUtilGeneral();
    gRedondeo = util.ConvierteSimple(session::Cfg("RedondeoDecimalesArticulos"));
    gCantDecimalesArticulos = util.ConvierteSimple(session::Cfg("CantidadDecimalesArticulos"));
}

Currency RedondeoPar(const Currency& Importe, int Decimales) { return Importe.RoundHalfEven(Decimales); }

Currency RedondeoAMultiplo(const Currency& Importe, float Paso) {
    // An amount as far from its nearest whole number (halves to even) as the
    // step is kept as it stands.
    const Currency distancia = Importe - RedondeoPar(Importe, 0);
    // With step 0.375, the amount 1.375 lies 0.375 above 1 and stays, although the multiples
    // around it are 1.125 and 1.5.
    if (distancia.ToDouble() == static_cast<double>(Paso)) return Importe;

    // The step as it enters the computation, an amount of four decimals; the
    // rest is whole arithmetic on ten-thousandths, so a multiple stays one
    // whatever its size (a float step times a large quotient drifted).
    const int64_t paso = Currency::FromDouble(static_cast<double>(Paso)).Raw();
    // A step that comes to zero at four decimals would make the remainder below divide by zero.
    if (paso <= 0) return Importe;
    const int64_t resto = Importe.Raw() % paso;  // toward zero, with the amount's sign
    if (resto == 0) return Importe;
    // 7.30 by 0.25: 73000 % 2500 leaves 500, so 2000 is added and the result is 7.50.
    return Importe + Currency::FromRaw(paso - resto);
}

namespace {

// True when `Importe` is already a result of the rounding at `Decimales`
// (1 to 3): it keeps those decimals and some amount the step leaves as it
// stands (the multiples of the step around it, or an amount the distance
// rule keeps) rounds to it. Rounding it again must not move it.
bool YaRedondeado(const Currency& Importe, int Decimales, float Paso) {
    if (RedondeoPar(Importe, Decimales) != Importe) return false;
    const int64_t paso = Currency::FromDouble(static_cast<double>(Paso)).Raw();
    if (paso <= 0) return true;
    // 128 bits, so that adding or taking a step near the ends of the 64-bit range cannot overflow;
    // candidates outside that range are dropped in the loop.
    const __int128 raw = Importe.Raw();
    __int128 abajo = raw - raw % paso;
    // The remainder of a negative amount is negative, so the subtraction above lands on the
    // multiple nearer zero. One more step down gives the lower one: -7.30 by 1 goes to -7, then to
    // -8.
    if (raw % paso < 0) abajo -= paso;
    std::vector<__int128> candidatos{abajo, abajo + paso};
    // Amounts a whole number plus the step, around the amount.
    const __int128 entero = RedondeoPar(Importe, 0).Raw();
    for (int k = -1; k <= 1; ++k) candidatos.push_back(entero + k * __int128{Currency::kScale} + paso);
    for (const __int128 c : candidatos) {
        if (c > INT64_MAX || c < INT64_MIN) continue;
        const Currency y = Currency::FromRaw(static_cast<int64_t>(c));
        try {
            if (RedondeoAMultiplo(y, Paso) == y && RedondeoPar(y, Decimales) == Importe) return true;
        } catch (const vb::Error&) {
        }
    }
    return false;
}

}  // namespace

Currency RedondeoConDecimales(const Currency& Importe, int16_t Decimales, float Paso) {
    // Without this test a second pass could raise a price. By 0.25 at one decimal, 7.60 goes to
    // 7.75 and then 7.8; rounding 7.8 again would give 8.0. It is kept because the multiple 7.75
    // rounds to it.
    if (Decimales > 0 && Decimales < 4 && YaRedondeado(Importe, Decimales, Paso)) return Importe;
    Currency x = RedondeoAMultiplo(Importe, Paso);
    // The decimals come last, so the result need not be a multiple of the step: 7.10 by 0.25 at
    // one decimal becomes 7.25, then 7.2.
    if (Decimales > 0) x = RedondeoPar(x, Decimales);
    return x;
}

Currency RedondeaPrecio(const Currency& Importe) {
    const float paso = gRedondeo;
    const auto decimales = static_cast<int16_t>(std::nearbyint(static_cast<double>(gCantDecimalesArticulos)));
    if (paso > 0) return RedondeoConDecimales(Importe, decimales, paso);
    return Importe;
}

std::string NuevoCodigoPolitica() {
    std::string candidato = CandidatoSerie(' ');
    char ultima = ' ';
    bool listo = false;
    for (char L = '1'; L <= '9' && !listo; ++L) {
        if (candidato.empty()) {
            candidato = CandidatoSerie(L);
            ultima = L;
        }
        if (!candidato.empty()) {
            // A candidate that has run over into the next series is discarded, and the next turn
            // asks that series for its own highest code. A blank-series candidate matches the
            // initial blank and is accepted at once.
            if (candidato[0] == ultima) listo = true;
            else candidato.clear();
        }
    }
    if (!listo) {
        std::string letras;
        for (char L = 'A'; L <= 'Z'; ++L) letras += L;
        for (char L = 'a'; L <= 'z'; ++L) letras += L;
        for (char L : letras) {
            if (!candidato.empty()) break;
            candidato = CandidatoSerie(L);
        }
    }
    if (candidato.empty()) return {};
    char numero[32];
    // " 13" becomes " 013" and "A1" becomes "A001", the padded form CandidatoSerie relies on.
    std::snprintf(numero, sizeof numero, "%03lld",
                  static_cast<long long>(ado::Value(candidato.substr(1)).ToInt()));
    return candidato.substr(0, 1) + numero;
}

std::string DescripcionPolitica(const Currency (&Valores)[8]) {
    std::string d;
    for (int i = 0; i < 8; ++i) {
        if (i) d += "/";
        d += Valores[i].ToString('.');
    }
    for (char& c : d)
        if (c == ',') c = '.';
    // Eight values like 100.25 make 55 characters with the slashes, so the last one is cut to "1".
    // The search compares the class columns and does not depend on this text.
    if (d.size() > 50) d.resize(50);
    return d;
}

std::string BuscaPoliticaPrecios(const Currency& v1, const Currency& v2, const Currency& v3, const Currency& v4,
                                 const Currency& v5, const Currency& v6, const Currency& v7, const Currency& v8) {
    auto& db = database::gDBPrincipal();
    const Currency valores[8] = {v1, v2, v3, v4, v5, v6, v7, v8};

    std::string sql = "select * from v_ta_politicaprecios where clase1=" + gDBPrincipal().SQLImporte(valores[0]);
    for (int i = 1; i < 8; ++i) sql += " and clase" + std::to_string(i + 1) + "= " + gDBPrincipal().SQLImporte(valores[i]);
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        const std::string codigo = platform::suite::gUtilGeneral().ValorNoNulo(rs("codigo")).AsText();
        db.CierraRecordset(rs);
        return codigo;
    }
    db.CierraRecordset(rs);

    const std::string nuevo = NuevoCodigoPolitica();
    if (nuevo.empty()) return {};
    const std::string codigo = platform::suite::gUtilGeneral().AnchoFijo(nuevo, 4);

    std::string insert = "INSERT INTO v_ta_politicaprecios (CODIGO,DESCRIPCION, CLASE1,CLASE2,CLASE3,CLASE4,CLASE5,"
                         "CLASE6,CLASE7,CLASE8) VALUES(" +
                         gDBPrincipal().SQLTexto(codigo) + "," + gDBPrincipal().SQLTexto(DescripcionPolitica(valores));
    for (const auto& v : valores) insert += "," + gDBPrincipal().SQLImporte(v);
    insert += ")";
    // Cleared so that the count checked after the insert does not include errors left by earlier
    // statements.
    db.gCnn.GetErrors().Clear();
    db.EjecutaConsultaSQL(insert);
    const auto& errores = db.gCnn.GetErrors();
    if (errores.Count() > 0 || db.UltimaSentenciaFallo()) {
        const std::string texto = errores.Count() > 0 ? errores[0].description
                                                       : std::string("No se pudo crear la politica de precios");
        platform::ui::MsgBox(texto, platform::ui::vbOKOnly);
        return {};
    }
    return codigo;
}

}  // namespace items
