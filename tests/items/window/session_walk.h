// A clerk's whole session at one item window on a real X display: one window
// kept open for a seeded sequence of actions (session_walk_plan.h), each done
// with keys and clicks pressed on the X server (support/x_input.h), so that
// the focus, the Tab order, popups and modal boxes are the display's own.
// The database is photographed after every action that wrote to it; each
// change must be one the action explains (the edit and what derives from it,
// a new record written whole, what every save may write) and a typed key
// must show in the field that has the focus. The first failure stops the
// run with the action, the check and the differences by table and column.
//
// The window runs on the test's thread, which only turns its event loop; the
// clerk works from a thread of his own, as a person does from outside the
// program, and reads the window through calls queued to its thread.
//
//   paseo::Sesion s({paseo::Estacion::Retail, /*dispersa=*/false});
//   paseo::Resultado r = s.Corre(paseo::Genera(7, 300, ...));
//   if (r.falla) ...s.Reduce(plan, *r.falla)...
#pragma once

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "controls/codesearch/code_search.h"
#include "controls/commandbar/util_briv.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/pictures/picture_panel.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "items/window/clerk_harness.h"
#include "items/window/clerk_rules.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/retail_clerk_rules.h"
#include "items/window/session_walk_plan.h"
#include "items/window/window_interior.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_operator.h"
#include "platform/suite/util_general.h"
#include "platform/util/program_end.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "session/startup.h"
#include "session/startup_values.h"
#include "support/display_operator.h"
#include "support/env_guard.h"
#include "support/local_http_server.h"
#include "support/pictures.h"
#include "support/test_db.h"
#include "support/x_input.h"

namespace itemstest::paseo {

namespace tecla = testsupport::tecla;
using platform::text::IEquals;
using platform::text::Trim;

struct Config {
    Estacion estacion = Estacion::Estandar;
    bool dispersa = false;  // the sparse copy of the station's database
    const char* locale = "es_AR.UTF-8";
    bool mantener = false;  // the station keeps the values on screen after a save
};

inline std::string Nombre(const Config& c) {
    return std::string(c.estacion == Estacion::Retail ? "retail" : "estandar") + (c.dispersa ? " dispersa" : " demo") +
           " " + c.locale + (c.mantener ? " mantener" : "");
}

// A check that failed: at which action, what, and the evidence.
struct Falla {
    size_t accion = 0;
    std::string clase;  // "cambio", "tecla", "aviso", "edicion", "error", "ventana"
    std::vector<std::string> detalle;
    std::set<std::string> firma;  // what identifies it for the shrinking: tables and columns, fields, texts
    // The same failure: the same class and a piece of evidence in common.
    bool Misma(const Falla& o) const {
        if (clase != o.clase) return false;
        for (const std::string& f : firma)
            if (o.firma.count(f)) return true;
        return firma.empty() && o.firma.empty();
    }
};

struct Resultado {
    int hechas = 0;       // actions run
    int grabaciones = 0;  // saves that wrote
    int omitidas = 0;     // actions the window did not offer (nothing to edit, a tab hidden)
    int delPlan = 0;      // the plan's own actions run (hechas adds the walk's saves before a load)
    double segundos = 0;
    std::optional<Falla> falla;
    std::vector<Falla> otras;  // the later ones, when the run goes on past a failure (each kind once)
    std::vector<std::string> registro;             // one line per action, what it met
    std::map<std::string, std::string> permitidas;  // "TABLE.COLUMN": the rule that allowed it
};

// ---- The program's side: boxes logged, windows focused as a desktop does ----

// Every prompt the program puts up, shown for real (Qt's own boxes), logged.
class OperadorDelPaseo : public platform::ui::QtOperator {
public:
    struct Aviso {
        size_t accion;
        std::string tipo;  // "MsgBox", "InputBox", "DateBox", "OpenFile", "SaveFile", "ShowModal"
        std::string texto;
        int estilo = 0;
    };
    std::atomic<size_t> accion{0};
    std::vector<Aviso> Avisos() {
        std::lock_guard<std::mutex> l(m_);
        return avisos_;
    }
    size_t Cuantos() {
        std::lock_guard<std::mutex> l(m_);
        return avisos_.size();
    }
    int MsgBox(const std::string& text, int style, const std::string& title) override {
        Anota("MsgBox", text, style);
        return QtOperator::MsgBox(text, style, title);
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        Anota("InputBox", prompt);
        return QtOperator::InputBox(prompt, title, defaultText);
    }
    std::optional<platform::ui::CalendarDate> DateBox(const std::string& title,
                                                      const std::optional<platform::ui::CalendarDate>& i) override {
        Anota("DateBox", title);
        return QtOperator::DateBox(title, i);
    }
    std::optional<std::string> OpenFile(const platform::ui::FileDialogRequest& r) override {
        Anota("OpenFile", r.title);
        return QtOperator::OpenFile(r);
    }
    std::optional<std::string> SaveFile(const platform::ui::FileDialogRequest& r) override {
        Anota("SaveFile", r.title);
        return QtOperator::SaveFile(r);
    }
    int ShowModal(QDialog& dialog, std::string_view name) override {
        Anota("ShowModal", std::string(name));
        dialog.setProperty("NombreModal", QString::fromUtf8(name.data(), static_cast<int>(name.size())));
        return QtOperator::ShowModal(dialog, name);
    }

private:
    void Anota(const char* tipo, const std::string& texto, int estilo = 0) {
        std::lock_guard<std::mutex> l(m_);
        avisos_.push_back({accion.load(), tipo, texto, estilo});
    }
    std::mutex m_;
    std::vector<Aviso> avisos_;
};

// What a window manager does for the clerk: a window shown takes the focus,
// and when it goes the window under it gets it back.
class Escritorio : public QObject {
public:
    explicit Escritorio(QWidget* principal) : principal_(principal) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show && e->type() != QEvent::Hide) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow()) return false;
        const Qt::WindowType t = w->windowType();
        if (t == Qt::Popup || t == Qt::ToolTip || t == Qt::SplashScreen || t == Qt::Desktop ||
            w->testAttribute(Qt::WA_ShowWithoutActivating))
            return false;
        if (e->type() == QEvent::Show) {
            w->activateWindow();
        } else {
            QPointer<QWidget> p = principal_;
            QMetaObject::invokeMethod(
                qApp,
                [p] {
                    QWidget* activa = QApplication::activeWindow();
                    if (activa && activa->isVisible()) return;
                    if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible()) m->activateWindow();
                    else if (p && p->isVisible()) p->activateWindow();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> principal_;
};

// ---- The tables as the walk reads them ----

// A value as the photograph holds it ('text', a number, <null>) as plain text.
inline std::string Plano(const std::string& v) {
    if (v == "<null>") return "";
    if (v.size() >= 2 && v.front() == '\'' && v.back() == '\'') return Trim(v.substr(1, v.size() - 2));
    return v;
}

// The article a changed row belongs to (its IDARTICULO, trimmed); empty when
// the table has no such column.
inline std::string ArticuloDeFila(const std::vector<std::pair<std::string, std::string>>& fila) {
    for (const auto& [c, v] : fila)
        if (IEquals(c, "IDARTICULO")) return Plano(v);
    return {};
}

// An effect the walk expects of what the clerk did to one article: the
// columns that may change on its rows, the tables where rows of it may be
// added or removed, and the change that must be seen once it is saved.
struct Efecto {
    std::string nombre;
    std::string articulo;  // trimmed code
    std::set<std::string> columnas;    // "TABLE.COLUMN", upper case
    std::set<std::string> agrega;      // tables, upper case
    std::set<std::string> quita;       // tables, upper case
    std::set<std::string> principal;   // "TABLE.COLUMN" (any of them must change), "TABLE+" or "TABLE-"
    bool todoNuevo = false;            // a new record: any row of it may be added
    bool visto = false;
    // A field's edit: a later edit of the same field replaces it. `guardado`
    // is the text the field had before its first edit not yet saved, `valor`
    // the text it holds now.
    std::string campo;  // "TABLE.COLUMN"
    std::string guardado;
    std::optional<std::string> valor;
    uint64_t paso = 0;  // the step that made it
};

inline std::string Mayus(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Whether `e` explains the change; marks it seen when it is its main change.
inline bool Explica(Efecto& e, const clerk::Cambio& c) {
    const std::string tabla = Mayus(c.tabla);
    const std::string articulo = ArticuloDeFila(c.columna.empty() ? c.fila : c.filaAntes);
    if (articulo.empty() || !IEquals(articulo, e.articulo)) return false;
    bool explica = false;
    std::string clave;
    if (!c.columna.empty()) {
        clave = tabla + "." + Mayus(c.columna);
        explica = e.columnas.count(clave) > 0;
    } else if (c.agregada) {
        clave = tabla + "+";
        explica = e.todoNuevo || e.agrega.count(tabla) > 0;
    } else {
        clave = tabla + "-";
        explica = e.quita.count(tabla) > 0;
    }
    if (explica && e.principal.count(clave)) e.visto = true;
    return explica;
}

// ---- The session ----

class Sesion {
public:
    explicit Sesion(Config c) : c_(c) {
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

    const Config& Configuracion() const { return c_; }
    // A run goes on past its failures (each kind reported once).
    void SigueTrasFallas(bool si) { seguir_ = si; }

    // The articles a clerk loads (the variants live in their own window).
    const std::vector<std::string>& Articulos() const { return articulos_; }
    // The edits of the window's edit table, by name.
    std::vector<std::string> Ediciones() const {
        std::vector<std::string> r = {"descripcion", "precio", "costo", "unidad", "familia", "barras",
                                      "stock", "insumo"};
        if (c_.estacion == Estacion::Retail)
            for (const char* e : {"ventaPrecio", "ventaMarkup", "lista", "seguro", "flete"}) r.push_back(e);
        return r;
    }
    std::vector<Accion> Plan(uint64_t semilla, int cuantas) const {
        return Genera(semilla, cuantas, c_.estacion, articulos_, Ediciones());
    }

    // The plan on a fresh copy of the database and a new window; stops at the
    // first failure or after `segundos`.
    Resultado Corre(const std::vector<Accion>& plan, double segundos = 1e9);

    // The shortest plan that still fails as `f` (the actions after it dropped
    // first), within `segundos`. The runs go on past other failures, which
    // an earlier action may cause before `f`.
    std::vector<Accion> Reduce(const std::vector<Accion>& plan, const Falla& f, double segundos, int* corridas = nullptr) {
        std::vector<Accion> hasta(plan.begin(), plan.begin() + static_cast<std::ptrdiff_t>(std::min(plan.size(), f.accion + 1)));
        const bool seguir = seguir_;
        seguir_ = true;
        std::vector<Accion> corta = paseo::Reduce(
            hasta, [&](const std::vector<Accion>& p) { return Encuentra(Corre(p, 120), f).has_value(); }, segundos,
            corridas);
        seguir_ = seguir;
        return corta;
    }
    // The failure of a run that is `f` again.
    static std::optional<Falla> Encuentra(const Resultado& r, const Falla& f) {
        if (r.falla && r.falla->Misma(f)) return r.falla;
        for (const Falla& o : r.otras)
            if (o.Misma(f)) return o;
        return std::nullopt;
    }

private:
    struct Articulo {
        std::string codigo, barras, descripcion;
    };
    void LeeDatos();

    // ---- The clerk's thread ----
    void Trabaja(const std::vector<Accion>& plan, double segundos);
    void Paso(const Accion& a, const std::string& nota);
    void Hace(const Accion& a);

    // The window's thread: `f` run there, its value handed back.
    template <class F>
    auto EnVentana(F f) -> decltype(f()) {
        using R = decltype(f());
        if constexpr (std::is_void_v<R>) {
            QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
        } else {
            R r{};
            QMetaObject::invokeMethod(qApp, [&] { r = f(); }, Qt::BlockingQueuedConnection);
            return r;
        }
    }
    // Everything sent so far handled by the program, and what it posted.
    void Espera();
    template <class Plazo>
    void EsperaVueltas(uint64_t cuantas, Plazo& plazo);
    // A key, then the boxes it opened answered.
    void Tecla(uint32_t keysym, unsigned mods = testsupport::SinModificador);
    // A key whose boxes and dialogs the caller answers itself.
    void TeclaSola(uint32_t keysym, unsigned mods = testsupport::SinModificador) {
        x_->Pulsa(keysym, mods);
        Espera();
        x_->Suelta(keysym, mods);
        Espera();
    }
    void Escribe(const std::string& texto);
    // A click on a widget of the window (its centre, or `donde` in its own
    // coordinates); false when it is not shown.
    bool Clic(QPointer<QWidget> w, std::optional<QPoint> donde = {}, int veces = 1);
    // The requests of a picture by its bar code so far (read on the window's
    // thread, where the server runs).
    int Descargas() {
        return EnVentana([&] {
            int n = 0;
            for (const auto& p : servicios_->pedidos)
                if (platform::text::IStartsWith(p.ruta, "/UPC/")) ++n;
            return n;
        });
    }
    // A click on a point of the screen, the boxes it opened answered; false,
    // counted as not offered, when there is no point (nothing to click).
    bool ClicEnPunto(const std::optional<QPoint>& punto);
    // The pages holding `w` brought forward by clicks on their tabs; false
    // when a tab on the way is closed.
    bool MuestraPagina(QPointer<QWidget> w);
    // Clicked into and typed over, as a clerk does: a click, the shown text
    // selected when the click did not select it, the text typed; then the
    // typed text must show. False when the field is not there.
    bool EscribeEnCampo(QPointer<QWidget> campo, const std::string& texto);
    // The boxes and dialogs open over the window answered as the action's
    // answer says, until none is open or the one on top is `propio` or the
    // dialog the program shows under the name `esperado` (the action's own).
    void Atiende(QDialog* propio = nullptr, const char* esperado = nullptr);
    // The dialog named `nombre` once the boxes before it are answered; null
    // when it did not open.
    QPointer<QDialog> Dialogo(const char* nombre);
    QDialog* Modal();
    // A window of the program shown beside the item window without waiting
    // (the similar articles) is closed by its own button when the clerk is
    // done with it, before the next action.
    void CierraSueltas();

    struct EstadoVentana {
        bool cargado = false, nuevo = false, error = false, aceptar = false, visible = false;
        std::string codigo;
        long cargas = 0;
    };
    // ---- The checks ----
    void Verifica(const Accion& a, const EstadoVentana& antes, const EstadoVentana& despues);
    // The boxes of the running action so far that only let the clerk agree
    // (a refusal or a notice).
    std::vector<std::string> AvisosDeAceptar();
    void Falla_(const std::string& clase, std::vector<std::string> detalle, std::set<std::string> firma);
    EstadoVentana Estado();
    void Sigue(const EstadoVentana& antes, const EstadoVentana& despues, const Accion& a);

    // ---- The actions ----
    // The text typed into the code field after a click; false, counted as
    // not offered, when the field takes none (an article is on screen).
    bool EscribeCodigo(const std::string& texto);
    void Carga(const std::string& texto);
    void Pestana(const Accion& a);
    void Flechas(const Accion& a);
    void Consulta(const Accion& a);
    void Nuevo(const Accion& a);
    void Edicion(const Accion& a);
    void AltaRapida(const Accion& a);
    void Variantes(const Accion& a);
    bool ClicEnBarra(const std::string& clave);
    std::optional<Efecto> EditaCampo(const std::string& columna, const std::string& valor);
    // What the window's Parts derive from an edit of `columna` on the same
    // article, added to `e`.
    void Deriva(Efecto& e, const std::string& columna) const;
    // An edit of one column of the article on screen, with what follows from it.
    Efecto EdicionDeColumna(std::string nombre, const std::string& columna, std::string guardado,
                            std::string valor) const;
    std::optional<Efecto> EditaCelda(platform::ui::FlexGrid* g, int fila, int col, const std::string& valor);
    // Esc in an open code search hands an empty code to its field: the
    // clerk's emptying of that field, pending until a save.
    void EscEnBusqueda();
    // What the clerk did to the article on screen, pending until a save.
    void Anota(Efecto e);
    // The same value, as text or as a number.
    bool MismoValor(const std::string& a, const std::string& b) const {
        if (IEquals(Trim(a), Trim(b))) return true;
        const std::optional<double> x = Numero(a), y = Numero(b);
        return x && y && *x == *y;
    }
    // Whether the last photograph holds an article with this code.
    bool Grabado(const std::string& codigo) {
        const clerk::Tabla& t = foto_["Quendaril"];
        for (size_t i = 0; i < t.columnas.size(); ++i) {
            if (!IEquals(t.columnas[i], "IDARTICULO")) continue;
            for (const auto& [_, f] : t.filas)
                if (IEquals(Plano(f[i]), Trim(codigo))) return true;
        }
        return false;
    }
    // Whether `c` is what the save of the stored article `padre` hands on to
    // one of its variants (standard window).
    bool DeLaPropagacion(const clerk::Cambio& c, const std::string& padre);

    items::ventana::FrmArticulosBase& W() { return *w_; }
    // A number as the station writes it (its decimal sign, thousands between groups).
    std::optional<double> Numero(const std::string& texto) const {
        QString t = QString::fromStdString(Trim(texto));
        if (t.isEmpty()) return std::nullopt;
        if (std::string(c_.locale).rfind("es", 0) == 0) t = t.remove('.').replace(',', '.');
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }

    Config c_;
    bool seguir_ = false;
    testsupport::TestFolder carpeta_;
    std::string original_;
    std::vector<std::string> articulos_;
    std::map<std::string, Articulo> datos_;
    std::vector<std::string> unidades_, familias_;

    // One run's state.
    std::unique_ptr<testsupport::EntradaX> x_;
    testsupport::MarcasDeEntrada* marcas_ = nullptr;
    uint32_t marca_ = 0;
    uint32_t ventanaMarca_ = 0;
    std::atomic<uint64_t> vueltas_{0};  // turns of a waiting event loop
    std::atomic<bool> despertador_{false};  // a call queued to wake the loop
    std::unique_ptr<items::ventana::FrmArticulosBase> w_;
    OperadorDelPaseo* operador_ = nullptr;
    testsupport::ServidorLocal* servicios_ = nullptr;
    std::string base_;
    sqlite3* lector_ = nullptr;
    long long version_ = -1;
    clerk::Foto foto_;
    Resultado r_;
    size_t indice_ = 0;
    const Accion* actual_ = nullptr;
    size_t avisosAntes_ = 0;
    int descargasAntes_ = 0;
    // The article on screen as the walk follows it, and what was done to it.
    std::string codigo_;
    bool nuevo_ = false;
    // The articles met in the run (loaded, or created and saved), in the
    // order met: a load without a code comes back to one of them.
    std::vector<std::string> vistos_;
    void Visto(const std::string& codigo) {
        if (!codigo.empty() && std::find(vistos_.begin(), vistos_.end(), codigo) == vistos_.end())
            vistos_.push_back(codigo);
    }
    std::vector<Efecto> pendientes_;
    std::vector<Efecto> deLaAccion_;  // what the running action may write at once
    uint64_t paso_ = 0;               // steps run, the walk's own included
    bool comandoDelPanel_ = false;    // the action pressed Enter on a command (a button, the panel's box)
    std::string elegido_;             // the article a load without a code chose
    bool parar_ = false;
    // What left the window's event handlers (the program's end, an exception).
    std::mutex escapadasM_;
    std::vector<std::string> escapadas_;
};

// ---- Setting the run up ----

inline void Sesion::LeeDatos() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(original_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    auto consulta = [&](const std::string& sql, auto&& fila) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> v;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                v.push_back(t ? Trim(t) : std::string());
            }
            fila(v);
        }
        sqlite3_finalize(st);
    };
    consulta("SELECT IDARTICULO, CODIGOBARRA, DESCRIPCION FROM Quendaril", [&](const std::vector<std::string>& v) {
        datos_[v[0]] = {v[0], v[1], v[2]};
    });
    // (The program's collation is not on this connection: sorted here.)
    consulta("SELECT IDUNIDAD FROM V_TA_UNIDAD", [&](const std::vector<std::string>& v) {
        if (!v[0].empty()) unidades_.push_back(v[0]);
    });
    consulta("SELECT IDFAMILIA FROM V_TA_FAMILIAS", [&](const std::vector<std::string>& v) {
        if (!v[0].empty()) familias_.push_back(v[0]);
    });
    sqlite3_close(db);
    std::sort(unidades_.begin(), unidades_.end());
    std::sort(familias_.begin(), familias_.end());
    // The demo scripts' articles, in their order; a variant's code holds "|".
    for (const std::string& c : clerk::ArticulosDemo())
        if (c.find('|') == std::string::npos && datos_.count(c)) articulos_.push_back(c);
}

