// The retail save's last steps on the cola (article 14) in the retail
// classes, read back from the database: the sale grid written into its price
// rows (the cost only when it changed, a group row into every list of the
// group, the quantity titles of "OfertaPorDescuento", dates typed and
// emptied, the group-detail layout, the mark-up alone in draft mode); a
// failure at any statement leaves every table as it was; the picture with and
// without a file named, the supplier's purchase list, the picture flag; the
// grid's statements at a point of sale.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/pictures/article_pictures.h"
#include "items/pictures/picture_panel.h"
#include "items/services/rounding.h"
#include "items/window/clerk_harness.h"
#include "items/window/point_of_sale_fixture.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/save_fixture.h"
#include "items/window/window_fixture.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "support/locales.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;
using platform::ui::ScriptedOperator;

const std::string kPosteriorCola = "                       14";

// Every table the save and its last steps write.
const char* const kPosteriorTablas[] = {"Quendaril",          "S_TA_EQUIV", "V_MA_ARTCATREL",   "V_MA_INSUMOS",
                                        "V_MA_INSUMOSTAREAS", "Tormiral",   "Tormiral_BORRADOR", "TormiralCAB"};

class PosteriorRetail : public itemstest::ConGrabacion<itemstest::VentanaRetail>,
                        public testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }
    void BaseAbierta() override {
        for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"ClasePrecioVenta", "4"}, {"NOM_PCLASE4", "VENTA"}, {"ClasePrecioCompulsa", "5"},
                 {"NOM_PCLASE5", "Compulsa"}, {"ClasePrecioSugerido", "6"}, {"NOM_PCLASE6", "Sugerido"},
                 {"ClasePrecioOferta", "7"}, {"NOM_PCLASE7", "Oferta"}, {"RespetarMKUP", "NO"},
                 {"RutaImagenes", imagenes_.path() + "/"}})
            Configura(clave, valor);
        Ajusta();
        redondeo_ = items::gRedondeo;
        decimales_ = items::gCantDecimalesArticulos;
        items::LeeRedondeoArticulos();
    }
    virtual void Ajusta() {}
    void TearDown() override {
        items::gRedondeo = redondeo_;
        items::gCantDecimalesArticulos = decimales_;
        ConGrabacion::TearDown();
    }
    std::span<const char* const> TablasGrabadas() const override { return kPosteriorTablas; }

    // The cola loaded as the code check loads it, its prices sub-tab filled.
    FrmMA_ArticulosSuper& Cola() {
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = itemstest::CargaRetail(itemstest::ConDetalle(Abre()), kPosteriorCola, "14");
        w.DatosTab1();
        EXPECT_EQ(w.TextoCampo("Costo"), D("1990.00"));
        return w;
    }
    platform::ui::FlexGrid& G() { return *InteriorRetail::MSFlexGrid6(*w_); }
    int Col(const char* titulo) { return w_->ColGrid(titulo); }
    int Fila(const std::string& nombre) {
        for (int f = 1; f < G().Rows(); ++f)
            if (G().TextMatrix(f, 0) == nombre) return f;
        ADD_FAILURE() << "no row " << nombre;
        return 1;
    }
    void Celda(const std::string& fila, const char* titulo, const std::string& texto) {
        ASSERT_GE(Col(titulo), 0) << titulo;
        G().SetTextMatrix(Fila(fila), Col(titulo), texto);
    }
    // A column of the article's price row of a sale list.
    std::string P(const std::string& lista, const std::string& columna) {
        return V("SELECT " + columna + " FROM Tormiral WHERE IDARTICULO = '" + kPosteriorCola + "' AND IDLISTA = '" +
                 lista + "' AND TIPOLISTA = 'V'");
    }
    std::string D(std::string s) const {
        for (char& c : s)
            if (c == '.') c = S()[0];
        return s;
    }
    // A number as the database gives it back.
    static std::string N(double d) { return ado::Value(d).AsText(); }
    static std::string M(const char* importe) { return ado::Value(*ado::Currency::Parse(importe)).AsText(); }

    testsupport::TestFolder imagenes_;
    float redondeo_ = 0, decimales_ = 0;
};

