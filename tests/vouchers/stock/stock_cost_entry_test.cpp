// The cost-of-goods entry of a voucher's stock movements: the motive and side
// by kind of movement, the statements of both modes on both back ends and in
// both locales, the account amounts, the entry numbers and the refusals.
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/cell_table.h"
#include "platform/ui/operator.h"
#include "vouchers/numbering/number_text.h"
#include "vouchers/numbering/statements.h"
#include "vouchers/stock/stock_cost_entry.h"
#include "vouchers/stock/stock_cost_entry_fixture.h"

namespace {

namespace ui = platform::ui;
namespace as = vouchers::asiento_stock;
using asientostocktest::ConAsientoStock;
using asientostocktest::Linea;
using asientostocktest::Renglon;

const std::string kArt1 = std::string(24, ' ') + "1";
const std::string kArt2 = std::string(24, ' ') + "2";
const std::string kArt3 = std::string(24, ' ') + "3";

// ---- The rules read without the database ----

// The kind of movement where the entry run does not show it: the setting that
// names the motive, the cost column, and the kinds that make no entry.
TEST(ReglasDelAsiento, MovimientoPorClaseYGrilla) {
    using M = as::Movimiento;
    struct Caso {
        int16_t tipoMov;
        const char* tc;
        bool diferencias;
        M::Clase clase;
        bool debe;
        int columna;
        M::Motivo motivo;
    };
    const Caso casos[] = {
        {1, "RM", false, M::Fija, true, 41, M::Remito},
        {1, "RM", true, M::Fija, false, 41, M::ElPasado},
        {5, "IR", false, M::Fija, false, 20, M::RecepcionOC},
        {5, "IR", true, M::Fija, true, 20, M::ElPasado},
        {0, " rmc ", false, M::Fija, false, 20, M::RecepcionOC},
        {7, "VS", false, M::Fija, true, 41, M::ElPasado},  // a kind without rule follows the type
        {99, "tkfc", false, M::CostoDeVentas, true, 41, M::ElPasado},
        {99, "NCFP", true, M::CostoDeVentas, false, 41, M::ElPasado},
        {99, "RM", false, M::SinAsiento, false, 41, M::ElPasado},
        {0, "OP", false, M::SegunSigno, false, 41, M::ElPasado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipoMov) + " " + c.tc + (c.diferencias ? " diferencias" : ""));
        const M m = as::MovimientoDe(c.tipoMov, c.tc, c.diferencias);
        EXPECT_EQ(m.clase, c.clase);
        if (c.clase == M::Fija || c.clase == M::CostoDeVentas) EXPECT_EQ(m.alDebe, c.debe);
        EXPECT_EQ(m.columnaCosto, c.columna);
        EXPECT_EQ(m.motivo, c.motivo);
    }
    // Invoices and notes carry no entry of their own but their cost of sales;
    // the consignment ones never.
    EXPECT_TRUE(as::SinAsientoPropio(" fc ", 0));
    EXPECT_FALSE(as::SinAsientoPropio("FC", 99));
    EXPECT_TRUE(as::SinAsientoPropio("lncc", 99));
    EXPECT_FALSE(as::SinAsientoPropio("RM", 0));
}

// The articles' values from a table in memory: one code under letter case
// and blanks, amounts typed with a decimal comma, the trailing empty row, a
// row alone and a row the grid lacks.
TEST(ReglasDelAsiento, ValoresDeLaGrilla) {
    ui::GrillaMemoria g(5, 42);
    g.SetFila(1, {"CEM-40", "", "", "", "", "", "", "", "1", "", "", "", "", "", "", "", "", "", "", "", "7"});
    g.SetFila(2, {"cem-40 ", "", "", "", "", "", "", "", "2"});
    g.SetFila(3, {"7", "", "", "", "", "", "", "", "3"});
    g.SetTextMatrix(1, 41, "100");
    g.SetTextMatrix(2, 41, "100,5");
    g.SetTextMatrix(3, 41, "2");
    const std::string cem = "CEM-40" + std::string(19, ' '), siete = std::string(24, ' ') + "7";
    const auto texto = [](const std::vector<as::ValorArticulo>& v) {
        std::string r;
        for (const auto& e : v) r += "[" + e.codigo + "]=" + e.importe.ToString() + " ";
        return r;
    };
    std::vector<as::ValorArticulo> v{{"viejo", {}}};
    as::ValoraArticulos(g, as::kColumnaCosto, 0, v);
    EXPECT_EQ(texto(v), "[" + cem + "]=301 [" + siete + "]=6 [" + std::string(25, ' ') + "]=0 ");
    as::ValoraArticulos(g, as::kColumnaPrecio, 1, v);
    EXPECT_EQ(texto(v), "[" + cem + "]=7 ");
    try {
        as::ValoraArticulos(g, as::kColumnaCosto, 5, v);
        ADD_FAILURE() << "a row the grid lacks";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 381);
    }
}

