// The competitor survey and offer panel FrmCompulsa of the prices sub-tab:
// its labels, filled for the price row of the sale grid's current row each
// time a cell of the grid is entered, and its close glyph.
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>

#include <algorithm>
#include <functional>

#include "database/db_dll.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/survey_panel_logic.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/palette.h"
#include "platform/ui/twips.h"
#include "platform/vb/error.h"

namespace items::ventana {

namespace {

using platform::ui::TwipsToPixels;

const QColor kRojo(Qt::red);
const QColor kAzulOscuro(0, 0, 128);
const QColor kTooltip(255, 255, 225);    // the system tooltip colour
const QColor kVerdeClaro(192, 255, 192);  // &H00C0FFC0&

QLabel* Etiqueta(QWidget* marco, const char* nombre, const char* texto, long x, long y) {
    auto* l = new QLabel(QString::fromUtf8(texto), marco);
    if (*nombre) l->setObjectName(nombre);
    l->move(TwipsToPixels(x), TwipsToPixels(y));
    l->adjustSize();
    return l;
}

void Color(QLabel* l, const QColor& c) { platform::ui::PonColor(l, QPalette::WindowText, c); }

void Fondo(QLabel* l, const QColor& c) {
    l->setAutoFillBackground(true);
    platform::ui::PonColor(l, QPalette::Window, c);
}

void Negrita(QLabel* l) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->adjustSize();
}

// A heading bar of the given size.
QLabel* Titulo(QWidget* marco, const char* nombre, const char* texto, long x, long y, long ancho, const QColor& fondo) {
    QLabel* l = Etiqueta(marco, nombre, texto, x, y);
    Negrita(l);
    Fondo(l, fondo);
    l->resize(TwipsToPixels(ancho), std::max(TwipsToPixels(195), l->sizeHint().height()));
    return l;
}

void Linea(QWidget* marco, long x, long y, long ancho, long alto) {
    auto* f = new QFrame(marco);
    f->setFrameShape(QFrame::NoFrame);
    f->setAutoFillBackground(true);
    platform::ui::PonColor(f, QPalette::Window, kTooltip.darker(130));
    f->setGeometry(TwipsToPixels(x), TwipsToPixels(y), std::max(1, TwipsToPixels(ancho)), std::max(1, TwipsToPixels(alto)));
}

// A click on a label (its mouse button released over it) runs the action.
class ClicEtiqueta : public QObject {
public:
    ClicEtiqueta(QLabel* etiqueta, std::function<void()> accion) : QObject(etiqueta), accion_(std::move(accion)) {
        etiqueta->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            accion_();
        return QObject::eventFilter(obj, e);
    }

private:
    std::function<void()> accion_;
};

// The sizes a label took for its texts, kept with the label while its font
// stays: the panel's labels go back and forth between a few texts, and laying
// out a text to measure it costs far more than the rest of a cell entry.
class MedidasEtiqueta : public QObject {
public:
    using QObject::QObject;
    QFont fuente;
    QHash<QString, QSize> tamanos;
};

// A label's text, the label as wide as it.
void Pon(QLabel* l, const std::string& texto) {
    const QString t = QString::fromStdString(texto);
    if (l->text() == t) return;
    l->setText(t);
    MedidasEtiqueta* medidas = nullptr;
    for (QObject* hijo : l->children())
        if ((medidas = dynamic_cast<MedidasEtiqueta*>(hijo))) break;
    if (!medidas) medidas = new MedidasEtiqueta(l);
    if (medidas->fuente != l->font()) {
        medidas->fuente = l->font();
        medidas->tamanos.clear();
    }
    if (const auto m = medidas->tamanos.constFind(t); m != medidas->tamanos.cend()) {
        l->resize(*m);
        return;
    }
    l->adjustSize();
    medidas->tamanos.insert(t, l->size());
}

// Labels of one line from left to right: each at its own place, or just
// after the one before it when that one's text reaches further.
void Encadena(const std::vector<QLabel*>& linea, const std::vector<long>& lugares) {
    int derecha = 0;
    for (size_t i = 0; i < linea.size(); ++i) {
        QLabel* l = linea[i];
        l->move(std::max(TwipsToPixels(lugares[i]), derecha), l->y());
        derecha = l->geometry().right() + TwipsToPixels(i % 2 ? 150 : 60);
    }
}

}  // namespace

