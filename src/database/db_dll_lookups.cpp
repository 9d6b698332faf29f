// DB_Dll: single-row lookups (ExisteEnTabla, ExisteEnTablaST, DatosTabla) and
// the searches of a column's maximum and minimum.
#include "database/db_dll_lookups.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/vb/resume.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/program_end.h"
#include "platform/util/text.h"

namespace database {

using namespace platform::text;
namespace ui = platform::ui;

namespace lookups {
namespace {

// T-SQL's identifier letters: ASCII letters, "_" and any letter of UTF-8 text
// begin a name; digits, "@", "$" and "#" may follow. A temporary table's name
// begins with "#".
bool EsLetraInicial(unsigned char c) {
    // Bytes from 0x80 up are accepted without decoding the UTF-8 sequence. The parameter is
    // unsigned because a plain char could be negative there and fail the comparison.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '#' || c >= 0x80;
}
bool EsLetraDeNombre(unsigned char c) {
    return EsLetraInicial(c) || (c >= '0' && c <= '9') || c == '@' || c == '$';
}

// One part of a name: a plain word, or a bracketed one (not blank, without
// brackets or line ends inside).
bool EsParteDeNombre(std::string_view p) {
    if (p.empty()) return false;
    if (p.front() == '[') {
        // Three characters is the shortest bracketed name, as in "[a]"; "[]" is refused here and
        // "[ ]" by the blank test below.
        if (p.size() < 3 || p.back() != ']') return false;
        bool algo = false;
        for (unsigned char c : p.substr(1, p.size() - 2)) {
            if (c == '[' || c == ']' || c == '\r' || c == '\n') return false;
            if (c != ' ') algo = true;
        }
        return algo;
    }
    // The first character has the stricter rule: "#tmp1" passes, while "1tmp" and "$tmp" are
    // refused.
    if (!EsLetraInicial(static_cast<unsigned char>(p.front()))) return false;
    for (unsigned char c : p)
        if (!EsLetraDeNombre(c)) return false;
    return true;
}

[[noreturn]] void NombreInvalido(std::string_view nombre) {
    throw vb::Error(vb::err::kInvalidProcedureCall,
                    "Nombre de tabla o columna no valido: \"" + std::string(nombre) + "\"");
}

// The gate for table and column names on their way into a statement: a name cannot be passed as a
// quoted literal, so its shape is checked instead. It returns the same string by reference, which
// must outlive the use of the result.
const std::string& Nombre(const std::string& nombre) {
    if (!EsNombreSQL(nombre)) NombreInvalido(nombre);
    return nombre;
}

}  // namespace

// True when the whole text is exactly one literal: NULL, a quoted text with an optional N prefix,
// or a decimal number. Outer blanks are dropped from the local view only; the caller's text keeps
// them.
bool EsLiteralSQL(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (t.empty()) return false;
    if (IEquals(t, "NULL")) return true;
    if (t.front() == 'N' || t.front() == 'n') {
        // The N is a prefix only when an apostrophe follows; otherwise it stays, and the number
        // scan below refuses the text.
        if (t.size() > 1 && t[1] == '\'') t.remove_prefix(1);
    }
    if (t.front() == '\'') {
        // A lone apostrophe is both the front and the back of the text, hence the length test.
        if (t.size() < 2 || t.back() != '\'') return false;
        std::string_view dentro = t.substr(1, t.size() - 2);
        for (size_t i = 0; i < dentro.size(); ++i) {
            if (dentro[i] != '\'') continue;
            // A doubled apostrophe is content and is skipped as a pair, so 'O''Higgins' passes. A
            // single one would close the literal early, so 'a'b' is refused.
            if (i + 1 < dentro.size() && dentro[i + 1] == '\'') { ++i; continue; }
            return false;
        }
        return true;
    }
    // Number form: optional sign, digits with at most one point, optional exponent. "-1.5e3", ".5"
    // and "5." pass; "." has no digits and "1e" has no exponent digits, so both fail.
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-') ++i;
    bool digitos = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; digitos = true; }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; digitos = true; }
    }
    if (!digitos) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        bool exp = false;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; exp = true; }
        if (!exp) return false;
    }
    // Anything left after the number refuses the text: in "5 6" the scan stops at the blank, with
    // i = 1 and size 3.
    return i == t.size();
}

