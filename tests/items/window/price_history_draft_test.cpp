// The price history tab, the global increase button, and draft mode's base
// price row written inside a transaction and replicated to a point of sale.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QThread>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/global_increase.h"
#include "items/window/window_fixture.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "items/window/price_list_view.h"
#include "platform/util/launch_keys.h"
#include "platform/util/text.h"
#include "session/config_fixture.h"
#include "session/startup.h"
#include "support/env_guard.h"
#include "support/test_db.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

using items::ventana::FrmMA_Articulos;

const std::string k101 = "                      101";

class VentanaPrecios : public itemstest::VentanaArticulos {
protected:
    void TearDown() override {
        w_.reset();
        auto& db = database::gDBPrincipal();
        if (db.gCnn.InTransaction()) db.DeshaceTransaccion();
        VentanaArticulos::TearDown();
    }
    bool LimpiaPantalla() const override { return false; }
    void Carga(const std::string& codigo) {
        w_->Inicializa();
        EnterCodigo(codigo);
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_)) << codigo;
    }
    std::string Valor(ado::Connection& c, const std::string& sql) {
        ado::Recordset rs;
        rs.Open(sql, c);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs(0L).GetValue();
        return v.IsNull() ? "<null>" : v.AsText();
    }
    std::string Valor(const std::string& sql) { return Valor(directa_, sql); }
};

// ---- Price history ----

TEST_F(VentanaPrecios, HistorialDePrecios) {
    auto& w = Abre();
    auto& g = *InteriorBase::MSFlexGrid1(w);
    // No history: headings and one empty row.
    Carga("104");
    InteriorBase::CmdPreciosHis(w)->click();
    ASSERT_EQ(g.Rows(), 2);
    ASSERT_EQ(g.Cols(), 15);
    const char* titulos[] = {"Fecha/Hora", "Costo", "Impuestos"};
    for (int c = 0; c < 3; ++c) EXPECT_EQ(g.TextMatrix(0, c), titulos[c]);
    EXPECT_EQ(g.TextMatrix(0, 3), w.NOM_PCLASE(1));
    EXPECT_EQ(g.TextMatrix(0, 10), w.NOM_PCLASE(8));
    EXPECT_EQ(g.TextMatrix(0, 11), "Moneda");
    EXPECT_EQ(g.TextMatrix(0, 14), "Lista");
    for (int c = 0; c < 15; ++c) EXPECT_EQ(g.TextMatrix(1, c), "");
    EXPECT_GT(g.ColWidth(0), g.ColWidth(1));  // 20 characters against 12

    // Three changes, newest first, pressed twice: filled again, not appended.
    Carga("101");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        InteriorBase::CmdPreciosHis(w)->click();
        ASSERT_EQ(g.Rows(), 4);
        // Amounts in the window's form for them.
        EXPECT_EQ(g.TextMatrix(1, 1), "3150,00");
        EXPECT_EQ(g.TextMatrix(2, 1), "2890,00");
        EXPECT_EQ(g.TextMatrix(3, 1), "2600,00");
        EXPECT_EQ(g.TextMatrix(1, 12), "ADMIN");
        EXPECT_EQ(g.TextMatrix(2, 12), "MGOMEZ");
        EXPECT_EQ(g.TextMatrix(2, 13), "");  // NULL remark
        EXPECT_EQ(g.TextMatrix(1, 13), "Aumento de lista del proveedor");
        EXPECT_EQ(g.TextMatrix(1, 14), "1");
        EXPECT_EQ(g.TextMatrix(1, 4), "5336,10");
        EXPECT_THAT(g.TextMatrix(3, 0), testing::HasSubstr("2026"));
    }

    // Another article loaded: its own history (none) replaces it.
    Carga("104");
    EXPECT_EQ(g.Rows(), 2);
    for (int c = 0; c < 15; ++c) EXPECT_EQ(g.TextMatrix(1, c), "");
    Carga("101");
    EXPECT_EQ(g.Rows(), 4);
    // The window cleared, or the history emptied: no row kept.
    InteriorBase::VaciaHistorialPrecios(w);
    EXPECT_EQ(g.Rows(), 2);
    for (int c = 0; c < 15; ++c) EXPECT_EQ(g.TextMatrix(1, c), "");
    InteriorBase::CmdPreciosHis(w)->click();
    w.Inicializa();
    for (int r = 0; r < g.Rows(); ++r) EXPECT_EQ(g.TextMatrix(r, 1), "");
}

