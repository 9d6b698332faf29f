// The retail window's freight and insurance tab, driven by its keys and
// buttons in the C and es_AR locales: Enter in each element (supplier,
// branch, number, letter, day, freight), the batch of insurance percentages
// through the scripted operator (guards, rows skipped, saves read back, a
// refused row, a failed save, Escape, the cost confirmation), the list's
// double-click, the second code-search box and the invoice's preview.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/codesearch/code_search.h"
#include "platform/suite/briv_print.h"
#include "platform/util/paths.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/startup_values.h"
#include "support/env_guard.h"
#include "support/pdf_text.h"
#include "support/test_db.h"
#include "items/window/commands_fixture.h"
#include "items/window/retail/freight_amounts.h"
#include "items/window/retail/freight_tab.h"
#include "items/window/window_interior.h"
#include "platform/ado/sqlite_faults.h"
#include "items/costconfirm/frm_confirmar.h"
#include "items/services/data_field.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"

namespace {

using items::ventana::FrmMA_ArticulosSuper;
using items::ventana::PestanaFlete;
using itemstest::InteriorBase;
using itemstest::InteriorRetail;
using platform::ui::vbOK;

class PestanaFleteVentana : public itemstest::ComandosDe<FrmMA_ArticulosSuper>,
                            public testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }
    bool Es_AR() const { return std::string(GetParam()) != "C"; }
    // An amount in the station's form ("." the decimal point in the source).
    std::string D(std::string s) const { return itemstest::ImporteDeEstacion(std::move(s), Es_AR()); }

    PestanaFlete& Tab() {
        if (!w_) {
            AbreParaComandos();
            w_->SSTab1->setCurrentIndex(5);
        }
        return InteriorRetail::FleteSeguro(*w_);
    }
    QLineEdit* E(int i) { return Tab().TxtAux1[static_cast<size_t>(i)]; }
    std::string TextoDe(int i) { return E(i)->text().toStdString(); }
    // The text typed into the element, then Enter.
    void Enter(int i, const std::string& texto) {
        E(i)->setText(QString::fromStdString(texto));
        QTest::keyClick(E(i), Qt::Key_Return);
    }
    std::vector<std::string> Lista() {
        std::vector<std::string> filas;
        QTreeWidget* l = Tab().lvwDetalleCpra;
        for (int r = 0; r < l->topLevelItemCount(); ++r)
            filas.push_back(l->topLevelItem(r)->text(0).toStdString() + "|" + l->topLevelItem(r)->text(2).toStdString());
        return filas;
    }
    std::vector<std::string> Codigos() {
        std::vector<std::string> c;
        for (const std::string& f : Lista()) c.push_back(f.substr(0, f.find('|')));
        return c;
    }
    // The demo invoice of MOLINOS SANTA ROSA listed, its parts completed by Enter.
    void ListaFactura() {
        Enter(PestanaFlete::Proveedor, "2002");
        Enter(PestanaFlete::Sucursal, "4");
        Enter(PestanaFlete::Numero, "87215");
        Enter(PestanaFlete::Letra, "A");
    }
    static std::string K(const std::string& c) { return std::string(25 - c.size(), ' ') + c; }
};

INSTANTIATE_TEST_SUITE_P(Locales, PestanaFleteVentana, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& i) { return std::string(i.param[0] == 'C' ? "C" : "es_AR"); });

TEST_P(PestanaFleteVentana, TabStartsAsItsTableSays) {
    PestanaFlete& t = Tab();
    EXPECT_EQ(t.lblprovotro->text(), "...");
    EXPECT_EQ(t.lblnetofactura->text(), "0");
    EXPECT_EQ(t.lblcalculoflete->text(), "0");
    EXPECT_EQ(TextoDe(PestanaFlete::FhAlta), " ");
    EXPECT_EQ(TextoDe(PestanaFlete::Neto), " ");
    EXPECT_EQ(E(PestanaFlete::Sucursal)->maxLength(), 4);
    EXPECT_EQ(E(PestanaFlete::Letra)->maxLength(), 1);
    EXPECT_EQ(E(PestanaFlete::FhAlta)->maxLength(), 10);
    EXPECT_EQ(E(0)->objectName(), "TxtAux1(0)");
    EXPECT_EQ(E(0)->property("DataField").toString(), "Proveedor");
    EXPECT_EQ(t.lvwDetalleCpra->columnCount(), 3);
    EXPECT_EQ(t.lvwDetalleCpra->headerItem()->text(2), "% seg actual");
}

