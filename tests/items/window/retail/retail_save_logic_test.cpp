// The retail save's statements without a window, as text (order, spacing,
// literals) in the C and es_AR locales, and run on the demo database through
// SQLite and the ODBC back end; the class-1 price taken back from the net
// price and the offer window it depends on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/ado/ado.h"
#include "items/window/retail/save_logic.h"
#include "items/window/retail/supplier_rules.h"
#include "items/window/save_statements.h"
#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "session/config_fixture.h"
#include "session/statement_runner.h"

namespace {

using namespace items::ventana;
using ado::Currency;

// The expected texts are built with this same helper, so the tests prove which values get padded
// and where they go, not how AnchoFijo pads.
std::string LogicaRetailK(const std::string& c, int n = 25) { return platform::suite::gUtilGeneral().AnchoFijo(c, n); }

// ---- Class-1 price from the net price ----

TEST(LogicaRetailPrecio1, ReversalCases) {
    // One net price with its taxes and percentages, and the class-1 price that must come back. An
    // empty `esperado` means that no price can be taken back, which is not the same as a price of
    // zero.
    struct Caso {
        const char* que;
        double neto, impuestos;
        std::vector<std::pair<int, double>> dto, rec;  // (1-based index, percent)
        bool vigente;
        std::optional<double> esperado;
    };
    // Taxes are subtracted and percentages divided out: 110 - 10 = 100, 80 / 0.80 = 100, and 99 /
    // 1.10 / 0.90 = 100. The four-decimal case also tells the order of the steps: with rounding at
    // each one, the surcharge first gives 9.3458 and then 9.6348, while the discount first gives
    // 10.3093 and then 9.6349. Discounts 4 and 5 depend on the offer being in force, 8 and 9 do
    // not.
    const Caso casos[] = {
        {"net price alone", 121, 0, {}, {}, true, 121},
        {"surcharge then discount", 99, 0, {{1, 10}}, {{1, 10}}, true, 100},
        {"internal taxes", 110, 10, {}, {}, true, 100},
        {"offer discount in force", 80, 0, {{4, 20}}, {}, true, 100},
        {"offer discount out of force", 80, 0, {{4, 20}}, {}, false, 80},
        {"discounts 7 to 9 always", 80, 0, {{9, 20}}, {}, false, 100},
        {"negative percentages skipped", 50, 0, {{2, -10}}, {{3, -5}}, true, 50},
        {"each step kept to four decimals", 10, 0, {{1, 3}}, {{1, 7}}, true, 9.6348},
        {"a discount of 100 takes nothing back", 80, 0, {{1, 100}}, {}, true, std::nullopt},
        {"nor one over 100", 80, 0, {{8, 150}}, {}, true, std::nullopt},
        {"an offer of 100 out of force is skipped", 80, 0, {{5, 100}}, {}, false, 80},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // A new set for each case, so no percentage is carried over from the one before.
        DescuentosArticulo d;
        // The table numbers discounts from 1 and the array from 0, so discount 4 is stored at
        // index 3.
        for (auto [i, v] : c.dto) d.dto[static_cast<size_t>(i - 1)] = Currency::FromDouble(v);
        for (auto [i, v] : c.rec) d.rec[static_cast<size_t>(i - 1)] = Currency::FromDouble(v);
        d.impuestos = Currency::FromDouble(c.impuestos);
        const std::optional<Currency> r = Precio1DesdeNeto(Currency::FromDouble(c.neto), d, c.vigente);
        // Both must have a price or both must have none. The ASSERT ends the whole test on a
        // mismatch, so `c.esperado` is not read below when it is empty.
        ASSERT_EQ(r.has_value(), c.esperado.has_value());
        // Compared as Currency, with the expected double converted the same way, so 9.6348 needs
        // no tolerance for binary fractions.
        if (r) EXPECT_EQ(*r, Currency::FromDouble(*c.esperado));
    }
}

TEST(LogicaRetailPrecio1, OfferWindow) {
    // A fixed day keeps the cases from depending on the clock. The 10:30 matters: an offer from
    // 14/12 to 14/12 would already be over if its end were taken as midnight and compared with the
    // hour.
    const ado::DateTime hoy = ado::DateTime::FromParts(2026, 12, 14, 10, 30);
    struct Caso {
        const char *desde, *hasta;
        bool vigente;
    } casos[] = {
        {"", "", true},
        {"  ", " ", true},
        {"01/12/2026", "31/12/2026", true},
        {"14/12/2026", "14/12/2026", true},  // today, whatever the hour
        {"01/11/2026", "13/12/2026", false},  // ended
        {"15/12/2026", "31/12/2026", false},  // not begun
        {"31/12/2026", "01/12/2026", false},  // reversed
        {"01/12/2026", "", false},            // one date only
        {"", "31/12/2026", false},
        {"01/12/2026", "no es fecha", false},
    };
    // Two blank dates mean no limit, so the offer is in force, but one blank or unreadable date
    // puts it out of force. The failure message shows the pair of dates, and EXPECT lets the other
    // cases run on.
    for (const Caso& c : casos)
        EXPECT_EQ(OfertaVigente(c.desde, c.hasta, hoy), c.vigente) << c.desde << " - " << c.hasta;
}

// ---- Statements ----

struct LogicaRetailCaso {
    // Given to the RegionalGuard in SetUp; its first letter also picks the suffix of the test's
    // name.
    const char* locale;
    // Opens the same database file again through the SQLite ODBC driver in place of the connection
    // the base fixture made.
    bool odbc;
};

// Gives each test the demo database as main connection, directly or through ODBC, and the regional
// settings of its case. A test builds its statements as text, compares them literally, and then
// passes them to Corren, which runs them and undoes them.
class LogicaRetailSentencias : public sessiontest::ConBaseDeDatos,
                               public testing::WithParamInterface<LogicaRetailCaso> {
protected:
    void SetUp() override {
        // The base goes first: the ODBC branch needs the path of the database it prepares.
        ConBaseDeDatos::SetUp();
        if (GetParam().odbc) {
            // The existing instances are released before the main connection is opened with the
            // other back end, so that the test does not go on with the earlier one.
            database::LiberaInstancias();
            AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
        }
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam().locale));
    }
    void TearDown() override {
        // Destroyed here by hand; as a member it would otherwise live until after the base
        // TearDown.
        regional_.reset();
        ConBaseDeDatos::TearDown();
    }
    // The statements run in one transaction of the main connection, rolled
    // back after `dentro` has looked at what they wrote.
    void Corren(const std::vector<std::string>& s, const std::function<void()>& dentro = {}) {
        auto& db = database::gDBPrincipal();
        db.IniciaTransaccion();
        bool fallo = false;
        long numero = 0;
        std::string lote, texto;
        // `fallo` and `texto` come back filled by the run. The lists passed here may hold empty
        // strings, and the run must still report no failure.
        session::GActualizarDatoScript(s, fallo, numero, false, false, lote, texto, false);
        // EXPECT and not ASSERT: an ASSERT would return from here and leave the transaction open.
        EXPECT_FALSE(fallo) << texto;
        // Called even after a failed run, and before the rollback, since afterwards there is
        // nothing left to look at.
        if (dentro) dentro();
        db.DeshaceTransaccion();
    }
    // The station's decimal separator, to write numbers as the user types them. With a comma, "21"
    // + S() + "5" is "21,5", and the statement must still say 21.5.
    std::string S() const { return std::string(1, platform::RegionalEstacion().separadorDecimal); }
    std::unique_ptr<platform::RegionalGuard> regional_;
};

