// The price-lists tab of the standard item window on the demo database, driven
// headless through the operator seam: the views loaded, ticks by the user and
// by the program, check-all, sorting; the lists written inside a transaction
// the test opens and commits or rolls back, read back from the database, in
// the C and es_AR locales; the new purchase-list entry; and a picture of the tab.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/pricelistrow/frm_precios_lp.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/price_list_view.h"
#include "items/window/window_fixture.h"
#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/config_fixture.h"
#include "session/startup.h"
#include "support/env_guard.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

using items::ventana::FrmMA_Articulos;
using platform::ui::vbInformation;
namespace col = items::collista;

const std::string k101 = "                      101";

class PestanaListas : public itemstest::VentanaArticulos {
protected:
    void SetUp() override {
        VentanaArticulos::SetUp();
        // Five sale lists: the demo's first five.
        Ejecuta("DELETE FROM TormiralCAB WHERE TIPOLISTA = 'V' AND IDLISTA NOT IN ('   1', '   2', '   3', '   4', '   5')");
    }
    bool LimpiaPantalla() const override { return false; }

    // The article on screen (a stored one, or a new code begun) and both
    // views loaded from the database.
    void Carga(const std::string& codigo, bool nuevo = false) {
        EnterCodigo(codigo);
        ASSERT_TRUE(nuevo ? InteriorBase::EsNuevo(*w_) : InteriorBase::ArticuloCargado(*w_)) << codigo;
        InteriorBase::CodigoActual(*w_) = platform::suite::gUtilGeneral().AnchoFijo(codigo, 25);
        for (QTreeWidget* lvw : {InteriorBase::LvwCompras(*w_), InteriorBase::LvwVentas(*w_)}) {
            InteriorBase::ColumnasListas(*w_, lvw);
            InteriorBase::CargarListasPrecios(*w_, lvw);
        }
    }
    QTreeWidgetItem* Fila(QTreeWidget* lvw, const std::string& nombre) const {
        const int i = items::FilaPorNombre(*lvw, QString::fromStdString(nombre));
        return i < 0 ? nullptr : lvw->topLevelItem(i);
    }
    static std::string T(const QTreeWidgetItem* f, int c) { return f->text(c).toStdString(); }
    static bool Marcada(const QTreeWidgetItem* f) { return f->checkState(0) == Qt::Checked; }

    // One value of the database, "<sin fila>" or "<null>" otherwise.
    std::string Valor(const std::string& sql) { return ValorEnBits(sql); }
    std::string Precio(const std::string& lista, const std::string& tipo, const std::string& columna,
                       const std::string& articulo = k101) {
        return DeLista(articulo, lista, tipo, columna);
    }

    // The row dialog answered by the seam: its cost, eight prices and currency accepted.
    void AceptaDialogo(std::vector<std::string> valores, std::string moneda) {
        op_.OnModal("FrmPreciosLP", [valores, moneda](QDialog& d) {
            auto& f = dynamic_cast<items::FrmPreciosLP&>(d);
            f.Caja("COSTO")->setText(QString::fromStdString(valores.at(0)));
            for (int n = 1; n <= 8; ++n)
                f.Caja("Precio" + std::to_string(n))->setText(QString::fromStdString(valores.at(static_cast<size_t>(n))));
            f.cboMoneda->setEditText(QString::fromStdString(moneda));
            f.CmdAceptar_Click();
            return static_cast<int>(QDialog::Accepted);
        });
    }
    // A tick as the user gives it: the check box changes, the view reacts.
    static void TildaUsuario(QTreeWidgetItem* f, bool marca) { f->setCheckState(0, marca ? Qt::Checked : Qt::Unchecked); }
};

