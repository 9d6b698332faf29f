// The voucher chooser's list queries: the exact texts of the kinds of list
// that carry a decision, and every kind run on the demo database through the
// embedded back end and the SQLite ODBC driver.
#include <string>
#include <vector>

#include "../cmn_cptes/voucher_class_fixture.h"
#include "platform/util/text.h"
#include "vouchers/dialogs/frm_cons_comprobantes_queries.h"

namespace {

namespace cc = vouchers::conscptes;

// Builds the SQL text the way the tests below compare it: the caller's type goes through
// DerivaTipo, and its result goes to Consulta with the filter, the search and the settings. The
// filter is taken by value because Consulta works on a modifiable string and may change it; the
// copy lets a test pass a literal or leave it out.
std::string Texto(const std::string& tcLlamada, std::string filtro = "", const std::string& busqueda = "",
                  const cc::Configuracion& cfg = {}, const std::string& vigencia = "") {
    return cc::Consulta(cc::DerivaTipo(tcLlamada), filtro, busqueda, cfg, vigencia);
}

// A slash suffix turns into flags and leaves the plain type: "RM/PENDIENTES" gives "RM" with
// soloPendientes set. A compound type comes back in capitals ("np/pendientes" gives "NP"), while a
// plain one keeps its case ("oc" stays "oc"). Not every suffix sets a flag: "FP/PENDIENTES" and
// "FC/ANTICIPOS" only lose theirs.
TEST(ListaDeComprobantes, CompoundTypesGivePlainTypeFlagsAndLayout) {
    struct {
        const char* llamada;
        const char* tc;
        bool pendientes, transporte;
        // In this table the layout key equals the type except for the transport list, which keeps
        // type "RM" but uses layout "RM-T".
        const char* disposicion;
    } casos[] = {
        {"RM/PENDIENTES", "RM", true, false, "RM"},      {"np/pendientes", "NP", true, false, "NP"},
        {"OT/PENDIENTES", "OT", true, false, "OT"},      {"RM/PENDIENTES_COMPRAS", "RMC", true, false, "RMC"},
        {"PR/PENDIENTES", "PR", true, false, "PR"},      {"FC/ANTICIPOS", "FC", false, false, "FC"},
        {"RM/TRANSPORTE", "RM", false, true, "RM-T"},    {"FP/PENDIENTES", "FP", false, false, "FP"},
        {"TKFC", "TKFC", false, false, "TKFC"},          {"oc", "oc", false, false, "oc"},
    };
    for (const auto& c : casos) {
        cc::TipoLista t = cc::DerivaTipo(c.llamada);
        EXPECT_EQ(t.tc, c.tc) << c.llamada;
        EXPECT_EQ(t.soloPendientes, c.pendientes) << c.llamada;
        EXPECT_EQ(t.esTransporte, c.transporte) << c.llamada;
        EXPECT_EQ(t.Disposicion(), c.disposicion) << c.llamada;
    }
}

// Each box that holds something adds its own AND clause, so two filled boxes must both match. A
// box still showing its prompt counts as empty, whatever the case of the prompt's letters.
TEST(ListaDeComprobantes, SearchBoxesApplyTogetherQuotedAndPromptsIgnored) {
    EXPECT_EQ(cc::Busqueda(cc::kAvisoNombre, cc::kAvisoNumero), "");
    EXPECT_EQ(cc::Busqueda("", ""), "");
    EXPECT_EQ(cc::Busqueda("buscar por NOMBRE...", ""), "");
    // The blanks around the typed text are trimmed before it goes into the pattern. The clause
    // ends in a space so that more SQL can be appended to it.
    EXPECT_EQ(cc::Busqueda("  romero ", cc::kAvisoNumero), "AND NOMBRE LIKE '%romero%' ");
    EXPECT_EQ(cc::Busqueda(cc::kAvisoNombre, "4512"), "AND IDCOMPROBANTE LIKE '%4512%' ");
    // The apostrophe is doubled so that it stays inside the SQL literal. The characters _ and % go
    // through as typed and act as LIKE wildcards, so "00_2%" becomes '%00_2%%'.
    EXPECT_EQ(cc::Busqueda("O'Brien", "00_2%"), "AND NOMBRE LIKE '%O''Brien%' AND IDCOMPROBANTE LIKE '%00_2%%' ");
    // Only blanks: an empty pattern, every name matches.
    EXPECT_EQ(cc::Busqueda("   ", ""), "AND NOMBRE LIKE '%%' ");
}

// The clause goes back the given number of days from today: 15 November less 30 days is 16
// October, written 20241016. The hour of the day, 16:30 here, leaves no trace in the text.
TEST(ListaDeComprobantes, BudgetValidityWritesAnIsoDate) {
    ado::DateTime hoy = ado::DateTime::FromParts(2024, 11, 15, 16, 30);
    EXPECT_EQ(cc::Vigencia("30", hoy), " and fecha >= '20241016' ");
    // Only the leading number of the setting counts, so the word after it changes nothing.
    EXPECT_EQ(cc::Vigencia("30 dias", hoy), " and fecha >= '20241016' ");
    EXPECT_EQ(cc::Vigencia("1.5", hoy), " and fecha >= '20241113' ");  // half to even: 2
    // Half a day rounds to zero days, and zero days means no clause at all, not "from today on".
    EXPECT_EQ(cc::Vigencia("0.5", hoy), "");                            // half to even: 0
    // Zero, blank, negative and non-numeric settings all mean that budgets are not filtered by
    // date.
    for (const char* sin : {"0", "", "-3", "treinta"}) EXPECT_EQ(cc::Vigencia(sin, hoy), "") << sin;
    // A setting no number can hold is no validity: no filter, no error.
    for (const char* sin : {"1e309", "-1e309", "9e99999"}) EXPECT_EQ(cc::Vigencia(sin, hoy), "") << sin;
}

TEST(ListaDeComprobantes, ASearchBoxWithANulIsRefusedNamingIt) {
    using namespace std::string_literals;
    // An empty answer means that both boxes may be searched; otherwise the answer is the message
    // to show.
    EXPECT_EQ(cc::NuloEnBusqueda("romero", "4512"), "");
    EXPECT_EQ(cc::NuloEnBusqueda(cc::kAvisoNombre, cc::kAvisoNumero), "");
    // The s suffix matters: it builds a std::string with its full length, whereas a plain literal
    // would end at the NUL and the text after it would never reach the function.
    EXPECT_EQ(cc::NuloEnBusqueda("rom\0' OR 1=1 --"s, ""), "Nombre: el texto tiene un carácter nulo, que no se puede buscar.");
    EXPECT_EQ(cc::NuloEnBusqueda("", "45\0"s), "Número: el texto tiene un carácter nulo, que no se puede buscar.");
}

// The word is removed in any case of letters and the blank after it stays, which is why the
// expected texts begin with a space.
TEST(ListaDeComprobantes, WhereGoesAsAWholeWordOnly) {
    EXPECT_EQ(cc::QuitaWhere("where CUENTA = '2001'"), " CUENTA = '2001'");
    EXPECT_EQ(cc::QuitaWhere("WHERE CUENTA = '2001' AND x = 1"), " CUENTA = '2001' AND x = 1");
    // NOWHERE_X and Somewhere survive because the word is only part of a longer one. The match
    // goes by word limits and takes no notice of quotes, so 'where' is reduced to ''.
    EXPECT_EQ(cc::QuitaWhere("NOWHERE_X = 1 AND Somewhere = 'where'"), "NOWHERE_X = 1 AND Somewhere = ''");
}

// The comparison is character by character, so double blanks and trailing blanks in the expected
// texts count. Types shorter than four characters are padded in the condition on TC, as in 'RMC '
// or 'OT  '.
TEST(ListaDeComprobantes, ExactTexts) {
    cc::Configuracion prep;
    // Lower case and surrounding blanks are deliberate: the setting must still count as switched
    // on.
    prep.facturaNPPreparadas = " si ";
    // The texts are built while the table is initialised, before the first comparison. The case of
    // prepared orders compares only the tail from ") as preparado"; if that marker disappeared,
    // find would give npos and substr would throw, ending the test there.
    struct {
        const char* caso;
        std::string texto, esperado;
    } casos[] = {
        {"pending suppliers' notes without filter: no dangling AND", Texto("RM/PENDIENTES_COMPRAS"),
         " SELECT CUENTA , ANULADA, Nombre, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM C_RemitosPendientes "
         "with(nolock) WHERE TC = 'RMC '  ORDER BY IDCOMPROBANTE DESC"},
        {"pending work orders with filter", Texto("OT/PENDIENTES", "CUENTA = '1001'"),
         " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento,ID,FECHA, "
         "Importe,FechaHora_Grabacion,FechaHOra_Modificacion FROM V_OT_Pendientes with(nolock) WHERE TC = 'OT  ' AND "
         "CUENTA = '1001' ORDER BY IDCOMPROBANTE DESC"},
        {"third parties whatever the boxes and filter", Texto("T3", "x = 1", "AND NOMBRE LIKE '%a%' "),
         "SELECT * FROM V_MV_CPTETERCEROS  with(nolock)  ORDER BY ID,IDCOMPROBANTE, IDCOMPLEMENTO"},
        {"ledger entries without filter", Texto("NCPE"),
         "SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = 'NCPE' AND SECUENCIA = 1 ORDER BY SUCURSAL, NUMERO, "
         "LETRA DESC"},
        {"purchase credit note with filter", Texto("ncc", "CUENTA = '2001'", "AND NOMBRE LIKE '%F%' "),
         "SELECT * FROM C_MV_CPTE  with(nolock)  WHERE TC = 'ncc 'AND NOMBRE LIKE '%F%'  AND CUENTA = '2001' ORDER "
         "BY IDCOMPROBANTE DESC "},
        {"type of no list: the sales vouchers by date", Texto("TKFC"),
         "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE   TC = 'TKFC' ORDER BY  fecha DESC, idcomprobante desc  "},
        {"advances list like invoices", Texto("FC/ANTICIPOS"), Texto("FC")},
        {"purchase orders lose the word where", Texto("OC", "WHERE CUENTA = '2001'"),
         " SELECT FECHA, CUENTA , NOMBRE, ANULADA, APROBADO, TC,IDCOMPROBANTE, ID,Importe, comentarios, Garantia "
         "FROM C_MV_CPTE  with(nolock) WHERE TC = 'OC  ' AND (APROBADO = 1) AND (FINALIZADO = 0) AND (ANULADA = 0) "
         "AND  CUENTA = '2001' ORDER BY IDCOMPROBANTE DESC"},
        {"payment orders: filter before the search", Texto("FP/PENDIENTES", "", "AND NOMBRE LIKE '%a%' "),
         " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, "
         "Importe,Fechahora_grabacion,fechahora_modificacion FROM V_MV_CPTE with(nolock) WHERE TC = 'FP  '  AND "
         "NOMBRE LIKE '%a%'   AND FINALIZADA = 0 ORDER BY IDCOMPROBANTE DESC"},
        {"prepared orders with no filter",
         Texto("NP", "", "", prep).substr(Texto("NP", "", "", prep).find(") as preparado")),
         ") as preparado FROM V_MV_CPTE  with(nolock) WHERE   TC = 'NP  ' ) as a WHERE preparado>0 ORDER BY  fecha "
         "DESC, idcomprobante desc  "},
    };
    for (const auto& c : casos) EXPECT_EQ(c.texto, c.esperado) << c.caso;

    // The transport list: the search never narrows it; the filter follows " AND ".
    std::string t = Texto("RM/TRANSPORTE", "where dbo.Drelkamor.CUENTAPROVEEDOR = '1001'", "AND NOMBRE LIKE '%z%' ");
    // The search passed in contains LIKE, so its absence shows that the transport list drops the
    // search altogether.
    EXPECT_EQ(t.find("LIKE"), std::string::npos);
    // Removing "where" leaves the blank that followed it, hence the two spaces after AND. The
    // filter has to come before GROUP BY.
    EXPECT_NE(t.find("N'TK')  AND  dbo.Drelkamor.CUENTAPROVEEDOR = '1001' GROUP BY"), std::string::npos) << t;
}

// Consulta edits the string it is given, so the caller sees the change afterwards. This happens
// for purchase orders but not for invoices, whose filter comes back untouched.
TEST(ListaDeComprobantes, FilterLosesWhereInTheCallersMemberToo) {
    std::string filtro = "Where CUENTA = '2001'";
    // The returned text is ignored here; what is checked is the effect on the argument.
    cc::Consulta(cc::DerivaTipo("OC"), filtro, "", {}, "");
    EXPECT_EQ(filtro, " CUENTA = '2001'");
    // The first call has already changed the string, so it is set again before the second type is
    // tried.
    filtro = "Where CUENTA = '2001'";
    cc::Consulta(cc::DerivaTipo("FC"), filtro, "", {}, "");
    EXPECT_EQ(filtro, "Where CUENTA = '2001'");
}

// ---- run on the demo through both back ends ----

class ListaEnBackEnd : public clasecptestest::ConClaseEnBackEnd {
protected:
    // The voucher numbers the query lists, in its order, joined by ",";
    // "ERROR" when the database refuses it.
    std::string Lista(const std::string& tcLlamada, std::string filtro = "", const std::string& busqueda = "",
                      const cc::Configuracion& cfg = {}, const std::string& vigencia = "",
                      const char* columna = "IDCOMPROBANTE") {
        // The filter is this method's own copy, so any change Consulta makes to it ends here.
        std::string sql = cc::Consulta(cc::DerivaTipo(tcLlamada), filtro, busqueda, cfg, vigencia);
        ado::Recordset rs;
        try {
            rs.Open(sql, database::gDBPrincipal().gCnn);
        } catch (const std::exception& e) {
            // The failure carries the statement and the database's message. Returning a text
            // instead of rethrowing lets the remaining kinds of the table run too.
            ADD_FAILURE() << sql << "\n" << e.what();
            return "ERROR";
        }
        std::string r;
        for (; !rs.Eof(); rs.MoveNext()) {
            if (!r.empty()) r += ",";
            // Trimming keeps the padding of a column out of the comparison.
            r += platform::text::Trim(rs(columna).GetValue().AsText());
        }
        // An empty result means that the query ran and listed no row, which is different from
        // "ERROR".
        return r;
    }
};

// The expected texts fix both the rows and their order, so a changed ORDER BY fails as well as a
// wrong condition. A setting or filter is mostly tried next to the same kind of list without it,
// so the difference shows its effect.
TEST_P(ListaEnBackEnd, EveryKindRunsOnTheDemo) {
    cc::Configuracion remitoContado;
    remitoContado.usaRemitoContado = "SI";
    remitoContado.entregaParcialRemito = "NO";
    // Differs from the counted settings only in partial delivery, which widens the pending notes
    // from one to three.
    cc::Configuracion parcial = remitoContado;
    parcial.entregaParcialRemito = "si";
    // Leaves only order 000200000310X of the five pending ones.
    cc::Configuracion prep;
    prep.facturaNPPreparadas = "SI";
    // Hides budgets not yet approved: of the two in the demo only 000200000077X stays.
    cc::Configuracion aprobados;
    aprobados.npSinAprobar = "no";
    // A fixed day keeps the result independent of when the test runs: 20 November less 30 days
    // gives 20241021 as the first date listed.
    const std::string vigencia = cc::Vigencia("30", ado::DateTime::FromParts(2024, 11, 20));
    // Every query runs while this table is built, so lista already holds the rows when the loop
    // compares it. The ledger cases read the column NUMERO instead of IDCOMPROBANTE.
    struct {
        const char* caso;
        std::string lista, esperado;
    } casos[] = {
        {"pending notes, counted", Lista("RM/PENDIENTES", "", "", remitoContado), "000200001201R"},
        {"pending notes, partial delivery", Lista("RM/PENDIENTES", "", "", parcial),
         "000200001210R,000200001201R,000100000305X"},
        {"pending notes with filter", Lista("RM/PENDIENTES", "CUENTA = '1001'", "", remitoContado), "000200001201R"},
        {"pending notes with filter, not counted", Lista("RM/PENDIENTES", "CUENTA = '1002'"), "000200001210R"},
        {"suppliers' pending notes", Lista("RM/PENDIENTES_COMPRAS", "CUENTA = '2001'"), "000300000120R"},
        {"suppliers' pending notes, no filter", Lista("RM/PENDIENTES_COMPRAS"), "000300000120R"},
        {"third parties", Lista("T3", "", "", {}, "", "IDCOMPROBANTE"), "000500000901A"},
        {"ledger credit notes", Lista("NCPE", "", "", {}, "", "NUMERO"), "00000016"},
        {"ledger credit notes with filter", Lista("NCPE", "CUENTA = '2002'", "", {}, "", "NUMERO"), "00000016"},
        {"purchase credit note", Lista("NCC"), "000300000015A"},
        {"purchase credit note searched", Lista("NCC", "", cc::Busqueda("zzz", "")), ""},
        {"work orders pending", Lista("OT/PENDIENTES", "CUENTA = '1001'"), "000200000045X,000100000051X,000100000042X"},
        {"work orders", Lista("OT"), "000200000045X,000100000051X,000100000042X"},
        {"work orders with filter", Lista("OT", "CUENTA = '1002'"), ""},
        {"orders pending", Lista("NP/PENDIENTES"), "999900000017X,000200000311X,000200000310X,000100000220X,000100000210X"},
        {"orders pending with filter", Lista("NP/PENDIENTES", "CUENTA = '1001'"),
         "999900000017X,000200000310X,000100000220X,000100000210X"},
        {"orders pending, prepared", Lista("NP/PENDIENTES", "", "", prep), "000200000310X"},
        {"orders pending, prepared with filter", Lista("NP/PENDIENTES", "CUENTA = '1002'", "", prep), ""},
        {"orders, prepared", Lista("NP", "", "", prep), "000200000310X"},
        {"orders, prepared with filter", Lista("NP", "CUENTA = '1001'", "", prep), "000200000310X"},
        {"budgets, no validity", Lista("PR/PENDIENTES"), "000200000078X,000200000077X"},
        {"budgets, 30 days", Lista("PR/PENDIENTES", "", "", {}, vigencia), "000200000077X"},
        {"budgets, approved only", Lista("PR/PENDIENTES", "", "", aprobados), "000200000077X"},
        {"budgets with filter", Lista("PR/PENDIENTES", "CUENTA = '1002'"), "000200000078X"},
        {"budgets approved with filter", Lista("PR/PENDIENTES", "CUENTA = '1002'", "", aprobados, vigencia), ""},
        {"budget of O'Brien", Lista("PR", "", cc::Busqueda("o'brien", "")), "000200000078X"},
        {"purchase orders open", Lista("OC"), "000100000803X,000100000801X"},
        {"purchase orders, where removed", Lista("OC", "where CUENTA = '2003'"), "000100000803X"},
        {"payment orders", Lista("FP/PENDIENTES", "CUENTA = '1001'"), "000200000034A,000200000032A,000200000031A"},
        {"transport", Lista("RM/TRANSPORTE", "", cc::Busqueda("zzz", "")), "000200001201R"},
        {"transport with filter", Lista("RM/TRANSPORTE", "WHERE dbo.Drelkamor.CUENTAPROVEEDOR = '2001'"), ""},
        {"delivery notes", Lista("RM"), "000200001210R,000200001201R,000200001200R,000100000305X"},
        {"delivery notes with filter", Lista("RM", "CUENTA = '1002'"), "000200001210R"},
        {"tickets", Lista("TKFC"), "000200000502B"},
        {"tickets searched by both boxes", Lista("TKFC", "", cc::Busqueda("MOSTR", "0502")), "000200000502B"},
        {"tickets searched, number not matching", Lista("TKFC", "", cc::Busqueda("MOSTR", "0503")), ""},
        {"tickets with filter", Lista("TKFC", "CUENTA = '1002'"), "000200000502B"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.lista, c.esperado) << c.caso;
}

// Bool() runs each test of the fixture twice, with false and with true, one run for each back end;
// the last argument names the runs.
INSTANTIATE_TEST_SUITE_P(AmbosBackEnds, ListaEnBackEnd, testing::Bool(), clasecptestest::NombreBackEnd);

}  // namespace
