// Several stations at once on one database file, each a process of its own
// with its own connection, taking, recording and posting numbers in rounds:
// a voucher book's numbers handed out and recorded, accounting-entry numbers
// taken and written, stock vouchers of a few hundred lines numbered by the
// engine and posted with their inputs' "PE" voucher and their cost entries,
// at once and as statements the caller runs. Afterwards: no number handed
// out again once it was recorded, no book moved back, no two entries or
// vouchers sharing a number, every posting of a number the engine handed out
// stored in one go (at once and as statements alike: under the next number
// when another station took it, the clerk told so once), no refusal, and no
// box in the back end's words. Apart, a station behind another process's held
// lock is told in words and writes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDialog>

#include <chrono>
#include <iostream>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "session/startup_values.h"
#include "session/statement_runner.h"
#include "support/test_db.h"
#include "support/workers.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/numbering/numbering.h"

namespace {

namespace num = vouchers::numeracion;
namespace ui = platform::ui;
using platform::text::Trim;

constexpr int kRondasDeLibro = 30;
constexpr int kRondasDeAsiento = 30;
constexpr int kRondasDePosteo = 4;  // half at once, half as the caller's statements
constexpr int kLineas = 200;        // lines of each posted voucher

long long Ahora() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A station's operator: every box answered with its first button (abort
// where there is one), or with its last (cancel) when `cancela`, and written
// down.
class OperadorDeEstacion : public ui::Operator {
public:
    explicit OperadorDeEstacion(std::ofstream& salida, bool cancela = false) : salida_(salida), cancela_(cancela) {}
    int MsgBox(const std::string& text, int style, const std::string& title) override {
        std::string linea = title + ": " + text;
        for (char& c : linea)
            if (c == '\r' || c == '\n') c = ' ';
        salida_ << "M " << linea << "\n";
        salida_.flush();
        const auto botones = ui::ButtonsOfStyle(style);
        if (botones.empty()) return ui::vbOK;
        return cancela_ ? botones.back() : botones.front();
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<ui::CalendarDate> DateBox(const std::string&, const std::optional<ui::CalendarDate>&) override {
        return std::nullopt;
    }
    std::optional<std::string> OpenFile(const ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const ui::FileDialogRequest&) override { return std::nullopt; }
    int ShowModal(QDialog&, std::string_view) override { return 0; }

private:
    std::ofstream& salida_;
    bool cancela_;
};

// The articles grid of a posting: the basket (its inputs discharged under
// "PE") and hammers, every line described with the round's mark.
void GrillaDeRonda(ui::FlexGrid& grid, const std::string& marca) {
    grid.setObjectName("MSFlexGrid2");
    grid.SetCols(120);
    grid.SetRows(kLineas + 1);
    for (int f = 1; f <= kLineas; ++f) {
        for (int c = 0; c < grid.Cols(); ++c) grid.SetTextMatrix(f, c, "");
        grid.SetTextMatrix(f, 0, f == 1 ? "KIT-CANASTA" : "1");
        grid.SetTextMatrix(f, 1, marca);
        grid.SetTextMatrix(f, 5, "UN");
        grid.SetTextMatrix(f, 8, f == 1 ? "1" : "2");
        grid.SetTextMatrix(f, 41, "10");
        grid.SetTextMatrix(f, 44, "UN");
    }
}

// A station's session on the database.
void AbreSesion(const std::string& cadena) {
    database::LiberaInstancias();
    session::ReiniciaConfiguracion();
    session::ReiniciaValoresSesion();
    database::NombreEjecutable() = "quendaril";
    database::gUsuarioSistema() = "ADMIN";
    auto& db = database::gDBPrincipal();
    db.gCnn.Open(cadena);
    db.gOpenFlag = true;
    session::gUnidadNegocio = "   1";
    session::gCaja = "1";
    session::gPeriodo = 2024;
}

// Posts a voucher of the round's lines under `numero`, at once or as
// statements left in the arguments.
vouchers::ClsCmnCptes::ArgumentosStock PosteaRonda(vouchers::ClsCmnCptes& clase, const std::string& tc,
                                                   const std::string& numero, const std::string& marca,
                                                   bool inmediato) {
    ui::FlexGrid grid;
    GrillaDeRonda(grid, marca);
    vouchers::ClsCmnCptes::ArgumentosStock a;
    a.fecha = "15/03/2024";
    a.IdDeposito = "1";
    a.GeneraSentenciaSQL = !inmediato;
    clase.ActualizaStock(grid, tc, numero, "0", a);
    return a;
}

// The next number of a voucher number, with the leading blank of its sign.
std::string Siguiente(const std::string& numero) { return " " + std::to_string(std::stoll(numero.substr(4, 8)) + 1); }

// A voucher posted as statements the station runs in one batch (which takes
// the number the engine handed out and moves its book): the number it was
// stored under, "" when the batch did not run.
std::string CorreComoLote(vouchers::ClsCmnCptes& clase, vouchers::ClsCmnCptes::ArgumentosStock& a,
                          const std::string& tc, const std::string& numero) {
    bool fallo = false;
    long nativo = 0;
    std::string lote, texto;
    session::GActualizarDatoScript({a.SqlTemp}, fallo, nativo, false, false, lote, texto, true);
    if (fallo) return {};
    return clase.NumeroGrabadoDelLote(tc, numero, a);
}

// The next number of a book's letter as it stands.
long long LibroEnBase(const std::string& sentencia) {
    ado::Recordset rs;
    database::gDBPrincipal().AbrirRecordset(sentencia, rs);
    const long long n = rs.Eof() || rs(0L).GetValue().IsNull() ? 0 : rs(0L).GetValue().ToInt();
    database::gDBPrincipal().CierraRecordset(rs);
    return n;
}

// A start line: each station marks that it reached phase `fase` and waits
// until every one of the `total` stations has, so that the phases run at
// once rather than staggered by the stations' start. False after 60 s.
bool EsperaALasDemas(const std::filesystem::path& carpeta, const std::string& fase, int estacion, int total) {
    namespace fs = std::filesystem;
    std::ofstream(carpeta / (fase + "." + std::to_string(estacion))).put('\n');
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        int llegadas = 0;
        for (int e = 1; e <= total; ++e) llegadas += fs::exists(carpeta / (fase + "." + std::to_string(e))) ? 1 : 0;
        if (llegadas == total) return true;
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// One station: arguments connection string, station number, number of
// stations, output file.
int Estacion(const std::vector<std::string>& args) {
    if (args.size() != 4) return 3;
    const std::string cadena = args[0];
    const int estacion = std::stoi(args[1]);
    const int total = std::stoi(args[2]);
    const std::filesystem::path carpeta = std::filesystem::path(args[3]).parent_path();
    std::ofstream salida(args[3]);
    OperadorDeEstacion operador(salida);
    ui::OperatorGuard guardia(operador);
    AbreSesion(cadena);
    auto& db = database::gDBPrincipal();

    // A voucher book's numbers: handed out, then recorded at once.
    if (!EsperaALasDemas(carpeta, "libro", estacion, total)) return 4;
    for (int r = 0; r < kRondasDeLibro; ++r) {
        const long long t0 = Ahora();
        std::string tc = "ZB", suc, numero, letra, unidad;
        bool modifica = false;
        num::Obtener_Nro_Comprobante(tc, suc, numero, letra, modifica, false, {}, unidad, false);
        const long long n = std::stoll(numero);
        std::string sql;
        num::ConsultaComprobante(tc, "VENTAS", suc, " " + std::to_string(n + 1), letra, false, sql, false, false);
        const long long t1 = Ahora();
        const long long libro = LibroEnBase("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'ZB'");
        salida << "L " << r << " " << n << " " << t0 << " " << t1 << " " << libro << "\n";
    }

    // Accounting-entry numbers: taken, then one line written under each.
    if (!EsperaALasDemas(carpeta, "asiento", estacion, total)) return 4;
    for (int r = 0; r < kRondasDeAsiento; ++r) {
        const int32_t n = num::ValidaTCRegistraciones(3, "2024", "VTAS");
        char nro[16];
        std::snprintf(nro, sizeof nro, "%08d", r + 1);
        db.gCnn.GetErrors().Clear();
        db.EjecutaConsultaSQL("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, FECHA, [NUMERO ASIENTO], "
                              "MES_OPERATIVO, PERIODO, RENGLON, CUENTA, TIPO_REG, IMPORTE, [DEBE-HABER]) VALUES "
                              "('ZA', '000" +
                              std::to_string(estacion) + "', '" + nro + "', 'X', '20240315', " + std::to_string(n) +
                              ", 3, 2024, 1, '1.1.4.01', 'VTAS', 1, 'D')");
        salida << "A " << r << " " << n << " " << (db.UltimaSentenciaFallo() ? 0 : 1) << "\n";
    }

    // Stock vouchers numbered by the engine and posted once each: receptions
    // ("IR") at once, each grid row's cost entry with it; delivery notes
    // ("RM") as statements the station runs in one batch, which takes the
    // number as it runs.
    if (!EsperaALasDemas(carpeta, "posteo", estacion, total)) return 4;
    for (int r = 0; r < kRondasDePosteo; ++r) {
        const bool inmediato = r % 2 == 0;
        const std::string marca = "E" + std::to_string(estacion) + "R" + std::to_string(r);
        std::string tc = inmediato ? "IR" : "RM";
        const long long t0 = Ahora();
        std::string grabado;
        std::string suc, letra;
        const std::string entregado = num::AsignarNumeroComprobante(tc, suc, letra);
        vouchers::ClsCmnCptes clase;
        auto a = PosteaRonda(clase, tc, entregado, marca, inmediato);
        if (!a.HayError && inmediato) {
            std::string libro;
            num::ConsultaComprobante(tc, "STOCK", suc, Siguiente(a.NumeroGrabado), letra, false, libro, false, false);
            grabado = a.NumeroGrabado;
        } else if (!a.HayError) {
            grabado = CorreComoLote(clase, a, tc, entregado);
        }
        const long long t1 = Ahora();
        salida << "P " << r << " " << tc << " " << entregado << " " << (grabado.empty() ? "-" : grabado) << " "
               << marca << " " << t0 << " " << t1 << "\n";
    }
    salida << "FIN\n";
    salida.flush();
    db.gCnn.Close();
    return 0;
}

const testsupport::Trabajador kEstacion("estacion-de-numeracion", Estacion);

// A station behind another process's lock, its operator cancelling every
// offer to try again: arguments connection string and output file. Posts a
// reception at once and a delivery note as statements, and records a number
// in its book.
int EstacionTrasUnBloqueo(const std::vector<std::string>& args) {
    if (args.size() != 2) return 3;
    std::ofstream salida(args[1]);
    OperadorDeEstacion operador(salida, true);
    ui::OperatorGuard guardia(operador);
    AbreSesion(args[0]);
    auto& db = database::gDBPrincipal();
    db.gCnn.SetCommandTimeout(1);
    for (const bool inmediato : {true, false}) {
        std::string tc = inmediato ? "IR" : "RM", suc, letra;
        const std::string numero = num::AsignarNumeroComprobante(tc, suc, letra);
        vouchers::ClsCmnCptes clase;
        auto a = PosteaRonda(clase, tc, numero, "BLOQUEO", inmediato);
        const bool grabado = !a.HayError && (inmediato || !CorreComoLote(clase, a, tc, numero).empty());
        salida << "P " << tc << " " << numero << " " << (grabado ? 1 : 0) << "\n";
    }
    std::string tc = "IR", letra = "X", sql;
    const bool registrado = num::ConsultaComprobante(tc, "STOCK", "0001", "1500", letra, false, sql, false, false);
    salida << "L " << (registrado ? 1 : 0) << "\n";
    salida << "FIN\n";
    salida.flush();
    db.gCnn.Close();
    return 0;
}

const testsupport::Trabajador kEstacionTrasUnBloqueo("estacion-tras-un-bloqueo", EstacionTrasUnBloqueo);

// ---- What the stations wrote down ----

struct Entrega {
    int estacion = 0;
    long long numero = 0;
    long long desde = 0, hasta = 0;  // hand-out began, number recorded
    long long libro = 0;             // the book as read afterwards
};

struct Posteo {
    int estacion = 0;
    std::string tc, entregado, numero, marca;  // numero: the one stored under ("-": none)
    bool grabado = false;
    long long desde = 0, hasta = 0;           // hand-out began, posting ended
};

struct Registro {
    std::vector<Entrega> libro;
    std::vector<std::pair<int, long long>> asientos;  // station, number (taken and written)
    int asientosFallidos = 0;
    std::vector<Posteo> posteos;
    std::vector<std::string> avisos;
    int terminadas = 0;
};

void Lee(const std::string& archivo, int estacion, Registro& r) {
    std::ifstream f(archivo);
    for (std::string linea; std::getline(f, linea);) {
        std::istringstream in(linea);
        std::string clase;
        in >> clase;
        if (clase == "L") {
            Entrega e;
            int ronda = 0;
            e.estacion = estacion;
            in >> ronda >> e.numero >> e.desde >> e.hasta >> e.libro;
            r.libro.push_back(e);
        } else if (clase == "A") {
            int ronda = 0, bien = 0;
            long long n = 0;
            in >> ronda >> n >> bien;
            if (bien)
                r.asientos.emplace_back(estacion, n);
            else
                ++r.asientosFallidos;
        } else if (clase == "P") {
            Posteo p;
            int ronda = 0;
            p.estacion = estacion;
            in >> ronda >> p.tc >> p.entregado >> p.numero >> p.marca >> p.desde >> p.hasta;
            p.grabado = p.numero != "-";
            r.posteos.push_back(p);
        } else if (clase == "M") {
            r.avisos.push_back(linea.substr(2));
        } else if (clase == "FIN") {
            ++r.terminadas;
        }
    }
}

// The back end (true: the SQLite ODBC driver) and how many stations. Through
// the ODBC driver one station runs the same statements: that driver begins
// its transactions without the write lock and retries a locked statement
// itself, so two of its connections writing at once wait on each other until
// its timeout, whatever they write.
struct Reparto {
    bool odbc;
    int estaciones;
};

void PrintTo(const Reparto& r, std::ostream* os) {
    *os << (r.odbc ? "ODBC" : "SQLite") << ", " << r.estaciones << " station(s)";
}

class EstacionesALaVez : public testing::TestWithParam<Reparto> {
protected:
    void SetUp() override {
        directa_ = db_.Open();
        // A book of its own for the book rounds, and the stock types' books.
        Ejecuta("INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_NRO_DESDE, "
                "X_NRO_HASTA, X_ULTIMO_NRO) VALUES ('ZB', '   1', 'LIBRO DE PRUEBA', 'Ventas', 'X', 1, 1, 99999999, 1)");
        Ejecuta("UPDATE V_TA_Cpte SET X_SUC_DEFAULT = 1, X_NRO_DESDE = 1, X_NRO_HASTA = 99999999, X_ULTIMO_NRO = 1000 "
                "WHERE Codigo = 'IR'");
        Ejecuta("UPDATE V_TA_Cpte SET R_SUC_DEFAULT = 1, R_NRO_DESDE = 1, R_NRO_HASTA = 99999999, R_ULTIMO_NRO = 2000 "
                "WHERE Codigo = 'RM'");
    }
    void Ejecuta(const std::string& sql) { directa_.Execute(sql); }
    std::vector<std::vector<std::string>> Filas(const std::string& sql) {
        ado::Recordset rs;
        rs.Open(sql, directa_);
        std::vector<std::vector<std::string>> filas;
        for (; !rs.Eof(); rs.MoveNext()) {
            std::vector<std::string> fila;
            for (long i = 0; i < rs.GetFields().Count(); ++i) {
                const ado::Value& v = rs(i).GetValue();
                fila.push_back(v.IsNull() ? std::string("NULL") : Trim(v.AsText()));
            }
            filas.push_back(fila);
        }
        return filas;
    }
    long long Numero(const std::string& sql) {
        const auto f = Filas(sql);
        return f.empty() || f[0][0] == "NULL" ? 0 : std::stoll(f[0][0]);
    }

    testsupport::TestDatabase db_;
    ado::Connection directa_;
};

TEST_P(EstacionesALaVez, NingunNumeroDosVeces) {
    const int estaciones = GetParam().estaciones;
    const std::string cadena =
        GetParam().odbc ? "Driver=SQLite3;Database=" + db_.path() + ";" : db_.connectionString();
    std::vector<std::vector<std::string>> argumentos;
    for (int e = 1; e <= estaciones; ++e)
        argumentos.push_back({cadena, std::to_string(e), std::to_string(estaciones),
                              db_.folder().file("estacion" + std::to_string(e) + ".txt")});
    // A net against a station that hangs, wide enough for a sanitized build
    // on a loaded machine (a plain build ends in well under a minute).
    const std::vector<int> codigos = testsupport::CorreTrabajadores("estacion-de-numeracion", argumentos,
                                                                    std::chrono::seconds(900));
    ASSERT_EQ(codigos, std::vector<int>(estaciones, 0));
    Registro r;
    for (int e = 1; e <= estaciones; ++e)
        Lee(db_.folder().file("estacion" + std::to_string(e) + ".txt"), e, r);
    ASSERT_EQ(r.terminadas, estaciones);

    // ---- The book: forward only, no number handed out once recorded ----
    ASSERT_EQ(r.libro.size(), static_cast<size_t>(estaciones * kRondasDeLibro));
    long long mayor = 0;
    std::map<int, const Entrega*> anterior;
    for (const auto& e : r.libro) {
        mayor = std::max(mayor, e.numero);
        // What a station read of the book never went back, nor did what it was handed.
        if (const auto it = anterior.find(e.estacion); it != anterior.end()) {
            EXPECT_GE(e.libro, it->second->libro) << "station " << e.estacion << ": the book moved back";
            EXPECT_GE(e.numero, it->second->numero) << "station " << e.estacion << ": a number went back";
        }
        EXPECT_GT(e.libro, e.numero) << "the book stands past the number just recorded";
        anterior[e.estacion] = &e;
    }
    for (const auto& a : r.libro)
        for (const auto& b : r.libro)
            if (&a != &b && a.numero == b.numero)
                EXPECT_LT(b.desde, a.hasta) << "number " << a.numero << " handed out to station " << b.estacion
                                            << " after station " << a.estacion << " recorded it";
    EXPECT_EQ(Numero("SELECT X_ULTIMO_NRO FROM V_TA_Cpte WHERE Codigo = 'ZB'"), mayor + 1);

    // ---- Entries: every number of a month, period and record type one voucher's ----
    EXPECT_EQ(r.asientosFallidos, 0);
    EXPECT_EQ(r.asientos.size(), static_cast<size_t>(estaciones * kRondasDeAsiento));
    std::map<std::string, std::set<std::string>> comprobantesPorNumero;
    for (const auto& f : Filas("SELECT MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO], TC, SUCURSAL, NUMERO, LETRA "
                               "FROM MV_ASIENTOS WHERE NOT TIPO_REG IS NULL"))
        comprobantesPorNumero[f[0] + "/" + f[1] + "/" + f[2] + "/" + f[3]].insert(f[4] + " " + f[5] + f[6] + f[7]);
    for (const auto& [numero, comprobantes] : comprobantesPorNumero)
        EXPECT_EQ(comprobantes.size(), 1u) << "entry " << numero << " shared by " << testing::PrintToString(comprobantes);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'ZA'"), estaciones * kRondasDeAsiento);

    // ---- Postings: every number the engine handed out stored at the first
    // go, none shared (at once and as statements the engine takes it itself) ----
    ASSERT_EQ(r.posteos.size(), static_cast<size_t>(estaciones * kRondasDePosteo));
    std::map<std::string, int> tomadosDeNuevo;  // by type: stored under another number than handed out
    for (const auto& p : r.posteos) {
        SCOPED_TRACE(p.marca + " " + p.tc + " " + p.entregado + " stored as " + p.numero);
        const std::string deLaRonda = "Descripcion = '" + p.marca + "'";
        EXPECT_TRUE(p.grabado) << "the posting of a number the engine handed out was refused";
        if (!p.grabado) {
            EXPECT_EQ(Numero("SELECT COUNT(*) FROM Drelkamor WHERE " + deLaRonda), 0);
            continue;
        }
        if (p.numero != p.entregado) ++tomadosDeNuevo[p.tc];
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM Drelkamor WHERE " + deLaRonda), kLineas);
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM Drelkamor WHERE " + deLaRonda + " AND TC = '" + p.tc +
                         "' AND IdComprobante = '" + p.numero + "'"),
                  kLineas);
        // Its inputs under a "PE" number of its own, and its cost entry.
        EXPECT_EQ(Numero("SELECT COUNT(DISTINCT IdComprobante) FROM Drelkamor WHERE TC = 'PE' AND Tc_Origen = '" +
                         p.tc + "' AND IdComprobante_Origen = '" + p.numero + "'"),
                  1);
        EXPECT_GT(Numero("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = '" + p.tc + "' AND NUMERO = '" +
                         p.numero.substr(4, 8) + "'"),
                  0);
        // A number stored is not handed out again.
        for (const auto& q : r.posteos)
            if (&q != &p && q.tc == p.tc && q.entregado == p.numero)
                EXPECT_LT(q.desde, p.hasta) << q.marca << " was handed " << p.numero << " after it was stored";
    }
    std::cout << "[ stations ] " << r.posteos.size() << " postings of " << kLineas << " lines: "
              << tomadosDeNuevo["IR"] << " at once and " << tomadosDeNuevo["RM"]
              << " as statements stored under a later number than handed out\n";
    // Every stock voucher and every "PE" voucher belongs to one round.
    std::set<std::string> marcas;
    for (const auto& p : r.posteos) marcas.insert(p.marca);
    std::map<std::string, std::set<std::string>> rondasPorComprobante;
    for (const auto& f : Filas("SELECT DISTINCT TC, IdComprobante, Descripcion FROM Drelkamor WHERE TC IN ('IR', 'RM')"))
        if (marcas.count(f[2])) rondasPorComprobante[f[0] + " " + f[1]].insert(f[2]);
    for (const auto& [comprobante, rondas] : rondasPorComprobante)
        EXPECT_EQ(rondas.size(), 1u) << comprobante << " posted by " << testing::PrintToString(rondas);
    for (const auto& f : Filas("SELECT IdComprobante, COUNT(DISTINCT IdComprobante_Origen) FROM Drelkamor WHERE TC = "
                               "'PE' GROUP BY IdComprobante"))
        EXPECT_EQ(f[1], "1") << "PE " << f[0] << " shared by two vouchers";
    // The books stand past every number used.
    EXPECT_GT(Numero("SELECT X_ULTIMO_NRO FROM V_TA_Cpte WHERE Codigo = 'IR'"),
              Numero("SELECT MAX(SUBSTRING(IdComprobante, 5, 8)) FROM Drelkamor WHERE TC = 'IR'"));
    EXPECT_GT(Numero("SELECT R_ULTIMO_NRO FROM V_TA_Cpte WHERE Codigo = 'RM'"),
              Numero("SELECT MAX(SUBSTRING(IdComprobante, 5, 8)) FROM Drelkamor WHERE TC = 'RM'"));
    EXPECT_GT(Numero("SELECT X_ULTIMO_NRO FROM TA_Comprobantes WHERE CODIGO = 'PE'"),
              Numero("SELECT MAX(SUBSTRING(IdComprobante, 5, 8)) FROM Drelkamor WHERE TC = 'PE'"));
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM STK_NUMEROS_TOMADOS"), 0);
    // Every box the operators read is in words: a number another station
    // used and where the voucher went instead, a busy database; no refusal,
    // none in the back end's words, and no entry "already loaded" told for a
    // number another station used. Each voucher stored under another number
    // than handed out is told so once.
    for (const auto& aviso : r.avisos)
        EXPECT_TRUE(aviso.find("ya fue usado por otra estación: se grabó con el número") != std::string::npos ||
                    aviso.find("La base de datos está ocupada") != std::string::npos)
            << aviso;
    for (const std::string tc : {"IR", "RM"})
        EXPECT_EQ(std::count_if(r.avisos.begin(), r.avisos.end(),
                                [&](const std::string& aviso) {
                                    return aviso.find("del comprobante " + tc + " ya fue usado") != std::string::npos;
                                }),
                  tomadosDeNuevo[tc])
            << tc;
}

// Another process holds the database's write lock for longer than a
// station waits: the station's postings, its batch and its recording of a
// number are each told in the clerk's words naming what was not written,
// and nothing of them is written.
TEST(EstacionTrasUnBloqueo, LoDiceEnPalabrasYNoGrabaNada) {
    testsupport::TestDatabase base;
    ado::Connection directa = base.Open();
    directa.Execute("UPDATE V_TA_Cpte SET X_SUC_DEFAULT = 1, X_NRO_DESDE = 1, X_NRO_HASTA = 99999999, "
                    "X_ULTIMO_NRO = 1400 WHERE Codigo = 'IR'");
    directa.Execute("UPDATE V_TA_Cpte SET R_SUC_DEFAULT = 1, R_NRO_DESDE = 1, R_NRO_HASTA = 99999999, "
                    "R_ULTIMO_NRO = 2400 WHERE Codigo = 'RM'");
    const auto numero = [&](const std::string& sql) {
        ado::Recordset rs;
        rs.Open(sql, directa);
        return rs.Eof() ? std::string("<sin fila>") : Trim(rs(0L).GetValue().AsText());
    };
    const std::string libros = "SELECT X_ULTIMO_NRO || '/' || (SELECT R_ULTIMO_NRO FROM V_TA_Cpte WHERE Codigo = "
                               "'RM') || '/' || (SELECT X_ULTIMO_NRO FROM TA_Comprobantes WHERE CODIGO = 'PE') FROM "
                               "V_TA_Cpte WHERE Codigo = 'IR'";
    const std::string antes = numero(libros);
    const std::string movimientos = numero("SELECT COUNT(*) FROM Drelkamor");

    sqlite3* otro = nullptr;
    ASSERT_EQ(sqlite3_open(base.path().c_str(), &otro), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string salida = base.folder().file("estacion.txt");
    const std::vector<int> codigos = testsupport::CorreTrabajadores(
        "estacion-tras-un-bloqueo", {{base.connectionString(), salida}}, std::chrono::seconds(120));
    sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otro);
    ASSERT_EQ(codigos, std::vector<int>{0});

    std::vector<std::string> avisos, posteos;
    std::string registro;
    std::ifstream f(salida);
    for (std::string linea; std::getline(f, linea);) {
        if (linea.rfind("M ", 0) == 0) avisos.push_back(linea.substr(2));
        if (linea.rfind("P ", 0) == 0) posteos.push_back(linea.substr(2));
        if (linea.rfind("L ", 0) == 0) registro = linea.substr(2);
    }
    EXPECT_EQ(posteos, (std::vector<std::string>{"IR 000100001400X 0", "RM 000100002400R 0"}));
    EXPECT_EQ(registro, "0") << "the caller learns that the book did not move";
    const std::string ocupada =
        "Base de datos ocupada: La base de datos está ocupada con el trabajo de otra estación y no respondió a "
        "tiempo: no se grabó ";
    EXPECT_EQ(avisos, (std::vector<std::string>{
                          ocupada + "el stock del comprobante IR 0001-00001400 X.    ¿Desea intentarlo de nuevo?",
                          ocupada + "nada de lo que se estaba guardando.    ¿Desea intentarlo de nuevo?",
                          ocupada + "el uso del número 1499 en el talonario del comprobante IR.    ¿Desea "
                                    "intentarlo de nuevo?"}));
    EXPECT_EQ(numero(libros), antes);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Drelkamor"), movimientos);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Drelkamor WHERE Descripcion = 'BLOQUEO'"), "0");
}

INSTANTIATE_TEST_SUITE_P(BackEnds, EstacionesALaVez, testing::Values(Reparto{false, 4}, Reparto{true, 1}),
                         [](const testing::TestParamInfo<Reparto>& i) {
                             return std::string(i.param.odbc ? "Odbc" : "Sqlite") + "_" +
                                    std::to_string(i.param.estaciones);
                         });

}  // namespace
