// The window as a clerk uses it, offscreen: an article loaded, every field and
// grid cell visited with real keys, saved; nothing may change in the database
// that the user did not change. Every demo article, a table of price
// configurations, both locales; then one edit per field, which may change only
// that field's column and what derives from it.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <QPlainTextEdit>
#include <QTest>

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <set>
#include <iostream>
#include <sstream>

#include "controls/codesearch/code_search.h"
#include "items/costconfirm/frm_confirmar.h"
#include "database/db_dll.h"
#include "items/window/clerk_harness.h"
#include "items/window/clerk_rules.h"
#include "items/window/field_map.h"
#include "items/window/window_fixture.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "support/test_db.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

using itemstest::clerk::Cambio;
using itemstest::clerk::Cambios;
using itemstest::clerk::Empleado;
using itemstest::clerk::Fotografia;
using itemstest::clerk::Foto;

using itemstest::clerk::ArticulosDemo;

std::string NombreCaso(std::string s) {
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

bool Igual(const std::string& a, const std::string& b) { return platform::text::IEquals(a, b); }

// What a save writes by rule whatever the user did, with the rule; empty
// when the change is none of them.
std::string Regla(const Cambio& c) { return itemstest::clerk::ReglaGrabacionEstandar(c); }

// A class price moved by the margin and rounding round trip.
bool DerivaDePrecio(const Cambio& c) {
    return Igual(c.tabla, "Quendaril") && platform::text::IStartsWith(c.columna, "PRECIO") && c.columna.size() == 7;
}

// The changes that are neither a rule nor price drift; the price drift apart.
struct Resultado {
    std::vector<std::string> cambios, precios;
};
Resultado Clasifica(const std::vector<Cambio>& cambios) {
    Resultado r;
    for (const Cambio& c : cambios) {
        if (!Regla(c).empty()) continue;
        (DerivaDePrecio(c) ? r.precios : r.cambios).push_back(c.linea);
    }
    return r;
}

// What the rules wrote, each kind apart, by table and column (a row added
// or removed by table), printed with the test's output:
//   allowed: an empty field in its written form: Quendaril.PRECIO2 ('<null>' -> '0')
void InformaReglas(const std::vector<Cambio>& cambios) {
    std::map<std::string, std::map<std::string, std::string>> porRegla;
    for (const Cambio& c : cambios) {
        const std::string regla = Regla(c);
        if (regla.empty()) continue;
        const std::string donde = c.tabla + (c.columna.empty() ? (c.agregada ? " + row" : " - row") : "." + c.columna);
        porRegla[regla].emplace(donde, c.columna.empty() ? std::string() : " (" + c.antes + " -> " + c.despues + ")");
    }
    std::ostringstream texto;
    for (const auto& [regla, donde] : porRegla)
        for (const auto& [d, ejemplo] : donde) texto << "allowed: " << regla << ": " << d << ejemplo << "\n";
    if (!porRegla.empty()) {
        std::cout << texto.str();
        testing::Test::RecordProperty("allowed", texto.str());
    }
}

// Nothing but the rules changed; price drift (faults 1 and 2 of the standard
// window's clerk report, mended on another branch) skips the test with the
// lines it left.
#define NADA_MAS_QUE_REGLAS(lista)                                                                            \
    do {                                                                                                      \
        const Resultado r_ = Clasifica(lista);                                                                \
        EXPECT_THAT(r_.cambios, testing::IsEmpty());                                                          \
        EXPECT_THAT(r_.precios, testing::IsEmpty());                                                          \
    } while (0)

// The window and a clerk at it; the station keeps the values after a save, so
// the window does not clear between the steps a test looks at.
class Empleo : public itemstest::VentanaArticulos {
protected:
    Empleado& Clerk() { return *e_; }
    void AbreYMuestra() {
        // Leaving the bar-code field of an article without picture asks for a
        // code to download one; the clerk cancels it.
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        Abre();
        e_ = std::make_unique<Empleado>(*w_);
        e_->Muestra();
    }
    // The code typed into the code field and Enter, as a clerk loads it.
    void Carga(const std::string& codigo) {
        e_->Entra(w_->txtFields[0]);
        e_->Escribe(QString::fromStdString(codigo));
        e_->Tecla(Qt::Key_Return);
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_)) << codigo;
    }
    void Graba() { e_->Tecla(Qt::Key_F2); }
    std::unique_ptr<Empleado> e_;
};

// ---- Every demo article, both locales, on the demo rows and on their sparse copy ----

struct CasoArticulo {
    std::string codigo;
    const char* locale;
    bool dispersa = false;  // the sparse copy of the demo database
};

class NadaCambiaPorArticulo : public Empleo, public testing::WithParamInterface<CasoArticulo> {
protected:
    const char* Locale() const override { return GetParam().locale; }
    testsupport::BaseEnLugar base_{db_.path(), testsupport::Estacion::Estandar, GetParam().dispersa};
};

TEST_P(NadaCambiaPorArticulo, RecorridoYGrabacion) {
    const Foto antes = Fotografia(db_.path());
    AbreYMuestra();
    Carga(GetParam().codigo);
    const auto recorrido = Clerk().RecorreTodo();
    EXPECT_GT(recorrido.size(), 40u);
    Graba();
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    const std::vector<Cambio> cambios = Cambios(antes, Fotografia(db_.path()));
    InformaReglas(cambios);
    NADA_MAS_QUE_REGLAS(cambios);
}

// Demo articles left out of the table, each by a rule of the window's own.
const std::map<std::string, const char*>& Pendientes() {
    static const std::map<std::string, const char*> p = {
        // Variants are kept in the variants window: the item window shows a
        // variant's code as not changeable and saves nothing of it.
        {"REM01|H|2|1", "variant"}, {"REM01|H|2|2", "variant"}, {"REM01|H|3|1", "variant"},
        {"REM01|M|1|3", "variant"}, {"REM01|M|2|3", "variant"}, {"REM01|H|4|4", "variant"},
        {"REM01|H|2|3", "variant"}, {"CAMISA|M|MEDIANO|ROJO", "variant"},
    };
    return p;
}

std::vector<CasoArticulo> CasosArticulo(bool dispersa) {
    std::vector<CasoArticulo> casos;
    for (const char* l : {"C", "es_AR.UTF-8"})
        for (const std::string& c : ArticulosDemo())
            if (!Pendientes().count(c)) casos.push_back({c, l, dispersa});
    return casos;
}

