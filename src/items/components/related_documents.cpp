// The related documents of the shown article: the window's list, the view with
// each file's icon, and the toolbar's add, remove, open and comment.
#include <QAction>
#include <QBoxLayout>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

#include "database/db_dll.h"
#include "items/components/related_documents.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/file_helpers.h"
#include "session/value_helpers.h"

namespace items::componentes {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// CampoDeDocumento cuts to this length and blank slots are filled to it, but shorter texts are not
// padded. Slots therefore have to be trimmed before they are compared.
constexpr size_t kLargoCampo = 200;

// The icon of the file's type. A file that cannot be reached keeps a generic
// icon: it stays listed, so that it can be seen and removed.
QIcon IconoDeArchivo(const std::string& ruta) {
    // The disk is asked at the mapped path, while the list and the view keep the stored one.
    const QString nombre = QString::fromStdString(session::MapeaRutaWindows(ruta));
    const QFileInfo info(nombre);
    if (info.exists()) return QFileIconProvider().icon(info);
    // Matching by extension needs only the name, so it works for a file out of reach. The theme's
    // own icon for the type is tried first, then its generic one, then the plain file icon.
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    QIcon icono = QIcon::fromTheme(tipo.iconName());
    if (icono.isNull()) icono = QIcon::fromTheme(tipo.genericIconName());
    if (icono.isNull()) icono = QFileIconProvider().icon(QFileIconProvider::File);
    return icono;
}

void AgregaItem(QTreeWidget& lista, const DocumentoRelacionado& d) {
    // Passing the tree as parent both appends the item and hands over its ownership; clearing the
    // view deletes it.
    auto* item = new QTreeWidgetItem(&lista);
    // This text is also the key by which Elimina and Comenta find the slot again, through
    // Seleccionado. Showing a mapped or shortened path here would break that match.
    item->setText(0, QString::fromStdString(Trim(d.ruta)));
    item->setText(1, QString::fromStdString(Trim(d.observaciones)));
    item->setIcon(0, IconoDeArchivo(Trim(d.ruta)));
}

DocumentoRelacionado Blanco() { return {std::string(kLargoCampo, ' '), std::string(kLargoCampo, ' ')}; }

}  // namespace

std::string CampoDeDocumento(const std::string& texto) { return texto.substr(0, kLargoCampo); }

bool PanelDocumentos::EsDocumento(const DocumentoRelacionado& d) { return !Trim(d.ruta).empty(); }

// `codigo` is kept and called again on each load, so whatever it captures must live as long as the
// panel. `contenedor` must not be null: it is the Qt parent of the panel, the view and the
// toolbar, and deletes them with itself.
PanelDocumentos::PanelDocumentos(QWidget* contenedor, std::function<std::string()> codigo)
    : QObject(contenedor), codigo_(std::move(codigo)) {
    setObjectName("PanelDocumentos");
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    ListView1 = new QTreeWidget(contenedor);
    ListView1->setObjectName("ListView1");
    ListView1->setHeaderLabels({"Ruta", "Observaciones"});
    ListView1->setRootIsDecorated(false);
    TbarDoc = new QToolBar(contenedor);
    TbarDoc->setObjectName("TbarDoc");
    TbarDoc->setOrientation(Qt::Vertical);
    const QStyle* estilo = contenedor->style();
    struct Boton {
        QStyle::StandardPixmap icono;
        const char* nombre;
        const char* tip;
    };
    // The order matters: a button's position, counted from 1, is the number TbarDoc_ButtonClick
    // switches on. Moving a row here without changing that switch would swap the actions.
    const Boton botones[] = {{QStyle::SP_FileDialogNewFolder, "Agregar", "Agregar Documento"},
                             {QStyle::SP_TrashIcon, "Eliminar", "Eliminar Documento"},
                             {QStyle::SP_MediaPlay, "Ejecutar", "Ejecutar Documento"},
                             {QStyle::SP_FileDialogDetailedView, "Observaciones", "Agregar Observaciones"}};
    int n = 0;
    for (const Boton& b : botones) {
        const int numero = ++n;
        QAction* a = TbarDoc->addAction(estilo->standardIcon(b.icono), b.nombre);
        a->setToolTip(b.tip);
        a->setObjectName(QString("TbarDoc%1").arg(numero));
        // The number is captured by value because the click comes long after the loop has ended.
        connect(a, &QAction::triggered, this, [this, numero] { TbarDoc_ButtonClick(numero); });
    }
    h->addWidget(ListView1, 1);
    h->addWidget(TbarDoc);
    // A widget holds a single layout, so where a box layout already exists the new row is nested
    // in it and takes the stretch.
    if (auto* v = qobject_cast<QBoxLayout*>(contenedor->layout())) v->addLayout(h, 1);
    else contenedor->setLayout(h);
    // Slot 0 must exist from the start: the loops over documents begin at 1, and a size of 1 is
    // what tells the loader that nothing is held yet.
    DocumentosRelacionados.assign(1, Blanco());
}

void PanelDocumentos::Reinicia() {
    DocumentosRelacionados.assign(1, Blanco());
    // Emptied together with the list, so that documents added before the next read count as
    // belonging to the article then shown.
    deArticulo_.clear();
    ListView1->clear();
}