inline Resultado Sesion::Corre(const std::vector<Accion>& plan, double segundos) {
    const auto inicio = std::chrono::steady_clock::now();
    r_ = Resultado{};
    escapadas_.clear();
    pendientes_.clear();
    codigo_.clear();
    nuevo_ = false;
    vistos_.clear();
    parar_ = false;
    testsupport::TestFolder corrida;
    base_ = corrida.file("paseo.db");
    std::filesystem::copy_file(original_, base_);
    std::filesystem::create_directories(corrida.file("home"));
    std::filesystem::create_directories(corrida.file("ini"));
    {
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
            directa.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
            directa.Execute("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" + clave + "', '" +
                            valor + "')");
        }
        directa.Close();
    }
    OperadorDelPaseo operador;
    operador_ = &operador;
    auto guardia = std::make_unique<platform::ui::OperatorGuard>(operador);
    auto& db = database::gDBPrincipal();
    db.gCnn.Open("Provider=SQLite;Data Source=" + base_ + ";");
    db.gOpenFlag = true;

    if (c_.estacion == Estacion::Retail) w_ = std::make_unique<items::ventana::FrmMA_ArticulosSuper>();
    else w_ = std::make_unique<items::ventana::FrmMA_Articulos>();
    w_->Form_Load();
    Escritorio escritorio(w_.get());
    qApp->installEventFilter(&escritorio);
    testsupport::MarcasDeEntrada marcas;
    marcas_ = &marcas;
    qApp->installNativeEventFilter(&marcas);
    QWidget marcador;  // a window of the program the marks are sent to
    ventanaMarca_ = static_cast<uint32_t>(marcador.winId());
    marca_ = 0;
    QObject espia;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &espia,
                     [this] { ++vueltas_; }, Qt::DirectConnection);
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
    sqlite3_open_v2(base_.c_str(), &lector_, SQLITE_OPEN_READONLY, nullptr);
    foto_ = clerk::Fotografia(base_);
    version_ = -1;

    // The clerk works; this thread turns the window's loop until he is done.
    QEventLoop bucle;
    std::atomic<bool> hecho{false};
    std::thread empleado([&] {
        try {
            Trabaja(plan, segundos);
        } catch (const std::exception& e) {
            if (!r_.falla) r_.falla = Falla{indice_, "paseo", {e.what()}, {e.what()}};
        }
        hecho = true;
        QMetaObject::invokeMethod(&bucle, [&] { bucle.quit(); }, Qt::QueuedConnection);
    });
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
    empleado.join();

    sqlite3_close(lector_);
    lector_ = nullptr;
    x_.reset();
    qApp->removeNativeEventFilter(&marcas);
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
    r_.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return r_;
}

