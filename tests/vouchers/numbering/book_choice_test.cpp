// The choice of a voucher book and the next number of its series.
#include <string>
#include <vector>

#include "numbering_fixture.h"
#include "platform/ui/operator.h"

namespace {

using numeraciontest::ConNumeracion;
using numeraciontest::Libro;
namespace num = vouchers::numeracion;
namespace ui = platform::ui;

// One row of the table that the Casos test walks: the books to store, the arguments of the call
// and what must come back. Rows are filled by position and nearly all fields are plain strings, so
// swapping two fields here still compiles and silently shifts every row. The last two fields have
// defaults, which lets a row stop at the notice.
struct CasoLibros {
    const char* nombre;
    // Each book is its type, book number, letters, business unit (nullptr for all units) and the
    // column assignments of its series.
    std::vector<Libro> libros;
    // Asked: type, branch, number, letter, voucher date, business unit.
    const char* tc;
    // Empty leaves the branch to the books and "0003" asks for that one. With a leading asterisk
    // it is a preference: "*0003" picks the book of branch 3, while "*0002", which no book has,
    // still gives the first book.
    const char* sucursal;
    const char* numero;
    // The asterisk form filters by the book's letters: "*A" skips a "B" book and takes the "AB"
    // one. Unlike the branch filter it has no fallback, so "*%" matches nothing and ends as if
    // there were no books.
    const char* letra;
    const char* fecha;
    const char* unidad;
    // Given back: branch, number, letter, last number, current book, flag.
    const char* sucursalSale;
    // The series' ULTIMO_NRO itself, padded to eight digits and not increased: a book at 150 gives
    // 00000150. A stored 0 gives 00000001.
    const char* numeroSale;
    const char* letraSale;
    // The series' NRO_HASTA, padded like the number, or "" when no book was chosen.
    const char* hastaSale;
    // The value of gTalonarioActual after the call; 0 means no book was chosen, because the test
    // sets it to 0 before each row.
    int talonario;
    // Expected true only where the chosen book has Modificanumeracion = 'SI'.
    bool modifica;
    // The used-up notice the operator is shown, "" for none.
    const char* aviso;
    const char* programa = "quendaril";
    const char* usuario = "ADMIN";
};


constexpr const char* kAgotadosFC =
    "Todos los talonarios del comprobante FC se encuentran utilizados, debe dar de alta un nuevo talonario para el "
    "comprobante FC";

// Both ways of being used up: book 1 stands exactly at its limit (10 of 10) and book 2 is past it
// (25 of 20). A series that has reached NRO_HASTA therefore no longer gives numbers.
const std::vector<Libro> kDosAgotados = {
    {"FC", 1, "AB", nullptr, "A_SUC_DEFAULT = 1, A_NRO_HASTA = 10, A_ULTIMO_NRO = 10"},
    {"FC", 2, "AB", nullptr, "A_SUC_DEFAULT = 3, A_NRO_HASTA = 20, A_ULTIMO_NRO = 25"},
};

// The four series stand at different numbers (5, 6, 50 and 60), so the number returned tells which
// book and which letter were read.
const std::vector<Libro> kSucursales1Y3 = {
    {"FC", 1, "AB", nullptr, "A_SUC_DEFAULT = 1, A_NRO_HASTA = 100, A_ULTIMO_NRO = 5, B_SUC_DEFAULT = 1, "
                             "B_NRO_HASTA = 100, B_ULTIMO_NRO = 6"},
    {"FC", 2, "AB", nullptr, "A_SUC_DEFAULT = 3, A_NRO_HASTA = 100, A_ULTIMO_NRO = 50, B_SUC_DEFAULT = 3, "
                             "B_NRO_HASTA = 100, B_ULTIMO_NRO = 60"},
};

// The same book under two types, so only the type can explain the difference: asked for X, FC
// answers from the A series (branch 1, number 12) and OT from the X series (branch 5, number 77).
const std::vector<Libro> kLibroABconX = {
    {"FC", 1, "AB", nullptr, "A_SUC_DEFAULT = 1, A_NRO_HASTA = 100, A_ULTIMO_NRO = 12, X_SUC_DEFAULT = 5, "
                             "X_NRO_HASTA = 100, X_ULTIMO_NRO = 77"},
    {"OT", 1, "AB", nullptr, "A_SUC_DEFAULT = 1, A_NRO_HASTA = 100, A_ULTIMO_NRO = 12, X_SUC_DEFAULT = 5, "
                             "X_NRO_HASTA = 100, X_ULTIMO_NRO = 77"},
};

// Book 1 has expired for B but not for A, so a check against the wrong letter's date would keep
// it. On 1 March it still gives 7; on 2 March the choice moves to book 2, at 40.
const std::vector<Libro> kVenceB = {
    {"FC", 1, "AB", nullptr, "B_SUC_DEFAULT = 1, B_NRO_HASTA = 100, B_ULTIMO_NRO = 7, VenceB = '20240301', "
                             "VenceA = '20991231'"},
    {"FC", 2, "AB", nullptr, "B_SUC_DEFAULT = 2, B_NRO_HASTA = 100, B_ULTIMO_NRO = 40"},
};

// The rows copy the book lists above while the program's statics are being built, which works
// because statics of one file are built in order of definition. In PrimeroAgotadoSegundoLibre book
// 1 is at 100 of 100 and is passed over, so book 2, at 150 of 200, gives 00000150 up to 00000200.
const CasoLibros kCasos[] = {
    {"SinLibros", {}, "FC", "", "", "A", "", "", "0001", "00000001", "X", "", 0, false, ""},
    {"PrimeroAgotadoSegundoLibre",
     {{"FC", 1, "A", nullptr, "A_SUC_DEFAULT = 1, A_NRO_HASTA = 100, A_ULTIMO_NRO = 100"},
      {"FC", 2, "A", nullptr, "A_SUC_DEFAULT = 1, A_NRO_HASTA = 200, A_ULTIMO_NRO = 150, Modificanumeracion = 'SI'"}},
     "FC", "", "", "A", "", "", "0001", "00000150", "A", "00000200", 2, true, ""},
    {"UltimoCeroDaElPrimero",
     {{"RM", 1, "R", nullptr, "R_SUC_DEFAULT = 2, R_NRO_HASTA = 500, R_ULTIMO_NRO = 0"}},
     "RM", "", "", "", "", "", "0002", "00000001", "R", "00000500", 1, false, ""},
    {"NullesComoCeroYSinNumeroEsAgotado",
     {{"RM", 1, "R", nullptr, "R_SUC_DEFAULT = NULL, R_NRO_HASTA = NULL, R_ULTIMO_NRO = NULL"}},
     "RM", "", "", "R", "", "", "", "", "R", "", 0, false,
     "Todos los talonarios del comprobante RM se encuentran utilizados, debe dar de alta un nuevo talonario para el "
     "comprobante RM"},
    // The date is read day first: 02/03/2024 is 2 March, past VenceB.
    {"VenceBVencido", kVenceB, "FC", "", "", "B", "02/03/2024", "", "0002", "00000040", "B", "00000100", 2, false,
     ""},
    {"VenceBElMismoDia", kVenceB, "FC", "", "", "B", "01/03/2024", "", "0001", "00000007", "B", "00000100", 1, false,
     ""},
    {"Sucursal0003SobreLa1", kSucursales1Y3, "FC", "0003", "", "A", "", "", "0003", "00000050", "A", "00000100", 2,
     false, ""},
    {"XDeUnLibroABParaFC", kLibroABconX, "FC", "", "", "X", "", "", "0001", "00000012", "A", "00000100", 1, false,
     ""},
    {"XDeUnLibroABParaOT", kLibroABconX, "OT", "", "", "X", "", "", "0005", "00000077", "X", "00000100", 1, false,
     ""},
    {"Unidad1ConLibrosDe2YDeTodas",
     {{"RM", 1, "R", "2", "R_SUC_DEFAULT = 2, R_NRO_HASTA = 100, R_ULTIMO_NRO = 3"},
      {"RM", 2, "R", nullptr, "R_SUC_DEFAULT = 7, R_NRO_HASTA = 100, R_ULTIMO_NRO = 4"}},
     "RM", "", "", "R", "", "1", "0007", "00000004", "R", "00000100", 2, false, ""},
    {"Unidad1ConLibroPropioPrimero",
     {{"RM", 1, "R", nullptr, "R_SUC_DEFAULT = 7, R_NRO_HASTA = 100, R_ULTIMO_NRO = 4"},
      {"RM", 2, "R", "1", "R_SUC_DEFAULT = 1, R_NRO_HASTA = 100, R_ULTIMO_NRO = 9"}},
     "RM", "", "", "R", "", "1", "0001", "00000009", "R", "00000100", 2, false, ""},
    {"SoloLibroDeUnidad2",
     {{"RM", 1, "R", "2", "R_SUC_DEFAULT = 2, R_NRO_HASTA = 100, R_ULTIMO_NRO = 3"}},
     "RM", "", "", "R", "", "1", "0002", "00000003", "R", "00000100", 1, false, ""},
    {"FiltroDeSucursalSinCoincidencia",
     {{"RM", 1, "R", nullptr, "A_SUC_DEFAULT = 1, R_SUC_DEFAULT = 1, R_NRO_HASTA = 100, R_ULTIMO_NRO = 3"},
      {"RM", 2, "R", nullptr, "A_SUC_DEFAULT = 3, R_SUC_DEFAULT = 3, R_NRO_HASTA = 100, R_ULTIMO_NRO = 8"}},
     "RM", "*0002", "", "R", "", "", "0001", "00000003", "R", "00000100", 1, false, ""},
    {"FiltroDeSucursalQueCoincide",
     {{"RM", 1, "R", nullptr, "A_SUC_DEFAULT = 1, R_SUC_DEFAULT = 1, R_NRO_HASTA = 100, R_ULTIMO_NRO = 3"},
      {"RM", 2, "R", nullptr, "A_SUC_DEFAULT = 3, R_SUC_DEFAULT = 3, R_NRO_HASTA = 100, R_ULTIMO_NRO = 8"}},
     "RM", "*0003", "", "R", "", "", "0003", "00000008", "R", "00000100", 2, false, ""},
    {"FiltroDeLetras",
     {{"RM", 1, "B", nullptr, "B_SUC_DEFAULT = 1, B_NRO_HASTA = 100, B_ULTIMO_NRO = 3"},
      {"RM", 2, "AB", nullptr, "A_SUC_DEFAULT = 4, A_NRO_HASTA = 100, A_ULTIMO_NRO = 8"}},
     "RM", "", "", "*A", "", "", "0004", "00000008", "A", "00000100", 2, false, ""},
    // A wildcard or an apostrophe asked as a letter is a letter like any other.
    {"FiltroDeLetrasConComodin",
     {{"RM", 1, "AB", nullptr, "A_SUC_DEFAULT = 4, A_NRO_HASTA = 100, A_ULTIMO_NRO = 8"}},
     "RM", "", "", "*%", "", "", "0001", "00000001", "X", "", 0, false, ""},
    {"FiltroDeLetrasConApostrofo",
     {{"RM", 1, "AB", nullptr, "A_SUC_DEFAULT = 4, A_NRO_HASTA = 100, A_ULTIMO_NRO = 8"}},
     "RM", "", "", "*'", "", "", "0001", "00000001", "X", "", 0, false, ""},
    {"TodosAgotadosSinNumero", kDosAgotados, "FC", "", "", "A", "", "", "", "", "A", "", 0, false, kAgotadosFC},
    {"TodosAgotadosConNumero", kDosAgotados, "FC", "0009", "00000099", "A", "", "", "0009", "00000099", "A", "", 0,
     false, kAgotadosFC},
    {"TodosAgotadosEnElProgramaDeStock", kDosAgotados, "FC", "", "", "A", "", "", "", "", "A", "", 0, false, "",
     "Drelkamor"},
    // A user's own branch and letter, the user's name holding an apostrophe.
    {"SucursalYLetraDelUsuario", kSucursales1Y3, "FC", "", "", "A", "", "", "0003", "00000060", "B", "00000100", 2,
     false, "", "quendaril", "O'HIGGINS"},
};

class EleccionDeTalonario : public ConNumeracion {};

// All rows share one database and the same globals, so each pass must set again whatever an
// earlier row may have changed. The checks are EXPECTs, so a failing row does not stop the ones
// after it.
TEST_P(EleccionDeTalonario, Casos) {
    // The doubled apostrophe is SQL's escape and stores O'HIGGINS. This user's sucot and letot win
    // over what is asked: the last row asks for letter A and no branch, and gets 0003 and B.
    Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Administrador, sucot, letot) "
            "VALUES ('O''HIGGINS', 'zt471ko', 0, '0003', 'B')");
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta("DELETE FROM V_TA_Cpte");
        // A call that chooses no book leaves this global alone, so without the reset a row
        // expecting 0 would see the previous row's book.
        num::gTalonarioActual = 0;
        Libros(c.libros);
        database::NombreEjecutable() = c.programa;
        database::gUsuarioSistema() = c.usuario;
        // The answer is queued before the call, and only for rows that expect a notice. A notice
        // that fails to appear shows up in Leftover, and one nobody expected in Unexpected.
        if (*c.aviso) op_.AnswerMsgBox(ui::vbOK).Text(c.aviso).Style(ui::vbOKOnly);

        // The call writes its results over its arguments, so each row works on fresh copies and
        // compares those same variables afterwards.
        std::string tc = c.tc, suc = c.sucursal, numero = c.numero, letra = c.letra, fecha = c.fecha,
                    unidad = c.unidad, hasta;
        bool modifica = false;
        num::Obtener_Nro_Comprobante_Contable(tc, suc, numero, letra, modifica, fecha, unidad, hasta);

        EXPECT_EQ(tc, c.tc);
        EXPECT_EQ(suc, c.sucursalSale);
        EXPECT_EQ(numero, c.numeroSale);
        EXPECT_EQ(letra, c.letraSale);
        EXPECT_EQ(hasta, c.hastaSale);
        EXPECT_EQ(num::gTalonarioActual, c.talonario);
        EXPECT_EQ(modifica, c.modifica);
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
        EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    }
}