void PrintTo(const CasoArticulo& c, std::ostream* os) {
    *os << c.codigo << " in " << c.locale << (c.dispersa ? ", sparse" : "");
}

std::string NombreCasoArticulo(const testing::TestParamInfo<CasoArticulo>& info) {
    return NombreCaso(info.param.codigo) + (info.param.locale[0] == 'C' ? "_C" : "_es_AR");
}

INSTANTIATE_TEST_SUITE_P(Demo, NadaCambiaPorArticulo, testing::ValuesIn(CasosArticulo(false)), NombreCasoArticulo);
INSTANTIATE_TEST_SUITE_P(Dispersa, NadaCambiaPorArticulo, testing::ValuesIn(CasosArticulo(true)), NombreCasoArticulo);

}  // namespace

namespace {

// ---- Every refusal stops the save ----

struct Rechazo {
    const char* nombre;
    const char* codigo;   // article loaded; "" for a new one (F3)
    const char* columna;  // field prepared and expected to hold the focus; "" for none
    const char* texto;    // its text
    std::function<void(items::ventana::FrmMA_Articulos&)> prepara;  // other controls
    const char* mensaje;
    const char* enfoque = "";  // the field the focus goes to, when not `columna`
    // A box that is no field of the record (a unit coefficient), expected to hold the focus.
    std::function<QWidget*(items::ventana::FrmMA_Articulos&)> otroFoco = nullptr;
    // The text typed into the field and F2 pressed there (leaving it checks it too).
    bool tecleado = false;
};

void PrintTo(const Rechazo& r, std::ostream* os) { *os << r.nombre; }

class Rechazos : public Empleo, public testing::WithParamInterface<Rechazo> {};

TEST_P(Rechazos, UnMensajeNadaEscritoFocoEnElCampo) {
    const Rechazo& r = GetParam();
    AbreYMuestra();
    if (*r.codigo) {
        Carga(r.codigo);
    } else {
        // F3: the first free code; Enter opens the detail of a new article.
        e_->Tecla(Qt::Key_F3);
        op_.AnswerMsgBox(platform::ui::vbOK).Text("Se dará de alta un nuevo articulo");
        e_->Entra(w_->txtFields[0]);
        e_->Tecla(Qt::Key_Return);
        ASSERT_TRUE(InteriorBase::EsNuevo(*w_));
        e_->Entra(w_->Campo("descripcion"));
        e_->Escribe("ARTICULO SIN UNIDAD");
    }
    QWidget* campo = *r.columna ? w_->Campo(r.columna) : w_->Campo("descripcion");
    if (*r.columna && !r.tecleado) items::PonTextoControl(campo, r.texto);
    if (r.prepara) r.prepara(*w_);
    const Foto antes = Fotografia(db_.path());
    const size_t preguntas = op_.Asked().size();
    // Each box takes the focus while it is open, as on a display.
    itemstest::clerk::CajaConFoco cajas(op_);
    platform::ui::OperatorGuard conFoco(cajas);
    if (r.tecleado) {
        items::MuestraPaginasDe(*campo);
        Clerk().Reemplaza(r.columna, r.texto);
    } else {
        e_->Entra(w_->Campo("descripcion"));
    }
    op_.AnswerMsgBox(platform::ui::vbOK).Text(r.mensaje);
    e_->Tecla(Qt::Key_F2);
    // The message once, and no other prompt.
    EXPECT_EQ(op_.Asked().size(), preguntas + 1);
    EXPECT_THAT(Cambios(antes, Fotografia(db_.path())), testing::IsEmpty());
    EXPECT_FALSE(w_->pAceptar);
    QWidget* enfocado = *r.enfoque ? w_->Campo(r.enfoque) : campo;
    if (r.otroFoco) EXPECT_EQ(QApplication::focusWidget(), r.otroFoco(*w_));
    if (*r.columna)
        EXPECT_EQ(QApplication::focusWidget(), enfocado)
            << (e_->Foco() ? e_->Foco()->property("DataField").toString().toStdString() : "");
}

const Rechazo kRechazos[] = {
    {"SinDescripcion", "101", "descripcion", "", nullptr, " Debe informar la Descripción! "},
    {"SinUnidad", "101", "IdUnidad", "", nullptr, "Debe Informar la Unidad!!!"},
    {"NuevoSinUnidad", "", "IdUnidad", "", nullptr, "Debe Informar la Unidad!!!"},
    {"PoliticaInexistente", "101", "PoliticaPrecios", "ZZ9", nullptr, "La Politica informada no existe"},
    // Bar code 1 made equal to the main one: refused at the main one, the first checked.
    {"CodigoDeBarraRepetido", "101", "CodigoBarra1", "7792001001010", nullptr,
     "No puede haber dos código de barra iguales.", "CodigoBarra"},
    {"CondicionalSinClase", "101", "", "",
     [](items::ventana::FrmMA_Articulos& w) { InteriorEstandar::TxtCondicionMayor(w)->setText("5"); },
     " La cantidad condicional   debe tener una clase de precios asociada"},
    // A unit coefficient refused by its check is not stored as some other value.
    {"CoeficienteNoNumerico", "101", "", "",
     [](items::ventana::FrmMA_Articulos& w) { InteriorBase::TxtCoeficiente(w)[0]->setText("abc"); },
     "Coef. Compra: Debe ingresar un valor numérico!!!", "",
     [](items::ventana::FrmMA_Articulos& w) -> QWidget* { return InteriorBase::TxtCoeficiente(w)[0]; }},
    {"CoeficienteDeCodigoDeBarraNoNumerico", "101", "", "",
     [](items::ventana::FrmMA_Articulos& w) { InteriorBase::txtCoefEAN(w)[1]->setText("x"); },
     "Coef. EAN2: Debe ingresar un valor numérico!!!",
     "", [](items::ventana::FrmMA_Articulos& w) -> QWidget* { return InteriorBase::txtCoefEAN(w)[1]; }},
    // The components' percentages summing 90: the focus on their grid.
    {"PorcentajesDeInsumos", "MIX-RALLADO", "", "",
     [](items::ventana::FrmMA_Articulos& w) {
         InteriorBase::MSFlexGrid2(w)->SetTextMatrix(1, 3, "60");
         InteriorBase::MSFlexGrid2(w)->SetTextMatrix(2, 3, "30");
     },
     " La Suma de los porcentajes de Insumos es Menor a 100 %", "",
     [](items::ventana::FrmMA_Articulos& w) -> QWidget* { return InteriorBase::MSFlexGrid2(w); }},
    // A number no column can hold.
    // A number no column can hold, typed and saved from its field.
    {"StockMinimoInfinito", "101", "PuntoPedido", "1e309", nullptr, "Stock Mínimo: \"1e309\" no es un número.", "",
     nullptr, true},
    // A stock limit below zero means nothing.
    {"StockMinimoNegativo", "101", "PuntoPedido", "-5", nullptr, "Stock Mínimo: no admite valores negativos.", "",
     nullptr, true},
    {"StockMaximoNegativo", "101", "PuntoMaximo", "-1", nullptr, "Stock Máximo: no admite valores negativos.", "",
     nullptr, true},
};

INSTANTIATE_TEST_SUITE_P(Guardado, Rechazos, testing::ValuesIn(kRechazos),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace

namespace {

// ---- A click selects, editing shortcuts reach the field ----

class ClicEnCampo : public Empleo {};

TEST_F(ClicEnCampo, UnClicSeleccionaYLoTecleadoReemplaza) {
    AbreYMuestra();
    Carga("101");
    // The prices page by its tab: F12 would put the focus in the cost, and
    // leaving the cost recomputes the prices.
    e_->Pestana(w_->SSTab2, 1);
    auto* precio = qobject_cast<QLineEdit*>(w_->Campo("PRECIO3"));
    ASSERT_NE(precio, nullptr);
    const QString antes = precio->text();
    e_->Clic(precio, QPoint(3, precio->height() / 2));
    EXPECT_EQ(precio->selectedText(), antes.trimmed());
    e_->Escribe("4500");
    EXPECT_EQ(precio->text(), QString("4500"));
    // Ctrl+A and a key: the field's whole text replaced.
    e_->Tecla(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(precio->selectedText(), QString("4500"));
    e_->Escribe("12");
    EXPECT_EQ(precio->text(), QString("12"));
    // Copy and paste reach the field too.
    e_->Tecla(Qt::Key_A, Qt::ControlModifier);
    e_->Tecla(Qt::Key_C, Qt::ControlModifier);
    e_->Tecla(Qt::Key_End);
    e_->Tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(precio->text(), QString("1212"));
}

}  // namespace

namespace {

// ---- A table of price configurations, both locales ----

struct ConfiguracionPrecios {
    const char* nombre;
    std::function<void(itemstest::VentanaArticulos&)> prepara;
};

const ConfiguracionPrecios kConfiguraciones[] = {
    {"MaestroConIva", [](auto& t) { t.Configura("MaestroArticuloConIva", "SI"); }},
    {"Clase2ConIva", [](auto& t) { t.Configura("Clase2ConIva", "SI"); }},
    {"ImpuestosInternos", [](auto& t) { t.Articulo("Impuestos = 150"); }},
    {"Iva21", [](auto& t) { t.Articulo("TasaIVA = 21"); }},
    {"Iva10_5", [](auto& t) { t.Articulo("TasaIVA = 10.5"); }},
    {"Iva0", [](auto& t) { t.Articulo("TasaIVA = 0"); }},
    {"Exento", [](auto& t) { t.Articulo("Exento = 1"); }},
    // Prices as the policy gives them: the load applies it.
    {"Politica", [](auto& t) { t.Articulo("PoliticaPrecios = 'F001', PRECIO1 = 4725, PRECIO2 = 5197.5"); }},
    {"DosDecimales", [](auto& t) { t.Configura("CantidadDecimalesArticulos", "2"); }},
    {"CuatroDecimales", [](auto& t) { t.Configura("CantidadDecimalesArticulos", "4"); }},
};

struct CasoConfiguracion {
    const ConfiguracionPrecios* c;
    const char* locale;
    bool dispersa = false;  // the sparse copy of the demo database
};

class NadaCambiaPorConfiguracion : public Empleo, public testing::WithParamInterface<CasoConfiguracion> {
protected:
    const char* Locale() const override { return GetParam().locale; }
    testsupport::BaseEnLugar base_{db_.path(), testsupport::Estacion::Estandar, GetParam().dispersa};
};

TEST_P(NadaCambiaPorConfiguracion, RecorridoYGrabacion) {
    GetParam().c->prepara(*this);
    const Foto antes = Fotografia(db_.path());
    AbreYMuestra();
    Carga("101");
    Clerk().RecorreTodo();
    Graba();
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    const std::vector<Cambio> cambios = Cambios(antes, Fotografia(db_.path()));
    InformaReglas(cambios);
    NADA_MAS_QUE_REGLAS(cambios);
}

std::vector<CasoConfiguracion> CasosConfiguracion(bool dispersa) {
    std::vector<CasoConfiguracion> casos;
    for (const char* l : {"C", "es_AR.UTF-8"})
        for (const auto& c : kConfiguraciones) casos.push_back({&c, l, dispersa});
    return casos;
}

std::string NombreCasoConfiguracion(const testing::TestParamInfo<CasoConfiguracion>& info) {
    return std::string(info.param.c->nombre) + (info.param.locale[0] == 'C' ? "_C" : "_es_AR");
}

INSTANTIATE_TEST_SUITE_P(Precios, NadaCambiaPorConfiguracion, testing::ValuesIn(CasosConfiguracion(false)),
                         NombreCasoConfiguracion);
INSTANTIATE_TEST_SUITE_P(PreciosDispersa, NadaCambiaPorConfiguracion, testing::ValuesIn(CasosConfiguracion(true)),
                         NombreCasoConfiguracion);

}  // namespace

namespace {

// ---- Esc in the code-search box writes into no other field ----

class CajaDeBusqueda : public Empleo {};

TEST_F(CajaDeBusqueda, EscNoVaciaElCampoSiguiente) {
    AbreYMuestra();
    Carga("102");
    e_->Pestana(w_->SSTab2, 1);
    const std::string iva = T("TasaIVA");
    ASSERT_FALSE(iva.empty());
    e_->Entra(w_->Campo("PoliticaPrecios"));
    e_->Escribe("12ab,x5");
    ASSERT_TRUE(InteriorBase::BusquedaCodigo1(*w_)->isVisible());
    e_->Tecla(Qt::Key_Escape);
    EXPECT_TRUE(InteriorBase::BusquedaCodigo1(*w_)->isHidden());
    EXPECT_EQ(T("TasaIVA"), iva);
}

}  // namespace

namespace {

// ---- Keys typed faster than the code-search box opens ----

// Keys as the window system hands them over: each to the window, which gives
// it to the control that has the focus then. "YERBA" typed fast: the "E" is
// pressed while the program opens the box on the release of "Y" (it arrives
// when the opening lets pending events through); the rest follows. Answers
// whether the "E" did arrive during the opening.
bool TecleaYerbaDeCorrido(QWidget& ventana) {
    QWindow* w = ventana.window()->windowHandle();
    if (!w) return false;
    auto envia = [w](QEvent::Type tipo, char ch) {
        QKeyEvent e(tipo, Qt::Key_A + (ch - 'A'), Qt::NoModifier, QString(QChar(ch)));
        QCoreApplication::sendEvent(w, &e);
    };
    bool llego = false;
    bool abriendo = true;
    bool durante = false;
    QTimer t;
    t.setSingleShot(true);
    QObject::connect(&t, &QTimer::timeout, [&] {
        llego = true;
        durante = abriendo;
        envia(QEvent::KeyPress, 'E');
    });
    envia(QEvent::KeyPress, 'Y');
    t.start(0);
    envia(QEvent::KeyRelease, 'Y');
    abriendo = false;
    if (!llego) {
        t.stop();
        envia(QEvent::KeyPress, 'E');
    }
    envia(QEvent::KeyRelease, 'E');
    for (char ch : {'R', 'B', 'A'}) {
        envia(QEvent::KeyPress, ch);
        envia(QEvent::KeyRelease, ch);
    }
    return durante;
}

// The field typed into: "" the code field of a window just opened (the
// box's first opening, which connects), else a field of a loaded article.
class TecleoRapido : public Empleo, public testing::WithParamInterface<const char*> {
protected:
    QWidget* Prepara() {
        // The box connects on its first opening with the main connection's string.
        auto& db = database::gDBPrincipal();
        conexion_ = db.gConnString;
        db.gConnString = db.gCnn.ConnectionString();
        AbreYMuestra();
        QWidget* campo = w_->txtFields[0];
        if (*GetParam()) {
            Carga("101");
            campo = w_->Campo(GetParam());
            e_->Pestana(w_->SSTab2, 0);
        }
        if (!campo) return nullptr;
        e_->Entra(campo);
        items::PonTextoControl(campo, "");
        return campo;
    }
    void TearDown() override {
        Empleo::TearDown();
        database::gDBPrincipal().gConnString = conexion_;
    }
    std::string conexion_;
};

TEST_P(TecleoRapido, NingunaTeclaSePierdeMientrasSeAbreLaCaja) {
    ASSERT_NE(Prepara(), nullptr);
    ASSERT_TRUE(InteriorBase::BusquedaCodigo1(*w_)->isHidden());
    const bool durante = TecleaYerbaDeCorrido(*w_);
    // The box's first opening lets events through: the "E" came meanwhile.
    if (!*GetParam()) EXPECT_TRUE(durante);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(InteriorBase::BusquedaCodigo1(*w_)->isVisible());
    // Every key is in the box, in its order: the first one, typed in the
    // field, opened it with the field's text.
    EXPECT_EQ(InteriorBase::BusquedaCodigo1(*w_)->TxtBusqueda->text().toStdString(), "YERBA");
    e_->Tecla(Qt::Key_Escape);
}

// The same keys typed one at a time give the same text.
TEST_P(TecleoRapido, LentoComoReferencia) {
    ASSERT_NE(Prepara(), nullptr);
    e_->Escribe("YERBA");
    ASSERT_TRUE(InteriorBase::BusquedaCodigo1(*w_)->isVisible());
    EXPECT_EQ(InteriorBase::BusquedaCodigo1(*w_)->TxtBusqueda->text().toStdString(), "YERBA");
    e_->Tecla(Qt::Key_Escape);
}

INSTANTIATE_TEST_SUITE_P(Campos, TecleoRapido, testing::Values("", "IdFamilia", "CuentaProveedor"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "Codigo"); });

// ---- The code field after a save ----

class CodigoTrasGrabar : public Empleo, public testing::WithParamInterface<bool> {
protected:
    bool LimpiaPantalla() const override { return GetParam(); }
};

// After a save the next code is typed over the field's text, wherever the
// clerk clicks into it; the article typed loads, no quick creation opens.
TEST_P(CodigoTrasGrabar, UnClicYLoTecleadoReemplazanElCodigo) {
    AbreYMuestra();
    Carga("KIT-CANASTA");
    Graba();
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    ASSERT_FALSE(InteriorBase::ArticuloCargado(*w_));
    auto* codigo = qobject_cast<QLineEdit*>(w_->txtFields[0]);
    ASSERT_NE(codigo, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), codigo);
    // "Mantener valores" keeps the code on screen, selected; otherwise the field is empty.
    EXPECT_EQ(codigo->text().trimmed().toStdString(), GetParam() ? "KIT-CANASTA" : "");
    const QFontMetrics fm(codigo->font());
    e_->Clic(codigo, QPoint(4 + fm.horizontalAdvance("KIT-CAN"), codigo->height() / 2));
    e_->Escribe("101");
    // The code-search box opens over the field with its first key and takes the others.
    const auto* caja = InteriorBase::BusquedaCodigo1(*w_);
    EXPECT_EQ((caja->isVisible() ? caja->TxtBusqueda->text() : codigo->text()).toStdString(), "101");
    e_->Tecla(Qt::Key_Return);
    EXPECT_TRUE(InteriorBase::ArticuloCargado(*w_));
    EXPECT_EQ(platform::text::Trim(T("IdArticulo")), "101");
    EXPECT_EQ(Contar("Quendaril", "IDARTICULO = '" + std::string(22, ' ') + "101' AND DESCRIPCION = '" +
                                       T("descripcion") + "'"),
              1);
}

INSTANTIATE_TEST_SUITE_P(Pantalla, CodigoTrasGrabar, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "MantieneValores" : "Limpia");
});

}  // namespace

