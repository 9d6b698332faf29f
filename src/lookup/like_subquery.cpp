/*
 * Builds and runs a LIKE search over one table. SubConsultaLike calls ArmaConsultaLike, which
 * settles table, condition and row limit through CondicionDeMascara, packs them in an ArmadoLike
 * and hands it to the branch that RamaDeTabla picks by table name. The branch writes the statement
 * and the field to return into the PedidoLike, or shows a message and answers Falla.
 * SubConsultaLike then runs the statement on the shared engine and splits the chosen key into its
 * output values. That engine is shared state: the returned fields are set on it before
 * ConsultaSearch and the choice is read from it afterwards.
 */
#include "lookup/like_subquery.h"

#include <filesystem>
#include <vector>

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

using namespace platform::text;
namespace ui = platform::ui;

constexpr const char* kTitulo = "Aviso al Operador";

void Aviso(const std::string& texto, int icono) { ui::MsgBox(texto, ui::vbOKOnly + icono, kTitulo); }

// The columns of a definition: "*" or names (optionally qualified) joined by ",".
bool ColumnasValidas(const std::string& lista) {
    if (Trim(lista) == "*") return true;
    std::size_t desde = 0;
    // The <= lets a trailing comma produce one more, empty piece that is checked like the others:
    // "A,B," gives "A", "B" and "".
    while (desde <= lista.size()) {
        std::size_t coma = lista.find(',', desde);
        if (coma == std::string::npos) coma = lista.size();
        const std::string pieza = Trim(lista.substr(desde, coma - desde));
        // The list goes into the statement as it stands, so one piece that fails the name check
        // rejects all of it.
        if (!database::lookups::EsNombreSQL(pieza)) return false;
        desde = coma + 1;
    }
    return true;
}

void NombreInvalido(const std::string& nombre) {
    Aviso("El nombre \"" + nombre + "\" no es un nombre de tabla o columna valido; no se realiza la consulta",
          ui::vbCritical);
}


// The condition of the table's definition in the lookup file joined before
// the caller's; the row limit, and the table as called (the item view's old
// name becomes the item table's, the customers' and suppliers' titles are no
// text). A table the file lacks is looked up again once the livestock
// lookups were added.
struct CondicionLike {
    long limite = 0;
    // tablaLlamada is taken before the rename to Quendaril in the same pass; LikeArticulos selects
    // from it and qualifies the price join with it.
    std::string condicion, tablaLlamada;
};
CondicionLike CondicionDeMascara(std::string& TablaConsulta, std::string& TextoBuscado,
                                 const std::string& CondicionExtra) {
    auto& motor = gConsultas();
    CondicionLike r;
    bool tropaAgregada = false;
    // Runs at most twice: tropaAgregada ends the loop when the table is still not found after
    // AgregaConsultasTropa. Each pass rebuilds r from the arguments.
    for (;;) {
        r.limite = LimiteFilasConsulta();
        r.condicion = CondicionExtra;
        r.tablaLlamada = TablaConsulta;
        if (IEquals(Trim(TablaConsulta), "STK_MA_ARTICULOS")) TablaConsulta = "Quendaril";
        // A text equal to one of the titles is emptied in the caller's own string, so
        // ArmaConsultaLike later sees no text and the statement gets no LIKE.
        if (IEquals(TextoBuscado, session::gTituloClientes)) TextoBuscado.clear();
        if (IEquals(TextoBuscado, session::gTituloProveedores)) TextoBuscado.clear();
        const std::string ruta = RutaSinCaso(motor.gRutaMascaraConsultas);
        const bool hayArchivo = !motor.gRutaMascaraConsultas.empty() && std::filesystem::exists(ruta);
        // Without a definition file the caller's condition stands alone and nothing is added.
        if (!hayArchivo) break;
        if (const auto reg = BuscaMascara(ruta, Trim(TablaConsulta))) {
            const std::string def = LimpiaCampoMascara(reg->Condicion);
            // A definition with "Activo = 1" and a caller's "Zona = 3" give "Activo = 1 and Zona =
            // 3". If either is blank the other is used by itself, with no stray "and".
            if (Trim(r.condicion).empty()) r.condicion = def;
            else if (!def.empty()) r.condicion = def + " and " + r.condicion;
            break;
        }
        if (tropaAgregada) break;
        AgregaConsultasTropa(TablaConsulta);
        tropaAgregada = true;
    }
    return r;
}