// A total below zero sends the motive's line to the other side; a line of
// zero is left out but keeps its sequence number.
TEST(ReglasDelAsiento, LineasDeUnTotalNegativo) {
    const auto c = [](const char* texto) { return *ado::Currency::Parse(texto); };
    int16_t secuencia = 5;
    const auto lineas =
        as::LineasDelAsiento("1.1.6.01", true, {{"5.1.01", c("-50.25")}, {"5.1.02", c("0")}, {"5.1.03", c("20")}},
                             secuencia);
    std::string texto;
    for (const auto& l : lineas)
        texto += l.cuenta + " " + std::to_string(l.secuencia) + (l.alDebe ? " D " : " H ") + l.importe.ToString() + "; ";
    EXPECT_EQ(texto, "1.1.6.01 5 H 30.25; 5.1.01 6 D 50.25; 5.1.03 8 H 20; ");
    EXPECT_EQ(secuencia, 9);
}

// ---- The kind of movement: motive, its account and side, cost column ----

class ClaseDeMovimiento : public ConAsientoStock {};

TEST_F(ClaseDeMovimiento, MotivoYLadoPorClaseYGrilla) {
    struct Caso {
        int16_t tipoMov;
        const char* tc;
        bool diferencias;        // the grid is "MSFlexGridDif"
        const char* motivo;      // the motive passed
        const char* motivoFinal;  // the motive the entry is made for
        const char* cuentaMotivo;
        bool debe;               // the motive's side
        const char* importe;     // 2 x cost (column 41: 10) or price (column 20: 7)
    };
    const Caso casos[] = {
        {1, "RM", false, "   5", "   1", "1.1.6.03", true, "20"},
        {1, "RM", true, "   5", "   5", "1.1.6.01", false, "20"},
        {2, "RM", false, "   5", "   2", "1.1.6.02", true, "20"},
        {2, "RM", true, "   5", "   5", "1.1.6.01", false, "20"},
        {3, "TR", false, "   5", "   3", "1.1.6.01", true, "20"},
        {3, "TR", true, "   4", "   4", "2.1.1.02", false, "20"},
        {4, "TR", false, "   5", "   3", "1.1.6.01", false, "20"},
        {4, "TR", true, "   4", "   4", "2.1.1.02", true, "20"},
        {5, "RMC", false, "   5", "   4", "2.1.1.02", false, "14"},
        {5, "RMC", true, "   5", "   5", "1.1.6.01", true, "14"},
        {99, "FC", false, "   1", "   1", "5.1.01", true, "20"},
        {99, "FC", true, "   1", "   1", "5.1.01", true, "20"},
        {99, "NC", false, "   1", "   1", "5.1.01", false, "20"},
        {0, "RMC", false, "   5", "   4", "2.1.1.02", false, "14"},
        {0, "RMC", true, "   5", "   5", "1.1.6.01", true, "14"},
        {0, "IR", false, "   5", "   5", "1.1.6.01", false, "20"},
        {0, "AJP", true, "   5", "   5", "1.1.6.01", false, "20"},
        {0, "si", false, "   5", "   5", "1.1.6.01", false, "20"},
        {0, "VS", false, "   5", "   5", "1.1.6.01", true, "20"},
        {0, "AJN", true, "   5", "   5", "1.1.6.01", true, "20"},
        {0, "RM", false, "   5", "   5", "1.1.6.01", true, "20"},   // stock sign -1
        {0, "TR", true, "   5", "   5", "1.1.6.01", true, "20"},
        {0, "AJ", false, "   5", "   5", "1.1.6.01", false, "20"},  // stock sign +1
        {0, "ZZ", false, "   5", "   5", "1.1.6.01", true, "20"},   // no such type: sign 0
    };
    Cuenta(kArt1, "1.1.6.01");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipoMov) + " " + c.tc + (c.diferencias ? " diferencias" : ""));
        Ejecuta("DELETE FROM MV_ASIENTOS");
        Nueva();
        Grilla({{"1", "2", "10", "7"}}, c.diferencias ? "MSFlexGridDif" : "MSFlexGrid2");
        if (std::string(c.tc) == "ZZ")
            op_.AnswerMsgBox(ui::vbOK).Text("El Tipo de Comprobante informado no existe en la tabla de comprobantes");
        Llamada l;
        l.tipoMov = c.tipoMov;
        l.tc = c.tc;
        l.motivo = c.motivo;
        l.esDebito = !c.debe;
        const std::string sql = Genera(l);
        ASSERT_FALSE(sql.empty());
        EXPECT_EQ(l.motivo, c.motivoFinal);
        EXPECT_EQ(l.esDebito, c.debe);
        Ejecuta_(sql);
        const std::string d = c.debe ? "D" : "H", h = c.debe ? "H" : "D";
        const std::string tc = c.tipoMov == 99 ? "CMV" : c.tc;
        EXPECT_EQ(l.tc, tc);
        EXPECT_THAT(Lineas(tc, l.nro), testing::ElementsAre(Linea{c.cuentaMotivo, d, c.importe},
                                                            Linea{"1.1.6.01", h, c.importe}));
        EXPECT_EQ(Col("MV_ASIENTOS", "MAX(CABNombre)"), c.motivoFinal);
    }
}

