// A stored voucher's article lines loaded into the articles grid: which lines
// are loaded and into which rows, the sheet notice and line limit, lines of
// another business unit, and whole rows read back cell by cell.
#include <string>
#include <tuple>
#include <vector>

#include "database/db_dll.h"
#include "items/window/save_statements.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/session_config.h"
#include "voucher_load_fixture.h"

namespace lineastest {

namespace ui = platform::ui;
using cargatest::Fila;
using cargatest::Llamada;
using platform::text::Trim;

// A line of an order made for the test.
struct LineaPedido {
    std::string articulo;
    int recepcion = 0;
};

template <class Base>
class ConLineas : public cargatest::ConCarga<Base> {
protected:
    void SetUp() override {
        cargatest::ConCarga<Base>::SetUp();
        this->host_->Vacia();
        session::gUnidadMedidaKG = "KG";
    }
    void TearDown() override {
        database::NombreEjecutable() = "quendaril";
        session::gRazonSocialPorUnidad = razonSocialPorUnidad_;
        session::gUnidadNegocio = unidadNegocio_;
        session::gUnidadMedidaKG = unidadKG_;
        cargatest::ConCarga<Base>::TearDown();
    }
    // An order of the customer 1001 with the given lines, one unit each.
    void Pedido(const std::string& nro, const std::vector<LineaPedido>& lineas) {
        this->Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, FECHA, CondicionIva, IdReparto, "
                      "Cotizacion) VALUES (" + this->Lit(nro) + ", 'NP', '1001', 'TITO ROMERO', '20241120', '1', 0, 1)");
        int sec = 0;
        for (const LineaPedido& l : lineas) {
            ++sec;
            this->Ejecuta("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, "
                          "DESCRIPCION, IDUNIDAD, IdUnidadBase, CANTIDAD, CantidadUd, CANTIDADAFACTURAR, IMPORTE, "
                          "IMPORTE_S_IVA, ALICIVA, Exento, Recepcion) VALUES ('NP', " + this->Lit(nro) + ", 0, " +
                          this->Lit(platform::suite::gUtilGeneral().AnchoFijo(l.articulo, 25)) + ", " +
                          std::to_string(sec) + ", 'LINEA " + std::to_string(sec) +
                          "', 'UN', 'UN', 1, 1, 1, 121, 100, 21, 0, " + std::to_string(l.recepcion) + ")");
        }
    }
    // n lines of the demo's first articles in turn.
    void Pedido(const std::string& nro, int n) {
        std::vector<LineaPedido> lineas;
        for (int i = 0; i < n; ++i) lineas.push_back({std::to_string(1 + i % 4)});
        Pedido(nro, lineas);
    }
    void Limite(const std::string& tc, int lineas) {
        this->Ejecuta("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = " + this->Lit(tc));
        this->Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CantLineas) VALUES (" + this->Lit(tc) + ", 'A', " +
                      std::to_string(lineas) + ")");
    }
    void CargaPedido(const std::string& nro, const std::string& destino) {
        this->host_->Vacia();
        Llamada l;
        l.tc = "NP";
        l.nro = nro;
        l.destino = destino;
        this->Carga(l);
    }
    void Aviso(int hojas, int porHoja) {
        this->op_.AnswerMsgBox(ui::vbOK)
            .Text("Recuerde que para facturar este pedido completo necesita " + std::to_string(hojas) +
                  " Hojas (El sistema tiene configurado " + std::to_string(porHoja) + " por hoja)")
            .Title("Aviso al operador")
            .Style(ui::vbInformation);
    }
    // The sequence (column 98) of every loaded row, "" for an empty one.
    std::vector<std::string> Secuencias() {
        std::vector<std::string> r;
        for (int f = 1; f < this->Articulos().Rows(); ++f) r.push_back(this->Articulos().TextMatrix(f, 98));
        return r;
    }
    static std::vector<std::string> DeUnoA(int n) {
        std::vector<std::string> r;
        for (int i = 1; i <= n; ++i) r.push_back(std::to_string(i));
        return r;
    }
    // Articles of type 2 belong to another business unit than the user's.
    void UnidadDeNegocio() {
        database::NombreEjecutable() = "Morlesca";
        session::gRazonSocialPorUnidad = true;
        session::gUnidadNegocio = "   1";
    }
    vouchers::ClsCmnCptes& Clase() { return this->host_->cls; }

private:
    bool razonSocialPorUnidad_ = session::gRazonSocialPorUnidad;
    std::string unidadNegocio_ = session::gUnidadNegocio;
    std::string unidadKG_ = session::gUnidadMedidaKG;
};

