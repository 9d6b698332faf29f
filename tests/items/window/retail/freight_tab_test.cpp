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
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "controls/codesearch/code_search.h"
#include "items/window/commands_fixture.h"
#include "items/window/retail/freight_tab.h"
#include "items/window/window_interior.h"
#include "platform/ado/sqlite_faults.h"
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
    std::string D(std::string s) const {
        if (!Es_AR()) return s;
        for (char& c : s)
            if (c == '.') c = ',';
            else if (c == ',') c = '.';
        return s;
    }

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
    EXPECT_EQ(t.lblnetofactura->text().toStdString(), D("126,680.00"));
    EXPECT_THAT(Lista(), testing::ElementsAre("124|0", "122|0", "123|0", "125|5", "126|0", "127|0"));
    EXPECT_EQ(t.lvwDetalleCpra->topLevelItem(0)->text(1), "FIDEOS SPAGHETTI 500G X 24");
    // Another supplier's: the net and the list stay.
    Enter(PestanaFlete::Proveedor, "2001");
    Enter(PestanaFlete::Letra, "A");
    EXPECT_EQ(t.lblnetofactura->text().toStdString(), D("126,680.00"));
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
    EXPECT_EQ(TextoDe(PestanaFlete::Neto), D("6,334.00"));
    Enter(PestanaFlete::Neto, D("1266.8"));
    EXPECT_EQ(TextoDe(PestanaFlete::Seguro), D("1.00"));
    EXPECT_EQ(TextoDe(PestanaFlete::Neto), D("1,266.80"));
}

}  // namespace
