// The Excel exports over the demo database: every workbook is read back cell
// by cell (xlsx_reader.h). A statement's result with its titles, formats,
// fills and totals; where the workbook goes (replacing a file, or opened by a
// fake desktop opener); a flex grid; the paged grid's own export with its
// cancel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include <sqlite3.h>

#include "controls/pagedgrid/bv_db_grid.h"
#include "controls/pagedgrid/excel_export.h"
#include "controls/pagedgrid/xlsx_reader.h"
#include "platform/suite/system_info.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/regional.h"
#include "session/config_fixture.h"
#include "session/progress_notice.h"
#include "session/value_helpers.h"
#include "support/env_guard.h"

namespace {

namespace pg = controls::pagedgrid;
using platform::ui::vbExclamation;
using platform::ui::vbOK;
using xlsxtest::Celda;
using T = xlsxtest::Celda::Tipo;

// The expected value of a date cell: whole days counted from 1899-12-30, with the time as a
// fraction. 5 March 2024 is 45356, and 10:30 adds 0.4375.
double Serie(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return ado::DateTime::FromParts(y, m, d, h, mi, s).Ole();
}

// Day and month with two digits, such as "05/03", the form in which the exports write the date
// beside the title.
std::string DiaMes(const ado::DateTime& d) {
    const auto p = d.ToParts();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d", p.day, p.month);
    return buf;
}

// The demo database with a table of 40 movements, a temporary folder of its
// own and a fake desktop opener that writes the path it was given.
class Exportacion : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        // TEMP points to the test's own folder, so workbooks made for preview land where
        // Temporales and the opener checks can see them. The guard sits in an optional so that
        // TearDown can end it before the base fixture closes.
        temp_.emplace("TEMP", carpeta_.path());
        abridorAntes_ = platform::suite::InfoSistema::AbridorDocumentos();
        const std::string abridor = carpeta_.file("abridor.sh");
        // The script writes the path to abierto.tmp and then renames it. Abierto waits only for
        // abierto.txt to exist, so without the rename it could read a path that is half written.
        std::ofstream(abridor) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << carpeta_.file("abierto.tmp") << "'\n/bin/mv '"
                               << carpeta_.file("abierto.tmp") << "' '" << carpeta_.file("abierto.txt") << "'\n";
        // The script needs execute permission, or it could not be started as a program.
        std::filesystem::permissions(abridor, std::filesystem::perms::owner_all);
        platform::suite::InfoSistema::AbridorDocumentos() = abridor;
        // The progress interval is shared state that some tests set to zero, so it is saved here
        // and restored in TearDown.
        intervaloAntes_ = pg::IntervaloProgreso();

        // The columns cover the kinds of value that get a format of their own: amounts, dates,
        // times, plain text, and text that holds a date.
        Ejecuta("CREATE TABLE XL_MOVIMIENTOS (Numero int NOT NULL, Codigo varchar(20) NULL, Nombre varchar(60) NULL, "
                "Importe money NULL, Precio numeric(18,4) NULL, Alta datetime NULL, Hora datetime NULL, "
                "Nota varchar(20) NULL, Vence varchar(10) NULL, FhUltimoCosto datetime NULL)");
        Ejecuta("BEGIN TRANSACTION");
        for (int i = 1; i <= 40; ++i) {
            const std::string n = std::to_string(i);
            // Record 4, for instance, has 40.5 as its amount. Hora uses the day 1899-12-30, which
            // is day zero, so only the time counts.
            Ejecuta("INSERT INTO XL_MOVIMIENTOS VALUES (" + n + ", 'C" + n + "', 'MOVIMIENTO " + n + "', " +
                    std::to_string(i * 10) + ".5, 1.25, '20240101', '1899-12-30T08:00:00', 'N" + n +
                    "', '01/02/2024', '20240101')");
        }
        // Records 1 to 3 hold the values that matter.
        Ejecuta("UPDATE XL_MOVIMIENTOS SET Codigo = '0012', Nombre = 'Muñoz d''Ávila', Importe = 0, Precio = 0, "
                "Alta = '20240305', Hora = '1899-12-30T10:30:00', Nota = '=1+1', Vence = '05/03/2024', "
                "FhUltimoCosto = '2024-03-05T10:30:00' WHERE Numero = 1");
        // Record 2 has one Null, Nota, and record 3 has two, Precio and Alta. The tests that count
        // the occupied cells of a row depend on these numbers.
        Ejecuta("UPDATE XL_MOVIMIENTOS SET Importe = 1234.5, Alta = '2024-03-05T10:30:15', Nota = NULL, "
                "Vence = '5/3/2024', Codigo = '   X9  ' WHERE Numero = 2");
        Ejecuta("UPDATE XL_MOVIMIENTOS SET Importe = -12.3456, Precio = NULL, Alta = NULL WHERE Numero = 3");
        Ejecuta("COMMIT TRANSACTION");
    }
    void TearDown() override {
        pg::IntervaloProgreso() = intervaloAntes_;
        platform::suite::InfoSistema::AbridorDocumentos() = abridorAntes_;
        // Closes the progress notice in case a test ended with it open, so that the next one does
        // not find it.
        session::gCartel().CartelCerrar();
        temp_.reset();
        ConBaseDeDatos::TearDown();
    }

    // Numero AS ID is left out; Numero AS Id is kept.
    static std::string Consulta(const std::string& donde = "") {
        // Eleven fields are selected and ten exported, so Codigo is sheet column 1, Importe 3 and
        // Id 10. `donde` is joined straight to the table name and must start with a blank.
        return "SELECT Numero AS ID, Codigo, Nombre, Importe, Precio, Alta, Hora, Nota, Vence, FhUltimoCosto, "
               "Numero AS Id FROM XL_MOVIMIENTOS" + donde + " ORDER BY Numero";
    }

    // What the fake opener was given, waiting for it up to five seconds.
    std::optional<std::string> Abierto(int esperaMs = 5000) {
        const std::string salida = carpeta_.file("abierto.txt");
        // Looks every 20 ms: 250 times by default, or 15 times with the 300 ms used where nothing
        // should be opened. The output file stays once written, so a test that opens a second
        // workbook must remove it first.
        for (int i = 0; i < esperaMs / 20 && !std::filesystem::exists(salida); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream f(salida);
        if (!f) return std::nullopt;
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // Files in the temporary folder that are neither the opener nor its output.
    std::vector<std::string> Temporales() const {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::directory_iterator(carpeta_.path())) {
            const std::string n = e.path().filename().string();
            // rfind with position 0 tests whether the name starts with the prefix. Destination
            // files are left out too, which is why the tests give them names that begin with
            // "dest". Whatever remains is a leftover of the export.
            if (n.rfind("abridor", 0) != 0 && n.rfind("abierto", 0) != 0 && n.rfind("dest", 0) != 0) r.push_back(n);
        }
        return r;
    }

    testsupport::TestFolder carpeta_;
    std::optional<testsupport::EnvGuard> temp_;
    std::string abridorAntes_;
    std::chrono::milliseconds intervaloAntes_{};
};