// ---- The clerk's thread ----

// `cuantas` turns of a waiting event loop, the loop woken (one call queued at
// a time) while it sleeps.
template <class Plazo>
void Sesion::EsperaVueltas(uint64_t cuantas, Plazo& plazo) {
    const uint64_t desde = vueltas_.load();
    while (vueltas_.load() < desde + cuantas) {
        plazo();
        bool libre = false;
        if (despertador_.compare_exchange_strong(libre, true))
            QMetaObject::invokeMethod(qApp, [this] { despertador_ = false; }, Qt::QueuedConnection);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

inline void Sesion::Espera() {
    const uint32_t n = ++marca_;
    x_->Sincroniza(ventanaMarca_, n);
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    auto plazo = [&] {
        if (std::chrono::steady_clock::now() > hasta) throw std::runtime_error("the window did not answer in 90 s");
    };
    while (marcas_->ultima.load() < n) {
        plazo();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The program reads its events in a loop that waits (its own, a modal
    // box's); a handler that pumps events meanwhile does not wait. Three
    // more turns of a waiting loop after the mark: the events read with it
    // were handed to the window, their handlers returned (or wait in a box
    // of their own), and what they posted ran.
    EsperaVueltas(3, plazo);
    // A handler that waits in a loop of its own (a web request, which holds
    // the keys back meanwhile) is still at work: its loop is one more than
    // the modal windows open.
    for (;;) {
        const bool ocupada = EnVentana([] {
            int modales = 0;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && t->isModal()) ++modales;
            return QThread::currentThread()->loopLevel() > 1 + modales;
        });
        if (!ocupada) break;
        plazo();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EsperaVueltas(1, plazo);
    }
    // The focus settled: keys go to the window on top, as on a desktop
    // where a window closing gives the focus back to the one under it.
    for (int i = 0; i < 500; ++i) {
        const bool quieta = EnVentana([&] {
            QWidget* arriba = QApplication::activeModalWidget();
            if (!arriba) arriba = w_.get();
            if (!arriba || !arriba->isVisible()) return true;
            QWidget* activa = QApplication::activeWindow();
            return activa && activa->isVisible() &&
                   (activa == arriba || activa->windowType() == Qt::Popup || QApplication::activePopupWidget());
        });
        if (quieta) return;
        if (i % 100 == 50) EnVentana([&] {
            QWidget* arriba = QApplication::activeModalWidget();
            if (!arriba) arriba = w_.get();
            if (arriba) arriba->activateWindow();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EsperaVueltas(2, plazo);
    }
}

// A key as a hand presses it: the release comes once the press was handled
// (a box the press opened has the focus by then).
inline void Sesion::Tecla(uint32_t keysym, unsigned mods) {
    x_->Pulsa(keysym, mods);
    Espera();
    x_->Suelta(keysym, mods);
    Espera();
    Atiende();
}

inline void Sesion::Escribe(const std::string& texto) {
    for (const QChar ch : QString::fromStdString(texto)) Tecla(testsupport::EntradaX::KeysymDe(ch));
}

inline bool Sesion::Clic(QPointer<QWidget> w, std::optional<QPoint> donde, int veces) {
    const std::optional<QPoint> punto = EnVentana([&]() -> std::optional<QPoint> {
        if (!w || !w->isVisible()) return std::nullopt;
        return w->mapToGlobal(donde ? *donde : w->rect().center());
    });
    if (!punto) return false;
    x_->Clic(*punto, 1, veces);
    Espera();
    Atiende();
    return true;
}

inline bool Sesion::MuestraPagina(QPointer<QWidget> w) {
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        // The outermost tab on the way that is not the current one.
        struct Paso {
            QPointer<QTabBar> barra;
            int indice = -1;
            bool cerrada = false;
        };
        const Paso p = EnVentana([&]() -> Paso {
            if (!w) return {nullptr, -1, true};
            Paso r;
            for (QWidget* x = w->parentWidget(); x && x != w_.get(); x = x->parentWidget()) {
                auto* t = qobject_cast<QTabWidget*>(x->parentWidget() ? x->parentWidget()->parentWidget() : nullptr);
                if (!t) continue;
                const int i = t->indexOf(x);
                if (i < 0 || t->currentIndex() == i) continue;
                r = {t->tabBar(), i, !t->isTabEnabled(i) || !t->isTabVisible(i)};
            }
            return r;
        });
        if (p.cerrada) return false;
        if (p.indice < 0) return EnVentana([&] { return w && w->isVisible(); });
        const std::optional<QPoint> centro = EnVentana([&]() -> std::optional<QPoint> {
            if (!p.barra || !p.barra->isVisible()) return std::nullopt;
            return p.barra->tabRect(p.indice).center();
        });
        if (!centro) return false;
        Clic(QPointer<QWidget>(p.barra.data()), *centro);
    }
    return EnVentana([&] { return w && w->isVisible(); });
}

inline bool Sesion::EscribeEnCampo(QPointer<QWidget> campo, const std::string& texto) {
    // A code-search box open with the focus (its list over the fields) is
    // closed first, as a clerk does before clicking under it: by Esc, which
    // empties the field the box serves.
    if (EnVentana([&] {
            QWidget* b = InteriorBase::BusquedaCodigo1(W());
            QWidget* f = QApplication::focusWidget();
            return b && b->isVisible() && f && b->isAncestorOf(f);
        })) {
        EscEnBusqueda();
        Tecla(tecla::Escape);
    }
    if (!MuestraPagina(campo)) return false;
    const bool habilitado = EnVentana([&] { return campo && campo->isEnabled(); });
    if (!habilitado) return false;
    if (!Clic(campo, EnVentana([&] { return QPoint(4, campo ? campo->height() / 2 : 0); }))) return false;
    // A field that locks itself when it takes the focus (a cost worked out
    // from the components) takes no typing: the clerk sees it and leaves it.
    if (EnVentana([&] {
            auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return e && e == campo && e->isReadOnly();
        }))
        return false;
    // What the clerk sees: a text shown and not selected is selected first.
    const bool seleccionar = EnVentana([&] {
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!e) return false;
        const QString visible = e->text().trimmed();
        return !visible.isEmpty() && e->selectedText().trimmed() != visible;
    });
    if (seleccionar) Tecla('a', testsupport::ConControl);
    QPointer<QWidget> enfocado = EnVentana([] { return QPointer<QWidget>(QApplication::focusWidget()); });
    // Where the click put the focus, when not in the field clicked.
    const std::string otroFoco = EnVentana([&]() -> std::string {
        if (!campo || enfocado == campo) return {};
        QWidget* f = enfocado;
        std::string d = f ? f->metaObject()->className() + std::string(" ") + f->objectName().toStdString() : "nothing";
        for (QWidget* p = f ? f->parentWidget() : nullptr; p && p != w_.get(); p = p->parentWidget())
            if (!p->objectName().isEmpty()) {
                d += " in " + p->objectName().toStdString();
                break;
            }
        return d;
    });
    Escribe(texto);
    // Text typed is text shown: in the field clicked, or where the focus went
    // with it (the code-search box takes the keys of a code field).
    const auto [visto, donde] = EnVentana([&]() -> std::pair<bool, std::string> {
        const QString t = QString::fromStdString(texto);
        auto muestra = [&](QWidget* x) {
            if (auto* e = qobject_cast<QLineEdit*>(x)) return e->text().contains(t, Qt::CaseInsensitive);
            if (auto* p = qobject_cast<QPlainTextEdit*>(x)) return p->toPlainText().contains(t, Qt::CaseInsensitive);
            return false;
        };
        QWidget* foco = QApplication::focusWidget();
        const bool ok = muestra(enfocado) || muestra(campo) || muestra(foco);
        std::string d = enfocado ? enfocado->objectName().toStdString() + " " +
                                       enfocado->property("DataField").toString().toStdString()
                                 : std::string("<nothing>");
        if (auto* e = qobject_cast<QLineEdit*>(enfocado.data())) d += " shows '" + e->text().toStdString() + "'";
        return {ok, d};
    });
    if (!visto) {
        const std::string columna = EnVentana([&] { return campo ? W().ColumnaDe(campo) : std::string(); });
        std::vector<std::string> d = {"typed '" + texto + "' after a click in the field " + columna + "; the focus: " + donde};
        if (!otroFoco.empty()) d.push_back("the click gave the focus to " + otroFoco);
        Falla_("tecla", d, {"tecla " + columna});
    }
    return true;
}

inline void Sesion::CierraSueltas() {
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        struct Suelta {
            QPointer<QWidget> w;
            std::optional<QPoint> boton;
        };
        const Suelta v = EnVentana([&]() -> Suelta {
            for (QWidget* t : QApplication::topLevelWidgets()) {
                if (t == w_.get() || !t->isVisible() || t->isModal()) continue;
                const Qt::WindowType tipo = t->windowType();
                if (tipo == Qt::Popup || tipo == Qt::ToolTip || tipo == Qt::SplashScreen) continue;
                if (t->testAttribute(Qt::WA_ShowWithoutActivating)) continue;  // a notice
                for (QPushButton* b : t->findChildren<QPushButton*>()) {
                    const QString c = b->text().remove('&').trimmed();
                    if (b->isVisible() && b->isEnabled() && (c == "Salir" || c == "Cerrar"))
                        return {t, b->mapToGlobal(b->rect().center())};
                }
                return {t, std::nullopt};
            }
            return {};
        });
        if (!v.w) return;
        if (v.boton) {
            x_->Clic(*v.boton);
            Espera();
            Atiende();
        } else {
            EnVentana([&] {
                if (v.w) v.w->close();
            });
            Espera();
            Atiende();
        }
    }
}

inline QDialog* Sesion::Modal() {
    return EnVentana([]() -> QDialog* { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); });
}

inline QPointer<QDialog> Sesion::Dialogo(const char* nombre) {
    Atiende(nullptr, nombre);
    QPointer<QDialog> d = EnVentana([&]() -> QPointer<QDialog> {
        auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return m && m->property("NombreModal").toString() == QLatin1String(nombre) ? m : nullptr;
    });
    for (int i = 0; d && i < 400 && !EnVentana([&] { return d && d->isActiveWindow(); }); ++i) {
        if (i == 200) EnVentana([&] {
            if (d) d->activateWindow();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Espera();
    }
    return d;
}

inline void Sesion::Atiende(QDialog* propio, const char* esperado) {
    int esperas = 0;
    for (int vuelta = 0; vuelta < 20; ++vuelta) {
        struct Vista {
            QPointer<QDialog> d;
            std::string clase, nombre, texto;
            std::vector<std::pair<std::string, QPoint>> botones;  // caption, centre on the screen
            bool lista = false;
        };
        const Vista v = EnVentana([&]() -> Vista {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return {};
            Vista r;
            r.d = d;
            r.clase = d->metaObject()->className();
            r.nombre = d->property("NombreModal").toString().toStdString();
            if (auto* b = qobject_cast<QMessageBox*>(d)) {
                r.texto = b->text().toStdString();
                for (QAbstractButton* x : b->buttons())
                    if (x->isVisible()) r.botones.push_back({x->text().toStdString(), x->mapToGlobal(x->rect().center())});
            } else if (auto* i = qobject_cast<QInputDialog*>(d)) {
                r.texto = i->labelText().toStdString();
            }
            r.lista = d->isVisible() && d->windowHandle() && d->windowHandle()->isExposed() && d->isActiveWindow();
            return r;
        });
        if (!v.d || v.d == propio || (esperado && v.nombre == esperado)) return;
        if (!v.lista && esperas < 400) {
            // Not yet shown and focused: a desktop gives it the focus.
            if (++esperas == 200) EnVentana([&] {
                if (v.d) v.d->activateWindow();
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Espera();
            --vuelta;
            continue;
        }
        if (v.clase == "QMessageBox") {
            // Yes/No and OK/Cancel take the action's answer; an error box is
            // a failure, left by "Omitir" when it offers it.
            std::string elegido;
            auto hay = [&](const char* t) {
                for (const auto& [b, _] : v.botones)
                    if (b == t) return true;
                return false;
            };
            if (hay("Omitir") || hay("Anular") || hay("Reintentar")) {
                // A sibling program the station lacks is the launch's own
                // "not found" path; any other error box is a failure.
                if (v.texto.find("File not found") == std::string::npos)
                    Falla_("error", {"error box: " + v.texto}, {"error " + v.texto.substr(0, 60)});
                elegido = hay("Omitir") ? "Omitir" : "Anular";
            } else if (hay("Sí") && hay("No")) {
                elegido = actual_ && !actual_->si ? "No" : "Sí";
                // A clerk's session never leaves the program: an Esc that
                // reached the empty window (a dialog closing as it came) asks it.
                if (v.texto.find("Desea salir del programa") != std::string::npos) elegido = "No";
            } else if (hay("Aceptar") && hay("Cancelar")) {
                elegido = actual_ && !actual_->si ? "Cancelar" : "Aceptar";
            } else if (!v.botones.empty()) {
                elegido = v.botones.front().first;
            }
            for (const auto& [b, centro] : v.botones)
                if (b == elegido) {
                    x_->Clic(centro);
                    break;
                }
            Espera();
            continue;
        }
        // An input box, a file or date dialog, a window nobody asked for: Esc.
        TeclaSola(tecla::Escape);
        if (EnVentana([&] { return v.d && v.d->isVisible(); })) {
            EnVentana([&] {
                if (v.d) v.d->reject();
            });
            Espera();
        }
    }
    Falla_("ventana", {"boxes kept opening"}, {"bucle de avisos"});
}

// ---- The window as the walk follows it ----

inline Sesion::EstadoVentana Sesion::Estado() {
    return EnVentana([&] {
        EstadoVentana e;
        if (!w_) return e;
        e.visible = w_->isVisible();
        e.cargado = InteriorBase::ArticuloCargado(*w_);
        e.nuevo = InteriorBase::EsNuevo(*w_);
        e.error = InteriorBase::HayError(*w_);
        e.aceptar = w_->pAceptar;
        e.codigo = Trim(w_->TextoCampo("IdArticulo"));
        e.cargas = InteriorBase::CargasDeRegistro(*w_);
        return e;
    });
}

inline void Sesion::Falla_(const std::string& clase, std::vector<std::string> detalle, std::set<std::string> firma) {
    Falla f{indice_, clase, std::move(detalle), std::move(firma)};
    if (r_.falla && r_.falla->Misma(f)) return;
    for (const Falla& o : r_.otras)
        if (o.Misma(f)) return;
    // The screen as the clerk sees it then, beside the report.
    const QImage pantalla = testsupport::PantallaDesdeAfuera();
    if (!pantalla.isNull()) {
        const QString archivo = testsupport::CarpetaDeFotos() + QString("paseo_falla_%1.png").arg(indice_);
        if (pantalla.save(archivo)) f.detalle.push_back("the screen then: " + archivo.toStdString());
    }
    if (!r_.falla) r_.falla = f;
    else r_.otras.push_back(f);
    parar_ = !seguir_;
}

// One action with its checks: the boxes answered, the tables compared, the
// article on screen followed, a line of the run's record.
inline void Sesion::Paso(const Accion& a, const std::string& nota) {
    actual_ = &a;
    operador_->accion = indice_;
    avisosAntes_ = operador_->Cuantos();
    descargasAntes_ = Descargas();
    deLaAccion_.clear();
    comandoDelPanel_ = false;
    ++paso_;
    elegido_.clear();
    const EstadoVentana antes = Estado();
    if (!antes.visible) {
        Falla_("ventana", {"the item window is gone"}, {"ventana cerrada"});
        return;
    }
    const int omitidas = r_.omitidas;
    const size_t avisos = avisosAntes_;
    // The window's "accepted" flag is set by a save that finishes and cleared
    // only by a command that runs; a key the window does not act on (F2 with
    // a code-search box open) leaves the last save's flag. Cleared here, as
    // the window's caller does before it waits for a save.
    EnVentana([&] {
        if (w_) w_->pAceptar = false;
    });
    Hace(a);
    Atiende();
    CierraSueltas();
    const EstadoVentana despues = Estado();
    {
        std::lock_guard<std::mutex> l(escapadasM_);
        if (!escapadas_.empty()) Falla_("error", escapadas_, {escapadas_.front().substr(0, 60)});
    }
    Verifica(a, antes, despues);
    Sigue(antes, despues, a);
    ++r_.hechas;
    // A step the walk adds on its own (the save before another article) is
    // written without its literal: a report's lines read back are the plan.
    std::string linea = std::to_string(indice_) + " " + (nota.empty() ? Literal(a) : NombreTipo(a.tipo) + nota) +
                        (elegido_.empty() ? "" : " (" + elegido_ + ")") +
                        (r_.omitidas > omitidas ? " (not offered)" : "");
    const auto todos = operador_->Avisos();
    for (size_t i = avisos; i < todos.size(); ++i)
        linea += " [" + todos[i].tipo + ": " + todos[i].texto.substr(0, 70) + "]";
    // A code-search box left open, and the focus.
    linea += EnVentana([&] {
        std::string r;
        if (QWidget* b = InteriorBase::BusquedaCodigo1(W()); b && b->isVisible()) r += " (search box open)";
        if (auto* s = dynamic_cast<items::ventana::FrmMA_ArticulosSuper*>(&W()))
            if (QWidget* b = InteriorRetail::BusquedaCodigo2(*s); b && b->isVisible()) r += " (freight search box open)";
        if (QWidget* f = QApplication::focusWidget())
            r += " focus " + f->objectName().toStdString() + " " + f->property("DataField").toString().toStdString();
        return r;
    });
    r_.registro.push_back(linea);
    actual_ = nullptr;
}

inline void Sesion::Trabaja(const std::vector<Accion>& plan, double segundos) {
    const auto inicio = std::chrono::steady_clock::now();
    for (indice_ = 0; indice_ < plan.size() && !parar_; ++indice_) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count() > segundos) break;
        const Accion& a = plan[indice_];
        // Another article: the one on screen is finished first, saved (the
        // action's answer) or left, as a clerk does before he types the next code.
        const bool otroArticulo = a.tipo == Tipo::Carga || a.tipo == Tipo::CargaBarras ||
                                  a.tipo == Tipo::CargaDescripcion || (a.tipo == Tipo::AltaRapida && a.m == 1);
        if (otroArticulo) {
            const EstadoVentana e = Estado();
            if (e.cargado || e.nuevo) {
                if (a.si) Paso({Tipo::Grabar, "", 0, 0, true}, " (before " + std::string(NombreTipo(a.tipo)) + ")");
                const EstadoVentana tras = Estado();
                if (!parar_ && (tras.cargado || tras.nuevo))
                    Paso({Tipo::Escape, "", 0, 0, true}, " (before " + std::string(NombreTipo(a.tipo)) + ")");
            }
        }
        if (!parar_) {
            Paso(a, "");
            ++r_.delPlan;
        }
    }
    // Whatever is still open is closed, so that the loop can end.
    for (int i = 0; i < 5; ++i) {
        if (!EnVentana([] { return QApplication::activeModalWidget() != nullptr; })) break;
        EnVentana([] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
            else if (QWidget* m = QApplication::activeModalWidget()) m->hide();
        });
        Espera();
    }
}

inline void Sesion::Hace(const Accion& a) {
    switch (a.tipo) {
        case Tipo::Carga:
            if (!a.que.empty()) {
                Carga(a.que);
            } else if (vistos_.empty()) {
                ++r_.omitidas;
            } else {
                elegido_ = vistos_[static_cast<size_t>(a.m) % vistos_.size()];
                Carga(elegido_);
            }
            break;
        case Tipo::CargaBarras: {
            const std::string barras = datos_.count(a.que) ? datos_[a.que].barras : "";
            if (barras.empty()) ++r_.omitidas;
            else Carga(barras);
            break;
        }
        case Tipo::CargaDescripcion: {
            // The first word of four letters or more of its description.
            std::string palabra;
            std::istringstream s(datos_.count(a.que) ? datos_[a.que].descripcion : "");
            for (std::string p; s >> p;)
                if (p.size() >= 4 && std::all_of(p.begin(), p.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); })) {
                    palabra = p;
                    break;
                }
            if (palabra.empty()) {
                ++r_.omitidas;
                break;
            }
            if (!EscribeCodigo(palabra)) break;
            for (int i = 0; i < a.n; ++i) Tecla(tecla::Down);
            Tecla(tecla::Return);
            break;
        }
        case Tipo::Pestana: Pestana(a); break;
        case Tipo::Tabulado:
            for (int i = 0; i < a.n && !parar_; ++i) Tecla(tecla::Tab, a.si ? 0u : testsupport::ConShift);
            break;
        case Tipo::Enters:
            for (int i = 0; i < a.n && !parar_; ++i) {
                // Enter in a field of several lines (the notes) is a line
                // break typed into it: an edit of its column.
                QPointer<QPlainTextEdit> notas =
                    EnVentana([] { return QPointer<QPlainTextEdit>(qobject_cast<QPlainTextEdit*>(QApplication::focusWidget())); });
                const QString antes = EnVentana([&] { return notas ? notas->toPlainText() : QString(); });
                // Enter on a button, on the picture panel (its bar-code box)
                // or on the browse tab's grid and search box runs their own
                // command, which may download and ask.
                if (EnVentana([&] {
                        QWidget* f = QApplication::focusWidget();
                        QWidget* panel = InteriorBase::PanelImagen1(W());
                        QWidget* planilla = InteriorBase::BvDbGrid1(W());
                        return f && (qobject_cast<QAbstractButton*>(f) || (panel && panel->isAncestorOf(f)) ||
                                     (planilla && planilla->isAncestorOf(f)));
                    }))
                    comandoDelPanel_ = true;
                // A button's command may write a field of the article on
                // screen (the check digit of the bar code): the clerk's edit.
                auto campos = [&] {
                    return EnVentana([&] {
                        std::map<std::string, std::string> r;
                        for (QWidget* c : W().txtFields)
                            if (c) r[W().ColumnaDe(c)] = items::TextoControl(c);
                        return r;
                    });
                };
                const bool enBoton =
                    EnVentana([] { return qobject_cast<QAbstractButton*>(QApplication::focusWidget()) != nullptr; });
                const std::map<std::string, std::string> camposAntes =
                    enBoton ? campos() : std::map<std::string, std::string>();
                const EstadoVentana estadoAntes = Estado();
                Tecla(tecla::Return);
                const auto [columna, cambio] = EnVentana([&]() -> std::pair<std::string, bool> {
                    if (!notas) return {};
                    return {W().ColumnaDe(notas), notas->toPlainText() != antes};
                });
                if (cambio && !codigo_.empty()) {
                    Efecto e;
                    e.nombre = "line break in " + columna;
                    e.articulo = codigo_;
                    e.columnas = {"QUENDARIL." + Mayus(columna)};
                    e.principal = e.columnas;
                    e.campo = *e.columnas.begin();
                    e.guardado = antes.toStdString();
                    e.valor = EnVentana([&] { return notas ? notas->toPlainText().toStdString() : std::string(); });
                    Anota(e);
                }
                const EstadoVentana estadoDespues = Estado();
                if (!camposAntes.empty() && !codigo_.empty() && estadoDespues.codigo == estadoAntes.codigo &&
                    estadoDespues.cargas == estadoAntes.cargas && estadoDespues.nuevo == estadoAntes.nuevo) {
                    // Fields of the article's row only: a button may fill the
                    // purchase-list form's fields, which no save of the row writes.
                    const std::vector<std::string>& delArticulo = foto_["Quendaril"].columnas;
                    const std::map<std::string, std::string> ahora = campos();
                    for (const auto& [col, texto] : ahora) {
                        const auto it = camposAntes.find(col);
                        if (col.empty() || it == camposAntes.end() || it->second == texto) continue;
                        const std::string& campo = col;
                        if (std::none_of(delArticulo.begin(), delArticulo.end(),
                                         [&](const std::string& c) { return IEquals(c, campo); }))
                            continue;
                        Efecto e = EdicionDeColumna(col + " = " + Trim(texto) + " by Enter on a button", col,
                                                    Trim(it->second), Trim(texto));
                        e.principal = {e.campo};
                        Anota(e);
                    }
                }
            }
            break;
        case Tipo::Flechas: Flechas(a); break;
        case Tipo::Consulta: Consulta(a); break;
        case Tipo::Grabar: Tecla(tecla::F(2)); break;
        case Tipo::Escape:
            // Esc where CANCELAR is not offered closes the program: no part of a session.
            if (!EnVentana([&] { return InteriorBase::UtilBriv1(W())->IsItemUsable("CANCELAR"); })) {
                ++r_.omitidas;
                break;
            }
            EscEnBusqueda();
            Tecla(tecla::Escape);
            break;
        case Tipo::Cancelar:
            if (!ClicEnBarra("CANCELAR")) ++r_.omitidas;
            break;
        case Tipo::Nuevo: Nuevo(a); break;
        case Tipo::Edicion: Edicion(a); break;
        case Tipo::AltaRapida: AltaRapida(a); break;
        case Tipo::Variantes: Variantes(a); break;
    }
}

