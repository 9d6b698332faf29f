/*
 * Applies the session theme to sample windows and reads the result back from the widgets'
 * palettes, fonts and dynamic properties. The fixture points the environment at a temporary
 * folder, so a test chooses theme and font by writing an INI file there, or passes the theme
 * straight to AplicarSkin. The window is then built, skinned once and inspected, in that order,
 * because skinning changes the widgets themselves. The current theme, the database name and the
 * program name are process-wide state, so the fixture puts them back after a test. The colour
 * helpers and the classification of controls and buttons are checked on their own, without an INI
 * file.
 */
#include "session/theme.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "controls/commandbar/util_briv.h"
#include "database/db_dll.h"
#include "database/session_values.h"
#include "support/env_guard.h"

namespace {

using session::AplicarSkin;
using session::ColorSuite;
using session::TipoControl;

// Packs a colour with red in the lowest byte, the order ColorSuite returns and the reverse of Qt's
// QRgb. Rgb(46, 160, 67) is 46 + 40960 + 4390912 = 4431918. Each part must stay within 0 to 255,
// or it spills into the next one.
constexpr int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
// Equals Rgb(255, 255, 255): 255 + 65280 + 16711680.
constexpr int32_t kBlanco = 16777215;

// The family INI file of a temporary configuration folder, the Windows user
// "operador" and the database "VENTAS": sections OPERADOR_VENTAS….
class ConIni : public ::testing::Test {
protected:
    // The old database and program names are saved before a test can change them, and the current
    // theme starts at 0, so a value found there later was put there by the test.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ini_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_INI", dir_.path().toStdString() + "/");
        usuario_ = std::make_unique<testsupport::EnvGuard>("USER", "operador");
        baseAntes_ = database::gDBPrincipal().gDBName;
        // Written in mixed case while the INI sections say VENTAS, so the tests also rely on the
        // section name being built in upper case.
        database::gDBPrincipal().gDBName = "Ventas";
        programaAntes_ = database::NombreEjecutable();
        session::TemaActual() = 0;
    }
    // Restores the globals changed by SetUp or by the test itself, such as the program name;
    // otherwise the next test would run with them.
    void TearDown() override {
        database::gDBPrincipal().gDBName = baseAntes_;
        database::NombreEjecutable() = programaAntes_;
        session::TemaActual() = 0;
    }
    // Replaces the whole file on each call, so entries from an earlier call are gone. The file is
    // closed when f leaves scope, which flushes it before AplicarSkin reads it. A failed ASSERT
    // here leaves this helper but not the calling test.
    void EscribeIni(const std::string& contenido) {
        QFile f(dir_.filePath(QStringLiteral("ZT471ko.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido.c_str());
    }
    // Leaves a file with nothing but the style, so font and size fall back to their defaults.
    void Estilo(const std::string& n) { EscribeIni("[OPERADOR_VENTASStyles]\nStyles=" + n + "\n"); }

    // Declared before the guards, so the folder outlives them when the members are destroyed in
    // reverse order.
    QTemporaryDir dir_;
    // Held by pointer because the guards can be made only in SetUp, once the folder is known to
    // exist.
    std::unique_ptr<testsupport::EnvGuard> ini_, usuario_;
    std::string baseAntes_, programaAntes_;
};

// A window with one control of each kind the theme knows.
struct VentanaMuestra {
    // Owns the controls below through Qt's parent links; the raw pointers are just handles and
    // must not be deleted.
    QDialog ventana;
    QLabel* etiqueta;
    QLineEdit* texto;        // a tinted back
    QLineEdit* textoBlanco;  // the default white back
    QComboBox* combo;
    QListWidget* lista;
    QCheckBox* check;
    QRadioButton* opcion;
    QPushButton* grabar;
    QPushButton* cancelar;
    QPushButton* otro;
    QTabWidget* pestanas;
    QGroupBox* marcoEnPestana;
    QCheckBox* checkEnPestana;
    QGroupBox* marco;
    QTreeWidget* vista;
    QTableWidget* grilla;
    controls::UtilBriv* barra;

    explicit VentanaMuestra(const char* nombre = "frmMuestra") {
        // The object name matters to the theme: "FrmMdi" gets the treatment of the main window.
        ventana.setObjectName(QLatin1String(nombre));
        etiqueta = new QLabel(QStringLiteral("Código"), &ventana);
        texto = new QLineEdit(&ventana);
        QPalette p = texto->palette();
        // A back other than white, so that the theme replaces it. The box next to it keeps the
        // default white and shows the exception.
        p.setColor(QPalette::Base, QColor(255, 255, 200));
        texto->setPalette(p);
        textoBlanco = new QLineEdit(&ventana);
        combo = new QComboBox(&ventana);
        lista = new QListWidget(&ventana);
        check = new QCheckBox(QStringLiteral("Activo"), &ventana);
        opcion = new QRadioButton(QStringLiteral("Todos"), &ventana);
        grabar = new QPushButton(QStringLiteral("&Grabar"), &ventana);
        cancelar = new QPushButton(QStringLiteral("&Volver"), &ventana);
        // Marks the button as the cancel one through a property, so its role does not depend on
        // the caption.
        cancelar->setProperty("Cancel", true);
        otro = new QPushButton(QStringLiteral("&Buscar"), &ventana);
        pestanas = new QTabWidget(&ventana);
        // Has no parent until addTab hands it to the tab widget. The check box sits two levels
        // below the page, inside a frame, so finding its tab takes a walk up through the parents
        // rather than a look at the direct one.
        auto* pagina = new QWidget;
        marcoEnPestana = new QGroupBox(QStringLiteral("Precios"), pagina);
        checkEnPestana = new QCheckBox(QStringLiteral("Con IVA"), marcoEnPestana);
        pestanas->addTab(pagina, QStringLiteral("General"));
        marco = new QGroupBox(QStringLiteral("Datos"), &ventana);
        vista = new QTreeWidget(&ventana);
        grilla = new QTableWidget(3, 3, &ventana);
        barra = new controls::UtilBriv(&ventana);
    }
};

TEST(TemaControles, TableOfQtClassesGivesTheSuiteKinds) {
    QWidget w;
    // The widgets are children of w and are freed with it. The plain QWidget covers the fallback
    // kind for a class the table does not know.
    const std::pair<QWidget*, TipoControl> casos[] = {
        {new QPushButton(&w), TipoControl::CommandButton}, {new QLabel(&w), TipoControl::Label},
        {new QLineEdit(&w), TipoControl::TextBox},         {new QCheckBox(&w), TipoControl::CheckBox},
        {new QRadioButton(&w), TipoControl::OptionButton}, {new QComboBox(&w), TipoControl::ComboBox},
        {new QListWidget(&w), TipoControl::ListBox},       {new QTabWidget(&w), TipoControl::SSTab},
        {new QTreeWidget(&w), TipoControl::ListView},      {new QTableWidget(&w), TipoControl::MSFlexGrid},
        {new QGroupBox(&w), TipoControl::Frame},           {new controls::UtilBriv(&w), TipoControl::UtilBriv},
        {new QWidget(&w), TipoControl::Otro},
    };
    for (const auto& [control, tipo] : casos)
        EXPECT_EQ(session::TipoDeControl(*control), tipo) << control->metaObject()->className();

    // A widget may name its kind itself.
    auto* arbol = new QTreeWidget(&w);
    // In lower case on purpose: the name is matched without regard to case, and it wins over
    // ListView, the kind the class alone would give.
    arbol->setProperty("TipoControl", "msflexgrid");
    EXPECT_EQ(session::TipoDeControl(*arbol), TipoControl::MSFlexGrid);
}

// Pins the rounding and the limits of the colour helpers, which the expected button colours in the
// window tests depend on.
TEST(TemaColores, MixDarknessAndSideBarStyle) {
    const int32_t boton4 = Rgb(218, 221, 224);
    // The factor is the weight of the second colour, applied to each part: red 218 × 0.45 + 46 ×
    // 0.55 = 123.4 gives 123, and blue 224 × 0.45 + 67 × 0.55 = 137.65 gives 138.
    EXPECT_EQ(session::MezclaColor(boton4, Rgb(46, 160, 67), 0.55f), Rgb(123, 187, 138));
    EXPECT_EQ(session::MezclaColor(boton4, Rgb(196, 57, 57), 0.55f), Rgb(206, 131, 132));
    EXPECT_EQ(session::MezclaColor(Rgb(0, 0, 0), Rgb(255, 255, 255), 0.0f), 0);
    EXPECT_EQ(session::MezclaColor(Rgb(0, 0, 0), Rgb(255, 255, 255), 1.0f), kBlanco);
    // 0.5 of 1 → 0.5, 0.5 of 3 → 1.5: ties go to the even neighbour.
    EXPECT_EQ(session::MezclaColor(Rgb(0, 0, 0), Rgb(1, 3, 5), 0.5f), Rgb(0, 2, 2));

    EXPECT_TRUE(session::EsColorOscuro(0));
    EXPECT_TRUE(session::EsColorOscuro(Rgb(38, 40, 42)));
    EXPECT_FALSE(session::EsColorOscuro(kBlanco));
    EXPECT_FALSE(session::EsColorOscuro(Rgb(140, 140, 140)));
    // The limit lies at 140: an even grey of 140 is no longer dark, but taking one off the red
    // alone makes it dark again.
    EXPECT_TRUE(session::EsColorOscuro(Rgb(139, 140, 140)));

    // Themes 0 to 4 give the style one above their number; values on either side, such as -1, 5
    // and 7, fall back to style 2.
    const std::pair<int16_t, int16_t> estilos[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 2}, {-1, 2}, {7, 2}};
    for (const auto& [tema, estilo] : estilos) EXPECT_EQ(session::EstiloBarraSegunTema(tema), estilo) << tema;
}

TEST(TemaColores, ButtonRoles) {
    QWidget w;
    struct Caso {
        const char* titulo;
        bool cancel, porDefecto;
        int16_t rol;
    };
    // Role 1 is the primary button, 2 the cancel button and 0 a plain one. The Cancel property
    // beats a save caption ("Grabar" gives 2), and being the default raises "Buscar" from 0 to 1.
    // An ampersand inside a word, as in "Re&conectar", does not disturb the match.
    const Caso casos[] = {
        {"&Grabar", false, false, 1},   {"Aceptar", false, false, 1},  {"Re&conectar", false, false, 1},
        {"&Cancelar", false, false, 2}, {"Salir", false, false, 2},    {"Borrar todo", false, false, 2},
        {"Buscar", false, false, 0},    {"Buscar", true, false, 2},    {"Buscar", false, true, 1},
        {"Grabar", true, false, 2},     {"Cerrar", false, true, 1},
    };
    for (const auto& c : casos) {
        // Declared after its parent w, so it is destroyed first and w never tries to delete an
        // object on the stack.
        QPushButton b(QString::fromUtf8(c.titulo), &w);
        b.setProperty("Cancel", c.cancel);
        b.setDefault(c.porDefecto);
        EXPECT_EQ(session::RolBoton(b), c.rol) << c.titulo;
    }
}

using TemaVentana = ConIni;

// The theme applied to a sample window: (theme, control kind) → colours read
// back from the widgets' palettes.
TEST_F(TemaVentana, PaletteByThemeAndControlKind) {
    // The rows below are filled by position, so the order of these fields must match them; eight
    // values of one type swapped among themselves would still compile.
    struct Esperado {
        int32_t fondoFormulario, encabezado, edicion, texto, textoMarco, boton, lineas, lineasEncabezado;
        int16_t estiloBarra;
    };
    // Key 9 stands for a theme outside 0 to 4: it gets a palette of its own, not that of the
    // default theme 4.
    const std::map<int16_t, Esperado> temas = {
        {0, {Rgb(239, 245, 250), Rgb(214, 228, 240), Rgb(255, 255, 255), Rgb(34, 48, 62), Rgb(78, 94, 110),
             Rgb(216, 229, 242), Rgb(210, 222, 234), Rgb(184, 202, 218), 1}},
        {1, {Rgb(205, 208, 211), Rgb(184, 188, 192), Rgb(242, 243, 244), Rgb(0, 0, 0), Rgb(20, 20, 20),
             Rgb(218, 220, 222), Rgb(198, 202, 206), Rgb(170, 176, 182), 2}},
        {2, {Rgb(242, 241, 225), Rgb(220, 218, 200), Rgb(255, 255, 244), Rgb(58, 56, 46), Rgb(95, 92, 76),
             Rgb(224, 221, 205), Rgb(212, 208, 188), Rgb(188, 184, 164), 3}},
        {3, {Rgb(238, 238, 244), Rgb(222, 222, 232), Rgb(255, 255, 255), Rgb(48, 48, 62), Rgb(86, 86, 104),
             Rgb(220, 220, 232), Rgb(210, 210, 222), Rgb(188, 188, 206), 4}},
        {4, {Rgb(235, 236, 238), Rgb(218, 220, 222), Rgb(255, 255, 255), Rgb(42, 44, 46), Rgb(88, 90, 92),
             Rgb(218, 221, 224), Rgb(210, 212, 214), Rgb(188, 192, 196), 5}},
        {9, {Rgb(244, 245, 247), Rgb(232, 235, 239), Rgb(255, 255, 255), Rgb(38, 42, 46), Rgb(86, 90, 96),
             Rgb(224, 229, 234), Rgb(214, 219, 224), Rgb(190, 198, 206), 2}},
    };
    // Tabs and the controls placed on them take the button face colour in each theme tested, so it
    // is read once outside the loop.
    const int32_t caraBoton = session::ColorCaraBoton();
    auto color = [](const QWidget* w, QPalette::ColorRole rol) { return ColorSuite(w->palette().color(rol)); };

    for (const auto& [tema, e] : temas) {
        SCOPED_TRACE("tema " + std::to_string(tema));
        // A new window for each theme: a skinned one no longer has its original backs, and the
        // outcome would depend on the theme before.
        VentanaMuestra m;
        // The theme is given explicitly, so no INI file is needed, and it still becomes the
        // current theme.
        AplicarSkin(m.ventana, true, tema);
        EXPECT_EQ(session::TemaActual(), tema);

        // (control kind, what was read, expected)
        const std::tuple<const char*, int32_t, int32_t> filas[] = {
            {"Form back", color(&m.ventana, QPalette::Window), e.fondoFormulario},
            {"Label text", color(m.etiqueta, QPalette::WindowText), e.texto},
            {"TextBox back", color(m.texto, QPalette::Base), e.edicion},
            {"TextBox text", color(m.texto, QPalette::Text), e.texto},
            {"TextBox white back kept", color(m.textoBlanco, QPalette::Base), kBlanco},
            {"ComboBox back", color(m.combo, QPalette::Base), e.edicion},
            {"ComboBox text", color(m.combo, QPalette::Text), e.texto},
            {"ListBox back", color(m.lista, QPalette::Base), e.edicion},
            {"ListBox text", color(m.lista, QPalette::Text), e.texto},
            {"CheckBox back", color(m.check, QPalette::Window), e.fondoFormulario},
            {"CheckBox text", color(m.check, QPalette::WindowText), e.texto},
            {"OptionButton back", color(m.opcion, QPalette::Window), e.fondoFormulario},
            {"OptionButton text", color(m.opcion, QPalette::WindowText), e.texto},
            {"CommandButton plain back", color(m.otro, QPalette::Button), e.boton},
            {"CommandButton primary back", color(m.grabar, QPalette::Button),
             session::MezclaColor(e.boton, Rgb(46, 160, 67), 0.55f)},
            {"CommandButton cancel back", color(m.cancelar, QPalette::Button),
             session::MezclaColor(e.boton, Rgb(196, 57, 57), 0.55f)},
            {"CommandButton text", color(m.otro, QPalette::ButtonText), 0},
            {"SSTab back", color(m.pestanas, QPalette::Window), caraBoton},
            {"SSTab text", color(m.pestanas, QPalette::WindowText), e.texto},
            {"Frame on a tab back", color(m.marcoEnPestana, QPalette::Window), caraBoton},
            {"CheckBox on a tab back", color(m.checkEnPestana, QPalette::Window), caraBoton},
            {"Frame back", color(m.marco, QPalette::Window), e.fondoFormulario},
            {"Frame text", color(m.marco, QPalette::WindowText), e.textoMarco},
            {"ListView back", color(m.vista, QPalette::Base), e.edicion},
            {"ListView text", color(m.vista, QPalette::Text), e.texto},
            {"MSFlexGrid back", color(m.grilla, QPalette::Base), e.edicion},
            {"MSFlexGrid text", color(m.grilla, QPalette::Text), e.texto},
            {"MSFlexGrid fixed back", color(m.grilla->horizontalHeader(), QPalette::Button), e.encabezado},
            {"MSFlexGrid fixed text", color(m.grilla->verticalHeader(), QPalette::ButtonText), e.texto},
            {"MSFlexGrid grid", ColorSuite(m.grilla->property("GridColor").value<QColor>()), e.lineas},
            {"MSFlexGrid fixed grid", ColorSuite(m.grilla->property("GridColorFixed").value<QColor>()),
             e.lineasEncabezado},
            {"UtilBriv style", m.barra->Theme(), e.estiloBarra},
        };
        for (const auto& [fila, leido, esperado] : filas) EXPECT_EQ(leido, esperado) << fila;

        // Without this flag a child widget's window colour would sit in the palette without being
        // painted, which is what makes the labels transparent.
        EXPECT_TRUE(m.ventana.autoFillBackground());
        EXPECT_FALSE(m.etiqueta->autoFillBackground()) << "labels become transparent";
        EXPECT_TRUE(m.otro->isFlat());
        // The white box gets the border and the flat look as well; just its colour is exempt.
        EXPECT_EQ(m.textoBlanco->property("BorderStyle").toInt(), 1);
        EXPECT_EQ(m.textoBlanco->property("Appearance").toInt(), 0);
        EXPECT_EQ(m.combo->property("Appearance").toInt(), 0);
    }
}

// No INI file exists here, so font, size and theme come from the defaults. SetUp left the current
// theme at 0, so the 4 can only come from AplicarSkin.
TEST_F(TemaVentana, WithoutIniEntriesSegoeUi9Theme4AndStyle5) {
    VentanaMuestra m;
    AplicarSkin(m.ventana);
    EXPECT_EQ(session::TemaActual(), 4);
    EXPECT_EQ(ColorSuite(m.ventana.palette().color(QPalette::Window)), Rgb(235, 236, 238));
    // The list type is spelled out because the pointers have different classes and no common type
    // could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{m.etiqueta, m.texto, m.combo, m.grabar, m.grilla, m.marco}) {
        // family() returns the name that was requested, so the check holds on a machine without
        // that font.
        EXPECT_EQ(w->font().family().toStdString(), "Segoe UI") << w->metaObject()->className();
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 9.0);
    }
    EXPECT_EQ(m.barra->Theme(), 5);
    // Theme 4, flat: save green, cancel red, any other button grey, all with black text.
    EXPECT_EQ(ColorSuite(m.grabar->palette().color(QPalette::Button)), Rgb(123, 187, 138));
    EXPECT_EQ(ColorSuite(m.cancelar->palette().color(QPalette::Button)), Rgb(206, 131, 132));
    EXPECT_EQ(ColorSuite(m.otro->palette().color(QPalette::Button)), Rgb(218, 221, 224));
    for (QPushButton* b : {m.grabar, m.cancelar, m.otro}) EXPECT_EQ(ColorSuite(b->palette().color(QPalette::ButtonText)), 0);
}