// The main check of the statement export: a named destination, no title, and all 40 records. The
// header is in row 1, the records in rows 2 to 41 and the totals in row 42.
TEST_F(Exportacion, ResultadoCeldaPorCelda) {
    const std::string destino = carpeta_.file("destino.xlsx");
    pg::ExportarExcelPorRS(Consulta(), false, "", "", destino, nullptr, 0, "Importe, Numero,Importe,Precio");
    EXPECT_FALSE(Abierto(300)) << "a named workbook is saved, not opened";
    // The named workbook must be the only file left; no working file may stay in the temporary
    // folder.
    EXPECT_THAT(Temporales(), testing::IsEmpty());
    xlsxtest::Libro x(destino);
    EXPECT_THAT(x.hojas, testing::ElementsAre("Hoja1", "Hoja2"));

    // Header row 1: every field but "ID", "Id" kept.
    const std::vector<std::string> titulos = {"Codigo", "Nombre", "Importe", "Precio", "Alta",
                                              "Hora",   "Nota",   "Vence",   "FhUltimoCosto", "Id"};
    // The colours are written as alpha, red, green and blue, so the header is white on blue.
    for (int c = 1; c <= 10; ++c) {
        const Celda& h = x(1, c);
        EXPECT_EQ(h.tipo, T::Texto);
        EXPECT_EQ(h.texto, titulos[static_cast<size_t>(c - 1)]);
        EXPECT_EQ(h.relleno, "FF0000FF");
        EXPECT_EQ(h.colorFuente, "FFFFFFFF");
        EXPECT_TRUE(h.negrita && h.borde);
    }
    // Ten fields are exported, so there is no cell at all in the eleventh column.
    EXPECT_EQ(x(1, 11).tipo, T::Ninguna);

    // Record 1 in row 2 (no fill), record 2 in row 3 (grey).
    struct Caso {
        long fila;
        int col;
        // Two kinds of blank are told apart. A Null from the database gives Vacia, a cell without
        // value that still has its format, while a position where nothing was written gives
        // Ninguna.
        T tipo;
        std::string texto;
        double numero;
        std::string formato;
    } casos[] = {
        {2, 1, T::Texto, "0012", 0, "@"},
        {2, 2, T::Texto, "Muñoz d'Ávila", 0, "@"},
        {2, 3, T::Numero, "", 0, "#,##0.00"},  // a zero amount is a number
        {2, 4, T::Numero, "", 0, "#,##0.00"},
        {2, 5, T::Numero, "", Serie(2024, 3, 5), "dd/mm/yyyy"},
        {2, 6, T::Numero, "", 0.4375, "hh:mm:ss"},
        {2, 7, T::Texto, "=1+1", 0, "@"},  // a text, not a formula
        {2, 8, T::Numero, "", Serie(2024, 3, 5), "dd/mm/yyyy"},  // style 103 text
        {2, 9, T::Numero, "", Serie(2024, 3, 5), "dd/mm/yyyy"},  // FhUltimoCosto: the date alone
        {2, 10, T::Numero, "", 1, "General"},
        {3, 1, T::Texto, "X9", 0, "@"},  // trimmed
        {3, 3, T::Numero, "", 1234.5, "#,##0.00"},
        {3, 5, T::Numero, "", Serie(2024, 3, 5, 10, 30, 15), "dd/mm/yyyy hh:mm:ss"},  // date and time
        {3, 7, T::Vacia, "", 0, "@"},                                                   // Null
        {3, 8, T::Texto, "5/3/2024", 0, "@"},  // not wholly dd/mm/yyyy
        {4, 3, T::Numero, "", -12.3456, "#,##0.00"},
        {4, 4, T::Vacia, "", 0, "#,##0.00"},
        {4, 5, T::Vacia, "", 0, "@"},
        {41, 10, T::Numero, "", 40, "General"},
    };
    for (const auto& c : casos) {
        const Celda& celda = x(c.fila, c.col);
        SCOPED_TRACE(std::to_string(c.fila) + "," + std::to_string(c.col));
        EXPECT_EQ(celda.tipo, c.tipo);
        // Text and number are compared only for cells of that type, so the fillers in the table
        // for the other kinds are not checked.
        if (c.tipo == T::Texto) {
            EXPECT_EQ(celda.texto, c.texto);
        }
        if (c.tipo == T::Numero) {
            EXPECT_NEAR(celda.numero, c.numero, 1e-9);
        }
        // The format is checked for empty cells too. A Null amount keeps the amount format, but a
        // Null date has the text format "@", as record 3 shows.
        EXPECT_EQ(celda.formato, c.formato);
        // The grey fill follows the sheet row and not the record number: odd rows are grey, so
        // record 2 in row 3 has it and record 1 in row 2 does not.
        EXPECT_EQ(celda.relleno, c.fila % 2 == 1 ? "FFC0C0C0" : "");
    }
    // Totals: "Importe" twice and "Precio"; " Numero" (with its blank) is no field.
    const Celda& suma = x(42, 3);
    EXPECT_EQ(suma.tipo, T::Formula);
    // The range covers the records alone, from the row after the header to the row before the
    // total.
    EXPECT_EQ(suma.texto, "=SUM(C2:C41)");
    EXPECT_TRUE(suma.negrita);
    double esperado = 0 + 1234.5 - 12.3456;
    // Records 1 to 3 give 1222.1544 and records 4 to 40 give 8158.5, so the total is 9380.6544.
    // The cell must carry this result as well as the formula.
    for (int i = 4; i <= 40; ++i) esperado += i * 10 + 0.5;
    EXPECT_NEAR(suma.numero, esperado, 1e-6);
    EXPECT_EQ(x(42, 4).texto, "=SUM(D2:D41)");
    // Importe is named twice in the list but gets a single total, so the row has two occupied
    // cells.
    EXPECT_EQ(x.Ocupadas(42), 2);
    EXPECT_EQ(x.UltimaFila(), 42);
    // Dates were written: every column fitted to its longest text.
    ASSERT_EQ(x.anchos.count(2), 1u);
    EXPECT_GT(x.anchos[2], x.anchos[1]);  // "MOVIMIENTO 40" against "Codigo"
    // "MOVIMIENTO 40" has 13 characters, and the column must be at least that wide.
    EXPECT_GE(x.anchos[2], 13);
}

