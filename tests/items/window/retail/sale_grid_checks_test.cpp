// The sale grid's cell check through its editor, offscreen, on the cola
// (article 14) in the retail classes (sale class 4 "VENTA", insert class 7
// "Oferta"): a class column takes a number or nothing, the insert notice
// (never blocking) only on the insert class with an insert price and a running
// offer, the offer dates in order, the theoretical mark-up between 0 and 100;
// a refused cell keeps the editor open and the grid as it was. PNG of the
// grid with a refused cell.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <memory>
#include <string>
#include <vector>

#include "items/services/rounding.h"
#include "items/window/clerk_harness.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "support/locales.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;
namespace clerk = itemstest::clerk;

class ChequeoVentas : public itemstest::VentanaRetail, public testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }
    void BaseAbierta() override {
        for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"ClasePrecioVenta", "4"}, {"NOM_PCLASE4", "VENTA"}, {"ClasePrecioCompulsa", "5"},
                 {"NOM_PCLASE5", "Compulsa"}, {"ClasePrecioSugerido", "6"}, {"NOM_PCLASE6", "Sugerido"},
                 {"ClasePrecioOferta", "7"}, {"NOM_PCLASE7", "Oferta"}, {"RespetarMKUP", "NO"}})
            Configura(clave, valor);
        redondeo_ = items::gRedondeo;
        decimales_ = items::gCantDecimalesArticulos;
        items::LeeRedondeoArticulos();
    }
    void TearDown() override {
        items::gRedondeo = redondeo_;
        items::gCantDecimalesArticulos = decimales_;
        VentanaRetail::TearDown();
    }
    FrmMA_ArticulosSuper& Cola() {
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = Abre();
        w.DetalleOn(true);
        Pon("IdArticulo", "14");
        Pon("Costo", "1990");
        Pon("precio1", "1990");
        Pon("TasaIVA", "21");
        w.DatosTab1();
        e_ = std::make_unique<clerk::Empleado>(w);
        e_->Muestra();
        return w;
    }
    platform::ui::FlexGrid& G() { return *InteriorRetail::MSFlexGrid6(*w_); }
    QLineEdit& E() { return *InteriorRetail::txtEditV(*w_); }
    int Col(const char* titulo) { return w_->ColGrid(titulo); }
    // The row of a list or group by its name.
    int Fila(const std::string& nombre) {
        for (int f = 1; f < G().Rows(); ++f)
            if (G().TextMatrix(f, 0) == nombre) return f;
        ADD_FAILURE() << "no row " << nombre;
        return 1;
    }
    std::vector<std::string> Celdas() {
        std::vector<std::string> t;
        for (int f = 0; f < G().Rows(); ++f)
            for (int c = 0; c < G().Cols(); ++c) t.push_back(G().TextMatrix(f, c));
        return t;
    }
    // A text typed into a cell and committed with Enter: true when it was accepted.
    bool Teclea(int fila, int col, const std::string& texto) {
        G().setFocus();
        clerk::Empleado::Procesa();
        G().SetRow(fila);
        G().SetCol(col);
        clerk::Empleado::Procesa();
        // A digit opens the editor; the text is then put as typed (letters too).
        e_->Escribe("1");
        EXPECT_TRUE(E().isVisible());
        E().setText(QString::fromStdString(texto));
        // The survey panel shows the row's insert price once the cell is entered.
        if (!precioInsert_.empty()) InteriorRetail::LblPrecioInsert(*w_)->setText(QString::fromStdString(precioInsert_));
        e_->Tecla(Qt::Key_Return);
        return E().isHidden() && !InteriorBase::HayError(*w_);
    }
    // The refusal's box, answered.
    void Rechazo(const std::string& mensaje) { op_.AnswerMsgBox(1).Text(mensaje).Title("Aviso al operador..."); }
    // Escape: the editor closes on the cell as it was.
    void Cierra() {
        e_->Tecla(Qt::Key_Escape);
        EXPECT_TRUE(E().isHidden());
    }
    std::string D(std::string s) const {
        for (char& c : s)
            if (c == '.') c = S()[0];
        return s;
    }

    std::unique_ptr<clerk::Empleado> e_;
    std::string precioInsert_;
    float redondeo_ = 0, decimales_ = 0;
};

