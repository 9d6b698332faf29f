// The card data dialog: its controls, the stripe read, the members and the ending.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "items/forms/control_utility.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "vouchers/dialogs/dialog_fields.h"
#include "vouchers/dialogs/frm_datos_tarjeta.h"

namespace vouchers {

namespace ui = platform::ui;
using platform::text::Trim;

// ---- The stripe read and the typed number ----

std::optional<LecturaBanda> LeeBanda(const std::string& lectura) {
    // Splits a read into number and holder: "%B1234&ANA&99" gives numero "1234" and titular "ANA".
    // Anything not starting with "%b", in either case, is no stripe read and gives nothing.
    const QString s = QString::fromStdString(Trim(lectura));
    if (!s.startsWith("%b", Qt::CaseInsensitive)) return std::nullopt;
    QString t = s.mid(2);
    const qsizetype n = t.indexOf('&');
    // Refuses a read with no '&' (n is -1) and one whose number is empty or a single character.
    if (n <= 1) return std::nullopt;
    LecturaBanda b;
    b.numero = t.left(n).toStdString();
    t = t.mid(n + 1);
    const qsizetype fin = t.indexOf('&');
    // Without a second '&' the whole remainder is the holder; with one, whatever follows it is
    // dropped.
    b.titular = (fin < 0 ? t : t.left(fin)).toStdString();
    return b;
}

// Limits a typed card number to ten characters. Up to ten, not counting blanks at the ends, the
// text comes back exactly as typed, blanks included, so LecturaTarjeta sees no difference and
// leaves the box alone. A longer one is trimmed, passed through ReduceTexto and cut to its first
// ten characters.
std::string NumeroTecleado(const std::string& texto) {
    const QString s = QString::fromStdString(Trim(texto));
    if (s.size() <= 10) return texto;
    return QString::fromStdString(platform::suite::gUtilGeneral().ReduceTexto(s.toStdString())).left(10).toStdString();
}

// ---- Controls ----

FrmDatosTarjeta::FrmDatosTarjeta(QWidget* parent) : DialogoModal("FrmDatosTarjeta", parent) {
    setObjectName("FrmDatosTarjeta");
    setWindowTitle("Datos Tarjeta de Credito");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::RectTwips(0, 0, 6240, 2910 - 405).size());

