/*
 * Turns field values and text into the numbers, days and type matches that voucher numbering works
 * with, and writes numbers back zero-filled. ValorNumerico converts a whole text, while
 * EnteroInicial takes just the digits at its start.
 */
#include "vouchers/numbering/number_text.h"

#include <cmath>
#include <cstdio>

#include "database/db_dll.h"
#include "platform/vb/error.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/formatting.h"

namespace vouchers::numeracion::texto {

long long ValorNumerico(const std::string& texto) {
    const std::string t = platform::text::Trim(texto);
    if (t.empty()) return 0;
    // Halves round away from zero: 2.5 gives 3.
    return std::llround(platform::suite::gUtilGeneral().ConvierteDoble(t));
}

long long ValorNumerico(const ado::Field& campo) { return ValorNumerico(database::TextoNoNulo(campo)); }

std::string Ceros(long long numero, int ancho) {
    char buf[32];
    // The width is a minimum: 57 at width 8 gives "00000057", but a nine-digit number keeps its
    // nine digits.
    std::snprintf(buf, sizeof buf, "%0*lld", ancho, numero);
    return buf;
}

long EnteroInicial(const std::string& texto) {
    size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
    long long n = 0;
    for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i) {
        n = n * 10 + (texto[i] - '0');
        // Capped after each digit so that a long text cannot overflow n: "99999999999" gives
        // 2147483647.
        if (n > 2147483647LL) n = 2147483647LL;
    }
    return static_cast<long>(negativo ? -n : n);
}

std::optional<ado::DateTime> FechaDeVencimiento(const ado::Field& campo) {
    const ado::Value& v = campo.GetValue();
    if (v.type() == ado::Value::Type::Date) return v.ToDate().DatePart();
    const auto f = session::TextoAFecha(platform::text::Trim(v.AsText()));
    if (!f) return std::nullopt;
    return f->DatePart();
}

bool EsTipo(const std::string& tc, const std::vector<std::string>& tipos) {
    return platform::suite::gUtilGeneral().EstaEnListaSinCaso(platform::text::Trim(tc), tipos);
}

void FallaSiNoCorrio(database::DB_Dll& db) {
    const ado::Errors& errores = db.gCnn.GetErrors();
    // Connection errors come first because they carry a number and description; the flag below
    // covers a failure that left none.
    if (errores.Count() > 0) throw vb::Error(errores[0].nativeError, errores[0].description);
    if (db.UltimaSentenciaFallo()) throw vb::Error(vb::err::kInvalidProcedureCall, "La sentencia no se pudo ejecutar");
}

}  // namespace vouchers::numeracion::texto