TEST_P(PestanaFleteVentana, EnterInTheSupplierShowsItsNameOrKeepsTheLabel) {
    PestanaFlete& t = Tab();
    Enter(PestanaFlete::Proveedor, "2005");
    EXPECT_EQ(t.lblprovotro->text().toStdString(), "LACTEOS D'ALESSANDRO HNOS.");
    for (const char* codigo : {"9999", "20'05", "", "   "}) {
        Enter(PestanaFlete::Proveedor, codigo);
        EXPECT_EQ(t.lblprovotro->text().toStdString(), "LACTEOS D'ALESSANDRO HNOS.") << codigo;
    }
    Enter(PestanaFlete::Proveedor, "2002");
    EXPECT_EQ(t.lblprovotro->text().toStdString(), "MOLINOS SANTA ROSA S.A.");
}

TEST_P(PestanaFleteVentana, EnterCompletesBranchAndNumber) {
    struct Caso {
        int elemento;
        const char* texto;
        const char* queda;
    };
    const Caso casos[] = {{PestanaFlete::Sucursal, "7", "0007"},   {PestanaFlete::Sucursal, "x1", "0000"},
                          {PestanaFlete::Sucursal, "", ""},        {PestanaFlete::Sucursal, "12", "0012"},
                          {PestanaFlete::Numero, "12345", "00012345"}, {PestanaFlete::Numero, "  ", "  "}};
    for (const Caso& c : casos) {
        Enter(c.elemento, c.texto);
        EXPECT_EQ(TextoDe(c.elemento), c.queda) << c.texto;
    }
}

TEST_P(PestanaFleteVentana, EnterInTheLetterListsTheInvoiceFoundOnlyWhole) {
    PestanaFlete& t = Tab();
    // Branch not completed: not found, nothing changes.
    Enter(PestanaFlete::Proveedor, "2002");
    E(PestanaFlete::Sucursal)->setText("4");
    Enter(PestanaFlete::Numero, "87215");
    Enter(PestanaFlete::Letra, "A");
    EXPECT_EQ(t.lblnetofactura->text(), "0");
    EXPECT_THAT(Lista(), testing::IsEmpty());
    ListaFactura();
    EXPECT_EQ(TextoDe(PestanaFlete::Letra), "A");
    EXPECT_EQ(t.lblnetofactura->text().toStdString(), D("126680.00"));
    EXPECT_THAT(Lista(), testing::ElementsAre(D("124|0.00"), D("122|0.00"), D("123|0.00"), D("125|5.00"), D("126|0.00"),
                                             D("127|0.00")));
    EXPECT_EQ(t.lvwDetalleCpra->topLevelItem(0)->text(1), "FIDEOS SPAGHETTI 500G X 24");
    // Another supplier's: the net and the list stay.
    Enter(PestanaFlete::Proveedor, "2001");
    Enter(PestanaFlete::Letra, "A");
    EXPECT_EQ(t.lblnetofactura->text().toStdString(), D("126680.00"));
    EXPECT_EQ(Lista().size(), 6u);
}

