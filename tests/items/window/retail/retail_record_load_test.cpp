// The retail window's record load on the demo database, in the C and es_AR
// locales: fields, amounts, origin, currency, sizes and flags with the values
// it remembers; the picture; components mode, categories and tasks, reloaded
// without leftovers; the automatic cost and the price frames; unit
// coefficients and stock limits; the check boxes' reactions and the custom
// fields; pictures of a loaded kit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <fstream>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/pictures/picture_box.h"
#include "items/window/clerk_harness.h"
#include "items/pictures/picture_panel.h"
#include "items/variants/size_colour_lists.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "support/test_db.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;
using platform::text::Trim;

const char* const k101 = "                      101";
const char* const k102 = "                      102";

class CargaRetail : public itemstest::VentanaRetail, public testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }

    // The window as its start-up leaves it for a user with the price right,
    // its detail open as after a code typed.
    FrmMA_ArticulosSuper& Ventana() { return w_ ? *w_ : itemstest::ConDetalle(Abre()); }
    // The article's row made current and loaded, as the code check does.
    FrmMA_ArticulosSuper& Carga(const std::string& codigo) {
        return itemstest::CargaRetail(Ventana(), codigo, codigo);
    }
    bool Marcado(const char* columna) const { return w_->Check(columna)->isChecked(); }
    std::vector<std::string> Fila(platform::ui::FlexGrid* g, int r) const {
        std::vector<std::string> v;
        for (int c = 0; c < g->Cols(); ++c) v.push_back(g->TextMatrix(r, c));
        return v;
    }
};

TEST_P(CargaRetail, CamposImportesOrigenYValoresRecordados) {
    // The cost is what the supplier's list gives (the load checks it again):
    // class 1 plus the freight of class 2 and the internal taxes.
    Articulo("Dto1 = 0, Dto2 = 0, Dto3 = 0, Rec1 = 0, PorcSeguro = 0, Impuestos = 232.375");
    Articulo("COSTO = 1234.5, PRECIO1 = 1000, PRECIO2 = 2.125, Procedencia = 'produccion', Largo = '30', "
             "CodigoArtProveedor = 'PRV-77', PoliticaPrecios = '   2', IdRubro = '   5', CodigoBarra = '7790001', "
             "UMCB1 = 'CJ', UMCB2 = NULL, CODIGOBARRA1 = '7790002', Suspendido = NULL, UsaTalle = 1, Perecedero = 1");
    auto& w = Carga(k101);
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    // Two decimals; a class price with more keeps what is stored.
    EXPECT_EQ(T("Costo"), "1234" + S() + "50");
    EXPECT_EQ(T("precio1"), "1000" + S() + "00");
    EXPECT_EQ(T("precio2"), "2" + S() + "125");
    EXPECT_TRUE(InteriorBase::ChkProduccion(w)->isChecked());
    EXPECT_EQ(T("Procedencia"), "PRODUCCION");
    EXPECT_FALSE(w.Campo("Procedencia")->isEnabled());
    EXPECT_EQ(InteriorBase::TxtDiasCaducidad(w)->text(), "30");
    EXPECT_EQ(InteriorBase::PanelImagen1(w)->txtCodigoBarra->text(), "7790001");
    EXPECT_EQ(T("UMCB1"), "CJ  ");
    EXPECT_EQ(Trim(T("CodigoBarra1")), "7790002");
    // A Null flag unchecks; UsaTalle after Perecedero leaves only UsaTalle, the frame shown.
    EXPECT_FALSE(Marcado("Suspendido"));
    EXPECT_TRUE(Marcado("UsaTalle"));
    EXPECT_FALSE(Marcado("Perecedero"));
    EXPECT_FALSE(InteriorRetail::FrmTalleColorSexo(w)->isHidden());
    // Remembered values; the policy field emptied, its code kept.
    EXPECT_EQ(InteriorBase::CostoAnterior(w), ado::Currency::FromRaw(12345000));
    EXPECT_EQ(InteriorBase::CostoCargado(w), InteriorBase::CostoAnterior(w));
    EXPECT_EQ(InteriorBase::CostoOriginal(w), InteriorBase::CostoAnterior(w));
    EXPECT_EQ(Trim(InteriorRetail::CodigoArtProveedorCargado(w)), "PRV-77");
    EXPECT_EQ(InteriorBase::PoliticaAnterior(w), "   2");
    EXPECT_EQ(InteriorRetail::UnidadCargada(w), "UN  ");
    EXPECT_EQ(InteriorRetail::RubroCargado(w), "   5");
    EXPECT_EQ(Trim(InteriorRetail::CodigoBarraCargado(w)), "7790001");
    EXPECT_EQ(Trim(InteriorRetail::DescripcionCargada(w)), Trim(T("Descripcion")));
    EXPECT_EQ(T("PoliticaPrecios"), "");
    // The prices sub-tab's header.
    EXPECT_EQ(InteriorRetail::LblDesc1(w)[0]->text().toStdString(), "Cod: 101");
    EXPECT_EQ(InteriorRetail::LblDesc1(w)[1]->text().toStdString(), "EAN: 7790001");

    // An article after a produced one: its origin back, the field enabled;
    // no sizes: the frame hidden; a Null unit leaves the remembered one.
    Articulo("Procedencia = 'NACIONAL', Largo = NULL, UsaTalle = 0, IdUnidad = NULL", k102);
    Carga(k102);
    EXPECT_FALSE(InteriorBase::ChkProduccion(w)->isChecked());
    EXPECT_EQ(T("Procedencia"), "NACIONAL");
    EXPECT_TRUE(w.Campo("Procedencia")->isEnabled());
    EXPECT_EQ(InteriorBase::TxtDiasCaducidad(w)->text(), "");
    EXPECT_TRUE(InteriorRetail::FrmTalleColorSexo(w)->isHidden());
    EXPECT_EQ(InteriorRetail::UnidadCargada(w), "UN  ");
}