TEST_P(PosteriorRetail, GrillaSinCambioDeCosto) {
    // A sale row whose cost differs from the article's keeps it: the cost did not change.
    Ejecuta("UPDATE Tormiral SET COSTO = 1500, DESDETRIGGER = 1 WHERE IDLISTA = '  20' AND TIPOLISTA = 'V'");
    auto& w = Cola();
    ASSERT_EQ(G().Cols(), 16);
    Celda("LISTA WEB", "VENTA", D("3111.5"));
    Celda("LISTA WEB", "Oferta_Desde", "");
    Celda("LISTA WEB", "Oferta_Hasta", "");
    Celda("LISTA MOSTRADOR", "Oferta_Desde", "01/02/2027");
    Celda("LISTA MOSTRADOR", "Oferta_Hasta", "28/02/2027");
    Celda("LISTA MOSTRADOR", "CantidadOf2", "3");
    Celda("LISTA MOSTRADOR", "Precio9", D("7.5"));
    Celda("SUPER", "MKTEORICO", "42");
    Celda("SUPER", "Compulsa", "2777");
    Celda("LISTA DELIVERY", "MKTEORICO", D("71.25"));
    const std::string base = P("  25", "PRECIO4") + P("  25", "MKTEORICO");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(P("  21", "PRECIO4"), M("3111.5"));
    EXPECT_EQ(P("  21", "FhOfertaDesde"), "<null>");
    EXPECT_EQ(P("  21", "FhOfertaHasta"), "<null>");
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral WHERE IDLISTA = '  27' AND TIPOLISTA = 'V' AND IDARTICULO = '" +
                kPosteriorCola + "' AND FhOfertaDesde = '20270201' AND FhOfertaHasta = '20270228'"),
              "1");
    EXPECT_EQ(P("  27", "CantidadOf2"), M("3"));
    EXPECT_EQ(P("  27", "PRECIO9"), M("7.5"));
    // The group's row into each of its three lists.
    for (const char* l : {"  22", "  23", "  24"}) {
        SCOPED_TRACE(l);
        EXPECT_EQ(P(l, "MKTEORICO"), M("42"));
        EXPECT_EQ(P(l, "PRECIO5"), M("2777"));
        EXPECT_EQ(P(l, "DESDETRIGGER"), ado::Value(false).AsText());
    }
    EXPECT_EQ(P("  20", "MKTEORICO"), M("71.25"));
    EXPECT_EQ(P("  20", "COSTO"), M("1500"));
    EXPECT_EQ(P("  20", "DESDETRIGGER"), ado::Value(false).AsText());
    // The base list is not in the grid: untouched.
    EXPECT_EQ(P("  25", "PRECIO4") + P("  25", "MKTEORICO"), base);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());

    // Saved again as it stands: nothing changes.
    const std::string antes = Estado();
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(Estado(), antes);
}

TEST_P(PosteriorRetail, CostoCambiadoEnCadaFilaYCadaListaDelGrupo) {
    Ejecuta("UPDATE Tormiral SET COSTO = 1500 WHERE IDLISTA = '  20' AND TIPOLISTA = 'V'");
    auto& w = Cola();
    Pon("Costo", "2100");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    // Every list of the grid: singles, groups of one (lists 1 and 2) and the group of three.
    for (const char* l : {"  20", "  21", "  27", "  28", "   1", "   2", "  22", "  23", "  24"}) {
        SCOPED_TRACE(l);
        EXPECT_EQ(P(l, "COSTO"), M("2100"));
    }
    EXPECT_EQ(P("  25", "COSTO"), M("1990"));
    // The next save compares with the stored cost: no change, nothing written.
    Ejecuta("UPDATE Tormiral SET COSTO = 1 WHERE IDLISTA = '  21' AND TIPOLISTA = 'V'");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(P("  21", "COSTO"), M("1"));
}

