// The retail window's draft save on the demo database (draft mode, a changed
// article): the compound yerba (article 121, shared supplier) with its
// delivery, web and "SUPER" lists in the sale grid. Nothing changed writes no
// draft; the cost alone writes the article only; a changed list writes its
// draft row (configured classes from the grid, the others from the stored
// row), updated in place the next time; a group row writes each list of the
// group; the shared-supplier question per draft row, Yes replicated to a point
// of sale and No not; a cell that is no amount and a failure at any statement
// of the save leave every table as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/window/clerk_harness.h"
#include "items/window/point_of_sale_fixture.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/save_fixture.h"
#include "items/window/window_fixture.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;
using platform::ui::ScriptedOperator;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

std::string BorradorRetailK(const std::string& c, int n = 25) { return platform::suite::gUtilGeneral().AnchoFijo(c, n); }
const std::string kBorradorRetail121 = BorradorRetailK("121");

struct BorradorRetailCaso {
    const char* locale;
    bool odbc;
};

class BorradorRetail : public itemstest::ConGrabacion<itemstest::VentanaRetail>,
                       public testing::WithParamInterface<BorradorRetailCaso> {
protected:
    const char* Locale() const override { return GetParam().locale; }
    void BaseAbierta() override {
        if (GetParam().odbc) {
            database::LiberaInstancias();
            AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
        }
        // The grid's classes 1 to 4: a draft row takes 5 to 8 from the stored row.
        for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"ClasePrecioVenta", "1"}, {"ClasePrecioCompulsa", "2"}, {"ClasePrecioSugerido", "3"},
                 {"ClasePrecioOferta", "4"}, {"OfertaPorDescuento", "NO"}})
            Configura(clave, valor);
        // Classes 4 to 8 and the policy as the retail window keeps them.
        Ejecuta("UPDATE Quendaril SET PRECIO4 = NULL, PRECIO5 = NULL, PRECIO6 = NULL, PRECIO7 = NULL, PRECIO8 = NULL, "
                "PoliticaPrecios = NULL WHERE IDARTICULO = '" + kBorradorRetail121 + "'");
        Ejecuta("UPDATE Tormiral SET PRECIO2 = 2750, PRECIO3 = 2800, PRECIO4 = 2650, PRECIO7 = 2999 WHERE IDARTICULO = '" +
                kBorradorRetail121 + "' AND TIPOLISTA = 'V'");
    }
    void SetUp() override {
        ConGrabacion::SetUp();
        database::gUsuarioSistema() = "MGOMEZ";
    }
    std::span<const char* const> TablasGrabadas() const override {
        static const char* const tablas[] = {"Quendaril", "Tormiral", "Tormiral_BORRADOR", "S_TA_EQUIV",
                                             "V_MA_ARTCATREL"};
        return tablas;
    }

    // The article loaded as the code check loads it, in draft mode.
    FrmMA_ArticulosSuper& Carga(const std::string& codigo) {
        auto& w = w_ ? *w_ : itemstest::ConDetalle(Abre());
        w.pBorrador = true;
        return itemstest::CargaRetail(w, BorradorRetailK(codigo), codigo);
    }
    platform::ui::FlexGrid& G() { return *InteriorRetail::MSFlexGrid6(*w_); }
    // The grid row of a list or group name.
    int FilaDe(const std::string& nombre) {
        for (int r = 1; r < G().Rows(); ++r)
            if (G().TextMatrix(r, 0) == nombre) return r;
        ADD_FAILURE() << "no row " << nombre;
        return 1;
    }
    void Celda(const std::string& nombre, int col, const std::string& texto) {
        G().SetTextMatrix(FilaDe(nombre), col, texto);
    }

    // A column of the article's draft row of a list.
    std::string B(const std::string& lista, const std::string& columna) {
        return V("SELECT " + columna + " FROM Tormiral_BORRADOR WHERE IDARTICULO = '" + kBorradorRetail121 +
                 "' AND TIPOLISTA = 'V' AND IDLISTA = '" + lista + "'");
    }
    // Every row of one table, as text.
    static std::string Tabla(ado::Connection& c, const char* t) {
        const char* const una[] = {t};
        return itemstest::EstadoDeTablas(c, una);
    }
    void Pregunta(const std::string& lista, int respuesta) {
        op_.AnswerMsgBox(respuesta)
            .Text("¿Desea actualizar la Empresa Compartida sobre la lista de precios " + lista + "?")
            .Title("ATENCION")
            .Style(platform::ui::vbYesNo + platform::ui::vbQuestion);
    }
};

