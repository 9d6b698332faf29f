/*
 * Answers questions about lots, components, dispatches and stock balances by querying the main
 * database, and also cleans key texts and converts quantities between units. The queries share one
 * path: the codes are trimmed, a statement from the sql namespace is opened into a local
 * recordset, and its quantities are read through CantidadDe. Lots, components and balances run as
 * steps under an error handler named after the routine, with the recordset closed afterwards. The
 * dispatch lookup and the unit conversions have no handler, so their errors reach the caller. The
 * counted items are global state, which this code searches but does not fill.
 */
#include "vouchers/numbering/stock_helpers.h"

#include <optional>

#include "database/db_dll.h"
#include "items/services/unit_equivalences.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/session_config.h"
#include "vouchers/numbering/statements.h"

namespace vouchers::numeracion {

std::vector<session::ParCampoValor> gItemsContados;

namespace {

using platform::text::IEquals;
using platform::text::Trim;

// The handler keeps the bare pointer, not a copy of the text, so `rutina` must outlive it; the
// string literals passed here do.
vb::ErrorHandler Manejador(const char* rutina) {
    return [rutina](const vb::ErrObject& e) { return database::gDBPrincipal().TratamientoErrores(e, {}, rutina); };
}

std::string Articulo25(const std::string& articulo) { return platform::suite::AnchoFijo(Trim(articulo), 25); }
std::string Clave4(const std::string& codigo) { return platform::suite::AnchoFijo(Trim(codigo), 4); }

// Blanks at the ends and letter case do not count: "KG  " and "kg" are the same unit, and so are
// two blank ones.
bool MismaUnidad(const std::string& a, const std::string& b) { return IEquals(Trim(a), Trim(b)); }

struct Equivalencia {
    std::string operador;
    double coeficiente = 0;
};

// The equivalence from `unidad` (the article's own when blank, written back)
// to `equivalente`; nothing when the article has none.
std::optional<Equivalencia> BuscaEquivalencia(const std::string& articulo, std::string& unidad,
                                              const std::string& equivalente) {
    Equivalencia e;
    bool sinUnidad = false;
    // The article's unit comes back through `unidad`, which is the caller's own string. The
    // `sinUnidad` result is not passed on.
    if (!items::IdArticuloTieneEquivalencias(articulo, equivalente, e.operador, unidad, e.coeficiente, sinUnidad))
        return std::nullopt;
    return e;
}

// Floating-point division by zero would give infinity or NaN without an error, so the zero is
// tested first and raised.
double Divide(double cantidad, double coeficiente) {
    if (coeficiente == 0) throw vb::Error(vb::err::kDivisionByZero, "Division by zero");
    return cantidad / coeficiente;
}

}  // namespace

double CantidadDe(const ado::Field& campo) {
    const ado::Value& v = campo.GetValue();
    // Tested before the type, so that neither conversion below has to deal with a missing value.
    if (v.IsNull() || v.IsEmpty()) return 0;
    if (v.type() == ado::Value::Type::String) return platform::suite::gUtilGeneral().ConvierteDoble(v.AsText());
    return v.ToDouble();
}

// An empty text becomes blanks here, not NULs, so an element filled without a lot still differs
// from one never filled.
void ItemCantidad::Asigna(const std::string& codigo, const std::string& unidad, double cantidad) {
    const auto& util = platform::suite::gUtilGeneral();
    Codigo = util.LargoFijo(codigo, kAnchoCodigo);
    IdUnidad = util.LargoFijo(unidad, kAnchoUnidad);
    Cantidad = cantidad;
}

bool ArticuloTieneLotes(const std::string& IdArticulo, const std::string& IdDeposito, std::vector<ItemCantidad>& Lotes,
                        double Cantidad) {
    auto& db = database::gDBPrincipal();
    const auto manejador = Manejador("ArticuloTieneLotes");
    ado::Recordset rs;
    bool resultado = false;
    double total = 0;
    vb::RunSteps(
        {
            [&] {
                if (IEquals(Trim(IdDeposito), "ELDELGRID")) throw vb::ExitRoutine();
            },
            [&] { db.AbrirRecordset(sql::LotesConStock(Articulo25(IdArticulo), Clave4(IdDeposito)), rs); },
            [&] {
                // The list starts with one unfilled element, so back() is valid from the first row
                // on; each row fills the last element and appends the next.
                Lotes.assign(1, ItemCantidad());
                total = 0;
                resultado = !rs.Eof();
            },
            [&] {
                bool cubierto = false;
                while (!cubierto && !rs.Eof()) {
                    vb::RunStep(
                        [&] {
                            const std::string lote = database::TextoNoNulo(rs("NroLote"));
                            double x = CantidadDe(rs("CANTIDAD"));
                            // For 10 with lots of 4 and 8: 4 is taken whole, then 4 + 8 passes 10,
                            // so the second lot gives 6 and the loop ends. The comparison is
                            // strict: with lots of 4, 6 and 5 the first two reach exactly 10, and
                            // the third is still listed, with 0.
                            cubierto = total + x > Cantidad;
                            if (cubierto) x = Cantidad - total;
                            total += x;
                            Lotes.back().Asigna(lote, {}, x);
                            if (!cubierto) Lotes.emplace_back();
                        },
                        manejador);
                    // The advance is a step apart from the row's work, so an error absorbed there
                    // does not keep the loop on the same row.
                    if (!cubierto) vb::RunStep([&] { rs.MoveNext(); }, manejador);
                }
            },
            [&] {
                // For 10 with lots of 4 and 3, the rest of 3 goes into a new element after the
                // unfilled one. Callers must therefore skip an unfilled element and not take it
                // for the end of the list.
                if (Cantidad > total) {
                    Lotes.emplace_back();
                    Lotes.back().Asigna({}, {}, Cantidad - total);
                }
            },
        },
        manejador);
    // Outside the steps, so it also runs after the early exit for "ELDELGRID", when nothing was
    // opened.
    vb::ResumeNext([&] { db.CierraRecordset(rs); });
    return resultado;
}

bool IdArticuloTieneInsumos(const std::string& IdArticulo, std::vector<ItemCantidad>& Insumos, bool SoloVerifica) {
    auto& db = database::gDBPrincipal();
    const auto manejador = Manejador("IdArticuloTieneInsumos");
    ado::Recordset rs;
    bool resultado = false;
    vb::RunSteps(
        {
            [&] { db.AbrirRecordset(sql::Insumos(Articulo25(IdArticulo)), rs); },
            [&] {
                Insumos.assign(1, ItemCantidad());
                resultado = !rs.Eof();
            },
            [&] {
                // Ends this step alone; the result and the one-element list are already set by the
                // step before.
                if (SoloVerifica) return;
                while (!rs.Eof()) {
                    vb::RunStep(
                        [&] {
                            Insumos.back().Asigna(database::TextoNoNulo(rs("IdArticuloInsumo")),
                                                  database::TextoNoNulo(rs("IdUnidadInsumo")),
                                                  CantidadDe(rs("Cantidad")));
                            Insumos.emplace_back();
                        },
                        manejador);
                    vb::RunStep([&] { rs.MoveNext(); }, manejador);
                }
            },
        },
        manejador);
    vb::ResumeNext([&] { db.CierraRecordset(rs); });
    return resultado;
}

void DatosDespachoLote(const std::string& NroLote, std::string& ControladoPor, std::string& IdOrigen) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset(sql::DespachoDeLote(Trim(NroLote)), rs);
    if (!rs.Eof()) {
        const std::string controlado = Trim(database::TextoNoNulo(rs("ControladoPor")));
        if (!controlado.empty()) ControladoPor = controlado;
        // Descripcion decides, not IdOrigen itself: beside a filled Descripcion, an empty IdOrigen
        // column empties the output.
        if (!Trim(database::TextoNoNulo(rs("Descripcion"))).empty()) {
            const std::string origen = Trim(database::TextoNoNulo(rs("IdOrigen")));
            IdOrigen = origen;
        }
    }
    db.CierraRecordset(rs);
}

