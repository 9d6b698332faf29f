/*
 * Builds a small dialog that asks for a new article's code and leaves the answer in CodArtNuevo
 * and pAceptar. Each edit of the text switches the accept button on or off, and both the button
 * and Enter end in cmdAceptar_Click, which stores the trimmed code before it closes the window.
 * Cancelling clears pAceptar and leaves CodArtNuevo as it was, so a caller must test pAceptar
 * before it uses the code.
 */
#include "items/quickcreate/frm_art_alta.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/util/text.h"

namespace items::quickcreate {

FrmArtAlta::FrmArtAlta(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmArtAlta");
    setWindowTitle("Alta rapida de articulos");
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel("Codigo de barras o codigo del nuevo articulo:", this));
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName("txtCodigo");
    txtCodigo->setMaxLength(25);
    v->addWidget(txtCodigo);
    auto* h = new QHBoxLayout;
    cmdAceptar = new QPushButton("&Aceptar", this);
    cmdAceptar->setObjectName("cmdAceptar");
    // Starts disabled because textChanged does not fire until the first edit.
    cmdAceptar->setEnabled(false);
    cmdCancelar = new QPushButton("&Cancelar", this);
    cmdCancelar->setObjectName("cmdCancelar");
    h->addStretch(1);
    h->addWidget(cmdAceptar);
    h->addWidget(cmdCancelar);
    v->addLayout(h);
    // Nothing to accept while the code is blank.
    connect(txtCodigo, &QLineEdit::textChanged, this, [this](const QString& t) {
        cmdAceptar->setEnabled(!platform::text::Trim(t.toStdString()).empty());
    });
    connect(txtCodigo, &QLineEdit::returnPressed, this, [this] {
        // Enter obeys the same rule as the button: blank text does nothing.
        if (cmdAceptar->isEnabled()) cmdAceptar_Click();
    });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

void FrmArtAlta::cmdAceptar_Click() {
    const std::string codigo = platform::text::Trim(txtCodigo->text().toStdString());
    if (codigo.empty()) return;
    CodArtNuevo = codigo;
    pAceptar = true;
    accept();
}

void FrmArtAlta::cmdCancelar_Click() {
    pAceptar = false;
    reject();
}

}  // namespace items::quickcreate
