// The interactive FTP window through the operator: logging in wrong and
// right with the kept settings, the list's rows, walking folders, both
// transfers, delete, rename and create, a clerk's tab through it, its
// captions at its font and a picture of it.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>

#include "items/pictures/ftp/frm_main_ftp.h"
#include "items/pictures/ftp_fixture.h"
#include "platform/suite/util_general.h"
#include "support/pictures.h"

namespace {

using ftptest::Escribe;
using ftptest::Existe;
using ftptest::Lee;
using items::ftp::frmMainFTP;
using namespace platform::ui;

class VentanaFtp : public ftptest::ConServidorFtp {
protected:
    // The window fills its boxes from the settings file when it is built, so one left by another
    // test would change what it shows. The path is asked for after the base set-up and, in
    // TearDown, before the base takes its own down.
    void SetUp() override {
        ConServidorFtp::SetUp();
        QFile::remove(QString::fromStdString(items::ftp::ArchivoAjustesFtp()));
    }
    void TearDown() override {
        QFile::remove(QString::fromStdString(items::ftp::ArchivoAjustesFtp()));
        ConServidorFtp::TearDown();
    }
    // Gives a window that is filled in but neither shown nor connected. The boxes are set after
    // the constructor, so they win over any kept settings, and the port is set before connecting
    // because the local server has its own.
    std::unique_ptr<frmMainFTP> Abre(const std::string& usuario = "u", const std::string& clave = "clave-u") {
        auto v = std::make_unique<frmMainFTP>();
        v->PuertoConexion = servidor_->Puerto();
        v->txtServer->setText("127.0.0.1");
        v->txtUser->setText(QString::fromStdString(usuario));
        v->txtPassword->setText(QString::fromStdString(clave));
        return v;
    }
    // Each row as its four texts in column order: name, size or folder mark, date and attributes.
    static std::vector<std::vector<std::string>> Filas(const frmMainFTP& v) {
        std::vector<std::vector<std::string>> filas;
        for (int i = 0; i < v.lv->topLevelItemCount(); ++i) {
            std::vector<std::string> f;
            for (int c = 0; c < 4; ++c) f.push_back(v.lv->topLevelItem(i)->text(c).toStdString());
            filas.push_back(f);
        }
        return filas;
    }
    static std::vector<std::string> Nombres(const frmMainFTP& v) {
        std::vector<std::string> n;
        for (const auto& f : Filas(v)) n.push_back(f[0]);
        return n;
    }
    static void Selecciona(frmMainFTP& v, const std::string& nombre) {
        v.lv->clearSelection();
        for (int i = 0; i < v.lv->topLevelItemCount(); ++i)
            if (v.lv->topLevelItem(i)->text(0).toStdString() == nombre) {
                // The current row and the selected row are separate things in a QTreeWidget. Both
                // are set so that they agree, as after a real click.
                v.lv->setCurrentItem(v.lv->topLevelItem(i));
                v.lv->topLevelItem(i)->setSelected(true);
                return;
            }
        // This does not stop the test; it goes on with no row selected, so later failures may only
        // follow from this one.
        ADD_FAILURE() << "sin fila " << nombre;
    }
    std::string AjustesGuardados() const { return Lee(items::ftp::ArchivoAjustesFtp()); }
};

TEST_F(VentanaFtp, ConectaConLoQueRecuerda) {
    auto v = Abre("u", "mala");
    EXPECT_EQ(v->windowTitle().toStdString(), "No Conectado.");
    EXPECT_TRUE(v->optPassive->isChecked());
    EXPECT_TRUE(v->optBin->isChecked());
    EXPECT_TRUE(v->Cliente().EsPasivo());
    EXPECT_TRUE(v->Cliente().EsBinario());
    // Answers are queued before the click, because the box opens and is answered while the click
    // is still being handled.
    op_.AnswerMsgBox(vbOK).Text("No se pudo conectar").Title("Aviso al Operador").Style(vbCritical);
    v->cmdConnect->click();
    EXPECT_EQ(v->windowTitle().toStdString(), "No Conectado.");
    // Settings are kept only after a login that worked, so a mistyped password is not remembered.
    EXPECT_FALSE(Existe(items::ftp::ArchivoAjustesFtp()));

    v->txtPassword->setText("clave-u");
    v->cmdConnect->click();
    EXPECT_THAT(v->windowTitle().toStdString(), testing::StartsWith("Conectado a 127.0.0.1 como u a la hora: "));
    EXPECT_EQ(v->TxtDir->text().toStdString(), "/");
    const auto a = items::ftp::LeeAjustesFtp();
    EXPECT_EQ(a.Server, "127.0.0.1");
    EXPECT_EQ(a.User, "u");
    EXPECT_EQ(a.Password, "clave-u");
    // The password is kept enciphered, in a file only its owner reads.
    EXPECT_THAT(AjustesGuardados(), testing::Not(testing::HasSubstr("clave-u")));
    // In Qt's permission bits 0x0070 is the group and 0x0007 everyone else, so a zero result means
    // that neither may read, write or run the file.
    EXPECT_EQ(QFile::permissions(QString::fromStdString(items::ftp::ArchivoAjustesFtp())) & 0x0077, 0);

    // A new window takes them back.
    frmMainFTP otra;
    EXPECT_EQ(otra.txtServer->text().toStdString(), "127.0.0.1");
    EXPECT_EQ(otra.txtPassword->text().toStdString(), "clave-u");
    // One stored in clear by another program must be typed again.
    {
        // The braces matter: QSettings writes its changes at the latest when it is destroyed, and
        // the next window has to find them in the file.
        QSettings s(QString::fromStdString(items::ftp::ArchivoAjustesFtp()), QSettings::IniFormat);
        s.setValue("Settings/Password", "en-claro");
    }
    frmMainFTP tercera;
    EXPECT_EQ(tercera.txtUser->text().toStdString(), "u");
    // A password that was not enciphered is dropped on its own; the user beside it is still taken.
    EXPECT_EQ(tercera.txtPassword->text().toStdString(), "");

    v->cmdDisconnect->click();
    // After a disconnection the title has no final dot, unlike the "No Conectado." of a new
    // window.
    EXPECT_EQ(v->windowTitle().toStdString(), "No Conectado");
    EXPECT_EQ(v->lv->topLevelItemCount(), 0);
    EXPECT_FALSE(v->Cliente().IsConnected());
}

TEST_F(VentanaFtp, LasFilasYLasCarpetas) {
    QDir().mkpath(QString::fromStdString(Remoto("Fotos/dentro")));
    Escribe(Remoto("a.jpg"), std::string(1234, 'x'));
    auto v = Abre();
    v->cmdConnect->click();
    const auto filas = Filas(*v);
    // "..", "Fotos" and "a.jpg"; "dentro" is one level down and must not show. It stops the test
    // here because the next line reads the first row.
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0], (std::vector<std::string>{"..", "", "", ""}));
    // Looked up by name: only ".." has a fixed place, and the order of the server's entries is not
    // part of the test.
    const auto fotos = std::find_if(filas.begin(), filas.end(), [](const auto& f) { return f[0] == "Fotos"; });
    ASSERT_NE(fotos, filas.end());
    EXPECT_EQ(*fotos, (std::vector<std::string>{"Fotos", "< DIRECTORIO >", "", ""}));
    const auto a = std::find_if(filas.begin(), filas.end(), [](const auto& f) { return f[0] == "a.jpg"; });
    ASSERT_NE(a, filas.end());
    EXPECT_EQ((*a)[1], "1234");
    EXPECT_THAT((*a)[2], testing::MatchesRegex("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
    // Nine places, one for each attribute, with the fifth set for a plain file. A folder row
    // leaves this column empty.
    EXPECT_EQ((*a)[3], " -  -  -  -  N  -  -  -  - ");

    // Into a folder and back up by double-clicks; the folder box follows.
    Selecciona(*v, "Fotos");
    // The handler is called directly and works on the selected row, so each call needs its
    // Selecciona first.
    v->lv_DblClick();
    EXPECT_EQ(v->TxtDir->text().toStdString(), "/Fotos");
    EXPECT_EQ(Nombres(*v), (std::vector<std::string>{"..", "dentro"}));
    Selecciona(*v, "..");
    v->lv_DblClick();
    EXPECT_EQ(v->TxtDir->text().toStdString(), "/");
    // Typed into the box; a folder that is not there shows nothing.
    v->TxtDir->setText("/Fotos/dentro");
    v->TxtDir_Enter();
    EXPECT_EQ(Nombres(*v), (std::vector<std::string>{".."}));
    v->TxtDir->setText("/no-hay");
    v->TxtDir_Enter();
    // The box keeps what was typed even though the client could not go there.
    EXPECT_EQ(v->TxtDir->text().toStdString(), "/no-hay");
    // No row selected: a double-click only lists again.
    v->lv->clearSelection();
    v->lv_DblClick();
    // Listing again puts the client's real folder back in the box. The change to "/no-hay" failed,
    // so that is still "/Fotos/dentro".
    EXPECT_EQ(v->TxtDir->text().toStdString(), "/Fotos/dentro");
}

TEST_F(VentanaFtp, BajarYSubir) {
    Escribe(Remoto("a.jpg"), "AAAA");
    Escribe(Local("b.jpg"), "BB");
    auto v = Abre();
    v->cmdConnect->click();
    std::vector<std::pair<int, int>> barra;
    QObject::connect(v->pb, &QProgressBar::valueChanged, [&](int valor) { barra.emplace_back(valor, v->pb->maximum()); });

    // A double-click on a file downloads it.
    Selecciona(*v, "a.jpg");
    // Queued in the order the window asks: first where to save, then the notice that the download
    // is done.
    op_.ChooseSaveFile(Local("bajado.jpg"));
    op_.AnswerMsgBox(vbOK).TextContains("Bajada completada en ").Style(vbOKOnly);
    v->lv_DblClick();
    EXPECT_EQ(Lee(Local("bajado.jpg")), "AAAA");
    EXPECT_FALSE(v->pb->isVisible());
    // Entry 0 is the save dialog and entry 1 the notice. The time has a decimal comma and two
    // decimals, and the pattern also takes an empty whole part, as in ",05".
    EXPECT_THAT(op_.Asked()[1].text, testing::MatchesRegex("Bajada completada en [0-9]*,[0-9]{2} Segundos\\."));

    Selecciona(*v, "a.jpg");
    op_.CancelSaveFile();
    v->cmdDownload->click();  // nothing transferred, the list refreshed
    op_.ChooseOpenFile(Local("b.jpg"));
    op_.AnswerMsgBox(vbOK).TextContains("Subida de archivos completa en ");
    v->cmdUpload->click();
    EXPECT_EQ(Lee(Remoto("b.jpg")), "BB");
    // The new name is in the list without a click on refresh, so the upload lists the folder again
    // by itself.
    EXPECT_THAT(Nombres(*v), testing::Contains("b.jpg"));
    // A cancelled choice ends the upload quietly: no answer is queued for a notice.
    op_.CancelOpenFile();
    v->cmdUpload->click();
    // A failure shows the client's text.
    Selecciona(*v, "a.jpg");
    // Removed behind the window's back, so the selected row names a file the server no longer has.
    QFile::remove(QString::fromStdString(Remoto("a.jpg")));
    op_.ChooseSaveFile(Local("otro.jpg"));
    op_.AnswerMsgBox(vbOK).Style(vbOKOnly);
    v->cmdDownload->click();  // missing remote file: false without a new error text
    EXPECT_FALSE(Existe(Local("otro.jpg")));
    // Nothing with ".." or a folder selected.
    QDir().mkpath(QString::fromStdString(Remoto("Fotos")));
    v->cmdRefresh->click();
    // No answers are queued in this loop: with either row selected, neither button may ask for a
    // name or a place to save.
    for (const char* fila : {"..", "Fotos"}) {
        Selecciona(*v, fila);
        v->cmdDownload->click();
        v->cmdRename->click();
    }
}

TEST_F(VentanaFtp, BorrarRenombrarYCrear) {
    Escribe(Remoto("a.jpg"), "A");
    QDir().mkpath(QString::fromStdString(Remoto("vacia")));
    // A folder with something in it, which the server refuses to remove further down.
    Escribe(Remoto("llena/x.txt"), "x");
    auto v = Abre();
    v->cmdConnect->click();

    Selecciona(*v, "..");
    v->cmdDelete->click();  // nothing asked
    Selecciona(*v, "a.jpg");
    op_.AnswerMsgBox(vbNo).Text("Esta usted seguro que desea eliminara.jpg?").Title("Delete?").Style(vbYesNo + vbQuestion);
    v->cmdDelete->click();
    EXPECT_TRUE(Existe(Remoto("a.jpg")));

    // The blanks around the new name are cut: "  b.jpg " becomes b.jpg on the server.
    op_.AnswerInputBox("  b.jpg ").Text("Por favor ingrese un nuevo nombre para este archivo:");
    op_.AnswerMsgBox(vbOK).Text("Se ha renombrado al archivo correctamente").Style(vbOKOnly);
    v->cmdRename->click();
    EXPECT_EQ(Lee(Remoto("b.jpg")), "A");
    // The row can be found under its new name because the rename listed the folder again.
    Selecciona(*v, "b.jpg");
    op_.AnswerInputBox("   ");
    v->cmdRename->click();  // a blank name ends there

    Selecciona(*v, "b.jpg");
    // Two boxes for one click, in this order: the question first, then the result.
    op_.AnswerMsgBox(vbYes);
    op_.AnswerMsgBox(vbOK).Text("El Archivo b.jpg fue eliminado correctamente.").Style(vbInformation);
    v->cmdDelete->click();
    EXPECT_FALSE(Existe(Remoto("b.jpg")));

    Selecciona(*v, "vacia");
    // The same button removes files and folders. The question is the same for both, and only the
    // closing notice tells a directory from a file.
    op_.AnswerMsgBox(vbYes).Text("Esta usted seguro que desea eliminarvacia?");
    op_.AnswerMsgBox(vbOK).Text("El directorio vacia fue eliminado correctamente").Style(vbInformation);
    v->cmdDelete->click();
    EXPECT_FALSE(Existe(Remoto("vacia")));

    Selecciona(*v, "llena");
    op_.AnswerMsgBox(vbYes);
    // A refusal shows the server's own reply, which starts with its code 550, and the folder keeps
    // its file.
    op_.AnswerMsgBox(vbOK).TextContains("550 ").Style(vbOKOnly);
    v->cmdDelete->click();
    EXPECT_TRUE(Existe(Remoto("llena/x.txt")));

    op_.AnswerInputBox("nueva").Text("Por Favor ingrese el nombre para el directorio:");
    op_.AnswerMsgBox(vbOK).Text("El Directorio nueva fue creado correctamente").Style(vbInformation);
    v->cmdCreateDir->click();
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Remoto("nueva"))).isDir());
    EXPECT_THAT(Nombres(*v), testing::Contains("nueva"));
    // The name is taken now, so the server refuses it and its reply is shown in place of the
    // success notice.
    op_.AnswerInputBox("nueva");
    op_.AnswerMsgBox(vbOK).TextContains("550 ");
    v->cmdCreateDir->click();
    // A cancelled name ends there, with no folder and no notice.
    op_.CancelInputBox();
    v->cmdCreateDir->click();
}

