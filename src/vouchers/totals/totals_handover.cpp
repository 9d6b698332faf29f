// The steps of Totalizar after the results of card mode: the purchase IVA
// book, the importer's totals, the values handed to the holder, the supplier's
// purchase discounts, the user's discount right and the exchange with the
// totals window.
#include <array>
#include <cstdio>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_holder.h"
#include "vouchers/totals/totals_scans.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/formatting.h"
#include "session/value_helpers.h"

namespace vouchers {
namespace {

using ado::Currency;

// The rate as the station writes a number: "21", "10,5" or "10.5".
std::string TextoTasaEstacion(double tasa) { return platform::suite::TextoRegional(ado::Value(tasa), session::SeparadorDecimal()[0]); }

// A single-precision rate in its own text form (seven significant digits).
std::string TextoTasaSimple(float tasa) {
    char b[32];
    // Seven digits drop the noise a float shows once widened to double: 10.7f widens to
    // 10.6999998..., prints as "10.7" and is read back as the double nearest 10.7.
    std::snprintf(b, sizeof b, "%.7g", static_cast<double>(tasa));
    return TextoTasaEstacion(std::strtod(b, nullptr));
}

// Rounded to the totals' decimals (F) and to the configured ones (G).
Currency AlDecimalTotales(const TotalesEnCurso& w, const Currency& x) { return RedondeoMoneda(x, w.DecimalesTotales); }
Currency AlDecimalConfigurado(const Currency& x) { return RedondeoMoneda(x); }

// A field of the book: Null reads as an empty text (0 as an amount).
ado::Value CampoDelLibro(ado::Recordset& rs, const char* nombre) {
    return platform::suite::gUtilGeneral().ValorNoNulo(rs(nombre));
}
Currency ImporteDelLibro(ado::Recordset& rs, const char* nombre) {
    const ado::Value v = CampoDelLibro(rs, nombre);
    // The empty text is caught before the conversion, so a Null or blank column counts as 0.
    return v.AsText().empty() ? Currency() : v.ToCurrency();
}
// A blank rate stays blank instead of turning into "0"; any other is written with the station's
// decimal separator, the form the rate members are given here.
std::string TasaDelLibro(ado::Recordset& rs, const char* nombre) {
    const ado::Value v = CampoDelLibro(rs, nombre);
    return v.AsText().empty() ? std::string() : platform::suite::TextoRegional(v, session::SeparadorDecimal()[0]);
}

}  // namespace

// Replaces the sums of the line scans with the amounts booked for this purchase. The driver sets
// DelLibro only for a supplier's voucher under modification whose mTotal is 0; when no row
// matches, the scans' sums stand.
void LeeLibroIVACompras(clsTotales& t, ArgsTotalizar& a, TotalesEnCurso& w) {
    if (!w.DelLibro) return;
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("select top 1 * from libroivacompras where cuenta = " + db.SQLTexto(ado::Value(t.mProveedor)) +
                          " and tc = " + db.SQLTexto(ado::Value(t.mTc)) + " and sucursal = " +
                          db.SQLTexto(ado::Value(t.mSucursal)) + " and numero = " +
                          db.SQLTexto(ado::Value(t.mNumero)) + " and letra = " + db.SQLTexto(ado::Value(t.mLetra)),
                      rs, std::nullopt, 0, 1);
    // The state is tested first, so Eof is asked only of a recordset that did open.
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        // The book decides the manual flag here: a booked total other than 0 turns it on, 0 turns
        // it off. AplicaTotalesExternos tests it in the next step, and Totalizar copies it back to
        // its caller at the end.
        a.Totalmanual = ImporteDelLibro(rs, "LIVA_TOTAL") != Currency();
        w.TotNetoGravado = ImporteDelLibro(rs, "liva_impnetograv");
        w.TotNetoNoGravado = ImporteDelLibro(rs, "LIVA_ImpNetoNGrav");
        t.mAlicIVA = TasaDelLibro(rs, "Liva_AlicIva");
        // The first rate is also needed as a number, because DerechosDeDescuento writes a
        // supplier's rate from w and not from the text.
        w.AlicuotaTasa1 = static_cast<float>(platform::suite::gUtilGeneral().ConvierteDoble(t.mAlicIVA));
        t.mAlicIVA2 = TasaDelLibro(rs, "Liva_AlicIva2");
        t.mAlicIVA3 = TasaDelLibro(rs, "Liva_AlicIva3");
        w.TotIVATasa1 = ImporteDelLibro(rs, "Liva_ImpIva");
        w.TotIVATasa2 = ImporteDelLibro(rs, "Liva_ImpIva2");
        w.TotIVATasa3 = ImporteDelLibro(rs, "Liva_ImpIva3");
        t.mAlicIVARec = TasaDelLibro(rs, "Liva_AlicIvaRec");
        w.TotIVARec = ImporteDelLibro(rs, "Liva_ImpIvaRec");
        w.TotImpuestoInterno = ImporteDelLibro(rs, "Liva_Exento");
        w.TotPercepcionIBrutos = ImporteDelLibro(rs, "Liva_Ret_IBtos");
        w.TotPercepcionIVA = ImporteDelLibro(rs, "Liva_Ret_Perc");
    }
    db.CierraRecordset(rs);
}

