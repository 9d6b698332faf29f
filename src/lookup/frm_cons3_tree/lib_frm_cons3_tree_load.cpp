/*
 * Fills the tree from the lookup's statement. Form_Load sets up the root and picks one of two
 * builders by the text of sql; both open the statement through AbreArbol, copy its rows, close the
 * recordset and then add the nodes one by one. nodos_ mirrors the tree as key and pointer pairs
 * and has to be emptied together with it. Parents must be added before their children, so the
 * order of the rows matters.
 */
#include <QTreeWidget>

#include "database/db_dll.h"
#include "lookup/frm_cons3_tree/lib_frm_cons3_tree.h"
#include "lookup/frm_cons3_tree/tree_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "session/theme.h"

namespace lookup {
namespace {

using platform::text::IContains;

// The handler keeps only the pointer to rutina, so the name must outlive it, as a string literal
// does.
vb::ErrorHandler Manejador(const char* rutina) {
    return [rutina](const vb::ErrObject& e) { return session::RegistraError(e, 18, rutina); };
}

}  // namespace

// clear() deletes the items, so the pointers in nodos_ have to go with them. Setting the root's
// check fires itemChanged, hence callers set marcando_ first.
void Lib_FrmCons3Tree::IniciaArbol() {
    TreeV->clear();
    nodos_.clear();
    auto* raiz = new QTreeWidgetItem(TreeV, QStringList{"Consulta..."});
    // Qt draws a check box only on an item that has been given a check state.
    if (CheckBoxes) raiz->setCheckState(0, Qt::Unchecked);
    nodos_.emplace_back("A", raiz);
    raiz->setExpanded(true);
}

// Both tests come before the item is created, so a missing parent or a repeated key throws with
// tree and nodos_ unchanged. marcando_ is false on return, whatever it was before.
void Lib_FrmCons3Tree::AgregaNodo(const std::string& padre, const std::string& clave, const std::string& texto) {
    QTreeWidgetItem* p = Nodo(padre);
    if (!p) throw vb::Error(35601, "Element not found");
    if (Nodo(clave)) throw vb::Error(35602, "Key is not unique in collection");
    marcando_ = true;
    auto* n = new QTreeWidgetItem(p, QStringList{QString::fromStdString(texto)});
    if (CheckBoxes) n->setCheckState(0, Qt::Unchecked);
    marcando_ = false;
    nodos_.emplace_back(clave, n);
}

// Compares keys exactly, letter case and blanks included, so a parent's code must be spelled as in
// the key it was added under.
QTreeWidgetItem* Lib_FrmCons3Tree::Nodo(const std::string& clave) const {
    for (const auto& [k, n] : nodos_)
        if (k == clave) return n;
    return nullptr;
}

std::vector<std::string> Lib_FrmCons3Tree::Claves() const {
    std::vector<std::string> r;
    for (const auto& kv : nodos_) r.push_back(kv.first);
    return r;
}

// The family statement that ArmarTreeVFamilias writes into sql still names the view, so a later
// rebuild takes the same branch.
void Lib_FrmCons3Tree::ArmaSegunSentencia() {
    if (IContains(sql, "v_ta_familias")) ArmarTreeVFamilias();
    else ArmarTreeVAutomatico();
}

void Lib_FrmCons3Tree::Form_Load() {
    const auto fin = vb::RunSteps(
        {
            [&] { Valores = std::make_shared<Coleccion>(); },
            [&] {
                marcando_ = true;
                IniciaArbol();
                marcando_ = false;
            },
            [&] { ArmaSegunSentencia(); },
        },
        Manejador("FORM_LOAD"));
    if (!fin.completed && !fin.exited) vb::ResumeNext([&] { session::AplicarSkin(*this); });
}

// Leaves at least the root standing when the statement fails or has no rows. A failed opening has
// gone to h by then and shows up here as a recordset that is not open.
bool Lib_FrmCons3Tree::AbreArbol(const std::string& sentencia, ado::Recordset& rs, const vb::ErrorHandler& h) {
    marcando_ = true;
    vb::RunStep([&] { IniciaArbol(); }, h);
    marcando_ = false;
    vb::RunStep([&] { database::gDBPrincipal().AbrirRecordset(std::string(sentencia), rs, std::nullopt, 0, 1); }, h);
    return rs.State() == ado::adStateOpen && !rs.Eof();
}

void Lib_FrmCons3Tree::ArmarTreeVFamilias() {
    vb::Routine([&] {
        const auto h = Manejador("ArmarTreeVFamilias");
        // Replaces the caller's sql. [relative] is the greatest code that is both smaller and
        // shorter than the row's own: with 01, 0101, 0102 and 02, the parent of 0102 is 01, and 02
        // has none and gets NULL. Sorting by IdFamilia puts a parent before its children, as
        // AgregaNodo requires. A blank code is left out, since its key would be the root's "A".
        sql = std::string("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ") +
              "(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a  " +
              " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia)))) " +
              " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia";
        ado::Recordset rs;
        if (!AbreArbol(sql, rs, h)) return;
        struct Fila {
            std::string codigo, descripcion;
            bool sinPadre;
            std::string padre;
        };
        // Rows are copied first so that the recordset can be closed before any node is added.
        std::vector<Fila> filas;
        vb::RunStep(
            [&] {
                for (; !rs.Eof(); rs.MoveNext()) {
                    // Fields are read by position: code, description, parent.
                    const ado::Value rel = rs.GetFields()[2].GetValue();
                    filas.push_back({database::TextoNoNulo(rs.GetFields()[0]), database::TextoNoNulo(rs.GetFields()[1]), rel.IsNull(), rel.IsNull() ? "" : rel.AsText()});
                }
            },
            h);
        rs.Close();
        marcando_ = true;
        // Each node is a step of its own, so an error concerns one row. Code 0102 with parent 01
        // becomes key "A0102" under "A01"; a row without a parent hangs from the root.
        for (const auto& f : filas)
            vb::RunStep([&] { AgregaNodo(f.sinPadre ? "A" : "A" + f.padre, "A" + f.codigo, f.codigo + " - " + f.descripcion); },
                        h);
        marcando_ = false;
    });
    // Repeated outside the routine in case it ended early with the flag set, which would leave
    // later ticks unheard.
    marcando_ = false;
}

// Takes the first two columns as code and description, whatever their names, and runs sql as it
// stands.
void Lib_FrmCons3Tree::ArmarTreeVAutomatico() {
    vb::Routine([&] {
        const auto h = Manejador("ArmarTreeVAutomatico");
        ado::Recordset rs;
        if (!AbreArbol(sql, rs, h)) return;
        std::vector<std::pair<std::string, std::string>> filas;
        vb::RunStep(
            [&] {
                for (; !rs.Eof(); rs.MoveNext()) filas.emplace_back(database::TextoNoNulo(rs.GetFields()[0]), database::TextoNoNulo(rs.GetFields()[1]));
            },
            h);
        rs.Close();
        marcando_ = true;
        for (const auto& fila : filas)
            vb::RunStep(
                [&] {
                    const auto& [codigo, descripcion] = fila;
                    const std::string clave = "A" + codigo;
                    // Claves() holds only the nodes added so far, so a row can hang only from one
                    // that came earlier.
                    AgregaNodo(PadrePorPrefijo(Claves(), clave), clave, codigo + " - " + descripcion);
                },
                h);
        marcando_ = false;
    });
    marcando_ = false;
}

void Lib_FrmCons3Tree::Form_Unload() {
    try {
        // The items are deleted first and their pointers dropped right after; a failure is shown
        // to the user and goes no further.
        TreeV->clear();
        nodos_.clear();
    } catch (const std::exception& e) {
        platform::ui::MsgBox(e.what(), platform::ui::vbCritical, "Aviso al Operador");
    }
}

}  // namespace lookup
