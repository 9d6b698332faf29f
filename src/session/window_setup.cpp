/*
 * Prepares a window as it loads, giving it an icon and a toolbar style, and fills a status bar
 * made of panels. The bar keeps its panels in one vector in the order they were added, and the
 * lookups by position and by key both read it. Filling depends on that order, since widths go by
 * position while texts go by key. Most steps run in their own vb::ResumeNext, and a missing panel
 * or file is raised as a vb::Error, so one failure skips one step and the rest goes on.
 */
#include "session/window_setup.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMetaProperty>
#include <QStringList>

#include <functional>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/ado/value.h"
#include "platform/suite/util_general.h"
#include "platform/ui/pending_events.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/startup_values.h"
#include "platform/util/text.h"

namespace session {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Turns a missing panel into an error, so the enclosing ResumeNext skips the step instead of a
// null pointer being used.
QLabel& PanelExistente(const BarraEstado& barra, const QString& clave) {
    QLabel* p = barra.Panel(clave);
    if (!p) throw vb::Error(35601, "Element not found");
    return *p;
}

QLabel& PanelExistente(const BarraEstado& barra, int posicion) {
    QLabel* p = barra.Panel(posicion);
    if (!p) throw vb::Error(35600, "Index out of bounds");
    return *p;
}

void PonTexto(const BarraEstado& barra, const char* clave, const std::string& texto) {
    PanelExistente(barra, QLatin1String(clave)).setText(Q(texto));
}

// The register's description in V_TA_Cajas ("@Admin_" prefixed or not).
std::string DescripcionCaja(const std::string& tabla) {
    ado::Value tipo = 8;
    const ado::Value v =
        database::gDBPrincipal().DatosTabla(tabla, gCaja, "Descripcion", "IdCajas", &tipo, {}, true, true);
    // A Null or empty result reads as a blank description, which ConfiguraBarraEstado takes as a
    // register still to be inserted.
    return v.IsNull() || v.IsEmpty() ? std::string() : v.ToString();
}

}  // namespace

BarraEstado::BarraEstado(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }

QLabel* BarraEstado::AgregarPanel(const QString& clave, bool esFecha) {
    auto* etiqueta = new QLabel(this);
    // A panel without a key is named after its position, so the date panel of the standard bar
    // becomes Panel6 while its stored key stays empty.
    etiqueta->setObjectName(clave.isEmpty() ? QStringLiteral("Panel%1").arg(paneles_.size() + 1) : clave);
    etiqueta->setFrameShape(QFrame::StyledPanel);
    etiqueta->setFrameShadow(QFrame::Sunken);
    // The date is written once, when the panel is created; nothing here renews it at midnight.
    if (esFecha) etiqueta->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    addPermanentWidget(etiqueta);
    paneles_.push_back({clave, etiqueta});
    return etiqueta;
}

QLabel* BarraEstado::Panel(int posicion) const {
    if (posicion < 1 || posicion > CantidadPaneles()) return nullptr;
    return paneles_[static_cast<std::size_t>(posicion - 1)].etiqueta;
}

QLabel* BarraEstado::Panel(const QString& clave) const {
    // Keyless panels are stored with an empty key, so an empty search must stop here or it would
    // find the first of them. With duplicate keys the earliest panel wins.
    if (clave.isEmpty()) return nullptr;
    for (const auto& p : paneles_)
        if (p.clave.compare(clave, Qt::CaseInsensitive) == 0) return p.etiqueta;
    return nullptr;
}

QString BarraEstado::ClavePanel(int posicion) const {
    if (posicion < 1 || posicion > CantidadPaneles()) return {};
    return paneles_[static_cast<std::size_t>(posicion - 1)].clave;
}

BarraEstado* BarraEstado::Estandar(QWidget* parent) {
    auto* barra = new BarraEstado(parent);
    barra->setObjectName(QStringLiteral("sbStatusBar"));
    // The order is fixed by ConfiguraBarraEstado, which hands out its seven widths by position; a
    // panel moved or inserted here needs its share moved too.
    for (const char* clave : {"VERSION", "SERVER", "BASEDEDATOS", "USUARIO", "CAJA"})
        barra->AgregarPanel(QLatin1String(clave));
    barra->AgregarPanel(QString(), true);
    barra->AgregarPanel(QStringLiteral("MENSAJE"));
    return barra;
}

std::string TextoVersionPrograma() {
    const QStringList partes = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    // A part that is missing or not a number counts as 0, and parts after the third are ignored:
    // 5.2 gives V.5.2.0.
    auto parte = [&](int i) { return i < partes.size() ? partes[i].trimmed().toInt() : 0; };
    return "V." + std::to_string(parte(0)) + "." + std::to_string(parte(1)) + "." + std::to_string(parte(2));
}

