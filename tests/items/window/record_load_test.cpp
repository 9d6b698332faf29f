// The standard item window's record load on the demo database: an item found
// by its code fills fields, flags, combos, the picture and the unit
// coefficients, in the C and es_AR locales; the check boxes' exclusions; the
// currency combo's reload; pictures of a loaded item.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/codesearch/code_search.h"
#include "items/forms/control_utility.h"
#include "items/pictures/picture_box.h"
#include "items/pictures/picture_panel.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_fixture.h"
#include "platform/util/program_end.h"
#include "platform/util/regional.h"
#include "session/config_fixture.h"
#include "session/startup.h"
#include "session/startup_values.h"
#include "support/env_guard.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

using items::ventana::FrmMA_Articulos;

const char* const k101 = "                      101";

class CargaRegistro : public itemstest::VentanaArticulosEnLocale<> {
protected:
    bool Marcado(const char* columna) const { return w_->Check(columna)->isChecked(); }
};

TEST_P(CargaRegistro, CamposImportesFechasYCondiciones) {
    Configura("CantidadDecimalesArticulos", "2");
    // No supplier-list class: the code check then keeps the loaded cost (with
    // one it derives the cost from that class's price less the discounts).
    Configura("ClasePrecioListaProv", "");
    Articulo("COSTO = 1234.5678, PRECIO1 = 1000, Procedencia = 'exento ley', FhAlta = NULL, Ancho = '10', "
             "Espesor = '2', ColorDefault = '24', SexoDefault = '3', Largo = '30', UsaLote = 1, Perecedero = 1");
    auto& w = Abre();
    EnterCodigo("101");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    // Every stored decimal shows: the field holds what the save stores.
    EXPECT_EQ(T("Costo"), "1234" + S() + "5678");
    // The class prices with the article's decimals.
    EXPECT_EQ(T("precio1"), "1000" + S() + "00");
    EXPECT_EQ(T("precio2"), "5336" + S() + "10");
    EXPECT_EQ(InteriorBase::CostoCargado(w), ado::Currency::FromRaw(12345678));
    EXPECT_EQ(InteriorBase::CostoOriginal(w), InteriorBase::CostoCargado(w));
    EXPECT_TRUE(InteriorEstandar::ChkIVA0(w)->isChecked());
    EXPECT_FALSE(InteriorBase::ChkProduccion(w)->isChecked());
    EXPECT_EQ(T("Procedencia"), "exento ley");
    EXPECT_TRUE(w.Campo("Procedencia")->isEnabled());
    // Dates: Null empty, a date in the Argentine form; both at most 20 characters.
    EXPECT_EQ(T("FhAlta"), "");
    EXPECT_EQ(T("FhUltimoCosto"), "01/01/2026");
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.Campo("FhAlta"))->maxLength(), 20);
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.Campo("FhUltimoCosto"))->maxLength(), 20);
    EXPECT_EQ(InteriorEstandar::TxtCondicionMayor(w)->text(), "10");
    EXPECT_EQ(InteriorEstandar::TxtCondicionClase(w)->text(), "2");
    EXPECT_EQ(InteriorEstandar::TxtCondicionMayor1(w)->text(), "24");
    EXPECT_EQ(InteriorEstandar::TxtCondicionClase1(w)->text(), "3");
    EXPECT_EQ(InteriorBase::TxtDiasCaducidad(w)->text(), "30");
    // UsaLote and Perecedero both stored: the later box's reaction clears the earlier.
    EXPECT_TRUE(Marcado("Perecedero"));
    EXPECT_FALSE(Marcado("UsaLote"));
    // Remembered values and the header bar code.
    EXPECT_EQ(InteriorEstandar::UnidadOriginal(w), "UN  ");
    EXPECT_EQ(InteriorEstandar::DescripcionOriginal(w), "DESTORNILLADOR PHILLIPS 6X100 AISLADO");
    EXPECT_EQ(InteriorBase::PanelImagen1(w)->txtCodigoBarra->text().toStdString(), T("CodigoBarra"));
    EXPECT_EQ(T("UMCB1"), "UN  ");
}