using LineasEnBackEnd = ConLineas<clasecptestest::ConClaseEnBackEnd>;
using LineasEnLocale = ConLineas<clasecptestest::ConClaseEnLocale>;

// ---- The sheet notice and the line limit ----

TEST_P(LineasEnBackEnd, SheetNoticeAndLineLimit) {
    struct Caso {
        int lineas;
        std::string destino;
        int limite;
        int hojas;  // 0: no notice
        int cargadas;
    };
    const Caso casos[] = {
        {45, "FC", 30, 2, 30}, {60, "FC", 30, 2, 30},     {61, "fc", 30, 3, 30},
        {45, "FP", 30, 2, 30}, {45, "RM", 30, 0, 30},     {45, "FC", 9999, 0, 45},
        {45, "FC", 0, 0, 45},  {30, "FC", 30, 0, 30},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.lineas) + " into " + c.destino + " at " + std::to_string(c.limite));
        const std::string nro = "00050000" + std::to_string(1000 + ++n) + "X";
        Pedido(nro, c.lineas);
        Limite(c.destino, c.limite);
        Clase().NPP_Cliente = "antes";
        Clase().NPP_IDCpte = "antes";
        if (c.hojas) Aviso(c.hojas, c.limite);
        CargaPedido(nro, c.destino);
        // The loaded lines in order, then one empty row.
        std::vector<std::string> esperadas = DeUnoA(c.cargadas);
        esperadas.push_back("");
        EXPECT_EQ(Secuencias(), esperadas);
        EXPECT_EQ(Clase().NPP_Cliente, c.hojas ? "1001" : "");
        EXPECT_EQ(Clase().NPP_IDCpte, c.hojas ? nro : "");
    }
}

TEST_P(LineasEnBackEnd, LinesKeptBackWhileInvoicingBySheets) {
    std::vector<LineaPedido> lineas;
    for (int i = 1; i <= 45; ++i) lineas.push_back({std::to_string(1 + i % 4), i == 2 || i == 5 ? -999 : 0});
    Pedido("000500001101X", lineas);
    Limite("FC", 30);
    Aviso(2, 30);
    CargaPedido("000500001101X", "FC");
    // Neither loaded nor counted: 30 others fill the sheet.
    std::vector<std::string> esperadas;
    for (int i = 1; i <= 32; ++i)
        if (i != 2 && i != 5) esperadas.push_back(std::to_string(i));
    esperadas.push_back("");
    EXPECT_EQ(Secuencias(), esperadas);

    // Without the sheet condition they load like any other.
    Limite("RM", 30);
    CargaPedido("000500001101X", "RM");
    std::vector<std::string> todas = DeUnoA(30);
    todas.push_back("");
    EXPECT_EQ(Secuencias(), todas);
}

TEST_P(LineasEnBackEnd, HeaderWithoutAccountTakesTheErrorPath) {
    Pedido("000500001102X", 45);
    this->Ejecuta("UPDATE V_MV_CPTE SET CUENTA = NULL WHERE IDCOMPROBANTE = '000500001102X'");
    Limite("FC", 30);
    Clase().NPP_Cliente = "antes";
    this->Responde(ui::vbAbort, "94");
    CargaPedido("000500001102X", "FC");
    EXPECT_EQ(Clase().NPP_Cliente, "antes");
    EXPECT_EQ(this->Articulos().Rows(), 2);  // nothing loaded
}

// ---- Rows ----

TEST_P(LineasEnBackEnd, RowsOfTheLoadedLines) {
    // A grid laid out with its header and one empty row takes 3 lines: 5 rows.
    Pedido("000500001103X", {{"1"}, {"5"}, {"1"}});
    CargaPedido("000500001103X", "FC");
    EXPECT_EQ(this->Articulos().Rows(), 5);
    EXPECT_EQ(Secuencias(), (std::vector<std::string>{"1", "2", "3", ""}));

    // "Arvendil" skips an article the grid already shows, except the line
    // that fills the first empty row.
    database::NombreEjecutable() = "ARVENDIL";
    CargaPedido("000500001103X", "FC");
    EXPECT_EQ(Secuencias(), (std::vector<std::string>{"1", "2", ""}));
    this->host_->Vacia();
    this->Articulos().SetTextMatrix(1, 0, "1");
    Llamada l;
    l.tc = "NP";
    l.nro = "000500001103X";
    this->Carga(l);
    EXPECT_EQ(Fila(this->Articulos(), 1, 1), "1");
    EXPECT_EQ(this->Articulos().TextMatrix(1, 98), "");  // left as it was
    EXPECT_EQ(Secuencias(), (std::vector<std::string>{"", "1", "2", ""}));

    // A grid whose last row holds an article gets the first line in a new row.
    database::NombreEjecutable() = "quendaril";
    this->host_->Vacia();
    this->Articulos().SetTextMatrix(1, 0, "XXXX");
    this->Carga(l);
    EXPECT_EQ(Secuencias(), (std::vector<std::string>{"", "1", "2", "3", ""}));
}