// Every amount the load shows is in one form: the station's decimal sign and
// the article's decimals (the mark-up's for the margin, three for the
// insurance amount of class 3), more stored decimals kept; a quantity and the
// VAT rate with the station's sign, as stored.
TEST_P(CargaRetail, ImportesEnUnaSolaForma) {
    Articulo("PRECIO8 = 3150.125, Utilidad = 40, Kilos = 0.5");
    auto& w = Ventana();
    InteriorRetail::CantidadDecimalesMarkup(w) = 3;
    Carga(k101);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    const struct {
        const char* columna;
        const char* texto;  // "." the station's sign
    } casos[] = {{"Costo", "3150.00"}, {"precio1", "4410.00"},   {"precio2", "5336.10"}, {"precio3", "4095.000"},
                 {"precio4", "3937.50"}, {"precio8", "3150.125"}, {"Utilidad", "40.000"}, {"Impuestos", "0.00"},
                 {"Dto1", "5.00"},      {"Rec1", "1.50"},       {"PorcSeguro", "0.00"}, {"Kilos", "0.5"},
                 {"TasaIVA", "21"}};
    for (const auto& c : casos) {
        std::string esperado = c.texto;
        for (char& ch : esperado)
            if (ch == '.') ch = S()[0];
        EXPECT_EQ(T(c.columna), esperado) << c.columna;
    }
}

TEST_P(CargaRetail, CeroDecimalesUsaLosDeLaMoneda) {
    Articulo("COSTO = 1234.5, PRECIO1 = 1234.5, PRECIO2 = 0, Dto1 = 0, Dto2 = 0, Dto3 = 0, Rec1 = 0, PorcSeguro = 0, "
             "Impuestos = 0");
    InteriorBase::CantidadDecimales(Ventana()) = 0;
    Carga(k101);
    EXPECT_EQ(T("Costo"), "1234" + S() + "50");
}

TEST_P(CargaRetail, MonedaDelArticulo) {
    auto& w = Ventana();
    for (const char* m : {"PESOS", "DOLARES", "EUROS"}) w.CmbMoneda->addItem(m);
    w.CmbMoneda->setCurrentIndex(0);
    Articulo("Moneda = '   2'");
    const long antes = InteriorBase::CargasDeRegistro(w);
    Carga(k101);
    EXPECT_EQ(w.CmbMoneda->currentIndex(), 1);
    EXPECT_EQ(InteriorBase::CargasDeRegistro(w) - antes, 2);  // one nested load
    EXPECT_FALSE(InteriorBase::CambiandoMoneda(w));
    // The user's pick reloads once and is kept.
    w.CmbMoneda->setCurrentIndex(2);
    InteriorBase::CmbMoneda_Click(w);
    EXPECT_EQ(w.CmbMoneda->currentIndex(), 2);
    EXPECT_EQ(InteriorBase::CargasDeRegistro(w) - antes, 3);
    // None stored: no entry, as for "0" (never the one chosen before).
    Articulo("Moneda = NULL");
    Carga(k101);
    EXPECT_EQ(w.CmbMoneda->currentIndex(), -1);
    // The combo hidden: the selection stays.
    w.CmbMoneda->setCurrentIndex(2);
    InteriorBase::CmbMoneda_Click(w);
    Articulo("Moneda = '   1'");
    w.CmbMoneda->hide();
    Carga(k101);
    EXPECT_EQ(w.CmbMoneda->currentIndex(), 2);
}

