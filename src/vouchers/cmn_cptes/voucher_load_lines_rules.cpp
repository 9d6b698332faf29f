// The rules of one stored article line: how much of it was applied and is
// pending, and the cells of its identity, quantities, amounts and article data.
#include <cmath>

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "vouchers/cmn_cptes/voucher_load_lines.h"

namespace vouchers::carga {

using platform::text::IEquals;
using platform::text::Trim;

// Cells are text with the station's decimal separator, and Moneda reads that same form back when a
// cell has to be compared as an amount.
std::string TextoCelda(double numero) {
    return platform::suite::TextoRegional(ado::Value(numero), platform::RegionalEstacion().separadorDecimal);
}

// Trimming here is what lets codes padded with blanks in the database match short literals such as
// "NP" in the comparisons further down.
std::string TextoCelda(const ado::Value& valor) {
    return Trim(platform::suite::TextoRegional(valor, platform::RegionalEstacion().separadorDecimal));
}

bool Nulo(const ado::Value& v) { return v.IsNull() || v.IsEmpty(); }

double NumeroDeCelda(const std::string& texto) {
    // The check comes first so that a text which is no number raises Type mismatch before any
    // conversion is tried.
    if (!platform::suite::UtilGeneral::EsNumero(texto, false))
        throw vb::Error(vb::err::kTypeMismatch, "Type mismatch");
    return platform::suite::gUtilGeneral().ConvierteDoble(texto);
}

namespace {

// A raw quantity taken as a number.
double Valor(const CantidadCruda& c) {
    // An absent quantity raises an error here instead of counting as 0, so a Null in the line
    // stops the calculation.
    if (!c) throw vb::Error(vb::err::kInvalidUseOfNull, "Invalid use of Null");
    return *c;
}

// Comparisons with a Null are false.
bool Mayor(double a, const CantidadCruda& b) { return b && a > *b; }
bool Menor(const CantidadCruda& a, double b) { return a && *a < b; }
bool Igual(const CantidadCruda& a, double b) { return a && *a == b; }

// The null-safe value of a stored number in a sum: an empty text cannot be one.
double Sumando(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) throw vb::Error(vb::err::kTypeMismatch, "Type mismatch");
    return v.ToDouble();
}

// Amounts are compared with zero as currency, after going through their cell text, so the test
// sees the figure as it is shown and not the raw double.
ado::Currency Moneda(const std::string& texto) { return platform::suite::gUtilGeneral().ConvierteMoneda(texto); }

}  // namespace

// ---- Applied and pending quantities ----

