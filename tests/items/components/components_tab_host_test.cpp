// The components tab in both forms on a small host that records what the tab
// asks of its window (the retail window is not built yet): the retail layout,
// which cells open in each form and mode, the key filter, the component cost
// and where it goes (form, mode, automatic cost, Pasar, Delete), the retail
// load once per reset and its tasks, and a picture of each form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/config_fixture.h"

namespace {

using items::componentes::FormaPestana;
using items::componentes::PestanaInsumos;
using platform::ui::FlexGrid;
using testing::ElementsAre;
using testing::IsEmpty;

// A window for the tab: the fields it reaches by column, and a record of the
// field checks it asked for (the check itself is the test's `regla`).
class Anfitrion : public QWidget, public items::componentes::VentanaInsumos {
public:
    explicit Anfitrion(FormaPestana forma) {
        auto* v = new QVBoxLayout(this);
        auto* pagina = new QWidget(this);
        v->addWidget(pagina);
        tab = new PestanaInsumos(forma, pagina, *this);
        auto* h = new QHBoxLayout(tab->MarcoCampos);
        for (const char* c : {"Costo", "PRECIO1", "CostoInsumos", "Procedencia"}) {
            auto* e = new QLineEdit(tab->MarcoCampos);
            e->setProperty("DataField", c);
            h->addWidget(e);
            campos.push_back(e);
        }
        resize(900, 600);
    }
    void ValidaCampo(QWidget* c) override {
        validados.push_back(items::DataFieldDe(c));
        error = false;
        if (regla) regla(c);
    }
    bool ErrorDeValidacion() const override { return error; }
    bool ValidaAlSalir(QWidget* c) override {
        ValidaCampo(c);
        return error;
    }
    void PonCampoActual(QWidget* c) override { actual = c; }
    void HabilitaConsulta(bool h) override { consulta = h; }
    void VistaPreviaTecla(int&, int) override {}
    QWidget* CampoEnlazado(const std::string& columna) const override {
        for (QLineEdit* e : campos)
            if (platform::text::IEquals(items::DataFieldDe(e), columna)) return e;
        return nullptr;
    }
    std::string CodigoArticulo() const override { return codigo; }
    long DecimalesArticulo() const override { return 2; }
    std::string ClaseListaProveedor() const override { return clase; }

    std::string T(const std::string& columna) const { return items::TextoControl(CampoEnlazado(columna)); }

    PestanaInsumos* tab = nullptr;
    std::vector<QLineEdit*> campos;
    std::vector<std::string> validados;
    std::function<void(QWidget*)> regla;
    bool error = false;
    bool consulta = false;
    QWidget* actual = nullptr;
    std::string codigo, clase = "1";
};

class Pestana : public sessiontest::ConBaseDeDatos, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
    }
    void TearDown() override {
        w_.reset();
        regional_.reset();
        ConBaseDeDatos::TearDown();
    }
    Anfitrion& Crea(FormaPestana forma) {
        w_ = std::make_unique<Anfitrion>(forma);
        w_->tab->Inicializa();
        return *w_;
    }
    Anfitrion& Muestra(FormaPestana forma) {
        Crea(forma);
        w_->show();
        w_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w_.get()));
        w_->tab->InicializaGrids();
        Espera();
        return *w_;
    }
    static void Espera() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    std::string S() const { return std::string(1, platform::RegionalEstacion().separadorDecimal); }
    // An amount in the station's form, as the validation writes it.
    std::string M(const std::string& entero) const { return entero + S() + "00"; }
    static std::vector<std::string> Titulos(FlexGrid* g) {
        std::vector<std::string> v;
        for (int c = 0; c < g->Cols(); ++c) v.push_back(g->TextMatrix(0, c));
        return v;
    }
    static void Filas(FlexGrid* g, const std::vector<std::vector<std::string>>& filas) {
        g->SetRows(1 + static_cast<int>(filas.size()));
        for (size_t i = 0; i < filas.size(); ++i)
            for (int c = 0; c < g->Cols(); ++c)
                g->SetTextMatrix(static_cast<int>(i) + 1, c, c < static_cast<int>(filas[i].size()) ? filas[i][static_cast<size_t>(c)] : "");
    }

    std::unique_ptr<platform::RegionalGuard> regional_;
    std::unique_ptr<Anfitrion> w_;
};

