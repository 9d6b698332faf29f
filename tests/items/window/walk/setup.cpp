/*
 * Prepares a station database and replays plans of clerk actions against the real item window.
 * Constructing the session makes one base copy and reads from it the articles, units, suppliers
 * and locked price classes that plans are generated from. Corre then gives a plan its own copy of
 * that base, resets the program's global state, opens the window and lets a second thread act as
 * the clerk while the calling thread turns the event loop. Reduce feeds shortened plans back
 * through Corre, with Encuentra deciding whether the same failure came up again. The two threads
 * share the loop counter and the list of escaped exceptions, each under its own mutex.
 */
#include "items/window/walk/session.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QStyleHints>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ios>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/demo_pictures.h"
#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/walk/program_side.h"
#include "platform/ui/fonts.h"
#include "platform/ui/operator.h"
#include "platform/util/program_end.h"
#include "platform/util/regional.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "session/startup.h"
#include "session/startup_values.h"
#include "support/env_guard.h"

namespace itemstest::paseo {

std::string Nombre(const Config& c) {
    return std::string(c.estacion == Estacion::Retail ? "retail" : "estandar") + (c.dispersa ? " dispersa" : " demo") +
           " " + c.locale + (c.mantener ? " mantener" : "");
}

// The order matters: the base is copied, then thinned out if the configuration asks for it, and
// read last, so the lists in memory match the database that runs are copied from. copy_file throws
// if the target already exists, which ends the construction.
Sesion::Sesion(Config c) : c_(c) {
    platform::ui::InstalaFuentePrograma();
    // The station's database once, as every run starts from it.
    original_ = carpeta_.file("estacion.db");
    std::filesystem::copy_file(testsupport::TemplateDatabasePath(c.estacion == Estacion::Retail
                                                                      ? testsupport::Estacion::Retail
                                                                      : testsupport::Estacion::Estandar),
                               original_);
    if (c.dispersa) testsupport::HazDispersa(original_);
    LeeDatos();
}

// Repeated names are deliberate and must survive: retail gets 15 entries, three of them "lista".
// Removing duplicates would change the proportions handed to Genera.
std::vector<std::string> Sesion::Ediciones() const {
    std::vector<std::string> r = {"descripcion", "precio", "costo", "unidad", "familia", "barras", "stock", "insumo"};
    // (The retail window's lists are ticked and unticked as often as its
    // other edits are made.)
    if (c_.estacion == Estacion::Retail)
        for (const char* e : {"ventaPrecio", "ventaMarkup", "lista", "lista", "lista", "seguro", "flete"}) r.push_back(e);
    return r;
}

// Depends on what LeeDatos gathered at construction and not on a run, so a plan can be drawn
// before the first Corre.
std::vector<Accion> Sesion::Plan(uint64_t semilla, int cuantas) const {
    return Genera(semilla, cuantas, c_.estacion, articulos_, Ediciones(), ConPolitica());
}

// Articles whose price policy locks at least one class, in the order of articulos_. An article
// without a policy, or with one that locks nothing, is left out, because LeeDatos stores neither
// case in the two maps.
std::vector<std::string> Sesion::ConPolitica() const {
    std::vector<std::string> r;
    for (const std::string& a : articulos_)
        if (const auto p = politicaDe_.find(a); p != politicaDe_.end() && clasesBloqueadas_.count(p->second)) r.push_back(a);
    return r;
}

std::vector<Accion> Sesion::Reduce(const std::vector<Accion>& plan, const Falla& f, double segundos, int* corridas) {
    // Actions after the failing one can't have caused it, so they are cut first: a failure at
    // index 7 of a 50-action plan leaves the 8 actions 0 to 7. The min keeps an index beyond the
    // plan from running past its end.
    std::vector<Accion> hasta(plan.begin(), plan.begin() + static_cast<std::ptrdiff_t>(std::min(plan.size(), f.accion + 1)));
    // The flag is switched on for the replays and put back after them, so a later Corre runs with
    // the caller's setting.
    const bool seguir = seguir_;
    seguir_ = true;
    // Each candidate plan costs a complete Corre, window and database copy included, with 120 as
    // its time argument. It counts as reproducing the failure even when another failure came first
    // in that run.
    std::vector<Accion> corta = paseo::Reduce(
        hasta, [&](const std::vector<Accion>& p) { return Encuentra(Corre(p, 120), f).has_value(); }, segundos,
        corridas);
    seguir_ = seguir;
    return corta;
}

// Looks at the run's main failure first, then at the others in order. The match returned is the
// run's own, so its action index refers to the plan just run and can differ from the index in f.
std::optional<Falla> Sesion::Encuentra(const Resultado& r, const Falla& f) {
    if (r.falla && r.falla->Misma(f)) return r.falla;
    for (const Falla& o : r.otras)
        if (o.Misma(f)) return o;
    return std::nullopt;
}

// ---- Setting the run up ----

void Sesion::LeeDatos() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(original_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Hands each row to fila as trimmed text, with NULL turned into an empty string. A statement
    // that doesn't prepare, for example because a view is absent, is skipped without an error and
    // its lists stay empty.
    auto consulta = [&](const std::string& sql, auto&& fila) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> v;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // SQLite owns this text and may release it at the next step or finalize, so it is
                // copied into a string before moving on.
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                v.push_back(t ? Trim(t) : std::string());
            }
            fila(v);
        }
        sqlite3_finalize(st);
    };
    consulta("SELECT IDARTICULO, CODIGOBARRA, DESCRIPCION, PoliticaPrecios, CuentaProveedor FROM Quendaril",
             [&](const std::vector<std::string>& v) {
                 // The article code is the key, so a repeated code keeps the last row read.
                 // Policies and suppliers are noted just when not empty, and a supplier shared by
                 // several articles is listed once.
                 datos_[v[0]] = {v[0], v[1], v[2]};
                 if (!v[3].empty()) politicaDe_[v[0]] = v[3];
                 if (!v[4].empty() && std::find(proveedores_.begin(), proveedores_.end(), v[4]) == proveedores_.end())
                     proveedores_.push_back(v[4]);
             });
    // The classes a policy prices: a coefficient above 0, or a formula other
    // than the class itself; their price fields are locked.
    consulta("SELECT * FROM v_ta_politicaprecios", [&](const std::vector<std::string>& v) {
        // The highest column used below is 10 + 8 = 18, so a row needs at least 19 columns.
        if (v.size() < 19) return;
        std::vector<int> clases;
        for (int n = 1; n <= 8; ++n) {
            // Coefficients and formulas sit in two separate blocks of columns: class 1 reads
            // columns 2 and 11, class 8 reads columns 9 and 18.
            const std::string& coeficiente = v[static_cast<size_t>(1 + n)];
            const std::string& formula = v[static_cast<size_t>(10 + n)];
            // For class 3, the formula "<CLASE3>" refers to itself and locks nothing, while
            // "<CLASE1>" locks it. An empty coefficient converts to 0 and so doesn't lock either.
            if ((!formula.empty() && !IEquals(formula, "<CLASE" + std::to_string(n) + ">")) ||
                std::strtod(coeficiente.c_str(), nullptr) > 0)
                clases.push_back(n);
        }
        // Policies that lock nothing get no entry; ConPolitica relies on this, as it tests just
        // for the key's presence.
        if (!clases.empty()) clasesBloqueadas_[v[0]] = clases;
    });
    // (The program's collation is not on this connection: sorted here.)
    consulta("SELECT IDUNIDAD FROM V_TA_UNIDAD", [&](const std::vector<std::string>& v) {
        if (!v[0].empty()) unidades_.push_back(v[0]);
    });
    consulta("SELECT IDFAMILIA FROM V_TA_FAMILIAS", [&](const std::vector<std::string>& v) {
        if (!v[0].empty()) familias_.push_back(v[0]);
    });
    // The default accounts an empty account is saved as, the sale price
    // class. (The program's collation is not on this connection: the keys
    // are compared here.)
    consulta("SELECT CLAVE, VALOR FROM TA_CONFIGURACION", [&](const std::vector<std::string>& v) {
        // An empty value overwrites the two accounts and the list price class, but leaves the sale
        // class and the number of decimals as they were.
        if (IEquals(v[0], "ART_CuentaContable")) cuentaVenta_ = v[1];
        if (IEquals(v[0], "ART_CuentaContableC")) cuentaCompra_ = v[1];
        if (IEquals(v[0], "ClasePrecioVenta") && !v[1].empty()) claseVenta_ = v[1];
        if (IEquals(v[0], "ClasePrecioListaProv")) claseLista_ = Trim(v[1]);
        if (IEquals(v[0], "CantidadDecimalesArticulos") && !v[1].empty()) decimales_ = std::atoi(v[1].c_str());
        if (IEquals(v[0], "PROCEDENCIACOMOID")) procedenciaComoId_ = IEquals(Trim(v[1]), "SI");
    });
    sqlite3_close(db);
    // The retail window takes class 1 as the list price's when none is configured.
    if (c_.estacion == Estacion::Retail && claseLista_.empty()) claseLista_ = "1";
    // The queries have no ORDER BY, so sorting gives these lists an order that doesn't depend on
    // how the rows came back.
    std::sort(unidades_.begin(), unidades_.end());
    std::sort(familias_.begin(), familias_.end());
    std::sort(proveedores_.begin(), proveedores_.end());
    // The demo scripts' articles, in their order; a variant's code holds "|".
    for (const std::string& c : clerk::ArticulosDemo())
        if (c.find('|') == std::string::npos && datos_.count(c)) articulos_.push_back(c);
}