void PanelDocumentos::CargarComprobantesRelacionados() {
    auto& util = platform::suite::gUtilGeneral();
    ado::Recordset rs;
    vb::RunSteps(
        {
            [&] { ListView1->clear(); },
            [&] {
                // Another article loaded without clearing the window (the
                // browse grid) must not take the documents shown before.
                const bool propios = deArticulo_.empty() || IEquals(deArticulo_, Trim(codigo_()));
                // The list wins over the table when it holds any slot beyond 0 and belongs to this
                // article. With documents of article A held and B in the code field, propios is
                // false and B is read from the table.
                if (DocumentosRelacionados.size() > 1 && propios) {
                    // Slot 0 is never a document, whatever it holds.
                    for (size_t i = 1; i < DocumentosRelacionados.size(); ++i)
                        if (EsDocumento(DocumentosRelacionados[i])) AgregaItem(*ListView1, DocumentosRelacionados[i]);
                    // The steps below would replace the list with the table's rows and lose
                    // additions, removals and comments not yet saved. A plain return would end
                    // only this step.
                    throw vb::ExitRoutine();
                }
            },
            [&] {
                auto& db = database::gDBPrincipal();
                const std::string codigo = util.AnchoFijo(Trim(codigo_()), 25);
                db.AbrirRecordset("SELECT * FROM Quendaril_REL with(nolock) WHERE IDARTICULO = " +
                                      db.SQLTexto(codigo),
                                  rs);
            },
            [&] {
                // Reset and tied to the new article before the recordset is checked, so a query
                // that did not open cannot leave another article's documents in the list. The size
                // is then 1, and the next call tries the table again.
                DocumentosRelacionados.assign(1, Blanco());
                deArticulo_ = Trim(codigo_());
                if (rs.State() != ado::adStateOpen) return;
                auto texto = [&](const char* columna) {
                    const ado::Value v = rs(columna).GetValue();
                    return Trim(v.AsText());
                };
                while (!rs.Eof()) {
                    DocumentoRelacionado d{CampoDeDocumento(texto("ruta_archivo")), CampoDeDocumento(texto("Observaciones"))};
                    DocumentosRelacionados.push_back(d);
                    // A row with a blank path still takes a slot in the list, but gets no line in
                    // the view.
                    if (EsDocumento(d)) AgregaItem(*ListView1, d);
                    rs.MoveNext();
                }
                rs.Close();
            },
        },
        [&](const vb::ErrObject& e) { return util.DialogoError(e, {}, "CargarComprobantesRelacionados"); });
}

std::string PanelDocumentos::Seleccionado() const {
    const QTreeWidgetItem* item = ListView1->currentItem();
    // An item can be current without being selected; asking for both keeps the buttons from acting
    // on a row that is not highlighted.
    if (!item || !item->isSelected()) return {};
    return Trim(item->text(0).toStdString());
}

void PanelDocumentos::TbarDoc_ButtonClick(int Button) {
    auto& util = platform::suite::gUtilGeneral();
    // The four actions run inside this one step, so an error raised in any of them reaches the
    // handler below.
    vb::RunSteps(
        {
            [&] {
                switch (Button) {
                    case 1: Agrega(); break;
                    case 2: Elimina(); break;
                    case 3: Ejecuta(); break;
                    case 4: Comenta(); break;
                    default: break;
                }
            },
        },
        [&](const vb::ErrObject& e) { return util.DialogoError(e, {}, "TbarDoc_ButtonClick"); });
}

void PanelDocumentos::Agrega() {
    const std::string nombre =
        platform::ui::OpenFileDialog("Buscar Archivos", "Todos los archivos|*.*").value_or(std::string());
    // A cancelled dialog gives an empty name and adds nothing. A chosen file goes only into the
    // list, with a blank comment; the reload then draws it from there.
    if (!nombre.empty()) DocumentosRelacionados.push_back({CampoDeDocumento(nombre), std::string(kLargoCampo, ' ')});
    CargarComprobantesRelacionados();
}

void PanelDocumentos::Elimina() {
    const std::string elegido = Seleccionado();
    if (!elegido.empty())
        for (size_t i = 1; i < DocumentosRelacionados.size(); ++i)
            if (IEquals(Trim(DocumentosRelacionados[i].ruta), elegido)) {
                // Blanked and not erased, so the size stays above 1 and the reload draws from the
                // list. If the only document were erased, the size would fall to 1 and the table
                // would be read again, bringing the document back.
                DocumentosRelacionados[i].ruta = std::string(kLargoCampo, ' ');
                // Only the first match goes: a path listed twice needs two removals.
                break;
            }
    CargarComprobantesRelacionados();
}

void PanelDocumentos::Ejecuta() {
    const std::string elegido = Seleccionado();
    if (elegido.empty()) return;
    // Opened only as an existing document that is not a program, at the path
    // this station maps the stored one to.
    session::AbrirURL(session::MapeaRutaWindows(elegido));
}

void PanelDocumentos::Comenta() {
    const std::string elegido = Seleccionado();
    if (elegido.empty()) return;
    const std::string texto =
        platform::ui::InputBox("Ingrese los comentarios que desee hacer acerca del archivo relacionado", "Comentarios");
    // A cancelled or blank entry leaves the existing comment as it was, so a comment cannot be
    // emptied from here.
    if (Trim(texto).empty()) return;
    for (size_t i = 1; i < DocumentosRelacionados.size(); ++i)
        if (IEquals(Trim(DocumentosRelacionados[i].ruta), elegido)) {
            DocumentosRelacionados[i].observaciones = CampoDeDocumento(texto);
            // The view does not follow the list by itself, so it is rebuilt to show the new
            // comment.
            CargarComprobantesRelacionados();
            return;
        }
}

}  // namespace items::componentes
