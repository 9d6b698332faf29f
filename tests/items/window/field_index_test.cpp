// Both item windows find their fields, captions, descriptions and check boxes
// by column from what they read as the form was built: the same control as
// reading every control's DataField would find, in any letter case, before
// and after an article is loaded; a grid editor, whose column follows its
// cell, is read as it stands. The blank page empties the window's own fields
// and descriptions, the code kept where the detail alone is cleared.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"
#include "platform/util/text.h"

namespace indice_campos_test {

using itemstest::InteriorBase;

template <class Ventana>
class IndiceDeCampos : public itemstest::VentanaDeArticulos<Ventana> {
protected:
    // Every column of the window's fields and check boxes, as written, in
    // capitals and in small letters, against the controls' own DataField.
    void ComparaConLosControles(Ventana& w) {
        auto& txt = w.txtFields;
        auto& chk = InteriorBase::ChkFields(w);
        std::vector<std::string> columnas;
        for (QWidget* c : txt) columnas.push_back(items::DataFieldDe(c));
        for (QCheckBox* c : chk) columnas.push_back(items::DataFieldDe(c));
        ASSERT_GT(columnas.size(), 50u);
        for (const std::string& escrita : columnas) {
            for (const std::string& c :
                 {escrita, platform::text::UCase(escrita), platform::text::LCase(escrita)}) {
                SCOPED_TRACE(c);
                const int i = items::IndiceDeCampo(txt, c);
                EXPECT_EQ(w.IndiceDeColumna(c), i);
                EXPECT_EQ(w.Campo(c), i < 0 ? nullptr : txt[static_cast<size_t>(i)]);
                const int k = items::IndiceDeCampo(chk, c);
                EXPECT_EQ(w.Check(c), k < 0 ? nullptr : chk[static_cast<size_t>(k)]);
            }
        }
        for (const char* ninguna : {"NoExiste", "", "IdArticulo ", "ÑANDU"}) {
            SCOPED_TRACE(ninguna);
            EXPECT_EQ(w.IndiceDeColumna(ninguna), items::IndiceDeCampo(txt, ninguna));
            EXPECT_EQ(w.Check(ninguna), nullptr);
        }
        for (size_t i = 0; i < txt.size(); ++i) {
            EXPECT_EQ(w.ColumnaDe(txt[i]), items::DataFieldDe(txt[i])) << i;
            EXPECT_EQ(w.ColumnaDe(InteriorBase::lblLabels(w)[i]), items::DataFieldDe(txt[i])) << i;
            if (QLabel* d = InteriorBase::lblDesc(w)[i]) EXPECT_EQ(w.ColumnaDe(d), items::DataFieldDe(txt[i])) << i;
        }
        for (QCheckBox* c : chk) EXPECT_EQ(w.ColumnaDe(c), items::DataFieldDe(c));
    }
};

using AmbasVentanas = testing::Types<items::ventana::FrmMA_Articulos, items::ventana::FrmMA_ArticulosSuper>;
TYPED_TEST_SUITE(IndiceDeCampos, AmbasVentanas);

TYPED_TEST(IndiceDeCampos, ComoLeerCadaControl) {
    auto& w = this->Abre();
    this->ComparaConLosControles(w);
    this->EnterCodigo("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    this->ComparaConLosControles(w);
    // Two fields bound to columns that differ only in case are not told apart.
    EXPECT_EQ(w.Campo("idARTICULO"), w.txtFields[0]);
    EXPECT_EQ(w.ColumnaDe(nullptr), "");
}

TYPED_TEST(IndiceDeCampos, ElEditorDeUnaGrillaSeLeeComoEsta) {
    auto& w = this->Abre();
    QLineEdit* editor = InteriorBase::TxtEdit2(w);
    for (const char* columna : {"INSUMO_Cantidad", "INSUMO_Costo", ""}) {
        editor->setProperty("DataField", columna);
        EXPECT_EQ(w.ColumnaDe(editor), columna);
    }
}

TYPED_TEST(IndiceDeCampos, LaPaginaEnBlancoVaciaCamposYDescripciones) {
    for (const bool soloDetalle : {false, true}) {
        SCOPED_TRACE(soloDetalle);
        auto& w = this->Abre();
        this->EnterCodigo("101");
        ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
        w.ChkLimpiar->setChecked(false);
        for (QWidget* c : w.txtFields) items::PonTextoControl(c, "X");
        for (QLabel* d : InteriorBase::lblDesc(w))
            if (d) d->setText("DESCRIPCION");
        if (soloDetalle) w.InicializaDetalle();
        else InteriorBase::MantenerValoresAlLimpiar(w);
        for (size_t i = 0; i < w.txtFields.size(); ++i)
            EXPECT_EQ(items::TextoControl(w.txtFields[i]), soloDetalle && i == 0 ? "X" : "")
                << items::DataFieldDe(w.txtFields[i]);
        for (QLabel* d : InteriorBase::lblDesc(w))
            if (d) EXPECT_EQ(d->text().toStdString(), "") << d->objectName().toStdString();
    }
}

}  // namespace indice_campos_test