namespace {

// For types without a conversion of their own the value is written into the statement as it came,
// so it must already be a complete literal.
const std::string& LiteralCrudo(const std::string& valor, long tipo) {
    if (!EsLiteralSQL(valor))
        throw vb::Error(vb::err::kInvalidProcedureCall, "El valor buscado no es un literal SQL para el tipo de dato " +
                                                            std::to_string(tipo) + ": " + valor);
    return valor;
}

// Reads at most maximo digits from position i and moves i past them. On failure i may have moved
// too, so callers give up rather than try another reading from there.
bool Digitos(std::string_view t, size_t& i, int minimo, int maximo, int& valor) {
    int n = 0;
    valor = 0;
    while (i < t.size() && n < maximo && t[i] >= '0' && t[i] <= '9') {
        valor = valor * 10 + (t[i] - '0');
        ++i;
        ++n;
    }
    return n >= minimo;
}

// dd/mm/yyyy [hh:mm[:ss]], with "/", "-" or "." between day, month and year.
std::optional<ado::DateTime> FechaArgentina(std::string_view t) {
    size_t i = 0;
    int d, m, a, h = 0, mi = 0, s = 0;
    if (!Digitos(t, i, 1, 2, d) || i >= t.size()) return std::nullopt;
    const char sep = t[i];
    if (sep != '/' && sep != '-' && sep != '.') return std::nullopt;
    ++i;
    // The second separator must equal the first: "1/2/2024" is read, "1/2-2024" is not.
    if (!Digitos(t, i, 1, 2, m) || i >= t.size() || t[i] != sep) return std::nullopt;
    ++i;
    const size_t inicioAnio = i;
    if (!Digitos(t, i, 2, 4, a)) return std::nullopt;
    // Two-digit years turn at 30: 29 gives 2029 and 30 gives 1930. A three-digit year is refused.
    if (i - inicioAnio == 2) a += a < 30 ? 2000 : 1900;
    else if (i - inicioAnio != 4) return std::nullopt;
    if (i < t.size()) {
        if (t[i] != ' ' && t[i] != 'T') return std::nullopt;
        while (i < t.size() && (t[i] == ' ' || t[i] == 'T')) ++i;
        // Once anything follows the year, an hour and minutes are required, so even a trailing
        // blank fails; LiteralFecha trims the text beforehand.
        if (!Digitos(t, i, 1, 2, h) || i >= t.size() || t[i] != ':') return std::nullopt;
        ++i;
        if (!Digitos(t, i, 2, 2, mi)) return std::nullopt;
        if (i < t.size() && t[i] == ':') {
            ++i;
            if (!Digitos(t, i, 2, 2, s)) return std::nullopt;
        }
        if (i != t.size()) return std::nullopt;
    }
    // These are only the outer ranges; a day that its month lacks is caught by converting to a
    // date and comparing the parts.
    if (m < 1 || m > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const ado::DateTime f = ado::DateTime::FromParts(a, m, d, h, mi, s);
    const auto p = f.ToParts();
    if (p.year != a || p.month != m || p.day != d) return std::nullopt;  // 31/02 and the like
    return f;
}

}  // namespace

// Decides whether a text can stand as an object name: an optional "@Admin_" prefix in any case,
// then one to three parts separated by dots. An empty part is refused, so "dbo..T" and an empty
// name both fail.
bool EsNombreSQL(std::string_view nombre) {
    if (IStartsWith(nombre, "@Admin_")) nombre.remove_prefix(7);
    // Up to three parts; a "." inside brackets belongs to the part.
    std::vector<std::string_view> partes;
    size_t inicio = 0;
    // Dots count as separators only outside brackets: "[a.b].c" has two parts, "[a.b]" and "c".
    bool enCorchete = false;
    for (size_t i = 0; i < nombre.size(); ++i) {
        if (nombre[i] == '[') enCorchete = true;
        else if (nombre[i] == ']') enCorchete = false;
        else if (nombre[i] == '.' && !enCorchete) {
            partes.push_back(nombre.substr(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    partes.push_back(nombre.substr(inicio));
    if (partes.size() > 3) return false;
    for (auto p : partes)
        if (!EsParteDeNombre(p)) return false;
    return true;
}

// Turns a type given as a number or as numeric text into its code, so 8 and "8" are the same.
// Everything else gives -1, which sends the statement builders to their default branch, where the
// value must be an SQL literal.
long CodigoTipo(const ado::Value& tipo) {
    using T = ado::Value::Type;
    try {
        switch (tipo.type()) {
            case T::Int:
            case T::Currency:
            case T::Double:
            case T::String: {
                if (tipo.type() == T::String && !tipo.IsNumeric()) return -1;
                const double d = tipo.ToDouble();
                // Fractions are refused rather than truncated, so 8.5 gives -1 and not 8; the
                // bound keeps the cast within the range of long.
                if (d != std::floor(d) || std::fabs(d) > 1e9) return -1;
                return static_cast<long>(d);
            }
            default:
                return -1;
        }
    } catch (...) {
        vb::RethrowIfUnwind();
        return -1;
    }
}

// Builds a quoted date literal from text that may come bare, between apostrophes or between "#".
// With no time or a midnight one, only the date is written: #31/12/2024# becomes '20241231'. Text
// that is not a date throws.
std::string LiteralFecha(const std::string& texto) {
    std::string t = Trim(texto);
    if (t.size() >= 2 && ((t.front() == '\'' && t.back() == '\'') || (t.front() == '#' && t.back() == '#')))
        t = Trim(t.substr(1, t.size() - 2));
    // The ISO reading goes first; the day-first form is tried only when that one fails.
    std::optional<ado::DateTime> f = ado::DateTime::ParseIso(t);
    if (!f) f = FechaArgentina(t);
    if (!f) throw vb::Error(vb::err::kInvalidProcedureCall, "El valor buscado no es una fecha: " + texto);
    const auto p = f->ToParts();
    const bool conHora = p.hour || p.minute || p.second || p.millisecond;
    return "'" + (conHora ? f->ToSqlDateTime() : f->ToSqlDate()) + "'";
}

namespace {

// The text is read as a number and written again from it, so the statement carries the number and
// not the caller's characters.
std::string Numero(const std::string& valor) {
    return platform::suite::NumeroSQL(platform::suite::LecturaNumerica(valor));
}

}  // namespace

// Builds the existence query. A non-empty Condicion replaces the comparison altogether: Campo,
// ValorBuscado and tipo are then ignored, and the condition enters the statement unchanged.
std::string SentenciaExiste(const DB_Dll& db, bool st, const std::string& Tabla, const std::string& ValorBuscado,
                            const std::string& Campo, long tipo, const std::string& Condicion) {
    const std::string& tabla = Nombre(Tabla);
    if (!Condicion.empty()) {
        // A condition may bring its own WHERE, for instance after a join, and then needs a blank
        // on both sides of the word to be recognised. A plain "x = 1" gets the WHERE added.
        const std::string enlace = IContains(Condicion, " WHERE ") ? " " : " WHERE ";
        return (st ? "SELECT * FROM " + tabla + " with(nolock)  " : "SELECT TOP 1 * FROM " + tabla + " with(nolock) ") +
               enlace + Condicion;
    }
    const std::string& campo = Nombre(Campo);
    const std::string cabeza =
        st ? "SELECT * FROM " + tabla + " with(nolock)   WHERE " : "SELECT TOP 1 * FROM " + tabla + " with(nolock)  WHERE ";
    switch (tipo) {
        case 8:
            // The ST form compares the text exactly as given, while the plain form trims both the
            // column and the value: searching " A1 " there finds a stored "A1".
            if (st) return cabeza + campo + " =" + db.SQLTexto(ValorBuscado);
            return "SELECT TOP 1  * FROM " + tabla + " with(nolock)  WHERE LTRIM(RTRIM(" + campo + ")) =" +
                   db.SQLTexto(Trim(ValorBuscado));
        case 7:
            return cabeza + campo + " = " + LiteralFecha(ValorBuscado) + " ";
        case 3:
        case 4:
        case 5:
            return cabeza + campo + " = " + Numero(ValorBuscado);
        default:
            return cabeza + campo + " = " + LiteralCrudo(ValorBuscado, tipo);
    }
}

// Unlike SentenciaExiste, the comparison with the value always stays and Condicion only narrows
// it.
std::string SentenciaDatosTabla(const DB_Dll& db, const std::string& Tabla, const std::string& ValorBuscado,
                                const std::string& Campo, long tipo, const std::string& Condicion, bool UsaTrim) {
    const std::string cabeza = "SELECT TOP 1 * FROM " + Nombre(Tabla) + " with(nolock)  WHERE ";
    const std::string& campo = Nombre(Campo);
    // The condition follows the comparison with AND, which binds tighter than OR, so a condition
    // containing OR must bring its own parentheses. A blank condition adds no AND.
    const std::string cola = (Trim(Condicion).empty() ? "" : " AND ") + Condicion;
    switch (tipo) {
        case 8:
            if (UsaTrim) return cabeza + "LTRIM(RTRIM(" + campo + ")) =" + db.SQLTexto(Trim(ValorBuscado)) + " " + cola;
            return cabeza + campo + " =" + db.SQLTexto(ValorBuscado) + " " + cola;
        case 7:
            return cabeza + campo + " = " + LiteralFecha(ValorBuscado) + " " + cola;
        case 3:
        case 4:
        case 5:
            return cabeza + campo + " = " + Numero(ValorBuscado) + cola;
        default:
            return cabeza + campo + " = " + LiteralCrudo(ValorBuscado, tipo) + cola;
    }
}

// Read without the nolock hint that SentenciaMinimo carries; with that hint SQL Server also counts
// rows not yet committed.
std::string SentenciaMaximo(const std::string& QueTabla, const std::string& QueCampo, const ado::Value& condicion) {
    const std::string c = Trim(condicion.AsText());
    return "SELECT MAX(" + Nombre(QueCampo) + ") AS MAYOR FROM " + Nombre(QueTabla) + (c.empty() ? "" : " WHERE " + c);
}

std::string SentenciaMinimo(const std::string& QueTabla, const std::string& QueCampo, const ado::Value& condicion) {
    const std::string c = Trim(condicion.AsText());
    return "SELECT MIN(" + Nombre(QueCampo) + ") AS MENOR FROM " + Nombre(QueTabla) + "  with(nolock) " +
           (c.empty() ? "" : " WHERE " + c);
}

std::string SentenciaUltimoCodigo(const std::string& QueTabla, const std::string& QueCampo,
                                  const std::string& condicion) {
    return "SELECT MAX(" + Nombre(QueCampo) + ") AS MAYOR FROM " + Nombre(QueTabla) +
           (Trim(condicion).empty() ? "" : " WHERE " + condicion);
}

}  // namespace lookups

namespace {

// It has the same value as the Abort button, so leaving silently and the operator choosing Abort
// reach RunSteps as one answer.
constexpr int kSalir = ui::vbAbort;  // leave the routine with the result reached so far

// The failure path of the single-row lookups. The error collection looked at
// and the database named in the question are the main instance's; the
// reconnection, the open flag and SinMensajes are the called instance's.
class TrampaBusqueda {
public:
    // One object serves one lookup: contador_ starts at 0 and adds up over the failures of that
    // lookup, whichever step they come from.
    TrampaBusqueda(DB_Dll& db, bool datosTabla) : db_(db), datosTabla_(datosTabla) {}

    int operator()(const vb::ErrObject& error) {
        // Only a provider failure can be the broken link: an entry left in the
        // collection by an earlier failure does not make a refused name or a
        // conversion error a lost connection.
        if (error.Number == ado::hr::kUnspecified && ConexionPerdida()) {
            db_.ReintentaConectar();
            if (db_.gOpenFlag) {
                // The first two reconnections (counter 1 and 2) repeat the failed step; a third
                // goes on to the error box, so a link that keeps dropping cannot loop for ever.
                if (++contador_ < 3) return vb::kAnswerRetry;
            } else if (const int r = BucleReconexion(); r != kPreguntaError) {
                return r;
            }
        }
        if (db_.SinMensajes) return kSalir;
        return ui::MsgBox(error.Description, ui::vbAbortRetryIgnore + ui::vbCritical, "Aviso al Operador");
    }

private:
    // Tells the caller to go on to the error box. It must differ from the answers that RunSteps
    // takes.
    static constexpr int kPreguntaError = -1;

    static bool ConexionPerdida() {
        const ado::Errors& errores = gDBPrincipal().gCnn.GetErrors();
        // Count is tested first because the entry at 0 exists only in a collection that is not
        // empty.
        return errores.Count() > 0 && errores[0].nativeError == 11;
    }

    // Tries until the connection opens, messages prove to be off, or the operator declines to go
    // on.
    int BucleReconexion() {
        for (;;) {
            db_.ReintentaConectar();
            if (db_.gOpenFlag) {
                // DatosTabla repeats its step whenever the connection is back. The existence
                // lookups share the limit of three with the caller and fall to the error box once
                // it is reached.
                if (datosTabla_ || ++contador_ < 3) return vb::kAnswerRetry;
                return kPreguntaError;
            }
            // DatosTabla makes silent attempts before asking: from a counter of 0, the first two
            // failures (1 and 2) go round again and the third brings the question. The counter is
            // not reset, so each later failure asks at once.
            if (datosTabla_ && ++contador_ < 3) continue;
            if (db_.SinMensajes) return kSalir;
            const DB_Dll& principal = gDBPrincipal();
            const std::string texto = "\r\n\r\n\r\nSe perdio la conexion con la base de datos " + principal.gDBName +
                                      "\r\n Servidor " + principal.gServidor +
                                      "\r\n\r\nElija SI para reintentar conectarse\r\nElija NO para cerrar la "
                                      "aplicacion\r\n\r\n\r\n";
            if (ui::MsgBox(texto, ui::vbYesNo + ui::vbCritical, "AVISO AL OPERADOR") != ui::vbYes)
                platform::EndProgram();
        }
    }

    DB_Dll& db_;
    bool datosTabla_;
    int contador_ = 0;
};

// The numeric result of a column value: its text in the station's form, read
// back as a number.
double ResultadoNumerico(const ado::Value& valor) {
    return platform::suite::LecturaNumerica(
        platform::suite::TextoRegional(valor, DB_Dll::SeparadorDecimalRegional()));
}

void Cierra(ado::Recordset& rs) {
    // Nothing is tested before State, so a recordset that was never created is skipped.
    if (!rs.IsNothing() && rs.State() != ado::adStateClosed) rs.Close();
}

}  // namespace

namespace {

// Opens the statement in the caller's recordset (closed first): forward-only and
// read-only, or with the types the recordset already holds. True when a row was found.
bool AbreEnRecordsetDelLlamador(ado::Recordset& rs, const std::string& sentencia, const ado::Connection& cnn,
                                bool soloLectura) {
    // rs is a reference, so a new recordset made here is the one the caller gets back, open on its
    // first row.
    if (rs.IsNothing()) rs = ado::Recordset();
    if (rs.State() != ado::adStateClosed) rs.Close();
    if (soloLectura)
        rs.Open(sentencia, cnn, ado::adOpenForwardOnly, ado::adLockReadOnly);
    else
        rs.Open(sentencia, cnn, rs.GetCursorType(), rs.GetLockType());
    // Right after opening, Bof is true only when there are no rows.
    return !rs.Bof();
}

// A lookup's statement opened: in the caller's recordset when there is one,
// else in `propio` as `sentenciaPropia`, its first row read from the
// statement and no more (forward-only, read-only). True when a row was found.
bool AbreBusqueda(ado::Recordset* LRCS, ado::Recordset& propio, const std::string& sentencia,
                  const std::string& sentenciaPropia, const ado::Connection& cnn, bool soloLectura) {
    if (LRCS) return AbreEnRecordsetDelLlamador(*LRCS, sentencia, cnn, soloLectura);
    propio = ado::Recordset();
    propio.OpenStreaming(sentenciaPropia, cnn);
    return !propio.Bof();
}

// Whether a row holds the value. Plain: the statement through the database's
// synonyms and dictionary, on this connection; ST: as built, always on the
// main database, whatever instance is asked.
bool Existe(DB_Dll& db, bool st, const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
            ado::Recordset* LRCS, const ado::Value& Tipodato, const std::string& Condicion, bool SoloLectura) {
    bool resultado = false;
    std::string sentencia;
    // It stays Nothing when the caller brings a recordset, and the closing step then has nothing
    // to do.
    ado::Recordset propio = ado::Recordset::Nothing();
    vb::RunSteps(
        {
            [&] {
                sentencia = lookups::SentenciaExiste(db, st, Tabla, ValorBuscado, Campo,
                                                     lookups::CodigoTipo(Tipodato), Condicion);
            },
            [&] {
                if (!st) sentencia = db.SS_TSinonimos(sentencia);
            },
            [&] {
                // The build step may have failed and been ignored; the sentence is then still
                // empty and the result stays false.
                if (sentencia.empty()) return;  // nothing was built
                if (st)
                    resultado = AbreBusqueda(LRCS, propio, sentencia, sentencia, gDBPrincipal().gCnn, SoloLectura);
                else
                    resultado = AbreBusqueda(LRCS, propio, sentencia, LRCS ? sentencia : db.ORACLE_Dicc(sentencia),
                                             db.gCnn, SoloLectura);
            },
            [&] {
                // Only the function's own recordset is closed; the caller's stays open so that the
                // row found can be read.
                Cierra(propio);
                propio = ado::Recordset::Nothing();
            },
        },
        TrampaBusqueda(db, false));
    return resultado;
}

}  // namespace

bool DB_Dll::ExisteEnTabla(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                           ado::Recordset* LRCS, ado::Value Tipodato, const std::string& Condicion, bool SoloLectura) {
    return Existe(*this, false, Tabla, ValorBuscado, Campo, LRCS, Tipodato, Condicion, SoloLectura);
}

bool DB_Dll::ExisteEnTablaST(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                             ado::Recordset* LRCS, ado::Value Tipodato, const std::string& Condicion,
                             bool SoloLectura) {
    return Existe(*this, true, Tabla, ValorBuscado, Campo, LRCS, Tipodato, Condicion, SoloLectura);
}

// The result tells cases apart: Empty when there is no open connection or the lookup was abandoned
// before reading, an empty text when no row matched or an error was ignored, and otherwise the
// field as text in the station's form.
ado::Value DB_Dll::DatosTabla(const std::string& Tabla, const std::string& ValorBuscado,
                              const std::string& CampoDevuelto, const std::string& Campo, ado::Value* Tipodato,
                              const std::string& Condicion, bool UsaTrim, bool IgnoraError) {
    ado::Value resultado;  // Empty until a row is read
    ado::Value tipoLocal = 8;
    ado::Value& tipo = Tipodato ? *Tipodato : tipoLocal;
    std::string sentencia;
    ado::Recordset rs;
    bool salir = false;
    // Declared outside the handler so that its reconnection counter survives from one failure to
    // the next.
    TrampaBusqueda trampa(*this, true);
    vb::RunSteps(
        {
            [&] {
                // tipo may refer to the caller's own variable, so an apostrophe passed as the type
                // comes back to the caller as 8.
                if (const std::string* s = tipo.StringPtr(); s && *s == "'") tipo = 8;
            },
            [&] {
                sentencia = lookups::SentenciaDatosTabla(*this, Tabla, ValorBuscado, Campo, lookups::CodigoTipo(tipo),
                                                         Condicion, UsaTrim);
            },
            [&] {
                if (sentencia.empty()) return;  // nothing was built
                // Ignoring errors means no message at all, the query's own included.
                const bool sinMensajes = SinMensajes;
                if (IgnoraError) SinMensajes = true;
                try {
                    // Only the first row's field is read.
                    AbrirRecordsetAdelante(sentencia, rs);
                } catch (...) {
                    // The flag belongs to the instance, so it is restored on this path too;
                    // otherwise one failed query would leave every later call silent.
                    SinMensajes = sinMensajes;
                    throw;
                }
                SinMensajes = sinMensajes;
            },
            [&] {
                // No connection: the result is Empty and nothing more is done.
                if (!gOpenFlag) {
                    resultado = ado::Value();
                    // A step cannot end the sequence by returning, so this flag makes the
                    // following ones do nothing.
                    salir = true;
                }
            },
            [&] {
                if (salir || sentencia.empty()) return;
                if (rs.Bof())
                    resultado = std::string();
                else
                    resultado = platform::suite::TextoRegional(Util().ValorNoNulo(rs(CampoDevuelto)),
                                                               SeparadorDecimalRegional());
            },
            [&] {
                if (!salir) Cierra(rs);
            },
        },
        [&](const vb::ErrObject& e) -> int {
            // With errors ignored there is no reconnection either: the first failure gives an
            // empty text and ends the lookup.
            if (IgnoraError) {
                resultado = std::string();
                return kSalir;
            }
            return trampa(e);
        });
    return resultado;
}

namespace {

// Opens a one-row aggregate on the connection and gives its field, through the
// null-safe value; nullopt when the statement gives no row.
std::optional<ado::Value> LeeAgregado(DB_Dll& db, platform::suite::UtilGeneral& util, const std::string& sentencia,
                                      const char* campo) {
    // Errors are not handled here and go straight to the caller of the three searches, without the
    // reconnection path of the single-row lookups.
    ado::Recordset rs;
    rs.Open(sentencia, db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
    std::optional<ado::Value> valor;
    if (!rs.Bof()) {
        rs.MoveFirst();
        // The value is taken before Close. An aggregate over no rows still gives one row holding
        // NULL, which ValorNoNulo receives.
        valor = util.ValorNoNulo(rs(campo));
    }
    rs.Close();
    return valor;
}

constexpr const char* kSinCodigosConCero = "substring(ltrim(idarticulo),1,1)<>'0'";

}  // namespace

// For type 7 the maximum is returned as it was read; for any other type it becomes a number.
// Condicion may be rewritten in the caller's variable by the second search.
ado::Value DB_Dll::BuscaMaximo(const std::string& QueTabla, const std::string& QueCampo, const ado::Value& Tipo,
                               ado::Value* Condicion) {
    ado::Value condicionLocal;
    ado::Value& condicion = Condicion ? *Condicion : condicionLocal;
    const bool comoFecha = lookups::CodigoTipo(Tipo) == 7;
    // On the item view a maximum that begins with "0" is searched once more
    // without the codes that begin with "0".
    for (bool reBuscado = false;; reBuscado = true) {
        const auto mayor = LeeAgregado(*this, Util(), lookups::SentenciaMaximo(QueTabla, QueCampo, condicion), "MAYOR");
        if (!mayor) return ado::Value();
        const std::string texto = Trim(platform::suite::TextoRegional(*mayor, SeparadorDecimalRegional()));
        if (!reBuscado && IEquals(QueTabla, "Quendaril") && !texto.empty() && texto.front() == '0') {
            const std::string actual = condicion.AsText();
            // The filter is joined to the existing condition: "rubro = 3" becomes "rubro = 3 and
            // substring(ltrim(idarticulo),1,1)<>'0'". With no condition it stands alone and
            // SentenciaMaximo adds the WHERE.
            condicion = Trim(actual).empty() ? std::string(" ") + kSinCodigosConCero
                                                : actual + " and " + kSinCodigosConCero;
            // The loop step sets reBuscado, so the second result is returned whatever it begins
            // with.
            continue;
        }
        return comoFecha ? *mayor : ado::Value(ResultadoNumerico(*mayor));
    }
}

// The minimum always comes back as a number, or Empty when the statement gives no row. Condicion
// is only read, unlike in BuscaMaximo.
ado::Value DB_Dll::BuscaMinimo(const std::string& QueTabla, const std::string& QueCampo, const ado::Value& Tipo,
                               ado::Value* Condicion) {
    const ado::Value sinCondicion;
    const auto menor =
        LeeAgregado(*this, Util(), lookups::SentenciaMinimo(QueTabla, QueCampo, Condicion ? *Condicion : sinCondicion),
                    "MENOR");
    return menor ? ado::Value(ResultadoNumerico(*menor)) : ado::Value();
}

// A plain maximum: no second search, no date result, and the caller's condition is left as it was.
ado::Value DB_Dll::BuscaUltimoCodigo(const std::string& QueTabla, const std::string& QueCampo, const ado::Value& Tipo,
                                     const std::string& Condicion) {
    const auto mayor = LeeAgregado(*this, Util(), lookups::SentenciaUltimoCodigo(QueTabla, QueCampo, Condicion), "MAYOR");
    return mayor ? ado::Value(ResultadoNumerico(*mayor)) : ado::Value();
}

}  // namespace database