    // This text shows only until Form_Load replaces it with the account's code and description.
    lblTarjeta = new QLabel("Tarjeta de Credito - MASTER CARD", this);
    lblTarjeta->setObjectName("lblTarjeta");
    lblTarjeta->setGeometry(ui::RectTwips(0, 0, 6240, 330));
    lblTarjeta->setAlignment(Qt::AlignCenter);
    // A label does not normally paint its own background; without this the palette colour set
    // below would not show.
    lblTarjeta->setAutoFillBackground(true);
    QPalette celeste = lblTarjeta->palette();
    celeste.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF));
    lblTarjeta->setPalette(celeste);
    QFont times("Times New Roman", 10);
    times.setBold(true);
    times.setItalic(true);
    lblTarjeta->setFont(times);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(ui::RectTwips(60, 360, 6120, 1620));

    // Slots: 0 CUPONNRO, 1 SOCIO, 2 AUTORIZACION, 3 OBSERVACIONES, 4 CUOTAS. They are filled in
    // screen order, not index order, and the event handlers receive these indexes.
    TxtFields.assign(5, nullptr);
    auto etiqueta = [&](const char* texto, double x, double y, double ancho) {
        auto* l = new QLabel(texto, Frame1);
        l->setGeometry(ui::RectTwips(x, y, ancho, 255));
        return l;
    };
    etiqueta("Tarjeta Nro", 120, 150, 1260)->setObjectName("Label1");
    TxtFields[1] = dialogos::NuevaCaja(Frame1, 1, "SOCIO", ui::RectTwips(1440, 120, 4500, 285));
    static_cast<QLineEdit*>(TxtFields[1])->setMaxLength(20);
    etiqueta("Observaciones", 120, 480, 1260)->setObjectName("Label3");
    // The remarks need several lines, so this is not a NuevaCaja line edit, and its name and
    // properties are set by hand. Code that handles any field must therefore not cast it to
    // QLineEdit.
    auto* obs = new QPlainTextEdit(Frame1);
    obs->setObjectName("txtFields(3)");
    obs->setProperty("DataField", "OBSERVACIONES");
    obs->setProperty("CausesValidation", true);
    obs->setGeometry(ui::RectTwips(1440, 450, 4500, 600));
    obs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the remarks instead of typing a tab. Enter cannot do so, since there it starts a
    // new line.
    obs->setTabChangesFocus(true);
    TxtFields[3] = obs;
    // The remarks hold 254 characters at most.
    connect(obs, &QPlainTextEdit::textChanged, this, [obs] {
        const QString t = obs->toPlainText();
        if (t.size() > 254) {
            // setPlainText emits textChanged again; blocking the signals keeps this handler from
            // re-entering itself.
            const QSignalBlocker bloqueo(obs);
            obs->setPlainText(t.left(254));
            // Replacing the text sends the cursor to the start, so it is put back at the end for
            // typing to go on. A paste of 260 characters keeps the first 254.
            obs->moveCursor(QTextCursor::End);
        }
    });
    etiqueta("Cupon Nro", 120, 1140, 1260)->setObjectName("Label0");
    TxtFields[0] = dialogos::NuevaCaja(Frame1, 0, "CUPONNRO", ui::RectTwips(1440, 1110, 2400, 285));
    static_cast<QLineEdit*>(TxtFields[0])->setMaxLength(20);
    QLabel* lCuotas = etiqueta("Cuotas", 3960, 1140, 1000);
    lCuotas->setObjectName("Label4");
    lCuotas->setAlignment(Qt::AlignCenter);
    TxtFields[4] = dialogos::NuevaCaja(Frame1, 4, "CUOTAS", ui::RectTwips(5040, 1110, 900, 285));
    etiqueta("Autorizacion", 120, 1470, 1260)->setObjectName("Label2");
    TxtFields[2] = dialogos::NuevaCaja(Frame1, 2, "AUTORIZACION", ui::RectTwips(1440, 1440, 2400, 285));
    static_cast<QLineEdit*>(TxtFields[2])->setMaxLength(20);
    // The frame is taller than the rows need: the authorisation row sits below.
    Frame1->setGeometry(ui::RectTwips(60, 360, 6120, 1830));
    // Runs once all five slots are filled, as a slot still null would be dereferenced here.
    for (QWidget* c : TxtFields) c->installEventFilter(this);

    CmdAceptar = Boton("CmdAceptar", "&Aceptar", 1560, 2220, 1335, 270);
    CmdCancelar = Boton("CmdCancelar", "&Cancelar", 3345, 2220, 1335, 270);

    const std::vector<QWidget*> orden = {TxtFields[1], TxtFields[3], TxtFields[0], TxtFields[4],
                                         TxtFields[2], CmdAceptar,   CmdCancelar};
    // Tab follows this list, not the slot numbers: card, remarks, coupon, instalments,
    // authorisation, then the buttons.
    for (size_t i = 0; i + 1 < orden.size(); ++i) QWidget::setTabOrder(orden[i], orden[i + 1]);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

// Returns a plain QWidget because the remarks box is not a line edit; callers that need QLineEdit
// members cast the result.
QWidget* FrmDatosTarjeta::Campo(const std::string& columna) const { return dialogos::Caja(TxtFields, columna); }

// The caller must set the account and the data members before showing the dialog, because they are
// copied to the banner and boxes here.
void FrmDatosTarjeta::Form_Load() {
    cargado_ = true;
    platform::suite::gUtilGeneral().PreparaVentana(*this, 0);
    ConfiguraIcono();
    lblTarjeta->setText(QString::fromStdString(pCodigoCta + " - " + pDescripcionCta));
    AsignarDatos();
    AplicaTema(true);
    Campo("SOCIO")->setFocus();
}

// ---- Members and boxes ----

void FrmDatosTarjeta::CampoValida(QWidget&) {}

// Copies the members into the boxes; TomarDatos is the way back. A new field needs a line in both,
// and in InicializaDatos.
void FrmDatosTarjeta::AsignarDatos() {
    items::PonTextoControl(Campo("SOCIO"), Trim(SocioNro));
    items::PonTextoControl(Campo("CUPONNRO"), Trim(CuponNro));
    items::PonTextoControl(Campo("CUOTAS"), Trim(Cuotas));
    items::PonTextoControl(Campo("AUTORIZACION"), Trim(Autorizacion));
    items::PonTextoControl(Campo("OBSERVACIONES"), Trim(Observaciones));
    // A whole stripe read fits in the card number box.
    static_cast<QLineEdit*>(Campo("SOCIO"))->setMaxLength(200);
}

// Runs on Aceptar, so until then the members keep the values the caller gave. Trimming makes a box
// holding only blanks count as empty in the check that follows.
void FrmDatosTarjeta::TomarDatos() {
    SocioNro = Trim(items::TextoControl(Campo("SOCIO")));
    CuponNro = Trim(items::TextoControl(Campo("CUPONNRO")));
    Cuotas = Trim(items::TextoControl(Campo("CUOTAS")));
    Autorizacion = Trim(items::TextoControl(Campo("AUTORIZACION")));
    Observaciones = Trim(items::TextoControl(Campo("OBSERVACIONES")));
}

