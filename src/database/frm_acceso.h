// frmAcceso, the connection and login dialog ("Control de Acceso"): the
// operator names the connection (server, database, platform) and types the
// application user and password. It keeps the registered connections of
// BASES.TXT, registers a typed one after testing it, and writes a desktop
// launcher for the typed connection. Its callers fill the fields, show it
// modally, read Aceptar and then the fields.
#pragma once

#include <QDialog>

#include <string>

#include "database/bases_txt.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace database {

class FrmAcceso : public QDialog {
public:
    // Runs the load steps: centred, list filled (first entry chosen), hint rule
    // on the four text boxes, window theme.
    explicit FrmAcceso(QWidget* parent = nullptr);

    // True after "Conectar", False after "Cancelar".
    bool Aceptar = false;

    QLabel* Label7;  // product name
    QLabel* Label8;  // web address; a click opens it
    QLineEdit* TxtUserId;
    QLineEdit* TxtUserPassword;
    QLineEdit* TxtDbName;
    QLineEdit* TxtServidor;
    QComboBox* CboPlataformaDB;  // "SQL Server" (0), "ORACLE" (1)
    QLineEdit* TxtPuerto;
    QListWidget* lstBases;
    QPushButton* CmdRegistrar;     // "Registrar"
    QPushButton* CmdLineaComando;  // "Crear Acceso Directo"
    QPushButton* bcAceptar;        // "Conectar"
    QPushButton* bcCancelar;       // "Cancelar"

    // Sets the BASES.TXT path; when the file does not exist, registers the
    // typed connection (Registrar), which creates it.
    void RegistrarBases();
    // Starts the command (program and arguments, never a shell) and waits for
    // it, letting window events run. False with "Error al ejecutar el comando"
    // when it could not be started.
    bool EjecutarCmdRegDB(const std::string& LineaComando, std::string& TextoError);
    // Fills the list with the named records of BASES.TXT and chooses the first.
    void llenarlist();
    // Keeps the fields of the first entry named so; none: they stay as they were.
    void DatosBase(const std::string& NombreBase);
    // Opens a connection of its own with these values and closes it again.
    bool ExisteBaseDeDatos(const std::string& Servidor, const std::string& Base, const std::string& Usuario,
                           const std::string& Clave, const std::string& Proveedor);
    // Fills server, database and port from the chosen entry; empties user and password.
    void AsignarDatosBase();
    // The hint rule: an empty or blank box is emptied and shows its hint as
    // placeholder text, which is never part of its value.
    void MensajeInicial(QLineEdit& Caja);

    // The buttons' work.
    void Registrar();
    void CrearAccesoDirecto();
    void Conectar();
    void Cancelar();

    // The last port value shown in TxtPuerto.
    QString Puerto() const { return puerto_; }
    // The connection string of the last ExisteBaseDeDatos (it holds the password).
    const std::string& CadenaProbada() const { return cadenaProbada_; }
    // The entry kept by the last DatosBase that found one.
    const ConexionRegistrada& DatosGuardados() const { return datos_; }

    // Where the desktop launcher goes; empty: the desktop folder of the session.
    static std::string& CarpetaEscritorio();
    // The family INI key that asks for the data source to be registered with
    // unixODBC when a connection is registered ("SI").
    static constexpr const char* kSeccionOdbc = "ODBC";
    // The key RegistrarOrigen of that section is "SI", blanks and letter case aside.
    static bool RegistraOrigenPedido();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::string Hint(const QLineEdit& caja) const;
    void RegistraOrigenOdbc(const std::string& servidor, const std::string& base);

    std::string rutaBases_;
    ConexionRegistrada datos_;
    QString puerto_;
    std::string cadenaProbada_;
    bool aplicandoHint_ = false;
};

}  // namespace database
