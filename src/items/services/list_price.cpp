// ImporteLista of clsTotales: the price of an article in a price list or in its
// own prices, with the offers of the list row and of the item master, currency
// conversion, internal taxes and VAT taken out, the supplier's discounts and
// surcharges, the caller's surcharge and the pack price divided into units.
#include <cmath>
#include <optional>
#include <vector>

#include "items/services/list_price.h"

#include "database/db_dll.h"
#include "items/services/article_lookup.h"
#include "items/services/line_grid.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "session/formatting.h"
#include "session/progress_notice.h"
#include "platform/vb/error.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "session/value_helpers.h"
#include "platform/util/text.h"

namespace items {
namespace {

using database::gDBPrincipal;
using platform::suite::gUtilGeneral;

using ado::Currency;
namespace ui = platform::ui;

constexpr const char* kTituloError = "Error de Carga!!!";
constexpr const char* kTituloAviso = "Aviso al operador";

// IsNothing is tested first so that State, Eof and Bof are asked of a real recordset. A closed
// recordset counts as having no row, like one that is past either end.
bool HayFila(const ado::Recordset& rs) {
    return !rs.IsNothing() && rs.State() == ado::adStateOpen && !rs.Eof() && !rs.Bof();
}

ado::Value Valor(const ado::Recordset& rs, const std::string& columna) { return gUtilGeneral().ValorNoNulo(rs(columna)); }

// A value as a currency amount: numbers as they are, texts by the amount reader,
// Null and empty as 0.
Currency Importe(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return {};
    if (v.type() == ado::Value::Type::String) {
        return gUtilGeneral().ConvierteMoneda(v.ToString());
    }
    return v.ToCurrency();
}

// Follows the same rules as Importe but stays a double, so the supplier's percentages read through
// it are not rounded to the four decimals of a currency amount.
double Doble(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return 0;
    if (v.type() == ado::Value::Type::String) return gUtilGeneral().ConvierteDoble(v.ToString());
    return v.ToDouble();
}

// Null, empty and blank text are false before ToBool is reached, so a flag column left blank reads
// as not set.
bool Booleano(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return false;
    if (v.type() == ado::Value::Type::String && platform::text::Trim(v.ToString()).empty()) return false;
    return v.ToBool();
}

// Gives nullopt for Null, for empty and for any type other than a date or a text; a number is not
// taken as a date. Callers treat nullopt as a missing limit.
std::optional<ado::DateTime> Fecha(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return std::nullopt;
    if (v.type() == ado::Value::Type::Date) return v.ToDate();
    if (v.type() == ado::Value::Type::String) return session::TextoAFecha(v.ToString());
    return std::nullopt;
}

// The first moment after an end date: an end without time of day covers its day.
ado::DateTime FinDeVentana(const ado::DateTime& hasta) {
    // An OLE date counts days, so adding 1 moves to the next midnight: 31/03 becomes 01/04 00:00.
    // An end stored at exactly midnight cannot be told from one without a time.
    if (hasta.DatePart() == hasta) return ado::DateTime(hasta.Ole() + 1);
    return hasta;
}
// A date-only end is compared with < against the next midnight, an end with a time with <=. An end
// of 31/03 covers 31/03 23:59:59 but not 01/04 00:00, while an end of 31/03 18:00 still covers
// 18:00:00 itself.
bool HastaCubre(const ado::DateTime& hasta, const ado::DateTime& momento) {
    if (hasta.DatePart() == hasta) return momento < FinDeVentana(hasta);
    return momento <= hasta;
}

// A number as a grid cell shows it.
std::string TextoCelda(const ado::Value& v) {
    return platform::suite::TextoRegional(v, database::DB_Dll::SeparadorDecimalRegional());
}

// True when the running program is one of these four, whatever the letter case. The offer step
// then leaves the item master's offer class aside, so the class asked for is the one priced.
bool EsMaestroDeArticulos() {
    for (const char* p : {"Quendaril", "Quendaril2", "Teskaldo", "Teskaldo2"})
        if (platform::text::IEquals(database::NombreEjecutable(), p)) return true;
    return false;
}

bool ProgramaEs(const char* nombre) { return platform::text::IEquals(database::NombreEjecutable(), nombre); }

}  // namespace

// The settings are read once here, so a change in the configuration reaches the prices only
// through a new object.
PreciosDeLista::PreciosDeLista() {
    // The setting is a text: it is read as a number and rounded to a whole class. A 0 turns the
    // item master's offer off in PasosOfertas.
    mClasePrecioOferta =
        static_cast<int16_t>(std::nearbyint(gUtilGeneral().ConvierteDoble(session::Cfg("ClasePrecioOferta"))));
    mOfertaCantidadPrecioUnitario = session::CfgSi("OfertaCantidadPrecioUnitario");
    mOfertaPorDescuento = session::CfgSi("OfertaPorDescuento");
    mClase2ConIVA = session::CfgSi("Clase2ConIVA");
    mMaestroArticuloConIVA = session::CfgSi("MaestroArticuloConIVA");
    mCompraSoloLoDeLista = session::CfgSi("CompraSoloLoDeLista");
    mPreciosFinales = session::CfgSi("PreciosFinales");
    // For these programs the name decides and the PreciosFinales setting just read is overridden.
    if (ProgramaEs("Drumesta")) mPreciosFinales = false;
    else if (ProgramaEs("MorlescaPDV") || ProgramaEs("MorlescaPDVEP")) mPreciosFinales = true;
    mCompraImporteListaBruto = session::CfgSi("CompraImporteListaBruto");
}

// The VAT becomes a currency amount before it is added: 10.3333 at 21 gives 2.169993, kept as
// 2.1700, and so 12.5033.
Currency PreciosDeLista::ImporteConIva(const Currency& Importe, double Alic) {
    return Importe + Currency::FromDouble(Importe.ToDouble() * Alic / 100);
}

// Divides rather than subtracting a percentage, since the rate applies to the net amount: 121 at
// 21 is 121 / 1.21 = 100. A rate of -100 makes the divisor 0 and raises the division error.
Currency PreciosDeLista::ImporteSinAlicIva(const Currency& Importe, double Alic) {
    const double divisor = Alic / 100 + 1;
    if (divisor == 0) throw vb::Error(vb::err::kDivisionByZero, "Division por cero");
    return Currency::FromDouble(Importe.ToDouble() / divisor);
}

// Returns the part, not the reduced amount: 200 at 10 gives 20. Callers subtract it for a discount
// and add it for a surcharge.
Currency PreciosDeLista::ImportePorcentajeDto(const Currency& Importe, double PorcDto) {
    if (PorcDto == 0 || Importe == Currency()) return Currency();
    return Currency::FromDouble(Importe.ToDouble() * PorcDto / 100);
}

// The class goes in and comes back because an offer may replace it. The other results, such as
// PrecioConIVA and CodArtPro, are dropped with the local arguments.
Currency PreciosDeLista::ImporteLista(const std::string& idLista, int16_t& ClasePR, const std::string& CodArticulo) {
    ArgsImporteLista a;
    a.idLista = idLista;
    a.ClasePR = ClasePR;
    a.CodArticulo = CodArticulo;
    const Currency r = ImporteLista(a);
    ClasePR = a.ClasePR;
    return r;
}

// What ImporteLista's steps share.
struct PreciosDeLista::EstadoImporte {
    // A reference to the caller's arguments, so what a step writes here is already the caller's
    // result, even if the lookup ends early. It is declared first because g is initialised from
    // it.
    ArgsImporteLista& a;
    Currency importe;             // the running amount
    bool fin = false;             // the lookup has its answer
    bool sinFila = false;         // no current row: straight to the no-row handling
    // Set in step 4 when a list was given. It selects the list row over the article's own row, and
    // with it the column names and the VAT rules.
    bool listaPath = false;
    bool exento = false;
    // The VAT rate handed in by the caller, in percent; exento decides whether it is applied.
    double tasa = 0;
    // The price column of the class, set in step 7 once the offers have settled the class, and
    // used again if step 15 turns to the article's own prices.
    std::string campoClase;
    std::string monedaArticulo;
    // Offers.
    bool ofertaFecha = false;
    // Together with cantidadBulto above 1 it makes step 18 divide the price.
    bool ofertaCantidad = false;
    // Units in the pack whose offer applies; 1 when the offer price is already per unit.
    long cantidadBulto = 0;
    // The last percentage read. Without a grid it is still 0 when step 16 takes the line's three
    // discounts, so they take nothing off.
    double porcentaje = 0;