INSTANTIATE_TEST_SUITE_P(Casos, BorradorRetail,
                         testing::Values(BorradorRetailCaso{"C", false}, BorradorRetailCaso{"es_AR.UTF-8", false},
                                         BorradorRetailCaso{"es_AR.UTF-8", true}),
                         [](const testing::TestParamInfo<BorradorRetailCaso>& i) {
                             return std::string(i.param.locale[0] == 'C' ? "C" : "es_AR") + (i.param.odbc ? "_odbc" : "");
                         });

TEST_P(BorradorRetail, NothingChangedWritesNoDraft) {
    auto& w = Carga("121");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    ASSERT_GE(G().Rows(), 4);
    const std::string borradores = Tabla(directa_, "Tormiral_BORRADOR");
    const std::string precios = Tabla(directa_, "Tormiral");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(Tabla(directa_, "Tormiral_BORRADOR"), borradores);
    EXPECT_EQ(Tabla(directa_, "Tormiral"), precios);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());

    // A new article never reaches the drafts, draft mode or not.
    InteriorBase::EsNuevo(w) = true;
    InteriorBase::ArticuloCargado(w) = false;
    Pon("IdArticulo", "90121");
    Pon("descripcion", "YERBA NUEVA");
    Pon("IdUnidad", "UN");
    Pon("Costo", "999");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(Tabla(directa_, "Tormiral_BORRADOR"), borradores);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_P(BorradorRetail, CostAloneWritesTheArticleButNoList) {
    auto& w = Carga("121");
    const std::string borradores = Tabla(directa_, "Tormiral_BORRADOR");
    Pon("Costo", "2000" + S() + "5");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(V("SELECT Costo FROM Quendaril WHERE IDARTICULO = '" + kBorradorRetail121 + "'"), "2000.5");
    EXPECT_EQ(Tabla(directa_, "Tormiral_BORRADOR"), borradores);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// The web list's sale price and offer changed: its draft row takes classes 1
// to 4 from the grid and 5 to 8 from the stored row; the stored rows stay.
TEST_P(BorradorRetail, ChangedListWritesItsDraftRow) {
    auto& w = Carga("121");
    const std::string precios = Tabla(directa_, "Tormiral");
    Celda("LISTA WEB", 3, "2750" + S() + "5");
    Celda("LISTA WEB", 7, "");
    Celda("LISTA WEB", 9, "6");
    Pregunta("  21", vbNo);
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_EQ(B("  21", "PRECIO1"), "2750.5");
    EXPECT_EQ(B("  21", "PRECIO2"), "2750");
    EXPECT_EQ(B("  21", "PRECIO4"), "2650");
    EXPECT_EQ(B("  21", "PRECIO5"), "2590");
    EXPECT_EQ(B("  21", "PRECIO7"), "2999");
    EXPECT_EQ(B("  21", "PRECIO8"), "<null>");
    EXPECT_EQ(B("  21", "FhOfertaDesde"), "<null>");
    EXPECT_EQ(B("  21", "FhOfertaHasta"), ado::Value(ado::DateTime::FromParts(2026, 12, 31)).AsText());
    EXPECT_EQ(B("  21", "CantidadOf2"), "6");
    EXPECT_EQ(B("  21", "NOMBRE"), "LISTA WEB");
    EXPECT_EQ(B("  21", "descripcionarticulo"), "YERBA MATE COMPUESTA 500G");
    EXPECT_EQ(ado::Value(B("  21", "COSTO")).ToCurrency(), platform::suite::gUtilGeneral().ConvierteMoneda(T("costo")));
    EXPECT_EQ(B("  21", "TASAIVA"), "10.5");
    EXPECT_EQ(B("  21", "Usuario"), "MGOMEZ");
    EXPECT_EQ(Tabla(directa_, "Tormiral"), precios);
    // The other lists unchanged: no draft of them.
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral_BORRADOR WHERE IDARTICULO = '" + kBorradorRetail121 + "'"), "2");
}

// The delivery list has a draft waiting: it is updated in place; the group
// "SUPER" stands for its three lists.
TEST_P(BorradorRetail, DraftUpdatedInPlaceAndGroupRowsWriteEachList) {
    auto& w = Carga("121");
    Celda("LISTA DELIVERY", 3, "2900");
    Celda("SUPER", 12, "9");
    for (const char* l : {"  20", "  22", "  23", "  24"}) Pregunta(l, vbNo);
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral_BORRADOR WHERE IDARTICULO = '" + kBorradorRetail121 + "' AND IDLISTA = '  20'"),
              "1");
    EXPECT_EQ(B("  20", "PRECIO1"), "2900");
    EXPECT_EQ(B("  20", "Usuario"), "MGOMEZ");
    EXPECT_EQ(B("  20", "PRECIO5"), "2800");  // from the stored row, no longer the draft's 2900
    for (const char* l : {"  22", "  23", "  24"}) {
        SCOPED_TRACE(l);
        EXPECT_EQ(B(l, "PRECIO10"), "9");
        EXPECT_EQ(B(l, "CantidadOf3"), "24");
        EXPECT_EQ(B(l, "PRECIO1"), "2592");
    }
    EXPECT_EQ(B("  23", "NOMBRE"), "SUPER NORTE");
    EXPECT_EQ(B("  21", "PRECIO1"), "<sin fila>");

    // Saved again as it stands: only what still differs from the stored rows
    // is written again, in place.
    for (const char* l : {"  20", "  22", "  23", "  24"}) Pregunta(l, vbNo);
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral_BORRADOR WHERE IDARTICULO = '" + kBorradorRetail121 + "'"), "4");
}

