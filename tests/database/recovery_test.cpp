// Error treatment and lost connections: the error box and its log line, silent
// reconnection, the operator's question, the reconnection window and the
// program's end, on embedded databases whose link the tests break.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/env_guard.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include "database/db_dll.h"
#include "db_dll_access.h"
#include "database/frm_reconectar.h"
#include "database/transaction_scope.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/program_end.h"
#include "support/test_db.h"

namespace database {
namespace {

using platform::ui::OperatorGuard;
using platform::ui::ScriptedOperator;
using testing::ElementsAre;
using testing::IsEmpty;
namespace ui = platform::ui;
namespace faults = ado::sqlite_faults;

// Binary mode keeps the CRLF pairs and the single-byte characters as they are on disk. A file that
// can't be opened gives an empty string, so a missing log shows up later as a failed comparison.
std::string LeeArchivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The log's lines, each of which must end in CRLF.
std::vector<std::string> LineasCRLF(const std::string& texto) {
    // Cuts the text at each CRLF and drops the pair: "a\r\nb\r\n" gives "a" and "b", and an empty
    // text gives no lines. The checks are EXPECT because an ASSERT can't be used in a function
    // that returns a value.
    std::vector<std::string> lineas;
    size_t i = 0;
    while (i < texto.size()) {
        size_t fin = texto.find("\r\n", i);
        EXPECT_NE(fin, std::string::npos) << "line without CRLF";
        // Without this exit, fin + 2 would wrap round to 1 and the loop would read the same tail
        // again.
        if (fin == std::string::npos) break;
        std::string linea = texto.substr(i, fin - i);
        // A bare LF inside a line means that some part of it was written with another line ending.
        EXPECT_EQ(linea.find('\n'), std::string::npos);
        lineas.push_back(linea);
        i = fin + 2;
    }
    return lineas;
}

// "mm-dd-yyyy hh:mm:ss" at the start of a log line, now.
const char* const kSello = R"(^\d{2}-\d{2}-\d{4} \d{2}:\d{2}:\d{2} )";

using testsupport::EnvGuard;

// Gives each test a folder for its log and an operator whose answers are queued beforehand. guard
// is declared after op because it refers to it: members are destroyed in reverse order, so the
// guard goes first.
class DbDllTratamientoErrores : public testing::Test {
protected:
    void TearDown() override {
        // Both lists must end empty, so a test queues exactly one answer per expected box. This is
        // also what proves the "nothing shown" cases, where a box would have no answer waiting.
        EXPECT_THAT(op.Unexpected(), IsEmpty());
        EXPECT_THAT(op.Leftover(), IsEmpty());
    }
    testsupport::TestFolder carpeta;
    ScriptedOperator op;
    OperatorGuard guard{op};
};

// Seven calls are made but five answers queued: the last two calls must return 0 without a box or
// a log line. The results are the Visual Basic answer codes, such as 4 for Retry and 7 for No.
TEST_F(DbDllTratamientoErrores, RespuestasYLineasDelLog) {
    DB_Dll d;
    const std::string log = carpeta.file("errores.log");
    d.ArchivoErrores(ado::Value(log));
    EXPECT_EQ(d.ArchivoErrores().ToString(), log);

    // The blanks around the description are deliberate input: the expected text has them trimmed,
    // in the box and in the log alike.
    const vb::ErrObject e{5, "  Llamada no valida  ", "Quendaril"};
    const std::string texto = "Ha ocurrido el Siguiente Error (5) Llamada no valida";
    // Style 18 is 16 (critical) plus 2 (Abort, Retry, Ignore), which is what an empty style
    // argument has to produce.
    op.AnswerMsgBox(ui::vbRetry).Text(texto).Title("Quendaril - Graba Aviso al operador!!! - 5 ").Style(18);
    op.AnswerMsgBox(ui::vbIgnore).Text(texto);
    op.AnswerMsgBox(ui::vbAbort).Text(texto);
    // OK only, no routine: the title has no routine part.
    op.AnswerMsgBox(ui::vbOK).Text(texto).Title("Quendaril Aviso al operador!!! - 5 ").Style(16);
    op.AnswerMsgBox(ui::vbNo).Style(ui::vbYesNo);

    EXPECT_EQ(d.TratamientoErrores(e, {}, ado::Value("Graba")), 4);
    EXPECT_EQ(d.TratamientoErrores(e, {}, ado::Value("Graba")), 5);
    EXPECT_EQ(d.TratamientoErrores(e, {}, ado::Value("Graba")), 3);
    EXPECT_EQ(d.TratamientoErrores(e, ado::Value(16)), 1);
    EXPECT_EQ(d.TratamientoErrores(e, ado::Value(ui::vbYesNo), ado::Value("Otra")), 7);
    // Error 0 and an instance without messages: nothing shown, nothing written.
    EXPECT_EQ(d.TratamientoErrores(vb::ErrObject{0, "", ""}, {}, ado::Value("Graba")), 0);
    d.SinMensajes = true;
    EXPECT_EQ(d.TratamientoErrores(e, {}, ado::Value("Graba")), 0);

    const auto lineas = LineasCRLF(LeeArchivo(log));
    // Stops the test on a wrong count, since the loop below uses each line's index to pick its
    // expected pattern.
    ASSERT_EQ(lineas.size(), 5u);
    // The parentheses are escaped because the text becomes part of a regular expression. It starts
    // with the blank that follows the routine's name, which is why the case without a routine
    // drops its first character.
    const std::string m = " Mensaje Ha ocurrido el Siguiente Error \\(5\\) Llamada no valida Respondio : ";
    const std::string esperadas[] = {
        std::string(kSello) + "Rutina: - Graba" + m + "Reintentar$",
        std::string(kSello) + "Rutina: - Graba" + m + "Ignorar$",
        std::string(kSello) + "Rutina: - Graba" + m + "Abortar$",
        std::string(kSello) + "Rutina:  " + m.substr(1) + "$",  // no routine: two blanks; OK has no name
        std::string(kSello) + "Rutina: - Otra" + m + "No$",
    };
    for (size_t i = 0; i < lineas.size(); ++i)
        EXPECT_TRUE(std::regex_search(lineas[i], std::regex(esperadas[i]))) << lineas[i];

    // The stamp is the station's date and time, month first.
    const ado::DateTime ahora = ado::DateTime::Now();
    const auto p = ahora.ToParts();
    char fecha[16];
    // Ten characters, mm-dd-yyyy, compared with the first ten of the last line. The pattern above
    // checks digits alone and would accept day and month swapped.
    std::snprintf(fecha, sizeof fecha, "%02d-%02d-%04d", p.month, p.day, p.year);
    EXPECT_EQ(lineas.back().substr(0, 10), fecha);
}

// With no log file set, the log is BVERR.LOG in the folder named by QUENDARIL_HOME. The password
// must be missing from both the box and the file, while the rest of the connection string stays
// readable.
TEST_F(DbDllTratamientoErrores, ArchivoPorDefectoAnsiYSinSecretos) {
    // Set before the instance is created, so the default path leads into the test's own folder.
    EnvGuard home("QUENDARIL_HOME", carpeta.path());
    DB_Dll d;
    EXPECT_EQ(DB_DllAccess::ArchivoLog(d), carpeta.file("BVERR.LOG"));
    // "Año" and a character Windows-1252 lacks, with a password in a connection string.
    const vb::ErrObject e{-2147467259, "A\xC3\xB1o \xE2\x9C\x93 Provider=SQLOLEDB;Server=S;Pwd=secreto;", "Proveedor"};
    op.AnswerMsgBox(ui::vbAbort);
    EXPECT_EQ(d.TratamientoErrores(e), 3);
    ASSERT_EQ(op.Asked().size(), 1u);
    EXPECT_THAT(op.Asked()[0].text, testing::Not(testing::HasSubstr("secreto")));

    const std::string contenido = LeeArchivo(carpeta.file("BVERR.LOG"));
    // The file holds Windows-1252 bytes: the two UTF-8 bytes of the n with tilde become the single
    // byte F1, and the check mark, which has no code there, becomes a question mark.
    EXPECT_THAT(contenido, testing::HasSubstr("A\xF1o ? Provider=SQLOLEDB;Server=S;Pwd="));
    EXPECT_THAT(contenido, testing::Not(testing::HasSubstr("secreto")));
    EXPECT_THAT(contenido, testing::HasSubstr("Rutina:  Mensaje Ha ocurrido el Siguiente Error (-2147467259) "));
    EXPECT_THAT(contenido, testing::EndsWith(" Respondio : Abortar\r\n"));
}

// ---- Lost connections ----

class DbDllRecuperacion : public testing::Test {
protected:
    // Tests change the shared main instance, for example its SinMensajes flag, and don't put it
    // back. Releasing the instances here and in TearDown keeps such changes from reaching the next
    // test.
    void SetUp() override {
        LiberaInstancias();
        principal().OpenServerADODB(false, 3, db.connectionString(), false);
        ASSERT_TRUE(principal().gOpenFlag);
        // The operator's messages quote these two names, so the expected texts further down depend
        // on them.
        principal().gServidor = "SRV01";
        principal().gDBName = "EMPRESA";
        principal().EjecutaConsultaSQL(std::string("CREATE TABLE TREC (n int NOT NULL)"));
        ASSERT_FALSE(principal().UltimaSentenciaFallo());
    }
    void TearDown() override {
        faults::Reset();
        // The hook is static and the tests give it lambdas that refer to their local variables.
        // Left in place, it would be called with those variables gone.
        FrmReconectar::EsperaEntreIntentos() = nullptr;
        EXPECT_THAT(op.Unexpected(), IsEmpty());
        EXPECT_THAT(op.Leftover(), IsEmpty());
        LiberaInstancias();
    }
    static DB_Dll& principal() { return gDBPrincipal(); }

