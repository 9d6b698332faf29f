// Opening the box over a field: the Tags that never open it, the keys that
// open or refresh it, placement through a frame and a tab, the width and
// height rules, the "Vt_TA_Cpte" alias and "FIS_" Tags.
#include "controls/codesearch/codesearch_fixture.h"

namespace codesearchtest {
namespace {

using namespace controls::codesearch;

TEST(ConfigurarReglas, TagsYTeclas) {
    for (const char* t : {"ZONA", " zona ", "TA_CODIGOSPOSTALES", "tormiralcab", "CLASEPR", "REC", "MA_CUENTASSUC"})
        EXPECT_TRUE(TagSinBusqueda(t)) << t;
    for (const char* t : {" CLASEPR", "TA_PAISES", "FECHA", ""}) EXPECT_FALSE(TagSinBusqueda(t)) << t;

    for (int k : {116, 32, 48, 57, 65, 90, 96, 105, 112, 122, 46, 8}) EXPECT_TRUE(TeclaAbreBusqueda(k)) << k;
    for (int k : {37, 38, 39, 40, 13, 27, 9, 16, 17, 18, 123, 47, 91}) EXPECT_FALSE(TeclaAbreBusqueda(k)) << k;

    EXPECT_EQ(AnchoBusqueda(5000, "TA_PAISES"), 5000);
    EXPECT_EQ(AnchoBusqueda(1000, "Fecha"), 2295);
    EXPECT_EQ(AnchoBusqueda(3900, "TA_PAISES"), 3900);
    EXPECT_EQ(AnchoBusqueda(1200, "TA_PAISES"), 3900);
}

class Configurar : public ConBusqueda {};

TEST_F(Configurar, PosicionEnElMarcoYTamano) {
    TeclaArriba(*campoMarco, 'A', "a");
    ASSERT_TRUE(box->isVisible());
    // Frame at 300, 900 twips; field at 150, 60 inside it: left 450, top 960 - 20.
    EXPECT_EQ(box->pos(), QPoint(30, 63));  // 940 twips, to the nearest pixel
    EXPECT_DOUBLE_EQ(box->AnchoTwips(), 3900);
    EXPECT_DOUBLE_EQ(box->AltoTwips(), 2850);  // 10 x 285
    EXPECT_EQ(box->SelStartInicial(), 1);
}

TEST_F(Configurar, PosicionEnUnaSolapaYCampoAncho) {
    PonTag(*campoTab, "TA_PAISES");
    campoTab->resize(340, 19);  // 5100 twips
    TeclaArriba(*campoTab, 'A', "a");
    const QPoint esperado = campoTab->mapTo(form_.get(), QPoint(0, 0));
    EXPECT_EQ(box->x(), esperado.x());
    EXPECT_DOUBLE_EQ(box->y() * 15.0, esperado.y() * 15.0 - 15);  // 20 twips: one pixel, rounded
    EXPECT_DOUBLE_EQ(box->AnchoTwips(), 5100);
}

TEST_F(Configurar, TeclasQueNoAbrenYRefresco) {
    for (int k : {40, 13, 27, 9, 16}) {
        TeclaArriba(*campoMarco, k, "a");
        EXPECT_FALSE(box->isVisible()) << k;
    }
    TeclaArriba(*campoMarco, 'A', "arg");
    ASSERT_TRUE(box->isVisible());
    EXPECT_THAT(Lineas(), testing::ElementsAre("ARGENTINA"));
    // Shown: a key searches the field's text again without placing the box anew.
    box->move(0, 0);
    TeclaArriba(*campoMarco, 'U', "ur");
    EXPECT_EQ(box->pos(), QPoint(0, 0));
    EXPECT_THAT(Lineas(), testing::ElementsAre("URUGUAY"));
    // F5 places it again.
    TeclaArriba(*campoMarco, 116, "ur");
    EXPECT_NE(box->pos(), QPoint(0, 0));
    // A keypad digit opens it like a main-keyboard digit.
    box->hide();
    TeclaArriba(*campoMarco, 99, "3");
    EXPECT_TRUE(box->isVisible());
}

// Opened over an emptied field (Delete), the box starts empty: what was
// typed into it over another field is not carried into this one's code.
TEST_F(Configurar, AbiertaSobreOtroCampoEmpiezaConSuTexto) {
    TeclaArriba(*campoMarco, 'A', "arg");
    ASSERT_EQ(Texto(), "arg");
    box->hide();
    PonTag(*campoForm, "TA_PAISES");
    TeclaArriba(*campoForm, 46, "");
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(Texto(), "");
    EXPECT_TRUE(Lineas().empty());
    EXPECT_EQ(campoForm->text().toStdString(), "");
}

TEST_F(Configurar, TagsQueNuncaAbrenYAlias) {
    PonTag(*campoForm, " ZONA ");
    TeclaArriba(*campoForm, 'A', "a");
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(TagDe(*box->TxtBusqueda), "");  // the catalogue was never asked

    PonTag(*campoForm, " CLASEPR");
    TeclaArriba(*campoForm, 'A', "a");
    EXPECT_EQ(TagDe(*box->TxtBusqueda), " CLASEPR");  // asked, and refused
    EXPECT_FALSE(box->isVisible());

    PonTag(*campoForm, "Vt_TA_Cpte");
    TeclaArriba(*campoForm, 'A', "a");
    EXPECT_EQ(TagDe(*box->TxtBusqueda), "V_TA_Cpte");
    EXPECT_EQ(box->Tabla(), "VT_TA_Cpte");
    EXPECT_EQ(TagDe(*campoForm), "Vt_TA_Cpte");
}

TEST_F(Configurar, TagFisLlenaLaTablaVacia) {
    PonTag(*campoForm, "FIS_TA_PAISES");
    TeclaArriba(*campoForm, 'C', "chil");
    EXPECT_EQ(box->Tabla(), "TA_PAISES");
    EXPECT_THAT(Lineas(), testing::ElementsAre("CHILE"));
    EXPECT_TRUE(box->imgMas->isVisible());
}

TEST_F(Configurar, CampoFechaNoSeReescribe) {
    TeclaArriba(*campoTab, '0', "07/11/2023");
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->Calendar->isVisible());
    EXPECT_FALSE(box->LstBusqueda->isVisible());
    EXPECT_EQ(campoTab->text(), "07/11/2023");
    EXPECT_EQ(Texto(), "07/11/2023");
    // Date layout: as wide as the calendar, as high as the text and the calendar.
    EXPECT_DOUBLE_EQ(box->AnchoTwips(), 2775);
    EXPECT_DOUBLE_EQ(box->AltoTwips(), 285 + 3255);
}

}  // namespace
}  // namespace codesearchtest