// Must run after LeeLibroIVACompras, which may change the manual flag. The imported figures win
// only for a supplier's manual voucher with an imported total above 0, and they replace just the
// taxed net and the IVA of the first two rates; the other running totals stay.
void AplicaTotalesExternos(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& w) {
    if (!a.Totalmanual || !(t.ia_TotFinal > 0) || !t.mEsProveedores) return;
    w.TotNetoGravado = CCur(t.ia_TotNetoGravado);
    t.mAlicIVA = "21";
    // Written through the station's separator, so it reads "10,5" where the comma is used; "21"
    // has no decimals and needs no such step.
    t.mAlicIVA2 = TextoTasaEstacion(10.5);
    w.TotIVATasa1 = CCur(t.ia_TotIVA21);
    w.TotIVATasa2 = CCur(t.ia_TotIVA105);
}

// Copies the running totals into the holder, which the later steps and the window work from. Most
// amounts are rounded to w.DecimalesTotales, which is 4 for letter B and -1 otherwise. The advance
// and the amounts without IVA take the configured decimals.
void EntregaAlSostenedor(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& w) {
    FrmMvVentasTotales& h = t.FrmMvVTotales();
    h.pIdPercepIVA(a.IdPercIVA);
    h.pIdPercepIB(a.IDPercIB);
    h.pesModificacion(t.mEsModificacion);
    h.pTotalManual(a.Totalmanual);
    h.pParcial(AlDecimalTotales(w, w.TotParcial));
    h.pImpuestoInterno(AlDecimalTotales(w, w.TotImpuestoInterno));
    h.pimpuestoITC(AlDecimalTotales(w, w.TotImpuestoITC));
    h.pNetoGravado(AlDecimalTotales(w, w.TotNetoGravado));
    h.pNetoGravado1(AlDecimalTotales(w, w.TotNetoTasa1));
    h.pNetoGravado2(AlDecimalTotales(w, w.TotNetoTasa2));
    h.pNetoGravado3(AlDecimalTotales(w, w.TotNetoTasa3));
    h.pNetoNoGravado(AlDecimalTotales(w, w.TotNetoNoGravado));
    h.pCondicionIVA(a.CondIVACliente);
    // Book rates are already texts in the station's form and go over unchanged; rates from the
    // scans are numbers and are formatted first.
    if (w.DelLibro) {
        h.pAlicIVA(t.mAlicIVA);
        h.pAlicIVA2(t.mAlicIVA2);
        h.pAlicIVA3(t.mAlicIVA3);
    } else {
        h.pAlicIVA(session::FmtMoneda(Currency::FromDouble(w.AlicuotaTasa1), -1, false));
        h.pAlicIVA2(session::FmtMoneda(Currency::FromDouble(w.AlicuotaTasa2), -1, false));
        h.pAlicIVA3(session::FmtMoneda(Currency::FromDouble(w.AlicuotaTasa3), -1, false));
    }
    h.pImporteIVA(AlDecimalTotales(w, w.TotIVATasa1));
    h.pImporteIVARec(AlDecimalTotales(w, w.TotIVARec));
    h.pImporteIVA2(AlDecimalTotales(w, w.TotIVATasa2));
    h.pImporteIVA3(AlDecimalTotales(w, w.TotIVATasa3));
    h.pImporteFCAnticipo(AlDecimalConfigurado(t.mImporteFCAnticipo));
    // Percentages are rounded like the amounts: under letter B, 33.33333 is handed over as
    // 33.3333.
    auto porcentaje = [&](double d) { return AlDecimalTotales(w, Currency::FromDouble(d)).ToDouble(); };
    h.pDescuento(porcentaje(t.mDescuento));
    h.pDescuento1(porcentaje(t.mDescuento1));
    h.pDescuento2(porcentaje(t.mDescuento2));
    h.pDescuento3(porcentaje(t.mDescuento3));
    h.pServiciosSinIVA(AlDecimalConfigurado(w.TotServiciosSinIVA));
    h.pRepuestosSinIVA(AlDecimalConfigurado(w.TotRepuestosSinIVA));
    h.pOtrosSinIVA(AlDecimalConfigurado(w.TotOtrosSinIVA));
    h.pNoHabilitarMediosDePago(t.mNoMostrarMediosDePago);
    h.pEsProveedores(t.mEsProveedores);
    h.pEsFacturaContado(t.mEsFacturaContado);
    h.pTieneTasaIVADiferencial(w.TieneTasaIVADiferencial);
    // The splits by services, supplies and other concepts go over as summed, without rounding.
    h.pImporteIvaServicios(w.TotIvaServicios);
    h.pNetoGravadoServicios(w.TotNetoGravadoServicios);
    h.pNetoNOGravadoServicios(w.TotNetoNoGravadoServicios);
    h.pImporteIvaInsumos(w.TotIvaInsumos);
    h.pNetoGravadoInsumos(w.TotNetoGravadoInsumos);
    h.pNetoNOGravadoInsumos(w.TotNetoNoGravadoInsumos);
    // Kept on the class at this point because LeeAceptados does not read this value back from the
    // holder.
    t.mNetoNOGravadoInsumos = w.TotNetoNoGravadoInsumos;
    h.pImporteIvaOtrosC(w.TotIvaOtrosC);
    h.pNetoGravadoOtrosC(w.TotNetoGravadoOtrosC);
    h.pNetoNOGravadoOtrosC(w.TotNetoNoGravadoOtrosC);
    if (t.mEsProveedores) {
        // A supplier's perceptions are the ones typed from its voucher.
        w.TotPercepcionIBrutos = t.mPercepcionIBrutos;
        // The typed amounts must be in w too: the pPercepcionIVA call further down writes from w
        // and would otherwise put the scanned amount over the typed one.
        w.TotPercepcionIVA = t.mPercepcionIVA;
        h.pPercepcionIVA(t.mPercepcionIVA);
        h.pPercepcionOTRAS(t.mPercepcionOTRAS);
    }
    // A negative amount is handed over as 0.
    h.pTotalCobrarComanda(t.mTotalCobrarComanda > Currency() ? t.mTotalCobrarComanda : Currency());
    h.pCotizacion(t.mCotizacion);
    h.pPercepcionIVA(w.TotPercepcionIVA);
    h.pPercepcionIBrutos(w.TotPercepcionIBrutos);
    // Taken last, once a supplier's typed perceptions have replaced the scanned ones in w.
    t.AsignaTotalExacto(w.TotalGeneral());
}