void FrmMA_ArticulosSuper::AcomodaPanelCompulsa() {
    Encadena({lblCaptionCompulsa[0], lblNumeroCompulsa, lblCaptionCompulsa[1], lblFechaCargaCompulsa,
              lblCaptionCompulsa[2], lblUsuarioCompulsa},
             {75, 450, 1935, 2985, 4050, 4800});
    Encadena({lblCaptionCompulsa[3], LBLObservacionesCompulsa}, {75, 1275});
    Encadena({lblOfertDesde, lblOfertHasta, LblPrecioInsert}, {195, 3120, 6900});
}

void FrmMA_ArticulosSuper::ConstruyePanelCompulsa() {
    QWidget* m = FrmCompulsa;
    // Laid over SSTab2, whichever of its pages shows, in front of it; no layout places it.
    if (QWidget* pagina = m->parentWidget(); pagina && pagina->layout()) pagina->layout()->removeWidget(m);
    m->setParent(SSTab2);
    FrmCompulsa->setTitle({});
    m->setFixedSize(TwipsToPixels(8595), TwipsToPixels(2835));
    m->setAutoFillBackground(true);

    Titulo(m, "Label9", "   Datos de Compulsa", 120, 135, 7350, palette().color(QPalette::Dark));
    // The close cross: "r" in Webdings where the font is installed.
    const bool webdings = QFontDatabase::families().contains("Webdings");
    lblOcultarCompulsa = Etiqueta(m, "lblOcultarCompulsa", webdings ? "r" : "\u2715", 7140, 75);
    if (webdings) lblOcultarCompulsa->setFont(QFont("Webdings"));
    Negrita(lblOcultarCompulsa);
    Color(lblOcultarCompulsa, Qt::blue);
    lblOcultarCompulsa->setCursor(Qt::PointingHandCursor);
    new ClicEtiqueta(lblOcultarCompulsa, [this] { lblOcultarCompulsa_Click(); });

    lblCaptionCompulsa[0] = Etiqueta(m, "lblCaptionCompulsa(0)", "Nro:", 75, 360);
    lblNumeroCompulsa = Etiqueta(m, "lblNumeroCompulsa", "...", 450, 360);
    lblCaptionCompulsa[1] = Etiqueta(m, "lblCaptionCompulsa(1)", "Fecha Carga:", 1935, 360);
    lblFechaCargaCompulsa = Etiqueta(m, "lblFechaCargaCompulsa", "...", 2985, 360);
    lblCaptionCompulsa[2] = Etiqueta(m, "lblCaptionCompulsa(2)", "Usuario:", 4050, 360);
    lblUsuarioCompulsa = Etiqueta(m, "lblUsuarioCompulsa", "...", 4800, 360);
    Titulo(m, "Label10", "  Competidores", 15, 585, 6060, kTooltip);
    Titulo(m, "Label11", "  Precio", 6105, 585, 1380, kTooltip);
    const long filas[3] = {840, 1050, 1275};
    for (size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        lblCompetidor[i] = Etiqueta(m, ("lblCompetidor" + n).c_str(), ("Competidor " + n + "....:").c_str(), 75, filas[i]);
        lblCompulsa[i] = Etiqueta(m, ("lblCompulsa" + n).c_str(), "...", 6165, filas[i] + 15);
        lblCompulsa[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    lblCaptionCompulsa[3] = Etiqueta(m, "Label8", "Observaciones.:", 75, 1530);
    LBLObservacionesCompulsa = Etiqueta(m, "LBLObservacionesCompulsa", "...", 1275, 1530);
    Titulo(m, "Label12", "   Datos de Oferta", 15, 1890, 7470, kVerdeClaro);
    lblOfertDesde = Etiqueta(m, "lblOfertDesde", "Oferta Desde....:", 195, 2325);
    lblOfertHasta = Etiqueta(m, "lblOfertHasta", "Oferta Hasta....:", 3120, 2325);
    LblPrecioInsert->setParent(m);
    LblPrecioInsert->move(TwipsToPixels(6900), TwipsToPixels(2325));
    LblPrecioInsert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Negrita(LblPrecioInsert);
    Pon(LblPrecioInsert, "0.00");
    LblPrecioInsert->show();
    for (QLabel* l : {lblNumeroCompulsa, lblFechaCargaCompulsa, lblUsuarioCompulsa, lblCompulsa[0], lblCompulsa[1],
                      lblCompulsa[2]})
        Color(l, kRojo);
    Color(LBLObservacionesCompulsa, kAzulOscuro);
    for (long y : {570L, 810L, 1500L, 1740L}) Linea(m, 15, y, 7470, 15);
    Linea(m, 6075, 570, 15, 945);
    AcomodaPanelCompulsa();
    m->hide();
}

void FrmMA_ArticulosSuper::MostrarCompulsaOferta() {
    FrmCompulsa->hide();
    Pon(LblPrecioInsert, "0.00");
    if (Grabando || !GrillaVentasActiva) return;
    auto& db = database::gDBPrincipal();
    const bool sinMensajes = db.SinMensajes;
    // Any failure hides the panel without a word.
    db.SinMensajes = true;
    try {
        const auto& g = *MSFlexGrid6;
        const std::optional<std::string> id = IdentificadorFilaPrecio(g.TextMatrix(g.Row(), g.Cols() - 1));
        bool mostrar = false;
        // One read-only query, its row read by `lector`.
        const auto lee = [&](const std::string& sql, auto lector) {
            ado::Recordset rs;
            db.AbrirRecordset(sql, rs);
            auto textos = lector(rs);
            db.CierraRecordset(rs);
            return textos;
        };
        if (id) {
            const std::optional<TextosCompulsa> c = lee(SentenciaCompulsa(*id), TextosDeCompulsa);
            const TextosCompulsa t = c ? *c : TextosCompulsa::Vacia();
            Pon(lblNumeroCompulsa, t.numero);
            Pon(lblFechaCargaCompulsa, t.fechaCarga);
            Pon(lblUsuarioCompulsa, t.usuario);
            for (size_t i = 0; i < 3; ++i) {
                Pon(lblCompetidor[i], t.competidores[i]);
                Pon(lblCompulsa[i], t.precios[i]);
            }
            Pon(LBLObservacionesCompulsa, t.observaciones);
            mostrar = c.has_value();

            const std::optional<TextosOferta> o = lee(SentenciaOferta(*id), TextosDeOferta);
            const TextosOferta to = o ? *o : TextosOferta::Vacia();
            Pon(lblOfertDesde, to.desde);
            Pon(lblOfertHasta, to.hasta);
            Pon(LblPrecioInsert, to.precio);
            mostrar = mostrar || o.has_value();
        }
        AcomodaPanelCompulsa();
        if (mostrar) {
            FrmCompulsa->move(TwipsToPixels(30), TwipsToPixels(15));
            FrmCompulsa->raise();
            FrmCompulsa->show();
        }
    } catch (...) {
        db.SinMensajes = sinMensajes;
        vb::RethrowIfUnwind();
        FrmCompulsa->hide();
        return;
    }
    db.SinMensajes = sinMensajes;
}

void FrmMA_ArticulosSuper::lblOcultarCompulsa_Click() { FrmCompulsa->hide(); }

}  // namespace items::ventana
