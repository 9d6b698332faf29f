// Two stations on one database with the retail window, directly and through
// the ODBC back end: the price rows the sale grid rewrites must still hold
// what the grid loaded (another station's price is never put back), a second
// window loaded before the first one saved cannot undo it, and a new code
// another station stored meanwhile is refused instead of overwriting that
// article.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/field_values.h"
#include "items/services/rounding.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/save_fixture.h"
#include "items/window/window_fixture.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

const char* const kTitulo = "Artículo modificado por otra estación";
const char* const kTablas[] = {"Quendaril", "S_TA_EQUIV", "V_MA_ARTCATREL", "V_MA_INSUMOS", "Tormiral"};

std::string K(const std::string& c) { return std::string(25 - c.size(), ' ') + c; }

struct Base {
    const char* nombre;
    bool odbc;
};

class DosEstacionesRetail : public itemstest::ConGrabacion<itemstest::VentanaRetail>,
                            public testing::WithParamInterface<Base> {
protected:
    void BaseAbierta() override {
        for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"ClasePrecioVenta", "4"}, {"NOM_PCLASE4", "VENTA"}, {"ClasePrecioOferta", "7"},
                 {"NOM_PCLASE7", "Oferta"}, {"RespetarMKUP", "NO"}})
            Configura(clave, valor);
        items::LeeRedondeoArticulos();
        if (GetParam().odbc) {
            database::LiberaInstancias();
            AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
        }
    }
    void TearDown() override {
        if (w_) w_->hide();
        w_.reset();
        items::gRedondeo = 0;
        items::gCantDecimalesArticulos = 0;
        ConGrabacion::TearDown();
    }
    std::span<const char* const> TablasGrabadas() const override { return kTablas; }

    // The article loaded by its code, its prices sub-tab and sale grid filled.
    FrmMA_ArticulosSuper& Carga(const std::string& codigo) {
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = w_ ? *w_ : Abre();
        w.DetalleOn(true);
        EnterCodigo(codigo);
        EXPECT_TRUE(InteriorBase::ArticuloCargado(w)) << codigo;
        w.DatosTab1();
        return w;
    }
    platform::ui::FlexGrid& G() { return *InteriorRetail::MSFlexGrid6(*w_); }
    int Fila(const std::string& nombre) {
        for (int f = 1; f < G().Rows(); ++f)
            if (G().TextMatrix(f, 0) == nombre) return f;
        ADD_FAILURE() << "no row " << nombre;
        return 1;
    }
    // A list's price of a class for article 14, as stored.
    std::string Precio(const char* lista, const char* columna = "PRECIO4") {
        return V(std::string("SELECT ") + columna + " FROM Tormiral WHERE IDARTICULO = '" + K("14") +
                 "' AND TIPOLISTA = 'V' AND IDLISTA = '" + lista + "'");
    }
};

// Another station changes LISTA WEB's sale price after the load. A save of
// the description alone rewrites no price row: it lands, the other station's
// price stays. A later save that rewrites LISTA WEB's row (a price typed in
// it) writes nothing: the box names the article, the other price stays.
TEST_P(DosEstacionesRetail, PrecioDeOtraEstacionNoSeVuelveAtras) {
    auto& w = Carga("14");
    Ejecuta("UPDATE Tormiral SET PRECIO4 = 5555 WHERE IDARTICULO = '" + K("14") + "' AND IDLISTA = '  21'");
    Pon("descripcion", "GASEOSA COLA CAMBIADA AQUI");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(Precio("  21"), "5555");
    EXPECT_EQ(V("SELECT DESCRIPCION FROM Quendaril WHERE IDARTICULO = '" + K("14") + "'"), "GASEOSA COLA CAMBIADA AQUI");

    const std::string antes = Estado();
    G().SetTextMatrix(Fila("LISTA WEB"), w.ColGrid("VENTA"), "3100");
    op_.AnswerMsgBox(vbNo).TextContains("Otra estación modificó el artículo 14").Title(kTitulo);
    InteriorRetail::GrabarRegistro(w);
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Precio("  21"), "5555");

    // Loaded again, the grid shows the other station's price and a save lands.
    op_.AnswerMsgBox(vbYes).TextContains("¿Desea volver a cargarlo?").Title(kTitulo);
    InteriorRetail::GrabarRegistro(w);
    EXPECT_TRUE(InteriorBase::HayError(w));
    w.DatosTab1();
    EXPECT_EQ(items::ventana::LeeImporte(G().TextMatrix(Fila("LISTA WEB"), w.ColGrid("VENTA"))),
              ado::Currency::FromInt(5555));
    Pon("descripcion", "GASEOSA COLA TRAS RECARGAR");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(Precio("  21"), "5555");
    EXPECT_EQ(V("SELECT DESCRIPCION FROM Quendaril WHERE IDARTICULO = '" + K("14") + "'"), "GASEOSA COLA TRAS RECARGAR");
    // The window's own saves in a row are no conflict with each other.
    Pon("descripcion", "GASEOSA COLA OTRA VEZ");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// Two windows on article 14: A saves LISTA WEB 3111, then B, loaded before,
