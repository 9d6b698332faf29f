// A clerk's whole session at one item window on a real X display: one window
// kept open for a seeded sequence of actions (plan.h), each done with keys
// and clicks pressed on the X server (support/x_input.h), so that the focus,
// the Tab order, popups and modal boxes are the display's own. The database
// is photographed after every action that wrote to it; each change must be
// one the action explains (the edit and what derives from it, a new record
// written whole, what every save may write) and a typed key must show in the
// field that has the focus. The first failure stops the run with the action,
// the check and the differences by table and column.
//
// The window runs on the test's thread, which only turns its event loop; the
// clerk works from a thread of his own, as a person does from outside the
// program, and reads the window through calls queued to its thread.
//
//   paseo::Sesion s({paseo::Estacion::Retail, /*dispersa=*/false});
//   paseo::Resultado r = s.Corre(paseo::Genera(7, 300, ...));
//   if (r.falla) ...s.Reduce(plan, *r.falla)...
//
// The session's parts, each in a file of this folder: setting a run up
// (setup.cpp), keys, clicks and boxes (input.cpp), the window followed action
// by action (follower.cpp), the actions (actions.cpp, edits.cpp,
// other_windows.cpp), the checks after each action (checks.cpp); the changes
// as the walk reads them (effects.h), the program's side (program_side.h).
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "items/window/clerk_harness.h"
#include "items/window/item_window_base.h"
#include "items/window/walk/allowances.h"
#include "items/window/walk/effects.h"
#include "items/window/walk/photo.h"
#include "items/window/walk/plan.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "support/local_http_server.h"
#include "support/test_db.h"
#include "support/x_input.h"

struct sqlite3;

namespace itemstest::paseo {

class OperadorDelPaseo;

namespace tecla = testsupport::tecla;
using platform::text::IEquals;
using platform::text::Trim;

struct Config {
    Estacion estacion = Estacion::Estandar;
    bool dispersa = false;  // the sparse copy of the station's database
    const char* locale = "es_AR.UTF-8";
    bool mantener = false;  // the station keeps the values on screen after a save
};

std::string Nombre(const Config& c);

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

class Sesion {
public:
    explicit Sesion(Config c);

    const Config& Configuracion() const { return c_; }
    // A run goes on past its failures (each kind reported once).
    void SigueTrasFallas(bool si) { seguir_ = si; }

    // The articles a clerk loads (the variants live in their own window).
    const std::vector<std::string>& Articulos() const { return articulos_; }
    // The edits of the window's edit table, by name.
    std::vector<std::string> Ediciones() const;
    std::vector<Accion> Plan(uint64_t semilla, int cuantas) const;
    // The articles a clerk loads that have a price policy.
    std::vector<std::string> ConPolitica() const;

    // The plan on a fresh copy of the database and a new window; stops at the
    // first failure or after `segundos`.
    Resultado Corre(const std::vector<Accion>& plan, double segundos = 1e9);

    // A fault a test of the walk itself puts in after the plan's action
    // `accion`, before the walk's checks of it: the walk must report it.
    void Siembra(size_t accion, std::function<void(Sesion&)> hace) { siembras_[accion] = std::move(hace); }
    // For a sown fault: a statement run through the program's connection (on
    // the window's thread, as the program runs its own).
    void EjecutaEnLaBase(const std::string& sql);
    // A file written into the program's data folder.
    void EscribeEnDatos(const std::string& ruta, const std::string& contenido);
    // From now on, a click (or Enter) on any button of the window puts
    // `texto` into the field of `columna` as well.
    void CadaBotonEscribe(const std::string& columna, const std::string& texto);