// The group-detail layout: the group's lists as single rows, the other groups
// as group rows; twelve columns, saved without a box.
TEST_P(PosteriorRetail, DisposicionDeUnGrupo) {
    auto& w = Cola();
    std::string grupo = "SUPER";
    w.CargarListasDeVentas(grupo);
    ASSERT_EQ(G().Cols(), 12);
    Celda("SUPER NORTE", "VENTA", "2800");
    Celda("SUPER NORTE", "MKTEORICO", "37");
    Celda("SUPER SUR", "Oferta_Desde", "05/01/2027");
    Celda("SUPER SUR", "Oferta_Hasta", "06/01/2027");
    const int mayoristas = Fila("MAYORISTAS");
    EXPECT_EQ(G().TextMatrix(mayoristas, 10), "G");
    G().SetTextMatrix(mayoristas, Col("MKTEORICO"), "12");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(P("  23", "PRECIO4"), M("2800"));
    EXPECT_EQ(P("  23", "MKTEORICO"), M("37"));
    EXPECT_EQ(P("  22", "MKTEORICO"), M("35"));
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral WHERE IDLISTA = '  24' AND TIPOLISTA = 'V' AND IDARTICULO = '" +
                kPosteriorCola + "' AND FhOfertaDesde = '20270105' AND FhOfertaHasta = '20270106'"),
              "1");
    EXPECT_EQ(P("   1", "MKTEORICO"), M("12"));
    // The quantity offers are not in this layout: kept.
    EXPECT_EQ(P("  22", "CantidadOf2"), M("24"));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// Draft mode: only the theoretical mark-up, by row and by group, whether