// One LIKE search being built: what every table's branch reads and the
// statement it makes.
struct ArmadoLike {
    // This is the caller's string, so a change made by a branch is seen outside. The member texto
    // is a trimmed and escaped copy made at the start and does not follow such a change.
    std::string& textoBuscado;
    bool porCodigo;
    bool conImagen;
    std::string tabla, tablaLlamada, condicion;
    long limite;
    std::string ns, texto;  // the row limit as text; the text inside a literal
    // Tested on the untrimmed text: blanks alone count as a text, and since texto is then empty
    // the predicate becomes LIKE '%%'.
    bool conTexto;
    std::string columnas, campo;
    PedidoLike& pedido;

    // And() follows a predicate already written, Where() opens the clause when there is none. Both
    // give an empty string for a blank condition, so no keyword is left dangling.
    std::string And() const { return Trim(condicion).empty() ? std::string() : " AND " + condicion; }
    std::string Where() const { return Trim(condicion).empty() ? std::string() : " WHERE " + condicion; }
    bool SinColumnas() const { return Trim(columnas) == "*" || Trim(columnas).empty(); }
    // The definition's columns and search column of a table; a name that is
    // no plain identifier is told and stops the search.
    bool LeeColumnas(const std::string& t) {
        // Fills columnas and campo, which SinColumnas and Top read, so a branch has to call this
        // before using either.
        ObtenerCamposConsulta(t, columnas, campo);
        if (!ColumnasValidas(columnas)) {
            NombreInvalido(columnas);
            return false;
        }
        // A blank or "*" search column passes here: the e-mail, street and locality branches put
        // their own column in its place, and the article branch stops on a blank one when there is
        // a text to search.
        if (!Trim(campo).empty() && Trim(campo) != "*" && !database::lookups::EsNombreSQL(Trim(campo))) {
            NombreInvalido(campo);
            return false;
        }
        return true;
    }
    std::string Top() const { return "SELECT top " + ns + " " + columnas; }
};

// What a branch leaves: the statement made, no search, or the search
// already decided (the customers without columns).
enum class Rama { Hecha, Falla, Decidida };

Rama LikeClientes(ArmadoLike& a) {
    a.pedido.devuelto = "CODIGO";
    // The definition is read under VT_CLIENTES for VT_CLIENTESvs too, while the normal statement
    // selects from the table as given.
    if (!a.LeeColumnas("VT_CLIENTES")) return Rama::Falla;
    // Added to whatever condition there is, unlike the suppliers, which get this filter only when
    // they have no other.
    a.condicion = Trim(a.condicion).empty() ? "Dada_De_Baja = 0" : a.condicion + " and Dada_De_Baja = 0";
    // The list is still shown after the warning, with every column and without the condition.
    // Since tomaEleccion is false, SubConsultaLike returns before it touches ValorElegido.
    if (a.SinColumnas()) {
        Aviso("No hay seleccionados campos personalizados para la consulta de Clientes", ui::vbCritical);
        a.pedido.sentencia = "SELECT top " + a.ns + " * FROM VT_CLIENTES  with(nolock) ";
        a.pedido.tomaEleccion = false;
        return Rama::Decidida;
    }
    // The brackets keep the two LIKE tests together. AND binds tighter than OR, so without them
    // the condition would apply to the document number test only.
    a.pedido.sentencia = a.conTexto ? a.Top() + " FROM " + a.tabla + " with(nolock)  WHERE (" + a.campo + " LIKE '%" +
                                          a.texto + "%' OR NUMERO_DOCUMENTO LIKE '%" + a.texto + "%') " + a.And()
                                    : a.Top() + " FROM " + a.tabla + " with(nolock)  " + a.Where();
    return Rama::Hecha;
}

