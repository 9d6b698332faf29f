// The retail window's save on the demo database, in the C and es_AR locales
// and through the ODBC back end: a changed article with its categories, seven
// units, components, tasks, lists and supplier code read back; a new article
// whose code exists is refused; deletion and suspension; the class-1 price
// taken back from the net price; what committed reaches a point of sale by its
// table's family. What both windows' saves do alike is tested over both.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/save_logic.h"
#include "items/window/save_windows.h"
#include "items/window/window_fixture.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "support/test_db.h"
#include "support/pictures.h"
#include "items/window/point_of_sale_fixture.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;
using platform::ui::vbOK;

using itemstest::Entorno;
std::string GrabaRetailK(const std::string& c) { return itemstest::Codigo(c); }

class GrabaRetail : public itemstest::GrabaRetailBase, public testing::WithParamInterface<Entorno> {
protected:
    Entorno Est() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Casos, GrabaRetail, testing::ValuesIn(itemstest::kEntornos),
                         [](const testing::TestParamInfo<Entorno>& i) { return itemstest::NombreDeEntorno(i.param); });

TEST_P(GrabaRetail, ChangedArticleIsWrittenWithItsRelatedRows) {
    CambiaArticulo();
    auto& w = *w_;
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    const std::string c = " WHERE IDARTICULO = '" + GrabaRetailK("19") + "'";
    EXPECT_EQ(V("SELECT DESCRIPCION FROM Quendaril" + c), "DULCE DE LECHE D'ELIA CLASICO 10KG");
    EXPECT_EQ(V("SELECT CodigoArtProveedor FROM Quendaril" + c), GrabaRetailK("DDL-10B"));
    EXPECT_EQ(V("SELECT Largo FROM Quendaril" + c), "90");
    EXPECT_EQ(V("SELECT DESDETRIGGER FROM Quendaril" + c), "0");
    // Categories replaced.
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_ARTCATREL" + c), "3");
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_ARTCATREL" + c + " AND idcategoria = '   4'"), "0");
    // Seven units against the base unit KG, the typed coefficients; zero is 1.
    EXPECT_EQ(V("SELECT COEFICIENTE FROM S_TA_EQUIV" + c + " AND IDUNIDAD = 'CJ' AND IDUNIDAD_EQUIV = 'KG'"), "12");
    EXPECT_EQ(V("SELECT COEFICIENTE FROM S_TA_EQUIV" + c + " AND IDUNIDAD = 'BL' AND IDUNIDAD_EQUIV = 'KG'"), "5");
    EXPECT_EQ(V("SELECT COEFICIENTE FROM S_TA_EQUIV" + c + " AND IDUNIDAD = 'LT' AND IDUNIDAD_EQUIV = 'KG'"), "0.5");
    EXPECT_EQ(V("SELECT COEFICIENTE FROM S_TA_EQUIV" + c + " AND IDUNIDAD = 'M3' AND IDUNIDAD_EQUIV = 'KG'"), "5");
    EXPECT_EQ(V("SELECT COUNT(*) FROM S_TA_EQUIV" + c + " AND IDUNIDAD_EQUIV = 'KG'"), "8");
    // Components with a quantity (no price class written), tasks with a code.
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_INSUMOS" + c), "2");
    EXPECT_EQ(V("SELECT Cantidad FROM V_MA_INSUMOS" + c + " AND IdArticuloInsumo = '" + GrabaRetailK("4") + "'"), "1.5");
    EXPECT_EQ(V("SELECT ClasePR FROM V_MA_INSUMOS" + c + " AND IdArticuloInsumo = '" + GrabaRetailK("4") + "'"), "0");
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_INSUMOSTAREAS" + c), "2");
    EXPECT_EQ(V("SELECT DESCRIPCION FROM V_MA_INSUMOSTAREAS" + c + " AND IDTAREA = 'ETIQ'"), "ETIQUETADO D'ORO");
    EXPECT_EQ(V("SELECT MINUTOS FROM V_MA_INSUMOSTAREAS" + c + " AND IDTAREA = 'ETIQ'"), "12");
    // Lists: the purchase row kept takes the new supplier code; the new
    // memberships copy the article; the unticked ones lose it.
    EXPECT_EQ(V("SELECT IDARTICULOPROVEEDOR FROM Tormiral" + c + " AND TIPOLISTA = 'C' AND IDLISTA = '0002'"),
              GrabaRetailK("DDL-10B"));
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral" + c + " AND TIPOLISTA = 'C' AND IDLISTA = '0001' AND "
                "ModificaPrecios IS NULL"),
              "1");
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral" + c + " AND TIPOLISTA = 'V' AND IDLISTA = '   2'"), "0");
    EXPECT_EQ(V("SELECT ModificaPrecios FROM Tormiral" + c + " AND TIPOLISTA = 'V' AND IDLISTA = '  20'"), "0123");
    EXPECT_EQ(V("SELECT descripcionarticulo FROM Tormiral" + c + " AND TIPOLISTA = 'V' AND IDLISTA = '   1'"),
              "DULCE DE LECHE D'ELIA CLASICO 10KG");
    // A class the article has no price for stays empty, and so does the policy field.
    EXPECT_EQ(T("precio4"), "");
    EXPECT_EQ(V("SELECT PRECIO4 FROM Quendaril" + c), "<null>");
    EXPECT_EQ(T("PoliticaPrecios"), "");
    // Saved again unchanged: nothing more in the lists.
    const std::string filas = V("SELECT COUNT(*) FROM Tormiral" + c);
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral" + c), filas);
}

