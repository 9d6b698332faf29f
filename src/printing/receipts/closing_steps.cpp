// The steps after the row loop of a receipt staging: the credit vouchers
// applied together with this one as extra payment rows, the filler lines and
// the copies (all kept with the rows for the one write), the retentions and
// the discount stored on the voucher's header, and the report parameter lines.
#include <string>

#include "database/db_dll.h"
#include "platform/util/text.h"
#include "printing/receipts/receipt_builder.h"
#include "printing/receipts/receipt_reads.h"
#include "printing/vouchers/amount_words.h"
#include "session/formatting.h"

namespace printing::receipts {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// The amount of a parameter line: two decimals and thousands separators, as
// the station writes them.
std::string A(const ado::Currency& x) { return session::FmtMoneda(x, 2, true); }

// The concept as it stands between the apostrophes of its formula line: line
// breaks and tabs would cut the line, so they become blanks; the engine reads
// the value up to the last apostrophe, so apostrophes stay.
std::string ConceptoEnFormula(std::string texto) {
    for (char& c : texto)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return texto;
}

}  // namespace

void ArmadoRecibo::OtrosComprobantesAplicados() {
    const auto& db = database::gDBPrincipal();
    const std::string cuenta = Trim(cuenta_);
    const std::string filtro = cuenta.empty() ? std::string() : " AND CUENTA = " + db.SQLTexto(cuenta) + " ";
    // The voucher's own application rows, its type and key compared apart so
    // that a type stored filled to four characters is still its own.
    const std::string propio = " AND NOT (TC = " + db.SQLTexto(Trim(tc_)) + " AND IDCOMPROBANTE = " + db.SQLTexto(clave_) + ")";
    const std::string clases =
        cobranza_ ? " AND (TC = 'NC' OR TC = 'CB' OR TC = 'CBCT' OR TC = 'CBFP') "
                  : " AND (TC = 'NCC' OR TC = 'NCCP' OR TC = 'ND' OR TC = 'FC' OR TC = 'PG' OR TC = 'OPG' OR "
                    "TC = 'CJA' OR TC = 'CC' OR TC = 'RC') ";
    database::FilasLeidas otros;
    Paso([&] {
        otros = Consulta("SELECT * FROM MV_APLICACION WHERE TC_PRINT = " + db.SQLTexto(T4()) +
                         " AND IDCOMPROBANTE_PRINT = " + db.SQLTexto(clave_) + clases + filtro + propio +
                         " ORDER BY IDCOMPROBANTE_PRINT");
    });
    for (const database::FilaLeida& otro : otros) {
        FilaRecibo f;
        const std::string tc = Texto(otro, "TC");
        f.columna[4] = tc;
        f.columna[6] = tc + " " + Texto(otro, "IDCOMPROBANTE");
        Paso([&] {
            const ado::Currency importe = ImporteLeido(Valor(otro, "IMPORTE"));
            f.columna[8] = session::FmtMoneda(importe, -1, false);
            totales_.mediosDePago += importe;
        });
        f.columna[10] = "   1";
        filas_.push_back(std::move(f));
    }
}

void ArmadoRecibo::LineasDeRelleno() {
    if (lineasPorPagina_ == -1) return;
    // This voucher's rows as collected here: rows another station staged of
    // the same voucher are no part of this print.
    const auto cuenta = static_cast<long long>(filas_.size());
    if (cuenta == 0 || cuenta >= lineasPorPagina_) return;
    for (long long n = cuenta; n < lineasPorPagina_; ++n) {
        FilaRecibo f;
        f.columna[4] = "  ";
        filas_.push_back(std::move(f));
    }
}

void ArmadoRecibo::Copias() {
    const std::size_t primera = filas_.size();
    for (int k = 2; k <= copias_; ++k) {
        for (std::size_t i = 0; i < primera; ++i) {
            FilaRecibo f = filas_[i];
            f.tipo = std::to_string(k);
            filas_.push_back(std::move(f));
        }
    }
}

void ArmadoRecibo::RetencionesDelEncabezado() {
    const auto& db = database::gDBPrincipal();
    const std::string consulta = "SELECT * From V_MV_CPTE  WHERE TC = " + db.SQLTexto(T4()) +
                                 " AND IDCOMPROBANTE = " + db.SQLTexto(clave_);
    Totales& t = totales_;
    if ((t.retGanancias + t.retIVA + t.retIIBB + t.descuentos) == ado::Currency() && asientos_.empty()) {
        Paso([&] {
            const database::FilasLeidas cabecera = Consulta(consulta);
            if (cabecera.empty()) return;
            const database::FilaLeida& c = cabecera.front();
            t.retGanancias = ImporteLeido(Valor(c, "RetGan_Importe"));
            t.retIVA = ImporteLeido(Valor(c, "RetIVA_importe"));
            t.retIIBB = ImporteLeido(Valor(c, "RETIBR_Importe"));
            t.descuentos = ImporteLeido(Valor(c, "ImpDescuento1"));
            t.suss = ImporteLeido(Valor(c, "retsuss_importe"));
        });
    }
    if (t.suss == ado::Currency()) {
        Paso([&] {
            const database::FilasLeidas cabecera = Consulta(consulta);
            if (!cabecera.empty()) t.suss = ImporteLeido(Valor(cabecera.front(), "retsuss_importe"));
        });
    }
}

void ArmadoRecibo::LineasDeParametros() {
    const Totales& t = totales_;
    const ado::Currency resto =
        (t.mediosDePago + t.descuentos + t.retGanancias + t.retIIBB + t.retIVA + t.otrasRetenciones + t.suss) -
        t.aplicado;
    std::string enLetras;
    Paso([&] { enLetras = platform::text::PCase(NumeroEnLetras(NumeroTexto(t.mediosDePago), 0, " Pesos ", "")); });
    std::string ultima;
    if (IEquals(tc_.substr(0, 2), "CB")) ultima = "TOTAL =  '" + A(resto) + "'";
    else ultima = resto > ado::Currency() ? "Anticipo =  '" + A(resto) + "'" : "Anticipo =  '0'";
    parametros_ = {
        "Prm_ImporteCpte = '" + A(t.documentos) + "'",
        "Prm_ImporteAplicado = '" + ImporteDosDecimales(t.aplicado, '.') + "'",
        "Prm_ImporteSaldo = '" + A(t.saldo) + "'",
        "Prm_ImporteEnLetras = '" + enLetras + "'",
        "Prm_ImporteMP = '" + A(t.mediosDePago) + "'",
        "Prm_RetGanancias = '" + A(t.retGanancias) + "'",
        "Prm_RetIVA = '" + A(t.retIVA + t.otrasRetenciones) + "'",
        "Prm_RetIBrtos = '" + A(t.retIIBB) + "'",
        "Prm_RetSUSS = '" + A(t.suss) + "'",
        "Prm_DescuentosOtorgados = '" + A(t.descuentos) + "'",
        "Prm_Concepto = '" + ConceptoEnFormula(concepto_) + "'",
        ultima,
    };
}

}  // namespace printing::receipts