TEST_P(PestanaFleteVentana, EnterInTheDayListsThatDayOrTheSupplier) {
    Enter(PestanaFlete::FhAlta, "22/05/2023");
    EXPECT_THAT(Codigos(), testing::UnorderedElementsAre("16", "17", "18"));
    // Not a date: the message, the list as it was.
    op_.AnswerMsgBox(vbOK).Text("El valor del campo Fh Alta es Incorrecto");
    Enter(PestanaFlete::FhAlta, "31/02/2024");
    EXPECT_THAT(Codigos(), testing::UnorderedElementsAre("16", "17", "18"));
    // Empty: the supplier's articles; "Buscar" the same.
    Enter(PestanaFlete::Proveedor, "2003");
    Enter(PestanaFlete::FhAlta, "  ");
    EXPECT_THAT(Codigos(), testing::UnorderedElementsAre("9", "119", "120", "121", "171"));
    E(PestanaFlete::FhAlta)->setText("22/05/2023");
    Tab().cmdBuscarArts->click();
    EXPECT_THAT(Codigos(), testing::UnorderedElementsAre("16", "17", "18"));
    // Empty supplier too: the articles whose supplier is empty.
    Ejecuta("UPDATE Quendaril SET CuentaProveedor = '' WHERE IDARTICULO = '" + K("13") + "'");
    E(PestanaFlete::Proveedor)->setText("");
    Enter(PestanaFlete::FhAlta, "");
    EXPECT_THAT(Codigos(), testing::Contains("13"));
}

TEST_P(PestanaFleteVentana, EnterInTheFreightWorksOutThePercentageOverTheInvoiceNet) {
    PestanaFlete& t = Tab();
    // No invoice net yet: only the freight is written again.
    Enter(PestanaFlete::Neto, "150");
    EXPECT_EQ(TextoDe(PestanaFlete::Neto), D("150.00"));
    EXPECT_EQ(t.lblcalculoflete->text(), "0");
    EXPECT_EQ(TextoDe(PestanaFlete::Seguro), "");
    ListaFactura();
    Enter(PestanaFlete::Neto, D("6334"));
    EXPECT_EQ(t.lblcalculoflete->text().toStdString(), D("5.00"));
    EXPECT_EQ(TextoDe(PestanaFlete::Seguro), D("5.00"));
    EXPECT_EQ(TextoDe(PestanaFlete::Neto), D("6334.00"));
    Enter(PestanaFlete::Neto, D("1266.8"));
    EXPECT_EQ(TextoDe(PestanaFlete::Seguro), D("1.00"));
    EXPECT_EQ(TextoDe(PestanaFlete::Neto), D("1266.80"));
}

// A freight that is no number (a word, a misplaced thousands sign) is refused
// with a message naming the field, not a run-time error: the field keeps the
// text and the focus, the percentage and the insurance stay as they were.
TEST_P(PestanaFleteVentana, FreightThatIsNoNumberIsRefusedNamingTheField) {
    PestanaFlete& t = Tab();
    ListaFactura();
    Enter(PestanaFlete::Neto, "150");
    ASSERT_EQ(TextoDe(PestanaFlete::Seguro), D("0.12"));
    for (const std::string& texto : {std::string("ARTICULO PASEO 757"), D("1,2,3")}) {
        op_.AnswerMsgBox(vbOK)
            .Text("Neto Flete: \"" + texto + "\" no es un número.")
            .Style(platform::ui::vbInformation)
            .Title("Aviso al operador...");
        Enter(PestanaFlete::Neto, texto);
        EXPECT_EQ(TextoDe(PestanaFlete::Neto), texto);
        EXPECT_EQ(t.lblcalculoflete->text().toStdString(), D("0.12"));
        EXPECT_EQ(TextoDe(PestanaFlete::Seguro), D("0.12"));
    }
    // Blank is no freight at all: nothing happens.
    Enter(PestanaFlete::Neto, "   ");
    EXPECT_EQ(TextoDe(PestanaFlete::Seguro), D("0.12"));
}

}  // namespace

// ---- "Aplicar porcentajes" ----