TEST_P(GrabaRetail, EmptyCodeIsRefusedWithNothingWritten) {
    auto& w = Ventana();
    const std::string antes = Estado();
    for (const char* codigo : {"", "   "}) {
        Pon("IdArticulo", codigo);
        InteriorBase::EsNuevo(w) = true;
        InteriorBase::HayError(w) = true;
        op_.AnswerMsgBox(vbOK).Text("Debe informar el codigo").Title("ATENCION");
        InteriorRetail::GrabarRegistro(w);
        EXPECT_TRUE(InteriorBase::HayError(w));  // untouched
        EXPECT_EQ(Estado(), antes);
    }
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// A new article typed with the code of a stored one overwrites nothing: the
// save stops saying so, the window still holds the new article.
TEST_P(GrabaRetail, NewArticleWithAnExistingCodeIsRefused) {
    auto& w = Ventana();
    const std::string c = " WHERE IDARTICULO = '" + GrabaRetailK("19") + "'";
    InteriorBase::EsNuevo(w) = true;
    InteriorBase::ArticuloCargado(w) = false;
    Pon("IdArticulo", "19");
    Pon("descripcion", "DULCE DE LECHE NUEVO");
    Pon("IdUnidad", "KG");
    Pon("Costo", "4250");
    const std::string antes = Estado();
    op_.AnswerMsgBox(platform::ui::vbNo).TextContains("El código 19 pertenece ahora a un artículo grabado");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_TRUE(InteriorBase::EsNuevo(w));
    EXPECT_FALSE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(T("descripcion"), "DULCE DE LECHE NUEVO");
}

// A new article of KG: the shared equivalences of KG copied once each, but
// not a pair its own units write (the typed coefficient wins); the base
// unit's row; an unknown unit replaced by the default.
TEST_P(GrabaRetail, NewArticleCopiesTheSharedEquivalencesOnce) {
    Ejecuta("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('"
            "COMPARTE-1', 'KG', 'GR', 999, 1)");
    Ejecuta("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('"
            "COMPARTE-1', 'BL', 'KG', 4, 1)");
    auto& w = Ventana();
    InteriorBase::EsNuevo(w) = true;
    Pon("IdArticulo", "70001");
    Pon("descripcion", "HARINA 000 A GRANEL");
    Pon("IdUnidad", "KG");
    Pon("UD_CPRA", "BL");
    InteriorBase::TxtCoeficiente(w)[0]->setText("25");
    InteriorBase::Categorias(w) = {"", "3"};
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    const std::string c = " WHERE IDARTICULO = '" + GrabaRetailK("70001") + "'";
    EXPECT_EQ(V("SELECT COEFICIENTE FROM S_TA_EQUIV" + c + " AND IDUNIDAD = 'BL' AND IDUNIDAD_EQUIV = 'KG'"), "25");
    EXPECT_EQ(V("SELECT COUNT(*) FROM S_TA_EQUIV" + c + " AND IDUNIDAD = 'KG' AND IDUNIDAD_EQUIV = 'GR'"), "1");
    EXPECT_EQ(V("SELECT COUNT(*) FROM S_TA_EQUIV" + c + " AND IDUNIDAD = 'KG' AND IDUNIDAD_EQUIV = 'KG'"), "1");
    EXPECT_NE(V("SELECT FhAlta FROM Quendaril" + c), "<null>");
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_ARTCATREL" + c), "1");

    // An unknown unit becomes the configured default, shown in the window.
    Configura("UNIDADDEMEDIDADEFAULT", "UN");
    InteriorBase::EsNuevo(w) = true;
    InteriorBase::ArticuloCargado(w) = false;
    InteriorBase::Categorias(w).assign(1, "");
    Pon("IdArticulo", "70002");
    Pon("IdUnidad", "ZZ");
    Pon("UD_CPRA", "");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("IdUnidad"), "UN");
    EXPECT_EQ(V("SELECT IDUNIDAD FROM Quendaril WHERE IDARTICULO = '" + GrabaRetailK("70002") + "'"), "UN  ");
}