// Loads the five discount percentages agreed with a supplier for one purchase condition. It does
// nothing for customers, for the "NOENVIADO" mark that ObtieneImporte passes as supplier, for a
// blank condition or when multiple discounts are not in use.
void CondicionesProveedor(clsTotales& t, const ArgsTotalizar& a) {
    if (!t.mEsProveedores || platform::text::IEquals(a.Proveedor, "NOENVIADO") ||
        platform::text::Trim(a.CondicionCpra).empty() || !t.UsaMultiplesDescuentosCompras())
        return;
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM C_PROVEEDORES_CCOMPRA  with(nolock)  WHERE IDPROVEEDOR = " +
                          db.SQLTexto(ado::Value(a.Proveedor)) +
                          " AND IDCOND_CPRA_VTA = " + db.SQLTexto(ado::Value(util.AnchoFijo(a.CondicionCpra, 4))),
                      rs);
    // Same order as the columns below: entry 0 takes PorDto1, entry 4 takes PorDto5. Both lists
    // and the loop bound must change together.
    const std::array<double*, 5> porcentajes = {&t.MPorcMDescuento1, &t.MPorcMDescuento2, &t.MPorcMDescuento3,
                                                &t.MPorcMDescuento4, &t.MPorcMDescuento5};
    if (rs.State() == ado::adStateOpen && !rs.Bof()) {
        const char* columnas[] = {"PorDto1", "PorDto2", "PorDto3", "PorDto4", "PorDto5"};
        for (int i = 0; i < 5; ++i)
            *porcentajes[i] =
                util.ConvierteDoble(util.ConvierteMoneda(rs(columnas[i]).GetValue().ToString()).ToString());
    }
    // Reached with or without a row; without one the members still hold their earlier percentages,
    // and those are what the holder gets.
    FrmMvVentasTotales& h = t.FrmMvVTotales();
    h.PorcMDescuento1(t.MPorcMDescuento1);
    h.PorcMDescuento2(t.MPorcMDescuento2);
    h.PorcMDescuento3(t.MPorcMDescuento3);
    h.PorcMDescuento4(t.MPorcMDescuento4);
    h.PorcMDescuento5(t.MPorcMDescuento5);
}