namespace {

// ---- One edit per field ----

// What the window derives, by rule, from an edit of a column and stores with
// it: the columns ("TABLE.COLUMN") besides the edited one that may change.
const std::map<std::string, std::set<std::string>>& Derivados() {
    static const std::map<std::string, std::set<std::string>> d = [] {
        std::map<std::string, std::set<std::string>> m = {
            // A new cost: the date of the last cost, the sale class's price
            // from the general margin, and the cost of the article's rows in
            // its suppliers' purchase lists.
            {"COSTO", {"QUENDARIL.FHULTIMOCOSTO", "QUENDARIL.PRECIO1", "TORMIRAL.COSTO"}},
            // The general margin gives the sale class's price, and that price
            // gives the general margin back.
            {"UTILIDAD", {"QUENDARIL.PRECIO1"}},
            {"PRECIO1", {"QUENDARIL.UTILIDAD"}},
        };
        // A class's margin gives its price.
        for (int n = 1; n <= 8; ++n)
            m["UTL_P" + std::to_string(n)].insert("QUENDARIL.PRECIO" + std::to_string(n));
        return m;
    }();
    return d;
}

// The column whose change shows that an edit reached the row: the field's
// own, but for a class's margin, which the row keeps as the class's price.
std::string ColumnaGuardada(const std::string& columna) {
    if (platform::text::IStartsWith(columna, "Utl_P")) return "PRECIO" + columna.substr(5);
    return columna;
}

// Values typed where any other would be refused by the field's own rule.
const std::map<std::string, std::string>& ValoresPropios() {
    static const std::map<std::string, std::string> v = {{"TASAIVA", "10.5"}};
    return v;
}

std::string Mayusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The fields of the standard window that a clerk can type into, by column.
std::vector<std::string> CamposEditables() {
    std::vector<std::string> r;
    for (const auto& c : items::ventana::MapaCampos())
        if (c.indice >= 0 && !*c.tag && !c.multilinea) r.push_back(c.dataField);
    return r;
}

class UnaEdicionPorCampo : public Empleo, public testing::WithParamInterface<std::string> {};

// One field of article 101 given another value by typing, Enter, F2: only
// its column and what derives from it change.
TEST_P(UnaEdicionPorCampo, SoloCambiaSuColumnaYLoDerivado) {
    const std::string columna = GetParam();
    AbreYMuestra();
    Carga("101");
    auto* campo = qobject_cast<QLineEdit*>(w_->Campo(columna));
    if (campo) {
        items::MuestraPaginasDe(*campo);
        Empleado::Procesa();
    }
    if (!campo || !campo->isEnabled() || campo->isReadOnly() || !campo->isVisible())
        GTEST_SKIP() << "not editable after a load";
    // The column's kind decides the new value.
    std::string tipo;
    {
        ado::Recordset rs;
        rs.Open("SELECT type FROM pragma_table_info('Quendaril') WHERE name = '" + columna + "' COLLATE NOCASE",
                directa_);
        if (rs.Eof()) GTEST_SKIP() << "no column of the item row";
        tipo = Mayusculas(rs("type").GetValue().AsText());
    }
    if (tipo.find("DATE") != std::string::npos) GTEST_SKIP() << "a date the window sets";
    const std::string antes = platform::text::Trim(campo->text().toStdString());
    const bool texto = tipo.find("CHAR") != std::string::npos || tipo.find("TEXT") != std::string::npos;
    if (texto && platform::text::IStartsWith(columna, "CodigoBarra")) GTEST_SKIP() << "bar codes have tests of their own";
    if (Igual(columna, "RutaImagen")) GTEST_SKIP() << "a picture's file: the picture tests";
    std::string nuevo;
    if (ValoresPropios().count(Mayusculas(columna))) {
        nuevo = ValoresPropios().at(Mayusculas(columna));
    } else if (texto) {
        nuevo = antes == "ZQ" ? "QZ" : "ZQ";
    } else {
        const double v = antes.empty() ? 0 : QString::fromStdString(antes).replace(',', '.').toDouble();
        nuevo = std::to_string(static_cast<long long>(v) + 3);
    }
    const Foto foto = Fotografia(db_.path());
    Clerk().Reemplaza(columna, QString::fromStdString(nuevo));
    Clerk().Tecla(Qt::Key_Return);
    Graba();
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    const std::string guardada = ColumnaGuardada(columna);
    std::set<std::string> permitidas = {"QUENDARIL." + Mayusculas(guardada)};
    if (Derivados().count(Mayusculas(columna)))
        for (const auto& d : Derivados().at(Mayusculas(columna))) permitidas.insert(d);
    bool cambio = false;
    std::vector<std::string> otras;
    for (const Cambio& c : Cambios(foto, Fotografia(db_.path()))) {
        if (!Regla(c).empty()) continue;
        if (!c.columna.empty() && permitidas.count(Mayusculas(c.tabla) + "." + Mayusculas(c.columna))) {
            cambio = cambio || (Igual(c.tabla, "Quendaril") && Igual(c.columna, guardada));
            continue;
        }
        otras.push_back(c.linea);
    }
    EXPECT_TRUE(cambio) << guardada << " was not stored after typing " << nuevo;
    EXPECT_THAT(otras, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Articulo101, UnaEdicionPorCampo, testing::ValuesIn(CamposEditables()),
                         [](const auto& info) { return NombreCaso(info.param); });

}  // namespace

namespace {

// ---- A new article after another: the custom fields ----

// Article 101 (custom fields Garantia "6 MESES", Pais de origen "CHINA")
// loaded and left with Esc; F3, Enter, a description, the unit, F2. Without
// "Mantener valores" the new article starts with an empty custom-fields
// grid; with it, the values shown go into the new article.
class PersonalizadosDelNuevo : public Empleo, public testing::WithParamInterface<bool> {
protected:
    bool LimpiaPantalla() const override { return GetParam(); }
    std::string DelNuevo(const std::string& columna) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM Quendaril WHERE DESCRIPCION = 'ARTICULO NUEVO'", directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs("V").GetValue();
        return v.IsNull() ? "<null>" : platform::text::Trim(v.ToString());
    }
};

TEST_P(PersonalizadosDelNuevo, SoloConMantenerValores) {
    const bool mantiene = GetParam();
    AbreYMuestra();
    Carga("101");
    ASSERT_EQ(InteriorBase::MSFlexGrid5(*w_)->TextMatrix(1, 1), "6 MESES");
    op_.AnswerMsgBox(platform::ui::vbYes).Text("¿Realmente desea abandonar la carga de datos?");
    e_->Tecla(Qt::Key_Escape);
    ASSERT_FALSE(InteriorBase::ArticuloCargado(*w_));
    e_->Tecla(Qt::Key_F3);
    if (mantiene) op_.AnswerMsgBox(platform::ui::vbOK).Text("Se dará de alta un nuevo articulo");
    e_->Entra(w_->txtFields[0]);
    e_->Tecla(Qt::Key_Return);
    ASSERT_TRUE(InteriorBase::EsNuevo(*w_));
    ASSERT_GT(InteriorBase::MSFlexGrid5(*w_)->Rows(), 2);
    for (int f = 1; f < InteriorBase::MSFlexGrid5(*w_)->Rows(); ++f)
        EXPECT_EQ(InteriorBase::MSFlexGrid5(*w_)->TextMatrix(f, 1).empty(), !mantiene) << InteriorBase::MSFlexGrid5(*w_)->TextMatrix(f, 0);
    // Kept values keep 101's bar codes too, which the save refuses as repeated.
    if (mantiene) return;
    Clerk().Reemplaza("descripcion", "ARTICULO NUEVO");
    Clerk().Tecla(Qt::Key_Return);
    // The unit put in its field as a lookup would leave it, and confirmed.
    e_->Entra(w_->Campo("IdUnidad"));
    Pon("IdUnidad", "UN");
    Clerk().Tecla(Qt::Key_Return);
    op_.AnswerMsgBox(platform::ui::vbNo).Text("¿Desea agregar el artículo a todas las listas de precios de ventas?");
    Graba();
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(DelNuevo("P_Garantia"), "");
    EXPECT_EQ(DelNuevo("P_PaisOrigen"), "");
}

INSTANTIATE_TEST_SUITE_P(Pantalla, PersonalizadosDelNuevo, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "MantieneValores" : "Limpia");
});

}  // namespace