Cantidades AplicadaYPendiente(const DatosAplicacion& d, const PendientePorReparto& porReparto,
                              const AplicadaDeVista& deVista) {
    // For a purchase voucher none of the three main branches runs, so both quantities stay as
    // constructed, apart from the last override at the end.
    Cantidades q;
    const std::string tc = Trim(d.TC);
    // A Null IdReparto makes both flags false. Such a line takes neither the -1 nor the 0 path.
    const bool repartoMenosUno = Igual(d.IdReparto, -1);
    const bool repartoCero = Igual(d.IdReparto, 0);
    // The pending quantity never above the line's own.
    auto tope = [&] {
        // A pending of 12 on a line of 10 becomes 10. With a Null quantity the comparison is false
        // and pending is left alone.
        if (Mayor(q.Pendiente, d.Cantidad)) q.Pendiente = Valor(d.Cantidad);
    };
    // Only the Arvendil case reads this after porReparto has been called; the other cases work out
    // the applied part from quantity minus pending.
    double entregado = 0;

    if (!d.Compras && d.EntregaParcialRemito && !d.DescargaStockRemitos && (IEquals(tc, "RM") || IEquals(tc, "NP"))) {
        if (repartoMenosUno) {
            q.Pendiente = porReparto(entregado);
            // A negative line with nothing pending by reparto counts as wholly pending: quantity
            // -5 gives applied 0 and pending -5. It is tested before the program's own case, so it
            // holds for Arvendil too.
            if (IEquals(d.TC, "RM") && Menor(d.Cantidad, 0) && q.Pendiente == 0) {
                q.Aplicada = 0;
                q.Pendiente = Valor(d.Cantidad);
            } else if (IEquals(d.Programa, "Arvendil")) {
                q.Aplicada = entregado;
            } else {
                tope();
                // The cap has to come first. With quantity 10 and a reported pending of 12,
                // pending is cut to 10 and applied is 0; without the cap applied would be -2.
                q.Aplicada = Valor(d.Cantidad) - q.Pendiente;
            }
        } else {
            // Without the -1 mark only the applied quantity is read, and pending keeps its
            // constructed value.
            q.Aplicada = deVista();
        }
    } else if (!d.Compras && (IEquals(tc, "FP") || IEquals(tc, "FC"))) {
        // The whole quantity is pending by default; the -1 mark replaces that with the figure by
        // reparto, and only then is an applied quantity set.
        q.Pendiente = Valor(d.Cantidad);
        if (repartoMenosUno) {
            q.Pendiente = porReparto(entregado);
            tope();
            q.Aplicada = Valor(d.Cantidad) - q.Pendiente;
        }
    } else if (!d.Compras) {
        // An RM or NP also lands here when partial delivery is off or when delivery notes
        // discharge stock, because the first branch has refused it.
        if (repartoMenosUno && !d.DescargaStockRemitos) {
            q.Pendiente = porReparto(entregado);
            tope();  // capped like the other cases
            q.Aplicada = Valor(d.Cantidad) - q.Pendiente;
        } else if (repartoMenosUno && IEquals(d.TC, "PR")) {
            if (d.Cantidadpreparada) {
                // Quantity 10 with 4 prepared gives pending 6 and applied 4. A missing prepared
                // quantity leaves the whole line pending.
                q.Pendiente = Valor(d.Cantidad) - *d.Cantidadpreparada;
                tope();
                q.Aplicada = *d.Cantidadpreparada;
            } else {
                q.Pendiente = Valor(d.Cantidad);
            }
        } else if (repartoCero) {
            if (d.Cantidadpreparada) {
                // A missing quantity to invoice counts as 0 and so falls to the case that works
                // from the prepared quantity alone.
                const double aFacturar = d.CANTIDADAFACTURAR ? *d.CANTIDADAFACTURAR : 0;
                if (Moneda(TextoCelda(aFacturar)) > ado::Currency{}) {
                    // Applied is what remains after the quantity to invoice, pending what remains
                    // after the prepared one. Quantity 10, prepared 7 and 3 to invoice give
                    // applied 7 and pending 3.
                    q.Aplicada = Valor(d.Cantidad) - aFacturar;
                    q.Pendiente = Valor(d.Cantidad) - *d.Cantidadpreparada;
                } else {
                    q.Pendiente = Valor(d.Cantidad) - *d.Cantidadpreparada;
                    tope();
                    q.Aplicada = *d.Cantidadpreparada;
                }
            } else {
                q.Pendiente = Valor(d.Cantidad);
                q.Aplicada = 0;
            }
        }
    }

    // This must stay last, because it replaces the applied quantity whichever branch set it.
    // Pending is not touched.
    if (IEquals(d.Programa, "Morlesca_SOLOREPARTO") && IEquals(d.TC, "RM") && IEquals(d.CpteDestino, "FC"))
        q.Aplicada = deVista();
    return q;
}

std::string SentenciaAplicada(const std::string& TC, const std::string& SucNroLetra, const std::string& IdArticulo) {
    auto& db = database::gDBPrincipal();
    // The article code is trimmed and then brought to a fixed width of 25, so the same code gives
    // the same literal whether or not it arrives padded.
    return "SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION WHERE TCO_ORIGEN = " + db.SQLTexto(Trim(TC)) +
           " AND IDCOMPROBANTEORIGEN = " + db.SQLTexto(Trim(SucNroLetra)) + " AND IDARTICULO = " +
           db.SQLTexto(platform::suite::gUtilGeneral().AnchoFijo(Trim(IdArticulo), 25));
}