TEST_F(PestanaListas, CargaDeCompraYVenta) {
    Ejecuta("UPDATE Tormiral SET PRECIO6 = NULL, IDMONEDA = NULL WHERE IDLISTA = '   3' AND IDARTICULO = '" + k101 + "'");
    Ejecuta("UPDATE Tormiral SET PRECIO8 = 3150.125 WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' AND IDARTICULO = '" +
            k101 + "'");
    auto& w = Abre();
    Carga("101");
    const char s = platform::RegionalEstacion().separadorDecimal;
    auto importe = [s](const std::string& entero, const std::string& dec) { return entero + s + dec; };

    // Five sale lists, two checked and filled, three unchecked and empty.
    ASSERT_EQ(InteriorBase::LvwVentas(w)->topLevelItemCount(), 5);
    const QTreeWidgetItem* mayorista = Fila(InteriorBase::LvwVentas(w), "LISTA MAYORISTA");
    ASSERT_TRUE(mayorista);
    EXPECT_TRUE(Marcada(mayorista));
    EXPECT_EQ(T(mayorista, col::kCodigo), "   1");
    EXPECT_EQ(T(mayorista, col::kCosto), importe("3150", "00"));
    EXPECT_EQ(T(mayorista, col::kClase1 + 1), importe("5336", "10"));
    EXPECT_EQ(T(mayorista, col::kMoneda), "PESOS");
    // A stored price with more decimals than the article's shows them all.
    EXPECT_EQ(T(mayorista, col::kClase1 + 7), importe("3150", "125"));
    const QTreeWidgetItem* distrib = Fila(InteriorBase::LvwVentas(w), "LISTA DISTRIBUIDORES");
    EXPECT_TRUE(Marcada(distrib));
    EXPECT_EQ(T(distrib, col::kClase1 + 3), importe("3740", "63"));
    // NULLs show as empty text, without an error box.
    EXPECT_EQ(T(distrib, col::kClase1 + 5), "");
    EXPECT_EQ(T(distrib, col::kMoneda), "");
    for (const char* nombre : {"LISTA MINORISTA", "LISTA CONTADO EFECTIVO", "LISTA GREMIO CONSTRUCCION"}) {
        SCOPED_TRACE(nombre);
        const QTreeWidgetItem* f = Fila(InteriorBase::LvwVentas(w), nombre);
        ASSERT_TRUE(f);
        EXPECT_FALSE(Marcada(f));
        for (int c = col::kCosto; c <= col::kMoneda; ++c) EXPECT_EQ(T(f, c), "");
    }

    // Two purchase rows, each with its supplier's code after " ¦ ", checked,
    // the window's prices of classes 1 to 7 copied in, the row's cost kept.
    ASSERT_EQ(InteriorBase::LvwCompras(w)->topLevelItemCount(), 2);
    const QTreeWidgetItem* litoral = Fila(InteriorBase::LvwCompras(w), "FERRETERA DEL LITORAL S.A. \u00A6 P2001-101");
    const QTreeWidgetItem* plata = Fila(InteriorBase::LvwCompras(w), "IMPORTADORA DEL PLATA S.A. \u00A6 IDP-6100");
    ASSERT_TRUE(litoral && plata);
    EXPECT_TRUE(Marcada(litoral) && Marcada(plata));
    EXPECT_EQ(T(plata, col::kCodigo), "0006");
    EXPECT_EQ(T(plata, col::kCosto), importe("3080", "00"));
    EXPECT_EQ(T(plata, col::kClase1), w.TextoCampo("Precio1"));
    EXPECT_EQ(T(plata, col::kClase1 + 6), w.TextoCampo("Precio7"));
    EXPECT_EQ(T(plata, col::kMoneda), w.CmbMoneda->currentText().toStdString());

    // The column headings carry the class names.
    EXPECT_EQ(InteriorBase::LvwVentas(w)->headerItem()->text(col::kClase1).toStdString(), w.NOM_PCLASE(1));

    // One purchase row; then an article without any: the purchase view empty, no sale list checked.
    Carga("104");
    EXPECT_EQ(InteriorBase::LvwCompras(w)->topLevelItemCount(), 1);
    Carga("102");
    EXPECT_EQ(InteriorBase::LvwCompras(w)->topLevelItemCount(), 0);
    EXPECT_EQ(InteriorBase::LvwVentas(w)->topLevelItemCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Marcada(InteriorBase::LvwVentas(w)->topLevelItem(i)));
}

TEST_F(PestanaListas, NombresDeVentaIguales) {
    Ejecuta("INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('   9', 'Lista Mayorista', 'V')");
    Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, PRECIO2, PRECIO3, "
            "PRECIO4, PRECIO5, IDMONEDA) VALUES ('   9', 'Lista Mayorista', '" + k101 + "', 'V', 1, 3000, 1, 2, 3, 4, 5, '   2')");
    auto& w = Abre();
    Carga("101");
    // One row for both headers, with the first header's code and a price of either list.
    ASSERT_EQ(InteriorBase::LvwVentas(w)->topLevelItemCount(), 5);
    const QTreeWidgetItem* f = Fila(InteriorBase::LvwVentas(w), "LISTA MAYORISTA");
    EXPECT_EQ(T(f, col::kCodigo), "   1");
    EXPECT_TRUE(Marcada(f));
    EXPECT_THAT(T(f, col::kMoneda), testing::AnyOf("PESOS", "DOLARES"));
}

