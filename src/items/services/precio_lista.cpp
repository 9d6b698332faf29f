// ImporteLista of clsTotales: the price of an article in a price list or in its
// own prices, with the offers of the list row and of the item master, currency
// conversion, internal taxes and VAT taken out, the supplier's discounts and
// surcharges, the caller's surcharge and the pack price divided into units.
#include <cmath>
#include <optional>
#include <vector>

#include "database/db_dll.h"
#include "items/services/article_lookup.h"
#include "items/services/grilla_lineas.h"
#include "items/services/totales.h"
#include "platform/suite/numeros.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "session/formatting.h"
#include "session/progress_notice.h"
#include "session/session_config.h"
#include "session/value_helpers.h"
#include "platform/util/text.h"

namespace items {
namespace {

using ado::Currency;
namespace ui = platform::ui;

constexpr const char* kTituloError = "Error de Carga!!!";
constexpr const char* kTituloAviso = "Aviso al operador";

platform::suite::UtilGeneral& Util() { return platform::suite::gUtilGeneral(); }

// State, Eof and Bof are asked only once IsNothing has been ruled out, so the order of the tests
// matters. A set that was never opened, was closed or is empty counts as "no row" to the steps
// that ask here.
bool HayFila(const ado::Recordset& rs) {
    return !rs.IsNothing() && rs.State() == ado::adStateOpen && !rs.Eof() && !rs.Bof();
}

ado::Value Valor(const ado::Recordset& rs, const std::string& columna) { return Util().ValorNoNulo(rs(columna)); }

// A value as a currency amount: numbers as they are, texts by the amount reader,
// Null and empty as 0.
Currency Importe(const ado::Value& v) {
    // Null and empty leave here as 0, so neither conversion below meets them.
    if (v.IsNull() || v.IsEmpty()) return {};
    if (v.type() == ado::Value::Type::String) {
        std::string t = v.ToString();
        return Util().ConvierteMoneda(t);
    }
    return v.ToCurrency();
}
Currency Importe(const std::string& texto) {
    std::string t = texto;
    return Util().ConvierteMoneda(t);
}

double Doble(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return 0;
    if (v.type() == ado::Value::Type::String) return Util().ConvierteDoble(v.ToString());
    return v.ToDouble();
}

bool Booleano(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return false;
    // A blank text is answered here as false and does not reach ToBool.
    if (v.type() == ado::Value::Type::String && platform::text::Trim(v.ToString()).empty()) return false;
    return v.ToBool();
}

// Anything but a date or a text, a plain number included, gives no date. The callers read that in
// different ways: an offer without a start does not apply, while one without an end stays open.
std::optional<ado::DateTime> Fecha(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return std::nullopt;
    if (v.type() == ado::Value::Type::Date) return v.ToDate();
    if (v.type() == ado::Value::Type::String) return session::TextoAFecha(v.ToString());
    return std::nullopt;
}

// The first moment after an end date: an end without time of day covers its day.
ado::DateTime FinDeVentana(const ado::DateTime& hasta) {
    // An end of 31/03 at 00:00 becomes 01/04 at 00:00, one whole day later. An end that carries a
    // time comes back unchanged.
    if (hasta.DatePart() == hasta) return ado::DateTime(hasta.Ole() + 1);
    return hasta;
}
bool HastaCubre(const ado::DateTime& hasta, const ado::DateTime& momento) {
    // Without a time the limit is the next midnight and stays outside, so 31/03 covers 31/03 23:59
    // but not 01/04 00:00. With a time the limit itself is inside: 31/03 18:00 covers 18:00 and
    // not 18:01.
    if (hasta.DatePart() == hasta) return momento < FinDeVentana(hasta);
    return momento <= hasta;
}

// A number as a grid cell shows it.
std::string TextoCelda(const ado::Value& v) {
    return platform::suite::TextoRegional(v, database::DB_Dll::SeparadorDecimalRegional());
}

std::string Q(const std::string& v) { return database::gDBPrincipal().SQLValue(ado::Value(v), "'").AsText(); }

// True when the running executable is one of these four, whatever the case of its name. It keeps
// the item master's offer class from replacing the class asked for while the article's own price
// is read.
bool EsMaestroDeArticulos() {
    for (const char* p : {"Quendaril", "Quendaril2", "Teskaldo", "Teskaldo2"})
        if (platform::text::IEquals(database::NombreEjecutable(), p)) return true;
    return false;
}

}  // namespace

// Short form for callers that need just the price and the class. The class goes both ways, because
// an offer may replace the one asked for; the other results left in the arguments, such as
// PrecioConIVA, are dropped.
Currency clsTotales::ImporteLista(const std::string& idLista, int16_t& ClasePR, const std::string& CodArticulo) {
    ArgsImporteLista a;
    a.idLista = idLista;
    a.ClasePR = ClasePR;
    a.CodArticulo = CodArticulo;
    const Currency r = ImporteLista(a);
    ClasePR = a.ClasePR;
    return r;
}

// Runs the numbered steps in order over one running amount. They share the locals below and the
// fields of the arguments, which are input and output at once. The order is binding: the date
// comes before the offers and the exchange rate, the offers before the column name, and the row
// test before the price is read. The return value alone does not tell a price of 0 from a lookup
// that stopped, so callers must also look at the abandoned flag.
Currency clsTotales::ImporteLista(ArgsImporteLista& a) {
    auto& db = database::gDBPrincipal();
    // Cleared on entry so that a failure in an earlier call on the same object is not taken for
    // one of this call.
    abandonada_ = false;

    Currency importe;             // the running amount
    bool fin = false;             // the lookup has its answer
    // Set once, in step 9, and not taken back when step 15 finds a substitute row. Steps 10 to 14
    // therefore stay out for that row, and the later steps test the row itself.
    bool sinFila = false;         // no current row: straight to the no-row handling
    bool listaPath = false;
    bool exento = false;
    double tasa = 0;
    std::string campoClase;
    std::string monedaArticulo;
    // Offers.
    bool ofertaFecha = false;
    bool ofertaCantidad = false;
    // Units in the pack whose price was chosen: 0 without a quantity offer, 1 when the offer price
    // is already per unit. Only a larger number makes step 18 divide.
    long cantidadBulto = 0;
    double porcentaje = 0;

    ado::Recordset rs;            // the working row
    // Decides who closes the row. A recordset lent by the caller stays open on return.
    bool rsPropio = true;         // false while it is the caller's RsArt23
    GrillaLineas* g = a.MsFlexGrid;
    // Both helpers use the grid without testing it, so each step must check that there is one
    // before calling them. They act on the grid's current row.
    auto celda = [&](int col) { return g->TextMatrix(g->Row(), col); };
    auto ponCelda = [&](int col, const std::string& t) { g->SetTextMatrix(g->Row(), col, t); };

    // The flag is captured by reference and read when the step runs, not when the list is built. A
    // step that sets it therefore silences the ones after it, and the run still ends as completed.
    auto paso = [&fin](std::function<void()> f) -> vb::Step {
        return [&fin, f] {
            if (!fin) f();
        };
    };

    std::vector<vb::Step> pasos = {
        // 1. The voucher's date.
        paso([&] {
            // The date is written back into the arguments, so the caller sees the one used. The
            // date offer and the exchange rates below depend on it.
            if (platform::text::Trim(a.FechaCPte).empty()) a.FechaCPte = session::FechaServidor().ToDisplay();
        }),
        // 2. No code, no price.
        paso([&] {
            if (platform::text::Trim(a.CodArticulo).empty()) fin = true;
        }),
        // 3. The offer note of the line.
        paso([&] {
            // Wipes the note left by an earlier pricing of the same line; it is written again only
            // if the offer class applies this time.
            if (g) ponCelda(colgrilla::kNotaOferta, "");
        }),
        // 4.
        paso([&] {
            a.CodArtPro.clear();
            exento = false;
            tasa = a.TasaIVA;
            // The list id is tested untrimmed: one made of blanks still takes the list path, and
            // only an empty one means the article's own prices.
            listaPath = !a.idLista.empty();
        }),
        // 5. The class.
        paso([&] {
            // Only 0 to 8 may be asked for. Classes 9 and 10 exist too, but they are set further
            // down by the quantity offers, after this test. A refused class ends the lookup with
            // 0.
            if (a.ClasePR < 0 || a.ClasePR > 8) {
                ui::MsgBox("La Clase de Precio informada no es valida!!! (Debe ser de 1 a 8) y 0 para el costo",
                           ui::vbCritical + ui::vbOKOnly, kTituloError);
                fin = true;
            }
        }),
        // 6. The source row: the article's own row (item path) ...
        paso([&] {
            if (listaPath) return;
            // A row the caller already holds saves the lookup. It must belong to the same article,
            // since its code is not compared here.
            if (a.RsArt23) {
                rs = *a.RsArt23;
                rsPropio = false;
                return;
            }
            bool directo = false;
            std::string descripcion, unidad, lote;
            double cantidad = 0;
            Currency total;
            int aviso = 0;
            // Only the row is wanted; the other results go into locals that are dropped.
            ExisteArticulo(a.CodArticulo, rs, true, directo, descripcion, {}, unidad, {}, cantidad, total, lote, {},
                           aviso);
        }),
        // ... with the offer class of the item master ...
        paso([&] {
            if (listaPath || EsMaestroDeArticulos() || mClasePrecioOferta == 0 || !HayFila(rs)) return;
            // The offer class replaces the requested one only when its price is above 0, so an
            // article without an offer price keeps its normal class.
            if (Importe(Valor(rs, "PRECIO" + std::to_string(mClasePrecioOferta))) > Currency()) {
                a.ClasePR = mClasePrecioOferta;
                if (g) ponCelda(colgrilla::kNotaOferta, "Precio Oferta");
            }
        }),
        // ... or the list row, with the supplier's code ...
        paso([&] {
            if (!listaPath) return;
            // The article code is trimmed and then brought to 25 positions, the same key the
            // substitute query of step 15 uses; the list id is brought to 4.
            db.AbrirRecordset("SELECT * FROM VT_MA_PRECIOS_ARTICULOS  with(nolock)  WHERE IDARTICULO = " +
                                  Q(Util().AnchoFijo(platform::text::Trim(a.CodArticulo), 25)) + "  AND IDLISTA = " +
                                  Q(Util().AnchoFijo(a.idLista, 4)) + " AND TIPOLISTA = " + Q(a.TipoLista),
                              rs);
        }),
        paso([&] {
            if (listaPath && HayFila(rs)) a.CodArtPro = Valor(rs, "IDARTICULOPROVEEDOR").AsText();
        }),
        // ... and its date offer,
        paso([&] {
            // The offer is judged at the voucher's date, not today's. It needs a readable start,
            // and a missing end leaves it open. From 01/03 to 31/03, both without time, a voucher
            // of 31/03 still gets it and one of 01/04 does not.
            if (!listaPath || !HayFila(rs)) return;
            const auto desde = Fecha(rs("FhOfertaDesde").GetValue());
            const auto fecha = session::TextoAFecha(a.FechaCPte);
            if (!desde || !fecha || *fecha < *desde) return;
            const auto hasta = Fecha(rs("FhOfertaHasta").GetValue());
            if (!hasta || HastaCubre(*hasta, *fecha)) {
                a.ClasePR = mClasePrecioOferta;
                ofertaFecha = true;
            }
        }),
        // its quantity thresholds for the line,
        paso([&] {
            if (!listaPath || !HayFila(rs) || ofertaFecha || !g) return;
            ponCelda(colgrilla::kCantidadOf2, TextoCelda(Valor(rs, "CantidadOf2")));
            ponCelda(colgrilla::kCantidadOf3, TextoCelda(Valor(rs, "CantidadOf3")));
        }),
        // and its quantity offers.
        paso([&] {
            // Three ways of reading the same two thresholds, chosen by configuration: a unit price
            // from a quantity on, a discount written in the grid, or the price of a closed pack.
            // Without a positive quantity none applies.
            if (!listaPath || !HayFila(rs) || !(a.CantidadOferta > 0)) return;
            const Currency umbral[2] = {Importe(Valor(rs, "CantidadOf2")), Importe(Valor(rs, "CantidadOf3"))};
            const Currency cantidad = Currency::FromDouble(a.CantidadOferta);
            if (mOfertaCantidadPrecioUnitario) {
                for (int k = 0; k < 2; ++k) {
                    // Both thresholds are tried and the later one wins. With 10 and 50, a quantity
                    // of 20 gives class 9 and one of 60 passes through 9 and ends in 10.
                    if (umbral[k] > Currency() && umbral[k] <= cantidad) {
                        cantidadBulto = 1;
                        a.ClasePR = static_cast<int16_t>(9 + k);
                        ofertaCantidad = true;
                    }
                }
            } else if (mOfertaPorDescuento) {
                // In this mode columns precio9 and precio10 hold a discount, not a price. The
                // class and the amount stay as they are, and without a grid there is nowhere to
                // leave the result.
                if (!g) return;
                for (int k = 0; k < 2; ++k) {
                    if (umbral[k] > Currency() && a.DtoGlobal == 0 && !ofertaFecha && umbral[k] <= cantidad)
                        ponCelda(colgrilla::kDescuentoOferta,
                                 TextoCelda(Importe(Valor(rs, k == 0 ? "precio9" : "precio10"))));
                }
                // Removes a discount left from a larger quantity: with a first threshold of 10,
                // lowering the line from 12 to 5 empties the cell.
                if (Importe(celda(colgrilla::kDescuentoOferta)) > Currency() && umbral[0] > cantidad)
                    ponCelda(colgrilla::kDescuentoOferta, "");
            } else {
                // Packs count in whole units, so the quantity and the threshold are rounded first.
                // Only exact multiples get the pack price: with packs of 6 and 24, a quantity of
                // 18 takes class 9, 48 fits both and ends in class 10, and 20 fits neither.
                const long unidades = std::lrint(a.CantidadOferta);
                for (int k = 0; k < 2; ++k) {
                    if (!(umbral[k] > Currency())) continue;
                    const long bulto = std::lrint(umbral[k].ToDouble());
                    // This also keeps the remainder below from dividing by zero.
                    if (bulto == 0) continue;  // below half a unit: no pack
                    if (unidades % bulto == 0) {
                        cantidadBulto = bulto;
                        a.ClasePR = static_cast<int16_t>(9 + k);
                        ofertaCantidad = true;
                    }
                }
            }
        }),
        // 7. The class's column.
        paso([&] { campoClase = a.ClasePR == 0 ? "COSTO" : "PRECIO" + std::to_string(a.ClasePR); }),
        // 8. The price's currency.
        paso([&] {
            if (!HayFila(rs)) return;
            monedaArticulo = Valor(rs, listaPath ? "IdMoneda" : "Moneda").AsText();
            // Currency "0" is taken as "1", so such a price counts as equal to a voucher in "1"
            // and is not converted in step 11.
            if (platform::text::Trim(monedaArticulo) == "0") monedaArticulo = "1";
        }),
        // 9.
        paso([&] { sinFila = !HayFila(rs); }),
        // 10. The stored price.
        paso([&] {
            // From here on, steps that read the price row leave early without one, and the amount
            // stays 0 until step 15.
            if (sinFila) return;
            exento = Booleano(Valor(rs, "Exento"));
            importe = Importe(Valor(rs, campoClase));
        }),
        // 11. Into the voucher's currency.
        paso([&] {
            if (sinFila || !session::gUsaMultiplesMonedas) return;
            // Only vouchers in currency 1 or below are converted to. A price of 10 in currency 2
            // at a rate of 900 becomes 9000; with no rate above 0 the amount stays as stored.
            if (platform::suite::LecturaNumerica(a.MonedaCpte) > 1) return;
            if (platform::text::Trim(monedaArticulo) == platform::text::Trim(a.MonedaCpte)) return;
            std::string moneda = monedaArticulo;
            const Currency cotizacion = session::ObtieneCotizacion(moneda, a.FechaCPte);
            if (cotizacion > Currency()) importe = importe * cotizacion;
        }),
        // 12. Final prices hold the internal taxes.
        paso([&] {
            // Done before the VAT steps, so that VAT is worked out on an amount already free of
            // these taxes.
            if (!sinFila && mPreciosFinales) importe -= Importe(Valor(rs, "Impuestos"));
        }),
        // 13. VAT of a list row.
        paso([&] {
            if (sinFila || !listaPath) return;
            // A row not marked as including VAT, or the cost class, leaves TieneIVA and
            // PrecioConIVA as the caller passed them.
            if (!Booleano(Valor(rs, "ConIva")) || a.ClasePR == 0) return;
            if (!exento) {
                // The amount with VAT has to be kept before the next line takes the tax out of it.
                a.PrecioConIVA = importe;
                importe = ImporteSinAlicIva(importe, tasa);
                a.TieneIVA = true;
            } else {
                a.TieneIVA = false;
                a.PrecioConIVA = Currency();
            }
        }),
        // 14. VAT of the article's own prices.
        paso([&] {
            if (sinFila || listaPath) return;
            // Class 2 has its own setting, which holds in any executable. Otherwise the master's
            // setting decides, except in Drumesta and on returns to a supplier.
            const bool conIva = (a.ClasePR == 2 && mClase2ConIVA) ||
                                (!platform::text::IEquals(database::NombreEjecutable(), "Drumesta") &&
                                 mMaestroArticuloConIVA && !gDevolucionProveedor);
            if (!conIva) {
                a.TieneIVA = false;
                a.PrecioConIVA = Currency();
            } else if (exento) {
                a.TieneIVA = false;
                a.PrecioConIVA = Currency();
            } else if (a.ClasePR > 0) {
                a.PrecioConIVA = importe;
                importe = ImporteSinAlicIva(importe, tasa);
                a.TieneIVA = true;
            }
        }),
        // 15. No row.
        paso([&] {
            // Ends in one of three ways: an error and 0 for the item path, 0 for a supplier
            // limited to the list, or the article's own price in place of the missing list price.
            if (!sinFila) return;
            if (!listaPath) {
                ui::MsgBox("El Articulo informado no existe!!!", ui::vbCritical + ui::vbOKOnly, kTituloError);
                importe = Currency();
                fin = true;
                return;
            }
            if (a.esproveedores && mCompraSoloLoDeLista) {
                importe = Currency();
                if (!a.SinMensajeError)
                    ui::MsgBox("El Articulo informado no existe en la lista de precios especificada",
                               ui::vbQuestion + ui::vbOKOnly, kTituloAviso);
                // The run goes on from here with an amount of 0, which the supplier steps skip.
                return;
            }
            // The article's own prices stand in for the list's.
            if (rsPropio) db.CierraRecordset(rs);
            rs = ado::Recordset();
            rsPropio = true;
            db.AbrirRecordset("SELECT * FROM Quendaril  with(nolock)  WHERE IDARTICULO = " +
                                  Q(Util().AnchoFijo(platform::text::Trim(a.CodArticulo), 25)),
                              rs);
            if (!HayFila(rs)) {
                ui::MsgBox("El Articulo informado no existe!!!", ui::vbCritical + ui::vbOKOnly, kTituloError);
                return;
            }
            // A silent caller gets 0 rather than the base price: the substitute is used only when
            // the operator is told about it.
            if (a.SinMensajeError) {
                importe = Currency();
                return;
            }
            session::gCartel().CartelCerrar();
            ui::MsgBox("El Articulo informado no existe en la lista de precios especificada, se tomaran los "
                       "precios de la lista base",
                       ui::vbQuestion + ui::vbOKOnly, kTituloAviso);
            // The class is still the one asked for, as a missing list row brings no offers.
            // Passing through FmtMoneda rounds the price to the configured decimals, which step 10
            // does not do.
            importe = Importe(session::FmtMoneda(Importe(Valor(rs, campoClase)), -1, false));
        }),
        paso([&] {
            // Steps 8 and 11 had no row to work on, so the substitute price gets its conversion
            // here. The opening tests repeat the exits of the step above, where no substitute
            // price was taken.
            if (!sinFila || !listaPath || !HayFila(rs) || a.SinMensajeError) return;
            if (a.esproveedores && mCompraSoloLoDeLista) return;
            if (!session::gUsaMultiplesMonedas) return;
            std::string moneda = Valor(rs, "Moneda").AsText();
            if (platform::suite::LecturaNumerica(moneda) > 1 && platform::suite::LecturaNumerica(a.MonedaCpte) <= 1) {
                const Currency cotizacion = session::ObtieneCotizacion(moneda, a.FechaCPte);
                // A missing rate leaves the price in its own currency.
                if (cotizacion > Currency()) importe = importe * cotizacion;
            }
        }),
        // 16. The supplier's discounts and surcharges.
        paso([&] {
            if (!a.esproveedores || importe == Currency()) return;
            a.Precio_Lista = importe;
            // With gross list prices the lookup ends here, so besides the discounts the caller's
            // surcharge, the pack division and the final VAT step are left out too.
            if (mCompraImporteListaBruto) fin = true;
        }),
        paso([&] {
            if (!a.esproveedores || importe == Currency()) return;
            // The line's own three discounts, in consecutive columns, each worked out on what the
            // previous one left. Without a grid the percentage is still 0.
            for (int col = colgrilla::kDescuento1; col < colgrilla::kDescuento1 + 3; ++col) {
                if (g) porcentaje = Importe(celda(col)).ToDouble();
                importe -= ImportePorcentajeDto(importe, porcentaje);
            }
        }),
        paso([&] {
            if (!a.esproveedores || importe == Currency() || !HayFila(rs)) return;
            const ado::Value vDesde = Valor(rs, "FhDtoDesde");
            const ado::Value vHasta = Valor(rs, "FhDtoHasta");
            bool vigente = false;
            // Both dates blank means no time limit; with only one of them filled in, the discounts
            // are not in force.
            if (platform::text::Trim(vDesde.AsText()).empty() && platform::text::Trim(vHasta.AsText()).empty()) {
                vigente = true;
            } else {
                const auto desde = Fecha(vDesde);
                const auto hasta = Fecha(vHasta);
                // An inverted window is discarded. Using the closing moment lets a window of a
                // single day, 10/05 to 10/05, pass, since it closes on 11/05 at 00:00.
                if (desde && hasta && FinDeVentana(*hasta) > *desde) {
                    // Unlike the date offer, this window is checked against the server's clock and
                    // not the voucher's date.
                    const ado::DateTime ahora = session::FechaServidor();
                    vigente = *desde <= ahora && HastaCubre(*hasta, ahora);
                }
            }
            if (vigente) {
                for (const char* c : {"Dto4", "Dto5", "Dto6"}) {
                    porcentaje = Doble(Valor(rs, c));
                    importe -= ImportePorcentajeDto(importe, porcentaje);
                }
            }
            // The second group does not depend on the dates; only this switch turns it off.
            if (!NoCalculaDescuentos) {
                for (const char* c : {"Dto7", "Dto8", "Dto9"}) {
                    porcentaje = Doble(Valor(rs, c));
                    importe -= ImportePorcentajeDto(importe, porcentaje);
                }
            }
            // Surcharges apply whatever the dates and the switch say, one upon the other: 100 with
            // 10 and 5 goes to 110 and then to 115.5.
            for (const char* c : {"Rec1", "Rec2", "Rec3"}) {
                porcentaje = Doble(Valor(rs, c));
                importe = Currency::FromDouble(importe.ToDouble() * (porcentaje / 100 + 1));
            }
            if (g) {
                // Needs nine consecutive grid columns in this same order. The row's percentages
                // are shown even when the tests above kept them out of the price.
                int col = colgrilla::kDto4;
                for (const char* c : {"Dto4", "Dto5", "Dto6", "Dto7", "Dto8", "Dto9", "Rec1", "Rec2", "Rec3"})
                    ponCelda(col++, TextoCelda(ado::Value(Doble(Valor(rs, c)))));
            }
        }),
        // 17. The caller's surcharge.
        paso([&] {
            if (a.MPorcRecargo > 0) {
                // Both amounts are raised by the same percentage so that the price with VAT keeps
                // pace with the net one.
                importe += ImportePorcentajeDto(importe, a.MPorcRecargo);
                a.PrecioConIVA += ImportePorcentajeDto(a.PrecioConIVA, a.MPorcRecargo);
            }
        }),
        // 18. A pack's price into the unit's.
        paso([&] {
            // A pack of 6 at 600 leaves 100 per unit, and the price with VAT is divided likewise.
            if (cantidadBulto > 1 && ofertaCantidad) {
                importe = Currency::FromDouble(importe.ToDouble() / static_cast<double>(cantidadBulto));
                a.PrecioConIVA = Currency::FromDouble(a.PrecioConIVA.ToDouble() / static_cast<double>(cantidadBulto));
            }
        }),
        // 19. A supplier's price with VAT.
        paso([&] {
            // Fills the amount only if no earlier step set it, starting from the net price after
            // discounts and surcharges.
            if (a.esproveedores && a.PrecioConIVA == Currency() && !exento)
                a.PrecioConIVA = ImporteConIva(importe, tasa);
        }),
    };

    const vb::RoutineResult r =
        vb::RunSteps(pasos, [](const vb::ErrObject& e) { return session::RegistraError(e, 18, "ImporteLista"); });
    // When the steps did not run to the end, the amount returned is whatever had been reached, so
    // it must not be used as a price without checking this flag.
    abandonada_ = !r.completed;
    // Placed after the run so that the row is also released when a step failed.
    if (rsPropio && !rs.IsNothing()) db.CierraRecordset(rs);
    return importe;
}

}  // namespace items