TEST_F(ClaseDeMovimiento, SinAsientoYArgumentosIntactos) {
    struct Caso {
        bool interruptor;
        int16_t tipoMov;
        const char* tc;
    };
    const Caso casos[] = {
        {false, 1, "RM"},  {true, 0, "FC"},   {true, 1, "tk"},  {true, 2, "FKFC"}, {true, 0, "NCP"},
        {true, 5, "ND"},   {true, 99, "FCC"}, {true, 0, "LNDC"}, {true, 99, "NCCP"}, {true, 99, "RM"},
    };
    Grilla({{"1", "2", "10", "7"}});
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipoMov) + " " + c.tc);
        Configura("AsientosXStock", c.interruptor ? "SI" : "NO");
        Nueva();
        Llamada l;
        l.tipoMov = c.tipoMov;
        l.tc = c.tc;
        l.motivo = "   5";
        l.esDebito = true;
        EXPECT_EQ(Genera(l), "");
        EXPECT_EQ(l.tc, c.tc);
        EXPECT_EQ(l.nro, "00000100");
        EXPECT_EQ(l.motivo, "   5");
        EXPECT_TRUE(l.esDebito);
        EXPECT_EQ(l.secuencia, 1);
        EXPECT_EQ(cls_->NroAsientoStock, 0);
    }
    EXPECT_EQ(Contar("MV_ASIENTOS"), 0);
}

TEST_F(ClaseDeMovimiento, ElMotivoPierdeSusApostrofes) {
    Cuenta(kArt1, "5.1.01");
    Grilla({{"1", "2", "10", ""}});
    Llamada l;
    l.motivo = "'5'";
    Ejecuta_(Genera(l));
    EXPECT_EQ(l.motivo, "5");
    EXPECT_EQ(Col("MV_ASIENTOS", "MAX(CABNombre)"), "5");
    EXPECT_EQ(Col("MV_ASIENTOS", "MAX(DETALLE)"), "AJUSTE DE INVENTARIO");
}

// ---- The statements of both modes, on both back ends and in both locales ----