// Suppliers, contacts and e-mails.
Rama LikeContactos(ArmadoLike& a) {
    const bool proveedores = IEquals(a.tabla, "VT_PROVEEDORES");
    const bool email = IEquals(a.tabla, "V_MA_EMAIL");
    // RamaDeTabla sends three tables here, so what is neither suppliers nor e-mail is
    // MA_CONTACTOS. Definition and FROM both use this fixed spelling.
    const std::string fijo = proveedores ? "VT_PROVEEDORES" : email ? "V_MA_EMAIL" : "MA_CONTACTOS";
    a.pedido.devuelto = proveedores ? "CODIGO" : email ? "EVENTO" : "idContacto";
    if (!a.LeeColumnas(fijo)) return Rama::Falla;
    if (proveedores && Trim(a.condicion).empty()) a.condicion = "Dada_De_Baja = 0";
    // E-mails can do without personalised columns, as Evento serves as both column and search
    // field; suppliers and contacts stop with a message.
    if (email) {
        if (Trim(a.columnas) == "*") a.columnas = "Evento";
        if (Trim(a.campo).empty() || Trim(a.campo) == "*") a.campo = "Evento";
    } else if (a.SinColumnas()) {
        Aviso(std::string("No hay seleccionados campos personalizados para la consulta de ") +
                  (proveedores ? "Proveedores" : "Contactos"),
              ui::vbCritical);
        return Rama::Falla;
    }
    a.pedido.sentencia = a.conTexto ? a.Top() + " FROM " + fijo + "  with(nolock) WHERE " + a.campo + " LIKE '%" +
                                          a.texto + "%'" + a.And()
                                    : a.Top() + " FROM " + fijo + "  with(nolock) " + a.Where();
    return Rama::Hecha;
}

// Accounts, streets and localities.
Rama LikeCuentas(ArmadoLike& a) {
    const bool calles = IEquals(a.tabla, "VT_MAPINFO_CALLES");
    const bool localidades = IEquals(a.tabla, "MAPINFO_LOCALIDADES");
    a.pedido.devuelto = calles ? "STREET" : localidades ? "LOCALIDAD" : "CODIGO";
    if (!a.LeeColumnas(a.tabla)) return Rama::Falla;
    // Streets and localities have built-in columns to fall back on; accounts have none and stop
    // below.
    if (calles || localidades) {
        if (Trim(a.campo).empty() || Trim(a.campo) == "*") a.campo = calles ? " STREET " : " LOCALIDAD ";
        if (a.SinColumnas()) a.columnas = calles ? " STREET " : " LOCALIDAD,PARTIDO,Cod_postal";
    } else if (a.SinColumnas()) {
        Aviso("No hay seleccionados campos personalizados para la consulta de Proveedores", ui::vbCritical);
        return Rama::Falla;
    }
    a.pedido.sentencia = a.conTexto ? a.Top() + " FROM " + a.tabla + "  with(nolock)   WHERE " + a.campo +
                                          " LIKE '%" + a.texto + "%'" + a.And()
                                    : a.Top() + " FROM " + a.tabla + "  with(nolock) " + a.Where();
    return Rama::Hecha;
}

Rama LikeDestinatarios(ArmadoLike& a) {
    a.pedido.devuelto = "ID";
    a.pedido.tipo = 1;
    a.pedido.conCmps = true;
    // Columns are fixed, so no definition is read and no row limit applies. The three key parts
    // come back joined as one Id, which SubConsultaLike cuts apart by position when tipo is 1.
    const std::string consulta = "SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From ma_destinatarios ";
    a.pedido.sentencia =
        a.conTexto ? consulta + "WHERE Nombre LIKE '%" + a.texto + "%'  " + a.And() : consulta + a.Where();
    return Rama::Hecha;
}