class PestanaFleteLote : public PestanaFleteVentana {
protected:
    // The prompts asked, one line each: kind letter, title and text.
    // Rows put in the list as a listing leaves them: code and "% seg actual".
    void Filas(const std::vector<std::pair<std::string, std::string>>& filas) {
        QTreeWidget* l = Tab().lvwDetalleCpra;
        l->clear();
        for (const auto& [codigo, porcentaje] : filas) {
            auto* f = new QTreeWidgetItem(l);
            f->setText(0, QString::fromStdString(codigo));
            f->setText(2, QString::fromStdString(porcentaje));
        }
    }
    // The stored row of an article, every column.
    std::string Fila(const std::string& codigo) {
        ado::Recordset rs;
        rs.Open("SELECT * FROM Quendaril WHERE IDARTICULO = '" + K(codigo) + "'", directa_);
        std::string s;
        if (rs.Eof()) return "<sin fila>";
        for (long c = 0; c < rs.GetFields().Count(); ++c) s += rs(c).GetValue().AsText() + "|";
        return s;
    }
    int IndiceCampo(const std::string& columna) { return items::IndiceDeCampo(w_->txtFields, columna); }
};

INSTANTIATE_TEST_SUITE_P(Locales, PestanaFleteLote, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& i) { return std::string(i.param[0] == 'C' ? "C" : "es_AR"); });

TEST_P(PestanaFleteLote, PercentageNotAboveZeroOrNoRowsStopsWithItsMessage) {
    ListaFactura();
    const std::string antes = DeArticulo(K("124"), "PorcSeguro") + DeArticulo(K("124"), "precio3");
    for (const char* p : {"", "0", "-5", "abc", " "}) {
        E(PestanaFlete::Seguro)->setText(p);
        op_.AnswerMsgBox(vbOK).Text("debe completar el % del campo seguro").Style(platform::ui::vbOKOnly).Title("");
        Tab().CmdAplicar->click();
    }
    Tab().lvwDetalleCpra->clear();
    E(PestanaFlete::Seguro)->setText("5");
    op_.AnswerMsgBox(vbOK).Text("No hay articulos para procesar.").Title("Aviso").Style(platform::ui::vbInformation);
    Tab().CmdAplicar->click();
    EXPECT_EQ(DeArticulo(K("124"), "PorcSeguro") + DeArticulo(K("124"), "precio3"), antes);
}

// Every listed article saved with the percentage, as the clerk would do it by
// hand; the row already at it and a row without a code skipped.
TEST_P(PestanaFleteLote, SavesEveryListedArticleButTheEqualAndTheEmptyRow) {
    Tab();
    ASSERT_EQ(DeArticulo(K("124"), "PorcSeguro"), "0");
    ListaFactura();
    new QTreeWidgetItem(Tab().lvwDetalleCpra, QStringList{"  ", "", "0"});
    const std::string fila125 = Fila("125");
    E(PestanaFlete::Seguro)->setText(QString::fromStdString(D("5.00")));
    Tab().CmdAplicar->click();
    for (const char* c : {"124", "122", "123", "126", "127"}) {
        EXPECT_EQ(DeArticulo(K(c), "PorcSeguro"), "5") << c;
        EXPECT_NE(DeArticulo(K(c), "precio3"), "0") << c;
    }
    // The insurance price: the percentage of the stored list price, three decimals.
    for (const char* c : {"124", "127"}) {
        const auto& util = platform::suite::gUtilGeneral();
        const double lista = util.ConvierteMoneda(DeArticulo(K(c), "precio1")).ToDouble();
        EXPECT_EQ(util.ConvierteMoneda(DeArticulo(K(c), "precio3")),
                  ado::Currency::FromDouble(std::round(lista * 5.0 / 100.0 * 1000.0) / 1000.0))
            << c;
    }
    EXPECT_EQ(Fila("125"), fila125);  // not saved again
    EXPECT_EQ(Contar("Quendaril", "IDARTICULO = '" + std::string(25, ' ') + "'"), 0);
    // The list shows the percentages stored now.
    EXPECT_THAT(Lista(), testing::ElementsAre(D("124|5.00"), D("122|5.00"), D("123|5.00"), D("125|5.00"), D("126|5.00"),
                                             D("127|5.00"), "  |0"));
}

