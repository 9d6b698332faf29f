// The retail window's price history on the page "Datos": layout, the 500
// newest rows, placement by list, the variation of each value against the
// earlier one of its column (one read of the history giving what the
// per-cell statement gives), the Excel export read back and a picture of the
// page; in the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "controls/pagedgrid/xlsx_reader.h"
#include "database/db_dll.h"
#include "items/window/clerk_harness.h"
#include "items/window/price_history_rules.h"
#include "items/window/window_fixture.h"
#include "platform/suite/numbers.h"
#include "platform/suite/system_info.h"
#include "platform/util/text.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "session/formatting.h"
#include "platform/util/regional.h"
#include "support/env_guard.h"
#include "support/locales.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using ado::Currency;
using items::ventana::TextoVariacion;

std::string L(std::string s) {
    for (char& c : s)
        if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
    return s;
}

// ---- The variation text ----

class Variacion : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
    }
    std::unique_ptr<platform::RegionalGuard> regional_;
};

TEST_P(Variacion, Tabla) {
    struct Caso {
        const char* valor;  // "." stands for the station's decimal sign
        std::optional<double> anterior;
        const char* texto;
    } casos[] = {
        {"125", 100, " (+ 20.00%)"},
        {"100", 125, " (- 25.00%)"},
        {"110", 100, " (+ 9.09%)"},
        {"100", 100, ""},                 // equal
        {"100.004", 100, " (+ 0.00%)"},   // 0.004: not 0 at four decimals
        {"100", 100.004, " (- 0.00%)"},
        {"100.00001", 100, ""},           // rounds to 0
        {"0", 100, ""},
        {"", 100, ""},
        {"abc", 100, ""},
        {"0.5", 0.25, " (+ 50.00%)"},     // below 1 with the station's sign
        {"125", std::nullopt, ""},        // nothing earlier
        {"-50", 100, " (+ 300.00%)"},
    };
    for (const auto& c : casos) {
        const std::optional<Currency> anterior =
            c.anterior ? std::optional<Currency>(Currency::FromDouble(*c.anterior)) : std::nullopt;
        EXPECT_EQ(TextoVariacion(L(c.valor), anterior), L(c.texto)) << c.valor;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, Variacion, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

// ---- The grid on the retail window ----

const std::string kHis = "HIS-1";

class HistorialRetail : public itemstest::VentanaRetail, public ::testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }

    // A history row of `codigo`; NULL where a value is not given.
    void Fila(const std::string& codigo, const std::string& fecha, const std::string& lista,
              const std::vector<std::optional<double>>& valores, const std::string& usuario = "PRUEBA") {
        std::string sql = "INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Impuestos, Moneda, idLista, "
                          "Observaciones, Costo, precio1, precio2, precio3, precio4, precio5, precio6, precio7, "
                          "precio8) VALUES ('" +
                          Codigo(codigo) + "', '" + fecha + "', '" + usuario + "', 0, '   1', '" + lista +
                          "', 'nota', ";
        for (size_t i = 0; i < 9; ++i) {
            if (i) sql += ", ";
            const auto v = i < valores.size() ? valores[i] : std::nullopt;
            sql += v ? std::to_string(*v) : "NULL";
        }
        Ejecuta(sql + ")");
    }
    static std::string Codigo(const std::string& c) {
        return c.find_first_not_of("0123456789") == std::string::npos
                   ? std::string(25 - c.size(), ' ') + c
                   : c + std::string(25 - c.size(), ' ');
    }
    // The code typed and the detail open (its tabs closed before), then the button.
    void Carga(const std::string& codigo) {
        items::PonTextoControl(w_->txtFields[0], codigo);
        w_->DetalleOn(true);
        InteriorBase::CmdPreciosHis(*w_)->click();
    }
    std::string C(int fila, int col) const { return InteriorBase::MSFlexGrid1(*w_)->TextMatrix(fila, col); }
};

