// The batch FTP engine: reading the command's keys, each mode against a local
// server, the list mode's titles and its retry after a server that went away,
// the fallback server, the error box and the failure flag.
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include "items/pictures/ftp/ejecutar_ftp.h"
#include "items/pictures/ftp/frm_main_ftp.h"
#include "items/pictures/ftp/notification.h"
#include "items/pictures/ftp_fixture.h"
#include "platform/util/paths.h"

namespace {

using ftptest::Bytes;
using ftptest::Escribe;
using ftptest::Existe;
using ftptest::Lee;
using items::ftp::ComandoFtp;
using items::ftp::EjecutarFTP;
using platform::ui::vbAbort;
using platform::ui::vbAbortRetryIgnore;
using platform::ui::vbIgnore;

// ---- Keys ----

struct CasoClave {
    const char* comando;
    const char* clave;
    const char* valor;  // nullptr: reading the key is an error
};

// Each row is one command, one key and what reading that key gives. In "SERVER=h;PUERTO=21" the
// missing ";" harms only its own key: SERVER still reads "h", ARCHIVO is merely absent and gives
// "", and PUERTO raises the error.
const CasoClave kClaves[] = {
    {"download=si;Server=h;", "DOWNLOAD", "si"},
    {"download=si;Server=h;", "SERVER", "h"},
    {"SERVER=a;SERVER=b;", "SERVER", "a"},                        // the first pair counts
    {"DIRWEB=/Puerto Madryn;PUERTO=2121;", "PUERTO", "2121"},     // a key inside a value is no key
    {"DIRWEB=/Puerto Madryn;", "PUERTO", ""},
    {"PROXYPASS=secreto;", "PROXY", ""},                          // nor inside another key
    {"PROXYPASS=secreto;", "PROXYPASS", "secreto"},
    {"PASSWORD=a=b;", "PASSWORD", "a=b"},
    {"SERVER= h ;", "SERVER", " h "},                             // values as written
    {" server =h;", "SERVER", "h"},
    {"BASURA;SERVER=h;", "SERVER", "h"},
    {"SERVER=h;PUERTO=21", "SERVER", "h"},
    {"SERVER=h;PUERTO=21", "PUERTO", nullptr},                    // the last pair lacks its ";"
    {"SERVER=h;PUERTO=21", "ARCHIVO", ""},
    {"", "SERVER", ""},
};

TEST(ComandoFtpClaves, Tabla) {
    for (const CasoClave& c : kClaves) {
        SCOPED_TRACE(std::string(c.comando) + " / " + c.clave);
        // The command is built outside the try, so an error here would fail the test. A badly
        // ended pair may only complain when its key is read.
        const ComandoFtp comando(c.comando);
        // An expected "" is a valid pointer and takes this branch, so an absent key must give an
        // empty string and no error. Only nullptr goes on to the error check.
        if (c.valor) {
            EXPECT_EQ(comando.Valor(c.clave), c.valor);
            continue;
        }
        try {
            comando.Valor(c.clave);
            ADD_FAILURE() << "sin error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 5);
        }
    }
}

// ---- Runs ----

// What the toast showed: caption, title and info line each time one of its
// labels was painted or events were pumped.
class Toast : public QObject {
public:
    // Must be built before the run it records: the filters hang on the labels that exist now, and
    // the first texts would be lost otherwise.
    Toast() {
        auto& t = items::ftp::Notificacion();
        t.LblInfo->installEventFilter(this);
        t.LblTitulo->installEventFilter(this);
        // With an interval of zero the timer fires each time the event loop gets its turn, which
        // also catches texts that were set but not painted.
        temporizador_.setInterval(0);
        QObject::connect(&temporizador_, &QTimer::timeout, this, [this] { Anota(); });
        temporizador_.start();
    }
    std::vector<std::string> titulos, infos, captions;
    // Called from inside the paint of LblInfo with the text about to show. The engine waits for it
    // to return, so a test can stop or start the server at an exact point of the run.
    std::function<void(const std::string&)> alPintarInfo;

    // The text is noted before the hook runs, so whatever the hook does cannot hide it from the
    // record. Returning false lets the label go on and paint itself.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            Anota();
            if (alPintarInfo && o == items::ftp::Notificacion().LblInfo)
                alPintarInfo(items::ftp::Notificacion().LblInfo->text().toStdString());
        }
        return false;
    }