TEST_P(LineasEnBackEnd, LinesOfAnotherBusinessUnit) {
    UnidadDeNegocio();
    // The film (type 2) dropped: the bags take its row.
    Llamada l;
    l.tc = "FP";
    l.nro = "000200000032A";
    l.destino = "FC";
    this->host_->Vacia();
    this->Carga(l);
    EXPECT_EQ(this->Articulos().Rows(), 3);
    EXPECT_EQ(this->Articulos().TextMatrix(1, 0), "BOLSA-50X60");
    EXPECT_EQ(this->Articulos().TextMatrix(2, 0), "");

    // Made into FP or NCFP both keep their own rows.
    for (const char* destino : {"FP", "NCFP"}) {
        l.destino = destino;
        this->host_->Vacia();
        this->Carga(l);
        EXPECT_EQ(this->Articulos().Rows(), 4) << destino;
        EXPECT_EQ(this->Articulos().TextMatrix(1, 0), "PEBD-FILM") << destino;
        EXPECT_EQ(this->Articulos().TextMatrix(2, 0), "BOLSA-50X60") << destino;
    }

    // The last line dropped: its empty row stays before the closing one.
    Pedido("000500001104X", {{"BOLSA-50X60"}, {"PEBD-FILM"}});
    CargaPedido("000500001104X", "RM");
    EXPECT_EQ(Secuencias(), (std::vector<std::string>{"1", "", ""}));

    // A dropped line does not use up the sheet.
    std::vector<LineaPedido> lineas;
    for (int i = 1; i <= 31; ++i) lineas.push_back({i == 3 ? "PEBD-FILM" : "1"});
    Pedido("000500001105X", lineas);
    Limite("FC", 30);
    Aviso(2, 30);
    CargaPedido("000500001105X", "FC");
    std::vector<std::string> esperadas = DeUnoA(31);
    esperadas.erase(esperadas.begin() + 2);
    esperadas.push_back("");
    EXPECT_EQ(Secuencias(), esperadas);
}

// ---- Whole rows ----

TEST_P(LineasEnLocale, OrderInKilogramsMadeIntoAnInvoice) {
    Llamada l;
    l.tc = "NP";
    l.nro = "000100000220X";
    this->Carga(l);
    const auto& g = this->Articulos();
    ASSERT_EQ(g.Rows(), 6);
    struct Esperada {
        int col;
        const char *azucar, *taladro, *queso, *jamon;
    };
    const char* const reventa = "MERCADERIA DE REVENTA";
    const Esperada columnas[] = {
        {0, "12", "TAL-IMP13", "16", "18"},
        {1, "AZUCAR A GRANEL", "TALADRO PERCUTOR 13MM 750W IMPORTADO", "QUESO CREMOSO HORMA", "JAMON COCIDO FETEADO"},
        {5, "KG", "UN", "KG", "KG"},
        {70, "BL", "UN", "KG", "KG"},
        {98, "1", "2", "3", "4"},
        {8, "100", "1", "3,5", "1,5"},
        {11, "KG", "UN", "KG", "KG"},
        {12, "100", "1", "3,5", "1,5"},
        {17, "1000", "80000", "5593", "9350"},
        {30, "", "", "", ""},  // letter A without final prices
        {14, "0", "0", "5", "0"},
        {2, "0001", "0001", "0001", "0001"},
        {91, "0", "0", "0", "0"},
        {6, "", "", "", ""},  // no deposit asked
        {22, "0", "-1", "0", "0"},
        {23, "0", "0", "-1", "0"},
        {49, "0", "0", "0", "-1"},
        {79, "0", "0", "-1", "-1"},
        {64, "0", "0", "0", "0"},
        {10, "100", "1", "1", "1"},  // bags and kilograms: the line's own coefficient
        {33, "*", "*", "*", "*"},
        {62, reventa, reventa, reventa, reventa},
        {36, "10,5", "21", "21", "21"},
        {81, "1000", "80000", "5593", "9350"},
    };
    for (const Esperada& e : columnas) {
        EXPECT_EQ(g.TextMatrix(1, e.col), this->Coma(e.azucar)) << e.col;
        EXPECT_EQ(g.TextMatrix(2, e.col), this->Coma(e.taladro)) << e.col;
        EXPECT_EQ(g.TextMatrix(3, e.col), this->Coma(e.queso)) << e.col;
        EXPECT_EQ(g.TextMatrix(4, e.col), this->Coma(e.jamon)) << e.col;
    }
    EXPECT_EQ(Fila(g, 5, 120), std::string(119, '|'));
}