TEST_P(Pestana, DisposicionDeLaFormaRetail) {
    auto& w = Crea(FormaPestana::Retail);
    auto& t = *w.tab;
    EXPECT_THAT(Titulos(t.MSFlexGrid2), ElementsAre("Codigo", "Descripción", "UD", "Cant.", "", "Importe"));
    EXPECT_THAT(Titulos(t.MSFlexGrid4), ElementsAre("Codigo", "Descripción", "Minutos", "Segundos", "Costo"));
    t.ChkInsumosPorPorcentaje->setChecked(true);
    EXPECT_THAT(Titulos(t.MSFlexGrid2), ElementsAre("Codigo", "Descripción", "UD", "Porc."));
    // The check's writes to the absent cost column are dropped.
    t.PonCelda(t.MSFlexGrid2, 1, 5, "12");
    t.PonCelda(t.MSFlexGrid2, 1, 3, "40");
    EXPECT_EQ(t.MSFlexGrid2->TextMatrix(1, 3), "40");
    // The retail reset: the percentage label hidden, "..." beside the cost.
    t.Inicializa();
    EXPECT_TRUE(t.lblAcumPorcentaje->isHidden());
    EXPECT_EQ(t.LblCalculoInsumos->text().toStdString(), "...");
    EXPECT_EQ(t.CmdAplicarCostosInsumos->text().toStdString(), "Aplicar");
    EXPECT_EQ(t.CmdCopiarInsumos->text().toStdString(), "Copiar de...");
    // The standard form has neither.
    auto otro = std::make_unique<Anfitrion>(FormaPestana::Estandar);
    EXPECT_EQ(otro->tab->CmdAplicarCostosInsumos, nullptr);
    EXPECT_EQ(otro->tab->LblCalculoInsumos, nullptr);
}

// Form x grid x mode x column x row code: a digit typed on the cell opens the
// editor, moves one cell right, or does nothing.
TEST_P(Pestana, CeldasQueAbrenPorFormaYModo) {
    struct Caso {
        FormaPestana forma;
        bool tareas, porcentaje;
        int col;
        const char* codigo;
        bool abre;
        const char* despues;
    };
    const auto E = FormaPestana::Estandar, R = FormaPestana::Retail;
    const std::vector<Caso> casos = {
        {R, false, false, 0, "", true, "1,0"},      {R, false, false, 1, "9", false, "1,1"},
        {R, false, false, 1, "*", false, "1,1"},    {R, false, false, 4, "9", false, "1,4"},
        {R, false, false, 5, "9", true, "1,5"},     {R, false, true, 1, "9", false, "1,2"},
        {R, false, true, 1, "*", true, "1,1"},      {R, false, true, 2, "9", false, "1,3"},
        {R, false, true, 3, "", false, "1,3"},      {R, false, true, 3, "9", true, "1,3"},
        {E, false, false, 1, "9", false, "1,2"},    {E, false, false, 4, "9", true, "1,4"},
        {E, false, true, 5, "9", false, "1,5"},     {R, true, false, 4, "PULI", false, "1,4"},
        {E, true, false, 4, "PULI", false, "1,4"},  {E, true, false, 3, "PULI", true, "1,3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.forma == R ? "retail" : "estandar") + (c.tareas ? " tareas" : " insumos") +
                     (c.porcentaje ? " porc" : " cant") + " col " + std::to_string(c.col) + " '" + c.codigo + "'");
        auto& w = Muestra(c.forma);
        auto& t = *w.tab;
        t.ChkInsumosPorPorcentaje->setChecked(c.porcentaje);
        FlexGrid* g = c.tareas ? t.MSFlexGrid4 : t.MSFlexGrid2;
        QLineEdit* e = c.tareas ? t.txtEdit3 : t.TxtEdit2;
        Filas(g, {{c.codigo, "x", "UN", "1"}});
        g->setFocus();
        g->SetRow(1);
        g->SetCol(c.col);
        Espera();
        QTest::keyClick(g, Qt::Key_6);
        Espera();
        EXPECT_EQ(!e->isHidden(), c.abre);
        if (c.abre) EXPECT_EQ(e->text().toStdString(), "6");
        EXPECT_EQ(std::to_string(g->Row()) + "," + std::to_string(g->Col()), c.despues);
    }
}

// The editors' key filter: the station's separator from column 1 on, once;
// the retail editors drop Enter.
TEST_P(Pestana, FiltroDeTeclas) {
    const char sep = platform::RegionalEstacion().separadorDecimal;
    for (const FormaPestana forma : {FormaPestana::Estandar, FormaPestana::Retail}) {
        auto& w = Muestra(forma);
        auto& t = *w.tab;
        const bool retail = forma == FormaPestana::Retail;
        Filas(t.MSFlexGrid2, {{"9", "YERBA", "UN", ""}});
        t.MSFlexGrid2->setFocus();
        t.MSFlexGrid2->SetRow(1);
        t.MSFlexGrid2->SetCol(3);
        Espera();
        QTest::keyClick(t.MSFlexGrid2, Qt::Key_2);
        QTest::keyClicks(t.TxtEdit2, ".5.");
        EXPECT_EQ(t.TxtEdit2->text().toStdString(), std::string("2") + sep + "5");
        QTest::keyClick(t.TxtEdit2, Qt::Key_Escape);
        t.MSFlexGrid2->SetCol(0);
        Espera();
        QTest::keyClick(t.MSFlexGrid2, Qt::Key_A);
        QTest::keyClicks(t.TxtEdit2, ".,");
        EXPECT_EQ(t.TxtEdit2->text().toStdString(), "a.,");  // a code keeps what is typed
        int k = 13;
        t.Editor_KeyPress(t.TxtEdit2, k);
        EXPECT_EQ(k, retail ? 0 : 13);
        k = 13;
        t.Editor_KeyPress(t.txtEdit3, k);
        EXPECT_EQ(k, retail ? 0 : 13);
    }
}