inline bool Sesion::EscribeCodigo(const std::string& texto) {
    QPointer<QWidget> codigo = EnVentana([&] { return QPointer<QWidget>(W().txtFields[0]); });
    if (EscribeEnCampo(codigo, texto)) return true;
    ++r_.omitidas;
    return false;
}

inline void Sesion::Carga(const std::string& texto) {
    if (EscribeCodigo(texto)) Tecla(tecla::Return);
}

inline void Sesion::Pestana(const Accion& a) {
    const std::optional<QPoint> punto = EnVentana([&]() -> std::optional<QPoint> {
        std::vector<QTabWidget*> juegos;
        for (QTabWidget* t : W().findChildren<QTabWidget*>())
            if (t->isVisible()) juegos.push_back(t);
        if (juegos.empty()) return std::nullopt;
        // A tab named by its caption (a fixed case), on any tab set shown.
        if (!a.que.empty()) {
            for (QTabWidget* t : juegos)
                for (int i = 0; i < t->count(); ++i)
                    if (IEquals(Trim(t->tabText(i).remove('&').toStdString()), a.que) && t->isTabEnabled(i))
                        return t->tabBar()->mapToGlobal(t->tabBar()->tabRect(i).center());
            return std::nullopt;
        }
        QTabWidget* t = juegos[static_cast<size_t>(a.n) % juegos.size()];
        const int i = a.m % t->count();
        if (!t->isTabEnabled(i) || !t->isTabVisible(i)) return std::nullopt;
        return t->tabBar()->mapToGlobal(t->tabBar()->tabRect(i).center());
    });
    ClicEnPunto(punto);
}

