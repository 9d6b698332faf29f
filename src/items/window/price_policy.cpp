// Price-policy application over the price fields.
#include "items/window/price_policy.h"

#include "database/db_dll.h"
#include "items/window/formula.h"
#include "items/window/margins.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"

namespace items::ventana {

using ado::Currency;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

const Currency kCero;

std::string Num(int n) { return std::to_string(n); }

// Keeps a NULL or empty column apart from stored text, because BloqueosPolitica lets a missing
// formula leave its field open while any stored text other than the placeholder locks it.
std::optional<std::string> TextoONulo(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return std::nullopt;
    return v.AsText();
}

// An amount that cannot be converted reads as 0 instead of failing the whole policy; like NULL, a
// 0 neither locks a price nor adds to the sum in CoeficientesPolitica.
std::optional<Currency> ImporteONulo(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return std::nullopt;
    try {
        return v.ToCurrency();
    } catch (const vb::Error&) {
        return Currency();
    }
}

}  // namespace

std::optional<PoliticaPrecios> LeePoliticaPrecios(const std::string& codigo) {
    const std::string cod = Trim(codigo);
    if (cod.empty()) return std::nullopt;
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT TOP 1 * FROM v_ta_politicaprecios with(nolock) WHERE LTRIM(RTRIM(Codigo)) = " +
                          db.SQLTexto(cod),
                      rs);
    // A recordset that did not open gives the same answer as an unknown code, so AplicaPolitica
    // goes on without a policy.
    if (rs.State() != ado::adStateOpen) return std::nullopt;
    std::optional<PoliticaPrecios> p;
    if (!rs.Eof()) {
        p.emplace();
        p->codigo = Trim(rs("CODIGO").GetValue().AsText());
        p->descripcion = Trim(TextoONulo(rs("DESCRIPCION").GetValue()).value_or(std::string()));
        p->fcosto = TextoONulo(rs("FCOSTO").GetValue());
        // Slots follow the column numbers, so index 0 of both arrays stays unused; the other loops
        // over classes rely on this.
        for (int n = 1; n <= 8; ++n) {
            p->clase[n] = ImporteONulo(rs("CLASE" + Num(n)).GetValue());
            p->fclase[n] = TextoONulo(rs("FCLASE" + Num(n)).GetValue());
        }
    }
    db.CierraRecordset(rs);
    return p;
}

std::string FormulaDescuentos(const CamposPrecios& campos, int clase, const DescuentosFormula& descuentos) {
    std::string f = "<CLASE" + Num(clase) + ">";
    for (int n = 1; n <= descuentos.hasta; ++n) {
        // Only 4 to 6 depend on the date window. With the default hasta of 5, Dto6 is not read at
        // all.
        if (n >= 4 && n <= 6 && !descuentos.vigentes4a6) continue;
        const Currency d = ImporteCampo(campos, "Dto" + Num(n));
        if (d > kCero) f += "%-" + TextoPlano(d) + " ";
    }
    // Surcharges come after the discounts in the chain, and neither hasta nor vigentes4a6 limits
    // them.
    for (int n = 1; n <= 3; ++n) {
        const Currency r = ImporteCampo(campos, "Rec" + Num(n));
        if (r > kCero) f += "%+" + TextoPlano(r) + " ";
    }
    return f;
}

const std::vector<std::string>& ColumnasPolitica() {
    static const std::vector<std::string> c{"Costo",   "precio1", "precio2", "precio3", "precio4",
                                            "precio5", "precio6", "precio7", "precio8"};
    return c;
}

// Takes a copy of the listed texts before running the step and writes them back only after a
// caught error. A step that simply returns early counts as success and keeps whatever it has
// written.
std::optional<std::string> PasoPolitica(CamposPrecios& campos, const std::vector<std::string>& columnas,
                                        const std::string& codigo, const std::function<void(std::string&)>& paso) {
    std::vector<std::string> antes;
    for (const std::string& c : columnas) antes.push_back(campos.Texto(c));
    // Name reported when a formula is refused before the step sets a column of its own, as with
    // the discount chain in AplicaPolitica.
    std::string columna = "Dto/Rec";
    std::string mensaje;
    try {
        paso(columna);
        return std::nullopt;
    } catch (const ErrorFormula& e) {
        mensaje = MensajeErrorFormula(codigo.empty() ? "(ninguna)" : codigo, columna, e);
    } catch (const vb::Error& e) {
        mensaje = "No se pudo aplicar la Politica de Precios " + codigo + ": " + e.Description();
    }
    for (size_t i = 0; i < columnas.size(); ++i) campos.RestauraTexto(columnas[i], antes[i]);
    return mensaje;
}