TEST_F(TemaVentana, IniFontSizeAndStylesOutsideTheTable) {
    // 6.5 rounds to the even 6, so the three values all miss the table and get the fallback
    // palette with bar style 2.
    for (const char* estilos : {"7", "-1", "6.5"}) {
        SCOPED_TRACE(estilos);
        // The spaces around the font name are deliberate: the name must arrive trimmed.
        EscribeIni(std::string("[OPERADOR_VENTASFont]\nFont= DejaVu Sans \n[OPERADOR_VENTASFontSize]\nFontSize=10.5\n"
                               "[OPERADOR_VENTASStyles]\nStyles=") + estilos + "\n");
        VentanaMuestra m;
        AplicarSkin(m.ventana);
        EXPECT_EQ(ColorSuite(m.ventana.palette().color(QPalette::Window)), Rgb(244, 245, 247));
        EXPECT_EQ(m.barra->Theme(), 2);
        EXPECT_EQ(m.texto->font().family().toStdString(), "DejaVu Sans");
        EXPECT_DOUBLE_EQ(m.texto->font().pointSizeF(), 10.5);
    }
    // 2.5 rounds to the even 2.
    Estilo("2.5");
    VentanaMuestra m;
    AplicarSkin(m.ventana);
    EXPECT_EQ(session::TemaActual(), 2);
    EXPECT_EQ(m.barra->Theme(), 3);
}