TEST_F(Exportacion, LineasDeTituloYFilaDelEncabezado) {
    // This export takes its date from the server. The paged grid's own export, tested further
    // down, uses the station's clock.
    const std::string hoy = DiaMes(session::FechaServidor());
    struct Caso {
        std::string titulo, titulo1;
        // The header row is 1 plus the number of title lines that have text. An empty first title
        // leaves no gap: the second line then moves up to row 1.
        long encabezado;
    } casos[] = {{"", "", 1}, {"Movimientos", "", 2}, {"Movimientos", "Sucursal Centro", 3}, {"", "Solo segunda", 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo + "|" + c.titulo1);
        const std::string destino = carpeta_.file("dest-titulos.xlsx");
        pg::ExportarExcelPorRS("SELECT Codigo, Nombre, Importe FROM XL_MOVIMIENTOS WHERE Numero <= 2 ORDER BY Numero",
                               false, c.titulo, c.titulo1, destino, nullptr, 0, "");
        xlsxtest::Libro x(destino);
        const long h = c.encabezado;
        EXPECT_EQ(x(h, 1).texto, "Codigo");
        EXPECT_EQ(x(h, 1).relleno, "FF0000FF");
        EXPECT_EQ(x(h + 1, 1).texto, "0012");
        // The fill still depends on the sheet row. With the header in row 1 the first record is in
        // row 2 and has none; with the header in row 2 it is in row 3 and is grey.
        EXPECT_EQ(x(h + 1, 1).relleno, (h + 1) % 2 ? "FFC0C0C0" : "");
        EXPECT_EQ(x(h + 2, 1).relleno, (h + 2) % 2 ? "FFC0C0C0" : "");
        // The last row is the second record: an empty list of totals adds no row.
        EXPECT_EQ(x.UltimaFila(), h + 2);
        // `r` is the row where the second title line is expected: 1, or 2 when there is a first
        // title.
        long r = 1;
        if (!c.titulo.empty()) {
            EXPECT_EQ(x(1, 2).texto, c.titulo);
            // With three fields the date falls in column 3, over the last one. With five fields,
            // in the paged grid's test, it falls in column 5.
            EXPECT_EQ(x(1, 3).texto, hoy);
            for (int col : {2, 3}) {
                EXPECT_EQ(x(1, col).colorFuente, "FFFF0000");
                EXPECT_TRUE(x(1, col).negrita);
                EXPECT_EQ(x(1, col).tamano, 11);
            }
            ++r;
        }
        if (!c.titulo1.empty()) {
            // The second line starts in column 1, unlike the first, which starts in column 2.
            EXPECT_EQ(x(r, 1).texto, c.titulo1);
            EXPECT_EQ(x(r, 1).colorFuente, "FFFF0000");
        }
        // No date in the result: the widths are the fields' sizes (at least 500 / 90).
        EXPECT_NEAR(x.anchos[1], 500.0 / 90, 0.08);
    }
    // Two columns and a title: the date goes beside the title, not over it.
    const std::string destino = carpeta_.file("dest-dos.xlsx");
    pg::ExportarExcelPorRS("SELECT Codigo, Nombre FROM XL_MOVIMIENTOS WHERE Numero = 1", false, "Dos columnas", "",
                           destino, nullptr, 0, "");
    xlsxtest::Libro x(destino);
    // Column 2 is both the title's place and the last field here, so the date has to go one column
    // past the data.
    EXPECT_EQ(x(1, 2).texto, "Dos columnas");
    EXPECT_EQ(x(1, 3).texto, hoy);
}

// The index counts from 0. There are 26 names of one letter and 676 of two, so ZZ is 701 and AAA
// is 702. XFD, at 16383, is the last column a sheet has, and a negative index gives an empty name.
TEST(LetraColumna, TodasLasColumnas) {
    const std::pair<int, const char*> casos[] = {{0, "A"},   {25, "Z"},   {26, "AA"},  {51, "AZ"}, {52, "BA"},
                                                 {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}, {-1, ""}};
    for (const auto& [indice, letras] : casos) EXPECT_EQ(pg::LetraColumna(indice), letras) << indice;
}

