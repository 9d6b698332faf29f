// The stock posting on the demo database: an articles grid of the voucher
// class's width in memory (`inicial_` keeps its lines as they were before any
// posting), the session's register and business unit, the posting's
// arguments, and the movement rows of a voucher read back as stored. The
// parameter is the back end (the SQLite ODBC driver or the embedded one) and
// the station's locale.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/cell_table.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/session_config.h"
#include "session/startup_values.h"
#include "session/statement_runner.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/cmn_cptes/voucher_class_fixture.h"

namespace posteostocktest {

// A grid line: the cells given by column; every other cell empty.
using LineaDeGrilla = std::map<int, std::string>;

// The articles (codes as stored).
inline std::string Art(int n) { return std::string(24, ' ') + std::to_string(n); }

// A progress notice that notes what a posting showed on it.
class AvisoAnotado : public vouchers::ClsCmnCptes::AvisoDeAvance {
public:
    void Inicio(const std::string& titulo) override {
        abierto = true;
        notas.push_back("Inicio " + titulo);
    }
    void Muestra(const std::string& titulo, const std::string& linea, const std::string& avance) override {
        notas.push_back(titulo + " " + linea + " " + avance);
    }
    void Cierra() override {
        abierto = false;
        notas.push_back("Cierra");
    }
    bool abierto = false;
    std::vector<std::string> notas;
};

class ConPosteo : public clasecptestest::ConClaseComprobantes {
protected:
    void SetUp() override {
        ConClaseComprobantes::SetUp();
        caja_ = session::gCaja;
        unidad_ = session::gUnidadNegocio;
        session::gCaja = "1";
        session::gUnidadNegocio = "   1";
        cls_ = std::make_unique<vouchers::ClsCmnCptes>();
    }
    void TearDown() override {
        regional_.reset();
        session::gCaja = caja_;
        session::gUnidadNegocio = unidad_;
        ConClaseComprobantes::TearDown();
    }
    void Regional(const char* locale) {
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(locale));
    }
    // The number as the station writes it ("2.75" or "2,75").
    static std::string Num(std::string texto) {
        for (char& c : texto)
            if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
        return texto;
    }

    // The articles grid in memory: the header and the lines given (120
    // columns). The window's grid gets the same lines when it is posted.
    void Grilla(const std::vector<LineaDeGrilla>& renglones) {
        tabla_ = platform::ui::GrillaMemoria(static_cast<int>(renglones.size()) + 1, 120);
        for (std::size_t i = 0; i < renglones.size(); ++i)
            for (const auto& [col, texto] : renglones[i]) tabla_.SetTextMatrix(static_cast<int>(i) + 1, col, texto);
        inicial_ = tabla_;
    }

    // A posting's arguments: today's demo date, the register's deposit.
    static vouchers::ClsCmnCptes::ArgumentosStock Args() {
        vouchers::ClsCmnCptes::ArgumentosStock a;
        a.fecha = "15/03/2024";
        a.IdDeposito = "1";
        return a;
    }

    // Posts the table in memory.
    void Postea(const std::string& tc, const std::string& nro, vouchers::ClsCmnCptes::ArgumentosStock& a,
                const std::string& complemento = "0") {
        cls_->ActualizaStock(tabla_, tc, nro, complemento, a);
    }
    // Runs the statement text as a caller does: one batch in one transaction.
    static bool CorreLote(const std::string& sqlTemp) {
        bool fallo = false;
        long numero = 0;
        std::string lote, texto;
        session::GActualizarDatoScript({sqlTemp}, fallo, numero, false, false, lote, texto, true);
        return !fallo;
    }