TEST_F(PestanaListas, UnaListaDeVentaConElCodigoDeUnaDeCompra) {
    // Sale list "0006" beside the purchase list "0006" of IMPORTADORA DEL PLATA:
    // each price row shows once, under its own kind's header.
    Ejecuta("INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('0006', 'LISTA EXPORTACION', 'V')");
    Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, IDMONEDA) VALUES "
            "('0006', 'LISTA EXPORTACION', '" + k101 + "', 'V', 1, 3000, 4000, '   1')");
    auto& w = Abre();
    Carga("101");
    ASSERT_EQ(InteriorBase::LvwVentas(w)->topLevelItemCount(), 6);
    const QTreeWidgetItem* exportacion = Fila(InteriorBase::LvwVentas(w), "LISTA EXPORTACION");
    ASSERT_TRUE(exportacion);
    EXPECT_TRUE(Marcada(exportacion));
    EXPECT_EQ(T(exportacion, col::kCodigo), "0006");
    EXPECT_EQ(Fila(InteriorBase::LvwVentas(w), "IMPORTADORA DEL PLATA S.A."), nullptr);
    ASSERT_EQ(InteriorBase::LvwCompras(w)->topLevelItemCount(), 2);
    EXPECT_TRUE(Fila(InteriorBase::LvwCompras(w), "IMPORTADORA DEL PLATA S.A. \u00A6 IDP-6100"));
    EXPECT_TRUE(Fila(InteriorBase::LvwCompras(w), "FERRETERA DEL LITORAL S.A. \u00A6 P2001-101"));
}

TEST_F(PestanaListas, OrdenPorColumnaSeInvierte) {
    auto& w = Abre();
    Carga("101");
    auto codigos = [&] {
        std::string r;
        for (int i = 0; i < InteriorBase::LvwVentas(w)->topLevelItemCount(); ++i)
            r += platform::text::Trim(T(InteriorBase::LvwVentas(w)->topLevelItem(i), col::kCodigo));
        return r;
    };
    EXPECT_EQ(codigos(), "12345");
    emit InteriorBase::LvwVentas(w)->header()->sectionClicked(col::kCodigo);
    EXPECT_EQ(codigos(), "54321");
    emit InteriorBase::LvwVentas(w)->header()->sectionClicked(col::kCodigo);
    EXPECT_EQ(codigos(), "12345");
    emit InteriorBase::LvwVentas(w)->header()->sectionClicked(col::kNombre);  // descending by name
    EXPECT_EQ(T(InteriorBase::LvwVentas(w)->topLevelItem(0), col::kNombre), "LISTA MINORISTA");
}

TEST_F(PestanaListas, MarcarTodoEnAmbasVistas) {
    auto& w = Abre();
    Carga("101");
    // Check-all opens no dialog: nothing is scripted, an unscripted prompt would fail the test.
    InteriorBase::cmdMarcarV(w)->click();
    for (int i = 0; i < InteriorBase::LvwVentas(w)->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* f = InteriorBase::LvwVentas(w)->topLevelItem(i);
        SCOPED_TRACE(T(f, col::kNombre));
        EXPECT_TRUE(Marcada(f));
        EXPECT_EQ(T(f, col::kClase1), w.TextoCampo("Precio1"));
        EXPECT_EQ(T(f, col::kClase1 + 6), w.TextoCampo("Precio7"));
        EXPECT_EQ(T(f, col::kMoneda), w.CmbMoneda->currentText().toStdString());
    }
    // A list that had a price keeps its cost and class 8; one without takes the window's.
    const char s = platform::RegionalEstacion().separadorDecimal;
    EXPECT_EQ(T(Fila(InteriorBase::LvwVentas(w), "LISTA DISTRIBUIDORES"), col::kClase1 + 7), std::string("2992") + s + "50");
    const QTreeWidgetItem* contado = Fila(InteriorBase::LvwVentas(w), "LISTA CONTADO EFECTIVO");
    EXPECT_EQ(T(contado, col::kCosto), w.TextoCampo("Costo"));
    EXPECT_EQ(T(contado, col::kClase1 + 7), w.TextoCampo("Precio8"));

    InteriorBase::cmdDesMarcarV(w)->click();
    for (int i = 0; i < InteriorBase::LvwVentas(w)->topLevelItemCount(); ++i) EXPECT_FALSE(Marcada(InteriorBase::LvwVentas(w)->topLevelItem(i)));

    // The purchase view's buttons: "Macar Todo" on the general page, its "DesMarcar Todo" hidden.
    EXPECT_TRUE(w.SSTab1->widget(0)->isAncestorOf(InteriorBase::cmdMarcarC(w)));
    EXPECT_TRUE(InteriorBase::cmdDesMarcarC(w)->isHidden());
    InteriorBase::cmdDesMarcarC(w)->click();
    EXPECT_FALSE(Marcada(InteriorBase::LvwCompras(w)->topLevelItem(0)));
    InteriorBase::cmdMarcarC(w)->click();
    EXPECT_TRUE(Marcada(InteriorBase::LvwCompras(w)->topLevelItem(0)) && Marcada(InteriorBase::LvwCompras(w)->topLevelItem(1)));
}

