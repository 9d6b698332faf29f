// One edit at a time in the retail window, as a clerk makes it on the retail
// station's database, saved with F2 and compared table by table: exactly the
// edited columns and what derives from them change, each typed value stored
// as typed. A new article started with F3 shows and takes the station's VAT
// rate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QLineEdit>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "items/window/clerk_harness.h"
#include "items/window/price_list_view.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/retail_clerk_rules.h"
#include "items/window/retail/retail_station_fixture.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "support/test_db.h"
#include "items/window/window_interior.h"

namespace {

namespace clerk = itemstest::clerk;
using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;

class EdicionRetail : public itemstest::VentanaRetail {
public:
    EdicionRetail() {
        std::filesystem::copy_file(testsupport::TemplateDatabasePath(testsupport::Estacion::Retail), db_.path(),
                                   std::filesystem::copy_options::overwrite_existing);
    }

protected:
    const char* Locale() const override { return "es_AR.UTF-8"; }
    FrmMA_ArticulosSuper& AbreYMuestra() {
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = Abre();
        e_ = std::make_unique<clerk::Empleado>(w);
        e_->Muestra();
        return w;
    }
    // The code typed and Enter.
    void Carga(const std::string& codigo) {
        e_->Entra(w_->txtFields[0]);
        e_->Escribe(QString::fromStdString(codigo));
        e_->Tecla(Qt::Key_Return);
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_)) << codigo;
    }
    // A field's text replaced by typing, then Enter.
    void Teclea(const std::string& columna, const std::string& texto) {
        e_->Reemplaza(columna, QString::fromStdString(texto));
        e_->Tecla(Qt::Key_Return);
    }
    // A cell of the sale grid: the list's row, the titled column; opened with
    // a double click, typed over, Enter.
    void CeldaVentas(const std::string& lista, const std::string& titulo, const std::string& texto) {
        platform::ui::FlexGrid& g = *InteriorRetail::MSFlexGrid6(*w_);
        int fila = -1, col = -1;
        for (int r = 1; r < g.Rows(); ++r)
            if (platform::text::Trim(g.TextMatrix(r, 0)) == lista) fila = r;
        for (int c = 0; c < g.Cols(); ++c)
            if (platform::text::Trim(g.TextMatrix(0, c)) == titulo) col = c;
        ASSERT_GE(fila, 1) << lista;
        ASSERT_GE(col, 1) << titulo;
        const QModelIndex i = g.model()->index(fila, col);
        g.scrollTo(i);
        const QPoint centro = g.visualRect(i).center();
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, centro);
        clerk::Empleado::Procesa();
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, centro);
        clerk::Empleado::Procesa();
        e_->Tecla(Qt::Key_A, Qt::ControlModifier);
        e_->Escribe(QString::fromStdString(texto));
        e_->Tecla(Qt::Key_Return);
    }
    // A sale list ticked or unticked as a clerk does it on the Listas tab:
    // a click on its row's check box.
    void TildeVenta(const std::string& nombre) {
        e_->Pestana(w_->SSTab1, 3);
        QTreeWidget& v = *InteriorBase::LvwVentas(*w_);
        QTreeWidgetItem* fila = nullptr;
        for (int i = 0; i < v.topLevelItemCount(); ++i)
            if (platform::text::Trim(v.topLevelItem(i)->text(1).toStdString()) == nombre) fila = v.topLevelItem(i);
        ASSERT_TRUE(fila) << nombre;
        v.scrollToItem(fila);
        const QRect r = v.visualItemRect(fila);
        QStyleOptionViewItem caja;
        caja.initFrom(&v);
        caja.rect = QRect(v.header()->sectionViewportPosition(0), r.top(), v.header()->sectionSize(0), r.height());
        caja.features = QStyleOptionViewItem::HasCheckIndicator;
        const Qt::CheckState antes = fila->checkState(0);
        e_->Clic(v.viewport(), v.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &caja, &v).center());
        EXPECT_NE(fila->checkState(0), antes) << "the list's save was refused";
    }
    // The changes no save makes by itself, as "TABLE[key].COLUMN" (a row
    // added or removed as "TABLE + " / "TABLE - " and its values).
    std::set<std::string> Cambiado(const clerk::Foto& antes, std::vector<clerk::Cambio>* cambios = nullptr) {
        std::set<std::string> r;
        for (const clerk::Cambio& c : clerk::Cambios(antes, clerk::Fotografia(db_.path()))) {
            if (!clerk::ReglaGrabacionRetail(c).empty()) continue;
            if (cambios) cambios->push_back(c);
            if (c.columna.empty()) {
                r.insert(c.linea);
            } else {
                const std::string clave = c.linea.substr(0, c.linea.find(']') + 1);
                r.insert(clave + "." + c.columna);
            }
        }
        return r;
    }
    std::string Valor(const std::vector<clerk::Cambio>& cambios, const std::string& tabla, const std::string& columna) {
        for (const clerk::Cambio& c : cambios)
            if (c.tabla == tabla && platform::text::IEquals(c.columna, columna)) return c.despues;
        return "<sin cambio>";
    }
    std::unique_ptr<clerk::Empleado> e_;
};