namespace {

// ---- A missing margin gives no price ----

// The general margin as stored (NULL: missing; 0: a margin of 0, the cost
// becomes the price), the article saved once as loaded, then a new cost typed
// with Enter, F2: the stored margin and sale price.
struct CasoMargen {
    const char* nombre;
    const char* utilidad;  // the stored UTILIDAD
    const char* precio1;   // PRECIO1 after the save
};

class MargenAusente : public Empleo, public testing::WithParamInterface<CasoMargen> {};

TEST_P(MargenAusente, CostoNuevoYPrecioDeVenta) {
    Articulo(std::string("UTILIDAD = ") + GetParam().utilidad);
    AbreYMuestra();
    // Saved once as loaded: the margin stays as stored (a missing one is no 0).
    Carga("101");
    Graba();
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    {
        ado::Recordset rs;
        rs.Open("SELECT UTILIDAD FROM Quendaril WHERE IDARTICULO = '" + std::string(22, ' ') + "101'", directa_);
        const ado::Value u = rs("UTILIDAD").GetValue();
        EXPECT_EQ(u.IsNull() ? "NULL" : u.ToString(), GetParam().utilidad);
    }
    Carga("101");
    e_->Pestana(w_->SSTab2, 1);
    Clerk().Reemplaza("Costo", "3300");
    Clerk().Tecla(Qt::Key_Return);
    Graba();
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    ado::Recordset rs;
    rs.Open("SELECT PRECIO1, UTILIDAD FROM Quendaril WHERE IDARTICULO = '" + std::string(22, ' ') + "101'", directa_);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs("PRECIO1").GetValue().ToString(), GetParam().precio1);
}