TEST_F(PestanaListas, TildeDelUsuarioAbreElDialogo) {
    auto& w = Abre();
    Carga("101");
    QTreeWidgetItem* minorista = Fila(InteriorBase::LvwVentas(w), "LISTA MINORISTA");
    // A program check opens nothing.
    int posicion = 0;
    EXPECT_TRUE(w.ExisteEnList(InteriorBase::LvwVentas(w), "lista minorista", "101", posicion));
    EXPECT_EQ(posicion, 2);
    EXPECT_TRUE(Marcada(minorista));
    EXPECT_FALSE(items::EditadaEnDialogo(*minorista));
    // Another article's code: found, neither checked nor positioned.
    TildaUsuario(minorista, false);
    posicion = 0;
    EXPECT_TRUE(w.ExisteEnList(InteriorBase::LvwVentas(w), "LISTA MINORISTA", "102", posicion));
    EXPECT_EQ(posicion, 0);
    EXPECT_FALSE(Marcada(minorista));
    EXPECT_FALSE(w.ExisteEnList(InteriorBase::LvwVentas(w), "LISTA INEXISTENTE", "101", posicion));

    // The user's tick: the dialog, answered with the row's values.
    AceptaDialogo({"3150", "10", "11", "12", "13", "14", "15", "16", "17"}, "DOLARES");
    TildaUsuario(minorista, true);
    EXPECT_TRUE(Marcada(minorista));
    EXPECT_EQ(T(minorista, col::kClase1), "10");
    EXPECT_EQ(T(minorista, col::kClase1 + 7), "17");
    EXPECT_EQ(T(minorista, col::kMoneda), "DOLARES");
    EXPECT_TRUE(items::EditadaEnDialogo(*minorista));
    ASSERT_EQ(op_.Asked().size(), 1u);
    EXPECT_EQ(op_.Asked()[0].name, "FrmPreciosLP");

    // Cancelled: the row ends unchecked; unchecking opens nothing.
    QTreeWidgetItem* contado = Fila(InteriorBase::LvwVentas(w), "LISTA CONTADO EFECTIVO");
    op_.OnModal("FrmPreciosLP", [](QDialog& d) {
        dynamic_cast<items::FrmPreciosLP&>(d).CmdCancelar_Click();
        return static_cast<int>(QDialog::Rejected);
    });
    TildaUsuario(contado, true);
    EXPECT_FALSE(Marcada(contado));
    EXPECT_FALSE(items::EditadaEnDialogo(*contado));
    TildaUsuario(minorista, false);
    EXPECT_EQ(op_.Asked().size(), 2u);
    // A text change of a row is no tick.
    minorista->setText(col::kCosto, "1");
    EXPECT_EQ(op_.Asked().size(), 2u);
}

// ---- Saving the lists, in both locales ----

class GrabarListas : public PestanaListas, public testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }
    void TearDown() override {
        auto& db = database::gDBPrincipal();
        if (db.gCnn.InTransaction()) db.DeshaceTransaccion();
        PestanaListas::TearDown();
    }
    // Both passes inside a transaction, as the save runs them.
    bool Graba() {
        auto& db = database::gDBPrincipal();
        db.IniciaTransaccion();
        const bool compras = InteriorEstandar::GrabarListasPrecios(*w_, InteriorBase::LvwCompras(*w_));
        InteriorBase::CodigoActual(*w_) = platform::suite::gUtilGeneral().AnchoFijo(w_->TextoCampo("IdArticulo"), 25);
        const bool ventas = compras && InteriorEstandar::GrabarListasPrecios(*w_, InteriorBase::LvwVentas(*w_));
        return compras && ventas;
    }
    void Confirma() { database::gDBPrincipal().gCnn.CommitTrans(); }
    long Filas101() { return Contar("Tormiral", "IDARTICULO = '" + k101 + "'"); }
};

