// The related documents of the shown item in ListView1: the window's pending
// list when it names files, else the item's rows of Quendaril_REL, each with
// the icon of its file type.
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QTreeWidget>

#include "database/db_dll.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/file_helpers.h"

namespace items::ventana {

using platform::text::Trim;

namespace {

// The icon of the file's type, by its name (the file need not exist here).
QIcon IconoDeArchivo(const std::string& ruta) {
    const QString nombre = QString::fromStdString(session::MapeaRutaWindows(ruta));
    const QFileInfo info(nombre);
    if (info.exists()) return QFileIconProvider().icon(info);
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    QIcon icono = QIcon::fromTheme(tipo.iconName());
    if (icono.isNull()) icono = QIcon::fromTheme(tipo.genericIconName());
    if (icono.isNull()) icono = QFileIconProvider().icon(QFileIconProvider::File);
    return icono;
}

void AgregaDocumento(QTreeWidget& lista, const std::string& ruta, const std::string& observaciones) {
    auto* item = new QTreeWidgetItem(&lista);
    item->setText(0, QString::fromStdString(ruta));
    item->setText(1, QString::fromStdString(observaciones));
    item->setIcon(0, IconoDeArchivo(ruta));
}

}  // namespace

void FrmMA_Articulos::CargarComprobantesRelacionados() {
    ListView1->clear();
    // The pending list holds entries when one names a file (clearing the
    // window leaves a single blank entry in it).
    bool pendientes = false;
    for (const auto& d : DocumentosRelacionados) pendientes |= !Trim(d.ruta).empty();
    if (pendientes) {
        for (const auto& d : DocumentosRelacionados)
            if (!Trim(d.ruta).empty()) AgregaDocumento(*ListView1, d.ruta, d.observaciones);
        return;
    }
    auto& db = database::gDBPrincipal();
    const std::string codigo = platform::suite::gUtilGeneral().AnchoFijo(Trim(TextoControl(txtFields[0])), 25);
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM Quendaril_REL with(nolock) WHERE IDARTICULO = " +
                          db.SQLValue(ado::Value(codigo)).AsText(),
                      rs);
    if (rs.State() != ado::adStateOpen) return;
    auto texto = [&](const char* columna) {
        const ado::Value v = rs(columna).GetValue();
        return v.IsNull() || v.IsEmpty() ? std::string() : v.AsText();
    };
    // The window's list takes the stored documents too: the save writes the
    // article's documents back from it.
    std::vector<DocumentoRelacionado> cargados;
    while (!rs.Eof()) {
        AgregaDocumento(*ListView1, texto("ruta_archivo"), texto("Observaciones"));
        cargados.push_back({texto("ruta_archivo"), texto("Observaciones")});
        rs.MoveNext();
    }
    rs.Close();
    if (!cargados.empty()) DocumentosRelacionados = std::move(cargados);
}

}  // namespace items::ventana
