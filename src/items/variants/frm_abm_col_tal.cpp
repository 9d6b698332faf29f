/*
 * Builds a small fixed-size dialog and saves one colour or size under its catalogue key. The
 * opener sets pColor before calling Form_Load, which shows or hides the colour controls;
 * CmdGrabar_Click reads the same flag to choose the prefix and the checks. The colour that is
 * saved comes from color_, while the text of txtColor only shows that one was picked.
 */
#include "items/variants/frm_abm_col_tal.h"

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "items/variants/catalogs.h"
#include "items/variants/frm_art_talles.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "session/config_store.h"

namespace items::variantes {

namespace ui = platform::ui;
using platform::text::Trim;

namespace {

// At 96 dpi a pixel is 15 twips, so the form's 4800 by 1980 becomes 320 by 132 pixels.
int Px(double twips) { return ui::TwipsToPixels(twips); }

// Position and size are in twips. The parent widget owns the control and deletes it, so the form's
// pointers need no cleanup.
template <class T>
T* Control(QWidget* padre, const char* nombre, double x, double y, double ancho, double alto) {
    auto* c = new T(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setGeometry(Px(x), Px(y), Px(ancho), Px(alto));
    return c;
}

}  // namespace

FrmABMColTal::FrmABMColTal(QWidget* parent) : FormularioBase(parent) {
    setObjectName(QStringLiteral("frmABMColTal"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Px(4800), Px(1980));
    lblNombre = Control<QLabel>(this, "lblNombre", 240, 300, 900, 255);
    lblNombre->setText(QStringLiteral("Nombre"));
    txtNombre = Control<QLineEdit>(this, "txtNombre", 1200, 240, 3300, 315);
    lblColor = Control<QLabel>(this, "lblColor", 240, 780, 900, 255);
    lblColor->setText(QStringLiteral("Color"));
    txtColor = Control<QLineEdit>(this, "txtColor", 1200, 720, 2700, 315);
    txtColor->setReadOnly(true);
    cmdSelColor = Control<QPushButton>(this, "cmdSelColor", 4020, 720, 480, 315);
    cmdSelColor->setText(QStringLiteral("..."));
    CmdGrabar = Control<QPushButton>(this, "CmdGrabar", 3060, 1320, 1440, 420);
    CmdGrabar->setText(QStringLiteral("Grabar"));
    // In a Qt dialog, Enter in a text box would otherwise click an auto-default button.
    for (QPushButton* b : {cmdSelColor, CmdGrabar}) b->setAutoDefault(false);
    PonColor(ui::vbWhite);
    connect(cmdSelColor, &QPushButton::clicked, this,
            [this] { Evento("cmdSelColor_Click", [this] { cmdSelColor_Click(); }); });
    connect(CmdGrabar, &QPushButton::clicked, this,
            [this] { Evento("CmdGrabar_Click", [this] { CmdGrabar_Click(); }); });
}

// Sets the number and the box's back colour but writes no text, so the box still counts as not
// filled in.
void FrmABMColTal::PonColor(long color) {
    color_ = color;
    PintaColor(txtColor, color);
}

void FrmABMColTal::Form_Load() {
    setWindowTitle(pColor ? QStringLiteral("Colores") : QStringLiteral("Talles"));
    for (QWidget* w : std::initializer_list<QWidget*>{lblColor, txtColor, cmdSelColor}) w->setVisible(pColor);
    AplicaTema(true);
}

void FrmABMColTal::cmdSelColor_Click() {
    // Assigned directly, without PonColor, because EligeColorEnCaja has already painted the box
    // and written the number in it.
    color_ = EligeColorEnCaja(this, cdlColor, txtColor);
}

void FrmABMColTal::CmdGrabar_Click() {
    const std::string nombre = Trim(txtNombre->text().toStdString());
    if (nombre.empty()) {
        ui::MsgBox(pColor ? "Debe informar el nombre del color" : "Debe informar el talle", ui::vbInformation, "Aviso");
        return;
    }
    // color_ starts as white, so it cannot tell whether a colour was picked; the text can, as it
    // stays empty until the colour dialog has been used.
    if (pColor && Trim(txtColor->text().toStdString()).empty()) {
        ui::MsgBox("Debe informar el color", ui::vbInformation, "Aviso");
        return;
    }
    session::GrabaDfg(std::string(pColor ? kPrefijoColor : kPrefijoTalle) + nombre, ado::Value(nombre),
                      pColor ? std::to_string(color_) : std::string());
    ui::MsgBox("Grabado Correctamente!", ui::vbInformation);
    txtNombre->clear();
    // Emptying the text makes the user pick a colour again for the next entry, even though
    // PonColor sets color_ back to white.
    txtColor->clear();
    PonColor(ui::vbWhite);
}

}  // namespace items::variantes