TEST_P(GrabarListas, PestanaSinTocarNoEscribe) {
    Ejecuta("UPDATE Tormiral SET PRECIO3 = 10.1234 WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' AND IDARTICULO = '" + k101 + "'");
    auto& w = Abre();
    Carga("101");
    const long antes = Filas101();
    ASSERT_TRUE(Graba());
    Confirma();
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(Filas101(), antes);
    EXPECT_EQ(Precio("   1", "V", "PRECIO3"), "10.1234");
    EXPECT_EQ(Precio("   3", "V", "PRECIO4"), "3740.63");
    // The window's prices copied into the purchase rows at load never reach the supplier's list.
    EXPECT_EQ(Precio("0001", "C", "PRECIO1"), "<null>");
    EXPECT_EQ(Precio("0006", "C", "COSTO"), "3080");
}

TEST_P(GrabarListas, AltasCambiosYBajas) {
    // Every row of the retail list in dollars with IVA: a new row copies them.
    Ejecuta("UPDATE Tormiral SET CONIVA = 1, IDMONEDA = '   2' WHERE IDLISTA = '   2' AND TIPOLISTA = 'V'");
    // Another article carrying the same supplier code in the same supplier list.
    Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, IDMONEDA, CUENTAPROVEEDOR, "
            "IDARTICULOPROVEEDOR) VALUES ('0001', 'FERRETERA DEL LITORAL S.A.', '                      109', 'C', 0, 1, "
            "'   1', '2001', 'P2001-101')");
    auto& w = Abre();
    Carga("101");
    const char s = platform::RegionalEstacion().separadorDecimal;
    const std::string coma(1, s);

    // New row in a list with rows of other articles.
    AceptaDialogo({"3150", "4500" + coma + "5", "5445", "4200", "4000", "4300", "3800", "3700", "3200"}, "PESOS");
    TildaUsuario(Fila(InteriorBase::LvwVentas(w), "LISTA MINORISTA"), true);
    // First row of a list without rows: the dialog's currency.
    AceptaDialogo({"3150", "1", "2", "3", "4", "5", "6", "7", "8"}, "EUROS");
    TildaUsuario(Fila(InteriorBase::LvwVentas(w), "LISTA CONTADO EFECTIVO"), true);
    // A changed row.
    QTreeWidgetItem* distrib = Fila(InteriorBase::LvwVentas(w), "LISTA DISTRIBUIDORES");
    distrib->setText(col::kClase1, QString::fromStdString("4300" + coma + "1234"));
    distrib->setText(col::kMoneda, "DOLARES");
    // Unchecked rows: one priced (removed), one never priced (nothing).
    TildaUsuario(Fila(InteriorBase::LvwVentas(w), "LISTA MAYORISTA"), false);
    // A purchase row edited in the dialog and one unticked.
    QTreeWidgetItem* plata = Fila(InteriorBase::LvwCompras(w), "IMPORTADORA DEL PLATA S.A. \u00A6 IDP-6100");
    TildaUsuario(plata, false);
    AceptaDialogo({"3300" + coma + "5", "0", "0", "0", "0", "0", "0", "0", "0"}, "PESOS");
    TildaUsuario(plata, true);
    TildaUsuario(Fila(InteriorBase::LvwCompras(w), "FERRETERA DEL LITORAL S.A. \u00A6 P2001-101"), false);

    ASSERT_TRUE(Graba());
    Confirma();
    EXPECT_FALSE(InteriorBase::HayError(w));

    // The new row of the retail list: the dialog's prices, the list's ConIva and currency.
    EXPECT_EQ(Precio("   2", "V", "PRECIO1"), "4500.5");
    EXPECT_EQ(Precio("   2", "V", "COSTO"), "3150");
    EXPECT_EQ(Precio("   2", "V", "CONIVA"), "1");
    EXPECT_EQ(Precio("   2", "V", "IDMONEDA"), "   2");
    EXPECT_EQ(Precio("   2", "V", "NOMBRE"), "LISTA MINORISTA");
    EXPECT_EQ(Precio("   2", "V", "DESDETRIGGER"), "0");
    // The first row of a list: no IVA, the currency chosen.
    EXPECT_EQ(Precio("   4", "V", "PRECIO8"), "8");
    EXPECT_EQ(Precio("   4", "V", "CONIVA"), "0");
    EXPECT_EQ(Precio("   4", "V", "IDMONEDA"), "   3");
    // The changed row, its four decimals kept; its other columns as they were.
    EXPECT_EQ(Precio("   3", "V", "PRECIO1"), "4300.1234");
    EXPECT_EQ(Precio("   3", "V", "IDMONEDA"), "   2");
    EXPECT_EQ(Precio("   3", "V", "Utilidad"), "33");
    // The unchecked sale row removed; nothing for the never-priced list.
    EXPECT_EQ(Precio("   1", "V", "COSTO"), "<sin fila>");
    EXPECT_EQ(Precio("   5", "V", "COSTO"), "<sin fila>");
    // The purchase row edited in the dialog is written; the unticked one is removed,
    // the other article's row with the same supplier code is spared.
    EXPECT_EQ(Precio("0006", "C", "COSTO"), "3300.5");
    EXPECT_EQ(Precio("0001", "C", "COSTO"), "<sin fila>");
    EXPECT_EQ(Precio("0001", "C", "COSTO", "                      109"), "1");
    EXPECT_TRUE(op_.Asked().size() == 3u);
}

