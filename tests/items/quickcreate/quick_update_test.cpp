// The quick-creation update without a window: which values count as changed,
// the classification codes and rows, the scale code, and the statements for
// the article's row and its sale-list row, run on the demo tables.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/items_fixture.h"
#include "items/quickcreate/quick_save.h"

namespace {

using items::quickcreate::CampoCambiado;
using items::quickcreate::Clasificacion;
using items::quickcreate::DatosActualizacionArticulo;
using items::quickcreate::FilaListaActualizacion;

// Each row gives a key, the text shown, the text now and whether that is a change. Amount columns
// compare by value, so Precio going from 150 to 150,00 is no change, while the same pair under
// Descripcion is one. The failure message names the key and the new text, because the rows have no
// titles of their own.
TEST(CampoCambiadoRapido, ImportesPorValorYTextosPorTexto) {
    struct Caso {
        const char* clave;
        const char* mostrado;
        const char* ahora;
        bool cambiado;
    };
    const Caso casos[] = {
        {"Precio", "150", "150,00", false},     // the same amount written another way
        {"COSTO", "150", "150.5", true},        // the key in any case
        {"Utl_P1", "", "0", true},              // blank is no amount
        {"TasaIVA", "21", "abc", true},         // not a number: compared as text
        {"Descripcion", "150", "150,00", true}, // not an amount column
        {"Descripcion", "YERBA", "YERBA", false},
        {"chk:Pesable", "0", "1", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CampoCambiado(c.clave, c.mostrado, c.ahora), c.cambiado) << c.clave << " " << c.ahora;
}

// The update tests share one path: Ventana builds the window's data, the function under test edits
// it or turns it into statements, Corre runs those, and Col reads the result back from the demo
// table. What is checked is mostly the stored row rather than the SQL text, so a statement may be
// reworded as long as it stores the same values.
class ActualizacionRapida : public itemstest::ConArticulos {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        // The classification tables start empty, so a row found in them later was put there by the
        // test. The rubro test reads just the first row of its table and relies on this.
        for (const char* t : {"V_TA_TipoArticulo", "V_TA_RUBROS", "V_TA_UNIDAD"})
            Ejecuta(std::string("DELETE FROM ") + t);
    }

    // The window of an article "100" as shown: every value as it was shown
    // unless `ahora` gives another.
    static DatosActualizacionArticulo Ventana(const std::map<std::string, std::string>& mostrado,
                                              const std::map<std::string, std::string>& ahora) {
        DatosActualizacionArticulo d;
        // The article's code is kept here in the padded form the tables use for IDARTICULO. The
        // IdArticulo field below is a separate text, blank unless the maps give it.
        d.codigo = K("100");
        // These are the keys the window has here. A key in either map that is not in this list is
        // ignored without a failure, so a new field must be added here before a case can use it. A
        // key missing from both maps is blank, both as shown and now.
        for (const char* clave : {"IdArticulo", "Codigo", "Descripcion", "IdRubro", "IdTipo", "IdUnidad", "Costo",
                                  "Utl_P1", "Precio", "TasaIVA", "CuentaProveedor", "CodigoArtProveedor",
                                  "RutaImagen", "desc:IdRubro", "desc:IdTipo", "desc:IdUnidad", "chk:Exento",
                                  "chk:Pesable"}) {
            const auto m = mostrado.find(clave);
            const auto a = ahora.find(clave);
            DatosActualizacionArticulo::Campo c{clave, m == mostrado.end() ? "" : m->second, ""};
            // The shown text must be copied before the new one replaces it. In the other order
            // both would hold the new text and no field would count as changed.
            c.mostrado = c.texto;
            if (a != ahora.end()) c.texto = a->second;
            d.campos.push_back(c);
        }
        return d;
    }

    // Runs what the steps appended (each statement followed by an empty entry).
    void Corre(const std::vector<std::string>& sentencias) {
        // The empty entries are separators, not SQL, so they are skipped. A list in which nothing
        // was appended therefore runs nothing.
        for (const std::string& s : sentencias)
            if (!s.empty()) Ejecuta(s);
    }

    // Fixes the base's lookup to article "100". There is no filter on the sale list, so the list
    // test must keep a single row for the article. A NULL reads as "<null>" and a missing row as
    // "<sin fila>".
    std::string Col(const std::string& tabla, const std::string& columna) {
        return ConArticulos::Col(tabla, columna, "IDARTICULO = " + Lit(K("100")));
    }

    // The row must be read before the statements run, since the update compares the window's
    // values with what was stored until then. The list test also calls this when the article has
    // no row.
    database::FilaLeida Guardada(const std::string& tabla) {
        ado::Recordset rs;
        rs.Open("SELECT * FROM " + tabla + " WHERE IDARTICULO = " + Lit(K("100")), directa_);
        return database::LeeFila(rs);
    }

    // A std::set iterates in sorted order, so the expected text must list the columns
    // alphabetically, in the lower case the function returns: "costo,precio3", whatever order they
    // were written in.
    static std::string Unidas(const std::set<std::string>& s) {
        std::string r;
        for (const std::string& x : s) r += (r.empty() ? "" : ",") + x;
        return r;
    }
};

// The stored row: "YERBA", cost 800, sale price 1000 in class 1, 1200 in
// class 3, VAT rate 21, not weighed, rubro "R1".
TEST_F(ActualizacionRapida, FilaDelArticuloSoloConLoCambiadoQueDifiereDeLoGuardado) {
    struct Caso {
        const char* nombre;
        std::map<std::string, std::string> ahora;
        bool retail;
        const char* claseProveedor;
        const char* escritas;
        std::map<std::string, std::string> valores;
    };
    // These values mirror the row stored for each case, with Precio standing for PRECIO1. A case's
    // `ahora` is then the single difference between the window and the table. Codigo is left out,
    // so it is shown blank.
    const std::map<std::string, std::string> mostrado = {
        {"IdArticulo", "100"}, {"Descripcion", "YERBA"}, {"Costo", "800"}, {"Precio", "1000"},
        {"TasaIVA", "21"},     {"IdRubro", "R1"},        {"chk:Pesable", "0"}, {"chk:Exento", "0"}};
    // A column is written when its value differs both from the one shown and from the one stored.
    // "YERBA " differs from the shown text, but trimmed it equals the stored one, so nothing is
    // written. In retail a cost of 900 with list class 3 also sets PRECIO3 to 900; with class 1,
    // the sale price's own class, PRECIO1 stays at 1000.
    const Caso casos[] = {
        {"nada cambiado", {}, false, "", "", {{"DESCRIPCION", "YERBA"}, {"COSTO", "800"}}},
        {"el mismo importe escrito de otro modo", {{"Precio", "1000,00"}}, false, "", "", {{"PRECIO1", "1000"}}},
        {"la descripcion", {{"Descripcion", " YERBA MATE "}}, false, "", "descripcion",
         {{"DESCRIPCION", "YERBA MATE"}, {"COSTO", "800"}}},
        {"un valor vuelto al guardado", {{"Descripcion", "YERBA "}}, false, "", "", {{"DESCRIPCION", "YERBA"}}},
        {"un texto en blanco queda NULL", {{"IdRubro", ""}}, false, "", "idrubro", {{"IDRUBRO", "<null>"}}},
        {"el precio en su clase", {{"Precio", "1100,5"}}, false, "", "precio1", {{"PRECIO1", "1100.5"}}},
        {"el costo minorista en la clase de lista", {{"Costo", "900"}}, true, "3", "costo,precio3",
         {{"COSTO", "900"}, {"PRECIO3", "900"}}},
        {"la clase de lista igual a la de venta", {{"Costo", "900"}}, true, "1", "costo",
         {{"COSTO", "900"}, {"PRECIO1", "1000"}}},
        {"el costo no minorista", {{"Costo", "900"}}, false, "3", "costo", {{"COSTO", "900"}, {"PRECIO3", "1200"}}},
        {"el codigo de barras al ancho", {{"Codigo", "779"}}, false, "", "codigobarra",
         {{"CODIGOBARRA", K("779")}}},
        {"la marca", {{"chk:Pesable", "1"}}, false, "", "pesable", {{"PESABLE", "1"}}},
        {"la utilidad no es del articulo", {{"Utl_P1", "30"}}, false, "", "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The row is made anew for each case, so what one case writes cannot become the stored
        // value of the next.
        Ejecuta("DELETE FROM Quendaril");
        Articulo("100", "YERBA", "UN", {},
                 "COSTO = 800, PRECIO1 = 1000, PRECIO3 = 1200, TASAIVA = 21, PESABLE = 0, IDRUBRO = 'R1  '");
        DatosActualizacionArticulo d = Ventana(mostrado, c.ahora);
        d.esRetail = c.retail;
        d.claseProveedor = c.claseProveedor;
        // The list starts with one empty entry and the function appends to it. One statement and
        // its separator bring the size to 3, and nothing to write leaves it at 1.
        std::vector<std::string> sentencias(1);
        const std::set<std::string> escritas =
            items::quickcreate::SentenciaActualizacionArticulo(d, Guardada("Quendaril"), sentencias);
        EXPECT_EQ(Unidas(escritas), c.escritas);
        // Nothing to write appends no statement.
        EXPECT_EQ(sentencias.size(), escritas.empty() ? 1u : 3u);
        Corre(sentencias);
        // Besides the columns written, some cases read a neighbour, such as COSTO still 800 after
        // a new description, to show that the update left it alone.
        for (const auto& [columna, valor] : c.valores) EXPECT_EQ(Col("Quendaril", columna), valor) << columna;
    }
}

TEST_F(ActualizacionRapida, ApostrofesLlegan) {
    Articulo("100", "YERBA", "UN");
    // The apostrophe would end the SQL literal early if it were not escaped, so running the
    // statement and reading the name back checks both the syntax and the stored text.
    DatosActualizacionArticulo d = Ventana({{"Descripcion", "YERBA"}}, {{"Descripcion", "D'ANGELO"}});
    std::vector<std::string> sentencias(1);
    items::quickcreate::SentenciaActualizacionArticulo(d, Guardada("Quendaril"), sentencias);
    Corre(sentencias);
    EXPECT_EQ(Col("Quendaril", "DESCRIPCION"), "D'ANGELO");
}

TEST_F(ActualizacionRapida, CodigosDeLasClasificacionesCambiadas) {
    struct Caso {
        const char* nombre;
        std::map<std::string, std::string> mostrado, ahora;
        // What the lookup answers for each description asked.
        std::map<std::string, std::string> codigos;
        const char* rubro;
        const char* tipo;
        const char* unidad;
        const char* preguntadas;
    };
    // Codes found by the lookup come back padded to four characters, as "R2  ", while untouched
    // ones keep the text shown. A changed description is looked up even when the window has a code
    // typed: M3 gives way to the M7 found for MARCA. With no answer the lookup is asked a second
    // time, and the code is left as four blanks. A blank unit becomes "UD  " without a lookup.
    const Caso casos[] = {
        {"sin cambios no se pregunta",
         {{"IdRubro", "R1"}, {"desc:IdRubro", "ALMACEN"}, {"IdUnidad", "KG"}},
         {},
         {{"ALMACEN", "R9"}},
         "R1",
         "",
         "KG",
         ""},
        {"una descripcion nueva sin codigo",
         {{"IdRubro", "R1"}, {"desc:IdRubro", "ALMACEN"}, {"IdUnidad", "KG"}},
         {{"IdRubro", ""}, {"desc:IdRubro", "BEBIDAS"}},
         {{"BEBIDAS", "R2"}},
         "R2  ",
         "",
         "KG",
         "BEBIDAS;"},
        {"un codigo cambiado sale de su descripcion",
         {{"IdTipo", ""}, {"IdUnidad", "KG"}},
         {{"IdTipo", "M3"}, {"desc:IdTipo", "MARCA"}},
         {{"MARCA", "M7"}},
         "",
         "M7  ",
         "KG",
         "MARCA;"},
        {"sin respuesta se pregunta otra vez",
         {{"IdUnidad", "KG"}},
         {{"desc:IdRubro", "NUEVO"}},
         {},
         "    ",
         "",
         "KG",
         "NUEVO;NUEVO;"},
        {"la unidad cambiada en blanco es UD",
         {{"IdUnidad", "KG"}},
         {{"IdUnidad", ""}},
         {},
         "",
         "",
         "UD  ",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DatosActualizacionArticulo d = Ventana(c.mostrado, c.ahora);
        std::string preguntadas;
        // The log keeps the order and the repeats of the questions, so it shows a second attempt
        // as well as a lookup that was not needed. An empty answer means that no code was found.
        const auto r = items::quickcreate::CodigosActualizacion(d, [&](Clasificacion, std::string& descripcion) {
            preguntadas += descripcion + ";";
            const auto k = c.codigos.find(descripcion);
            return k == c.codigos.end() ? std::string() : k->second;
        });
        // The codes are read from `d` because the call writes them back into the window's data,
        // where the later steps take them from.
        EXPECT_EQ(d.Texto("IdRubro"), c.rubro);
        EXPECT_EQ(d.Texto("IdTipo"), c.tipo);
        EXPECT_EQ(d.Texto("IdUnidad"), c.unidad);
        EXPECT_EQ(preguntadas, c.preguntadas);
        // A changed code is the window's change from now on.
        EXPECT_EQ(d.Cambiado("IdRubro"), r.cambiada[0] && std::string(c.rubro) != "R1");
    }
}

TEST_F(ActualizacionRapida, FilasDeClasificacionConLaEtiqueta) {
    DatosActualizacionArticulo d =
        Ventana({{"IdRubro", "R1"}, {"desc:IdRubro", "ALMACEN"}},
                {{"IdRubro", "R2"}, {"desc:IdRubro", "BEBIDAS"}, {"desc:IdTipo", "SIN CODIGO"}});
    // The label differs from the description on purpose: the row read back at the end must hold
    // BEBIDAS in DESCRIPCION, not the label.
    d.etiquetas = {{"IdRubro", "BEBIDAS Y JUGOS"}};
    // The codes must be resolved first, since the statements are built from both the updated
    // window data and this result. SIN CODIGO gets an empty answer, which leaves the type without
    // a code.
    const auto c = items::quickcreate::CodigosActualizacion(d, [](Clasificacion, std::string& descripcion) {
        return descripcion == "BEBIDAS" ? std::string("R2") : std::string();
    });
    const auto sentencias = items::quickcreate::SentenciasClasificacionActualizacion(d, c);
    // The type's description has no code: no row for it.
    ASSERT_EQ(sentencias.size(), 2u);
    // Here each statement is paired with the window key it belongs to, with no empty separators,
    // so they run directly and in the order returned.
    for (const auto& [s, columna] : sentencias) {
        EXPECT_EQ(columna, "IdRubro");
        Ejecuta(s);
    }
    ado::Recordset rs;
    rs.Open("SELECT IDRUBRO, DESCRIPCION FROM V_TA_RUBROS", directa_);
    // Stops the test if no row was stored, before the fields of an empty recordset are read.
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs("IDRUBRO").GetValue().AsText(), "R2  ");
    EXPECT_EQ(rs("DESCRIPCION").GetValue().AsText(), "BEBIDAS");
}

TEST_F(ActualizacionRapida, CodigoDeBalanza) {
    struct Caso {
        std::map<std::string, std::string> mostrado, ahora;
        const char* codigo;
    };
    // A scale code is made when something changed, the article is weighed and its bar code is
    // blank. Being weighed with a blank bar code is not enough by itself, as the third case shows.
    const Caso casos[] = {
        {{{"chk:Pesable", "0"}}, {{"chk:Pesable", "1"}}, "00100"},       // weighed now, no bar code
        {{{"chk:Pesable", "1"}, {"Codigo", "779"}}, {{"Codigo", ""}}, "00100"},  // bar code cleared
        {{{"chk:Pesable", "1"}}, {}, ""},                                 // nothing changed
        {{{"chk:Pesable", "0"}}, {{"chk:Pesable", "1"}, {"Codigo", "55"}}, "55"},  // keeps its bar code
        {{{"chk:Pesable", "1"}}, {{"chk:Pesable", "0"}}, ""},             // no longer weighed
    };
    for (const Caso& c : casos) {
        DatosActualizacionArticulo d = Ventana(c.mostrado, c.ahora);
        // The width of the scale code: "100" is filled with zeros on the left to five digits,
        // "00100". IdArticulo is blank in these cases, so the digits come from the padded article
        // code, without its blanks.
        d.digitosBalanza = 5;
        items::quickcreate::CodigoBalanzaActualizacion(d);
        EXPECT_EQ(d.Texto("Codigo"), c.codigo);
    }
}

// The sale list "3" rows; the window's prices without VAT at 21 %.
TEST_F(ActualizacionRapida, FilaDeLaListaDeVenta) {
    struct Caso {
        const char* nombre;
        bool existe;
        bool conIva;
        std::map<std::string, std::string> ahora;
        std::set<std::string> escritas;
        std::map<std::string, std::string> valores;
    };
    const std::map<std::string, std::string> mostrado = {
        {"Descripcion", "YERBA"}, {"Costo", "800"}, {"Precio", "1000"}, {"Utl_P1", "25"}, {"IdRubro", "R1"},
        {"IdUnidad", "UN"}, {"chk:Exento", "0"}};
    // When the row's prices include VAT, the window's price is raised by the rate: 2000 x 1.21 =
    // 2420, and 1500 x 1.21 = 1815 for a new row. An exempt article keeps 2000. A missing row is
    // created by a new price but not by a new cost alone, and it then takes its other values, such
    // as cost 800 and rubro R1, from the window.
    const Caso casos[] = {
        {"nada cambiado", true, false, {}, {}, {{"PRECIO1", "1000"}, {"COSTO", "800"}}},
        {"el precio en la forma de la fila", true, true, {{"Precio", "2000"}}, {},
         {{"PRECIO1", "2420"}, {"COSTO", "800"}, {"UTILIDAD", "25"}}},
        {"exento no suma IVA", true, true, {{"Precio", "2000"}, {"chk:Exento", "1"}}, {}, {{"PRECIO1", "2000"}}},
        {"costo y utilidad", true, false, {{"Costo", "900"}, {"Utl_P1", ""}}, {},
         {{"COSTO", "900"}, {"UTILIDAD", "<null>"}, {"PRECIO1", "1000"}}},
        {"las copias de lo escrito en el articulo", true, false, {{"Descripcion", "YERBA MATE"}, {"IdRubro", "R2"}},
         {"descripcion", "idrubro"}, {{"DESCRIPCIONARTICULO", "YERBA MATE"}, {"RUBRO", "R2  "}}},
        {"sin fila y sin precio nuevo", false, false, {{"Costo", "900"}}, {}, {{"PRECIO1", "<sin fila>"}}},
        {"sin fila con precio nuevo", false, true, {{"Precio", "1500"}}, {},
         {{"PRECIO1", "1815"}, {"COSTO", "800"}, {"CONIVA", "1"}, {"NOMBRE", "DISTRIBUIDORES"}, {"TIPOLISTA", "V"},
          {"RUBRO", "R1  "}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta("DELETE FROM Tormiral");
        if (c.existe)
            Ejecuta("INSERT INTO Tormiral (IDLISTA, IDARTICULO, TIPOLISTA, CONIVA, COSTO, UTILIDAD, PRECIO1, "
                    "DESCRIPCIONARTICULO, RUBRO) VALUES ('   3', " +
                    Lit(K("100")) + ", 'V', " + (c.conIva ? "1" : "0") + ", 800, 25, 1000, 'YERBA', 'R1  ')");
        DatosActualizacionArticulo d = Ventana(mostrado, c.ahora);
        // The VAT rate is passed apart from the window's fields; TasaIVA is blank in these cases,
        // so the 21 % comes from here.
        d.tasa = ado::Currency::FromInt(21);
        FilaListaActualizacion l;
        l.lista = "   3";
        // The row's existence and its VAT form are stated by the case and must agree with the row
        // inserted above, because the function is given them as facts along with the row read.
        l.existe = c.existe;
        l.fila = Guardada("Tormiral");
        l.conIva = c.conIva;
        l.nombre = "DISTRIBUIDORES";
        std::vector<std::string> sentencias(1);
        // The set names the article columns already written, and it decides the copies kept in the
        // list row: "descripcion" goes to DESCRIPCIONARTICULO and "idrubro" to RUBRO, padded as
        // "R2  ".
        items::quickcreate::SentenciaFilaListaActualizacion(d, l, c.escritas, sentencias);
        Corre(sentencias);
        for (const auto& [columna, valor] : c.valores) EXPECT_EQ(Col("Tormiral", columna), valor) << columna;
    }
}

}  // namespace
