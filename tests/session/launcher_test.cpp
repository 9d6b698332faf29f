/*
 * Starts programs, addresses and files through session::MenuExes and AbrirURL, and checks what
 * really arrives at the other end. The fixture points the data folder, TEMP and PATH into a
 * temporary folder, where tests place shell scripts that record their arguments in a file. Browser
 * starts are caught by a hook instead, and message boxes are answered from op_, so the answers
 * must be queued before the call that shows the box. Started scripts run on their own: a test that
 * expects output polls for the file, and one that expects none pauses before it checks that the
 * file is absent.
 */
#include "session/launcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "config_fixture.h"
#include "platform/suite/system_info.h"
#include "support/env_guard.h"
#include "platform/util/launch_keys.h"
#include "session/kema_core.h"
#include "session/startup_values.h"
#include "session/value_helpers.h"

namespace {

using platform::ui::vbCritical;
using platform::ui::vbIgnore;

// A data folder of its own with small fake programs that write the arguments
// they received to a file the test reads.
class Lanzador : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so everything changed below is put
        // back while the base is still in place.
        ConBaseDeDatos::SetUp();
        ASSERT_TRUE(dir_.isValid());
        // The path ends in "/" so that names are simply appended, as in carpeta_ + "ostrelma.txt".
        carpeta_ = dir_.path().toStdString() + "/";
        home_.emplace("QUENDARIL_HOME", carpeta_);
        temp_.emplace("TEMP", carpeta_);
        // Nothing creates this folder, so a search along the PATH finds no program and a start can
        // only come from the data folder or a full path. The scripts inherit this PATH too, which
        // is why Programa writes /bin/mv in full.
        path_.emplace("PATH", carpeta_ + "sinprogramas");
        auto& db = database::gDBPrincipal();
        // Esperado repeats these server, database, user, password and gCaja values as fixed text,
        // so a change here needs the same change there.
        db.gServidor = "SRV01";
        db.gDBName = "EMPRESA";
        database::gUsuarioSistema() = "ADMIN";
        database::gClaveSistema() = "secreto";
        session::gCaja = "3";
        // The hook is shared by the whole process. Its old value is kept because the lambda
        // installed next holds this fixture's address and must not outlive it.
        navegadorAntes_ = session::GanchoLanzadorNavegador();
        session::GanchoLanzadorNavegador() = [this](const session::LanzamientoNavegador& l) {
            navegador_.push_back(l);
            return navegadorResponde_;
        };
        // Only saved here. Tests that need a fake opener assign their own, and TearDown puts this
        // one back whether or not they did.
        abridorAntes_ = platform::suite::InfoSistema::AbridorDocumentos();
    }
    void TearDown() override {
        session::GanchoLanzadorNavegador() = navegadorAntes_;
        platform::suite::InfoSistema::AbridorDocumentos() = abridorAntes_;
        database::gClaveSistema().clear();
        session::gCaja.clear();
        // The guards are released in the reverse order of their creation, before the base fixture
        // is torn down.
        path_.reset();
        temp_.reset();
        home_.reset();
        ConBaseDeDatos::TearDown();
    }

    // A program of the data folder that writes "$*" to <nombre>.txt.
    std::string Programa(const std::string& archivo, const std::string& salida) {
        // archivo may contain folders, as in "c/Programas/Ostrelma.exe", so the missing ones are
        // created before the file is opened.
        const std::string ruta = carpeta_ + archivo;
        QDir().mkpath(QFileInfo(QString::fromStdString(ruta)).absolutePath());
        QFile f(QString::fromStdString(ruta));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes to a ".tmp" file and then renames it. Recibido takes the file's
        // existence as the sign that it is complete, so writing straight to the final name could
        // let it read half a line. "$*" joins the arguments with blanks, so the recorded text does
        // not show where one argument ended and the next began.
        f.write(("#!/bin/sh\nprintf '%s' \"$*\" > '" + carpeta_ + salida + ".tmp'\n/bin/mv '" + carpeta_ + salida +
                 ".tmp' '" + carpeta_ + salida + "'\n")
                    .c_str());
        // Closed before it is run: this flushes the text, and Linux refuses to execute a file that
        // is still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return ruta;
    }

    // What a fake program wrote, waiting for it up to five seconds.
    std::optional<std::string> Recibido(const std::string& salida) {
        // On a timeout the open fails and the result is nullopt, so callers assert on it before
        // they dereference it.
        QFile f(QString::fromStdString(carpeta_ + salida));
        QElapsedTimer reloj;
        reloj.start();
        while (!f.exists() && reloj.elapsed() < 5000) QThread::msleep(20);
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        return f.readAll().toStdString();
    }

    // The launch string is compared character for character, including the blanks around "=" in
    // "@UsuarioLogeado = ADMIN" and none in "@Caja=3". An empty adicional still leaves its key, as
    // "@ParametroAdicional=; ".
    static std::string Esperado(const std::string& adicional) {
        return "; @server=SRV01; @dbname=EMPRESA; @usuario=ADMIN; @Password=secreto; @ParametroAdicional=" +
               adicional + "; " + platform::kMarcaLanzamiento + " ; @UsuarioLogeado = ADMIN; @Caja=3;";
    }

    QTemporaryDir dir_;
    std::string carpeta_;
    // Optional because the values depend on carpeta_, which is known only in SetUp, and because
    // TearDown must end them before the fixture object is destroyed.
    std::optional<testsupport::EnvGuard> home_, temp_, path_;
    std::vector<session::LanzamientoNavegador> navegador_;
    // The hook returns this as the outcome of the browser start. With true, the Edge test expects
    // a result of 1.
    bool navegadorResponde_ = true;
    session::LanzadorNavegador navegadorAntes_;
    std::string abridorAntes_;
};

