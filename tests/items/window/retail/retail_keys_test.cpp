// The retail item window shown offscreen and driven with keys in the C and
// es_AR locales: the data tabs with Shift+Enter, the code-search box's keys,
// Enter in the notes, the price keys, the title, fields left without a check,
// a call by another program; a clerk's walk through a loaded article, and a
// picture of the window editing it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "controls/codesearch/code_search.h"
#include "database/db_dll.h"
#include "controls/commandbar/util_briv.h"
#include "items/forms/control_utility.h"
#include "items/window/clerk_harness.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "platform/util/text.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;

class SuperMostrada : public itemstest::VentanaRetail, public testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }
    void SetUp() override {
        VentanaRetail::SetUp();
        Abre();
        w_->show();
        w_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
        comandos_ = std::make_unique<QSignalSpy>(InteriorBase::UtilBriv1(*w_), &controls::UtilBriv::click);
    }
    void TearDown() override {
        comandos_.reset();
        VentanaRetail::TearDown();
    }
    void Escribe(QWidget* campo, const QString& texto) {
        campo->setFocus();
        QTest::keyClicks(campo, texto);
    }
    void Enter(QWidget* campo, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(campo, Qt::Key_Return, m); }
    QLabel* Desc(const char* columna) const {
        return InteriorBase::lblDesc(*w_)[static_cast<size_t>(items::IndiceDeCampo(w_->txtFields, columna))];
    }
    std::vector<std::string> Comandos() const {
        std::vector<std::string> v;
        for (const auto& args : *comandos_) v.push_back(args.at(0).toString().toStdString());
        return v;
    }
    std::unique_ptr<QSignalSpy> comandos_;
};

