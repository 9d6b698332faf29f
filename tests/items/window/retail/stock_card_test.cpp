// The retail window's stock card on "Datos": the first date and its filter,
// a movement's cells, the balances by deposit, lot and series, the
// reservations, the sections when nothing moved, the voucher of a row and
// its account; then on the window: titles, widths and yellow rows, nothing
// written, the card kept by another article's load and emptied by the
// clearing, and the Excel export read back. In the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <string>
#include <vector>

#include "controls/pagedgrid/xlsx_reader.h"
#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/clerk_harness.h"
#include "items/window/retail/stock_card_logic.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/formatting.h"
#include "session/session_config.h"
#include "session/value_helpers.h"
#include "support/env_guard.h"
#include "support/fake_program.h"
#include "support/locales.h"

namespace {

using items::ventana::ArmaFicha;
using items::ventana::ComprobanteDeFila;
using items::ventana::CuentaComprobanteFicha;
using items::ventana::DesdeFicha;
using items::ventana::FilaFicha;
using items::ventana::LeeFicha;
using itemstest::InteriorRetail;
using Fila = std::vector<std::string>;

// Retail codes are numbers: the window's code field takes digits.
const std::string kArt = "9001";

class FichaStock : public itemstest::VentanaRetail, public ::testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }

    static std::string K(const std::string& c) { return platform::suite::AnchoFijo(c, 25); }
    static std::string Doble(std::string t) {
        for (size_t i = t.find('\''); i != std::string::npos; i = t.find('\'', i + 2)) t.insert(i, 1, '\'');
        return t;
    }
    static std::string Lit(const std::optional<double>& v) { return v ? platform::suite::NumeroSQL(*v) : "NULL"; }
    static std::string Lit(const std::string& t) { return t.empty() ? "NULL" : "'" + t + "'"; }

    struct Mov {
        std::string fecha, deposito, tc, comprobante;
        std::optional<double> cantidad;
        std::optional<double> cantidadUD;
        std::string unidad;
        std::optional<double> precio;
        std::string lote, serie;
        int anulado = 0;
    };
    int secuencia_ = 0;
    void Movimiento(const std::string& articulo, const Mov& m) {
        Ejecuta("INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, IdComprobante, Secuencia, Cantidad, "
                "CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO) VALUES ('" +
                Doble(K(articulo)) + "', '" + m.fecha + "', " + Lit(m.deposito) + ", " + Lit(m.tc) + ", " +
                Lit(m.comprobante) + ", " + std::to_string(++secuencia_) + ", " + Lit(m.cantidad) + ", " +
                Lit(m.cantidadUD) + ", " + Lit(m.unidad) + ", " + Lit(m.precio) + ", " + Lit(m.lote) + ", " +
                Lit(m.serie) + ", " + std::to_string(m.anulado) + ")");
    }
    void Reserva(const std::string& articulo, const std::string& deposito, double cantidad) {
        Ejecuta("INSERT INTO STK_Reservas (IDARTICULO, IdDeposito, Cantidad) VALUES ('" + K(articulo) + "', '" +
                deposito + "', " + platform::suite::NumeroSQL(cantidad) + ")");
    }
    // The fixture of the card: one movement before the first date, the
    // first date itself, out, zero, missing quantity, an annulled one, a
    // box of ten entered in units, a series in deposit 2 that came and went.
    void Fixture() {
        Movimiento(kArt, {"20240229", "   1", "FC", "000100000001A", 7, 7, "UN", 100, "L1", ""});
        Movimiento(kArt, {"20240301", "   1", "FCC", "000300000010A", 5, 5, "UN", std::nullopt, "L1", ""});
        Movimiento(kArt, {"20240302", "   1", "FC", "000100000002B", -2.5, -2.5, "UN", 1234.5, "L1", ""});
        Movimiento(kArt, {"20240303", "   1", "AJ", "000100000003X", 0, 0, "UN", 0, "L1", ""});
        Movimiento(kArt, {"20240304", "   1", "AJ", "000100000004X", std::nullopt, std::nullopt, "UN", 0, "L1", ""});
        Movimiento(kArt, {"20240305", "   1", "FC", "000100000005B", -1, -1, "UN", 1234.5, "L1", "", 1});
        Movimiento(kArt, {"20240306", "   1", "FCC", "000300000011A", 1, 10, "CJ", std::nullopt, "L2", ""});
        Movimiento(kArt, {"20240307", "   2", "FCC", "000300000012A", 1, 1, "UN", std::nullopt, "", "S-1"});
        Movimiento(kArt, {"20240308", "   2", "FC", "000100000006B", -1, -1, "UN", 2000, "", "S-1"});
        Reserva(kArt, "   1", 3.5);
        Reserva(kArt, "   2", 0);
    }
    // "." stands for the station's decimal sign.
    static std::string L(std::string s) {
        for (char& c : s)
            if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
        return s;
    }
    static Fila Celdas(const FilaFicha& f) { return Fila(f.celdas.begin(), f.celdas.end()); }
    static std::vector<Fila> Celdas(const std::vector<FilaFicha>& filas) {
        std::vector<Fila> r;
        for (const auto& f : filas) r.push_back(Celdas(f));
        return r;
    }
    static std::vector<FilaFicha> Lee(const std::string& codigo, const std::string& desde) {
        return LeeFicha(database::gDBPrincipal(), codigo, DesdeFicha(desde, session::FechaServidor()),
                        platform::RegionalEstacion().separadorDecimal);
    }
    static Fila Saldos() { return {"", "", "Saldos en Uds", "", "", "", "", "", ""}; }
    static Fila Reservas() { return {"", "", "Reservas (Rtos/Ped.preparados)", "", "", "", "", "", ""}; }
    static Fila Vacia() { return Fila(9, ""); }
    // Quantities and amounts with the station's decimal sign.
    static std::vector<Fila> LocalesDe(std::vector<Fila> filas) {
        for (auto& f : filas)
            for (size_t c : {3, 4, 6}) f[c] = L(f[c]);
        return filas;
    }
    std::string C(int f, int c) const { return InteriorRetail::MSFlexGrid3(*w_)->TextMatrix(f, c); }
    // The code typed and the detail open (its pages are closed while the
    // window waits for a code), then the button.
    void CargaFicha(const std::string& codigo, const std::string& desde) {
        items::PonTextoControl(w_->txtFields[0], codigo);
        w_->DetalleOn(true);
        InteriorRetail::TxtDesde(*w_)->setText(QString::fromStdString(desde));
        InteriorRetail::CmdFicha(*w_)->click();
    }
};

