// One edit at a time in the retail window, as a clerk makes it on the retail
// station's database, saved with F2 and compared table by table: exactly the
// edited columns and what derives from them change, each typed value stored
// as typed. A new article started with F3 takes the station's VAT rate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "items/window/clerk_harness.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/retail_clerk_rules.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "support/test_db.h"

namespace {

namespace clerk = itemstest::clerk;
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
        ASSERT_TRUE(w_->ArticuloCargado) << codigo;
    }
    // A field's text replaced by typing, then Enter.
    void Teclea(const std::string& columna, const std::string& texto) {
        e_->Reemplaza(columna, QString::fromStdString(texto));
        e_->Tecla(Qt::Key_Return);
    }
    // A cell of the sale grid: the list's row, the titled column; opened with
    // a double click, typed over, Enter.
    void CeldaVentas(const std::string& lista, const std::string& titulo, const std::string& texto) {
        platform::ui::FlexGrid& g = *w_->MSFlexGrid6;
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
    // The changes no save makes by itself, as "TABLE[key].COLUMN" (a row
    // added or removed as "TABLE + " / "TABLE - ").
    std::set<std::string> Cambiado(const clerk::Foto& antes, std::vector<clerk::Cambio>* cambios = nullptr) {
        std::set<std::string> r;
        for (const clerk::Cambio& c : clerk::Cambios(antes, clerk::Fotografia(db_.path()))) {
            if (!clerk::ReglaGrabacionRetail(c).empty()) continue;
            if (cambios) cambios->push_back(c);
            if (c.columna.empty()) {
                r.insert(c.tabla + (c.agregada ? " +" : " -"));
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
};

TEST_P(EdicionUnica, OnlyTheEditAndWhatDerivesFromIt) {
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    auto& w = AbreYMuestra();
    Carga(GetParam().codigo);
    GetParam().edita(*this);
    e_->Tecla(Qt::Key_F2);
    EXPECT_FALSE(w.HayError);
    std::vector<clerk::Cambio> cambios;
    EXPECT_EQ(Cambiado(antes, &cambios), GetParam().esperado);
    for (const auto& c : cambios) std::cout << "  " << c.linea << "\n";
    // Typed values are stored as typed.
    if (std::string(GetParam().nombre) == "PrecioDeUnaLista") EXPECT_EQ(Valor(cambios, "Tormiral", "PRECIO4"), "3100");
    if (std::string(GetParam().nombre) == "MarkUpDeUnaLista") EXPECT_EQ(Valor(cambios, "Tormiral", "Utilidad"), "20");
}

const std::string k171 = "Quendaril['                      171'].";
const Edicion kEdiciones[] = {
    // The list price: the cost (and its date), the insurance on the list
    // price, and the sale class at its kept margin over the new cost.
    {"PrecioDeLista", "171", [](EdicionUnica& f) { f.Teclea("PRECIO1", "1100"); },
     {k171 + "PRECIO1", k171 + "COSTO", k171 + "FhUltimoCosto", k171 + "PRECIO3", k171 + "PRECIO4"}},
    // A discount: the cost (and its date) and the sale class's margin.
    {"Descuento", "171", [](EdicionUnica& f) { f.Teclea("DTO4", "3"); },
     {k171 + "Dto4", k171 + "COSTO", k171 + "FhUltimoCosto", k171 + "UTILIDAD"}},
    // One list's price: that row's price, as typed, and its mark-up; no other row.
    {"PrecioDeUnaLista", "14", [](EdicionUnica& f) { f.CeldaVentas("LISTA WEB", "VENTA", "3100"); },
     {"Tormiral['  21'].PRECIO4", "Tormiral['  21'].Utilidad"}},
    // One list's mark-up: that row's mark-up and its price; no other row.
    {"MarkUpDeUnaLista", "14", [](EdicionUnica& f) { f.CeldaVentas("LISTA EMPLEADOS", "MK REAL", "20"); },
     {"Tormiral['  28'].PRECIO4", "Tormiral['  28'].Utilidad"}},
    {"CodigoDeBarras", "19", [](EdicionUnica& f) { f.Teclea("CODIGOBARRA1", "7790001000019"); },
     {"Quendaril['                       19'].CODIGOBARRA1"}},
};

INSTANTIATE_TEST_SUITE_P(Demo, EdicionUnica, testing::ValuesIn(kEdiciones),
                         [](const auto& info) { return std::string(info.param.nombre); });

// F3, a description and a unit, F2: the new row carries the station's rate.
TEST_F(EdicionRetail, NewArticleTakesTheStationsVat) {
    auto& w = AbreYMuestra();
    e_->Tecla(Qt::Key_F3);
    op_.AnswerMsgBox(platform::ui::vbOK).Text("Se dará de alta un nuevo articulo");
    e_->Entra(w.txtFields[0]);
    e_->Tecla(Qt::Key_Return);
    ASSERT_TRUE(w.EsNuevo);
    const std::string codigo = w.TextoCampo("IdArticulo");
    e_->Entra(w.Campo("descripcion"));
    e_->Escribe("YERBA MATE SUAVE 1KG");
    Teclea("IdUnidad", "UN");
    e_->Tecla(Qt::Key_F2);
    EXPECT_FALSE(w.HayError);
    ado::Recordset rs;
    rs.Open("SELECT TasaIVA FROM Quendaril WHERE IDARTICULO = '" + std::string(25 - codigo.size(), ' ') + codigo + "'",
            directa_);
    ASSERT_FALSE(rs.Eof()) << codigo;
    EXPECT_EQ(rs("TasaIVA").GetValue().ToDouble(), 21.0);
}

}  // namespace