class TextoDelAsiento : public ConAsientoStock, public testing::WithParamInterface<std::tuple<bool, const char*>> {
protected:
    void SetUp() override {
        ConAsientoStock::SetUp();
        if (std::get<0>(GetParam())) AbreOdbc();
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(std::get<1>(GetParam())));
        session::gCaja = "3";
        Nueva();
    }
    void TearDown() override {
        regional_.reset();
        ConAsientoStock::TearDown();
    }
    static std::string Columnas() {
        return "\r\nINSERT INTO MV_ASIENTOS (Cuenta,Secuencia,Mes_Operativo,[Numero Asiento],Fecha,FechaSubDiario,"
               "Detalle,TC,SUCURSAL,NUMERO,LETRA,PERIODO,Tipo_Reg,[DEBE-HABER],FechaHora_Grabacion,"
               "USUARIO_LOGEADO,Importe,Moneda,Cotizacion,CABImporte,CABCuenta,CABNombre,Unegocio,IdCajas)";
    }
    static std::string Valores(const std::string& cuenta, int sec, const std::string& lado, const std::string& importe,
                               const std::string& total, const std::string& nro) {
        return "'" + cuenta + "','" + std::to_string(sec) + "','3'," + nro +
               ",'20240315','20240315','REMITO A CLIENTE','RM','0001','00000100','R','2024','STOC','" + lado +
               "',<ahora>,'ADMIN'," + importe + ",'   1',1," + total + ",'1.1.6.03','   1','   1','   3'";
    }
    // A line of the row-by-row mode, its number written in.
    static std::string Insert(const std::string& cuenta, int sec, const std::string& lado, const std::string& importe,
                              const std::string& total, const std::string& nro) {
        return Columnas() + " VALUES (" + Valores(cuenta, sec, lado, importe, total, "'" + nro + "'") + ")";
    }
    // A line of the whole voucher, its number read from the one its
    // statements take.
    static std::string InsertDelNumeroTomado(const std::string& cuenta, int sec, const std::string& lado,
                                             const std::string& importe, const std::string& total) {
        return Columnas() + " SELECT " + Valores(cuenta, sec, lado, importe, total, "MAX([NUMERO ASIENTO])") +
               " FROM MV_ASIENTOS_NUMEROS WHERE TC = 'RM  ' AND SUCURSAL = '0001' AND NUMERO = '00000100' AND "
               "LETRA = 'R' AND MES_OPERATIVO = 3 AND PERIODO = 2024 AND TIPO_REG = 'STOC'";
    }
    std::unique_ptr<platform::RegionalGuard> regional_;
};

TEST_P(TextoDelAsiento, ComprobanteEntero) {
    Cuenta(kArt1, "1.1.6.01");
    Cuenta(kArt2, "5.1.02");
    // Quantities and costs as the station types them; the grid's trailing empty line.
    Grilla({{"1", "2", "10,25", ""}, {"2", "1", "4", ""}, {"", "", "", ""}});
    Llamada l;
    l.tc = "RM";
    l.letra = "R";
    l.tipoMov = 1;
    l.fecha = "15/03/2024";
    const std::string sql = Genera(l);
    // The number is taken by the first statement as the text runs.
    namespace nsql = vouchers::numeracion::sql;
    const nsql::ComprobanteDeAsiento cpte{"RM  ", "0001", "00000100", "R", {}};
    EXPECT_EQ(SinHora(sql), "\r\n" + nsql::TomaNumeroDeAsiento(3, 2024, "STOC", nsql::CondicionRegistro("STOC", 2024),
                                                                &cpte) +
                                InsertDelNumeroTomado("1.1.6.03", 1, "D", "24.5", "24.5") +
                                InsertDelNumeroTomado("1.1.6.01", 2, "H", "20.5", "24.5") +
                                InsertDelNumeroTomado("5.1.02", 3, "H", "4", "24.5"));
    EXPECT_EQ(l.secuencia, 4);
    EXPECT_TRUE(l.esDebito);
    EXPECT_EQ(cls_->NroAsientoStock, 0);
    Ejecuta_(sql);
    EXPECT_THAT(Lineas("RM", "00000100"), testing::ElementsAre(Linea{"1.1.6.03", "D", "24.5"},
                                                                 Linea{"1.1.6.01", "H", "20.5"},
                                                                 Linea{"5.1.02", "H", "4"}));
    EXPECT_EQ(Col("MV_ASIENTOS", "COUNT(*)", "MONEDA = 1 AND COTIZACION = 1 AND MES_OPERATIVO = 3 AND "
                                             "[NUMERO ASIENTO] = 1 AND PERIODO = 2024 AND TIPO_REG = 'STOC'"),
              "3");
    EXPECT_THAT(Col("MV_ASIENTOS", "MIN(FECHA)"), testing::StartsWith("2024-03-15"));

    EXPECT_EQ(Col("MV_ASIENTOS_NUMEROS", "COUNT(*)",
                  "TC = 'RM' AND SUCURSAL = '0001' AND NUMERO = '00000100' AND LETRA = 'R' AND [NUMERO ASIENTO] = 1"),
              "1");

    // The instance carries no number over: with the first entry gone, the
    // next whole-voucher entry is number 1 again.
    Ejecuta("DELETE FROM MV_ASIENTOS");
    Ejecuta("DELETE FROM MV_ASIENTOS_NUMEROS");
    l = Llamada{};
    l.tc = "RM";
    l.letra = "R";
    l.tipoMov = 1;
    Ejecuta_(Genera(l));
    EXPECT_EQ(NumerosDeAsiento("RM", "00000100"), "1");
}