// SQLite runs in both locales, ODBC in es_AR alone. The suffixes C, es_AR and es_AR_odbc keep the
// three names distinct, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Casos, LogicaRetailSentencias,
                         testing::Values(LogicaRetailCaso{"C", false}, LogicaRetailCaso{"es_AR.UTF-8", false},
                                         LogicaRetailCaso{"es_AR.UTF-8", true}),
                         [](const testing::TestParamInfo<LogicaRetailCaso>& i) {
                             return std::string(i.param.locale[0] == 'C' ? "C" : "es_AR") + (i.param.odbc ? "_odbc" : "");
                         });

// The item row of the retail window: the days box as Largo after the text
// fields (never the measure field nor the usual location), a hidden box
// writes 0 (also "Usa Talle"), the size defaults only with "Usa Talle",
// the UPDATE's condition after two blanks.
TEST_P(LogicaRetailSentencias, ItemRowRetailSwitches) {
    auto& db = database::gDBPrincipal();
    ado::Recordset tipos;
    // The condition is never true, so the recordset brings the table's columns without any row.
    db.AbrirRecordset("SELECT * FROM Quendaril WHERE 1=0", tipos);
    const std::string k = LogicaRetailK("19");
    EntradaFilaArticulo e;
    e.retail = true;
    e.codigo = k;
    e.modificacion = true;
    // Each field tries a rule: the blanks around the description stay and its quote is doubled,
    // the unit is filled to four characters, and the blank account takes `cuentaVentasDefecto`.
    // Largo 12 gives way to the 30 of `diasCaducidad`, and neither the location nor IDCategoria
    // reaches the UPDATE.
    e.campos = {{"IdArticulo", "19"},          {"descripcion", " Pan d'oro "}, {"CodigoBarra", "7790580123451"},
                {"IdUnidad", "UN"},            {"Largo", "12"},                {"Ubicacion_Habitual", "B-01"},
                {"TasaIVA", "21" + S() + "5"}, {"CuentaContable", " "},        {"IDCategoria", "ALMACEN, "}};
    // UsaSerie and UsaTalle have one flag false and the other true, and both write '0';
    // Suspendido, with both true, writes '1'.
    e.checks = {{"Suspendido", true, true}, {"UsaSerie", false, true}, {"UsaTalle", false, true}};
    e.cuentaVentasDefecto = "4.1.01";
    e.diasCaducidad = "30";
    e.usuario = "ADMIN";
    e.usaTalle = false;
    // A size is given although `usaTalle` is false: the UPDATE must leave out TalleDefault.
    e.talle = "42";
    // With equal costs the UPDATE has no FhUltimoCosto; the new article below goes from 0 to 10
    // and has it.
    e.costoNuevo = e.costoAnterior = Currency::FromInt(10);
    // The list starts with one empty string, which stays in front in the expected result; the
    // row's statement comes after it, followed by a new empty string.
    std::vector<std::string> s(1);
    std::string columna;
    AgregaFilaArticulo(s, tipos, e, columna);
    const std::string c = "'" + k + "'";
    EXPECT_THAT(s, testing::ElementsAre(
        "",
        "UPDATE Quendaril SET IdArticulo = " + c + ",descripcion = ' Pan d''oro ',CodigoBarra = '" +
            LogicaRetailK("7790580123451") + "',IdUnidad = 'UN  ',TasaIVA = 21.5,CuentaContable = '4.1.01',"
            "Largo = '30',Suspendido = '1',UsaSerie = '0',UsaTalle = '0',Usuario = 'ADMIN',ActualizaCosto = '0',"
            "InsumosPorPorcentaje = '0',DESDETRIGGER = '0'  Where IdArticulo = " + c,
        ""));
    Corren(s);

    // A new article with sizes: the usual location it shows, the defaults,
    // the creation and last-cost dates.
    const std::string k2 = LogicaRetailK("70009");
    // The same input is used again, so the days, user, size and new cost set above still apply.
    // The key written is this code, not the "19" still typed in the IdArticulo field.
    e.codigo = k2;
    e.modificacion = false;
    e.alta = true;
    e.campos = {{"IdArticulo", "19"}, {"Ubicacion_Habitual", " B-01 "}};
    e.checks = {{"UsaTalle", true, true}};
    e.usaTalle = true;
    e.color = "ROJO";
    e.sexo = "M";
    e.costoAnterior = Currency();
    // Goes into both FhUltimoCosto and FhAlta, in the same ISO form whatever the locale.
    e.fechaServidor = ado::DateTime::FromParts(2026, 12, 14, 9, 5, 7);
    // Emptied back to its starting state, so the UPDATE already run is not run again with the
    // INSERT.
    s.assign(1, "");
    AgregaFilaArticulo(s, tipos, e, columna);
    EXPECT_THAT(s, testing::ElementsAre(
        "",
        "INSERT INTO Quendaril (IdArticulo,Ubicacion_Habitual,Largo,UsaTalle,Usuario,ActualizaCosto,InsumosPorPorcentaje,"
        "TalleDefault,ColorDefault,SexoDefault,FhUltimoCosto,FhAlta,DESDETRIGGER) VALUES ('" + k2 + "','B-01','30','1',"
        "'ADMIN','0','0','42',"
        "'ROJO','M','2026-12-14T09:05:07','2026-12-14T09:05:07','0')",
        ""));
    db.CierraRecordset(tipos);
    Corren(s);
}