const CasoMargen kMargenes[] = {
    {"Nulo", "NULL", "4410"},
    {"Cero", "0", "3300"},
    {"Cuarenta", "40", "4620"},
};

void PrintTo(const CasoMargen& c, std::ostream* os) { *os << "UTILIDAD " << c.utilidad; }

// A kit whose cost follows its components: a quantity changed on the
// components tab gives a new cost, and with the margin missing no price.
class MargenDeKit : public Empleo {};

TEST_F(MargenDeKit, ComponenteCambiadoSinMargenNoDaPrecio) {
    Articulo("UTILIDAD = NULL, PRECIO1 = NULL", "CAJA-HERR");
    AbreYMuestra();
    Carga("CAJA-HERR");
    const std::string costo = T("Costo");
    e_->Pestana(w_->SSTab1, 4);
    auto* g = InteriorBase::MSFlexGrid2(*w_);
    ASSERT_EQ(platform::text::Trim(g->TextMatrix(2, 0)), "1");
    const QRect celda = g->visualRect(g->model()->index(2, 3));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
    Empleado::Procesa();
    Clerk().Escribe("2");
    Clerk().Tecla(Qt::Key_Return);
    ASSERT_NE(T("Costo"), costo);
    Graba();
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    ado::Recordset rs;
    rs.Open("SELECT PRECIO1, COSTO FROM Quendaril WHERE IDARTICULO = 'CAJA-HERR'", directa_);
    ASSERT_FALSE(rs.Eof());
    EXPECT_NE(rs("COSTO").GetValue().ToString(), "17940.56");
    // The empty price stays empty: NULL, or 0, the form the save writes it in.
    const ado::Value precio = rs("PRECIO1").GetValue();
    EXPECT_TRUE(precio.IsNull() || precio.ToString() == "0") << precio.ToString();
}

