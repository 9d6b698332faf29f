// The FTP window's load and unload, its option buttons, the folder box, the
// list's double-click and the client's progress.
#include <QCloseEvent>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <climits>

#include "items/pictures/ftp/frm_main_ftp.h"

namespace items::ftp {
namespace {

// Runs the window's life from construction to closing and routes its signals to the commands and
// the client. One shared window is kept in a QPointer, which becomes null by itself when the
// window is destroyed. Showing creates that window on demand; closing disconnects the client and
// lets go of the pointer. A close during a transfer only hides the window, and Transfiere closes
// it afterwards.
QPointer<frmMainFTP>& Compartida() {
    static QPointer<frmMainFTP> ventana;
    return ventana;
}

}  // namespace

frmMainFTP::frmMainFTP(QWidget* parent) : FormularioBase(parent) {
    // The order matters: Eventos connects controls that Disposicion creates, and Form_Load fills
    // them and creates the client.
    Disposicion();
    Eventos();
    Form_Load();
}

frmMainFTP::~frmMainFTP() = default;

void frmMainFTP::Form_Load() {
    mFTP = std::make_unique<cFTP>();
    connect(mFTP.get(), &cFTP::FileTransferProgress, this,
            [this](qint64 actual, qint64 total) { mFTP_FileTransferProgress(actual, total); });
    const AjustesFtp a = LeeAjustesFtp();
    txtServer->setText(QString::fromStdString(a.Server));
    txtUser->setText(QString::fromStdString(a.User));
    txtPassword->setText(QString::fromStdString(a.Password));
    // Passive binary transfers, and the options say so.
    mFTP->SetModePassive();
    // Set explicitly because optBin is already checked by Disposicion: checking it again below
    // emits no toggled signal, so its handler would not run.
    mFTP->SetTransferBinary();
    optPassive->setChecked(true);
    optBin->setChecked(true);
    setWindowTitle(QStringLiteral("No Conectado."));
    AplicaTema(true);
}

void frmMainFTP::Form_Unload() { mFTP->CloseConnection(); }

void frmMainFTP::Eventos() {
    connect(cmdConnect, &QPushButton::clicked, this, [this] { cmdConnect_Click(); });
    connect(cmdDisconnect, &QPushButton::clicked, this, [this] { cmdDisconnect_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdDownload, &QPushButton::clicked, this, [this] { cmdDownload_Click(); });
    connect(cmdUpload, &QPushButton::clicked, this, [this] { cmdUpload_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdRename, &QPushButton::clicked, this, [this] { cmdRename_Click(); });
    connect(cmdCreateDir, &QPushButton::clicked, this, [this] { cmdCreateDir_Click(); });
    connect(TxtDir, &QLineEdit::returnPressed, this, [this] { TxtDir_Enter(); });
    // Choosing one option also emits toggled(false) from the other, hence the test of si. The test
    // of mFTP covers a toggle before Form_Load has made the client.
    connect(optActive, &QRadioButton::toggled, this, [this](bool si) { if (si && mFTP) mFTP->SetModeActive(); });
    connect(optPassive, &QRadioButton::toggled, this, [this](bool si) { if (si && mFTP) mFTP->SetModePassive(); });
    connect(optAscii, &QRadioButton::toggled, this, [this](bool si) { if (si && mFTP) mFTP->SetTransferASCII(); });
    connect(optBin, &QRadioButton::toggled, this, [this](bool si) { if (si && mFTP) mFTP->SetTransferBinary(); });
    // Mouse events of an item view arrive at its viewport, so a filter on lv itself would miss the
    // double-click.
    lv->viewport()->installEventFilter(this);
}

bool frmMainFTP::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lv->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        // The base class answers first and its result is returned unchanged, whatever the command
        // does to the list.
        const bool r = FormularioBase::eventFilter(objeto, evento);
        lv_DblClick();
        return r;
    }
    return FormularioBase::eventFilter(objeto, evento);
}

void frmMainFTP::closeEvent(QCloseEvent* evento) {
    if (transfiriendo_) {
        // The client is in the middle of a transfer: the window goes when it ends.
        cerrarAlTerminar_ = true;
        hide();
        // An accepted close would delete the shared window, and its client with it, in
        // mid-transfer.
        evento->ignore();
        return;
    }
    Form_Unload();
    // Cleared at once rather than on destruction, so that MuestraFrmMainFTP makes a new window
    // instead of showing one about to be deleted. The comparison spares the pointer when another
    // instance closes.
    if (Compartida() == this) Compartida() = nullptr;
    FormularioBase::closeEvent(evento);
}

void frmMainFTP::TxtDir_Enter() {
    // A refused folder leaves both the list and the typed text as they are.
    if (mFTP->SetFTPDirectory(TxtDir->text().toStdString())) RefrescarLista();
}

void frmMainFTP::lv_DblClick() {
    if (QTreeWidgetItem* fila = Seleccionada()) {
        const std::string nombre = fila->text(0).toStdString();
        if (nombre == "..") mFTP->SetFTPDirectory("..");
        else if (EsCarpeta(*fila)) mFTP->SetFTPDirectory(nombre);
        else cmdDownload_Click();
    }
    RefrescarLista();
}

void frmMainFTP::mFTP_FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes) {
    // Without a known total there is no proportion to show, and the bar stays as it was.
    if (lTotalBytes <= 0) return;
    // The bar counts in its own range: large files are scaled into it.
    const double escala = lTotalBytes > INT_MAX ? static_cast<double>(INT_MAX) / static_cast<double>(lTotalBytes) : 1.0;
    pb->setMinimum(0);
    // A total of 4294967294 gives a scale of 0.5: the maximum becomes 2147483647, and 1000000000
    // current bytes show as 500000000.
    pb->setMaximum(static_cast<int>(static_cast<double>(lTotalBytes) * escala));
    if (lCurrentBytes < lTotalBytes) pb->setValue(static_cast<int>(static_cast<double>(lCurrentBytes) * escala));
}

QTreeWidgetItem* frmMainFTP::Seleccionada() const {
    const QList<QTreeWidgetItem*> filas = lv->selectedItems();
    return filas.isEmpty() ? nullptr : filas.front();
}

bool frmMainFTP::EsCarpeta(const QTreeWidgetItem& fila) const {
    // Looked up by name in the client's last listing, not by the row's icon or text. A name not
    // found there counts as no folder, so callers test ".." themselves.
    const cDirItem* e = mFTP->Directory().Busca(fila.text(0).toStdString());
    return e && e->Directory;
}

void MuestraFrmMainFTP() {
    auto& v = Compartida();
    if (!v) {
        v = new frmMainFTP();
        // The window has no parent to free it, so closing it must.
        v->setAttribute(Qt::WA_DeleteOnClose);
    }
    v->show();
}

void DescargaFrmMainFTP() {
    // Works on a copy of the pointer, since closeEvent clears the shared one while close() is
    // still running.
    if (QPointer<frmMainFTP> v = Compartida()) v->close();
}

frmMainFTP* FrmMainFTPAbierto() { return Compartida().data(); }

}  // namespace items::ftp
