// The picture panel's ways out: the download of the article's picture by its
// bar code, the bar-code box that starts it, the web search for the
// description, the web address button and the lookup of articles with their
// pictures.
#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include <filesystem>
#include <functional>

#include "database/session_values.h"
#include "items/pictures/article_pictures.h"
#include "items/pictures/picture_panel.h"
#include "items/services/http_get.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/file_helpers.h"
#include "session/value_helpers.h"

namespace items::imagenes {

using platform::text::IStartsWith;
using platform::text::Trim;

namespace {

constexpr int kEsperaDescarga = 30000;  // ms
constexpr const char* kBusquedaWeb = "https://www.google.com/search";

}  // namespace

// The picture's address on the picture server, or an invalid one when no
// server is configured (or it is no web address).
static QUrl DireccionImagen(const std::string& codigoBarra) {
    std::string base = Trim(session::Cfg("URLImagenesCodigoBarra"));
    if (!IStartsWith(base, "http://") && !IStartsWith(base, "https://")) return {};
    while (!base.empty() && base.back() == '/') base.pop_back();
    const QString direccion = QString::fromStdString(base) + "/UPC/" +
                              QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(codigoBarra))) +
                              ".png";
    return QUrl(direccion, QUrl::StrictMode);
}

bool DescargaImagenCodigoBarras(const std::string& codigoBarra, const std::string& destino) {
    QFile::remove(QString::fromStdString(destino));
    const QUrl direccion = DireccionImagen(codigoBarra);
    if (!direccion.isValid()) return false;
    const RespuestaHttp r = PedidoHttp(direccion, kEsperaDescarga);
    if (r.estado < 200 || r.estado >= 300) return false;
    std::string error;
    return GuardaArchivoCompleto(destino, r.cuerpo, error);
}

std::string DireccionBusquedaWeb(const std::string& descripcion) {
    std::string base = Trim(session::Cfg("URLBusquedaWeb"));
    if (base.empty()) base = kBusquedaWeb;
    QByteArray texto = QUrl::toPercentEncoding(QString::fromStdString(Trim(descripcion)), " ");
    texto.replace(' ', '+');
    return base + (base.find('?') == std::string::npos ? "?q=" : "&q=") + texto.toStdString();
}

