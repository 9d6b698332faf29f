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
#include <QTest>

#include <string>
#include <vector>

#include "items/services/redondeo.h"
#include "items/window/clerk_harness.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/error.h"
#include "session/session_config.h"
#include "session/statement_builder.h"
#include "support/locales.h"

namespace {

using items::ventana::FrmMA_ArticulosSuper;
namespace clerk = itemstest::clerk;

// The window with a check of the theoretical mark-up in its field check, as
// the sale grid's own branch will bring: 0 to 100.
class EditorVentasConChequeo : public FrmMA_ArticulosSuper {
public:
    const std::vector<FilaRamaCampoValida>& TablaCampoValida() const override {
        static const std::vector<FilaRamaCampoValida> tabla = [] {
            std::vector<FilaRamaCampoValida> t = RamasCampoValida();
            t.push_back({{"MKTEORICO"}, Rama(&EditorVentasConChequeo::RangoMk)});
            return t;
        }();
        return tabla;
    }
    void RangoMk(ValidacionCampo& v) {
        const double mk = std::stod(v.valor.empty() ? "0" : v.valor);
        if (mk < 0 || mk > 100) {
            v.mensaje = "El valor ingresado para el Mk Teórico debe ser entre 0 y 100.";
            HayError = true;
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
        B::Pon("TasaIVA", "21");
        w.DatosTab1();
        e_ = std::make_unique<clerk::Empleado>(w);
        e_->Muestra();
        return w;
    }
    platform::ui::FlexGrid& G() { return *B::w_->MSFlexGrid6; }
    QLineEdit& E() { return *B::w_->txtEditV; }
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
        const QString carpeta = QString::fromUtf8(QUENDARIL_BUILD_DIR "/window_pictures/");
        QDir().mkpath(carpeta);
        EXPECT_TRUE(B::w_->grab().toImage().save(carpeta + nombre, "PNG"));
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
    EXPECT_EQ(w.CampoActual, &E());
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
    EXPECT_EQ(Editor(), "50");
    EXPECT_EQ(E().cursorPosition(), 2);
    EXPECT_EQ(E().maxLength(), 32767);
    e_->Escribe("5");
    e_->Tecla(Qt::Key_Escape);
    EXPECT_TRUE(E().isHidden());
    EXPECT_EQ(G().TextMatrix(2, 1), "50");
    e_->Escribe("45");
    e_->Tecla(Qt::Key_Return);
    EXPECT_EQ(G().TextMatrix(2, 1), "45");
    EXPECT_EQ(G().Col(), 2);
    // Down commits too and stays in the column.
    Celda(2, 1);
    e_->Escribe("40");
    e_->Tecla(Qt::Key_Down);
    EXPECT_EQ(G().TextMatrix(2, 1), "40");
    EXPECT_EQ(G().Row(), 3);
    EXPECT_EQ(G().Col(), 1);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// "MK REAL" committed: every row's sale price from its own mark-up, the one
// typed included (cost 1990; MAYORISTAS with VAT 21 and its mark-up shown
// rounded to 19.83 gets 2885.39 rounded up to the step 0.05).
TEST_P(EditorVentas, MkRealRecalculaTodasLasFilas) {
    Cola();
    const auto antes = Celdas();
    Celda(2, 2);
    e_->Escribe("30");
    e_->Tecla(Qt::Key_Return);
    EXPECT_EQ(G().TextMatrix(2, 2), "30");
    EXPECT_EQ(G().TextMatrix(2, 3), "2587");
    EXPECT_EQ(G().TextMatrix(5, 3), D("2885.4"));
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
struct CasoVentaTipeada {
    const char* respetaVenta;
    const char* mkReal;
    const char* venta;
};

class EditorVentasRespetaVenta : public EditorVentasBase<FrmMA_ArticulosSuper>,
                                 public testing::WithParamInterface<CasoVentaTipeada> {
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
    EXPECT_FALSE(w.MkDesdePrecio);
    EXPECT_EQ(G().Col(), 4);
}

INSTANTIATE_TEST_SUITE_P(Respeta, EditorVentasRespetaVenta,
                         ::testing::Values(CasoVentaTipeada{"SI", "50.75", "3000"},
                                           CasoVentaTipeada{"NO", "35", "2686.5"}),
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
    EXPECT_EQ(G().TextMatrix(2, 1), "50");
    EXPECT_TRUE(w.HayError);
    // Leaving it for a general-data field: checked on the way out.
    op_.AnswerMsgBox(1).Text(mensaje);
    e_->Clic(w.Campo("Descripcion"));
    clerk::Empleado::Procesa();
    EXPECT_TRUE(E().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &E());
    EXPECT_EQ(G().TextMatrix(2, 1), "50");
    EXPECT_EQ(G().Row(), 2);
    EXPECT_EQ(G().Col(), 1);
    // A value in range goes in.
    E().selectAll();
    e_->Escribe("80");
    e_->Tecla(Qt::Key_Return);
    EXPECT_TRUE(E().isHidden());
    EXPECT_EQ(G().TextMatrix(2, 1), "80");
    EXPECT_FALSE(w.HayError);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

}  // namespace
