// The standard item window on the demo database: start-up by configuration,
// the item asked for at launch, the keep-values choice, the two working
// states, and the window shown offscreen and driven with keys in the C and
// es_AR locales; its side bar's captions measured; a picture of it waiting for
// a code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>

#include "controls/codesearch/code_search.h"
#include "controls/commandbar/util_briv.h"
#include "items/forms/control_utility.h"
#include "items/forms/price_fields.h"
#include "items/services/scale_labels.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_interior.h"
#include "platform/util/program_end.h"
#include "platform/util/regional.h"
#include "session/config_fixture.h"
#include "session/startup.h"
#include "session/startup_values.h"
#include "support/captions.h"
#include "support/env_guard.h"
#include "support/pictures.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

using items::ventana::FrmMA_Articulos;
using platform::ui::vbInformation;

class VentanaArticulos : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        ini_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_INI", carpeta_.path());
        mascara_ = items::gTipoEAN;
        seccion_ = session::gSeccionIni;
        session::gSeccionIni = "PC|PRUEBA";
        session::LineaComando().clear();
        session::gParametroAdicional.clear();
    }
    void TearDown() override {
        w_.reset();
        items::gTipoEAN = mascara_;
        session::gSeccionIni = seccion_;
        session::LineaComando().clear();
        session::gParametroAdicional.clear();
        ConBaseDeDatos::TearDown();
    }

    void Configura(const std::string& clave, const std::string& valor) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" + clave + "', '" + valor +
                "')");
        session::ReiniciaConfiguracion();
    }
    void Quita(const std::string& clave) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        session::ReiniciaConfiguracion();
    }
    // The stored keep-values choice of the station.
    void Mantener(const std::string& valor) {
        std::ofstream f(carpeta_.file("ZT471ko.INI"));
        f << "[PC|PRUEBALimpiarPantallaDeArticulos]\r\nValor=" << valor << "\r\n";
    }

    FrmMA_Articulos& Abre() {
        w_ = std::make_unique<FrmMA_Articulos>();
        w_->Form_Load();
        return *w_;
    }
    std::string T(const std::string& columna) const { return w_->TextoCampo(columna); }
    QLineEdit* E(const std::string& columna) const { return qobject_cast<QLineEdit*>(w_->Campo(columna)); }
    bool Visible(const QWidget* c) const { return !c->isHidden(); }
    bool Item(const char* clave) const { return InteriorBase::UtilBriv1(*w_)->ItemEnabled(clave); }

    // Enter on the code field with the code typed in.
    void EnterCodigo(const std::string& codigo) {
        items::PonTextoControl(w_->txtFields[0], codigo);
        int key = 13;
        InteriorBase::txtFields_KeyDown(*w_, 0, key, 0);
    }

    testsupport::TestFolder carpeta_;
    std::unique_ptr<testsupport::EnvGuard> ini_;
    std::unique_ptr<FrmMA_Articulos> w_;
    platform::EndProgramGuard fin_;
    std::string mascara_, seccion_;
};

// Serial numbers, lots and exempt articles show their boxes unless their
// setting says "NO", padded or in any letter case.
TEST_F(VentanaArticulos, SerieLoteYExentoSeOcultanSoloConNo) {
    struct Caso {
        const char* valor;  // nullptr: no row
        bool visible;
    };
    for (const Caso& c : {Caso{"NO", false}, Caso{"no", false}, Caso{"NO ", false}, Caso{" No ", false},
                          Caso{"SI", true}, Caso{"", true}, Caso{"N", true}, Caso{nullptr, true}}) {
        SCOPED_TRACE(c.valor ? "'" + std::string(c.valor) + "'" : "<sin fila>");
        for (const char* clave : {"UsaNroSerie", "UsaNroLote", "UsaProductosExentos"})
            c.valor ? Configura(clave, c.valor) : Quita(clave);
        auto& w = Abre();
        EXPECT_EQ(Visible(w.Check("UsaSerie")), c.visible);
        EXPECT_EQ(Visible(w.Check("UsaLote")), c.visible);
        EXPECT_EQ(Visible(w.Check("Exento")), c.visible);
    }
}

