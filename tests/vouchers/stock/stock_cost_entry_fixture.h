// The stock cost entry on the demo database: an articles grid of the voucher
// class's width (a table in memory), the session values an entry line
// carries, the entry's statements run on the main connection and its stored
// lines read back.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/ui/cell_table.h"
#include "platform/util/text.h"
#include "session/session_config.h"
#include "session/startup_values.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/cmn_cptes/voucher_class_fixture.h"

namespace asientostocktest {

// A grid line: article code, quantity (column 8), cost (column 41) and price
// without IVA (column 20), as typed.
struct Renglon {
    std::string codigo, cantidad, costo, precio;
};

// A stored ledger line.
struct Linea {
    std::string cuenta;
    std::string lado;
    std::string importe;
    bool operator==(const Linea&) const = default;
};
inline void PrintTo(const Linea& l, std::ostream* os) { *os << l.cuenta << " " << l.lado << " " << l.importe; }

class ConAsientoStock : public clasecptestest::ConClaseComprobantes {
protected:
    void SetUp() override {
        ConClaseComprobantes::SetUp();
        caja_ = session::gCaja;
        session::gCaja.clear();
        session::gPeriodo = 2024;
        session::gUnidadNegocio = "   1";
        for (const char* t : {"MV_ASIENTOS", "MV_ASIENTOSCCOSTO", "MV_ASIENTOS_NUMEROS"})
            Ejecuta(std::string("DELETE FROM ") + t);
        Nueva();
    }
    void TearDown() override {
        session::gCaja = caja_;
        ConClaseComprobantes::TearDown();
    }

    // A new voucher class, reading the settings as they stand.
    void Nueva() { cls_ = std::make_unique<vouchers::ClsCmnCptes>(); }

    // The articles grid: the header and the lines given (120 columns).
    void Grilla(const std::vector<Renglon>& renglones, const std::string& nombre = "MSFlexGrid2") {
        grid_ = platform::ui::GrillaMemoria(static_cast<int>(renglones.size()) + 1, 120);
        grid_.SetNombre(nombre);
        for (std::size_t i = 0; i < renglones.size(); ++i) {
            const int f = static_cast<int>(i) + 1;
            grid_.SetTextMatrix(f, 0, renglones[i].codigo);
            grid_.SetTextMatrix(f, 8, renglones[i].cantidad);
            grid_.SetTextMatrix(f, 41, renglones[i].costo);
            grid_.SetTextMatrix(f, 20, renglones[i].precio);
        }
    }

    // The purchase account of an article (nullptr: none).
    void Cuenta(const std::string& articulo, const char* cuenta) {
        Ejecuta("UPDATE Quendaril SET CuentaContableC = " + (cuenta ? Lit(cuenta) : std::string("NULL")) +
                " WHERE IDARTICULO = " + Lit(articulo));
    }

    // The arguments of one call; what the call leaves in them is read back.
    struct Llamada {
        std::string motivo = "   5";
        std::string tc = "IR";
        std::string suc = "0001";
        std::string nro = "00000100";
        std::string letra = "X";
        std::string fecha = "20240315";
        bool esDebito = false;
        int16_t tipoMov = 0;
        int32_t soloRegistro = 0;
        int16_t secuencia = 1;
    };
    std::string Genera(Llamada& l) { return GeneraEn(grid_, l); }
    std::string GeneraEn(const platform::ui::GrillaCeldas& grilla, Llamada& l) {
        return cls_->GeneraAsientoStock(grilla, l.motivo, l.tc, l.suc, l.nro, l.letra, l.fecha, l.esDebito,
                                        l.tipoMov, l.soloRegistro, l.secuencia);
    }

    // The text without the station's clock.
    static std::string SinHora(const std::string& s) {
        return std::regex_replace(s, std::regex("'\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d'"), "<ahora>");
    }

    // Runs the statements of the text one by one on the main connection.
    static void Ejecuta_(const std::string& texto) {
        for (const auto& s : platform::text::Partes(texto, "\r\n"))
            if (!platform::text::Trim(s).empty()) database::gDBPrincipal().gCnn.Execute(s);
    }

    // The stored lines of a voucher, motive's line first (by sequence).
    std::vector<Linea> Lineas(const std::string& tc, const std::string& nro) {
        ado::Recordset rs;
        rs.Open("SELECT CUENTA, [DEBE-HABER] AS L, IMPORTE FROM MV_ASIENTOS WHERE TC = " + Lit(tc) +
                    " AND NUMERO = " + Lit(nro) + " ORDER BY SECUENCIA, CUENTA",
                directa_);
        std::vector<Linea> r;
        for (; !rs.Eof(); rs.MoveNext())
            r.push_back({rs("CUENTA").GetValue().AsText(), rs("L").GetValue().AsText(),
                         rs("IMPORTE").GetValue().ToCurrency().ToString()});
        return r;
    }

    // The entry numbers of a voucher's stored lines, "<ninguno>" without lines.
    std::string NumerosDeAsiento(const std::string& tc, const std::string& nro) {
        ado::Recordset rs;
        rs.Open("SELECT DISTINCT [NUMERO ASIENTO] AS N FROM MV_ASIENTOS WHERE TC = " + Lit(tc) + " AND NUMERO = " +
                    Lit(nro) + " ORDER BY 1",
                directa_);
        std::string r;
        for (; !rs.Eof(); rs.MoveNext()) r += (r.empty() ? "" : ",") + rs("N").GetValue().AsText();
        return r.empty() ? "<ninguno>" : r;
    }

    platform::ui::GrillaMemoria grid_{1, 120};
    std::unique_ptr<vouchers::ClsCmnCptes> cls_;

private:
    std::string caja_;
};

}  // namespace asientostocktest
