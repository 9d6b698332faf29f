/*
 * Runs the receipt queries and turns the values of their rows into amounts and display text. Null,
 * Empty and empty text are sorted out before a conversion, so a blank column does not raise an
 * error.
 */
#include "printing/receipts/receipt_reads.h"

#include <cstdio>
#include <cstdlib>

#include "database/db_dll.h"
#include "database/transaction_scope.h"
#include "platform/util/regional.h"
#include "printing/staging/staging.h"

namespace printing::receipts {

// Errors left by an earlier statement are cleared first. A refusal is thrown on as vb::Error with
// its number, description and source, the form the callers' error steps report.
database::FilasLeidas Consulta(const std::string& sql) {
    auto& db = database::gDBPrincipal();
    database::SinCajasAcotado sinCajas(db);
    db.gCnn.GetErrors().Clear();
    try {
        return staging::Lee(sql);
    } catch (const staging::Rechazo& r) {
        db.gCnn.GetErrors().Clear();
        throw vb::Error(r.error.Number, r.error.Description, r.error.Source);
    }
}

std::string Texto(const database::FilaLeida& fila, const std::string& columna) {
    return database::ValorDe(fila, columna).AsText();
}

ado::Value Valor(const database::FilaLeida& fila, const std::string& columna) {
    return database::ValorDe(fila, columna);
}

ado::Currency ImporteLeido(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty() || v.AsText().empty()) return {};
    return v.ToCurrency();
}

std::string FechaTexto(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty() || v.AsText().empty()) return {};
    const ado::DateTime::Parts p = v.ToDate().ToParts();
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", p.day, p.month, p.year);
    return texto;
}

std::string NumeroTexto(const ado::Currency& c) {
    return c.ToString(platform::RegionalEstacion().separadorDecimal);
}

std::string NumeroTexto(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty() || v.AsText().empty()) return {};
    return NumeroTexto(v.ToCurrency());
}

std::string ImporteDosDecimales(const ado::Currency& c) {
    return ImporteDosDecimales(c, platform::RegionalEstacion().separadorDecimal);
}

std::string ImporteDosDecimales(const ado::Currency& c, char separadorDecimal) {
    // Raw counts ten-thousandths, so after rounding, dividing by 100 gives whole cents: 12.345
    // becomes 123500, then 1235, shown as "12,35" with a decimal comma.
    const int64_t centavos = c.Round(2).Raw() / 100;
    const int64_t absoluto = std::llabs(centavos);
    char texto[40];
    // The sign is written apart because the whole part can be 0: -5 cents gives "-0,05".
    std::snprintf(texto, sizeof texto, "%s%lld%c%02lld", centavos < 0 ? "-" : "",
                  static_cast<long long>(absoluto / 100), separadorDecimal,
                  static_cast<long long>(absoluto % 100));
    return texto;
}

}  // namespace printing::receipts