// ---- Identity, units and quantities ----

bool CasoKilos(const ado::Value& TCLinea, const ado::Value& IdUnidadBase, const ado::Value& IdUnidad,
               const std::string& UnidadKG, bool esModificacion, bool NoConvertirBLaKG) {
    // True for an "NP" line whose base unit is UnidadKG while its own unit is another one.
    // Modifying a voucher or setting NoConvertirBLaKG switches the case off.
    const std::string kg = Trim(UnidadKG);
    return IEquals(TextoCelda(TCLinea), "NP") && IEquals(TextoCelda(IdUnidadBase), kg) &&
           !IEquals(kg, TextoCelda(IdUnidad)) && !esModificacion && !NoConvertirBLaKG;
}

// The result is a list of column number and text, in the order the cells are added. EsDevolucion
// and Aplicada are references: the first may be turned on here and the second change sign, and the
// caller sees both changes.
Celdas IdentidadYCantidades(const DatosIdentidad& d, bool& EsDevolucion, double& Aplicada) {
    Celdas c;
    const std::string unidad = TextoCelda(d.IdUnidad);
    const std::string unidadBase = TextoCelda(d.IdUnidadBase);
    const bool kilos = CasoKilos(d.TCLinea, d.IdUnidadBase, d.IdUnidad, d.UnidadKG, d.esModificacion,
                                 d.NoConvertirBLaKG);
    const bool arvendil = IEquals(d.Programa, "Arvendil");

    // In the kilo case column 5 shows the base unit, while column 70 keeps the unit stored on the
    // line.
    const std::string unidadFila = kilos ? unidadBase : unidad;
    c.emplace_back(0, TextoCelda(d.IdArticulo));
    c.emplace_back(1, TextoCelda(d.Descripcion));
    c.emplace_back(5, unidadFila);
    c.emplace_back(70, unidad);
    c.emplace_back(98, TextoCelda(d.Secuencia));

    std::string equivalente = d.EquivalentePrevio;
    // The flag is only ever turned on here, so a return already marked by the caller stays one for
    // any destination.
    if (IEquals(d.TC, "RM") && (IEquals(d.CpteDestino, "NC") || IEquals(d.CpteDestino, "NCFP"))) EsDevolucion = true;
    std::string cantidad;
    if (EsDevolucion) {
        // The sign of Aplicada turns first and the subtraction then uses the new value. Quantity
        // 10 with 4 applied gives Aplicada -4 and a cell of -10 + 4 = -6. The cut to zero below
        // does not run for returns.
        Aplicada = -Aplicada;
        cantidad = TextoCelda(Sumando(d.Cantidad) * -1 - Aplicada);
    } else {
        // The order of these cases matters: Arvendil's pending quantity wins over the kilo case,
        // and the kilo case over the tests on the voucher type.
        if (arvendil) {
            cantidad = TextoCelda(d.Pendiente);
        } else if (kilos) {
            cantidad = equivalente = TextoCelda(d.CANT_KG);
            // Columns 8 and 12 are added here and once more further down, so in this case the list
            // holds each of them twice, the final value last.
            c.emplace_back(8, cantidad);
            c.emplace_back(12, equivalente);
        } else if (IEquals(d.TC, "FC") || IEquals(d.TC, "FP") || IEquals(d.TC, "TK") || IEquals(d.TC, "TKFC")) {
            // These types take the stored quantity whole, with no deduction for what was applied.
            cantidad = TextoCelda(d.Cantidad);
        } else if (IEquals(TextoCelda(d.TCLinea), "NP") && d.FacturaNPPreparadas && !d.esModificacion) {
            cantidad = TextoCelda(d.CANTIDADAFACTURAR);
        } else {
            // Quantity 10 with 4 applied gives 6. A Null quantity raises Type mismatch in Sumando.
            cantidad = TextoCelda(Sumando(d.Cantidad) - Aplicada);
        }
        // Nothing negative, but a delivery note's own negative line untouched.
        if (Moneda(cantidad) < ado::Currency{}) {
            // An RM line stored as -3 with nothing applied keeps "-3", whereas a line of 3 with 5
            // applied comes to -2 and is written as "0".
            const bool propia = IEquals(d.TC, "RM") && !d.Cantidad.IsNull() && !d.Cantidad.IsEmpty() &&
                                d.Cantidad.ToDouble() < 0 && Aplicada == 0;
            if (!propia) cantidad = "0";
        }
    }
    c.emplace_back(8, cantidad);

    c.emplace_back(11, unidadBase);
    if (arvendil) {
        equivalente = TextoCelda(d.Pendiente);
    } else if (IEquals(d.Programa, "Morlesca_SOLOREPARTO")) {
        equivalente = cantidad;
    } else if (Moneda(equivalente) == ado::Currency{}) {
        // Reached when the equivalent is still zero. With equal units the line's own quantity
        // serves; otherwise CantidadUd does. The kilo case counts as equal, because its row unit
        // is the base unit.
        equivalente = IEquals(unidadBase, unidadFila) ? TextoCelda(d.Cantidad) : TextoCelda(d.CantidadUd);
    }
    c.emplace_back(12, equivalente);
    return c;
}

