// A clerk's session at one item window on a real X display (session_walk.h):
// fixed seeds of the generated walk for both windows on their station's
// database and its sparse copy, and the sequences the walk once found, kept
// as fixed cases. A failure prints the seed, the shortest sequence found that
// still fails, and the differences by table and column.
//
// `make soak` runs the same walk for as many seeds as SOAK_MINUTES allow
// (QUENDARIL_SOAK_MINUTES here; the test exists only then).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include "items/window/walk/session.h"

namespace {

using namespace itemstest::paseo;
using T = Tipo;

// The failure, its seed and its shortest sequence, as a reader needs them.
std::string Informe(Sesion& s, uint64_t semilla, const std::vector<Accion>& plan, const Resultado& r,
                    double segundosReduccion) {
    std::ostringstream o;
    const Falla& f = *r.falla;
    o << "session walk failed: " << Nombre(s.Configuracion()) << ", seed " << semilla << ", action " << f.accion
      << " of " << plan.size() << " (" << f.clase << ")\n";
    for (const std::string& d : f.detalle) o << "  " << d << "\n";
    int corridas = 0;
    const std::vector<Accion> corta = s.Reduce(plan, f, segundosReduccion, &corridas);
    s.SigueTrasFallas(true);
    const Resultado otra = s.Corre(corta, 120);
    s.SigueTrasFallas(false);
    o << "shortest sequence found (" << corta.size() << " actions, " << corridas << " runs):\n";
    for (const Accion& a : corta) o << "  " << Literal(a) << ",\n";
    if (const std::optional<Falla> g = Sesion::Encuentra(otra, f)) {
        o << "which fails at action " << g->accion << ":\n";
        for (const std::string& d : g->detalle) o << "  " << d << "\n";
        o << "its steps:\n";
        for (const std::string& l : otra.registro) o << "  " << l << "\n";
    }
    return o.str();
}

// One station set-up and the range of seeds walked on it, each seed in a
// fresh window on a fresh copy of the database.
struct Semilla {
    Config config;
    uint64_t primera;
    uint64_t ultima;
    int acciones;
};

void PrintTo(const Semilla& s, std::ostream* os) {
    *os << Nombre(s.config) << " seeds " << s.primera << "-" << s.ultima;
}

class PaseoDeSesion : public testing::TestWithParam<Semilla> {};

// How long the suite spends making a failing seed's sequence short.
constexpr double kSegundosDeReduccion = 60;

TEST_P(PaseoDeSesion, CadaGrabacionSoloLoQueElEmpleadoHizo) {
    const Semilla& p = GetParam();
    int acciones = p.acciones;
    if (const char* n = std::getenv("QUENDARIL_PASEO_ACCIONES")) acciones = std::atoi(n);
    uint64_t primera = p.primera, ultima = p.ultima;
    if (const char* n = std::getenv("QUENDARIL_PASEO_SEMILLA")) primera = ultima = std::strtoull(n, nullptr, 10);
    // A sequence of one's own (the report's lines) in place of the seeds'.
    std::optional<std::vector<Accion>> propio;
    if (const char* archivo = std::getenv("QUENDARIL_PASEO_PLAN")) {
        std::ifstream f(archivo);
        std::stringstream texto;
        texto << f.rdbuf();
        propio = LeePlan(texto.str());
        ultima = primera;
    }
    // One failing seed is made short, within a bound; the others are listed
    // as they failed, so that a broad regression reports within the suite's
    // time.
    bool reducida = false;
    std::vector<std::string> otrasSemillas;
    for (uint64_t semilla = primera; semilla <= ultima; ++semilla) {
        Sesion s(p.config);
        const std::vector<Accion> plan = propio ? *propio : s.Plan(semilla, acciones);
        if (std::getenv("QUENDARIL_PASEO_SIGUE")) s.SigueTrasFallas(true);
        const Resultado r = s.Corre(plan);
        for (const Falla& f : r.otras) {
            std::cout << "also at action " << f.accion << " (" << f.clase << "):\n";
            for (const std::string& d : f.detalle) std::cout << "  " << d.substr(0, 600) << "\n";
        }
        std::cout << "walk " << Nombre(p.config) << " seed " << semilla << ": " << r.hechas << " actions ("
                  << r.omitidas << " not offered), " << r.grabaciones << " saves, " << r.segundos << " s\n";
        for (const auto& [donde, regla] : r.permitidas)
            std::cout << "  allowed: " << donde << " (" << regla << ")\n";
        if (std::getenv("QUENDARIL_PASEO_REGISTRO"))
            for (const std::string& l : r.registro) std::cout << "  " << l << "\n";
        if (r.falla && reducida) {
            const Falla& f = *r.falla;
            otrasSemillas.push_back("seed " + std::to_string(semilla) + ", action " + std::to_string(f.accion) + " (" +
                                    f.clase + "): " + (f.detalle.empty() ? std::string() : f.detalle[0].substr(0, 200)) +
                                    (f.detalle.size() > 1 ? " | " + f.detalle[1].substr(0, 200) : std::string()));
        } else if (r.falla) {
            s.SigueTrasFallas(false);
            ADD_FAILURE() << Informe(s, semilla, plan, r, std::getenv("QUENDARIL_PASEO_SIGUE") ? 0 : kSegundosDeReduccion);
            reducida = true;
        }
    }
    if (!otrasSemillas.empty()) {
        std::ostringstream o;
        o << "the walk failed at " << otrasSemillas.size() << " more seed(s) of " << Nombre(p.config)
          << " (not made short; QUENDARIL_PASEO_SEMILLA=<seed> runs one alone):\n";
        for (const std::string& x : otrasSemillas) o << "  " << x << "\n";
        ADD_FAILURE() << o.str();
    }
}

// Seeds 1 to 20 on each of the four station set-ups, each run short enough
// that together they stay within the suite's time.
std::vector<Semilla> Semillas() {
    constexpr int kAcciones = 40;
    const Config configuraciones[] = {
        {Estacion::Estandar, false, "es_AR.UTF-8", false},
        {Estacion::Estandar, true, "C", true},
        {Estacion::Retail, false, "es_AR.UTF-8", false},
        {Estacion::Retail, true, "C", true},
    };
    std::vector<Semilla> r;
    for (const Config& c : configuraciones) r.push_back({c, 1, 20, kAcciones});
    return r;
}

INSTANTIATE_TEST_SUITE_P(Semillas, PaseoDeSesion, testing::ValuesIn(Semillas()), [](const auto& info) {
    const Config& c = info.param.config;
    return std::string(c.estacion == Estacion::Retail ? "Retail" : "Estandar") + (c.dispersa ? "Dispersa" : "Demo");
});

// ---- The walk's keyboard and mouse ----

// Turns the event loop until `hecho` holds or `ms` pass.
template <class F>
bool EsperaQue(F hecho, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!hecho() && t.elapsed() < ms) QTest::qWait(10);
    return hecho();
}

// A widget of its own shown on the display, its window the active one.
void MuestraActiva(QWidget& w, QSize tamano) {
    w.resize(tamano);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// A key pressed and held longer than the server's repeat delay (660 ms on
// the X servers the tests run on), then released: one character, as the
// walk's press meant, not one more for each repeat period of the wait.
TEST(TecladoDelPaseo, UnaTeclaRetenidaEscribeUnaVez) {
    QLineEdit campo;
    ASSERT_NO_FATAL_FAILURE(MuestraActiva(campo, QSize(300, 30)));
    campo.setFocus();
    testsupport::EntradaX x;
    x.SinRepeticion();
    x.Pulsa('q');
    ASSERT_TRUE(EsperaQue([&] { return !campo.text().isEmpty(); }));
    QTest::qWait(1500);
    x.Suelta('q');
    QTest::qWait(200);
    EXPECT_EQ(campo.text().toStdString(), "q");
}

// Counts a widget's presses and double clicks.
class Conteo : public QWidget {
public:
    int pulsaciones = 0, dobles = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++pulsaciones; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++dobles; }
};

// Clicks in a row on points next to each other are single clicks, however
// soon the caller sends the next; a double click asked for is one.
TEST(TecladoDelPaseo, ClicsSeguidosNoHacenDobleClic) {
    Conteo w;
    ASSERT_NO_FATAL_FAILURE(MuestraActiva(w, QSize(200, 100)));
    testsupport::EntradaX x;
    x.EspaciaClics(QApplication::doubleClickInterval(), QGuiApplication::styleHints()->mouseDoubleClickDistance());
    const QPoint p = w.mapToGlobal(QPoint(50, 50));
    for (const QPoint& q : {p, p + QPoint(1, 0), p, p + QPoint(0, 1)}) x.Clic(q);
    ASSERT_TRUE(EsperaQue([&] { return w.pulsaciones + w.dobles >= 4; }));
    QTest::qWait(100);
    EXPECT_EQ(w.dobles, 0);
    EXPECT_EQ(w.pulsaciones, 4);
    x.Clic(p, 1, 2);
    ASSERT_TRUE(EsperaQue([&] { return w.dobles >= 1; }));
    EXPECT_EQ(w.pulsaciones, 5);
    // Clicks on one control, one after another (a box that asks again):
    // single clicks too, each at a point of the control.
    const QRect boton(w.mapToGlobal(QPoint(40, 40)), QSize(80, 24));
    for (int i = 0; i < 4; ++i) x.ClicEn(boton);
    ASSERT_TRUE(EsperaQue([&] { return w.pulsaciones + w.dobles >= 9; }));
    QTest::qWait(100);
    EXPECT_EQ(w.dobles, 1);
    EXPECT_EQ(w.pulsaciones, 9);
}