TEST_F(VentanaArticulos, ArranqueSegunConfiguracion) {
    Configura("TIPOEAN", "2cccccccTTT0");
    Quita("NOM_PCLASE3");
    Configura("NOM_PCLASE2", " Mayorista ");
    Quita("RutaImagenes");
    Configura("MultiplesDescuentosArticulos", "SI");
    Quita("ClasePrecioListaProv");
    Quita("ImputacionPorArticulo");
    Configura("UsaComodato", " si ");
    Configura("PROCEDENCIACOMOID", "SI");
    Configura("Clase2ConIva", "SI");
    auto& w = Abre();
    EXPECT_EQ(InteriorBase::DigitosCodigoBalanza(w), 7);
    EXPECT_EQ(items::gTipoEAN, "2cccccccTTT0");
    EXPECT_EQ(w.NOM_PCLASE(3), "Clase 3");
    EXPECT_EQ(w.NOM_PCLASE(2), " Mayorista ");
    // "Clase2ConIVA" is the same key: the class captions say NETO and C/IVA.
    EXPECT_EQ(InteriorEstandar::lblClase(w)[1]->text().toStdString(), "2:  Mayorista C/IVA");
    EXPECT_EQ(InteriorEstandar::lblClase(w)[0]->text().toStdString(), "1: " + w.NOM_PCLASE(1) + " NETO");
    // The picture folder is written with its default.
    EXPECT_EQ(InteriorBase::RutaImagenes(w), "Imagenes\\ImagenesWeb\\");
    EXPECT_EQ(Guardado("RUTAIMAGENES"), "Imagenes\\ImagenesWeb\\");
    // No supplier-list class: the discounts are hidden although several are allowed.
    EXPECT_FALSE(Visible(w.Campo("Dto1")));
    EXPECT_FALSE(Visible(w.Campo("Rec3")));
    EXPECT_FALSE(Visible(InteriorEstandar::LblDescuentos(w)));
    // No accounts per item.
    EXPECT_FALSE(Visible(w.Campo("CuentaContable")));
    EXPECT_FALSE(InteriorBase::lblLabels(w)[21]->isEnabled());
    EXPECT_TRUE(Visible(w.Check("EnComodato")));
    // Origin as id: the web-shop box instead of the address field.
    EXPECT_TRUE(w.UsaProcedenciaComoId);
    EXPECT_TRUE(Visible(InteriorBase::ChkFields(w)[14]));
    EXPECT_FALSE(Visible(w.Campo("URL1")));
    EXPECT_FALSE(Visible(InteriorEstandar::Label7(w)));
    EXPECT_TRUE(Visible(InteriorEstandar::lblPreciosIva(w)));
    EXPECT_EQ(InteriorEstandar::lblPreciosIva(w)->text().toStdString(),
              "Clase 2 con Iva - Clase 1 Neto según Clase 2 (Cálculo Automático)");
    EXPECT_TRUE(InteriorBase::UtilBriv1(w)->ItemVisible("CARGARAPIDA"));
}