TEST_P(HistorialRetail, SinHistorial) {
    auto& w = Abre();
    for (const std::string codigo : {"104", ""}) {
        Carga(codigo);
        auto& g = *InteriorBase::MSFlexGrid1(w);
        ASSERT_EQ(g.Rows(), 2) << codigo;
        ASSERT_EQ(g.Cols(), 15);
        const char* titulos[] = {"Fecha/Hora", "Costo", "Impuestos"};
        for (int c = 0; c < 3; ++c) EXPECT_EQ(C(0, c), titulos[c]);
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(C(0, n + 2), w.NOM_PCLASE(n));
        EXPECT_EQ(C(0, 11), "Moneda");
        EXPECT_EQ(C(0, 12), "Usuario");
        EXPECT_EQ(C(0, 13), "Observaciones");
        EXPECT_EQ(C(0, 14), "Lista");
        for (int c = 0; c < 15; ++c) EXPECT_EQ(C(1, c), "");
        // Widths: 20 letters for the date, 18 for the amounts, 12 for taxes.
        EXPECT_GT(g.ColWidth(0), g.ColWidth(1));
        EXPECT_GT(g.ColWidth(1), g.ColWidth(2));
        EXPECT_EQ(g.ColWidth(1), g.ColWidth(10));
        EXPECT_EQ(g.ColWidth(2), g.ColWidth(11));
    }
    EXPECT_EQ(InteriorBase::CmdPreciosHis(w)->text().toStdString(), "Cargar >>>");
    EXPECT_EQ(InteriorRetail::cmdexcelprecios(w)->text().toStdString(), "Excel");
    EXPECT_EQ(InteriorRetail::lblHistorial(w)->text().toStdString(), "Historial Cambios de Precios");
}

TEST_P(HistorialRetail, UbicacionYVariaciones) {
    // In ID order: a first row without a list, a list row whose cost differs,
    // a second row without a list, one of zeros, a later list row, and a row
    // with two earlier values to choose from.
    Fila(kHis, "2025-01-01T10:00:00", "", {100, 50, std::nullopt, 0});
    Fila(kHis, "2025-01-02T10:00:00", "   1", {999, 7, 7, 7, 80, 0.25});
    Fila(kHis, "2025-01-03T10:00:00", "", {125, 50, 40, 10});
    Fila(kHis, "2025-01-04T10:00:00", "", {0, 0});
    Fila(kHis, "2025-01-05T10:00:00", "   1", {1, 1, 1, 1, 100, 0.5});
    Fila(kHis, "2025-01-06T10:30:15", "", {100, 55, std::nullopt, std::nullopt, 5, 5});
    auto& w = Abre();
    Carga(kHis);
    ASSERT_EQ(InteriorBase::MSFlexGrid1(w)->Rows(), 7);
    const std::vector<std::vector<std::string>> esperado = {
        // newest first; columns 0 to 14
        // Amounts (cost, taxes, classes) in the window's form: two decimals.
        {"06/01/2025 10:30:15", "100.00 (- 25.00%)", "0.00", "55.00 (+ 9.09%)", "", "", "", "", "", "", "", "1",
         "PRUEBA", "nota", ""},
        {"05/01/2025 10:00:00", "", "0.00", "", "", "", "100.00 (+ 20.00%)", "0.50 (+ 50.00%)", "", "", "", "1",
         "PRUEBA", "nota", "1"},
        {"04/01/2025 10:00:00", "0.00", "0.00", "0.00", "", "", "", "", "", "", "", "1", "PRUEBA", "nota", ""},
        {"03/01/2025 10:00:00", "125.00 (+ 20.00%)", "0.00", "50.00", "40.00", "10.00", "", "", "", "", "", "1",
         "PRUEBA", "nota", ""},
        {"02/01/2025 10:00:00", "", "0.00", "", "", "", "80.00", "0.25", "", "", "", "1", "PRUEBA", "nota", "1"},
        {"01/01/2025 10:00:00", "100.00", "0.00", "50.00", "", "0.00", "", "", "", "", "", "1", "PRUEBA", "nota",
         ""},
    };
    for (int f = 1; f <= 6; ++f)
        for (int c = 0; c < 15; ++c)
            EXPECT_EQ(C(f, c), L(esperado[static_cast<size_t>(f - 1)][static_cast<size_t>(c)]))
                << "row " << f << " col " << c;
}

