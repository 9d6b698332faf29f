// The F-key lookups both item windows run alike, with the lookup engine's
// dialogs scripted: three categories ticked (in the engine's order, each
// description with its code at the same place; a cancelled lookup keeps
// them, and so does one accepted with the stored ones as they came ticked),
// and the accounts without headings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "items/window/fkey_lookup_fixture.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "platform/util/text.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using items::ventana::FrmMA_Articulos;
using items::ventana::FrmMA_ArticulosSuper;

// What each window's demo article gives the lookups.
template <class Ventana>
struct ConsultaAmbasDatos;
template <>
struct ConsultaAmbasDatos<FrmMA_Articulos> {
    static constexpr const char* codigo = "2";
    static std::vector<std::string> Categorias() {
        return {"FERRETERIA GENERAL", "HERRAMIENTAS ELECTRICAS", "ALMACEN SECO"};
    }
    static constexpr const char* textoCategorias = "ALMACEN SECO, FERRETERIA GENERAL, HERRAMIENTAS ELECTRICAS, ";
    static std::vector<std::string> CodigosCategorias() { return {"3", "1", "2"}; }
};
template <>
struct ConsultaAmbasDatos<FrmMA_ArticulosSuper> {
    static constexpr const char* codigo = "101";
    static std::vector<std::string> Categorias() { return {"FERRETERIA GENERAL", "BEBIDAS", "ALMACEN SECO"}; }
    static constexpr const char* textoCategorias = "ALMACEN SECO, BEBIDAS, FERRETERIA GENERAL, ";
    static std::vector<std::string> CodigosCategorias() { return {"3", "4", "1"}; }
};

template <class Ventana>
class ConsultaAmbas : public itemstest::ConConsultas<itemstest::VentanaDeArticulos<Ventana>> {
protected:
    using Datos = ConsultaAmbasDatos<Ventana>;
    // The window open (the retail one on its detail) on the demo article.
    Ventana& AbreEnArticulo() {
        auto& w = this->Abre();
        if constexpr (std::is_same_v<Ventana, FrmMA_ArticulosSuper>) w.DetalleOn(true);
        this->EnterCodigo(Datos::codigo);
        return w;
    }
};
using ConsultaAmbasVentanas = testing::Types<FrmMA_Articulos, FrmMA_ArticulosSuper>;
TYPED_TEST_SUITE(ConsultaAmbas, ConsultaAmbasVentanas);

TYPED_TEST(ConsultaAmbas, TresCategorias) {
    using Datos = ConsultaAmbasDatos<TypeParam>;
    auto& w = this->AbreEnArticulo();
    this->Marca(Datos::Categorias());
    this->Consulta("IdCategoria");
    // In the order the engine hands the values back (its list's order), each
    // description with its code at the same place.
    EXPECT_EQ(this->T("IdCategoria"), Datos::textoCategorias);
    ASSERT_EQ(InteriorBase::Categorias(w).size(), 5u);
    EXPECT_EQ(InteriorBase::Categorias(w).front(), "");
    EXPECT_EQ(InteriorBase::Categorias(w).back(), "");
    const std::vector<std::string> codigos = Datos::CodigosCategorias();
    for (size_t i = 0; i < codigos.size(); ++i) EXPECT_EQ(platform::text::Trim(InteriorBase::Categorias(w)[i + 1]), codigos[i]) << i;

    // Cancelled: the field and the list stay as they are.
    this->Cancela();
    this->Consulta("IdCategoria");
    EXPECT_EQ(this->T("IdCategoria"), Datos::textoCategorias);
    EXPECT_EQ(InteriorBase::Categorias(w).size(), 5u);
    EXPECT_THAT(this->op_.Unexpected(), testing::IsEmpty());
}

TYPED_TEST(ConsultaAmbas, CategoriasAceptadasSinCambio) {
    // Article 14 holds the categories 4 and 7: they come ticked, and the list
    // accepted as shown keeps them, on the screen and for the save.
    auto& w = this->Abre();
    if constexpr (std::is_same_v<TypeParam, FrmMA_ArticulosSuper>) w.DetalleOn(true);
    this->EnterCodigo("14");
    const std::string texto = this->T("IdCategoria");
    ASSERT_FALSE(platform::text::Trim(texto).empty());
    this->Marca({});
    this->Consulta("IdCategoria");
    std::vector<std::string> codigos;
    for (const std::string& c : InteriorBase::Categorias(w))
        if (!platform::text::Trim(c).empty()) codigos.push_back(platform::text::Trim(c));
    EXPECT_THAT(codigos, testing::UnorderedElementsAre("4", "7"));
    EXPECT_EQ(InteriorBase::Categorias(w).back(), "");
    EXPECT_EQ(this->T("IdCategoria"), texto);
    EXPECT_THAT(this->op_.Unexpected(), testing::IsEmpty());
}

TYPED_TEST(ConsultaAmbas, CuentasSinTitulos) {
    // The accounts' columns come from the lookup definitions file.
    this->Mascara({"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|", ""});
    this->AbreEnArticulo();
    std::string sentencia;
    this->op_.OnModal("Lib_FrmCons3", [&sentencia](QDialog& dlg) {
        auto& d = static_cast<lookup::Lib_FrmCons3&>(dlg);
        sentencia = d.SentenciaOriginal;
        QTreeWidgetItem* f = itemstest::FilaDeLaLista(d, "4.1.01");
        EXPECT_NE(f, nullptr);
        // Heading accounts are not offered.
        EXPECT_EQ(itemstest::FilaDeLaLista(d, "4.0.0.00"), nullptr);
        if (f) d.ListView1->setCurrentItem(f);
        d.CmdAceptar_Click();
        return d.result();
    });
    this->Pon("CuentaContable", "VENTAS");
    this->Consulta("CuentaContable");
    EXPECT_THAT(sentencia, testing::HasSubstr("TITULO = 0"));
    EXPECT_EQ(this->T("CuentaContable"), "4.1.01");
    EXPECT_THAT(this->op_.Unexpected(), testing::IsEmpty());
}

}  // namespace