// White text needs a dark back to stay readable. A white label on a transparent back gets a black
// one, on a dark back it is left alone, and on a light back its text turns black. A label named
// lbltotal keeps its own colour.
TEST_F(TemaVentana, LabelsWithWhiteTextAndNamedExceptions) {
    Estilo("0");
    QDialog v;
    auto* total = new QLabel(QStringLiteral("0,00"), &v);
    total->setObjectName(QStringLiteral("lbltotal"));
    QPalette p = total->palette();
    p.setColor(QPalette::WindowText, QColor(200, 0, 0));
    total->setPalette(p);

    auto* blancaTransparente = new QLabel(QStringLiteral("A"), &v);
    // This palette is carried on to the next two labels: they inherit the white text and change
    // just the back, so the order of these blocks matters.
    p = blancaTransparente->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    blancaTransparente->setPalette(p);

    auto* blancaSobreOscuro = new QLabel(QStringLiteral("B"), &v);
    p.setColor(QPalette::Window, QColor(20, 30, 40));
    blancaSobreOscuro->setPalette(p);
    // Makes the label opaque, so its back counts; the label above has none and is treated as
    // transparent.
    blancaSobreOscuro->setAutoFillBackground(true);

    auto* blancaSobreClaro = new QLabel(QStringLiteral("C"), &v);
    p.setColor(QPalette::Window, QColor(230, 230, 230));
    blancaSobreClaro->setPalette(p);
    blancaSobreClaro->setAutoFillBackground(true);

    AplicarSkin(v);
    EXPECT_EQ(ColorSuite(total->palette().color(QPalette::WindowText)), Rgb(200, 0, 0));
    EXPECT_EQ(ColorSuite(blancaTransparente->palette().color(QPalette::WindowText)), kBlanco);
    EXPECT_EQ(ColorSuite(blancaTransparente->palette().color(QPalette::Window)), 0);
    EXPECT_TRUE(blancaTransparente->autoFillBackground());
    EXPECT_EQ(ColorSuite(blancaSobreOscuro->palette().color(QPalette::WindowText)), kBlanco);
    EXPECT_EQ(ColorSuite(blancaSobreOscuro->palette().color(QPalette::Window)), Rgb(20, 30, 40));
    // Plain black, not the theme's text colour, which for theme 0 would be Rgb(34, 48, 62).
    EXPECT_EQ(ColorSuite(blancaSobreClaro->palette().color(QPalette::WindowText)), 0);
}