// ---- Without a window ----

TEST_P(FichaStock, PrimeraFechaYFiltro) {
    const ado::DateTime servidor = ado::DateTime::FromParts(2026, 12, 15, 9, 30);
    const ado::DateTime treinta = ado::DateTime::FromParts(2026, 11, 15);
    struct Caso {
        const char* texto;
        ado::DateTime desde;
    } casos[] = {
        {"", treinta},
        {"Fecha Desde", treinta},
        {"05/03/2024", ado::DateTime::FromParts(2024, 3, 5)},
        {" 5/3/24 ", ado::DateTime::FromParts(2024, 3, 5)},
        {"05/03/2024 18:45", ado::DateTime::FromParts(2024, 3, 5)},  // the day, not its hour
        {"29/02/2024", ado::DateTime::FromParts(2024, 2, 29)},
        {"31/02/2024", treinta},  // no such day
        {"2024-13-01", treinta},
        {"ayer", treinta},
    };
    for (const auto& c : casos) EXPECT_EQ(DesdeFicha(c.texto, servidor), c.desde) << c.texto;
    // The filter holds the date in the one form both servers read, whatever
    // the station's date order; the code goes as a literal.
    const std::string sql = items::ventana::SentenciaMovimientosFicha(database::gDBPrincipal(), K("D'ANGELO"),
                                                                      DesdeFicha("05/03/2024", servidor));
    EXPECT_THAT(sql, testing::HasSubstr("Fecha >= '20240305'"));
    EXPECT_THAT(sql, testing::HasSubstr("'D''ANGELO"));
}

TEST_P(FichaStock, SinFechaTreintaDiasAntesDelServidor) {
    // The operation date configured does not move the server's date while
    // the server answers.
    Configura("FECHAOPERHASTA", "15/03/2021");
    session::gUtilizarFechaDia = true;
    const ado::DateTime hoy = ado::DateTime::Now().DatePart();
    const ado::DateTime desde = DesdeFicha("Fecha Desde", session::FechaServidor());
    session::gUtilizarFechaDia = false;
    EXPECT_LE(std::abs(desde.Ole() - (hoy.Ole() - 30)), 1.0);
    EXPECT_EQ(desde, desde.DatePart());
    // A movement 29 days old shows by default, one 31 days old does not.
    Movimiento(kArt, {ado::DateTime(hoy.Ole() - 29).ToSqlDate(), "   1", "FC", "000100000021B", -1, -1, "UN", 0, "", ""});
    Movimiento(kArt, {ado::DateTime(hoy.Ole() - 31).ToSqlDate(), "   1", "FC", "000100000022B", -1, -1, "UN", 0, "", ""});
    const auto filas = Lee(kArt, "");
    ASSERT_GE(filas.size(), 2u);
    EXPECT_EQ(filas[0].celdas[2], "000100000021B");
    EXPECT_EQ(filas[1].celdas[2], "Saldos en Uds");
}