// ---- The sequences the walk found, kept as fixed cases ----

struct CasoFijo {
    const char* nombre;
    Config config;
    const char* plan;  // the actions as the walk's report writes them
};

void PrintTo(const CasoFijo& c, std::ostream* os) { *os << c.nombre; }

class PaseoFijo : public testing::TestWithParam<CasoFijo> {};

TEST_P(PaseoFijo, SinFalla) {
    Sesion s(GetParam().config);
    const std::vector<Accion> plan = LeePlan(GetParam().plan);
    ASSERT_FALSE(plan.empty());
    const Resultado r = s.Corre(plan);
    EXPECT_EQ(r.delPlan, static_cast<int>(plan.size()));
    if (std::getenv("QUENDARIL_PASEO_REGISTRO") && !r.falla)
        for (const std::string& l : r.registro) std::cout << "  " << l << "\n";
    if (r.falla) {
        std::ostringstream o;
        o << GetParam().nombre << " failed at action " << r.falla->accion << " (" << r.falla->clase << "):\n";
        for (const std::string& d : r.falla->detalle) o << "  " << d << "\n";
        for (const std::string& l : r.registro) o << "  " << l << "\n";
        ADD_FAILURE() << o.str();
    }
}

const Config kEstandar{Estacion::Estandar, false, "es_AR.UTF-8", false};
const Config kEstandarDispersa{Estacion::Estandar, true, "C", true};
const Config kRetail{Estacion::Retail, false, "es_AR.UTF-8", false};
const Config kRetailDispersa{Estacion::Retail, true, "C", true};
const Config kRetailMantener{Estacion::Retail, false, "C", true};
const Config kRetailDispersaAr{Estacion::Retail, true, "es_AR.UTF-8", false};
const Config kEstandarMantener{Estacion::Estandar, false, "C", true};
const Config kEstandarDispersaAr{Estacion::Estandar, true, "es_AR.UTF-8", false};

// 10 loaded, a mark-up typed in the MAYORISTAS row of the sale grid (which
// prices the row), then a list price: the new cost takes the row's mark-up
// from its price again, and the save stores it as the row shows it.
const char* const kMarkupYPrecioDeLista =
    R"({T::Carga, "10", 0, 0, true}, {T::Edicion, "ventaMarkup", 1, 0, true},
        {T::Edicion, "precio", 827797, 109010, false}, {T::Grabar, "", 141014, 213645, true})";

// Keeping the values on the sparse copy: a new article with a freight of 9
// and no list price, saved, loaded and saved, then F3 and F2 (saved as 20).
const char* const kCadenaMantenidaEnUnNuevo =
    R"({T::Nuevo, "", 655304, 289468, true}, {T::Edicion, "flete", 652940, 566356, true},
        {T::Grabar, "", 1005192, 217464, true}, {T::Carga, "", 2, 561141, true}, {T::Grabar, "", 564464, 337852, false},
        {T::Nuevo, "", 895662, 220006, true}, {T::Grabar, "", 998198, 674300, false})";

