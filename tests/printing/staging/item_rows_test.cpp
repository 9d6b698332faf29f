// The item rows of a staged voucher: their columns and the IVA rules of the
// printed prices, the lots with their import dispatch, the dispatch and lot
// list rows, the pending lines of the order a delivery note came from, and
// nothing of the call left when one of those statements is refused. On the
// embedded back end and through the SQLite ODBC driver, in the C and es_AR
// locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/operator.h"
#include "platform/util/regional.h"
#include "printing/staging/voucher_staging.h"
#include "session/config_fixture.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "session/statement_builder.h"
#include "printing/staging/staged_rows.h"
#include "support/env_guard.h"

namespace {

namespace faults = ado::sqlite_faults;
using printing::GeneraAuxiliarComprobantes;
using testing::ElementsAre;

// Fixture for the item row tests. The usual order is Cabecera for the voucher's header, Linea for
// its lines, Uno to stage it and Filas to read the staged rows back as text, columns joined by
// bars and nulls written as <null>. Settings made with PonCfg have to come before Uno.
class FilasDeArticulos : public stagingtest::ConComprobantes {
protected:
    // A line: article, description, amounts and the lot and quantity lists.
    void Linea(const std::string& tc, const std::string& cpte, int sec, const std::string& art,
               const std::string& desc, const std::string& imp, const std::string& sinIva, const std::string& alic,
               const std::string& total, const std::string& lotes = "NULL", const std::string& cant = "NULL",
               const std::string& mas = "", const std::string& masValores = "") {
        // The arguments are pasted into the statement as they come. A description needs its
        // apostrophes doubled, amounts are bare numbers, and lotes and cant bring their own quotes
        // or the word NULL. The quantity list is stored in Nro_Serie, beside the lots in Nro_Lote.
        // mas and masValores both start with a comma and must name as many columns as values.
        // Quantity 10, unit UN and complement 0 are fixed.
        Ejecuta("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, "
                "IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, Nro_Lote, Nro_Serie, PorcDto, Impuestos, "
                "ControladoPor, CantidadUd, IdUnidadBase, Equiv_UDBase, CANTIDAD_ORIGEN" + mas + ") VALUES ('" + tc +
                "', '" + cpte + "', 0, '" + art + "', " + std::to_string(sec) + ", '" + desc + "', 'UN', 10, " + imp +
                ", " + sinIva + ", " + alic + ", " + total + ", " + lotes + ", " + cant +
                ", 0, 0, 0, 10, 'UN', 1, 10" + masValores + ")");
    }

};

// The order of these 22 columns is the order of the fields in the expected texts, so a column
// added or moved here shifts those strings. A value holding bars of its own looks like extra
// fields when read back.
constexpr const char* kCols =
    "Tipo, IDARTICULO, Columna1, Columna2, Columna3, Columna4, Columna5, Columna6, Columna7, Columna8, Columna9, "
    "Columna10, Columna11, Columna12, Columna13, Columna14, Columna15, CANTIDAD_ORIGEN, COLUMNA16, COLUMNA17, "
    "PieDePagina, Seccion";

// Traces one line through the full column list: price 100 equals the price without IVA, so 21% is
// added and Columna5 becomes 121.00, the total 1000 becomes 1210.00, and Columna7 keeps 100.00.
TEST_P(FilasDeArticulos, ElEjemploDeUnaFacturaB) {
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, CodigoArtProveedor) "
            "VALUES ('A100', 'Tuerca 1/2', 'UN', 'P-77')");
    Cabecera("FC", "000100001234B");
    Linea("FC", "000100001234B", 1, "A100", "Tuerca 1/2", "100", "100", "21", "1000");
    ASSERT_TRUE(Uno("FC", "000100001234B"));
    const std::vector<std::string> filas = Filas("000100001234B", kCols, " AND Tipo <> ''");
    ASSERT_EQ(filas.size(), 2u);
    // The heading row fills Tipo and Seccion and leaves the 20 columns between them null, not
    // empty.
    EXPECT_EQ(filas[0], "M|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|"
                        "<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|Insumos - Materiales Utilizados - "
                        "Productos");
    // The article code is padded on the right to 25 characters in IDARTICULO but plain in
    // Columna1. The line's NULL lot and series come out as empty texts in Columna8 and Columna9,
    // while Seccion stays null on an item row. P-77 is taken from the article's own row.
    EXPECT_EQ(filas[1], "IN|A100" + std::string(21, ' ') + "|A100|Tuerca 1/2|UN|10|" + Dec("121.00|1210.00|100.00") + "|||0|0|0|10|UN|1|10|"
                        "Tuerca 1/2|21|P-77|<null>");
}

