// The save of both item windows, over one table of how they differ, in the C
// and es_AR locales and through the ODBC back end: a failure at any statement
// of a changed article's save or of a deletion leaves every table as it was;
// what committed reaches a point of sale, and a failed save sends it nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "database/db_dll.h"
#include "items/window/point_of_sale_fixture.h"
#include "items/window/save_windows.h"
#include "items/window/window_interior.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/operator.h"
#include "platform/ui/scripted_operator.h"

namespace {

using itemstest::Codigo;
using itemstest::Entorno;
using itemstest::InteriorBase;
using platform::ui::ScriptedOperator;
namespace faults = ado::sqlite_faults;

// A deletion: the article, whether no other data uses it, and how many
// statements the whole deletion runs at least.
struct Borrado {
    const char* codigo;
    bool borra;
    int pasos;
};

// Where the two windows' saves differ: the changed article (its code, and
// the description and categories typed), how many statements of its save fail
// at least (on SQLite, through ODBC), the deletions tried, the sale lists a new
// article joins.
struct Diferencias {
    const char* nombre;
    const char* cambiado;
    const char* descripcion;
    size_t categorias;
    int fallidas, fallidasOdbc;
    std::span<const Borrado> borrados;
    const char* listasDeVenta;
};
constexpr Borrado kBorradosEstandar[] = {{"13", true, 4}};
constexpr Borrado kBorradosRetail[] = {{"14", true, 28}, {"19", false, 16}};  // 19 is used: refused
constexpr Diferencias kEstandar{"Estandar", "8", "LAMPARA LED 9W D'ANGELO", 3, 21, 21, kBorradosEstandar, "16"};
// Through ODBC the retail save's batch is one statement.
constexpr Diferencias kRetail{"Retail", "19", "DULCE DE LECHE D'ELIA CLASICO 10KG", 4, 25, 1, kBorradosRetail, "2"};

// A window on one station.
template <class F, const Diferencias& D, int E>
struct En {
    using Fixture = F;
    static constexpr const Diferencias& kD = D;
    static constexpr Entorno kEntorno = itemstest::kEntornos[E];
};
struct NombreDeCaso {
    template <class C>
    static std::string GetName(int) {
        return std::string(C::kD.nombre) + "_" + itemstest::NombreDeEntorno(C::kEntorno);
    }
};
template <int E>
using Estandar = En<itemstest::GrabaEstandar, kEstandar, E>;
template <int E>
using Retail = En<itemstest::GrabaRetailBase, kRetail, E>;

template <class C>
class GrabacionAmbas : public C::Fixture {
protected:
    Entorno Est() const override { return C::kEntorno; }
};
using Casos = testing::Types<Estandar<0>, Estandar<1>, Estandar<2>, Retail<0>, Retail<1>, Retail<2>>;
TYPED_TEST_SUITE(GrabacionAmbas, Casos, NombreDeCaso);

// A failure at each statement of the transaction in turn: every table as it
// was, one box after the rollback, HayError set, the typed values kept. The
// last run, whose fault no longer fires, commits.
TYPED_TEST(GrabacionAmbas, ChangedArticleFailingAtAnyStatementWritesNothing) {
    this->CambiaArticulo();
    auto& w = *this->w_;
    const std::string antes = this->Estado();
    int fallidas = 0;
    for (int n = 0; n < 400; ++n) {
        SCOPED_TRACE("statement " + std::to_string(n));
        ScriptedOperator op;
        platform::ui::OperatorGuard guardia(op);
        op.AnswerMsgBox(3);  // abort, in the error reporter's box after the rollback
        faults::FailStatement(this->db_.path(), n, 547);
        InteriorBase::HayError(w) = false;
        InteriorBase::GrabarRegistro(w);
        if (faults::StatementFaultPending(this->db_.path())) {
            // Fewer statements than n: the save ran whole.
            EXPECT_FALSE(InteriorBase::HayError(w));
            EXPECT_THAT(op.Leftover(), testing::SizeIs(1));
            EXPECT_EQ(this->V("SELECT DESCRIPCION FROM Quendaril WHERE IDARTICULO = '" + Codigo(TypeParam::kD.cambiado) +
                              "'"),
                      TypeParam::kD.descripcion);
            break;
        }
        ++fallidas;
        EXPECT_TRUE(InteriorBase::HayError(w));
        EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
        EXPECT_THAT(op.Leftover(), testing::IsEmpty());
        ASSERT_EQ(this->Estado(), antes);
        EXPECT_EQ(this->T("descripcion"), TypeParam::kD.descripcion);
        EXPECT_EQ(InteriorBase::Categorias(w).size(), TypeParam::kD.categorias);
        EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    }
    EXPECT_GE(fallidas, TypeParam::kEntorno.odbc ? TypeParam::kD.fallidasOdbc : TypeParam::kD.fallidas);
    faults::Reset();
}

// A deletion failing at each statement in turn: every table as it was, the
// database's error told once, the window kept. A used article is refused
// once the fault no longer fires; an unused one goes.
TYPED_TEST(GrabacionAmbas, DeletionFailingAtAnyStatementKeepsEverything) {
    for (const Borrado& c : TypeParam::kD.borrados) {
        SCOPED_TRACE(c.codigo);
        auto& w = this->Carga(c.codigo);
        ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
        const std::string antes = this->Estado();
        int fallidas = 0;
        for (int n = 0; n < 200; ++n) {
            SCOPED_TRACE("statement " + std::to_string(n));
            ScriptedOperator op;
            platform::ui::OperatorGuard guardia(op);
            faults::FailStatement(this->db_.path(), n, 1205);
            InteriorBase::EsNuevo(w) = false;
            InteriorBase::ArticuloCargado(w) = false;
            InteriorBase::EsBaja(w) = true;
            InteriorBase::HayError(w) = false;
            op.AnswerMsgBox(platform::ui::vbOK);  // the database's first error, or the refusal
            InteriorBase::GrabarRegistro(w);
            if (faults::StatementFaultPending(this->db_.path())) {
                faults::Reset();
                EXPECT_EQ(InteriorBase::HayError(w), !c.borra);
                EXPECT_THAT(op.Asked(), testing::SizeIs(c.borra ? 0 : 1));
                EXPECT_EQ(this->V("SELECT COUNT(*) FROM Quendaril WHERE IDARTICULO = '" + Codigo(c.codigo) + "'"),
                          c.borra ? "0" : "1");
                break;
            }
            ++fallidas;
            EXPECT_TRUE(InteriorBase::HayError(w));
            EXPECT_FALSE(InteriorBase::EsBaja(w));
            EXPECT_EQ(this->T("IdArticulo"), c.codigo);  // the window kept
            ASSERT_THAT(op.Asked(), testing::SizeIs(1));
            EXPECT_EQ(op.Asked()[0].style, platform::ui::vbOKOnly);  // the database's error, not a refusal
            EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
            EXPECT_THAT(op.Leftover(), testing::IsEmpty());
            ASSERT_EQ(this->Estado(), antes);
        }
        EXPECT_GE(fallidas, c.pasos);
    }
}

// ---- Points of sale ----

template <class C>
class PuntoDeVentaAmbas : public itemstest::ConPuntoDeVenta<GrabacionAmbas<C>> {};
using CasosPuntoDeVenta = testing::Types<Estandar<1>, Retail<1>>;
TYPED_TEST_SUITE(PuntoDeVentaAmbas, CasosPuntoDeVenta, NombreDeCaso);

TYPED_TEST(PuntoDeVentaAmbas, NewArticleArrivesWholeAndItsDeletionRemovesIt) {
    this->NuevoArticulo("90002", "MATE DE CALABAZA D'ORO");
    auto& w = *this->w_;
    InteriorBase::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    const std::string c = " WHERE IDARTICULO = '" + Codigo("90002") + "'";
    EXPECT_EQ(this->R("SELECT DESCRIPCION FROM Quendaril" + c), "MATE DE CALABAZA D'ORO");
    EXPECT_EQ(this->R("SELECT DESDETRIGGER FROM Quendaril" + c), "0");
    EXPECT_EQ(this->R("SELECT COUNT(*) FROM V_MA_ARTCATREL" + c), "2");
    EXPECT_EQ(this->R("SELECT COUNT(*) FROM V_MA_INSUMOS" + c), "1");
    EXPECT_EQ(this->R("SELECT COUNT(*) FROM V_MA_INSUMOSTAREAS" + c), "1");
    EXPECT_EQ(this->R("SELECT COEFICIENTE FROM S_TA_EQUIV" + c + " AND IDUNIDAD = 'CJ'"), "6");
    EXPECT_EQ(this->R("SELECT COUNT(*) FROM S_TA_EQUIV" + c), this->V("SELECT COUNT(*) FROM S_TA_EQUIV" + c));
    EXPECT_EQ(this->R("SELECT COUNT(*) FROM Tormiral" + c + " AND TIPOLISTA = 'V'"), TypeParam::kD.listasDeVenta);

    InteriorBase::EsNuevo(w) = false;
    InteriorBase::ArticuloCargado(w) = false;
    InteriorBase::EsBaja(w) = true;
    InteriorBase::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    for (const char* t : {"Quendaril", "S_TA_EQUIV", "Tormiral", "V_MA_ARTCATREL", "V_MA_INSUMOS", "V_MA_INSUMOSTAREAS"}) {
        EXPECT_EQ(this->V(std::string("SELECT COUNT(*) FROM ") + t + c), "0") << t;
        EXPECT_EQ(this->R(std::string("SELECT COUNT(*) FROM ") + t + c), "0") << t;
    }
}

// A failed save sends nothing to the point of sale, at any statement; the
// save that ran whole reached it.
TYPED_TEST(PuntoDeVentaAmbas, FailedSavesSendNothing) {
    this->CambiaArticulo();
    auto& w = *this->w_;
    const std::string antes = this->Estado(this->remota_);
    int fallidas = 0;
    for (int n = 0; n < 400; ++n) {
        SCOPED_TRACE("statement " + std::to_string(n));
        ScriptedOperator op;
        platform::ui::OperatorGuard guardia(op);
        op.AnswerMsgBox(3);
        faults::FailStatement(this->db_.path(), n, 547);
        InteriorBase::HayError(w) = false;
        InteriorBase::GrabarRegistro(w);
        if (faults::StatementFaultPending(this->db_.path())) break;
        ++fallidas;
        EXPECT_TRUE(InteriorBase::HayError(w));
        ASSERT_EQ(this->Estado(this->remota_), antes);
    }
    EXPECT_GE(fallidas, TypeParam::kD.fallidas);
    faults::Reset();
    const std::string c = " WHERE IDARTICULO = '" + Codigo(TypeParam::kD.cambiado) + "'";
    EXPECT_EQ(this->R("SELECT DESCRIPCION FROM Quendaril" + c), TypeParam::kD.descripcion);
    EXPECT_EQ(this->R("SELECT COUNT(*) FROM V_MA_INSUMOS" + c), "2");  // the components with a quantity
}

}  // namespace
