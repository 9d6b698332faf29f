// The retail window's whole-record check on the demo database, in the C and
// es_AR locales: a loaded article passes and changes nothing, a failing field
// stops the sweep, the family's base mark-up against the sale lists' real
// mark-ups, the component percentages; a clerk's walk and check change no
// table; a picture of the components tab after costing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>

#include <optional>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/window/clerk_harness.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "session/session_config.h"
#include "support/locales.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;

class RegistroRetail : public itemstest::VentanaRetail, public testing::WithParamInterface<const char*> {
protected:
    void BaseAbierta() override {
        validaCodigoBarra_ = session::gValidaCodigoBarra;
        session::gValidaCodigoBarra = false;
        Configura("MarkUpBase", "SI");
    }
    void TearDown() override {
        session::gValidaCodigoBarra = validaCodigoBarra_;
        VentanaRetail::TearDown();
    }
    const char* Locale() const override { return GetParam(); }

    // Article 9 (yerba, family 030101) loaded as Enter on its code loads it.
    FrmMA_ArticulosSuper& Cargado(const std::string& codigo = "9") {
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = Abre();
        w.ChkLimpiar->setChecked(false);
        InteriorBase::CantidadDecimales(w) = 2;
        w.DetalleOn(true);
        EnterCodigo(codigo);
        // The base mark-up rule is its own test's.
        InteriorRetail::MarkUpBase(w) = false;
        return w;
    }
    // The sale lists' real mark-ups as the prices sub-tab leaves them.
    void MarkUps(const std::vector<std::string>& reales) {
        auto* g = InteriorRetail::MSFlexGrid6(*w_);
        g->SetCols(4);
        g->SetRows(static_cast<int>(reales.size()) + 1);
        g->SetTextMatrix(0, 0, "LISTA O GRUPO");
        g->SetTextMatrix(0, 1, "MKTEORICO");
        g->SetTextMatrix(0, 2, "MK REAL");
        g->SetTextMatrix(0, 3, "VENTA");
        for (size_t i = 0; i < reales.size(); ++i) {
            g->SetTextMatrix(static_cast<int>(i) + 1, 0, "LISTA " + std::to_string(i));
            g->SetTextMatrix(static_cast<int>(i) + 1, 2, reales[i]);
        }
    }
    // The components grid by percentage with these shares (none: header only).
    void Porcentajes(bool marcado, const std::vector<std::string>& partes) {
        InteriorBase::ChkInsumosPorPorcentaje(*w_)->setChecked(marcado);
        auto* g = InteriorBase::MSFlexGrid2(*w_);
        g->SetRows(static_cast<int>(partes.size()) + 1);
        for (size_t i = 0; i < partes.size(); ++i) {
            g->SetTextMatrix(static_cast<int>(i) + 1, 0, i % 2 ? "6" : "5");
            g->SetTextMatrix(static_cast<int>(i) + 1, 3, partes[i]);
        }
    }
    // The check of a save, with the boxes it must show in order.
    bool Grabar(const std::vector<std::string>& mensajes = {}) {
        for (const std::string& m : mensajes)
            op_.AnswerMsgBox(platform::ui::vbOK)
                .Text(m)
                .Title(m.rfind("El Mark UP", 0) == 0 ? "Aviso al Operador!" : "Aviso al operador...");
        InteriorBase::Grabando(*w_) = true;
        const bool ok = w_->DatosValidos();
        InteriorBase::Grabando(*w_) = false;
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
        EXPECT_EQ(ok, !InteriorBase::HayError(*w_));
        return ok;
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (QWidget* c : w_->txtFields) t.push_back(c ? items::TextoControl(c) : "");
        for (QLineEdit* e : InteriorBase::TxtCoeficiente(*w_)) t.push_back(e->text().toStdString());
        for (QLineEdit* e : InteriorBase::txtCoefEAN(*w_)) t.push_back(e->text().toStdString());
        return t;
    }
    std::string N(std::string s) const {
        for (char& c : s)
            if (c == '.') c = S()[0];
        return s;
    }
    std::string MensajeMK(const std::string& real, const std::string& base) const {
        return "El Mark UP Real informado (" + N(real) +
               ") esta por debajo del Mark Up base informado para la familia del producto! (" + N(base) + ")";
    }

