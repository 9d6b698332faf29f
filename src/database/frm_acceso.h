// frmAcceso, the connection and login dialog: the fields and buttons that the
// data-access class fills and reads when it asks for a connection.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace database {

class FrmAcceso : public QDialog {
public:
    explicit FrmAcceso(QWidget* parent = nullptr);

    // True after "Conectar", False after "Cancelar".
    bool Aceptar = false;

    QLineEdit* TxtUserId;
    QLineEdit* TxtUserPassword;
    QLineEdit* TxtDbName;
    QLineEdit* TxtServidor;
    QComboBox* CboPlataformaDB;  // "SQL Server" (0), "ORACLE" (1)
    QPushButton* bcAceptar;      // "Conectar"
    QPushButton* bcCancelar;     // "Cancelar"

private:
    void Conectar();
    void Cancelar();
};

}  // namespace database