INSTANTIATE_TEST_SUITE_P(Articulo101, MargenAusente, testing::ValuesIn(kMargenes),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Article 3 as the demo stores it, without class prices: a margin of 0 (the
// column's default) makes the new cost the sale price; a missing one, on the
// demo row or on the sparse copy, gives no price. Typed with Enter, F2.
struct CasoSinPrecios {
    const char* nombre;
    bool dispersa;
    const char* utilidad;  // the stored UTILIDAD; nullptr: as the demo has it
    const char* precio1;   // PRECIO1 after the save; "<vacio>": NULL or 0
};

class CostoSinPrecios : public Empleo, public testing::WithParamInterface<CasoSinPrecios> {
protected:
    testsupport::BaseEnLugar base_{db_.path(), testsupport::Estacion::Estandar, GetParam().dispersa};
};

TEST_P(CostoSinPrecios, PrecioDeVentaSoloDeUnMargenGuardado) {
    const std::string k3 = std::string(24, ' ') + "3";
    if (GetParam().utilidad) Articulo(std::string("UTILIDAD = ") + GetParam().utilidad, k3);
    AbreYMuestra();
    Carga("3");
    e_->Pestana(w_->SSTab2, 1);
    Clerk().Reemplaza("Costo", "101");
    Clerk().Tecla(Qt::Key_Return);
    // The window shows the margin as stored: "0,00" (or "0.00") for 0, nothing for a missing one.
    EXPECT_EQ(T("UTILIDAD").empty(), GetParam().dispersa || GetParam().utilidad != nullptr);
    // Article 3 is a component of the fixings kit (not on the sparse copy):
    // the clerk carries the new cost to it.
    if (!GetParam().dispersa) {
        op_.OnModal("FrmConfirmar", [](QDialog& d) {
            static_cast<items::FrmConfirmar&>(d).cmdAutorizar->click();
            return d.result();
        });
        op_.AnswerMsgBox(platform::ui::vbOK).Text("Actualizanción Finalizada!!!");
    }
    Graba();
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    ado::Recordset rs;
    rs.Open("SELECT PRECIO1, COSTO, UTILIDAD FROM Quendaril WHERE IDARTICULO = '" + k3 + "'", directa_);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs("COSTO").GetValue().ToString(), "101");
    const ado::Value precio = rs("PRECIO1").GetValue();
    if (std::string(GetParam().precio1) == "<vacio>")
        EXPECT_TRUE(precio.IsNull() || precio.ToString() == "0") << precio.ToString();
    else
        EXPECT_EQ(precio.IsNull() ? std::string("<null>") : precio.ToString(), GetParam().precio1);
    // The margin stays as it was stored.
    const ado::Value u = rs("UTILIDAD").GetValue();
    EXPECT_EQ(u.IsNull() ? std::string("NULL") : u.ToString(),
              GetParam().utilidad ? GetParam().utilidad : (GetParam().dispersa ? "NULL" : "0"));
}

const CasoSinPrecios kSinPrecios[] = {
    {"MargenCero", false, nullptr, "101"},
    {"MargenNulo", false, "NULL", "<vacio>"},
    {"Dispersa", true, nullptr, "<vacio>"},
};

INSTANTIATE_TEST_SUITE_P(Articulo3, CostoSinPrecios, testing::ValuesIn(kSinPrecios),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace

namespace {

// ---- Enter through the components grid ----

// The kit's components walked with Enter from the first line's code through
// the free-text line (each Enter opens the cell's editor with its text, the
// next commits it and moves on), then F2: a cell committed as it was changes nothing, the free-text
// line "*CINTA Y TARJETA REGALO" included.
class EnterEnInsumos : public Empleo {};

TEST_F(EnterEnInsumos, CeldaConfirmadaSinCambiosNoCambiaNada) {
    AbreYMuestra();
    Carga("KIT-CANASTA");
    e_->Pestana(w_->SSTab1, 4);
    auto* g = InteriorBase::MSFlexGrid2(*w_);
    ASSERT_EQ(platform::text::Trim(g->TextMatrix(4, 0)), "*");
    ASSERT_EQ(platform::text::Trim(g->TextMatrix(4, 1)), "CINTA Y TARJETA REGALO");
    const Foto antes = Fotografia(db_.path());
    const QRect celda = g->visualRect(g->model()->index(1, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
    Empleado::Procesa();
    for (int i = 0; i < 18; ++i) Clerk().Tecla(Qt::Key_Return);
    EXPECT_EQ(platform::text::Trim(g->TextMatrix(4, 1)), "CINTA Y TARJETA REGALO");
    Graba();
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    std::vector<std::string> insumos;
    for (const Cambio& c : Cambios(antes, Fotografia(db_.path())))
        if (Igual(c.tabla, "V_MA_INSUMOS")) insumos.push_back(c.linea);
    EXPECT_THAT(insumos, testing::IsEmpty());
}

}  // namespace

namespace {

// ---- One box per refusal, the focus on the refused field ----

// The boxes take the focus as on a display. A refusal raised by Enter or by
// leaving the field for another page shows its box once, and the focus ends
// on the refused field.
struct RechazoAlSalir {
    const char* nombre;
    const char* columna;
    const char* texto;
    bool conEnter;  // Enter; else a click on the prices tab
    const char* mensaje;
};

void PrintTo(const RechazoAlSalir& r, std::ostream* os) { *os << r.nombre; }

class RechazosAlSalir : public Empleo, public testing::WithParamInterface<RechazoAlSalir> {};

TEST_P(RechazosAlSalir, UnaCajaYElFocoEnElCampo) {
    const RechazoAlSalir& r = GetParam();
    AbreYMuestra();
    Carga("101");
    QWidget* campo = w_->Campo(r.columna);
    items::MuestraPaginasDe(*campo);
    Empleado::Procesa();
    itemstest::clerk::CajaConFoco cajas(op_);
    platform::ui::OperatorGuard conFoco(cajas);
    Clerk().Reemplaza(r.columna, r.texto);
    const size_t preguntas = op_.Asked().size();
    op_.AnswerMsgBox(platform::ui::vbOK).TextContains(r.mensaje);
    if (r.conEnter) Clerk().Tecla(Qt::Key_Return);
    else Clerk().Pestana(w_->SSTab2, 1);
    Empleado::Procesa();
    EXPECT_EQ(op_.Asked().size(), preguntas + 1);
    EXPECT_EQ(QApplication::focusWidget(), campo)
        << (e_->Foco() ? e_->Foco()->property("DataField").toString().toStdString() : "");
}

const RechazoAlSalir kRechazosAlSalir[] = {
    {"PrecioDeVeinteCifras", "PRECIO3", "12345678901234567890", true, "fuera de lo que admite el campo"},
    {"DescripcionVaciaYClicEnPestana", "descripcion", "", false, "Debe informar la Descripción!"},
};

INSTANTIATE_TEST_SUITE_P(Campos, RechazosAlSalir, testing::ValuesIn(kRechazosAlSalir),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace

namespace {

// ---- The article's unit typed through its code-search box ----

// A unit the unit table does not hold, typed as a clerk does (the box opens
// on the first letter and keeps the code it cannot find): refused when the
// field is left with Enter and again by F2, and nothing is written, neither
// the unit nor an equivalence for it.
class UnidadTecleada : public Empleo {};

TEST_F(UnidadTecleada, InexistenteSeRechazaYNadaSeEscribe) {
    AbreYMuestra();
    Carga("121");
    QWidget* unidad = w_->Campo("IdUnidad");
    const Foto antes = Fotografia(db_.path());
    itemstest::clerk::CajaConFoco cajas(op_);
    platform::ui::OperatorGuard conFoco(cajas);
    e_->Entra(unidad);
    e_->Tecla(Qt::Key_End);
    for (int i = 0; i < 4; ++i) e_->Tecla(Qt::Key_Backspace);
    e_->Escribe("XX");
    const size_t preguntas = op_.Asked().size();
    op_.AnswerMsgBox(platform::ui::vbOK).Text("Codigo Inexistente, Tabla V_ta_unidad");
    e_->Tecla(Qt::Key_Return);
    EXPECT_EQ(op_.Asked().size(), preguntas + 1);
    EXPECT_EQ(platform::text::Trim(T("IdUnidad")), "XX");
    // The description beside it no longer names the unit the field held.
    const auto donde = std::find(w_->txtFields.begin(), w_->txtFields.end(), unidad) - w_->txtFields.begin();
    const QLabel* descripcion = InteriorBase::lblDesc(*w_).at(static_cast<size_t>(donde));
    ASSERT_NE(descripcion, nullptr);
    EXPECT_EQ(descripcion->text().toStdString(), "");
    op_.AnswerMsgBox(platform::ui::vbOK).Text("Codigo Inexistente, Tabla V_ta_unidad");
    Graba();
    EXPECT_EQ(op_.Asked().size(), preguntas + 2);
    EXPECT_TRUE(InteriorBase::ArticuloCargado(*w_));
    EXPECT_THAT(Cambios(antes, Fotografia(db_.path())), testing::IsEmpty());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// Ctrl+A and a unit typed over the selected one: the typed code replaces it,
// whichever key the clerk lets go first (Ctrl's release before the letter's
// once opened the search box with the old text).
class SeleccionDeLaUnidad : public Empleo, public testing::WithParamInterface<bool> {};

TEST_P(SeleccionDeLaUnidad, LoTecleadoLaReemplaza) {
    const bool ctrlPrimero = GetParam();
    AbreYMuestra();
    Carga("104");
    e_->Entra(w_->Campo("IdUnidad"));
    QWidget* campo = QApplication::focusWidget();
    ASSERT_NE(campo, nullptr);
    QTest::keyPress(campo, Qt::Key_Control, Qt::NoModifier);
    QTest::keyPress(campo, Qt::Key_A, Qt::ControlModifier);
    if (ctrlPrimero) {
        QTest::keyRelease(campo, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyRelease(campo, Qt::Key_A, Qt::NoModifier);
    } else {
        QTest::keyRelease(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyRelease(campo, Qt::Key_Control, Qt::ControlModifier);
    }
    e_->Escribe("CJ");
    const auto* caja = InteriorBase::BusquedaCodigo1(*w_);
    const std::string escrito = caja->isVisible() ? caja->TxtBusqueda->text().toStdString() : T("IdUnidad");
    EXPECT_EQ(platform::text::Trim(escrito), "CJ");
}

INSTANTIATE_TEST_SUITE_P(CtrlA, SeleccionDeLaUnidad, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "CtrlSueltoPrimero" : "LetraSueltaPrimero"); });

// The working and bar-code units refuse an unknown code the same way.
class UnidadSecundariaInexistente : public Empleo, public testing::WithParamInterface<const char*> {};

TEST_P(UnidadSecundariaInexistente, SeRechazaAlGrabar) {
    AbreYMuestra();
    Carga("101");
    items::PonTextoControl(w_->Campo(GetParam()), "ZZ");
    const Foto antes = Fotografia(db_.path());
    op_.AnswerMsgBox(platform::ui::vbOK).Text("Codigo Inexistente, Tabla V_ta_unidad");
    Graba();
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_THAT(Cambios(antes, Fotografia(db_.path())), testing::IsEmpty());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Campos, UnidadSecundariaInexistente, testing::Values("UD_CPRA", "UD_STOCK", "UD_TTE", "UMCB1", "UMCB4"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

namespace {

// ---- A new article's VAT rate ----

// F3, Enter, a description and the unit, F2: a new article shows the
// station's rate ("PIVA", 21 in the demo) from the start, and the save stores
// what the field shows; ticking "Es Exento de IVA" leaves the rate shown.
class TasaDelNuevo : public Empleo, public testing::WithParamInterface<bool> {};

TEST_P(TasaDelNuevo, LaDeLaEstacionSeMuestraYSeGuarda) {
    const bool exento = GetParam();
    AbreYMuestra();
    e_->Tecla(Qt::Key_F3);
    op_.AnswerMsgBox(platform::ui::vbOK).Text("Se dará de alta un nuevo articulo");
    e_->Entra(w_->txtFields[0]);
    e_->Tecla(Qt::Key_Return);
    ASSERT_TRUE(InteriorBase::EsNuevo(*w_));
    EXPECT_EQ(w_->TextoCampo("TasaIVA"), "21");
    Clerk().Reemplaza("descripcion", "ARTICULO NUEVO");
    Clerk().Tecla(Qt::Key_Return);
    e_->Entra(w_->Campo("IdUnidad"));
    Pon("IdUnidad", "UN");
    Clerk().Tecla(Qt::Key_Return);
    if (exento) w_->Check("Exento")->setChecked(true);
    EXPECT_EQ(w_->TextoCampo("TasaIVA"), "21");
    op_.AnswerMsgBox(platform::ui::vbNo).Text("¿Desea agregar el artículo a todas las listas de precios de ventas?");
    Graba();
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    ado::Recordset rs;
    rs.Open("SELECT TasaIVA FROM Quendaril WHERE DESCRIPCION = 'ARTICULO NUEVO'", directa_);
    ASSERT_FALSE(rs.Eof());
    const ado::Value tasa = rs("TasaIVA").GetValue();
    EXPECT_EQ(tasa.IsNull() ? std::string("<null>") : tasa.ToString(), "21");
}

INSTANTIATE_TEST_SUITE_P(Alta, TasaDelNuevo, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Exento" : "Gravado"); });

}  // namespace