// Trimming comes last, so blanks that stood before a removed character go too: "AB", a blank and a
// NUL give "AB".
std::string NormalizaSerieLote(const ado::Value& Texto) {
    std::string t = Texto.AsText();
    return Trim(platform::suite::gUtilGeneral().QuitaCaracteres(t, std::string(1, '\0'),
                                                                platform::suite::kCaracter255, "\n"));
}

// Unlike NormalizaSerieLote, this keeps line feeds inside the key. A key with neither character
// skips the copy and the removal.
std::string ClaveContada(const std::string& Campo) {
    const bool limpia = Campo.find('\0') == std::string::npos &&
                        Campo.find(platform::suite::kCaracter255) == std::string::npos;
    if (limpia) return Trim(Campo);
    std::string campo = Campo;
    return Trim(platform::suite::gUtilGeneral().QuitaCaracteres(campo, platform::suite::kCaracter255,
                                                                std::string(1, '\0')));
}

// The key sought is trimmed but not cleaned of NULs or code-255 marks. A blank key matches the
// first item whose own key cleans to nothing.
int32_t IndiceItemContado(const std::string& Clave) {
    const std::string clave = Trim(Clave);
    for (size_t i = 0; i < gItemsContados.size(); ++i)
        if (IEquals(ClaveContada(gItemsContados[i].Campo), clave)) return static_cast<int32_t>(i);
    return -1;
}

