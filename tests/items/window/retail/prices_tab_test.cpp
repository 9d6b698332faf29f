// The retail window's prices sub-tab on the demo database in the retail
// configuration (sale class 4 "VENTA", survey 5, suggested 6, offer 7): the
// cola (article 14) loaded with its supplier's discounts and, in draft mode,
// its draft prices compared with what the window shows, case by case; the
// header, the locked fields, the tables untouched, a clerk's walk and a
// picture of the sub-tab; the hint icon and the global increase button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/codesearch/code_search.h"
#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/clerk_harness.h"
#include "items/window/global_increase.h"
#include "items/window/retail/retail_clerk_rules.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/launch_keys.h"
#include "platform/util/text.h"
#include "session/session_config.h"
#include "session/startup_routine.h"
#include "support/env_guard.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;

const char* const kColaPrecios = "                       14";

class PestanaPreciosBase : public itemstest::VentanaRetail {
protected:
    void BaseAbierta() override {
        for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"ClasePrecioVenta", "4"}, {"NOM_PCLASE4", "VENTA"}, {"ClasePrecioCompulsa", "5"},
                 {"NOM_PCLASE5", "Compulsa"}, {"ClasePrecioSugerido", "6"}, {"NOM_PCLASE6", "Sugerido"},
                 {"ClasePrecioOferta", "7"}, {"NOM_PCLASE7", "Oferta"}, {"RespetarMKUP", "NO"},
                 {"OfertaPorDescuento", "SI"}})
            Configura(clave, valor);
        borrador_ = session::gBorrador;
        codigoInicial_ = session::gCodigoInicial;
        decimales_ = session::gCantidadDecimales;
        session::gCantidadDecimales = "2";
        // Leaving the bar-code box of an article without picture asks for a
        // code to download one; the clerk cancels it.
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
    }
    void TearDown() override {
        session::gBorrador = borrador_;
        session::gCodigoInicial = codigoInicial_;
        session::gCantidadDecimales = decimales_;
        VentanaRetail::TearDown();
    }
    // The window opened for a user with the price right, its detail open.
    FrmMA_ArticulosSuper& Ventana() { return w_ ? *w_ : itemstest::ConDetalle(Abre()); }
    // The article's row made current and loaded, as the code check does; the
    // load ends with the prices sub-tab.
    FrmMA_ArticulosSuper& Carga(const std::string& codigo) {
        return itemstest::CargaRetail(Ventana(), codigo, codigo);
    }
    platform::ui::FlexGrid& G() { return *InteriorRetail::MSFlexGrid6(*w_); }
    // The grid row of a list; -1 when none.
    int FilaDe(const std::string& lista) {
        for (int f = 1; f < G().Rows(); ++f)
            if (G().TextMatrix(f, 0) == lista) return f;
        return -1;
    }
    // The bold cells of a grid row.
    std::vector<int> Marcadas(int fila) {
        std::vector<int> r;
        if (fila < 0) return r;
        const int f0 = G().Row(), c0 = G().Col();
        for (int c = 0; c < G().Cols(); ++c) {
            G().SetRow(fila);
            G().SetCol(c);
            if (G().CellFontBold()) {
                EXPECT_EQ(G().CellForeColor(), 192);
                r.push_back(c);
            }
        }
        G().SetRow(f0);
        G().SetCol(c0);
        return r;
    }
    bool Marcado(const char* columna) const { return w_->Campo(columna)->font().bold(); }
    std::string Ayuda(const char* columna) const { return w_->Campo(columna)->toolTip().toStdString(); }
    std::string Resumen() const { return InteriorRetail::txtToolsTips(*w_)->toPlainText().toStdString(); }
    std::string D(std::string s) const {
        for (char& c : s)
            if (c == '.') c = S()[0];
        return s;
    }
    // Every field marked by the draft.
    std::vector<std::string> CamposMarcados() const {
        std::vector<std::string> r;
        for (QWidget* c : w_->txtFields)
            if (c && c->font().bold() && c->palette().color(QPalette::Text) == QColor(192, 0, 0))
                r.push_back(items::DataFieldDe(c));
        return r;
    }

    bool borrador_ = false;
    std::string codigoInicial_, decimales_;
};