const CasoFijo kCasosFijos[] = {
    // 19 saved from the "Datos" tab, then 14 loaded and saved unedited: all
    // of 14's sale-list rows were deleted without a word.
    {"VentasDeOtroArticuloTrasGrabarEnDatos", kRetail,
     R"({T::Carga, "19", 0, 0, true}, {T::Pestana, "Datos", 0, 0, true}, {T::Grabar, "", 0, 0, true},
        {T::Carga, "14", 0, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // 102 saved unedited, loaded again: "Código 3" held 25 blanks and took
    // no typing after a click.
    {"CodigoDeBarrasVacioTrasGrabar", kEstandar,
     R"({T::Carga, "102", 0, 0, true}, {T::Grabar, "", 0, 0, true}, {T::Carga, "102", 0, 0, true},
        {T::Edicion, "barras", 4, 0, true})"},
    // A new article saved, loaded again by its code: "Código 3" held 25
    // blanks and took no typing after a click.
    {"CodigoDeBarrasDeUnNuevoTrasGrabar", kEstandar,
     R"({T::Nuevo, "", 1, 0, true}, {T::Grabar, "", 0, 0, true}, {T::Carga, "", 0, 0, true},
        {T::Edicion, "barras", 4, 0, true})"},
    // The same after an article made by quick creation (a long new code).
    {"CodigoDeBarrasDeUnaAltaRapida", kEstandar,
     R"({T::AltaRapida, "", 1, 1, true}, {T::Carga, "", 0, 0, true}, {T::Edicion, "barras", 4, 0, true})"},
    // 113 loaded by its bar code, a sub-tab clicked: leaving its bar-code
    // field fetched a picture.
    {"DescargaAlCambiarDePestana", kEstandar,
     R"({T::CargaBarras, "113", 2, 641689, true}, {T::Pestana, "", 845065, 224423, false})"},
    // The pallet (no bar code, no picture), Tab across the pages: the
    // picture panel's box asked "Ingrese el codigo de barras".
    {"PreguntaAlTabular", kEstandar, R"({T::Carga, "25", 0, 0, true}, {T::Tabulado, "", 60, 0, true})"},
    // A mark-up typed in the sale grid, a tab clicked, F2: the mark-up was
    // not stored.
    {"MarkupAntesDeOtraPestana", kRetail,
     R"({T::Carga, "11", 0, 456886, false}, {T::Edicion, "ventaMarkup", 169059, 125296, true},
        {T::Pestana, "", 744041, 47884, true}, {T::Grabar, "", 929185, 1005629, false})"},
    // F2 from the freight tab's code search, then F3: the search box stayed
    // over the new article's fields.
    {"BusquedaDelFleteTrasGrabar", kRetail,
     R"({T::Pestana, "", 466900, 66407, true}, {T::Grabar, "", 607070, 851113, true},
        {T::Nuevo, "", 240566, 301916, true})"},
    // F2 with the freight tab's supplier focused: the key's release opens its
    // code search over the cleared window. The clerk's click in the article
    // code left the box open over the article loaded next, and the click in
    // its stock field went to the box's list.
    {"BusquedaDelFleteSobreOtroArticulo", kRetail,
     R"({T::Pestana, "", 578798, 904636, true}, {T::Grabar, "", 358208, 666556, false},
        {T::Carga, "117", 1, 539936, true}, {T::Edicion, "stock", 701885, 256432, true})"},
    // A list ticked on a new article not yet saved: the tick saves the
    // article, which is written whole.
    {"ListaDeUnNuevo", kRetailDispersa,
     R"({T::Carga, "ZZ-NUEVO", 0, 631487, false}, {T::Edicion, "descripcion", 1, 0, true},
        {T::Edicion, "unidad", 1, 0, true}, {T::Edicion, "lista", 541673, 56692, false})"},
    // A double click in a sale-grid cell after the lists tab: the typing went
    // to another control.
    {"TecleoTrasDobleClicEnLaGrilla", kRetailDispersaAr,
     R"({T::Carga, "121", 2, 970730, true}, {T::Edicion, "lista", 416603, 471133, true},
        {T::Pestana, "", 907080, 681715, true}, {T::Edicion, "ventaMarkup", 451538, 946823, false})"},
    // Two mark-ups typed one after the other in one row of the sale grid:
    // the second cell's first click, soon after the first cell's, was read
    // as a double click and the typing went to the description.
    {"DosPreciosSeguidosEnLaGrilla", kRetail,
     R"({T::Carga, "11", 0, 0, true}, {T::Edicion, "ventaMarkup", 30, 0, true},
        {T::Edicion, "ventaMarkup", 40, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // A freight edit, then Enter across the fields and another load.
    {"UtilidadTrasFlete", kRetail,
     R"({T::CargaBarras, "134", 0, 831279, true}, {T::Edicion, "flete", 535888, 333416, false},
        {T::Enters, "", 6, 200814, true}, {T::Carga, "104", 1, 639123, true})"},
    // Escape from the custom-fields grid, another article loaded and saved:
    // its "Garantia" was stored empty.
    {"PersonalizadoTrasEscape", kRetail,
     R"({T::Carga, "127", 2, 263008, true}, {T::Pestana, "", 106029, 954683, false}, {T::Flechas, "", 2, 153380, false},
        {T::Escape, "", 333092, 857167, false}, {T::Carga, "142", 2, 812231, true},
        {T::Grabar, "", 493284, 546084, false})"},
    // F3 in the supplier account with an article shown: the key's release
    // opens the code search there (function keys do), and the Esc that
    // closes it hands back an empty code: the clerk emptied the account,
    // and the next save stores that.
    {"CuentaTrasF3Negado", kRetailMantener,
     R"({T::Carga, "1", 0, 345504, true}, {T::Tabulado, "", 5, 490883, true}, {T::Nuevo, "", 102360, 627630, false},
        {T::CargaDescripcion, "TABLA-PINO", 0, 338048, true}, {T::Carga, "134", 3, 154931, true})"},
    // A freight typed on an article with a freight tariff: the tariff's
    // freight is what the save stores.
    {"FleteDeTarifa", kRetailMantener,
     R"({T::Carga, "140", 3, 810552, true}, {T::Edicion, "flete", 366779, 898196, true},
        {T::Grabar, "", 372064, 280181, false})"},
    // A list ticked while a low sale price typed in the grid stops the save
    // the tick runs: the list stays ticked, and F2 stores it.
    {"ListaMarcadaTrasGrabacionRechazada", kRetail,
     R"({T::CargaBarras, "10", 0, 255428, true}, {T::Edicion, "ventaPrecio", 176180, 339769, true},
        {T::Edicion, "lista", 192536, 454500, true}, {T::Grabar, "", 77905, 395908, false})"},
    // 8 shown with its two documents, 1 opened from the browse grid by
    // Enter, saved unedited: 8's documents were written for 1.
    {"DocumentosDelArticuloAnterior", kEstandar,
     R"({T::Carga, "8", 1, 508460, false}, {T::Pestana, "", 356193, 557207, false},
        {T::Enters, "", 7, 379540, true}, {T::Grabar, "", 0, 0, true})"},
    // A component of the kit changed its unit; the kit loaded and saved
    // unedited took its components' cost of today as its cost.
    {"CostoDelKitSinEdicion", kEstandar,
     R"({T::Carga, "9", 0, 0, true}, {T::Edicion, "unidad", 24769, 26565, true}, {T::Grabar, "", 0, 0, true},
        {T::Carga, "KIT-CANASTA", 0, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // A quick-created article's unit changed and changed back before the
    // save: the save writes no unit, and the walk expected both edits stored.
    {"UnidadDeVueltaALaGuardada", kEstandarDispersa,
     R"({T::AltaRapida, "", 612967, 1, true}, {T::Tabulado, "", 26, 677432, true},
        {T::Edicion, "unidad", 881791, 694827, true}, {T::Edicion, "unidad", 327742, 702770, true},
        {T::Carga, "123", 2, 232829, true})"},
    // Article 1's family changed to another one and back, then F2.
    {"FamiliaDeVueltaALaSuya", kEstandar,
     R"({T::Carga, "1", 0, 0, true}, {T::Edicion, "familia", 0, 0, true}, {T::Edicion, "familia", 1, 0, true},
        {T::Grabar, "", 0, 0, true})"},
    // CAMISA's description saved: its variant takes the new description
    // followed by its sex key, size and colour names.
    {"DescripcionDelPadreASusVariantes", kEstandar,
     R"({T::Carga, "CAMISA", 3, 484636, false}, {T::Edicion, "descripcion", 265932, 156951, false},
        {T::Grabar, "", 509466, 175270, true})"},
    // CAMISA saved unedited: its variant keeps its own columns (its sex key
    // among them) and takes the parent's others as they are.
    {"SinEdicionConVariantes", kEstandar, R"({T::Carga, "CAMISA", 0, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // CAMISA's cost saved: its variant takes the cost, its date and the
    // prices the cost gave the parent.
    {"CostoDelPadreASusVariantes", kEstandar,
     R"({T::Carga, "CAMISA", 2, 649756, true}, {T::Edicion, "costo", 319123, 366945, false},
        {T::Grabar, "", 109455, 323081, false})"},
    // Article 16 (a five-digit bar code): Tab to the "DV" button, Enter adds
    // the check digit to the bar code, F2 stores it.
    {"DigitoVerificadorConEnter", kEstandar,
     R"({T::Carga, "16", 0, 0, true}, {T::Pestana, "Mas Datos", 0, 0, true}, {T::Tabulado, "", 18, 0, true},
        {T::Enters, "", 1, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // CEM-40's purchase-list page: Enter on its button fills the new purchase
    // list's fields, which are no columns of the article; F2 writes nothing.
    {"ListaDeCompraConEnter", kEstandarMantener,
     R"({T::Carga, "CEM-40", 2, 5579, true}, {T::Pestana, "", 100167, 876453, true}, {T::Enters, "", 14, 932379, true},
        {T::Grabar, "", 128332, 481696, true})"},
    // A quantity of KIT-CANASTA's components changed: the component rows are
    // written again, and the automatic cost gives the cost and the prices.
    {"CantidadDeUnComponente", kEstandar,
     R"({T::Carga, "KIT-CANASTA", 0, 0, true}, {T::Edicion, "insumo", 3, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // Article 1's insurance edited, then Enter on "> 10000" and F2: the code
    // field holds a code no article uses, so the save writes a new article
    // with what the window shows; article 1 stays as stored.
    {"GrabarConCodigoLibre", kRetailDispersaAr,
     R"({T::Carga, "1", 2, 535512, true}, {T::Edicion, "seguro", 936943, 830501, true},
        {T::Tabulado, "", 33, 414380, true}, {T::Tabulado, "", 55, 425076, false}, {T::Enters, "", 6, 129712, false},
        {T::CargaDescripcion, "11", 3, 977212, true})"},
    // F3 refused in the family field of 18 opens its code search; the clerk
    // closes it with Esc before clicking the description, which empties the
    // family, and the save stores it empty.
    {"FamiliaVaciadaAlCerrarSuBusqueda", kEstandar,
     R"({T::Carga, "18", 3, 851576, true}, {T::Consulta, "", 624740, 2, true}, {T::Nuevo, "", 245918, 126835, false},
        {T::Edicion, "descripcion", 175277, 845868, false}, {T::Carga, "COC-MILANESA", 1, 646287, true})"},
    // 14's category lookup accepted with a click as it opened: nothing came
    // ticked, and the save before the next load deleted both its categories.
    {"CategoriasAceptadasTalCual", kEstandar,
     R"({T::Carga, "14", 0, 99483, false}, {T::Consulta, "", 567182, 2, true}, {T::Carga, "9", 2, 623374, true})"},
    // F2 with the freight tab's supplier focused opens its code search; Tab
    // through it, then F3 and a new article's description: the description
    // reached the freight field, whose Enter stopped on a run-time error.
    {"NuevoTrasTabular", kRetailDispersaAr,
     R"({T::Pestana, "", 930974, 558661, true}, {T::Grabar, "", 468934, 458738, true},
        {T::Tabulado, "", 30, 39194, true}, {T::Nuevo, "", 19757, 929751, true})"},
    // A bar code typed in "Código 4", F3 refused opens its unit's code search;
    // F2 with the box open saves nothing, and the Esc that closes it empties
    // the unit. The bar code stays on screen and the next save stores it.
    {"GrabarConLaBusquedaAbierta", kRetail,
     R"({T::CargaBarras, "136", 3, 418366, false}, {T::Grabar, "", 248150, 688144, false},
        {T::CargaBarras, "3", 2, 93047, false}, {T::Edicion, "barras", 120569, 743831, true},
        {T::Nuevo, "", 660269, 852200, true}, {T::AltaRapida, "", 560248, 1, true},
        {T::Grabar, "", 45553, 395415, true})"},
    // CEM-40 (no sale price, a margin): a discount typed moves the cost, and
    // the save prices the sale class from the margin; the field shows it first.
    {"DescuentoSobreVentaSinPrecio", kRetail,
     R"({T::Carga, "CEM-40", 3, 793270, true}, {T::Edicion, "costo", 48539, 497245, true},
        {T::Grabar, "", 931494, 421429, true})"},
    // A quick creation's values kept for a new article ("1 libre"): its sale
    // price shown without a margin; a list price typed moves the cost, and the
    // sale price follows the margin the kept price had over the kept cost.
    {"ListaSobreUnaVentaMantenida", kRetailDispersa,
     R"({T::AltaRapida, "", 161570, 1, true}, {T::Cancelar, "", 893128, 308578, true}, {T::Tabulado, "", 30, 937103, true},
        {T::Tabulado, "", 33, 429733, true}, {T::Enters, "", 5, 106245, false}, {T::Edicion, "precio", 256627, 240977, true})"},
    // REM01 deleted on the sparse copy: the articles under its code have no
    // default size there, so they are articles of their own and stay.
    {"BajaConCodigosDeVariantesSinTalle", kRetailDispersaAr,
     R"({T::Carga, "REM01", 2, 733667, true}, {T::Borrar, "", 462885, 517027, true})"},
    // BORRAR on an article a quotation names: refused, nothing changes.
    {"BajaDeUnArticuloCotizado", kEstandarMantener,
     R"({T::Carga, "IMP-1COLOR", 3, 1008589, false}, {T::Borrar, "", 347257, 69427, true})"},
    // 9 saved with its values kept, Enter twice into the sale grid's cell
    // editor, a sale list ticked, then the next load.
    {"ListaTrasGrabarManteniendo", kRetailMantener,
     R"({T::Carga, "9", 1, 440461, true}, {T::Grabar, "", 956743, 531631, true}, {T::Enters, "", 2, 384810, true},
        {T::Edicion, "lista", 468943, 895592, false}, {T::Carga, "COC-EMPANADA", 0, 235331, true})"},
    // 108 (price policy 1000): a click on "3: Mayorista", then typing: the
    // field takes the focus and refuses the typing by naming the policy;
    // nothing reaches the cost, and F2 stores nothing.
    {"PoliticaBloqueaElPrecio", kEstandar, R"({T::Politica, "108", 2, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // 103 loaded and saved unedited on the retail window: no picture, no
    // thumbnail, no path written.
    {"ImagenDeUnaGrabacionSinEdicion", kRetail, R"({T::Carga, "103", 0, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // 127's insurance typed with decimals: the prices its chain derives are
    // stored at the station's decimals, as the fields show them.
    {"PreciosALosDecimalesDeLaEstacion", kRetail,
     R"({T::Carga, "127", 0, 0, true}, {T::Edicion, "seguro", 3, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // A new article with no prices put in every sale list ("Sí"): its rows
    // there carry no price, never 0.
    {"ListasDeUnNuevoSinPrecios", kEstandar, R"({T::Nuevo, "", 1, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // Quick creation: a bar code with a wrong check digit, typed in its
    // window or as a new code in the item window, is refused with nothing stored.
    {"AltaRapidaConDigitoErrado", kEstandar, R"({T::AltaRapida, "", 1, 0, true})"},
    {"AltaRapidaConDigitoErradoDesdeElCodigo", kEstandar, R"({T::AltaRapida, "", 4, 1, true})"},
    // Quick creation without a margin: the article's margin stays empty, its
    // list rows take none; with one, the list rows keep it.
    {"AltaRapidaSinMargen", kEstandar, R"({T::AltaRapida, "", 5, 0, true})"},
    {"AltaRapidaSinMargenRetail", kRetail, R"({T::AltaRapida, "", 5, 0, true})"},
    {"AltaRapidaConMargen", kEstandar, R"({T::AltaRapida, "", 2, 0, true})"},
    // Quick creation at speed: the bar code, Enter and the description typed
    // in one go; every key shows in the description.
    {"AltaRapidaTecladoDesdeElCodigo", kEstandar, R"({T::AltaRapida, "", 9, 0, true})"},
    {"AltaRapidaTecladoDesdeElCodigoRetail", kRetail, R"({T::AltaRapida, "", 9, 0, true})"},
    // "12ab" in quick creation's cost is refused, not turned into nothing.
    {"AltaRapidaLetrasEnElCosto", kEstandar, R"({T::AltaRapida, "", 10, 0, true})"},
    // BORRAR on an article a purchase voucher uses (122), and on one with
    // lots (9, retail): refused by a message, nothing deleted.
    {"BorrarUnArticuloUsado", kEstandar, R"({T::Carga, "122", 0, 0, true}, {T::Borrar, "", 0, 0, true})"},
    {"BorrarUnArticuloUsadoRetail", kRetail, R"({T::Carga, "9", 0, 0, true}, {T::Borrar, "", 0, 0, true})"},
    // BORRAR on a new article nothing uses: it goes with all its own rows.
    {"BorrarUnArticuloSinUso", kEstandar,
     R"({T::Nuevo, "", 1, 0, true}, {T::Grabar, "", 0, 0, false}, {T::Carga, "", 0, 0, true},
        {T::Borrar, "", 0, 0, true})"},
    // A description typed with blanks inside and at its end is stored as typed.
    {"DescripcionConBlancoFinal", kEstandar,
     R"({T::Carga, "1", 0, 0, true}, {T::Edicion, "descripcion", 1, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // On the sparse copy keeping the values: a quick-created article (cost
    // 444,50) loaded and deleted, then F3 and F2: the new article showed
    // "0.00" in its class-1 price and stored the deleted article's cost there
    // and in every sale list.
    {"NuevoTrasBorrarSinValoresDelBorrado", kEstandarDispersa,
     R"({T::AltaRapida, "", 306344, 0, true}, {T::Carga, "", 3, 365639, false}, {T::Borrar, "", 970465, 666361, true},
        {T::Nuevo, "", 987402, 990440, true}, {T::Grabar, "", 0, 0, true})"},
    // The freight batch over a supplier's articles: each changes only its
    // insurance and what its chain derives (103 among them: no picture).
    {"LoteDeFlete", kRetail, R"({T::FleteLote, "", 0, 3, true})"},
    // On the sparse copy 135 has no insurance percentage; a discount typed
    // and F2: its insurance amount stays empty (it was stored as 0).
    {"SinSeguroNiImporteDeSeguro", kRetailDispersa,
     R"({T::Carga, "135", 3, 724541, false}, {T::Edicion, "costo", 312931, 718782, false},
        {T::Grabar, "", 592762, 537688, true})"},
    // A quick-created article (no insurance percentage) put in a list, then
    // saved on the way to another article: its insurance amount showed
    // "0,000" while its list row kept none.
    {"AltaRapidaSinSeguroEnUnaLista", kRetail,
     R"({T::AltaRapida, "", 447783, 1, false}, {T::Edicion, "costo", 219861, 79637, true},
        {T::Edicion, "lista", 540411, 649410, false}, {T::Nuevo, "", 796429, 127795, false},
        {T::CargaBarras, "14", 3, 112033, true})"},
    // BORRAR on CAMISA, whose one variant nothing uses: both go whole.
    {"BorrarUnArticuloConVariantes", kRetailMantener,
     R"({T::Carga, "CAMISA", 3, 734477, true}, {T::Borrar, "", 653082, 880426, true})"},
    // Keeping the values, 101 (with a picture) loaded and cancelled, then F3
    // and F2: the new article keeps 101's picture path, and its save writes
    // that picture and its thumbnails under the new code, as its own rows.
    {"NuevoConLaImagenMantenida", kEstandarDispersa,
     R"({T::Carga, "101", 0, 782199, true}, {T::Cancelar, "", 775036, 984673, true}, {T::Nuevo, "", 808843, 749679, true},
        {T::Grabar, "", 541975, 755140, false})"},
    // Keeping the values, BAR-AGUA500 (cost 520, margin 0) loaded and left, a
    // quick creation closed without a description, its family changed, then
    // F2: the class-1 price showed "0.00", and the save derived 520 from the
    // kept cost for the article and its sale lists.
    {"AltaRapidaManteniendoSinPrecioDelAnterior", kEstandarMantener,
     R"({T::Carga, "BAR-AGUA500", 2, 756736, true}, {T::AltaRapida, "", 480867, 1, false},
        {T::Edicion, "familia", 93641, 525983, true}, {T::CargaDescripcion, "5", 1, 637610, true})"},
    // Keeping the values, TAL-IMP13 loaded and saved, a quick creation refused
    // for its check digit, then F2 on the new article: its usual location
    // showed "B-01-01" and was stored empty.
    {"AltaRapidaManteniendoLaUbicacion", kRetailMantener,
     R"({T::Carga, "TAL-IMP13", 2, 1011876, true}, {T::AltaRapida, "", 1012429, 1, true},
        {T::Grabar, "", 359804, 563796, true})"},
    // Keeping the values, 140 loaded, then a new code typed by its
    // description and Tab through the fields (the prices give the class
    // margins), F3 and a save: the new article showed 140's margins
    // (40.00, 54.70 ...) and stored none.
    {"NuevoConLosMargenesMantenidos", kEstandarMantener,
     R"({T::Carga, "140", 2, 717683, true}, {T::CargaDescripcion, "7", 0, 262515, true},
        {T::Tabulado, "", 26, 280424, true}, {T::Nuevo, "", 75856, 462821, false},
        {T::CargaBarras, "128", 3, 21892, true})"},
    // On the sparse copy keeping the values, KIT-FIJ (no cost, no prices)
    // saved, then Tab to "Macar Todo" and Enter: its 16 sale lists ticked
    // show no cost and no prices, and F2 stored them with cost and prices 0.
    {"MarcarTodoSinPrecios", kEstandarDispersa,
     R"({T::Carga, "140", 0, 114659, true}, {T::CargaBarras, "5", 3, 707733, false},
        {T::Enters, "", 7, 671587, true}, {T::Pestana, "", 18267, 405561, false},
        {T::Tabulado, "", 49, 631074, true}, {T::Escape, "", 476683, 120301, true},
        {T::Carga, "KIT-FIJ", 2, 90938, true}, {T::Grabar, "", 254930, 174758, true},
        {T::Tabulado, "", 19, 830330, true}, {T::Consulta, "", 403885, 1, false},
        {T::Enters, "", 10, 583497, false}, {T::Grabar, "", 532329, 505480, false})"},
    // A new article (no cost, no prices), Tab to "Macar Todo" and Enter, F2
    // (not every sale list): its lists showed empty cells and stored 0.
    {"MarcarTodoEnUnNuevo", kEstandar,
     R"({T::Nuevo, "", 1, 0, true}, {T::Pestana, "Listas", 0, 0, true}, {T::Tabulado, "", 1, 0, true},
        {T::Enters, "", 1, 0, true}, {T::Grabar, "", 0, 0, false})"},
    // The same, F2 answered Yes to every sale list: the lists ticked keep
    // the rows their ticks wrote and the save completes.
    {"MarcarTodoEnUnNuevoYTodasLasListas", kEstandar,
     R"({T::Nuevo, "", 1, 0, true}, {T::Pestana, "Listas", 0, 0, true}, {T::Tabulado, "", 1, 0, true},
        {T::Enters, "", 1, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // The retail window's "Macar Todo" on 11 of the sparse copy (in no sale
    // list), F2: a row per list, its prices as the rows show them.
    {"MarcarTodoRetail", kRetailDispersa,
     R"({T::Carga, "11", 0, 0, true}, {T::Pestana, "Listas", 0, 0, true}, {T::Tabulado, "", 4, 0, true},
        {T::Enters, "", 1, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // On the sparse copy "FLAN" typed as a code (a new article), a sale list
    // ticked (its save refused: no description), a list price typed, F3, then
    // the save before the next load: the new sale row stores no list price
    // (class 1 is the purchase chain's); the walk compared it with the field.
    {"ListaMarcadaConPrecioTecleado", kRetailDispersaAr,
     R"({T::CargaDescripcion, "DUL-FLAN", 0, 264201, true}, {T::Edicion, "lista", 836421, 894612, true},
        {T::Edicion, "precio", 564928, 111836, false}, {T::Nuevo, "", 675693, 450658, true},
        {T::CargaBarras, "122", 3, 624675, true})"},
    // Keeping the values, 18 (perishable, 10 days) loaded by its bar code and
    // cancelled, F3 and F2: the new article keeps "Perecedero" ticked and the
    // length 10 in the measures field (a page not shown), while its days box
    // is emptied; the save stores the box's 0 days as the length, and the
    // walk compared it with the measures field.
    {"NuevoManteniendoElLargo", kEstandarMantener,
     R"({T::CargaBarras, "18", 2, 666278, false}, {T::Cancelar, "", 223301, 80793, true},
        {T::Nuevo, "", 698497, 759523, true}, {T::Politica, "4", 365779, 381884, true})"},
    // The same on the retail window, where the days box is every article's
    // length: the new article's empty box is stored as 0 days.
    {"NuevoManteniendoLosDiasRetail", kRetailMantener,
     R"({T::Carga, "18", 0, 0, true}, {T::Cancelar, "", 223301, 80793, true}, {T::Nuevo, "", 698497, 759523, true},
        {T::Grabar, "", 0, 0, true})"},
    // DUL-FLAN (insurance 0 %, no insurance amount) loaded, a discount typed
    // (4,5 in Dto4) and F2: the price chain resets both to 0, so its
    // insurance amount is stored as 0.
    {"DescuentoConSeguroEnCero", kRetail,
     R"({T::Carga, "DUL-FLAN", 2, 880408, true}, {T::Edicion, "costo", 334947, 338846, true},
        {T::Grabar, "", 92468, 716211, false})"},
    // On the sparse copy keeping the values, a new article saved, YERBA
    // loaded and edited, then a quick creation: the save on the way stored
    // YERBA's margin 0 while its field showed nothing.
    {"AltaRapidaManteniendoSinMargen", kRetailDispersa,
     R"({T::Edicion, "descripcion", 987766, 325776, true}, {T::Tabulado, "", 1, 879466, true},
        {T::Politica, "", 274952, 817595, true}, {T::Flechas, "", 7, 909119, false},
        {T::Nuevo, "", 339783, 272123, true}, {T::Pestana, "", 135745, 144262, true},
        {T::CargaDescripcion, "120", 0, 626239, false}, {T::Grabar, "", 124063, 320674, true},
        {T::Pestana, "", 932848, 637963, true}, {T::Consulta, "", 732241, 1, true},
        {T::Edicion, "unidad", 152085, 280085, true}, {T::Carga, "", 0, 311656, true},
        {T::CargaDescripcion, "2", 0, 203739, false}, {T::Edicion, "ventaMarkup", 367340, 635867, true},
        {T::Consulta, "", 608751, 0, true}, {T::Carga, "", 2, 135251, false},
        {T::Enters, "", 11, 608171, false}, {T::Tabulado, "", 40, 59526, true},
        {T::CargaDescripcion, "119", 0, 528845, false}, {T::Edicion, "familia", 835376, 304880, true},
        {T::Tabulado, "", 57, 73331, false}, {T::Edicion, "seguro", 52902, 49246, true},
        {T::Consulta, "", 138338, 2, false}, {T::Tabulado, "", 54, 35561, true},
        {T::Pestana, "", 854291, 461808, true}, {T::Pestana, "", 381748, 64748, false},
        {T::Tabulado, "", 6, 468705, false}, {T::AltaRapida, "", 1036085, 1, true})"},
    // Keeping the values, a quick creation closed without a description and
    // its cost refused, then F2: the new article showed the kept class 4 and
    // 5 prices and stored them 0.
    {"AltaRapidaManteniendoLosPrecios", kRetailMantener,
     R"({T::Pestana, "", 756796, 723288, true}, {T::Enters, "", 13, 672489, false},
        {T::AltaRapida, "", 967648, 1, false}, {T::Grabar, "", 39695, 192794, false})"},
    // On the sparse copy keeping the values: quick creation from a long code,
    // closed by F2, whose release reaches the unit (once it opened the unit's
    // code search, and the Esc that closed it emptied the unit: "Debe Informar
    // la Unidad!!!"). Then a bar code typed in "Código 1", a unit, and the
    // save before the next load: the bar code is stored as typed.
    {"CodigoDeBarrasTrasElAvisoDeLaUnidad", kRetailDispersa,
     R"({T::AltaRapida, "", 780037, 1, true}, {T::Edicion, "barras", 518042, 697978, true},
        {T::Edicion, "unidad", 230612, 84754, true}, {T::CargaDescripcion, "2", 3, 114344, true})"},
    // On the sparse copy keeping the values: 1 loaded, a freight amount typed
    // (class 2), "Macar Todo" by Enter, then a sale list's tick, which saves:
    // the new sale rows store classes 4 to 8 as the rows showed them and none
    // of classes 1 to 3, though the rows show the freight in class 2.
    {"FleteTecleadoYMarcarTodo", kRetailDispersa,
     R"({T::Carga, "1", 3, 509717, false}, {T::Edicion, "flete", 555900, 573296, true},
        {T::Pestana, "", 433156, 174821, false}, {T::Tabulado, "", 23, 148347, true},
        {T::Enters, "", 6, 20222, true}, {T::Edicion, "lista", 699418, 746429, false})"},
    // On the sparse copy keeping the values: quick creation from a long code,
    // left by Esc, which keeps its class 4 price on screen; a new code found
    // by its description, F2: the save of a new article empties classes 4 to 8.
    {"AltaTrasUnaAltaRapidaDejada", kRetailDispersa,
     R"({T::AltaRapida, "", 1018778, 1, true}, {T::CargaDescripcion, "COC-EMPANADA", 0, 884737, false},
        {T::Grabar, "", 376266, 504847, true})"},
    // 2's "DesMarcar Todo" by Enter, F2: its two sale lists' rows go.
    {"DesMarcarTodo", kEstandar,
     R"({T::Carga, "2", 0, 0, true}, {T::Pestana, "Listas", 0, 0, true}, {T::Tabulado, "", 2, 0, true},
        {T::Enters, "", 1, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // Keeping the values, CEM-40 (freight tariff "KG") loaded, a new code
    // typed by its description, F3 and a sale list ticked: the tick's save
    // stored the new article's tariff "KG" filled to 4 characters.
    {"TarifaDeFleteMantenidaEnUnaLista", kRetailMantener,
     R"({T::Carga, "CEM-40", 3, 154740, true}, {T::CargaDescripcion, "17", 2, 570766, true},
        {T::Nuevo, "", 367166, 224027, true}, {T::Edicion, "lista", 826932, 262316, false})"},
    // The same kind of new article saved by F2.
    {"TarifaDeFleteMantenidaConF2", kRetailMantener,
     R"({T::Carga, "CEM-40", 0, 0, true}, {T::CargaDescripcion, "17", 0, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // Keeping the values, BOLSA-T100 (cost worked out from its components)
    // loaded, a component's quantity typed, quick creation, which saves it
    // first: the components' cost became the list price and the price chain
    // ran from it (cost, its date, class 4 at the kept margin, the margin).
    {"CantidadDeInsumoConCostoAutomatico", kRetailMantener,
     R"({T::Politica, "BOLSA-T100", 251730, 626619, true}, {T::Edicion, "insumo", 58956, 1040529, true},
        {T::AltaRapida, "", 255236, 1, true})"},
    // Keeping the values, KIT-CANASTA (two categories) loaded and left, a
    // long new code taken from quick creation, F2: the new article's
    // category rows are the ones its field shows.
    {"CategoriasMantenidasTrasAltaRapida", kEstandarMantener,
     R"({T::Carga, "KIT-CANASTA", 3, 789909, false}, {T::AltaRapida, "", 248707, 1, false},
        {T::Nuevo, "", 926209, 180805, false}, {T::Grabar, "", 281739, 510567, true})"},
    // On the sparse copy keeping the values, F3, a description typed with a
    // blank at its end, then a click in it and 100 characters typed over it:
    // the click selects the text up to the blank, which stays, so the field
    // (100 wide) takes 99 of them. F2 stores what it shows.
    {"DescripcionLlenaSobreUnBlancoFinal", kRetailDispersa,
     R"({T::Nuevo, "", 348600, 340505, false}, {T::Edicion, "descripcion", 792745, 633196, true},
        {T::Edicion, "descripcion", 469553, 762226, false}, {T::Grabar, "", 0, 0, true})"},
    // On the sparse copy keeping the values, 9 loaded, "SUPER NORTE" ticked, a
    // mark-up typed in its row of the sale grid (group SUPER), the same list
    // unticked, F2: the untick's save removes the list's row, and the mark-up
    // typed in it goes with it.
    {"MarkupDeUnaListaDesmarcada", kRetailDispersa,
     R"({T::Carga, "9", 1, 852529, false}, {T::Edicion, "lista", 484823, 518141, true},
        {T::Edicion, "ventaMarkup", 539592, 52764, true}, {T::Edicion, "lista", 515776, 1004439, true},
        {T::Grabar, "", 730416, 822008, false})"},
    // The same with "SUPER NORTE" and "SUPER SUR" ticked, the group's mark-up
    // typed, "SUPER SUR" unticked: the untick's save stores the mark-up in
    // the list that stays.
    {"MarkupDelGrupoTrasDesmarcarUnaLista", kRetailDispersa,
     R"({T::Carga, "9", 1, 852529, false}, {T::Edicion, "lista", 1, 13, true}, {T::Edicion, "lista", 1, 14, true},
        {T::Edicion, "ventaMarkup", 539592, 0, true}, {T::Edicion, "lista", 4, 1, true},
        {T::Grabar, "", 730416, 822008, false})"},
    // Keeping the values, two freight batches, Tabs on to the freight tab's
    // "Fh Alta" and F2 there, then a click in the code field and a code typed:
    // the code went into "Fh Alta" as an empty date.
    {"CodigoTrasF2EnLaFechaDelFlete", kRetailMantener,
     R"({T::FleteLote, "", 967089, 715274, true}, {T::FleteLote, "", 72733, 872637, true},
        {T::Tabulado, "", 35, 208319, true}, {T::Grabar, "", 586525, 812832, true},
        {T::Politica, "KIT-FIJ", 644324, 1001023, true})"},
    // On the sparse copy keeping the values, a new article with a freight
    // of 9 and no list price saved (its list price stored 0), loaded and
    // saved again, then F3 and F2: the new article keeps list price 0.00 and
    // freight 9.00 with its cost showing 0.00, and the save's last pass works
    // its cost out of that chain: 9.
    {"CadenaMantenidaEnUnNuevo", kRetailDispersa, kCadenaMantenidaEnUnNuevo},
    // Keeping the values, 106 (price policy 1000) loaded, its policy's lookup
    // opened and left by Esc, F3 there (no New with an article on screen; the
    // key opens the field's code search), Esc to close it before typing a
    // stock field, which empties the policy, F2, then 106 loaded again: its
    // prices are no longer locked.
    {"PoliticaVaciadaPorEscEnSuBusqueda", kEstandarMantener,
     R"({T::Carga, "106", 3, 316491, false}, {T::Consulta, "", 523740, 0, false},
        {T::Nuevo, "", 652157, 825419, false}, {T::Edicion, "stock", 482301, 429845, true},
        {T::Politica, "106", 38661, 341067, true})"},
    // Keeping the values, 7 loaded, a sale list clicked, the browse tab
    // clicked, then a sale price to type: the browse list covers the sale
    // grid, so the clerk cannot reach its cell; F2.
    {"VentaTrasCambiarDePestana", kRetailMantener,
     R"({T::Carga, "7", 3, 33283, true}, {T::Edicion, "lista", 626464, 311789, false},
        {T::Pestana, "", 811435, 369963, false}, {T::Edicion, "ventaPrecio", 468620, 640080, true},
        {T::Grabar, "", 117957, 409503, true})"},
    // The same, then a row of the browse list opened by Enter and F2 on that
    // article: its save wrote 7's sale lists over its own.
    {"ListasDeOtroArticuloDesdeLaPlanilla", kRetailMantener,
     R"({T::Carga, "7", 3, 33283, true}, {T::Edicion, "lista", 626464, 311789, false},
        {T::Pestana, "Planilla", 0, 0, true}, {T::Flechas, "", 133, 0, true}, {T::Enters, "", 1, 0, true},
        {T::Grabar, "", 0, 0, true})"},
    // 136 on the sparse copy, "LISTA DELIVERY" ticked, a mark-up typed in its
    // row of the sale grid, the sale price edited, F2.
    {"MarkupTrasEditarElPrecio", kRetailDispersaAr,
     R"({T::Carga, "136", 1, 618944, true}, {T::Edicion, "lista", 898728, 117464, true},
        {T::Edicion, "ventaMarkup", 24320, 381355, false}, {T::Edicion, "precio", 911073, 658095, true},
        {T::Grabar, "", 42270, 743093, false})"},
    // The same without the mark-up: the row has no price and keeps no mark-up.
    {"SinMarkupTrasEditarElPrecio", kRetailDispersaAr,
     R"({T::Carga, "136", 1, 618944, true}, {T::Edicion, "lista", 898728, 117464, true},
        {T::Edicion, "precio", 911073, 658095, true},
        {T::Grabar, "", 42270, 743093, false})"},
    // A mark-up typed in a row that has a price, then a list price.
    {"MarkupDeUnaFilaConPrecioTrasElPrecioDeLista", kRetail, kMarkupYPrecioDeLista},
    // Keeping the values, CAJA-HERR (cost 17940.56, no prices) left for a
    // new code found by a description (CABLE), saved: its list and sale
    // prices stored 0. CABLE loaded and left for another new code (MAZA),
    // F2: the margin's check prices the sale class at the kept margin 0 over
    // the kept cost, the last pass takes the cost 0 from the list price 0.00
    // and the margin from that price over it: 100, stored without the price.
    {"MargenDeUnNuevoSobreElCostoDeSuCadena", kRetailMantener,
     R"({T::Carga, "CAJA-HERR", 0, 0, true}, {T::CargaDescripcion, "115", 0, 0, false}, {T::Grabar, "", 0, 0, true},
        {T::Carga, "CABLE", 0, 0, false}, {T::CargaDescripcion, "2", 0, 0, false}, {T::Grabar, "", 0, 0, true})"},
    // 103 (a picture found by its code) deleted, then typed again as a new
    // article and saved without a picture: its deletion had left the
    // pictures, which the new article's save removed.
    {"ImagenesDeUnArticuloBorrado", kEstandarDispersaAr,
     R"({T::Carga, "103", 0, 0, true}, {T::Borrar, "", 0, 0, true}, {T::Carga, "103", 0, 0, true},
        {T::Edicion, "descripcion", 0, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // The same on the retail window, whose new article's save leaves the
    // pictures alone: its deletion must take them.
    {"ImagenesDeUnArticuloBorradoRetail", kRetail,
     R"({T::Carga, "103", 0, 0, true}, {T::Borrar, "", 0, 0, true}, {T::Carga, "103", 0, 0, true},
        {T::Edicion, "descripcion", 0, 0, true}, {T::Grabar, "", 0, 0, true})"},
    // Quick creation twice with the same bar code: the second shows the
    // article the first made, and F2 updates it with the description and
    // cost typed over it (and the price they give), making no new one.
    {"AltaRapidaDeUnCodigoDeBarrasExistente", kRetailDispersaAr,
     R"({T::AltaRapida, "", 32900, 0, true}, {T::AltaRapida, "", 32899, 0, true})"},
    {"AltaRapidaDeUnCodigoDeBarrasExistenteEstandar", kEstandar,
     R"({T::AltaRapida, "", 32900, 0, true}, {T::AltaRapida, "", 32899, 0, true})"},
    // 107 (a price policy, three discounts of its own) shown, then a new
    // article keeping its values (no policy), a discount typed: showing the
    // prices tab put the supplier's empty discounts in their place and ran
    // the chain (cost 4028.78, the sale price at the margin 45: 5841.73)
    // before the discount's run, which kept that price and moved the margin.
    {"DescuentoDeUnNuevoTrasLaPestanaDePrecios", kRetailMantener,
     R"({T::Carga, "107", 0, 0, true}, {T::Escape, "", 0, 0, false}, {T::Nuevo, "", 0, 0, true},
        {T::Edicion, "costo", 3, 0, true})"},
    // 12 (base unit KG, its own KG to GR of 1000) given the base unit GR and
    // saved, while 19 shares KG to GR: the copy replaced 12's own row and
    // flagged it shared.
    {"EquivalenciaPropiaTrasCambiarLaUnidad", kRetail,
     R"({T::Carga, "12", 0, 0, true}, {T::Edicion, "unidad", 1026432, 0, true}, {T::Grabar, "", 0, 0, true})"},
};

INSTANTIATE_TEST_SUITE_P(Hallados, PaseoFijo, testing::ValuesIn(kCasosFijos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- Faults sown by the test: the walk must see each ----

// An article's code as the demo stores it: digits right-aligned, any other
// code left-aligned, 25 wide.
std::string Codigo25(const std::string& c) {
    const bool digitos = std::all_of(c.begin(), c.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    const std::string blancos(25 - c.size(), ' ');
    return digitos ? blancos + c : c + blancos;
}

// The condition of an article's row in sale list 1.
std::string VentaListaUno(const std::string& codigo) {
    return "IDARTICULO = '" + Codigo25(codigo) + "' AND TIPOLISTA = 'V' AND IDLISTA = '   1'";
}

// A sequence, a fault put into the database or the data folder after one of
// its actions (what a faulty save would have left), and the evidence the
// walk must report for it: each is a place where the walk once looked away
// (trailing blanks, row keys, files, values, empty amounts, allowances for
// any article, any list row, any button).
struct CasoSembrado {
    const char* nombre;
    Config config;
    const char* plan;
    size_t accion;
    std::function<void(Sesion&)> siembra;
    const char* firma;  // a piece of the signature the failure must carry
    size_t reportada;   // the action the failure must be reported at
    const char* clase = "cambio";  // the check that must report it
};

void PrintTo(const CasoSembrado& c, std::ostream* os) { *os << c.nombre; }

class PaseoSembrado : public testing::TestWithParam<CasoSembrado> {};

TEST_P(PaseoSembrado, ElPaseoLoVe) {
    const CasoSembrado& c = GetParam();
    Sesion s(c.config);
    s.SigueTrasFallas(true);
    s.Siembra(c.accion, c.siembra);
    const std::vector<Accion> plan = LeePlan(c.plan);
    ASSERT_FALSE(plan.empty());
    const Resultado r = s.Corre(plan);
    std::vector<Falla> fallas;
    if (r.falla) fallas.push_back(*r.falla);
    fallas.insert(fallas.end(), r.otras.begin(), r.otras.end());
    std::ostringstream informe;
    bool vista = false;
    for (const Falla& f : fallas) {
        informe << "  action " << f.accion << " (" << f.clase << "):";
        for (const std::string& x : f.firma) {
            informe << " [" << x << "]";
            if (f.accion == c.reportada && f.clase == c.clase && x.find(c.firma) != std::string::npos) vista = true;
        }
        informe << "\n";
    }
    if (std::getenv("QUENDARIL_PASEO_REGISTRO")) {
        std::cout << informe.str();
        for (const std::string& l : r.registro) std::cout << "  " << l << "\n";
    }
    EXPECT_TRUE(vista) << c.nombre << ": the walk did not report [" << c.firma << "] at action " << c.reportada
                       << "; it reported:\n" << informe.str();
    (void)c.accion;
}

std::function<void(Sesion&)> Sql(std::string sql) {
    return [sql](Sesion& s) { s.EjecutaEnLaBase(sql); };
}

// Keeping the values, KIT-CANASTA (categories 3 and 8) left for a long new
// code from quick creation, saved by F2 as 7799107487083.
const char* const kCategoriasDeUnaAlta =
    R"({T::Carga, "KIT-CANASTA", 3, 789909, false}, {T::AltaRapida, "", 248707, 1, false},
        {T::Nuevo, "", 926209, 180805, false}, {T::Grabar, "", 281739, 510567, true})";

// 1 loaded, Tab to "Macar Todo" on its lists and Enter, F2.
const char* const kMarcarTodoEnUno =
    R"({T::Carga, "1", 0, 0, true}, {T::Pestana, "Listas", 0, 0, true}, {T::Tabulado, "", 1, 0, true},
        {T::Enters, "", 1, 0, true}, {T::Grabar, "", 0, 0, true})";

const CasoSembrado kCasosSembrados[] = {
    {"BlancoFinalEnLaUbicacion", kEstandar, R"({T::Carga, "1", 0, 0, true}, {T::Grabar, "", 0, 0, true})", 1,
     Sql("UPDATE Quendaril SET Ubicacion_Habitual = RTRIM(Ubicacion_Habitual) + ' ' WHERE IDARTICULO = '" +
         Codigo25("1") + "'"),
     "QUENDARIL.UBICACION_HABITUAL", 1},

    {"ComponentesBajoOtrosRenglones", kEstandar, R"({T::Carga, "KIT-CANASTA", 0, 0, true}, {T::Grabar, "", 0, 0, true})",
     1, Sql("UPDATE V_MA_INSUMOS SET Renglon = Renglon + 100 WHERE IdArticulo = '" + Codigo25("KIT-CANASTA") + "'"),
     "V_MA_INSUMOS-", 1},

    {"FilaDePrecioBajoOtroID", kRetail, R"({T::Carga, "11", 0, 0, true}, {T::Grabar, "", 0, 0, true})", 1,
     Sql("UPDATE Tormiral SET ID = ID + 1000 WHERE IDARTICULO = '" + Codigo25("11") + "' AND TIPOLISTA = 'V'"),
     "TORMIRAL+", 1},

    {"ArchivoEnLaCarpetaDeDatos", kEstandar, R"({T::Carga, "1", 0, 0, true}, {T::Grabar, "", 0, 0, true})", 1,
     [](Sesion& s) { s.EscribeEnDatos("Imagenes/ImagenesWeb/1.jpg", "no picture"); }, "<DATA FOLDER>+", 1},

    {"DescripcionDistintaDeLaMostrada", kEstandar,
     R"({T::Carga, "1", 0, 0, true}, {T::Edicion, "descripcion", 3, 0, true}, {T::Grabar, "", 0, 0, true})", 2,
     Sql("UPDATE Quendaril SET DESCRIPCION = 'PASEO ' WHERE IDARTICULO = '" + Codigo25("1") + "'"),
     "valor QUENDARIL.DESCRIPCION", 2, "valor"},

    {"PrecioVacioACero", kEstandarDispersa, R"({T::Carga, "1", 0, 0, true}, {T::Grabar, "", 0, 0, true})", 1,
     Sql("UPDATE Quendaril SET PRECIO3 = 0 WHERE IDARTICULO = '" + Codigo25("1") + "' AND PRECIO3 IS NULL"),
     "QUENDARIL.PRECIO3", 1},

    {"UsuarioDeOtroArticulo", kEstandar, R"({T::Carga, "1", 0, 0, true}, {T::Grabar, "", 0, 0, true})", 1,
     Sql("UPDATE Quendaril SET usuario = 'ADMIN' WHERE IDARTICULO = '" + Codigo25("2") + "'"), "QUENDARIL.USUARIO", 1},

    {"EquivalenciaDeOtroArticulo", kEstandar, R"({T::Carga, "1", 0, 0, true}, {T::Grabar, "", 0, 0, true})", 1,
     Sql("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('" +
         Codigo25("2") + "', 'XX', 'XX', 1, 0)"),
     "S_TA_EQUIV+", 1},

    {"PrecioEnOtrasListas", kRetail,
     R"({T::Carga, "11", 0, 0, true}, {T::Edicion, "ventaMarkup", 30, 0, true}, {T::Grabar, "", 0, 0, true})", 2,
     Sql("UPDATE Tormiral SET PRECIO5 = ISNULL(PRECIO5, 0) + 1 WHERE IDARTICULO = '" + Codigo25("11") +
         "' AND TIPOLISTA = 'V'"),
     "TORMIRAL.PRECIO5", 2},

    // The row whose mark-up the new cost took from its price stored with the
    // mark-up typed before: not what the row showed.
    {"MarkupTecleadoTrasUnNuevoCosto", kRetail, kMarkupYPrecioDeLista, 3,
     Sql("UPDATE Tormiral SET UTILIDAD = 11.25 WHERE IDARTICULO = '" + Codigo25("10") +
         "' AND TIPOLISTA = 'V' AND IDLISTA = '   1'"),
     "valor TORMIRAL.UTILIDAD", 3, "valor"},

    {"OtraListaTrasUnaMarca", kRetailMantener,
     R"({T::Carga, "9", 1, 440461, true}, {T::Grabar, "", 956743, 531631, true}, {T::Enters, "", 2, 384810, true},
        {T::Edicion, "lista", 468943, 895592, false})",
     3,
     Sql("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA) VALUES ('  21', 'LISTA WEB', '" +
         Codigo25("9") + "', 'V')"),
     "TORMIRAL+", 3},

    {"OtraListaTrasUnaDesmarca", kRetail,
     R"({T::Carga, "9", 0, 0, true}, {T::Edicion, "lista", 0, 895592, true}, {T::Edicion, "lista", 0, 895592, true})", 2,
     Sql("DELETE FROM Tormiral WHERE " + VentaListaUno("9")),
     "TORMIRAL-", 2},
    {"CostoTrasEscEnLaBusquedaDeLaMarca", kRetail,
     R"({T::Carga, "1", 0, 0, true}, {T::Tabulado, "", 3, 0, true}, {T::Nuevo, "", 0, 0, false},
        {T::Escape, "", 0, 0, true}, {T::Grabar, "", 0, 0, true})",
     4, Sql("UPDATE Quendaril SET COSTO = COSTO + 1 WHERE IDARTICULO = '" + Codigo25("1") + "'"), "QUENDARIL.COSTO", 4},
    {"ComponenteAgregadoTrasUnaCantidad", kEstandar,
     R"({T::Carga, "KIT-CANASTA", 0, 0, true}, {T::Edicion, "insumo", 3, 0, true}, {T::Grabar, "", 0, 0, true})", 2,
     Sql("INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES ('" +
         Codigo25("KIT-CANASTA") + "', 99, '" + Codigo25("1") + "', 'UN', 1, 0)"),
     "V_MA_INSUMOS+", 2},

    // "Macar Todo" on 1 adds the rows of the lists it ticked, each as it
    // shows: not another value, not the removal of a list it had.
    {"OtroCostoEnUnaListaMarcada", kEstandar,
     kMarcarTodoEnUno,
     4,
     Sql("UPDATE Tormiral SET COSTO = COSTO + 1 WHERE IDARTICULO = '" + Codigo25("1") +
         "' AND TIPOLISTA = 'V' AND IDLISTA = '   6'"),
     "valor TORMIRAL.COSTO", 4, "valor"},
    {"ListaQuitadaAlMarcarTodo", kEstandar,
     kMarcarTodoEnUno,
     4,
     Sql("DELETE FROM Tormiral WHERE " + VentaListaUno("1")),
     "TORMIRAL-", 4},

    // Beside the rows "Macar Todo" rewrites as they show, a list already
    // ticked keeps what the button did not show: no blank added to a text,
    // no key changed, no 0 for an empty amount, no other amount.
    {"BlancoEnUnaListaYaMarcada", kEstandar,
     kMarcarTodoEnUno,
     4,
     Sql("UPDATE Tormiral SET NOMBRE = RTRIM(NOMBRE) + ' ' WHERE " + VentaListaUno("1")),
     "TORMIRAL.NOMBRE", 4, "cambio"},
    {"ListaYaMarcadaBajoOtraClave", kEstandar,
     kMarcarTodoEnUno,
     4,
     Sql("UPDATE Tormiral SET IDLISTA = '  99' WHERE " + VentaListaUno("1")),
     "TORMIRAL+", 4, "cambio"},
    {"CeroEnUnaListaYaMarcada", kEstandar,
     kMarcarTodoEnUno,
     4,
     Sql("UPDATE Tormiral SET PRECIO = 0 WHERE " + VentaListaUno("1")),
     "TORMIRAL.PRECIO", 4, "cambio"},
    {"OtroPrecioEnUnaListaYaMarcada", kEstandar,
     kMarcarTodoEnUno,
     4,
     Sql("UPDATE Tormiral SET PRECIO1 = COALESCE(PRECIO1, 0) + 1 WHERE " + VentaListaUno("1")),
     "valor TORMIRAL.PRECIO1", 4, "valor"},

    {"BotonQueEscribeOtroCampo", kEstandar,
     R"({T::Carga, "16", 0, 0, true}, {T::Pestana, "Mas Datos", 0, 0, true}, {T::Tabulado, "", 18, 0, true},
        {T::Enters, "", 1, 0, true}, {T::Grabar, "", 0, 0, true})",
     2, [](Sesion& s) { s.CadaBotonEscribe("Ubicacion_Habitual", "Z-99-99"); }, "QUENDARIL.UBICACION_HABITUAL", 4},

    // The new article's category rows: one under another category than its
    // field shows, or none at all.
    {"CategoriaDistintaDeLaMostrada", kEstandarMantener, kCategoriasDeUnaAlta, 3,
     Sql("UPDATE V_MA_ARTCATREL SET idcategoria = '1' WHERE IDArticulo = '" + Codigo25("7799107487083") +
         "' AND LTRIM(idcategoria) = '8'"),
     "valor V_MA_ARTCATREL", 3, "valor"},
    {"CategoriasMostradasSinGuardar", kEstandarMantener, kCategoriasDeUnaAlta, 3,
     Sql("DELETE V_MA_ARTCATREL WHERE IDArticulo = '" + Codigo25("7799107487083") + "'"), "valor V_MA_ARTCATREL", 3,
     "valor"},

    // The new article 20 that keeps list price 0.00 and freight 9.00 with its
    // cost showing 0.00: stored with that cost, not the 9 its chain gives.
    {"CostoDeUnNuevoFueraDeSuCadena", kRetailDispersa, kCadenaMantenidaEnUnNuevo, 6,
     Sql("UPDATE Quendaril SET COSTO = 0 WHERE IDARTICULO = '" + Codigo25("20") + "'"), "valor QUENDARIL.COSTO", 6,
     "valor"},
};

INSTANTIATE_TEST_SUITE_P(Sembrados, PaseoSembrado, testing::ValuesIn(kCasosSembrados),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- The soak: as many seeds as the minutes allow, both windows ----

// Each seed in one of eight station set-ups (window, database or its sparse
// copy, locale, keeping the values after a save), in turn; a run goes on past
// its failures, and each kind of failure is made short and reported once.
class Soak : public testing::Test {
public:
    void TestBody() override {
        const double minutos = std::atof(std::getenv("QUENDARIL_SOAK_MINUTES"));
        const auto hasta = std::chrono::steady_clock::now() + std::chrono::duration<double>(minutos * 60);
        uint64_t semilla = 1000;
        if (const char* n = std::getenv("QUENDARIL_SOAK_FIRST_SEED")) semilla = std::strtoull(n, nullptr, 10);
        const char* ventana = std::getenv("QUENDARIL_SOAK_WINDOW");
        int corridas = 0, acciones = 0, grabaciones = 0;
        std::vector<Falla> conocidas;
        std::vector<std::string> informes;
        while (std::chrono::steady_clock::now() < hasta) {
            const Config configs[] = {
                {Estacion::Estandar, false, "es_AR.UTF-8", false}, {Estacion::Retail, false, "es_AR.UTF-8", false},
                {Estacion::Estandar, true, "C", true},             {Estacion::Retail, true, "C", true},
                {Estacion::Estandar, false, "C", true},            {Estacion::Retail, false, "C", true},
                {Estacion::Estandar, true, "es_AR.UTF-8", false},  {Estacion::Retail, true, "es_AR.UTF-8", false},
            };
            const Config c = configs[semilla % 8];
            // SOAK_WINDOW=estandar or retail: the set-ups of one window only.
            if (ventana && Mayus(ventana) != (c.estacion == Estacion::Retail ? "RETAIL" : "ESTANDAR")) {
                ++semilla;
                continue;
            }
            Sesion s(c);
            s.SigueTrasFallas(true);
            const std::vector<Accion> plan = s.Plan(semilla, 400);
            const Resultado r = s.Corre(plan);
            ++corridas;
            acciones += r.hechas;
            grabaciones += r.grabaciones;
            std::cout << "soak seed " << semilla << " (" << Nombre(c) << "): " << r.hechas << " actions, "
                      << r.grabaciones << " saves, " << r.segundos << " s";
            std::vector<Falla> fallas;
            if (r.falla) fallas.push_back(*r.falla);
            fallas.insert(fallas.end(), r.otras.begin(), r.otras.end());
            std::cout << (fallas.empty() ? "" : ", " + std::to_string(fallas.size()) + " failure(s)") << "\n"
                      << std::flush;
            s.SigueTrasFallas(false);
            for (const Falla& f : fallas) {
                bool vista = false;
                for (const Falla& k : conocidas) vista = vista || k.Misma(f);
                if (vista) continue;
                conocidas.push_back(f);
                Resultado solo;
                solo.falla = f;
                const std::string informe = Informe(s, semilla, plan, solo, 300);
                std::cout << informe << std::flush;
                informes.push_back(informe);
            }
            ++semilla;
        }
        std::cout << "soak: " << corridas << " seeds, " << acciones << " actions, " << grabaciones << " saves, "
                  << conocidas.size() << " kinds of failure\n";
        for (const std::string& i : informes) ADD_FAILURE() << i;
    }
};

const bool kSoakRegistrado = [] {
    if (!std::getenv("QUENDARIL_SOAK_MINUTES")) return false;
    testing::RegisterTest("PaseoDeSesionSoak", "ComoHayTiempo", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> testing::Test* { return new Soak; });
    return true;
}();

}  // namespace