TEST_F(VentanaFtp, LasOpcionesCambianElModo) {
    auto v = Abre();
    // The options reach the client at once, before there is a connection, so the login and the
    // first listing below already run in active mode.
    v->optActive->click();
    EXPECT_FALSE(v->Cliente().EsPasivo());
    v->optAscii->click();
    EXPECT_FALSE(v->Cliente().EsBinario());
    Escribe(Remoto("a.txt"), "hola\n");
    v->cmdConnect->click();
    EXPECT_THAT(Nombres(*v), testing::Contains("a.txt"));  // lists in active mode too
    // They can also be changed back while connected.
    v->optPassive->click();
    v->optBin->click();
    EXPECT_TRUE(v->Cliente().EsPasivo());
    EXPECT_TRUE(v->Cliente().EsBinario());
}

TEST_F(VentanaFtp, UnEmpleadoRecorreLaVentanaSinCambiarNada) {
    // Stored before the window is built, so its boxes open with values that a careless handler
    // could change or save again.
    items::ftp::GrabaAjustesFtp({"127.0.0.1", "u", "clave-u"});
    const std::string antes = AjustesGuardados();
    frmMainFTP v;
    v.show();
    QApplication::processEvents();
    v.txtServer->setFocus();
    // The count puts a bound on the walk, since Tab goes round the window without end. Events are
    // pumped after each key so that whatever a change of focus sets off has run before the next
    // one.
    for (int i = 0; i < 40; ++i) {
        QWidget* foco = QApplication::focusWidget();
        if (!foco) break;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(foco, &tab);
        QApplication::processEvents();
    }
    v.close();
    // Compared after closing, so a write made on the way out would be noticed too. The whole text
    // of the file counts, not just the three values.
    EXPECT_EQ(AjustesGuardados(), antes);
    EXPECT_EQ(v.txtServer->text().toStdString(), "127.0.0.1");
    EXPECT_TRUE(v.optPassive->isChecked());
}

