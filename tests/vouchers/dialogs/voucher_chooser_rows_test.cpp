// The voucher chooser's columns and rows made from records, fields missing
// or Null included.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "vouchers/dialogs/frm_cons_comprobantes_rows.h"

namespace {

namespace cc = vouchers::conscptes;

// A record of named fields; any other name is missing.
cc::Campo Registro(std::map<std::string, ado::Value> campos) {
    // The map is moved into the closure, so the returned reader owns its fields and stays valid
    // after this function ends.
    return [campos = std::move(campos)](const std::string& n) -> std::optional<ado::Value> {
        // A scan instead of map::find, because find would tell "fecha" from "FECHA" and field
        // names must match in any case.
        for (const auto& [k, v] : campos)
            if (platform::text::IEquals(k, n)) return v;
        // A missing field gives nullopt, while a field that is there but Null gives a Null value.
        // The row code treats the two differently, so tests must choose between them.
        return std::nullopt;
    };
}
// Without the time arguments the value is midnight.
ado::DateTime Dia(int a, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return ado::DateTime::FromParts(a, m, d, h, mi, s);
}
// Stand in for the two lookups a row may need: the supplier's name by account and the reception
// report by purchase order. Each knows a single key and answers "" to any other, which is the
// not-found case; no database is used.
const cc::Busquedas kBusquedas{
    [](const std::string& cuenta) { return cuenta == "2002" ? std::string("MOLINOS SANTA ROSA S.A.") : ""; },
    [](const std::string& oc) { return oc == "000100000803X" ? std::string("000100000055X") : ""; }};

// Takes the same steps for every test: derive the list type, wrap the fields as a record, build
// the row. The return type is qualified because this function has the same name as the type.
cc::Fila Fila(const std::string& tcLlamada, std::map<std::string, ado::Value> campos) {
    return cc::ArmaFila(cc::DerivaTipo(tcLlamada), Registro(std::move(campos)), kBusquedas);
}
using Celdas = std::vector<std::string>;
const ado::Value kNull(ado::Value::Null);

// Keeps the Argentine regional settings in force during each test, because the expected cells
// depend on them: decimal comma ("1500,5") and day before month ("07/11/24").
class FilasDelSelector : public testing::Test {
protected:
    platform::RegionalGuard regional_{platform::Regional::EsAR()};
};

// The layout is looked up in any case of letters, as "np" and "oc" show. TKFC stands for the types
// with no layout of their own and gets the general columns.
TEST_F(FilasDelSelector, LayoutsPerTypeCaseIgnored) {
    struct {
        const char* disposicion;
        std::vector<std::string> titulos;
    } casos[] = {
        {"RM-T", {"ID", "COMPROBANTE", "COMPLEMENTO", "FECHA", "CUENTA"}},
        {"np", {"FECHA", "COMPROBANTE", "ID", "NOMBRE", "Referencia", "IMPORTE"}},
        {"NCPE", {"FECHA", "COMPROBANTE", "PROVEEDOR", "NOMBRE", "CONCEPTO", "IMPORTE"}},
        {"PR", {"FECHA", "COMPROBANTE", "NOMBRE", "ID", "Referencia", "IMPORTE"}},
        {"T3", {"Nº Int.", "FECHA", "COMPROBANTE", "ID", "FH Envio", "FH Recep"}},
        {"oc", {"FECHA", "PROVEEDOR", "COMPROBANTE", "IMPORTE", "COMENTARIOS", "Inf. Recepción"}},
        {"TKFC", {"FECHA", "COMPROBANTE", "CUENTA", "NOMBRE", "CONCEPTO", "IMPORTE"}},
    };
    for (const auto& c : casos) {
        std::vector<std::string> t;
        // Only the titles are gathered, so the comparison covers their texts, number and order but
        // not the other column data.
        for (const auto& col : cc::Columnas(c.disposicion)) t.push_back(col.titulo);
        EXPECT_EQ(t, c.titulos) << c.disposicion;
    }
    EXPECT_EQ(cc::Columnas("RM-T")[3].equis, 20);
    EXPECT_EQ(cc::Columnas("T3")[3].equis, 4);
}

TEST_F(FilasDelSelector, KindsAToFCells) {
    // The record has no ID field, and its cell stays empty instead of failing. A complement of
    // zero is shown as "0", not as blank.
    auto a = Fila("RM/TRANSPORTE", {{"IdComprobante", "000200001201R"}, {"IdComplemento", 0},
                                    {"fecha", Dia(2024, 11, 7)}, {"CuentaProveedor", "1001"}});
    EXPECT_EQ(a.celdas, (Celdas{"", "000200001201R", "0", "07/11/24", "1001"}));
    EXPECT_FALSE(a.iconoGrande);
    EXPECT_EQ(a.estado, "");

    // The sending time is written with its hour, unlike the plain date of the other lists. Both
    // Null dates give empty cells.
    auto b = Fila("T3", {{"id", 7}, {"fecha", kNull}, {"IdComprobante", "000500000901A"}, {"IdComplemento", 0},
                         {"FECHAENVIADO", Dia(2024, 11, 5, 18)}, {"FECHARECIBIDO", kNull}});
    EXPECT_EQ(b.celdas, (Celdas{"7", "", "000500000901A", "0", "05/11/2024 18:00:00", ""}));

    // A credit note's amount as the query gives it, no supplier name.
    auto c = Fila("NCC", {{"fecha", Dia(2024, 11, 12)}, {"IdComprobante", "000300000015A"}, {"Cuenta", "9999"},
                          {"Nombre", kNull}, {"Importe", 1500.5}, {"anulada", false}});
    EXPECT_EQ(c.celdas, (Celdas{"12/11/24", "000300000015A", "9999", "", "", "1500,5"}));
    EXPECT_EQ(c.estado, "NCC");

    // The voucher number is put together from three fields: "0003", "00000016" and "A" give
    // "000300000016A". The name is not in the record but comes from the lookup by account 2002.
    auto d = Fila("NCPE", {{"fecha", Dia(2024, 11, 13)}, {"Sucursal", "0003"}, {"Numero", "00000016"},
                           {"Letra", "A"}, {"Cuenta", "2002"}, {"Detalle", "Bonificación"}, {"Importe", 2300}});
    EXPECT_EQ(d.celdas,
              (Celdas{"13/11/24", "000300000016A", "2002", "MOLINOS SANTA ROSA S.A.", "Bonificación", "2300"}));
    // An account the lookup doesn't know leaves the name empty, and the row is still built though
    // the record has no other field.
    auto sinProveedor = Fila("NDPR", {{"Cuenta", "7777"}});
    EXPECT_EQ(sinProveedor.celdas[3], "");

    auto e = Fila("PR/PENDIENTES", {{"fecha", Dia(2024, 11, 10)}, {"IdComprobante", "000200000077X"},
                                    {"Nombre", "TITO ROMERO"}, {"comentarios", "Cocina"}, {"Importe", 76500},
                                    {"anulada", false}});
    EXPECT_EQ(e.celdas, (Celdas{"10/11/24", "000200000077X", "TITO ROMERO", "", "Cocina", "76500"}));

    // Account and name share one cell, and the last cell comes from the reception lookup with the
    // order's number. The Null remarks become an empty cell.
    auto f = Fila("OC", {{"fecha", Dia(2024, 11, 3)}, {"Cuenta", "2003"}, {"Nombre", "YERBATERA"},
                         {"IdComprobante", "000100000803X"}, {"Importe", 61200}, {"comentarios", kNull},
                         {"anulada", false}, {"Garantia", false}});
    EXPECT_EQ(f.celdas, (Celdas{"03/11/24", "2003 YERBATERA", "000100000803X", "61200", "", "000100000055X"}));
    EXPECT_EQ(f.estado, "OC");
    // This order has no reception report in the lookup, so the last cell is empty.
    auto sinRecepcion = Fila("oc", {{"IdComprobante", "000100000801X"}, {"anulada", false}, {"Garantia", false}});
    EXPECT_EQ(sinRecepcion.celdas[5], "");
}

// Annulled wins over approved and over guarantee. A Null flag counts as not set, whereas a missing
// anulada or Garantia field counts as set: with Null flags an order reads "OC", without the
// Garantia field "OCG". Ledger entries ignore the annulled flag.
TEST_F(FilasDelSelector, StatesAndMissingFields) {
    struct {
        const char* caso;
        const char* tc;
        std::map<std::string, ado::Value> campos;
        const char* estado;
    } casos[] = {
        {"order under guarantee, annulled", "OC", {{"anulada", true}, {"Garantia", true}}, "Anulado"},
        {"order under guarantee", "OC", {{"anulada", false}, {"Garantia", true}}, "OCG"},
        {"order, Null flags", "OC", {{"anulada", kNull}, {"Garantia", kNull}}, "OC"},
        {"order, no guarantee field", "OC", {{"anulada", false}}, "OCG"},
        {"purchase voucher annulled", "FCC", {{"anulada", true}}, "Anulado"},
        {"purchase voucher, no annulled field", "FCC", {}, "Anulado"},
        {"invoice approved", "FC", {{"anulada", false}, {"APROBADO", true}}, "Aprobado"},
        {"invoice annulled and approved", "FC", {{"anulada", true}, {"APROBADO", true}}, "Anulado"},
        {"invoice plain", "FC", {{"anulada", false}, {"APROBADO", false}}, "FC"},
        {"ledger entry", "NDPR", {{"anulada", true}}, "NDPR"},
        {"pending prepared order", "NP/PENDIENTES",
         {{"anulada", false}, {"APROBADO", false}, {"TC", "NP  "}, {"FechaPreparacion", Dia(2024, 11, 5)}},
         "Aprobado"},
        {"pending order without preparation field", "NP/PENDIENTES",
         {{"anulada", false}, {"APROBADO", false}, {"TC", "NP"}}, "Aprobado"},
        {"order not pending", "NP", {{"anulada", false}, {"APROBADO", false}, {"FechaPreparacion", kNull}}, "NP"},
    };
    for (const auto& c : casos) {
        auto f = Fila(c.tc, c.campos);
        EXPECT_TRUE(f.listada) << c.caso;
        EXPECT_EQ(f.estado, c.estado) << c.caso;
    }
    // A pending order whose preparation date is Null is left out of the list, and a type in lower
    // case is held to the same rule. If the field is missing altogether, the order is listed as
    // approved, as the table above expects.
    auto sinPreparar = Fila("NP/PENDIENTES", {{"anulada", false}, {"TC", "np"}, {"FechaPreparacion", kNull}});
    EXPECT_FALSE(sinPreparar.listada);
}

// One base record is shown under several types, so each difference between the rows comes from the
// type or from the fields changed on the way.
TEST_F(FilasDelSelector, KindGDatesAndRemarks) {
    std::map<std::string, ado::Value> base = {{"fecha", Dia(2024, 11, 4)},   {"IdComprobante", "000200000310X"},
                                              {"IdComplemento", 1},          {"Nombre", "TITO ROMERO"},
                                              {"Importe", 18350.5},          {"anulada", false},
                                              {"APROBADO", false},           {"comentarios", kNull},
                                              {"Observaciones", "Tarde"},    {"FechaHora_Grabacion", kNull}};
    auto np = Fila("NP", base);
    // With the recording time Null the first cell falls back to the plain date, and with
    // comentarios Null the remarks come from Observaciones.
    EXPECT_EQ(np.celdas, (Celdas{"04/11/24", "000200000310X", "1", "TITO ROMERO", "Tarde", "18350,5"}));
    EXPECT_TRUE(np.referenciaDestacada);

    // From here on both preferred fields have a value, so they replace the date and the "Tarde"
    // used above.
    base["FechaHora_Grabacion"] = Dia(2024, 11, 4, 10, 22, 15);
    base["comentarios"] = "Retira";
    auto fc = Fila("FC", base);
    EXPECT_EQ(fc.celdas[0], "04/11/2024 10:22:15");
    EXPECT_EQ(fc.celdas[4], "Retira");

    auto rm = Fila("RM", base);
    // The record has complement 1, yet a delivery note doesn't show it.
    EXPECT_EQ(rm.celdas[2], "");
    EXPECT_EQ(rm.celdas[4], "Retira");
    EXPECT_FALSE(rm.referenciaDestacada);

    auto ot = Fila("OT", base);
    EXPECT_EQ(ot.celdas[2], "1");
    // The work order shows the complement but leaves the remarks cell empty, although the record
    // has remarks.
    EXPECT_EQ(ot.celdas[4], "");
    EXPECT_EQ(ot.celdas[5], "18350,5");

    // A type of no list: no account, no concept.
    auto tk = Fila("TKFC", base);
    EXPECT_EQ(tk.celdas, (Celdas{"04/11/2024 10:22:15", "000200000310X", "", "TITO ROMERO", "", "18350,5"}));

    // Missing remarks and recording time.
    auto falta = Fila("FC", {{"fecha", Dia(2024, 11, 4)}, {"Observaciones", "Obs"}, {"anulada", false}});
    // A field that is missing falls back in the same way as one that is Null.
    EXPECT_EQ(falta.celdas[0], "04/11/24");
    EXPECT_EQ(falta.celdas[4], "Obs");
}

}  // namespace
