/*
 * Runs the login dialog: it lists the connections registered in a text file, lets the operator
 * pick or type one, and leaves the typed user and password in gUsuarioSistema and gClaveSistema,
 * with Aceptar telling whether to go on. A picked entry passes through datos_ into the boxes.
 * Registering tests the connection, adds it to the file, sets up an ODBC source if the settings
 * ask for it and refills the list, which can blank the user and password boxes. The longer
 * routines are lists of steps for vb::RunSteps, whose handler chooses where to resume after an
 * error.
 */
#include "database/frm_acceso.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <fstream>
#include <functional>
#include <vector>

#include "database/db_dll.h"
#include "database/db_logins.h"
#include "database/session_values.h"
#include "platform/suite/ini_reader.h"
#include "platform/suite/numbers.h"
#include "platform/suite/system_info.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/ui/pending_events.h"
#include "platform/util/launch_keys.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "platform/util/text.h"

namespace database {

using platform::text::UCase;
using platform::text::Trim;
namespace ui = platform::ui;

namespace {

constexpr const char* kNombreProducto = "Quendaril";
constexpr const char* kSitioWeb = "https://quendaril.example.org/";

std::string Texto(const QLineEdit* caja) { return caja->text().toStdString(); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A label band: black background, bold white text.
QLabel* Banda(const QString& texto, const QString& nombre, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    // A child label does not paint its Window colour unless this is set; the white text would then
    // lie on the dialog's own background.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Str() of a number: a blank in front when it is not negative.
std::string NumeroConSigno(long n) { return (n >= 0 ? " " : "") + std::to_string(n); }

// A value for the Exec line of a desktop entry: within double quotes, with the
// characters the format reserves escaped and "%" doubled.
std::string ArgumentoDesktop(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        // A single "%" starts a field code in an Exec line, so 50% is written as "50%%" within its
        // quotes.
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// One folder for the whole process, returned by reference so that a caller can set it. While it is
// empty, CrearAccesoDirecto asks the system for the user's desktop folder.
std::string& FrmAcceso::CarpetaEscritorio() {
    static std::string carpeta;
    return carpeta;
}

FrmAcceso::FrmAcceso(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAcceso");
    setWindowTitle("Control de Acceso");
    // No border or title bar, not in the task bar; 8685 x 4695 twips.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    // At 15 twips to the pixel, 8685 / 15 = 579 and 4695 / 15 = 313.
    resize(579, 313);

    auto* cabecera = Banda("Control de Acceso", "Label1(2)", this);
    Label7 = new QLabel(kNombreProducto, this);
    Label7->setObjectName("Label7");
    Label7->setFont(QFont("Tahoma", 24, QFont::Bold));
    Label8 = new QLabel(QString("<u>%1</u>").arg(kSitioWeb), this);
    Label8->setObjectName("Label8");
    Label8->setCursor(Qt::PointingHandCursor);
    Label8->installEventFilter(this);
    auto* autenticacion = Banda("AUTENTICACION", "Label1(0)", this);

    // The single blank is not a user name: MensajeInicial treats it as empty and clears it during
    // the load below.
    TxtUserId = new QLineEdit(" ", this);
    TxtUserId->setObjectName("TxtUserId");
    TxtUserId->setToolTip("Ingrese el nombre de usuario");
    TxtUserPassword = new QLineEdit(this);
    TxtUserPassword->setObjectName("TxtUserPassword");
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    TxtUserPassword->setToolTip("Ingrese la contrasena");
    TxtDbName = new QLineEdit(this);
    TxtDbName->setObjectName("TxtDbName");
    TxtDbName->setToolTip("ingrese el nombre de la base de datos");
    TxtServidor = new QLineEdit(this);
    TxtServidor->setObjectName("TxtServidor");
    TxtServidor->setToolTip("ingrese el nombre del servidor e instancia");
    CboPlataformaDB = new QComboBox(this);
    CboPlataformaDB->setObjectName("CboPlataformaDB");
    CboPlataformaDB->addItems({"SQL Server", "ORACLE"});
    CboPlataformaDB->setEditable(false);
    TxtPuerto = new QLineEdit("1433", this);
    TxtPuerto->setObjectName("TxtPuerto");
    TxtPuerto->setToolTip("Ingrese el Puerto ");

    auto* registradas = Banda("Conexiones registradas", "Label1(1)", this);
    lstBases = new QListWidget(this);
    lstBases->setObjectName("lstBases");

    CmdRegistrar = new QPushButton("Registrar", this);
    CmdRegistrar->setObjectName("CmdRegistrar");
    CmdLineaComando = new QPushButton("Crear Acceso Directo", this);
    CmdLineaComando->setObjectName("CmdLineaComando");
    bcAceptar = new QPushButton("Conectar", this);
    bcAceptar->setObjectName("bcAceptar");
    bcCancelar = new QPushButton("Cancelar", this);
    bcCancelar->setObjectName("bcCancelar");
    // Enter is handled by keyPressEvent: no button presses itself on it.
    for (QPushButton* b : {CmdRegistrar, CmdLineaComando, bcAceptar, bcCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* campos = new QGridLayout;
    int fila = 0;
    // Puts the label and its box on the same row and then moves on, so the order of the calls
    // below is the order on screen. The increment belongs in the second addWidget; in the first it
    // would set the box one row lower.
    auto agrega = [&](const char* etiqueta, QWidget* w) {
        campos->addWidget(new QLabel(etiqueta, this), fila, 0);
        campos->addWidget(w, fila++, 1);
    };
    agrega("Usuario", TxtUserId);
    agrega("Contrasena", TxtUserPassword);
    agrega("Base de datos", TxtDbName);
    agrega("Servidor", TxtServidor);
    agrega("Plataforma", CboPlataformaDB);
    agrega("Puerto", TxtPuerto);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(autenticacion);
    izquierda->addLayout(campos);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(registradas);
    derecha->addWidget(lstBases);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda, 3);
    cuerpo->addLayout(derecha, 2);

    auto* botones = new QHBoxLayout;
    botones->addWidget(CmdRegistrar);
    botones->addWidget(CmdLineaComando);
    botones->addStretch();
    botones->addWidget(bcAceptar);
    botones->addWidget(bcCancelar);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(cabecera);
    todo->addWidget(Label7);
    todo->addWidget(Label8);
    todo->addLayout(cuerpo);
    todo->addLayout(botones);

    connect(bcAceptar, &QPushButton::clicked, this, [this] { Conectar(); });
    connect(bcCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(CmdRegistrar, &QPushButton::clicked, this, [this] { Registrar(); });
    connect(CmdLineaComando, &QPushButton::clicked, this, [this] { CrearAccesoDirecto(); });
    // The window's own close acts as "Cancelar".
    connect(this, &QDialog::rejected, this, [this] { Aceptar = false; });

    connect(lstBases, &QListWidget::itemClicked, this, [this] { AsignarDatosBase(); });
    connect(lstBases, &QListWidget::itemDoubleClicked, this, [this] {
        AsignarDatosBase();
        Conectar();
    });
    lstBases->installEventFilter(this);
    TxtUserId->installEventFilter(this);
    // TxtUserId is not in this list: its hint is renewed when it gains the focus, in eventFilter.
    for (QLineEdit* caja : {TxtDbName, TxtServidor, TxtUserPassword}) {
        connect(caja, &QLineEdit::textChanged, this, [this, caja] { MensajeInicial(*caja); });
    }

    // Load.
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        // The top left corner is the centre less half the size. On a free area of 1920 x 1040 at
        // the origin the centre is (959, 519), and 579 x 313 gives (670, 363).
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    // Comes after the connections above, so the boxes it fills already answer to MensajeInicial.
    // The loop that follows covers TxtUserId, which has no textChanged connection, and the case
    // where no entry is registered and no box was touched.
    llenarlist();
    for (QLineEdit* caja : {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor}) MensajeInicial(*caja);
    AplicarSkin(*this);
}

// Compares addresses, so the box must be one of this dialog's own. A box without a hint, such as
// the password, gives an empty text, which clears its placeholder.
std::string FrmAcceso::Hint(const QLineEdit& caja) const {
    if (&caja == TxtUserId) return "Ingrese el usuario";
    if (&caja == TxtDbName) return "ingrese el nombre de la base de datos";
    if (&caja == TxtServidor) return "ingrese el nombre del servidor e instancia";
    return {};
}

// Does nothing while the box holds more than blanks. Clearing the box emits textChanged, which
// leads back here for the connected boxes; aplicandoHint_ stops that second entry and must be
// reset before the method returns.
void FrmAcceso::MensajeInicial(QLineEdit& Caja) {
    if (aplicandoHint_) return;
    const std::string hint = Hint(Caja);
    const std::string texto = Texto(&Caja);
    if (!Trim(texto).empty()) return;
    aplicandoHint_ = true;
    // The hint is placeholder text: never part of the box's value.
    Caja.setPlaceholderText(Q(hint));
    // Reached only with a text made of blanks. They have to go, because Qt shows the placeholder
    // only in an empty box.
    if (!texto.empty()) Caja.clear();
    QPalette p = Caja.palette();
    p.setColor(QPalette::Text, QColor(2, 0, 0));  // colour value 2
    Caja.setPalette(p);
    aplicandoHint_ = false;
}

// Serves three watched widgets. The list is read on key release because the press has by then
// moved the current row; mouse clicks on it arrive through itemClicked instead. A click on the
// address label is consumed, and a failure to open the page is not reported, so it cannot stop the
// login. The other events go on to QDialog.
bool FrmAcceso::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == TxtUserId && evento->type() == QEvent::FocusIn) {
        MensajeInicial(*TxtUserId);
    } else if (objeto == lstBases && evento->type() == QEvent::KeyRelease) {
        AsignarDatosBase();
    } else if (objeto == Label8 && evento->type() == QEvent::MouseButtonRelease) {
        try {
            platform::suite::gInfoSistema().EjecutaShell(kSitioWeb);
        } catch (...) {
            vb::RethrowIfUnwind();
        }
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Enter walks from user to password, database, server and then the Conectar button, and on a
// button it clicks it. Elsewhere, as in the port box, it does nothing, and the return keeps it
// from QDialog's own default-button handling. Escape clicks Cancelar, so keyboard and mouse take
// the same path.
void FrmAcceso::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        bcCancelar->click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget* foco = focusWidget();
        if (foco == TxtUserId) TxtUserPassword->setFocus();
        else if (foco == TxtUserPassword) TxtDbName->setFocus();
        else if (foco == TxtDbName) TxtServidor->setFocus();
        else if (foco == TxtServidor) bcAceptar->setFocus();
        else if (auto* boton = qobject_cast<QPushButton*>(foco)) boton->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Sets rutaBases_, which DatosBase and Registrar read later. Without a file the list stays empty
// and the boxes keep their contents. The two steps share lista: if reading fails and the operator
// ignores the error, lista is still empty and the second step adds nothing.
void FrmAcceso::llenarlist() {
    rutaBases_ = RutaBasesTxt();
    lstBases->clear();
    if (!ExisteBasesTxt(rutaBases_)) return;
    std::vector<ConexionRegistrada> lista;
    // Errors go to the error dialog: retry reads again, ignore goes on, other ends the fill.
    const std::vector<std::function<void()>> pasos = {
        [&] { lista = LeeBasesTxt(rutaBases_); },
        [&] {
            for (const auto& c : lista) {
                if (!Trim(c.Nombre).empty()) lstBases->addItem(Q(c.Nombre));
            }
        },
    };
    const vb::RoutineResult fin = vb::RunSteps(pasos, [](const vb::ErrObject& e) {
        return platform::suite::gUtilGeneral().DialogoError(e, {}, "FormLoad");
    });
    if (!fin.completed) return;
    if (lstBases->count() > 0) {
        // Selecting a row from code does not emit itemClicked, so the boxes have to be filled by
        // the explicit call.
        lstBases->setCurrentRow(0);
        AsignarDatosBase();
    }
}

// Reads the file again on each call, so it sees entries added since the list was filled. datos_
// changes only when the name is found; after a miss or a read error it is as the caller left it,
// and AsignarDatosBase relies on that.
void FrmAcceso::DatosBase(const std::string& NombreBase) {
    try {
        if (auto c = BuscaConexion(LeeBasesTxt(rutaBases_.empty() ? RutaBasesTxt() : rutaBases_), NombreBase)) {
            datos_ = *c;
        }
    } catch (...) {
        vb::RethrowIfUnwind();
        platform::suite::gUtilGeneral().DialogoError(vb::CurrentError(std::current_exception()), {}, "DatosBase");
    }
}

void FrmAcceso::AsignarDatosBase() {
    QListWidgetItem* elegido = lstBases->currentItem();
    if (!elegido) return;
    ConexionRegistrada antes = datos_;
    // Emptied first so that a blank Nombre after DatosBase means nothing was loaded. The earlier
    // values are then put back from antes.
    datos_ = {};
    DatosBase(Trim(elegido->text().toStdString()));
    if (datos_.Nombre.empty()) datos_ = antes;  // no such entry: the kept fields stay
    std::string servidor = datos_.Servidor;
    // A server may be stored with its port: "srv1:1444" sets puerto_ to "1444" and the server box
    // to "SRV1". The name is cut from the trimmed text, so its colon is looked up again there; a
    // position taken from the untrimmed text would be off by the leading blanks. A server without
    // a colon is shown as stored, with no change of case.
    if (const size_t dosPuntos = servidor.find(':'); dosPuntos != std::string::npos) {
        puerto_ = Q(servidor.substr(dosPuntos + 1));
        servidor = UCase(Trim(servidor)).substr(0, Trim(servidor).find(':'));
    }
    TxtServidor->setText(Q(servidor));
    // The stored login of the entry is not shown: these two boxes are for the application user,
    // who types them after picking a connection.
    TxtUserId->setText("");
    TxtUserPassword->setText("");
    TxtDbName->setText(Q(datos_.Base));
    TxtPuerto->setText(puerto_);
}

// The user and password must be copied before RegistrarBases. Registrar trims those boxes and ends
// by refilling the list, and selecting the first entry blanks them. The dialog is accepted
// whatever comes of the registration, because neither routine returns a result.
void FrmAcceso::Conectar() {
    // The application user as typed, for the user check of the start-up.
    gUsuarioSistema() = Texto(TxtUserId);
    gClaveSistema() = Texto(TxtUserPassword);
    Aceptar = true;
    // The first registration tests through the SQL Server provider; an Oracle
    // choice is registered with Registrar only.
    if (CboPlataformaDB->currentIndex() == 0) RegistrarBases();
    accept();
}

// reject() also emits rejected, whose handler clears Aceptar again; that handler is what covers a
// close that does not pass through here.
void FrmAcceso::Cancelar() {
    Aceptar = false;
    reject();
}

// Registers only when there is no file yet. The path is renewed first because Registrar looks for
// duplicates in rutaBases_.
void FrmAcceso::RegistrarBases() {
    rutaBases_ = RutaBasesTxt();
    if (!ExisteBasesTxt(rutaBases_)) Registrar();
}

// Tries a login on a connection of its own and closes it at once. Failures in opening or closing
// become false, without a message, so that the caller can go on to another login. cadenaProbada_
// is set before Open and so holds the last string tried even when the attempt fails.
bool FrmAcceso::ExisteBaseDeDatos(const std::string& Servidor, const std::string& Base, const std::string& Usuario,
                                  const std::string& Clave, const std::string& Proveedor) {
    try {
        ado::Connection prueba;
        cadenaProbada_ = "PROVIDER=" + Proveedor + ";" + "Server=" + Servidor + ";" + "Database =" + Base + ";" +
                         "UId=" + Usuario + ";" + "Pwd=" + Clave + ";";
        prueba.Open(cadenaProbada_);
        prueba.Close();
        return true;
    } catch (...) {
        vb::RethrowIfUnwind();
        return false;
    }
}

// The order of the steps matters: the duplicate check comes before the test, the test before the
// entry is written, and the refill last so that it shows the new entry. nombre and servidor are
// captured by reference and carry values from one step to the next.
void FrmAcceso::Registrar() {
    std::string nombre;
    std::string servidor;
    const std::vector<std::function<void()>> pasos = {
        [&] { nombre = NombreConexion(Texto(TxtDbName), Texto(TxtServidor)); },
        [&] {
            const auto lista = LeeBasesTxt(rutaBases_.empty() ? RutaBasesTxt() : rutaBases_);
            const auto existente = BuscaConexion(lista, nombre);
            if (existente) datos_ = *existente;
            // An entry that has the name but a blank server does not count as registered, so the
            // run goes on.
            if (existente && !Trim(existente->Servidor).empty()) {
                ui::MsgBox("La conexion que intenta registrar ya existe ", ui::vbInformation, "Atencion");
                throw vb::ExitRoutine();
            }
        },
        [&] {
            const double puerto = platform::suite::LecturaNumerica(Texto(TxtPuerto));
            // A reading of 0 falls back to the default port.
            puerto_ = puerto == 0 ? QString("1433") : QString::number(puerto);
        },
        [&] {
            // The boxes themselves are trimmed, since the later steps read them again; servidor is
            // taken afterwards and so has no outer blanks.
            for (QLineEdit* caja : {TxtServidor, TxtUserId, TxtUserPassword, TxtDbName}) {
                caja->setText(Q(Trim(Texto(caja))));
            }
            servidor = Texto(TxtServidor);
        },
        [&] {
            // The database login of the start-up connection: settings whose default is the database name.
            const std::string base = Texto(TxtDbName);
            if (ExisteBaseDeDatos(servidor, UCase(base), LoginBaseDeDatos(base), ClaveBaseDeDatos(base),
                                  "SQLOLEDB")) {
                // Leaves this step only: the database login worked, so the typed login need not be
                // tried and the next step writes the entry. The ExitRoutine below, in contrast,
                // gives up the whole registration.
                return;
            }
            // The typed login, on an instance of its own: the main connection stays as it is.
            DB_Dll prueba;
            prueba.gServidor = Texto(TxtServidor);
            prueba.gUsuario = Texto(TxtUserId);
            prueba.gUserPassWord = Texto(TxtUserPassword);
            prueba.gDBName = Texto(TxtDbName);
            prueba.OpenServerADODB(false, 3, "", false, true);
            // Read before the test connection is closed, so that the answer cannot depend on what
            // closing does to the instance.
            const bool abierta = prueba.gOpenFlag;
            if (prueba.gCnn.State() == ado::adStateOpen) prueba.gCnn.Close();
            if (!abierta) {
                ui::MsgBox("NO SE PUDO CONECTAR AL SERVIDOR " + Texto(TxtServidor) +
                               " VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO",
                           ui::vbInformation, "AVISO AL OPERADOR");
                throw vb::ExitRoutine();
            }
        },
        [&] {
            const std::string base = Texto(TxtDbName);
            // The entry gets the database login from the settings, not the user typed in the
            // boxes, even when the typed login was the one that opened.
            AgregarConexionBases(RutaBasesTxt(), nombre, base, LoginBaseDeDatos(base), ClaveBaseDeDatos(base),
                                 Texto(TxtServidor));
        },
        [&] { RegistraOrigenOdbc(servidor, Texto(TxtDbName)); },
        [&] { llenarlist(); },
    };
    // Position of the RegistraOrigenOdbc step in pasos, counted from 0. It must be changed
    // whenever a step is added or removed before it, or errors will resume at the wrong place.
    constexpr size_t kPasoOdbc = 6;
    vb::RunSteps(pasos, [](const vb::ErrObject& e, std::size_t paso) {
        // The listed numbers pass without a message and the run goes on at the following step.
        // Other errors are shown and jump ahead: a failure in step 4, the test, resumes at 6 and
        // so passes over step 5, which writes the entry. From step 6 on it takes the next step, as
        // resuming at 6 again could repeat the same failure without end.
        switch (e.Number) {
            case 3704: case 440: case 1056: case -2147023840: case 20480:
                return vb::Resume::Next();
            default:
                ui::MsgBox("SQL Server start failed.  \rSQL-DMO error:  " + NumeroConSigno(e.Number) + " " +
                               e.Description,
                           ui::vbOKOnly, "");
                // Goes on at the data-source step; a failure of that step itself goes past it.
                return paso < kPasoOdbc ? vb::Resume::At(kPasoOdbc) : vb::Resume::Next();
        }
    });
}

bool FrmAcceso::RegistraOrigenPedido() {
    return platform::text::ValorSi(
        platform::suite::gLectorIni().LeeValor(platform::suite::kIniFamilia, kSeccionOdbc, "RegistrarOrigen"));
}

// Does nothing unless the setting asks for it. Otherwise it writes a template whose section, and
// so the data source, is named after the database, and hands it to odbcinst. The template is
// deleted when plantilla goes out of scope, which is why the command has to be waited for.
void FrmAcceso::RegistraOrigenOdbc(const std::string& servidor, const std::string& base) {
    if (!RegistraOrigenPedido()) return;
    const auto& ini = platform::suite::gLectorIni();
    const std::string controlador = ini.LeeValor(platform::suite::kIniFamilia, kSeccionOdbc, "Controlador", "ODBC Driver 18 for SQL Server");
    QTemporaryFile plantilla(QDir::tempPath() + "/quendaril-odbc-XXXXXX.ini");
    if (!plantilla.open()) throw vb::Error(75, "Error de acceso a la ruta o el archivo");
    const std::string texto = "[" + base + "]\nDriver=" + controlador + "\nServer=" + servidor +
                              "\nDatabase=" + base + "\n";
    plantilla.write(texto.data(), static_cast<qint64>(texto.size()));
    // The other process opens the file by name while it is still open here; without the flush it
    // could find it empty.
    plantilla.flush();
    std::string error;
    // odbcinst -i -s -h: installs a data source of the user from the template.
    if (!EjecutarCmdRegDB("odbcinst -i -s -h -f \"" + plantilla.fileName().toStdString() + "\"", error)) {
        throw vb::Error(53, error);
    }
}

// Runs the command without a shell: the first part is the program and the rest its arguments. The
// result tells whether it could be started, not how it ended, and TextoError is set only when it
// is false.
bool FrmAcceso::EjecutarCmdRegDB(const std::string& LineaComando, std::string& TextoError) {
    const std::vector<std::string> partes = platform::suite::InfoSistema::PartesLineaComando(LineaComando);
    QProcess proceso;
    if (!partes.empty()) {
        QStringList argumentos;
        for (size_t i = 1; i < partes.size(); ++i) argumentos << Q(partes[i]);
        proceso.start(Q(partes[0]), argumentos);
    }
    if (partes.empty() || !proceso.waitForStarted()) {
        TextoError = "Error al ejecutar el comando";
        return false;
    }
    // Waits in slices of 50 ms and lets pending events run in between, so the window stays alive.
    // waitForFinished also returns false for a process that has already ended; without the state
    // check the loop would then never stop.
    while (!proceso.waitForFinished(50)) {
        if (proceso.state() == QProcess::NotRunning) break;
        platform::ui::DejaCorrerEventos();
    }
    return true;
}

void FrmAcceso::CrearAccesoDirecto() {
    std::string carpeta;
    std::string archivo;
    std::string argumentos;
    const std::vector<std::function<void()>> pasos = {
        [&] {
            carpeta = CarpetaEscritorio();
            if (carpeta.empty()) {
                carpeta = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
            }
            if (carpeta.empty()) throw vb::Error(76, "No se encontro la ruta de acceso");
        },
        [&] {
            std::string titulo = Trim(QGuiApplication::applicationDisplayName().toStdString());
            if (titulo.empty()) titulo = NombreEjecutable();
            // The file is named after the application, not the connection, so a folder holds one
            // launcher per title. An existing one is left untouched.
            archivo = carpeta + (carpeta.back() == '/' ? "" : "/") + titulo + ".desktop";
            if (QFile::exists(Q(archivo))) {
                ui::MsgBox("El acceso directo ya existe.", ui::vbInformation, "Acceso Directo");
                throw vb::ExitRoutine();
            }
        },
        [&] {
            // A box's value must not add keys or lines to the launcher.
            const std::pair<const char*, std::string> valores[] = {
                {"Servidor", Texto(TxtServidor)}, {"Base de Datos", Texto(TxtDbName)}, {"Usuario", Texto(TxtUserId)}};
            for (const auto& [campo, valor] : valores) {
                if (platform::AddsLaunchKeys(valor) || valor.find_first_of("\r\n") != std::string::npos) {
                    ui::MsgBox(std::string("El valor de ") + campo +
                                   " no puede contener \";\", saltos de linea ni claves de lanzamiento (\"@...\").",
                               ui::vbExclamation, "Acceso Directo");
                    throw vb::ExitRoutine();
                }
            }
            // The whole text becomes one quoted argument of the launcher. With SRV1, VENTAS and
            // ana it begins " ; @server=SRV1; @dbname=VENTAS; @usuario=ana". The semicolon parts
            // the keys, hence the check above. The password key stays empty, so the typed password
            // is not written to the file.
            argumentos = " ; @server=" + Texto(TxtServidor) + "; @dbname=" + Texto(TxtDbName) +
                         "; @usuario=" + Texto(TxtUserId) + "; @Password=; @ParametroAdicional=; " +
                         platform::kMarcaLanzamiento + " ; @UsuarioLogeado = ; @Caja=;";
        },
        [&] {
            std::string programa = QCoreApplication::applicationFilePath().toStdString();
            if (programa.empty()) programa = NombreEjecutable();
            std::string nombre = Trim(QGuiApplication::applicationDisplayName().toStdString());
            if (nombre.empty()) nombre = NombreEjecutable();
            const std::string texto = "[Desktop Entry]\nType=Application\nName=" + nombre + " - " +
                                      Texto(TxtDbName) + "\nExec=" + ArgumentoDesktop(programa) + " " +
                                      ArgumentoDesktop(argumentos) + "\nIcon=" + programa + "\nTerminal=false\n";
            std::ofstream f(archivo, std::ios::binary | std::ios::trunc);
            if (!f) throw vb::Error(75, "Error de acceso a la ruta o el archivo: " + archivo);
            f << texto;
            // The stream buffers its output, so a full disk may show only when close() writes the
            // rest; the state is therefore tested again afterwards.
            f.close();
            if (!f) throw vb::Error(75, "Error de acceso a la ruta o el archivo: " + archivo);
            // Adds the owner's execute permission to those the file has, since many desktops will
            // not start a launcher without it.
            QFile::setPermissions(Q(archivo), QFile::permissions(Q(archivo)) | QFile::ExeOwner);
        },
        [&] { ui::MsgBox("Acceso directo creado correctamente en el escritorio.", ui::vbInformation, "Acceso Directo"); },
    };
    vb::RunSteps(pasos, [](const vb::ErrObject& e) {
        ui::MsgBox("Se ha producido un error: " + e.Description, ui::vbCritical, "Error");
        return vb::Resume::Next();
    });
}

}  // namespace database
