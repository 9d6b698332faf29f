// A parent article's master data carried to its variants: directly, column
// by column with and without nulls, and through the item window's save on
// SQLite and through the ODBC back end, where a refused variant undoes the
// whole save; the deletion of a parent's variants.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "database/db_dll.h"
#include "items/variants/propagation.h"
#include "items/variants/variants_fixture.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_fixture.h"
#include "platform/suite/util_general.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using items::variantes::ActualizaTalleColor;
using platform::ui::ScriptedOperator;

std::string K(const std::string& c) { return platform::suite::gUtilGeneral().AnchoFijo(c, 25); }

// Every column of a stored article: "<null>" for NULL, else the value's text.
std::map<std::string, std::string> Fila(ado::Connection& c, const std::string& codigo) {
    std::map<std::string, std::string> r;
    ado::Recordset rs;
    rs.Open("SELECT * FROM Quendaril WHERE IDARTICULO = '" + codigo + "'", c);
    if (rs.Eof()) return r;
    for (long i = 0; i < rs.GetFields().Count(); ++i) {
        const ado::Field f = rs.GetFields()[i];
        r[platform::text::UCase(f.Name())] = f.GetValue().IsNull() ? "<null>" : f.GetValue().AsText();
    }
    return r;
}

const char* const kPropias[] = {"IDARTICULO",   "DESCRIPCION",  "CODIGOBARRA",        "SUSPENDIDO", "IMAGEN",
                                "TALLEDEFAULT", "COLORDEFAULT", "CODIGOARTPROVEEDOR", "SEXODEFAULT", "ID", "URL1"};
bool Propia(const std::string& columna) {
    for (const char* p : kPropias)
        if (columna == p) return true;
    return false;
}

// ---- Directly, on a parent of the demo's catalogues ----

class PropagacionVariantes : public variantstest::ConCatalogos, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ConCatalogos::SetUp();
        if (GetParam()) {
            database::LiberaInstancias();
            AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
        }
        CatalogosDemo();
    }
    std::string D(const std::string& codigo) { return DeArticulo(codigo, "DESCRIPCION"); }
};

INSTANTIATE_TEST_SUITE_P(Base, PropagacionVariantes, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "odbc" : "sqlite"; });

// Every column a variant does not keep as its own comes out as the parent
// holds it, for a parent full of values and for one whose columns are null;
// a null Boolean stays null but CostoInsumoIndependiente becomes 0.
TEST_P(PropagacionVariantes, EveryCopiedColumnArrivesAsTheParentHoldsIt) {
    Articulo("REM01", "Remera D'Or", "UN", "7790000000017",
             "COSTO = 4500.25, PRECIO1 = 9000.5, TasaIVA = 10.5, IDRUBRO = '  12', Perecedero = 1, "
             "ActualizaCosto = 0, CostoInsumoIndependiente = 1, FhAlta = '2024-03-05 10:20:30', "
             "OBSERVACIONES = 'linea 1 ''citada''', Notas = 'nota', id = 77, SexoDefault = '7'");
    Variante({"REM01|H|2|1", "H", "M", "BLANCO", true, "", "7790000000024", "VIEJA"});
    Ejecuta("UPDATE Quendaril SET id = 501, CodigoArtProveedor = 'PROV-1', Imagen = 1 WHERE IDARTICULO = 'REM01|H|2|1'");
    // A parent whose every nullable column is null.
    Articulo("NUL01", "NULA", "UN");
    {
        ado::Recordset rs;
        rs.Open("SELECT * FROM Quendaril WHERE 1 = 0", directa_);
        std::string s;
        for (long i = 0; i < rs.GetFields().Count(); ++i) {
            const std::string n = platform::text::UCase(rs.GetFields()[i].Name());
            if (n != "IDARTICULO") s += (s.empty() ? "" : ", ") + n + " = NULL";
        }
        Ejecuta("UPDATE Quendaril SET " + s + " WHERE IDARTICULO = '" + K("NUL01") + "'");
    }
    Variante({"NUL01|M|1|3", "M", "S", "ROJO"});
    Ejecuta("UPDATE Quendaril SET COSTO = 10, Perecedero = 1, FhAlta = '2020-01-01' WHERE IDARTICULO = 'NUL01|M|1|3'");

    for (const char* padre : {"REM01", "NUL01"}) {
        SCOPED_TRACE(padre);
        const std::string variante = std::string(padre) == "REM01" ? "REM01|H|2|1" : "NUL01|M|1|3";
        const auto antes = Fila(directa_, variante);
        ASSERT_TRUE(ActualizaTalleColor(padre, true, false));
        const auto p = Fila(directa_, K(padre));
        const auto v = Fila(directa_, variante);
        ASSERT_FALSE(v.empty());
        for (const auto& [columna, valor] : p) {
            if (Propia(columna)) {
                if (columna != "DESCRIPCION") EXPECT_EQ(v.at(columna), antes.at(columna)) << columna;
            } else if (columna == "COSTOINSUMOINDEPENDIENTE" && valor == "<null>") {
                EXPECT_EQ(v.at(columna), "False");
            } else {
                EXPECT_EQ(v.at(columna), valor) << columna;
            }
        }
    }
    EXPECT_EQ(D("REM01|H|2|1"), "Remera D'Or H M BLANCO");
    EXPECT_EQ(DeArticulo("REM01|H|2|1", "SexoDefault"), "H");
    EXPECT_EQ(DeArticulo("REM01|H|2|1", "id"), "501");
    EXPECT_EQ(DeArticulo("REM01|H|2|1", "Suspendido"), "True");
    EXPECT_EQ(DeArticulo("REM01|H|2|1", "CodigoArtProveedor"), "PROV-1");
    EXPECT_EQ(DeArticulo("NUL01|M|1|3", "DESCRIPCION"), "M S ROJO");
}

