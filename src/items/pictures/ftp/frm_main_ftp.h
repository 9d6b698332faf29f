// frmMainFTP: the interactive FTP window. The user connects to a server,
// walks its folders and uploads, downloads, renames, deletes and creates
// entries through one cFTP client. The server, user and password of the last
// successful connection are kept in the settings "SWFTPCliente" / "Settings"
// (an owner-only file of the configuration folder, the password enciphered).
// The batch engine shows it (without waiting) for an empty command and
// unloads it at the end of every batch run.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "items/forms/form_base.h"
#include "items/pictures/ftp/cftp.h"

class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace items::ftp {

class frmMainFTP : public items::ventana::FormularioBase {
public:
    explicit frmMainFTP(QWidget* parent = nullptr);
    ~frmMainFTP() override;

    // ---- Controls ----
    QGroupBox* FraC;
    QLineEdit* txtServer;
    QLineEdit* txtUser;
    QLineEdit* txtPassword;
    QGroupBox* FraModo;
    QRadioButton* optBin;
    QRadioButton* optAscii;
    QGroupBox* FraConexion;
    QRadioButton* optActive;
    QRadioButton* optPassive;
    QLineEdit* TxtProxy;
    QLineEdit* TxtProxyPass;
    QPushButton* cmdConnect;
    QPushButton* cmdDisconnect;
    QLineEdit* TxtDir;
    QTreeWidget* lv;
    QPushButton* cmdDownload;
    QPushButton* cmdDelete;
    QPushButton* cmdRefresh;
    QPushButton* cmdUpload;
    QPushButton* cmdRename;
    QPushButton* cmdCreateDir;
    QProgressBar* pb;

    // The window's client, and the port Connect uses (FTP's own).
    cFTP& Cliente() { return *mFTP; }
    long PuertoConexion = 21;

    // ---- Events and commands ----
    void cmdConnect_Click();
    void cmdDisconnect_Click();
    void cmdRefresh_Click() { RefrescarLista(); }
    void cmdDownload_Click();
    void cmdUpload_Click();
    void cmdDelete_Click();
    void cmdRename_Click();
    void cmdCreateDir_Click();
    void TxtDir_Enter();
    void lv_DblClick();
    void mFTP_FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);
    void RefrescarLista();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    void Form_Unload();
    void Disposicion();
    void Eventos();
    // The selected row, when one is selected.
    QTreeWidgetItem* Seleccionada() const;
    // Whether the row names a folder of the last listing.
    bool EsCarpeta(const QTreeWidgetItem& fila) const;
    // A transfer command with the bar shown: when there is a file to move,
    // the transfer (a close asked for meanwhile waits for its end), then
    // `hecho` + its seconds + `cola`, or the client's error; then the list
    // refreshed and the close asked for done.
    void Transfiere(bool hayArchivo, const std::function<bool()>& transferencia, const std::string& hecho,
                    const std::string& cola);

    std::unique_ptr<cFTP> mFTP;
    bool transfiriendo_ = false;
    bool cerrarAlTerminar_ = false;
};

// The attributes of an entry as the list shows them: " A ", " C ", " D ",
// " H ", " N ", " O ", " R ", " S ", " T " for the set ones, " - " in each
// place of the others (27 characters).
std::string TextoAtributos(const cDirItem& e);

// The settings of the last successful connection.
struct AjustesFtp {
    std::string Server, User, Password;
};
// The settings file (configuration folder, "SWFTPCliente.conf").
std::string ArchivoAjustesFtp();
// Missing keys are empty; a password that is not enciphered (stored in clear
// by another program) is empty too: it must be typed again.
AjustesFtp LeeAjustesFtp();
void GrabaAjustesFtp(const AjustesFtp& a);

// The shared window: shown (created when needed) without waiting and without
// an owner; unloaded (closed and released, its connection closed).
void MuestraFrmMainFTP();
void DescargaFrmMainFTP();
frmMainFTP* FrmMainFTPAbierto();

}  // namespace items::ftp
