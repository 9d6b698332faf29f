// The FTP pieces that need no server: the taskbar's classification and the
// toast's placement and animation, listing lines, file times, the progress
// text, the attribute text, the listing's lookups, and the captions of the
// two notice forms at their font.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <cstdlib>
#include <ctime>

#include "items/pictures/ftp/cftp.h"
#include "items/pictures/ftp/dir_list.h"
#include "items/pictures/ftp/frm_main_ftp.h"
#include "items/pictures/ftp/notification.h"
#include "platform/ui/scripted_operator.h"
#include "platform/ui/twips.h"
#include "platform/util/regional.h"
#include "support/pictures.h"

namespace {

using namespace items::ftp;
using platform::ui::TwipsToPixels;

// ---- Taskbar and toast ----

TEST(BarraDeTareas, Clasificacion) {
    struct Caso {
        std::optional<Rectangulo> barra;
        UbicacionBarra esperada;
    };
    // Edges are left, top, right and bottom in pixels; the expected thickness is in twips, at 15
    // to the pixel. A bar from 1040 to 1080 is 40 pixels, so 600. The one that overhangs the
    // screen by 2 pixels is measured whole: 1082 - 1040 = 42, so 630.
    const Caso casos[] = {
        {Rectangulo{0, 1040, 1920, 1080}, {PosicionBarra::Abajo, 600}},
        {Rectangulo{-2, 1040, 1922, 1082}, {PosicionBarra::Abajo, 630}},
        {Rectangulo{1860, 0, 1920, 1080}, {PosicionBarra::Derecha, 900}},
        {Rectangulo{0, 0, 60, 1080}, {PosicionBarra::Izquierda, 900}},
        {Rectangulo{0, 0, 1920, 40}, {PosicionBarra::Arriba, 600}},
        {Rectangulo{0, 0, 600, 1080}, {PosicionBarra::Ninguna, 0}},         // right exactly 600
        {Rectangulo{1920, 1040, 3840, 1080}, {PosicionBarra::Ninguna, 0}},  // a second monitor
        {std::nullopt, {PosicionBarra::Abajo, 0}},                          // no taskbar
    };
    for (const Caso& c : casos) EXPECT_EQ(ClasificaBarra(c.barra), c.esperada);

    const QRect pantalla(0, 0, 1600, 1000);
    // Turns the optional bar into a list of edges so that cases compare in one line; an empty list
    // stands for no bar.
    const auto tira = [&](const QRect& disponible) {
        const auto b = BarraDeTareas(pantalla, disponible);
        return b ? std::vector<int>{b->left, b->top, b->right, b->bottom} : std::vector<int>{};
    };
    // QRect takes x, y, width and height. The bar is the strip of the screen left outside the
    // available area: here rows 960 to 1000 at full width.
    EXPECT_EQ(tira(QRect(0, 0, 1600, 960)), (std::vector<int>{0, 960, 1600, 1000}));
    EXPECT_EQ(tira(QRect(0, 30, 1600, 970)), (std::vector<int>{0, 0, 1600, 30}));
    EXPECT_EQ(tira(QRect(60, 0, 1540, 1000)), (std::vector<int>{0, 0, 60, 1000}));
    EXPECT_EQ(tira(QRect(0, 0, 1550, 1000)), (std::vector<int>{1550, 0, 1600, 1000}));
    EXPECT_EQ(tira(pantalla), std::vector<int>{});
}

// The toast is one shared instance: Notificacion() hands it out, loading a new one after an
// unload, and NotificacionCargada() tells whether it exists. Each test therefore has to leave none
// behind for the next.
class Toast : public ::testing::Test {
protected:
    void SetUp() override { guardia_ = std::make_unique<platform::ui::OperatorGuard>(op_); }
    void TearDown() override {
        // Asking first matters, because Notificacion() would load a toast just to have it deleted.
        // A test that ended with the toast unloaded skips this step.
        if (NotificacionCargada()) delete &Notificacion();
        EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    }
    // The toast's outer rectangle in twips: left, top, right, bottom.
    static std::vector<int> Borde(QWidget& f) {
        // QRect's right() and bottom() name the last pixel inside, so 1 is added to get the outer
        // edge. A frame ending at the right of a 1600-pixel screen has right() 1599, which gives
        // 1600 * 15 = 24000 twips.
        const QRect r = f.frameGeometry();
        return {r.left() * 15, r.top() * 15, (r.right() + 1) * 15, (r.bottom() + 1) * 15};
    }
    platform::ui::ScriptedOperator op_;
    // Declared after op_ so that it is destroyed before the operator it was built on.
    std::unique_ptr<platform::ui::OperatorGuard> guardia_;
};

TEST_F(Toast, SeUbicaJuntoALaBarra) {
    const QRect pantalla(0, 0, 1600, 1000);
    struct Caso {
        const char* nombre;
        QRect disponible;
        std::vector<int> borde;  // left, top, right, bottom in twips
    };
    // The 1600 by 1000 screen measures 24000 by 15000 twips, and the toast 6375 by 2190. The bar's
    // thickness moves one edge: the right bar takes 1600 - 1550 = 50 pixels, or 750 twips, so the
    // toast ends at 23250; the top bar takes 30 pixels, so it starts at 450.
    const Caso casos[] = {
        // Bottom bar of 40 pixels: the bottom edge 600 twips above the screen's, at the right.
        {"abajo", QRect(0, 0, 1600, 960), {24000 - 6375, 15000 - 600 - 2190, 24000, 15000 - 600}},
        // Left bar of 60 pixels: left edge at 900 twips, on the bottom.
        {"izquierda", QRect(60, 0, 1540, 1000), {900, 15000 - 2190, 900 + 6375, 15000}},
        {"derecha", QRect(0, 0, 1550, 1000), {24000 - 750 - 6375, 15000 - 2190, 24000 - 750, 15000}},
        {"arriba", QRect(0, 30, 1600, 970), {24000 - 6375, 450, 24000, 450 + 2190}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Fetched again in each round, since the shrinking at the end of the previous one
        // destroyed the toast.
        FrmNotificacionRecepcioon& t = Notificacion();
        // The 0 asks for the toast to be shown and the 1 further down for it to be shrunk away.
        // The 220 is the opacity out of 255, and 6375 by 2190 the size in twips.
        UbicarNotificacionEn(t, 0, 220, 5, 6375, 2190, pantalla, c.disponible);
        EXPECT_TRUE(t.isVisible());
        EXPECT_NEAR(t.windowOpacity(), 220.0 / 255, 0.01);
        EXPECT_TRUE(t.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(t.testAttribute(Qt::WA_ShowWithoutActivating));
        const std::vector<int> b = Borde(t);
        ASSERT_EQ(b.size(), 4u);
        // One pixel, 15 twips, of tolerance on each edge, for rounding between the two units.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[i], c.borde[i], 15) << i;
        // Shrinking: towards the bar, then the toast is unloaded.
        QPointer<FrmNotificacionRecepcioon> vigia(&t);
        // The toast is destroyed inside this call, so t dangles from here on. The QPointer clears
        // itself when its object dies, which lets the next check look at it without touching t.
        UbicarNotificacionEn(t, 1, 220, 5, 6375, 2190, pantalla, c.disponible);
        EXPECT_TRUE(vigia.isNull());
        EXPECT_FALSE(NotificacionCargada());
    }
}

TEST_F(Toast, SinBarraYConTamanosExtremos) {
    const QRect pantalla(0, 0, 1600, 1000);
    // No taskbar: bottom-right corner at the form's own size.
    FrmNotificacionRecepcioon& t = Notificacion();
    // Available area and screen are equal, so no strip is left over and the bar counts as a bottom
    // one of thickness 0. The size passed in is not applied: the form keeps its own 6285 by 1830.
    UbicarNotificacionEn(t, 0, 220, 5, 6375, 2190, pantalla, pantalla);
    EXPECT_EQ(t.frameGeometry().size(), platform::ui::RectTwips(0, 0, 6285, 1830).size());
    EXPECT_EQ(t.frameGeometry().bottomRight(), QPoint(1599, 999));

    // A second monitor's bar: the toast stays where it was, sized and on top.
    const QRect otro(1600, 0, 1600, 1000);
    // A known position to compare with. The bar of this screen starts at x = 1600 and is
    // classified as none, so the call may change the size but not the corner.
    t.move(100, 100);
    UbicarNotificacionEn(t, 0, 200, 5, 6375, 2190, otro, QRect(1600, 0, 1600, 960));
    EXPECT_EQ(t.frameGeometry().topLeft(), QPoint(100, 100));
    EXPECT_EQ(t.frameGeometry().height(), TwipsToPixels(2190));

    // A short toast grows away from the bar until it passes 1515 twips.
    const QRect abajo(0, 0, 1600, 960);
    UbicarNotificacionEn(t, 0, 220, 5, 6375, 1000, pantalla, abajo);
    // Counting up in fives from 1000, 1515 is not yet past the limit and 1520 is. The bottom edge
    // stays on the bar's top, pixel 960, so the growth goes upwards.
    EXPECT_EQ(t.frameGeometry().height(), TwipsToPixels(1520));
    EXPECT_EQ(t.frameGeometry().bottom() + 1, 960);
    // Shrinking a toast already below 520 twips unloads it at once.
    QPointer<FrmNotificacionRecepcioon> vigia(&t);
    UbicarNotificacionEn(t, 1, 220, 5, 6375, 500, pantalla, abajo);
    EXPECT_TRUE(vigia.isNull());
    // A toast never shown is loaded, shrunk unseen and unloaded.
    FrmNotificacionRecepcioon& nuevo = Notificacion();
    UbicarNotificacion(nuevo, 1, 220, 5, 6375, 2190);
    EXPECT_FALSE(NotificacionCargada());
}

TEST_F(Toast, LaBarraDeProgresoNoPasaDeSuMaximo) {
    FrmNotificacionRecepcioon& t = Notificacion();
    t.IniciaProgreso(510);
    t.AvanzaProgreso(255);
    EXPECT_EQ(t.pb->value(), 255);
    t.AvanzaProgreso(900);
    // QProgressBar ignores a value above its maximum, so without a clamp the bar would still show
    // 255 here.
    EXPECT_EQ(t.pb->value(), 510);
    // 6 << 32 does not fit the int range of QProgressBar. Both the total and the progress must be
    // scaled alike, so half the bytes gives half the bar, within 2 for rounding.
    t.IniciaProgreso(int64_t{6} << 32);  // 24 GiB: scaled into the bar's range
    t.AvanzaProgreso(int64_t{3} << 32);
    EXPECT_NEAR(t.pb->value(), t.pb->maximum() / 2, 2);
}

// Captions at the forms' own font fit their controls; pictures of both.
void CompruebaTextos(QWidget& w) {
    for (QLabel* l : w.findChildren<QLabel*>()) {
        // A wrapped label may spread its text over several lines, so the width of the text on one
        // line says nothing about whether it fits.
        if (l->wordWrap() || l->text().isEmpty()) continue;
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width()) << l->objectName().toStdString();
    }
}

TEST_F(Toast, LasFormasYSusTextos) {
    FrmNotificacionRecepcioon& t = Notificacion();
    EXPECT_EQ(t.windowTitle().toStdString(), "Recepcionando...");
    EXPECT_EQ(t.LblTitulo->text().toStdString(), "Recepcionando informacion de Puntos de Venta");
    CompruebaTextos(t);
    FrmMsg& m = MensajeFtp();
    EXPECT_EQ(m.windowTitle().toStdString(), "Skarvo");
    CompruebaTextos(m);
    EXPECT_FALSE(m.isVisible());
    // Sample texts of an upload in progress, set after the captions were checked, so they serve
    // the picture alone. grab() renders a widget that is not on screen, so neither form has to be
    // shown.
    t.setWindowTitle("||FTP Subiendo||");
    t.LblTitulo->setText("Subiendo 1 de 3");
    t.LblInfo->setText("Subiendo 0000000000000000000000123.jpg");
    t.LblProgreso->setText(".02 de .05 MB");
    t.IniciaProgreso(100);
    t.AvanzaProgreso(40);
    const QString carpeta = testsupport::CarpetaDeFotos();
    EXPECT_TRUE(t.grab().toImage().save(carpeta + "FrmNotificacionRecepcioon.png", "PNG"));
    EXPECT_TRUE(m.grab().toImage().save(carpeta + "FrmMsg.png", "PNG"));
}

// ---- Listing lines ----

TEST(LineasDeListado, MlsdListUnixYDos) {
    // The reference for Unix lines that give a time but no year: the date goes in the latest year
    // that does not put it in the future. Dec 30 23:59 becomes 2025, one day and one minute before
    // this instant.
    const int64_t ahora = 1767225600;  // 2026-01-01 00:00 UTC
    struct Caso {
        const char* linea;
        bool mlsd;
        // Left empty when the line must yield no entry.
        std::optional<std::string> nombre;
        bool carpeta = false;
        int64_t tamano = 0;
        int64_t unix = 0;  // last change, UTC
    };
    const Caso casos[] = {
        {"type=file;size=1234;modify=20240102030405;perm=r; foto 1.jpg", true, "foto 1.jpg", false, 1234, 1704164645},
        {"Type=dir;Modify=20240102030405; Fotos", true, "Fotos", true, 0, 1704164645},
        {"type=cdir; .", true, std::nullopt},
        {"type=pdir; ..", true, std::nullopt},
        {"size=3; sin-tipo", true, std::nullopt},
        {"type=file;size=5000000000;modify=20240102030405; grande.bin", true, "grande.bin", false, 5000000000LL, 1704164645},
        {"-rw-r--r--   1 owner    group        1234 Dec 30 23:59 con espacios .jpg", false, "con espacios .jpg", false, 1234, 1767139140},
        {"drwxr-xr-x   2 1000 1000 4096 Jan 02  2024 Fotos", false, "Fotos", true, 4096, 1704153600},
        {"lrwxrwxrwx 1 u g 7 Dec 31 10:00 enlace -> destino", false, "enlace", false, 7, 1767175200},
        {"-rw-r--r-- 1 u 12 Jun 01 10:00 sin-grupo", false, "sin-grupo", false, 12, 1748772000},  // not in the future: 2025
        {"01-02-24  03:04PM       <DIR>          Fotos", false, "Fotos", true, 0, 1704207840},
        {"01-02-24  03:04AM                 1234 foto.jpg", false, "foto.jpg", false, 1234, 1704164640},
        {"12-31-1999  12:00AM                 1 viejo.txt", false, "viejo.txt", false, 1, 946598400},
        {"total 8", false, std::nullopt},
        {"drwxr-xr-x 2 u g 4096 Jan 02 10:00 ..", false, std::nullopt},
        // What a hostile server may list: no entry for the folder or its
        // parent under another type, no name with a separator or a control
        // character, no size below 0 (nor one that is no number).
        {"type=file;size=1; .", true, std::nullopt},
        {"type=dir; ..", true, std::nullopt},
        {"type=file;size=1; ../fuera.jpg", true, std::nullopt},
        {"type=file;size=1; sub/foto.jpg", true, std::nullopt},
        {"type=file;size=1; ..\\fuera.jpg", true, std::nullopt},
        {"type=file;size=1; salto\x01.jpg", true, std::nullopt},
        {"type=file;size=-2; menos.jpg", true, std::nullopt},
        {"type=file;size=12a; letras.jpg", true, std::nullopt},
        {"type=file;size=99999999999999999999; enorme.jpg", true, std::nullopt},
        {"-rw-r--r-- 1 u g 12 Jan 02 10:00 sub/foto.jpg", false, std::nullopt},
        {"01-02-24  03:04AM                 12 ..\\fuera.jpg", false, std::nullopt},
        {"-rw-r--r-- 1 u g 99999999999999999999 Jan 02 10:00 enorme.jpg", false, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        // The MLSD reader takes no reference time, since its modify field carries the year. DOS
        // lines go through the other reader: month first, two or four year digits, and a 12-hour
        // clock where 03:04PM is 15:04 and 12:00AM is midnight.
        const auto e = c.mlsd ? LeeLineaMlsd(c.linea) : LeeLineaList(c.linea, ahora);
        // Fatal on a mismatch, so that the lines below do not read an entry or an expected name
        // that is absent.
        ASSERT_EQ(e.has_value(), c.nombre.has_value());
        if (!e) continue;
        EXPECT_EQ(e->nombre, *c.nombre);
        EXPECT_EQ(e->carpeta, c.carpeta);
        EXPECT_EQ(e->tamano, c.tamano);
        EXPECT_EQ(e->fileTime, FileTimeDesdeUnix(c.unix));
    }
}

TEST(LineasDeListado, Patrones) {
    // As in DOS, "*.*" also takes names without a dot.
    EXPECT_TRUE(CoincidePatron("sin-punto", "*.*"));
    EXPECT_TRUE(CoincidePatron("FOTO.JPG", "*.jpg"));
    EXPECT_FALSE(CoincidePatron("foto.png", "*.jpg"));
    EXPECT_TRUE(CoincidePatron("a1.txt", "a?.txt"));
    // The plus sign and the parentheses stand for themselves, so a matcher built on regular
    // expressions has to escape them.
    EXPECT_TRUE(CoincidePatron("a+b(1).txt", "a+b(?).txt"));
    // Runs of "*" and patterns that make a backtracking matcher give up.
    const std::string largo = std::string(3000, 'a') + "l" + std::string(3000, 'a');
    EXPECT_TRUE(CoincidePatron(largo, "*********l*******"));
    EXPECT_TRUE(CoincidePatron("l", "*********l*******"));
    EXPECT_FALSE(CoincidePatron(std::string(3000, 'a'), "*********l*******"));
    EXPECT_TRUE(CoincidePatron(std::string(2000, 'a') + "b", "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b"));
    // The costly case: with no final b, a matcher that tries each way of sharing out the letters
    // among the stars would take far too long before it could answer no.
    EXPECT_FALSE(CoincidePatron(std::string(2000, 'a'), "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b"));
    EXPECT_TRUE(CoincidePatron("ab", "a**b"));
    EXPECT_FALSE(CoincidePatron("a", "a?"));
    // The accented capital is outside ASCII, so folding case byte by byte would miss this match.
    EXPECT_TRUE(CoincidePatron("ÁRBOL.jpg", "árbol.*"));
}

// ---- Times, progress and attributes ----

class ZonaHoraria {
public:
    // Sets the process's time zone for the life of the object. The old value is copied before
    // setenv, which may invalidate the pointer from getenv, and tzset makes the C library read the
    // new one.
    explicit ZonaHoraria(const char* tz) {
        if (const char* v = std::getenv("TZ")) previa_ = v;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZonaHoraria() {
        // An unset TZ is put back as unset, because an empty value would not mean the same: it
        // selects UTC instead of the system's zone.
        if (previa_) setenv("TZ", previa_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previa_;
};

TEST(FechaLocalArchivo, DeUtcALaHoraDelPuesto) {
    platform::ui::ScriptedOperator op;
    platform::ui::OperatorGuard guardia(op);
    const int64_t t = FileTimeDesdeUnix(1704164645);  // 2024-01-02 03:04:05 UTC
    {
        ZonaHoraria utc("UTC");
        EXPECT_EQ(FechaLocalArchivo(t).ToSqlDateTime(), "2024-01-02T03:04:05");
        // 45293 is the day number of 2 January 2024, and the fraction is 3:04:05 over the day:
        // 11045 / 86400 = 0.127835648.
        EXPECT_NEAR(FechaLocalArchivo(t).Ole(), 45293.127835648, 1e-8);
    }
    {
        ZonaHoraria ar("America/Argentina/Buenos_Aires");
        EXPECT_EQ(FechaLocalArchivo(t).ToSqlDateTime(), "2024-01-02T00:04:05");
        // 1 January 1601 is day -109205.
        ZonaHoraria utc("UTC");
        // Taken in UTC so that the result is a whole day; a zone west of it would move midnight
        // into the day before. This inner zone ends first and restores Buenos Aires, then the
        // outer one restores the original.
        EXPECT_DOUBLE_EQ(FechaLocalArchivo(0).Ole(), -109205.0);
    }
    // A time out of range: its error number to the operator, and day 0.
    op.AnswerMsgBox(platform::ui::vbOK).Text("87");
    EXPECT_EQ(FechaLocalArchivo(-1).Ole(), 0.0);
    EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
}

TEST(MuestraMB, EnCadaConfiguracionRegional) {
    cFTP c;
    {
        platform::RegionalGuard r(platform::Regional::DeLocale("es_AR.UTF-8"));
        // Both amounts are far below a hundredth of a megabyte, and a number under one is written
        // without its leading zero.
        EXPECT_EQ(c.MuestraMB(255, 300), ",00 de ,00 MB");
        EXPECT_EQ(c.MuestraMB(5 * 1024 * 1024 + 512 * 1024, 20 * 1024 * 1024), "5,50 de 20,00 MB");
        // 5000 MB is 5242880000 bytes, more than a 32-bit int holds, hence the 64-bit operands.
        EXPECT_EQ(c.MuestraMB(int64_t{1234} * 1024 * 1024, int64_t{5000} * 1024 * 1024), "1.234,00 de 5.000,00 MB");
    }
    platform::RegionalGuard r(platform::Regional::C());
    EXPECT_EQ(c.MuestraMB(5 * 1024 * 1024 + 512 * 1024, int64_t{1234} * 1024 * 1024), "5.50 de 1,234.00 MB");
}

TEST(TextoAtributos, NueveLugares) {
    cDirItem e;
    e.Archive = true;
    // Nine places of three characters, 27 in all, with a dash where the attribute is off. One
    // operand has to be a std::string, as two literals cannot be added.
    EXPECT_EQ(TextoAtributos(e), " A " + std::string(" - ") + " - " + " - " + " - " + " - " + " - " + " - " + " - ");
    EXPECT_EQ(TextoAtributos(e).size(), 27u);
    cDirItem todo;
    todo.Archive = todo.Compressed = todo.Directory = todo.Hidden = todo.Normal = todo.Offline = todo.ReadOnly =
        todo.System = todo.Temporary = true;
    EXPECT_EQ(TextoAtributos(todo), " A  C  D  H  N  O  R  S  T ");
}

TEST(ListaDeEntradas, BusquedasYErrores) {
    cDirList l;
    EXPECT_EQ(l.Count(), 0);
    // Positions count from 1 in the order of adding. The two names differ in case alone and are
    // both accepted; an exact repeat is refused further down.
    l.Add(kAtributoNormal | kAtributoSoloLectura, {}, {}, {}, 10, "Foto.jpg");
    l.Add(kAtributoCarpeta, {}, {}, {}, 0, "foto.jpg");
    EXPECT_EQ(l.Count(), 2);
    EXPECT_TRUE(l.Item(1).ReadOnly && l.Item(1).Normal && !l.Item(1).Directory);
    EXPECT_TRUE(l.Item("foto.jpg").Directory);  // the exact name first
    EXPECT_EQ(&l.Item("FOTO.JPG"), &l.Item(1));  // else the first match
    // Runs an action and gives the number of the error it throws, or 0 if it throws none. Expected
    // here are 9 for a position outside 1 to Count(), 5 for a name that matches nothing and 457
    // for a repeated name.
    const auto numero = [](const std::function<void()>& f) -> long {
        try {
            f();
        } catch (const vb::Error& e) {
            return e.Number();
        }
        return 0;
    };
    EXPECT_EQ(numero([&] { l.Item(3); }), 9);
    EXPECT_EQ(numero([&] { l.Item(0); }), 9);
    EXPECT_EQ(numero([&] { l.Item("otro.jpg"); }), 5);
    EXPECT_EQ(numero([&] { l.Add(kAtributoNormal, {}, {}, {}, 1, "Foto.jpg"); }), 457);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

}  // namespace