TEST_P(SuperMostrada, ShiftEnterRecorreLasPestanasDeDatos) {
    EnterCodigo("104");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    QWidget* desc = w_->Campo("descripcion");
    desc->setFocus();
    for (const int esperada : {1, 2, 0}) {
        w_->SSTab1->setCurrentIndex(3);
        desc->setFocus();
        Enter(desc, Qt::ShiftModifier);
        EXPECT_EQ(w_->SSTab1->currentIndex(), 0);
        EXPECT_EQ(w_->SSTab2->currentIndex(), esperada);
    }
    // The side bar never saw it; with Ctrl it is the side bar's and the tab stays.
    const int antes = w_->SSTab2->currentIndex();
    desc->setFocus();
    Enter(desc, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(w_->SSTab2->currentIndex(), antes);
    EXPECT_THAT(Comandos(), testing::IsEmpty());
}

// Search text typed into the code field, its list showing one article:
// Enter loads that article; no quick creation opens for the text.
TEST_P(SuperMostrada, EnterConUnaSolaCoincidenciaCargaElArticulo) {
    // The box searches on a connection of its own, opened from the session's string.
    database::gDBPrincipal().gConnString = db_.connectionString();
    QWidget* codigo = w_->Campo("IdArticulo");
    codigo->setFocus();
    for (const QChar ch : QString("YERBA MATE CON")) {
        QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : codigo;
        QTest::keyClicks(foco, QString(ch));
        QApplication::processEvents();
    }
    ASSERT_TRUE(InteriorBase::BusquedaCodigo1(*w_)->isVisible());
    ASSERT_EQ(InteriorBase::BusquedaCodigo1(*w_)->LstBusqueda->count(), 1)
        << InteriorBase::BusquedaCodigo1(*w_)->TxtBusqueda->text().toStdString() << " | " << T("IdArticulo") << " | "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : codigo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(InteriorBase::ArticuloCargado(*w_));
    EXPECT_EQ(T("IdArticulo"), "119");
    EXPECT_EQ(T("Descripcion"), "YERBA MATE CON PALO 1KG");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// A new long code typed and Enter: quick creation opens with it, and no
// check of the item window is raised before the user typed there.
TEST_P(SuperMostrada, CodigoNuevoLargoAbreLaAltaSinAvisos) {
    database::gDBPrincipal().gConnString = db_.connectionString();
    w_->ChkLimpiar->setChecked(false);
    std::string preset;
    op_.OnModal("FrmArtAlta", [&](QDialog& d) {
        if (auto* c = d.findChild<QLineEdit*>("txtFields(8)")) preset = c->text().toStdString();
        return 0;
    });
    QWidget* codigo = w_->Campo("IdArticulo");
    codigo->setFocus();
    for (const QChar ch : QString("7795550001234")) {
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : codigo, QString(ch));
        QApplication::processEvents();
    }
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : codigo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(preset, "7795550001234");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_P(SuperMostrada, CajaDeBusquedaAbiertaSoloAtiendeF5) {
    EnterCodigo("104");
    QWidget* rubro = w_->Campo("IdRubro");
    rubro->setFocus();
    ASSERT_EQ(InteriorBase::IndiceCampo(*w_), items::IndiceDeCampo(w_->txtFields, "IdRubro"));
    InteriorBase::BusquedaCodigo1(*w_)->setVisible(true);
    InteriorBase::BusquedaCodigo1(*w_)->TextoIngresado = "03";
    int f2 = 113;
    w_->Form_KeyDown(f2, 0);
    EXPECT_THAT(Comandos(), testing::IsEmpty());
    int esc = 27;
    w_->Form_KeyDown(esc, 0);
    EXPECT_TRUE(InteriorRetail::EscapePulsado(*w_));
    EXPECT_THAT(Comandos(), testing::IsEmpty());
    // F5 writes the typed text into the field, then the side bar's lookup of
    // that field runs: the rubros list, cancelled here, leaves the text as is.
    std::string sentencia;
    op_.OnModal("Lib_FrmCons3", [&sentencia](QDialog& dlg) {
        auto& d = static_cast<lookup::Lib_FrmCons3&>(dlg);
        sentencia = d.SentenciaOriginal;
        d.CmdCancelar_Click();
        return d.result();
    });
    int f5 = 116;
    w_->Form_KeyDown(f5, 0);
    EXPECT_EQ(T("IdRubro"), "03");
    EXPECT_THAT(Comandos(), testing::ElementsAre("CONSULTAR"));
    EXPECT_THAT(platform::text::UCase(sentencia), testing::HasSubstr("V_TA_RUBROS"));
    EXPECT_FALSE(InteriorBase::BusquedaCodigo1(*w_)->isVisible());
    // With the box hidden the keys are the side bar's.
    InteriorBase::BusquedaCodigo1(*w_)->setVisible(false);
    w_->Form_KeyDown(f2, 0);
    EXPECT_THAT(Comandos(), testing::ElementsAre("CONSULTAR", "GRABAR"));
}

TEST_P(SuperMostrada, F2GrabaSinDejarAbiertaLaCajaDelCampo) {
    EnterCodigo("104");
    QWidget* rubro = w_->Campo("IdRubro");
    rubro->setFocus();
    QTest::keyClick(rubro, Qt::Key_F2);
    EXPECT_THAT(Comandos(), testing::ElementsAre("GRABAR"));
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_FALSE(InteriorBase::BusquedaCodigo1(*w_)->isVisible());
    // A function key that runs no command still opens the box over the field.
    EnterCodigo("104");
    rubro->setFocus();
    QTest::keyClick(rubro, Qt::Key_F7);
    EXPECT_TRUE(InteriorBase::BusquedaCodigo1(*w_)->isVisible());
    EXPECT_THAT(Comandos(), testing::ElementsAre("GRABAR"));
    InteriorBase::BusquedaCodigo1(*w_)->setVisible(false);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// The release of a key whose press another window or another field heard
// (F2 closing quick creation, then the unit focused) opens nothing in the
// code field it reaches; pressed and released there, it opens the search.
TEST_P(SuperMostrada, SoloLaTeclaPulsadaEnElCampoAbreSuBusqueda) {
    EnterCodigo("104");
    QWidget* unidad = w_->Campo("IdUnidad");
    QDialog otra(w_.get());
    auto* texto = new QLineEdit(&otra);
    otra.show();
    struct Caso {
        const char* donde;
        QWidget* pulsada;
        Qt::Key tecla;
        bool abre;
    };
    const Caso casos[] = {
        {"F2 pressed in another window", texto, Qt::Key_F2, false},
        {"F7 pressed in another window", texto, Qt::Key_F7, false},
        {"F7 pressed in the description", w_->Campo("descripcion"), Qt::Key_F7, false},
        {"F7 pressed in the unit", unidad, Qt::Key_F7, true},
        {"F7 pressed in the unit again", unidad, Qt::Key_F7, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.donde);
        c.pulsada->setFocus();
        QTest::keyPress(c.pulsada, c.tecla);
        unidad->setFocus();
        QTest::keyRelease(unidad, c.tecla);
        EXPECT_EQ(InteriorBase::BusquedaCodigo1(*w_)->isVisible(), c.abre);
        InteriorBase::BusquedaCodigo1(*w_)->setVisible(false);
    }
    EXPECT_THAT(Comandos(), testing::IsEmpty());
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_P(SuperMostrada, EnterEnNotasYEnObservaciones) {
    EnterCodigo("104");
    // The label of an empty code field shows what the relation check last said.
    Desc("IdTipo")->setText("x");
    items::PonTextoControl(w_->Campo("IdTipo"), "");
    w_->SSTab1->setCurrentIndex(1);
    auto* notas = qobject_cast<QPlainTextEdit*>(w_->Campo("Notas"));
    ASSERT_NE(notas, nullptr);
    notas->setPlainText("");
    Escribe(notas, "linea 1");
    Enter(notas);
    QTest::keyClicks(notas, " sigue");
    // No line break, no check (the labels untouched), the focus stays.
    EXPECT_EQ(notas->toPlainText().toStdString(), "linea 1 sigue");
    EXPECT_EQ(Desc("IdTipo")->text().toStdString(), "x");
    EXPECT_TRUE(notas->hasFocus());

    // Observations (one line, looked up in the item view) are checked like any field.
    w_->SSTab1->setCurrentIndex(0);
    w_->SSTab2->setCurrentIndex(1);
    QWidget* obs = w_->Campo("Observaciones");
    items::PonTextoControl(obs, "nota");
    obs->setFocus();
    Enter(obs);
    EXPECT_EQ(Desc("IdTipo")->text().toStdString(), "...");
    EXPECT_FALSE(obs->hasFocus());
    // The mark is set again after Enter.
    EXPECT_TRUE(obs->property("CausesValidation").toBool());
}

TEST_P(SuperMostrada, TeclasDePrecioYTitulo) {
    EnterCodigo("104");
    w_->SSTab2->setCurrentIndex(1);
    const std::string s = S();
    auto* p1 = qobject_cast<QLineEdit*>(w_->Campo("PRECIO1"));
    // A second decimal sign and a letter are refused; no key becomes another.
    p1->clear();
    Escribe(p1, QString::fromStdString("12" + s + "5" + s + "3A-"));
    EXPECT_EQ(p1->text().toStdString(), "12" + s + "53-");
    const std::string m = s == "," ? "." : ",";  // the thousands sign goes in as typed
    p1->clear();
    Escribe(p1, QString::fromStdString("1" + m + "234"));
    EXPECT_EQ(p1->text().toStdString(), "1" + m + "234");
    // Class 8 takes the general filter: letters pass.
    const int i8 = items::IndiceDeCampo(w_->txtFields, "PRECIO8");
    int a = 'A';
    InteriorBase::txtFields_KeyPress(*w_, i8, a);
    EXPECT_EQ(a, 'A');
    int enter = 13;
    InteriorBase::txtFields_KeyPress(*w_, i8, enter);
    EXPECT_EQ(enter, 0);
    // The title: code, " – ", description as typed.
    w_->SSTab2->setCurrentIndex(0);
    QWidget* desc = w_->Campo("descripcion");
    items::PonTextoControl(desc, "");
    Escribe(desc, "MARTILLO ");
    EXPECT_EQ(InteriorBase::lbltitulo(*w_)->text(), QString::fromUtf8("104 \u2013 MARTILLO "));
}

TEST_P(SuperMostrada, SalirDeUnCampoNoLoValida) {
    EnterCodigo("104");
    QWidget* rubro = w_->Campo("IdRubro");
    QWidget* desc = w_->Campo("descripcion");
    // Every check begins by clearing the flag: left standing, no check ran.
    Escribe(desc, "X");
    InteriorBase::HayError(*w_) = true;
    rubro->setFocus();
    EXPECT_TRUE(rubro->hasFocus());
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    InteriorBase::HayError(*w_) = false;
    // The cost is read-only whatever the box says; the focused field comes to the front.
    w_->SSTab2->setCurrentIndex(1);
    auto* costo = qobject_cast<QLineEdit*>(w_->Campo("Costo"));
    InteriorBase::chkCosto(*w_)->setChecked(false);
    costo->setFocus();
    EXPECT_TRUE(costo->isReadOnly());
    InteriorBase::chkCosto(*w_)->setChecked(true);
    desc->setFocus();
    costo->setFocus();
    EXPECT_EQ(costo->toolTip().toStdString(), "El Costo se Calcula Automáticamente segun insumos!!!");
    EXPECT_EQ(costo->parentWidget()->children().last(), costo);
}

TEST_P(SuperMostrada, LlamadaDesdeOtroPrograma) {
    auto& w = *w_;
    InteriorBase::YaActivada(w) = false;
    w.pLlamadaInterna = true;
    w.pLlamadaPrecios = true;
    items::PonTextoControl(w.txtFields[0], "101");
    w.Form_Activate();
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(w.SSTab2->currentIndex(), 1);
    EXPECT_TRUE(w.Campo("TasaIVA")->hasFocus());
    // A later activation keeps the user's edits.
    items::PonTextoControl(w.Campo("descripcion"), "EDITADO");
    w.Form_Activate();
    EXPECT_EQ(T("descripcion"), "EDITADO");
    int cancel = 0;
    InteriorBase::Form_Unload(w, cancel);
    EXPECT_EQ(fin_.calls(), 0);
    EXPECT_TRUE(w.isHidden());
}

INSTANTIATE_TEST_SUITE_P(Locales, SuperMostrada, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "es_AR"); });

// ---- A loaded article: a clerk's walk changes nothing; its picture ----

class SuperEditando : public itemstest::VentanaRetail {};

TEST_F(SuperEditando, RecorridoDeUnArticuloCargadoNoCambiaNada) {
    auto& w = Abre();
    EnterCodigo("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    std::vector<std::string> antes;
    for (QWidget* c : w.txtFields) antes.push_back(items::TextoControl(c));
    const itemstest::clerk::Foto tablas = itemstest::clerk::Fotografia(db_.path());
    itemstest::clerk::Empleado e(w);
    e.Muestra();
    e.RecorreTodo();
    for (size_t i = 0; i < w.txtFields.size(); ++i)
        EXPECT_EQ(items::TextoControl(w.txtFields[i]), antes[i]) << w.txtFields[i]->objectName().toStdString();
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(itemstest::clerk::Diferencias(tablas, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
    w.hide();
}

TEST_F(SuperEditando, Imagen) {
    auto& w = Abre();
    EnterCodigo("101");
    EXPECT_TRUE(testsupport::GuardaFoto(w, "FrmMA_ArticulosSuper_editando"));
    w.hide();
}

}  // namespace