TEST_P(FichaStock, MovimientosSaldosYReservas) {
    Fixture();
    const std::vector<Fila> esperado = LocalesDe({
        {"01/03/2024", "FCC", "000300000010A", "5", "", "UN  ", "0.00", "", ""},
        {"02/03/2024", "FC", "000100000002B", "", "2.5", "UN  ", "1234.50", "", ""},
        {"03/03/2024", "AJ", "000100000003X", "", "0", "UN  ", "0.00", "", ""},
        {"04/03/2024", "AJ", "000100000004X", "", "0", "UN  ", "0.00", "", ""},
        {"06/03/2024", "FCC", "000300000011A", "1", "", "CJ  ", "0.00", "", ""},
        {"07/03/2024", "FCC", "000300000012A", "1", "", "UN  ", "0.00", "", ""},
        {"08/03/2024", "FC", "000100000006B", "", "1", "UN  ", "2000.00", "", ""},
        Saldos(),
        // Every movement in force, the one before the first date included,
        // in the stock unit; the series that came and went stays at zero.
        {"DEPOSITO", "1", "SALDO", "9.50", "", "", "", "L1", ""},
        {"DEPOSITO", "1", "SALDO", "10.00", "", "", "", "L2", ""},
        {"DEPOSITO", "2", "SALDO", "0.00", "", "", "", "", "S-1"},
        Reservas(),
        {"DEPOSITO", "1", "SALDO", "3.50", "", "", "", "", ""},
    });
    const auto filas = Lee(kArt, "01/03/2024");
    EXPECT_EQ(Celdas(filas), esperado);
    for (size_t i = 0; i < filas.size(); ++i)
        EXPECT_EQ(filas[i].amarilla, filas[i].celdas[0] == "DEPOSITO") << "row " << i + 1;
}

TEST_P(FichaStock, SeccionesSinMovimientosEnElPeriodo) {
    Fixture();
    // Stock but nothing since the date: row 1 empty, the balances follow.
    EXPECT_EQ(Celdas(Lee(kArt, "01/01/2030")),
              LocalesDe({Vacia(), Saldos(), {"DEPOSITO", "1", "SALDO", "9.50", "", "", "", "L1", ""},
                         {"DEPOSITO", "1", "SALDO", "10.00", "", "", "", "L2", ""},
                         {"DEPOSITO", "2", "SALDO", "0.00", "", "", "", "", "S-1"}, Reservas(),
                         {"DEPOSITO", "1", "SALDO", "3.50", "", "", "", "", ""}}));
    // An article that never moved: the three sections empty.
    EXPECT_EQ(Celdas(Lee("NADA", "")), (std::vector<Fila>{Vacia(), Saldos(), Reservas()}));
    // No code: nothing read at all.
    EXPECT_EQ(Celdas(Lee("  ", "")), std::vector<Fila>{Vacia()});
    // Two movements, then the balances' heading on row 3.
    Movimiento("2MOV", {"20240401", "   1", "FCC", "000300000030A", 4, 4, "KG", std::nullopt, "", ""});
    Movimiento("2MOV", {"20240402", "   1", "FC", "000100000030B", -1, -1, "KG", 10, "", ""});
    const auto dos = Lee("2MOV", "01/04/2024");
    ASSERT_GE(dos.size(), 3u);
    EXPECT_EQ(dos[0].celdas[1], "FCC");
    EXPECT_EQ(dos[1].celdas[1], "FC");
    EXPECT_EQ(Celdas(dos[2]), Saldos());
    // A numeric code is read right-aligned, an apostrophe as a character.
    Movimiento("77", {"20240401", "   1", "FC", "000100000031B", -3, -3, "UN", 1, "", ""});
    Movimiento("D'ANGELO", {"20240401", "   1", "FC", "000100000032B", -3, -3, "UN", 1, "", ""});
    EXPECT_EQ(Lee(" 77", "01/04/2024")[0].celdas[2], "000100000031B");
    EXPECT_EQ(Lee("D'ANGELO", "01/04/2024")[0].celdas[2], "000100000032B");
}