TEST_P(PropagacionVariantes, DescriptionsOfTheVariants) {
    const std::string larga(95, 'D');
    Articulo("REM01", larga, "UN");
    Variante({"REM01|H|2|1", "H", "M", "BLANCO"});
    Variante({"REM01|M|9|3", "M", "XXL", "ROJO"});  // size 9 is not in the catalogue
    Articulo("CAM", "CAMISA", "UN");
    Variante({"CAM|U|9|3", "U", "X", "ROJO"});
    Variante({"CAM|H|1|9", "H", "S", ""});
    Variante({"CAMX|H|1|1", "H", "S", "BLANCO", false, "", "", "AJENA"});  // another parent's
    ASSERT_TRUE(ActualizaTalleColor("REM01", true, false));
    ASSERT_TRUE(ActualizaTalleColor("  CAM ", true, false));
    // Cut after 100 characters: "<95> H M BL".
    EXPECT_EQ(D("REM01|H|2|1"), larga + " H M");
    EXPECT_EQ(D("REM01|M|9|3"), larga + " M  R");
    EXPECT_EQ(D("CAM|U|9|3"), "CAMISA U  ROJO");
    EXPECT_EQ(D("CAM|H|1|9"), "CAMISA H S");
    EXPECT_EQ(D("CAMX|H|1|1"), "AJENA");
}

// Neither a new article nor a variant saved on its own changes anything; a
// parent "A_B" reaches only its own variants.
TEST_P(PropagacionVariantes, NewArticlesVariantsAndLikeCharactersChangeNothingElse) {
    Articulo("A_B", "PADRE", "UN", "", "COSTO = 5");
    Variante({"A_B|H|1|1", "H", "S", "BLANCO"});
    Variante({"AXB|H|1|1", "H", "S", "BLANCO", false, "", "", "OTRA"});
    const auto quendaril = Tabla("Quendaril");
    const std::string costoAjena = DeArticulo("AXB|H|1|1", "COSTO");
    EXPECT_TRUE(ActualizaTalleColor("A_B", false, false));
    EXPECT_TRUE(ActualizaTalleColor("A_B|H|1|1", true, false));
    EXPECT_EQ(Tabla("Quendaril"), quendaril);
    EXPECT_TRUE(ActualizaTalleColor("A_B", true, false));
    EXPECT_EQ(D("A_B|H|1|1"), "PADRE H S BLANCO");
    EXPECT_EQ(DeArticulo("A_B|H|1|1", "COSTO"), DeArticulo(K("A_B"), "COSTO"));
    EXPECT_EQ(D("AXB|H|1|1"), "OTRA");
    EXPECT_EQ(DeArticulo("AXB|H|1|1", "COSTO"), costoAjena);
}

