// DB_Dll: SQL literals, ADO field-type tests and the object and file name helpers.
//
// SQLValue writes a value as it goes into statement text:
//   kind "'"  the value between apostrophes, every apostrophe inside doubled;
//   kind "@"  an amount with four decimals at most and "." as decimal point (Null gives 0);
//   other     the value as it is, with no marks.
// A Null gives NULL for every kind but "@". Dates go in the one form SQL Server
// and SQLite both read, 'YYYYMMDD' or 'YYYY-MM-DDTHH:MM:SS' when there is a
// time; other numbers are written with the station's decimal separator
// (SeparadorDecimalRegional).
#include <string>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/ado/sql_text.h"

namespace database {
namespace {

// The value as text in a statement: dates in the ISO form, fractions with the
// station's decimal separator.
std::string TextoDelValor(const ado::Value& v) {
    using T = ado::Value::Type;
    switch (v.type()) {
        case T::Date: {
            const ado::DateTime d = v.ToDate();
            const auto p = d.ToParts();
            const bool conHora = p.hour || p.minute || p.second || p.millisecond;
            return conHora ? d.ToSqlDateTime() : d.ToSqlDate();
        }
        case T::Double:
        case T::Currency:
            return v.ToString();  // "." whatever the station: a comma would break the statement
        default:
            return v.ToString();  // text as it is; bytes fail as a type mismatch
    }
}

bool ContieneEn(long qtype, std::initializer_list<long> codigos) {
    for (long c : codigos)
        if (c == qtype) return true;
    return false;
}

}  // namespace

ado::Value DB_Dll::SQLValue(const ado::Value& Valor, const std::string& Tipo) const {
    // The instance's own utility library, created on first use.
    auto& util = Util();
    std::string marcaIzq, marcaDer;
    ado::Value valor = Valor;

    if (Tipo == "@") {
        if (valor.IsNull()) valor = ado::Value(0);
        ado::Currency importe;
        if (valor.type() == ado::Value::Type::String) {
            // The currency conversion rejects a text that is not an amount
            // (digits with decimal and thousands signs, an optional sign);
            std::string texto = valor.ToString();
            std::string cifras;
            for (char c : texto)
                if (c != ' ' && c != '\t' && c != ',' && c != '.') cifras += c;
            if (!cifras.empty() && (cifras[0] == '-' || cifras[0] == '+')) cifras.erase(0, 1);
            // An empty text is 0.
            if (!cifras.empty() && cifras.find_first_not_of("0123456789") != std::string::npos)
                throw vb::Error(vb::err::kTypeMismatch, "Type mismatch");
            importe = util.ConvierteMoneda(texto);
        } else {
            importe = valor.ToCurrency();
        }
        valor = ado::Value(importe.ToString());
    }
    if (Tipo == "'") marcaIzq = marcaDer = "'";

    if (valor.IsNull()) return ado::Value("NULL");
    std::string cuerpo = TextoDelValor(valor);
    if (marcaIzq == "'") cuerpo = ado::DoubleApostrophes(cuerpo);
    return ado::Value(marcaIzq + cuerpo + marcaDer);
}

// ---- field-type tests (ADO DataTypeEnum) ----

bool DB_Dll::adodate(long Qtype) const { return ContieneEn(Qtype, {7, 64, 133, 134, 135, 137}); }

bool DB_Dll::ADOText(long Qtype) const { return ContieneEn(Qtype, {8, 129, 130, 200, 201, 202, 203}); }

bool DB_Dll::ADONumeric(long Qtype) const {
    return ContieneEn(Qtype, {2, 3, 4, 5, 14, 16, 17, 18, 19, 20, 21, 131});
}

bool DB_Dll::ADOCurrency(long Qtype) const { return Qtype == 6; }

bool DB_Dll::ADOBoolean(long Qtype) const { return Qtype == 11; }

std::string DB_Dll::DentroDeLiteral(const std::string& Texto) { return ado::DoubleApostrophes(Texto); }

std::string DB_Dll::NombreEntreCorchetes(const std::string& Nombre) {
    std::string r = "[";
    r.reserve(Nombre.size() + 2);
    for (char c : Nombre) {
        r += c;
        if (c == ']') r += ']';
    }
    return r + "]";
}

std::string DB_Dll::ADOComilla(long Qtype) const { return adodate(Qtype) || ADOText(Qtype) ? "'" : ""; }

// ---- object and file names ----

std::string DB_Dll::stSTF(std::string& rsName, int rnPart) const {
    const size_t punto = rsName.find('.');
    if (punto == std::string::npos) return rsName;
    if (rsName.find('.', punto + 1) != std::string::npos) return StripOwner(rsName);
    return rnPart != 0 ? rsName.substr(punto + 1) : rsName.substr(0, punto);
}

std::string DB_Dll::AddBrackets(const std::string& rObjName) const {
    if (rObjName.find(' ') != std::string::npos && rObjName.rfind('[', 0) != 0) return "[" + rObjName + "]";
    return rObjName;
}

std::string DB_Dll::StripConnect(const std::string& rsTblName) const {
    const size_t p = rsTblName.find("->");
    if (p == std::string::npos) return rsTblName;
    if (p == 0) throw vb::Error(vb::err::kInvalidProcedureCall, "Invalid procedure call or argument");
    return rsTblName.substr(0, p - 1);  // the character before "->" goes too
}

std::string DB_Dll::StripBrackets(const std::string& rsObjName) const {
    if (rsObjName.rfind('[', 0) != 0) return rsObjName;
    if (rsObjName.size() < 2) throw vb::Error(vb::err::kInvalidProcedureCall, "Invalid procedure call or argument");
    return rsObjName.substr(1, rsObjName.size() - 2);
}

std::string DB_Dll::StripOwner(std::string& rsTblName) const {
    const size_t punto = rsTblName.find('.');
    if (punto == std::string::npos) return rsTblName;
    rsTblName = rsTblName.substr(punto + 1);
    return rsTblName;
}

// The folder of a path, without its separator. Paths of the suite use "\";
// paths of this station use "/": the last of either ends the folder.
std::string DB_Dll::StripFileName(const std::string& rsFileName) const {
    const size_t p = rsFileName.find_last_of("\\/");
    if (p == std::string::npos) return {};
    return rsFileName.substr(0, p);
}

}  // namespace database
