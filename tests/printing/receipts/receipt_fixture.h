// The receipt staging tests' fixture: a station of its own, retention and DC
// accounts in other forms, another station's row of the demo receipt, and
// synthetic receipts and payment orders of branch 0009 made of applied
// documents and ledger lines.
#pragma once

#include <string>
#include <vector>

#include "printing/receipts/receipt_staging.h"
#include "printing/staging/staged_rows.h"
#include "session/startup.h"

namespace recibostest {

// The staging as the print dispatcher calls it: one copy, no filler lines.
inline bool Prepara(const std::string& tc, const std::string& sucursal, const std::string& numero, const std::string& letra,
             const std::string& cuenta) {
    std::vector<std::string> parametros(1);
    return printing::GeneraAuxiliarRecibo_PagoCobranza(tc, sucursal, numero, letra, cuenta, parametros, 1, -1);
}

constexpr const char* kEstacion = "CAJA1|ANA";
constexpr const char* kOtra = "CAJA9|OTRA";

class Recibos : public stagingtest::EnEntorno {
protected:
    void SetUp() override {
        EnEntorno::SetUp();
        seccionAnterior_ = session::gSeccionIni;
        session::gSeccionIni = kEstacion;
        // Other retentions, SUSS among them, and DC accounts stored in other forms.
        Ejecuta("INSERT INTO MA_CUENTAS (Codigo, Descripcion, MedioDePago) VALUES "
                "('2.1.3.09', 'RETENCION SUSS', 'RO'), ('2.1.3.10', 'OTRAS RETENCIONES', 'RO'), "
                "('1.1.2.04', 'DEBITO TARJETA CORP', 'dc'), ('1.1.2.05', 'DEBITO SERVICIOS', ' DC ')");
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CTA_RET_OTRA_2.1.3.09', 'su')");
        Ejecuta("INSERT INTO AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento, Tipo, Columna4) VALUES "
                "('" + std::string(kOtra) + "', 'CB', '000100000108X', 0, '1', 'de otra estacion')");
    }
    void TearDown() override {
        session::gSeccionIni = seccionAnterior_;
        EnEntorno::TearDown();
    }

    // A number as the station writes it.
    std::string N(std::string s) const {
        if (EsAR())
            for (char& c : s)
                if (c == '.') c = ',';
        return s;
    }

    // The station's rows in ID order, the columns named.
    std::vector<std::string> Filas(const std::string& columnas, const std::string& usuario = kEstacion) {
        return stagingtest::FilasDe(directa_, "SELECT " + columnas + " FROM AUX_MV_CPTE WHERE Usuario = '" + usuario +
                                                  "' ORDER BY ID");
    }

    // An applied document of the synthetic receipt CB 0009-<numero> X.
    void Documento(const std::string& tc, const std::string& numero, const std::string& tco,
                   const std::string& docNumero, const std::string& importe, const std::string& cuenta = "1001") {
        Ejecuta("INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, CUENTA, TCO_ORIGEN, "
                "IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, TC_PRINT, "
                "IDCOMPROBANTE_PRINT) VALUES ('" + tc + "', '0009" + numero + "X', '0009', '" + numero + "', 'X', '" +
                cuenta + "', '" + tco + "', '0001" + docNumero + "A', '0001', '" + docNumero + "', 'A', " + importe +
                ", '" + tc + "', '0009" + numero + "X')");
    }
    // A ledger line of that voucher, its columns given as "COL = value, ...".
    void Linea(const std::string& tc, const std::string& numero, const std::string& valores) {
        Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, FECHA, RENGLON) VALUES ('" + tc +
                "', '0009', '" + numero + "', 'X', '20240401', " + std::to_string(++renglon_) + ")");
        Ejecuta("UPDATE MV_ASIENTOS SET " + valores + " WHERE ID = (SELECT MAX(ID) FROM MV_ASIENTOS)");
    }

    int renglon_ = 0;

private:
    std::string seccionAnterior_;
};

// The columns of a receipt line, document side then payment side.
constexpr const char* kIzquierda = "COLUMNA2, COLUMNA1, COLUMNA9, COLUMNA3, COLUMNA11";
constexpr const char* kDerecha = "COLUMNA4, COLUMNA5, COLUMNA6, COLUMNA7, COLUMNA8, COLUMNA10, COLUMNA12, COLUMNA13";

}  // namespace recibostest