TEST_P(GrabarListas, FalloDelArticuloDeshaceLasListas) {
    auto& w = Abre();
    Carga("101");
    TildaUsuario(Fila(InteriorBase::LvwVentas(w), "LISTA MAYORISTA"), false);
    AceptaDialogo({"3150", "1", "2", "3", "4", "5", "6", "7", "8"}, "PESOS");
    TildaUsuario(Fila(InteriorBase::LvwVentas(w), "LISTA CONTADO EFECTIVO"), true);
    const long antes = Filas101();
    ASSERT_TRUE(Graba());
    // The article row's statement fails in the same transaction: everything goes back.
    auto& db = database::gDBPrincipal();
    db.EjecutaConsultaSQL("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES ('" + k101 + "', 'DUPLICADO')");
    ASSERT_TRUE(db.UltimaSentenciaFallo());
    db.DeshaceTransaccion();
    EXPECT_EQ(Filas101(), antes);
    EXPECT_EQ(Precio("   1", "V", "COSTO"), "3150");
    EXPECT_EQ(Precio("   4", "V", "COSTO"), "<sin fila>");
    // A retried save runs both passes again, and then commits.
    ASSERT_TRUE(Graba());
    Confirma();
    EXPECT_EQ(Precio("   1", "V", "COSTO"), "<sin fila>");
    EXPECT_EQ(Precio("   4", "V", "PRECIO8"), "8");
}

TEST_P(GrabarListas, FalloDeUnaFilaSeDevuelveSinMensaje) {
    auto& w = Abre();
    Carga("101");
    Fila(InteriorBase::LvwVentas(w), "LISTA MAYORISTA")->setText(col::kClase1, "1");
    Ejecuta("DROP TABLE TA_MONEDAS");  // the currency of the changed row cannot be read
    EXPECT_FALSE(Graba());
    EXPECT_TRUE(InteriorBase::HayError(w));
    database::gDBPrincipal().DeshaceTransaccion();
    EXPECT_EQ(Precio("   1", "V", "PRECIO1"), "4410");
}

// Outside a save the writer runs in a transaction of its own: a row that
// fails after a removal leaves the removed row in place.
TEST_P(GrabarListas, SolaEsTodoONada) {
    auto& w = Abre();
    Carga("101");
    TildaUsuario(Fila(InteriorBase::LvwVentas(w), "LISTA MAYORISTA"), false);
    Fila(InteriorBase::LvwVentas(w), "LISTA DISTRIBUIDORES")->setText(col::kClase1, "1");
    Ejecuta("DROP TABLE TA_MONEDAS");  // the changed row's currency cannot be read
    InteriorBase::PonCodigoActual(w, w.TextoCampo("IdArticulo"));
    InteriorBase::HayError(w) = false;
    EXPECT_FALSE(InteriorEstandar::GrabarListasPrecios(w, InteriorBase::LvwVentas(w)));
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    EXPECT_EQ(Precio("   1", "V", "PRECIO1"), "4410");
}