TEST_F(VentanaArticulos, ArranqueConLaDemo) {
    Configura("MaestroArticuloConIva", "SI");
    // Discounts show with a supplier-list class only.
    Configura("ClasePrecioListaProv", "8");
    Configura("Clase2ConIva", "SI");
    auto& w = Abre();
    EXPECT_EQ(InteriorBase::DigitosCodigoBalanza(w), 5);
    EXPECT_TRUE(Visible(w.Campo("Dto1")));
    EXPECT_TRUE(Visible(w.Campo("CuentaContable")));
    EXPECT_FALSE(Visible(w.Check("EnComodato")));
    EXPECT_FALSE(Visible(InteriorBase::ChkFields(w)[14]));
    EXPECT_TRUE(Visible(w.Campo("URL1")));
    EXPECT_EQ(InteriorEstandar::lblPreciosIva(w)->text().toStdString(),
              "Todos los precios de venta informados incluyen IVA");
    EXPECT_EQ(w.CantidadMonedas(), 3);
    EXPECT_EQ(w.TextoMoneda(), "PESOS");
    EXPECT_TRUE(Visible(w.CmbMoneda));
    EXPECT_EQ(InteriorBase::dpdTalle(w)->count(), 4);
    EXPECT_EQ(InteriorBase::dpdSexo(w)->itemText(1).toStdString(), "M - MUJER");
    EXPECT_EQ(InteriorEstandar::lblNombreArticulo(w)->text().toStdString(), "Codigo Articulo");
    EXPECT_EQ(InteriorBase::LblUsuario(w)->text().toStdString(), "ADMIN");
    EXPECT_EQ(InteriorBase::Categorias(w).size(), 1u);
    // Waiting for a code: only the code field open.
    EXPECT_TRUE(w.txtFields[0]->isEnabled());
    EXPECT_FALSE(w.Campo("descripcion")->isEnabled());
    EXPECT_TRUE(Item("NUEVO"));
    EXPECT_TRUE(Item("CERRAR"));
    EXPECT_FALSE(Item("GRABAR"));
    EXPECT_FALSE(w.SSTab1->isTabEnabled(1));
}

TEST_F(VentanaArticulos, ElArticuloPedidoAlAbrirSeCarga) {
    for (int caso = 0; caso < 2; ++caso) {
        SCOPED_TRACE(caso);
        if (caso == 0) {
            session::LineaComando() = "@Server=(embedded);@idarticulo= 101 ;@Caja=1;";
        } else {
            session::LineaComando().clear();
            session::gParametroAdicional = "pea116";
        }
        auto& w = Abre();
        EXPECT_EQ(T("descripcion"), caso == 0 ? "DESTORNILLADOR PHILLIPS 6X100 AISLADO" : "LAMPARA LED 9W LUZ FRIA E27");
        EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
        EXPECT_FALSE(w.txtFields[0]->isEnabled());
        EXPECT_EQ(InteriorBase::CodigoActual(w), std::string(caso == 0 ? 22 : 22, ' ') + (caso == 0 ? "101" : "116"));
    }
}

TEST_F(VentanaArticulos, EstadosDeTrabajo) {
    Mantener("0");
    auto& w = Abre();
    // Found: the fields filled, the code field closed, Save, Delete and Cancel.
    EnterCodigo("7792001001010");  // the main bar code of 101
    EXPECT_EQ(T("IdArticulo"), "101");
    EXPECT_EQ(T("CuentaProveedor"), "2001");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    EXPECT_FALSE(InteriorBase::EsNuevo(w));
    EXPECT_FALSE(w.txtFields[0]->isEnabled());
    EXPECT_TRUE(w.Campo("descripcion")->isEnabled());
    EXPECT_FALSE(w.Campo("FhAlta")->isEnabled());
    EXPECT_FALSE(w.Campo("CostoInsumos")->isEnabled());
    EXPECT_TRUE(Item("GRABAR") && Item("BORRAR") && Item("CANCELAR"));
    EXPECT_FALSE(Item("NUEVO") || Item("CERRAR"));
    EXPECT_TRUE(InteriorBase::CmdUnidadesDeMedida(w)->isEnabled());
    EXPECT_TRUE(w.SSTab1->isTabEnabled(2));
    EXPECT_TRUE(w.SSTab2->isTabEnabled(1));
    EXPECT_TRUE(InteriorEstandar::FrmPrecios(w)->isEnabled());

    // A new code: the detail emptied, the code kept, no units button.
    w.Inicializa();
    EnterCodigo("900");
    EXPECT_TRUE(InteriorBase::EsNuevo(w));
    EXPECT_FALSE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(T("IdArticulo"), "900");
    EXPECT_EQ(T("descripcion"), "");
    EXPECT_TRUE(Item("BORRAR"));
    EXPECT_FALSE(InteriorBase::CmdUnidadesDeMedida(w)->isEnabled());

    // An empty code ends the check silently.
    w.Inicializa();
    EnterCodigo("   ");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_TRUE(w.txtFields[0]->isEnabled());
}