// Deleting: only four-part codes with a size go, with their equivalences and
// draft prices; "A_B" deletes no "AXB" variant.
TEST_P(PropagacionVariantes, DeletionTakesOnlyFourPartVariants) {
    Variante({"REM01|H|2", "H", "M", ""});
    Variante({"REM01|H|2|1", "H", "M", "BLANCO"});
    Variante({"REM01|H|2|1|X", "H", "M", "BLANCO"});
    Variante({"A_B|H|1|1", "H", "S", "BLANCO"});
    Variante({"AXB|H|1|1", "H", "S", "BLANCO"});
    for (const char* v : {"REM01|H|2|1", "REM01|H|2"}) {
        Ejecuta(std::string("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('") +
                v + "', 'CJ', 'UN', 6)");
        Ejecuta(std::string("INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, COSTO) VALUES ('") + v +
                "', 'B', '', 1)");
    }
    ASSERT_TRUE(ActualizaTalleColor("REM01", false, true));
    ASSERT_TRUE(ActualizaTalleColor("A_B", false, true));
    EXPECT_EQ(DeArticulo("REM01|H|2|1", "IDARTICULO"), "<sin fila>");
    EXPECT_EQ(DeArticulo("REM01|H|2", "IDARTICULO"), "REM01|H|2");
    EXPECT_EQ(DeArticulo("REM01|H|2|1|X", "IDARTICULO"), "REM01|H|2|1|X");
    EXPECT_EQ(DeArticulo("A_B|H|1|1", "IDARTICULO"), "<sin fila>");
    EXPECT_EQ(DeArticulo("AXB|H|1|1", "IDARTICULO"), "AXB|H|1|1");
    EXPECT_THAT(Tabla("S_TA_EQUIV"), testing::SizeIs(1));
    EXPECT_THAT(Tabla("Tormiral_BORRADOR"), testing::Contains(testing::HasSubstr("REM01|H|2 ")));
    EXPECT_THAT(Tabla("Tormiral_BORRADOR"), testing::Not(testing::Contains(testing::HasSubstr("REM01|H|2|1|"))));
}

// ---- Through the item window's save ----

struct Caso {
    const char* locale;
    bool odbc;
};

class GrabacionConVariantes : public itemstest::VentanaArticulosEnLocale<Caso> {
protected:
    void BaseAbierta() override {
        if (GetParam().odbc) {
            database::LiberaInstancias();
            AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
        }
    }
    void SetUp() override {
        VentanaArticulosEnLocale::SetUp();
        Ejecuta("DELETE FROM V_TA_TPV");
        for (const char* v : {"8|H|2|1", "8|M|9|3"}) {
            const std::string s(v);
            Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, CODIGOBARRA, SexoDefault, "
                    "TalleDefault, ColorDefault, id, COSTO) VALUES ('" + s + "', 'VIEJA', 'UN', '" + K("77" + s.substr(2, 1)) +
                    "', '" + s.substr(2, 1) + "', 'X', 'Y', 9" + std::to_string(s.size()) + ", 1)");
        }
        Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, TalleDefault) VALUES ('8X|H|2|1', 'AJENA', "
                "'UN', 'M')");
    }
    std::string V(const std::string& codigo, const std::string& columna) {
        const auto f = Fila(directa_, codigo);
        return f.empty() ? "<sin fila>" : f.at(platform::text::UCase(columna));
    }
};

INSTANTIATE_TEST_SUITE_P(Casos, GrabacionConVariantes,
                         testing::Values(Caso{"C", false}, Caso{"es_AR.UTF-8", true}),
                         [](const testing::TestParamInfo<Caso>& i) { return i.param.odbc ? "esAR_odbc" : "C"; });