// Every amount the load shows is in one form: the station's decimal sign and
// the article's decimals, more stored decimals kept; the price lists' cells
// the same; a quantity and the VAT rate with the station's sign, as stored.
TEST_P(CargaRegistro, ImportesEnUnaSolaForma) {
    Configura("CantidadDecimalesArticulos", "2");
    Articulo("PRECIO8 = 3150.125, Kilos = 0.5");
    auto& w = Abre();
    EnterCodigo("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    const auto local = [&](std::string t) {
        for (char& ch : t)
            if (ch == '.') ch = S()[0];
        return t;
    };
    const struct {
        const char* columna;
        const char* texto;  // "." the station's sign
    } casos[] = {{"Costo", "3150.00"},  {"precio1", "4410.00"}, {"precio2", "5336.10"}, {"precio4", "3937.50"},
                 {"precio8", "3150.125"}, {"Utl_P1", "40.00"},  {"Utl_P2", "69.40"},   {"UTILIDAD", "40.00"},
                 {"Impuestos", "0.00"}, {"ITC", "0.00"},        {"Dto1", "5.00"},      {"Rec1", "1.50"},
                 {"Kilos", "0.5"},      {"TasaIVA", "21"}};
    for (const auto& c : casos) EXPECT_EQ(T(c.columna), local(c.texto)) << c.columna;
}

TEST_P(CargaRegistro, CeroDecimalesUsaLosDeLaMoneda) {
    Configura("CantidadDecimalesArticulos", "0");
    Configura("ClasePrecioListaProv", "");
    Articulo("COSTO = 1234.5");
    Abre();
    EnterCodigo("101");
    // The station's currency digits (two in both locales).
    EXPECT_EQ(T("Costo"), "1234" + S() + "50");
    // More stored decimals than those show as stored.
    Articulo("COSTO = 1234.5678");
    EnterCodigo("101");
    EXPECT_EQ(T("Costo"), "1234" + S() + "5678");
}

TEST_P(CargaRegistro, ProduccionYLuegoOtroOrigen) {
    Articulo("Procedencia = 'Produccion'");
    Articulo("Procedencia = 'NACIONAL'", "                      102");
    auto& w = Abre();
    EnterCodigo("101");
    EXPECT_TRUE(InteriorBase::ChkProduccion(w)->isChecked());
    EXPECT_EQ(T("Procedencia"), "PRODUCCION");
    EXPECT_FALSE(InteriorEstandar::ChkIVA0(w)->isChecked());
    // The load locks the origin field, and opening the detail keeps it locked.
    EXPECT_FALSE(w.Campo("Procedencia")->isEnabled());
    EnterCodigo("102");
    EXPECT_FALSE(InteriorBase::ChkProduccion(w)->isChecked());
    EXPECT_EQ(T("Procedencia"), "NACIONAL");
    EXPECT_TRUE(w.Campo("Procedencia")->isEnabled());
}

TEST_P(CargaRegistro, MonedaDelArticulo) {
    Configura("UsaMultilesMonedas", "SI");
    Articulo("Moneda = '   3'");
    auto& w = Abre();
    EXPECT_EQ(w.CmbMoneda->currentIndex(), 0);
    InteriorEstandar::LBLMONEDAPESOS(w)[0]->setVisible(false);
    InteriorEstandar::LBLMONEDAPESOS(w)[1]->setVisible(false);
    const long antes = InteriorBase::CargasDeRegistro(w);
    EnterCodigo("101");
    // The selection changed: one nested load inside the outer one.
    EXPECT_EQ(InteriorBase::CargasDeRegistro(w) - antes, 2);
    EXPECT_EQ(w.CmbMoneda->currentIndex(), 2);
    EXPECT_EQ(InteriorBase::NumeroMoneda(w), " 3");  // a blank, then the number
    EXPECT_FALSE(InteriorEstandar::LBLMONEDAPESOS(w)[1]->isHidden());
    EXPECT_EQ(InteriorEstandar::LBLMONEDAPESOS(w)[1]->text().left(7).toStdString(), "Cotiz: ");
    // The same currency already selected: one load.
    EnterCodigo("101");
    EXPECT_EQ(InteriorBase::CargasDeRegistro(w) - antes, 3);
    // An item in currency 1 selects the first entry and hides the labels:
    // nothing is left from the article before.
    EnterCodigo("102");
    EXPECT_EQ(w.CmbMoneda->currentIndex(), 0);
    EXPECT_TRUE(InteriorEstandar::LBLMONEDAPESOS(w)[0]->isHidden());
    EXPECT_TRUE(InteriorEstandar::LBLMONEDAPESOS(w)[1]->isHidden());
}

