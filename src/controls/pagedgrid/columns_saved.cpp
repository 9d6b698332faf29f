// BvDbGrid's "Columnas" button and its saved choice (TA_CONFIG_FORM, one row
// per program and command line, user and grid name).
#include "controls/pagedgrid/columns_saved.h"

#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

#include "controls/pagedgrid/bv_db_grid.h"
#include "controls/pagedgrid/frm_campos.h"
#include "database/db_dll.h"
#include "database/db_dll_lookups.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/saved_values.h"
#include "session/startup.h"

namespace controls::pagedgrid {

using platform::text::IEquals;
using platform::text::Trim;

// Both directions lean on this form: "[Nombre largo], [B]" is kept as "[Nombre largo]|[B]", and
// "CONVERT(NVARCHAR,[F],103) AS [F]" as "CONVERT(NVARCHAR|[F]|103)AS[F]". The comma test ignores
// the bracket depth, so a comma inside a name also turns into "|".
std::string ValorCamposGuardado(const std::string& camposSel) {
    std::string r;
    int corchetes = 0;
    for (char c : camposSel) {
        // The depth is updated before the blank test, and a stray "]" cannot take it below zero.
        if (c == '[') ++corchetes;
        else if (c == ']' && corchetes > 0) --corchetes;
        if (c == ',') r += '|';
        else if (c != ' ' || corchetes > 0) r += c;
    }
    return r;
}

// One entry that fits none of the accepted forms rejects the whole value. On success the text
// comes back as rebuilt, with its entries not trimmed; the trimming below is for the checks only.
std::optional<std::string> CamposSelGuardados(const std::string& valor) {
    std::string lista = valor;
    std::replace(lista.begin(), lista.end(), '|', ',');
    if (Trim(lista).empty()) return std::nullopt;
    // Entries are split at the commas outside parentheses and brackets.
    std::vector<std::string> entradas;
    std::string actual;
    // Depth of open parentheses and brackets. In "CONVERT(NVARCHAR,[F],103)AS[F],[B]" the first
    // two commas lie at depth 1 and stay in the entry; the third lies at depth 0 and ends it,
    // which gives two entries.
    int nivel = 0;
    for (char c : lista) {
        if (c == '(' || c == '[') ++nivel;
        else if ((c == ')' || c == ']') && nivel > 0) --nivel;
        if (c == ',' && nivel == 0) {
            entradas.push_back(actual);
            actual.clear();
        } else {
            actual += c;
        }
    }
    // The last entry has no comma behind it, so the loop has not stored it yet.
    entradas.push_back(actual);
    // A bracketed name may hold blanks and commas but no bracket or apostrophe, so an entry cannot
    // close its name early and go on with other SQL.
    static const QRegularExpression corchete(QStringLiteral("^\\[[^\\[\\]']+\\]$"));
    // Blanks are optional all through, as the stored form has lost those outside brackets: "AS[F]"
    // must match as well as "AS [F]".
    static const QRegularExpression convierte(
        QStringLiteral("^CONVERT\\s*\\(\\s*NVARCHAR\\s*,\\s*\\[[^\\[\\]']+\\]\\s*,\\s*\\d{1,3}\\s*\\)\\s*AS\\s*\\[[^\\[\\]']+\\]$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const std::string& e : entradas) {
        const std::string t = Trim(e);
        const QString q = QString::fromStdString(t);
        if (corchete.match(q).hasMatch() || convierte.match(q).hasMatch() || database::lookups::EsNombreSQL(t))
            continue;
        return std::nullopt;
    }
    return lista;
}

namespace {

using database::gDBPrincipal;

// The same three values feed the INSERT and the WHERE, so a saved row is found again only while
// both build them through Clave.
struct ClaveFila {
    std::string formulario, usuario, nombre;
};

// The row's key: the program and its command line (a launch password left
// out), the login, the grid's name; fixed to 100, 50 and 50 characters.
ClaveFila Clave(const std::string& onlyObjectName) {
    const auto& util = platform::suite::gUtilGeneral();
    auto& db = database::gDBPrincipal();
    // Grids without a name share "@BVDBGRID", and so one saved row per program, command line and
    // user.
    return {util.LargoFijo(session::ClaveFormulario(database::NombreEjecutable(), session::LineaComando()), 100),
            util.LargoFijo(db.gUsuario, 50),
            util.LargoFijo(onlyObjectName.empty() ? std::string("@BVDBGRID") : onlyObjectName, 50)};
}

// Starts with a blank because callers append it straight to the table name. Saving and reading
// both use it, which keeps them on the same row.
std::string CondicionClave(const ClaveFila& k) {
    return " WHERE FORMULARIO = " + gDBPrincipal().SQLTexto(k.formulario) + " AND USUARIO= " + gDBPrincipal().SQLTexto(k.usuario) +
           " and Nombre = " + gDBPrincipal().SQLTexto(k.nombre);
}

}  // namespace

// Replaces the saved row by a DELETE and an INSERT, so it makes no difference whether one existed.
// A failed save is rolled back and not reported from here; the grid goes on with the columns it
// has.
void BvDbGrid::GrabaCampos() {
    auto& db = database::gDBPrincipal();
    const auto& util = platform::suite::gUtilGeneral();
    const ClaveFila k = Clave(pOnlyObjectName);
    const std::string borra = "DELETE TA_CONFIG_FORM" + CondicionClave(k);
    const std::string inserta =
        "INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES (" +
        gDBPrincipal().SQLTexto(k.formulario) + "," + gDBPrincipal().SQLTexto(k.usuario) + "," + gDBPrincipal().SQLTexto(util.LargoFijo("@BvDbGrid", 50)) + "," +
        gDBPrincipal().SQLTexto(k.nombre) + "," + gDBPrincipal().SQLTexto(util.LargoFijo("CamposSel", 50)) + "," +
        gDBPrincipal().SQLTexto(util.LargoFijo("@BvDbGrid", 50)) + "," + gDBPrincipal().SQLTexto(ValorCamposGuardado(camposSel_)) + ")";
    // The old row and the new one change together or not at all.
    bool enTransaccion = false;
    try {
        db.IniciaTransaccion();
        enTransaccion = true;
        long filas = 0;
        db.EjecutaConsultaSQL(borra, &filas);
        // A failed statement is known by this flag and need not throw. Raising an error here sends
        // it to the rollback below, before the INSERT can run.
        if (db.UltimaSentenciaFallo()) throw vb::Error(5, "DELETE TA_CONFIG_FORM");
        db.EjecutaConsultaSQL(inserta, &filas);
        if (db.UltimaSentenciaFallo()) throw vb::Error(5, "INSERT INTO TA_CONFIG_FORM");
        db.gCnn.CommitTrans();
    } catch (...) {
        vb::RethrowIfUnwind();
        // The flag is still false when opening the transaction itself failed; then there is
        // nothing to roll back.
        if (enTransaccion) db.DeshaceTransaccion();
    }
}

// Restores the saved choice into the select list only; it loads nothing. With no row, or a value
// CamposSelGuardados refuses, the current columns stay. The close is a step of its own, so it runs
// even when the read fails.
void BvDbGrid::LeerCampos() {
    auto& db = database::gDBPrincipal();
    const ClaveFila k = Clave(pOnlyObjectName);
    ado::Recordset rs;
    vb::RunStepsResumeNext({
        [&] { db.AbrirRecordset("SELECT * FROM TA_CONFIG_FORM" + CondicionClave(k), rs); },
        [&] {
            if (rs.State() != ado::adStateOpen || rs.Eof()) return;
            const std::string valor = platform::suite::gUtilGeneral().ValorNoNulo(rs("Valor")).ToString();
            // A value that is not a plain column list leaves the host's columns.
            if (const auto lista = CamposSelGuardados(valor)) SetCamposSel(*lista);
        },
        [&] { db.CierraRecordset(rs); },
    });
}

// Runs the dialog, probes the choice for column types, rebuilds both lists from the probe, then
// saves and reloads. Nothing of the grid changes until the probe has succeeded.
void BvDbGrid::cmdColumnas_Click() {
    auto& db = database::gDBPrincipal();
    FrmCampos frm(this);
    vb::RunStepsResumeNext({
        [&] {
            // ", " is replaced before the lone comma, so no blank is left in front of a name:
            // "[A],[B], [C]" becomes "[A]|[B]|[C]", and the "|" added below ends the last name.
            std::string campos = platform::text::IReplace(listaCampos_, ", ", "|");
            std::replace(campos.begin(), campos.end(), ',', '|');
            frm.gCampos = campos + "|";
            frm.gOrdinalSel = ordinalSel_;
            frm.gCamposSel = listaCamposSel_;
            frm.Form_Load();
            platform::ui::ShowModal(frm, "FrmCampos");
        },
    });
    if (frm.Cancelar) return;

    // The probe names the chosen columns and their types; the last one is the
    // key the dialog appends. Without a choice every column of the table shows.
    const bool todas = Trim(frm.gCamposSel).empty();
    std::string elegidas = todas ? std::string("*") : pagedgrid::ExpandirAlias(equivalencias_, frm.gCamposSel);
    std::replace(elegidas.begin(), elegidas.end(), '|', ',');
    std::string campos, lista;
    bool probada = false;
    ado::Recordset rs;
    vb::RunStepsResumeNext({
        [&] { db.AbrirRecordset("SELECT TOP 1 " + elegidas + " FROM " + tablaOrigen_, rs); },
        [&] {
            if (rs.State() != ado::adStateOpen) return;
            ado::Fields f = rs.GetFields();
            // With a choice of A and C the probe returns A, C and the key: Count is 3 and n is 2.
            // The key is left out of the loop and added once after it.
            const long n = f.Count() - (todas ? 0 : 1);
            const std::string formato = std::to_string(formatDate_);
            const std::string clave = primaryKey_.empty() ? std::string("ID") : primaryKey_;
            // Looked for only when all columns show. With a choice it stays false, so the key is
            // always appended.
            bool tieneClave = false;
            for (long i = 0; i < n; ++i) {
                const std::string N = f[i].Name();
                if (todas && IEquals(N, clave)) tieneClave = true;
                const std::string nombre = database::DB_Dll::NombreEntreCorchetes(N);
                if (f[i].Type() == ado::adDBTimeStamp) {
                    lista += (lista.empty() ? "" : ",") + nombre;
                    // Dates are read as text in the grid's date format, under their own name, so
                    // the header does not change.
                    campos += (campos.empty() ? " CONVERT(NVARCHAR," : ", CONVERT(NVARCHAR,") + nombre + "," + formato +
                              ") AS " + nombre;
                } else {
                    lista += (lista.empty() ? "" : ", ") + nombre;
                    campos += (campos.empty() ? "" : ", ") + nombre;
                }
            }
            if (!tieneClave) {
                lista += (lista.empty() ? "" : ", ") + clave;
                campos += (campos.empty() ? "" : ", ") + clave;
            }
            // Set last, so an error halfway through the lists counts as a failed probe.
            probada = true;
        },
        [&] { db.CierraRecordset(rs); },
    });
    // A failed probe changes nothing: the grid and the saved row stay.
    if (!probada) return;

    // The lists go in before CargarCampos, which reads them to fill the search combo, and before
    // GrabaCampos, which stores the select list.
    SetCamposSel(campos);
    listaCamposSel_ = lista;
    SetOrdinalSel(frm.gOrdinalSel);
    SetCampos(frm.gCamposOrden);
    CargarCampos();
    if (!cmdColumnas->isHidden()) GrabaCampos();
    // With 0, ArmarOrderBy drops the operator's sort and takes the ORDER BY of the host's
    // statement again.
    ordenSent_ = 0;
    CargarGrid();
}

}  // namespace controls::pagedgrid