// The same clerk on the sparse copy, in the C and es_AR forms: a mark-up
// typed in a sale list's row (or none) and what its Utilidad holds after F2.
struct CasoDisperso {
    const char* locale;
    const char* tecleado;
    const char* guardado;
};
void PrintTo(const CasoDisperso& c, std::ostream* os) { *os << c.locale << " " << (c.tecleado ? c.tecleado : "-"); }
class EdicionDispersa : public EdicionRetail, public testing::WithParamInterface<CasoDisperso> {
public:
    EdicionDispersa() {
        std::filesystem::copy_file(testsupport::TemplateDispersaPath(testsupport::Estacion::Retail), db_.path(),
                                   std::filesystem::copy_options::overwrite_existing);
    }

protected:
    const char* Locale() const override { return GetParam().locale; }
};

class EdicionUnica;
struct Edicion {
    const char* nombre;
    const char* codigo;
    std::function<void(EdicionUnica&)> edita;
    std::set<std::string> esperado;
};

class EdicionUnica : public EdicionRetail, public testing::WithParamInterface<Edicion> {
public:
    using EdicionRetail::CeldaVentas;
    using EdicionRetail::Teclea;
    using EdicionRetail::TildeVenta;
};

TEST_P(EdicionUnica, OnlyTheEditAndWhatDerivesFromIt) {
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    auto& w = AbreYMuestra();
    Carga(GetParam().codigo);
    GetParam().edita(*this);
    // The ticked list's row shows the mark-up it stores.
    if (std::string(GetParam().nombre) == "Tilde") EXPECT_EQ(itemstest::CeldaDeVentas(w, "LISTA DISTRIBUIDORES", "MK REAL"), "23,97");
    e_->Tecla(Qt::Key_F2);
    EXPECT_FALSE(InteriorBase::HayError(w));
    std::vector<clerk::Cambio> cambios;
    EXPECT_EQ(Cambiado(antes, &cambios), GetParam().esperado);
    for (const auto& c : cambios) std::cout << "  " << c.linea << "\n";
    // Typed values are stored as typed.
    if (std::string(GetParam().nombre) == "PrecioDeUnaLista") EXPECT_EQ(Valor(cambios, "Tormiral", "PRECIO4"), "3100");
    if (std::string(GetParam().nombre) == "MarkUpDeUnaLista") EXPECT_EQ(Valor(cambios, "Tormiral", "Utilidad"), "20");
    // 1 % of the list price 1380, and the cost 1240 with it: nothing near three times the cost.
    if (std::string(GetParam().nombre) == "Seguro") {
        EXPECT_EQ(Valor(cambios, "Quendaril", "PRECIO3"), "13.8");
        EXPECT_EQ(Valor(cambios, "Quendaril", "COSTO"), "1253.8");
        EXPECT_EQ(Valor(cambios, "Quendaril", "PRECIO4"), "1755.32");  // 40 % over it
    }
    // 4.51 % of 1230 is 55.473 (insurance keeps three decimals); the cost and
    // the sale class at 40 % over it keep the station's two.
    if (std::string(GetParam().nombre) == "SeguroConTresDecimales") {
        EXPECT_EQ(Valor(cambios, "Quendaril", "PRECIO3"), "55.473");
        EXPECT_EQ(Valor(cambios, "Quendaril", "COSTO"), "1205.47");
        EXPECT_EQ(Valor(cambios, "Quendaril", "PRECIO4"), "1687.66");
        EXPECT_EQ(Valor(cambios, "Quendaril", "UTILIDAD"), "40.0002");
    }
    // Every cost and price the chain stores holds the station's decimals
    // (the insurance amount its own three).
    for (const clerk::Cambio& c : cambios) {
        if (c.columna.empty() || platform::text::IEquals(c.columna, "PRECIO3")) continue;
        const bool precio = platform::text::IEquals(c.columna, "COSTO") ||
                            (c.columna.size() == 7 && platform::text::IStartsWith(c.columna, "PRECIO"));
        const std::optional<ado::Currency> v = ado::Currency::Parse(c.despues, '.');
        if (precio && v) EXPECT_EQ(*v, v->RoundHalfEven(2)) << c.linea;
    }
}

