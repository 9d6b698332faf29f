// The retail window's sale-grid editor driven by keys and clicks offscreen
// on the cola (article 14) in the retail classes (sale class 4 "VENTA"):
// offer dates typed with their "/", Backspace, Enter committing and moving on,
// double click and Escape, the cells that never open, a "MK REAL" commit
// recomputing every row, a sale price committed with and without
// "RespetarVentaSobreMKUP", the check through CampoValida; the competitor
// survey and offer panel row by row; UpdateaCampo's pairs; a clerk's walk
// through every cell; PNG of the grid with the editor open and the panel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

#include <string>
#include <vector>

#include "items/services/rounding.h"
#include "items/window/clerk_harness.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "platform/vb/error.h"
#include "session/session_config.h"
#include "session/statement_builder.h"
#include "support/locales.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;
namespace clerk = itemstest::clerk;

// The window with a check of the theoretical mark-up in its field check, as
// the sale grid's own branch will bring: 0 to 100.
class EditorVentasConChequeo : public FrmMA_ArticulosSuper {
public:
    void CampoValida_GrillaVentas(ValidacionCampo& v) override {
        if (v.columna == "MKTEORICO") RangoMk(v);
    }
    void RangoMk(ValidacionCampo& v) {
        const double mk = std::stod(v.valor.empty() ? "0" : v.valor);
        if (mk < 0 || mk > 100) {
            Rechaza(v, "El valor ingresado para el Mk Teórico debe ser entre 0 y 100.");
        }
    }
};

template <class Ventana>
class EditorVentasBase : public itemstest::VentanaDeArticulos<Ventana> {
protected:
    using B = itemstest::VentanaDeArticulos<Ventana>;
    void BaseAbierta() override {
        for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"ClasePrecioVenta", "4"}, {"NOM_PCLASE4", "VENTA"}, {"ClasePrecioCompulsa", "5"},
                 {"NOM_PCLASE5", "Compulsa"}, {"ClasePrecioSugerido", "6"}, {"NOM_PCLASE6", "Sugerido"},
                 {"ClasePrecioOferta", "7"}, {"NOM_PCLASE7", "Oferta"}, {"RespetarMKUP", "NO"},
                 {"OfertaPorDescuento", "SI"}})
            B::Configura(clave, valor);
        Ajusta();
        redondeo_ = items::gRedondeo;
        decimales_ = items::gCantDecimalesArticulos;
        decimalesMoneda_ = session::gCantidadDecimales;
        session::gCantidadDecimales = "2";
        items::LeeRedondeoArticulos();
    }
    void TearDown() override {
        items::gRedondeo = redondeo_;
        items::gCantDecimalesArticulos = decimales_;
        session::gCantidadDecimales = decimalesMoneda_;
        B::TearDown();
    }
    virtual void Ajusta() {}

    // The cola's prices sub-tab filled, the window shown and active.
    Ventana& Cola() {
        B::op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = B::Abre();
        w.DetalleOn(true);
        B::Pon("IdArticulo", "14");
        B::Pon("Costo", "1990");
        // The supplier's list price the cost follows (no discounts, no freight).
        B::Pon("precio1", "1990");
        B::Pon("TasaIVA", "21");
        w.DatosTab1();
        e_ = std::make_unique<clerk::Empleado>(w);
        e_->Muestra();
        return w;
    }
    platform::ui::FlexGrid& G() { return *InteriorRetail::MSFlexGrid6(*B::w_); }
    QLineEdit& E() { return *InteriorRetail::txtEditV(*B::w_); }
    std::string Editor() { return E().text().toStdString(); }
    // The grid has the focus on that cell, as the arrow keys leave it.
    void Celda(int fila, int col) {
        G().setFocus();
        clerk::Empleado::Procesa();
        G().SetRow(fila);
        G().SetCol(col);
        clerk::Empleado::Procesa();
    }
    void ClicCelda(int fila, int col) {
        const QModelIndex i = G().model()->index(fila, col);
        G().scrollTo(i);
        QTest::mouseClick(G().viewport(), Qt::LeftButton, Qt::NoModifier, G().visualRect(i).center());
        clerk::Empleado::Procesa();
    }
    std::vector<std::string> Fila(int f) {
        std::vector<std::string> r;
        for (int c = 0; c < G().Cols(); ++c) r.push_back(G().TextMatrix(f, c));
        return r;
    }
    std::vector<std::vector<std::string>> Celdas() {
        std::vector<std::vector<std::string>> t;
        for (int f = 0; f < G().Rows(); ++f) t.push_back(Fila(f));
        return t;
    }
    std::string D(std::string s) const {
        for (char& c : s)
            if (c == '.') c = B::S()[0];
        return s;
    }
    void Foto(const char* nombre) {
        clerk::Empleado::Procesa();
        EXPECT_TRUE(B::w_->grab().toImage().save(testsupport::CarpetaDeFotos() + nombre, "PNG"));
    }

    std::unique_ptr<clerk::Empleado> e_;
    float redondeo_ = 0, decimales_ = 0;
    std::string decimalesMoneda_;
};

