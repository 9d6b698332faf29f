// The retail window's save in the shared frame (save_frame.h): the code and
// the mode, the class-1 price, every read and the statement list built
// before the transaction; the list run in it (or the deletion's steps); the
// replay of what committed after it, the article statements under the item
// view and the price statements under the price table.
#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

#include <optional>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/price_fields.h"
#include "items/window/article_deletion.h"
#include "items/window/price_list_view.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/save_drafts.h"
#include "items/window/retail/save_after.h"
#include "items/window/retail/save_logic.h"
#include "items/window/retail/supplier_rules.h"
#include "items/window/save_frame.h"
#include "items/window/save_statements.h"
#include "items/window/window_logic.h"
#include "items/forms/control_utility.h"
#include "items/window/window_variant.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "session/broadcast.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "session/replication.h"
#include "session/statement_builder.h"

namespace items::ventana {

namespace ui = platform::ui;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

using database::gDBPrincipal;
using platform::suite::gUtilGeneral;
using namespace grabacion;

}  // namespace

// The window's save, a friend of the window.
class GrabacionRetail : CamposDeGrabacion {
public:
    explicit GrabacionRetail(FrmMA_ArticulosSuper& w) : CamposDeGrabacion(w), w_(w) {}

    Resultado Ejecutar() {
        Pasos p;
        p.antes = [this] { return Antes(); };
        p.enTransaccion = [this] { EnTransaccion(); };
        p.descartado = [this] {
            if (Borrado()) w_.EsBaja = false;
            despues_.Descartado();
        };
        p.listaFallida = [this](long n) {
            if (n == 2627 || n == 2601) w_.CodigoDuplicado = true;
        };
        p.explica = [this](const PasoFallido& f) { return Explica(f); };
        p.filaCambiada = [this](const FilaCambiada& f) {
            return ExplicaFilaCambiada(w_, f, Borrado(), platform::text::Trim(codigo_), [this] { Recarga(); });
        };
        p.confirmado = [this] { Confirmado(); };
        return grabacion::Ejecuta(w_, p);
    }

private:
    bool Borrado() const { return baja_ && !alta_ && !modificacion_; }

    bool Antes();
    void ModoYCodigo();
    void PrecioClase1();
    void ReglasDeLaFila();
    void FilaArticulo();
    void SoloLoCambiado(EntradaFilaArticulo& e) const;
    void Listas(QTreeWidget* vista, const std::string& tipo);
    void EnTransaccion();
    void Baja();
    Resultado Explica(const PasoFallido& f);
    void Confirmado();
    void Recarga();

    FrmMA_ArticulosSuper& w_;
    std::string codigo_;  // 25 wide
    bool alta_ = false, modificacion_ = false, baja_ = false;
    bool codigoTomado_ = false;  // a new article whose code another station stored meanwhile
    ado::Currency costoGrabado_;
    std::string unidadGrabada_;
    std::vector<std::string> articulos_, precios_;  // what the points of sale receive, by table
    std::vector<std::string> borrados_;  // the codes the deletion removed
    database::FilaLeida grabada_;  // the article's row as this save leaves it
    database::FilasLeidas preciosGrabados_;  // and its price rows
    BorradoresRetail borradores_;  // draft mode: the changed prices
    PasosPosterioresRetail despues_{w_};  // picture, supplier list, sale grid, picture flag
};

// ---- Before the transaction ----

void GrabacionRetail::ModoYCodigo() {
    alta_ = w_.EsNuevo;
    modificacion_ = w_.ArticuloCargado;
    baja_ = w_.EsBaja;
    // A new article's zero-filled code is the code of the whole save.
    if (alta_ && w_.RellenarCodigo && w_.AnchoCodigo > 0)
        Pon("IdArticulo", CodigoAlAncho(T("IdArticulo"), true, w_.AnchoCodigo));
    codigo_ = CodigoDeGrabacion(T("IdArticulo"));
    costoGrabado_ = w_.CostoCargado;
    unidadGrabada_ = w_.UnidadCargada;
    if (!alta_) return;
    costoGrabado_ = ado::Currency();
    // A new article whose code another station stored meanwhile overwrites nothing.
    codigoTomado_ = CodigoYaGrabado("Quendaril", codigo_);
}

