// Callers that write several statements in one transaction, with the link to
// the database broken before the call, at the first statement of the
// transaction and between two of its statements, on the embedded back end and
// through the SQLite ODBC driver: each ends with the old rows or the whole new
// set, reports failure exactly when the old rows stay, and leaves a connection
// that works for the next statement.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "config_fixture.h"
#include "database/db_dll.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/dbsetup/db_setup.h"
#include "platform/ui/scripted_operator.h"
#include "session/saved_values.h"
#include "session/statement_runner.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace {

namespace faults = ado::sqlite_faults;
namespace ui = platform::ui;
namespace fs = std::filesystem;

enum class Corte { AntesDeLlamar, PrimeraDeLaTransaccion, EntreSentencias };

const char* NombreCorte(Corte c) {
    switch (c) {
        case Corte::AntesDeLlamar: return "antes de llamar";
        case Corte::PrimeraDeLaTransaccion: return "en la primera sentencia de la transaccion";
        case Corte::EntreSentencias: return "entre dos sentencias";
    }
    return "";
}

void Corta(Corte c, const std::string& archivo) {
    switch (c) {
        case Corte::AntesDeLlamar: faults::BreakLink(archivo); break;
        case Corte::PrimeraDeLaTransaccion: faults::BreakLinkInTransaction(archivo, 0); break;
        case Corte::EntreSentencias: faults::BreakLinkInTransaction(archivo, 1); break;
    }
}

// What a caller left: the rows it writes, and whether it reported a failure.
struct Final {
    std::string filas;
    bool informoFallo;
};

enum class Llamada { Runner, ValoresDeVentana, LoteOracle };

const char* NombreLlamada(Llamada l) {
    switch (l) {
        case Llamada::Runner: return "GActualizarDatoScript";
        case Llamada::ValoresDeVentana: return "GrabaUltimosValoresDB";
        case Llamada::LoteOracle: return "lote Oracle";
    }
    return "";
}