inline void Sesion::Flechas(const Accion& a) {
    const std::optional<QPoint> punto = EnVentana([&]() -> std::optional<QPoint> {
        std::vector<QAbstractItemView*> grillas;
        for (QAbstractItemView* g : W().findChildren<QAbstractItemView*>())
            if (g->isVisible() && g->isEnabled() && g->model() && g->model()->rowCount() > 0 &&
                g->viewport()->width() > 20)
                grillas.push_back(g);
        if (grillas.empty()) return std::nullopt;
        QAbstractItemView* g = grillas[static_cast<size_t>(a.m) % grillas.size()];
        const int filas = g->model()->rowCount();
        const int fila = (a.m / 7) % filas;
        // A cell to look at: not a check box, whose click would tick or
        // untick the row (an edit of its own, "lista").
        QModelIndex i;
        for (int c = 0; c < g->model()->columnCount() && !i.isValid(); ++c) {
            const QModelIndex x = g->model()->index(fila, c);
            if (!g->visualRect(x).isEmpty() && !x.data(Qt::CheckStateRole).isValid()) i = x;
        }
        if (!i.isValid()) return std::nullopt;
        g->scrollTo(i);
        const QRect r = g->visualRect(i);
        if (r.isEmpty() || !g->viewport()->rect().contains(r.center())) return std::nullopt;
        return g->viewport()->mapToGlobal(r.center());
    });
    if (!ClicEnPunto(punto)) return;
    for (int i = 0; i < a.n && !parar_; ++i) Tecla(a.si ? tecla::Down : tecla::Up);
}

inline bool Sesion::ClicEnPunto(const std::optional<QPoint>& punto) {
    if (!punto) {
        ++r_.omitidas;
        return false;
    }
    x_->Clic(*punto);
    Espera();
    Atiende();
    return true;
}

inline bool Sesion::ClicEnBarra(const std::string& clave) {
    const std::optional<QPoint> punto = EnVentana([&]() -> std::optional<QPoint> {
        controls::UtilBriv* b = InteriorBase::UtilBriv1(W());
        if (!b || !b->isVisible() || !b->IsItemUsable(QString::fromStdString(clave))) return std::nullopt;
        const int buscado = b->FindItemIndex(QString::fromStdString(clave));
        for (int y = 2; y < b->height(); y += 4)
            for (int x = 2; x < b->width(); x += 4)
                if (b->ItemAt(QPointF(x, y) * b->TwipsPerPixel()) == buscado) return b->mapToGlobal(QPoint(x + 6, y + 6));
        return std::nullopt;
    });
    if (!punto) return false;
    x_->Clic(*punto);
    Espera();
    Atiende();
    return true;
}

inline void Sesion::Consulta(const Accion& a) {
    QPointer<QWidget> campo = EnVentana([&]() -> QPointer<QWidget> {
        std::vector<QWidget*> conConsulta;
        for (QWidget* c : W().txtFields)
            if (c && !Trim(c->property("Tag").toString().toStdString()).empty() && c->isEnabled() &&
                c != W().txtFields[0])
                conConsulta.push_back(c);
        if (conConsulta.empty()) return nullptr;
        return conConsulta[static_cast<size_t>(a.n) % conConsulta.size()];
    });
    if (!campo || !MuestraPagina(campo) || !Clic(campo)) {
        ++r_.omitidas;
        return;
    }
    const std::string antes = EnVentana([&] { return campo ? items::TextoControl(campo) : std::string(); });
    TeclaSola(tecla::F(5));
    QPointer<QDialog> d = Dialogo("Lib_FrmCons3");
    if (!d) d = Dialogo("Lib_FrmCons3Tree");
    if (!d) {
        Atiende();
        return;
    }
    if (a.m == 0) {
        TeclaSola(tecla::Escape);
    } else if (a.m == 1) {
        TeclaSola(tecla::Return);
    } else {
        // A click on the dialog's own button: Aceptar or Cancelar.
        const std::optional<QPoint> boton = EnVentana([&]() -> std::optional<QPoint> {
            if (!d) return std::nullopt;
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled() && b->text().remove('&') == (a.si ? "Aceptar" : "Cancelar"))
                    return b->mapToGlobal(b->rect().center());
            return std::nullopt;
        });
        if (boton) {
            x_->Clic(*boton);
            Espera();
        } else {
            TeclaSola(tecla::Escape);
        }
    }
    Atiende();
    // A value chosen in the lookup is an edit of that field's column.
    const auto [despues, columna] = EnVentana([&]() -> std::pair<std::string, std::string> {
        if (!campo) return {};
        return {items::TextoControl(campo), W().ColumnaDe(campo)};
    });
    if (Trim(despues) != Trim(antes) && !codigo_.empty()) {
        Anota(EdicionDeColumna("lookup " + columna, columna, Trim(antes), Trim(despues)));
    }
}

// ---- What follows an action: the article on screen ----

inline void Sesion::Sigue(const EstadoVentana& antes, const EstadoVentana& despues, const Accion& a) {
    (void)a;
    const bool otro = despues.cargas != antes.cargas || despues.codigo != antes.codigo ||
                      (!despues.cargado && !despues.nuevo) || despues.nuevo != antes.nuevo;
    if (otro) {
        // What was typed for the article before is gone with it (saved, or
        // left); a save's own effects were checked by then. What this action
        // did to the article now on screen stays.
        if (a.tipo != Tipo::Edicion || despues.codigo != codigo_)
            std::erase_if(pendientes_, [&](const Efecto& e) { return e.paso != paso_; });
        codigo_ = despues.cargado || despues.nuevo ? despues.codigo : std::string();
        nuevo_ = despues.nuevo;
    }
    // An article loaded is one met.
    if (despues.cargado && !despues.nuevo) Visto(despues.codigo);
}


// ---- The checks ----