    bool validaCodigoBarra_ = false;
};

TEST_P(RegistroRetail, ArticuloCargadoPasaSinCambiarNada) {
    auto& w = Cargado();
    const std::vector<std::string> antes = Textos();
    const itemstest::clerk::Foto tablas = itemstest::clerk::Fotografia(db_.path());
    EXPECT_TRUE(Grabar());
    EXPECT_EQ(Textos(), antes);
    EXPECT_FALSE(InteriorBase::ValidacionFinal(w));
    EXPECT_THAT(itemstest::clerk::Diferencias(tablas, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
}

// Each refused field stops the save with its own message, and the fields
// after it are not checked.
TEST_P(RegistroRetail, CadaRechazoDetieneLaGrabacion) {
    struct Caso {
        const char *columna, *texto, *mensaje;
    };
    for (const Caso& c : {Caso{"IdArticulo", "", " Debe informar el Codigo!"},
                          Caso{"Descripcion", "", " Debe informar la Descripción! "},
                          Caso{"CuentaProveedor", "402", "El Codigo Ingresado no Corresponde a un Proveedor "},
                          Caso{"CuentaContable", "2.1.1.00", "El Codigo Ingresado no es imputable"},
                          Caso{"IdUnidad", "", "Debe Informar la Unidad!!!"},
                          Caso{"TasaIVA", "101", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"},
                          Caso{"PoliticaPrecios", "ZZZZ", "La Politica informada no existe"},
                          Caso{"FhDtoDesde", "31/02/2025", "Fecha oferta desde, incorrecta!"},
                          Caso{"CodigoBarra2", "7790387000115", "No puede haber dos Codigo de barra iguales."}}) {
        SCOPED_TRACE(c.columna);
        w_.reset();
        Cargado();
        const std::string antes = T(c.columna);
        Pon(c.columna, c.texto);
        if (c.mensaje[0] == 0) {
            EXPECT_TRUE(Grabar());
        } else {
            EXPECT_FALSE(Grabar({c.mensaje}));
        }
        Pon(c.columna, antes);
    }
    // A coefficient box refuses too.
    InteriorBase::TxtCoeficiente(*w_)[0]->setText("abc");
    EXPECT_FALSE(Grabar({"Coef. Compra: Debe ingresar un valor numérico!!!"}));
}

TEST_P(RegistroRetail, MarkUpBaseDeLaFamilia) {
    auto& w = Cargado();
    InteriorRetail::MarkUpBase(w) = true;
    struct Caso {
        const char* familia;
        std::vector<std::string> reales;
        std::string mensaje;
    };
    const std::vector<Caso> casos = {
        {"02", {"29.5"}, MensajeMK("29.5", "30")},
        {"02", {"30"}, ""},
        {"02", {" "}, ""},
        {"02", {"35", "29.5", "10"}, MensajeMK("29.5", "30")},
        // A sub-family without its own base takes its parent's.
        {"0201", {"29.5"}, MensajeMK("29.5", "30")},
        {"0201", {"30.5"}, ""},
        {"030101", {"19.99"}, MensajeMK("19.99", "20")},
        // No family: no rule, whatever the last family described left.
        {"", {"1"}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.familia) + " " + c.reales.front());
        Pon("IdFamilia", c.familia);
        if (std::string(c.familia) == "02") w.VerRelacion();
        MarkUps(std::vector<std::string>(c.reales.begin(), c.reales.end()));
        for (int r = 1; r < InteriorRetail::MSFlexGrid6(w)->Rows(); ++r)
            InteriorRetail::MSFlexGrid6(w)->SetTextMatrix(r, 2, N(InteriorRetail::MSFlexGrid6(w)->TextMatrix(r, 2)));
        if (c.mensaje.empty())
            EXPECT_TRUE(Grabar());
        else
            EXPECT_FALSE(Grabar({c.mensaje}));
    }
    // The rule off: nothing compared.
    InteriorRetail::MarkUpBase(w) = false;
    Pon("IdFamilia", "02");
    MarkUps({"1"});
    EXPECT_TRUE(Grabar());
}

TEST_P(RegistroRetail, PorcentajesDeInsumos) {
    Cargado();
    const std::string menor = " La Suma de los porcentajes de Insumos es Menor a 100 %";
    const std::string mayor = " La Suma de los porcentajes de Insumos es Mayor a 100 %";
    struct Caso {
        bool marcado;
        std::vector<std::string> partes;
        std::string mensaje;
    };
    const std::vector<Caso> casos = {
        {true, {"60", "39.99"}, menor}, {true, {"60", "40"}, ""},   {true, {"60", "40.01"}, mayor},
        {true, {"100"}, ""},            {true, {}, ""},             {false, {"60", "50"}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.partes.empty() ? std::string("-") : c.partes.back());
        std::vector<std::string> partes;
        for (const std::string& p : c.partes) partes.push_back(N(p));
        Porcentajes(c.marcado, partes);
        if (c.mensaje.empty())
            EXPECT_TRUE(Grabar());
        else
            EXPECT_FALSE(Grabar({c.mensaje}));
    }
}

// A failing field, then the percentages' message; with the mark-up rule
// active the save ends after it instead.
TEST_P(RegistroRetail, DosMensajesTrasUnCampoRechazado) {
    auto& w = Cargado();
    Pon("IdFamilia", "");
    Pon("Descripcion", "");
    Porcentajes(true, {"60", N("50")});
    EXPECT_FALSE(Grabar({" Debe informar la Descripción! ", " La Suma de los porcentajes de Insumos es Mayor a 100 %"}));
    InteriorRetail::MarkUpBase(w) = true;
    Pon("IdFamilia", "02");
    MarkUps({"29"});
    EXPECT_FALSE(Grabar({" Debe informar la Descripción! ", MensajeMK("29", "30")}));
    (void)w;
}

// A clerk walks a loaded article and the save's check runs: no field and no
// table changes. Then the components tab after costing, photographed.
TEST_P(RegistroRetail, RecorridoDelEmpleadoYPestanaDeInsumos) {
    auto& w = Cargado("KIT-CANASTA");
    const itemstest::clerk::Foto tablas = itemstest::clerk::Fotografia(db_.path());
    itemstest::clerk::Empleado e(w);
    e.Muestra();
    e.RecorreTodo();
    const std::vector<std::string> antes = Textos();
    EXPECT_TRUE(Grabar());
    EXPECT_EQ(Textos(), antes);
    EXPECT_THAT(itemstest::clerk::Diferencias(tablas, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());

    // A component's quantity typed: the row costed, the total shown.
    auto* g = InteriorBase::MSFlexGrid2(w);
    ASSERT_GT(g->Rows(), 1);
    g->SetRow(1);
    InteriorBase::TxtEdit2(w)->setProperty("DataField", "INSUMO_Cantidad");
    InteriorBase::TxtEdit2(w)->setText("3");
    w.CampoValida(InteriorBase::TxtEdit2(w));
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_FALSE(g->TextMatrix(1, 5).empty());
    w.SSTab1->setCurrentIndex(4);
    w.show();
    QApplication::processEvents();
    const QString carpeta = testsupport::CarpetaDeFotos();
    EXPECT_TRUE(w.grab().toImage().save(carpeta + "FrmMA_ArticulosSuper_insumos_costeados.png", "PNG"));
}

INSTANTIATE_TEST_SUITE_P(Locales, RegistroRetail, testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace
