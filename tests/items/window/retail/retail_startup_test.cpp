// The retail item window's start-up by configuration, its blank page and
// working states, its field events driven with keys offscreen in the C and
// es_AR locales, and the relation check of its code fields with the family's
// base mark-up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "controls/codesearch/code_search.h"
#include "controls/commandbar/util_briv.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/pictures/picture_panel.h"
#include "items/window/clerk_harness.h"
#include "items/window/family_base.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "session/startup.h"
#include "session/startup_routine.h"
#include "session/value_helpers.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;
using platform::ui::vbInformation;
using platform::ui::vbOK;

// Shared by the tests below: preparation goes through the database, the INI file or the session
// globals before the window is opened, and the queries then look at the open window. Visible needs
// only a widget, while Item and Desc dereference w_, so they may be called only between Abre and
// the reset of the window.
class Super : public itemstest::VentanaRetail {
protected:
    // These three are globals that outlive the window. Left set, a later test would start in draft
    // mode or with an article already loaded from the command line or the additional parameter, so
    // they are cleared before the base fixture closes down.
    void TearDown() override {
        session::gBorrador = false;
        session::LineaComando().clear();
        session::gParametroAdicional.clear();
        VentanaRetail::TearDown();
    }
    // Deletes the setting by direct SQL and then restarts the configuration, so that the next
    // window starts from the table without that row. The key goes into the statement as written
    // and must hold no apostrophe.
    void Quita(const std::string& clave) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        session::ReiniciaConfiguracion();
    }
    // A null value removes the file, which gives the "no entry" case; any other value replaces the
    // whole file with one section and one entry. The stream closes on return, so the text is
    // complete on disk before a window opened afterwards can read it.
    void Mantener(const char* valor) {
        if (!valor) {
            std::remove(carpeta_.file("ZT471ko.INI").c_str());
            return;
        }
        std::ofstream f(carpeta_.file("ZT471ko.INI"));
        f << "[PC|PRUEBALimpiarPantallaDeArticulos]\r\nValor=" << valor << "\r\n";
    }
    // isHidden reports whether the control itself was hidden, whatever its parents are. isVisible
    // would be false for every control of a window that is not shown or of a tab page that is not
    // current.
    bool Visible(const QWidget* c) const { return !c->isHidden(); }
    bool Item(const char* clave) const { return InteriorBase::UtilBriv1(*w_)->ItemEnabled(clave); }
    // Labels and fields run in parallel: the position of the column's field in txtFields is also
    // the position of its label. The column must therefore name one of the fields, since the index
    // is used here without a check.
    QLabel* Desc(const char* columna) const {
        return InteriorBase::lblDesc(*w_)[static_cast<size_t>(items::IndiceDeCampo(w_->txtFields, columna))];
    }
};

// ---- Start-up ----