inline std::vector<std::string> Sesion::AvisosDeAceptar() {
    std::vector<std::string> r;
    const auto avisos = operador_->Avisos();
    for (size_t i = avisosAntes_; i < avisos.size(); ++i)
        if (avisos[i].tipo == "MsgBox" && (avisos[i].estilo & 7) == platform::ui::vbOKOnly) r.push_back(avisos[i].texto);
    return r;
}

inline void Sesion::Verifica(const Accion& a, const EstadoVentana& antes, const EstadoVentana& despues) {
    const std::string accion = std::string(NombreTipo(a.tipo)) + (a.que.empty() ? "" : " " + a.que);
    // Looking at an article opens no prompt and fetches nothing.
    const bool mira = (a.tipo == Tipo::Tabulado || a.tipo == Tipo::Enters || a.tipo == Tipo::Pestana ||
                       a.tipo == Tipo::Flechas || a.tipo == Tipo::Carga || a.tipo == Tipo::CargaBarras ||
                       a.tipo == Tipo::CargaDescripcion) &&
                      !comandoDelPanel_;
    if (mira) {
        const auto avisos = operador_->Avisos();
        for (size_t i = avisosAntes_; i < avisos.size(); ++i)
            if (avisos[i].tipo == "InputBox")
                Falla_("aviso", {"\"" + avisos[i].texto + "\" asked during " + accion}, {"aviso " + avisos[i].texto});
        if (Descargas() > descargasAntes_)
            Falla_("aviso", {"a picture download started during " + accion}, {"descarga"});
    }
    // A save whose code field holds a code no stored article has (a new
    // article's, or one put there over a loaded article, as the free-code
    // buttons do) saves a new article: the save's check of the code field
    // begins it, keeping what the window shows. A window waiting for a code
    // saves nothing.
    const bool guarda = a.tipo == Tipo::Grabar && !antes.codigo.empty() && (antes.cargado || antes.nuevo);
    const bool libre = guarda && !Grabado(antes.codigo);
    const bool alta = libre || (guarda && antes.nuevo);
    // The tables, when the database was written.
    long long version = -1;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(lector_, "PRAGMA data_version", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) version = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    std::vector<clerk::Cambio> cambios;
    if (version != version_) {
        version_ = version;
        clerk::Foto nueva = clerk::Fotografia(base_);
        cambios = clerk::Cambios(foto_, nueva);
        foto_ = std::move(nueva);
    }
    const bool grabo = a.tipo == Tipo::Grabar && despues.aceptar;
    // A new article (a code no article has, or F3) is written whole by its save.
    if (alta) {
        Efecto nuevo;
        nuevo.nombre = "new article " + antes.codigo;
        nuevo.articulo = antes.codigo;
        nuevo.todoNuevo = true;
        // Its row, unless a save before this one wrote it already.
        if (libre) nuevo.principal = {"QUENDARIL+"};
        deLaAccion_.push_back(nuevo);
        for (Efecto& e : pendientes_)
            if (IEquals(e.articulo, antes.codigo)) e.principal.clear();
    }
    // The standard window's save of a stored article hands its master data on
    // to the article's variants.
    const bool propaga = c_.estacion == Estacion::Estandar && a.tipo == Tipo::Grabar && antes.cargado &&
                         !antes.nuevo && !antes.codigo.empty();
    std::vector<std::string> fuera;
    std::set<std::string> firma;
    bool escrito = false;
    for (const clerk::Cambio& c : cambios) {
        // The user's saved window values (per user, not the article's).
        if (IEquals(c.tabla, "TA_CONFIG_FORM")) continue;
        escrito = true;
        const std::string regla = c_.estacion == Estacion::Retail ? clerk::ReglaGrabacionRetail(c)
                                                                  : clerk::ReglaGrabacionEstandar(c);
        bool explicado = !regla.empty();
        if (explicado) r_.permitidas[c.tabla + (c.columna.empty() ? (c.agregada ? " row+" : " row-") : "." + c.columna)] =
            regla;
        for (Efecto& e : pendientes_) explicado = Explica(e, c) || explicado;
        for (Efecto& e : deLaAccion_) explicado = Explica(e, c) || explicado;
        if (!explicado && propaga) explicado = DeLaPropagacion(c, antes.codigo);
        if (!explicado) {
            fuera.push_back(c.linea);
            firma.insert(Mayus(c.tabla) + (c.columna.empty() ? (c.agregada ? "+" : "-") : "." + Mayus(c.columna)));
        }
    }
    if (a.tipo == Tipo::Grabar && !despues.aceptar && escrito) {
        std::vector<std::string> d = {"a save that did not complete wrote to the database"};
        for (const std::string& x : AvisosDeAceptar()) d.push_back("box: " + x);
        for (const clerk::Cambio& c : cambios) d.push_back(c.linea);
        Falla_("cambio", d, {"grabacion rechazada"});
    }
    if (!fuera.empty()) {
        std::vector<std::string> d = {accion + " on " + (antes.codigo.empty() ? "the empty window" : antes.codigo) +
                                      " changed what the clerk did not:"};
        for (const Efecto& e : pendientes_) d.push_back("  (edits on screen: " + e.nombre + ")");
        d.insert(d.end(), fuera.begin(), fuera.end());
        Falla_("cambio", d, firma);
    }
    if (grabo && antes.nuevo) Visto(antes.codigo);
    if (grabo) {
        ++r_.grabaciones;
        for (const Efecto& e : deLaAccion_)
            if (e.todoNuevo && !e.principal.empty() && !e.visto)
                Falla_("edicion", {"saved, but the " + e.nombre + " was not written"}, {"alta no escrita"});
        for (const Efecto& e : pendientes_)
            if (!e.principal.empty() && !e.visto)
                Falla_("edicion", {"saved, but the edit " + e.nombre + " of " + e.articulo + " was not stored"},
                       {"edicion " + e.nombre});
        pendientes_.clear();
    }
}

// ---- The actions that change the article ----

inline void Sesion::Nuevo(const Accion& a) {
    Tecla(tecla::F(3));
    const EstadoVentana e = Estado();
    if (!e.nuevo) return;
    QPointer<QWidget> codigo = EnVentana([&] { return QPointer<QWidget>(W().txtFields[0]); });
    if (!MuestraPagina(codigo) || !Clic(codigo)) return;
    Tecla(tecla::Return);
    const std::string articulo = Estado().codigo;
    QPointer<QWidget> descripcion = EnVentana([&] { return QPointer<QWidget>(W().Campo("descripcion")); });
    if (!EscribeEnCampo(descripcion, "ARTICULO PASEO " + std::to_string(a.n % 1000))) return;
    Tecla(tecla::Return);
    QPointer<QWidget> unidad = EnVentana([&] { return QPointer<QWidget>(W().Campo("IdUnidad")); });
    if (!EscribeEnCampo(unidad, "UN")) return;
    Tecla(tecla::Return);
    // The new article is written whole by its save.
    Efecto alta;
    alta.nombre = "new article";
    alta.articulo = articulo;
    alta.todoNuevo = true;
    alta.principal = {"QUENDARIL+"};
    Anota(alta);
}

inline std::optional<Efecto> Sesion::EditaCampo(const std::string& columna, const std::string& valor) {
    QPointer<QWidget> campo = EnVentana([&] { return QPointer<QWidget>(W().Campo(columna)); });
    const bool abierto = EnVentana([&] {
        auto* e = qobject_cast<QLineEdit*>(campo.data());
        return e && !e->isReadOnly();
    });
    const std::string antes = EnVentana([&] { return campo ? Trim(items::TextoControl(campo)) : std::string(); });
    if (!abierto || !EscribeEnCampo(campo, valor)) return std::nullopt;
    Tecla(tecla::Return);
    Efecto e = EdicionDeColumna(columna + " = " + valor, columna, antes, valor);
    e.principal = {e.campo};
    return e;
}

inline Efecto Sesion::EdicionDeColumna(std::string nombre, const std::string& columna, std::string guardado,
                                       std::string valor) const {
    Efecto e;
    e.nombre = std::move(nombre);
    e.articulo = codigo_;
    e.campo = "QUENDARIL." + Mayus(columna);
    e.columnas = {e.campo};
    Deriva(e, columna);
    e.guardado = std::move(guardado);
    e.valor = std::move(valor);
    return e;
}

inline std::optional<Efecto> Sesion::EditaCelda(platform::ui::FlexGrid* g, int fila, int col, const std::string& valor) {
    QPointer<QWidget> grilla(g);
    if (!MuestraPagina(grilla)) return std::nullopt;
    const std::optional<QPoint> centro = EnVentana([&]() -> std::optional<QPoint> {
        if (!grilla) return std::nullopt;
        const QModelIndex i = g->model()->index(fila, col);
        g->scrollTo(i);
        const QRect r = g->visualRect(i);
        if (r.isEmpty() || !g->viewport()->rect().contains(r.center())) return std::nullopt;
        return r.center();
    });
    if (!centro) return std::nullopt;
    const std::string antes = EnVentana([&] { return grilla ? Trim(g->TextMatrix(fila, col)) : std::string(); });
    QPointer<QWidget> vista = EnVentana([&] { return QPointer<QWidget>(g->viewport()); });
    Clic(vista, *centro);
    Clic(vista, *centro, 2);
    Tecla('a', testsupport::ConControl);
    Escribe(valor);
    const bool visto = EnVentana([&] {
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return e && e->text().contains(QString::fromStdString(valor));
    });
    if (!visto) {
        const std::string foco = EnVentana([] {
            QWidget* f = QApplication::focusWidget();
            return f ? f->objectName().toStdString() : std::string("<nothing>");
        });
        Falla_("tecla", {"typed '" + valor + "' in a cell of " + g->objectName().toStdString() + ", the focus on " + foco},
               {"tecla celda " + g->objectName().toStdString()});
    }
    Tecla(tecla::Return);
    // The value the cell had already (the same text, or the same number)
    // needs no change.
    Efecto e;
    const std::optional<double> a = Numero(antes), b = Numero(valor);
    e.visto = IEquals(antes, valor) || (a && b && *a == *b);
    return e;
}

inline void Sesion::Deriva(Efecto& e, const std::string& columna) const {
    const std::string c = Mayus(columna);
    const bool retail = c_.estacion == Estacion::Retail;
    auto q = [&](std::initializer_list<const char*> cs) {
        for (const char* x : cs) e.columnas.insert(std::string("QUENDARIL.") + x);
    };
    auto precios = [&] {
        for (int k = 1; k <= 8; ++k) e.columnas.insert("QUENDARIL.PRECIO" + std::to_string(k));
    };
    if (!retail) {
        // A new cost: its date, every class's price from its margin, the
        // article's rows in its suppliers' purchase lists.
        if (c == "COSTO") {
            q({"FHULTIMOCOSTO"});
            precios();
            e.columnas.insert("TORMIRAL.COSTO");
        }
        // The sale class's price gives the general margin back.
        if (c == "PRECIO1") q({"UTILIDAD"});
    } else {
        // The list price, freight and insurance give the cost (and its
        // date), the insurance amount, the sale class's price by the
        // article's policy, and the margin the sale price has over the new
        // cost; a discount gives the cost and the margin the kept price has.
        if (c == "PRECIO1" || c == "PRECIO2" || c == "PORCSEGURO")
            q({"COSTO", "FHULTIMOCOSTO", "PRECIO3", "PRECIO4", "UTILIDAD"});
        if (platform::text::IStartsWith(c, "DTO")) q({"COSTO", "FHULTIMOCOSTO", "UTILIDAD"});
        // The article's sale rows carry the new cost and the mark-up their
        // price gives over it.
        if (c == "PRECIO1" || c == "PRECIO2" || c == "PORCSEGURO" || platform::text::IStartsWith(c, "DTO"))
            e.columnas.insert({"TORMIRAL.COSTO", "TORMIRAL.UTILIDAD"});
    }
    // A family gives the article its price policy (written at once) and the
    // policy its prices.
    if (c == "IDFAMILIA") {
        q({"POLITICAPRECIOS", "UTILIDAD"});
        precios();
    }
    // A new base unit: its equivalences join the article, the old ones go.
    if (c == "IDUNIDAD") {
        e.agrega.insert("S_TA_EQUIV");
        e.quita.insert("S_TA_EQUIV");
    }
}