// A stored currency "0", blank, unknown or none selects no entry: the save
// that follows never writes the currency of the article shown before.
TEST_P(CargaRetail, MonedaCeroOBlancoNoHeredaLaAnterior) {
    auto& w = Ventana();
    for (const char* m : {"PESOS", "DOLARES", "EUROS"}) w.CmbMoneda->addItem(m);
    for (const char* guardada : {"'   0'", "''", "'    '", "'   9'", "NULL"}) {
        SCOPED_TRACE(guardada);
        Articulo("Moneda = '   3'");
        Carga(k101);
        ASSERT_EQ(w.CmbMoneda->currentIndex(), 2);
        Articulo(std::string("Moneda = ") + guardada);
        Carga(k101);
        EXPECT_EQ(w.CmbMoneda->currentIndex(), -1);
        EXPECT_EQ(InteriorBase::NumeroMoneda(w), " 0");
    }
}

TEST_P(CargaRetail, TalleColorYSexo) {
    Configura("TallesHabilitados", "S,M,L,XL");
    Configura("ColoresHabilitados", "ROJO,AZUL");
    auto& w = Ventana();
    items::variantes::CargaCombosTalleColor(InteriorBase::dpdTalle(w), InteriorBase::dpdColor(w), InteriorBase::dpdSexo(w), InteriorBase::ListaTalles(w), InteriorBase::ListaColores(w), true);
    struct Caso {
        const char* asignacion;
        int talle, color, sexo;
    };
    const std::vector<Caso> casos = {
        {"TalleDefault = 'XL', ColorDefault = 'azul', SexoDefault = 'm'", 3, 1, 1},
        {"TalleDefault = 'XXL', ColorDefault = NULL, SexoDefault = 'Z'", 0, 0, 0},
        {"TalleDefault = '', ColorDefault = '', SexoDefault = NULL", 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.asignacion);
        Articulo(std::string("UsaTalle = 1, ") + c.asignacion);
        Carga(k101);
        EXPECT_EQ(InteriorBase::dpdTalle(w)->currentIndex(), c.talle);
        EXPECT_EQ(InteriorBase::dpdColor(w)->currentIndex(), c.color);
        EXPECT_EQ(InteriorBase::dpdSexo(w)->currentIndex(), c.sexo);
        EXPECT_FALSE(InteriorRetail::FrmTalleColorSexo(w)->isHidden());
    }
}

TEST_P(CargaRetail, Imagen) {
    testsupport::TestFolder carpeta;
    auto& w = Ventana();
    InteriorBase::RutaImagenes(w) = carpeta.path();
    QDir().mkpath(QString::fromStdString(carpeta.file("thumbs4")));
    auto imagen = [&](const std::string& ruta) {
        QImage i(8, 8, QImage::Format_RGB32);
        i.fill(Qt::red);
        ASSERT_TRUE(i.save(QString::fromStdString(carpeta.file(ruta)), ruta.ends_with(".jpg") ? "JPG" : "BMP"));
    };
    auto tip = [&] { return InteriorBase::PanelImagen1(w)->imglogo->toolTip().toStdString(); };
    // A stored path and a ".bmp" thumbnail: shown, the path kept.
    imagen("thumbs4/101.bmp");
    imagen("thumbs4/101.jpg");
    Articulo("RutaImagen = 'C:\\Imagenes\\101.jpg'");
    Carga(k101);
    EXPECT_EQ(tip(), carpeta.file("thumbs4/101.bmp"));
    EXPECT_EQ(T("RutaImagen"), "C:\\Imagenes\\101.jpg");
    // No thumbnail: the ".jpg" picture of the code (its blanks trimmed), the path into the field.
    imagen("102.jpg");
    Articulo("RutaImagen = 'x'", k102);
    Carga(k102);
    EXPECT_EQ(tip(), carpeta.file("102.jpg"));
    EXPECT_EQ(T("RutaImagen"), carpeta.file("102.jpg"));
    // No stored path: ".bmp" before ".jpg".
    imagen("102.bmp");
    Articulo("RutaImagen = NULL", k102);
    Carga(k102);
    EXPECT_EQ(tip(), carpeta.file("102.bmp"));
    EXPECT_TRUE(InteriorBase::PanelImagen1(w)->HayImagen());
    // Nothing found: both pictures cleared, the path field as the row has it.
    Articulo("RutaImagen = NULL", "                      103");
    Carga("                      103");
    EXPECT_FALSE(InteriorBase::PanelImagen1(w)->HayImagen());
    EXPECT_FALSE(InteriorBase::PanelImagen1(w)->PicLogo->Pintada());
    EXPECT_EQ(T("RutaImagen"), "");
    // A code that would reach another folder names no file.
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('../101', 'X', 'UN')");
    imagen("101.bmp");
    Carga("../101");
    EXPECT_FALSE(InteriorBase::PanelImagen1(w)->HayImagen());
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('thumbs4/101', 'X', 'UN')");
    Carga("thumbs4/101");
    EXPECT_FALSE(InteriorBase::PanelImagen1(w)->HayImagen());
}