// Every caption fits its control at the window's own font.
TEST_F(VentanaFtp, LosTextosEntranYSuImagen) {
    auto v = Abre();
    for (QLabel* l : v->findChildren<QLabel*>())
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width()) << l->objectName().toStdString();
    for (QAbstractButton* b : v->findChildren<QAbstractButton*>()) {
        QStyleOptionButton o;
        o.initFrom(b);
        // The "&" only marks the shortcut letter and is not drawn, so "&Abc" has to be measured as
        // "Abc".
        const QString texto = b->text().remove(QLatin1Char('&'));
        // The room a caption loses depends on the control: a radio button gives up its round mark
        // and the gap after it, any other button a margin on each side. Both come from the style
        // in use, so the check follows the platform's look.
        const int indicador = qobject_cast<QRadioButton*>(b)
                                  ? b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &o, b) +
                                        b->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &o, b)
                                  : 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, &o, b);
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(texto) + indicador, b->width())
            << b->objectName().toStdString();
    }
    for (QGroupBox* g : v->findChildren<QGroupBox*>())
        EXPECT_LE(QFontMetrics(g->font()).horizontalAdvance(g->title()) + 20, g->width()) << g->objectName().toStdString();

    // The files are made before connecting, because the window lists the folder when it logs in.
    // The names and sizes differ in length to show how the columns cope.
    QDir().mkpath(QString::fromStdString(Remoto("Fotos")));
    Escribe(Remoto("0000000000000000000000123.jpg"), std::string(34567, 'x'));
    Escribe(Remoto("lista de precios.xlsx"), std::string(1200, 'x'));
    v->cmdConnect->click();
    // The bar is hidden when no transfer runs, so it is shown by hand with a value to appear in
    // the picture.
    v->pb->show();
    v->pb->setValue(40);
    const QString carpeta = testsupport::CarpetaDeFotos();
    // grab() draws the window into an image without it having to be on screen.
    EXPECT_TRUE(v->grab().toImage().save(carpeta + "frmMainFTP.png", "PNG"));
}

}  // namespace