TEST_F(Exportacion, TotalMasAllaDeAZ) {
    // 53 columns: the total of the 53rd goes under BA.
    std::string sql = "SELECT ";
    // Fifty-two filler columns push Importe to the 53rd, index 52, where the letters change from
    // AZ to BA.
    for (int i = 1; i <= 52; ++i) sql += "Numero AS C" + std::to_string(i) + ", ";
    sql += "Importe FROM XL_MOVIMIENTOS WHERE Numero <= 3 ORDER BY Numero";
    const std::string destino = carpeta_.file("dest-ancho.xlsx");
    pg::ExportarExcelPorRS(sql, false, "", "", destino, nullptr, 0, "Importe");
    xlsxtest::Libro x(destino);
    EXPECT_EQ(x(1, 53).texto, "Importe");
    // The header is in row 1 and the three records in rows 2 to 4, so the total is in row 5.
    EXPECT_EQ(x(5, 53).texto, "=SUM(BA2:BA4)");
    EXPECT_NEAR(x(5, 53).numero, 1234.5 - 12.3456, 1e-9);
}

TEST_F(Exportacion, ResultadoVacioNoMuestraNada) {
    // A preview, a title and a total are all requested, yet a statement without records must leave
    // no workbook, notice or message.
    pg::ExportarExcelPorRS(Consulta(" WHERE Numero > 1000"), true, "Titulo", "", "", nullptr, 0, "Importe");
    EXPECT_FALSE(Abierto(300));
    EXPECT_THAT(Temporales(), testing::IsEmpty());
    EXPECT_EQ(session::gCartel().Ventana(), nullptr);
    EXPECT_THAT(op_.Asked(), testing::IsEmpty());
}

TEST_F(Exportacion, VistaPreviaAbreElLibroTerminado) {
    // Preview with a name: the named file is left alone; the workbook goes to
    // the temporary folder and is opened.
    const std::string nombrado = carpeta_.file("dest-viejo.xlsx");
    // The file gets a known content so that the test can tell whether the preview touched it.
    std::ofstream(nombrado) << "viejo";
    pg::ExportarExcelPorRS(Consulta(), true, "", "", nombrado, nullptr, 0, "");
    const auto abierto = Abierto();
    ASSERT_TRUE(abierto);
    EXPECT_THAT(*abierto, testing::StartsWith(carpeta_.path()));  // the temporary folder
    EXPECT_THAT(*abierto, testing::EndsWith(".xlsx"));
    xlsxtest::Libro x(*abierto);
    EXPECT_EQ(x(2, 2).texto, "Muñoz d'Ávila");
    // One header and 40 records; no totals were requested.
    EXPECT_EQ(x.UltimaFila(), 41);
    std::ifstream f(nombrado);
    std::string contenido;
    f >> contenido;
    EXPECT_EQ(contenido, "viejo");

    // Neither a preview nor a name: shown the same way.
    std::filesystem::remove(carpeta_.file("abierto.txt"));
    pg::ExportarExcelPorRS(Consulta(" WHERE Numero = 3"), false, "", "", "", nullptr, 0, "");
    const auto otro = Abierto();
    ASSERT_TRUE(otro);
    // The second workbook gets a different name, so the one opened first is not overwritten.
    EXPECT_NE(*otro, *abierto);
    EXPECT_EQ(xlsxtest::Libro(*otro)(2, 3).numero, -12.3456);
}

TEST_F(Exportacion, ElNombreSeReemplazaYUnFalloSeInforma) {
    const std::string destino = carpeta_.file("dest-libro.xlsx");
    // The destination already exists with content that is not a workbook. It must be replaced
    // whole, or reading it back would fail.
    std::ofstream(destino) << "anterior";
    pg::ExportarExcelPorRS(Consulta(" WHERE Numero = 2"), false, "", "", destino, nullptr, 0, "");
    EXPECT_EQ(xlsxtest::Libro(destino)(2, 3).numero, 1234.5);
    EXPECT_THAT(Temporales(), testing::IsEmpty());

    // A folder that does not exist: reported with the reason, nothing opened.
    const std::string imposible = carpeta_.file("no-existe/libro.xlsx");
    // The answer is queued before the export because the message appears while the export runs.
    // The text must include the path and the reason.
    op_.AnswerMsgBox(vbOK)
        .Text("No se pudo grabar el libro de Excel " + imposible + ": no se pudo crear el archivo")
        .Style(vbExclamation);
    pg::ExportarExcelPorRS(Consulta(), false, "", "", imposible, nullptr, 0, "");
    EXPECT_FALSE(Abierto(300));

    // The name is taken by a folder: the workbook cannot replace it.
    const std::string carpetaOcupada = carpeta_.file("dest-ocupado.xlsx");
    // The folder is given a subfolder because an empty one could be removed or replaced, while one
    // with content cannot.
    std::filesystem::create_directories(carpetaOcupada + "/dentro");
    op_.AnswerMsgBox(vbOK).Style(vbExclamation);
    pg::ExportarExcelPorRS(Consulta(), false, "", "", carpetaOcupada, nullptr, 0, "");
    // Stops here if no message was shown, since the next check reads the last one.
    ASSERT_FALSE(op_.Asked().empty());
    // Only the start is compared; the reason that follows the path is left open.
    EXPECT_THAT(op_.Asked().back().text, testing::StartsWith("No se pudo grabar el libro de Excel " + carpetaOcupada + ": "));
    EXPECT_TRUE(std::filesystem::is_directory(carpetaOcupada + "/dentro"));
    // A workbook that could not be put in its place must not stay behind in the temporary folder
    // either.
    EXPECT_THAT(Temporales(), testing::IsEmpty());
}

// Presses a button once `listo` says so, checking at every pass of the event loop.
class Pulsador {
public:
    // The timer starts after both functions are stored, since its slot uses them. The slot
    // captures `this`, and as the timer is a member, the connection ends with the object.
    Pulsador(std::function<bool()> listo, std::function<void()> pulsar)
        : listo_(std::move(listo)), pulsar_(std::move(pulsar)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The press happens once. The mark is set before pressing because the press may run
            // the event loop again, and a new timeout would otherwise press twice.
            if (!hecho_ && listo_()) {
                hecho_ = true;
                pulsar_();
            }
        });
        // An interval of 0 fires on each pass of the event loop, so the button can be pressed only
        // if the export lets events through while it works.
        timer_.start(0);
    }
    bool hecho() const { return hecho_; }