TEST_P(FilasDeArticulos, ElIvaSeSumaSoloDondeLasReglasLoPiden) {
    struct Caso {
        const char* nombre;
        std::string tc, letra, roba, condicion, imp, sinIva, alic;
        std::string precio, total;  // Columna5 and Columna6; Columna7 always the stored amount without IVA
    };
    // In FC and NC with letter B the tax is added when the price equals the price without IVA and
    // the rate is not 0: at 10.5, 100 gives 110.50 and 1000 gives 1105.00. A price of 121 against
    // 100 already holds the tax, so the total stays 1000.00 too. FP and NCFP add it under the same
    // test when RobaIvaProforma is SI and the customer's condition is 1, blanks and case aside.
    const std::vector<Caso> casos = {
        {"factura B, precio sin IVA", "FC", "B", "NO", "", "100", "100", "21", "121.00", "1210.00"},
        {"nota de credito B al 10.5", "NC", "B", "NO", "", "100", "100", "10.5", "110.50", "1105.00"},
        {"factura B, precio con IVA", "FC", "B", "NO", "", "121", "100", "21", "121.00", "1000.00"},
        {"factura B, tasa 0", "FC", "B", "NO", "", "100", "100", "0", "100.00", "1000.00"},
        {"nota de debito B", "ND", "B", "NO", "", "100", "100", "21", "100.00", "1000.00"},
        {"factura A", "FC", "A", "NO", "", "100", "100", "21", "100.00", "1000.00"},
        {"proforma, clave y responsable", "FP", "A", "SI", "1", "100", "100", "21", "121.00", "1210.00"},
        {"proforma de credito", "NCFP", "A", "si", " 1 ", "100", "100", "21", "121.00", "1210.00"},
        {"proforma de debito, otro cliente", "NDFP", "A", "SI", "5", "100", "100", "21", "100.00", "1000.00"},
        {"proforma B sin la clave", "FP", "B", "NO", "1", "100", "100", "21", "100.00", "1000.00"},
        {"proforma, precio con IVA", "FP", "A", "SI", "1", "121", "100", "21", "121.00", "1000.00"},
        {"proforma, tasa 0", "FP", "A", "SI", "1", "100", "100", "0", "100.00", "1000.00"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PonCfg("RobaIvaProforma", c.roba);
        // Pads the case number to four digits and ends with the letter, so case 3 is
        // 000199990003B. A number of its own per case keeps Filas from reading the rows of an
        // earlier one.
        const std::string cpte = "00019999" + std::string(4 - std::to_string(n).size(), '0') + std::to_string(n) + c.letra;
        ++n;
        // The extra column and its value both begin with a comma because they are appended to the
        // header's own lists.
        Cabecera(c.tc, cpte, ", CondicionIva", ", '" + c.condicion + "'");
        Linea(c.tc, cpte, 1, "A100", "Tuerca", c.imp, c.sinIva, c.alic, "1000");
        ASSERT_TRUE(Uno(c.tc, cpte));
        EXPECT_THAT(Filas(cpte, "Columna5, Columna6, Columna7", " AND Tipo = 'IN'"),
                    ElementsAre(Dec(c.precio + "|" + c.total + "|100.00")));
    }
}

TEST_P(FilasDeArticulos, LotesConSuDespachoYLaListaDelComprobante) {
    Ejecuta("INSERT INTO stk_despachos (NroLote, ControladoPor, Descripcion) VALUES (' L5 ', 'C-9', 'CHINA')");
    Ejecuta("INSERT INTO stk_despachos (NroLote, ControladoPor, Descripcion) VALUES ('L6', '', 'BRASIL')");
    Ejecuta("INSERT INTO stk_despachos (NroLote, ControladoPor, Descripcion) VALUES ('L7', 'D''Amico', '')");
    Ejecuta("INSERT INTO stk_despachos (NroLote, ControladoPor, Descripcion) VALUES ('L8', 'C-1', 'URUGUAY')");
    // Both texts are NULL here, which has to print as empty: the expected 'XX' row is "L9 -
    // Orig." and the item shows plain L9.
    Ejecuta("INSERT INTO stk_despachos (NroLote, ControladoPor, Descripcion) VALUES ('L9', NULL, NULL)");
    const std::string cpte = "000100007777A";
    Cabecera("FC", cpte);
    // Lots and quantities pair by position, L5 with 3 and L1 with 2. With two counted lots the
    // line prints "L5 L1" and no dispatch text, although L5 has a dispatch.
    Linea("FC", cpte, 1, "A1", "O''Brien", "1", "1", "21", "1", "'|L5|L1|'", "'|3|2|'");  // both counted
    Linea("FC", cpte, 2, "A2", "Sin lote", "1", "1", "21", "1");
    Linea("FC", cpte, 3, "A3", "Cantidad 0", "1", "1", "21", "1", "'|L2|'", "'|0|'");  // the raw text
    Linea("FC", cpte, 4, "A4", "Sin cantidades", "1", "1", "21", "1", "'L8'");           // raw, with its XX row
    Linea("FC", cpte, 5, "A5", "Otra vez", "1", "1", "21", "1", "'L8'");                 // no second XX row
    Linea("FC", cpte, 6, "A6", "Solo origen", "1", "1", "21", "1", "'|L6|'", "'|1|'");
    Linea("FC", cpte, 7, "A7", "Solo control", "1", "1", "21", "1", "'|L7|'", "'|1|'");
    // Sixty characters go in and fifty come out, both in the item's Columna8 and in the lot list.
    Linea("FC", cpte, 8, "A8", "Largo", "1", "1", "21", "1", "'|" + std::string(60, 'X') + "|'", "'|1|'");
    Linea("FC", cpte, 9, "A9", "Despacho vacio", "1", "1", "21", "1", "'|L9|'", "'|1|'");
    ASSERT_TRUE(Uno("FC", cpte));
    // A single counted lot gets its origin or control appended (L6, L7). The 'XX' rows follow the
    // lines that print a bare lot having a dispatch, L8 and L9, and L8 gets one although two lines
    // carry it. The 'ZZ' row joins the counted lots of the lines with a blank: A2 to A5 count
    // none, which leaves five blanks between L1 and L6. Raw lots such as L8 stay out of it.
    EXPECT_THAT(Filas(cpte, "Tipo, Columna2, Columna8, Seccion, IdComplemento", " AND Tipo IN ('IN', 'XX', 'ZZ')"),
                ElementsAre("IN|O'Brien|L5 L1|<null>|0", "IN|Sin lote||<null>|0", "IN|Cantidad 0||L2||<null>|0",
                            "IN|Sin cantidades|L8|<null>|0", "XX|<null>|<null>|L8 - C-1 Orig.URUGUAY|0",
                            "IN|Otra vez|L8|<null>|0", "IN|Solo origen|L6/Orig.BRASIL|<null>|0",
                            "IN|Solo control|L7 /D'Amico|<null>|0",
                            "IN|Largo|" + std::string(50, 'X') + "|<null>|0", "IN|Despacho vacio|L9|<null>|0",
                            "XX|<null>|<null>|L9 -  Orig.|0",
                            "ZZ|<null>|<null>|L5 L1     L6 L7 " + std::string(50, 'X') + " L9|0"));
    // The second copy of the description must also come back with a single apostrophe.
    EXPECT_THAT(Filas(cpte, "Columna16", " AND Tipo = 'IN' AND Columna1 = 'A1'"), ElementsAre("O'Brien"));
}

TEST_P(FilasDeArticulos, LasLineasPendientesDelPedidoSiguenALasDelRemito) {
    // The order's pending lines are added when RETAIL is SI; the cases further down show that NO
    // leaves them out.
    PonCfg("RETAIL", "SI");
    ASSERT_TRUE(Uno("RM", "000100000305X"));
    // Pending lines come after the delivery note's own, under a second heading. They print 0 as
    // quantity, and CANTIDAD_ORIGEN holds what was ordered, 40 for article 6.
    EXPECT_THAT(Filas("000100000305X", "Tipo, Columna1, Columna4, Columna5, CANTIDAD_ORIGEN, Seccion",
                      " AND Tipo <> ''"),
                ElementsAre("M|<null>|<null>|<null>|<null>|Insumos - Materiales Utilizados - Productos",
                            "IN|5|25|" + Dec("5082.00") + "|25|<null>", "IN|6|15|" + Dec("6776.00") + "|40|<null>",
                            "M|<null>|<null>|<null>|<null>|Insumos - Materiales Utilizados - Productos (Sin Preparacion)",
                            "IN|6|0|" + Dec("6776.00") + "|40|<null>"));

    // A pending row's values: apostrophes kept, bars out of lot and series, the
    // ordered quantity with a point.
    Ejecuta("UPDATE V_MV_CPTEINSUMOS SET DESCRIPCION = 'ALAMBRE O''HIGGINS', Nro_Lote = '12|34', Nro_Serie = '|S1|S2|', "
            "CANTIDAD = 2.5, ControladoPor = 1.5 WHERE TC = 'NP' AND SECUENCIA = 2");
    // Stages the same voucher again. The single row expected below also requires that the rows of
    // the first call are gone.
    ASSERT_TRUE(Uno("RM", "000100000305X"));
    // Columna4 = '0' picks out the pending line. Its CANTIDAD_ORIGEN follows the order line's new
    // quantity 2.5, while the total stays at the stored 271040.00, which is 40 times 6776.00.
    // Unlike the note's own lines, a pending one leaves COLUMNA16, COLUMNA17 and PieDePagina null.
    EXPECT_THAT(Filas("000100000305X", kCols, " AND Tipo = 'IN' AND Columna4 = '0'"),
                ElementsAre("IN|" + std::string(24, ' ') + "6|6|ALAMBRE O'HIGGINS|KG|0|" +
                            Dec("6776.00|271040.00|5600.00") + "|1234|S1S2|0|0|" + Dec("1.5") +
                            "|40|KG|1|2.5|<null>|<null>|<null>|<null>"));

    struct Caso {
        const char* nombre;
        std::string retail, origen, tcOrigen;
        size_t filas;  // rows other than the voucher's own header and lines
    };
    // An order with a header and no lines, for the case that must add nothing, not even the second
    // heading.
    Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, FECHA) VALUES ('000100000211X', 'NP', '20240313')");
    // origen and tcOrigen are SQL text, so they hold their quotes or NULL. An order that has lines
    // but none pending still adds the heading, hence 1; one pending line makes 2. The type 'np' in
    // lower case must count as an order.
    const std::vector<Caso> casos = {
        {"sin RETAIL", "NO", "'000100000210X'", "'NP'", 0},
        {"sin origen", "SI", "NULL", "'NP'", 0},
        {"origen que no es pedido", "SI", "'000100000210X'", "'PR'", 0},
        {"pedido sin lineas", "SI", "'000100000211X'", "'NP'", 0},
        {"nada pendiente: solo el titulo", "SI", "'000100000210X'", "'NP'", 1},
        {"una pendiente", "SI", "'000100000210X'", "'np'", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PonCfg("RETAIL", c.retail);
        Ejecuta("DELETE FROM VT_V_MV_Insumos_NPPendiente");
        // The expected count doubles as the switch: the last case alone gets a pending row, and
        // the others run with the table emptied above.
        if (c.filas == 2)
            Ejecuta("INSERT INTO VT_V_MV_Insumos_NPPendiente VALUES ('NP', '000100000210X', '                        5')");
        Ejecuta("UPDATE V_MV_CPTE SET ComprobanteOrigen = " + c.origen + ", TcOrigen = " + c.tcOrigen +
                " WHERE TC = 'RM'");
        ASSERT_TRUE(Uno("RM", "000100000305X"));
        // The 3 are the note's own heading and its two item lines.
        EXPECT_EQ(Filas("000100000305X", "Tipo", " AND Tipo <> ''").size(), 3 + c.filas);
    }
}

TEST_P(FilasDeArticulos, EntregadoEnMostradorMaderaYCodigoDeProveedor) {
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, CodigoArtProveedor) "
            "VALUES ('A100', 'Tuerca 1/2', 'UN', ' P-77 ')");
    struct Caso {
        const char* nombre;
        std::string clave, entregado, articulo;
        bool maderera;
        std::string fila;  // Columna2, COLUMNA16, COLUMNA17, PieDePagina
    };
    // A delivered quantity above 0 with the key set is appended to Columna2, with a decimal point
    // in either locale, and COLUMNA16 keeps the bare description. An article without a row gives
    // an empty supplier code, while the maderera case gives null and takes COLUMNA16 and COLUMNA17
    // from Ud_Pr and Importe_Ud.
    const std::vector<Caso> casos = {
        {"entregado 2,5", "SI", "2.5", "A100", false, "Tuerca 1/2 *** ENTREGADO : 2.5 ***|Tuerca 1/2|21|P-77"},
        {"entregado 0", "SI", "0", "A100", false, "Tuerca 1/2|Tuerca 1/2|21|P-77"},
        {"sin la clave", "NO", "3", "A100", false, "Tuerca 1/2|Tuerca 1/2|21|P-77"},
        {"articulo sin fila", "NO", "0", "Z999", false, "Tuerca 1/2|Tuerca 1/2|21|"},
        {"maderera", "NO", "0", "A100", true, "Tuerca 1/2|PIE|1.5|<null>"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PonCfg("entregado_mostrador", c.clave);
        // This is a global, so it is set on each pass, or a case would inherit the value of the
        // one before.
        session::gMaderera = c.maderera;
        const std::string cpte = "00018888000" + std::to_string(n++) + "A";
        Cabecera("FC", cpte);
        Linea("FC", cpte, 1, c.articulo, "Tuerca 1/2", "100", "121", "21", "1000", "NULL", "NULL",
              ", EntregadoMOstrador, Ud_Pr, Importe_Ud", ", " + c.entregado + ", 'PIE', 1.5");
        ASSERT_TRUE(Uno("FC", cpte));
        EXPECT_THAT(Filas(cpte, "Columna2, COLUMNA16, COLUMNA17, PieDePagina", " AND Tipo = 'IN'"),
                    ElementsAre(c.fila));
    }
}

