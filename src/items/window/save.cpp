// The save of the standard item window: a new, changed or draft article, or
// a deletion, all in one transaction of the main connection. Everything that
// asks the operator (the sale-lists question) or only reads comes before the
// transaction; failures are explained after the rollback. Replication to the
// points of sale and group companies follows the commit, of what committed.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "database/db_dll.h"
#include "database/loaded_row.h"
#include "database/transaction_scope.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/pictures/article_pictures.h"
#include "items/pictures/pending_pictures.h"
#include "items/services/rounding.h"
#include "items/services/supplier_list.h"
#include "items/variants/propagation.h"
#include "items/variants/size_colour_lists.h"
#include "items/window/article_deletion.h"
#include "items/window/field_map.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/save_frame.h"
#include "items/window/save_statements.h"
#include "items/window/window_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/broadcast.h"
#include "session/config_store.h"
#include "session/file_helpers.h"
#include "session/replication.h"
#include "session/statement_runner.h"
#include "session/value_helpers.h"

namespace items::ventana {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

using database::gDBPrincipal;
using platform::suite::gUtilGeneral;
using namespace grabacion;

using Imagenes = imagenes::ImagenesPendientes;

}  // namespace

// The window's save, a friend of the window.
class Grabacion : CamposDeGrabacion {
public:
    explicit Grabacion(FrmMA_Articulos& w) : CamposDeGrabacion(w), w_(w) {}

    Resultado Ejecutar();

private:
    bool PreparaAntes();
    std::string Tabla() const { return w_.TablaActiva.empty() ? std::string("Quendaril") : w_.TablaActiva; }
    void VerificaFilaCargada();
    void LeeFilaGrabada();
    void Inicio(bool borrado);
    void Borrador();
    void AltaOModificacion();
    std::vector<ListaVenta> ListasSinElArticulo(const std::string& articulo);
    void Baja();
    void PasosPosteriores();
    void ActualizacionesFinales();
    void ReglasDeLaFila();
    EntradaFilaArticulo EntradaFila();
    Resultado FalloEnPaso(const PasoFallido& f);
    Resultado FilaCambiadaExplicada(const FilaCambiada& f);
    void Confirmado();
    bool borrado_ = false;
    std::vector<std::string> borrados_;  // the codes the deletion removed

    FrmMA_Articulos& w_;
    std::string codigo_;
    bool alta_ = false, modificacion_ = false, baja_ = false, borrador_ = false;
    std::vector<ListaVenta> listas_;
    std::vector<EquivalenciaCompartida> compartidas_;
    std::string script1_, script2_;
    bool replicaImagen_ = false;
    std::optional<ado::Recordset> filaGrabada_;  // the article's row as this save leaves it
    Imagenes imagenes_;
};

// ---- Before the transaction: the code, the question, the reads ----

bool Grabacion::PreparaAntes() {
    borrador_ = w_.pBorrador;
    alta_ = w_.EsNuevo;
    modificacion_ = w_.ArticuloCargado;
    baja_ = w_.EsBaja;
    const bool deLista = !borrador_ && (alta_ || modificacion_ || !baja_);

    if (!borrador_ && alta_) w_.TasaIvaDeAlta();
    // A new article's zero-filled code is the code of the whole save.
    if (!borrador_ && alta_ && w_.RellenarCodigo && w_.AnchoCodigo > 0)
        Pon("IdArticulo", CodigoAlAncho(T("IdArticulo"), true, w_.AnchoCodigo));
    codigo_ = CodigoDeGrabacion(T("IdArticulo"));
    w_.Sentencias.assign(1, std::string());
    // A new article whose code another station stored meanwhile overwrites nothing.
    if (!borrador_ && alta_ && CodigoYaGrabado(Tabla(), codigo_)) {
        w_.CodigoDuplicado = true;
        w_.MantenerValores = true;
        ExplicaCodigoTomado(w_, Trim(codigo_), [this] { w_.RecargaArticulo(); });
        return false;
    }

    auto& db = gDBPrincipal();
    if (deLista && alta_) {
        ado::Recordset rs;
        db.AbrirRecordset(kConsultaListasVenta, rs, std::nullopt, 0, 1, -1, true);
        if (rs.State() == ado::adStateOpen) {
            for (; !rs.Eof(); rs.MoveNext()) listas_.push_back({rs("idLista").GetValue(), rs("Nombre").GetValue()});
        }
        db.CierraRecordset(rs);
        if (!listas_.empty() &&
            ui::MsgBox("¿Desea agregar el artículo a todas las listas de precios de ventas?",
                       ui::vbYesNo + ui::vbQuestion, "ATENCIÓN") != ui::vbYes)
            listas_.clear();
    }
    if (deLista && PideEquivalenciasCompartidas(alta_, modificacion_, T("IdUnidad"), w_.UnidadOriginal))
        compartidas_ = LeeEquivalenciasCompartidas(T("IdArticulo"), T("IdUnidad"));
    imagenes_.carpeta = w_.RutaImagenes;
    return true;
}