double ConvierteCantidadUnidad(const std::string& IdArticulo, std::string& Unidad, double Cantidad,
                               const std::string& UnidadEquiv) {
    // Zero and equal units return before the lookup, so a blank Unidad is not written back in
    // those cases.
    if (Cantidad == 0) return 0;
    if (MismaUnidad(Unidad, UnidadEquiv)) return Cantidad;
    const auto e = BuscaEquivalencia(IdArticulo, Unidad, UnidadEquiv);
    if (!e) return 0;
    double r = 0;
    // The operator is applied in reverse here: with coefficient 12, "*" turns 30 into 2.5 and "/"
    // turns 2.5 into 30. Another operator leaves 0.
    if (e->operador == "*")
        r = Divide(Cantidad, e->coeficiente);
    else if (e->operador == "/")
        r = e->coeficiente * Cantidad;
    // Currency holds four decimals, so 10 divided by 3 gives 3.3333; converting that back gives
    // 9.9999, not 10.
    return ado::Currency::FromDouble(r).ToDouble();
}

double ConvierteCantidadUnidadInversa(const std::string& IdArticulo, std::string& Unidad, double Cantidad,
                                      const std::string& UnidadEquiv) {
    if (Cantidad == 0) return 0;
    if (MismaUnidad(Unidad, UnidadEquiv)) return Cantidad;
    const auto e = BuscaEquivalencia(IdArticulo, Unidad, UnidadEquiv);
    // Here a missing equivalence gives the quantity back, where ConvierteCantidadUnidad gives 0;
    // an unknown operator gives 0 in both.
    if (!e) return Cantidad;
    if (e->operador == "*") return e->coeficiente * Cantidad;
    if (e->operador == "/") return Divide(Cantidad, e->coeficiente);
    return 0;
}

void ControlStock(const std::string& IdDeposito, const std::string& IdArticulo, const std::string& Unidad,
                  double& Stock) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    std::string sentencia;
    vb::RunSteps(
        {
            [&] {
                if (Trim(IdArticulo).empty()) throw vb::ExitRoutine();
            },
            [&] {
                const std::string articulo = Articulo25(IdArticulo);
                const bool porDeposito = !Trim(IdDeposito).empty();
                // The unit takes part only in the second pair of statements; the first pair
                // ignores `Unidad`.
                if (session::gUsaStockUDKG)
                    sentencia = porDeposito ? sql::SaldoUDKGEnDeposito(articulo, Clave4(IdDeposito))
                                            : sql::SaldoUDKGTotal(articulo);
                else
                    sentencia = porDeposito ? sql::SaldoEnDeposito(articulo, Clave4(Unidad), Clave4(IdDeposito))
                                            : sql::SaldoTotal(articulo, Clave4(Unidad));
            },
            [&] { db.AbrirRecordset(sentencia, rs); },
            [&] { Stock = rs.Eof() ? 0 : CantidadDe(rs("STOCK")); },
        },
        Manejador("ControlStock"));
    vb::ResumeNext([&] { db.CierraRecordset(rs); });
}

}  // namespace vouchers::numeracion