TEST_F(Lanzador, SiblingProgramOfTheDataFolderReceivesTheLaunchString) {
    Programa("Ostrelma", "ostrelma.txt");
    std::string comando = "shell:Ostrelma", parametro;
    long resultado = 0;
    session::MenuExes(comando, parametro, resultado);
    // A started program yields its process id, while an opened address or browser yields exactly
    // 1, so "greater than 1" tells the two apart.
    EXPECT_GT(resultado, 1) << "the process id";
    const auto recibido = Recibido("ostrelma.txt");
    ASSERT_TRUE(recibido);
    EXPECT_EQ(*recibido, Esperado(""));

    // The sibling's reader finds the session in it.
    const std::string linea = *recibido;
    // The string holds "@server" but "@Server" is asked for, so the reader must ignore case. It
    // must also keep "@Usuario" apart from "@UsuarioLogeado" and drop the blanks around the "=" of
    // the latter.
    EXPECT_EQ(platform::LaunchKey(linea, "@Server"), "SRV01");
    EXPECT_EQ(platform::LaunchKey(linea, "@DbName"), "EMPRESA");
    EXPECT_EQ(platform::LaunchKey(linea, "@Usuario"), "ADMIN");
    EXPECT_EQ(platform::LaunchKey(linea, "@UsuarioLogeado"), "ADMIN");
    EXPECT_EQ(platform::LaunchKey(linea, "@Caja"), "3");
}

TEST_F(Lanzador, AdditionalParameterKeyAndTheCutAtTheFirstBlank) {
    // "Tarnevo.EXE": the program of the folder is found without the ending and
    // without regard to case.
    Programa("tarnevo", "tarnevo.txt");
    std::string comando = "SHELL:Tarnevo.EXE", parametro = "@IDARTICULO=A001";
    long resultado = 0;
    session::MenuExes(comando, parametro, resultado);
    auto recibido = Recibido("tarnevo.txt");
    ASSERT_TRUE(recibido);
    EXPECT_EQ(*recibido, Esperado("@IDARTICULO=A001"));

    Programa("Dravensk", "dravensk.txt");
    comando = "SHELL:Dravensk";
    // Two blanks follow "Articulo". The cut removes the word and the first blank, and the second
    // one stays, which gives " A 002".
    parametro = "Articulo  A 002";
    session::MenuExes(comando, parametro, resultado);
    EXPECT_EQ(parametro, " A 002") << "only the text after the first blank, in the caller's variable too";
    recibido = Recibido("dravensk.txt");
    ASSERT_TRUE(recibido);
    EXPECT_EQ(*recibido, Esperado(" A 002"));
}

TEST_F(Lanzador, FullPathInWindowsFormIsMappedAndStarted) {
    session::gTablaConfiguracion = "TA_CONFIGURACION";
    // The mapping replaces the prefix "C:\" by the folder "c" of the data folder, so
    // "C:\Programas\Ostrelma.exe" must end up at <data>/c/Programas/Ostrelma.exe, where the next
    // line puts the script.
    session::GrabaDfg("MapeoRutas", ado::Value("C:\\=" + carpeta_ + "c"));
    Programa("c/Programas/Ostrelma.exe", "ruta.txt");
    std::string comando = "shell:C:\\Programas\\Ostrelma.exe", parametro;
    long resultado = 0;
    session::MenuExes(comando, parametro, resultado);
    EXPECT_GT(resultado, 1);
    const auto recibido = Recibido("ruta.txt");
    ASSERT_TRUE(recibido);
    EXPECT_EQ(*recibido, Esperado(""));
}