TEST_F(VentanaArticulos, SinDerechoDePrecios) {
    Configura("NoModPreciosDesdeMaestro", "si");
    for (const std::string usuario : {"VENDEDOR", "NADIE"}) {
        SCOPED_TRACE(usuario);
        database::gUsuarioSistema() = usuario;
        auto& w = Abre();
        EXPECT_FALSE(InteriorBase::ModificaPrecios(w));
        EXPECT_FALSE(w.SSTab1->isTabEnabled(2));
        EXPECT_EQ(InteriorBase::LblUsuario(w)->text().toStdString(), usuario);
        EnterCodigo("101");
        EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
        EXPECT_FALSE(Item("BORRAR"));
        EXPECT_TRUE(Item("GRABAR"));
        EXPECT_FALSE(w.SSTab1->isTabEnabled(2));  // "Datos" stays closed
        EXPECT_TRUE(w.SSTab1->isTabEnabled(3));
        EXPECT_FALSE(InteriorEstandar::FrmPrecios(w)->isEnabled());
        w.Inicializa();
        EXPECT_EQ(InteriorBase::LblUsuario(w)->text().toStdString(),
                  usuario == "VENDEDOR" ? "(No autorizado para modificar precios) " : "");
    }
}

TEST_F(VentanaArticulos, MantenerValores) {
    struct Caso {
        const char* ini;  // nullptr: no entry
        bool tildado;
    };
    for (const Caso& c : {Caso{nullptr, false}, Caso{"1", true}, Caso{"0", false}, Caso{"abc", false}}) {
        SCOPED_TRACE(c.ini ? c.ini : "(sin entrada)");
        if (c.ini) Mantener(c.ini);
        else std::remove(carpeta_.file("ZT471ko.INI").c_str());
        auto& w = Abre();
        // The first clearing keeps (the box is ticked by design); the stored choice comes after.
        EXPECT_EQ(w.ChkLimpiar->isChecked(), c.tildado);
        EXPECT_EQ(InteriorEstandar::lblClase(w)[0]->text().toStdString(), "1: " + w.NOM_PCLASE(1));
        // The page waiting for a code shows no unit; a new article takes the default.
        EXPECT_EQ(T("IdUnidad"), "");
    }
}

TEST_F(VentanaArticulos, MantenerValoresAlLimpiar) {
    for (const bool tildado : {true, false}) {
        SCOPED_TRACE(tildado);
        Mantener(tildado ? "1" : "0");
        auto& w = Abre();
        EnterCodigo("101");
        ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
        w.Check("Pesable")->setChecked(true);
        w.CmbMoneda->setCurrentIndex(2);
        items::PonTextoControl(w.Campo("IdUnidad"), "KG");
        w.Inicializa();
        EXPECT_FALSE(InteriorBase::ArticuloCargado(w));
        EXPECT_EQ(T("CodigoBarra"), "");
        EXPECT_EQ(T("CodigoBarraDun"), "");
        EXPECT_EQ(T("CodigoArtProveedor"), "");
        EXPECT_EQ(T("IdArticulo"), tildado ? "101" : "");
        EXPECT_EQ(T("descripcion"), tildado ? "DESTORNILLADOR PHILLIPS 6X100 AISLADO" : "");
        EXPECT_EQ(T("CuentaProveedor"), tildado ? "2001" : "");
        EXPECT_EQ(T("FhAlta"), tildado ? T("FhAlta") : "");
        EXPECT_EQ(w.Check("Pesable")->isChecked(), tildado);
        EXPECT_EQ(w.CmbMoneda->currentIndex(), tildado ? 2 : 0);
        EXPECT_EQ(T("IdUnidad"), tildado ? "KG" : "");
        EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[1]->text().toStdString(), "0");
        // A new code after a kept article: only the dates emptied (with a notice).
        if (tildado) {
            op_.AnswerMsgBox(platform::ui::vbOK).Text("Se dará de alta un nuevo articulo").Title("Altas");
            w.txtFields[0]->setEnabled(true);
            EnterCodigo("900");
            // The description is the item web service's, here none.
            EXPECT_EQ(T("descripcion"), "");
            EXPECT_EQ(T("CuentaProveedor"), "2001");
            EXPECT_EQ(T("FhUltimoCosto"), "");
            EXPECT_EQ(T("FhAlta"), "");
            EXPECT_EQ(T("IdUnidad"), "KG");  // the kept unit, not the default
            EXPECT_TRUE(InteriorBase::EsNuevo(w));
        } else {
            w.txtFields[0]->setEnabled(true);
            EnterCodigo("900");
            EXPECT_TRUE(InteriorBase::EsNuevo(w));
            EXPECT_EQ(T("IdUnidad"), "UN");
        }
    }
}