private:
    QTimer timer_;
    std::function<bool()> listo_;
    std::function<void()> pulsar_;
    bool hecho_ = false;
};

TEST_F(Exportacion, CancelarEnElAvisoDuranteElRegistroK) {
    // With no interval between updates every record is announced. Otherwise "5 de 40" could be
    // skipped and the button would not be pressed.
    pg::IntervaloProgreso() = std::chrono::milliseconds(0);
    std::vector<std::string> lineas;
    Pulsador p(
        [&] {
            auto* v = session::gCartel().Ventana();
            if (!v || !v->isVisible()) return false;
            const std::string l = v->LblCtrol[2]->text().toStdString();
            // Keeps each line once, in order of appearance. Repeats are expected, as the timer may
            // fire several times for the same record.
            if (!l.empty() && (lineas.empty() || lineas.back() != l)) lineas.push_back(l);
            return l == "5 de 40";
        },
        [&] { session::gCartel().Ventana()->CmdDisplayCancelar->click(); });
    const std::string destino = carpeta_.file("dest-cancelado.xlsx");
    pg::ExportarExcelPorRS(Consulta(), false, "", "", destino, nullptr, 0, "Importe");
    EXPECT_TRUE(p.hecho());
    // At least two different lines show that the notice advanced while the export ran, and did not
    // appear just once.
    ASSERT_GE(lineas.size(), 2u);
    EXPECT_EQ(lineas.front(), "1 de 40");
    EXPECT_EQ(session::gCartel().Ventana(), nullptr) << "the notice is closed";
    // Records 1-4 whole (rows 2-5; record 2 has one Null, record 3 two); of
    // record 5 only the cell before the cancel.
    xlsxtest::Libro x(destino);
    for (long f : {2, 5}) EXPECT_EQ(x.Ocupadas(f), 10) << f;
    EXPECT_EQ(x.Ocupadas(3), 9);
    EXPECT_EQ(x.Ocupadas(4), 8);
    // The cancel is noticed between cells, so record 5 is left with its first cell only. The paged
    // grid's own export stops between records instead.
    EXPECT_EQ(x.Ocupadas(6), 1);
    EXPECT_EQ(x.UltimaFila(), 6) << "no later record, no totals";
}

TEST_F(Exportacion, AvisoSinCancelarEnElRecuadro) {
    // With a picture box the notice is not used; the box shows the last frame.
    QLabel caja;
    caja.resize(200, 16);
    pg::IntervaloProgreso() = std::chrono::milliseconds(0);
    const std::string destino = carpeta_.file("dest-caja.xlsx");
    pg::ExportarExcelPorRS(Consulta(), false, "Movs", "", destino, &caja, 0, "");
    EXPECT_EQ(session::gCartel().Ventana(), nullptr);
    // The accessible name holds the text of the last frame, which lets the test read what the box
    // shows without examining its pixels.
    EXPECT_EQ(caja.accessibleName().toStdString(), "Movs Leidos: 40 DE 40 Avance: ");
    EXPECT_FALSE(caja.pixmap().isNull());
    // Title in row 1, header in row 2 and 40 records, which makes 42 rows without totals.
    EXPECT_EQ(xlsxtest::Libro(destino).UltimaFila(), 42);
}

// ---- The flex grid ----

class ExportacionGrilla : public Exportacion {};