// The name FrmMdi together with theme 1 takes a shorter path: a dark back instead of Rgb(205, 208,
// 211), the bar style, and no change to the text box colour, label font or button checked here.
TEST_F(TemaVentana, MainWindowInThemeOneOnlyGetsItsBackAndSideBars) {
    Estilo("1");
    VentanaMuestra m("FrmMdi");
    // Taken before the skin is applied, as the widgets are changed in place.
    const QPalette antes = m.texto->palette();
    const QFont fuenteAntes = m.etiqueta->font();
    AplicarSkin(m.ventana);
    EXPECT_EQ(ColorSuite(m.ventana.palette().color(QPalette::Window)), Rgb(38, 40, 42));
    EXPECT_EQ(m.barra->Theme(), 2);
    EXPECT_EQ(m.texto->palette().color(QPalette::Base), antes.color(QPalette::Base));
    EXPECT_EQ(m.etiqueta->font(), fuenteAntes);
    EXPECT_FALSE(m.otro->isFlat());
}

TEST_F(TemaVentana, FontsKeptForSymbolsLargeTitlesAndPirundel) {
    QDialog v;
    auto* simbolo = new QLabel(QStringLiteral("r"), &v);
    // Marlett draws symbols in place of letters, so another font would show a bare "r".
    simbolo->setFont(QFont(QStringLiteral("Marlett"), 10));
    auto* titulo = new QLabel(QStringLiteral("Artículos"), &v);
    titulo->setFont(QFont(QStringLiteral("Arial"), 14));
    auto* normal = new QLabel(QStringLiteral("Código"), &v);
    // At 12 points the font is replaced and at 14 it is kept, so the limit for large titles lies
    // between the two.
    normal->setFont(QFont(QStringLiteral("Arial"), 12));
    AplicarSkin(v);
    EXPECT_EQ(simbolo->font().family().toStdString(), "Marlett");
    EXPECT_EQ(titulo->font().family().toStdString(), "Arial");
    EXPECT_DOUBLE_EQ(titulo->font().pointSizeF(), 14.0);
    EXPECT_EQ(normal->font().family().toStdString(), "Segoe UI");

    // Under this program name the label keeps its font while its colours change. TearDown puts the
    // old name back.
    database::NombreEjecutable() = "PIRUNDEL";
    VentanaMuestra m;
    m.etiqueta->setFont(QFont(QStringLiteral("Arial"), 8));
    AplicarSkin(m.ventana);
    EXPECT_EQ(m.etiqueta->font().family().toStdString(), "Arial");
    EXPECT_EQ(ColorSuite(m.etiqueta->palette().color(QPalette::WindowText)), Rgb(42, 44, 46)) << "colours still change";
}