    ado::Recordset rs;            // the working row
    // Decides whether ImporteLista closes rs at the end; the caller's recordset has to stay open
    // for its owner.
    bool rsPropio = true;         // false while it is the caller's RsArt23
    // Null when the caller prices without a grid, so steps test it before using celda or ponCelda,
    // which work on the grid's current row.
    GrillaLineas* g = a.MsFlexGrid;
    std::string celda(int col) const { return g->TextMatrix(g->Row(), col); }
    void ponCelda(int col, const std::string& t) { g->SetTextMatrix(g->Row(), col, t); }
};

// A step that runs while the lookup has no answer yet.
vb::Step PreciosDeLista::Paso(EstadoImporte& e, std::function<void()> f) {
    // fin is read when the step runs, not when the list is built, so a step that sets it turns the
    // later ones into no-ops. A return inside f ends that step alone. The state is held by
    // reference and must outlive the list.
    return [&e, f] {
        if (!e.fin) f();
    };
}

// Builds the steps of the five groups into one list and runs it over a state that lives in this
// call. An error raised in a step goes to the error reporter, and the amount reached so far is
// what is returned.
Currency PreciosDeLista::ImporteLista(ArgsImporteLista& a) {
    abandonada_ = false;
    EstadoImporte e{a};
    std::vector<vb::Step> pasos;
    // The order matters: the offers need the row and may change the class, the amount is read from
    // that class's column, and the purchase chain works on the amount already converted and net of
    // VAT.
    for (auto grupo : {&PreciosDeLista::PasosPreparacion, &PreciosDeLista::PasosFila, &PreciosDeLista::PasosOfertas,
                       &PreciosDeLista::PasosImporte, &PreciosDeLista::PasosCadenaCompra}) {
        auto p = (this->*grupo)(e);
        pasos.insert(pasos.end(), p.begin(), p.end());
    }
    const vb::RoutineResult r =
        vb::RunSteps(pasos, [](const vb::ErrObject& e) { return session::RegistraError(e, 18, "ImporteLista"); });
    // Differs from an ending through fin, where the remaining steps still run and do nothing.
    abandonada_ = !r.completed;
    // Comes after the run so that a lookup left halfway also releases its row. A row lent through
    // RsArt23 is left open.
    if (e.rsPropio && !e.rs.IsNothing()) database::gDBPrincipal().CierraRecordset(e.rs);
    return e.importe;
}

// The line's date and offer note, the class checked.
std::vector<vb::Step> PreciosDeLista::PasosPreparacion(EstadoImporte& e) {
    return {
        // 1. The voucher's date.
        Paso(e, [&e, this] {
            // Filled in first because the date offer and the exchange rate both read this date.
            // The caller gets the filled-in date back.
            if (platform::text::Trim(e.a.FechaCPte).empty()) e.a.FechaCPte = session::FechaServidor().ToDisplay();
        }),
        // 2. No code, no price.
        Paso(e, [&e, this] {
            // The amount is still 0 here, so an empty code returns 0 with no message, and the grid
            // is left untouched.
            if (platform::text::Trim(e.a.CodArticulo).empty()) e.fin = true;
        }),
        // 3. The offer note of the line.
        Paso(e, [&e, this] {
            // Clears the note of an earlier lookup on the same row; otherwise "Precio Oferta"
            // would remain after the offer no longer applies.
            if (e.g) e.ponCelda(colgrilla::kNotaOferta, "");
        }),
        // 4.
        Paso(e, [&e, this] {
            // A caller may reuse its arguments, so the supplier's code of the previous article is
            // dropped before this lookup can end without a list row.
            e.a.CodArtPro.clear();
            e.exento = false;
            e.tasa = e.a.TasaIVA;
            e.listaPath = !e.a.idLista.empty();
        }),
        // 5. The class.
        Paso(e, [&e, this] {
            // Checks the class asked for. Classes 9 and 10 come from the quantity offers, after
            // this test, so a caller that reuses its arguments must set the class again: a 9 left
            // by an offer would be refused here.
            if (e.a.ClasePR < 0 || e.a.ClasePR > 8) {
                ui::MsgBox("La Clase de Precio informada no es valida!!! (Debe ser de 1 a 8) y 0 para el costo",
                           ui::vbCritical + ui::vbOKOnly, kTituloError);
                e.fin = true;
            }
        }),
    };
}

// The source row: the list row with the supplier's code, or the article's own
// row (the caller's when it hands one).
std::vector<vb::Step> PreciosDeLista::PasosFila(EstadoImporte& e) {
    return {
        // 6. The source row: the article's own row (item path) ...
        Paso(e, [&e, this] {
            if (e.listaPath) return;
            // A row handed over by the caller saves the lookup. It is marked as not owned, so it
            // is not closed at the end.
            if (e.a.RsArt23) {
                e.rs = *e.a.RsArt23;
                e.rsPropio = false;
                return;
            }
            bool directo = false;
            std::string descripcion, unidad, lote;
            double cantidad = 0;
            Currency total;
            int aviso = 0;
            // The row left in e.rs is what counts here; the result and the other outputs are not
            // used. An article that is not found shows up as a missing row in step 9.
            ExisteArticulo(e.a.CodArticulo, e.rs, true, directo, descripcion, {}, unidad, {}, cantidad, total, lote, {},
                           aviso);
        }),
        // ... or the list row, with the supplier's code ...
        Paso(e, [&e, this] {
            if (!e.listaPath) return;
            // Code and list are brought to fixed widths of 25 and 4 characters to match the key
            // columns. The nolock hint reads without waiting for writers, so a price being changed
            // at that moment may be seen before it is committed.
            database::gDBPrincipal().AbrirRecordset("SELECT * FROM VT_MA_PRECIOS_ARTICULOS  with(nolock)  WHERE IDARTICULO = " +
                                  gDBPrincipal().SQLTexto(gUtilGeneral().AnchoFijo(platform::text::Trim(e.a.CodArticulo), 25)) + "  AND IDLISTA = " +
                                  gDBPrincipal().SQLTexto(gUtilGeneral().AnchoFijo(e.a.idLista, 4)) + " AND TIPOLISTA = " + gDBPrincipal().SQLTexto(e.a.TipoLista),
                              e.rs);
        }),
        Paso(e, [&e, this] {
            if (e.listaPath && HayFila(e.rs)) e.a.CodArtPro = Valor(e.rs, "IDARTICULOPROVEEDOR").AsText();
        }),
    };
}

// The offers: the item master's offer class, the list row's date offer, its
// quantity thresholds for the line and its quantity offers.
std::vector<vb::Step> PreciosDeLista::PasosOfertas(EstadoImporte& e) {
    return {
        // ... with the offer class of the item master ...
        Paso(e, [&e, this] {
            // A price above 0 in the offer class is what puts the article on offer. With the
            // setting at 5, a PRECIO5 of 80 replaces the class asked for, whichever it was; a
            // PRECIO5 of 0 leaves it alone.
            if (e.listaPath || EsMaestroDeArticulos() || mClasePrecioOferta == 0 || !HayFila(e.rs)) return;
            if (Importe(Valor(e.rs, "PRECIO" + std::to_string(mClasePrecioOferta))) > Currency()) {
                e.a.ClasePR = mClasePrecioOferta;
                if (e.g) e.ponCelda(colgrilla::kNotaOferta, "Precio Oferta");
            }
        }),
        // ... and its date offer,
        Paso(e, [&e, this] {
            if (!e.listaPath || !HayFila(e.rs)) return;
            const auto desde = Fecha(e.rs("FhOfertaDesde").GetValue());
            const auto fecha = session::TextoAFecha(e.a.FechaCPte);
            // The voucher's date decides, not today's, so a voucher dated in the past gets the
            // offer of its day. Without a start date, or with a date that cannot be read, there is
            // no offer.
            if (!desde || !fecha || *fecha < *desde) return;
            const auto hasta = Fecha(e.rs("FhOfertaHasta").GetValue());
            // A missing end leaves the offer open from its start date on.
            if (!hasta || HastaCubre(*hasta, *fecha)) {
                e.a.ClasePR = mClasePrecioOferta;
                e.ofertaFecha = true;
            }
        }),
        // its quantity thresholds for the line,
        Paso(e, [&e, this] {
            // While a date offer applies, the two threshold cells keep what they had.
            if (!e.listaPath || !HayFila(e.rs) || e.ofertaFecha || !e.g) return;
            e.ponCelda(colgrilla::kCantidadOf2, TextoCelda(Valor(e.rs, "CantidadOf2")));
            e.ponCelda(colgrilla::kCantidadOf3, TextoCelda(Valor(e.rs, "CantidadOf3")));
        }),
        // and its quantity offers.
        Paso(e, [&e, this] {
            if (!e.listaPath || !HayFila(e.rs) || !(e.a.CantidadOferta > 0)) return;
            const Currency umbral[2] = {Importe(Valor(e.rs, "CantidadOf2")), Importe(Valor(e.rs, "CantidadOf3"))};
            const Currency cantidad = Currency::FromDouble(e.a.CantidadOferta);
            // One of three modes applies: a price per unit from a threshold up, a discount
            // percentage, or a price per pack. When both settings are on, the unit price wins.
            if (mOfertaCantidadPrecioUnitario) {
                // The second threshold is tried last and so prevails when both are reached: with
                // 10 and 50, a quantity of 20 takes class 9 and one of 60 takes class 10.
                for (int k = 0; k < 2; ++k) {
                    if (umbral[k] > Currency() && umbral[k] <= cantidad) {
                        // The price is already per unit; a pack of 1 keeps step 18 from dividing
                        // it.
                        e.cantidadBulto = 1;
                        e.a.ClasePR = static_cast<int16_t>(9 + k);
                        e.ofertaCantidad = true;
                    }
                }
            } else if (mOfertaPorDescuento) {
                if (!e.g) return;
                // In this mode precio9 and precio10 hold percentages, not prices. They go to the
                // line's offer discount cell and the class stays as it is. A global discount or a
                // date offer keeps the percentage from being written.
                for (int k = 0; k < 2; ++k) {
                    if (umbral[k] > Currency() && e.a.DtoGlobal == 0 && !e.ofertaFecha && umbral[k] <= cantidad)
                        e.ponCelda(colgrilla::kDescuentoOferta,
                                 TextoCelda(Importe(Valor(e.rs, k == 0 ? "precio9" : "precio10"))));
                }
                // Takes back the percentage of an earlier, larger quantity: with a first threshold
                // of 10, changing the line from 12 to 8 empties the cell.
                if (gUtilGeneral().ConvierteMoneda(e.celda(colgrilla::kDescuentoOferta)) > Currency() && umbral[0] > cantidad)
                    e.ponCelda(colgrilla::kDescuentoOferta, "");
            } else {
                // Packs need whole units, so the quantity is rounded. The offer holds when the
                // quantity is an exact multiple of the pack: with packs of 6 and 12, 18 takes
                // class 9 and 24 takes class 10, while 20 takes neither.
                const long unidades = std::lrint(e.a.CantidadOferta);
                for (int k = 0; k < 2; ++k) {
                    if (!(umbral[k] > Currency())) continue;
                    const long bulto = std::lrint(umbral[k].ToDouble());
                    // A zero pack would also make the remainder below a division by zero.
                    if (bulto == 0) continue;  // below half e.a unit: no pack
                    if (unidades % bulto == 0) {
                        e.cantidadBulto = bulto;
                        e.a.ClasePR = static_cast<int16_t>(9 + k);
                        e.ofertaCantidad = true;
                    }
                }
            }
        }),
    };
}

// The stored price of the class in the voucher's currency, without internal
// taxes and VAT where stored in; the article's own prices when the list has no row.
std::vector<vb::Step> PreciosDeLista::PasosImporte(EstadoImporte& e) {
    // These steps depend on the offers being settled: class 0 reads COSTO and a quantity offer's
    // class 10 reads PRECIO10. Conversion, internal taxes and VAT then follow in that order on the
    // same running amount.
    return {
        // 7. The class's column.
        Paso(e, [&e, this] { e.campoClase = e.a.ClasePR == 0 ? "COSTO" : "PRECIO" + std::to_string(e.a.ClasePR); }),
        // 8. The price's currency.
        Paso(e, [&e, this] {
            if (!HayFila(e.rs)) return;
            // The list rows and the article rows name their currency column differently.
            e.monedaArticulo = Valor(e.rs, e.listaPath ? "IdMoneda" : "Moneda").AsText();
            // A currency of 0 counts as 1, the voucher's default currency, so such a price is not
            // converted.
            if (platform::text::Trim(e.monedaArticulo) == "0") e.monedaArticulo = "1";
        }),
        // 9.
        Paso(e, [&e, this] { e.sinFila = !HayFila(e.rs); }),
        // 10. The stored price.
        Paso(e, [&e, this] {
            if (e.sinFila) return;
            e.exento = Booleano(Valor(e.rs, "Exento"));
            e.importe = Importe(Valor(e.rs, e.campoClase));
        }),
        // 11. Into the voucher's currency.
        Paso(e, [&e, this] {
            if (e.sinFila || !session::gUsaMultiplesMonedas) return;
            // Only a voucher in currency 1 or lower gets a converted price here; for the others
            // the stored amount stands.
            if (platform::suite::LecturaNumerica(e.a.MonedaCpte) > 1) return;
            if (platform::text::Trim(e.monedaArticulo) == platform::text::Trim(e.a.MonedaCpte)) return;
            std::string moneda = e.monedaArticulo;
            const Currency cotizacion = session::ObtieneCotizacion(moneda, e.a.FechaCPte);
            // With no rate above 0 the price stays unconverted instead of becoming 0. A price of
            // 10 at a rate of 950 becomes 9500.
            if (cotizacion > Currency()) e.importe = e.importe * cotizacion;
        }),
        // 12. Final prices hold the internal taxes.
        Paso(e, [&e, this] {
            // Has to come before the VAT is taken out: 131 with internal taxes of 10 leaves 121,
            // which at 21 is 100 net. The other way round would give 98.26.
            if (!e.sinFila && mPreciosFinales) e.importe -= Importe(Valor(e.rs, "Impuestos"));
        }),
        // 13. VAT of e.a list row.
        Paso(e, [&e, this] {
            if (e.sinFila || !e.listaPath) return;
            // The cost, class 0, is taken as stored without VAT even when the row is marked as
            // including it.
            if (!Booleano(Valor(e.rs, "ConIva")) || e.a.ClasePR == 0) return;
            if (!e.exento) {
                // Saved before the VAT comes out: a stored 121 at 21 leaves 121 here and 100 as
                // the amount.
                e.a.PrecioConIVA = e.importe;
                e.importe = ImporteSinAlicIva(e.importe, e.tasa);
                e.a.TieneIVA = true;
            } else {
                e.a.TieneIVA = false;
                e.a.PrecioConIVA = Currency();
            }
        }),
        // 14. VAT of the article's own prices.
        Paso(e, [&e, this] {
            if (e.sinFila || e.listaPath) return;
            // Two separate grounds: class 2 under its own setting, or the master-wide setting. The
            // program name and a supplier return switch off the second ground only.
            const bool conIva = (e.a.ClasePR == 2 && mClase2ConIVA) ||
                                (!platform::text::IEquals(database::NombreEjecutable(), "Drumesta") &&
                                 mMaestroArticuloConIVA && !gDevolucionProveedor);
            // PrecioConIVA goes back to 0 here, which for a supplier's taxable price lets step 19
            // work it out from the final amount.
            if (!conIva) {
                e.a.TieneIVA = false;
                e.a.PrecioConIVA = Currency();
            } else if (e.exento) {
                e.a.TieneIVA = false;
                e.a.PrecioConIVA = Currency();
            } else if (e.a.ClasePR > 0) {
                e.a.PrecioConIVA = e.importe;
                e.importe = ImporteSinAlicIva(e.importe, e.tasa);
                e.a.TieneIVA = true;
            }
        }),
        // 15. No row.
        Paso(e, [&e, this] {
            if (!e.sinFila) return;
            if (!e.listaPath) {
                ui::MsgBox("El Articulo informado no existe!!!", ui::vbCritical + ui::vbOKOnly, kTituloError);
                e.importe = Currency();
                e.fin = true;
                return;
            }
            // A purchase limited to the list gets 0 and not the article's own price. The discount
            // steps pass over a 0 amount.
            if (e.a.esproveedores && mCompraSoloLoDeLista) {
                e.importe = Currency();
                if (!e.a.SinMensajeError)
                    ui::MsgBox("El Articulo informado no existe en la lista de precios especificada",
                               ui::vbQuestion + ui::vbOKOnly, kTituloAviso);
                return;
            }
            // The article's own prices stand in for the list's.
            if (e.rsPropio) database::gDBPrincipal().CierraRecordset(e.rs);
            // The new recordset belongs to this lookup, so ImporteLista closes it at the end in
            // place of the one closed above.
            e.rs = ado::Recordset();
            e.rsPropio = true;
            database::gDBPrincipal().AbrirRecordset("SELECT * FROM Quendaril  with(nolock)  WHERE IDARTICULO = " +
                                  gDBPrincipal().SQLTexto(gUtilGeneral().AnchoFijo(platform::text::Trim(e.a.CodArticulo), 25)),
                              e.rs);
            if (!HayFila(e.rs)) {
                ui::MsgBox("El Articulo informado no existe!!!", ui::vbCritical + ui::vbOKOnly, kTituloError);
                return;
            }
            // The silent mode does more than hide the message: the price is 0 and the article's
            // own price is not used.
            if (e.a.SinMensajeError) {
                e.importe = Currency();
                return;
            }
            session::gCartel().CartelCerrar();
            ui::MsgBox("El Articulo informado no existe en la lista de precios especificada, se tomaran los "
                       "precios de la lista base",
                       ui::vbQuestion + ui::vbOKOnly, kTituloAviso);
            // The amount goes through the money format and back, so it keeps just the decimals
            // that format writes.
            e.importe = gUtilGeneral().ConvierteMoneda(session::FmtMoneda(Importe(Valor(e.rs, e.campoClase)), -1, false));
        }),
        Paso(e, [&e, this] {
            // Step 11 was skipped for lack of a list row, so the article's own price is converted
            // here. The tests repeat those of the step above, to act only where it took that
            // price.
            if (!e.sinFila || !e.listaPath || !HayFila(e.rs) || e.a.SinMensajeError) return;
            if (e.a.esproveedores && mCompraSoloLoDeLista) return;
            if (!session::gUsaMultiplesMonedas) return;
            std::string moneda = Valor(e.rs, "Moneda").AsText();
            if (platform::suite::LecturaNumerica(moneda) > 1 && platform::suite::LecturaNumerica(e.a.MonedaCpte) <= 1) {
                const Currency cotizacion = session::ObtieneCotizacion(moneda, e.a.FechaCPte);
                // A missing rate leaves the price in its own currency.
                if (cotizacion > Currency()) e.importe = e.importe * cotizacion;
            }
        }),
    };
}

// The purchase chain: the supplier's discounts and surcharges, the caller's
// surcharge, a pack's price into the unit's, a supplier's price with VAT.
std::vector<vb::Step> PreciosDeLista::PasosCadenaCompra(EstadoImporte& e) {
    return {
        // 16. The supplier's discounts and surcharges.
        Paso(e, [&e, this] {
            if (!e.a.esproveedores || e.importe == Currency()) return;
            // The price before any discount is kept for the caller. With the gross setting on, the
            // lookup ends here: no discounts, surcharge, pack division or VAT step follow.
            e.a.Precio_Lista = e.importe;
            if (mCompraImporteListaBruto) e.fin = true;
        }),
        Paso(e, [&e, this] {
            if (!e.a.esproveedores || e.importe == Currency()) return;
            // The discounts are chained, each taken from what the last one left: 1000 with 10 and
            // 5 goes to 900 and then 855, not 850.
            for (int col = colgrilla::kDescuento1; col < colgrilla::kDescuento1 + 3; ++col) {
                if (e.g) e.porcentaje = gUtilGeneral().ConvierteMoneda(e.celda(col)).ToDouble();
                e.importe -= ImportePorcentajeDto(e.importe, e.porcentaje);
            }
        }),
        Paso(e, [&e, this] {
            if (!e.a.esproveedores || e.importe == Currency() || !HayFila(e.rs)) return;
            const ado::Value vDesde = Valor(e.rs, "FhDtoDesde");
            const ado::Value vHasta = Valor(e.rs, "FhDtoHasta");
            bool vigente = false;
            // With both dates blank the discounts have no time limit. With only one of them filled
            // in they do not apply, since the window needs both ends.
            if (platform::text::Trim(vDesde.AsText()).empty() && platform::text::Trim(vHasta.AsText()).empty()) {
                vigente = true;
            } else {
                const auto desde = Fecha(vDesde);
                const auto hasta = Fecha(vHasta);
                // A window whose end is not after its start is ignored. A start and end on the
                // same day without times are valid, because the end moves to the next midnight.
                if (desde && hasta && FinDeVentana(*hasta) > *desde) {
                    // The server's present time decides here, whereas the date offer goes by the
                    // voucher's date.
                    const ado::DateTime ahora = session::FechaServidor();
                    vigente = *desde <= ahora && HastaCubre(*hasta, ahora);
                }
            }
            if (vigente) {
                for (const char* c : {"Dto4", "Dto5", "Dto6"}) {
                    e.porcentaje = Doble(Valor(e.rs, c));
                    e.importe -= ImportePorcentajeDto(e.importe, e.porcentaje);
                }
            }
            // These three do not depend on the date window, only on the NoCalculaDescuentos
            // switch.
            if (!NoCalculaDescuentos) {
                for (const char* c : {"Dto7", "Dto8", "Dto9"}) {
                    e.porcentaje = Doble(Valor(e.rs, c));
                    e.importe -= ImportePorcentajeDto(e.importe, e.porcentaje);
                }
            }
            // The surcharges build on each other too: 100 with 10 and 5 goes to 110 and then
            // 115.5.
            for (const char* c : {"Rec1", "Rec2", "Rec3"}) {
                e.porcentaje = Doble(Valor(e.rs, c));
                e.importe = Currency::FromDouble(e.importe.ToDouble() * (e.porcentaje / 100 + 1));
            }
            if (e.g) {
                // The names below must stay in column order: Dto4 to Dto9 fill 53 to 58 and Rec1
                // to Rec3 fill 59 to 61. The percentages are shown as stored, also those that were
                // not applied.
                int col = colgrilla::kDto4;
                for (const char* c : {"Dto4", "Dto5", "Dto6", "Dto7", "Dto8", "Dto9", "Rec1", "Rec2", "Rec3"})
                    e.ponCelda(col++, TextoCelda(ado::Value(Doble(Valor(e.rs, c)))));
            }
        }),
        // 17. The caller's surcharge.
        Paso(e, [&e, this] {
            // Raises both amounts by the same percentage so they keep their relation: 100 and 121
            // with 10 become 110 and 133.1. A zero or negative surcharge is ignored.
            if (e.a.MPorcRecargo > 0) {
                e.importe += ImportePorcentajeDto(e.importe, e.a.MPorcRecargo);
                e.a.PrecioConIVA += ImportePorcentajeDto(e.a.PrecioConIVA, e.a.MPorcRecargo);
            }
        }),
        // 18. A pack's price into the unit's.
        Paso(e, [&e, this] {
            // In pack mode the price of classes 9 and 10 is for the whole pack: 600 for a pack of
            // 12 becomes 50 per unit. Testing for more than 1 also rules out dividing by 0.
            if (e.cantidadBulto > 1 && e.ofertaCantidad) {
                e.importe = Currency::FromDouble(e.importe.ToDouble() / static_cast<double>(e.cantidadBulto));
                e.a.PrecioConIVA = Currency::FromDouble(e.a.PrecioConIVA.ToDouble() / static_cast<double>(e.cantidadBulto));
            }
        }),
        // 19. A supplier's price with VAT.
        Paso(e, [&e, this] {
            // Runs last so that it starts from the final unit price: 50 at 21 gives 60.5. A price
            // with VAT stored by an earlier step is kept.
            if (e.a.esproveedores && e.a.PrecioConIVA == Currency() && !e.exento)
                e.a.PrecioConIVA = ImporteConIva(e.importe, e.tasa);
        }),
    };
}

}  // namespace items
