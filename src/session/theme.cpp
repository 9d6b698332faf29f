/*
 * Restyles a window in place. AplicarSkin reads the font, size and theme number from the INI
 * settings, picks a palette, paints the window and then walks its controls, giving each a kind, a
 * font and colours by that kind. The theme number lives in one process-wide variable that
 * TemaActual hands out by reference; it must be settled before the palette and the bar style are
 * derived from it. Colours travel as plain integers and become QColor only where Qt needs one.
 * Most steps run under Intenta, so a setting or control that fails is skipped and the rest of the
 * window is still painted. InstalaTema registers the whole routine as the database layer's skin
 * hook.
 */
#include "session/theme.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QMenuBar>
#include <QMetaObject>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/suite/ini_reader.h"
#include "platform/suite/numbers.h"
#include "platform/suite/system_info.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/audit.h"
#include "platform/util/text.h"

namespace session {
namespace {

constexpr int32_t kBlanco = 16777215;
constexpr int32_t kNegro = 0;

// Red sits in the lowest byte and blue in the highest used one, the reverse of the usual RRGGBB
// reading: Rgb(46, 160, 67) is 46 + 40960 + 4390912 = 4431918. Each part must be 0 to 255, or it
// spills into the next one.
constexpr int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// A step of a routine that skips what fails.
constexpr auto Intenta = vb::ResumeNext;

// The class name of the command bar.
constexpr const char* kClaseBarra = "controls::UtilBriv";

bool MismoTexto(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Read in both directions: TipoDeControl turns the name in a widget's "TipoControl" property into
// a kind, and NombreTipoControl turns a kind back into its name. A new kind needs a row here for
// either to know it.
struct TipoPorNombre {
    TipoControl tipo;
    const char* nombre;
};
constexpr std::array<TipoPorNombre, 13> kNombres{{
    {TipoControl::Otro, "Otro"},
    {TipoControl::CommandButton, "CommandButton"},
    {TipoControl::Label, "Label"},
    {TipoControl::TextBox, "TextBox"},
    {TipoControl::CheckBox, "CheckBox"},
    {TipoControl::OptionButton, "OptionButton"},
    {TipoControl::ComboBox, "ComboBox"},
    {TipoControl::ListBox, "ListBox"},
    {TipoControl::SSTab, "SSTab"},
    {TipoControl::ListView, "ListView"},
    {TipoControl::MSFlexGrid, "MSFlexGrid"},
    {TipoControl::Frame, "Frame"},
    {TipoControl::UtilBriv, "UtilBriv"},
}};

// The one table of Qt classes and the control kinds they stand for; the first
// class the widget inherits counts, so subclasses come before their bases.
struct TipoPorClase {
    const char* clase;
    TipoControl tipo;
};
// The command bar's class stands first so that the bar keeps its own kind whatever Qt widget it
// derives from. A class with no row, such as a spin box, ends up as Otro, which AplicaFuente and
// AplicaColores leave untouched.
constexpr std::array<TipoPorClase, 17> kClases{{
    {kClaseBarra, TipoControl::UtilBriv},
    {"QCheckBox", TipoControl::CheckBox},
    {"QRadioButton", TipoControl::OptionButton},
    {"QPushButton", TipoControl::CommandButton},
    {"QToolButton", TipoControl::CommandButton},
    {"QLabel", TipoControl::Label},
    {"QLineEdit", TipoControl::TextBox},
    {"QTextEdit", TipoControl::TextBox},
    {"QPlainTextEdit", TipoControl::TextBox},
    {"QComboBox", TipoControl::ComboBox},
    {"QListView", TipoControl::ListBox},
    {"QTreeView", TipoControl::ListView},
    {"QTableView", TipoControl::MSFlexGrid},
    {"QTabWidget", TipoControl::SSTab},
    {"QGroupBox", TipoControl::Frame},
    {"QStatusBar", TipoControl::Otro},
    {"QToolBar", TipoControl::Otro},
}};

// The flat look of text boxes and combo boxes: one plain line around the
// edit area instead of the sunken frame.
class EstiloPlano : public QProxyStyle {
public:
    // The panel is filled and outlined in one go and the base style is not called, so its sunken
    // frame never appears; the frame primitive gets the outline alone, which keeps what is already
    // drawn inside it. The rectangle shrinks by one pixel on the right and bottom because drawRect
    // with a one-pixel pen paints that much beyond it and the line would be clipped.
    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
        if (pe == PE_PanelLineEdit || pe == PE_FrameLineEdit) {
            p->save();
            if (pe == PE_PanelLineEdit) p->fillRect(opt->rect, opt->palette.base());
            p->setPen(opt->palette.color(QPalette::Mid));
            p->setBrush(Qt::NoBrush);
            p->drawRect(opt->rect.adjusted(0, 0, -1, -1));
            p->restore();
            return;
        }
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override {
        if (cc == CC_ComboBox) {
            if (const auto* cb = qstyleoption_cast<const QStyleOptionComboBox*>(opt)) {
                // The option is const, so a copy carries the frame flag switched off. The base
                // style then draws the arrow and edit field without its own border, and the plain
                // line goes on last so that nothing covers it.
                QStyleOptionComboBox plano(*cb);
                plano.frame = false;
                p->save();
                p->fillRect(opt->rect, opt->palette.base());
                QProxyStyle::drawComplexControl(cc, &plano, p, w);
                p->setPen(opt->palette.color(QPalette::Mid));
                p->setBrush(Qt::NoBrush);
                p->drawRect(opt->rect.adjusted(0, 0, -1, -1));
                p->restore();
                return;
            }
        }
        QProxyStyle::drawComplexControl(cc, opt, p, w);
    }
};

// One style object serves all the flat widgets, because QWidget::setStyle does not take ownership.
// The application is its parent and deletes it; the QPointer then turns null, so a later call
// builds a new one instead of returning a dangling pointer.
QStyle* EstiloPlanoCompartido() {
    static QPointer<EstiloPlano> estilo;
    if (!estilo) {
        estilo = new EstiloPlano;
        estilo->setParent(qApp);
    }
    return estilo;
}

// Widgets derived from QFrame, such as the multi-line editors, can draw the plain line themselves.
// Line edits and combo boxes are not frames and need the shared style for it.
void PonAspectoPlano(QWidget& w, bool bordeSimple) {
    if (bordeSimple) w.setProperty("BorderStyle", 1);
    w.setProperty("Appearance", 0);
    if (auto* marco = qobject_cast<QFrame*>(&w)) {
        marco->setFrameShape(QFrame::Box);
        marco->setFrameShadow(QFrame::Plain);
        marco->setLineWidth(1);
    } else {
        w.setStyle(EstiloPlanoCompartido());
    }
}

void PonColor(QWidget& w, QPalette::ColorRole rol, int32_t color) {
    QPalette p = w.palette();
    // Without a colour group, setColor writes the active, inactive and disabled groups alike, so a
    // disabled control takes the same colour as an enabled one.
    p.setColor(rol, ColorQt(color));
    w.setPalette(p);
}
int32_t LeeColor(const QWidget& w, QPalette::ColorRole rol) { return ColorSuite(w.palette().color(rol)); }

// Back colour of a control that paints its own background (BackStyle opaque).
void PonFondo(QWidget& w, int32_t color) {
    // The palette entry alone would not show: a child widget that does not fill its background
    // lets its parent's show through.
    PonColor(w, QPalette::Window, color);
    w.setAutoFillBackground(true);
}

// Filled once per AplicarSkin call and then only read. An empty fuente or a tamano of 0 means the
// setting could not be obtained, and AplicaFuente then keeps the control's own family or size.
struct Ajustes {
    PaletaTema paleta;
    bool plano = true;
    bool cambiaFuente = true;
    std::string fuente;
    double tamano = 0;
};

void AplicaFuente(QWidget& c, TipoControl tipo, const Ajustes& a) {
    switch (tipo) {
        case TipoControl::CommandButton:
        case TipoControl::Label:
        case TipoControl::TextBox:
        case TipoControl::CheckBox:
        case TipoControl::OptionButton:
        case TipoControl::ComboBox:
        case TipoControl::ListBox:
        case TipoControl::SSTab:
        case TipoControl::ListView:
        case TipoControl::MSFlexGrid:
        case TipoControl::Frame:
            break;
        default:
            return;
    }
    QFont f = c.font();
    // Symbol text in Marlett would turn into letters under another family, and anything above 12
    // points counts as deliberately large: 12 is changed, 12.5 is kept. A font sized in pixels
    // reports -1 here and so goes on to be changed.
    if (MismoTexto(f.family(), "Marlett") || f.pointSizeF() > 12) return;
    // Family and size are two separate steps: the error raised for an unusable value ends only its
    // own step, so a missing family still lets the size through and the other way round.
    Intenta([&] {
        if (a.fuente.empty()) throw vb::Error(380, "Invalid property value");
        f.setFamily(QString::fromStdString(a.fuente));
        c.setFont(f);
    });
    Intenta([&] {
        if (!(a.tamano > 0)) throw vb::Error(380, "Invalid property value");
        f.setPointSizeF(a.tamano);
        c.setFont(f);
    });
}

void AplicaColores(QWidget& c, TipoControl tipo, const Ajustes& a) {
    const PaletaTema& t = a.paleta;
    switch (tipo) {
        case TipoControl::Label: {
            const QString nombre = c.objectName();
            if (MismoTexto(nombre, "LblDescAux") || MismoTexto(nombre, "LblTotal") || MismoTexto(nombre, "LblVuelto"))
                return;
            // White text marks a label with colours of its own. A label in any other colour takes
            // the theme's text and turns transparent. A white one that fills its background keeps
            // that background and gets black or white text by its darkness; a white one without a
            // fill gets a black background, since it could be unreadable on a light form.
            if (LeeColor(c, QPalette::WindowText) != kBlanco) {
                PonColor(c, QPalette::WindowText, t.ColorTexto);
                c.setAutoFillBackground(false);
            } else if (c.autoFillBackground()) {
                PonColor(c, QPalette::WindowText, EsColorOscuro(LeeColor(c, QPalette::Window)) ? kBlanco : kNegro);
            } else {
                PonFondo(c, kNegro);
                PonColor(c, QPalette::WindowText, kBlanco);
            }
            return;
        }
        case TipoControl::Frame:
            // Inside a tab control the surroundings have the button face colour, not the form's,
            // so the frame follows them to avoid a visible patch. Check boxes and option buttons
            // do the same.
            PonFondo(c, EstaEnSSTab(c) ? ColorCaraBoton() : t.ColorFondoFormulario);
            PonColor(c, QPalette::WindowText, t.ColorTextoMarco);
            return;
        case TipoControl::TextBox:
            // A box whose edit area is already white keeps both its colours; the flat look below
            // still applies to it.
            if (LeeColor(c, QPalette::Base) != kBlanco) {
                PonColor(c, QPalette::Base, t.ColorFondoEdicion);
                PonColor(c, QPalette::Text, t.ColorTexto);
            }
            if (a.plano) PonAspectoPlano(c, true);
            return;
        case TipoControl::ComboBox:
            // Both pairs of roles are set because a style may draw an editable combo with the edit
            // colours and a fixed list with the button ones.
            PonColor(c, QPalette::Base, t.ColorFondoEdicion);
            PonColor(c, QPalette::Button, t.ColorFondoEdicion);
            PonColor(c, QPalette::Text, t.ColorTexto);
            PonColor(c, QPalette::ButtonText, t.ColorTexto);
            if (a.plano) PonAspectoPlano(c, false);
            return;
        case TipoControl::ListBox:
        case TipoControl::ListView:
            PonColor(c, QPalette::Base, t.ColorFondoEdicion);
            PonColor(c, QPalette::Text, t.ColorTexto);
            return;
        case TipoControl::CheckBox:
        case TipoControl::OptionButton:
            PonFondo(c, EstaEnSSTab(c) ? ColorCaraBoton() : t.ColorFondoFormulario);
            PonColor(c, QPalette::WindowText, t.ColorTexto);
            return;
        case TipoControl::CommandButton: {
            if (!a.plano) {
                PonColor(c, QPalette::ButtonText, t.ColorTextoBoton);
                return;
            }
            c.setProperty("Style", 1);
            c.setProperty("Appearance", 0);
            int32_t base = t.ColorFondoBoton;
            // Only a QPushButton can have a role; a tool button keeps the theme's plain button
            // colour. Role 1 is pulled 55% towards green and role 2 as far towards red. On a white
            // button, green gives (140, 203, 152), which EsColorOscuro finds light, so its text is
            // black.
            if (const auto* boton = qobject_cast<QPushButton*>(&c)) {
                switch (RolBoton(*boton)) {
                    case 1: base = MezclaColor(t.ColorFondoBoton, Rgb(46, 160, 67), 0.55f); break;
                    case 2: base = MezclaColor(t.ColorFondoBoton, Rgb(196, 57, 57), 0.55f); break;
                    default: break;
                }
            }
            // A flat push button does not paint its own face in most styles, so the colour goes to
            // both the Button and Window roles and the background fill is switched on. Without the
            // fill the role colour would be seen only while the button is pressed.
            if (auto* boton = qobject_cast<QPushButton*>(&c)) boton->setFlat(true);
            PonColor(c, QPalette::Button, base);
            PonFondo(c, base);
            PonColor(c, QPalette::ButtonText, EsColorOscuro(base) ? kBlanco : kNegro);
            return;
        }
        case TipoControl::SSTab:
            PonColor(c, QPalette::Window, ColorCaraBoton());
            PonColor(c, QPalette::Button, ColorCaraBoton());
            PonColor(c, QPalette::WindowText, t.ColorTexto);
            PonColor(c, QPalette::ButtonText, t.ColorTexto);
            return;
        case TipoControl::MSFlexGrid: {
            PonColor(c, QPalette::Base, t.ColorFondoEdicion);
            PonColor(c, QPalette::Text, t.ColorTexto);
            // The fixed rows and columns: the headers of a table view, or the
            // grid's own properties.
            c.setProperty("BackColorFixed", ColorQt(t.ColorFondoEncabezadoGrilla));
            c.setProperty("ForeColorFixed", ColorQt(t.ColorTexto));
            c.setProperty("GridColor", ColorQt(t.ColorLineasGrilla));
            c.setProperty("GridColorFixed", ColorQt(t.ColorLineasEncabezadoGrilla));
            if (auto* tabla = qobject_cast<QTableView*>(&c)) {
                for (QHeaderView* h : {tabla->horizontalHeader(), tabla->verticalHeader()}) {
                    if (!h) continue;
                    PonColor(*h, QPalette::Button, t.ColorFondoEncabezadoGrilla);
                    PonColor(*h, QPalette::Window, t.ColorFondoEncabezadoGrilla);
                    PonColor(*h, QPalette::ButtonText, t.ColorTexto);
                    PonColor(*h, QPalette::WindowText, t.ColorTexto);
                }
            }
            return;
        }
        default:
            return;
    }
}

// Calls `visita` on each control of the window, containers before what they
// hold; the inner parts of compound widgets (a combo's editor, a table's
// scroll bars, a tab bar's arrows) are not controls of the window.
void RecorreControles(QWidget& contenedor, const std::function<void(QWidget&, TipoControl)>& visita) {
    // The loop runs over a copy of the child list, so `visita` may add or reorder children without
    // upsetting it. It must not delete any, since the copy would still hold their pointers.
    const QObjectList hijos = contenedor.children();
    for (QObject* o : hijos) {
        auto* w = qobject_cast<QWidget*>(o);
        // Dialogs and other windows parented here are skipped with all they hold; they are skinned
        // by a call of their own.
        if (!w || w->isWindow()) continue;
        const TipoControl tipo = TipoDeControl(*w);
        visita(*w, tipo);
        // Only the pages are entered, through the tab widget itself, so its tab bar and inner page
        // stack are never taken for controls.
        if (tipo == TipoControl::SSTab) {
            if (auto* pestanas = qobject_cast<QTabWidget*>(w)) {
                for (int i = 0; i < pestanas->count(); ++i)
                    if (QWidget* pagina = pestanas->widget(i)) RecorreControles(*pagina, visita);
            }
            continue;
        }
        if (tipo == TipoControl::Frame) {
            RecorreControles(*w, visita);
            continue;
        }
        // Any recognised kind other than a tab control or a frame is a leaf. What remains is Otro:
        // a scroll area is entered through its content widget, compound widgets are left closed,
        // and plain containers are walked like the window.
        if (tipo != TipoControl::Otro) continue;
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            if (area->widget()) RecorreControles(*area->widget(), visita);
            continue;
        }
        if (qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QTabBar*>(w) || qobject_cast<QStatusBar*>(w) || qobject_cast<QToolBar*>(w) ||
            qobject_cast<QMenuBar*>(w) || qobject_cast<QAbstractButton*>(w))
            continue;
        RecorreControles(*w, visita);
    }
}

// The command bars of the window, found by their class name: the bar lives in a
// library above this one and offers SetTheme and ApplyColorStyle as invokable methods.
void TemaBarrasLaterales(QWidget& ventana, int16_t estilo) {
    const auto hijos = ventana.findChildren<QWidget*>();
    for (QWidget* barra : hijos) {
        if (!barra->inherits(kClaseBarra)) continue;
        // Q_ARG must name the exact parameter type of the invokable method, hence the widening to
        // int. The two calls are separate steps, so a bar that fails in SetTheme still gets
        // ApplyColorStyle; the direct connection makes both finish before the loop moves on.
        const int valor = estilo;
        Intenta([&] { QMetaObject::invokeMethod(barra, "SetTheme", Qt::DirectConnection, Q_ARG(int, valor)); });
        Intenta([&] { QMetaObject::invokeMethod(barra, "ApplyColorStyle", Qt::DirectConnection, Q_ARG(int, valor)); });
    }
}

}  // namespace

// Undoes Rgb: 16711680 gives blue 255 with red and green 0. Anything above the low 24 bits is
// dropped, so a negative value still yields a valid colour.
QColor ColorQt(int32_t color) {
    const uint32_t c = static_cast<uint32_t>(color);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

int32_t ColorSuite(const QColor& color) { return Rgb(color.red(), color.green(), color.blue()); }

// Read from the application's palette at each call, so it follows the desktop's colours and not
// the theme's.
int32_t ColorCaraBoton() { return ColorSuite(QApplication::palette().color(QPalette::Button)); }

TipoControl TipoDeControl(const QWidget& control) {
    // A widget can state its own kind through this property, which wins over its class. A name not
    // found in kNombres is ignored and the class decides.
    const QVariant propio = control.property("TipoControl");
    if (propio.isValid()) {
        const QString nombre = propio.toString();
        for (const auto& n : kNombres)
            if (MismoTexto(nombre, n.nombre)) return n.tipo;
    }
    for (const auto& c : kClases)
        if (control.inherits(c.clase)) return c.tipo;
    return TipoControl::Otro;
}

std::string NombreTipoControl(TipoControl tipo) {
    for (const auto& n : kNombres)
        if (n.tipo == tipo) return n.nombre;
    return "Otro";
}

// The nine colours are given by position, so each list must follow the field order of PaletaTema;
// a swap would compile and only show on screen. Theme 1 alone depends on the window: dark for the
// main one, greys for the others. Numbers outside 0 to 4, negative ones included, get the default
// palette.
PaletaTema PaletaDeTema(int16_t tema, bool ventanaPrincipal) {
    switch (tema) {
        case 0:
            return {Rgb(239, 245, 250), Rgb(214, 228, 240), Rgb(255, 255, 255), Rgb(34, 48, 62), Rgb(78, 94, 110),
                    Rgb(216, 229, 242), Rgb(28, 44, 60),    Rgb(210, 222, 234), Rgb(184, 202, 218)};
        case 1:
            if (ventanaPrincipal)
                return {Rgb(38, 40, 42),    Rgb(52, 54, 58), Rgb(47, 50, 54), Rgb(238, 238, 238), Rgb(190, 194, 198),
                        Rgb(64, 67, 72),    Rgb(245, 245, 245), Rgb(70, 74, 80), Rgb(88, 92, 98)};
            return {Rgb(205, 208, 211), Rgb(184, 188, 192), Rgb(242, 243, 244), Rgb(0, 0, 0), Rgb(20, 20, 20),
                    Rgb(218, 220, 222), Rgb(0, 0, 0),       Rgb(198, 202, 206), Rgb(170, 176, 182)};
        case 2:
            return {Rgb(242, 241, 225), Rgb(220, 218, 200), Rgb(255, 255, 244), Rgb(58, 56, 46), Rgb(95, 92, 76),
                    Rgb(224, 221, 205), Rgb(54, 52, 42),    Rgb(212, 208, 188), Rgb(188, 184, 164)};
        case 3:
            return {Rgb(238, 238, 244), Rgb(222, 222, 232), Rgb(255, 255, 255), Rgb(48, 48, 62), Rgb(86, 86, 104),
                    Rgb(220, 220, 232), Rgb(42, 42, 56),    Rgb(210, 210, 222), Rgb(188, 188, 206)};
        case 4:
            return {Rgb(235, 236, 238), Rgb(218, 220, 222), Rgb(255, 255, 255), Rgb(42, 44, 46), Rgb(88, 90, 92),
                    Rgb(218, 221, 224), Rgb(36, 38, 40),    Rgb(210, 212, 214), Rgb(188, 192, 196)};
        default:
            return {Rgb(244, 245, 247), Rgb(232, 235, 239), Rgb(255, 255, 255), Rgb(38, 42, 46), Rgb(86, 90, 96),
                    Rgb(224, 229, 234), Rgb(34, 38, 42),    Rgb(214, 219, 224), Rgb(190, 198, 206)};
    }
}

int16_t& TemaActual() {
    static int16_t tema = 0;
    return tema;
}

void AplicarSkin(QWidget& ventana, bool plano, int16_t tema) {
    try {
        Ajustes a;
        a.plano = plano;

        // 1. The INI settings of the user and database.
        std::string seccion;
        // Builds the prefix of the settings: user "caja1" on database "ventas" reads under
        // "CAJA1_VENTASFont", "CAJA1_VENTASFontSize" and "CAJA1_VENTASStyles". If either part
        // cannot be obtained the prefix stays empty and the names are plain "Font", "FontSize" and
        // "Styles".
        Intenta([&] {
            seccion = platform::text::UCase(platform::suite::gInfoSistema().UsuarioWindows()) + "_" +
                      platform::text::UCase(database::gDBPrincipal().gDBName);
        });
        auto& ini = platform::suite::gLectorIni();
        std::string tamanoTexto;
        Intenta([&] { a.fuente = QString::fromStdString(ini.LeeValor(platform::suite::kIniFamilia, seccion + "Font", "Font", "Segoe UI"))
                                     .trimmed().toStdString(); });
        Intenta([&] {
            tamanoTexto = QString::fromStdString(ini.LeeValor(platform::suite::kIniFamilia, seccion + "FontSize", "FontSize", "9"))
                              .trimmed().toStdString();
            a.tamano = platform::suite::LecturaNumerica(tamanoTexto);
        });
        Intenta([&] {
            // The range is checked before the cast because converting an out-of-range double to
            // int16_t is undefined. The negated test also catches NaN. With 40000 the step ends in
            // the overflow error and TemaActual keeps its earlier value.
            const double n = std::nearbyint(
                platform::suite::LecturaNumerica(ini.LeeValor(platform::suite::kIniFamilia, seccion + "Styles", "Styles", "4")));
            if (!(n >= std::numeric_limits<int16_t>::min() && n <= std::numeric_limits<int16_t>::max()))
                throw vb::Error(vb::err::kOverflow, "Overflow");
            TemaActual() = static_cast<int16_t>(n);
        });

        // 2. to 4. Theme, side-bar style and palette.
        if (tema >= 0) TemaActual() = tema;
        // By now the theme is final: an argument of 0 or more has replaced the INI value, a
        // negative one has left it. Since each call reads the INI again, a theme passed as an
        // argument lasts only until the next call that can read one.
        const int16_t estiloBarra = EstiloBarraSegunTema(TemaActual());
        // Being the main window decides two things: which palette theme 1 gives, and that only its
        // background and side bars are painted, its controls being left alone.
        const bool principal = platform::text::UCase(ventana.objectName().toStdString()) == "FRMMDI";
        a.paleta = PaletaDeTema(TemaActual(), principal);
        a.cambiaFuente = !MismoTexto(QString::fromStdString(database::NombreEjecutable()), "Pirundel");

        // 5. and 6.
        Intenta([&] { MensajeEstado("Aplicando estilo liviano...", true); });
        Intenta([&] { PonFondo(ventana, a.paleta.ColorFondoFormulario); });

        // 7. The controls, but for the main window's.
        if (!principal) {
            RecorreControles(ventana, [&](QWidget& c, TipoControl tipo) {
                // Font and colours fail separately, control by control, so one refusing widget
                // costs only its own step.
                if (a.cambiaFuente) Intenta([&] { AplicaFuente(c, tipo, a); });
                Intenta([&] { AplicaColores(c, tipo, a); });
            });
        }

        // 8. The side command bars of every window.
        TemaBarrasLaterales(ventana, estiloBarra);
    } catch (...) {
        // A skin is decoration, so other failures end here and leave the window partly painted;
        // RethrowIfUnwind is the only way an exception gets out of this handler.
        vb::RethrowIfUnwind();
    }
}

bool EstaEnSSTab(const QWidget& control) {
    try {
        const QWidget* c = control.parentWidget();
        // The search starts at the parent, so a tab control is not inside itself. A control placed
        // directly on a page meets the page, then Qt's inner stack, then the tab widget on the
        // third step. It gives up after 15 ancestors or at the window, whose own kind is tested
        // before stopping.
        for (int i = 0; i < 15 && c; ++i) {
            if (TipoDeControl(*c) == TipoControl::SSTab) return true;
            if (c->isWindow()) break;
            c = c->parentWidget();
        }
    } catch (...) {
        vb::RethrowIfUnwind();
    }
    return false;
}

// Answers 2 for a cancelling button, 1 for a confirming one and 0 for neither; the first rule that
// matches decides. The "Cancel" property and the dialog box role come before the default flag, and
// captions come last: a default button reading "Salir" is 1, and so is "Guardar y salir", because
// the confirming words are tried first.
int16_t RolBoton(const QPushButton& boton) {
    if (boton.property("Cancel").toBool()) return 2;
    if (const auto* caja = qobject_cast<const QDialogButtonBox*>(boton.parentWidget())) {
        // buttonRole takes a non-const pointer although it only looks the button up, hence the
        // cast.
        const auto rol = caja->buttonRole(const_cast<QPushButton*>(&boton));
        if (rol == QDialogButtonBox::RejectRole) return 2;
        if (rol == QDialogButtonBox::AcceptRole && boton.isDefault()) return 1;
    }
    if (boton.isDefault()) return 1;
    const QString titulo = boton.text().toUpper();
    for (const char* palabra : {"ACEPTAR", "CARGAR", "GUARDAR", "GRABAR", "CONFIRMAR", "CONECTAR"})
        if (titulo.contains(QLatin1String(palabra))) return 1;
    for (const char* palabra : {"CANCELAR", "BORRAR", "ELIMINAR", "SALIR", "CERRAR"})
        if (titulo.contains(QLatin1String(palabra))) return 2;
    return 0;
}

// Mixes channel by channel: a fraction of 0 gives the first colour and 1 the second. White towards
// Rgb(46, 160, 67) at 0.55 has red 255 - 114.95 = 140.05, rounded to 140. The fraction must stay
// within 0 to 1 and the colours must not be negative, or a channel could leave 0 to 255 and
// disturb its neighbours.
int32_t MezclaColor(int32_t primero, int32_t segundo, float fraccion) {
    auto canal = [](int32_t c, int desplazamiento) { return (c / (1 << desplazamiento)) % 256; };
    int32_t resultado = 0;
    for (int i = 0; i < 3; ++i) {
        const int a = canal(primero, 8 * i), b = canal(segundo, 8 * i);
        const double v = std::nearbyint(a + static_cast<double>(fraccion) * (b - a));
        resultado += static_cast<int32_t>(v) << (8 * i);
    }
    return resultado;
}

bool EsColorOscuro(int32_t color) {
    const int r = color % 256, g = (color / 256) % 256, b = (color / 65536) % 256;
    // Weighted brightness, green counting most. Rgb(46, 160, 67) gives about 115.3, below 140, so
    // it is dark and callers put white text on it; exactly 140 counts as light.
    const float luma = static_cast<float>(0.299 * r + 0.587 * g + 0.114 * b);
    return luma < 140.0f;
}

// Themes 0 to 4 map to the theme number plus one; any other number shares style 2 with theme 1.
int16_t EstiloBarraSegunTema(int16_t tema) {
    switch (tema) {
        case 0: return 1;
        case 2: return 3;
        case 3: return 4;
        case 4: return 5;
        default: return 2;
    }
}

void InstalaTema() {
    // The hook asks for the flat look and passes -1, so windows skinned through it follow the INI
    // theme. It has to be installed before the first window is skinned that way.
    database::GanchoAplicarSkin() = [](QWidget& ventana) { AplicarSkin(ventana, true, -1); };
}

}  // namespace session