// Runs one plan from a clean start and returns a copy of its result. It must be called on the
// application's GUI thread, since it creates the window and turns its loop here. Members left from
// an earlier run are reset first, because Reduce calls this many times on one session.
Resultado Sesion::Corre(const std::vector<Accion>& plan, double segundos) {
    const auto inicio = std::chrono::steady_clock::now();
    r_ = Resultado{};
    escapadas_.clear();
    pendientes_.clear();
    codigo_.clear();
    pantalla_.clear();
    pantallaDe_.clear();
    nuevo_ = false;
    vistos_.clear();
    parar_ = false;
    // Declared ahead of the guards, the server and the operator, so it is destroyed after them.
    testsupport::TestFolder corrida;
    base_ = corrida.file("paseo.db");
    std::filesystem::copy_file(original_, base_);
    std::filesystem::create_directories(corrida.file("home"));
    std::filesystem::create_directories(corrida.file("ini"));
    {
        // The inner block closes the stream, so the file is complete on disk before any program
        // code starts. The section name begins with the same "PC|PASEO" that gSeccionIni receives
        // below.
        std::ofstream f(corrida.file("ini/ZT471ko.INI"));
        // "Mantener valores" ticked (1) keeps the values on screen after a save.
        f << "[PC|PASEOLimpiarPantallaDeArticulos]\r\nValor=" << (c_.mantener ? 1 : 0) << "\r\n";
    }
    testsupport::EnvGuard home("QUENDARIL_HOME", corrida.file("home/"));
    testsupport::EnvGuard ini("QUENDARIL_INI", corrida.file("ini/"));
    testsupport::EnvGuard temp("Temp", corrida.file("home"));
    platform::RegionalGuard regional(platform::Regional::DeLocale(c_.locale));
    platform::EndProgramGuard fin;

    // The program's start, as the window tests make it.
    database::LiberaInstancias();
    session::ReiniciaConfiguracion();
    session::ReiniciaValoresSesion();
    // The executable name, and the ini section below, are kept so that the end of the run can put
    // them back.
    const std::string programa = database::NombreEjecutable();
    database::NombreEjecutable() = "quendaril";
    database::gUsuarioSistema() = "ADMIN";
    const std::string seccion = session::gSeccionIni;
    session::gSeccionIni = "PC|PASEO";
    session::LineaComando().clear();
    session::gParametroAdicional.clear();
    items::altarapida::EstadoAlta() = items::altarapida::EstadoAltaRapida{};
    // The station's web services on 127.0.0.1: every address answers 404
    // (no product, no picture).
    testsupport::ServidorLocal servicios;
    servicios.PorDefecto(404, "");
    // Like operador_ and marcas_, this points to a local of this call; all three are set to null
    // before returning so that none dangles.
    servicios_ = &servicios;
    {
        // The station's services point to the local server.
        ado::Connection directa;
        directa.Open("Provider=SQLite;Data Source=" + base_ + ";");
        for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"URLImagenesCodigoBarra", servicios.Base()},
                 {"WSArticulos", servicios.Base() + "/ws/"},
                 {"WS_PRODUCTINFO_URL", servicios.Base()},
                 {"WS_PRODUCTINFO_API_KEY", "K"}}) {
            // Deleting first leaves a single row per key, whether or not the station already had
            // one. This happens before the program's own connection opens and the settings are
            // read.
            directa.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
            directa.Execute("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" + clave + "', '" +
                            valor + "')");
        }
        directa.Close();
    }
    OperadorDelPaseo operador;
    operador_ = &operador;
    // Held by pointer so that it can be released at a chosen moment: after the window is
    // destroyed, while the operator still exists.
    auto guardia = std::make_unique<platform::ui::OperatorGuard>(operador);
    auto& db = database::gDBPrincipal();
    db.gCnn.Open("Provider=SQLite;Data Source=" + base_ + ";");
    db.gOpenFlag = true;
    // The bar-code setting the program's start reads from the station.
    session::gValidaCodigoBarra = session::CfgSi("VALIDACODIGOBARRA");

    if (c_.estacion == Estacion::Retail) w_ = std::make_unique<items::ventana::FrmMA_ArticulosSuper>();
    else w_ = std::make_unique<items::ventana::FrmMA_Articulos>();
    w_->Form_Load();
    Escritorio escritorio(w_.get());
    qApp->installEventFilter(&escritorio);
    testsupport::MarcasDeEntrada marcas;
    marcas_ = &marcas;
    qApp->installNativeEventFilter(&marcas);
    QWidget marcador;  // a window of the program the marks are sent to
    // Asking for winId creates the native window, so the marks have a target although the widget
    // isn't shown.
    ventanaMarca_ = static_cast<uint32_t>(marcador.winId());
    marca_ = 0;
    QObject espia;
    // The dispatcher emits this signal when it is about to wait for new events, so a higher count
    // tells a waiting thread that the loop has gone through its pending work. The lock is released
    // before notifying, so the woken thread doesn't run straight into it.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &espia,
                     [this] {
                         {
                             std::lock_guard<std::mutex> l(vueltasM_);
                             ++vueltas_;
                         }
                         otraVuelta_.notify_all();
                     },
                     Qt::DirectConnection);
    w_->show();
    w_->activateWindow();
    (void)QTest::qWaitForWindowActive(w_.get());
    x_ = std::make_unique<testsupport::EntradaX>();
    // A key held while the program is busy types once; two clicks in a row
    // near each other are two clicks, a double click only where one is meant.
    x_->SinRepeticion();
    // (Twice the distance the toolkit allows between the two of a double
    // click, to be safe.)
    x_->EspaciaClics(QApplication::doubleClickInterval(), 2 * QGuiApplication::styleHints()->mouseDoubleClickDistance());
    // A second, read-only connection, apart from the one the window writes through, so it sees
    // what has been committed. The first picture is taken after loading and showing, and therefore
    // includes whatever those wrote.
    sqlite3_open_v2(base_.c_str(), &lector_, SQLITE_OPEN_READONLY, nullptr);
    foto_ = Fotografia(lector_);
    carpetaDatos_ = corrida.file("home");
    // The station's data folder as its set-up leaves it: the demo pictures
    // and their thumbnails, the vouchers' pictures.
    app::EscribeImagenesDemo();
    app::EscribeImagenesComprobantes();
    // Taken after the demo pictures are written, so they belong to the starting state.
    archivos_ = FotoDeArchivos(carpetaDatos_);
    lineasDelLog_ = 0;
    version_ = -1;

    // The clerk works; this thread turns the window's loop until he is done.
    QEventLoop bucle;
    std::atomic<bool> hecho{false};
    std::thread empleado([&] {
        try {
            Trabaja(plan, segundos);
        } catch (const std::exception& e) {
            // An exception leaving a thread's function would end the whole process, so it becomes
            // a failure at the current action. A failure already recorded is kept.
            if (!r_.falla) r_.falla = Falla{indice_, "paseo", {e.what()}, {e.what()}};
        }
        // Must be set before the quit is queued. Otherwise the loop could quit, find the flag
        // still false and enter exec again with no further quit to come.
        hecho = true;
        QMetaObject::invokeMethod(&bucle, [&] { bucle.quit(); }, Qt::QueuedConnection);
    });
    // An exception from a window handler leaves exec, so it is noted and the loop entered again;
    // without that, the clerk would wait on a window that no longer answers.
    while (!hecho) {
        try {
            bucle.exec();
        } catch (const platform::ProgramEnded&) {
            // The program ended itself: the clerk sees the window go.
            std::lock_guard<std::mutex> l(escapadasM_);
            escapadas_.push_back("the program ended");
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> l(escapadasM_);
            escapadas_.push_back(std::string("an exception left the window's handlers: ") + e.what() + " (" +
                                 typeid(e).name() + ")");
        } catch (...) {
            std::lock_guard<std::mutex> l(escapadasM_);
            escapadas_.push_back("an exception left the window's handlers");
        }
    }
    // From here on one thread remains, so the session's members can be torn down and r_ read
    // without locks.
    empleado.join();

    sqlite3_close(lector_);
    lector_ = nullptr;
    x_.reset();
    qApp->removeNativeEventFilter(&marcas);
    // The filters come off while the window still exists, then the window goes, and the operator
    // guard and database instances follow it.
    qApp->removeEventFilter(&escritorio);
    marcas_ = nullptr;
    if (w_) w_->hide();
    w_.reset();
    guardia.reset();
    operador_ = nullptr;
    servicios_ = nullptr;
    database::LiberaInstancias();
    session::ReiniciaConfiguracion();
    session::ReiniciaValoresSesion();
    database::gUsuarioSistema().clear();
    database::NombreEjecutable() = programa;
    session::gSeccionIni = seccion;
    // Covers set-up and teardown as well as the clerk's work.
    r_.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return r_;
}