// the grid shows or not.
TEST_P(PosteriorRetail, BorradorSoloMkTeorico) {
    auto& w = Cola();
    w.pBorrador = true;
    const std::string ventaWeb = P("  21", "PRECIO4");
    Celda("LISTA WEB", "VENTA", "9999");
    Celda("LISTA WEB", "MKTEORICO", "22");
    Celda("SUPER", "MKTEORICO", "33");
    Celda("SUPER", "VENTA", "9999");
    Pon("Costo", "2100");
    G().hide();
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(P("  21", "MKTEORICO"), M("22"));
    EXPECT_EQ(P("  21", "PRECIO4"), ventaWeb);
    EXPECT_EQ(P("  21", "COSTO"), M("1990"));
    for (const char* l : {"  22", "  23", "  24"}) {
        SCOPED_TRACE(l);
        EXPECT_EQ(P(l, "MKTEORICO"), M("33"));
        EXPECT_EQ(P(l, "PRECIO4"), M("2686.5"));
    }
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// Outside draft mode a hidden grid is not written.
TEST_P(PosteriorRetail, GrillaOcultaNoSeEscribe) {
    auto& w = Cola();
    Celda("LISTA WEB", "MKTEORICO", "22");
    G().hide();
    const std::string antes = P("  21", "MKTEORICO");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(P("  21", "MKTEORICO"), antes);
}

// A cell its field cannot take, or an identifier that is no number, fails
// the save: nothing of it is written.
TEST_P(PosteriorRetail, CeldaInvalidaFallaLaGrabacion) {
    auto& w = Cola();
    Pon("descripcion", "GASEOSA COLA 2,25L RETORNABLE");
    const std::string antes = Estado();
    for (const auto& [titulo, texto] : std::vector<std::pair<const char*, std::string>>{
             {"Oferta_Hasta", "31/02/2027"}, {"VENTA", "3x"}, {"ID", "1 OR 1=1"}}) {
        SCOPED_TRACE(titulo);
        const int f = Fila("LISTA WEB");
        const int c = std::string(titulo) == "ID" ? G().Cols() - 1 : Col(titulo);
        const std::string era = G().TextMatrix(f, c);
        G().SetTextMatrix(f, c, texto);
        op_.AnswerMsgBox(3);
        InteriorRetail::GrabarRegistro(w);
        EXPECT_TRUE(InteriorBase::HayError(w));
        EXPECT_EQ(Estado(), antes);
        G().SetTextMatrix(f, c, era);
    }
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

// A failure at any statement of a save with grid rows: every table as it was.
TEST_P(PosteriorRetail, FalloEnCadaSentencia) {
    auto& w = Cola();
    Pon("Costo", "2100");
    Pon("CuentaProveedor", "2001");
    Celda("SUPER", "MKTEORICO", "42");
    Celda("LISTA WEB", "VENTA", "3111");
    InteriorBase::ImagenModificada(w) = true;
    const std::string antes = Estado();
    int fallidas = 0;
    for (int n = 0; n < 200; ++n) {
        ScriptedOperator op;
        platform::ui::OperatorGuard guardia(op);
        op.AnswerMsgBox(3);
        ado::sqlite_faults::FailStatement(db_.path(), n, 547);
        InteriorBase::HayError(w) = false;
        InteriorBase::ImagenModificada(w) = true;
        InteriorRetail::GrabarRegistro(w);
        if (ado::sqlite_faults::StatementFaultPending(db_.path())) {
            EXPECT_FALSE(InteriorBase::HayError(w));
            break;
        }
        ++fallidas;
        EXPECT_TRUE(InteriorBase::HayError(w)) << n;
        ASSERT_EQ(Estado(), antes) << n;
        EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    }
    ado::sqlite_faults::Reset();
    EXPECT_GE(fallidas, 12);
    EXPECT_EQ(P("  22", "MKTEORICO"), M("42"));
    EXPECT_EQ(P("  21", "PRECIO4"), M("3111"));
    EXPECT_EQ(V("SELECT ModificoImagen FROM Quendaril WHERE IDARTICULO = '" + kPosteriorCola + "'"),
              ado::Value(true).AsText());
}

TEST_P(PosteriorRetail, ImagenConYSinArchivo) {
    const std::string origen = carpeta_.file("cola.jpg");
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(QString::fromStdString(origen), "JPG"));
    auto& w = Cola();
    // No picture shown: the row is not touched, no file.
    ASSERT_FALSE(InteriorBase::PanelImagen1(w)->HayImagen());
    Pon("RutaImagen", origen);
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    const std::string k = " FROM Quendaril WHERE IDARTICULO = '" + kPosteriorCola + "'";
    EXPECT_EQ(V("SELECT RutaImagen" + k), origen);  // the field as typed, by the article's row
    const std::string destino = items::imagenes::RutaImagenArticulo(imagenes_.path(), "14", 0);
    EXPECT_FALSE(std::filesystem::exists(destino));

    // Shown, with another file named by the clerk: copied with its
    // thumbnails, the row pointed at it.
    const std::string otra = carpeta_.file("cola2.jpg");
    ASSERT_TRUE(img.save(QString::fromStdString(otra), "JPG"));
    InteriorBase::PanelImagen1(w)->AsignarFoto(otra);
    ASSERT_TRUE(InteriorBase::PanelImagen1(w)->HayImagen());
    Pon("RutaImagen", otra);
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    std::vector<std::string> archivos = items::imagenes::ArchivosMiniaturas(imagenes_.path(), "14");
    archivos.insert(archivos.begin(), destino);
    for (const auto& a : archivos) EXPECT_TRUE(std::filesystem::exists(a)) << a;
    EXPECT_EQ(V("SELECT RutaImagen" + k), destino);
    EXPECT_EQ(V("SELECT Imagen" + k), "<null>");
    EXPECT_EQ(V("SELECT desdetrigger" + k), "1");
    EXPECT_EQ(V("SELECT ModificoImagen" + k), ado::Value(false).AsText());

    // Shown, with no file named: the article's pictures removed.
    Pon("RutaImagen", "");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    for (const auto& a : archivos) EXPECT_FALSE(std::filesystem::exists(a)) << a;

    // A picture pasted or chosen: the web shop's flag.
    InteriorBase::ImagenModificada(w) = true;
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(V("SELECT ModificoImagen" + k), ado::Value(true).AsText());
    EXPECT_FALSE(InteriorBase::ImagenModificada(w));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// An unedited save of an article whose picture is stored and shown leaves its
// row as it is.
TEST_P(PosteriorRetail, ImagenGuardadaSinEditarNoTocaLaFila) {
    const std::string origen = carpeta_.file("cola.jpg");
    ASSERT_TRUE(QImage(40, 20, QImage::Format_RGB32).save(QString::fromStdString(origen), "JPG"));
    auto& w = Cola();
    InteriorBase::PanelImagen1(w)->AsignarFoto(origen);
    Pon("RutaImagen", origen);
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    const std::string k = " FROM Quendaril WHERE IDARTICULO = '" + kPosteriorCola + "'";
    const std::string destino = items::imagenes::RutaImagenArticulo(imagenes_.path(), "14", 0);
    ASSERT_EQ(V("SELECT RutaImagen" + k), destino);

    Ejecuta("UPDATE Quendaril SET Imagen = 0 WHERE IDARTICULO = '" + kPosteriorCola + "'");
    auto& otra = Cola();
    ASSERT_TRUE(InteriorBase::PanelImagen1(otra)->HayImagen());
    InteriorRetail::GrabarRegistro(otra);
    ASSERT_FALSE(InteriorBase::HayError(otra));
    EXPECT_EQ(V("SELECT Imagen" + k), ado::Value(false).AsText());
    EXPECT_EQ(V("SELECT RutaImagen" + k), destino);
    EXPECT_TRUE(std::filesystem::exists(destino));
}

// A failed save leaves no picture file behind.
TEST_P(PosteriorRetail, ImagenDescartadaSiFalla) {
    const std::string origen = carpeta_.file("cola.jpg");
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(QString::fromStdString(origen), "JPG"));
    auto& w = Cola();
    InteriorBase::PanelImagen1(w)->AsignarFoto(origen);
    Pon("RutaImagen", origen);
    Celda("LISTA WEB", "VENTA", "3x");
    op_.AnswerMsgBox(3);
    InteriorRetail::GrabarRegistro(w);
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_TRUE(std::filesystem::is_empty(imagenes_.path()) ||
                !std::filesystem::exists(items::imagenes::RutaImagenArticulo(imagenes_.path(), "14", 0)));
    for (const auto& e : std::filesystem::recursive_directory_iterator(imagenes_.path()))
        EXPECT_FALSE(e.is_regular_file()) << e.path();
}

TEST_P(PosteriorRetail, ListaDelProveedor) {
    auto& w = Cola();
    const std::string k = " FROM Tormiral WHERE IDARTICULO = '" + kPosteriorCola + "' AND TIPOLISTA = 'C'";
    const std::string compras = V("SELECT COUNT(*)" + k);
    // A supplier without a purchase list: nothing added.
    Pon("CuentaProveedor", "2003");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(V("SELECT COUNT(*)" + k), compras);
    // A supplier with one: the article in it at its cost, with the supplier's code.
    Pon("CuentaProveedor", "2001");
    Pon("CodigoArtProveedor", "COLA-225");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(V("SELECT COUNT(*)" + k + " AND IDLISTA = '0001'"), "1");
    EXPECT_EQ(V("SELECT COSTO" + k + " AND IDLISTA = '0001'"), M("1990"));
    EXPECT_EQ(platform::text::Trim(V("SELECT IDARTICULOPROVEEDOR" + k + " AND IDLISTA = '0001'")), "COLA-225");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// A clerk's walk through every cell of the grid and every field, then a
// save: the price rows change only by the write-back's rules; saved again
// after another walk, no table changes at all.
TEST_P(PosteriorRetail, RecorridoDelEmpleadoYGrabacion) {
    // No insert offer running: the walk's commits raise no notice.
    Ejecuta("UPDATE v_mv_insert SET PrecioOferta = NULL");
    auto& w = Cola();
    itemstest::clerk::Empleado e(w);
    e.Muestra();
    const itemstest::clerk::Foto antes = itemstest::clerk::Fotografia(db_.path());
    e.RecorreGrilla(InteriorRetail::MSFlexGrid6(w), 12);
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    for (const itemstest::clerk::Cambio& c :
         itemstest::clerk::Cambios(antes, itemstest::clerk::Fotografia(db_.path()))) {
        if (!platform::text::IEquals(c.tabla, "Tormiral")) continue;
        const bool marca = platform::text::IEquals(c.columna, "DESDETRIGGER");
        // A quantity offer left empty is written as 0.
        const bool vacia = c.antes == "<null>" && c.despues == "0";
        // The real mark-up as the grid shows it, from the cost and the sale price.
        const bool margen = platform::text::IEquals(c.columna, "Utilidad");
        EXPECT_TRUE(marca || vacia || margen) << c.linea;
    }
    const itemstest::clerk::Foto grabada = itemstest::clerk::Fotografia(db_.path());
    e.RecorreGrilla(InteriorRetail::MSFlexGrid6(w), 12);
    e.RecorreTodo();
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(itemstest::clerk::Diferencias(grabada, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    w.hide();
}

INSTANTIATE_TEST_SUITE_P(Locales, PosteriorRetail, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

// "OfertaPorDescuento": the quantity titles go to their own columns.
class PosteriorRetailPorDescuento : public PosteriorRetail {
protected:
    void Ajusta() override { Configura("OfertaPorDescuento", "SI"); }
};

TEST_P(PosteriorRetailPorDescuento, TitulosDeCantidades) {
    auto& w = Cola();
    ASSERT_GE(Col("Cant. 1"), 0);
    Celda("LISTA DELIVERY", "Cant. 1", "6");
    Celda("LISTA DELIVERY", "% Desc. 1", "5");
    Celda("LISTA DELIVERY", "Cant. 2", "12");
    Celda("LISTA DELIVERY", "% Desc. 2", D("8.5"));
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(P("  20", "CantidadOf2"), M("6"));
    EXPECT_EQ(P("  20", "PRECIO9"), M("5"));
    EXPECT_EQ(P("  20", "CantidadOf3"), M("12"));
    EXPECT_EQ(P("  20", "PRECIO10"), M("8.5"));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Locales, PosteriorRetailPorDescuento, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);

// What the grid wrote reaches a point of sale under the price table.
class PosteriorRetailPuntoDeVenta : public itemstest::ConPuntoDeVenta<PosteriorRetail> {};

TEST_P(PosteriorRetailPuntoDeVenta, GrillaLlegaConLosPrecios) {
    auto& w = Cola();
    Celda("SUPER", "MKTEORICO", "44");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    const std::string c = " FROM Tormiral WHERE IDARTICULO = '" + kPosteriorCola + "' AND IDLISTA = '  23'";
    EXPECT_EQ(R("SELECT MKTEORICO" + c), M("44"));
    // Excluded from prices: the grid's statements do not go.
    Ejecuta("UPDATE V_TA_TPV SET OL_ExceptoPrecios = 1");
    Celda("SUPER", "MKTEORICO", "45");
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(V("SELECT MKTEORICO" + c), M("45"));
    EXPECT_EQ(R("SELECT MKTEORICO" + c), M("44"));
}

INSTANTIATE_TEST_SUITE_P(Casos, PosteriorRetailPuntoDeVenta, ::testing::Values("es_AR.UTF-8"),
                         testsupport::NombreLocale);

}  // namespace