TEST_P(LineasEnLocale, EitherAutomaticLotSettingAsksForALot) {
    const bool ingreso = session::gLoteAutomaticoIngreso, ingresoOP = session::gLoteAutomaticoIngresoOP;
    Llamada l;
    l.tc = "NP";
    l.nro = "000100000220X";
    for (const auto& [uno, otro] : {std::pair{true, false}, std::pair{false, true}}) {
        session::gLoteAutomaticoIngreso = uno;
        session::gLoteAutomaticoIngresoOP = otro;
        this->host_->Vacia();
        this->Carga(l);
        for (int f = 1; f <= 4; ++f) EXPECT_EQ(this->Articulos().TextMatrix(f, 23), "-1") << f;
        EXPECT_EQ(this->Articulos().TextMatrix(2, 22), "-1");  // the series flag stays the article's
        EXPECT_EQ(this->Articulos().TextMatrix(1, 22), "0");
    }
    session::gLoteAutomaticoIngreso = ingreso;
    session::gLoteAutomaticoIngresoOP = ingresoOP;
}

TEST_P(LineasEnLocale, DeliveryNoteAppliedByItsOwnType) {
    this->Configura("EntregaParcialRemito", "SI");
    this->Ejecuta("UPDATE V_MV_CPTE SET IdReparto = 0 WHERE IDCOMPROBANTE = '000100000305X' AND TC = 'RM'");
    // An invoice made from the note took 4 kg of wire; an order of the same
    // number was invoiced for 10.
    for (const auto& [nro, origen, cantidad] : {std::tuple{"000100009001A", "RM", "4"}, {"000100009002A", "NP", "10"}}) {
        this->Ejecuta(std::string("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, ComprobanteOrigen, TcOrigen) "
                                  "VALUES ('") + nro + "', 'FC', '1001', '000100000305X', '" + origen + "')");
        this->Ejecuta(std::string("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, "
                                  "SECUENCIA, CANTIDAD) VALUES ('FC', '") + nro + "', 0, '                        6', 1, " +
                      cantidad + ")");
    }
    Llamada l;
    l.tc = "RM";
    l.nro = "000100000305X";
    this->host_->Vacia();
    this->Carga(l);
    EXPECT_EQ(this->Articulos().TextMatrix(1, 8), "25");  // nothing applied of the nails
    EXPECT_EQ(this->Articulos().TextMatrix(2, 8), "11");  // 15 less the note's own 4
}

TEST_P(LineasEnLocale, ArticleNotFoundAndUnknownType) {
    Pedido("000500001106X", {{"NO-EXISTE"}, {"2"}});
    this->Ejecuta("UPDATE Quendaril SET IDTIPO = '  99' WHERE IDARTICULO = '                        2'");
    this->Articulos().SetTextMatrix(1, 22, "x");
    Llamada l;
    l.tc = "NP";
    l.nro = "000500001106X";
    this->Carga(l);
    const auto& g = this->Articulos();
    // Not found: identity, quantities and amounts only.
    EXPECT_EQ(g.TextMatrix(1, 0), "NO-EXISTE");
    EXPECT_EQ(g.TextMatrix(1, 8), "1");
    EXPECT_EQ(g.TextMatrix(1, 17), "100");
    EXPECT_EQ(g.TextMatrix(1, 22), "x");  // as the row held it
    for (int c : {23, 49, 10, 33, 62, 81}) EXPECT_EQ(g.TextMatrix(1, c), "") << c;
    EXPECT_EQ(g.TextMatrix(1, 36), "21");  // the line's own stored rate
    // A type with no row: no description, the rest as usual.
    EXPECT_EQ(g.TextMatrix(2, 0), "2");
    EXPECT_EQ(g.TextMatrix(2, 62), "");
    EXPECT_EQ(g.TextMatrix(2, 36), "21");
}