// Matters only when the window will be shown. A customer's voucher takes the user's discount
// right, a supplier's takes the rate text; with no user name the right stays unset and the fields
// are left as they were.
void DerechosDeDescuento(clsTotales& t, const ArgsTotalizar& a, const TotalesEnCurso& w) {
    if (!a.MuestraFormTotales) return;
    FrmMvVentasTotales& h = t.FrmMvVTotales();
    const std::string& usuario = database::gUsuarioSistema();
    if (!t.mEsProveedores && !usuario.empty()) {
        auto& db = database::gDBPrincipal();
        ado::Recordset rs;
        // No row, no right; a right left Null keeps the fields as they are.
        ado::Value derecho(false);
        if (db.ExisteEnTabla("TA_Usuarios", usuario, "Nombre", &rs, 8, {}, true)) derecho = rs("V_Descuentos").GetValue();
        db.CierraRecordset(rs);
        if (!derecho.IsNull()) h.presentacion.camposDescuento = derecho.ToBool();
    }
    if (t.mEsProveedores) {
        // Replaces the rate text that EntregaAlSostenedor wrote, so this step has to come after
        // it. The value and the field's text are set alike, so the window does not show one rate
        // and hold another.
        const std::string tasa = TextoTasaSimple(w.AlicuotaTasa1);
        h.pAlicIVA(tasa);
        h.presentacion.textoAlicIVA = tasa;
    }
}