TEST_P(TextoDelAsiento, RenglonPorRenglon) {
    Cuenta(kArt1, "1.1.6.01");
    Cuenta(kArt3, "1.1.6.01");
    Grilla({{"1", "2", "10,25", ""}, {"3", "2", "15,25", ""}});
    Llamada l;
    l.tc = "RM";
    l.letra = "R";
    l.motivo = "   1";
    l.soloRegistro = 1;
    const std::string primero = Genera(l);
    EXPECT_EQ(SinHora(primero),
              Insert("1.1.6.03", 1, "D", "20.5", "20.5", "1") + Insert("1.1.6.01", 2, "H", "20.5", "20.5", "1"));
    Ejecuta_(primero);

    Llamada l2;
    l2.tc = "RM";
    l2.letra = "R";
    l2.motivo = "   1";
    l2.soloRegistro = 2;
    const std::string segundo = Genera(l2);
    const std::string donde = " WHERE TC = 'RM  ' AND SUCURSAL = '0001' AND NUMERO = '00000100' AND LETRA = 'R'";
    EXPECT_EQ(segundo, "\r\nUPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + 30.5" + donde +
                           " AND CUENTA = '1.1.6.03' AND [DEBE-HABER] = 'D'"
                           "\r\nUPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + 30.5" +
                           donde + " AND CUENTA = '1.1.6.01' AND [DEBE-HABER] = 'H'");
    Ejecuta_(segundo);
    EXPECT_THAT(Lineas("RM", "00000100"),
                testing::ElementsAre(Linea{"1.1.6.03", "D", "51"}, Linea{"1.1.6.01", "H", "51"}));
    EXPECT_EQ(cls_->NroAsientoStock, 1);
    // The number was taken once, for the voucher.
    EXPECT_EQ(Col("MV_ASIENTOS_NUMEROS", "COUNT(*)", "TC = 'RM' AND NUMERO = '00000100' AND [NUMERO ASIENTO] = 1"),
              "1");
}

INSTANTIATE_TEST_SUITE_P(BackEndYLocale, TextoDelAsiento,
                         testing::Combine(testing::Bool(), testing::Values("C", "es_AR.UTF-8")),
                         [](const testing::TestParamInfo<std::tuple<bool, const char*>>& i) {
                             return std::string(std::get<0>(i.param) ? "Odbc" : "Sqlite") +
                                    (std::string(std::get<1>(i.param)) == "C" ? "_C" : "_esAR");
                         });

class ImportesPorCuenta : public ConAsientoStock {};