// An article stored with currency "0" or blank after one in currency 3: no
// entry chosen, and its save writes "0" back, not the other article's 3.
TEST_P(CargaRegistro, MonedaCeroOBlancoNoHeredaLaAnterior) {
    Configura("UsaMultilesMonedas", "SI");
    Articulo("Moneda = '   3'");
    auto& w = Abre();
    for (const char* guardada : {"'   0'", "'    '", "''"}) {
        SCOPED_TRACE(guardada);
        Articulo(std::string("Moneda = ") + guardada, "                      102");
        EnterCodigo("101");
        ASSERT_EQ(w.CmbMoneda->currentIndex(), 2);
        EnterCodigo("102");
        EXPECT_EQ(w.CmbMoneda->currentIndex(), -1);
        EXPECT_EQ(InteriorBase::NumeroMoneda(w), " 0");
        EXPECT_TRUE(InteriorEstandar::LBLMONEDAPESOS(w)[1]->isHidden());
    }
    w.UtilBriv1_click("GRABAR");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(Contar("Quendaril", "IDARTICULO = '                      102' AND Moneda = '   0'"), 1);
}

// None stored, after an article in currency 3: no entry chosen either, and
// the save writes no currency (the column stays empty).
TEST_P(CargaRegistro, MonedaNulaNoHeredaNiSeEscribe) {
    Configura("UsaMultilesMonedas", "SI");
    Articulo("Moneda = '   3'");
    Articulo("Moneda = NULL", "                      102");
    auto& w = Abre();
    EnterCodigo("101");
    ASSERT_EQ(w.CmbMoneda->currentIndex(), 2);
    EnterCodigo("102");
    EXPECT_EQ(w.CmbMoneda->currentIndex(), -1);
    EXPECT_EQ(InteriorBase::NumeroMoneda(w), " 0");
    w.UtilBriv1_click("GRABAR");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(Contar("Quendaril", "IDARTICULO = '                      102' AND Moneda IS NULL"), 1);
}

TEST_P(CargaRegistro, MonedaDeUnArticuloNuevoNoCarga) {
    Configura("UsaMultilesMonedas", "SI");
    auto& w = Abre();
    op_.AnswerMsgBox(platform::ui::vbOK).Title("Altas");
    EnterCodigo("99999");
    ASSERT_TRUE(InteriorBase::EsNuevo(w));
    const long antes = InteriorBase::CargasDeRegistro(w);
    w.CmbMoneda->setCurrentIndex(1);
    InteriorBase::CmbMoneda_Click(w);
    EXPECT_EQ(InteriorBase::CargasDeRegistro(w), antes);
    EXPECT_EQ(InteriorBase::NumeroMoneda(w), " 2");
    EXPECT_EQ(T("Descripcion"), "");
}