// ---- Amounts, discount, list, loan and deposit ----

namespace {

// Raw comparison of two stored amounts; a Null makes it false.
bool MayorCrudo(const ado::Value& a, const ado::Value& b) {
    if (a.IsNull() || b.IsNull() || a.IsEmpty() || b.IsEmpty()) return false;
    return a.ToCurrency() > b.ToCurrency();
}

// Null-safe amount times the rate; a Null rate leaves a Null that no cell takes.
std::string PorCotizacion(const ado::Value& importe, const ado::Value& cotizacion, bool cotizacionNoNula) {
    if (!cotizacionNoNula && cotizacion.IsNull())
        throw vb::Error(vb::err::kInvalidUseOfNull, "Invalid use of Null");
    const ado::Value tasa = cotizacionNoNula ? platform::suite::gUtilGeneral().ValorNoNulo(cotizacion) : cotizacion;
    // A missing amount or a rate without text raises an error, so no price of zero is made up from
    // incomplete data.
    if (importe.IsNull() || importe.IsEmpty() || tasa.IsEmpty() || tasa.AsText().empty())
        throw vb::Error(vb::err::kTypeMismatch, "Type mismatch");
    return TextoCelda(ado::Value(importe.ToCurrency() * tasa.ToCurrency()));
}

// A flag that is on: a true value, or one stored as 1.
bool Uno(const ado::Value& v) {
    if (v.type() == ado::Value::Type::Bool) return v.ToBool();
    return Trim(v.AsText()) == "1";
}

}  // namespace