TEST_P(HistorialRetail, UnaLecturaDaLoQueDaCadaCelda) {
    // The yerba 119 of the demo: every value cell is its value and what the
    // per-cell statement of ObtenerPorcentajeVariacion gives for it.
    auto& w = Abre();
    const itemstest::clerk::Foto tablas = itemstest::clerk::Fotografia(db_.path());
    Carga("119");
    auto& g = *InteriorBase::MSFlexGrid1(w);
    ASSERT_EQ(g.Rows(), 13);
    // Loading the history writes nothing.
    EXPECT_THAT(itemstest::clerk::Diferencias(tablas, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
    ado::Recordset rs;
    rs.Open("SELECT ID, idLista, Costo, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8 FROM "
            "V_MV_PRECIOSHIS WHERE IDARTICULO = '" + Codigo("119") + "' ORDER BY FechaHora DESC",
            directa_);
    int variaciones = 0;
    for (int f = 1; !rs.Eof(); ++f, rs.MoveNext()) {
        std::string id = rs(0L).GetValue().AsText();
        std::string lista = platform::text::Trim(rs(1L).GetValue().AsText());
        for (int clase = 0; clase <= 8; ++clase) {
            const int col = clase == 0 ? 1 : clase + 2;
            const bool muestra = lista.empty() ? clase <= 3 : clase >= 4;
            const std::string celda = C(f, col);
            if (!muestra) {
                EXPECT_EQ(celda, "") << f << " " << col;
                continue;
            }
            // The amount as the window shows every amount: two decimals.
            std::string valor = session::FmtMoneda(rs(static_cast<long>(clase + 2)).GetValue().ToCurrency(), 2, false);
            std::string articulo = Codigo("119");
            std::string columna = items::ventana::ColumnaValor(clase);
            const std::string variacion = w.ObtenerPorcentajeVariacion(articulo, columna, id, valor, lista);
            EXPECT_EQ(celda, valor + variacion) << f << " " << col;
            if (!variacion.empty()) ++variaciones;
        }
    }
    EXPECT_GT(variaciones, 20);
    // A few by hand: the newest list row against the list's earlier 3300, the
    // newest own cost against 2900, the fall, the repeat.
    EXPECT_EQ(C(1, 6), L("4062.50 (+ 18.77%)"));
    EXPECT_EQ(C(2, 1), L("3250.00 (+ 10.77%)"));
    EXPECT_EQ(C(7, 1), L("2508.00 (- 5.26%)"));
    EXPECT_EQ(C(6, 6), L("3300.00"));
    EXPECT_EQ(C(8, 6), L("3350.00"));  // first of list 2, although list 1 had a value before
}

TEST_P(HistorialRetail, PorOdbcLaMismaGrilla) {
    // The same statements through the ODBC back end (the SQLite ODBC driver)
    // fill the same cells.
    auto& w = Abre();
    Carga("119");
    std::vector<std::string> embebida;
    for (int f = 0; f < InteriorBase::MSFlexGrid1(w)->Rows(); ++f)
        for (int c = 0; c < 15; ++c) embebida.push_back(C(f, c));
    auto& db = database::gDBPrincipal();
    const std::string antes = db.gCnn.ConnectionString();
    db.gCnn.Close();
    db.gCnn.Open("Driver=SQLite3;Database=" + db_.path() + ";");
    Carga("119");
    std::vector<std::string> odbc;
    for (int f = 0; f < InteriorBase::MSFlexGrid1(w)->Rows(); ++f)
        for (int c = 0; c < 15; ++c) odbc.push_back(C(f, c));
    db.gCnn.Close();
    db.gCnn.Open(antes);
    EXPECT_EQ(odbc, embebida);
    EXPECT_EQ(embebida.size(), 13u * 15u);
}

TEST_P(HistorialRetail, SoloLasQuinientasMasNuevas) {
    Ejecuta("BEGIN TRANSACTION");
    for (int i = 0; i < 520; ++i) {
        char fecha[32];
        std::snprintf(fecha, sizeof fecha, "2024-01-%02dT%02d:%02d:00", 1 + i / 60 / 24, (i / 60) % 24, i % 60);
        Fila(kHis, fecha, "", {100.0 + i}, "U" + std::to_string(i));
    }
    Ejecuta("COMMIT TRANSACTION");
    auto& w = Abre();
    Carga(kHis);
    ASSERT_EQ(InteriorBase::MSFlexGrid1(w)->Rows(), 501);
    EXPECT_EQ(C(1, 12), "U519");
    EXPECT_EQ(C(500, 12), "U20");
    // The oldest listed still compares with a row that is not listed.
    EXPECT_EQ(C(500, 1), L("120.00 (+ 0.83%)"));
}

TEST_P(HistorialRetail, OtroArticuloVacia) {
    auto& w = Abre();
    Carga("119");
    ASSERT_EQ(InteriorBase::MSFlexGrid1(w)->Rows(), 13);
    InteriorBase::VaciaHistorialPrecios(w);
    EXPECT_EQ(InteriorBase::MSFlexGrid1(w)->Rows(), 2);
    for (int c = 0; c < 15; ++c) EXPECT_EQ(C(1, c), "");
}

// Another article typed into the code field while "Datos" shows: its own
// history, never the rows of the article shown before.
TEST_P(HistorialRetail, OtroArticuloCargadoNoHeredaFilas) {
    auto& w = Abre();
    InteriorBase::ModificaPrecios(w) = true;
    EnterCodigo("119");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    w.SSTab1->setCurrentIndex(2);
    ASSERT_EQ(InteriorBase::MSFlexGrid1(w)->Rows(), 13);
    EnterCodigo("104");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(platform::text::Trim(w.TextoCampo("IdArticulo")), "104");
    EXPECT_EQ(InteriorBase::MSFlexGrid1(w)->Rows(), 2);
    for (int c = 0; c < 15; ++c) EXPECT_EQ(C(1, c), "") << c;
    // Away from "Datos", a load leaves no rows either.
    w.SSTab1->setCurrentIndex(0);
    EnterCodigo("119");
    w.SSTab1->setCurrentIndex(2);
    ASSERT_EQ(InteriorBase::MSFlexGrid1(w)->Rows(), 13);
    w.SSTab1->setCurrentIndex(0);
    EnterCodigo("104");
    EXPECT_EQ(InteriorBase::MSFlexGrid1(w)->Rows(), 2);
}

TEST_P(HistorialRetail, ConsultaQueFallaSeInforma) {
    Ejecuta("DROP TABLE V_MV_PRECIOSHIS");
    platform::ui::ScriptedOperator op;
    platform::ui::OperatorGuard guardia(op);
    op.AnswerMsgBox(platform::ui::vbIgnore).TextContains("Ha ocurrido el Siguiente Error");
    auto& w = Abre();
    Carga("119");
    EXPECT_EQ(InteriorBase::MSFlexGrid1(w)->Rows(), 2);
    EXPECT_EQ(C(0, 0), "Fecha/Hora");
    EXPECT_EQ(C(1, 0), "");
    // The standard window passes its failure over without a message.
    items::ventana::FrmMA_Articulos estandar;
    items::PonTextoControl(estandar.txtFields[0], "119");
    InteriorBase::CmdPreciosHis_Click(estandar);
    EXPECT_EQ(InteriorBase::MSFlexGrid1(estandar)->Rows(), 2);
    EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op.Leftover(), testing::IsEmpty());
}

TEST_P(HistorialRetail, ExcelLeido) {
    testsupport::EnvGuard temp("TEMP", carpeta_.path());
    const std::string antes = platform::suite::InfoSistema::AbridorDocumentos();
    const std::string abridor = carpeta_.file("abridor.sh");
    std::ofstream(abridor) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << carpeta_.file("abierto.tmp") << "'\n/bin/mv '"
                           << carpeta_.file("abierto.tmp") << "' '" << carpeta_.file("abierto.txt") << "'\n";
    std::filesystem::permissions(abridor, std::filesystem::perms::owner_all);
    platform::suite::InfoSistema::AbridorDocumentos() = abridor;
    auto& w = Abre();
    Carga("119");
    InteriorRetail::cmdexcelprecios(w)->click();
    const std::string salida = carpeta_.file("abierto.txt");
    for (int i = 0; i < 250 && !std::filesystem::exists(salida); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    platform::suite::InfoSistema::AbridorDocumentos() = antes;
    std::ifstream f(salida);
    ASSERT_TRUE(f) << "the workbook was not opened";
    std::stringstream ruta;
    ruta << f.rdbuf();
    xlsxtest::Libro x(ruta.str());
    EXPECT_EQ(x(1, 1).texto, "Fecha/Hora");
    EXPECT_EQ(x(1, 2).texto, "Costo");
    EXPECT_EQ(x(1, 15).texto, "Lista");
    // A value with its variation stays text; a bare amount is a number.
    EXPECT_EQ(x(3, 2).texto, L("3250.00 (+ 10.77%)"));
    EXPECT_EQ(x(2, 7).texto, L("4062.50 (+ 18.77%)"));
    EXPECT_EQ(x(2, 13).texto, "ADMIN");
    EXPECT_EQ(x(13, 2).tipo, xlsxtest::Celda::Tipo::Numero);
    EXPECT_DOUBLE_EQ(x(13, 2).numero, 2400);
}

TEST_P(HistorialRetail, ImagenDatos) {
    auto& w = Abre();
    w.resize(1100, 760);
    w.show();
    w.SSTab1->setCurrentIndex(2);
    Carga("119");
    EXPECT_TRUE(testsupport::GuardaFoto(w, "FrmMA_ArticulosSuper_Datos_" + QString(GetParam()[0] == 'C' ? "C" : "es_AR")));
    w.hide();
}

INSTANTIATE_TEST_SUITE_P(Locales, HistorialRetail, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace
