// The stock posting of a voucher's articles grid: the voucher-level values,
// the passes over the lines, the lot, series and size elements of each line,
// and the movement rows run in one transaction or handed to the caller.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/db_dll.h"
#include "database/transaction_scope.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/ui/operator.h"
#include "platform/ui/pending_events.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "session/session_config.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/numbering/numbering.h"
#include "vouchers/numbering/statements.h"
#include "vouchers/stock/inputs_discharge.h"
#include "vouchers/stock/stock_posting.h"

namespace vouchers {

namespace {

namespace ui = platform::ui;
using platform::text::IEquals;
using platform::text::IEqualsAny;
using platform::text::Trim;
using posteo_stock::Ancho;
using posteo_stock::Codigo;
using posteo_stock::Comprobante;
using posteo_stock::SinApostrofes;
using posteo_stock::Texto;

constexpr const char* kDelGrid = "ELDELGRID";
constexpr const char* kTituloAviso = "Aviso al operador";

using enum posteo_stock::Col;

// The cells the posting may write back, kept to be put back when it fails.
constexpr int kCeldasEscritas[] = {kCoeficiente, kUDEquiv, kTalle, kCantElemento, kUsaCantUD};

// A statement of the posting that failed in the database, with the first
// error's description; `ocupada` when another station's work held the
// database past the time-out.
struct FalloSentencia {
    std::string descripcion;
    bool ocupada = false;
};

// The failure the connection's errors tell.
FalloSentencia FalloDe(const ado::Errors& errores) {
    return {errores[0].description, database::BaseOcupada(errores)};
}

// A movement the key of Drelkamor refused: another station used its voucher's
// number. `propio` when the program handed the number out itself (the inputs
// voucher "PE", a voucher number from AsignarNumeroComprobante).
struct NumeroUsado {
    std::string tc, numero;
    bool propio = false;
};

// "0001-00000123 X" for a 13-character voucher number.
std::string NumeroLegible(const std::string& n) {
    if (n.size() < 13) return n;
    return n.substr(0, 4) + "-" + n.substr(4, 8) + " " + n.substr(12);
}

std::string AvisoNumeroUsado(const NumeroUsado& u) {
    return "El número " + NumeroLegible(u.numero) + " del comprobante " + Trim(u.tc) +
           " ya fue usado por otra estación. No se grabó el stock del comprobante.";
}

// A number the program handed out that another station used: the voucher
// was stored under the next one.
std::string AvisoNumeroTomadoDeNuevo(const std::string& tc, const std::string& usado, const std::string& grabado) {
    const bool insumos = IEquals(Trim(tc), "PE");
    return "El número " + NumeroLegible(usado) + " del comprobante " + Trim(tc) + (insumos ? " de los insumos" : "") +
           " ya fue usado por otra estación: se grabó con el número " + NumeroLegible(grabado) + ".";
}

// What a busy database kept from being written.
std::string StockDelComprobante(const std::string& tc, const std::string& numero) {
    return "el stock del comprobante " + Trim(tc) + " " + NumeroLegible(numero);
}

bool Booleano(const std::string& celda) { return session::TextoABooleano(Trim(celda), true); }

// A code argument: "ELDELGRID" (any case, blanks around), empty (NULL) or a value.
Codigo CodigoDe(const std::string& texto) {
    const std::string t = Trim(texto);
    if (IEquals(t, kDelGrid)) return {true, false, {}};
    if (t.empty()) return {false, true, {}};
    return {false, false, texto};
}

// What the caller sees of a code argument: the marker, NULL or a literal.
std::string Normalizado(const Codigo& c) {
    if (c.delGrid) return kDelGrid;
    return posteo_stock::LiteralCodigo(c);
}

// The cells a posting may write back into the grid, as they were.
class CeldasGuardadas {
public:
    explicit CeldasGuardadas(const ui::GrillaCeldas& grid) {
        for (int f = 1; f < grid.Rows(); ++f)
            for (int c : kCeldasEscritas)
                if (c < grid.Cols()) celdas_.push_back({f, c, grid.TextMatrix(f, c)});
    }
    void Restaura(ui::GrillaCeldas& grid) const {
        for (const auto& c : celdas_)
            if (c.fila < grid.Rows()) grid.SetTextMatrix(c.fila, c.col, c.texto);
    }

private:
    struct Celda {
        int fila, col;
        std::string texto;
    };
    std::vector<Celda> celdas_;
};

// The settings the posting reads, all before its transaction opens.
struct Ajustes {
    bool loteAutoING = false, loteAutoINGOP = false;
    bool irRequerido = false;
    std::string depositoDefault, motivoDefault, cuentaCtroDist;
    bool descargaInsumos = false;

    Ajustes() {
        loteAutoING = session::CfgSi("AsignacionAutomaticaDeLoteING");
        loteAutoINGOP = session::CfgSi("AsignacionAutomaticaDeLoteINGOP");
        const std::string ir = session::Cfg("IR_Oblig");
        irRequerido = !(Trim(ir).empty() || session::ValorNo(ir));
        depositoDefault = session::Cfg("DepositoDefault");
        motivoDefault = session::Cfg("MotivoStockDefault");
        cuentaCtroDist = session::Cfg("CuentaCtroDist");
    }
    void Tipo(const std::string& TC) {
        descargaInsumos = descarga_insumos::DescargaCorresponde(TC, session::CfgSi("DescargaInsumosProduccion"),
                                                                session::CfgSi("CargaInsumosProduccion"),
                                                                database::NombreEjecutable());
    }
};

// One run of the posting over the grid.
class Posteo {
public:
    Posteo(ClsCmnCptes& cls, ui::GrillaCeldas& grid, const std::string& TC, const std::string& SucNroLetra,
           Comprobante c, ClsCmnCptes::ArgumentosStock& a, const Ajustes& ajustes, int signoTipo,
           bool asientos, std::string peUsado, bool numeroPropio,
           const numeracion::LibroDeNumero* libroEnLote)
        : cls_(cls), grid_(grid), TC_(TC), nro_(SucNroLetra), c_(std::move(c)), a_(a),
          ajustes_(ajustes), signoTipo_(signoTipo), inmediato_(!a.GeneraSentenciaSQL), asientos_(asientos),
          peUsado_(std::move(peUsado)), numeroPropio_(numeroPropio), libroEnLote_(libroEnLote) {}

    void Corre();
    // The last "PE" number the inputs discharge took ("" for none).
    const std::string& NumeroPE() const { return numeroPE_; }

private:
    std::string Cel(int fila, int col) const { return grid_.TextMatrix(fila, col); }
    ado::Currency Imp(int fila, int col) const {
        return platform::suite::gUtilGeneral().ConvierteMoneda(Cel(fila, col));
    }
    // A statement of the immediate mode, run at once on the main connection.
    // A movement of voucher `tc` `numero` that the key of Drelkamor refuses
    // raises NumeroUsado.
    void Ejecuta(const std::string& sentencia, const std::string& tc = {}, const std::string& numero = {},
                 bool propio = false);
    // The reads of the immediate mode leave their failure in the connection's errors.
    void VerificaLecturas() const;
    // Adds a statement of the statement mode to SqlTemp.
    void Agrega(const std::string& sentencia) { a_.SqlTemp += "\r" + sentencia; }
    // The steps of a run, in order.
    void Origen();
    void FechaRecepcionDeLaOrden();
    int Signo() const;
    void LoteAutomatico(int signo);
    void Depositos();
    void Motivo();
    int Pasadas() const;
    int SignoDePasada(int signo, int pasada) const;
    void PrimeraSecuencia();
    // Statement mode: the voucher's number taken as the batch runs (a number
    // the program handed out), or free above the first sequence, now and
    // again as the batch runs.
    void NumeroLibre();
    // Whether a movement of the voucher stands above it (another station's),
    // and NumeroUsado raised when one does.
    bool HayMovimientosDeOtro() const;
    void SigueLibre() const;
    void Cierra();
    // One grid line in one pass: its elements, each a row.
    void Linea(int fila, int pasada, int signo);
    // Whether the line writes rows in this pass.
    bool SePostea(int fila, int pasada) const;
    int32_t CuentaElementos(int fila, int signo) const;
    posteo_stock::Lectura Lee(int fila, int16_t j, int32_t elementos) const;
    void Escribe(int fila, int pasada, int signo, const posteo_stock::Leido& leido, int32_t elementos);
    // The cost entry of grid row `fila` (0: the whole voucher), as statements.
    std::string Asiento(int32_t fila, int16_t tipoMov);
    // The entry type of the voucher's single cost entry.
    int16_t TipoMovimiento() const;
    // The inputs discharge under the internal voucher "PE".
    void Descarga(int signo);
    // The caller's "let events run", when it gave one.
    void Eventos() const {
        if (a_.DejaCorrerEventos) a_.DejaCorrerEventos();
    }
    ClsCmnCptes::AvisoDeAvance& Aviso() const { return a_.Aviso ? *a_.Aviso : ClsCmnCptes::AvisoDeLaSesion(); }

    ClsCmnCptes& cls_;
    ui::GrillaCeldas& grid_;
    const std::string& TC_;
    const std::string& nro_;
    Comprobante c_;
    ClsCmnCptes::ArgumentosStock& a_;
    const Ajustes& ajustes_;
    int signoTipo_;
    bool inmediato_;
    bool asientos_;  // the immediate mode writes each grid row's cost entry
    std::set<int> filasConAsiento_;
    std::string peUsado_;   // a "PE" number another station used
    bool numeroPropio_;     // the program handed the voucher's number out
    // Its book, when the batch takes it as it runs (under c_.marcaNumero).
    const numeracion::LibroDeNumero* libroEnLote_;
    std::string numeroPE_;
    posteo_stock::Estado e_;
    bool op_ = false, spnl_ = false;
    double secuencia_ = 0;
    double secuenciaInicial_ = 0;  // where the posting's rows begin
    bool escrito_ = false;
};

void Posteo::Ejecuta(const std::string& sentencia, const std::string& tc, const std::string& numero, bool propio) {
    auto& db = database::gDBPrincipal();
    db.EjecutaConsultaSQL(sentencia);
    const ado::Errors& errores = db.gCnn.GetErrors();
    if (errores.Count() > 0) {
        if (!numero.empty() && ado::ClaveDuplicada(errores[0]) &&
            platform::text::IContains(errores[0].description, "Drelkamor"))
            throw NumeroUsado{tc, numero, propio};
        throw FalloDe(errores);
    }
    // A truncation whose entries the data layer cleared still failed.
    if (db.UltimaSentenciaFallo()) throw FalloSentencia{"No se pudo grabar el stock del comprobante."};
}

void Posteo::VerificaLecturas() const {
    if (!inmediato_) return;
    const ado::Errors& errores = database::gDBPrincipal().gCnn.GetErrors();
    if (errores.Count() > 0) throw FalloDe(errores);
}

void Posteo::Corre() {
    if (inmediato_) database::gDBPrincipal().gCnn.GetErrors().Clear();
    cls_.AsientoStockNumerado = false;
    if (a_.MuestraCartel) Aviso().Inicio("Grabando Stock....");

    Origen();
    FechaRecepcionDeLaOrden();
    const int signo = Signo();
    LoteAutomatico(signo);
    Depositos();
    Motivo();
    const int pasadas = Pasadas();
    PrimeraSecuencia();
    NumeroLibre();

    int signoPasada = signo;
    for (int pasada = 1; pasada <= pasadas; ++pasada) {
        signoPasada = SignoDePasada(signo, pasada);
        const int lineas = grid_.Rows() - 1;
        for (int fila = 1; fila <= lineas; ++fila) Linea(fila, pasada, signoPasada);
    }
    Eventos();

    // The inputs of the lines' articles, once after the passes (twice for a
    // transfer: on the destination, then on each line's origin).
    if (ajustes_.descargaInsumos) Descarga(signoPasada);
    if (a_.MuestraCartel) Aviso().Cierra();
    Cierra();
}

void Posteo::Origen() {
    e_.cuenta = a_.Cuenta;
    a_.TcOrigen = Ancho(a_.TcOrigen, 4);
    op_ = IEquals(Trim(TC_), "OP");
    if (op_) {
        std::string tcp = TC_, id = nro_;
        spnl_ = cls_.TieneSPNL(tcp, id);
        VerificaLecturas();
    }
    c_.tcOrigen = CodigoDe(a_.TcOrigen);
    c_.tcOrigen.valor = SinApostrofes(c_.tcOrigen.valor);
    c_.cpteOrigen = CodigoDe(a_.ComprobanteOrigen);
    a_.TcOrigen = Normalizado(c_.tcOrigen);
    a_.ComprobanteOrigen = Normalizado(c_.cpteOrigen);
}

void Posteo::FechaRecepcionDeLaOrden() {
    if (!(IEqualsAny(Trim(TC_), {"FCC", "RMC"}) && !c_.tcOrigen.delGrid && !c_.tcOrigen.nulo &&
          IEquals(Trim(c_.tcOrigen.valor), "OC") && !ajustes_.irRequerido && !c_.cpteOrigen.delGrid &&
          !c_.cpteOrigen.nulo))
        return;
    const std::string s = "UPDATE C_MV_CPTE SET FechaRecepcion = " + Texto(c_.fecha) +
                          " WHERE TC = " + Texto(Ancho(c_.tcOrigen.valor, 4)) +
                          " AND IDCOMPROBANTE = " + Texto(c_.cpteOrigen.valor) + " AND FechaRecepcion IS NULL";
    if (inmediato_)
        Ejecuta(s);
    else
        Agrega(s);
}

int Posteo::Signo() const {
    const int signo = a_.SignoRemota != 0 ? a_.SignoRemota : signoTipo_;
    return signo == 0 ? -1 : signo;
}

void Posteo::LoteAutomatico(int signo) {
    if (!(signo == 1 && ((op_ && ajustes_.loteAutoINGOP) || ajustes_.loteAutoING))) return;
    a_.LoteFijo = cls_.ObtieneLoteAutomatico();
    VerificaLecturas();
    Eventos();
}

// "ELDELGRID" is each line's own deposit; none is the configured default.
void Posteo::Depositos() {
    c_.deposito = CodigoDe(a_.IdDeposito);
    if (c_.deposito.delGrid) {
        c_.depositoDefault = ajustes_.depositoDefault;
    } else {
        if (c_.deposito.nulo) c_.deposito = {false, false, ajustes_.depositoDefault};
        c_.deposito.valor = Ancho(c_.deposito.valor, 4);
        a_.IdDeposito = Texto(c_.deposito.valor);
    }
    c_.destino = CodigoDe(a_.IdDepositoDestino);
    c_.destino.delGrid = false;
    if (!c_.destino.nulo) c_.destino.valor = Ancho(Trim(a_.IdDepositoDestino), 4);
    a_.IdDepositoDestino = posteo_stock::LiteralCodigo(c_.destino);
}

// "ELDELGRID" is each line's; an empty argument the configured default, a
// blank one none.
void Posteo::Motivo() {
    if (IEquals(Trim(a_.IdMotivoStock), kDelGrid)) {
        c_.motivo = {true, false, {}};
        return;
    }
    const std::string m = SinApostrofes(a_.IdMotivoStock);
    if (!Trim(m).empty())
        c_.motivo = {false, false, Ancho(m, 4)};
    else if (m.empty() && !Trim(ajustes_.motivoDefault).empty())
        c_.motivo = {false, false, Ancho(ajustes_.motivoDefault, 4)};
    else
        c_.motivo = {false, true, {}};
    a_.IdMotivoStock = Normalizado(c_.motivo);
}

// A transfer leaves and enters; a production order enters its products, then
// (unless a SPNL consumed its inputs) takes its inputs out.
int Posteo::Pasadas() const {
    if (op_) return spnl_ ? 1 : 2;
    return c_.transferencia ? 2 : 1;
}

int Posteo::SignoDePasada(int signo, int pasada) const {
    if (op_) return pasada == 1 ? 1 : -1;
    if (c_.transferencia) return pasada == 1 ? -1 : 1;
    return signo;
}

// The fixed sequence; a production order's goes on after its rows already
// stored, on its own deposit.
void Posteo::PrimeraSecuencia() {
    secuencia_ = a_.SecuenciaFija > 0 ? a_.SecuenciaFija : 0;
    if (!op_) return;
    auto& db = database::gDBPrincipal();
    c_.destino = c_.deposito;
    a_.IdDepositoDestino = a_.IdDeposito;
    ado::Recordset rs;
    db.AbrirRecordset("SELECT MAX(SECUENCIA) AS MAX_SECUENCIA FROM Drelkamor WHERE TC = " + Texto(Ancho(TC_, 4)) +
                          " AND IDCOMPROBANTE = " + Texto(nro_),
                      rs);
    VerificaLecturas();
    secuencia_ = 0;
    if (!rs.Eof()) {
        const ado::Value& m = rs("MAX_SECUENCIA").GetValue();
        if (!m.IsNull()) secuencia_ = m.ToDouble();
    }
    db.CierraRecordset(rs);
}

void Posteo::NumeroLibre() {
    if (inmediato_) return;
    secuenciaInicial_ = secuencia_;
    if (!c_.marcaNumero.empty()) {
        // Taken before the rows, under its book's lock, past any number a
        // movement of the type holds: the rows and the entry read it back.
        Agrega(numeracion::TomaNumeroEnLote(TC_, nro_, *libroEnLote_, c_.marcaNumero));
        return;
    }
    SigueLibre();
    // Another station may store it before the caller runs the batch: the
    // batch then stops before its rows, in the same words.
    Agrega(numeracion::sql::NumeroLibreOAviso(Ancho(TC_, 4), nro_, secuenciaInicial_,
                                              AvisoNumeroUsado({TC_, nro_, false})));
}

bool Posteo::HayMovimientosDeOtro() const {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset(numeracion::sql::MovimientosDesde(Ancho(TC_, 4), nro_, secuenciaInicial_, false), rs);
    const bool usado = rs.State() == ado::adStateOpen && !rs.Eof();
    db.CierraRecordset(rs);
    return usado;
}

void Posteo::SigueLibre() const {
    if (HayMovimientosDeOtro()) throw NumeroUsado{TC_, nro_, false};
}

// The statement text ends with the voucher's single cost entry; the caller
// gets back the origin and motive the rows wrote.
void Posteo::Cierra() {
    if (!inmediato_) {
        // Another station that stored the number while the statements were
        // built stored its entry with it: the refusal is told once, in the
        // words of a number used, not as an entry already there. A number the
        // batch takes as it runs goes past it instead.
        const bool enLote = !c_.marcaNumero.empty();
        if (!enLote) SigueLibre();
        struct Pregunta {
            ClsCmnCptes& cls;
            ~Pregunta() {
                cls.NumeroGrabadoPorOtro = nullptr;
                cls.MarcaNumeroEnLote.clear();
            }
        } pregunta{cls_};
        cls_.NumeroGrabadoPorOtro = [this] { return HayMovimientosDeOtro(); };
        cls_.MarcaNumeroEnLote = c_.marcaNumero;
        const std::string asiento = Asiento(0, TipoMovimiento());
        if (asiento.empty() && !enLote) SigueLibre();
        Agrega(asiento);
        // The book moves past the number taken; the number stays recorded
        // under the mark for the caller (NumeroGrabadoDelLote).
        if (enLote) Agrega(numeracion::RegistraNumeroTomadoEnLibro(*libroEnLote_, TC_, nro_, c_.marcaNumero));
        Eventos();
    }
    if (escrito_) {
        a_.TcOrigen = e_.tcOrigen;
        a_.IdMotivoStock = e_.motivo;
        if (c_.cpteOrigen.delGrid) a_.ComprobanteOrigen = e_.cpteOrigen == "NULL" ? "NULL" : Texto(e_.cpteOrigen);
    }
}

void Posteo::Descarga(int signo) {
    descarga_insumos::Contexto d;
    d.tc = TC_;
    d.sucNroLetra = nro_;
    if (!c_.marcaNumero.empty()) d.numeroSql = numeracion::sql::ComprobanteTomadoEnLote(Ancho(TC_, 4), c_.marcaNumero);
    d.complemento = c_.complemento;
    d.fecha = c_.fecha;
    d.compras = c_.compras;
    d.depositoDelGrid = c_.deposito.delGrid;
    d.deposito = c_.deposito.nulo ? std::string() : c_.deposito.valor;
    d.depositoDefault = c_.depositoDefault.empty() ? ajustes_.depositoDefault : c_.depositoDefault;
    d.destino = c_.destino.nulo ? std::string() : c_.destino.valor;
    d.origenPorFila = &e_.origenPorFila;
    d.motivo = !e_.motivo.empty() ? e_.motivo : (c_.motivo.nulo || c_.motivo.delGrid) ? "NULL" : c_.motivo.valor;
    d.cuentaArgumento = a_.Cuenta;
    d.artMoneda = c_.artMoneda;
    d.artCotizacion = c_.artCotizacion.ToDouble();
    d.confirmaUDEquiv = c_.confirmaUDEquiv;
    d.transferencia = c_.transferencia;
    d.tcOrigenDelGrid = c_.tcOrigen.delGrid;
    d.secuencia = &secuencia_;
    d.cuenta = &e_.cuenta;
    d.tcOrigen = &e_.tcOrigen;
    d.sqlTemp = &a_.SqlTemp;
    d.pasarDe = peUsado_;
    if (inmediato_) {
        d.ejecuta = [this, &d](const std::string& s) { Ejecuta(s, "PE", d.numeroAnterior, true); };
        d.verifica = [this] { VerificaLecturas(); };
    }
    if (c_.transferencia) {
        descarga_insumos::Descarga(grid_, d, 1, 1);
        descarga_insumos::Descarga(grid_, d, -1, 2);
    } else {
        descarga_insumos::Descarga(grid_, d, signo, 0);
    }
    numeroPE_ = d.numeroAnterior;
    VerificaLecturas();
}

std::string Posteo::Asiento(int32_t fila, int16_t tipoMov) {
    std::string motivo = e_.motivo.empty() ? Normalizado(c_.motivo) : e_.motivo;
    std::string tc = TC_, fecha = c_.fecha;
    std::string suc = nro_.substr(0, 4), numero = nro_.size() > 4 ? nro_.substr(4, 8) : std::string();
    std::string letra = nro_.size() > 12 ? nro_.substr(12, 1) : std::string();
    bool esDebito = true;
    int16_t secuencia = 1;
    const std::string texto =
        cls_.GeneraAsientoStock(grid_, motivo, tc, suc, numero, letra, fecha, esDebito, tipoMov, fila, secuencia);
    VerificaLecturas();
    return texto;
}

int16_t Posteo::TipoMovimiento() const {
    const std::string tc = Trim(TC_);
    const std::string origen =
        Trim(SinApostrofes(escrito_ ? e_.tcOrigen : (c_.tcOrigen.nulo ? std::string() : c_.tcOrigen.valor)));
    if (IEquals(tc, "IR") && IEquals(origen, "OC")) return 5;
    if (IEquals(tc, "RMC")) return 5;
    if (IEquals(tc, "IR") && IEquals(origen, "RM")) return 4;
    if (IEquals(tc, "RM") && e_.comodato) return 2;
    if (IEquals(tc, "RM") && IEquals(ajustes_.cuentaCtroDist, e_.cuenta)) return 3;
    if (IEquals(tc, "RM")) return 1;
    return 0;
}

bool Posteo::SePostea(int fila, int pasada) const {
    if ((Imp(fila, kCantidad) == ado::Currency() && Imp(fila, kBultos) == ado::Currency()) ||
        Cel(fila, kCodigo).empty())
        return false;
    // A production order's products enter in pass 1, its inputs leave in pass 2.
    if (op_) {
        const bool producido = Cel(fila, kProducido) == "-1";
        if (producido != (pasada == 1)) return false;
    }
    return true;
}

int32_t Posteo::CuentaElementos(int fila, int signo) const {
    std::string pipeSeries, pipeLotes;
    bool sinConsolidar = false;
    if (signo == 1 && !Booleano(Cel(fila, kTalle)) && !c_.transferencia) {
        // Column 25 holds the series, or the quantities of the lots of column
        // 24: every element counts, equal quantities included.
        pipeSeries = Cel(fila, kSeries);
        pipeLotes = Cel(fila, kLotes);
        sinConsolidar = true;
    } else {
        pipeSeries = Cel(fila, kLotes);
    }
    return cls_.Cuenta_Series_Lotes(pipeSeries, pipeLotes, sinConsolidar);
}

posteo_stock::Lectura Posteo::Lee(int fila, int16_t j, int32_t elementos) const {
    posteo_stock::Lectura l;
    l.fila = fila;
    l.elementos = elementos;
    l.transferencia = c_.transferencia;
    l.loteFijo = a_.LoteFijo;
    std::string listaLotes = Cel(fila, kLotes), listaSeries = Cel(fila, kSeries);
    int16_t pos = j;
    l.e24 = cls_.ExtraeSerieLote(listaLotes, pos);
    pos = j;
    l.e25 = cls_.ExtraeSerieLote(listaSeries, pos);
    return l;
}

void Posteo::Linea(int fila, int pasada, int signo) {
    if (!SePostea(fila, pasada)) return;
    const int32_t n = CuentaElementos(fila, signo);
    for (int16_t j = 1;; ++j) {
        secuencia_ += 1;
        Eventos();
        const posteo_stock::Lectura l = Lee(fila, j, n);
        const posteo_stock::Leido leido =
            signo == 1 ? posteo_stock::ElementoDeEntrada(grid_, l) : posteo_stock::ElementoDeSalida(grid_, l);
        if (leido.salta) {
            secuencia_ -= 1;
        } else {
            Eventos();
            // A production order whose inputs a SPNL consumed writes no negative quantity.
            if (leido.cantidad < 0 && op_ && spnl_) return;
            Escribe(fila, pasada, signo, leido, n);
            Eventos();
        }
        if (!posteo_stock::OtroElemento(grid_, fila, signo, j, n)) return;
    }
}

void Posteo::Escribe(int fila, int pasada, int signo, const posteo_stock::Leido& leido, int32_t elementos) {
    posteo_stock::Elemento el;
    el.fila = fila;
    el.pasada = pasada;
    el.signo = signo;
    el.secuencia = secuencia_;
    el.lote = leido.lote;
    el.serie = leido.serie;
    el.cantidad = leido.cantidad;
    el.elementos = elementos;
    el.pideSerie = Booleano(Cel(fila, kPideSerie));
    const std::string sentencia = posteo_stock::SentenciaMovimiento(grid_, c_, e_, el);
    VerificaLecturas();
    escrito_ = true;
    if (a_.MuestraCartel)
        Aviso().Muestra("Grabando Stock...", Trim(Cel(fila, kCodigo)) + "  " + Cel(fila, kDescripcion),
                        std::to_string(fila) + " de " + std::to_string(grid_.Rows() - 1));
    if (!inmediato_) {
        Agrega(sentencia);
    } else if (asientos_ && filasConAsiento_.insert(fila).second) {
        // A grid row's value enters the cost entry once, with its first element.
        const std::string asiento = Asiento(fila, 0);
        Ejecuta(asiento.empty() ? sentencia : sentencia + "\r\n " + asiento, TC_, nro_, numeroPropio_);
    } else {
        Ejecuta(sentencia, TC_, nro_, numeroPropio_);
    }
}

// The voucher's date and system and its complement, checked before anything
// is written; the text to refuse the posting with otherwise.
std::optional<std::string> Comprueba(Comprobante& c, const std::string& IdComplemento,
                                     const ClsCmnCptes::ArgumentosStock& a) {
    const auto fecha = session::TextoAFecha(Trim(SinApostrofes(a.fecha)));
    if (!fecha) return "La fecha del comprobante no es valida: " + a.fecha;
    c.fecha = fecha->ToSqlDate();
    auto& db = database::gDBPrincipal();
    ado::Value tipo = 8;
    c.compras = IEquals(Trim(platform::suite::gUtilGeneral()
                                 .ValorNoNulo(db.DatosTabla("V_TA_CPTE", c.tc, "SISTEMA", "Codigo", &tipo, {}, true,
                                                            false))
                                 .AsText()),
                        "COMPRAS");
    if (c.compras) return std::nullopt;
    // A whole number as an int column stores it.
    const std::optional<long long> complemento = platform::suite::NumeroEntero(IdComplemento);
    if (!complemento || static_cast<int>(*complemento) != *complemento)
        return "El complemento del comprobante no es un numero entero: " + IdComplemento;
    c.complemento = std::to_string(*complemento);
    return std::nullopt;
}

// The arguments every row reads, as the voucher passes them.
void TomaArgumentos(Comprobante& c, const ClsCmnCptes& cls, const ClsCmnCptes::ArgumentosStock& a) {
    c.transferencia = a.EsTransferencia;
    c.signoRemota = a.SignoRemota;
    c.cuenta = a.Cuenta;
    c.idTecnico = a.IdTecnico;
    c.aduana = a.Aduana;
    c.loteOrigen = a.LoteOrigen;
    c.idVendedor = a.IdVendedor;
    c.artMoneda = a.ArtMoneda;
    c.artCotizacion = a.ArtCotizacion;
    c.lenDesc = cls.gLenDesc;
    c.piva = cls.PorcentajeIVA();
    c.muestraCartel = a.MuestraCartel;
    c.confirmaUDEquiv = session::CfgSi("ConfirmaUDEquiv");
}

// The voucher type's sign, and whether the immediate mode writes each grid
// row's cost entry inside its transaction: what the entry would tell the
// operator is told here, before it opens, and such an entry is not written.
struct Asientos {
    int signoTipo = 0;
    bool porRenglon = false;
};
Asientos AsientosDelTipo(ClsCmnCptes& cls, const std::string& TC, const ClsCmnCptes::ArgumentosStock& a) {
    Asientos r;
    const bool porRenglon =
        !a.GeneraSentenciaSQL && cls.AsientosXStock() &&
        !IEqualsAny(Trim(TC), {"FC", "TK", "FKFC", "FP", "NC", "NCP", "ND", "FCC", "FPC", "NCC", "LNCC", "NCCP",
                               "NDC", "LNDC"});
    if (a.SignoRemota == 0 || porRenglon) {
        std::string tc = TC;
        bool libroIVA = false;
        r.signoTipo = cls.ObtieneSignoComprobante(tc, libroIVA);
    }
    r.porRenglon = porRenglon && r.signoTipo != 0;
    if (r.porRenglon) {
        std::string tc = TC;
        if (numeracion::ObtieneTipoRegCont(tc).empty()) {
            ui::MsgBox("No se ha informado El Tipo de Registro que generara el Asiento, corrija esto desde "
                       "configuracion y vuelva a intentarlo",
                       ui::vbInformation, "Aviso al Operador");
            r.porRenglon = false;
        }
    }
    return r;
}

// What one run of the posting ended in.
struct Desenlace {
    std::optional<FalloSentencia> fallo;
    std::optional<vb::ErrObject> error;
    std::optional<std::string> sinNumero;
    std::optional<NumeroUsado> usado;
    std::string numero;  // the voucher's, as the run took it
    std::string marca;   // as statements: the mark the batch takes the voucher's number under
    std::string numeroPE;
    bool Bien() const { return !fallo && !error && !sinNumero && !usado; }
};

// What a run is told of the numbers: the book of the voucher's number when
// the program handed it out, and the numbers another station used.
struct Numeros {
    std::optional<numeracion::LibroDeNumero> entregado;
    std::string cpteUsado, peUsado;
};

// One run: in a transaction of its own unless the caller's is open (the
// immediate mode), with the data layer's boxes kept quiet. A voucher number
// the program handed out is taken inside that transaction, or, as
// statements, by the batch as it runs.
Desenlace CorreUnaVez(ClsCmnCptes& cls, ui::GrillaCeldas& grid, const std::string& TC,
                      const std::string& SucNroLetra, const Comprobante& c, ClsCmnCptes::ArgumentosStock& a,
                      const Ajustes& ajustes, const Asientos& asientos, const Numeros& numeros, bool propia) {
    auto& db = database::gDBPrincipal();
    const bool inmediato = !a.GeneraSentenciaSQL;
    Desenlace d;
    d.numero = SucNroLetra;
    std::optional<database::SinCajasAcotado> sinCajas;
    std::optional<database::TransaccionAcotada> transaccion;
    try {
        if (inmediato) sinCajas.emplace(db);
        if (propia) transaccion.emplace(db);
        Comprobante delRun = c;
        if (!inmediato && numeros.entregado) delRun.marcaNumero = d.marca = numeracion::MarcaDeLote();
        if (inmediato && numeros.entregado) {
            db.gCnn.GetErrors().Clear();
            d.numero = numeracion::TomaNumeroComprobante(TC, SucNroLetra, *numeros.entregado, numeros.cpteUsado);
            if (d.numero.empty()) throw descarga_insumos::SinNumero{numeracion::AvisoTalonariosAgotados(TC)};
            delRun.sucNroLetra = d.numero;
        }
        Posteo posteo(cls, grid, TC, d.numero, delRun, a, ajustes, asientos.signoTipo, asientos.porRenglon,
                      numeros.peUsado, inmediato && numeros.entregado.has_value(),
                      d.marca.empty() ? nullptr : &*numeros.entregado);
        posteo.Corre();
        d.numeroPE = posteo.NumeroPE();
        if (transaccion) transaccion->Confirma();
    } catch (const FalloSentencia& f) {
        d.fallo = f;
    } catch (const NumeroUsado& u) {
        d.usado = u;
    } catch (const descarga_insumos::SinNumero& n) {
        d.sinNumero = n.aviso;
    } catch (...) {
        vb::RethrowIfUnwind();
        // A read that failed in the database leaves its error there.
        const ado::Errors& errores = db.gCnn.GetErrors();
        if (errores.Count() > 0 && (inmediato || database::BaseOcupada(errores)))
            d.fallo = FalloDe(errores);
        else
            d.error = vb::CurrentError(std::current_exception());
    }
    return d;
}

// What a failed run tells the operator; true when the posting is run again.
bool InformaFalla(const Desenlace& d, const std::string& TC) {
    if (d.usado) {
        ui::MsgBox(AvisoNumeroUsado(*d.usado), ui::vbCritical + ui::vbOKOnly, kTituloAviso);
        return false;
    }
    if (d.sinNumero) {
        ui::MsgBox(*d.sinNumero, ui::vbOKOnly);
        return false;
    }
    if (d.fallo && d.fallo->ocupada) {
        database::gDBPrincipal().gCnn.GetErrors().Clear();
        return database::ReintentaBaseOcupada(StockDelComprobante(TC, d.numero));
    }
    if (d.fallo) {
        ui::MsgBox(d.fallo->descripcion, ui::vbCritical + ui::vbOKOnly, kTituloAviso);
        return false;
    }
    return database::gDBPrincipal().TratamientoErrores(*d.error, {}, "ActualizaStock") == vb::kAnswerRetry;
}

}  // namespace

void ClsCmnCptes::ActualizaStock(platform::ui::GrillaCeldas& MSFlexGrid2, const std::string& TC,
                                 const std::string& SucNroLetra, const std::string& IdComplemento,
                                 ArgumentosStock& a) {
    a.HayError = false;
    a.MarcaNumero.clear();
    if (Trim(session::gUnidadNegocio).empty()) {
        ui::MsgBox("ERROR EN ASIGNACION DE UNIDAD DE NEGOCIO\r\nVerifique si el usuario tiene asignado una unidad de "
                   "negocio",
                   ui::vbCritical + ui::vbOKOnly, "Atencion!");
        a.HayError = true;
        return;
    }
    auto rechaza = [&](const std::string& texto) {
        ui::MsgBox(texto, ui::vbCritical + ui::vbOKOnly, kTituloAviso);
        a.HayError = true;
    };
    if (a.SignoRemota != 0 && a.SignoRemota != 1 && a.SignoRemota != -1) return rechaza("Signo de comprobante invalido");

    auto& db = database::gDBPrincipal();
    const bool inmediato = !a.GeneraSentenciaSQL;
    // The operator's keys and clicks wait until the posting ends; a modal box
    // shown meanwhile gets its input as usual.
    const platform::ui::RetieneEntrada espera;
    // Inside the caller's transaction no box of the data layer's is shown, and
    // a read that fails ends the posting.
    std::optional<database::SinCajasAcotado> sinCajasDelLlamador;
    if (inmediato && db.gCnn.InTransaction()) {
        sinCajasDelLlamador.emplace(db);
        db.gCnn.GetErrors().Clear();
    }

    Comprobante c;
    c.tc = TC;
    c.sucNroLetra = SucNroLetra;
    if (const auto rechazo = Comprueba(c, IdComplemento, a)) return rechaza(*rechazo);
    const Asientos asientos = AsientosDelTipo(*this, TC, a);
    TomaArgumentos(c, *this, a);
    Ajustes ajustes;
    ajustes.Tipo(TC);
    if (sinCajasDelLlamador && db.gCnn.GetErrors().Count() > 0) {
        a.HayError = true;
        return;
    }

    const ArgumentosStock original = a;
    const CeldasGuardadas celdas(MSFlexGrid2);
    // A number the program handed out that another station used (the
    // voucher's, or the posting's own "PE"): the posting is run once more
    // past it.
    Numeros numeros;
    numeros.entregado = numeracion::NumeroEntregado(TC, SucNroLetra);
    for (;;) {
        const bool propia = inmediato && !db.gCnn.InTransaction();
        const Desenlace d = CorreUnaVez(*this, MSFlexGrid2, TC, SucNroLetra, c, a, ajustes, asientos, numeros, propia);
        if (d.Bien() && !d.marca.empty()) {
            // The batch takes the number as it runs: the caller learns it
            // once the batch ran (NumeroGrabadoDelLote).
            a.NumeroGrabado.clear();
            a.MarcaNumero = d.marca;
            return;
        }
        if (d.Bien()) {
            a.NumeroGrabado = d.numero;
            if (numeros.entregado) numeracion::OlvidaNumeroEntregado(TC, SucNroLetra);
            if (d.numero != SucNroLetra)
                ui::MsgBox(AvisoNumeroTomadoDeNuevo(TC, SucNroLetra, d.numero), ui::vbInformation + ui::vbOKOnly,
                           kTituloAviso);
            if (!numeros.peUsado.empty())
                ui::MsgBox(AvisoNumeroTomadoDeNuevo("PE", numeros.peUsado, d.numeroPE),
                           ui::vbInformation + ui::vbOKOnly, kTituloAviso);
            return;
        }
        (a.Aviso ? *a.Aviso : AvisoDeLaSesion()).Cierra();
        a = original;
        a.HayError = true;
        celdas.Restaura(MSFlexGrid2);
        // Inside the caller's transaction the caller rolls back and tells.
        if (inmediato && !propia) return;
        // A number the program handed out itself is taken again past it, once.
        if (d.usado && d.usado->propio) {
            std::string& usado = IEquals(Trim(d.usado->tc), "PE") ? numeros.peUsado : numeros.cpteUsado;
            if (usado.empty()) {
                usado = d.usado->numero;
                a.HayError = false;
                continue;
            }
        }
        if (!InformaFalla(d, TC)) return;
        a.HayError = false;
    }
}

std::string ClsCmnCptes::NumeroGrabadoDelLote(const std::string& TC, const std::string& SucNroLetra,
                                              ArgumentosStock& a) {
    if (a.MarcaNumero.empty()) return a.NumeroGrabado;
    std::string numero;
    for (;;) {
        try {
            numero = numeracion::NumeroTomadoPorLote(TC, a.MarcaNumero);
            break;
        } catch (...) {
            vb::RethrowIfUnwind();
            const vb::ErrObject error = vb::CurrentError(std::current_exception());
            if (database::gDBPrincipal().TratamientoErrores(error, {}, "NumeroGrabadoDelLote") != vb::kAnswerRetry)
                return {};
        }
    }
    if (numero.empty()) return {};
    a.NumeroGrabado = numero;
    a.MarcaNumero.clear();
    numeracion::OlvidaNumeroEntregado(TC, SucNroLetra);
    if (numero != SucNroLetra)
        ui::MsgBox(AvisoNumeroTomadoDeNuevo(TC, SucNroLetra, numero), ui::vbInformation + ui::vbOKOnly, kTituloAviso);
    return numero;
}

}  // namespace vouchers