TEST_F(Super, ArranqueSegunConfiguracion) {
    // prepara runs before the window exists and comprueba after it has started, so a case can only
    // influence the window through what start-up reads.
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        std::function<void(FrmMA_ArticulosSuper&)> comprueba;
    };
    const std::vector<Caso> casos = {
        {"decimales del markup 0 toma los de articulos",
         [&] {
             // The two settings differ so that the fallback can be seen: with 0 for the mark-up
             // and 3 for the articles, both counts in the window must come out as 3.
             Configura("CantidadDecimalesMarkup", "0");
             Configura("CantidadDecimalesArticulos", "3");
         },
         [](FrmMA_ArticulosSuper& w) {
             EXPECT_EQ(InteriorBase::CantidadDecimales(w), 3);
             EXPECT_EQ(InteriorRetail::CantidadDecimalesMarkup(w), 3);
         }},
        {"nombre de clase recortado",
         [&] {
             // The blanks around the name must be gone in the window, while class 3, left without
             // a row, gets the made-up name "Clase 3".
             Configura("NOM_PCLASE2", " Mayorista ");
             Quita("NOM_PCLASE3");
         },
         [](FrmMA_ArticulosSuper& w) {
             EXPECT_EQ(w.NOM_PCLASE(2), "Mayorista");
             EXPECT_EQ(w.NOM_PCLASE(3), "Clase 3");
             // The label array counts from 0 and the classes from 1, so label 1 belongs to class
             // 2.
             EXPECT_EQ(InteriorRetail::lblClase(w)[1]->text().toStdString(), "Mayorista");
         }},
        {"sin clase de lista de proveedor, descuentos multiples",
         [&] {
             Quita("ClasePrecioListaProv");
             Configura("MultiplesDescuentosArticulos", "SI");
         },
         [this](FrmMA_ArticulosSuper& w) {
             EXPECT_EQ(InteriorBase::ClasePrecioListaProv(w), "1");
             for (const char* c : {"Dto1", "Dto8", "Rec3", "Dto9"}) EXPECT_TRUE(Visible(w.Campo(c))) << c;
         }},
        {"sin clase de lista de proveedor, sin descuentos multiples",
         [&] {
             Quita("ClasePrecioListaProv");
             Configura("MultiplesDescuentosArticulos", "no");
         },
         [this](FrmMA_ArticulosSuper& w) {
             EXPECT_EQ(InteriorBase::ClasePrecioListaProv(w), "1");
             for (const char* c : {"Dto1", "Dto5", "Dto6", "Dto8", "Rec1", "Rec3"})
                 EXPECT_FALSE(Visible(w.Campo(c))) << c;
             // Dto9 does not depend on the multiple discounts: it is expected visible with the
             // setting on and with it off.
             EXPECT_TRUE(Visible(w.Campo("Dto9")));
         }},
        {"precios por borrador",
         [&] { Configura("PreciosArticulosPorBorrador", "si"); },
         [](FrmMA_ArticulosSuper& w) {
             // The setting reaches both the window's own flag and the session global. The global
             // survives the window, which is why the loop clears it after the case.
             EXPECT_TRUE(w.pBorrador);
             EXPECT_TRUE(session::gBorrador);
         }},
        {"sin carpeta de imagenes",
         [&] { Quita("RutaImagenes"); },
         [this](FrmMA_ArticulosSuper& w) {
             EXPECT_EQ(InteriorBase::RutaImagenes(w), "Imagenes\\ImagenesWeb\\");
             // The default folder is not just used by this window; it must also be found stored
             // under the key afterwards.
             EXPECT_EQ(Guardado("RUTAIMAGENES"), "Imagenes\\ImagenesWeb\\");
         }},
        {"comodato", [&] { Configura("UsaComodato", " si "); },
         [this](FrmMA_ArticulosSuper& w) { EXPECT_TRUE(Visible(w.Check("EnComodato"))); }},
        {"sin comodato", [&] { Quita("UsaComodato"); },
         [this](FrmMA_ArticulosSuper& w) { EXPECT_FALSE(Visible(w.Check("EnComodato"))); }},
        {"articulo en la linea de comando",
         [&] { session::LineaComando() = "@Usuario=ADMIN;@idarticulo= 101 ;"; },
         [this](FrmMA_ArticulosSuper& w) {
             // The parameter is written "@idarticulo= 101 ;" with blanks round the code, and the
             // article must still load. Its code field ends up closed, as after typing the code by
             // hand.
             EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
             EXPECT_EQ(T("descripcion"), "DESTORNILLADOR PHILLIPS 6X100 AISLADO");
             EXPECT_FALSE(w.txtFields[0]->isEnabled());
         }},
        {"parametro adicional PEA",
         [&] { session::gParametroAdicional = "pea101"; },
         [this](FrmMA_ArticulosSuper& w) {
             // Here the prefix is in lower case and the code follows it with no separator:
             // "pea101" loads article 101.
             EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
             EXPECT_EQ(T("descripcion"), "DESTORNILLADOR PHILLIPS 6X100 AISLADO");
         }},
    };
    // One window per case, in a fixed order: prepare, open, check, destroy, then undo the
    // settings. A setting left behind would change the start-up of the cases that follow.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.prepara();
        auto& w = Abre();
        c.comprueba(w);
        // What every start-up leaves.
        EXPECT_FALSE(Visible(InteriorRetail::MSFlexGrid6(w)));
        EXPECT_FALSE(Visible(InteriorBase::BusquedaCodigo1(w)));
        EXPECT_FALSE(Visible(InteriorRetail::BusquedaCodigo2(w)));
        EXPECT_EQ(w.SSTab2->currentIndex(), 0);
        EXPECT_TRUE(InteriorBase::UtilBriv1(w)->ItemVisible("CARGARAPIDA"));
        // The expected date is the server's, not this machine's, with the time cut off and 30
        // whole days taken away: 31 March gives 1 March.
        const ado::DateTime desde(session::FechaServidor().DatePart().Ole() - 30);
        EXPECT_EQ(InteriorRetail::TxtDesde(w)->text().toStdString(), desde.ToDisplay());
        // Ten characters means two-digit day and month and a four-digit year.
        EXPECT_EQ(InteriorRetail::TxtDesde(w)->text().size(), 10);
        // The reference w is dead from here on; the next case gets its own from Abre.
        w_.reset();
        session::gBorrador = false;
        session::LineaComando().clear();
        session::gParametroAdicional.clear();
        // Removes the rows the cases add, but does not put back those they delete, such as
        // NOM_PCLASE3 or ClasePrecioListaProv. A case added at the end must set those itself if it
        // needs them.
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('CantidadDecimalesMarkup', 'CantidadDecimalesArticulos', "
                "'NOM_PCLASE2', 'MultiplesDescuentosArticulos', 'PreciosArticulosPorBorrador', 'UsaComodato')");
        session::ReiniciaConfiguracion();
    }
}