// A row the database refuses: nothing written, the typed values kept; the
// window as the operator then sees it.
TEST_P(GrabaRetail, RefusedSaveKeepsTheWindow) {
    auto& w = Ventana();
    Ejecuta("CREATE TRIGGER graba_retail_dup BEFORE INSERT ON V_MA_ARTCATREL BEGIN "
            "SELECT RAISE(ABORT, 'categoria rechazada'); END");
    InteriorBase::EsNuevo(w) = true;
    Pon("IdArticulo", "70003");
    Pon("descripcion", "YERBA D'ALESSIO 500G");
    Pon("IdUnidad", "UN");
    InteriorBase::Categorias(w) = {"", "3"};
    const std::string antes = Estado();
    op_.AnswerMsgBox(3).TextContains("categoria rechazada");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(T("descripcion"), "YERBA D'ALESSIO 500G");
    EXPECT_EQ(T("IdArticulo"), "70003");
    const std::string sufijo = std::string(GetParam().locale[0] == 'C' ? "C" : "es_AR") + (GetParam().odbc ? "_odbc" : "");
    EXPECT_TRUE(testsupport::GuardaFoto(w, QString::fromStdString("FrmMA_ArticulosSuper_grabacion_rechazada_" + sufijo)));
    w.hide();
}

// The window's rules on the row: a new code zero-filled, a weighed article's
// bar code from its code, the production origin, an empty unit saved as "1";
// a duplicate key sets CodigoDuplicado and writes nothing.
TEST_P(GrabaRetail, RowRulesAndDuplicateKey) {
    Configura("ART_RellenarCodigo", "SI");
    Configura("ART_AnchoCodigo", "6");
    auto& w = Ventana();
    InteriorBase::RellenarCodigo(w) = true;
    InteriorBase::AnchoCodigo(w) = 6;
    InteriorBase::EsNuevo(w) = true;
    Pon("IdArticulo", "42");
    Pon("descripcion", "QUESO AL PESO");
    Pon("IdUnidad", "");
    Pon("CodigoBarra", "");
    Pon("Procedencia", "IMPORTADO");
    w.Check("Pesable")->setChecked(true);
    InteriorBase::ChkProduccion(w)->setChecked(true);
    InteriorBase::Categorias(w) = {"", "3"};
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("IdArticulo"), "000042");
    EXPECT_EQ(T("CodigoBarra"), "000042");
    EXPECT_EQ(T("Procedencia"), "PRODUCCION");
    EXPECT_EQ(T("IdUnidad"), "1");
    const std::string c = " WHERE IDARTICULO = '" + GrabaRetailK("000042") + "'";
    EXPECT_EQ(V("SELECT Procedencia FROM Quendaril" + c), "PRODUCCION");
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_ARTCATREL" + c), "1");

    // The same row refused as a duplicate key.
    InteriorBase::EsNuevo(w) = true;
    InteriorBase::ArticuloCargado(w) = false;
    Pon("IdArticulo", "70004");
    Pon("descripcion", "OTRO QUESO");
    const std::string antes = Estado();
    ado::sqlite_faults::FailStatement(db_.path(), 0, 2627);
    op_.AnswerMsgBox(vbOK).Title("Clave Duplicada");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_TRUE(InteriorBase::CodigoDuplicado(w));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(T("descripcion"), "OTRO QUESO");
}