TEST_P(FilasDeArticulos, TituloTareaYNotaDeCredito) {
    Cabecera("PR", "000100000001A");
    Linea("PR", "000100000001A", 1, "A1", "Caño", "1", "1", "21", "1");
    ASSERT_TRUE(Uno("PR", "000100000001A"));
    EXPECT_THAT(Filas("000100000001A", "Seccion", " AND Tipo = 'M'"),
                ElementsAre("Insumos - Materiales a Utilizar - Productos"));

    Cabecera("OT", "000100000002A");
    Linea("OT", "000100000002A", 1, "A1", "Caño", "1", "1", "21", "1");
    std::string tc = "OT";
    // The number is passed in parts that join to 000100000002A. The "7" selects one task, and with
    // it the line stored above yields neither an item row nor the materials heading.
    ASSERT_TRUE(GeneraAuxiliarComprobantes(tc, "0001", "00000002", "A", "0", 1, "", "", "", "", "", "", "7", false));
    EXPECT_THAT(Filas("000100000002A", "Tipo, Seccion", " AND Tipo IN ('M', 'IN', 'ZZ')"),
                ElementsAre("M|Detalles de Tareas a Realizar"));  // the filtered task's diary heading only

    Cabecera("FC", "000100000003A");  // no lines: no heading either
    ASSERT_TRUE(Uno("FC", "000100000003A"));
    EXPECT_THAT(Filas("000100000003A", "Tipo", " AND Tipo <> ''"), testing::IsEmpty());

    // A credit note lists the line's lots as written, quantities aside.
    Cabecera("NC", "000100000004A");
    // The lot with quantity 0 is dropped from the item row, which prints L2, but the 'ZZ' row
    // keeps the whole text "|L1|L2|".
    Linea("NC", "000100000004A", 1, "A1", "Caño", "1", "1", "21", "1", "'|L1|L2|'", "'|0|4|'");
    ASSERT_TRUE(Uno("NC", "000100000004A"));
    EXPECT_THAT(Filas("000100000004A", "Tipo, Columna8, Seccion", " AND Tipo IN ('IN', 'ZZ')"),
                ElementsAre("IN|L2|<null>", "ZZ|<null>||L1|L2|"));
}