private:
    void Anota() {
        // The timer outlives the run, which unloads the toast at its end. Asking for the form then
        // could load it again and upset the checks that it is gone.
        if (!items::ftp::NotificacionCargada()) return;
        auto& t = items::ftp::Notificacion();
        Agrega(titulos, t.LblTitulo->text().toStdString());
        Agrega(infos, t.LblInfo->text().toStdString());
        Agrega(captions, t.windowTitle().toStdString());
    }
    // Only a repeat of the last text is dropped. Seen as A, A, B, A, the list becomes A, B, A, so
    // a text that comes back is noted again.
    static void Agrega(std::vector<std::string>& v, const std::string& s) {
        if (v.empty() || v.back() != s) v.push_back(s);
    }
    QTimer temporizador_;
};

class MotorFtp : public ftptest::ConServidorFtp {
protected:
    // Every key is closed with ";" and `extra` comes last, as it is. That lets a test pass
    // "PROXY=x" and get a command whose last pair is not closed.
    std::string Comando(const std::string& download, const std::string& archivo, const std::string& extra = {}) const {
        return "DOWNLOAD=" + download + ";SERVER=127.0.0.1;USUARIO=u;PASSWORD=clave-u;PUERTO=" + Puerto() +
               ";ARCHIVO=" + archivo + ";DIRWEB=/web;DIRDESTINO=" + local_.path() + ";" + extra;
    }
    // `carpetaLista` is a copy because EjecutarFTP may rewrite the folder it is given; tests that
    // check the rewritten folder call EjecutarFTP themselves. The flag starts false, so a true
    // result comes from the run.
    bool Ejecuta(const std::string& comando, std::string carpetaLista = {}) {
        bool fallo = false;
        EjecutarFTP(comando, fallo, carpetaLista);
        return fallo;
    }
    void Lista(const std::string& texto) { Escribe(lista_.file("ComandosI.txt"), texto); }
    std::string ListaCarpeta() const { return lista_.path(); }
    testsupport::TestFolder lista_;
};

TEST_F(MotorFtp, UnComandoVacioAbreLaVentanaFtp) {
    bool fallo = false;
    std::string carpeta;
    // Three blanks count as no command at all. The list folder is empty on purpose, to see it
    // replaced by the data folder.
    EjecutarFTP("   ", fallo, carpeta);
    // Opening the window transfers nothing, and the caller sees that as a failure.
    EXPECT_TRUE(fallo);
    EXPECT_EQ(carpeta, platform::DataFolder());
    ASSERT_NE(items::ftp::FrmMainFTPAbierto(), nullptr);
    EXPECT_TRUE(items::ftp::FrmMainFTPAbierto()->isVisible());
    EXPECT_FALSE(items::ftp::NotificacionCargada());
    // Every batch run unloads it.
    Escribe(Local("x.txt"), "x");
    // The window opened above is still there when this run starts, so the null check that follows
    // shows that the run closed it.
    EXPECT_FALSE(Ejecuta(Comando("NO", "x.txt")));
    EXPECT_EQ(items::ftp::FrmMainFTPAbierto(), nullptr);
}

struct CasoModo {
    const char* download;
    const char* archivo;
    bool fallo;
    // remote files expected (under /web) and local ones, "name=content"
    std::vector<std::string> remotos, locales;
};