// A value its column refuses, found while the statements are built: the
// conversion box names the field, nothing is written.
TEST_P(GrabaRetail, ValueItsColumnRefusesWritesNothing) {
    auto& w = Carga("19");
    Pon("FhDtoDesde", "32/13/2026");
    const std::string antes = Estado();
    op_.AnswerMsgBox(vbOK).TextContains("FhDtoDesde").Title("Error en conversion de datos");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(T("FhDtoDesde"), "32/13/2026");
}

// A kit saved as loaded keeps every component, the free-text one the retail
// grid does not show too; a component removed from the grid goes.
TEST_P(GrabaRetail, LoadedKitKeepsItsComponents) {
    auto& w = Carga("KIT-CANASTA");
    const std::string c = " WHERE IDARTICULO = '" + GrabaRetailK("KIT-CANASTA") + "'";
    const std::string antes = V("SELECT COUNT(*) FROM V_MA_INSUMOS" + c);
    // The retail grid shows only components that are articles.
    ASSERT_EQ(InteriorBase::MSFlexGrid2(w)->Rows(), 4);
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_INSUMOS" + c), antes);
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_INSUMOS" + c + " AND IdArticuloInsumo LIKE '*CINTA%'"), "1");
    InteriorBase::MSFlexGrid2(w)->SetRows(3);
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_INSUMOS" + c), "3");
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_INSUMOS" + c + " AND IdArticuloInsumo LIKE '*CINTA%'"), "1");
}

// Another station changed the article after the load: the save writes
// nothing and offers to load it again; the deletion too.
TEST_P(GrabaRetail, ArticleChangedByAnotherStationIsNotOverwritten) {
    auto& w = Carga("19");
    Pon("descripcion", "CAMBIO DE ESTA ESTACION");
    Ejecuta("UPDATE Quendaril SET DESCRIPCION = 'CAMBIO DE OTRA ESTACION' WHERE IDARTICULO = '" + GrabaRetailK("19") + "'");
    const std::string antes = Estado();
    op_.AnswerMsgBox(platform::ui::vbNo).TextContains("Otra estación modificó el artículo 19");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(T("descripcion"), "CAMBIO DE ESTA ESTACION");
    InteriorBase::EsBaja(w) = true;
    InteriorBase::ArticuloCargado(w) = false;
    op_.AnswerMsgBox(platform::ui::vbYes).TextContains("No se borró nada");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_FALSE(InteriorBase::EsBaja(w));
    EXPECT_EQ(Estado(), antes);
    // Loaded again: the other station's text, and a save goes through.
    EXPECT_EQ(T("descripcion"), "CAMBIO DE OTRA ESTACION");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
}

// Class 1 taken back from the net price the recalculation kept, only with
// the supplier-list class 1.
TEST_P(GrabaRetail, ClassOneFromTheNetPrice) {
    auto& w = Carga("19");
    InteriorRetail::ImporteNeto(w) = ado::Currency::FromInt(99);
    Pon("Rec1", "10");
    Pon("Dto1", "10");
    Pon("Impuestos", "0");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("precio1"), "100" + S() + "00");
    EXPECT_EQ(V("SELECT PRECIO1 FROM Quendaril WHERE IDARTICULO = '" + GrabaRetailK("19") + "'"),
              ado::Value(ado::Currency::FromInt(100)).AsText());
    // Another supplier-list class, or no recalculation: class 1 stays.
    InteriorBase::ClasePrecioListaProv(w) = "2";
    Pon("precio1", "777");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_EQ(T("precio1"), "777");
    InteriorBase::ClasePrecioListaProv(w) = "1";
    InteriorRetail::ImporteNeto(w).reset();
    InteriorRetail::GrabarRegistro(w);
    EXPECT_EQ(T("precio1"), "777");
    // A discount of 100 takes nothing back.
    InteriorRetail::ImporteNeto(w) = ado::Currency::FromInt(80);
    Pon("Dto1", "100");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("precio1"), "777");
}

// ---- Deletion ----