// A later edit of a field replaces an earlier one not yet saved: the save
// stores the last value only, and a field brought back to the text it had
// before its first edit stores nothing.
inline void Sesion::Anota(Efecto e) {
    e.paso = paso_;
    if (!e.campo.empty()) {
        for (auto it = pendientes_.begin(); it != pendientes_.end();) {
            if (it->campo == e.campo && IEquals(it->articulo, e.articulo)) {
                e.guardado = it->guardado;
                it = pendientes_.erase(it);
            } else {
                ++it;
            }
        }
        if (e.valor && MismoValor(e.guardado, *e.valor)) e.principal.clear();
    }
    pendientes_.push_back(std::move(e));
}

inline bool Sesion::DeLaPropagacion(const clerk::Cambio& c, const std::string& padre) {
    if (!IEquals(c.tabla, "Quendaril") || c.columna.empty()) return false;
    const std::string variante = ArticuloDeFila(c.filaAntes);
    const std::string prefijo = Trim(padre) + "|";
    if (variante.size() <= prefijo.size() || !platform::text::IStartsWith(variante, prefijo)) return false;
    for (const auto& [col, v] : c.filaAntes)
        if (IEquals(col, "TalleDefault") && v == "<null>") return false;
    // The variant's own columns stay as they are.
    for (const char* propia : {"IDARTICULO", "CodigoBarra", "Suspendido", "imagen", "TalleDefault", "ColorDefault",
                               "CodigoArtProveedor"})
        if (IEquals(c.columna, propia)) return false;
    // The parent as stored now.
    const clerk::Tabla& t = foto_["Quendaril"];
    auto indice = [&](const std::string& nombre) -> int {
        for (size_t i = 0; i < t.columnas.size(); ++i)
            if (IEquals(t.columnas[i], nombre)) return static_cast<int>(i);
        return -1;
    };
    const int id = indice("IDARTICULO"), talle = indice("TalleDefault"), col = indice(c.columna);
    if (id < 0 || talle < 0 || col < 0) return false;
    const std::vector<std::string>* fila = nullptr;
    for (const auto& [_, f] : t.filas)
        if (IEquals(Plano(f[static_cast<size_t>(id)]), Trim(padre)) && f[static_cast<size_t>(talle)] == "<null>") fila = &f;
    if (!fila) return false;
    const std::string& delPadre = (*fila)[static_cast<size_t>(col)];
    if (IEquals(c.columna, "Descripcion")) {
        // The parent's description, the sex key (after the first "|"), the
        // size name and the colour name; at most 100 characters.
        auto texto = [](const std::string& v) {
            if (v == "<null>") return std::string();
            return v.size() >= 2 && v.front() == '\'' ? v.substr(1, v.size() - 2) : v;
        };
        const std::string codigo = Trim(variante);
        std::vector<size_t> barras;
        for (size_t i = 0; i < codigo.size(); ++i)
            if (codigo[i] == '|') barras.push_back(i);
        const std::string sexo = Trim(codigo.substr(barras[0] + 1, 1));
        std::string talleCodigo, colorCodigo = codigo;
        if (barras.size() >= 3) {
            talleCodigo = Trim(codigo.substr(barras[1] + 1, barras[2] - barras[1] - 1));
            colorCodigo = Trim(codigo.substr(barras[2] + 1));
        }
        auto nombre = [&](const char* clase, const std::string& pieza) {
            // The catalogue keeps its codes at the article code's fixed width.
            auto sinFinales = [](std::string x) {
                while (!x.empty() && x.back() == ' ') x.pop_back();
                return x;
            };
            const std::string buscado = sinFinales(platform::suite::gUtilGeneral().AnchoFijo(pieza, 25));
            std::string r;
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(lector_, "SELECT CLAVE, VALOR, DESCRIPCION FROM TA_CONFIGURACION", -1, &st, nullptr);
            while (r.empty() && sqlite3_step(st) == SQLITE_ROW) {
                auto columna = [&](int i) {
                    const auto* x = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                    return std::string(x ? x : "");
                };
                if (platform::text::IStartsWith(columna(0), clase) && IEquals(sinFinales(columna(2)), buscado))
                    r = Trim(columna(1));
            }
            sqlite3_finalize(st);
            return r;
        };
        const std::string esperada =
            Trim(QString::fromStdString(texto(delPadre) + " " + sexo + " " + nombre("TALLE_ART_", talleCodigo) + " " +
                                        nombre("COLOR_ART_", colorCodigo))
                     .left(100)
                     .toStdString());
        return Plano(c.despues) == esperada;
    }
    // Every other column takes the parent's value, numbers as amounts of four
    // decimals; a null "CostoInsumoIndependiente" is written as 0.
    if (clerk::SinBlancosFinales(delPadre) == clerk::SinBlancosFinales(c.despues)) return true;
    if (IEquals(c.columna, "CostoInsumoIndependiente") && delPadre == "<null>") return c.despues == "0";
    char* fin1 = nullptr;
    char* fin2 = nullptr;
    const double p = std::strtod(delPadre.c_str(), &fin1), v = std::strtod(c.despues.c_str(), &fin2);
    if (delPadre.empty() || c.despues.empty() || *fin1 || *fin2) return false;
    return std::abs(std::round(p * 10000) / 10000 - v) < 1e-6;
}

inline void Sesion::EscEnBusqueda() {
    const std::string col = EnVentana([&] {
        QWidget* b = InteriorBase::BusquedaCodigo1(W());
        const int i = InteriorBase::IndiceCampo(W());
        if (!b || !b->isVisible() || i < 0 || i >= static_cast<int>(W().txtFields.size())) return std::string();
        return W().ColumnaDe(W().txtFields[static_cast<size_t>(i)]);
    });
    if (col.empty() || codigo_.empty()) return;
    Efecto e = EdicionDeColumna(col + " emptied by Esc in its code search", col,
                                EnVentana([&] { return Trim(W().TextoCampo(col)); }), "");
    // A field of the retail price chain (the supplier, the freight tariff...)
    // prices the article again from what it holds.
    if (c_.estacion == Estacion::Retail) {
        for (const char* c : {"COSTO", "FHULTIMOCOSTO", "UTILIDAD", "DTO1", "DTO2", "DTO3"})
            e.columnas.insert(std::string("QUENDARIL.") + c);
        for (int k = 1; k <= 8; ++k) e.columnas.insert("QUENDARIL.PRECIO" + std::to_string(k));
        e.columnas.insert({"TORMIRAL.COSTO", "TORMIRAL.UTILIDAD"});
    }
    Anota(e);
}

// A valid EAN-13 of the walk's own (779 + 9 digits + check digit).
inline std::string CodigoDeBarras(int n) {
    std::string s = "7799" + std::to_string(10000000 + (n % 90000000));
    s = s.substr(0, 12);
    int suma = 0;
    for (size_t i = 0; i < 12; ++i) suma += (s[i] - '0') * (i % 2 ? 3 : 1);
    return s + std::to_string((10 - suma % 10) % 10);
}