TEST_P(CargaRegistro, TalleColorYSexo) {
    Configura("TallesHabilitados", "S,M,L,");
    Configura("ColoresHabilitados", "ROJO,AZUL,");
    Articulo("UsaTalle = 1, TalleDefault = 'M', ColorDefault = 'AZUL', SexoDefault = 'm', UsaLote = 1, "
             "Perecedero = 1");
    Articulo("UsaTalle = 1, TalleDefault = 'XL', ColorDefault = NULL, SexoDefault = 'x'", "                      102");
    Articulo("UsaTalle = 0", "                      103");
    auto& w = Abre();
    EnterCodigo("101");
    EXPECT_EQ(InteriorBase::dpdTalle(w)->currentIndex(), 1);
    EXPECT_EQ(InteriorBase::dpdColor(w)->currentIndex(), 1);
    EXPECT_EQ(InteriorBase::dpdSexo(w)->currentIndex(), 1);
    // With UsaTalle also set only UsaTalle stays ticked.
    EXPECT_TRUE(Marcado("UsaTalle"));
    EXPECT_FALSE(Marcado("UsaLote"));
    EXPECT_FALSE(Marcado("Perecedero"));
    EnterCodigo("102");
    EXPECT_EQ(InteriorBase::dpdTalle(w)->currentIndex(), 0);
    EXPECT_EQ(InteriorBase::dpdColor(w)->currentIndex(), 0);
    EXPECT_EQ(InteriorBase::dpdSexo(w)->currentIndex(), 0);
    InteriorBase::dpdTalle(w)->setCurrentIndex(2);
    EnterCodigo("103");  // does not use sizes: the combos keep their selection
    EXPECT_EQ(InteriorBase::dpdTalle(w)->currentIndex(), 2);
}

TEST_P(CargaRegistro, TallesYColoresSinComaFinal) {
    auto entradas = [](const QComboBox* c) {
        std::vector<std::string> r;
        for (int i = 0; i < c->count(); ++i) r.push_back(c->itemText(i).toStdString());
        return r;
    };
    for (const char* talles : {"S,M,L", "S,M,L,"}) {
        SCOPED_TRACE(talles);
        Configura("TallesHabilitados", talles);
        Configura("ColoresHabilitados", "ROJO,,AZUL");
        Articulo("UsaTalle = 1, TalleDefault = 'L', ColorDefault = 'AZUL', SexoDefault = 'U'");
        auto& w = Abre();
        EXPECT_EQ(entradas(InteriorBase::dpdTalle(w)), (std::vector<std::string>{"S", "M", "L"}));
        EXPECT_EQ(entradas(InteriorBase::dpdColor(w)), (std::vector<std::string>{"ROJO", "", "AZUL"}));
        EnterCodigo("101");
        EXPECT_EQ(InteriorBase::dpdTalle(w)->currentIndex(), 2);
        EXPECT_EQ(InteriorBase::dpdColor(w)->currentIndex(), 2);
        EXPECT_EQ(InteriorBase::dpdSexo(w)->currentIndex(), 2);
    }
}

TEST_P(CargaRegistro, Imagen) {
    testsupport::TestFolder imagenes;
    QDir().mkpath(QString::fromStdString(imagenes.file("thumbs4")));
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(QString::fromStdString(imagenes.file("thumbs4/101.JPG")), "JPG"));
    ASSERT_TRUE(img.save(QString::fromStdString(imagenes.file("101.bmp")), "BMP"));
    ASSERT_TRUE(img.save(QString::fromStdString(imagenes.file("101.jpg")), "JPG"));
    ASSERT_TRUE(img.save(QString::fromStdString(imagenes.file("102.jpg")), "JPG"));
    Configura("RutaImagenes", imagenes.path());
    Articulo("RutaImagen = 'C:\\Fotos\\otra.jpg'");
    Articulo("RutaImagen = NULL", "                      102");
    Articulo("RutaImagen = NULL", "                      103");
    auto& w = Abre();
    // A stored path: the thumbnail (its name matched without regard to case);
    // the stored path is not replaced.
    EnterCodigo("101");
    EXPECT_EQ(InteriorBase::PanelImagen1(w)->imglogo->toolTip().toStdString(), imagenes.file("thumbs4/101.JPG"));
    EXPECT_EQ(T("RutaImagen"), "C:\\Fotos\\otra.jpg");
    EXPECT_TRUE(InteriorBase::PanelImagen1(w)->PicLogo->Pintada());
    // No stored path: the full picture, whose path goes into the field.
    EnterCodigo("102");
    EXPECT_EQ(InteriorBase::PanelImagen1(w)->imglogo->toolTip().toStdString(), imagenes.file("102.jpg"));
    EXPECT_EQ(T("RutaImagen"), imagenes.file("102.jpg"));
    // Nothing found and no stored path: the hidden image is cleared.
    EnterCodigo("103");
    EXPECT_FALSE(InteriorBase::PanelImagen1(w)->HayImagen());
    EXPECT_EQ(T("RutaImagen"), "");
    // Both full pictures: the ".bmp" wins.
    Articulo("RutaImagen = NULL");
    EnterCodigo("101");
    EXPECT_EQ(T("RutaImagen"), imagenes.file("101.bmp"));
}

