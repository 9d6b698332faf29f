// The search catalogue: one table of names, flags and users with the result,
// the row source, the columns, the filter, the quick-add width and the plus
// image; the quick add's rights.
#include "controls/codesearch/catalogue.h"
#include "controls/codesearch/codesearch_fixture.h"

namespace codesearchtest {
namespace {

// Checks what the catalogue makes of a table name before any search runs. Each table row is one
// request, and the first test replays it on a fresh box that has already answered for V_TA_Rubros,
// so a value the request leaves alone shows up as a leftover. The second test covers the search
// text, the right to add, and short names. Both take the form and the demo database from the
// shared fixture.
struct Caso {
    const char* nombre;
    bool todosApagado, articulosApagado;
    const char* usuario;
    // False does not mean untouched: NADA_QUE_VER is refused, yet it becomes the table and the
    // plus image goes.
    bool resultado;
    // Differs from nombre for aliases: TC reads TA_COMPROBANTES, while TA_COMPROBANTES itself
    // reads VT_TA_Cpte.
    const char* tabla;
    // May be a list of columns separated by commas, as for MA_VEHICULOS.
    const char* descripcion;
    const char* codigo;
    // Compared exactly, outer blanks included. For VENDEDOR on VT_CLIENTES it also holds the
    // seller's code, padded on the left to four characters: '   2'.
    const char* filtro;
    int largo;
    bool mas;
};

// Every case starts after a call for "V_TA_Rubros" (DESCRIPCION / IDRubro, width
// 4, plus image shown), so "unchanged" reads as those values.
const Caso kCasos[] = {
    {"vt_clientes", false, false, "", true, "vt_clientes", "Razon_Social", "Codigo", "and Dada_De_Baja = 0", 4, false},
    {"VT_CLIENTES", false, false, "VENDEDOR", true, "VT_CLIENTES", "Razon_Social", "Codigo",
     "and Dada_De_Baja = 0 and IDVENDEDOR = '   2'", 4, false},
    {"vt_proveedores", false, false, "ADMIN", true, "vt_proveedores", "Razon_Social", "Codigo", "and Dada_De_Baja = 0", 4, false},
    {" vt_clientes", false, false, "", false, "vt_clientes", "DESCRIPCION", "IDRubro", "and Dada_De_Baja = 0", 4, false},
    {"Quendaril", false, true, "", false, "Quendaril", "DESCRIPCION", "IDARTICULO", "", 4, true},
    {"Quendaril", false, false, "", true, "Quendaril", "DESCRIPCION", "IDARTICULO", "and SUSPENDIDO = 0", 4, false},
    {"MA_ARTICULOS", false, true, "", true, "MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "", 4, false},
    {"VT_MA_ARTICULOS", false, true, "", true, "VT_MA_ARTICULOS", "DESCRIPCION", "IDRubro", "and SUSPENDIDO = 0", 4, false},
    {"v_ta_rubros", false, false, "", true, "v_ta_rubros", "DESCRIPCION", "IDRubro", "", 4, true},
    {"V_TA_Rubros", false, false, "VENDEDOR", true, "V_TA_Rubros", "DESCRIPCION", "IDRubro", "", 4, false},
    {"V_TA_CATEGORIAARTICULO", false, false, "", true, "V_TA_CATEGORIAARTICULO", "DESCRIPCION", "idcategoria", "", 4, false},
    {"Halvorest", false, false, "", true, "Halvorest", "NOMBRE", "IDTecnico", "", 4, true},
    {"P_MA_Empresas", false, false, "", true, "P_MA_Empresas", "NombreEmpresa", "IDEmpresa", "", 4, false},
    {"FIS_TA_PAISES", false, false, "", true, "TA_PAISES", "DESCRIPCION", "CODIGO", "", 4, true},
    {"TA_COMPROBANTES_1", false, false, "", true, "TA_COMPROBANTES", "DESCRIPCION", "CODIGO", "", 4, false},
    {"TC", false, false, "", true, "TA_COMPROBANTES", "DESCRIPCION", "CODIGO", "", 4, false},
    {"TA_COMPROBANTES", false, false, "", true, "VT_TA_Cpte", "Descripcion", "Codigo", "", 4, false},
    {"MA_CUENTAS_CAJAYBANCO", false, false, "", true, "MA_CUENTAS", "Descripcion", "Codigo",
     "and (MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1", 4, false},
    {"MA_CUENTAS", false, false, "", true, "MA_CUENTAS", "Descripcion", "Codigo", " and Dada_De_Baja = 0 ", 4, false},
    {"MA_PROVEEDORES", false, false, "", true, "MA_PROVEEDORES", "Razon_Social", "Codigo", "", 4, false},
    {"MA_CONTACTOS", false, false, "", true, "MA_CONTACTOS", "Nombre_y_Apellido", "IdContacto", "", 4, false},
    {"V_TA_FAMILIAS", false, false, "", true, "V_TA_FAMILIAS", "DESCRIPCION", "IDFAMILIA", "", 4, false},
    {"[MA_OTRA]", false, false, "", true, "[MA_OTRA]", "DESCRIPCION", "IDRubro", "", 4, false},
    {"[MA_CAMIONES]", false, false, "", true, "[MA_CAMIONES]", "nombre", "Codigo", "", 4, false},
    {"MV_PROYECTOS", false, false, "", true, "MV_PROYECTOS", "ASUNTO", "ID", "", 4, false},
    {"MV_OTRO", false, false, "", true, "MV_OTRO", "DESCRIPCION", "IDRubro", "", 4, false},
    {"MPAGO", false, false, "", true, "VT_MP_PAGOS", "Descripcion", "CodigoOpcional", "", 4, false},
    {"MA_VEHICULOS", false, false, "", true, "MA_VEHICULOS", "PATENTE,TIPO_VEHICULO,MARCA,MODELO,TIPO", "PATENTE", "", 4, false},
    {"V_MA_MANTENIMIENTOS", false, false, "", true, "V_MA_MANTENIMIENTOS", "DESCRIPCION", "CODIGO", "", 25, true},
    {"Merquino", false, false, "VENDEDOR", true, "Merquino", "NOMBRE", "idvendedor", "", 4, false},
    {"V_TA_STATUS", false, false, "", false, "V_TA_STATUS", "DESCRIPCION", "IDRubro", "", 4, true},
    {"NADA_QUE_VER", false, false, "", false, "NADA_QUE_VER", "DESCRIPCION", "IDRubro", "", 4, false},
    {"FECHA", false, false, "", true, "FECHA", "DESCRIPCION", "IDRubro", "", 4, false},
    {"TA_PAISES", true, false, "", false, "V_TA_Rubros", "DESCRIPCION", "IDRubro", "", 4, true},
};

class Catalogo : public ConBusqueda {};

TEST_F(Catalogo, TablaDeCasos) {
    for (const auto& c : kCasos) {
        // A new box per row, so no row depends on the one before it.
        BusquedaCodigo b(form_.get());
        b.SetgConnString(db_.connectionString());
        b.Buscar.clear();
        // Must run before the flags and the user are set, or the starting values would depend on
        // the row. A failed ASSERT ends the whole test, not just this row.
        ASSERT_TRUE(b.BusquedaDisponible("V_TA_Rubros"));
        // Nothing here calls AbrirConexion: the request above opened the connection itself.
        ASSERT_TRUE(b.ConexionAbierta());
        b.DeshabilitarBCTodos = c.todosApagado;
        b.DeshabilitarBCArticulos = c.articulosApagado;
        b.Usuario = c.usuario;
        // The brackets make a leading blank in the name visible in a failure message.
        SCOPED_TRACE(std::string("[") + c.nombre + "] " + c.usuario);
        EXPECT_EQ(b.BusquedaDisponible(c.nombre), c.resultado);
        // The Tag keeps the name exactly as asked, even when the request is refused or the table
        // is an alias.
        EXPECT_EQ(controls::codesearch::TagDe(*b.TxtBusqueda), c.nombre);
        EXPECT_EQ(b.Tabla(), c.tabla);
        EXPECT_EQ(b.CampoDescripcion(), c.descripcion);
        EXPECT_EQ(b.CampoCodigo(), c.codigo);
        EXPECT_EQ(b.FiltroBusqueda(), c.filtro);
        EXPECT_EQ(b.LargoCodigoAlta(), c.largo);
        // isHidden() reads the image's own state. isVisible() would also need the box to be shown,
        // which this test never does.
        EXPECT_EQ(!b.imgMas->isHidden(), c.mas);
        EXPECT_EQ(!b.Calendar->isHidden(), std::string(c.nombre) == "FECHA");
        EXPECT_EQ(b.TxtBusqueda->maxLength(), 50);
    }
}

TEST_F(Catalogo, TextoDelBuscarYDerechos) {
    BusquedaCodigo b(form_.get());
    b.SetgConnString(db_.connectionString());
    b.Buscar = "  arg  ";
    EXPECT_TRUE(b.BusquedaDisponible("TA_PAISES"));
    EXPECT_EQ(b.TxtBusqueda->text(), "arg");
    // An empty Buscar leaves the text box as it is, so "queda" survives the next request.
    b.Buscar.clear();
    b.TxtBusqueda->setText("queda");
    EXPECT_TRUE(b.BusquedaDisponible("TA_PAISES"));
    EXPECT_EQ(b.TxtBusqueda->text(), "queda");

    // Without a user in the box, the logged-in user's rights count.
    database::gUsuarioSistema() = "VENDEDOR";
    EXPECT_FALSE(b.AltaDisponible());
    // The user name is global, so it is emptied again here. With no name in the box or the
    // session, the add is allowed.
    database::gUsuarioSistema().clear();
    EXPECT_TRUE(b.AltaDisponible());
    // A right that cannot be asked is withheld.
    BusquedaCodigo sinConexion;
    // No connection string is given and the table is set directly, so even ADMIN's right cannot be
    // looked up.
    sinConexion.SetTabla("TA_PAISES");
    sinConexion.Usuario = "ADMIN";
    EXPECT_FALSE(sinConexion.AltaDisponible());
    // Four is also the width before any catalogue request.
    EXPECT_EQ(sinConexion.LargoCodigoAlta(), 4);

    EXPECT_EQ(controls::codesearch::NombreCorto("V_TA_MotivoVta"), "MotivoVta");
    // The prefix is matched in either case and the rest keeps its own: v_ma_ goes, MANTENIMIENTOS
    // stays.
    EXPECT_EQ(controls::codesearch::NombreCorto("v_ma_MANTENIMIENTOS"), "MANTENIMIENTOS");
    EXPECT_EQ(controls::codesearch::NombreCorto("TA_PAISES"), "PAISES");
}

}  // namespace
}  // namespace codesearchtest