TEST_P(GrabacionConVariantes, ChangedParentReachesItsVariantsInTheSave) {
    Abre();
    EnterCodigo("8");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    Pon("descripcion", "LAMPARA D'OR");
    Pon("Costo", "1900" + S() + "5");
    InteriorBase::GrabarRegistro(*w_);
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(V("8|H|2|1", "DESCRIPCION"), "LAMPARA D'OR H M BLANCO");
    EXPECT_EQ(V("8|M|9|3", "DESCRIPCION"), "LAMPARA D'OR M  ROJO");
    const auto padre = Fila(directa_, K("8"));
    for (const char* v : {"8|H|2|1", "8|M|9|3"}) {
        const auto f = Fila(directa_, v);
        for (const auto& [columna, valor] : padre)
            if (!Propia(columna) && !(columna == "COSTOINSUMOINDEPENDIENTE" && valor == "<null>"))
                EXPECT_EQ(f.at(columna), valor) << v << " " << columna;
        EXPECT_EQ(f.at("SEXODEFAULT"), std::string(1, v[2]));
        EXPECT_EQ(f.at("ID"), "9" + std::to_string(std::string(v).size()));
        EXPECT_EQ(f.at("TALLEDEFAULT"), "X");
    }
    EXPECT_EQ(V("8X|H|2|1", "DESCRIPCION"), "AJENA");
    // A new article has no variants to reach: saved as usual.
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
}

// A variant the database refuses fails the whole save: the parent's row and
// every variant as they were, the typed values kept, HayError set.
TEST_P(GrabacionConVariantes, RefusedVariantUndoesTheParentsSave) {
    Ejecuta("CREATE TRIGGER NoVariante BEFORE UPDATE ON Quendaril WHEN NEW.IDARTICULO = '8|M|9|3' "
            "BEGIN SELECT RAISE(ABORT, 'variante bloqueada'); END");
    Abre();
    EnterCodigo("8");
    const auto padre = Fila(directa_, K("8"));
    const auto variante = Fila(directa_, "8|H|2|1");
    Pon("descripcion", "NO SE GRABA");
    op_.AnswerMsgBox(3);  // abort, in the error reporter's box after the rollback
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_EQ(Fila(directa_, K("8")), padre);
    EXPECT_EQ(Fila(directa_, "8|H|2|1"), variante);
    EXPECT_EQ(T("descripcion"), "NO SE GRABA");
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
}

// Deleting the parent in the window deletes its variants in the same
// transaction; a refused variant keeps the parent too. (Article 8's stock
// movements go first: an article other data uses is never deleted.)
TEST_P(GrabacionConVariantes, DeletedParentTakesItsVariantsOrNothing) {
    Ejecuta("DELETE FROM Drelkamor WHERE idarticulo = '" + K("8") + "'");
    Ejecuta("CREATE TRIGGER NoBorra BEFORE DELETE ON Quendaril WHEN OLD.IDARTICULO = '8|M|9|3' "
            "BEGIN SELECT RAISE(ABORT, 'variante bloqueada'); END");
    Abre();
    EnterCodigo("8");
    auto borra = [&] {
        InteriorBase::EsNuevo(*w_) = false;
        InteriorBase::ArticuloCargado(*w_) = false;
        InteriorBase::EsBaja(*w_) = true;
        InteriorBase::GrabarRegistro(*w_);
    };
    op_.AnswerMsgBox(1);  // the deletion's plain box
    borra();
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_NE(V(K("8"), "DESCRIPCION"), "<sin fila>");
    EXPECT_NE(V("8|H|2|1", "DESCRIPCION"), "<sin fila>");
    Ejecuta("DROP TRIGGER NoBorra");
    EnterCodigo("8");
    borra();
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(V(K("8"), "DESCRIPCION"), "<sin fila>");
    EXPECT_EQ(V("8|H|2|1", "DESCRIPCION"), "<sin fila>");
    EXPECT_EQ(V("8|M|9|3", "DESCRIPCION"), "<sin fila>");
    EXPECT_EQ(V("8X|H|2|1", "DESCRIPCION"), "AJENA");
}

}  // namespace