    // The shortest plan that still fails as `f` (the actions after it dropped
    // first), within `segundos`. The runs go on past other failures, which
    // an earlier action may cause before `f`.
    std::vector<Accion> Reduce(const std::vector<Accion>& plan, const Falla& f, double segundos, int* corridas = nullptr);
    // The failure of a run that is `f` again.
    static std::optional<Falla> Encuentra(const Resultado& r, const Falla& f);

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
    // Boxes over `propio` (a dialog the action works in) are answered, the
    // dialog itself left open.
    bool Clic(QPointer<QWidget> w, std::optional<QPoint> donde = {}, int veces = 1, QDialog* propio = nullptr);
    // The requests of a picture by its bar code so far (read on the window's
    // thread, where the server runs).
    int Descargas();
    // A click on a point of the screen, the boxes it opened answered; false,
    // counted as not offered, when there is no point (nothing to click).
    bool ClicEnPunto(const std::optional<QPoint>& punto);
    // The pages holding `w` brought forward by clicks on their tabs; false
    // when a tab on the way is closed.
    bool MuestraPagina(QPointer<QWidget> w);
    // Clicked into and typed over, as a clerk does: a click, the shown text
    // selected when the click did not select it, the text typed; then the
    // typed text must show (in `enCampo`, the text the field then holds,
    // when asked). False when the field is not there.
    bool EscribeEnCampo(QPointer<QWidget> campo, const std::string& texto, std::string* enCampo = nullptr);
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
    // What the article's fields show now, kept for the save that follows.
    void AnotaPantalla();
    std::map<std::string, std::string> Pantalla();
    // Each changed column of the saved article's row holds what its field showed.
    void VerificaLoMostrado(const std::vector<clerk::Cambio>& cambios, const std::string& articulo);
    void VerificaCategorias(const std::string& mostrado, const std::string& articulo,
                            std::vector<std::string>& distintos, std::set<std::string>& firma);
    // A deletion asked for: the article gone, or refused by a message.
    void VerificaBaja();
    // Each change of a column whose cell or field an edit left showing a
    // value stores that value.
    void VerificaValores(const std::vector<clerk::Cambio>& cambios);
    // A sale row left without a price in its sale class gets no mark-up the
    // clerk did not type in it: nothing is worked out of a missing price.
    void VerificaMargenSinPrecio(const std::vector<clerk::Cambio>& cambios);
    // A column of a sale row the retail save adds that it leaves empty
    // whatever the row or the article's fields show.
    bool ClaseQueLaVentaNoToma(const clerk::Cambio& c, const std::string& columna) const;
    // A column of the article that the retail save of a new one empties.
    bool VaciaLaAltaRetail(const std::string& columna) const;
    // Each class price a save wrote is at the station's article decimals.
    void VerificaDecimales(const std::vector<clerk::Cambio>& cambios);
    // The retail price chain run by an edit on a saved article: a change of
    // its insurance amount or percentage is what the chain's insurance step
    // gives from the values saved.
    void VerificaSeguro(const std::vector<clerk::Cambio>& cambios, const std::vector<ArticuloGrabado>& grabados);
    bool DecimalComa() const { return std::string(c_.locale).rfind("es", 0) == 0; }
    // The boxes of the running action so far that only let the clerk agree
    // (a refusal or a notice), none shown before the box numbered `desde`.
    std::vector<std::string> AvisosDeAceptar(size_t desde = 0);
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
    // The retail chain's fields as shown (trimmed), before and after an edit.
    struct CadenaMostrada {
        std::string costo, venta, margen;
        bool politica = false;
    };
    CadenaMostrada LeeCadena();
    void VentaDeLaCadena(const CadenaMostrada& antes, const CadenaMostrada& despues);
    void MarkupsTrasLaCadena(const CadenaMostrada& antes, const CadenaMostrada& despues);
    // While an edit runs: the chain a page shown on the way left (showing the
    // prices tab of a new article runs the chain over the supplier's
    // discounts), the one the edit's own run starts from.
    std::optional<CadenaMostrada>* cadenaDePagina_ = nullptr;
    void AltaRapida(const Accion& a);
    void Variantes(const Accion& a);
    void Borrar(const Accion& a);
    void Politica(const Accion& a);
    void FleteLote(const Accion& a);
    // What refers to an article or one of its variants from outside their
    // own rows (stock movements, reservations, lots and series, voucher
    // lines, another article's components), one line each; empty when
    // nothing does. Its variants are its own: they go with it.
    std::vector<std::string> UsosDe(const std::string& codigo);
    // The codes of an article's variants ("CODE|sex|size|colour"), trimmed.
    std::vector<std::string> VariantesDe(const std::string& codigo);
    // The trimmed texts of a query's first column on the reader.
    std::vector<std::string> Consulta(const std::string& sql);
    // A command of the side bar clicked; the boxes it opened answered, unless
    // the caller waits for a dialog of its own (`atiende` false).
    bool ClicEnBarra(const std::string& clave, bool atiende = true);
    std::optional<Efecto> EditaCampo(const std::string& columna, const std::string& valor);
    // What the window derives from an edit of `columna` on the same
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
    bool MismoValor(const std::string& a, const std::string& b) const;
    // Whether the last photograph holds an article with this code.
    bool Grabado(const std::string& codigo);
    // Whether `c` is what the save of the stored article `padre` hands on to
    // one of its variants (standard window).
    bool DeLaPropagacion(const clerk::Cambio& c, const std::string& padre);
    // A sale list's price row removed by the clerk's untick: the cells typed
    // in that row have no row left to be stored in.
    void FilaDeListaQuitada(const clerk::Cambio& c);