// An article whose code begins with a letter, saved by the item window
// (left-aligned), beside the demo's article "4": a line finds "B4" whether it
// stores the code in 25 characters, in lower case, unpadded or after a blank.
TEST_P(LineasEnBackEnd, ArticleCodeBeginningWithALetter) {
    const std::string guardado = items::ventana::CodigoDeGrabacion("B4");
    this->Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, CODIGOBARRA) VALUES (" +
                  this->Lit(guardado) + ", 'BROCHA 4 PULGADAS', 'UN', '   1', " +
                  this->Lit(platform::suite::gUtilGeneral().AnchoFijo("7790000000404", 25)) + ")");
    Pedido("000500001108X", {{"B4"}, {"b4"}, {"B4"}, {"B4"}, {"4"}});
    const std::pair<int, const char*> guardados[] = {{3, "B4"}, {4, " B4"}};
    for (const auto& [sec, codigo] : guardados)
        this->Ejecuta("UPDATE V_MV_CPTEINSUMOS SET IDARTICULO = " + this->Lit(codigo) +
                      " WHERE IDCOMPROBANTE = '000500001108X' AND SECUENCIA = " + std::to_string(sec));
    CargaPedido("000500001108X", "FC");
    const auto& g = this->Articulos();
    ASSERT_EQ(Secuencias(), (std::vector<std::string>{"1", "2", "3", "4", "5", ""}));
    for (int f = 1; f <= 4; ++f) {
        SCOPED_TRACE("line " + std::to_string(f));
        EXPECT_EQ(Trim(g.TextMatrix(f, 0)), f == 2 ? "b4" : "B4");
        EXPECT_EQ(g.TextMatrix(f, 33), "*") << "found";
        EXPECT_EQ(g.TextMatrix(f, 62), "MERCADERIA DE REVENTA");
        EXPECT_EQ(Trim(g.TextMatrix(f, 80)), "7790000000404") << "the bar code of B4's own row";
    }
    EXPECT_EQ(Trim(g.TextMatrix(5, 0)), "4");
    EXPECT_EQ(Trim(g.TextMatrix(5, 80)), "7798012345044");
}

// In a sales program that takes batches on entry, the line of article "A4"
// (its code in 25 characters) loads that article, not article 4 with an
// empty batch; "12A4" is no batch 12 either.
TEST_P(LineasEnBackEnd, ArticleCodeShapedLikeABatchPrefix) {
    for (const char* codigo : {"A4", "12A4"})
        this->Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, CODIGOBARRA) VALUES (" +
                      this->Lit(items::ventana::CodigoDeGrabacion(codigo)) + ", 'ARTICULO " + codigo +
                      "', 'UN', '   1', " + this->Lit(items::ventana::CodigoDeGrabacion(std::string("779") + codigo)) +
                      ")");
    database::NombreEjecutable() = "Morlesca";
    session::gLoteAutomaticoIngreso = true;
    Pedido("000500001109X", {{"A4"}, {"12A4"}, {"4"}});
    CargaPedido("000500001109X", "FC");
    const auto& g = this->Articulos();
    ASSERT_EQ(Secuencias(), (std::vector<std::string>{"1", "2", "3", ""}));
    EXPECT_EQ(Trim(g.TextMatrix(1, 80)), "779A4");
    EXPECT_EQ(Trim(g.TextMatrix(2, 80)), "77912A4");
    EXPECT_EQ(Trim(g.TextMatrix(3, 80)), "7798012345044");
}

TEST_P(LineasEnLocale, NullQuantityIsTheLoadersError) {
    Pedido("000500001107X", {{"1"}, {"2"}});
    this->Ejecuta("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = NULL WHERE IDCOMPROBANTE = '000500001107X' AND SECUENCIA = 1");
    // Abort: the load ends at the first line.
    this->Responde(ui::vbAbort, "94");
    CargaPedido("000500001107X", "FC");
    EXPECT_EQ(this->Articulos().TextMatrix(1, 0), "");
    EXPECT_EQ(this->Articulos().Rows(), 2);
    // Ignore: the next step goes on; the sum of the quantity cell fails too.
    this->Responde(ui::vbIgnore, "94");
    this->Responde(ui::vbIgnore, "13");
    CargaPedido("000500001107X", "FC");
    EXPECT_EQ(this->Articulos().TextMatrix(1, 0), "");  // the identity's cells go with the failed step
    EXPECT_EQ(this->Articulos().TextMatrix(1, 17), "100");
    EXPECT_EQ(this->Articulos().TextMatrix(2, 0), "2");
    EXPECT_EQ(this->Articulos().TextMatrix(2, 8), "1");
}

INSTANTIATE_TEST_SUITE_P(BackEnds, LineasEnBackEnd, testing::Bool(), clasecptestest::NombreBackEnd);
INSTANTIATE_TEST_SUITE_P(Locales, LineasEnLocale, voucherstest::kLocales, voucherstest::NombreLocale);

}  // namespace lineastest
