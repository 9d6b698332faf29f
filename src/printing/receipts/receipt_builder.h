// The run state of one receipt staging and its steps: the source lists, the
// row loop with each row's document side and the ledger-line step that fills
// its payment side, the totals, and the write of the rows built.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "database/loaded_row.h"
#include "platform/ado/value.h"

namespace printing::receipts {

// One staged row as built: Tipo, IdComplemento and COLUMNA1 to COLUMNA13
// (index 1 to 13; nullopt is a column left Null).
struct FilaRecibo {
    std::string tipo = "1";
    int complemento = 0;
    std::array<std::optional<std::string>, 14> columna;
};

struct Totales {
    ado::Currency documentos, aplicado, saldo, mediosDePago;
    ado::Currency retIVA, retIIBB, retGanancias, descuentos, suss, otrasRetenciones;
};

class ArmadoRecibo {
public:
    // Copies of the rows (2 and up repeat the first copy's rows with Tipo set
    // to their number); lines per page fill the first copy with blank lines,
    // -1 none.
    ArmadoRecibo(std::string tc, std::string sucursal, std::string numero, std::string letra, std::string cuenta,
                 int copias = 1, int lineasPorPagina = -1);

    // Reads the voucher and builds its rows and report parameter lines; false
    // when the operator ended the call at an error.
    bool Arma();
    // Replaces the station's rows by the rows built, in one transaction.
    bool Graba();

    const std::vector<FilaRecibo>& Filas() const { return filas_; }
    const Totales& Sumas() const { return totales_; }
    const std::string& Concepto() const { return concepto_; }
    const std::string& CuentaDescuento() const { return cuentaDescuento_; }
    // The twelve report parameter lines ("Prm_ImporteCpte = '...'" to the
    // remainder); none when the voucher has neither documents nor ledger lines.
    const std::vector<std::string>& Parametros() const { return parametros_; }

private:
    // One statement under the call's error box: retry runs it again, ignore
    // goes on after it, any other answer ends Arma.
    void Paso(const std::function<void()>& sentencia) const;

    std::string T4() const;
    std::string ConsultaDocumentos() const;
    std::string ConsultaAsientos() const;
    void LadoDocumento(FilaRecibo& f, const database::FilaLeida& doc);
    // The ledger-line step on the current ledger line: true when it dealt
    // with a line (the row loop moves past it), false when it passed over
    // the remaining lines to the end.
    bool PasoAsiento(FilaRecibo& f);
    // The signed amount, currency and rate of a cash or DC line.
    void ColumnasImporteYMoneda(FilaRecibo& f, const database::FilaLeida& linea);
    // The amount of a cheque, bank or card line as booked, and "   1".
    void ImporteComoSeAsento(FilaRecibo& f, const database::FilaLeida& linea);
    void SumaImporte(ado::Currency& total, const database::FilaLeida& linea);
    // The steps after the row loop: the other vouchers applied with this one,
    // the filler lines, the copies, the header's retentions and the report
    // parameter lines.
    void OtrosComprobantesAplicados();
    void LineasDeRelleno();
    void Copias();
    void RetencionesDelEncabezado();
    void LineasDeParametros();

    std::string tc_, sucursal_, numero_, letra_, cuenta_, clave_;
    int copias_ = 1, lineasPorPagina_ = -1;
    bool textoLibrador_ = false;
    bool cobranza_ = false;
    std::string cuentaDescuento_;
    database::FilasLeidas documentos_, asientos_;
    std::size_t iDoc_ = 0, iAsiento_ = 0;
    bool conducenAsientos_ = false;
    Totales totales_;
    std::string concepto_;
    std::vector<FilaRecibo> filas_;
    std::vector<std::string> parametros_;
};

}  // namespace printing::receipts