TEST_F(ExportacionGrilla, CeldasDeUnaGrillaConColumnaOculta) {
    // The same texts are exported under two regional settings and must give the same cells, so
    // reading "12,5" as 12.5 does not depend on the setting in force.
    for (const auto& regional : {platform::Regional::C(), platform::Regional::EsAR()}) {
        SCOPED_TRACE(regional.nombre);
        platform::RegionalGuard guardia(regional);
        // Without this the second pass would find the path left by the first and read the wrong
        // workbook.
        std::filesystem::remove(carpeta_.file("abierto.txt"));
        platform::ui::FlexGrid g;
        g.SetCols(4);
        g.SetRows(9);
        g.SetColWidth(0, 300);
        g.SetColWidth(1, 1800);
        g.SetColWidth(2, 0);  // hidden
        g.SetColWidth(3, 40);  // too narrow to be seen
        // The fifth column is added after the widths of the others are set, and comes after the
        // two that are not exported.
        g.SetCols(5);
        g.SetColWidth(4, 900);
        // Row 0 has the headings; the other rows have one text each for Detalle and Valor. The "x"
        // and "y" columns must not reach the workbook.
        const std::vector<std::vector<std::string>> celdas = {
            {"", "Detalle", "Oculta", "Angosta", "Valor"},
            {"1", "12,5", "x", "y", " 12,5 "},
            {"2", "1.234,50", "x", "y", "-12,5"},
            {"3", "05/03/2024", "x", "y", "5/3/2024"},
            {"4", "0012", "x", "y", "0"},
            {"5", "2024/03/05", "x", "y", "0,5"},
            {"6", "Muñoz d'Ávila", "x", "y", "=1+1"},
            {"7", "", "x", "y", "31/02/2024"},
            {"8", "-1.234,5", "x", "y", "05/03/2024 10:30"},
        };
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 5; ++c) g.SetTextMatrix(r, c, celdas[static_cast<size_t>(r)][static_cast<size_t>(c)]);

        pg::ExportarGrillaExcel(g, true, "", "", -1, -1, -1);
        const auto abierto = Abierto();
        ASSERT_TRUE(abierto);
        xlsxtest::Libro x(*abierto);
        // Grid columns 0, 1 and 4 become sheet columns 1, 2 and 3, with no gap for the two left
        // out. The first one has no heading but is still exported.
        EXPECT_EQ(x(1, 1).texto, "");
        EXPECT_EQ(x(1, 2).texto, "Detalle");
        EXPECT_EQ(x(1, 3).texto, "Valor");
        EXPECT_EQ(x(1, 4).tipo, T::Ninguna);
        EXPECT_NEAR(x.anchos[2], 1800.0 / 90, 0.08);
        // Grid row 1 is sheet row 2. "1.234,50" becomes 1234.5, and "05/03/2024" a date. These
        // stay as text: "0012", to keep its zeros; "5/3/2024", for its single digits;
        // "31/02/2024", which is no real day; and "=1+1". An empty text leaves no cell.
        struct Caso {
            long fila;
            int col;
            T tipo;
            std::string texto;
            double numero;
            std::string formato;
        } casos[] = {
            {2, 1, T::Numero, "", 1, "General"},
            {2, 2, T::Numero, "", 12.5, "General"},
            {2, 3, T::Numero, "", 12.5, "General"},
            {3, 2, T::Numero, "", 1234.5, "General"},
            {3, 3, T::Numero, "", -12.5, "General"},
            {4, 2, T::Numero, "", Serie(2024, 3, 5), "dd/mm/yyyy"},
            {4, 3, T::Texto, "5/3/2024", 0, "General"},
            {5, 2, T::Texto, "0012", 0, "General"},
            {5, 3, T::Numero, "", 0, "General"},
            {6, 2, T::Numero, "", Serie(2024, 3, 5), "dd/mm/yyyy"},
            {6, 3, T::Numero, "", 0.5, "General"},
            {7, 2, T::Texto, "Muñoz d'Ávila", 0, "General"},
            {7, 3, T::Texto, "=1+1", 0, "General"},
            {8, 2, T::Ninguna, "", 0, "General"},
            {8, 3, T::Texto, "31/02/2024", 0, "General"},
            {9, 2, T::Numero, "", -1234.5, "General"},
            {9, 3, T::Numero, "", Serie(2024, 3, 5, 10, 30), "dd/mm/yyyy hh:mm:ss"},
        };
        for (const auto& c : casos) {
            const Celda& celda = x(c.fila, c.col);
            SCOPED_TRACE(std::to_string(c.fila) + "," + std::to_string(c.col));
            EXPECT_EQ(celda.tipo, c.tipo);
            if (c.tipo == T::Texto) {
            EXPECT_EQ(celda.texto, c.texto);
        }
            if (c.tipo == T::Numero) {
            EXPECT_NEAR(celda.numero, c.numero, 1e-9);
        }
            EXPECT_EQ(celda.formato, c.formato);
            // Unlike the statement export, the rows of a grid are not striped.
            EXPECT_EQ(celda.relleno, "");
        }
        EXPECT_EQ(x.UltimaFila(), 9);
    }
}

TEST_F(ExportacionGrilla, SoloEncabezadoYColumnasDeFecha) {
    platform::ui::FlexGrid g;
    g.SetCols(3);
    g.SetRows(1);
    g.SetTextMatrix(0, 1, "Fecha");
    g.SetTextMatrix(0, 2, "Importe");
    // A grid with nothing but headings still gives a workbook, whereas a statement without records
    // opens none.
    pg::ExportaExcelHFlexGrid(g, true, "Historial", "", 2, -1, 0);
    const auto abierto = Abierto();
    ASSERT_TRUE(abierto);
    xlsxtest::Libro x(*abierto);
    EXPECT_EQ(x(1, 2).texto, "Historial");
    EXPECT_EQ(x(2, 2).texto, "Fecha");
    EXPECT_EQ(x(2, 3).texto, "Importe");
    EXPECT_EQ(x.UltimaFila(), 2);
    EXPECT_EQ(session::gCartel().Ventana(), nullptr);
}

// ---- Texts a cell cannot hold as they are ----

const std::string kReemplazo = "\xEF\xBF\xBD";  // U+FFFD

// Repeats a whole string, which is needed for characters of several bytes such as "ñ" or an emoji.
std::string Repite(const std::string& s, size_t n) {
    std::string r;
    for (size_t i = 0; i < n; ++i) r += s;
    return r;
}