// saves LISTA MOSTRADOR 2999. A's price is never lost.
TEST_P(DosEstacionesRetail, DosVentanasNoPierdenElPrecioDeLaPrimera) {
    Carga("14");
    std::unique_ptr<FrmMA_ArticulosSuper> b = std::move(w_);
    auto& a = Carga("14");
    auto teclea = [&](FrmMA_ArticulosSuper& w, const char* lista, const char* precio) {
        platform::ui::FlexGrid& g = *InteriorRetail::MSFlexGrid6(w);
        for (int f = 1; f < g.Rows(); ++f)
            if (g.TextMatrix(f, 0) == lista) g.SetTextMatrix(f, w.ColGrid("VENTA"), precio);
    };
    teclea(a, "LISTA WEB", "3111");
    InteriorRetail::GrabarRegistro(a);
    ASSERT_FALSE(InteriorBase::HayError(a));
    ASSERT_EQ(Precio("  21"), "3111");

    teclea(*b, "LISTA MOSTRADOR", "2999");
    const std::string antes = Estado();
    op_.AnswerMsgBox(vbNo).TextContains("Otra estación modificó el artículo 14").Title(kTitulo);
    InteriorRetail::GrabarRegistro(*b);
    EXPECT_TRUE(InteriorBase::HayError(*b));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Precio("  21"), "3111");
    b->hide();
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// A new article whose code another station stored meanwhile: refused, the
// other station's article untouched, the typed values kept; "Yes" loads the
// stored article.
TEST_P(DosEstacionesRetail, CodigoNuevoGrabadoPorOtraEstacion) {
    auto& w = Abre();
    w.DetalleOn(true);
    InteriorBase::EsNuevo(w) = true;
    InteriorBase::ArticuloCargado(w) = false;
    Pon("IdArticulo", "AUD77");
    Pon("descripcion", "AURICULARES DE ESTA ESTACION");
    Pon("IdUnidad", "UN");
    Pon("Costo", "100");
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO) VALUES ('" + platform::suite::gUtilGeneral().AnchoFijo("AUD77", 25) +
            "', 'AURICULARES DE OTRA ESTACION', 'UN', 250)");
    const std::string antes = Estado();
    op_.AnswerMsgBox(vbNo)
        .TextContains("El código AUD77 pertenece ahora a un artículo grabado mientras se cargaba este")
        .Title("Código ya grabado");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(T("descripcion"), "AURICULARES DE ESTA ESTACION");
    EXPECT_TRUE(InteriorBase::EsNuevo(w));

    op_.AnswerMsgBox(vbYes).TextContains("¿Desea cargarlo?");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(T("descripcion"), "AURICULARES DE OTRA ESTACION");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// A sale price stored with more decimals than the rounding step keeps shows
// as stored after a reload: the cell shows what is stored.
TEST_P(DosEstacionesRetail, LaCeldaMuestraLoGuardado) {
    auto& w = Carga("14");
    G().SetTextMatrix(Fila("LISTA WEB"), w.ColGrid("VENTA"), "3111.555");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    ASSERT_EQ(Precio("  21"), "3111.555");
    w.hide();
    w_.reset();
    auto& otra = Carga("14");
    const std::string celda = G().TextMatrix(Fila("LISTA WEB"), otra.ColGrid("VENTA"));
    EXPECT_EQ(items::ventana::LeeImporte(celda), ado::Currency::Parse("3111.555", '.')) << celda;
    // Saved again untouched, the price stays.
    InteriorRetail::GrabarRegistro(otra);
    ASSERT_FALSE(InteriorBase::HayError(otra));
    EXPECT_EQ(Precio("  21"), "3111.555");
}

INSTANTIATE_TEST_SUITE_P(Bases, DosEstacionesRetail, testing::Values(Base{"SQLite", false}, Base{"ODBC", true}),
                         [](const testing::TestParamInfo<Base>& i) { return std::string(i.param.nombre); });

}  // namespace