// ---- Inside the transaction ----

void Grabacion::VerificaFilaCargada() { grabacion::VerificaFilaCargada(Tabla(), codigo_, w_.FilaCargada); }

// The row as this save leaves it: what the window holds as loaded once the
// transaction commits.
void Grabacion::LeeFilaGrabada() {
    ado::Recordset rs;
    gDBPrincipal().AbrirRecordset("SELECT * FROM " + Tabla() + " WHERE " + CondicionArticulo(codigo_), rs);
    VerificaConexion("SELECT " + Tabla());
    if (rs.State() == ado::adStateOpen && !rs.Eof()) filaGrabada_ = std::move(rs);
}

void Grabacion::Inicio(bool borrado) {
    const bool respeta = w_.ChkRespetaPorcentaje && w_.ChkRespetaPorcentaje->isChecked();
    session::GrabaDfg("RespetaPorcentaje", ado::Value(respeta ? "SI" : "NO"), "", false, "DATOS", true, false);
    VerificaConexion("GrabaDfg");
    // A deletion looks no policy up.
    if (!respeta || borrado) return;
    ado::Currency m[8];
    for (int i = 0; i < 8; ++i) m[i] = gUtilGeneral().ConvierteMoneda(T("Utl_P" + std::to_string(i + 1)));
    const std::string politica = BuscaPoliticaPrecios(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7]);
    VerificaConexion("BuscaPoliticaPrecios");
    if (Trim(T("POLITICAPRECIOS")).empty()) Pon("POLITICAPRECIOS", politica);
}

void Grabacion::Borrador() {
    if (!w_.GrabarBorradorPrecios()) throw PasoFallido{{vb::err::kInvalidProcedureCall,
                                                        "No se pudo grabar el precio borrador", "GrabarRegistro"},
                                                       {}};
    ActualizacionesFinales();
}

// Window rules that change fields before the row is read.
void Grabacion::ReglasDeLaFila() {
    EntradaReglasFila e;
    e.usaTalle = Marcado("UsaTalle");
    e.pideMedidas = Marcado("PideMedidas");
    e.pesable = Marcado("Pesable");
    e.produccion = w_.ChkProduccion && w_.ChkProduccion->isChecked();
    e.condicionMayor = TextoControl(w_.TxtCondicionMayor);
    e.condicionClase = TextoControl(w_.TxtCondicionClase);
    e.codigo = T("IdArticulo");
    e.codigoBarra = T("CodigoBarra");
    e.procedencia = T("Procedencia");
    e.digitosBalanza = w_.DigitosCodigoBalanza;
    for (const CampoFila& c : items::ventana::ReglasDeLaFila(e)) Pon(c.columna, c.texto);
}

// The shared input, with the standard window's own: the origin as the
// identifier, and without sizes the conditional price boxes' colour and sex.
EntradaFilaArticulo Grabacion::EntradaFila() {
    EntradaFilaArticulo e =
        grabacion::EntradaFila(w_, codigo_, alta_, modificacion_, modificacion_ ? w_.CostoCargado : ado::Currency());
    e.usaProcedenciaComoId = w_.UsaProcedenciaComoId;
    if (!e.usaTalle) {
        e.color = TextoControl(w_.TxtCondicionMayor1);
        e.sexo = TextoControl(w_.TxtCondicionClase1);
    }
    if (modificacion_ && !alta_) SoloLoCambiado(e, w_);
    return e;
}

// The sale lists of the question the article is not in yet: a list ticked
// on the sale view keeps the row its tick wrote in this transaction.
std::vector<ListaVenta> Grabacion::ListasSinElArticulo(const std::string& articulo) {
    std::vector<std::string> propias;
    ado::Recordset rs;
    gDBPrincipal().AbrirRecordset("SELECT IDLISTA FROM Tormiral WHERE TIPOLISTA = 'V' AND " +
                                      CondicionArticulo(gUtilGeneral().AnchoFijo(articulo, 25)),
                                  rs);
    VerificaConexion("SELECT Tormiral");
    if (rs.State() == ado::adStateOpen)
        for (; !rs.Eof(); rs.MoveNext()) propias.push_back(Trim(rs("IDLISTA").GetValue().AsText()));
    gDBPrincipal().CierraRecordset(rs);
    std::vector<ListaVenta> faltan;
    for (const ListaVenta& l : listas_) {
        const std::string id = Trim(l.idLista.AsText());
        if (std::none_of(propias.begin(), propias.end(), [&](const std::string& p) { return IEquals(p, id); }))
            faltan.push_back(l);
    }
    return faltan;
}

void Grabacion::AltaOModificacion() {
    auto& s = w_.Sentencias;
    // The item row, its literals by the types of the item table.
    ReglasDeLaFila();
    EntradaFilaArticulo entrada = EntradaFila();
    {
        ado::Recordset tipos;
        gDBPrincipal().AbrirRecordset("SELECT * FROM " + entrada.tabla + " WHERE 1=0", tipos);
        VerificaConexion("SELECT " + entrada.tabla);
        std::string columna;
        try {
            AgregaFilaArticulo(s, tipos, entrada, columna);
        } catch (const vb::Error& e) {
            gDBPrincipal().CierraRecordset(tipos);
            throw PasoFallido{{e.Number(), e.Description(), e.Source()}, columna};
        }
        gDBPrincipal().CierraRecordset(tipos);
    }
    if (modificacion_ && (!IEquals(Trim(T("IdRubro")), Trim(w_.RubroOriginal)) ||
                          !IEquals(Trim(T("CodigoBarra")), Trim(w_.CodigoBarraOriginal)) ||
                          !IEquals(Trim(T("descripcion")), Trim(w_.DescripcionOriginal))))
        w_.NovedadPreciosHis(codigo_);

    AgregaCategorias(s, codigo_, w_.Categorias);
    const auto unidades = UnidadesDeTrabajo(w_);
    const auto barras = UnidadesCodigosBarra(w_);
    AgregaEquivalenciasUnidades(s, codigo_, T("IdUnidad"), unidades);
    AgregaEquivalenciasCodigosBarra(s, codigo_, T("IdUnidad"), barras);
    // A loaded article's components and tasks are written again only when the grids changed them.
    std::optional<InsumosGuardados> guardados;
    if (modificacion_ && !alta_) guardados = LeeInsumosGuardados(codigo_, false);
    AgregaInsumosYTareas(s, codigo_, LineasInsumos(w_), LineasTareas(w_), modificacion_, w_.CostoCargado,
                         entrada.costoNuevo, {}, guardados ? &*guardados : nullptr);
    std::vector<std::string> propias;
    for (const auto& u : unidades) propias.push_back(u.unidad);
    for (const auto& u : barras) propias.push_back(u.unidad);
    AgregaEquivalenciasCompartidas(s, codigo_, compartidas_, ParesPropios(T("IdUnidad"), propias));
    if (alta_ && !listas_.empty()) {
        const std::string articulo = T("IDARTICULO");
        AgregaArticuloEnListasVenta(s, ListasSinElArticulo(articulo), ArticuloParaListas(w_, articulo));
    }

    // First run: the list, inside this transaction.
    EjecutaLista(s, w_.ScriptEjecutado);
    script1_ = w_.ScriptEjecutado;

    // Work authorised before the save (the dependents' costs), on the new row.
    EjecutaTrabajoAutorizado(w_);

    // Second run: the trigger marker.
    s.assign(1, SentenciaMarcaTrigger(codigo_, database::gUsuarioSistema()));
    EjecutaLista(s, w_.ScriptEjecutado);
    script2_ = w_.ScriptEjecutado;

    PasosPosteriores();
    ActualizacionesFinales();
    // A stored article's master data goes on to its variants, in this transaction.
    if (modificacion_ && !alta_ && !variantes::ActualizaTalleColor(codigo_, true, false))
        throw PasoFallido{ErrorDeLaConexion("ActualizaTalleColor"), {}};
}

// Pictures, automatic bar code and the supplier's list (or, with EsBaja still
// set, the suspension of the article).
void Grabacion::PasosPosteriores() {
    auto& db = gDBPrincipal();
    if (baja_) {
        Ejecuta("update Quendaril set suspendido = 1, usuario = " +
                db.SQLTexto(database::gUsuarioSistema()) + " where idarticulo = '" +
                database::DB_Dll::DentroDeLiteral(codigo_) + "'");
        imagenes_.borrar = true;
        return;
    }
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM " + (w_.TablaActiva.empty() ? std::string("Quendaril") : w_.TablaActiva) +
                           " WHERE " + CondicionArticulo(codigo_),
                      rs, std::nullopt, 2, 3, -1);
    VerificaConexion("SELECT Quendaril");
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        rs.MoveFirst();
        bool cambio = false;
        std::string ruta = Trim(T("RutaImagen"));
        ruta.erase(std::remove(ruta.begin(), ruta.end(), '"'), ruta.end());
        const std::string codigo = Trim(codigo_);
        const bool imagenTocada = w_.ImagenPorGrabar();
        if (imagenTocada && !ruta.empty()) {
            // The stored path keeps the configured folder's form, so every
            // station sharing the database finds the picture.
            if (imagenes_.PorGrabar(ruta, codigo, w_.ImagenModificada) &&
                imagenes_.Prepara(ruta, codigo)) {
                rs("Imagen") = ado::Value(1);
                rs("RutaImagen") = ado::Value(imagenes_.preparadas.Destino);
                cambio = true;
            }
        } else if (imagenTocada) {
            imagenes_.borrar = true;
        }
        if (w_.CodigoBarraAutomatico) {
            rs("codigobarra") = ado::Value(gUtilGeneral().AnchoFijo(rs("id").GetValue().AsText(), 25));
            cambio = true;
        }
        if (cambio) {
            rs("desdetrigger") = ado::Value(1);
            rs.Update();
            replicaImagen_ = true;
        }
    }
    db.CierraRecordset(rs);
    VerificaConexion("Imagen");

    std::string articulo = codigo_;
    std::string costo = gUtilGeneral().ConvierteMoneda(T("costo")).ToString();
    std::string cuenta = Trim(T("CuentaProveedor"));
    std::string codigoProveedor = gUtilGeneral().AnchoFijo(Trim(T("CodigoArtProveedor")), 25);
    std::string moneda = "1";
    std::string mensaje;
    const bool agregado = AgregaArticuloListaProveedor(articulo, costo, cuenta, codigoProveedor, moneda, mensaje, true);
    if (!agregado && (db.UltimaSentenciaFallo() || db.gCnn.GetErrors().Count() > 0))
        throw PasoFallido{ErrorDeLaConexion("AgregaArticuloListaProveedor"), "CuentaProveedor"};
}

// Missing family, cost of the sale-list rows, related documents, picture marker.
void Grabacion::ActualizacionesFinales() {
    auto& db = gDBPrincipal();
    if (session::ValorNo(w_.ValidaFamilia)) {
        const std::string familia = Trim(T("idfamilia"));
        const bool existe = familia.empty() || db.ExisteEnTabla("v_ta_familiaS", familia, "idfamilia", nullptr, 8);
        VerificaConexion("v_ta_familiaS");
        if (!existe) Ejecuta(SentenciaFamiliaNueva(familia), "IdFamilia");
    }
    // A missing cost gives the sale rows none, and a cost as loaded gives them
    // nothing new: they keep what they hold.
    const bool costoComoCargado = modificacion_ && !alta_ && w_.ComoCargado("Costo");
    if (!baja_ && !borrador_ && !Trim(T("costo")).empty() && !costoComoCargado)
        Ejecuta(SentenciaCostoListasVenta(codigo_, T("costo")), "Costo");
    Ejecuta(SentenciaBorraDocumentos(codigo_));
    for (const auto& d : w_.Documentos->DocumentosRelacionados)
        if (componentes::PanelDocumentos::EsDocumento(d)) Ejecuta(SentenciaDocumento(codigo_, d.ruta, d.observaciones));
    if (w_.ImagenModificada) Ejecuta(SentenciaImagenModificada(codigo_, database::gUsuarioSistema()), "RutaImagen");
}