// With the flat look switched off, buttons keep their back and get a text colour of their own,
// Rgb(42, 42, 56), neither the black of the flat look nor the theme's Rgb(48, 48, 62).
TEST_F(TemaVentana, NotFlatOnlyButtonTextChanges) {
    Estilo("3");
    VentanaMuestra m;
    const QColor fondo = m.otro->palette().color(QPalette::Button);
    AplicarSkin(m.ventana, false);
    EXPECT_EQ(ColorSuite(m.otro->palette().color(QPalette::ButtonText)), Rgb(42, 42, 56));
    EXPECT_EQ(m.otro->palette().color(QPalette::Button), fondo);
    EXPECT_FALSE(m.otro->isFlat());
    EXPECT_FALSE(m.textoBlanco->property("Appearance").isValid());
}

TEST_F(TemaVentana, InstalledAsTheHookOfTheDataLayerWindows) {
    Estilo("2");
    // A copy of the hook, since auto drops the reference. It goes back at the end, or later tests
    // would find the theme still installed.
    auto anterior = database::GanchoAplicarSkin();
    session::InstalaTema();
    QDialog v;
    // Qualified on purpose: the plain name means the session function, which would bypass the hook
    // being tested.
    database::AplicarSkin(v);
    EXPECT_EQ(ColorSuite(v.palette().color(QPalette::Window)), Rgb(242, 241, 225));
    database::GanchoAplicarSkin() = anterior;
}

}  // namespace