TEST_F(Lanzador, LocalWebApplicationOpensWithTheServerHost) {
    // The server carries an instance name. Only the part before the backslash, "SRV01", may end up
    // as the host of the address.
    database::gDBPrincipal().gServidor = "SRV01\\SQL2019";
    platform::suite::InfoSistema::AbridorDocumentos() = Programa("abridor", "url.txt");
    std::string comando = "shell:http://LOCALHOST:5055/stock?x=localhost", parametro;
    long resultado = 0;
    session::MenuExes(comando, parametro, resultado);
    EXPECT_EQ(resultado, 1);
    // The address is rewritten in the caller's variable. Both occurrences of localhost are
    // replaced whatever their case, the one in the query included, while the port and path stay.
    EXPECT_EQ(comando, "http://SRV01:5055/stock?x=SRV01");
    const auto recibido = Recibido("url.txt");
    ASSERT_TRUE(recibido);
    EXPECT_EQ(*recibido, "http://SRV01:5055/stock?x=SRV01");
}

TEST_F(Lanzador, EdgeWithArgumentsAndTheMessageWhenItCannotStart) {
    // No Edge on the PATH; one under ProgramFiles.
    const std::string edge = Programa("pf/Microsoft/Edge/Application/msedge.exe", "edge.txt");
    {
        // Limited to this block, so that the second half can point ProgramFiles at a folder
        // without Edge.
        testsupport::EnvGuard pf("ProgramFiles", carpeta_ + "pf");
        EXPECT_EQ(session::RutaMsEdge(), edge);
        // Leading blanks and a missing "shell:" are accepted here. The text after the program name
        // is split at the blank into two arguments.
        std::string comando = "  msedge https://ejemplo.com/a --inprivate", parametro;
        long resultado = 0;
        session::MenuExes(comando, parametro, resultado);
        EXPECT_EQ(resultado, 1);
        ASSERT_EQ(navegador_.size(), 1u);
        EXPECT_EQ(navegador_[0].programa, edge);
        EXPECT_THAT(navegador_[0].argumentos, testing::ElementsAre("https://ejemplo.com/a", "--inprivate"));
    }
    // Edge cannot be started either way: the message names the command.
    testsupport::EnvGuard pf("ProgramFiles", carpeta_ + "nada");
    // Edge may still be found in some other place on the machine, and then no message would come.
    // The check stands before the answer is queued, so a skipped run leaves no unused answer
    // behind.
    if (!session::RutaMsEdge().empty()) GTEST_SKIP() << "Edge is installed on this machine";
    op_.AnswerMsgBox(1).Text("No se pudo abrir Microsoft Edge.\r\nmsedge https://ejemplo.com/b").Style(vbCritical).Title(
        "Atencion");
    std::string comando = "shell:msedge https://ejemplo.com/b", parametro;
    long resultado = 0;
    session::MenuExes(comando, parametro, resultado);
    EXPECT_EQ(resultado, 0);
    // Still the one entry from the first half: without a program path the hook is not called
    // again.
    EXPECT_EQ(navegador_.size(), 1u);
}

TEST_F(Lanzador, MissingProgramGoesToTheErrorBoxThenNotImplemented) {
    // The answers are listed in the order in which the boxes appear. Ignore on the error box lets
    // the routine go on to the second one.
    op_.AnswerMsgBox(vbIgnore).TextContains("Ha ocurrido el Siguiente Error (53)");
    op_.AnswerMsgBox(1)
        .Text("Opcion no Implementada!\rComuniquese con su proveedor de sistemas")
        .Style(vbCritical)
        .Title("Atencion");
    std::string comando = "shell:NoExiste", parametro;
    // Starts at 7, so that the 0 expected below must have been written by MenuExes.
    long resultado = 7;
    session::MenuExes(comando, parametro, resultado);
    EXPECT_EQ(resultado, 0);

    // Abort leaves the routine without the second box.
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("(53)");
    session::MenuExes(comando, parametro, resultado);
    EXPECT_EQ(resultado, 0);
}