class EnlaceEnTransaccion : public sessiontest::ConBaseDeDatos, public testing::WithParamInterface<std::tuple<Llamada, Corte, bool>> {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        Ejecuta("CREATE TABLE EnlacePrueba (Id int NOT NULL PRIMARY KEY, Nombre varchar(20) NULL)");
        Ejecuta("INSERT INTO EnlacePrueba (Id, Nombre) VALUES (1, 'viejo')");
        Ejecuta("INSERT INTO EnlacePrueba (Id, Nombre) VALUES (2, 'viejo')");
        if (Odbc()) AbrePrincipalEn(db_.path());
    }

    static bool Odbc() { return std::get<2>(GetParam()); }

    void TearDown() override {
        faults::Reset();
        ConBaseDeDatos::TearDown();
    }

    // The main instance on a file, embedded or through the ODBC driver.
    void AbrePrincipalEn(const std::string& archivo) {
        database::LiberaInstancias();
        AbrirPrincipal(Odbc() ? "Driver=SQLite3;Database=" + archivo + ";"
                                  : "Provider=SQLite;Data Source=" + archivo + ";");
    }

    // A query on a connection of its own, opened now (the fault breaks the
    // connections open at the time).
    static std::string Lee(const std::string& archivo, const std::string& sql) {
        ado::Connection c;
        c.Open("Provider=SQLite;Data Source=" + archivo + ";");
        ado::Recordset rs;
        rs.Open(sql, c);
        std::string r;
        for (; !rs.Eof(); rs.MoveNext()) {
            for (long i = 0; i < rs.GetFields().Count(); ++i) r += (i ? "=" : "") + rs(i).GetValue().ToString();
            r += "|";
        }
        rs.Close();
        c.Close();
        return r;
    }

    static std::string Prueba(const std::string& archivo) {
        return Lee(archivo, "SELECT Id, Nombre FROM EnlacePrueba ORDER BY Id");
    }

    // The main connection is usable again: a statement outside a transaction runs.
    void EsperaConexionUtil() {
        auto& db = database::gDBPrincipal();
        EXPECT_FALSE(db.gCnn.InTransaction());
        db.gCnn.GetErrors().Clear();
        db.EjecutaConsultaSQL("UPDATE EnlacePrueba SET Nombre = Nombre WHERE Id = 1");
        EXPECT_FALSE(db.UltimaSentenciaFallo());
        EXPECT_EQ(db.gCnn.GetErrors().Count(), 0);
    }

    Final Runner(Corte corte) {
        const std::vector<std::string> lista = {"",
                                                "DELETE FROM EnlacePrueba",
                                                "INSERT INTO EnlacePrueba (Id, Nombre) VALUES (1, 'nuevo')",
                                                "INSERT INTO EnlacePrueba (Id, Nombre) VALUES (2, 'nuevo')",
                                                "INSERT INTO EnlacePrueba (Id, Nombre) VALUES (3, 'nuevo')"};
        if (corte == Corte::AntesDeLlamar) {
            // The transaction cannot begin: the operator retries, the link is restored.
            op_.AnswerMsgBox(ui::vbRetry).TextContains("Ha ocurrido el Siguiente Error");
        } else {
            op_.AnswerMsgBox(ui::vbOK).TextContains("11 : General network error").Title("Aviso al Operador!");
        }
        const long auxAntes = ContarAuxErr();
        Corta(corte, db_.path());
        bool fallo = false;
        long numero = -1;
        std::string lote, texto;
        session::GActualizarDatoScript(lista, fallo, numero, false, false, lote, texto, true);
        faults::Reset();
        // A failure is recorded once, with the native number; a success records nothing.
        EXPECT_EQ(ContarAuxErr() - auxAntes, fallo ? 1 : 0);
        EXPECT_EQ(numero, fallo ? 11 : 0);
        return {Prueba(db_.path()), fallo};
    }

    long ContarAuxErr() { return std::stol(Lee(db_.path(), "SELECT COUNT(*) FROM AUX_ERR").substr(0, 8)); }

    Final Valores(Corte corte) {
        QWidget w;
        w.setObjectName("frmEnlace");
        auto* texto = new QLineEdit(&w);
        texto->setObjectName("txtDescripcion");
        texto->setProperty("DataField", "DESCRIPCION");
        auto* chk = new QCheckBox(&w);
        chk->setObjectName("ChkBaseMaestra");
        texto->setText("viejo");
        session::GrabaUltimosValoresDB(w, "", "", false);
        auto& db = database::gDBPrincipal();
        EXPECT_FALSE(db.UltimaSentenciaFallo());
        viejasValores_ = FilasValores();

        texto->setText("nuevo");
        Corta(corte, db_.path());
        session::GrabaUltimosValoresDB(w, "", "", false);
        faults::Reset();
        const bool fallo = db.UltimaSentenciaFallo();
        if (fallo) {
            // The failed statement's entries are left for a caller that asks.
            EXPECT_GT(db.gCnn.GetErrors().Count(), 0);
            if (db.gCnn.GetErrors().Count() > 0) EXPECT_EQ(db.gCnn.GetErrors()[0].nativeError, 11);
        }
        return {FilasValores(), fallo};
    }

    std::string FilasValores() {
        return Lee(db_.path(),
                   "SELECT RTRIM(NOMBRE), RTRIM(PROPIEDAD), VALOR FROM TA_CONFIG_FORM "
                   "WHERE RTRIM(FORMULARIO) = 'frmEnlace' ORDER BY ID");
    }

    // An Oracle batch: the data layer runs it statement by statement, with its
    // own transaction. The connection names Oracle through its folder.
    Final LoteOracle(Corte corte) {
        const std::string carpeta = db_.folder().file("ORACLE");
        fs::create_directory(carpeta);
        oracle_ = carpeta + "/ventas.db";
        fs::copy_file(db_.path(), oracle_);
        AbrePrincipalEn(oracle_);
        auto& db = database::gDBPrincipal();
        Corta(corte, oracle_);
        std::string lote =
            "BEGIN TRANSACTION DELETE FROM EnlacePrueba "
            "INSERT INTO EnlacePrueba (Id, Nombre) VALUES (1, 'nuevo') "
            "INSERT INTO EnlacePrueba (Id, Nombre) VALUES (2, 'nuevo') "
            "INSERT INTO EnlacePrueba (Id, Nombre) VALUES (3, 'nuevo') COMMIT TRANSACTION";
        long afectados = 0;
        db.EjecutaConsultaSQL(lote, &afectados);
        faults::Reset();
        return {Prueba(oracle_), db.UltimaSentenciaFallo()};
    }

    std::string viejasValores_;
    std::string oracle_;
};

