// The cost-of-goods entry of a voucher's stock movements: the articles of the
// grid valued at quantity times unit cost, summed by each article's account,
// against the stock motive's account.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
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
using platform::text::IEqualsAny;
using platform::text::Trim;
using platform::text::UCase;

constexpr const char* kTituloAsientoStock = "Aviso al Operador";
constexpr int kColumnaCostoAsiento = 41;
constexpr int kColumnaPrecioAsiento = 20;

// The key an article code is summed under: letter case and trailing blanks
// do not tell two codes apart.
std::string ClaveArticulo(const std::string& codigo) { return UCase(platform::text::RTrim(codigo)); }

}  // namespace

std::string ClsCmnCptes::GeneraAsientoStock(platform::ui::FlexGrid& Grid, std::string& eMotivoStock,
                                            std::string& TC, std::string& Suc, std::string& Nro,
                                            std::string& Letra, std::string& fecha, bool& EsDebito,
                                            int16_t& TipoMov, int32_t& SoloRegistro, int16_t& Secuencia) {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    const bool porRenglon = SoloRegistro != 0;

    int columnaCosto = kColumnaCostoAsiento;
    bool costoDeVentas = false;
    std::string tcOrigen, cpteOrigen;
    std::string cuentaMotivo, detalle, tipoReg, periodo;
    int mes = 0;
    std::vector<std::string> codigos;          // the listed articles, in order
    std::vector<ado::Currency> importes;       // their amounts
    std::vector<asiento_stock::TotalCuenta> totales;
    std::vector<asiento_stock::LineaAsiento> lineas;
    std::string resultado;

    auto sale = [] { throw vb::ExitRoutine{}; };
    // Under SinMensajes (the stock posting's open transaction) the caller
    // tells: it asked these questions before opening it, so an answer missing
    // now is a read that failed, which the caller finds on the connection.
    auto aviso = [&db](const std::string& texto) {
        if (!db.SinMensajes) platform::ui::MsgBox(texto, platform::ui::vbInformation, kTituloAsientoStock);
    };
    // A configured motive replaces the one passed, except on the differences grid.
    const bool grillaDiferencias = IEquals(Grid.objectName().toStdString(), "MSFlexGridDif");
    auto motivoConfigurado = [&](const char* clave) {
        if (!grillaDiferencias) eMotivoStock = session::Cfg(clave);
    };

    const auto fin = vb::RunSteps(
        {
            [&] {
                if (!asientosXStock_) sale();
            },
            [&] { eMotivoStock = util.Reemplaza(eMotivoStock, "'", ""); },
            // Voucher types that carry no stock entry of their own.
            [&] {
                const std::string tc = Trim(TC);
                if (TipoMov != 99 && IEqualsAny(tc, {"FC", "TK", "FKFC", "FP", "NC", "NCP", "ND"})) sale();
                if (IEqualsAny(tc, {"FCC", "FPC", "NCC", "LNCC", "NCCP", "NDC", "LNDC"})) sale();
            },
            // The kind of movement: the cost column, the motive and its side.
            [&] {
                const std::string tc = Trim(TC);
                columnaCosto = kColumnaCostoAsiento;
                switch (TipoMov) {
                    case 1:
                        motivoConfigurado("MotivoStockRemito");
                        EsDebito = !grillaDiferencias;
                        return;
                    case 2:
                        motivoConfigurado("MotivoStockComodato");
                        EsDebito = !grillaDiferencias;
                        return;
                    case 3:
                        motivoConfigurado("MotivoStockTransferencias");
                        EsDebito = !grillaDiferencias;
                        return;
                    case 4:
                        motivoConfigurado("MotivoStockTransferencias");
                        EsDebito = grillaDiferencias;
                        return;
                    case 5:
                        columnaCosto = kColumnaPrecioAsiento;
                        motivoConfigurado("MotivoStockRecepcionOC");
                        EsDebito = grillaDiferencias;
                        return;
                    case 99: {
                        if (IEqualsAny(tc, {"FC", "TK", "TKFC", "FP", "ND"}))
                            EsDebito = true;
                        else if (IEqualsAny(tc, {"NC", "NCFP"}))
                            EsDebito = false;
                        else
                            sale();
                        tcOrigen = util.AnchoFijo(tc, 4);
                        cpteOrigen = Suc + Nro + Letra;
                        costoDeVentas = true;
                        TC = "CMV";
                        std::string tipo = TC;
                        bool modifica = false;
                        std::string unidad;
                        numeracion::Obtener_Nro_Comprobante(tipo, Suc, Nro, Letra, modifica, true, "", unidad,
                                                            false);
                        return;
                    }
                    default: break;
                }
                if (IEquals(tc, "RMC")) {
                    columnaCosto = kColumnaPrecioAsiento;
                    motivoConfigurado("MotivoStockRecepcionOC");
                    EsDebito = grillaDiferencias;
                } else if (IEqualsAny(tc, {"IR", "AJP", "SI"})) {
                    EsDebito = false;
                } else if (IEqualsAny(tc, {"VS", "AJN"})) {
                    EsDebito = true;
                } else {
                    std::string tipo = TC;
                    bool libroIVA = false;
                    // -1 (stock leaves) and 0 (type unknown, already told) debit the motive.
                    EsDebito = ObtieneSignoComprobante(tipo, libroIVA) != 1;
                }
            },
            // The motive's account and description.
            [&] {
                ado::Recordset rs;
                const std::string motivo = db.SQLTexto(util.AnchoFijo(eMotivoStock, 4));
                if (costoDeVentas) {
                    db.AbrirRecordset("SELECT V_TA_MotivoVta.IdMotivoVta, V_TA_MotivoVta.Descripcion, "
                                      "V_TA_Input_Ventas.COSTO_MERCADERIA "
                                      "FROM V_TA_Input_Ventas INNER JOIN "
                                      "V_TA_MotivoVta ON V_TA_Input_Ventas.IdMotivoVta = V_TA_MotivoVta.IdMotivoVta "
                                      "WHERE V_TA_MotivoVta.IdMotivoVta = " +
                                          motivo,
                                      rs);
                } else {
                    db.AbrirRecordset(
                        "SELECT CUENTACONTABLE, Descripcion FROM V_TA_MOTIVOSTOCK WHERE IDMOTIVOSTOCK = " + motivo, rs);
                }
                const bool hay = !rs.Eof();
                if (hay) {
                    cuentaMotivo =
                        Trim(database::TextoNoNulo(rs, costoDeVentas ? "COSTO_MERCADERIA" : "CUENTACONTABLE"));
                    detalle = database::TextoNoNulo(rs, "Descripcion");
                }
                db.CierraRecordset(rs);
                if (!hay) sale();
                if (cuentaMotivo.empty()) {
                    if (costoDeVentas)
                        aviso("No se puede generar el asiento de Costo de mercaderia!.. no esta configurada la "
                              "cuenta");
                    sale();
                }
            },
            // No second entry for a voucher; the record type of its entries.
            [&] {
                periodo = Trim(std::to_string(session::gPeriodo));
                mes = ado::Value(fecha).ToDate().ToParts().month;
                if (!porRenglon) {
                    std::string asiento;
                    if (numeracion::ObtieneAsientoComprobante(TC, Suc, Nro, Letra, asiento, "", true)) {
                        aviso("El comprobante ya ha Sido Cargado. Asiento " + asiento);
                        sale();
                    }
                }
            },
            [&] {
                std::string tipo = TC;
                tipoReg = numeracion::ObtieneTipoRegCont(tipo);
                if (tipoReg.empty()) {
                    aviso("No se ha informado El Tipo de Registro que generara el Asiento, corrija esto desde "
                          "configuracion y vuelva a intentarlo");
                    sale();
                }
            },
            // The articles' values: quantity times cost, one amount per code.
            [&] {
                codigos.clear();
                importes.clear();
                std::unordered_map<std::string, std::size_t> indice;
                auto valora = [&](int fila) {
                    const std::string codigo = util.AnchoFijo(Grid.TextMatrix(fila, 0), 25);
                    const ado::Currency valor = util.ConvierteMoneda(Grid.TextMatrix(fila, 8)) *
                                                util.ConvierteMoneda(Grid.TextMatrix(fila, columnaCosto));
                    const auto [it, nuevo] = indice.emplace(ClaveArticulo(codigo), codigos.size());
                    if (nuevo) {
                        codigos.push_back(codigo);
                        importes.push_back(valor);
                    } else {
                        importes[it->second] += valor;
                    }
                };
                if (porRenglon) {
                    valora(SoloRegistro);
                } else {
                    for (int fila = 1; fila < Grid.Rows(); ++fila) valora(fila);
                }
                if (codigos.empty()) sale();
            },
            // The account totals, in the order the grouped accounts come back;
            // each article's account read once.
            [&] {
                totales.clear();
                ado::Recordset rs;
                db.AbrirRecordset("select cuentacontableC from Quendaril where (" +
                                      session::ArmaCondicionValores(" idarticulo ", "=", codigos, " OR ", "'", false,
                                                                    false) +
                                      ") and not cuentacontableC is null group by cuentacontableC",
                                  rs);
                while (!rs.Eof()) {
                    totales.push_back({database::TextoNoNulo(rs, "cuentacontableC"), ado::Currency()});
                    rs.MoveNext();
                }
                db.CierraRecordset(rs);
                if (totales.empty()) return;
                for (std::size_t i = 0; i < codigos.size(); ++i) {
                    db.AbrirRecordset("select cuentacontableC, costo from Quendaril where idarticulo=" +
                                          db.SQLTexto(codigos[i]),
                                      rs);
                    const bool hay = !rs.Eof();
                    const std::string cuenta =
                        hay ? Trim(database::TextoNoNulo(rs, "cuentacontableC")) : std::string();
                    db.CierraRecordset(rs);
                    if (!hay) continue;
                    for (auto& t : totales)
                        if (IEquals(Trim(t.cuenta), cuenta)) {
                            t.importe += importes[i];
                            break;
                        }
                }
            },
            [&] {
                lineas = asiento_stock::LineasDelAsiento(cuentaMotivo, EsDebito, totales, Secuencia);
                if (lineas.empty()) sale();
            },
            // The entry number, taken only for an entry that writes lines. Row
            // by row the caller runs the lines at once, inside its posting's
            // transaction: the number is taken now, for the posting's first
            // entry, and goes with that transaction. The whole voucher's
            // statements take their number themselves when they run.
            [&] {
                if (!porRenglon || AsientoStockNumerado) return;
                const numeracion::ComprobanteAsiento cpte{TC, Suc, Nro, Letra};
                const int32_t numero = numeracion::TomaNumeroAsiento(ado::Value(mes), ado::Value(periodo),
                                                                     ado::Value(tipoReg), &cpte,
                                                                     "ValidaTCRegistraciones");
                if (numero == 0) sale();
                NroAsientoStock = numero;
                AsientoStockNumerado = true;
            },
            [&] {
                resultado.clear();
                ado::Currency total;
                for (const auto& t : totales) total += t.importe;
                const std::string fechaSql = ado::Value(fecha).ToDate().ToSqlDate();
                const std::string grabacion = ado::DateTime::Now().ToSqlDateTime();
                const std::string caja = Trim(session::gCaja);
                const std::string tc4 = util.AnchoFijo(Trim(TC), 4);
                auto& pares = session::gParesCampoValor();
                // The whole voucher's entry takes its number as its statements
                // run, inside the caller's transaction, and its lines read it.
                const numeracion::sql::ComprobanteDeAsiento cpte{tc4, Suc, Nro, Letra};
                const long periodoNumero = numeracion::texto::EnteroInicial(periodo);
                if (!porRenglon)
                    resultado += "\r\n" + numeracion::sql::TomaNumeroDeAsiento(
                                               mes, periodoNumero, tipoReg,
                                               numeracion::sql::CondicionRegistro(Trim(tipoReg), periodoNumero),
                                               &cpte);
                for (const auto& l : lineas) {
                    const std::string lado = l.alDebe ? "D" : "H";
                    const std::string importe = l.importe.ToString();
                    const std::string condicion = " WHERE TC = " + db.SQLTexto(tc4) +
                                                  " AND SUCURSAL = " + db.SQLTexto(Suc) +
                                                  " AND NUMERO = " + db.SQLTexto(Nro) + " AND LETRA = " +
                                                  db.SQLTexto(Letra) + " AND CUENTA = " + db.SQLTexto(l.cuenta) +
                                                  " AND [DEBE-HABER] = " + db.SQLTexto(lado);
                    if (porRenglon) {
                        ado::Recordset rs;
                        db.AbrirRecordset("SELECT * FROM MV_ASIENTOS  with(nolock) " + condicion, rs);
                        const bool existe = !rs.Eof();
                        db.CierraRecordset(rs);
                        if (existe) {
                            resultado += "\r\nUPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + " +
                                         db.SQLImporte(importe) + condicion;
                            continue;
                        }
                    }
                    session::AgregaCampoValor("Cuenta", l.cuenta, "'", true);
                    session::AgregaCampoValor("Secuencia", std::to_string(l.secuencia), "'", false);
                    session::AgregaCampoValor("Mes_Operativo", std::to_string(mes), "'", false);
                    if (porRenglon)
                        session::AgregaCampoValor("[Numero Asiento]",
                                                  std::to_string(static_cast<long long>(NroAsientoStock)), "'", false);
                    else
                        session::AgregaCampoValor("[Numero Asiento]", "MAX([NUMERO ASIENTO])", "", false);
                    session::AgregaCampoValor("Fecha", fechaSql, "'", false);
                    session::AgregaCampoValor("FechaSubDiario", fechaSql, "'", false);
                    session::AgregaCampoValor("Detalle", detalle, "'", false);
                    session::AgregaCampoValor("TC", TC, "'", false);
                    session::AgregaCampoValor("SUCURSAL", Suc, "'", false);
                    session::AgregaCampoValor("NUMERO", Nro, "'", false);
                    session::AgregaCampoValor("LETRA", Letra, "'", false);
                    session::AgregaCampoValor("PERIODO", periodo, "'", false);
                    session::AgregaCampoValor("Tipo_Reg", tipoReg, "'", false);
                    session::AgregaCampoValor("[DEBE-HABER]", lado, "'", false);
                    session::AgregaCampoValor("FechaHora_Grabacion", grabacion, "'", false);
                    session::AgregaCampoValor("USUARIO_LOGEADO", database::gUsuarioSistema(), "'", false);
                    session::AgregaCampoValor("Importe", importe, "@", false);
                    session::AgregaCampoValor("Moneda", "   1", "'", false);
                    session::AgregaCampoValor("Cotizacion", "1", "", false);
                    session::AgregaCampoValor("CABImporte", total.ToString(), "@", false);
                    session::AgregaCampoValor("CABCuenta", Trim(cuentaMotivo), "'", false);
                    session::AgregaCampoValor("CABNombre", eMotivoStock, "'", false);
                    if (IEquals(session::gUnidadNegocio, "Null"))
                        session::AgregaCampoValor("Unegocio", session::gUnidadNegocio, "", false);
                    else
                        session::AgregaCampoValor("Unegocio", session::gUnidadNegocio, "'", false);
                    if (caja.empty())
                        session::AgregaCampoValor("IdCajas", "NULL", "", false);
                    else
                        session::AgregaCampoValor("IdCajas", util.AnchoFijo(caja, 4), "'", false);
                    if (costoDeVentas) {
                        session::AgregaCampoValor("TC_ORIGEN", tcOrigen, "'", false);
                        session::AgregaCampoValor("CPTE_ORIGEN", cpteOrigen, "'", false);
                    }
                    std::string sentencia = "INSERT INTO MV_ASIENTOS ";
                    if (porRenglon) {
                        session::ArmaValores(sentencia, pares, false);
                    } else {
                        session::ArmaSeleccion(sentencia, pares, false);
                        sentencia += numeracion::sql::DelNumeroTomado(mes, periodoNumero, tipoReg, cpte);
                    }
                    resultado += "\r\n" + sentencia;
                }
            },
        },
        [&db](const vb::ErrObject& e) { return db.TratamientoErrores(e, {}, "GenerarAsientoStock"); });
    return fin.completed ? resultado : std::string();
}

}  // namespace vouchers