TEST_P(CargaRetail, CategoriasYTareasSinRestos) {
    Ejecuta("INSERT INTO V_MA_ARTCATREL (IDArticulo, idcategoria) VALUES ('" + std::string(k101) + "', '   8')");
    Ejecuta("INSERT INTO V_MA_ARTCATREL (IDArticulo, idcategoria) VALUES ('" + std::string(k101) + "', '  99')");
    Ejecuta("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Minutos, Segundos, Descripcion) VALUES ('" +
            std::string(k101) + "', 'EMBO', 2, NULL, 'EMBOLSADO')");
    Ejecuta("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Minutos, Segundos, Descripcion) VALUES ('" +
            std::string(k101) + "', 'ARMA', NULL, 30, 'ARMADO')");
    Ejecuta("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Minutos, Segundos, Descripcion) VALUES ('" +
            std::string(k101) + "', 'XXXX', 1, 0, 'SIN TAREA')");
    auto& w = Carga(k101);
    EXPECT_EQ(T("IdCategoria"), "REGALOS EMPRESARIOS, , ");
    EXPECT_EQ(InteriorBase::Categorias(w), (std::vector<std::string>{"", "   8", "  99", ""}));
    auto* g = InteriorBase::MSFlexGrid4(w);
    ASSERT_EQ(g->Rows(), 4);
    // Code, description, minutes and seconds of each row, a Null as empty.
    std::vector<std::string> filas;
    for (int r = 1; r < g->Rows(); ++r) {
        const auto f = Fila(g, r);
        filas.push_back(f[0] + "|" + f[1] + "|" + f[2] + "|" + f[3]);
    }
    EXPECT_THAT(filas, testing::UnorderedElementsAre("EMBO|EMBOLSADO|2|", "ARMA|ARMADO||30", "XXXX|SIN TAREA|1|0"));
    // Each row went through the field check as the minutes of a task.
    EXPECT_EQ(items::DataFieldDe(InteriorBase::txtEdit3(w)), "TAREA_MINUTOS");
    EXPECT_EQ(InteriorBase::CampoActual(w), InteriorBase::txtEdit3(w));
    EXPECT_TRUE(InteriorBase::Insumos(w)->ActualizaGrillaTareas);

    // Reloaded (a currency change, EDITAR): the same rows, none twice.
    InteriorRetail::CargarRegistro(w);
    InteriorBase::CambiandoMoneda(w) = true;
    InteriorRetail::CargarRegistro(w);
    InteriorBase::CambiandoMoneda(w) = false;
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(InteriorBase::Categorias(w).size(), 4u);
    // Another article without categories or tasks: none left.
    Carga(k102);
    EXPECT_EQ(T("IdCategoria"), "");
    EXPECT_EQ(InteriorBase::Categorias(w), (std::vector<std::string>{""}));
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(Fila(g, 1), (std::vector<std::string>(5, "")));
}