// The group "SUPER" shown list by list: a changed list of it writes its own
// draft only, its quantity offers (no column in that layout) as stored.
TEST_P(BorradorRetail, GroupDetailLayoutWritesTheListItShows) {
    auto& w = Carga("121");
    std::string grupo = "SUPER";
    w.CargarListasDeVentas(grupo);
    ASSERT_EQ(G().Cols(), 12);
    Celda("SUPER NORTE", 3, "2610");
    Pregunta("  23", vbNo);
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_EQ(B("  23", "PRECIO1"), "2610");
    EXPECT_EQ(B("  23", "CantidadOf2"), "12");
    EXPECT_EQ(B("  23", "PRECIO10"), "8");
    for (const char* l : {"  22", "  24"}) EXPECT_EQ(B(l, "PRECIO1"), "<sin fila>") << l;
}

// A clerk opens and confirms every cell of the sale grid with real keys and
// saves in draft mode: no list changed, no draft, no question.
TEST_P(BorradorRetail, ClerkWalkOfTheSaleGridWritesNoDraft) {
    auto& w = Carga("121");
    itemstest::clerk::Empleado e(w);
    e.Muestra();
    const std::string borradores = Tabla(directa_, "Tormiral_BORRADOR");
    const std::string precios = Tabla(directa_, "Tormiral");
    e.RecorreGrilla(InteriorRetail::MSFlexGrid6(w));
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_EQ(Tabla(directa_, "Tormiral_BORRADOR"), borradores);
    EXPECT_EQ(Tabla(directa_, "Tormiral"), precios);
    w.hide();
}

// A supplier nobody shares asks nothing.
TEST_P(BorradorRetail, UnsharedSupplierAsksNothing) {
    auto& w = Carga("121");
    Pon("CuentaProveedor", "2001");
    Celda("LISTA WEB", 4, "1");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_EQ(B("  21", "PRECIO2"), "1");
}

