// The voucher-totals record: a new object and Inicializa, member by member.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "items/items_fixture.h"
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_fixture.h"

namespace {

using ado::Currency;
using vouchers::clsTotales;

using Puntero = std::variant<Currency clsTotales::*, double clsTotales::*, std::string clsTotales::*,
                             bool clsTotales::*, int16_t clsTotales::*>;
// Pairs a member's name with a typed pointer to it, so one loop can read or write members of
// different types. The name is also the key looked up in kCeros and kEmpresa, so its spelling
// there must match the member exactly.
struct Miembro {
    const char* nombre;
    Puntero p;
};

// Takes the name and the pointer from the same token, so the two cannot drift apart. A member
// whose type is not one of the five in Puntero does not compile here until that type is added to
// the variant, and then Texto and Marca must handle it too.
#define M(x) Miembro{#x, &clsTotales::x}
// Every public value of the record, in the order the record declares them.
const Miembro kMiembros[] = {
    M(apTC), M(apCpte), M(pTC), M(mUnegocio), M(scCuotas), M(esSolicitudCredito), M(scImporte),
    M(mTotalCobrarComanda), M(mDescuento), M(mDescuento1), M(mDescuento2), M(mDescuento3),
    M(mImporteFCAnticipo), M(mImporteDescuento), M(mImporteDescuento1), M(mImporteDescuento2),
    M(mImporteDescuento3), M(mNetoNOGravadoInsumos), M(mNoTrasladarDtoACosto), M(mSubtotal), M(mAlicIVA),
    M(mAlicIVARec), M(mAlicIVA2), M(mAlicIVA3), M(mImporteIVA), M(mImporteIVARec), M(mImporteIVA2),
    M(mImporteIVA3), M(mImporteNetoDelIVA), M(mImporteNetoDelIVA1), M(mImporteNetoDelIVA2),
    M(mImporteNetoDelIVA3), M(mNetoGravado1CDto), M(mNetoGravado2CDto), M(mNetoGravado3CDto),
    M(mImporteIVAInsumos), M(mImporteIVAOtros), M(mCtaPercepcionesOTRAS), M(mPercepcionIVA),
    M(mPercepcionOTRAS), M(mPercepcionIBrutos), M(mPercepcionGanancias), M(mRetencionGanancias),
    M(mImpuestoInterno), M(mImpuestoITC), M(mNetoGravado), M(mNetoNoGravado), M(mTotal), M(mServiciosSinIVA),
    M(mRepuestosSinIVA), M(mOtrosSinIVA), M(mTotalM3), M(mTotalBL), M(mTotalKG), M(Aceptar),
    M(NoCalculaDescuentos), M(mNoMostrarMediosDePago), M(mEsProveedores), M(mEsModificacion),
    M(mEsFacturaContado), M(PEnControladorFiscal), M(mTotalDebitos), M(mTotalCobrado), M(mTotalCreditos),
    M(mTotalDescuentos), M(mTotalRetGan), M(mTotalRetIB), M(mTotalRetIVA), M(mTotalRetOTRAS), M(mTotalAnticipo),
    M(mTienePagos), M(mImprimirRecibo), M(mPorcentajeRetGan), M(mPorcentajeRetIB), M(mPorcentajeRetIVA),
    M(mModoPedido), M(MPorcRecargo), M(MPorcMDescuento1), M(MPorcMDescuento2), M(MPorcMDescuento3),
    M(MPorcMDescuento4), M(MPorcMDescuento5), M(MImpMDescuento1), M(MImpMDescuento2), M(MImpMDescuento3),
    M(MImpMDescuento4), M(MImpMDescuento5), M(mOcultarTotales), M(mFechaCpte), M(gAlicIVA), M(gAlicIvaRec),
    M(gDevolucionProveedor), M(MpNombreEfectivo), M(MpNombreTarjeta), M(mCotizacion), M(mProveedor), M(mTc),
    M(mSucursal), M(mNumero), M(mLetra), M(mCondicionIvaEmpresa), M(PIvaComputable), M(ia_TotFinal),
    M(ia_TotNetoGravado), M(ia_TotIVA21), M(ia_TotIVA105),
};
#undef M

// The results Inicializa clears, and the account it empties.
const std::set<std::string> kCeros = {
    "mDescuento", "mDescuento1", "mDescuento2", "mDescuento3", "mImporteFCAnticipo", "mImporteDescuento",
    "mImporteDescuento1", "mImporteDescuento2", "mImporteDescuento3", "mSubtotal", "mImporteIVA", "mImporteIVARec",
    "mImporteIVA2", "mImporteIVA3", "mImporteNetoDelIVA", "mImporteNetoDelIVA1", "mImporteNetoDelIVA2",
    "mImporteNetoDelIVA3", "mImporteIVAInsumos", "mImporteIVAOtros", "mPercepcionIVA", "mPercepcionOTRAS",
    "mPercepcionIBrutos", "mPercepcionGanancias", "mRetencionGanancias", "mImpuestoInterno", "mImpuestoITC",
    "mNetoGravado", "mNetoNoGravado", "mNetoNOGravadoInsumos", "mTotal", "mServiciosSinIVA", "mRepuestosSinIVA",
    "mOtrosSinIVA", "mTotalM3", "mTotalBL", "mTotalKG"};
// The company's data, read again by Inicializa.
const std::set<std::string> kEmpresa = {"gAlicIVA", "gAlicIvaRec", "mCondicionIvaEmpresa"};

// The member as text, to compare and to show.
std::string Texto(const clsTotales& t, const Puntero& p) {
    // The visitor is instantiated once per pointer type. The dollar sign and the quotes keep types
    // apart in the text: a zero Currency reads $0, an empty string '', a zero double 0.000000 and
    // a zero int16_t 0. The expectations below compare against these exact forms.
    return std::visit(
        [&](auto q) -> std::string {
            const auto& v = t.*q;
            using T = std::decay_t<decltype(v)>;
            // The choice has to be made at compile time: std::to_string does not accept a string
            // or a Currency, so an ordinary if would not compile for those members.
            if constexpr (std::is_same_v<T, Currency>) return "$" + v.ToString();
            else if constexpr (std::is_same_v<T, std::string>) return "'" + v + "'";
            else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else return std::to_string(v);
        },
        p);
}

// A value of its own for the i-th member, none of them a default.
void Marca(clsTotales& t, const Puntero& p, int i) {
    // The value depends only on the type and on i, so marking two objects in the same table order
    // gives them equal contents. That is what lets a second object serve as the reference.
    std::visit(
        [&](auto q) {
            auto& v = t.*q;
            using T = std::decay_t<decltype(v)>;
            // For i = 1 the raw amount is 11234, a string becomes v1 and a number becomes 2; the
            // added constants keep numbers away from zero. Every bool gets true, the only value
            // that differs from its default, so two swapped flags would not be noticed.
            if constexpr (std::is_same_v<T, Currency>) v = Currency::FromRaw(10000 * i + 1234);
            else if constexpr (std::is_same_v<T, std::string>) v = "v" + std::to_string(i);
            else if constexpr (std::is_same_v<T, bool>) v = true;
            else v = static_cast<T>(i + 1);
        },
        p);
}

class RegistroDeTotales : public itemstest::ConArticulos {};

TEST_F(RegistroDeTotales, TheRecordHasItsValuesAndItsHolder) {
    // The table must hold 106 entries; the holder is reached through a method and has no row.
    // Dropping or adding a row fails here, but a member added only to the class does not, so it
    // needs its own M() entry.
    EXPECT_EQ(std::size(kMiembros) + 1, 107u);  // with the holder reference
    // A set drops repeated names, so a duplicate in the list would lower this count.
    EXPECT_EQ(kCeros.size(), 37u);
}

TEST_F(RegistroDeTotales, ANewObjectHasEveryValueEmptyAndNoHolder) {
    clsTotales t;
    std::vector<std::string> noVacios;
    for (const Miembro& m : kMiembros) {
        // These three are filled from the configuration on construction, so they are not blank in
        // a new object and are checked by value further down.
        if (kEmpresa.count(m.nombre)) continue;
        const std::string v = Texto(t, m.p);
        // One blank form per type is accepted. Failures are collected with their text instead of
        // stopping at the first, so a single run names every member that starts with something
        // else.
        if (v != "$0" && v != "''" && v != "false" && v != "0.000000" && v != "0") noVacios.push_back(m.nombre + (" " + v));
    }
    EXPECT_THAT(noVacios, testing::IsEmpty());
    // The demo company: responsible (1), 21 % and 10.5 %.
    EXPECT_EQ(t.mCondicionIvaEmpresa, "1");
    EXPECT_DOUBLE_EQ(t.gAlicIVA, 21);
    EXPECT_DOUBLE_EQ(t.gAlicIvaRec, 10.5);
    EXPECT_FALSE(t.TieneFrmMvVTotales());
}

// Marks every listed member in two objects, runs Inicializa on one and compares it with the other.
// A member that should be cleared but is not, or is cleared when it should stay, shows up by name.
TEST_F(RegistroDeTotales, InicializaClearsTheResultsAndLeavesTheRest) {
    clsTotales t;
    itemstest::GuionDeTotales guion;
    // The address is kept to prove at the end that Inicializa neither replaces nor recreates the
    // holder.
    vouchers::FrmMvVentasTotales* holder = &t.FrmMvVTotales();
    int i = 0;
    for (const Miembro& m : kMiembros) Marca(t, m.p, ++i);
    clsTotales referencia;
    // The counter restarts so that each member gets the same mark as in t.
    i = 0;
    for (const Miembro& m : kMiembros) Marca(referencia, m.p, ++i);

    // The company changed its rates meanwhile: Inicializa reads them again.
    Configura("PIVA", "10,5");
    // Both settings change after the objects were built, so the new rates can only come from
    // Inicializa. The text 10,5 with a decimal comma must come back as 10.5.
    Configura("PIVAREC", "5");
    t.Inicializa();

    std::vector<std::string> mal;
    for (const Miembro& m : kMiembros) {
        const std::string v = Texto(t, m.p);
        // By default a member is expected to keep its mark; the lines below override this for the
        // cleared and the reloaded ones.
        std::string esperado = Texto(referencia, m.p);
        // The pointer's type picks the zero, because std::to_string writes a double with six
        // decimals while a Currency prints as $0.
        if (kCeros.count(m.nombre)) esperado = std::holds_alternative<double clsTotales::*>(m.p) ? "0.000000" : "$0";
        // The account is a string, so it is expected as empty quotes and stays out of kCeros,
        // whose members are expected as numeric zeros.
        if (std::string(m.nombre) == "mCtaPercepcionesOTRAS") esperado = "''";
        // The mark written by Marca must be gone, replaced by the condition of the demo company.
        if (std::string(m.nombre) == "mCondicionIvaEmpresa") esperado = "'1'";
        if (std::string(m.nombre) == "gAlicIVA") esperado = "10.500000";
        if (std::string(m.nombre) == "gAlicIvaRec") esperado = "5.000000";
        if (v != esperado) mal.push_back(std::string(m.nombre) + ": " + v + ", expected " + esperado);
    }
    EXPECT_THAT(mal, testing::IsEmpty());
    EXPECT_EQ(&t.FrmMvVTotales(), holder);  // the holder stays
}

// Contrasts two kinds of setting: PreciosFinalesNeto is fixed when the object is built and still
// answers SI after the change to NO, while the tax condition is read again by Inicializa.
TEST_F(RegistroDeTotales, TheCachedSettingsStayTheRatesFollowTheConfiguration) {
    Configura("PreciosFinalesNeto", "SI");
    clsTotales t;
    Configura("PreciosFinalesNeto", "NO");
    Configura("CONDIVAEMPRESA", "5");
    t.Inicializa();
    EXPECT_TRUE(t.PreciosFinalesNeto());
    EXPECT_EQ(t.mCondicionIvaEmpresa, "5");
    // With the condition set to 5 the general rate comes back as 0, although the demo company has
    // 21.
    EXPECT_DOUBLE_EQ(t.gAlicIVA, 0);
    // Members no routine uses keep what the caller put there.
    t.pTC = "FC";
    t.MPorcRecargo = 3.5;
    t.mFechaCpte = "14/12/2026";
    t.Inicializa();
    EXPECT_EQ(t.pTC, "FC");
    EXPECT_DOUBLE_EQ(t.MPorcRecargo, 3.5);
    EXPECT_EQ(t.mFechaCpte, "14/12/2026");
}

}  // namespace
