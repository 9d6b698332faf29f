// The staging of vouchers for their print: which vouchers a call selects, the
// station's rows it replaces or keeps, the observation rows, the heading
// blocks, the values written into every row of a voucher, the lists it
// refuses and the whole call rolled back when the database refuses a
// statement. On the embedded back end and through the SQLite ODBC driver, in
// the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "database/db_dll.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/suite/system_info.h"
#include "platform/util/regional.h"
#include "printing/staging/staging.h"
#include "printing/staging/voucher_staging.h"
#include "session/config_fixture.h"
#include "session/statement_builder.h"
#include "printing/staging/staged_rows.h"
#include "support/env_guard.h"
#include "support/locales.h"

namespace {

namespace faults = ado::sqlite_faults;
using printing::GeneraAuxiliarComprobantes;
using testing::ElementsAre;
using testing::IsEmpty;

// Stages vouchers into AUX_MV_CPTE through GeneraAuxiliarComprobantes and checks the table from
// outside, over the directa_ connection. Selection tests compare the set of voucher keys from
// Preparados, content tests the ordered rows from Filas, and the refusal and rollback tests a
// whole dump from Tabla taken before and after. The row of station CAJA9|otra, planted in SetUp,
// shows whether a call touches what isn't its own. The logo, heading block and header value tests
// call ModoLogo, AgregaTituloSeccion and ValoresCabecera directly. The type is passed by reference
// and rewritten, so several tests set tc again before reusing it.
constexpr const char* kA = "000100004512A";  // demo invoice A, pesos, electronic
constexpr const char* kB = "000100004513B";  // demo invoice B, dollars

class Preparacion : public stagingtest::EnEntorno {
protected:
    // The base part goes first, as the inserts use the environment it prepares. The added rows
    // tell near matches apart: the number of invoice A with complement 1, and an NC that must not
    // come along with the FC ones.
    void SetUp() override {
        EnEntorno::SetUp();
        // Another complement of invoice A, a third invoice and a credit note.
        Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, CUENTA, FECHA, Moneda, Importe) VALUES "
                "('000100004512A', 1, 'FC', '1001', '20240305', '1', 10)");
        Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, FECHA, Moneda, Importe) VALUES "
                "('000100004514A', 'FC', '1003', '20240307', '1', 1500.25)");
        Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, FECHA, Moneda, Importe) VALUES "
                "('000100000077A', 'NC', '1001', '20240308', '', 99)");
        // Rows of another station.
        Ejecuta("INSERT INTO AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento, Tipo, Encabezado) VALUES "
                "('CAJA9|otra', 'FC  ', '000100004512A', 0, '', 'de otra estacion')");
    }

    static std::string Estacion() { return printing::ClaveEstacion(); }

    // IDs are looked up, not written down. With no such voucher this returns V's "<sin fila>",
    // which is no valid entry for an ID list.
    std::string Id(const std::string& tc, const std::string& cpte, int complemento = 0) {
        return V("SELECT ID FROM V_MV_CPTE WHERE TC = '" + tc + "' AND IDCOMPROBANTE = '" + cpte +
                 "' AND IDCOMPLEMENTO = " + std::to_string(complemento));
    }

    // One value read past the code under test.
    std::string V(const std::string& sql) {
        // Reads the first column of the first row. A missing row and a null value give different
        // texts, so a test expecting null fails when the row is gone.
        ado::Recordset rs;
        rs.Open(sql, directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs(0L).GetValue();
        return v.IsNull() ? "<null>" : v.AsText();
    }

    // The station's vouchers staged: "TC|IdComprobante|IdComplemento".
    std::set<std::string> Preparados(const std::string& usuario = Estacion()) {
        // How many rows a voucher has doesn't count here. TC comes back padded to four characters,
        // "FC  ". usuario goes into the SQL as it is, so a key with an apostrophe must be passed
        // through Escapa first.
        std::set<std::string> r;
        ado::Recordset rs;
        rs.Open("SELECT DISTINCT TC, IdComprobante, IdComplemento FROM AUX_MV_CPTE WHERE Usuario = '" + usuario + "'",
                directa_);
        for (; !rs.Eof(); rs.MoveNext())
            r.insert(rs("TC").GetValue().AsText() + "|" + rs("IdComprobante").GetValue().AsText() + "|" +
                     rs("IdComplemento").GetValue().AsText());
        return r;
    }

    // The station's rows of a voucher in print order, the columns named.
    std::vector<std::string> Filas(const std::string& cpte, const std::string& columnas) {
        // Escapes the station key itself, unlike Preparados. Neither type nor complement is in the
        // condition, so complements 0 and 1 of invoice A would come back together.
        return stagingtest::FilasDe(directa_, "SELECT " + columnas + " FROM AUX_MV_CPTE WHERE Usuario = '" +
                                                  Escapa(Estacion()) + "' AND IdComprobante = '" + cpte +
                                                  "' ORDER BY ID");
    }

    // Every row of the table, in ID order.
    std::string Tabla() {
        // Rows of other stations are included, so an unchanged dump also proves that they were
        // left alone.
        return stagingtest::TablaAux(directa_);
    }

    static std::string Escapa(std::string s) {
        // Steps over both quotes after each insertion; moving one place would find the same quote
        // again without end. In " o'neil " the quote at 2 becomes two, at 2 and 3, and the search
        // goes on from 4.
        for (std::size_t i = 0; (i = s.find('\'', i)) != std::string::npos; i += 2) s.insert(i, "'");
        return s;
    }

    // A call as the print dispatcher makes it for one voucher number.
    bool Uno(std::string& tc, const std::string& cpte, bool acumular = false, const std::string& filtro = "") {
        // Splits the thirteen characters 4 + 8 + 1: 000100004512A gives 0001, 00004512 and A. A
        // number shorter than twelve makes substr throw. The complement is fixed to 0, so
        // complement 1 of the same number stays out.
        return GeneraAuxiliarComprobantes(tc, cpte.substr(0, 4), cpte.substr(4, 8), cpte.substr(12, 1), "0", 3, "",
                                          "", "", "", "", "", filtro, acumular);
    }
    bool Lista(const std::string& lista, bool acumular = false) {
        // The rewritten type is dropped with this local. lista needs each number in quotes and
        // matches it whatever its complement, so invoice A brings in both 0 and 1.
        std::string tc = "FC";
        return GeneraAuxiliarComprobantes(tc, "", "", "", "0", 3, "", "", "", "", "", lista, "", acumular);
    }

    // Must stay above home_: members are built in order of declaration, and home_ takes its path.
    testsupport::TestFolder logs_;
    testsupport::EnvGuard home_{"QUENDARIL_HOME", logs_.path()};
    testsupport::EnvGuard sinLogs_{"QUENDARIL_LOGS", nullptr};

private:
};