// Kept prices are where the next article starts: its save's cost check
// derives no price from the kept cost (BAR-AGUA500: cost 520, margin 0, no
// class-1 price).
TEST_F(VentanaArticulos, MantenerValoresSinDerivarPrecios) {
    Mantener("1");
    auto& w = Abre();
    EnterCodigo("BAR-AGUA500");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    w.Inicializa();
    op_.AnswerMsgBox(platform::ui::vbOK).Text("Se dará de alta un nuevo articulo").Title("Altas");
    w.txtFields[0]->setEnabled(true);
    EnterCodigo("900");
    ASSERT_TRUE(InteriorBase::EsNuevo(w));
    ASSERT_EQ(items::ventana::Importe(T("Costo")), ado::Currency::FromInt(520));
    const std::string precio1 = T("PRECIO1");
    ASSERT_NE(items::ventana::Importe(precio1), ado::Currency::FromInt(520));
    InteriorBase::Grabando(w) = true;
    w.CampoValida(w.Campo("Costo"));
    InteriorBase::Grabando(w) = false;
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("PRECIO1"), precio1);
}

TEST_F(VentanaArticulos, CodigoElegidoEnLaBusqueda) {
    Mantener("0");
    auto& w = Abre();
    InteriorBase::IndiceCampo(w) = 0;
    InteriorBase::BusquedaCodigo1(w)->codigo = "  103 ";
    InteriorBase::BusquedaCodigo1(w)->setVisible(true);
    InteriorBase::BusquedaCodigo1_CodigoSeleccionado(w);
    EXPECT_EQ(T("descripcion"), "JUEGO DESTORNILLADORES 6 PIEZAS");
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    EXPECT_TRUE(InteriorBase::BusquedaCodigo1(w)->isHidden());
}

TEST_F(VentanaArticulos, CodigoDuplicadoAlGrabar) {
    Mantener("0");
    auto& w = Abre();
    EnterCodigo("900");
    ASSERT_TRUE(InteriorBase::EsNuevo(w));
    items::PonTextoControl(w.Campo("descripcion"), "TENAZA 8 PULG");
    InteriorBase::Grabando(w) = true;
    items::PonTextoControl(w.txtFields[0], "101");
    op_.AnswerMsgBox(platform::ui::vbOK)
        .Text(" El Codigo informado ya fue utilizado, por favor cambie el mismo y vuelva a grabar!")
        .Title("Aviso al operador...");
    w.CampoValida(w.txtFields[0]);
    EXPECT_TRUE(InteriorBase::CodigoDuplicado(w));
    EXPECT_TRUE(InteriorBase::HayError(w));
    InteriorBase::Grabando(w) = false;
    // While the duplicate stands, a new code empties nothing.
    w.InicializaDetalle();
    EXPECT_EQ(T("descripcion"), "TENAZA 8 PULG");
}

// ---- The window shown and driven with keys ----

