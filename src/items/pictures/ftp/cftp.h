// cFTP: the program's FTP client, over libcurl. One client holds one
// connection (one curl handle, so the login is reused), the current remote
// folder (every remote file is named from the root), the transfer type and the
// connection mode, the last listing and the text of the last error.
//
// Failures never throw: an operation gives false (or "", -2, nullptr) and
// leaves its text for GetLastErrorMessage. A refusal by the server leaves the
// server's last reply line ("550 No such file or directory."); any other
// failure "<routine> error code: <curl code> Message: <curl text>". No text
// carries the password.
//
// Block transfers raise FileTransferProgress once per 255 bytes and once at
// the end with two equal counts; pending window events are let through after
// an event when 10 ms have passed since they last were, and after the last.
// An operation started from such an event while the transfer runs fails at
// once with code 93.
//
// The session offers TLS (explicit FTPS, certificate verified) and goes on in
// plain FTP when the server does not take it.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/pictures/ftp/dir_list.h"

class QFile;

namespace items::ftp {

class cFTP : public QObject {
    Q_OBJECT
public:
    explicit cFTP(QObject* parent = nullptr);
    ~cFTP() override;

    // Proxy values offered by callers; the connection does not use them.
    std::string pProxyName;
    std::string pProxyPass;
    // True: block transfers drive the transfer toast's bar and progress line;
    // false: a server refusal is also written into the FTP message form.
    bool OcultarMsg = false;

    // The entries of the last listing (empty when there was none).
    const cDirList& Directory() const { return directorio_; }
    std::string GetLastErrorMessage() const { return ultimoError_; }

    void CloseConnection();
    // Connects and logs in, closing first a connection that is open. The port
    // is a number from 0 (the FTP port, 21) to 65535; a text that is no whole
    // number throws vb::Error 13, a number out of range vb::Error 6.
    bool OpenConnection(const std::string& sServer, const std::string& sUser, const std::string& sPassword,
                        const std::string& sPort);
    bool OpenConnection(const std::string& sServer, const std::string& sUser, const std::string& sPassword,
                        long lPort);
    bool IsConnected() const { return conectado_; }

    bool SimpleFTPPutFile(const std::string& sLocal, const std::string& sRemote);
    bool SimpleFTPGetFile(const std::string& sLocal, const std::string& sRemote);
    bool RenameFTPFile(const std::string& sExisting, const std::string& sNewName);
    bool CreateFTPDirectory(const std::string& sDirectory);
    bool RemoveFTPDirectory(const std::string& sDirectory);
    bool DeleteFTPFile(const std::string& sRemote);

    // Block upload: both texts are trimmed in place. The local file is opened
    // first: one that cannot be read gives false and no remote file. The file
    // is sent under a hidden temporary name beside its place and renamed when
    // whole, so a failed upload leaves the remote file as it was (the partial
    // copy is deleted). SimpleFTPPutFile does the same.
    bool FTPUploadFile(std::string& sLocal, std::string& sRemote);
    // Block download: both texts trimmed in place; a missing or empty remote
    // file gives false and leaves the last error text as it was. The file is
    // received under a temporary name beside the target and put in its place
    // when complete, so a failure leaves an existing local file as it was.
    // Local file errors go to RegistraError ("ftpdownloadfile").
    bool FTPDownloadFile(std::string& sLocal, std::string& sRemote);
    // "<done> de <total> MB", each in MB with two decimals and the station's
    // separators (no digit before the decimal sign below 1 MB).
    std::string MuestraMB(int64_t lBytes, int64_t lTotal) const;

    // The current remote folder ("/" form); "" when not connected.
    std::string GetFTPDirectory();
    bool SetFTPDirectory(const std::string& sDir);
    // Makes every missing level of the path, from the root; the path ends as
    // the current folder.
    void FtpCreaArbolDirectorios(const std::string& sDir);
    // Size of a remote file; -1 when there is none, -2 on an error.
    int64_t GetFTPFileSize(const std::string& sRemote);
    // Lists the current folder into Directory (entries matching the pattern).
    // nullptr for an empty folder (no error) or a failure (error recorded).
    const cDirList* GetDirectoryListing(const std::string& sFilter);

    void SetTransferASCII();
    void SetTransferBinary();
    void SetModeActive();
    void SetModePassive();
    bool EsBinario() const { return binario_; }
    bool EsPasivo() const { return pasivo_; }

    // A path as the client names it: relative names go below the current
    // folder, "." and ".." are resolved, repeated "/" dropped; "/" form.
    std::string RutaRemota(const std::string& nombre) const;

signals:
    void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

private:
    struct Curl;
    struct Resultado;
    struct Flujo;
    // One exchange with the server: the client's shared options, the URL and
    // what `opciones` adds to the handle, run while the client is busy. A
    // failure is recorded under `rutina` unless that is null.
    Resultado Intercambio(const char* rutina, const std::string& url, const std::function<void()>& opciones);
    // Quote commands at the root, with no transfer.
    Resultado Ordenes(const char* rutina, const std::vector<std::string>& comandos);
    // A file's bytes sent to the remote path / received from it through `flujo`.
    Resultado Sube(const char* rutina, const std::string& ruta, QFile& origen, Flujo& flujo);
    Resultado Baja(const char* rutina, const std::string& ruta, Flujo& flujo);
    // The progress of a block transfer of `tamano` bytes: one event per whole
    // block moved, with the toast's progress line too when `etiqueta`.
    std::function<void(int64_t)> AvisoPorBloques(int64_t tamano, bool etiqueta);
    // Whether an operation may start; records the refusal when a transfer runs.
    bool Libre(const char* rutina);
    bool Conectado(const char* rutina);
    // Runs quote commands on the connection (no transfer). False on failure,
    // with the error recorded under `rutina`.
    bool Comandos(const char* rutina, const std::vector<std::string>& comandos, std::vector<std::string>* respuesta = nullptr);
    void RegistraFallo(const char* rutina, int codigo, const Resultado& r);
    void AvisaRechazo();
    std::string Url(const std::string& rutaAbsoluta, bool carpeta) const;
    bool Listado(const std::string& rutaAbsoluta, std::vector<EntradaListado>& entradas, const char* rutina);
    // One progress event, then the waiting events let through when due.
    void Progreso(int64_t hecho, int64_t total);
    void Avisa(int64_t hecho, int64_t total);
    // Lets waiting events run when the last ran long enough ago, or `ultimo`.
    void DejaCorrerSiToca(bool ultimo);
    // The hidden name an upload to `ruta` travels under.
    static std::string TemporalRemoto(const std::string& ruta);
    // Renames the whole upload onto its place, replacing a file there (moved
    // aside first where the server renames only onto a free name, and put back
    // when the upload cannot take its place); on a refusal the temporary file
    // is deleted and the error recorded.
    bool Coloca(const char* rutina, const std::string& temporal, const std::string& ruta);
    // Deletes a remote file without recording or showing anything.
    void BorraCallado(const std::string& ruta);

    std::unique_ptr<Curl> curl_;
    cDirList directorio_;
    std::string ultimoError_;
    std::string servidor_, usuario_, clave_;
    long puerto_ = 21;
    std::string carpeta_;
    bool conectado_ = false;
    bool conMlsd_ = false;
    bool binario_ = false;
    bool pasivo_ = false;
    bool ocupado_ = false;
    bool callado_ = false;  // a failure that is only a test: not shown
    // Progress of the running block transfer, and when events were last let through.
    int64_t avisado_ = 0;
    int64_t ultimaBomba_ = 0;
};

}  // namespace items::ftp
