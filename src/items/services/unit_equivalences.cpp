/*
 * Looks up how two units of an article relate and converts per-unit amounts with the answer.
 * IdArticuloTieneEquivalencias tries a direct row, then the reversed one, then a route to
 * kilograms through the base unit, and stops at the first that serves. It hands back an operator
 * and a coefficient, which AplicaCoeficienteUnidad applies to an amount. The lookup runs as
 * separate steps sharing local flags, so that the error handler can decide how to go on after a
 * failing one.
 */
#include "items/services/unit_equivalences.h"

#include <cctype>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/vb/resume.h"
#include "session/session_config.h"
#include "platform/util/text.h"

namespace items {

namespace {

using platform::text::IEquals;
using platform::text::Trim;

// Leading blanks stay, unlike with Trim; a text of blanks alone gives "".
std::string SinBlancosFinales(const std::string& s) {
    const auto e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// The value between the apostrophes of a literal, in its fixed-width key form.
std::string Clave(const std::string& texto, int ancho) {
    // The width is fixed before the literal step, so characters added by that step do not use up
    // the width of the key.
    const std::string k = platform::suite::gUtilGeneral().AnchoFijo(Trim(texto), ancho);
    return database::DB_Dll::DentroDeLiteral(k);
}

// Order matters: the coefficient says how many `equivalente` make one `unidad`, and callers swap
// the two to look for the reversed row.
std::string SentenciaEquivalencia(const std::string& articulo, const std::string& unidad,
                                  const std::string& equivalente) {
    return "SELECT * FROM  S_TA_EQUIV  with(nolock)  WHERE IdArticulo = '" + Clave(articulo, 25) +
           "' AND IDUNIDAD = '" + Clave(unidad, 4) + "' AND IDUNIDAD_EQUIV = '" + Clave(equivalente, 4) + "'";
}

// Opens the statement on the main instance; True when it returned a row.
bool Abre(const std::string& sentencia, ado::Recordset& rs) {
    // Right after opening, Bof is true only for an empty result. The callers reuse one recordset,
    // so a value must be read before the next call.
    database::gDBPrincipal().AbrirRecordset(sentencia, rs, std::nullopt, 0, 1);
    return !rs.Bof();
}

}  // namespace

std::string UnidadBaseArticulo(const std::string& IdArticulo) {
    ado::Recordset rs;
    database::gDBPrincipal().AbrirRecordset("SELECT IDUNIDAD FROM Quendaril WHERE IDARTICULO = '" +
                                                Clave(IdArticulo, 25) + "'",
                                            rs, std::nullopt, 0, 1);
    // Without a row there is no field to read, so this test has to come first.
    if (rs.Bof()) return {};
    return Trim(platform::suite::gUtilGeneral().ValorNoNulo(rs("IdUnidad")).ToString());
}

bool IdArticuloTieneEquivalencias(const std::string& IdArticulo, const std::string& UnidadBuscada,
                                  std::string& Operador, std::string& UnidadOrigen, double& Coeficiente,
                                  bool& SinUnidad) {
    // These live outside the steps because each step is a separate lambda. When an error is
    // ignored the later steps still run, so they test the flags themselves.
    bool encontrado = false;
    bool terminado = false;
    std::string origen;
    std::string base;
    double c1 = 0;
    bool hayC1 = false;
    ado::Recordset rs;
    auto& util = platform::suite::gUtilGeneral();

    vb::RunSteps(
        {
            [&] {
                // Cleared first, so a lookup that finds nothing leaves 0, which
                // AplicaCoeficienteUnidad answers with the unchanged amount.
                Coeficiente = 0;
                SinUnidad = false;
            },
            [&] { origen = !UnidadOrigen.empty() ? UnidadOrigen : UnidadBaseArticulo(IdArticulo); },
            [&] {
                // Only an empty source is replaced by the base unit; one made of blanks is not,
                // and ends here.
                SinUnidad = Trim(origen).empty();
                if (SinUnidad) terminado = true;
            },
            [&] {
                if (terminado) return;
                UnidadOrigen = origen;
                encontrado = false;
            },
            [&] {  // direct row: one S equals c W
                if (terminado) return;
                if (Abre(SentenciaEquivalencia(IdArticulo, UnidadOrigen, UnidadBuscada), rs)) {
                    // With a row "1 box = 12 pieces", source box and wanted piece: 120 per box /
                    // 12 = 10 per piece.
                    Coeficiente = rs("COEFICIENTE").GetValue().ToDouble();
                    Operador = "/";
                    encontrado = true;
                }
            },
            [&] {  // reversed row: one W equals c S
                if (terminado || encontrado) return;
                if (Abre(SentenciaEquivalencia(IdArticulo, UnidadBuscada, UnidadOrigen), rs)) {
                    // The same row read backwards, source piece and wanted box: 10 per piece * 12
                    // = 120 per box.
                    Coeficiente = rs("COEFICIENTE").GetValue().ToDouble();
                    Operador = "*";
                    encontrado = true;
                }
            },
            [&] {  // kilogram route: the base unit again
                // Also ends the search when a row was already found; the result is held in
                // `encontrado`, so setting `terminado` does not lose it.
                if (terminado || encontrado || !IEquals(UnidadBuscada, session::gUnidadMedidaKG)) {
                    terminado = true;
                    return;
                }
                if (!Abre("SELECT IDUNIDAD FROM Quendaril  with(nolock)  WHERE IdArticulo = '" +
                              Clave(IdArticulo, 25) + "'",
                          rs)) {
                    terminado = true;
                    return;
                }
                base = util.ValorNoNulo(rs("IdUnidad")).ToString();
                // From the base unit itself the route adds nothing: its kilogram row is the one
                // the reversed lookup has just tried. Trailing blanks are ignored because either
                // text may be padded.
                if (IEquals(SinBlancosFinales(UnidadOrigen), SinBlancosFinales(base))) terminado = true;
            },
            [&] {  // one S equals c1 base units
                if (terminado) return;
                hayC1 = Abre(SentenciaEquivalencia(IdArticulo, UnidadOrigen, base), rs);
                if (hayC1) c1 = rs("COEFICIENTE").GetValue().ToDouble();
                else terminado = true;
            },
            [&] {  // one kilogram equals c2 base units, so one S equals c1 / c2 kilograms
                // hayC1 is still false if the previous query failed and the error was ignored;
                // without it c1 = 0 would be used.
                if (terminado || !hayC1) return;
                if (Abre(SentenciaEquivalencia(IdArticulo, UnidadBuscada, base), rs)) {
                    const double c2 = rs("COEFICIENTE").GetValue().ToDouble();
                    if (c2 == 0) return;  // no kilogram weight: no equivalence
                    // With one bag = 50 base units and one kilogram = 2, a bag is 50 / 2 = 25
                    // kilograms, so 100 per bag becomes 4 per kilogram.
                    Coeficiente = c1 / c2;
                    Operador = "/";
                    encontrado = true;
                }
            },
        },
        [](const vb::ErrObject& e) {
            return database::gDBPrincipal().TratamientoErrores(e, {}, ado::Value("IdArticuloTieneEquivalencias"));
        });
    return encontrado;
}

ado::Currency AplicaCoeficienteUnidad(ado::Currency Importe, const std::string& Operador, double Coeficiente) {
    // Comes before the operator tests, so it also prevents a division by zero and returns the
    // amount whatever the operator.
    if (Importe == ado::Currency() || Coeficiente == 0) return Importe;
    if (Operador == "*") return ado::Currency::FromDouble(Importe.ToDouble() * Coeficiente);
    if (Operador == "/") return ado::Currency::FromDouble(Importe.ToDouble() / Coeficiente);
    return ado::Currency();
}

}  // namespace items