TEST_F(MotorFtp, CadaModo) {
    const std::vector<CasoModo> casos = {
        {"SI", "r1.txt", false, {"r1.txt=R1", "r2.txt=R2"}, {"l1.txt=L1", "l2.txt=L2", "r1.txt=R1"}},
        {"si", "r1.txt", false, {"r1.txt=R1", "r2.txt=R2"}, {"l1.txt=L1", "l2.txt=L2", "r1.txt=R1"}},
        {"NO", "l1.txt", false, {"l1.txt=L1", "r1.txt=R1", "r2.txt=R2"}, {"l1.txt=L1", "l2.txt=L2"}},
        {"BORRAR", "r1.txt", false, {"r2.txt=R2"}, {"l1.txt=L1", "l2.txt=L2"}},
        {"OTRO", "r1.txt", true, {"r1.txt=R1", "r2.txt=R2"}, {"l1.txt=L1", "l2.txt=L2"}},
        {"SI", "TODOS", false, {"r1.txt=R1", "r2.txt=R2"}, {"l1.txt=L1", "l2.txt=L2", "r1.txt=R1", "r2.txt=R2"}},
        {"NO", "todos", false, {"l1.txt=L1", "l2.txt=L2", "r1.txt=R1", "r2.txt=R2"}, {"l1.txt=L1", "l2.txt=L2"}},
        {"BORRAR", "TODOS", false, {"l1.txt=L1", "l2.txt=L2", "r1.txt=R1", "r2.txt=R2"}, {"l1.txt=L1", "l2.txt=L2"}},
        {"SI", "ComandosI.txt", false, {"l1.txt=L1", "r1.txt=R1", "r2.txt=R2"}, {"l1.txt=L1", "l2.txt=L2"}},
        {"", "comandosi.TXT", false, {"l1.txt=L1", "r1.txt=R1", "r2.txt=R2"}, {"l1.txt=L1", "l2.txt=L2"}},
        {"SI", "falta.txt", true, {"r1.txt=R1", "r2.txt=R2"}, {"l1.txt=L1", "l2.txt=L2"}},
    };
    for (const CasoModo& c : casos) {
        SCOPED_TRACE(std::string(c.download) + " " + c.archivo);
        // Both trees are emptied before each row, since a file left by the row before would appear
        // in the lists compared below.
        QDir(QString::fromStdString(raiz_.path())).removeRecursively();
        QDir(QString::fromStdString(local_.path())).removeRecursively();
        Escribe(Remoto("web/r1.txt"), "R1");
        Escribe(Remoto("web/r2.txt"), "R2");
        QDir().mkpath(QString::fromStdString(Remoto("web/sub")));  // folders are not downloaded
        Escribe(Local("l1.txt"), "L1");
        Escribe(Local("l2.txt"), "L2");
        // Only l1.txt is listed, while l2.txt is also in the local folder. In the list rows l2.txt
        // must therefore not reach the server.
        Lista("l1.txt\r\n");
        bool fallo = false;
        std::string carpeta = ListaCarpeta();
        EjecutarFTP(Comando(c.download, c.archivo), fallo, carpeta);
        EXPECT_EQ(fallo, c.fallo);
        std::vector<std::string> remotos, locales;
        // Sorted by name, so the expected vectors must be written in that order. Only files are
        // taken, which keeps "sub" out of the comparison.
        for (const QFileInfo& f : QDir(QString::fromStdString(Remoto("web"))).entryInfoList(QDir::Files, QDir::Name))
            remotos.push_back(f.fileName().toStdString() + "=" + Lee(f.absoluteFilePath().toStdString()));
        for (const QFileInfo& f : QDir(QString::fromStdString(local_.path())).entryInfoList(QDir::Files, QDir::Name))
            locales.push_back(f.fileName().toStdString() + "=" + Lee(f.absoluteFilePath().toStdString()));
        EXPECT_EQ(remotos, c.remotos);
        EXPECT_EQ(locales, c.locales);
        // The toast must be gone after the failing rows as well as the good ones.
        EXPECT_FALSE(items::ftp::NotificacionCargada());
    }
}

TEST_F(MotorFtp, ModoListaConSusTitulos) {
    Escribe(Local("a.jpg"), Bytes(300));
    Escribe(Local("c.jpg"), Bytes(600));
    // Three lines, the second one blank. It counts in the total and in the position but sends
    // nothing, so the titles go from "Subiendo 1 de 3" to "Subiendo 3 de 3".
    Lista("a.jpg\r\n\r\nc.jpg\r\n");
    Toast toast;
    EXPECT_FALSE(Ejecuta(Comando("NO", "ComandosI.txt"), ListaCarpeta()));
    EXPECT_EQ(Lee(Remoto("web/a.jpg")), Bytes(300));
    EXPECT_EQ(Lee(Remoto("web/c.jpg")), Bytes(600));
    // A superset, because the recorder also notes whatever else the labels showed before, between
    // and after these texts.
    EXPECT_THAT(toast.titulos, testing::IsSupersetOf({"Subiendo 1 de 3", "Subiendo 3 de 3"}));
    EXPECT_THAT(toast.titulos, testing::Not(testing::Contains("Subiendo 2 de 3")));
    EXPECT_THAT(toast.infos, testing::IsSupersetOf({"Subiendo a.jpg", "Subiendo c.jpg"}));
    EXPECT_THAT(toast.captions, testing::Contains("||FTP Subiendo||"));
    EXPECT_FALSE(items::ftp::NotificacionCargada());

    // A list folder given without its separator; one that is empty becomes the
    // program folder.
    std::string carpeta = lista_.path().substr(0, lista_.path().size() - 1);
    // Starts true, so the run itself has to clear a flag left on by an earlier one.
    bool fallo = true;
    EjecutarFTP(Comando("NO", "ComandosI.txt"), fallo, carpeta);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(carpeta, lista_.path());
}