TEST_F(ImportesPorCuenta, LineasYTotales) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<std::string, const char*>> cuentas;
        std::vector<Renglon> renglones;
        std::vector<Linea> esperadas;
        int16_t secuencia;
    };
    const std::vector<Caso> casos = {
        {"one article on two rows in other letter case",
         {{"CEM-40", "5.1.01"}},
         {{"CEM-40", "1", "100", ""}, {"cem-40", "2", "100", ""}},
         {{"1.1.6.01", "H", "300"}, {"5.1.01", "D", "300"}},
         3},
        {"two articles of one account",
         {{kArt1, "5.1.01"}, {kArt2, "5.1.01"}},
         {{"1", "2", "10", ""}, {"2", "1", "5", ""}},
         {{"1.1.6.01", "H", "25"}, {"5.1.01", "D", "25"}},
         3},
        {"an article without account",
         {{kArt1, "5.1.01"}, {kArt2, nullptr}},
         {{"1", "2", "10", ""}, {"2", "3", "7", ""}},
         {{"1.1.6.01", "H", "20"}, {"5.1.01", "D", "20"}},
         3},
        {"a negative account beside a larger positive one",
         {{kArt1, "5.1.01"}, {kArt2, "5.1.02"}},
         {{"1", "-1", "30", ""}, {"2", "2", "50", ""}},
         {{"1.1.6.01", "H", "70"}, {"5.1.01", "H", "30"}, {"5.1.02", "D", "100"}},
         4},
        {"every amount zero",
         {{kArt1, "5.1.01"}, {kArt2, "5.1.02"}},
         {{"1", "0", "30", ""}, {"2", "4", "", ""}},
         {},
         4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta("DELETE FROM MV_ASIENTOS");
        Ejecuta("DELETE FROM MV_ASIENTOS_NUMEROS");
        Nueva();
        for (const auto& [art, cta] : c.cuentas) Cuenta(art, cta);
        Grilla(c.renglones);
        Llamada l;
        const std::string sql = Genera(l);
        EXPECT_EQ(l.secuencia, c.secuencia);
        EXPECT_EQ(sql.empty(), c.esperadas.empty());
        Ejecuta_(sql);
        EXPECT_EQ(Lineas("IR", "00000100"), c.esperadas);
        EXPECT_EQ(Col("MV_ASIENTOS", "COALESCE(SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE -IMPORTE END), 0)"),
                  "0");
        // No number is spent on an entry without lines.
        EXPECT_EQ(Col("MV_ASIENTOS_NUMEROS", "COUNT(*)"), c.esperadas.empty() ? "0" : "1");
        EXPECT_EQ(NumerosDeAsiento("IR", "00000100"), c.esperadas.empty() ? "<ninguno>" : "1");
    }
}

// ---- Entry numbers of the row-by-row mode ----

class NumeroDeAsiento : public ConAsientoStock {
protected:
    // An entry of another voucher that holds number `n` of March 2024 in the stock sub-diary.
    void Ocupado(int n) {
        Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO, "
                "CUENTA, [DEBE-HABER], IMPORTE, TIPO_REG) VALUES ('IR', '0001', '00000001', 'X', " +
                std::to_string(n) + ", 3, 2024, '1.1.6.01', 'D', 1, 'STOC')");
    }
    Llamada Renglon(int32_t fila, const std::string& nro) {
        Llamada l;
        l.soloRegistro = fila;
        l.nro = nro;
        return l;
    }
    std::string NumeroEn(const std::string& nro) {
        return Col("MV_ASIENTOS", "MAX([NUMERO ASIENTO])", "NUMERO = " + Lit(nro));
    }
};

TEST_F(NumeroDeAsiento, CadaPosteoTomaSuNumeroAlPrimerAsiento) {
    Cuenta(kArt1, "5.1.01");
    Cuenta(kArt2, "5.1.01");
    Ocupado(7);
    Grilla({{"1", "0", "10", ""}, {"2", "1", "5", ""}});

    // Row 1 is worth nothing: no number is taken for it.
    Llamada l = Renglon(1, "00000200");
    EXPECT_EQ(Genera(l), "");
    EXPECT_FALSE(cls_->AsientoStockNumerado);
    EXPECT_EQ(cls_->NroAsientoStock, 0);
    // The posting's first entry is row 2: it takes the next number.
    l = Renglon(2, "00000200");
    Ejecuta_(Genera(l));
    EXPECT_EQ(NumeroEn("00000200"), "8");

    // The next posting of the instance, begun at row 2 as well, takes its own.
    cls_->AsientoStockNumerado = false;
    l = Renglon(2, "00000201");
    Ejecuta_(Genera(l));
    EXPECT_EQ(NumeroEn("00000201"), "9");
    // Later rows of that posting keep it.
    l = Renglon(2, "00000201");
    Ejecuta_(Genera(l));
    EXPECT_EQ(NumeroEn("00000201"), "9");
    EXPECT_EQ(Col("MV_ASIENTOS", "MAX(IMPORTE)", "NUMERO = '00000201'"), "10");
}