class AumentoGlobal : public itemstest::ConAumentoGlobal<VentanaPrecios> {};

TEST_F(AumentoGlobal, ArrancaOstrelmaConLaCadenaDeLanzamiento) {
    const std::string salida = EscribeOstrelma();
    auto& w = Abre();
    InteriorBase::CmdAumentoGlobal(w)->click();
    EsperaLanzamiento(salida);
}

TEST_F(AumentoGlobal, SinElProgramaLoDiceMenuExes) {
    op_.AnswerMsgBox(platform::ui::vbIgnore).TextContains("Ha ocurrido el Siguiente Error (53)");
    op_.AnswerMsgBox(1).Text("Opcion no Implementada!\rComuniquese con su proveedor de sistemas").Title("Atencion");
    auto& w = Abre();
    InteriorBase::CmdAumentoGlobal_Click(w);
}

// ---- Draft base row ----

class Borrador : public VentanaPrecios {
protected:
    void SetUp() override {
        VentanaPrecios::SetUp();
        servidores_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_SQLITE_SERVERS", "POS1=" + pos_.path());
        std::filesystem::copy_file(testsupport::TemplateDatabasePath(), pos_.file("SUC1.db"));
        Ejecuta("DELETE FROM V_TA_TPV");
        Ejecuta("INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, INTERNET, BAJA) "
                "VALUES ('   1', 'Sucursal Uno', 'POS1', 'SUC1', 0, 0)");
        Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'GRP_DESHABILITADO'");
        database::gDBPrincipal().gDBName = "PRINCIPAL";
        // Without supplier discounts the window shows the stored cost as it is.
        Ejecuta("UPDATE Quendaril SET Dto1 = 0, Dto2 = 0, Dto3 = 0, Rec1 = 0 WHERE IDARTICULO IN ('" + k101 +
                "', '                      104')");
    }
    void TearDown() override {
        VentanaPrecios::TearDown();
        servidores_.reset();
    }
    // The draft step as the save runs it: inside a transaction, replicated after the commit.
    bool Graba() {
        auto& db = database::gDBPrincipal();
        db.IniciaTransaccion();
        const bool ok = InteriorEstandar::GrabarBorradorPrecios(*w_);
        if (!ok) {
            db.DeshaceTransaccion();
            return false;
        }
        db.gCnn.CommitTrans();
        InteriorEstandar::ReplicaBorradorPrecios(*w_);
        return true;
    }
    std::string Base(const std::string& columna, const std::string& articulo = k101) {
        return Valor("SELECT " + columna + " FROM Tormiral_BORRADOR WHERE IDARTICULO = '" + articulo +
                     "' AND TIPOLISTA = 'B'");
    }
    std::string EnSucursal(const std::string& columna) {
        ado::Connection c;
        c.Open("Provider=SQLite;Data Source=" + pos_.file("SUC1.db") + ";");
        const std::string v = Valor(c, "SELECT " + columna + " FROM Tormiral_BORRADOR WHERE IDARTICULO = '" + k101 +
                                           "' AND TIPOLISTA = 'B'");
        c.Close();
        return v;
    }
    testsupport::TestFolder pos_;
    std::unique_ptr<testsupport::EnvGuard> servidores_;
};

TEST_F(Borrador, SinCambiosNoSeEscribe) {
    auto& w = Abre();
    w.pBorrador = true;
    Carga("101");
    // A change outside the compared fields is not seen.
    Pon("descripcion", "OTRA DESCRIPCION");
    ASSERT_TRUE(Graba());
    EXPECT_EQ(Base("NOMBRE"), "<sin fila>");
    EXPECT_EQ(EnSucursal("NOMBRE"), "<sin fila>");
    EXPECT_TRUE(InteriorEstandar::CondicionBorradorGrabado(w).empty());
    // A base row saved earlier keeps its values although they differ from the window.
    Ejecuta("INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, NOMBRE, COSTO) VALUES ('" + k101 +
            "', 'B', '', 'Lista Base', 9999)");
    ASSERT_TRUE(Graba());
    EXPECT_EQ(Base("COSTO"), "9999");
}

