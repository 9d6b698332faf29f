/*
 * Searches a table for the text an operator typed and hands back the key of the row chosen.
 * ArmaConsultaLike settles table, text and condition, picks a branch by table name and leaves the
 * statement in a PedidoLike. SubConsultaLike passes that request to gConsultas() and spreads the
 * chosen key over its output arguments. A false result from ArmaConsultaLike means the operator
 * has already seen a message and no lookup follows. Table name and text are changed while the
 * statement is built; SubConsultaLike puts back the table name but not the text.
 */
#include "lookup/subconsulta_like.h"

#include <filesystem>

#include "database/db_dll.h"
#include "database/db_dll_lookups.h"
#include "lookup/definition_file.h"
#include "lookup/lookup_engine.h"
#include "lookup/stock_like.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/error_reporter.h"
#include "session/session_config.h"

namespace lookup {
namespace {

using platform::text::IContains;
using platform::text::IEquals;
using platform::text::IReplace;
using platform::text::Trim;
namespace ui = platform::ui;

constexpr const char* kTitulo = "Aviso al Operador";

void Aviso(const std::string& texto, int icono) { ui::MsgBox(texto, ui::vbOKOnly + icono, kTitulo); }

// The columns of a definition: "*" or names (optionally qualified) joined by ",".
bool ColumnasValidas(const std::string& lista) {
    if (Trim(lista) == "*") return true;
    std::size_t desde = 0;
    while (desde <= lista.size()) {
        std::size_t coma = lista.find(',', desde);
        if (coma == std::string::npos) coma = lista.size();
        const std::string pieza = Trim(lista.substr(desde, coma - desde));
        // One bad piece rejects the whole list, because the names enter the statement unquoted.
        if (!database::lookups::EsNombreSQL(pieza)) return false;
        desde = coma + 1;
    }
    return true;
}

void NombreInvalido(const std::string& nombre) {
    Aviso("El nombre \"" + nombre + "\" no es un nombre de tabla o columna valido; no se realiza la consulta",
          ui::vbCritical);
}

}  // namespace

// TablaConsulta and TextoBuscado are both input and output: the name may become "Quendaril", and
// the text may be emptied or have its blanks turned into wildcards. Each branch sets the column to
// return and builds one statement for a given text and another for none.
bool ArmaConsultaLike(std::string& TablaConsulta, std::string& TextoBuscado, bool PorCodigo,
                      const std::string& CondicionExtra, PedidoLike& pedido) {
    // Starts from the defaults, since most branches leave tomaEleccion alone and a reused request
    // would carry its old value along.
    pedido = PedidoLike();
    {
        auto& motor = gConsultas();
        const bool conImagen = IEquals(Trim(session::Cfg("ConsultaArticuloConImagen")), "SI");
        bool tropaAgregada = false;
        long n = 0;
        std::string condicion, tablaLlamada;
        // Runs twice at most. If the file has no record for the table, AgregaConsultasTropa is
        // called and the search is repeated; tropaAgregada ends the loop when the second pass
        // finds nothing either. Limit, condition and names are worked out afresh in each pass.
        for (;;) {
            n = LimiteFilasConsulta();
            condicion = CondicionExtra;
            // Keeps the name as it stood before the replacement on the next line. The definition
            // and the branch are chosen by "Quendaril", while the article statements read from
            // this name.
            tablaLlamada = TablaConsulta;
            if (IEquals(Trim(TablaConsulta), "STK_MA_ARTICULOS")) TablaConsulta = "Quendaril";
            // A text equal to the clients or suppliers title counts as no text, so the rows are
            // not filtered by a caption.
            if (IEquals(TextoBuscado, session::gTituloClientes)) TextoBuscado.clear();
            if (IEquals(TextoBuscado, session::gTituloProveedores)) TextoBuscado.clear();
            const std::string ruta = RutaSinCaso(motor.gRutaMascaraConsultas);
            // Without a path or a file the search goes on with the caller's condition alone.
            const bool hayArchivo = !motor.gRutaMascaraConsultas.empty() && std::filesystem::exists(ruta);
            if (!hayArchivo) break;
            if (const auto reg = BuscaMascara(ruta, Trim(TablaConsulta))) {
                // The definition's condition comes first: "SUSPENDIDO = 0" there and "IDRUBRO = 3"
                // from the caller give "SUSPENDIDO = 0 and IDRUBRO = 3". If one of them is empty,
                // the other stands alone.
                const std::string def = LimpiaCampoMascara(reg->Condicion);
                if (Trim(condicion).empty()) condicion = def;
                else if (!def.empty()) condicion = def + " and " + condicion;
                break;
            }
            if (tropaAgregada) break;
            AgregaConsultasTropa(TablaConsulta);
            tropaAgregada = true;
        }
        // The name is written into the SQL unquoted. TablaConsulta differs from it by nothing but
        // the fixed replacement above, so checking this one covers both.
        if (!database::lookups::EsNombreSQL(Trim(tablaLlamada))) {
            NombreInvalido(tablaLlamada);
            return false;
        }

        const std::string ns = std::to_string(n);
        // Trimmed and escaped for use inside a quoted literal; whatever escapes for itself has to
        // be given TextoBuscado instead.
        const std::string texto = database::DB_Dll::DentroDeLiteral(Trim(TextoBuscado));
        const bool conTexto = !TextoBuscado.empty();
        // Both helpers read `condicion` at the moment they are called, so a branch has to finish
        // changing it before it builds its statement. They add nothing when it is blank.
        const auto andParte = [&] { return Trim(condicion).empty() ? std::string() : " AND " + condicion; };
        const auto whereParte = [&] { return Trim(condicion).empty() ? std::string() : " WHERE " + condicion; };
        std::string columnas, campo;
        // Fills `columnas` and `campo` from the table's definition and says whether they may go
        // into a statement. An empty or "*" search column passes, and it is left to the branch to
        // deal with it.
        const auto leeColumnas = [&](const std::string& tabla) {
            ObtenerCamposConsulta(tabla, columnas, campo);
            if (!ColumnasValidas(columnas)) {
                NombreInvalido(columnas);
                return false;
            }
            if (!Trim(campo).empty() && Trim(campo) != "*" && !database::lookups::EsNombreSQL(Trim(campo))) {
                NombreInvalido(campo);
                return false;
            }
            return true;
        };
        const auto sinColumnas = [&] { return Trim(columnas) == "*" || Trim(columnas).empty(); };
        // From here on the branches go by this name, in which STK_MA_ARTICULOS already reads
        // "Quendaril".
        const std::string tabla = TablaConsulta;
        std::string sentencia, devuelto;
        bool conCmps = false;
        enum class Tipo { Comun, Destinatarios, Tropa } tipo = Tipo::Comun;

        if (IEquals(tabla, "VT_CLIENTES") || IEquals(tabla, "VT_CLIENTESvs")) {
            devuelto = "CODIGO";
            // Both client names share the definition of VT_CLIENTES, while the statement reads
            // from the one asked for.
            if (!leeColumnas("VT_CLIENTES")) return false;
            // For clients Dada_De_Baja = 0 is added to any condition; the suppliers' branch adds
            // it only when there is no condition.
            condicion = Trim(condicion).empty() ? "Dada_De_Baja = 0" : condicion + " and Dada_De_Baja = 0";
            // Unlike the other branches, this one goes on after the message: all columns are
            // listed, and tomaEleccion false makes SubConsultaLike ignore what is picked.
            if (sinColumnas()) {
                Aviso("No hay seleccionados campos personalizados para la consulta de Clientes", ui::vbCritical);
                pedido.sentencia = "SELECT top " + ns + " * FROM VT_CLIENTES  with(nolock) ";
                pedido.devuelto = devuelto;
                pedido.tomaEleccion = false;
                return true;
            }
            // The text may match the search column or the document number. The parentheses keep
            // that OR together; without them the AND conditions would bind to the second test
            // alone.
            sentencia = conTexto ? "SELECT top " + ns + " " + columnas + " FROM " + tabla + " with(nolock)  WHERE (" +
                                       campo + " LIKE '%" + texto + "%' OR NUMERO_DOCUMENTO LIKE '%" + texto + "%') " +
                                       andParte()
                                 : "SELECT top " + ns + " " + columnas + " FROM " + tabla + " with(nolock)  " +
                                       whereParte();
        } else if (IEquals(tabla, "VT_PROVEEDORES") || IEquals(tabla, "MA_CONTACTOS") ||
                   IEquals(tabla, "V_MA_EMAIL")) {
            const bool proveedores = IEquals(tabla, "VT_PROVEEDORES");
            const bool email = IEquals(tabla, "V_MA_EMAIL");
            // One fixed name serves both to find the definition and as the table in the statement.
            const std::string fijo = proveedores ? "VT_PROVEEDORES" : email ? "V_MA_EMAIL" : "MA_CONTACTOS";
            devuelto = proveedores ? "CODIGO" : email ? "EVENTO" : "idContacto";
            if (!leeColumnas(fijo)) return false;
            if (proveedores && Trim(condicion).empty()) condicion = "Dada_De_Baja = 0";
            // The e-mail view falls back on its Evento column, so it can be searched with no
            // columns chosen. Suppliers and contacts stop with a message instead.
            if (email) {
                if (Trim(columnas) == "*") columnas = "Evento";
                if (Trim(campo).empty() || Trim(campo) == "*") campo = "Evento";
            } else if (sinColumnas()) {
                Aviso(std::string("No hay seleccionados campos personalizados para la consulta de ") +
                          (proveedores ? "Proveedores" : "Contactos"),
                      ui::vbCritical);
                return false;
            }
            sentencia = conTexto ? "SELECT top " + ns + " " + columnas + " FROM " + fijo + "  with(nolock) WHERE " +
                                       campo + " LIKE '%" + texto + "%'" + andParte()
                                 : "SELECT top " + ns + " " + columnas + " FROM " + fijo + "  with(nolock) " +
                                       whereParte();
        } else if (IEquals(tabla, "MA_CUENTAS") || IEquals(tabla, "VT_MAPINFO_CALLES") ||
                   IEquals(tabla, "MAPINFO_LOCALIDADES")) {
            const bool calles = IEquals(tabla, "VT_MAPINFO_CALLES");
            const bool localidades = IEquals(tabla, "MAPINFO_LOCALIDADES");
            devuelto = calles ? "STREET" : localidades ? "LOCALIDAD" : "CODIGO";
            if (!leeColumnas(tabla)) return false;
            // Streets and localities have columns to fall back on; for accounts an empty choice
            // ends the search.
            if (calles || localidades) {
                if (Trim(campo).empty() || Trim(campo) == "*") campo = calles ? " STREET " : " LOCALIDAD ";
                if (sinColumnas()) columnas = calles ? " STREET " : " LOCALIDAD,PARTIDO,Cod_postal";
            } else if (sinColumnas()) {
                Aviso("No hay seleccionados campos personalizados para la consulta de Proveedores", ui::vbCritical);
                return false;
            }
            sentencia = conTexto ? "SELECT top " + ns + " " + columnas + " FROM " + tabla + "  with(nolock)   WHERE " +
                                       campo + " LIKE '%" + texto + "%'" + andParte()
                                 : "SELECT top " + ns + " " + columnas + " FROM " + tabla + "  with(nolock) " +
                                       whereParte();
        } else if (IEquals(tabla, "MA_DESTINATARIOS")) {
            // Uses no definition and sets no row limit. Id joins client, code and branch into one
            // text, which SubConsultaLike cuts apart again by position, so the order of the three
            // here and the offsets there have to change together.
            devuelto = "ID";
            tipo = Tipo::Destinatarios;
            conCmps = true;
            sentencia = conTexto ? "SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From ma_destinatarios "
                                   "WHERE Nombre LIKE '%" +
                                       texto + "%'  " + andParte()
                                 : "SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From ma_destinatarios " +
                                       whereParte();
        } else if (IEquals(tabla, "V_MV_TROPA")) {
            devuelto = "DTE";
            tipo = Tipo::Tropa;
            conCmps = true;
            if (!leeColumnas("V_MV_TROPA")) return false;
            if (sinColumnas()) {
                Aviso("No hay seleccionados campos personalizados para la consulta de Tropas", ui::vbCritical);
                return false;
            }
            // The list must exist before the two names are added. Their order matters:
            // SubConsultaLike reads the second value, the id, into Dato1. That is also why id is
            // appended to the select list below.
            if (!motor.CmpsDevueltos) motor.CmpsDevueltos = std::make_shared<Coleccion>();
            motor.CmpsDevueltos->push_back("DTE");
            motor.CmpsDevueltos->push_back("id");
            // The text is searched in DTe, whatever search column the definition names.
            sentencia = conTexto ? "SELECT top " + ns + " " + columnas + ", id FROM " + tabla +
                                       "  with(nolock) WHERE DTe LIKE '%" + texto + "%'" + andParte()
                                 : "SELECT top " + ns + " " + columnas + ",id FROM " + tabla + "  with(nolock) " +
                                       whereParte();
        } else if (IEquals(tabla, "Quendaril")) {
            // With gExigeClaveConsultaLike set, a blank text ends here instead of listing the
            // first rows of the table.
            if (session::gExigeClaveConsultaLike && Trim(TextoBuscado).empty()) {
                Aviso("Atencion, por la gran cantidad de Articulos existentes al consultar se debe ingresar al menos "
                      "parte de la clave...",
                      ui::vbQuestion);
                return false;
            }
            devuelto = "IDARTICULO";
            conCmps = true;
            std::string join;
            // A condition on idlista refers to the price list, so Tormiral has to be joined for it
            // to resolve.
            if (IContains(condicion, "idlista"))
                join = " LEFT OUTER JOIN Tormiral ON " + tablaLlamada + ".IdArticulo = Tormiral.IdArticulo ";
            // Chooses between "contains" and "starts with": for the code 12, SI also finds A123,
            // while any other setting finds just the codes beginning with 12.
            const bool usaLike = IEquals(Trim(session::Cfg("UsaConsultaLIKE")), "SI");
            // Adds the image column, qualified in the same way as the columns already in the list.
            const auto imagen = [&] {
                if (!conImagen) return;
                columnas += IContains(columnas, "STK_MA_ARTICULOS") ? ",STK_MA_ARTICULOS.RutaImagen " : ",RutaImagen ";
            };
            // With a price list in the condition, a qualified PRECIO is taken from Tormiral
            // instead of the article. An unqualified PRECIO is left as it is.
            const auto precio = [&] {
                if (!IContains(condicion, "idlista")) return;
                columnas = Trim(IReplace(IReplace(columnas, "STK_MA_ARTICULOS.PRECIO", "Tormiral.PRECIO"),
                                         "Quendaril.PRECIO", "Tormiral.PRECIO"));
            };
            if (conTexto && PorCodigo) {
                // A search by code replaces the merged condition, so the statement filters by the
                // code and SUSPENDIDO = 0.
                condicion = "SUSPENDIDO = 0";
                if (!leeColumnas(tablaLlamada)) return false;
                imagen();
                sentencia = usaLike ? "SELECT top " + ns + " " + columnas + " FROM " + tablaLlamada + " with(nolock)  " +
                                          join + " WHERE IdArticulo LIKE '%" + texto + "%' " + andParte()
                                    : "SELECT top " + ns + " " + columnas + " FROM " + tablaLlamada +
                                          "  with(nolock) " + join + " WHERE IdArticulo LIKE '" + texto + "%' " +
                                          andParte();
            } else if (conTexto) {
                if (!leeColumnas(tablaLlamada)) return false;
                // Without a definition there is no column to search the text in.
                if (Trim(campo).empty()) {
                    Aviso("No hay seleccionados campos personalizados para la consulta de Articulos", ui::vbCritical);
                    return false;
                }
                // Both steps edit `columnas`, so they have to come before any of the three
                // statements below is built.
                imagen();
                precio();
                // Tested on the name as called, because TablaConsulta reads "Quendaril" by now and
                // would never match.
                if (UsaVistaStock(tablaLlamada, columnas)) {
                    auto& db = database::gDBPrincipal();
                    // SQLite has no indexed views and no such options.
                    if (db.gCnn.Dbms() != "SQLite") db.EjecutaConsultaSQL(OpcionesVistaIndexada());
                    // Gets the raw text, because ArmaConsultaLikeStock trims and escapes it
                    // itself; passing `texto` would double its apostrophes twice.
                    sentencia = ArmaConsultaLikeStock(n, columnas, join, campo, TextoBuscado, condicion, usaLike);
                } else if (usaLike) {
                    // Turns "tor 10" into "tor%10", which finds the words in that order with
                    // anything between them. The change is made in the caller's own text.
                    for (char& c : TextoBuscado)
                        if (c == ' ') c = '%';
                    sentencia = "SELECT top " + ns + " " + columnas + " FROM " + tablaLlamada + " with(nolock)  " +
                                join + " WHERE " + campo + " LIKE '%" +
                                database::DB_Dll::DentroDeLiteral(Trim(TextoBuscado)) + "%' " + andParte();
                } else {
                    sentencia = "SELECT top " + ns + " " + columnas + " FROM " + tablaLlamada + "  with(nolock) " +
                                join + " WHERE " + campo + " LIKE '" + texto + "%' " + andParte();
                }
            } else {
                if (!leeColumnas(tablaLlamada)) return false;
                imagen();
                precio();
                sentencia = "SELECT top " + ns + " " + columnas + " FROM " + tablaLlamada + "  with(nolock) " + join;
                // The keyword is added only when there is a condition, so an empty one leaves a
                // complete statement.
                if (!Trim(condicion).empty()) sentencia += " where ";
                sentencia += condicion;
            }
        } else {
            // Any other table is searched through its own definition; Halvorest is the one that
            // names a column to return.
            devuelto = IEquals(tabla, "Halvorest") ? "IDTECNICO" : "";
            if (!leeColumnas(tabla)) return false;
            if (sinColumnas()) {
                Aviso("No hay seleccionados campos personalizados para la consulta de Proveedores", ui::vbCritical);
                return false;
            }
            sentencia = conTexto ? "SELECT top " + ns + " " + columnas + " FROM " + tabla + " with(nolock)    WHERE " +
                                       campo + " LIKE '%" + texto + "%'" + andParte()
                                 : "SELECT top " + ns + " " + columnas + " FROM " + tabla + " with(nolock)  " +
                                       whereParte();
        }

        pedido.sentencia = sentencia;
        pedido.devuelto = devuelto;
        pedido.conCmps = conCmps;
        // Crosses as a number: the enum in SubConsultaLike has to list the same names in the same
        // order (0 Comun, 1 Destinatarios, 2 Tropa).
        pedido.tipo = static_cast<int>(tipo);
        return true;
    }
}

// Dato1 to Dato3 are written for MA_DESTINATARIOS, and Dato1 alone for V_MV_TROPA; other tables
// leave them untouched. ValorElegido comes back empty when nothing is chosen, and keeps its value
// when no statement could be built.
void SubConsultaLike(std::string& TablaConsulta, std::string& TextoBuscado, std::string& ValorElegido, bool,
                     bool PorCodigo, const std::string& CondicionExtra, std::string& Dato1, std::string& Dato2,
                     std::string& Dato3) {
    const std::string original = TablaConsulta;
    // The destructor puts the caller's table name back on every way out, including an early return
    // or an error.
    struct Restaura {
        std::string& t;
        const std::string& v;
        ~Restaura() { t = v; }
    } restaura{TablaConsulta, original};

    // Kept in a lambda so that RunSteps can hand an error in it to RegistraError. A `return`
    // inside leaves just this body.
    const auto cuerpo = [&] {
        PedidoLike pedido;
        if (!ArmaConsultaLike(TablaConsulta, TextoBuscado, PorCodigo, CondicionExtra, pedido)) return;
        auto& motor = gConsultas();
        const bool conCmps = pedido.conCmps;
        enum class Tipo { Comun, Destinatarios, Tropa };
        const Tipo tipo = static_cast<Tipo>(pedido.tipo);
        // ConsultaSearch needs variables it can rewrite; the statement is already complete, so
        // both start empty and are not read afterwards.
        std::string cb, w;
        motor.CampoDevuelto = pedido.devuelto;
        // Shares the engine's own collection, in which the V_MV_TROPA branch has already put its
        // two columns. For the other kinds of lookup null means no further columns.
        const RefColeccion lista = conCmps ? (motor.CmpsDevueltos ? motor.CmpsDevueltos
                                                                   : (motor.CmpsDevueltos = std::make_shared<Coleccion>()))
                                           : nullptr;
        motor.ConsultaSearch(pedido.sentencia, lista, "", cb, w, "", false, "");
        if (!pedido.tomaEleccion) return;
        // Kept untrimmed because the offsets below count from the first character; trimming a
        // blank client part would shift the rest.
        const std::string clave = motor.ValorDevuelto;
        ValorElegido = Trim(clave);
        if (ValorElegido.empty()) return;
        if (tipo == Tipo::Destinatarios) {
            // The length test matters because substr throws when it starts past the end; a short
            // key gives empty parts instead.
            const auto parte = [&](std::size_t desde, std::size_t largo) {
                return desde < clave.size() ? Trim(clave.substr(desde, largo)) : std::string();
            };
            // The key is cut as 4 characters of client, 16 of code and 6 of branch. "CL01", then
            // "AB12" padded to 16, then "SUC001" give ValorElegido "AB12", Dato1 "SUC001" and
            // Dato3 "CL01".
            ValorElegido = parte(4, 16);
            Dato1 = parte(20, 6);
            Dato3 = parte(0, 4);
            Dato2.clear();
        } else if (tipo == Tipo::Tropa) {
            // Index 1 is the id, the second column requested; with fewer values Dato1 stays as the
            // caller left it.
            if (motor.Valores && motor.Valores->size() >= 2) Dato1 = (*motor.Valores)[1];
        }
    };
    vb::RunSteps({cuerpo}, [](const vb::ErrObject& e) { return session::RegistraError(e, 18, "SubConsultaLike"); });
}

}  // namespace lookup