// "Macar Todo" puts the window's cost and prices into every row, and the save
// stores each row as it shows: a stored article without cost or prices shows
// them as 0 (its fields' empty form) and its lists take 0; a new article
// shows them empty and its lists take none (Null), never 0; what was typed
// goes as typed.
TEST_P(GrabarListas, MarcarTodoGuardaCadaFilaComoLaMuestra) {
    const std::vector<std::string> importes = {"COSTO",   "PRECIO1", "PRECIO2", "PRECIO3", "PRECIO4",
                                               "PRECIO5", "PRECIO6", "PRECIO7", "PRECIO8"};
    const std::string nuevo = "ZZ-NUEVO" + std::string(17, ' ');
    struct Caso {
        const char* nombre;
        std::string articulo;                            // as stored
        std::vector<std::pair<std::string, std::string>> tecleado;  // fields typed before the button
        std::string mostrado;                            // what each amount cell shows (no typing)
        std::string guardado;                            // what each amount stores (no typing)
    };
    const Caso casos[] = {
        {"stored, no cost or prices", k101, {}, "0" + S() + "00", "0"},
        {"new, nothing typed", nuevo, {}, "", "<null>"},
        {"new, class 2 typed", nuevo, {{"Precio2", "12" + S() + "5"}}, "", "<null>"},
    };
    Articulo("COSTO = NULL, PRECIO1 = NULL, PRECIO2 = NULL, PRECIO3 = NULL, PRECIO4 = NULL, PRECIO5 = NULL, "
             "PRECIO6 = NULL, PRECIO7 = NULL, PRECIO8 = NULL");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta("DELETE FROM Tormiral WHERE TIPOLISTA = 'V' AND IDARTICULO IN ('" + k101 + "', '" + nuevo + "')");
        auto& w = Abre();
        ASSERT_NO_FATAL_FAILURE(Carga(platform::text::Trim(c.articulo), c.articulo == nuevo));
        for (const auto& [campo, texto] : c.tecleado) Pon(campo, texto);
        InteriorBase::cmdMarcarV(w)->click();
        QTreeWidget* ventas = InteriorBase::LvwVentas(w);
        ASSERT_EQ(ventas->topLevelItemCount(), 5);
        auto tecleado = [&](const std::string& columna) -> const std::string* {
            for (const auto& [campo, texto] : c.tecleado)
                if (platform::text::IEquals(campo, columna)) return &texto;
            return nullptr;
        };
        for (int i = 0; i < ventas->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* f = ventas->topLevelItem(i);
            EXPECT_TRUE(Marcada(f));
            for (size_t k = 0; k < importes.size(); ++k) {
                const std::string* t = tecleado(importes[k]);
                EXPECT_EQ(T(f, col::kCosto + static_cast<int>(k)), t ? *t : c.mostrado) << T(f, col::kNombre) << " " << importes[k];
            }
        }
        ASSERT_TRUE(Graba());
        Confirma();
        EXPECT_FALSE(InteriorBase::HayError(w));
        for (const char* lista : {"   1", "   2", "   3", "   4", "   5"})
            for (const std::string& columna : importes) {
                const std::string* t = tecleado(columna);
                EXPECT_EQ(DeLista(c.articulo, lista, "V", columna), t ? "12.5" : c.guardado) << lista << " " << columna;
            }
    }
}

// A row ticked by the user with cells left empty in the row dialog, and a
// list row whose cells are emptied: each empty amount is stored as none.
TEST_P(GrabarListas, CeldasVaciasSinImporte) {
    auto& w = Abre();
    Carga("101");
    AceptaDialogo({"", "4500" + S() + "5", "", "", "", "", "", "", ""}, "PESOS");
    TildaUsuario(Fila(InteriorBase::LvwVentas(w), "LISTA CONTADO EFECTIVO"), true);
    QTreeWidgetItem* distrib = Fila(InteriorBase::LvwVentas(w), "LISTA DISTRIBUIDORES");
    distrib->setText(col::kCosto, "");
    distrib->setText(col::kClase1 + 1, "");
    ASSERT_TRUE(Graba());
    Confirma();
    EXPECT_FALSE(InteriorBase::HayError(w));
    const struct {
        const char* lista;
        const char* columna;
        const char* esperado;
    } casos[] = {
        {"   4", "COSTO", "<null>"},   {"   4", "PRECIO1", "4500.5"}, {"   4", "PRECIO2", "<null>"},
        {"   4", "PRECIO8", "<null>"}, {"   3", "COSTO", "<null>"},   {"   3", "PRECIO2", "<null>"},
        {"   3", "PRECIO4", "3740.63"},
    };
    for (const auto& c : casos) EXPECT_EQ(Precio(c.lista, "V", c.columna), c.esperado) << c.lista << " " << c.columna;
}

INSTANTIATE_TEST_SUITE_P(Locales, GrabarListas, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "es_AR"); });

// ---- New purchase-list entry ----