TEST_F(MotorFtp, UnaListaQueFallaDejaElFallo) {
    Escribe(Local("a.jpg"), "a");
    // Only blank lines; then a missing file among present ones.
    Lista("\r\n\r\n");
    // A list that names no file is a failure, though no upload was refused. a.jpg is present, so
    // it cannot be the cause.
    EXPECT_TRUE(Ejecuta(Comando("NO", "ComandosI.txt"), ListaCarpeta()));
    Lista("a.jpg\r\nfalta.jpg\r\n");
    // The missing file does not stop the rest: a.jpg is still sent, and the flag tells that not
    // every line went well.
    EXPECT_TRUE(Ejecuta(Comando("NO", "ComandosI.txt"), ListaCarpeta()));
    EXPECT_EQ(Lee(Remoto("web/a.jpg")), "a");
    // Lines are names as written: a leading blank is part of the local name.
    Escribe(Local("b.jpg"), "b");
    Lista(" b.jpg\r\n");
    EXPECT_TRUE(Ejecuta(Comando("NO", "ComandosI.txt"), ListaCarpeta()));
    // Blanks at the end of a line are dropped, unlike the leading one above: "b.jpg  " finds
    // b.jpg.
    Lista("b.jpg  \r\n");
    EXPECT_FALSE(Ejecuta(Comando("NO", "ComandosI.txt"), ListaCarpeta()));
    EXPECT_EQ(Lee(Remoto("web/b.jpg")), "b");
    // No list file: the error box; ignored, the run ends with the flag on.
    QFile::remove(QString::fromStdString(lista_.file("ComandosI.txt")));
    op_.AnswerMsgBox(vbIgnore).TextContains("Error File not found").Title("Atencion").Style(vbAbortRetryIgnore);
    EXPECT_TRUE(Ejecuta(Comando("NO", "ComandosI.txt"), ListaCarpeta()));
}

TEST_F(MotorFtp, ReintentaTrasUnServidorQueSeFueYVolvio) {
    Escribe(Local("a.jpg"), "a");
    Escribe(Local("b.jpg"), "b");
    Lista("a.jpg\r\nb.jpg\r\n");
    Toast toast;
    // The server stops while "Subiendo a.jpg" is being painted, so that upload fails. It starts
    // again at "** FALLO  a.jpg", in time for the retry, and b.jpg then goes normally. The
    // Activo() checks are needed because one text can be painted more than once.
    toast.alPintarInfo = [&](const std::string& info) {
        if (info == "Subiendo a.jpg" && servidor_->Activo()) servidor_->Detiene();
        if (info == "** FALLO  a.jpg" && !servidor_->Activo()) servidor_->Inicia();
    };
    // A failure made good by the retry does not count: the flag ends off.
    EXPECT_FALSE(Ejecuta(Comando("NO", "ComandosI.txt"), ListaCarpeta()));
    EXPECT_THAT(toast.infos, testing::IsSupersetOf({"Subiendo a.jpg", "** FALLO  a.jpg", "** REINTENTANDO  a.jpg",
                                                    "** OK  a.jpg", "Subiendo b.jpg"}));
    EXPECT_EQ(Lee(Remoto("web/a.jpg")), "a");
    EXPECT_EQ(Lee(Remoto("web/b.jpg")), "b");

    // Gone for good: every upload fails, the flag stays on.
    Toast otro;
    // This hook only stops the server. No retry is announced while it is away, and b.jpg is tried
    // and fails in its turn.
    otro.alPintarInfo = [&](const std::string& info) {
        if (info == "Subiendo a.jpg" && servidor_->Activo()) servidor_->Detiene();
    };
    // Both files are already on the server from the first run, so only the flag and the texts can
    // show this failure.
    EXPECT_TRUE(Ejecuta(Comando("NO", "ComandosI.txt"), ListaCarpeta()));
    EXPECT_THAT(otro.infos, testing::IsSupersetOf({"** FALLO  a.jpg", "** FALLO  b.jpg"}));
    EXPECT_THAT(otro.infos, testing::Not(testing::Contains("** REINTENTANDO  a.jpg")));
}

TEST_F(MotorFtp, ServidorAlternativo) {
    testsupport::TestFolder otraRaiz;
    // Takes the same login as the command but listens on another loopback address and has its own
    // root, so a file found there can only have come through the fallback.
    testsupport::ServidorFtpLocal segundo({{"u", "clave-u", otraRaiz.path()}}, "127.0.0.2");
    Escribe(Local("a.jpg"), "a");
    // PUERTO is the second server's port because the setting below names only a host: the port and
    // the login of the command serve for both.
    const std::string comando = "DOWNLOAD=NO;SERVER=127.0.0.3;USUARIO=u;PASSWORD=clave-u;PUERTO=" +
                                std::to_string(segundo.Puerto()) + ";ARCHIVO=a.jpg;DIRWEB=web;DIRDESTINO=" +
                                local_.path() + ";";
    // Unset: no second host gets the login.
    EXPECT_TRUE(Ejecuta(comando));
    EXPECT_FALSE(Existe(otraRaiz.file("web/a.jpg")));
    Configura("FTP_SERVIDORALTERNATIVO", "127.0.0.2");
    EXPECT_FALSE(Ejecuta(comando));
    EXPECT_EQ(Lee(otraRaiz.file("web/a.jpg")), "a");  // DIRWEB got its leading "/"
}