void ConfiguraIconoFormulario(QWidget& Formulario) {
    vb::ResumeNext([&] {
        const QIcon recurso(QStringLiteral(":/ICONBRIVOLA"));
        // A QIcon built from a name that does not load may still not be null, so its sizes are
        // tested as well.
        if (recurso.isNull() || recurso.availableSizes().isEmpty()) throw vb::Error(326, "Resource not found");
        Formulario.setWindowIcon(recurso);
    });
    vb::ResumeNext([&] {
        // Qt answers with the application's icon when the window has none of its own, so that icon
        // also keeps the file from being read.
        if (!Formulario.windowIcon().isNull()) return;
        const QFileInfo archivo(QDir::current(), QStringLiteral("brivola.ico"));
        if (!archivo.isFile()) throw vb::Error(53, "File not found");
        const QIcon icono(archivo.absoluteFilePath());
        if (icono.isNull()) throw vb::Error(481, "Invalid picture");
        Formulario.setWindowIcon(icono);
    });
    for (const char* nombre : {"UtilBriv1", "TBarRep1", "Util0011"}) {
        vb::ResumeNext([&] {
            QWidget* control = Formulario.findChild<QWidget*>(QLatin1String(nombre));
            if (!control) return;
            // Only a declared member takes the value; a control without one is left unchanged.
            if (control->metaObject()->indexOfProperty("StyleBar") < 0)
                throw vb::Error(438, "Object doesn't support this property or method");
            control->setProperty("StyleBar", static_cast<int>(gEstiloBarras));
        });
    }
    vb::ResumeNext([] { platform::ui::DejaCorrerEventos(); });
}

void ConfiguraBarraEstado(BarraEstado& Barra, const std::string& Mensaje) {
    try {
        int ancho = 0;
        vb::ResumeNext([&] { ancho = Barra.width(); });
        // The message is set before the early return below, so calling again on a bar already
        // filled still changes it.
        vb::ResumeNext([&] { PonTexto(Barra, "MENSAJE", Mensaje); });

        bool preparada = false;
        // The SERVER text marks a filled bar, and its "Srv: " prefix keeps it from being empty
        // even without a server name. If the panel is missing, preparada stays false and filling
        // goes on.
        vb::ResumeNext([&] { preparada = !PanelExistente(Barra, QStringLiteral("SERVER")).text().isEmpty(); });
        if (preparada) return;

        auto& db = database::gDBPrincipal();
        // Shares in panel order, adding up to 1, with fractions of a pixel cut: on a bar 990 wide
        // VERSION gets 49 from 49.5.
        const double partes[] = {0.05, 0.15, 0.15, 0.15, 0.1, 0.1, 0.3};
        for (int i = 0; i < 7; ++i)
            vb::ResumeNext([&] { PanelExistente(Barra, i + 1).setFixedWidth(static_cast<int>(partes[i] * ancho)); });

        vb::ResumeNext([&] { PonTexto(Barra, "SERVER", "Srv: " + db.gServidor); });
        vb::ResumeNext([&] {
            const std::string& usuario = database::gUsuarioSistema();
            PonTexto(Barra, "USUARIO", "Uid: " + (usuario.empty() ? db.gUsuario : usuario));
        });
        vb::ResumeNext([&] {
            QLabel& p = PanelExistente(Barra, QStringLiteral("BASEDEDATOS"));
            p.setText(Q("Db: " + db.gDBName));
            p.setToolTip(p.text());
        });

        // The cash register, inserted when the table does not know it.
        if (gCaja.empty()) gCaja = "1";
        std::string descripcion;
        vb::ResumeNext([&] { descripcion = DescripcionCaja("@Admin_V_TA_Cajas"); });
        // A lookup that failed also leaves the description blank, so the insert is tried then too;
        // if it is refused, the step is skipped.
        if (platform::text::TrimSpace(descripcion).empty()) {
            vb::ResumeNext([&] {
                const std::string id = platform::suite::gUtilGeneral().AnchoFijo(platform::text::TrimSpace(gCaja), 4);
                db.EjecutaConsultaSQL("INSERT INTO @Admin_V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES(" +
                                      db.SQLTexto(id) + "," +
                                      db.SQLTexto("CAJA " + gCaja) + ")");
            });
        }
        // The description is read again here so that a register just inserted shows, for example,
        // "1 CAJA 1".
        vb::ResumeNext([&] { PonTexto(Barra, "CAJA", gCaja + " " + DescripcionCaja("V_TA_Cajas")); });
        vb::ResumeNext([&] { PonTexto(Barra, "VERSION", TextoVersionPrograma()); });

        for (const char* clave : {"SERVER", "USUARIO", "BASEDEDATOS", "CAJA"})
            vb::ResumeNext([&] {
                QLabel& p = PanelExistente(Barra, QLatin1String(clave));
                p.setToolTip(p.text());
            });
        // A panel narrower than its text takes the room it needs: "1 MOSTRADOR" is read whole.
        for (const char* clave : {"VERSION", "USUARIO", "CAJA"})
            vb::ResumeNext([&] {
                QLabel& p = PanelExistente(Barra, QLatin1String(clave));
                const QMargins m = p.contentsMargins();
                const int necesita = p.fontMetrics().horizontalAdvance(p.text()) + m.left() + m.right() +
                                     2 * p.margin() + 2 * p.frameWidth() + 4;
                // Runs after the texts and shares are set. The larger of both widths is taken, so
                // a panel set to 50 whose text needs 68 grows to 68 and none shrinks below its
                // share.
                if (p.width() < necesita || p.minimumWidth() < necesita) p.setFixedWidth(std::max(p.minimumWidth(), necesita));
            });
    } catch (...) {
        // Catches what happens outside the single steps, such as the main connection not being
        // available; the message set earlier stays.
        vb::RethrowIfUnwind();
    }
}

}  // namespace session