TEST_P(FichaStock, ArmadoDeSecciones) {
    FilaFicha m;
    m.celdas[1] = "FC";
    FilaFicha s;
    s.amarilla = true;
    s.celdas[0] = "DEPOSITO";
    const auto filas = ArmaFicha({m, m}, {s}, {});
    ASSERT_EQ(filas.size(), 5u);
    EXPECT_EQ(filas[2].celdas[2], "Saldos en Uds");
    EXPECT_EQ(filas[3], s);
    EXPECT_EQ(filas[4].celdas[2], "Reservas (Rtos/Ped.preparados)");
    EXPECT_FALSE(filas[2].amarilla);
    EXPECT_FALSE(filas[4].amarilla);
}

TEST_P(FichaStock, ComprobanteYCuentaDeUnaFila) {
    struct Caso {
        const char* fecha;
        const char* tipo;
        const char* clave;
        std::optional<std::pair<std::string, std::string>> abre;
    } casos[] = {
        {"", "", "", std::nullopt},                                   // an empty row
        {"", "", "Saldos en Uds", std::nullopt},                      // a heading
        {"DEPOSITO", "1", "SALDO", std::nullopt},                     // a balance or reservation
        {"10/12/2026", " FC ", " 000300000077A ", std::pair{"FC", "000300000077A"}},
        {"11/03/2024", "fcc", "000300012345A", std::pair{"fcc", "000300012345A"}},
    };
    for (const auto& c : casos) {
        const auto r = ComprobanteDeFila(c.fecha, c.tipo, c.clave);
        ASSERT_EQ(r.has_value(), c.abre.has_value()) << c.tipo << " " << c.clave;
        if (r) {
            EXPECT_EQ(r->tc, c.abre->first);
            EXPECT_EQ(r->clave, c.abre->second);
        }
    }
    Ejecuta("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES ('FPC', '000300000099A', "
            "'2003', '20261101', 10)");
    Ejecuta("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES ('FC', '000300012345A', "
            "'2003', '20261101', 10)");
    struct Cuenta {
        const char* tc;
        const char* clave;
        const char* cuenta;
    } cuentas[] = {
        {"FCC", "000300012345A", "2001"},  // the demo's purchase invoice
        {"fcc", "000300012345A", "2001"},
        {"FPC", "000300000099A", "2003"},
        {"FC", "000300012345A", ""},       // other types pass no account
        {"FCC", "000300099999A", ""},      // not stored
        {"FCC", "0003'0012345A", ""},      // the key as a literal
    };
    for (const auto& c : cuentas)
        EXPECT_EQ(CuentaComprobanteFicha(database::gDBPrincipal(), {c.tc, c.clave}), c.cuenta) << c.tc << c.clave;
}

// ---- On the window ----

