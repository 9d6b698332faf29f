// The cost-of-goods entry of a voucher's stock movements: the articles of the
// grid valued at quantity times unit cost, summed by each article's account,
// against the stock motive's account. Each step of the entry is a function of
// its own over the entry under way.
#include <string>
#include <utility>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "session/startup_values.h"
#include "session/statement_builder.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/numbering/number_text.h"
#include "vouchers/numbering/numbering.h"
#include "vouchers/numbering/statements.h"
#include "vouchers/stock/stock_cost_entry.h"

namespace vouchers {

namespace {

using platform::text::IEquals;
using platform::text::Trim;
namespace as = asiento_stock;

// The caller's arguments, read and given back.
struct Argumentos {
    std::string& motivo;
    std::string& TC;
    std::string& Suc;
    std::string& Nro;
    std::string& Letra;
    std::string& fecha;
    bool& EsDebito;
    int16_t TipoMov;
    int32_t SoloRegistro;
    int16_t& Secuencia;
};

// What every line's INSERT repeats.
struct Cabecera {
    std::string fechaSql, grabacion, caja, tc4;
    ado::Currency total;
    long periodo = 0;
    std::string numeroSql;  // the voucher's number as the batch took it ("": its literal)
    std::string origenSql;  // the cost of sales' origin as the batch took it ("": its literal)
};

class AsientoStock {
public:
    AsientoStock(ClsCmnCptes& cls, const platform::ui::GrillaCeldas& grilla, Argumentos a)
        : cls_(cls), grilla_(grilla), a_(a), porRenglon_(a.SoloRegistro != 0),
          diferencias_(IEquals(grilla.Nombre(), as::kGrillaDiferencias)) {}
    std::string Genera();

private:
    [[noreturn]] static void Sale() { throw vb::ExitRoutine{}; }
    // Under SinMensajes (the stock posting's open transaction) the caller
    // tells: it asked these questions before opening it, so an answer missing
    // now is a read that failed, which the caller finds on the connection.
    void Aviso(const std::string& texto) const {
        if (!db_.SinMensajes) platform::ui::MsgBox(texto, platform::ui::vbInformation, "Aviso al Operador");
    }

    void ClaseDeMovimiento();
    void MotivoConfigurado(as::Movimiento::Motivo motivo);
    void CostoDeVentas(bool alDebe);
    void CuentaDelMotivo();
    void SinAsientoPrevio();
    void TipoDeRegistro();
    void ValoraGrilla();
    void TotalesPorCuenta();
    void Lineas();
    void NumeroPorRenglon();
    void Sentencias();
    std::string CondicionDeLinea(const as::LineaAsiento& l, const Cabecera& c) const;
    std::string InsertDeLinea(const as::LineaAsiento& l, const Cabecera& c) const;

    ClsCmnCptes& cls_;
    const platform::ui::GrillaCeldas& grilla_;
    Argumentos a_;
    database::DB_Dll& db_ = database::gDBPrincipal();
    const bool porRenglon_;
    const bool diferencias_;

    int columnaCosto_ = as::kColumnaCosto;
    bool costoDeVentas_ = false;
    std::string tcOrigen_, cpteOrigen_;
    std::string cuentaMotivo_, detalle_, tipoReg_, periodo_;
    int mes_ = 0;
    std::vector<as::ValorArticulo> valores_;
    std::vector<as::TotalCuenta> totales_;
    std::vector<as::LineaAsiento> lineas_;
    std::string resultado_;
};

// The cost column, the motive and its side.
void AsientoStock::ClaseDeMovimiento() {
    const as::Movimiento m = as::MovimientoDe(a_.TipoMov, a_.TC, diferencias_);
    columnaCosto_ = m.columnaCosto;
    switch (m.clase) {
        case as::Movimiento::SinAsiento: Sale();
        case as::Movimiento::Fija:
            MotivoConfigurado(m.motivo);
            a_.EsDebito = m.alDebe;
            return;
        case as::Movimiento::CostoDeVentas: CostoDeVentas(m.alDebe); return;
        case as::Movimiento::SegunSigno: {
            std::string tipo = a_.TC;
            bool libroIVA = false;
            // -1 (stock leaves) and 0 (type unknown, already told) debit the motive.
            a_.EsDebito = cls_.ObtieneSignoComprobante(tipo, libroIVA) != 1;
            return;
        }
    }
}

void AsientoStock::MotivoConfigurado(as::Movimiento::Motivo motivo) {
    switch (motivo) {
        case as::Movimiento::ElPasado: return;
        case as::Movimiento::Remito: a_.motivo = session::Cfg("MotivoStockRemito"); return;
        case as::Movimiento::Comodato: a_.motivo = session::Cfg("MotivoStockComodato"); return;
        case as::Movimiento::Transferencias: a_.motivo = session::Cfg("MotivoStockTransferencias"); return;
        case as::Movimiento::RecepcionOC: a_.motivo = session::Cfg("MotivoStockRecepcionOC"); return;
    }
}

// An invoice's cost of sales goes under a new "CMV" number and names the
// invoice as its origin.
void AsientoStock::CostoDeVentas(bool alDebe) {
    a_.EsDebito = alDebe;
    tcOrigen_ = platform::suite::AnchoFijo(Trim(a_.TC), 4);
    cpteOrigen_ = a_.Suc + a_.Nro + a_.Letra;
    costoDeVentas_ = true;
    a_.TC = "CMV";
    std::string tipo = a_.TC;
    bool modifica = false;
    std::string unidad;
    numeracion::Obtener_Nro_Comprobante(tipo, a_.Suc, a_.Nro, a_.Letra, modifica, true, "", unidad, false);
}

// The motive's account and description: a sales motive's cost-of-goods
// account for the cost of sales, else the stock motive's.
void AsientoStock::CuentaDelMotivo() {
    ado::Recordset rs;
    const std::string motivo = db_.SQLTexto(platform::suite::AnchoFijo(a_.motivo, 4));
    if (costoDeVentas_) {
        db_.AbrirRecordset("SELECT V_TA_MotivoVta.IdMotivoVta, V_TA_MotivoVta.Descripcion, "
                           "V_TA_Input_Ventas.COSTO_MERCADERIA "
                           "FROM V_TA_Input_Ventas INNER JOIN "
                           "V_TA_MotivoVta ON V_TA_Input_Ventas.IdMotivoVta = V_TA_MotivoVta.IdMotivoVta "
                           "WHERE V_TA_MotivoVta.IdMotivoVta = " +
                               motivo,
                           rs);
    } else {
        db_.AbrirRecordset("SELECT CUENTACONTABLE, Descripcion FROM V_TA_MOTIVOSTOCK WHERE IDMOTIVOSTOCK = " + motivo,
                           rs);
    }
    const bool hay = !rs.Eof();
    if (hay) {
        cuentaMotivo_ = Trim(database::TextoNoNulo(rs, costoDeVentas_ ? "COSTO_MERCADERIA" : "CUENTACONTABLE"));
        detalle_ = database::TextoNoNulo(rs, "Descripcion");
    }
    db_.CierraRecordset(rs);
    if (!hay) Sale();
    if (cuentaMotivo_.empty()) {
        if (costoDeVentas_)
            Aviso("No se puede generar el asiento de Costo de mercaderia!.. no esta configurada la cuenta");
        Sale();
    }
}

// No second entry for a whole voucher.
void AsientoStock::SinAsientoPrevio() {
    periodo_ = Trim(std::to_string(session::gPeriodo));
    mes_ = ado::Value(a_.fecha).ToDate().ToParts().month;
    if (porRenglon_) return;
    std::string asiento;
    if (numeracion::ObtieneAsientoComprobante(a_.TC, a_.Suc, a_.Nro, a_.Letra, asiento, "", true)) {
        // Read after the entry: another station stores both in one go. A
        // batch that takes the number as it runs goes past it, entry and all.
        if (cls_.NumeroGrabadoPorOtro && cls_.NumeroGrabadoPorOtro()) {
            if (!cls_.MarcaNumeroEnLote.empty()) return;
            Sale();
        }
        Aviso("El comprobante ya ha Sido Cargado. Asiento " + asiento);
        Sale();
    }
}

void AsientoStock::TipoDeRegistro() {
    std::string tipo = a_.TC;
    tipoReg_ = numeracion::ObtieneTipoRegCont(tipo);
    if (!tipoReg_.empty()) return;
    Aviso("No se ha informado El Tipo de Registro que generara el Asiento, corrija esto desde configuracion y vuelva "
          "a intentarlo");
    Sale();
}

void AsientoStock::ValoraGrilla() {
    as::ValoraArticulos(grilla_, columnaCosto_, a_.SoloRegistro, valores_);
    if (valores_.empty()) Sale();
}

// The account totals, in the order the grouped accounts come back; each
// article's account read once. An article without account adds to none.
void AsientoStock::TotalesPorCuenta() {
    totales_.clear();
    std::vector<std::string> codigos;
    for (const auto& v : valores_) codigos.push_back(v.codigo);
    ado::Recordset rs;
    db_.AbrirRecordset("select cuentacontableC from Quendaril where (" +
                           session::ArmaCondicionValores(" idarticulo ", "=", codigos, " OR ", "'", false, false) +
                           ") and not cuentacontableC is null group by cuentacontableC",
                       rs);
    for (; !rs.Eof(); rs.MoveNext()) totales_.push_back({database::TextoNoNulo(rs, "cuentacontableC"), ado::Currency()});
    db_.CierraRecordset(rs);
    if (totales_.empty()) return;
    for (const auto& v : valores_) {
        db_.AbrirRecordset("select cuentacontableC, costo from Quendaril where idarticulo=" + db_.SQLTexto(v.codigo),
                           rs);
        const bool hay = !rs.Eof();
        const std::string cuenta = hay ? Trim(database::TextoNoNulo(rs, "cuentacontableC")) : std::string();
        db_.CierraRecordset(rs);
        if (!hay) continue;
        for (auto& t : totales_)
            if (IEquals(Trim(t.cuenta), cuenta)) {
                t.importe += v.importe;
                break;
            }
    }
}

void AsientoStock::Lineas() {
    lineas_ = as::LineasDelAsiento(cuentaMotivo_, a_.EsDebito, totales_, a_.Secuencia);
    if (lineas_.empty()) Sale();
}

// The entry number, taken only for an entry that writes lines. Row by row the
// caller runs the lines at once, inside its posting's transaction: the number
// is taken now, for the posting's first entry, and goes with that
// transaction. The whole voucher's statements take their number themselves
// when they run.
void AsientoStock::NumeroPorRenglon() {
    if (!porRenglon_ || cls_.AsientoStockNumerado) return;
    const numeracion::ComprobanteAsiento cpte{a_.TC, a_.Suc, a_.Nro, a_.Letra};
    const int32_t numero = numeracion::TomaNumeroAsiento(ado::Value(mes_), ado::Value(periodo_), ado::Value(tipoReg_),
                                                         &cpte, "ValidaTCRegistraciones");
    if (numero == 0) Sale();
    cls_.NroAsientoStock = numero;
    cls_.AsientoStockNumerado = true;
}

std::string AsientoStock::CondicionDeLinea(const as::LineaAsiento& l, const Cabecera& c) const {
    return " WHERE TC = " + db_.SQLTexto(c.tc4) + " AND SUCURSAL = " + db_.SQLTexto(a_.Suc) +
           " AND NUMERO = " + db_.SQLTexto(a_.Nro) + " AND LETRA = " + db_.SQLTexto(a_.Letra) +
           " AND CUENTA = " + db_.SQLTexto(l.cuenta) + " AND [DEBE-HABER] = " + db_.SQLTexto(l.alDebe ? "D" : "H");
}

std::string AsientoStock::InsertDeLinea(const as::LineaAsiento& l, const Cabecera& c) const {
    using session::AgregaCampoValor;
    AgregaCampoValor("Cuenta", l.cuenta, "'", true);
    AgregaCampoValor("Secuencia", std::to_string(l.secuencia), "'", false);
    AgregaCampoValor("Mes_Operativo", std::to_string(mes_), "'", false);
    if (porRenglon_)
        AgregaCampoValor("[Numero Asiento]", std::to_string(static_cast<long long>(cls_.NroAsientoStock)), "'", false);
    else
        AgregaCampoValor("[Numero Asiento]", "MAX([NUMERO ASIENTO])", "", false);
    AgregaCampoValor("Fecha", c.fechaSql, "'", false);
    AgregaCampoValor("FechaSubDiario", c.fechaSql, "'", false);
    AgregaCampoValor("Detalle", detalle_, "'", false);
    AgregaCampoValor("TC", a_.TC, "'", false);
    AgregaCampoValor("SUCURSAL", a_.Suc, "'", false);
    if (c.numeroSql.empty())
        AgregaCampoValor("NUMERO", a_.Nro, "'", false);
    else
        AgregaCampoValor("NUMERO", c.numeroSql, "", false);
    AgregaCampoValor("LETRA", a_.Letra, "'", false);
    AgregaCampoValor("PERIODO", periodo_, "'", false);
    AgregaCampoValor("Tipo_Reg", tipoReg_, "'", false);
    AgregaCampoValor("[DEBE-HABER]", l.alDebe ? "D" : "H", "'", false);
    AgregaCampoValor("FechaHora_Grabacion", c.grabacion, "'", false);
    AgregaCampoValor("USUARIO_LOGEADO", database::gUsuarioSistema(), "'", false);
    AgregaCampoValor("Importe", l.importe.ToString(), "@", false);
    AgregaCampoValor("Moneda", "   1", "'", false);
    AgregaCampoValor("Cotizacion", "1", "", false);
    AgregaCampoValor("CABImporte", c.total.ToString(), "@", false);
    AgregaCampoValor("CABCuenta", Trim(cuentaMotivo_), "'", false);
    AgregaCampoValor("CABNombre", a_.motivo, "'", false);
    AgregaCampoValor("Unegocio", session::gUnidadNegocio, IEquals(session::gUnidadNegocio, "Null") ? "" : "'", false);
    if (c.caja.empty())
        AgregaCampoValor("IdCajas", "NULL", "", false);
    else
        AgregaCampoValor("IdCajas", platform::suite::AnchoFijo(c.caja, 4), "'", false);
    if (costoDeVentas_) {
        AgregaCampoValor("TC_ORIGEN", tcOrigen_, "'", false);
        if (c.origenSql.empty())
            AgregaCampoValor("CPTE_ORIGEN", cpteOrigen_, "'", false);
        else
            AgregaCampoValor("CPTE_ORIGEN", c.origenSql, "", false);
    }
    std::string sentencia = "INSERT INTO MV_ASIENTOS ";
    auto& pares = session::gParesCampoValor();
    if (porRenglon_) {
        session::ArmaValores(sentencia, pares, false);
    } else {
        session::ArmaSeleccion(sentencia, pares, false);
        const numeracion::sql::ComprobanteDeAsiento cpte{c.tc4, a_.Suc, a_.Nro, a_.Letra, c.numeroSql};
        sentencia += numeracion::sql::DelNumeroTomado(mes_, c.periodo, tipoReg_, cpte);
    }
    return sentencia;
}

// The entry's statements. The whole voucher's entry takes its number as its
// statements run, inside the caller's transaction, and its lines read it; row
// by row a line the voucher already holds on that account and side grows.
void AsientoStock::Sentencias() {
    resultado_.clear();
    Cabecera c;
    for (const auto& t : totales_) c.total += t.importe;
    c.fechaSql = ado::Value(a_.fecha).ToDate().ToSqlDate();
    c.grabacion = ado::DateTime::Now().ToSqlDateTime();
    c.caja = Trim(session::gCaja);
    c.tc4 = platform::suite::AnchoFijo(Trim(a_.TC), 4);
    c.periodo = numeracion::texto::EnteroInicial(periodo_);
    // A voucher number the batch takes as it runs is read back by the lines
    // (as the cost of sales' origin under its own number).
    if (!porRenglon_ && !cls_.MarcaNumeroEnLote.empty()) {
        if (costoDeVentas_)
            c.origenSql = numeracion::sql::ComprobanteTomadoEnLote(tcOrigen_, cls_.MarcaNumeroEnLote);
        else
            c.numeroSql = numeracion::sql::NumeroTomadoEnLote(c.tc4, cls_.MarcaNumeroEnLote);
    }
    // The cost of sales' own "CMV" number is taken as the batch runs too,
    // past any entry that holds it, and its lines read it back.
    std::string marca;
    if (!porRenglon_ && costoDeVentas_) {
        marca = numeracion::MarcaDeLote();
        resultado_ += "\r\n" + numeracion::sql::TomaNumeroDeAsientosEnLote(
                                   c.tc4, a_.Suc, numeracion::texto::ValorNumerico(a_.Nro), a_.Letra, marca);
        c.numeroSql = numeracion::sql::NumeroTomadoEnLote(c.tc4, marca);
    }
    if (!porRenglon_) {
        const numeracion::sql::ComprobanteDeAsiento cpte{c.tc4, a_.Suc, a_.Nro, a_.Letra, c.numeroSql};
        resultado_ += "\r\n" + numeracion::sql::TomaNumeroDeAsiento(
                                   mes_, c.periodo, tipoReg_,
                                   numeracion::sql::CondicionRegistro(Trim(tipoReg_), c.periodo), &cpte);
    }
    for (const auto& l : lineas_) {
        if (porRenglon_) {
            const std::string condicion = CondicionDeLinea(l, c);
            ado::Recordset rs;
            db_.AbrirRecordset("SELECT * FROM MV_ASIENTOS  with(nolock) " + condicion, rs);
            const bool existe = !rs.Eof();
            db_.CierraRecordset(rs);
            if (existe) {
                resultado_ += "\r\nUPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + " +
                              db_.SQLImporte(l.importe.ToString()) + condicion;
                continue;
            }
        }
        resultado_ += "\r\n" + InsertDeLinea(l, c);
    }
    if (!marca.empty()) resultado_ += "\r\n" + numeracion::sql::SueltaNumeroDeLote(c.tc4, marca);
}

std::string AsientoStock::Genera() {
    const auto fin = vb::RunSteps(
        {
            [&] {
                if (!cls_.AsientosXStock()) Sale();
            },
            [&] { a_.motivo = platform::suite::gUtilGeneral().Reemplaza(a_.motivo, "'", ""); },
            [&] {
                if (as::SinAsientoPropio(a_.TC, a_.TipoMov)) Sale();
            },
            [&] { ClaseDeMovimiento(); },
            [&] { CuentaDelMotivo(); },
            [&] { SinAsientoPrevio(); },
            [&] { TipoDeRegistro(); },
            [&] { ValoraGrilla(); },
            [&] { TotalesPorCuenta(); },
            [&] { Lineas(); },
            [&] { NumeroPorRenglon(); },
            [&] { Sentencias(); },
        },
        [this](const vb::ErrObject& e) { return db_.TratamientoErrores(e, {}, "GenerarAsientoStock"); });
    return fin.completed ? resultado_ : std::string();
}

}  // namespace

std::string ClsCmnCptes::GeneraAsientoStock(const platform::ui::GrillaCeldas& Grid, std::string& eMotivoStock,
                                            std::string& TC, std::string& Suc, std::string& Nro,
                                            std::string& Letra, std::string& fecha, bool& EsDebito,
                                            int16_t& TipoMov, int32_t& SoloRegistro, int16_t& Secuencia) {
    return AsientoStock(*this, Grid,
                        Argumentos{eMotivoStock, TC, Suc, Nro, Letra, fecha, EsDebito, TipoMov, SoloRegistro,
                                   Secuencia})
        .Genera();
}

}  // namespace vouchers
