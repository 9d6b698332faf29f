// The retail window's sale-price-lists grid and freight charge on the demo
// database in the retail configuration (sale class 4 "VENTA", survey 5,
// suggested 6, offer 7, quantity offers as discounts): filling the prices sub-tab of the cola (article 14),
// the ungroup button and the group-detail layout, the class keys that stop
// the load, lists never shown, groups, the column widths, the freight by
// tariff, and a clerk's walk that changes nothing. PNGs of both layouts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "items/services/rounding.h"
#include "items/window/clerk_harness.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using items::ventana::FrmMA_ArticulosSuper;

class GrillaVentas : public itemstest::VentanaRetail, public testing::WithParamInterface<const char*> {
protected:
    void BaseAbierta() override {
        for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"ClasePrecioVenta", "4"}, {"NOM_PCLASE4", "VENTA"}, {"ClasePrecioCompulsa", "5"},
                 {"NOM_PCLASE5", "Compulsa"}, {"ClasePrecioSugerido", "6"}, {"NOM_PCLASE6", "Sugerido"},
                 {"ClasePrecioOferta", "7"}, {"NOM_PCLASE7", "Oferta"}, {"RespetarMKUP", "NO"},
                 {"OfertaPorDescuento", "SI"}})
            Configura(clave, valor);
        Ajusta();
        redondeo_ = items::gRedondeo;
        decimales_ = items::gCantDecimalesArticulos;
        items::LeeRedondeoArticulos();
    }
    void TearDown() override {
        items::gRedondeo = redondeo_;
        items::gCantDecimalesArticulos = decimales_;
        VentanaRetail::TearDown();
    }
    const char* Locale() const override { return GetParam(); }
    // Configuration of one test, before the window opens.
    virtual void Ajusta() {}

    // The window with the cola's fields as its load leaves them.
    FrmMA_ArticulosSuper& ConCola() {
        auto& w = Abre();
        Pon("IdArticulo", "14");
        Pon("Costo", "1990");
        // The supplier's list price that, with the freight of the tariff, gives that cost.
        Pon("precio1", "1904" + S() + "8");
        Pon("TasaIVA", "21");
        Pon("Kilos", "2" + S() + "4");
        Pon("M3", "0" + S() + "0035");
        Pon("IdTarifaFlete", "KG");
        return w;
    }
    platform::ui::FlexGrid& G() { return *InteriorRetail::MSFlexGrid6(*w_); }
    std::vector<std::string> Columna(int c) {
        std::vector<std::string> r;
        for (int f = 0; f < G().Rows(); ++f) r.push_back(G().TextMatrix(f, c));
        return r;
    }
    std::vector<std::string> Fila(int f) {
        std::vector<std::string> r;
        for (int c = 0; c < G().Cols(); ++c) r.push_back(G().TextMatrix(f, c));
        return r;
    }
    std::string IdDe(const std::string& lista) {
        ado::Recordset rs;
        rs.Open("SELECT ID FROM Tormiral WHERE IDARTICULO = '                       14' AND TIPOLISTA = 'V' AND IDLISTA = '" +
                    lista + "'",
                directa_);
        return rs("ID").GetValue().ToString();
    }
    void Foto(const char* nombre) {
        w_->show();
        QApplication::processEvents();
        const QString carpeta = testsupport::CarpetaDeFotos();
        EXPECT_TRUE(w_->grab().toImage().save(carpeta + nombre, "PNG"));
    }
    std::string D(std::string s) const {
        for (char& c : s)
            if (c == '.') c = S()[0];
        return s;
    }

    float redondeo_ = 0, decimales_ = 0;
};