// Two voucher classes building whole-voucher entries in turn, each text run
// after the other class's: every entry gets its own number, taken when it
// runs, none carried over from the class's previous voucher.
TEST_F(NumeroDeAsiento, DosClasesEnTurnoNoCompartenNumeros) {
    Cuenta(kArt1, "5.1.01");
    Grilla({{"1", "2", "10", ""}});
    Ocupado(7);
    vouchers::ClsCmnCptes otra;
    std::vector<std::string> textos;
    for (int v = 1; v <= 6; ++v) {
        Llamada l;
        l.nro = "0000030" + std::to_string(v);
        std::string texto = v % 2 ? Genera(l)
                                  : otra.GeneraAsientoStock(grid_, l.motivo, l.tc, l.suc, l.nro, l.letra, l.fecha,
                                                            l.esDebito, l.tipoMov, l.soloRegistro, l.secuencia);
        ASSERT_FALSE(texto.empty());
        textos.push_back(texto);
        // Each class's texts run in turn; the third class's text waits (built
        // before, run later).
        if (v >= 2) Ejecuta_(textos[v - 2]);
    }
    Ejecuta_(textos.back());
    std::vector<std::string> numeros;
    for (int v = 1; v <= 6; ++v) numeros.push_back(NumerosDeAsiento("IR", "0000030" + std::to_string(v)));
    EXPECT_EQ(numeros, (std::vector<std::string>{"8", "9", "10", "11", "12", "13"}));
}

TEST_F(NumeroDeAsiento, CostoDeVentasBajoUnNuevoNumeroCMV) {
    Cuenta(kArt1, "1.1.6.01");
    Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO, CUENTA, "
            "[DEBE-HABER], IMPORTE, TIPO_REG) VALUES ('CMV', '0001', '00000001', 'X', 3, 3, 2024, '5.1.01', 'D', 1, "
            "'CMV')");
    Grilla({{"1", "3", "10", ""}});
    // A counter sale of voucher FC A `nro`, its cost entry under a CMV number.
    const auto venta = [](const std::string& nro) {
        Llamada v;
        v.tc = "FC";
        v.nro = nro;
        v.letra = "A";
        v.motivo = "   1";
        v.tipoMov = 99;
        return v;
    };
    Llamada l = venta("00001234");
    const std::string sql = Genera(l);
    EXPECT_EQ(l.tc, "CMV");
    EXPECT_NE(l.nro, "00000001");
    Ejecuta_(sql);
    const std::string cond = "TC = 'CMV' AND NUMERO = " + Lit(l.nro);
    EXPECT_THAT(Lineas("CMV", l.nro),
                testing::ElementsAre(Linea{"5.1.01", "D", "30"}, Linea{"1.1.6.01", "H", "30"}));
    EXPECT_EQ(Col("MV_ASIENTOS", "COUNT(*)",
                  cond + " AND TC_ORIGEN = 'FC' AND CPTE_ORIGEN = '000100001234A' AND TIPO_REG = 'CMV' AND "
                         "[NUMERO ASIENTO] = 4 AND DETALLE = 'VENTA MOSTRADOR'"),
              "2");

    // The number is taken as the statements run: another station's entry
    // that took the proposed number between building and running them
    // leaves it to that station, and the lines go under the next one.
    Llamada otra = venta("00001235");
    const std::string segunda = Genera(otra);
    ASSERT_EQ(otra.tc, "CMV");
    const std::string propuesto = otra.nro;
    Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO, CUENTA, "
            "[DEBE-HABER], IMPORTE, TIPO_REG) VALUES ('CMV', " +
            Lit(otra.suc) + ", " + Lit(propuesto) + ", " + Lit(otra.letra) + ", 90, 3, 2024, '5.1.01', 'D', 1, 'CMV')");
    Ejecuta_(segunda);
    const std::string siguiente = vouchers::numeracion::texto::Ceros(std::stoll(propuesto) + 1, 8);
    EXPECT_EQ(Col("MV_ASIENTOS", "COUNT(*)", "TC = 'CMV' AND NUMERO = " + Lit(propuesto)), "1");
    EXPECT_THAT(Lineas("CMV", siguiente),
                testing::ElementsAre(Linea{"5.1.01", "D", "30"}, Linea{"1.1.6.01", "H", "30"}));
    EXPECT_EQ(Col("STK_NUMEROS_TOMADOS", "COUNT(*)"), "0");
}

// ---- Refusals told to the operator ----

class AvisosDelAsiento : public ConAsientoStock {};

