#include "database/frm_acceso.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/session_values.h"

namespace database {

FrmAcceso::FrmAcceso(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAcceso");
    setWindowTitle("Control de Acceso");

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

    auto* campos = new QFormLayout;
    campos->addRow("Usuario", TxtUserId);
    campos->addRow("Contrasena", TxtUserPassword);
    campos->addRow("Base de datos", TxtDbName);
    campos->addRow("Servidor", TxtServidor);
    campos->addRow("Plataforma", CboPlataformaDB);

    bcAceptar = new QPushButton("Conectar", this);
    bcAceptar->setObjectName("bcAceptar");
    bcAceptar->setDefault(true);
    bcCancelar = new QPushButton("Cancelar", this);
    bcCancelar->setObjectName("bcCancelar");
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(bcAceptar);
    botones->addWidget(bcCancelar);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(campos);
    todo->addLayout(botones);

    connect(bcAceptar, &QPushButton::clicked, this, [this] { Conectar(); });
    connect(bcCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    // Esc and the window's close act as "Cancelar".
    connect(this, &QDialog::rejected, this, [this] { Aceptar = false; });
}

void FrmAcceso::Conectar() {
    Aceptar = true;
    // The application user as typed, for the user check of the start-up.
    gUsuarioSistema() = TxtUserId->text().toStdString();
    gClaveSistema() = TxtUserPassword->text().toStdString();
    accept();
}

void FrmAcceso::Cancelar() {
    Aceptar = false;
    reject();
}

}  // namespace database