TEST_P(LogicaRetailSentencias, CategoriesUnitsComponentsAndTasks) {
    const std::string k = LogicaRetailK("19");
    std::vector<std::string> s(1);
    // The old categories are deleted first, so the list replaces them. Blank entries are skipped,
    // and "3" is filled on the left to '   3'.
    AgregaCategorias(s, k, {"", "3", " ", "5"});
    // "kg" is the base unit KG in another case, so its coefficient of 3 is dropped. Each remaining
    // pair is deleted before it is inserted, which lets a repeated save replace it.
    AgregaEquivalenciasUnidades(s, k, "KG", {UnidadCoeficiente{"CJ", "12"}, UnidadCoeficiente{"kg", "3"},
                                             UnidadCoeficiente{"BL", "0" + S() + "5"}});
    // An empty or zero coefficient is stored as 1, and a line with a blank unit is skipped even
    // though it has a 9. The row of KG to itself is added with 1 where the article does not have
    // it yet.
    AgregaEquivalenciasCodigosBarra(s, k, "KG", {UnidadCoeficiente{"PQ", ""}, UnidadCoeficiente{" ", "9"},
                                                 UnidadCoeficiente{"DOC", "0" + S() + "00"}, UnidadCoeficiente{}});
    // Components without a code or with quantity 0 are dropped, so 3 and 5 remain. The DELETE
    // touches only components that exist as articles, so free-text ones stay. A task needs a code,
    // but its blank minutes and seconds become 0.
    AgregaInsumosYTareas(s, k,
                         {LineaInsumo{" 3 ", "DESTORNILLADOR", "UN", "2", ""}, LineaInsumo{"4", "", "CJ", "0", ""},
                          LineaInsumo{"", "", "UN", "5", ""}, LineaInsumo{"5", "", "KG", "25", ""}},
                         {LineaTarea{"ETIQ", "ETIQUETADO D'ORO", "12", "30"}, LineaTarea{"CORT", "", "", ""},
                          LineaTarea{"", "SIN CODIGO", "1", "1"}},
                         true, Currency(), Currency::FromInt(10), FormaInsumos{false, false, true});
    const std::string c = "'" + k + "'";
    EXPECT_THAT(s, testing::ElementsAre(
        "",
        "DELETE V_MA_ARTCATREL WHERE IDARTICULO = " + c,
        "INSERT INTO V_MA_ARTCATREL (IDARTICULO,IDCATEGORIA) VALUES (" + c + ", '   3')",
        "INSERT INTO V_MA_ARTCATREL (IDARTICULO,IDCATEGORIA) VALUES (" + c + ", '   5')",
        "DELETE FROM S_TA_EQUIV WHERE IDARTICULO = " + c + " AND IDUNIDAD_EQUIV = 'KG  ' AND IDUNIDAD = 'CJ  '",
        "INSERT INTO S_TA_EQUIV (IDARTICULO,IDUNIDAD_EQUIV,IDUNIDAD,COEFICIENTE) VALUES (" + c + ",'KG  ','CJ  ',12)",
        "DELETE FROM S_TA_EQUIV WHERE IDARTICULO = " + c + " AND IDUNIDAD_EQUIV = 'KG  ' AND IDUNIDAD = 'BL  '",
        "INSERT INTO S_TA_EQUIV (IDARTICULO,IDUNIDAD_EQUIV,IDUNIDAD,COEFICIENTE) VALUES (" + c + ",'KG  ','BL  ',0.5)",
        "DELETE FROM S_TA_EQUIV WHERE IDARTICULO = " + c + " AND IDUNIDAD_EQUIV = 'KG  ' AND IDUNIDAD = 'PQ  '",
        "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD_EQUIV, IDUNIDAD, COEFICIENTE) VALUES (" + c + ",'KG  ','PQ  ',1)",
        "DELETE FROM S_TA_EQUIV WHERE IDARTICULO = " + c + " AND IDUNIDAD_EQUIV = 'KG  ' AND IDUNIDAD = 'DOC '",
        "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD_EQUIV, IDUNIDAD, COEFICIENTE) VALUES (" + c + ",'KG  ','DOC ',1)",
        "IF NOT EXISTS(SELECT * FROM S_TA_EQUIV WHERE IDARTICULO = " + c +
            " AND IDUNIDAD = 'KG  ' AND IDUNIDAD_EQUIV = 'KG  ' ) INSERT INTO S_TA_EQUIV "
            "(IDARTICULO,IDUNIDAD_EQUIV,IDUNIDAD,COEFICIENTE) VALUES (" + c + ",'KG  ','KG  ',1)",
        "DELETE FROM V_MA_INSUMOS WHERE IDARTICULO = " + c + " AND IDARTICULOINSUMO IN (SELECT IDARTICULO FROM Quendaril)",
        "INSERT INTO V_MA_INSUMOS (IDARTICULO,IDUNIDADinsumo,IDARTICULOINSUMO,CANTIDAD) VALUES (" + c + ",'UN  ','" +
            LogicaRetailK("3") + "',2)",
        "INSERT INTO V_MA_INSUMOS (IDARTICULO,IDUNIDADinsumo,IDARTICULOINSUMO,CANTIDAD) VALUES (" + c + ",'KG  ','" +
            LogicaRetailK("5") + "',25)",
        "DELETE FROM v_mA_insumostareas WHERE IDARTICULO = " + c,
        "INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO,IDTAREA,DESCRIPCION,MINUTOS,SEGUNDOS) VALUES (" + c +
            ",'ETIQ','ETIQUETADO D''ORO',12,30)",
        "INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO,IDTAREA,DESCRIPCION,MINUTOS,SEGUNDOS) VALUES (" + c +
            ",'CORT','',0,0)"));
    Corren(s);
}