TEST_P(EnlaceEnTransaccion, TerminaConLasFilasViejasOConTodasLasNuevas) {
    const auto [llamada, corte, odbc] = GetParam();
    // RegistraError writes its log into the temporary folder: keep it in the test's.
    testsupport::EnvGuard temp("TEMP", db_.folder().path());
    testsupport::EnvGuard tmp("TMP", db_.folder().path());

    std::string viejas = "1=viejo|2=viejo|", nuevas = "1=nuevo|2=nuevo|3=nuevo|";
    Final f;
    switch (llamada) {
        case Llamada::Runner: f = Runner(corte); break;
        case Llamada::ValoresDeVentana: {
            f = Valores(corte);
            viejas = viejasValores_;
            ASSERT_THAT(viejas, testing::HasSubstr("txtDescripcion=Text=viejo|"));
            nuevas = viejas;
            nuevas.replace(nuevas.find("=viejo|"), 7, "=nuevo|");
            break;
        }
        case Llamada::LoteOracle: f = LoteOracle(corte); break;
    }

    if (corte == Corte::AntesDeLlamar) {
        // No transaction was open when the link broke: it is restored and the
        // whole save goes through.
        EXPECT_EQ(f.filas, nuevas);
        EXPECT_FALSE(f.informoFallo);
    } else {
        // The transaction went with the link: nothing of it stays, and the
        // caller says so.
        EXPECT_EQ(f.filas, viejas);
        EXPECT_TRUE(f.informoFallo);
    }
    EsperaConexionUtil();
}

INSTANTIATE_TEST_SUITE_P(
    Llamadores, EnlaceEnTransaccion,
    testing::Combine(testing::Values(Llamada::Runner, Llamada::ValoresDeVentana, Llamada::LoteOracle),
                     testing::Values(Corte::AntesDeLlamar, Corte::PrimeraDeLaTransaccion, Corte::EntreSentencias),
                     testing::Bool()),
    [](const auto& info) {
        std::string n = std::string(NombreLlamada(std::get<0>(info.param))) + "_" +
                        NombreCorte(std::get<1>(info.param)) + "_" + (std::get<2>(info.param) ? "Odbc" : "Embebido");
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// The database build runs every script in one transaction on a file of its
// own: a link lost at its first statement or half-way leaves no new database
// and the one it was to replace untouched.
TEST(EnlaceEnTransaccionBuildDatabase, UnFalloDejaLaBaseAnterior) {
    for (int sentencias : {0, 3}) {
        SCOPED_TRACE(sentencias);
        testsupport::TestFolder carpeta;
        const std::string archivo = carpeta.file("nueva.db");
        {
            ado::Connection c;
            c.Open("Provider=SQLite;Data Source=" + archivo + ";Create=1");
            c.Execute("CREATE TABLE Anterior (Id int NOT NULL PRIMARY KEY)");
            c.Execute("INSERT INTO Anterior (Id) VALUES (7)");
            c.Close();
        }
        const std::string enConstruccion = archivo + ".building-" + std::to_string(::getpid());
        faults::BreakLinkInTransaction(enConstruccion, sentencias);
        EXPECT_THROW(platform::BuildDatabase(archivo, QUENDARIL_DB_DIR, /*replace=*/true), std::runtime_error);
        faults::Reset();
        EXPECT_FALSE(fs::exists(enConstruccion));
        ado::Connection c;
        c.Open("Provider=SQLite;Data Source=" + archivo + ";");
        ado::Recordset rs;
        rs.Open("SELECT Id FROM Anterior", c);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs(0L).GetValue().ToInt(), 7);
        rs.Close();
        c.Close();
    }
}

}  // namespace