// A cell that is no amount: the error box naming its column, nothing
// written, the grid kept.
TEST_P(BorradorRetail, CellThatIsNoAmountWritesNothing) {
    auto& w = Carga("121");
    Pon("Costo", "2100");
    Celda("LISTA WEB", 5, "mil");
    const std::string antes = Estado();
    op_.AnswerMsgBox(3).TextContains("(13) El valor del campo");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(G().TextMatrix(FilaDe("LISTA WEB"), 5), "mil");
}

// A failure at each statement of a draft save in turn (the article's prices,
// two lists, a group of three): every table as it was; the last run commits.
TEST_P(BorradorRetail, DraftSaveFailingAtAnyStatementWritesNothing) {
    auto& w = Carga("121");
    Pon("Costo", "2100");
    Celda("LISTA WEB", 3, "2800");
    Celda("LISTA DELIVERY", 8, "31/12/2026");
    Celda("SUPER", 6, "2500");
    w.pBorrador = true;
    const std::string antes = Estado();
    int fallidas = 0;
    for (int n = 0; n < 300; ++n) {
        SCOPED_TRACE("statement " + std::to_string(n));
        ScriptedOperator op;
        platform::ui::OperatorGuard guardia(op);
        for (int q = 0; q < 5; ++q) op.AnswerMsgBox(vbNo).TextContains("Empresa Compartida");
        op.AnswerMsgBox(3);  // abort, in the error reporter's box after the rollback
        ado::sqlite_faults::FailStatement(db_.path(), n, 547);
        InteriorBase::HayError(w) = false;
        InteriorRetail::GrabarRegistro(w);
        if (ado::sqlite_faults::StatementFaultPending(db_.path())) {
            EXPECT_FALSE(InteriorBase::HayError(w));
            break;
        }
        ++fallidas;
        EXPECT_TRUE(InteriorBase::HayError(w));
        EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
        ASSERT_EQ(Estado(), antes);
        EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    }
    EXPECT_GE(fallidas, GetParam().odbc ? 6 : 10);
    EXPECT_EQ(B("  21", "PRECIO1"), "2800");
    EXPECT_EQ(B("  20", "FhOfertaHasta"), ado::Value(ado::DateTime::FromParts(2026, 12, 31)).AsText());
    EXPECT_EQ(B("  24", "PRECIO4"), "2500");
    EXPECT_EQ(V("SELECT Costo FROM Quendaril WHERE IDARTICULO = '" + kBorradorRetail121 + "'"), "2100");
}

class BorradorRetailPuntoDeVenta : public itemstest::ConPuntoDeVenta<BorradorRetail> {};

INSTANTIATE_TEST_SUITE_P(Casos, BorradorRetailPuntoDeVenta, testing::Values(BorradorRetailCaso{"es_AR.UTF-8", false}),
                         [](const testing::TestParamInfo<BorradorRetailCaso>&) { return std::string("esAR"); });

// Yes sends the draft row to the point of sale after the commit, No keeps it
// here only.
TEST_P(BorradorRetailPuntoDeVenta, SharedSupplierYesReplicatesAndNoDoesNot) {
    auto& w = Carga("121");
    Celda("LISTA DELIVERY", 3, "2950");
    Celda("LISTA WEB", 3, "2690");
    Pregunta("  20", vbNo);
    Pregunta("  21", vbYes);
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    const std::string c = " FROM Tormiral_BORRADOR WHERE IDARTICULO = '" + kBorradorRetail121 + "' AND TIPOLISTA = 'V'";
    EXPECT_EQ(R("SELECT PRECIO1" + c + " AND IDLISTA = '  21'"), "2690");
    EXPECT_EQ(R("SELECT Usuario" + c + " AND IDLISTA = '  21'"), "MGOMEZ");
    EXPECT_EQ(R("SELECT Usuario" + c + " AND IDLISTA = '  20'"), "LPEREZ");  // the draft it had
    EXPECT_EQ(V("SELECT PRECIO1" + c + " AND IDLISTA = '  20'"), "2950");
}

}  // namespace