TEST_P(FichaStock, VentanaTitulosAnchosYAmarillo) {
    Fixture();
    auto& w = Abre();
    // The caption row and the first date set at start-up.
    QLabel* lbl = InteriorRetail::LblInsumos2(w);
    EXPECT_EQ(lbl->objectName().toStdString(), "LblInsumos(2)");
    EXPECT_EQ(lbl->text().toStdString(), "Ficha de Movimientos");
    EXPECT_TRUE(lbl->font().bold());
    EXPECT_EQ(InteriorRetail::CmdFicha(w)->text().toStdString(), "Cargar >>>");
    EXPECT_EQ(InteriorRetail::cmdVerComprobante(w)->text().toStdString(), "Ver comprobante");
    EXPECT_EQ(InteriorRetail::cmdExcelfh(w)->text().toStdString(), "Excel");
    const ado::DateTime hoy = session::FechaServidor().DatePart();
    EXPECT_EQ(InteriorRetail::TxtDesde(w)->text().toStdString(), ado::DateTime(hoy.Ole() - 30).ToDisplay());

    const auto tablas = itemstest::clerk::Fotografia(db_.path());
    CargaFicha(kArt, "01/03/2024");
    EXPECT_THAT(itemstest::clerk::Diferencias(tablas, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
    auto& g = *InteriorRetail::MSFlexGrid3(w);
    ASSERT_EQ(g.Rows(), 14);
    ASSERT_EQ(g.Cols(), 9);
    const char* titulos[] = {"Fecha", "Cpte.", "Numero", "Entradas", "Salidas", "Unid.", "Importe", "Nro.Lote",
                             "Nro.Serie"};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(C(0, c), titulos[c]);
    // Widths by letters: 12 for the date, amounts, lot and series, 6 for
    // the type and unit, 14 for the number.
    for (int c : {3, 4, 6, 7, 8}) EXPECT_EQ(g.ColWidth(c), g.ColWidth(0)) << c;
    EXPECT_EQ(g.ColWidth(5), g.ColWidth(1));
    EXPECT_GT(g.ColWidth(2), g.ColWidth(0));
    EXPECT_GT(g.ColWidth(0), g.ColWidth(1));
    EXPECT_EQ(C(2, 4), L("2.5"));
    EXPECT_EQ(C(9, 3), L("9.50"));
    // Balance and reservation rows yellow in every cell, the rest not.
    for (int f = 1; f < g.Rows(); ++f)
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(g.ColorDeCelda(f, c) == items::ventana::kAmarilloFicha, C(f, 0) == "DEPOSITO")
                << "row " << f << " col " << c;
    // No code: titles and one empty row.
    CargaFicha("", "01/03/2024");
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(C(0, 2), "Numero");
    for (int c = 0; c < 9; ++c) EXPECT_EQ(C(1, c), "");
    for (int c = 0; c < 9; ++c) EXPECT_NE(g.ColorDeCelda(1, c), items::ventana::kAmarilloFicha);
}

TEST_P(FichaStock, OtroArticuloLaDejaLaLimpiezaLaVacia) {
    auto& w = Abre();
    EnterCodigo("4");
    ASSERT_TRUE(itemstest::InteriorBase::ArticuloCargado(w));
    InteriorRetail::TxtDesde(w)->setText("01/10/2026");
    InteriorRetail::CmdFicha(w)->click();
    auto& g = *InteriorRetail::MSFlexGrid3(w);
    std::vector<std::string> antes;
    for (int f = 0; f < g.Rows(); ++f)
        for (int c = 0; c < 9; ++c) antes.push_back(C(f, c));
    // The demo's screws: four movements in force, the annulled line left out.
    EXPECT_EQ(C(1, 1), "IR");
    EXPECT_EQ(C(4, 2), "000300000077A");
    EXPECT_EQ(C(5, 2), "Saldos en Uds");
    EXPECT_EQ(InteriorRetail::TxtDesde(w)->text().toStdString(), "01/10/2026");
    EnterCodigo("14");
    ASSERT_EQ(platform::text::Trim(w.TextoCampo("IdArticulo")), "14");
    std::vector<std::string> despues;
    for (int f = 0; f < g.Rows(); ++f)
        for (int c = 0; c < 9; ++c) despues.push_back(C(f, c));
    EXPECT_EQ(despues, antes);
    // The clearing of a new page empties it.
    w.Inicializa();
    for (int f = 0; f < g.Rows(); ++f)
        for (int c = 0; c < 9; ++c) EXPECT_EQ(C(f, c), "") << f << " " << c;
}

TEST_P(FichaStock, ExcelComoLaGrilla) {
    Fixture();
    testsupport::EnvGuard temp("TEMP", carpeta_.path());
    testsupport::AbridorFalso abridor;
    auto& w = Abre();
    CargaFicha(kArt, "01/03/2024");
    InteriorRetail::cmdExcelfh(w)->click();
    const auto args = abridor.programa().Argumentos();
    ASSERT_TRUE(args && !args->empty()) << "the workbook was not opened";
    xlsxtest::Libro x(args->back());
    auto& g = *InteriorRetail::MSFlexGrid3(w);
    for (int f = 0; f < g.Rows(); ++f)
        for (int c = 0; c < 9; ++c) {
            const auto& celda = x(f + 1, c + 1);
            const std::string texto = C(f, c);
            // A date goes as the day's serial number, a number as a number,
            // a text without its trailing blanks.
            if (celda.tipo == xlsxtest::Celda::Tipo::Numero && c == 0)
                EXPECT_DOUBLE_EQ(celda.numero, session::TextoAFecha(texto).value_or(ado::DateTime()).Ole()) << f;
            else if (celda.tipo == xlsxtest::Celda::Tipo::Numero)
                EXPECT_DOUBLE_EQ(celda.numero, std::stod(platform::suite::NumeroNormalizado(texto))) << f << " " << c;
            else
                EXPECT_EQ(celda.texto, platform::text::Trim(texto)) << f << " " << c;
        }
    // Quantities and amounts go as numbers, codes and units as text.
    EXPECT_EQ(x(3, 5).tipo, xlsxtest::Celda::Tipo::Numero);
    EXPECT_DOUBLE_EQ(x(3, 5).numero, 2.5);
    EXPECT_DOUBLE_EQ(x(3, 7).numero, 1234.5);
    EXPECT_EQ(x(2, 3).texto, "000300000010A");
}

INSTANTIATE_TEST_SUITE_P(Locales, FichaStock, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace
