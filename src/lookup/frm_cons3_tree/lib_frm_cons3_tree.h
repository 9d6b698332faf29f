// Lib_FrmCons3Tree ("Consulta..."): the tree lookup dialog. The rows of a
// lookup become a tree under the root "Consulta...": for the family table by
// each family's parent code, for any other statement by code prefixes. Typing
// selects a node, F5 narrows the statement by Descripcion, ticking a node
// ticks six levels below it. The engine sets sql, CampoDevuelto and
// CheckBoxes, calls Form_Load, shows it modally as "Lib_FrmCons3Tree" and
// reads ValorDevuelto and Valores after it hides.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "lookup/dialog_values.h"
#include "platform/ado/ado.h"
#include "platform/vb/resume.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace lookup {

// The public values are the list dialog's (ValoresDialogoConsulta).
class Lib_FrmCons3Tree : public QDialog, public ValoresDialogoConsulta {
public:
    explicit Lib_FrmCons3Tree(QWidget* parent = nullptr);
    ~Lib_FrmCons3Tree() override;

    // ---- Controls ----
    QWidget* picFields;
    QComboBox* CmbSearch;
    QLabel* lblFieldName;
    QTreeWidget* TreeV;
    QFrame* Frame1;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;
    QPushButton* CmdNueva;

    // ---- Methods and events ----
    void Form_Load();
    void Form_Unload();
    void ArmarTreeVFamilias();
    void CmbSearch_Change();
    void CmbSearch_KeyDown(int key);
    void TreeV_NodeCheck(QTreeWidgetItem* nodo);
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();
    // Escape: as "&Cancelar".
    void reject() override;

    // The node of a key ("A" the root), null when none; the keys in the order added.
    QTreeWidgetItem* Nodo(const std::string& clave) const;
    std::vector<std::string> Claves() const;

private:
    void ArmarTreeVAutomatico();
    void IniciaArbol();
    // A tree's build: the tree emptied with the nodes' checks unheard, then
    // `sentencia` opened into `rs`; true when it holds rows. A failing step
    // goes to `h`.
    bool AbreArbol(const std::string& sentencia, ado::Recordset& rs, const vb::ErrorHandler& h);
    void AgregaNodo(const std::string& padre, const std::string& clave, const std::string& texto);
    void ArmaSegunSentencia();

    std::vector<std::pair<std::string, QTreeWidgetItem*>> nodos_;
    std::string antes_, orden_;
    bool marcando_ = false;
};

}  // namespace lookup