const std::string k171 = "Quendaril['                      171'].";
const std::string k130 = "Quendaril['                      130'].";
const std::string k127 = "Quendaril['                      127'].";
const std::string k19Codigo = "                       19";
const std::string k14Codigo = "                       14";
const std::string k19 = "Quendaril['" + k19Codigo + "'].";
// The cost is locked in this window (the list price and its discounts work
// it out): the list-price and discount rows are the cost's edits. The oil's
// two sale lists keep their prices and take the new cost with the real
// mark-up it leaves them (the station does not follow mark-ups: RespetarMKUP
// is off); a rise that took either under its family's base mark-up (20)
// would be refused until the lists were priced again.
const std::set<std::string> kListas171 = {"Tormiral['   1'].COSTO", "Tormiral['   1'].Utilidad",
                                          "Tormiral['   2'].COSTO", "Tormiral['   2'].Utilidad"};
std::set<std::string> Con(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}
const Edicion kEdiciones[] = {
    // The list price: the cost (and its date), the insurance on the list
    // price, the sale class at its kept margin over the new cost, to the
    // station's decimals, and the margin that rounded price gives.
    {"PrecioDeLista", "171", [](EdicionUnica& f) { f.Teclea("PRECIO1", "1050"); },
     Con({k171 + "PRECIO1", k171 + "COSTO", k171 + "FhUltimoCosto", k171 + "PRECIO3", k171 + "PRECIO4",
          k171 + "UTILIDAD"},
         kListas171)},
    // A discount: the cost (and its date) and the sale class's margin.
    {"Descuento", "171", [](EdicionUnica& f) { f.Teclea("DTO4", "3"); },
     Con({k171 + "Dto4", k171 + "COSTO", k171 + "FhUltimoCosto", k171 + "UTILIDAD"}, kListas171)},
    // The insurance percentage: the insurance on the list price, the cost
    // with it (and its date), and the sale class at its kept margin.
    {"Seguro", "130", [](EdicionUnica& f) { f.Teclea("PorcSeguro", "1"); },
     {k130 + "PorcSeguro", k130 + "PRECIO3", k130 + "COSTO", k130 + "FhUltimoCosto", k130 + "PRECIO4"}},
    // The same on the sugar, whose insurance has three decimals: the sale
    // price at its margin is rounded, so the margin is the one it gives.
    {"SeguroConTresDecimales", "127", [](EdicionUnica& f) { f.Teclea("PorcSeguro", "4,51"); },
     {k127 + "PorcSeguro", k127 + "PRECIO3", k127 + "COSTO", k127 + "FhUltimoCosto", k127 + "PRECIO4",
      k127 + "UTILIDAD"}},
    // One list's price: that row's price, as typed, and its mark-up; no other row.
    {"PrecioDeUnaLista", "14", [](EdicionUnica& f) { f.CeldaVentas("LISTA WEB", "VENTA", "3100"); },
     {"Tormiral['  21'].PRECIO4", "Tormiral['  21'].Utilidad"}},
    // One list's mark-up: that row's mark-up and its price; no other row.
    {"MarkUpDeUnaLista", "14", [](EdicionUnica& f) { f.CeldaVentas("LISTA EMPLEADOS", "MK REAL", "20"); },
     {"Tormiral['  28'].PRECIO4", "Tormiral['  28'].Utilidad"}},
    // The base unit: the purchase unit's equivalence to it and the shared
    // equivalences of the new unit join the article (and its own row, by rule).
    {"Unidad", "19", [](EdicionUnica& f) { f.Teclea("IdUnidad", "UN"); },
     {k19 + "IDUNIDAD",
      "S_TA_EQUIV + IDARTICULO='" + k19Codigo + "', IDUNIDAD='CJ  ', IDUNIDAD_EQUIV='UN  ', COEFICIENTE=10, PARATODOS=0",
      "S_TA_EQUIV + IDARTICULO='" + k19Codigo + "', IDUNIDAD='DOC ', IDUNIDAD_EQUIV='UN  ', COEFICIENTE=12, PARATODOS=1"}},
    // A sale list ticked: its row, saved at once, takes the article's cost,
    // its class-4 price (classes 5 to 8 it lacks stay empty), the list's VAT
    // flag, and the mark-up the grid shows for that price in that list (the
    // price holds the VAT there: 2985 / 1.21 over 1990); the cola's family
    // base mark-up (18) lets F2 save.
    {"Tilde", "14", [](EdicionUnica& f) { f.TildeVenta("LISTA DISTRIBUIDORES"); },
     {"Tormiral + IDLISTA='   3', NOMBRE='LISTA DISTRIBUIDORES', IDARTICULO='" + k14Codigo +
      "', TIPOLISTA='V', CONIVA=1, COSTO=1990, PRECIO4=2985, CUENTAPROVEEDOR='2031', IDARTICULOPROVEEDOR='                         ', "
      "IDUNIDAD='UN  ', Utilidad=23.97, ModificaPrecios='0123', DESDETRIGGER=0, ID=83, descripcionarticulo='GASEOSA COLA "
      "2,25L', DTO1=10, DTO2=5, DTO3=0, DTO4=0, DTO5=0, REC1=0, REC2=0, REC3=0, POLITICAPRECIOS='    ', RUBRO='   5', "
      "TIPO='   1', MKTEORICO=0, DTO6=0, DTO7=0, DTO8=0, DTO9=0"}},
    // A sale list unticked: its row goes, nothing else.
    {"SinTilde", "14", [](EdicionUnica& f) { f.TildeVenta("LISTA DELIVERY"); },
     {"Tormiral - IDLISTA='  20', NOMBRE='LISTA DELIVERY', IDARTICULO='" + k14Codigo +
      "', TIPOLISTA='V', CONIVA=0, COSTO=1990, PRECIO4=3383, PRECIO5=3400, PRECIO6=3450, PRECIO7=0, "
      "IDMONEDA='   1', IDUNIDAD='UN  ', Utilidad=70, DESDETRIGGER=0, ID=60, DTO1=0, DTO2=0, DTO3=0, DTO4=0, DTO5=0, "
      "REC1=0, REC2=0, REC3=0, IDCOMPULSA=0, IDINSERT=502, MKTEORICO=70, DTO6=0, DTO7=0, DTO8=0, DTO9=0"}},
    {"CodigoDeBarras", "19", [](EdicionUnica& f) { f.Teclea("CODIGOBARRA1", "7790001000019"); },
     {k19 + "CODIGOBARRA1"}},
};

