// The stock posting's window side: the same lines post alike on the window's
// articles grid and on a table in memory, as statements and at once; the
// posting's notice by default is the suite's notice window.
#include <gtest/gtest.h>

#include <QLabel>

#include <cstddef>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/ui/cell_table.h"
#include "platform/ui/flex_grid.h"
#include "session/progress_notice.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/stock/stock_posting_fixture.h"

namespace {

namespace ui = platform::ui;
using posteostocktest::LineaDeGrilla;
using Argumentos = vouchers::ClsCmnCptes::ArgumentosStock;

const std::string kMarca = "\xC3\xBF";  // the list mark of code 255

// Sequence, deposit, destination, lot, series, quantity and packages.
const std::vector<std::string> kResumen = {"Secuencia", "IdDeposito", "IDDEPOSITO_DESTINO",
                                           "RTRIM(LTRIM(NroLote))", "RTRIM(LTRIM(NroSerie))", "Cantidad", "CANT_BL"};

class PosteoEnVentana : public posteostocktest::ConPosteoEn {
protected:
    // Posts the window's grid, filled with the lines the table had before
    // any posting.
    void PosteaVentana(const std::string& tc, const std::string& nro, Argumentos& a,
                       const std::string& complemento = "0") {
        if (!grid_) grid_ = std::make_unique<ui::FlexGrid>();
        grid_->setObjectName("MSFlexGrid2");
        grid_->SetCols(inicial_.Cols());
        grid_->SetRows(inicial_.Rows());
        ui::CopiaCeldas(inicial_, *grid_);
        cls_->ActualizaStock(*grid_, tc, nro, complemento, a);
    }

    std::unique_ptr<ui::FlexGrid> grid_;
};

TEST_P(PosteoEnVentana, LaGrillaDeLaVentanaYLaTablaEnMemoriaPosteanIgual) {
    Cuenta(1, "1.1.6.03");
    Cuenta(2, "5.1.02");
    // Lots, a line in another unit, series, sizes; blank cells the row fills in.
    const std::vector<LineaDeGrilla> lineas = {
        {{0, "1"}, {8, "10"}, {5, "CJ"}, {44, "UN"}, {23, "1"}, {24, "|L1" + kMarca + "|L2|"}, {25, "|4|6|"},
         {41, "4"}, {91, "1"}},
        {{0, "2"}, {8, Num("1.5")}, {6, "2"}, {11, "kg"}, {41, "9"}, {67, Num("2.75")}, {37, "OC  000100000801X"}},
        {{0, "3"}, {8, "2"}, {22, "1"}, {24, "|S1|S2|"}, {25, "|S1|S2|"}},
        {{0, "5"}, {8, "3"}, {64, "1"}, {24, "|ROJO" + kMarca + "38|"}, {25, "|3|"}},
    };
    // The statement text with its recording time left out: the two postings
    // may fall in different seconds.
    auto sinHora = [](const std::string& texto) {
        static const std::regex hora("'\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}'");
        return std::regex_replace(texto, hora, "'<hora>'");
    };
    auto celdas = [](const ui::GrillaCeldas& g) {
        std::vector<std::string> r;
        for (int f = 0; f < g.Rows(); ++f)
            for (int c = 0; c < g.Cols(); ++c) r.push_back(g.TextMatrix(f, c));
        return r;
    };
    struct Caso {
        const char* tc;
        bool sentencias;
        const char* nroTabla;
        const char* nroVentana;
        std::size_t filas;  // an exit's series take no quantity: none of theirs
    };
    for (const Caso& c : {Caso{"IR", true, "000100000880X", "000100000881X", 6},
                          Caso{"RM", true, "000100000882X", "000100000883X", 4},
                          Caso{"IR", false, "000100000884X", "000100000885X", 6}}) {
        SCOPED_TRACE(std::string(c.tc) + (c.sentencias ? " en sentencias" : " inmediato"));
        Grilla(lineas);
        Argumentos a = Args(), b = Args();
        a.GeneraSentenciaSQL = b.GeneraSentenciaSQL = c.sentencias;
        a.TcOrigen = b.TcOrigen = a.ComprobanteOrigen = b.ComprobanteOrigen = "ELDELGRID";
        a.IdMotivoStock = b.IdMotivoStock = "";
        Postea(c.tc, c.nroTabla, a);
        PosteaVentana(c.tc, c.sentencias ? c.nroTabla : c.nroVentana, b);
        ASSERT_FALSE(a.HayError);
        ASSERT_FALSE(b.HayError);
        EXPECT_EQ(celdas(tabla_), celdas(*grid_));
        EXPECT_EQ(sinHora(a.SqlTemp), sinHora(b.SqlTemp));
        EXPECT_EQ(a.TcOrigen + "|" + a.ComprobanteOrigen + "|" + a.IdMotivoStock,
                  b.TcOrigen + "|" + b.ComprobanteOrigen + "|" + b.IdMotivoStock);
        if (c.sentencias) {
            ASSERT_TRUE(CorreLote(a.SqlTemp));
            EXPECT_EQ(Movimientos(c.tc, c.nroTabla, kResumen).size(), c.filas);
        } else {
            const auto filas = Movimientos(c.tc, c.nroTabla, kResumen);
            EXPECT_EQ(filas.size(), c.filas);
            EXPECT_EQ(filas, Movimientos(c.tc, c.nroVentana, kResumen));
            EXPECT_EQ(Asiento(c.tc, std::string(c.nroTabla).substr(4, 8)),
                      Asiento(c.tc, std::string(c.nroVentana).substr(4, 8)));
            EXPECT_FALSE(Asiento(c.tc, std::string(c.nroTabla).substr(4, 8)).empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BackEndsYLocales, PosteoEnVentana,
                         testing::Combine(testing::Bool(), testing::Values("C", "es_AR.UTF-8")),
                         posteostocktest::NombreParametro);

TEST(AvisoDelPosteo, ElDeLaSesionEsLaVentanaDeAvisos) {
    auto& aviso = vouchers::ClsCmnCptes::AvisoDeLaSesion();
    aviso.Inicio("Grabando Stock....");
    ASSERT_NE(session::gCartel().Ventana(), nullptr);
    aviso.Muestra("Grabando Stock...", "1  TORNILLO", "1 de 2");
    const auto& lineas = session::gCartel().Ventana()->LblCtrol;
    EXPECT_EQ(lineas[0]->text().toStdString(), "Grabando Stock...");
    EXPECT_EQ(lineas[1]->text().toStdString(), "1  TORNILLO");
    EXPECT_EQ(lineas[2]->text().toStdString(), "1 de 2");
    aviso.Cierra();
    EXPECT_EQ(session::gCartel().Ventana(), nullptr);
}

}  // namespace