// ---- Selection ----

TEST_P(Preparacion, EligeLosComprobantesComoLoPideLaLlamada) {
    const std::string idA = Id("FC", kA), idB = Id("FC", kB), idNC = Id("NC", "000100000077A");
    struct Caso {
        const char* nombre;
        std::string tc, sucD, numD, letD, compD, sucH, numH, letH, compH, ids, lista;
        std::set<std::string> esperados;
        std::string tcDespues;
    };
    const std::vector<Caso> casos = {
        {"un comprobante y su complemento", "FC", "0001", "00004512", "A", "0", "", "", "", "", "", "",
         {"FC  |000100004512A|0"}, "FC  "},
        {"otro complemento del mismo numero", "FC", "0001", "00004512", "A", "1", "", "", "", "", "", "",
         {"FC  |000100004512A|1"}, "FC  "},
        {"rango abierto: todo el tipo desde el complemento", "FC", "", "", "", "0", "", "", "", "", "", "",
         {"FC  |000100000241A|0", "FC  |000100004512A|0", "FC  |000100004512A|1", "FC  |000100004513B|0",
          "FC  |000100004514A|0", "FC  |000300000077A|0"},
         "FC  "},
        {"rango abierto desde el complemento 1", "FC", "", "", "", "1", "", "", "", "", "", "",
         {"FC  |000100004512A|1"}, "FC  "},
        {"rango cerrado, numero y complemento por separado", "FC", "0001", "00004512", "A", "0", "0001", "00004513",
         "B", "0", "", "", {"FC  |000100004512A|0", "FC  |000100004513B|0"}, "FC  "},
        {"lista de comprobantes", "FC", "0001", "00004512", "A", "0", "", "", "", "", idA,
         " '000100004513B' , '000100004514A'", {"FC  |000100004513B|0", "FC  |000100004514A|0"}, "FC  "},
        {"lista de IDs del tipo", "FC", "", "", "", "0", "", "", "", "", idB + ", " + idNC, "",
         {"FC  |000100004513B|0"}, "FC  "},
        {"Todo con un ID: el tipo del comprobante", "tODo", "", "", "", "0", "", "", "", "", " " + idNC + " ", "",
         {"NC  |000100000077A|0"}, "NC  "},
        {"Todo con varios IDs: por ID, sin tipo", "TODO", "", "", "", "0", "", "", "", "", idA + "," + idNC, "",
         {"    |000100004512A|0", "    |000100000077A|0"}, ""},
        {"ninguno", "FC", "0001", "99999999", "A", "0", "", "", "", "", "", "", {}, "FC  "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta("DELETE FROM AUX_MV_CPTE WHERE Usuario <> 'CAJA9|otra'");
        std::string previo = "FC";
        // Gives each case rows of the same station to replace, so what is left in the end belongs
        // to the call being tried.
        ASSERT_TRUE(Uno(previo, kB));  // an earlier print of the station
        // A leftover pair in the shared field list: the call has to end with that list empty,
        // whatever it found there.
        session::AgregaCampoValor("Resto", "x", session::kTexto, true);
        std::string tc = c.tc;
        // True even for the case that selects nothing, which still clears the earlier rows.
        EXPECT_TRUE(GeneraAuxiliarComprobantes(tc, c.sucD, c.numD, c.letD, c.compD, 3, c.sucH, c.numH, c.letH,
                                               c.compH, c.ids, c.lista, "", false));
        EXPECT_EQ(Preparados(), c.esperados);
        EXPECT_EQ(tc, c.tcDespues);
        EXPECT_THAT(session::gParesCampoValor(), IsEmpty());
        EXPECT_EQ(Preparados("CAJA9|otra"), std::set<std::string>{"FC  |000100004512A|0"});
    }
}

TEST_P(Preparacion, AcumularConservaLasFilasAnterioresDeLaEstacion) {
    std::string tc = "FC";
    ASSERT_TRUE(Uno(tc, kA));
    const std::vector<std::string> filasA = Filas(kA, "Tipo, Encabezado, IMPORTEENLETRAS");
    tc = "FC";
    ASSERT_TRUE(Uno(tc, kB, true));
    EXPECT_EQ(Preparados(), (std::set<std::string>{"FC  |000100004512A|0", "FC  |000100004513B|0"}));
    // The second voucher's updates left the first one's rows alone.
    EXPECT_EQ(Filas(kA, "Tipo, Encabezado, IMPORTEENLETRAS"), filasA);
    tc = "FC";
    ASSERT_TRUE(Uno(tc, kB));
    EXPECT_EQ(Preparados(), std::set<std::string>{"FC  |000100004513B|0"});
    // Another station's row of the same voucher keeps what it held.
    EXPECT_EQ(V("SELECT Encabezado FROM AUX_MV_CPTE WHERE Usuario = 'CAJA9|otra'"), "de otra estacion");
    // The other station's row is for invoice A, staged above, so a null here shows that the values
    // written across a voucher are limited to the station.
    EXPECT_EQ(V("SELECT IMPORTEENLETRAS FROM AUX_MV_CPTE WHERE Usuario = 'CAJA9|otra'"), "<null>");
    EXPECT_EQ(V("SELECT FormaDePago FROM AUX_MV_CPTE WHERE Usuario = 'CAJA9|otra'"), "<null>");
}

// The station key as the station gives it, blanks and apostrophes included:
// its rows carry it whole, and its next call clears them.
TEST_P(Preparacion, LaClaveDeLaEstacionVaEnteraYSeguraEnLasSentencias) {
    for (const char* usuario : {"ana", " o'neil "}) {
        SCOPED_TRACE(usuario);
        testsupport::EnvGuard u("USER", usuario);
        // Built here from its parts and not from ClaveEstacion, so that the form of the key,
        // computer name, bar and user, is checked too.
        const std::string clave = platform::suite::gInfoSistema().NombreEquipo() + "|" + usuario;
        EXPECT_EQ(printing::ClaveEstacion(), clave);
        std::string tc = "FC";
        ASSERT_TRUE(Uno(tc, kA));
        ASSERT_TRUE(Uno(tc, kB));
        EXPECT_EQ(V("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE Usuario = '" + Escapa(clave) + "'"),
                  std::to_string(Filas(kB, "ID").size()));
        EXPECT_EQ(Preparados(Escapa(clave)), std::set<std::string>{"FC  |000100004513B|0"});
    }
}

TEST_P(Preparacion, RechazaListasYComplementosMalEscritosSinTocarNada) {
    std::string tc = "FC";
    // Puts rows of this station in the table, so a refusal that came after the clearing would
    // show.
    ASSERT_TRUE(Uno(tc, kA));
    const std::string antes = Tabla();
    struct Caso {
        std::string compD, compH, ids, lista;
    };
    // One field is wrong at a time. IDs must be plain digits with one comma between each two, so
    // signs, semicolons and letters are refused; voucher numbers must each be quoted and separated
    // by a comma; a complement must be a whole number. A list holding just a blank or a comma
    // counts as a bad list, not as no list.
    const std::vector<Caso> casos = {
        {"0", "", "1;2", ""},
        {"0", "", "1,,2", ""},
        {"0", "", "1, x", ""},
        {"0", "", "-1", ""},
        {"0", "", "1) OR (1=1", ""},
        {"0", "", "", "000100004512A"},
        {"0", "", "", "'000100004512A"},
        {"0", "", "", "'000100004512A' '000100004513B'"},
        {"0", "", "", "'a') OR 1=1 OR TC IN ('b'"},
        {"0", "", "", ","},
        {"0", "", "", " "},
        {"x", "", "", ""},
        {"1.5", "", "", ""},
        {"", "", "", ""},
        {"0", "0 OR 1=1", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.compD + " / " + c.compH + " / " + c.ids + " / " + c.lista);
        platform::ui::ScriptedOperator op;
        platform::ui::OperatorGuard guardia(op);
        op.AnswerMsgBox(platform::ui::vbOK).TextContains("no es valida");
        tc = "FC";
        EXPECT_FALSE(GeneraAuxiliarComprobantes(tc, "", "", "", c.compD, 3, "", "", "", c.compH, c.ids, c.lista, "",
                                                false));
        // An empty Leftover means that the expected box was shown, an empty Unexpected that no
        // other was.
        EXPECT_THAT(op.Leftover(), IsEmpty());
        EXPECT_THAT(op.Unexpected(), IsEmpty());
        // Still two characters: a refused call hands back no padded type.
        EXPECT_EQ(tc, "FC");
        EXPECT_EQ(Tabla(), antes);
    }
}

// ---- Logo ----

TEST_P(Preparacion, ElLugarDelLogoSegunElTipo) {
    const std::string idNC = Id("NC", "000100000077A");
    Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA) VALUES ('000100000012R', 'RM', '1001')");
    const std::string idRM = Id("RM", "000100000012R");
    const auto pon = [&](const std::string& clave, const std::string& valor) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" + clave + "', '" + valor +
                "')");
    };
    struct Caso {
        std::string tc, ids, facturas, proforma, otros, izquierda, modo;
    };
    const std::vector<Caso> casos = {
        {"FC", "", "si", "NO", "NO", "NO", "CE"},
        {" nc ", "", "SI", "NO", "NO", "si", "IZ"},
        {"FCE", "", "NO", "SI", "SI", "SI", "NO"},
        {"NDFP", "", "NO", "SI", "NO", "NO", "CE"},
        {"OT", "", "SI", "SI", "NO", "SI", "NO"},
        {"OT", "", "NO", "NO", "SI", "SI", "IZ"},
        {"todo", idNC, "SI", "NO", "NO", "NO", "CE"},
        {"Todo", idRM, "NO", "NO", "SI", "SI", "NO"},
        {"TODO", "", "SI", "SI", "SI", "SI", "NO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tc + " " + c.ids + " -> " + c.modo);
        pon("PrintLogo_FC_NC_ND", c.facturas);
        pon("PrintLogo_Proforma", c.proforma);
        pon("PrintLogo_Otros", c.otros);
        pon("FORMULARIOS_LOGO_IZQUIERDA", c.izquierda);
        // Goes after the four writes and before ModoLogo, so that values from the previous case
        // don't answer.
        session::ReiniciaConfiguracion();
        EXPECT_EQ(printing::staging::ModoLogo(c.tc, c.ids), c.modo);
    }
}