inline void Sesion::Edicion(const Accion& a) {
    if (codigo_.empty()) {
        ++r_.omitidas;
        return;
    }
    const bool retail = c_.estacion == Estacion::Retail;
    auto texto = [&](const std::string& col) { return EnVentana([&] { return Trim(W().TextoCampo(col)); }); };
    auto numero = [&](const std::string& col) {
        return static_cast<long long>(Numero(texto(col)).value_or(0));
    };
    const int n = a.n;
    std::optional<Efecto> e;
    const std::string& que = a.que;
    if (que == "descripcion") {
        e = EditaCampo("descripcion", "PASEO " + std::to_string(n % 10000));
    } else if (que == "precio") {
        const std::string col = retail ? "PRECIO1" : "PRECIO" + std::to_string(1 + n % 7);
        e = EditaCampo(col, std::to_string(numero(col) + 1 + n % 97));
    } else if (que == "costo") {
        if (retail) {
            const std::string col = "DTO" + std::to_string(1 + n % 4);
            e = EditaCampo(col, std::to_string(1 + n % 9));
        } else {
            e = EditaCampo("Costo", std::to_string(numero("Costo") + 1 + n % 97));
        }
    } else if (que == "unidad") {
        std::vector<std::string> otras;
        for (const std::string& u : unidades_)
            if (!IEquals(u, texto("IdUnidad"))) otras.push_back(u);
        if (!otras.empty()) e = EditaCampo("IdUnidad", otras[static_cast<size_t>(n) % otras.size()]);
    } else if (que == "familia") {
        std::vector<std::string> otras;
        for (const std::string& f : familias_)
            if (!IEquals(f, texto("IdFamilia"))) otras.push_back(f);
        if (!otras.empty()) e = EditaCampo("IdFamilia", otras[static_cast<size_t>(n) % otras.size()]);
    } else if (que == "barras") {
        // Any code field the window shows.
        const std::vector<std::string> campos = EnVentana([&] {
            std::vector<std::string> r;
            for (const char* c : {"CodigoBarra", "CodigoBarraDun", "CodigoBarra1", "CodigoBarra2", "CodigoBarra3",
                                  "CodigoBarra4"})
                if (QWidget* w = W().Campo(c); w && !w->isHidden()) r.push_back(c);
            return r;
        });
        if (campos.empty()) {
            ++r_.omitidas;
            return;
        }
        const std::string col = campos[static_cast<size_t>(n) % campos.size()];
        std::string valor = CodigoDeBarras(n + static_cast<int>(indice_));
        if (col == "CodigoBarraDun") {
            // A DUN-14: 1 + the EAN's first twelve digits + its check digit.
            std::string s = "1" + valor.substr(0, 12);
            int suma = 0;
            for (size_t i = 0; i < 13; ++i) suma += (s[i] - '0') * (i % 2 ? 1 : 3);
            valor = s + std::to_string((10 - suma % 10) % 10);
        }
        e = EditaCampo(col, valor);
    } else if (que == "stock") {
        e = EditaCampo(n % 2 ? "PuntoMaximo" : "PuntoPedido", std::to_string(1 + n % 40));
    } else if (que == "insumo") {
        platform::ui::FlexGrid* g = EnVentana([&] { return InteriorBase::MSFlexGrid2(W()); });
        const auto [fila, col] = EnVentana([&]() -> std::pair<int, int> {
            if (!g || !W().SSTab1->isTabEnabled(4)) return {-1, -1};
            int cantidad = -1;
            for (int c = 0; c < g->Cols(); ++c)
                if (platform::text::IStartsWith(Trim(g->TextMatrix(0, c)), "Cant")) cantidad = c;
            std::vector<int> filas;
            for (int r = g->FixedRows(); r < g->Rows(); ++r)
                if (!Trim(g->TextMatrix(r, 0)).empty() && Trim(g->TextMatrix(r, 0)) != "*") filas.push_back(r);
            if (cantidad < 0 || filas.empty()) return {-1, -1};
            return {filas[static_cast<size_t>(a.m) % filas.size()], cantidad};
        });
        if (fila >= 0) {
            e = EditaCelda(g, fila, col, std::to_string(1 + n % 9));
            if (e) {
                // The save writes the component rows again (the one edited
                // shows as replaced, or as its quantity changed) and the
                // components' cost; with the automatic cost ticked that cost
                // is the article's cost, and the prices follow it.
                e->nombre = "component quantity";
                e->articulo = codigo_;
                e->columnas = {"V_MA_INSUMOS.CANTIDAD", "QUENDARIL.COSTOINSUMOS"};
                e->agrega = e->quita = {"V_MA_INSUMOS"};
                e->principal = {"V_MA_INSUMOS.CANTIDAD", "V_MA_INSUMOS+"};
                if (EnVentana([&] { return InteriorBase::chkCosto(W()) && InteriorBase::chkCosto(W())->isChecked(); })) {
                    e->columnas.insert("QUENDARIL.COSTO");
                    Deriva(*e, "COSTO");
                }
            }
        }
    } else if (que == "ventaPrecio" || que == "ventaMarkup") {
        platform::ui::FlexGrid* g = EnVentana([&] { return InteriorRetail::MSFlexGrid6(static_cast<items::ventana::FrmMA_ArticulosSuper&>(W())); });
        const bool markup = que == "ventaMarkup";
        const auto [fila, col] = EnVentana([&]() -> std::pair<int, int> {
            if (!g || !g->isVisible()) return {-1, -1};
            int columna = -1;
            for (int c = 1; c < g->Cols(); ++c) {
                const std::string t = Trim(g->TextMatrix(0, c));
                if (markup ? IEquals(t, "MK REAL") : IEquals(t, "VENTA")) columna = c;
            }
            std::vector<int> filas;
            for (int r = g->FixedRows(); r < g->Rows(); ++r)
                if (!Trim(g->TextMatrix(r, 0)).empty()) filas.push_back(r);
            if (columna < 0 || filas.empty()) return {-1, -1};
            return {filas[static_cast<size_t>(a.m) % filas.size()], columna};
        });
        if (fila >= 0) {
            const std::string valor = markup ? std::to_string(10 + n % 60) : std::to_string(1000 + n % 4000);
            e = EditaCelda(g, fila, col, valor);
            if (e) {
                e->nombre = std::string(markup ? "mark-up" : "sale price") + " of a list";
                e->articulo = codigo_;
                for (int k = 1; k <= 8; ++k) e->columnas.insert("TORMIRAL.PRECIO" + std::to_string(k));
                e->columnas.insert("TORMIRAL.UTILIDAD");
                e->principal = e->columnas;
            }
        }
    } else if (que == "lista") {
        QTreeWidget* v = EnVentana([&] { return InteriorBase::LvwVentas(W()); });
        // The Listas tab, by a click on it.
        if (!MuestraPagina(QPointer<QWidget>(v))) {
            ++r_.omitidas;
            return;
        }
        const std::optional<std::pair<QPoint, bool>> caja = EnVentana([&]() -> std::optional<std::pair<QPoint, bool>> {
            if (!v->isVisible() || v->topLevelItemCount() == 0) return std::nullopt;
            QTreeWidgetItem* fila = v->topLevelItem(a.m % v->topLevelItemCount());
            v->scrollToItem(fila);
            const QRect r = v->visualItemRect(fila);
            QStyleOptionViewItem o;
            o.initFrom(v);
            o.rect = QRect(v->header()->sectionViewportPosition(0), r.top(), v->header()->sectionSize(0), r.height());
            o.features = QStyleOptionViewItem::HasCheckIndicator;
            const QPoint c = v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, v).center();
            return std::pair<QPoint, bool>{c, fila->checkState(0) == Qt::Checked};
        });
        if (!caja) {
            ++r_.omitidas;
            return;
        }
        Efecto t;
        t.nombre = caja->second ? "a sale list unticked" : "a sale list ticked";
        t.articulo = codigo_;
        (caja->second ? t.quita : t.agrega) = {"TORMIRAL"};
        t.principal = {caja->second ? "TORMIRAL-" : "TORMIRAL+"};
        // Saved at once: the row may come or go during the click. The tick
        // runs the article's save: a new article is written whole by it.
        deLaAccion_.push_back(t);
        if (nuevo_ && !codigo_.empty()) {
            Efecto alta;
            alta.nombre = "new article " + codigo_ + " saved by a tick";
            alta.articulo = codigo_;
            alta.todoNuevo = true;
            deLaAccion_.push_back(alta);
        }
        Anota(t);
        Clic(QPointer<QWidget>(EnVentana([&] { return static_cast<QWidget*>(v->viewport()); })), caja->first);
        // A save the tick ran and its checks refused: an untick shows ticked
        // again (nothing to store); a tick stays, for the next save to store.
        if (!AvisosDeAceptar().empty() && caja->second) pendientes_.pop_back();
        return;
    } else if (que == "seguro" || que == "flete") {
        const std::string col = que == "seguro" ? "PorcSeguro" : "precio2";
        // With a freight tariff the freight is the tariff's, worked out again
        // whenever the prices sub-tab is filled: a typed one need not stay.
        const bool tarifa = que == "flete" && !texto("IdTarifaFlete").empty();
        e = EditaCampo(col, std::to_string(1 + n % 9));
        if (e && tarifa) e->principal.clear();
    }
    if (!e) {
        ++r_.omitidas;
        return;
    }
    // A refused value is kept on screen and written by no save.
    if (!AvisosDeAceptar().empty()) return;
    Anota(*e);
}

// ---- The other windows ----

inline void Sesion::AltaRapida(const Accion& a) {
    const EstadoVentana e = Estado();
    const std::string barras = CodigoDeBarras(700000 + a.n % 100000 + static_cast<int>(indice_));
    if (a.m == 0) {
        if (!ClicEnBarra("CARGARAPIDA")) {
            ++r_.omitidas;
            return;
        }
    } else {
        // A long new code in the code field (only where nothing is on screen).
        if (e.cargado || e.nuevo) {
            ++r_.omitidas;
            return;
        }
        if (!EscribeCodigo(barras)) return;
        TeclaSola(tecla::Return);
    }
    // The quick-creation window, when it came.
    QPointer<QDialog> d = Dialogo("FrmArtAlta");
    if (!d) {
        Atiende();
        return;
    }
    auto campo = [&](const char* col) {
        return EnVentana([&] {
            auto* alta = qobject_cast<items::altarapida::FrmArtAlta*>(d.data());
            return QPointer<QWidget>(alta ? alta->Campo(col) : nullptr);
        });
    };
    auto teclea = [&](const char* col, const std::string& valor) {
        QPointer<QWidget> c = campo(col);
        if (!c || !Clic(c)) return;
        TeclaSola('a', testsupport::ConControl);
        for (const QChar ch : QString::fromStdString(valor)) TeclaSola(testsupport::EntradaX::KeysymDe(ch));
        TeclaSola(tecla::Return);
        Atiende(d);
    };
    if (a.m == 0) teclea("Codigo", barras);
    teclea("Descripcion", "ALTA RAPIDA " + std::to_string(a.n % 1000));
    teclea("Costo", std::to_string(100 + a.n % 900));
    // What it saves: a new article, whole (its code is the next free one).
    Efecto alta;
    alta.nombre = "quick creation";
    alta.todoNuevo = true;
    // Its code is known once it is written: any new article's rows.
    TeclaSola(a.si ? tecla::F(2) : tecla::Escape);
    Atiende(d);
    if (d && EnVentana([&] { return d && d->isVisible(); })) {
        TeclaSola(tecla::Escape);
        Atiende(d);
    }
    if (d && EnVentana([&] { return d && d->isVisible(); })) {
        Falla_("ventana", {"the quick-creation window did not close with Esc"}, {"alta rapida abierta"});
        EnVentana([&] {
            if (d) d->reject();
        });
        Espera();
    }
    Atiende();
    // The rows it added: each of an article that did not exist before.
    std::set<std::string> existentes;
    for (const auto& [_, filas] : foto_["Quendaril"].filas)
        for (size_t i = 0; i < filas.size(); ++i)
            if (IEquals(foto_["Quendaril"].columnas[i], "IDARTICULO")) existentes.insert(Plano(filas[i]));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(lector_, "SELECT IDARTICULO FROM Quendaril", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const std::string codigo = t ? Trim(t) : std::string();
        if (!existentes.count(codigo)) {
            Efecto nuevo = alta;
            nuevo.articulo = codigo;
            deLaAccion_.push_back(nuevo);
            Visto(codigo);
        }
    }
    sqlite3_finalize(st);
}

inline void Sesion::Variantes(const Accion& a) {
    QPointer<QWidget> boton = EnVentana([&]() -> QPointer<QWidget> {
        for (QPushButton* b : W().findChildren<QPushButton*>())
            if (b->objectName() == "cmdTalles") return b;
        return nullptr;
    });
    if (!boton || codigo_.empty() || !MuestraPagina(boton) || !EnVentana([&] { return boton && boton->isEnabled(); })) {
        ++r_.omitidas;
        return;
    }
    const std::optional<QPoint> centro = EnVentana([&]() -> std::optional<QPoint> {
        if (!boton || !boton->isVisible()) return std::nullopt;
        return boton->mapToGlobal(boton->rect().center());
    });
    if (!centro) return;
    x_->Clic(*centro);
    Espera();
    QPointer<QDialog> d = Dialogo("frmArtTalles");
    if (!d) {
        Atiende();
        return;
    }
    // Its tabs clicked, a Tab walk, then Esc.
    for (int i = 0; i < a.n && d; ++i) {
        const std::optional<QPoint> p = EnVentana([&]() -> std::optional<QPoint> {
            std::vector<QTabWidget*> t;
            for (QTabWidget* x : d->findChildren<QTabWidget*>())
                if (x->isVisible()) t.push_back(x);
            if (t.empty()) return std::nullopt;
            QTabWidget* x = t[static_cast<size_t>(i + a.m) % t.size()];
            const int k = (i * 3 + a.m) % x->count();
            if (!x->isTabEnabled(k)) return std::nullopt;
            return x->tabBar()->mapToGlobal(x->tabBar()->tabRect(k).center());
        });
        if (p) {
            x_->Clic(*p);
            Espera();
            Atiende(d);
        }
        TeclaSola(tecla::Tab);
        Atiende(d);
    }
    TeclaSola(tecla::Escape);
    Atiende(d);
    if (d && EnVentana([&] { return d && d->isVisible(); })) {
        // Its own close: the window's close command.
        EnVentana([&] {
            if (d) d->close();
        });
        Espera();
        Atiende();
    }
    Atiende();
}

}  // namespace itemstest::paseo