// The article with its own rows and its variants, unless other data uses it.
void Grabacion::Baja() { borrados_ = BorraArticulo(w_, codigo_); }

// After the rollback (the connection keeps its errors for the explanation).
Resultado Grabacion::FalloEnPaso(const PasoFallido& f) {
    return borrado_ ? ExplicaFalloBaja(w_, f, codigo_) : ExplicaPaso(w_, f);
}

// The stored row changed since the load (rolled back): the pictures
// prepared go, then the operator's choice.
Resultado Grabacion::FilaCambiadaExplicada(const FilaCambiada& f) {
    imagenes_.Descarta();
    return ExplicaFilaCambiada(w_, f, borrado_, Trim(codigo_), [this] { w_.RecargaArticulo(); });
}

// Committed: the files, then the replication of what committed.
void Grabacion::Confirmado() {
    imagenes_.Aplica(Trim(codigo_));
    imagenes_.Informa();
    if (borrado_) {
        ReplicaBaja(borrados_);
        BorraImagenesDeLaBaja(w_.RutaImagenes, borrados_);
        w_.MantenerValores = false;
        w_.Inicializa();
        return;
    }
    if (borrador_) {
        w_.ReplicaBorradorPrecios();
    } else {
        session::ActualizaPuntosDeVenta("Quendaril", script1_);
        session::ActualizaPuntosDeVenta("Quendaril", script2_);
        if (replicaImagen_)
            session::ActualizaGEmpresas("Quendaril", 1, "'" + database::DB_Dll::DentroDeLiteral(codigo_) + "'");
    }
    w_.ImagenModificada = false;
    w_.MantenerValores = false;
    if (filaGrabada_) w_.TomaFilaCargada(*filaGrabada_);
    w_.RecuerdaTextosCargados();
}

Resultado Grabacion::Ejecutar() {
    Pasos p;
    p.antes = [this] {
        if (!PreparaAntes()) return false;
        borrado_ = baja_ && !borrador_ && !alta_ && !modificacion_;
        return true;
    };
    p.enTransaccion = [this] {
        if ((modificacion_ && !alta_ && !borrador_) || borrado_) VerificaFilaCargada();
        Inicio(borrado_);
        if (borrado_) {
            Baja();
        } else {
            if (!w_.GrabarListasPrecios(w_.LvwCompras))
                throw PasoFallido{ErrorDeLaConexion("GrabarListasPrecios"), {}};
            w_.PonCodigoActual(codigo_);
            if (!w_.GrabarListasPrecios(w_.LvwVentas))
                throw PasoFallido{ErrorDeLaConexion("GrabarListasPrecios"), {}};
            if (borrador_) Borrador();
            else AltaOModificacion();
        }
        if (!borrado_ && !borrador_) LeeFilaGrabada();
    };
    p.descartado = [this] {
        imagenes_.Descarta();
        if (borrado_) w_.EsBaja = false;
    };
    p.listaFallida = [this](long numero) {
        if (numero == 2627 || numero == 2601) {
            w_.CodigoDuplicado = true;
            w_.MantenerValores = true;
        }
    };
    p.explica = [this](const PasoFallido& f) { return FalloEnPaso(f); };
    p.filaCambiada = [this](const FilaCambiada& f) { return FilaCambiadaExplicada(f); };
    p.confirmado = [this] { Confirmado(); };
    return grabacion::Ejecuta(w_, p);
}

void FrmMA_Articulos::GrabarRegistro() {
    grabacion::RepiteMientrasReintente([this] { return Grabacion(*this).Ejecutar(); });
    TrabajoAutorizado = nullptr;
}

void FrmMA_Articulos::NovedadPreciosHis(const std::string&) {}

}  // namespace items::ventana