TEST_F(MotorFtp, UnaCarpetaLocalQueFaltaSeCrea) {
    Escribe(Remoto("web/r.txt"), "R");
    // Two levels are missing, so creating just the last folder would not be enough.
    const std::string carpeta = local_.path() + "nueva/mas/";
    const std::string comando = "DOWNLOAD=SI;SERVER=127.0.0.1;USUARIO=u;PASSWORD=clave-u;PUERTO=" + Puerto() +
                                ";ARCHIVO=r.txt;DIRWEB=/web;DIRDESTINO=" + carpeta + ";";
    EXPECT_FALSE(Ejecuta(comando));
    EXPECT_EQ(Lee(carpeta + "r.txt"), "R");
    const QFileInfo info(QString::fromStdString(carpeta));
    EXPECT_TRUE(info.isWritable());
    EXPECT_FALSE(info.isHidden());
}

TEST_F(MotorFtp, ElCuadroDeErrores) {
    Escribe(Local("a.jpg"), "a");
    // The last pair without ";": the box for that key; ignored, the key stays empty.
    op_.AnswerMsgBox(vbIgnore)
        .Text("Error Invalid procedure call or argument (falta \";\" tras PROXY)\r\nArchivo:a.jpg\r\nDest: " +
              local_.path() + "\r\nimagen: \r\nDirWeb /web")
        .Title("Atencion")
        .Style(vbAbortRetryIgnore);
    // Ignoring the box lets the run go on with PROXY empty, and since the upload then works the
    // flag stays off.
    EXPECT_FALSE(Ejecuta(Comando("NO", "a.jpg", "PROXY=x")));
    EXPECT_EQ(Lee(Remoto("web/a.jpg")), "a");

    // Abort ends the run at once: nothing is sent and the toast goes.
    QFile::remove(QString::fromStdString(Remoto("web/a.jpg")));
    // Loads the toast beforehand; without it the last check would pass even if Abort left a loaded
    // toast behind.
    items::ftp::Notificacion();
    op_.AnswerMsgBox(vbAbort).TextContains("falta \";\" tras PROXY").Title("Atencion");
    EXPECT_TRUE(Ejecuta(Comando("NO", "a.jpg", "PROXY=x")));
    EXPECT_FALSE(Existe(Remoto("web/a.jpg")));
    EXPECT_FALSE(items::ftp::NotificacionCargada());

    // A port that is not a number, or out of range, stops the connection.
    for (const std::string& puerto : {std::string("abc"), std::string("70000")}) {
        SCOPED_TRACE(puerto);
        // "abc" is no number and gives a type mismatch; 70000 is a number but above 65535, the
        // highest port, and gives an overflow.
        op_.AnswerMsgBox(vbIgnore).TextContains(puerto == "abc" ? "Error Type mismatch" : "Error Overflow");
        const std::string comando = "DOWNLOAD=NO;SERVER=127.0.0.1;USUARIO=u;PASSWORD=clave-u;PUERTO=" + puerto +
                                    ";ARCHIVO=a.jpg;DIRWEB=/web;DIRDESTINO=" + local_.path() + ";";
        // Here Ignore does not save the run as it did with PROXY: without a port there is no
        // connection, so the flag goes on.
        EXPECT_TRUE(Ejecuta(comando));
        EXPECT_FALSE(Existe(Remoto("web/a.jpg")));
    }
    // A blank port is 21, where nothing listens here.
    const std::string blanco = "DOWNLOAD=NO;SERVER=127.0.0.1;USUARIO=u;PASSWORD=clave-u;PUERTO=  ;ARCHIVO=a.jpg;"
                               "DIRWEB=/web;DIRDESTINO=" + local_.path() + ";";
    // No answer is queued for this run: a blank port is not an error to ask about, just a
    // connection that fails.
    EXPECT_TRUE(Ejecuta(blanco));
    // No box ever shows the password.
    for (const auto& p : op_.Asked()) EXPECT_THAT(p.text, testing::Not(testing::HasSubstr("clave-u")));
}

}  // namespace
