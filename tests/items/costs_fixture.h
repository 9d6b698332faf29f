// The item tables emptied with the cost tables (bills of materials, tasks,
// quotations, draft rows, positions), two decimals for amounts, and helpers to
// build articles, components, tasks and sale rows and to read them back.
#pragma once

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "items/forms/item_window_iface.h"
#include "items/items_fixture.h"
#include "items/services/cost_propagation.h"
#include "session/session_config.h"
#include "platform/util/text.h"

namespace itemstest {

// The item window as the cost dialog sees it: its code field and currency combo.
class VentanaCostos : public items::VentanaArticulos {
public:
    std::string NOM_PCLASE(int n) const override { return "Clase " + std::to_string(n); }
    // Matches the column name without regard to case. A column other than the article code reads
    // as empty text, as an unfilled field would.
    std::string TextoCampo(const std::string& columna) const override {
        return platform::text::IEquals(columna, "IdArticulo") ? codigo : std::string();
    }
    std::string TextoMoneda() const override { return moneda; }
    int CantidadMonedas() const override { return 2; }
    // Index 0 is PESOS and any other index DOLARES, so the list agrees with CantidadMonedas only
    // for 0 and 1.
    std::string TextoEntradaMoneda(int i) const override { return i == 0 ? "PESOS" : "DOLARES"; }

    // Set by the test before the window is handed to the dialog; left empty, the dialog has no
    // article to work on.
    std::string codigo;
    std::string moneda = "PESOS";
};

class ConCostos : public ConArticulos {
protected:
    // The base runs first because the deletes need the database it prepares. Pending drafts and
    // propagation totals live outside the tables, so emptying the tables does not clear them and
    // they are reset apart. Two decimals fix the expected amounts: 2 x 10 of material plus 1.5083
    // hours at 100 reads 170.83.
    void SetUp() override {
        ConArticulos::SetUp();
        for (const char* t : {"V_MA_INSUMOS", "V_MA_INSUMOSTAREAS", "V_TA_Tareas", "Tormiral_BORRADOR",
                              "v_mv_cotizar", "ma_posiciones"})
            Ejecuta(std::string("DELETE FROM ") + t);
        items::LiberaTotalesPropagacion();
        items::DescartaBorradoresPendientes();
        session::gCantidadDecimales = "2";
    }
    // Clears the in-memory state again before the base goes, so a draft left pending by a rolled
    // back test cannot reach the next one.
    void TearDown() override {
        items::LiberaTotalesPropagacion();
        items::DescartaBorradoresPendientes();
        ConArticulos::TearDown();
    }

    // With actualiza false the article keeps its own cost whatever its components cost, which
    // makes it a fixed starting point for a propagation.
    void Art(const std::string& codigo, double costo, bool actualiza = true, const std::string& unidad = "UN",
             double tasa = 21, bool exento = false) {
        Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, COSTO, Moneda, TasaIVA, Exento, "
                "ActualizaCosto) VALUES (" +
                Lit(K(codigo)) + ", " + Lit("ARTICULO " + codigo) + ", " + Lit(unidad) + ", '   1', " +
                std::to_string(costo) + ", '   1', " + std::to_string(tasa) + ", " + (exento ? "1" : "0") + ", " +
                (actualiza ? "1" : "0") + ")");
    }
    // Lines are numbered per parent from 1, in call order. The unit is that of the line, not of
    // the component, so it may differ from the component's own and then needs an equivalence.
    void Usa(const std::string& padre, const std::string& componente, double cantidad, const std::string& unidad = "UN") {
        const int renglon = ++renglones_[padre];
        Ejecuta("INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
                "VALUES (" + Lit(K(padre)) + ", " + std::to_string(renglon) + ", " + Lit(K(componente)) + ", " +
                Lit(unidad) + ", " + std::to_string(cantidad) + ", 0)");
    }
    // The task is inserted only if its code is new: a second call with the same task and another
    // valorHora keeps the first rate. Minutes and seconds go in separate columns, so 90 and 30
    // stand for 90.5 minutes.
    void Tarea(const std::string& articulo, const std::string& tarea, double valorHora, double minutos, int segundos) {
        Ejecuta("INSERT INTO V_TA_Tareas (IdTarea, DESCRIPCION, ValorCosto) SELECT " + Lit(tarea) + ", 'TAREA', " +
                std::to_string(valorHora) + " WHERE NOT EXISTS (SELECT 1 FROM V_TA_Tareas WHERE IdTarea = " +
                Lit(tarea) + ")");
        Ejecuta("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Minutos, Segundos) VALUES (" + Lit(K(articulo)) +
                ", " + Lit(tarea) + ", " + std::to_string(minutos) + ", " + std::to_string(segundos) + ")");
    }
    // Drafts take their NOMBRE from this header, not from the sale row, where Venta writes plain
    // 'LISTA'. K(lista, 4) pads on the left: "1" becomes '   1'.
    void Lista(const std::string& lista, const std::string& nombre) {
        Ejecuta("INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES (" + Lit(K(lista, 4)) + ", " +
                Lit(nombre) + ", 'V')");
    }
    // COSTO and PRECIO4 start at 1, so a "1" read back means the row was not repriced. For a cost
    // of 100, margin 30 and rate 21, the new price is 100 x 1.30 x 1.21 = 157.3.
    void Venta(const std::string& articulo, const std::string& lista, double margen, bool conIva) {
        Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO4, Utilidad) VALUES (" +
                Lit(K(lista, 4)) + ", 'LISTA', " + Lit(K(articulo)) + ", 'V', " + (conIva ? "1" : "0") +
                ", 1, 1, " + std::to_string(margen) + ")");
    }

    // One value as text: amounts without trailing zeros, "<null>", "<sin fila>".
    std::string Leer(const std::string& tabla, const std::string& columna, const std::string& condicion) {
        // Only the first row is read, so the condition has to pick out a single one. Numbers pass
        // through Currency, which keeps four decimals, so integer and real columns compare alike:
        // 20 and 20.0 both give "20".
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM " + tabla + " WHERE " + condicion, directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs("V").GetValue();
        if (v.IsNull()) return "<null>";
        if (v.type() == ado::Value::Type::Double || v.type() == ado::Value::Type::Currency ||
            v.type() == ado::Value::Type::Int)
            return ado::Currency::FromDouble(v.ToDouble()).ToString();
        return v.AsText();
    }
    std::string DeArticulo(const std::string& codigo, const std::string& columna) {
        return Leer("Quendaril", columna, "IDARTICULO = " + Lit(K(codigo)));
    }

    // Runs SQL on the database file itself, past the T-SQL layer (triggers).
    void Sqlite(const std::string& sql) {
        // EXPECT rather than ASSERT on the result, so that the message is freed and the handle
        // closed even when the SQL fails. sqlite3_free accepts the null left by a success.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db_.path().c_str(), &h), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(h);
    }
    // The database refuses any change of the cost of that article.
    void RechazaCosto(const std::string& codigo) {
        Sqlite("CREATE TRIGGER rechaza_costo BEFORE UPDATE OF COSTO ON Quendaril WHEN NEW.IDARTICULO = '" + K(codigo) +
               "' BEGIN SELECT RAISE(ABORT, 'costo rechazado'); END;");
    }

private:
    // Last line number used by each parent. SetUp does not clear it, so a test that calls SetUp
    // again continues the count: B's single line is 1 the first time and 2 the second.
    std::map<std::string, int> renglones_;
};

}  // namespace itemstest