TEST_P(LogicaRetailSentencias, SharedEquivalencesOncePerPairAndNotOverOwnUnits) {
    const std::string k = LogicaRetailK("70001");
    std::vector<std::string> s(1);
    // The second row repeats the pair KG to GR with 999, and the first one's 1000 must win. BL to
    // KG is a pair the article defines itself, so it must give no statement.
    const std::vector<EquivalenciaCompartida> filas = {
        {ado::Value(std::string("KG  ")), ado::Value(std::string("GR  ")), ado::Value(Currency::FromInt(1000))},
        {ado::Value(std::string("KG  ")), ado::Value(std::string("GR  ")), ado::Value(Currency::FromInt(999))},
        {ado::Value(std::string("BL  ")), ado::Value(std::string("KG  ")), ado::Value(Currency::FromInt(5))},
        {ado::Value(std::string("CJ  ")), ado::Value(std::string("KG  ")), ado::Value(Currency::FromDouble(2.5))},
    };
    // The own pairs go from each unit to the base, and "bl" matches 'BL  ' despite case and
    // padding. KG to GR has the base on the other side, so it is not one of them.
    AgregaEquivalenciasCompartidas(s, k, filas, ParesPropios("KG", {"bl", "", "KG"}));
    const std::string c = "'" + k + "'";
    // The guard before each INSERT, which leaves alone a pair already in the table.
    auto si = [&](const char* u, const char* e) {
        return "IF NOT EXISTS(SELECT * FROM S_TA_EQUIV WHERE IDARTICULO = " + c + " AND IDUNIDAD = '" + u +
               "' AND IDUNIDAD_EQUIV = '" + e + "') ";
    };
    EXPECT_THAT(s, testing::ElementsAre(
        "",
        si("KG  ", "GR  ") + "INSERT INTO S_TA_EQUIV (IdArticulo,IdUnidad,IDUNIDAD_EQUIV,Coeficiente,PARATODOS) VALUES (" + c +
            ",'KG  ','GR  ',1000,'1')",
        "",
        si("CJ  ", "KG  ") + "INSERT INTO S_TA_EQUIV (IdArticulo,IdUnidad,IDUNIDAD_EQUIV,Coeficiente,PARATODOS) VALUES (" + c +
            ",'CJ  ','KG  ',2.5,'1')",
        ""));
    Corren(s);
}

