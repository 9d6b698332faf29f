// Several stations at once on one database file, each a process of its own
// with its own connection, taking, recording and posting numbers in rounds:
// a voucher book's numbers handed out and recorded, accounting-entry numbers
// taken and written, stock vouchers numbered and posted with their inputs'
// "PE" voucher and their cost entries, at once and as statements the
// caller runs. Afterwards: no number handed out again once it was recorded,
// no book moved back, no two entries or vouchers sharing a number, every
// round accounted for by its rows or by a refusal in words that name it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>

#include <chrono>
#include <filesystem>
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
constexpr int kRondasDePosteo = 6;  // half at once, half as the caller's statements

long long Ahora() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A station's operator: every box answered with its first button (abort
// where there is one) and written down.
class OperadorDeEstacion : public ui::Operator {
public:
    explicit OperadorDeEstacion(std::ofstream& salida) : salida_(salida) {}
    int MsgBox(const std::string& text, int style, const std::string& title) override {
        std::string linea = title + ": " + text;
        for (char& c : linea)
            if (c == '\r' || c == '\n') c = ' ';
        salida_ << "M " << linea << "\n";
        const auto botones = ui::ButtonsOfStyle(style);
        return botones.empty() ? ui::vbOK : botones.front();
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
};

// The articles grid of a posting: the basket (its inputs discharged under
// "PE") and two hammers, both lines described with the round's mark.
void GrillaDeRonda(ui::FlexGrid& grid, const std::string& marca) {
    grid.setObjectName("MSFlexGrid2");
    grid.SetCols(120);
    grid.SetRows(3);
    for (int f = 1; f < 3; ++f)
        for (int c = 0; c < grid.Cols(); ++c) grid.SetTextMatrix(f, c, "");
    const char* articulos[] = {"KIT-CANASTA", "1"};
    const char* cantidades[] = {"1", "2"};
    for (int f = 1; f < 3; ++f) {
        grid.SetTextMatrix(f, 0, articulos[f - 1]);
        grid.SetTextMatrix(f, 1, marca);
        grid.SetTextMatrix(f, 5, "UN");
        grid.SetTextMatrix(f, 8, cantidades[f - 1]);
        grid.SetTextMatrix(f, 41, "10");
        grid.SetTextMatrix(f, 44, "UN");
    }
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

    // Stock vouchers numbered and posted: receptions ("IR") at once, each
    // grid row's cost entry with it; delivery notes ("RM") as statements the
    // station runs in one batch with the book's own.
    if (!EsperaALasDemas(carpeta, "posteo", estacion, total)) return 4;
    for (int r = 0; r < kRondasDePosteo; ++r) {
        const bool inmediato = r % 2 == 0;
        const std::string marca = "E" + std::to_string(estacion) + "R" + std::to_string(r);
        std::string tc = inmediato ? "IR" : "RM", suc, letra;
        const long long t0 = Ahora();
        const std::string numero = num::AsignarNumeroComprobante(tc, suc, letra);
        ui::FlexGrid grid;
        GrillaDeRonda(grid, marca);
        vouchers::ClsCmnCptes clase;
        vouchers::ClsCmnCptes::ArgumentosStock a;
        a.fecha = "15/03/2024";
        a.IdDeposito = "1";
        a.GeneraSentenciaSQL = !inmediato;
        clase.ActualizaStock(grid, tc, numero, "0", a);
        bool grabado = !a.HayError;
        const std::string siguiente = " " + std::to_string(std::stoll(numero.substr(4, 8)) + 1);
        std::string libro;
        if (grabado && inmediato) {
            num::ConsultaComprobante(tc, "STOCK", suc, siguiente, letra, false, libro, false, false);
        } else if (grabado) {
            num::ConsultaComprobante(tc, "STOCK", suc, siguiente, letra, true, libro, false, false);
            bool fallo = false;
            long nativo = 0;
            std::string lote, texto;
            session::GActualizarDatoScript({a.SqlTemp + "\r" + libro}, fallo, nativo, false, false, lote, texto,
                                           false);
            grabado = !fallo;
            if (fallo) salida << "M lote rechazado: " << nativo << "\n";
        }
        const long long t1 = Ahora();
        salida << "P " << r << " " << tc << " " << numero << " " << marca << " " << (grabado ? 1 : 0) << " " << t0
               << " " << t1 << "\n";
    }
    salida << "FIN\n";
    salida.flush();
    db.gCnn.Close();
    return 0;
}

const testsupport::Trabajador kEstacion("estacion-de-numeracion", Estacion);

// ---- What the stations wrote down ----

struct Entrega {
    int estacion = 0;
    long long numero = 0;
    long long desde = 0, hasta = 0;  // hand-out began, number recorded
    long long libro = 0;             // the book as read afterwards
};

struct Posteo {
    int estacion = 0;
    std::string tc, numero, marca;
    bool grabado = false;
    long long desde = 0, hasta = 0;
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
            int ronda = 0, grabado = 0;
            p.estacion = estacion;
            in >> ronda >> p.tc >> p.numero >> p.marca >> grabado >> p.desde >> p.hasta;
            p.grabado = grabado == 1;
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
    const std::vector<int> codigos = testsupport::CorreTrabajadores("estacion-de-numeracion", argumentos,
                                                                    std::chrono::seconds(240));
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

