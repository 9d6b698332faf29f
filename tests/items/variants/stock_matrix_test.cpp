// The variants' stock matrix: sizes across, colours down, summed stocks;
// spare rows, colour cells, a rebuild for another parent and the export read
// back from the workbook.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "controls/pagedgrid/xlsx_reader.h"
#include "items/variants/variants_fixture.h"
#include "platform/suite/system_info.h"
#include "platform/ui/flex_grid.h"

namespace {

using testing::ElementsAre;

class MatrizStock : public variantstest::VentanaVariantes {
protected:
    void SetUp() override {
        VentanaVariantes::SetUp();
        Ejecuta("DELETE FROM Stk_Stock_UDKG");
    }
    void Stock(const std::string& codigo, const std::string& deposito, double cantidad) {
        Ejecuta("INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES (" + Lit(K(codigo)) + ", " +
                Lit(deposito) + ", " + std::to_string(cantidad) + ")");
    }
    // The matrix's rows as "col0|col1|...".
    std::vector<std::string> Matriz() const {
        std::vector<std::string> r;
        const auto& g = *w_->MSFlexGrid2;
        for (int f = 0; f < g.Rows(); ++f) {
            std::string s;
            for (int c = 0; c < g.Cols(); ++c) s += (c ? "|" : "") + platform::text::Trim(g.TextMatrix(f, c));
            r.push_back(s);
        }
        return r;
    }
    long ColorFila(int fila) {
        w_->MSFlexGrid2->SetRow(fila);
        w_->MSFlexGrid2->SetCol(0);
        return w_->MSFlexGrid2->CellBackColor();
    }
};

// Variants that differ only in sex add up on their cell; one without a
// stock row shows 0; a colour outside the catalogue lands in the first spare
// row; a size outside it is not written; the colour column is painted unless
// its colour is 0 or the button face.
TEST_F(MatrizStock, CellsHoldTheSummedStockOfTheirVariants) {
    Remera();
    Color("GRIS", 5, 986895);
    Variante({"REM01|H|1|3", "H", "S", "ROJO"});
    Variante({"REM01|H|1|9", "H", "S", ""});
    Variante({"REM01|H|9|1", "H", "", "BLANCO"});
    Stock("REM01|H|1|3", "   1", 5);
    Stock("REM01|H|1|3", "   2", 2);
    Stock("REM01|M|1|3", "   1", 7.5);
    Stock("REM01|H|2|1", "   1", 3);
    Stock("REM01|H|1|9", "   2", 4);
    Stock("REM01|H|9|1", "   2", 99);
    Abre("REM01", "REMERA LISA");
    w_->SSTab1->setCurrentIndex(4);
    EXPECT_FALSE(w_->cmdExcel->isHidden());
    // Sizes by name: L M S XL; colours as the catalogue returns them. The
    // T-shirt's REM01|M|2|3, stored without defaults, has its cell by its code.
    EXPECT_THAT(Matriz(), ElementsAre("|L|M|S|XL", "BLANCO|0|3||", "NEGRO||0||", "ROJO||0|" + ado::Value(14.5).ToString() + "|", "AZUL||||0",
                                      "GRIS||||", "|||4|", "||||"));
    EXPECT_EQ(ColorFila(1), 16777215);
    EXPECT_EQ(ColorFila(2), -1);
    EXPECT_EQ(ColorFila(3), 255);
    EXPECT_EQ(ColorFila(5), -1);
    EXPECT_EQ(w_->queFila(" rojo "), 3);
    EXPECT_EQ(w_->queColumna("xl"), 4);
    EXPECT_EQ(w_->queColumna("XXL"), 0);
    EXPECT_DOUBLE_EQ(w_->obtnerStock("REM01|H|1|3"), 7);
    EXPECT_DOUBLE_EQ(w_->obtnerStock("NADA"), 0);
}

// Two variants on one cell, one stored without its default size (its size
// and colour come from its code): the cell shows their sum before a save and
// after it, however often it is drawn; the colour names legible on their colours.
TEST_F(MatrizStock, ACellShowsTheSameSumBeforeAndAfterASave) {
    Remera();
    Variante({"REM01|H|2|3", "H", "M", "ROJO"});
    Stock("REM01|M|2|3", "   1", 5);
    Stock("REM01|H|2|3", "   2", 2);
    Abre("REM01", "REMERA LISA");
    const auto celda = [this] { return platform::text::Trim(w_->MSFlexGrid2->TextMatrix(w_->queFila("ROJO"), w_->queColumna("M"))); };
    w_->SSTab1->setCurrentIndex(4);
    EXPECT_EQ(celda(), "7");
    w_->MostrarStock();
    EXPECT_EQ(celda(), "7");
    // An edit saved, then the matrix drawn again.
    w_->SSTab1->setCurrentIndex(3);
    w_->MSFlexGrid1->SetTextMatrix(1, 3, "REMERA LISA BLANCA");
    Aviso("Grabado correctamente!");
    w_->cmdGrabarArticulos->click();
    w_->SSTab1->setCurrentIndex(4);
    EXPECT_EQ(celda(), "7");
    // Black or white text, whichever contrasts more with the colour.
    auto texto = [this](int fila) {
        w_->MSFlexGrid2->SetRow(fila);
        w_->MSFlexGrid2->SetCol(0);
        return w_->MSFlexGrid2->CellForeColor();
    };
    EXPECT_EQ(texto(w_->queFila("ROJO")), 0);
    EXPECT_EQ(texto(w_->queFila("AZUL")), 16777215);
    EXPECT_EQ(texto(w_->queFila("BLANCO")), 0);
    EXPECT_EQ(texto(w_->queFila("NEGRO")), -1);  // no colour of its own: the grid's
}

// Rebuilt for another parent in the same window: nothing of the first
// parent's cells stays.
TEST_F(MatrizStock, RebuildForAnotherParentLeavesNothingOfTheFirst) {
    Remera();
    Stock("REM01|H|2|1", "   1", 3);
    Articulo("CAM", "CAMISA", "UN");
    Variante({"CAM|U|4|2", "U", "XL", "NEGRO"});
    Stock("CAM|U|4|2", "   1", 8);
    Abre("REM01", "REMERA LISA");
    w_->MostrarStock();
    EXPECT_EQ(platform::text::Trim(w_->MSFlexGrid2->TextMatrix(1, 2)), "3");
    w_->pCodArtPadre = "CAM";
    w_->MostrarStock();
    EXPECT_THAT(Matriz(), ElementsAre("|L|M|S|XL", "BLANCO||||", "NEGRO||||8", "ROJO||||", "AZUL||||", "||||",
                                      "||||"));
}

// No variant with a size: only the headers.
TEST_F(MatrizStock, WithoutVariantsOnlyTheHeadersShow) {
    CatalogosDemo();
    Articulo("LISO", "LISO", "UN");
    Abre("LISO", "LISO");
    w_->MostrarStock();
    EXPECT_THAT(Matriz(), ElementsAre("|L|M|S|XL", "BLANCO||||", "NEGRO||||", "ROJO||||", "AZUL||||", "||||",
                                      "||||"));
}

// "Exportar Excel": the matrix in a workbook handed to the desktop's opener.
TEST_F(MatrizStock, ExportWritesTheMatrixToAWorkbook) {
    Remera();
    Stock("REM01|M|1|3", "   1", 6);
    testsupport::EnvGuard temp("TEMP", carpeta_.path());
    const std::string antes = platform::suite::InfoSistema::AbridorDocumentos();
    const std::string abridor = carpeta_.file("abridor.sh");
    std::ofstream(abridor) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << carpeta_.file("abierto.tmp") << "'\n/bin/mv '"
                           << carpeta_.file("abierto.tmp") << "' '" << carpeta_.file("abierto.txt") << "'\n";
    std::filesystem::permissions(abridor, std::filesystem::perms::owner_all);
    platform::suite::InfoSistema::AbridorDocumentos() = abridor;
    Abre("REM01", "REMERA LISA");
    w_->MostrarStock();
    w_->cmdExcel->click();
    const std::string salida = carpeta_.file("abierto.txt");
    for (int i = 0; i < 250 && !std::filesystem::exists(salida); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    platform::suite::InfoSistema::AbridorDocumentos() = antes;
    std::ifstream f(salida);
    std::string ruta;
    std::getline(f, ruta);
    ASSERT_FALSE(ruta.empty());
    xlsxtest::Libro x(ruta);
    EXPECT_EQ(x(1, 2).texto, "L");
    EXPECT_EQ(x(1, 5).texto, "XL");
    EXPECT_EQ(x(4, 1).texto, "ROJO");
    EXPECT_EQ(x(4, 4).numero, 6);
}

}  // namespace