// Needs a run in progress, since Corre opens this connection; lector_ couldn't serve, being
// read-only.
void Sesion::EjecutaEnLaBase(const std::string& sql) {
    EnVentana([&] { database::gDBPrincipal().gCnn.Execute(sql); });
    Espera();
}

// The path is taken relative to the data folder that Corre sets, and an existing file is replaced.
// The temporary stream closes at the end of its statement, so the content is written out on
// return. Binary mode keeps line ends as given.
void Sesion::EscribeEnDatos(const std::string& ruta, const std::string& contenido) {
    const std::filesystem::path p = std::filesystem::path(carpetaDatos_) / ruta;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contenido;
}

void Sesion::CadaBotonEscribe(const std::string& columna, const std::string& texto) {
    EnVentana([&] {
        QWidget* campo = W().Campo(columna);
        if (!campo) return;
        QPointer<QWidget> c = campo;
        // Reaches the buttons that exist at this moment, check boxes included; ones created later
        // aren't connected. Slots run in the order of connection, so the text is written after the
        // click handlers already attached. Calling this twice adds a second handler rather than
        // replacing the first.
        for (QAbstractButton* b : W().findChildren<QAbstractButton*>())
            QObject::connect(b, &QAbstractButton::clicked, campo, [c, texto] {
                if (c) items::PonTextoControl(c, texto);
            });
    });
}

}  // namespace itemstest::paseo
