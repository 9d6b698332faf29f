// The demo database as the main connection with the item tables emptied, and
// helpers to put articles, equivalences and price rows into it in the key form
// the item tables store (numeric codes right-aligned in 25 characters).
#pragma once

#include <string>

#include "items/services/scale_labels.h"
#include "platform/suite/util_general.h"
#include "session/config_fixture.h"

namespace itemstest {

class ConArticulos : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        mascaraAnterior_ = items::gTipoEAN;
        items::gTipoEAN.clear();
        for (const char* t : {"Quendaril", "S_TA_EQUIV", "Tormiral", "TormiralCAB"}) Ejecuta(std::string("DELETE FROM ") + t);
    }
    void TearDown() override {
        items::gTipoEAN = mascaraAnterior_;
        ConBaseDeDatos::TearDown();
    }

    static std::string K(const std::string& codigo, int ancho = 25) {
        return platform::suite::gUtilGeneral().AnchoFijo(codigo, ancho);
    }
    static std::string Lit(const std::string& v) {
        std::string r = "'";
        for (char c : v) {
            r += c;
            if (c == '\'') r += '\'';
        }
        return r + "'";
    }
    static std::string LitONull(const std::string& v) { return v.empty() ? "NULL" : Lit(v); }

    // An article; `otras` is a list of "column = literal" assignments run after the insert.
    void Articulo(const std::string& codigo, const std::string& descripcion, const std::string& unidad,
                  const std::string& barra = {}, const std::string& otras = {}) {
        Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, CODIGOBARRA, IDTIPO) VALUES (" +
                Lit(K(codigo)) + ", " + Lit(descripcion) + ", " + LitONull(unidad) + ", " +
                (barra.empty() ? std::string("NULL") : Lit(K(barra))) + ", '   1')");
        if (!otras.empty())
            Ejecuta("UPDATE Quendaril SET " + otras + " WHERE IDARTICULO = " + Lit(K(codigo)));
    }

    void Equivalencia(const std::string& articulo, const std::string& unidad, const std::string& equivalente,
                      double coeficiente) {
        Ejecuta("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES (" +
                Lit(K(articulo)) + ", " + Lit(unidad) + ", " + Lit(equivalente) + ", " + std::to_string(coeficiente) +
                ", 0)");
    }

    // A column of a row as text ("<sin fila>" without one, "<null>" for NULL;
    // amounts as plain numbers).
    std::string Col(const std::string& tabla, const std::string& columna, const std::string& condicion) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM " + tabla + " WHERE " + condicion, directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value v = rs("V").GetValue();
        if (v.IsNull()) return "<null>";
        if (v.type() == ado::Value::Type::Bool) return v.ToBool() ? "1" : "0";
        if (v.type() == ado::Value::Type::Currency || v.type() == ado::Value::Type::Double)
            return v.ToCurrency().ToString();
        return v.AsText();
    }

    void Configura(const std::string& clave, const std::string& valor) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = " + Lit(clave));
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', " + Lit(clave) + ", " +
                Lit(valor) + ")");
        session::ReiniciaConfiguracion();
    }

private:
    std::string mascaraAnterior_;
};

}  // namespace itemstest
