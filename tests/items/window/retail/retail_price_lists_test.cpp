// The retail window's price-lists tab on the demo database (ground coffee 470
// in two purchase lists and in two of five sale lists, a sale row of a list
// without header, the decaf 471 sharing a supplier code), headless through
// the operator seam: the views loaded, the row lookup, check-all and
// sorting; a user's tick on a sale list saving at once; the new purchase-list
// entry; the list writer inside and outside a transaction; a picture of the
// tab with the new-entry frame open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/price_list_view.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/save_fixture.h"
#include "items/window/window_fixture.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/text.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;
using platform::ui::ScriptedOperator;
using platform::ui::vbInformation;
using platform::ui::vbOK;

constexpr int kListasRetailClase1 = 3;
constexpr int kListasRetailMoneda = 11;
const std::string kListasRetail470 = "                      470";
const std::string kListasRetail471 = "                      471";
const std::string kListasRetail101 = "                      101";
const char16_t* const kListasRetailRaya = u" \u2013 ";

class ListasRetail : public itemstest::VentanaRetail {
protected:
    void SetUp() override {
        VentanaRetail::SetUp();
        // Five sale lists: the demo's first five.
        Ejecuta("DELETE FROM TormiralCAB WHERE TIPOLISTA = 'V' AND IDLISTA NOT IN ('   1', '   2', '   3', '   4', '   5')");
        ado::sqlite_faults::Reset();
    }
    void TearDown() override {
        ado::sqlite_faults::Reset();
        auto& db = database::gDBPrincipal();
        if (db.gCnn.InTransaction()) db.DeshaceTransaccion();
        VentanaRetail::TearDown();
    }
    bool LimpiaPantalla() const override { return false; }

    FrmMA_ArticulosSuper& Ventana() { return w_ ? *w_ : itemstest::ConDetalle(Abre()); }
    // The article loaded, as the code check does, and both views filled as
    // the first opening of the tab fills them.
    FrmMA_ArticulosSuper& Carga(const std::string& codigo = "470") {
        auto& w = itemstest::CargaRetail(Ventana(), platform::suite::gUtilGeneral().AnchoFijo(codigo, 25), codigo);
        InteriorRetail::ListasCargadas(w) = true;
        for (QTreeWidget* v : {InteriorBase::LvwCompras(w), InteriorBase::LvwVentas(w)}) {
            InteriorBase::ColumnasListas(w, v);
            InteriorBase::CargarListasPrecios(w, v);
        }
        return w;
    }
    QTreeWidgetItem* Fila(QTreeWidget* v, const std::string& lista) const {
        const int i = items::FilaDeLista(*v, items::DisenoListasRetail(), QString::fromStdString(lista));
        return i < 0 ? nullptr : v->topLevelItem(i);
    }
    static std::string X(const QTreeWidgetItem* f, int c) { return f->text(c).toStdString(); }
    static bool Marcada(const QTreeWidgetItem* f) { return f->checkState(0) == Qt::Checked; }
    static std::string Raya() { return QString::fromUtf16(kListasRetailRaya).toStdString(); }

    std::string V(const std::string& sql) { return ValorEnBits(sql); }
    std::string Fila470(const std::string& lista, const std::string& tipo, const std::string& columna,
                        const std::string& articulo = kListasRetail470) {
        return DeLista(articulo, lista, tipo, columna);
    }
    // Every row of the tables the tab and its saves write, sorted.
    std::string Estado() {
        static const char* const tablas[] = {"Tormiral", "TormiralCAB", "Quendaril", "S_TA_EQUIV", "V_MA_ARTCATREL"};
        return itemstest::EstadoDeTablas(directa_, tablas);
    }
    // A tick as the user gives it: the box changes, the view reacts.
    static void Tilda(QTreeWidgetItem* f, bool marca) { f->setCheckState(0, marca ? Qt::Checked : Qt::Unchecked); }
    bool MensajeEnRojo() const { return InteriorRetail::LblMensajeLista(*w_)->palette().color(QPalette::Window) == QColor(255, 0, 0); }
};

// ---- The views as loaded ----