class EditorVentas : public EditorVentasBase<FrmMA_ArticulosSuper>, public testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }
};

// Columns of the main layout: 0 name, 1 MKTEORICO, 2 MK REAL, 3 VENTA, 8
// Oferta_Hasta, 13 ConIVA, 14 kind, 15 ID. Rows: 1 LISTA DELIVERY, 2 LISTA
// WEB, 3 LISTA MOSTRADOR, 5 MAYORISTAS, 6 MINORISTAS, 7 SUPER, 8 on empty.
TEST_P(EditorVentas, FechasEnterDobleClicYCeldasCerradas) {
    auto& w = Cola();
    ASSERT_EQ(G().Cols(), 16);
    const int filas = G().Rows();
    // A digit typed on an offer date opens the editor with it.
    Celda(2, 8);
    e_->Escribe("1");
    ASSERT_TRUE(E().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &E());
    EXPECT_EQ(items::DataFieldDe(&E()), "Oferta_Hasta");
    EXPECT_EQ(E().maxLength(), 10);
    EXPECT_EQ(InteriorBase::CampoActual(w), &E());
    e_->Escribe("5012027");
    EXPECT_EQ(E().property("Tag").toString().toStdString(), "Fecha");
    EXPECT_EQ(Editor(), "15/01/2027");
    e_->Escribe("9");  // the limit of 10
    EXPECT_EQ(Editor(), "15/01/2027");
    for (int i = 0; i < 6; ++i) e_->Tecla(Qt::Key_Backspace);
    EXPECT_EQ(Editor(), "15/0");
    e_->Tecla(Qt::Key_Backspace);
    EXPECT_EQ(Editor(), "15/");
    e_->Tecla(Qt::Key_Backspace);
    EXPECT_EQ(Editor(), "15");  // Backspace at 2 characters adds nothing
    e_->Escribe("/02/2028");     // the clerk's own slashes are not doubled
    EXPECT_EQ(Editor(), "15/02/2028");
    e_->Tecla(Qt::Key_Return);
    EXPECT_TRUE(E().isHidden());
    EXPECT_EQ(G().TextMatrix(2, 8), "15/02/2028");
    EXPECT_EQ(G().Row(), 2);
    EXPECT_EQ(G().Col(), 9);
    EXPECT_EQ(G().Rows(), filas);

    // Cells that never open: the typed key moves the current cell on.
    const auto antes = Celdas();
    struct Cerrada {
        int fila, col, despues;
    };
    for (const Cerrada& c : std::vector<Cerrada>{{2, 0, 1}, {5, 13, 14}, {5, 14, 15}, {5, 15, 15}, {8, 1, 2}, {9, 3, 4}}) {
        SCOPED_TRACE(std::to_string(c.fila) + "," + std::to_string(c.col));
        Celda(c.fila, c.col);
        e_->Escribe("7");
        EXPECT_TRUE(E().isHidden());
        EXPECT_EQ(G().Col(), c.despues);
        // A double click on a cell that shows (not the fixed names, not the hidden kind and identifier).
        if (c.col == 0 || G().ColWidth(c.col) <= 0) continue;
        QTest::mouseDClick(G().viewport(), Qt::LeftButton, Qt::NoModifier,
                           G().visualRect(G().model()->index(c.fila, c.col)).center());
        clerk::Empleado::Procesa();
        EXPECT_EQ(G().Row(), c.fila);
        EXPECT_TRUE(E().isHidden());
    }
    EXPECT_EQ(Celdas(), antes);

    // A double click opens the cell with its text; Escape closes it unchanged,
    // Enter commits what was typed.
    const QRect mk = G().visualRect(G().model()->index(2, 1));
    QTest::mouseClick(G().viewport(), Qt::LeftButton, Qt::NoModifier, mk.center());
    QTest::mouseDClick(G().viewport(), Qt::LeftButton, Qt::NoModifier, mk.center());
    clerk::Empleado::Procesa();
    ASSERT_TRUE(E().isVisible());
    EXPECT_EQ(Editor(), D("50.00"));
    EXPECT_EQ(E().cursorPosition(), 5);
    EXPECT_EQ(E().maxLength(), 32767);
    e_->Escribe("5");
    e_->Tecla(Qt::Key_Escape);
    EXPECT_TRUE(E().isHidden());
    EXPECT_EQ(G().TextMatrix(2, 1), D("50.00"));
    e_->Escribe("45");
    e_->Tecla(Qt::Key_Return);
    EXPECT_EQ(G().TextMatrix(2, 1), D("45.00"));
    EXPECT_EQ(G().Col(), 2);
    // Down commits too and stays in the column.
    Celda(2, 1);
    e_->Escribe("40");
    e_->Tecla(Qt::Key_Down);
    EXPECT_EQ(G().TextMatrix(2, 1), D("40.00"));
    EXPECT_EQ(G().Row(), 3);
    EXPECT_EQ(G().Col(), 1);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// "MK REAL" committed: the typed row's sale price from its mark-up (cost
// 1990); every other row keeps its price (MAYORISTAS, with VAT 21 and its
// mark-up shown rounded to 19.83, is not priced again from it).
TEST_P(EditorVentas, MkRealRecalculaSoloSuFila) {
    Cola();
    const auto antes = Celdas();
    Celda(2, 2);
    e_->Escribe("30");
    e_->Tecla(Qt::Key_Return);
    EXPECT_EQ(G().TextMatrix(2, 2), D("30.00"));
    EXPECT_EQ(G().TextMatrix(2, 3), D("2587.00"));
    EXPECT_EQ(G().TextMatrix(5, 3), antes[5][3]);
    EXPECT_EQ(G().TextMatrix(6, 3), D("3233.75"));
    EXPECT_EQ(G().Col(), 3);
    // A cell committed as it stood changes nothing.
    const auto ahora = Celdas();
    Celda(5, 2);
    QTest::mouseDClick(G().viewport(), Qt::LeftButton, Qt::NoModifier,
                       G().visualRect(G().model()->index(5, 2)).center());
    clerk::Empleado::Procesa();
    ASSERT_TRUE(E().isVisible());
    e_->Tecla(Qt::Key_Return);
    EXPECT_EQ(Celdas(), ahora);
    EXPECT_NE(ahora, antes);
}

INSTANTIATE_TEST_SUITE_P(Locales, EditorVentas, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

// A sale price committed with "RespetarMKUP": its mark-up follows it when
// "RespetarVentaSobreMKUP" is "SI"; with "NO" the mark-up stands and the
// price goes back to it (SUPER: cost 1990, mark-up 35, no VAT).
struct EditorVentasCasoVenta {
    const char* respetaVenta;
    const char* mkReal;
    const char* venta;
};

class EditorVentasRespetaVenta : public EditorVentasBase<FrmMA_ArticulosSuper>,
                                 public testing::WithParamInterface<EditorVentasCasoVenta> {
protected:
    void Ajusta() override {
        Configura("RespetarMKUP", "SI");
        Configura("RespetarVentaSobreMKUP", GetParam().respetaVenta);
    }
};

TEST_P(EditorVentasRespetaVenta, VentaTipeada) {
    auto& w = Cola();
    Celda(7, 3);
    e_->Escribe("3000");
    e_->Tecla(Qt::Key_Return);
    EXPECT_EQ(G().TextMatrix(7, 2), D(GetParam().mkReal));
    EXPECT_EQ(G().TextMatrix(7, 3), D(GetParam().venta));
    EXPECT_FALSE(InteriorRetail::MkDesdePrecio(w));
    EXPECT_EQ(G().Col(), 4);
}

INSTANTIATE_TEST_SUITE_P(Respeta, EditorVentasRespetaVenta,
                         ::testing::Values(EditorVentasCasoVenta{"SI", "50.75", "3000.00"},
                                           EditorVentasCasoVenta{"NO", "35.00", "2686.50"}),
                         [](const auto& i) { return std::string(i.param.respetaVenta); });

// The editor checked by CampoValida: Enter or leaving it for another field
// with a refused value keeps the editor open on its cell, the cell as it was.
class EditorVentasValidacion : public EditorVentasBase<EditorVentasConChequeo> {};

TEST_F(EditorVentasValidacion, RechazoDejaElEditorAbierto) {
    auto& w = Cola();
    const std::string mensaje = "El valor ingresado para el Mk Teórico debe ser entre 0 y 100.";
    op_.AnswerMsgBox(1).Text(mensaje).Title("Aviso al operador...");
    Celda(2, 1);
    e_->Escribe("150");
    e_->Tecla(Qt::Key_Return);
    EXPECT_TRUE(E().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &E());
    EXPECT_EQ(Editor(), "150");
    EXPECT_EQ(G().TextMatrix(2, 1), D("50.00"));
    EXPECT_TRUE(InteriorBase::HayError(w));
    // Leaving it for a general-data field: checked on the way out.
    op_.AnswerMsgBox(1).Text(mensaje);
    e_->Clic(w.Campo("Descripcion"));
    clerk::Empleado::Procesa();
    EXPECT_TRUE(E().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &E());
    EXPECT_EQ(G().TextMatrix(2, 1), D("50.00"));
    EXPECT_EQ(G().Row(), 2);
    EXPECT_EQ(G().Col(), 1);
    // A value in range goes in.
    E().selectAll();
    e_->Escribe("80");
    e_->Tecla(Qt::Key_Return);
    EXPECT_TRUE(E().isHidden());
    EXPECT_EQ(G().TextMatrix(2, 1), D("80.00"));
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

// ---- The competitor survey and offer panel ----

// The panel's labels, in their order.
std::vector<std::string> EditorVentasPanel(FrmMA_ArticulosSuper& w) {
    std::vector<std::string> r;
    for (QLabel* l : {InteriorRetail::lblNumeroCompulsa(w), InteriorRetail::lblFechaCargaCompulsa(w), InteriorRetail::lblUsuarioCompulsa(w), InteriorRetail::lblCompetidor(w)[0],
                      InteriorRetail::lblCompulsa(w)[0], InteriorRetail::lblCompetidor(w)[1], InteriorRetail::lblCompulsa(w)[1], InteriorRetail::lblCompetidor(w)[2], InteriorRetail::lblCompulsa(w)[2],
                      InteriorRetail::LBLObservacionesCompulsa(w), InteriorRetail::lblOfertDesde(w), InteriorRetail::lblOfertHasta(w), InteriorRetail::LblPrecioInsert(w)})
        r.push_back(l->text().toStdString());
    return r;
}

class EditorVentasCompulsa : public EditorVentas {
protected:
    std::vector<std::string> Panel() { return EditorVentasPanel(*w_); }
    bool Visible() { return InteriorRetail::FrmCompulsa(*w_)->isVisible(); }
    std::vector<std::string> Encuesta(const std::string& precio1, const std::string& precio2, const std::string& precio3) {
        return {"00000123", "03/12/2026", "MLOPEZ", "Super Dia", D(precio1), "Competidor 2", D(precio2), "Coto",
                D(precio3), "Gondola central, precio con tarjeta"};
    }
};

TEST_P(EditorVentasCompulsa, FilaPorFila) {
    auto& w = Cola();
    const std::vector<std::string> vacia = {"...", "...", "...", "Competidor 1....:", "...", "Competidor 2....:",
                                            "...", "Competidor 3....:", "...", "...", "Oferta Desde....:",
                                            "Oferta Hasta....:", "0.00"};
    EXPECT_EQ(Panel(), vacia);
    // The keyboard before any click in the grid: nothing shows.
    Celda(5, 1);
    e_->Tecla(Qt::Key_Down);
    e_->Tecla(Qt::Key_Up);
    EXPECT_EQ(G().Row(), 5);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(Panel(), vacia);

    // A click, then the rows by the arrow keys. MAYORISTAS: survey and offer.
    ClicCelda(6, 1);
    EXPECT_TRUE(InteriorRetail::GrillaVentasActiva(w));
    e_->Tecla(Qt::Key_Up);
    ASSERT_TRUE(Visible());
    std::vector<std::string> ambas = Encuesta("2899.90", "2950.00", "3010.50");
    for (const char* t : {"Oferta Desde....: 01/12/2026", "Oferta Hasta....: 31/12/2026    Precio Oferta ..: ", "2690"})
        ambas.push_back(t);
    EXPECT_EQ(Panel(), ambas);
    // Its place over the prices sub-tab, in front.
    EXPECT_EQ(InteriorRetail::FrmCompulsa(w)->pos(), QPoint(platform::ui::TwipsToPixels(30), platform::ui::TwipsToPixels(15)));
    // MINORISTAS: neither, hidden; the offer price back to 0.00.
    e_->Tecla(Qt::Key_Down);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(InteriorRetail::LblPrecioInsert(w)->text().toStdString(), "0.00");
    // LISTA WEB: survey only; the offer's labels back to their captions.
    Celda(2, 1);
    ASSERT_TRUE(Visible());
    EXPECT_THAT(Panel(), testing::ElementsAre("00000124", "10/12/2026", "JPEREZ", "Carrefour", D("3050.00"), "Jumbo",
                                              D("3120.25"), "Competidor 3", D("0.00"), "", "Oferta Desde....:",
                                              "Oferta Hasta....:", "0.00"));
    // LISTA DELIVERY: offer only; the survey's labels back to their captions.
    e_->Tecla(Qt::Key_Up);
    ASSERT_TRUE(Visible());
    std::vector<std::string> oferta(vacia.begin(), vacia.begin() + 10);
    for (const char* t : {"Oferta Desde....: 15/12/2026", "Oferta Hasta....: 15/01/2027    Precio Oferta ..: ", "3199.5"})
        oferta.push_back(D(t));
    oferta[10] = "Oferta Desde....: 15/12/2026";
    oferta[11] = "Oferta Hasta....: 15/01/2027    Precio Oferta ..: ";
    EXPECT_EQ(Panel(), oferta);
    // LISTA MOSTRADOR: neither.
    Celda(3, 2);
    EXPECT_FALSE(Visible());
    // Moving along a row with a survey repeats it.
    Celda(5, 2);
    EXPECT_TRUE(Visible());
    Celda(5, 3);
    EXPECT_EQ(Panel(), ambas);

    // The close glyph hides it until the next cell entry that finds something.
    e_->Clic(InteriorRetail::lblOcultarCompulsa(w));
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(InteriorRetail::lblOcultarCompulsa(w)->text().isEmpty());
    Celda(6, 3);
    EXPECT_FALSE(Visible());
    Celda(5, 3);
    EXPECT_TRUE(Visible());

    // A general-data field had the focus: hidden until the next click in the grid.
    e_->Entra(w.Campo("Descripcion"));
    EXPECT_FALSE(InteriorRetail::GrillaVentasActiva(w));
    Celda(5, 2);
    EXPECT_FALSE(Visible());
    ClicCelda(5, 1);
    Celda(5, 2);
    EXPECT_TRUE(Visible());

    // While saving nothing shows.
    InteriorBase::Grabando(w) = true;
    Celda(5, 3);
    EXPECT_FALSE(Visible());
    InteriorBase::Grabando(w) = false;
    Celda(5, 2);
    EXPECT_TRUE(Visible());

    // An identifier that is no whole number: hidden, no query.
    const std::string id = G().TextMatrix(5, 15);
    for (const char* malo : {"1 OR 1=1", "-1", "1.5", "abc"}) {
        SCOPED_TRACE(malo);
        G().SetTextMatrix(5, 15, malo);
        Celda(5, 3);
        EXPECT_FALSE(Visible());
        Celda(5, 2);
    }
    G().SetTextMatrix(5, 15, " " + id + " ");
    Celda(5, 3);
    EXPECT_TRUE(Visible());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// "Cancelar" clears the window: the survey of the article shown before
// does not stay open over the empty page.
TEST_P(EditorVentasCompulsa, CancelarLoCierra) {
    auto& w = Cola();
    ClicCelda(6, 1);
    e_->Tecla(Qt::Key_Up);
    ASSERT_TRUE(Visible());
    w.UtilBriv1_click("CANCELAR");
    EXPECT_FALSE(Visible());
    EXPECT_EQ(InteriorRetail::LblPrecioInsert(w)->text().toStdString(), "0.00");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// An offer without its price hides the panel, survey or not, without a word.
TEST_P(EditorVentasCompulsa, OfertaSinPrecio) {
    Ejecuta("UPDATE v_mv_insert SET PrecioOferta = NULL");
    auto& w = Cola();
    ClicCelda(5, 1);
    Celda(5, 2);
    EXPECT_FALSE(Visible());
    Celda(1, 2);
    EXPECT_FALSE(Visible());
    // The survey alone still shows.
    Celda(2, 2);
    EXPECT_TRUE(Visible());
    // A survey linked to another article is none of this row's.
    Ejecuta("UPDATE v_mv_compulsa SET idarticulo = '                       15' WHERE idcompulsa = 124");
    Celda(2, 3);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(InteriorRetail::lblNumeroCompulsa(w)->text().toStdString(), "...");
    EXPECT_THAT(op_.Asked(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Locales, EditorVentasCompulsa, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);

// ---- UpdateaCampo: the pairs of a row read from gParesCampoValor ----

class EditorVentasPares : public EditorVentas {
protected:
    void Ajusta() override { Configura("NOM_PCLASE8", "venta"); }
    std::string Par(const std::string& titulo, const std::string& texto, bool reinicia = true) {
        E().setProperty("DataField", QString::fromStdString(titulo));
        E().setText(QString::fromStdString(texto));
        w_->UpdateaCampo(&E(), reinicia);
        const auto& pares = session::gParesCampoValor();
        return pares.empty() ? "<vacia>" : pares.back().Campo + "=" + pares.back().Valor;
    }
};

TEST_P(EditorVentasPares, CadaTitulo) {
    auto& w = Cola();
    G().SetRow(5);
    struct Caso {
        const char* titulo;
        std::string texto;
        const char* par;
    };
    for (const Caso& c : std::vector<Caso>{{"VENTA", D("2885.5"), "PRECIO4=2885.5"},
                                           // Another case; class 8 carries the same name: class 4 wins.
                                           {" venta ", "3000", "PRECIO4=3000"},
                                           {"Compulsa ", D(" 2950.25 "), "PRECIO5=2950.25"},
                                           {"SUGERIDO", "", "PRECIO6=0"},
                                           {"oferta", "2690", "PRECIO7=2690"},
                                           {"MKTEORICO", "", "MKTEORICO=0"},
                                           {"MK REAL", D("19.83"), "UTILIDAD=19.83"},
                                           {"mk real", "-5", "UTILIDAD=-5"},
                                           {"COSTO", "1990", "COSTO=1990"},
                                           {"CantidadOf2", "6", "CantidadOf2=6"},
                                           {"Precio9", "5", "Precio9=5"},
                                           {"CantidadOf3", "12", "CantidadOf3=12"},
                                           {"Precio10", D("8.5"), "Precio10=8.5"},
                                           {"Oferta_Desde", "01/12/2026", "FhOfertaDesde='20261201'"},
                                           {"Oferta_Hasta", " 15/01/2027 ", "FhOfertaHasta='20270115'"},
                                           {"Oferta_Hasta", "", "FhOfertaHasta=Null"}}) {
        SCOPED_TRACE(std::string(c.titulo) + " " + c.texto);
        EXPECT_EQ(Par(c.titulo, c.texto), c.par);
    }
    // Reiniciar: true starts the list, false appends.
    Par("VENTA", "1", true);
    Par("MKTEORICO", "2", false);
    ASSERT_EQ(session::gParesCampoValor().size(), 2u);
    EXPECT_EQ(session::gParesCampoValor()[0].Campo, "PRECIO4");

    // A title the price row has not: the box, no pair.
    op_.AnswerMsgBox(1).Text("No se puede Actualizar el campo ConIVA").Title("Aviso al operador");
    op_.AnswerMsgBox(1).Text("No se puede Actualizar el campo ID");
    op_.AnswerMsgBox(1).Text("No se puede Actualizar el campo ");
    for (const char* titulo : {"ConIVA", "ID", ""}) {
        SCOPED_TRACE(titulo);
        Par("VENTA", "1", true);
        Par(titulo, "1", false);
        EXPECT_EQ(session::gParesCampoValor().size(), 1u);
    }
    // A date that is none fails the caller (the save): nothing is added.
    Par("VENTA", "1", true);
    for (const char* fecha : {"31/02/2026", "15/13/2026", "mañana"}) {
        SCOPED_TRACE(fecha);
        try {
            Par("Oferta_Hasta", fecha, false);
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 13);
            EXPECT_THAT(e.Description(), testing::HasSubstr("Oferta_Hasta"));
        }
    }
    EXPECT_EQ(session::gParesCampoValor().size(), 1u);
    // A row without identifier: nothing added, nothing said.
    G().SetRow(9);
    Par("VENTA", "1", true);
    EXPECT_EQ(Par("MKTEORICO", "5", false), "PRECIO4=1");
    G().SetRow(5);
    G().SetTextMatrix(5, 15, "  ");
    EXPECT_EQ(Par("MKTEORICO", "5", false), "PRECIO4=1");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    (void)w;
}

INSTANTIATE_TEST_SUITE_P(Locales, EditorVentasPares, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

// ---- The clerk and the picture ----

// Every cell of the grid opened by double click and closed by Enter, the
// panel shown row by row: no cell and no table changes.
TEST_P(EditorVentas, RecorridoDelEmpleadoPorLaGrilla) {
    // No insert offer running: committing its class raises no notice.
    Ejecuta("UPDATE v_mv_insert SET PrecioOferta = NULL");
    auto& w = Cola();
    const auto antes = Celdas();
    const clerk::Foto tablas = clerk::Fotografia(db_.path());
    e_->RecorreGrilla(InteriorRetail::MSFlexGrid6(w), 13);
    EXPECT_TRUE(InteriorRetail::GrillaVentasActiva(w));
    EXPECT_EQ(Celdas(), antes);
    e_->RecorreTodo();
    EXPECT_EQ(Celdas(), antes);
    EXPECT_THAT(clerk::Diferencias(tablas, clerk::Fotografia(db_.path())), testing::IsEmpty());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_P(EditorVentas, FotoEditorAbiertoYPanel) {
    auto& w = Cola();
    w.SSTab2->setCurrentIndex(1);
    ClicCelda(6, 1);
    Celda(5, 1);
    e_->Escribe("3");
    ASSERT_TRUE(E().isVisible());
    ASSERT_TRUE(InteriorRetail::FrmCompulsa(w)->isVisible());
    // Every label of the panel inside it.
    for (QLabel* l : InteriorRetail::FrmCompulsa(w)->findChildren<QLabel*>())
        EXPECT_TRUE(InteriorRetail::FrmCompulsa(w)->rect().contains(l->geometry())) << l->objectName().toStdString();
    // No two labels of the panel overlap.
    const auto etiquetas = InteriorRetail::FrmCompulsa(w)->findChildren<QLabel*>();
    for (QLabel* a : etiquetas)
        for (QLabel* b : etiquetas)
            if (a != b && !a->text().trimmed().isEmpty() && !b->text().trimmed().isEmpty() &&
                !a->autoFillBackground() && !b->autoFillBackground())
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " " << b->objectName().toStdString();
    Foto(GetParam()[0] == 'C' ? "FrmMA_ArticulosSuper_editor_compulsa.png" : "FrmMA_ArticulosSuper_editor_compulsa_es.png");
}

}  // namespace