// Hostile texts and what their cells hold: broken UTF-8, U+FFFE and U+FFFF
// become U+FFFD, forbidden control characters (NUL among them) go, texts past
// 32,767 UTF-16 units are cut there.
struct TextoHostil {
    const char* que;
    std::string texto;
    // What the cell must hold after the change; equal to `texto` where nothing needs changing.
    std::string celda;
    // True only when the length limit cut the text. Replaced or removed characters do not count as
    // a cut and are not reported.
    bool cortado;
};
std::vector<TextoHostil> TextosHostiles() {
    // An emoji takes two units of the limit. Of the 20,000 in the table 16,383 fit, using 32,766
    // units; the one unit left cannot hold half of a pair.
    const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600: two UTF-16 units
    // Each byte that cannot be decoded gives its own U+FFFD, so a lone surrogate of three bytes
    // gives three. Forbidden characters are removed before the length is measured. Some literals
    // are split because a hexadecimal escape would take in the letter after it, and the NUL case
    // gives its length because the text would otherwise end at the NUL.
    return {
        {"cut sequence", "A\xC3(", "A" + kReemplazo + "(", false},
        {"stray continuation bytes", "\x80\xBFz", kReemplazo + kReemplazo + "z", false},
        {"lone surrogate", "\xED\xA0\x80z", Repite(kReemplazo, 3) + "z", false},
        {"overlong slash", "\xC0\xAF", Repite(kReemplazo, 2), false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", Repite(kReemplazo, 4), false},
        {"U+FFFE", "x\xEF\xBF\xBEy", "x" + kReemplazo + "y", false},
        {"U+FFFF", "\xEF\xBF\xBF", kReemplazo, false},
        {"control characters", "a\x01" "b\x0B" "c\x1F" "d\x7F", "abcd\x7F", false},
        {"NUL", std::string("ab\0cd", 5), "abcd", false},
        {"tab and line feed stay", "l1\nl2\tfin", "l1\nl2\tfin", false},
        {"valid text stays", "Mu\xC3\xB1oz \xE2\x82\xAC " + emoji, "Mu\xC3\xB1oz \xE2\x82\xAC " + emoji, false},
        {"at the limit", Repite("\xC3\xB1", 32767), Repite("\xC3\xB1", 32767), false},
        {"past the limit", Repite("x", 40000), Repite("x", 32767), true},
        {"past the limit in UTF-16 units", Repite(emoji, 20000), Repite(emoji, 16383), true},
        {"a forbidden character does not count", Repite("y", 32767) + "\x01", Repite("y", 32767), false},
    };
}

TEST_F(Exportacion, TextosQueUnaCeldaNoAdmiteDanUnLibroLegible) {
    // Stored byte for byte, past the T-SQL layer.
    Ejecuta("CREATE TABLE XL_HOSTIL (Numero int NOT NULL, Texto varchar(max) NULL)");
    const auto casos = TextosHostiles();
    sqlite3* h = nullptr;
    // A second connection goes straight to the database file, so the bytes reach the table as they
    // are in the list.
    ASSERT_EQ(sqlite3_open(db_.path().c_str(), &h), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "INSERT INTO XL_HOSTIL VALUES (?, ?)", -1, &st, nullptr), SQLITE_OK);
    for (size_t i = 0; i < casos.size(); ++i) {
        sqlite3_bind_int(st, 1, static_cast<int>(i + 1));
        // The explicit size keeps the text that has a NUL inside from being cut there.
        // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
        sqlite3_bind_text(st, 2, casos[i].texto.data(), static_cast<int>(casos[i].texto.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        // The statement must be reset before it can take the values of the next record.
        sqlite3_reset(st);
    }
    // The statement is finalized before closing, because sqlite3_close refuses to close a
    // connection that still has one. The export then reads the table through its own connection.
    sqlite3_finalize(st);
    sqlite3_close(h);

    // The two cut texts are reported once, in one box.
    op_.AnswerMsgBox(vbOK)
        .Text("2 textos pasaban de los 32.767 caracteres que admite una celda de Excel: se grabaron cortados.")
        .Style(vbExclamation);
    const std::string destino = carpeta_.file("dest-hostil.xlsx");
    pg::ExportarExcelPorRS("SELECT Numero, Texto FROM XL_HOSTIL ORDER BY Numero", false, "T\xC3tulo\x01", "", destino,
                           nullptr, 0, "");
    std::unique_ptr<xlsxtest::Libro> x;
    // Reading the workbook is a check in itself: a forbidden character left in it would make its
    // XML invalid.
    ASSERT_NO_THROW(x = std::make_unique<xlsxtest::Libro>(destino));
    EXPECT_EQ((*x)(1, 2).texto, "T" + kReemplazo + "tulo");  // the title too
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].que);
        // The title is in row 1 and the header in row 2, so the first case is in row 3.
        const Celda& c = (*x)(static_cast<long>(i) + 3, 2);
        EXPECT_EQ(c.tipo, T::Texto);
        EXPECT_EQ(c.texto.size(), casos[i].celda.size());
        // Compared with EXPECT_TRUE so that a failure does not print texts of more than 32,000
        // characters; the size check above gives the numbers instead.
        EXPECT_TRUE(c.texto == casos[i].celda);
    }
    EXPECT_THAT(op_.Asked(), testing::SizeIs(1));
}

TEST_F(ExportacionGrilla, TextosQueUnaCeldaNoAdmiteDanUnLibroLegible) {
    const auto casos = TextosHostiles();
    platform::ui::FlexGrid g;
    g.SetCols(2);
    g.SetRows(static_cast<int>(casos.size()) + 1);
    g.SetColWidth(0, 300);
    g.SetColWidth(1, 1800);
    // The heading has an invalid byte too, so headings must go through the same cleaning as the
    // other cells.
    g.SetTextMatrix(0, 1, "Texto\xFF");
    long cortados = 0;
    for (size_t i = 0; i < casos.size(); ++i) {
        g.SetTextMatrix(static_cast<int>(i) + 1, 1, casos[i].texto);
        cortados += casos[i].cortado;
    }
    // Ties the list to the message below, which says 2. Adding a case that is cut means changing
    // both.
    ASSERT_EQ(cortados, 2);
    op_.AnswerMsgBox(vbOK)
        .Text("2 textos pasaban de los 32.767 caracteres que admite una celda de Excel: se grabaron cortados.")
        .Style(vbExclamation);
    pg::ExportarGrillaExcel(g, true);
    const auto abierto = Abierto();
    ASSERT_TRUE(abierto);
    std::unique_ptr<xlsxtest::Libro> x;
    ASSERT_NO_THROW(x = std::make_unique<xlsxtest::Libro>(*abierto));
    EXPECT_EQ((*x)(1, 2).texto, "Texto" + kReemplazo);
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].que);
        // There is no title here, so the first case is in row 2, one row higher than in the
        // statement export.
        const Celda& c = (*x)(static_cast<long>(i) + 2, 2);
        EXPECT_EQ(c.tipo, T::Texto);
        EXPECT_TRUE(c.texto == casos[i].celda);
    }

    // One cut text: said in the singular; none: no box.
    g.SetRows(2);
    // One character over the limit, the smallest text that is cut.
    g.SetTextMatrix(1, 1, Repite("z", 32768));
    std::filesystem::remove(carpeta_.file("abierto.txt"));
    op_.AnswerMsgBox(vbOK)
        .Text("Un texto pasaba de los 32.767 caracteres que admite una celda de Excel: se grabó cortado.")
        .Style(vbExclamation);
    pg::ExportarGrillaExcel(g, true);
    ASSERT_TRUE(Abierto());
    // Exactly at the limit: the text fits whole and no message may appear.
    g.SetTextMatrix(1, 1, Repite("z", 32767));
    std::filesystem::remove(carpeta_.file("abierto.txt"));
    pg::ExportarGrillaExcel(g, true);
    ASSERT_TRUE(Abierto());
    // The first two exports showed one message each and the third none.
    EXPECT_THAT(op_.Asked(), testing::SizeIs(2));
}

