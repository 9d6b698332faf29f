// Borrar on a real X display, in both windows on their station's database,
// with real keys: the demo's article 4 (stock movements, reservations, lots,
// voucher lines, a kit's component) is refused in a box naming each use,
// photographed into the build folder, and nothing is written; a new article
// made with F3 and saved with F2 goes whole with F10.
#include <QLineEdit>

#include <string>
#include <type_traits>

#include "items/window/display_fixture.h"
#include "items/window/retail/retail_station_fixture.h"
#include "items/window/window_interior.h"
#include "platform/util/text.h"

namespace {

using itemstest::InteriorBase;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;
namespace clerk = itemstest::clerk;

const char* const kRechazo4 =
    "El artículo 4 tiene movimientos de stock (5), reservas (2), lotes y series (3), líneas de comprobantes de venta "
    "(2), usos como componente de otros artículos (1); no se puede borrar. Márquelo \"De Baja / Bloqueado\".";

// Rows of the photograph that name the code in a text column.
int FilasQueNombran(const clerk::Foto& f, const std::string& codigo) {
    int n = 0;
    for (const auto& [t, tabla] : f)
        for (const auto& [k, fila] : tabla.filas)
            for (const std::string& v : fila)
                if (v.size() >= 2 && v.front() == '\'' && platform::text::Trim(v.substr(1, v.size() - 2)) == codigo) {
                    ++n;
                    break;
                }
    return n;
}

// The retail window on the retail station's database.
class VentanaRetailDeEstacion : public itemstest::VentanaRetail {
protected:
    itemstest::BaseDeLaEstacion estacion_{db_.path(), false};
};

template <class Base>
class BorrarEnPantalla : public itemstest::EnPantallaDe<Base> {
protected:
    void AntesDeAbrir() override {
        this->Ejecuta("DELETE FROM V_TA_TPV");
        this->op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
    }

    // The code typed over what the code field holds, then Enter.
    void Teclea(const std::string& codigo) {
        this->e_->Entra(this->w_->txtFields[0]);
        if (auto* c = qobject_cast<QLineEdit*>(this->w_->txtFields[0])) c->selectAll();
        this->e_->Escribe(QString::fromStdString(codigo));
        this->e_->Tecla(Qt::Key_Return);
    }

    void CuatroRechazado(const std::string& titulo, const std::string& foto) {
        Teclea("4");
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*this->w_));
        const clerk::Foto antes = clerk::Fotografia(this->db_.path());
        this->op_.AnswerMsgBox(vbYes).Text("Confirma la baja de este registro?").Title(titulo);
        this->op_.AnswerMsgBox(vbOK).Text(kRechazo4).Title(titulo);
        this->e_->Tecla(Qt::Key_F10);
        EXPECT_THAT(this->op_.Unexpected(), testing::IsEmpty());
        EXPECT_THAT(this->op_.Leftover(), testing::IsEmpty());
        this->FotosLegibles(foto);
        EXPECT_THAT(clerk::Diferencias(antes, clerk::Fotografia(this->db_.path())), testing::IsEmpty());
        EXPECT_TRUE(InteriorBase::ArticuloCargado(*this->w_));
        EXPECT_EQ(this->T("IdArticulo"), "4");
    }

    // A new article typed after F3 and saved with F2, then deleted with F10.
    void NuevoYBorrado(const std::string& titulo) {
        const std::string codigo = "90501";
        this->e_->Tecla(Qt::Key_F3);
        ASSERT_TRUE(InteriorBase::EsNuevo(*this->w_));
        this->op_.AnswerMsgBox(vbOK).Text("Se dará de alta un nuevo articulo").Title("Altas");
        Teclea(codigo);
        this->e_->Muestra();  // active again after the box
        this->e_->Entra(this->w_->Campo("descripcion"));
        this->e_->Escribe("MATE DE CALABAZA D'ORO");
        this->e_->Entra(this->w_->Campo("IdUnidad"));
        this->e_->Escribe("UN");
        this->e_->Tecla(Qt::Key_Return);
        if constexpr (!std::is_same_v<Base, VentanaRetailDeEstacion>)
            this->op_.AnswerMsgBox(vbYes).Text("¿Desea agregar el artículo a todas las listas de precios de ventas?");
        this->e_->Tecla(Qt::Key_F2);
        this->e_->Muestra();
        ASSERT_FALSE(InteriorBase::HayError(*this->w_));
        const clerk::Foto grabada = clerk::Fotografia(this->db_.path());
        ASSERT_GT(FilasQueNombran(grabada, codigo), 1);  // the row and rows of its own

        Teclea(codigo);
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*this->w_));
        this->op_.AnswerMsgBox(vbYes).Text("Confirma la baja de este registro?").Title(titulo);
        this->e_->Tecla(Qt::Key_F10);
        EXPECT_THAT(this->op_.Unexpected(), testing::IsEmpty());
        EXPECT_THAT(this->op_.Leftover(), testing::IsEmpty());
        const clerk::Foto despues = clerk::Fotografia(this->db_.path());
        EXPECT_EQ(FilasQueNombran(despues, codigo), 0);
        // The page waits for the next code (the station keeps the values shown).
        EXPECT_FALSE(InteriorBase::ArticuloCargado(*this->w_));
        EXPECT_FALSE(InteriorBase::EsNuevo(*this->w_));
    }
};

class BorrarEstandarEnPantalla : public BorrarEnPantalla<itemstest::VentanaArticulos> {};
class BorrarRetailEnPantalla : public BorrarEnPantalla<VentanaRetailDeEstacion> {};

TEST_F(BorrarEstandarEnPantalla, ArticleInUseIsRefusedInWords) { CuatroRechazado("Atención!", "borrar_rechazado.png"); }
TEST_F(BorrarEstandarEnPantalla, NewArticleGoesWhole) { NuevoYBorrado("Atención!"); }
TEST_F(BorrarRetailEnPantalla, ArticleInUseIsRefusedInWords) {
    CuatroRechazado("ATENCION!", "super_borrar_rechazado.png");
}
TEST_F(BorrarRetailEnPantalla, NewArticleGoesWhole) {
    NuevoYBorrado("ATENCION!");
}

}  // namespace