    // Each movement row of the voucher, by sequence: the columns given joined
    // by "|", NULL as "NULL", numbers with "." and no trailing zeros.
    std::vector<std::string> Movimientos(const std::string& tc, const std::string& nro,
                                         const std::vector<std::string>& columnas) {
        std::string lista;
        for (const auto& c : columnas) lista += (lista.empty() ? "" : ", ") + c;
        ado::Recordset rs;
        rs.Open("SELECT " + lista + " FROM Drelkamor WHERE TC = " + Lit(tc) + " AND IdComprobante = " + Lit(nro) +
                    " ORDER BY Secuencia",
                directa_);
        std::vector<std::string> filas;
        for (; !rs.Eof(); rs.MoveNext()) {
            std::string fila;
            for (std::size_t i = 0; i < columnas.size(); ++i) {
                const ado::Value& v = rs(static_cast<long>(i)).GetValue();
                std::string t;
                if (v.IsNull())
                    t = "NULL";
                else if (v.type() == ado::Value::Type::Date)
                    t = v.ToDate().ToSqlDate();
                else if (v.type() == ado::Value::Type::String)
                    t = v.AsText();
                else
                    t = ado::Currency::FromDouble(v.ToDouble()).ToString();
                fila += (i ? "|" : "") + t;
            }
            filas.push_back(fila);
        }
        return filas;
    }

    // The purchase account of an article (cost entries).
    void Cuenta(int articulo, const std::string& cuenta) {
        Ejecuta("UPDATE Quendaril SET CuentaContableC = " + Lit(cuenta) + " WHERE IDARTICULO = " + Lit(Art(articulo)));
    }
    // The stored lines of a voucher's cost entry: account, side and amount,
    // by account.
    std::vector<std::string> Asiento(const std::string& tc, const std::string& numero) {
        ado::Recordset rs;
        rs.Open("SELECT CUENTA, [DEBE-HABER] AS L, IMPORTE FROM MV_ASIENTOS WHERE TC = " + Lit(tc) +
                    " AND NUMERO = " + Lit(numero) + " ORDER BY CUENTA",
                directa_);
        std::vector<std::string> r;
        for (; !rs.Eof(); rs.MoveNext())
            r.push_back(rs("CUENTA").GetValue().AsText() + "|" + rs("L").GetValue().AsText() + "|" +
                        rs("IMPORTE").GetValue().ToCurrency().ToString());
        return r;
    }

    // Every row of a table in a stable order, to compare before and after.
    std::vector<std::string> Tabla(const std::string& tabla, const std::string& orden) {
        ado::Recordset rs;
        rs.Open("SELECT * FROM " + tabla + " ORDER BY " + orden, directa_);
        std::vector<std::string> filas;
        for (; !rs.Eof(); rs.MoveNext()) {
            std::string fila;
            for (long i = 0; i < rs.GetFields().Count(); ++i) {
                const ado::Value& v = rs(i).GetValue();
                fila += (v.IsNull() ? std::string("NULL") : v.AsText()) + "|";
            }
            filas.push_back(fila);
        }
        return filas;
    }

    platform::ui::GrillaMemoria tabla_{1, 120};
    platform::ui::GrillaMemoria inicial_{1, 120};
    std::unique_ptr<vouchers::ClsCmnCptes> cls_;  // made once the settings can be read
    // The notice of the postings that show one (MuestraCartel).
    AvisoAnotado aviso_;

private:
    std::string caja_, unidad_;
    std::unique_ptr<platform::RegionalGuard> regional_;
};

// The same under a back end (true: ODBC) and a locale.
class ConPosteoEn : public ConPosteo, public testing::WithParamInterface<std::tuple<bool, const char*>> {
protected:
    void SetUp() override {
        ConPosteo::SetUp();
        if (std::get<0>(GetParam())) AbreOdbc();
        Regional(std::get<1>(GetParam()));
    }
};

inline std::string NombreParametro(const testing::TestParamInfo<std::tuple<bool, const char*>>& i) {
    std::string locale = std::get<1>(i.param);
    for (char& c : locale)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return std::string(std::get<0>(i.param) ? "Odbc" : "Sqlite") + "_" + locale;
}

}  // namespace posteostocktest