class VentanaMostrada : public VentanaArticulos, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        VentanaArticulos::SetUp();
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
        Mantener("1");
        Abre();
        w_->show();
        w_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
    }
    void TearDown() override {
        if (w_) w_->hide();
        regional_.reset();
        VentanaArticulos::TearDown();
    }
    void Escribe(QWidget* campo, const QString& texto) {
        campo->setFocus();
        QTest::keyClicks(campo, texto);
    }
    void Enter(QWidget* campo) { QTest::keyClick(campo, Qt::Key_Return); }
    char Separador() const { return platform::RegionalEstacion().separadorDecimal; }

    std::unique_ptr<platform::RegionalGuard> regional_;
};

TEST_P(VentanaMostrada, EnterEnElCodigo) {
    // New code with keep-values ticked: the notice, then the detail opens.
    op_.AnswerMsgBox(platform::ui::vbOK).Text("Se dará de alta un nuevo articulo").Title("Altas");
    Escribe(w_->txtFields[0], "950");
    Enter(w_->txtFields[0]);
    EXPECT_TRUE(InteriorBase::EsNuevo(*w_));
    EXPECT_FALSE(w_->txtFields[0]->isEnabled());
    EXPECT_TRUE(Item("GRABAR"));

    // Found: filled, code field closed, Save/Delete/Cancel on.
    w_->Inicializa();
    w_->ChkLimpiar->setChecked(false);
    w_->Inicializa();
    Escribe(w_->txtFields[0], "104");
    Enter(w_->txtFields[0]);
    EXPECT_EQ(T("descripcion"), "MARTILLO BOLITA 500G MANGO FIBRA");
    EXPECT_FALSE(w_->txtFields[0]->isEnabled());
    EXPECT_TRUE(Item("GRABAR") && Item("BORRAR") && Item("CANCELAR"));
    // The title follows the description: code, " ¦ ", description.
    EXPECT_EQ(InteriorBase::lbltitulo(*w_)->text(), QString::fromUtf8("104 \u00A6 MARTILLO BOLITA 500G MANGO FIBRA"));
}

TEST_P(VentanaMostrada, TeclasDePrecio) {
    EnterCodigo("104");
    const char sep = Separador();
    struct Caso {
        const char* columna;
        std::string teclas;
        std::string esperado;
    };
    const std::string s(1, sep);
    const std::string m = sep == ',' ? "." : ",";
    // The decimal sign once; the thousands sign as typed, never turned into
    // the decimal one; letters refused; class 8 unfiltered.
    for (const Caso& c :
         {Caso{"PRECIO3", "12" + s + "5", "12" + s + "5"}, Caso{"PRECIO3", "1" + s + "2" + s + "3", "1" + s + "23"},
          Caso{"PRECIO3", "1" + m + "234", "1" + m + "234"}, Caso{"PRECIO3", "A-5%", "-5%"},
          Caso{"PRECIO1", "7" + s + s + "5", "7" + s + "5"}, Caso{"PRECIO8", "A1", "A1"}}) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.teclas);
        QLineEdit* e = E(c.columna);
        e->clear();
        Escribe(e, QString::fromStdString(c.teclas));
        EXPECT_EQ(e->text().toStdString(), c.esperado);
    }
    // Backspace passes the filter. (Leaving PRECIO3 above checked its "-5%"
    // as a price over cost, so the text is put back first.)
    QLineEdit* e = E("PRECIO3");
    e->setText("-5%");
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text().toStdString(), "-5");
}

TEST_P(VentanaMostrada, EnterEnNotasYEnOtrosCampos) {
    EnterCodigo("104");
    w_->SSTab1->setCurrentIndex(1);
    auto* notas = qobject_cast<QPlainTextEdit*>(w_->Campo("Notas"));
    notas->setPlainText("");
    Escribe(notas, "linea 1");
    Enter(notas);
    QTest::keyClicks(notas, "linea 2");
    EXPECT_EQ(notas->toPlainText().toStdString(), "linea 1\nlinea 2");
    EXPECT_TRUE(notas->hasFocus());

    // Enter validates an ordinary field and moves on; the field counts as validated.
    w_->SSTab1->setCurrentIndex(0);
    w_->SSTab2->setCurrentIndex(0);
    QWidget* desc = w_->Campo("descripcion");
    Escribe(desc, "X");
    Enter(desc);
    EXPECT_FALSE(desc->hasFocus());
    EXPECT_FALSE(desc->property("CausesValidation").toBool());
    // The next field in tab order that can take the focus: the bar code of
    // "Mas Datos" is on a hidden page, so the rubro.
    EXPECT_EQ(InteriorBase::IndiceCampo(*w_), items::IndiceDeCampo(w_->txtFields, "IdRubro"));
}