TEST_P(GrillaVentas, PestanaDePreciosDeLaColaYSuGrupo) {
    auto& w = ConCola();
    EXPECT_TRUE(G().isHidden());
    w.DatosTab1();
    ASSERT_FALSE(G().isHidden());
    ASSERT_EQ(G().Cols(), 16);
    EXPECT_THAT(Fila(0), testing::ElementsAre("LISTA O GRUPO", "MKTEORICO", "MK REAL", "VENTA", "Compulsa ",
                                              "Sugerido ", "Oferta ", "Oferta_Desde", "Oferta_Hasta", "Cant. 1",
                                              "% Desc. 1", "Cant. 2", "% Desc. 2", "ConIVA", "", "ID"));
    // Lists by code (the group "" a list), then the groups by name, the one
    // of three with its two empty rows; the base list and the purchase lists
    // never.
    EXPECT_THAT(Columna(0), testing::ElementsAre("LISTA O GRUPO", "LISTA DELIVERY", "LISTA WEB", "LISTA MOSTRADOR",
                                                 "LISTA EMPLEADOS", "MAYORISTAS", "MINORISTAS", "SUPER", "", "", "",
                                                 ""));
    EXPECT_THAT(Columna(14), testing::ElementsAre("", "L", "L", "L", "L", "G", "G", "G", "", "", "", ""));
    // Mark-ups follow the prices (RespetarMKUP off), the sale prices are
    // rounded to the step 0.05; with VAT the net price counts. Mark-ups,
    // prices and discounts in one form, with their decimals; quantities and
    // dates as they are.
    EXPECT_THAT(Fila(2), testing::ElementsAre("LISTA WEB", D("50.00"), D("50.00"), D("2985.00"), D("2990.00"),
                                              D("3100.00"), D("2790.00"), "15/12/2026", "15/01/2027", "", "", "", "",
                                              "NO", "L", IdDe("  21")));
    EXPECT_THAT(Fila(5), testing::ElementsAre("MAYORISTAS", D("40.00"), D("19.83"), D("2885.50"), D("2950.00"),
                                              D("2999.00"), D("2690.00"), "01/12/2026", "31/12/2026", "6", D("5.00"),
                                              "12", D("8.00"), "SI", "G", IdDe("   1")));
    EXPECT_THAT(Fila(6), testing::ElementsAre("MINORISTAS", D("60.00"), D("62.50"), D("3233.75"), D("3300.00"),
                                              D("3299.00"), D("0.00"), "", "", "", "", "", "", "NO", "G",
                                              IdDe("   2")));
    EXPECT_THAT(Fila(7), testing::ElementsAre("SUPER", D("35.00"), D("35.00"), D("2686.50"), D("2700.00"),
                                              D("2750.00"), D("0.00"), "", "", "24", D("10.00"), "", "", "NO", "G",
                                              IdDe("  22")));
    // The freight by weight: 2.4 kilos at 35.5.
    EXPECT_EQ(T("precio2"), D("85.20"));
    EXPECT_EQ(InteriorRetail::LblDescFlete(w)->text().toStdString(), D("Interior por kilo (K 35.5 X 2.4)"));

    // A recalculation keeps the marks of the cells (the draft comparison's).
    G().SetRow(5);
    G().SetCol(3);
    G().SetCellForeColor(192);
    G().SetCellFontBold(true);
    G().SetCol(1);
    w.CalculaUtilidadGrid();
    EXPECT_EQ(G().ColorTextoDeCelda(5, 3), 192);
    EXPECT_TRUE(G().NegritaDeCelda(5, 3));
    EXPECT_EQ(G().TextMatrix(5, 3), D("2885.50"));

    // Columns by title over the grid as loaded.
    std::string mk = " mk real ", nada = "Nada";
    EXPECT_EQ(w.IndiceGrid6(mk), 2);
    EXPECT_EQ(w.IndiceGrid6(nada), 17);
    EXPECT_EQ(w.ColGrid("oferta_hasta"), 8);
    EXPECT_EQ(w.ColGrid(nada), -1);

    // Widths: the name 2000, kind and identifier hidden, "VENTA" at least ten X.
    QFont letra = G().font();
    letra.setBold(true);
    const QFontMetrics m(letra);
    const long diezX = static_cast<long>(platform::ui::PixelsToTwips(m.horizontalAdvance(QString(10, 'X'))));
    // Every title fits its column.
    for (int c = 0; c < 14; ++c)
        EXPECT_GE(platform::ui::TwipsToPixels(G().ColWidth(c)),
                  m.horizontalAdvance(QString::fromStdString(G().TextMatrix(0, c))))
            << G().TextMatrix(0, c);
    EXPECT_EQ(G().ColWidth(0), 2000);
    EXPECT_EQ(G().ColWidth(14), 0);
    EXPECT_EQ(G().ColWidth(15), 0);
    EXPECT_GE(G().ColWidth(3), diezX + 100);
    Foto("FrmMA_ArticulosSuper_listas_ventas.png");

    // The ungroup button over the right end of the group's name only.
    G().SetRow(1);
    G().SetCol(0);
    EXPECT_TRUE(InteriorRetail::cmdDesagrupar(w)->isHidden());
    G().SetRow(7);
    G().SetCol(1);
    EXPECT_TRUE(InteriorRetail::cmdDesagrupar(w)->isHidden());
    G().SetCol(0);
    ASSERT_FALSE(InteriorRetail::cmdDesagrupar(w)->isHidden());
    const QRect b = InteriorRetail::cmdDesagrupar(w)->geometry();
    const int derecha = G().x() + platform::ui::TwipsToPixels(G().CellLeft() + G().CellWidth());
    EXPECT_NEAR(b.right() + 1, derecha, 2);
    EXPECT_NEAR(b.top(), G().y() + platform::ui::TwipsToPixels(G().CellTop()), 1);
    EXPECT_EQ(InteriorRetail::cmdDesagrupar(w)->toolTip().toStdString(), "Desagrupar");

    InteriorRetail::cmdDesagrupar(w)->click();
    EXPECT_TRUE(InteriorRetail::cmdDesagrupar(w)->isHidden());
    ASSERT_EQ(G().Cols(), 12);
    EXPECT_THAT(Fila(0), testing::ElementsAre("LISTA O GRUPO", "MKTEORICO", "MK REAL", "VENTA", "Compulsa ",
                                              "Sugerido ", "Oferta ", "Oferta_Desde", "Oferta_Hasta", "ConIVA", "",
                                              "ID"));
    std::vector<std::string> filas;
    for (int f = 1; f < G().Rows(); ++f)
        if (!G().TextMatrix(f, 0).empty()) filas.push_back(G().TextMatrix(f, 0) + "/" + G().TextMatrix(f, 10));
    EXPECT_THAT(filas, testing::UnorderedElementsAre("LISTA DELIVERY/L", "LISTA WEB/L", "LISTA MOSTRADOR/L",
                                                     "LISTA EMPLEADOS/L", "SUPER CENTRO/L", "SUPER NORTE/L",
                                                     "SUPER SUR/L", "MAYORISTAS/G", "MINORISTAS/G"));
    Foto("FrmMA_ArticulosSuper_listas_ventas_grupo.png");
}

