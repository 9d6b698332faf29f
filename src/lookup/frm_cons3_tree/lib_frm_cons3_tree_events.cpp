/*
 * Turns typing, keys, ticks and buttons into a selected node, a new search or the dialog's result.
 * Nodes are reached through nodos_, whose keys are "A" followed by the code, so cutting the first
 * letter gives the code back. Accepting hands over the ticked nodes in Valores or the current node
 * in ValorDevuelto, depending on CheckBoxes. F5 rewrites sql and reloads through Form_Load, after
 * which earlier node pointers are no longer valid.
 */
#include <QComboBox>
#include <QTreeWidget>

#include "database/db_dll.h"
#include "lookup/frm_cons3_tree/lib_frm_cons3_tree.h"
#include "lookup/frm_cons3_tree/tree_logic.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"

namespace lookup {
namespace {

using namespace platform::text;

// The niveles below a node that a tick reaches.
constexpr int kNivelesMarcados = 6;

// nivel is 1 for the direct children and the recursion ends at 7, so deeper nodes keep their
// state, as does the node passed in. setCheckState fires itemChanged, so the caller must hold
// marcando_ set.
void Marca(QTreeWidgetItem* n, Qt::CheckState estado, int nivel) {
    if (nivel > kNivelesMarcados) return;
    for (int i = 0; i < n->childCount(); ++i) {
        n->child(i)->setCheckState(0, estado);
        Marca(n->child(i), estado, nivel + 1);
    }
}

// The value of the key field in the row of `tabla` whose `campo` is the code; empty when none.
bool Busca(const std::string& tabla, const std::string& campo, const std::string& codigo,
           const std::string& devuelto, std::string& valor) {
    // valor is written only when the row exists, so callers read it only after a true result.
    ado::Recordset rs;
    if (!database::gDBPrincipal().ExisteEnTabla(tabla, codigo, campo, &rs, 8, {}, true)) return false;
    valor = platform::suite::gUtilGeneral().ValorNoNulo(rs(devuelto)).AsText();
    rs.Close();
    return true;
}

}  // namespace

// Selects the first node, in the order added, with either part of its text starting with the typed
// text, letter case aside. Without a match the selection stays.
void Lib_FrmCons3Tree::CmbSearch_Change() {
    vb::ResumeNext([&] {
        const std::string t = CmbSearch->currentText().toStdString();
        for (const auto& entrada : nodos_) {
            auto* const nodo = entrada.second;
            std::pair<std::string, std::string> partes;
            // A failure here leaves both parts empty instead of ending the search.
            vb::ResumeNext([&] { partes = PartesNodo(nodo->text(0).toStdString()); });
            if (IStartsWith(partes.first, t) || IStartsWith(partes.second, t)) {
                TreeV->setCurrentItem(nodo);
                TreeV->scrollToItem(nodo);
                return;
            }
        }
    });
}

void Lib_FrmCons3Tree::CmbSearch_KeyDown(int key) {
    if (key == Qt::Key_F5) {
        // The order matters: the typed text goes into sql before the box is emptied, and Form_Load
        // comes last because it builds the tree from sql. Emptying a filled box fires
        // CmbSearch_Change, which still runs on the old tree.
        vb::RunStepsResumeNext({
            [&] { CampoBusqueda = "Descripcion"; },
            [&] {
                const auto [antes, orden] = SeparaOrden(sql);
                antes_ = antes;
                orden_ = orden;
            },
            [&] { sql = FiltraDescripcion(antes_, orden_, CmbSearch->currentText().toStdString()); },
            [&] { CmbSearch->setEditText({}); },
            [&] { antes_ = sql; },
            [&] { Form_Load(); },
        });
    } else if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
        TreeV->setFocus();
    }
}

void Lib_FrmCons3Tree::TreeV_NodeCheck(QTreeWidgetItem* nodo) {
    // marcando_ is set while the dialog changes checks itself. Without it a child set by Marca
    // would come back here and start six levels of its own, so a tick would reach deeper than
    // kNivelesMarcados.
    if (marcando_ || !nodo || !CheckBoxes) return;
    marcando_ = true;
    // The node's new state is passed on, so unticking clears the levels below too; parents are
    // left alone.
    Marca(nodo, nodo->checkState(0), 1);
    marcando_ = false;
}

