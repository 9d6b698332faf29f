// Cost propagation over a small bill of materials: a table of cases (chain,
// cycle, task cost, cost class, sale rows direct and as drafts, VAT, no unit
// equivalence, units in another case, a component re-costed earlier in the
// level), the two helpers, and all or nothing when the database refuses a
// write half-way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProgressBar>

#include <filesystem>
#include <functional>
#include <memory>

#include "items/costconfirm/frm_confirmar.h"
#include "items/costs_fixture.h"
#include "items/services/cost_propagation.h"
#include "platform/util/regional.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace {

using ado::Currency;
using platform::ui::vbAbort;
using platform::ui::vbIgnore;
using platform::ui::vbInformation;
using platform::ui::vbOK;

class Propagacion : public itemstest::ConCostos {
protected:
    void SetUp() override {
        ConCostos::SetUp();
        // Chain: B uses 2 A, C uses 3 B, D uses 1 C. A does not follow its components.
        Art("A", 10, false);
        Art("B", 1);
        Art("C", 1);
        Art("D", 1);
        Usa("B", "A", 2);
        Usa("C", "B", 3);
        Usa("D", "C", 1);
        // Cycle: X uses 2 Y, Y uses 3 X.
        Art("X", 5);
        Art("Y", 7);
        Usa("X", "Y", 2);
        Usa("Y", "X", 3);
        // E: 2 A and a task of 90 minutes 30 seconds at 100 an hour.
        Art("E", 1);
        Usa("E", "A", 2);
        Tarea("E", "ARMA", 100, 90, 30);
        // Three articles of 10 A with a sale row each: rate 21, rate 0, exempt.
        Art("P21", 1, true, "UN", 21);
        Art("P0", 1, true, "UN", 0);
        Art("PEX", 1, true, "UN", 21, true);
        for (const char* p : {"P21", "P0", "PEX"}) {
            Usa(p, "A", 10);
            Venta(p, "1", 30, true);
        }
        Venta("P21", "2", 0, true);  // margin 0: the cost, without VAT
        Lista("1", "LISTA MAYORISTA");
        Lista("2", "LISTA MINORISTA");
        // G in unit UN used by F in boxes, with no equivalence.
        Art("G", 10, false);
        Art("F", 4);
        Usa("F", "G", 2, "CJ");
        Configura("piva", "10.5");
    }

public:
    // The components-mode authorisation of the dialog for an article.
    void AutorizaInsumos(const std::string& codigo) {
        itemstest::VentanaCostos ventana;
        ventana.codigo = codigo;
        items::FrmConfirmar d(ventana);
        d.Insumos = true;
        d.Form_Load();
        ASSERT_TRUE(d.HayDatos);
        op_.AnswerMsgBox(vbOK).Text("Actualizanción Finalizada!!!").Title("Aviso al Usuario");
        d.cmdAutorizar_Click();
        EXPECT_FALSE(d.gCancelo);
    }
};

struct Caso {
    const char* nombre;
    std::vector<std::pair<std::string, std::string>> ajustes;
    std::function<void(Propagacion&)> accion;
    std::vector<std::tuple<std::string, std::string, std::string>> esperado;  // article, column, value
};