// The component cost and where it goes, by form, mode, automatic cost and
// Pasar; a cost it changes is checked at once (the prices it gives show).
TEST_P(Pestana, CostoDeInsumosPorFormaYModo) {
    struct Caso {
        const char* nombre;
        FormaPestana forma;
        bool porcentaje, automatico, pasar;
        std::string costoAntes, clase;
        std::string costo, precio1, total;
        std::vector<std::string> validados;
        bool deshabilitados;
    };
    const auto E = FormaPestana::Estandar, R = FormaPestana::Retail;
    const std::vector<Caso> casos = {
        {"estandar automatico", E, false, true, false, "1", "1", M("200"), "", M("200"), {"Costo"}, false},
        {"estandar mismo importe", E, false, true, false, "200", "1", M("200"), "", M("200"), {}, false},
        {"estandar manual", E, false, false, false, "1", "1", "1", "", M("200"), {}, false},
        {"estandar porcentaje", E, true, true, false, "1", "1", M("25"), "", M("25"), {"Costo"}, false},
        {"retail aplica", R, false, true, true, "100", "1", "100", M("200"), M("200"), {"PRECIO1", "Costo"}, true},
        {"retail mismo importe", R, false, true, true, "200", "1", "200", M("200"), M("200"), {}, true},
        {"retail sin pasar", R, false, true, false, "100", "1", "100", "", M("200"), {}, false},
        {"retail manual", R, false, false, true, "100", "1", "100", "", M("200"), {}, false},
        {"retail clase sin campo", R, false, true, true, "100", "9", "100", "", M("200"), {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto& w = Crea(c.forma);
        auto& t = *w.tab;
        w.clase = c.clase;
        t.ChkInsumosPorPorcentaje->setChecked(c.porcentaje);
        if (!c.porcentaje) Filas(t.MSFlexGrid2, {{"9", "A", "UN", "1", "", "100" + S() + "00"}, {"10", "B", "UN", "2", "", "75"}});
        else Filas(t.MSFlexGrid2, {{"9", "A", "UN", "60"}, {"10", "B", "UN", "40"}});
        Filas(t.MSFlexGrid4, {{"EMBO", "E", "1", "0", "25"}});
        items::PonTextoControl(w.CampoEnlazado("Costo"), c.costoAntes);
        {
            const QSignalBlocker quieto(t.chkCosto);  // the box's own click is another case
            t.chkCosto->setChecked(c.automatico);
        }
        w.validados.clear();
        t.CalculaCostoConInsumos(c.pasar);
        EXPECT_EQ(t.lblCosto->text().toStdString(), c.total);
        EXPECT_EQ(w.T("CostoInsumos"), c.total);
        EXPECT_EQ(w.T("Costo"), c.costo);
        EXPECT_EQ(w.T("PRECIO1"), c.precio1);
        EXPECT_EQ(w.validados, c.validados);
        EXPECT_EQ(!w.CampoEnlazado("Costo")->isEnabled(), c.deshabilitados);
        if (c.forma == R) EXPECT_EQ(t.LblCalculoInsumos->text().toStdString(), "Calculo Insumos $ " + c.total);
    }
}

// The box's click shows the cost line and refreshes it, never applying it;
// "Aplicar" applies; Delete takes the removed row out of the cost and the
// percentage shown.
TEST_P(Pestana, CajaDeCostoAplicarYSupresion) {
    auto& w = Muestra(FormaPestana::Retail);
    auto& t = *w.tab;
    Filas(t.MSFlexGrid2, {{"9", "A", "UN", "1", "", "100"}, {"10", "B", "UN", "2", "", "75"}});
    items::PonTextoControl(w.CampoEnlazado("Costo"), "100");
    EXPECT_TRUE(t.lblCosto->isHidden());
    EXPECT_TRUE(t.LblCostoTitulo->isHidden());
    t.chkCosto->setChecked(true);
    EXPECT_FALSE(t.lblCosto->isHidden());
    EXPECT_FALSE(t.LblCostoTitulo->isHidden());
    EXPECT_EQ(t.lblCosto->text().toStdString(), M("175"));  // no tasks here
    EXPECT_EQ(w.T("PRECIO1"), "");  // the click only refreshes
    t.MuestraAplicar();
    EXPECT_FALSE(t.CmdAplicarCostosInsumos->isHidden());
    QTest::mouseClick(t.CmdAplicarCostosInsumos, Qt::LeftButton);
    EXPECT_EQ(w.T("PRECIO1"), M("175"));
    EXPECT_THAT(w.validados, ElementsAre("PRECIO1", "Costo"));
    // Delete on the second row: the cost follows the grid.
    t.MSFlexGrid2->setFocus();
    t.MSFlexGrid2->SetRow(2);
    Espera();
    QTest::keyClick(t.MSFlexGrid2, Qt::Key_Delete);
    Espera();
    EXPECT_EQ(t.MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(t.lblCosto->text().toStdString(), M("100"));
    EXPECT_EQ(w.T("CostoInsumos"), M("100"));
    // Unticked: the labels go, the cost stays.
    t.chkCosto->setChecked(false);
    EXPECT_TRUE(t.lblCosto->isHidden());
    t.MuestraAplicar();
    EXPECT_TRUE(t.CmdAplicarCostosInsumos->isHidden());
    EXPECT_TRUE(t.LblCalculoInsumos->isHidden());
    // Percentage mode: the switch shows the emptied grid's total, Delete the rest.
    t.ChkInsumosPorPorcentaje->setChecked(true);
    EXPECT_EQ(t.lblAcumPorcentaje->text().toStdString(), "0 %");
    Filas(t.MSFlexGrid2, {{"9", "A", "UN", "60"}, {"10", "B", "UN", "40"}});
    t.SumaPorcentajeInsumos();
    EXPECT_EQ(t.lblAcumPorcentaje->text().toStdString(), "100 %");
    t.MSFlexGrid2->setFocus();
    t.MSFlexGrid2->SetRow(1);
    Espera();
    QTest::keyClick(t.MSFlexGrid2, Qt::Key_Delete);
    Espera();
    EXPECT_EQ(t.lblAcumPorcentaje->text().toStdString(), "40 %");
}

// The retail load: components of existing articles only (no free-text line),
// once per reset, no price class; the tasks grid emptied before each reload.
TEST_P(Pestana, CargaRetailUnaVezPorReinicio) {
    Ejecuta("INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
            "VALUES ('KIT-CANASTA', 5, 'BORRADO', 'UN', 1, 3)");
    auto& w = Crea(FormaPestana::Retail);
    auto& t = *w.tab;
    w.codigo = "KIT-CANASTA";
    t.CargarInsumos();
    ASSERT_EQ(t.MSFlexGrid2->Rows(), 4);
    std::vector<std::string> codigos;
    for (int r = 1; r < 4; ++r) {
        codigos.push_back(t.MSFlexGrid2->TextMatrix(r, 0));
        EXPECT_EQ(t.MSFlexGrid2->TextMatrix(r, 4), "");
    }
    EXPECT_THAT(codigos, ElementsAre("9", "10", "11"));
    EXPECT_EQ(w.validados, std::vector<std::string>(3, "INSUMO_Cantidad"));
    EXPECT_EQ(w.actual, t.TxtEdit2);
    // Loaded again before a reset: nothing changes.
    t.MSFlexGrid2->SetTextMatrix(1, 1, "marcado");
    t.CargarInsumos();
    EXPECT_EQ(t.MSFlexGrid2->TextMatrix(1, 1), "marcado");
    // Tasks: a reload shows the article's two tasks, not three.
    t.CargaGrillaTareas();
    t.CargaGrillaTareas();
    EXPECT_EQ(t.MSFlexGrid4->Rows(), 3);
    EXPECT_THAT((std::vector<std::string>{t.MSFlexGrid4->TextMatrix(1, 0), t.MSFlexGrid4->TextMatrix(2, 0)}),
                testing::UnorderedElementsAre("EMBO", "ARMA"));
    // After the reset the components are read again.
    t.Inicializa();
    t.CargarInsumos();
    EXPECT_EQ(t.MSFlexGrid2->TextMatrix(1, 1), "YERBA MATE SUAVE 1KG");
}

TEST_P(Pestana, ImagenDeCadaForma) {
    for (const FormaPestana forma : {FormaPestana::Estandar, FormaPestana::Retail}) {
        auto& w = Muestra(forma);
        w.tab->chkCosto->setChecked(true);
        Espera();
        const std::string archivo = std::string(QUENDARIL_BUILD_DIR) + "/pestana_insumos_" +
                                    (forma == FormaPestana::Retail ? "retail" : "estandar") + "_" +
                                    (GetParam()[0] == 'C' ? "C" : "es_AR") + ".png";
        EXPECT_TRUE(w.grab().save(QString::fromStdString(archivo)));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, Pestana, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "es_AR"); });

}  // namespace