// The current book keeps its value when a later call chooses none.
TEST_P(EleccionDeTalonario, ElLibroActualQuedaSiNoSeEligeOtro) {
    // Book number 4 differs both from the starting 0 and from the book's position in the list.
    Libros({{"RM", 4, "R", nullptr, "R_SUC_DEFAULT = 1, R_NRO_HASTA = 100, R_ULTIMO_NRO = 3"}});
    std::string tc = "RM", suc, numero, letra = "R", fecha, unidad, hasta;
    bool modifica = false;
    num::Obtener_Nro_Comprobante_Contable(tc, suc, numero, letra, modifica, fecha, unidad, hasta);
    EXPECT_EQ(num::gTalonarioActual, 4);
    std::string otro = "ZZ";
    // The first call left its own branch and number here; uncleared, they would be passed to the
    // second call as if asked for. With no books for ZZ, the number then comes back as 00000001.
    suc.clear();
    numero.clear();
    num::Obtener_Nro_Comprobante_Contable(otro, suc, numero, letra, modifica, fecha, unidad, hasta);
    EXPECT_EQ(numero, "00000001");
    EXPECT_EQ(num::gTalonarioActual, 4);
}

// A failing read goes to the error box under the routine's name; leaving it
// keeps what the arguments held.
TEST_P(EleccionDeTalonario, UnErrorVaAlCuadroDeErrores) {
    // A book whose letter has no columns of its own.
    Libros({{"RM", 1, "Q", nullptr, ""}});
    // 3265 is ADO's error for an item not found in a collection, here a column the recordset does
    // not have.
    op_.AnswerMsgBox(ui::vbAbort).TextContains("(3265)");
    std::string tc = "RM", suc, numero, letra = "R", fecha, unidad, hasta;
    bool modifica = false;
    num::Obtener_Nro_Comprobante_Contable(tc, suc, numero, letra, modifica, fecha, unidad, hasta);
    // An empty number sets the failure apart from a type without books, which would give 00000001.
    EXPECT_EQ(numero, "");
    EXPECT_EQ(num::gTalonarioActual, 0);
    // This has to be an ASSERT, since the next line reads the first element.
    ASSERT_EQ(op_.Asked().size(), 1u);
    EXPECT_THAT(op_.Asked()[0].title, testing::HasSubstr("Obtener_Nro_Comprobante_Contable"));
}

// Bool() runs each test of the suite twice, with false and with true, once for each back end.
INSTANTIATE_TEST_SUITE_P(BackEnds, EleccionDeTalonario, testing::Bool(), numeraciontest::NombreBackEnd);

}  // namespace