TEST_F(AvisosDelAsiento, ComprobanteYaCargadoTipoDeRegistroYCuentaDeCosto) {
    Cuenta(kArt1, "5.1.01");
    Grilla({{"1", "2", "10", ""}});

    Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO, CUENTA, "
            "[DEBE-HABER], IMPORTE) VALUES ('IR', '0001', '00000100', 'X', 57, 3, 2024, '1.1.6.01', 'D', 1)");
    op_.AnswerMsgBox(ui::vbOK)
        .Text("El comprobante ya ha Sido Cargado. Asiento 03 - 000057")
        .Title("Aviso al Operador")
        .Style(ui::vbInformation);
    Llamada l;
    EXPECT_EQ(Genera(l), "");
    EXPECT_EQ(l.secuencia, 1);
    EXPECT_EQ(cls_->NroAsientoStock, 0);

    // A type whose sub-diary is not filled in: the record type's own error box
    // is left, and the record type comes back empty.
    Ejecuta("UPDATE MA_SUBDIARIOSCOMPROBANTES SET Subdiario = NULL WHERE TC = 'IR'");
    op_.AnswerMsgBox(ui::vbAbort).TextContains("(94)");
    op_.AnswerMsgBox(ui::vbOK)
        .Text("No se ha informado El Tipo de Registro que generara el Asiento, corrija esto desde configuracion y "
              "vuelva a intentarlo")
        .Title("Aviso al Operador")
        .Style(ui::vbInformation);
    l = Llamada{};
    l.nro = "00000101";
    EXPECT_EQ(Genera(l), "");

    op_.AnswerMsgBox(ui::vbOK)
        .Text("No se puede generar el asiento de Costo de mercaderia!.. no esta configurada la cuenta")
        .Title("Aviso al Operador")
        .Style(ui::vbInformation);
    Ejecuta("UPDATE V_TA_Input_Ventas SET COSTO_MERCADERIA = NULL WHERE IdMotivoVta = '   1'");
    l = Llamada{};
    l.tc = "FC";
    l.tipoMov = 99;
    l.motivo = "   1";
    EXPECT_EQ(Genera(l), "");
    EXPECT_TRUE(l.esDebito);
    EXPECT_EQ(l.tc, "CMV");
}

// A posting built as statements asks, once an entry of its voucher is found,
// whether another station stored the number meanwhile: then the posting
// tells the number used and the entry says nothing; else it is told as
// already loaded. The question is put only when an entry stands.
TEST_F(AvisosDelAsiento, YaCargadoPorOtraEstacionNoSeDiceDosVeces) {
    Cuenta(kArt1, "5.1.01");
    Grilla({{"1", "2", "10", ""}});
    int preguntas = 0;
    bool deOtra = false;
    cls_->NumeroGrabadoPorOtro = [&] {
        ++preguntas;
        return deOtra;
    };
    Llamada libre;
    EXPECT_NE(Genera(libre), "");
    EXPECT_EQ(preguntas, 0);

    Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO, CUENTA, "
            "[DEBE-HABER], IMPORTE) VALUES ('IR', '0001', '00000100', 'X', 57, 3, 2024, '1.1.6.01', 'D', 1)");
    deOtra = true;
    Llamada l;
    EXPECT_EQ(Genera(l), "");
    EXPECT_EQ(preguntas, 1);
    EXPECT_TRUE(op_.Asked().empty());

    deOtra = false;
    op_.AnswerMsgBox(ui::vbOK).Text("El comprobante ya ha Sido Cargado. Asiento 03 - 000057");
    l = Llamada{};
    EXPECT_EQ(Genera(l), "");
    EXPECT_EQ(preguntas, 2);
}

TEST_F(AvisosDelAsiento, UnErrorVaAlCuadroYAbandonarloNoDaSentencias) {
    Cuenta(kArt1, "5.1.01");
    Grilla({{"1", "2", "10", ""}});
    op_.AnswerMsgBox(ui::vbAbort);
    Llamada l;
    l.fecha = "31/02/2024";
    EXPECT_EQ(Genera(l), "");
    EXPECT_EQ(cls_->NroAsientoStock, 0);
    ASSERT_FALSE(op_.Asked().empty());
    EXPECT_THAT(Bitacora(), testing::HasSubstr("GenerarAsientoStock"));
}

}  // namespace