// The settings the batch held are read again once it ends: another station
// may have changed them meanwhile.
TEST_P(PestanaFleteLote, SettingsHeldForTheBatchAreReadAgainAfterIt) {
    ListaFactura();
    E(PestanaFlete::Seguro)->setText("5");
    // Read by each save of the batch.
    const std::string antes = session::Cfg("GRP_Deshabilitado");
    Tab().CmdAplicar->click();
    EXPECT_EQ(DeArticulo(K("124"), "PorcSeguro"), "5");
    EXPECT_EQ(session::Cfg("GRP_Deshabilitado"), antes);
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'GRP_Deshabilitado'");
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'GRP_Deshabilitado', 'X')");
    EXPECT_EQ(session::Cfg("GRP_Deshabilitado"), "X");
}

// A row whose check refuses it is not saved; a save that fails leaves its
// article as it was; the batch goes on with the next rows.
TEST_P(PestanaFleteLote, RefusedRowAndFailedSaveAreSkippedTheOthersSaved) {
    ListaFactura();
    const std::string fila124 = Fila("124");
    Ejecuta("DELETE FROM Quendaril WHERE IDARTICULO = '" + K("122") + "'");
    // The first save (124's) fails at its first statement.
    ado::sqlite_faults::FailStatement(Archivo(), 0, 547);
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("(547)");
    op_.AnswerMsgBox(vbOK).TextContains("Debe informar la Descripci");
    E(PestanaFlete::Seguro)->setText("5");
    Tab().CmdAplicar->click();
    EXPECT_EQ(Fila("124"), fila124);
    EXPECT_EQ(DeArticulo(K("122"), "PorcSeguro"), "<sin fila>");
    for (const char* c : {"123", "126", "127"}) EXPECT_EQ(DeArticulo(K(c), "PorcSeguro"), "5") << c;
}