INSTANTIATE_TEST_SUITE_P(Demo, EdicionUnica, testing::ValuesIn(kEdiciones),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The Listas tab shows each purchase row as its list stores it (prices and
// currency), not the window's prices; the article saved untouched afterwards
// changes nothing.
TEST_F(EdicionRetail, PurchaseRowsShowWhatTheirListStores) {
    struct Fila {
        const char* lista;
        const char* clase1;
        const char* clase2;
        const char* moneda;
    };
    struct Caso {
        const char* codigo;
        std::vector<Fila> filas;
    };
    const Caso casos[] = {
        {"470", {{"LC17", "2180,00", "", "PESOS"}, {"0002", "2100,00", "", "PESOS"}}},
        // Stored in a currency the table lacks: no description.
        {"19", {{"0002", "5950,00", "6545,00", ""}}},
    };
    Ejecuta("UPDATE Tormiral SET IDMONEDA = '   9' WHERE IDARTICULO = '" + k19Codigo +
            "' AND IDLISTA = '0002' AND TIPOLISTA = 'C'");
    auto& w = AbreYMuestra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const clerk::Foto antes = clerk::Fotografia(db_.path());
        e_->Pestana(w.SSTab1, 0);
        Carga(c.codigo);
        e_->Pestana(w.SSTab1, 3);
        ASSERT_EQ(InteriorBase::LvwCompras(w)->topLevelItemCount(), static_cast<int>(c.filas.size()));
        for (const Fila& f : c.filas) {
            SCOPED_TRACE(f.lista);
            const int i = items::FilaDeLista(*InteriorBase::LvwCompras(w), items::DisenoListasRetail(), f.lista);
            ASSERT_GE(i, 0);
            const QTreeWidgetItem* fila = InteriorBase::LvwCompras(w)->topLevelItem(i);
            EXPECT_EQ(fila->checkState(0), Qt::Checked);
            EXPECT_EQ(fila->text(3).toStdString(), f.clase1);
            EXPECT_EQ(fila->text(4).toStdString(), f.clase2);
            EXPECT_EQ(fila->text(11).toStdString(), f.moneda);
        }
        e_->Tecla(Qt::Key_F2);
        EXPECT_FALSE(InteriorBase::HayError(w));
        EXPECT_THAT(Cambiado(antes), testing::IsEmpty());
    }
}

// 136 has no cost and no prices: a mark-up typed in a sale list's row gives
// no price yet. The list price typed next gives the cost, and the row still
// has no price to work a mark-up out of: a typed mark-up stays on screen and
// F2 stores it as typed; a row left without one keeps none (not 0).
TEST_P(EdicionDispersa, MarkUpOfARowWithoutPriceAfterTheCost) {
    const CasoDisperso& c = GetParam();
    const bool coma = std::string(c.locale) != "C";
    auto& w = AbreYMuestra();
    Carga("136");
    TildeVenta("LISTA DELIVERY");
    e_->Pestana(w.SSTab1, 0);
    std::string mostrado;
    if (c.tecleado) {
        CeldaVentas("LISTA DELIVERY", "MK REAL", c.tecleado);
        mostrado = coma ? "30,00" : "30.00";
    }
    EXPECT_EQ(itemstest::CeldaDeVentas(w, "LISTA DELIVERY", "MK REAL"), mostrado);
    Teclea("PRECIO1", "100");
    EXPECT_NE(platform::text::Trim(w.TextoCampo("Costo")), coma ? "0,00" : "0.00") << "the list price gives the cost";
    EXPECT_EQ(itemstest::CeldaDeVentas(w, "LISTA DELIVERY", "MK REAL"), mostrado);
    EXPECT_EQ(itemstest::CeldaDeVentas(w, "LISTA DELIVERY", "VENTA"), "");
    e_->Tecla(Qt::Key_F2);
    EXPECT_FALSE(InteriorBase::HayError(w));
    ado::Recordset rs;
    rs.Open("SELECT COSTO, Utilidad FROM Tormiral WHERE IDARTICULO = '" + std::string(22, ' ') +
                "136' AND IDLISTA = '  20' AND TIPOLISTA = 'V'",
            directa_);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs("COSTO").GetValue().ToDouble(), 100.0);
    const ado::Value u = rs("Utilidad").GetValue();
    EXPECT_EQ(u.IsNull() ? std::string("<null>") : u.AsText(), c.guardado);
}

