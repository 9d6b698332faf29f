// Two stations on one database: the standard item window (station A, the
// main connection) and a second connection (station B) on the same SQLite
// file, directly and through the ODBC back end. A save or a deletion of an
// article that B changed or deleted after A loaded it writes nothing, names
// the article and offers to reload it; saves of different articles, and two
// saves in a row of A's own, all land.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/forms/field_values.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_fixture.h"
#include "platform/suite/util_general.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

const char* const kTitulo = "Artículo modificado por otra estación";

struct Base {
    const char* nombre;
    bool odbc;
};

class DosEstaciones : public itemstest::VentanaFixture, public testing::WithParamInterface<Base> {
protected:
    void BaseAbierta() override {
        if (!GetParam().odbc) return;
        auto& db = database::gDBPrincipal();
        db.gCnn.Close();
        db.gCnn.Open("Driver=SQLite3;Database=" + db_.path() + ";");
        db.gOpenFlag = true;
    }
    void TearDown() override {
        if (w_) w_->hide();
        w_.reset();
        VentanaFixture::TearDown();
    }
    std::string V(const std::string& sql) {
        ado::Recordset rs;
        rs.Open(sql, directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs.GetFields()[0L].GetValue();
        return v.IsNull() ? "<null>" : v.ToString();
    }
    // Every row of the article's own tables, as text, in a fixed order.
    std::string Filas(const std::string& codigo25) {
        std::vector<std::string> filas;
        for (const char* t : {"Quendaril", "S_TA_EQUIV", "Tormiral", "V_MA_ARTCATREL", "V_MA_INSUMOS"}) {
            ado::Recordset rs;
            rs.Open(std::string("SELECT * FROM ") + t + " WHERE IDARTICULO = '" + codigo25 + "'", directa_);
            for (; !rs.Eof(); rs.MoveNext()) {
                std::string f = t;
                for (long i = 0; i < rs.GetFields().Count(); ++i)
                    f += "|" + rs.GetFields()[i].GetValue().AsText();
                filas.push_back(f);
            }
        }
        std::sort(filas.begin(), filas.end());
        std::string s;
        for (const auto& f : filas) s += f + "\n";
        return s;
    }
    void CargaEnA(const std::string& codigo) {
        if (!w_) Abre();
        EnterCodigo(codigo);
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_)) << codigo;
        ASSERT_FALSE(InteriorBase::HayError(*w_));
    }
    // Station B commits its change of article 8.
    void BCambiaEl8() {
        Ejecuta("UPDATE Quendaril SET COSTO = 777, PRECIO1 = 999, Notas = 'cambio de B' WHERE IDARTICULO = '" + K("8") +
                "'");
    }
};

// A loads 8, B commits cost, price and a note, A changes the description and
// saves: nothing written, the message names the article; "No" keeps A's
// typing on screen.
TEST_P(DosEstaciones, ActualizacionPerdidaRechazada) {
    CargaEnA("8");
    BCambiaEl8();
    const std::string antes = Filas(K("8"));
    Pon("descripcion", "LAMPARA CAMBIADA EN A");
    op_.AnswerMsgBox(vbNo).TextContains("Otra estación modificó el artículo 8").Title(kTitulo);
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_EQ(Filas(K("8")), antes);
    EXPECT_EQ(DeArticulo(K("8"), "COSTO"), "777");
    EXPECT_EQ(DeArticulo(K("8"), "PRECIO1"), "999");
    EXPECT_EQ(DeArticulo(K("8"), "Notas"), "cambio de B");
    EXPECT_EQ(T("descripcion"), "LAMPARA CAMBIADA EN A");
}

// "Yes" reloads the article: the window shows B's values, and a save from
// there lands.
TEST_P(DosEstaciones, RecargaTrasElRechazo) {
    CargaEnA("8");
    BCambiaEl8();
    Pon("descripcion", "LAMPARA CAMBIADA EN A");
    op_.AnswerMsgBox(vbYes).TextContains("¿Desea volver a cargarlo?").Title(kTitulo);
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_EQ(T("descripcion"), DeArticulo(K("8"), "DESCRIPCION"));
    EXPECT_EQ(items::ventana::LeeImporte(T("Costo")), ado::Currency::FromInt(777));
    Pon("descripcion", "LAMPARA CAMBIADA TRAS RECARGAR");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(DeArticulo(K("8"), "DESCRIPCION"), "LAMPARA CAMBIADA TRAS RECARGAR");
    EXPECT_EQ(DeArticulo(K("8"), "COSTO"), "777");
    EXPECT_EQ(DeArticulo(K("8"), "Notas"), "cambio de B");
}