// ---- The sub-tab's edge cases, one row each ----

class PestanaPrecios;
struct CasoPestana {
    const char* nombre;
    bool borrador;
    std::vector<std::string> sql;                                        // before the window opens
    std::function<void(PestanaPrecios&, FrmMA_ArticulosSuper&)> antes;  // after the load, then DatosTab1 again
    std::function<void(PestanaPrecios&, FrmMA_ArticulosSuper&)> verifica;
};

// A case shows as its name in test listings.
void PrintTo(const CasoPestana& c, std::ostream* os) { *os << c.nombre; }

class PestanaPrecios : public PestanaPreciosBase, public testing::WithParamInterface<CasoPestana> {
public:
    using PestanaPreciosBase::CamposMarcados;
    using PestanaPreciosBase::D;
    using PestanaPreciosBase::FilaDe;
    using PestanaPreciosBase::G;
    using PestanaPreciosBase::Marcadas;
    using PestanaPreciosBase::Resumen;
    using PestanaPreciosBase::Configura;
    using PestanaPreciosBase::Ejecuta;
    using PestanaPreciosBase::Carga;
    using PestanaPreciosBase::T;
    using PestanaPreciosBase::Pon;
    using PestanaPreciosBase::op_;
};

TEST_P(PestanaPrecios, Caso) {
    const CasoPestana& c = GetParam();
    session::gBorrador = c.borrador;
    session::gCodigoInicial = "@Cod de la llamada";
    for (const std::string& s : c.sql) Ejecuta(s);
    auto& w = Carga(kColaPrecios);
    if (c.antes) {
        c.antes(*this, w);
        w.DatosTab1();
    }
    QApplication::processEvents();
    c.verifica(*this, w);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

using FxPestana = PestanaPrecios;
using WPestana = FrmMA_ArticulosSuper;

const std::vector<CasoPestana>& CasosPestana() {
    static const std::vector<CasoPestana> casos{
        {"FueraDelBorrador", false, {"DROP TABLE Tormiral_BORRADOR"},
         [](FxPestana&, WPestana& w) {
             InteriorRetail::txtToolsTips(w)->setPlainText("de antes");
             InteriorRetail::txtToolsTips(w)->show();
             InteriorRetail::ImgToolTips(w)->show();
         },
         [](FxPestana& f, WPestana& w) {
             // The draft table is gone: a statement naming it would have failed to the operator.
             EXPECT_THAT(f.op_.Asked(), testing::SizeIs(0));
             EXPECT_EQ(session::gCodigoInicial, "@Cod de la llamada");
             EXPECT_THAT(f.CamposMarcados(), testing::IsEmpty());
             for (int r = 1; r < f.G().Rows(); ++r) EXPECT_THAT(f.Marcadas(r), testing::IsEmpty()) << r;
             EXPECT_EQ(f.Resumen(), "de antes");
             EXPECT_FALSE(InteriorRetail::txtToolsTips(w)->isHidden());
             EXPECT_FALSE(InteriorRetail::ImgToolTips(w)->isHidden());
         }},
        {"BorradorDeLaDemo", true, {},
         nullptr,
         [](FxPestana& f, WPestana& w) {
             EXPECT_EQ(session::gCodigoInicial, kColaPrecios);
             // The base row differs in cost and policy (a letter code) only.
             EXPECT_THAT(f.CamposMarcados(), testing::UnorderedElementsAre("Costo", "PoliticaPrecios"));
             EXPECT_EQ(w.Campo("Costo")->toolTip().toStdString(), f.D("2090.00"));
             EXPECT_EQ(w.Campo("PoliticaPrecios")->toolTip().toStdString(), "C345");
             EXPECT_EQ(f.T("Costo"), f.D("1990.00"));  // the field keeps the current value
             // The web list's sale price differs; the delivery list's draft
             // equals the grid ("70" against "70.00"): its header alone.
             EXPECT_THAT(f.Marcadas(f.FilaDe("LISTA WEB")), testing::ElementsAre(3));
             EXPECT_THAT(f.Marcadas(f.FilaDe("LISTA DELIVERY")), testing::IsEmpty());
             EXPECT_EQ(f.Resumen(), "LISTA DELIVERY: \nLISTA WEB: \tVENTA = " + f.D("3135.00"));
             EXPECT_FALSE(InteriorRetail::ImgToolTips(w)->isHidden());
             EXPECT_TRUE(InteriorRetail::txtToolsTips(w)->isHidden());
         }},
        {"ProveedorEnBlanco", true, {"UPDATE Quendaril SET CuentaProveedor = NULL WHERE IDARTICULO = '                       14'"},
         [](FxPestana& f, WPestana&) {
             for (const char* c : {"DTO1", "DTO2", "DTO3"}) f.Pon(c, "7");
         },
         [](FxPestana& f, WPestana& w) {
             for (const char* c : {"DTO1", "DTO2", "DTO3"}) {
                 EXPECT_EQ(f.T(c), "7") << c;
                 EXPECT_FALSE(w.Campo(c)->isEnabled()) << c;
             }
         }},
        {"ProveedorInexistente", true, {"UPDATE Quendaril SET CuentaProveedor = '9999' WHERE IDARTICULO = '                       14'"},
         [](FxPestana& f, WPestana&) {
             for (const char* c : {"DTO1", "DTO2", "DTO3"}) f.Pon(c, "7");
         },
         [](FxPestana& f, WPestana& w) {
             for (const char* c : {"DTO1", "DTO2", "DTO3"}) {
                 EXPECT_EQ(f.T(c), "7") << c;
                 EXPECT_FALSE(w.Campo(c)->isEnabled()) << c;
             }
         }},
        // Another supplier chosen: its discounts, a missing one too.
        {"ProveedorConDescuentoNulo", false, {},
         [](FxPestana& f, WPestana&) {
             f.Pon("DTO3", "7");
             f.Pon("CuentaProveedor", "2003");
         },
         [](FxPestana& f, WPestana& w) {
             EXPECT_EQ(f.T("DTO1"), "10");
             EXPECT_EQ(f.T("DTO2"), "5");
             EXPECT_EQ(f.T("DTO3"), "");
             for (const char* c : {"DTO1", "DTO2", "DTO3"}) EXPECT_FALSE(w.Campo(c)->isEnabled()) << c;
             EXPECT_TRUE(static_cast<QLineEdit*>(w.Campo("Costo"))->isReadOnly());
         }},
        {"CostoIgualAlRedondear", true,
         {"UPDATE Tormiral_BORRADOR SET COSTO = 1990.004 WHERE TIPOLISTA = 'B' AND IDARTICULO = '                       14'"},
         nullptr,
         [](FxPestana& f, WPestana&) { EXPECT_THAT(f.CamposMarcados(), testing::ElementsAre("PoliticaPrecios")); }},
        {"CostoDistintoPorUnCentavo", true,
         {"UPDATE Tormiral_BORRADOR SET COSTO = 1990.01 WHERE TIPOLISTA = 'B' AND IDARTICULO = '                       14'"},
         nullptr,
         [](FxPestana& f, WPestana& w) {
             EXPECT_THAT(f.CamposMarcados(), testing::Contains("Costo"));
             EXPECT_EQ(w.Campo("Costo")->toolTip().toStdString(), f.D("1990.01"));
         }},
        {"CampoOcultoMarcado", true,
         {"UPDATE Tormiral_BORRADOR SET PRECIO5 = 12345 WHERE TIPOLISTA = 'B' AND IDARTICULO = '                       14'"},
         nullptr,
         [](FxPestana& f, WPestana& w) {
             EXPECT_TRUE(w.Campo("PRECIO5")->isHidden() || !w.Campo("PRECIO5")->isVisibleTo(&w));
             EXPECT_THAT(f.CamposMarcados(), testing::Contains("precio5"));
             EXPECT_EQ(w.Campo("PRECIO5")->toolTip().toStdString(), f.D("12345.00"));
         }},
        {"RespetandoElMarkUp", true, {"UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'RespetarMKUP'"},
         nullptr,
         [](FxPestana& f, WPestana&) {
             for (const char* l : {"LISTA WEB", "LISTA DELIVERY"})
                 EXPECT_THAT(f.Marcadas(f.FilaDe(l)), testing::ElementsAre(2, 3, 4, 5, 6, 7, 8)) << l;
             EXPECT_THAT(f.Marcadas(f.FilaDe("LISTA MOSTRADOR")), testing::IsEmpty());
             EXPECT_THAT(f.Resumen(), testing::StartsWith("LISTA DELIVERY: \tMK REAL = " + f.D("70.00") +
                                                          "\tVENTA = " + f.D("3383.00") + "\tCompulsa  = "));
         }},
        {"PanelDeCostoDeshabilitado", true, {},
         [](FxPestana&, WPestana& w) {
             w.show();
             QApplication::processEvents();
             InteriorBase::BusquedaCodigo1(w)->CodigoAnt = "sin Enter";
             InteriorRetail::FrmCosto(w)->setEnabled(false);
         },
         [](FxPestana&, WPestana& w) {
             EXPECT_EQ(QApplication::focusWidget(), InteriorRetail::MSFlexGrid6(w));
             EXPECT_EQ(InteriorBase::BusquedaCodigo1(w)->CodigoAnt, "sin Enter");
         }},
        {"PanelDeCostoHabilitado", true, {},
         [](FxPestana& f, WPestana& w) {
             w.show();
             w.SSTab2->setCurrentIndex(1);
             QApplication::processEvents();
             f.Pon("TasaIVA", "21");
             InteriorBase::BusquedaCodigo1(w)->CodigoAnt = "sin Enter";
         },
         [](FxPestana&, WPestana& w) {
             // Enter on the rate, then the Shift+Tab posted: back on the rate.
             EXPECT_EQ(InteriorBase::BusquedaCodigo1(w)->CodigoAnt, "21");
             EXPECT_EQ(QApplication::focusWidget(), w.Campo("TasaIVA"));
         }},
        {"DosCorridasNoDuplican", true, {},
         [](FxPestana&, WPestana&) {},
         [](FxPestana& f, WPestana&) {
             EXPECT_EQ(f.Resumen(), "LISTA DELIVERY: \nLISTA WEB: \tVENTA = " + f.D("3135.00"));
             EXPECT_THAT(f.CamposMarcados(), testing::UnorderedElementsAre("Costo", "PoliticaPrecios"));
         }},
        {"OtroArticuloSinMarcas", true, {},
         [](FxPestana& f, WPestana& w) {
             w.Campo("Costo")->setToolTip("");
             f.Carga("                      101");
         },
         [](FxPestana& f, WPestana& w) {
             EXPECT_THAT(f.CamposMarcados(), testing::IsEmpty());
             EXPECT_EQ(w.Campo("Costo")->toolTip().toStdString(), "");
             EXPECT_EQ(w.Campo("PoliticaPrecios")->toolTip().toStdString(), "");
             EXPECT_EQ(f.Resumen(), "");
             EXPECT_TRUE(InteriorRetail::ImgToolTips(w)->isHidden());
             EXPECT_TRUE(InteriorRetail::txtToolsTips(w)->isHidden());
             EXPECT_EQ(session::gCodigoInicial, "                      101");
         }},
        {"PaginaNuevaSinMarcas", true, {},
         [](FxPestana& f, WPestana& w) {
             w.Inicializa();
             EXPECT_THAT(f.CamposMarcados(), testing::IsEmpty());
             EXPECT_EQ(w.Campo("Costo")->toolTip().toStdString(), "");
             EXPECT_EQ(f.Resumen(), "");
             EXPECT_TRUE(InteriorRetail::ImgToolTips(w)->isHidden());
             f.Carga(kColaPrecios);
         },
         [](FxPestana& f, WPestana&) {
             // The article shown again: its marks and summary once.
             EXPECT_THAT(f.CamposMarcados(), testing::UnorderedElementsAre("Costo", "PoliticaPrecios"));
             EXPECT_EQ(f.Resumen(), "LISTA DELIVERY: \nLISTA WEB: \tVENTA = " + f.D("3135.00"));
         }},
        {"PoliticaConLetrasIgual", true,
         {"UPDATE Tormiral_BORRADOR SET POLITICAPRECIOS = ' c345' WHERE TIPOLISTA = 'B' AND IDARTICULO = '                       14'"},
         [](FxPestana& f, WPestana&) { f.Pon("PoliticaPrecios", "C345 "); },
         [](FxPestana& f, WPestana& w) {
             EXPECT_EQ(w.Campo("PoliticaPrecios")->toolTip().toStdString(), "");
             // The typed policy prices classes 4 and 5 at 30 and 45 over the
             // cost of 1990: the draft (cost 2090, its classes as they stand)
             // differs there. The margin follows after the comparison, with
             // the Enter on the VAT rate.
             EXPECT_EQ(f.T("precio4"), f.D("2587.00"));
             EXPECT_EQ(f.T("precio5"), f.D("2885.50"));
             EXPECT_EQ(f.T("UTILIDAD"), f.D("30.00"));
             EXPECT_THAT(f.CamposMarcados(), testing::UnorderedElementsAre("Costo", "precio4", "precio5"));
         }},
        {"ListaConApostrofo", true,
         {"UPDATE TormiralCAB SET NOMBRE = 'D''ANGELO' WHERE IDLISTA = '  20'",
          "UPDATE Tormiral SET NOMBRE = 'D''ANGELO' WHERE IDLISTA = '  20'",
          "UPDATE Tormiral_BORRADOR SET NOMBRE = 'D''ANGELO', PRECIO6 = 3500 WHERE IDLISTA = '  20'"},
         nullptr,
         [](FxPestana& f, WPestana&) {
             EXPECT_THAT(f.Marcadas(f.FilaDe("D'ANGELO")), testing::ElementsAre(5));
             EXPECT_THAT(f.Resumen(), testing::StartsWith("D'ANGELO: \tSugerido  = " + f.D("3500.00") + "\n"));
         }},
        {"ClaseNueveNoCompara", true, {},
         [](FxPestana& f, WPestana&) { f.Configura("ClasePrecioOferta", "9"); },
         [](FxPestana& f, WPestana& w) {
             for (int r = 1; r < f.G().Rows(); ++r) EXPECT_THAT(f.Marcadas(r), testing::IsEmpty()) << r;
             EXPECT_EQ(f.Resumen(), "");
             EXPECT_TRUE(InteriorRetail::ImgToolTips(w)->isHidden());
             EXPECT_THAT(f.CamposMarcados(), testing::UnorderedElementsAre("Costo", "PoliticaPrecios"));
         }},
    };
    return casos;
}

INSTANTIATE_TEST_SUITE_P(Casos, PestanaPrecios, testing::ValuesIn(CasosPestana()),
                         [](const testing::TestParamInfo<CasoPestana>& i) { return std::string(i.param.nombre); });

// ---- The sub-tab as a whole ----

class PestanaPreciosVentana : public PestanaPreciosBase {};

TEST_F(PestanaPreciosVentana, CabeceraYCamposBloqueados) {
    Articulo("Presentacion = NULL", kColaPrecios);
    auto& w = Carga(kColaPrecios);
    EXPECT_EQ(InteriorRetail::LblDesc1(w)[0]->text().toStdString(), "Cod: 14");
    EXPECT_EQ(InteriorRetail::LblDesc1(w)[1]->text().toStdString(), "EAN: 7790895000218");
    EXPECT_EQ(InteriorRetail::LblDesc1(w)[2]->text().toStdString(), "GASEOSA COLA 2,25L");
    EXPECT_EQ(InteriorRetail::LblDesc1(w)[3]->text().toStdString(), "(UN) ");
    EXPECT_EQ(InteriorRetail::LblDesc1(w)[4]->text().toStdString(), items::TextoControl(InteriorBase::lblDesc(w)[static_cast<size_t>(
                                                       items::IndiceDeCampo(w.txtFields, "IdTipo"))]));
    Pon("Presentacion", " PET 6 u. ");
    w.DatosTab1();
    EXPECT_EQ(InteriorRetail::LblDesc1(w)[3]->text().toStdString(), "(UN) PET 6 u.");
    for (const char* c : {"DTO1", "DTO2", "DTO3"}) EXPECT_FALSE(w.Campo(c)->isEnabled()) << c;
    EXPECT_TRUE(static_cast<QLineEdit*>(w.Campo("Costo"))->isReadOnly());
}

TEST_F(PestanaPreciosVentana, BorradorNoEscribeYSeFotografia) {
    session::gBorrador = true;
    const itemstest::clerk::Foto antes = itemstest::clerk::Fotografia(db_.path());
    auto& w = Carga(kColaPrecios);
    w.DatosTab1();
    EXPECT_THAT(itemstest::clerk::Diferencias(antes, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());

    // The summary shown by the icon: two clicks leave it as it was.
    w.show();
    w.SSTab1->setCurrentIndex(0);
    w.SSTab2->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_FALSE(InteriorRetail::ImgToolTips(w)->isHidden());
    ASSERT_TRUE(InteriorRetail::txtToolsTips(w)->isHidden());
    QTest::mouseClick(InteriorRetail::ImgToolTips(w), Qt::LeftButton);
    EXPECT_FALSE(InteriorRetail::txtToolsTips(w)->isHidden());
    const QString texto = InteriorRetail::txtToolsTips(w)->toPlainText();
    InteriorRetail::ImgToolTips_Click(w);
    EXPECT_TRUE(InteriorRetail::txtToolsTips(w)->isHidden());
    EXPECT_EQ(InteriorRetail::txtToolsTips(w)->toPlainText(), texto);
    QTest::mouseClick(InteriorRetail::ImgToolTips(w), Qt::LeftButton);
    QApplication::processEvents();
    const QString carpeta = QString::fromUtf8(QUENDARIL_BUILD_DIR "/window_pictures/");
    QDir().mkpath(carpeta);
    EXPECT_TRUE(w.grab().toImage().save(carpeta + "FrmMA_ArticulosSuper_precios_borrador.png", "PNG"));
}

// A clerk walks the window loaded in draft mode and saves: no table changes.
TEST_F(PestanaPreciosVentana, RecorridoDelEmpleadoEnBorrador) {
    session::gBorrador = true;
    auto& w = Carga(kColaPrecios);
    const std::string resumen = Resumen();
    const itemstest::clerk::Foto tablas = itemstest::clerk::Fotografia(db_.path());
    itemstest::clerk::Empleado e(w);
    e.Muestra();
    e.RecorreTodo();
    EXPECT_EQ(Resumen(), resumen);
    EXPECT_THAT(itemstest::clerk::Diferencias(tablas, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
}

// What the cola's retail save writes by rule: the user, the empty form of an
// empty field, classes 4 to 8 emptied (the retail window keeps none), and
// what the sub-tab worked out: the supplier's discounts (10, 5, none) and the
// freight by weight (85.20) the load shows. Only the sub-tab sees the draft
// flag (the window's own draft flag is off), so the save is the ordinary one
// and writes the sale grid back into the price rows: an empty number cell
// becomes 0, and a group's row goes into every list of the group, list 1
// taking the real mark-up the MAYORISTAS row shows (19.83).
bool PestanaPreciosPorRegla(const itemstest::clerk::Cambio& c) {
    using platform::text::IEquals;
    const std::string col = c.columna;
    if (IEquals(c.tabla, "Tormiral")) {
        for (const char* vacia : {"PRECIO9", "PRECIO10", "CantidadOf2", "CantidadOf3"})
            if (IEquals(col, vacia)) return c.antes == "<null>" && c.despues == "0";
        if (IEquals(col, "UTILIDAD")) return c.linea.find("['   1']") != std::string::npos && c.despues == "19.83";
        return false;
    }
    if (!IEquals(c.tabla, "Quendaril")) return false;
    if (IEquals(col, "usuario")) return true;
    if (c.antes == "<null>" && (itemstest::clerk::SinBlancosFinales(c.despues) == "''" || c.despues == "0" ||
                                c.despues == "'0'"))
        return true;
    if (col.size() == 7 && platform::text::IStartsWith(col, "PRECIO") && col[6] >= '4' && col[6] <= '8')
        return c.despues == "0";
    if (IEquals(col, "Dto1")) return c.despues == "10";
    if (IEquals(col, "Dto2")) return c.despues == "5";
    if (IEquals(col, "PRECIO2")) return c.despues == "85.2";
    return false;
}

// The clerk walks the cola in draft mode and saves: the marks and summary
// stay, the draft table is untouched, and the article and its price rows
// change only where the retail save writes by rule; saved again, nothing
// changes.
TEST_F(PestanaPreciosVentana, RecorridoYGrabacionEnBorrador) {
    session::gBorrador = true;
    const itemstest::clerk::Foto antes = itemstest::clerk::Fotografia(db_.path());
    auto& w = Carga(kColaPrecios);
    const std::string resumen = Resumen();
    itemstest::clerk::Empleado e(w);
    e.Muestra();
    e.RecorreTodo();
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(Resumen(), resumen);
    EXPECT_THAT(CamposMarcados(), testing::UnorderedElementsAre("Costo", "PoliticaPrecios"));
    EXPECT_THAT(itemstest::clerk::FueraDeRegla(antes, db_.path(), PestanaPreciosPorRegla), testing::IsEmpty());
    const itemstest::clerk::Foto grabada = itemstest::clerk::Fotografia(db_.path());
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(itemstest::clerk::Diferencias(grabada, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
    w.hide();
}

// ---- The global increase button ----

class AumentoGlobalRetail : public itemstest::ConAumentoGlobal<PestanaPreciosBase> {};

TEST_F(AumentoGlobalRetail, HabilitadoSoloConArticuloYDerecho) {
    auto& w = Ventana();
    EXPECT_FALSE(InteriorBase::CmdAumentoGlobal(w)->isEnabled());
    InteriorBase::ModificaPrecios(w) = false;
    Carga(kColaPrecios);
    EXPECT_FALSE(InteriorBase::CmdAumentoGlobal(w)->isEnabled());
    InteriorBase::ModificaPrecios(w) = true;
    Carga(kColaPrecios);
    EXPECT_TRUE(InteriorBase::CmdAumentoGlobal(w)->isEnabled());
}

TEST_F(AumentoGlobalRetail, ArrancaOstrelmaConLaCadenaDeLanzamiento) {
    const std::string salida = EscribeOstrelma();
    auto& w = Carga(kColaPrecios);
    ASSERT_TRUE(InteriorBase::CmdAumentoGlobal(w)->isEnabled());
    InteriorBase::CmdAumentoGlobal(w)->click();
    EsperaLanzamiento(salida);
}

}  // namespace