// Class 1 from the net price that the last recalculation kept, only while
// the supplier's list price is class 1's.
void GrabacionRetail::PrecioClase1() {
    if (Trim(w_.ClasePrecioListaProv) != "1" || !w_.ImporteNeto) return;
    // Nothing of the chain typed: class 1 stays as stored.
    if (w_.CadenaPreciosIntacta()) return;
    const auto& u = gUtilGeneral();
    DescuentosArticulo d;
    for (size_t i = 0; i < d.dto.size(); ++i) d.dto[i] = u.ConvierteMoneda(T("Dto" + std::to_string(i + 1)));
    for (size_t i = 0; i < d.rec.size(); ++i) d.rec[i] = u.ConvierteMoneda(T("Rec" + std::to_string(i + 1)));
    d.impuestos = u.ConvierteMoneda(T("Impuestos"));
    const bool vigente = OfertaVigente(T("FhDtoDesde"), T("FhDtoHasta"), ado::DateTime::Now());
    if (const std::optional<ado::Currency> p = Precio1DesdeNeto(*w_.ImporteNeto, d, vigente))
        Pon("precio1", session::FmtMoneda(*p, static_cast<int>(w_.CantidadDecimales), false));
}

// The window's rules on the row's fields: a weighed article's bar code, the
// production origin, the base unit (empty: "1"; unknown: the default unit).
void GrabacionRetail::ReglasDeLaFila() {
    EntradaReglasFila e;
    e.condicionales = false;
    e.usaTalle = Marcado("UsaTalle");
    e.pesable = Marcado("Pesable");
    e.produccion = w_.ChkProduccion && w_.ChkProduccion->isChecked();
    e.codigo = T("IdArticulo");
    e.codigoBarra = T("CodigoBarra");
    e.procedencia = T("Procedencia");
    e.digitosBalanza = w_.DigitosCodigoBalanza;
    for (const CampoFila& c : items::ventana::ReglasDeLaFila(e)) Pon(c.columna, c.texto);
    const std::string unidad = Trim(T("IdUnidad"));
    if (unidad.empty()) {
        Pon("IdUnidad", "1");
    } else {
        auto& db = gDBPrincipal();
        const bool existe = db.ExisteEnTabla("v_Ta_unidad", gUtilGeneral().AnchoFijo(unidad, 4), "IdUnidad", nullptr, 8);
        VerificaConexion("v_Ta_unidad");
        if (!existe) Pon("IdUnidad", Trim(session::Cfg("UNIDADDEMEDIDADEFAULT")));
    }
}

// A loaded article's row: only the fields and boxes that no longer show
// what the load (or the last save) left in them; the rest keep what is stored.
void GrabacionRetail::SoloLoCambiado(EntradaFilaArticulo& e) const {
    if (w_.TextosCargados.empty()) return;
    grabacion::SoloLoCambiado(e, w_);
    e.escribeDias = Trim(e.diasCaducidad) != Trim(w_.DiasCargados);
    if (w_.CmbMoneda && w_.CmbMoneda->currentIndex() == w_.MonedaCargada) e.monedaVisible = false;
}

void GrabacionRetail::FilaArticulo() {
    auto& s = w_.Sentencias;
    EntradaFilaArticulo entrada = EntradaFila(w_, codigo_, alta_, modificacion_, costoGrabado_);
    if (modificacion_) SoloLoCambiado(entrada);
    // The supplier's item code changed: the purchase rows take it first.
    const std::string proveedor = Trim(T("CodigoArtProveedor"));
    if (!IEquals(proveedor, Trim(w_.CodigoArtProveedorCargado))) {
        s.push_back(UpdatearListasP(codigo_, proveedor, T("CuentaProveedor")));
        precios_.push_back(s.back());
    }
    ado::Recordset tipos;
    gDBPrincipal().AbrirRecordset("SELECT * FROM " + entrada.tabla + " WHERE 1=0", tipos);
    VerificaConexion("SELECT " + entrada.tabla);
    std::string columna;
    const size_t antes = s.size();
    try {
        AgregaFilaArticulo(s, tipos, entrada, columna);
    } catch (const vb::Error& e) {
        gDBPrincipal().CierraRecordset(tipos);
        throw PasoFallido{{e.Number(), e.Description(), e.Source()}, columna};
    }
    gDBPrincipal().CierraRecordset(tipos);
    for (size_t i = antes; i < s.size(); ++i) articulos_.push_back(s[i]);
}