// The row of the user names the run's user; no row: no price right.
TEST_F(Super, UsuarioYDerechoDePrecios) {
    // Neither user may change prices, but for different reasons: one has a row without the right,
    // the other has no row at all.
    struct Caso {
        const char* usuario;
        bool derecho;
        const char* nombreDelTurno;
        const char* etiqueta;  // after a new page
    };
    for (const Caso& c : {Caso{"vendedor", false, "VENDEDOR", "(No autorizado para modificar precios) "},
                          Caso{"NADIE", false, "NADIE", ""}}) {
        SCOPED_TRACE(c.usuario);
        database::gUsuarioSistema() = c.usuario;
        auto& w = Abre();
        EXPECT_EQ(InteriorBase::ModificaPrecios(w), c.derecho);
        // "vendedor" becomes "VENDEDOR", the spelling of its row, while "NADIE" has no row to take
        // a name from and stays as it was given.
        EXPECT_EQ(database::gUsuarioSistema(), c.nombreDelTurno);
        EXPECT_FALSE(w.SSTab1->isTabEnabled(2));
        w.Inicializa();
        // Only the user with a row is told about the missing right; without a row the label stays
        // empty.
        EXPECT_EQ(InteriorBase::LblUsuario(w)->text().toStdString(), c.etiqueta);
        EnterCodigo("101");
        EXPECT_FALSE(Item("BORRAR"));
        EXPECT_TRUE(Item("GRABAR"));
        // Activation for no prices call opens no cost frame to this user.
        InteriorRetail::FrmCosto(w)->setEnabled(false);
        // The cost frame has just been closed by hand, so the check after Form_Activate fails only
        // if the activation itself opens it.
        w.pLlamadaInterna = true;
        w.Form_Activate();
        EXPECT_FALSE(InteriorRetail::FrmCosto(w)->isEnabled());
        w_.reset();
    }
}

// ---- Blank page and working states ----