TEST_F(Borrador, PrimeraYSegundaVez) {
    auto& w = Abre();
    w.pBorrador = true;
    Carga("101");
    Pon("precio1", "4500");
    Pon("descripcion", " DESTORNILLADOR 6X100 ");
    ASSERT_TRUE(Graba());
    EXPECT_EQ(Base("NOMBRE"), "Lista Base");
    EXPECT_EQ(platform::text::Trim(Base("IDLISTA")), "");
    EXPECT_EQ(Base("PRECIO1"), "4500");
    EXPECT_EQ(Base("PRECIO2"), "5336.1");
    EXPECT_EQ(Base("COSTO"), "3150");
    EXPECT_EQ(Base("DTO1"), "0");
    EXPECT_EQ(Base("REC1"), "0");
    EXPECT_EQ(Base("TASAIVA"), "21");
    EXPECT_EQ(Base("DESDETRIGGER"), "0");
    EXPECT_EQ(Base("descripcionarticulo"), " DESTORNILLADOR 6X100 ");
    // Replicated to the point of sale after the commit.
    EXPECT_EQ(EnSucursal("PRECIO1"), "4500");
    EXPECT_EQ(EnSucursal("descripcionarticulo"), " DESTORNILLADOR 6X100 ");
    // Nothing of the article itself is written.
    EXPECT_EQ(Valor("SELECT PRECIO1 FROM Quendaril WHERE IDARTICULO = '" + k101 + "'"), "4410");

    // Second time: the same row rewritten, every column from the window.
    Pon("precio1", "4410");
    Pon("costo", "3300");
    ASSERT_TRUE(Graba());
    EXPECT_EQ(Contar("Tormiral_BORRADOR", "IDARTICULO = '" + k101 + "'"), 1);
    EXPECT_EQ(Base("PRECIO1"), "4410");
    EXPECT_EQ(Base("COSTO"), "3300");
    EXPECT_EQ(EnSucursal("COSTO"), "3300");
}

TEST_F(Borrador, PoliticaConLetrasYBaja) {
    Ejecuta("UPDATE Quendaril SET PoliticaPrecios = 'B002' WHERE IDARTICULO = '" + k101 + "'");
    auto& w = Abre();
    w.pBorrador = true;
    Carga("101");
    ASSERT_EQ(w.TextoCampo("PoliticaPrecios"), "B002");
    // Prices as stored, but the letter code cannot be compared as an amount: the draft is kept.
    InteriorBase::EsBaja(w) = true;  // a deletion asked in draft mode reaches the same step
    ASSERT_TRUE(Graba());
    EXPECT_EQ(Base("POLITICAPRECIOS"), "B002");
    EXPECT_EQ(Base("PRECIO1"), "4410");
    EXPECT_EQ(EnSucursal("POLITICAPRECIOS"), "B002");
    EXPECT_EQ(Contar("Quendaril", "IDARTICULO = '" + k101 + "'"), 1);
}

TEST_F(Borrador, FalloSeDevuelve) {
    auto& w = Abre();
    w.pBorrador = true;
    Carga("101");
    Pon("precio1", "1");
    // A price that is no number never becomes a draft of 0.
    const std::string precio2 = w.TextoCampo("precio2");
    Pon("precio2", "12ab");
    EXPECT_FALSE(Graba());
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_EQ(Base("NOMBRE"), "<sin fila>");
    Pon("precio2", precio2);
    InteriorBase::HayError(w) = false;
    Ejecuta("DROP TABLE Tormiral_BORRADOR");
    EXPECT_FALSE(Graba());
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_TRUE(InteriorEstandar::CondicionBorradorGrabado(w).empty());
}

}  // namespace

namespace {

// The whole save in draft mode, a deletion asked: nothing of the article is
// removed or written, the changed prices become the base row, replicated.
TEST_F(Borrador, BajaPedidaEnModoBorradorPorLaGrabacion) {
    auto& w = Abre();
    w.pBorrador = true;
    Carga("101");
    const long precios = Contar("Tormiral", "IDARTICULO = '" + k101 + "'");
    Pon("precio3", "4200");
    InteriorBase::ArticuloCargado(w) = false;
    InteriorBase::EsBaja(w) = true;
    InteriorBase::HayError(w) = false;
    InteriorBase::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(Contar("Quendaril", "IDARTICULO = '" + k101 + "'"), 1);
    EXPECT_EQ(Contar("Tormiral", "IDARTICULO = '" + k101 + "'"), precios);
    EXPECT_EQ(Valor("SELECT PRECIO3 FROM Quendaril WHERE IDARTICULO = '" + k101 + "'"), "4095");
    EXPECT_EQ(Base("PRECIO3"), "4200");
    EXPECT_EQ(EnSucursal("PRECIO3"), "4200");
}

}  // namespace