    // Rows of TREC, read on a connection of its own once the faults are gone.
    long Filas() {
        faults::Reset();
        ado::Connection c = db.Open();
        return static_cast<long>(c.Execute("SELECT COUNT(*) AS n FROM TREC")("n").GetValue().ToInt());
    }

    // The faults are registered by database file, so this path ties them to the connection under
    // test.
    const std::string& archivo() const { return db.path(); }

    testsupport::TestDatabase db;
    ScriptedOperator op;
    OperatorGuard guard{op};
};

// ReintentaConectar adds a five-second timeout to the string it opens with, unless one is already
// there in any letter case. gConnString itself keeps its old value, so repeated reconnections
// don't pile up suffixes.
TEST_F(DbDllRecuperacion, ReintentaConectarAgregaElTiempoDeEspera) {
    const std::string cs = db.connectionString();
    struct Caso {
        std::string cadena;       // gConnString
        std::string abierta;      // the string the connection is opened with
    };
    const Caso casos[] = {
        {cs, cs + ";Connect Timeout=5"},
        {cs + "Connect Timeout=7;", cs + "Connect Timeout=7;"},
        {cs + "connect timeout=7;", cs + "connect timeout=7;"},
        {"", cs + ";Connect Timeout=5"},  // empty: the string kept by the connection
    };
    for (const auto& c : casos) {
        DB_Dll d;
        d.gCnn.Open(cs);
        d.gConnString = c.cadena;
        EXPECT_TRUE(d.ReintentaConectar()) << c.cadena;
        EXPECT_TRUE(d.gOpenFlag);
        EXPECT_EQ(d.gCnn.ConnectionString(), c.abierta);
        EXPECT_EQ(d.gConnString, c.cadena);
        // The property is 5 even in the cases whose string asks for 7: the two are set
        // independently.
        EXPECT_EQ(d.gCnn.ConnectionTimeout(), 5);
        EXPECT_EQ(d.gCnn.CommandTimeout(), 10);
    }
    DB_Dll vacia;
    // Raised by hand to show that a failed attempt lowers it. With no string of its own and none
    // kept by the connection, there is nothing to open.
    vacia.gOpenFlag = true;
    EXPECT_FALSE(vacia.ReintentaConectar());
    EXPECT_FALSE(vacia.gOpenFlag);
}

// A statement that finds the link broken reconnects and runs again, and its caller sees an
// ordinary success: one row affected and an empty error list.
TEST_F(DbDllRecuperacion, SentenciaReconectaYSeEjecutaDeNuevo) {
    // Up to three failed reconnections are silent.
    for (int fallidas : {0, 2}) {
        faults::BreakLink(archivo());
        // The next openings fail this many times and then work. With 2, the third attempt
        // succeeds, still within the silent limit, and no failure is left pending.
        faults::FailOpens(archivo(), fallidas);
        ASSERT_FALSE(principal().gCnn.backend()->Alive());
        long afectados = 0;
        principal().EjecutaConsultaSQL(std::string("INSERT INTO TREC (n) VALUES (1)"), &afectados);
        EXPECT_FALSE(principal().UltimaSentenciaFallo()) << fallidas;
        EXPECT_EQ(afectados, 1);
        EXPECT_EQ(principal().gCnn.GetErrors().Count(), 0);
        EXPECT_TRUE(principal().gCnn.backend()->Alive());
        EXPECT_EQ(faults::PendingFailedOpens(archivo()), 0);
    }
    EXPECT_TRUE(principal().gOpenFlag);
    // One row per pass: the repeated statement was not applied twice. Counted last because Filas
    // clears the faults.
    EXPECT_EQ(Filas(), 2);
}

// The question asked when a statement can't reconnect. Queries use a different text,
// kPerdioConexion, and a different title.
const char* const kAvisoOperador =
    "\r\n\r\n\r\nSe perdio la conexion con la base de datos EMPRESA\r\n Servidor SRV01\r\n\r\n"
    "Elija SI para reintentar conectarse\r\nElija NO para cerrar la aplicacion\r\n\r\n\r\n";

// The four failures use up all the silent attempts, so the question appears. The attempt made
// after Yes is the fifth opening, which works, and the statement then runs once.
TEST_F(DbDllRecuperacion, SentenciaPreguntaTrasTresIntentos) {
    faults::BreakLink(archivo());
    faults::FailOpens(archivo(), 4);  // the first and three more in the loop
    op.AnswerMsgBox(ui::vbYes).Text(kAvisoOperador).Title("AVISO AL OPERADOR").Style(ui::vbYesNo + ui::vbCritical);
    principal().EjecutaConsultaSQL(std::string("INSERT INTO TREC (n) VALUES (1)"));
    EXPECT_FALSE(principal().UltimaSentenciaFallo());
    EXPECT_EQ(faults::PendingFailedOpens(archivo()), 0);
    EXPECT_EQ(Filas(), 1);
}

// A thousand failures stand for a server that doesn't come back, and what is missing from the
// thousand at the end is the number of attempts made.
TEST_F(DbDllRecuperacion, SentenciaNoCierraElPrograma) {
    faults::BreakLink(archivo());
    faults::FailOpens(archivo(), 1000);
    op.AnswerMsgBox(ui::vbYes).Text(kAvisoOperador);
    op.AnswerMsgBox(ui::vbNo).Text(kAvisoOperador);
    // While this guard lives, the program's end arrives as a ProgramEnded exception and is
    // counted, so the test process survives it.
    platform::EndProgramGuard fin;
    EXPECT_THROW(principal().EjecutaConsultaSQL(std::string("INSERT INTO TREC (n) VALUES (1)")),
                 platform::ProgramEnded);
    EXPECT_EQ(fin.calls(), 1);
    // Four attempts before the question, one more after "Si".
    EXPECT_EQ(faults::PendingFailedOpens(archivo()), 1000 - 5);
    EXPECT_EQ(Filas(), 0);
}

// Without messages nobody can be asked, so after the four silent attempts the call returns
// normally. The caller learns of the failure from UltimaSentenciaFallo and from gOpenFlag, not
// from an exception.
TEST_F(DbDllRecuperacion, SentenciaSinMensajesSeRinde) {
    faults::BreakLink(archivo());
    faults::FailOpens(archivo(), 1000);
    principal().SinMensajes = true;
    principal().EjecutaConsultaSQL(std::string("INSERT INTO TREC (n) VALUES (1)"));
    EXPECT_TRUE(principal().UltimaSentenciaFallo());
    EXPECT_FALSE(principal().gOpenFlag);
    EXPECT_EQ(faults::PendingFailedOpens(archivo()), 1000 - 4);
    EXPECT_EQ(Filas(), 0);
}

// The lost link took the open transaction with it. Repeating just this statement on a new
// connection would store it without the work that preceded it, so it fails at once and the
// decision is left to the caller.
TEST_F(DbDllRecuperacion, SentenciaEnTransaccionNoSeReintenta) {
    principal().gCnn.BeginTrans();
    faults::BreakLink(archivo());
    principal().EjecutaConsultaSQL(std::string("INSERT INTO TREC (n) VALUES (1)"));
    EXPECT_TRUE(principal().UltimaSentenciaFallo());
    ASSERT_EQ(principal().gCnn.GetErrors().Count(), 1);
    EXPECT_EQ(principal().gCnn.GetErrors()[0].nativeError, 11);
    // 08S01 is the standard state for a communication link failure. The error stays in the list
    // after the rollback too, so a caller can still report the cause.
    EXPECT_EQ(principal().gCnn.GetErrors()[0].sqlState, "08S01");
    // The caller's rollback restores the connection; the statement never ran alone.
    principal().DeshaceTransaccion();
    EXPECT_EQ(principal().gCnn.GetErrors().Count(), 1);
    EXPECT_FALSE(principal().gCnn.InTransaction());
    EXPECT_EQ(Filas(), 0);

    // A text that opens and closes its own transaction, with no transaction
    // open before it, runs again whole after the reconnection.
    faults::BreakLink(archivo());
    principal().EjecutaConsultaSQL(std::string("BEGIN TRANSACTION INSERT INTO TREC (n) VALUES (1) COMMIT TRANSACTION"));
    EXPECT_FALSE(principal().UltimaSentenciaFallo());
    EXPECT_FALSE(principal().gCnn.InTransaction());
    EXPECT_EQ(Filas(), 1);
}

// A scoped transaction keeps its rows only when committed: an early way out,
// an error, the program's end unwinding from a statement and a commit on a
// broken link all leave the table as it was and no transaction open.
TEST_F(DbDllRecuperacion, TransaccionAcotadaSoloConservaLoConfirmado) {
    // Doesn't check the result, because one of the cases below expects the insert to be
    // interrupted.
    auto inserta = [&] { principal().EjecutaConsultaSQL(std::string("INSERT INTO TREC (n) VALUES (1)")); };
    struct Caso {
        const char* nombre;
        std::function<void(TransaccionAcotada&)> tras;  // after one insert inside the scope
    };
    const Caso casos[] = {
        {"scope left without commit", [](TransaccionAcotada&) {}},
        {"an error", [](TransaccionAcotada&) { throw vb::Error(5, "falla"); }},
        {"the program's end from the next statement",
         [&](TransaccionAcotada&) {
             faults::InterruptStatement(archivo(), 0, std::make_exception_ptr(platform::ProgramEnded(0)));
             inserta();
         }},
        {"a commit on a broken link",
         [&](TransaccionAcotada& t) {
             faults::BreakLink(archivo());
             // The exception is caught here, so the scope is then left in the normal way with its
             // commit failed, and it must still clean up.
             EXPECT_THROW(t.Confirma(), ado::Error);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        try {
            // Declared inside the try so that its destructor has run before the catch blocks and
            // the checks after them.
            TransaccionAcotada t(principal());
            inserta();
            // Proves that there was a row to undo. Had the insert failed, an empty table would say
            // nothing about the rollback.
            ASSERT_FALSE(principal().UltimaSentenciaFallo());
            c.tras(t);
        } catch (const vb::Error&) {
        } catch (const platform::ProgramEnded&) {
        }
        EXPECT_FALSE(principal().gCnn.InTransaction());
        EXPECT_EQ(Filas(), 0);
    }
    {
        // The counterpart of the four cases: with the commit the row stays. It also shows that the
        // main connection is usable after all of them.
        TransaccionAcotada t(principal());
        inserta();
        t.Confirma();
    }
    EXPECT_EQ(Filas(), 1);
}

TEST_F(DbDllRecuperacion, AsegurarConexionAbreYReintenta) {
    principal().gCnn.Close();
    principal().gOpenFlag = false;
    EXPECT_TRUE(principal().AsegurarConexion());
    EXPECT_TRUE(principal().gOpenFlag);

    // The opening fails once: the silent reconnection opens it.
    principal().gCnn.Close();
    principal().gOpenFlag = false;
    // The one failure is spent on the normal opening, so the success has to come from the
    // reconnection that follows it.
    faults::FailOpens(archivo(), 1);
    EXPECT_TRUE(principal().AsegurarConexion());
    EXPECT_TRUE(principal().gOpenFlag);
    EXPECT_EQ(faults::PendingFailedOpens(archivo()), 0);

    // An open connection is left as it is.
    faults::FailOpens(archivo(), 1);
    EXPECT_TRUE(principal().AsegurarConexion());
    // The armed failure is still waiting, which shows that no opening was tried.
    EXPECT_EQ(faults::PendingFailedOpens(archivo()), 1);
}

// No answer is queued, so a question during this reconnection would fail the test in TearDown.
TEST_F(DbDllRecuperacion, ConsultaReconectaEnSilencio) {
    faults::BreakLink(archivo());
    ado::Recordset rs;
    principal().AbrirRecordset(std::string("SELECT COUNT(*) AS n FROM TREC"), rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs("n").GetValue().ToInt(), 0);
    EXPECT_TRUE(principal().gOpenFlag);
}

const char* const kPerdioConexion =
    "SE PERDIO LA CONEXION CON EL SERVIDOR. (SRV01) \r\n\r\nQueres que intentemos reconectar (Si) \r\n"
    "o cerrar la aplicacion (No)?";

// What the window showed at one wait between attempts. The values are copied because the window
// goes on changing.
struct Vista {
    int progreso;
    bool reintentarHabilitado;
};

// A query first tries silently, then asks, and on Yes opens a window that retries in cycles of
// ten. The single queued Yes covers both cycles: the second starts without a new question and
// without a click on the retry button.
TEST_F(DbDllRecuperacion, ConsultaPasaPorLaVentanaDeReconexion) {
    faults::BreakLink(archivo());
    faults::FailOpens(archivo(), 1000);
    op.AnswerMsgBox(ui::vbYes).Text(kPerdioConexion).Title("Conexion a la base de datos").Style(ui::vbYesNo + ui::vbCritical);

    std::vector<Vista> vistas;
    std::vector<std::string> etiquetas;
    bool siempreVisible = true, nuncaModal = true;
    // Takes the place of the 500 ms pause, so the test doesn't wait. It runs before each attempt:
    // the faults are lifted in the 13th call, and the attempt that follows succeeds without a
    // 14th.
    FrmReconectar::EsperaEntreIntentos() = [&](FrmReconectar& f, int ms) {
        EXPECT_EQ(ms, 500);
        vistas.push_back({f.prgIntentos->value(), f.CmdReintentar->isEnabled()});
        etiquetas.push_back(f.lblMensaje->text().toStdString());
        siempreVisible = siempreVisible && f.isVisible();
        nuncaModal = nuncaModal && !f.isModal();
        // The server answers again during the third attempt of the second cycle.
        if (vistas.size() == 13) faults::FailOpens(archivo(), 0);
    };

    ado::Recordset rs;
    principal().AbrirRecordset(std::string("SELECT COUNT(*) AS n FROM TREC"), rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs("n").GetValue().ToInt(), 0);

    std::vector<int> progreso;
    std::vector<bool> habilitado;
    for (const auto& v : vistas) {
        progreso.push_back(v.progreso);
        habilitado.push_back(v.reintentarHabilitado);
    }
    // Ten points per attempt: a full cycle up to 100, then 10, 20 and 30 of the next. The retry
    // button is enabled just at the tenth step and disabled again when the new cycle begins.
    EXPECT_THAT(progreso, ElementsAre(10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 10, 20, 30));
    EXPECT_THAT(habilitado, ElementsAre(false, false, false, false, false, false, false, false, false, true, false,
                                        false, false));
    EXPECT_EQ(etiquetas.front(), "Intentando reconectar con el servidor...\nAbrirRecordset");
    EXPECT_TRUE(siempreVisible);
    EXPECT_TRUE(nuncaModal);
    EXPECT_TRUE(principal().gOpenFlag);

    // The counter went back to 0: the next broken link is mended silently again.
    faults::BreakLink(archivo());
    principal().AbrirRecordset(std::string("SELECT COUNT(*) AS n FROM TREC"), rs);
    EXPECT_EQ(rs.State(), ado::adStateOpen);
}

TEST_F(DbDllRecuperacion, CerrarSistemaTerminaElPrograma) {
    faults::BreakLink(archivo());
    faults::FailOpens(archivo(), 1000);
    op.AnswerMsgBox(ui::vbYes).Text(kPerdioConexion);
    int esperas = 0;
    FrmReconectar::EsperaEntreIntentos() = [&](FrmReconectar& f, int) {
        // Clicked from inside the wait, as an operator would do it while the cycle is running. The
        // click doesn't cut the cycle short by itself: the loop notices it when it goes on.
        if (++esperas == 2) QTest::mouseClick(f.cmdCancelar, Qt::LeftButton);
    };
    platform::EndProgramGuard fin;
    ado::Recordset rs;
    EXPECT_THROW(principal().AbrirRecordset(std::string("SELECT 1 AS uno"), rs), platform::ProgramEnded);
    EXPECT_EQ(fin.calls(), 1);
    EXPECT_EQ(esperas, 2);  // the cycle stopped at the next attempt
}

TEST_F(DbDllRecuperacion, NoALaPreguntaTerminaElPrograma) {
    faults::BreakLink(archivo());
    faults::FailOpens(archivo(), 1000);
    op.AnswerMsgBox(ui::vbNo).Text(kPerdioConexion);
    bool ventana = false;
    // The hook runs at each wait of the window, so a flag that stays false shows that No ends the
    // program without any reconnection cycle.
    FrmReconectar::EsperaEntreIntentos() = [&](FrmReconectar&, int) { ventana = true; };
    platform::EndProgramGuard fin;
    ado::Recordset rs;
    EXPECT_THROW(principal().AbrirRecordset(std::string("SELECT 1 AS uno"), rs), platform::ProgramEnded);
    EXPECT_EQ(fin.calls(), 1);
    EXPECT_FALSE(ventana);
}

// ConexionPerdida decides by the error number. For the last three it reconnects and returns 1,
// which tells the caller to repeat its work; for the others it returns 0 and leaves the broken
// link alone.
TEST_F(DbDllRecuperacion, ConexionPerdidaSoloParaTresErrores) {
    struct Caso {
        long error;
        long respuesta;
    };
    const Caso casos[] = {
        {91, 0},
        {ado::hr::kErrorsInCommand, 0},
        {ado::hr::kNoConnection, 0},
        {ado::hr::kUnspecified, 1},
        {ado::hr::kConnectionUnusable, 1},
        {ado::hr::kObjectClosed, 1},
    };
    for (const auto& c : casos) {
        faults::BreakLink(archivo());
        int contador = 0;
        EXPECT_EQ(DB_DllAccess::ConexionPerdida(principal(), c.error, contador, "Prueba"), c.respuesta) << c.error;
        EXPECT_EQ(contador, 0);
        EXPECT_EQ(principal().gCnn.backend()->Alive(), c.respuesta == 1) << c.error;
        // Mends by hand the link that the function left broken, so the next case starts from a
        // working connection.
        if (c.respuesta == 0) ASSERT_TRUE(principal().ReintentaConectar());
    }
}

// The link isn't broken here: the error number alone sets off the attempts. The counter belongs to
// the caller and is carried from call to call.
TEST_F(DbDllRecuperacion, ContadorDeIntentosSilenciosos) {
    faults::FailOpens(archivo(), 1000);
    // Without messages the counter stays raised: one silent attempt per call up to 2.
    principal().SinMensajes = true;
    int contador = 0;
    // The first two calls make one attempt each and raise the counter to 1 and 2. The third finds
    // it at 2 and tries nothing, so 1000 - 2 = 998 failures are left.
    for (int esperado : {1, 2, 2}) {
        EXPECT_EQ(DB_DllAccess::ConexionPerdida(principal(), ado::hr::kUnspecified, contador, "Prueba"), 0);
        EXPECT_EQ(contador, esperado);
    }
    EXPECT_EQ(faults::PendingFailedOpens(archivo()), 998);

    // At 2 the question comes at once, with no silent attempt.
    principal().SinMensajes = false;
    op.AnswerMsgBox(ui::vbNo).Text(kPerdioConexion);
    // 2 means that the operator chose No. The function just reports it; ending the program is up
    // to its caller.
    EXPECT_EQ(DB_DllAccess::ConexionPerdida(principal(), ado::hr::kUnspecified, contador, "Prueba"), 2);
    EXPECT_EQ(faults::PendingFailedOpens(archivo()), 998);
    EXPECT_EQ(contador, 2);

    // Below 2: a failed silent attempt is followed at once by the question.
    contador = 1;
    op.AnswerMsgBox(ui::vbNo).Text(kPerdioConexion);
    EXPECT_EQ(DB_DllAccess::ConexionPerdida(principal(), ado::hr::kUnspecified, contador, "Prueba"), 2);
    // One attempt was made, from 998 to 997, and it took the counter from 1 to 2 before the
    // question.
    EXPECT_EQ(faults::PendingFailedOpens(archivo()), 997);
    EXPECT_EQ(contador, 2);
}

// Checks the window alone, without a connection. Its buttons just raise the Reintentar and
// Cancelar flags, which the reconnection loop has to read.
TEST(FrmReconectarVentana, DisenoYBotones) {
    FrmReconectar f;
    EXPECT_EQ(f.windowTitle().toStdString(), "Intentando reconectar con el servidor...");
    EXPECT_EQ(f.size(), QSize(304, 127));
    EXPECT_EQ(f.lblMensaje->geometry(), QRect(8, 8, 281, 41));
    EXPECT_EQ(f.prgIntentos->geometry(), QRect(0, 64, 305, 25));
    EXPECT_EQ(f.CmdReintentar->geometry(), QRect(40, 96, 97, 25));
    EXPECT_EQ(f.cmdCancelar->geometry(), QRect(160, 96, 97, 25));
    EXPECT_EQ(f.CmdReintentar->text().toStdString(), "Reintentar");
    EXPECT_EQ(f.cmdCancelar->text().toStdString(), "Cerrar Sistema");
    EXPECT_FALSE(f.CmdReintentar->isEnabled());
    EXPECT_EQ(f.prgIntentos->value(), 0);
    EXPECT_EQ(f.prgIntentos->maximum(), 100);
    EXPECT_FALSE(f.Cancelar);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);

    f.show();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());  // no close box, no Esc
    // Enabled by hand because Qt ignores clicks on a disabled button, and the window starts with
    // this one disabled.
    f.CmdReintentar->setEnabled(true);
    QTest::mouseClick(f.CmdReintentar, Qt::LeftButton);
    EXPECT_TRUE(f.Reintentar);
    QTest::mouseClick(f.cmdCancelar, Qt::LeftButton);
    EXPECT_TRUE(f.Cancelar);
}

}  // namespace
}  // namespace database