// A task's minutes typed in the tasks grid go through the window's field
// check: Null minutes or seconds count 0; an unknown task keeps an empty
// cost; a value that is no number is refused with the shared message.
TEST_P(CargaRetail, CostoDeTareas) {
    auto& w = Carga(k101);
    auto* g = InteriorBase::MSFlexGrid4(w);
    auto minutos = [&](const std::string& texto) {
        InteriorBase::HayError(w) = false;
        InteriorBase::txtEdit3(w)->setProperty("DataField", "TAREA_MINUTOS");
        InteriorBase::txtEdit3(w)->setText(QString::fromStdString(texto));
        w.CampoValida(InteriorBase::txtEdit3(w));
    };
    struct Caso {
        const char *tarea, *minutos, *segundos;
        bool conCosto;
    };
    for (const Caso& c : {Caso{"EMBO", "2", "", true}, Caso{"EMBO", "", "30", true}, Caso{"XXXX", "1", "0", false}}) {
        SCOPED_TRACE(std::string(c.tarea) + " " + c.minutos + "'" + c.segundos);
        g->SetRows(2);
        for (int col = 0; col < g->Cols(); ++col) g->SetTextMatrix(1, col, "");
        g->SetRow(1);
        g->SetTextMatrix(1, 0, c.tarea);
        g->SetTextMatrix(1, 3, c.segundos);
        minutos(c.minutos);
        EXPECT_FALSE(InteriorBase::HayError(w));
        EXPECT_EQ(g->TextMatrix(1, 2), c.minutos);
        EXPECT_EQ(!g->TextMatrix(1, 4).empty(), c.conCosto);
        // The task's cost is the components' cost label (no component rows).
        EXPECT_EQ(InteriorBase::lblCosto(w)->text().toStdString(), c.conCosto ? g->TextMatrix(1, 4) : "0" + S() + "00");
    }
    op_.AnswerMsgBox(platform::ui::vbOK).Text("Debe ingresar un valor numérico!!!");
    minutos("x");
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_EQ(g->TextMatrix(1, 2), "1");
}

// A component's quantity typed in the components grid goes through the
// window's field check: the row costed at class 0 and, with the automatic
// cost ticked, the total applied to the supplier-list price; the shared
// refusals stop it.
TEST_P(CargaRetail, CantidadDeInsumo) {
    auto& w = Carga(k101);
    auto* g = InteriorBase::MSFlexGrid2(w);
    InteriorBase::ClasePrecioListaProv(w) = "1";
    g->SetRows(2);
    for (int col = 0; col < g->Cols(); ++col) g->SetTextMatrix(1, col, "");
    g->SetRow(1);
    g->SetTextMatrix(1, 0, "3");
    g->SetTextMatrix(1, 2, "UN");
    auto cantidad = [&](const std::string& texto) {
        InteriorBase::HayError(w) = false;
        InteriorBase::TxtEdit2(w)->setProperty("DataField", "INSUMO_Cantidad");
        InteriorBase::TxtEdit2(w)->setText(QString::fromStdString(texto));
        w.CampoValida(InteriorBase::TxtEdit2(w));
    };
    // Class 0 of component 3 is 3150 a unit; not ticked: the price stays.
    InteriorBase::chkCosto(w)->setChecked(false);
    const std::string precio = T("precio1");
    cantidad("2");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(g->TextMatrix(1, 3), "2");
    EXPECT_EQ(g->TextMatrix(1, 5), "6300" + S() + "00");
    EXPECT_EQ(InteriorBase::lblCosto(w)->text().toStdString(), "6300" + S() + "00");
    EXPECT_EQ(T("precio1"), precio);
    // Ticked: the components' cost goes to the supplier-list price.
    InteriorBase::chkCosto(w)->setChecked(true);
    cantidad("3");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(g->TextMatrix(1, 5), "9450" + S() + "00");
    EXPECT_EQ(T("precio1"), "9450" + S() + "00");
    // Refusals: the row keeps what it had.
    struct Caso {
        const char *texto, *mensaje;
    };
    for (const Caso& c : {Caso{"", " Debe informar la Cantidad!"}, Caso{"dos", " Campo Cantidad: Ingrese un dato numerico!"}}) {
        SCOPED_TRACE(c.texto);
        op_.AnswerMsgBox(platform::ui::vbOK).Text(c.mensaje);
        cantidad(c.texto);
        EXPECT_TRUE(InteriorBase::HayError(w));
        EXPECT_EQ(g->TextMatrix(1, 3), "3");
    }
}