Celdas ImportesDeLinea(const DatosImportes& d, const std::function<std::string()>& letra) {
    Celdas c;
    const std::string condicion = Trim(d.CondicionIva.AsText());
    // Conversion by the rate wins over the choice between the two stored amounts. Without it,
    // condition "1" takes the amount without tax when it is the lower one and prices are not
    // final: 121 against 100 writes "100".
    if (d.ConvertirMoneda)
        c.emplace_back(17, PorCotizacion(d.Importe, d.Cotizacion, true));
    else if (condicion == "1" && MayorCrudo(d.Importe, d.Importe_S_IVA) && !d.PreciosFinales)
        c.emplace_back(17, TextoCelda(d.Importe_S_IVA));
    else
        c.emplace_back(17, TextoCelda(d.Importe));

    // A missing flag counts as exempt, so such a line gets no column 30.
    const bool exento = d.Exento.IsNull() || d.Exento.IsEmpty() || d.Exento.ToBool();
    if (!exento) {
        // The letter comes through a function so that it is worked out just for lines that are not
        // exempt.
        const std::string l = letra();
        if (IEquals(l, "B") || d.PreciosFinales) {
            // Conversion is again tested first, here with a Null rate refused outright. Final
            // prices then have the taxes taken off, 121 less 21 giving "100", with an empty cell
            // if either amount is Null.
            if (d.ConvertirMoneda)
                c.emplace_back(30, PorCotizacion(d.Importe, d.Cotizacion, false));
            else if (d.PreciosFinales)
                c.emplace_back(30, d.Importe.IsNull() || d.Impuestos.IsNull()
                                       ? std::string()
                                       : TextoCelda(ado::Value(d.Importe.ToCurrency() - d.Impuestos.ToCurrency())));
            else
                c.emplace_back(30, TextoCelda(d.Importe));
        }
    }

    if (!d.EsSistemaCompras) {
        c.emplace_back(14, TextoCelda(d.PorcDto));
        c.emplace_back(2, TextoCelda(d.idLista));
        // Column 91 holds "1" or "0", unlike the "-1" that Bandera writes for the article's flags.
        c.emplace_back(91, Uno(d.EnComodato) ? "1" : "0");
        if (d.PideDeposito) c.emplace_back(6, TextoCelda(d.IdDeposito));
    }
    return c;
}

// ---- The article's master data ----

namespace {

// "-1" when the value is there and true, "0" otherwise (false, Null, empty).
std::string Bandera(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty() || v.AsText().empty()) return "0";
    return v.ToBool() ? "-1" : "0";
}

}  // namespace

Celdas DatosMaestros(const DatosArticulo& d) {
    Celdas c;
    c.emplace_back(22, Bandera(d.UsaSerie));
    c.emplace_back(23, Bandera(d.UsaLote));
    // Automatic lots turn column 23 on whatever the article says, by adding a second entry after
    // the first.
    if (d.LoteAutomatico) c.emplace_back(23, "-1");
    c.emplace_back(49, Bandera(d.Perecedero));
    c.emplace_back(10, "1");
    c.emplace_back(33, "*");
    c.emplace_back(64, Bandera(d.UsaTalle));
    c.emplace_back(97, Bandera(d.PIDEEQUIVALENCIA));
    c.emplace_back(79, Bandera(d.pesable));
    c.emplace_back(63, TextoCelda(d.Presentacion));
    c.emplace_back(80, TextoCelda(d.codigobarra));
    c.emplace_back(62, d.TipoDescripcion);
    c.emplace_back(42, TextoCelda(d.CuentaContable));
    c.emplace_back(100, TextoCelda(d.CodigoArtProveedor));

    // The line's rate; none (0 or empty) takes the article's for the order
    // program, the general one otherwise; an FP made into an NCFP keeps its own.
    std::string iva = TextoCelda(d.AlicIVA);
    // With a line rate of 0 and a general rate of 21 the cell becomes "21". For an FP made into an
    // NCFP the assignment further down puts the stored 0 back.
    if (Moneda(iva) == ado::Currency{}) {
        if (IEquals(d.TC, "NP") && IEquals(d.Programa, "EM_Morlesca_NPFP"))
            iva = TextoCelda(d.TasaIVA);
        else
            iva = TextoCelda(d.IVAGeneral);
    }
    if (IEquals(d.TC, "FP") && IEquals(d.CpteDestino, "NCFP")) iva = TextoCelda(d.AlicIVA);
    c.emplace_back(36, iva);
    c.emplace_back(81, TextoCelda(d.Importe_S_IVA));
    return c;
}

}  // namespace vouchers::carga