INSTANTIATE_TEST_SUITE_P(Locales, EdicionDispersa,
                         testing::Values(CasoDisperso{"C", "30", "30"}, CasoDisperso{"es_AR.UTF-8", "30", "30"},
                                         CasoDisperso{"C", nullptr, "<null>"},
                                         CasoDisperso{"es_AR.UTF-8", nullptr, "<null>"}),
                         [](const auto& info) {
                             return std::string(std::string(info.param.locale) == "C" ? "C" : "es_AR") +
                                    (info.param.tecleado ? "_Tecleado" : "_SinMarkup");
                         });

// F3, a description and a unit, F2: the new row carries the station's rate.
TEST_F(EdicionRetail, NewArticleTakesTheStationsVat) {
    auto& w = AbreYMuestra();
    e_->Tecla(Qt::Key_F3);
    op_.AnswerMsgBox(platform::ui::vbOK).Text("Se dará de alta un nuevo articulo");
    e_->Entra(w.txtFields[0]);
    e_->Tecla(Qt::Key_Return);
    ASSERT_TRUE(InteriorBase::EsNuevo(w));
    // Shown from the start, as the save stores it.
    EXPECT_EQ(w.TextoCampo("TasaIVA"), "21");
    const std::string codigo = w.TextoCampo("IdArticulo");
    e_->Entra(w.Campo("descripcion"));
    e_->Escribe("YERBA MATE SUAVE 1KG");
    Teclea("IdUnidad", "UN");
    e_->Tecla(Qt::Key_F2);
    EXPECT_FALSE(InteriorBase::HayError(w));
    ado::Recordset rs;
    rs.Open("SELECT TasaIVA FROM Quendaril WHERE IDARTICULO = '" + std::string(25 - codigo.size(), ' ') + codigo + "'",
            directa_);
    ASSERT_FALSE(rs.Eof()) << codigo;
    EXPECT_EQ(rs("TasaIVA").GetValue().ToDouble(), 21.0);
}

}  // namespace