TEST_P(CargaRetail, ModoDeInsumosCostoAutomaticoYMarcos) {
    struct Caso {
        const char* valor;
        bool marcado;
    };
    const std::vector<Caso> casos = {{"NULL", false}, {"''", false}, {"'no'", false}, {"'1'", true}, {"'x'", true}};
    auto& w = Ventana();
    auto& db = database::gDBPrincipal();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        // A row whose two columns hold the text (the item table keeps them as bits).
        db.AbrirRecordset(std::string("SELECT IDARTICULO, DESCRIPCION, ") + c.valor + " AS InsumosPorPorcentaje, " +
                              c.valor + " AS ActualizaCosto FROM Quendaril WHERE IDARTICULO = '" + k101 + "'",
                          InteriorBase::rcsArticulo(w), db.gCnn);
        InteriorRetail::CargarRegistro(w);
        EXPECT_EQ(InteriorBase::ChkInsumosPorPorcentaje(w)->isChecked(), c.marcado);
        EXPECT_EQ(InteriorBase::chkCosto(w)->isChecked(), c.marcado);
        // "Aplicar" and its label follow the automatic cost.
        EXPECT_EQ(InteriorBase::Insumos(w)->CmdAplicarCostosInsumos->isHidden(), !c.marcado);
        EXPECT_EQ(InteriorBase::Insumos(w)->LblCalculoInsumos->isHidden(), !c.marcado);
    }
    // The kit left ticked never rewrites the next article's prices.
    Carga("KIT-CANASTA");
    EXPECT_TRUE(InteriorBase::chkCosto(w)->isChecked());
    // (The supplier's list of 110 less its 50 % gives the cost; the load
    // copies the supplier's discounts.)
    Articulo("COSTO = 55, PRECIO1 = 110, ActualizaCosto = 0, Dto1 = 50, Dto2 = 0, Dto3 = 0, Rec1 = 0, PRECIO2 = 0, "
             "PorcSeguro = 0, Impuestos = 0");
    Ejecuta("UPDATE VT_PROVEEDORES SET Dto1 = 50, Dto2 = 0, Dto3 = 0 WHERE Codigo = '2001'");
    Carga(k101);
    EXPECT_FALSE(InteriorBase::chkCosto(w)->isChecked());
    EXPECT_EQ(T("Costo"), "55" + S() + "00");
    EXPECT_EQ(T("precio1"), "110" + S() + "00");
    // Frames open with the price right, locked without it.
    for (QWidget* c : {static_cast<QWidget*>(InteriorRetail::FrmCosto(w)), static_cast<QWidget*>(InteriorRetail::FrmPrecios(w)),
                       static_cast<QWidget*>(InteriorBase::CmdAumentoGlobal(w))})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_EQ(InteriorBase::CmdAumentoGlobal(w)->text(), "Aumento Global");
    InteriorBase::ModificaPrecios(w) = false;
    Carga(k101);
    for (QWidget* c : {static_cast<QWidget*>(InteriorRetail::FrmCosto(w)), static_cast<QWidget*>(InteriorRetail::FrmPrecios(w)),
                       static_cast<QWidget*>(InteriorBase::CmdAumentoGlobal(w))})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
}

TEST_P(CargaRetail, CoeficientesYLimitesDeStock) {
    auto equivalencia = [&](const char* desde, const char* hacia, const char* coef) {
        Ejecuta(std::string("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
                            "VALUES ('") +
                k102 + "', '" + desde + "', '" + hacia + "', " + coef + ", 0)");
    };
    Ejecuta(std::string("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = '") + k102 + "'");
    // Purchase: direct 6. Stock: reversed 12. Transport: reversed 4. Bar-code unit: reversed only.
    equivalencia("CJ  ", "UN  ", "6");
    equivalencia("UN  ", "DOC ", "12");
    equivalencia("UN  ", "PQ  ", "4");
    equivalencia("UN  ", "BU  ", "3");
    Articulo("IdUnidad = 'UN', UD_CPRA = 'CJ', UD_STOCK = 'DOC', UD_TTE = 'PQ', UMCB1 = 'BU'", k102);
    auto& w = Carga(k102);
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[0]->text().toStdString(), "6");
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[1]->text().toStdString(), "0" + S() + "0833");
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[2]->text().toStdString(), "0" + S() + "25");
    EXPECT_EQ(T("CoefEAN1"), "");
    // A reversed row of the purchase unit alone never reaches the others; none gives 1.
    Ejecuta(std::string("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = '") + k102 + "'");
    equivalencia("UN  ", "CJ  ", "4");
    Articulo("UD_STOCK = 'DOC', UD_TTE = NULL", k102);
    Carga(k102);
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[0]->text().toStdString(), "0" + S() + "25");
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[1]->text().toStdString(), "1");
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[2]->text().toStdString(), "1");

    // Stock limits: the sums over the deposits; Null minimums count 0; none keeps the item's.
    Ejecuta(std::string("DELETE FROM V_TA_DEPOSITO_MM WHERE IdArticulo = '") + k102 + "'");
    Ejecuta(std::string("INSERT INTO V_TA_DEPOSITO_MM (IdArticulo, IdDeposito, Minimo, Maximo) VALUES ('") + k102 +
            "', '   1', 5, 10)");
    Ejecuta(std::string("INSERT INTO V_TA_DEPOSITO_MM (IdArticulo, IdDeposito, Minimo, Maximo) VALUES ('") + k102 +
            "', '   2', 3, 20)");
    Carga(k102);
    EXPECT_EQ(T("PuntoPedido"), "8");
    EXPECT_EQ(T("PuntoMaximo"), "30");
    Ejecuta(std::string("UPDATE V_TA_DEPOSITO_MM SET Minimo = NULL WHERE IdArticulo = '") + k102 + "'");
    Carga(k102);
    EXPECT_EQ(T("PuntoPedido"), "0");
    Ejecuta(std::string("DELETE FROM V_TA_DEPOSITO_MM WHERE IdArticulo = '") + k102 + "'");
    Articulo("PuntoPedido = 4, PuntoMaximo = 9", k102);
    Carga(k102);
    EXPECT_EQ(T("PuntoPedido"), "4");
    EXPECT_EQ(T("PuntoMaximo"), "9");
}