// A clerk walks the window after the prices sub-tab was filled: no cell, no
// field and no table changes.
TEST_P(GrillaVentas, RecorridoDelEmpleadoNoCambiaLaGrilla) {
    // Leaving the bar-code box of an article without picture asks for a code
    // to download one; the clerk cancels it.
    op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
    auto& w = ConCola();
    w.DatosTab1();
    std::vector<std::vector<std::string>> antes;
    for (int f = 0; f < G().Rows(); ++f) antes.push_back(Fila(f));
    const std::string flete = T("precio2");
    const itemstest::clerk::Foto tablas = itemstest::clerk::Fotografia(db_.path());
    itemstest::clerk::Empleado e(w);
    e.Muestra();
    e.RecorreTodo();
    for (int f = 0; f < G().Rows(); ++f) EXPECT_EQ(Fila(f), antes[static_cast<size_t>(f)]) << f;
    EXPECT_EQ(T("precio2"), flete);
    EXPECT_THAT(itemstest::clerk::Diferencias(tablas, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
}

TEST_P(GrillaVentas, GruposSinListasYTitulos) {
    // A second group whose list falls between SUPER's by name, a group named
    // with an apostrophe, a list without group as ''.
    Ejecuta("INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('  26', 'SUPER ESTE', 'V', 'ZONA')");
    Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, Utilidad, PRECIO4) "
            "VALUES ('  26', 'SUPER ESTE', '                       14', 'V', 0, 1990, 10, 2189)");
    Ejecuta("UPDATE TormiralCAB SET GRUPO = 'D''Ambrosio' WHERE GRUPO = 'SUPER'");
    auto& w = ConCola();
    w.DatosTab1();
    EXPECT_THAT(Columna(0), testing::ElementsAre("LISTA O GRUPO", "LISTA DELIVERY", "LISTA WEB", "LISTA MOSTRADOR",
                                                 "LISTA EMPLEADOS", "D'Ambrosio", "", "", "MAYORISTAS", "MINORISTAS",
                                                 "ZONA", "", ""));
    G().SetRow(5);
    G().SetCol(0);
    ASSERT_FALSE(InteriorRetail::cmdDesagrupar(w)->isHidden());
    InteriorRetail::cmdDesagrupar(w)->click();
    std::vector<std::string> filas;
    for (int f = 1; f < G().Rows(); ++f)
        if (!G().TextMatrix(f, 0).empty()) filas.push_back(G().TextMatrix(f, 0) + "/" + G().TextMatrix(f, 10));
    EXPECT_THAT(filas, testing::UnorderedElementsAre("LISTA DELIVERY/L", "LISTA WEB/L", "LISTA MOSTRADOR/L",
                                                     "LISTA EMPLEADOS/L", "SUPER CENTRO/L", "SUPER NORTE/L",
                                                     "SUPER SUR/L", "MAYORISTAS/G", "MINORISTAS/G", "ZONA/G"));
    // The other group keeps its button.
    for (int f = 1; f < G().Rows(); ++f)
        if (G().TextMatrix(f, 0) == "ZONA") G().SetRow(f);
    G().SetCol(1);
    G().SetCol(0);
    EXPECT_FALSE(InteriorRetail::cmdDesagrupar(w)->isHidden());

    // An article in no sale list: two empty rows, ten untitled columns.
    Pon("IdArticulo", "102");
    w.DatosTab1();
    EXPECT_FALSE(G().isHidden());
    EXPECT_EQ(G().Rows(), 2);
    EXPECT_EQ(G().Cols(), 10);
    EXPECT_THAT(Fila(0), testing::Each(""));
}