// ---- Heading blocks ----

TEST_P(Preparacion, ElBloqueDeTituloTieneElTituloEnElMedio) {
    // The title sits at index n / 2, so an even count leaves the extra row above: 4 gives two
    // rows, the title and one more. Anything below 2, negatives included, still gives the title.
    const std::vector<std::pair<int, std::vector<std::string>>> casos = {
        {-2, {"M|Tareas"}},
        {0, {"M|Tareas"}},
        {1, {"M|Tareas"}},
        {2, {"3|<null>", "M|Tareas"}},
        {3, {"3|<null>", "M|Tareas", "3|<null>"}},
        {4, {"3|<null>", "3|<null>", "M|Tareas", "3|<null>"}},
        {5, {"3|<null>", "3|<null>", "M|Tareas", "3|<null>", "3|<null>"}},
    };
    for (const auto& [n, esperado] : casos) {
        SCOPED_TRACE(n);
        // AgregaTituloSeccion is called here without the full staging call that clears the
        // station, so the rows of the previous case have to go first.
        Ejecuta("DELETE FROM AUX_MV_CPTE");
        printing::staging::Preparacion p;
        p.estacion = Estacion();
        p.tc = "FC  ";
        p.filasTitulo = static_cast<int16_t>(n);
        p.cpte.clave = kA;
        p.cpte.complemento = "2";
        p.tituloSeccion = "Tareas";
        printing::staging::AgregaTituloSeccion(p);
        EXPECT_EQ(Filas(kA, "Tipo, Seccion"), esperado);
        // Every row of the block carries the voucher's four key values.
        EXPECT_EQ(V("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TC = 'FC' AND IdComplemento = 2"),
                  std::to_string(esperado.size()));
    }
}