TEST_P(ChequeoVentas, ColumnaDeClaseYAvisoDeInsert) {
    auto& w = Cola();
    const int web = Fila("LISTA WEB");
    const int venta = Col("VENTA"), oferta = Col("Oferta"), hasta = Col("Oferta_Hasta");
    ASSERT_GE(venta, 0);
    ASSERT_GE(oferta, 0);
    // A number, nothing, letters.
    EXPECT_TRUE(Teclea(web, venta, D("3000.5")));
    EXPECT_EQ(G().TextMatrix(web, venta), D("3000.50"));
    // Emptied, the sale price follows the row's mark-up again.
    EXPECT_TRUE(Teclea(web, venta, ""));
    const auto antes = Celdas();
    Rechazo("El valor del campo VENTA es Incorrecto");
    EXPECT_FALSE(Teclea(web, venta, "12abc"));
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_EQ(E().text().toStdString(), "12abc");
    EXPECT_EQ(QApplication::focusWidget(), &E());
    Cierra();
    EXPECT_EQ(Celdas(), antes);

    // The insert notice: the insert class, a price above 0, the offer running.
    struct Caso {
        const char* que;
        int col;
        const char* precioInsert;
        const char* finOferta;
        bool aviso;
    };
    for (const Caso& c : std::vector<Caso>{{"on", oferta, "2690.00", "31/12/2099", true},
                                           {"insert price 0", oferta, "0.00", "31/12/2099", false},
                                           {"offer ended", oferta, "2690.00", "01/01/2020", false},
                                           {"no offer end", oferta, "2690.00", "", false},
                                           {"other class", venta, "2690.00", "31/12/2099", false}}) {
        SCOPED_TRACE(c.que);
        G().SetTextMatrix(web, hasta, c.finOferta);
        precioInsert_ = D(c.precioInsert);
        if (c.aviso) op_.AnswerMsgBox(1).Text("Atencion, el articulo esta en un Insert").Title("Aviso al Operador!");
        // The notice never blocks: the price goes in.
        EXPECT_TRUE(Teclea(web, c.col, "2500"));
        EXPECT_FALSE(InteriorBase::HayError(w));
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    }
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_P(ChequeoVentas, FechasDeOferta) {
    auto& w = Cola();
    const int f = Fila("LISTA MOSTRADOR");
    const int desde = Col("Oferta_Desde"), hasta = Col("Oferta_Hasta");
    const std::string orden = "Fecha Oferta desde mayor a hasta, corrija el campo y vuelva a intentarlo";
    // Hasta empty with no Desde; a Desde with no Hasta.
    EXPECT_TRUE(Teclea(f, hasta, ""));
    EXPECT_TRUE(Teclea(f, desde, "10/01/2027"));
    // Hasta equal to Desde, then one day earlier refused.
    EXPECT_TRUE(Teclea(f, hasta, "10/01/2027"));
    Rechazo(orden);
    EXPECT_FALSE(Teclea(f, hasta, "09/01/2027"));
    Cierra();
    // Desde one day after Hasta refused; equal taken.
    Rechazo(orden);
    EXPECT_FALSE(Teclea(f, desde, "11/01/2027"));
    Cierra();
    EXPECT_TRUE(Teclea(f, desde, "10/01/2027"));
    // Compared as dates, not as texts.
    EXPECT_TRUE(Teclea(f, hasta, "02/02/2027"));
    EXPECT_TRUE(Teclea(f, desde, "31/01/2027"));
    // Not a date.
    Rechazo("El valor del campo Oferta_Desde es Incorrecto");
    EXPECT_FALSE(Teclea(f, desde, "31/02/2027"));
    Cierra();
    Rechazo("El valor del campo Oferta_Hasta es Incorrecto");
    EXPECT_FALSE(Teclea(f, hasta, "15/13/2027"));
    Cierra();
    // Hasta emptied while there is a Desde.
    Rechazo("Debe informar la Fecha Hasta");
    EXPECT_FALSE(Teclea(f, hasta, ""));
    Cierra();
    EXPECT_EQ(G().TextMatrix(f, hasta), "02/02/2027");
    // Clearing Desde clears Hasta in the same row only.
    const int otra = Fila("LISTA WEB");
    const std::string hastaOtra = G().TextMatrix(otra, hasta);
    ASSERT_FALSE(hastaOtra.empty());
    EXPECT_TRUE(Teclea(f, desde, ""));
    EXPECT_EQ(G().TextMatrix(f, hasta), "");
    EXPECT_EQ(G().TextMatrix(otra, hasta), hastaOtra);
    // Hasta typed with no Desde: no comparison.
    EXPECT_TRUE(Teclea(f, hasta, "01/01/2020"));
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

TEST_P(ChequeoVentas, MkTeoricoYOtrasColumnas) {
    Cola();
    const int f = Fila("LISTA DELIVERY");
    const int mk = Col("MKTEORICO");
    const std::string fuera = "El valor ingresado para el Mk Teórico debe ser entre 0 y 100.";
    EXPECT_TRUE(Teclea(f, mk, "0"));
    EXPECT_TRUE(Teclea(f, mk, "100"));
    EXPECT_TRUE(Teclea(f, mk, D("99.99")));
    for (const char* malo : {"100.01", "-1", "1000"}) {
        SCOPED_TRACE(malo);
        Rechazo(fuera);
        EXPECT_FALSE(Teclea(f, mk, D(malo)));
        Cierra();
    }
    // What is no number is refused, not taken as 0.
    Rechazo("El valor del campo MKTEORICO es Incorrecto");
    EXPECT_FALSE(Teclea(f, mk, "5x"));
    Cierra();
    EXPECT_EQ(G().TextMatrix(f, mk), D("99.99"));
    // A quantity the save could not write.
    const int cantidad = Col("CantidadOf2");
    ASSERT_GE(cantidad, 0);
    Rechazo("El valor del campo CantidadOf2 es Incorrecto");
    EXPECT_FALSE(Teclea(f, cantidad, "6u"));
    Cierra();
    EXPECT_TRUE(Teclea(f, cantidad, "6"));
    // What the price row cannot store is refused naming the column, never written as 0.
    struct Caso {
        const char* columna;
        const char* texto;
        const char* mensaje;
    };
    for (const Caso& c : {Caso{"VENTA", "99999999999999999", "VENTA: el valor está fuera de lo que admite el campo"},
                          Caso{"VENTA", "1.2.3", "El valor del campo VENTA es Incorrecto"},
                          Caso{"VENTA", "-1", "VENTA: no admite valores negativos."},
                          Caso{"CantidadOf2", "-3", "CantidadOf2: no admite valores negativos."},
                          Caso{"MKTEORICO", "99999999999999999", "MKTEORICO: el valor está fuera de lo que admite"}}) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.texto);
        const auto antes = Celdas();
        op_.AnswerMsgBox(1).TextContains(c.mensaje).Title("Aviso al operador...");
        EXPECT_FALSE(Teclea(f, Col(c.columna), c.texto));
        EXPECT_EQ(E().text().toStdString(), c.texto);
        Cierra();
        EXPECT_EQ(Celdas(), antes);
    }
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

// The grid with a refused cell: the editor open over it with the typed text.
TEST_P(ChequeoVentas, FotoCeldaRechazada) {
    auto& w = Cola();
    // The prices sub-tab refreshes itself and steps the focus back once its
    // routine returns: done before the clerk turns to the grid.
    w.SSTab2->setCurrentIndex(1);
    clerk::Empleado::Procesa();
    const int f = Fila("LISTA WEB");
    Rechazo("El valor ingresado para el Mk Teórico debe ser entre 0 y 100.");
    EXPECT_FALSE(Teclea(f, Col("MKTEORICO"), "150"));
    ASSERT_TRUE(E().isVisible());
    EXPECT_EQ(E().text().toStdString(), "150");
    clerk::Empleado::Procesa();
    EXPECT_TRUE(w.grab().toImage().save(
        testsupport::CarpetaDeFotos() +
            (GetParam()[0] == 'C' ? "FrmMA_ArticulosSuper_celda_rechazada.png" : "FrmMA_ArticulosSuper_celda_rechazada_es.png"),
        "PNG"));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Locales, ChequeoVentas, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace
