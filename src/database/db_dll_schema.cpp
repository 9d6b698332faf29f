// DB_Dll: schema helpers. Tables and columns are looked up in the provider's
// schema rowsets; a missing column is added with one ALTER TABLE statement.
// Errors go to the main instance's TratamientoErrores: 4 runs the failing step
// again, 5 goes on with the next one, any other answer leaves the member.
#include <functional>
#include <string>

#include "database/db_dll.h"
#include "platform/vb/resume.h"
#include "platform/util/text.h"

namespace database {
namespace {

constexpr long kSchemaColumnas = 4;  // adSchemaColumns
constexpr long kSchemaTablas = 20;   // adSchemaTables

enum class Salida { Hecho, Siguiente, Abandona };

// One step of a trapped member.
template <typename F>
Salida Paso(F&& paso, const char* rutina) {
    bool ignorado = false;
    const vb::RoutineResult r = vb::RunSteps({vb::Step(std::forward<F>(paso))}, [&](const vb::ErrObject& e) -> vb::Resume {
        const int respuesta = gDBPrincipal().TratamientoErrores(e, ado::Value(), ado::Value(rutina));
        ignorado = respuesta == vb::kAnswerIgnore;
        return respuesta;
    });
    if (!r.completed) return Salida::Abandona;
    return ignorado ? Salida::Siguiente : Salida::Hecho;
}

std::string Clave(const std::string& nombre) { return platform::text::Trim(platform::text::UCase(nombre)); }

// Scans a rowset for a row whose `columna` names `buscado`. A failed name
// comparison that the operator passes over counts as a match, as the next
// step after it is the one that records the match.
bool BuscaEnRowset(const std::function<ado::Recordset()>& abre, const char* columna, const std::string& buscado) {
    const char* const rutina = "VerificaCampos";
    bool encontrado = false;
    ado::Recordset rs = ado::Recordset::Nothing();
    if (Paso([&] { rs = abre(); }, rutina) == Salida::Abandona) return encontrado;
    bool bof = false;
    Salida s = Paso([&] { bof = rs.Bof(); }, rutina);
    if (s == Salida::Abandona || (s == Salida::Hecho && bof)) return encontrado;
    const std::string clave = Clave(buscado);
    for (;;) {
        bool eof = false;
        s = Paso([&] { eof = rs.Eof(); }, rutina);
        if (s == Salida::Abandona || (s == Salida::Hecho && eof)) break;
        bool igual = false;
        s = Paso([&] { igual = Clave(rs(columna).GetValue().ToString()) == clave; }, rutina);
        if (s == Salida::Abandona) break;
        if (igual || s == Salida::Siguiente) {
            encontrado = true;
            break;
        }
        if (Paso([&] { rs.MoveNext(); }, rutina) == Salida::Abandona) break;
    }
    return encontrado;
}

// The default value as the statement writes it: numbers with "." (a comma
// would break the statement), text as given (it carries its own apostrophes).
std::string TextoDefault(const ado::Value& v) { return v.ToString(); }

std::string CabezaAddField(const std::string& Tabla, const std::string& Campo, const std::string& Tipo,
                           bool PermiteNulos) {
    return "ALTER TABLE dbo." + Tabla + " ADD " + Campo + " " + Tipo + (PermiteNulos ? " Null " : " Not Null ");
}

std::string DefaultAddField(const std::string& Tabla, const std::string& Campo, const ado::Value& ValorDefault) {
    if (ValorDefault.IsEmpty()) return {};
    return " CONSTRAINT DF_" + platform::text::Trim(Tabla) + "_" + platform::text::Trim(Campo) + " DEFAULT (" +
           TextoDefault(ValorDefault) + ")";
}

}  // namespace

bool DB_Dll::ExisteTablaDB(const std::string& Tabla) {
    return BuscaEnRowset([&] { return gCnn.OpenSchema(kSchemaTablas); }, "TABLE_NAME", Tabla);
}

bool DB_Dll::ExisteCampoDB(const std::string& Tabla, const std::string& Campo) {
    if (platform::text::IContains(gDBPrincipal().gProveedor, "ORACLE")) return true;
    return BuscaEnRowset(
        [&] {
            const ado::Value catalogo = platform::text::Trim(gDBName).empty() ? ado::Value() : ado::Value(gDBName);
            return gCnn.OpenSchema(kSchemaColumnas, {catalogo, ado::Value(), ado::Value(Tabla), ado::Value()});
        },
        "COLUMN_NAME", Campo);
}

std::string DB_Dll::SentenciaAddField(const std::string& Tabla, const std::string& Campo, const std::string& Tipo,
                                      bool PermiteNulos, const ado::Value& ValorDefault) const {
    return CabezaAddField(Tabla, Campo, Tipo, PermiteNulos) + DefaultAddField(Tabla, Campo, ValorDefault);
}

void DB_Dll::AddField(const std::string& Tabla, const std::string& Campo, const std::string& Tipo,
                      bool PermiteNulos, const ado::Value& ValorDefault) {
    const char* const rutina = "errAddField";
    // A column without a type is refused before anything reaches the server.
    if (platform::text::Trim(Tipo).empty()) {
        vb::ErrObject error;
        error.Number = vb::err::kInvalidProcedureCall;
        error.Description =
            "No se indico el tipo del campo " + Campo + " de la tabla " + Tabla + "; el campo no se agrega.";
        error.Source = NombreEjecutable();
        gDBPrincipal().TratamientoErrores(error, ado::Value(), ado::Value(rutina));
        return;
    }
    std::string sentencia;
    if (Paso([&] { sentencia = CabezaAddField(Tabla, Campo, Tipo, PermiteNulos); }, rutina) == Salida::Abandona)
        return;
    if (Paso([&] { sentencia += DefaultAddField(Tabla, Campo, ValorDefault); }, rutina) == Salida::Abandona)
        return;
    Paso(
        [&] {
            long afectados = 0;
            EjecutaConsultaSQL(sentencia, &afectados);
        },
        rutina);
}

// True when the column is there: it was found, or it was added and is now found.
bool DB_Dll::VerCampoDB(const std::string& Tabla, const std::string& Campo, bool Agregar, const std::string& Tipo,
                        bool PermiteNulos, const ado::Value& ValorDefault) {
    if (!ExisteTablaDB(Tabla)) return false;
    if (ExisteCampoDB(Tabla, Campo)) return true;
    if (!Agregar) return false;
    AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    return ExisteCampoDB(Tabla, Campo);
}

}  // namespace database