// Settles the totals by display, by card mode without display or by ObtieneTotales, then reads
// them back if accepted and lets the holder go unless payments were loaded in it.
void IntercambioConVentana(clsTotales& t, const ArgsTotalizar& a, const TotalesEnCurso& w) {
    FrmMvVentasTotales& h = t.FrmMvVTotales();
    if (a.MuestraFormTotales) {
        if (t.mOcultarTotales) {
            h.presentacion.pestanaTotales = false;
            // Named variables, because CalcularTotales takes both flags by reference.
            bool calcularIVA = true, reCalcularNeto = true;
            h.CalcularTotales(calcularIVA, reCalcularNeto);
            h.InicializaGrids();
            h.MediosPagoDefault();
        }
        h.pTotalCobrarComanda(t.mTotalCobrarComanda);
        // In card mode there is no display, so the total written here is the one LeeAceptados
        // reads back into mTotal.
        h.pTotal(t.mTotalCobrarComanda);
        h.YaPaso(true);
        h.TcCtrol(a.TcCtrol);
        h.pTipoCpte(a.TcCtrol);
        h.pModoPedido(t.mModoPedido);
        h.PEnControladorFiscal(t.PEnControladorFiscal);
        if (a.TotalizaTarjeta) {
            t.Aceptar = true;
        } else {
            // A holder kept visible is hidden first, as a modal display needs.
            if (h.Visible()) h.Hide();
            h.Show(1);
            // Read only after Show returns, when the modal display has ended and the answer is
            // known.
            t.Aceptar = h.pAcepto();
        }
    } else {
        ado::Value lerror(false);
        h.ObtieneTotales(lerror);
        t.Aceptar = true;
    }
    // Must precede the release below, since it reads from the holder. It also refreshes
    // mTienePagos; after a refusal that flag is still the false Totalizar gave it at the start, so
    // the holder is released.
    if (t.Aceptar) LeeAceptados(t, w);
    if (a.MuestraFormTotales) {
        h.Hide();
        if (!t.mTienePagos) {
            h.Unload();
            // The reference h must not be used past this point; the holder is made anew on its
            // next use.
            t.LiberaFrmMvVTotales();
        }
    } else {
        t.LiberaFrmMvVTotales();
    }
}