TEST_P(CargaRetail, CasillasDeLaVentana) {
    auto& w = Ventana();
    auto tilda = [&](const char* c, bool v) { w.Check(c)->setChecked(v); };
    // One of Perecedero, UsaLote and UsaTalle at a time.
    tilda("Perecedero", true);
    tilda("UsaLote", true);
    EXPECT_FALSE(Marcado("Perecedero"));
    tilda("UsaTalle", true);
    EXPECT_FALSE(Marcado("UsaLote"));
    EXPECT_FALSE(InteriorRetail::FrmTalleColorSexo(w)->isHidden());
    tilda("Perecedero", true);
    EXPECT_FALSE(Marcado("UsaTalle"));
    EXPECT_TRUE(InteriorRetail::FrmTalleColorSexo(w)->isHidden());
    // Exempt writes a 0 rate; unticked leaves it.
    Pon("TasaIVA", "21");
    tilda("Exento", true);
    EXPECT_EQ(T("TasaIVA"), "0");
    Pon("TasaIVA", "10.5");
    tilda("Exento", false);
    EXPECT_EQ(T("TasaIVA"), "10.5");
    // Weighed: the unit enabled either way.
    for (bool v : {true, false}) {
        w.Campo("IdUnidad")->setEnabled(false);
        tilda("Pesable", v);
        EXPECT_TRUE(w.Campo("IdUnidad")->isEnabled());
    }
    // Another box changes nothing of these.
    w.Campo("IdUnidad")->setEnabled(false);
    tilda("UsaSerie", true);
    EXPECT_FALSE(w.Campo("IdUnidad")->isEnabled());
    EXPECT_TRUE(InteriorRetail::FrmTalleColorSexo(w)->isHidden());
}

TEST_P(CargaRetail, CamposPersonalizados) {
    Ejecuta("ALTER TABLE Quendaril ADD P_Color varchar(20) NULL");
    Ejecuta("ALTER TABLE Quendaril ADD P_Fragil bit NULL");
    Ejecuta("ALTER TABLE Quendaril ADD p_peso varchar(10) NULL");
    // The main connection opened again: it reads the item view's new columns.
    database::gDBPrincipal().gCnn.Close();
    AbrirPrincipal(db_.connectionString());
    Articulo("P_Color = ' Rojo ', P_Fragil = 1, p_peso = NULL, P_Garantia = NULL, P_PaisOrigen = NULL");
    auto& w = Carga(k101);
    auto* g = InteriorBase::MSFlexGrid5(w);
    std::vector<std::string> filas;
    for (int r = 0; r < g->Rows(); ++r) filas.push_back(g->TextMatrix(r, 0) + "=" + g->TextMatrix(r, 1));
    EXPECT_EQ(filas, (std::vector<std::string>{"Campo=Valor", "Garantia=", "PaisOrigen=", "Color=Rojo", "Fragil=1",
                                                "peso="}));
    // The editor drops Enter in every column; the separator rule holds from column 1.
    g->SetRow(1);
    for (int col : {0, 1}) {
        g->SetCol(col);
        int tecla = 13;
        InteriorBase::txtEdit_KeyPress(w, tecla);
        EXPECT_EQ(tecla, 0);
    }
    InteriorBase::txtEdit(w)->setText("3");
    int coma = ',';
    InteriorBase::txtEdit_KeyPress(w, coma);
    EXPECT_EQ(std::string(1, static_cast<char>(coma)), S());
    InteriorBase::txtEdit(w)->setText(QString::fromStdString("3" + S() + "5"));
    int punto = '.';
    InteriorBase::txtEdit_KeyPress(w, punto);
    EXPECT_EQ(punto, 0);
}