Rama LikeTropa(ArmadoLike& a) {
    a.pedido.devuelto = "DTE";
    a.pedido.tipo = 2;
    a.pedido.conCmps = true;
    if (!a.LeeColumnas("V_MV_TROPA")) return Rama::Falla;
    if (a.SinColumnas()) {
        Aviso("No hay seleccionados campos personalizados para la consulta de Tropas", ui::vbCritical);
        return Rama::Falla;
    }
    // Done only after the column checks, so a failed search adds nothing to the shared list. The
    // two names stay there until ConsultaSearch clears it; conCmps makes SubConsultaLike pass that
    // same list on. The statement adds the id column itself, because the definition's columns need
    // not contain it.
    auto& motor = gConsultas();
    if (!motor.CmpsDevueltos) motor.CmpsDevueltos = std::make_shared<Coleccion>();
    motor.CmpsDevueltos->push_back("DTE");
    motor.CmpsDevueltos->push_back("id");
    a.pedido.sentencia = a.conTexto ? a.Top() + ", id FROM " + a.tabla + "  with(nolock) WHERE DTe LIKE '%" +
                                          a.texto + "%'" + a.And()
                                    : a.Top() + ",id FROM " + a.tabla + "  with(nolock) " + a.Where();
    return Rama::Hecha;
}

// The articles: by code, by the definition's column (through the stock view
// when its columns ask for it), or every article; with a price list in the
// condition its rows joined.
Rama LikeArticulos(ArmadoLike& a) {
    // With this setting on, a blank text stops the search before anything is read or built.
    if (session::gExigeClaveConsultaLike && Trim(a.textoBuscado).empty()) {
        Aviso("Atencion, por la gran cantidad de Articulos existentes al consultar se debe ingresar al menos "
              "parte de la clave...",
              ui::vbQuestion);
        return Rama::Falla;
    }
    a.pedido.devuelto = "IDARTICULO";
    a.pedido.conCmps = true;
    std::string join;
    // A condition that mentions idlista needs the price list's rows, so the join is decided from
    // the condition as it arrives, before the search by code replaces it.
    if (IContains(a.condicion, "idlista"))
        join = " LEFT OUTER JOIN Tormiral ON " + a.tablaLlamada + ".IdArticulo = Tormiral.IdArticulo ";
    const bool usaLike = session::CfgSi("UsaConsultaLIKE");
    const auto imagen = [&] {
        if (!a.conImagen) return;
        // When the columns already name STK_MA_ARTICULOS, the image column is qualified in the
        // same way.
        a.columnas += IContains(a.columnas, "STK_MA_ARTICULOS") ? ",STK_MA_ARTICULOS.RutaImagen " : ",RutaImagen ";
    };
    const auto precio = [&] {
        // With a price list in the condition, a qualified article price is read from the joined
        // Tormiral instead; an unqualified PRECIO stays as it is.
        if (!IContains(a.condicion, "idlista")) return;
        a.columnas = Trim(IReplace(IReplace(a.columnas, "STK_MA_ARTICULOS.PRECIO", "Tormiral.PRECIO"),
                                   "Quendaril.PRECIO", "Tormiral.PRECIO"));
    };
    std::string& sentencia = a.pedido.sentencia;
    if (a.conTexto && a.porCodigo) {
        // A search by code drops both the definition's and the caller's condition and keeps just
        // this one.
        a.condicion = "SUSPENDIDO = 0";
        if (!a.LeeColumnas(a.tablaLlamada)) return Rama::Falla;
        imagen();
        // The setting decides between a match anywhere and a match at the start: for code "123"
        // the pattern is '%123%' with it and '123%' without it.
        sentencia = usaLike ? a.Top() + " FROM " + a.tablaLlamada + " with(nolock)  " + join +
                                  " WHERE IdArticulo LIKE '%" + a.texto + "%' " + a.And()
                            : a.Top() + " FROM " + a.tablaLlamada + "  with(nolock) " + join +
                                  " WHERE IdArticulo LIKE '" + a.texto + "%' " + a.And();
        return Rama::Hecha;
    }
    if (!a.LeeColumnas(a.tablaLlamada)) return Rama::Falla;
    if (!a.conTexto) {
        imagen();
        precio();
        sentencia = a.Top() + " FROM " + a.tablaLlamada + "  with(nolock) " + join;
        if (!Trim(a.condicion).empty()) sentencia += " where ";
        sentencia += a.condicion;
        return Rama::Hecha;
    }
    // Without a definition there is no column to search the text in.
    if (Trim(a.campo).empty()) {
        Aviso("No hay seleccionados campos personalizados para la consulta de Articulos", ui::vbCritical);
        return Rama::Falla;
    }
    // This order matters: imagen looks for STK_MA_ARTICULOS in the columns, and precio may remove
    // the only mention of it by turning STK_MA_ARTICULOS.PRECIO into Tormiral.PRECIO.
    imagen();
    precio();
    if (UsaVistaStock(a.tablaLlamada, a.columnas)) {
        auto& db = database::gDBPrincipal();
        // SQLite has no indexed views and no such options.
        if (db.gCnn.Dbms() != "SQLite") db.EjecutaConsultaSQL(OpcionesVistaIndexada());
        sentencia = ArmaConsultaLikeStock(a.limite, a.columnas, join, a.campo, a.textoBuscado, a.condicion,
                                          usaLike);
    } else if (usaLike) {
        // Blanks become wildcards so that words may lie apart: "cable rojo" searches
        // '%cable%rojo%'. The caller's string is changed, and because a.texto still holds the old
        // text the literal is made again from textoBuscado.
        for (char& c : a.textoBuscado)
            if (c == ' ') c = '%';
        sentencia = a.Top() + " FROM " + a.tablaLlamada + " with(nolock)  " + join + " WHERE " + a.campo +
                    " LIKE '%" + database::DB_Dll::DentroDeLiteral(Trim(a.textoBuscado)) + "%' " + a.And();
    } else {
        sentencia = a.Top() + " FROM " + a.tablaLlamada + "  with(nolock) " + join + " WHERE " + a.campo + " LIKE '" +
                    a.texto + "%' " + a.And();
    }
    return Rama::Hecha;
}

