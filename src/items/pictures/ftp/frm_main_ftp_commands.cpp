// The FTP window's commands: connect, disconnect, list, download, upload,
// delete, rename and create a folder. Every question and answer goes through
// the operator.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QTreeWidget>

#include "items/pictures/ftp/frm_main_ftp.h"
#include "platform/ado/value.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "session/formatting.h"

namespace items::ftp {
namespace {

using namespace platform::ui;
using platform::text::TrimSpace;

// Turns the window's buttons into calls on its one cFTP client, with arguments taken from the text
// boxes, the selected row or a dialog. Commands that work on a row skip "..", which RefrescarLista
// adds by hand on top of the client's listing. After a successful change the remote folder is read
// again, so the rows follow the server rather than being edited in place. Download and upload
// share Transfiere, whose flag makes closeEvent put off a close until the client has finished.
std::string S(const QString& s) { return s.toStdString(); }

// Nanoseconds over 1e9: 2500000000 ns gives 2.5 before formatting. Transfiere builds its text
// before the box opens, so the time the box stays open is not counted.
std::string Segundos(const QElapsedTimer& reloj) {
    return session::FmtMoneda(ado::Currency::FromDouble(static_cast<double>(reloj.nsecsElapsed()) / 1e9), 2, true);
}

}  // namespace

void frmMainFTP::cmdConnect_Click() {
    const std::string servidor = S(txtServer->text()), usuario = S(txtUser->text()), clave = S(txtPassword->text());
    if (!mFTP->OpenConnection(servidor, usuario, clave, PuertoConexion)) {
        MsgBox("No se pudo conectar", vbCritical, "Aviso al Operador");
        return;
    }
    // The folder is set before the refresh, which shows whatever folder the client reports.
    mFTP->SetFTPDirectory("/");
    setWindowTitle(QString::fromStdString("Conectado a " + servidor + " como " + usuario +
                                          " a la hora: " + ado::DateTime::Now().ToDisplay()));
    RefrescarLista();
    // Reached only after a successful login; a refused one returns above and leaves the stored
    // settings as they were.
    GrabaAjustesFtp({servidor, usuario, clave});
}

void frmMainFTP::cmdDisconnect_Click() {
    mFTP->CloseConnection();
    // Emptied directly, since RefrescarLista would ask the closed client for a listing; the ".."
    // row goes too.
    lv->clear();
    setWindowTitle(QStringLiteral("No Conectado"));
}

void frmMainFTP::RefrescarLista() {
    TxtDir->setText(QString::fromStdString(TrimSpace(mFTP->GetFTPDirectory())));
    mFTP->GetDirectoryListing("*.*");
    // Clearing deletes the row objects: a QTreeWidgetItem pointer taken before a refresh must not
    // be used after it, so copy the name first.
    lv->clear();
    const QIcon carpeta = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon archivo = style()->standardIcon(QStyle::SP_FileIcon);
    // Added before the entries, so the way up is there even when the listing is empty.
    auto* arriba = new QTreeWidgetItem(lv, QStringList{QStringLiteral("..")});
    arriba->setIcon(0, carpeta);
    for (const cDirItem& e : mFTP->Directory()) {
        auto* fila = new QTreeWidgetItem(lv, QStringList{QString::fromStdString(e.Filename)});
        if (e.Directory) {
            fila->setIcon(0, carpeta);
            fila->setText(1, QStringLiteral("< DIRECTORIO >"));
            continue;
        }
        fila->setIcon(0, archivo);
        fila->setText(1, QString::number(e.FileSize));
        fila->setText(2, QString::fromStdString(e.LastWriteTime.ToDisplay()));
        fila->setText(3, QString::fromStdString(TextoAtributos(e)));
    }
}

void frmMainFTP::Transfiere(bool hayArchivo, const std::function<bool()>& transferencia, const std::string& hecho,
                            const std::string& cola) {
    pb->show();
    QElapsedTimer reloj;
    reloj.start();
    // A cancelled dialog arrives here as false: nothing is moved and no box appears, but the list
    // is still refreshed.
    if (hayArchivo) {
        transfiriendo_ = true;
        const bool r = transferencia();
        transfiriendo_ = false;
        if (r)
            MsgBox(hecho + Segundos(reloj) + cola, vbOKOnly);
        else
            MsgBox(mFTP->GetLastErrorMessage(), vbOKOnly);
    }
    pb->hide();
    RefrescarLista();
    if (!cerrarAlTerminar_ || transfiriendo_) return;
    // Both flags are off before close(), otherwise closeEvent would only hide the window again.
    // The call stays last because the shared window is deleted on closing.
    cerrarAlTerminar_ = false;
    close();
}

void frmMainFTP::cmdDownload_Click() {
    QTreeWidgetItem* fila = Seleccionada();
    if (!fila || fila->text(0) == QLatin1String("..") || EsCarpeta(*fila)) return;
    std::string remoto = S(fila->text(0));
    std::string local = TrimSpace(SaveFileDialog("Guardar como", "Todos los archivos|*.*", {}, remoto).value_or(""));
    Transfiere(!local.empty(), [&] { return mFTP->FTPDownloadFile(local, remoto); }, "Bajada completada en ",
               " Segundos.");
}

void frmMainFTP::cmdUpload_Click() {
    const std::string elegido = OpenFileDialog("Abrir", "Todos los archivos|*.*").value_or("");
    // The remote name is the last part of the local path: "/tmp/foto.jpg" is sent as "foto.jpg".
    // The local path itself is passed on untrimmed.
    std::string remoto = TrimSpace(S(QFileInfo(QString::fromStdString(elegido)).fileName()));
    std::string local = elegido;
    Transfiere(!remoto.empty(), [&] { return mFTP->FTPUploadFile(local, remoto); }, "Subida de archivos completa en ",
               " segundos.");
}

void frmMainFTP::cmdDelete_Click() {
    QTreeWidgetItem* fila = Seleccionada();
    if (!fila || fila->text(0) == QLatin1String("..")) return;
    const std::string nombre = S(fila->text(0));
    if (MsgBox("Esta usted seguro que desea eliminar" + nombre + "?", vbYesNo + vbQuestion, "Delete?") != vbYes) return;
    // Folders and files need different client calls. Success returns from inside its branch, so a
    // failure of either falls through to the one error box at the end.
    if (EsCarpeta(*fila)) {
        if (mFTP->RemoveFTPDirectory(nombre)) {
            MsgBox("El directorio " + nombre + " fue eliminado correctamente", vbInformation);
            RefrescarLista();
            return;
        }
    } else if (mFTP->DeleteFTPFile(nombre)) {
        MsgBox("El Archivo " + nombre + " fue eliminado correctamente.", vbInformation);
        RefrescarLista();
        return;
    }
    MsgBox(mFTP->GetLastErrorMessage(), vbOKOnly);
}

void frmMainFTP::cmdRename_Click() {
    QTreeWidgetItem* fila = Seleccionada();
    if (!fila || fila->text(0) == QLatin1String("..") || EsCarpeta(*fila)) return;
    // An answer that is empty after trimming ends the command without a call to the client.
    const std::string nuevo = TrimSpace(InputBox("Por favor ingrese un nuevo nombre para este archivo:"));
    if (nuevo.empty()) return;
    if (mFTP->RenameFTPFile(S(fila->text(0)), nuevo)) {
        MsgBox("Se ha renombrado al archivo correctamente", vbOKOnly);
        RefrescarLista();
    } else {
        MsgBox(mFTP->GetLastErrorMessage(), vbOKOnly);
    }
}

void frmMainFTP::cmdCreateDir_Click() {
    const std::string nombre = TrimSpace(InputBox("Por Favor ingrese el nombre para el directorio:"));
    if (nombre.empty()) return;
    if (mFTP->CreateFTPDirectory(nombre)) {
        MsgBox("El Directorio " + nombre + " fue creado correctamente", vbInformation);
        RefrescarLista();
    } else {
        MsgBox(mFTP->GetLastErrorMessage(), vbOKOnly);
    }
}

}  // namespace items::ftp