TEST_P(CargaRetail, ImagenesDelKit) {
    auto& w = Carga("KIT-CANASTA");
    w.show();
    const QString carpeta = testsupport::CarpetaDeFotos();
    const std::string sufijo = std::string(GetParam()) == "C" ? "C" : "es_AR";
    w.SSTab1->setCurrentIndex(0);
    w.SSTab2->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().toImage().save(carpeta + QString::fromStdString("FrmMA_ArticulosSuper_KIT_general_" + sufijo + ".png"), "PNG"));
    w.SSTab1->setCurrentIndex(4);
    QApplication::processEvents();
    EXPECT_EQ(w.SSTab1->tabText(4), "&Insumos");
    // The basket's three grocery components (the wrapping line names no article) and its two tasks.
    EXPECT_EQ(InteriorBase::MSFlexGrid2(w)->Rows(), 4);
    EXPECT_EQ(InteriorBase::MSFlexGrid4(w)->Rows(), 3);
    EXPECT_TRUE(w.grab().toImage().save(carpeta + QString::fromStdString("FrmMA_ArticulosSuper_KIT_insumos_" + sufijo + ".png"), "PNG"));
    w.hide();
}

// The buttons both windows share, on the retail window.
TEST_P(CargaRetail, BotonesCompartidos) {
    auto& w = Ventana();
    Pon("codigobarra", "123");
    InteriorBase::cmdDV(w)->click();
    EXPECT_EQ(T("codigobarra"), "7000000001239");
    EXPECT_TRUE(InteriorBase::CmdBaseMaestra(w)->isHidden());
    // Unticking "&Mantener valores" writes 0 for the station.
    ASSERT_TRUE(w.ChkLimpiar->isChecked());
    w.ChkLimpiar->click();
    std::ifstream f(carpeta_.file("ZT471ko.INI"));
    const std::string ini((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_THAT(ini, testing::HasSubstr("Valor=0"));
    EXPECT_EQ(InteriorBase::TxtDiasCaducidad(w)->placeholderText(), "Dias Vencim.");
    EXPECT_EQ(InteriorBase::TxtDiasCaducidad(w)->toolTip(), "Cantidad de Dias para su vencimiento.");
}

// A clerk walks through every page of a loaded kit: no field, grid cell or
// table changes.
TEST_P(CargaRetail, RecorridoDelEmpleadoSobreElKit) {
    // Leaving the bar-code box of an article without picture asks for a code
    // to download one; the clerk cancels it.
    op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
    auto& w = Carga("KIT-CANASTA");
    std::vector<std::string> antes;
    for (QWidget* f : w.txtFields) antes.push_back(items::TextoControl(f));
    const std::vector<std::string> componentes = Fila(InteriorBase::MSFlexGrid2(w), 1), tareas = Fila(InteriorBase::MSFlexGrid4(w), 1);
    const itemstest::clerk::Foto tablas = itemstest::clerk::Fotografia(db_.path());
    itemstest::clerk::Empleado e(w);
    e.Muestra();
    e.RecorreTodo();
    for (size_t i = 0; i < w.txtFields.size(); ++i)
        EXPECT_EQ(items::TextoControl(w.txtFields[i]), antes[i]) << w.txtFields[i]->objectName().toStdString();
    EXPECT_EQ(Fila(InteriorBase::MSFlexGrid2(w), 1), componentes);
    EXPECT_EQ(Fila(InteriorBase::MSFlexGrid4(w), 1), tareas);
    EXPECT_THAT(itemstest::clerk::Diferencias(tablas, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
    w.hide();
}

INSTANTIATE_TEST_SUITE_P(Locales, CargaRetail, testing::Values("C", "es_AR.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param) == "C" ? std::string("C") : std::string("es_AR");
                         });

}  // namespace
