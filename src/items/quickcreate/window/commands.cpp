// The quick-creation window: its state for the run, load, activation, closing,
// options, keys, side bar, [Esc], [F7] and the web search.
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "controls/commandbar/util_briv.h"
#include "items/forms/control_utility.h"
#include "items/pictures/picture_box.h"
#include "items/pictures/picture_panel.h"
#include "items/quickcreate/quick_rules.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "platform/suite/ini_reader.h"
#include "platform/vb/resume.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/saved_values.h"
#include "session/startup.h"
#include "session/value_helpers.h"

namespace items::altarapida {

using platform::text::IEquals;
using platform::text::Trim;

// Built on the first call and kept until the program ends, so every caller gets the same object
// and a second window starts from what the first one left in it.
EstadoAltaRapida& EstadoAlta() {
    static EstadoAltaRapida estado;
    return estado;
}

FrmArtAlta::FrmArtAlta(QWidget* parent)
    : FormularioBase(parent),
      pAceptar(EstadoAlta().pAceptar),
      CodArtNuevo(EstadoAlta().CodArtNuevo),
      pIdLista(EstadoAlta().pIdLista),
      e_(EstadoAlta()) {
    // Has to run first: the loops and connections below dereference the controls. The data is not
    // loaded here but in Form_Load, on the first show.
    ConstruyeFormulario();
    for (QWidget* c : txtFields) c->installEventFilter(this);
    for (size_t i = 0; i < TxtDesc.size(); ++i)
        connect(TxtDesc[i], &QLineEdit::returnPressed, this,
                [this, i] { TxtDesc_KeyDown(static_cast<int>(i), 13); });
    connect(UtilBriv1, &controls::UtilBriv::click, this, [this](const QString& k) { UtilBriv1_click(k.toStdString()); });
    connect(CmdMaestro, &QPushButton::clicked, this, [this] { CmdMaestro_Click(); });
    connect(CmdGoogle, &QPushButton::clicked, this, [this] { CmdGoogle_Click(); });
    connect(CmdBuscar1, &QPushButton::clicked, this, [this] { CmdBuscar1_Click(); });
    connect(CmdPegar, &QPushButton::clicked, this, [this] { CmdPegar_Click(); });
    connect(CmdQuitar1, &QPushButton::clicked, this, [this] { CmdQuitar1_Click(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });
    // Every change of an option, by the user or by the window, saves it at once.
    for (QCheckBox* c : {ChkBaseMaestra, ChkBuscarImagen, ChkOrdenDP, ChkControlPrecios})
        connect(c, &QCheckBox::toggled, this, [this, c] { ChkOpcion_Click(c); });
    connect(ChkLimpiar, &QCheckBox::toggled, this, [this] { ChkLimpiar_Click(); });
}

FrmArtAlta::~FrmArtAlta() {
    // IsNothing is asked first so that State is read only from a recordset that exists.
    if (!rsArticulo.IsNothing() && rsArticulo.State() == ado::adStateOpen) rsArticulo.Close();
}

const std::vector<QWidget*>& FrmArtAlta::CamposConEventos() const { return txtFields; }

// ---- Controls by column ----

QLineEdit* FrmArtAlta::Campo(const std::string& columna) const {
    const int i = IndiceDeCampo(txtFields, columna);
    // Gives null for a column without a field. The cast is unchecked, so each entry of txtFields
    // that can be found by column must really be a QLineEdit.
    return i < 0 ? nullptr : static_cast<QLineEdit*>(txtFields[static_cast<size_t>(i)]);
}

std::string FrmArtAlta::TextoCampo(const std::string& columna) const { return TextoControl(Campo(columna)); }

void FrmArtAlta::PonCampo(const std::string& columna, const std::string& texto) {
    // A column without a field is passed over silently, so a misspelt name shows no error.
    if (QLineEdit* c = Campo(columna)) c->setText(QString::fromStdString(texto));
}

QLineEdit* FrmArtAlta::DescDe(const std::string& columna) const {
    const int i = IndiceDeCampo(TxtDesc, columna);
    return i < 0 ? nullptr : TxtDesc[static_cast<size_t>(i)];
}

QLabel* FrmArtAlta::EtiquetaDe(const std::string& columna) const {
    const int i = IndiceDeCampo(lblDesc, columna);
    return i < 0 ? nullptr : lblDesc[static_cast<size_t>(i)];
}

QCheckBox* FrmArtAlta::CheckDe(const std::string& columna) const {
    const int i = IndiceDeCampo(ChkFields, columna);
    return i < 0 ? nullptr : ChkFields[static_cast<size_t>(i)];
}

// Shows a progress text; a null `colorFondo` keeps the present colour. repaint draws at once, so
// the text is seen even while the caller keeps the event loop waiting.
void FrmArtAlta::Proceso(const std::string& texto, const char* colorFondo) {
    LblProceso->setText(QString::fromStdString(texto));
    if (colorFondo) LblProceso->setStyleSheet(QString("QLabel { background: %1; }").arg(colorFondo));
    LblProceso->repaint();
}

std::string FrmArtAlta::ServicioArticulos() const { return Trim(session::Cfg("WSArticulos")); }

// ---- Load, activation, closing ----

void FrmArtAlta::Form_Load() {
    // Set before anything else because the check box handlers do nothing until it is true: the
    // setChecked calls below already save when they change a box. It also keeps showEvent from
    // loading again.
    cargada_ = true;
    // 1.
    if (DesdeConsulta) Label1->hide();
    // 2.
    Inicializa();
    // 3. The side bar (cargarbotones).
    vb::RunStepsResumeNext({
        [&] { UtilBriv1->ClearItems(); },
        [&] { UtilBriv1->AddItem("CONSULTAR", "Consultar", "F5 Consultar"); },
        [&] { UtilBriv1->AddItem("CANCELAR", "Cancelar", "ESC Cancelar"); },
        [&] { UtilBriv1->AddItem("GRABAR", "Grabar", "F2 Grabar"); },
    });
    // 4.-7.
    e_.RutaImagenes = Trim(session::Cfg("RutaImagenes"));
    ChkBaseMaestra->setChecked(!ServicioArticulos().empty());
    const std::string limpiar = platform::suite::gLectorIni().LeeValor(
        platform::suite::kIniFamilia, session::gSeccionIni + "LimpiarPantallaDeArticulos", "Valor", "0");
    // A missing entry reads as "0", and text that is not a number gives 0 as well, so both leave
    // the box unchecked.
    ChkLimpiar->setChecked(std::atol(Trim(limpiar).c_str()) != 0);
    e_.DigitosCodigoBalanza = quickcreate::DigitosCodigoBalanza(session::Cfg("TIPOEAN"));
    // 8.
    AplicaTema();
}

// Runs on every activation, not just the first. Each box has its own ResumeNext, so an error with
// one does not keep the others from their turn.
void FrmArtAlta::Form_Activate() {
    for (QCheckBox* c : {ChkBuscarImagen, ChkBaseMaestra, ChkOrdenDP, ChkControlPrecios})
        vb::ResumeNext([&] { session::RecuperaUltimosValoresDB(*this, {}, c->objectName().toStdString()); });
}

void FrmArtAlta::Form_Unload() {
    // Both cmdCancelar_Click and closeEvent come here; the flag lets only the first of them save
    // the values.
    if (cerrada_) return;
    cerrada_ = true;
    vb::ResumeNext([&] { GrabaValores(); });
    ChkLimpiar_Click();
}

void FrmArtAlta::ChkOpcion_Click(QCheckBox* caja) {
    if (!cargada_) return;
    // The control's object name is the key, here and in Form_Activate, so renaming a check box
    // cuts it off from its saved value.
    session::GrabaUltimosValoresDB(*this, {}, caja->objectName().toStdString());
}

void FrmArtAlta::ChkLimpiar_Click() {
    if (!cargada_) return;
    // Section and key must stay equal to those Form_Load reads; "1" and "0" are what its number
    // test expects.
    platform::suite::gLectorIni().EscribeValor(platform::suite::kIniFamilia,
                                               session::gSeccionIni + "LimpiarPantallaDeArticulos", "Valor",
                                               ChkLimpiar->isChecked() ? "1" : "0");
}

void FrmArtAlta::changeEvent(QEvent* e) {
    FormularioBase::changeEvent(e);
    // Qt sends ActivationChange both when the window gains and when it loses activation;
    // isActiveWindow keeps the gain only.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void FrmArtAlta::showEvent(QShowEvent* e) {
    if (!cargada_) {
        // A caller may fill in the code before the first show. It is read before Form_Load, which
        // runs Inicializa, and put back afterwards, so that the window opens with it.
        const std::string preset = TextoControl(txtCodigo);
        Form_Load();
        if (!preset.empty()) PonTextoControl(txtCodigo, preset);
    }
    FormularioBase::showEvent(e);
}

void FrmArtAlta::closeEvent(QCloseEvent* e) {
    Form_Unload();
    e->accept();
}

// ---- Keys and commands ----

void FrmArtAlta::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // The key goes on to the focused control afterwards.
    switch (KeyCode) {
        // 113 is F2, 27 Esc, 118 F7 and 116 F5. F2, F5 and Esc do the same as the side bar's
        // buttons; F7 has no button there.
        case 113: CmdAlta_Click(); break;
        case 27: cmdCancelar_Click(); break;
        case 118: CmdMaestro_Click(); break;
        case 116: CmdConsultar_Click(); break;
        default: break;
    }
}

void FrmArtAlta::UtilBriv1_click(const std::string& clave) {
    // The keys are those given to AddItem in Form_Load and must change together with them; an
    // unknown key does nothing.
    if (IEquals(clave, "CONSULTAR")) CmdConsultar_Click();
    else if (IEquals(clave, "GRABAR")) CmdAlta_Click();
    else if (IEquals(clave, "CANCELAR")) cmdCancelar_Click();
}

// pAceptar is cleared first, so the state says "not accepted" before the window goes. The window
// is hidden before Form_Unload saves, and reject then ends the dialog.
void FrmArtAlta::cmdCancelar_Click() {
    pAceptar = false;
    hide();
    Form_Unload();
    reject();
}

void FrmArtAlta::CmdConsultar_Click() { ConsultarArticulo(); }

// Starts over with the same code: field 8 is read before Inicializa resets the window, written
// back, and checked again by CampoValida as if it had just been typed. The order of the four steps
// is what keeps the code.
void FrmArtAlta::CmdMaestro_Click() {
    std::string codigo;
    vb::RunStepsResumeNext({
        [&] { codigo = TextoControl(txtFields.at(8)); },
        [&] { Inicializa(); },
        [&] { PonTextoControl(txtFields.at(8), codigo); },
        [&] { CampoValida(txtFields.at(8)); },
    });
}

void FrmArtAlta::CmdGoogle_Click() {
    // The description travels escaped: it cannot add keys to the address.
    session::AbrirURL(imagenes::DireccionBusquedaWeb(TextoCampo("Descripcion")));
}

}  // namespace items::altarapida