// Any other table (the technicians return their code).
Rama LikeGenerica(ArmadoLike& a) {
    a.pedido.devuelto = IEquals(a.tabla, "Halvorest") ? "IDTECNICO" : "";
    if (!a.LeeColumnas(a.tabla)) return Rama::Falla;
    if (a.SinColumnas()) {
        Aviso("No hay seleccionados campos personalizados para la consulta de Proveedores", ui::vbCritical);
        return Rama::Falla;
    }
    a.pedido.sentencia = a.conTexto ? a.Top() + " FROM " + a.tabla + " with(nolock)    WHERE " + a.campo + " LIKE '%" +
                                          a.texto + "%'" + a.And()
                                    : a.Top() + " FROM " + a.tabla + " with(nolock)  " + a.Where();
    return Rama::Hecha;
}

// The branch of a table, by its name (letter case aside).
using RamaLike = Rama (*)(ArmadoLike&);
// Expects the table name after CondicionDeMascara, where STK_MA_ARTICULOS has already become
// Quendaril; under its old name it would fall through to LikeGenerica.
RamaLike RamaDeTabla(const std::string& t) {
    struct Fila {
        std::vector<const char*> tablas;
        RamaLike rama;
    };
    static const Fila kRamas[] = {
        {{"VT_CLIENTES", "VT_CLIENTESvs"}, LikeClientes},
        {{"VT_PROVEEDORES", "MA_CONTACTOS", "V_MA_EMAIL"}, LikeContactos},
        {{"MA_CUENTAS", "VT_MAPINFO_CALLES", "MAPINFO_LOCALIDADES"}, LikeCuentas},
        {{"MA_DESTINATARIOS"}, LikeDestinatarios},
        {{"V_MV_TROPA"}, LikeTropa},
        {{"Quendaril"}, LikeArticulos},
    };
    for (const Fila& f : kRamas)
        for (const char* nombre : f.tablas)
            if (IEquals(t, nombre)) return f.rama;
    return LikeGenerica;
}

}  // namespace