TEST_P(VentanaMostrada, ValidacionAlSalir) {
    EnterCodigo("104");
    QWidget* desc = w_->Campo("descripcion");
    QWidget* abrev = w_->Campo("DescripAbrev");
    Escribe(desc, "Y");
    EXPECT_TRUE(desc->property("CausesValidation").toBool());
    // Towards a control that does not cause validation: still pending.
    w_->ChkLimpiar->setProperty("CausesValidation", false);
    w_->ChkLimpiar->setFocus();
    EXPECT_TRUE(desc->property("CausesValidation").toBool());
    // Back and on to a field: validated once on leaving.
    desc->setFocus();
    abrev->setFocus();
    EXPECT_FALSE(desc->property("CausesValidation").toBool());
    EXPECT_TRUE(abrev->hasFocus());
    EXPECT_EQ(InteriorBase::IndiceCampo(*w_), items::IndiceDeCampo(w_->txtFields, "DescripAbrev"));
}

TEST_P(VentanaMostrada, F12MuestraLosPrecios) {
    EnterCodigo("104");
    w_->SSTab1->setCurrentIndex(1);
    QWidget* notas = w_->Campo("Notas");
    notas->setFocus();
    QTest::keyClick(notas, Qt::Key_F12);
    EXPECT_EQ(w_->SSTab1->currentIndex(), 0);
    EXPECT_EQ(w_->SSTab2->currentIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Locales, VentanaMostrada, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "es_AR"); });

TEST_F(VentanaArticulos, LlamadaDesdeOtroPrograma) {
    auto& w = Abre();
    w.pLlamadaInterna = true;
    w.pLlamadaPrecios = true;
    items::PonTextoControl(w.txtFields[0], "101");
    w.Form_Activate();
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(w.SSTab2->currentIndex(), 1);
    // A later activation keeps the user's edits.
    items::PonTextoControl(w.Campo("descripcion"), "EDITADO");
    w.Form_Activate();
    EXPECT_EQ(T("descripcion"), "EDITADO");
    // Closing a called window only hides it.
    int cancel = 0;
    InteriorBase::Form_Unload(w, cancel);
    EXPECT_EQ(fin_.calls(), 0);
}

TEST_F(VentanaArticulos, CerrarTerminaElPrograma) {
    auto& w = Abre();
    int cancel = 0;
    EXPECT_THROW(InteriorBase::Form_Unload(w, cancel), platform::ProgramEnded);
    EXPECT_EQ(fin_.calls(), 1);
    // The shared objects went with the end of the run: open the main connection again for the fixture.
    AbrirPrincipal(db_.connectionString());
}

// Every caption of the side bar shown whole inside the rectangle it is
// painted in, at the program's font, on a new window and after a load.
TEST_F(VentanaArticulos, BarraLateralLegible) {
    testsupport::FuenteDelPrograma fuente;
    Abre();
    w_->show();
    QApplication::processEvents();
    ASSERT_GE(InteriorBase::UtilBriv1(*w_)->FindItemIndex("CARGARAPIDA"), 0);
    EXPECT_THAT(testsupport::CaptionsCortadosBarra(*InteriorBase::UtilBriv1(*w_)), testing::IsEmpty());
    EnterCodigo("101");
    EXPECT_THAT(testsupport::CaptionsCortadosBarra(*InteriorBase::UtilBriv1(*w_)), testing::IsEmpty());
}

TEST_F(VentanaArticulos, ImagenEsperandoCodigo) {
    auto& w = Abre();
    EXPECT_TRUE(testsupport::GuardaFoto(w, "frmMA_Articulos"));
    w.hide();
}

}  // namespace