namespace {

// The hourglass while the window waits for the transfer.
struct RelojDeArena {
    RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

void PanelImagen::cmdDescargar_Click() {
    if (anfitrion_.EstaGrabando()) return;
    LblMensaje->setText("Descargando imagen...");
    std::string codigo = anfitrion_.TextoColumna("CodigoBarra");
    if (Trim(codigo).empty()) codigo = platform::ui::InputBox("Ingrese el codigo de barras", "Codigo de Barra", "");
    codigo = Trim(codigo);
    if (codigo.empty()) {
        LblMensaje->setText("para descargar la imagen debe informar el codigo de barras...");
        return;
    }
    anfitrion_.PonTextoColumna("CodigoBarra", codigo);
    const std::string articulo = Codigo();
    const std::string carpeta = CarpetaPanel();
    const std::string temporal = carpeta + "TMP_" + articulo + ".jpg";
    const std::string resultado = carpeta + articulo + ".jpg";
    const QString noEncontrada = QString::fromStdString("No se encontro la imagen para el Codigo " + codigo);
    // An article code that cannot name a file gets no picture file.
    if (!CodigoApto(articulo)) {
        LblMensaje->setText(noEncontrada);
        return;
    }
    {
        RelojDeArena reloj;
        LblMensaje->setText("Descargando imagen...");
        // A file left from before (a paste of this article) is no answer.
        AseguraCarpeta(anfitrion_.CarpetaImagenes());
        DescargaImagenCodigoBarras(codigo, temporal);
    }
    if (!session::ExisteArchivo(temporal)) {
        LblMensaje->setText(noEncontrada);
        return;
    }
    // A body that is no picture: not found either.
    const QImage leida = LeeCualquierImagen(temporal);
    if (leida.isNull()) {
        QFile::remove(QString::fromStdString(temporal));
        LblMensaje->setText(noEncontrada);
        return;
    }
    LblMensaje->setText("Imagen descargada con exito...");
    Retiene(leida);
    if (variante_ == VariantePanel::Estandar) Muestra();
    QFile::remove(QString::fromStdString(temporal));
    // Stored as a bitmap, whatever the ".jpg" ending.
    if (!GuardaBmp(imagen_, resultado)) {
        LblMensaje->setText(QString::fromStdString("No se pudo grabar la imagen en " + resultado));
        return;
    }
    anfitrion_.PonTextoColumna("RutaImagen", resultado);
}

// Enter in the box: its code to the article, and its picture fetched when
// none is held.
void PanelImagen::txtCodigoBarra_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    txtCodigoBarra_LostFocus();
    if (!HayImagen()) cmdDescargar_Click();
}

// Leaving the box only hands its code to the article: a Tab or a click that
// passes through the panel fetches nothing and asks nothing.
void PanelImagen::txtCodigoBarra_LostFocus() {
    anfitrion_.PonTextoColumna("CodigoBarra", txtCodigoBarra->text().toStdString());
}

void PanelImagen::CmdGoogle_Click() {
    session::AbrirURL(DireccionBusquedaWeb(anfitrion_.TextoColumna("Descripcion")));
}

void PanelImagen::CmdAbreURL1_Click() {
    const std::string url = anfitrion_.TextoColumna("URL1");
    if (url.empty()) return;
    // Only a web address or an existing document is opened; a program is refused.
    vb::ResumeNext([&] { session::AbrirURL(url); });
}

void PanelImagen::CmdImagenes_Click() {
    const std::string clave = database::gUsuarioSistema() + "_ConsultaArticuloConImagenAUX";
    anfitrion_.HazCampoActual(anfitrion_.CampoColumna("IdArticulo"));
    anfitrion_.PonTextoColumna("IdArticulo", "");
    session::GrabaDfg(clave, ado::Value(std::string("SI")), {}, false, "DATOS");
    try {
        anfitrion_.ConsultaCampo();
    } catch (...) {
        session::GrabaDfg(clave, ado::Value(std::string("NO")), {}, false, "DATOS");
        throw;
    }
    session::GrabaDfg(clave, ado::Value(std::string("NO")), {}, false, "DATOS");
}

void PanelImagen::ColocaBotonUrl(QWidget* CampoUrl) {
    if (!CampoUrl || CmdAbreURL1 || variante_ != VariantePanel::Estandar) return;
    QWidget* padre = CampoUrl->parentWidget();
    CmdAbreURL1 = new QPushButton("..", padre);
    CmdAbreURL1->setObjectName("CmdAbreURL1");
    CmdAbreURL1->setToolTip("Abrir URL");
    CmdAbreURL1->setAutoDefault(false);
    CmdAbreURL1->setFixedWidth(CmdAbreURL1->fontMetrics().horizontalAdvance("..") + 16);
    connect(CmdAbreURL1, &QPushButton::clicked, this, [this] { CmdAbreURL1_Click(); });
    // The field's place in its layout: a box layout takes the button after
    // it; a grid cell gets the field and the button side by side.
    std::function<bool(QLayout*)> coloca = [&](QLayout* l) {
        if (!l) return false;
        const int i = l->indexOf(CampoUrl);
        if (i >= 0) {
            if (auto* caja = qobject_cast<QBoxLayout*>(l)) {
                caja->insertWidget(i + 1, CmdAbreURL1);
                return true;
            }
            if (auto* grilla = qobject_cast<QGridLayout*>(l)) {
                int fila = 0, col = 0, filas = 1, cols = 1;
                grilla->getItemPosition(i, &fila, &col, &filas, &cols);
                delete grilla->takeAt(i);
                auto* juntos = new QWidget(padre);
                auto* h = new QHBoxLayout(juntos);
                h->setContentsMargins(0, 0, 0, 0);
                h->setSpacing(2);
                CampoUrl->setParent(juntos);
                CmdAbreURL1->setParent(juntos);
                h->addWidget(CampoUrl, 1);
                h->addWidget(CmdAbreURL1);
                grilla->addWidget(juntos, fila, col, filas, cols);
                CampoUrl->show();
                CmdAbreURL1->show();
                return true;
            }
            return false;
        }
        for (int k = 0; k < l->count(); ++k)
            if (coloca(l->itemAt(k)->layout())) return true;
        return false;
    };
    if (!padre || !coloca(padre->layout())) {
        // No layout holds the field: the button stands at its right.
        CmdAbreURL1->move(CampoUrl->geometry().topRight() + QPoint(2, 0));
    }
    QWidget::setTabOrder(CampoUrl, CmdAbreURL1);
}

}  // namespace items::imagenes