TEST_P(GrabaRetail, DeletionRemovesAnUnusedArticleAndRefusesAUsedOne) {
    // An article with an apostrophe in its code deletes only its own rows.
    const std::string raro = "X' OR '1'='1";
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('X'' OR ''1''=''1', 'RARO', 'UN')");
    Ejecuta("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('X'' OR ''1''=''1', "
            "'UN', 'UN', 1)");
    const std::string equivalencias = V("SELECT COUNT(*) FROM S_TA_EQUIV");
    auto& w = Carga(raro);
    InteriorBase::EsBaja(w) = true;
    InteriorBase::ArticuloCargado(w) = false;
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(V("SELECT COUNT(*) FROM Quendaril WHERE DESCRIPCION = 'RARO'"), "0");
    EXPECT_EQ(V("SELECT COUNT(*) FROM S_TA_EQUIV"), std::to_string(std::stol(equivalencias) - 1));

    // Article 14, used by no other data: deleted with its prices, categories
    // and draft prices.
    const std::string c14 = " WHERE IDARTICULO = '" + GrabaRetailK("14") + "'";
    ASSERT_EQ(V("SELECT COUNT(*) FROM V_MA_ARTCATREL" + c14), "2");
    ASSERT_EQ(V("SELECT COUNT(*) FROM Tormiral_BORRADOR" + c14), "3");
    Carga("14");
    InteriorBase::EsBaja(w) = true;
    InteriorBase::ArticuloCargado(w) = false;
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    for (const char* t : {"Quendaril", "S_TA_EQUIV", "Tormiral", "V_MA_ARTCATREL", "Tormiral_BORRADOR"})
        EXPECT_EQ(V(std::string("SELECT COUNT(*) FROM ") + t + c14), "0") << t;
    EXPECT_FALSE(InteriorBase::EsBaja(w));
    EXPECT_FALSE(InteriorBase::ArticuloCargado(w));  // cleared

    // Article 19, with a stock movement and a reservation: refused, nothing
    // written (no suspension either), the window kept.
    Carga("19");
    const std::string antes = Estado();
    InteriorBase::EsBaja(w) = true;
    InteriorBase::ArticuloCargado(w) = false;
    op_.AnswerMsgBox(vbOK).Text(
        "El artículo 19 tiene movimientos de stock (1), reservas (1); no se puede borrar. Márquelo \"De Baja / "
        "Bloqueado\".");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_FALSE(InteriorBase::EsBaja(w));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(T("IdArticulo"), "19");
}

// ---- Points of sale ----

class GrabaRetailPuntoDeVenta : public itemstest::ConPuntoDeVenta<GrabaRetail> {};

INSTANTIATE_TEST_SUITE_P(Casos, GrabaRetailPuntoDeVenta, testing::Values(itemstest::kEntornos[1]),
                         [](const testing::TestParamInfo<Entorno>&) { return std::string("esAR"); });

// A point of sale that excludes prices gets the article, never a price
// statement; a description naming the price table travels with the article.
TEST_P(GrabaRetailPuntoDeVenta, PricesGoByTheirOwnFamily) {
    Ejecuta("UPDATE V_TA_TPV SET OL_ExceptoPrecios = 1");
    NuevoArticulo("90003", "Tormiral Rojo");
    InteriorRetail::GrabarRegistro(*w_);
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    const std::string c = " WHERE IDARTICULO = '" + GrabaRetailK("90003") + "'";
    EXPECT_EQ(R("SELECT DESCRIPCION FROM Quendaril" + c), "Tormiral Rojo");
    EXPECT_EQ(R("SELECT COUNT(*) FROM V_MA_ARTCATREL" + c), "2");
    EXPECT_EQ(R("SELECT COUNT(*) FROM Tormiral" + c), "0");
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral" + c), "2");
}

// A refused deletion sends nothing to the point of sale.
TEST_P(GrabaRetailPuntoDeVenta, RefusedDeletionSendsNothing) {
    const std::string c = " WHERE IDARTICULO = '" + GrabaRetailK("19") + "'";
    Carga("19");
    InteriorRetail::GrabarRegistro(*w_);
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    const auto remoto = [&] {
        return R("SELECT COUNT(*) FROM Quendaril" + c) + "|" + R("SELECT COUNT(*) FROM S_TA_EQUIV" + c) + "|" +
               R("SELECT COUNT(*) FROM V_MA_ARTCATREL" + c) + "|" + R("SELECT COUNT(*) FROM Tormiral" + c);
    };
    const std::string antes = remoto();
    ASSERT_EQ(antes.substr(0, 2), "1|");
    InteriorBase::EsBaja(*w_) = true;
    InteriorBase::ArticuloCargado(*w_) = false;
    op_.AnswerMsgBox(vbOK).TextContains("no se puede borrar");
    InteriorRetail::GrabarRegistro(*w_);
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_EQ(remoto(), antes);
}

}  // namespace