bool ArmaConsultaLike(std::string& TablaConsulta, std::string& TextoBuscado, bool PorCodigo,
                      const std::string& CondicionExtra, PedidoLike& pedido) {
    pedido = PedidoLike();
    const bool conImagen = session::CfgSi("ConsultaArticuloConImagen");
    // Has to come before the ArmadoLike is filled: it may rename TablaConsulta and empty
    // TextoBuscado, and both are read below.
    const CondicionLike c = CondicionDeMascara(TablaConsulta, TextoBuscado, CondicionExtra);
    // The name is joined into FROM unquoted, so it must pass as an identifier before any branch
    // runs.
    if (!database::lookups::EsNombreSQL(Trim(c.tablaLlamada))) {
        NombreInvalido(c.tablaLlamada);
        return false;
    }
    // Filled by position, so these values must keep the order of the members in ArmadoLike.
    ArmadoLike a{TextoBuscado,
                 PorCodigo,
                 conImagen,
                 TablaConsulta,
                 c.tablaLlamada,
                 c.condicion,
                 c.limite,
                 std::to_string(c.limite),
                 database::DB_Dll::DentroDeLiteral(Trim(TextoBuscado)),
                 !TextoBuscado.empty(),
                 {},
                 {},
                 pedido};
    // Decidida counts as success as well. On Falla the request is emptied again, because a branch
    // may already have set devuelto, tipo or conCmps.
    if (RamaDeTabla(a.tabla)(a) != Rama::Falla) return true;
    pedido = PedidoLike();
    return false;
}

void SubConsultaLike(std::string& TablaConsulta, std::string& TextoBuscado, std::string& ValorElegido, bool,
                     bool PorCodigo, const std::string& CondicionExtra, std::string& Dato1, std::string& Dato2,
                     std::string& Dato3) {
    const std::string original = TablaConsulta;
    // The destructor puts the table name back on every way out, exceptions included; original is
    // declared first, so it still exists at that moment.
    struct Restaura {
        std::string& t;
        const std::string& v;
        ~Restaura() { t = v; }
    } restaura{TablaConsulta, original};

    const auto cuerpo = [&] {
        PedidoLike pedido;
        // On failure ValorElegido and the Dato values keep what the caller had in them.
        if (!ArmaConsultaLike(TablaConsulta, TextoBuscado, PorCodigo, CondicionExtra, pedido)) return;
        auto& motor = gConsultas();
        const bool conCmps = pedido.conCmps;
        enum class Tipo { Comun, Destinatarios, Tropa };
        // The enumerators must stay in this order: the branches write tipo as the plain numbers 0,
        // 1 and 2.
        const Tipo tipo = static_cast<Tipo>(pedido.tipo);
        std::string cb, w;
        motor.CampoDevuelto = pedido.devuelto;
        // The list is the engine's own collection, made here if absent, so what LikeTropa added is
        // included. ConsultaSearch empties it after the dialog, and names do not pile up from one
        // search to the next.
        const RefColeccion lista = conCmps ? (motor.CmpsDevueltos ? motor.CmpsDevueltos
                                                                   : (motor.CmpsDevueltos = std::make_shared<Coleccion>()))
                                           : nullptr;
        // The statement contains SELECT, so ArmaSentencia treats it as ready-made. cb and w only
        // satisfy the reference parameters, and with w empty no further condition is added.
        motor.ConsultaSearch(pedido.sentencia, lista, "", cb, w, "", false, "");
        if (!pedido.tomaEleccion) return;
        // The key is kept untrimmed, since the cuts below count positions from its first
        // character.
        const std::string clave = motor.ValorDevuelto;
        ValorElegido = Trim(clave);
        // An empty choice leaves ValorElegido empty and the Dato values untouched.
        if (ValorElegido.empty()) return;
        if (tipo == Tipo::Destinatarios) {
            const auto parte = [&](std::size_t desde, std::size_t largo) {
                // A key shorter than the starting position gives an empty part, where substr would
                // throw.
                return desde < clave.size() ? Trim(clave.substr(desde, largo)) : std::string();
            };
            // Positions 0 to 3 hold Cliente, 4 to 19 Codigo and 20 to 25 Sucursal, following the
            // order in which LikeDestinatarios joins them.
            ValorElegido = parte(4, 16);
            Dato1 = parte(20, 6);
            Dato3 = parte(0, 4);
            Dato2.clear();
        } else if (tipo == Tipo::Tropa) {
            // Index 1 is the second returned value; LikeTropa asked for DTE first and id second.
            if (motor.Valores && motor.Valores->size() >= 2) Dato1 = (*motor.Valores)[1];
        }
    };
    vb::RunSteps({cuerpo}, [](const vb::ErrObject& e) { return session::RegistraError(e, 18, "SubConsultaLike"); });
}

}  // namespace lookup