TEST_P(FilasDeArticulos, UnaSentenciaRechazadaNoDejaNadaDeLaLlamada) {
    // The delivery note's first line with a lot whose dispatch is empty (an
    // 'XX' row), the lot list ('ZZ') and the order's pending line.
    PonCfg("RETAIL", "SI");
    Ejecuta("INSERT INTO stk_despachos (NroLote, ControladoPor, Descripcion) VALUES ('L9', NULL, NULL)");
    Ejecuta("UPDATE V_MV_CPTEINSUMOS SET Nro_Lote = '|L9|', Nro_Serie = '|25|' WHERE TC = 'RM' AND SECUENCIA = 1");
    // A row of another user that is there before the call. It is part of the snapshot below, so
    // undoing a failed call must leave it in place.
    Ejecuta("INSERT INTO AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento, Tipo) VALUES ('X|y', 'FC', 'z', 0, '')");
    const std::string antes = Tabla();
    int fallidas = 0;
    // Makes statement n of the call fail, one further on each pass, until n lies beyond the last
    // statement the call runs. The 60 is an upper bound that stops the loop if that point is not
    // reached.
    for (int n = 0; n < 60; ++n) {
        SCOPED_TRACE("sentencia " + std::to_string(n));
        platform::ui::ScriptedOperator op;
        platform::ui::OperatorGuard guardia(op);
        // Scripts the answer to the message box a refused statement may raise, so that the pass
        // does not wait for an operator.
        op.AnswerMsgBox(platform::ui::vbAbort);
        faults::FailStatement(db_.path(), n, 547);
        const bool preparado = Uno("RM", "000100000305X");
        // A fault still pending means the call ended before reaching statement n. That pass must
        // succeed, and it shows the order of the complete set: the 'XX' row after its line, 'ZZ'
        // after the note's lines, the order's line last.
        if (faults::StatementFaultPending(db_.path())) {
            EXPECT_TRUE(preparado);
            EXPECT_THAT(Filas("000100000305X", "Tipo, Columna4", " AND Tipo IN ('IN', 'XX', 'ZZ')"),
                        ElementsAre("IN|25", "XX|<null>", "IN|15", "ZZ|<null>", "IN|0"));
            break;
        }
        ++fallidas;
        EXPECT_FALSE(preparado);
        // Stops the test at the first difference, since the later passes compare with the same
        // snapshot and leftover rows would make them fail as well.
        ASSERT_EQ(Tabla(), antes);
        // A transaction left open would hold the next pass inside it, even with the table looking
        // unchanged.
        EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    }
    // At least nine statements must have been refused; otherwise the loop could end at once and
    // the test would pass having checked little.
    EXPECT_GT(fallidas, 8);
}

// The TEST_P bodies above run through this instantiation, once per value of kEntornos, and
// NombreEntorno supplies the suffix that tells the environments apart in the test names.
INSTANTIATE_TEST_SUITE_P(Entornos, FilasDeArticulos, stagingtest::kEntornos, stagingtest::NombreEntorno);

}  // namespace