// Membership in the lists of one view: a ticked list without the article's
// row gets it (the list's VAT flag from any row of it), an unticked one loses
// it unless it came in unticked and the user never touched it.
void GrabacionRetail::Listas(QTreeWidget* vista, const std::string& tipo) {
    if (!vista) return;
    auto& db = gDBPrincipal();
    auto& s = w_.Sentencias;
    const ArticuloParaLista a = ArticuloParaListas(w_, codigo_);
    for (const FilaListaPrecios& fila : FilasDeVista(*vista, *w_.Variante().listas)) {
        const ListaDeVista l{fila.nombre, fila.codigo, fila.marcada};
        if (!l.marcada) {
            if (fila.sinTildeConservada) continue;  // came in unticked, never touched
            s.push_back(SentenciaQuitaDeLista(tipo, codigo_, l.codigo));
            precios_.push_back(s.back());
            continue;
        }
        ado::Recordset rs;
        db.AbrirRecordset(ConsultaArticuloEnLista(tipo, codigo_, l.codigo), rs);
        VerificaConexion("SELECT Tormiral");
        const bool esta = rs.State() == ado::adStateOpen && !rs.Eof();
        db.CierraRecordset(rs);
        if (esta) continue;
        int conIva = 0;
        db.AbrirRecordset(ConsultaFilaDeLista(tipo, l.codigo), rs);
        VerificaConexion("SELECT Tormiral");
        if (rs.State() == ado::adStateOpen && !rs.Eof()) {
            const ado::Value v = rs("ConIva").GetValue();
            conIva = !v.IsNull() && v.ToBool() ? 1 : 0;
        }
        db.CierraRecordset(rs);
        // A sale row stores the mark-up and price the grid will show for it.
        // Without a sale price there (none given, or a class the row does not
        // take) no mark-up is worked out: the article's margin goes as it is.
        ArticuloParaLista articulo = a;
        const int clase = static_cast<int>(ValorEntero(w_.ClasesVentas.venta));
        if (tipo == "V" && clase >= 1 && clase <= 8 && static_cast<size_t>(clase) >= kFilaListaRetail.primeraClaseVenta &&
            !Trim(articulo.precios[static_cast<size_t>(clase - 1)]).empty())
            w_.ComoLoMuestraLaGrilla(articulo.utilidad, articulo.precios[static_cast<size_t>(clase - 1)], conIva != 0);
        const size_t antes = s.size();
        AgregaArticuloEnLista(s, l, tipo, conIva, articulo);
        for (size_t k = antes; k < s.size(); ++k) precios_.push_back(s[k]);
    }
}

bool GrabacionRetail::Antes() {
    w_.Sentencias.assign(1, std::string());
    ModoYCodigo();
    // A new article's classes 4 to 8 and policy start empty; a loaded one's
    // keep what is stored, also through a deletion that is refused.
    if (alta_)
        for (const char* c : {"precio4", "precio5", "precio6", "precio7", "precio8", "PoliticaPrecios"}) Pon(c, "");
    if (Borrado()) return true;
    if (codigoTomado_) {
        w_.CodigoDuplicado = true;
        ExplicaCodigoTomado(w_, Trim(codigo_), [this] { w_.RecargaArticulo(); });
        return false;
    }
    if (alta_) w_.TasaIvaDeAlta();
    PrecioClase1();
    if (modificacion_ && w_.pBorrador) borradores_.GrabaBorradores(w_, codigo_);
    ReglasDeLaFila();

    auto& s = w_.Sentencias;
    FilaArticulo();
    const size_t antes = s.size();
    AgregaCategorias(s, codigo_, w_.Categorias);
    const std::string base = T("IdUnidad");
    const auto unidades = UnidadesDeTrabajo(w_);
    const auto barras = UnidadesCodigosBarra(w_);
    AgregaEquivalenciasUnidades(s, codigo_, base, unidades);
    AgregaEquivalenciasCodigosBarra(s, codigo_, base, barras);
    // A loaded article's components and tasks are written again only when the grids changed them.
    std::optional<InsumosGuardados> guardados;
    if (modificacion_ && !alta_) guardados = LeeInsumosGuardados(codigo_, true);
    AgregaInsumosYTareas(s, codigo_, LineasInsumos(w_), LineasTareas(w_), modificacion_, costoGrabado_,
                         ado::Currency(), FormaInsumos{false, false, true}, guardados ? &*guardados : nullptr);
    if (PideEquivalenciasCompartidas(alta_, modificacion_, base, unidadGrabada_)) {
        std::vector<std::string> propias;
        for (const auto& u : unidades) propias.push_back(u.unidad);
        for (const auto& u : barras) propias.push_back(u.unidad);
        const auto filas = LeeEquivalenciasCompartidas(T("IdArticulo"), base);
        VerificaConexion("SELECT S_TA_EQUIV");
        AgregaEquivalenciasCompartidas(s, codigo_, filas, ParesPropios(base, propias));
    }
    for (size_t i = antes; i < s.size(); ++i) articulos_.push_back(s[i]);
    // The article whose lists this save writes: the lists tab ticks its rows.
    w_.PonCodigoActual(codigo_);
    if (w_.ListasCargadas) {
        Listas(w_.LvwCompras, "C");
        Listas(w_.LvwVentas, "V");
    }
    return true;
}