TEST_F(Super, MantenerValores) {
    struct Caso {
        const char* ini;
        bool tildado;
    };
    for (const Caso& c : {Caso{nullptr, false}, Caso{"1", true}, Caso{"0", false}}) {
        SCOPED_TRACE(c.ini ? c.ini : "(sin entrada)");
        Mantener(c.ini);
        // The article has no picture path of its own, so the picture found later must come from
        // the file named after its code, 101.jpg, in the images folder. Largo is what the expiry
        // days box shows, 30.
        Articulo("Largo = '30', CodigoBarra = '7790001', RutaImagen = NULL");
        auto& w = Abre();
        EXPECT_EQ(w.ChkLimpiar->isChecked(), c.tildado);
        EXPECT_EQ(T("IdUnidad"), "UN");
        // Declared before the window is destroyed and released at the end of the iteration, so the
        // folder outlasts the window that reads from it.
        testsupport::TestFolder imagenes;
        InteriorBase::RutaImagenes(w) = imagenes.path();
        QImage roja(8, 8, QImage::Format_RGB32);
        roja.fill(Qt::red);
        ASSERT_TRUE(roja.save(QString::fromStdString(imagenes.file("101.jpg")), "JPG"));
        EnterCodigo("101");
        // These are assertions because the checks after Inicializa expect empty values: if nothing
        // had been filled in beforehand, they would pass without proving that anything was
        // cleared.
        ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
        ASSERT_TRUE(InteriorBase::PanelImagen1(w)->HayImagen());
        ASSERT_EQ(InteriorBase::TxtDiasCaducidad(w)->text(), "30");
        ASSERT_EQ(InteriorBase::PanelImagen1(w)->txtCodigoBarra->text(), "7790001");
        // Two values that differ from a blank page: the tick shows whether the page keeps its
        // values, and KG shows that the unit goes back to UN either way.
        w.Check("Pesable")->setChecked(true);
        items::PonTextoControl(w.Campo("IdUnidad"), "KG");
        w.Inicializa();
        // The title follows the code and description the page keeps; the
        // days and the picture panel's bar code are always emptied.
        EXPECT_EQ(InteriorBase::lbltitulo(w)->text(), c.tildado ? QString::fromUtf8("101 \u2013 DESTORNILLADOR PHILLIPS 6X100 AISLADO")
                                                 : QString::fromUtf8(" \u2013 "));
        EXPECT_EQ(InteriorBase::TxtDiasCaducidad(w)->text(), "");
        EXPECT_EQ(InteriorBase::PanelImagen1(w)->txtCodigoBarra->text(), "");
        EXPECT_FALSE(InteriorBase::PanelImagen1(w)->HayImagen());
        // Both codes are emptied even when the page keeps its values, unlike the article code and
        // description checked next.
        EXPECT_EQ(T("CodigoBarra"), "");
        EXPECT_EQ(T("CodigoArtProveedor"), "");
        EXPECT_EQ(T("IdArticulo"), c.tildado ? "101" : "");
        EXPECT_EQ(T("descripcion"), c.tildado ? "DESTORNILLADOR PHILLIPS 6X100 AISLADO" : "");
        EXPECT_EQ(w.Check("Pesable")->isChecked(), c.tildado);
        // The unit is the default also when the page keeps its values.
        EXPECT_EQ(T("IdUnidad"), "UN");
        EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[0]->text().toStdString(), "0");
        EXPECT_EQ(InteriorRetail::LblPrecioInsert(w)->text().toStdString(), "0.00");
        EXPECT_EQ(InteriorRetail::LblDesc1(w)[1]->text().toStdString(), "EAN: ");
        // A title row and one more: the blank page leaves no sale lists in the grid.
        EXPECT_EQ(InteriorRetail::MSFlexGrid6(w)->Rows(), 2);
        EXPECT_EQ(InteriorRetail::MSFlexGrid6(w)->Cols(), 10);
        EXPECT_FALSE(InteriorBase::EsNuevo(w) || InteriorBase::ArticuloCargado(w) || InteriorBase::EsBaja(w));
        EXPECT_TRUE(w.txtFields[0]->isEnabled());
        w_.reset();
    }
}