TEST_P(CargaRegistro, CoeficientesDeUnidades) {
    // 101: base UN, purchase CJ, stock UN, bar-code unit 1 UN.
    Ejecuta("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = '" + std::string(k101) + "'");
    Ejecuta("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('" + std::string(k101) +
            "', 'UN', 'CJ', 12)");
    Articulo("UMCB2 = 'PQ'");
    Ejecuta("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('" + std::string(k101) +
            "', 'PQ', 'UN', 6)");
    auto& w = Abre();
    InteriorBase::TxtCoeficiente(w)[1]->setText("0.00");
    EnterCodigo("101");
    // Only the reversed pair of the purchase unit: 1/12.
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[0]->text().toStdString(), "0" + S() + "0833");
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[1]->text().toStdString(), "");
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[2]->text().toStdString(), "");
    // UMCB2 fills the box bound to CoefEAN2 (element 1), not element 0.
    EXPECT_EQ(InteriorBase::txtCoefEAN(w)[1]->text().toStdString(), "6");
    EXPECT_EQ(InteriorBase::txtCoefEAN(w)[0]->text().toStdString(), "");
    // The direct pair wins.
    Ejecuta("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('" + std::string(k101) +
            "', 'CJ', 'UN', 10)");
    EnterCodigo("101");
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[0]->text().toStdString(), "10");
}

TEST_P(CargaRegistro, CasillasExcluyentesYSolapas) {
    auto& w = Abre();
    EnterCodigo("101");
    w.Check("UsaLote")->setChecked(true);
    w.Check("UsaTalle")->setChecked(true);
    EXPECT_FALSE(Marcado("UsaLote"));
    EXPECT_TRUE(InteriorEstandar::SSTab3(w)->isTabEnabled(1));
    EXPECT_EQ(InteriorEstandar::SSTab3(w)->currentIndex(), 1);
    w.Check("Perecedero")->setChecked(true);
    EXPECT_FALSE(Marcado("UsaTalle"));
    EXPECT_FALSE(InteriorEstandar::SSTab3(w)->isTabEnabled(1));
    EXPECT_EQ(InteriorEstandar::SSTab3(w)->currentIndex(), 0);
    // Pide Medidas: its tab, and the shelf life hidden while it is ticked.
    w.Check("PideMedidas")->setChecked(true);
    EXPECT_TRUE(InteriorEstandar::SSTab3(w)->isTabEnabled(2));
    EXPECT_EQ(InteriorEstandar::SSTab3(w)->currentIndex(), 2);
    EXPECT_TRUE(w.Check("Perecedero")->isHidden());
    EXPECT_TRUE(InteriorBase::TxtDiasCaducidad(w)->isHidden());
    EXPECT_TRUE(Marcado("Perecedero"));
    w.Check("PideMedidas")->setChecked(false);
    EXPECT_FALSE(InteriorBase::TxtDiasCaducidad(w)->isHidden());
    EXPECT_EQ(InteriorEstandar::SSTab3(w)->currentIndex(), 0);
    // Other boxes change nothing else.
    w.Check("Exento")->setChecked(true);
    EXPECT_TRUE(Marcado("Perecedero"));
}