TEST_F(PestanaListas, NuevaListaDeCompras) {
    auto& w = Abre();
    Carga("101");
    InteriorBase::cmdNuevaListaCompras(w)->click();
    EXPECT_FALSE(InteriorBase::frmNLCFrame(w)->isHidden());
    EXPECT_EQ(w.TextoCampo("NLCCuentaProveedor"), "2001");
    EXPECT_EQ(w.TextoCampo("NLCCodigoArt"), "P2001-101");
    EXPECT_EQ(w.TextoCampo("NLCCosto"), w.TextoCampo("COSTO"));
    EXPECT_EQ(InteriorBase::lblMensajeError(w)->text().toStdString(), "...");
    ASSERT_EQ(InteriorBase::cmbNLCMoneda(w)->count(), 3);
    EXPECT_EQ(InteriorBase::cmbNLCMoneda(w)->currentIndex(), -1);
    EXPECT_EQ(InteriorBase::cmbNLCMoneda(w)->itemText(1).toStdString(), "DOLARES" + std::string(100, ' ') + "2");

    // The same supplier and list again: refused in the label, nothing written.
    const long filas = Contar("Tormiral");
    InteriorBase::cmdAltaNLC(w)->click();
    EXPECT_EQ(InteriorBase::lblMensajeError(w)->text().toStdString(), "El articulo ya existe en la lista 0001 del proveedor 2001");
    EXPECT_FALSE(InteriorBase::frmNLCFrame(w)->isHidden());
    EXPECT_EQ(Contar("Tormiral"), filas);

    // The three missing entries, in order.
    struct Caso {
        const char* cuenta;
        const char* codigo;
        const char* costo;
        const char* mensaje;
    };
    for (const Caso& c : {Caso{"", "X1", "10", "Debe informar la cuenta del proveedor!"},
                          Caso{"2005", " ", "10", "Debe informar el código de articulo del proveedor!"},
                          Caso{"2005", "X1", "", "Debe informar el costo del producto!"},
                          Caso{"2005", "X1", "diez", "Debe informar el costo del producto!"},
                          Caso{"2005", "X1", "12a", "Debe informar el costo del producto!"},
                          Caso{"2005", "X1", ",", "Debe informar el costo del producto!"}}) {
        SCOPED_TRACE(c.mensaje);
        items::PonTextoControl(w.Campo("NLCCuentaProveedor"), c.cuenta);
        items::PonTextoControl(w.Campo("NLCCodigoArt"), c.codigo);
        items::PonTextoControl(w.Campo("NLCCosto"), c.costo);
        op_.AnswerMsgBox(platform::ui::vbOK).Text(c.mensaje).Title("Aviso").Style(vbInformation);
        InteriorBase::cmdAltaNLC(w)->click();
        EXPECT_FALSE(InteriorBase::frmNLCFrame(w)->isHidden());
    }
    EXPECT_EQ(Contar("Tormiral"), filas);

    // A supplier without a purchase list, no currency: header and row, the view reloaded.
    items::PonTextoControl(w.Campo("NLCCuentaProveedor"), "2005");
    items::PonTextoControl(w.Campo("NLCCodigoArt"), "LDA-101");
    items::PonTextoControl(w.Campo("NLCCosto"), "2.990,5");  // read as the currency conversion does
    op_.AnswerMsgBox(platform::ui::vbOK).Text("Articulo agregado correctamente!").Title("Aviso").Style(vbInformation);
    InteriorBase::cmdAltaNLC(w)->click();
    EXPECT_TRUE(InteriorBase::frmNLCFrame(w)->isHidden());
    EXPECT_EQ(InteriorBase::lblMensajeError(w)->text().toStdString(), "");
    EXPECT_EQ(Contar("TormiralCAB", "IDLISTA = '2005' AND TIPOLISTA = 'C'"), 1);
    EXPECT_EQ(Precio("2005", "C", "COSTO"), "2990.5");
    EXPECT_EQ(platform::text::Trim(Precio("2005", "C", "IDMONEDA")), "");
    ASSERT_EQ(InteriorBase::LvwCompras(w)->topLevelItemCount(), 3);
    const QTreeWidgetItem* nueva = Fila(InteriorBase::LvwCompras(w), "LACTEOS D'ALESSANDRO HNOS. \u00A6 LDA-101");
    ASSERT_TRUE(nueva);
    EXPECT_TRUE(Marcada(nueva));

    // "Cancelar" only hides the frame; the entries stay.
    InteriorBase::cmdNuevaListaCompras(w)->click();
    items::PonTextoControl(w.Campo("NLCCodigoArt"), "QUEDA");
    InteriorBase::cmdNLCCancelar(w)->click();
    EXPECT_TRUE(InteriorBase::frmNLCFrame(w)->isHidden());
    EXPECT_EQ(w.TextoCampo("NLCCodigoArt"), "QUEDA");
}

TEST_F(PestanaListas, ImagenDeLaPestana) {
    auto& w = Abre();
    Carga("101");
    w.SSTab1->setCurrentIndex(3);
    EXPECT_TRUE(testsupport::GuardaFoto(w, "frmMA_Articulos_listas"));
    w.hide();
}

}  // namespace