std::optional<std::array<Currency, 9>> CoeficientesPolitica(const PoliticaPrecios& politica) {
    std::array<Currency, 9> coef{};
    Currency suma;
    for (int n = 1; n <= 8; ++n) {
        coef[n] = politica.clase[n].value_or(Currency());
        suma += coef[n];
    }
    if (suma == kCero) return std::nullopt;
    return coef;
}

void PreciosDesdeCoeficientes(CamposPrecios& campos, const AjustesPrecios& ajustes,
                              const std::array<Currency, 9>& coef) {
    for (int n = 1; n <= 8; ++n) {
        // A class with a coefficient of 0 or less keeps the price it already shows.
        if (!(coef[n] > kCero)) continue;
        const Currency c = ImporteCampo(campos, "Costo");
        // The coefficient is a percentage added to the cost: cost 200 with coefficient 35 gives
        // 200 + 7000 / 100 = 270.
        campos.FijaTexto("precio" + Num(n), TextoArticulo(c + AImporte((c * coef[n]).ToDouble() / 100), ajustes));
    }
}

void PasadaFormulas(CamposPrecios& campos, const AjustesPrecios& ajustes, const PoliticaPrecios& politica,
                    const Currency& costoInicial, const Currency& descuentoLista, std::string& columna) {
    // Set before each evaluation, since PasoPolitica puts this name in the message if the formula
    // is refused.
    columna = "FCOSTO";
    const Currency costo = EvaluaFormula(politica.fcosto.value_or(""), campos, ajustes, costoInicial);
    // costoInicial is the same in each pass, so the discount does not pile up: with 105 and a
    // discount of 10, a formula "<COSTO>" gives 95 every time.
    campos.FijaTexto("Costo", TextoArticulo(costo - descuentoLista, ajustes));
    // Ascending order matters: a formula that refers to a lower class sees this pass's price, one
    // that refers to a higher class sees the previous value. Repeating the pass lets such forward
    // references catch up.
    for (int n = 1; n <= 8; ++n) {
        columna = "FCLASE" + Num(n);
        const Currency v = EvaluaFormula(politica.fclase[n].value_or(""), campos, ajustes);
        campos.FijaTexto("precio" + Num(n), TextoArticulo(v, ajustes));
    }
}

