// The retail window's free-code buttons on item tables changed for each case:
// "1 libre" and "> 10000" as one table (a gap, no gap, no numeric code,
// zero-filled codes), the window cleared first by "1 libre", the buttons'
// clicks, and a cancel in the notice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include "items/window/window_fixture.h"
#include "session/progress_notice.h"
#include "items/window/window_interior.h"

using itemstest::InteriorRetail;
using itemstest::InteriorBase;

namespace {

class CodigoLibreRetail : public itemstest::VentanaRetail {
protected:
    static std::string K25(const std::string& c) { return std::string(25 - c.size(), ' ') + c; }
    // Only these numeric codes (the items whose code is not numeric stay).
    void SoloCodigosRetail(const std::vector<std::string>& codigos) {
        Ejecuta("DELETE FROM Quendaril WHERE left(IDARTICULO,1) = ' '");
        for (const auto& c : codigos)
            Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES ('" + K25(c) + "', 'ARTICULO " + c + "')");
    }
    items::ventana::FrmMA_ArticulosSuper& AbreRetail() {
        auto& w = Abre();
        w.DetalleOn(true);
        return w;
    }
    std::string CodigoRetail() const { return items::TextoControl(w_->txtFields[0]); }
};

TEST_F(CodigoLibreRetail, TablaDeCasos) {
    enum Boton { Libre, Mayor10000 };
    struct Caso {
        const char* nombre;
        Boton boton;
        std::vector<std::string> codigos;
        bool rellenar;
        std::string esperado;
    };
    const Caso casos[] = {
        // No gap: one more than the greatest code, never a code in use.
        {"libre 1,2,3", Libre, {"1", "2", "3"}, false, "4"},
        {"libre 2,3,5", Libre, {"2", "3", "5"}, false, "4"},
        {"libre sin codigos numericos", Libre, {}, false, "1"},
        {"libre 2,3,4: 1 no se propone al no haber hueco tras un codigo", Libre, {"2", "3", "4"}, false, "5"},
        {"libre 1,2,4 relleno", Libre, {"1", "2", "4"}, true, "000003"},
        {"mayor 1 y 100000-100004", Mayor10000, {"1", "100000", "100001", "100002", "100003", "100004"}, false,
         "100005"},
        {"mayor 100000, 100002", Mayor10000, {"100000", "100002"}, false, "100001"},
        {"mayor 010000, 010001, 010003 relleno", Mayor10000, {"010000", "010001", "010003"}, true, "010002"},
        // Nothing above the bound: above 10000 all the same.
        {"mayor sin codigos", Mayor10000, {}, false, "10001"},
        {"mayor solo codigos bajos", Mayor10000, {"1", "500"}, false, "10001"},
        // Five-digit codes sort below the bound but count for the fallback.
        {"mayor con 5 cifras", Mayor10000, {"1", "99999"}, false, "100000"},
        // A gap among codes that read 10000 or less is no result.
        {"mayor hueco bajo 10000", Mayor10000, {"0000005", "0000007"}, false, "10001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        SoloCodigosRetail(c.codigos);
        auto& w = AbreRetail();
        InteriorBase::RellenarCodigo(w) = c.rellenar;
        InteriorBase::AnchoCodigo(w) = 6;
        items::PonTextoControl(w.txtFields[0], "previo");
        if (c.boton == Libre)
            InteriorRetail::cmdlibre_Click(w);
        else
            InteriorRetail::cmdBuscaHuecos_Click(w);
        EXPECT_EQ(CodigoRetail(), c.esperado);
        EXPECT_EQ(session::gCartel().Ventana(), nullptr);  // no notice left open
        EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
        w_.reset();
    }
}

TEST_F(CodigoLibreRetail, LibreLimpiaLaVentanaYLosBotonesLlaman) {
    SoloCodigosRetail({"101", "102", "104"});
    auto& w = AbreRetail();
    w.show();
    EnterCodigo("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    ASSERT_FALSE(T("Descripcion").empty());
    // "Mantener valores" unticked: the clearing empties the page.
    w.ChkLimpiar->setChecked(false);
    InteriorRetail::cmdlibre(w)->click();
    EXPECT_FALSE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(T("Descripcion"), "");
    EXPECT_EQ(CodigoRetail(), "103");
    InteriorRetail::cmdBuscaHuecos(w)->click();
    EXPECT_EQ(CodigoRetail(), "10001");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(CodigoLibreRetail, CancelarElAvisoTerminaEnElActo) {
    SoloCodigosRetail({"100000", "100002"});
    auto& w = AbreRetail();
    InteriorBase::RellenarCodigo(w) = true;
    InteriorBase::AnchoCodigo(w) = 8;
    items::PonTextoControl(w.txtFields[0], "previo");
    // The operator has pressed the notice's cancel button.
    session::gCartel().CartelInicio("Buscando Numero disponible", true);
    ASSERT_NE(session::gCartel().Ventana(), nullptr);
    session::gCartel().Ventana()->CmdDisplayCancelar->click();
    InteriorRetail::cmdBuscaHuecos_Click(w);
    // Stopped on the first row: nothing written, no zero fill, the notice closed.
    EXPECT_EQ(CodigoRetail(), "previo");
    EXPECT_EQ(session::gCartel().Ventana(), nullptr);
}

}  // namespace