// ---- The paged grid's own export ----

class ExportacionPropia : public Exportacion {
protected:
    void SetUp() override {
        Exportacion::SetUp();
        // The grid is created after the base SetUp, which prepares the database it loads from, and
        // is destroyed before the base TearDown.
        g = std::make_unique<pg::BvDbGrid>();
        g->resize(1000, 420);
        g->show();
        // The grid shows the result it exports (a control with none is disabled).
        g->SetPrimaryKey("Numero");
        g->SetPageSize(10L);
        g->Setsql("SELECT Numero, Codigo, Nombre, Importe FROM XL_MOVIMIENTOS");
        g->LoadBvDBGrid();
        // With the interval at zero every record paints a frame, so the cancel test can wait for a
        // given one.
        pg::IntervaloProgreso() = std::chrono::milliseconds(0);
    }
    void TearDown() override {
        g.reset();
        Exportacion::TearDown();
    }
    static std::string ConsultaPropia() {
        // "id" and "iD" are both left out, so five of the seven fields remain. The general export
        // drops only "ID", as its own test shows with "Id".
        return "SELECT Numero AS id, Codigo, Nombre, Importe, Alta, FhUltimoCosto, Numero AS iD FROM XL_MOVIMIENTOS "
               "ORDER BY Numero";
    }
    std::unique_ptr<pg::BvDbGrid> g;
};

TEST_F(ExportacionPropia, IdEnCualquierFormaYFechaDeLaEstacion) {
    const std::string destino = carpeta_.file("dest-propia.xlsx");
    // The total is requested as "importe" while the field is Importe: the case of the letters must
    // not matter.
    g->ExportarExcelPorRsOSCX(ConsultaPropia(), false, "Movimientos", "", destino, g->PicMsg, 0, "importe");
    xlsxtest::Libro x(destino);
    EXPECT_EQ(x(1, 2).texto, "Movimientos");
    EXPECT_EQ(x(1, 5).texto, DiaMes(ado::DateTime::Now()));
    const std::vector<std::string> titulos = {"Codigo", "Nombre", "Importe", "Alta", "FhUltimoCosto"};
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(x(2, c).texto, titulos[static_cast<size_t>(c - 1)]);
    EXPECT_EQ(x(2, 6).tipo, T::Ninguna);
    // Record 1 has the time 10:30 in FhUltimoCosto, but the cell holds the whole day alone.
    EXPECT_EQ(x(3, 5).numero, Serie(2024, 3, 5));
    // Title in row 1, header in row 2 and records in rows 3 to 42, so the total is in row 43.
    EXPECT_EQ(x(43, 3).texto, "=SUM(C3:C42)");
    EXPECT_FALSE(g->PicMsg->isVisible());
    EXPECT_FALSE(g->CmdCancel->isVisible());
    EXPECT_FALSE(g->Pbar->isVisible());
    // The box is hidden at the end, but its accessible name still has the last frame.
    EXPECT_EQ(g->PicMsg->accessibleName().toStdString(), "Movimientos Leidos: 40 DE 40 Avance: ");
}

TEST_F(ExportacionPropia, CancelarEnElRegistroK) {
    std::vector<std::string> marcos;
    bool visibles = false;
    Pulsador p(
        [&] {
            const std::string m = g->PicMsg->accessibleName().toStdString();
            if (!m.empty() && (marcos.empty() || marcos.back() != m)) marcos.push_back(m);
            // Taken at every check, but the checks stop once the button is pressed, so the final
            // value describes the moment of the press.
            visibles = g->PicMsg->isVisible() && g->CmdCancel->isVisible() && !g->Pbar->isVisible();
            return m == "Movs Leidos: 7 DE 40 Avance: ";
        },
        [&] { g->CmdCancel->click(); });
    const std::string destino = carpeta_.file("dest-propia-cancelada.xlsx");
    g->ExportarExcelPorRsOSCX(ConsultaPropia(), false, "Movs", "", destino, g->PicMsg, 0, "Importe");
    EXPECT_TRUE(p.hecho());
    EXPECT_TRUE(visibles);
    EXPECT_EQ(marcos.front(), "Movs Leidos: 1 DE 40 Avance: ");
    // After a cancel the box stays visible with this text in place of the count, while the cancel
    // button is hidden.
    EXPECT_EQ(g->PicMsg->accessibleName().toStdString(), "Movs *** CANCELADO *** ");
    EXPECT_TRUE(g->PicMsg->isVisible());
    EXPECT_FALSE(g->CmdCancel->isVisible());
    xlsxtest::Libro x(destino);
    // Header in row 2; records 1-6 in rows 3-8 (record 3 with a Null);
    // record 7 not begun; no totals.
    for (long f : {3, 4, 6, 7, 8}) EXPECT_EQ(x.Ocupadas(f), 5) << f;
    // Record 3 has a single Null here, its Alta, because this statement does not select Precio.
    EXPECT_EQ(x.Ocupadas(5), 4);
    EXPECT_EQ(x.UltimaFila(), 8);

    // A cancel left set does not stop the next export.
    g->CmdCancel_Click();
    // Makes sure the request is really pending; without it the next export would prove nothing.
    ASSERT_TRUE(g->CancelarCargaPedida());
    const std::string otro = carpeta_.file("dest-propia-otra.xlsx");
    g->ExportarExcelPorRsOSCX(ConsultaPropia(), false, "", "", otro, g->PicMsg, 0, "Importe");
    xlsxtest::Libro y(otro);
    // Without a title the header is in row 1, so 40 records and a total end in row 42: the export
    // ran to its end.
    EXPECT_EQ(y.UltimaFila(), 42);
    EXPECT_EQ(y(42, 3).texto, "=SUM(C2:C41)");
    EXPECT_FALSE(g->PicMsg->isVisible());
}

}  // namespace