    // ---- Postings: each round's rows, or a refusal that wrote nothing ----
    ASSERT_EQ(r.posteos.size(), static_cast<size_t>(estaciones * kRondasDePosteo));
    int grabados = 0;
    for (const auto& p : r.posteos) {
        SCOPED_TRACE(p.marca + " " + p.tc + " " + p.numero);
        const std::string deLaRonda = "Descripcion = '" + p.marca + "'";
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM Drelkamor WHERE " + deLaRonda), p.grabado ? 2 : 0);
        if (!p.grabado) continue;
        ++grabados;
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM Drelkamor WHERE " + deLaRonda + " AND TC = '" + p.tc +
                         "' AND IdComprobante = '" + p.numero + "'"),
                  2);
        // Its inputs under a "PE" number of its own, and its cost entry.
        EXPECT_EQ(Numero("SELECT COUNT(DISTINCT IdComprobante) FROM Drelkamor WHERE TC = 'PE' AND Tc_Origen = '" +
                         p.tc + "' AND IdComprobante_Origen = '" + p.numero + "'"),
                  1);
        EXPECT_GT(Numero("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = '" + p.tc + "' AND NUMERO = '" +
                         p.numero.substr(4, 8) + "'"),
                  0);
        // A number recorded is not handed out again.
        for (const auto& q : r.posteos)
            if (&q != &p && q.tc == p.tc && q.numero == p.numero)
                EXPECT_LT(q.desde, p.hasta) << q.marca << " was handed " << p.numero << " after it was recorded";
    }
    EXPECT_GT(grabados, 0);
    // Every stock voucher and every "PE" voucher belongs to one round.
    std::set<std::string> marcas;
    for (const auto& p : r.posteos) marcas.insert(p.marca);
    std::map<std::string, std::set<std::string>> rondasPorComprobante;
    for (const auto& f : Filas("SELECT TC, IdComprobante, Descripcion FROM Drelkamor WHERE TC IN ('IR', 'RM')"))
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
    // A refusal the operator read names the voucher; no key's own words.
    for (const auto& aviso : r.avisos) {
        EXPECT_THAT(aviso, testing::Not(testing::HasSubstr("duplicate key")));
        EXPECT_THAT(aviso, testing::Not(testing::HasSubstr("UNIQUE constraint")));
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, EstacionesALaVez, testing::Values(Reparto{false, 4}, Reparto{true, 1}),
                         [](const testing::TestParamInfo<Reparto>& i) {
                             return std::string(i.param.odbc ? "Odbc" : "Sqlite") + "_" +
                                    std::to_string(i.param.estaciones);
                         });

}  // namespace