TEST_P(CargaRegistro, RelacionDeLosCodigos) {
    Ejecuta("DELETE FROM MA_CUENTAS WHERE Codigo = '2001'");
    Ejecuta("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('2001', 'HERRAMIENTAS DEL SUR SA')");
    auto& w = Abre();
    EnterCodigo("101");
    auto etiqueta = [&](const char* columna) {
        return InteriorBase::lblDesc(w)[static_cast<size_t>(items::IndiceDeCampo(InteriorBase::lblDesc(w), columna))]->text().toStdString();
    };
    // The code check refreshes every label: the supplier's name from the accounts.
    EXPECT_EQ(etiqueta("CuentaProveedor"), "HERRAMIENTAS DEL SUR SA");
    EXPECT_EQ(etiqueta("IdFamilia"), "DESTORNILLADORES");
    QWidget* rubro = w.Campo("IdRubro");
    const int indiceRubro = items::IndiceDeCampo(w.txtFields, "IdRubro");
    auto valida = [&](QWidget* campo, const std::string& texto) {
        items::PonTextoControl(campo, texto);
        InteriorBase::IndiceCampo(w) = items::IndiceDeCampo(w.txtFields, items::DataFieldDe(campo));
        w.CampoValida(campo);
    };
    // ValidaFamilia SI: an unknown rubro only empties its label.
    valida(rubro, "999");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(etiqueta("IdRubro"), "");
    // An empty code shows "...".
    valida(rubro, "");
    EXPECT_EQ(etiqueta("IdRubro"), "...");
    // A code holding an apostrophe is looked up as text.
    valida(rubro, "O'X");
    EXPECT_FALSE(InteriorBase::HayError(w));
    // ValidaFamilia NO: the unknown rubro is reported; an unknown family is not.
    // (the other code fields emptied: every label is checked on each call)
    for (QWidget* c : w.txtFields) {
        const std::string df = items::DataFieldDe(c);
        if (!c->property("Tag").toString().isEmpty() && df != "IdRubro" && df != "IdFamilia" && df != "IdArticulo")
            items::PonTextoControl(c, "");
    }
    InteriorEstandar::ValidaFamilia(w) = "NO";
    op_.AnswerMsgBox(platform::ui::vbOK).Text("Codigo Inexistente, Tabla v_ta_rubros").Title("Aviso al operador...");
    valida(rubro, "999");
    EXPECT_TRUE(InteriorBase::HayError(w));
    // The focused field's text is selected.
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.txtFields[static_cast<size_t>(indiceRubro)])->selectedText(), "999");
    valida(rubro, "1");
    EXPECT_FALSE(InteriorBase::HayError(w));
    valida(w.Campo("IdFamilia"), "999999");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(etiqueta("IdFamilia"), "");
}