// ---- Inside the transaction ----

void GrabacionRetail::EnTransaccion() {
    // The row this window loaded must still be the stored one.
    if ((Borrado() || modificacion_) && !w_.FilaCargada.empty())
        VerificaFilaCargada("Quendaril", codigo_, w_.FilaCargada);
    if (Borrado()) {
        Baja();
        return;
    }
    // So must every price row the sale grid rewrites.
    despues_.PreparaGrilla(codigo_, costoGrabado_, !alta_ && w_.PreciosCargados ? &*w_.PreciosCargados : nullptr);
    borradores_.Graba();
    std::string lote;
    EjecutaLista(w_.Sentencias, lote);
    despues_.EnTransaccion(codigo_);
    // Work authorised before the save (the dependents' costs), on the new row.
    EjecutaTrabajoAutorizado(w_);
    grabada_ = LeeFilaGrabada("Quendaril", codigo_);
    if (w_.PreciosCargados) preciosGrabados_ = LeeFilasGrabadas("Tormiral", codigo_);
}

// The article read again from the database (another station changed it).
void GrabacionRetail::Recarga() {
    auto& db = gDBPrincipal();
    db.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = " + db.SQLTexto(codigo_), w_.rcsArticulo, db.gCnn);
    if (w_.rcsArticulo.State() == ado::adStateOpen && !w_.rcsArticulo.Eof()) w_.CargarRegistro();
}

// The article with its own rows and its variants, unless other data uses it.
void GrabacionRetail::Baja() { borrados_ = BorraArticulo(w_, codigo_); }

// ---- After the rollback ----

Resultado GrabacionRetail::Explica(const PasoFallido& f) {
    return Borrado() ? ExplicaFalloBaja(w_, f, codigo_) : ExplicaPaso(w_, f);
}

// ---- After the commit ----

void GrabacionRetail::Confirmado() {
    if (Borrado()) {
        ReplicaBaja(borrados_);
        BorraImagenesDeLaBaja(w_.RutaImagenes, borrados_);
        w_.Inicializa();
        return;
    }
    auto replica = [](const std::vector<std::string>& sentencias) {
        std::string script = "BEGIN TRANSACTION";
        for (const std::string& s : sentencias)
            if (!Trim(s).empty()) script += "\r" + s;
        return script;
    };
    session::ActualizaPuntosDeVenta("Quendaril", replica(articulos_));
    session::ActualizaPuntosDeVenta("Tormiral", replica(precios_));
    borradores_.Replica();
    despues_.Confirmado();
    // What is stored now is what the next save compares with.
    w_.CostoCargado = gUtilGeneral().ConvierteMoneda(T("costo"));
    w_.UnidadCargada = T("IdUnidad");
    w_.CodigoArtProveedorCargado = Trim(T("CodigoArtProveedor"));
    w_.FilaCargada = grabada_;
    // Rows this save did not write stay as loaded: the grid still shows them so.
    if (w_.PreciosCargados)
        w_.PreciosCargados = database::FilasTrasGrabar(*w_.PreciosCargados, preciosGrabados_, "ID",
                                                       despues_.IdsReescritos());
    w_.RecuerdaLoCargado();
}


void FrmMA_ArticulosSuper::GrabarRegistro() {
    if (Trim(TextoCampo("IdArticulo")).empty()) {
        ui::MsgBox("Debe informar el codigo", ui::vbInformation + ui::vbOKOnly, "ATENCION");
        MarcaError();  // nothing was saved
        return;
    }
    grabacion::RepiteMientrasReintente([this] { return GrabacionRetail(*this).Ejecutar(); });
    TrabajoAutorizado = nullptr;
}

}  // namespace items::ventana