class GrillaSinDescuentos : public GrillaVentas {
    void Ajusta() override { Configura("OfertaPorDescuento", "NO"); }
};

TEST_P(GrillaSinDescuentos, ColumnasDeCantidadConSusNombres) {
    auto& w = ConCola();
    w.DatosTab1();
    EXPECT_THAT(Fila(0), testing::ElementsAre("LISTA O GRUPO", "MKTEORICO", "MK REAL", "VENTA", "Compulsa ",
                                              "Sugerido ", "Oferta ", "Oferta_Desde", "Oferta_Hasta", "CantidadOf2",
                                              "Precio9", "CantidadOf3", "Precio10", "ConIVA", "", "ID"));
    EXPECT_EQ(G().TextMatrix(5, 9), "6");
}

// Prices follow the mark-ups (RespetarMKUP on) while the grid loads; with
// "RespetarVentaSobreMKUP" the stored prices stay and the mark-ups follow.
class GrillaRespetaMarkup : public GrillaVentas {
    void Ajusta() override { Configura("RespetarMKUP", "SI"); }
};

TEST_P(GrillaRespetaMarkup, PreciosDesdeElMarkup) {
    auto& w = ConCola();
    w.DatosTab1();
    // 1990 + 45% = 2885.5, with VAT 21: 3491.455, rounded up to 0.05.
    EXPECT_EQ(G().TextMatrix(5, 3), D("3491.50"));
    EXPECT_EQ(G().TextMatrix(6, 3), D("3233.75"));
}

class GrillaRespetaVenta : public GrillaVentas {
    void Ajusta() override {
        Configura("RespetarMKUP", "SI");
        Configura("RespetarVentaSobreMKUP", "SI");
        Configura("CantidadDecimalesMarkup", "3");
    }
};

TEST_P(GrillaRespetaVenta, MarkupsDesdeLosPrecios) {
    auto& w = ConCola();
    std::string grupo;
    w.CargarListasDeVentas(grupo);
    EXPECT_EQ(G().TextMatrix(5, 2), D("19.835"));
    EXPECT_EQ(G().TextMatrix(5, 3), D("2885.50"));
    EXPECT_EQ(G().TextMatrix(6, 2), D("62.500"));
}

INSTANTIATE_TEST_SUITE_P(Locales, GrillaVentas, ::testing::Values("C", "es_AR.UTF-8"));
INSTANTIATE_TEST_SUITE_P(Locales, GrillaSinDescuentos, ::testing::Values("C"));
INSTANTIATE_TEST_SUITE_P(Locales, GrillaRespetaMarkup, ::testing::Values("C", "es_AR.UTF-8"));
INSTANTIATE_TEST_SUITE_P(Locales, GrillaRespetaVenta, ::testing::Values("es_AR.UTF-8"));

