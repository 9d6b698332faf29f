/*
 * Builds the rows and report parameter lines of one voucher in memory, then writes the rows to
 * AUX_MV_CPTE for the station. Arma loads the applied documents and the ledger lines and walks
 * both lists side by side, one index each, so a row can pair a document with a ledger line that
 * has nothing to do with it. Graba writes what Arma left in filas_, so it has to run second. The
 * entry function at the end keeps that order and hands the parameter lines out only after both
 * succeeded.
 */
#include "printing/receipts/receipt_builder.h"

#include <exception>
#include <utility>

#include "database/db_dll.h"
#include "database/transaction_scope.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "printing/accounting/accounts.h"
#include "printing/receipts/receipt_reads.h"
#include "printing/receipts/receipt_staging.h"
#include "printing/staging/staging.h"
#include "session/config_store.h"
#include "session/error_reporter.h"
#include "session/formatting.h"
#include "session/startup.h"

namespace printing {
namespace receipts {

using database::gDBPrincipal;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

constexpr const char* kRutinaRecibo = "GeneraAuxiliarRecibo_PagoCobranza";

// A document's amount as the row's left side shows it.
std::string ImporteDocumento(const ado::Value& v) { return session::FmtMoneda(ImporteLeido(v), -1, false); }

// The amount a staged column holds, "" as 0.
ado::Currency ValorDeColumna(const std::optional<std::string>& c) {
    // The totals add up the text the row shows, read back as an amount, not the value the database
    // gave.
    return platform::suite::gUtilGeneral().ConvierteMoneda(c.value_or(std::string()));
}

// The array has 14 places so that index and COLUMNA number agree; place 0 is not written. A column
// left unset goes in as a bare NULL, while a set one, even if empty, goes through SQLTexto.
std::string Insercion(const FilaRecibo& f, const std::string& estacion, const std::string& tc,
                      const std::string& clave) {
    const auto& db = gDBPrincipal();
    std::string columnas = "USUARIO, TC, IdComprobante, IdComplemento, Tipo";
    std::string valores = db.SQLTexto(estacion) + ", " + db.SQLTexto(tc) + ", " + db.SQLTexto(clave) + ", " +
                          std::to_string(f.complemento) + ", " + db.SQLTexto(f.tipo);
    for (int i = 1; i <= 13; ++i) {
        columnas += ", COLUMNA" + std::to_string(i);
        valores += ", " + (f.columna[i] ? db.SQLTexto(*f.columna[i]) : std::string("NULL"));
    }
    return "INSERT INTO AUX_MV_CPTE (" + columnas + ") VALUES (" + valores + ")";
}

}  // namespace

// clave_ is joined from the members, not from the parameters, which have been moved from by then.
// This relies on clave_ being declared after sucursal_, numero_ and letra_. "0001", "00000012" and
// "A" give "000100000012A".
ArmadoRecibo::ArmadoRecibo(std::string tc, std::string sucursal, std::string numero, std::string letra,
                           std::string cuenta, int copias, int lineasPorPagina)
    : tc_(std::move(tc)), sucursal_(std::move(sucursal)), numero_(std::move(numero)), letra_(std::move(letra)),
      cuenta_(std::move(cuenta)), clave_(sucursal_ + numero_ + letra_), copias_(copias),
      lineasPorPagina_(lineasPorPagina) {}

// Retry runs the whole step again, so a step must bear being repeated. Ignore keeps what was set
// before the error, which is why each amount has a step of its own: a failed one leaves just its
// column unset.
void ArmadoRecibo::Paso(const std::function<void()>& sentencia) const {
    vb::RunStep(sentencia,
                [](const vb::ErrObject& e) -> vb::Resume { return session::RegistraError(e, 18, std::string(kRutinaRecibo)); });
}

std::string ArmadoRecibo::T4() const { return platform::suite::AnchoFijo(Trim(tc_), 4); }

// Several applications to one document on the same account become one row: 100 and 50 show as 150.
// CUENTA is in the grouping, so the same document applied on two accounts gives two rows.
std::string ArmadoRecibo::ConsultaDocumentos() const {
    const auto& db = gDBPrincipal();
    return "SELECT CUENTA,TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, SUM(IMPORTE) AS IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT, "
           "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN From MV_APLICACION  WHERE TC_PRINT = " +
           db.SQLTexto(T4()) + " AND IDCOMPROBANTE_PRINT = " + db.SQLTexto(clave_) +
           " GROUP BY CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, TC_PRINT, IDCOMPROBANTE_PRINT, SUCURSAL_ORIGEN, "
           "NUMERO_ORIGEN, LETRA_ORIGEN ORDER BY TCO_ORIGEN, IDCOMPROBANTE_ORIGEN";
}

std::string ArmadoRecibo::ConsultaAsientos() const {
    const auto& db = gDBPrincipal();
    return "SELECT * FROM MV_ASIENTOS WHERE TC = " + db.SQLTexto(T4()) + " AND SUCURSAL = " + db.SQLTexto(sucursal_) +
           " AND NUMERO = " + db.SQLTexto(numero_) + " AND LETRA = " + db.SQLTexto(letra_);
}

bool ArmadoRecibo::Arma() {
    return vb::Routine([&] {
        Paso([&] { textoLibrador_ = session::CfgSi("IncluirCuitLibrador"); });
        cobranza_ = IEquals(tc_, "CB") || IEquals(tc_, "CBFP") || IEquals(tc_, "CBCT");
        // cobranza_ has to be set before this call, which takes it; of the accounts only
        // cuentaDescuento_ is kept.
        Paso([&] {
            std::string iva, iibb, ganancias;
            CuentaIVADF(iva, iibb, ganancias, cuentaDescuento_, cobranza_);
        });
        Paso([&] { documentos_ = Consulta(ConsultaDocumentos()); });
        Paso([&] { asientos_ = Consulta(ConsultaAsientos()); });
        totales_ = Totales();
        filas_.clear();
        parametros_.clear();
        // This leaves the lambda, not Arma with a failure: the call still succeeds with no rows,
        // and Graba then only deletes.
        if (documentos_.empty() && asientos_.empty()) return;
        // Strictly more: 3 ledger lines against 2 documents let the ledger drive, 2 against 2
        // leave the documents driving. LadoDocumento picks its tables by this, so it is set before
        // the loop.
        conducenAsientos_ = asientos_.size() > documentos_.size();
        iDoc_ = iAsiento_ = 0;
        // Until both lists have ended: a document is never left out, also when
        // passed-over ledger lines end the ledger list first.
        while (iDoc_ < documentos_.size() || iAsiento_ < asientos_.size()) {
            FilaRecibo f;
            const bool conDocumento = iDoc_ < documentos_.size();
            if (conDocumento) {
                const database::FilaLeida& doc = documentos_[iDoc_];
                LadoDocumento(f, doc);
                Paso([&] { f.columna[3] = ImporteDocumento(Valor(doc, "IMPORTE")); });
            }
            // Summed once the document side is filled; a row without a document has these columns
            // unset and adds 0.
            totales_.documentos += ValorDeColumna(f.columna[9]);
            totales_.aplicado += ValorDeColumna(f.columna[3]);
            totales_.saldo += ValorDeColumna(f.columna[11]);
            // PasoAsiento can move iAsiento_ itself when it passes over lines, so the index is
            // advanced below only when it dealt with one. It also fills f, so it must run before f
            // is moved into filas_.
            const bool tomada = iAsiento_ < asientos_.size() && PasoAsiento(f);
            filas_.push_back(std::move(f));
            if (conDocumento) ++iDoc_;
            if (tomada) ++iAsiento_;
        }
        OtrosComprobantesAplicados();
        // The filler lines come before the copies, so that the copies repeat them too.
        LineasDeRelleno();
        Copias();
        RetencionesDelEncabezado();
        LineasDeParametros();
    });
}

// Fills columns 1, 2, 9 and 11 from the first row of each lookup; the applied amount in column 3
// is left to the caller. A blank cuenta_ drops the account condition from the lookups.
void ArmadoRecibo::LadoDocumento(FilaRecibo& f, const database::FilaLeida& doc) {
    auto& db = gDBPrincipal();
    const std::string tco = Texto(doc, "TCO_ORIGEN");
    const std::string suc = Texto(doc, "SUCURSAL_ORIGEN"), num = Texto(doc, "NUMERO_ORIGEN"),
                      let = Texto(doc, "LETRA_ORIGEN");
    const std::string d4 = db.SQLTexto(platform::suite::AnchoFijo(tco, 4));
    const std::string k = suc + num + let;
    const std::string cuenta = Trim(cuenta_);
    const std::string filtro = cuenta.empty() ? std::string() : " AND CUENTA = " + db.SQLTexto(cuenta) + " ";
    const std::string delDocumento = " AND SUCURSAL = " + db.SQLTexto(suc) + " AND NUMERO = " + db.SQLTexto(num) +
                                     " AND LETRA = " + db.SQLTexto(let) + " ";
    f.columna[2] = tco + "-" + k;

    // Date and amount: the voucher tables first, the ledger when they hold
    // no row. With the documents list driving, a purchase document is read
    // from the purchase vouchers.
    std::string tabla = "V_MV_CPTE";
    // If this lookup fails and is ignored, tabla stays V_MV_CPTE and the next read still has a
    // table to use.
    if (!conducenAsientos_) {
        Paso([&] {
            if (IEquals(Trim(db.DatosTabla("V_TA_CPTE", tco, "SISTEMA").AsText()), "COMPRAS")) tabla = "C_MV_CPTE";
        });
    }
    database::FilasLeidas fuente;
    Paso([&] {
        fuente = Consulta("SELECT FECHA,IMPORTE FROM " + tabla + " WHERE TC = " + d4 +
                          " AND IDCOMPROBANTE = " + db.SQLTexto(k) + " " + filtro);
    });
    // An ignored failure leaves fuente empty as well, so the ledger is then tried just as for a
    // document without a voucher row.
    if (!fuente.empty()) {
        f.columna[1] = FechaTexto(Valor(fuente.front(), "FECHA"));
        Paso([&] { f.columna[9] = ImporteDocumento(Valor(fuente.front(), "IMPORTE")); });
    } else {
        const std::string campos = conducenAsientos_ ? "FECHA,CABIMPORTE, FECHASUBDIARIO" : "FECHA,IMPORTE";
        Paso([&] { fuente = Consulta("SELECT " + campos + " FROM MV_ASIENTOS WHERE TC = " + d4 + delDocumento + filtro); });
        if (!fuente.empty()) {
            const database::FilaLeida& l = fuente.front();
            if (conducenAsientos_) {
                const ado::Value subdiario = Valor(l, "FECHASUBDIARIO");
                // The subledger date wins; the entry's own date serves only when that one is Null
                // or Empty.
                f.columna[1] = FechaTexto(subdiario.IsNull() || subdiario.IsEmpty() ? Valor(l, "FECHA") : subdiario);
                Paso([&] { f.columna[9] = ImporteDocumento(Valor(l, "CABIMPORTE")); });
            } else {
                f.columna[1] = FechaTexto(Valor(l, "FECHA"));
                Paso([&] { f.columna[9] = ImporteDocumento(Valor(l, "IMPORTE")); });
            }
        }
    }

    // Set first, so that a document with no balance row, or an ignored read, shows 0 and not a
    // Null column.
    f.columna[11] = "0";
    Paso([&] {
        const database::FilasLeidas saldo =
            Consulta("SELECT SALDO FROM VE_SALDOAPLICACION WHERE TCO_ORIGEN = " + d4 + " AND SUCURSAL_ORIGEN = " +
                     db.SQLTexto(suc) + " AND NUMERO_ORIGEN = " + db.SQLTexto(num) +
                     " AND LETRA_ORIGEN = " + db.SQLTexto(let) + " " + filtro);
        if (!saldo.empty()) f.columna[11] = ImporteDocumento(Valor(saldo.front(), "SALDO"));
    });
}

// Each turn of the loop is a complete attempt: delete, inserts and commit. The error is kept
// outside the try block so that the box opens after the transaction has gone out of scope.
bool ArmadoRecibo::Graba() {
    auto& db = gDBPrincipal();
    const std::string estacion = session::gSeccionIni;
    for (;;) {
        vb::ErrObject error;
        try {
            db.gCnn.GetErrors().Clear();
            // No box while the transaction is open: the refusal is told after the rollback.
            database::SinCajasAcotado sinCajas(db);
            // Declared after sinCajas and so destroyed before it: boxes stay off until the
            // rollback is over.
            database::TransaccionAcotada transaccion(db);
            // Deletes by station alone, whatever voucher the rows belonged to.
            staging::Ejecuta("DELETE FROM AUX_MV_CPTE WHERE USUARIO = " + db.SQLTexto(estacion));
            for (const FilaRecibo& f : filas_) staging::Ejecuta(Insercion(f, estacion, tc_, clave_));
            transaccion.Confirma();
            return true;
        } catch (const staging::Rechazo& r) {
            error = r.error;
        } catch (...) {
            // An unwind of the running call also lands in this catch-all and has to travel on, not
            // be reported as an error.
            vb::RethrowIfUnwind();
            error = vb::CurrentError(std::current_exception());
        }
        db.gCnn.GetErrors().Clear();
        if (session::RegistraError(error, 18, std::string(kRutinaRecibo)) != 4) return false;
    }
}

}  // namespace receipts

bool GeneraAuxiliarRecibo_PagoCobranza(const std::string& TC, const std::string& Sucursal,
                                       const std::string& Numero, const std::string& Letra,
                                       const std::string& Cuenta, std::vector<std::string>& Parametros,
                                       int Copias, int LineasPorPagina) {
    receipts::ArmadoRecibo armado(TC, Sucursal, Numero, Letra, Cuenta, Copias, LineasPorPagina);
    if (!(armado.Arma() && armado.Graba())) return false;
    std::size_t indice = 0;
    for (const std::string& linea : armado.Parametros()) {
        Parametros.resize(++indice + 1);
        Parametros[indice] = linea;
    }
    return true;
}

}  // namespace printing