    items::ventana::FrmArticulosBase& W() { return *w_; }
    // A number as the station writes it (its decimal sign, thousands between groups).
    std::optional<double> Numero(const std::string& texto) const;
    // An amount as a clerk types it at this station: its decimal sign, and
    // with `miles` the thousands sign between groups of three.
    std::string ImporteTecleado(double v, int decimales, bool miles = false) const;
    // The sale lists of a group of the sale grid (TormiralCAB.GRUPO), trimmed codes.
    std::vector<std::string> ListasDelGrupo(const std::string& grupo);
    // The sale list a row of the lists tab shows (its code or its name among
    // its texts), trimmed; empty when none.
    std::string ListaDeVenta(const std::vector<std::string>& textos);
    // The rows of the lists tab's sale view: each one's tick and texts (trimmed).
    struct FilaDeVentas {
        bool marcada = false;
        std::vector<std::string> textos;
    };
    std::vector<FilaDeVentas> FilasDeVentas();
    // What "Macar Todo" or "DesMarcar Todo" of the sale view did, from its
    // rows before and after: each list it ticked adds that list's row with
    // the values the row shows, each it unticked removes that list's row.
    void AnotaMarcarTodo(const std::string& boton, const std::vector<FilaDeVentas>& antes,
                         const std::vector<FilaDeVentas>& despues);

    Config c_;
    bool seguir_ = false;
    std::map<size_t, std::function<void(Sesion&)>> siembras_;
    testsupport::TestFolder carpeta_;
    std::string original_;
    std::vector<std::string> articulos_;
    std::map<std::string, Articulo> datos_;
    std::vector<std::string> unidades_, familias_;
    std::string cuentaVenta_, cuentaCompra_;  // the configured default accounts
    std::string claseVenta_ = "1";              // the sale price class ("ClasePrecioVenta")
    bool procedenciaComoId_ = false;            // variants tied by origin ("PROCEDENCIACOMOID")
    std::string claseLista_;                    // the supplier's list price class ("ClasePrecioListaProv"), empty: none
    int decimales_ = 2;                         // the station's article decimals ("CantidadDecimalesArticulos")
    // The articles with a price policy in the data the run started from
    // (those the plans offer) and the classes each policy prices (their
    // fields locked).
    std::map<std::string, std::string> politicaDe_;
    std::vector<std::string> proveedores_;  // the suppliers of the articles, trimmed
    std::map<std::string, std::vector<int>> clasesBloqueadas_;
    // A deletion asked for by the running action: the article, what uses it.
    struct Baja {
        std::string codigo;
        std::vector<std::string> usos;
    };
    std::optional<Baja> baja_;

    // One run's state.
    std::unique_ptr<testsupport::EntradaX> x_;
    testsupport::MarcasDeEntrada* marcas_ = nullptr;
    uint32_t marca_ = 0;
    uint32_t ventanaMarca_ = 0;
    std::atomic<uint64_t> vueltas_{0};  // turns of a waiting event loop
    std::mutex vueltasM_;
    std::condition_variable otraVuelta_;  // vueltas_ grew
    std::atomic<bool> despertador_{false};  // a call queued to wake the loop
    std::unique_ptr<items::ventana::FrmArticulosBase> w_;
    OperadorDelPaseo* operador_ = nullptr;
    testsupport::ServidorLocal* servicios_ = nullptr;
    std::string base_;
    sqlite3* lector_ = nullptr;
    long long version_ = -1;
    Foto foto_;
    std::string carpetaDatos_;  // the program's data folder
    Archivos archivos_;   // its files, as last photographed
    size_t lineasDelLog_ = 0;  // the lines of its error log seen
    // What the fields of the article showed when a save began, by column
    // (upper case), and the article they showed.
    std::map<std::string, std::string> pantalla_;
    std::string pantallaDe_;
    // The articles saves of the running action wrote, when no F2 ran them (a
    // list ticked saves at once, the freight batch saves each of its articles).
    std::vector<std::string> grabadosPorAccion_;
    Resultado r_;
    size_t indice_ = 0;
    const Accion* actual_ = nullptr;
    size_t avisosAntes_ = 0;
    // The boxes shown before the typing of the running action's field edit
    // began (a box an Esc or a click raised for another field).
    size_t avisosAlTeclear_ = 0;
    int descargasAntes_ = 0;
    // The article on screen as the walk follows it, and what was done to it.
    std::string codigo_;
    bool nuevo_ = false;
    // The articles met in the run (loaded, or created and saved), in the
    // order met: a load without a code comes back to one of them.
    std::vector<std::string> vistos_;
    void Visto(const std::string& codigo);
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

// A valid EAN-13 of the walk's own (779 + 9 digits + check digit).
std::string CodigoDeBarras(int n);

// A code as a literal of the reader's SQL, compared trimmed (the program's
// collation is not on the reader).
std::string LiteralDeCodigo(const std::string& codigo);

// Whether Enter on the button named `boton` may write the field of `columna`
// (its command's own column).
bool EscribeElBoton(const std::string& boton, const std::string& columna);

}  // namespace itemstest::paseo