// The four class keys: one missing stops the load silently, one outside 1 to
// 8 names its key and value in the loader's error dialog; no statement runs
// and the grid stays hidden at 2 rows and 10 columns.
struct CasoClave {
    const char* clave;
    const char* valor;  // nullptr: the key is missing
    const char* mensaje;
};

class ClavesDeClase : public itemstest::VentanaRetail, public testing::WithParamInterface<CasoClave> {
protected:
    void BaseAbierta() override {
        Configura("ClasePrecioVenta", "4");
        Configura("ClasePrecioOferta", "7");
        if (GetParam().valor)
            Configura(GetParam().clave, GetParam().valor);
        else
            Ejecuta(std::string("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '") + GetParam().clave + "'");
        session::ReiniciaConfiguracion();
    }
};

TEST_P(ClavesDeClase, NadaSeCargaYLaGrillaQuedaOculta) {
    auto& w = Abre();
    Pon("IdArticulo", "14");
    Pon("Costo", "1990");
    if (GetParam().mensaje)
        op_.AnswerMsgBox(3).TextContains(GetParam().mensaje);
    std::string grupo;
    w.CargarListasDeVentas(grupo);
    EXPECT_TRUE(InteriorRetail::MSFlexGrid6(w)->isHidden());
    EXPECT_EQ(InteriorRetail::MSFlexGrid6(w)->Rows(), 2);
    EXPECT_EQ(InteriorRetail::MSFlexGrid6(w)->Cols(), 10);
    for (int c = 0; c < 10; ++c) EXPECT_EQ(InteriorRetail::MSFlexGrid6(w)->TextMatrix(0, c), "");
    if (GetParam().mensaje) {
        ASSERT_EQ(op_.Asked().size(), 1u);
        EXPECT_THAT(op_.Asked()[0].title, testing::HasSubstr("CargarListasDeVentas"));
    }
}

INSTANTIATE_TEST_SUITE_P(Claves, ClavesDeClase,
                         ::testing::Values(CasoClave{"ClasePrecioSugerido", nullptr, nullptr},
                                           CasoClave{"ClasePrecioVenta", "  ", nullptr},
                                           CasoClave{"ClasePrecioCompulsa", "9", "ClasePrecioCompulsa (9)"},
                                           CasoClave{"ClasePrecioOferta", "7]", "ClasePrecioOferta (7])"}));

// The freight charge by tariff: volume for "M" in any case, weight otherwise;
// a blank or unknown code clears the label and keeps the amount typed.
struct CasoFlete {
    const char* codigo;
    const char* precio2;  // "." the station's sign
    const char* leyenda;
};

class FleteVentana : public GrillaVentas {};

TEST_P(FleteVentana, PorTarifa) {
    const CasoFlete casos[] = {
        {"ZN", "0.0438", "Zona Norte (M 12.5 X 0.0035)"},
        {"ZS", "0.063", "Zona Sur (m 18 X 0.0035)"},
        {"KG", "85.20", "Interior por kilo (K 35.5 X 2.4)"},
        {"CAP", "48.00", "Capital ( 20 X 2.4)"},
        {" zn ", "0.0438", "Zona Norte (M 12.5 X 0.0035)"},
        {"", "999", ""},
        {"ZZ", "999", ""},
    };
    auto& w = ConCola();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Pon("IdTarifaFlete", c.codigo);
        Pon("precio2", "999");
        InteriorRetail::LblDescFlete(w)->setText("antes");
        w.CalculaFlete();
        EXPECT_EQ(T("precio2"), D(c.precio2));
        EXPECT_EQ(InteriorRetail::LblDescFlete(w)->text().toStdString(), D(c.leyenda));
    }
    // Filling the prices sub-tab replaces a freight typed by hand.
    Pon("IdTarifaFlete", "KG");
    Pon("precio2", "999");
    w.DatosTab1();
    EXPECT_EQ(T("precio2"), D("85.20"));
}

INSTANTIATE_TEST_SUITE_P(Locales, FleteVentana, ::testing::Values("C", "es_AR.UTF-8"));

}  // namespace