TEST_F(Propagacion, TablaDeCasos) {
    platform::RegionalGuard regional(platform::Regional::DeLocale("C"));
    auto propaga = [](const char* codigo) {
        return [codigo](Propagacion&) { EXPECT_TRUE(items::ActualizaCostosDependientes(nullptr, codigo, "1", true)); };
    };
    const std::vector<Caso> casos = {
        {"cadena sin niveles: B y C, D no", {{"ActualizaNivelesInsumos", "NO"}},
         [](Propagacion& t) { t.AutorizaInsumos("A"); },
         {{"B", "COSTO", "20"}, {"C", "COSTO", "60"}, {"D", "COSTO", "1"}}},
        {"cadena con niveles: también D", {{"ActualizaNivelesInsumos", "SI"}},
         [](Propagacion& t) { t.AutorizaInsumos("A"); },
         {{"B", "COSTO", "20"}, {"C", "COSTO", "60"}, {"D", "COSTO", "60"}}},
        {"ciclo: Y y después X", {}, propaga("X"), {{"Y", "COSTO", "15"}, {"X", "COSTO", "30"}}},
        {"tarea de 90 min 30 s", {}, propaga("A"), {{"E", "COSTO", "170.83"}}},
        {"clase de costo 3", {{"CLASEPRECIOLISTAPROV", "3"}}, propaga("A"),
         {{"B", "COSTO", "20"}, {"B", "PRECIO3", "20"}, {"B", "OBSERVACIONES", "CAMBIA COSTO A"},
          {"B", "PRECIO1", "<null>"}, {"B", "usuario", "ADMIN"}, {"B", "desdetrigger", "0"}}},
        {"RETAIL sin clase: clase 1", {{"RETAIL", "SI"}}, propaga("A"),
         {{"B", "PRECIO1", "20"}, {"B", "OBSERVACIONES", "CAMBIA COSTO A"}}},
        {"sin clase: solo el costo", {}, propaga("A"),
         {{"B", "COSTO", "20"}, {"B", "PRECIO1", "<null>"}, {"B", "OBSERVACIONES", "<null>"}}},
        {"sin RespetarMKUP las ventas quedan", {}, propaga("A"), {{"P21", "COSTO", "100"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        SetUp();
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('ActualizaNivelesInsumos', 'CLASEPRECIOLISTAPROV', "
                "'RETAIL', 'RespetarMKUP', 'PreciosArticulosPorBorrador')");
        session::ReiniciaConfiguracion();
        for (const auto& [clave, valor] : c.ajustes) Configura(clave, valor);
        c.accion(*this);
        for (const auto& [art, col, valor] : c.esperado) EXPECT_EQ(DeArticulo(art, col), valor) << art << "." << col;
    }
    EXPECT_EQ(Leer("Tormiral", "PRECIO4", "IDARTICULO = " + Lit(K("P21")) + " AND IDLISTA = '   1'"), "1");
}

TEST_F(Propagacion, VentasDirectasYBorradores) {
    platform::RegionalGuard regional(platform::Regional::DeLocale("es_AR.UTF-8"));
    Configura("RespetarMKUP", "SI");
    EXPECT_TRUE(items::ActualizaCostosDependientes(nullptr, "A", "1", true));
    auto precio4 = [&](const char* art, const char* lista) {
        return Leer("Tormiral", "PRECIO4", "IDARTICULO = " + Lit(K(art)) + " AND IDLISTA = " + Lit(K(lista, 4)));
    };
    EXPECT_EQ(precio4("P21", "1"), "157.3");
    EXPECT_EQ(precio4("P0", "1"), "143.65");
    EXPECT_EQ(precio4("PEX", "1"), "130");
    EXPECT_EQ(precio4("P21", "2"), "100");
    EXPECT_EQ(Leer("Tormiral", "COSTO", "IDARTICULO = " + Lit(K("P21")) + " AND IDLISTA = '   1'"), "100");
    EXPECT_EQ(Contar("Tormiral_BORRADOR"), 0);
}

TEST_F(Propagacion, BorradoresEnLugarDeLasFilasDeVenta) {
    platform::RegionalGuard regional(platform::Regional::DeLocale("C"));
    Configura("RespetarMKUP", "SI");
    Configura("PreciosArticulosPorBorrador", "SI");
    EXPECT_TRUE(items::ActualizaCostosDependientes(nullptr, "A", "1", true));
    EXPECT_EQ(Leer("Tormiral", "PRECIO4", "IDARTICULO = " + Lit(K("P21")) + " AND IDLISTA = '   1'"), "1");
    const std::string fila = "IDARTICULO = " + Lit(K("P21")) + " AND TIPOLISTA = 'V' AND IDLISTA = '   1'";
    EXPECT_EQ(Leer("Tormiral_BORRADOR", "PRECIO4", fila), "157.3");
    EXPECT_EQ(Leer("Tormiral_BORRADOR", "COSTO", fila), "100");
    EXPECT_EQ(Leer("Tormiral_BORRADOR", "NOMBRE", fila), "LISTA MAYORISTA");
    EXPECT_EQ(Leer("Tormiral_BORRADOR", "Usuario", fila), "ADMIN");
    EXPECT_EQ(Contar("Tormiral_BORRADOR"), 4);
    EXPECT_TRUE(items::BorradoresPendientes().empty());  // replicated after the commit
}

TEST_F(Propagacion, SinEquivalenciaElDependienteConservaSuCosto) {
    op_.AnswerMsgBox(vbOK).Text("No tiene equivalencia informada").Title("ATENCION").Style(vbInformation);
    EXPECT_TRUE(items::ActualizaCostosDependientes(nullptr, "G", "1", true));
    EXPECT_EQ(DeArticulo("F", "COSTO"), "4");
    // With the equivalence (one box of 12 units) the box costs 120.
    Equivalencia("G", "CJ", "UN", 12);
    EXPECT_TRUE(items::ActualizaCostosDependientes(nullptr, "G", "1", true));
    EXPECT_EQ(DeArticulo("F", "COSTO"), "240");
}

TEST_F(Propagacion, LaUnidadDelRenglonSeComparaSinMayusculas) {
    // H is kept in "UN", J uses it in "un": the same unit, no equivalence asked.
    Art("H", 10, false, "UN");
    Art("J", 4);
    Usa("J", "H", 2, "un");
    EXPECT_TRUE(items::ActualizaCostosDependientes(nullptr, "H", "1", true));
    EXPECT_EQ(DeArticulo("J", "COSTO"), "20");
}

TEST_F(Propagacion, UnInsumoRecosteadoAntesEnElMismoNivelVaConSuCostoNuevo) {
    // K1 and K2 use A; K2 also uses K1, which comes first: K2 takes K1's new cost.
    Art("K1", 1);
    Art("K2", 1);
    Usa("K1", "A", 2);
    Usa("K2", "A", 1);
    Usa("K2", "K1", 1);
    EXPECT_TRUE(items::ActualizaCostosDependientes(nullptr, "A", "1", false));
    EXPECT_EQ(DeArticulo("K1", "COSTO"), "20");
    EXPECT_EQ(DeArticulo("K2", "COSTO"), "30");
}

TEST_F(Propagacion, ProgresoPorDependienteDelPrimerNivel) {
    QProgressBar barra;
    std::vector<int> valores;
    QObject::connect(&barra, &QProgressBar::valueChanged, [&](int v) { valores.push_back(v); });
    EXPECT_TRUE(items::ActualizaCostosDependientes(&barra, "A", "1", true));
    // B, E, P21, P0 and PEX use A: five dependents.
    EXPECT_THAT(valores, testing::ElementsAre(20, 40, 60, 80, 100));
    EXPECT_EQ(barra.maximum(), 100);
}

TEST(MinutosAHoras, CasosDelCalculo) {
    const struct {
        double minutos;
        int16_t segundos;
        const char* minutosDespues;
        const char* horas;
    } casos[] = {{90, 30, "90.5", "1.5083"}, {0, 59, "0.9833", "0.0164"}, {0, 0, "0", "0"}, {60, 0, "60", "1"}};
    for (const auto& c : casos) {
        Currency m = Currency::FromDouble(c.minutos);
        const int16_t s = c.segundos;
        EXPECT_EQ(items::MinutosAHoras(m, s).ToString(), c.horas);
        EXPECT_EQ(m.ToString(), c.minutosDespues);
    }
}

// All or nothing, with a point of sale that receives the draft rows.
class TodoONada : public Propagacion {
protected:
    void SetUp() override {
        Propagacion::SetUp();
        servidores_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_SQLITE_SERVERS", "POS1=" + carpeta_.path());
        std::filesystem::copy_file(testsupport::TemplateDatabasePath(), carpeta_.file("SUC1.db"));
        {
            // The point of sale starts without the demo's draft rows, as the main database does.
            ado::Connection c;
            c.Open("Provider=SQLite;Data Source=" + carpeta_.file("SUC1.db") + ";");
            c.Execute("DELETE FROM Tormiral_BORRADOR");
            c.Close();
        }
        Ejecuta("DELETE FROM V_TA_TPV");
        Ejecuta("INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, INTERNET, BAJA) "
                "VALUES ('   1', 'Sucursal Uno', 'POS1', 'SUC1', 0, 0)");
        Configura("RespetarMKUP", "SI");
        Configura("PreciosArticulosPorBorrador", "SI");
        RechazaCosto("C");  // C is written after B and its draft row, before E and the P articles
    }
    void TearDown() override {
        Propagacion::TearDown();
        servidores_.reset();
    }
    long BorradoresEnSucursal() {
        ado::Connection c;
        c.Open("Provider=SQLite;Data Source=" + carpeta_.file("SUC1.db") + ";");
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) AS N FROM Tormiral_BORRADOR", c);
        const long n = static_cast<long>(rs("N").GetValue().ToInt());
        rs.Close();
        c.Close();
        return n;
    }

    testsupport::TestFolder carpeta_;
    std::unique_ptr<testsupport::EnvGuard> servidores_;
};

TEST_F(TodoONada, AbortarDejaTodoComoEstaba) {
    Venta("B", "1", 30, true);
    op_.AnswerMsgBox(vbAbort).TextContains("costo rechazado");
    EXPECT_FALSE(items::ActualizaCostosDependientes(nullptr, "A", "1", true));
    EXPECT_EQ(DeArticulo("B", "COSTO"), "1");
    EXPECT_EQ(DeArticulo("C", "COSTO"), "1");
    EXPECT_EQ(DeArticulo("E", "COSTO"), "1");
    EXPECT_EQ(Contar("Tormiral_BORRADOR"), 0);
    EXPECT_EQ(BorradoresEnSucursal(), 0);
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
}

TEST_F(TodoONada, IgnorarSigueYReplicaAlFinal) {
    Venta("B", "1", 30, true);
    op_.AnswerMsgBox(vbIgnore).TextContains("costo rechazado");
    EXPECT_TRUE(items::ActualizaCostosDependientes(nullptr, "A", "1", true));
    EXPECT_EQ(DeArticulo("B", "COSTO"), "20");
    EXPECT_EQ(DeArticulo("C", "COSTO"), "1");
    EXPECT_EQ(DeArticulo("E", "COSTO"), "170.83");
    EXPECT_EQ(Contar("Tormiral_BORRADOR"), 5);
    EXPECT_EQ(BorradoresEnSucursal(), 5);
}

TEST_F(TodoONada, DentroDeUnaTransaccionAbiertaSeUneAElla) {
    auto& db = database::gDBPrincipal();
    op_.AnswerMsgBox(vbIgnore).TextContains("costo rechazado");
    db.IniciaTransaccion();
    EXPECT_TRUE(items::ActualizaCostosDependientes(nullptr, "A", "1", true));
    EXPECT_TRUE(db.gCnn.InTransaction());
    EXPECT_EQ(items::BorradoresPendientes().size(), 4u);  // P21 (two lists), P0, PEX: waiting for the commit
    db.DeshaceTransaccion();
    items::DescartaBorradoresPendientes();
    EXPECT_EQ(DeArticulo("B", "COSTO"), "1");
    EXPECT_EQ(BorradoresEnSucursal(), 0);
}

}  // namespace