// One window is taken through found, new, waiting and duplicate code in turn, each state starting
// from what the previous one left. The INI value 0 makes Inicializa empty the page in between.
TEST_F(Super, EstadosDeTrabajo) {
    Mantener("0");
    auto& w = Abre();
    // Found: filled, the code field closed, Save, Delete and Cancel.
    EnterCodigo("101");
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    EXPECT_FALSE(InteriorBase::EsNuevo(w));
    EXPECT_EQ(T("CuentaProveedor"), "2001");
    EXPECT_FALSE(w.txtFields[0]->isEnabled());
    EXPECT_TRUE(w.Campo("descripcion")->isEnabled());
    // These two stay closed even with an article loaded, when the description beside them is open
    // for typing.
    EXPECT_FALSE(w.Campo("CostoInsumos")->isEnabled());
    EXPECT_FALSE(w.Campo("FhUltimoCosto")->isEnabled());
    EXPECT_TRUE(Item("GRABAR") && Item("BORRAR") && Item("CANCELAR"));
    EXPECT_FALSE(Item("NUEVO") || Item("CERRAR"));
    EXPECT_TRUE(InteriorBase::CmdUnidadesDeMedida(w)->isEnabled());
    EXPECT_TRUE(w.SSTab1->isTabEnabled(4));
    EXPECT_TRUE(w.SSTab1->isTabEnabled(5));  // "Otras" is never touched
    EXPECT_TRUE(w.SSTab2->isTabEnabled(1));

    // New: the detail emptied, the code kept at its width.
    Configura("ART_RellenarCodigo", "SI");
    Configura("ART_AnchoCodigo", "6");
    w.Inicializa();
    // The window was opened before the two settings were stored, so its own members are set as
    // well; the padding then turns 950 into 000950.
    InteriorBase::RellenarCodigo(w) = true;
    InteriorBase::AnchoCodigo(w) = 6;
    EnterCodigo("950");
    EXPECT_TRUE(InteriorBase::EsNuevo(w));
    EXPECT_FALSE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(T("IdArticulo"), "000950");
    EXPECT_EQ(T("descripcion"), "");
    EXPECT_FALSE(InteriorBase::CmdUnidadesDeMedida(w)->isEnabled());
    EXPECT_TRUE(Item("GRABAR"));

    // Waiting again: only the code field, New and Close.
    w.Inicializa();
    EXPECT_TRUE(w.txtFields[0]->isEnabled());
    EXPECT_FALSE(w.Campo("descripcion")->isEnabled());
    EXPECT_TRUE(Item("NUEVO") && Item("CERRAR"));
    EXPECT_FALSE(w.SSTab1->isTabEnabled(1) || w.SSTab2->isTabEnabled(2));
    EXPECT_EQ(InteriorBase::ClasePrecioListaProv(w), "1");  // the default holds after every new page

    // After a duplicate code nothing typed is emptied; the size frame still hides.
    items::PonTextoControl(w.Campo("descripcion"), "ESCRITO");
    // The frame is shown first, otherwise finding it hidden afterwards would say nothing about
    // InicializaDetalle.
    InteriorRetail::FrmTalleColorSexo(w)->setVisible(true);
    // With this flag set InicializaDetalle leaves the typed fields alone, so the operator can
    // correct the code without losing the rest.
    InteriorBase::CodigoDuplicado(w) = true;
    w.InicializaDetalle();
    EXPECT_EQ(T("descripcion"), "ESCRITO");
    EXPECT_TRUE(InteriorRetail::FrmTalleColorSexo(w)->isHidden());
}