// 12 holds KG to GR (1000, its own) and its base unit becomes GR: the shared
// copies go in beside its rows, never over them.
TEST_P(LogicaRetailSentencias, SharedEquivalencesKeepThePairsTheArticleHolds) {
    const std::string k = LogicaRetailK("12");
    const std::string c = "IDARTICULO = '" + k + "'";
    auto& db = database::gDBPrincipal();
    // A column of one of its rows as the save's transaction sees it.
    auto fila = [&](const char* u, const char* e, const char* col) {
        // Opened on the connection that holds the transaction, so it sees rows not yet committed.
        ado::Recordset rs;
        rs.Open("SELECT " + std::string(col) + " FROM S_TA_EQUIV WHERE " + c + " AND IDUNIDAD = '" + u +
                    "' AND IDUNIDAD_EQUIV = '" + e + "'",
                db.gCnn);
        // A marker no column would hold, so a missing row cannot pass for an empty value.
        if (rs.Eof()) return std::string("<sin fila>");
        const ado::Value& v = rs(0L).GetValue();
        // A Bool is turned into 1 or 0 so that one expected text serves whether or not the column
        // comes back as Bool.
        if (v.type() == ado::Value::Type::Bool) return std::string(v.ToBool() ? "1" : "0");
        return v.AsText();
    };
    auto filas = [&] {
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) FROM S_TA_EQUIV WHERE " + c, db.gCnn);
        return rs(0L).GetValue().ToInt();
    };
    // The test means something only if the article starts with its own, not shared, KG to GR row;
    // otherwise it stops here.
    ASSERT_EQ(fila("KG  ", "GR  ", "PARATODOS"), "0");
    const auto antes = filas();
    std::vector<std::string> s(1);
    // The own pairs name BL and not KG, so the 999 is not filtered out beforehand: the check
    // inside the statement must protect the stored 1000. CJ to GR does not exist and must go in.
    AgregaEquivalenciasCompartidas(
        s, k,
        {{ado::Value(std::string("KG  ")), ado::Value(std::string("GR  ")), ado::Value(Currency::FromInt(999))},
         {ado::Value(std::string("CJ  ")), ado::Value(std::string("GR  ")), ado::Value(Currency::FromInt(20000))}},
        ParesPropios("GR", {"BL"}));
    // The checks run inside Corren because its rollback removes the new row.
    Corren(s, [&] {
        EXPECT_EQ(fila("KG  ", "GR  ", "PARATODOS"), "0");
        EXPECT_EQ(fila("KG  ", "GR  ", "COEFICIENTE"), "1000");
        EXPECT_EQ(fila("CJ  ", "GR  ", "PARATODOS"), "1");
        EXPECT_EQ(fila("CJ  ", "GR  ", "COEFICIENTE"), "20000");
        // Exactly one row more: KG to GR was neither replaced nor doubled.
        EXPECT_EQ(filas(), antes + 1);
    });
}