// A deletion checks the same; an article B deleted is not written again.
TEST_P(DosEstaciones, BajaYArticuloBorrado) {
    CargaEnA("8");
    BCambiaEl8();
    const std::string antes = Filas(K("8"));
    // As BORRAR leaves the window before the save.
    InteriorBase::EsNuevo(*w_) = false;
    InteriorBase::EsBaja(*w_) = true;
    InteriorBase::ArticuloCargado(*w_) = false;
    op_.AnswerMsgBox(vbNo).TextContains("No se borró nada").Title(kTitulo);
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_FALSE(InteriorBase::EsBaja(*w_));
    EXPECT_EQ(Filas(K("8")), antes);

    CargaEnA("101");
    Ejecuta("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = '" + K("101") + "'");
    Ejecuta("DELETE FROM Quendaril WHERE IDARTICULO = '" + K("101") + "'");
    const std::string borrado = Filas(K("101"));
    Pon("descripcion", "NO DEBE VOLVER");
    op_.AnswerMsgBox(vbOK).TextContains("El artículo 101 ya no existe").Title(kTitulo);
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_EQ(Filas(K("101")), borrado);
    EXPECT_EQ(DeArticulo(K("101"), "DESCRIPCION"), "<sin fila>");
}

// Saves of different articles both land; A's second save of its own article
// is no conflict with its first.
TEST_P(DosEstaciones, ArticulosDistintosYDosGrabacionesSeguidas) {
    CargaEnA("8");
    Ejecuta("UPDATE Quendaril SET Notas = 'B en el 101' WHERE IDARTICULO = '" + K("101") + "'");
    Pon("descripcion", "PRIMERA DE A");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    Pon("descripcion", "SEGUNDA DE A");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(DeArticulo(K("8"), "DESCRIPCION"), "SEGUNDA DE A");
    EXPECT_EQ(DeArticulo(K("101"), "Notas"), "B en el 101");
    // B saves 8 after A: A, without reloading, is refused.
    Ejecuta("UPDATE Quendaril SET Notas = 'B en el 8' WHERE IDARTICULO = '" + K("8") + "'");
    Pon("descripcion", "TERCERA DE A");
    op_.AnswerMsgBox(vbNo).TextContains("artículo 8").Title(kTitulo);
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_EQ(DeArticulo(K("8"), "DESCRIPCION"), "SEGUNDA DE A");
}

// A new article whose code B stored after A began it: refused with a box
// that says so, B's article untouched, A's typing kept; "Yes" loads B's.
TEST_P(DosEstaciones, CodigoNuevoGrabadoPorOtraEstacion) {
    Abre();
    InteriorBase::EsNuevo(*w_) = true;
    InteriorBase::ArticuloCargado(*w_) = false;
    Pon("IdArticulo", "AUD77");
    Pon("descripcion", "AURICULARES DE A");
    Pon("IdUnidad", "UN");
    Pon("Costo", "100");
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO) VALUES ('" + platform::suite::gUtilGeneral().AnchoFijo("AUD77", 25) +
            "', 'AURICULARES DE B', 'UN', 250)");
    const std::string antes = Filas(platform::suite::gUtilGeneral().AnchoFijo("AUD77", 25));
    op_.AnswerMsgBox(vbNo)
        .TextContains("El código AUD77 pertenece ahora a un artículo grabado mientras se cargaba este")
        .Title("Código ya grabado");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_EQ(Filas(platform::suite::gUtilGeneral().AnchoFijo("AUD77", 25)), antes);
    EXPECT_EQ(T("descripcion"), "AURICULARES DE A");
    EXPECT_TRUE(InteriorBase::EsNuevo(*w_));

    op_.AnswerMsgBox(vbYes).TextContains("¿Desea cargarlo?");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_EQ(Filas(platform::suite::gUtilGeneral().AnchoFijo("AUD77", 25)), antes);
    EXPECT_TRUE(InteriorBase::ArticuloCargado(*w_));
    EXPECT_EQ(T("descripcion"), "AURICULARES DE B");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Bases, DosEstaciones, testing::Values(Base{"SQLite", false}, Base{"ODBC", true}),
                         [](const testing::TestParamInfo<Base>& i) { return std::string(i.param.nombre); });

}  // namespace