// Brings the settled values back into the class. R rounds to the totals' decimals and R1 to the
// configured ones; percentages, texts, flags and the MImpMDescuento amounts are copied as they
// are.
void LeeAceptados(clsTotales& t, const TotalesEnCurso& w) {
    FrmMvVentasTotales& h = t.FrmMvVTotales();
    auto R = [&](const Currency& x) { return AlDecimalTotales(w, x); };
    auto R1 = [](const Currency& x) { return AlDecimalConfigurado(x); };
    t.mDescuento = h.pDescuento();
    t.mDescuento1 = h.pDescuento1();
    t.mDescuento2 = h.pDescuento2();
    t.mDescuento3 = h.pDescuento3();
    // Read once, so the total boxes and the cost mark below come from the same reading.
    const FrmMvVentasTotales::Cajas cajas = h.LeeCajas();
    t.mNoTrasladarDtoACosto = cajas.noPasarACosto;
    t.scCuotas = h.scCuotas();
    t.esSolicitudCredito = h.esSolicitudCredito();
    t.scImporte = h.scImporte();
    t.mImporteFCAnticipo = R(h.pImporteFCAnticipo());
    t.mImporteDescuento = R(h.pImporteDescuento());
    t.mImporteDescuento1 = R(h.pImporteDescuento1());
    t.mImporteDescuento2 = R(h.pImporteDescuento2());
    t.mImporteDescuento3 = R(h.pImporteDescuento3());
    t.mSubtotal = R(h.pSubtotal());
    t.mAlicIVA = h.pAlicIVA();
    t.mAlicIVARec = h.pAlicIVARec();
    t.mAlicIVA2 = h.pAlicIVA2();
    t.mAlicIVA3 = h.pAlicIVA3();
    t.mImporteIVA = R(h.pImporteIVA());
    t.mImporteIVARec = R(h.pImporteIVARec());
    t.mImporteIVA2 = R(h.pImporteIVA2());
    t.mImporteIVA3 = R(h.pImporteIVA3());
    t.mImporteNetoDelIVA = R(h.pNetoGravado());
    t.mImporteNetoDelIVA1 = R(h.pNetoGravado1());
    t.mImporteNetoDelIVA2 = R(h.pNetoGravado2());
    t.mImporteNetoDelIVA3 = R(h.pNetoGravado3());
    t.mNetoGravado1CDto = R(h.pNetoGravado1CDto());
    t.mNetoGravado2CDto = R(h.pNetoGravado2CDto());
    t.mNetoGravado3CDto = R(h.pNetoGravado3CDto());
    t.mCtaPercepcionesOTRAS = h.pCtaPercepcionesOtras();
    t.mPercepcionIVA = R(h.pPercepcionIVA());
    t.mPercepcionOTRAS = R(h.pPercepcionOTRAS());
    // Rounded twice, configured decimals first: with 2 configured and letter B, 12.3456 becomes
    // 12.35 here, while the IVA perception above keeps 12.3456.
    t.mPercepcionIBrutos = R(R1(h.pPercepcionIBrutos()));
    t.mPercepcionGanancias = R(R1(h.pPercepcionGan()));
    t.mImpuestoInterno = R(h.pImpuestoInterno());
    t.mImpuestoITC = R(h.pimpuestoITC());
    t.mNetoGravado = R(h.pNetoGravado());
    t.mNetoNoGravado = R(h.pNetoNoGravado());
    // The total takes the configured decimals even when its parts keep 4: with 2 configured,
    // 100.1234 is stored as 100.12.
    t.mTotal = R1(h.pTotal());
    t.mServiciosSinIVA = R1(h.pServiciosSinIVA());
    t.mRepuestosSinIVA = R1(h.pRepuestosSinIVA());
    t.mOtrosSinIVA = R1(h.pOtrosSinIVA());
    // The total boxes at the configured decimals, as their texts show them.
    t.mTotalDebitos = R1(cajas.debitos);
    t.mTotalCobrado = R1(cajas.cobrado);
    t.mTotalCreditos = R1(cajas.creditos);
    t.mTotalDescuentos = R1(cajas.descuentos);
    // The withholdings come from the holder's values, unlike the totals around them, which come
    // from the boxes.
    t.mTotalRetGan = R1(h.mTotalRetGan());
    t.mTotalRetIB = R1(h.mTotalRetIB());
    t.mTotalRetIVA = R1(h.mTotalRetIVA());
    t.mTotalRetOTRAS = R1(h.mTotalRetOTRAS());
    t.mTotalAnticipo = R1(cajas.anticipo);
    // Decides in IntercambioConVentana whether a displayed holder is kept after this reading.
    t.mTienePagos = h.pCargoMediosDePago();
    t.mImprimirRecibo = h.pImprimirRecibo();
    t.MPorcMDescuento1 = h.PorcMDescuento1();
    t.MPorcMDescuento2 = h.PorcMDescuento2();
    t.MPorcMDescuento3 = h.PorcMDescuento3();
    t.MPorcMDescuento4 = h.PorcMDescuento4();
    t.MPorcMDescuento5 = h.PorcMDescuento5();
    t.MImpMDescuento1 = h.ImpMDescuento1();
    t.MImpMDescuento2 = h.ImpMDescuento2();
    t.MImpMDescuento3 = h.ImpMDescuento3();
    t.MImpMDescuento4 = h.ImpMDescuento4();
    t.MImpMDescuento5 = h.ImpMDescuento5();
    t.MpNombreEfectivo = h.MpNombreEfectivo();
    t.MpNombreTarjeta = h.MpNombreTarjeta();
    t.PIvaComputable = h.IvaComputable();
}

}  // namespace vouchers