// Prices not changed from the master: the frames close unless in draft mode;
// a call from a cost program opens the cost frame again.
TEST_F(Super, PreciosNoModificablesDesdeElMaestro) {
    // The price lists are open unless the setting is "si" and the window is not in draft mode. The
    // cost frame is open in the same cases and also when the call comes from costs: "si" without
    // draft but from costs gives lists closed, cost open.
    struct Caso {
        const char* valor;
        bool borrador, desdeCostos;
        bool listas, costo;
    };
    for (const Caso& c : {Caso{"si", false, false, false, false}, Caso{"si", true, false, true, true},
                          Caso{"si", false, true, false, true}, Caso{"si", true, true, true, true},
                          Caso{"NO", false, false, true, true}}) {
        SCOPED_TRACE(std::string(c.valor) + (c.borrador ? " borrador" : "") + (c.desdeCostos ? " costos" : ""));
        Configura("NoModPreciosDesdeMaestro", c.valor);
        auto& w = Abre();
        // Both flags go in after the window opens and before the code is entered, because the
        // frames are judged once the article is loaded.
        w.pBorrador = c.borrador;
        w.pLlamadaDesdeCostos = c.desdeCostos;
        EnterCodigo("101");
        EXPECT_EQ(InteriorRetail::FrmPrecios(w)->isEnabled(), c.listas);
        EXPECT_EQ(InteriorRetail::FrmCosto(w)->isEnabled(), c.costo);
        w_.reset();
    }
}

// ---- Relation check and the family's base mark-up ----

class Familias : public Super {
protected:
    // Rows for the edges of the base rule: 9 has no base and no family above it, 8 has a base with
    // decimals, and 7201 has 0 under 72, whose base is negative.
    void BaseAbierta() override {
        Ejecuta("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBase) VALUES ('9', 'VARIOS', 0)");
        Ejecuta("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBase) VALUES ('8', 'OFERTAS', 12.5)");
        Ejecuta("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBase) VALUES ('7201', 'SIN BASE', 0)");
        Ejecuta("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBase) VALUES ('72', 'BASE NEGATIVA', -5)");
    }
};

TEST_F(Familias, BaseDeLaFamilia) {
    using items::ventana::MKBaseDeFamilia;
    struct Caso {
        const char* codigo;
        bool existe;
        double base;
    };
    // A base of 0 means "look further up": 7201 holds 0 and takes -5 from 72, so a negative base
    // counts as one. Family 9 finds nothing above and stays at 0. existe tells it apart from the
    // unknown 77, whose base is 0 too.
    for (const Caso& c : {Caso{"0101", true, 40}, Caso{"0102", true, 35}, Caso{"010202", true, 35},
                          Caso{"010201", true, 45}, Caso{"9", true, 0}, Caso{"8", true, 12.5},
                          Caso{"7201", true, -5}, Caso{"77", false, 0}, Caso{"", false, 0},
                          Caso{"01'X", false, 0}}) {
        SCOPED_TRACE(c.codigo);
        const auto f = MKBaseDeFamilia(c.codigo);
        EXPECT_EQ(f.existe, c.existe);
        EXPECT_EQ(f.base, ado::Currency::FromDouble(c.base));
    }
}

class FamiliasEnLocale : public Familias, public testing::WithParamInterface<const char*> {
protected:
    // The test parameter is the locale itself, so the same labels and bases are checked under both
    // decimal signs.
    const char* Locale() const override { return GetParam(); }
};

TEST_P(FamiliasEnLocale, EtiquetaYBaseEnLaVentana) {
    auto& w = Abre();
    EnterCodigo("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    QLabel* familia = Desc("IdFamilia");
    struct Caso {
        const char* codigo;
        std::string etiqueta;
        double base;
    };
    // The label adds the base only when it is not zero: 0101 reads "(MKBase=40)", while 9 shows
    // its bare description. An empty code is no error and gives "..." with base 0.
    for (const Caso& c : {Caso{"010202", "CLAVOS (MKBase=35)", 35}, Caso{"0102", "TORNILLERIA Y FIJACIONES (MKBase=35)", 35},
                          Caso{"0101", "HERRAMIENTAS MANUALES (MKBase=40)", 40}, Caso{"", "...", 0},
                          Caso{"01", "FERRETERIA (MKBase=35)", 35}, Caso{"9", "VARIOS", 0},
                          Caso{"8", "OFERTAS (MKBase=12" + S() + "5)", 12.5}}) {
        SCOPED_TRACE(c.codigo);
        Pon("IdFamilia", c.codigo);
        w.VerRelacion();
        EXPECT_EQ(familia->text().toStdString(), c.etiqueta);
        EXPECT_EQ(InteriorRetail::MKBaseFamilia(w), ado::Currency::FromDouble(c.base));
        EXPECT_FALSE(InteriorBase::HayError(w));
    }
    // A new page keeps no family base.
    Pon("IdFamilia", "01");
    w.VerRelacion();
    w.Inicializa();
    EXPECT_EQ(InteriorRetail::MKBaseFamilia(w), ado::Currency());
}

// Test names may hold only letters, digits and underscores, so "es_AR.UTF-8" cannot serve as one.
// The name is picked by the first character alone; a third locale would need its own branch, or
// two tests would share a name.
INSTANTIATE_TEST_SUITE_P(Locales, FamiliasEnLocale, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "es_AR"); });