TEST_P(CargaRegistro, MantenerValoresSeGuarda) {
    auto& w = Abre();
    w.ChkLimpiar->click();  // unticks it
    EXPECT_FALSE(w.ChkLimpiar->isChecked());
    std::ifstream f(carpeta_.file("ZT471ko.INI"));
    const std::string contenido((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(contenido.find("Valor=0"), std::string::npos) << contenido;
}

TEST_P(CargaRegistro, UltimosPasos) {
    Configura("CLASEPRECIOCIGARRILLO", "3");
    Configura("ClasePrecioListaProv", "5");
    Articulo("ActualizaCosto = 1, Ubicacion_Habitual = NULL");
    Articulo("ActualizaCosto = NULL", "                      102");
    Ejecuta("INSERT INTO ma_posiciones (IdDeposito, IdPosicion, IdArticulo, TITULO, ordeningreso) VALUES "
            "('   1', 'C-02-03', '" + std::string(k101) + "', 0, 1)");
    auto& w = Abre();
    EnterCodigo("101");
    EXPECT_TRUE(InteriorBase::chkCosto(w)->isChecked());
    // No limits per deposit: the item's own columns stay.
    EXPECT_EQ(T("PuntoPedido"), "20");
    EXPECT_EQ(T("PuntoMaximo"), "200");
    // The margins of the cigarette class and the supplier-list class are hidden.
    EXPECT_TRUE(w.Campo("Utl_P3")->isHidden());
    EXPECT_TRUE(w.Campo("Utl_P5")->isHidden());
    EXPECT_FALSE(w.Campo("Utl_P4")->isHidden());
    // No stored position: the first one on file for the item.
    EXPECT_EQ(T("Ubicacion_Habitual"), "C-02-03");
    // 102: limits in two deposits are summed; a stored position stays.
    EnterCodigo("102");
    EXPECT_FALSE(InteriorBase::chkCosto(w)->isChecked());
    EXPECT_EQ(T("PuntoPedido"), "15");
    EXPECT_EQ(T("PuntoMaximo"), "50");
    EXPECT_EQ(T("Ubicacion_Habitual"), "P1-E2");
    // Prices stay open to a user with the price right.
    EXPECT_TRUE(InteriorEstandar::FrmPrecios(w)->isEnabled());
}

TEST_P(CargaRegistro, BotonDigitoVerificador) {
    auto& w = Abre();
    EnterCodigo("101");
    items::PonTextoControl(w.Campo("codigobarra"), "123");
    InteriorBase::cmdDV(w)->click();
    EXPECT_EQ(T("codigobarra"), "7000000001239");
    // An EAN-13 stays as it is, with a message.
    op_.AnswerMsgBox(platform::ui::vbOK).TextContains("1 a 11").Title("Aviso al operador...");
    items::PonTextoControl(w.Campo("codigobarra"), "7792001001010");
    InteriorBase::cmdDV_Click(w);
    EXPECT_EQ(T("codigobarra"), "7792001001010");
}

TEST_P(CargaRegistro, ImagenesDeUnArticuloCargado) {
    testsupport::TestFolder imagenes;
    QDir().mkpath(QString::fromStdString(imagenes.file("thumbs4")));
    QImage img(160, 120, QImage::Format_RGB32);
    img.fill(QColor(230, 230, 240));
    for (int x = 20; x < 140; ++x)
        for (int y = 50; y < 70; ++y) img.setPixelColor(x, y, QColor(200, 40, 40));
    ASSERT_TRUE(img.save(QString::fromStdString(imagenes.file("thumbs4/101.jpg")), "JPG"));
    Configura("RutaImagenes", imagenes.path());
    Articulo("RutaImagen = 'C:\\Imagenes\\101.jpg'");
    auto& w = Abre();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QWidget* codigo = w.txtFields[0];
    codigo->setFocus();
    QTest::keyClicks(codigo, "101");
    QTest::keyClick(codigo, Qt::Key_Return);
    ASSERT_EQ(T("Descripcion"), "DESTORNILLADOR PHILLIPS 6X100 AISLADO");
    InteriorBase::BusquedaCodigo1(w)->setVisible(false);  // the search list that typing opened
    EXPECT_TRUE(InteriorBase::PanelImagen1(w)->PicLogo->Pintada());
    const QString carpeta = testsupport::CarpetaDeFotos();
    // One set of pictures per locale: "…_general.png" in C, "…_general_es_AR.png" in es_AR.
    const QString sufijo = std::string(GetParam()) == "C" ? QString() : QStringLiteral("_es_AR");
    auto guarda = [&](const char* nombre) {
        QApplication::processEvents();
        QString archivo = QString::fromUtf8(nombre);
        archivo.insert(archivo.size() - 4, sufijo);
        EXPECT_TRUE(w.grab().toImage().save(carpeta + archivo, "PNG"));
    };
    w.SSTab1->setCurrentIndex(0);
    w.SSTab2->setCurrentIndex(0);
    guarda("frmMA_Articulos_cargado_general.png");
    w.SSTab2->setCurrentIndex(1);
    guarda("frmMA_Articulos_cargado_precios.png");
    for (int i = 0; i < w.SSTab1->count(); ++i)
        if (w.SSTab1->tabText(i) == "&Insumos") w.SSTab1->setCurrentIndex(i);
    guarda("frmMA_Articulos_cargado_insumos.png");
    w.hide();
}

INSTANTIATE_TEST_SUITE_P(Locales, CargaRegistro, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "es_AR"); });

}  // namespace