// Escape pressed while the first row is saved (here, from the cost
// confirmation it raises, answered with the authorisation): the second row
// reports the cancellation; what was saved stays.
TEST_P(PestanaFleteLote, EscapeDuringTheBatchStopsAtTheNextRow) {
    Tab();
    Filas({{"1", "0"}, {"9", "0"}, {"16", "0"}});
    E(PestanaFlete::Seguro)->setText("5");
    op_.OnModal("FrmConfirmar", [this](QDialog& d) {
        // The key comes once the save ends (the window shows its first tab).
        w_->SSTab1->setCurrentIndex(5);
        auto* enlace = new QMetaObject::Connection;
        *enlace = QObject::connect(w_->SSTab1, &QTabWidget::currentChanged, [this, enlace] {
            QObject::disconnect(*enlace);
            delete enlace;
            QCoreApplication::postEvent(w_->txtFields[0],
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        });
        static_cast<items::FrmConfirmar&>(d).cmdAutorizar->click();
        return d.result();
    });
    op_.AnswerMsgBox(vbOK).Text("Actualizanción Finalizada!!!");
    op_.AnswerMsgBox(vbOK).Text("Proceso cancelado.").Style(platform::ui::vbInformation);
    Tab().CmdAplicar->click();
    EXPECT_EQ(DeArticulo(K("1"), "PorcSeguro"), "5");
    EXPECT_EQ(DeArticulo(K("9"), "PorcSeguro"), "0");
    EXPECT_EQ(DeArticulo(K("16"), "PorcSeguro"), "0");
    EXPECT_FALSE(InteriorRetail::EscapePulsado(*w_));  // cleared by the report
}

// ---- The list's double-click, the second code-search box, the invoice ----

TEST_P(PestanaFleteVentana, DoubleClickOpensTheSelectedArticleOnTheFirstTab) {
    ListaFactura();
    QTreeWidget* l = Tab().lvwDetalleCpra;
    // No row selected: nothing happens.
    l->setCurrentItem(nullptr);
    l->clearSelection();
    Tab().lvwDetalleCpra_DblClick();
    EXPECT_EQ(w_->SSTab1->currentIndex(), 5);
    EXPECT_EQ(platform::text::Trim(T("IdArticulo")), "");
    l->setCurrentItem(l->topLevelItem(1));
    l->topLevelItem(1)->setSelected(true);
    emit l->itemDoubleClicked(l->topLevelItem(1), 0);
    EXPECT_EQ(platform::text::Trim(T("IdArticulo")), "122");
    EXPECT_EQ(T("descripcion"), "FIDEOS TALLARINES 500G");
    EXPECT_EQ(w_->SSTab1->currentIndex(), 0);
    EXPECT_TRUE(InteriorBase::ArticuloCargado(*w_));
}

TEST_P(PestanaFleteVentana, CodeSearchBoxHandsTheSupplierToTheLastFocusedElement) {
    PestanaFlete& t = Tab();
    auto* caja = w_->findChild<controls::codesearch::BusquedaCodigo*>("BusquedaCodigo2");
    ASSERT_NE(caja, nullptr);
    t.TxtAux1_GotFocus(PestanaFlete::Proveedor);
    caja->show();
    caja->codigo = " 2005 ";
    emit caja->CodigoSeleccionado();
    EXPECT_EQ(TextoDe(PestanaFlete::Proveedor), "2005");
    EXPECT_TRUE(caja->isHidden());
    // The Enter that chose it is the field's: the supplier's name shows.
    EXPECT_EQ(t.lblprovotro->text().toStdString(), "LACTEOS D'ALESSANDRO HNOS.");
    // The box losing the focus is hidden.
    caja->show();
    t.BusquedaCodigo2_LostFocus();
    EXPECT_TRUE(caja->isHidden());
    // Hidden already: a second hand-back changes nothing.
    caja->codigo = "2001";
    emit caja->CodigoSeleccionado();
    EXPECT_EQ(TextoDe(PestanaFlete::Proveedor), "2005");
}

class PestanaFleteComprobante : public PestanaFleteVentana {
protected:
    void SetUp() override {
        PestanaFleteVentana::SetUp();
        home_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_HOME", reportes_.path());
        std::filesystem::copy_file(platform::ShippedFolder("data/reports") + "FCC-A.rpt", reportes_.file("FCC-A.rpt"));
        platform::suite::LiberaMotorReportes();
        platform::suite::gMotorReportes().RutaReportes = reportes_.path();
        session::gCadenaODBC = db_.connectionString();
    }
    void TearDown() override {
        for (const auto& i : platform::suite::gMotorReportes().Impresiones())
            if (!i.archivo.empty()) std::remove(i.archivo.c_str());
        platform::suite::LiberaMotorReportes();
        session::gCadenaODBC.clear();
        PestanaFleteVentana::TearDown();
        home_.reset();
    }
    testsupport::TestFolder reportes_;
    std::unique_ptr<testsupport::EnvGuard> home_;
};

INSTANTIATE_TEST_SUITE_P(Locales, PestanaFleteComprobante, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& i) { return std::string(i.param[0] == 'C' ? "C" : "es_AR"); });

TEST_P(PestanaFleteComprobante, ViewInvoiceBlankDoesNothingFilledShowsIt) {
    Tab().cmdverfcc->click();
    EXPECT_THAT(platform::suite::gMotorReportes().Impresiones(), testing::IsEmpty());
    ListaFactura();
    op_.OnModal("frmVistaPrevia", [](QDialog& d) {
        testsupport::GuardaTextoDeVista(d);
        return d.result();
    });
    Tab().cmdverfcc->click();
    const auto& impresas = platform::suite::gMotorReportes().Impresiones();
    ASSERT_EQ(impresas.size(), 1u);
    const std::string texto = testsupport::TextoDeVista(impresas[0].archivo);
    EXPECT_THAT(texto, testing::HasSubstr("FACTURA DE COMPRA"));
    EXPECT_THAT(texto, testing::HasSubstr("000400087215A"));
    EXPECT_THAT(texto, testing::HasSubstr("2002"));
    EXPECT_THAT(texto, testing::Not(testing::HasSubstr("000300012345A")));
}
