// Both item windows on a real X display with an article loaded, every page
// shown in turn and photographed: no control drawn over another, and every
// box with its caption beside it or a heading above it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "items/window/display_fixture.h"
#include "items/window/display_layout.h"
#include "items/window/window_fixture.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "platform/ui/operator.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

using itemstest::InteriorBase;

namespace {

// Each page of the window in turn (the general data's three, then the other
// tabs of SSTab1 up to the browse tab), what `mide` finds on it, "<page>: <finding>".
template <class Mide>
std::vector<std::string> PorPagina(items::ventana::FrmArticulosBase& w, itemstest::clerk::Empleado& e,
                                   const std::string& prefijo, Mide mide) {
    std::vector<std::string> r;
    auto pagina = [&](const std::string& nombre) {
        testsupport::Espera(100);
        const QImage img =
            testsupport::PantallaDesdeAfuera().copy(testsupport::EnPantalla(w));
        img.save(testsupport::CarpetaDeFotos() + QString::fromStdString(prefijo + nombre + ".png"));
        for (const std::string& m : mide(w)) r.push_back(nombre + ": " + m);
    };
    for (int i = 0; i < w.SSTab2->count(); ++i) {
        e.Pestana(w.SSTab1, 0);
        e.Pestana(w.SSTab2, i);
        pagina("general" + std::to_string(i));
    }
    for (int i = 1; i < w.SSTab1->count(); ++i) {
        e.Pestana(w.SSTab1, i);
        pagina("tab" + std::to_string(i));
    }
    return r;
}

std::vector<std::string> Todo(QWidget& w) {
    std::vector<std::string> r;
    for (const std::string& s : itemstest::ControlesEncimados(w)) r.push_back("over " + s);
    for (const std::string& s : itemstest::EntradasSinLeyenda(w)) r.push_back("no caption " + s);
    for (const std::string& s : itemstest::TextosCortados(w)) r.push_back("cut " + s);
    return r;
}

class EstandarLegible : public itemstest::EnPantallaDe<itemstest::VentanaArticulos> {};
class RetailLegible : public itemstest::EnPantallaDe<itemstest::VentanaRetail> {};

TEST_F(EstandarLegible, NadaEncimadoYCadaCajaConSuLeyenda) {
    TecleaCodigo("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    EXPECT_THAT(PorPagina(*w_, *e_, "legible_", Todo), testing::IsEmpty());
}

TEST_F(RetailLegible, NadaEncimadoYCadaCajaConSuLeyenda) {
    TecleaCodigo("19");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    EXPECT_THAT(PorPagina(*w_, *e_, "legible_super_", Todo), testing::IsEmpty());
}

}  // namespace

namespace {

// The supplier lookup (F5 on the supplier's field) opens over the window,
// its columns captioned in words; a box raised from the window opens over it.
TEST_F(EstandarLegible, ConsultaDeProveedorSobreLaVentana) {
    TecleaCodigo("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    // Away from the screen's corner, where a box placed by no window would open.
    w_->move(220, 160);
    testsupport::Espera(150);
    std::string encabezado;
    op_.OnModal("Lib_FrmCons3", [&](QDialog& d) {
        auto& f = static_cast<lookup::Lib_FrmCons3&>(d);
        for (int i = 0; i < f.ListView1->columnCount(); ++i)
            encabezado += f.ListView1->headerItem()->text(i).toStdString() + "|";
        d.reject();
        return 0;
    });
    e_->Entra(w_->Campo("CuentaProveedor"));
    e_->Tecla(Qt::Key_F5);
    ASSERT_FALSE(pantalla_->Fotos().empty());
    const auto& consulta = pantalla_->Fotos().back();
    ASSERT_EQ(consulta.que, "Lib_FrmCons3");
    EXPECT_THAT(encabezado, testing::HasSubstr("Razon Social"));
    EXPECT_THAT(encabezado, testing::Not(testing::HasSubstr("_")));
    const QRect ventana = w_->frameGeometry();
    EXPECT_TRUE(ventana.contains(consulta.geometria))
        << "lookup at " << consulta.geometria.x() << "," << consulta.geometria.y();
    op_.AnswerMsgBox(platform::ui::vbOK).Text("aviso");
    platform::ui::MsgBox("aviso", platform::ui::vbOKOnly, "Aviso al operador...");
    EXPECT_TRUE(ventana.contains(pantalla_->Fotos().back().geometria));
}

}  // namespace