TEST_F(Familias, CodigosInexistentesSeInformanEnOrden) {
    auto& w = Abre();
    EnterCodigo("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    // A missing family, with the base of the previous one gone.
    Pon("IdFamilia", "01");
    w.VerRelacion();
    // The base must be 35 first, so that the zero expected after the missing family shows it was
    // cleared.
    ASSERT_EQ(InteriorRetail::MKBaseFamilia(w), ado::Currency::FromInt(35));
    // The answer is queued before VerRelacion, which opens the box while it runs.
    op_.AnswerMsgBox(vbOK).Text("Codigo Inexistente, Tabla V_TA_FAMILIAS").Title("Aviso al operador...");
    Pon("IdFamilia", "77");
    w.VerRelacion();
    EXPECT_TRUE(InteriorBase::HayError(w));
    // A missing code leaves the label empty, whereas an empty code gives "...".
    EXPECT_EQ(Desc("IdFamilia")->text().toStdString(), "");
    EXPECT_EQ(InteriorRetail::MKBaseFamilia(w), ado::Currency());

    // Two missing codes: two boxes in the labels' order (rubro before the unit of code 2).
    Pon("IdFamilia", "01");
    // The unit is typed before the rubro, the reverse of the boxes expected, so their order cannot
    // come from the order of typing.
    Pon("UMCB2", "QQ");
    Pon("IdRubro", "ZZ");
    op_.AnswerMsgBox(vbOK).Text("Codigo Inexistente, Tabla v_ta_rubros");
    op_.AnswerMsgBox(vbOK).Text("Codigo Inexistente, Tabla V_ta_unidad");
    // Still true from the missing family; without clearing it the next check of HayError would
    // pass whatever VerRelacion did.
    InteriorBase::HayError(w) = false;
    w.VerRelacion();
    EXPECT_TRUE(InteriorBase::HayError(w));
    // Family 01 is valid and keeps its description although two other codes fail: one bad code
    // does not stop the rest from being looked up.
    EXPECT_FALSE(Desc("IdFamilia")->text().isEmpty());

    // A code holding an apostrophe finds nothing and breaks no statement.
    Pon("UMCB2", "");
    // With the unit and the rubro emptied, the family is the only code left to complain about,
    // hence a single queued answer.
    Pon("IdRubro", "");
    op_.AnswerMsgBox(vbOK).Text("Codigo Inexistente, Tabla V_TA_FAMILIAS");
    Pon("IdFamilia", "01'X");
    w.VerRelacion();
    EXPECT_EQ(InteriorRetail::MKBaseFamilia(w), ado::Currency());
    EXPECT_EQ(Desc("UMCB2")->text().toStdString(), "...");
    // The supplier is named by the company's name.
    ado::Recordset rs;
    // 2001 is the supplier of article 101. Its name is read past the window, with the blanks round
    // the stored code trimmed, and compared with the label.
    rs.Open("SELECT Razon_Social AS R FROM vt_proveedores WHERE LTRIM(RTRIM(CODIGO)) = '2001'", directa_);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(Desc("CuentaProveedor")->text().toStdString(), rs("R").GetValue().AsText());
    // Two empty texts would also be equal, so the label must hold something for the comparison to
    // count.
    EXPECT_FALSE(Desc("CuentaProveedor")->text().isEmpty());
}

}  // namespace