TEST_F(ListasRetail, LoadedViews) {
    auto& w = Carga();
    // Thirteen columns, no cost; the class names of the window.
    ASSERT_EQ(InteriorBase::LvwVentas(w)->columnCount(), 13);
    const QTreeWidgetItem* titulos = InteriorBase::LvwVentas(w)->headerItem();
    EXPECT_EQ(titulos->text(1).toStdString(), "Lista de Precios");
    EXPECT_EQ(titulos->text(2).toStdString(), "Codigo");
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(titulos->text(kListasRetailClase1 + n - 1).toStdString(), w.NOM_PCLASE(n));
    EXPECT_EQ(titulos->text(kListasRetailMoneda).toStdString(), "Moneda");
    EXPECT_EQ(titulos->text(12).toStdString(), "");

    // Sale view: five headers, then the row of the list without header.
    ASSERT_EQ(InteriorBase::LvwVentas(w)->topLevelItemCount(), 6);
    struct Caso {
        const char* lista;
        bool marcada;
        const char* clase2;
        const char* moneda;
    };
    for (const Caso& c : {Caso{"1", true, "2940,00", "PESOS"}, Caso{"2", true, "3090,00", "DOLARES"},
                          Caso{"3", false, "", ""}, Caso{"4", false, "", ""}, Caso{"5", false, "", ""},
                          Caso{"99", false, "2660,00", "PESOS"}}) {
        SCOPED_TRACE(c.lista);
        const QTreeWidgetItem* f = Fila(InteriorBase::LvwVentas(w), c.lista);
        ASSERT_TRUE(f);
        EXPECT_EQ(Marcada(f), c.marcada);
        std::string clase2 = c.clase2;
        std::replace(clase2.begin(), clase2.end(), ',', S()[0]);
        EXPECT_EQ(X(f, kListasRetailClase1 + 1), clase2);
        EXPECT_EQ(X(f, kListasRetailMoneda), c.moneda);
    }
    EXPECT_EQ(X(InteriorBase::LvwVentas(w)->topLevelItem(5), 1), "LISTA TEMPORADA 2025");
    EXPECT_EQ(X(InteriorBase::LvwVentas(w)->topLevelItem(5), 2), "  99");

    // Purchase view: both suppliers with their own codes, ticked, showing
    // what each list stores (2180 in one, not the window's 2100).
    ASSERT_EQ(InteriorBase::LvwCompras(w)->topLevelItemCount(), 2);
    const QTreeWidgetItem* molinos = Fila(InteriorBase::LvwCompras(w), "0002");
    const QTreeWidgetItem* yerbatera = Fila(InteriorBase::LvwCompras(w), "LC17");
    ASSERT_TRUE(molinos && yerbatera);
    EXPECT_EQ(X(molinos, 1), "MOLINOS SANTA ROSA S.A." + Raya() + "MSR-CAF500");
    EXPECT_EQ(X(yerbatera, 1), "YERBATERA MISIONERA S.R.L." + Raya() + "YM-CAF-500");
    for (const auto& [f, precio] : {std::pair{molinos, "2100"}, std::pair{yerbatera, "2180"}}) {
        SCOPED_TRACE(precio);
        EXPECT_TRUE(Marcada(f));
        EXPECT_EQ(X(f, kListasRetailClase1), precio + S() + "00");
        for (int n = 2; n <= 8; ++n) EXPECT_EQ(X(f, kListasRetailClase1 + n - 1), "") << n;
        EXPECT_EQ(X(f, kListasRetailMoneda), "PESOS");
    }
    EXPECT_EQ(w.TextoCampo("Precio1"), "2100" + S() + "00");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// The edge cases of the load, each on a database changed for it.
struct ListasRetailCasoCarga {
    const char* nombre;
    std::vector<std::string> sql;
    int compras, ventas;
};

const std::vector<ListasRetailCasoCarga>& ListasRetailCasosCarga() {
    static const std::vector<ListasRetailCasoCarga> casos = {
        {"NoPurchaseRows", {"DELETE FROM Tormiral WHERE TIPOLISTA = 'C' AND IDARTICULO = '" + kListasRetail470 + "'"}, 0, 6},
        // A list code with a purchase and a sale header: the purchase query
        // joins both, so the article's row comes twice; the second fills the
        // row the lookup finds.
        {"TwoPurchaseRowsInOneList",
         {"INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('0002', 'MOLINOS VENTA', 'V')"}, 2, 7},
        {"NoRowsAtAll", {"DELETE FROM Tormiral WHERE IDARTICULO = '" + kListasRetail470 + "'"}, 0, 5},
        {"NoSaleHeaders", {"DELETE FROM TormiralCAB WHERE TIPOLISTA = 'V'"}, 2, 3},
    };
    return casos;
}

class ListasRetailCarga : public ListasRetail, public testing::WithParamInterface<size_t> {};

INSTANTIATE_TEST_SUITE_P(Casos, ListasRetailCarga, testing::Range<size_t>(0, 4),
                         [](const testing::TestParamInfo<size_t>& i) { return ListasRetailCasosCarga()[i.param].nombre; });

TEST_P(ListasRetailCarga, LoadEdgeCase) {
    const ListasRetailCasoCarga& c = ListasRetailCasosCarga()[GetParam()];
    for (const auto& s : c.sql) Ejecuta(s);
    auto& w = Carga();
    EXPECT_EQ(InteriorBase::LvwCompras(w)->topLevelItemCount(), c.compras);
    EXPECT_EQ(InteriorBase::LvwVentas(w)->topLevelItemCount(), c.ventas);
    EXPECT_EQ(InteriorBase::LvwCompras(w)->columnCount(), 13);
    for (int i = 0; i < InteriorBase::LvwCompras(w)->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* f = InteriorBase::LvwCompras(w)->topLevelItem(i);
        EXPECT_TRUE(Marcada(f));
        // The list's stored price.
        EXPECT_EQ(X(f, kListasRetailClase1), (X(f, 2) == "LC17" ? "2180" : "2100") + S() + "00");
        EXPECT_NE(X(f, 1).find(Raya()), std::string::npos);
    }
    if (std::string(c.nombre) == "NoSaleHeaders") {
        // The article's rows without header: added unticked, with their prices.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(Marcada(InteriorBase::LvwVentas(w)->topLevelItem(i)));
        EXPECT_EQ(X(Fila(InteriorBase::LvwVentas(w), "2"), kListasRetailMoneda), "DOLARES");
    }
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(ListasRetail, UnconfiguredClassNamesReadTheirDefault) {
    Configura("NOM_PCLASE2", "   ");
    Configura("NOM_PCLASE3", "");
    Configura("NOM_PCLASE4", "VENTA");
    auto& w = Carga();
    const QTreeWidgetItem* t = InteriorBase::LvwCompras(w)->headerItem();
    EXPECT_EQ(t->text(kListasRetailClase1 + 1).toStdString(), "Clase 2");
    EXPECT_EQ(t->text(kListasRetailClase1 + 2).toStdString(), "Clase 3");
    EXPECT_EQ(t->text(kListasRetailClase1 + 3).toStdString(), "VENTA");
    // Read when the window opened: a later change shows at the next opening only.
    Configura("NOM_PCLASE4", "OTRA");
    InteriorBase::ColumnasListas(w, InteriorBase::LvwCompras(w));
    EXPECT_EQ(InteriorBase::LvwCompras(w)->headerItem()->text(kListasRetailClase1 + 3).toStdString(), "VENTA");
}

TEST_F(ListasRetail, LookupSortAndCheckAll) {
    auto& w = Carga();
    const std::string antes = Estado();

    // The lookup by code: case and blanks ignored; it ticks only for the
    // article saved last, and a program tick saves nothing.
    struct Caso {
        QTreeWidget* vista;
        const char* clave;
        const char* articulo;
        bool existe;
        int posicion;
        bool marca;
    };
    InteriorBase::CodigoActual(w) = kListasRetail470;
    Tilda(Fila(InteriorBase::LvwVentas(w), "3"), false);  // already unticked: no reaction
    for (const Caso& c : {Caso{InteriorBase::LvwVentas(w), " 3 ", "471", true, 3, false}, Caso{InteriorBase::LvwVentas(w), "3", " 470", true, 3, true},
                          Caso{InteriorBase::LvwCompras(w), "lc17", "470", true, 2, true}, Caso{InteriorBase::LvwVentas(w), "33", "470", false, 7, false}}) {
        SCOPED_TRACE(c.clave);
        int posicion = 7;
        EXPECT_EQ(w.ExisteEnList(c.vista, c.clave, c.articulo, posicion), c.existe);
        EXPECT_EQ(posicion, c.posicion);
        if (c.existe) EXPECT_EQ(Marcada(c.vista->topLevelItem(posicion - 1)), c.marca);
    }
    EXPECT_EQ(Estado(), antes);

    // Sorting: the first click on a view sorted ascending descends; another
    // column then ascends.
    auto nombres = [&] {
        std::vector<std::string> n;
        for (int i = 0; i < InteriorBase::LvwVentas(w)->topLevelItemCount(); ++i) n.push_back(X(InteriorBase::LvwVentas(w)->topLevelItem(i), 1));
        return n;
    };
    emit InteriorBase::LvwVentas(w)->header()->sectionClicked(1);
    auto desc = nombres();
    EXPECT_TRUE(std::is_sorted(desc.rbegin(), desc.rend())) << desc.front();
    emit InteriorBase::LvwVentas(w)->header()->sectionClicked(2);
    EXPECT_EQ(X(InteriorBase::LvwVentas(w)->topLevelItem(0), 2), "   1");
    EXPECT_EQ(X(InteriorBase::LvwVentas(w)->topLevelItem(5), 2), "  99");

    // "DesMarcar Todo" unticks only; "Macar Todo" ticks every row with the
    // window's prices and currency; neither saves.
    InteriorBase::cmdDesMarcarV(w)->click();
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Marcada(InteriorBase::LvwVentas(w)->topLevelItem(i)));
    EXPECT_EQ(X(Fila(InteriorBase::LvwVentas(w), "2"), kListasRetailMoneda), "DOLARES");
    InteriorBase::cmdMarcarV(w)->click();
    for (int i = 0; i < 6; ++i) {
        const QTreeWidgetItem* f = InteriorBase::LvwVentas(w)->topLevelItem(i);
        EXPECT_TRUE(Marcada(f));
        EXPECT_EQ(X(f, kListasRetailClase1 + 2), w.TextoCampo("Precio3"));
        EXPECT_EQ(f->text(kListasRetailMoneda), w.CmbMoneda->currentText());
    }
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(op_.Asked().empty());
    // ... and the next save puts the article in every sale list.
    InteriorRetail::GrabarRegistro(w);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral WHERE TIPOLISTA = 'V' AND IDARTICULO = '" + kListasRetail470 + "'"), "6");
    EXPECT_EQ(InteriorBase::CodigoActual(w), kListasRetail470);

    // On an empty view, nothing happens.
    InteriorBase::ColumnasListas(w, InteriorBase::LvwVentas(w));
    InteriorBase::cmdMarcarV(w)->click();
    EXPECT_EQ(InteriorBase::LvwVentas(w)->topLevelItemCount(), 0);
    int posicion = 4;
    EXPECT_FALSE(w.ExisteEnList(InteriorBase::LvwVentas(w), "1", "470", posicion));
    EXPECT_EQ(posicion, 4);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// ---- A user's tick on the sale lists ----

TEST_F(ListasRetail, SaleTickSavesAtOnce) {
    auto& w = Carga();
    InteriorRetail::MSFlexGrid6(w)->SetRows(2);
    InteriorRetail::MSFlexGrid6(w)->SetTextMatrix(1, 0, "<viejo>");
    // A purchase tick waits for the save.
    const std::string antes = Estado();
    Tilda(Fila(InteriorBase::LvwCompras(w), "LC17"), false);
    EXPECT_EQ(Estado(), antes);
    EXPECT_FALSE(MensajeEnRojo());

    // Ticking the distributors' list: one save, its row as the save writes it.
    Tilda(Fila(InteriorBase::LvwVentas(w), "3"), true);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_FALSE(InteriorBase::Grabando(w));
    EXPECT_EQ(Fila470("   3", "V", "NOMBRE"), "LISTA DISTRIBUIDORES");
    // Priced from the article's stored sale side: its cost and margin, no
    // class-4 price (none stored, not 0), no list price, freight or insurance.
    EXPECT_EQ(Fila470("   3", "V", "PRECIO1"), "<null>");
    EXPECT_EQ(Fila470("   3", "V", "PRECIO4"), "<null>");
    EXPECT_EQ(Fila470("   3", "V", "Utilidad"), "0");
    EXPECT_NE(Fila470("   3", "V", "COSTO"), "<null>");
    EXPECT_EQ(Fila470("   3", "V", "CONIVA"), "1");  // as the list's other rows
    // The purchase untick went with it.
    EXPECT_EQ(Fila470("LC17", "C", "IDARTICULOPROVEEDOR"), "<sin fila>");
    EXPECT_EQ(InteriorBase::CodigoActual(w), kListasRetail470);
    EXPECT_NE(InteriorRetail::MSFlexGrid6(w)->TextMatrix(1, 0), "<viejo>");
    EXPECT_TRUE(MensajeEnRojo());
    EXPECT_TRUE(Marcada(Fila(InteriorBase::LvwVentas(w), "3")));

    // Unticking the wholesale list deletes its row at once.
    Tilda(Fila(InteriorBase::LvwVentas(w), "1"), false);
    EXPECT_EQ(Fila470("   1", "V", "NOMBRE"), "<sin fila>");
    EXPECT_EQ(Fila470("   2", "V", "NOMBRE"), "LISTA MINORISTA");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(ListasRetail, UntouchedRowOfAListWithoutHeaderSurvivesTheSaves) {
    auto& w = Carga();
    InteriorBase::CodigoActual(w) = kListasRetail470;
    QTreeWidgetItem* temporada = Fila(InteriorBase::LvwVentas(w), "99");
    ASSERT_TRUE(temporada);
    ASSERT_FALSE(Marcada(temporada));
    const std::string antes = Estado();

    // Loaded and saved, nothing touched: nothing changes.
    ASSERT_TRUE(InteriorRetail::GrabarListasPrecios(w, InteriorBase::LvwVentas(w)));
    ASSERT_TRUE(InteriorRetail::GrabarListasPrecios(w, InteriorBase::LvwCompras(w)));
    EXPECT_EQ(Estado(), antes);
    // A tick on another list saves at once; the row stays.
    Tilda(Fila(InteriorBase::LvwVentas(w), "3"), true);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(Fila470("   3", "V", "NOMBRE"), "LISTA DISTRIBUIDORES");
    EXPECT_EQ(Fila470("  99", "V", "PRECIO2"), "2660");

    // The user's own tick and untick of that row: kept, then deleted.
    Tilda(temporada, true);
    EXPECT_EQ(Fila470("  99", "V", "PRECIO2"), "2660");
    Tilda(temporada, false);
    EXPECT_EQ(Fila470("  99", "V", "NOMBRE"), "<sin fila>");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(ListasRetail, UnmarkAllDeletesTheRowOfAListWithoutHeader) {
    auto& w = Carga();
    InteriorBase::CodigoActual(w) = kListasRetail470;
    InteriorBase::cmdDesMarcarV(w)->click();
    ASSERT_TRUE(InteriorRetail::GrabarListasPrecios(w, InteriorBase::LvwVentas(w)));
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral WHERE TIPOLISTA = 'V' AND IDARTICULO = '" + kListasRetail470 + "'"), "0");
}

// An untick the save refuses shows the list ticked again, its row stored:
// a price typed for it is not dropped by the next save.
TEST_F(ListasRetail, RefusedUntickShowsTheListTickedAgain) {
    auto& w = Carga();
    ASSERT_TRUE(Marcada(Fila(InteriorBase::LvwVentas(w), "1")));
    Pon("CuentaProveedor", "9999");  // no such supplier: the record check refuses it
    const std::string antes = Estado();
    op_.AnswerMsgBox(vbOK);
    Tilda(Fila(InteriorBase::LvwVentas(w), "1"), false);
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(Marcada(Fila(InteriorBase::LvwVentas(w), "1")));
    EXPECT_EQ(Fila470("   1", "V", "NOMBRE"), "LISTA MAYORISTA");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(ListasRetail, RefusedCheckWritesNothing) {
    auto& w = Carga();
    Pon("CuentaProveedor", "9999");  // no such supplier: the record check refuses it
    InteriorRetail::MSFlexGrid6(w)->SetRows(2);
    InteriorRetail::MSFlexGrid6(w)->SetTextMatrix(1, 0, "<viejo>");
    const std::string antes = Estado();
    op_.AnswerMsgBox(vbOK);
    Tilda(Fila(InteriorBase::LvwVentas(w), "4"), true);
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(Marcada(Fila(InteriorBase::LvwVentas(w), "4")));
    EXPECT_NE(InteriorRetail::MSFlexGrid6(w)->TextMatrix(1, 0), "<viejo>");
    EXPECT_TRUE(MensajeEnRojo());
    EXPECT_FALSE(InteriorBase::Grabando(w));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(ListasRetail, StatementFaultInTheTickSaveKeepsEveryTable) {
    auto& w = Carga();
    const std::string antes = Estado();
    int fallidas = 0;
    for (int n = 0; n < 100; ++n) {
        SCOPED_TRACE("statement " + std::to_string(n));
        ScriptedOperator op;
        platform::ui::OperatorGuard guardia(op);
        op.AnswerMsgBox(3);  // abort, in the error box after the rollback
        ado::sqlite_faults::FailStatement(db_.path(), n, 547);
        QTreeWidgetItem* f = Fila(InteriorBase::LvwVentas(w), "5");
        Tilda(f, true);
        if (ado::sqlite_faults::StatementFaultPending(db_.path())) {
            EXPECT_EQ(Fila470("   5", "V", "NOMBRE"), "LISTA GREMIO CONSTRUCCION");
            break;
        }
        ++fallidas;
        EXPECT_TRUE(InteriorBase::HayError(w));
        ASSERT_EQ(Estado(), antes);
        EXPECT_TRUE(Marcada(f));
        EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
        EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
        // Untick as the program does, for the next round.
        InteriorBase::MarcarLista(w, InteriorBase::LvwVentas(w), false);
        InteriorBase::MarcarLista(w, InteriorBase::LvwVentas(w), false);
        for (const char* l : {"1", "2"}) {
            InteriorBase::MarcandoListas(w) = true;
            Tilda(Fila(InteriorBase::LvwVentas(w), l), true);
            items::RecuerdaMarca(*Fila(InteriorBase::LvwVentas(w), l));
            InteriorBase::MarcandoListas(w) = false;
        }
    }
    EXPECT_GE(fallidas, 3);
}

// ---- The new purchase-list entry ----

TEST_F(ListasRetail, NewPurchaseListEntry) {
    auto& w = Carga();
    InteriorBase::cmdNuevaListaCompras(w)->click();
    EXPECT_FALSE(InteriorBase::frmNLCFrame(w)->isHidden());
    EXPECT_EQ(w.TextoCampo("NLCCuentaProveedor"), "2002");
    EXPECT_EQ(w.TextoCampo("NLCCodigoArt"), "MSR-CAF500");
    EXPECT_EQ(w.TextoCampo("NLCCosto"), w.TextoCampo("COSTO"));
    EXPECT_EQ(InteriorBase::lblMensajeError(w)->text().toStdString(), "...");
    EXPECT_EQ(InteriorBase::cmbNLCMoneda(w)->currentIndex(), -1);

    struct Caso {
        const char* cuenta;
        const char* codigo;
        const char* costo;
        const char* mensaje;
    };
    const std::string tormiral = Estado();
    for (const Caso& c : {Caso{" ", "X1", "10", "Debe informar la cuenta del proveedor!"},
                          Caso{"2005", "  ", "10", "Debe informar el Codigo de articulo del proveedor!"},
                          Caso{"2005", "X1", "  ", "Debe informar el costo del producto!"},
                          Caso{"2005", "X1", "diez", "Debe informar el costo del producto!"}}) {
        SCOPED_TRACE(c.mensaje);
        items::PonTextoControl(w.Campo("NLCCuentaProveedor"), c.cuenta);
        items::PonTextoControl(w.Campo("NLCCodigoArt"), c.codigo);
        items::PonTextoControl(w.Campo("NLCCosto"), c.costo);
        op_.AnswerMsgBox(vbOK).Text(c.mensaje).Title("Aviso").Style(vbInformation);
        InteriorBase::cmdAltaNLC(w)->click();
        EXPECT_FALSE(InteriorBase::frmNLCFrame(w)->isHidden());
    }
    // Already in the supplier's list: the service's message, nothing written.
    items::PonTextoControl(w.Campo("NLCCuentaProveedor"), "2002");
    items::PonTextoControl(w.Campo("NLCCodigoArt"), "MSR-CAF500");
    items::PonTextoControl(w.Campo("NLCCosto"), "2100");
    InteriorBase::cmdAltaNLC(w)->click();
    EXPECT_EQ(InteriorBase::lblMensajeError(w)->text().toStdString(), "El articulo ya existe en la lista 0002 del proveedor 2002");
    EXPECT_FALSE(InteriorBase::frmNLCFrame(w)->isHidden());
    EXPECT_EQ(Estado(), tormiral);

    // A fault on any statement of the entry: no header, no row, the view as it was.
    items::PonTextoControl(w.Campo("NLCCuentaProveedor"), "2005");
    items::PonTextoControl(w.Campo("NLCCodigoArt"), "LDA-470");
    items::PonTextoControl(w.Campo("NLCCosto"), "1990");
    const int filas = InteriorBase::LvwCompras(w)->topLevelItemCount();
    for (int n = 0; n < 2; ++n) {  // the header's insert, the row's insert
        SCOPED_TRACE(n);
        ado::sqlite_faults::FailStatement(db_.path(), n, 547);
        InteriorBase::cmdAltaNLC(w)->click();
        EXPECT_FALSE(ado::sqlite_faults::StatementFaultPending(db_.path()));
        EXPECT_EQ(Estado(), tormiral);
        EXPECT_FALSE(InteriorBase::frmNLCFrame(w)->isHidden());
        EXPECT_EQ(InteriorBase::LvwCompras(w)->topLevelItemCount(), filas);
        EXPECT_NE(InteriorBase::lblMensajeError(w)->text().toStdString(), "");
        ado::sqlite_faults::Reset();
    }

    // A new supplier, no currency: header and row; only the purchase view reloads.
    InteriorBase::MarcandoListas(w) = true;
    Tilda(Fila(InteriorBase::LvwVentas(w), "4"), true);
    items::RecuerdaMarca(*Fila(InteriorBase::LvwVentas(w), "4"));
    InteriorBase::MarcandoListas(w) = false;
    QTreeWidgetItem* venta4 = Fila(InteriorBase::LvwVentas(w), "4");
    op_.AnswerMsgBox(vbOK).Text("Articulo agregado correctamente!").Title("Aviso").Style(vbInformation);
    InteriorBase::cmdAltaNLC(w)->click();
    EXPECT_TRUE(InteriorBase::frmNLCFrame(w)->isHidden());
    EXPECT_EQ(InteriorBase::lblMensajeError(w)->text().toStdString(), "");
    EXPECT_EQ(V("SELECT COUNT(*) FROM TormiralCAB WHERE IDLISTA = '2005' AND TIPOLISTA = 'C'"), "1");
    EXPECT_EQ(Fila470("2005", "C", "IDARTICULOPROVEEDOR").substr(0, 7), "LDA-470");
    EXPECT_EQ(platform::text::Trim(Fila470("2005", "C", "COALESCE(IDMONEDA, '')")), "");
    ASSERT_EQ(InteriorBase::LvwCompras(w)->topLevelItemCount(), 3);
    const QTreeWidgetItem* nueva = Fila(InteriorBase::LvwCompras(w), "2005");
    ASSERT_TRUE(nueva);
    EXPECT_TRUE(Marcada(nueva));
    EXPECT_EQ(X(nueva, 1), "LACTEOS D'ALESSANDRO HNOS." + Raya() + "LDA-470");
    EXPECT_EQ(Fila(InteriorBase::LvwVentas(w), "4"), venta4);
    EXPECT_TRUE(Marcada(venta4));
    EXPECT_TRUE(InteriorRetail::ListasCargadas(w));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

TEST_F(ListasRetail, TabPictureWithTheNewEntryFrame) {
    auto& w = Carga();
    w.SSTab1->setCurrentIndex(3);
    InteriorBase::cmdNuevaListaCompras(w)->click();
    EXPECT_TRUE(testsupport::GuardaFoto(w, "FrmMA_ArticulosSuper_listas"));
    w.hide();
}

// ---- The list writer ----

TEST_F(ListasRetail, WriterEdgeCases) {
    auto& w = Carga();
    InteriorBase::CodigoActual(w) = kListasRetail470;
    auto programa = [&](QTreeWidgetItem* f, bool marca) {
        InteriorBase::MarcandoListas(w) = true;
        Tilda(f, marca);
        items::RecuerdaMarca(*f);
        InteriorBase::MarcandoListas(w) = false;
    };
    Ejecuta("DELETE FROM Tormiral WHERE IDLISTA = '   5'");
    Ejecuta("UPDATE Tormiral SET CONIVA = 0, IDMONEDA = '   3' WHERE IDLISTA = '   4'");
    Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, IDMONEDA) VALUES ('   4', "
            "'LISTA CONTADO EFECTIVO', '" + kListasRetail101 + "', 'V', 0, '   3')");

    // Ticked, already holding the article: untouched whatever the view shows.
    Fila(InteriorBase::LvwVentas(w), "1")->setText(kListasRetailClase1, "1");
    // Ticked, no row of any article: VAT off, the currency of the shown description.
    programa(Fila(InteriorBase::LvwVentas(w), "5"), true);
    Fila(InteriorBase::LvwVentas(w), "5")->setText(kListasRetailMoneda, "DOLARES");
    Fila(InteriorBase::LvwVentas(w), "5")->setText(kListasRetailClase1, "");  // an empty cell: the window's price
    // Ticked, rows of other articles: their VAT flag and currency.
    programa(Fila(InteriorBase::LvwVentas(w), "4"), true);
    // Unticked without a row of the article; unticked with one.
    programa(Fila(InteriorBase::LvwVentas(w), "2"), false);
    // Purchase: unticked with a supplier code (shared with 471) deletes only
    // this article's row; a ticked one and one without the dash change nothing.
    programa(Fila(InteriorBase::LvwCompras(w), "0002"), false);
    QTreeWidgetItem* yerbatera = Fila(InteriorBase::LvwCompras(w), "LC17");
    programa(yerbatera, false);
    yerbatera->setText(1, "YERBATERA MISIONERA S.R.L. YM-CAF-500");

    const std::string antesCompras = Fila470("LC17", "C", "IDARTICULOPROVEEDOR");
    ASSERT_TRUE(InteriorRetail::GrabarListasPrecios(w, InteriorBase::LvwVentas(w)));
    ASSERT_TRUE(InteriorRetail::GrabarListasPrecios(w, InteriorBase::LvwCompras(w)));
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());

    struct Caso {
        const char* lista;
        const char* tipo;
        const char* columna;
        std::string esperado;
        std::string articulo;
    };
    for (const Caso& c : {Caso{"   1", "V", "PRECIO1", "2100", kListasRetail470},
                          Caso{"   5", "V", "CONIVA", "0", kListasRetail470},
                          Caso{"   5", "V", "IDMONEDA", "   2", kListasRetail470},
                          // No price in the cell nor in the window: none, not 0.
                          Caso{"   5", "V", "PRECIO2", "<null>", kListasRetail470},
                          Caso{"   5", "V", "PRECIO1", "2100", kListasRetail470},
                          Caso{"   5", "V", "NOMBRE", "LISTA GREMIO CONSTRUCCION", kListasRetail470},
                          Caso{"   5", "V", "DESDETRIGGER", "0", kListasRetail470},
                          Caso{"   4", "V", "IDMONEDA", "   3", kListasRetail470},
                          Caso{"   4", "V", "CONIVA", "0", kListasRetail470},
                          Caso{"   2", "V", "NOMBRE", "<sin fila>", kListasRetail470},
                          Caso{"   3", "V", "NOMBRE", "<sin fila>", kListasRetail470},
                          Caso{"0002", "C", "NOMBRE", "<sin fila>", kListasRetail470},
                          Caso{"0002", "C", "IDARTICULOPROVEEDOR", "MSR-CAF500" + std::string(15, ' '), kListasRetail471},
                          Caso{"LC17", "C", "IDARTICULOPROVEEDOR", antesCompras, kListasRetail470}}) {
        SCOPED_TRACE(std::string(c.lista) + " " + c.columna);
        EXPECT_EQ(Fila470(c.lista, c.tipo, c.columna, c.articulo), c.esperado);
    }
    // Ticking again changes nothing: the rows exist.
    const std::string despues = Estado();
    ASSERT_TRUE(InteriorRetail::GrabarListasPrecios(w, InteriorBase::LvwVentas(w)));
    EXPECT_EQ(Estado(), despues);

    // An empty view, and a blank saved code.
    InteriorBase::ColumnasListas(w, InteriorBase::LvwCompras(w));
    EXPECT_TRUE(InteriorRetail::GrabarListasPrecios(w, InteriorBase::LvwCompras(w)));
    InteriorBase::CodigoActual(w) = "   ";
    InteriorBase::HayError(w) = false;
    EXPECT_FALSE(InteriorRetail::GrabarListasPrecios(w, InteriorBase::LvwVentas(w)));
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(Estado(), despues);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// "Macar Todo" on an article without prices: every row shows its prices
// empty, and both writers of a ticked list store them as none (Null), never
// 0. The record save writes the whole row, its cost as the window shows it
// ("0,00"); the list writer writes no cost.
TEST_F(ListasRetail, CheckAllWithoutPricesStoresNone) {
    Articulo("COSTO = NULL, PRECIO1 = NULL, PRECIO2 = NULL, PRECIO3 = NULL, PRECIO4 = NULL, PRECIO5 = NULL, "
             "PRECIO6 = NULL, PRECIO7 = NULL, PRECIO8 = NULL",
             kListasRetail470);
    const std::string sinFilas =
        "DELETE FROM Tormiral WHERE TIPOLISTA = 'V' AND IDARTICULO = '" + kListasRetail470 + "'";
    const struct {
        const char* escritor;
        std::function<void(FrmMA_ArticulosSuper&)> graba;
        const char* costo;
    } escritores[] = {
        {"the record save", [](FrmMA_ArticulosSuper& w) { InteriorRetail::GrabarRegistro(w); }, "0"},
        {"the list writer",
         [](FrmMA_ArticulosSuper& w) {
             InteriorBase::CodigoActual(w) = kListasRetail470;
             ASSERT_TRUE(InteriorRetail::GrabarListasPrecios(w, InteriorBase::LvwVentas(w)));
         },
         "<null>"},
    };
    for (const auto& e : escritores) {
        SCOPED_TRACE(e.escritor);
        Ejecuta(sinFilas);
        auto& w = Carga();
        InteriorBase::cmdMarcarV(w)->click();
        QTreeWidget* ventas = InteriorBase::LvwVentas(w);
        ASSERT_EQ(ventas->topLevelItemCount(), 5);  // the five sale lists
        for (int i = 0; i < ventas->topLevelItemCount(); ++i)
            for (int n = 0; n < 8; ++n) EXPECT_EQ(X(ventas->topLevelItem(i), kListasRetailClase1 + n), "") << i << " " << n;
        e.graba(w);
        ASSERT_FALSE(InteriorBase::HayError(w));
        EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral WHERE TIPOLISTA = 'V' AND IDARTICULO = '" + kListasRetail470 + "'"), "5");
        EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral WHERE TIPOLISTA = 'V' AND IDARTICULO = '" + kListasRetail470 +
                    "' AND (PRECIO1 IS NOT NULL OR PRECIO2 IS NOT NULL OR PRECIO3 IS NOT NULL OR PRECIO4 IS NOT NULL OR "
                    "PRECIO5 IS NOT NULL OR PRECIO6 IS NOT NULL OR PRECIO7 IS NOT NULL OR PRECIO8 IS NOT NULL)"),
                  "0");
        EXPECT_EQ(Fila470("   1", "V", "COSTO"), e.costo);
    }
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(ListasRetail, WriterIsWholeOrNothing) {
    auto& w = Carga();
    InteriorBase::CodigoActual(w) = kListasRetail470;
    InteriorBase::cmdDesMarcarV(w)->click();
    for (const char* l : {"3", "4", "5"}) {
        InteriorBase::MarcandoListas(w) = true;
        Tilda(Fila(InteriorBase::LvwVentas(w), l), true);
        items::RecuerdaMarca(*Fila(InteriorBase::LvwVentas(w), l));
        InteriorBase::MarcandoListas(w) = false;
    }
    const std::string antes = Estado();

    // Inside a transaction the caller rolls back: nothing stays.
    auto& db = database::gDBPrincipal();
    db.IniciaTransaccion();
    ASSERT_TRUE(InteriorRetail::GrabarListasPrecios(w, InteriorBase::LvwVentas(w)));
    EXPECT_TRUE(db.gCnn.InTransaction());
    db.DeshaceTransaccion();
    EXPECT_EQ(Estado(), antes);

    // Alone, a fault at each write in turn: false, nothing stays.
    int fallidas = 0;
    for (int n = 0; n < 60; ++n) {
        SCOPED_TRACE(n);
        ado::sqlite_faults::FailStatement(db_.path(), n, 547);
        InteriorBase::HayError(w) = false;
        const bool ok = InteriorRetail::GrabarListasPrecios(w, InteriorBase::LvwVentas(w));
        if (ado::sqlite_faults::StatementFaultPending(db_.path())) {
            EXPECT_TRUE(ok);
            break;
        }
        ++fallidas;
        EXPECT_FALSE(ok);
        EXPECT_TRUE(InteriorBase::HayError(w));
        EXPECT_FALSE(db.gCnn.InTransaction());
        ASSERT_EQ(Estado(), antes);
    }
    EXPECT_GE(fallidas, 5);
    EXPECT_EQ(Fila470("   4", "V", "NOMBRE"), "LISTA CONTADO EFECTIVO");
    EXPECT_EQ(Fila470("   1", "V", "NOMBRE"), "<sin fila>");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

}  // namespace