// ---- Observation rows ----

TEST_P(Preparacion, FilasDeObservacionesDeEncabezadoYPie) {
    struct Caso {
        const char* nombre;
        std::vector<std::string> observaciones;  // "EN:texto" in SECUENCIA order
        std::string filtro;
        std::vector<std::string> filas;  // Tipo|Encabezado|PieDePagina
    };
    // The first row has the heading and no footer; a footer adds a second row that repeats the
    // heading. Without a heading observation a '.' takes its place in both. SECUENCIA decides
    // between two headings, but a footer stored before the heading still comes after it. With a
    // task filter there are no observation rows at all.
    const std::vector<Caso> casos = {
        {"sin observaciones", {}, "", {"|.|<null>"}},
        {"encabezado", {"EN:Entregar por la tarde"}, "", {"|Entregar por la tarde|<null>"}},
        {"encabezado con apostrofo y pie", {"PP:Sin cambio", "EN:Retira D'Angelo"}, "",
         {"|Retira D'Angelo|<null>", "|Retira D'Angelo|Sin cambio"}},
        {"dos encabezados: el primero", {"EN:primero", "EN:segundo"}, "", {"|primero|<null>"}},
        {"pie sin encabezado", {"PP:Gracias por su compra"}, "", {"|.|<null>", "|.|Gracias por su compra"}},
        {"pie con apostrofo", {"PP:Pagar en 30 d'as"}, "", {"|.|<null>", "|.|Pagar en 30 d'as"}},
        // Only the heading of the task's (empty) diary.
        {"filtro de tarea: ninguna", {"EN:encabezado", "PP:pie"}, "  7",
         {"3|<null>|<null>", "M|<null>|<null>", "3|<null>|<null>"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta("DELETE FROM V_MV_CPTE_Observ WHERE IDCOMPROBANTE = '000100004514A'");
        int secuencia = 0;
        for (const std::string& o : c.observaciones)
            Ejecuta("INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, Observacion) "
                    "VALUES ('FC', '000100004514A', 0, " + std::to_string(++secuencia) + ", '" + o.substr(0, 2) +
                    "', '" + Escapa(o.substr(3)) + "')");
        std::string tc = "FC";
        ASSERT_TRUE(Uno(tc, "000100004514A", false, c.filtro));
        EXPECT_EQ(Filas("000100004514A", "Tipo, Encabezado, PieDePagina"), c.filas);
    }
}

// ---- Header values ----

TEST_P(Preparacion, ValoresDeCabeceraDelComprobante) {
    // These two rows exist to be ignored: FCE and RM vouchers must end without a CAE although a
    // row with their type and number is there.
    Ejecuta("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE) VALUES "
            "('FCE', '000100004512A', 1, '99999999999999')");
    Ejecuta("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE) VALUES "
            "('RM', '000100004512A', 1, '88888888888888')");
    const auto fila = [](ado::Value moneda, ado::Value importe, ado::Value codigo = ado::Value(ado::Value::Null)) {
        return database::FilaLeida{{"IDCOMPROBANTE", std::string(kA)},
                                   {"Moneda", moneda},
                                   {"Importe", importe},
                                   {"CodCpteAfip", codigo},
                                   {"UNEGOCIO", std::string("   1")}};
    };
    const ado::Value mil = ado::Currency::FromRaw(15002500);  // 1500,25
    struct Caso {
        const char* nombre;
        std::string tc;
        database::FilaLeida fila;
        std::string cae, moneda, letras;
        bool fce;
    };
    // A null currency becomes 1 and 0 stays 0, both worded in Pesos. Currency 4 has no row in
    // ta_monedas and loses just the name. A null amount reads as zero in pesos but gives no words
    // in currency 2, nor does a currency that isn't a number. esFCE is true with codes 201, 202
    // and 213 but false with 204 and 209, so lying between 201 and 213 isn't enough.
    const std::vector<Caso> casos = {
        {"FC electronica, pesos", "FC  ", fila("1", mil, 1), "74102938475612", "1",
         "un mil quinientos Pesos con 25/100", false},
        {"NC sin fila electronica, moneda 0", "NC  ", fila("0", mil, 201), "", "0",
         "un mil quinientos Pesos con 25/100", true},
        {"FCE: sin CAE", "FCE ", fila("", mil, 213), "", "1", "un mil quinientos Pesos con 25/100", true},
        {"RM: sin CAE, moneda nula", "RM  ", fila(ado::Value(ado::Value::Null), mil, 204), "", "1",
         "un mil quinientos Pesos con 25/100", false},
        {"moneda 2", "FC  ", fila("2", ado::Value(ado::Currency::FromInt(1250)), 209), "74102938475612", "2",
         "un mil doscientos cincuenta DOLARES con 00/100", false},
        {"moneda 4 sin fila en ta_monedas", "FC  ", fila("4", mil, 6), "74102938475612", "4",
         "un mil quinientos con 25/100", false},
        {"importe nulo en pesos", "ND  ", fila("1", ado::Value(ado::Value::Null), 202), "", "1",
         "cero Pesos con 00/100",
         true},
        {"importe nulo en moneda 2", "ND  ", fila("2", ado::Value(ado::Value::Null), 0), "", "2", "", false},
        {"moneda que no es un numero", "ND  ", fila("US", mil, 0), "", "US", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        printing::staging::Comprobante cpte;
        printing::staging::ValoresCabecera(c.fila, c.tc, cpte);
        EXPECT_EQ(cpte.cae, c.cae);
        EXPECT_EQ(cpte.moneda, c.moneda);
        EXPECT_EQ(cpte.importeEnLetras, c.letras);
        EXPECT_EQ(cpte.esFCE, c.fce);
    }
}

// The amount in words, the header observation and the payment form reach
// every row of the voucher, with their leading blank and apostrophes.
TEST_P(Preparacion, ImporteEnLetrasYFormaDePagoEnTodasLasFilas) {
    std::string tc = "FC";
    ASSERT_TRUE(Uno(tc, kA));
    const std::string forma = "Contado o transferencia a la cuenta 0123/4 del Banco Municipal de Rosario";
    const std::string letras = " ciento ochenta y cuatro mil quinientos veinte Pesos con 50/100";
    // Invoice A stages two rows, and both must hold the same three values: writing them to the
    // first alone would fail.
    EXPECT_THAT(Filas(kA, "Tipo, IMPORTEENLETRAS, FormaDePago, Encabezado"),
                ElementsAre("|" + letras + "|" + forma + "|Entregar en deposito de calle Mitre 1450, de 8 a 12 hs.",
                            "|" + letras + "|" + forma + "|Entregar en deposito de calle Mitre 1450, de 8 a 12 hs."));

    const std::string largo(260, 'x');
    struct Caso {
        const char* nombre;
        std::string preparar;
        std::string forma;
    };
    // A missing row, a blank text and a missing UNEGOCIO end in null, not in an empty text. Other
    // texts are trimmed and cut at 250 characters, so the last ten of largo go, and apostrophes
    // are kept.
    const std::vector<Caso> casos = {
        {"sin fila de la unidad", "DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'FormaDePago_UN_1'", "<null>"},
        {"texto vacio", "UPDATE TA_CONFIGURACION SET VALORAUX = '   ' WHERE CLAVE = 'FormaDePago_UN_1'", "<null>"},
        {"con apostrofo", "UPDATE TA_CONFIGURACION SET VALORAUX = ' 30 d''as fecha factura ' WHERE CLAVE = "
                          "'FormaDePago_UN_1'",
         "30 d'as fecha factura"},
        {"mas de 250 caracteres", "UPDATE TA_CONFIGURACION SET VALORAUX = '" + largo + "' WHERE CLAVE = "
                                  "'FormaDePago_UN_1'",
         std::string(250, 'x')},
        {"sin unidad de negocio", "UPDATE V_MV_CPTE SET UNEGOCIO = NULL", "<null>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Restores the setting and, below, UNEGOCIO before every case, since preparar may delete,
        // change or null them.
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'FormaDePago_UN_1'");
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'FormaDePago_UN_1', "
                "'SI', 'Contado')");
        // Stored with three leading blanks, which must be dropped to arrive at the key
        // FormaDePago_UN_1.
        Ejecuta("UPDATE V_MV_CPTE SET UNEGOCIO = '   1'");
        Ejecuta(c.preparar);
        tc = "FC";
        ASSERT_TRUE(Uno(tc, kB));
        const auto filas = Filas(kB, "FormaDePago");
        ASSERT_THAT(filas, testing::Not(IsEmpty()));
        EXPECT_THAT(filas, testing::Each(c.forma));
    }
}

// ---- All or nothing ----

// A refusal at each statement of a two-voucher call in turn: the table as it
// was (the station's earlier rows included), one box after the rollback, the
// call false. The last run, whose fault no longer fires, stages.
TEST_P(Preparacion, UnaSentenciaRechazadaDeshaceTodaLaLlamada) {
    ASSERT_TRUE(Lista("'" + std::string(kA) + "'"));
    Ejecuta("INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, Observacion) "
            "VALUES ('FC', '000100004513B', 0, 2, 'PP', 'Pie')");
    const std::string antes = Tabla();
    int fallidas = 0;
    // n moves the fault one statement further on each pass, until a call finishes without reaching
    // it; 100 is a ceiling.
    for (int n = 0; n < 100; ++n) {
        SCOPED_TRACE("sentencia " + std::to_string(n));
        platform::ui::ScriptedOperator op;
        platform::ui::OperatorGuard guardia(op);
        op.AnswerMsgBox(platform::ui::vbAbort);
        faults::FailStatement(db_.path(), n, 547);
        // With two vouchers, a failure in the second also has to undo the rows of the first.
        const bool preparado = Lista("'" + std::string(kA) + "','" + kB + "'");
        // Still pending means that the call ended before reaching statement n, so it must have
        // succeeded and the scripted box is left unused.
        if (faults::StatementFaultPending(db_.path())) {
            EXPECT_TRUE(preparado);
            EXPECT_THAT(op.Leftover(), testing::SizeIs(1));
            EXPECT_EQ(Preparados(), (std::set<std::string>{"FC  |000100004512A|0", "FC  |000100004512A|1",
                                                           "FC  |000100004513B|0"}));
            break;
        }
        ++fallidas;
        EXPECT_FALSE(preparado);
        EXPECT_THAT(op.Unexpected(), IsEmpty());
        EXPECT_THAT(op.Leftover(), IsEmpty());
        // Stops on a difference, because the next passes compare against the same dump.
        ASSERT_EQ(Tabla(), antes);
        EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
        EXPECT_THAT(session::gParesCampoValor(), IsEmpty());
    }
    // Keeps the test from passing when the loop ends after a few statements, with the later ones
    // untried.
    EXPECT_GT(fallidas, 15);
}

TEST_P(Preparacion, ReintentarVuelveAPrepararTodo) {
    op_.AnswerMsgBox(platform::ui::vbRetry).TextContains("547");
    // Statement 9 falls inside the call, as the test above counts more than 15 that can fail. The
    // fault fires once, so the retry gets through.
    faults::FailStatement(db_.path(), 9, 547);
    EXPECT_TRUE(Lista("'" + std::string(kA) + "','" + kB + "'"));
    // Without this the test could pass with no failure to retry.
    EXPECT_FALSE(faults::StatementFaultPending(db_.path()));
    EXPECT_EQ(Preparados(),
              (std::set<std::string>{"FC  |000100004512A|0", "FC  |000100004512A|1", "FC  |000100004513B|0"}));
    // A retry that resumed midway could leave rows without the heading, so each row of the second
    // voucher is checked for it.
    const auto filas = Filas(kB, "Tipo, Encabezado");
    ASSERT_THAT(filas, testing::Not(IsEmpty()));
    EXPECT_EQ(filas.front(), "|Retira Sr. O'Connor con DNI");
    EXPECT_THAT(filas, testing::Each(testing::EndsWith("|Retira Sr. O'Connor con DNI")));
}

INSTANTIATE_TEST_SUITE_P(Entornos, Preparacion, stagingtest::kEntornos, stagingtest::NombreEntorno);

}  // namespace