TEST_P(LogicaRetailSentencias, ListMembershipRows) {
    const std::string k = LogicaRetailK("19");
    ArticuloParaLista a;
    a.codigo = k;
    // Two prices are typed, in classes 1 and 2. The purchase list writes them as 5950.5 and 6545;
    // the sale list starts at class 4, so neither may appear there.
    a.precios = {"5950" + S() + "5", "6545", "", "", "", "", "", ""};
    a.politica = "";
    a.cuentaProveedor = "2002";
    a.descripcion = "DULCE D'ELIA";
    a.rubro = "5";
    a.tipo = "";
    a.unidad = "KG";
    a.utilidad = "40";
    // A blank percentage is written as 0, unlike a blank price, which is Null.
    a.dto = {"10", "", "", "", "", "", "", "", "2" + S() + "5"};
    a.rec = {"", "", "3"};
    a.codigoProveedor = "DDL-10";
    std::vector<std::string> s(1);
    // The 1 and the 0 in these two calls end up in ConIVA, and the list code " 1 " becomes '   1'.
    AgregaArticuloEnLista(s, {"LISTA MAYORISTA", " 1 ", true}, "V", 1, a);
    AgregaArticuloEnLista(s, {"MOLINOS SANTA ROSA S.A.", "0001", true}, "C", 0, a);
    s.push_back(SentenciaQuitaDeLista("V", k, "2"));
    const std::string c = "'" + k + "'";
    // The end of the values is the same for both kinds of list, from the price policy to the
    // supplier's code, in the order of the columns in `cola`.
    const std::string resto = "'    ','2002','DULCE D''ELIA','   5','    ','KG  ',0,40,"
                              "10,0,0,0,0,0,0,0,2.5,0,0,3,'" + LogicaRetailK("DDL-10") + "')";
    // A purchase list takes every class; a missing price stays empty (Null).
    const std::string valores = ",'" + k + "',5950.5,6545,Null,Null,Null,Null,Null,Null," + resto;
    const std::string cola = "POLITICAPRECIOS,CUENTAPROVEEDOR,DESCRIPCIONARTICULO,RUBRO,TIPO,IDUNIDAD,DESDETRIGGER,"
                             "UTILIDAD,DTO1,DTO2,DTO3,DTO4,DTO5,DTO6,DTO7,DTO8,DTO9,REC1,REC2,REC3,IDARTICULOPROVEEDOR";
    const std::string columnas = "IDARTICULO,PRECIO1,PRECIO2,PRECIO3,PRECIO4,PRECIO5,PRECIO6,PRECIO7,PRECIO8," + cola;
    // A sale list: the cost and the sale side (classes 4 to 8) only.
    EXPECT_THAT(s, testing::ElementsAre(
        "",
        "INSERT INTO Tormiral (IDLISTA,NOMBRE,TIPOLISTA,ConIVA,ModificaPrecios,IDARTICULO,COSTO,PRECIO4,PRECIO5,PRECIO6,"
        "PRECIO7,PRECIO8," + cola + ") VALUES ('   1','LISTA MAYORISTA','V',1,'0123','" + k +
            "',Null,Null,Null,Null,Null,Null," + resto,
        "",
        "INSERT INTO Tormiral (IDLISTA,NOMBRE,TIPOLISTA,ConIVA," + columnas +
            ") VALUES ('0001','MOLINOS SANTA ROSA S.A.','C',0" + valores,
        "",
        "DELETE Tormiral where tipolista='V' and idarticulo = " + c + " and idlista = '   2'"));
    // The membership queries name the same list code as the insert.
    EXPECT_EQ(ConsultaArticuloEnLista("V", k, " 1"),
              "Select * from Tormiral where tipolista = 'V' and idarticulo = " + c + " and idlista = '   1'");
    // A code already four characters long stays as it is.
    EXPECT_EQ(ConsultaFilaDeLista("C", "0001"), "Select top 1 * from Tormiral where tipolista = 'C' and idlista = '0001'");
    // The supplier code into the article's purchase rows.
    EXPECT_EQ(UpdatearListasP("19", "DDL-10B", "2002"),
              "UPDATE Tormiral SET IDARTICULOPROVEEDOR='" + LogicaRetailK("DDL-10B") + "' WHERE IDARTICULO=" + c +
                  " AND TIPOLISTA='C' AND CUENTAPROVEEDOR='2002'");
    // Article 19 is in list 2 of the demo: the delete runs first.
    std::vector<std::string> orden = {"", s.back(), s[1], s[3]};
    // Positions 1 and 3 are the sale and purchase inserts, with the empty strings between them
    // left out.
    Corren(orden);
}

}  // namespace