ResultadoPolitica AplicaPolitica(CamposPrecios& campos, const AjustesPrecios& ajustes, EstadoPolitica& estado,
                                 const LectorPolitica& lector, const std::function<bool()>& revalidaCosto) {
    ResultadoPolitica r;
    const std::string codigo = Trim(campos.Texto("PoliticaPrecios"));
    auto paso = [&](std::string& columna) {
        const int c = AjustesPrecios::NumeroClase(ajustes.clasePrecioListaProv);
        // Without a cost, nor a supplier-list price to give one, the policy
        // has nothing to price from: no price becomes 0.
        if (Trim(campos.Texto("Costo")).empty() && (c <= 0 || Trim(campos.Texto("precio" + Num(c))).empty()))
            return;
        const Currency impuestos = ImporteCampo(campos, "Impuestos");
        const Currency tasa = TasaArticulo(campos, ajustes, true);
        Currency descuentoLista;

        if (c > 0) {
            // The difference between list price and net is kept as an amount because the formula
            // phase needs it again. With price 100, net 90 and internal taxes 5, the discount is
            // 10 and the cost becomes 100 - 10 + 5 = 95.
            const Currency neto = EvaluaFormula(FormulaDescuentos(campos, c), campos, ajustes);
            const Currency precio = ImporteCampo(campos, "precio" + Num(c));
            descuentoLista = precio - neto;
            // Once three formula passes are counted, the cost is no longer rewritten from the list
            // until the caller resets the counter; the formula phase below stops on the same test.
            if (estado.pasadasPolitica < 3)
                campos.FijaTexto("Costo", TextoArticulo(precio - descuentoLista + impuestos, ajustes));
        }

        std::optional<PoliticaPrecios> politica;
        // Read inside the step, so a vb::Error from the reader also ends as a message with the
        // fields restored.
        if (!codigo.empty()) politica = lector(codigo);
        if (politica) {
            // Coefficients win: when they do not add up to 0, the policy's formulas are not
            // evaluated, even if it has some.
            if (const auto pct = CoeficientesPolitica(*politica)) {
                PreciosDesdeCoeficientes(campos, ajustes, *pct);
                // Here the cost carries no VAT but the prices must, so the marked-up prices still
                // need it. Internal taxes stay out of the base: price 110, taxes 10 and rate 21
                // give 110 + 21 = 131.
                if (!campos.Exento() && ajustes.maestroArticuloConIva && !ajustes.maestroArticuloCostoConIva) {
                    for (int n = 1; n <= 8; ++n) {
                        // Restricted to the classes just recalculated from the cost; a price left
                        // as it was would gain VAT again on each run.
                        if (!((*pct)[n] > kCero)) continue;
                        const Currency P = ImporteCampo(campos, "precio" + Num(n));
                        if (!(P > impuestos)) continue;  // no VAT on a price not above the internal taxes
                        campos.FijaTexto("precio" + Num(n),
                                         TextoArticulo(P + AImporte(((P - impuestos) * tasa).ToDouble() / 100), ajustes));
                    }
                }
                // Margins show the coefficients themselves, including those of 0, rather than a
                // margin worked out from the price.
                for (int n = 1; n <= 8; ++n) campos.FijaTexto("Utl_P" + Num(n), TextoArticulo((*pct)[n], ajustes));
            } else if (estado.pasadasPolitica < 3) {
                // One cost for the three passes. The cost formula's result has the
                // list discount taken off, so its <COSTO> is the cost before that
                // discount: the cost the phase began with (already net of it) plus
                // the discount. "<COSTO>" keeps the cost; the discount comes off once.
                columna = "FCOSTO";
                const Currency costoInicial = ValorVariable("COSTO", campos, ajustes) + descuentoLista;
                for (int pasada = 0; pasada < 3; ++pasada) {
                    ++estado.pasadasPolitica;
                    PasadaFormulas(campos, ajustes, *politica, costoInicial, descuentoLista, columna);
                }
                r.formulas = true;
                estado.costoDesdeFormula = true;
                if (revalidaCosto && revalidaCosto()) {
                    // Returning here is no error to PasoPolitica: the fields are not put back, the
                    // rounding is skipped and mensaje stays empty, so a caller has to test
                    // hayError and not the text.
                    r.hayError = true;  // the nested validation has told the operator already
                    return;
                }
            }
        }
        // Also reached with a blank or unknown policy code, so prices are rounded even when no
        // policy applies.
        RedondeaPrecios(campos, ajustes);
    };
    if (const std::optional<std::string> rechazo = PasoPolitica(campos, ColumnasPolitica(), codigo, paso)) {
        r.hayError = true;
        r.mensaje = *rechazo;
    }
    return r;
}

HabilitacionPrecios BloqueosPolitica(const std::optional<PoliticaPrecios>& politica) {
    HabilitacionPrecios h;
    for (int n = 1; n <= 8; ++n) {
        bool bloqueado = false;
        if (politica) {
            const auto& f = politica->fclase[n];
            const auto& k = politica->clase[n];
            // For class 2, "<clase2>" leaves the price open, while "<CLASE1>" or a CLASE2 of 5
            // locks it together with its margin.
            bloqueado = (f && !IEquals(*f, "<CLASE" + Num(n) + ">")) || (k && *k > kCero);
        }
        h.precio[n] = h.utilidad[n] = !bloqueado;
    }
    if (politica && politica->fcosto) h.costo = IEquals(*politica->fcosto, "<COSTO>");
    return h;
}

HabilitacionPrecios PoliticaEnabled(const std::optional<PoliticaPrecios>& politica, const AjustesPrecios& ajustes) {
    HabilitacionPrecios h = BloqueosPolitica(politica);
    if (ajustes.clasePrecioCigarrillo > 0 && ajustes.clasePrecioCigarrillo <= 8) h.sinIva[ajustes.clasePrecioCigarrillo] = false;
    if (!ajustes.clasePrecioListaProv.empty()) {
        h.costo = false;
        h.tipPrecioProv = true;
        const int c = AjustesPrecios::NumeroClase(ajustes.clasePrecioListaProv);
        // A configured text that yields no class number still locks the cost above, but no label
        // is hidden for it.
        if (c > 0) h.sinIva[c] = false;
    } else {
        h.costo = true;
        h.tipPrecioProv = false;
        for (int n = 1; n <= 8; ++n) h.sinIva[n] = true;
    }
    return h;
}

std::string AvisoCampoDePolitica(const std::string& campo, const PoliticaPrecios& politica) {
    std::string aviso = campo + " lo calcula la política de precios " + politica.codigo;
    if (!politica.descripcion.empty()) aviso += " (" + politica.descripcion + ")";
    return aviso + "; no se puede escribir.";
}

}  // namespace items::ventana