TEST_F(Lanzador, ValuesThatWouldAddKeysAreRefused) {
    Programa("Ostrelma", "refusado.txt");
    // clave is the key the message must name, and the other three fields are the session and
    // caller values that provoke it.
    struct Caso {
        std::string clave, parametro, caja, valor;
    };
    // In the launch string the password stands before "@Caja". A password of "abc;@Caja=9" would
    // therefore put a second "@Caja" ahead of the real one, and a reader that takes the first
    // match would get 9 instead of 3.
    const Caso casos[] = {
        {"@Password", "", "3", "abc;@Caja=9"},
        {"@Password", "", "3", "x @Menu = 1"},
        {"@ParametroAdicional", "A001;@Menu=1", "3", "secreto"},
        {"@ParametroAdicional", "@IDARTICULO=A1@Server=X", "3", "secreto"},
        {"@Caja", "", "3;", "secreto"},
        // A key the sibling reads, without "=": its reader finds "@Caja" first.
        {"@ParametroAdicional", "@IDARTICULO=X @Caja 99", "3", "secreto"},
        {"@ParametroAdicional", "@IDARTICULO=X @caja", "3", "secreto"},
        {"@Password", "", "3", "abc @UsuarioLogeado pepe"},
        // A leading key of the suite's own is no caller's key.
        {"@ParametroAdicional", "@Caja=9", "3", "secreto"},
        {"@ParametroAdicional", "@server=otro", "3", "secreto"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.parametro + " / " + c.valor);
        database::gClaveSistema() = c.valor;
        session::gCaja = c.caja;
        op_.AnswerMsgBox(1).TextContains("el valor de " + c.clave + " contiene").Style(vbCritical).Title("Atencion");
        std::string comando = "shell:Ostrelma", parametro = c.parametro;
        long resultado = 0;
        session::MenuExes(comando, parametro, resultado);
        EXPECT_EQ(resultado, 0);
    }
    // A refusal leaves nothing to wait for. The pause gives a script started by mistake the time
    // to write its file before the absence is checked.
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(carpeta_ + "refusado.txt")));

    // A caller's own leading key, an "@" without "=" and an e-mail address pass.
    database::gClaveSistema() = "p@ss";
    session::gCaja = "3";
    // nullopt means that nothing was objected to. In "@IDARTICULO = A@B" the second "@" is
    // followed neither by "=" nor by a key the sibling reads, unlike "A1@Server=X" above.
    EXPECT_EQ(session::ValorInseguroLanzamiento("@IDARTICULO=A001"), std::nullopt);
    EXPECT_EQ(session::ValorInseguroLanzamiento("correo@ejemplo.com"), std::nullopt);
    EXPECT_EQ(session::ValorInseguroLanzamiento("@IDARTICULO = A@B"), std::nullopt);
    EXPECT_EQ(session::ValorInseguroLanzamiento("@IDARTICULO=ventas@empresa.com"), std::nullopt);
}

// A program of the program folder is named by its file name alone: a folder,
// a drive or ".." would start a program from elsewhere.
TEST_F(Lanzador, ProgramNamesWithAPathPartAreRefused) {
    // The scripts really exist at the places these paths lead to, so a command that got through
    // would leave a file and not merely fail to find its program.
    Programa("x", "fuera.txt");  // <data>/x, reachable as "sub/../x"
    Programa("sub/y", "sub.txt");
    QDir().mkpath(QString::fromStdString(carpeta_ + "sub"));
    const char* const comandos[] = {
        "SHELL:../x", "shell:sub/../x", "SHELL:sub/y", "shell:/bin/sh", "SHELL:..", "shell:C:x",
        "SHELL:..\\x", "shell:sub\\..\\x",  // a "\\" path that is not absolute or steps up
    };
    for (const char* c : comandos) {
        SCOPED_TRACE(c);
        op_.AnswerMsgBox(1).TextContains("No se inicia el programa: ").Style(vbCritical).Title("Atencion");
        std::string comando = c, parametro;
        long resultado = 7;
        session::MenuExes(comando, parametro, resultado);
        EXPECT_EQ(resultado, 0);
    }
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(carpeta_ + "fuera.txt")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(carpeta_ + "sub.txt")));

    // The accepted forms still start: a bare name, and a full path in Windows form.
    Programa("Ostrelma", "ostrelma.txt");
    std::string comando = "shell:Ostrelma", parametro;
    long resultado = 0;
    session::MenuExes(comando, parametro, resultado);
    EXPECT_GT(resultado, 1);
    EXPECT_TRUE(Recibido("ostrelma.txt"));
}

// A ".desktop" launcher or another program-like file is never handed to the
// desktop's opener, executable or not.
TEST_F(Lanzador, AbrirURLRefusesLaunchersAndScripts) {
    platform::suite::InfoSistema::AbridorDocumentos() = Programa("abridor", "abierto.txt");
    struct Archivo {
        const char* nombre;
        const char* texto;
    };
    // The endings vary in case, ".Desktop" and ".EXE", so the check has to ignore it.
    const Archivo archivos[] = {
        {"lanzador.desktop", "[Desktop Entry]\nType=Application\nExec=/bin/sh -c id\n"},
        {"Otro.Desktop", "[Desktop Entry]\nExec=id\n"},
        {"script.sh", "id\n"},
        {"programa.EXE", "MZ"},
    };
    for (const Archivo& a : archivos) {
        SCOPED_TRACE(a.nombre);
        const std::string ruta = carpeta_ + a.nombre;
        QFile f(QString::fromStdString(ruta));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(a.texto);
        f.close();
        // The files get no execute permission, so the refusal cannot depend on that bit being set.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        op_.AnswerMsgBox(1).Text("No se pudo abrir la URL: " + ruta + "\r\nCodigo: 2").Style(vbCritical);
        session::AbrirURL(ruta);
    }
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(carpeta_ + "abierto.txt")));
}

}  // namespace