// Empties the members only: the boxes keep their text, and the account code and description stay.
void FrmDatosTarjeta::InicializaDatos() {
    SocioNro.clear();
    CuponNro.clear();
    Cuotas.clear();
    Autorizacion.clear();
    Observaciones.clear();
}

// ---- Keys ----

void FrmDatosTarjeta::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // 27 is Escape. The key is zeroed before the dialog ends so that it is not handled again.
    if (KeyCode == 27) {
        KeyCode = 0;
        CmdCancelar_Click();
    }
}

// Handles Enter in the card number box, for a stripe read or a typed number. True tells
// txtFields_KeyDown to move on to the next field. False means it must not: either the read was
// incomplete and the focus stays, or it was accepted and the focus has already moved.
bool FrmDatosTarjeta::LecturaTarjeta() {
    QWidget* socio = Campo("SOCIO");
    const std::string texto = items::TextoControl(socio);
    const std::string s = Trim(texto);
    // The prefix is tested here as well as in LeeBanda, so that an empty result below means an
    // incomplete read and not a typed number.
    if (s.size() >= 2 && s[0] == '%' && (s[1] == 'b' || s[1] == 'B')) {
        const auto banda = LeeBanda(s);
        if (!banda) return false;
        // The number replaces the raw read in the box and is not cut to ten characters as a typed
        // one is. The holder's name overwrites any remarks already there.
        items::PonTextoControl(socio, banda->numero);
        items::PonTextoControl(Campo("OBSERVACIONES"), banda->titular);
        // Goes straight to the coupon, passing over the remarks, which come next in the tab order
        // but have just been filled.
        Campo("CUPONNRO")->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const std::string numero = NumeroTecleado(texto);
    if (numero != texto) items::PonTextoControl(socio, numero);
    return true;
}

void FrmDatosTarjeta::txtFields_KeyDown(int Index, int& KeyCode, int /*Shift*/) {
    if (!items::EsTeclaNavegacion(KeyCode)) return;
    QWidget* campo = TxtFields[static_cast<size_t>(Index)];
    // Enter in the remarks is a new line.
    if (items::DataFieldIgual(campo, "OBSERVACIONES")) return;
    // The && order matters: LecturaTarjeta changes boxes and focus, so it must run only for the
    // card number.
    if (items::DataFieldIgual(campo, "SOCIO") && !LecturaTarjeta()) return;
    CampoValida(*campo);
    items::AvanzarFoco(*campo);
}

void FrmDatosTarjeta::txtFields_KeyPress(int Index, int& KeyAscii) {
    QWidget* campo = TxtFields[static_cast<size_t>(Index)];
    vb::ResumeNext([&] { items::FiltroGeneralTeclas(*campo, KeyAscii); });
    // 13 is Enter, already acted on in txtFields_KeyDown, so it is dropped here. The remarks keep
    // it, or no new line could be typed.
    if (KeyAscii == 13 && !items::DataFieldIgual(campo, "OBSERVACIONES")) KeyAscii = 0;
}

void FrmDatosTarjeta::txtFields_LostFocus(int Index) { dialogos::ColoresSinFoco(*TxtFields[static_cast<size_t>(Index)]); }

// ---- Ending ----

void FrmDatosTarjeta::CmdAceptar_Click() {
    // The boxes are read before the check, which tests the members. If the operator then chooses
    // to complete the fields, the dialog stays open with the members already updated.
    TomarDatos();
    // The remarks are optional and not tested.
    if (SocioNro.empty() || CuponNro.empty() || Cuotas.empty() || Autorizacion.empty()) {
        const int r = ui::MsgBox(
            "Los Campos Nro de Socio, Nro de Cupon, Cantidad de Cuotas y Autorizacion son Obligatorios, debera "
            "completarlos antes de iniciar la grabacion en caso contrario se abortara la misma. Desea completarlos "
            "ahora?",
            ui::vbYesNo + ui::vbQuestion, "Confirmacion");
        // Any answer but Yes goes on to Accepted with the blanks in place, so a caller cannot take
        // Accepted to mean that the four fields are filled.
        if (r == ui::vbYes) return;
    }
    Termina(Accepted);
}

void FrmDatosTarjeta::CmdCancelar_Click() {
    // Cleared before Termina, so the caller finds the five data members empty after a cancel, even
    // those it had set itself.
    InicializaDatos();
    Termina(Rejected);
}

}  // namespace vouchers