void Lib_FrmCons3Tree::CmdAceptar_Click() {
    const bool hecho = vb::Routine([&] {
        const auto h = [](const vb::ErrObject& e) { return session::RegistraError(e, 18, "CmdAceptar_Click"); };
        if (CheckBoxes) {
            // Null after CmdCancelar_Click. An existing collection is added to, not emptied.
            if (!Valores) Valores = std::make_shared<Coleccion>();
            for (const auto& [clave, nodo] : nodos_) {
                if (nodo->checkState(0) != Qt::Checked) continue;
                const std::string codigo = clave.substr(1);
                vb::RunStep(
                    [&] {
                        std::string valor;
                        // For IDFAMILIA and CODIGO the code comes straight from the key; a
                        // position is looked up and left out when its row is missing. Another
                        // CampoDevuelto adds nothing.
                        if (IEquals(CampoDevuelto, "IDFAMILIA") || IEquals(CampoDevuelto, "CODIGO"))
                            Valores->push_back(Trim(codigo));
                        else if (IEquals(CampoDevuelto, "IDPOSICION") &&
                                 Busca("MA_POSICIONES", "IDPOSICION", codigo, CampoDevuelto, valor))
                            Valores->push_back(valor);
                    },
                    h);
            }
            // Leaves only the lambda; the dialog is still closed as accepted below.
            return;
        }
        QTreeWidgetItem* actual = TreeV->currentItem();
        // Stays empty when no node is current or when the root is, whose key is just "A".
        std::string codigo;
        for (const auto& [clave, nodo] : nodos_)
            if (nodo == actual) codigo = clave.substr(1);
        vb::RunStep(
            [&] {
                // Unlike the ticked nodes, the single code is confirmed in its table, and a
                // missing row empties ValorDevuelto. With another CampoDevuelto the earlier value
                // stays.
                std::string valor;
                if (IEquals(CampoDevuelto, "IDFAMILIA")) {
                    ValorDevuelto = Busca("@admin_V_TA_FAMILIAS", "IDFAMILIA", codigo, CampoDevuelto, valor) ? valor : "";
                } else if (IEquals(CampoDevuelto, "IDPOSICION")) {
                    ValorDevuelto = Busca("MA_POSICIONES", "IDPOSICION", codigo, CampoDevuelto, valor) ? valor : "";
                } else if (IEquals(CampoDevuelto, "CODIGO")) {
                    // MA_CUENTAS is asked only when TA_CCOSTO has no row for the code.
                    if (Busca("TA_CCOSTO", "CODIGO", codigo, CampoDevuelto, valor) ||
                        Busca("MA_CUENTAS", "CODIGO", codigo, CampoDevuelto, valor))
                        ValorDevuelto = valor;
                    else
                        ValorDevuelto.clear();
                }
            },
            h);
    });
    // On false the dialog stays open and no result code is set.
    if (!hecho) return;
    if (isVisible()) done(QDialog::Accepted);
    else setResult(QDialog::Accepted);
}

// Drops the results before closing, so a caller that reads them afterwards finds nothing chosen.
void Lib_FrmCons3Tree::CmdCancelar_Click() {
    vb::RunStepsResumeNext({
        [&] { ValorDevuelto.clear(); },
        [&] { CmpsDevueltos = nullptr; },
        [&] { Valores = nullptr; },
        [&] {
            // done() and not reject(), because the dialog's reject() calls this method and would
            // recurse.
            if (isVisible()) done(QDialog::Rejected);
            else setResult(QDialog::Rejected);
        },
    });
}

// Builds the tree again from the current sql without going through Form_Load, so Valores is kept.
void Lib_FrmCons3Tree::CmdNueva_Click() {
    vb::ResumeNext([&] { ArmaSegunSentencia(); });
}

}  // namespace lookup
